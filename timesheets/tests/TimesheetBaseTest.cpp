/*
 * Drives the timesheet form against a real database: rows are seeded through SQL, a sheet is
 * opened for one item, its actions are run, and the result is read back from the grid and from the
 * PUANTAJ tables. The fixture supplies one file, one payment and one hourly item, and points the
 * global file and payment ids at them before a sheet is opened. Message boxes and file choosers
 * are answered by a ScriptedDialogs object, which has to exist and hold its answers before the
 * action that asks. Workbooks for the import are written on the spot in a temporary folder, apart
 * from one ready-made .xls.
 */
#include "BandedGrid.h"
#include "DataModuleTest.h"
#include "DbHelpers.h"
#include "Decimal.h"
#include "EditorDelegates.h"
#include "ImageComboDelegate.h"
#include "MemTable.h"
#include "PuantajImport.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetWriter.h"
#include "SqlDataSet.h"
#include "TFrmPuantajBaslikTanim.h"
#include "TifrmPuantajCetveli.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// A service file with an hourly-staff item (kind 2, rows in PUANTAJ_2) and a
// staff item (kind 1) in a February payment of 28 days.
class TimesheetBase : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Old files and remembered PUANTAJ settings go first. The closing test counts rows of
        // ZVARGENEL by name, so a setting left by another test would disturb it.
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI LIKE 'PUANTAJ%'"));
        // These globals outlive a test, so they are set again each time. A lock left on would make
        // the sheets refuse their changes.
        gUserID = 1;
        gArsivde = false;
        gHakedisKilitli = false;
        file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                     "TEMIN_TURU, ARSIV) VALUES (1, 1, '2024/9', 'Temizlik', 3, 0) "
                                     "RETURNING DOSYA_ID"))
                   .toInt();
        // The period ends on the 28th although February 2024 has 29 days. This lets the tests tell
        // the length of the payment from the length of the month.
        payment =
            scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                  "BIT_TARIHI, KILITLI) VALUES (:f, '1', '2024-02-01', "
                                  "'2024-02-28', 0) RETURNING HAKEDIS_ID"),
                   {{QStringLiteral(":f"), file}})
                .toInt();
        // addItem stores the ids of the file and the payment in its rows, so both must have been
        // inserted by now.
        hourly = addItem(QStringLiteral("P2"), 2, QStringLiteral("Saat"));
        gDosyaID = file;
        gHakedisID = payment;
    }

    // Adds an item to the file and gives it a quantity row in the payment, then returns the item's
    // key. The kind decides which table the sheet works on: 2 leads to PUANTAJ_2, 12 to
    // PUANTAJ_12. SIRA_NO is 1 for each item added here, so it does not tell two items apart.
    int addItem(const QString &code, int kind, const QString &unit)
    {
        const int item =
            scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                  "PUANTAJ_CETVEL_ID) VALUES (:f, :c, 'Kalem', :u, :k) "
                                  "RETURNING DOSYA_POZ_ID"),
                   {{QStringLiteral(":f"), file},
                    {QStringLiteral(":c"), code},
                    {QStringLiteral(":u"), unit},
                    {QStringLiteral(":k"), kind}})
                .toInt();
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
        return item;
    }

    // Adds one row per name to the hourly item, numbered from 1 in list order, with '8' on day 1,
    // '4' on day 2 and NULL on the other days. The numbering restarts with each call, so a second
    // call in one test would repeat the numbers.
    void addRows(const QStringList &names)
    {
        for (int i = 0; i < names.size(); ++i)
            sql(QStringLiteral(
                    "INSERT INTO PUANTAJ_2 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, ACIKLAMA, "
                    "BIRIM, G_1, G_2) VALUES (:h, :p, :s, :a, 'Saat', '8', '4')"),
                {{QStringLiteral(":h"), payment},
                 {QStringLiteral(":p"), hourly},
                 {QStringLiteral(":s"), i + 1},
                 {QStringLiteral(":a"), names[i]}});
    }

    // The test sheet: its own columns are the description and the unit.
    std::unique_ptr<TifrmPuantajCetveli> openSheet(int item)
    {
        auto sheet = std::make_unique<TifrmPuantajCetveli>();
        sheet->setObjectName(QStringLiteral("FrmPuantajCetveliPTest"));
        // EXPECT is used because the ASSERT macros need a function returning void. A failed load
        // is therefore reported, but the lines below still run.
        EXPECT_TRUE(sheet->loadSheet(item, {QStringLiteral("ACIKLAMA"), QStringLiteral("BIRIM")}));
        sheet->GridBaslikAyarlari(true);
        return sheet;
    }

    // Reads the stored rows, not the grid, so an edit that is not yet posted does not appear. ID
    // settles the order where two rows share a SIRA_NO, as a repeated row may.
    QStringList names()
    {
        return rowsOf(QStringLiteral("SELECT ACIKLAMA FROM PUANTAJ_2 ORDER BY SIRA_NO, ID"));
    }

    // A workbook of the sheets' layout: headings in the second row (the
    // first holds band captions), then one row per list; an invalid value
    // leaves its cell empty.
    static QString writeWorkbook(const QTemporaryDir &dir, const QString &name,
                                 const QStringList &headings, const QList<QVariantList> &rows)
    {
        const QString path = dir.filePath(name);
        SpreadsheetWriter writer(path);
        writer.addSheet(QStringLiteral("Sayfa1"));
        writer.writeHeaderRow(2, headings);
        // Cells are addressed from 1, and the first two rows are taken by band captions and
        // headings. So rows[0][0] lands in row 3, column 1.
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < rows[row].size(); ++column) {
                const QVariant &value = rows[row][column];
                // A Decimal has to be written as a number and needs its own call. An invalid
                // QVariant matches neither branch, whereas an empty string is valid and is
                // written.
                if (value.metaType() == QMetaType::fromType<Decimal>())
                    writer.writeNumber(row + 3, column + 1, value.value<Decimal>());
                else if (value.isValid())
                    writer.writeValue(row + 3, column + 1, value);
            }
        }
        // The file has to be saved before the path is handed to an import. The caller's
        // QTemporaryDir must stay alive until then too, as its destructor removes the folder.
        writer.save();
        return path;
    }

    // Database keys filled in by SetUp; 0 means not yet created.
    int file = 0, payment = 0, hourly = 0;
};

