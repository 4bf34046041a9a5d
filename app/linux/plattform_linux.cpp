#include "plattform.h"

// A desktop program on Linux and other Unix desktops is started from a menu or a terminal: the
// error output, which the terminal or the session's log shows, is the place for the message.
void meldeStartfehler(const QString &)
{
}
