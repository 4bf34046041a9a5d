#pragma once

#include "katalog.h"

struct Spielstand;

// What a run tells whoever keeps its result beyond the windows (a learning platform's grade
// book, in the browser): each answer as it is booked, the run's state whenever the pupil can
// see it change, and the run's end. The desktop has no such listener.
struct Buchung {
    katalog::Fragennummer frage;
    int gegeben; // the option the pupil chose, 1 to 4
    int richtig; // the catalogue's correct option

    bool operator==(const Buchung &) const = default;
};

class Quizbericht
{
public:
    virtual ~Quizbericht() = default;

    // An answer was booked: the question is done. Once per question, in the order answered;
    // a question left without an answer is reported when it is answered.
    virtual void antwortGebucht(const Buchung &buchung) = 0;
    // What a reload or a later session would go on from (Spielstand) changed: a question was
    // shown (after the start, an answer booked or a question left open), an option selected on
    // it, or a run taken up again. After antwortGebucht, before durchlaufFertig.
    virtual void standGeaendert(const Spielstand &stand) = 0;
    // All twelve are done and the evaluation has been shown. Once per run.
    virtual void durchlaufFertig(int anzahlRichtig) = 0;
};
