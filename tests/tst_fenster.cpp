/*
 * Drives the quiz windows as a user would and checks what they look like, what they do and what
 * they report. init() builds a new Fensterverwaltung before each test on a Skriptzufall, so that
 * the questions come up in a scripted order. A test queues the next question with dazuFrage()
 * before the click that draws it, then looks at the visible windows and at quiz().zustand().
 * Tables of expected positions, given in twips and turned into pixels by px(), cover the layout;
 * the behaviour tests use real mouse and key events, two of them inside a running event loop.
 */
#include "quizfenster.h"
#include "skriptzufall.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTimer>

using namespace quizfenster;

namespace {

// Keeps the last state reported, as the page does.
class Standbericht final : public Quizbericht
{
public:
    void antwortGebucht(const Buchung &) override { }
    // Each report replaces the one before, so text is what a page would have saved last.
    void standGeaendert(const Spielstand &stand) override { text = alsText(stand); }
    void durchlaufFertig(int) override { }

    std::string text;
};

} // namespace

// Qt Test runs the private slots in the order declared here and feeds a slot from the one of the
// same name ending in _data. The plain private part below is not run as tests, which is why the
// helper fenster(name) can share its name with a test.
class TestFenster : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void fenster_data();
    void fenster();
    void steuerelemente_data();
    void steuerelemente();
    void startfensterRechteKante();
    void linien();
    void nichtVergroesserbar();

    void ganzerLaufMitDerMaus();
    void uebersprungeneFrageKommtOhneAuswahlWieder();
    void auswahlBleibtUeberVerbergen();
    void nurLetzteAuswahlZaehlt();
    void auswahlLaesstSichNichtLoeschen();
    void fokusAufSchaltWeiter();
    void tastaturBedientSchaltWeiter_data();
    void tastaturBedientSchaltWeiter();
    void doppelklickUeberspringtNichts();
    void schliessenBeendet();
    void fortsetzenZeigtDieFrageMitAuswahl();

private:
    // A fresh set of windows per test; the random source is scripted.
    std::unique_ptr<Skriptzufall> m_zufall;
    // Declared after m_zufall, so it is destroyed first: it was built on a reference to that
    // source, which must outlive it.
    std::unique_ptr<Fensterverwaltung> m_verwaltung;
    QWidget *fenster(const QString &name);
};

void TestFenster::initTestCase()
{
    vorbereiten();
    schnelleKlicks();
}

void TestFenster::init()
{
    // The old windows go before the random source they were built on is replaced. This also clears
    // them away before the new set exists, as the tests compare the list of visible windows as a
    // whole.
    m_verwaltung.reset();
    m_zufall = std::make_unique<Skriptzufall>();
    m_verwaltung = std::make_unique<Fensterverwaltung>(*m_zufall);
}

// May give null for a name that is not found, which the window test checks before it goes on.
QWidget *TestFenster::fenster(const QString &name)
{
    return fensterNamens(*m_verwaltung, name);
}

void TestFenster::fenster_data()
{
    // The rows come from a shared table; its columns must be the name, titel and ort that
    // fenster() fetches.
    fensterTabelle();
}

void TestFenster::fenster()
{
    QFETCH(QString, name);
    QFETCH(QString, titel);
    QFETCH(QRect, ort);
    QWidget *w = fenster(name);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), titel);
    QCOMPARE(w->geometry(), ort);
    // Fixed at that size: the layout in twips holds for no other.
    QCOMPARE(w->minimumSize(), ort.size());
    QCOMPARE(w->maximumSize(), ort.size());
    QCOMPARE(w->palette().color(QPalette::Window), QColor(255, 255, 255));
    // Every window shows the program icon.
    QVERIFY(!w->windowIcon().isNull());
    // QIcon has no comparison of its own, so both icons are drawn at 32 pixels and the pictures
    // compared.
    QCOMPARE(w->windowIcon().pixmap(32).toImage(), QGuiApplication::windowIcon().pixmap(32).toImage());
    // The icon must bring a picture of exactly this size; pixmap(32) alone would also succeed by
    // scaling down a larger one.
    QCOMPARE(w->windowIcon().availableSizes().contains(QSize(32, 32)), true);
    // Light grey buttons on the first two windows, the system's button colour elsewhere.
    const QColor knopf = w->findChild<QWidget *>(QStringLiteral("SchaltWeiter"))->palette().color(QPalette::Button);
    // Compares two truth values, so it fails both when a grey button is missing on the first two
    // windows and when one turns up on another.
    QCOMPARE(knopf == QColor(224, 224, 224), name == QLatin1String("Form1") || name == QLatin1String("Frage1"));
}

