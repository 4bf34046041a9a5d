#pragma once

#include "fenster.h"

class Bildfeld;
class QLabel;

// The start window (object name Form1): the title of the quiz and the emblem.
class Startfenster : public Fenster
{
    Q_OBJECT
public:
    Startfenster(Bilder &bilder, const Twips &twips);

    Bildfeld *const Image1;
    QLabel *const Ueberschrift;
    QLabel *const Label1;
};
