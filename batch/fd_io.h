#pragma once

#include <streambuf>
#include <string>

#include "batch/csv_reader.h"

namespace punchcheck {

// The schedule from a file descriptor: a failing read comes with the
// system's reason instead of looking like the end.
class FdSource : public ByteSource {
public:
    explicit FdSource(int fd) : fd_(fd) {}
    std::size_t Read(char* into, std::size_t room) override;

private:
    int fd_;
};

// An unbuffered output stream's buffer over a file descriptor that keeps
// the system's reason when a write fails (a full disk, a closed pipe).
class FdOutBuf : public std::streambuf {
public:
    explicit FdOutBuf(int fd) : fd_(fd) {}
    const std::string& Error() const { return error_; }  // empty while every write went through

protected:
    std::streamsize xsputn(const char* text, std::streamsize n) override;
    int overflow(int c) override;

private:
    int fd_;
    std::string error_;
};

// Whether `a` and `b` reach one file, pipe or terminal, where what each
// writes shows in the order written; a device that shows nothing, such as
// /dev/null, does not count.
bool SameDestination(int a, int b);

}  // namespace punchcheck
