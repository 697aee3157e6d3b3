/*
 * Checks how a start date, an end date, a default amount and the rows already stored are turned
 * into one row per calendar year, and which stored ids are reported as dropped. Years are written
 * and compared as short text lines: one helper reads such a line into a row and another prints a
 * row back, so a failed expectation shows the whole year. The reopened cases share one fixture
 * with the ids 11, 12 and 13. The last test pairs the refusal text for a bad period with the
 * AppError thrown when that period is planned anyway.
 */
#include "MonthlyFeeYears.h"

#include "AppError.h"
#include "QStringPrinter.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// A year as "2024: - - 100 ...": the twelve months, "-" for none.
QString yearText(const FeeYear &row)
{
    QStringList months;
    for (const auto &amount : row.months)
        months << (amount ? amount->toString() : QStringLiteral("-"));
    return QStringLiteral("%1: %2").arg(row.year).arg(months.join(QLatin1Char(' ')));
}

QStringList yearTexts(const QList<FeeYear> &rows)
{
    QStringList texts;
    for (const FeeYear &row : rows)
        texts << yearText(row);
    return texts;
}

FeeYear storedYear(int id, const QString &text)
{
    // The months start without an amount, so a "-" in the text needs no assignment below.
    FeeYear row{id, text.section(QLatin1Char(':'), 0, 0).toInt(), {}};
    // The blank after the colon would give an empty first piece and move January to index 1;
    // SkipEmptyParts drops it.
    const QStringList months =
        text.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Index 0 is January, so in "2024: - - 100 ..." the first amount lands at index 2, March. The
    // text has to name all twelve months, since a missing one would reach Decimal::parse as an
    // empty string.
    for (int month = 0; month < 12; ++month)
        if (months.value(month) != QLatin1String("-"))
            row.months[month] = Decimal::parse(months.value(month));
    return row;
}

// Both dates lie inside a month, and the expectations count such a month in full: March 2024 and
// February 2026 each get the whole amount.
const FeePeriod kPeriod{QDate(2024, 3, 15), QDate(2026, 2, 10)};

// The years the worked period of 15 March 2024 to 10 February 2026 left, with
// a typed 80 in June 2025.
QList<FeeYear> storedYears()
{
    // The 80 differs from the default of 100, so a test can tell an entered amount from a filled
    // one.
    return {storedYear(11, QStringLiteral("2024: - - 100 100 100 100 100 100 100 100 100 100")),
            storedYear(12, QStringLiteral("2025: 100 100 100 100 100 80 100 100 100 100 100 100")),
            storedYear(13, QStringLiteral("2026: 100 100 - - - - - - - - - -"))};
}

} // namespace

TEST(MonthlyFeeYears, ANewPeriodGetsItsYearsWithTheDefaultAmountAndNothingOutsideIt)
{
    // Without stored rows there is nothing to keep, so the period's months take the default: ten
    // in 2024, twelve in 2025 and two in 2026.
    const FeeYearPlan plan = PlanFeeYears(kPeriod, Decimal(100), {}, FeeFill::KeepEntered);
    EXPECT_TRUE(plan.droppedIds.isEmpty());
    EXPECT_THAT(yearTexts(plan.years),
                ElementsAre("2024: - - 100 100 100 100 100 100 100 100 100 100",
                            "2025: 100 100 100 100 100 100 100 100 100 100 100 100",
                            "2026: 100 100 - - - - - - - - - -"));
    // Id 0 marks a year that has no stored row behind it.
    for (const FeeYear &row : plan.years)
        EXPECT_EQ(row.id, 0);
}

