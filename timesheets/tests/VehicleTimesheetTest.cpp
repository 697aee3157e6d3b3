/*
 * Checks the vehicle timesheet from its arithmetic up to the lines it leaves in the quantity
 * tables. Two plain tests feed case tables to the total functions; the rest use a fixture that
 * seeds a file, two payments, an item and its "/2" sub-item, and sets the session globals to
 * match. Most of these fill PUANTAJ_3, call ShowPuantajCetveli with mode 0 (interactive), 1
 * (print) or 2 (silent), and read back HAKEDIS_METRAJ and HAKEDIS_METRAJ_DETAY, while a few call
 * TransferPuantaj directly. Dialogs, the modal display and the report engine are replaced by
 * scripted callbacks, so nothing waits for a user.
 */
#include "VehicleTimesheet.h"
#include "AppError.h"
#include "BandedGrid.h"
#include "DataModuleTest.h"
#include "Decimal.h"
#include "PuantajOpener.h"
#include "PuantajTransfer.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TfrmPuantajCetveliP03.h"
#include "TimesheetDispatcher.h"

#include <QAbstractItemModel>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced unchecked, so pass only literals that are valid decimals.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

} // namespace

TEST(VehicleRowTotals, PositiveDaysAddAndTheExcessNeedsOvertime)
{
    struct Case
    {
        QVariantList days;
        bool overtime;
        const char *toplam, *fazla;
    };
    // Only positive cells add up: 8, 0, empty and -2 give 8. The excess is the total above the
    // minimum of 100, so 130 gives 30, while 80 gives 0 rather than -20. Without overtime the
    // excess is 0 even at 130.
    const QList<Case> cases = {
        {{8.0, 0.0, QVariant(), -2.0}, true, "8", "0"},
        {{100.0, 30.0}, true, "130", "30"},
        {{50.0, 30.0}, true, "80", "0"},
        {{100.0, 30.0}, false, "130", "0"},
        {{0.5, 0.25}, true, "0.75", "0"},
    };
    for (const Case &c : cases) {
        const VehicleRowTotals totals = VehicleRowTotalsOf(c.days, c.overtime, Decimal(100));
        // The streamed total only labels a failure; the two cases with 130 print the same label.
        EXPECT_EQ(totals.toplam, dec(c.toplam)) << c.toplam;
        EXPECT_EQ(totals.fazlaKm, dec(c.fazla)) << c.toplam;
    }
}

TEST(PuantajItemTotals, PercentageOfTheContractQuantityOnLumpSumOnly)
{
    struct Case
    {
        bool lumpSum;
        const char *contract, *total, *expectedTotal, *percentage;
    };
    // The percentage is total * 100 / contract quantity, so 50 of 200 gives 25. The last case
    // fixes the order of rounding: 50.005 first becomes 50.01, and 50.01 of 200 is 25.005, shown
    // as 25.01. Taken from the unrounded total it would be 25.0025, shown as 25.00.
    const QList<Case> cases = {
        {true, "200", "50", "50", "25"},
        {false, "200", "50", "50", "0"},
        // No contract quantity: the total stays, the percentage is 0.
        {true, "0", "50", "50", "0"},
        {true, "3", "1", "1", "33.33"},
        {true, "200", "50.005", "50.01", "25.01"},
    };
    for (const Case &c : cases) {
        PuantajTransferValues values;
        values.decimals = 2;
        values.lumpSum = c.lumpSum;
        values.contractQuantity = dec(c.contract);
        values.total = dec(c.total);
        const PuantajTransferResult result = PuantajItemTotals(values);
        EXPECT_EQ(result.total, dec(c.expectedTotal)) << c.total;
        EXPECT_EQ(result.percentage, dec(c.percentage)) << c.total;
    }
}

