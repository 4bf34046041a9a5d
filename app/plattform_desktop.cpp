#include "plattform.h"

#include "fenster.h"

// What Linux and Windows have in common: the event loop returns when the quiz ends, and the
// emblem's pictures are built into the program.

void quizBeenden()
{
    Programmende();
}

bool emblemBereitstellen()
{
    return true; // built in
}
