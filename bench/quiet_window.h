#pragma once

#include <QApplication>

#include <memory>
#include <string>

#include "platform/printer.h"
#include "platform/user_messages.h"
#include "ui/main_window.h"
#include "ui/window_dialogs.h"

namespace punchcheck {

// The window as the benchmarks drive it: no message box, no dialog, and a
// print device that only measures.
struct NoMessages : UserMessages {
    void Inform(const std::string&, const std::string&, const std::string&) override {}
    bool Confirm(const std::string&, const std::string&) override { return true; }
    SaveAnswer AskSave(const std::string&, const std::string&) override { return SaveAnswer::Discard; }
    // Unlike Confirm, this declines.
    bool AskReplace(const std::string&, const std::string&) override { return false; }
    ChangedAnswer AskChangedOnDisk(const std::string&, const std::string&) override { return ChangedAnswer::Cancel; }
};

// A print device that only measures, as a fast printer driver would.
struct NullPrinter : Printer {
    void SetCurrentX(double) override {}
    void SetCurrentY(double) override {}
    void SetFontSize(double) override {}
    void SetFontBold(bool) override {}
    void SetFontUnderline(bool) override {}
    void SetDrawStyle(int) override {}
    void SetDrawWidth(int) override {}
    void Line(double, double, double, double) override {}
    void Circle(double, double, double) override {}
    void Print(const std::string& text) override { printed += text.size(); }
    // Width grows by 100 a byte, not a character: "60.50" measures 500, and a character of two
    // bytes in UTF-8 counts as 200.
    double TextWidth(const std::string& text) override { return 100.0 * text.size(); }
    double TextHeight(const std::string&) override { return 240; }
    double PageWidth() override { return 10772; }
    double PageHeight() override { return 15704; }
    void EndDoc() override {}
    // Bytes passed to Print, summed over this printer's life; EndDoc does not reset it.
    std::size_t printed = 0;
};

// Each chooser returns an empty value at once, and Preview reports Closed without calling the
// function it is given, so nothing is drawn through it.
struct NoDialogs : WindowDialogs {
    PrinterOpener ChoosePrinter(QWidget*, const QString&) override { return {}; }
    PreviewEnd Preview(QWidget*, const std::function<void(Printer&)>&) override { return PreviewEnd::Closed; }
    QString ChoosePdfPath(QWidget*, const QString&) override { return {}; }
    QString ChooseSavePath(QWidget*, const QString&) override { return {}; }
    QString ChooseOpenPath(QWidget*, const QString&) override { return {}; }
};

// The window with its further checks, shown and past its first check.
struct ShownWindow {
    // Declared before the window, as are the dialogs: members are built in order and destroyed in
    // reverse, so both outlive the window that was given them.
    NoMessages messages;
    NoDialogs dialogs;
    MainWindow window{messages, [] { return std::make_unique<NullPrinter>(); }, dialogs};
    ShownWindow() {
        window.show();
        // Handles the events pending after show() before the constructor returns, so that they
        // don't fall into a caller's first timing.
        QApplication::processEvents();
    }
    // Searches the window's whole child tree by object name and type; the result is null if no
    // child matches both, and the window keeps ownership.
    template <typename T>
    T* control(const char* name) { return window.findChild<T*>(name); }
};

}  // namespace punchcheck
