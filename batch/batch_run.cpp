#include "batch/batch_run.h"

#include <QScopeGuard>
#include <QStringConverter>
#include <QtConcurrentMap>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "batch/column_schedule.h"
#include "batch/csv_reader.h"
#include "batch/extra_fields.h"
#include "calc/design_data.h"
#include "calc/passing_sizes.h"
#include "report/check_texts.h"
#include "report/floor_pages.h"

namespace punchcheck {

namespace {

constexpr std::size_t ProgressEvery = 10000;
// The most text held back before it is handed to `out` or `err`.
constexpr std::size_t Chunk = std::size_t{1} << 16;

// Field `index` (from 0) holds `byte`, which `encoding` has no character for.
std::string UndefinedByteProblem(std::size_t index, std::string_view field, unsigned char byte,
                                 InputEncoding encoding) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    const std::string where = "field " + std::to_string(index + 1);
    if (encoding == InputEncoding::Utf8) {
        return where + " is not UTF-8 text (byte " + hex +
               "); give --encoding latin1 or --encoding cp1252 for a file saved in a Western code page";
    }
    // Such a byte is mostly the second of a UTF-8 letter ("\xC3\x81" is Á).
    return where + " is not cp1252 text (byte " + hex + " has no character in cp1252)" +
           (FirstInvalidUtf8(field) == std::string_view::npos ? "; leave out --encoding for a file saved as UTF-8"
                                                               : "");
}

// Brings the fields to UTF-8, those that change kept in `owned`, and gives
// the first field's byte that the encoding has no character for, as a cell
// that cannot be read; such fields are made valid for the output.
std::string FieldsToUtf8(std::vector<std::string_view>& fields, InputEncoding encoding,
                         std::vector<std::string>& owned) {
    std::string problem;
    // The fields lie one after the other: one pass settles a record of
    // ASCII, which every encoding reads alike.
    const char* const from = fields.front().data();
    if (IsAscii({from, static_cast<std::size_t>(fields.back().data() + fields.back().size() - from)})) return problem;
    owned.resize(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t bad = FirstUndefinedByte(fields[i], encoding);
        if (bad != std::string::npos && problem.empty()) {
            problem = UndefinedByteProblem(i, fields[i], static_cast<unsigned char>(fields[i][bad]), encoding);
        }
        if (encoding != InputEncoding::Utf8 || bad != std::string::npos) {
            fields[i] = owned[i] = ToUtf8(fields[i], encoding);
        }
    }
    return problem;
}

// Which of the reader's limits the record last read ran over; `what` it is ("the header").
std::string LimitProblem(const CsvReader& reader, const char* what) {
    return std::string(what) + (reader.TooManyFields()
                                    ? " has more than " + std::to_string(CsvReader::MaxFields) + " fields"
                                    : std::string(" is longer than 1 MiB"));
}

// The run's own: how its rows are read, checked and written.
struct RowRules {
    const ScheduleHeader& header;
    bool decimalComma;
    InputEncoding encoding;
    const DesignCode& code;
    bool passingSizes;
    const RowFormat& format;
    bool keepOutcomes;  // for the pages, the only readers of an outcome once its row's text is made
};

// One record of the schedule, then the row read from it and checked, with
// its text in the output: made on any thread while the records after it
// are read. Each is used again for a later block's record, keeping its room.
struct ReadRow {
    std::size_t line = 0;  // where the record begins
    std::string limit;     // the reader's limit or open quote it ran into
    std::string bytes;     // the record's fields, one after the other
    std::vector<std::string_view> fields;  // in `bytes`, or in `converted`
    std::vector<std::string> converted;
    std::vector<CellError> errors;
    DesignData data;  // the inputs as read, then as shown; the ID as the comment, always
    int caseNumber = 0;                   // 1..11 once read, else 0
    std::unique_ptr<const CheckOutcome> outcome;  // with keepOutcomes; none for a row that could not be read
    std::optional<PassingSizes> sizes;    // with --design, where the check reached its verdict
    std::exception_ptr failure;           // raised again where the row is written
    RowStatus status = RowStatus::Rejected;
    // Begun with its line: a rejected row's reason, or what a checked row
    // asked that the code ignores.
    std::string message;
    std::string text;  // the row in the output

