/*
 * Checks the timesheet's rules as plain function calls, without opening a window: the codes a new
 * row starts with, how codes change when the calendar does, which warning a row shows, which
 * columns are visible, the totals and the cell colours. Most tests walk a table of cases and print
 * the case's name or values on failure, so a new rule is usually covered by one more table line.
 * Tests that work with day codes take the code table from the fixture's shipped(); the colour test
 * builds its own.
 */
#include "P01DayColours.h"
#include "P01Fixture.h"
#include "P01SheetRules.h"

#include <gtest/gtest.h>

namespace {

using P01SheetRulesTest = P01Test;

// Day n sits at index n - 1, so the range is given in day numbers from 1 to 31 with both ends
// included.
QStringList cellsOf(const P01DayCells &cells, int from, int to)
{
    QStringList list;
    for (int day = from; day <= to; ++day)
        list.append(cells[size_t(day - 1)]);
    return list;
}

// June 2024 begins on a Saturday; the 2nd is a Sunday, the 5th a Wednesday.
TEST_F(P01SheetRulesTest, NewRowDaysFollowTheSaturdayRuleAndTheHolidayList)
{
    const QDate june(2024, 6, 1);
    // Both dates are in the holiday list, yet they give different codes: Sunday the 2nd becomes T
    // and Wednesday the 5th becomes RT.
    const QSet<QDate> listed{QDate(2024, 6, 2), QDate(2024, 6, 5)};
    struct Case
    {
        const char *name;
        P01Saturday saturday;
        bool fillsDays;
        int periodDays;
        QStringList firstFive;
    };
    // The Saturday pair is half day first, then holiday, and it decides day 1 alone: YM, T or x.
    // With fillsDays off the row starts blank, whatever the Saturday rule and the list say.
    const Case cases[] = {
        {"Saturday half day", {true, false}, true, 30, {"YM", "T", "x", "x", "RT"}},
        {"Saturday holiday", {false, true}, true, 30, {"T", "T", "x", "x", "RT"}},
        {"Saturday a working day", {false, false}, true, 30, {"x", "T", "x", "x", "RT"}},
        {"official-holiday work", {true, false}, false, 30, {"", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        P01NewRowPlan plan{june, c.periodDays, c.fillsDays, c.saturday,
                           [&listed](const QDate &d) { return listed.contains(d); }};
        const P01DayCells cells = P01NewRowDays(plan, shipped());
        EXPECT_EQ(cellsOf(cells, 1, 5), c.firstFive) << c.name;
        // Index 30 is day 31, which a 30-day period must leave empty.
        EXPECT_TRUE(cells[30].isEmpty()) << c.name;
    }

    // A 28-day period leaves the last three columns empty.
    const P01DayCells february = P01NewRowDays({QDate(2023, 2, 1), 28, true, {}, {}}, shipped());
    // 27 and 28 February 2023 are a Monday and a Tuesday, hence x. The plan carries an empty
    // holiday function, which the rule has to accept as no list.
    EXPECT_EQ(cellsOf(february, 27, 31), (QStringList{"x", "x", "", "", ""}));
}

// The period starts on Monday 3 June, so column 1 is the 3rd and a start on the 8th falls in
// column 6. Columns 1 to 5 get the dot. Column 7 is Sunday the 9th and still x, because this plan
// has no holiday list to name it.
TEST_F(P01SheetRulesTest, TaskStartWithinThePeriodMarksTheDaysBeforeIt)
{
    const P01NewRowPlan plan{QDate(2024, 6, 3), 28, true, {}, {}};
    const P01DayCells fromSixth = P01NewRowDays(plan, shipped(), QDate(2024, 6, 8));
    EXPECT_EQ(cellsOf(fromSixth, 1, 7), (QStringList{".", ".", ".", ".", ".", "x", "x"}));
    // A start on the first day, before the period or after it marks nothing.
    for (const QDate &start : {QDate(2024, 6, 3), QDate(2024, 5, 20), QDate(2024, 7, 2)})
        EXPECT_EQ(P01NewRowDays(plan, shipped(), start)[0], QStringLiteral("x"))
            << start.toString().toStdString();
}

// Leave codes such as YI, cells with hours such as x+2 and blank cells must come back unchanged,
// so entries made by hand survive a calendar change. YM depends on the day: it becomes T on a
// Saturday holiday but stays YM on a Sunday holiday.
TEST_F(P01SheetRulesTest, SilentRemarkingMovesOnlyWorkedHolidayAndHalfDayCodes)
{
    struct Case
    {
        const char *cell;
        P01DayKind kind;
        const char *after;
    };
    const Case cases[] = {
        {"x", P01DayKind::SaturdayHalf, "YM"},   {"T", P01DayKind::SaturdayHalf, "YM"},
        {"x", P01DayKind::SaturdayHoliday, "T"}, {"YM", P01DayKind::SaturdayHoliday, "T"},
        {"x", P01DayKind::SundayHoliday, "T"},   {"YM", P01DayKind::SundayHoliday, "YM"},
        {"T", P01DayKind::Working, "x"},         {"YM", P01DayKind::Working, "x"},
        {"YI", P01DayKind::Working, "YI"},       {"YI", P01DayKind::SaturdayHalf, "YI"},
        {"x+2", P01DayKind::SaturdayHoliday, "x+2"}, {"", P01DayKind::Working, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(P01RemarkedCell(QString::fromUtf8(c.cell), c.kind, shipped()),
                  QString::fromUtf8(c.after))
            << c.cell << " " << int(c.kind);
}

// Cases run from the strongest rule to the weakest, and several also set facts of weaker rules to
// prove the order. State numbers do not follow that order: 7 for meal and transport together comes
// before 4 and 6 for either alone. State 2 with icon -1 is the result when no rule holds.
TEST(P01RowWarning, FirstRuleThatHoldsWins)
{
    struct Case
    {
        const char *name;
        std::function<void(P01WarningFacts &)> setup;
        int state, icon;
    };
    const Case cases[] = {
        {"substitute over everything",
         [](P01WarningFacts &f) {
             f.asil = 7;
             f.unionLeaveExceeded = f.ayniYemek = f.elleGiris = true;
         },
         99, 20},
        {"union leave over the allowance",
         [](P01WarningFacts &f) { f.unionLeaveExceeded = f.ayniYemek = f.ayniYol = true; }, 5,
         21},
        {"meal and transport in kind", [](P01WarningFacts &f) { f.ayniYemek = f.ayniYol = true; },
         7, 20},
        {"meal in kind", [](P01WarningFacts &f) { f.ayniYemek = f.elleGiris = true; }, 4, 20},
        {"transport in kind", [](P01WarningFacts &f) { f.ayniYol = true; }, 6, 20},
        {"typed totals", [](P01WarningFacts &f) { f.elleGiris = true; }, 3, 22},
        {"7 missing days, 5 allowed", [](P01WarningFacts &f) { f.eksikGun = 7; }, 0, 20},
        {"5 missing days, 5 allowed", [](P01WarningFacts &f) { f.eksikGun = 5; }, 2, -1},
        {"7 missing days counted by real days",
         [](P01WarningFacts &f) {
             f.eksikGun = 7;
             f.gercekGunHesabi = true;
         },
         2, -1},
        {"started within the period", [](P01WarningFacts &f) { f.iseBaslamaBitisVar = true; }, 1,
         21},
        {"started within the period, fixed count",
         [](P01WarningFacts &f) { f.iseBaslamaBitisVar = f.sabitGunHesabi = true; }, 2, -1},
    };
    for (const Case &c : cases) {
        P01WarningFacts facts;
        // The limit is set before the case's own set-up runs, so a case could still replace it.
        facts.eksikMaxGun = 5;
        c.setup(facts);
        const P01Warning warning = P01RowWarning(facts);
        EXPECT_EQ(warning.state, c.state) << c.name;
        EXPECT_EQ(warning.icon, c.icon) << c.name;
    }

    P01WarningFacts substitute;
    substitute.asil = 7;
    substitute.asilTc = QStringLiteral("12345678901");
    substitute.asilAdSoyad = QStringLiteral("Ayşe Kaya");
    EXPECT_EQ(P01RowWarning(substitute).hint,
              QStringLiteral("Joker Personel (12345678901 - Ayşe Kaya)"));
    P01WarningFacts union_;
    union_.unionLeaveExceeded = true;
    EXPECT_EQ(P01RowWarning(union_).hint, QStringLiteral("Sendikal izin miktarını aştınız."));
    P01WarningFacts absent;
    absent.eksikGun = 7;
    absent.eksikMaxGun = 5;
    EXPECT_TRUE(P01RowWarning(absent).hint.startsWith(QStringLiteral("Fazla gelmeme söz")));
    // The same 7 days against 5 now give no hint, so artikGunCalisma silences the missing-days
    // warning.
    absent.artikGunCalisma = true;
    EXPECT_TRUE(P01RowWarning(absent).hint.isEmpty());
}

// Each flag is switched on alone and compared with a set where none is on, which shows both that
// it reveals its column and that it touches no other.
TEST(P01ColumnVisibility, FlagsShowTheirColumns)
{
    struct Case
    {
        const char *field;
        std::function<void(P01ColumnFlags &)> set;
    };
    const Case flagged[] = {
        {"FAZLA", [](P01ColumnFlags &f) { f.fazlaMesai = true; }},
        {"FAZLA_M_TATIL", [](P01ColumnFlags &f) { f.tatilFazlaMesai = true; }},
        {"HT_CALISMASI", [](P01ColumnFlags &f) { f.haftaTatili = true; }},
        {"TATIL_CALISMASI", [](P01ColumnFlags &f) { f.tatilCalismasi = true; }},
        {"RT_GUN_CALISMA", [](P01ColumnFlags &f) { f.rtGunCalisma = true; }},
        {"RT_SAAT_CALISMA", [](P01ColumnFlags &f) { f.rtSaatCalisma = true; }},
        {"IKRAMIYE", [](P01ColumnFlags &f) { f.ikramiye = true; }},
        {"TEDIYE", [](P01ColumnFlags &f) { f.tediye = true; }},
        {"SILAH", [](P01ColumnFlags &f) { f.silah = true; }},
        {"DIREKSIYON", [](P01ColumnFlags &f) { f.direksiyon = true; }},
        {"YIPRANMA", [](P01ColumnFlags &f) { f.yipranma = true; }},
        {"SORUMLULUK", [](P01ColumnFlags &f) { f.sorumluluk = true; }},
    };
    P01ColumnFlags none;
    none.birim = QStringLiteral("Ay");
    const QHash<QString, bool> bare = P01ColumnVisibility(none);
    for (const Case &c : flagged) {
        // value() also returns false for a name that is not in the hash, so this holds for a
        // hidden column and for an unlisted one.
        EXPECT_FALSE(bare.value(QLatin1String(c.field))) << c.field;
        P01ColumnFlags flags = none;
        c.set(flags);
        const QHash<QString, bool> shown = P01ColumnVisibility(flags);
        EXPECT_TRUE(shown.value(QLatin1String(c.field))) << c.field;
        // Counts every column that differs from the bare set, the flag's own included, so the
        // expected result is 1 and not 0.
        int others = 0;
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            others += it.value() != bare.value(it.key());
        EXPECT_EQ(others, 1) << c.field;
    }
    for (const char *always : {"YEMEK_GUN", "YOL_GUN", "YEMEK", "YOL", "EKSIK_GUN", "PnlEksik"})
        EXPECT_TRUE(bare.value(QLatin1String(always))) << always;
    EXPECT_FALSE(bare.value(QStringLiteral("FFKESINTI_GUN")));

    // Missing days and the side panel belong to monthly items of ordinary work.
    struct Missing
    {
        const char *birim;
        bool resmiTatil, artik, eksikGun, panel;
    };
    // The panel follows the unit: shown for Ay even with either special flag, hidden for Gün and
    // Saat. EKSIK_GUN differs: it is shown for Gün, but hidden for Saat and for Ay once one of the
    // two flags is set.
    const Missing missing[] = {{"Gün", false, false, true, false},
                               {"Saat", false, false, false, false},
                               {"Ay", true, false, false, true},
                               {"Ay", false, true, false, true}};
    for (const Missing &m : missing) {
        P01ColumnFlags flags;
        flags.birim = QString::fromUtf8(m.birim);
        flags.resmiTatilCalisma = m.resmiTatil;
        flags.artikGunCalisma = m.artik;
        const QHash<QString, bool> shown = P01ColumnVisibility(flags);
        EXPECT_EQ(shown.value(QStringLiteral("EKSIK_GUN")), m.eksikGun) << m.birim;
        EXPECT_EQ(shown.value(QStringLiteral("PnlEksik")), m.panel) << m.birim;
    }
}

// Three rows go in, the last without a name. It must not count as a person, so kisi is 2.
TEST(P01DayTotals, MissingDaysRoundToTheFilesDecimals)
{
    const P01DayTotals totals = P01DayTotalsOf(
        {{QStringLiteral("Ayşe"), dec("1.25"), 1, 2, dec("0.5")},
         {QStringLiteral("Ali"), 2, 0, 1, 0},
         {QString(), 0, 0, 0, 0}},
        1);
    EXPECT_EQ(totals.kisi, 2);
    // 1.25 + 2 = 3.25, which at one decimal becomes 3.3; rounding half to even would give 3.2. The
    // expected value is built from text, so the comparison is exact.
    EXPECT_EQ(totals.gun, dec("3.3"));
    EXPECT_EQ(totals.yemek, 1);
    EXPECT_EQ(totals.yol, 3);
    EXPECT_EQ(totals.ffKesinti, dec("0.5"));
    // An empty list must give zeros and not fail.
    const P01DayTotals empty = P01DayTotalsOf({}, 1);
    EXPECT_EQ(empty.kisi, 0);
    EXPECT_EQ(empty.gun, 0);
}

// The stored number keeps red in its lowest byte and blue in its highest: 255 is pure red, and
// 0xFF8000 reads as red 0, green 128, blue 255. The values 0 and 0x1FFFFFFF give an invalid
// QColor, meaning no colour of its own, and so do an unknown code and an empty cell. A code
// therefore cannot ask for black through 0.
TEST(P01DayCellColour, ACodesOwnColourOnlyWhenItHasOne)
{
    const P01CodeTable codes({{0, QStringLiteral("Rİ"), 0, true, false, false, false, 255},
                              {0, QStringLiteral("S"), 0, true, false, false, false, 0},
                              {0, QStringLiteral("D"), 0, true, false, false, false, 0x1FFFFFFF},
                              {0, QStringLiteral("M"), 0, true, false, false, false, 0xFF8000}});
    const QList<QPair<QString, QColor>> cases{{QStringLiteral("Rİ"), QColor(255, 0, 0)},
                                              {QStringLiteral("M"), QColor(0, 128, 255)},
                                              {QStringLiteral("S"), QColor()},
                                              {QStringLiteral("D"), QColor()},
                                              {QStringLiteral("?"), QColor()},
                                              {QString(), QColor()}};
    for (const auto &[cell, colour] : cases)
        EXPECT_EQ(P01DayCellColour(codes, cell), colour) << cell.toStdString();
}

} // namespace
