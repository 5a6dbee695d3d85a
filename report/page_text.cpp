#include "report/page_text.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/printer.h"

namespace punchcheck {

namespace {

// A text of more characters than this, about a line of the page, is tried
// by its first characters before it is measured whole. Shorter texts, all
// of the page's own, are measured whole at once.
constexpr std::size_t LongTextCharacters = 128;

// Where UTF-8 text can be cut by whole characters: before each byte that
// begins a character, and at the end. Found from the start as far as they
// are asked for, so that a long text cut to a line's length is not read on
// to its end.
class CharacterCuts {
public:
    explicit CharacterCuts(const std::string& text) : text_(text) {}

    // The length in bytes of the text's first `count` characters; none
    // where the text has fewer.
    std::optional<std::size_t> After(std::size_t count) {
        if (count == 0) return 0;
        while (ends_.size() < count && scanned_ < text_.size()) {
            ++scanned_;
            while (scanned_ < text_.size() && (static_cast<unsigned char>(text_[scanned_]) & 0xC0) == 0x80) ++scanned_;
            ends_.push_back(scanned_);
        }
        if (count > ends_.size()) return std::nullopt;
        return ends_[count - 1];
    }

private:
    const std::string& text_;
    // ends_[k] is the length of the first k + 1 characters; scanned_ the last of them.
    std::vector<std::size_t> ends_;
    std::size_t scanned_ = 0;
};

}  // namespace

void PrintAt(Printer& printer, double x, double y, const std::string& text) {
    printer.SetCurrentX(x);
    printer.SetCurrentY(y);
    printer.Print(text);
}

std::string FittedAt(Printer& printer, double x, double right, const std::string& text) {
    const double room = right - x;
    CharacterCuts cuts(text);
    // A text grows no narrower as characters are added to its end. So where
    // the first characters of a long text are wider than the room, so is
    // the whole, and an ID or a comment of 32,767 characters is never laid
    // out whole to learn that it does not fit on a line of about a hundred;
    // the cuts that keep so many characters or more are too wide too.
    std::size_t failing = std::string::npos;
    // A text of no more bytes than that has no more characters.
    for (std::size_t count = LongTextCharacters; text.size() > LongTextCharacters; count *= 2) {
        const std::optional<std::size_t> bytes = cuts.After(count);
        if (!bytes || *bytes == text.size()) break;
        if (printer.TextWidth(text.substr(0, *bytes)) > room) {
            failing = count;
            break;
        }
    }
    if (failing == std::string::npos && printer.TextWidth(text) <= room) return text;
    // The cuts that fit with the ellipsis are the shorter ones, up to the
    // longest, which is the one wanted. It is found by doubling the count of
    // characters kept until one does not fit, then halving the range
    // between: twice as many measurements as the count kept has binary
    // digits, none of more than twice its characters, not one for each
    // character cut off. Where no character fits, the ellipsis alone is left.
    const auto fits = [&](std::size_t count) {
        const std::optional<std::size_t> bytes = cuts.After(count);
        return bytes && printer.TextWidth(text.substr(0, *bytes) + Ellipsis) <= room;
    };
    std::size_t fitting = 0, next = 1;
    while (next < failing && fits(next)) {
        fitting = next;
        next *= 2;
    }
    failing = std::min(failing, next);
    while (failing - fitting > 1) {
        const std::size_t middle = fitting + (failing - fitting) / 2;
        (fits(middle) ? fitting : failing) = middle;
    }
    return text.substr(0, *cuts.After(fitting)) + Ellipsis;
}

double WritePageHead(Printer& printer, const std::string& heading) {
    double y = PageFirstLineY;
    // Nothing visible, in the font in force.
    PrintAt(printer, PageLabelX, y, "");
    printer.SetFontSize(16);
    printer.SetFontBold(true);
    printer.SetFontUnderline(true);
    y += PageLineStep;
    const double titleY = y;
    PrintAt(printer, PageTitleX, y, "CHECK OF PUNCH");
    y += 3 * PageLineStep;
    PrintAt(printer, PageLabelX, y, FittedAt(printer, PageLabelX, printer.PageWidth(), heading));
    printer.SetFontSize(12);
    printer.SetFontBold(false);
    printer.SetFontUnderline(false);
    return titleY;
}

}  // namespace punchcheck