// A goods-rental file with a P03 item (minimum 100, contract quantity 200)
// paying overtime into its "/2" sub-item, in a March payment.
class VehicleTimesheet : public DataModuleTest
{
protected:
    // The order matters: payments and items store the file's id, each item also inserts a quantity
    // row for the March payment, and the sub-item needs its parent's id.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM ARAC_HAVUZU"));
        gUserID = 1;
        gArsivde = false;
        gHakedisKilitli = false;
        gFazlaMesaiVar = true;
        // With 2 the item line gets percentage 0; EmptySheetWritesZeroAndLumpSumAPercentage
        // switches to 1 to get a real percentage.
        gSozlesmeTipi = 2;
        gDosyaDecimalOnBas = 2;
        gYemekBedeliVar = false;
        gYolBedeliVar = false;
        file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                     "TEMIN_TURU, ARSIV) VALUES (1, 1, '2025/3', 'Araç', 3, 0) "
                                     "RETURNING DOSYA_ID"))
                   .toInt();
        // The February payment exists so that SilentRunCarriesThePreviousQuantityOver has an
        // earlier quantity to carry from.
        previous = addPayment(QStringLiteral("1"), QStringLiteral("2025-02-01"),
                              QStringLiteral("2025-02-28"));
        payment = addPayment(QStringLiteral("2"), QStringLiteral("2025-03-01"),
                             QStringLiteral("2025-03-31"));
        item = addItem(QStringLiteral("A1"), 0);
        overtimeItem = addItem(QStringLiteral("A1/2"), item);
        // These globals can be set only now, because the ids come from the RETURNING clauses
        // above.
        gDosyaID = file;
        gHakedisID = payment;
        gHakedisBasTarihi = QDateTime(QDate(2025, 3, 1), QTime());
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP03"), ShowPuantajCetveliP03);
    }
    void TearDown() override
    {
        // The modal display and the lock flag are global and outlive a test, so both go back to
        // their normal state here, whatever the test installed.
        SetPuantajModalShow([](TifrmPuantajCetveli &sheet) { sheet.exec(); });
        gHakedisKilitli = false;
        DatabaseTest::TearDown();
    }

    // Binds the member file, so the DOSYA row must have been inserted before the call.
    int addPayment(const QString &no, const QString &from, const QString &to)
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                     "BIT_TARIHI, KILITLI) VALUES (:f, :n, :b, :e, 0) "
                                     "RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":n"), no},
                       {QStringLiteral(":b"), from},
                       {QStringLiteral(":e"), to}})
            .toInt();
    }

    // A parent of 0 makes a top-level item with a null POZ_ID and timesheet type 3, the type the
    // tests pass to ShowPuantajCetveli. Any other parent makes a sub-item of type 19 linked
    // through POZ_ID. The ending of the code ("/1", "/2" and so on) decides which transferred
    // amount the sub-item receives.
    int addItem(const QString &code, int parent)
    {
        const int id =
            scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                  "PUANTAJ_CETVEL_ID, FAZLA_MESAI_VAR, ASGARI_MIKTAR, MIKTAR, "
                                  "POZ_ID) VALUES (:f, :c, 'Kiralık Kamyonet', 'Km', :k, 1, 100, "
                                  "200, :parent) RETURNING DOSYA_POZ_ID"),
                   {{QStringLiteral(":f"), file},
                    {QStringLiteral(":c"), code},
                    {QStringLiteral(":k"), parent ? 19 : 3},
                    {QStringLiteral(":parent"), parent ? QVariant(parent) : QVariant()}})
                .toInt();
        // A transfer writes into existing quantity rows, so each item gets one in the March
        // payment, with its MIKTAR left unset.
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), id}});
        return id;
    }

    // Gives the first days the same value: perDay 10 and days 2 append ", G_1, G_2" to the columns
    // and ", 10, 10" to the values. Later days stay null. TOPLAM and FAZLA_KM are not set either,
    // so values found there later were computed by the sheet.
    void addVehicle(const QString &plate, double perDay, int days)
    {
        QString columns, values;
        for (int day = 1; day <= days; ++day) {
            columns += QStringLiteral(", G_%1").arg(day);
            values += QStringLiteral(", %1").arg(perDay);
        }
        sql(QStringLiteral("INSERT INTO PUANTAJ_3 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "PLAKA%1) VALUES (:h, :p, -1, 1, :plaka%2)")
                .arg(columns, values),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":plaka"), plate}});
    }

    // The timesheet lines of an item's quantity row, "text|quantity|percentage".
    QStringList lines(int dosyaPozId)
    {
        // The filter on TIP = 1 keeps typed lines out, and ordering by ID gives the order of
        // insertion.
        return rowsOf(QStringLiteral("SELECT d.ACIKLAMA, d.MIKTAR, d.YUZDE FROM "
                                     "HAKEDIS_METRAJ_DETAY d JOIN HAKEDIS_METRAJ m "
                                     "ON m.METRAJ_ID = d.METRAJ_ID WHERE m.HAKEDIS_ID = :h AND "
                                     "m.DOSYA_POZ_ID = :p AND d.TIP = 1 ORDER BY d.ID"),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), dosyaPozId}});
    }

    // Reads the item's own quantity row, whose MIKTAR is the sum of its lines, typed ones
    // included. It is compared as text, so a stray decimal would show.
    QString quantity(int dosyaPozId)
    {
        return scalar(QStringLiteral("SELECT MIKTAR FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h "
                                     "AND DOSYA_POZ_ID = :p"),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), dosyaPozId}})
            .toString();
    }

    // The item's code and description joined by a hyphen, as they appear in transferred line texts
    // and in the overtime message. It must match what addItem inserts for "A1".
    const QString pozstr = QStringLiteral("A1-Kiralık Kamyonet");
    int file = 0, previous = 0, payment = 0, item = 0, overtimeItem = 0;
};

