/*
 * Checks the rules behind the sheet's day cells: what a typed text turns into, which marks it
 * clears and what the user is told. P01EnterDayCell takes a context, the cell's old value and the
 * typed text, and returns an outcome, a new cell, messages and flags, so most entry tests compare
 * those parts. The remaining tests cover the columns outside a task, the days restored after a
 * cancelled exit or entry, overtime hours with their yearly limit, and the popup's items and
 * captions.
 */
#include "P01CellEntry.h"
#include "P01Fixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

using P01CellEntryTest = P01Test;

// Allows overtime with a daily limit of 4 hours. It leaves codes unset, so a test must point that
// at the shipped codes before entering a cell.
P01CellEntryContext monthlyWithOvertime()
{
    P01CellEntryContext c;
    c.fazlaMesai = true;
    c.azamiMesai = 4;
    return c;
}

TEST_F(P01CellEntryTest, TypedValuesOnAMonthlyItem)
{
    using enum P01CellOutcome;
    const P01Message noOvertime{P01MessageKind::Information,
                                "Bu Puantajda Fazla Mesai Girişi Yapılamaz."};
    struct Case
    {
        const char *typed;
        bool overtime;
        bool holiday;
        int tatilTipi;
        P01CellOutcome outcome;
        QString cell;
        QList<P01Message> messages;
    };
    // A bare number or a signed one is added to x, so 3 becomes x+3. Without overtime the entry
    // falls back to the day's own value: x on a working day, T or RT on a holiday, by tatilTipi.
    // The markers --, - and . cannot be typed. Passing the daily limit only informs: x+5 is kept
    // with a message, and x+4, exactly at the limit, has none.
    const Case cases[] = {
        {"3", true, false, 0, Accepted, "x+3", {}},
        {"+2", true, false, 0, Accepted, "x+2", {}},
        {"-1", true, false, 0, Accepted, "x-1", {}},
        {"x-2", true, false, 0, Accepted, "x-2", {}},
        {"3", false, false, 0, Reset, "x", {noOvertime}},
        {"x+2", false, true, 2, Reset, "T", {noOvertime}},
        {"x+2", false, true, 1, Reset, "RT", {noOvertime}},
        {"x+", true, false, 0, Reset, "x",
         {{P01MessageKind::Warning, "Mesai saat bilgisini girmediniz..!"}}},
        {"--", true, false, 0, Refused, "", {{P01MessageKind::Error, "Giriş Tanımlanamadı"}}},
        {".", true, false, 0, Refused, "", {{P01MessageKind::Error, "Giriş Tanımlanamadı"}}},
        {"-", true, false, 0, Refused, "", {{P01MessageKind::Error, "Giriş Tanımlanamadı"}}},
        {"QQ", true, false, 0, Refused, "",
         {{P01MessageKind::Warning, "Girilen Mesai Kodu Tanımlı Değildir..!"}}},
        {"x+5", true, false, 0, Accepted, "x+5",
         {{P01MessageKind::Information, "Günlük Azami Mesai Saatini Aştınız..!"}}},
        {"x+4", true, false, 0, Accepted, "x+4", {}},
        {"YI", true, true, 2, Accepted, "YI", {}},
        {"G", false, false, 0, Accepted, "G", {}},
    };
    for (const Case &c : cases) {
        P01CellEntryContext context = monthlyWithOvertime();
        context.codes = &shipped();
        context.fazlaMesai = c.overtime;
        context.listedHoliday = c.holiday;
        context.tatilTipi = c.tatilTipi;
        const P01CellEntry entry = P01EnterDayCell(context, QStringLiteral("x"), c.typed);
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(entry.outcome, c.outcome);
        // For a refused entry the expected cell is only a filler, so the returned one is not
        // compared.
        if (c.outcome != Refused)
            EXPECT_EQ(entry.cell, c.cell);
        EXPECT_EQ(entry.messages, c.messages);
        // Hours are expected only for an accepted entry with a sign in it: x+3 counts, but G, YI
        // and a reset x+2 do not.
        EXPECT_EQ(entry.hours, c.outcome == Accepted && QString(c.cell).contains(QRegularExpression("[+-]")));
        EXPECT_EQ(entry.holidayLeave, QString(c.typed) == "YI");
    }
}

TEST_F(P01CellEntryTest, OverwrittenMarkersClearTheirDatesUnlessTheEntryIsRefused)
{
    P01CellEntryContext context = monthlyWithOvertime();
    context.codes = &shipped();
    // The second argument is the value being overwritten and the third the typed one. Replacing --
    // or - clears the entry marks, and replacing a dot clears the task marks.
    const P01CellEntry exit = P01EnterDayCell(context, QStringLiteral("--"), QStringLiteral("x"));
    EXPECT_TRUE(exit.clearEntryMarks);
    EXPECT_FALSE(exit.clearTaskMarks);
    EXPECT_TRUE(P01EnterDayCell(context, QStringLiteral("-"), QStringLiteral("YI")).clearEntryMarks);
    EXPECT_TRUE(P01EnterDayCell(context, QStringLiteral("."), QStringLiteral("x")).clearTaskMarks);
    // QQ is not a known code, so the old marker stays in the cell and its dates must stay with it.
    EXPECT_FALSE(P01EnterDayCell(context, QStringLiteral("--"), QStringLiteral("QQ")).clearEntryMarks);
    EXPECT_FALSE(P01EnterDayCell(context, QStringLiteral("x"), QStringLiteral("YI")).clearEntryMarks);
}

