#include "platform/qt_user_messages.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QString TitleOrApplication(const std::string& title) {
    return title.empty() ? QApplication::applicationDisplayName() : QString::fromStdString(title);
}

}  // namespace

void QtUserMessages::Inform(const std::string& text, const std::string& title, const std::string& detail) {
    QMessageBox box(QMessageBox::NoIcon, TitleOrApplication(title), QString::fromStdString(text),
                    QMessageBox::Ok, parent_);
    if (!detail.empty()) box.setDetailedText(QString::fromStdString(detail));
    box.exec();
}

bool QtUserMessages::Confirm(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, TitleOrApplication(title), QString::fromStdString(text),
                    QMessageBox::Ok | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}
