/*
 * Builds a workbook with known contents, lists what its cells must read back as, and has
 * LibreOffice convert a file. WriteSampleWorkbook, SampleSheetNames and SampleCells describe the
 * same three sheets by hand, so a change to a written value, name or position has to be made in
 * the matching list too. Describe turns values into text that can be compared.
 */
#include "SampleWorkbook.h"

#include "CellError.h"
#include "Decimal.h"
#include "SpreadsheetWriter.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTime>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

QVariant num(const char *text)
{
    return QVariant::fromValue(dec(text));
}

} // namespace

void WriteSampleWorkbook(const QString &path)
{
    SpreadsheetWriter writer(path);
    writer.addSheet(QStringLiteral("Hakediş Özeti"));
    writer.writeHeaderRow(1, {QStringLiteral("Sıra"), QStringLiteral("Açıklama"),
                              QStringLiteral("Tutar"), QStringLiteral("Tarih")});
    writer.setColumnWidth(2, 30);
    writer.setColumnWidth(4, 18.5);

    writer.writeNumber(2, 1, 1);
    writer.writeText(2, 2, QStringLiteral("çÇğĞıİöÖşŞüÜ"));
    writer.writeNumber(2, 3, dec("1234567.89"), QStringLiteral("0,.00 TL"));
    writer.writeDate(2, 4, QDate(2024, 2, 29));

    writer.writeNumber(3, 1, 2);
    writer.writeText(3, 2, QStringLiteral("  İki boşluklu  "));
    // Decimal adds exactly, so the cell must read 0.3, where binary doubles would give
    // 0.30000000000000004.
    writer.writeNumber(3, 3, dec("0.1") + dec("0.2"), QStringLiteral(",0.000"));
    writer.writeDate(3, 4, QDate(1900, 3, 1));

    // Row 4 stays unwritten, so the reader meets a gap inside the used range. This row goes
    // through writeValue, which takes a number, text or date with time alike.
    writer.writeValue(5, 1, 3);
    writer.writeValue(5, 2, QStringLiteral("Satır\nSonu"));
    writer.writeValue(5, 3, num("-1234.56"));
    writer.writeValue(5, 4, QDateTime(QDate(2024, 5, 17), QTime(13, 45, 30)));

    writer.writeNumber(6, 1, 4);
    writer.writeText(6, 2, QStringLiteral("Çok basamaklı"));
    writer.writeNumber(6, 3, dec("999999999999.99"), QStringLiteral("0,.00"));
    writer.writeDate(6, 4, QDate(9999, 12, 31));

    writer.writeNumber(7, 1, 5);
    writer.writeText(7, 2, QStringLiteral("Küçük"));
    writer.writeNumber(7, 3, dec("-0.01"), QStringLiteral("0,.00 TL"));
    writer.writeTime(7, 4, QTime(8, 30));

    writer.writeText(8, 2, QStringLiteral("Toplam"));
    // The stored result is given by hand and has to equal the sum of C2 to C7: 1234567.89 + 0.3 -
    // 1234.56 + 999999999999.99 - 0.01 = 1000001233333.61. If one of those amounts changes, this
    // must follow, and so must C8 in SampleCells.
    writer.writeFormula(8, 3, QStringLiteral("=SUM(C2:C7)"), num("1000001233333.61"),
                        QStringLiteral("0,.00 TL"));

    writer.addSheet(QStringLiteral("İşçilik"));
    writer.writeHeaderRow(1, {QStringLiteral("Ad Soyad"), QStringLiteral("Gün")});
    writer.writeText(2, 1, QStringLiteral("Ömer Şahin"));
    writer.writeNumber(2, 2, 22);
    // A lone cell at C5, past the other rows and columns, stretches this sheet's used range to
    // A1:C5.
    writer.writeNumber(5, 3, dec("-0.000001"));

    writer.addSheet(QStringLiteral("Boş"));
    writer.save();
}

QStringList SampleSheetNames()
{
    return {QStringLiteral("Hakediş Özeti"), QStringLiteral("İşçilik"), QStringLiteral("Boş")};
}

