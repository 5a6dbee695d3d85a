#include "ui/window_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace punchcheck {

namespace {

QString WindowFamily() {
    // Liberation Sans and Arial keep the widths the window was laid out for;
    // DejaVu Sans Condensed is narrow enough where neither is installed.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate : {"MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans Condensed"}) {
            if (installed.contains(candidate, Qt::CaseInsensitive)) return QString(candidate);
        }
        return QString("Sans Serif");
    }();
    return family;
}

}  // namespace

QFont WindowFont(double pointSize, bool bold) {
    QFont font(WindowFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont FormFont() { return WindowFont(8.25, false); }

QFont ControlFontOf(ControlFont font) {
    switch (font) {
    case ControlFont::Default: break;
    case ControlFont::Bold: return WindowFont(8.25, true);
    case ControlFont::BoldLarge: return WindowFont(9.75, true);
    }
    return FormFont();
}

}  // namespace punchcheck
