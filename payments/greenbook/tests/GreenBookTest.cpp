/*
 * Drives the green book form against a test database and checks both what the form shows and what
 * is stored. Tests prepare items and payment rows through the fixture, open the form silently, act
 * on its actions, data sets or grid cells, then read the tables back with SQL. Closing the form
 * triggers the payment recompute, whose works-done step is the real one while the cover step only
 * counts its runs. Scripted dialogs supply the answers and record the messages. A change to the
 * payment's own record needs reopen() before the form is opened, since the form relies on session
 * values.
 */
#include "AppError.h"
#include "GreenBookRows.h"
#include "PaymentRecompute.h"
#include "QuantityFixture.h"
#include "QuantityRows.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "TFrmYapilanIslerListesi.h"
#include "TFrmYesilDefter.h"

#include "MainWindowGlobals.h"
#include "GridTyping.h"
#include "Session.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// The service file of the payment tests with the green book's recompute
// wired to the real works-done list; the price difference and the covers are
// recorded only.
class GreenBook : public QuantityFixture
{
protected:
    // The base fixture comes first. The works-done step opens its list silently and closes it
    // again, and the captured this is valid only as long as the fixture, so TearDown must unhook
    // the steps.
    void SetUp() override
    {
        QuantityFixture::SetUp();
        PaymentRecomputeSteps steps;
        steps.worksDone = [] {
            ShowYapilanIslerListesi(true);
            CloseYapilanIslerListesi();
        };
        steps.covers = [this] { ++coverRuns; };
        SetPaymentRecomputeSteps(steps);
    }
    void TearDown() override
    {
        // Frees a form that a test left open, for example after a failed ASSERT; deleting null is
        // harmless when it was closed already. The steps are cleared next because their lambda
        // points at this fixture.
        delete YesilDefter();
        SetPaymentRecomputeSteps({});
        QuantityFixture::TearDown();
    }

    // An item with unit price 25 and quantity 100, so expected amounts are easy to work out: a
    // measured quantity of 4 gives 100.00.
    int pricedItem(const QString &code, int kind = 11)
    {
        return item(code, kind, QStringLiteral("BIRIM_FIYATI, MIKTAR"), QStringLiteral("25, 100"));
    }

    QString paymentColumn(const QString &column) const
    {
        // The column name is put into the text because SQL cannot bind a name as a parameter. Null
        // becomes 0 and the cast fixes two decimals, so amounts compare as strings such as
        // "100.00".
        return scalar(QStringLiteral("SELECT coalesce(%1, 0)::numeric(18,2)::text FROM "
                                     "DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h")
                          .arg(column),
                      {{QStringLiteral(":h"), payment}})
            .toString();
    }

    // Counts in the database rather than in the form, so rows the form filters out are included.
    int rowsOfPayment() const
    {
        return scalar(QStringLiteral("SELECT count(*) FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h"),
                      {{QStringLiteral(":h"), payment}})
            .toInt();
    }

    // Silent opening leaves the form alive without a modal loop, so the test can work on it. It
    // stays open until CloseYesilDefter or TearDown.
    TFrmYesilDefter *open()
    {
        ShowYesilDefter(true);
        TFrmYesilDefter *form = YesilDefter();
        EXPECT_NE(form, nullptr);
        return form;
    }

    // Makes the item's row current, which the detail lines and the row actions depend on. False
    // means the form does not list the item, and one test below uses that to prove a row is
    // hidden.
    bool moveToItem(TFrmYesilDefter *form, int dosyaPozId)
    {
        return form->QHakedisMetraj->locate(QStringLiteral("DOSYA_POZ_ID"), dosyaPozId);
    }

    ScriptedDialogs dialogs;
    int coverRuns = 0;
};

