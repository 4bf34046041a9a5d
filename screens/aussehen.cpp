#include "aussehen.h"

#include <QApplication>
#include <QLabel>
#include <QImageReader>
#include <QResource>
#include <QStyle>
#include <QtEndian>

#include <cmath>
#include <initializer_list>

namespace aussehen {

QFont arial(double punkte, bool fett)
{
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(punkte);
    schrift.setBold(fett);
    return schrift;
}

namespace {

double leuchtdichte(const QColor &farbe)
{
    auto kanal = [](float c) { return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = farbe.toRgb();
    return 0.2126 * kanal(rgb.redF()) + 0.7152 * kanal(rgb.greenF()) + 0.0722 * kanal(rgb.blueF());
}

// Black text on it reaches a contrast of 4.5:1.
bool hell(const QColor &farbe)
{
    return leuchtdichte(farbe) >= 0.175;
}

} // namespace

double kontrast(const QColor &a, const QColor &b)
{
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette farben(const QPalette &desktop)
{
    // The style's own palette where it is light; under a dark desktop scheme a style may turn
    // dark too, and a plain light one stands in.
    const QPalette standard = QApplication::style()->standardPalette();
    const QPalette stil = hell(standard.color(QPalette::Button)) ? standard : QPalette(QColor(239, 239, 239), Weiss);
    const QPalette &knopf = hell(desktop.color(QPalette::Button)) ? desktop : stil;
    const QPalette &hervorhebung = kontrast(desktop.color(QPalette::Highlight), Weiss) >= 3 ? desktop : stil;

    QPalette p = desktop;
    p.setResolveMask(0); // the tooltip colours are not set below: they stay the desktop's
    for (auto gruppe : {QPalette::Active, QPalette::Inactive}) {
        for (auto rolle : {QPalette::Window, QPalette::Base, QPalette::AlternateBase})
            p.setColor(gruppe, rolle, Weiss);
        for (auto rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(gruppe, rolle, Qt::black);
        for (auto rolle : {QPalette::Button, QPalette::Light, QPalette::Midlight, QPalette::Mid,
                           QPalette::Dark, QPalette::Shadow})
            p.setColor(gruppe, rolle, knopf.color(gruppe, rolle));
        for (auto rolle : {QPalette::BrightText, QPalette::PlaceholderText, QPalette::Link, QPalette::LinkVisited})
            p.setColor(gruppe, rolle, stil.color(gruppe, rolle));
        for (auto rolle : {QPalette::Highlight, QPalette::HighlightedText})
            p.setColor(gruppe, rolle, hervorhebung.color(gruppe, rolle));
    }
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const auto rolle = QPalette::ColorRole(r);
        p.setColor(QPalette::Disabled, rolle, stil.color(QPalette::Disabled, rolle));
    }
    return p;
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
    label->setAutoFillBackground(hintergrund == Hintergrund::Deckend); // the window's white
    return label;
}

} // namespace aussehen

namespace {

// A picture stored as raw pixels by the build (see assets/rohbild.cpp); null if there is none.
QImage rohbild(const QString &datei)
{
    const QResource resource(datei);
    if (!resource.isValid())
        return {};
    const QByteArray daten = resource.uncompressedData();
    if (daten.size() < 8)
        return {};
    const auto breite = qFromLittleEndian<quint32>(daten.constData());
    const auto hoehe = qFromLittleEndian<quint32>(daten.constData() + 4);
    if (breite > 4096 || hoehe > 4096 || daten.size() != 8 + qsizetype(breite) * hoehe * 4)
        return {};
    QImage bild(int(breite), int(hoehe), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bild.height(); ++y) {
        auto *zeile = reinterpret_cast<quint32 *>(bild.scanLine(y));
        qFromLittleEndian<quint32>(daten.constData() + 8 + qsizetype(y) * breite * 4, breite, zeile);
    }
    return bild;
}

QIcon ladeIcon(const char *name, std::initializer_list<int> groessen)
{
    QIcon icon;
    for (int groesse : groessen)
        icon.addPixmap(QPixmap::fromImage(rohbild(QStringLiteral(":/bilder/%1-%2.roh").arg(QLatin1String(name)).arg(groesse))));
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
        // The boxes' sizes at 96 dpi come ready-made; any other size is rendered from the
        // vector picture, through the toolkit's SVG image plugin.
        QImage bild = rohbild(QStringLiteral(":/bilder/emblem-%1x%2.roh").arg(geraetePixel.width()).arg(geraetePixel.height()));
        if (bild.isNull()) {
            QImageReader leser(QStringLiteral(":/bilder/emblem.svg"), "svg");
            leser.setScaledSize(geraetePixel);
            bild = leser.read();
        }
        it = m_emblemBilder.insert(schluessel, QPixmap::fromImage(bild));
    }
    return *it;
}
