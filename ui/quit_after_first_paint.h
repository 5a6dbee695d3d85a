#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace punchcheck {

// For tests and profiles of start-up: with PUNCHCHECK_QUIT_AFTER_FIRST_PAINT
// set, the program ends as soon as its window has painted its first frame.
// (What the user waits for, the frame on screen, is timed from outside by
// bench/first_frame.) Without the variable nothing is installed.
class QuitAfterFirstPaint : public QObject {
public:
    static void InstallIfAsked(QWidget& window) {
        if (qEnvironmentVariableIsSet("PUNCHCHECK_QUIT_AFTER_FIRST_PAINT")) {
            window.installEventFilter(new QuitAfterFirstPaint(&window));
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window's own paint comes first and its children's follow in
        // the same pass; the queued quit runs once that pass is on screen.
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit QuitAfterFirstPaint(QObject* parent) : QObject(parent) {}
    bool quitting_ = false;
};

}  // namespace punchcheck
