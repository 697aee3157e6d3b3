/*
 * Exercises the fuel chart at two levels: directly through the functions that read columns and
 * receipts, save, total, transfer and judge dates, and through the whole sheet opened with
 * ShowPuantajCetveli. The fixture seeds one file with one payment and its items, and points the
 * global session values at them. The sheet tests install a callback that runs where the modal loop
 * would; it types into the grid, triggers actions and closes the sheet, which saves and transfers.
 * The callback and the scripted dialog answers must therefore be in place before the sheet is
 * opened. Results are then read back from the receipt table and the payment's timesheet lines.
 */
#include "FuelChart.h"
#include "BandedGrid.h"
#include "DataModuleTest.h"
#include "DbHelpers.h"
#include "DialogPresenter.h"
#include "GridTyping.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "PuantajOpener.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TFrmPuantajBaslikTanim.h"
#include "TfrmPuantajCetveliP10.h"
#include "TimesheetDispatcher.h"

#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

const QString Success = QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.");
// Both warnings spell out the payment period, so they match only while the dates in SetUp and in
// DateRules stay 01.03.2025 to 31.03.2025.
const QString PeriodWarning =
    QStringLiteral("İşlem Tarihi  Hakediş Başlangıç ve Bitiş Tarihlerine Eşit veya Arasında "
                   "olmalıdır.\n(01.03.2025-31.03.2025)");
const QString EndWarning = QStringLiteral(
    "İşlem Tarihi  Hakediş Bitiş Tarihlerine Eşit veya küçük olmalıdır.\n(01.03.2025-31.03.2025)");

// The cast is unchecked. It holds because the tests that use it open chart kind 10, which yields
// this class.
TfrmPuantajCetveliP10 &fuelSheet(TifrmPuantajCetveli &sheet)
{
    return static_cast<TfrmPuantajCetveliP10 &>(sheet);
}

} // namespace

