/*
 * Builds the start window in three stages: the base class takes title, lines and button, the
 * members add emblem and labels, and the body sets names, tab order and focus.
 */
#include "startfenster.h"

#include "steuerelemente.h"

#include <QLabel>

using namespace aussehen;

Startfenster::Startfenster(Bilder &bilder, const Twips &twips)
    : Fenster({QStringLiteral("Grundlagen des Webdesigns"), 3015,
               {1920, 300, 7620, 300}, {7620, 300, 7620, 4680},
               weiterKnopf(bilder, true)},
              twips)
    , Image1(new Bildfeld(bilder, this))
    , Ueberschrift(beschriftung(this, "Ueberschrift", QStringLiteral("Webdesign"),
                                twips.rechteck({3540, 600, 3795, 735}), arial(28.5, true),
                                Ausrichtung::Rechts, Hintergrund::Deckend))
    , Label1(beschriftung(this, "Label1", QStringLiteral("Grundlagen - Theorie"),
                          twips.rechteck({3180, 1560, 4155, 495}), arial(19.5),
                          Ausrichtung::Rechts, Hintergrund::Deckend))
{
    setObjectName(QStringLiteral("Form1"));
    Image1->setObjectName(QStringLiteral("Image1"));
    // At 96 dpi this gives x 8, y 12, 129 pixels wide and 147 high.
    Image1->setGeometry(twips.rechteck({120, 180, 1935, 2205}));

    // Each call puts its second widget behind its first, so the chain is built from front to back.
    setTabOrder(Label1, Ueberschrift);
    setTabOrder(Ueberschrift, SchaltWeiter);
    SchaltWeiter->setFocus();
    setAccessibleDescription(Ueberschrift->text() + QLatin1Char('\n') + Label1->text());
}
