#include "DatabaseTest.h"
#include "FuelPurchaseSheet.h"
#include "ReportDataSets.h"
#include "ReportOutput.h"
#include "SampleSheet.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SheetReports.h"
#include "SheetRunners.h"
#include "SpreadsheetReader.h"
#include "ZipReader.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class SheetReports : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        SetReportDocumentOpener([this](const QString &path) {
            opened.append(path);
            return true;
        });
    }
    void TearDown() override { SetReportDocumentOpener({}); }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    QStringList opened;
};

TEST_F(SheetReports, EachSampleSheetGetsItsOwnPrivateFolderAndAMissingTitleWritesNothing)
{
    const QString first = PrepareSampleSheet(QStringLiteral("Örnek Malzeme Listesi"));
    const QString second = PrepareSampleSheet(QStringLiteral("Örnek Malzeme Listesi"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(QFileInfo(first).absolutePath(), QFileInfo(second).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_EQ(QFileInfo(second).fileName(), u"ÖrnekMalzemeListesi1.xlsx");
    EXPECT_EQ(QFileInfo(second).absolutePath(), LastSheetFolder);
    EXPECT_EQ(QFileInfo(QFileInfo(second).absolutePath()).permissions() & 0x0077, 0)
        << "the folder is the user's alone";
    SpreadsheetReader book(second);
    EXPECT_GT(book.sheet(0).usedRange().last.column, 1);

    const QString before = LastSheetFolder;
    EXPECT_TRUE(PrepareSampleSheet(QStringLiteral("Olmayan Şablon")).isEmpty());
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Rapor Şablonu Bulunamadı.")));
    EXPECT_EQ(LastSheetFolder, before);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SheetReports, AnUnknownSpreadsheetReportProducesNothing)
{
    PrintSheetReport(QStringLiteral("Bilinmeyen_Tablo"), 1, QString(), {});
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral(
                    "\"Bilinmeyen_Tablo\" hesap tablosu raporu tanınmıyor; rapor hazırlanmadı.")));
    EXPECT_TRUE(opened.isEmpty());
}

class FuelPurchases : public SheetReports
{
protected:
    void SetUp() override
    {
        SheetReports::SetUp();
        // The suite shares one database: each test starts from the same files.
        sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID IN (SELECT HAKEDIS_ID FROM "
                           "DOSYA_HAKEDIS WHERE DOSYA_ID IN (1, 2))"));
        sql(QStringLiteral("DELETE FROM DOSYA_HAKEDIS WHERE DOSYA_ID IN (1, 2)"));
        sql(QStringLiteral("DELETE FROM DOSYA_POZ WHERE DOSYA_ID IN (1, 2)"));
        sql(QStringLiteral("DELETE FROM DOSYA WHERE DOSYA_ID IN (1, 2)"));
        sql(QStringLiteral("INSERT INTO DOSYA (DOSYA_ID, DOSYA_NO, TEMIN_TURU) VALUES (1, 'A-1', 2), "
                           "(2, 'A-2', 2)"));
        // Fuel items 10 and 11 (11 first by SIRA_NO), a non-fuel item 12.
        sql(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, SIRA_NO, KODU, TANIMI, BIRIM, "
                           "MIKTAR, BIRIM_FIYATI, AKARYAKIT_ID) VALUES "
                           "(10, 1, 2, 'Y-1', 'Motorin', 'Lt', 1000, 41.12345, 1), "
                           "(11, 1, 1, 'Y-2', 'Benzin', 'Lt', 500.5, 43.5, 2), "
                           "(12, 1, 3, 'M-1', 'Kağıt', 'Top', 10, 100, NULL)"));
        sql(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (HAKEDIS_ID, DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                           "BIT_TARIHI) VALUES "
                           "(100, 1, '1', '2024-01-01', '2024-01-31'), (101, 1, '2', '2024-02-01', "
                           "'2024-02-29'), (102, 1, '12A', '2024-12-01', '2024-12-31'), "
                           "(103, 1, '10', '2024-10-01', '2024-10-31')"));
        // Payment 2 has no quantity row for item 11.
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR, TOPLAM_MIKTAR, "
                           "ONCEKI_MIKTAR, METRAJ_FF_TUTARI) VALUES "
                           "(100, 10, 100.5, 100.5, 0, 12.34), (100, 11, 3, 3, 0, 1), "
                           "(101, 10, 0.333, 100.833, 100.5, 0.5), (100, 12, 1, 1, 0, 99), "
                           "(103, 10, 10, 110.833, 100.833, 0), (102, 10, 1, 111.833, 110.833, 0)"));
    }
};

TEST_F(FuelPurchases, PaymentsUpToTheActiveOneNumbersBeforeLetteredOnes)
{
    const auto numbers = [](const FuelPurchaseTable &t) {
        QStringList list;
        for (const auto &p : t.payments)
            list.append(p.number);
        return list;
    };
    EXPECT_THAT(numbers(ReadFuelPurchases(1, QStringLiteral("12A"))),
                ElementsAre(u"1", u"2", u"10", u"12A"));
    EXPECT_THAT(numbers(ReadFuelPurchases(1, QStringLiteral("2"))), ElementsAre(u"1", u"2"));
}

