#include "quizsteuerung.h"
#include "skriptzufall.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <map>

using katalog::AnzahlFragen;

namespace {

// Records what the quiz control does to the windows and holds the pupil's selections.
class FakeBildschirm final : public Bildschirm
{
public:
    void ZeigeFrage(int n) override { log << QStringLiteral("zeige %1").arg(n); sichtbar = n; }
    void VerbergeFrage(int n) override
    {
        log << QStringLiteral("verberge %1").arg(n);
        if (sichtbar == n)
            sichtbar = 0;
    }
    void VerbergeStart() override { log << QStringLiteral("verberge start"); sichtbar = 0; }
    void ZeigeAuswertung() override { log << QStringLiteral("auswertung"); sichtbar = -1; }
    std::optional<int> GewaehlteAntwort(int n) const override
    {
        const auto it = auswahl.find(n);
        return it == auswahl.end() ? std::nullopt : it->second;
    }

    QStringList log;
    int sichtbar = 0; // question shown, -1 for the evaluation, 0 for none
    std::map<int, std::optional<int>> auswahl;
};

// Records what the quiz control reports: "frage n: gegeben g, richtig k", then "fertig r".
class FakeBericht final : public Quizbericht
{
public:
    void antwortGebucht(const Buchung &b) override
    {
        log << QStringLiteral("frage %1: gegeben %2, richtig %3").arg(b.frage).arg(b.gegeben).arg(b.richtig);
    }
    void durchlaufFertig(int anzahlRichtig) override { log << QStringLiteral("fertig %1").arg(anzahlRichtig); }

    QStringList log;
};

struct Lauf {
    FakeBildschirm bildschirm;
    Skriptzufall zufall;
    FakeBericht bericht;
    Quizsteuerung quiz{bildschirm, zufall, &bericht};
};

int richtigeAntwort(int n) { return katalog::eintrag(n).richtig; }
int falscheAntwort(int n) { return richtigeAntwort(n) % 4 + 1; }

} // namespace

class TestQuizsteuerung : public QObject
{
    Q_OBJECT
private slots:
    void neuerDurchlauf();
    void ziehung_data();
    void ziehung();
    void uhrzufallBleibtUnterEins();
    void uhrzufallUnterscheidetStarts();
    void buchung_data();
    void buchung();
    void ganzerDurchlauf_data();
    void ganzerDurchlauf();
    void uebersprungeneFrageKommtWieder();
    void elfErledigt();
    void spaeterKlickBuchtNichtDoppelt();
};

void TestQuizsteuerung::neuerDurchlauf()
{
    Lauf lauf;
    lauf.quiz.NeuerDurchlauf();
    QCOMPARE(lauf.zufall.gesaet, 1);
    // Book a few, then start again: everything must be back to open.
    lauf.zufall.dazuFrage(3);
    lauf.quiz.weiterVomStart();
    lauf.bildschirm.auswahl[3] = richtigeAntwort(3);
    lauf.zufall.dazuFrage(4);
    lauf.quiz.weiterVonFrage(3);
    QCOMPARE(lauf.quiz.zustand().AnzahlRichtig, 1);

    lauf.quiz.NeuerDurchlauf();
    QCOMPARE(lauf.zufall.gesaet, 2);
    QCOMPARE(lauf.quiz.zustand().AnzahlRichtig, 0);
    for (auto flag : lauf.quiz.zustand().FrageErledigt)
        QCOMPARE(flag, Offen);
    QVERIFY(!lauf.quiz.AlleErledigt());
}

void TestQuizsteuerung::ziehung_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("frage"); // 0: names no question
    QTest::newRow("0") << 0.0f << 1;
    QTest::newRow("just below 1/12") << std::nextafter(1.0f / 12, 0.0f) << 1;
    QTest::newRow("0.5") << 0.5f << 7;
    QTest::newRow("0.9999999") << 0.9999999f << 12;
    QTest::newRow("largest float below 1") << std::nextafter(1.0f, 0.0f) << 12;
    QTest::newRow("1") << 1.0f << 0;
    QTest::newRow("negative") << -0.01f << 0;
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 0;
}

