/*
 * Drives the index, fuel price and fuel VAT screens against a real database, from what a grid
 * shows to what an edit, a restore or a delete leaves in the tables. Each test fills the emptied
 * tables, builds a form, triggers its actions and then compares both the open dataset and the
 * stored rows, often through the database function that looks the value up. ScriptedDialogs
 * answers and records messages, while ModalDriver works inside editor windows that block the
 * caller; both are prepared before the action that needs them. The login is held in globals, so a
 * test may change it while a form is open.
 */
#include "AmountEdit.h"
#include "DatabaseTest.h"
#include "Dialogs.h"
#include "GroupedDataSetModel.h"
#include "ModalDriver.h"
#include "NumberCellDelegate.h"
#include "Permissions.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"
#include "TFrmAkaryakitAylikBayiSatis.h"
#include "TFrmAkaryakitBayiSatis.h"
#include "TFrmAkaryakitVergiOrani.h"
#include "TFrmFiyatFarkiEndeks.h"
#include "TFrmFiyatFarkiEndeksDuzenle.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <gmock/gmock.h>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Forms open on the current year, so the rows a test wants to see at once are dated from the
// clock.
const int kThisYear = QDate::currentDate().year();

// Holds the setup, the login change and the helpers that read a grid as text.
class ReferenceScreens : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Working tables and their ORJ_ copies are emptied together, since a leftover published
        // row would change what a restore does. The index and fuel kinds themselves are kept; the
        // tests look their ids up.
        for (const char *table :
             {"FIYAT_FARKI_ENDEKS", "ORJ_FIYAT_FARKI_ENDEKS", "AKARYAKIT_BAYI_SATIS",
              "ORJ_AKARYAKIT_BAYI_SATIS", "AKARYAKIT_AYLIK_BAYI_SATIS",
              "ORJ_AKARYAKIT_AYLIK_BAYI_SATIS", "AKARYAKIT_VERGI_ORANLARI"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // Each test starts with full rights again, whatever login the one before it left in the
        // globals.
        gUserID = 1;
        gYetkiTipi = 1;
    }

    // A user of the plain kind holding no grant of the given permission.
    static void LogInWithout(int permission)
    {
        // Deleting the grant makes the refusal certain even if the database already held one for
        // this user. The login holds until SetUp of the next test.
        gUserID = 77;
        gYetkiTipi = 2;
        sql(QStringLiteral("DELETE FROM ZUSERYETKI WHERE USERID = 77 AND YETKIID = :p"),
            {{QStringLiteral(":p"), permission}});
    }

    static int IndexId(const char *code)
    {
        // Ids are found by code, so the tests do not depend on the numbers the index kinds have in
        // the database.
        return scalar(QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_KODU = :k"),
                      {{QStringLiteral(":k"), QLatin1String(code)}})
            .toInt();
    }
    static void AddIndexRow(const char *table, const char *code, int year, const QString &values)
    {
        // The values go into the SQL as text so that NULL can be given; there must be exactly
        // three, for M1 to M3. The other months are left out of the insert.
        sql(QStringLiteral("INSERT INTO %1 (ENDEKS_ID, YIL, M1, M2, M3) VALUES (:e, :y, %2)")
                .arg(QLatin1String(table), values),
            {{QStringLiteral(":e"), IndexId(code)}, {QStringLiteral(":y"), year}});
    }
    static int FuelId(const QString &name)
    {
        // The fuel is found by its exact name in AKARYAKIT_TIPI.
        return scalar(QStringLiteral("SELECT AKARYAKIT_ID FROM AKARYAKIT_TIPI WHERE TANIMI = :t"),
                      {{QStringLiteral(":t"), name}})
            .toInt();
    }
    static int FuelCount()
    {
        // The price screens are expected to hold one row per fuel kind, so the tests count the
        // kinds instead of assuming a number.
        return scalar(QStringLiteral("SELECT count(*) FROM AKARYAKIT_TIPI")).toInt();
    }

    // The grid's text of a dataset field in the row whose index code is given.
    static QString IndexCell(TFrmFiyatFarkiEndeks &form, const char *code, const char *field)
    {
        // Moves the dataset's current record as a side effect.
        if (!form.QEndeks->locate(QStringLiteral("ENDEKS_KODU"), QLatin1String(code)))
            return QStringLiteral("(no row)");
        // Caption rows shift the grid against the dataset. In the first test "I" is one of three
        // records but stands on the fifth line, after two captions and two other indices, so the
        // record number cannot be used as a grid row.
        const int row = form.GroupedEndeks->gridRow(form.QEndeks->currentRow());
        return form.GroupedEndeks->index(row, form.QEndeks->fieldIndex(QLatin1String(field)))
            .data()
            .toString();
    }
    static QStringList VisibleTitles(QTableView *grid)
    {
        QStringList titles;
        const QHeaderView *header = grid->horizontalHeader();
        // Walks the header in visual order and leaves hidden columns out, which gives the titles
        // as a user reads them from left to right.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (!grid->isColumnHidden(column))
                titles << grid->model()->headerData(column, Qt::Horizontal).toString();
        }
        return titles;
    }
};

