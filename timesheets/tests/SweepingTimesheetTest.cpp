/*
 * Tests the street sweeping timesheets, from the row arithmetic up to whole sheets run against a
 * database. The first two tests call the row functions directly. The others share a fixture that
 * makes a file with two payments and an item of each kind; a test inserts timesheet rows, opens
 * the sheet through ShowPuantajCetveli and compares what the tables then hold. The last argument
 * picks the run: 0 hands the sheet to a scripted user, 1 prints, and 2 computes and transfers
 * without a user. ScriptedDialogs records the messages shown and supplies the answers.
 */
#include "AppError.h"
#include "BandedGrid.h"
#include "DataModuleTest.h"
#include "Decimal.h"
#include "ImageComboDelegate.h"
#include "MemTable.h"
#include "PuantajOpener.h"
#include "PuantajPreviousCopy.h"
#include "PuantajSheetActions.h"
#include "PuantajTransfer.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SweepingRows.h"
#include "TfrmPuantajCetveliP05.h"
#include "TfrmPuantajCetveliP06.h"
#include "TimesheetDispatcher.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced at once, so the text must be a valid number with a point as
// decimal sign, such as 23.5.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

QVariantList marks(int marked, int unmarked = 0)
{
    QVariantList cells;
    for (int k = 0; k < marked; ++k)
        cells.append(1);
    for (int k = 0; k < unmarked; ++k)
        cells.append(0);
    return cells;
}

} // namespace

TEST(SweepRows, AreaSheetsCountTheirDaysAndRoundTheAreaFirst)
{
    struct Case
    {
        QVariant miktar, katSayi;
        QVariantList cells;
        bool passes;
        int decimals;
        int days;
        const char *alan, *toplam;
    };
    // A missing, zero or negative coefficient counts as 1, so 120 stays an area of 120 and 20 days
    // give 2400. A missing quantity gives an area of 0, and with it a total of 0 however many days
    // are marked.
    const QList<Case> cases = {
        {120.0, 2.0, marks(20, 11), false, 2, 20, "240", "4800"},
        {120.0, QVariant(), marks(20, 11), false, 2, 20, "120", "2400"},
        {120.0, 0.0, marks(20, 11), false, 2, 20, "120", "2400"},
        {120.0, -3.0, marks(20), false, 2, 20, "120", "2400"},
        // Passes: empty, zero and negative cells add nothing.
        {50.0, QVariant(), {2, 3, QVariant(), 0, 1}, true, 2, 6, "50", "300"},
        {50.0, QVariant(), {2, -2, 1}, true, 2, 3, "50", "150"},
        {QVariant(), 2.0, marks(5), false, 2, 5, "0", "0"},
        // The total is taken of the area as stored, already rounded.
        {10.4, 1.0, marks(3), false, 0, 3, "10", "30"},
        {2.345, 1.0, marks(10), false, 2, 10, "2.35", "23.5"},
    };
    for (const Case &c : cases) {
        // The flag switches from counting marked days to adding up the cells: 2, 3, empty, 0 and 1
        // make 6 passes, and 2, -2 and 1 make 3 because the negative cell is skipped.
        const int days = SweepDayCount(c.cells, c.passes);
        EXPECT_EQ(days, c.days) << c.toplam;
        // With no decimals 10.4 becomes 10 and three days give 30, where the unrounded product
        // would be 31.2. With two decimals 2.345 becomes 2.35 and ten days give 23.5.
        const SweepAreaRow row = SweepAreaRowOf(c.miktar, c.katSayi, days, c.decimals);
        EXPECT_EQ(row.alan, dec(c.alan)) << c.toplam;
        EXPECT_EQ(row.toplam, dec(c.toplam)) << c.alan;
    }
}

TEST(SweepRows, ExpressionSheetTotalsTheUnroundedProduct)
{
    struct Case
    {
        const char *cMiktar, *cKatSayi1, *cKatSayi2;
        int days, decimals;
        const char *miktar, *k1, *k2, *araToplam, *toplam;
    };
    // Text that does not evaluate, such as a dangling operator or a word, gives a quantity of 0
    // and no error. A comma is read as the decimal sign, so 10,4 is 10.4. Coefficients that are
    // empty, zero or negative leave the product alone, yet the row still reports the 0 or -1 it
    // read.
    const QList<Case> cases = {
        {"100+20", "1,5", "", 10, 2, "120", "1.5", "0", "180", "1800"},
        {"abc*", "2", "2", 10, 2, "0", "2", "2", "0", "0"},
        {"EN*2", "", "", 3, 2, "0", "0", "0", "0", "0"},
        {"10,4", "1", "", 3, 0, "10.4", "1", "0", "10", "31"},
        {"(3+1)/2", "0", "-1", 4, 2, "2", "0", "-1", "2", "8"},
    };
    for (const Case &c : cases) {
        // Subtotal and total are rounded separately from the same raw product. For 10.4 with no
        // decimals the subtotal is 10, but three days are 31.2 and give 31, not the 30 that the
        // area sheets would store.
        const SweepExpressionRow row = SweepExpressionRowOf(
            QString::fromUtf8(c.cMiktar), QString::fromUtf8(c.cKatSayi1),
            QString::fromUtf8(c.cKatSayi2), c.days, c.decimals);
        EXPECT_EQ(row.miktar, dec(c.miktar)) << c.cMiktar;
        EXPECT_EQ(row.katSayi1, dec(c.k1)) << c.cMiktar;
        EXPECT_EQ(row.katSayi2, dec(c.k2)) << c.cMiktar;
        EXPECT_EQ(row.araToplam, dec(c.araToplam)) << c.cMiktar;
        EXPECT_EQ(row.toplam, dec(c.toplam)) << c.cMiktar;
    }
}

