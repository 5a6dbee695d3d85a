#include "batch/batch_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/json_text.h"
#include "batch/text_encoding.h"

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

// A number text of at most this many bytes is moved in one fixed copy.
constexpr std::size_t ShortText = 16;
static_assert(ShortText <= MaxValueTextSize);

// A text known when the program is built, at `p`, in one fixed copy; gives its end.
template <std::size_t N>
char* PutLiteral(char* p, const char (&text)[N]) {
    std::memcpy(p, text, N - 1);
    return p + N - 1;
}

// An ASCII text right-aligned in `width` columns at `p`; gives its end.
char* PutRight(char* p, std::string_view text, std::size_t width) {
    if (text.size() < width) p = std::fill_n(p, width - text.size(), ' ');
    return std::copy(text.begin(), text.end(), p);
}

// PutRight for a number text of at most ShortText bytes in a column of at
// most ShortText: blanks, then the text moved in one fixed copy over the
// last of them and on past its end, where the next cell writes over it.
// Needs room for 2 ShortText bytes at `p`.
char* PutRightShort(char* p, const ResultText& text, std::size_t width) {
    const std::size_t blanks = text.View().size() < width ? width - text.View().size() : 0;
    std::memset(p, ' ', ShortText);
    std::memcpy(p + blanks, text.Data(), ShortText);
    return p + blanks + text.View().size();
}

class TableWriter : public ResultWriter {
public:
    explicit TableWriter(std::ostream& out) : out_(out) {
        Line({"ID", "Case", "P", "A", "K", "Qnet", "V", "Vc", "ratio", "Verdict"});
    }
    void Row(const CheckedColumn& c) override {
        std::array<char, 12> caseDigits{};
        if (!ShortLine(c)) {
            Line({c.id, CaseText(c, caseDigits), c.P, c.A, c.K, c.Qnet, c.V, c.Vc, c.ratio, StatusText(c.status)});
        }
        out_.EndRow();
        out_.MaybeFlush();
    }
    void Finish(const BatchSummary& summary) override {
        // The rows first: a summary under rows that did not all go out
        // would read as a finished run.
        out_.Flush();
        if (out_.Failed()) return;
        std::string& s = out_.text();
        s += '\n';
        s += SummaryLine(summary);
        s += '\n';
        out_.Flush();
    }
    void Flush() override { out_.Flush(); }
    std::size_t RowsWritten() const override { return out_.RowsWritten(); }

private:
    static constexpr std::array<std::size_t, 9> Widths = {12, 5, 9, 9, 6, 10, 7, 7, 7};

    void Line(const std::array<std::string_view, 10>& cells) {
        std::string& s = out_.text();
        for (std::size_t i = 0; i < Widths.size(); ++i) Pad(s, cells[i], Widths[i], i > 0);
        s += "  ";
        s += cells[9];
        s += '\n';
    }

    // The row as Line writes it, when every number text is short, as nearly
    // all are: the number cells are ASCII, a byte a column, so they are
    // right-aligned in place and the line goes out in one piece. False,
    // with nothing written, for a row with a longer text.
    bool ShortLine(const CheckedColumn& c) {
        const std::array<const ResultText*, 7> values = {&c.P, &c.A, &c.K, &c.Qnet, &c.V, &c.Vc, &c.ratio};
        if (std::any_of(values.begin(), values.end(), [](const ResultText* v) { return v->View().size() > ShortText; })) {
            return false;
        }
        std::string& s = out_.text();
        Pad(s, c.id, Widths[0], false);
        // Room for the case and the seven texts, each in the larger of its
        // width and its length, then the status.
        std::array<char, 12 + 7 * (2 * ShortText) + 16> line;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
        char* p = line.data();
        std::array<char, 12> caseDigits{};
        p = PutRight(p, CaseText(c, caseDigits), Widths[1]);
        for (std::size_t i = 0; i < values.size(); ++i) p = PutRightShort(p, *values[i], Widths[i + 2]);
        const std::string_view status = StatusText(c.status);
        *p++ = ' ';
        *p++ = ' ';
        p = std::copy(status.begin(), status.end(), p);
        *p++ = '\n';
        s.append(line.data(), p);
        return true;
    }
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
    s += '"';
    for (char c : text) {
        if (c == '"') s += '"';
        s += c;
    }
    s += '"';
}

