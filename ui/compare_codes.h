#pragma once

#include <QDialog>

#include <optional>

#include "calc/design_data.h"

class QLabel;
class QTableWidget;

namespace punchcheck {

// One column under every design code the program knows, side by side:
// the concrete's strength as each code takes it and the class it reaches,
// the perimeter, the design stress, the resistance, the face, the verdict,
// the links and the least d. It follows the window's verdict: it shows the
// inputs of the verdict on screen, and is empty while there is none.
class CompareCodesDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompareCodesDialog(QWidget* parent = nullptr);

    // The inputs of the verdict on screen, in the window's units.
    void Show(const DesignData& inputs, const UnitSystem& system);
    void Clear();

private:
    void SetTitles(const UnitSystem& system);

    QLabel* column_;
    QTableWidget* table_;
};

}  // namespace punchcheck