// A file whose March payment has fuel items at list positions 3 (diesel,
// kind 2) and 5 (petrol, kind 5), and a plain item at 1.
class FuelChart : public DataModuleTest
{
protected:
    void SetUp() override
    {
        // The call names DatabaseTest explicitly, so set-up that DataModuleTest adds would not run
        // here. TearDown goes to the same class.
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        // A kind that already exists keeps its stored name, so no test may depend on these names.
        // The captions expected below, such as "Y1-Yakıt", come from the item instead.
        sql(QStringLiteral("INSERT INTO AKARYAKIT_TIPI (AKARYAKIT_ID, SIRA_NO, TANIMI) VALUES "
                           "(2, 2, 'Test Motorin'), (5, 5, 'Test Benzin'), (11, 11, 'Test Gaz') "
                           "ON CONFLICT DO NOTHING"));
        // These values are process-wide and outlive a test, so they are assigned again before each
        // one.
        gUserID = 1;
        gArsivde = false;
        gHakedisKilitli = false;
        gSozlesmeTipi = 2;
        gDosyaDecimalOnBas = 2;
        file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                     "TEMIN_TURU, ARSIV) VALUES (1, 1, '2025/7', 'Yakıt', 2, 0) "
                                     "RETURNING DOSYA_ID"))
                   .toInt();
        payment = scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                        "BAS_TARIHI, BIT_TARIHI, KILITLI, TEDIYE) VALUES (:f, '1', "
                                        "'2025-03-01', '2025-03-31', 0, 0) RETURNING HAKEDIS_ID"),
                         {{QStringLiteral(":f"), file}})
                      .toInt();
        gDosyaID = file;
        gHakedisID = payment;
        // The same period as in the payment row just inserted; a change to one must be made to the
        // other.
        gHakedisBasTarihi = QDateTime(QDate(2025, 3, 1), QTime());
        gHakedisBitTarihi = QDateTime(QDate(2025, 3, 31), QTime());
        // The positions have gaps on purpose. A litre column's field name is built from position
        // and fuel kind, so the diesel item at 3 becomes F_3_2 and not F_1_2, and the plain item
        // gets no column.
        addItem(QStringLiteral("A1"), 1, 0);
        diesel = addItem(QStringLiteral("Y1"), 3, 2);
        petrol = addItem(QStringLiteral("Y2"), 5, 5);
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP10"), ShowPuantajCetveliP10);
    }
    void TearDown() override
    {
        UnregisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP10"));
        // Puts the real modal loop back. The callbacks of some tests capture local variables by
        // reference and must not be called once the test has returned.
        SetPuantajModalShow([](TifrmPuantajCetveli &sheet) { sheet.exec(); });
        DatabaseTest::TearDown();
    }

    // Creates an item and its quantity row in the payment, and returns the item's id. A nonzero
    // fuel kind gives chart kind 10 with that fuel; zero gives chart kind 11 and a NULL fuel. For
    // example, ("Y1", 3, 2) is a diesel item that shows up as column F_3_2.
    int addItem(const QString &code, int position, int fuelKind)
    {
        const int id = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, "
                                             "BIRIM, PUANTAJ_CETVEL_ID, AKARYAKIT_ID, MIKTAR) "
                                             "VALUES (:f, :c, 'Yakıt', 'Lt', :k, :a, 1000) "
                                             "RETURNING DOSYA_POZ_ID"),
                              {{QStringLiteral(":f"), file},
                               {QStringLiteral(":c"), code},
                               {QStringLiteral(":k"), fuelKind ? 10 : 11},
                               {QStringLiteral(":a"), fuelKind ? QVariant(fuelKind) : QVariant()}})
                           .toInt();
        // The quantity row ties the item to the payment and holds its list position. The helpers
        // lines and total find an item's results through this row.
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, :s)"),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), id},
             {QStringLiteral(":s"), position}});
        return id;
    }

    // Writes one litre value straight into the table, bypassing the chart's save. Calls with the
    // same receipt number describe one receipt, so they should agree on date and plate; the
    // document number follows from the receipt, 2 giving "B2". An invalid QVariant as fieldSira is
    // stored as NULL, as in older data.
    void addRow(int receipt, const QString &date, int fuelKind, const QVariant &fieldSira,
                double litres, const QString &plate = QStringLiteral("06 ABC 1"))
    {
        sql(QStringLiteral("INSERT INTO PUANTAJ_10 (HAKEDIS_ID, AKARYAKIT_ID, SIRA_NO, TARIH, "
                           "BELGE_NO, PLAKA, MIKTAR, TARIHOZELDURUM, FIELDSIRA) VALUES (:h, :k, "
                           ":s, :t, :b, :p, :m, 0, :fs)"),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":k"), fuelKind},
             {QStringLiteral(":s"), receipt},
             {QStringLiteral(":t"), date},
             {QStringLiteral(":b"), QStringLiteral("B%1").arg(receipt)},
             {QStringLiteral(":p"), plate},
             {QStringLiteral(":m"), litres},
             {QStringLiteral(":fs"), fieldSira}});
    }

    // Each row reads "receipt|fuel kind|column position|litres|document", such as "1|2|3|40|F-1".
    // The sorting makes the result independent of the order of insertion, and an empty document
    // number leaves a trailing bar.
    QStringList storedRows()
    {
        return rowsOf(QStringLiteral("SELECT SIRA_NO, AKARYAKIT_ID, FIELDSIRA, MIKTAR, BELGE_NO "
                                     "FROM PUANTAJ_10 WHERE HAKEDIS_ID = :h ORDER BY SIRA_NO, "
                                     "FIELDSIRA"),
                      {{QStringLiteral(":h"), payment}});
    }

    // The timesheet lines of an item's quantity row, "group|quantity", and
    // the row's total.
    QStringList lines(int dosyaPozId)
    {
        return rowsOf(QStringLiteral("SELECT d.GRUP_ID, d.MIKTAR FROM HAKEDIS_METRAJ_DETAY d "
                                     "JOIN HAKEDIS_METRAJ m ON m.METRAJ_ID = d.METRAJ_ID "
                                     "WHERE m.HAKEDIS_ID = :h AND m.DOSYA_POZ_ID = :p AND "
                                     "d.TIP = 1 ORDER BY d.ID"),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), dosyaPozId}});
    }
    QString total(int dosyaPozId)
    {
        return scalar(QStringLiteral("SELECT TOPLAM_MIKTAR FROM HAKEDIS_METRAJ WHERE "
                                     "HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), dosyaPozId}})
            .toString();
    }

    // A failing statement is reported with the driver's message but does not end the test, so the
    // steps after it still run.
    static void ddl(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database());
        EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
    }

    int file = 0, payment = 0, diesel = 0, petrol = 0;
};

