#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

class QPaintDevice;

namespace punchcheck {

// The report's texts laid out once for each font: most of a page (its
// title, its captions, the sketch's labels) is the same on every page, and
// shaping those texts again for each page was a quarter of the time a page
// took. Holds at most MaxTexts; a text beyond them is laid out each time.
class LaidOutTexts {
public:
    static constexpr qsizetype MaxTexts = 512;

    struct Text {
        QList<QGlyphRun> runs;  // placed with the top left corner of the text's cell at (0, 0)
        double ascent = 0;      // of the font, in device dots: the baseline below the cell's top
        double height = 0;      // of the font's line, in device dots
        double width = 0;       // of the text, in device dots
    };

    // `text` in `font` on `device`; `fontKey` names the font (QFont::key()).
    Text Get(const QFont& font, const QString& fontKey, const QString& text, const QPaintDevice* device);
    // Forgets every text: for a new device.
    void Clear() { texts_.clear(); }

private:
    QHash<QString, Text> texts_;
};

}  // namespace punchcheck