TEST_F(GreenBook, TypedDetailLineIsRetotalledAndStoredByTheClose)
{
    const int id = pricedItem(QStringLiteral("H1"));
    row(payment, id);
    TFrmYesilDefter *form = open();
    ASSERT_TRUE(moveToItem(form, id));
    // Called directly instead of through the action; it must leave a new detail line in edit mode,
    // which the next check requires before values are set.
    form->AcDetayliGirisExecute();
    ASSERT_TRUE(form->QHakedisMetrajDetay->isEditing());
    form->QHakedisMetrajDetay->setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Ocak"));
    form->QHakedisMetrajDetay->setValue(QStringLiteral("MIKTAR"), 4);
    form->PostDetailLine();
    // The row's quantity is already 4 before the form closes, so posting the line re-totals it
    // without waiting for the recompute.
    EXPECT_EQ(form->QHakedisMetraj->asDecimal(QStringLiteral("MIKTAR")), Decimal(4));
    CloseYesilDefter();
    EXPECT_EQ(YesilDefter(), nullptr);
    // 4 times the unit price of 25 gives 100.00, written by the works-done step that the close
    // started.
    EXPECT_EQ(paymentColumn(QStringLiteral("HAKEDIS_TUTARI")), QStringLiteral("100.00"));
    EXPECT_EQ(coverRuns, 1);

    // Opening and closing again without a change must leave the amount alone, neither doubled nor
    // cleared, yet the recompute runs once more and takes the counter to 2.
    ShowYesilDefter(true);
    CloseYesilDefter();
    EXPECT_EQ(paymentColumn(QStringLiteral("HAKEDIS_TUTARI")), QStringLiteral("100.00"));
    EXPECT_EQ(coverRuns, 2);
}

// A line the timesheet transfer wrote takes no typing in the grid and no
// change at the save; a line typed in the book stays editable, and a grouped
// item's transferred quantity too.
TEST_F(GreenBook, TransferredTimesheetLinesAreReadOnly)
{
    const int id = pricedItem(QStringLiteral("H1"));
    const int metraj = row(payment, id);
    // The stored procedure writes the first line, with quantity 6, as a timesheet transfer does.
    // The second line is inserted unlocked with quantity 2, so the row starts at 8.
    sql(QStringLiteral("SELECT SP_PUANTAJ_MIKTAR_AKTAR(:h, :p, :m, 'PUANTAJ_4', 'Puantaj', NULL, "
                       "6, 0, 2::smallint)"),
        {{QStringLiteral(":h"), payment},
         {QStringLiteral(":p"), id},
         {QStringLiteral(":m"), metraj}});
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, ACIKLAMA, MIKTAR, "
                       "KILITLI) VALUES (:m, 2, 'Elle', 2, 0)"),
        {{QStringLiteral(":m"), metraj}});
    RetotalQuantities(payment, id, QStringLiteral("11"));
    TFrmYesilDefter *form = open();
    form->show();
    // typeInto finds the cell editor through the application's focus widget, which needs the form
    // to be shown and active.
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(moveToItem(form, id));
    form->AcYesilDefterDetayGoster->setChecked(true);
    QTableView *grid = form->grYesilDefterDetay;
    SqlDataSet *lines = form->QHakedisMetrajDetay;
    ASSERT_EQ(lines->recordCount(), 2);
    const int quantity = lines->fieldIndex(QStringLiteral("MIKTAR"));
    const int text = lines->fieldIndex(QStringLiteral("ACIKLAMA"));
    // Types into the cell as a user does: F2, the digits, Return.
    auto typeInto = [&](int line, int column, const QString &keys) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(line, column));
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        // If F2 opened no editor, the focus is still on the grid or nowhere. That is how a
        // read-only cell shows itself, and the helper returns false without typing.
        if (!editor || editor == grid)
            return false;
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->selectAll();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
            spin->selectAll();
        QTest::keyClicks(editor, keys);
        // The grid hands the typed value over as the editor closes.
        const QModelIndex cell = grid->currentIndex();
        // The delegate hands the value over explicitly, then Escape closes the editor without
        // committing a second time.
        grid->itemDelegateForIndex(cell)->setModelData(editor, grid->model(), cell);
        QTest::keyClick(editor, Qt::Key_Escape);
        return true;
    };
    const auto stored = [&] {
        return rowsOf(QStringLiteral("SELECT ACIKLAMA || '|' || MIKTAR FROM HAKEDIS_METRAJ_DETAY "
                                     "WHERE METRAJ_ID = :m ORDER BY SIRA_NO"),
                      {{QStringLiteral(":m"), metraj}});
    };

    // Both cells of the transferred line refuse an editor, while the hand-typed line accepts 5 in
    // place of 2. The stored lines are then 6 and 5, and the row's total becomes 11.
    EXPECT_FALSE(typeInto(0, quantity, QStringLiteral("9")));
    EXPECT_FALSE(typeInto(0, text, QStringLiteral("Değişti")));
    EXPECT_TRUE(typeInto(1, quantity, QStringLiteral("5")));
    form->PostDetailLine();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("Puantaj|6"), QStringLiteral("Elle|5")}));
    EXPECT_EQ(columnsOf(metraj, QStringLiteral("MIKTAR")), QStringLiteral("11"));

    // What gets past the grid is refused at the save, and the line shows what
    // is stored.
    grid->setCurrentIndex(grid->model()->index(0, text));
    // Selecting the grid cell must also move the data set to that line; otherwise the edit below
    // would hit the second line, which may be changed.
    ASSERT_EQ(lines->currentRow(), 0);
    lines->edit();
    lines->setValue(QStringLiteral("MIKTAR"), 9);
    // Writing through the data set goes round the grid's flags, so this reaches the check made on
    // saving. The refusal must also end the edit and bring back the stored 6 in place of the typed
    // 9.
    EXPECT_THROW(form->PostDetailLine(), AppError);
    EXPECT_FALSE(lines->isEditing());
    EXPECT_EQ(lines->asDecimal(QStringLiteral("MIKTAR")), Decimal(6));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("Puantaj|6"), QStringLiteral("Elle|5")}));

    // A grouped item's transferred quantity may be typed, its text not.
    EXPECT_TRUE(LineFieldEditable(true, 21, QStringLiteral("MIKTAR")));
    EXPECT_FALSE(LineFieldEditable(true, 21, QStringLiteral("ACIKLAMA")));
    EXPECT_FALSE(LineFieldEditable(true, 11, QStringLiteral("YUZDE")));
    EXPECT_TRUE(LineFieldEditable(false, 11, QStringLiteral("ACIKLAMA")));
}

