/*
 * Keeps the quiz's questions as a table fixed at compile time and hands out single entries by
 * question number. A check during compilation ties each entry's number to its place, so the lookup
 * can index directly instead of searching. The control books answers against the correct option
 * found here, and the saved run's checksum covers the titles, prompts, options and correct
 * options. Editing one of them therefore normally makes ausText refuse runs saved before the
 * change.
 */
#include "katalog.h"

#include <cassert>

namespace katalog {
namespace {

// Every character matters: the first option of question 1 really ends with a blank.
constexpr std::array<Eintrag, AnzahlFragen> Fragen{{
    {1, "Frage 1:", "Wozu verwendet man Frames?",
     {"Zum Aufteilen von Bildern ", "Zum Einrahmen von Grafiken", "Zum Einrahmen von Text",
      "Zum Aufteilen von Webseiten in einzelne Regionen"},
     4},
    {2, "Frage 2:", "Wodurch wird die Qualität der Typografie am wenigsten beeinflusst?",
     {"Zeilenabstand", "Schriftart", "Schriftgröße", "Absatzausrichtung"},
     4},
    {3, "Frage 3:", "Wieviel Platz sollte Text auf einer Webseite maximal belegen?",
     {"20%", "50%", "30%", "70%"},
     3},
    {4, "Frage 4:", "Welcher Farbmodus wird bei der Darstellung am Bildschirm verwendet?",
     {"Pantone", "PAL-Modus", "RGB-Modus", "CMYK-Modus"},
     3},
    {5, "Frage 5:", "Was versteht man unter Anti-Aliasing?",
     {"Das Fälschen von Farben", "Das Glätten von Kanten", "Das Verzerren von Grafiken",
      "Das Einfärben von Grafiken"},
     2},
    {6, "Frage 6:", "Was ist kein gültiges Format für Video-Filme?",
     {"Quick Time", "AVI", "PNG", "MPEG"},
     3},
    {7, "Frage 7:", "Welche der folgenden Aussagen ist falsch?",
     {"Ein Counter zählt die Anzahl der Wörter auf einer Webseite",
      "Werbebanner sind animierte Balken für Werbezwecke",
      "Rolloverschaltflächen ändern sich bei Mauskontakt",
      "Formulare dienen der direkten Kontaktaufnahme mit dem Besucher einer Webseite"},
     1},
    {8, "Frage 8:", "Was ist positiv beim Erstellen einer Webseite?",
     {"Seiten sollten möglichst gefüllt sein",
      "Viele Animationen wecken das Interesse der Besucher",
      "Weißer Raum unterstützt die Lesbarkeit", "Das Layout sollte sich möglichst oft ändern"},
     3},
    {9, "Frage 9:", "Welche Farbe wirkt besonders beruhigend?",
     {"gelb", "schwarz", "violett", "grün"},
     4},
    {10, "Frage 10:", "Was versteht man unter der Sampling-Rate?",
     {"Frequenzumfang einer Audio-Datei", "Dynamischer Umfang einer Audio-Datei",
      "Auflösung einer Audio-Datei", "Speicherbedarf einer Audio-Datei"},
     1},
    {11, "Frage 11:", "Was sind Schusterjungen im Druckerjargon?",
     {"Einzelne Zeilen im Dokument", "Einzelne Zeilen am Anfang einer Spalte",
      "Einzelne Zeilen am Anfang einer Seite", "Einzelne Zeilen am Ende einer Seite"},
     4},
    {12, "Frage 12:",
     "Welches der folgenden Verhältnisse legt am ehesten einen Goldenen Schnitt fest?",
     {"5 : 6", "5 : 7", "5 : 8", "5 : 9"},
     3},
}};

// Entry i must carry number i + 1: index 4 holds question 5. Swapped or repeated numbers fail, and
// so does a forgotten last entry, which would be filled with zeros.
constexpr bool wohlgeformt()
{
    for (int i = 0; i < AnzahlFragen; ++i) {
        if (Fragen[i].nummer != i + 1 || Fragen[i].richtig < 1 || Fragen[i].richtig > AnzahlAntworten)
            return false;
    }
    return true;
}
static_assert(wohlgeformt(), "entries must be numbered 1 … 12 with a correct option 1 … 4");

} // namespace

// The reference points into the constant table, so it stays valid for the whole program and
// callers need not copy the entry.
const Eintrag &eintrag(Fragennummer n)
{
    // Checked only in builds without NDEBUG; otherwise keeping n in range is up to the caller.
    assert(n >= 1 && n <= AnzahlFragen);
    // Question 1 is at index 0 and question 12 at index 11.
    return Fragen[static_cast<std::size_t>(n - 1)];
}

} // namespace katalog
