/*
 * Builds one frame with the element's radio buttons, a row for each side of the pad and a line for
 * a note. The widgets belong to the frame, while the caller's hash gets plain pointers to them by
 * name. Form1 finds them through that hash to connect them and to fill the unit and note texts,
 * which start out empty.
 */
#include "ui/element_inputs.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "calc/element.h"
#include "ui/own_background.h"

namespace punchcheck {

namespace {

// The pad's sides, a row each: label, box and unit, named after the input.
struct SideControls {
    const char* label;
    const char* caption;
    const char* box;
    const char* unit;
};
constexpr SideControls Sides[] = {
    {"LxLbl", "Lx =", "LxBox", "LxUnitLbl"},
    {"LyLbl", "Ly =", "LyBox", "LyUnitLbl"},
};

}  // namespace

QFrame* BuildElementInputs(QWidget* parent, QHash<QString, QWidget*>& controls) {
    auto* frame = new QFrame(parent);
    frame->setObjectName("ElementBox");
    frame->setAccessibleName("Element");
    PaintOwnBackground(*frame);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    auto* group = new QButtonGroup(frame);
    // Elements and ElementButtons are read by the same index, which is also the button's id in the
    // group. A button spans three columns: the first takes 0 to 2, the second 3 to 5.
    for (std::size_t i = 0; i < Elements.size(); ++i) {
        auto* button = new QRadioButton(Elements[i].words, frame);
        button->setObjectName(ElementButtons[i]);
        PaintOwnBackground(*button);
        group->addButton(button, static_cast<int>(i));
        // As wide as its words: a click anywhere on it chooses it.
        grid->addWidget(button, 0, static_cast<int>(i) * 3, 1, 3, Qt::AlignLeft);
        controls.insert(ElementButtons[i], button);
    }
    int row = 1;
    for (const SideControls& side : Sides) {
        auto* label = new QLabel(side.caption, frame);
        auto* box = new QLineEdit(frame);
        auto* unit = new QLabel(frame);
        label->setObjectName(side.label);
        box->setObjectName(side.box);
        unit->setObjectName(side.unit);
        label->setBuddy(box);
        PaintOwnBackground(*box);
        box->setFixedWidth(80);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(unit, row, 2);
        for (QWidget* control : {static_cast<QWidget*>(label), static_cast<QWidget*>(box), static_cast<QWidget*>(unit)}) {
            controls.insert(control->objectName(), control);
        }
        ++row;
    }
    auto* note = new QLabel(frame);
    note->setObjectName("ElementNote");
    note->setWordWrap(true);
    grid->addWidget(note, row, 0, 1, 6);
    controls.insert("ElementNote", note);
    // The last column takes the spare width, so the boxes stay close to their labels.
    grid->setColumnStretch(5, 1);
    // Hidden by an explicit call, the frame stays hidden when its parent is shown; whoever places
    // it has to show it.
    frame->hide();
    return frame;
}

}  // namespace punchcheck
