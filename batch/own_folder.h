#pragma once

#include <string>

namespace punchcheck {

// The folder of the running program's own file, found from the system's
// record of it, not from PATH; empty when it cannot be read.
std::string OwnFolder();

}  // namespace punchcheck