// A service file with a February and a March payment and, in March, one
// item of each sweeping kind; the March item of kind 5 has the 10th and the
// 20th as holidays.
class SweepingTimesheet : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        gUserID = 1;
        gArsivde = false;
        gHakedisKilitli = false;
        gFazlaMesaiVar = false;
        gSozlesmeTipi = 2;
        gDosyaDecimalOnBas = 2;
        gYemekBedeliVar = false;
        gYolBedeliVar = false;
        file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                     "TEMIN_TURU, ARSIV) VALUES (1, 1, '2025/5', 'Süpürme', 3, 0) "
                                     "RETURNING DOSYA_ID"))
                   .toInt();
        previous = addPayment(QStringLiteral("1"), QStringLiteral("2025-02-01"),
                              QStringLiteral("2025-02-28"));
        payment = addPayment(QStringLiteral("2"), QStringLiteral("2025-03-01"),
                             QStringLiteral("2025-03-31"));
        // Kinds 5, 17 and 6 keep their rows in PUANTAJ_5, PUANTAJ_5_1 and PUANTAJ_6. addItem also
        // gives each one its quantity row in March, so that payment must exist by now.
        onceADay = addItem(QStringLiteral("S1"), 5);
        expressions = addItem(QStringLiteral("S2"), 17);
        passes = addItem(QStringLiteral("S3"), 6);
        sql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI) "
                           "VALUES (:p, 3, 1)"),
            {{QStringLiteral(":p"), onceADay}});
        // March holidays already in the table would change the counts of working days, so they go
        // before the three known dates are added. The 25th is of type 1, which S1 has not chosen.
        sql(QStringLiteral("DELETE FROM TATIL_GUN WHERE TARIH BETWEEN '2025-03-01' AND "
                           "'2025-03-31'"));
        sql(QStringLiteral("INSERT INTO TATIL_GUN (TATIL_TIP_ID, YIL, TARIH) VALUES "
                           "(3, 2025, '2025-03-10'), (3, 2025, '2025-03-20'), "
                           "(1, 2025, '2025-03-25')"));
        gDosyaID = file;
        gHakedisID = payment;
        gHakedisBasTarihi = QDateTime(QDate(2025, 3, 1), QTime());
        // The dispatcher reaches the forms through openers registered under these names, so they
        // have to be in place before a test calls ShowPuantajCetveli.
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP05"), ShowPuantajCetveliP05);
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP05_1"), ShowPuantajCetveliP05_1);
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP06"), ShowPuantajCetveliP06);
    }
    void TearDown() override
    {
        // These hooks are process-wide and may hold lambdas over a test's local variables, so they
        // must be replaced before the next test runs.
        SetPuantajModalShow([](TifrmPuantajCetveli &sheet) { sheet.exec(); });
        SetReportEngine({});
        SetPuantajGreenBookHook({});
        gHakedisKilitli = false;
        DatabaseTest::TearDown();
    }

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

    int addItem(const QString &code, int kind, int parent = 0)
    {
        // The fixed figures are the basis of the expected results: 1000 is the minimum that
        // overtime splits off and 14400 is the quantity that percentages are taken of. A parent of
        // 0 is stored as NULL.
        const int id =
            scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                  "PUANTAJ_CETVEL_ID, FAZLA_MESAI_VAR, ASGARI_MIKTAR, MIKTAR, "
                                  "POZ_ID) VALUES (:f, :c, 'Cadde Süpürme', 'M2', :k, 1, 1000, "
                                  "14400, :parent) RETURNING DOSYA_POZ_ID"),
                   {{QStringLiteral(":f"), file},
                    {QStringLiteral(":c"), code},
                    {QStringLiteral(":k"), kind},
                    {QStringLiteral(":parent"), parent ? QVariant(parent) : QVariant()}})
                .toInt();
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), id}});
        return id;
    }

    // A row of the item with the first `days` day cells set to `cell`.
    void addRow(const QString &table, int item, int siraNo, const QString &columns,
                const QString &values, int days, int cell)
    {
        // Day columns and values grow together, each with a leading comma, so the caller must name
        // at least one other column, and the number of days may not pass 31. Days beyond the count
        // are left out of the INSERT and stay NULL, which differs from a day set to 0.
        QString dayColumns, dayValues;
        for (int day = 1; day <= days; ++day) {
            dayColumns += QStringLiteral(", G_%1").arg(day);
            dayValues += QStringLiteral(", %1").arg(cell);
        }
        sql(QStringLiteral("INSERT INTO %1 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, %2%3) "
                           "VALUES (:h, :p, -1, :s, %4%5)")
                .arg(table, columns, dayColumns, values, dayValues),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":s"), siraNo}});
    }

    QStringList lines(int dosyaPozId)
    {
        return rowsOf(QStringLiteral("SELECT d.ACIKLAMA, d.MIKTAR, d.YUZDE FROM "
                                     "HAKEDIS_METRAJ_DETAY d JOIN HAKEDIS_METRAJ m "
                                     "ON m.METRAJ_ID = d.METRAJ_ID WHERE m.HAKEDIS_ID = :h AND "
                                     "m.DOSYA_POZ_ID = :p AND d.TIP = 1 ORDER BY d.ID"),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), dosyaPozId}});
    }

    // Shows the sheet of the item's kind and runs the user in it.
    void interactively(int kind, int item, const std::function<void(SweepingSheet &)> &user)
    {
        // Stays false when the opener never reaches the modal handler; without this check the
        // user's expectations could be skipped and the test still pass.
        bool shown = false;
        // The handler takes the place of exec, so no event loop blocks the test: the scripted user
        // runs to the end and the sheet is closed before the opener returns. It refers to this
        // call's locals and is meant for this call alone; the next call or TearDown replaces it.
        SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
            shown = true;
            sheet.show();
            // The cast is not checked at run time, so the kind must be one of the sweeping kinds
            // 5, 6 or 17.
            user(static_cast<SweepingSheet &>(sheet));
            sheet.close();
        });
        ASSERT_TRUE(ShowPuantajCetveli(kind, item, 0));
        EXPECT_TRUE(shown);
    }

    // Types into a grid cell as a user does: F2, the keys over what the cell
    // held, Return; the cells selected around it stay selected.
    static void typeInto(SweepingSheet &sheet, int row, const QString &field, const QString &text)
    {
        QTableView *view = sheet.grid->view();
        QApplication::setActiveWindow(view->window());
        const QModelIndex cell = view->model()->index(row, sheet.QPuantaj->fieldIndex(field));
        view->setFocus();
        // NoUpdate moves the current cell without touching the selection. An ordinary move would
        // drop the cells selected before, and the test that fills several cells at once would
        // change just one.
        view->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
        QTest::keyClick(view, Qt::Key_F2);
        // The editor opened by F2 is found through its cell; it is missing when the cell refuses
        // editing, and the helper stops there.
        QWidget *editor = view->indexWidget(cell);
        ASSERT_NE(editor, nullptr) << field.toStdString();
        editor->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The commit after Return can arrive through queued events, so the queue is run a few
        // times before the caller looks at the data.
        for (int round = 0; round < 4; ++round)
            QCoreApplication::processEvents();
    }

    const QString pozstr = QStringLiteral("S1-Cadde Süpürme");
    int file = 0, previous = 0, payment = 0, onceADay = 0, expressions = 0, passes = 0;
};

