#pragma once

#include "fenster.h"

class Bildfeld;
class QLabel;

// Auswertung: the score sentence and the success rate, and "Ende".
class Auswertungsfenster : public Fenster
{
    Q_OBJECT
public:
    // Builds the result texts for this many right answers, with the user's decimal separator.
    Auswertungsfenster(int anzahlRichtig, Bilder &bilder, const Twips &twips);

    Bildfeld *const Image1;
    QLabel *const AusgabeErfolg;
    QLabel *const Label1;
    QLabel *const AusgabeProzent;
};
