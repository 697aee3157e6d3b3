/*
 * Reads an .xlsx package as a chain of related XML parts. The constructor follows the root
 * relationships to the workbook part, lists its sheets and loads the date system, shared strings
 * and style kinds. readSheet() then parses one sheet per call and turns each cell into a value
 * with cellValue(), which needs those tables loaded first. Part contents come in through part(),
 * so the limits given to zip_ hold for every read. Each parse loop is followed by checkXml(),
 * because a loop ends on malformed XML just as it does at the end of the part.
 */
#include "XlsxWorkbook.h"

#include "AppError.h"
#include "CellError.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QXmlStreamReader>

namespace {

// Text in the package escapes characters XML cannot carry as "_xHHHH_"
// ("_x000D_" for a carriage return); a literal "_x" is written "_x005F_x".
QString decodeEscapes(const QString &text)
{
    // Most text has no escape, so it is returned without building a copy.
    if (!text.contains(QStringLiteral("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape takes seven characters, from i to i + 6, so the last one must still lie inside
        // the text.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const ushort code = QStringView(text).mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                // Together with the loop's own step this passes the whole escape, and the decoded
                // character is not looked at again: "_x005F_x000D_" becomes the literal "_x000D_",
                // not a carriage return.
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text of a string item (<si> or <is>): plain <t> or the <t> of every
// formatting run, without the phonetic guides (<rPh>) of East Asian text.
QString readStringItem(QXmlStreamReader &xml)
{
    QString text;
    // The reader must stand on the item's start tag. The loop ends at the matching end tag, so the
    // caller goes on right after the item; each child has to be read or skipped whole to keep that
    // nesting.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t") {
            text += xml.readElementText();
        } else if (xml.name() == u"r") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"t")
                    text += xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // Decoding runs once, over the joined text of the runs.
    return decodeEscapes(text);
}

// "xl/workbook.xml" gives "xl"; a part at the package root gives an empty string.
QString folderOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

// Part names are looked up without a leading slash or dot segments: "/xl/worksheets/../styles.xml"
// becomes "xl/styles.xml". A ".." at the root is dropped.
QString cleanPart(const QString &part)
{
    QStringList out;
    for (const QString &piece : part.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == u"..") {
            if (!out.isEmpty())
                out.removeLast();
        } else if (piece != u".") {
            out << piece;
        }
    }
    return out.join(u'/');
}

// A target is relative to the folder of the part that names it, unless it starts with a slash:
// from "xl/workbook.xml", "worksheets/sheet1.xml" leads to "xl/worksheets/sheet1.xml", while
// "/xl/styles.xml" counts from the package root.
QString resolveTarget(const QString &sourcePart, const QString &target)
{
    if (target.startsWith(u'/'))
        return cleanPart(target);
    const QString folder = folderOf(sourcePart);
    return cleanPart(folder.isEmpty() ? target : folder + u'/' + target);
}

// The relationship id attribute ("r:id") in whichever namespace the package
// version uses.
QString relationshipId(const QXmlStreamAttributes &attributes)
{
    // Only the local name and the presence of a namespace are compared, so neither the prefix nor
    // the namespace URI matters, and a plain "id" attribute is passed over.
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    }
    return {};
}

} // namespace

struct XlsxWorkbook::Relations
{
    QHash<QString, QString> byId;
    // A list rather than a hash, because several sheets share one type and firstOfType() depends
    // on file order.
    QList<std::pair<QString, QString>> byType; // type, target part

    QString firstOfType(QStringView suffix) const
    {
        // Only the end of the type URI is compared, since the part before it differs between
        // variants of the format. The slash in the suffix makes it match a whole last segment.
        for (const auto &[type, target] : byType) {
            if (type.endsWith(suffix))
                return target;
        }
        return {};
    }
};

