/*
 * Drives the kind-7 garbage chart through the database, the form, an Excel round trip and the
 * printed report. The fixture stores two rows of known tonnes under one item; the tests open the
 * chart with ShowPuantajCetveli in mode 0 (interactive), 1 (print) or 2 (silent) and read back the
 * stored rows, the payment lines or the report data. Checks on the open form sit in a callback
 * given to SetPuantajModalShow and checks on the print in one given to SetReportEngine, so each
 * has to be set before the opening that runs it. The openings also depend on globals such as
 * gFazlaMesaiVar, gHakedisKilitli and gHakedisID, which the tests switch between runs.
 */
#include "GarbageSheetFixture.h"

#include "BandedGrid.h"
#include "BandedHeader.h"
#include "GridTyping.h"
#include "MemTable.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The expected texts of the payment lines. A line is compared as text, quantity and percentage
// joined by bars, so a changed wording fails the tests as much as a wrong quantity.
const QString MainLine = QStringLiteral("Puantaj Cetvelinden Gelen Toplam");
const QString OvertimeLine =
    QStringLiteral("B1-Hizmet Pozundan Gelen Normal Gün Fazla Mesai/Çalışma Miktarı");

// Builds a day column's name without padding the number: field('G', 5) gives G_5 and field('B',
// 31) gives B_31. In the print tables the number is the day within the week block, 1 to 7, not the
// day of the month.
QString field(char prefix, int day)
{
    return QStringLiteral("%1_%2").arg(QLatin1Char(prefix)).arg(day);
}

// Reads a value handed to the report. When it yields no number the result is -1, which no expected
// total here equals, so an absent value fails the comparison instead of passing as 0.
Decimal leftValue(const char *name)
{
    return Decimal::fromVariant(gReportValues.LeftValues.value(QLatin1String(name)))
        .value_or(Decimal(-1));
}

} // namespace

// A March chart of two collection lines under a daily maximum of 10 t:
// 12, 8 and an empty day give 2 t overtime, 14, 10 and 6 give 4; T is 50.
class GarbageChart : public GarbageSheetFixture
{
protected:
    void SetUp() override
    {
        GarbageSheetFixture::SetUp();
        item = addItem(QStringLiteral("B1"), 7);
        // The sub-item has no sheet kind of its own (0) and hangs under the first item; the
        // overtime part of the chart is written to it as a separate line.
        overtimeItem = addItem(QStringLiteral("B1/2"), 0, item);
        setItem(true, 10);
        // G_29 is stored as an explicit null and B_31 is a plate without tonnes, so the tests also
        // cover an empty day and the last day of the month.
        addRow(QStringLiteral("PUANTAJ_7"), item,
               {{QStringLiteral("B_1"), QStringLiteral("06 ÇP 1")},
                {QStringLiteral("G_1"), 12},
                {QStringLiteral("G_2"), 8},
                {QStringLiteral("G_29"), QVariant()},
                {QStringLiteral("B_31"), QStringLiteral("06 ÇP 31")}});
        addRow(QStringLiteral("PUANTAJ_7"), item,
               {{QStringLiteral("G_1"), 14},
                {QStringLiteral("G_3"), 10},
                {QStringLiteral("G_30"), 6},
                // Stored by an earlier run; read only with overtime.
                {QStringLiteral("FAZLAMESAI"), 9}});
    }
    // Changes the item in the database only, so it takes effect at the next opening of the sheet.
    // The daily maximum is kept in the column ASGARI_MIKTAR.
    void setItem(bool overtime, int maximum)
    {
        sql(QStringLiteral("UPDATE DOSYA_POZ SET FAZLA_MESAI_VAR = :o, ASGARI_MIKTAR = :a "
                           "WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":o"), overtime ? 1 : 0},
             {QStringLiteral(":a"), maximum},
             {QStringLiteral(":p"), item}});
    }
    // Gives the stored overtime as one text per row, in SIRA_NO order. It filters by item but not
    // by payment, so it would also list rows the item has in another payment.
    QStringList overtimes()
    {
        return rowsOf(QStringLiteral("SELECT FAZLAMESAI FROM PUANTAJ_7 WHERE DOSYA_POZ_ID = :p "
                                     "ORDER BY SIRA_NO"),
                      {{QStringLiteral(":p"), item}});
    }
    // Both ids are assigned in SetUp, before a test body runs.
    int item = 0, overtimeItem = 0;
};

