#pragma once

#include <optional>
#include <string>
#include <vector>

namespace punchcheck {

// One option of a command line: its names without dashes ("h", "help"),
// and the name of its value when it takes one ("FORMAT"; empty for a
// switch).
struct OptionSpec {
    std::vector<std::string> names;
    std::string valueName;
};

// A command line read as QCommandLineParser reads one, so that the batch
// keeps the same options, forms and error texts without Qt: "--name value",
// "--name=value", compacted short switches ("-hv"), "-" as an argument and
// "--" before arguments only. Every unknown option is collected; the error
// text names them, or tells the last other fault.
class CommandLine {
public:
    CommandLine(std::vector<OptionSpec> options, const std::vector<std::string>& args);

    bool ok() const { return ok_; }
    // "Unknown option 'x'.", "Missing value after '--format'." ...
    std::string ErrorText() const;
    // Whether the option with this name was given, under any of its names.
    bool IsSet(const std::string& name) const;
    // The option's last value; nullopt when it was not given.
    std::optional<std::string> Value(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return positional_; }

private:
    std::optional<std::size_t> Find(const std::string& name) const;
    bool Register(const std::string& name);
    bool TakeValue(const std::string& name, const std::string& argument, std::size_t& next,
                   const std::vector<std::string>& args);

    std::vector<OptionSpec> options_;
    std::vector<std::vector<std::string>> values_;  // by option
    std::vector<bool> set_;                         // by option
    std::vector<std::string> positional_;
    std::vector<std::string> unknown_;
    std::string error_;
    bool ok_ = true;
};

}  // namespace punchcheck
