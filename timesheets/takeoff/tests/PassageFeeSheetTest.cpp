/*
 * Drives the passage fee sheet through its public opener, with a callback acting as the user while
 * the sheet is shown. One test types receipts and follows them from the grid's checks and footers
 * to the stored rows and the transferred total. The other prints from two successive openings and
 * records the shared report flag at each print. The fixture registers the opener and creates a
 * fresh kind-20 item for each test, and takes the registration back afterwards.
 */
#include "GarbageSheetFixture.h"
#include "TfrmPuantajCetveliP18.h"

#include "BandedGrid.h"
#include "GridTyping.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"

#include <QTableView>
#include <gtest/gtest.h>

namespace {

const QString MainLine = QStringLiteral("Puantaj Cetvelinden Gelen Toplam");
const QString OutOfPeriod =
    QStringLiteral("İşlem Tarihi Hakediş Başlangıç (01.03.2025) ve Bitiş (31.03.2025) "
                   "Tarihlerine Eşit veya Arasında Olmalıdır.");

} // namespace

class PassageFeeSheet : public GarbageSheetFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the item and the SQL below rely on it;
        // TearDown() undoes things in the reverse order.
        GarbageSheetFixture::SetUp();
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP18"), ShowPuantajCetveliP18);
        item = addItem(QStringLiteral("G1"), 20);
        sql(QStringLiteral("UPDATE DOSYA_POZ SET FAZLA_MESAI_VAR = 0 WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), item}});
    }
    void TearDown() override
    {
        // The engine's callbacks hold a reference to a local of the test that set them, so they
        // must not stay installed for the next one.
        SetReportEngine({});
        UnregisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP18"));
        GarbageSheetFixture::TearDown();
    }
    static int column(const TifrmPuantajCetveli &sheet, const char *name)
    {
        return sheet.QPuantaj->fieldIndex(QLatin1String(name));
    }

    int item = 0;
};

TEST_F(PassageFeeSheet, ReceiptsAreDatedInThePeriodAndTakeAQuantityOnlyOnceDated)
{
    addRow(QStringLiteral("PUANTAJ_18"), item,
           {{QStringLiteral("TARIH"), QDate(2025, 3, 3)}, {QStringLiteral("MIKTAR"), 2}});
    bool shown = false;
    // The callback has to be in place before ShowPuantajCetveli is called, and the shown flag
    // proves that it ran; without that check, the expectations inside could be skipped unnoticed.
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        shown = true;
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("P18 - Puantaj Cetveli - OGS, HGS, Köprü Geçiş, Feribot vb. "
                                 "Geçiş Ücreti"));
        QStringList captions;
        for (const char *name : {"TARIH", "BELGE_NO", "ACIKLAMA", "MIKTAR"})
            captions << sheet.columnCaption(column(sheet, name));
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Tarih"), QStringLiteral("Belge No"),
                                         QStringLiteral("Açıklama"), QStringLiteral("Miktar")}));
        QAbstractItemModel *model = sheet.grid->sourceModel();
        QTableView *view = sheet.grid->view();
        const auto quantityEditable = [&](int row) {
            return bool(model->flags(model->index(row, column(sheet, "MIKTAR"))) &
                        Qt::ItemIsEditable);
        };
        // A day before the start becomes the start; then the quantity is open.
        sheet.AcEkle->trigger();
        // Row 0 is the receipt stored above, so the first added row is row 1. Its quantity stays
        // locked until it has a date.
        EXPECT_FALSE(quantityEditable(1));
        // setData still reports success for a day outside the period, because the date is
        // corrected instead of refused; the corrected day is checked in the stored rows below.
        EXPECT_TRUE(model->setData(model->index(1, column(sheet, "TARIH")), QDate(2025, 2, 28)));
        EXPECT_TRUE(quantityEditable(1));
        TypeIntoCell(view, 1, column(sheet, "BELGE_NO"), QStringLiteral("OGS-4411"));
        TypeIntoCell(view, 1, column(sheet, "ACIKLAMA"), QStringLiteral("Osmangazi Köprüsü"));
        TypeIntoCell(view, 1, column(sheet, "MIKTAR"), QStringLiteral("12,345678"));
        // A day after the end becomes the end; no quantity typed.
        sheet.AcEkle->trigger();
        EXPECT_TRUE(model->setData(model->index(2, column(sheet, "TARIH")), QDate(2025, 4, 1)));
        // An undated row left last is dropped before the transfer.
        sheet.AcEkle->trigger();
        EXPECT_FALSE(quantityEditable(3));
        // 2 from the stored receipt plus 12.345678 typed; the two rows without a quantity add
        // nothing. The other footer counts 3 of the 4 rows, as the last has no date.
        EXPECT_EQ(sheet.grid->footerText(column(sheet, "MIKTAR")), QStringLiteral("14,345678"));
        EXPECT_EQ(sheet.grid->footerText(column(sheet, "TARIH")), QStringLiteral("3 Kayıt"));
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(20, item, 0));
    EXPECT_TRUE(shown);
    // One period message for each of the two corrected dates, in order, then the success message
    // of the transfer.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{OutOfPeriod, OutOfPeriod,
                           QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.")}));
    // 28 February was stored as 1 March and 1 April as 31 March. The rows keep the order of entry,
    // not of date, and the undated fourth is gone.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO, TARIH::date, BELGE_NO, ACIKLAMA, MIKTAR, "
                                    "GRUP_ID FROM PUANTAJ_18 ORDER BY SIRA_NO")),
              (QStringList{QStringLiteral("1|2025-03-03|-|-|2|-1"),
                           QStringLiteral("2|2025-03-01|OGS-4411|Osmangazi Köprüsü|12.345678|-1"),
                           QStringLiteral("3|2025-03-31|-|-|-|-1")}));
    // The receipts keep six decimals, while the transferred line holds the sum at two: 14.345678
    // becomes 14.35.
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|14.35|0")});
}

