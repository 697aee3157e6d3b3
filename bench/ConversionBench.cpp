#include "NumberFormat.h"
#include "NumberWords.h"

#include <benchmark/benchmark.h>

// A payment document prints its totals in words, a few dozen per page.
static void BM_AmountToWords(benchmark::State &state)
{
    const Decimal amount = Decimal::parse(u"123456789.87").value();
    for (auto _ : state)
        benchmark::DoNotOptimize(AmountToWords(amount));
}
BENCHMARK(BM_AmountToWords);

static void BM_NumberToWords(benchmark::State &state)
{
    const Decimal number(qint64(3408015));
    for (auto _ : state)
        benchmark::DoNotOptimize(NumberToWords(number));
}
BENCHMARK(BM_NumberToWords);

// Every visible money cell of a grid is rendered through the mask on each
// repaint; a full screen of a payment grid is some thousand cells.
static void BM_FormatMoneyCell(benchmark::State &state)
{
    const QString mask = QStringLiteral("0,.00 TL");
    const Decimal amount = Decimal::parse(u"-1234567.895").value();
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatNumber(mask, amount));
}
BENCHMARK(BM_FormatMoneyCell);

static void BM_FormatDoubleCell(benchmark::State &state)
{
    const QString mask = NumberFormatMask(3);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatNumber(mask, 98765.4321));
}
BENCHMARK(BM_FormatDoubleCell);
