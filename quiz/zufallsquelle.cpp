/*
 * Seeds a generator from the clock and maps its output to floats.
 */
#include "zufallsquelle.h"

#include <chrono>

void Uhrzufall::saeen()
{
    const auto ns = std::chrono::system_clock::now().time_since_epoch()
                    / std::chrono::nanoseconds(1);
    const auto u = static_cast<std::uint64_t>(ns);
    std::seed_seq seed{static_cast<std::uint32_t>(u), static_cast<std::uint32_t>(u >> 32)};
    m_generator.seed(seed);
}

float Uhrzufall::naechste()
{
    return ausBits(static_cast<std::uint32_t>(m_generator()));
}

float Uhrzufall::ausBits(std::uint32_t bits)
{
    // Dropping 8 bits leaves 24, which a float holds exactly: 0xFFFFFFFF gives 16777215 / 2^24,
    // just below 1.
    return static_cast<float>(bits >> 8) * 0x1p-24f;
}
