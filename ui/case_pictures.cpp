#include "ui/case_pictures.h"

namespace punchcheck {

namespace {

// Pixel bounds of the column in the picture, both ends included.
struct ColumnBounds {
    int left, top, right, bottom;
};

// The rectangular column is 6 wide and 10 high; the circular one is a disc
// 10 across, drawn inside a square outline at the same top.
constexpr ColumnBounds RectangularColumn{13, 11, 18, 20};
constexpr ColumnBounds CircularColumn{11, 11, 20, 20};

// The perimeter stands 7 pixels outside each face (1.5 d).
constexpr int PerimeterOffset = 7;
// In cases 10 and 11 the free edge stops 3 pixels short of the column face.
constexpr int EdgeGap = 3;

// Where a pixel lies against the column's faces, for the case table's
// picture of where the slab is missing.
punchcheck::PicturePlace PlaceOf(const ColumnBounds& c, int x, int y) {
    return {.LeftOfColumn = x < c.left,
            .AboveColumn = y < c.top,
            .NotBelowColumn = y <= c.bottom,
            .NotRightOfColumn = x <= c.right,
            .BeyondLeftEdge = x < c.left - EdgeGap,
            .BeyondTopEdge = y < c.top - EdgeGap};
}

bool IsInColumn(bool circular, const ColumnBounds& c, int x, int y) {
    if (!circular) return x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
    // A disc through the pixel centres, centred on the square's middle.
    const double cx = (c.left + c.right + 1) / 2.0;
    const double cy = (c.top + c.bottom + 1) / 2.0;
    const double r = (c.right - c.left + 1) / 2.0;
    const double dx = x + 0.5 - cx;
    const double dy = y + 0.5 - cy;
    return dx * dx + dy * dy <= r * r;
}

bool IsOnPerimeter(const ColumnBounds& c, int x, int y) {
    const int l = c.left - PerimeterOffset, r = c.right + PerimeterOffset;
    const int t = c.top - PerimeterOffset, b = c.bottom + PerimeterOffset;
    const bool onVerticalSide = (x == l || x == r) && y >= t && y <= b;
    const bool onHorizontalSide = (y == t || y == b) && x >= l && x <= r;
    return onVerticalSide || onHorizontalSide;
}

}  // namespace

QImage CasePicture(int number) {
    QImage image(CasePictureSize, CasePictureSize, QImage::Format_RGB32);
    if (number < 0 || number >= CasePictureCount) {
        image.fill(OutsideColour);
        return image;
    }
    const punchcheck::CaseRow& row = punchcheck::CaseTable[punchcheck::PictureCase(number)];
    const bool circular = punchcheck::PictureIsCircular(number);
    const ColumnBounds& column = circular ? CircularColumn : RectangularColumn;
    for (int y = 0; y < CasePictureSize; ++y) {
        for (int x = 0; x < CasePictureSize; ++x) {
            // The perimeter stops where it meets the grey, so grey goes over it.
            QColor colour = SlabColour;
            if (IsOnPerimeter(column, x, y)) colour = PerimeterColour;
            if (row.SlabMissing(PlaceOf(column, x, y))) colour = OutsideColour;
            if (IsInColumn(circular, column, x, y)) colour = ColumnColour;
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

}  // namespace punchcheck
