#include "plattform.h"

#include "fenster.h"

// What Linux and Windows have in common: the event loop returns when the quiz ends, the
// emblem's pictures are built into the program, and nobody beyond the windows hears of the run.

void plattformEinrichten()
{
    // The desktop brings all the program needs.
}

void quizBeenden()
{
    Programmende();
}

bool emblemBereitstellen()
{
    return true; // built in
}

Quizbericht *quizBericht()
{
    return nullptr;
}

std::string gespeicherterStand()
{
    return {};
}
