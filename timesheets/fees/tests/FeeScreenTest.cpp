/*
 * Plays a user at the monthly fee screen with real clicks and key presses, then compares the grid,
 * the dialogs shown and the rows of DONEMSEL_YEMEK_YOL. Most steps go through openFees, which
 * queues a ModalDriver step before calling the opener, because the opener returns only once the
 * screen is closed. Checks inside a step see the screen while it is open; checks after openFees
 * see what closing left behind. The table is emptied before each test, so within one test the rows
 * of an earlier opening are the starting point of the next.
 */
#include "TfrmDonemselYemekYol.h"

#include "DatabaseTest.h"
#include "DbHelpers.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QBrush>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The period touches three calendar years: ten months of 2024, all of 2025 and two of 2026. The
// days don't cut a month: March 2024 counts whole although the period starts on the 15th.
const QDate kStart(2024, 3, 15);
const QDate kEnd(2026, 2, 10);
const QString kRefusal = QStringLiteral("Dönem başlangıç ve bitiş tarihlerini kontrol ediniz..!");
const QString kResetQuestion = QStringLiteral(
    "Mevcut değerler silineecek,\rBaşlangıç değerlerine geri dönecektir, Onaylıyor musunuz?");

TfrmDonemselYemekYol &screenOf(QWidget &window)
{
    // The cast is unchecked, so it holds only for windows that the driver matched by the name
    // frmDonemselYemekYol.
    return static_cast<TfrmDonemselYemekYol &>(window);
}

// Finds a cell by year and month, so tests don't depend on row numbers. The dataset's row and
// field positions are used directly as grid row and column, so the model must keep both orders.
// For the default period, 2025 and 3 give row 1 and the column of M3.
QModelIndex cell(TfrmDonemselYemekYol &screen, int year, int month)
{
    SqlDataSet &rows = *screen.QDonemselYemekYol;
    const int yil = rows.fieldIndex(QStringLiteral("YIL"));
    for (int row = 0; row < rows.recordCount(); ++row)
        if (rows.valueAt(row, yil).toInt() == year)
            return screen.GridDonemselYemekYol->model()->index(
                row, rows.fieldIndex(QStringLiteral("M%1").arg(month)));
    // A missing year fails the test but doesn't stop it; the caller goes on with an invalid index.
    ADD_FAILURE() << "no row of " << year;
    return {};
}

QStringList shownTitles(TfrmDonemselYemekYol &screen)
{
    QStringList titles;
    const QAbstractItemModel *model = screen.GridDonemselYemekYol->model();
    // Hidden columns are skipped because the dataset has more fields than the year and the twelve
    // months the user sees.
    for (int column = 0; column < model->columnCount(); ++column)
        if (!screen.GridDonemselYemekYol->isColumnHidden(column))
            titles << model->headerData(column, Qt::Horizontal).toString();
    return titles;
}

void settle()
{
    // The grid commits the editor, the screen stores the cell and then the
    // rest of the selection, each from the event queue.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::processEvents();
}

// With Shift the click extends the selection from the cell clicked before it to a rectangle, and
// the cell clicked last becomes the focused one, where typing opens the editor.
void clickCell(TfrmDonemselYemekYol &screen, const QModelIndex &index,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTableView *grid = screen.GridDonemselYemekYol;
    // A cell outside the visible part of the grid would give a point the click can't reach, so it
    // is scrolled into view first.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                      grid->visualRect(index).center());
}

