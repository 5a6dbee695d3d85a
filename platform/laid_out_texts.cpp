/*
 * Measures and shapes texts once per font and serves repeats from hashes. Width and Get both go
 * through Of, which builds a font's metrics on first use; the device counts only then, so Clear
 * must run before another device is used.
 */
#include "platform/laid_out_texts.h"

#include <QTextLayout>

namespace punchcheck {

LaidOutTexts::FontTexts& LaidOutTexts::Of(const QFont& font, const QString& fontKey, const QPaintDevice* device) {
    auto found = fonts_.find(fontKey);
    if (found == fonts_.end()) found = fonts_.insert(fontKey, {QFontMetricsF(font, device), {}});
    return *found;
}

double LaidOutTexts::Width(const QFont& font, const QString& fontKey, const QString& text,
                           const QPaintDevice* device) {
    FontTexts& known = Of(font, fontKey, device);
    if (const auto found = known.widths.constFind(text); found != known.widths.constEnd()) return *found;
    const double width = known.metrics.horizontalAdvance(text);
    // At 32768 widths across all fonts, every font's widths go but its entry and metrics stay, so
    // `known` still refers to a live entry; the new width then makes the count 1.
    if (widthCount_ == MaxWidths) {
        for (FontTexts& other : fonts_) other.widths.clear();
        widthCount_ = 0;
    }
    known.widths.insert(text, width);
    ++widthCount_;
    return width;
}

LaidOutTexts::Text LaidOutTexts::Get(const QFont& font, const QString& fontKey, const QString& text,
                                     const QPaintDevice* device) {
    // The separator keeps pairs apart: "a" with "bc" and "ab" with "c" would otherwise share a
    // key.
    const QString key = fontKey + QChar(0x1F) + text;
    if (const auto found = texts_.constFind(key); found != texts_.constEnd()) return *found;
    Text laidOut;
    const QFontMetricsF& metrics = Of(font, fontKey, device).metrics;
    laidOut.ascent = metrics.ascent();
    laidOut.height = metrics.height();
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setPosition(QPointF(0, 0));
    layout.endLayout();
    laidOut.runs = layout.glyphRuns();
    if (texts_.size() == MaxTexts) texts_.clear();
    texts_.insert(key, laidOut);
    return laidOut;
}

}  // namespace punchcheck
