// The windows under a dark desktop colour scheme: every text stays black on white, the rules
// navy, the buttons light with dark text; and what marks a control and its keyboard focus stands
// out 3:1 from its ground under any scheme. Checked in the pixels the windows paint.

#include "quizfenster.h"
#include "skriptzufall.h"

#include <QLabel>
#include <QStyle>

using namespace quizfenster;

namespace {

// A dark scheme as a desktop hands it to the program (the colours of a common dark theme): for
// the whole application and, as platform themes do, for single kinds of widget.
QPalette dunkel()
{
    QPalette p(QColor(252, 252, 252), QColor(49, 54, 59), QColor(70, 76, 82), QColor(20, 22, 24),
               QColor(35, 38, 41), QColor(252, 252, 252), QColor(255, 255, 255), QColor(27, 30, 32),
               QColor(42, 46, 50));
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(QPalette::HighlightedText, QColor(252, 252, 252));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(110, 113, 115));
    return p;
}

void setzeDesktop(const QPalette &p)
{
    QApplication::setPalette(p);
    for (const char *klasse : {"QAbstractButton", "QPushButton", "QRadioButton", "QLabel"})
        QApplication::setPalette(p, klasse);
}

// The darkest colour in a part of a picture: the core of any text drawn there.
QColor dunkelste(const QImage &bild, const QRect &teil)
{
    QColor dunkel = Qt::white;
    for (int y = teil.top(); y <= teil.bottom(); ++y) {
        for (int x = teil.left(); x <= teil.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (c.lightnessF() < dunkel.lightnessF())
                dunkel = c;
        }
    }
    return dunkel;
}

QString text(const QColor &c)
{
    return c.name();
}

} // namespace

class TestFarben : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        vorbereiten();
        m_hell = QApplication::palette();
    }
    void cleanup() { setzeDesktop(m_hell); }

    void kontrast();
    void dunklesSchema_data();
    void dunklesSchema();
    void tastaturFokus_data();
    void tastaturFokus();

private:
    QPalette m_hell;
};

// The measure itself, at values known from the WCAG definition.
void TestFarben::kontrast()
{
    QCOMPARE(aussehen::kontrast(Qt::black, Qt::white), 21.0);
    QCOMPARE(aussehen::kontrast(Qt::white, Qt::white), 1.0);
    QVERIFY(qAbs(aussehen::kontrast(QColor(118, 118, 118), Qt::white) - 4.54) < 0.01);
    QCOMPARE(aussehen::kontrast(QColor(0, 0, 128), Qt::white), aussehen::kontrast(Qt::white, QColor(0, 0, 128)));
}

void TestFarben::dunklesSchema_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("vorher"); // the scheme set before the windows exist, or while shown
    QStringList namen{"Form1"};
    for (int n = 1; n <= katalog::AnzahlFragen; ++n)
        namen << QStringLiteral("Frage%1").arg(n);
    namen << "Auswertung";
    for (const QString &name : namen) {
        QTest::addRow("%s, scheme at start", qPrintable(name)) << name << true;
        QTest::addRow("%s, scheme changes while shown", qPrintable(name)) << name << false;
    }
}

void TestFarben::dunklesSchema()
{
    QFETCH(QString, name);
    QFETCH(bool, vorher);
    if (vorher)
        setzeDesktop(dunkel());
    Skriptzufall zufall;
    Fensterverwaltung verwaltung(zufall);
    verwaltung.zeigeStart();
    auto *fenster = qobject_cast<Fenster *>(fensterNamens(verwaltung, name));
    QVERIFY(fenster);
    if (!vorher) {
        setzeDesktop(dunkel());
        QCoreApplication::processEvents();
    }
    const QImage bild = fenster->grab().toImage();
    const QColor weiss(255, 255, 255);

    QCOMPARE(bild.pixelColor(1, bild.height() - 2), weiss);
    // Line1 runs through x = 7000 twips on every window, at y = 300 twips on the start window.
    const QRect linie = px(7000, name == QLatin1String("Form1") ? 300 : 240, 1, 1);
    QCOMPARE(bild.pixelColor(linie.topLeft()), QColor(0, 0, 128));

    // Every text (labels, outputs, options) reads on white: its darkest pixels against white.
    QList<QPair<QString, QRect>> texte;
    for (auto *label : fenster->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texte << qMakePair(label->objectName(), imFenster(label));
    }
    for (auto *option : fenster->findChildren<Option *>()) {
        const int indikator = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option);
        const int abstand = option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
        const QRect kasten = imFenster(option);
        texte << qMakePair(option->objectName(), kasten.adjusted(indikator + abstand, 0, 0, 0));
        // The ring of an option not chosen stands out from the white.
        const QColor ring = dunkelste(bild, QRect(kasten.topLeft(), QSize(indikator, kasten.height())));
        QVERIFY2(aussehen::kontrast(ring, weiss) >= 3, qPrintable(option->objectName() + " indicator " + text(ring)));
    }
    QVERIFY(!texte.isEmpty());
    for (const auto &[was, wo] : texte) {
        QCOMPARE(bild.pixelColor(wo.bottomRight()), weiss); // the ground of the text
        const QColor schrift = dunkelste(bild, wo);
        QVERIFY2(aussehen::kontrast(schrift, weiss) >= 4.5, qPrintable(was + ": " + text(schrift)));
    }

    // The button: dark text on a light face.
    auto *knopf = fenster->SchaltWeiter;
    const QRect k = imFenster(knopf);
    const QPoint unten(k.left() + 4, k.bottom() - 4); // where the face shows its own colour
    const QColor flaeche = bild.pixelColor(unten);
    QVERIFY2(aussehen::kontrast(flaeche, Qt::black) >= 4.5, qPrintable(text(flaeche)));
    const int zeile = knopf->fontMetrics().height();
    const QRect textZeile(k.left() + 4, k.bottom() - zeile - 6, k.width() - 8, zeile + 2);
    const QColor knopfSchrift = dunkelste(bild, textZeile);
    QVERIFY2(aussehen::kontrast(knopfSchrift, flaeche) >= 4.5, qPrintable(text(knopfSchrift) + " on " + text(flaeche)));

    // Light grey where it is meant to be, the plain light face elsewhere; the focused button is
    // tinted by the style, so the face is compared without the focus.
    knopf->clearFocus();
    const QColor ohneFokus = fenster->grab().toImage().pixelColor(unten);
    const bool hellgrauerKnopf = name == QLatin1String("Form1") || name == QLatin1String("Frage1");
    const int abstand = std::max({qAbs(ohneFokus.red() - 224), qAbs(ohneFokus.green() - 224), qAbs(ohneFokus.blue() - 224)});
    QVERIFY2(hellgrauerKnopf ? abstand <= 3 : abstand > 8, qPrintable(text(ohneFokus)));
}

