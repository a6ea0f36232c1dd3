// screenshot OUT.png [WINDOW]: saves the whole X display named by $DISPLAY, or only the
// window of that X id, as a PNG and prints "WIDTHxHEIGHT colours=N" (the number of
// distinct colours, so a blank screen shows as 1). Used by `make run` on a machine without
// a display, by the end-to-end tests, and for the README's picture of the main window.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <unordered_set>

int main(int argc, char* argv[])
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: screenshot OUT.png [WINDOW]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
    const WId window = argc == 3 ? WId(QByteArray(argv[2]).toULongLong(nullptr, 0)) : 0;
    const QImage image = screen->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
    std::unordered_set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        colours.insert(line, line + image.width());
    }
    std::printf("%dx%d colours=%zu\n", image.width(), image.height(), colours.size());
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
