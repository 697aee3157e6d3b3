/*
 * Runs the hourly staff sheet P02 against a database for January 2025 and follows typed attendance
 * from the grid cells to the stored rows and on to the item's quantities. Tests store rows and set
 * the global flags first, then install a callback that plays the user, then call
 * ShowPuantajCetveli, which recalculates, runs the callback and transfers. Its last argument is 0
 * for the shown sheet, 1 for a print run and 2 for a transfer that raises no message.
 * ScriptedDialogs queues answers and records texts, so an answer must be queued before the action
 * that asks for it. The expected values build on one another within a test, so reordering steps
 * changes them.
 */
#include "BandedGrid.h"
#include "DmDosyaServices.h"
#include "MemTable.h"
#include "GridTyping.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "StaffSheetFixture.h"
#include "TfrmPuantajCetveliP02.h"
#include "TimesheetDispatcher.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <gtest/gtest.h>

// An hourly item of 8-hour days paying overtime on normal days ("/2" at 15)
// and on holidays ("/3" at 20), its holidays the Sundays, 1000 a unit.
class HourlySheet : public StaffSheetFixture
{
protected:
    void SetUp() override
    {
        StaffSheetFixture::SetUp();
        // A global flag, cleared here and again in TearDown so that a test which raises it does
        // not affect its neighbours.
        gKalemCalismaGunuDegisti = false;
        // The columns and values are two parallel lists and must stay in the same order: a full
        // day of 8 hours, a half day of 4, no half-day Saturdays, both overtimes on, 1000 a unit
        // and one worker.
        item = addItem(QStringLiteral("H1"), 2, 0,
                       QStringLiteral("BIRIM, TAM_MESAI, YARIM_MESAI, YARIM_GUN, FAZLA_MESAI_VAR, "
                                      "TATIL_FAZLA_MESAI_VAR, BIRIM_FIYATI, ISCISAY"),
                       QStringLiteral("'Saat', 8, 4, 0, 1, 1, 1000, 1"), {2});
        // The overtime items hang below the main item by its id, so the main item has to be
        // inserted first. The price of each is what an hour of its overtime adds to the pay.
        normalOvertime = addItem(QStringLiteral("H1/2"), 0, item, QStringLiteral("BIRIM_FIYATI"),
                                 QStringLiteral("15"));
        holidayOvertime = addItem(QStringLiteral("H1/3"), 0, item, QStringLiteral("BIRIM_FIYATI"),
                                  QStringLiteral("20"));
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP02"), ShowPuantajCetveliP02);
    }
    void TearDown() override
    {
        gKalemCalismaGunuDegisti = false;
        gFiyatFarkiVar = false;
        StaffSheetFixture::TearDown();
    }

    // A stored row of the item, its columns set as given ("G_2 = '10'").
    int addRow(const QString &assignments = {})
    {
        const int id =
            scalar(QStringLiteral("INSERT INTO PUANTAJ_2 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, "
                                  "SIRA_NO, ACIKLAMA, BIRIM) VALUES (:h, :p, -1, 1, 'Aşçı', "
                                  "'Saat') RETURNING ID"),
                   {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}})
                .toInt();
        // The text goes into the statement as written, so string values need their own quotes.
        // Every row starts with SIRA_NO 1, whatever the number of rows.
        if (!assignments.isEmpty())
            sql(QStringLiteral("UPDATE PUANTAJ_2 SET %1 WHERE ID = :id").arg(assignments),
                {{QStringLiteral(":id"), id}});
        return id;
    }

    static int column(TifrmPuantajCetveli &sheet, const char *field)
    {
        return sheet.QPuantaj->fieldIndex(QLatin1String(field));
    }
    // Reads the dataset's current record, so the row of interest must be the current one. The
    // parts are total hours, normal overtime, holiday overtime, pay and the mark for having left.
    static QString totals(TifrmPuantajCetveli &sheet)
    {
        QStringList values;
        for (const char *field : {"TOPLAM", "FAZLA", "FAZLA_M_TATIL", "TOPLAM_MAAS", "CIKTI"})
            values << sheet.QPuantaj->value(QLatin1String(field)).toString();
        return values.join(u'|');
    }

    int item = 0, normalOvertime = 0, holidayOvertime = 0;
};

