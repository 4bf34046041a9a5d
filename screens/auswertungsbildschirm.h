#pragma once

#include "fenster.h"

class Bildfeld;
class QLabel;

// Auswertung: the score sentence and the success rate, and "Ende".
class Auswertungsbildschirm : public Fenster
{
    Q_OBJECT
public:
    // Builds the result texts for this many right answers, with the user's decimal separator.
    Auswertungsbildschirm(int anzahlRichtig, Bilder &bilder, const Twips &twips);

    Bildfeld *const Image1;
    QLabel *const AusgabeErfolg;
    QLabel *const Label1;
    QLabel *const AusgabeProzent;
};
