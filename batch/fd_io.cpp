/*
 * Moves bytes over raw descriptors, retrying a call that a signal interrupted. A failed read
 * throws; a failed write leaves its reason in error_ and a short count for the stream to act on.
 * Single characters go through xsputn as well, so they follow the same rules.
 */
#include "batch/fd_io.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace punchcheck {

std::size_t FdSource::Read(char* into, std::size_t room) {
    for (;;) {
        const ssize_t got = ::read(fd_, into, room);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) throw ReadError(std::strerror(errno));
    }
}

std::streamsize FdOutBuf::xsputn(const char* text, std::streamsize n) {
    // After the first failure nothing more is written, so the output has no gap in it.
    if (!error_.empty()) return 0;
    std::streamsize done = 0;
    while (done < n) {
        const ssize_t wrote = ::write(fd_, text + done, static_cast<std::size_t>(n - done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            error_ = wrote < 0 ? std::strerror(errno) : "nothing could be written";
            return done;
        }
        done += wrote;
    }
    return done;
}

int FdOutBuf::overflow(int c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

bool SameDestination(int a, int b) {
    struct stat first {};
    struct stat second {};
    if (::fstat(a, &first) != 0 || ::fstat(b, &second) != 0) return false;
    if (first.st_dev != second.st_dev || first.st_ino != second.st_ino) return false;
    // Two descriptors on /dev/null share device and inode, so a character device counts only when
    // it is a terminal.
    return !S_ISCHR(first.st_mode) || ::isatty(a) == 1;
}

}  // namespace punchcheck