// Three rows of this year and one of last year make both the grouping and the choice of year
// visible in the record count.
TEST_F(ReferenceScreens, TheIndexTableShowsTheChosenYearGroupedByIndexGroup)
{
    AddIndexRow("FIYAT_FARKI_ENDEKS", "I", kThisYear, QStringLiteral("17002.12, NULL, 3"));
    AddIndexRow("FIYAT_FARKI_ENDEKS", "G", kThisYear, QStringLiteral("1234.5678915, 2, 3"));
    AddIndexRow("FIYAT_FARKI_ENDEKS", "19", kThisYear, QStringLiteral("1, 2, 3"));
    AddIndexRow("FIYAT_FARKI_ENDEKS", "19", kThisYear - 1, QStringLiteral("4, 5, 6"));

    TFrmFiyatFarkiEndeks form;
    // Lives as long as the form, so it also checks the model's signals and structure during the
    // reload for another year below.
    QAbstractItemModelTester tester(form.GridEndeks->model());
    EXPECT_EQ(form.CbYil->itemText(0), QString::number(kThisYear));
    EXPECT_EQ(form.CbYil->itemText(form.CbYil->count() - 1), QStringLiteral("2000"));
    // Captions are not counted: the grid has five lines but three records.
    EXPECT_EQ(form.LblKayit->text(), QStringLiteral("3 Kayıt"));
    QStringList lines;
    for (int row = 0; row < form.GroupedEndeks->rowCount(); ++row)
        lines << (form.GroupedEndeks->isCaptionRow(row) ? QStringLiteral("# ") : QString()) +
                     form.GroupedEndeks
                         ->index(row, form.QEndeks->fieldIndex(QStringLiteral("ENDEKS_KODU")))
                         .data()
                         .toString();
    EXPECT_THAT(lines, ElementsAre(QStringLiteral("# ( AKARYAKIT ) Yurt İçi Üretici Fiyatları "
                                                  "Endeksi (Y-ÜFE 2003=100) NACE Rev.2 Kısım, "
                                                  "Bölüm ve Gruplarına Göre Tarihsel Seri"),
                                   QStringLiteral("19"), QStringLiteral("# Diğer"),
                                   QStringLiteral("G"), QStringLiteral("I")));
    EXPECT_EQ(VisibleTitles(form.GridEndeks).mid(0, 4),
              (QStringList{QStringLiteral("Endeks Kodu"), QStringLiteral("Endeks Açıklama"),
                           QStringLiteral("Ocak"), QStringLiteral("Şubat")}));
    // Shows the number format: 1234.5678915 is rounded at the sixth decimal to 1.234,567892,
    // whereas 17002.12 keeps two decimals without trailing zeros. A NULL month gives an empty
    // text, not a zero.
    EXPECT_EQ(IndexCell(form, "G", "M1"), QStringLiteral("1.234,567892"));
    EXPECT_EQ(IndexCell(form, "I", "M1"), QStringLiteral("17.002,12"));
    EXPECT_EQ(IndexCell(form, "I", "M2"), QString());

    // Entry 0 is the current year and entry 1 the one before, whose single row has 4 in M1.
    form.CbYil->setCurrentIndex(1);
    EXPECT_EQ(form.LblKayit->text(), QStringLiteral("1 Kayıt"));
    EXPECT_EQ(IndexCell(form, "19", "M1"), QStringLiteral("4,00"));

    // The export holds the shown year's rows under the grid's titles.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("endeks.xlsx"));
    form.exportTo(path);
    SpreadsheetReader back(path);
    const SpreadsheetSheet &sheet = back.sheet(0);
    // Two index columns come before the twelve months, so December is column 14 of the sheet.
    EXPECT_EQ(sheet.text(1, 1) + QLatin1Char('|') + sheet.text(1, 2) + QLatin1Char('|') +
                  sheet.text(1, 3) + QLatin1Char('|') + sheet.text(1, 14),
              QStringLiteral("Endeks Kodu|Endeks Açıklama|Ocak|Aralık"));
    // Columns 3 and 5 are M1 and M3 of last year's row, 4 and 6. The data starts right under the
    // titles, with no group caption between them.
    EXPECT_EQ(
        QStringList({sheet.text(2, 1), sheet.text(2, 3), sheet.text(2, 5)}).join(QLatin1Char('|')),
        QStringLiteral("19|4|6"));
    // Last year has one record, so the next row of the sheet must be blank.
    EXPECT_TRUE(sheet.text(3, 1).isEmpty());
}