TEST_F(TimesheetBase, DayColumnsFollowThePeriodAndCaptionsTheItemsOwn)
{
    auto sheet = openSheet(hourly);
    // The index of the G_1 column. The day columns follow one another, so day d of the period is
    // at g1 + d - 1.
    const int g1 = sheet->state.PuantajIlkGunSutunu;
    EXPECT_EQ(sheet->state.PuantajTablo, QStringLiteral("PUANTAJ_2"));
    // The distance from the first to the last day, not the number of days: 28 days give 27.
    EXPECT_EQ(sheet->state.PuantajSonGunFarki, 27);
    EXPECT_EQ(sheet->columnCaption(g1), QStringLiteral("01.02.2024"));
    EXPECT_EQ(sheet->columnCaption(g1 + 27), QStringLiteral("28.02.2024"));
    EXPECT_FALSE(sheet->grid->isColumnHidden(g1 + 27));
    // The offsets 28 to 30 are the columns of days 29 to 31. The 29th is a real date in 2024 but
    // lies outside the period, so it is hidden like the other two and has no caption.
    for (int k = 28; k < 31; ++k) {
        EXPECT_TRUE(sheet->grid->isColumnHidden(g1 + k));
        EXPECT_EQ(sheet->columnCaption(g1 + k), QString());
    }
    const int description = sheet->QPuantaj->fieldIndex(QStringLiteral("ACIKLAMA"));
    EXPECT_EQ(sheet->columnCaption(description), QStringLiteral("Açıklama"));
    EXPECT_EQ(sheet->grid->fixedColumnCount(), 2);
    // The report copy carries the captions under the field names.
    ASSERT_EQ(sheet->MPuantajBaslik->rowCount(), 1);
    EXPECT_EQ(sheet->MPuantajBaslik->value(0, QStringLiteral("M_ID")).toInt(), 1);
    EXPECT_EQ(sheet->MPuantajBaslik->value(0, QStringLiteral("G_28")).toString(),
              QStringLiteral("28.02.2024"));
    EXPECT_EQ(sheet->MPuantajBaslik->value(0, QStringLiteral("ACIKLAMA")).toString(),
              QStringLiteral("Açıklama"));
    EXPECT_TRUE(sheet->MPuantaj->columns().contains(QStringLiteral("SIRA_ID")));

    // A caption renamed on the item shows at once.
    sql(QStringLiteral("UPDATE DOSYA_POZ_PUANTAJ_BASLIK SET F_BASLIK = 'Personel' "
                       "WHERE DOSYA_POZ_ID = :p AND F_ADI = 'ACIKLAMA'"),
        {{QStringLiteral(":p"), hourly}});
    // The UPDATE goes past the sheet, so the captions must be read again by hand. It also relies
    // on a caption row for ACIKLAMA being there already, since nothing in this test inserts one;
    // without it the old caption would stay.
    sheet->PuantajBasliklariniYaz();
    EXPECT_EQ(sheet->columnCaption(description), QStringLiteral("Personel"));

    // A period longer than a month still shows 31 days.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET BIT_TARIHI = '2024-03-20'"));
    auto longer = openSheet(hourly);
    // From 1 February to 20 March is 48 days, but the distance is held at 30 because the table
    // ends at G_31. The last day column is then visible.
    EXPECT_EQ(longer->state.PuantajSonGunFarki, 30);
    EXPECT_FALSE(longer->grid->isColumnHidden(longer->state.PuantajIlkGunSutunu + 30));
}