    std::string_view Reason() const { return status == RowStatus::Rejected ? message : std::string_view(); }

    void Take(const CsvReader& reader, const std::vector<std::string_view>& record) {
        line = reader.Line();
        limit.clear();
        if (reader.TooLong()) limit = LimitProblem(reader, "the record");
        else if (reader.UnclosedQuote()) limit = "a quoted field is not closed before the end of the file";
        const char* const from = record.front().data();
        bytes.assign(from, record.back().data() + record.back().size());
        fields.resize(record.size());
        for (std::size_t i = 0; i < record.size(); ++i) {
            fields[i] = {bytes.data() + (record[i].data() - from), record[i].size()};
        }
    }

    // Why the record gives no row to check, or empty once `data` holds it.
    std::string Problem(const RowRules& rules) {
        std::string problem = FieldsToUtf8(fields, rules.encoding, converted);
        if (!limit.empty()) problem = limit;
        else if (problem.empty()) problem = ExtraFieldsProblem(rules.header, fields, rules.decimalComma);
        if (problem.empty() && ReadScheduleRow(rules.header, fields, rules.decimalComma, errors, data)) {
            // An own factor the code takes none of is refused, never left out unseen.
            if (!data.OwnFactor || rules.code.OwnFactor() != nullptr) return problem;
            problem = "column Factor: the design code takes no own factor";
        } else if (problem.empty()) {
            for (const CellError& e : errors) {
                problem.append(problem.empty() ? "" : "; ").append("column ").append(e.field).append(": \"");
                problem.append(e.text).append("\" ").append(e.problem);
            }
        }
        data.Comment = CellOf(rules.header, fields, ScheduleField::ID);
        return problem;
    }

    // Reads and checks the row and makes its text. Its inputs become those
    // its page shows, two decimals each, as the window rounds its boxes
    // before it checks them: every output and the least sizes take these.
    void Check(const RowRules& rules) {
        outcome.reset();
        sizes.reset();
        failure = nullptr;
        message.clear();
        text.clear();
        CheckedColumn column;
        try {
            if (const std::string problem = Problem(rules); !problem.empty()) {
                message = At(problem);
                return MakeText(rules, column);
            }
            data = InputsAsShown(std::move(data), *rules.header.system);
            column.inputs = &data;
            column.caseNumber = data.CaseIdx + 1;
            // Made in place, and freed on this thread unless the pages keep it.
            CheckOutcome checked = rules.code.Check(data);
            if (checked.Stopped()) {
                message = At("column \"" + data.Comment + "\": " + StopMessage(checked));
            } else {
                if (rules.passingSizes) sizes = FindPassingSizes(rules.code, data);
                if (data.caseFactor && rules.code.Scope().noCaseFactor) {
                    message = At("column \"" + data.Comment + "\": warning: Factor is ignored: " + rules.code.Name() +
                                 " has no case factor");
                }
                column.outcome = &checked;
                column.sizes = sizes ? &*sizes : nullptr;
            }
            MakeText(rules, column);
            if (rules.keepOutcomes) outcome = std::make_unique<const CheckOutcome>(std::move(checked));
        } catch (...) {
            failure = std::current_exception();
        }
    }

    std::string At(const std::string& what) const { return "line " + std::to_string(line) + ": " + what; }

    void MakeText(const RowRules& rules, CheckedColumn& column) {
        status = !column.outcome ? RowStatus::Rejected
                 : column.outcome->Results().passes ? RowStatus::Ok : RowStatus::NotOk;
        column.id = data.Comment;
        column.status = status;
        (status == RowStatus::Rejected ? column.reason : column.warning) = message;
        rules.format.Row(column, text);
        caseNumber = column.caseNumber;
    }
};

// Writes each row checked: its text on `out`, its message on `err`, its
// page. The texts go to `out` in large pieces, counting the rows that reach
// it whole; nothing is written once `out` has failed.
struct RowWriter {
    RowWriter(const RowFormat& f, std::ostream& o, std::ostream& e, const BatchOptions& opt, FloorPages* p,
              BatchResult& r)
        : format(f), out(o), err(e), options(opt), pages(p), result(r), text(f.Head()) {}
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;
    // Messages held reach `err` however the run ends.
    ~RowWriter() { FlushMessages(); }