// The minimum applies to each vehicle, not to the sheet: 130 and 120 exceed 100 by 30 and 20, so
// 50 goes to the sub-item. Taken from the sum of 250 the excess would be 150.
TEST_F(VehicleTimesheet, SilentRunTransfersTotalAndExcessOnceHoweverOften)
{
    addVehicle(QStringLiteral("06 ABC 01"), 10, 13); // 130
    addVehicle(QStringLiteral("06 ABC 02"), 10, 12); // 120
    ScriptedDialogs dialogs;
    // The second run must replace the lines of the first; if it added to them, each list below
    // would hold two entries and the quantities would double.
    for (int run = 0; run < 2; ++run)
        ASSERT_TRUE(ShowPuantajCetveli(3, item, 2));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TOPLAM, FAZLA_KM FROM PUANTAJ_3 ORDER BY ID")),
              (QStringList{QStringLiteral("130|30"), QStringLiteral("120|20")}));
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|250|0")});
    EXPECT_EQ(
        lines(overtimeItem),
        QStringList{pozstr +
                    QStringLiteral(" Pozundan Gelen Normal Gün Fazla Mesai/Çalışma Miktarı|50|0")});
    EXPECT_EQ(quantity(item), QStringLiteral("250"));
    EXPECT_EQ(quantity(overtimeItem), QStringLiteral("50"));
}

// A sheet without vehicles still writes its line, with quantity 0. Five days of 10 then replace it
// with 50, which is 25 percent of the contract quantity 200.
TEST_F(VehicleTimesheet, EmptySheetWritesZeroAndLumpSumAPercentage)
{
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(3, item, 2));
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|0|0")});

    gSozlesmeTipi = 1;
    addVehicle(QStringLiteral("06 ABC 01"), 10, 5);
    ASSERT_TRUE(ShowPuantajCetveli(3, item, 2));
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|50|25")});
}

