/*
 * Runs the timesheet kinds against a real database through ShowPuantajCetveli and checks the rows
 * they leave and the dialogs they raise. The last argument selects the mode: 0 shows the sheet, 1
 * prints it, 2 runs it silently. Dialogs are answered and recorded by ScriptedDialogs, and the
 * modal show is replaced by a callback that acts as the user and closes the sheet. Each fixture
 * adds its items and rows on top of the base setup, and expected quantities follow from those
 * rows.
 */
#include "KindSheetFixture.h"

#include "BandedGrid.h"
#include "Dialogs.h"
#include "GridTyping.h"
#include "MemTable.h"
#include "PuantajDatedRows.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"
#include "VehicleTimesheet.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Leading texts of the transferred lines; the expectations append the quantity and the percentage,
// separated by bars.
const QString MainLine = QStringLiteral("Puantaj Cetvelinden Gelen Toplam");
const QString OvertimeLine =
    QStringLiteral("B1-Hizmet Pozundan Gelen Normal Gün Fazla Mesai/Çalışma Miktarı");
const QString Success = QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.");

// Finds a sheet that outlived its run by the object name the frame's constructor gives it,
// whichever kind it is.
bool sheetOpen()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName().startsWith(QStringLiteral("FrmPuantajCetveliP")))
            return true;
    return false;
}

} // namespace

class KindFrame : public KindSheetFixture
{
protected:
    // An item of kind 11 with a "/2" sub-item to take its overtime, and two receipts of 30 and
    // 4.75, so the sheet total is 34.75.
    void SetUp() override
    {
        KindSheetFixture::SetUp();
        item = addItem(QStringLiteral("B1"), 11);
        overtimeItem = addItem(QStringLiteral("B1/2"), 0, item);
        addReceipt(item, QDate(2025, 3, 3), 30, 1);
        addReceipt(item, QDate(2025, 3, 4), 4.75, 2);
    }
    int item = 0, overtimeItem = 0;
};