TEST_F(TimesheetBase, DeleteAllAnsweredNoThenYesDeletesOnlyTheSelectedRows)
{
    addRows({QStringLiteral("Ali"), QStringLiteral("Ayşe"), QStringLiteral("Veli")});
    auto sheet = openSheet(hourly);
    QTableView *view = sheet->grid->view();
    // Selects a single cell in the second row, "Ayşe". One cell is enough for the row to count as
    // selected.
    view->selectionModel()->select(view->model()->index(1, 5), QItemSelectionModel::Select);
    ScriptedDialogs dialogs;
    // "No" to the first question does not cancel. It narrows the deletion from all rows to the
    // selected ones, and the "Yes" confirms the final question, whose title is checked below.
    dialogs.answer(mrNo).answer(mrYes);
    sheet->AcTumSilExecute();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Ali"), QStringLiteral("Veli")}));
    EXPECT_EQ(dialogs.shown().at(1).title, QStringLiteral("Kayıt Silme Son Onay"));
}

TEST_F(TimesheetBase, ClosingRemembersTheRowAndAVanishedRowIsForgotten)
{
    addRows({QStringLiteral("Ali"), QStringLiteral("Ayşe"), QStringLiteral("Veli")});
    auto sheet = openSheet(hourly);
    // Rows count from 0, so this is the third one, "Veli". Its ID is kept because the later sheets
    // are compared by key and not by position.
    sheet->QPuantaj->moveTo(2);
    const int id = sheet->QPuantaj->asInt(QStringLiteral("ID"));
    sheet->AcKapatExecute();

    auto again = openSheet(hourly);
    // openSheet does not show the form, so FormShow is called directly; the remembered row is
    // expected to be current after it.
    again->FormShow();
    EXPECT_EQ(again->QPuantaj->asInt(QStringLiteral("ID")), id);

    sql(QStringLiteral("DELETE FROM PUANTAJ_2 WHERE ID = :i"), {{QStringLiteral(":i"), id}});
    auto third = openSheet(hourly);
    // The remembered ID now points to a deleted row. FormShow has to drop the setting as well as
    // cope with the missing row, so the count below is 0.
    third->FormShow();
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT count(*) FROM ZVARGENEL WHERE DEGADI = 'PUANTAJ_2_SONSATIRID'"))
                  .toInt(),
              0);
}

