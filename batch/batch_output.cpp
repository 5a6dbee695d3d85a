#include "batch/batch_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/json_text.h"
#include "batch/text_encoding.h"
#include "calc/case_table.h"
#include "report/check_texts.h"

namespace punchcheck {

namespace {

// Collects output and hands it on in large pieces, counting the rows that
// reach the output whole.
class BufferedOut {
public:
    explicit BufferedOut(std::ostream& out) : out_(out) { text_.reserve(Chunk * 2); }
    ~BufferedOut() { Flush(); }
    std::string& text() { return text_; }
    // The text so far ends a row.
    void EndRow() { rowEnds_.push_back(text_.size()); }
    void MaybeFlush() {
        if (text_.size() >= Chunk) Flush();
    }
    // Hands the text to the stream's buffer itself, which says how much of
    // it was taken, so that a write that fails part-way still tells which
    // rows went out whole. Nothing is written once the stream has failed.
    void Flush() {
        std::size_t reached = 0;
        if (out_.good()) {
            reached = static_cast<std::size_t>(
                std::max<std::streamsize>(0, out_.rdbuf()->sputn(text_.data(), static_cast<std::streamsize>(text_.size()))));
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
    bool Failed() const { return out_.fail(); }
    // The rows handed on before the run's summary: a summary under rows
    // that did not all go out would read as a finished run. The text to
    // add the summary to; null when the rows failed.
    std::string* RowsThenSummary() {
        Flush();
        return Failed() ? nullptr : &text_;
    }
    std::size_t RowsWritten() const { return rowsWritten_; }

private:
    static constexpr std::size_t Chunk = 1 << 16;
    std::ostream& out_;
    std::string text_;
    // Where each row in `text_` ends.
    std::vector<std::size_t> rowEnds_;
    std::size_t rowsWritten_ = 0;
};

// Pads by the columns the text takes on a terminal, not by its bytes, so
// that an ID such as "Stütze 3" lines up with the others.
void Pad(std::string& s, std::string_view field, std::size_t width, bool right) {
    const std::size_t shown = DisplayWidth(field);
    if (right && shown < width) s.append(width - shown, ' ');
    s += field;
    if (!right && shown < width) s.append(width - shown, ' ');
}

// The case number as the window shows it, in `digits`; empty when not read.
std::string_view CaseText(const CheckedColumn& c, std::array<char, 12>& digits) {
    if (c.caseNumber <= 0) return {};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), c.caseNumber).ptr;
    return {digits.data(), static_cast<std::size_t>(end - digits.data())};
}

class TableWriter : public ResultWriter {
public:
    TableWriter(std::vector<ResultColumn> columns, std::ostream& out) : columns_(std::move(columns)), out_(out) {
        std::string& s = out_.text();
        Pad(s, "ID", IdWidth, false);
        Pad(s, "Case", CaseWidth, true);
        for (const ResultColumn& column : columns_) Pad(s, column.key, column.width, true);
        s += "  Verdict\n";
    }
    void Row(const CheckedColumn& c) override {
        std::string& s = out_.text();
        std::array<char, 12> caseDigits{};
        // An ID reaches a terminal with its control characters escaped, and
        // cut to its column; the CSV and the JSON hold it whole.
        Pad(s, TerminalText(c.id, IdWidth), IdWidth, false);
        Pad(s, CaseText(c, caseDigits), CaseWidth, true);
        // The number texts are ASCII: a byte a column. A value as wide as
        // its column or wider widens it in its row, a blank before it, and
        // is never cut: a cut number would read as another.
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const std::string_view text = c.values[i];
            s.append(std::max(columns_[i].width, text.size() + 1) - text.size(), ' ');
            s += text;
        }
        s += "  ";
        s += StatusText(c.status);
        s += '\n';
        out_.EndRow();
        out_.MaybeFlush();
    }
    void Finish(const BatchSummary& summary) override {
        std::string* summaryText = out_.RowsThenSummary();
        if (!summaryText) return;
        std::string& s = *summaryText;
        s += '\n';
        s += SummaryLine(summary);
        s += '\n';
        out_.Flush();
    }
    void Flush() override { out_.Flush(); }
    std::size_t RowsWritten() const override { return out_.RowsWritten(); }

private:
    static constexpr std::size_t IdWidth = 12, CaseWidth = 5;
    std::vector<ResultColumn> columns_;
    BufferedOut out_;
};

void AppendCsvField(std::string& s, std::string_view text) {
    if (text.empty()) return;
    const bool plain = std::none_of(text.begin(), text.end(),
                                    [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
    if (plain && text.front() != ' ' && text.back() != ' ') {
        s += text;
        return;
    }
    // Each quote doubled: the text is taken a run between quotes at a time.
    s += '"';
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t quote = text.find('"', from);
        const std::size_t end = quote == std::string_view::npos ? text.size() : quote + 1;
        s.append(text.data() + from, end - from);
        if (quote != std::string_view::npos) s += '"';
        from = end;
    }
    s += '"';
}

class CsvWriter : public ResultWriter {
public:
    CsvWriter(const std::vector<ResultColumn>& columns, std::ostream& out, std::ostream& err)
        : out_(out), err_(err), line_(columns.size() * (MaxValueTextSize + 1) + 64) {
        std::string& s = out_.text();
        s += "ID,Case";
        for (const ResultColumn& column : columns) {
            s += ',';
            s += column.key;
        }
        s += ",status,reason\n";
    }
    void Row(const CheckedColumn& c) override {
        std::string& s = out_.text();
        std::array<char, 12> caseDigits{};
        AppendCsvField(s, c.id);
        // The case, the results and the status need no quotes: they are
        // made in place and handed on in one piece, each short text moved
        // in a fixed copy. Appended one by one, the results took 400 more
        // instructions a row, of some 6 000 (bench/README.md).
        char* p = line_.data();
        *p++ = ',';
        const std::string_view caseText = CaseText(c, caseDigits);
        p = std::copy(caseText.begin(), caseText.end(), p);
        for (const ResultText& value : c.values) {
            *p++ = ',';
            // A copy of the fixed size is a few moves in place; one of the
            // text's own length a call.
            const std::size_t n = value.View().size();
            if (n <= ShortText) std::memcpy(p, value.Data(), ShortText);
            else std::memcpy(p, value.Data(), n);
            p += n;
        }
        *p++ = ',';
        const std::string_view status = StatusText(c.status);
        p = std::copy(status.begin(), status.end(), p);
        *p++ = ',';
        s.append(line_.data(), p);
        AppendCsvField(s, c.reason);
        s += '\n';
        out_.EndRow();
        out_.MaybeFlush();
    }
    void Finish(const BatchSummary& summary) override {
        if (out_.RowsThenSummary()) err_ << SummaryLine(summary) << '\n';
    }
    void Flush() override { out_.Flush(); }
    std::size_t RowsWritten() const override { return out_.RowsWritten(); }

private:
    static constexpr std::size_t ShortText = 16;
    BufferedOut out_;
    std::ostream& err_;
    // A row's line after its ID: room for every result's whole text and
    // for a fixed copy past the last.
    std::vector<char> line_;
};

// Printable ASCII with no quote or backslash: a JSON string holds it as it stands.
bool IsPlainJsonText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
}

// A string as QJsonDocument writes it: plain text as it stands, anything
// else through the escaping writer.
void AppendPlainOrJsonString(std::string& s, std::string_view text) {
    if (!IsPlainJsonText(text)) return AppendJsonString(s, text);
    s += '"';
    s += text;
    s += '"';
}

// How much of a window's number text ("-12.50", "3740") QJsonDocument's
// writer would keep of the double it reads as, or npos when the text is not
// of that plain form and takes the double's writer. With at most 15 digits
// and no exponent, the shortest text that reads back the same is the text
// without its trailing fraction zeros.
std::size_t PlainJsonNumberLength(std::string_view text) {
    constexpr std::size_t None = std::string_view::npos;
    auto isDigit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
    // Most texts are two decimals of a positive value below 10^12 ("0.65",
    // "3.00", "12.50"): the window writes those as digits, a point and two
    // digits, and no other text of its has a point third from the end.
    // Their fraction zeros go.
    const std::size_t n = text.size();
    if (n >= 4 && n <= 15 && text[n - 3] == '.' && text[0] != '-') {
        return text[n - 1] != '0' ? n : text[n - 2] != '0' ? n - 1 : n - 3;
    }
    // An optional minus, digits, then optionally a point and digits.
    const std::size_t digitsFrom = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t i = digitsFrom;
    while (i < text.size() && isDigit(text[i])) ++i;
    const std::size_t integerDigits = i - digitsFrom;
    std::size_t point = None;
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        point = i++;
        const std::size_t fractionFrom = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        fractionDigits = i - fractionFrom;
    }
    if (i != text.size() || integerDigits == 0 || (point != None && fractionDigits == 0) ||
        integerDigits + fractionDigits > 15 || (integerDigits > 1 && text[digitsFrom] == '0')) {
        return None;
    }
    // A minus zero is written as 0 by the double's writer; the window's texts have none.
    if (digitsFrom == 1 && text.find_first_not_of("0.", 1) == None) return None;
    std::size_t end = text.size();
    if (point != None) {
        while (text[end - 1] == '0') --end;
        if (end == point + 1) --end;
    }
    return end;
}

