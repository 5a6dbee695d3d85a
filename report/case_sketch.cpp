#include "report/case_sketch.h"

#include <cstddef>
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

void DrawSketch(Printer& printer, const DesignData& data, double verdictY) {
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
}

}  // namespace punchcheck
