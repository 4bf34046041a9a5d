#include "ergebnistexte.h"

#include "katalog.h"

#include <cmath>

namespace {

// A count as text with a blank in front, where a sign would stand: 12 reads " 12". Counts are
// never negative.
std::string zahlText(int zahl)
{
    // Appended: g++ 12 at -O3 takes " " + std::to_string() for an overlapping copy (-Wrestrict).
    std::string text(1, ' ');
    return text += std::to_string(zahl);
}

} // namespace

std::string Erfolgssatz(int anzahlRichtig)
{
    return "Sie haben von" + zahlText(katalog::AnzahlFragen) + " Fragen" + zahlText(anzahlRichtig)
           + " richtig beantwortet!";
}

std::string Erfolgsquote(int anzahlRichtig, std::string_view dezimaltrenner)
{
    return Erfolgsprozent(anzahlRichtig, dezimaltrenner) + " %";
}

std::string Erfolgsprozent(int anzahlRichtig, std::string_view dezimaltrenner)
{
    const auto prozent = static_cast<float>(static_cast<double>(anzahlRichtig)
                                            / katalog::AnzahlFragen * 100.0);
    // Hundredths of the float's exact value, rounded to nearest (ties to even), as printf and
    // std::to_chars round: a float times 100 is exact in double (24 + 7 bits). Written out
    // rather than with std::to_chars, which the browser build's C++ library (libc++ 13) lacks
    // for floating point; ASCII digits, independent of the C library's locale. Counts are never
    // negative, so neither is the rate.
    const long long hundertstel = std::llrint(static_cast<double>(prozent) * 100.0);
    std::string nachkomma = std::to_string(hundertstel % 100);
    if (nachkomma.size() < 2)
        nachkomma.insert(0, 1, '0');
    return std::to_string(hundertstel / 100) + std::string(dezimaltrenner) + nachkomma;
}