TEST_F(GreenBook, PrintsOfAnEmptyBookSayWhyNothingComes)
{
    // The payment has no rows here. Both prints are triggered through their actions, and the
    // messages are compared in that order.
    TFrmYesilDefter *form = open();
    form->AcYazdir->trigger();
    form->AcTumPuantajYazdir->trigger();
    EXPECT_EQ(dialogs.texts(),
              QStringList({QStringLiteral("Yeşil defterde yazdırılacak kalem bulunmamaktadır."),
                           QStringLiteral("Bu hakedişin kalemlerinde yazdırılacak puantaj "
                                          "cetveli bulunmamaktadır.")}));
    CloseYesilDefter();
}

TEST_F(GreenBook, DeletingALineAsksAndReTotalsTheRow)
{
    const int id = pricedItem(QStringLiteral("H1"));
    const int metraj = row(payment, id);
    line(metraj, QStringLiteral("3"));
    line(metraj, QStringLiteral("4"));
    RetotalQuantities(payment, id, QStringLiteral("11"));
    TFrmYesilDefter *form = open();
    ASSERT_TRUE(moveToItem(form, id));
    ASSERT_EQ(form->QHakedisMetrajDetay->recordCount(), 2);
    // Answers are queued before the call that asks. After a No both lines remain and the total is
    // still 3 + 4 = 7.
    dialogs.answer(mrNo);
    form->DeleteDetailLine();
    EXPECT_EQ(columnsOf(metraj, QStringLiteral("MIKTAR")), QStringLiteral("7"));
    dialogs.answer(mrYes);
    form->DeleteDetailLine();
    // The first line, 3, is the current one after opening, so a Yes removes it and leaves 4. The
    // running total follows the quantity, and the confirmation has been asked twice by then.
    EXPECT_EQ(columnsOf(metraj, QStringLiteral("MIKTAR, TOPLAM_MIKTAR")), QStringLiteral("4|4"));
    EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("Silmek İstediğinizden Emin misiniz?")));
}

