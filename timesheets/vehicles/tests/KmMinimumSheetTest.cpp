/*
 * Tests the vehicle timesheet that pays a minimum of km for each day driven. A plain function test
 * covers the row arithmetic; the others seed PUANTAJ_8, open kind 8 through ShowPuantajCetveli and
 * compare the stored rows, the transferred lines or the printed values. Mode 0 hands the sheet to
 * a callback set beforehand, mode 1 prints through the report engine and mode 2 recalculates and
 * transfers silently. Seeded rows carry no totals, so the totals that the tests read back were
 * worked out by the sheet.
 */
#include "KindSheetFixture.h"

#include "BandedGrid.h"
#include "GridTyping.h"
#include "KmMinimumSheet.h"
#include "MemTable.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"
#include "TfrmPuantajCetveliP08.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The names of the two lines a transfer can write: the km driven, and the km missing up to the
// guarantee.
const QString MainLine = QStringLiteral("Puantaj Cetvelinden Gelen Toplam");
const QString ShortLine = QStringLiteral("Puantaj Cetvelinden Gelen Toplam Eksik Kalan Km Toplamı");

} // namespace

TEST(KmMinimumRows, OnlyDaysDrivenCountForTheMinimum)
{
    struct Case
    {
        QVariantList days;
        QString minimum;
        QString expected; // days|guaranteed|driven
    };
    // Twenty days of 120 km and ten empty ones: the empty days must not raise the guarantee of 20
    // x 100.
    QVariantList twentyDays(20, 120);
    twentyDays << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << QVariant()
               << QVariant() << QVariant() << QVariant() << QVariant();
    // A day counts when its km are above zero. In the second case 0, -5 and the empty day drop
    // out, which leaves 2 days, 200 km guaranteed and 12.5 + 0.25 = 12.75 driven; the -5 is not
    // subtracted either. In the last case 3 x 33.3333 = 99.9999 rounds to 100, whereas rounding
    // the minimum first would give 99.99.
    const QList<Case> cases = {
        {twentyDays, QStringLiteral("100"), QStringLiteral("20|2000|2400")},
        {{0, -5, QVariant(), 12.5, 0.25}, QStringLiteral("100"), QStringLiteral("2|200|12.75")},
        {{}, QStringLiteral("100"), QStringLiteral("0|0|0")},
        // The guarantee is rounded to the file's decimals.
        {{1, 1, 1}, QStringLiteral("33.3333"), QStringLiteral("3|100|3")},
    };
    for (const Case &c : cases) {
        const KmMinimumRowTotals totals =
            KmMinimumRowTotalsOf(c.days, *Decimal::parse(c.minimum), 2);
        // Packs the three results into one string, so that a failed case shows them side by side.
        EXPECT_EQ(QStringLiteral("%1|%2|%3").arg(totals.days).arg(totals.guaranteed.toString(),
                                                                  totals.driven.toString()),
                  c.expected);
    }
}

class KmMinimumSheet : public KindSheetFixture
{
protected:
    void SetUp() override
    {
        KindSheetFixture::SetUp();
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP08"), ShowPuantajCetveliP08);
        item = addItem(QStringLiteral("K1"), 8);
        // MIN_KM is the guarantee for a day driven. MIKTAR is the base of the percentages in the
        // transfer test: 3300 of 10000 is 33.
        sql(QStringLiteral("UPDATE DOSYA_POZ SET MIN_KM = 100, MIKTAR = 10000 WHERE "
                           "DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), item}});
    }
    void TearDown() override
    {
        // The opener is taken out before the base fixture is torn down, the reverse of SetUp.
        UnregisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP08"));
        KindSheetFixture::TearDown();
    }

    // A vehicle with the same km on its first `days` days of the period.
    void addVehicle(const QString &plate, int days, int km, int siraNo)
    {
        // Builds the column and value lists side by side, so that G_n always meets its own value.
        // With days = 2 and km = 75 they read ", G_1, G_2" and ", 75, 75"; with 0 days both stay
        // empty and the statement is still valid. Days not listed remain NULL.
        QString columns, values;
        for (int day = 1; day <= days; ++day) {
            columns += QStringLiteral(", G_%1").arg(day);
            values += QStringLiteral(", %1").arg(km);
        }
        // The column names and km are spliced into the text, as names cannot be bound; the plate
        // and the keys are bound.
        sql(QStringLiteral("INSERT INTO PUANTAJ_8 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "PLAKA%1) VALUES (:h, :p, -1, :s, :plaka%2)")
                .arg(columns, values),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":s"), siraNo},
             {QStringLiteral(":plaka"), plate}});
    }

    QStringList vehicles()
    {
        // ORT_KM holds the guaranteed km of the row, days driven times the minimum, and TOPLAM the
        // km driven. NULL reads as "-", which tells an empty day from a stored 0.
        return rowsOf(QStringLiteral("SELECT PLAKA, GUN_TOPLAM, ORT_KM, TOPLAM, G_20, G_21, G_22, "
                                     "G_23, G_24 FROM PUANTAJ_8 ORDER BY SIRA_NO"));
    }

    int item = 0;
};