// Q 34.75 with the item's minimum as overtime, each case run twice.
TEST_F(KindFrame, StandardTransferSplitsTheTotalByTheDefaultOvertime)
{
    struct Case
    {
        bool overtime;
        int minimum;
        // With type 1 the item line also carries a percentage of the contract quantity: 34.75 of
        // 100 is 34.75. Type 2 leaves it at 0.
        int contractType, contractQuantity;
        QStringList main, overtimeLines;
    };
    // A minimum of 30 lies below 34.75, so 4.75 stays on the item and 30 goes to "/2". A minimum
    // of 50 exceeds the total, so the overtime is 0 and the item keeps everything, yet the "/2"
    // line is still written. With overtime off there is no "/2" line at all.
    const QList<Case> cases = {
        {true,
         30,
         2,
         100,
         {MainLine + QStringLiteral("|4.75|0")},
         {OvertimeLine + QStringLiteral("|30|0")}},
        {true,
         50,
         2,
         100,
         {MainLine + QStringLiteral("|34.75|0")},
         {OvertimeLine + QStringLiteral("|0|0")}},
        {false, 30, 2, 100, {MainLine + QStringLiteral("|34.75|0")}, {}},
        {false, 30, 1, 100, {MainLine + QStringLiteral("|34.75|34.75")}, {}},
        // A lump-sum item without a contract quantity keeps 0 %.
        {false, 30, 1, 0, {MainLine + QStringLiteral("|34.75|0")}, {}},
    };
    ScriptedDialogs dialogs;
    for (const Case &c : cases) {
        // Each case starts without lines, so that what is compared comes from its own two runs.
        sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ_DETAY"));
        sql(QStringLiteral("UPDATE DOSYA_POZ SET FAZLA_MESAI_VAR = :o, ASGARI_MIKTAR = :a, "
                           "MIKTAR = :q WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":o"), c.overtime ? 1 : 0},
             {QStringLiteral(":a"), c.minimum},
             {QStringLiteral(":q"), c.contractQuantity},
             {QStringLiteral(":p"), item}});
        gSozlesmeTipi = c.contractType;
        // The second run has to replace the lines of the first: each expected list holds one line,
        // and appending would give two.
        for (int run = 0; run < 2; ++run)
            ASSERT_TRUE(ShowPuantajCetveli(11, item, 2));
        EXPECT_EQ(lines(item), c.main) << c.minimum << " " << c.overtime;
        EXPECT_EQ(lines(overtimeItem), c.overtimeLines) << c.minimum << " " << c.overtime;
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// Overtime the item line leaves out must land somewhere: without a "/2"
// sub-item nothing is written at all.
TEST_F(KindFrame, OvertimeWithoutItsSubItemStopsTheTransferWithNothingWritten)
{
    // The item still has a sub-item after the deletion, just none for overtime, so the stop comes
    // from the missing "/2" and not from an item without sub-items.
    addItem(QStringLiteral("B1/1"), 0, item);
    sql(QStringLiteral("DELETE FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), overtimeItem}});
    ScriptedDialogs dialogs;
    // The call reports success although the transfer is refused; the refusal shows only in the one
    // dialog.
    ASSERT_TRUE(ShowPuantajCetveli(11, item, 2));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts().first(), OvertimeTargetMissingText(QStringLiteral("B1-Hizmet")));
    EXPECT_TRUE(lines(item).isEmpty());
    // The whole table is checked, so a line written to "B1/1" before the stop would be noticed
    // too.
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT ID FROM HAKEDIS_METRAJ_DETAY")).isEmpty());
}

// Only the last row is examined. Row 3 is undated but has rows after it, so it stays; row 5 is
// last and empty and goes without a question. Row 6, last with a typed quantity, is the one that
// asks.
TEST_F(KindFrame, UndatedLastRowIsDroppedOrAskedAndAMiddleOneStays)
{
    addReceipt(item, QVariant(), 2, 3); // undated, typed, in the middle once more follow
    addReceipt(item, QDate(2025, 3, 5), 1, 4);
    addReceipt(item, QVariant(), QVariant(), 5); // nothing typed
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(11, item, 2));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO FROM PUANTAJ_11 ORDER BY SIRA_NO")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4")}));

    // Typed values in an undated last row: asked first, kept on No.
    addReceipt(item, QVariant(), 7, 6);
    // Closing at once is enough, since the undated row is handled on the way from closing to the
    // transfer.
    SetPuantajModalShow([](TifrmPuantajCetveli &sheet) { sheet.close(); });
    dialogs.answer(mrNo);
    ASSERT_TRUE(ShowPuantajCetveli(11, item, 0));
    EXPECT_EQ(dialogs.texts().value(0), UndatedLastRowQuestion());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_11 WHERE SIRA_NO = 6")).toInt(),
              1);
    // The same row raises the question again, because No left it undated and last.
    dialogs.answer(mrYes);
    ASSERT_TRUE(ShowPuantajCetveli(11, item, 0));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_11 WHERE SIRA_NO = 6")).toInt(),
              0);
    // The drop does not end the run: the transfer follows it and its message comes last.
    EXPECT_EQ(dialogs.texts().last(), Success);
}

