/*
 * Tests that what SpreadsheetWriter puts in a workbook comes out of SpreadsheetReader with the
 * same values and types, and that the writer refuses bad input. SampleWorkbookTest runs its tests
 * once for each Source, over files that SampleFiles prepares and shares between them.
 * SpreadsheetWriterTest gives each test a fresh temporary folder, writes files there, and reads
 * them back through the reader or looks at the XML inside the package.
 */
#include "AppError.h"
#include "Decimal.h"
#include "SampleWorkbook.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetWriter.h"
#include "ZipReader.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The values serve as indexes into SampleFiles::paths_, so their order must match the order in
// which its constructor fills the array.
enum class Source
{
    Ours,
    OfficeXlsx,
    OfficeXls,
};

// The sample is written once; LibreOffice saves it again as .xlsx (another
// program's package layout) and as .xls (read through freexl).
class SampleFiles
{
public:
    static const QString &path(Source source)
    {
        // Built at the first call, so one run of the slow conversions serves all the tests; the
        // temporary folder goes when the program exits.
        static SampleFiles files;
        return files.paths_[int(source)];
    }

private:
    SampleFiles()
    {
        const QString ours = dir_.filePath(QStringLiteral("Hakediş.xlsx"));
        WriteSampleWorkbook(ours);
        // A folder of its own, because the converted .xlsx has the same name as the source and
        // would replace it.
        const QString office = dir_.filePath(QStringLiteral("office"));
        QDir().mkpath(office);
        paths_[0] = ours;
        paths_[1] = ConvertWithOffice(ours, QStringLiteral("xlsx"), office);
        paths_[2] = ConvertWithOffice(ours, QStringLiteral("xls"), office);
    }

    QTemporaryDir dir_;
    QString paths_[3];
};

class SampleWorkbookTest : public ::testing::TestWithParam<Source>
{
protected:
    void SetUp() override
    {
        const QString &path = SampleFiles::path(GetParam());
        // Fails here when a conversion gave no file; a fatal failure in SetUp keeps the test body
        // from running with a null book_.
        ASSERT_TRUE(QFile::exists(path));
        book_ = std::make_unique<SpreadsheetReader>(path);
    }
    std::unique_ptr<SpreadsheetReader> book_;
};

TEST_P(SampleWorkbookTest, EveryValueComesBackWithItsType)
{
    for (const SampleCell &cell : SampleCells()) {
        const SpreadsheetSheet &sheet = book_->sheet(cell.sheet);
        // freexl skips formula records, stored results included.
        const bool formulaInXls = GetParam() == Source::OfficeXls && cell.sheet == 0 &&
                                  cell.reference == QStringLiteral("C8");
        // Both sides go through Describe, so an integer in place of a Decimal fails too. The
        // formula cell is expected empty in the .xls copy and with its stored result in the other
        // two.
        EXPECT_EQ(Describe(sheet.value(cell.reference)),
                  Describe(formulaInXls ? QVariant() : cell.value))
            << sheet.name().toStdString() << "!" << cell.reference.toStdString();
    }
}

TEST_P(SampleWorkbookTest, SheetsKeepTheirNamesOrderAndRanges)
{
    EXPECT_EQ(book_->sheetNames(), SampleSheetNames());
    // Corners are given row first, then column: {8, 4} is D8. Row 8 still counts in the .xls copy,
    // where the formula in C8 is skipped, because B8 holds text.
    EXPECT_EQ(book_->sheet(0).usedRange(), (CellRange{{1, 1}, {8, 4}}));
    EXPECT_EQ(book_->sheet(QStringLiteral("İşçilik")).usedRange(), (CellRange{{1, 1}, {5, 3}}));
    EXPECT_TRUE(book_->sheet(2).usedRange().isEmpty());
    EXPECT_EQ(book_->sheet(QStringLiteral("İşçilik")).name(), QStringLiteral("İşçilik"));
}

TEST_P(SampleWorkbookTest, TextOfCellsAsAnImportReadsThem)
{
    const SpreadsheetSheet &sheet = book_->sheet(0);
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("1"));
    // The cell's mask adds grouping and TL, yet text gives the bare digits.
    EXPECT_EQ(sheet.text(2, 3), QStringLiteral("1234567.89"));
    EXPECT_EQ(sheet.text(2, 4), QStringLiteral("29.02.2024"));
    EXPECT_EQ(sheet.text(4, 1), QString());
    EXPECT_EQ(sheet.text(7, 3), QStringLiteral("-0.01"));
}

INSTANTIATE_TEST_SUITE_P(Sources, SampleWorkbookTest,
                         ::testing::Values(Source::Ours, Source::OfficeXlsx, Source::OfficeXls),
                         [](const ::testing::TestParamInfo<Source> &info) {
                             // gtest builds the test names from these, so each must be unique and
                             // made of letters, digits or underscores.
                             switch (info.param) {
                             case Source::Ours:
                                 return "Ours";
                             case Source::OfficeXlsx:
                                 return "OfficeXlsx";
                             case Source::OfficeXls:
                                 return "OfficeXls";
                             }
                             return "";
                         });

class SpreadsheetWriterTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(SpreadsheetWriterTest, DecimalsUpToFifteenDigitsComeBackExactly)
{
    const char *const values[] = {"0.1",
                                  "0.7",
                                  "8.2",
                                  "9.95",
                                  "-0.07",
                                  "123456789.123456",
                                  "99999999999999.9",
                                  "-0.000000001",
                                  "0.000123456789012345",
                                  "123456789012345",
                                  "100000000000000000000",
                                  "4503599627370497",
                                  "1.005"};
    const QString file = path(QStringLiteral("sayilar.xlsx"));
    {
        // Without addSheet the writer starts a first sheet by itself. The block ends the writer
        // before the reader opens the file.
        SpreadsheetWriter writer(file);
        int row = 1;
        for (const char *value : values)
            writer.writeNumber(row++, 1, *Decimal::parse(QString::fromLatin1(value)));
        writer.save();
    }
    SpreadsheetReader book(file);
    int row = 1;
    for (const char *value : values) {
        // Expected is what remains after a trip through double, not the literal itself:
        // 4503599627370497 has 16 digits, one more than a double is sure to give back.
        const Decimal expected =
            Decimal::fromDouble(Decimal::parse(QString::fromLatin1(value))->toDouble());
        EXPECT_EQ(Describe(book.sheet(0).value(row++, 1)), Describe(QVariant::fromValue(expected)))
            << value;
    }
    // Up to 15 significant digits the value itself comes back.
    EXPECT_EQ(book.sheet(0).text(6, 1), QStringLiteral("123456789.123456"));
    EXPECT_EQ(book.sheet(0).text(9, 1), QStringLiteral("0.000123456789012345"));
}

TEST_F(SpreadsheetWriterTest, MasksFormulasWidthsAndBoldHeaderReachTheFile)
{
    const QString file = path(QStringLiteral("Hakediş.xlsx"));
    WriteSampleWorkbook(file);
    ZipReader zip;
    ASSERT_TRUE(zip.open(file));
    const QString styles = QString::fromUtf8(zip.read(QStringLiteral("xl/styles.xml")).value());
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0.00 &quot;TL&quot;\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0.000\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"dd.mm.yyyy\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<b/>")));
    const QString sheet =
        QString::fromUtf8(zip.read(QStringLiteral("xl/worksheets/sheet1.xml")).value());
    // The formula is stored without its leading equals sign and beside the given result, so a
    // program that does not recalculate can still show a value.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<f>SUM(C2:C7)</f><v>1000001233333.61</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("width=\"30.7109375\" customWidth=\"1\"")));
}

TEST_F(SpreadsheetWriterTest, TextThatLooksLikeMarkupOrAFormulaStaysText)
{
    // Each text could change on the way: =1+1 into a formula, _x000D_ into a carriage return, for
    // which it is the format's escape, the markup into XML of the sheet, and 0012 into the number
    // 12.
    const QStringList texts = {QStringLiteral("=1+1"), QStringLiteral("_x000D_ değil"),
                               QStringLiteral("<b>&amp;</b>"), QStringLiteral("0012")};
    const QString file = path(QStringLiteral("metin.xlsx"));
    {
        SpreadsheetWriter writer(file);
        for (int i = 0; i < texts.size(); ++i)
            writer.writeText(i + 1, 1, texts[i]);
        writer.writeBoolean(1, 2, true);
        writer.writeBoolean(2, 2, false);
        writer.save();
    }
    SpreadsheetReader book(file);
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(Describe(book.sheet(0).value(i + 1, 1)), Describe(texts[i]));
    EXPECT_EQ(book.sheet(0).value(1, 2), QVariant(true));
    EXPECT_EQ(book.sheet(0).value(2, 2), QVariant(false));
}

TEST_F(SpreadsheetWriterTest, AnUnsavedOrFailedExportLeavesTheOldFileAlone)
{
    const QString file = path(QStringLiteral("liste.xlsx"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("eski");
    }
    {
        // Goes out of scope without save, so nothing may reach the old file.
        SpreadsheetWriter writer(file);
        writer.writeText(1, 1, QStringLiteral("yeni"));
    }
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("eski"));
    old.close();
    // Hidden files are listed too, so a temporary file left behind under a dotted name would show.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("liste.xlsx")});

    SpreadsheetWriter writer(file);
    writer.writeText(1, 1, QStringLiteral("yeni"));
    writer.save();
    EXPECT_EQ(SpreadsheetReader(file).sheet(0).text(1, 1), QStringLiteral("yeni"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("liste.xlsx")});
}

TEST_F(SpreadsheetWriterTest, BadSheetNamesAndCellsOutsideTheSheetAreRefused)
{
    SpreadsheetWriter writer(path(QStringLiteral("adlar.xlsx")));
    writer.addSheet(QStringLiteral("Özet"));
    // try and catch instead of EXPECT_THROW, because the message is compared as well; FAIL marks
    // the case where nothing is thrown.
    try {
        writer.addSheet(QStringLiteral("Özet"));
        FAIL() << "duplicate sheet accepted";
    } catch (const AppError &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Excel sayfa adı \"Özet\" çalışma kitabında zaten var."));
    }
    EXPECT_THROW(writer.addSheet(QStringLiteral("Hakediş/2024")), AppError);
    // 32 characters, one over Excel's limit of 31 for a sheet name; the slash above is a character
    // Excel forbids there.
    EXPECT_THROW(writer.addSheet(QString(32, u'Ş')), AppError);
    try {
        // One row past the last, 1048576 = 2^20.
        writer.writeText(1048577, 1, QStringLiteral("fazla"));
        FAIL() << "row beyond the sheet accepted";
    } catch (const AppError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Excel sayfasının sınırı aşıldı")));
    }
}

} // namespace
