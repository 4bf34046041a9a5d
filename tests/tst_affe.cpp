// A pupil who clicks fast, twice, everywhere, with the keyboard and the mouse at once: seeded
// random sequences of events sent to whatever window is visible, until the run ends. After every
// event the quiz must still make sense.
//
//   AFFE_FOLGEN=N   number of sequences (default 200)
//   AFFE_SEED=S     first seed (default 1); a failure names the seed that replays it

#include "ergebnistexte.h"
#include "quizfenster.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <random>

using namespace quizfenster;
using katalog::AnzahlFragen;

namespace {

// The quiz's random source, seeded from the sequence's seed instead of the clock.
class Saatzufall final : public Zufallsquelle
{
public:
    explicit Saatzufall(std::uint32_t saat) : m_gen(saat) { }
    void saeen() override { }
    float naechste() override { return Uhrzufall::ausBits(m_gen()); }

private:
    std::mt19937 m_gen;
};

constexpr int MaxSchritte = 20000;

// Where the pupil is, for a time-out of Qt Test: its watchdog ends the program from a thread of
// its own, which is what happens where a call blocks the event loop and the sequence's own
// watchdog timer cannot fire.
std::atomic<std::uint32_t> laufendeSaat{0};
std::atomic<int> laufenderSchritt{0};
QtMessageHandler vorherigeAusgabe = nullptr;

void ausgabe(QtMsgType typ, const QMessageLogContext &kontext, const QString &text)
{
    if (typ == QtFatalMsg) {
        std::fprintf(stderr, "the random pupil was at seed %u, step %d (replay: AFFE_SEED=%u AFFE_FOLGEN=1)\n",
                     laufendeSaat.load(), laufenderSchritt.load(), laufendeSaat.load());
    }
    vorherigeAusgabe(typ, kontext, text);
}

// Watches one window: takes the update asked for on its native window, and counts what of the
// window is painted meanwhile. Qt's widgets repaint the whole window on such an update and send
// a frame with it; taken here, it sends none.
class Bildwache : public QObject
{
public:
    explicit Bildwache(QWidget *fenster) : m_fenster(fenster) { qApp->installEventFilter(this); }
    bool gekommen = false;
    int gemalt = 0;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest && objekt == m_fenster->windowHandle()) {
            gekommen = true;
            return true;
        }
        if (event->type() == QEvent::Paint && objekt->isWidgetType() && static_cast<QWidget *>(objekt)->window() == m_fenster)
            ++gemalt;
        return false;
    }

private:
    QWidget *m_fenster;
};

