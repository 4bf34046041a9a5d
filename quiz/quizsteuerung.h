#pragma once

#include "bildschirm.h"
#include "katalog.h"
#include "quizbericht.h"
#include "spielstand.h"
#include "zufallsquelle.h"

#include <array>
#include <cstdint>

// The state of one run. Flags are 16-bit: 0 for false, -1 for true.
struct Module1 {
    std::int16_t AnzahlRichtig = 0;
    // Index n stands for question n; index 0 is unused and stays 0.
    std::array<std::int16_t, katalog::AnzahlFragen + 1> FrageErledigt{};
};

inline constexpr std::int16_t Offen = 0;
inline constexpr std::int16_t Erledigt = -1;

// Makes every decision of the quiz; sees the windows only through Bildschirm. A bericht, where
// given, hears of every booked answer and of the run's end.
class Quizsteuerung
{
public:
    Quizsteuerung(Bildschirm &bildschirm, Zufallsquelle &zufall, Quizbericht *bericht = nullptr);

    void NeuerDurchlauf();
    void ZeigeOffeneFrage();
    void AntwortVerbuchen(katalog::Fragennummer n);
    bool AlleErledigt() const;

    // The whole handling of "Weiter >" on the start window and on the window of question n.
    void weiterVomStart();
    void weiterVonFrage(katalog::Fragennummer n);
    // The pupil selected an option on the window of question n.
    void auswahlGeaendert(katalog::Fragennummer n);

    // The run as it stands, for another process to go on from.
    Spielstand stand() const;
    // Instead of the start window, right after NeuerDurchlauf: the run goes on from stand, with
    // its bookings, its question on screen and that question's selection, or the evaluation
    // where all twelve are booked. False, and nothing changed or shown, for a stand that no run
    // can reach (a question booked twice, the question on screen a done one, numbers out of
    // range) or that has nothing to go on from (the start window). The bericht hears
    // standGeaendert, and durchlaufFertig where the evaluation is shown.
    bool fortsetzen(const Spielstand &stand);

    const Module1 &zustand() const { return m_modul; }

    // The question that a draw of r names: floor(r × 12) + 1, computed in double precision.
    // None for an r outside [0, 1).
    static std::optional<katalog::Fragennummer> ziehung(float r);

private:
    bool istOffen(katalog::Fragennummer n) const;
    // Counts option gegeben of question n against the catalogue and marks it done; notes it
    // among the bookings when it was open.
    void buche(katalog::Fragennummer n, int gegeben);
    // A stand that a run of this catalogue can reach from its start.
    bool erreichbar(const Spielstand &stand) const;
    void zeige(katalog::Fragennummer n);
    void zeigeAuswertung();
    void standMelden();

    Bildschirm &m_bildschirm;
    Zufallsquelle &m_zufall;
    Quizbericht *const m_bericht;
    Module1 m_modul;
    std::vector<Buchung> m_gebucht;                      // in the order booked
    std::optional<katalog::Fragennummer> m_aufBildschirm; // the question shown, if any
};
