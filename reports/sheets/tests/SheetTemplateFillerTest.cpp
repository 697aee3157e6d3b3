/*
 * Builds a small .xlsx template in code, fills it through SheetTemplateFiller and checks the
 * result in three ways: through the project's own reader, in the raw XML and by a LibreOffice
 * conversion. The fixture writes a fresh template into a temporary folder before each test, and
 * TableSource supplies the band rows from memory. The tests cover a band of three rows, an empty
 * band, and the errors for unknown names and a missing template. The expected cell positions all
 * follow from the layout that writeTemplate sets up.
 */
#include "SheetTemplateFiller.h"

#include "AppError.h"
#include "Decimal.h"
#include "MergeSource.h"
#include "SpreadsheetReader.h"
#include "ZipReader.h"
#include "ZipWriter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

// GoogleTest finds this overload through the namespace of QString, which is the global one, so it
// must stay outside the unnamed namespace. Failed comparisons then print readable text.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << text.toStdString();
}

namespace {

// A dataset held in memory, rows as field → value.
class TableSource : public MergeSource
{
public:
    explicit TableSource(QList<QVariantMap> rows) : rows_(std::move(rows)) {}
    int rowCount() const override { return int(rows_.size()); }
    // An empty dataset has no current row, hence -1. value() gets its row as an argument, so the
    // position never needs to move.
    int currentRow() const override { return rows_.isEmpty() ? -1 : 0; }
    bool hasField(const QString &field) const override
    {
        // The answer does not depend on the rows, so the fields are known even when the dataset is
        // empty. The empty band test needs that for its SUM tag.
        return field == u"KODU" || field == u"TUTAR" || field == u"TARIH";
    }
    QVariant value(int row, const QString &field) const override
    {
        // The row must exist, as at() does not accept an index out of range. A field absent from
        // the row gives an invalid QVariant.
        return rows_.at(row).value(field);
    }

private:
    QList<QVariantMap> rows_;
};

const QByteArray kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves twice: as the namespace of the r:id attribute and as the prefix of the relationship
// types, to which "/worksheet" or "/styles" is added.
const QByteArray kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray kPkg = "http://schemas.openxmlformats.org/package/2006/relationships";

// A template as a spreadsheet program saves one: shared strings, a bordered
// money style (1), a bordered date style (2), a bordered text style (3),
// merges over the title and the total's label, and a calculation chain.
//   1  [[Baslik]]                     (A1:D1 merged)
//   2  Kod (A2:B2 merged) | Tutar | Tarih
//   3  [[ROW q]][[q.KODU]] | | [[q.TUTAR]] | [[q.TARIH]]
//   4  Toplam (A4:B4 merged) | [[SUM(q.TUTAR)]] | [[COUNT(q)]] kalem
//   5  Son
void writeTemplate(const QString &path)
{
    // Cells refer to these texts by position, so str("A3", 4, 3) shows the fifth one. A text
    // inserted in the middle shifts all the indices after it.
    const QStringList strings = {QStringLiteral("[[Baslik]]"),
                                 QStringLiteral("Kod"),
                                 QStringLiteral("Tutar"),
                                 QStringLiteral("Tarih"),
                                 QStringLiteral("[[ROW q]][[q.KODU]]"),
                                 QStringLiteral("[[q.TUTAR]]"),
                                 QStringLiteral("[[q.TARIH]]"),
                                 QStringLiteral("Toplam"),
                                 QStringLiteral("[[SUM(q.TUTAR)]]"),
                                 QStringLiteral("[[COUNT(q)]] kalem"),
                                 QStringLiteral("Son")};
    // The texts go in without escaping, so none of them may contain an ampersand or an angle
    // bracket.
    QByteArray sst;
    for (const QString &s : strings)
        sst += "<si><t>" + s.toUtf8() + "</t></si>";
    // Makes a cell that points to a shared string. Style 0 is the default and is left out. The
    // order of the attributes matters to the test that searches the output for a moved cell as
    // literal text.
    const auto str = [](const char *ref, int index, int style = 0) -> QByteArray {
        return QByteArray("<c r=\"") + ref + "\" t=\"s\"" +
               (style ? " s=\"" + QByteArray::number(style) + "\"" : QByteArray()) + "><v>" +
               QByteArray::number(index) + "</v></c>";
    };
    // Details that the tests depend on: row 3 has its own height, which each band row must
    // inherit; the empty B cells carry a style, so lost borders would show; and B5 holds a formula
    // with a stored result, which has to survive the move.
    const QByteArray sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"" +
        kMain + "\" xmlns:r=\"" + kRel +
        "\">"
        "<dimension ref=\"A1:D5\"/><cols><col min=\"1\" max=\"1\" width=\"30\" "
        "customWidth=\"1\"/></cols>"
        "<sheetData>"
        "<row r=\"1\">" +
        str("A1", 0) +
        "</row>"
        "<row r=\"2\">" +
        str("A2", 1, 3) + "<c r=\"B2\" s=\"3\"/>" + str("C2", 2, 3) + str("D2", 3, 3) +
        "</row>"
        "<row r=\"3\" ht=\"20\" customHeight=\"1\">" +
        str("A3", 4, 3) + "<c r=\"B3\" s=\"3\"/>" + str("C3", 5, 1) + str("D3", 6, 2) +
        "</row>"
        "<row r=\"4\">" +
        str("A4", 7, 3) + "<c r=\"B4\" s=\"3\"/>" + str("C4", 8, 1) + str("D4", 9) +
        "</row>"
        "<row r=\"5\">" +
        str("A5", 10) +
        "<c r=\"B5\"><f>1+1</f><v>2</v></c></row>"
        "</sheetData>"
        "<mergeCells count=\"3\"><mergeCell ref=\"A1:D1\"/><mergeCell ref=\"A2:B2\"/><mergeCell "
        "ref=\"A4:B4\"/></mergeCells>"
        "</worksheet>";
    // A cell's style number is the position in cellXfs: 0 plain, 1 money, 2 date, 3 bordered text.
    // Number format 164 is the custom one declared above them, while 14 is the built-in short
    // date.
    const QByteArray styles =
        "<styleSheet xmlns=\"" + kMain +
        "\">"
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"#,##0.00\"/></numFmts>"
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
        "<border><left style=\"thin\"/><right style=\"thin\"/><top style=\"thin\"/>"
        "<bottom style=\"thin\"/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
        "borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
        "xfId=\"0\"/>"
        "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" "
        "applyNumberFormat=\"1\" applyBorder=\"1\"/>"
        "<xf numFmtId=\"14\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" "
        "applyNumberFormat=\"1\" applyBorder=\"1\"/>"
        "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" "
        "applyBorder=\"1\"/></cellXfs>"
        "</styleSheet>";
    // The calculation chain is entered in three places: its content type here, its relationship in
    // the workbook, and the part itself. Filling must remove all three, since an entry for an
    // absent part would leave a damaged package.
    ZipWriter zip;
    zip.add(
        QStringLiteral("[Content_Types].xml"),
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/"
        ">"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
        "<Override PartName=\"/xl/calcChain.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/"
        ">"
        "</Types>");
    zip.add(QStringLiteral("_rels/.rels"),
            "<Relationships xmlns=\"" + kPkg + "\"><Relationship Id=\"rId1\" Type=\"" + kRel +
                "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    zip.add(
        QStringLiteral("xl/workbook.xml"),
        "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRel +
            "\"><sheets><sheet name=\"Rapor\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"),
            "<Relationships xmlns=\"" + kPkg +
                "\">"
                "<Relationship Id=\"rId1\" Type=\"" +
                kRel +
                "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                "<Relationship Id=\"rId2\" Type=\"" +
                kRel +
                "/styles\" Target=\"styles.xml\"/>"
                "<Relationship Id=\"rId3\" Type=\"" +
                kRel +
                "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                "<Relationship Id=\"rId4\" Type=\"" +
                kRel +
                "/calcChain\" Target=\"calcChain.xml\"/>"
                "</Relationships>");
    zip.add(QStringLiteral("xl/styles.xml"), styles);
    // Both counts are written by hand and must follow the number of texts in the list.
    zip.add(QStringLiteral("xl/sharedStrings.xml"),
            "<sst xmlns=\"" + kMain + "\" count=\"11\" uniqueCount=\"11\">" + sst + "</sst>");
    // The chain says that B5 holds a formula. Once the rows move this is no longer true, which is
    // why the output must not carry it over.
    zip.add(QStringLiteral("xl/calcChain.xml"),
            "<calcChain xmlns=\"" + kMain + "\"><c r=\"B5\" i=\"1\"/></calcChain>");
    zip.add(QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
    // The assertion leaves only this function, which must return void for it to compile; the
    // caller carries on.
    ASSERT_TRUE(zip.write(path)) << zip.errorText().toStdString();
}

// The amount is parsed from text, so no binary floating point gets in. It must be a valid decimal,
// as the parse result is used without a check.
QVariantMap item(const char *code, const char *amount, QDate day)
{
    return {{QStringLiteral("KODU"), QString::fromUtf8(code)},
            {QStringLiteral("TUTAR"),
             QVariant::fromValue(*Decimal::parse(QString::fromLatin1(amount)))},
            {QStringLiteral("TARIH"), day}};
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing part
// gives an empty array, on which the searches for expected text fail.
QByteArray sheetXml(const QString &path)
{
    ZipReader zip;
    EXPECT_TRUE(zip.open(path));
    return zip.read(QStringLiteral("xl/worksheets/sheet1.xml")).value_or(QByteArray());
}

class SheetTemplateFillerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        writeTemplate(templatePath);
    }
    // The folder has to be declared before the two paths, because their initialisers use it and
    // members are built in order of declaration.
    QTemporaryDir folder;
    QString templatePath = folder.filePath(QStringLiteral("sablon.xlsx"));
    QString outputPath = folder.filePath(QStringLiteral("sablon1.xlsx"));
};

