/*
 * Drives the P17 take-off sheet through its real opening call against a database and checks what
 * is shown, stored, transferred and printed. A test first installs a callback in place of the
 * modal display, or a report engine, and only then calls ShowPuantajCetveli, which builds the
 * sheet and runs that callback. Closing the sheet leads to the transfer, so the item's lines are
 * read after the call returns. The last argument of the call picks the run: 0 shows the sheet, 1
 * prints it.
 */
#include "GarbageSheetFixture.h"
#include "TfrmPuantajCetveliP17.h"

#include "BandedGrid.h"
#include "GridTyping.h"
#include "MemTable.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"
#include "TdmStyles.h"

#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The description that the transfer gives the item's line; the tests append the quantity and the
// percentage to it.
const QString MainLine = QStringLiteral("Puantaj Cetvelinden Gelen Toplam");

} // namespace

// A take-off item without overtime: the whole quantity goes to the item line.
class TakeoffSheet : public GarbageSheetFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because addItem and sql work on what it prepares.
        GarbageSheetFixture::SetUp();
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP17"), ShowPuantajCetveliP17);
        item = addItem(QStringLiteral("B1"), 18);
        // MIKTAR is the whole against which the transferred percentage is measured, so changing 8
        // changes the expected 50 in the first test.
        sql(QStringLiteral("UPDATE DOSYA_POZ SET FAZLA_MESAI_VAR = 0, MIKTAR = 8 "
                           "WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), item}});
    }
    void TearDown() override
    {
        // Undoes the registration from SetUp before the base fixture takes down its own state.
        UnregisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP17"));
        GarbageSheetFixture::TearDown();
    }
    static int column(const TifrmPuantajCetveli &sheet, const char *name)
    {
        // Grid columns are addressed by the dataset's field index, so the tests rely on the grid
        // keeping one column per field in the same order.
        return sheet.QPuantaj->fieldIndex(QLatin1String(name));
    }
    QStringList storedLines()
    {
        // Ordering by ID gives the lines in the order they were inserted. An empty dimension comes
        // back as "-" in the joined text.
        return rowsOf(QStringLiteral("SELECT ACIKLAMA, ADET, EN, BOY, YUKSEKLIK, AZI_, AZI, "
                                     "GRUP_ID FROM PUANTAJ_17 ORDER BY ID"));
    }

    int item = 0;
};

TEST_F(TakeoffSheet, TypedLinesGiveTheirQuantityAndDeductionsSubtract)
{
    // Proves that the callback ran; without it the checks inside could be skipped and the test
    // would still pass.
    bool shown = false;
    SetPuantajModalShow([&](TifrmPuantajCetveli &form) {
        shown = true;
        // A cast to a reference throws when the opener built another form, so the rest never runs
        // on the wrong type.
        auto &sheet = dynamic_cast<TfrmPuantajCetveliP17 &>(form);
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Puantaj Cetveli - P17 - Düz Metraj"));
        EXPECT_EQ(sheet.objectName(), QStringLiteral("FrmPuantajCetveliP17"));
        QStringList captions;
        for (const char *name : {"ACIKLAMA", "ADET", "EN", "BOY", "YUKSEKLIK", "AZI_"})
            captions << sheet.columnCaption(column(sheet, name));
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Açıklama"), QStringLiteral("Adet"),
                                         QStringLiteral("En"), QStringLiteral("Boy"),
                                         QStringLiteral("Yükseklik"), QStringLiteral("Toplam")}));
        QTableView *view = sheet.grid->view();
        QAbstractItemModel *model = sheet.grid->sourceModel();
        sheet.AcEkle->trigger();
        // The total is calculated from the dimensions, so the user must not be able to type over
        // it.
        EXPECT_FALSE(model->flags(model->index(0, column(sheet, "AZI_"))) & Qt::ItemIsEditable);
        TypeIntoCell(view, 0, column(sheet, "ACIKLAMA"), QStringLiteral("Duvar"));
        // One typed value is one calculation of its line.
        const int before = sheet.rowCalculations();
        TypeIntoCell(view, 0, column(sheet, "ADET"), QStringLiteral("2"));
        EXPECT_EQ(sheet.rowCalculations(), before + 1);
        TypeIntoCell(view, 0, column(sheet, "EN"), QStringLiteral("3,5"));
        // 2 × 3,5 with the two other dimensions left empty; the cell shows two decimals and a
        // comma.
        EXPECT_EQ(view->model()->index(0, column(sheet, "AZI_")).data().toString(),
                  QStringLiteral("7,00"));
        sheet.AcEkle->trigger();
        TypeIntoCell(view, 1, column(sheet, "ACIKLAMA"), QStringLiteral("Kapı minha"));
        TypeIntoCell(view, 1, column(sheet, "ADET"), QStringLiteral("1"));
        TypeIntoCell(view, 1, column(sheet, "EN"), QStringLiteral("2"));
        TypeIntoCell(view, 1, column(sheet, "BOY"), QStringLiteral("1,5"));
        const QModelIndex deducted = view->model()->index(1, column(sheet, "BOY"));
        // The second line became a deduction through its description, so its cells take the
        // warning style, while the first line must report no background of its own.
        EXPECT_EQ(deducted.data(Qt::BackgroundRole), cxStyleWarning().styled(Qt::BackgroundRole));
        EXPECT_EQ(deducted.data(Qt::ForegroundRole), cxStyleWarning().styled(Qt::ForegroundRole));
        EXPECT_FALSE(view->model()->index(0, column(sheet, "BOY")).data(Qt::BackgroundRole).isValid());
        // The footer adds signed quantities: 7 for the wall less 1 × 2 × 1,5 = 3 for the door.
        EXPECT_EQ(sheet.grid->footerText(column(sheet, "AZI_")), QStringLiteral("4,00"));
        EXPECT_EQ(sheet.grid->footerText(column(sheet, "ACIKLAMA")), QStringLiteral("2 Kayıt"));
        // Enter goes on along the line, from its last cell to the next line.
        view->setCurrentIndex(view->model()->index(0, column(sheet, "YUKSEKLIK")));
        QTest::keyClick(view, Qt::Key_Return);
        // Enter stops on the total too, although that cell cannot be edited, before it moves down
        // to the next line.
        EXPECT_EQ(view->currentIndex().column(), column(sheet, "AZI_"));
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_EQ(view->currentIndex().row(), 1);
        EXPECT_EQ(view->currentIndex().column(), column(sheet, "ACIKLAMA"));
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    // Has to be set before the sheet is opened, because the transfer that works out the percentage
    // happens inside that call.
    gSozlesmeTipi = 1;
    ASSERT_TRUE(ShowPuantajCetveli(18, item, 0));
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.")});
    EXPECT_EQ(storedLines(), (QStringList{QStringLiteral("Duvar|2|3,5|-|-|7|7|-1"),
                                          QStringLiteral("Kapı minha|1|2|1,5|-|-3|-3|-1")}));
    // A lump sum of 8: 4 is half of it.
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|4|50")});
}