// Follows one new row from undated to stored. The quantity cell is locked until the date is set,
// and the typed 2 April becomes 31 March, the end of the period.
TEST_F(KindFrame, ADateTypedAfterThePeriodStoresItsEndAndTheQuantityWaitsForADate)
{
    bool shown = false;
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        // Proves that the callback ran; otherwise its expectations would be skipped without a
        // failure.
        shown = true;
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("Puantaj Cetveli - P11 - Diğer Mal Alımları"));
        EXPECT_EQ(sheet.objectName(), QStringLiteral("FrmPuantajCetveliP11"));
        QAbstractItemModel *model = sheet.grid->sourceModel();
        const int date = sheet.QPuantaj->fieldIndex(QStringLiteral("TARIH"));
        const int quantity = sheet.QPuantaj->fieldIndex(QStringLiteral("MIKTAR"));
        sheet.AcEkle->trigger();
        const int row = sheet.QPuantaj->currentRow();
        EXPECT_FALSE(model->flags(model->index(row, quantity)) & Qt::ItemIsEditable);
        EXPECT_TRUE(model->setData(model->index(row, date), QDate(2025, 4, 2)));
        // The dataset holds the corrected date as soon as setData returns, with no post in
        // between.
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("TARIH")).toDate(), QDate(2025, 3, 31));
        EXPECT_TRUE(model->flags(model->index(row, quantity)) & Qt::ItemIsEditable);
        EXPECT_TRUE(model->setData(model->index(row, quantity), 5));
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(11, item, 0));
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs.texts().value(0),
              QStringLiteral("İşlem Tarihi Hakediş Başlangıç (01.03.2025) ve Bitiş (31.03.2025) "
                             "Tarihlerine Eşit veya Arasında Olmalıdır."));
    // The fixture's two receipts are rows 1 and 2, so the added row is number 3.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT TARIH::date, MIKTAR FROM PUANTAJ_11 WHERE SIRA_NO = 3")),
        QStringList{QStringLiteral("2025-03-31|5")});
}

TEST_F(KindFrame, PrintHandsTheSheetsFlagsAndNumberedRowsToTheReport)
{
    QStringList printed;
    // Stands in for the report engine and records what the sheet has published in gReportValues at
    // the moment of the call.
    SetReportEngine({[&](const QString &formKey, bool) {
                         auto *sheet = qobject_cast<TfrmPuantajCetveliKind *>(
                             gReportValues.ReportTimesheetForm.data());
                         // A failed assertion leaves only this callback; the list then stays empty
                         // and the comparison below fails as well.
                         ASSERT_NE(sheet, nullptr);
                         printed << formKey << gReportValues.PuantajTablo
                                 << QString::number(gReportValues.Item.TatilFazlaMesaiVar)
                                 << QString::number(sheet->MPuantaj->rowCount());
                     },
                     [] { return false; }});
    // Print mode must never reach the modal show, so being called is itself the failure.
    SetPuantajModalShow([](TifrmPuantajCetveli &) { ADD_FAILURE() << "the sheet was shown"; });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(11, item, 1));
    // The engine's callback refers to the local list and must not outlive this test.
    SetReportEngine({});
    EXPECT_EQ(printed,
              (QStringList{QStringLiteral("FrmPuantajCetveli"), QStringLiteral("PUANTAJ_11"),
                           QStringLiteral("1"), QStringLiteral("2")}));
    // Printing alone transfers nothing to the green book.
    EXPECT_TRUE(lines(item).isEmpty());
}

// Vehicles by the day: kind 12.
class DayKindFrame : public KindSheetFixture
{
protected:
    // Two vehicles with 29 and 30 days give a total of 59 and, in a month of 31 days, 2 + 1 = 3
    // missing days. The second item's vehicle shares the table and shows whether a write stays
    // within its own item.
    void SetUp() override
    {
        KindSheetFixture::SetUp();
        item = addItem(QStringLiteral("B1"), 12);
        other = addItem(QStringLiteral("C1"), 12);
        addVehicle(item, QStringLiteral("06 A 1"), 29);
        addVehicle(item, QStringLiteral("06 A 2"), 30);
        addVehicle(other, QStringLiteral("34 B 1"), 1);
    }
    int item = 0, other = 0;
};

