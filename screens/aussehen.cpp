#include "aussehen.h"

#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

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

void fokusRahmen(QPainter &maler, const QStyleOptionFocusRect &fokus, const QColor &grund)
{
    if (!(fokus.state & QStyle::State_KeyboardFocusChange))
        return;
    // The highlight's hue, as the style's outline of a focused control has it, made darker
    // until the line stands out from the ground.
    QColor linie = fokus.palette.color(QPalette::Highlight).darker(125);
    while (kontrast(linie, grund) < 3 && linie.value() > 0)
        linie = linie.darker(110);
    QColor flaeche = fokus.palette.color(QPalette::Highlight);
    flaeche.setAlpha(30);

    maler.save();
    maler.setRenderHint(QPainter::Antialiasing, true);
    maler.translate(0.5, 0.5);
    maler.setPen(linie);
    maler.setBrush(flaeche);
    maler.drawRoundedRect(QRectF(fokus.rect.adjusted(0, 0, -1, -1)), 1, 1);
    maler.restore();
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

// The largest of the emblem's ready-made pictures.
QString emblemVorlage()
{
    const QDir ordner(QStringLiteral(":/emblem"));
    QString groesstes;
    int groesstesBreite = 0;
    for (const QString &name : ordner.entryList()) {
        const int breite = name.section(u'x', 0, 0).toInt(); // "WxH.png"
        if (breite > groesstesBreite) {
            groesstes = name;
            groesstesBreite = breite;
        }
    }
    return ordner.filePath(groesstes);
}

} // namespace

Bilder::Bilder()
    : m_programm(ladeIcon("programm", {16, 32, 64}))
    , m_weiter(ladeIcon("weiter", {32, 64}))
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
        // The boxes' sizes at the usual display scales come ready-made, rendered at build time.
        // Any other size is the largest of them, stretched smoothly: since the emblem is
        // stretched to its box anyway, this is the same picture.
        const QString fertig = QStringLiteral(":/emblem/%1x%2.png").arg(geraetePixel.width()).arg(geraetePixel.height());
        const QImage bild = QFile::exists(fertig)
            ? png(fertig)
            : png(emblemVorlage()).scaled(geraetePixel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        it = m_emblemBilder.insert(schluessel, QPixmap::fromImage(bild));
    }
    return *it;
}