// Every kind computes its rows when it opens, stores the figures and
// transfers the sum: P05 4800 + 2400 on a lump-sum contract of 14400 is 50 %.
TEST_F(SweepingTimesheet, SilentRunsStoreTheRowFiguresAndTransferTheirSum)
{
    // On contract type 1 the transferred line carries a percentage of the item's 14400; SetUp
    // leaves type 2.
    gSozlesmeTipi = 1;
    addRow(QStringLiteral("PUANTAJ_5"), onceADay, 1, QStringLiteral("ADRES, MIKTAR, KAT_SAYI"),
           QStringLiteral("'Atatürk Cd.', 120, 2"), 20, 1);
    addRow(QStringLiteral("PUANTAJ_5"), onceADay, 2, QStringLiteral("ADRES, MIKTAR, KAT_SAYI"),
           QStringLiteral("'İnönü Cd.', 120, NULL"), 20, 1);
    // 100+20 is 120, times 1.5 is 180, times 10 days is 1800; the missing second coefficient
    // counts as 1 and is stored as 0. That is 12.5 percent of 14400.
    addRow(QStringLiteral("PUANTAJ_5_1"), expressions, 1,
           QStringLiteral("ADRES, CMIKTAR, CKATSAYI1, CKATSAYI2"),
           QStringLiteral("'Cumhuriyet Cd.', '100+20', '1,5', NULL"), 10, 1);
    // Three days with 2 passes each are 6 passes, so an area of 50 gives 300.
    addRow(QStringLiteral("PUANTAJ_6"), passes, 1, QStringLiteral("ACIKLAMA, MIKTAR"),
           QStringLiteral("'Meydan', 50"), 3, 2);
    ScriptedDialogs dialogs;
    for (const auto &[kind, item] : {std::pair{5, onceADay}, std::pair{17, expressions},
                                     std::pair{6, passes}})
        ASSERT_TRUE(ShowPuantajCetveli(kind, item, 2)) << kind;
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ALAN, P5TOPGUNSAYISI, TOPLAM FROM PUANTAJ_5 "
                                    "ORDER BY SIRA_NO")),
              (QStringList{QStringLiteral("240|20|4800"), QStringLiteral("120|20|2400")}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT MIKTAR, KATSAYI1, KATSAYI2, ARATOPLAM, GUNSAYISI, "
                                    "TOPLAM FROM PUANTAJ_5_1")),
              QStringList{QStringLiteral("120|1.5|0|180|10|1800")});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ALAN, GUN_SAYISI, TOPLAM FROM PUANTAJ_6")),
              QStringList{QStringLiteral("50|6|300")});
    EXPECT_EQ(lines(onceADay),
              QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|7200|50")});
    EXPECT_EQ(lines(expressions),
              QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|1800|12.5")});
}

// With overtime paid the item's minimum goes to "/2" once the sheet passes
// it, and the item line keeps the rest.
TEST_F(SweepingTimesheet, OvertimeCarriesTheMinimumToItsSubItem)
{
    gFazlaMesaiVar = true;
    const int overtime = addItem(QStringLiteral("S1/2"), 19, onceADay);
    addRow(QStringLiteral("PUANTAJ_5"), onceADay, 1, QStringLiteral("ADRES, MIKTAR, KAT_SAYI"),
           QStringLiteral("'Atatürk Cd.', 120, 2"), 20, 1);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(5, onceADay, 2));
    // 20 days of 240 make 4800. The minimum of 1000 moves to the sub-item and 3800 stays, so the
    // two lines still add up to the sheet's total.
    EXPECT_EQ(lines(onceADay),
              QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|3800|0")});
    EXPECT_EQ(lines(overtime),
              QStringList{pozstr + QStringLiteral(
                                       " Pozundan Gelen Normal Gün Fazla Mesai/Çalışma Miktarı|1000|0")});
}

TEST_F(SweepingTimesheet, NewStreetIsSweptOnWorkingDaysAndFillingRenumbersIt)
{
    addRow(QStringLiteral("PUANTAJ_5"), onceADay, 1, QStringLiteral("ADRES, MIKTAR"),
           QStringLiteral("'Atatürk Cd.', 10"), 31, 0);
    ScriptedDialogs dialogs;
    interactively(5, onceADay, [&](SweepingSheet &sheet) {
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("Puantaj Cetveli - P05 - Cadde, Sokak Süpürme ve Yıkama - "
                                 "Günde 1 Kez"));
        const int g1 = sheet.QPuantaj->fieldIndex(QStringLiteral("G_1"));
        auto *marks =
            qobject_cast<ImageComboDelegate *>(sheet.grid->view()->itemDelegateForColumn(g1));
        ASSERT_NE(marks, nullptr);
        EXPECT_EQ(marks->itemOf(sheet.QPuantaj->value(QStringLiteral("G_1")))->description,
                  QString());
        // The new row becomes row 1 of the grid and starts with its working days marked; the user
        // types just the name and the quantity.
        sheet.AcEkle->trigger();
        typeInto(sheet, 1, QStringLiteral("ADRES"), QStringLiteral("Gazi Cd."));
        typeInto(sheet, 1, QStringLiteral("MIKTAR"), QStringLiteral("100"));

        // The fill works on the selection, and typeInto does not move it, so the old street in row
        // 0 has to be selected explicitly.
        sheet.grid->view()->selectionModel()->select(
            sheet.grid->view()->model()->index(0, sheet.QPuantaj->fieldIndex(QStringLiteral("ADRES"))),
            QItemSelectionModel::ClearAndSelect);
        sheet.AcSatirDoldur->trigger();
    });
    // The 10th and the 20th are the item's holidays; the 25th is a holiday of
    // a kind the item does not keep.
    QStringList unswept;
    for (int day = 1; day <= 31; ++day)
        unswept << QStringLiteral("G_%1").arg(day);
    // 31 days less the 10th and the 20th leave 29, so Sundays count: 29 times 10 is 290 and 29
    // times 100 is 2900. The filled street moves from number 1 to 3, behind the new street's 2,
    // and the rows are therefore read by ID to keep a fixed order.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ADRES, SIRA_NO, P5TOPGUNSAYISI, TOPLAM, G_1, G_10, "
                                    "G_20, G_25, G_31 FROM PUANTAJ_5 ORDER BY ID")),
              (QStringList{QStringLiteral("Atatürk Cd.|3|29|290|1|0|0|1|1"),
                           QStringLiteral("Gazi Cd.|2|29|2900|1|0|0|1|1")}));
}