// Runs the silent mode under changing settings. The steps build on each other: the locked run, for
// example, is recognised by the values that the run with a maximum of 0 left behind.
TEST_F(GarbageChart, OvertimeAboveTheMaximumGoesToTheOvertimeSubItem)
{
    // One combination of the two overtime switches with the lines it must give. An empty list
    // means that no line may exist at all.
    struct Case
    {
        bool itemOvertime, fileOvertime;
        QStringList main, overtime;
    };
    // Overtime is split off only when both the item and the file allow it: 50 t less 2 + 4 t
    // leaves 44 on the main line and 6 on the sub-item. With either switch off the main line takes
    // all 50.
    const QList<Case> cases = {
        {true, true, {MainLine + QStringLiteral("|44|0")}, {OvertimeLine + QStringLiteral("|6|0")}},
        // Without overtime the stored overtime of the rows is ignored.
        {false, true, {MainLine + QStringLiteral("|50|0")}, {}},
        {true, false, {MainLine + QStringLiteral("|50|0")}, {}},
    };
    ScriptedDialogs dialogs;
    for (const Case &c : cases) {
        // Clears the lines of the previous case, so that what is compared below was written by
        // this run alone.
        sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ_DETAY"));
        setItem(c.itemOvertime, 10);
        gFazlaMesaiVar = c.fileOvertime;
        ASSERT_TRUE(ShowPuantajCetveli(7, item, 2));
        EXPECT_EQ(lines(item), c.main) << c.itemOvertime << c.fileOvertime;
        EXPECT_EQ(lines(overtimeItem), c.overtime) << c.itemOvertime << c.fileOvertime;
    }
    // The first case replaced the stored 9 of row 2 by 4, and the two cases without overtime left
    // the rows at these values.
    EXPECT_EQ(overtimes(), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));

    // A maximum of 0 makes every tonne overtime.
    gFazlaMesaiVar = true;
    // Row 1 has 12 + 8 = 20 t and row 2 has 14 + 10 + 6 = 30 t, so the whole 50 t moves to the
    // overtime line.
    setItem(true, 0);
    ASSERT_TRUE(ShowPuantajCetveli(7, item, 2));
    EXPECT_EQ(overtimes(), (QStringList{QStringLiteral("20"), QStringLiteral("30")}));
    EXPECT_EQ(lines(overtimeItem), QStringList{OvertimeLine + QStringLiteral("|50|0")});

    // A locked payment keeps its rows and lines as they are.
    setItem(true, 10);
    // The maximum is back at 10, which would give 2 and 4 again if the rows were recomputed.
    // Finding 20 and 30 shows that the lock stopped both the rows and the lines from being
    // rewritten.
    gHakedisKilitli = true;
    ASSERT_TRUE(ShowPuantajCetveli(7, item, 2));
    gHakedisKilitli = false;
    EXPECT_EQ(overtimes(), (QStringList{QStringLiteral("20"), QStringLiteral("30")}));
    EXPECT_EQ(lines(overtimeItem), QStringList{OvertimeLine + QStringLiteral("|50|0")});

    // An empty sheet transfers 0 at 0 %.
    sql(QStringLiteral("DELETE FROM PUANTAJ_7"));
    // With no rows left the main line is still rewritten, so the quantity of the earlier run does
    // not stay in the payment.
    ASSERT_TRUE(ShowPuantajCetveli(7, item, 2));
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|0|0")});
    // None of the silent runs above, the locked and the empty one included, may put a message on
    // the screen.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// The chart as the user sees it: a band per day of plate and tonnes, the
