// How a click travels through the program: the pupil clicks "Weiter >" on a question window;
// the window calls weiterVonFrage(n), which reads the selected option through Bildschirm, books
// it against the catalogue, hides that window, and either shows the evaluation (all twelve done)
// or draws numbers until an open question comes up and shows its window. Then the handler
// returns to the event loop. Nothing else in the program makes a decision.

#include "quizsteuerung.h"

#include <cmath>
#include <utility>

using katalog::AnzahlFragen;
using katalog::Fragennummer;

Quizsteuerung::Quizsteuerung(Bildschirm &bildschirm, Zufallsquelle &zufall, Quizbericht *bericht)
    : m_bildschirm(bildschirm)
    , m_zufall(zufall)
    , m_bericht(bericht)
{
}

void Quizsteuerung::NeuerDurchlauf()
{
    m_zufall.saeen();
    m_modul.AnzahlRichtig = 0;
    m_modul.FrageErledigt.fill(Offen);
    m_gebucht.clear();
    m_aufBildschirm.reset();
}

std::optional<Fragennummer> Quizsteuerung::ziehung(float r)
{
    const double n = std::floor(static_cast<double>(r) * AnzahlFragen) + 1;
    if (!(n >= 1 && n <= AnzahlFragen)) // also false for NaN
        return std::nullopt;
    return static_cast<std::int16_t>(n);
}

bool Quizsteuerung::istOffen(Fragennummer n) const
{
    return n >= 1 && n <= AnzahlFragen && m_modul.FrageErledigt[n] == Offen;
}

void Quizsteuerung::ZeigeOffeneFrage()
{
    // Drawing with every question done would never end.
    if (AlleErledigt())
        return;
    // Rejection sampling: numbers of done questions are simply drawn again.
    for (;;) {
        const auto n = ziehung(m_zufall.naechste());
        if (n && istOffen(*n)) {
            zeige(*n);
            return;
        }
    }
}

void Quizsteuerung::AntwortVerbuchen(Fragennummer n)
{
    const auto gewaehlt = m_bildschirm.GewaehlteAntwort(n);
    if (!gewaehlt)
        return; // stays open and takes part in later draws
    const bool neu = m_modul.FrageErledigt[n] == Offen;
    buche(n, *gewaehlt);
    // Reported when the question becomes done, not again.
    if (neu && m_bericht)
        m_bericht->antwortGebucht(m_gebucht.back());
}

void Quizsteuerung::buche(Fragennummer n, int gegeben)
{
    const int richtig = katalog::eintrag(n).richtig;
    if (gegeben == richtig)
        ++m_modul.AnzahlRichtig;
    if (m_modul.FrageErledigt[n] == Offen)
        m_gebucht.push_back({n, gegeben, richtig});
    m_modul.FrageErledigt[n] = Erledigt;
}

bool Quizsteuerung::AlleErledigt() const
{
    for (Fragennummer n = 1; n <= AnzahlFragen; ++n) {
        if (m_modul.FrageErledigt[n] == Offen)
            return false;
    }
    return true;
}

void Quizsteuerung::zeige(Fragennummer n)
{
    m_bildschirm.ZeigeFrage(n);
    m_aufBildschirm = n;
}

void Quizsteuerung::zeigeAuswertung()
{
    m_aufBildschirm.reset();
    m_bildschirm.ZeigeAuswertung();
    standMelden();
    if (m_bericht)
        m_bericht->durchlaufFertig(m_modul.AnzahlRichtig);
}

void Quizsteuerung::standMelden()
{
    if (m_bericht)
        m_bericht->standGeaendert(stand());
}

void Quizsteuerung::weiterVomStart()
{
    m_bildschirm.VerbergeStart();
    ZeigeOffeneFrage();
    standMelden();
}

void Quizsteuerung::weiterVonFrage(Fragennummer n)
{
    // A done question's window is gone; a late click from it must not book it twice.
    if (!istOffen(n))
        return;
    AntwortVerbuchen(n);
    m_bildschirm.VerbergeFrage(n);
    m_aufBildschirm.reset();
    if (AlleErledigt()) {
        zeigeAuswertung();
    } else {
        ZeigeOffeneFrage();
        standMelden();
    }
}

void Quizsteuerung::auswahlGeaendert(Fragennummer n)
{
    // Only the question on screen can change what a later session goes on from.
    if (m_aufBildschirm == n && istOffen(n))
        standMelden();
}

Spielstand Quizsteuerung::stand() const
{
    Spielstand s{m_gebucht, m_aufBildschirm, std::nullopt};
    if (m_aufBildschirm)
        s.auswahl = m_bildschirm.GewaehlteAntwort(*m_aufBildschirm);
    return s;
}

bool Quizsteuerung::fortsetzen(const Spielstand &stand)
{
    if (!erreichbar(stand) || (stand.gebucht.empty() && !stand.aufBildschirm))
        return false;
    // The same booking as when the pupil answered, against the catalogue.
    for (const auto &b : stand.gebucht)
        buche(b.frage, b.gegeben);
    m_bildschirm.VerbergeStart();
    if (stand.aufBildschirm) {
        // Selected before the question counts as shown: the selection is part of this one report.
        m_bildschirm.ZeigeFrage(*stand.aufBildschirm);
        if (stand.auswahl)
            m_bildschirm.WaehleAntwort(*stand.aufBildschirm, *stand.auswahl);
        m_aufBildschirm = stand.aufBildschirm;
        standMelden();
    } else {
        zeigeAuswertung();
    }
    return true;
}

bool Quizsteuerung::erreichbar(const Spielstand &stand) const
{
    // From a fresh run only: every question open.
    if (!m_gebucht.empty())
        return false;
    const auto frage = [](int n) { return n >= 1 && n <= AnzahlFragen; };
    const auto option = [](int k) { return k >= 1 && k <= katalog::AnzahlAntworten; };
    std::array<bool, AnzahlFragen + 1> gebucht{};
    for (const auto &b : stand.gebucht) {
        if (!frage(b.frage) || !option(b.gegeben) || std::exchange(gebucht[b.frage], true))
            return false;
    }
    if (!stand.aufBildschirm)
        return !stand.auswahl && (stand.gebucht.empty() || stand.gebucht.size() == std::size_t(AnzahlFragen));
    return frage(*stand.aufBildschirm) && !gebucht[*stand.aufBildschirm] && (!stand.auswahl || option(*stand.auswahl));
}