TEST_F(KmMinimumSheet, TypedKmMakeTheRowTotalsAndOneLine)
{
    addVehicle(QStringLiteral("06 KM 1"), 19, 120, 1);
    addVehicle(QStringLiteral("06 KM 2"), 1, 50, 2);
    // Without this flag the expectations inside the callback would pass unnoticed if it were never
    // called.
    bool shown = false;
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        shown = true;
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("Puantaj Cetveli - P08 - Araç Kiralama - Günlük-Km-Asgari Km"));
        QTableView *view = sheet.grid->view();
        const auto column = [&](const char *field) {
            return sheet.QPuantaj->fieldIndex(QLatin1String(field));
        };
        // Day 20 brings the first vehicle to 20 days driven. The 0 and the -5 are stored as typed
        // but change neither its days nor its km.
        TypeIntoCell(view, 0, column("G_20"), QStringLiteral("120"));
        TypeIntoCell(view, 0, column("G_21"), QStringLiteral("0"));
        TypeIntoCell(view, 0, column("G_22"), QStringLiteral("-5"));
        // "12,5" typed into one of the selected cells of days 23 and 24 of
        // the second row fills both.
        QApplication::setActiveWindow(view->window());
        view->setFocus();
        // The current cell is set and its editor opened first; day 24 joins the selection
        // afterwards, so that moving to day 23 cannot drop it again.
        view->setCurrentIndex(view->model()->index(1, column("G_23")));
        QTest::keyClick(view, Qt::Key_F2);
        view->selectionModel()->select(view->model()->index(1, column("G_24")),
                                       QItemSelectionModel::Select);
        // The comma is the decimal sign as typed; the database shows 12.5 in both cells.
        TypeIntoCell(view, 1, column("G_23"), QStringLiteral("12,5"));
        // Lets the queued writes of the edit finish before the transfer reads the rows.
        QApplication::processEvents();
        sheet.AcPuantajAktar->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(8, item, 0));
    EXPECT_TRUE(shown);
    // The second vehicle has 50 + 12.5 + 12.5 = 75 km on 3 days, against 300 guaranteed.
    EXPECT_EQ(vehicles(), (QStringList{QStringLiteral("06 KM 1|20|2000|2400|120|0|-5|-|-"),
                                       QStringLiteral("06 KM 2|3|300|75|-|-|-|12.5|12.5")}));
    // 2475 km driven over the 2300 guaranteed: no shortfall.
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|2475|0")});
    // value(0) gives an empty string if no dialog came up, so the test fails here instead of
    // reading past the list's end.
    EXPECT_EQ(dialogs.texts().value(0),
              QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı."));
}

// Two vehicles of 20 days guarantee 4000 km and drove 3300: the shortfall
// of 700 is paid as a line of its own; a second transfer replaces both.
TEST_F(KmMinimumSheet, TransferAddsTheShortfallAsItsOwnLine)
{
    // A sub-item, to check that the transfer writes its own line for it, here with quantity 0.
    const int missingDays = addItem(QStringLiteral("K1/1"), 0, item);
    // 20 x 75 = 1500 and 20 x 90 = 1800 make the 3300 driven; 40 days at 100 km make the 4000
    // guaranteed.
    addVehicle(QStringLiteral("06 KM 1"), 20, 75, 1);
    addVehicle(QStringLiteral("06 KM 2"), 20, 90, 2);
    struct Case
    {
        int contractType;
        QStringList expected;
    };
    // The contract type decides the last column: 0 for type 2, and for type 1 the quantity as a
    // percentage of the item's 10000, so 33 and 7.
    const QList<Case> cases = {
        {2, {MainLine + QStringLiteral("|3300|0"), ShortLine + QStringLiteral("|700|0")}},
        {1, {MainLine + QStringLiteral("|3300|33"), ShortLine + QStringLiteral("|700|7")}},
    };
    ScriptedDialogs dialogs;
    for (const Case &c : cases) {
        gSozlesmeTipi = c.contractType;
        // The second run must leave the same two lines; added lines would show as four.
        for (int run = 0; run < 2; ++run)
            ASSERT_TRUE(ShowPuantajCetveli(8, item, 2));
        EXPECT_EQ(lines(item), c.expected) << c.contractType;
    }
    EXPECT_EQ(lines(missingDays),
              QStringList{QStringLiteral("K1-Hizmet Kaleminden Gelen Eksik Gün Miktarı|0|0")});
    // The item's quantity is the sum of both lines, 3300 + 700, and is not doubled by the repeated
    // transfers.
    EXPECT_EQ(quantityRow(payment, item, QStringLiteral("MIKTAR")), QStringLiteral("4000"));
    // A silent run must not raise a dialog, not even the message of success that an open sheet
    // shows.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

TEST_F(KmMinimumSheet, AnEmptySheetTransfersOneLineOfZero)
{
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(8, item, 2));
    // With no rows the main line is still written, with 0; the shortfall line is left out, since
    // nothing was guaranteed.
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|0|0")});
}