void TestFarben::tastaturFokus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("steuerelement");
    QTest::addColumn<bool>("dunkleFarben");
    for (bool dunkleFarben : {false, true}) {
        const char *schema = dunkleFarben ? "dark" : "light";
        // The button on its light grey face and on the style's, an option on white.
        QTest::addRow("Form1 button, %s", schema) << "Form1" << "SchaltWeiter" << dunkleFarben;
        QTest::addRow("Frage2 button, %s", schema) << "Frage2" << "SchaltWeiter" << dunkleFarben;
        QTest::addRow("Frage2 option, %s", schema) << "Frage2" << "Antwort2" << dunkleFarben;
        QTest::addRow("Frage7 long option, %s", schema) << "Frage7" << "Antwort1" << dunkleFarben;
    }
}

// The keyboard focus: a frame around the control's text whose line, top and bottom along their
// whole length, stands out 3:1 from the ground it is drawn on.
void TestFarben::tastaturFokus()
{
    QFETCH(QString, name);
    QFETCH(QString, steuerelement);
    QFETCH(bool, dunkleFarben);
    if (dunkleFarben)
        setzeDesktop(dunkel());
    Skriptzufall zufall;
    Fensterverwaltung verwaltung(zufall);
    verwaltung.zeigeStart();
    QWidget *fenster = fensterNamens(verwaltung, name);
    auto *ziel = fenster->findChild<QWidget *>(steuerelement);
    QVERIFY(ziel);
    const bool knopf = qobject_cast<QPushButton *>(ziel);
    const QColor grund = ziel->palette().color(knopf ? QPalette::Button : QPalette::Window);

    // Only around the text: not the button's outline and picture or the option's ring, which
    // the style marks too.
    QRect textFeld = imFenster(ziel);
    if (knopf) {
        const int zeile = ziel->fontMetrics().height();
        textFeld.setCoords(textFeld.left() + 3, textFeld.bottom() - zeile - 8, textFeld.right() - 3, textFeld.bottom() - 1);
    } else {
        const int indikator = ziel->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, ziel);
        textFeld.setLeft(textFeld.left() + indikator + 2);
    }
    fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenster));
    fenster->setFocus();
    fenster->setAttribute(Qt::WA_KeyboardFocusChange);
    const QImage ohne = fenster->grab().toImage();
    ziel->setFocus(Qt::TabFocusReason);
    QVERIFY(ziel->hasFocus());
    const QImage mit = fenster->grab().toImage();

    // The frame: what changed and stands out (the button's face takes a faint tint too, which
    // the edges of its picture show); its top and bottom lines run the whole width.
    auto deutlich = [&](int x, int y) {
        return ohne.pixel(x, y) != mit.pixel(x, y) && aussehen::kontrast(mit.pixelColor(x, y), grund) >= 3;
    };
    QRect rahmen;
    for (int y = textFeld.top(); y <= textFeld.bottom(); ++y) {
        for (int x = textFeld.left(); x <= textFeld.right(); ++x) {
            if (deutlich(x, y))
                rahmen |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(rahmen.width() > 10 && rahmen.height() > 10, "no focus frame that stands out 3:1 around the text");
    QList<int> linien;
    for (int y = rahmen.top(); y <= rahmen.bottom(); ++y) {
        int anzahl = 0;
        for (int x = rahmen.left(); x <= rahmen.right(); ++x)
            anzahl += deutlich(x, y);
        if (anzahl >= rahmen.width() * 9 / 10)
            linien << y;
    }
    QVERIFY2(linien.size() >= 2 && linien.last() == rahmen.bottom(),
             qPrintable(QStringLiteral("rows that stand out 3:1 from %1 along the frame's width (%2 to %3): %4")
                            .arg(text(grund)).arg(rahmen.left()).arg(rahmen.right()).arg(QStringList(
                                [&] { QStringList l; for (int y : linien) l << QString::number(y); return l; }()).join(u','))));
}

QTEST_MAIN(TestFarben)
#include "tst_farben.moc"