QLineEdit *openEditor(QTableView *grid)
{
    // A closed editor can remain a child of the viewport until its deferred deletion runs, so only
    // a visible one counts as open.
    for (QLineEdit *editor : grid->viewport()->findChildren<QLineEdit *>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// Types over the selected cells as a user does: the first key opens the
// editor of the focused cell, Enter hands the amount over (unless the user
// goes straight for the close button).
void typeOverSelection(TfrmDonemselYemekYol &screen, const QString &text, bool enter = true)
{
    QTableView *grid = screen.GridDonemselYemekYol;
    grid->setFocus();
    // The first character goes to the grid, which opens the editor with it, and the rest goes to
    // the editor. "75" is sent as "7" and then "5"; sending it all to the grid would not show
    // which widget took the typing.
    QTest::keyClicks(grid, text.left(1));
    QLineEdit *editor = openEditor(grid);
    // No editor means the focused cell takes no typing. That is not reported as a failure, since
    // the test of a month outside the period relies on it.
    if (editor) {
        TypeText(editor, text.mid(1));
        if (enter)
            QTest::keyClick(editor, Qt::Key_Return);
    }
    settle();
}

// F2 opens the editor on the existing amount, which is then removed and confirmed, so an empty
// text is handed over instead of an untouched cell. The ASSERT leaves only this helper; the
// calling test carries on.
void emptyCell(TfrmDonemselYemekYol &screen, const QModelIndex &index)
{
    clickCell(screen, index);
    QTest::keyClick(screen.GridDonemselYemekYol, Qt::Key_F2);
    QLineEdit *editor = openEditor(screen.GridDonemselYemekYol);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
}

} // namespace

class FeeScreen : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DONEMSEL_YEMEK_YOL"));
    }

    // The stored months of the fee as "year|M1|...|M12".
    static QStringList stored(int dosyaId = 7, int yardimTip = 1)
    {
        // Filters by file and aid kind but not by screen kind or item, which is enough here
        // because these tests open the screen with kind 1 and item -1. A month without an amount
        // prints as "-", an emptied one as 0, so the two can be told apart.
        return rowsOf(
            QStringLiteral("SELECT YIL, M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, M11, M12 "
                           "FROM DONEMSEL_YEMEK_YOL WHERE DOSYA_ID = :f AND YARDIM_TIP = :y "
                           "ORDER BY YIL"),
            {{QStringLiteral(":f"), dosyaId}, {QStringLiteral(":y"), yardimTip}});
    }

    // Opens the fee screen of file 7 on the period and plays the step in it.
    static void openFees(const QDate &start, const QDate &end, ModalDriver::Step step,
                         int yardimTip = 1)
    {
        // The step is captured by reference, which holds because the driver and the opener both
        // finish before this method returns. The screen is closed here, so a step must not close
        // it itself.
        ModalDriver driver;
        driver.then(QStringLiteral("frmDonemselYemekYol"), [&step](QWidget &window) {
            step(window);
            screenOf(window).AcKapat->trigger();
        });
        ShowDonemselYemekYol(7, -1, 1, yardimTip, start, end, Decimal(100));
        EXPECT_TRUE(driver.done()) << "the fee screen never opened";
    }

    // Built anew with the fixture for each test, it records the dialog texts, so a test can also
    // prove that no question or warning came up.
    ScriptedDialogs dialogs;
};

TEST_F(FeeScreen, OpensOnTheYearsOfThePeriodWithTheMonthsOutsideItPassive)
{
    openFees(kStart, kEnd, [](QWidget &window) {
        TfrmDonemselYemekYol &screen = screenOf(window);
        // Checks the model's consistency as long as it lives, including during the reads below.
        QAbstractItemModelTester tester(screen.GridDonemselYemekYol->model());
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("Yemek Ücretleri"));
        EXPECT_EQ(screen.LblCapt->text(), QStringLiteral("Yemek Ücretleri"));
        EXPECT_EQ(screen.lblBaslangicTarihi->text(), QStringLiteral("15.03.2024"));
        EXPECT_EQ(screen.lblBitisTarihi->text(), QStringLiteral("10.02.2026"));
        EXPECT_EQ(screen.lblTemelUcret->text(), QStringLiteral("100,00"));
        const QAbstractItemModel *model = screen.GridDonemselYemekYol->model();
        EXPECT_THAT(shownTitles(screen),
                    ElementsAre("Yıl", "Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"));

        // February and March 2024 lie on either side of the period's start: the first must be grey
        // and locked, the second plain and editable.
        const QModelIndex outside = cell(screen, 2024, 2), inside = cell(screen, 2024, 3);
        EXPECT_EQ(model->data(outside, Qt::BackgroundRole).value<QBrush>().color(),
                  QColor(0xE0, 0xE0, 0xE0));
        EXPECT_FALSE(model->data(inside, Qt::BackgroundRole).isValid());
        EXPECT_FALSE(model->flags(outside) & Qt::ItemIsEditable);
        EXPECT_TRUE(model->flags(inside) & Qt::ItemIsEditable);
        EXPECT_EQ(model->data(inside).toString(), QStringLiteral("100,00"));
        // The year is locked even in a row whose months can be edited.
        const QModelIndex year =
            model->index(inside.row(), screen.QDonemselYemekYol->fieldIndex(QStringLiteral("YIL")));
        EXPECT_FALSE(model->flags(year) & Qt::ItemIsEditable);
    });
    EXPECT_THAT(stored(), ElementsAre("2024|-|-|100|100|100|100|100|100|100|100|100|100",
                                      "2025|100|100|100|100|100|100|100|100|100|100|100|100",
                                      "2026|100|100|-|-|-|-|-|-|-|-|-|-"));
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

