#include "steuerelemente.h"

#include "aussehen.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
}

Option::Option(const QString &text, QWidget *eltern)
    : QRadioButton(text, eltern)
{
    // A button fills with its Button colour by default; options stand on the window's white.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

void Option::setzeKasten(const QRect &kasten)
{
    setGeometry(kasten);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indikator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    const int noetig = fontMetrics().boundingRect(textRechteck(indikator), TextFlags, text()).height();
    if (noetig > kasten.height()) {
        const int mehr = noetig - kasten.height();
        setGeometry(kasten.adjusted(0, -mehr / 2, 0, mehr - mehr / 2));
    }
}

QRect Option::textRechteck(const QRect &indikator) const
{
    const int abstand = style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
    const int links = indikator.right() + 1 + abstand;
    return {links, 0, width() - links, height()};
}

void Option::paintEvent(QPaintEvent *)
{
    QStylePainter maler(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QStyleOptionButton indikator = option;
    indikator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    // Fusion draws the ring in the window's colour darkened by half: from white, too light.
    indikator.palette.setColor(QPalette::Window, aussehen::Ring.lighter(150));
    maler.drawPrimitive(QStyle::PE_IndicatorRadioButton, indikator);

    const QRect textOrt = textRechteck(indikator.rect);
    maler.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    maler.drawText(textOrt, TextFlags, text());

    if (hasFocus()) {
        QStyleOptionFocusRect fokus;
        fokus.initFrom(this);
        fokus.rect = maler.boundingRect(textOrt, TextFlags, text()).adjusted(-1, 0, 1, 0) & rect();
        aussehen::fokusRahmen(maler, fokus, palette().color(QPalette::Window));
    }
}

bool Option::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

Bildknopf::Bildknopf(const QString &text, const QIcon &bild, QWidget *eltern)
    : QPushButton(bild, text, eltern)
{
    // Enter presses a push button only when it is an auto-default one; outside dialogs that
    // has to be asked for.
    setAutoDefault(true);
    setFocusPolicy(Qt::StrongFocus);
    setIconSize(QSize(32, 32));
}

void Bildknopf::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->isAutoRepeat()) {
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void Bildknopf::paintEvent(QPaintEvent *)
{
    QStylePainter maler(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    maler.drawControl(QStyle::CE_PushButtonBevel, option);

    // The picture sits above the text; in a low button it shrinks rather than covering the text.
    const QRect inhalt = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QFontMetrics metrik = fontMetrics();
    const int textHoehe = metrik.height();
    const int groesste = iconSize().height() * logicalDpiY() / 96; // grows with a larger font setting
    const int bildKante = qBound(8, inhalt.height() - textHoehe, groesste);
    const int oben = inhalt.top() + qMax(0, (inhalt.height() - bildKante - textHoehe) / 2);

    const QPixmap bild = icon().pixmap(QSize(bildKante, bildKante), devicePixelRatioF(),
                                       isEnabled() ? QIcon::Normal : QIcon::Disabled);
    maler.drawPixmap(QRect(inhalt.center().x() - bildKante / 2 + 1, oben, bildKante, bildKante), bild);

    const QRect textOrt(inhalt.left(), oben + bildKante, inhalt.width(), textHoehe);
    maler.drawItemText(textOrt, Qt::AlignHCenter | Qt::AlignTop, palette(), isEnabled(), text(),
                       QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect fokus;
        fokus.initFrom(this);
        // Inside the button's edge: where the text reaches its bottom (larger fonts, Windows'
        // metrics), the frame's bottom line would be cut off.
        fokus.rect = metrik.boundingRect(textOrt, Qt::AlignHCenter | Qt::AlignTop, text()).adjusted(-2, 0, 2, 0)
                     & rect().adjusted(2, 2, -2, -2);
        aussehen::fokusRahmen(maler, fokus, palette().color(QPalette::Button));
    }
}

Optionsgruppe::Optionsgruppe(const QString &name, QWidget *eltern)
    : QWidget(eltern)
{
    setObjectName(QStringLiteral("Antworten"));
    setAccessibleName(name);
}

void Optionsgruppe::umschliessen()
{
    const QRect kinder = childrenRect();
    setGeometry(QRect(pos() + kinder.topLeft(), kinder.size()));
    for (QWidget *kind : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        kind->move(kind->pos() - kinder.topLeft());
}

Bildfeld::Bildfeld(Bilder &bilder, QWidget *eltern)
    : QWidget(eltern)
    , m_bilder(bilder)
{
    setAccessibleName(QStringLiteral("Emblem"));
    setAccessibleDescription(QStringLiteral("Ein Wappen mit einem Globus"));
}

namespace {

// What a screen reader should call the program's own kinds of widget: a window a window (not
// an empty panel), the options' group a group, the picture box a picture.
QAccessibleInterface *zugang(const QString &klasse, QObject *objekt)
{
    if (!objekt || !objekt->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(objekt);
    if (klasse == QLatin1String("Fenster"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (klasse == QLatin1String("Optionsgruppe"))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (klasse == QLatin1String("Bildfeld"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void anwendungEinrichten()
{
    QAccessible::installFactory(zugang);
    if (QApplication::style()->name() != QLatin1String("fusion"))
        QApplication::setStyle(QStringLiteral("Fusion"));
}

void Bildfeld::paintEvent(QPaintEvent *)
{
    const qreal dpr = devicePixelRatioF();
    QPixmap bild = m_bilder.emblem((QSizeF(size()) * dpr).toSize());
    bild.setDevicePixelRatio(dpr);
    QPainter(this).drawPixmap(0, 0, bild);
}
