#include "quizsteuerung.h"
#include "skriptzufall.h"

#include <QTest>

#include <vector>

#include <cmath>
#include <limits>
#include <map>

using katalog::AnzahlFragen;

Q_DECLARE_METATYPE(Spielstand)

namespace QTest {
// Failures name the state as the platform would keep it.
template <>
char *toString(const Spielstand &stand)
{
    return qstrdup(alsText(stand).c_str());
}
} // namespace QTest

namespace {

// What a fake records: its own log, and the one both fakes share, where a report's place among
// the windows' changes shows.
class Notizen
{
public:
    QStringList log;
    QStringList *ablauf = nullptr;

protected:
    void notiere(const QString &eintrag)
    {
        log << eintrag;
        if (ablauf)
            *ablauf << eintrag;
    }
};

// Records what the quiz control does to the windows and holds the pupil's selections.
class FakeBildschirm final : public Bildschirm, public Notizen
{
public:
    void ZeigeFrage(int n) override { notiere(QStringLiteral("zeige %1").arg(n)); sichtbar = n; }
    void VerbergeFrage(int n) override
    {
        notiere(QStringLiteral("verberge %1").arg(n));
        if (sichtbar == n)
            sichtbar = 0;
    }
    void VerbergeStart() override { notiere(QStringLiteral("verberge start")); sichtbar = 0; }
    void WaehleAntwort(int n, int option) override
    {
        notiere(QStringLiteral("waehle %1: %2").arg(n).arg(option));
        auswahl[n] = option;
    }
    void ZeigeAuswertung() override { notiere(QStringLiteral("auswertung")); sichtbar = -1; }
    std::optional<int> GewaehlteAntwort(int n) const override
    {
        const auto it = auswahl.find(n);
        return it == auswahl.end() ? std::nullopt : it->second;
    }

    int sichtbar = 0; // question shown, -1 for the evaluation, 0 for none
    std::map<int, std::optional<int>> auswahl;
};

// Records what the quiz control reports: "frage n: gegeben g, richtig k", then "fertig r".
class FakeBericht final : public Quizbericht, public Notizen
{
public:
    void antwortGebucht(const Buchung &b) override
    {
        notiere(QStringLiteral("frage %1: gegeben %2, richtig %3").arg(b.frage).arg(b.gegeben).arg(b.richtig));
    }
    void standGeaendert(const Spielstand &stand) override { staende.push_back(stand); }
    void durchlaufFertig(int anzahlRichtig) override { notiere(QStringLiteral("fertig %1").arg(anzahlRichtig)); }

    std::vector<Spielstand> staende;
};

struct Lauf {
    Lauf()
    {
        bildschirm.ablauf = &ablauf;
        bericht.ablauf = &ablauf;
    }

