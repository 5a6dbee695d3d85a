#pragma once

#include <QColor>
#include <QImage>

// The 22 small case pictures, 32 x 32: number = CaseIdx + 11 Circular.
inline constexpr int CasePictureCount = 22;
inline constexpr int CasePictureSize = 32;

inline const QColor SlabColour{0, 128, 128};
inline const QColor OutsideColour{192, 192, 192};
inline const QColor PerimeterColour{0, 0, 128};
inline const QColor ColumnColour{0, 0, 0};

QImage CasePicture(int number);
