/*
 * Tests reading .xlsx files by writing real files into a temporary folder and opening them through
 * the reader. XlsxPackage makes the hand-written workbooks, WriteSampleWorkbook() and
 * SpreadsheetWriter the ordinary ones, and WriteZip() an archive with no workbook in it. Cell
 * values are compared by reference or by row and column, while failures are judged by the text of
 * the AppError, which openError() turns into a string. The Turkish messages are part of what is
 * tested, so rewording them in the reader means changing them here too.
 */
#include "AppError.h"
#include "CellError.h"
#include "Decimal.h"
#include "SampleWorkbook.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetWriter.h"
#include "XlsxPackage.h"
#include "XlsxWorkbook.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid decimal number. Going
// through text keeps the expected value free of binary rounding, which a double literal such as
// 0.3 would bring in.
QVariant num(const char *text)
{
    return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text)));
}

// Googletest builds a new fixture for each test, so each has its own folder and two tests may use
// the same file name.
class XlsxReaderTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir_.filePath(name); }

    // The AppError text opening the file raises; empty when it opens.
    static QString openError(const QString &file)
    {
        // The first sheet is read inside the same try block, so a damaged sheet counts as a
        // failure whether the constructor or sheet() reports it.
        try {
            SpreadsheetReader book(file);
            book.sheet(0);
        } catch (const AppError &error) {
            return error.message();
        }
        return {};
    }

    // Deletes the folder with its files when the fixture is destroyed.
    QTemporaryDir dir_;
};

// One sheet holds all the cases, and a table of references and expected values checks them. In C1,
// _x000D_ stands for a carriage return, while _x005F_ is an escaped underscore: the text after it
// must stay the literal _x0041_ and not be decoded a second time into the letter A.
TEST_F(XlsxReaderTest, EveryKindOfCellOfAnotherProgramsWorkbook)
{
    XlsxPackage package;
    // Shared strings: plain, rich text in runs with an East Asian reading
    // guide that is no part of the text, an escaped carriage return.
    package.sharedStrings =
        "<si><t>Yüklenici</t></si>"
        "<si><r><rPr><b/></rPr><t>Şantiye </t></r><r><t xml:space=\"preserve\">Şefi </t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>ignored</t></rPh></si>"
        "<si><t>Satır_x000D_\nSonu _x005F_x0041_</t></si>";
    // Style 0 plain, 1 a built-in date, 2 a custom date, 3 a time, 4 a date
    // and time, 5 an elapsed duration, 6 a number with text in quotes.
    package.numFmts = "<numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
                      "<numFmt numFmtId=\"165\" formatCode=\"[h]:mm\"/>"
                      "<numFmt numFmtId=\"166\" formatCode=\"#,##0.00 &quot;days&quot;\"/>";
    package.cellFormats = {0, 14, 164, 20, 22, 165, 166};
    package.sheetData =
        "<row r=\"1\">"
        "<c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" t=\"s\"><v>2</v></c>"
        "<c r=\"D1\" t=\"inlineStr\"><is><r><t>İç</t></r><r><t>erik</t></r></is></c></row>"
        "<row r=\"2\">"
        "<c r=\"A2\"><v>1234567.89</v></c><c r=\"B2\"><v>0.30000000000000004</v></c>"
        "<c r=\"C2\"><v>-4.5E-3</v></c><c r=\"D2\" s=\"6\"><v>12.5</v></c>"
        "<c r=\"E2\" s=\"0\"/></row>"
        "<row r=\"3\">"
        "<c r=\"A3\" s=\"1\"><v>45351</v></c><c r=\"B3\" s=\"2\"><v>61</v></c>"
        "<c r=\"C3\" s=\"3\"><v>0.75</v></c><c r=\"D3\" s=\"4\"><v>45292.5</v></c>"
        "<c r=\"E3\" s=\"5\"><v>1.25</v></c><c r=\"F3\" s=\"2\"><v>60</v></c></row>"
        "<row r=\"4\">"
        "<c r=\"A4\" t=\"b\"><v>1</v></c><c r=\"B4\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"
        "<c r=\"C4\"><f>A2*2</f><v>2469135.78</v></c>"
        "<c r=\"D4\" t=\"str\"><f>A1&amp;\"x\"</f><v>Yüklenicix</v></c>"
        "<c r=\"E4\"><f>NOW()</f></c></row>"
        // Rows and cells that leave out their position follow the previous one.
        "<row><c><v>1</v></c><c><v>2</v></c><c r=\"E5\"><v>5</v></c><c><v>6</v></c></row>"
        "<row r=\"9\"><c r=\"B9\" t=\"s\"><v>0</v></c></row>";
    // The name holds a letter outside ASCII, so the path handling is exercised as well.
    const QString file = path(QStringLiteral("başka.xlsx"));
    package.write(file);

    SpreadsheetReader book(file);
    const SpreadsheetSheet &sheet = book.sheet(0);
    // Serial 45292 is 1 January 2024, so 45351, 59 days later, is 29 February. The 1900 date
    // system counts a 29 February 1900 that never existed as day 60: serial 61 is therefore 1
    // March, and F3 keeps the plain number 60 because no real date fits it. A fraction is a part
    // of the day, 0.75 being 18:00. E3 stays a number since an elapsed 1.25 days, 30 hours, is no
    // time of day. An invalid QVariant stands for a styled empty cell (E2), a formula with no
    // stored result (E4) and a skipped position (C5).
    const std::pair<const char *, QVariant> expected[] = {
        {"A1", QStringLiteral("Yüklenici")},
        {"B1", QStringLiteral("Şantiye Şefi ")},
        {"C1", QStringLiteral("Satır\r\nSonu _x0041_")},
        {"D1", QStringLiteral("İçerik")},
        {"A2", num("1234567.89")},
        {"B2", num("0.3")},
        {"C2", num("-0.0045")},
        {"D2", num("12.5")},
        {"E2", QVariant()},
        {"A3", QDate(2024, 2, 29)},
        {"B3", QDate(1900, 3, 1)},
        {"C3", QTime(18, 0)},
        {"D3", QDateTime(QDate(2024, 1, 1), QTime(12, 0))},
        {"E3", num("1.25")},
        {"F3", num("60")},
        {"A4", true},
        {"B4", QVariant::fromValue(CellError{QStringLiteral("#DIV/0!")})},
        {"C4", num("2469135.78")},
        {"D4", QStringLiteral("Yüklenicix")},
        {"E4", QVariant()},
        {"A5", num("1")},
        {"B5", num("2")},
        {"C5", QVariant()},
        {"E5", num("5")},
        {"F5", num("6")},
        {"B9", QStringLiteral("Yüklenici")},
    };
    // The reference is printed with a failure, as all the cells share this one assertion and its
    // line would not tell them apart.
    for (const auto &[reference, value] : expected)
        EXPECT_EQ(Describe(sheet.value(QString::fromLatin1(reference))), Describe(value))
            << reference;
    // The last row comes from B9 and the last column, 6, from F3 and F5. The range starts at A1
    // and spans the empty rows 6 to 8.
    EXPECT_EQ(sheet.usedRange(), (CellRange{{1, 1}, {9, 6}}));
    // Arguments are row, then column, both counted from 1, so this is B4 and the next line A4.
    // Shown as text, a true value becomes the Turkish word.
    EXPECT_EQ(sheet.text(4, 2), QStringLiteral("#DIV/0!"));
    EXPECT_EQ(sheet.text(4, 1), QStringLiteral("DOĞRU"));
}

