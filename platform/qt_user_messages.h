/*
 * Declares the user's messages and questions as blocking Qt dialogs, which share one parent widget
 * that can be changed between calls.
 */
#pragma once

#include "platform/user_messages.h"

class QWidget;

namespace punchcheck {

// The message boxes on QMessageBox, modal to `parent`.
class QtUserMessages : public UserMessages {
public:
    explicit QtUserMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void Inform(const std::string& text, const std::string& title, const std::string& detail) override;
    bool Confirm(const std::string& text, const std::string& title) override;
    SaveAnswer AskSave(const std::string& text, const std::string& title) override;
    bool AskReplace(const std::string& text, const std::string& title) override;
    ChangedAnswer AskChangedOnDisk(const std::string& text, const std::string& title) override;

private:
    // Not owned, and read each time a box is built: it must be null or a living widget at every
    // call.
    QWidget* parent_;
};

}  // namespace punchcheck
