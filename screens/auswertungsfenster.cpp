/*
 * Builds the window that closes a run: the base class gets title, rules and button, the labels are
 * laid out, and the number of right answers is turned into two texts. Nothing recomputes them
 * later, so the window has to be created when the score is final.
 */
#include "auswertungsfenster.h"

#include "ergebnistexte.h"
#include "steuerelemente.h"

#include <QLabel>
#include <QLocale>

using namespace aussehen;

Auswertungsfenster::Auswertungsfenster(int anzahlRichtig, Bilder &bilder, const Twips &twips)
    : Fenster({QStringLiteral("Auswertung:"), 3105,
               {1980, 240, 7680, 240}, {7680, 240, 7680, 4620},
               {QStringLiteral("Ende"), QStringLiteral("Ende"), bilder.ende(), {6660, 4860, 1215, 735}, false}},
              twips)
    , Image1(new Bildfeld(bilder, this))
    , AusgabeErfolg(beschriftung(this, "AusgabeErfolg", QString(), twips.rechteck({1080, 2640, 6195, 1035}),
                                 arial(12), Ausrichtung::Links, Hintergrund::Deckend))
    , Label1(beschriftung(this, "Label1", QStringLiteral("Erfolgsquote:"),
                          twips.rechteck({1080, 4080, 2415, 555}), arial(19.5),
                          Ausrichtung::Links, Hintergrund::Deckend))
    , AusgabeProzent(beschriftung(this, "AusgabeProzent", QString(), twips.rechteck({3660, 4080, 1995, 555}),
                                  arial(19.5), Ausrichtung::Rechts, Hintergrund::Deckend))
{
    setObjectName(QStringLiteral("Auswertung"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips.rechteck({60, 120, 1875, 2265}));

    // The texts are built once, when the window is created, before it is first shown.
    const std::string trenner = QLocale::system().decimalPoint().toStdString();
    AusgabeErfolg->setText(QString::fromStdString(Erfolgssatz(anzahlRichtig)));
    AusgabeProzent->setText(QString::fromStdString(Erfolgsquote(anzahlRichtig, trenner)));

    // Each call puts its second widget behind its first, so the pairs have to run in chain order,
    // starting from the button.
    setTabOrder(SchaltWeiter, AusgabeErfolg);
    setTabOrder(AusgabeErfolg, Label1);
    setTabOrder(Label1, AusgabeProzent);
    SchaltWeiter->setFocus();
    // Read back from the labels, so this has to come after both setText calls; before them the
    // description would hold only "Erfolgsquote:".
    setAccessibleDescription(AusgabeErfolg->text() + QLatin1Char('\n') + Label1->text() + QLatin1Char(' ')
                             + AusgabeProzent->text());
}
