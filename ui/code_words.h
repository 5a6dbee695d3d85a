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

// The window's result boxes with their labels, in the order a code lists
// the results they show (its WindowBoxes()).
struct ResultBoxControls {
    const char* box;
    const char* label;
};
inline constexpr ResultBoxControls ResultBoxes[] = {
    {"QnetBox", "Label15"}, {"Pbox", "Label19"}, {"Vbox", "Label21"}, {"VcBox", "Label23"}};

// The controls whose words follow the code: the four result labels and
// the case factor's box.
inline constexpr const char* WordedControls[] = {"Label15", "Label19", "Label21", "Label23", "Check1"};

// Their words under `code`, the chosen code's for the element, as it
// gives them; none where it keeps the window's words as drawn.
QList<CodeWord> CodeWords(const DesignCode& code);

}  // namespace punchcheck
