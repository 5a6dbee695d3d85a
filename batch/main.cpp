// punchcheck-batch: checks every column of a floor's column schedule, read
// from CSV, as the window checks one, and writes a table of results. The
// report pages, on request, are drawn by the page program, which this one
// hands the whole run to: a run without pages then loads no toolkit and
// no print libraries.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

#include "batch/batch_program.h"
#include "batch/own_folder.h"

using namespace punchcheck;

namespace {

constexpr const char* PageProgram = "punchcheck-batch-pages";

// Hands the run to the page program: beside this one in a build folder,
// else where the package installs it. Both are found from this program's
// own file, not from PATH, so that no other program of the same name runs.
class HandToPageProgram : public PageMaker {
public:
    std::optional<int> Start(int& /*argc*/, char* argv[]) override {
        const std::string folder = OwnFolder();
        int reason = ENOENT;
        for (const std::string& candidate : {folder + "/" + PageProgram,
                                             folder + "/" PUNCHCHECK_PAGES_FROM_BINDIR "/" + PageProgram}) {
            ::execv(candidate.c_str(), argv);
            if (errno != ENOENT) reason = errno;
        }
        std::cerr << "error: cannot write the report pages: the page program " << PageProgram
                  << " could not be started: " << std::strerror(reason) << "\n";
        return 2;
    }
    // Never reached: Start hands the run on or ends it.
    bool Open(const PageRequest& /*request*/, const struct stat* /*input*/, Printer*& /*pages*/) override {
        return false;
    }
    void Finish(const PageRequest& /*request*/, BatchResult& /*result*/) override {}
};

}  // namespace

int main(int argc, char* argv[]) {
    HandToPageProgram pages;
    return BatchMain(argc, argv, pages);
}