TEST_F(GreenBook, SecondLineOfARowGetsTheNextOrderNumber)
{
    const int id = pricedItem(QStringLiteral("H1"));
    const int metraj = row(payment, id);
    line(metraj, QStringLiteral("2"));
    // The single line is given number 3 on purpose, so the next number must follow the highest one
    // and be 4; counting the lines would give 2. A row without lines starts at 1.
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ_DETAY SET SIRA_NO = 3"));
    EXPECT_EQ(NextLineNo(metraj), 4);
    EXPECT_EQ(NextLineNo(row(payment, pricedItem(QStringLiteral("H2")))), 1);
}

TEST_F(GreenBook, DeletingARowTakesTheGeneratedSubItemsOfLabourItemsOnly)
{
    const int labour = item(QStringLiteral("L1"), 1);
    const int overtime = subItem(labour, QStringLiteral("L1/1"), 1);
    const int meal = subItem(labour, QStringLiteral("L1/4"), 1);
    const int plain = pricedItem(QStringLiteral("M1"));
    const int plainSub = subItem(plain, QStringLiteral("M1/1"), 11);
    // Five rows in this payment: a labour item with two sub-items, and a priced item with one.
    for (int id : {labour, overtime, meal, plain, plainSub})
        row(payment, id);
    const int other = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                                 QStringLiteral("2024-02-29"));
    // A row for the same overtime item in a second payment shows whether a deletion reaches beyond
    // the active one. Its rows are counted beforehand instead of assuming a number.
    row(other, overtime);
    const auto rowsOfOther = [&] {
        return scalar(QStringLiteral("SELECT count(*) FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h"),
                      {{QStringLiteral(":h"), other}})
            .toInt();
    };
    const int otherBefore = rowsOfOther();

    TFrmYesilDefter *form = open();
    ASSERT_TRUE(moveToItem(form, labour));
    dialogs.answer(mrYes);
    form->AcSilExecute();
    EXPECT_EQ(dialogs.messages().value(0),
              QStringLiteral("Kayıt Silme İşlemi|Seçili Kalem Bilgisi Silinecek.\nBu silme işlemi "
                             "geri alınamaz, ONAYLIYOR MUSUNUZ ?"));
    // Deleting the labour row takes its two sub-item rows along, so 5 rows become 2. Deleting the
    // priced row removes that row alone and leaves its sub-item, so 1 remains.
    EXPECT_EQ(rowsOfPayment(), 2);
    ASSERT_TRUE(moveToItem(form, plain));
    dialogs.answer(mrYes);
    form->AcSilExecute();
    EXPECT_EQ(rowsOfPayment(), 1);
    EXPECT_EQ(rowsOfOther(), otherBefore);
    CloseYesilDefter();
}

TEST_F(GreenBook, RowsThatAreNotDeletedSayWhy)
{
    const int carried = pricedItem(QStringLiteral("C1"));
    // Four rows, each refused for its own reason: a quantity carried from earlier payments, a
    // labour sub-item, a group's sub-item without a quantity, and one with a quantity of 3.
    row(payment, carried, QStringLiteral("ONCEKI_MIKTAR = 2"));
    const int labour = item(QStringLiteral("L1"), 1);
    const int overtime = subItem(labour, QStringLiteral("L1/1"), 1);
    const int group = item(QStringLiteral("G1"), 21);
    const int empty = subItem(group, QStringLiteral("G1.1"), 21);
    const int filled = subItem(group, QStringLiteral("G1.2"), 21);
    row(payment, overtime);
    row(payment, empty, QStringLiteral("MIKTAR = 0"));
    row(payment, filled, QStringLiteral("MIKTAR = 3"));
    const int before = rowsOfPayment();

    TFrmYesilDefter *form = open();
    // The overtime sub-item is filtered out by default and moveToItem could not find it, so
    // sub-items are switched on first.
    form->cbAltKalemler->setChecked(true);
    // The loop order is the order of the expected messages. No answer is queued, because these
    // deletions are refused before a confirmation is asked.
    for (int id : {carried, overtime, empty, filled}) {
        ASSERT_TRUE(moveToItem(form, id)) << id;
        form->AcSilExecute();
    }
    EXPECT_EQ(dialogs.texts(),
              QStringList(
                  {QStringLiteral("Önceki Hakediş Miktarı dolu olan Kalem Silinemez..!"),
                   QStringLiteral("\"L1\" Kalemi için;\nHesaplanan Fazla Mesai/Çalışma Miktarının "
                                  "Aktarılacağı Kalemdir.\nBu Kalemi Silmek için \"L1\" Kaleminin "
                                  "Silinmesi Yeterli Olacaktır."),
                   QStringLiteral("\"G1.1\" Kalemi için;\nHerhangi bir miktar girişi yoktur.\nBu "
                                  "Kalemi Silmek için Dosya Sözleşme Pozları Ekranından Silmeniz "
                                  "Gerekmektedir."),
                   QStringLiteral("\"G1\" Kalemi için;\nAlt Grup Bilgisidir.\nBu Kalemi Silmek "
                                  "için \"G1\" Kaleminin Silinmesi Yeterli Olacaktır.")}));
    EXPECT_EQ(rowsOfPayment(), before);
    CloseYesilDefter();
}

