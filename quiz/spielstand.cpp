// The text of a run's state: "webdesign-quiz 1 3f5a09c2 gebucht 4:3 7:1 frage 9:0". Version,
// the catalogue's checksum, the bookings as question:option, then the question on screen with
// its selection (0: none), or "start" or "auswertung". Plain words and numbers, so that
// a platform that keeps the text in a database, a URL or JSON needs no escaping.

#include "spielstand.h"

#include <array>
#include <charconv>
#include <cstdint>

using katalog::AnzahlAntworten;
using katalog::AnzahlFragen;

namespace {

constexpr std::string_view Kopf = "webdesign-quiz 1 ";

// A state booked against other questions or other right options must not be booked against
// these: FNV-1a over every text and every right option of the catalogue.
std::uint32_t katalogPruefsumme()
{
    std::uint32_t h = 2166136261u;
    const auto dazu = [&h](std::string_view text) {
        for (unsigned char c : text)
            h = (h ^ c) * 16777619u;
        h = (h ^ 0xffu) * 16777619u; // ends each text, so that "ab","c" differs from "a","bc"
    };
    for (katalog::Fragennummer n = 1; n <= AnzahlFragen; ++n) {
        const auto &e = katalog::eintrag(n);
        dazu(e.titel);
        dazu(e.frage);
        for (auto antwort : e.antworten)
            dazu(antwort);
        const char richtig = char('0' + e.richtig);
        dazu({&richtig, 1});
    }
    return h;
}

std::string hex8(std::uint32_t wert)
{
    std::array<char, 8> ziffern{};
    for (int i = 7; i >= 0; --i, wert >>= 4)
        ziffern[std::size_t(i)] = "0123456789abcdef"[wert & 0xf];
    return {ziffern.begin(), ziffern.end()};
}

// Reads the next word of text, up to a blank or the end.
std::string_view wort(std::string_view &text)
{
    const auto ende = text.find(' ');
    const auto w = text.substr(0, ende);
    text.remove_prefix(ende == std::string_view::npos ? text.size() : ende + 1);
    return w;
}

// "a:b" with a in 1 … maxA and b in 0 … maxB, digits only.
std::optional<std::pair<int, int>> paar(std::string_view w, int maxA, int maxB)
{
    const auto doppelpunkt = w.find(':');
    if (doppelpunkt == std::string_view::npos)
        return std::nullopt;
    const auto zahl = [](std::string_view z, int lo, int hi) -> std::optional<int> {
        int wert = 0;
        if (z.empty() || z.size() > 2 || (z.size() > 1 && z[0] == '0'))
            return std::nullopt;
        const auto [p, fehler] = std::from_chars(z.data(), z.data() + z.size(), wert);
        if (fehler != std::errc() || p != z.data() + z.size() || wert < lo || wert > hi)
            return std::nullopt;
        return wert;
    };
    const auto a = zahl(w.substr(0, doppelpunkt), 1, maxA);
    const auto b = zahl(w.substr(doppelpunkt + 1), 0, maxB);
    if (!a || !b)
        return std::nullopt;
    return std::pair{*a, *b};
}

} // namespace

std::string alsText(const Spielstand &stand)
{
    std::string text(Kopf);
    text += hex8(katalogPruefsumme());
    text += " gebucht";
    for (const auto &b : stand.gebucht)
        text += ' ' + std::to_string(b.frage) + ':' + std::to_string(b.gegeben);
    if (stand.aufBildschirm)
        text += " frage " + std::to_string(*stand.aufBildschirm) + ':' + std::to_string(stand.auswahl.value_or(0));
    else
        text += stand.gebucht.size() == std::size_t(AnzahlFragen) ? " auswertung" : " start";
    return text;
}

std::optional<Spielstand> ausText(std::string_view text)
{
    if (text.size() > MaxTextlaenge || !text.starts_with(Kopf))
        return std::nullopt;
    text.remove_prefix(Kopf.size());
    if (wort(text) != hex8(katalogPruefsumme()) || wort(text) != "gebucht")
        return std::nullopt;

    Spielstand stand;
    for (;;) {
        const auto w = wort(text);
        if (w == "frage") {
            const auto p = paar(wort(text), AnzahlFragen, AnzahlAntworten);
            if (!p)
                return std::nullopt;
            stand.aufBildschirm = p->first;
            if (p->second != 0)
                stand.auswahl = p->second;
            break;
        }
        if (w == "start" || w == "auswertung") {
            // As alsText names the window: the evaluation once all twelve are booked.
            if ((w == "auswertung") != (stand.gebucht.size() == std::size_t(AnzahlFragen)))
                return std::nullopt;
            break;
        }
        const auto p = paar(w, AnzahlFragen, AnzahlAntworten);
        if (!p || p->second == 0 || stand.gebucht.size() == std::size_t(AnzahlFragen))
            return std::nullopt;
        stand.gebucht.push_back({p->first, p->second, katalog::eintrag(p->first).richtig});
    }
    if (!text.empty())
        return std::nullopt;
    return stand;
}
