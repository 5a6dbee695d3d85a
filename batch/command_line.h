#pragma once

#include <optional>
#include <string>
#include <vector>

namespace punchcheck {

// The batch's command line as given: each option's last value as its text,
// before the program reads it, so that a wrong value is told in the
// program's own words and --help and --version win over it.
struct BatchArguments {
    bool help = false;
    bool version = false;
    std::optional<std::string> format;
    std::optional<std::string> separator;
    std::optional<std::string> encoding;
    bool ignoreUnknownColumns = false;
    bool design = false;
    std::optional<std::string> code;
    std::optional<std::string> pdf;
    bool print = false;
    bool quiet = false;
    std::vector<std::string> files;  // every argument that is no option, in order
};

// Reads `args` (args[0] is the program) through CLI11. Throws Failure,
// saying what is wrong, for an unknown option, a missing value or a value
// given to a switch.
BatchArguments ReadBatchArguments(const std::vector<std::string>& args);

// What --help shows, for the program as it was called.
std::string BatchHelp(const std::string& program);

// "a, b or c": the keys of the registry of codes, which --code takes, as a usage error
// lists them.
std::string CodeKeysText();

// "Usage: punchcheck-batch [options] FILE", for the end of a usage error.
std::string BatchUsageLine();

}  // namespace punchcheck