TEST_F(TimesheetBase, AnExportedSheetImportsBackAndAnotherMonthStopsTheImport)
{
    addRows({QStringLiteral("Ali"), QStringLiteral("Ayşe")});
    sql(QStringLiteral("INSERT INTO DOSYA_POZ_PUANTAJ_BASLIK (DOSYA_POZ_ID, PUANTAJ_TABLO, F_ADI, "
                       "F_BASLIK) VALUES (:p, 'PUANTAJ_2', 'ACIKLAMA', 'Personel'), "
                       "(:p, 'PUANTAJ_2', 'BIRIM', 'Birim')"),
        {{QStringLiteral(":p"), hourly}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("puantaj.xlsx"));
    auto sheet = openSheet(hourly);
    // The band gives the exported file a caption row above its headings, the layout that the
    // import reads.
    sheet->grid->setBands({{QStringLiteral("Personel"), {5, 6}}});
    {
        // The block ends this script before the next one is created, so the answers of the export
        // cannot mix with those of the import.
        ScriptedDialogs dialogs;
        dialogs.answerFile(path);
        sheet->AcExceleGonderExecute();
    }
    // Taken before the import, which replaces these rows.
    const QStringList before =
        rowsOf(QStringLiteral("SELECT ACIKLAMA, BIRIM, G_1, G_2 FROM PUANTAJ_2 ORDER BY SIRA_NO"));
    {
        ScriptedDialogs dialogs;
        // The sheet has rows, so the import first asks about them and then for the file; the
        // answers are queued in that order. "Yes" replaces the old rows: the comparison below
        // expects two rows, not four.
        dialogs.answer(mrYes).answerFile(path);
        sheet->AcExceldenAlExecute();
        // This word belongs to the message about a heading that matches no caption. Its absence
        // shows that the exported headings are accepted on the way back.
        EXPECT_TRUE(dialogs.texts().filter(QStringLiteral("uyuşmamaktadır")).isEmpty());
    }
    // Ordered by ID, which follows the order of insertion, so this also checks that the rows were
    // read in the order of the file.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ACIKLAMA, BIRIM, G_1, G_2 FROM PUANTAJ_2 ORDER BY ID")),
              before);

    // A sheet of March: the first row is read, the second stops at its day.
    const QString march =
        writeWorkbook(dir, QStringLiteral("mart.xlsx"),
                      {QStringLiteral("Personel"), QStringLiteral("01.03.2024")},
                      {{QStringLiteral("Can")}, {QStringLiteral("Cem"), QStringLiteral("8")}});
    // "Can" has no day cell and passes, while "Cem" has 8 under 01.03.2024, a date outside the
    // February payment. The month is thus judged at a filled cell and not at the heading. The stop
    // does not undo what was read before it, so "Can" stays and "Cem" is not stored.
    ScriptedDialogs dialogs;
    dialogs.answer(mrNo).answerFile(march);
    sheet->AcExceldenAlExecute();
    EXPECT_TRUE(dialogs.texts().contains(OtherMonthText));
    // Answered "Hayır", the rows already there stay beside the new one.
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("Ali"), QStringLiteral("Ayşe"), QStringLiteral("Can")}));
}

