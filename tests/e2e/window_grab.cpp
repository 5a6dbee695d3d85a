// Saves a PNG of one X window, given its id: the real window's screenshot
// for the end-to-end test and the README. Given a rectangle of the window
// too, it prints how many of its pixels are dark: text drawn there.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 7) {
        std::fprintf(stderr, "usage: window_grab WINDOW-ID FILE.png [X Y WIDTH HEIGHT]\n");
        return 2;
    }
    const WId window = QString(argv[1]).toULongLong(nullptr, 0);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window);
    if (shot.isNull() || !shot.save(argv[2], "PNG")) {
        std::fprintf(stderr, "window_grab: could not grab window %s into %s\n", argv[1], argv[2]);
        return 1;
    }
    if (argc == 7) {
        const QRect area = QRect(QString(argv[3]).toInt(), QString(argv[4]).toInt(), QString(argv[5]).toInt(),
                                 QString(argv[6]).toInt()) & shot.rect();
        const QImage image = shot.toImage();
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) dark += QColor(image.pixel(x, y)).lightness() < 96;
        }
        std::printf("%d\n", dark);
    }
    return 0;
}
