// The windows under a dark desktop colour scheme: every text stays black on white, the rules
// navy, the buttons light with dark text. Checked in the pixels the windows paint.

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
        // The indicator stays as visible on white as the style draws it on a light desktop.
        const QColor ring = dunkelste(bild, QRect(kasten.topLeft(), QSize(indikator, kasten.height())));
        QVERIFY2(aussehen::kontrast(ring, weiss) >= 2, qPrintable(option->objectName() + " indicator " + text(ring)));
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

QTEST_MAIN(TestFarben)
#include "tst_farben.moc"
