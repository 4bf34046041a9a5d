#pragma once

#include "katalog.h"
#include "zufallsquelle.h"

#include <deque>
#include <initializer_list>

// A random source that yields a scripted list of numbers. Running out is recorded, not hidden:
// the draw after it gets a number that names no question and so is drawn again forever, which a
// test would notice as a hang; tests check erschoepft() instead.
class Skriptzufall final : public Zufallsquelle
{
public:
    Skriptzufall() = default;
    Skriptzufall(std::initializer_list<float> zahlen) : m_zahlen(zahlen) { }

    // The number that draws question n.
    static float fuer(katalog::Fragennummer n) { return (float(n) - 0.5f) / katalog::AnzahlFragen; }

    void dazu(float r) { m_zahlen.push_back(r); }
    void dazuFrage(katalog::Fragennummer n) { dazu(fuer(n)); }

    void seedFromClock() override { ++gesaet; }
    float next() override
    {
        if (m_zahlen.empty()) {
            erschoepft = true;
            return fuer(fallback);
        }
        const float r = m_zahlen.front();
        m_zahlen.pop_front();
        return r;
    }

    std::size_t uebrig() const { return m_zahlen.size(); }

    int gesaet = 0;
    bool erschoepft = false;
    katalog::Fragennummer fallback = 1;

private:
    std::deque<float> m_zahlen;
};
