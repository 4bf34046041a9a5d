// Build-time helper: renders a vector picture, stretched, to a PNG of the given size, so that
// the program shows the emblem at its boxes' sizes without the SVG renderer.
//   svgbild IN.svg OUT.png WIDTH HEIGHT

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fputs("usage: svgbild IN.svg OUT.png WIDTH HEIGHT\n", stderr);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "svgbild: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage bild(QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    {
        QPainter maler(&bild);
        svg.render(&maler, QRectF(bild.rect()));
    }
    if (!bild.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "svgbild: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