XlsxWorkbook::XlsxWorkbook(const QString &path, XlsxLimits limits) : path_(path), limits_(limits)
{
    // The limits must be in place before the first part is read, which readRelations() does just
    // below.
    zip_.setLimits(limits.memberBytes, limits.totalBytes);
    if (!zip_.open(path))
        damaged(zip_.errorText());
    // An empty source part stands for the package itself, whose relationships lie in
    // "_rels/.rels".
    const Relations root = readRelations(QString());
    QString workbookPart = root.firstOfType(u"/officeDocument");
    // Without a usable root relationship the customary location is tried before the package is
    // given up as damaged.
    if (workbookPart.isEmpty())
        workbookPart = QStringLiteral("xl/workbook.xml");
    if (!zip_.contains(workbookPart))
        damaged(QStringLiteral("çalışma kitabı bölümü yok"));
    readWorkbook(workbookPart);
}

void XlsxWorkbook::damaged(const QString &detail) const
{
    throw AppError(QStringLiteral("Excel dosyası bozuk, okunamadı: ") + path_ +
                   QStringLiteral("\n") + detail);
}

void XlsxWorkbook::tooLarge(const QString &detail) const
{
    throw AppError(QStringLiteral("Excel dosyası çok büyük, okunamadı: ") + path_ +
                   QStringLiteral("\n") + detail);
}

QByteArray XlsxWorkbook::part(const QString &name)
{
    // failure() tells about the latest read, so it is asked only after this one has failed. Both
    // branches throw, which is why the optional holds a value at the return.
    std::optional<QByteArray> data = zip_.read(name);
    if (!data && zip_.failure() == ZipReader::Failure::TooLarge)
        tooLarge(zip_.errorText());
    if (!data)
        damaged(zip_.errorText());
    return *std::move(data);
}

void XlsxWorkbook::checkXml(const QXmlStreamReader &xml, const QString &name) const
{
    // atEnd() is also true after a parse error. Without this check a part cut off in the middle
    // would pass as a shorter but complete one.
    if (xml.hasError())
        damaged(name + QStringLiteral(", satır ") + QString::number(xml.lineNumber()) +
                QStringLiteral(": ") + xml.errorString());
}

XlsxWorkbook::Relations XlsxWorkbook::readRelations(const QString &sourcePart)
{
    // The relationships of "xl/workbook.xml" lie in "xl/_rels/workbook.xml.rels": the folder is
    // "xl", and the file name starts after its two characters and the slash.
    const QString folder = folderOf(sourcePart);
    const QString fileName = sourcePart.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    const QString relsPart = (folder.isEmpty() ? QString() : folder + u'/') +
                             QStringLiteral("_rels/") + fileName + QStringLiteral(".rels");
    Relations relations;
    // A part need not have relationships, so a missing file gives an empty result instead of an
    // error.
    if (!zip_.contains(relsPart))
        return relations;
    QXmlStreamReader xml(part(relsPart));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        // External targets are addresses outside the package and must not be resolved to part
        // names.
        if (attributes.value(QLatin1String("TargetMode")) == u"External")
            continue;
        const QString target =
            resolveTarget(sourcePart, attributes.value(QLatin1String("Target")).toString());
        relations.byId.insert(attributes.value(QLatin1String("Id")).toString(), target);
        relations.byType.append(
            std::pair(attributes.value(QLatin1String("Type")).toString(), target));
    }
    checkXml(xml, relsPart);
    return relations;
}