TEST_F(FuelChart, ColumnsFollowTheFuelItemsAndSavingWritesOnlyPositiveValues)
{
    // Joins as the third column, since its position 12 comes after 3 and 5.
    const int gas = addItem(QStringLiteral("Y3"), 12, 11);
    const QList<FuelColumn> columns = ReadFuelColumns(file, payment);
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[0].field(), QStringLiteral("F_3_2"));
    EXPECT_EQ(columns[1].field(), QStringLiteral("F_5_5"));
    EXPECT_EQ(columns[2].field(), QStringLiteral("F_12_11"));
    EXPECT_EQ(columns[2].dosyaPozId, gas);

    addRow(7, QStringLiteral("2025-03-02"), 2, 3, 99); // replaced by the save
    // The litres list runs parallel to the columns: diesel, petrol, gas. An empty optional is a
    // cell left blank, while Decimal(0) is a typed zero; neither produces a stored row.
    QList<FuelReceipt> receipts(3);
    receipts[0].date = QDateTime(QDate(2025, 3, 4), QTime());
    receipts[0].documentNo = QStringLiteral("F-1");
    receipts[0].litres = {Decimal(40), Decimal(0), std::nullopt};
    receipts[1].documentNo = QStringLiteral("F-2"); // nothing typed: no row
    receipts[1].litres = {std::nullopt, std::nullopt, std::nullopt};
    // A number that does not fit the list place, to show that the save numbers receipts afresh.
    receipts[2].number = 9;
    receipts[2].documentNo = QStringLiteral("F-3");
    receipts[2].litres = {std::nullopt, std::nullopt, Decimal::parse(u"7.255")};
    SaveFuelSheet(payment, 1, 2, columns, receipts);
    // The blank second receipt writes nothing but still uses up its number, so the stored numbers
    // are 1 and 3. The 7.255 litres are rounded to two decimals, giving 7.26.
    EXPECT_EQ(storedRows(),
              (QStringList{QStringLiteral("1|2|3|40|F-1"), QStringLiteral("3|11|12|7.26|F-3")}));
    // The save also writes the new number back into the caller's receipt.
    EXPECT_EQ(receipts[2].number, 3);

    // Every column is transferred, even one that adds up to nothing: petrol gets the line "5|0"
    // although no petrol row was stored. The first part of a line is the fuel kind.
    TransferFuelChart(payment, false, 2, columns, FuelColumnTotals(columns, receipts, 2));
    EXPECT_EQ(lines(gas), QStringList{QStringLiteral("11|7.26")});
    EXPECT_EQ(lines(diesel), QStringList{QStringLiteral("2|40")});
    EXPECT_EQ(lines(petrol), QStringList{QStringLiteral("5|0")});
}

// Rows of older data have no FIELDSIRA: they go into the column of their
// fuel kind; a row whose item left the payment has no column.
TEST_F(FuelChart, RowsWithoutTheirColumnLoadIntoTheirFuelKindsColumn)
{
    const QList<FuelColumn> columns = ReadFuelColumns(file, payment);
    ASSERT_EQ(columns.size(), 2);
    // Petrol is inserted before diesel, against the column order. The expected "20|10" thus shows
    // that the fuel kind picks the column, not the order of the rows.
    addRow(1, QStringLiteral("2025-03-02"), 5, QVariant(), 10);
    addRow(1, QStringLiteral("2025-03-02"), 2, QVariant(), 20);
    addRow(2, QStringLiteral("2025-03-03"), 5, 5, 4.5);
    // This payment has no item of kind 11 at position 12. The receipt is still loaded, with both
    // cells empty, so that its date and document are not lost from the list.
    addRow(3, QStringLiteral("2025-03-05"), 11, 12, 3);
    const QList<FuelReceipt> receipts = ReadFuelReceipts(payment, columns, 2);
    ASSERT_EQ(receipts.size(), 3);
    // Shows a blank cell as "-", which keeps it distinct from a stored zero.
    const auto litres = [](const FuelReceipt &receipt) {
        QStringList cells;
        for (const auto &cell : receipt.litres)
            cells << (cell ? cell->toString() : QStringLiteral("-"));
        return cells.join(u'|');
    };
    EXPECT_EQ(litres(receipts[0]), QStringLiteral("20|10"));
    EXPECT_EQ(litres(receipts[1]), QStringLiteral("-|4.5"));
    EXPECT_EQ(litres(receipts[2]), QStringLiteral("-|-"));
    EXPECT_EQ(receipts[1].documentNo, QStringLiteral("B2"));
}