void AppendPlainOrJsonNumber(std::string& s, std::string_view text) {
    if (text.empty()) {
        s += "null";
        return;
    }
    const std::size_t kept = PlainJsonNumberLength(text);
    if (kept == std::string_view::npos) return AppendJsonNumberText(s, text);
    s.append(text.data(), kept);
}

// A row's face check and perimeter list as QJsonDocument writes them: keys
// sorted, each number as the window's text of it shows it (two decimals,
// or whole millimetres for u0 and P), the links null where they are not
// permitted. `Out` takes fixed JSON text (Text) and numbers (Number).
template <class Out>
void WriteFace(Out& out, const CheckLine& face) {
    out.Text("{\"status\":\"");
    out.Text(Verdict(face.passes).batch);
    out.Text("\",\"u0\":");
    out.Number(face.length, NumberFormat::WholeNumber);
    out.Text(",\"v0\":");
    out.Number(face.stress, NumberFormat::TwoDecimals);
    out.Text(",\"vmax\":");
    out.Number(face.limit, NumberFormat::TwoDecimals);
    out.Text("}");
}

// The table's rows, each an object of its columns in `order` (their keys
// sorted, each key quoted with its colon, and a comma before all but the
// first), a value the row lacks null.
struct TableKey {
    std::string quoted;  // ,"key":
    std::size_t column;
};

