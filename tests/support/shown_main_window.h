#pragma once

#include <QLineEdit>
#include <QtTest>

#include <memory>

#include "fake_user_messages.h"
#include "fake_window_dialogs.h"
#include "recording_printer.h"
#include "ui/main_window.h"

namespace punchcheck {

// The main window with its message boxes, dialogs and printer faked,
// shown and past its first check.
struct ShownMainWindow {
    FakeUserMessages messages;
    FakeWindowDialogs dialogs;
    RecordingPrinter printer;
    std::unique_ptr<MainWindow> main;

    ShownMainWindow() {
        main = std::make_unique<MainWindow>(messages, [this] { return std::make_unique<ForwardingPrinter>(printer); },
                                            dialogs);
        main->show();
        if (!QTest::qWaitForWindowExposed(main.get())) qFatal("the main window was not shown");
        QTRY_VERIFY(!box("Pbox")->text().isEmpty());
    }
    template <typename T = QLineEdit>
    T* box(const char* name) const { return main->findChild<T*>(name); }
    // Typed into the box, as the user would, over what it held.
    void type(const char* name, const QString& text) {
        box(name)->selectAll();
        QTest::keyClick(box(name), Qt::Key_Backspace);
        QTest::keyClicks(box(name), text);
    }
};

}  // namespace punchcheck
