#pragma once

#include <QLineEdit>
#include <QString>
#include <QtTest>

#include "ui/main_window.h"
#include "ui/print_library.h"
#include "ui/qt_window_dialogs.h"

namespace punchcheck {

// The main window as the program makes it, on the print library at
// `library` (a real one, or one that cannot be loaded), with `messages`
// for its boxes; shown and past its first check.
struct WindowOnPrintLibrary {
    PrintLibrary printing;
    QtWindowDialogs dialogs{printing};
    MainWindow main;

    WindowOnPrintLibrary(UserMessages& messages, const QString& library)
        : printing(library), main(messages, printing.DefaultPrinter(), dialogs) {
        main.show();
        if (!QTest::qWaitForWindowExposed(&main)) qFatal("the main window was not shown");
        const auto checked = [this] { return !main.findChild<QLineEdit*>("Pbox")->text().isEmpty(); };
        if (!QTest::qWaitFor(checked)) qFatal("the main window made no first check");
    }
};

}  // namespace punchcheck
