#include "plattform.h"

#include "fenster.h"

#include <windows.h>

#include <cstdio>

// A GUI program on Windows has no console to write to: the message comes in a message box (and
// on the error output too, where a console or a redirection catches it).
void meldeStartfehler(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()),
                L"Grundlagen des Webdesigns", MB_OK | MB_ICONERROR);
}

void quizBeenden()
{
    Programmende();
}
