#include "KindSheetFixture.h"

#include "BandedGrid.h"
#include "GridTyping.h"
#include "PuantajTransfer.h"
#include "ReportCall.h"
#include "ReportDataSets.h"
#include "ScriptedDialogs.h"
#include "SlotMergeEnvironment.h"
#include "TfrmPuantajCetveliP20.h"

#include <QApplication>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Both texts are compared literally with the description of the transferred lines, so a change of
// wording in the transfer has to be made here too.
const QString MainLine = QStringLiteral("Puantaj Cetvelinden Gelen Toplam");
const QString ShortfallLine =
    QStringLiteral("A1-Hizmet Kaleminden Gelen Akaryakıt Kesinti Miktarı");

} // namespace

// An item of the daily-maximum sheet in March 2025: at most 120 a day, 0.3
// litres of fuel kind 1 per unit short, which costs 45.50 on 3 March.
class DailyMaximum : public KindSheetFixture
{
protected:
    // The base fixture runs first because the item is added to the data it prepares. The opener is
    // registered under the name of the sheet's show function, so that ShowPuantajCetveli can reach
    // this sheet.
    void SetUp() override
    {
        KindSheetFixture::SetUp();
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP20"), ShowPuantajCetveliP20);
        item = addItem(QStringLiteral("A1"), 22);
        sql(QStringLiteral("UPDATE DOSYA_POZ SET MIN_KM = 120, KM = 0.3, AKARYAKIT_ID = 1, "
                           "AKARYAKIT_KESINTI_VAR = 1 WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), item}});
        // Other prices are removed so that 3 March 2025 is the only day with one. The tests rely
        // on that when they expect a price and amount of 0 on other days.
        sql(QStringLiteral("DELETE FROM AKARYAKIT_BAYI_SATIS"));
        sql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_3) "
                           "VALUES (1, 2025, 3, 45.50)"));
    }

    // Inserts one vehicle row with cells for the given days only; the others are left out of the
    // INSERT. A hakedisId of 0 means the fixture's own payment. The totals are not set either, so
    // a test that needs them has to open the sheet first.
    void addRow(const QString &plate, const QMap<int, QString> &days, int hakedisId = 0)
    {
        QString columns, values;
        // The cell values go into the statement as SQL literals, so they need a decimal point, as
        // in 99.5, not a comma. Names and values are built in the same pass and stay paired.
        for (auto it = days.begin(); it != days.end(); ++it) {
            columns += QStringLiteral(", G_%1").arg(it.key());
            values += QStringLiteral(", ") + it.value();
        }
        sql(QStringLiteral("INSERT INTO PUANTAJ_20 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "PLAKA%1) VALUES (:h, :p, -1, 1, :plaka%2)")
                .arg(columns, values),
            {{QStringLiteral(":h"), hakedisId ? hakedisId : payment},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":plaka"), plate}});
    }

    // Changes the stored item only, so the tests call it before they open the sheet.
    void setDeduction(bool on)
    {
        sql(QStringLiteral(
                "UPDATE DOSYA_POZ SET AKARYAKIT_KESINTI_VAR = :k WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":k"), on ? 1 : 0}, {QStringLiteral(":p"), item}});
    }

    QStringList deductionOf(const QString &date, int hakedisId = 0)
    {
        // trim_scale drops trailing zeros, so that expected rows can say 20.5 whatever scale the
        // function returns. The result is a list, which makes a missing or doubled day fail the
        // comparison too.
        return rowsOf(QStringLiteral("SELECT SATIRID, trim_scale(SEFER), trim_scale(PLANLANAN), "
                                     "trim_scale(GERCEKLESEN), trim_scale(FARK), "
                                     "trim_scale(AKARYAKIT_FIYATI), trim_scale(TOPLAM) FROM "
                                     "SP_PUANTAJ_20_YAKIT_KESINTI(:h, :p) WHERE TARIH = :t"),
                      {{QStringLiteral(":h"), hakedisId ? hakedisId : payment},
                       {QStringLiteral(":p"), item},
                       {QStringLiteral(":t"), date}});
    }

    int item = 0;
};

// One vehicle on 3 March against the maximum of 120, costed at 45.50 × 0.82
// = 37.31 and 0.3 litres a unit.
TEST_F(DailyMaximum, DeductionCostsEachDaysShortfallAtThatDaysPrice)
{
    struct Case
    {
        const char *cell;
        bool price;
        const char *row; // SATIRID|trips|planned|delivered|short|price|amount
    };
    // The first amount is 20 short × 0.3 litres × 37.31 = 223.86. The second is 20.5 × 0.3 = 6.15
    // litres, and 6.15 × 37.31 = 229.4565 is rounded to 229.46. Without a price the shortfall is
    // still reported, but its amount is 0.
    const Case cases[] = {
        {"100", true, "3|1|120|100|20|37.31|223.86"},
        {"99.5", true, "3|1|120|99.5|20.5|37.31|229.46"},
        {"100", false, "3|1|120|100|20|0|0"},
        // A correction is no trip.
        {"-10", true, "3|0|0|0|0|37.31|0"},
    };
    for (const Case &c : cases) {
        // Each case needs the table to itself, because a row left from the case before would add
        // its own trip to 3 March.
        sql(QStringLiteral("DELETE FROM PUANTAJ_20"));
        // Moving the price row to April leaves March without a price; the end of the loop moves it
        // back for the next case.
        if (!c.price)
            sql(QStringLiteral("UPDATE AKARYAKIT_BAYI_SATIS SET AY = 4"));
        addRow(QStringLiteral("06 A 1"), {{3, QLatin1String(c.cell)}});
        EXPECT_EQ(deductionOf(QStringLiteral("2025-03-03")), QStringList{QLatin1String(c.row)})
            << c.cell;
        // The function gives a row for each day of the period, 31 here, although a single cell is
        // filled.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM SP_PUANTAJ_20_YAKIT_KESINTI(:h, :p)"),
                         {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}})
                      .toInt(),
                  31);
        sql(QStringLiteral("UPDATE AKARYAKIT_BAYI_SATIS SET AY = 3"));
    }
}

