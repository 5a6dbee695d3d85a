// Writes a column schedule of N rows to standard output, for whole-process
// measurements of punchcheck-batch.
#include <cstdlib>
#include <iostream>

#include "schedule_source.h"

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long chunk = 100000;
    std::cout << MakeSchedule(0);  // the header
    for (long done = 0; done < rows; done += chunk) {
        const std::string part = MakeSchedule(std::min(chunk, rows - done));
        std::cout << part.substr(part.find('\n') + 1);
    }
    return 0;
}
