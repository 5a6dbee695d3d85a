#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QLineEdit;

namespace punchcheck {

// The engineer's own factor, in the panel beside the form: its caption,
// its box, and the factor the verdict on screen took where it was the
// engineer's own ("K = 1.32 (own)"). The form reads and writes the box;
// this only lays them out.
class OwnFactorInput : public QFrame {
    Q_OBJECT
public:
    explicit OwnFactorInput(QWidget* parent = nullptr);

    QLineEdit& box() { return *box_; }
    // The factor the verdict on screen took, or empty while it took none of
    // the engineer's or there is no verdict.
    void ShowTaken(const QString& text);
    // Whether the chosen code takes an own factor: the box is greyed and
    // says why where it does not.
    void ShowUsed(bool used);

private:
    QLineEdit* box_;
    QLabel* taken_;
};

}  // namespace punchcheck