TEST_F(VehicleTimesheet, OvertimeWithoutSubItemsIsReportedAndTheItemLineStillWritten)
{
    // With the "/2" item gone, the 30 above the minimum has nowhere to go.
    sql(QStringLiteral("DELETE FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), overtimeItem}});
    addVehicle(QStringLiteral("06 ABC 01"), 10, 13);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(3, item, 2));
    // The size is asserted first because first() needs a non-empty list.
    ASSERT_EQ(dialogs.texts().size(), 1);
    const QString text = dialogs.texts().first();
    EXPECT_TRUE(text.startsWith(QStringLiteral("\"") + pozstr + QStringLiteral("\" Kalemi")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Fazla Mesai/Çalışma Miktarı Aktarılamadı.")));
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|130|0")});
}

TEST_F(VehicleTimesheet, InteractiveSheetTakesTypedDaysAndReportsTheTransfer)
{
    addVehicle(QStringLiteral("06 ABC 01"), 10, 1);
    // Expectations inside the callback would be skipped unnoticed if the sheet never opened, so
    // the flag is checked after the run.
    bool shown = false;
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        shown = true;
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("Puantaj Cetveli - P03 - Araç Kiralama - Günlük Saat - Km"));
        // The last day is held as a distance from the first: 1 to 31 March is 30.
        EXPECT_EQ(sheet.state.PuantajSonGunFarki, 30);
        QAbstractItemModel *model = sheet.grid->sourceModel();
        const int g2 = sheet.QPuantaj->fieldIndex(QStringLiteral("G_2"));
        // Editing one cell recalculates the row at once: 10 + 95.5 is 105.5, which is 5.5 above
        // the minimum of 100.
        EXPECT_TRUE(model->setData(model->index(0, g2), 95.5));
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("TOPLAM")).toDouble(), 105.5);
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("FAZLA_KM")).toDouble(), 5.5);
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(3, item, 0));
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.")});
    EXPECT_EQ(quantity(item), QStringLiteral("105.5"));
    EXPECT_EQ(quantity(overtimeItem), QStringLiteral("5.5"));
}

TEST_F(VehicleTimesheet, PrintRunPrintsTheSheetWithoutShowingOrTransferring)
{
    addVehicle(QStringLiteral("06 ABC 01"), 10, 13);
    QStringList printed;
    // The engine callback records the form key and the plate of the current row, which shows that
    // the sheet was loaded and reachable through gReportValues while printing.
    SetReportEngine({[&](const QString &formKey, bool) {
                         auto *sheet = qobject_cast<TfrmPuantajCetveliP03 *>(
                             gReportValues.ReportTimesheetForm.data());
                         // A failed ASSERT here leaves only the lambda; the test goes on and then
                         // fails on the empty printed list.
                         ASSERT_NE(sheet, nullptr);
                         printed << formKey + QStringLiteral("|") +
                                        sheet->QPuantaj->value(QStringLiteral("PLAKA")).toString();
                     },
                     [] { return false; }});
    // Printing must not go through the modal display, so reaching it counts as a failure.
    SetPuantajModalShow([](TifrmPuantajCetveli &) { ADD_FAILURE() << "the sheet was shown"; });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(3, item, 1));
    EXPECT_EQ(printed, QStringList{QStringLiteral("FrmPuantajCetveli|06 ABC 01")});
    EXPECT_TRUE(lines(item).isEmpty());
    // The shared pointer to the sheet must not outlast the print run.
    EXPECT_TRUE(gReportValues.ReportTimesheetForm.isNull());

    // Nothing to print says so.
    sql(QStringLiteral("DELETE FROM PUANTAJ_3"));
    // Without clearing, the entry from the first print would hide whether the second run printed.
    printed.clear();
    ASSERT_TRUE(ShowPuantajCetveli(3, item, 1));
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Yazdırılacak Bilgi Bulunamamıştır.")});
    // The installed callback refers to the local list printed, so it is replaced before that list
    // goes out of scope.
    SetReportEngine({});
}

TEST_F(VehicleTimesheet, SilentRunCarriesThePreviousQuantityOver)
{
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, "
                       "TOPLAM_MIKTAR) VALUES (:h, :p, 1, 40)"),
        {{QStringLiteral(":h"), previous}, {QStringLiteral(":p"), item}});
    // Sets a stale 7 on both items' rows of this payment. The carry must overwrite it: the item
    // ends at 40, not 47, and the sub-item at 0.
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET ONCEKI_MIKTAR = 7 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(3, item, 2));
    ASSERT_TRUE(ShowPuantajCetveli(3, item, 7)); // any other mode acts as 2
    const QString onceki = QStringLiteral("SELECT ONCEKI_MIKTAR FROM HAKEDIS_METRAJ "
                                          "WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p");
    EXPECT_EQ(
        scalar(onceki, {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}}).toString(),
        QStringLiteral("40"));
    // The carried 40 stays in its own column; with no vehicles this payment's quantity is 0.
    EXPECT_EQ(quantity(item), QStringLiteral("0"));

    // An item the previous payment did not have starts from 0.
    CarryPreviousQuantity(payment, overtimeItem);
    EXPECT_EQ(
        scalar(onceki, {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), overtimeItem}})
            .toString(),
        QStringLiteral("0"));
}

