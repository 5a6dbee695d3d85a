// Saves a PNG of one X window, given its id: the real window's screenshot
// for the end-to-end test and the README.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_grab WINDOW-ID FILE.png\n");
        return 2;
    }
    const WId window = QString(argv[1]).toULongLong(nullptr, 0);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window);
    if (shot.isNull() || !shot.save(argv[2], "PNG")) {
        std::fprintf(stderr, "window_grab: could not grab window %s into %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