// totals below, a typed tonne stored with its row's overtime at once.
TEST_F(GarbageChart, TypedTonnesPostWithTheirOvertimeAndTheTotalsFollow)
{
    // Sundays are holidays of the item.
    sql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI) "
                       "VALUES (:p, 2, 1)"),
        {{QStringLiteral(":p"), item}});
    // Proves after the opening that the callback ran; otherwise its expectations would be skipped
    // without a failure.
    bool shown = false;
    SetPuantajModalShow([&](TifrmPuantajCetveli &form) {
        shown = true;
        // The callback receives the base form. Kind 7 is opened by the registered P07 opener,
        // which is what makes this cast valid.
        auto &sheet = static_cast<TfrmPuantajCetveliP07 &>(form);
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("Puantaj Cetveli - P07 - Çöp Toplama Çizelgesi"));
        EXPECT_EQ(sheet.objectName(), QStringLiteral("FrmPuantajCetveliP07"));
        EXPECT_FALSE(sheet.PNPozSec->isVisibleTo(&sheet));
        const QList<BandedHeader::Band> &bands = sheet.grid->header()->bands();
        // One band for each day of March. The assertion ends the callback early, because the lines
        // below read the first band.
        ASSERT_EQ(bands.size(), 31);
        const int plate1 = sheet.QPuantaj->fieldIndex(field('B', 1));
        const int ton1 = sheet.QPuantaj->fieldIndex(field('G', 1));
        EXPECT_EQ(bands.first().caption, QStringLiteral("01.03.2025"));
        EXPECT_EQ(bands.first().sections, (QList<int>{plate1, ton1}));
        EXPECT_EQ(sheet.columnCaption(plate1), QStringLiteral("Plaka"));
        EXPECT_EQ(sheet.columnCaption(ton1), QStringLiteral("Ton"));
        QTableView *view = sheet.grid->view();
        // Compares visual positions, not field indexes: the plate must stand directly to the left
        // of the tonnes of the same day.
        EXPECT_EQ(view->horizontalHeader()->visualIndex(plate1) + 1,
                  view->horizontalHeader()->visualIndex(ton1));
        EXPECT_EQ(view->columnWidth(plate1), 70);
        // Sunday 9 March wears the holiday colour, Monday not.
        const QColor holiday(0xF1, 0x85, 0x3D);
        EXPECT_EQ(PuantajDateHeaderColour(sheet, QDate(2025, 3, 9)), holiday);
        EXPECT_NE(PuantajDateHeaderColour(sheet, QDate(2025, 3, 10)), holiday);

        EXPECT_TRUE(sheet.EdAsanToplam->isVisibleTo(&sheet));
        // The boxes show T, the overtime and their difference in Turkish notation: 50 - 6 = 44.
        EXPECT_EQ(sheet.EdPuantajToplam->text(), QStringLiteral("50,00"));
        EXPECT_EQ(sheet.EdAsanToplam->text(), QStringLiteral("6,00"));
        EXPECT_EQ(sheet.EdSonuc->text(), QStringLiteral("44,00"));

        // 20 t on the 2nd: row 1 now holds 2 + 10 t overtime.
        TypeIntoCell(view, 0, sheet.QPuantaj->fieldIndex(field('G', 2)), QStringLiteral("20"));
        TypeIntoCell(view, 0, sheet.QPuantaj->fieldIndex(field('B', 2)), QStringLiteral("34 KL 5"));
        // Read from the database while the form is still open, which shows that the typed tonnes
        // were posted at once. Day 1 gives 12 - 10 = 2 and day 2 gives 20 - 10 = 10.
        EXPECT_EQ(overtimes(), (QStringList{QStringLiteral("12"), QStringLiteral("4")}));
        // Day 2 of row 1 went from 8 to 20, so the total is 50 + 12 = 62; the overtime is 12 + 4 =
        // 16 and the rest 46.
        EXPECT_EQ(sheet.EdPuantajToplam->text(), QStringLiteral("62,00"));
        EXPECT_EQ(sheet.EdAsanToplam->text(), QStringLiteral("16,00"));
        EXPECT_EQ(sheet.EdSonuc->text(), QStringLiteral("46,00"));
        // The footer sums one day over the rows: 12 + 14 = 26 on the 1st, untouched by the typing
        // on the 2nd.
        EXPECT_EQ(sheet.grid->footerText(sheet.QPuantaj->fieldIndex(field('G', 1))),
                  QStringLiteral("26,00"));

        // "Satır Boşalt" empties the row's tonnes and plates.
        view->selectionModel()->setCurrentIndex(view->model()->index(1, ton1),
                                                QItemSelectionModel::ClearAndSelect);
        // The action works on the current row, which is why row 2 is selected first. Its 30 t
        // leave the total: 62 - 30 = 32.
        sheet.AcSatirBosalt->trigger();
        EXPECT_EQ(sheet.EdPuantajToplam->text(), QStringLiteral("32,00"));

        // A new line gets the next number of the item and no group.
        sheet.AcEkle->trigger();
        // The current row is asked for again, since the added line has become the current one. Its
        // 3,25 t stay below the maximum and add no overtime.
        TypeIntoCell(view, sheet.QPuantaj->currentRow(), sheet.QPuantaj->fieldIndex(field('G', 5)),
                     QStringLiteral("3,25"));
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(7, item, 0));
    EXPECT_TRUE(shown);
    // A null prints as "-". The emptied row 2 has null tonnes but an empty text as its plate,
    // while the plate of row 3 was never set and is null.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO, GRUP_ID, G_1, G_2, B_2, G_5, FAZLAMESAI "
                                    "FROM PUANTAJ_7 WHERE DOSYA_POZ_ID = :p ORDER BY SIRA_NO"),
                     {{QStringLiteral(":p"), item}}),
              (QStringList{QStringLiteral("1|-1|12|20|34 KL 5|-|12"),
                           QStringLiteral("2|-1|-|-||-|0"), QStringLiteral("3|-1|-|-|-|3.25|0")}));
    // The rows hold 12 + 20 + 3.25 = 35.25 t; without the 12 t of overtime 23.25 remain for the
    // main line.
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|23.25|0")});
    EXPECT_EQ(lines(overtimeItem), QStringList{OvertimeLine + QStringLiteral("|12|0")});

    // Without overtime the boxes of Σ and S are hidden.
    setItem(false, 10);
    SetPuantajModalShow([&](TifrmPuantajCetveli &form) {
        auto &sheet = static_cast<TfrmPuantajCetveliP07 &>(form);
        EXPECT_FALSE(sheet.EdAsanToplam->isVisibleTo(&sheet));
        EXPECT_FALSE(sheet.EdSonuc->isVisibleTo(&sheet));
        EXPECT_TRUE(sheet.EdPuantajToplam->isVisibleTo(&sheet));
        sheet.AcKapat->trigger();
    });
    ASSERT_TRUE(ShowPuantajCetveli(7, item, 0));
}

