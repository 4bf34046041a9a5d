// Build-time helper: renders a vector picture, stretched, to a PNG of the given size, so that
// the program shows the emblem at its boxes' sizes without the SVG renderer. With a ground
// colour, the picture is opaque: the colour fills it, and the vector picture stands in its middle
// at that percentage of its size (icons that a system cuts to its own shape, or that it would
// put on black where they are transparent).
//   svgbild IN.svg OUT.png WIDTH HEIGHT [GROUND PERCENT]

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 5 && argc != 7) {
        std::fputs("usage: svgbild IN.svg OUT.png WIDTH HEIGHT [GROUND PERCENT]\n", stderr);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "svgbild: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage bild(QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt(), QImage::Format_ARGB32_Premultiplied);
    QRectF ziel(bild.rect());
    if (argc == 7) {
        const QColor grund = QColor::fromString(QLatin1String(argv[5]));
        const double anteil = QByteArray(argv[6]).toDouble() / 100;
        if (!grund.isValid() || anteil <= 0 || anteil > 1) {
            std::fprintf(stderr, "svgbild: no colour %s or percentage %s\n", argv[5], argv[6]);
            return 2;
        }
        bild.fill(grund);
        ziel = QRectF(0, 0, bild.width() * anteil, bild.height() * anteil);
        ziel.moveCenter(QRectF(bild.rect()).center());
    } else {
        bild.fill(Qt::transparent);
    }
    {
        QPainter maler(&bild);
        svg.render(&maler, ziel);
    }
    if (!bild.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "svgbild: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
