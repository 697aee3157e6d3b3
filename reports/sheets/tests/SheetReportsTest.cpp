/*
 * Runs the spreadsheet reports against a test database and reads the written workbooks back to
 * check their values, merges and formats. The base fixture swaps the document opener for one that
 * only records paths; the derived one puts files 1 and 2 back to known items and payments before
 * each test. The sheet tests then read the data, write it into a temporary folder and reopen the
 * result, going to the raw XML where the cell values cannot show what is checked.
 */
#include "SheetReports.h"
#include "DatabaseTest.h"
#include "FuelPurchaseSheet.h"
#include "IndexSheet.h"
#include "ReportDataSets.h"
#include "ReportOutput.h"
#include "SampleSheet.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SheetRunners.h"
#include "SpreadsheetReader.h"
#include "VehicleFuelSheet.h"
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
        // Records the path and reports success, so the opening step of a report can be checked
        // without launching a program.
        SetReportDocumentOpener([this](const QString &path) {
            opened.append(path);
            return true;
        });
    }
    // The opener holds a pointer to this fixture. Clearing it keeps later code from calling into a
    // destroyed object.
    void TearDown() override { SetReportDocumentOpener({}); }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    QStringList opened;
};

// The same title is prepared twice on purpose: the copies must land in different folders, and the
// second is still numbered 1 because its folder is its own.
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
    // In Qt's permission flags 0x0070 covers the group and 0x0007 everyone else, so a zero result
    // means neither can read, write or enter the folder.
    EXPECT_EQ(QFileInfo(QFileInfo(second).absolutePath()).permissions() & 0x0077, 0)
        << "the folder is the user's alone";
    SpreadsheetReader book(second);
    EXPECT_GT(book.sheet(0).usedRange().last.column, 1);

    // A failed call must leave the remembered folder as the last good one set it, so its value is
    // kept for the comparison below.
    const QString before = LastSheetFolder;
    EXPECT_TRUE(PrepareSampleSheet(QStringLiteral("Olmayan Şablon")).isEmpty());
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Rapor Şablonu Bulunamadı.")));
    EXPECT_EQ(LastSheetFolder, before);
    // Covers the whole test: the two good calls return their paths without opening anything.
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
        // The quantity rows are found through their payments, so the payments may go only after
        // them. The file rows go last because items and payments refer to them.
        sql(QStringLiteral("DELETE FROM DOSYA_HAKEDIS WHERE DOSYA_ID IN (1, 2)"));
        sql(QStringLiteral("DELETE FROM DOSYA_POZ WHERE DOSYA_ID IN (1, 2)"));
        sql(QStringLiteral("DELETE FROM DOSYA WHERE DOSYA_ID IN (1, 2)"));
        // File 2 gets no items and no payments here; it serves the test of a file without fuel
        // items.
        sql(QStringLiteral(
            "INSERT INTO DOSYA (DOSYA_ID, DOSYA_NO, TEMIN_TURU) VALUES (1, 'A-1', 2), "
            "(2, 'A-2', 2)"));
        // Fuel items 10 and 11 (11 first by SIRA_NO), a non-fuel item 12.
        sql(QStringLiteral(
            "INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, SIRA_NO, KODU, TANIMI, BIRIM, "
            "MIKTAR, BIRIM_FIYATI, AKARYAKIT_ID) VALUES "
            "(10, 1, 2, 'Y-1', 'Motorin', 'Lt', 1000, 41.12345, 1), "
            "(11, 1, 1, 'Y-2', 'Benzin', 'Lt', 500.5, 43.5, 2), "
            "(12, 1, 3, 'M-1', 'Kağıt', 'Top', 10, 100, NULL)"));
        // Ids and numbers disagree on purpose: 12A has id 102 and 10 has id 103. Sorting by id
        // would give 1, 2, 12A, 10 and sorting as text 1, 10, 12A, 2; both are wrong.
        sql(QStringLiteral(
            "INSERT INTO DOSYA_HAKEDIS (HAKEDIS_ID, DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
            "BIT_TARIHI) VALUES "
            "(100, 1, '1', '2024-01-01', '2024-01-31'), (101, 1, '2', '2024-02-01', "
            "'2024-02-29'), (102, 1, '12A', '2024-12-01', '2024-12-31'), "
            "(103, 1, '10', '2024-10-01', '2024-10-31')"));
        // Payment 2 has no quantity row for item 11.
        sql(QStringLiteral(
            "INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR, TOPLAM_MIKTAR, "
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
    // The active payment is the upper bound. Payment 10 must stay out although "10" comes before
    // "2" as text.
    EXPECT_THAT(numbers(ReadFuelPurchases(1, QStringLiteral("2"))), ElementsAre(u"1", u"2"));
}

// The layout has five item columns, then column 6 with the labels of the payment rows, then three
// columns per payment: 7 to 9 for payment 1 and 10 to 12 for payment 2.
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
    // The sixth heading is empty because column 6 carries labels only in rows 2 to 4, above the
    // heading row.
    const QStringList headings = {u"Kalem No"_qs,         u"Tanımı"_qs,       u"Birimi"_qs,
                                  u"Sözleşme Miktarı"_qs, u"Birim Fiyatı"_qs, {},
                                  u"Miktar"_qs,           u"Tutar"_qs,        u"Fiyat Farkı"_qs,
                                  u"Miktar"_qs,           u"Tutar"_qs,        u"Fiyat Farkı"_qs};
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(s.text(5, c + 1), headings[c]) << "column " << c + 1;
    EXPECT_EQ(s.text(2, 7), u"1");
    // The dates must come back as QDate, which shows that they were written as real date cells and
    // not as text.
    EXPECT_EQ(s.value(3, 7), QVariant(QDate(2024, 1, 1)));
    EXPECT_EQ(s.value(4, 10), QVariant(QDate(2024, 2, 29)));
    // Benzin first by its order number; the non-fuel item is left out.
    EXPECT_EQ(s.text(6, 1), u"Y-2");
    EXPECT_EQ(s.text(7, 1), u"Y-1");
    // The unit price keeps its five decimals; only the amounts are rounded to two.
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
    // The contract's fuel items are the only ones summed: 100.5 + 3 = 103.5. The non-fuel item's
    // quantity of 1 would make it 104.5.
    EXPECT_EQ(s.text(8, 7), u"103.5");
    EXPECT_EQ(s.text(8, 8), u"4263.41"); // 4132.91 + 130.50
    // 12.34 + 1 = 13.34. The 99 stored for the non-fuel item would show up here at once if it were
    // let in.
    EXPECT_EQ(s.text(8, 9), u"13.34");
    // Nothing may follow the totals in row 8.
    EXPECT_FALSE(s.value(9, 1).isValid());

    ZipReader zip;
    ASSERT_TRUE(zip.open(path));
    const QByteArray xml =
        zip.read(QStringLiteral("xl/worksheets/sheet1.xml")).value_or(QByteArray());
    // One merge of each kind: the title block beside the labels, the number of payment 1 and the
    // end date of payment 2 across their three columns, and the label of the totals row up to
    // column 6.
    for (const char *merge : {"A1:E4", "G2:I2", "J4:L4", "A8:F8"})
        EXPECT_TRUE(xml.contains(QByteArray(QByteArray("<mergeCell ref=\"") + merge + "\"/>")))
            << merge;
    const QByteArray styles = zip.read(QStringLiteral("xl/styles.xml")).value_or(QByteArray());
    // The reader returns bare values, such as 0.5 without a second decimal, so formats, borders
    // and font have to be looked up in the stored styles.
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.00000\""));
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.00\""));
    EXPECT_TRUE(styles.contains("<left style=\"thin\">"));
    EXPECT_TRUE(styles.contains("<name val=\"Calibri\"/>"));
}

