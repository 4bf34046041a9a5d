// The quiz core alone: whole runs of draws and bookings, no windows.

#include "quizsteuerung.h"

#include <benchmark/benchmark.h>

namespace {

// Answers every question with its first option and remembers which screen is shown.
class Stummer final : public Bildschirm
{
public:
    void ZeigeFrage(int n) override { gezeigt = n; }
    void VerbergeFrage(int) override { }
    void VerbergeStart() override { }
    void ZeigeAuswertung() override { gezeigt = 0; }
    std::optional<int> GewaehlteAntwort(int) const override { return 1; }
    int gezeigt = 0;
};

void ganzerLauf(benchmark::State &state)
{
    Stummer bildschirm;
    Uhrzufall zufall;
    Quizsteuerung quiz(bildschirm, zufall);
    for (auto _ : state) {
        quiz.NeuerDurchlauf();
        quiz.WeiterVomStart();
        while (bildschirm.gezeigt != 0)
            quiz.WeiterVonFrage(bildschirm.gezeigt);
        benchmark::DoNotOptimize(quiz.zustand().AnzahlRichtig);
    }
}
BENCHMARK(ganzerLauf);

} // namespace

BENCHMARK_MAIN();
