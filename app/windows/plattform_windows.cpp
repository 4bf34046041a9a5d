#include "plattform.h"

#include <windows.h>

// A GUI program on Windows has no console to write to: the message comes in a message box.
void meldeStartfehler(const QString &text)
{
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()),
                L"Grundlagen des Webdesigns", MB_OK | MB_ICONERROR);
}
