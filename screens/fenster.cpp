#include "fenster.h"

#include "steuerelemente.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QWindow>

namespace {

QLine linie(const Twips &twips, const Strecke &s)
{
    return {twips.punkt(s.x1, s.y1), twips.punkt(s.x2, s.y2)};
}

// The frame the platform last reported around one of the windows. All of them have the same
// kind of frame; a window not yet shown has none to report.
QMargins rahmen;

// How far the rectangle must move to lie inside the area; its top left wins where it cannot.
QPoint hinein(const QRect &r, const QRect &flaeche)
{
    auto achse = [](int anfang, int ende, int von, int bis) {
        const int d = ende > bis ? bis - ende : 0;
        return anfang + d < von ? von - anfang : d;
    };
    return {achse(r.left(), r.right(), flaeche.left(), flaeche.right()),
            achse(r.top(), r.bottom(), flaeche.top(), flaeche.bottom())};
}

} // namespace

void Programmende()
{
    QCoreApplication::exit(0);
}

Fenster::Fenster(const Art &art, const Twips &twips)
    : SchaltWeiter(new Bildknopf(art.knopf.text, art.knopf.bild, this))
    , m_ort(twips.punkt(aussehen::FensterX, art.fensterY),
            QSize(twips.pixel(aussehen::FensterBreite), twips.pixel(aussehen::FensterHoehe)))
    , Line1(linie(twips, art.line1))
    , Line2(linie(twips, art.line2))
{
    setWindowTitle(art.titel);
    setAutoFillBackground(true);
    setPalette(aussehen::farben(QGuiApplication::palette()));

    setGeometry(m_ort);
    setFixedSize(m_ort.size());

    SchaltWeiter->setObjectName(QStringLiteral("SchaltWeiter"));
    SchaltWeiter->setAccessibleName(art.knopf.name);
    SchaltWeiter->setGeometry(twips.rechteck(art.knopf.ort));
    if (art.knopf.hellgrauerKnopf) {
        QPalette knopf = SchaltWeiter->palette();
        knopf.setColor(QPalette::Button, aussehen::Hellgrau);
        SchaltWeiter->setPalette(knopf);
    }
    connect(SchaltWeiter, &QAbstractButton::clicked, this, &Fenster::knopfGedrueckt);
}

Fenster::Knopf Fenster::weiterKnopf(const Bilder &bilder, bool hellgrauerKnopf)
{
    return {QStringLiteral("Weiter >"), QStringLiteral("Weiter"), bilder.weiter(), {6720, 4920, 1155, 675}, hellgrauerKnopf};
}

void Fenster::zeigen()
{
    platzieren();
    // Not show(): where the platform shows windows full-screen by default (in the browser),
    // every window keeps its place and size all the same.
    showNormal();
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

void Fenster::vorabGedrueckt()
{
    if (isVisible())
        emit weiter();
}

void Fenster::platzieren()
{
    // A Wayland compositor places windows itself; a client cannot.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    const QScreen *schirm = QGuiApplication::screenAt(m_ort.center());
    if (!schirm)
        schirm = QGuiApplication::primaryScreen();
    if (!schirm)
        return;
    const QRect ziel = m_ort.translated(hinein(m_ort.marginsAdded(rahmen), schirm->availableGeometry()));
    if (ziel != geometry())
        setGeometry(ziel);
}

bool Fenster::event(QEvent *event)
{
    // The desktop changed its colours: the window keeps its own, chosen anew for the new ones.
    if (event->type() == QEvent::ApplicationPaletteChange)
        setPalette(aussehen::farben(QGuiApplication::palette()));
    return QWidget::event(event);
}

bool Fenster::eventFilter(QObject *objekt, QEvent *event)
{
    // The platform knows the frame once the window is on the screen; the first window shown
    // learns it here and moves again if its frame would not fit.
    if (objekt == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()
        && windowHandle()->frameMargins() != rahmen) {
        rahmen = windowHandle()->frameMargins();
        platzieren();
    }
    return QWidget::eventFilter(objekt, event);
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
    if (QWindow *fenster = windowHandle())
        fenster->installEventFilter(this); // made anew on every show (see verbergen())
    QWidget::showEvent(event);
}

void Fenster::closeEvent(QCloseEvent *event)
{
    // The other windows are hidden, not closed: left running, the process would have no window
    // to end it from. What ends it is the window management's to say.
    event->accept();
    emit geschlossen();
}