template <class Out>
void WriteTable(Out& out, const ResultTable& table, const std::vector<TableKey>& order) {
    out.Text("[");
    for (std::size_t row = 0; row < table.Rows(); ++row) {
        out.Text(row == 0 ? "{" : ",{");
        for (std::size_t k = 0; k < order.size(); ++k) {
            out.Text(std::string_view(order[k].quoted).substr(k == 0 ? 1 : 0));
            const TableCell& cell = table.At(row, order[k].column);
            if (cell.absent) out.Text("null");
            else out.Number(cell.value, table.columns[order[k].column].format);
        }
        out.Text("}");
    }
    out.Text("]");
}

// The units of the face's keys, as "units" names them.
constexpr const char* FaceUnits = R"({"u0":"mm","v0":"N/mm2","vmax":"N/mm2"})";

// WriteFace's and WritePerimeters' text appended to a string.
class StringOut {
public:
    explicit StringOut(std::string& s) : s_(s) {}
    void Text(std::string_view text) { s_ += text; }
    void Number(double value, NumberFormat format) {
        std::array<char, MaxValueTextSize> text{};
        const char* end = WriteNumber(text.data(), value, format);
        AppendPlainOrJsonNumber(s_, {text.data(), static_cast<std::size_t>(end - text.data())});
    }
    // A number as its column's text shows it.
    void NumberText(const ResultText& text) { AppendPlainOrJsonNumber(s_, text); }

private:
    std::string& s_;
};

