#pragma once

#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

class Bilder;

// A radio button whose text wraps inside its box (a stock QRadioButton keeps one line) and that
// reacts to a click anywhere on its box.
class Option : public QRadioButton
{
    Q_OBJECT
public:
    Option(const QString &text, QWidget *eltern);

    // Places the option in its box. A text that needs more lines than the box holds grows the
    // box evenly up and down, so that no line is cut off.
    void setzeKasten(const QRect &kasten);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QRect textRechteck(const QRect &indikator) const;
};

// A push button that shows its picture above its text. Space and Enter press it while it has the
// focus; a held Enter key presses it only once.
class Bildknopf : public QPushButton
{
    Q_OBJECT
public:
    Bildknopf(const QString &text, const QIcon &bild, QWidget *eltern);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// Holds the four options of a question, so that a screen reader announces them as one group of
// choices. It draws nothing: the options keep their places in the window.
class Optionsgruppe : public QWidget
{
    Q_OBJECT
public:
    Optionsgruppe(const QString &name, QWidget *eltern);

    // Shrinks the group to its options, which stay where they are in the window.
    void umschliessen();
};

// A picture box: the emblem stretched to fill it exactly, rendered at the screen's resolution.
class Bildfeld : public QWidget
{
    Q_OBJECT
public:
    Bildfeld(Bilder &bilder, QWidget *eltern);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bilder &m_bilder;
};

// Prepares the application for the windows; called once, before the first of them is created
// (with a screen reader running, creating a widget already asks for its interface): screen
// readers see the windows, the options' groups and the picture boxes as what they are, and the
// Fusion style draws every control in the quiz's own colours on every desktop (native styles,
// Windows' among them, paint buttons in their own colours whatever the palette says).
void anwendungEinrichten();