void TestFenster::steuerelemente_data()
{
    QTest::addColumn<QString>("fensterName");
    QTest::addColumn<QString>("name");
    // Relative to the window. There are 15 twips to a pixel: Image1 of the start window, px(120,
    // 180, 1935, 2205), is at 8, 12 and measures 129 x 147 pixels.
    QTest::addColumn<QRect>("ort");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("punkte"); // 0: the default button font
    QTest::addColumn<bool>("fett");

    const QString weiter = QStringLiteral("Weiter >");
    QTest::newRow("Form1 Image1") << "Form1" << "Image1" << px(120, 180, 1935, 2205) << QString() << 0.0 << false;
    QTest::newRow("Form1 Ueberschrift") << "Form1" << "Ueberschrift" << px(3540, 600, 3795, 735) << "Webdesign" << 28.5 << true;
    QTest::newRow("Form1 Label1") << "Form1" << "Label1" << px(3180, 1560, 4155, 495) << "Grundlagen - Theorie" << 19.5 << false;
    QTest::newRow("Form1 SchaltWeiter") << "Form1" << "SchaltWeiter" << px(6720, 4920, 1155, 675) << weiter << 0.0 << false;

    QTest::newRow("Frage1 Label1") << "Frage1" << "Label1" << px(360, 780, 7095, 1035) << "Wozu verwendet man Frames?" << 12.0 << false;
    // The space at the end belongs to the expected text; the comparison is exact.
    QTest::newRow("Frage1 Antwort1") << "Frage1" << "Antwort1" << px(360, 2460, 6252, 372) << "Zum Aufteilen von Bildern " << 12.0 << false;
    QTest::newRow("Frage3 Label1") << "Frage3" << "Label1" << px(360, 840, 6375, 1035)
        << "Wieviel Platz sollte Text auf einer Webseite maximal belegen?" << 12.0 << false;
    QTest::newRow("Frage3 Antwort4") << "Frage3" << "Antwort4" << px(360, 4080, 6252, 372) << "70%" << 12.0 << false;
    QTest::newRow("Frage4 Antwort2") << "Frage4" << "Antwort2" << px(360, 3000, 6612, 372) << "PAL-Modus" << 12.0 << false;
    QTest::newRow("Frage4 Antwort3") << "Frage4" << "Antwort3" << px(360, 3540, 6252, 372) << "RGB-Modus" << 12.0 << false;
    QTest::newRow("Frage7 Antwort1") << "Frage7" << "Antwort1" << px(360, 2340, 6555, 552)
        << "Ein Counter z\u00e4hlt die Anzahl der W\u00f6rter auf einer Webseite" << 12.0 << false;
    QTest::newRow("Frage7 Antwort2") << "Frage7" << "Antwort2" << px(360, 3060, 6252, 372)
        << "Werbebanner sind animierte Balken f\u00fcr Werbezwecke" << 12.0 << false;
    QTest::newRow("Frage7 Antwort3") << "Frage7" << "Antwort3" << px(360, 3600, 6012, 552)
        << "Rolloverschaltfl\u00e4chen \u00e4ndern sich bei Mauskontakt" << 12.0 << false;
    QTest::newRow("Frage7 Antwort4") << "Frage7" << "Antwort4" << px(360, 4320, 6012, 495)
        << "Formulare dienen der direkten Kontaktaufnahme mit dem Besucher einer Webseite" << 12.0 << false;
    QTest::newRow("Frage8 Antwort4") << "Frage8" << "Antwort4" << px(360, 4080, 5832, 372)
        << "Das Layout sollte sich m\u00f6glichst oft \u00e4ndern" << 12.0 << false;
    QTest::newRow("Frage10 Label1") << "Frage10" << "Label1" << px(360, 900, 6615, 495)
        << "Was versteht man unter der Sampling-Rate?" << 12.0 << false;
    QTest::newRow("Frage12 Label1") << "Frage12" << "Label1" << px(420, 840, 6135, 1035)
        << "Welches der folgenden Verh\u00e4ltnisse legt am ehesten einen Goldenen Schnitt fest?" << 12.0 << false;
    QTest::newRow("Frage12 Antwort1") << "Frage12" << "Antwort1" << px(360, 2400, 6252, 372) << "5 : 6" << 12.0 << false;
    QTest::newRow("Frage12 Antwort2") << "Frage12" << "Antwort2" << px(360, 3060, 6252, 372) << "5 : 7" << 12.0 << false;
    QTest::newRow("Frage12 Antwort3") << "Frage12" << "Antwort3" << px(360, 3720, 6252, 435) << "5 : 8" << 12.0 << false;
    QTest::newRow("Frage12 Antwort4") << "Frage12" << "Antwort4" << px(360, 4380, 5592, 435) << "5 : 9" << 12.0 << false;
    QTest::newRow("Frage12 SchaltWeiter") << "Frage12" << "SchaltWeiter" << px(6720, 4920, 1155, 675) << weiter << 0.0 << false;

    QTest::newRow("Auswertung Image1") << "Auswertung" << "Image1" << px(60, 120, 1875, 2265) << QString() << 0.0 << false;
    // The window is brought up here without a single answer given, hence the 0.
    QTest::newRow("Auswertung AusgabeErfolg") << "Auswertung" << "AusgabeErfolg" << px(1080, 2640, 6195, 1035)
        << "Sie haben von 12 Fragen 0 richtig beantwortet!" << 12.0 << false;
    QTest::newRow("Auswertung Label1") << "Auswertung" << "Label1" << px(1080, 4080, 2415, 555) << "Erfolgsquote:" << 19.5 << false;
    // No text is expected here, which skips the comparison for a label: the rate carries the
    // decimal separator of the system's locale. ganzerLaufMitDerMaus() checks it with that
    // separator.
    QTest::newRow("Auswertung AusgabeProzent") << "Auswertung" << "AusgabeProzent" << px(3660, 4080, 1995, 555)
        << QString() << 19.5 << false;
    QTest::newRow("Auswertung SchaltWeiter") << "Auswertung" << "SchaltWeiter" << px(6660, 4860, 1215, 735) << "Ende" << 0.0 << false;
}

