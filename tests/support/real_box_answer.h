#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <functional>

namespace punchcheck {

// Does `act`, which opens a real message box, and answers the box with OK
// from a timer, as a user would. Gives what the box showed: its text, title,
// informative text and buttons, joined by " / ", or nothing when no box came.
inline QString AnswerRealBox(const std::function<void()>& act) {
    QString seen;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = box->text() + " / " + box->windowTitle() + " / " + box->informativeText() + " / " +
               QString::number(int(box->standardButtons()));
        box->button(QMessageBox::Ok)->click();
    });
    answer.start();
    act();
    answer.stop();
    return seen;
}

}  // namespace punchcheck
