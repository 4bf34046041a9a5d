/*
 * Fills a question window from a catalogue entry and its layout, and reads, sets and reports the
 * chosen option. Options count from 1 for callers and from 0 in the array. A new choice, whether
 * clicked or made through waehle, goes out as auswahlGeaendert without its number; auswahl then
 * finds it by looking at the buttons, as no separate copy is kept here.
 */
#include "fragefenster.h"

#include "fragelayout.h"
#include "steuerelemente.h"

#include <QLabel>

using namespace aussehen;

namespace {

QString text(std::string_view utf8)
{
    // A string_view need not end in a null character, so the length goes along.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The four options, in a group that a screen reader announces as one.
std::array<Option *, katalog::AnzahlAntworten> optionen(const katalog::Eintrag &eintrag,
                                                        const Fragelayout &layout,
                                                        const Twips &twips, QWidget *fenster)
{
    auto *gruppe = new Optionsgruppe(QStringLiteral("Antworten"), fenster);
    gruppe->setGeometry(fenster->rect()); // the boxes below are in window coordinates
    std::array<Option *, katalog::AnzahlAntworten> antwort{};
    for (std::size_t i = 0; i < antwort.size(); ++i) {
        antwort[i] = new Option(text(eintrag.antworten[i]), gruppe);
        antwort[i]->setObjectName(QStringLiteral("Antwort%1").arg(i + 1));
        antwort[i]->setFont(arial(12));
        antwort[i]->setzeKasten(twips.rechteck(layout.antworten[i]));
    }
    // Comes after the loop, when all four options have their places.
    gruppe->umschliessen();
    return antwort;
}

} // namespace

Fragefenster::Fragefenster(const katalog::Eintrag &eintrag, const Fragelayout &layout,
                           Bilder &bilder, const Twips &twips)
    : Fenster({text(eintrag.titel), layout.fensterY,
               {layout.line1X, 240, 7680, 240}, {7680, 240, 7680, 4620},
               weiterKnopf(bilder, layout.hellgrauerKnopf)},
              twips)
    , Label1(beschriftung(this, "Label1", text(eintrag.frage), twips.rechteck(layout.label1),
                          arial(12), Ausrichtung::Links, Hintergrund::Transparent))
    , Antwort(optionen(eintrag, layout, twips, this))
    , m_nummer(eintrag.nummer)
{
    setObjectName(QStringLiteral("Frage%1").arg(m_nummer));
    // The button first: it has the focus when the window first shows.
    setTabOrder(SchaltWeiter, Label1);
    setTabOrder(Label1, Antwort[0]);
    for (std::size_t i = 1; i < Antwort.size(); ++i)
        setTabOrder(Antwort[i - 1], Antwort[i]);
    SchaltWeiter->setFocus();
    for (Option *option : Antwort) {
        // toggled also fires for an option that loses its mark. Passing on only the one switched
        // on gives a single signal when the choice moves from 1 to 3.
        connect(option, &QAbstractButton::toggled, this, [this](bool an) {
            if (an)
                emit auswahlGeaendert();
        });
    }
    // The focus starts on the button; a screen reader tells the question with the window.
    setAccessibleDescription(Label1->text());
}

std::optional<int> Fragefenster::auswahl() const
{
    for (std::size_t i = 0; i < Antwort.size(); ++i) {
        if (Antwort[i]->isChecked())
            return int(i + 1);
    }
    return std::nullopt;
}

void Fragefenster::waehle(int option)
{
    // Numbers outside 1 to 4 are ignored. Option 3 checks Antwort[2]; if it was checked already,
    // nothing toggles and no signal goes out.
    if (option >= 1 && option <= int(Antwort.size()))
        Antwort[std::size_t(option - 1)]->setChecked(true);
}
