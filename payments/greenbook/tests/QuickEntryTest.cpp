/*
 * Drives the quick entry form as a clerk would and checks what reaches the database. The tests add
 * items and payment rows through the fixture, open the form, fill quantities by typing, by setting
 * model data or from a workbook, then save or cancel and read the detail lines and row totals back
 * with SQL. File choices and messages go through ScriptedDialogs, so an answer has to be queued
 * before the action that asks for it. The last tests reach the form through the green book and
 * check a meal deduction row.
 */
#include "GridTyping.h"
#include "MainWindowGlobals.h"
#include "MemTable.h"
#include "QuantityFixture.h"
#include "QuantityRows.h"
#include "QuickEntryRows.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetWriter.h"
#include "SqlDataSet.h"
#include "TFrmYesilDefter.h"
#include "TFrmYesilDefterHizliGiris.h"
#include "ModalDriver.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

namespace {

class QuickEntry : public QuantityFixture
{
protected:
    // Gives the item a unit price of 25 and a quantity of 100. That 100 belongs to the item, not
    // to the payment row, whose MIKTAR is what the tests type and check.
    int pricedItem(const QString &code, int kind = 11)
    {
        return item(code, kind, QStringLiteral("BIRIM_FIYATI, MIKTAR"), QStringLiteral("25, 100"));
    }

    // The quantity is pasted into the statement as text, so it has to be an SQL number with a
    // point: "1.5" works, while "1,5" would become two values and break the INSERT. HIZLI_GIRIS is
    // left out, which linesOf reads back as 0.
    void numberedLine(int metraj, int siraNo, const QString &miktar, int kilitli = 0)
    {
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, ACIKLAMA, "
                           "MIKTAR, KILITLI) VALUES (:m, :s, 'Puantaj', %1, :k)")
                .arg(miktar),
            {{QStringLiteral(":m"), metraj},
             {QStringLiteral(":s"), siraNo},
             {QStringLiteral(":k"), kilitli}});
    }

    // The caller owns the form. With "form = open()" the new form is built and shown before the
    // old one is destroyed, so both exist for a moment.
    std::unique_ptr<TFrmYesilDefterHizliGiris> open()
    {
        auto form = std::make_unique<TFrmYesilDefterHizliGiris>();
        form->show();
        return form;
    }

    // Gives -1 when the form does not list the code. Rows are found by code because their position
    // depends on which items the form leaves out.
    int rowOf(TFrmYesilDefterHizliGiris &form, const QString &code) const
    {
        for (int row = 0; row < form.mHakedisMetraj->rowCount(); ++row)
            if (form.mHakedisMetraj->value(row, QStringLiteral("KODU")).toString() == code)
                return row;
        return -1;
    }

    void typeQuantity(TFrmYesilDefterHizliGiris &form, const QString &code, const QString &text)
    {
        const int row = rowOf(form, code);
        // A fatal assertion leaves only this helper, not the test that called it. The test is
        // marked as failed but goes on with the cell untouched.
        ASSERT_GE(row, 0) << code.toStdString();
        TypeIntoCell(form.grHakedisMetraj, row,
                     form.mHakedisMetraj->columnIndex(QStringLiteral("MIKTAR")), text);
    }

    // SIRA_NO|ACIKLAMA|MIKTAR|HIZLI_GIRIS of the row's lines in order.
    QStringList linesOf(int metraj) const
    {
        // ID settles the order of lines that share a SIRA_NO, so the expected lists stay stable.
        return rowsOf(QStringLiteral("SELECT SIRA_NO, ACIKLAMA, MIKTAR, coalesce(HIZLI_GIRIS, 0) "
                                     "FROM HAKEDIS_METRAJ_DETAY WHERE METRAJ_ID = :m "
                                     "ORDER BY SIRA_NO, ID"),
                      {{QStringLiteral(":m"), metraj}});
    }

    // Turns zero-based lists into one-based cells, so rows[0][0] lands in A1. Empty strings leave
    // their cell unwritten. The path is the same for each call, so one sheet has to be imported
    // before the next is written.
    QString writeSheet(const QList<QStringList> &rows)
    {
        const QString path = dir.filePath(QStringLiteral("miktarlar.xlsx"));
        SpreadsheetWriter writer(path);
        writer.addSheet(QStringLiteral("Sayfa1"));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    writer.writeText(r + 1, c + 1, rows[r][c]);
        writer.save();
        return path;
    }

    ScriptedDialogs dialogs;
    // Removes the workbooks together with the fixture object.
    QTemporaryDir dir;
};

