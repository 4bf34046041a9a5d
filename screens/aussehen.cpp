#include "aussehen.h"

#include <QLabel>
#include <QImageReader>

#include <initializer_list>

namespace aussehen {

QFont arial(double punkte, bool fett)
{
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(punkte);
    schrift.setBold(fett);
    return schrift;
}

QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text, const QRect &ort,
                     const QFont &schrift, Ausrichtung ausrichtung, Hintergrund hintergrund)
{
    auto *label = new QLabel(text, eltern);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(ort);
    label->setFont(schrift);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop
                        | (ausrichtung == Ausrichtung::Rechts ? Qt::AlignRight : Qt::AlignLeft));
    if (hintergrund == Hintergrund::Weiss) {
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Weiss);
        label->setPalette(palette);
    }
    return label;
}

} // namespace aussehen

namespace {

// Read as PNG by the toolkit's own decoder. Left to guess, or even told the format, the reader
// would first load every image format plugin (SVG, JPEG, GIF, ICO) to ask whether it claims the
// file.
QImage png(const QString &datei)
{
    QImageReader leser(datei, "png");
    leser.setAutoDetectImageFormat(false);
    return leser.read();
}

// The PNG files at the sizes the program shows: the window icon at 16, 32 and 64 pixels, the
// button pictures at 32, and at 64 for high-resolution screens.
QIcon ladeIcon(const char *name, std::initializer_list<int> groessen)
{
    QIcon icon;
    for (int groesse : groessen)
        icon.addPixmap(QPixmap::fromImage(png(QStringLiteral(":/bilder/%1-%2.png").arg(QLatin1String(name)).arg(groesse))));
    return icon;
}

} // namespace

Bilder::Bilder()
    : programm(ladeIcon("programm", {16, 32, 64}))
    , weiter(ladeIcon("weiter", {32, 64}))
{
}

const QIcon &Bilder::ende()
{
    if (m_ende.isNull())
        m_ende = ladeIcon("ende", {32, 64});
    return m_ende;
}

QPixmap Bilder::emblem(QSize geraetePixel)
{
    const quint64 schluessel = (quint64(quint32(geraetePixel.width())) << 32) | quint32(geraetePixel.height());
    auto it = m_emblemBilder.find(schluessel);
    if (it == m_emblemBilder.end()) {
        // The boxes' sizes at 96 dpi come ready-made, rendered at build time; any other size is
        // rendered from the vector picture, through the toolkit's SVG image plugin.
        QImage bild = png(QStringLiteral(":/bilder/emblem-%1x%2.png").arg(geraetePixel.width()).arg(geraetePixel.height()));
        if (bild.isNull()) {
            QImageReader leser(QStringLiteral(":/bilder/emblem.svg"), "svg");
            leser.setScaledSize(geraetePixel);
            bild = leser.read();
        }
        it = m_emblemBilder.insert(schluessel, QPixmap::fromImage(bild));
    }
    return *it;
}