// WriteFace's and WritePerimeters' text made in place in a short row's
// room, up to `end`, while every number text is of the short plain form;
// Failed once one is not, or the room ran out, and the row takes the long way.
class LineOut {
public:
    static constexpr std::size_t ShortText = 16;
    LineOut(char* at, const char* end) : at_(at), end_(end) {}
    void Text(std::string_view text) {
        if (!Room()) return;
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
    }
    // How much of a number text QJsonDocument keeps, or npos where the
    // text is longer than ShortText or no plain number: the long way.
    static std::size_t Kept(std::string_view text) {
        return text.size() > ShortText ? std::string_view::npos : PlainJsonNumberLength(text);
    }
    // Each number is written where it stands, and what QJsonDocument keeps of it stays.
    void Number(double value, NumberFormat format) {
        if (!Room()) return;
        Keep(Kept({at_, static_cast<std::size_t>(WriteNumber(at_, value, format) - at_)}));
    }
    // A number as its column's text shows it, moved in a fixed copy of its room.
    void NumberText(const ResultText& text) {
        if (!Room()) return;
        const std::size_t kept = Kept(text);
        if (kept != std::string_view::npos) std::memcpy(at_, text.Data(), ShortText);
        Keep(kept);
    }
    bool Failed() const { return failed_; }
    char* End() const { return at_; }

private:
    void Keep(std::size_t kept) {
        if (kept == std::string_view::npos) failed_ = true;
        else at_ += kept;
    }
    // Every fixed text is shorter than a number's room.
    bool Room() {
        failed_ = failed_ || static_cast<std::size_t>(end_ - at_) < MaxValueTextSize;
        return !failed_;
    }
    char* at_;
    const char* end_;
    bool failed_ = false;
};

// Whether the column holds a word, which the JSON gives as a string: the
// code's key, or a field of the code that is no number (the strength class).
bool IsWord(const ResultColumn& column) {
    return column.value == ColumnValue::CodeKey || (column.field && column.field->format == NumberFormat::Word);
}

