#include "batch/batch_output.h"

#include <cstdio>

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

void Pad(std::string& s, const std::string& field, std::size_t width, bool right) {
    if (right && field.size() < width) s.append(width - field.size(), ' ');
    s += field;
    if (!right && field.size() < width) s.append(width - field.size(), ' ');
}

class TableWriter : public ResultWriter {
public:
    explicit TableWriter(std::ostream& out) : out_(out) {
        Line("ID", "Case", "P", "A", "K", "Qnet", "V", "Vc", "Verdict");
    }
    void Row(const CheckedColumn& c) override {
        Line(c.id, std::to_string(c.caseNumber), c.P, c.A, c.K, c.Qnet, c.V, c.Vc, c.ok ? "OK" : "NOT OK");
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
    void Line(const std::string& id, const std::string& kase, const std::string& P, const std::string& A,
              const std::string& K, const std::string& Qnet, const std::string& V, const std::string& Vc,
              const std::string& verdict) {
        std::string& s = out_.text();
        Pad(s, id, 12, false);
        Pad(s, kase, 5, true);
        Pad(s, P, 9, true);
        Pad(s, A, 9, true);
        Pad(s, K, 6, true);
        Pad(s, Qnet, 10, true);
        Pad(s, V, 7, true);
        Pad(s, Vc, 7, true);
        s += "  " + verdict + "\n";
    }
    BufferedOut out_;
};

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos && (text.empty() || (text.front() != ' ' && text.back() != ' '))) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

class CsvWriter : public ResultWriter {
public:
    CsvWriter(std::ostream& out, std::ostream& err) : out_(out), err_(err) {
        out_.text() += "ID,Case,P,A,K,Qnet,V,Vc,Verdict\n";
    }
    void Row(const CheckedColumn& c) override {
        std::string& s = out_.text();
        s += CsvField(c.id);
        s += ',';
        s += std::to_string(c.caseNumber);
        for (const std::string* v : {&c.P, &c.A, &c.K, &c.Qnet, &c.V, &c.Vc}) {
            s += ',';
            s += *v;
        }
        s += c.ok ? ",OK\n" : ",NOT OK\n";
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

std::string JsonString(const std::string& text) {
    std::string s = "\"";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            s += escaped;
        } else {
            s += c;
        }
    }
    return s + "\"";
}

class JsonWriter : public ResultWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) { out_.text() += "{\n  \"columns\": ["; }
    void Row(const CheckedColumn& c) override {
        std::string& s = out_.text();
        s += first_ ? "\n    {" : ",\n    {";
        first_ = false;
        s += "\"ID\": " + JsonString(c.id) + ", \"Case\": " + std::to_string(c.caseNumber);
        s += ", \"P\": " + c.P + ", \"A\": " + c.A + ", \"K\": " + c.K + ", \"Qnet\": " + c.Qnet;
        s += ", \"V\": " + c.V + ", \"Vc\": " + c.Vc + ", \"Verdict\": " + (c.ok ? "\"OK\"}" : "\"NOT OK\"}");
        out_.MaybeFlush();
    }
    void Finish(const BatchSummary& summary) override {
        out_.text() += first_ ? "],\n" : "\n  ],\n";
        out_.text() += "  \"summary\": {\"columns\": " + std::to_string(summary.columns) +
                       ", \"OK\": " + std::to_string(summary.ok) + ", \"NOT OK\": " + std::to_string(summary.notOk) +
                       ", \"rejected\": " + std::to_string(summary.rejected) + "}\n}\n";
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

}  // namespace punchcheck
