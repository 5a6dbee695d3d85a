/*
 * Puts a caption, a line edit and a label in one row and lets the caller change just the label's
 * text and whether the box is enabled. What is typed is neither read nor checked here.
 */
#include "ui/own_factor_input.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/own_background.h"

namespace punchcheck {

namespace {

// Room for a factor's few digits, about as wide as the form's number boxes.
constexpr int BoxWidth = 60;

}  // namespace

OwnFactorInput::OwnFactorInput(QWidget* parent) : QFrame(parent), box_(new QLineEdit(this)), taken_(new QLabel(this)) {
    setObjectName("OwnFactor");
    PaintOwnBackground(*this);
    auto* caption = new QLabel("own factor", this);
    caption->setObjectName("OwnFactorCaption");
    caption->setBuddy(box_);
    box_->setObjectName("OwnFactorBox");
    box_->setAccessibleName("Own factor");
    box_->setAccessibleDescription(
        "The engineer's own factor on the column load, at least 1; it replaces the case factor. Empty for none");
    box_->setFixedWidth(BoxWidth);
    PaintOwnBackground(*box_);
    taken_->setObjectName("OwnFactorLbl");
    taken_->setAccessibleName("Own factor taken");
    taken_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PaintOwnBackground(*taken_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(box_);
    layout->addWidget(taken_, 1);
}

// Equal text is not set again, so a repeated verdict leaves the label, and any selection made in
// it with the mouse, alone.
void OwnFactorInput::ShowTaken(const QString& text) {
    if (taken_->text() != text) taken_->setText(text);
}

// Greying keeps whatever was typed; the empty note removes the earlier tooltip once a code takes
// the factor again.
void OwnFactorInput::ShowUsed(bool used) {
    const QString note = used ? QString() : QString("Not used: the design code takes no own factor");
    box_->setEnabled(used);
    box_->setToolTip(note);
}

}  // namespace punchcheck