    QStringList ablauf; // what the windows saw and the bericht heard, in one order
    FakeBildschirm bildschirm;
    Skriptzufall zufall;
    FakeBericht bericht;
    Quizsteuerung quiz{bildschirm, zufall, &bericht};
};

int richtigeAntwort(int n) { return katalog::eintrag(n).richtig; }
int falscheAntwort(int n) { return richtigeAntwort(n) % 4 + 1; }

Buchung gebucht(int n, int gegeben) { return {n, gegeben, richtigeAntwort(n)}; }

// Drives a fresh run through the questions in reihenfolge, each answered with antworten's option
// (0: left without one); the draw after the last one names naechste, or the evaluation follows.
void spiele(Lauf &lauf, const QList<int> &reihenfolge, const QList<int> &antworten, int naechste)
{
    lauf.quiz.NeuerDurchlauf();
    lauf.zufall.dazuFrage(reihenfolge.first());
    lauf.quiz.weiterVomStart();
    for (int i = 0; i < reihenfolge.size(); ++i) {
        const int n = reihenfolge[i];
        if (antworten[i])
            lauf.bildschirm.auswahl[n] = antworten[i];
        lauf.zufall.dazuFrage(i + 1 < reihenfolge.size() ? reihenfolge[i + 1] : naechste);
        lauf.quiz.weiterVonFrage(n);
    }
}

const char *const KopfUndKatalog = "webdesign-quiz 1 "; // then the catalogue's checksum

QString ohneKopf(const std::string &text)
{
    // "webdesign-quiz 1 <checksum> gebucht …" without the parts that no test writes by hand
    return QString::fromStdString(text).section(u' ', 3);
}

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
    void standGemeldet();
    void standAlsText_data();
    void standAlsText();
    void fremderText_data();
    void fremderText();
    void fortsetzen_data();
    void fortsetzen();
    void unerreichbarerStand_data();
    void unerreichbarerStand();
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
    QCOMPARE(lauf.ablauf.mid(lauf.ablauf.size() - 4),
             QStringList({berichtSoll.at(berichtSoll.size() - 2), QStringLiteral("verberge %1").arg(reihenfolge.last()),
                          QStringLiteral("auswertung"), berichtSoll.last()}));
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

// The run's state is reported whenever what a reload would go on from changes, with the
// selection on the question on screen, and not for a window that is not the one shown.
void TestQuizsteuerung::standGemeldet()
{
    Lauf lauf;
    lauf.quiz.NeuerDurchlauf();
    lauf.zufall.dazuFrage(3);
    lauf.quiz.weiterVomStart();
    QCOMPARE(lauf.bericht.staende.back(), (Spielstand{{}, 3, std::nullopt}));
    lauf.bildschirm.auswahl[3] = 2;
    lauf.quiz.auswahlGeaendert(3);
    QCOMPARE(lauf.bericht.staende.back(), (Spielstand{{}, 3, 2}));
    lauf.quiz.auswahlGeaendert(7); // no window of 7 is on screen
    QCOMPARE(lauf.bericht.staende.size(), std::size_t(2));

    lauf.zufall.dazuFrage(7);
    lauf.quiz.weiterVonFrage(3);
    QCOMPARE(lauf.bericht.staende.back(), (Spielstand{{gebucht(3, 2)}, 7, std::nullopt}));
    QCOMPARE(lauf.bericht.staende.size(), std::size_t(3));
    // Left without an answer: another question on screen, the bookings as they were.
    lauf.zufall.dazuFrage(5);
    lauf.quiz.weiterVonFrage(7);
    QCOMPARE(lauf.bericht.staende.back(), (Spielstand{{gebucht(3, 2)}, 5, std::nullopt}));
    QCOMPARE(lauf.quiz.stand(), lauf.bericht.staende.back());
}

void TestQuizsteuerung::standAlsText_data()
{
    QTest::addColumn<QList<int>>("reihenfolge");
    QTest::addColumn<QList<int>>("antworten");
    QTest::addColumn<int>("auswahl"); // on the question on screen, 0 for none
    QTest::addColumn<QString>("text"); // without the version and the catalogue's checksum
    QTest::newRow("first question") << QList<int>{} << QList<int>{} << 0 << "gebucht frage 6:0";
    QTest::newRow("selected on the first") << QList<int>{} << QList<int>{} << 4 << "gebucht frage 6:4";
    QTest::newRow("one left open") << QList<int>{9, 2} << QList<int>{3, 0} << 1 << "gebucht 9:3 frage 6:1";
    QList<int> alle, antworten;
    for (int n = 12; n >= 1; --n) {
        alle << n;
        antworten << (n % 4 + 1);
    }
    QTest::newRow("the evaluation") << alle << antworten << 0
                                    << "gebucht 12:1 11:4 10:3 9:2 8:1 7:4 6:3 5:2 4:1 3:4 2:3 1:2 auswertung";
}

// What a run writes, it reads back as it was, through a fresh process's quiz control.
void TestQuizsteuerung::standAlsText()
{
    QFETCH(QList<int>, reihenfolge);
    QFETCH(QList<int>, antworten);
    QFETCH(int, auswahl);
    QFETCH(QString, text);
    Lauf lauf;
    if (reihenfolge.isEmpty()) {
        lauf.quiz.NeuerDurchlauf();
        lauf.zufall.dazuFrage(6);
        lauf.quiz.weiterVomStart();
    } else {
        spiele(lauf, reihenfolge, antworten, 6);
    }
    if (auswahl)
        lauf.bildschirm.auswahl[6] = auswahl;
    const std::string geschrieben = alsText(lauf.quiz.stand());
    QVERIFY(QString::fromStdString(geschrieben).startsWith(QLatin1String(KopfUndKatalog)));
    QCOMPARE(ohneKopf(geschrieben), text);
    QVERIFY(geschrieben.size() <= MaxTextlaenge);
    QCOMPARE(ausText(geschrieben), std::optional(lauf.quiz.stand()));
}

void TestQuizsteuerung::fremderText_data()
{
    QTest::addColumn<QString>("text"); // KOPF: this build's version and checksum; SUMME: the checksum
    QTest::newRow("this build's") << "KOPF gebucht 4:3 frage 7:2"; // the control: read
    QTest::newRow("empty") << "";
    QTest::newRow("another version") << "webdesign-quiz 2 SUMME gebucht 4:3 frage 7:2";
    QTest::newRow("another catalogue") << "webdesign-quiz 1 00000000 gebucht 4:3 frage 7:2";
    QTest::newRow("cut off") << "KOPF gebucht 4:3 frage 7";
    QTest::newRow("nothing after the bookings") << "KOPF gebucht 4:3";
    QTest::newRow("option 5") << "KOPF gebucht 4:5 frage 7:2";
    QTest::newRow("booked without an option") << "KOPF gebucht 4:0 frage 7:2";
    QTest::newRow("question 13") << "KOPF gebucht 13:1 frage 7:2";
    QTest::newRow("question 0") << "KOPF gebucht 4:3 frage 0:0";
    QTest::newRow("a leading zero") << "KOPF gebucht 04:3 frage 7:2";
    QTest::newRow("a sign") << "KOPF gebucht +4:3 frage 7:2";
    QTest::newRow("two blanks") << "KOPF gebucht  4:3 frage 7:2";
    QTest::newRow("something after the end") << "KOPF gebucht 4:3 frage 7:2 x";
    QTest::newRow("the evaluation after one") << "KOPF gebucht 4:3 auswertung";
    QTest::newRow("thirteen booked") << "KOPF gebucht 1:1 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1 11:1 12:1 1:1 auswertung";
    QTest::newRow("over-long") << "KOPF gebucht 4:3 frage 7:2" + QString(300, u' ');
}

// Anything but what this build writes is refused whole, whatever it is (the control row excepted).
void TestQuizsteuerung::fremderText()
{
    QFETCH(QString, text);
    const std::string eigener = alsText({});
    const QString kopf = QString::fromStdString(eigener).section(u' ', 0, 2);
    const QString stand = QString(text).replace(QLatin1String("KOPF"), kopf).replace(QLatin1String("SUMME"), kopf.section(u' ', 2));
    const auto gelesen = ausText(stand.toStdString());
    if (QLatin1String(QTest::currentDataTag()) == QLatin1String("this build's"))
        QCOMPARE(gelesen, std::optional(Spielstand{{gebucht(4, 3)}, 7, 2}));
    else
        QCOMPARE(gelesen, std::nullopt);
}

void TestQuizsteuerung::fortsetzen_data()
{
    QTest::addColumn<QList<int>>("reihenfolge");
    QTest::addColumn<QList<int>>("antworten");
    QTest::addColumn<int>("auswahl");
    QList<int> elf{3, 1, 4, 10, 5, 9, 2, 6, 12, 8, 11};
    QTest::newRow("at the start's first question") << QList<int>{} << QList<int>{} << 0;
    QTest::newRow("one booked, one left open, a selection") << QList<int>{9, 2} << QList<int>{3, 0} << 1;
    QTest::newRow("eleven booked") << elf << QList<int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3} << 2;
}