TEST_F(TimesheetBase, UnknownHeadingStopsTheImportWithItsText)
{
    QTemporaryDir dir;
    const QString path = writeWorkbook(dir, QStringLiteral("x.xlsx"), {QStringLiteral("Plaka")},
                                       {{QStringLiteral("06 ABC 1")}});
    auto sheet = openSheet(hourly);
    ScriptedDialogs dialogs;
    // Only a file is queued. The sheet is empty, so there is no question about existing rows to
    // answer first.
    dialogs.answerFile(path);
    sheet->AcExceldenAlExecute();
    // The message begins with the offending heading. The carriage return is part of the text and
    // has to match too.
    EXPECT_TRUE(dialogs.texts().contains(
        QStringLiteral("Plaka sütun başlığı program başlığı ile uyuşmamaktadır.\rLütfen excel "
                       "dökümanınızı kontrol ediniz!")));
    EXPECT_TRUE(names().isEmpty());
}

TEST_F(TimesheetBase, StaffSheetRefusesToDeleteASubstitutePerson)
{
    const int staff = addItem(QStringLiteral("P1"), 1, QStringLiteral("Ay"));
    sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, AD_SOYAD, ASIL) "
                       "VALUES (:h, :p, 1, 'Joker', 7)"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), staff}});
    // Built directly and without GridBaslikAyarlari, since the refusal depends on the loaded row
    // and not on the captions.
    TifrmPuantajCetveli sheet;
    ASSERT_TRUE(sheet.loadSheet(staff, {QStringLiteral("AD_SOYAD")}));
    ScriptedDialogs dialogs;
    sheet.AcSilExecute();
    // ASSERT is needed here because first() must not be called on an empty list. Exactly one text
    // also means that the refusal came without a question about deleting.
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts().first(),
              QStringLiteral("Joker Personel buradan silinemez, lütfen ilgili menüden siliniz !"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_1")).toInt(), 1);
}

TEST_F(TimesheetBase, ChosenHolidaysAreMarkedTwoAndOtherCalendarDaysOne)
{
    addRows({QStringLiteral("Ali"), QStringLiteral("Ayşe")});
    // The item chooses holiday type 3 only. Type 1, used for the 10th below, is in the calendar
    // but not chosen.
    sql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI) "
                       "VALUES (:p, 3, 1)"),
        {{QStringLiteral(":p"), hourly}});
    // Clears the calendar for the month, both end dates included, so that the two days inserted
    // next are the only ones in it.
    sql(QStringLiteral("DELETE FROM TATIL_GUN WHERE TARIH BETWEEN '2024-02-01' AND '2024-02-29'"));
    sql(QStringLiteral("INSERT INTO TATIL_GUN (TATIL_TIP_ID, YIL, TARIH) VALUES "
                       "(3, 2024, '2024-02-05'), (1, 2024, '2024-02-10')"));
    auto sheet = openSheet(hourly);
    sheet->TatilGunleriListesi(hourly, false);
    EXPECT_FALSE(
        sheet->TatilGunIsaretle(QStringLiteral("05.02.2024"))); // the list is not ready yet
    // The list was filled above, yet the same date was refused until this flag is set. The 5th is
    // then accepted as a chosen type, while the 10th is still turned down.
    sheet->state.PuantajTatilHazir = true;
    EXPECT_TRUE(sheet->TatilGunIsaretle(QStringLiteral("05.02.2024")));
    EXPECT_FALSE(sheet->TatilGunIsaretle(QStringLiteral("10.02.2024")));
    sheet->iuTatilGunleriGuncelle();
    // Reading "8|2|-|1": day 1 keeps its hours, the 5th is a chosen holiday (2), the 6th is no
    // holiday and stays NULL, shown as "-", and the 10th is another calendar day (1). Both rows
    // get the same marks.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT G_1, G_5, G_6, G_10 FROM PUANTAJ_2 ORDER BY SIRA_NO")),
              (QStringList{QStringLiteral("8|2|-|1"), QStringLiteral("8|2|-|1")}));
}

