#pragma once

#include "aussehen.h"
#include "bildschirm.h"
#include "fenster.h"
#include "katalog.h"
#include "twips.h"
#include "quizsteuerung.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>

class Auswertungsfenster;
class Fragefenster;
class Startfenster;

// The fourteen windows behind Bildschirm. Each is created on its first show (the start window
// at once) and lives, hidden or visible, until the program ends.
class Fensterverwaltung final : public Bildschirm
{
public:
    // Creates the start window and, with it, starts the run. programmende ends the program when
    // the pupil is done: "Ende" on the evaluation, or any window closed through its frame. The
    // quiz control reports the run to bericht, where given.
    explicit Fensterverwaltung(Zufallsquelle &zufall, std::function<void()> programmende = Programmende,
                               Quizbericht *bericht = nullptr);
    ~Fensterverwaltung() override;

    // Program start: shows the start window.
    void zeigeStart();
    // Program start instead of zeigeStart, with a run's state as alsText wrote it (a reload in
    // the browser, an attempt that a learning platform kept open): the run goes on from there.
    // False for an empty text; false, with a line on the error output, for one that this build
    // cannot go on from; the start window is then still to be shown.
    bool fortsetzen(std::string_view stand);

    Startfenster *start() const { return m_start.get(); }
    // The window of question n, or null while it has not been shown yet.
    Fragefenster *frage(katalog::Fragennummer n) const;
    Auswertungsfenster *auswertung() const { return m_auswertung.get(); }
    const Quizsteuerung &quiz() const { return m_quiz; }

    void ZeigeFrage(katalog::Fragennummer n) override;
    void VerbergeFrage(katalog::Fragennummer n) override;
    void VerbergeStart() override;
    void ZeigeAuswertung() override;
    void WaehleAntwort(katalog::Fragennummer n, int option) override;
    std::optional<int> GewaehlteAntwort(katalog::Fragennummer n) const override;

private:
    void endetDasProgramm(Fenster *fenster);

    const std::function<void()> m_programmende;
    const Twips m_twips;
    Bilder m_bilder;
    Quizsteuerung m_quiz;
    std::unique_ptr<Startfenster> m_start;
    std::array<std::unique_ptr<Fragefenster>, katalog::AnzahlFragen> m_fragen;
    std::unique_ptr<Auswertungsfenster> m_auswertung;
};