// A run that goes on in a new process: the same bookings and the same question on screen with
// its selection, nothing reported again; then finished there, the same as in one sitting.
void TestQuizsteuerung::fortsetzen()
{
    QFETCH(QList<int>, reihenfolge);
    QFETCH(QList<int>, antworten);
    QFETCH(int, auswahl);
    const int offen = 7;
    Lauf vorher;
    if (reihenfolge.isEmpty()) {
        vorher.quiz.NeuerDurchlauf();
        vorher.zufall.dazuFrage(offen);
        vorher.quiz.weiterVomStart();
    } else {
        spiele(vorher, reihenfolge, antworten, offen);
    }
    if (auswahl) {
        vorher.bildschirm.auswahl[offen] = auswahl;
        vorher.quiz.auswahlGeaendert(offen);
    }
    const Spielstand stand = vorher.bericht.staende.back();

    Lauf lauf;
    lauf.quiz.NeuerDurchlauf();
    QVERIFY(lauf.quiz.fortsetzen(stand));
    QStringList soll{"verberge start", QStringLiteral("zeige %1").arg(offen)};
    if (auswahl)
        soll << QStringLiteral("waehle %1: %2").arg(offen).arg(auswahl);
    QCOMPARE(lauf.bildschirm.log, soll);
    QCOMPARE(lauf.bericht.staende, std::vector<Spielstand>{stand});
    QVERIFY(lauf.bericht.log.isEmpty());
    QCOMPARE(lauf.quiz.zustand().AnzahlRichtig, vorher.quiz.zustand().AnzahlRichtig);
    QCOMPARE(lauf.quiz.zustand().FrageErledigt, vorher.quiz.zustand().FrageErledigt);
    QCOMPARE(lauf.zufall.uebrig(), std::size_t(0));

    // The rest of the run, here and in the process that did not stop: the same end.
    for (Lauf *l : {&vorher, &lauf}) {
        QList<int> rest;
        for (int n = 1; n <= AnzahlFragen; ++n) {
            if (l->quiz.zustand().FrageErledigt[n] == Offen && n != offen)
                rest << n;
        }
        l->bildschirm.auswahl[offen] = richtigeAntwort(offen);
        for (int n : rest)
            l->zufall.dazuFrage(n);
        l->quiz.weiterVonFrage(offen);
        for (int n : rest) {
            l->bildschirm.auswahl[n] = falscheAntwort(n);
            l->quiz.weiterVonFrage(n);
        }
        QCOMPARE(l->bildschirm.sichtbar, -1);
    }
    QCOMPARE(lauf.bericht.log.last(), vorher.bericht.log.last());
    QCOMPARE(lauf.quiz.stand(), vorher.quiz.stand());

    // The finished run taken up once more shows its evaluation and draws nothing.
    Lauf danach;
    danach.quiz.NeuerDurchlauf();
    QVERIFY(danach.quiz.fortsetzen(lauf.quiz.stand()));
    QCOMPARE(danach.bildschirm.log, QStringList({"verberge start", "auswertung"}));
    QCOMPARE(danach.bericht.log, QStringList{vorher.bericht.log.last()});
    QCOMPARE(danach.quiz.zustand().AnzahlRichtig, vorher.quiz.zustand().AnzahlRichtig);
}