// Opens the editor twice on the same row, first to cancel and then to save, to show that a
// cancelled value leaves no trace in the table, the dataset or the next editor.
TEST_F(ReferenceScreens, AnEditInTheOneYearEditorShowsInTheTableAndTheLookUp)
{
    AddIndexRow("FIYAT_FARKI_ENDEKS", "I", kThisYear, QStringLiteral("17002.12, NULL, 3"));
    TFrmFiyatFarkiEndeks form;
    ScriptedDialogs dialogs;
    ModalDriver driver;
    // The steps are queued before the editor opens, because editIndex() does not return until the
    // window is closed. They are used in order, one for each opening.
    driver
        .then(QStringLiteral("FrmFiyatFarkiEndeksDuzenle"),
              [](QWidget &window) {
                  // The cast relies on the object name given to then(): no other window may carry
                  // it.
                  auto &editor = static_cast<TFrmFiyatFarkiEndeksDuzenle &>(window);
                  EXPECT_EQ(editor.windowTitle(), QStringLiteral("  %1 Yılı \"I-Brüt Asgari "
                                                                 "Ücret\" Bilgileri")
                                                      .arg(kThisYear));
                  // The editor shows six decimals where the grid shows 17.002,12 for the same
                  // value.
                  EXPECT_EQ(editor.EdAylar[0]->displayText(editor.EdAylar[0]->value()),
                            QStringLiteral("17.002,120000"));
                  editor.EdAylar[1]->setFocus();
                  TypeText(editor.EdAylar[1], QStringLiteral("20.002,5"));
                  // Cancelling also closes the window, which lets the first editIndex() return.
                  editor.acVazgec->trigger();
              })
        .then(QStringLiteral("FrmFiyatFarkiEndeksDuzenle"), [](QWidget &window) {
            auto &editor = static_cast<TFrmFiyatFarkiEndeksDuzenle &>(window);
            // M2 is NULL in the table, so an empty field proves the typed 20.002,5 did not survive
            // in the dataset.
            EXPECT_TRUE(editor.EdAylar[1]->text().isEmpty()) << "the cancelled edit is gone";
            editor.EdAylar[1]->setFocus();
            TypeText(editor.EdAylar[1], QStringLiteral("26.005,5"));
            editor.acKaydet->trigger();
        });
    // Runs the cancelling step. The table has a single row, so the query below needs no condition.
    form.editIndex();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT M2 FROM FIYAT_FARKI_ENDEKS")).isNull());
    // The cancelled edit must not leave the dataset in edit mode, since the second opening starts
    // from the same record.
    EXPECT_FALSE(form.QEndeks->isEditing());
    form.editIndex();
    // Both steps must have been used; the message names what is still waiting.
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    // The saved value shows in the open grid without choosing the year again, and the look-up
    // below finds the same amount in the table.
    EXPECT_EQ(IndexCell(form, "I", "M2"), QStringLiteral("26.005,50"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FN_GETENDEKS(:y, 3, 4)::text"),
                     {{QStringLiteral(":y"), kThisYear}})
                  .toString(),
              QStringLiteral("26005.5"));
}

