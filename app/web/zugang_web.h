#pragma once

// The quiz's windows in the browser's accessibility tree (zugang_web.cpp): set up once, when
// the application starts.
void zugangEinrichten();
