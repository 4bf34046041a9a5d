#include "aussehen.h"

#include <QLabel>
#include <QPainter>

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

QIcon ladeIcon(const QString &name)
{
    QIcon icon;
    for (int groesse : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/bilder/%1-%2.png").arg(name).arg(groesse), QSize(groesse, groesse));
    return icon;
}

} // namespace

Bilder::Bilder()
    : programm(ladeIcon(QStringLiteral("programm")))
    , weiter(ladeIcon(QStringLiteral("weiter")))
    , ende(ladeIcon(QStringLiteral("ende")))
    , m_emblem(QStringLiteral(":/bilder/emblem.svg"))
{
}

QPixmap Bilder::emblem(QSize geraetePixel)
{
    const quint64 schluessel = (quint64(quint32(geraetePixel.width())) << 32) | quint32(geraetePixel.height());
    auto it = m_emblemBilder.find(schluessel);
    if (it == m_emblemBilder.end()) {
        QPixmap bild(geraetePixel);
        bild.fill(Qt::transparent);
        QPainter maler(&bild);
        m_emblem.render(&maler, QRectF(QPointF(0, 0), QSizeF(geraetePixel)));
        maler.end();
        it = m_emblemBilder.insert(schluessel, bild);
    }
    return *it;
}