// With no rows for the shown year there is no record to edit. The action has to create them, one
// per index kind, and still open the editor on one that can be saved.
TEST_F(ReferenceScreens, AYearWithoutIndicesOpensInTheEditorAndKeepsWhatIsTyped)
{
    AddIndexRow("FIYAT_FARKI_ENDEKS", "I", kThisYear - 1, QStringLiteral("1, 2, 3"));
    TFrmFiyatFarkiEndeks form;
    ASSERT_TRUE(form.QEndeks->isEmpty());
    ScriptedDialogs dialogs;
    ModalDriver driver;
    QString edited;
    driver.then(QStringLiteral("FrmFiyatFarkiEndeksDuzenle"), [&](QWidget &window) {
        auto &editor = static_cast<TFrmFiyatFarkiEndeksDuzenle &>(window);
        // Which index the editor opens on is not fixed here. The title is kept so that the stored
        // row can be matched with it afterwards.
        edited = editor.windowTitle();
        editor.EdAylar[0]->setFocus();
        TypeText(editor.EdAylar[0], QStringLiteral("1.234,56789"));
        // Element 11 is December. Typing into the first and the last month checks both ends of the
        // twelve fields.
        editor.EdAylar[11]->setFocus();
        TypeText(editor.EdAylar[11], QStringLiteral("2.000,5"));
        editor.acKaydet->trigger();
    });
    form.acEndeksDuzenle->trigger();
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    // Every index kind gets its row, not just the one that was edited.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM FIYAT_FARKI_ENDEKS WHERE YIL = :y"),
                     {{QStringLiteral(":y"), kThisYear}})
                  .toInt(),
              scalar(QStringLiteral("SELECT count(*) FROM ENDEKS")).toInt());
    // Rebuilds the editor's title from the stored row, so the comparison proves the amounts went
    // to the index named in the window. Had a second row received an M1, it would appear after a
    // slash and break the match. The year condition keeps out last year's row, whose M1 is 1.
    const QString typed = rowsOf(
        QStringLiteral("SELECT '  ' || f.YIL || ' Yılı \"' || e.ENDEKS_KODU || '-' || e.ENDEKS || "
                       "'\" Bilgileri', f.M1::text, f.M12::text FROM FIYAT_FARKI_ENDEKS f JOIN "
                       "ENDEKS e ON e.ENDEKS_ID = f.ENDEKS_ID WHERE f.M1 IS NOT NULL AND "
                       "f.YIL = :y"),
        {{QStringLiteral(":y"), kThisYear}}).join(u'/');
    EXPECT_EQ(typed, edited + QStringLiteral("|1234.56789|2000.5"));
    // The year before, which had its row, got none.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM FIYAT_FARKI_ENDEKS WHERE YIL = :y"),
                     {{QStringLiteral(":y"), kThisYear - 1}})
                  .toInt(),
              1);
}

