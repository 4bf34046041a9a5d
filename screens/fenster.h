#pragma once

#include "aussehen.h"
#include "twips.h"

#include <QElapsedTimer>
#include <QLine>
#include <QWidget>

class Bildknopf;

// What every window has: title, icon, the common colours, a fixed client area at its place on
// the desktop, the two navy rules, and the button SchaltWeiter.
class Fenster : public QWidget
{
    Q_OBJECT
public:
    struct Knopf {
        QString text;
        QString name;         // what a screen reader says for it
        const QIcon &bild;
        Rechteck ort;         // twips
        bool hellgrauerKnopf; // light grey instead of the system's button colour
    };

    struct Art {
        QString titel;
        int fensterY;         // twips; x is the same for every window
        Strecke line1, line2; // twips
        Knopf knopf;
    };

    // "Weiter >", as the start window and every question window have it.
    static Knopf weiterKnopf(const Bilder &bilder, bool hellgrauerKnopf);

    Fenster(const Art &art, const Twips &twips);

    Bildknopf *const SchaltWeiter;

    // Makes the window visible, in front and active, at its place: where the window with its
    // frame does not fit into the free area of its screen there, it moves only as far as it
    // must to lie inside (top left on the screen if the area is smaller than the window).
    void zeigen();
    // Makes it invisible. The window and its controls stay as they are; only the native window
    // and its backing store are given back (a full window of pixels each), and made anew on
    // the next show.
    void verbergen();
    // SchaltWeiter pressed before the window was on the screen, on a picture of it that stood
    // in its place while the program loaded (in the browser): no double click can have begun
    // on a window before it, so the press counts however soon after the show it comes.
    void vorabGedrueckt();

signals:
    // SchaltWeiter was pressed on purpose: not the rest of a double click that began on the
    // window before, and not while the window is hidden.
    void weiter();
    // The pupil closed the window through its frame or system menu.
    void geschlossen();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void knopfGedrueckt();
    void platzieren();

    const QRect m_ort; // the client area at its place on the desktop
    const QLine Line1;
    const QLine Line2;
    QElapsedTimer m_gezeigt;
};

// Ends the program at once: every window, the hidden ones included, goes with it. The desktop's
// end of the quiz; a platform whose event loop never returns hands the windows its own.
void Programmende();
