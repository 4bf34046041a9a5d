#pragma once

#include <string>
#include <string_view>

// The two texts of the evaluation, UTF-8.

// "Sie haben von 12 Fragen 7 richtig beantwortet!"
std::string Erfolgssatz(int anzahlRichtig);

// "58,33 %": the rate with two decimals, ASCII digits and the given decimal separator.
// Independent of the C library's locale.
std::string Erfolgsquote(int anzahlRichtig, std::string_view dezimaltrenner);

// "58,33": the same rate without its unit, for whoever keeps the score as a number.
std::string Erfolgsprozent(int anzahlRichtig, std::string_view dezimaltrenner);