// An empty warning means the date is accepted. Both limits are inclusive for an ordinary receipt.
// The special flag lifts only the lower limit: 20.02 passes with it, while 01.04 fails either way
// and merely gets the other text. The look follows the same decision, and a warning outranks the
// special look.
TEST_F(FuelChart, DateRules)
{
    const QDate start(2025, 3, 1), end(2025, 3, 31), paymentEnd(2025, 3, 31);
    struct Case
    {
        QDate date;
        bool special;
        QString warning;
        FuelReceiptLook look;
    };
    const QList<Case> cases = {
        {start, false, {}, FuelReceiptLook::Plain},
        {end, false, {}, FuelReceiptLook::Plain},
        {QDate(2025, 4, 1), false, PeriodWarning, FuelReceiptLook::Warning},
        {QDate(2025, 2, 28), false, PeriodWarning, FuelReceiptLook::Warning},
        {QDate(2025, 2, 20), true, {}, FuelReceiptLook::Special},
        {end, true, {}, FuelReceiptLook::Special},
        {QDate(2025, 4, 1), true, EndWarning, FuelReceiptLook::Warning},
    };
    for (const Case &c : cases) {
        // All cases share these two checks, so the date is added to the message to tell which one
        // failed.
        EXPECT_EQ(FuelDateWarning(c.date, c.special, start, end, paymentEnd), c.warning)
            << c.date.toString().toStdString();
        EXPECT_EQ(FuelReceiptLookOf(c.date, c.special, start, end, paymentEnd), c.look)
            << c.date.toString().toStdString();
    }
}

// The chart as a user opens it from the green book: receipts typed into the
// grid, the transfer and the save on closing.
TEST_F(FuelChart, ReceiptsTypedIntoTheChartAreTransferredAndSavedOnClosing)
{
    // Runs inside ShowPuantajCetveli in place of the modal loop, so the checks in it see the sheet
    // loaded and not yet saved.
    SetPuantajModalShow([](TifrmPuantajCetveli &form) {
        auto &sheet = fuelSheet(form);
        QTableView *view = sheet.grid->view();
        EXPECT_EQ(sheet.LblCapt->text(), QStringLiteral("Puantaj Cetveli - P10 - Y1 - Yakıt"));
        // The litre columns start at index 5, after the receipt's own columns, and are headed by
        // item code and name.
        EXPECT_EQ(sheet.MPuantaj10->headerData(5, Qt::Horizontal).toString(),
                  QStringLiteral("Y1-Yakıt"));
        const int dieselColumn = sheet.MPuantaj10->columnIndex(QStringLiteral("F_3_2"));
        const int petrolColumn = sheet.MPuantaj10->columnIndex(QStringLiteral("F_5_5"));
        // The first receipt of an empty chart is dated with the start of the period; later ones
        // start without a date.
        sheet.AcEkle->trigger();
        EXPECT_EQ(sheet.MPuantaj10->value(0, QStringLiteral("TARIH")).toDate(), QDate(2025, 3, 1));
        // In the grid, column 1 is the date, 2 the document and 3 the plate. The litre columns
        // depend on the items and are looked up by field name.
        TypeIntoCell(view, 0, 2, QStringLiteral("F-1"));
        TypeIntoCell(view, 0, 3, QStringLiteral("06 ABC 1"));
        TypeIntoCell(view, 0, dieselColumn, QStringLiteral("40"));
        TypeIntoCell(view, 0, petrolColumn, QStringLiteral("10"));
        sheet.AcEkle->trigger();
        TypeIntoCell(view, 1, 1, QStringLiteral("01.04.2025")); // after the period
        // Typed with a decimal comma, stored as 25.5. The date outside the period only warns, so
        // this receipt is saved and counted like the first.
        TypeIntoCell(view, 1, dieselColumn, QStringLiteral("25,5"));
        sheet.AcEkle->trigger();
        // Dated, so that closing does not ask for a date, but without litres, so that it leaves no
        // row.
        TypeIntoCell(view, 2, 1, QStringLiteral("02.04.2025")); // no second warning
        // 40 + 25.5, shown with two decimals.
        EXPECT_EQ(sheet.grid->footerText(dieselColumn), QStringLiteral("65,50"));
        EXPECT_TRUE(sheet.plates().contains(QStringLiteral("06 ABC 1")));
        sheet.close();
    });
    ScriptedDialogs dialogs;
    dialogs.answer(mrNo);
    ASSERT_TRUE(ShowPuantajCetveli(10, diesel, 0));
    EXPECT_EQ(dialogs.texts(), (QStringList{PeriodWarning, Success}));
    // Two receipts make three rows, because the first has both diesel and petrol. The second has
    // no document number, hence the trailing bar.
    EXPECT_EQ(storedRows(),
              (QStringList{QStringLiteral("1|2|3|40|F-1"), QStringLiteral("1|5|5|10|F-1"),
                           QStringLiteral("2|2|3|25.5|")}));
    EXPECT_EQ(lines(diesel), QStringList{QStringLiteral("2|65.5")});
    EXPECT_EQ(lines(petrol), QStringList{QStringLiteral("5|10")});
    EXPECT_EQ(total(diesel), QStringLiteral("65.5"));

    // Opened from the petrol item: the same receipts; closed again, still
    // one line per fuel kind.
    SetPuantajModalShow([](TifrmPuantajCetveli &form) {
        auto &sheet = fuelSheet(form);
        // The receipt without litres left no row.
        ASSERT_EQ(sheet.MPuantaj10->rowCount(), 2);
        EXPECT_EQ(Decimal::fromVariant(sheet.MPuantaj10->value(0, QStringLiteral("F_5_5"))),
                  Decimal(10));
        sheet.close();
    });
    ASSERT_TRUE(ShowPuantajCetveli(10, petrol, 0));
    // Closing transfers again without any edit. The lines must be replaced, not added to: a second
    // diesel line here would double the 65.5 litres.
    EXPECT_EQ(lines(diesel), QStringList{QStringLiteral("2|65.5")});
    EXPECT_EQ(lines(petrol), QStringList{QStringLiteral("5|10")});
}

