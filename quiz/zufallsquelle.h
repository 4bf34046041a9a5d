#pragma once

#include <random>

// The random source of the draw: uniformly distributed floats r with 0 <= r < 1.
class Zufallsquelle
{
public:
    virtual ~Zufallsquelle() = default;
    // Seeds the source anew, once per run; the real one from the clock.
    virtual void saeen() = 0;
    // The next number.
    virtual float naechste() = 0;
};

// The real source: a Mersenne Twister seeded from the wall clock in nanoseconds, so two starts
// within the same second still get different orders.
class Uhrzufall final : public Zufallsquelle
{
public:
    void saeen() override;
    float naechste() override;

    // The float for 24 random bits: a multiple of 2^-24, hence never 1.0, which
    // std::generate_canonical<float> can round up to.
    static float ausBits(std::uint32_t bits);

private:
    std::mt19937 m_generator;
};
