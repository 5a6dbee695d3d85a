#pragma once

#include <QWidget>

namespace punchcheck {

// A widget that paints the window's background under itself is opaque to
// Qt: when it changes it repaints alone, and the frame and the window
// under it stay as they are on screen.
inline void PaintOwnBackground(QWidget& widget) {
    widget.setBackgroundRole(QPalette::Window);
    widget.setAutoFillBackground(true);
}

}  // namespace punchcheck