void XlsxWorkbook::readWorkbook(const QString &workbookPart)
{
    // Needed before the parse, because each sheet element names its part only by relationship id.
    const Relations relations = readRelations(workbookPart);
    QXmlStreamReader xml(part(workbookPart));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"workbookPr") {
            const QStringView value = xml.attributes().value(QLatin1String("date1904"));
            if (value == u"1" || value == u"true")
                dateSystem_ = DateSystem::Excel1904;
        } else if (xml.name() == u"sheet") {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString target = relations.byId.value(relationshipId(attributes));
            // value() returns an empty string for an unknown id, so a sheet without a relationship
            // stops the whole workbook here and not later in readSheet().
            if (target.isEmpty())
                damaged(QStringLiteral("sayfa bölümü bulunamadı: ") +
                        attributes.value(QLatin1String("name")).toString());
            sheets_.append(SheetPart{attributes.value(QLatin1String("name")).toString(), target});
        }
    }
    checkXml(xml, workbookPart);

    // A chart sheet has no cells; it keeps its place among the sheet names.
    for (const auto &[type, target] : relations.byType) {
        if (type.endsWith(u"/chartsheet")) {
            for (SheetPart &sheet : sheets_) {
                if (sheet.part == target)
                    sheet.part.clear();
            }
        }
    }
    // Both tables are optional. Without shared strings a cell that refers to one is reported as
    // damaged; without styles every number stays a number.
    const QString sharedStrings = relations.firstOfType(u"/sharedStrings");
    if (!sharedStrings.isEmpty())
        readSharedStrings(sharedStrings);
    const QString styles = relations.firstOfType(u"/styles");
    if (!styles.isEmpty())
        readStyles(styles);
}

void XlsxWorkbook::readSharedStrings(const QString &name)
{
    QXmlStreamReader xml(part(name));
    qint64 characters = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si")
            continue;
        // A cell refers to an item by its position, counted from 0, so empty items are kept too;
        // leaving one out would shift all later texts.
        sharedStrings_.append(readStringItem(xml));
        // Items "ab", "" and "c" count as 2 + 1 + 1 = 4. The sum is tested after each item, so the
        // table passes the limit by no more than the last one.
        characters += std::max<qsizetype>(1, sharedStrings_.last().size()); // empty items cost too
        if (characters > limits_.sharedStringCharacters)
            tooLarge(QStringLiteral("Ortak metin tablosu %1 karakter sınırını aşıyor.")
                         .arg(QLocale(QLocale::Turkish).toString(limits_.sharedStringCharacters)));
    }
    checkXml(xml, name);
}

void XlsxWorkbook::readStyles(const QString &name)
{
    // Format ids and codes are collected first and matched after the loop, so the result does not
    // depend on the order of the elements.
    QHash<int, QString> customFormats;
    QList<int> cellFormatIds;
    QXmlStreamReader xml(part(name));
    // Other lists in the styles part hold xf elements as well. A cell's style index counts only
    // those inside cellXfs, so the others must not be appended.
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"numFmt") {
            customFormats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                                 xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == u"cellXfs") {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == u"xf") {
            cellFormatIds.append(xml.attributes().value(QLatin1String("numFmtId")).toInt());
        }
    }
    checkXml(xml, name);
    for (const int id : cellFormatIds) {
        const auto custom = customFormats.constFind(id);
        // A code defined in the workbook wins over the built-in meaning of the same id. One kind
        // is appended per xf, which keeps styleKinds_ in step with the style indexes.
        styleKinds_.append(custom != customFormats.cend() ? ClassifyFormatCode(*custom)
                                                          : ClassifyBuiltinFormat(id));
    }
}

QStringList XlsxWorkbook::sheetNames() const
{
    QStringList names;
    for (const SheetPart &sheet : sheets_)
        names << sheet.name;
    return names;
}

