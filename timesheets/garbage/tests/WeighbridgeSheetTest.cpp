/*
 * Tests the two list sheets of the garbage work, weighbridge tickets (kind 14) and swept streets
 * (kind 16), by typing into their grids. Each test prepares an item, hands the typing to
 * SetPuantajModalShow, opens the sheet and then compares the stored rows and the item line. The
 * values computed in a row, the footer and the payment line therefore have to agree from the typed
 * cell down to the database.
 */
#include "GarbageSheetFixture.h"

#include "BandedGrid.h"
#include "GridTyping.h"
#include "ScriptedDialogs.h"

#include <QTableView>
#include <gtest/gtest.h>

namespace {

const QString MainLine = QStringLiteral("Puantaj Cetvelinden Gelen Toplam");

} // namespace

// An item without overtime: its whole quantity goes to the item line.
class WeighbridgeSheet : public GarbageSheetFixture
{
protected:
    // Adds an item of the given sheet kind and switches its overtime off, so a single payment line
    // receives the whole quantity.
    int listItem(int kind)
    {
        const int id = addItem(QStringLiteral("B1"), kind);
        sql(QStringLiteral("UPDATE DOSYA_POZ SET FAZLA_MESAI_VAR = 0 WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), id}});
        return id;
    }
    // Looks a column up by name in the open dataset, so the tests do not depend on the column
    // order.
    int column(const TifrmPuantajCetveli &sheet, const char *name)
    {
        return sheet.QPuantaj->fieldIndex(QLatin1String(name));
    }
};

TEST_F(WeighbridgeSheet, TicketsGiveTheirNetWeightAndKeepTheirDatesInThePeriod)
{
    const int item = listItem(14);
    // A ticket whose tare is missing keeps the quantity it has.
    addRow(QStringLiteral("PUANTAJ_14"), item,
           {{QStringLiteral("TARIH"), QDate(2025, 3, 2)},
            {QStringLiteral("GIRIS_TONAJI"), 10},
            {QStringLiteral("P14MIKTAR"), 7},
            {QStringLiteral("MIKTAR"), 7}});
    bool shown = false;
    // Only stored here; it runs inside ShowPuantajCetveli further down, in place of the modal
    // dialog.
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        shown = true;
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("Puantaj Cetveli - P14 - Çöp Toplama Çizelgesi Detaylı"));
        EXPECT_EQ(sheet.objectName(), QStringLiteral("FrmPuantajCetveliP14"));
        QStringList captions;
        for (const char *name : {"TARIH", "PLAKA", "IRSALIYE_NO", "GIRIS_SAATI", "GIRIS_TONAJI",
                                 "CIKIS_TONAJI", "P14MIKTAR"})
            captions << sheet.columnCaption(column(sheet, name));
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Tarih"), QStringLiteral("Plaka"),
                                         QStringLiteral("İrsaliye No"), QStringLiteral("Giriş Saati"),
                                         QStringLiteral("Giriş Tonajı"),
                                         QStringLiteral("Çıkış Tonajı"), QStringLiteral("Miktar")}));
        QAbstractItemModel *model = sheet.grid->sourceModel();
        QTableView *view = sheet.grid->view();
        sheet.AcEkle->trigger();
        // The added ticket is the current row. Its index is kept, because all the cells below
        // belong to it.
        const int row = sheet.QPuantaj->currentRow();
        // The net weight is computed from the two weights, so it must not be open to typing.
        EXPECT_FALSE(model->flags(model->index(row, column(sheet, "P14MIKTAR"))) &
                     Qt::ItemIsEditable);
        // A date a day after the period moves to its end.
        EXPECT_TRUE(model->setData(model->index(row, column(sheet, "TARIH")), QDate(2025, 4, 1)));
        TypeIntoCell(view, row, column(sheet, "PLAKA"), QStringLiteral("06 ÇP 14"));
        // Typed without a colon; the cell below must show it as 07:45.
        TypeIntoCell(view, row, column(sheet, "GIRIS_SAATI"), QStringLiteral("0745"));
        TypeIntoCell(view, row, column(sheet, "GIRIS_TONAJI"), QStringLiteral("12,5"));
        TypeIntoCell(view, row, column(sheet, "CIKIS_TONAJI"), QStringLiteral("4,25"));
        EXPECT_EQ(view->model()->index(row, column(sheet, "GIRIS_SAATI")).data().toString(),
                  QStringLiteral("07:45"));
        // The new ticket weighs 12.5 - 4.25 = 8.25 net, and the old one still counts with its 7:
        // 15.25 together.
        EXPECT_EQ(sheet.grid->footerText(column(sheet, "P14MIKTAR")), QStringLiteral("15,25"));
        EXPECT_EQ(sheet.grid->footerText(column(sheet, "TARIH")), QStringLiteral("2 Kayıt"));
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(14, item, 0));
    EXPECT_TRUE(shown);
    // The date outside the period is corrected and also reported, and this must be the first
    // message shown. value(0) gives an empty text when there was none, so the test fails instead
    // of reading past the list.
    EXPECT_EQ(dialogs.texts().value(0),
              QStringLiteral("İşlem Tarihi Hakediş Başlangıç (01.03.2025) ve Bitiş (31.03.2025) "
                             "Tarihlerine Eşit veya Arasında Olmalıdır."));
    // The first ticket has no second weight and keeps 7 in both quantity columns. The second shows
    // the date moved from 1 April to 31 March, and its net weight stored in P14MIKTAR and MIKTAR
    // alike.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TARIH::date, PLAKA, to_char(GIRIS_SAATI, 'HH24:MI'), "
                                    "P14MIKTAR, MIKTAR, GRUP_ID FROM PUANTAJ_14 ORDER BY ID")),
              (QStringList{QStringLiteral("2025-03-02|-|-|7|7|-1"),
                           QStringLiteral("2025-03-31|06 ÇP 14|07:45|8.25|8.25|-1")}));
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|15.25|0")});

    // An empty sheet still rewrites the item line, with 0.
    sql(QStringLiteral("DELETE FROM PUANTAJ_14"));
    // The silent mode rewrites the line without the form, so the callback set above is not needed
    // here.
    ASSERT_TRUE(ShowPuantajCetveli(14, item, 2));
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|0|0")});
}