// A first quick value opens its own line after the row's lines, 0 removes
// just that line, and every save re-totals the row.
TEST_F(QuickEntry, TypedValuesBecomeTheRowsQuickLine)
{
    const int fresh = pricedItem(QStringLiteral("H1"));
    const int withLines = pricedItem(QStringLiteral("H2"));
    const int freshRow = row(payment, fresh);
    const int linesRow = row(payment, withLines);
    numberedLine(linesRow, 1, QStringLiteral("4"), 1);
    numberedLine(linesRow, 2, QStringLiteral("1.5"));
    // Brings H2's row to 4 + 1.5 = 5.5 before the form opens, so that the later totals start from
    // a consistent row.
    RetotalQuantities(payment, withLines, QStringLiteral("11"));

    auto form = open();
    // The description is there before a value is typed, even for H1, which has no lines yet.
    ASSERT_EQ(form->mHakedisMetraj->value(rowOf(*form, QStringLiteral("H1")),
                                          QStringLiteral("ACIKLAMA")),
              QStringLiteral("01 Nolu Hakedişten Gelen"));
    typeQuantity(*form, QStringLiteral("H1"), QStringLiteral("5"));
    // Typed with a decimal comma; the line must come back from the database as 2.25.
    typeQuantity(*form, QStringLiteral("H2"), QStringLiteral("2,25"));
    form->AcKaydetExecute();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(linesOf(freshRow), QStringList{QStringLiteral("1|01 Nolu Hakedişten Gelen|5|1")});
    // The existing lines keep their numbers and values, the locked one included. The new line
    // takes the next number, 3, and is the only one with the quick entry mark.
    EXPECT_EQ(linesOf(linesRow), (QStringList{QStringLiteral("1|Puantaj|4|0"),
                                              QStringLiteral("2|Puantaj|1.5|0"),
                                              QStringLiteral("3|01 Nolu Hakedişten Gelen|2.25|1")}));
    EXPECT_EQ(columnsOf(freshRow, QStringLiteral("MIKTAR")), QStringLiteral("5"));
    // 4 + 1.5 + 2.25 = 7.75, so the total covers the old lines as well as the quick one.
    EXPECT_EQ(columnsOf(linesRow, QStringLiteral("MIKTAR")), QStringLiteral("7.75"));

    // Read back, changed in place, then emptied by 0.
    form = open();
    // The grid shows the quick line's own 2.25, not the row total of 7.75. Showing the total would
    // make a second save count the old lines twice.
    EXPECT_EQ(fieldToDecimal(form->mHakedisMetraj->value(rowOf(*form, QStringLiteral("H2")),
                                                         QStringLiteral("MIKTAR"))),
              Decimal::parse(u"2.25").value());
    typeQuantity(*form, QStringLiteral("H1"), QStringLiteral("6"));
    typeQuantity(*form, QStringLiteral("H2"), QStringLiteral("0"));
    form->AcKaydetExecute();
    EXPECT_EQ(linesOf(freshRow), QStringList{QStringLiteral("1|01 Nolu Hakedişten Gelen|6|1")});
    EXPECT_EQ(linesOf(linesRow), (QStringList{QStringLiteral("1|Puantaj|4|0"),
                                              QStringLiteral("2|Puantaj|1.5|0")}));
    // With the quick line gone the total falls back from 7.75 to 5.5.
    EXPECT_EQ(columnsOf(linesRow, QStringLiteral("MIKTAR")), QStringLiteral("5.5"));

    // "Vazgeç" leaves everything as it was.
    form = open();
    typeQuantity(*form, QStringLiteral("H1"), QStringLiteral("9"));
    form->AcKapat->trigger();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(linesOf(freshRow), QStringList{QStringLiteral("1|01 Nolu Hakedişten Gelen|6|1")});
    EXPECT_EQ(columnsOf(freshRow, QStringLiteral("MIKTAR")), QStringLiteral("6"));
}