TEST_F(FeeScreen, EachTypedMonthIsStoredAtOnceAndAnEmptiedOneHoldsZero)
{
    openFees(kStart, kEnd, [this](QWidget &window) {
        TfrmDonemselYemekYol &screen = screenOf(window);
        emptyCell(screen, cell(screen, 2025, 3));
        // Read while the screen is still open, which proves the month was stored on entry and not
        // on closing.
        EXPECT_EQ(stored().at(1),
                  QStringLiteral("2025|100|100|0|100|100|100|100|100|100|100|100|100"));

        clickCell(screen, cell(screen, 2025, 4));
        // April to June are selected, so one typed 75 must reach three months.
        clickCell(screen, cell(screen, 2025, 6), Qt::ShiftModifier);
        typeOverSelection(screen, QStringLiteral("75"));
        EXPECT_EQ(stored().at(1),
                  QStringLiteral("2025|100|100|0|75|75|75|100|100|100|100|100|100"));
        EXPECT_EQ(screen.GridDonemselYemekYol->selectionModel()->selectedIndexes().size(), 3)
            << "the selection stays for the next amount";

        // From the empty January of the first year to its March: the two
        // months outside the period stay empty.
        clickCell(screen, cell(screen, 2024, 1));
        // The second click leaves the focus on March, the one editable cell of the three; the
        // editor opens there. With January focused no editor would open and the amount would go
        // nowhere.
        clickCell(screen, cell(screen, 2024, 3), Qt::ShiftModifier);
        typeOverSelection(screen, QStringLiteral("60,5"));
        // A lone month outside the period takes nothing.
        clickCell(screen, cell(screen, 2026, 5));
        typeOverSelection(screen, QStringLiteral("9"));
        // Two years at once, down one column.
        clickCell(screen, cell(screen, 2025, 1));
        // The selection is a block of two rows by two columns: January and February of 2025 and of
        // 2026. The months between them in time are not part of it, so March 2025 keeps its 0.
        clickCell(screen, cell(screen, 2026, 2), Qt::ShiftModifier);
        typeOverSelection(screen, QStringLiteral("110"));
        // Typed over July and August and closed at once: nothing is lost.
        clickCell(screen, cell(screen, 2025, 7));
        clickCell(screen, cell(screen, 2025, 8), Qt::ShiftModifier);
        // Without Enter the editor is still open when openFees triggers AcKapat. Closing must
        // therefore store the focused month and also fill the other selected one.
        typeOverSelection(screen, QStringLiteral("42"), false);
    });
    EXPECT_THAT(stored(), ElementsAre("2024|-|-|60.5|100|100|100|100|100|100|100|100|100",
                                      "2025|110|110|0|75|75|75|42|42|100|100|100|100",
                                      "2026|110|110|-|-|-|-|-|-|-|-|-|-"));
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

TEST_F(FeeScreen, AReopenedPeriodKeepsTheTypedMonthsAndTheResetPutsTheDefaultBackWhenAgreed)
{
    openFees(kStart, kEnd, [](QWidget &window) {
        TfrmDonemselYemekYol &screen = screenOf(window);
        clickCell(screen, cell(screen, 2025, 6));
        typeOverSelection(screen, QStringLiteral("80"));
    });
    openFees(kStart, QDate(2025, 12, 31), [](QWidget &) {});
    EXPECT_EQ(stored().size(), 2) << "the 2026 row goes";
    // An earlier start adds a 2023 row, and the 2026 row dropped by the previous opening is made
    // again with the default in January and February.
    openFees(QDate(2023, 3, 1), kEnd, [](QWidget &) {});
    EXPECT_EQ(stored().first(), QStringLiteral("2023|-|-|100|100|100|100|100|100|100|100|100|100"));

    // The answers are used in order: the first reset is declined, the second agreed to.
    dialogs.answer(mrNo).answer(mrYes);
    openFees(kStart, QDate(2026, 5, 31), [this](QWidget &window) {
        TfrmDonemselYemekYol &screen = screenOf(window);
        // March to May 2026 hold 0, not 100: they join a row that already exists, while a year new
        // to the table gets the default amount. The typed 80 of June 2025 has survived all the
        // reopenings.
        EXPECT_THAT(stored(), ElementsAre("2024|-|-|100|100|100|100|100|100|100|100|100|100",
                                          "2025|100|100|100|100|100|80|100|100|100|100|100|100",
                                          "2026|100|100|0|0|0|-|-|-|-|-|-|-"));
        screen.AcBaslangicDegerleri->trigger();
        EXPECT_EQ(stored().at(2), QStringLiteral("2026|100|100|0|0|0|-|-|-|-|-|-|-"));
        screen.AcBaslangicDegerleri->trigger();
        // The cell is looked up again after the reset, because an index taken before the rows were
        // reloaded may no longer be valid.
        EXPECT_EQ(screen.GridDonemselYemekYol->model()->data(cell(screen, 2026, 4)).toString(),
                  QStringLiteral("100,00"))
            << "the grid shows the stored rows again";
        EXPECT_EQ(shownTitles(screen).size(), 13) << "with the year and the months only";
    });
    EXPECT_THAT(dialogs.texts(), ElementsAre(kResetQuestion, kResetQuestion));
    EXPECT_THAT(stored(), ElementsAre("2024|-|-|100|100|100|100|100|100|100|100|100|100",
                                      "2025|100|100|100|100|100|100|100|100|100|100|100|100",
                                      "2026|100|100|100|100|100|-|-|-|-|-|-|-"));
}

TEST_F(FeeScreen, APeriodEndingBeforeItStartsOrWithoutADateIsRefusedAndTheRowsStay)
{
    openFees(kStart, kEnd, [](QWidget &) {});
    // Rows are stored first, so that a refused opening has something it could damage.
    const QStringList before = stored();
    // The opener is called directly: openFees expects a screen, and a refusal shows only a
    // message. The three cases are a reversed period, a missing start and a missing end.
    for (const auto &[start, end] :
         {std::pair(kEnd, kStart), std::pair(QDate(), kEnd), std::pair(kStart, QDate())})
        ShowDonemselYemekYol(7, -1, 1, 1, start, end, Decimal(100));
    EXPECT_EQ(dialogs.texts(), QStringList(3, kRefusal));
    EXPECT_EQ(stored(), before);
}

TEST_F(FeeScreen, TheCaptionNamesTheAidAndAnArchivedFilesFeesAreOnlyShown)
{
    openFees(
        kStart, kEnd,
        [](QWidget &window) { EXPECT_EQ(window.windowTitle(), QStringLiteral("Yol Ücretleri")); },
        2);
    ModalDriver driver;
    driver.then(QStringLiteral("frmDonemselYemekYol"), [](QWidget &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Yemek ve Yol Ücretleri"));
        screenOf(window).AcKapat->trigger();
    });
    ShowDonemselYemekYol(7, -1, 1, 3, kStart, kEnd, Decimal(100));

    const int archived = scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, ARSIV) "
                                               "VALUES ('2024/9', 1) RETURNING DOSYA_ID"))
                             .toInt();
    // Hands the rows of both aid kinds stored above to the archived file, since opening that file
    // would not create any.
    sql(QStringLiteral("UPDATE DONEMSEL_YEMEK_YOL SET DOSYA_ID = :f"),
        {{QStringLiteral(":f"), archived}});
    const QStringList before = stored(archived, 2);
    driver.then(QStringLiteral("frmDonemselYemekYol"), [](QWidget &window) {
        TfrmDonemselYemekYol &screen = screenOf(window);
        EXPECT_FALSE(screen.AcBaslangicDegerleri->isEnabled());
        EXPECT_FALSE(screen.GridDonemselYemekYol->model()->flags(cell(screen, 2025, 1)) &
                     Qt::ItemIsEditable);
        screen.AcKapat->trigger();
    });
    // For a file that isn't archived, this period would replace the years 2024 to 2026 with a 2020
    // row of 5. Unchanged rows therefore show that opening wrote nothing.
    ShowDonemselYemekYol(archived, -1, 1, 2, QDate(2020, 1, 1), QDate(2020, 12, 31), Decimal(5));
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_EQ(stored(archived, 2), before);
}