TEST_F(TimesheetBase, PictureDayCellsImportFromTheirCodes)
{
    const int km = addItem(QStringLiteral("P4"), 4, QStringLiteral("Km"));
    QTemporaryDir dir;
    // The kilometre sheet's last row is its total, never read.
    const QString path = writeWorkbook(
        dir, QStringLiteral("km.xlsx"),
        {QStringLiteral("Açıklama"), QStringLiteral("01.02.2024"), QStringLiteral("02.02.2024"),
         QStringLiteral("03.02.2024")},
        {{QStringLiteral("Servis"), QStringLiteral("*"), QStringLiteral(" "), QStringLiteral("T")},
         {QStringLiteral("Toplam")}});
    TifrmPuantajCetveli sheet;
    ASSERT_TRUE(sheet.loadSheet(km, {QStringLiteral("ACIKLAMA")}));
    sheet.GridBaslikAyarlari(true);
    // With pictures on, a day cell holds a number that stands for a code. It is switched on before
    // the import, which turns "*" into 1, a blank into 0 and "T" into 2.
    sheet.useDayPictures(true);
    ScriptedDialogs dialogs;
    dialogs.answerFile(path);
    sheet.AcExceldenAlExecute();
    // One row comes back: "Toplam" was last in the workbook and is left out.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ACIKLAMA, G_1, G_2, G_3 FROM PUANTAJ_4")),
              QStringList{QStringLiteral("Servis|1|0|2")});

    // Exported, the picture cells read as the codes they stand for.
    const QString out = dir.filePath(QStringLiteral("out.xlsx"));
    dialogs.answerFile(out);
    sheet.AcExceleGonderExecute();
    SpreadsheetReader book(out);
    const SpreadsheetSheet &written = book.sheet(0);
    EXPECT_EQ(written.text(2, 2), QStringLiteral("*"));
    // The middle day holds 0 and is exported as an empty cell, so only "*" and "T" appear as text.
    EXPECT_EQ(written.text(2, 3), QString());
    EXPECT_EQ(written.text(2, 4), QStringLiteral("T"));
}

TEST_F(TimesheetBase, HourlyStaffSheetTakesDecimalsInItsDayCells)
{
    const int hours = addItem(QStringLiteral("P1S"), 1, QStringLiteral("Saat"));
    const int months = addItem(QStringLiteral("P1A"), 1, QStringLiteral("Ay"));
    // Both items are of kind 1 and differ only in their unit, so the unit alone decides whether
    // the day cells take decimals: "Saat" does, "Ay" does not.
    for (const auto &[item, decimals] : {std::pair{hours, true}, std::pair{months, false}}) {
        TifrmPuantajCetveli sheet;
        ASSERT_TRUE(sheet.loadSheet(item, {QStringLiteral("AD_SOYAD")}));
        sheet.GridBaslikAyarlari(true);
        const int g1 = sheet.state.PuantajIlkGunSutunu;
        // A column without a delegate of its own gives a null pointer, and dynamic_cast leaves it
        // null, so that case counts as "no decimals" as well.
        EXPECT_EQ(dynamic_cast<AmountItemDelegate *>(
                      sheet.grid->view()->itemDelegateForColumn(g1)) != nullptr,
                  decimals);
        EXPECT_TRUE(sheet.grid->header()->verticalCaptions());
    }
}

