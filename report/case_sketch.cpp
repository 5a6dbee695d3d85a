#include "report/case_sketch.h"

#include <string>
#include <utility>
#include <vector>

#include "calc/case_table.h"
#include "platform/printer.h"
#include "report/dimension_primitives.h"

namespace punchcheck {

namespace {

struct Point {
    double x, y;
};

// Drawn sizes, twips. The 1.5 d between a column face and the perimeter is
// drawn as m; free edges and opening edges run e past the perimeter; half
// of m stands for the 40 cm strip of cases 10 and 11.
constexpr double m = 1000;
constexpr double e = 150;
constexpr double Bw = 500;           // column side b, along x
constexpr double DescriptionX = 5500;  // where the report's descriptions begin
constexpr int ThickDots = 8;

struct Geometry {
    double X0, Y0;  // the column's top left corner
    double Ah;      // column side a, along y
};

struct Chain {
    double start, len1;
    std::string text1;
};

// The figure of one case: the perimeter (a box, or an open path), the thick
// edge lines, and where the two chains start with their first segment.
struct Figure {
    bool perimeterIsBox = false;
    double boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    std::vector<Point> path;
    std::vector<std::pair<Point, Point>> thick;
    Chain horizontal, vertical;
};

Figure Box(double x, double y, double w, double h) {
    Figure f;
    f.perimeterIsBox = true;
    f.boxX = x; f.boxY = y; f.boxW = w; f.boxH = h;
    return f;
}

Figure Path(std::vector<Point> points) {
    Figure f;
    f.path = std::move(points);
    return f;
}

Figure FigureOf(int caseIdx, const Geometry& g) {
    const double X0 = g.X0, Y0 = g.Y0, Ah = g.Ah;
    // Recurring lines: perimeter sides and the far ends of edge lines.
    const double left = X0 - m, right = X0 + Bw + m, top = Y0 - m, bottom = Y0 + Ah + m;
    const double farLeft = left - e, farRight = right + e, farTop = top - e, farBottom = bottom + e;
    const Chain fullH{left, m, "1.5d"}, fromFaceH{X0, 0, ""};
    const Chain fullV{top, m, "1.5d"}, fromFaceV{Y0, 0, ""};

    Figure f;
    switch (caseIdx) {
    case 0:  // interior
        f = Box(left, top, Bw + 2 * m, Ah + 2 * m);
        f.horizontal = fullH; f.vertical = fullV;
        break;
    case 1:  // free edge along the left face
        f = Box(X0, top, Bw + m, Ah + 2 * m);
        f.thick = {{{X0, farTop}, {X0, farBottom}}};
        f.horizontal = fromFaceH; f.vertical = fullV;
        break;
    case 2:  // free edge along the top face
        f = Box(left, Y0, Bw + 2 * m, Ah + m);
        f.thick = {{{farLeft, Y0}, {farRight, Y0}}};
        f.horizontal = fullH; f.vertical = fromFaceV;
        break;
    case 3:  // corner
        f = Box(X0, Y0, Bw + m, Ah + m);
        f.thick = {{{X0, Y0}, {farRight, Y0}}, {{X0, Y0}, {X0, farBottom}}};
        f.horizontal = fromFaceH; f.vertical = fromFaceV;
        break;
    case 4:  // opening above-left, down to the bottom face
        f = Path({{X0, top}, {right, top}, {right, bottom}, {left, bottom}, {left, Y0 + Ah}});
        f.thick = {{{X0, farTop}, {X0, Y0 + Ah}}, {{X0, Y0 + Ah}, {farLeft, Y0 + Ah}}};
        f.horizontal = fullH; f.vertical = fullV;
        break;
    case 5:  // opening above-left, out to the right face
        f = Path({{X0 + Bw, top}, {right, top}, {right, bottom}, {left, bottom}, {left, Y0}});
        f.thick = {{{X0 + Bw, Y0}, {X0 + Bw, farTop}}, {{X0 + Bw, Y0}, {farLeft, Y0}}};
        f.horizontal = fullH; f.vertical = fullV;
        break;
    case 6:  // re-entrant corner
        f = Path({{X0, top}, {right, top}, {right, bottom}, {left, bottom}, {left, Y0}});
        f.thick = {{{X0, Y0}, {X0, farTop}}, {{X0, Y0}, {farLeft, Y0}}};
        f.horizontal = fullH; f.vertical = fullV;
        break;
    case 7:  // free edges along the left face and the top face to the right face
        f = Path({{X0 + Bw, top}, {right, top}, {right, bottom}, {X0, bottom}});
        f.thick = {{{X0, Y0}, {X0 + Bw, Y0}}, {{X0 + Bw, Y0}, {X0 + Bw, farTop}}, {{X0, Y0}, {X0, farBottom}}};
        f.horizontal = fromFaceH; f.vertical = fullV;
        break;
    case 8:  // free edges along the top face and the left face to the bottom face
        f = Path({{right, Y0}, {right, bottom}, {left, bottom}, {left, Y0 + Ah}});
        f.thick = {{{X0, Y0}, {farRight, Y0}}, {{X0, Y0}, {X0, Y0 + Ah}}, {{X0, Y0 + Ah}, {farLeft, Y0 + Ah}}};
        f.horizontal = fullH; f.vertical = fromFaceV;
        break;
    case 9:  // free edge 40 cm left of the column
        f = Box(X0 - m / 2, top, Bw + 1.5 * m, Ah + 2 * m);
        f.thick = {{{X0 - m / 2, farTop}, {X0 - m / 2, farBottom}}};
        f.horizontal = {X0 - m / 2, m / 2, "40"}; f.vertical = fullV;
        break;
    case 10:  // free edge 40 cm above the column
        f = Box(left, Y0 - m / 2, Bw + 2 * m, Ah + 1.5 * m);
        f.thick = {{{farLeft, Y0 - m / 2}, {farRight, Y0 - m / 2}}};
        f.horizontal = fullH; f.vertical = {Y0 - m / 2, m / 2, "40"};
        break;
    }
    return f;
}

}  // namespace

void DrawSketch(Printer& printer, const DesignData& data, double verdictY) {
    // Only equal sides change the drawn shape: a square column is drawn
    // half as high.
    const double Ah = data.a == data.b ? 500 : 1000;
    const std::string La = data.Circular ? "D" : "a";
    const std::string Lb = data.Circular ? "D" : "b";
    const Geometry g{DescriptionX + m, verdictY + m + e, Ah};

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

    const Figure f = FigureOf(data.CaseIdx, g);
    if (f.perimeterIsBox) {
        DrawBox(printer, f.boxX, f.boxY, f.boxW, f.boxH);
    } else {
        for (std::size_t i = 1; i < f.path.size(); ++i) {
            printer.Line(f.path[i - 1].x, f.path[i - 1].y, f.path[i].x, f.path[i].y);
        }
    }
    if (!f.thick.empty()) {
        printer.SetDrawWidth(ThickDots);
        for (const auto& [from, to] : f.thick) printer.Line(from.x, from.y, to.x, to.y);
    }
    DimHoriz(printer, f.horizontal.start, g.Y0 + Ah + m + 500, f.horizontal.len1, Bw, m,
             f.horizontal.text1, Lb, "1.5d");
    DimVert(printer, g.X0 + Bw + m + 500, f.vertical.start, f.vertical.len1, Ah, m,
            f.vertical.text1, La, "1.5d");
}

}  // namespace punchcheck
