/*
 * Checks the database side of the quantity rows: duration arithmetic, which rows a re-total
 * reaches, the choice of the predecessor payment and the defaults of new rows. The tests create
 * items, rows and detail lines with the fixture, call the C++ functions or the SQL functions
 * directly, and compare columns as text joined with "|", where a null column shows as "-". One
 * test uses a second connection to change a row behind an open data set. Literal figures are
 * chosen so that plain decimal and hours-and-minutes arithmetic give different results.
 */
#include "QuantityRows.h"
#include "QuantityFixture.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "RowVersion.h"
#include "SqlDataSet.h"

namespace {

class QuantityRows : public QuantityFixture
{
protected:
    // The two durations are pasted in as SQL number literals, and the result is cast to text so
    // that trailing zeros count in the comparison: 19.10 must not come back as 19.1.
    static QString duration(const char *a, const char *b, int tip)
    {
        return scalar(
                   QStringLiteral("SELECT FN_SUREYI_SAAT_GIBI_HESAPLA(%1, %2, %3::smallint)::text")
                       .arg(QLatin1String(a), QLatin1String(b))
                       .arg(tip))
            .toString();
    }
};

// The digits after the point are minutes. 18.70 is 18 hours and 70 minutes, so it becomes 19.10.
// With type 2, 18:10 less 13:30 leaves 4:40, and with type 3, 4:15 plus 10:50 gives 15:05.
TEST_F(QuantityRows, DurationsAddSubtractAndCarryMinutesAsHoursDotMinutes)
{
    EXPECT_EQ(duration("18.70", "0", 1), QStringLiteral("19.10"));
    EXPECT_EQ(duration("3.75", "0", 1), QStringLiteral("4.15"));
    EXPECT_EQ(duration("18.10", "13.30", 2), QStringLiteral("4.40"));
    EXPECT_EQ(duration("4.15", "10.50", 3), QStringLiteral("15.05"));
    // Thirty minutes over a duration is thirty minutes short, not seventy.
    EXPECT_EQ(duration("10.00", "10.30", 2), QStringLiteral("-0.30"));
    // A type outside the ones used above gives null rather than an error.
    EXPECT_TRUE(
        scalar(QStringLiteral("SELECT FN_SUREYI_SAAT_GIBI_HESAPLA(1, 1, 4::smallint)")).isNull());
}

// Both rows get the same lines, 2.45 and 1.30, and the same previous 10.50. The item with
// RESMITATILCALISMA set reads them as times: 2:45 plus 1:30 is 4:15, and with 10:50 that makes
// 15:05. The other adds decimals, 3.75 and then 14.25. The two calls also cover both accepted
// spellings of the sheet.
TEST_F(QuantityRows, HourlyHireWithDurationsTotalsInHoursAndMinutes)
{
    const int hire = item(QStringLiteral("P13-1"), 13, QStringLiteral("RESMITATILCALISMA, MIKTAR"),
                          QStringLiteral("1, 18.10"));
    const int plain = item(QStringLiteral("P13-2"), 13);
    const int hireRow = row(payment, hire, QStringLiteral("ONCEKI_MIKTAR = 10.50"));
    const int plainRow = row(payment, plain, QStringLiteral("ONCEKI_MIKTAR = 10.50"));
    for (int metraj : {hireRow, plainRow}) {
        line(metraj, QStringLiteral("2.45"));
        line(metraj, QStringLiteral("1.30"));
    }
    RetotalQuantities(payment, hire, QStringLiteral("13"));
    RetotalQuantities(payment, plain, QStringLiteral("PUANTAJ_13"));
    EXPECT_EQ(columnsOf(hireRow, QStringLiteral("MIKTAR, MIKTAR_MADDE6::numeric(9,2), "
                                                "TOPLAM_MIKTAR")),
              QStringLiteral("4.15|4.15|15.05"));
    // Without the duration option the lines are plain numbers.
    EXPECT_EQ(columnsOf(plainRow, QStringLiteral("MIKTAR, TOPLAM_MIKTAR")),
              QStringLiteral("3.75|14.25"));
    // The last argument switches between the readings: as times 18.10 less 13.30 is 4.40, as
    // decimals it is 4.80.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FN_KALAN_MIKTAR(18.10, 13.30, 13, 1::smallint)::text"))
                  .toString(),
              QStringLiteral("4.40"));
    EXPECT_EQ(
        scalar(QStringLiteral(
                   "SELECT FN_KALAN_MIKTAR(18.10, 13.30, 13, 0::smallint)::numeric(9,2)::text"))
            .toString(),
        QStringLiteral("4.80"));
    // A missing first quantity counts as 0, so what remains may be negative.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FN_KALAN_MIKTAR(NULL, 2, 1, NULL)::text")).toString(),
              QStringLiteral("-2"));
}

