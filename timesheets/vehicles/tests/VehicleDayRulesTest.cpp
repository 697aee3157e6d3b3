/*
 * Checks the day arithmetic and the swap rules of the vehicle sheet as plain function calls, with
 * no window and no database. The tests start from the total of one row, go on to the length of a
 * month, and then to the quantity and the missing days of a sheet of several rows. The later ones
 * check the dates of a vehicle swap, the role a row gets from its two dates, and the search for a
 * plate. Most work through tables of cases, whose names, roles or methods are printed when a
 * comparison fails.
 */
#include "VehicleDayRules.h"

#include <gtest/gtest.h>

namespace {

// n cells of the given value from the period's first day.
QVariantList cells(int count, const QVariant &value, int empty = 0)
{
    QVariantList days;
    for (int k = 0; k < count; ++k)
        days.append(value);
    // Null cells stand for days never filled in, which differ from a written 0; the totals below
    // cover both.
    for (int k = 0; k < empty; ++k)
        days.append(QVariant());
    return days;
}

VehicleRowDays rowOf(const QVariantList &days)
{
    VehicleRowDays row;
    row.cells = days;
    return row;
}

// Method 1 evens a month to 30 days, and the second 1 picks the first layout. The period's last
// day tells how long the real month is.
VehicleDayItem monthlyItem(const QDate &periodEnd)
{
    return {QStringLiteral("Ay"), 1, 1, periodEnd};
}

} // namespace

