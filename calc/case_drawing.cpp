#include "calc/case_drawing.h"

namespace punchcheck::detail {

namespace {

// The lines that recur across the cases: the column's top left corner and
// its right and bottom faces, the perimeter's sides where it goes round the whole column, the far ends of
// the edge lines, and the chains that start on the perimeter (1.5 d to the
// face) or at the face.
struct Frame {
    double x0, y0, rightFace, bottomFace;
    double left, right, top, bottom;
    double farLeft, farRight, farTop, farBottom;
    SketchChain fullH, fromFaceH, fullV, fromFaceV;
};

Frame FrameOf(const SketchGeometry& g) {
    Frame f{};
    f.x0 = g.X0;
    f.y0 = g.Y0;
    f.rightFace = g.X0 + g.Bw;
    f.bottomFace = g.Y0 + g.Ah;
    f.left = g.X0 - g.m;
    f.right = g.X0 + g.Bw + g.m;
    f.top = g.Y0 - g.m;
    f.bottom = g.Y0 + g.Ah + g.m;
    f.farLeft = f.left - g.e;
    f.farRight = f.right + g.e;
    f.farTop = f.top - g.e;
    f.farBottom = f.bottom + g.e;
    f.fullH = {f.left, g.m, "1.5d"};
    f.fromFaceH = {g.X0, 0, ""};
    f.fullV = {f.top, g.m, "1.5d"};
    f.fromFaceV = {g.Y0, 0, ""};
    return f;
}

SketchPerimeter Box(double x, double y, double width, double height) { return {true, x, y, width, height, {}}; }

SketchPerimeter Path(std::vector<SketchPoint> points) { return {false, 0, 0, 0, 0, std::move(points)}; }

}  // namespace

SketchFigure SketchInterior(const SketchGeometry& g) {
    const Frame f = FrameOf(g);
    return {Box(f.left, f.top, g.Bw + 2 * g.m, g.Ah + 2 * g.m), {}, f.fullH, f.fullV};
}

SketchFigure SketchEdgeLeft(const SketchGeometry& g) {
    const Frame f = FrameOf(g);
    return {Box(f.x0, f.top, g.Bw + g.m, g.Ah + 2 * g.m), {{{f.x0, f.farTop}, {f.x0, f.farBottom}}},
            f.fromFaceH, f.fullV};
}

SketchFigure SketchEdgeTop(const SketchGeometry& g) {
    const Frame f = FrameOf(g);
    return {Box(f.left, f.y0, g.Bw + 2 * g.m, g.Ah + g.m), {{{f.farLeft, f.y0}, {f.farRight, f.y0}}},
            f.fullH, f.fromFaceV};
}

SketchFigure SketchCorner(const SketchGeometry& g) {
    const Frame f = FrameOf(g);
    return {Box(f.x0, f.y0, g.Bw + g.m, g.Ah + g.m),
            {{{f.x0, f.y0}, {f.farRight, f.y0}}, {{f.x0, f.y0}, {f.x0, f.farBottom}}}, f.fromFaceH, f.fromFaceV};
}

// The opening's edges run along the left face and out from the bottom
// face's level; the perimeter stops at them.
SketchFigure SketchOpeningToBottomFace(const SketchGeometry& g) {
    const Frame f = FrameOf(g);
    const double yb = f.bottomFace;
    return {Path({{f.x0, f.top}, {f.right, f.top}, {f.right, f.bottom}, {f.left, f.bottom}, {f.left, yb}}),
            {{{f.x0, f.farTop}, {f.x0, yb}}, {{f.x0, yb}, {f.farLeft, yb}}}, f.fullH, f.fullV};
}

// The opening's edges run up from the right face's line and along the top
// face.
SketchFigure SketchOpeningToRightFace(const SketchGeometry& g) {
    const Frame f = FrameOf(g);
    const double xr = f.rightFace;
    return {Path({{xr, f.top}, {f.right, f.top}, {f.right, f.bottom}, {f.left, f.bottom}, {f.left, f.y0}}),
            {{{xr, f.y0}, {xr, f.farTop}}, {{xr, f.y0}, {f.farLeft, f.y0}}}, f.fullH, f.fullV};
}

SketchFigure SketchReEntrantCorner(const SketchGeometry& g) {
    const Frame f = FrameOf(g);
    return {Path({{f.x0, f.top}, {f.right, f.top}, {f.right, f.bottom}, {f.left, f.bottom}, {f.left, f.y0}}),
            {{{f.x0, f.y0}, {f.x0, f.farTop}}, {{f.x0, f.y0}, {f.farLeft, f.y0}}}, f.fullH, f.fullV};
}

// Free edges along the left face and along the top face out to the right
// face's line.
SketchFigure SketchEdgesLeftAndTop(const SketchGeometry& g) {
    const Frame f = FrameOf(g);
    const double xr = f.rightFace;
    return {Path({{xr, f.top}, {f.right, f.top}, {f.right, f.bottom}, {f.x0, f.bottom}}),
            {{{f.x0, f.y0}, {xr, f.y0}}, {{xr, f.y0}, {xr, f.farTop}}, {{f.x0, f.y0}, {f.x0, f.farBottom}}},
            f.fromFaceH, f.fullV};
}

// Free edges along the top face and along the left face down to the bottom
// face's level.
SketchFigure SketchEdgesTopAndLeft(const SketchGeometry& g) {
    const Frame f = FrameOf(g);
    const double yb = f.bottomFace;
    return {Path({{f.right, f.y0}, {f.right, f.bottom}, {f.left, f.bottom}, {f.left, yb}}),
            {{{f.x0, f.y0}, {f.farRight, f.y0}}, {{f.x0, f.y0}, {f.x0, yb}}, {{f.x0, yb}, {f.farLeft, yb}}},
            f.fullH, f.fromFaceV};
}

// Half of m stands for the 40 cm strip between the face and the edge.
SketchFigure SketchEdgeLeftAtDistance(const SketchGeometry& g) {
    const Frame f = FrameOf(g);
    const double edge = g.X0 - g.m / 2;
    return {Box(edge, f.top, g.Bw + 1.5 * g.m, g.Ah + 2 * g.m), {{{edge, f.farTop}, {edge, f.farBottom}}},
            {edge, g.m / 2, EdgeGapText}, f.fullV};
}

SketchFigure SketchEdgeTopAtDistance(const SketchGeometry& g) {
    const Frame f = FrameOf(g);
    const double edge = g.Y0 - g.m / 2;
    return {Box(f.left, edge, g.Bw + 2 * g.m, g.Ah + 1.5 * g.m), {{{f.farLeft, edge}, {f.farRight, edge}}},
            f.fullH, {edge, g.m / 2, EdgeGapText}};
}

}  // namespace punchcheck::detail
