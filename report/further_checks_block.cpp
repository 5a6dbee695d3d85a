#include "report/further_checks_block.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/printer.h"
#include "calc/design_code.h"
#include "report/further_check_texts.h"
#include "report/page_text.h"

namespace punchcheck {

namespace {

// The page's normal font, in which its rows stand: 12 points, not bold.
constexpr double FontSize = 12;
// Block layout, twips. The block is set on 15-point lines, closer than the
// rows above it, so that a list of links and its summary find room beside
// the sketch and under it.
constexpr double LineStep = 300;
constexpr double SketchGap = 150;       // the least room between a text and the sketch
constexpr double WrapIndent = 200;      // a wrapped text's further lines stand this far in
constexpr double IdealColumnGap = 240;  // between the table's columns, where the room allows
constexpr double LeastColumnGap = 100;
// Points: a table too wide for its room is set smaller, down to this,
// rather than cut; "not permitted" is its widest word.
constexpr double SmallestTableSize = 8;
// Points: a block too long for the page even with its table cut short (long
// warnings beside a tall sketch) is set smaller, half a point at a time,
// down to this, rather than lose its last lines.
constexpr double SmallestBlockSize = 9;

using ColumnEdges = std::vector<double>;

struct Font {
    double size;
    bool bold;
};

// One text of the block as laid out, before it is printed.
struct Placed {
    double x, y;
    std::string text;
    Font font;
};

// The printer's widths, each text measured once in each font: the block is
// laid out again for each cut of its table. Sets the printer's font only
// where it changes.
class TextMeasure {
public:
    explicit TextMeasure(Printer& printer) : printer_(printer) {}

    double Width(const Font& font, const std::string& text) {
        auto key = std::make_tuple(font.size, font.bold, text);
        if (const auto found = widths_.find(key); found != widths_.end()) return found->second;
        Use(font);
        const double width = printer_.TextWidth(text);
        widths_.emplace(std::move(key), width);
        return width;
    }

    // The text as it fits between x and right in `font`.
    std::string Fitted(const Font& font, double x, double right, const std::string& text) {
        if (Width(font, text) <= right - x) return text;
        Use(font);
        return FittedAt(printer_, x, right, text);
    }

    double Height(const Font& font, const std::string& text) {
        Use(font);
        return printer_.TextHeight(text);
    }

    void Use(const Font& font) {
        if (!known_ || font.size != current_.size) printer_.SetFontSize(font.size);
        if (!known_ || font.bold != current_.bold) printer_.SetFontBold(font.bold);
        current_ = font;
        known_ = true;
    }

private:
    Printer& printer_;
    bool known_ = false;  // the printer's font is current_
    Font current_{FontSize, false};
    std::map<std::tuple<double, bool, std::string>, double> widths_;
};

// The table's columns: the size they are set in and each one's edges;
// cells stand flush right, as numbers do. `cut`: the cells are cut to
// their columns, where even the smallest size is too wide for the room.
struct TableShape {
    double size = FontSize;
    ColumnEdges left, right;
    bool cut = false;
};

// The table's shown columns, a column's texts at a time: its head, its
// unit, then its cell of every row.
struct ShownTable {
    ShownTable(const ResultTable& table, const UnitSystem& units)
        : table(table), units(units), columns(ShownColumns(table)) {}
    std::size_t Columns() const { return columns.size(); }
    const TableColumn& Column(std::size_t c) const { return table.columns[columns[c]]; }
    std::string Cell(std::size_t row, std::size_t c) const {
        return CellText(Column(c), table.At(row, columns[c]), units);
    }
    std::string Unit(std::size_t c) const { return UnitText(Column(c).unit, units); }
    std::vector<std::string> Texts(std::size_t c) const {
        std::vector<std::string> texts{Column(c).head, Unit(c)};
        for (std::size_t row = 0; row < table.Rows(); ++row) texts.push_back(Cell(row, c));
        return texts;
    }
    const ResultTable& table;
    const UnitSystem& units;
    std::vector<std::size_t> columns;
};

// Columns as wide as their widest text, all rows counted so that a cut
// table keeps its shape, between x and right, in the block's size or smaller.
TableShape ShapeTable(TextMeasure& measure, const ShownTable& list, double x, double right, double size) {
    const std::size_t columnCount = list.Columns();
    const double room = right - x;
    const double leastGaps = LeastColumnGap * static_cast<double>(columnCount - 1);
    const auto widthsAt = [&](double size) {
        ColumnEdges widths(columnCount, 0.0);
        for (std::size_t c = 0; c < columnCount; ++c) {
            for (const std::string& text : list.Texts(c)) {
                widths[c] = std::max(widths[c], measure.Width({size, false}, text));
            }
        }
        return widths;
    };
    TableShape shape;
    shape.size = size;
    ColumnEdges widths = widthsAt(shape.size);
    double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (total + leastGaps > room) {
        // Widths scale with the size: the largest half point that fits.
        shape.size = std::min(size, std::max(SmallestTableSize, std::floor(2 * size * (room - leastGaps) / total) / 2));
        widths = widthsAt(shape.size);
        total = std::accumulate(widths.begin(), widths.end(), 0.0);
    }
    if (total + leastGaps > room) {
        shape.cut = true;
        std::fill(widths.begin(), widths.end(), (room - leastGaps) / static_cast<double>(columnCount));
        total = room - leastGaps;
    }
    const double gap = std::min(IdealColumnGap, (room - total) / static_cast<double>(columnCount - 1));
    shape.left.resize(columnCount);
    shape.right.resize(columnCount);
    double left = x;
    for (std::size_t c = 0; c < columnCount; ++c) {
        shape.left[c] = left;
        shape.right[c] = left + widths[c];
        left = shape.right[c] + gap;
    }
    return shape;
}

// Where the word that starts at or after `from` ends: at its first blank
// or at the text's end; npos where no word follows.
std::size_t WordEnd(const std::string& text, std::size_t from) {
    const std::size_t start = text.find_first_not_of(' ', from);
    if (start == std::string::npos) return std::string::npos;
    const std::size_t end = text.find(' ', start);
    return end == std::string::npos ? text.size() : end;
}

// The block's lines laid out from the frame's top down, each within the
// room at its height: beside the sketch up to its area, under it up to
// the printable edge, in the block's font size (its lines closer in a
// smaller one). A line with no room left above the printable area's foot is
// not laid out: the block has overflowed.
class Flow {
public:
    Flow(TextMeasure& measure, const BlockFrame& frame, double pageWidth, double pageHeight, double lineHeight,
         double size)
        : measure_(measure),
          frame_(frame),
          pageWidth_(pageWidth),
          pageHeight_(pageHeight),
          lineHeight_(lineHeight),
          size_(size),
          step_(std::max(LineStep * size / FontSize, lineHeight)),
          y_(frame.top) {}

