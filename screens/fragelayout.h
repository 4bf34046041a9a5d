#pragma once

#include "katalog.h"
#include "twips.h"

#include <array>

// Where the controls of a question window stand. The windows share one layout with small
// differences per question; this table holds them all.
struct Fragelayout {
    Rechteck label1;
    std::array<Rechteck, katalog::AnzahlAntworten> antworten;
    int line1X;           // Line1 runs from here to x 7680 at y 240
    bool hellgrauerKnopf; // SchaltWeiter in light grey instead of the system colour
    int fensterY;         // client area's top on the desktop
};

const Fragelayout &layoutVonFrage(katalog::Fragennummer n);
