#include "batch/batch_run.h"

#include <QStringConverter>
#include <QScopeGuard>
#include <QtConcurrentMap>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/column_schedule.h"
#include "batch/csv_reader.h"
#include "batch/extra_fields.h"
#include "calc/design_data.h"
#include "calc/number_text.h"
#include "calc/passing_sizes.h"
#include "calc/result_fields.h"
#include "report/check_texts.h"
#include "report/further_check_texts.h"
#include "report/floor_pages.h"

namespace punchcheck {

namespace {

constexpr std::size_t ProgressEvery = 10000;

const char* const EncodingHint =
    "; give --encoding latin1 or --encoding cp1252 for a file saved in a Western code page";

// Field `index` (from 0) holds `byte`, which `encoding` has no character for.
std::string UndefinedByteProblem(std::size_t index, std::string_view field, unsigned char byte,
                                 InputEncoding encoding) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    const std::string where = "field " + std::to_string(index + 1);
    if (encoding == InputEncoding::Utf8) return where + " is not UTF-8 text (byte " + hex + ")" + EncodingHint;
    // Such a byte is mostly the second of a UTF-8 letter ("\xC3\x81" is Á).
    return where + " is not cp1252 text (byte " + hex + " has no character in cp1252)" +
           (FirstInvalidUtf8(field) == std::string_view::npos ? "; leave out --encoding for a file saved as UTF-8"
                                                               : "");
}

// Brings the record's fields to UTF-8. Gives what is wrong when a field
// holds a byte that the encoding has no character for, as a cell that
// cannot be read; the fields are then made valid for the output. A field
// that changes is kept in `owned`, and its view points there.
std::string FieldsToUtf8(std::vector<std::string_view>& fields, InputEncoding encoding,
                         std::vector<std::string>& owned) {
    std::string problem;
    // Most records are ASCII through and through, which every encoding reads
    // alike: one pass over the record's fields, which lie one after the
    // other, settles them.
    const char* const from = fields.front().data();
    if (IsAscii({from, static_cast<std::size_t>(fields.back().data() + fields.back().size() - from)})) return problem;
    owned.assign(fields.begin(), fields.end());
    for (std::size_t i = 0; i < owned.size(); ++i) {
        std::string& field = owned[i];
        const std::size_t bad = FirstUndefinedByte(field, encoding);
        if (bad != std::string::npos && problem.empty()) {
            problem = UndefinedByteProblem(i, field, static_cast<unsigned char>(field[bad]), encoding);
        }
        if (encoding != InputEncoding::Utf8 || bad != std::string::npos) field = ToUtf8(field, encoding);
    }
    fields.assign(owned.begin(), owned.end());
    return problem;
}

// Whether every field is empty or blanks only, as a spreadsheet writes a row it has no cells in.
bool AllEmpty(const std::vector<std::string_view>& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](std::string_view field) { return field.find_first_not_of(" \t") == std::string_view::npos; });
}

// Which of the reader's limits a record ran over, said of `what` it is
// ("the header").
std::string LimitProblem(bool tooManyFields, const char* what) {
    if (tooManyFields) return std::string(what) + " has more than " + std::to_string(CsvReader::MaxFields) + " fields";
    return std::string(what) + " is longer than 1 MiB";
}

// The run's own: how its rows are read, checked and written.
struct RowRules {
    const ScheduleHeader& header;
    bool decimalComma;
    InputEncoding encoding;
    const DesignCode& code;
    bool passingSizes;
    const RowFormat& format;
};

// One record of the schedule, then the row read from it and checked: its
// status and its text in the output. Its fields are copies of the
// reader's, all in one piece, so that the row is read, checked and its
// text made on any thread while the records after it are read. Each of a
// block's rows is used again for the records of the blocks after it,
// keeping its room.
struct ReadRow {
    std::size_t line = 0;  // where the record begins
    bool tooLong = false, tooManyFields = false, unclosedQuote = false;
    std::string bytes;  // the record's fields, one after the other
    std::vector<std::string_view> fields;  // in `bytes`, or in `converted` once brought to UTF-8
    std::vector<std::string> converted;
    std::vector<CellError> errors;
    DesignData data;  // the inputs as read, as shown once checked; the ID as the comment, always
    std::optional<CheckOutcome> outcome;  // none for a row that could not be read
    std::optional<PassingSizes> sizes;    // with --design, where the check reached its verdict
    std::exception_ptr failure;           // what the check ran into, raised again where the row is written
    RowStatus status = RowStatus::Rejected;
    std::string reason;  // a rejected row's, begun with its line
    std::string warning;  // a checked row's, begun with its line: what it asked that the code ignores
    std::string text;    // the row in the output

