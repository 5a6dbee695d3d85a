#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace punchcheck {

// Reads comma-separated records one at a time from a stream, as spreadsheets
// export them: fields may be quoted ("a, b" and "say ""x""" are one field
// each, and a quoted field may hold line breaks), line ends may be LF or
// CRLF, and a UTF-8 byte-order mark at the very start is skipped. Only one
// record is held at a time, so a file of any length runs in the same memory.
class CsvReader {
public:
    explicit CsvReader(std::istream& in) : in_(in) {}

    // The next record's fields; false at the end of the input. A line with
    // nothing on it is a record of one empty field.
    bool Next(std::vector<std::string>& fields);

    // The line on which the record last returned begins, counting from 1.
    std::size_t Line() const { return recordLine_; }

    // Whether the record last returned ended inside an open quote.
    bool UnclosedQuote() const { return unclosedQuote_; }

private:
    int Get();
    void SkipByteOrderMark();

    std::istream& in_;
    std::size_t line_ = 1;
    std::size_t recordLine_ = 0;
    bool started_ = false;
    bool unclosedQuote_ = false;
    std::vector<char> buffer_ = std::vector<char>(1 << 16);
    std::size_t pos_ = 0, end_ = 0;
};

}  // namespace punchcheck
