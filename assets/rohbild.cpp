// Build-time helper: turns a picture into raw premultiplied ARGB pixels, so that the program
// loads its pictures at start without any image decoder. The file holds width and height as
// little-endian 32-bit numbers, then the rows.
//   rohbild IN.png OUT.roh
//   rohbild IN.svg OUT.roh WIDTH HEIGHT     renders the vector picture stretched to that size

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3 && argc != 5) {
        std::fputs("usage: rohbild IN OUT [WIDTH HEIGHT]\n", stderr);
        return 2;
    }
    const QString ein = QString::fromLocal8Bit(argv[1]);
    QImage bild;
    if (argc == 5) {
        bild = QImage(QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        QSvgRenderer svg(ein);
        if (!svg.isValid())
            return 1;
        QPainter maler(&bild);
        svg.render(&maler, QRectF(bild.rect()));
    } else {
        bild = QImage(ein).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    if (bild.isNull())
        return 1;

    QFile aus(QString::fromLocal8Bit(argv[2]));
    if (!aus.open(QIODevice::WriteOnly))
        return 1;
    const quint32 kopf[2] = {qToLittleEndian(quint32(bild.width())), qToLittleEndian(quint32(bild.height()))};
    aus.write(reinterpret_cast<const char *>(kopf), sizeof kopf);
    for (int y = 0; y < bild.height(); ++y) {
        const auto *zeile = reinterpret_cast<const quint32 *>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const quint32 le = qToLittleEndian(zeile[x]);
            aus.write(reinterpret_cast<const char *>(&le), sizeof le);
        }
    }
    return aus.error() == QFile::NoError ? 0 : 1;
}