TEST_F(DailyMaximum, DaySummaryCountsTripsAboveZero)
{
    // On 3 March one of the two cells is above zero, so the summary expects 1 trip, 120 planned
    // and 120 - 100 = 20 short. On the 4th the -10 makes no trip and leaves the difference at 0.
    // On the 5th 130 exceeds the maximum, and the difference is -10, not cut off at 0.
    addRow(QStringLiteral("06 A 1"), {{3, QStringLiteral("100")}, {4, QStringLiteral("-10")}});
    addRow(QStringLiteral("06 A 2"), {{3, QStringLiteral("0")}, {5, QStringLiteral("130")}});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SATIRID, ACIKLAMA, trim_scale(G_3), trim_scale(G_4), "
                                    "trim_scale(G_5), trim_scale(G_31) FROM "
                                    "SP_PUANTAJ_20_DETAY(:h, :p)"),
                     {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}}),
              (QStringList{QStringLiteral("1|Günlük Sefer Sayısı|1|0|1|0"),
                           QStringLiteral("2|Yapılması Gereken|120|0|120|0"),
                           QStringLiteral("3|Fark|20|0|-10|0")}));
}

// The date d reads the day cell d − start + 1, as the sheet wrote it.
TEST_F(DailyMaximum, APeriodFromThe15thReadsTheSheetsOwnDayCells)
{
    const int later =
        addPayment(QStringLiteral("3"), QStringLiteral("2025-03-15"), QStringLiteral("2025-04-14"));
    // Counted from 15 March, cell 2 is 16 March and cell 17 is 31 March. Reading the cells by day
    // of the month would look for these values on the wrong dates.
    addRow(QStringLiteral("06 A 1"), {{2, QStringLiteral("100")}, {17, QStringLiteral("90")}},
           later);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM SP_PUANTAJ_20_YAKIT_KESINTI(:h, :p)"),
                     {{QStringLiteral(":h"), later}, {QStringLiteral(":p"), item}})
                  .toInt(),
              31);
    // The leading 2 is the cell number within the period, not the day of the month. The price is 0
    // because only 3 March has one.
    EXPECT_EQ(deductionOf(QStringLiteral("2025-03-16"), later),
              QStringList{QStringLiteral("2|1|120|100|20|0|0")});
    EXPECT_EQ(deductionOf(QStringLiteral("2025-03-31"), later),
              QStringList{QStringLiteral("17|1|120|90|30|0|0")});
    // A day without a typed cell still gets its row, with zeros throughout.
    EXPECT_EQ(deductionOf(QStringLiteral("2025-03-15"), later),
              QStringList{QStringLiteral("1|0|0|0|0|0|0")});
}

