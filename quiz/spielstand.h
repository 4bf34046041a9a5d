#pragma once

#include "katalog.h"
#include "quizbericht.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A run as far as it can go on in another process: after a reload of the page, or in an
// attempt that a learning platform kept open. The answers booked, in the order booked, and the
// question on screen with the option selected there. The future draws are not part of it: a
// question still open is drawn anew, as in any run.
struct Spielstand {
    std::vector<Buchung> gebucht;
    // None on the start window, and on the evaluation once all twelve are booked.
    std::optional<katalog::Fragennummer> aufBildschirm;
    std::optional<int> auswahl; // 1 … 4, on the question on screen

    bool operator==(const Spielstand &) const = default;
};

// The state as one line of ASCII for the platform to keep, with what it was written by (its
// format and the catalogue it booked against), at most MaxTextlaenge characters.
std::string alsText(const Spielstand &stand);
// The state written by alsText of a build with this format and this catalogue, or none for
// anything else: another build's, damaged, over-long, numbers out of range. Whether a run can
// reach it (each question booked once, the question on screen an open one) is for
// Quizsteuerung::fortsetzen to tell.
std::optional<Spielstand> ausText(std::string_view text);

inline constexpr std::size_t MaxTextlaenge = 256;