TEST_F(GreenBook, ServiceFilesHideSubItemsUntilAskedForThem)
{
    const int labour = item(QStringLiteral("L1"), 1);
    const int overtime = subItem(labour, QStringLiteral("L1/1"), 1);
    const int group = item(QStringLiteral("G1"), 21);
    const int groupRow = subItem(group, QStringLiteral("G1.1"), 21);
    for (int id : {labour, overtime, group, groupRow})
        row(payment, id);
    TFrmYesilDefter *form = open();
    // The form has not been shown, so isVisible() would be false for both boxes; isVisibleTo tells
    // whether they would appear along with the form.
    EXPECT_TRUE(form->cbAltKalemler->isVisibleTo(form));
    EXPECT_FALSE(form->cbTumKalemler->isVisibleTo(form));
    // Of the four rows only the labour item's sub-item is left out. The group's sub-item G1.1
    // stays listed, so the filter treats the two kinds of sub-item differently.
    EXPECT_EQ(form->QHakedisMetraj->recordCount(), 3);
    EXPECT_FALSE(moveToItem(form, overtime));
    form->cbAltKalemler->setChecked(true);
    EXPECT_EQ(form->QHakedisMetraj->recordCount(), 4);
    form->cbAltKalemler->setChecked(false);
    EXPECT_EQ(form->QHakedisMetraj->recordCount(), 3);
    CloseYesilDefter();
}

TEST_F(GreenBook, MultiMonthPaymentsOpenNoTimesheetsAndTediyeQuantitiesAreZeroed)
{
    const int id = pricedItem(QStringLiteral("H1"));
    const int metraj = row(payment, id, QStringLiteral("MIKTAR = 5"));
    // The later end date makes the payment span several months, and reopen() has to reload the
    // session before gHakedisCokAylik reflects it.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET TEDIYE = 1, BIT_TARIHI = '2024-02-29' WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    reopen();
    ASSERT_TRUE(gHakedisCokAylik);
    TFrmYesilDefter *form = open();
    EXPECT_FALSE(form->AcPuantaj->isEnabled());
    // Opening the form is enough to turn the stored 5 into 0; nothing has been typed and the form
    // is not closed yet.
    EXPECT_EQ(columnsOf(metraj, QStringLiteral("MIKTAR")), QStringLiteral("0"));
    CloseYesilDefter();
}

TEST_F(GreenBook, TimerTakesTheMissingItemsInUnlessThePaymentIsLocked)
{
    // The items exist in the file but have no rows in the payment yet; adding such rows is what
    // the timer does.
    pricedItem(QStringLiteral("N1"));
    pricedItem(QStringLiteral("N2"));
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    reopen();
    TFrmYesilDefter *form = open();
    // The timer's method is called directly, so the test does not wait for an event loop. On a
    // locked payment it must add nothing.
    form->Timer1Timer();
    EXPECT_EQ(rowsOfPayment(), 0);
    CloseYesilDefter();

    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 0 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    // The lock is read with the payment, so the form is closed and the payment reopened before the
    // unlocked case is tried.
    reopen();
    form = open();
    form->Timer1Timer();
    // The two new items and the staff item of the file.
    EXPECT_EQ(rowsOfPayment(), 3);
    EXPECT_EQ(form->QHakedisMetraj->recordCount(), 3);
    CloseYesilDefter();
}

} // namespace

