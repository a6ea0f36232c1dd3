// screenshot OUT.png: saves the whole X display named by $DISPLAY as a PNG and prints
// "WIDTHxHEIGHT colours=N" (the number of distinct colours, so a blank screen shows as 1).
// Used by `make run` on a machine without a display and by the end-to-end tests.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <unordered_set>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshot OUT.png\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
    const QImage image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    std::unordered_set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        colours.insert(line, line + image.width());
    }
    std::printf("%dx%d colours=%zu\n", image.width(), image.height(), colours.size());
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