// The published row holds 9s, so a restore that slipped through would change M1 from 1 to 9.
TEST_F(ReferenceScreens, EditingAndRestoringIndicesNeedPermission18)
{
    AddIndexRow("FIYAT_FARKI_ENDEKS", "I", kThisYear, QStringLiteral("1, 2, 3"));
    AddIndexRow("ORJ_FIYAT_FARKI_ENDEKS", "I", kThisYear, QStringLiteral("9, 9, 9"));
    LogInWithout(18);
    TFrmFiyatFarkiEndeks form;
    ScriptedDialogs dialogs;
    form.acEndeksDuzenle->trigger();
    form.acGeriYukle->trigger();
    // Two refusals, one per action, and no editor window: no ModalDriver is there to close one.
    EXPECT_THAT(dialogs.texts(), ElementsAre(PermissionDeniedText(), PermissionDeniedText()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT M1 FROM FIYAT_FARKI_ENDEKS")).toInt(), 1);
}

TEST_F(ReferenceScreens, RestoringAYearLeavesAnIndexWithoutPublishedCopyUnchanged)
{
    AddIndexRow("FIYAT_FARKI_ENDEKS", "I", kThisYear, QStringLiteral("99, 98, 97"));
    AddIndexRow("FIYAT_FARKI_ENDEKS", "G", kThisYear, QStringLiteral("77, 76, NULL"));
    AddIndexRow("FIYAT_FARKI_ENDEKS", "I", kThisYear - 1, QStringLiteral("55, 54, 53"));
    AddIndexRow("ORJ_FIYAT_FARKI_ENDEKS", "I", kThisYear, QStringLiteral("10, NULL, 30"));
    AddIndexRow("ORJ_FIYAT_FARKI_ENDEKS", "I", kThisYear - 1, QStringLiteral("1, 1, 1"));
    TFrmFiyatFarkiEndeks form;
    ScriptedDialogs dialogs;
    form.acGeriYukle->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral(
                                     "Fiyat Farkına Esas Endeks Katsayıları Güncellenmiştir.")));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT e.ENDEKS_KODU, f.YIL - :y, f.M1, f.M2, f.M3 "
                                    "FROM FIYAT_FARKI_ENDEKS f JOIN ENDEKS e USING (ENDEKS_ID) "
                                    "ORDER BY 2, 1"),
                     {{QStringLiteral(":y"), kThisYear}}),
              (QStringList{QStringLiteral("I|-1|55|54|53"), QStringLiteral("G|0|77|76|-"),
                           QStringLiteral("I|0|10|-|30")}));
    // The grid has to be reloaded after the restore; it would otherwise still show 99,00.
    EXPECT_EQ(IndexCell(form, "I", "M1"), QStringLiteral("10,00"));
}

// The table has 31 day columns whatever the month, so the form must hide and retitle them at each
// change of month.
TEST_F(ReferenceScreens, DailyPricesShowOneCaptionedColumnPerDayOfTheMonth)
{
    TFrmAkaryakitBayiSatis form;
    EXPECT_EQ(form.CbAy->count(), 12);
    // SetUp emptied the table, so these rows can only come from opening the form.
    EXPECT_EQ(form.QFiyat->recordCount(), FuelCount()) << "the current month was filled";
    form.CbYil->setCurrentIndex(form.CbYil->findData(2024));
    form.CbAy->setCurrentIndex(form.CbAy->findData(2));
    const QStringList february = VisibleTitles(form.GridFiyat);
    // One fuel column and the 29 days of February 2024, a leap year.
    ASSERT_EQ(february.size(), 30);
    EXPECT_EQ(february.first(), QStringLiteral("Akaryakıt"));
    EXPECT_EQ(february.at(1), QStringLiteral("01.02.2024"));
    EXPECT_EQ(february.last(), QStringLiteral("29.02.2024"));
    EXPECT_EQ(form.GridFiyat->columnWidth(form.QFiyat->fieldIndex(QStringLiteral("G_29"))), 70);

    // April hides G_31 and March must bring it back, so a column hidden once does not stay hidden.
    form.CbAy->setCurrentIndex(form.CbAy->findData(4));
    EXPECT_EQ(VisibleTitles(form.GridFiyat).last(), QStringLiteral("30.04.2024"));
    EXPECT_TRUE(form.GridFiyat->isColumnHidden(form.QFiyat->fieldIndex(QStringLiteral("G_31"))));
    form.CbAy->setCurrentIndex(form.CbAy->findData(3));
    EXPECT_FALSE(form.GridFiyat->isColumnHidden(form.QFiyat->fieldIndex(QStringLiteral("G_31"))));
    // April is chosen a second time on purpose: its rows exist now and must not be inserted again.
    form.CbAy->setCurrentIndex(form.CbAy->findData(4));

    // Three months times the number of fuels; a repeated fill for April would give four.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM AKARYAKIT_BAYI_SATIS "
                                    "WHERE YIL = 2024 AND AY IN (2, 3, 4)"))
                  .toInt(),
              3 * FuelCount())
        << "each chosen month once, April chosen twice";
    // The dataset's first record is Motorin, so locating it must end on row 0.
    ASSERT_TRUE(form.QFiyat->locate(QStringLiteral("AKARYAKIT"), QStringLiteral("Motorin")));
    EXPECT_EQ(form.QFiyat->currentRow(), 0) << "fuel kinds in their order";
}