// Typed on the sheet: five days of 100 and three of 0 make five trips of a
// planned 600; a second vehicle's −10 is a working day on the sheet. The
// item takes the trips of both, "/1" their shortfall.
TEST_F(DailyMaximum, TypedDaysMakeTheRowTotalsAndTheTransferTakesTheTrips)
{
    // The sub-item has to exist before the transfer, since the shortfall is expected on its line.
    const int shortfallItem = addItem(QStringLiteral("A1/1"), 0, item);
    addRow(QStringLiteral("06 A 1"), {});
    // Nothing is typed into this row, and it is stored without totals, so its figures come from
    // the recomputation when the sheet opens. Six days of 120 and the -10 make 7 days and 710
    // against 7 × 120 = 840, which is 130 short.
    addRow(QStringLiteral("06 A 2"), {{1, QStringLiteral("120")},
                                      {2, QStringLiteral("120")},
                                      {3, QStringLiteral("120")},
                                      {4, QStringLiteral("120")},
                                      {5, QStringLiteral("120")},
                                      {6, QStringLiteral("120")},
                                      {7, QStringLiteral("-10")}});
    // A Sunday the item did not choose among its holidays is marked all the same.
    sql(QStringLiteral("INSERT INTO TATIL_GUN (KAYIT_TUR, TATIL_TIP_ID, YIL, TARIH, ACIKLAMA) "
                       "VALUES (1, 2, 2025, '2025-03-09', 'Pazar')"));
    QStringList shown;
    bool panel = false;
    QList<bool> marked;
    // The callback takes the place of the user at the open sheet. It only collects what it sees,
    // and the expectations follow once the sheet has returned. The cast relies on the opener
    // registered in SetUp.
    SetPuantajModalShow([&](TifrmPuantajCetveli &form) {
        auto &sheet = static_cast<TfrmPuantajCetveliP20 &>(form);
        // isVisibleTo asks whether the panel would show together with the sheet, so the answer
        // does not depend on the sheet itself being on screen.
        panel = sheet.PnKesinti->isVisibleTo(&sheet);
        // 9 March is the Sunday inserted above; 10 March is a plain day and shows that the marking
        // does not spread.
        for (const char *day : {"G_9", "G_10"})
            marked << sheet.TatilGunIsaretle(
                sheet.columnCaption(sheet.QPuantaj->fieldIndex(QLatin1String(day))));
        QTableView *view = sheet.grid->view();
        // The zeros on days 6 to 8 are typed on purpose: they must not count as days, so
        // GUN_TOPLAM stays 5.
        for (int day = 1; day <= 8; ++day)
            TypeIntoCell(view, 0, sheet.QPuantaj->fieldIndex(QStringLiteral("G_%1").arg(day)),
                         day <= 5 ? QStringLiteral("100") : QStringLiteral("0"));
        for (int row = 0; row < 2; ++row) {
            QStringList values;
            // A null total would appear as -1 and so cannot pass for a computed 0.
            for (const char *field : {"GUN_TOPLAM", "TOPLAM", "PLANLANAN", "FARK"})
                values << Decimal::fromVariant(
                              sheet.QPuantaj->valueAt(
                                  row, sheet.QPuantaj->fieldIndex(QLatin1String(field))))
                              .value_or(Decimal(-1))
                              .toString();
            shown << values.join(u'|');
        }
        shown << QString::number(sheet.qPuantajDetay->recordCount());
        // The transfer comes last, after the totals have been read, and takes over the figures
        // just typed.
        sheet.AcPuantajAktar->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(22, item, 0));
    EXPECT_TRUE(panel);
    EXPECT_EQ(marked, (QList<bool>{true, false}));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("5|500|600|100"), QStringLiteral("7|710|840|130"),
                                  QStringLiteral("3")}));
    // The totals must also have reached the table, not just the open sheet.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PLAKA, GUN_TOPLAM, TOPLAM FROM PUANTAJ_20 ORDER BY "
                                    "PLAKA")),
              (QStringList{QStringLiteral("06 A 1|5|500"), QStringLiteral("06 A 2|7|710")}));
    // The quantity is the 5 days of the first vehicle plus the 7 of the second.
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|12|0")});
    // The shortfalls of the rows, 100 and 130, add up to 230.
    EXPECT_EQ(lines(shortfallItem), QStringList{ShortfallLine + QStringLiteral("|230|0")});
    EXPECT_EQ(dialogs.texts().value(0),
              QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı."));
}

