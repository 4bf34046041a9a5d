// How a click travels through the program: the pupil clicks "Weiter >" on a question window;
// the window calls weiterVonFrage(n), which reads the selected option through Bildschirm, books
// it against the catalogue, hides that window, and either shows the evaluation (all twelve done)
// or draws numbers until an open question comes up and shows its window. Then the handler
// returns to the event loop. Nothing else in the program makes a decision.

#include "quizsteuerung.h"

#include <cmath>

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
            m_bildschirm.ZeigeFrage(*n);
            return;
        }
    }
}

void Quizsteuerung::AntwortVerbuchen(Fragennummer n)
{
    const auto gewaehlt = m_bildschirm.GewaehlteAntwort(n);
    if (!gewaehlt)
        return; // stays open and takes part in later draws
    const int richtig = katalog::eintrag(n).richtig;
    if (*gewaehlt == richtig)
        ++m_modul.AnzahlRichtig;
    // Reported when the question becomes done, not again.
    if (m_bericht && m_modul.FrageErledigt[n] == Offen)
        m_bericht->antwortGebucht({n, *gewaehlt, richtig});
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

void Quizsteuerung::weiterVomStart()
{
    m_bildschirm.VerbergeStart();
    ZeigeOffeneFrage();
}

void Quizsteuerung::weiterVonFrage(Fragennummer n)
{
    // A done question's window is gone; a late click from it must not book it twice.
    if (!istOffen(n))
        return;
    AntwortVerbuchen(n);
    m_bildschirm.VerbergeFrage(n);
    if (AlleErledigt()) {
        m_bildschirm.ZeigeAuswertung();
        if (m_bericht)
            m_bericht->durchlaufFertig(m_modul.AnzahlRichtig);
    } else
        ZeigeOffeneFrage();
}