// On Wayland the pupil lets the compositor show a window, and its last frame, before the next
// event and between pressing and letting go, as no hand is faster than the display shows what it
// did. Qt 6.4's Wayland client aborts when a window is hidden while its frame-done event is being
// handled on Qt's frame thread (both threads destroy the frame callback, neither under a lock); a
// button draws itself pressed at once and hides its window when let go. libwayland 1.21 drops a
// connection whose requests outrun the compositor. weston 14 crashes when a window goes before
// the compositor configured it at all (tests/wayland/weston_vorzeitig.c shows it without the
// quiz). An update asked for on the native window comes only once no frame of it is on its way;
// the pupil asks again until nothing was painted (and so no frame sent) while it waited. False if
// the compositor did not show the window within 30 s. Elsewhere this returns at once.
bool bildAbwarten(QWidget *fenster)
{
    QWindow *w = fenster->windowHandle();
    if (!w || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return true;
    if (!QTest::qWaitFor([w] { return w->isExposed(); }, 30000))
        return false;
    Bildwache wache(fenster);
    for (int mal = 0; mal < 20; ++mal) {
        const int vorher = wache.gemalt;
        wache.gekommen = false;
        w->requestUpdate();
        // A window the compositor does not show gets no frame done; the pupil goes on then. A
        // busy machine may hold a frame of software rendering back for more than a second.
        if (!QTest::qWaitFor([&] { return wache.gekommen; }, 10000) || wache.gemalt == vorher)
            break;
    }
    return true;
}

class Folge
{
public:
    explicit Folge(std::uint32_t saat)
        : m_saat(saat), m_rng(saat ^ 0x9e3779b9u), m_zufall(saat), m_verwaltung(m_zufall)
    {
        m_schliessen = wahr(0.2); // in some sequences the pupil also closes windows
        // In some sequences presses right after a window shows count as the rest of a double
        // click, as on a real desktop, and the pupil pauses now and then.
        m_doppelklickMs = wahr(0.25) ? 5 : 0;
    }

    // Runs the sequence inside the event loop; returns an empty string or what went wrong.
    QString lauf()
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_doppelklickMs);
        m_verwaltung.zeigeStart();
        m_vorher = m_verwaltung.quiz().zustand();
        QTimer::singleShot(0, &m_kontext, [this] { schritt(); });
        QTimer::singleShot(60000, &m_kontext, [this] { scheitern(QStringLiteral("hangs")); });
        const int rc = qApp->exec();
        if (!m_fehler.isEmpty())
            return m_fehler;
        if (rc != 0)
            return QStringLiteral("exit code %1").arg(rc);
        // The program may only end through a closed window or through "Ende" on the evaluation.
        if (!m_geschlossen && !(m_verwaltung.auswertung() && m_verwaltung.quiz().AlleErledigt()))
            return QStringLiteral("ended before all questions were done");
        return {};
    }

    int schritte() const { return m_schritte; }
    bool fertigGespielt() const { return m_verwaltung.auswertung() != nullptr; }