    void Take(const CsvReader& reader, const std::vector<std::string_view>& record) {
        line = reader.Line();
        tooLong = reader.TooLong();
        tooManyFields = reader.TooManyFields();
        unclosedQuote = reader.UnclosedQuote();
        const char* const from = record.front().data();
        bytes.assign(from, record.back().data() + record.back().size());
        fields.resize(record.size());
        for (std::size_t i = 0; i < record.size(); ++i) {
            fields[i] = {bytes.data() + (record[i].data() - from), record[i].size()};
        }
    }

    // Why the record gives no row to check, or empty once `data` holds it.
    std::string Problem(const RowRules& rules) {
        const std::string encodingProblem = FieldsToUtf8(fields, rules.encoding, converted);
        std::string problem;
        if (tooLong) {
            problem = LimitProblem(tooManyFields, "the record");
        } else if (unclosedQuote) {
            problem = "a quoted field is not closed before the end of the file";
        } else if (!encodingProblem.empty()) {
            problem = encodingProblem;
        } else if (std::string extra = ExtraFieldsProblem(rules.header, fields, rules.decimalComma); !extra.empty()) {
            problem = std::move(extra);
        } else if (ReadScheduleRow(rules.header, fields, rules.decimalComma, errors, data)) {
            // An own factor the code takes none of is refused, never left out unseen.
            if (!data.OwnFactor || rules.code.OwnFactor() != nullptr) return problem;
            problem = "column Factor: the design code takes no own factor";
        } else {
            for (const CellError& e : errors) {
                problem += (problem.empty() ? "" : "; ") + std::string("column ") + e.field + ": \"" + e.text +
                           "\" " + e.problem;
            }
        }
        data.Comment = CellOf(rules.header, fields, ScheduleField::ID);
        return problem;
    }

    // Reads and checks the row and makes its text, on whichever thread the
    // pool gives it. The row's inputs become those its page shows, two
    // decimals each, as the window rounds its boxes before it checks them:
    // the check, every output format, the least sizes that pass and the
    // page all take these.
    void Check(const RowRules& rules) {
        outcome.reset();
        sizes.reset();
        failure = nullptr;
        reason.clear();
        warning.clear();
        text.clear();
        CheckedColumn column;
        try {
            if (const std::string problem = Problem(rules); !problem.empty()) {
                reason = "line " + std::to_string(line) + ": " + problem;
            } else {
                data = InputsAsShown(std::move(data), *rules.header.system);
                column.inputs = &data;
                outcome.emplace(rules.code.Check(data));
                column.caseNumber = data.CaseIdx + 1;
                if (outcome->Stopped()) {
                    reason = "line " + std::to_string(line) + ": column \"" + data.Comment +
                             "\": " + StopMessage(*outcome);
                } else {
                    if (rules.passingSizes) sizes = FindPassingSizes(rules.code, data);
                    if (data.caseFactor && rules.code.Scope().noCaseFactor) {
                        warning = "line " + std::to_string(line) + ": column \"" + data.Comment +
                                  "\": warning: Factor is ignored: " + rules.code.Name() + " has no case factor";
                    }
                    column.outcome = &*outcome;
                    column.sizes = sizes ? &*sizes : nullptr;
                }
            }
            status = !column.outcome                      ? RowStatus::Rejected
                     : column.outcome->Results().passes ? RowStatus::Ok
                                                        : RowStatus::NotOk;
            column.id = data.Comment;
            column.status = status;
            column.reason = reason;
            column.warning = warning;
            rules.format.Row(column, text);
        } catch (...) {
            failure = std::current_exception();
        }
    }
};

// Writes each row checked: its text on `out`, a rejected row's reason on
// `err`, and a checked column's page. The rows' texts are handed to `out`
// in large pieces, counting the rows that reach it whole; nothing is
// written once `out` has failed.
class RowWriter {
public:
    RowWriter(const RowFormat& format, std::ostream& out, std::ostream& err, const BatchOptions& options,
              FloorPages* pages, BatchResult& result)
        : format_(format), out_(out), err_(err), progress_(options.progress),
          errorsAmongRows_(options.errorsAmongRows), pages_(pages), result_(result), text_(format.Head()) {}
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;
    // Messages still held reach `err` however the run ends, a failure
    // raised part-way included.
    ~RowWriter() { FlushMessages(); }

