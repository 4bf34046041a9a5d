#pragma once

#include <array>
#include <string_view>

// The twelve questions of the quiz. Texts are UTF-8.
namespace katalog {

using Fragennummer = int; // 1 … AnzahlFragen

inline constexpr int AnzahlFragen = 12;
inline constexpr int AnzahlAntworten = 4;

struct Eintrag {
    Fragennummer nummer;
    std::string_view titel;  // window title, "Frage n:"
    std::string_view frage;  // the prompt
    std::array<std::string_view, AnzahlAntworten> antworten; // Antwort1 … Antwort4, top to bottom
    int richtig;             // 1 … 4, the option that earns the point
};

// The entry of question n; n must lie in 1 … AnzahlFragen.
const Eintrag &eintrag(Fragennummer n);

} // namespace katalog