// The deduction goes to the "/1" row's timesheet line, beside a line typed
// in the green book that keeps its own; without the item's deduction flag
// no amount is written, on a locked payment nothing at all.
TEST_F(DailyMaximum, TransferWritesTheDeductionAmountToTheShortfallLine)
{
    struct Case
    {
        bool deduction, locked;
        QStringList shortfallLines; // text|quantity|amount
        QString shortfallRow;       // MIKTAR|TUTAR
    };
    const QString typed = QStringLiteral("Elle|3|-");
    // The quantity of the sub-item's row is the typed 3 plus the 20 short, hence 23. Without the
    // flag those 20 units are still transferred, but their line has no amount and the row's total
    // is 0. With the payment locked, the row keeps the nulls set before the run.
    const Case cases[] = {
        {true,
         false,
         {typed, ShortfallLine + QStringLiteral("|20|223.86")},
         QStringLiteral("23|223.86")},
        {false, false, {typed, ShortfallLine + QStringLiteral("|20|-")}, QStringLiteral("23|0")},
        {true, true, {typed}, QStringLiteral("-|-")},
    };
    const int shortfallItem = addItem(QStringLiteral("A1/1"), 0, item);
    addRow(QStringLiteral("06 A 1"), {{3, QStringLiteral("100")}});
    // Sorting by TIP puts the typed line, stored with 0, ahead of the transferred one.
    const auto shortfallLines = [&] {
        return rowsOf(QStringLiteral("SELECT d.ACIKLAMA, d.MIKTAR, trim_scale(d.TUTAR) FROM "
                                     "HAKEDIS_METRAJ_DETAY d JOIN HAKEDIS_METRAJ m ON "
                                     "m.METRAJ_ID = d.METRAJ_ID WHERE m.DOSYA_POZ_ID = :p "
                                     "ORDER BY d.TIP, d.ID"),
                      {{QStringLiteral(":p"), shortfallItem}});
    };
    for (const Case &c : cases) {
        // Every case starts from empty lines and null totals, so that a locked run cannot show
        // values left by an earlier one.
        sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ_DETAY"));
        sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET MIKTAR = NULL, TUTAR = NULL"));
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, ACIKLAMA, "
                           "MIKTAR, TIP) SELECT METRAJ_ID, 1, 'Elle', 3, 0 FROM HAKEDIS_METRAJ "
                           "WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), shortfallItem}});
        setDeduction(c.deduction);
        gHakedisKilitli = c.locked;
        ScriptedDialogs dialogs;
        // Mode 2 opens the sheet and transfers without showing it, so no callback is needed here.
        ASSERT_TRUE(ShowPuantajCetveli(22, item, 2));
        // The lock is a global flag, so it is taken back before the results are checked and the
        // next case begins.
        gHakedisKilitli = false;
        EXPECT_EQ(shortfallLines(), c.shortfallLines) << c.deduction << c.locked;
        EXPECT_EQ(quantityRow(payment, shortfallItem, QStringLiteral("MIKTAR, trim_scale(TUTAR)")),
                  c.shortfallRow)
            << c.deduction << c.locked;
    }
    // A line rewritten without an amount keeps the one it has.
    setDeduction(true);
    // The last case was locked and left no shortfall line, so this run writes the 20 with 223.86
    // that the next call is to change.
    ASSERT_TRUE(ShowPuantajCetveli(22, item, 2));
    const int metraj = scalar(QStringLiteral("SELECT METRAJ_ID FROM HAKEDIS_METRAJ WHERE "
                                             "DOSYA_POZ_ID = :p"),
                              {{QStringLiteral(":p"), shortfallItem}})
                           .toInt();
    // The quantity changes to 21, while the amount passed is an empty Decimal. The line is found
    // again by its text and rewritten, not added a second time.
    PuantajMiktarAktar(payment, shortfallItem, metraj, item, QStringLiteral("PUANTAJ_20"),
                       ShortfallLine, Decimal(21), Decimal(), 1);
    // value(1) gives an empty string when the line is absent, so the test fails with a message
    // instead of reading past the end.
    EXPECT_EQ(shortfallLines().value(1), ShortfallLine + QStringLiteral("|21|223.86"));
}