void TestQuizsteuerung::unerreichbarerStand_data()
{
    QTest::addColumn<Spielstand>("stand");
    QTest::newRow("the start window") << Spielstand{};
    QTest::newRow("a question booked twice") << Spielstand{{gebucht(4, 1), gebucht(4, 2)}, 7, std::nullopt};
    QTest::newRow("the question on screen done") << Spielstand{{gebucht(4, 1)}, 4, std::nullopt};
    QTest::newRow("a selection without a question") << Spielstand{{gebucht(4, 1)}, std::nullopt, 2};
    QTest::newRow("no question before the end") << Spielstand{{gebucht(4, 1)}, std::nullopt, std::nullopt};
    QTest::newRow("option 0") << Spielstand{{gebucht(4, 0)}, 7, std::nullopt};
    QTest::newRow("question 13") << Spielstand{{gebucht(4, 1)}, 13, std::nullopt};
    QTest::newRow("selection 5") << Spielstand{{}, 7, 5};
}

// A state that no run can reach changes nothing and shows nothing: the start window follows.
void TestQuizsteuerung::unerreichbarerStand()
{
    QFETCH(Spielstand, stand);
    Lauf lauf;
    lauf.quiz.NeuerDurchlauf();
    QVERIFY(!lauf.quiz.fortsetzen(stand));
    QVERIFY(lauf.bildschirm.log.isEmpty());
    QVERIFY(lauf.bericht.staende.empty());
    QCOMPARE(lauf.quiz.zustand().AnzahlRichtig, 0);
    QVERIFY(!lauf.quiz.AlleErledigt());
    QCOMPARE(lauf.quiz.stand(), Spielstand{});
}

QTEST_APPLESS_MAIN(TestQuizsteuerung)
#include "tst_quizsteuerung.moc"
