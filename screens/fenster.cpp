#include "fenster.h"

#include "steuerelemente.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>

namespace {

QLine linie(const Masse &masse, const Strecke &s)
{
    return {masse.punkt(s.x1, s.y1), masse.punkt(s.x2, s.y2)};
}

} // namespace

void Programmende()
{
    QCoreApplication::exit(0);
}

Fenster::Fenster(const Art &art, const Masse &masse)
    : SchaltWeiter(new Bildknopf(art.knopf.text, art.knopf.bild, this))
    , Line1(linie(masse, art.line1))
    , Line2(linie(masse, art.line2))
{
    setWindowTitle(art.titel);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, aussehen::Weiss);
    setPalette(palette);

    const QRect client(masse.punkt(aussehen::FensterX, art.fensterY),
                       QSize(masse.px(aussehen::FensterBreite), masse.px(aussehen::FensterHoehe)));
    setGeometry(client);
    setFixedSize(client.size());

    SchaltWeiter->setObjectName(QStringLiteral("SchaltWeiter"));
    SchaltWeiter->setAccessibleName(art.knopf.name);
    SchaltWeiter->setGeometry(masse.rechteck(art.knopf.ort));
    if (art.knopf.hellgrau) {
        QPalette knopf = SchaltWeiter->palette();
        knopf.setColor(QPalette::Button, aussehen::Hellgrau);
        SchaltWeiter->setPalette(knopf);
    }
    connect(SchaltWeiter, &QAbstractButton::clicked, this, &Fenster::knopfGedrueckt);
}

Fenster::Knopf Fenster::weiterKnopf(const Bilder &bilder, bool hellgrau)
{
    return {QStringLiteral("Weiter >"), QStringLiteral("Weiter"), bilder.weiter, {6720, 4920, 1155, 675}, hellgrau};
}

void Fenster::zeigen()
{
    show();
    raise();
    activateWindow();
}

void Fenster::verbergen()
{
    hide();
    destroy();
}

void Fenster::knopfGedrueckt()
{
    // Every window has its button at nearly the same place: the second click of a double click
    // (or the rest of a burst) would land on the window the first click brought up.
    const int intervall = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    if (!isVisible() || !m_gezeigt.isValid() || m_gezeigt.elapsed() < intervall)
        return;
    emit weiter();
}

void Fenster::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    maler.setPen(QPen(aussehen::Navy, aussehen::LinienBreite, Qt::SolidLine, Qt::RoundCap));
    maler.drawLine(Line1);
    maler.drawLine(Line2);
}

void Fenster::showEvent(QShowEvent *event)
{
    m_gezeigt.start();
    QWidget::showEvent(event);
}

void Fenster::closeEvent(QCloseEvent *event)
{
    // The other windows are hidden, not closed: left running, the process would have no window
    // to end it from.
    event->accept();
    Programmende();
}