// An exported chart read back keeps its plates and tonnes; the file has no
// overtime column, the read rows get theirs computed.
TEST_F(GarbageChart, ExportedChartImportsBackAndIsRecomputed)
{
    // There is no filter on the item, so rows that the import added instead of replacing would
    // show up here as extra records.
    const QString rows = QStringLiteral(
        "SELECT B_1, G_1, G_2, G_3, G_30, B_31, FAZLAMESAI FROM PUANTAJ_7 ORDER BY SIRA_NO");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p07.xlsx"));
    ScriptedDialogs dialogs;
    SetPuantajModalShow([&](TifrmPuantajCetveli &form) {
        // Answers are queued before the action that asks for them: the export needs only a file,
        // the import first a Yes and then the same file.
        dialogs.answerFile(path);
        form.AcExceleGonder->trigger();
        dialogs.answer(mrYes).answerFile(path);
        form.AcExceldenAl->trigger();
        // Checked straight after the import and before closing: the 2 + 4 t can only be computed
        // from the tonnes, as the file carries no overtime.
        EXPECT_EQ(static_cast<TfrmPuantajCetveliP07 &>(form).EdAsanToplam->text(),
                  QStringLiteral("6,00"));
        form.AcKapat->trigger();
    });
    ASSERT_TRUE(ShowPuantajCetveli(7, item, 0));
    // The export writes an empty day's tonnes as 0.
    EXPECT_EQ(rowsOf(rows), (QStringList{QStringLiteral("06 ÇP 1|12|8|0|0|06 ÇP 31|2"),
                                         QStringLiteral("-|14|0|10|6|-|4")}));
}

