#include "batch/csv_reader.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace punchcheck {

std::size_t StreamSource::Read(char* into, std::size_t room) {
    in_.read(into, static_cast<std::streamsize>(room));
    const auto got = static_cast<std::size_t>(in_.gcount());
    if (in_.bad()) throw ReadError("the input stream failed");
    return got;
}

bool CsvReader::Refill() {
    end_ = source_.Read(buffer_.data(), buffer_.size());
    pos_ = 0;
    return end_ > 0;
}

// Fills the buffer up to the end of the first line (a pipe may hand it on
// in pieces), skips a byte-order mark, and finds the separator there.
void CsvReader::Start() {
    started_ = true;
    // How often each candidate stands in the first line outside quotes,
    // counted on from where the last piece ended. A byte-order mark holds
    // neither a quote, a line end nor a candidate.
    const std::string_view candidates = ",;\t";
    std::array<std::size_t, 3> counts{};
    std::size_t scanned = 0;
    bool quoted = false;
    const auto lineEndFound = [&] {
        for (; scanned < end_; ++scanned) {
            const char c = buffer_[scanned];
            if (c == '"') quoted = !quoted;
            if (quoted) continue;
            if (c == '\n' || c == '\r') return true;
            if (const std::size_t k = candidates.find(c); k != candidates.npos) ++counts[k];
        }
        return false;
    };
    while (!lineEndFound() && end_ < buffer_.size()) {
        const std::size_t got = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
        if (got == 0) break;
        end_ += got;
    }
    if (std::string_view(buffer_.data(), end_).starts_with("\xEF\xBB\xBF")) pos_ = 3;
    // On a tie the earlier candidate wins, so a line with none is ",".
    if (separator_ == 0) separator_ = candidates[std::max_element(counts.begin(), counts.end()) - counts.begin()];
}

// Counts the line that ends at `c`, a CR or an LF; a CRLF is one line end.
// Gives whether it took the LF of a CRLF.
bool CsvReader::EndLine(int c) {
    ++line_;
    if (c != '\r') return false;
    const int next = Get();
    if (next == '\n') return true;
    if (next != EOF) --pos_;
    return false;
}

// Passes over the rest of a record too long to keep, counting its lines.
void CsvReader::SkipRestOfRecord() {
    skipRest_ = false;
    bool quoted = skipQuoted_;
    for (int c = Get(); c != EOF; c = Get()) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\r' || c == '\n') {
            EndLine(c);
            if (!quoted) return;
        }
    }
}

bool CsvReader::Next(std::vector<std::string_view>& fields) {
    if (!started_) Start();
    if (skipRest_) SkipRestOfRecord();
    unclosedQuote_ = tooLong_ = tooManyFields_ = false;
    record_.clear();
    ends_.clear();
    fields.clear();
    int c = Get();
    if (c == EOF) return false;
    recordLine_ = line_;
    std::size_t fieldStart = 0;  // in `record_`
    // The record's bytes and its separators, as the limit counts them.
    const auto bytes = [&] { return record_.size() + ends_.size(); };
    const auto done = [&] {
        std::size_t from = 0;
        for (const std::size_t end : ends_) {
            fields.emplace_back(record_.data() + from, end - from);
            from = end;
        }
        fields.emplace_back(record_.data() + from, record_.size() - from);
        return true;
    };
    // Judged as the record comes in, the rest left for the next call: a
    // file of one endless line is refused at its limit. Inside quotes `c`
    // has been taken into the record; outside, it is the next byte to read.
    const auto overLimit = [&](bool quoted) {
        if (bytes() <= MaxRecordBytes && ends_.size() < MaxFields) return false;
        tooLong_ = true;
        tooManyFields_ = ends_.size() >= MaxFields;
        if (!quoted && c != EOF) --pos_;
        skipRest_ = quoted || c != EOF;
        skipQuoted_ = quoted;
        return true;
    };
    for (;;) {
        if (c == '"' && record_.size() == fieldStart) {
            // A quoted field runs to the next lone quote; a doubled quote is a
            // quote, and a line end is kept as it stands.
            for (;;) {
                c = Get();
                if (c == EOF) {
                    unclosedQuote_ = true;
                    return done();
                }
                if (c == '"' && (c = Get()) != '"') break;
                record_ += static_cast<char>(c);
                if ((c == '\r' || c == '\n') && EndLine(c)) record_ += '\n';
                if (overLimit(true)) return done();
            }
            continue;  // text after the closing quote belongs to the same field
        }
        if (c == EOF) return done();
        if (c == '\r' || c == '\n') {
            EndLine(c);
            return done();
        }
        if (c == separator_) {
            ends_.push_back(fieldStart = record_.size());
        } else {
            // The rest of a plain field, straight from the buffer; never more
            // than the limit leaves, so that a field too long is cut near it.
            const char* const start = buffer_.data() + pos_ - 1;
            const char* const stop =
                buffer_.data() + std::min(end_, pos_ + MaxRecordBytes + 1 - std::min(bytes(), MaxRecordBytes));
            const char* p = start + 1;
            while (p < stop && *p != separator_ && *p != '\n' && *p != '\r') ++p;
            record_.append(start, p);
            pos_ = static_cast<std::size_t>(p - buffer_.data());
        }
        c = Get();
        if (overLimit(false)) return done();
    }
}

}  // namespace punchcheck
