/*
 * Drives the kind-11 receipt sheet through its grid, actions and dialogs and checks what reaches
 * the database. The callback given to SetPuantajModalShow acts as the user, so it has to be set
 * before ShowPuantajCetveli opens the sheet in mode 0. Once the sheet is closed, the tests read
 * the receipt table and the lines transferred to the main item and its overtime sub-item. The
 * period test runs kinds 15 and 26 as well, because their sheets keep the same date rule.
 */
#include "GoodsSheetFixture.h"

#include "BandedGrid.h"
#include "GridTyping.h"
#include "ScriptedDialogs.h"
#include "TdmStyles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The transferred lines are compared as whole strings of description, quantity and share, so this
// text has to match the program's exactly.
const QString MainLine = QStringLiteral("Puantaj Cetvelinden Gelen Toplam");
// Begins with B1, the number goodsItem gives the main item.
const QString OvertimeLine =
    QStringLiteral("B1-Hizmet Pozundan Gelen Normal Gün Fazla Mesai/Çalışma Miktarı");
// The text CheckPuantajDate builds for a period of 01.03.2025 to 31.03.2025, both ends included.
const QString OutOfPeriod =
    QStringLiteral("İşlem Tarihi Hakediş Başlangıç (01.03.2025) ve Bitiş (31.03.2025) "
                   "Tarihlerine Eşit veya Arasında Olmalıdır.");

// Adds a receipt as a clerk does: a new row, its date, then the rest.
void TypeReceipt(TifrmPuantajCetveli &sheet, const QString &date, const QString &document,
                 const QString &quantity)
{
    // The new row becomes the current one, which is how its index is found below.
    sheet.AcEkle->trigger();
    QTableView *view = sheet.grid->view();
    const int row = sheet.QPuantaj->currentRow();
    // The date goes first because the quantity cell is locked until the row has one.
    TypeIntoCell(view, row, sheet.QPuantaj->fieldIndex(QStringLiteral("TARIH")), date);
    TypeIntoCell(view, row, sheet.QPuantaj->fieldIndex(QStringLiteral("BELGE_NO")), document);
    // An empty quantity leaves the cell untouched, so the row keeps a null there instead of a
    // typed value.
    if (!quantity.isEmpty())
        TypeIntoCell(view, row, sheet.QPuantaj->fieldIndex(QStringLiteral("MIKTAR")), quantity);
}

} // namespace

using OtherGoodsSheet = GoodsSheetFixture;

