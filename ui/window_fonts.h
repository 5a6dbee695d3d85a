#pragma once

#include <QFont>

namespace punchcheck {

// The window's fonts: "MS Sans Serif" 8.25 points, where the system has it,
// otherwise a sans face of the same size whose captions stay inside the
// window's fixed controls.
QFont WindowFont(double pointSize, bool bold);

}  // namespace punchcheck
