#include "ui/case_selector.h"

#include <QKeyEvent>

#include "calc/case_table.h"

namespace punchcheck {

CaseSelector::CaseSelector(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setRange(-1, punchcheck::CaseCount);
    setSingleStep(1);
    setPageStep(1);
    setValue(0);
    setFocusPolicy(Qt::StrongFocus);  // the arrow keys step the case too
    // A press arms the repeat before it takes its first step; the step is
    // announced first, so the repeat is stopped before anything else runs.
    connect(this, &QAbstractSlider::actionTriggered, this, [this] { setRepeatAction(SliderNoAction); });
}

void CaseSelector::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Home) {
        setValue(0);
    } else if (event->key() == Qt::Key_End) {
        setValue(punchcheck::CaseCount - 1);
    } else {
        QScrollBar::keyPressEvent(event);
    }
}

}  // namespace punchcheck
