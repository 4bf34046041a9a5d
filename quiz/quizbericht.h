#pragma once

#include "katalog.h"

// What a run tells whoever keeps its result beyond the windows (a learning platform's grade
// book, in the browser): each answer as it is booked, and the run's end. The desktop has no
// such listener.
struct Buchung {
    katalog::Fragennummer frage;
    int gegeben; // the option the pupil chose, 1 to 4
    int richtig; // the catalogue's correct option
};

class Quizbericht
{
public:
    virtual ~Quizbericht() = default;

    // An answer was booked: the question is done. Once per question, in the order answered;
    // a question left without an answer is reported when it is answered.
    virtual void antwortGebucht(const Buchung &buchung) = 0;
    // All twelve are done and the evaluation has been shown. Once per run.
    virtual void durchlaufFertig(int anzahlRichtig) = 0;
};
