/*
 * Measures and shapes a text as one line on a device, and keeps the result so that the next
 * request for it skips that work.
 */
#include "platform/laid_out_texts.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace punchcheck {

LaidOutTexts::Text LaidOutTexts::Get(const QFont& font, const QString& fontKey, const QString& text,
                                     const QPaintDevice* device) {
    // The device is not part of the key: after a change of device, kept entries would come back in
    // the old device's dots unless Clear runs first.
    const QString key = fontKey + QChar(0x1F) + text;
    if (const auto found = texts_.constFind(key); found != texts_.constEnd()) return *found;
    Text laidOut;
    const QFontMetricsF metrics(font, device);
    laidOut.ascent = metrics.ascent();
    laidOut.height = metrics.height();
    laidOut.width = metrics.horizontalAdvance(text);
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setPosition(QPointF(0, 0));
    layout.endLayout();
    laidOut.runs = layout.glyphRuns();
    if (texts_.size() < MaxTexts) texts_.insert(key, laidOut);
    return laidOut;
}

}  // namespace punchcheck