TEST(MonthlyFeeYears, AReopenedPeriodKeepsWhatWasEnteredAndAResetPutsTheDefaultBack)
{
    struct Case
    {
        const char *name;
        FeePeriod period;
        FeeFill fill;
        QList<int> dropped;
        QStringList years;
    };
    // Each case starts again from the same stored rows. Under KeepEntered a month newly opened in
    // a year that has a row gets 0, while a year without a row is filled with the default: a start
    // in March 2023 gives 2023 ten times 100, but January and February 2024 get 0.
    const Case cases[] = {
        {"ending in 2025 drops the 2026 row",
         {QDate(2024, 3, 15), QDate(2025, 12, 31)},
         FeeFill::KeepEntered,
         {13},
         {"2024: - - 100 100 100 100 100 100 100 100 100 100",
          "2025: 100 100 100 100 100 80 100 100 100 100 100 100"}},
        {"starting in 2023 adds a 2023 row filled from March",
         {QDate(2023, 3, 1), QDate(2026, 2, 10)},
         FeeFill::KeepEntered,
         {},
         {"2023: - - 100 100 100 100 100 100 100 100 100 100",
          "2024: 0 0 100 100 100 100 100 100 100 100 100 100",
          "2025: 100 100 100 100 100 80 100 100 100 100 100 100",
          "2026: 100 100 - - - - - - - - - -"}},
        {"ending in May 2026 opens March to May at 0",
         {QDate(2024, 3, 15), QDate(2026, 5, 31)},
         FeeFill::KeepEntered,
         {},
         {"2024: - - 100 100 100 100 100 100 100 100 100 100",
          "2025: 100 100 100 100 100 80 100 100 100 100 100 100",
          "2026: 100 100 0 0 0 - - - - - - -"}},
        {"the reset fills every month of the period with the default, the typed 80 too",
         {QDate(2024, 3, 15), QDate(2026, 5, 31)},
         FeeFill::DefaultAmount,
         {},
         {"2024: - - 100 100 100 100 100 100 100 100 100 100",
          "2025: 100 100 100 100 100 100 100 100 100 100 100 100",
          "2026: 100 100 100 100 100 - - - - - - -"}},
        {"a later start empties the months before it",
         {QDate(2025, 7, 1), QDate(2025, 7, 1)},
         FeeFill::KeepEntered,
         {11, 13},
         {"2025: - - - - - - 100 - - - - -"}},
    };
    for (const Case &c : cases) {
        const FeeYearPlan plan = PlanFeeYears(c.period, Decimal(100), storedYears(), c.fill);
        EXPECT_EQ(plan.droppedIds, c.dropped) << c.name;
        EXPECT_EQ(yearTexts(plan.years), c.years) << c.name;
    }
    // The stored rows keep their ids; only a year that was missing is new.
    const FeeYearPlan earlier = PlanFeeYears({QDate(2023, 3, 1), QDate(2026, 2, 10)}, Decimal(100),
                                             storedYears(), FeeFill::KeepEntered);
    QList<int> ids;
    for (const FeeYear &row : earlier.years)
        ids << row.id;
    EXPECT_EQ(ids, (QList<int>{0, 11, 12, 13}));
}

TEST(MonthlyFeeYears, AnExactDefaultAmountIsStoredAsGiven)
{
    // Four decimals have to come through unrounded. The period covers one month, December, which
    // is read at index 11.
    const Decimal amount = *Decimal::parse(u"123.4567");
    const FeeYearPlan plan =
        PlanFeeYears({QDate(2024, 12, 1), QDate(2024, 12, 31)}, amount, {}, FeeFill::KeepEntered);
    // ASSERT ends the test here, because years[0] of an empty list would be out of range.
    ASSERT_EQ(plan.years.size(), 1);
    EXPECT_EQ(plan.years[0].months[11], amount);
}

TEST(MonthlyFeeYears, APeriodWithoutBothDatesOrEndingBeforeItStartsIsRefused)
{
    const QString refusal =
        QStringLiteral("Dönem başlangıç ve bitiş tarihlerini kontrol ediniz..!");
    // The second entry ends one day before it starts. The last two are in the right order and are
    // still refused, for a start in 1900 and an end in 9999.
    const FeePeriod refused[] = {
        {QDate(2026, 2, 10), QDate(2024, 3, 15)},
        {QDate(2024, 3, 15), QDate(2024, 3, 14)},
        {QDate(), QDate(2024, 3, 15)},
        {QDate(2024, 3, 15), QDate()},
        {QDate(1900, 1, 1), QDate(2024, 3, 15)},
        {QDate(2024, 3, 15), QDate(9999, 12, 31)},
    };
    for (const FeePeriod &period : refused) {
        EXPECT_EQ(FeePeriodRefusal(period), refusal) << period.start.toString().toStdString();
        EXPECT_THROW(PlanFeeYears(period, Decimal(100), storedYears(), FeeFill::KeepEntered),
                     AppError);
    }
    // Start and end on the same day form the shortest period, and it passes.
    EXPECT_EQ(FeePeriodRefusal({QDate(2024, 3, 15), QDate(2024, 3, 15)}), std::nullopt);
}
