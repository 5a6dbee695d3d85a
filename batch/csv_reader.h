#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/failure.h"

namespace punchcheck {

// The input failed part-way (an I/O error, say): what() is the system's reason.
struct ReadError : Failure {
    using Failure::Failure;
};

// Where a schedule's bytes come from: a file descriptor in the program, a
// stream in the tests. Read gives up to `room` bytes, 0 only at the end;
// it throws ReadError when the input fails, never taken for the end.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::size_t Read(char* into, std::size_t room) = 0;
};

class StreamSource : public ByteSource {
public:
    explicit StreamSource(std::istream& in) : in_(in) {}
    std::size_t Read(char* into, std::size_t room) override;

private:
    std::istream& in_;
};

// Reads delimited records one at a time, as spreadsheets export them:
// fields may be quoted ("a, b" and "say ""x""" are one field each, and a
// quoted field may hold line breaks), lines end in LF, CRLF or CR, and a
// UTF-8 byte-order mark at the start is skipped. The separator is ",", ";"
// or tab: given, or the one of them most often in the first line outside
// quotes ("," if none is). A record is cut off at MaxRecordBytes or
// MaxFields, as it is read, so that any input runs in the same memory.
class CsvReader {
public:
    static constexpr std::size_t MaxRecordBytes = std::size_t{1} << 20;
    static constexpr std::size_t MaxFields = 65536;
    // The program reads in 1 MiB pieces. Any piece size reads the same
    // records, but that the separator is found in the part of the first
    // line the first piece holds, and that a record cut off at
    // MaxRecordBytes may keep a byte fewer. A piece holds a byte-order mark.
    static constexpr std::size_t ProgramPieceBytes = std::size_t{1} << 20;
    static constexpr std::size_t MinPieceBytes = 3;

    // `separator` 0 finds it; `pieceBytes` is the most taken from the source at once.
    explicit CsvReader(ByteSource& source, char separator = 0, std::size_t pieceBytes = ProgramPieceBytes)
        : source_(source), separator_(separator), buffer_(std::max(pieceBytes, MinPieceBytes)) {}

    // The next record's fields; false at the end. A line with nothing on it
    // is one empty field. Throws ReadError. The views hold until the next
    // call, and lie one after the other in one piece of memory.
    bool Next(std::vector<std::string_view>& fields);

    // The line the record last returned begins on, from 1.
    std::size_t Line() const { return recordLine_; }
    // Whether it ended inside an open quote.
    bool UnclosedQuote() const { return unclosedQuote_; }
    // Whether it ran over MaxRecordBytes or MaxFields: it then holds what
    // came before the limit, and the rest is passed over by the next call,
    // so that a caller that stops there reads no further.
    bool TooLong() const { return tooLong_; }
    bool TooManyFields() const { return tooManyFields_; }
    // The separator in use, found once the first record has been read.
    char Separator() const { return separator_; }

private:
    // The next byte, or EOF.
    int Get() { return pos_ < end_ || Refill() ? static_cast<unsigned char>(buffer_[pos_++]) : EOF; }
    bool Refill();
    void Start();
    bool EndLine(int c);
    void SkipRestOfRecord();

    ByteSource& source_;
    char separator_;
    std::size_t line_ = 1, recordLine_ = 0;
    bool started_ = false, unclosedQuote_ = false, tooLong_ = false, tooManyFields_ = false;
    // A record too long to keep has a rest to pass over, begun inside quotes or not.
    bool skipRest_ = false, skipQuoted_ = false;
    std::vector<char> buffer_;
    std::size_t pos_ = 0, end_ = 0;
    // The record last read: its fields' bytes one after the other, and
    // where each but the last ends.
    std::string record_;
    std::vector<std::size_t> ends_;
};

}  // namespace punchcheck
