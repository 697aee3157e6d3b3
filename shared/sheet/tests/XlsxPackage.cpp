/*
 * Writes a small one-sheet .xlsx from raw XML pieces, so that a test can set the exact XML a
 * reader meets. XlsxPackage::write wraps its fields in the surrounding XML, links the parts
 * through relationship ids, and hands the list of members to WriteZip, which also works alone for
 * a package of another layout.
 */
#include "XlsxPackage.h"

#include "ZipWriter.h"

#include <gtest/gtest.h>

void WriteZip(const QString &path, const QList<std::pair<QString, QByteArray>> &members)
{
    ZipWriter zip;
    for (const auto &[name, data] : members)
        zip.add(name, data);
    // A failed ASSERT_TRUE leaves just this function; the caller goes on, with the failure
    // recorded.
    ASSERT_TRUE(zip.write(path)) << zip.errorText().toStdString();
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
    // The same condition further down adds the part itself; the two must agree, or the link points
    // at nothing.
    if (!sharedStrings.isEmpty())
        workbookRels += "<Relationship Id=\"rId3\" Type=\"" + relNs +
                        "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    workbookRels += "</Relationships>";

    // A cell's s attribute is an index into this list, so the order of cellFormats counts: an s of
    // 1 picks its second entry.
    QByteArray cellXfs;
    for (const int id : cellFormats)
        cellXfs += "<xf numFmtId=\"" + QByteArray::number(id) + "\" fontId=\"0\"/>";
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

    // Fields go in unescaped, so sheetName, numFmts and sheetData must already be valid XML. The
    // rId1 in workbook.xml has to match the worksheet's id in workbookRels. The lone xf under
    // cellStyleXfs is not one of the cell formats; a reader that counted it would be off by one.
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