TEST_F(PassageFeeSheet, HiddenNotesStayHiddenInThePrintUntilTheSheetOpensAgain)
{
    addRow(QStringLiteral("PUANTAJ_18"), item,
           {{QStringLiteral("TARIH"), QDate(2025, 3, 3)},
            {QStringLiteral("BELGE_NO"), QStringLiteral("HGS-1")},
            {QStringLiteral("MIKTAR"), 1}});
    QList<bool> printedShown;
    // The flag is noted at the moment the engine is called, so the list holds what each print
    // would have used and not what was set later.
    SetReportEngine({[&](const QString &, bool) {
                         printedShown << gReportValues.Item.AciklamaGorunsun;
                     },
                     [] { return false; }});
    // Starts from the opposite of the sheet's default, so the check inside the callback passes
    // only if loading the sheet sets the flag.
    gReportValues.Item.AciklamaGorunsun = false;
    int opened = 0;
    SetPuantajModalShow([&](TifrmPuantajCetveli &form) {
        // The reference cast throws if the opener produced another kind of sheet, so the test
        // cannot go on with the wrong one.
        auto &sheet = dynamic_cast<TfrmPuantajCetveliP18 &>(form);
        // Down at start, whatever the last sheet left.
        EXPECT_TRUE(sheet.AcAciklamaGorunsun->isChecked());
        EXPECT_TRUE(gReportValues.Item.AciklamaGorunsun);
        // Only the first opening hides the columns; the second prints untouched, to show that the
        // hidden state is not carried over.
        if (opened++ == 0) {
            sheet.AcAciklamaGorunsun->trigger();
            for (const char *name : {"BELGE_NO", "ACIKLAMA"})
                EXPECT_TRUE(sheet.grid->isColumnHidden(column(sheet, name))) << name;
            EXPECT_FALSE(sheet.grid->isColumnHidden(column(sheet, "MIKTAR")));
            // Another sheet's switch in between does not decide this print.
            gReportValues.Item.AciklamaGorunsun = true;
        }
        sheet.AcYazdir->trigger();
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(20, item, 0));
    ASSERT_TRUE(ShowPuantajCetveli(20, item, 0));
    // The first print follows its own hidden columns although the flag was set to true in between;
    // the second follows the switch, which is down again.
    EXPECT_EQ(printedShown, (QList<bool>{false, true}));
}