TEST_F(DayKindFrame, SubItemsTakeTheKindsMissingDaysAndNeverAnotherSheetsMeals)
{
    // With overtime off the item line carries the full total.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET FAZLA_MESAI_VAR = 0"));
    const int missing = addItem(QStringLiteral("B1/1"), 0, item);
    const int meals = addItem(QStringLiteral("B1/4"), 0, item);
    const int transport = addItem(QStringLiteral("B1/5"), 0, item);
    // Meal payment is switched on, and the "/4" line must still come out as 0 because this kind
    // supplies no meal figure.
    gYemekBedeliVar = true;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(12, item, 2));
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|59|0")});
    EXPECT_EQ(lines(missing),
              QStringList{QStringLiteral("B1-Hizmet Kaleminden Gelen Eksik Gün Miktarı|3|0")});
    EXPECT_EQ(lines(meals),
              QStringList{QStringLiteral("B1-Hizmet Kaleminden Gelen Eksik Yemek Miktarı|0|0")});
    EXPECT_EQ(lines(transport),
              QStringList{QStringLiteral("B1-Hizmet Kaleminden Gelen Eksik Yol Miktarı|0|0")});

    // A failing write: the box, nothing changed, the form freed, the next
    // sheet opens.
    addVehicle(item, QStringLiteral("06 A 3"), 31);
    // A second connection locks the item's quantity row in an open transaction, so the sheet's
    // write has to wait for it.
    QSqlDatabase b = openConnection(QStringLiteral("workstation-b"));
    ASSERT_TRUE(b.transaction());
    QSqlQuery hold(b);
    ASSERT_TRUE(hold.exec(
        QStringLiteral("SELECT METRAJ_ID FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = %1 FOR UPDATE")
            .arg(item)));
    QSqlQuery a(QSqlDatabase::database());
    // Turns that wait into a database error after 300 ms. It is set on the default connection and
    // reset afterwards, so later runs wait as usual.
    ASSERT_TRUE(a.exec(QStringLiteral("SET lock_timeout = '300ms'")));
    SetPuantajModalShow([](TifrmPuantajCetveli &sheet) { sheet.close(); });
    ASSERT_TRUE(ShowPuantajCetveli(12, item, 0));
    ASSERT_TRUE(a.exec(QStringLiteral("RESET lock_timeout")));
    ASSERT_TRUE(b.rollback());
    EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Hata Oluştu |Hata Mesajı"));
    // The third vehicle would have raised the line to 90; the old 59 shows that the failed write
    // left nothing behind.
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|59|0")});
    EXPECT_FALSE(sheetOpen());
    ASSERT_TRUE(ShowPuantajCetveli(12, item, 2));
    // With the lock released, the next run writes 29 + 30 + 31 = 90.
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|90|0")});
}

// Types one value over a selection and checks three limits: neighbouring days 2 and 6 keep their
// 1, the selected plates are not overwritten, and the other item's vehicle stays as it was.
TEST_F(DayKindFrame, OneValueTypedIntoSelectedDayCellsOfThisItemOnly)
{
    SetPuantajModalShow([](TifrmPuantajCetveli &sheet) {
        QTableView *view = sheet.grid->view();
        const auto cell = [&](int row, const char *field) {
            return view->model()->index(row, sheet.QPuantaj->fieldIndex(QLatin1String(field)));
        };
        // Day 3 of the first row is current with its editor open; the rest
        // of days 3 to 5 and the plates of every row are selected with it.
        QApplication::setActiveWindow(view->window());
        view->setFocus();
        view->setCurrentIndex(cell(0, "G_3"));
        // Opens the editor before the selection grows, so the write has to cope with a cell edit
        // that is still in progress.
        QTest::keyClick(view, Qt::Key_F2);
        EXPECT_NE(view->indexWidget(cell(0, "G_3")), nullptr);
        for (int row = 0; row < sheet.QPuantaj->recordCount(); ++row)
            for (const char *field : {"PLAKA", "G_3", "G_4", "G_5"})
                view->selectionModel()->select(cell(row, field), QItemSelectionModel::Select);
        // Two rows of four columns; the third vehicle belongs to the other item and is not loaded.
        EXPECT_EQ(view->selectionModel()->selectedIndexes().size(), 8);
        TypeIntoCell(view, 0, cell(0, "G_3").column(), QStringLiteral("99,5"));
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(12, item, 0));
    // The first vehicle had 29 days of 1. Three become 99.5, so its total is 26 + 298.5 = 324.5;
    // the second gets 27 + 298.5 = 325.5. The other item's row has no total because it was never
    // recomputed.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PLAKA, G_2, G_3, G_5, G_6, TOPLAM FROM PUANTAJ_12 "
                                    "ORDER BY PLAKA")),
              (QStringList{QStringLiteral("06 A 1|1|99.5|99.5|1|324.5"),
                           QStringLiteral("06 A 2|1|99.5|99.5|1|325.5"),
                           QStringLiteral("34 B 1|-|-|-|-|-")}));
}