// The 2nd of January 2025 is a Thursday, the 5th a Sunday.
TEST_F(HourlySheet, TypedHoursSplitIntoNormalAndHolidayOvertime)
{
    // The callback is stored now and runs inside ShowPuantajCetveli below, by which time dialogs
    // exists.
    SetPuantajModalShow([&](TifrmPuantajCetveli &base) {
        auto &sheet = static_cast<TfrmPuantajCetveliP02 &>(base);
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("Puantaj Cetveli - P02 - Genel Personel - Saatlik Çalışma"));
        sheet.AcEkle->trigger();
        QTableView *view = sheet.grid->view();
        TypeIntoCell(view, 0, column(sheet, "ACIKLAMA"), QStringLiteral("Aşçı"));
        // A new row works every day but the Sundays: 27 days of 8 hours.
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("G_5")).toString(), QStringLiteral("T"));
        // 27 × 8 = 216 hours meet the month's norm exactly, so there is no overtime and the pay is
        // the plain 1000.
        EXPECT_EQ(totals(sheet), QStringLiteral("216|0|0|1000|0"));
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("BIRIM")).toString(),
                  QStringLiteral("Saat"));
        EXPECT_TRUE(sheet.lblIsciSayisi->isHidden());

        // The row is selected and emptied so that the steps below start from blank days instead of
        // the 27 filled ones.
        view->selectRow(0);
        sheet.AcSatirBosalt->trigger();
        struct Step
        {
            const char *field, *text, *expected;
        };
        // Each step builds on the cells left by those before it. 10 hours on Thursday give 2 × 15
        // extra, and 5 on Sunday add 5 × 20, so 1130. With Thursday cut to 6, the missing 2 hours
        // are taken from Sunday's 5, leaving 3 and a pay of 1060. Replacing Sunday's hours with
        // "T" leaves 6 hours, and the pay is still 1000. The final "--" raises just the last
        // figure.
        const QList<Step> steps = {
            {"G_2", "10", "8|2|0|1030|0"}, {"G_5", "5", "8|2|5|1130|0"},
            {"G_2", "6", "8|0|3|1060|0"},  {"G_5", "3", "8|0|1|1020|0"},
            {"G_5", "T", "6|0|0|1000|0"},  {"G_3", "--", "6|0|0|1000|1"},
        };
        for (const Step &step : steps) {
            TypeIntoCell(view, 0, column(sheet, step.field), QString::fromUtf8(step.text));
            EXPECT_EQ(totals(sheet), QLatin1String(step.expected)) << step.field << step.text;
        }
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(2, item, 0));
    // Read after the call returns, this shows that the last state of the typed row reached the
    // table, with the norm of 8 hours beside its total of 6.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT G_2, G_3, G_5, TOPLAM, N_M_SAAT, CIKTI FROM PUANTAJ_2")),
        QStringList{QStringLiteral("6|--|T|6|8|1")});
    // The transfer wrote the hours and both overtime lines.
    EXPECT_EQ(quantity(item), QStringLiteral("6"));
    // The earlier steps had overtime of 2 and 5 hours, but the transfer uses the final rows, where
    // none is left.
    EXPECT_EQ(quantity(normalOvertime), QStringLiteral("0"));
    EXPECT_EQ(quantity(holidayOvertime), QStringLiteral("0"));
}

TEST_F(HourlySheet, TypedValuesAreCheckedAgainstTheRulesOfTheDay)
{
    addRow();
    addRow();
    ScriptedDialogs dialogs;
    SetPuantajModalShow([&](TifrmPuantajCetveli &base) {
        auto &sheet = static_cast<TfrmPuantajCetveliP02 &>(base);
        // Two rows for an item of one worker.
        EXPECT_FALSE(sheet.lblIsciSayisi->isHidden());
        QTableView *view = sheet.grid->view();
        struct Case
        {
            const char *text, *message, *stored;
        };
        // The limit is the 8-hour day plus 4 hours, so 12 passes and 13 is reported. Just the
        // value with a dot is kept out of the cell; the other two messages warn and the text is
        // stored all the same. The dot case comes first, while the cell is still empty, so that
        // the empty result proves the refusal.
        const QList<Case> cases = {
            {"7.5", "Bu alanda \".\" Girişi Yapılamaz.", ""},
            {"13", "Günlük Azami Mesai Saatini Aştınız..!", "13"},
            {"abc", "Giriş Tanımlanamadı..!", "abc"},
            {"12", "", "12"},
        };
        for (const Case &c : cases) {
            // Messages pile up over the cases, so each case looks only at those added since its
            // own start.
            const qsizetype before = dialogs.texts().size();
            TypeIntoCell(view, 0, column(sheet, "G_2"), QString::fromUtf8(c.text));
            EXPECT_EQ(dialogs.texts().mid(before).join(u'\n'), QString::fromUtf8(c.message))
                << c.text;
            EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("G_2")).toString(),
                      QString::fromUtf8(c.stored))
                << c.text;
        }
        // Hours on a holiday are the holiday's overtime, whatever their number.
        const qsizetype before = dialogs.texts().size();
        TypeIntoCell(view, 0, column(sheet, "G_5"), QStringLiteral("14"));
        EXPECT_EQ(dialogs.texts().size(), before);
        sheet.close();
    });
    ASSERT_TRUE(ShowPuantajCetveli(2, item, 0));
}