TEST_F(FuelPurchases, AFileWithoutFuelItemsHasTheHeadingsAndTheTotalRowOnly)
{
    // This payment has no dates either, so the sheet must also cope with empty start and end
    // dates.
    sql(QStringLiteral(
        "INSERT INTO DOSYA_HAKEDIS (HAKEDIS_ID, DOSYA_ID, HAKEDIS_NO) VALUES (200, 2, '1')"));
    const QString path = folder.filePath(QStringLiteral("bos.xlsx"));
    WriteFuelPurchaseSheet(ReadFuelPurchases(2, QStringLiteral("1")), path);
    SpreadsheetReader book(path);
    const SpreadsheetSheet &s = book.sheet(0);
    EXPECT_EQ(s.text(5, 1), u"Kalem No");
    EXPECT_EQ(s.text(5, 7), u"Miktar");
    // With no items the totals move up to row 6, directly below the headings, and show 0 rather
    // than a blank.
    EXPECT_EQ(s.text(6, 1), u"Toplam");
    EXPECT_EQ(s.text(6, 7), u"0");
    EXPECT_EQ(s.usedRange().last.row, 6);
}

TEST_F(FuelPurchases, TheReportWritesANumberedFileInTheUserFolderAndOpensIt)
{
    // The report takes its folder, file and payment from these session globals. The temporary
    // folder starts empty, so the numbering begins at 1.
    gUserFolder = folder.path() + u'/';
    gDosyaID = 1;
    gHakedisNo = QStringLiteral("1");
    PrintSheetReport(QStringLiteral("AkaryakitAlimlariTablosu"), 2, QString(), {});
    // The second run must take the next number instead of overwriting the first file.
    PrintSheetReport(QStringLiteral("AkaryakitAlimlariTablosu"), 2, QString(), {});
    EXPECT_THAT(opened,
                ElementsAre(folder.filePath(QStringLiteral("AkaryakitAlimlariTablosu1.xlsx")),
                            folder.filePath(QStringLiteral("AkaryakitAlimlariTablosu2.xlsx"))));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(FuelPurchases, VehicleFuelHasASheetPerItemPlatesAsColumnsAndTotals)
{
    // The rows with a blank or NULL plate carry 99, and the row of payment 101 carries 50, so that
    // any of them slipping into a total would be noticed. The two rows of 35 EF 3 fall on one day
    // at different times.
    sql(QStringLiteral(
        "INSERT INTO PUANTAJ_10 (HAKEDIS_ID, AKARYAKIT_ID, TARIH, PLAKA, MIKTAR) VALUES "
        "(100, 1, '2024-01-02', '34 AB 1', 10.5), (100, 1, '2024-01-02', '06 CD 2', 4), "
        "(100, 1, '2024-01-03', '34 AB 1', 1.25), (100, 1, '2024-01-03', '  ', 99), "
        "(100, 1, '2024-01-03', NULL, 99), (100, 2, '2024-01-05', '35 EF 3', 7), "
        "(100, 2, '2024-01-05 14:00', '35 EF 3', 3), (101, 1, '2024-02-01', '34 AB 1', 50)"));
    const QString path = folder.filePath(QStringLiteral("arac.xlsx"));
    WriteVehicleFuelSheet(ReadVehicleFuel(1, QStringLiteral("1")),
                          QStringLiteral("Araç Kiralama İşi"), QStringLiteral("1"), path);
    SpreadsheetReader book(path);
    // Sheets follow the item names, so Benzin comes first although its fuel id is the larger one.
    ASSERT_THAT(book.sheetNames(), ElementsAre(u"001", u"002"));
    const SpreadsheetSheet &benzin = book.sheet(0);
    EXPECT_EQ(benzin.text(1, 1), u"İşin Adı :");
    EXPECT_EQ(benzin.text(1, 2), u"Araç Kiralama İşi");
    EXPECT_EQ(benzin.text(2, 1), u"Hakediş No :");
    EXPECT_EQ(benzin.text(2, 2), u"1");
    EXPECT_EQ(benzin.text(3, 1), u"Benzin Araç Sarfiyat Raporu");
    EXPECT_EQ(benzin.text(5, 2), u"35 EF 3");
    EXPECT_EQ(benzin.text(6, 1), u"05.01.2024");
    // 7 + 3: the row stamped 14:00 is reduced to its date and joins the other one of that day.
    EXPECT_EQ(benzin.text(6, 2), u"10");
    EXPECT_EQ(benzin.text(7, 1), u"Toplam");
    // With a single plate the total column is the third.
    EXPECT_EQ(benzin.text(7, 3), u"10");

    const SpreadsheetSheet &motorin = book.sheet(1);
    EXPECT_EQ(motorin.text(3, 1), u"Motorin Araç Sarfiyat Raporu");
    // Rows 5 to 8 of the sheet. Across, 4 + 10.5 = 14.5; down, 10.5 + 1.25 = 11.75; both ways the
    // grand total is 15.75. The empty string is the plate without fuel on the 3rd, which must not
    // read 0.
    const QStringList rows[] = {{u"Tarih"_qs, u"06 CD 2"_qs, u"34 AB 1"_qs, u"Toplam"_qs},
                                {u"02.01.2024"_qs, u"4"_qs, u"10.5"_qs, u"14.5"_qs},
                                {u"03.01.2024"_qs, {}, u"1.25"_qs, u"1.25"_qs},
                                {u"Toplam"_qs, u"4"_qs, u"11.75"_qs, u"15.75"_qs}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(motorin.text(5 + r, 1 + c), rows[r][c])
                << "row " << 5 + r << " column " << 1 + c;
    EXPECT_EQ(motorin.usedRange().last, (CellPosition{8, 4}));

    ZipReader zip;
    ASSERT_TRUE(zip.open(path));
    // The reader gives dates with dots, so the format stored in the file has to be checked
    // separately.
    EXPECT_TRUE(zip.read(QStringLiteral("xl/styles.xml"))->contains("formatCode=\"dd/mm/yyyy\""));
}

TEST_F(FuelPurchases, IndexSheetHasTheFirstPaymentsNamesTheBasesAndARowPerPaymentByStartDate)
{
    sql(QStringLiteral("UPDATE DOSYA SET ISIN_ADI = 'Temizlik İşi', IHALE_TARIHI = '2023-01-10', "
                       "MADDE5_ABC = 1, MADDE5_123 = 1 WHERE DOSYA_ID = 1"));
    // Leaves payments 1 and 2 only, so the table has two payment rows.
    sql(QStringLiteral("DELETE FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID IN (102, 103)"));
    // Payment 2 starts first although its id is larger.
    sql(QStringLiteral(
        "UPDATE DOSYA_HAKEDIS SET BAS_TARIHI = '2024-03-01', BIT_TARIHI = '2024-03-31' "
        "WHERE HAKEDIS_ID = 100"));
    sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS"));
    // I, 19 and G published every month of 2022 to 2024; 28 not in the
    // tender year, so three indices.
    sql(QStringLiteral(
        "INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, "
        "M11, "
        "M12) SELECT e.ENDEKS_ID, y, v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6, v + 7, v + 8, v "
        "+ 9, "
        "v + 10, v + 11 FROM (SELECT ENDEKS_ID, ENDEKS_KODU, y, "
        "(CASE ENDEKS_KODU WHEN 'I' THEN 100 WHEN '19' THEN 200 ELSE 300 END) + (y - 2022) * 20 "
        "+ 0.25 AS v FROM ENDEKS, generate_series(2022, 2024) y WHERE ENDEKS_KODU IN ('I', '19', "
        "'G')) e"));
    const IndexTable table = ReadIndexTable(1);
    const QString path = folder.filePath(QStringLiteral("endeks.xlsx"));
    WriteIndexSheet(table, path);
    SpreadsheetReader book(path);
    const SpreadsheetSheet &s = book.sheet(0);
    EXPECT_EQ(s.text(3, 1), u"İşin Adı :");
    EXPECT_EQ(s.text(3, 2), u"Temizlik İşi");
    EXPECT_EQ(s.text(4, 1), u"İhale Tarihi : :");
    EXPECT_EQ(s.value(4, 2), QVariant(QDate(2023, 1, 10)));

    // Takes the expected values from the database function itself, so the sheet is compared with
    // what the function returns and not with numbers copied into the test. The column name is put
    // into the statement as text; the payment id is bound.
    const auto sp = [&](int payment, const char *column) {
        return rowsOf(QStringLiteral("SELECT %1 FROM SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI2(:h)")
                          .arg(QLatin1String(column)),
                      {{QStringLiteral(":h"), payment}});
    };
    const QStringList names = sp(101, "ENDEKS");
    // Stops here if the count differs, since the loop below indexes three entries in each list.
    ASSERT_EQ(names.size(), 3);
    const QStringList bases = sp(101, "BAZ_ENDEKS");
    const QStringList second = sp(101, "GUN_ENDEKS");
    const QStringList third = sp(100, "GUN_ENDEKS");
    // If both payments had the same indices, swapped rows would pass unnoticed.
    EXPECT_NE(second, third);
    // Each index takes one column from the third on: its name in row 6, the base in row 7, then
    // payment 2 in row 8 and payment 1 in row 9, because payment 2 starts earlier.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.text(6, 3 + i), names[i]);
        EXPECT_EQ(s.text(7, 3 + i), bases[i]);
        EXPECT_EQ(s.text(8, 3 + i), second[i]);
        EXPECT_EQ(s.text(9, 3 + i), third[i]);
    }
    // The base row is dated with the tender date, a payment row with the end of its period.
    EXPECT_EQ(s.value(7, 1), QVariant(QDate(2023, 1, 10)));
    EXPECT_EQ(s.value(8, 1), QVariant(QDate(2024, 2, 29)));
    EXPECT_EQ(s.text(8, 2), u"2");
    EXPECT_EQ(s.text(9, 2), u"1");
    // Two leading columns and three indices end at column 5; index 28 must not add a sixth.
    EXPECT_EQ(s.usedRange().last, (CellPosition{9, 5}));
}

} // namespace
