#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/batch_run.h"

namespace punchcheck {

// The batch's command line, each option's last value read.
struct BatchArguments {
    bool help = false;
    bool version = false;
    BatchOptions options;  // the run's format, separator, encoding, code, ...
    std::optional<std::string> pdf;  // never empty
    bool print = false;
    bool quiet = false;
    std::vector<std::string> files;  // every argument that is no option, in order
};

// Reads `args` (args[0] is the program) through CLI11; --help and
// --version win over a wrong value. Throws Failure, saying what is wrong,
// for an unknown option, a missing value, a value given to a switch, or
// one the option does not take ("--format takes table, csv or json, not
// \"xml\"").
BatchArguments ReadBatchArguments(const std::vector<std::string>& args);

// What --help shows, for the program as it was called.
std::string BatchHelp(const std::string& program);

// "Usage: punchcheck-batch [options] FILE", for the end of a usage error.
std::string BatchUsageLine();

}  // namespace punchcheck
