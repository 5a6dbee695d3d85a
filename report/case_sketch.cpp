#include "report/case_sketch.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "calc/case_table.h"
#include "platform/printer.h"
#include "report/dimension_primitives.h"

namespace punchcheck {

namespace {

// Drawn sizes, twips. The 1.5 d between a column face and the perimeter is
// drawn as m; free edges and opening edges run e past the perimeter.
constexpr double m = 1000;
constexpr double e = 150;
constexpr double Bw = 500;             // column side b, along x
constexpr double DescriptionX = 5500;  // where the report's descriptions begin
constexpr int ThickDots = 8;
// A pen dot of SetDrawWidth is one of a 600 dpi printer.
constexpr double TwipsPerDot = 1440.0 / 600;

// Hands every call on to the page's printer and keeps the extent of what
// is drawn: lines and circles with half their pen's width, text cells from
// where they start down by their height.
class AreaTracer final : public Printer {
public:
    explicit AreaTracer(Printer& target) : t_(target) {}

    void SetCurrentX(double x) override {
        x_ = x;
        t_.SetCurrentX(x);
    }
    void SetCurrentY(double y) override {
        y_ = y;
        t_.SetCurrentY(y);
    }
    void SetFontSize(double points) override {
        measured_.clear();
        t_.SetFontSize(points);
    }
    void SetFontBold(bool bold) override {
        measured_.clear();
        t_.SetFontBold(bold);
    }
    void SetFontUnderline(bool underline) override { t_.SetFontUnderline(underline); }
    void SetDrawStyle(int style) override { t_.SetDrawStyle(style); }
    void SetDrawWidth(int dots) override {
        halfPen_ = dots * TwipsPerDot / 2;
        t_.SetDrawWidth(dots);
    }
    void Line(double x1, double y1, double x2, double y2) override {
        Take(std::min(x1, x2) - halfPen_, std::min(y1, y2) - halfPen_, std::max(y1, y2) + halfPen_);
        t_.Line(x1, y1, x2, y2);
    }
    void Circle(double x, double y, double r) override {
        Take(x - r - halfPen_, y - r - halfPen_, y + r + halfPen_);
        t_.Circle(x, y, r);
    }
    void Print(const std::string& text) override {
        // The chains measure each label just before they print it; a text
        // printed unmeasured is measured here.
        const double height = text == measured_ ? measuredHeight_ : t_.TextHeight(text);
        Take(x_, y_, y_ + height);
        t_.Print(text);
        x_ = 0;
        y_ += height;
    }
    double TextWidth(const std::string& text) override { return t_.TextWidth(text); }
    double TextHeight(const std::string& text) override {
        measuredHeight_ = t_.TextHeight(text);
        measured_ = text;
        return measuredHeight_;
    }
    double PageWidth() override { return t_.PageWidth(); }
    double PageHeight() override { return t_.PageHeight(); }
    void EndDoc() override { t_.EndDoc(); }

    SketchArea Area() const { return area_; }

private:
    void Take(double left, double top, double bottom) {
        area_.left = std::min(area_.left, left);
        area_.top = std::min(area_.top, top);
        area_.bottom = std::max(area_.bottom, bottom);
    }

    Printer& t_;
    double x_ = 0, y_ = 0;
    double halfPen_ = TwipsPerDot / 2;
    std::string measured_;
    double measuredHeight_ = 0;
    SketchArea area_{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()};
};

void DrawPerimeter(Printer& printer, const SketchPerimeter& p) {
    if (p.IsBox) {
        DrawBox(printer, p.BoxX, p.BoxY, p.BoxW, p.BoxH);
        return;
    }
    for (std::size_t i = 1; i < p.Path.size(); ++i) {
        printer.Line(p.Path[i - 1].X, p.Path[i - 1].Y, p.Path[i].X, p.Path[i].Y);
    }
}

}  // namespace

SketchArea DrawSketch(Printer& page, const DesignData& data, double verdictY) {
    AreaTracer printer(page);
    // Only equal sides change the drawn shape: a square column is drawn
    // half as high.
    const double Ah = data.a == data.b ? 500 : 1000;
    const std::string La = data.Circular ? "D" : "a";
    const std::string Lb = data.Circular ? "D" : "b";
    const SketchGeometry g{DescriptionX + m, verdictY + m + e, Ah, Bw, m, e};

    printer.SetDrawStyle(0);
    printer.SetDrawWidth(ThickDots);
    printer.SetCurrentX(g.X0);
    printer.SetCurrentY(g.Y0);
    if (!data.Circular) {
        DrawBox(printer, g.X0, g.Y0, Bw, Ah);
    } else {
        printer.Circle(g.X0 + Bw / 2, g.Y0 + Bw / 2, Bw / 2);
    }
    printer.SetDrawWidth(1);
    if (data.CaseIdx < 0 || data.CaseIdx >= CaseCount) return printer.Area();

    const SketchFigure f = CaseTable[data.CaseIdx].Sketch(g);
    DrawPerimeter(printer, f.Perimeter);
    if (!f.Thick.empty()) {
        printer.SetDrawWidth(ThickDots);
        for (const auto& [from, to] : f.Thick) printer.Line(from.X, from.Y, to.X, to.Y);
    }
    DimHoriz(printer, f.Horizontal.Start, g.Y0 + Ah + m + 500, f.Horizontal.Len1, Bw, m,
             f.Horizontal.Text1, Lb, "1.5d");
    DimVert(printer, g.X0 + Bw + m + 500, f.Vertical.Start, f.Vertical.Len1, Ah, m,
            f.Vertical.Text1, La, "1.5d");
    return printer.Area();
}

}  // namespace punchcheck