    const RowFormat& format;
    std::ostream& out;
    std::ostream& err;
    const BatchOptions& options;
    FloorPages* pages;
    BatchResult& result;
    std::string text;                  // rows' texts not yet on `out`
    std::vector<std::size_t> rowEnds;  // where each row in `text` ends
    std::string messages;              // messages not yet on `err`

    // False once the output has failed.
    bool Write(const ReadRow& read) {
        BatchSummary& summary = result.summary;
        if (++summary.columns % ProgressEvery == 0 && options.progress) {
            FlushMessages();
            err << "\rchecked " << summary.columns << " rows" << std::flush;
        }
        ++(read.status == RowStatus::Ok      ? summary.ok
           : read.status == RowStatus::NotOk ? summary.notOk
                                             : summary.rejected);
        if (!read.message.empty()) {
            // Its control characters escaped; after the rows before it where
            // both reach one place. Elsewhere messages are held: standard
            // error is unbuffered, and a write each would cost dear.
            messages.append(TerminalText(read.message, std::string::npos)).push_back('\n');
            if (options.errorsAmongRows) FlushRows();
            if (options.errorsAmongRows || messages.size() >= Chunk) FlushMessages();
        }
        if (summary.columns > 1) text += format.Between();
        text += read.text;
        rowEnds.push_back(text.size());
        if (text.size() >= Chunk) FlushRows();
        if (pages) {
            pages->Add({read.data.Comment, read.caseNumber, StatusText(read.status), std::nullopt,
                        std::string(read.Reason())},
                       &read.data, read.outcome.get(), read.sizes);
        }
        return !out.fail();
    }

    // Hands the text to the stream's buffer itself, which says how much it
    // took: a write that fails part-way still tells which rows went whole.
    void FlushRows() {
        std::size_t reached = 0;
        if (out.good()) {
            reached = static_cast<std::size_t>(std::max<std::streamsize>(
                0, out.rdbuf()->sputn(text.data(), static_cast<std::streamsize>(text.size()))));
            // Bytes a buffer holds have not reached the output until it is synced.
            if (reached < text.size() || out.rdbuf()->pubsync() == -1) {
                out.setstate(std::ios::badbit);
                if (reached == text.size()) reached = 0;
            }
        }
        result.rowsWritten += static_cast<std::size_t>(std::upper_bound(rowEnds.begin(), rowEnds.end(), reached) -
                                                       rowEnds.begin());
        text.clear();
        rowEnds.clear();
    }

    void FlushMessages() {
        if (messages.empty()) return;
        err.write(messages.data(), static_cast<std::streamsize>(messages.size())).flush();
        messages.clear();
    }