QList<SampleCell> SampleCells()
{
    // Sheets are counted from 0 in the order they were added. A4 and C4 lie in the unwritten row,
    // E2 is right of the last column, and A5 on the second sheet shares its row with C5; these
    // four must read empty.
    return {
        {0, QStringLiteral("A1"), QStringLiteral("Sıra")},
        {0, QStringLiteral("D1"), QStringLiteral("Tarih")},
        {0, QStringLiteral("A2"), num("1")},
        {0, QStringLiteral("B2"), QStringLiteral("çÇğĞıİöÖşŞüÜ")},
        {0, QStringLiteral("C2"), num("1234567.89")},
        {0, QStringLiteral("D2"), QDate(2024, 2, 29)},
        {0, QStringLiteral("B3"), QStringLiteral("  İki boşluklu  ")},
        {0, QStringLiteral("C3"), num("0.3")},
        {0, QStringLiteral("D3"), QDate(1900, 3, 1)},
        {0, QStringLiteral("A4"), QVariant()},
        {0, QStringLiteral("C4"), QVariant()},
        {0, QStringLiteral("B5"), QStringLiteral("Satır\nSonu")},
        {0, QStringLiteral("C5"), num("-1234.56")},
        {0, QStringLiteral("D5"), QDateTime(QDate(2024, 5, 17), QTime(13, 45, 30))},
        {0, QStringLiteral("C6"), num("999999999999.99")},
        {0, QStringLiteral("D6"), QDate(9999, 12, 31)},
        {0, QStringLiteral("C7"), num("-0.01")},
        {0, QStringLiteral("D7"), QTime(8, 30)},
        {0, QStringLiteral("C8"), num("1000001233333.61")},
        {0, QStringLiteral("E2"), QVariant()},
        {1, QStringLiteral("A2"), QStringLiteral("Ömer Şahin")},
        {1, QStringLiteral("B2"), num("22")},
        {1, QStringLiteral("C5"), num("-0.000001")},
        {1, QStringLiteral("A5"), QVariant()},
    };
}

std::string Describe(const QVariant &value)
{
    QString text;
    // The program's own types are matched by meta type, since they have no built-in id as QTime
    // has. Times are printed with milliseconds, so a rounding slip below one second still shows.
    if (!value.isValid())
        text = QStringLiteral("(empty)");
    else if (value.metaType() == QMetaType::fromType<Decimal>())
        text = QStringLiteral("Decimal ") + value.value<Decimal>().toString();
    else if (value.metaType() == QMetaType::fromType<CellError>())
        text = QStringLiteral("CellError ") + value.value<CellError>().code;
    else if (value.metaType().id() == QMetaType::QDateTime)
        text = QStringLiteral("QDateTime ") + value.toDateTime().toString(Qt::ISODateWithMs);
    else if (value.metaType().id() == QMetaType::QTime)
        text = QStringLiteral("QTime ") + value.toTime().toString(Qt::ISODateWithMs);
    else
        text = QString::fromLatin1(value.metaType().name()) + u' ' + value.toString();
    return text.toStdString();
}

QString ConvertWithOffice(const QString &source, const QString &format, const QString &folder)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    EXPECT_FALSE(office.isEmpty()) << "LibreOffice (soffice) is missing";
    // EXPECT_FALSE records the failure but goes on, and ASSERT_FALSE cannot be used in a function
    // that returns a value, hence the return by hand.
    if (office.isEmpty())
        return {};
    // Each conversion on its own profile: two on one profile fail silently.
    QTemporaryDir profile;
    // Declared after profile, so it is destroyed first and the folder outlives the process using
    // it.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(office, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                           QStringLiteral("-env:UserInstallation=") +
                               QUrl::fromLocalFile(profile.path()).toString(QUrl::FullyEncoded),
                           QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                           folder, source});
    EXPECT_TRUE(process.waitForFinished(180000)) << "LibreOffice did not finish";
    // LibreOffice names the result after the source with the last suffix replaced: Hakediş.xlsx
    // becomes Hakediş.xls. If the format stays the same, folder must not be the source's own, or
    // the source would be overwritten.
    const QString converted =
        QDir(folder).filePath(QFileInfo(source).completeBaseName() + u'.' + format);
    EXPECT_TRUE(QFileInfo::exists(converted))
        << "LibreOffice wrote no file: " << process.readAll().toStdString();
    // Returned even when no file was written; SampleWorkbookTest::SetUp checks that it exists.
    return converted;
}