// Re-totalling the sub-item also writes to its main item's row. The sub-item keeps its own -3.456,
// while the main row receives the days with the sign turned, 3.46 at two decimals, in both day
// columns.
TEST_F(QuantityRows, MissingDaysSubItemHandsItsRoundedDaysToTheMainItem)
{
    const int main = item(QStringLiteral("P01-1"), 1);
    const int missing = subItem(main, QStringLiteral("P01-1/1"), 1);
    const int mainRow = row(payment, main);
    const int missingRow = row(payment, missing);
    line(missingRow, QStringLiteral("-3.456"));
    RetotalQuantities(payment, missing, QStringLiteral("1"));
    EXPECT_EQ(columnsOf(mainRow, QStringLiteral("FFKESINTI_GUN::numeric(9,2), "
                                                "ISTISNAYA_ESAS_GUN::numeric(9,2)")),
              QStringLiteral("3.46|3.46"));
    EXPECT_EQ(columnsOf(missingRow, QStringLiteral("MIKTAR, FFKESINTI_GUN")),
              QStringLiteral("-3.456|-"));
}

// Two workstations on one green-book line: the other saves first, so this
// one's save of the line from its older read stores nothing; a line the other
// deleted gets its own message.
TEST_F(QuantityRows, LineAnotherWorkstationSavedOrDeletedIsNotOverwritten)
{
    // A separate connection stands for the other workstation, so its write does not pass through
    // the data set under test.
    const QSqlDatabase other = openConnection(QStringLiteral("ikinci_is_istasyonu"));
    const int p = item(QStringLiteral("P01-9"), 1);
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "saved");
        // In the second round this resets the quantity to 4 on the row the first round left at 9,
        // because the fixture updates an existing row instead of inserting a duplicate.
        const int metraj = row(payment, p, QStringLiteral("MIKTAR = 4"));
        // The rows must be read before the other connection writes, otherwise the copy would be
        // current and the save would rightly succeed.
        auto mine = OpenQuantityRows(payment, 1);
        ASSERT_TRUE(mine->locate(QStringLiteral("METRAJ_ID"), metraj));
        ExecSql(deleted
                    ? QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE METRAJ_ID = :m")
                    : QStringLiteral("UPDATE HAKEDIS_METRAJ SET MIKTAR = 7 WHERE METRAJ_ID = :m"),
                {{QStringLiteral(":m"), metraj}}, other);
        mine->edit();
        mine->setValue(QStringLiteral("MIKTAR"), Decimal(9));
        try {
            PostChecked(*mine);
            ADD_FAILURE() << "the save went through";
        } catch (const RowChangedError &e) {
            EXPECT_EQ(e.message(), deleted ? kRowDeletedText : kRowChangedText);
        }
        // The stored value is checked as well as the exception: 7 is the other workstation's
        // figure, and a deleted row must not come back through the save.
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT MIKTAR FROM HAKEDIS_METRAJ WHERE METRAJ_ID = :m"),
                         {{QStringLiteral(":m"), metraj}}),
                  deleted ? QStringList() : QStringList{QStringLiteral("7")});
        if (!deleted) {
            // The line shows the other's save and takes this one's next edit.
            EXPECT_EQ(mine->asDecimal(QStringLiteral("MIKTAR")), Decimal(7));
            // The failed save has read the row again, so a new edit starts from the current
            // version and can be stored without reopening the data set.
            mine->edit();
            mine->setValue(QStringLiteral("MIKTAR"), Decimal(9));
            EXPECT_NO_THROW(PostChecked(*mine));
        }
    }
}