    // The summary follows the rows: on `out`, or on `err` where it would
    // spoil a CSV table; none once `out` has failed, the run unfinished.
    void Finish() {
        FlushRows();
        if (out.fail()) return;
        if (format.SummaryOnErr()) err << SummaryLine(result.summary) << '\n';
        text = format.End(result.summary, result.summary.columns > 0);
        FlushRows();
    }
};

// "UTF-16 text (little-endian)" and the like, or empty for another encoding.
std::string WideTextName(std::optional<QStringConverter::Encoding> encoding) {
    switch (encoding.value_or(QStringConverter::Utf8)) {
    case QStringConverter::Utf16LE: return "UTF-16 text (little-endian)";
    case QStringConverter::Utf16BE: return "UTF-16 text (big-endian)";
    case QStringConverter::Utf32LE: return "UTF-32 text (little-endian)";
    case QStringConverter::Utf32BE: return "UTF-32 text (big-endian)";
    default: return {};
    }
}

// Why the header shows a UTF-16 or UTF-32 file, or empty: it starts with
// the byte-order mark, or has zero bytes beside its ASCII letters, which
// no header in UTF-8, latin1 or cp1252 has. No --encoding reads it.
std::string WideTextProblem(const std::vector<std::string_view>& fields) {
    const char* const readable = "; punchcheck-batch reads UTF-8, latin1 or cp1252: save the schedule as UTF-8";
    const QByteArrayView start(fields[0].data(), static_cast<qsizetype>(std::min<std::size_t>(fields[0].size(), 4)));
    if (const std::string marked = WideTextName(QStringConverter::encodingForData(start)); !marked.empty()) {
        return "the file is " + marked + readable;
    }
    if (std::none_of(fields.begin(), fields.end(), [](std::string_view f) { return f.find('\0') != f.npos; })) {
        return {};
    }
    // Unmarked, the first letter tells the width and the byte order: the
    // one byte of the first few that is not zero.
    const auto letter = std::find_if(start.begin(), start.end(), [](char byte) { return byte != '\0'; });
    const std::string unmarked = WideTextName(QStringConverter::encodingForData(
        start, letter == start.end() ? char16_t{0} : static_cast<unsigned char>(*letter)));
    const std::string name = unmarked.empty() ? "UTF-16" : unmarked.substr(0, unmarked.find(' '));
    return "the header holds zero bytes, as " + name + " text does" + readable;
}

// Reads the header row; none, with the error said, when the file cannot be checked.
std::optional<ScheduleHeader> ReadHeader(CsvReader& reader, std::vector<std::string_view>& fields, std::ostream& err,
                                         const BatchOptions& options) {
    if (!reader.Next(fields)) {
        err << "error: the file is empty: there is no header row\n";
        return std::nullopt;
    }
    // A header over the limit is refused there: the rest is never read.
    std::string problem = reader.TooLong() ? LimitProblem(reader, "the header") : WideTextProblem(fields);
    std::vector<std::string> names;
    if (problem.empty()) problem = FieldsToUtf8(fields, options.encoding, names);
    const auto refuse = [&](std::string_view what) {
        err << "error: line " << reader.Line() << ": " << TerminalText(what, std::string::npos) << "\n";
        return std::nullopt;
    };
    if (!problem.empty()) return refuse(problem);
    try {
        ScheduleHeader header = ReadScheduleHeader({fields.begin(), fields.end()}, options.ignoreUnknownColumns,
                                                   *options.units);
        for (const std::string& name : header.ignored) {
            err << "note: the column \"" << TerminalText(name, std::string::npos)
                << "\" is not known and is left out\n";
        }
        return header;
    } catch (const Failure& e) {
        refuse(e.what());
        if (fields.size() == 1) {
            err << "(the header line is one field, with no \""
                << (reader.Separator() == '\t' ? "tab" : std::string(1, reader.Separator()))
                << "\" between its names: --separator names the separator the file uses)\n";
        }
        return std::nullopt;
    }
}

}  // namespace