TEST_F(P01CellEntryTest, HourlyItemsKeepWhatIsTyped)
{
    // With hourly set, 7.5 is stored as typed, without the x+ that a bare number gets on a monthly
    // item.
    P01CellEntryContext context;
    context.codes = &shipped();
    context.hourly = true;
    const P01CellEntry entry = P01EnterDayCell(context, {}, QStringLiteral("7.5"));
    EXPECT_EQ(entry.outcome, P01CellOutcome::Accepted);
    EXPECT_EQ(entry.cell, "7.5");
    EXPECT_TRUE(entry.messages.isEmpty());
}

TEST_F(P01CellEntryTest, TaskDatesMarkTheDaysOutsideTheTask)
{
    // Columns count from 1 at the period's start. A task starting on 17 January leaves the 15th
    // and 16th outside, columns 1 to 2. One ending on 10 February leaves the 11th to the 14th,
    // columns 28 to 31. A date on the period's edge gives an empty range, and one outside the
    // period gives no range at all.
    const QDate bas(2024, 1, 15), bit(2024, 2, 14);
    EXPECT_EQ(P01TaskStartColumns(QDate(2024, 1, 17), bas, bit), (P01ColumnRange{1, 2}));
    EXPECT_TRUE(P01TaskStartColumns(bas, bas, bit)->empty());
    EXPECT_EQ(P01TaskEndColumns(QDate(2024, 2, 10), bas, bit), (P01ColumnRange{28, 31}));
    EXPECT_TRUE(P01TaskEndColumns(bit, bas, bit)->empty());
    EXPECT_FALSE(P01TaskStartColumns(QDate(2024, 1, 14), bas, bit));
    EXPECT_FALSE(P01TaskEndColumns(QDate(2024, 2, 15), bas, bit));
}

TEST_F(P01CellEntryTest, CancellingExitOrEntryRestoresTheDays)
{
    P01DayCells cells;
    QList<P01RestoreDay> days(30);
    // Indexes count from 0, so the person is marked as gone from the 21st day on.
    for (int k = 0; k < 30; ++k)
        cells[size_t(k)] = k >= 20 ? QStringLiteral("--") : QStringLiteral("x");
    cells[4] = QStringLiteral("YI");
    days[22] = {1, true, {true, false}};  // Saturday, half day
    days[23] = {0, true, {}};             // Sunday of the list
    days[25] = {3, true, {}};             // official holiday
    days[26] = {2, true, {}};
    days[27] = {3, false, {}};            // in the calendar, not the item's
    // With false, only the marked days are rebuilt from the calendar, so the leave in cell 4
    // survives.
    const P01DayCells exit = P01CancelledEntryCells(cells, days, false, shipped());
    EXPECT_EQ(exit[4], "YI");
    EXPECT_EQ(exit[20], "x");
    EXPECT_EQ(exit[22], "YM");
    EXPECT_EQ(exit[23], "T");
    EXPECT_EQ(exit[25], "RT");
    EXPECT_EQ(exit[26], "T");
    EXPECT_EQ(exit[27], "x");
    // With true, the other days are rebuilt as well, and the YI in cell 4 turns into a plain x.
    const P01DayCells both = P01CancelledEntryCells(cells, days, true, shipped());
    EXPECT_EQ(both[4], "x");
    EXPECT_EQ(both[22], "YM");
}

TEST_F(P01CellEntryTest, OvertimeHoursAndTheYearlyLimit)
{
    // The decimal separator is a comma. Text after the sign that is no number counts as 0 hours,
    // and so does a code without a sign.
    EXPECT_EQ(P01OvertimeHours("x+2"), Decimal(2));
    EXPECT_EQ(P01OvertimeHours("x+1,5"), dec("1.5"));
    EXPECT_EQ(P01OvertimeHours("x+100"), Decimal(100));
    EXPECT_EQ(P01OvertimeHours("x+ab"), Decimal(0));
    EXPECT_EQ(P01OvertimeHours("YI"), Decimal(0));
    // 270 is still within the limit and gives an empty text; 271 is the first total to warn.
    EXPECT_EQ(P01OvertimeLimitText(270), QString());
    EXPECT_EQ(P01OvertimeLimitText(271),
              "Personel Bu Hakediş Yılı İçerisinde Toplam:271 Saat Fazla Mesai Yapmıştır. "
              "270 Saat Sınırını Aşmış Bulunuyorsunuz..!");
}

TEST_F(P01CellEntryTest, PopupItemsByMissingDaysAndMarks)
{
    struct Case
    {
        P01PopupFacts facts;
        P01PopupItems items;
    };
    // With the first fact false, 7 against 5 offers the first item and 3 against 5 does not,
    // unless the last fact is 1. With the first fact true, the other two items are offered
    // instead.
    const Case cases[] = {
        {{false, 7, 5, false, 0}, {true, false, false}},
        {{true, 7, 5, false, 0}, {false, true, true}},
        {{false, 3, 5, false, 0}, {false, false, false}},
        {{false, 3, 5, true, 0}, {false, false, true}},
        {{false, 3, 5, false, 1}, {true, false, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(P01PopupItemsOf(c.facts), c.items);
    // A count of 3 gives the wording for several days and leaves the date out; a count of 1 names
    // the date. The double space is part of the expected text.
    EXPECT_EQ(P01MesaiTurCaption(3, "01.06.2024"),
              "Seçilen Tarihler Arasındaki  Mesai Türünü değiştir");
    EXPECT_EQ(P01MesaiTurCaption(1, "01.06.2024"), "01.06.2024 Tarihindeki Mesai Türünü değiştir");
}

} // namespace