namespace {

// A clerk's typing in the detail grid: the cell of a column of the current
// line, typed and left with Tab or Return.
class GreenBookTyping : public GreenBook
{
protected:
    TFrmYesilDefter *openShown(int itemId)
    {
        // Unlike the other tests the form is really shown and made active, because key events need
        // a focused cell.
        TFrmYesilDefter *form = open();
        form->show();
        QApplication::setActiveWindow(form);
        EXPECT_TRUE(moveToItem(form, itemId));
        return form;
    }
    void typeCell(TFrmYesilDefter *form, const char *field, const QString &text, Qt::Key leave)
    {
        // The current row is asked for at each call, so typing follows the data set on to a newly
        // started line.
        TypeIntoCell(form->grYesilDefterDetay, form->QHakedisMetrajDetay->currentRow(),
                     form->QHakedisMetrajDetay->fieldIndex(QLatin1String(field)), text, leave);
    }
    QString lines(int metraj) const
    {
        // Joins the lines in their order number, for example "Ocak=10|Şubat=9.5". With no lines
        // string_agg gives null, which reads back as an empty string.
        return scalar(QStringLiteral("SELECT string_agg(ACIKLAMA || '=' || MIKTAR::text, '|' "
                                     "ORDER BY SIRA_NO) FROM HAKEDIS_METRAJ_DETAY WHERE "
                                     "METRAJ_ID = :m"),
                      {{QStringLiteral(":m"), metraj}})
            .toString();
    }
};

TEST_F(GreenBookTyping, TypedLinesAreStoredAndSurviveCloseAndReopen)
{
    const int id = pricedItem(QStringLiteral("H1"));
    const int metraj = row(payment, id);
    TFrmYesilDefter *form = openShown(id);
    form->AcDetayliGiris->trigger();
    typeCell(form, "ACIKLAMA", QStringLiteral("Ocak"), Qt::Key_Tab);
    typeCell(form, "MIKTAR", QStringLiteral("10"), Qt::Key_Return);
    // Down on the last line starts the next one, as it does for a clerk; the form's own methods
    // are not called for it.
    QTest::keyClick(form->grYesilDefterDetay, Qt::Key_Down);
    typeCell(form, "ACIKLAMA", QStringLiteral("Şubat"), Qt::Key_Tab);
    // Typed with a decimal comma and stored as 9.5. No explicit post follows, so key handling and
    // the close have to store the second line between them.
    typeCell(form, "MIKTAR", QStringLiteral("9,5"), Qt::Key_Return);
    // Checked before the close, so a refused cell shows up here with its message rather than as a
    // missing line later.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    CloseYesilDefter();
    EXPECT_EQ(lines(metraj), QStringLiteral("Ocak=10|Şubat=9.5"));
    // 10 + 9.5 gives 19.5 for the row. After reopening there must be exactly two lines, so no
    // empty third line was left behind by the typing.
    EXPECT_EQ(columnsOf(metraj, QStringLiteral("MIKTAR")), QStringLiteral("19.5"));

    form = openShown(id);
    form->AcYesilDefterDetayGoster->setChecked(true);
    EXPECT_EQ(form->QHakedisMetrajDetay->recordCount(), 2);
    CloseYesilDefter();
}

TEST_F(GreenBookTyping, AQuantityThatIsNoNumberIsRefusedAndNothingIsStored)
{
    const int id = pricedItem(QStringLiteral("H1"));
    const int metraj = row(payment, id);
    TFrmYesilDefter *form = openShown(id);
    form->AcDetayliGiris->trigger();
    // A lone decimal comma gets past the editor as a keystroke but is no number, so the refusal
    // has to come with a message that quotes the typed text.
    typeCell(form, "MIKTAR", QStringLiteral(","), Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral(
                  "\"Hakediş Miktarı\" İçin Girilen , Geçerli Bir Tutar Değil..!")});
    CloseYesilDefter();
    // The started line held nothing valid, so the close must drop it: no detail line is stored and
    // the row shows no quantity.
    EXPECT_EQ(lines(metraj), QString());
    EXPECT_EQ(columnsOf(metraj, QStringLiteral("MIKTAR")), QStringLiteral("-"));
}

} // namespace
