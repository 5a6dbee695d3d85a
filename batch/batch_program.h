#pragma once

namespace punchcheck {

// The whole batch program: reads the command line, checks the schedule,
// writes the results and, when asked, the report pages. Gives the exit
// status.
int BatchMain(int argc, char* argv[]);

}  // namespace punchcheck