TEST_F(HourlySheet, StartAndLeaveDatesMarkTheDaysAroundThem)
{
    // Hours are stored on both sides of the coming dates, so the test can tell overwritten days
    // from days left alone.
    addRow(QStringLiteral("G_1 = '8', G_2 = '8', G_3 = '8', G_30 = '8', G_31 = '8'"));
    ScriptedDialogs dialogs;
    SetPuantajModalShow([&](TifrmPuantajCetveli &base) {
        auto &sheet = static_cast<TfrmPuantajCetveliP02 &>(base);
        // One day past the end of the payment's period: the date is refused with a message and no
        // day is marked.
        dialogs.answerInput(QStringLiteral("01.02.2025"));
        sheet.AcIseBaslama->trigger();
        EXPECT_TRUE(dialogs.texts().contains(
            QStringLiteral("İşe Başlama Tarihi 01.01.2025-31.01.2025 Tarihleri Arasında "
                           "Olmalıdır..!")))
            << dialogs.texts().join(u'\n').toStdString();
        // Starting on the 3rd puts "-" on the 1st and 2nd, and leaving on the 29th puts "--" on
        // the 30th and 31st. The two named days themselves are not marked.
        dialogs.answerInput(QStringLiteral("03.01.2025"));
        sheet.AcIseBaslama->trigger();
        dialogs.answerInput(QStringLiteral("29.01.2025"));
        sheet.AcIstenAyrilis->trigger();
        // Of the five stored days just the 3rd still holds hours, hence 8, and the "--" marks set
        // the last figure.
        EXPECT_EQ(totals(sheet), QStringLiteral("8|0|0|1000|1"));
        sheet.close();
    });
    ASSERT_TRUE(ShowPuantajCetveli(2, item, 0));
    // The third argument is the text used for NULL. It is needed here because "-" is a real
    // attendance mark and would look the same as an empty day.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT G_1, G_2, G_3, G_29, G_30, G_31 FROM PUANTAJ_2"), {},
                     QStringLiteral("NULL")),
              QStringList{QStringLiteral("-|-|8|NULL|--|--")});
}

// A "Gün" item whose month norm is 184 hours over 23 days (weekends off).
TEST_F(HourlySheet, HoursBecomeDaysOfTheNormAndMissingDaysAreKeptAsWritten)
{
    sql(QStringLiteral("UPDATE DOSYA_POZ SET BIRIM = 'Gün', FAZLA_MESAI_VAR = 0, "
                       "TATIL_FAZLA_MESAI_VAR = 0 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    // Once this day-off type is selected as well, January 2025 is left with 23 working days, and
    // 23 × 8 = 184.
    sql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI) "
                       "VALUES (:p, 1, 1)"),
        {{QStringLiteral(":p"), item}});
    const int missing = addItem(QStringLiteral("H1/1"), 0, item, {}, {});
    QStringList days;
    // Ten weekdays, none of them on a weekend, so each row holds 80 plain hours.
    for (int day : {2, 3, 6, 7, 8, 9, 10, 13, 14, 15})
        days << QStringLiteral("G_%1 = '8'").arg(day);
    addRow(days.join(QStringLiteral(", ")));
    addRow(days.join(QStringLiteral(", ")));
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(2, item, 2));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    // The two rows have 160 hours, and the norm gives 184 / 23 = 8 hours a day, so the line says
    // 20 days.
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|20")});
    // Two rows of a 31-day month less their 160 hours.
    EXPECT_EQ(quantity(missing), QStringLiteral("98"));
}

