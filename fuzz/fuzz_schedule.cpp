// The schedule's way in, on any bytes: the first byte picks the separator
// (found, ",", ";" or tab) and the encoding; the rest is the file. Every
// record read is bounded, lines only go forward, the header and every row
// are read or refused without a crash, a row that is read holds a case
// the window knows, and any text made UTF-8 for the output is valid UTF-8.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "batch/column_schedule.h"
#include "batch/csv_reader.h"
#include "batch/text_encoding.h"

using namespace punchcheck;

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

// The input in pieces of 1 to 16 bytes, as a pipe may hand it on.
class Pieces : public ByteSource {
public:
    Pieces(const std::uint8_t* data, std::size_t size, std::size_t piece) : data_(data), size_(size), piece_(piece) {}
    std::size_t Read(char* into, std::size_t room) override {
        const std::size_t n = std::min({room, piece_, size_ - done_});
        std::memcpy(into, data_ + done_, n);
        done_ += n;
        return n;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_, piece_, done_ = 0;
};

void CheckUtf8(std::string text, InputEncoding encoding) {
    const std::string valid = ValidUtf8(text);
    if (FirstInvalidUtf8(valid) != std::string::npos) Fail("ValidUtf8 gave invalid UTF-8");
    if (FirstInvalidUtf8(text) == std::string::npos && valid != text) Fail("ValidUtf8 changed valid UTF-8");
    if (DisplayWidth(valid) > 2 * valid.size()) Fail("a display width beyond two columns a byte");
    if (encoding != InputEncoding::Utf8) {
        ToUtf8(text, encoding);
        if (FirstInvalidUtf8(text) != std::string::npos) Fail("a code page read as invalid UTF-8");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char separators[] = {0, ',', ';', '\t'};
    const char separator = separators[data[0] & 3];
    const auto encoding = static_cast<InputEncoding>((data[0] >> 2) % 3);
    const std::size_t piece = 1 + ((data[0] >> 4) & 15);
    Pieces source(data + 1, size - 1, piece);
    CsvReader reader(source, separator);

    std::vector<std::string> fields;
    std::vector<CellError> errors;
    std::optional<ScheduleHeader> header;
    std::size_t lastLine = 0;
    const std::size_t lineEnds = static_cast<std::size_t>(std::count(data + 1, data + size, '\n') +
                                                          std::count(data + 1, data + size, '\r'));
    while (reader.Next(fields)) {
        if (reader.Line() <= lastLine || reader.Line() > lineEnds + 1) Fail("a record's line out of order");
        lastLine = reader.Line();
        if (fields.empty() || fields.size() > CsvReader::MaxFields + 1) Fail("a record's field count out of bounds");
        std::size_t bytes = 0;
        for (const std::string& f : fields) bytes += f.size();
        if (bytes > CsvReader::MaxRecordBytes + (std::size_t{1} << 16)) Fail("a record held beyond its limit");
        if (reader.Separator() != ',' && reader.Separator() != ';' && reader.Separator() != '\t') {
            Fail("a separator that is none of the three");
        }
        for (const std::string& f : fields) CheckUtf8(f, encoding);
        if (!header) {
            std::string error;
            header = ReadScheduleHeader(fields, (data[0] & 0x40) != 0, error);
            if (!header && error.empty()) Fail("a header refused without a reason");
            if (!header) return 0;
            continue;
        }
        const auto row = ReadScheduleRow(*header, fields, reader.Separator() != ',', errors);
        if (row.has_value() == !errors.empty()) Fail("a row both read and refused, or neither");
        if (row && (row->data.CaseIdx < 0 || row->data.CaseIdx > 10)) Fail("a case outside 1..11");
        if (row && (std::isnan(row->data.Fcu) || std::isnan(row->data.d))) Fail("a number read as NaN");
    }
    return 0;
}