// Three quantities, one dated row without a quantity and one blank row go in; four rows and a
// total of 34.75 have to come out.
TEST_F(OtherGoodsSheet, TypedReceiptsTransferTheirSumAndAnEmptyLastRowIsDropped)
{
    const int item = goodsItem(11);
    bool shown = false;
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        shown = true;
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Puantaj Cetveli - P11 - Diğer Mal Alımları"));
        EXPECT_EQ(sheet.objectName(), QStringLiteral("FrmPuantajCetveliP11"));
        QStringList captions;
        for (const char *name : {"TARIH", "BELGE_NO", "ACIKLAMA", "MIKTAR"})
            captions << sheet.columnCaption(column(sheet, name));
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Tarih"), QStringLiteral("Belge No"),
                                         QStringLiteral("Açıklama"), QStringLiteral("Miktar")}));
        QAbstractItemModel *model = sheet.grid->sourceModel();
        // No quantity before the receipt has its date.
        sheet.AcEkle->trigger();
        // The sheet was empty, so the added receipt is row 0.
        const QModelIndex quantity = model->index(0, column(sheet, "MIKTAR"));
        EXPECT_FALSE(model->flags(quantity) & Qt::ItemIsEditable);
        TypeIntoCell(sheet.grid->view(), 0, column(sheet, "TARIH"), QStringLiteral("05.03.2025"));
        // Typing the date alone unlocks the quantity, without saving or reopening the sheet.
        EXPECT_TRUE(model->flags(quantity) & Qt::ItemIsEditable);
        TypeIntoCell(sheet.grid->view(), 0, column(sheet, "MIKTAR"), QStringLiteral("10"));
        TypeIntoCell(sheet.grid->view(), 0, column(sheet, "ACIKLAMA"), QStringLiteral("Toner"));
        TypeReceipt(sheet, QStringLiteral("12.03.2025"), QStringLiteral("F-2"),
                    QStringLiteral("20,5"));
        TypeReceipt(sheet, QStringLiteral("20.03.2025"), QStringLiteral("F-3"),
                    QStringLiteral("4,25"));
        // A dated receipt without a quantity adds nothing.
        TypeReceipt(sheet, QStringLiteral("21.03.2025"), QStringLiteral("F-4"), QString());
        // 10 + 20.5 + 4.25 = 34.75; the fourth receipt counts as a record in the date footer but
        // adds nothing to the sum.
        EXPECT_EQ(sheet.grid->footerText(column(sheet, "MIKTAR")), QStringLiteral("34,75"));
        EXPECT_EQ(sheet.grid->footerText(column(sheet, "TARIH")), QStringLiteral("4 Kayıt"));
        // This row gets neither a date nor any typed value, so the close drops it without a
        // question and the table keeps four rows.
        sheet.AcEkle->trigger();
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(11, item, 0));
    EXPECT_TRUE(shown);
    // A dash stands for an empty column: the first receipt has no document number, the last no
    // quantity. Every typed row gets group -1 and the next order number, and the final column
    // confirms that it belongs to the item.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TARIH::date, BELGE_NO, ACIKLAMA, MIKTAR, GRUP_ID, "
                                    "SIRA_NO, DOSYA_POZ_ID = :p FROM PUANTAJ_11 ORDER BY SIRA_NO"),
                     {{QStringLiteral(":p"), item}}),
              (QStringList{QStringLiteral("2025-03-05|-|Toner|10|-1|1|true"),
                           QStringLiteral("2025-03-12|F-2|-|20.5|-1|2|true"),
                           QStringLiteral("2025-03-20|F-3|-|4.25|-1|3|true"),
                           QStringLiteral("2025-03-21|F-4|-|-|-1|4|true")}));
    // The total of 34.75 is split: 4.75 stays on the main item and 30 goes to the overtime
    // sub-item.
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|4.75|0")});
    EXPECT_EQ(lines(overtimeItem), QStringList{OvertimeLine + QStringLiteral("|30|0")});

    // A minimum not below the total leaves no overtime; a lump sum gives
    // the share of the contract quantity 100.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET ASGARI_MIKTAR = 50 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    // With the lump-sum contract the third part of the line is filled too: 34.75 of the contract
    // quantity 100 is a share of 34.75.
    gSozlesmeTipi = 1;
    // The silent mode transfers the stored rows again. The new lines replace the earlier ones, so
    // each item still has a single line, and the overtime line stays with quantity 0.
    ASSERT_TRUE(ShowPuantajCetveli(11, item, 2));
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|34.75|34.75")});
    EXPECT_EQ(lines(overtimeItem), QStringList{OvertimeLine + QStringLiteral("|0|0")});
}

// On each receipt sheet a date outside the period moves to its nearer end
// with the warning.
TEST_F(OtherGoodsSheet, ReceiptDatesStayInThePeriod)
{
    struct Case
    {
        QString typed, stored;
        bool warned;
    };
    // One date after the period, one before it and one inside it, so both ends and the unchanged
    // case are covered.
    const QList<Case> cases = {
        {QStringLiteral("02.04.2025"), QStringLiteral("2025-03-31"), true},
        {QStringLiteral("28.02.2025"), QStringLiteral("2025-03-01"), true},
        {QStringLiteral("15.03.2025"), QStringLiteral("2025-03-15"), false},
    };
    QStringList expected;
    // The typed date also serves as the document number, so each stored row shows what was typed
    // beside what was kept, as in "02.04.2025|2025-03-31".
    for (const Case &c : cases)
        expected << c.typed + u'|' + c.stored;
    // The kind and the table number differ for the last sheet: kind 26 keeps its rows in
    // PUANTAJ_24.
    const QList<std::pair<int, QString>> sheets = {{11, QStringLiteral("PUANTAJ_11")},
                                                   {15, QStringLiteral("PUANTAJ_15")},
                                                   {26, QStringLiteral("PUANTAJ_24")}};
    for (const auto &[kind, table] : sheets) {
        const int item = addItem(QStringLiteral("K%1").arg(kind), kind);
        ScriptedDialogs dialogs;
        SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
            for (const Case &c : cases) {
                // Only the texts added after this point belong to the current receipt; warnings of
                // earlier receipts stay in the list.
                const qsizetype before = dialogs.texts().size();
                TypeReceipt(sheet, c.typed, c.typed, QStringLiteral("1"));
                // A date inside the period must show no dialog at all, so the list is compared as
                // a whole and not just searched for the warning.
                EXPECT_EQ(dialogs.texts().mid(before),
                          c.warned ? QStringList{OutOfPeriod} : QStringList{})
                    << kind << " " << c.typed.toStdString();
            }
            sheet.AcKapat->trigger();
        });
        ASSERT_TRUE(ShowPuantajCetveli(kind, item, 0));
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT BELGE_NO, TARIH::date FROM %1 ORDER BY SIRA_NO")
                             .arg(table)),
                  expected)
            << kind;
    }
}