TEST_F(SweepingTimesheet, AUsersPostComputesTheRowOnce)
{
    addRow(QStringLiteral("PUANTAJ_6"), passes, 1, QStringLiteral("ACIKLAMA, MIKTAR"),
           QStringLiteral("'Meydan', 50"), 2, 1);
    ScriptedDialogs dialogs;
    interactively(6, passes, [&](SweepingSheet &sheet) {
        // Opening the sheet has already computed the rows, so the counter is compared with its
        // value at this point and not with zero.
        const int before = sheet.calculationCount();
        typeInto(sheet, 0, QStringLiteral("G_3"), QStringLiteral("4"));
        EXPECT_EQ(sheet.calculationCount(), before + 1);
        EXPECT_EQ(sheet.QPuantaj->asDecimal(QStringLiteral("TOPLAM")), Decimal(300));
        // The coefficient doubles the area to 100, so the same 6 passes give 600. A second
        // increase of exactly one shows that writing the computed fields back does not set off
        // another calculation.
        typeInto(sheet, 0, QStringLiteral("KAT_SAYI"), QStringLiteral("2"));
        EXPECT_EQ(sheet.calculationCount(), before + 2);
        EXPECT_EQ(sheet.QPuantaj->asDecimal(QStringLiteral("TOPLAM")), Decimal(600));
    });
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ALAN, GUN_SAYISI, TOPLAM FROM PUANTAJ_6")),
              QStringList{QStringLiteral("100|6|600")});
}

