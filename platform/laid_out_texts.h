#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

class QPaintDevice;

namespace punchcheck {

// The report's texts laid out once for each font: most of a page (its
// title, its captions, the sketch's labels) is the same on every page, and
// shaping those texts again for each page was a quarter of the time a page
// took. Widths are kept apart: the further checks measure many texts, in
// several sizes, to fit them to the page, and a floor's pages measure the
// same cells and words again and again; a width or a line's height needs
// no glyph runs, only the font's metrics. Each kind starts afresh when it
// holds its most (MaxTexts, MaxWidths), so that a floor of many pages
// keeps the texts its later pages share, in bounded memory.
class LaidOutTexts {
public:
    static constexpr qsizetype MaxTexts = 4096;
    static constexpr qsizetype MaxWidths = 1 << 15;

    struct Text {
        QList<QGlyphRun> runs;  // placed with the top left corner of the text's cell at (0, 0)
        double ascent = 0;      // of the font, in device dots: the baseline below the cell's top
        double height = 0;      // of the font's line, in device dots
    };

    // `text` in `font` on `device`; `fontKey` names the font (QFont::key()).
    Text Get(const QFont& font, const QString& fontKey, const QString& text, const QPaintDevice* device);
    // In device dots: the width of `text`, and the height of the font's line.
    double Width(const QFont& font, const QString& fontKey, const QString& text, const QPaintDevice* device);
    double Height(const QFont& font, const QString& fontKey, const QPaintDevice* device) {
        return Of(font, fontKey, device).metrics.height();
    }
    // Forgets every text: for a new device.
    void Clear() {
        texts_.clear();
        fonts_.clear();
        widthCount_ = 0;
    }

private:
    struct FontTexts {
        QFontMetricsF metrics;
        QHash<QString, double> widths;
    };
    FontTexts& Of(const QFont& font, const QString& fontKey, const QPaintDevice* device);

    QHash<QString, Text> texts_;
    QHash<QString, FontTexts> fonts_;
    qsizetype widthCount_ = 0;
};

}  // namespace punchcheck