TEST_F(TakeoffSheet, OpeningRecomputesEveryLineAtTheFileDecimals)
{
    // Set before opening, since the lines are recalculated while the sheet loads.
    gDosyaDecimalOnBas = 3;
    // Lines stored with stale quantities, as an import or an older sheet leaves them.
    addRow(QStringLiteral("PUANTAJ_17"), item,
           {{QStringLiteral("ACIKLAMA"), QStringLiteral("Kolon")},
            {QStringLiteral("ADET"), QStringLiteral("1,2345")},
            {QStringLiteral("AZI_"), 99}});
    addRow(QStringLiteral("PUANTAJ_17"), item,
           {{QStringLiteral("ACIKLAMA"), QStringLiteral("Boş")}, {QStringLiteral("AZI_"), 5}});
    // Ends in MINHA with a dotless I, which is not one of the deduction spellings, so the line
    // stays positive. Its "abc" is ignored and the quantity is 2.
    addRow(QStringLiteral("PUANTAJ_17"), item,
           {{QStringLiteral("ACIKLAMA"), QStringLiteral("KİRİŞ MINHA")},
            {QStringLiteral("ADET"), QStringLiteral("2")},
            {QStringLiteral("EN"), QStringLiteral("abc")}});
    int calculations = 0;
    SetPuantajModalShow([&](TifrmPuantajCetveli &form) {
        // Read as soon as the callback starts, so it counts just the work done by opening: one
        // calculation for each of the three stored lines.
        calculations = dynamic_cast<TfrmPuantajCetveliP17 &>(form).rowCalculations();
        form.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(18, item, 0));
    EXPECT_EQ(calculations, 3);
    // The stale 99 and 5 are replaced in the table although nothing was typed. The line without
    // dimensions drops to 0 instead of keeping its old figure.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT AZI_, AZI FROM PUANTAJ_17 ORDER BY ID")),
              (QStringList{QStringLiteral("1.235|1.24"), QStringLiteral("0|0"),
                           QStringLiteral("2|2")}));
    // The transfer sums AZI_, not the rounded AZI: 1.235 + 0 + 2 is 3.235, where the rounded
    // column would give 3.24.
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|3.235|0")});
}

TEST_F(TakeoffSheet, PrintHandsTheComputedLinesToTheReport)
{
    addRow(QStringLiteral("PUANTAJ_17"), item,
           {{QStringLiteral("ACIKLAMA"), QStringLiteral("Duvar")},
            {QStringLiteral("ADET"), QStringLiteral("2")},
            {QStringLiteral("EN"), QStringLiteral("3,5")},
            {QStringLiteral("AZI_"), 7},
            {QStringLiteral("AZI"), 7}});
    QStringList printed;
    // The engine stands in for the report: its first function receives the form key and reads the
    // sheet from gReportValues while the print call is still running.
    SetReportEngine({[&](const QString &formKey, bool) {
                         auto *sheet = qobject_cast<TifrmPuantajCetveli *>(
                             gReportValues.ReportTimesheetForm.data());
                         // A failed ASSERT leaves just this lambda, which is enough to keep the
                         // null pointer from being used below.
                         ASSERT_NE(sheet, nullptr);
                         printed << formKey << gReportValues.PuantajTablo;
                         for (int row = 0; row < sheet->MPuantaj->rowCount(); ++row)
                             printed << sheet->MPuantaj->value(row, QStringLiteral("ACIKLAMA"))
                                                .toString() +
                                            u'|' +
                                            sheet->MPuantaj->value(row, QStringLiteral("AZI_"))
                                                .toString();
                     },
                     [] { return false; }});
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(18, item, 1));
    // Replaces the engine while printed still exists, because the lambda holds that local by
    // reference.
    SetReportEngine({});
    // The form key is the name shared by the sheets, without P17; the table name is what tells the
    // report which sheet it prints.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("FrmPuantajCetveli"),
                                    QStringLiteral("PUANTAJ_17"), QStringLiteral("Duvar|7")}));
}