TEST_F(SweepingTimesheet, EmptiedPassesRowHoldsNoCellsAndNoTotal)
{
    addRow(QStringLiteral("PUANTAJ_6"), passes, 1, QStringLiteral("ACIKLAMA, MIKTAR"),
           QStringLiteral("'Meydan', 50"), 5, 2);
    ScriptedDialogs dialogs;
    interactively(6, passes, [&](SweepingSheet &sheet) {
        EXPECT_FALSE(sheet.AcSatirDoldur->isEnabled());
        sheet.grid->view()->selectionModel()->select(sheet.grid->view()->model()->index(0, 0),
                                                     QItemSelectionModel::ClearAndSelect);
        sheet.AcSatirBosalt->trigger();
    });
    // The dash is how rowsOf writes NULL: emptying a row removes the cell values and does not
    // store zeros, while the computed count and total become 0.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT G_1, G_5, GUN_SAYISI, TOPLAM FROM PUANTAJ_6")),
              QStringList{QStringLiteral("-|-|0|0")});
}

TEST_F(SweepingTimesheet, CopyNeedsAPreviousPaymentHoldingTheItem)
{
    ScriptedDialogs dialogs;
    interactively(5, onceADay, [&](SweepingSheet &sheet) {
        const auto *empty = sheet.findChild<QLabel *>(QStringLiteral("LblBosTablo"));
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->text(), QStringLiteral("< Tabloda Gösterilecek Kayıt Yok >"));
        EXPECT_TRUE(empty->isVisible());
        // March is not the first payment, but February holds neither a quantity row nor a
        // timesheet row for S1, so the copy stops with a message that names the item.
        sheet.AcHakedisKopyala->trigger();
    });
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_EQ(dialogs.texts().first(), QStringLiteral("Önceki Hakediş Puantajında ") + pozstr +
                                           QStringLiteral(" Kalemi Bulunamamıştır."));

    // The February payment is the file's first.
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET HAKEDIS_ID = :prev WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":prev"), previous}, {QStringLiteral(":h"), payment}});
    // The statement above moved the quantity rows to February; opening the sheet for that payment
    // leaves it without a predecessor.
    gHakedisID = previous;
    ScriptedDialogs first;
    interactively(5, onceADay, [&](SweepingSheet &sheet) {
        sheet.findChild<QAction *>(QStringLiteral("AcHakedisPuantajKopyala"))->trigger();
    });
    ASSERT_FALSE(first.texts().isEmpty());
    EXPECT_EQ(first.texts().first(),
              QStringLiteral("Bu ilk Hakediştir, Önceki Hakediş bulunmamaktadır."));
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT ID FROM PUANTAJ_5")).isEmpty());
}