// The print: a week's block of seven days per row, the week captions above.
TEST_F(GarbageChart, PrintLaysTheRowsOutInWeekBlocks)
{
    QStringList captions, records;
    // The engine callback takes the place of the report and copies what a print would read. It
    // appends to the two lists, so they have to be emptied before a second print.
    SetReportEngine({[&](const QString &, bool) {
                         // The report finds its sheet through this global pointer; the cast gives
                         // null if another kind of form was left there.
                         auto *sheet = qobject_cast<TfrmPuantajCetveliP07 *>(
                             gReportValues.ReportTimesheetForm.data());
                         ASSERT_NE(sheet, nullptr);
                         const MemTable &weeks = *sheet->MPuantajBaslik;
                         // One record per week with the dates of its days. Days 1, 3 and 4 are
                         // enough to see where the short fifth week stops.
                         for (int w = 0; w < weeks.rowCount(); ++w)
                             captions << weeks.value(w, QStringLiteral("M_ID")).toString() + u'|' +
                                             weeks.value(w, field('G', 1)).toString() + u'|' +
                                             weeks.value(w, field('G', 3)).toString() + u'|' +
                                             weeks.value(w, field('G', 4)).toString();
                         const MemTable &rows = *sheet->MPuantaj;
                         // A null becomes an empty text, so an empty day shows as nothing between
                         // two bars.
                         for (int r = 0; r < rows.rowCount(); ++r) {
                             QStringList record;
                             for (const QString &column :
                                  {QStringLiteral("D_ID"), QStringLiteral("SIRA_ID"),
                                   QStringLiteral("SATIR_NO"), field('G', 1),
                                   field('B', 1), field('G', 2), field('B', 3), field('G', 4)})
                                 record << (rows.value(r, column).isNull()
                                                ? QString()
                                                : rows.value(r, column).toString());
                             records << record.join(u'|');
                         }
                     },
                     [] { return false; }});
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(7, item, 2)); // the rows' overtime stored
    ASSERT_TRUE(ShowPuantajCetveli(7, item, 1));
    EXPECT_EQ(leftValue("Puantaj7Toplam"), Decimal(50));
    EXPECT_EQ(leftValue("AzamiMiktar"), Decimal(6));
    EXPECT_EQ(leftValue("Puantaj7Sonuc"), Decimal(44));
    EXPECT_TRUE(gReportValues.LeftValues.value(QStringLiteral("FazlaMesaiVar")).toBool());
    // Weeks are counted from the first day of the period, not from a Monday. Week 2 starts on the
    // 8th, and its third day is 7 + 3 = 10 March. Week 5 ends with its third day, so its fourth
    // caption is empty.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("1|01.03.2025|03.03.2025|04.03.2025"),
                                     QStringLiteral("2|08.03.2025|10.03.2025|11.03.2025"),
                                     QStringLiteral("3|15.03.2025|17.03.2025|18.03.2025"),
                                     QStringLiteral("4|22.03.2025|24.03.2025|25.03.2025"),
                                     QStringLiteral("5|29.03.2025|31.03.2025|")}));
    // Five weeks of two rows each. The records run week by week: D_ID is the week, SIRA_ID counts
    // through all the records and SATIR_NO is the row within the week.
    ASSERT_EQ(records.size(), 10);
    EXPECT_EQ(records[0], QStringLiteral("1|1|1|12|06 ÇP 1|8||"));
    EXPECT_EQ(records[1], QStringLiteral("1|2|2|14||||"));
    // Week 5 of row 1 holds its days 29 to 31, nothing after.
    EXPECT_EQ(records[8], QStringLiteral("5|9|1||||06 ÇP 31|"));
    // Day 30 is the second day of week 5, since 4 * 7 + 2 = 30, so the 6 t of row 2 appear in G_2.
    EXPECT_EQ(records[9], QStringLiteral("5|10|2|||6||"));

    // A February payment of 28 days prints four weeks.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                       "VALUES (:h, :p, 1)"),
        {{QStringLiteral(":h"), previous}, {QStringLiteral(":p"), item}});
    addRow(QStringLiteral("PUANTAJ_7"), item, {{QStringLiteral("G_28"), 3}}, previous);
    // Selects the earlier payment for the next opening; it is set back right after the print.
    gHakedisID = previous;
    captions.clear();
    records.clear();
    ASSERT_TRUE(ShowPuantajCetveli(7, item, 1));
    gHakedisID = payment;
    // The callback holds references to lists local to this test, so it must be removed before they
    // go out of scope.
    SetReportEngine({});
    EXPECT_EQ(captions.size(), 4);
    EXPECT_EQ(captions.last(), QStringLiteral("4|22.02.2025|24.02.2025|25.02.2025"));
    // Four weeks of the single row the item has in that payment.
    EXPECT_EQ(records.size(), 4);
}

