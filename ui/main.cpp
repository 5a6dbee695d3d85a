#include <QApplication>

#include "platform/qt_printer.h"
#include "platform/qt_user_messages.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("PunchCheck");

    QtUserMessages messages;
    Form1 form(messages, [] { return QtPrinter::OpenDefault(); });
    messages.setParent(&form);
    form.show();
    return QApplication::exec();
}