// Takes one price from the keystrokes through the delegate and the dataset to the table, where the
// look-up by date reads it back.
TEST_F(ReferenceScreens, PricesAreTypedTheTurkishWayAndPostedOnClose)
{
    auto form = std::make_unique<TFrmAkaryakitBayiSatis>();
    form->CbYil->setCurrentIndex(form->CbYil->findData(2024));
    form->CbAy->setCurrentIndex(form->CbAy->findData(1));
    // Locating the fuel sets the current row, from which the cell is built; G_15 is the 15th of
    // the month.
    ASSERT_TRUE(form->QFiyat->locate(QStringLiteral("AKARYAKIT"), QStringLiteral("Motorin")));
    const int column = form->QFiyat->fieldIndex(QStringLiteral("G_15"));
    const QModelIndex cell = form->GridFiyat->model()->index(form->QFiyat->currentRow(), column);
    auto *delegate =
        qobject_cast<NumberCellDelegate *>(form->GridFiyat->itemDelegateForColumn(column));
    ASSERT_NE(delegate, nullptr);
    ScriptedDialogs dialogs;
    // The editor is made without a parent and is thus owned by the unique_ptr. No window has to be
    // shown for the delegate to work.
    std::unique_ptr<QWidget> widget(delegate->createEditor(nullptr, {}, cell));
    auto *editor = qobject_cast<AmountEdit *>(widget.get());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("1.045,12345"));
    delegate->setModelData(editor, form->GridFiyat->model(), cell);
    // Letters never get into the editor: the price stays.
    TypeText(editor, QStringLiteral("kırk"));
    // Writes the editor back a second time: since the letters were not taken in, the cell must
    // keep its amount and no message may appear.
    delegate->setModelData(editor, form->GridFiyat->model(), cell);
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_EQ(cell.data().toString(), QStringLiteral("1.045,12345"));
    // The editor is emptied first, so the amount seen afterwards must have been loaded from the
    // cell and cannot be left over from typing.
    editor->setValue(std::nullopt);
    delegate->setEditorData(editor, cell);
    EXPECT_EQ(editor->displayText(editor->value()), QStringLiteral("1.045,12345"));
    // The price is still to be posted at this point. Closing does it, and the function then finds
    // 1045.12345 for 15 January 2024.
    form->close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT FN_GET_AKARYAKIT_FIYAT(:a, '2024-01-15')::text"),
                     {{QStringLiteral(":a"), FuelId(QStringLiteral("Motorin"))}})
                  .toString(),
              QStringLiteral("1045.12345"));
}

