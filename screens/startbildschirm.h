#pragma once

#include "fenster.h"

class Bildfeld;
class QLabel;

// The start screen (object name Form1): the title of the quiz and the emblem.
class Startbildschirm : public Fenster
{
    Q_OBJECT
public:
    Startbildschirm(Bilder &bilder, const Twips &twips);

    Bildfeld *const Image1;
    QLabel *const Ueberschrift;
    QLabel *const Label1;
};