// One document streamed a row at a time, written as QJsonDocument writes
// it: the keys of every object in the order QJsonObject keeps them, sorted.
class JsonWriter : public ResultWriter {
public:
    JsonWriter(const std::vector<ResultColumn>& columns, std::span<const TableColumn> tableColumns, std::ostream& out)
        : out_(out) {
        // A row's keys: the results (the code's key among them, as a
        // word), the case, the ID, the face, the perimeters or the links,
        // the reason and the status.
        std::vector<std::pair<std::string, std::size_t>> links;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            switch (columns[i].json) {
            case JsonPlace::Key:
                keys_.emplace_back(columns[i].key, IsWord(columns[i]) ? Entry::Word : Entry::Result, i);
                break;
            case JsonPlace::InLinks: links.emplace_back(columns[i].key, i); break;
            case JsonPlace::FromResults: break;
            }
        }
        keys_.emplace_back("Case", Entry::Case);
        keys_.emplace_back("ID", Entry::Id);
        keys_.emplace_back("face", Entry::Face);
        keys_.emplace_back(tableColumns.empty() ? "links" : "perimeters",
                           tableColumns.empty() ? Entry::Links : Entry::Perimeters);
        keys_.emplace_back("reason", Entry::Reason);
        keys_.emplace_back("status", Entry::Status);
        std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.name < b.name; });
        // Every key but the first has its comma before it: the first is
        // never one a row may go without (the reason; the face and the
        // perimeters or the links), as "Case" and "ID" sort before those.
        for (std::size_t i = 1; i < keys_.size(); ++i) keys_[i].quoted = ',' + keys_[i].quoted;
        for (Key& key : keys_) {
            shortKeys_ = shortKeys_ && key.quoted.size() <= KeyRoom;
            std::copy_n(key.quoted.begin(), std::min(key.quoted.size(), KeyRoom), key.room.begin());
        }
        // The links' keys in order, whether they are permitted among them,
        // and the units of those that are numbers: for a code with no
        // table, whatever links it gives.
        std::string linkUnits = "{";
        if (tableColumns.empty()) {
            links.emplace_back("permitted", NoColumn);
            std::sort(links.begin(), links.end());
            for (const auto& [name, column] : links) {
                std::string quoted = linkKeys_.empty() ? "{" : ",";
                AppendJsonString(quoted, name);
                linkKeys_.push_back({quoted + ':', column});
                if (column == NoColumn) continue;
                if (linkUnits.size() > 1) linkUnits += ',';
                AppendJsonString(linkUnits, name);
                linkUnits += ':';
                AppendJsonString(linkUnits, columns[column].unit);
            }
        }
        linkUnits += '}';
        lineBase_ = keys_.size() * (KeyRoom + ShortText) + ShortId + 64;
        line_.resize(lineBase_ + 4 * NestedRoom + MaxValueTextSize);

        // Each key's unit, under the same key; the face's and the
        // perimeters' as objects of their own keys.
        std::vector<std::pair<std::string, std::string>> units;
        const auto quoted = [](std::string_view text) {
            std::string s;
            AppendJsonString(s, text);
            return s;
        };
        units.emplace_back("Case", quoted("1.." + std::to_string(CaseCount)));
        units.emplace_back("face", FaceUnits);
        if (!tableColumns.empty()) {
            // The table's columns in the order of their keys, and their units.
            std::vector<std::pair<std::string, std::size_t>> sorted;
            for (std::size_t c = 0; c < tableColumns.size(); ++c) {
                if (tableColumns[c].listed) sorted.emplace_back(tableColumns[c].key, c);
            }
            std::sort(sorted.begin(), sorted.end());
            std::string tableUnits = "{";
            for (const auto& [name, column] : sorted) {
                tableKeys_.push_back({",", column});
                AppendJsonString(tableKeys_.back().quoted, name);
                tableKeys_.back().quoted += ':';
                if (tableUnits.size() > 1) tableUnits += ',';
                AppendJsonString(tableUnits, name);
                tableUnits += ':';
                AppendJsonString(tableUnits, UnitText(tableColumns[column].unit));
            }
            units.emplace_back("perimeters", tableUnits + "}");
        } else {
            units.emplace_back("links", linkUnits);
        }
        for (const Key& key : keys_) {
            if (key.entry == Entry::Result) units.emplace_back(key.name, quoted(columns[key.column].unit));
        }
        std::sort(units.begin(), units.end());
        std::string& s = out_.text();
        s += "{\n  \"units\": {";
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (i > 0) s += ',';
            AppendJsonString(s, units[i].first);
            s += ':';
            s += units[i].second;
        }
        s += "},\n  \"columns\": [";
    }
    void Row(const CheckedColumn& c) override {
        std::string& s = out_.text();
        s += first_ ? "\n    " : ",\n    ";
        first_ = false;
        if (ShortRow(s, c)) {
            out_.EndRow();
            out_.MaybeFlush();
            return;
        }
        s += '{';
        for (const Key& key : keys_) {
            if (key.entry == Entry::Reason && c.status != RowStatus::Rejected) continue;
            if ((key.entry == Entry::Face || key.entry == Entry::Perimeters || key.entry == Entry::Links) &&
                !c.results) {
                continue;
            }
            s += key.quoted;
            StringOut nested(s);
            switch (key.entry) {
            // A passing size that does not exist ("none") is no number: null.
            case Entry::Result: AppendPlainOrJsonNumber(s, c.values[key.column]); break;
            // A rejected row has no word of its results: null, as for a number.
            case Entry::Word:
                if (c.values[key.column].empty()) s += "null";
                else AppendPlainOrJsonString(s, c.values[key.column]);
                break;
            case Entry::Face: WriteFace(nested, c.results->face); break;
            case Entry::Perimeters: WriteTable(nested, c.results->table, tableKeys_); break;
            case Entry::Links: WriteLinks(nested, c); break;
            case Entry::Case: {
                std::array<char, 12> caseDigits{};
                const std::string_view caseText = CaseText(c, caseDigits);
                s += caseText.empty() ? std::string_view("null") : caseText;
                break;
            }
            case Entry::Id: AppendPlainOrJsonString(s, c.id); break;
            case Entry::Reason: AppendPlainOrJsonString(s, c.reason); break;
            case Entry::Status: AppendPlainOrJsonString(s, StatusText(c.status)); break;
            }
        }
        s += '}';
        out_.EndRow();
        out_.MaybeFlush();
    }
    void Finish(const BatchSummary& summary) override {
        std::string* summaryText = out_.RowsThenSummary();
        if (!summaryText) return;
        std::string& s = *summaryText;
        s += first_ ? "],\n  \"summary\": " : "\n  ],\n  \"summary\": ";
        s += "{\"NOT OK\":";
        s += std::to_string(summary.notOk);
        s += ",\"OK\":";
        s += std::to_string(summary.ok);
        s += ",\"columns\":";
        s += std::to_string(summary.columns);
        s += ",\"rejected\":";
        s += std::to_string(summary.rejected);
        s += "}\n}\n";
        out_.Flush();
    }
    void Flush() override { out_.Flush(); }
    std::size_t RowsWritten() const override { return out_.RowsWritten(); }

