// Writes the application icon for the desktop's icon theme, drawn by the program's own
// artwork: OUT/hicolor/<N>x<N>/apps/NAME.png for every size given and
// OUT/hicolor/scalable/apps/NAME.svg.  Usage: render-icons OUT NAME SIZE...
// The icon has no text, so no application object (and no display or fonts) is needed.
#include "widgets/Artwork.h"

#include <QDir>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

constexpr int kScalableSide = 256;

bool writePng(const QString& hicolor, const QString& name, int side)
{
    const QString folder = hicolor + QStringLiteral("/%1x%1/apps").arg(side);
    return QDir().mkpath(folder) && artwork::iconImage(side).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool writeSvg(const QString& hicolor, const QString& name)
{
    const QString folder = hicolor + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(folder))
        return false;
    QSvgGenerator svg;
    svg.setFileName(folder + QLatin1Char('/') + name + QStringLiteral(".svg"));
    svg.setSize(QSize(kScalableSide, kScalableSide));
    svg.setViewBox(QRect(0, 0, kScalableSide, kScalableSide));
    svg.setTitle(QStringLiteral("Pelmar Free"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    artwork::paintIcon(painter, QSizeF(kScalableSide, kScalableSide));
    return painter.end();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QString hicolor = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor");
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        bool number = false;
        const int side = QString::fromLocal8Bit(argv[i]).toInt(&number);
        if (!number || side <= 0 || !writePng(hicolor, name, side)) {
            std::fprintf(stderr, "render-icons: cannot write the %s px icon\n", argv[i]);
            return 1;
        }
    }
    if (!writeSvg(hicolor, name)) {
        std::fprintf(stderr, "render-icons: cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