TEST_F(SheetTemplateFillerTest, BandRowsInOrderTotalRowMovedWithItsMergeAndBorders)
{
    // Three data rows replace the one band row, so everything below moves down by two: the band
    // fills rows 3 to 5, the totals go from row 4 to 6 and "Son" from 5 to 7.
    const TableSource q({item("A-1", "0.10", QDate(2024, 2, 29)),
                         item("B-2", "0.20", QDate(2024, 3, 1)),
                         item("Ç-3", "1234567.05", QDate(2025, 1, 31))});
    SheetTemplateFiller filler;
    filler.addDataSet(QStringLiteral("q"), &q);
    filler.setValue(QStringLiteral("Baslik"), QStringLiteral("Kesin Hesap Raporu"));
    filler.fill(templatePath, outputPath);

    SpreadsheetReader book(outputPath);
    const SpreadsheetSheet &sheet = book.sheet(0);
    EXPECT_EQ(sheet.text(1, 1), u"Kesin Hesap Raporu");
    EXPECT_EQ(sheet.text(2, 3), u"Tutar");
    const QStringList codes = {QStringLiteral("A-1"), QStringLiteral("B-2"), QStringLiteral("Ç-3")};
    const QList<QDate> days = {QDate(2024, 2, 29), QDate(2024, 3, 1), QDate(2025, 1, 31)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sheet.text(3 + i, 1), codes[i]);
        EXPECT_EQ(sheet.value(3 + i, 4), QVariant(days[i])) << "row " << 3 + i;
    }
    EXPECT_EQ(sheet.value(3, 3).value<Decimal>(), *Decimal::parse(u"0.10"));
    EXPECT_EQ(sheet.text(6, 1), u"Toplam");
    // 0.1 + 0.2 in binary floating point is not 0.3: the sum must be exact.
    EXPECT_EQ(sheet.text(6, 3), u"1234567.35");
    // A tag inside other text is replaced within it and the cell stays text, whereas the sum alone
    // in its cell becomes a number.
    EXPECT_EQ(sheet.text(6, 4), u"3 kalem");
    EXPECT_EQ(sheet.text(7, 1), u"Son");

    const QString xml = QString::fromUtf8(sheetXml(outputPath));
    EXPECT_TRUE(xml.contains(u"<mergeCell ref=\"A6:B6\"/>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<mergeCell ref=\"A1:D1\"/>"));
    EXPECT_TRUE(xml.contains(u"<mergeCell ref=\"A2:B2\"/>"));
    // Row 4 now holds the second data row. A merge left behind there would join its A and B cells.
    EXPECT_FALSE(xml.contains(u"A4:B4"));
    // The styles (borders, number formats) stay on the cells that moved.
    EXPECT_TRUE(xml.contains(u"<c r=\"A6\" t=\"s\" s=\"3\">"));
    EXPECT_TRUE(xml.contains(u"<c r=\"B6\" s=\"3\"/>"));
    // The cell has no string type, so the total is stored as a number and takes its format from
    // style 1.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<c r=\"C6\" s=\"1\"><v>1234567.35</v></c>"))
                    .match(xml)
                    .hasMatch());
    // 45688 is the serial day number of 31 January 2025, stored as a number that style 2 shows as
    // a date.
    EXPECT_TRUE(xml.contains(u"<c r=\"D5\" s=\"2\"><v>45688</v></c>"));
    // Row 5 is the third copy of the band row and must repeat its height.
    EXPECT_TRUE(xml.contains(u"<row r=\"5\" ht=\"20\" customHeight=\"1\">"));
    EXPECT_TRUE(xml.contains(u"<col min=\"1\" max=\"1\" width=\"30\" customWidth=\"1\"/>"));

    ZipReader zip;
    ASSERT_TRUE(zip.open(outputPath));
    // The formula of B5 now sits in B7, so the old chain would point at the wrong cell. The part,
    // its content type and its relationship must all be gone.
    EXPECT_FALSE(zip.contains(QStringLiteral("xl/calcChain.xml")));
    EXPECT_FALSE(zip.read(QStringLiteral("[Content_Types].xml"))->contains("calcChain"));
    EXPECT_FALSE(zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"))->contains("calcChain"));
}

