#pragma once

#include <QByteArray>

// Tells the page something (its modules listen): an event of that name on its
// window, with a text, UTF-8, as the event's detail.
void seiteMelden(const char *ereignis, const QByteArray &text = {});