TEST_F(VehicleTimesheet, LockedPaymentOpensReadOnlyAndLeavesTheGreenBookAlone)
{
    addVehicle(QStringLiteral("06 ABC 01"), 10, 13);
    gHakedisKilitli = true;
    // Closing is the only action taken, so any line or total found afterwards would come from
    // opening or closing a locked sheet.
    SetPuantajModalShow([](TifrmPuantajCetveli &sheet) {
        EXPECT_FALSE(sheet.QPuantaj->canModify());
        EXPECT_EQ(sheet.grid->view()->contextMenuPolicy(), Qt::NoContextMenu);
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(3, item, 0));
    EXPECT_TRUE(lines(item).isEmpty());
    // addVehicle left TOPLAM null, which rowsOf shows as "-"; 130 here would mean the locked sheet
    // had been recalculated.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TOPLAM FROM PUANTAJ_3")),
              QStringList{QStringLiteral("-")});
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(VehicleTimesheet, PlatesJoinThePoolOnceTrimmed)
{
    sql(QStringLiteral("INSERT INTO ARAC_HAVUZU (SIRA_NO, PLAKA) VALUES (1, '34 CD 2')"));
    // Four rows yield one new plate: the padded "06 AB 1" equals the first once trimmed, "34 CD 2"
    // is already in the pool, and the blank one is skipped. The new plate takes the next SIRA_NO,
    // 2.
    addVehicle(QStringLiteral("06 AB 1"), 1, 1);
    addVehicle(QStringLiteral("  06 AB 1 "), 1, 1);
    addVehicle(QStringLiteral("34 CD 2"), 1, 1);
    addVehicle(QStringLiteral("  "), 1, 1);
    SetPuantajModalShow([](TifrmPuantajCetveli &sheet) {
        // The cast relies on the opener registered in SetUp, which creates this form class for
        // type 3.
        static_cast<TfrmPuantajCetveliP03 &>(sheet).AcHavuzaEkle->trigger();
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(3, item, 0));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO, PLAKA FROM ARAC_HAVUZU ORDER BY SIRA_NO")),
              (QStringList{QStringLiteral("1|34 CD 2"), QStringLiteral("2|06 AB 1")}));
    ASSERT_FALSE(dialogs.texts().isEmpty());
    // Only the first message is compared, since closing the sheet may add others.
    EXPECT_EQ(dialogs.texts().first(),
              QStringLiteral("Kayıtlı Olmayan Araçlar Havuza Kaydedilmiştir.\r"
                             "Detay Bilgilerini Lütfen Kontrol Etmeyi Unutmayınız..!"));
}

// The staff sheets' shape of the common transfer: day totals into "/1",
// "/4", "/5" negated (the last two only with meal or transport pay), both
// overtime lines, and the overtime taken out of the item line.
TEST_F(VehicleTimesheet, CommonTransferWritesEverySubItemLine)
{
    const int missing = addItem(QStringLiteral("A1/1"), item);
    const int holiday = addItem(QStringLiteral("A1/3"), item);
    const int meals = addItem(QStringLiteral("A1/4"), item);
    // The amounts are given directly, so neither a sheet nor rows in PUANTAJ_4 are needed.
    PuantajTransferValues values;
    values.hakedisId = payment;
    values.dosyaPozId = item;
    values.tablo = QStringLiteral("PUANTAJ_4");
    values.pozstr = pozstr;
    values.decimals = 2;
    values.total = dec("300");
    values.missingDays = dec("2");
    values.missingMeals = dec("3");
    values.overtime = true;
    values.normalOvertime = dec("12.345");
    values.holidayOvertime = true;
    values.holidayOvertimeAmount = dec("4");
    values.overtimeOutOfTotal = true;
    for (int run = 0; run < 2; ++run)
        TransferPuantaj(values);
    EXPECT_EQ(lines(missing),
              QStringList{pozstr + QStringLiteral(" Kaleminden Gelen Eksik Gün Miktarı|-2|0")});
    // The 3 missing meals are ignored until mealOrTransport is set below.
    EXPECT_TRUE(lines(meals).isEmpty());
    EXPECT_EQ(quantity(overtimeItem), QStringLiteral("12.35"));
    EXPECT_EQ(quantity(holiday), QStringLiteral("4"));
    // Only the normal overtime leaves the total, and it is rounded first: 12.345 becomes 12.35,
    // and 300 - 12.35 is 287.65. Subtracting before rounding would give 287.655, shown as 287.66.
    // The holiday amount of 4 is not taken out.
    EXPECT_EQ(lines(item),
              QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|287.65|0")});

    values.mealOrTransport = true;
    TransferPuantaj(values);
    EXPECT_EQ(lines(meals),
              QStringList{pozstr + QStringLiteral(" Kaleminden Gelen Eksik Yemek Miktarı|-3|0")});
}

// A line typed in the quantity summary stays beside the timesheet's own.
TEST_F(VehicleTimesheet, TransferLeavesTypedLinesAlone)
{
    // TIP 0 marks the line as typed. The transfer replaces only TIP 1 lines, numbers its own line
    // after this one, and counts both: 7 + 30 is 37.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, ACIKLAMA, MIKTAR, "
                       "YUZDE, KILITLI, TIP) SELECT METRAJ_ID, 1, 'Elle', 7, 0, 0, 0 "
                       "FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
    addVehicle(QStringLiteral("06 ABC 01"), 10, 3);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(3, item, 2));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT d.SIRA_NO, d.ACIKLAMA FROM HAKEDIS_METRAJ_DETAY d "
                                    "JOIN HAKEDIS_METRAJ m ON m.METRAJ_ID = d.METRAJ_ID "
                                    "WHERE m.DOSYA_POZ_ID = :p ORDER BY d.SIRA_NO"),
                     {{QStringLiteral(":p"), item}}),
              (QStringList{QStringLiteral("1|Elle"),
                           QStringLiteral("2|Puantaj Cetvelinden Gelen Toplam")}));
    EXPECT_EQ(quantity(item), QStringLiteral("37"));
}