TEST_F(TimesheetBase, RenamedCaptionReachesTheOpenSheetOnSave)
{
    const int staff = addItem(QStringLiteral("P1"), 1, QStringLiteral("Ay"));
    TifrmPuantajCetveli sheet;
    ASSERT_TRUE(sheet.loadSheet(staff, {QStringLiteral("TCKIMLIKNO"), QStringLiteral("AD_SOYAD")}));
    sheet.GridBaslikAyarlari(true);
    const int column = sheet.QPuantaj->fieldIndex(QStringLiteral("TCKIMLIKNO"));
    EXPECT_EQ(sheet.columnCaption(column), QStringLiteral("TC Kimlik No"));

    QStringList shown;
    // The caption dialog is modal and blocks the call below until it is closed. A timer set
    // beforehand fires inside the dialog's own event loop and can work on it there. Capturing
    // shown by reference is fine, as the test is still inside that call.
    QTimer::singleShot(0, [&shown] {
        auto *dialog = qobject_cast<TFrmPuantajBaslikTanim *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->LblCapt->text(), QStringLiteral("Puantaj Başlık Tanımları"));
        SqlDataSet &captions = *dialog->QBaslik;
        for (int row = 0; row < captions.recordCount(); ++row)
            shown.append(
                captions.valueAt(row, captions.fieldIndex(QStringLiteral("F_ADI"))).toString());
        // locate also makes the found row the current one, and currentRow() is used for the model
        // index just below.
        ASSERT_TRUE(captions.locate(QStringLiteral("F_ADI"), QStringLiteral("TCKIMLIKNO")));
        // The edit goes through the grid's model, the way typing in the cell would, and not
        // straight into the dataset.
        QAbstractItemModel *model = dialog->grid->model();
        model->setData(
            model->index(captions.currentRow(), captions.fieldIndex(QStringLiteral("F_BASLIK"))),
            QStringLiteral("Kimlik"));
        dialog->AcKaydet->trigger();
    });
    sheet.AcPuantajBaslikTanimlariExecute();
    // The test does not call PuantajBasliklariniYaz itself; saving in the dialog has to bring the
    // new caption to the sheet already open.
    EXPECT_EQ(sheet.columnCaption(column), QStringLiteral("Kimlik"));
    // The dialog lists FFKESINTI_GUN but must leave calcUyari out. Letter case is ignored, so the
    // spelling of the field names in the table does not matter.
    EXPECT_TRUE(shown.contains(QStringLiteral("FFKESINTI_GUN"), Qt::CaseInsensitive));
    EXPECT_FALSE(shown.contains(QStringLiteral("calcUyari"), Qt::CaseInsensitive));
}

