// Prints the text on the X server's clipboard, as the real window's tests
// copy a box's or a message box's text there to read it.
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    // The clipboard's owner is asked for its text through the event loop.
    QTimer::singleShot(0, &app, [] {
        std::fputs(QGuiApplication::clipboard()->text().toUtf8().constData(), stdout);
        QCoreApplication::quit();
    });
    return QGuiApplication::exec();
}
