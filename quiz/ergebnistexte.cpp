#include "ergebnistexte.h"

#include "katalog.h"

#include <array>
#include <charconv>

namespace {

// A count as text with a blank in front, where a sign would stand: 12 reads " 12". Counts are
// never negative.
std::string zahlText(int zahl)
{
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
    const auto prozent = static_cast<float>(static_cast<double>(anzahlRichtig)
                                            / katalog::AnzahlFragen * 100.0);
    std::array<char, 64> puffer{};
    // std::to_chars ignores the locale and rounds the float's exact value to nearest.
    const auto [ende, fehler] = std::to_chars(puffer.data(), puffer.data() + puffer.size(),
                                              prozent, std::chars_format::fixed, 2);
    std::string text(puffer.data(), fehler == std::errc{} ? ende : puffer.data());
    if (const auto punkt = text.find('.'); punkt != std::string::npos)
        text.replace(punkt, 1, dezimaltrenner);
    return text + " %";
}
