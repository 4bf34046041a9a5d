// The second yardstick: the start window as one would write it by hand with stock Qt widgets:
// the title and subtitle labels, the emblem as a PNG picture, and a push button with its 32 px
// picture above the text, on white with the two navy rules; shown, raised and activated like
// the quiz's windows. No quiz logic, no other windows.

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// The size is a double because the labels ask for half points, 28.5 and 19.5, which setPointSize,
// taking an int, could not hold.
QFont arial(double punkte, bool fett = false)
{
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(punkte);
    schrift.setBold(fett);
    return schrift;
}

// Only the painting is replaced; focus, keys and clicks stay those of QPushButton. The stock label
// puts the icon beside the text, not above it.
class Knopf : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter maler(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Draws the frame and background alone. CE_PushButton would add the style's own label, and
        // the text would appear twice.
        maler.drawControl(QStyle::CE_PushButtonBevel, option);
        const QRect inhalt = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        const int textHoehe = fontMetrics().height();
        // The picture gets the height the text leaves, held between 8 and 32. With contents 37
        // high and text 15 it is 22 px; with 60 it stops at 32, and the spare 13 px put it 6 px
        // down.
        const int kante = qBound(8, inhalt.height() - textHoehe, 32);
        const int oben = inhalt.top() + qMax(0, (inhalt.height() - kante - textHoehe) / 2);
        // The + 1 evens out QRect::center(), which rounds down: for contents 70 wide from 0, the
        // centre is 34, so a 32 px picture starts at 19 and leaves 19 on the right.
        maler.drawPixmap(QRect(inhalt.center().x() - kante / 2 + 1, oben, kante, kante),
                         icon().pixmap(QSize(kante, kante), devicePixelRatioF()));
        maler.drawItemText(QRect(inhalt.left(), oben + kante, inhalt.width(), textHoehe),
                           Qt::AlignHCenter | Qt::AlignTop, palette(), true, text(), QPalette::ButtonText);
        if (hasFocus()) {
            QStyleOptionFocusRect fokus;
            fokus.initFrom(this);
            fokus.rect = fontMetrics().boundingRect(QRect(inhalt.left(), oben + kante, inhalt.width(), textHoehe),
                                                    Qt::AlignHCenter | Qt::AlignTop, text()).adjusted(-2, 0, 2, 0);
            maler.drawPrimitive(QStyle::PE_FrameFocusRect, fokus);
        }
    }
};

class Fenster : public QWidget
{
public:
    Fenster()
    {
        setWindowTitle(QStringLiteral("Grundlagen des Webdesigns"));
        setAutoFillBackground(true);
        QPalette weiss = palette();
        weiss.setColor(QPalette::Window, Qt::white);
        setPalette(weiss);
        setGeometry(268, 201, 527, 375);
        // Every child sits at fixed coordinates without a layout, so the window must not be
        // resized.
        setFixedSize(527, 375);

        auto *bild = new QLabel(this);
        bild->setPixmap(QPixmap(QStringLiteral(":/emblem.png")));
        bild->setGeometry(8, 12, 129, 147);

        auto *titel = new QLabel(QStringLiteral("Webdesign"), this);
        titel->setFont(arial(28.5, true));
        titel->setGeometry(236, 40, 253, 49);
        auto *untertitel = new QLabel(QStringLiteral("Grundlagen - Theorie"), this);
        untertitel->setFont(arial(19.5));
        untertitel->setGeometry(212, 104, 277, 33);
        // Both labels end at x = 489 (236 + 253 and 212 + 277), so right alignment gives them a
        // common edge.
        for (QLabel *label : {titel, untertitel}) {
            label->setAlignment(Qt::AlignTop | Qt::AlignRight);
            label->setWordWrap(true);
        }

        auto *knopf = new Knopf(QIcon(QStringLiteral(":/weiter-32.png")), QStringLiteral("Weiter >"), this);
        knopf->setIconSize(QSize(32, 32));
        // Outside a QDialog this is off by default; with it, Return presses the focused button
        // too.
        knopf->setAutoDefault(true);
        knopf->setGeometry(448, 328, 77, 45);
        QPalette grauerKnopf = knopf->palette();
        grauerKnopf.setColor(QPalette::Button, QColor(224, 224, 224));
        knopf->setPalette(grauerKnopf);
        knopf->setFocus();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter maler(this);
        // Round caps fill the outer corner at (508, 20), where the two separately drawn rules
        // meet.
        maler.setPen(QPen(QColor(0, 0, 128), 5, Qt::SolidLine, Qt::RoundCap));
        maler.drawLine(128, 20, 508, 20);
        maler.drawLine(508, 20, 508, 312);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Declared after app, so it is destroyed first; widgets need a living QApplication.
    Fenster fenster;
    fenster.show();
    fenster.raise();
    fenster.activateWindow();
    return app.exec();
}