void TestFenster::steuerelemente()
{
    QFETCH(QString, fensterName);
    QFETCH(QString, name);
    QFETCH(QRect, ort);
    QFETCH(QString, text);
    QFETCH(double, punkte);
    QFETCH(bool, fett);
    QWidget *w = fenster(fensterName)->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    if (name == QLatin1String("Antwort4") && fensterName == QLatin1String("Frage7")) {
        // Two lines of 12-point text need 37 pixels; the box of 33 grows around its centre.
        QCOMPARE(imFenster(w).left(), ort.left());
        QCOMPARE(imFenster(w).width(), ort.width());
        QVERIFY(imFenster(w).contains(ort));
        // One pixel of play, because the centre is a whole number and a height that is odd in one
        // box and even in the other cannot share it exactly.
        QVERIFY(qAbs(imFenster(w).center().y() - ort.center().y()) <= 1);
    } else {
        QCOMPARE(imFenster(w), ort);
    }
    // An empty text in the row means "not compared" for labels only; a button's text is compared
    // in any case.
    if (auto *label = qobject_cast<QLabel *>(w); label && !text.isEmpty())
        QCOMPARE(label->text(), text);
    if (auto *knopf = qobject_cast<QAbstractButton *>(w))
        QCOMPARE(knopf->text(), text);
    // Size, weight and family are checked together, so the fett column counts only in rows that
    // give a size.
    if (punkte > 0) {
        QCOMPARE(w->font().pointSizeF(), punkte);
        QCOMPARE(w->font().bold(), fett);
        QCOMPARE(w->font().family(), QStringLiteral("Arial"));
    }
}

