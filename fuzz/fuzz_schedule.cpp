// The schedule's way in, on any bytes. The first byte picks the separator
// (found, ",", ";" or tab), whether unknown columns are ignored, and
// whether the file comes as a pipe hands it on (1, 2, 4 and so on up to
// 128 bytes at a time) or as a file fills each read; the next two pick the
// reader's piece, 16 to 4096 bytes, as often under 64 bytes as over 1024,
// so that records fall across pieces often; the rest is the file. Every record read is the one
// the program reads in its 1 MiB pieces; every record is bounded, lines
// only go forward, the header and every row are read or refused without a
// crash, a row is refused for its width exactly where a field past the
// header's names holds text or, under a header that ends in empty cells,
// where it has more fields than the header, and a row that is read holds
// a case the window knows. The texts
// the output shows of the cells are fuzz_text_encoding's.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/column_schedule.h"
#include "batch/csv_reader.h"
#include "batch/extra_fields.h"
#include "calc/failure.h"

using namespace punchcheck;

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

// The input in pieces of at most `piece` bytes, as a pipe may hand it on.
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

// Where the first line ends, outside quotes, as the reader finds it.
std::size_t FirstLineBytes(const std::uint8_t* file, std::size_t size) {
    bool quoted = false;
    for (std::size_t i = 0; i < size; ++i) {
        if (file[i] == '"') quoted = !quoted;
        else if (!quoted && (file[i] == '\n' || file[i] == '\r')) return i;
    }
    return size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    static const char separators[] = {0, ',', ';', '\t'};
    const char separator = separators[data[0] & 3];
    // 16 to 31 bytes, 32 to 63, and so on up to 4096, each span as likely.
    const std::size_t span = std::size_t{16} << (data[1] % 9);
    const std::size_t piece = std::min<std::size_t>(4096, span + data[2] * span / 256);
    const std::uint8_t* const file = data + 3;
    const std::size_t fileSize = size - 3;
    // A pipe that hands on 1, 2, 4 and so on up to 128 bytes at a time, or a
    // file that fills every piece the reader asks for.
    const std::size_t given = (data[0] & 0x80) == 0 ? std::size_t{1} << ((data[0] >> 4) & 7) : fileSize;
    Pieces source(file, fileSize, given);
    CsvReader reader(source, separator, piece);
    // The same file in one piece, which is how the program's 1 MiB reads
    // see a file this small; with the separator the small pieces found, as
    // the first piece may hold only part of the first line. When it holds
    // all of it, the separator found is the same.
    Pieces wholeSource(file, fileSize, fileSize);
    std::optional<CsvReader> whole;
    std::vector<std::string_view> wholeFields;

    // As the program reads: the views of each record, in one vector kept
    // from record to record.
    std::vector<std::string_view> fields;
    std::vector<CellError> errors;
    bool headerSeen = false;
    std::optional<ScheduleHeader> header;
    std::size_t lastLine = 0;
    const std::size_t lineEnds = static_cast<std::size_t>(std::count(file, file + fileSize, '\n') +
                                                          std::count(file, file + fileSize, '\r'));
    while (reader.Next(fields)) {
        if (!whole) {
            if (separator == 0 && FirstLineBytes(file, fileSize) <= piece) {
                Pieces again(file, fileSize, fileSize);
                CsvReader finds(again, 0, fileSize + 1);
                finds.Next(wholeFields);
                if (finds.Separator() != reader.Separator()) Fail("a separator found in small pieces, not found whole");
            }
            whole.emplace(wholeSource, reader.Separator(), fileSize + 1);
        }
        if (!whole->Next(wholeFields) || fields != wholeFields ||
            whole->Line() != reader.Line() || whole->UnclosedQuote() != reader.UnclosedQuote() ||
            whole->TooLong() != reader.TooLong()) {
            Fail("a record read in small pieces is not the record read whole");
        }
        if (reader.Line() <= lastLine || reader.Line() > lineEnds + 1) Fail("a record's line out of order");
        lastLine = reader.Line();
        if (fields.empty() || fields.size() > CsvReader::MaxFields + 1) Fail("a record's field count out of bounds");
        std::size_t bytes = 0;
        for (std::string_view f : fields) bytes += f.size();
        if (bytes > CsvReader::MaxRecordBytes + (std::size_t{1} << 16)) Fail("a record held beyond its limit");
        if (reader.Separator() != ',' && reader.Separator() != ';' && reader.Separator() != '\t') {
            Fail("a separator that is none of the three");
        }
        if (!headerSeen) {
            headerSeen = true;
            try {
                header = ReadScheduleHeader(std::vector<std::string>(fields.begin(), fields.end()),
                                            (data[0] & 0x04) != 0);
            } catch (const Failure& e) {
                if (*e.what() == '\0') Fail("a header refused without a reason");
            }
            continue;
        }
        if (!header) continue;
        const bool textPastHeader = std::any_of(fields.begin() + std::min(fields.size(), header->columns), fields.end(),
                                                [](std::string_view f) { return f.find_first_not_of(" \t") != f.npos; });
        const bool widerThanSpreadsheet = header->width > header->columns && fields.size() > header->width;
        if (ExtraFieldsProblem(*header, fields, reader.Separator() != ',').empty() ==
            (textPastHeader || widerThanSpreadsheet)) {
            Fail("a row refused for its width with no text past the header, or read with text there");
        }
        DesignData row;
        const bool read = ReadScheduleRow(*header, fields, reader.Separator() != ',', errors, row);
        if (read == !errors.empty()) Fail("a row both read and refused, or neither");
        if (read && (row.CaseIdx < 0 || row.CaseIdx > 10)) Fail("a case outside 1..11");
        if (read && (std::isnan(row.Fcu) || std::isnan(row.d))) Fail("a number read as NaN");
    }
    if (!whole) whole.emplace(wholeSource, ',', fileSize + 1);
    if (whole->Next(wholeFields)) Fail("a record read whole that small pieces do not read");
    return 0;
}