// The payment's price difference is computed by method 2 and the deduction
// days on the quantity row were set by hand to 5; the sheet's rows say 3.
TEST_F(HourlySheet, HandSetDeductionDaysAreOverwrittenOnlyWhenTheUserSaysSo)
{
    gFiyatFarkiVar = true;
    gFFMadde = 2;
    // Stores 3 in the sheet's row, a figure different from the 5 set by hand, so the result shows
    // which of the two won.
    addRow(QStringLiteral("G_2 = '8', FFKESINTI_GUN = 3"));
    // Gives the days and the hand-set flag as one text. Reading through value(0) yields an empty
    // string when no row matches, so the comparison fails instead of the test crashing.
    const auto stored = [&] {
        return rowsOf(QStringLiteral("SELECT FFKESINTI_GUN::float8, FFKESINTI_GUN_FLG FROM "
                                     "HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}})
            .value(0);
    };
    const auto handSet = [&] {
        sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET FFKESINTI_GUN = 5, FFKESINTI_GUN_FLG = 1 "
                           "WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), item}});
    };
    handSet();
    // The user changes nothing and just closes, so what differs between the runs below is the
    // answer given.
    SetPuantajModalShow([](TifrmPuantajCetveli &sheet) { sheet.close(); });
    const QString question = QStringLiteral("Fiyat Farkı Hesabındaki Mevcut Kesintiye Esas Gün "
                                            "Sayısı 5 dir.\rGüncellensin Mi?");
    {
        ScriptedDialogs dialogs;
        // Two dialogs follow the closing, so two answers are queued in their order: the first
        // acknowledges the transfer message, the second refuses the update. That is why the
        // question is looked up at index 1.
        dialogs.answer(mrOk).answer(mrNo);
        ASSERT_TRUE(ShowPuantajCetveli(2, item, 0));
        EXPECT_EQ(dialogs.texts().value(1), question);
        EXPECT_EQ(stored(), QStringLiteral("5|1"));
    }
    {
        ScriptedDialogs dialogs;
        // A transfer without the sheet cannot ask, so it leaves both the figure and its flag as
        // they were.
        ASSERT_TRUE(ShowPuantajCetveli(2, item, 2));
        EXPECT_TRUE(dialogs.texts().isEmpty());
        EXPECT_EQ(stored(), QStringLiteral("5|1"));
    }
    {
        ScriptedDialogs dialogs;
        // Agreeing copies the 3 from the sheet and also clears the flag. The last run depends on
        // that cleared flag to take over its 4 without a question.
        dialogs.answer(mrOk).answer(mrYes);
        ASSERT_TRUE(ShowPuantajCetveli(2, item, 0));
        EXPECT_EQ(stored(), QStringLiteral("3|0"));
    }
    // Without a hand-set figure nothing is asked.
    sql(QStringLiteral("UPDATE PUANTAJ_2 SET FFKESINTI_GUN = 4"));
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(2, item, 2));
    EXPECT_EQ(stored(), QStringLiteral("4|0"));
}

// A locked payment shows what was stored: no row computed, no short
// February's days written, nothing transferred.
TEST_F(HourlySheet, LockedPaymentShowsTheStoredTotalsAndWritesNothing)
{
    // Moves the payment to a month of 28 days, so that the 29th and 30th lie outside it.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET BAS_TARIHI = '2025-02-01', "
                       "BIT_TARIHI = '2025-02-28' WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    // 99 does not agree with the single 8-hour day on purpose: any recalculation would replace it
    // and be noticed.
    addRow(QStringLiteral("G_3 = '8', TOPLAM = 99"));
    // Raised ahead of the locked run, which still has to write nothing.
    gKalemCalismaGunuDegisti = true;
    gHakedisKilitli = true;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(2, item, 2));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TOPLAM, G_29, G_30 FROM PUANTAJ_2")),
              QStringList{QStringLiteral("99|-|-")});
    EXPECT_TRUE(lines(item).isEmpty());

    // Open, the short February's 29th and 30th hold full days.
    gHakedisKilitli = false;
    ASSERT_TRUE(ShowPuantajCetveli(2, item, 2));
    // The total is now recalculated from 99 to 8. It counts the 3rd alone: the hours put on the
    // 29th and 30th fall after the end of the month and are not added.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TOPLAM, G_29, G_30 FROM PUANTAJ_2")),
              QStringList{QStringLiteral("8|8|8")});
}