TEST_F(SweepingTimesheet, CopyingTwiceAddsThePreviousRowsTwiceWithoutMarks)
{
    // February gets both a quantity row for S1 and a timesheet row to copy. G_1 is marked there in
    // order to show that marks stay behind.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                       "VALUES (:h, :p, 1)"),
        {{QStringLiteral(":h"), previous}, {QStringLiteral(":p"), onceADay}});
    sql(QStringLiteral("INSERT INTO PUANTAJ_5 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                       "ADRES, MIKTAR, KAT_SAYI, G_1) VALUES (:h, :p, -1, 1, 'Eski Cd.', 80, 2, 1)"),
        {{QStringLiteral(":h"), previous}, {QStringLiteral(":p"), onceADay}});
    ScriptedDialogs dialogs;
    interactively(5, onceADay, [&](SweepingSheet &sheet) {
        sheet.AcHakedisKopyala->trigger();
        // The second copy appends again; it neither replaces the first one nor skips rows that
        // look the same.
        sheet.AcHakedisKopyala->trigger();
        EXPECT_EQ(sheet.QPuantaj->recordCount(), 2);
    });
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ADRES, MIKTAR, KAT_SAYI, G_1 FROM PUANTAJ_5 "
                                    "WHERE HAKEDIS_ID = :h"), {{QStringLiteral(":h"), payment}}),
              (QStringList{QStringLiteral("Eski Cd.|80|2|-"), QStringLiteral("Eski Cd.|80|2|-")}));
    // A table name of another shape never reaches the call.
    EXPECT_THROW(CopyPuantajFromPrevious(file, payment, QDate(2025, 3, 31), onceADay,
                                         QStringLiteral("PUANTAJ_5'); DROP TABLE PUANTAJ_5; --")),
                 AppError);
    // One February row and its two copies: the refused call has neither added a row nor dropped
    // the table.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM PUANTAJ_5")), QStringList{QStringLiteral("3")});
}

// The summary of a payment's P06 sheets: every item's passes weighted by the
// row's area, per date.
TEST_F(SweepingTimesheet, DaySummarySumsEveryItemOfThePayment)
{
    // A second item of kind 6 in the same payment, whose own sheet is not opened here. Its ALAN
    // therefore has to be in the inserted row, because the summary weights the passes by the
    // stored area.
    const int second = addItem(QStringLiteral("S4"), 6);
    addRow(QStringLiteral("PUANTAJ_6"), passes, 1, QStringLiteral("ACIKLAMA, MIKTAR, ALAN"),
           QStringLiteral("'Meydan', 50, 50"), 1, 2);
    addRow(QStringLiteral("PUANTAJ_6"), second, 1, QStringLiteral("ACIKLAMA, MIKTAR, ALAN"),
           QStringLiteral("'Çarşı', 30, 30"), 2, 1);
    QStringList printed;
    // The lambda stands in for the print engine and runs while the summary is still open, so the
    // figures must be read here; after the action returns the query is closed and the flag is
    // cleared.
    SetReportEngine({[&](const QString &, bool) {
                         auto *sheet = qobject_cast<TfrmPuantajCetveliP06 *>(
                             gReportValues.ReportTimesheetForm.data());
                         ASSERT_NE(sheet, nullptr);
                         EXPECT_TRUE(gReportValues.PuantajIcmalRaporu);
                         for (int row = 0; row < 3; ++row)
                             printed << sheet->QIcmal->valueAt(row, 0).toString() +
                                            QStringLiteral("|") +
                                            Decimal::fromVariant(sheet->QIcmal->valueAt(row, 1))
                                                ->toString();
                         printed << QString::number(sheet->QIcmal->recordCount());
                     },
                     [] { return false; }});
    ScriptedDialogs dialogs;
    interactively(6, passes, [&](SweepingSheet &sheet) {
        auto &p06 = static_cast<TfrmPuantajCetveliP06 &>(sheet);
        p06.AcIcmalRaporu->trigger();
        EXPECT_FALSE(p06.QIcmal->isActive());

        // The size columns follow their switch, and so does the report.
        const int alan = sheet.QPuantaj->fieldIndex(QStringLiteral("ALAN"));
        EXPECT_FALSE(sheet.grid->isColumnHidden(alan));
        // The action is a switch: the first trigger hides the column and turns the report flag
        // off, the second restores both.
        p06.AcMiktarAlanKatsayi->trigger();
        EXPECT_TRUE(sheet.grid->isColumnHidden(alan));
        EXPECT_FALSE(gReportValues.Item.AciklamaGorunsun);
        p06.AcMiktarAlanKatsayi->trigger();
        EXPECT_FALSE(sheet.grid->isColumnHidden(alan));
        EXPECT_TRUE(gReportValues.Item.AciklamaGorunsun);
    });
    // On 1 March 2 passes over 50 and 1 pass over 30 make 130; on the 2nd the second item alone
    // gives 30. Days without passes are listed with 0, so the summary has 31 records.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("01.03.2025|130"),
                                    QStringLiteral("02.03.2025|30"),
                                    QStringLiteral("03.03.2025|0"), QStringLiteral("31")}));
    EXPECT_FALSE(gReportValues.PuantajIcmalRaporu);

    // A period across a month end has all its days.
    const QStringList days = rowsOf(QStringLiteral(
        "SELECT TARIH FROM FN_PUANTAJ_ICMAL('2025-03-15', '2025-04-14', 0, 'PUANTAJ_6')"));
    // 17 days from 15 to 31 March and 14 in April.
    ASSERT_EQ(days.size(), 31);
    EXPECT_EQ(days.first(), QStringLiteral("15.03.2025"));
    EXPECT_EQ(days.last(), QStringLiteral("14.04.2025"));
}