    // A text that wraps at its blanks, its further lines indented; a word
    // longer than a whole line is cut.
    void Text(const std::string& text, bool bold) {
        const Font font{size_, bold};
        double x = frame_.x;
        for (std::size_t start = text.find_first_not_of(' '); start != std::string::npos;
             start = text.find_first_not_of(' ', start)) {
            const std::optional<double> y = NextLine();
            if (!y) return;
            const double right = RightAt(*y);
            std::size_t end = WordEnd(text, start);
            std::string line = measure_.Fitted(font, x, right, text.substr(start, end - start));
            // A text grows no narrower as words are added to its end, so the
            // line's last word is found by halving the words that follow,
            // not by measuring the line again for each of them.
            std::vector<std::size_t> ends;
            for (std::size_t next = WordEnd(text, end); next != std::string::npos; next = WordEnd(text, next)) {
                ends.push_back(next);
            }
            const auto fitting = std::partition_point(ends.begin(), ends.end(), [&](std::size_t next) {
                return measure_.Width(font, text.substr(start, next - start)) <= right - x;
            });
            if (fitting != ends.begin()) {
                end = *std::prev(fitting);
                line = text.substr(start, end - start);
            }
            // A line that must wrap breaks first at a gap of two blanks or
            // more, which parts a text's pieces ("29.90 cm   Least As: ...").
            const std::size_t gap = line.rfind("  ");
            if (WordEnd(text, end) != std::string::npos && gap != std::string::npos) {
                end = start + line.find_last_not_of(' ', gap) + 1;
                line = text.substr(start, end - start);
            }
            placed_.push_back({x, *y, line, font});
            start = end;
            x = frame_.x + WrapIndent;
        }
    }