private:
    // A checked row whose ID is plain printable ASCII of at most ShortId
    // bytes, and whose number texts are plain and at most ShortText bytes,
    // as nearly all are: made in line_ as Row writes it and handed on in one
    // piece. False, with nothing written, for any other row. Without it a
    // 1 M-row run took 1.2 to 1.6 times as long as CSV (bench/README.md).
    static constexpr std::size_t ShortId = 64, ShortText = LineOut::ShortText, KeyRoom = 16;
    // A short row's room for the face, and for each perimeter, with their
    // numbers at most ShortText long; a longer list makes its room first.
    static constexpr std::size_t NestedRoom = 192;
    static_assert(ShortText <= MaxValueTextSize);
    bool ShortRow(std::string& s, const CheckedColumn& c) {
        if (!shortKeys_ || c.status == RowStatus::Rejected || !c.results || c.caseNumber <= 0 ||
            c.id.size() > ShortId || !IsPlainJsonText(c.id)) {
            return false;
        }
        const std::size_t nested = c.results->table.Rows() + (linkKeys_.empty() ? 1 : 2);
        const std::size_t room = lineBase_ + nested * NestedRoom + MaxValueTextSize;
        if (line_.size() < room) line_.resize(room);
        // Keys and number texts are moved in fixed copies of their whole
        // room, and the line goes on after what is kept of each: fixed
        // copies are a few moves, where copies of each text's own length
        // were a tenth of the run.
        char* p = line_.data();
        *p++ = '{';
        for (const Key& key : keys_) {
            if (key.entry == Entry::Reason) continue;
            std::memcpy(p, key.room.data(), KeyRoom);
            p += key.quoted.size();
            switch (key.entry) {
            case Entry::Result: {
                // An empty text is no plain number: its null takes the long way.
                const ResultText& text = c.values[key.column];
                const std::size_t kept = LineOut::Kept(text);
                if (kept == std::string_view::npos) return false;
                std::memcpy(p, text.Data(), ShortText);
                p += kept;
                break;
            }
            case Entry::Word: {
                const ResultText& text = c.values[key.column];
                if (text.View().size() > ShortText || !IsPlainJsonText(text)) return false;
                *p++ = '"';
                std::memcpy(p, text.Data(), ShortText);
                p += text.View().size();
                *p++ = '"';
                break;
            }
            case Entry::Case: p = std::to_chars(p, p + 12, c.caseNumber).ptr; break;
            case Entry::Face:
            case Entry::Perimeters:
            case Entry::Links: {
                LineOut nested(p, line_.data() + line_.size());
                if (key.entry == Entry::Face) WriteFace(nested, c.results->face);
                else if (key.entry == Entry::Perimeters) WriteTable(nested, c.results->table, tableKeys_);
                else WriteLinks(nested, c);
                if (nested.Failed()) return false;
                p = nested.End();
                break;
            }
            case Entry::Id:
                *p++ = '"';
                p = std::copy(c.id.begin(), c.id.end(), p);
                *p++ = '"';
                break;
            case Entry::Status: {
                const std::string_view status = StatusText(c.status);
                *p++ = '"';
                p = std::copy(status.begin(), status.end(), p);
                *p++ = '"';
                break;
            }
            case Entry::Reason: break;
            }
        }
        *p++ = '}';
        s.append(line_.data(), p);
        return true;
    }

    // The links of a code that lists no table: null where none are
    // needed, else every value with whether they are permitted, each number
    // as its column shows it.
    template <class Out>
    void WriteLinks(Out& out, const CheckedColumn& c) const {
        const LinkNeed need = c.results->links;
        if (need == LinkNeed::None) {
            out.Text("null");
            return;
        }
        for (const LinkKey& key : linkKeys_) {
            out.Text(key.quoted);
            if (key.column == NoColumn) out.Text(need == LinkNeed::Needed ? "true" : "false");
            else out.NumberText(c.values[key.column]);
        }
        out.Text("}");
    }

    // Word: a result that is a word: the code's key, or a word of its fields.
    enum class Entry { Result, Word, Case, Id, Face, Perimeters, Links, Reason, Status };
    static constexpr std::size_t NoColumn = std::string_view::npos;
    struct LinkKey {
        std::string quoted;  // "{"name": for the first, ","name": for the others
        std::size_t column;  // of its text; NoColumn for "permitted"
    };
    struct Key {
        Key(std::string key, Entry e, std::size_t c = 0) : name(std::move(key)), entry(e), column(c) {
            AppendJsonString(quoted, name);
            quoted += ':';
        }
        std::string name;
        std::string quoted;  // "name":, after a comma but for the first key
        std::array<char, KeyRoom> room{};  // `quoted`, for a fixed copy
        Entry entry;
        std::size_t column;  // of a result
    };

    BufferedOut out_;
    std::vector<Key> keys_;
    std::vector<LinkKey> linkKeys_;  // empty where the row lists perimeters
    std::vector<TableKey> tableKeys_;  // the table's columns in the JSON's order; empty where there is none
    std::vector<char> line_;  // a short row's room
    std::size_t lineBase_ = 0;  // of it, all but the face's, the perimeters' and the links'
    bool shortKeys_ = true;   // every key fits its fixed copy
    bool first_ = true;
};

}  // namespace