TEST_F(FuelChart, AnUndatedNewReceiptIsAskedForOnClosingAndNoDropsIt)
{
    // With this receipt stored, the one added in the sheet is the second and gets no default date.
    addRow(1, QStringLiteral("2025-03-02"), 2, 3, 12);
    SetPuantajModalShow([](TifrmPuantajCetveli &form) {
        auto &sheet = fuelSheet(form);
        sheet.AcEkle->trigger(); // not the first: no date
        // Litres are typed so that the receipt has something to lose: if it were kept, the diesel
        // line would be 20 instead of 12.
        TypeIntoCell(sheet.grid->view(), 1, sheet.MPuantaj10->columnIndex(QStringLiteral("F_3_2")),
                     QStringLiteral("8"));
        sheet.close();
    });
    ScriptedDialogs dialogs;
    dialogs.answer(mrNo);
    ASSERT_TRUE(ShowPuantajCetveli(10, diesel, 0));
    ASSERT_EQ(dialogs.texts().size(), 2);
    // The question comes first, before anything is saved. Answering no drops the receipt from both
    // the stored rows and the transferred quantity.
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Belge Tarihi girmelisiniz")));
    EXPECT_EQ(storedRows(), QStringList{QStringLiteral("1|2|3|12|B1")});
    EXPECT_EQ(lines(diesel), QStringList{QStringLiteral("2|12")});
}