// Follows area and total through a row's life: the first entry, coefficients without effect, a
// real coefficient and sweepings set back to 0.
TEST_F(WeighbridgeSheet, SweptStreetsTotalTheirAreaTimesTheSweepings)
{
    const int item = listItem(16);
    bool shown = false;
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        shown = true;
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("Puantaj Cetveli - P16 - Basit Cadde-Sokak Süpürme ve Yıkama "));
        EXPECT_EQ(sheet.objectName(), QStringLiteral("FrmPuantajCetveliP16"));
        QAbstractItemModel *model = sheet.grid->sourceModel();
        QTableView *view = sheet.grid->view();
        // Reads area and total from the dataset and not from the grid, so the numbers come without
        // the display format.
        const auto total = [&](int row) -> QString {
            return sheet.QPuantaj->valueAt(row, column(sheet, "ALAN")).toString() + u'/' +
                   sheet.QPuantaj->valueAt(row, column(sheet, "TOPLAM")).toString();
        };
        sheet.AcEkle->trigger();
        TypeIntoCell(view, 0, column(sheet, "ACIKLAMA"), QStringLiteral("Atatürk Caddesi"));
        TypeIntoCell(view, 0, column(sheet, "MIKTAR"), QStringLiteral("1200"));
        TypeIntoCell(view, 0, column(sheet, "SUPURME_SAYISI"), QStringLiteral("4"));
        // No coefficient was typed, so the area equals the quantity: 1200, and 1200 * 4 = 4800.
        EXPECT_EQ(total(0), QStringLiteral("1200/4800"));
        // A coefficient not above 0 counts as none.
        for (const QVariant &coefficient : {QVariant(0), QVariant(-1)}) {
            // Set through the model, which takes the value without an editor. The total must be
            // the same after each of the two values.
            EXPECT_TRUE(model->setData(model->index(0, column(sheet, "KAT_SAYI")), coefficient));
            EXPECT_EQ(total(0), QStringLiteral("1200/4800")) << coefficient.toInt();
        }
        sheet.AcEkle->trigger();
        TypeIntoCell(view, 1, column(sheet, "ACIKLAMA"), QStringLiteral("Gazi Sokak"));
        TypeIntoCell(view, 1, column(sheet, "MIKTAR"), QStringLiteral("120"));
        TypeIntoCell(view, 1, column(sheet, "KAT_SAYI"), QStringLiteral("2,5"));
        TypeIntoCell(view, 1, column(sheet, "SUPURME_SAYISI"), QStringLiteral("4"));
        // 120 * 2.5 = 300 of area, swept 4 times gives 1200.
        EXPECT_EQ(total(1), QStringLiteral("300/1200"));
        // Sweepings cleared to 0 leave the total as it was.
        TypeIntoCell(view, 0, column(sheet, "SUPURME_SAYISI"), QStringLiteral("0"));
        // The total is recomputed only while there are sweepings, so 4800 stays although the row
        // now says 0.
        EXPECT_EQ(total(0), QStringLiteral("1200/4800"));
        // Both columns are results of the row and have to refuse typing.
        for (const char *computed : {"ALAN", "TOPLAM"})
            EXPECT_FALSE(model->flags(model->index(0, column(sheet, computed))) &
                         Qt::ItemIsEditable)
                << computed;
        EXPECT_EQ(sheet.grid->footerText(column(sheet, "ACIKLAMA")), QStringLiteral("2 Kayıt"));
        EXPECT_EQ(sheet.columnCaption(column(sheet, "SUPURME_SAYISI")),
                  QStringLiteral("Süpürme Sayısı"));
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(16, item, 0));
    EXPECT_TRUE(shown);
    // The first street keeps the coefficient as entered, -1, though it was not used in the area,
    // and its 4800 stands beside 0 sweepings.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ACIKLAMA, MIKTAR, KAT_SAYI, ALAN, SUPURME_SAYISI, "
                                    "TOPLAM FROM PUANTAJ_16 ORDER BY SIRA_NO")),
              (QStringList{QStringLiteral("Atatürk Caddesi|1200|-1|1200|0|4800"),
                           QStringLiteral("Gazi Sokak|120|2.5|300|4|1200")}));
    // The item line sums the stored totals, 4800 + 1200 = 6000, so the first street still counts
    // in full.
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|6000|0")});
}
