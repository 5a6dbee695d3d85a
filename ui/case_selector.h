#pragma once

#include <QScrollBar>

namespace punchcheck {

// The case selector: a vertical scroll bar one step beyond each end of
// the case indexes 0..10, so that the window can wrap it. One press of an arrow is one case
// step. The bar does not repeat while the button is held: a step may open a
// modal message box, which takes the button's release, and a repeat would
// then go on stepping behind the box.
class CaseSelector : public QScrollBar {
    Q_OBJECT
public:
    explicit CaseSelector(QWidget* parent = nullptr);

protected:
    // Home goes to Case 1 and End to Case 11, not to the wrapping ends.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace punchcheck
