#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "platform/qt_printer.h"
#include "platform/qt_user_messages.h"
#include "ui/case_pictures.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("PunchCheck");
    QApplication::setDesktopFileName("punchcheck");
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(CasePicture(0)).scaled(64, 64)));

    QtUserMessages messages;
    Form1 form(messages, [] { return QtPrinter::OpenDefault(); });
    messages.setParent(&form);
    form.show();
    return QApplication::exec();
}
