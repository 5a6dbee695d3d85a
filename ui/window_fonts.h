#pragma once

#include <QFont>

#include "ui/form1_layout.h"

namespace punchcheck {

// The window's fonts: "MS Sans Serif" 8.25 points, where the system has it,
// otherwise a sans face of the same size whose captions stay inside the
// window's fixed controls.
QFont WindowFont(double pointSize, bool bold);

// The form's own font, which each control takes unless its entry in the
// form's table asks for one of its own.
QFont FormFont();
// The font a control's entry asks for: the form's, bold, or bold and larger.
QFont ControlFontOf(ControlFont font);

}  // namespace punchcheck