void TestFenster::startfensterRechteKante()
{
    auto *start = m_verwaltung->start();
    // The two labels start at different places but end together: 3540 + 3795 and 3180 + 4155 are
    // both 7335 twips, pixel 489 from the left. Aligned right, their texts then end on one line.
    QCOMPARE(start->Ueberschrift->geometry().right(), start->Label1->geometry().right());
    QCOMPARE(start->Ueberschrift->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(start->Label1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // 90 twips higher than the other windows: six pixels.
    m_verwaltung->ZeigeFrage(1);
    m_verwaltung->ZeigeFrage(2);
    QCOMPARE(m_verwaltung->frage(2)->geometry().top() - m_verwaltung->frage(1)->geometry().top(), 6);
    QCOMPARE(start->geometry().top(), m_verwaltung->frage(1)->geometry().top());
}

// The rules are drawn, navy and five pixels wide, where the windows say.
void TestFenster::linien()
{
    const QColor navy(0, 0, 128);
    // A point in the middle of a rule's thickness, and the direction the rule runs in.
    struct Probe {
        QString fensterName;
        QPoint aufDerLinie; // twips
        bool waagrecht;
    };
    const Probe proben[] = {
        {"Form1", {4000, 300}, true},      {"Form1", {7620, 3000}, false},
        {"Frage5", {3000, 240}, true},     {"Frage5", {7680, 2000}, false},
        {"Frage12", {7000, 240}, true},    {"Frage12", {7680, 4500}, false},
        {"Auswertung", {5000, 240}, true}, {"Auswertung", {7680, 1000}, false},
    };
    for (const auto &probe : proben) {
        const QImage bild = fenster(probe.fensterName)->grab().toImage();
        // For example 7680 twips across is pixel 512, while the upright rule of the start window
        // is at 7620, pixel 508.
        const QPoint mitte = px(probe.aufDerLinie.x(), probe.aufDerLinie.y(), 1, 1).topLeft();
        // A step across the rule: downwards for a level one, to the right for an upright one.
        const QPoint quer = probe.waagrecht ? QPoint(0, 1) : QPoint(1, 0);
        int breite = 0;
        // Looks at 13 pixels, the middle and six to each side, so a rule that is too thick shows
        // up as well as one that is too thin.
        for (int d = -6; d <= 6; ++d)
            breite += bild.pixelColor(mitte + d * quer) == navy;
        // The count alone would still be five for a rule a few pixels out of place. With the
        // middle navy too, a rule of five pixels can be off by two at most.
        QVERIFY2(bild.pixelColor(mitte) == navy, qPrintable(probe.fensterName));
        QCOMPARE(breite, 5);
    }
}

void TestFenster::nichtVergroesserbar()
{
    auto *start = m_verwaltung->start();
    QCOMPARE(start->minimumSize(), start->maximumSize());
    const QRect vorher = start->SchaltWeiter->geometry();
    // Minimum and maximum size are equal, so Qt brings this request back to the fixed size.
    start->resize(800, 600);
    QCOMPARE(start->size(), QSize(527, 375));
    QCOMPARE(start->SchaltWeiter->geometry(), vorher);
}

void TestFenster::ganzerLaufMitDerMaus()
{
    // Each of the twelve questions once; the letter at the same place in antworten says whether it
    // is answered right (r) or wrong (f).
    const QList<int> reihenfolge{7, 12, 1, 5, 3, 10, 2, 9, 11, 4, 8, 6};
    const QString antworten = QStringLiteral("rrfrfrrfrfrf"); // seven right
    for (int n : reihenfolge)
        m_zufall->dazuFrage(n);

    m_verwaltung->zeigeStart();
    // Comparing the whole list proves that this window is visible and that no other is.
    QCOMPARE(sichtbareFenster(), QList<QWidget *>{m_verwaltung->start()});
    klicke(m_verwaltung->start()->SchaltWeiter);
    for (int i = 0; i < reihenfolge.size(); ++i) {
        auto *frage = m_verwaltung->frage(reihenfolge[i]);
        QVERIFY(frage);
        QCOMPARE(sichtbareFenster(), QList<QWidget *>{frage});
        QVERIFY(!frage->auswahl());
        const int richtig = katalog::eintrag(frage->nummer()).richtig;
        // A wrong answer that is still a valid option: 1 gives 2, 2 gives 3, 3 gives 4 and 4 gives
        // 1.
        const int wahl = antworten[i] == 'r' ? richtig : richtig % 4 + 1;
        // Options are numbered from 1, as in the catalogue and in auswahl(), but the array starts
        // at 0.
        klicke(frage->Antwort[wahl - 1]);
        QCOMPARE(frage->auswahl(), wahl);
        klicke(frage->SchaltWeiter);
    }
    auto *auswertung = m_verwaltung->auswertung();
    QVERIFY(auswertung);
    QCOMPARE(sichtbareFenster(), QList<QWidget *>{auswertung});
    // All twelve scripted draws were used, one for each question shown.
    QCOMPARE(m_zufall->uebrig(), std::size_t(0));
    QCOMPARE(auswertung->AusgabeErfolg->text(), QStringLiteral("Sie haben von 12 Fragen 7 richtig beantwortet!"));
    // The window writes the rate with the system's separator, so the expected text must take it
    // from the same place. Seven of twelve is 58.33 %.
    const QString trenner = QLocale::system().decimalPoint();
    QCOMPARE(auswertung->AusgabeProzent->text(), QStringLiteral("58") + trenner + QStringLiteral("33 %"));

    // "Ende" ends the event loop with exit code 0, with every other window still there.
    QTimer::singleShot(0, auswertung, [auswertung] { klicke(auswertung->SchaltWeiter); });
    // A way out if the button does not end the loop: exec() then returns 99 and the comparison
    // fails, instead of the test hanging.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    QCOMPARE(qApp->exec(), 0);
    QVERIFY(m_verwaltung->start() && m_verwaltung->frage(6));
}

void TestFenster::uebersprungeneFrageKommtOhneAuswahlWieder()
{
    m_zufall->dazuFrage(3);
    m_verwaltung->zeigeStart();
    klicke(m_verwaltung->start()->SchaltWeiter);
    auto *frage3 = m_verwaltung->frage(3);
    // The same question is drawn again, which is possible because going on without a selection
    // leaves it open.
    m_zufall->dazuFrage(3);
    klicke(frage3->SchaltWeiter);
    QCOMPARE(sichtbareFenster(), QList<QWidget *>{frage3});
    QVERIFY(!frage3->auswahl());
    QCOMPARE(m_verwaltung->quiz().zustand().FrageErledigt[3], Offen);
    QCOMPARE(m_zufall->uebrig(), std::size_t(0));
}

void TestFenster::auswahlBleibtUeberVerbergen()
{
    m_zufall->dazuFrage(3);
    m_verwaltung->zeigeStart();
    klicke(m_verwaltung->start()->SchaltWeiter);
    auto *frage3 = m_verwaltung->frage(3);
    // Option 2, set without a click: what matters here is only whether the selection outlasts
    // hiding.
    frage3->Antwort[1]->setChecked(true);
    // Hidden and shown again, e.g. after the same draw: the selection is still there.
    m_verwaltung->VerbergeFrage(3);
    m_verwaltung->ZeigeFrage(3);
    QCOMPARE(frage3->auswahl(), 2);
    // Still the same window object, not a new one with the selection copied over.
    QCOMPARE(m_verwaltung->frage(3), frage3);
}

void TestFenster::nurLetzteAuswahlZaehlt()
{
    m_zufall->dazuFrage(5);
    m_verwaltung->zeigeStart();
    klicke(m_verwaltung->start()->SchaltWeiter);
    auto *frage5 = m_verwaltung->frage(5);
    // The right option is picked twice, first and last, with wrong ones between. Counting clicks
    // would give 2; only the selection held when SchaltWeiter is pressed is booked, so
    // AnzahlRichtig is 1.
    for (int wahl : {2, 4, 1, 3, 2}) // 2 is right
        klicke(frage5->Antwort[wahl - 1]);
    m_zufall->dazuFrage(6);
    klicke(frage5->SchaltWeiter);
    QCOMPARE(m_verwaltung->quiz().zustand().AnzahlRichtig, 1);
    QCOMPARE(m_verwaltung->quiz().zustand().FrageErledigt[5], Erledigt);
}

void TestFenster::auswahlLaesstSichNichtLoeschen()
{
    // Shown directly, without starting a run, so no draw has to be queued.
    m_verwaltung->ZeigeFrage(9);
    auto *frage = m_verwaltung->frage(9);
    klicke(frage->Antwort[2]);
    klicke(frage->Antwort[2]);
    QCOMPARE(frage->auswahl(), 3);
    QTest::keyClick(frage->Antwort[2], Qt::Key_Space);
    QCOMPARE(frage->auswahl(), 3);
    int gewaehlt = 0;
    // Each checked option adds one; the sum must be exactly 1, neither none nor two.
    for (auto *option : frage->Antwort)
        gewaehlt += option->isChecked();
    QCOMPARE(gewaehlt, 1);
}

void TestFenster::fokusAufSchaltWeiter()
{
    // QApplication::focusWidget() names a widget only while a window of the program is active, so
    // without activation there is nothing to compare.
    if (!aktivierbar())
        QSKIP("this platform does not let a program activate its windows");
    m_zufall->dazuFrage(11);
    m_verwaltung->zeigeStart();
    QVERIFY(QTest::qWaitForWindowActive(m_verwaltung->start()));
    QCOMPARE(QApplication::focusWidget(), m_verwaltung->start()->SchaltWeiter);
    klicke(m_verwaltung->start()->SchaltWeiter);
    auto *frage = m_verwaltung->frage(11);
    // The new window must be active before its focus can be read.
    QVERIFY(QTest::qWaitForWindowActive(frage));
    QCOMPARE(QApplication::focusWidget(), frage->SchaltWeiter);
    // Tab runs through the given order; the label takes no focus.
    QTest::keyClick(frage, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), frage->Antwort[0]);
}

void TestFenster::tastaturBedientSchaltWeiter_data()
{
    QTest::addColumn<int>("taste");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void TestFenster::tastaturBedientSchaltWeiter()
{
    QFETCH(int, taste);
    m_zufall->dazuFrage(2);
    m_verwaltung->zeigeStart();
    QTest::keyClick(m_verwaltung->start()->SchaltWeiter, Qt::Key(taste));
    QVERIFY(m_verwaltung->frage(2) && m_verwaltung->frage(2)->isVisible());
    QVERIFY(!m_verwaltung->start()->isVisible());
    // A held key repeats: only the first press counts.
    auto *frage = m_verwaltung->frage(2);
    frage->Antwort[0]->setChecked(true);
    // Queued before the key press below, which books question 2 and draws the next one.
    m_zufall->dazuFrage(8);
    QTest::keyClick(frage->SchaltWeiter, Qt::Key(taste));
    for (auto art : {QEvent::KeyPress, QEvent::KeyRelease, QEvent::KeyPress}) {
        // The last argument marks the event as auto-repeat, as a key still held down sends it. By
        // now question 8 has come up, so the repeats go to its button and must not press it.
        QKeyEvent wiederholt(art, taste, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(m_verwaltung->frage(8)->SchaltWeiter, &wiederholt);
    }
    QVERIFY(m_verwaltung->frage(8)->isVisible());
    QCOMPARE(m_verwaltung->quiz().zustand().FrageErledigt[8], Offen);
}

// The second click of a double click lands on the window the first one brought up; it must not
// press that window's button.
void TestFenster::doppelklickUeberspringtNichts()
{
    m_zufall->dazuFrage(4);
    m_zufall->dazuFrage(9);
    m_verwaltung->zeigeStart();
    klicke(m_verwaltung->start()->SchaltWeiter);
    auto *frage4 = m_verwaltung->frage(4);
    frage4->Antwort[0]->setChecked(true);
    klicke(frage4->SchaltWeiter);
    auto *frage9 = m_verwaltung->frage(9);
    QVERIFY(frage9->isVisible());

    // A minute, so that every click below falls within the double-click time after the window
    // appeared, however slow the machine is.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000);
    // With an option selected, a press that got through would book the question, and the check for
    // Offen below would notice.
    frage9->Antwort[0]->setChecked(true);
    m_verwaltung->VerbergeFrage(9);
    m_verwaltung->ZeigeFrage(9); // just shown
    QTest::mouseDClick(frage9->SchaltWeiter, Qt::LeftButton);
    // A single click is ignored during that time as well, not only the second half of a double
    // click.
    klicke(frage9->SchaltWeiter);
    QVERIFY(frage9->isVisible());
    QCOMPARE(m_verwaltung->quiz().zustand().FrageErledigt[9], Offen);

    // With no waiting time the same click counts, which shows that the interval held it back
    // before. The setting belongs to the whole application, so it must not stay at a minute for
    // the tests that follow.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    m_zufall->dazuFrage(1);
    klicke(frage9->SchaltWeiter);
    QCOMPARE(m_verwaltung->quiz().zustand().FrageErledigt[9], Erledigt);
}

void TestFenster::schliessenBeendet()
{
    m_zufall->dazuFrage(6);
    m_verwaltung->zeigeStart();
    klicke(m_verwaltung->start()->SchaltWeiter);
    auto *frage = m_verwaltung->frage(6);
    // Delayed until exec() is running, since a request to quit has no effect before the event loop
    // has started.
    QTimer::singleShot(0, frage, [frage] { frage->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    QCOMPARE(qApp->exec(), 0);
}

// A click on an option is part of what a reload goes on from; the run taken up in a new set of
// windows shows that question alone, with that option selected.
void TestFenster::fortsetzenZeigtDieFrageMitAuswahl()
{
    // Declared before the three sets of windows that report to it, so it outlives them.
    Standbericht bericht;
    Fensterverwaltung vorher(*m_zufall, Programmende, &bericht);
    m_zufall->dazuFrage(4);
    vorher.zeigeStart();
    klicke(vorher.start()->SchaltWeiter);
    // The third option, recorded as 4:3 once the question is booked; the first option of question
    // 10, selected but not yet booked, becomes 10:1.
    klicke(vorher.frage(4)->Antwort[2]);
    m_zufall->dazuFrage(10);
    klicke(vorher.frage(4)->SchaltWeiter);
    klicke(vorher.frage(10)->Antwort[0]);
    // A copy, because the next set of windows reports into the same bericht and would overwrite
    // the text.
    const std::string stand = bericht.text;
    QVERIFY(QString::fromStdString(stand).endsWith(QLatin1String(" gebucht 4:3 frage 10:1")));
    // The old set still exists beside the new one, and its window would otherwise appear in the
    // list of visible windows below.
    vorher.VerbergeFrage(10);

    m_verwaltung.reset();
    Skriptzufall zufall; // draws nothing
    Fensterverwaltung danach(zufall, Programmende, &bericht);
    QVERIFY(danach.fortsetzen(stand));
    QCOMPARE(sichtbareFenster(), QList<QWidget *>{danach.frage(10)});
    QCOMPARE(danach.frage(10)->auswahl(), 1);
    // Question 4 is already booked, so no window was made for it; only the state knows of it.
    QVERIFY(!danach.frage(4));
    QCOMPARE(danach.quiz().zustand().FrageErledigt[4], Erledigt);
    // Whatever is reported while a run is taken up must be the same text again, so that another
    // reload goes on from the same point.
    QCOMPARE(bericht.text, stand);
    // Hidden so that the list of visible windows can be expected to be empty below.
    danach.VerbergeFrage(10);

    // Not this program's: one line, and nothing shown until the start window is.
    Fensterverwaltung fremd(zufall, Programmende, &bericht);
    // Must stand before the call that causes the warning. Qt Test also fails the test if the
    // announced message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("saved run is not one this version can go on from")));
    // Ends exactly like the text accepted above, so it is refused for what stands in front of
    // that.
    QVERIFY(!fremd.fortsetzen("webdesign-quiz 1 00000000 gebucht 4:3 frage 10:1"));
    QVERIFY(sichtbareFenster().isEmpty());
    // An empty text is no run to go on from either.
    QVERIFY(!fremd.fortsetzen(""));
}

QTEST_MAIN(TestFenster)
#include "tst_fenster.moc"
