#pragma once

#include "katalog.h"
#include "zufallsquelle.h"

#include <QtGlobal>

#include <deque>
#include <initializer_list>

// A random source that yields a scripted list of numbers. A draw beyond the end of the script
// means that the program drew more often than the test expects (or the test gave too few): the
// test stops at once and says so, rather than going on with a number the script never gave.
// Tests check what is left with uebrig().
class Skriptzufall final : public Zufallsquelle
{
public:
    Skriptzufall() = default;
    Skriptzufall(std::initializer_list<float> zahlen) : m_zahlen(zahlen) { }

    // The number that draws question n.
    static float fuer(katalog::Fragennummer n) { return (float(n) - 0.5f) / katalog::AnzahlFragen; }

    void dazu(float r) { m_zahlen.push_back(r); }
    void dazuFrage(katalog::Fragennummer n) { dazu(fuer(n)); }

    void saeen() override { ++gesaet; }
    float naechste() override
    {
        // Called from deep inside the program (a draw, a click handler): a fatal message is
        // the one way to stop the test there; Qt Test reports it as this test's failure.
        if (m_zahlen.empty())
            qFatal("Skriptzufall: the script ran out; the program drew one number more than the test gave");
        const float r = m_zahlen.front();
        m_zahlen.pop_front();
        return r;
    }

    std::size_t uebrig() const { return m_zahlen.size(); }

    int gesaet = 0;

private:
    std::deque<float> m_zahlen;
};