// Motorin has published prices for February and March, Otogaz has none. Restoring February must
// replace Motorin's prices, keep Otogaz's typed ones and not bring in March.
TEST_F(ReferenceScreens, RestoringTheShownMonthTakesThePublishedPricesOfFuelsThatHaveThem)
{
    const int motorin = FuelId(QStringLiteral("Motorin"));
    const int lpg = FuelId(QStringLiteral("Otogaz"));
    sql(QStringLiteral("INSERT INTO ORJ_AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_1, G_2) "
                       "VALUES (:m, 2024, 2, 40, 41), (:m, 2024, 3, 50, 51)"),
        {{QStringLiteral(":m"), motorin}});
    TFrmAkaryakitBayiSatis form;
    form.CbYil->setCurrentIndex(form.CbYil->findData(2024));
    form.CbAy->setCurrentIndex(form.CbAy->findData(2));
    // Comes after the month is chosen because that creates the rows; before it the update would
    // find nothing to change.
    sql(QStringLiteral("UPDATE AKARYAKIT_BAYI_SATIS SET G_1 = 45, G_2 = 46 "
                       "WHERE YIL = 2024 AND AY = 2 AND AKARYAKIT_ID IN (:m, :l)"),
        {{QStringLiteral(":m"), motorin}, {QStringLiteral(":l"), lpg}});

    ScriptedDialogs dialogs;
    // Answers are queued ahead of the question. After "no" both fuels keep 45, which gives the sum
    // of 90.
    dialogs.answer(mrNo);
    form.acGeriYukle->trigger();
    EXPECT_EQ(scalar(QStringLiteral("SELECT sum(G_1) FROM AKARYAKIT_BAYI_SATIS")).toInt(), 90);
    dialogs.answer(mrYes);
    form.acGeriYukle->trigger();
    // Each message is recorded as title and text. The list has the question twice and the closing
    // note once, so the declined restore reported nothing.
    EXPECT_THAT(
        dialogs.messages(),
        ElementsAre(QStringLiteral("Akaryakıt Fiyatları Yenileme İşlemi|Varsa El İle Girilen "
                                   "Akaryakıt Fiyatları Programın Orjinal \n Verileri  ile "
                                   "Yenilenecektir.\nBu işlem geri alınamaz, ONAYLIYOR "
                                   "MUSUNUZ ?"),
                    QStringLiteral("Akaryakıt Fiyatları Yenileme İşlemi|Varsa El İle Girilen "
                                   "Akaryakıt Fiyatları Programın Orjinal \n Verileri  ile "
                                   "Yenilenecektir.\nBu işlem geri alınamaz, ONAYLIYOR "
                                   "MUSUNUZ ?"),
                    QStringLiteral("Bilgi..!|Akaryakıt Fiyatları Güncellenmiştir.")));
    // The comparison with Motorin's id sorts false before true, so Otogaz comes first with its
    // typed 45 and 46. March's published 50 and 51 would add a third row.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT AKARYAKIT_ID = :m, G_1, G_2 FROM AKARYAKIT_BAYI_SATIS "
                                    "WHERE G_1 IS NOT NULL ORDER BY 1"),
                     {{QStringLiteral(":m"), motorin}}),
              (QStringList{QStringLiteral("false|45|46"), QStringLiteral("true|40|41")}));
    // The open dataset must have been read again, as it was loaded before the prices were changed.
    ASSERT_TRUE(form.QFiyat->locate(QStringLiteral("AKARYAKIT_ID"), motorin));
    EXPECT_EQ(form.QFiyat->asString(QStringLiteral("G_1")), QStringLiteral("40"));
}

// Goes through the replacement of the whole table three times: without published prices, with
// them, and without the permission.
TEST_F(ReferenceScreens, ReplacingAFuelTableNeedsItsPublishedCopyAndPermission19)
{
    const int motorin = FuelId(QStringLiteral("Motorin"));
    TFrmAkaryakitAylikBayiSatis form;
    EXPECT_EQ(form.CbYil->itemText(form.CbYil->count() - 1), QStringLiteral("2022"));
    EXPECT_EQ(form.LblYilBandi->text(), QString::number(kThisYear));
    EXPECT_EQ(VisibleTitles(form.GridFiyat).mid(0, 3),
              (QStringList{QStringLiteral("Akaryakıt"), QStringLiteral("Ocak"),
                           QStringLiteral("Şubat")}));
    // An update suffices, because opening the form has already created this year's rows.
    sql(QStringLiteral("UPDATE AKARYAKIT_AYLIK_BAYI_SATIS SET AY_1 = 33.5 WHERE AKARYAKIT_ID = :m"),
        {{QStringLiteral(":m"), motorin}});

    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    form.acTumunuGeriYukle->trigger();
    // With an empty published copy the replacement is called off. The 33.5 checked next shows that
    // the typed prices were not deleted first.
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Programın Orjinal Akaryakıt Fiyatları bulunamadı; girilmiş fiyatlar "
                             "değiştirilmedi."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM AKARYAKIT_AYLIK_BAYI_SATIS "
                                    "WHERE AY_1 = 33.5"))
                  .toInt(),
              1);

    // The published copy holds just 2023, not the shown year, to tell this action from the restore
    // of a single year.
    sql(QStringLiteral("INSERT INTO ORJ_AKARYAKIT_AYLIK_BAYI_SATIS (AKARYAKIT_ID, YIL, AY_1) "
                       "VALUES (:m, 2023, 31.25)"),
        {{QStringLiteral(":m"), motorin}});
    dialogs.answer(mrYes);
    form.acTumunuGeriYukle->trigger();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Akaryakıt Fiyatları Güncellenmiştir."));
    // The typed 33.5 is gone although the copy had no row for this year: the table takes over the
    // copy's one row, and the shown year is then filled with empty rows, whose sum is NULL.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT YIL, count(*), sum(AY_1) FROM AKARYAKIT_AYLIK_BAYI_SATIS "
                              "GROUP BY YIL ORDER BY YIL")),
        (QStringList{QStringLiteral("2023|1|31.25"),
                     QStringLiteral("%1|%2|-").arg(kThisYear).arg(FuelCount())}))
        << "the copy's rows, and empty rows again for the shown year";

    LogInWithout(19);
    // Remembers how many texts came before, so that just the two refusals are compared.
    const int shown = int(dialogs.texts().size());
    form.acTumunuGeriYukle->trigger();
    form.acGeriYukle->trigger();
    EXPECT_THAT(dialogs.texts().mid(shown),
                ElementsAre(PermissionDeniedText(), PermissionDeniedText()));
}