// The sheet is inflated and parsed anew on every call, and each call counts towards the total
// limit of zip_. The index is that of sheetNames() and must be in range.
SpreadsheetSheet XlsxWorkbook::readSheet(int index)
{
    const SheetPart &entry = sheets_.at(index);
    SpreadsheetSheet sheet(entry.name);
    // A chart sheet is returned with its name and no cells.
    if (entry.part.isEmpty())
        return sheet;
    QXmlStreamReader xml(part(entry.part));
    int row = 0;
    int column = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            // Rows and cells may leave out their position; they then follow
            // the previous one.
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            row = ok ? r : row + 1;
            // Columns count from 1, so the first cell without a reference becomes column 1. After
            // a row 5, a row without a number is row 6.
            column = 0;
            if (row < 1 || row > MaxSheetRows)
                damaged(entry.name + QStringLiteral(": geçersiz satır numarası"));
            continue;
        }
        if (xml.name() != u"c")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringView reference = attributes.value(QLatin1String("r"));
        if (reference.isEmpty()) {
            ++column;
        } else {
            const std::optional<CellPosition> position = ParseCellReference(reference);
            if (!position)
                damaged(entry.name + QStringLiteral(": geçersiz hücre adresi ") +
                        reference.toString());
            // A written reference wins over the counted position, and cells without one go on from
            // it: after C5 comes D5.
            row = position->row;
            column = position->column;
        }
        // The row is below 1 when a cell without a reference comes before any row element. The
        // column is tested because counting can run past the last one.
        if (row < 1 || column > MaxSheetColumns)
            damaged(entry.name + QStringLiteral(": geçersiz hücre konumu"));
        const QString type = attributes.value(QLatin1String("t")).toString();
        // A missing style attribute reads as 0, the first cell style; a missing type leaves an
        // empty string, which cellValue() treats as a number.
        const int style = attributes.value(QLatin1String("s")).toInt();
        QString stored;
        QString inlineText;
        // Other children are skipped, formulas among them, so a formula cell yields its stored
        // result.
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v")
                stored = xml.readElementText();
            else if (xml.name() == u"is")
                inlineText = readStringItem(xml);
            else
                xml.skipCurrentElement();
        }
        const QString where = entry.name + u'!' + CellReferenceText({row, column});
        sheet.setValue(row, column, cellValue(type, style, stored, inlineText, where));
    }
    checkXml(xml, entry.part);
    return sheet;
}

// The type is decided before the number format is used. Text, booleans and errors return ahead of
// the empty check, so an empty string cell gives an empty text, while a number cell without a
// value gives a null QVariant.
QVariant XlsxWorkbook::cellValue(const QString &type, int style, const QString &stored,
                                 const QString &inlineText, const QString &where) const
{
    // A style index outside the table falls back to a plain number.
    const CellFormatKind kind =
        style >= 0 && style < styleKinds_.size() ? styleKinds_[style] : CellFormatKind::Number;
    if (type == u"s") {
        bool ok = false;
        const int index = stored.toInt(&ok);
        if (!ok || index < 0 || index >= sharedStrings_.size())
            damaged(where + QStringLiteral(": metin bulunamadı"));
        return sharedStrings_[index];
    }
    if (type == u"inlineStr")
        return inlineText;
    if (type == u"str")
        return decodeEscapes(stored);
    if (type == u"b")
        return stored == u"1" || stored == u"true";
    if (type == u"e")
        return QVariant::fromValue(CellError{stored});
    if (stored.isEmpty())
        return {};
    // These cells store ISO 8601 text instead of a serial number. The style decides whether only
    // the date, only the time or the full moment is returned.
    if (type == u"d") {
        const QDateTime moment = QDateTime::fromString(stored, Qt::ISODateWithMs);
        if (!moment.isValid())
            damaged(where + QStringLiteral(": tarih okunamadı: ") + stored);
        if (kind == CellFormatKind::Date)
            return moment.date();
        if (kind == CellFormatKind::Time)
            return moment.time();
        return moment;
    }
    const std::optional<Decimal> number = ParseStoredNumber(stored);
    bool numeric = false;
    // The conversion to double is made only for its success flag. Text that is a number for double
    // but not for Decimal is reported as out of range at its cell; other text means a damaged
    // file.
    if (!number && (stored.toDouble(&numeric), numeric))
        ThrowCellError(path_, where, Decimal::outOfRangeText(stored));
    if (!number)
        damaged(where + QStringLiteral(": sayı okunamadı: ") + stored);
    // The date system matters for dates: serial 1 is 1 January 1900 in one and 2 January 1904 in
    // the other.
    return SerialToTemporal(*number, kind, dateSystem_);
}
