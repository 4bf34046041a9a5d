/*
 * A constant table in twips holds the control positions of each question window, and a lookup by
 * question number returns a reference into it, which stays valid for the whole run.
 */
#include "fragelayout.h"

#include <cassert>

namespace {

// The standard layout, twips.
constexpr Rechteck L{360, 840, 6375, 1035};
// The four standard rows start 540 twips apart and are 372 high, leaving 168 between them, about
// 11 pixels at 96 dpi.
constexpr Rechteck A1{360, 2460, 6252, 372};
constexpr Rechteck A2{360, 3000, 6252, 372};
constexpr Rechteck A3{360, 3540, 6252, 372};
constexpr Rechteck A4{360, 4080, 6252, 372};
constexpr std::array<Rechteck, 4> A{A1, A2, A3, A4};
constexpr int Oben = 3105;

// Entries must stay in question order, because the lookup goes by position alone.
constexpr std::array<Fragelayout, katalog::AnzahlFragen> Tabelle{{
    /* 1 */ {{360, 780, 7095, 1035}, A, 360, true, 3015},
    /* 2 */ {{420, 720, 5775, 1035}, A, 360, false, Oben},
    /* 3 */ {L, A, 360, false, Oben},
    /* 4 */ {L, {{{360, 2460, 6612, 372}, {360, 3000, 6612, 372}, A3, A4}}, 360, false, Oben},
    /* 5 */ {{420, 780, 6375, 1035}, A, 360, false, Oben},
    /* 6 */ {{360, 780, 5955, 1035}, A, 360, false, Oben},
    /* 7 */ {L, {{{360, 2340, 6555, 552}, {360, 3060, 6252, 372}, {360, 3600, 6012, 552}, {360, 4320, 6012, 495}}},
             360, false, Oben},
    /* 8 */ {{360, 900, 6375, 1035}, {{{360, 2460, 6612, 372}, A2, A3, {360, 4080, 5832, 372}}}, 360, false, Oben},
    /* 9 */ {{420, 780, 6375, 1035}, A, 360, false, Oben},
    /* 10 */ {{360, 900, 6615, 495}, A, 360, false, Oben},
    /* 11 */ {{360, 900, 6375, 1035}, A, 360, false, Oben},
    /* 12 */ {{420, 840, 6135, 1035}, {{{360, 2400, 6252, 372}, {360, 3060, 6252, 372}, {360, 3720, 6252, 435}, {360, 4380, 5592, 435}}},
              420, false, Oben},
}};

} // namespace

const Fragelayout &layoutVonFrage(katalog::Fragennummer n)
{
    // Callers must pass 1 to 12; question 12 reads index 11.
    assert(n >= 1 && n <= katalog::AnzahlFragen);
    return Tabelle[static_cast<std::size_t>(n - 1)];
}
