#include "batch/command_line.h"

#include <algorithm>

namespace punchcheck {

CommandLine::CommandLine(std::vector<OptionSpec> options, const std::vector<std::string>& args)
    : options_(std::move(options)), values_(options_.size()), set_(options_.size(), false) {
    bool onlyArguments = false;
    // args[0] is the program.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& argument = args[i];
        // "-" alone is standard input; after "--" everything is an argument.
        const bool isOption = !onlyArguments && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            positional_.push_back(argument);
        } else if (argument == "--") {
            onlyArguments = true;
        } else if (argument[1] == '-') {
            const std::string name = argument.substr(2, argument.find('=') - 2);
            if (!Register(name) || !TakeValue(name, argument, i, args)) ok_ = false;
        } else {
            // Short switches run together; the first that takes a value
            // takes the rest of the argument ("-fcsv", "-f=csv") or the next.
            std::string name;
            bool valueFound = false;
            for (std::size_t pos = 1; pos < argument.size(); ++pos) {
                name = argument.substr(pos, 1);
                if (!Register(name)) {
                    ok_ = false;
                    continue;
                }
                const std::size_t option = *Find(name);
                if (!options_[option].valueName.empty()) {
                    if (pos + 1 < argument.size()) {
                        if (argument[pos + 1] == '=') ++pos;
                        values_[option].push_back(argument.substr(pos + 1));
                        valueFound = true;
                    }
                    break;
                }
                if (pos + 1 < argument.size() && argument[pos + 1] == '=') break;
            }
            if (!valueFound && !TakeValue(name, argument, i, args)) ok_ = false;
        }
    }
}

std::optional<std::size_t> CommandLine::Find(const std::string& name) const {
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const auto& names = options_[i].names;
        if (std::find(names.begin(), names.end(), name) != names.end()) return i;
    }
    return std::nullopt;
}

bool CommandLine::Register(const std::string& name) {
    const auto option = Find(name);
    if (!option) {
        unknown_.push_back(name);
        return false;
    }
    set_[*option] = true;
    return true;
}

// The value of the option `name` given as `argument`: after its "=", or
// the next argument. False, with the error, when a value is missing or a
// switch has one; also false for a name that is no option.
bool CommandLine::TakeValue(const std::string& name, const std::string& argument, std::size_t& next,
                            const std::vector<std::string>& args) {
    const auto option = Find(name);
    if (!option) return false;
    const std::size_t assign = argument.find('=');
    if (!options_[*option].valueName.empty()) {
        if (assign == std::string::npos) {
            if (++next == args.size()) {
                error_ = "Missing value after '" + argument + "'.";
                return false;
            }
            values_[*option].push_back(args[next]);
        } else {
            values_[*option].push_back(argument.substr(assign + 1));
        }
    } else if (assign != std::string::npos) {
        error_ = "Unexpected value after '" + argument.substr(0, assign) + "'.";
        return false;
    }
    return true;
}

std::string CommandLine::ErrorText() const {
    if (!error_.empty()) return error_;
    if (unknown_.size() == 1) return "Unknown option '" + unknown_[0] + "'.";
    if (unknown_.size() > 1) {
        std::string names = unknown_[0];
        for (std::size_t i = 1; i < unknown_.size(); ++i) names += ", " + unknown_[i];
        return "Unknown options: " + names + ".";
    }
    return {};
}

bool CommandLine::IsSet(const std::string& name) const {
    const auto option = Find(name);
    return option && set_[*option];
}

std::optional<std::string> CommandLine::Value(const std::string& name) const {
    const auto option = Find(name);
    if (!option || values_[*option].empty()) return std::nullopt;
    return values_[*option].back();
}

}  // namespace punchcheck
