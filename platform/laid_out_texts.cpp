#include "platform/laid_out_texts.h"

#include <QTextLayout>

namespace punchcheck {

const QFontMetricsF& LaidOutTexts::Metrics(const QFont& font, const QString& fontKey, const QPaintDevice* device) {
    auto found = metrics_.find(fontKey);
    if (found == metrics_.end()) found = metrics_.insert(fontKey, QFontMetricsF(font, device));
    return *found;
}

LaidOutTexts::Text LaidOutTexts::Get(const QFont& font, const QString& fontKey, const QString& text,
                                     const QPaintDevice* device) {
    const QString key = fontKey + QChar(0x1F) + text;
    if (const auto found = texts_.constFind(key); found != texts_.constEnd()) return *found;
    Text laidOut;
    const QFontMetricsF& metrics = Metrics(font, fontKey, device);
    laidOut.ascent = metrics.ascent();
    laidOut.height = metrics.height();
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