BatchResult RunBatch(ByteSource& in, std::ostream& out, std::ostream& err, const BatchOptions& options,
                     FloorPages* pages) {
    BatchResult result;
    BatchSummary& summary = result.summary;
    CsvReader reader(in, options.separator);
    std::vector<std::string_view> fields;
    // Made once the header says whether rows may be footings, and which
    // decimal mark the CSV takes: the one of the separator it shows.
    std::optional<RowFormat> format;
    std::optional<RowWriter> writer;
    std::optional<RowRules> rules;
    std::optional<ScheduleHeader> header;
    // The rows are read a block at a time; each block is checked on Qt's
    // thread pool while the next is read, then written here in its order.
    // A block's rows are made as records come, so a short schedule makes
    // few; its room is taken at once, for a row's views into its own bytes.
    const std::size_t blockRows = std::max<std::size_t>(options.blockRows, 1);
    std::array<std::vector<ReadRow>, 2> blocks;
    for (std::vector<ReadRow>& block : blocks) block.reserve(blockRows);
    std::array<std::size_t, 2> filled{};
    std::array<QFuture<void>, 2> checks;
    // No block is left with the pool, however the run ends.
    const auto waitForBoth = qScopeGuard([&checks] {
        for (QFuture<void>& check : checks) check.waitForFinished();
    });
    std::size_t current = 0;  // the block being filled
    bool stopped = false;     // once the output has failed
    const auto check = [&rules](ReadRow& row) { row.Check(*rules); };
    // The last block is checked with this thread's help, there being nothing left to read.
    const auto handOn = [&](bool last) {
        const auto rows = blocks[current].begin(), end = rows + static_cast<std::ptrdiff_t>(filled[current]);
        if (!options.parallel || end - rows < 2) std::for_each(rows, end, check);
        else if (last) QtConcurrent::blockingMap(rows, end, check);
        else checks[current] = QtConcurrent::map(rows, end, check);
    };
    const auto write = [&](std::size_t b) {
        checks[b].waitForFinished();
        const auto rows = blocks[b].begin(), end = rows + static_cast<std::ptrdiff_t>(std::exchange(filled[b], 0));
        for (auto row = rows; row != end && !stopped; ++row) {
            if (row->failure) std::rethrow_exception(row->failure);
            stopped = !writer->Write(*row);
        }
    };
    std::string readFailure;
    try {
        header = ReadHeader(reader, fields, err, options);
        if (!header) {
            result.fileRejected = true;
            return result;
        }
        header->element = options.element;
        format.emplace(options.format, *options.code,
                       RowLayout{options.passingSizes, options.withInputs, header->MayHoldFootings(),
                                 options.decimal.value_or(reader.Separator() == ';' ? DecimalMark::Comma
                                                                                    : DecimalMark::Point),
                                 options.units});
        writer.emplace(*format, out, err, options, pages, result);
        // In a file separated by ";" or tab, "17,5" is the decimal comma.
        rules.emplace(RowRules{*header, reader.Separator() != ',', options.encoding, options.code->code(),
                               options.passingSizes, *format, pages != nullptr});
        while (!stopped && reader.Next(fields)) {
            // A blank line is no row; a row of empty cells is a spreadsheet's, and is counted.
            if (!reader.UnclosedQuote() && !reader.TooLong() && std::all_of(fields.begin(), fields.end(), [](auto f) {
                    return f.find_first_not_of(" \t") == f.npos;
                })) {
                if (fields.size() > 1) ++summary.emptyRows;
                continue;
            }
            std::vector<ReadRow>& block = blocks[current];
            if (filled[current] == block.size()) block.emplace_back();
            block[filled[current]++].Take(reader, fields);
            if (filled[current] == blockRows) {
                handOn(false);
                current ^= 1;
                write(current);  // the block handed on before, checked meanwhile
            }
        }
    } catch (const ReadError& e) {
        readFailure = "\nerror: the schedule could not be read after line " + std::to_string(reader.Line()) + ": " +
                      e.what() + "\n";
        result.readFailed = true;
    }
    // The rows read before the end, or before a failed read.
    if (writer) {
        write(current ^ 1);
        handOn(true);
        write(current);
        writer->FlushMessages();
        if (!readFailure.empty() && options.errorsAmongRows) writer->FlushRows();
    }
    err << readFailure;
    if (options.progress && summary.columns >= ProgressEvery) {
        // A count under a failed output would read as a finished run: the
        // line is only ended, for the caller's error to follow.
        if (out.fail()) err << "\n";
        else err << "\rchecked " << summary.columns << " rows\n";
    }
    if (!result.readFailed && summary.columns == 0) {
        err << (summary.emptyRows > 0 ? "error: no columns to check: every row of the schedule is empty\n"
                                      : "error: no columns to check: the schedule has a header and no rows\n");
        result.fileRejected = true;
    }
    if (writer) writer->Finish();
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
