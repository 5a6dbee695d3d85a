#include "batch/csv_reader.h"

#include <algorithm>
#include <array>

namespace punchcheck {

std::size_t StreamSource::Read(char* into, std::size_t room) {
    in_.read(into, static_cast<std::streamsize>(room));
    const auto got = static_cast<std::size_t>(in_.gcount());
    if (in_.bad()) throw ReadError("the input stream failed");
    return got;
}

int CsvReader::Get() {
    if (pos_ == end_) {
        end_ = source_.Read(buffer_.data(), readRoom_);
        pos_ = 0;
        if (end_ == 0) return EOF;
    }
    return static_cast<unsigned char>(buffer_[pos_++]);
}

// Fills the buffer up to the end of the first line (a pipe may hand it on
// in pieces), skips a byte-order mark, and finds the separator there.
void CsvReader::Start() {
    started_ = true;
    // The first line, outside quotes: where it ends, and how often each
    // candidate stands in it. The scan goes on from where it stopped as
    // each piece comes in, so that a line handed on a few bytes at a time
    // is not scanned again from its start each time. A byte-order mark
    // holds neither a quote, a line end nor a candidate.
    const std::array<char, 3> candidates = {',', ';', '\t'};
    std::array<std::size_t, 3> counts{};
    std::size_t scanned = 0;
    bool quoted = false;
    auto lineEndFound = [&] {
        for (; scanned < end_; ++scanned) {
            const char c = buffer_[scanned];
            if (c == '"') quoted = !quoted;
            if (quoted) continue;
            if (c == '\n' || c == '\r') return true;
            const auto candidate = std::find(candidates.begin(), candidates.end(), c);
            if (candidate != candidates.end()) ++counts[candidate - candidates.begin()];
        }
        return false;
    };
    while (end_ < readRoom_ && !lineEndFound()) {
        const std::size_t got = source_.Read(buffer_.data() + end_, readRoom_ - end_);
        if (got == 0) break;
        end_ += got;
    }
    lineEndFound();  // in the piece that filled the buffer too
    if (end_ >= 3 && static_cast<unsigned char>(buffer_[0]) == 0xEF &&
        static_cast<unsigned char>(buffer_[1]) == 0xBB && static_cast<unsigned char>(buffer_[2]) == 0xBF) {
        pos_ = 3;
    }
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

// Passes over the rest of a record that was too long to keep, counting
// its lines.
void CsvReader::SkipRestOfRecord() {
    skipRest_ = false;
    bool quoted = skipQuoted_;
    for (int c = Get(); c != EOF; c = Get()) {
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (c == '\r' || c == '\n') {
            EndLine(c);
            if (!quoted) return;
        }
    }
}

bool CsvReader::Next(std::vector<std::string_view>& fields) {
    if (!started_) Start();
    if (skipRest_) SkipRestOfRecord();
    unclosedQuote_ = false;
    tooLong_ = false;
    tooManyFields_ = false;
    record_.clear();
    ends_.clear();
    fields.clear();
    int c = Get();
    if (c == EOF) return false;
    recordLine_ = line_;
    std::size_t fieldStart = 0;  // where the field being read begins in `record_`
    // The record's bytes and its separators, as the limit counts them.
    const auto bytes = [&] { return record_.size() + ends_.size(); };
    auto done = [&] {
        std::size_t from = 0;
        for (const std::size_t end : ends_) {
            fields.emplace_back(record_.data() + from, end - from);
            from = end;
        }
        fields.emplace_back(record_.data() + from, record_.size() - from);
        return true;
    };
    // Inside quotes `c` has been taken into the record; outside, it is the
    // next byte still to be read. The limit is judged as the record comes
    // in, and the rest is left for the next call: a file of one endless
    // line is refused at its limit.
    auto overLimit = [&](bool quoted) {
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
            // A quoted field runs to the next lone quote; a doubled quote is a quote.
            for (;;) {
                c = Get();
                if (c == EOF) {
                    unclosedQuote_ = true;
                    return done();
                }
                if (c == '"') {
                    c = Get();
                    if (c != '"') break;
                }
                record_ += static_cast<char>(c);
                // A line end inside quotes is kept as it stands.
                if ((c == '\r' || c == '\n') && EndLine(c)) record_ += '\n';
                if (overLimit(true)) return done();
            }
            // Text after the closing quote belongs to the same field.
            continue;
        }
        if (c == EOF) return done();
        if (c == separator_) {
            ends_.push_back(record_.size());
            fieldStart = record_.size();
            c = Get();
            if (overLimit(false)) return done();
            continue;
        }
        if (c == '\r' || c == '\n') {
            EndLine(c);
            return done();
        }
        // The rest of a plain field up to its end, straight from the buffer.
        // Never more than the record's limit at once, so that a field too
        // long to keep is cut off near the limit.
        const std::size_t start = pos_ - 1;
        const std::size_t stop = std::min(end_, pos_ + (MaxRecordBytes - std::min(bytes(), MaxRecordBytes)) + 1);
        const char sep = separator_;
        while (pos_ < stop && buffer_[pos_] != sep && buffer_[pos_] != '\n' && buffer_[pos_] != '\r') ++pos_;
        record_.append(buffer_.data() + start, pos_ - start);
        c = Get();
        if (overLimit(false)) return done();
    }
}

}  // namespace punchcheck