void TestQuizsteuerung::ziehung()
{
    QFETCH(float, r);
    QFETCH(int, frage);
    QCOMPARE(Quizsteuerung::ziehung(r).value_or(0), frage);
}

void TestQuizsteuerung::uhrzufallBleibtUnterEins()
{
    QCOMPARE(Uhrzufall::ausBits(0xFFFFFFFFu), std::nextafter(1.0f, 0.0f));
    QCOMPARE(Uhrzufall::ausBits(0u), 0.0f);
    Uhrzufall zufall;
    zufall.saeen();
    std::array<int, AnzahlFragen + 1> gezogen{};
    for (int i = 0; i < 12000; ++i) {
        const float r = zufall.naechste();
        QVERIFY(r >= 0.0f && r < 1.0f);
        ++gezogen[*Quizsteuerung::ziehung(r)];
    }
    // Every question comes up; a broken draw would leave one out or never reach 12.
    for (int n = 1; n <= AnzahlFragen; ++n)
        QVERIFY2(gezogen[n] > 800, qPrintable(QStringLiteral("question %1: %2").arg(n).arg(gezogen[n])));
}

void TestQuizsteuerung::uhrzufallUnterscheidetStarts()
{
    Uhrzufall a, b;
    a.saeen();
    b.saeen();
    bool verschieden = false;
    for (int i = 0; i < 12; ++i)
        verschieden |= a.naechste() != b.naechste();
    QVERIFY(verschieden);
}

void TestQuizsteuerung::buchung_data()
{
    QTest::addColumn<int>("frage");
    QTest::addColumn<int>("gewaehlt"); // 0: nothing selected
    QTest::addColumn<int>("punkte");
    QTest::addColumn<bool>("erledigt");
    QTest::newRow("5 right") << 5 << 2 << 1 << true;
    QTest::newRow("5 wrong") << 5 << 1 << 0 << true;
    QTest::newRow("5 none") << 5 << 0 << 0 << false;
    QTest::newRow("7 false statement") << 7 << 1 << 1 << true;
    QTest::newRow("7 true statement") << 7 << 4 << 0 << true;
    QTest::newRow("1 right") << 1 << 4 << 1 << true;
    QTest::newRow("12 right") << 12 << 3 << 1 << true;
    QTest::newRow("12 wrong") << 12 << 4 << 0 << true;
}

void TestQuizsteuerung::buchung()
{
    QFETCH(int, frage);
    QFETCH(int, gewaehlt);
    QFETCH(int, punkte);
    QFETCH(bool, erledigt);
    Lauf lauf;
    lauf.quiz.NeuerDurchlauf();
    if (gewaehlt)
        lauf.bildschirm.auswahl[frage] = gewaehlt;
    lauf.quiz.AntwortVerbuchen(frage);
    QCOMPARE(lauf.quiz.zustand().AnzahlRichtig, punkte);
    for (int n = 0; n <= AnzahlFragen; ++n)
        QCOMPARE(lauf.quiz.zustand().FrageErledigt[n], n == frage && erledigt ? Erledigt : Offen);
}

