#pragma once

#include <QList>
#include <QString>

#include "calc/code_choices.h"

namespace punchcheck {

// What a control of the window says under a design code.
struct CodeWord {
    const char* control;
    QString text;
};

// The controls whose words follow the code: the four result labels and
// the case factor's box.
inline constexpr const char* WordedControls[] = {"Label15", "Label19", "Label21", "Label23", "Check1"};

// Their words under `choice`; none under BS 8110, whose words are the
// window's as drawn.
QList<CodeWord> CodeWords(const CodeChoice& choice);

}  // namespace punchcheck
