/*
 * Creates the windows, shows and hides them, and carries signals between them and the quiz
 * control. A press on "Weiter" goes to m_quiz, which has this object as its Bildschirm and can
 * show or hide windows and read or set the chosen option through it. Question windows and the
 * evaluation are built when first asked for and then kept, so a choice outlasts hiding. Closing a
 * window through its frame calls m_programmende.
 */
#include "fensterverwaltung.h"

#include "auswertungsfenster.h"
#include "fragefenster.h"
#include "fragelayout.h"
#include "startfenster.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <QScreen>

#include <utility>

namespace {

double logischeDpi()
{
    const QScreen *schirm = QGuiApplication::primaryScreen();
    return schirm ? schirm->logicalDotsPerInchY() : 96.0;
}

std::size_t index(katalog::Fragennummer n)
{
    return static_cast<std::size_t>(n - 1);
}

} // namespace

// m_quiz receives *this before m_start and the other window members are constructed, so the run is
// started in the body, when they exist. On destruction the windows go first, while the control
// their handlers call and the shared pictures are still there.
Fensterverwaltung::Fensterverwaltung(Zufallsquelle &zufall, std::function<void()> programmende,
                                     Quizbericht *bericht)
    : m_programmende(std::move(programmende))
    , m_twips(logischeDpi())
    , m_quiz(*this, zufall, bericht)
    , m_start(std::make_unique<Startfenster>(m_bilder, m_twips))
{
    QGuiApplication::setWindowIcon(m_bilder.programm());
    m_quiz.NeuerDurchlauf();
    QObject::connect(m_start.get(), &Fenster::weiter, m_start.get(), [this] { m_quiz.weiterVomStart(); });
    endetDasProgramm(m_start.get());
}

// Defined where the window classes are complete, as the unique_ptr members need that to delete
// them.
Fensterverwaltung::~Fensterverwaltung() = default;

void Fensterverwaltung::zeigeStart()
{
    m_start->zeigen();
}

bool Fensterverwaltung::fortsetzen(std::string_view stand)
{
    if (stand.empty())
        return false;
    if (const auto gelesen = ausText(stand); gelesen && m_quiz.fortsetzen(*gelesen))
        return true;
    qWarning("webdesign-quiz: the saved run is not one this version can go on from (another "
             "version's, or damaged); the quiz starts afresh.");
    return false;
}

Fragefenster *Fensterverwaltung::frage(katalog::Fragennummer n) const
{
    return n >= 1 && n <= katalog::AnzahlFragen ? m_fragen[index(n)].get() : nullptr;
}

void Fensterverwaltung::ZeigeFrage(katalog::Fragennummer n)
{
    // No range check here, unlike in frage(): n must be 1 to 12, and question 12 sits in slot 11.
    auto &fenster = m_fragen[index(n)];
    if (!fenster) {
        fenster = std::make_unique<Fragefenster>(katalog::eintrag(n), layoutVonFrage(n), m_bilder, m_twips);
        QObject::connect(fenster.get(), &Fenster::weiter, fenster.get(),
                         [this, n] { m_quiz.weiterVonFrage(n); });
        QObject::connect(fenster.get(), &Fragefenster::auswahlGeaendert, fenster.get(),
                         [this, n] { m_quiz.auswahlGeaendert(n); });
        endetDasProgramm(fenster.get());
    }
    fenster->zeigen();
}

void Fensterverwaltung::VerbergeFrage(katalog::Fragennummer n)
{
    if (auto *fenster = frage(n))
        fenster->verbergen();
}

void Fensterverwaltung::VerbergeStart()
{
    m_start->verbergen();
}

void Fensterverwaltung::ZeigeAuswertung()
{
    if (!m_auswertung) {
        // The score is read once, at creation; showing the window again does not update it.
        m_auswertung = std::make_unique<Auswertungsfenster>(m_quiz.zustand().AnzahlRichtig, m_bilder, m_twips);
        QObject::connect(m_auswertung.get(), &Fenster::weiter, m_auswertung.get(), [this] { m_programmende(); });
        endetDasProgramm(m_auswertung.get());
    }
    m_auswertung->zeigen();
}

void Fensterverwaltung::endetDasProgramm(Fenster *fenster)
{
    QObject::connect(fenster, &Fenster::geschlossen, fenster, [this] { m_programmende(); });
}

void Fensterverwaltung::WaehleAntwort(katalog::Fragennummer n, int option)
{
    // The question must have been shown first: without a window the choice is dropped silently.
    if (auto *fenster = frage(n))
        fenster->waehle(option);
}

std::optional<int> Fensterverwaltung::GewaehlteAntwort(katalog::Fragennummer n) const
{
    const auto *fenster = frage(n);
    return fenster ? fenster->auswahl() : std::nullopt;
}