TEST_F(FuelPurchases, SheetHoldsItemsPaymentColumnsExactAmountsAndTotals)
{
    const QString path = folder.filePath(QStringLiteral("akaryakit.xlsx"));
    WriteFuelPurchaseSheet(ReadFuelPurchases(1, QStringLiteral("2")), path);
    SpreadsheetReader book(path);
    ASSERT_THAT(book.sheetNames(), ElementsAre(u"Rapor"));
    const SpreadsheetSheet &s = book.sheet(0);
    EXPECT_EQ(s.text(1, 1), u"AKARYAKIT ALIMLARI İSTATİSTİĞİ");
    EXPECT_EQ(s.text(2, 6), u"Hakediş No");
    EXPECT_EQ(s.text(3, 6), u"Başlama Tarihi");
    EXPECT_EQ(s.text(4, 6), u"Bitiş Tarihi");
    const QStringList headings = {u"Kalem No"_qs, u"Tanımı"_qs, u"Birimi"_qs, u"Sözleşme Miktarı"_qs,
                                  u"Birim Fiyatı"_qs, {}, u"Miktar"_qs, u"Tutar"_qs, u"Fiyat Farkı"_qs,
                                  u"Miktar"_qs, u"Tutar"_qs, u"Fiyat Farkı"_qs};
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(s.text(5, c + 1), headings[c]) << "column " << c + 1;
    EXPECT_EQ(s.text(2, 7), u"1");
    EXPECT_EQ(s.value(3, 7), QVariant(QDate(2024, 1, 1)));
    EXPECT_EQ(s.value(4, 10), QVariant(QDate(2024, 2, 29)));
    // Benzin first by its order number; the non-fuel item is left out.
    EXPECT_EQ(s.text(6, 1), u"Y-2");
    EXPECT_EQ(s.text(7, 1), u"Y-1");
    EXPECT_EQ(s.text(7, 5), u"41.12345");
    EXPECT_EQ(s.text(8, 1), u"Toplam");
    // Motorin, payment 1: 100.5 × 41.12345 = 4132.906725 → 4132.91.
    EXPECT_EQ(s.text(7, 8), u"4132.91");
    // Payment 2: round(100.833 × 41.12345) − round(100.5 × 41.12345)
    //          = 4146.60 − 4132.91 = 13.69.
    EXPECT_EQ(s.text(7, 11), u"13.69");
    EXPECT_EQ(s.text(7, 12), u"0.5");
    // Benzin has no quantity row in payment 2: its three cells stay empty.
    for (int c = 10; c <= 12; ++c)
        EXPECT_FALSE(s.value(6, c).isValid()) << "column " << c;
    EXPECT_EQ(s.text(8, 7), u"103.5");
    EXPECT_EQ(s.text(8, 8), u"4263.41"); // 4132.91 + 130.50
    EXPECT_EQ(s.text(8, 9), u"13.34");
    EXPECT_FALSE(s.value(9, 1).isValid());

    ZipReader zip;
    ASSERT_TRUE(zip.open(path));
    const QByteArray xml = zip.read(QStringLiteral("xl/worksheets/sheet1.xml")).value_or(QByteArray());
    for (const char *merge : {"A1:E4", "G2:I2", "J4:L4", "A8:F8"})
        EXPECT_TRUE(xml.contains(QByteArray(QByteArray("<mergeCell ref=\"") + merge + "\"/>"))) << merge;
    const QByteArray styles = zip.read(QStringLiteral("xl/styles.xml")).value_or(QByteArray());
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.00000\""));
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.00\""));
    EXPECT_TRUE(styles.contains("<left style=\"thin\">"));
    EXPECT_TRUE(styles.contains("<name val=\"Calibri\"/>"));
}

TEST_F(FuelPurchases, AFileWithoutFuelItemsHasTheHeadingsAndTheTotalRowOnly)
{
    sql(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (HAKEDIS_ID, DOSYA_ID, HAKEDIS_NO) VALUES (200, 2, '1')"));
    const QString path = folder.filePath(QStringLiteral("bos.xlsx"));
    WriteFuelPurchaseSheet(ReadFuelPurchases(2, QStringLiteral("1")), path);
    SpreadsheetReader book(path);
    const SpreadsheetSheet &s = book.sheet(0);
    EXPECT_EQ(s.text(5, 1), u"Kalem No");
    EXPECT_EQ(s.text(5, 7), u"Miktar");
    EXPECT_EQ(s.text(6, 1), u"Toplam");
    EXPECT_EQ(s.text(6, 7), u"0");
    EXPECT_EQ(s.usedRange().last.row, 6);
}

TEST_F(FuelPurchases, TheReportWritesANumberedFileInTheUserFolderAndOpensIt)
{
    gUserFolder = folder.path() + u'/';
    gDosyaID = 1;
    gHakedisNo = QStringLiteral("1");
    PrintSheetReport(QStringLiteral("AkaryakitAlimlariTablosu"), 2, QString(), {});
    PrintSheetReport(QStringLiteral("AkaryakitAlimlariTablosu"), 2, QString(), {});
    EXPECT_THAT(opened, ElementsAre(folder.filePath(QStringLiteral("AkaryakitAlimlariTablosu1.xlsx")),
                                    folder.filePath(QStringLiteral("AkaryakitAlimlariTablosu2.xlsx"))));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
