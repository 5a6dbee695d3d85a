#pragma once

#include "calc/code_choices.h"

#include <QImage>
#include <QString>

class QDialog;
class QWidget;

namespace punchcheck {

// What the check computes, as the engineer reads it in Help, "Design
// basis": the code's text of report/design_basis.h, with each case's
// picture in the table of cases.
QString DesignBasisHtml(const CodeChoice& choice);
// The case picture at four times its size, pixel for pixel, as the text
// shows it under the name "case-N.png" (N from 1).
QImage DesignBasisPicture(int caseIdx);
QString DesignBasisPictureName(int caseIdx);

// A window beside the main one that shows the text, read-only and open to
// copying; it closes with its parent.
QDialog* ShowDesignBasis(QWidget* parent, const CodeChoice& choice);

}  // namespace punchcheck