TEST_F(KmMinimumSheet, ALockedPaymentIsNotTransferred)
{
    addVehicle(QStringLiteral("06 KM 1"), 2, 75, 1);
    gHakedisKilitli = true;
    ScriptedDialogs dialogs;
    // The result is not checked; what matters is that no line reaches the item.
    ShowPuantajCetveli(8, item, 2);
    EXPECT_TRUE(lines(item).isEmpty());
}

// Emptying one of several selected day cells empties that cell only: the
// others are not overwritten with 0.
TEST_F(KmMinimumSheet, AClearedCellAmongSelectedOnesLeavesTheOthers)
{
    addVehicle(QStringLiteral("06 KM 1"), 3, 120, 1);
    SetPuantajModalShow([](TifrmPuantajCetveli &sheet) {
        QTableView *view = sheet.grid->view();
        const auto cell = [&](const char *field) {
            return view->model()->index(0, sheet.QPuantaj->fieldIndex(QLatin1String(field)));
        };
        QApplication::setActiveWindow(view->window());
        view->setFocus();
        view->setCurrentIndex(cell("G_1"));
        // Opens the editor on day 1 before day 2 is selected, so the commit meets two selected
        // cells, the case in which a typed number would fill both.
        QTest::keyClick(view, Qt::Key_F2);
        view->selectionModel()->select(cell("G_2"), QItemSelectionModel::Select);
        auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(cell("G_1")));
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Return);
        // Two rounds of events, as the commit of the editor and the write that follows it are
        // queued one after the other.
        QApplication::processEvents();
        QApplication::processEvents();
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(8, item, 0));
    // Day 1 is NULL and no longer counts: 2 days and 240 km remain. The hourly sheet differs here,
    // as there an emptied value clears all the selected days.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT G_1, G_2, G_3, GUN_TOPLAM, TOPLAM FROM PUANTAJ_8")),
              QStringList{QStringLiteral("-|120|120|2|240")});
}

TEST_F(KmMinimumSheet, EmptiedRowsLoseTheirDaysAndTotals)
{
    addVehicle(QStringLiteral("06 KM 1"), 20, 120, 1);
    addVehicle(QStringLiteral("06 KM 2"), 20, 120, 2);
    SetPuantajModalShow([](TifrmPuantajCetveli &sheet) {
        // The cast relies on kind 8 opening the P08 form, the opener registered in SetUp.
        auto &p08 = static_cast<TfrmPuantajCetveliP08 &>(sheet);
        // The command works on the selected row, so the second vehicle is selected first; the
        // first one must keep its values.
        sheet.grid->view()->selectRow(1);
        p08.AcSatirBosalt->trigger();
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(8, item, 0));
    // The emptied row stays, with its plate: its days turn NULL, while its three totals become 0.
    EXPECT_EQ(vehicles(), (QStringList{QStringLiteral("06 KM 1|20|2000|2400|120|-|-|-|-"),
                                       QStringLiteral("06 KM 2|0|0|0|-|-|-|-|-")}));
}

TEST_F(KmMinimumSheet, PrintHandsTheGuaranteeAndTheDaysOfEachRow)
{
    addVehicle(QStringLiteral("06 KM 1"), 20, 120, 1);
    addVehicle(QStringLiteral("06 KM 2"), 3, 10, 2);
    ScriptedDialogs dialogs;
    // The print shows the rows as last stored: a silent run stores them.
    ASSERT_TRUE(ShowPuantajCetveli(8, item, 2));
    QStringList printed;
    // The engine is replaced by a callback that notes the form key, the table name and the two
    // totals of each row. It reads the sheet's in-memory table while the print call is still
    // running.
    SetReportEngine({[&](const QString &formKey, bool) {
                         auto *sheet = qobject_cast<TfrmPuantajCetveliKind *>(
                             gReportValues.ReportTimesheetForm.data());
                         ASSERT_NE(sheet, nullptr);
                         printed << formKey << gReportValues.PuantajTablo;
                         for (int row = 0; row < sheet->MPuantaj->rowCount(); ++row)
                             printed << QStringLiteral("%1|%2").arg(
                                 sheet->MPuantaj->value(row, QStringLiteral("ORT_KM")).toString(),
                                 sheet->MPuantaj->value(row, QStringLiteral("GUN_TOPLAM"))
                                     .toString());
                     },
                     [] { return false; }});
    ASSERT_TRUE(ShowPuantajCetveli(8, item, 1));
    // The callback holds a reference to the local list, so it is taken out before that list goes
    // out of scope.
    SetReportEngine({});
    // 3 days of 10 km print as 300|3: the guaranteed km go to the report, not the 30 driven.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("FrmPuantajCetveli"),
                                    QStringLiteral("PUANTAJ_8"), QStringLiteral("2000|20"),
                                    QStringLiteral("300|3")}));
}
