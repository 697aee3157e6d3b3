#include "XlsxPackage.h"

#include <QFile>
#include <gtest/gtest.h>

#include <zip.h>

void WriteZip(const QString &path, const QList<std::pair<QString, QByteArray>> &members)
{
    int error = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << "zip_open " << error;
    for (const auto &[name, data] : members) {
        // libzip reads the buffer when the archive closes; the list outlives that.
        zip_source_t *source =
            zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

void XlsxPackage::write(const QString &path) const
{
    const QByteArray relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray workbookRels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        relNs +
        "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"" +
        relNs + "/styles\" Target=\"styles.xml\"/>";
    if (!sharedStrings.isEmpty())
        workbookRels += "<Relationship Id=\"rId3\" Type=\"" + relNs +
                        "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    workbookRels += "</Relationships>";

    QByteArray cellXfs;
    for (const int id : cellFormats)
        cellXfs += "<xf numFmtId=\"" + QByteArray::number(id) + "\" fontId=\"0\"/>";
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

    QList<std::pair<QString, QByteArray>> members = {
        {QStringLiteral("_rels/.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             relNs +
             "/officeDocument\" Target=\"xl/workbook.xml\"/>"
             "</Relationships>"},
        {QStringLiteral("xl/workbook.xml"),
         "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relNs + "\">" +
             (date1904 ? QByteArray("<workbookPr date1904=\"1\"/>") : QByteArray()) +
             "<sheets><sheet name=\"" + sheetName.toUtf8() +
             "\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
             "</workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels},
        {QStringLiteral("xl/styles.xml"),
         "<styleSheet xmlns=\"" + main + "\"><numFmts>" + numFmts +
             "</numFmts><cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs>" + cellXfs +
             "</cellXfs></styleSheet>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         "<worksheet xmlns=\"" + main + "\"><sheetData>" + sheetData + "</sheetData></worksheet>"},
    };
    if (!sharedStrings.isEmpty())
        members.append({QStringLiteral("xl/sharedStrings.xml"),
                        "<sst xmlns=\"" + main + "\">" + sharedStrings + "</sst>"});
    WriteZip(path, members);
}