    // False once the output has failed.
    bool Write(const ReadRow& read) {
        BatchSummary& summary = result_.summary;
        ++summary.columns;
        if (progress_ && summary.columns % ProgressEvery == 0) {
            FlushMessages();
            err_ << "\rchecked " << summary.columns << " rows" << std::flush;
        }
        switch (read.status) {
        case RowStatus::Ok: ++summary.ok; break;
        case RowStatus::NotOk: ++summary.notOk; break;
        case RowStatus::Rejected: Tell(read.reason); ++summary.rejected; break;
        }
        if (!read.warning.empty()) Tell(read.warning);
        if (anyRows_) text_ += format_.Between();
        anyRows_ = true;
        text_ += read.text;
        rowEnds_.push_back(text_.size());
        if (text_.size() >= Chunk) FlushRows();
        if (pages_) {
            const int caseNumber = read.outcome ? read.data.CaseIdx + 1 : 0;
            pages_->Add({read.data.Comment, caseNumber, StatusText(read.status), std::nullopt, read.reason},
                        &read.data, read.outcome ? &*read.outcome : nullptr, read.sizes);
        }
        return !out_.fail();
    }

    // Hands the text to the stream's buffer itself, which says how much of
    // it was taken, so that a write that fails part-way still tells which
    // rows went out whole.
    void FlushRows() {
        std::size_t reached = 0;
        if (out_.good()) {
            reached = static_cast<std::size_t>(std::max<std::streamsize>(
                0, out_.rdbuf()->sputn(text_.data(), static_cast<std::streamsize>(text_.size()))));
            // Bytes a buffer holds have not reached the output until it is synced.
            if (reached < text_.size() || out_.rdbuf()->pubsync() == -1) {
                out_.setstate(std::ios::badbit);
                if (reached == text_.size()) reached = 0;
            }
        }
        rowsWritten_ += static_cast<std::size_t>(std::upper_bound(rowEnds_.begin(), rowEnds_.end(), reached) -
                                                 rowEnds_.begin());
        text_.clear();
        rowEnds_.clear();
    }

    // Hands the rejected rows' messages held so far to `err`.
    void FlushMessages() {
        if (messages_.empty()) return;
        err_.write(messages_.data(), static_cast<std::streamsize>(messages_.size()));
        err_.flush();
        messages_.clear();
    }

    // The summary goes after the rows: on `out`, or on `err` where it would
    // spoil a CSV table; the rows are handed on first, and once `out` has
    // failed there is no summary: the run did not finish.
    void Finish() {
        FlushRows();
        if (out_.fail()) return;
        if (format_.SummaryOnErr()) err_ << SummaryLine(result_.summary) << '\n';
        text_ = format_.End(result_.summary, anyRows_);
        FlushRows();
    }
    std::size_t RowsWritten() const { return rowsWritten_; }

private:
    // A rejected row's message or a checked row's warning on `err`, its control characters escaped
    // as the table's IDs are, after the rows before it where
    // both reach one place. Elsewhere the messages are held and handed on
    // in large pieces: standard error is unbuffered, and a schedule with
    // many rejected rows would otherwise cost a write each.
    void Tell(const std::string& message) {
        messages_.append(TerminalText(message, std::string::npos)).push_back('\n');
        if (errorsAmongRows_) FlushRows();
        if (errorsAmongRows_ || messages_.size() >= Chunk) FlushMessages();
    }

    static constexpr std::size_t Chunk = std::size_t{1} << 16;
    const RowFormat& format_;
    std::ostream& out_;
    std::ostream& err_;
    bool progress_;
    bool errorsAmongRows_;
    FloorPages* pages_;
    BatchResult& result_;
    std::string text_;                  // rows' texts not yet on `out`
    std::vector<std::size_t> rowEnds_;  // where each row in `text_` ends
    std::size_t rowsWritten_ = 0;
    bool anyRows_ = false;
    std::string messages_;  // rejected rows' messages not yet on `err`
};

// "UTF-16 text (little-endian)" and the like, for a UTF-16 or UTF-32
// encoding; empty for any other.
std::string WideTextName(std::optional<QStringConverter::Encoding> encoding) {
    switch (encoding.value_or(QStringConverter::Utf8)) {
    case QStringConverter::Utf16LE: return "UTF-16 text (little-endian)";
    case QStringConverter::Utf16BE: return "UTF-16 text (big-endian)";
    case QStringConverter::Utf32LE: return "UTF-32 text (little-endian)";
    case QStringConverter::Utf32BE: return "UTF-32 text (big-endian)";
    default: return {};
    }
}