// The save of the closing and its transfer go together: a failing insert
// leaves the previous rows and quantities.
TEST_F(FuelChart, ASaveFailingHalfwayKeepsThePreviousRows)
{
    addRow(1, QStringLiteral("2025-03-02"), 2, 3, 12);
    // Makes the database itself refuse one value. The stored 12 satisfies the constraint, so it
    // can be added to the filled table.
    ddl(QStringLiteral("ALTER TABLE PUANTAJ_10 ADD CONSTRAINT TEST_NO_33 CHECK (MIKTAR <> 33)"));
    SetPuantajModalShow([](TifrmPuantajCetveli &form) {
        auto &sheet = fuelSheet(form);
        const int column = sheet.MPuantaj10->columnIndex(QStringLiteral("F_3_2"));
        for (const QString &litres : {QStringLiteral("1"), QStringLiteral("2")}) {
            sheet.AcEkle->trigger();
            const int row = sheet.MPuantaj10->rowCount() - 1;
            // The row index is taken before the date is typed and used again for the litres, so
            // the date must not move the receipt up. 03.03 is not earlier than the 02.03 above it.
            TypeIntoCell(sheet.grid->view(), row, 1, QStringLiteral("03.03.2025"));
            TypeIntoCell(sheet.grid->view(), row, column, litres);
        }
        // Row 2 is the last receipt, so the refused value comes after the acceptable 12 and 1.
        TypeIntoCell(sheet.grid->view(), 2, column, QStringLiteral("33"));
        sheet.close();
    });
    ScriptedDialogs dialogs;
    // True although the save fails: the result does not report whether the chart was stored.
    ASSERT_TRUE(ShowPuantajCetveli(10, diesel, 0));
    ddl(QStringLiteral("ALTER TABLE PUANTAJ_10 DROP CONSTRAINT TEST_NO_33"));
    EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Hata Oluştu |Hata Mesajı"));
    EXPECT_EQ(storedRows(), QStringList{QStringLiteral("1|2|3|12|B1")});
    // Only the receipt row was seeded, without a transfer, so no line at all may exist after the
    // failure.
    EXPECT_TRUE(lines(diesel).isEmpty());
}

// The print layout holds nine litre columns: a tenth fuel item is said and
// left out; every receipt is one data record.
TEST_F(FuelChart, PrintTakesNineFuelColumnsAndSaysSo)
{
    // Eight more items at positions 10 to 17 with kinds 40 to 47 bring the payment to ten fuel
    // columns.
    for (int k = 0; k < 8; ++k) {
        sql(QStringLiteral("INSERT INTO AKARYAKIT_TIPI (AKARYAKIT_ID, SIRA_NO, TANIMI) VALUES "
                           "(:k, :k, :t) ON CONFLICT DO NOTHING"),
            {{QStringLiteral(":k"), 40 + k},
             {QStringLiteral(":t"), QStringLiteral("Test %1").arg(k)}});
        addItem(QStringLiteral("Z%1").arg(k), 10 + k, 40 + k);
    }
    addRow(1, QStringLiteral("2025-03-02"), 2, 3, 12, QStringLiteral("06 ABC 1"));
    // Litres in the tenth column, the one the layout has no room for.
    addRow(1, QStringLiteral("2025-03-02"), 47, 17, 4, QStringLiteral("06 ABC 1"));
    addRow(2, QStringLiteral("2025-03-04"), 5, 5, 30, QStringLiteral("34 XY 2"));
    QStringList printed;
    // The print data belongs to the sheet, so it is read here while the report is being produced.
    // The print fields are numbered by place, not by item: F_5 is the first litre column and F_13
    // the ninth.
    SetReportEngine(
        {[&](const QString &formKey, bool) {
             auto *sheet =
                 qobject_cast<TfrmPuantajCetveliP10 *>(gReportValues.ReportTimesheetForm.data());
             // A failure here leaves only this callback; the list then stays empty and the
             // comparison at the end of the test fails too.
             ASSERT_NE(sheet, nullptr);
             auto *captions = sheet->findChild<MemTable *>(QStringLiteral("MPuantaj10Baslik"));
             auto *data = sheet->findChild<MemTable *>(QStringLiteral("MPuantaj10Veri"));
             auto *summary = sheet->findChild<SqlDataSet *>(QStringLiteral("QPuantaj10"));
             printed << formKey << captions->value(0, QStringLiteral("F_5")).toString()
                     << captions->value(0, QStringLiteral("F_13")).toString()
                     << QString::number(data->rowCount())
                     << Decimal::fromVariant(data->value(0, QStringLiteral("F_5")))->toString()
                     << QString::number(summary->recordCount());
         },
         [] { return false; }});
    // Print mode has to do its work without ever showing the sheet.
    SetPuantajModalShow([](TifrmPuantajCetveli &) { ADD_FAILURE() << "the sheet was shown"; });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(10, diesel, 1));
    // The engine's callback refers to the local list, so it is removed before the test ends.
    SetReportEngine({});
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Yazdırma şablonu en fazla 9 akaryakıt sütunu "
                                         "gösterebilir; diğer sütunlar yazdırılmayacaktır.")});
    // Ten columns: Y1 (3), Y2 (5), Z0 … Z7 (10 … 17); Z7 is the tenth.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("FrmPuantajCetveli"), QStringLiteral("Y1-Yakıt"),
                                    QStringLiteral("Z6-Yakıt"), QStringLiteral("2"),
                                    QStringLiteral("12"), QStringLiteral("3")}));
    EXPECT_TRUE(lines(diesel).isEmpty()); // a print transfers nothing
}