// While another workstation holds the item's quantity row, a transfer waits
// for it; given up, it leaves nothing half-written.
TEST_F(VehicleTimesheet, TransferLocksTheQuantityRowsAndWritesAllOrNothing)
{
    // A second connection is needed because a session is never blocked by its own row locks.
    QSqlDatabase b = openConnection(QStringLiteral("workstation-b"));
    ASSERT_TRUE(b.transaction());
    QSqlQuery hold(b);
    // The row held belongs to the "/2" sub-item, so the transfer has to wait even though the
    // item's own row is free.
    ASSERT_TRUE(hold.exec(QStringLiteral("SELECT METRAJ_ID FROM HAKEDIS_METRAJ WHERE "
                                         "DOSYA_POZ_ID = %1 FOR UPDATE")
                              .arg(overtimeItem)));
    QSqlQuery a(QSqlDatabase::database());
    // The lock is released further down in this same thread, so without a timeout the transfer
    // would wait forever.
    ASSERT_TRUE(a.exec(QStringLiteral("SET lock_timeout = '300ms'")));
    PuantajTransferValues values;
    values.hakedisId = payment;
    values.dosyaPozId = item;
    values.tablo = QStringLiteral("PUANTAJ_3");
    values.pozstr = pozstr;
    values.total = dec("130");
    values.overtime = true;
    values.normalOvertime = dec("30");
    EXPECT_THROW(TransferPuantaj(values), AppError);
    ASSERT_TRUE(a.exec(QStringLiteral("RESET lock_timeout")));
    // The item's row was not locked by the other connection, so a line here would mean that part
    // of the transfer had been kept.
    EXPECT_TRUE(lines(item).isEmpty());

    // Ending the other transaction frees the row; the same values then go through on the
    // connection whose transfer has just failed.
    ASSERT_TRUE(b.rollback());
    TransferPuantaj(values);
    EXPECT_EQ(quantity(item), QStringLiteral("130"));
    EXPECT_EQ(quantity(overtimeItem), QStringLiteral("30"));
}
