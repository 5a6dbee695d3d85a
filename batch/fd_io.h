#pragma once

#include <streambuf>
#include <string>

#include "batch/csv_reader.h"

namespace punchcheck {

// The schedule straight from a file descriptor, so that a failing read
// comes with the system's reason instead of looking like the end.
class FdSource : public ByteSource {
public:
    explicit FdSource(int fd) : fd_(fd) {}
    std::size_t Read(char* into, std::size_t room) override;

private:
    int fd_;
};

// An output stream's buffer over a file descriptor that keeps the system's
// reason when a write fails (a full disk, a closed pipe); the stream then
// fails as any stream does.
class FdOutBuf : public std::streambuf {
public:
    explicit FdOutBuf(int fd) : fd_(fd) {}
    // Empty while every write went through.
    const std::string& Error() const { return error_; }

protected:
    std::streamsize xsputn(const char* text, std::streamsize n) override;
    int overflow(int c) override;

private:
    int fd_;
    std::string error_;
};

// Whether `a` and `b` reach one file, pipe or terminal, where what is
// written on each shows in the order it was written: the same file as
// fstat tells it. A device that shows nothing, such as /dev/null, does not
// count.
bool SameDestination(int a, int b);

}  // namespace punchcheck