    // The header row (heads over units) and the perimeters: all of them,
    // or the first `firstRows`, a row "…" and the last.
    void Table(const ShownTable& list, std::size_t firstRows) {
        const std::size_t rows = list.table.Rows();
        const std::size_t columnCount = list.Columns();
        // The columns fit the narrowest room of all the lines the table takes.
        const std::size_t lineCount = 2 + (firstRows < rows ? firstRows + 2 : rows);
        double right = pageWidth_;
        for (std::size_t i = 0; i < lineCount; ++i) {
            right = std::min(right, RightAt(y_ + step_ * static_cast<double>(i)));
        }
        const std::optional<double> headY = NextLine();
        if (!headY) return;
        const TableShape shape = ShapeTable(measure_, list, frame_.x, right, size_);
        const Font font{shape.size, false};
        const auto row = [&](double y, auto textOf) {
            for (std::size_t c = 0; c < columnCount; ++c) {
                std::string text = textOf(c);
                if (shape.cut) text = measure_.Fitted(font, shape.left[c], shape.right[c], text);
                placed_.push_back({shape.right[c] - measure_.Width(font, text), y, std::move(text), font});
            }
        };
        row(*headY, [&](std::size_t c) { return std::string(list.Column(c).head); });
        const std::optional<double> unitY = NextLine();
        if (!unitY) return;
        row(*unitY, [&](std::size_t c) { return list.Unit(c); });
        // The rows shown, None standing for the row "…".
        constexpr std::size_t None = static_cast<std::size_t>(-1);
        std::vector<std::size_t> shown;
        for (std::size_t i = 0; i < rows; ++i) {
            if (i < firstRows || i + 1 == rows) shown.push_back(i);
            if (i == firstRows && i + 1 < rows) shown.push_back(None);
        }
        for (const std::size_t p : shown) {
            const std::optional<double> y = NextLine();
            if (!y) return;
            if (p == None) {
                placed_.push_back({frame_.x, *y, Ellipsis, font});
                continue;
            }
            row(*y, [&](std::size_t c) { return list.Cell(p, c); });
        }
    }

    bool Overflowed() const { return overflowed_; }

    // The texts laid out; where the block overflowed, its last text ends
    // in an ellipsis, so that the page shows that more was left off.
    std::vector<Placed> Texts() {
        std::vector<Placed> texts = placed_;
        if (overflowed_ && !texts.empty()) {
            Placed& last = texts.back();
            last.text = measure_.Fitted(last.font, last.x, RightAt(last.y), last.text + Ellipsis);
        }
        return texts;
    }

private:
    // The top of the next line, or none where the page has no room for it.
    std::optional<double> NextLine() {
        if (overflowed_ || y_ + lineHeight_ > pageHeight_) {
            overflowed_ = true;
            return std::nullopt;
        }
        const double y = y_;
        y_ += step_;
        return y;
    }

    // The right edge of the room for a line whose top is at y.
    double RightAt(double y) const {
        const SketchArea& sketch = frame_.sketch;
        const bool beside = y < sketch.bottom + SketchGap && y + lineHeight_ > sketch.top - SketchGap;
        return beside ? sketch.left - SketchGap : pageWidth_;
    }

    TextMeasure& measure_;
    const BlockFrame& frame_;
    double pageWidth_, pageHeight_, lineHeight_, size_, step_;
    double y_;
    bool overflowed_ = false;
    std::vector<Placed> placed_;
};

}  // namespace

void WriteFurtherChecks(Printer& printer, const BlockFrame& frame, const DesignData& inputs,
                        const CheckOutcome& outcome, const std::optional<PassingSizes>& sizes,
                        const UnitSystem& units) {
    TextMeasure measure(printer);
    const Font plain{FontSize, false};
    const CheckResults& results = outcome.Results();
    const std::string faceLine = FaceLineText(results, units);
    const ShownTable list(results.table, units);
    const std::size_t rows = results.table.Rows();
    const std::vector<std::string> further = FurtherLines(inputs, outcome, units);
    const std::vector<std::string> warnings = WarningLines(results);
    struct LaidOut {
        std::vector<Placed> texts;
        bool overflowed;
    };
    const auto layOut = [&](double size, std::size_t firstRows) {
        const double lineHeight = measure.Height({size, false}, faceLine);
        Flow flow(measure, frame, printer.PageWidth(), printer.PageHeight(), lineHeight, size);
        flow.Text(faceLine, false);
        if (!results.face.passes) flow.Text(FailedLineText(results.face), true);
        // The warnings stand under the verdict's lines, where they are read with it.
        for (const std::string& line : warnings) flow.Text(line, false);
        // A check that lists no perimeters has no table.
        if (rows > 0) flow.Table(list, firstRows);
        for (const std::string& line : further) flow.Text(line, false);
        if (sizes) flow.Text(PassingSizesLine(*sizes, results.code->Scope().noSteel, units), false);
        return LaidOut{flow.Texts(), flow.Overflowed()};
    };

    // The whole table where it fits; else one row fewer at a time before
    // the row "…", down to the first row alone. Cutting a list of three or
    // fewer gains no line.
    std::size_t firstRows = rows;
    double size = FontSize;
    LaidOut block = layOut(size, firstRows);
    while (block.overflowed && rows > 3 && firstRows > 1) {
        firstRows = firstRows == rows ? rows - 3 : firstRows - 1;
        block = layOut(size, firstRows);
    }
    while (block.overflowed && size > SmallestBlockSize) {
        size -= 0.5;
        block = layOut(size, firstRows);
    }
    for (const Placed& text : block.texts) {
        measure.Use(text.font);
        PrintAt(printer, text.x, text.y, text.text);
    }
    measure.Use(plain);
}

}  // namespace punchcheck
