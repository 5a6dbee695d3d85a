// The floor for reading a schedule: a plain C++ program that does only the
// reading part of punchcheck-batch's job. It reads the file in 1 MiB pieces,
// splits each line at the commas and parses the nine numbers of a row
// (Case, Fcu, Fy, W, Q, d, As, a, b) with std::from_chars; no quotes, no
// checks, no output but a sum that keeps the work from being optimised away.
// scripts/bench times punchcheck-batch against it on the same file.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t Piece = std::size_t{1} << 20;
constexpr int NumberFields = 9;  // the fields after the ID

// Adds up the row's numbers; gives false on a field that is not one.
bool ReadLine(std::string_view line, double& sum) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) return false;
    const char* p = line.data() + comma + 1;
    const char* end = line.data() + line.size();
    for (int k = 0; k < NumberFields && p < end; ++k) {
        const char* fieldEnd = static_cast<const char*>(std::memchr(p, ',', static_cast<std::size_t>(end - p)));
        if (fieldEnd == nullptr) fieldEnd = end;
        double value = 0;
        const auto result = std::from_chars(p, fieldEnd, value);
        if (result.ec != std::errc() || result.ptr != fieldEnd) return false;
        sum += value;
        p = fieldEnd + 1;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_reader SCHEDULE.csv\n");
        return 64;
    }
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror(argv[1]);
        return 2;
    }
    std::vector<char> buffer(Piece);
    std::size_t held = 0;
    long rows = -1;  // the header is no row
    long bad = 0;
    double sum = 0;
    for (;;) {
        // A line longer than what is held makes room for itself.
        if (buffer.size() - held < Piece) buffer.resize(held + Piece);
        const ssize_t got = ::read(fd, buffer.data() + held, Piece);
        if (got < 0) {
            std::perror(argv[1]);
            return 2;
        }
        held += static_cast<std::size_t>(got);
        std::size_t start = 0;
        for (;;) {
            const void* newline = std::memchr(buffer.data() + start, '\n', held - start);
            if (newline == nullptr && (got > 0 || start == held)) break;
            const std::size_t lineEnd =
                newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - buffer.data()) : held;
            if (++rows > 0 && !ReadLine({buffer.data() + start, lineEnd - start}, sum)) ++bad;
            start = newline ? lineEnd + 1 : held;
        }
        std::memmove(buffer.data(), buffer.data() + start, held - start);
        held -= start;
        if (got == 0) break;
    }
    ::close(fd);
    std::printf("%ld rows, %ld not read, sum %.6g\n", rows < 0 ? 0 : rows, bad, sum);
    return 0;
}
