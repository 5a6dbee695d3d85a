#pragma once

#include <QColor>
#include <QImage>

#include "calc/case_table.h"

namespace punchcheck {

// The small case pictures, 32 x 32, numbered as punchcheck::PictureNumber
// numbers them.
inline constexpr int CasePictureCount = punchcheck::PictureCount;
inline constexpr int CasePictureSize = 32;

inline const QColor SlabColour{0, 128, 128};
inline const QColor OutsideColour{192, 192, 192};
inline const QColor PerimeterColour{0, 0, 128};
inline const QColor ColumnColour{0, 0, 0};

QImage CasePicture(int number);

}  // namespace punchcheck