TEST_F(SweepingTimesheet, FillOfSeveralCellsChangesOnlySelectedDays)
{
    for (int row = 1; row <= 3; ++row)
        addRow(QStringLiteral("PUANTAJ_6"), passes, row, QStringLiteral("ACIKLAMA, MIKTAR"),
               QStringLiteral("'Sokak %1', 10").arg(row), 5, 3);
    ScriptedDialogs dialogs;
    interactively(6, passes, [&](SweepingSheet &sheet) {
        QAbstractItemModel *model = sheet.grid->view()->model();
        QItemSelectionModel *selection = sheet.grid->view()->selectionModel();
        const auto column = [&](const char *field) {
            return sheet.QPuantaj->fieldIndex(QLatin1String(field));
        };
        // Every row, a description cell and two days.
        selection->clearSelection();
        // The description column is selected as well, to check that a typed day value spreads to
        // the selected days and leaves the text alone.
        for (const char *field : {"ACIKLAMA", "G_2", "G_3"})
            selection->select(QItemSelection(model->index(0, column(field)),
                                             model->index(2, column(field))),
                              QItemSelectionModel::Select);
        typeInto(sheet, 1, QStringLiteral("G_2"), QStringLiteral("4"));
        // Two rows of one day, emptied.
        selection->select(QItemSelection(model->index(0, column("G_5")),
                                         model->index(1, column("G_5"))),
                          QItemSelectionModel::ClearAndSelect);
        // A cleared day is stored as 0 here, in both selected rows; emptying a whole row leaves
        // NULL instead.
        typeInto(sheet, 0, QStringLiteral("G_5"), QString());
        // The value was spread to another row as well, yet the dataset must end up on the row the
        // user edited, number 1.
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("SIRA_NO")).toInt(), 1);
    });
    // Rows 1 and 2 have 3+4+4+3+0 = 14 passes and a total of 140. Row 3 kept its G_5, so it has 17
    // and 170.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ACIKLAMA, G_1, G_2, G_3, G_5, GUN_SAYISI, TOPLAM "
                                    "FROM PUANTAJ_6 ORDER BY SIRA_NO")),
              (QStringList{QStringLiteral("Sokak 1|3|4|4|0|14|140"),
                           QStringLiteral("Sokak 2|3|4|4|0|14|140"),
                           QStringLiteral("Sokak 3|3|4|4|3|17|170")}));
}

TEST_F(SweepingTimesheet, PrintCopiesTheReportColumnsAndAnEmptySheetSaysSo)
{
    addRow(QStringLiteral("PUANTAJ_5_1"), expressions, 1,
           QStringLiteral("ADRES, CMIKTAR, CKATSAYI1, CKATSAYI2"),
           QStringLiteral("'Cumhuriyet Cd.', '100+20', '1,5', NULL"), 10, 1);
    QStringList printed;
    SetReportEngine({[&](const QString &formKey, bool) {
                         auto *sheet = qobject_cast<SweepingSheet *>(
                             gReportValues.ReportTimesheetForm.data());
                         ASSERT_NE(sheet, nullptr);
                         const MemTable &rows = *sheet->MPuantaj;
                         ASSERT_EQ(rows.rowCount(), 1);
                         printed << formKey + QStringLiteral("|") + gReportValues.PuantajTablo;
                         for (const char *field :
                              {"SIRA_ID", "CMIKTAR", "CKATSAYI1", "ARATOPLAM", "GUNSAYISI"})
                             printed << rows.value(0, QLatin1String(field)).toString();
                     },
                     [] { return false; }});
    ScriptedDialogs dialogs;
    // A print shows the figures the sheet stored when it was last open.
    ASSERT_TRUE(ShowPuantajCetveli(17, expressions, 2));
    ASSERT_TRUE(ShowPuantajCetveli(17, expressions, 1));
    EXPECT_EQ(printed, (QStringList{QStringLiteral("FrmPuantajCetveli|PUANTAJ_5_1"),
                                    QStringLiteral("1"), QStringLiteral("100+20"),
                                    QStringLiteral("1,5"), QStringLiteral("180"),
                                    QStringLiteral("10")}));

    // Nothing to print: the sheet says so, unless the green book printed it.
    printed.clear();
    ASSERT_TRUE(ShowPuantajCetveli(5, onceADay, 1));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Yazdırılacak Bilgi Bulunamamıştır.")});
    // The first callback returning true stands for a green book that has printed. The count of
    // messages then stays at 1 and the report engine is again left alone.
    SetPuantajGreenBookHook({[] { return true; }, {}});
    ASSERT_TRUE(ShowPuantajCetveli(6, passes, 1));
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(printed.isEmpty());
}