TEST_F(TimesheetBase, RowToolsEmptyRepeatAndEscape)
{
    addRows({QStringLiteral("Ali")});
    auto sheet = openSheet(hourly);
    sheet->SatirBosalt(0);
    // Posts the emptied row before it is read through SQL. The name is kept and the days become
    // NULL, not 0.
    PostChecked(*sheet->QPuantaj);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ACIKLAMA, G_1, G_2 FROM PUANTAJ_2")),
              QStringList{QStringLiteral("Ali|-|-")});

    sheet->AcSatiriTekrarEtExecute();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Ali"), QStringLiteral("Ali")}));
    // After the repeat the copy is the current row, so further editing would go to it and not to
    // the original.
    EXPECT_EQ(sheet->QPuantaj->currentRow(), 1);

    // Esc drops an edit first and closes the sheet only after.
    sheet->show();
    sheet->QPuantaj->edit();
    sheet->QPuantaj->setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Veli"));
    // The first key press only cancels the pending "Veli", and the sheet stays open. With nothing
    // left to cancel, the second one closes it. The last check makes sure that closing did not
    // store the dropped name.
    QTest::keyClick(sheet.get(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->QPuantaj->isEditing());
    EXPECT_TRUE(sheet->isVisible());
    QTest::keyClick(sheet.get(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(names().contains(QStringLiteral("Veli")));
}

// An .xls of the older programs' layout: band captions, then headings.
TEST_F(TimesheetBase, OlderXlsWorkbooksImportByTheSameRules)
{
    // Headings are compared with the item's own captions, so the item gets the caption without
    // Turkish letters before the sheet is opened.
    sql(QStringLiteral("INSERT INTO DOSYA_POZ_PUANTAJ_BASLIK (DOSYA_POZ_ID, PUANTAJ_TABLO, F_ADI, "
                       "F_BASLIK) VALUES (:p, 'PUANTAJ_2', 'ACIKLAMA', 'Aciklama')"),
        {{QStringLiteral(":p"), hourly}});
    auto sheet = openSheet(hourly);
    ScriptedDialogs dialogs;
    // TIMESHEET_FIXTURES must be a string literal, because it is joined with the file name at
    // compile time.
    dialogs.answerFile(QStringLiteral(TIMESHEET_FIXTURES "/puantaj_subat.xls"));
    sheet->AcExceldenAlExecute();
    // A successful import shows no message at all. If one appears, its text is printed with the
    // failure.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ACIKLAMA, G_1, G_2 FROM PUANTAJ_2 ORDER BY ID")),
              (QStringList{QStringLiteral("Kemal|8|4"), QStringLiteral("Leyla|6|-")}));
}

TEST_F(TimesheetBase, PartsSheetKeepsOnlyRowsWithAUnit)
{
    const int parts = addItem(QStringLiteral("P12"), 12, QStringLiteral("Adet"));
    sql(QStringLiteral("INSERT INTO DOSYA_POZ_PUANTAJ_BASLIK (DOSYA_POZ_ID, PUANTAJ_TABLO, F_ADI, "
                       "F_BASLIK) VALUES (:p, 'PUANTAJ_12', 'PLAKA', 'Plaka'), "
                       "(:p, 'PUANTAJ_12', 'BIRIM', 'Birim')"),
        {{QStringLiteral(":p"), parts}});
    QTemporaryDir dir;
    const QString path = writeWorkbook(
        dir, QStringLiteral("parca.xlsx"),
        {QStringLiteral("Plaka"), QStringLiteral("Birim"), QStringLiteral("01.02.2024")},
        {{QStringLiteral("06 AB 1"), QStringLiteral("Adet"), QVariant::fromValue(Decimal(2))},
         {QStringLiteral("06 AB 2"), QVariant(), QVariant::fromValue(Decimal(5))}});
    // The second workbook row has a plate and a quantity of 5 but no unit, as its invalid QVariant
    // left that cell empty. It is dropped whole, and only "06 AB 1" is stored.
    TifrmPuantajCetveli sheet;
    ASSERT_TRUE(sheet.loadSheet(parts, {QStringLiteral("PLAKA"), QStringLiteral("BIRIM")}));
    sheet.GridBaslikAyarlari(true);
    ScriptedDialogs dialogs;
    dialogs.answerFile(path);
    sheet.AcExceldenAlExecute();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PLAKA, BIRIM, G_1 FROM PUANTAJ_12")),
              QStringList{QStringLiteral("06 AB 1|Adet|2")});
}

TEST_F(TimesheetBase, LockedPaymentRefusesEveryChange)
{
    addRows({QStringLiteral("Ali")});
    auto sheet = openSheet(hourly);
    // Set after the sheet is open, so the actions have to look at the lock when they run and not
    // only while loading.
    gHakedisKilitli = true;
    ScriptedDialogs dialogs;
    sheet->AcEkleExecute();
    sheet->AcSilExecute();
    sheet->AcSecSilExecute();
    sheet->AcTumSilExecute();
    sheet->AcPuantajBaslikTanimlariExecute();
    sheet->AcSatiriTekrarEtExecute();
    sheet->AcExceldenAlExecute();
    gHakedisKilitli = false;
    // Seven actions were run, so each is expected to give one message. The import is refused
    // before it asks for a file, which is why no file choice was made.
    EXPECT_EQ(dialogs.texts().size(), 7);
    EXPECT_TRUE(dialogs.fileChoices().isEmpty());
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Hakedişiniz Kilitli")));
    EXPECT_FALSE(sheet->QPuantaj->isEditing());
    EXPECT_EQ(names(), QStringList{QStringLiteral("Ali")});
}