// The pool takes the plates together or not at all: one that is too long also keeps out the two
// valid ones.
TEST_F(DayKindFrame, APlateFailingInThePoolAddsNone)
{
    addVehicle(item, QString(60, u'X'), 1); // longer than the pool's plate
    SetPuantajModalShow([](TifrmPuantajCetveli &form) {
        static_cast<TfrmPuantajCetveliKind &>(form).AcHavuzaEkle->trigger();
        form.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(12, item, 0));
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT PLAKA FROM ARAC_HAVUZU")).isEmpty());
    ASSERT_FALSE(dialogs.texts().isEmpty());
    // Some message must appear, and the first one must not be the success text.
    EXPECT_NE(dialogs.texts().first(), PlatesAddedText());
}

// The silent run's carry from the previous payment: the one that ends before
// this one starts, even when a bonus payment started later.
TEST_F(KindSheetFixture, SilentRunCarriesFromThePaymentThisOneContinues)
{
    // This payment starts before the earlier period's successor is due to end: it runs to 15
    // March, past the start of the current one on 1 March, so it must not serve as the source
    // although it began later.
    const int bonus = addPayment(QStringLiteral("T"), QStringLiteral("2025-02-15"),
                                 QStringLiteral("2025-03-15"), 1);
    const int rental = addItem(QStringLiteral("R1"), 22);
    const int grouped = addItem(QStringLiteral("G1"), 21);
    // The two candidates hold different figures, 40 and 400 against 99 and 990, so the result
    // shows which payment was read.
    for (const auto &[hakedis, quantity] : {std::pair(previous, 40), std::pair(bonus, 99)})
        for (int item : {rental, grouped})
            sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, "
                               "TOPLAM_MIKTAR, TOPLAM_TUTAR) VALUES (:h, :p, 1, :q, :q * 10)"),
                {{QStringLiteral(":h"), hakedis},
                 {QStringLiteral(":p"), item},
                 {QStringLiteral(":q"), quantity}});
    // Known starting values in the current payment make an untouched row recognisable as 7 and 70.
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET ONCEKI_MIKTAR = 7, ONCEKI_TUTAR = 70 "
                       "WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    ScriptedDialogs dialogs;
    // On a locked payment the silent run leaves the carried figures alone.
    gHakedisKilitli = true;
    ASSERT_TRUE(ShowPuantajCetveli(22, rental, 2));
    EXPECT_EQ(quantityRow(payment, rental, QStringLiteral("ONCEKI_MIKTAR, ONCEKI_TUTAR")),
              QStringLiteral("7|70"));
    gHakedisKilitli = false;
    ASSERT_TRUE(ShowPuantajCetveli(22, rental, 2));
    ASSERT_TRUE(ShowPuantajCetveli(21, grouped, 2));
    // Kind 22 carries both quantity and amount, and takes them from the payment with 40.
    EXPECT_EQ(quantityRow(payment, rental, QStringLiteral("ONCEKI_MIKTAR, ONCEKI_TUTAR")),
              QStringLiteral("40|400"));
    // Kind 21 ran on the same open payment but carries neither figure, so its row keeps the
    // starting values.
    EXPECT_EQ(quantityRow(payment, grouped, QStringLiteral("ONCEKI_MIKTAR, ONCEKI_TUTAR")),
              QStringLiteral("7|70"));
}
