#include "batch/batch_output.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <array>
#include <charconv>
#include <string_view>

#include "batch/text_encoding.h"

namespace punchcheck {

namespace {

// Collects output and hands it on in large pieces.
class BufferedOut {
public:
    explicit BufferedOut(std::ostream& out) : out_(out) { text_.reserve(Chunk * 2); }
    ~BufferedOut() { Flush(); }
    std::string& text() { return text_; }
    void MaybeFlush() {
        if (text_.size() >= Chunk) Flush();
    }
    void Flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        out_.flush();
        text_.clear();
    }

private:
    static constexpr std::size_t Chunk = 1 << 16;
    std::ostream& out_;
    std::string text_;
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
    explicit TableWriter(std::ostream& out) : out_(out) {
        Line({"ID", "Case", "P", "A", "K", "Qnet", "V", "Vc", "ratio", "Verdict"});
    }
    void Row(const CheckedColumn& c) override {
        std::array<char, 12> caseDigits{};
        Line({c.id, CaseText(c, caseDigits), c.P, c.A, c.K, c.Qnet, c.V, c.Vc, c.ratio, StatusText(c.status)});
        out_.MaybeFlush();
    }
    void Finish(const BatchSummary& summary) override {
        std::string& s = out_.text();
        s += '\n';
        s += SummaryLine(summary);
        s += '\n';
        out_.Flush();
    }

private:
    void Line(const std::array<std::string_view, 10>& cells) {
        static constexpr std::array<std::size_t, 9> Widths = {12, 5, 9, 9, 6, 10, 7, 7, 7};
        std::string& s = out_.text();
        for (std::size_t i = 0; i < Widths.size(); ++i) Pad(s, cells[i], Widths[i], i > 0);
        s += "  ";
        s += cells[9];
        s += '\n';
    }
    BufferedOut out_;
};

void AppendCsvField(std::string& s, const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos &&
        (text.empty() || (text.front() != ' ' && text.back() != ' '))) {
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

class CsvWriter : public ResultWriter {
public:
    CsvWriter(std::ostream& out, std::ostream& err) : out_(out), err_(err) {
        out_.text() += "ID,Case,P,A,K,Qnet,V,Vc,ratio,status,reason\n";
    }
    void Row(const CheckedColumn& c) override {
        std::string& s = out_.text();
        AppendCsvField(s, c.id);
        s += ',';
        std::array<char, 12> caseDigits{};
        s += CaseText(c, caseDigits);
        for (const std::string* v : {&c.P, &c.A, &c.K, &c.Qnet, &c.V, &c.Vc, &c.ratio}) {
            s += ',';
            s += *v;
        }
        s += ',';
        s += StatusText(c.status);
        s += ',';
        AppendCsvField(s, c.reason);
        s += '\n';
        out_.MaybeFlush();
    }
    void Finish(const BatchSummary& summary) override {
        out_.Flush();
        err_ << SummaryLine(summary) << '\n';
    }

private:
    BufferedOut out_;
    std::ostream& err_;
};

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A number text of the window's as a JSON number; null when there is none.
QJsonValue Number(const std::string& text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return QJsonValue();
    return value;
}

void AppendJson(std::string& s, const QJsonObject& object) {
    s += QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// One document streamed a row at a time: the frame is written here, every
// value inside it by QJsonDocument.
class JsonWriter : public ResultWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {
        const QJsonObject units{{"Case", "1..11"}, {"P", "mm"},      {"A", "m2"},     {"K", "factor"},
                                {"Qnet", "tons"},  {"V", "N/mm2"},   {"Vc", "N/mm2"}, {"ratio", "V/Vc"}};
        out_.text() += "{\n  \"units\": ";
        AppendJson(out_.text(), units);
        out_.text() += ",\n  \"columns\": [";
    }
    void Row(const CheckedColumn& c) override {
        std::string& s = out_.text();
        s += first_ ? "\n    " : ",\n    ";
        first_ = false;
        QJsonObject row{{"ID", Utf8(c.id)},
                        {"Case", c.caseNumber > 0 ? QJsonValue(c.caseNumber) : QJsonValue()},
                        {"P", Number(c.P)},
                        {"A", Number(c.A)},
                        {"K", Number(c.K)},
                        {"Qnet", Number(c.Qnet)},
                        {"V", Number(c.V)},
                        {"Vc", Number(c.Vc)},
                        {"ratio", Number(c.ratio)},
                        {"status", StatusText(c.status)}};
        if (c.status == RowStatus::Rejected) row.insert("reason", Utf8(c.reason));
        AppendJson(s, row);
        out_.MaybeFlush();
    }
    void Finish(const BatchSummary& summary) override {
        out_.text() += first_ ? "],\n  \"summary\": " : "\n  ],\n  \"summary\": ";
        const QJsonObject totals{{"columns", static_cast<qint64>(summary.columns)},
                                 {"OK", static_cast<qint64>(summary.ok)},
                                 {"NOT OK", static_cast<qint64>(summary.notOk)},
                                 {"rejected", static_cast<qint64>(summary.rejected)}};
        AppendJson(out_.text(), totals);
        out_.text() += "\n}\n";
        out_.Flush();
    }

private:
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