// Items whose quantity comes from elsewhere are not listed; a grouped
// sheet's main row takes no value, its sub-item does; a value typed into one
// of several selected rows goes into all of them.
TEST_F(QuickEntry, ListedRowsAndWhatTheyTake)
{
    // These four kinds get payment rows just like the others, so their absence from the list below
    // comes from the kind and not from a missing row.
    for (const int kind : {10, 19, 22, 23})
        row(payment, pricedItem(QStringLiteral("X%1").arg(kind), kind));
    const int grouped = pricedItem(QStringLiteral("G1"), 21);
    row(payment, grouped);
    row(payment, subItem(grouped, QStringLiteral("G1/1"), 21));
    for (int n = 1; n <= 6; ++n)
        row(payment, pricedItem(QStringLiteral("H%1").arg(n)));

    auto form = open();
    QStringList codes;
    for (int r = 0; r < form->mHakedisMetraj->rowCount(); ++r)
        codes.append(form->mHakedisMetraj->value(r, QStringLiteral("KODU")).toString());
    // The whole list is compared, so this checks the order too: the main row comes right before
    // its sub-item, and no X code appears.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("G1"), QStringLiteral("G1/1"),
                                  QStringLiteral("H1"), QStringLiteral("H2"),
                                  QStringLiteral("H3"), QStringLiteral("H4"),
                                  QStringLiteral("H5"), QStringLiteral("H6")}));
    QAbstractItemModel *grid = form->grHakedisMetraj->model();
    const int miktar = form->mHakedisMetraj->columnIndex(QStringLiteral("MIKTAR"));
    EXPECT_FALSE(grid->flags(grid->index(rowOf(*form, QStringLiteral("G1")), miktar)) &
                 Qt::ItemIsEditable);
    EXPECT_TRUE(grid->flags(grid->index(rowOf(*form, QStringLiteral("G1/1")), miktar)) &
                Qt::ItemIsEditable);

    // H2..H6 selected, and the main row G1 with them: it stays empty.
    QItemSelectionModel *selection = form->grHakedisMetraj->selectionModel();
    // H1 is left out of the selection on purpose, to show that an unselected row keeps its empty
    // value. Each index points at column 0 and the Rows flag widens it to the whole row.
    for (const QString &code : {QStringLiteral("G1"), QStringLiteral("H2"), QStringLiteral("H3"),
                                QStringLiteral("H4"), QStringLiteral("H5"), QStringLiteral("H6")})
        selection->select(grid->index(rowOf(*form, code), 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The value goes in through the model, not an editor, so spreading it over the selection has
    // to work from setData. One call on H4 must also fill H2, H3, H5 and H6.
    grid->setData(grid->index(rowOf(*form, QStringLiteral("H4")), miktar),
                  QVariant::fromValue(Decimal(7)));
    for (int r = 0; r < form->mHakedisMetraj->rowCount(); ++r) {
        const QString code = form->mHakedisMetraj->value(r, QStringLiteral("KODU")).toString();
        // True for H2 to H6 only. G1 is selected in the grid but counts as false here, because a
        // main row must stay empty.
        const bool selected = code.startsWith(QLatin1Char('H')) && code != QStringLiteral("H1");
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(form->mHakedisMetraj->value(r, QStringLiteral("MIKTAR")).isNull(), !selected);
        if (selected)
            EXPECT_EQ(form->mHakedisMetraj->row(r).asDecimal(QStringLiteral("MIKTAR")), Decimal(7));
    }
}

// The sheet's rows between the header and the two footer rows: column A the
// code, column D the quantity; what cannot be taken is skipped; only "Kaydet"
// stores.
TEST_F(QuickEntry, SpreadsheetQuantitiesAreTakenIntoTheGrid)
{
    const int taken = row(payment, pricedItem(QStringLiteral("H1")));
    row(payment, pricedItem(QStringLiteral("H2")));
    const int grouped = pricedItem(QStringLiteral("G1"), 21);
    row(payment, grouped);
    row(payment, pricedItem(QStringLiteral("H3")));
    const QStringList header{QStringLiteral("Kalem No"), QStringLiteral("Tanımı"),
                             QStringLiteral("Birimi"), QStringLiteral("Bu Hakediş Miktarı")};
    const QStringList footer{QStringLiteral("Toplam"), {}, {}, QStringLiteral("99")};

    auto form = open();
    // This sheet has one row under H1, so the last two rows are H1 and "Toplam". H1 therefore
    // counts as footer and its 4 is not taken.
    dialogs.answerFile(writeSheet({header, {QStringLiteral("H1"), {}, {}, QStringLiteral("4")},
                                   footer}));
    form->AcExceldenAlExecute();
    EXPECT_TRUE(form->mHakedisMetraj->value(rowOf(*form, QStringLiteral("H1")),
                                            QStringLiteral("MIKTAR"))
                    .isNull());

    // One case per row: " H1 " with "12,5" is trimmed and taken as 12.5, H9 is not in the grid, H2
    // has only a blank, G1 is a main row and H3's "abc" is no number. The last two rows are
    // "Toplam" and H3 with 6, so that 6 is left out as footer although it could be read.
    dialogs.answerFile(writeSheet({header,
                                   {QStringLiteral(" H1 "), {}, {}, QStringLiteral("12,5")},
                                   {QStringLiteral("H9"), {}, {}, QStringLiteral("3")},
                                   {QStringLiteral("H2"), {}, {}, QStringLiteral(" ")},
                                   {QStringLiteral("G1"), {}, {}, QStringLiteral("8")},
                                   {QStringLiteral("H3"), {}, {}, QStringLiteral("abc")},
                                   footer,
                                   {QStringLiteral("H3"), {}, {}, QStringLiteral("6")}}));
    form->AcExceldenAlExecute();
    EXPECT_EQ(dialogs.fileChoices().last().title,
              QStringLiteral("Verilerin Alınacağı Dosyayı Seçiniz"));
    // Rows that cannot be taken are passed over without a message, and so was the short sheet
    // before.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    QStringList values;
    for (const QString &code : {QStringLiteral("G1"), QStringLiteral("H1"), QStringLiteral("H2"),
                                QStringLiteral("H3")}) {
        const QVariant value =
            form->mHakedisMetraj->value(rowOf(*form, code), QStringLiteral("MIKTAR"));
        // A dash stands for a null cell, which keeps "no value" apart from a zero.
        values.append(value.isNull() ? QStringLiteral("-") : fieldToDecimal(value).toString());
    }
    EXPECT_EQ(values, (QStringList{QStringLiteral("-"), QStringLiteral("12.5"),
                                   QStringLiteral("-"), QStringLiteral("-")}));
    // The import has filled only the grid so far; the database gets its line from the save below.
    EXPECT_TRUE(linesOf(taken).isEmpty());
    form->AcKaydetExecute();
    EXPECT_EQ(linesOf(taken), QStringList{QStringLiteral("1|01 Nolu Hakedişten Gelen|12.5|1")});

    // A file that is no workbook.
    form = open();
    // Plain text under an .xlsx name, so the reader has to fail on the content and not on the
    // extension or a missing file.
    const QString broken = dir.filePath(QStringLiteral("bozuk.xlsx"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("bu bir tablo degil");
    file.close();
    dialogs.answerFile(broken);
    form->AcExceldenAlExecute();
    // No message had been shown in this test up to here, so the one text must be the import error.
    // Only its start is compared, as the reader's own words follow.
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(
        QStringLiteral("Excelden Alma İşlemi Yapılamadı..! Lütfen Dökümanı Kontrol Ediniz.\n"
                       "Hata Mesajı: ")));
}

// The export leaves out the contract and previous quantities and reads back
// as the import expects: code in A, this payment's quantity in D.
TEST_F(QuickEntry, ExportedSheetReadsBackIntoTheGrid)
{
    const int first = row(payment, pricedItem(QStringLiteral("H1")));
    row(payment, pricedItem(QStringLiteral("H2")));
    auto form = open();
    // The value is exported without being saved first, so the sheet has to come from the grid and
    // not from the database.
    typeQuantity(*form, QStringLiteral("H1"), QStringLiteral("3,75"));
    const QString path = dir.filePath(QStringLiteral("disari.xlsx"));
    dialogs.answerFile(path);
    form->AcExceleGonderExecute();
    const int sozMiktar = form->mHakedisMetraj->columnIndex(QStringLiteral("SOZMIKTAR"));
    // The export leaves this column out of the sheet, but the grid on screen must still show it
    // afterwards.
    EXPECT_FALSE(form->grHakedisMetraj->isColumnHidden(sozMiktar));
    SpreadsheetReader book(path);
    const SpreadsheetSheet &sheet = book.sheet(0);
    // Row 1 holds the headings and row 2 the first item. Column 4 is the D that the import reads,
    // which holds only if the contract and previous quantities are really gone.
    EXPECT_EQ(sheet.text(1, 4), QStringLiteral("Bu Hakediş Miktarı"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("H1"));
    EXPECT_EQ(sheet.text(2, 4), QStringLiteral("3.75"));

    // Two footer rows under it, as the import leaves out.
    SpreadsheetWriter writer(dir.filePath(QStringLiteral("geri.xlsx")));
    writer.addSheet(QStringLiteral("Sayfa1"));
    for (int r = 1; r <= sheet.usedRange().last.row; ++r)
        for (int c = 1; c <= 5; ++c)
            writer.writeValue(r, c, sheet.value(r, c));
    // The import drops the last two rows whatever they hold. Without these lines, item rows at the
    // end of the copy would be lost.
    writer.writeText(sheet.usedRange().last.row + 1, 1, QStringLiteral("Toplam"));
    writer.writeText(sheet.usedRange().last.row + 2, 1, QStringLiteral("İmza"));
    writer.save();
    // Leaves the typed 3.75 unsaved, so the line found at the end can only have come through the
    // workbook.
    form->reject();
    form = open();
    dialogs.answerFile(dir.filePath(QStringLiteral("geri.xlsx")));
    form->AcExceldenAlExecute();
    form->AcKaydetExecute();
    EXPECT_EQ(linesOf(first), QStringList{QStringLiteral("1|01 Nolu Hakedişten Gelen|3.75|1")});
}

// From the green book: "Hızlı Giriş" opens the quick entry modally, its save
// shows in the book's rows at once; the form opens again at the size the
// clerk left it.
TEST_F(QuickEntry, GreenBookOpensItAndShowsWhatItSaved)
{
    const int id = pricedItem(QStringLiteral("H1"));
    row(payment, id);
    // The payment row exists before the book opens; the book then has a row in which the saved
    // quantity can show.
    ShowYesilDefter(true);
    TFrmYesilDefter *book = YesilDefter();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(book->AcHizliGiris->isEnabled());
    ModalDriver driver;
    // The step is queued before the trigger, because the modal form holds trigger() back until it
    // closes. The step has to close the window itself, here by saving.
    driver.then(QStringLiteral("FrmYesilDefterHizliGiris"), [&](QWidget &window) {
        auto &form = static_cast<TFrmYesilDefterHizliGiris &>(window);
        typeQuantity(form, QStringLiteral("H1"), QStringLiteral("4"));
        // Resized before the save closes the form, so this is the size the second opening has to
        // show.
        form.resize(820, 470);
        form.AcKaydet->trigger();
    });
    book->AcHizliGiris->trigger();
    // Tells whether the queued step ran at all; without it a form that did not open would show up
    // only as a wrong quantity.
    EXPECT_TRUE(driver.done());
    ASSERT_TRUE(book->QHakedisMetraj->locate(QStringLiteral("DOSYA_POZ_ID"), id));
    EXPECT_EQ(book->QHakedisMetraj->asDecimal(QStringLiteral("MIKTAR")), Decimal(4));
    QSize reopened;
    driver.then(QStringLiteral("FrmYesilDefterHizliGiris"), [&](QWidget &window) {
        reopened = window.size();
        // Closed by cancel, so the second visit only reads the size and stores no quantity.
        static_cast<TFrmYesilDefterHizliGiris &>(window).AcKapat->trigger();
    });
    book->AcHizliGiris->trigger();
    EXPECT_EQ(reopened, QSize(820, 470));
    delete book;
}

// The missing-meal sub-item of a file whose price difference exempts meal
// days takes its typed days into the exempt days.
TEST_F(QuickEntry, MissingMealDaysAreExempt)
{
    sql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_VAR = 1, FIYAT_FARKI_MADDE = 2, "
                       "YEMBEDELVARMI = 1 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    // The flags were written by plain SQL, past the open file, so it is opened again before the
    // items are added.
    reopen();
    const int staff = item(QStringLiteral("P01"), 1);
    row(payment, staff);
    const int meal = subItem(staff, QStringLiteral("P01/4"), 1);
    // The row starts with 2 deduction days, so the result can show that they are counted besides
    // the typed ones.
    const int mealRow = row(payment, meal, QStringLiteral("FFKESINTI_GUN = 2"));
    auto form = open();
    typeQuantity(*form, QStringLiteral("P01/4"), QStringLiteral("3"));
    form->AcKaydetExecute();
    // MIKTAR takes the 3 typed days alone, while the exempt days come to 3 + 2 = 5.
    EXPECT_EQ(columnsOf(mealRow, QStringLiteral("MIKTAR, ISTISNAYA_ESAS_GUN")),
              QStringLiteral("3|5"));
}

} // namespace