// An exported sheet read back keeps its marks: a day the file leaves
// unmarked (an empty cell) stays unswept, whatever a new street would start
// with.
TEST_F(SweepingTimesheet, ExportedSheetImportsBackWithItsMarks)
{
    addRow(QStringLiteral("PUANTAJ_5"), onceADay, 1, QStringLiteral("ADRES, MIKTAR, KAT_SAYI"),
           QStringLiteral("'Atatürk Cd.', 120, 2"), 20, 1);
    // An explicit 0 among the marks leaves 19 days, and 240 times 19 is 4560. G_21 was not set and
    // stays NULL, shown as a dash.
    sql(QStringLiteral("UPDATE PUANTAJ_5 SET G_5 = 0"));
    const QString before = QStringLiteral("Atatürk Cd.|120|2|1|0|-|19|4560");
    // The export leaves an unmarked day blank, so G_5 may come back as NULL or 0; coalesce accepts
    // both, since they count the same.
    const QString columns = QStringLiteral(
        "SELECT ADRES, MIKTAR, KAT_SAYI, G_1, coalesce(G_5, 0), G_21, P5TOPGUNSAYISI, TOPLAM "
        "FROM PUANTAJ_5");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p05.xlsx"));
    ScriptedDialogs dialogs;
    interactively(5, onceADay, [&](SweepingSheet &sheet) {
        dialogs.answerFile(path);
        sheet.AcExceleGonder->trigger();
        // Answers are queued before the action that asks for them. The import asks for a
        // confirmation first and for the file second, so mrYes goes ahead of the path.
        dialogs.answer(mrYes).answerFile(path);
        sheet.AcExceldenAl->trigger();
    });
    // One row equal to the first: the import replaces the sheet's rows and does not append. Had
    // the blanks been given a new street's marks, the count would be 29.
    EXPECT_EQ(rowsOf(columns), QStringList{before});
}

// A locked payment's sheet shows what was stored and writes nothing.
TEST_F(SweepingTimesheet, LockedPaymentShowsTheStoredTotals)
{
    // 999 is not the 4800 that 120, 2 and 20 days would give, so a recalculation would be noticed.
    addRow(QStringLiteral("PUANTAJ_5"), onceADay, 1,
           QStringLiteral("ADRES, MIKTAR, KAT_SAYI, TOPLAM"),
           QStringLiteral("'Atatürk Cd.', 120, 2, 999"), 20, 1);
    gHakedisKilitli = true;
    ScriptedDialogs dialogs;
    interactively(5, onceADay, [&](SweepingSheet &sheet) {
        EXPECT_FALSE(sheet.QPuantaj->canModify());
        EXPECT_EQ(sheet.calculationCount(), 0);
        EXPECT_EQ(sheet.grid->footerText(sheet.QPuantaj->fieldIndex(QStringLiteral("TOPLAM"))),
                  QStringLiteral("999,00"));
        sheet.AcHakedisKopyala->trigger();
    });
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TOPLAM FROM PUANTAJ_5")),
              QStringList{QStringLiteral("999")});
    // Closing a locked sheet does not transfer a total to the quantity lines either.
    EXPECT_TRUE(lines(onceADay).isEmpty());
}

TEST_F(SweepingTimesheet, DayHeadersAndKeysStayOnTheDays)
{
    // SetUp gives holiday type 3 to S1, so this item needs its own choice for the 10th to be
    // coloured as a holiday.
    sql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI) "
                       "VALUES (:p, 3, 1)"),
        {{QStringLiteral(":p"), expressions}});
    addRow(QStringLiteral("PUANTAJ_5_1"), expressions, 1, QStringLiteral("ADRES, CMIKTAR"),
           QStringLiteral("'Cumhuriyet Cd.', '10'"), 31, 1);
    ScriptedDialogs dialogs;
    interactively(17, expressions, [&](SweepingSheet &sheet) {
        const auto column = [&](const char *field) {
            return sheet.QPuantaj->fieldIndex(QLatin1String(field));
        };
        const auto fill = [&](const char *field) {
            return PuantajDayHeaderColour(sheet, column(field));
        };
        EXPECT_EQ(fill("G_1"), QColor(176, 203, 240));
        // The holiday colour differs from that of an ordinary day; an invalid colour means the
        // column is not treated as a day.
        EXPECT_EQ(fill("G_10"), QColor(241, 133, 61));
        // P05_1's own columns stand after G_31 in its table.
        EXPECT_FALSE(fill("CMIKTAR").isValid());
        EXPECT_FALSE(fill("ADRES").isValid());

        QTableView *view = sheet.grid->view();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, column("G_31")));
        // Right on the last day must not move on into the columns that follow G_31 in the table.
        QTest::keyClick(view, Qt::Key_Right);
        EXPECT_EQ(view->currentIndex().column(), column("G_31"));
        // No answer is scripted for the question, and the row must survive: 31 days of 10 are
        // still 310.
        QTest::keyClick(view, Qt::Key_Delete);
    });
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_EQ(dialogs.texts().first(),
              QStringLiteral("Seçili Bilgiler Silinecektir\nBu silme işlemi geri alınamaz, "
                             "ONAYLIYOR MUSUNUZ ?"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT GUNSAYISI, TOPLAM FROM PUANTAJ_5_1")),
              QStringList{QStringLiteral("31|310")});
}