TEST_F(XlsxReaderTest, A1904WorkbookCountsItsDaysFrom1904)
{
    // The two date systems lie 1462 days apart: 43830 + 1462 = 45292, the 1900 serial of 1 January
    // 2024. Day 0 is a real date here, 1 January 1904. C1 holds the same number without a date
    // style and must not be shifted.
    XlsxPackage package;
    package.date1904 = true;
    package.cellFormats = {0, 14};
    package.sheetData = "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>43830</v></c>"
                        "<c r=\"B1\" s=\"1\"><v>0</v></c><c r=\"C1\"><v>43830</v></c></row>";
    const QString file = path(QStringLiteral("mac.xlsx"));
    package.write(file);
    SpreadsheetReader book(file);
    EXPECT_EQ(book.sheet(0).value(1, 1), QVariant(QDate(2024, 1, 1)));
    EXPECT_EQ(book.sheet(0).value(1, 2), QVariant(QDate(1904, 1, 1)));
    EXPECT_EQ(Describe(book.sheet(0).value(1, 3)), Describe(num("43830")));
}

// Each case breaks the file at a different depth: no file, no zip, half a zip, a zip without a
// workbook, and a workbook with a broken sheet. The message has to tell these apart and name the
// file.
TEST_F(XlsxReaderTest, FilesThatAreNoWorkbookGiveTheUserAReason)
{
    // The path is only composed; nothing is written there.
    const QString missing = path(QStringLiteral("yok.xlsx"));
    EXPECT_EQ(openError(missing), QStringLiteral("Excel dosyası bulunamadı: ") + missing);

    // Returns the full path, which the messages quote. The QFile closes when the lambda returns,
    // so the data is on disk before the reader opens it.
    const auto writeFile = [&](const QString &name, const QByteArray &data) {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return file.fileName();
    };
    const QString text = writeFile(QStringLiteral("notlar.xlsx"), "Firma Kodu;Firma Adı\n");
    EXPECT_EQ(openError(text), QStringLiteral("Seçilen dosya bir Excel dosyası değil: ") + text);
    // The same text under the .xls ending gets a different message from the .xlsx case. Only its
    // start is compared, which leaves room for further detail after the path.
    const QString oldText = writeFile(QStringLiteral("notlar.xls"), "Firma Kodu;Firma Adı\n");
    EXPECT_TRUE(openError(oldText).startsWith(
        QStringLiteral("Excel dosyası bozuk ya da desteklenmeyen biçimde, okunamadı: ") + oldText));

    // A workbook cut short in transfer: the zip's directory is gone.
    const QString whole = path(QStringLiteral("tam.xlsx"));
    WriteSampleWorkbook(whole);
    QFile wholeFile(whole);
    // ASSERT ends the test at once, because without the source there would be no half to cut.
    ASSERT_TRUE(wholeFile.open(QIODevice::ReadOnly));
    const QString cut =
        writeFile(QStringLiteral("yarım.xlsx"), wholeFile.read(wholeFile.size() / 2));
    EXPECT_TRUE(
        openError(cut).startsWith(QStringLiteral("Excel dosyası bozuk, okunamadı: ") + cut));

    // A zip that holds no workbook.
    const QString otherZip = path(QStringLiteral("arsiv.xlsx"));
    // Opens as a zip, so the failure must come from the absent workbook part, named on the second
    // line of the message.
    WriteZip(otherZip, {{QStringLiteral("oku-beni.txt"), "merhaba"}});
    EXPECT_EQ(openError(otherZip), QStringLiteral("Excel dosyası bozuk, okunamadı: ") + otherZip +
                                       QStringLiteral("\nçalışma kitabı bölümü yok"));

    // A sheet whose XML breaks off.
    XlsxPackage broken;
    // Neither the cell nor the row is closed, so the XML is not well formed. The message must name
    // the sheet's part; what follows the part name is not compared.
    broken.sheetData = "<row r=\"1\"><c r=\"A1\"><v>1</v>";
    const QString brokenFile = path(QStringLiteral("kırık.xlsx"));
    broken.write(brokenFile);
    EXPECT_TRUE(openError(brokenFile)
                    .startsWith(QStringLiteral("Excel dosyası bozuk, okunamadı: ") + brokenFile +
                                QStringLiteral("\nxl/worksheets/sheet1.xml")));
}