TEST_F(HourlySheet, AttendanceTypeFillsTheChosenDaysOrTheWholeColumnAndDeletesRenumber)
{
    for (int row = 0; row < 3; ++row)
        addRow();
    ScriptedDialogs dialogs;
    SetPuantajModalShow([&](TifrmPuantajCetveli &base) {
        auto &sheet = static_cast<TfrmPuantajCetveliP02 &>(base);
        QTableView *view = sheet.grid->view();
        const auto cell = [&](int row, const char *field) {
            return view->model()->index(row, column(sheet, field));
        };
        // Two days of two of the three rows.
        view->setCurrentIndex(cell(0, "G_2"));
        // The selection spans rows 0 and 1 and the columns of the 2nd and 3rd. A selection over
        // several days fills just its own cells, so row 2 keeps these days empty.
        view->selectionModel()->select(QItemSelection(cell(0, "G_2"), cell(1, "G_3")),
                                       QItemSelectionModel::ClearAndSelect);
        dialogs.answerInput(QStringLiteral("YM"));
        sheet.AcMesaiTuru->trigger();
        EXPECT_EQ(dialogs.shown().last().title,
                  QStringLiteral("Seçilen Tarihler Arasındaki  Mesai Türünü değiştir"));
        // One cell: its day in every row.
        view->setCurrentIndex(cell(2, "G_4"));
        // With a single cell selected the same action takes the whole day column, and the dialog
        // title names the date instead of a range.
        view->selectionModel()->select(cell(2, "G_4"), QItemSelectionModel::ClearAndSelect);
        dialogs.answerInput(QStringLiteral("x"));
        sheet.AcMesaiTuru->trigger();
        EXPECT_EQ(dialogs.shown().last().title,
                  QStringLiteral("04.01.2025 Tarihindeki Mesai Türünü değiştir"));
        // Row 2 is current here and holds nothing but the new "x", a full day of 8 hours. The 4th
        // is a Saturday, but the item has half-day Saturdays switched off.
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("TOPLAM")).toDouble(), 8.0);

        // Removes the middle row, so that the numbering has a gap to close; the confirmation is
        // queued before the action asks for it.
        view->setCurrentIndex(cell(1, "ACIKLAMA"));
        dialogs.answer(mrYes);
        sheet.AcSil->trigger();
        sheet.close();
    });
    ASSERT_TRUE(ShowPuantajCetveli(2, item, 0));
    // The first row has two half days and a full one, 4 + 4 + 8 = 16. The former third row follows
    // as number 2 with its 8 hours.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO, G_2, G_3, G_4, TOPLAM FROM PUANTAJ_2 "
                                    "ORDER BY ID"),
                     {}, QStringLiteral("NULL")),
              (QStringList{QStringLiteral("1|YM|YM|x|16"), QStringLiteral("2|NULL|NULL|x|8")}));
}

// A print run prints the rows as stored, the total in the item's unit and the
// attendance codes beside them.
TEST_F(HourlySheet, PrintKeepsTheUnitTotalAndTheAttendanceCodes)
{
    // The stored total matches 8 + 6, and since the item's unit is the hour, the unit total handed
    // to the report is 14 as well.
    addRow(QStringLiteral("G_2 = '8', G_3 = '6', TOPLAM = 14"));
    QStringList printed;
    SetReportEngine({[&](const QString &formKey, bool) {
                         auto *sheet = qobject_cast<TfrmPuantajCetveliP02 *>(
                             gReportValues.ReportTimesheetForm.data());
                         ASSERT_NE(sheet, nullptr);
                         // The values are read during the engine call: the number of attendance
                         // codes loaded with the sheet, then the unit total, which travels as a
                         // Decimal inside a variant.
                         printed << formKey + QStringLiteral("|%1|").arg(sheet->MMesaiTur->rowCount()) +
                                        gReportValues.LeftValues
                                            .value(QStringLiteral("PuantajBirimToplami"))
                                            .value<Decimal>()
                                            .toString();
                     },
                     [] { return false; }});
    // A print run must not open the sheet for the user, so the callback itself is the failure.
    SetPuantajModalShow([](TifrmPuantajCetveli &) { ADD_FAILURE() << "the sheet was shown"; });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(2, item, 1));
    EXPECT_EQ(printed, QStringList{QStringLiteral("FrmPuantajCetveli|5|14")});
    // Printing alone transfers nothing to the item.
    EXPECT_TRUE(lines(item).isEmpty());
}
