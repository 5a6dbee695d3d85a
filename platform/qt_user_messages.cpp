/*
 * Asks the user questions in modal Qt message boxes and turns the button pressed into a bool or an
 * answer enum. Each method builds its box on the stack over parent_, blocks in exec until it is
 * closed, and reads the result. The boxes that guard against losing data treat Escape as the
 * answer that changes nothing.
 */
#include "platform/qt_user_messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace punchcheck {

namespace {

QString TitleOrApplication(const std::string& title) {
    return title.empty() ? QApplication::applicationDisplayName() : QString::fromStdString(title);
}

}  // namespace

void QtUserMessages::Inform(const std::string& text, const std::string& title, const std::string& detail) {
    QMessageBox box(QMessageBox::NoIcon, TitleOrApplication(title), QString::fromStdString(text),
                    QMessageBox::Ok, parent_);
    if (!detail.empty()) box.setInformativeText(QString::fromStdString(detail));
    box.exec();
}

bool QtUserMessages::Confirm(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, TitleOrApplication(title), QString::fromStdString(text),
                    QMessageBox::Ok | QMessageBox::Cancel, parent_);
    // Enter confirms here; only Ok gives true, so Cancel or closing the box gives false.
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

UserMessages::SaveAnswer QtUserMessages::AskSave(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Warning, TitleOrApplication(title), QString::fromStdString(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return SaveAnswer::Save;
    case QMessageBox::Discard: return SaveAnswer::Discard;
    // Cancel, and any result other than the two above, keeps the caller from going on.
    default: return SaveAnswer::Cancel;
    }
}

bool QtUserMessages::AskReplace(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Warning, TitleOrApplication(title), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    // Enter and Escape both mean No, so replacing takes a deliberate Yes.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

UserMessages::ChangedAnswer QtUserMessages::AskChangedOnDisk(const std::string& text, const std::string& title) {
    // The box starts without standard buttons because two of the three choices need their own
    // labels.
    QMessageBox box(QMessageBox::Warning, TitleOrApplication(title), QString::fromStdString(text), QMessageBox::NoButton,
                    parent_);
    QPushButton* overwrite = box.addButton("&Overwrite", QMessageBox::DestructiveRole);
    overwrite->setObjectName("OverwriteButton");
    QPushButton* saveAs = box.addButton("Save &As\u2026", QMessageBox::AcceptRole);
    saveAs->setObjectName("SaveAsButton");
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Cancel is both default and escape button, so a stray key press cannot overwrite.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // For buttons added with custom text exec returns no StandardButton value, so the clicked
    // button's pointer is compared instead.
    if (box.clickedButton() == overwrite) return ChangedAnswer::Overwrite;
    if (box.clickedButton() == saveAs) return ChangedAnswer::SaveAs;
    return ChangedAnswer::Cancel;
}

}  // namespace punchcheck