// A caption defined for a receipt column shows over the grid and goes into
// the print's caption record.
TEST_F(FuelChart, CaptionDefinitionsRenameTheReceiptColumnsAndTheirPrintCaptions)
{
    addRow(1, QStringLiteral("2025-03-02"), 2, 3, 12);
    // An engine that does nothing, since the test triggers the print action only for its effect on
    // the sheet.
    SetReportEngine({[](const QString &, bool) {}, [] { return false; }});
    ModalDriver driver;
    // The step is queued beforehand because the dialog opens from within the action triggered
    // further down, which returns only after the dialog has closed.
    driver.then(QStringLiteral("FrmPuantajBaslikTanim"), [](QWidget &window) {
        auto &dialog = static_cast<TFrmPuantajBaslikTanim &>(window);
        SqlDataSet &captions = *dialog.QBaslik;
        // Also makes the plate's record the current row, which the edit below relies on.
        ASSERT_TRUE(captions.locate(QStringLiteral("F_ADI"), QStringLiteral("PLAKA")));
        QAbstractItemModel *model = dialog.grid->model();
        model->setData(
            model->index(captions.currentRow(), captions.fieldIndex(QStringLiteral("F_BASLIK"))),
            QStringLiteral("Araç Plakası"));
        dialog.AcKaydet->trigger();
    });
    QString header, printCaption;
    SetPuantajModalShow([&](TifrmPuantajCetveli &form) {
        auto &sheet = fuelSheet(form);
        // Printing comes before the renaming, and no print follows it. The new caption must
        // therefore reach the print's caption record through the definitions action itself.
        sheet.AcYazdir->trigger();
        sheet.AcPuantajBaslikTanimlari->trigger();
        header = sheet.MPuantaj10->headerData(3, Qt::Horizontal).toString();
        printCaption = sheet.findChild<MemTable *>(QStringLiteral("MPuantaj10Baslik"))
                           ->value(0, QStringLiteral("PLAKA"))
                           .toString();
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(10, diesel, 0));
    SetReportEngine({});
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(header, QStringLiteral("Araç Plakası"));
    EXPECT_EQ(printCaption, QStringLiteral("Araç Plakası"));
}

// A receipt dated before others moves up to its place and stays current.
TEST_F(FuelChart, ATypedDateSortsTheReceipts)
{
    QStringList dates;
    int current = -1;
    SetPuantajModalShow([&](TifrmPuantajCetveli &form) {
        auto &sheet = fuelSheet(form);
        sheet.AcEkle->trigger(); // 01.03
        // The second date belongs between the first receipt and the 20.03 one, so typing it must
        // move the last row up by one.
        for (const QString &date : {QStringLiteral("20.03.2025"), QStringLiteral("05.03.2025")}) {
            sheet.AcEkle->trigger();
            TypeIntoCell(sheet.grid->view(), sheet.MPuantaj10->rowCount() - 1, 1, date);
        }
        // Reads the rows in grid order while the sheet is open, so it checks the sorting on screen
        // and not the order of saving.
        for (int row = 0; row < sheet.MPuantaj10->rowCount(); ++row)
            dates << sheet.MPuantaj10->value(row, QStringLiteral("TARIH"))
                         .toDate()
                         .toString(QStringLiteral("dd.MM"));
        current = sheet.grid->view()->currentIndex().row();
        sheet.close();
    });
    ScriptedDialogs dialogs;
    dialogs.answer(mrNo);
    ASSERT_TRUE(ShowPuantajCetveli(10, diesel, 0));
    EXPECT_EQ(dates, (QStringList{QStringLiteral("01.03"), QStringLiteral("05.03"),
                                  QStringLiteral("20.03")}));
    // The receipt was typed in row 2 and now stands in row 1; the selection followed it instead of
    // staying on the old row number.
    EXPECT_EQ(current, 1);
}