// The sheet passed decides how far a re-total reaches. For the fuel sheet the call names fuelB,
// yet fuelA's row is totalled too: lines of 5 on a previous 1 give 6. The kind 11 row keeps its 9
// and a null total although it has a line of 4.
TEST_F(QuantityRows, ScopeFollowsTheSheet)
{
    const int fuelA =
        item(QStringLiteral("Y1"), 10, QStringLiteral("AKARYAKIT_ID"), QStringLiteral("1"));
    const int fuelB =
        item(QStringLiteral("Y2"), 10, QStringLiteral("AKARYAKIT_ID"), QStringLiteral("2"));
    const int other = item(QStringLiteral("D1"), 11);
    const int rowA = row(payment, fuelA, QStringLiteral("ONCEKI_MIKTAR = 1"));
    const int rowB = row(payment, fuelB);
    const int rowOther = row(payment, other, QStringLiteral("ONCEKI_MIKTAR = 7, MIKTAR = 9"));
    line(rowA, QStringLiteral("5"));
    line(rowB, QStringLiteral("2"));
    line(rowB, QStringLiteral("0.5"));
    line(rowOther, QStringLiteral("4"));

    // Any fuel item's re-totalling totals every fuel row of the payment.
    RetotalQuantities(payment, fuelB, QStringLiteral("PUANTAJ_10"));
    EXPECT_EQ(columnsOf(rowA, QStringLiteral("MIKTAR, TOPLAM_MIKTAR")), QStringLiteral("5|6"));
    EXPECT_EQ(columnsOf(rowB, QStringLiteral("MIKTAR, TOPLAM_MIKTAR")), QStringLiteral("2.5|2.5"));
    EXPECT_EQ(columnsOf(rowOther, QStringLiteral("MIKTAR, TOPLAM_MIKTAR")), QStringLiteral("9|-"));

    // One sheet for all items: every row, also one without lines.
    sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ_DETAY WHERE METRAJ_ID = :m"),
        {{QStringLiteral(":m"), rowA}});
    // Item id 0 matches no item here, and sheet 21 still totals the payment's rows. The fuel row
    // whose line was deleted falls to 0 and keeps its previous 1 as the total; the other row now
    // takes its line, 4 on top of 7 making 11.
    RetotalQuantities(payment, 0, QStringLiteral("21"));
    EXPECT_EQ(columnsOf(rowA, QStringLiteral("MIKTAR, TOPLAM_MIKTAR, YUZDE, TOPLAM_YUZDE")),
              QStringLiteral("0|1|0|0"));
    EXPECT_EQ(columnsOf(rowOther, QStringLiteral("MIKTAR, TOPLAM_MIKTAR")), QStringLiteral("4|11"));
}

// Only the vehicle is named in the call, but its sub-item is totalled with it. The amounts add to
// the previous ones: 100 and 250.125 make 350.125, and the deduction's 10 and 20 make 30.
TEST_F(QuantityRows, DailyMaximumSheetAlsoTotalsTheAmountsOfItsFuelDeduction)
{
    const int vehicle = item(QStringLiteral("P20-1"), 22);
    const int deduction = subItem(vehicle, QStringLiteral("P20-1/1K"), 22);
    const int vehicleRow = row(payment, vehicle, QStringLiteral("ONCEKI_TUTAR = 100"));
    const int deductionRow = row(payment, deduction, QStringLiteral("ONCEKI_TUTAR = 10"));
    line(vehicleRow, QStringLiteral("3"), QStringLiteral("250.125"));
    line(deductionRow, QStringLiteral("0"), QStringLiteral("20"));
    RetotalQuantities(payment, vehicle, QStringLiteral("22"));
    EXPECT_EQ(columnsOf(vehicleRow, QStringLiteral("MIKTAR, TUTAR::numeric(12,3), "
                                                   "TOPLAM_TUTAR::numeric(12,3)")),
              QStringLiteral("3|250.125|350.125"));
    EXPECT_EQ(columnsOf(deductionRow, QStringLiteral("TUTAR::numeric(12,2), "
                                                     "TOPLAM_TUTAR::numeric(12,2)")),
              QStringLiteral("20|30"));

    // Other sheets leave the amounts alone.
    line(vehicleRow, QStringLiteral("1"), QStringLiteral("50"));
    // The new line has quantity 1 and amount 50. Under this sheet the quantity rises from 3 to 4,
    // while the amount stays at 250.125 instead of becoming 300.125.
    RetotalQuantities(payment, vehicle, QStringLiteral("PUANTAJ_3"));
    EXPECT_EQ(columnsOf(vehicleRow, QStringLiteral("MIKTAR, TUTAR::numeric(12,3)")),
              QStringLiteral("4|250.125"));
    // The quote and the words after it do not fit the name pattern, so AppError is thrown before
    // the call reaches the database.
    EXPECT_THROW(RetotalQuantities(payment, vehicle, QStringLiteral("3'); DROP TABLE X; --")),
                 AppError);
}

