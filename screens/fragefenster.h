#pragma once

#include "fenster.h"
#include "katalog.h"

#include <array>
#include <optional>

class Option;
class QLabel;
struct Fragelayout;

// Frage1 … Frage12: one question, its four options, and "Weiter >".
class Fragefenster : public Fenster
{
    Q_OBJECT
public:
    Fragefenster(const katalog::Eintrag &eintrag, const Fragelayout &layout, Bilder &bilder,
                 const Twips &twips);

    // The selected option 1 … 4, or none.
    std::optional<int> auswahl() const;
    // Selects option 1 … 4, as a click on it would.
    void waehle(int option);

    katalog::Fragennummer nummer() const { return m_nummer; }

    QLabel *const Label1;
    const std::array<Option *, katalog::AnzahlAntworten> Antwort;

signals:
    // Another option was selected.
    void auswahlGeaendert();

private:
    const katalog::Fragennummer m_nummer;
};
