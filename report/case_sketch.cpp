#include "report/case_sketch.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string>

#include "calc/case_table.h"
#include "platform/printer.h"
#include "report/dimension_primitives.h"

namespace punchcheck {

namespace {

// Drawn sizes, twips. The distance between a column face and the perimeter,
// 1.5 d or 2d, is drawn as m; free edges and opening edges run e past the
// perimeter.
constexpr double m = 1000;
constexpr double e = 150;
constexpr double Bw = 500;             // column side b, along x
constexpr double DescriptionX = 5500;  // where the report's descriptions begin
constexpr int ThickDots = 8;
// The case table's figures name the distance from the faces to the
// perimeter so; a plan that names it otherwise renames it.
constexpr const char* CaseTableDistance = "1.5d";
// A pen dot of SetDrawWidth is one of a 600 dpi printer.
constexpr double TwipsPerDot = 1440.0 / 600;

// Hands every call on to the page's printer and keeps the extent of what
// is drawn: lines and circles with half their pen's width, text cells from
// where they start down by their height. Where it only measures, it hands
// on the measurements alone and the printer is left as it was.
class AreaTracer final : public Printer {
public:
    AreaTracer(Printer& target, bool drawing) : t_(target), drawing_(drawing) {}

    void SetCurrentX(double x) override {
        x_ = x;
        if (drawing_) t_.SetCurrentX(x);
    }
    void SetCurrentY(double y) override {
        y_ = y;
        if (drawing_) t_.SetCurrentY(y);
    }
    void SetFontSize(double points) override {
        measured_.clear();
        if (drawing_) t_.SetFontSize(points);
    }
    void SetFontBold(bool bold) override {
        measured_.clear();
        if (drawing_) t_.SetFontBold(bold);
    }
    void SetFontUnderline(bool underline) override {
        if (drawing_) t_.SetFontUnderline(underline);
    }
    void SetDrawStyle(int style) override {
        if (drawing_) t_.SetDrawStyle(style);
    }
    void SetDrawWidth(int dots) override {
        halfPen_ = dots * TwipsPerDot / 2;
        if (drawing_) t_.SetDrawWidth(dots);
    }
    void Line(double x1, double y1, double x2, double y2) override {
        Take(std::min(x1, x2) - halfPen_, std::min(y1, y2) - halfPen_, std::max(y1, y2) + halfPen_);
        if (drawing_) t_.Line(x1, y1, x2, y2);
    }
    void Circle(double x, double y, double r) override {
        Take(x - r - halfPen_, y - r - halfPen_, y + r + halfPen_);
        if (drawing_) t_.Circle(x, y, r);
    }
    void Print(const std::string& text) override {
        // The chains measure each label just before they print it; a text
        // printed unmeasured is measured here.
        const double height = text == measured_ ? measuredHeight_ : t_.TextHeight(text);
        Take(x_, y_, y_ + height);
        if (drawing_) t_.Print(text);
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
    void EndDoc() override {
        if (drawing_) t_.EndDoc();
    }

    SketchArea Area() const { return area_; }

private:
    void Take(double left, double top, double bottom) {
        area_.left = std::min(area_.left, left);
        area_.top = std::min(area_.top, top);
        area_.bottom = std::max(area_.bottom, bottom);
    }

    Printer& t_;
    bool drawing_;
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

// The column's faces in the order the rounded perimeter goes round them,
// clockwise on the page: top, right, bottom, left. The corner after face i
// is top right, bottom right, bottom left, top left.
constexpr int Top = 0, Right = 1, Bottom = 2, Left = 3;
constexpr int FaceCount = 4;

// What a rounded perimeter of a case goes round: the faces it
// runs along, 2d out; where it does not go all round, its open ends run on
// past the column's corners by `toEdge` twips, to the free edge.
struct RoundedRun {
    std::array<bool, FaceCount> faces;
    double toEdge;
};

// The straight part along face i, 2d (drawn m) out, in the direction the
// perimeter goes round.
SketchLine StraightPart(const SketchGeometry& g, int face) {
    const double x1 = g.X0 + g.Bw, y1 = g.Y0 + g.Ah;
    switch (face) {
    case Top: return {{g.X0, g.Y0 - g.m}, {x1, g.Y0 - g.m}};
    case Right: return {{x1 + g.m, g.Y0}, {x1 + g.m, y1}};
    case Bottom: return {{x1, y1 + g.m}, {g.X0, y1 + g.m}};
    case Left: break;
    }
    return {{g.X0 - g.m, y1}, {g.X0 - g.m, g.Y0}};
}

// The column corner after face i, the centre of its quarter circle.
SketchPoint CornerAfter(const SketchGeometry& g, int face) {
    const double x1 = g.X0 + g.Bw, y1 = g.Y0 + g.Ah;
    switch (face) {
    case Top: return {x1, g.Y0};
    case Right: return {x1, y1};
    case Bottom: return {g.X0, y1};
    case Left: break;
    }
    return {g.X0, g.Y0};
}

// The perimeter round the faces of `run`: each face's straight part, and
// round each corner between two faces of the run a quarter circle of
// radius m from the end of the one part to the start of the next.
void DrawRounded(Printer& printer, const SketchGeometry& g, const RoundedRun& run) {
    int first = Top;
    const bool closed = std::all_of(run.faces.begin(), run.faces.end(), [](bool face) { return face; });
    if (!closed) {
        // An open run starts at the face whose predecessor it leaves out.
        while (first < FaceCount && !(run.faces[first] && !run.faces[(first + FaceCount - 1) % FaceCount])) ++first;
        if (first == FaceCount) return;
    }
    for (int step = 0; step < FaceCount; ++step) {
        const int face = (first + step) % FaceCount;
        if (!run.faces[face]) break;
        auto [from, to] = StraightPart(g, face);
        const bool last = !closed && !run.faces[(face + 1) % FaceCount];
        // An open end runs on along its face's line to the edge.
        const double dx = to.X > from.X ? 1 : to.X < from.X ? -1 : 0;
        const double dy = to.Y > from.Y ? 1 : to.Y < from.Y ? -1 : 0;
        if (!closed && step == 0) from = {from.X - dx * run.toEdge, from.Y - dy * run.toEdge};
        if (last) to = {to.X + dx * run.toEdge, to.Y + dy * run.toEdge};
        printer.Line(from.X, from.Y, to.X, to.Y);
        if (last) break;
        const SketchPoint centre = CornerAfter(g, face);
        DrawArc(printer, centre.X, centre.Y, g.m, -90.0 + 90.0 * face, 90.0 * face);
    }
}

// Draws the rounded perimeter and gives the figure that goes with it: the
// case's edge lines and its chains. The free edge of a column clear of its
// edge stands where the case table's figure has it, but where the perimeter
// all round the column counts, it is drawn e beyond that perimeter.
SketchFigure DrawRoundedPerimeter(Printer& printer, const DesignData& data, const SketchGeometry& g,
                                  bool allRound) {
    const CaseRow& row = CaseTable[data.CaseIdx];
    SketchFigure f = row.Sketch(g);
    if (data.Circular) {
        printer.Circle(g.X0 + g.Bw / 2, g.Y0 + g.Bw / 2, g.Bw / 2 + g.m);
    } else if (row.ClearOfEdge) {
        const bool left = row.Edges.Left;
        if (allRound) {
            DrawRounded(printer, g, {{true, true, true, true}, 0});
            const double edge = (left ? g.X0 : g.Y0) - g.m - g.e;
            const double farFrom = (left ? g.Y0 : g.X0) - g.m - g.e;
            const double farTo = (left ? g.Y0 + g.Ah : g.X0 + g.Bw) + g.m + g.e;
            f.Thick = {left ? SketchLine{{edge, farFrom}, {edge, farTo}} : SketchLine{{farFrom, edge}, {farTo, edge}}};
            (left ? f.Horizontal : f.Vertical) = {edge, g.m + g.e, EdgeGapText};
        } else {
            // Out to the edge, where the case table's figure begins its chain.
            const double toEdge = left ? g.X0 - f.Horizontal.Start : g.Y0 - f.Vertical.Start;
            DrawRounded(printer, g, {{left, true, true, !left}, toEdge});
        }
    } else {
        const LoadedFaces& loaded = row.Loaded;
        DrawRounded(printer, g, {{loaded.Top, loaded.Right, loaded.Bottom, loaded.Left}, 0});
    }
    return f;
}

// The sketch drawn on `printer`.
void DrawFigure(Printer& printer, const DesignData& data, double verdictY, const SketchPlan& plan) {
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
    if (data.CaseIdx < 0 || data.CaseIdx >= CaseCount) return;

    if (!plan.perimeter) return;
    const bool rounded = plan.shape == SketchShape::Rounded;
    SketchFigure f;
    if (rounded) {
        f = DrawRoundedPerimeter(printer, data, g, plan.allRound);
    } else {
        f = CaseTable[data.CaseIdx].Sketch(g);
        // Of a column clear of its edge, the section all round it, case
        // 1's, where that one counts; the free edge stays drawn.
        if (plan.allRound) {
            const SketchFigure around = CaseTable[0].Sketch(g);
            f.Perimeter = around.Perimeter;
            f.Horizontal = around.Horizontal;
            f.Vertical = around.Vertical;
        }
        DrawPerimeter(printer, f.Perimeter);
    }
    if (!f.Thick.empty()) {
        printer.SetDrawWidth(ThickDots);
        for (const auto& [from, to] : f.Thick) printer.Line(from.X, from.Y, to.X, to.Y);
    }
    const char* const distance = plan.distance;
    for (SketchChain* chain : {&f.Horizontal, &f.Vertical}) {
        if (std::string(chain->Text1) == CaseTableDistance) chain->Text1 = distance;
    }
    DimHoriz(printer, f.Horizontal.Start, g.Y0 + Ah + m + 500, f.Horizontal.Len1, Bw, m,
             f.Horizontal.Text1, Lb, distance);
    DimVert(printer, g.X0 + Bw + m + 500, f.Vertical.Start, f.Vertical.Len1, Ah, m,
            f.Vertical.Text1, La, distance);
}

}  // namespace

SketchArea DrawSketch(Printer& printer, const DesignData& data, double verdictY, const SketchPlan& plan) {
    AreaTracer tracer(printer, true);
    DrawFigure(tracer, data, verdictY, plan);
    return tracer.Area();
}

SketchArea SketchAreaOf(Printer& printer, const DesignData& data, double verdictY, const SketchPlan& plan) {
    AreaTracer tracer(printer, false);
    DrawFigure(tracer, data, verdictY, plan);
    return tracer.Area();
}

}  // namespace punchcheck
