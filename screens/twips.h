#pragma once

#include <QPoint>
#include <QRect>

#include <cmath>

// A rectangle in twips (1/1440 inch), from the top left corner of a window's client area.
struct Rechteck {
    int x, y, w, h;
};

// A straight line in twips.
struct Strecke {
    int x1, y1, x2, y2;
};

// Turns twips into logical pixels. At 96 dots per inch 15 twips make a pixel; at another
// logical DPI (a larger font setting) geometry grows with the fonts, so every text keeps fitting
// its box. Edges are converted, not widths, so boxes that end at the same twip end at the same
// pixel.
class Twips
{
public:
    explicit Twips(double dpi = 96.0) : m_dpi(dpi) { }

    int pixel(int twips) const { return int(std::lround(twips * m_dpi / 1440.0)); }
    QPoint punkt(int x, int y) const { return {pixel(x), pixel(y)}; }
    QRect rechteck(const Rechteck &r) const
    {
        const QPoint oben = punkt(r.x, r.y);
        return {oben, QPoint(pixel(r.x + r.w) - 1, pixel(r.y + r.h) - 1)};
    }

private:
    double m_dpi;
};