// The print hands the deduction, its flag and the sheet to the report; the
// shipped templates of the sheet and of its deduction fill from them.
TEST_F(DailyMaximum, PrintHandsTheDeductionAndItsFlagToTheReportAndItsTemplates)
{
    addRow(QStringLiteral("06 A 1"), {{3, QStringLiteral("99.5")}});
    {
        // A print shows the totals the sheet stored when it was last open.
        ScriptedDialogs dialogs;
        ASSERT_TRUE(ShowPuantajCetveli(22, item, 2));
    }
    // Merges the stored template of one report with the data sets it names, as a print would, and
    // returns the RTF as text. It needs the live sheet, because the data sets are taken from that
    // form.
    const auto merged = [this](TfrmPuantajCetveliP20 &sheet, const QString &report) {
        const QString datasets =
            scalar(QStringLiteral("SELECT DATASET_LIST FROM RAPOR WHERE SABLON_ID = 1 AND "
                                  "RAPOR_NO = :r AND TEMIN_TURU = 1 AND SOZLESME_TIPI = 2"),
                   {{QStringLiteral(":r"), report}})
                .toString();
        ReportSlotInputs inputs;
        inputs.ilgiliForm = QStringLiteral("FrmPuantajCetveli");
        inputs.puantajTablo = QStringLiteral("PUANTAJ_20");
        inputs.timesheetForm = &sheet;
        // The data sets are selected before the environment is built on the same list, and they
        // are cleared only after the merge has read them.
        SelectReportDataSets(datasets, inputs);
        SlotMergeEnvironment environment(ParseDataSetList(datasets));
        // What the print sets before it merges.
        environment.setVariable(QStringLiteral("GSiraNo1"), 0);
        for (const char *name : {"YETKILI1", "UNVAN_Y1"})
            environment.setVariable(QLatin1String(name), QString());
        const QString text = QString::fromLatin1(MergeRtf(
            scalar(QStringLiteral("SELECT RAPOR FROM RAPOR WHERE SABLON_ID = 1 AND RAPOR_NO = :r "
                                  "AND TEMIN_TURU = 1 AND SOZLESME_TIPI = 2"),
                   {{QStringLiteral(":r"), report}})
                .toByteArray(),
            environment));
        ClearReportDataSets();
        // An empty list points to a missing report row, which would otherwise surface only as a
        // confusing mismatch in the text.
        EXPECT_FALSE(datasets.isEmpty()) << report.toStdString();
        return text;
    };
    for (const bool deduction : {true, false}) {
        setDeduction(deduction);
        QStringList printed;
        QString sheetText, deductionText;
        SetReportEngine({[&](const QString &formKey, bool) {
                             auto *sheet = qobject_cast<TfrmPuantajCetveliP20 *>(
                                 gReportValues.ReportTimesheetForm.data());
                             ASSERT_NE(sheet, nullptr);
                             // The flag is recorded next to the row count because the sheet loads
                             // all 31 deduction rows either way; the flag alone tells the two
                             // passes apart.
                             printed << formKey << gReportValues.PuantajTablo
                                     << QString::number(gReportValues.Item.AkaryakitKesintiVar)
                                     << QString::number(sheet->qPuantajKesinti->recordCount());
                             sheetText = merged(*sheet, QStringLiteral("PUANTAJ_20"));
                             deductionText =
                                 merged(*sheet, QStringLiteral("PUANTAJ_20_YAKIT_KESINTI"));
                         },
                         [] { return false; }});
        // A print must not put the sheet on screen, so reaching this callback fails the test.
        SetPuantajModalShow([](TifrmPuantajCetveli &) { ADD_FAILURE() << "the sheet was shown"; });
        ScriptedDialogs dialogs;
        ASSERT_TRUE(ShowPuantajCetveli(22, item, 1));
        // The engine's lambda refers to locals of this pass, so it is removed before they go out
        // of scope.
        SetReportEngine({});
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'/').toStdString();
        EXPECT_EQ(printed,
                  (QStringList{QStringLiteral("FrmPuantajCetveli"), QStringLiteral("PUANTAJ_20"),
                               QString::number(deduction), QStringLiteral("31")}));
        // Plate, maximum, trips, planned, delivered, short, then the days.
        EXPECT_THAT(sheetText.toStdString(),
                    testing::HasSubstr("06 A 1\\cell \\cell 120,00\\cell 1\\cell "
                                       "120,00\\cell 99,50\\cell 20,50\\cell 0\\cell "
                                       "0\\cell 99,5\\cell"));
        // The row for 3 March carries 20,50 short, the price 37,31, the 0,3 litres per unit and
        // the amount 229,46, written with decimal commas. It is expected in both passes, since the
        // flag does not change the deduction's own data.
        EXPECT_THAT(deductionText.toStdString(),
                    testing::HasSubstr("3\\cell 03.03.2025\\cell 120,00\\cell 1\\cell "
                                       "120,00\\cell 99,50\\cell 20,50\\cell 37,31\\cell "
                                       "0,3\\cell 229,46\\cell"));
        EXPECT_EQ(deductionText.count(QStringLiteral(".2025\\cell")), 31); // a row a day
    }
}