// A special-case receipt shows the free-entry style; its flag stays hidden
// and cannot be typed over.
TEST_F(OtherGoodsSheet, SpecialCaseReceiptsShowTheFreeEntryStyle)
{
    // The first row carries the special-case flag and the second does not, so the style is checked
    // both where it belongs and where it must be absent.
    const int item = goodsItem(11);
    addRow(QStringLiteral("PUANTAJ_11"), item,
           {{QStringLiteral("TARIH"), QDate(2025, 3, 3)},
            {QStringLiteral("MIKTAR"), 2},
            {QStringLiteral("TARIHOZELDURUM"), 1}});
    addRow(QStringLiteral("PUANTAJ_11"), item,
           {{QStringLiteral("TARIH"), QDate(2025, 3, 4)}, {QStringLiteral("MIKTAR"), 3}});
    bool shown = false;
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        shown = true;
        // The style is read from the model the view displays, while the edit flags further down
        // are read from the source model.
        QAbstractItemModel *shownModel = sheet.grid->view()->model();
        const int flag = column(sheet, "TARIHOZELDURUM");
        EXPECT_EQ(shownModel->index(0, column(sheet, "BELGE_NO")).data(Qt::BackgroundRole),
                  cxSerbestGiris().styled(Qt::BackgroundRole));
        EXPECT_FALSE(shownModel->index(1, column(sheet, "BELGE_NO")).data(Qt::BackgroundRole)
                         .isValid());
        EXPECT_TRUE(sheet.grid->view()->isColumnHidden(flag));
        EXPECT_FALSE(sheet.grid->sourceModel()->flags(sheet.grid->sourceModel()->index(0, flag)) &
                     Qt::ItemIsEditable);
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(11, item, 0));
    EXPECT_TRUE(shown);
}

// Covers a full row and one without document number or description, since empty cells have to come
// back as empty as they left.
TEST_F(OtherGoodsSheet, ExportedReceiptsImportBackToTheSameRows)
{
    const int item = goodsItem(11);
    addRow(QStringLiteral("PUANTAJ_11"), item,
           {{QStringLiteral("TARIH"), QDate(2025, 3, 3)},
            {QStringLiteral("BELGE_NO"), QStringLiteral("F-1")},
            {QStringLiteral("ACIKLAMA"), QStringLiteral("Kağıt")},
            {QStringLiteral("MIKTAR"), 10.125}});
    addRow(QStringLiteral("PUANTAJ_11"), item,
           {{QStringLiteral("TARIH"), QDate(2025, 3, 9)}, {QStringLiteral("MIKTAR"), 4.25}});
    const QString rows = QStringLiteral(
        "SELECT TARIH::date, BELGE_NO, ACIKLAMA, MIKTAR FROM PUANTAJ_11 ORDER BY SIRA_NO");
    const QStringList before = rowsOf(rows);
    // The folder and the exported file in it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p11.xlsx"));
    ScriptedDialogs dialogs;
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        // Answers are queued before the action that uses them: the export asks for a file, the
        // import first for a confirmation and then for the file.
        dialogs.answerFile(path);
        sheet.AcExceleGonder->trigger();
        dialogs.answer(mrYes).answerFile(path);
        sheet.AcExceldenAl->trigger();
        sheet.AcKapat->trigger();
    });
    ASSERT_TRUE(ShowPuantajCetveli(11, item, 0));
    // The comparison leaves out the order numbers but reads the rows by them, so a changed order
    // would fail as well.
    EXPECT_EQ(rowsOf(rows), before);
    // 10.125 + 4.25 = 14.375, which is transferred as 14.38; the rounding touches the transferred
    // line only, as the stored 10.125 was just found unchanged.
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|14.38|0")});
}