// A second program reads the output, so a mistake shared by the project's own writer and reader
// cannot hide.
TEST_F(SheetTemplateFillerTest, LibreOfficeReadsTheSameValues)
{
    const TableSource q({item("A-1", "0.10", QDate(2024, 2, 29)),
                         item("B-2", "0.20", QDate(2024, 3, 1)),
                         item("C-3", "1234567.05", QDate(2025, 1, 31))});
    SheetTemplateFiller filler;
    // The names are given in capitals while the template writes "q" and "Baslik", which checks
    // that case is ignored.
    filler.addDataSet(QStringLiteral("Q"), &q);
    filler.setValue(QStringLiteral("BASLIK"), QStringLiteral("Ödenek Dilimleri"));
    filler.fill(templatePath, outputPath);

    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // A machine without LibreOffice fails this test; it is not skipped.
    ASSERT_FALSE(office.isEmpty()) << "LibreOffice (soffice) is missing";
    // With a profile of its own the conversion neither waits for nor joins a LibreOffice that is
    // already running.
    QTemporaryDir profile;
    QProcess process;
    // Both output channels are merged so that the message of a failed conversion can be shown when
    // the CSV cannot be opened.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Raw values (not as shown), UTF-8, comma separated, dates as in the US.
    process.start(office, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                           QStringLiteral("-env:UserInstallation=") +
                               QUrl::fromLocalFile(profile.path()).toString(QUrl::FullyEncoded),
                           QStringLiteral("--convert-to"),
                           QStringLiteral(
                               "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,false"),
                           QStringLiteral("--outdir"), folder.path(), outputPath});
    // Waits up to three minutes, as a first start with an empty profile can be slow.
    ASSERT_TRUE(process.waitForFinished(180000));
    QFile csv(folder.filePath(QStringLiteral("sablon1.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << process.readAll().toStdString();
    const QStringList lines =
        QString::fromUtf8(csv.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    // Guards the fixed indices below, which go up to 6.
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], u"Ödenek Dilimleri,,,");
    // The amount reads 0.1 and not 0.10 because raw values are exported. The empty second field is
    // the styled B cell.
    EXPECT_EQ(lines[2], u"A-1,,0.1,02/29/2024");
    EXPECT_EQ(lines[3], u"B-2,,0.2,03/01/2024");
    EXPECT_EQ(lines[4], u"C-3,,1234567.05,01/31/2025");
    EXPECT_EQ(lines[5], u"Toplam,,1234567.35,3 kalem");
    // The 2 is the formula 1+1, which has moved from B5 to B7 with its row.
    EXPECT_EQ(lines[6], u"Son,2,,");
}

// No data rows replace the one band row, so the rows below move up by one: the totals from 4 to 3,
// "Son" from 5 to 4, and the merge with them.
TEST_F(SheetTemplateFillerTest, EmptyBandLeavesNoRowAndTheTotalMovesUp)
{
    const TableSource q({});
    SheetTemplateFiller filler;
    filler.addDataSet(QStringLiteral("q"), &q);
    // An empty value still counts as a known name, so the title tag is replaced by nothing and
    // raises no error.
    filler.setValue(QStringLiteral("Baslik"), QString());
    filler.fill(templatePath, outputPath);
    SpreadsheetReader book(outputPath);
    const SpreadsheetSheet &sheet = book.sheet(0);
    EXPECT_EQ(sheet.text(3, 1), u"Toplam");
    // The sum over no rows is 0, not a blank cell.
    EXPECT_EQ(sheet.text(3, 3), u"0");
    EXPECT_EQ(sheet.text(3, 4), u"0 kalem");
    EXPECT_EQ(sheet.text(4, 1), u"Son");
    EXPECT_TRUE(QString::fromUtf8(sheetXml(outputPath)).contains(u"<mergeCell ref=\"A3:B3\"/>"));
}

TEST_F(SheetTemplateFillerTest, UnknownNamesStopWithATextNamingThemAndWriteNothing)
{
    const TableSource q({item("A-1", "1", QDate(2024, 1, 1))});
    // Each case leaves out exactly one of the two names the template needs, so the message can
    // only be about that one.
    struct Case
    {
        bool withDataSet;
        bool withTitle;
        const char *message;
    } cases[] = {
        {false, true, "Şablonda adı geçen \"q\" veri kümesi bu rapora eklenmemiş."},
        {true, false, "Şablondaki \"[[Baslik]]\" etiketi tanınmıyor."},
    };
    for (const Case &c : cases) {
        SheetTemplateFiller filler;
        if (c.withDataSet)
            filler.addDataSet(QStringLiteral("q"), &q);
        if (c.withTitle)
            filler.setValue(QStringLiteral("Baslik"), QStringLiteral("x"));
        try {
            filler.fill(templatePath, outputPath);
            // Reached only when fill() returns normally, which would mean the missing name went
            // unnoticed.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        // Checked after each case, because both write to the same path and a file from the first
        // would otherwise be blamed on the second.
        EXPECT_FALSE(QFile::exists(outputPath));
    }
    SheetTemplateFiller filler;
    try {
        filler.fill(folder.filePath(QStringLiteral("yok.xlsx")), outputPath);
        ADD_FAILURE() << "no error for a missing template";
    } catch (const AppError &e) {
        // Only the start of the message is compared: it must name the template's full path, while
        // the reason that follows is left open.
        EXPECT_TRUE(e.message().startsWith(u"\"" + folder.filePath(QStringLiteral("yok.xlsx")) +
                                           u"\" şablonu okunamadı"));
    }
}

} // namespace
