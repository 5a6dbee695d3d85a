/*
 * Reads the link to the running executable and cuts it at the last slash, leaving no trailing
 * slash.
 */
#include "batch/own_folder.h"

#include <climits>
#include <unistd.h>

namespace punchcheck {

std::string OwnFolder() {
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) return {};
    path.resize(static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/'));
}

}  // namespace punchcheck
