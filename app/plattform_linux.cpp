#include "plattform.h"

#include "fenster.h"

#include <cstdio>

// A desktop program on Linux is started from a menu or a terminal: the message goes to the
// error output, where the terminal or the session's log shows it.
void meldeStartfehler(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

void quizBeenden()
{
    Programmende();
}
