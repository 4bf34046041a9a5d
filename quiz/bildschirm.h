#pragma once

#include "katalog.h"

#include <optional>

// What the quiz control needs of the windows. The real windows implement it; tests use a fake,
// so that a whole run can be driven without any window.
class Bildschirm
{
public:
    virtual ~Bildschirm() = default;

    // Makes the window of question n visible, in front, in the state it was left in.
    virtual void ZeigeFrage(katalog::Fragennummer n) = 0;
    // Hides it; its controls keep their state.
    virtual void VerbergeFrage(katalog::Fragennummer n) = 0;
    virtual void VerbergeStart() = 0;
    // Creates the evaluation window on its first call (its texts are built then) and shows it.
    virtual void ZeigeAuswertung() = 0;
    // Selects option 1 … 4 on the window of question n, which is shown; a run taken up again
    // puts the pupil's selection back.
    virtual void WaehleAntwort(katalog::Fragennummer n, int option) = 0;
    // The selected option 1 … 4 on the window of question n, or none.
    virtual std::optional<int> GewaehlteAntwort(katalog::Fragennummer n) const = 0;
};