// Why the header row shows a UTF-16 or UTF-32 file, or empty. Such a file
// starts with its byte-order mark, or has zero bytes beside each of the
// header's ASCII letters; a header that names the columns in UTF-8, latin1
// or cp1252 has neither. No --encoding reads it: it has to be saved as UTF-8.
std::string WideTextProblem(const std::vector<std::string_view>& fields) {
    const char* const readable = "; punchcheck-batch reads UTF-8, latin1 or cp1252: save the schedule as UTF-8";
    const std::string_view first = fields.empty() ? std::string_view() : fields[0];
    const QByteArrayView start(first.data(), static_cast<qsizetype>(std::min<std::size_t>(first.size(), 4)));
    if (const std::string marked = WideTextName(QStringConverter::encodingForData(start)); !marked.empty()) {
        return "the file is " + marked + readable;
    }
    if (std::none_of(fields.begin(), fields.end(),
                     [](std::string_view field) { return field.find('\0') != std::string_view::npos; })) {
        return {};
    }
    // Without a mark, the first name's first letter tells the width and the
    // byte order: the one byte of the first few that is not zero.
    char16_t expected = 0;
    for (const char byte : start) {
        if (byte != '\0') {
            expected = static_cast<unsigned char>(byte);
            break;
        }
    }
    const std::string unmarked = WideTextName(QStringConverter::encodingForData(start, expected));
    const std::string name = unmarked.empty() ? "UTF-16" : unmarked.substr(0, unmarked.find(' '));
    return "the header holds zero bytes, as " + name + " text does" + readable;
}

// Reads the header row; false, with the error said, when the file cannot be checked.
std::optional<ScheduleHeader> ReadHeader(CsvReader& reader, std::vector<std::string_view>& fields, std::ostream& err,
                                         const BatchOptions& options) {
    if (!reader.Next(fields)) {
        err << "error: the file is empty: there is no header row\n";
        return std::nullopt;
    }
    // A header over the limit is refused where the limit is reached: the
    // rest of it is never read.
    std::string problem = reader.TooLong() ? LimitProblem(reader.TooManyFields(), "the header") : WideTextProblem(fields);
    std::vector<std::string> names;
    if (problem.empty()) problem = FieldsToUtf8(fields, options.encoding, names);
    std::optional<ScheduleHeader> header;
    bool namesRead = false;
    if (problem.empty()) {
        names.assign(fields.begin(), fields.end());
        try {
            header = ReadScheduleHeader(names, options.ignoreUnknownColumns, *options.units);
        } catch (const Failure& e) {
            problem = e.what();
            namesRead = true;
        }
    }
    if (!header) {
        err << "error: line " << reader.Line() << ": " << TerminalText(problem, std::string::npos) << "\n";
        if (namesRead && fields.size() == 1) {
            err << "(the header line is one field, with no \"" << (reader.Separator() == '\t' ? "tab" : std::string(1, reader.Separator()))
                << "\" between its names: --separator names the separator the file uses)\n";
        }
        return std::nullopt;
    }
    for (const std::string& name : header->ignored) {
        err << "note: the column \"" << TerminalText(name, std::string::npos) << "\" is not known and is left out\n";
    }
    return header;
}

}  // namespace