// Whole runs: questions come in a scripted order, each answered as the row says.
void TestQuizsteuerung::ganzerDurchlauf_data()
{
    QTest::addColumn<QList<int>>("reihenfolge");
    QTest::addColumn<QString>("antworten"); // per question in order: r right, f wrong
    QTest::addColumn<int>("richtig");
    const QList<int> aufwaerts{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const QList<int> gemischt{7, 12, 1, 5, 3, 10, 2, 9, 11, 4, 8, 6};
    QTest::newRow("all right") << aufwaerts << "rrrrrrrrrrrr" << 12;
    QTest::newRow("all wrong") << aufwaerts << "ffffffffffff" << 0;
    QTest::newRow("seven right, mixed order") << gemischt << "rrfrfrrfrfrf" << 7;
    QTest::newRow("last one right") << gemischt << "fffffffffffr" << 1;
}

void TestQuizsteuerung::ganzerDurchlauf()
{
    QFETCH(QList<int>, reihenfolge);
    QFETCH(QString, antworten);
    QFETCH(int, richtig);
    Lauf lauf;
    lauf.quiz.NeuerDurchlauf();
    for (int n : reihenfolge)
        lauf.zufall.dazuFrage(n);
    lauf.zufall.dazuFrage(reihenfolge.first()); // spare: must stay undrawn

    lauf.quiz.weiterVomStart();
    QCOMPARE(lauf.bildschirm.log.first(), QStringLiteral("verberge start"));
    QStringList berichtSoll;
    for (int i = 0; i < reihenfolge.size(); ++i) {
        const int n = reihenfolge[i];
        QCOMPARE(lauf.bildschirm.sichtbar, n);
        QVERIFY(!lauf.quiz.AlleErledigt());
        lauf.bildschirm.auswahl[n] = antworten[i] == 'r' ? richtigeAntwort(n) : falscheAntwort(n);
        lauf.quiz.weiterVonFrage(n);
        berichtSoll << QStringLiteral("frage %1: gegeben %2, richtig %3")
                           .arg(n).arg(*lauf.bildschirm.auswahl[n]).arg(richtigeAntwort(n));
    }
    // Every answer reported as it was booked, in the pupil's order, then the end once, after
    // the evaluation was shown.
    berichtSoll << QStringLiteral("fertig %1").arg(richtig);
    QCOMPARE(lauf.bericht.log, berichtSoll);
    QCOMPARE(lauf.bildschirm.sichtbar, -1);
    QVERIFY(lauf.quiz.AlleErledigt());
    QCOMPARE(lauf.quiz.zustand().AnzahlRichtig, richtig);
    // Each question was drawn once, and the last answer led to the evaluation without
    // another draw.
    QCOMPARE(lauf.zufall.uebrig(), std::size_t(1));
    QCOMPARE(lauf.bildschirm.log.last(), QStringLiteral("auswertung"));
    QCOMPARE(lauf.bildschirm.log.at(lauf.bildschirm.log.size() - 2),
             QStringLiteral("verberge %1").arg(reihenfolge.last()));
    QCOMPARE(lauf.bildschirm.log.count(QStringLiteral("auswertung")), 1);
}

void TestQuizsteuerung::uebersprungeneFrageKommtWieder()
{
    Lauf lauf;
    lauf.quiz.NeuerDurchlauf();
    lauf.zufall.dazuFrage(5);
    lauf.quiz.weiterVomStart();
    // Left without a selection; the very next draw names it again.
    lauf.zufall.dazuFrage(5);
    lauf.quiz.weiterVonFrage(5);
    QCOMPARE(lauf.bildschirm.log,
             QStringList({"verberge start", "zeige 5", "verberge 5", "zeige 5"}));
    QCOMPARE(lauf.quiz.zustand().AnzahlRichtig, 0);
    QCOMPARE(lauf.quiz.zustand().FrageErledigt[5], Offen);
    // Skipped again, then another question comes up; 5 stays open until answered.
    lauf.zufall.dazuFrage(9);
    lauf.quiz.weiterVonFrage(5);
    QCOMPARE(lauf.bildschirm.sichtbar, 9);
    QCOMPARE(lauf.quiz.zustand().FrageErledigt[5], Offen);
    QCOMPARE(lauf.zufall.uebrig(), std::size_t(0));
    // Nothing reported for a question left without an answer; once answered, it is reported
    // once, in the order answered.
    QVERIFY(lauf.bericht.log.isEmpty());
    lauf.bildschirm.auswahl[9] = falscheAntwort(9);
    lauf.zufall.dazuFrage(5);
    lauf.quiz.weiterVonFrage(9);
    lauf.bildschirm.auswahl[5] = richtigeAntwort(5);
    lauf.zufall.dazuFrage(1);
    lauf.quiz.weiterVonFrage(5);
    lauf.quiz.weiterVonFrage(5);
    QCOMPARE(lauf.bericht.log,
             QStringList({QStringLiteral("frage 9: gegeben %1, richtig %2").arg(falscheAntwort(9)).arg(richtigeAntwort(9)),
                          QStringLiteral("frage 5: gegeben %1, richtig %1").arg(richtigeAntwort(5))}));
}

void TestQuizsteuerung::elfErledigt()
{
    Lauf lauf;
    lauf.quiz.NeuerDurchlauf();
    const int letzte = 8;
    QList<int> reihenfolge;
    for (int n = 1; n <= AnzahlFragen; ++n) {
        if (n != letzte)
            reihenfolge << n;
    }
    for (int n : reihenfolge)
        lauf.zufall.dazuFrage(n);
    lauf.quiz.weiterVomStart();
    for (int i = 0; i < reihenfolge.size(); ++i) {
        const int n = reihenfolge[i];
        lauf.bildschirm.auswahl[n] = richtigeAntwort(n);
        if (i == reihenfolge.size() - 1) {
            // Draws of done questions are rejected until the open one comes up.
            for (int fertig : {1, 12, 3, 3, 11})
                lauf.zufall.dazuFrage(fertig);
            lauf.zufall.dazuFrage(letzte);
        }
        lauf.quiz.weiterVonFrage(n);
    }
    QCOMPARE(lauf.bildschirm.sichtbar, letzte);
    QCOMPARE(lauf.zufall.uebrig(), std::size_t(0));
    QCOMPARE(lauf.quiz.zustand().AnzahlRichtig, 11);
    QVERIFY(!lauf.quiz.AlleErledigt());

    // The only open question, skipped: the next draw shows that same window again.
    lauf.zufall.dazuFrage(2);
    lauf.zufall.dazuFrage(letzte);
    lauf.quiz.weiterVonFrage(letzte);
    QCOMPARE(lauf.bildschirm.log.mid(lauf.bildschirm.log.size() - 2),
             QStringList({QStringLiteral("verberge %1").arg(letzte), QStringLiteral("zeige %1").arg(letzte)}));

    lauf.bildschirm.auswahl[letzte] = falscheAntwort(letzte);
    lauf.zufall.dazuFrage(letzte); // spare: the evaluation follows without a draw
    lauf.quiz.weiterVonFrage(letzte);
    QCOMPARE(lauf.bildschirm.sichtbar, -1);
    QCOMPARE(lauf.quiz.zustand().AnzahlRichtig, 11);
    QCOMPARE(lauf.zufall.uebrig(), std::size_t(1));
}

// A click that reaches a done question's window late (a double click) books nothing and draws
// nothing; with every question done the draw returns instead of looping forever.
void TestQuizsteuerung::spaeterKlickBuchtNichtDoppelt()
{
    Lauf lauf;
    lauf.quiz.NeuerDurchlauf();
    lauf.zufall.dazuFrage(4);
    lauf.quiz.weiterVomStart();
    lauf.bildschirm.auswahl[4] = richtigeAntwort(4);
    lauf.zufall.dazuFrage(6);
    lauf.quiz.weiterVonFrage(4);
    const auto logVorher = lauf.bildschirm.log;
    lauf.quiz.weiterVonFrage(4);
    QCOMPARE(lauf.bildschirm.log, logVorher);
    QCOMPARE(lauf.quiz.zustand().AnzahlRichtig, 1);

    for (int n = 1; n <= AnzahlFragen; ++n)
        lauf.bildschirm.auswahl[n] = 1;
    for (int n = 1; n <= AnzahlFragen; ++n) {
        if (n != 4)
            lauf.quiz.AntwortVerbuchen(n);
    }
    QVERIFY(lauf.quiz.AlleErledigt());
    lauf.zufall.dazuFrage(4);
    lauf.quiz.ZeigeOffeneFrage();
    QCOMPARE(lauf.zufall.uebrig(), std::size_t(1));
}

QTEST_APPLESS_MAIN(TestQuizsteuerung)
#include "tst_quizsteuerung.moc"