std::vector<ResultColumn> ResultColumns(const CodeChoice& choice, bool passingSizes) {
    const DesignCode& code = choice.code();
    const BatchLayout layout = code.Batch();
    // A code with a table shows its links there; one without, in an
    // object of their own.
    const bool table = !code.TableColumns().empty();
    std::vector<ResultColumn> columns;
    const auto fieldsOf = [&](ResultCheck check, JsonPlace json) {
        for (const ResultField& field : code.Fields()) {
            if (field.check != check || !field.listed) continue;
            columns.push_back({field.key, UnitText(field.unit), field.columnWidth, ColumnValue::Field, &field, json});
        }
    };
    if (layout.namesCode) columns.push_back({"code", "", 11, ColumnValue::CodeKey});
    // The ratio stays beside the stress and the limit it is made of; the
    // face's verdict follows its stresses, and whether links are needed
    // leads their area.
    fieldsOf(ResultCheck::Perimeter, JsonPlace::Key);
    if (layout.ratio) columns.push_back({"ratio", "V/Vc", 7, ColumnValue::Ratio});
    fieldsOf(ResultCheck::Face, JsonPlace::FromResults);
    columns.push_back({"face", "", 8, ColumnValue::FaceVerdict, nullptr, JsonPlace::FromResults});
    columns.push_back({"links", "", 15, ColumnValue::Links, nullptr, JsonPlace::FromResults});
    fieldsOf(ResultCheck::Links, table ? JsonPlace::FromResults : JsonPlace::InLinks);
    if (passingSizes) {
        columns.push_back({"d_pass", "cm", 8, ColumnValue::PassingDepth});
        columns.push_back({"As_pass", "cm2/m", 9, ColumnValue::PassingSteel});
    }
    return columns;
}

std::unique_ptr<ResultWriter> MakeResultWriter(OutputFormat format, std::vector<ResultColumn> columns,
                                               std::span<const TableColumn> table, std::ostream& out,
                                               std::ostream& err) {
    switch (format) {
    case OutputFormat::Csv: return std::make_unique<CsvWriter>(columns, out, err);
    case OutputFormat::Json: return std::make_unique<JsonWriter>(columns, table, out);
    case OutputFormat::Table: break;
    }
    return std::make_unique<TableWriter>(std::move(columns), out);
}

std::string SummaryLine(const BatchSummary& s) {
    return std::to_string(s.columns) + (s.columns == 1 ? " column: " : " columns: ") + std::to_string(s.ok) + " OK, " + std::to_string(s.notOk) +
           " NOT OK, " + std::to_string(s.rejected) + " rejected";
}

const char* StatusText(RowStatus status) {
    return status == RowStatus::Rejected ? "rejected" : Verdict(status == RowStatus::Ok).batch;
}

}  // namespace punchcheck