// A number too small for Decimal becomes 0, while one too large is an error and not a rounded or
// cut value. 1.5E+38 still fits and must come back exact, with all its 39 digits.
TEST_F(XlsxReaderTest, NumbersAtTheEdgesOfTheDecimalRangeReadOrFailClearly)
{
    const QString file = path(QStringLiteral("sayilar.xlsx"));
    XlsxPackage package;
    package.sheetData =
        "<row r=\"1\"><c r=\"A1\"><v>1E-200</v></c><c r=\"B1\"><v>1.5E+38</v></c></row>";
    package.write(file);
    SpreadsheetReader book(file);
    EXPECT_EQ(book.sheet(0).value(1, 1), num("0"));
    EXPECT_EQ(book.sheet(0).value(1, 2), num("150000000000000000000000000000000000000"));
    package.sheetData = "<row r=\"2\"><c r=\"C2\"><v>1E+39</v></c></row>";
    package.write(file);
    // The error leads the user to the cell: sheet name, reference and the number as the file
    // writes it. Sayfa1 is the sheet name XlsxPackage uses by default.
    EXPECT_EQ(openError(file), QStringLiteral("Excel dosyası okunamadı: ") + file +
                                   QStringLiteral("\nSayfa1!C2: Sayı, hesaplanabilecek aralığın "
                                                  "dışında: 1E+39"));
}

