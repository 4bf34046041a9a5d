#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QPalette>
#include <QPixmap>

class QLabel;
class QPainter;
class QStyleOptionFocusRect;
class QWidget;

// The common look of all windows.
namespace aussehen {

inline constexpr QColor Weiss{255, 255, 255};
inline constexpr QColor Navy{0, 0, 128};
inline constexpr QColor Hellgrau{224, 224, 224};
inline constexpr int LinienBreite = 5; // pixels
// The ring of an option not chosen: 3:1 against the white it stands on, as a control's outline
// must have to be seen (WCAG 2.2, 1.4.11); the style's own ring reaches 2.3:1.
inline constexpr QColor Ring{128, 128, 128};
// The title bars where the toolkit draws them itself (in the browser): white text on this
// colour. The style's own highlight reaches 3.7:1, this darker one of its hue 4.8:1 (text asks
// 4.5:1). The windows take it for their own highlight there too (farben()).
inline constexpr QColor Titelleiste{41, 120, 170};

// Every window's client area, and the place of its left edge on the desktop.
inline constexpr int FensterX = 4020;
inline constexpr int FensterBreite = 7905;
inline constexpr int FensterHoehe = 5625;

QFont arial(double punkte, bool fett = false);

// The colours of every window, whatever colour scheme the desktop has: black text on white,
// buttons with black text on a light face (the desktop's own face where it is light, else the
// style's), the desktop's highlight (focus frame, selection) where it shows on white, else the
// style's. Every colour the controls use is set, so no desktop colour reaches them unchecked.
QPalette farben(const QPalette &desktop);

// The contrast ratio of two colours after WCAG 2: 1 (none) to 21 (black on white).
double kontrast(const QColor &a, const QColor &b);

// The keyboard focus around a control's text, drawn where the style draws its frame and in its
// shape, but with a line that stands out 3:1 from the ground (the style's own, half transparent,
// reaches 1.7:1 on white). Drawn only while the window shows the keyboard focus.
void fokusRahmen(QPainter &maler, const QStyleOptionFocusRect &fokus, const QColor &grund);

enum class Ausrichtung { Links, Rechts };
enum class Hintergrund { Deckend, Transparent }; // Deckend: filled white

// A label whose text wraps inside its box, as every label of the quiz does.
QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text, const QRect &ort,
                     const QFont &schrift, Ausrichtung ausrichtung, Hintergrund hintergrund);

} // namespace aussehen

// The pictures, loaded once and shared by every window that shows them.
class Bilder
{
public:
    Bilder();

    const QIcon &programm() const { return m_programm; }
    const QIcon &weiter() const { return m_weiter; }
    // Only the evaluation shows it: loaded on first use, not at start.
    const QIcon &ende();

    // The emblem at exactly this size in device pixels; stretched, as the picture boxes want
    // it. Made once per size.
    QPixmap emblem(QSize geraetePixel);

private:
    const QIcon m_programm;
    const QIcon m_weiter;
    QIcon m_ende;
    QHash<quint64, QPixmap> m_emblemBilder;
};