// The periods form a chain in which each one starts on the day the previous one ends. Deleting
// from the end alone keeps it free of gaps, and a new period takes its start from the focused one.
TEST_F(ReferenceScreens, FuelVatPeriodsAreDeletedFromTheLastAndANewOneStartsWhereTheFocusedEnds)
{
    sql(QStringLiteral("INSERT INTO AKARYAKIT_VERGI_ORANLARI (BASTARIHI, BITTARIHI, VERGIORANI) "
                       "VALUES ('2010-01-01', '2016-01-01', 18), ('2016-01-01', '2023-07-10', 18), "
                       "('2023-07-10', '2030-01-01', 20)"));
    auto form = std::make_unique<TFrmAkaryakitVergiOrani>();
    EXPECT_EQ(VisibleTitles(form->GridVergi),
              (QStringList{QStringLiteral("Başlangıç Tarihi"), QStringLiteral("Bitiş Tarihi"),
                           QStringLiteral("Vergi Oranı")}));
    ScriptedDialogs dialogs;
    // Row 1 is the middle period; taking it out would leave 2016 to 2023 without a rate.
    form->QVergi->moveTo(1);
    form->acSil->trigger();
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Vergi Oranları Sondan Başlayarak Silebilirsiniz!")));
    EXPECT_EQ(form->QVergi->recordCount(), 3);

    form->QVergi->last();
    form->acSil->trigger();
    EXPECT_EQ(form->QVergi->recordCount(), 2);
    // After the last of three is deleted the cursor stands on the new last one, from which the
    // next insert takes its date.
    EXPECT_EQ(form->QVergi->currentRow(), 1);
    form->acYeni->trigger();
    // 10 July 2023 is the end of the focused second period.
    EXPECT_EQ(form->QVergi->asDate(QStringLiteral("BASTARIHI")), QDate(2023, 7, 10));
    // The start is filled in already, so the grid puts the focus on the end date.
    EXPECT_EQ(form->GridVergi->currentIndex().column(),
              form->QVergi->fieldIndex(QStringLiteral("BITTARIHI")));
    // The end date is deliberately left empty, which makes this an open period.
    form->QVergi->setValue(QStringLiteral("VERGIORANI"), 20);
    // Closing posts the new record; the table is read only afterwards.
    form->close();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT BASTARIHI::date, BITTARIHI::date, VERGIORANI "
                                    "FROM AKARYAKIT_VERGI_ORANLARI ORDER BY ID")),
              (QStringList{QStringLiteral("2010-01-01|2016-01-01|18"),
                           QStringLiteral("2016-01-01|2023-07-10|18"),
                           QStringLiteral("2023-07-10|-|20")}));
    // The function returns a factor and not a percentage: 20 becomes 1.20. The date lies in the
    // period without an end, so a NULL end must count as still running.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT FN_GET_AKARYAKIT_ORAN('2025-05-05')::numeric(6,2)::text"))
            .toString(),
        QStringLiteral("1.20"));

    LogInWithout(19);
    TFrmAkaryakitVergiOrani refused;
    const int shown = int(dialogs.texts().size());
    refused.acYeni->trigger();
    refused.acSil->trigger();
    EXPECT_THAT(dialogs.texts().mid(shown),
                ElementsAre(PermissionDeniedText(), PermissionDeniedText()));
    // The three stored periods are still there, so neither refused action added or removed a row.
    EXPECT_EQ(refused.QVergi->recordCount(), 3);
}

} // namespace