BatchResult RunBatch(ByteSource& in, std::ostream& out, std::ostream& err, const BatchOptions& options,
                     FloorPages* pages) {
    BatchResult result;
    BatchSummary& summary = result.summary;
    CsvReader reader(in, options.separator);
    std::vector<std::string_view> fields;
    // Made once the header says whether the rows may be footings, and
    // which decimal mark the CSV takes: the one of the separator it shows.
    std::optional<RowFormat> format;
    std::optional<RowWriter> rowWriter;
    std::optional<RowRules> rules;
    // The rows are read a block at a time. Each block is read and checked
    // by QtConcurrent's map on Qt's thread pool while the next is read, and
    // then written here, row by row in its order, with its page and its
    // message.
    const std::size_t blockRows = std::max<std::size_t>(options.blockRows, 1);
    // A block's rows are made as the first records come, so that a short
    // schedule makes only the rows it has.
    std::array<std::vector<ReadRow>, 2> blocks;
    for (std::vector<ReadRow>& block : blocks) block.reserve(blockRows);
    std::array<std::size_t, 2> handedOn{};  // the rows of each block with the pool, or checked
    std::array<QFuture<void>, 2> checks;
    // No block is left behind with the pool, however the run ends.
    const auto waitForBoth = qScopeGuard([&checks] {
        for (QFuture<void>& check : checks) check.waitForFinished();
    });
    std::size_t current = 0;  // the block being filled
    std::size_t filled = 0;
    bool stopped = false;  // once the output has failed
    const auto write = [&](std::size_t b) {
        checks[b].waitForFinished();
        const auto rows = blocks[b].begin();
        const auto end = rows + static_cast<std::ptrdiff_t>(std::exchange(handedOn[b], 0));
        for (auto row = rows; row != end && !stopped; ++row) {
            if (row->failure) std::rethrow_exception(row->failure);
            stopped = !rowWriter->Write(*row);
        }
    };
    const auto check = [&rules](ReadRow& row) { row.Check(*rules); };
    // Hands the block filled to the pool. The last is checked with the
    // pool's help, there being nothing left to read meanwhile.
    const auto handOn = [&](bool last) {
        const auto rows = blocks[current].begin();
        const auto end = rows + static_cast<std::ptrdiff_t>(handedOn[current] = std::exchange(filled, 0));
        if (!options.parallel || end - rows < 2) std::for_each(rows, end, check);
        else if (last) QtConcurrent::blockingMap(rows, end, check);
        else checks[current] = QtConcurrent::map(rows, end, check);
    };
    std::string readFailure;
    std::optional<ScheduleHeader> header;
    try {
        header = ReadHeader(reader, fields, err, options);
        if (!header) {
            result.fileRejected = true;
            return result;
        }
        header->element = options.element;
        const DecimalMark decimal =
            options.decimal.value_or(reader.Separator() == ';' ? DecimalMark::Comma : DecimalMark::Point);
        format.emplace(options.format, *options.code,
                       RowLayout{options.passingSizes, options.withInputs, header->MayHoldFootings(), decimal,
                                 options.units});
        rowWriter.emplace(*format, out, err, options, pages, result);
        // In a file separated by ";" or tab, "17,5" is the decimal comma.
        rules.emplace(RowRules{*header, reader.Separator() != ',', options.encoding, options.code->code(),
                               options.passingSizes, *format});
        while (!stopped && reader.Next(fields)) {
            if (!reader.UnclosedQuote() && !reader.TooLong() && AllEmpty(fields)) {
                // A blank line is no row; a row of empty cells is a spreadsheet's, and is counted.
                if (fields.size() > 1) ++summary.emptyRows;
                continue;
            }
            if (filled == blocks[current].size()) blocks[current].emplace_back();
            blocks[current][filled++].Take(reader, fields);
            if (filled == blockRows) {
                // The block handed on before this one has been with the pool meanwhile.
                handOn(false);
                current ^= 1;
                write(current);
            }
        }
    } catch (const ReadError& e) {
        readFailure = "\nerror: the schedule could not be read after line " + std::to_string(reader.Line()) +
                      ": " + e.what() + "\n";
        result.readFailed = true;
    }
    // The rows read before the end, or before a failed read.
    if (rowWriter) {
        write(current ^ 1);
        handOn(true);
        write(current);
    }
    if (rowWriter) rowWriter->FlushMessages();
    if (rowWriter && !readFailure.empty() && options.errorsAmongRows) rowWriter->FlushRows();
    err << readFailure;
    if (options.progress && summary.columns >= ProgressEvery) {
        // A count under a failed output would read as a finished run: the
        // progress line is only ended, for the caller's error to follow.
        if (out.fail()) err << "\n";
        else err << "\rchecked " << summary.columns << " rows\n";
    }
    if (!result.readFailed && summary.columns == 0) {
        err << (summary.emptyRows > 0 ? "error: no columns to check: every row of the schedule is empty\n"
                                      : "error: no columns to check: the schedule has a header and no rows\n");
        result.fileRejected = true;
    }
    if (rowWriter) {
        rowWriter->Finish();
        result.rowsWritten = rowWriter->RowsWritten();
    }
    result.outputFailed = out.fail();
    return result;
}

BatchResult RunBatch(std::istream& in, std::ostream& out, std::ostream& err, const BatchOptions& options,
                     FloorPages* pages) {
    StreamSource source(in);
    return RunBatch(source, out, err, options, pages);
}

int ExitStatus(const BatchResult& result) {
    if (result.fileRejected || result.readFailed || result.outputFailed || result.pagesFailed ||
        result.summary.rejected > 0) {
        return 2;
    }
    return result.summary.notOk > 0 ? 1 : 0;
}

}  // namespace punchcheck