// "İcmal Raporu": every chart of the payment summed per date of the period.
TEST_F(GarbageChart, SummarySumsEveryChartOfThePaymentPerDay)
{
    // A second item with a chart of its own, so the summary has to add across items: 5 + 7 = 12 t
    // on the 1st.
    const int other = addItem(QStringLiteral("C1"), 7);
    sql(QStringLiteral("DELETE FROM PUANTAJ_7"));
    addRow(QStringLiteral("PUANTAJ_7"), item, {{QStringLiteral("G_1"), 5}});
    addRow(QStringLiteral("PUANTAJ_7"), other,
           {{QStringLiteral("G_1"), 7}, {QStringLiteral("G_31"), 2.5}});
    QStringList printed;
    SetReportEngine({[&](const QString &formKey, bool) {
                         auto *sheet = qobject_cast<TfrmPuantajCetveliP07 *>(
                             gReportValues.ReportTimesheetForm.data());
                         ASSERT_NE(sheet, nullptr);
                         // The flag tells the report that the summary is being printed; it is set
                         // during the print and must be down again afterwards.
                         EXPECT_TRUE(gReportValues.PuantajIcmalRaporu);
                         printed << formKey << gReportValues.PuantajTablo;
                         // Records 0, 1 and 30 are the 1st, 2nd and 31st: a day with two charts, a
                         // day without tonnes that must give 0, and the last day.
                         for (int row : {0, 1, 30})
                             printed << sheet->QIcmal->valueAt(row, 0).toString() + u'|' +
                                            Decimal::fromVariant(sheet->QIcmal->valueAt(row, 1))
                                                ->toString();
                         printed << QString::number(sheet->QIcmal->recordCount());
                     },
                     [] { return false; }});
    SetPuantajModalShow([](TifrmPuantajCetveli &form) {
        auto &sheet = static_cast<TfrmPuantajCetveliP07 &>(form);
        sheet.AcIcmalRaporu->trigger();
        // The summary query is open only while the report reads it.
        EXPECT_FALSE(sheet.QIcmal->isActive());
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(7, item, 0));
    SetReportEngine({});
    EXPECT_EQ(printed, (QStringList{QStringLiteral("FrmPuantajCetveli"),
                                    QStringLiteral("PUANTAJ_7"), QStringLiteral("01.03.2025|12"),
                                    QStringLiteral("02.03.2025|0"),
                                    QStringLiteral("31.03.2025|2.5"), QStringLiteral("31")}));
    EXPECT_FALSE(gReportValues.PuantajIcmalRaporu);

    // A period across a month end has all its days.
    const QStringList days = rowsOf(QStringLiteral(
        "SELECT TARIH FROM FN_PUANTAJ_ICMAL('2025-03-15', '2025-04-14', 0, 'PUANTAJ_7')"));
    // 17 days from 15 to 31 March and 14 in April.
    ASSERT_EQ(days.size(), 31);
    EXPECT_EQ(days.first(), QStringLiteral("15.03.2025"));
    EXPECT_EQ(days.last(), QStringLiteral("14.04.2025"));
}