private:
    bool wahr(double p) { return std::bernoulli_distribution(p)(m_rng); }
    int zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(m_rng); }

    void scheitern(const QString &was)
    {
        if (m_fehler.isEmpty())
            m_fehler = QStringLiteral("step %1: %2").arg(m_schritte).arg(was);
        QCoreApplication::exit(1);
    }

    Fenster *sichtbar() const
    {
        const auto alle = sichtbareFenster();
        return alle.size() == 1 ? qobject_cast<Fenster *>(alle.first()) : nullptr;
    }

    void klickAuf(QWidget *fenster, QPoint pos, bool doppelt)
    {
        QWidget *ziel = fenster->childAt(pos);
        if (!ziel)
            ziel = fenster;
        const QPoint lokal = ziel->mapFrom(fenster, pos);
        if (doppelt)
            return QTest::mouseDClick(ziel, Qt::LeftButton, {}, lokal);
        // A button draws itself pressed at once; the hand lets go once the display showed it.
        QPointer<QWidget> gedrueckt = ziel;
        QTest::mousePress(ziel, Qt::LeftButton, {}, lokal);
        bildAbwarten(fenster);
        if (gedrueckt)
            QTest::mouseRelease(gedrueckt, Qt::LeftButton, {}, lokal);
    }

    void taste(QWidget *fenster)
    {
        static const Qt::Key tasten[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Down,
                                         Qt::Key_Left, Qt::Key_Right, Qt::Key_Space, Qt::Key_Return,
                                         Qt::Key_Enter, Qt::Key_Escape};
        QPointer<QWidget> ziel = fenster->focusWidget() ? fenster->focusWidget() : fenster;
        const Qt::Key taste = tasten[zahl(0, int(std::size(tasten)) - 1)];
        QTest::keyPress(ziel, taste);
        bildAbwarten(fenster);
        if (ziel)
            QTest::keyRelease(ziel, taste);
    }

    // One random event on the visible window.
    void ereignis(Fenster *fenster)
    {
        const QPoint knopf = fenster->SchaltWeiter->geometry().center();
        const int art = zahl(0, 99);
        if (art < 22) {
            klickAuf(fenster, knopf, false);
        } else if (art < 40) {
            if (auto *frage = qobject_cast<Fragefenster *>(fenster))
                klickAuf(fenster, imFenster(frage->Antwort[zahl(0, 3)]).center(), false);
        } else if (art < 58) {
            klickAuf(fenster, QPoint(zahl(0, fenster->width() - 1), zahl(0, fenster->height() - 1)), false);
        } else if (art < 64) {
            klickAuf(fenster, wahr(0.5) ? knopf : QPoint(zahl(0, fenster->width() - 1), zahl(0, fenster->height() - 1)), true);
        } else if (art < 69) {
            // A burst: the next click lands on whatever window the first one brought up.
            klickAuf(fenster, knopf, false);
            if (Fenster *danach = sichtbar(); danach && bildAbwarten(danach))
                klickAuf(danach, knopf, wahr(0.5));
        } else {
            taste(fenster);
        }
    }

    void schritt()
    {
        laufenderSchritt = ++m_schritte;
        if (m_schritte > MaxSchritte)
            return scheitern(QStringLiteral("no end after %1 events").arg(MaxSchritte));
        Fenster *fenster = sichtbar();
        if (!fenster)
            return scheitern(QStringLiteral("%1 windows visible").arg(sichtbareFenster().size()));

        auto *frage = qobject_cast<Fragefenster *>(fenster);
        const auto auswahlVorher = frage ? frage->auswahl() : std::nullopt;
        const auto auswahlAndere = auswahlen(frage);

        if (m_schliessen && wahr(0.01)) {
            m_geschlossen = true;
            fenster->close(); // ends the program: the event loop must return 0
            return;
        }
        if (m_doppelklickMs > 0 && wahr(0.3))
            QTest::qWait(m_doppelklickMs + 1);
        if (!bildAbwarten(fenster))
            return scheitern(QStringLiteral("the compositor did not show the window within 30 s"));
        if (sichtbar() != fenster)
            return scheitern(QStringLiteral("the window changed while nothing was done"));
        // An event that presses "Ende" ends the event loop once this step returns; the step
        // queued below then never runs.
        ereignis(fenster);
        if (!pruefe(frage, auswahlVorher, auswahlAndere))
            return;
        QTimer::singleShot(0, &m_kontext, [this] { schritt(); });
    }

    // The selections of every question window but the acting one.
    std::array<std::optional<int>, AnzahlFragen + 1> auswahlen(const Fragefenster *ausser) const
    {
        std::array<std::optional<int>, AnzahlFragen + 1> a{};
        for (int n = 1; n <= AnzahlFragen; ++n) {
            if (auto *f = m_verwaltung.frage(n); f && f != ausser)
                a[n] = f->auswahl();
        }
        return a;
    }

    bool pruefe(const Fragefenster *frage, std::optional<int> auswahlVorher,
                const std::array<std::optional<int>, AnzahlFragen + 1> &auswahlAndere)
    {
        const Module1 &jetzt = m_verwaltung.quiz().zustand();
        const auto sichtbare = sichtbareFenster();
        if (sichtbare.size() != 1)
            return scheitern(QStringLiteral("%1 windows visible").arg(sichtbare.size())), false;

        int erledigt = 0;
        for (int n = 1; n <= AnzahlFragen; ++n) {
            erledigt += jetzt.FrageErledigt[n] == Erledigt;
            if (m_vorher.FrageErledigt[n] == Erledigt && jetzt.FrageErledigt[n] != Erledigt)
                return scheitern(QStringLiteral("question %1 open again").arg(n)), false;
            if (jetzt.FrageErledigt[n] == Erledigt && m_verwaltung.frage(n)->isVisible())
                return scheitern(QStringLiteral("done question %1 shown").arg(n)), false;
            if (m_vorher.FrageErledigt[n] != jetzt.FrageErledigt[n] && (!frage || frage->nummer() != n))
                return scheitern(QStringLiteral("question %1 booked from another window").arg(n)), false;
        }
        if (jetzt.AnzahlRichtig > erledigt)
            return scheitern(QStringLiteral("%1 right of %2 done").arg(jetzt.AnzahlRichtig).arg(erledigt)), false;

        // An answer is booked once, and counts exactly when the option last selected was right.
        int erwarteterZuwachs = 0;
        if (frage && m_vorher.FrageErledigt[frage->nummer()] != jetzt.FrageErledigt[frage->nummer()])
            erwarteterZuwachs = frage->auswahl() == katalog::eintrag(frage->nummer()).richtig;
        if (jetzt.AnzahlRichtig - m_vorher.AnzahlRichtig != erwarteterZuwachs)
            return scheitern(QStringLiteral("right answers went from %1 to %2")
                                 .arg(m_vorher.AnzahlRichtig).arg(jetzt.AnzahlRichtig)), false;
        if (frage && auswahlVorher && !frage->auswahl())
            return scheitern(QStringLiteral("a selection was cleared")), false;

        // Hidden windows keep their selection.
        const auto andere = auswahlen(frage);
        for (int n = 1; n <= AnzahlFragen; ++n) {
            if (m_verwaltung.frage(n) && m_verwaltung.frage(n) != frage && andere[n] != auswahlAndere[n])
                return scheitern(QStringLiteral("question %1 lost its selection").arg(n)), false;
        }

        if (auto *auswertung = m_verwaltung.auswertung()) {
            if (erledigt != AnzahlFragen)
                return scheitern(QStringLiteral("evaluation with %1 done").arg(erledigt)), false;
            const QString satz = QString::fromStdString(Erfolgssatz(jetzt.AnzahlRichtig));
            const QString quote = QString::fromStdString(
                Erfolgsquote(jetzt.AnzahlRichtig, QLocale::system().decimalPoint().toStdString()));
            if (auswertung->AusgabeErfolg->text() != satz || auswertung->AusgabeProzent->text() != quote)
                return scheitern(QStringLiteral("evaluation texts do not match the count")), false;
        }
        m_vorher = jetzt;
        return true;
    }

    std::uint32_t m_saat;
    std::mt19937 m_rng;
    Saatzufall m_zufall;
    Fensterverwaltung m_verwaltung;
    Module1 m_vorher;
    bool m_schliessen = false;
    int m_doppelklickMs = 0;
    bool m_geschlossen = false;
    int m_schritte = 0;
    QString m_fehler;
    QObject m_kontext; // queued steps die with the sequence
};

} // namespace