// The first payment has nothing before it, so the procedure returns no rows for it. For the
// second, starting on 1 February, payment 01 qualifies because it ends on 31 January.
TEST_F(QuantityRows, PreviousPaymentIsTheLatestEndingBeforeTheStartBonusIncluded)
{
    const int second = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                                  QStringLiteral("2024-02-29"));
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT * FROM SP_ONCEKI_HAKEDIS(:f, :h)"),
                       {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}})
                    .isEmpty());
    row(payment, staff, QStringLiteral("TOPLAM_MIKTAR = 3, TOPLAM_YUZDE = 2, TOPLAM_TUTAR = 5"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT HAKEDIS_NO, BAS_TARIHI::date, BIT_TARIHI::date, "
                                    "POZ_ADI, TOPLAM_MIKTAR, TOPLAM_YUZDE, TOPLAM_TUTAR::int "
                                    "FROM SP_ONCEKI_HAKEDIS(:f, :h)"),
                     {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), second}}),
              QStringList{QStringLiteral("01|2024-01-15|2024-01-31|P1-Temizlik Personeli-|3|2|5")});

    // A bonus payment ending before the start is a predecessor too.
    const int bonus = addPayment(QStringLiteral("B1"), QStringLiteral("2024-01-20"),
                                 QStringLiteral("2024-01-25"), 1);
    row(bonus, staff, QStringLiteral("TOPLAM_MIKTAR = 4"));
    // B1 ends on 25 January and 01 on 31 January, yet B1 is the one returned. The later end date
    // is therefore not what decides between two payments that both end before the start.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT HAKEDIS_NO, TOPLAM_MIKTAR FROM SP_ONCEKI_HAKEDIS(:f, "
                                    ":h)"),
                     {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), second}}),
              QStringList{QStringLiteral("B1|4")});
}

// The three rows cover a changed predecessor, a total in amounts and an item without a
// predecessor. The staff total of 3 was raised to 5 afterwards, so the refresh must give 5 and 2,
// making 7. The vehicle's amounts give 40 and 6, making 46. N1 has no earlier row, so its stale
// previous 9 drops to 0 and its total is its own line, 1.
TEST_F(QuantityRows, RefreshTakesThePredecessorsTotalsAndRetotals)
{
    const int vehicle = item(QStringLiteral("P20-1"), 22);
    const int newItem = item(QStringLiteral("N1"), 11);
    row(payment, staff, QStringLiteral("TOPLAM_MIKTAR = 3, TOPLAM_YUZDE = 2"));
    row(payment, vehicle, QStringLiteral("TOPLAM_TUTAR = 40"));
    const int second = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                                  QStringLiteral("2024-02-29"));
    const int staffRow = row(second, staff);
    const int vehicleRow = row(second, vehicle);
    const int newRow = row(second, newItem, QStringLiteral("ONCEKI_MIKTAR = 9"));
    line(staffRow, QStringLiteral("2"), QStringLiteral("NULL"), QStringLiteral("1"));
    line(vehicleRow, QStringLiteral("1"), QStringLiteral("6"));
    line(newRow, QStringLiteral("1"));
    // The earlier payment changed after this one was made.
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET TOPLAM_MIKTAR = 5 WHERE HAKEDIS_ID = :h AND "
                       "DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), staff}});

    RefreshPreviousQuantities(file, second);
    EXPECT_EQ(columnsOf(staffRow, QStringLiteral("ONCEKI_MIKTAR, MIKTAR, TOPLAM_MIKTAR, "
                                                 "ONCEKI_YUZDE, TOPLAM_YUZDE")),
              QStringLiteral("5|2|7|2|3"));
    EXPECT_EQ(columnsOf(vehicleRow, QStringLiteral("ONCEKI_TUTAR::int, TUTAR::int, "
                                                   "TOPLAM_TUTAR::int")),
              QStringLiteral("40|6|46"));
    EXPECT_EQ(columnsOf(newRow, QStringLiteral("ONCEKI_MIKTAR, TOPLAM_MIKTAR")),
              QStringLiteral("0|1"));
}

// The payment's last row has order 4, so the appended one must get 5. Payment, user 7 and the work
// group -1 come from the new-row handler when append runs; the item is not among them, so the
// caller sets DOSYA_POZ_ID before posting.
TEST_F(QuantityRows, NewRowsBelongToThePaymentAndComeLast)
{
    row(payment, staff, QStringLiteral("SIRA_NO = 4"));
    const int other = item(QStringLiteral("D1"), 11);
    auto rows = OpenQuantityRows(payment, 7);
    rows->append();
    rows->setValue(QStringLiteral("DOSYA_POZ_ID"), other);
    rows->post();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT HAKEDIS_ID = :h, USER_ID, SIRA_NO, DOSYA_IS_GRUP_ID "
                                    "FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), other}}),
              QStringList{QStringLiteral("true|7|5|-1")});
}

} // namespace