// The zero cases matter as much as the full ones: a row without served days must stay 0 and not be
// lifted by the evening to 30. Evening works in both directions, from 31 down to 30 and from 28 or
// 29 up to 30, unless the row counts real days.
TEST(VehicleDayRules, RowTotalsCountServedDaysAndEvenAMonthlyItemToThirty)
{
    struct Case
    {
        const char *name;
        VehicleDayItem item;
        VehicleRowDays row;
        int total;
    };
    VehicleRowDays april; // 26 served days and 4 holidays
    // In the first layout a holiday's 2 is a mark and not an amount, so the row gives 26 + 4 = 30
    // and not 34.
    april.cells = cells(26, 1) + cells(4, 2);
    VehicleRowDays secondLayout; // working days 2 and 1, a holiday marked, a blank holiday
    // Working days add their number while a marked holiday adds one day, whatever its value: 2 + 1
    // + 1 + 0 = 4.
    secondLayout.cells = {2, 1, 2, 0};
    secondLayout.holidays = {false, false, true, true};
    VehicleRowDays realDays;
    realDays.cells = cells(31, 1);
    realDays.realDays = true;
    VehicleRowDays emptyFebruary;
    emptyFebruary.cells = cells(0, 1, 29);
    const QList<Case> cases = {
        {"empty row, 31-day month", monthlyItem(QDate(2024, 5, 31)), rowOf(cells(0, 1, 31)), 0},
        {"zeroed row, 31-day month", monthlyItem(QDate(2024, 5, 31)), rowOf(cells(31, 0)), 0},
        {"empty row, February", monthlyItem(QDate(2024, 2, 29)), emptyFebruary, 0},
        {"full 31-day month", monthlyItem(QDate(2024, 5, 31)), rowOf(cells(31, 1)), 30},
        {"full 31-day month, real days", monthlyItem(QDate(2024, 5, 31)), realDays, 31},
        {"full February 2024", monthlyItem(QDate(2024, 2, 29)), rowOf(cells(29, 1)), 30},
        {"full February 2025", monthlyItem(QDate(2025, 2, 28)), rowOf(cells(28, 1)), 30},
        {"day item in April", {QStringLiteral("Gün"), 1, 1, QDate(2024, 4, 30)}, april, 30},
        {"month item counted by the real month",
         {QStringLiteral("Ay"), 0, 1, QDate(2024, 5, 31)},
         rowOf(cells(31, 1)),
         31},
        {"second layout", {QStringLiteral("Gün"), 1, 2, QDate(2024, 4, 30)}, secondLayout, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VehicleRowTotal(c.item, c.row), Decimal(c.total)) << c.name;
}

// The divisor of a monthly item: method 1 gives 30 whatever the month, method 0 the calendar
// length.
TEST(VehicleDayRules, MonthDaysFollowTheDeductionMethod)
{
    EXPECT_EQ(VehicleMonthDays(monthlyItem(QDate(2024, 5, 31))), 30);
    EXPECT_EQ(VehicleMonthDays({QStringLiteral("Ay"), 0, 1, QDate(2024, 5, 31)}), 31);
    EXPECT_EQ(VehicleMonthDays({QStringLiteral("Ay"), 0, 1, QDate(2024, 2, 29)}), 29);
}

// A chain counts once: the replacement that took over fills the month.
TEST(VehicleDayRules, SheetQuantityAndMissingDaysCountASwapChainOnce)
{
    const VehicleDayItem may = monthlyItem(QDate(2024, 5, 31));
    // Each row holds its id, the id of the row it replaced, and its total. Row 2 points at row 1,
    // so 9 + 21 = 30 days make one month, and a single vehicle is expected, with nothing missing.
    const QList<VehicleSheetRow> chain = {{1, QVariant(), Decimal(9)}, {2, 1, Decimal(21)}};
    EXPECT_EQ(VehicleSheetQuantity(chain, may, 2), Decimal(1));
    EXPECT_EQ(VehicleMissingDays(chain, may, 2), Decimal());

    const VehicleDayItem days{QStringLiteral("Gün"), 1, 1, QDate(2024, 4, 30)};
    const QList<VehicleSheetRow> plain = {{1, QVariant(), Decimal(28)},
                                          {2, QVariant(), Decimal(28)}};
    // Day items are summed without dividing: 28 + 28 = 56. Two unlinked vehicles owe 2 x 30 = 60
    // days, so 4 are missing.
    EXPECT_EQ(VehicleSheetQuantity(plain, days, 2), Decimal(56));
    EXPECT_EQ(VehicleMissingDays(plain, days, 2), Decimal(4));
    // A link to a row of another sheet is no chain of this one.
    EXPECT_EQ(VehicleMissingDays({{1, 99, Decimal(28)}}, days, 2), Decimal(2));
    // With no rows no vehicle is expected, so nothing is missing, rather than a whole month.
    EXPECT_EQ(VehicleMissingDays({}, days, 2), Decimal());
    // Months are rounded to the file's decimals: 20 days of a 30-day month.
    EXPECT_EQ(VehicleSheetQuantity({{1, QVariant(), Decimal(20)}}, may, 2),
              *Decimal::parse(u"0.67"));
}

// An end date must lie inside the period, while a start date only has a lower bound, since a
// replacement may begin in a later period. A refused date is either cleared or corrected, and the
// other date keeps its value.
TEST(VehicleDayRules, SwapDialogDateRules)
{
    const QDate from(2024, 4, 1), to(2024, 4, 30);
    struct Case
    {
        const char *name;
        bool endChanged;
        VehicleSwapDates typed;
        VehicleSwapDates expected;
    };
    // An accepted end pulls the start to the next day when the start is empty or not later: end 20
    // April turns a start of 13 April into 21 April, without a warning. For a start, the period is
    // checked before the end date: 30 March breaks both rules and gets the period's message.
    const QList<Case> cases = {
        {"end after the period",
         true,
         {QDate(2024, 5, 1), QDate(2024, 4, 13), {}},
         {QDate(), QDate(2024, 4, 13),
          QStringLiteral("Gireceğiniz Tarih 01.04.2024-30.04.2024 Tarihleri Arasında "
                         "Olmalıdır..!")}},
        {"end before the period",
         true,
         {QDate(2024, 3, 31), QDate(), {}},
         {QDate(), QDate(),
          QStringLiteral("Gireceğiniz Tarih 01.04.2024-30.04.2024 Tarihleri Arasında "
                         "Olmalıdır..!")}},
        {"end moves a start not after it",
         true,
         {QDate(2024, 4, 20), QDate(2024, 4, 13), {}},
         {QDate(2024, 4, 20), QDate(2024, 4, 21), {}}},
        {"end fills an empty start",
         true,
         {QDate(2024, 4, 30), QDate(), {}},
         {QDate(2024, 4, 30), QDate(2024, 5, 1), {}}},
        {"end keeps a later start",
         true,
         {QDate(2024, 4, 12), QDate(2024, 4, 15), {}},
         {QDate(2024, 4, 12), QDate(2024, 4, 15), {}}},
        {"start on the end day",
         false,
         {QDate(2024, 4, 12), QDate(2024, 4, 12), {}},
         {QDate(2024, 4, 12), QDate(2024, 4, 13),
          QStringLiteral("Gireceğiniz Tarih Önceki Aracın Görev Bitişi Olan 12.04.2024 Tarihinden "
                         "Büyük Olmalıdır..!")}},
        {"start before the period",
         false,
         {QDate(2024, 4, 12), QDate(2024, 3, 30), {}},
         {QDate(2024, 4, 12), QDate(),
          QStringLiteral("Gireceğiniz Tarih 01.04.2024 Tarihinden Büyük Olmalıdır..!")}},
        {"start after the period",
         false,
         {QDate(2024, 4, 30), QDate(2024, 5, 3), {}},
         {QDate(2024, 4, 30), QDate(2024, 5, 3), {}}},
    };
    for (const Case &c : cases) {
        // The start check takes no period end, which is why 3 May passes.
        const VehicleSwapDates got =
            c.endChanged ? CheckSwapEndDate(c.typed, from, to) : CheckSwapStartDate(c.typed, from);
        EXPECT_EQ(got.end, c.expected.end) << c.name;
        EXPECT_EQ(got.start, c.expected.start) << c.name;
        EXPECT_EQ(got.warning, c.expected.warning) << c.name;
    }
}

// The role follows from which of the two dates are set, and the symbol and the menu follow from
// the role. The method matters just for the real-days entry, which needs method 1 and a plain row.
TEST(VehicleDayRules, RowRolesSymbolsAndMenuEntries)
{
    const QVariant date = QDate(2024, 4, 12);
    struct Case
    {
        QVariant end, start;
        VehicleRowRole role;
        QVariant symbol;
        int method;
        bool realDays, rowActions, swap, cancel;
    };
    // A row in service can be swapped again, which makes longer chains; a row with an end date
    // cannot, as its successor is already settled.
    const QList<Case> cases = {
        {{}, {}, VehicleRowRole::Plain, {}, 1, true, true, true, false},
        {{}, {}, VehicleRowRole::Plain, {}, 0, false, true, true, false},
        {date, {}, VehicleRowRole::FirstOut, 1, 1, false, false, false, true},
        {date, date, VehicleRowRole::ReplacedOut, 2, 1, false, false, false, true},
        {{}, date, VehicleRowRole::InService, 3, 1, false, false, true, true},
    };
    for (const Case &c : cases) {
        const VehicleRowRole role = VehicleRowRoleOf(c.end, c.start);
        EXPECT_EQ(role, c.role);
        EXPECT_EQ(VehicleRowSymbol(role), c.symbol);
        const VehicleMenuState menu = VehicleMenuStateOf(c.method, role);
        EXPECT_EQ(menu.realDays, c.realDays) << int(role) << " " << c.method;
        EXPECT_EQ(menu.rowActions, c.rowActions) << int(role);
        EXPECT_EQ(menu.swap, c.swap) << int(role);
        EXPECT_EQ(menu.cancel, c.cancel) << int(role);
    }
}

TEST(VehicleDayRules, PlateSearchIsPartialAndFollowsTurkishCase)
{
    // The last two plates differ only in dotted İ and dotless I, so a case folding that ignores
    // Turkish would mix up "dik" and "dık".
    const QStringList plates = {QStringLiteral("06 ABC 12"), QStringLiteral("34 DİK 5"),
                                QStringLiteral("35 DIK 7")};
    EXPECT_EQ(FindPlateRow(plates, QStringLiteral("abc")), 0);
    EXPECT_EQ(FindPlateRow(plates, QStringLiteral("dik")), 1);
    EXPECT_EQ(FindPlateRow(plates, QStringLiteral("dık")), 2);
    EXPECT_EQ(FindPlateRow(plates, QStringLiteral(" 7")), 2);
    // -1 means no row, as row 0 is a valid hit.
    EXPECT_EQ(FindPlateRow(plates, QStringLiteral("99")), -1);
    EXPECT_EQ(FindPlateRow(plates, QStringLiteral("  ")), -1);
}