// The size that counts is the one after inflating, since a small zip can unpack to far more than
// memory should hold. The sheet cap is tested at its real size, the others through smaller limits.
TEST_F(XlsxReaderTest, AZipBombStopsAtTheInflatedSizeCaps)
{
    const QString tooLarge = QStringLiteral("Excel dosyası çok büyük, okunamadı: ");
    const QString bombFile = path(QStringLiteral("bomba.xlsx"));
    {
        // 201 MB of blanks in the sheet: a few hundred kilobytes of zip.
        XlsxPackage bomb;
        // 201 << 20 bytes is 201 MB, one above the 200 MB cap named in the message.
        bomb.sheetData = QByteArray(201 << 20, ' ');
        bomb.write(bombFile);
    }
    // Shows that the file itself is under 1 MB, so a check of the size on disk would not catch it.
    EXPECT_LT(QFileInfo(bombFile).size(), 1 << 20);
    EXPECT_EQ(openError(bombFile),
              tooLarge + bombFile +
                  QStringLiteral(
                      "\nxl/worksheets/sheet1.xml bölümü açıldığında 200 MB sınırını aşıyor."));

    // The other caps, shrunk so that small files reach them.
    const XlsxLimits small{
        .memberBytes = 1 << 20, .totalBytes = 1 << 20, .sharedStringCharacters = 1000};
    // Goes to XlsxWorkbook directly because its constructor takes the limits. Returns only the
    // reason, or an empty string when the sheet reads without error.
    const auto smallError = [&](const XlsxPackage &package) {
        const QString file = path(QStringLiteral("kucuk.xlsx"));
        package.write(file);
        try {
            XlsxWorkbook(file, small).readSheet(0);
        } catch (const AppError &error) {
            // Skips the common opening, the path and the line break after it, which is the + 1.
            return error.message().mid(tooLarge.size() + file.size() + 1);
        }
        return QString();
    };
    XlsxPackage together;
    // Each part is 614,400 bytes, below the 1,048,576 allowed for one member, but the two make
    // 1,228,800. Only the cap on the total can stop this file.
    together.sharedStrings = "<si><t>a</t></si>" + QByteArray(600 << 10, ' ');
    together.sheetData = QByteArray(600 << 10, ' ');
    EXPECT_EQ(smallError(together),
              QStringLiteral("Dosyanın açılan bölümleri toplam 1 MB sınırını aşıyor."));
    const QString tableFull = QStringLiteral("Ortak metin tablosu 1.000 karakter sınırını aşıyor.");
    XlsxPackage longText;
    // One character more than the 1000 allowed.
    longText.sharedStrings = "<si><t>" + QByteArray(1001, 'a') + "</t></si>";
    EXPECT_EQ(smallError(longText), tableFull);
    XlsxPackage manyEmpty;
    // These entries hold no text, yet 1001 of them must hit the same cap. An empty entry therefore
    // has to count too, or a table of them could grow without limit.
    manyEmpty.sharedStrings = QByteArray("<si/>").repeated(1001);
    EXPECT_EQ(smallError(manyEmpty), tableFull);
}

// Guards against limits set so tight that a large but ordinary workbook is refused: 60,000 rows of
// 8 columns are 480,000 cells.
TEST_F(XlsxReaderTest, AWorkbookOfTensOfThousandsOfRowsStillOpens)
{
    const QString file = path(QStringLiteral("Puantaj.xlsx"));
    constexpr int rows = 60000;
    constexpr int columns = 8;
    {
        SpreadsheetWriter writer(file);
        for (int row = 1; row <= rows; ++row) {
            writer.writeText(row, 1, QStringLiteral("Personel %1").arg(row));
            for (int column = 2; column <= columns; ++column)
                writer.writeNumber(row, column, Decimal(row * column));
        }
        writer.save();
    }
    SpreadsheetReader book(file);
    const SpreadsheetSheet &sheet = book.sheet(0);
    // The far corner is checked through the range and the values, as rows lost at the end would
    // show there first. Its number is 60000 * 8 = 480000.
    EXPECT_EQ(sheet.usedRange(), (CellRange{{1, 1}, {rows, columns}}));
    EXPECT_EQ(sheet.text(rows, 1), QStringLiteral("Personel 60000"));
    EXPECT_EQ(sheet.value(rows, columns), QVariant::fromValue(Decimal(rows * columns)));
}

TEST_F(XlsxReaderTest, AskingForASheetOrCellThatIsNotThereIsAnError)
{
    const QString file = path(QStringLiteral("Hakediş.xlsx"));
    WriteSampleWorkbook(file);
    SpreadsheetReader book(file);
    try {
        // Sheet indexes count from 0 but the message counts from 1, so index 3 is reported as
        // sheet 4. The sample workbook must keep fewer than four sheets for this to hold.
        book.sheet(3);
        FAIL() << "fourth sheet given";
    } catch (const AppError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Excel dosyasında 4. sayfa yok: ") + file);
    }
    // An unknown sheet name and a reference without a row number are mistakes of the caller and
    // throw. A well-formed position beyond the filled cells is merely empty, as the last check
    // shows.
    EXPECT_THROW(book.sheet(QStringLiteral("Malzeme")), AppError);
    EXPECT_THROW(book.sheet(0).value(QStringLiteral("B")), AppError);
    EXPECT_EQ(book.sheet(0).value(2000, 200), QVariant());
}

} // namespace
