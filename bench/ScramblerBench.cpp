#include "Scrambler.h"

#include <benchmark/benchmark.h>

// A settings file is read line by line at every start and reconnect.
static void BM_UnscrambleSettingsLine(benchmark::State &state)
{
    const QString line = EncodeScrambled(QStringLiteral("SUNUCU=veritabani.belediye.gov.tr"));
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeScrambled(line));
}
BENCHMARK(BM_UnscrambleSettingsLine);
