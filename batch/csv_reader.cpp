#include "batch/csv_reader.h"

namespace punchcheck {

int CsvReader::Get() {
    if (pos_ == end_) {
        in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        end_ = static_cast<std::size_t>(in_.gcount());
        pos_ = 0;
        if (end_ == 0) return EOF;
    }
    return static_cast<unsigned char>(buffer_[pos_++]);
}

void CsvReader::SkipByteOrderMark() {
    started_ = true;
    if (Get() == EOF) return;
    --pos_;
    // The mark is three bytes, EF BB BF, before the first field; the first
    // read of the buffer holds them whole unless the input is shorter.
    if (end_ - pos_ >= 3 && static_cast<unsigned char>(buffer_[0]) == 0xEF &&
        static_cast<unsigned char>(buffer_[1]) == 0xBB && static_cast<unsigned char>(buffer_[2]) == 0xBF) {
        pos_ = 3;
    }
}

bool CsvReader::Next(std::vector<std::string>& fields) {
    if (!started_) SkipByteOrderMark();
    unclosedQuote_ = false;
    int c = Get();
    if (c == EOF) {
        fields.clear();
        return false;
    }
    recordLine_ = line_;
    // The fields' strings are reused from record to record, keeping their room.
    std::size_t count = 0;
    auto newField = [&] {
        if (count < fields.size()) fields[count].clear();
        else fields.emplace_back();
        ++count;
    };
    auto done = [&] {
        fields.resize(count);
        return true;
    };
    newField();

    for (;;) {
        std::string& f = fields[count - 1];
        if (c == '"' && f.empty()) {
            // A quoted field runs to the next lone quote; a doubled quote is a quote.
            for (;;) {
                c = Get();
                if (c == EOF) {
                    unclosedQuote_ = true;
                    return done();
                }
                if (c == '\n') ++line_;
                if (c == '"') {
                    c = Get();
                    if (c != '"') break;
                }
                f += static_cast<char>(c);
            }
            // Text after the closing quote belongs to the same field.
            continue;
        }
        if (c == EOF) return done();
        if (c == ',') {
            newField();
            c = Get();
            continue;
        }
        if (c == '\r') {
            const int next = Get();
            if (next == '\n' || next == EOF) {
                if (next == '\n') ++line_;
                return done();
            }
            f += '\r';
            c = next;
            continue;
        }
        if (c == '\n') {
            ++line_;
            return done();
        }
        f += static_cast<char>(c);
        // The rest of a plain field up to its end, straight from the buffer.
        const std::size_t start = pos_;
        while (pos_ < end_ && buffer_[pos_] != ',' && buffer_[pos_] != '\n' && buffer_[pos_] != '\r') ++pos_;
        f.append(buffer_.data() + start, pos_ - start);
        c = Get();
    }
}

}  // namespace punchcheck
