#include "ui/code_words.h"

#include <cstddef>
#include <iterator>

namespace punchcheck {

QList<CodeWord> CodeWords(const DesignCode& code) {
    QList<CodeWord> words;
    const std::span<const WindowBox> boxes = code.WindowBoxes();
    for (std::size_t i = 0; i < boxes.size() && i < std::size(ResultBoxes); ++i) {
        if (boxes[i].label) words.push_back({ResultBoxes[i].label, QString::fromUtf8(boxes[i].label)});
    }
    // A code without a case factor says so on the box, which it disables.
    const char* noFactor = code.Scope().noCaseFactor;
    if (const char* caption = noFactor ? noFactor : code.FactorCaption()) {
        words.push_back({"Check1", QString::fromUtf8(caption)});
    }
    return words;
}

}  // namespace punchcheck