// The cells of a CSV row from the case to the status, each after a comma,
// when every number text is short, as nearly all are: the line is made in
// place and goes to the output in one piece. False, with nothing written,
// for a row with a longer text.
bool AppendShortCells(std::string& s, const CheckedColumn& c) {
    const std::array<const ResultText*, 7> values = {&c.P, &c.A, &c.K, &c.Qnet, &c.V, &c.Vc, &c.ratio};
    if (std::any_of(values.begin(), values.end(), [](const ResultText* v) { return v->View().size() > ShortText; })) {
        return false;
    }
    // Room for the case, the seven texts (each copied whole, with the rest
    // of its room after it), the status and the commas.
    std::array<char, 16 + values.size() * (ShortText + 1) + 16> line;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
    char* p = line.data();
    *p++ = ',';
    if (c.caseNumber > 0) p = std::to_chars(p, p + 12, c.caseNumber).ptr;
    for (const ResultText* v : values) {
        *p++ = ',';
        std::memcpy(p, v->Data(), ShortText);
        p += v->View().size();
    }
    const std::string_view status = StatusText(c.status);
    *p++ = ',';
    p = std::copy(status.begin(), status.end(), p);
    *p++ = ',';
    s.append(line.data(), p);
    return true;
}

class CsvWriter : public ResultWriter {
public:
    CsvWriter(std::ostream& out, std::ostream& err) : out_(out), err_(err) {
        out_.text() += "ID,Case,P,A,K,Qnet,V,Vc,ratio,status,reason\n";
    }
    void Row(const CheckedColumn& c) override {
        std::string& s = out_.text();
        AppendCsvField(s, c.id);
        if (!AppendShortCells(s, c)) {
            s += ',';
            std::array<char, 12> caseDigits{};
            s += CaseText(c, caseDigits);
            for (const ResultText* v : {&c.P, &c.A, &c.K, &c.Qnet, &c.V, &c.Vc, &c.ratio}) {
                s += ',';
                s += v->View();
            }
            s += ',';
            s += StatusText(c.status);
            s += ',';
        }
        AppendCsvField(s, c.reason);
        s += '\n';
        out_.EndRow();
        out_.MaybeFlush();
    }
    void Finish(const BatchSummary& summary) override {
        out_.Flush();
        if (!out_.Failed()) err_ << SummaryLine(summary) << '\n';
    }
    void Flush() override { out_.Flush(); }
    std::size_t RowsWritten() const override { return out_.RowsWritten(); }

private:
    BufferedOut out_;
    std::ostream& err_;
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

// A number text of the window's ("-12.50", "3740") as QJsonDocument writes
// the double it reads as: the shortest text that reads back the same. With
// at most 15 digits and no exponent, that is the text without its trailing
// fraction zeros; any other text takes the double's writer.
// How much of a window's number text QJsonDocument's writer would keep, or
// npos when the text is not of that plain form and takes the double's writer.
std::size_t PlainJsonNumberLength(std::string_view text) {
    constexpr std::size_t None = std::string_view::npos;
    auto isDigit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
    // Most texts are two decimals of a positive value below 10^12 ("0.65",
    // "3.00", "12.50"): the window writes those as digits, a point and two
    // digits, with no leading zero but the one before the point, and no
    // other text of its has a point third from the end. Their fraction
    // zeros go.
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

// A key of a JSON row, with a comma before it and room after it, so that
// a short row moves it in one fixed copy.
struct JsonKey {
    static constexpr std::size_t Room = 16;
    std::array<char, Room> text{};
    std::size_t size = 0;
    constexpr explicit JsonKey(std::string_view key) : size(key.size()) {
        for (std::size_t i = 0; i < key.size(); ++i) text[i] = key[i];
    }
    std::string_view View() const { return {text.data(), size}; }
};

// The number fields that follow the ID in a JSON row, with their keys, in
// the order QJsonObject keeps its keys.
const std::array<std::pair<JsonKey, ResultText CheckedColumn::*>, 6> JsonNumbersAfterId = {{
    {JsonKey(",\"K\":"), &CheckedColumn::K},
    {JsonKey(",\"P\":"), &CheckedColumn::P},
    {JsonKey(",\"Qnet\":"), &CheckedColumn::Qnet},
    {JsonKey(",\"V\":"), &CheckedColumn::V},
    {JsonKey(",\"Vc\":"), &CheckedColumn::Vc},
    {JsonKey(",\"ratio\":"), &CheckedColumn::ratio},
}};

// One document streamed a row at a time, written as QJsonDocument writes
// it: the keys of every object in the order QJsonObject keeps them, sorted.
class JsonWriter : public ResultWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {
        out_.text() += "{\n  \"units\": "
                       R"({"A":"m2","Case":"1..11","K":"factor","P":"mm","Qnet":"tons","V":"N/mm2","Vc":"N/mm2",)"
                       R"("ratio":"V/Vc"})"
                       ",\n  \"columns\": [";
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
        s += "{\"A\":";
        AppendPlainOrJsonNumber(s, c.A);
        s += ",\"Case\":";
        std::array<char, 12> caseDigits{};
        const std::string_view caseText = CaseText(c, caseDigits);
        s += caseText.empty() ? std::string_view("null") : caseText;
        s += ",\"ID\":";
        AppendPlainOrJsonString(s, c.id);
        for (const auto& [key, member] : JsonNumbersAfterId) {
            s += key.View();
            AppendPlainOrJsonNumber(s, c.*member);
        }
        if (c.status == RowStatus::Rejected) {
            s += ",\"reason\":";
            AppendPlainOrJsonString(s, c.reason);
        }
        s += ",\"status\":";
        AppendPlainOrJsonString(s, StatusText(c.status));
        s += '}';
        out_.EndRow();
        out_.MaybeFlush();
    }
    void Finish(const BatchSummary& summary) override {
        // The rows first: a summary under rows that did not all go out
        // would read as a finished run.
        out_.Flush();
        if (out_.Failed()) return;
        out_.text() += first_ ? "],\n  \"summary\": " : "\n  ],\n  \"summary\": ";
        std::string& s = out_.text();
        s += "{\"NOT OK\":";
        s += std::to_string(summary.notOk);
        s += ",\"OK\":";
        s += std::to_string(summary.ok);
        s += ",\"columns\":";
        s += std::to_string(summary.columns);
        s += ",\"rejected\":";
        s += std::to_string(summary.rejected);
        s += '}';
        out_.text() += "\n}\n";
        out_.Flush();
    }
    void Flush() override { out_.Flush(); }
    std::size_t RowsWritten() const override { return out_.RowsWritten(); }

private:
    // A checked row whose ID is plain printable ASCII of at most this many
    // bytes, and whose number texts are short and plain, as nearly all are:
    // made in place as Row writes it and handed on in one piece. False, with
    // nothing written, for any other row.
    static constexpr std::size_t ShortId = 64;
    static bool ShortRow(std::string& s, const CheckedColumn& c) {
        if (c.status == RowStatus::Rejected || c.caseNumber <= 0 || c.id.size() > ShortId || !IsPlainJsonText(c.id)) {
            return false;
        }
        // A first, then the numbers after the ID.
        std::array<const ResultText*, 1 + JsonNumbersAfterId.size()> numbers{&c.A};
        for (std::size_t i = 0; i < JsonNumbersAfterId.size(); ++i) numbers[i + 1] = &(c.*JsonNumbersAfterId[i].second);
        std::array<std::size_t, 7> kept{};
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const std::string_view text = numbers[i]->View();
            if (text.empty() || text.size() > ShortText) return false;
            kept[i] = PlainJsonNumberLength(text);
            if (kept[i] == std::string_view::npos) return false;
        }
        std::array<char, 7 * (ShortText + JsonKey::Room) + ShortId + 64> line;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
        char* p = line.data();
        // Each number text is moved in one fixed copy, its room being
        // larger, and the line goes on after what is kept of it.
        auto number = [&p, &numbers, &kept](std::size_t i) {
            std::memcpy(p, numbers[i]->Data(), ShortText);
            p += kept[i];
        };
        p = PutLiteral(p, "{\"A\":");
        number(0);
        p = PutLiteral(p, ",\"Case\":");
        p = std::to_chars(p, p + 12, c.caseNumber).ptr;
        p = PutLiteral(p, ",\"ID\":\"");
        p = std::copy(c.id.begin(), c.id.end(), p);
        *p++ = '"';
        for (std::size_t i = 0; i < JsonNumbersAfterId.size(); ++i) {
            const JsonKey& key = JsonNumbersAfterId[i].first;
            std::memcpy(p, key.text.data(), JsonKey::Room);
            p += key.size;
            number(i + 1);
        }
        p = c.status == RowStatus::Ok ? PutLiteral(p, ",\"status\":\"OK\"}") : PutLiteral(p, ",\"status\":\"NOT OK\"}");
        s.append(line.data(), p);
        return true;
    }

    BufferedOut out_;
    bool first_ = true;
};

}  // namespace

std::unique_ptr<ResultWriter> MakeResultWriter(OutputFormat format, std::ostream& out, std::ostream& err) {
    switch (format) {
    case OutputFormat::Csv: return std::make_unique<CsvWriter>(out, err);
    case OutputFormat::Json: return std::make_unique<JsonWriter>(out);
    case OutputFormat::Table: break;
    }
    return std::make_unique<TableWriter>(out);
}

std::string SummaryLine(const BatchSummary& s) {
    return std::to_string(s.columns) + " columns: " + std::to_string(s.ok) + " OK, " + std::to_string(s.notOk) +
           " NOT OK, " + std::to_string(s.rejected) + " rejected";
}

const char* StatusText(RowStatus status) {
    switch (status) {
    case RowStatus::Ok: return "OK";
    case RowStatus::NotOk: return "NOT OK";
    case RowStatus::Rejected: break;
    }
    return "rejected";
}

}  // namespace punchcheck