class TestAffe : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        vorbereiten();
        vorherigeAusgabe = qInstallMessageHandler(ausgabe);
    }
    void zufallsfolgen();
};

void TestAffe::zufallsfolgen()
{
    const int folgen = qEnvironmentVariableIsSet("AFFE_FOLGEN") ? qEnvironmentVariableIntValue("AFFE_FOLGEN") : 200;
    const auto erste = std::uint32_t(qEnvironmentVariableIsSet("AFFE_SEED") ? qEnvironmentVariableIntValue("AFFE_SEED") : 1);
    long ereignisse = 0;
    int fertig = 0;
    for (int i = 0; i < folgen; ++i) {
        const std::uint32_t saat = erste + std::uint32_t(i);
        laufendeSaat = saat;
        Folge folge(saat);
        const QString fehler = folge.lauf();
        if (!fehler.isEmpty()) {
            QFAIL(qPrintable(QStringLiteral("seed %1: %2 (replay: AFFE_SEED=%1 AFFE_FOLGEN=1)")
                                 .arg(saat).arg(fehler)));
        }
        ereignisse += folge.schritte();
        fertig += folge.fertigGespielt();
    }
    qInfo("%d sequences, %ld events, %d played to the evaluation, 0 invariant violations",
          folgen, ereignisse, fertig);
}

QTEST_MAIN(TestAffe)
#include "tst_affe.moc"