// One value typed into days 3 and 4 of every row with the plates selected
// too: the days change, the plates stay, the rows are recomputed. "Satır
// Boşalt" then clears the second row's days.
TEST_F(DailyMaximum, TypedIntoSelectedDaysOfEveryRowThenARowEmptied)
{
    addRow(QStringLiteral("06 A 1"), {{1, QStringLiteral("120")}});
    // The 50 on day 3 is there to be overwritten, and the 60 on day 5 lies outside the selection
    // and has to survive the typing.
    addRow(QStringLiteral("06 A 2"), {{3, QStringLiteral("50")}, {5, QStringLiteral("60")}});
    QStringList afterTyping;
    SetPuantajModalShow([&](TifrmPuantajCetveli &form) {
        auto &sheet = static_cast<TfrmPuantajCetveliP20 &>(form);
        QTableView *view = sheet.grid->view();
        const auto cell = [&](int row, const char *field) {
            return view->model()->index(row, sheet.QPuantaj->fieldIndex(QLatin1String(field)));
        };
        // Key events go to the focused widget of the active window, so both are set before F2 is
        // sent.
        QApplication::setActiveWindow(view->window());
        view->setFocus();
        view->setCurrentIndex(cell(0, "G_3"));
        QTest::keyClick(view, Qt::Key_F2);
        // The block is selected after the current cell is set, because setting it can replace the
        // selection. The plate cells are included to prove that the typed number does not reach
        // them.
        for (int row = 0; row < 2; ++row)
            for (const char *field : {"PLAKA", "G_3", "G_4"})
                view->selectionModel()->select(cell(row, field), QItemSelectionModel::Select);
        // Typed with a decimal comma, the value is stored as 99.5 in all four selected day cells.
        TypeIntoCell(view, 0, cell(0, "G_3").column(), QStringLiteral("99,5"));
        // Pending events are handled before the table is read, so that work queued by the edit is
        // included.
        QApplication::processEvents();
        afterTyping = rowsOf(QStringLiteral("SELECT PLAKA, G_1, G_3, G_4, G_5, GUN_TOPLAM, "
                                            "TOPLAM FROM PUANTAJ_20 ORDER BY PLAKA"));
        // The old selection is dropped and the second row made current, so that emptying has just
        // that row to act on.
        view->selectionModel()->clear();
        view->setCurrentIndex(cell(1, "PLAKA"));
        sheet.AcSatirBosalt->trigger();
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(22, item, 0));
    // The first row has 120 + 99.5 + 99.5 = 319 on 3 days, the second 99.5 + 99.5 + 60 = 259, also
    // on 3.
    EXPECT_EQ(afterTyping, (QStringList{QStringLiteral("06 A 1|120|99.5|99.5|-|3|319"),
                                        QStringLiteral("06 A 2|-|99.5|99.5|60|3|259")}));
    // Emptying sets the day cells to null and the totals to 0, while the row and its plate remain
    // and the first vehicle is untouched.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PLAKA, G_1, G_3, G_4, G_5, GUN_TOPLAM, TOPLAM FROM "
                                    "PUANTAJ_20 ORDER BY PLAKA")),
              (QStringList{QStringLiteral("06 A 1|120|99.5|99.5|-|3|319"),
                           QStringLiteral("06 A 2|-|-|-|-|0|0")}));
}
