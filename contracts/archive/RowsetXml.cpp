/*
 * Turns query results and in-memory tables into rowset XML and reads such XML back. Both
 * WriteRowset forms end in write, which puts the schema first and the rows after it; ReadRowset is
 * ReadRowsetRows with a handler that collects the rows. textOf and valueOf are the two directions
 * of one conversion, steered by the type names typeOf gives, so a type added to one has to be
 * added to the others. Reading is a single pass: a column's name and type must be known from the
 * schema before the first row that uses it.
 */
#include "RowsetXml.h"

#include "AppError.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMetaType>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>

namespace {

// The reader compares these URIs and not the prefixes, so a document with other prefixes reads the
// same. With a changed URI, elements of documents written earlier would be passed over.
const QString kNsS = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString kNsDt = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
const QString kNsRs = QStringLiteral("urn:schemas-microsoft-com:rowset");
const QString kNsZ = QStringLiteral("#RowsetSchema");

// The type comes from the field's metadata and not from a value, so a column holding only NULLs
// still gets its proper type.
QString typeOf(const QSqlField &field)
{
    switch (field.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
        return QStringLiteral("i2");
    case QMetaType::Int:
    case QMetaType::UInt:
        return QStringLiteral("int");
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("i8");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("number");
    case QMetaType::Bool:
        return QStringLiteral("boolean");
    case QMetaType::QDate:
        return QStringLiteral("date");
    case QMetaType::QDateTime:
        return QStringLiteral("dateTime");
    case QMetaType::QTime:
        return QStringLiteral("time");
    case QMetaType::QByteArray:
        return QStringLiteral("bin.base64");
    default:
        return QStringLiteral("string");
    }
}

// Called for non-null values only; a null boolean would otherwise come out as "False" and read
// back as a real value.
QString textOf(const QVariant &value, const QString &type)
{
    if (type == QLatin1String("boolean"))
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (type == QLatin1String("date"))
        return value.toDate().toString(Qt::ISODate);
    if (type == QLatin1String("dateTime"))
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (type == QLatin1String("time"))
        return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    if (type == QLatin1String("bin.base64"))
        return QString::fromLatin1(value.toByteArray().toBase64());
    // Decimals arrive as the server's exact text (high-precision queries).
    return value.toString();
}

// Has no branch for number: "1234.5600" falls through to the last line and stays text, closing
// zeros included, where a double could not keep it exactly. An unknown or empty type ends there
// too.
QVariant valueOf(const QString &text, const QString &type)
{
    if (type == QLatin1String("int") || type == QLatin1String("i2") ||
        type == QLatin1String("i8")) {
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        // Empty text, a fraction or a number beyond 64 bits lands here, and the exception ends the
        // whole read.
        if (!ok)
            throw AppError(QStringLiteral("Sayı okunamadı: ") + text);
        return number;
    }
    if (type == QLatin1String("boolean"))
        return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
               text == QLatin1String("1");
    // A date may carry a time behind it: of "2024-05-01T00:00:00" only the first ten characters
    // are used.
    if (type == QLatin1String("date"))
        return QDate::fromString(text.left(10), Qt::ISODate);
    if (type == QLatin1String("dateTime"))
        return QDateTime::fromString(text, Qt::ISODateWithMs);
    if (type == QLatin1String("time"))
        return QTime::fromString(text, Qt::ISODateWithMs);
    if (type == QLatin1String("bin.base64"))
        return QByteArray::fromBase64(text.toLatin1());
    return text;
}

// Stricter than XML itself: only ASCII letters pass, so a name with a Turkish letter gets a
// substitute as well.
bool isXmlName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return pattern.match(name).hasMatch();
}

// The attribute name of each column: its own where it may be one.
QStringList attributeNames(const QList<RowsetColumn> &columns)
{
    // ID and 1AY give ID and c1: the substitute counts from 0, while rs:number of the same column
    // is 2. The lower-case c keeps it apart from an upper-case column C1, since XML names are
    // case-sensitive.
    QStringList names;
    for (int i = 0; i < columns.size(); ++i)
        names << (isXmlName(columns[i].name) ? columns[i].name : QStringLiteral("c%1").arg(i));
    return names;
}

QByteArray write(const QList<RowsetColumn> &columns, const QList<QVariantMap> &rows)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("xml"));
    xml.writeNamespace(kNsS, QStringLiteral("s"));
    xml.writeNamespace(kNsDt, QStringLiteral("dt"));
    xml.writeNamespace(kNsRs, QStringLiteral("rs"));
    xml.writeNamespace(kNsZ, QStringLiteral("z"));
    xml.writeStartElement(kNsS, QStringLiteral("Schema"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    xml.writeStartElement(kNsS, QStringLiteral("ElementType"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    xml.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    xml.writeAttribute(kNsRs, QStringLiteral("updatable"), QStringLiteral("true"));
    const QStringList names = attributeNames(columns);
    for (int i = 0; i < columns.size(); ++i) {
        xml.writeStartElement(kNsS, QStringLiteral("AttributeType"));
        xml.writeAttribute(QStringLiteral("name"), names[i]);
        if (names[i] != columns[i].name)
            xml.writeAttribute(kNsRs, QStringLiteral("name"), columns[i].name);
        xml.writeAttribute(kNsRs, QStringLiteral("number"), QString::number(i + 1));
        xml.writeAttribute(kNsRs, QStringLiteral("nullable"), QStringLiteral("true"));
        // An empty element still takes the attributes written right after it and needs no end
        // call, so the writeEndElement below closes AttributeType. The z:row elements are written
        // the same way.
        xml.writeEmptyElement(kNsS, QStringLiteral("datatype"));
        xml.writeAttribute(kNsDt, QStringLiteral("type"), columns[i].type);
        xml.writeEndElement();
    }
    xml.writeEmptyElement(kNsS, QStringLiteral("extends"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    xml.writeEndElement(); // ElementType
    xml.writeEndElement(); // Schema
    xml.writeStartElement(kNsRs, QStringLiteral("data"));
    for (const QVariantMap &row : rows) {
        // A row of nothing but NULLs still gets its element, so the number of rows survives.
        xml.writeEmptyElement(kNsZ, QStringLiteral("row"));
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant value = row.value(columns[i].name);
            if (!value.isNull())
                xml.writeAttribute(names[i], textOf(value, columns[i].type));
        }
    }
    xml.writeEndElement(); // data
    xml.writeEndElement(); // xml
    xml.writeEndDocument();
    return bytes;
}

// The column an AttributeType element declares, and its attribute name.
std::pair<RowsetColumn, QString> readColumn(QXmlStreamReader &xml)
{
    // Both names have to be read before the loop moves the reader on, because attributes() belongs
    // to the current element.
    const QString attribute = xml.attributes().value(QStringLiteral("name")).toString();
    const QString realName = xml.attributes().value(kNsRs, QStringLiteral("name")).toString();
    RowsetColumn column{(realName.isEmpty() ? attribute : realName).toUpper(),
                        QStringLiteral("string")};
    // Visits the direct children and stops at the end of this AttributeType. Skipping each child
    // to its end keeps nested elements from being taken for further children.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("datatype"))
            column.type = xml.attributes().value(kNsDt, QStringLiteral("type")).toString();
        xml.skipCurrentElement();
    }
    return {column, attribute};
}

} // namespace

// Gives the first match, or -1 when there is none, so the result has to be tested before it is
// used as an index.
int RowsetTable::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The query must stand before its first row, since the loop begins with next(). Its columns need
// distinct names, because a row is keyed by name. All rows are in memory before writing starts.
QByteArray WriteRowset(QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    QList<RowsetColumn> columns;
    for (int i = 0; i < record.count(); ++i)
        columns << RowsetColumn{record.fieldName(i).toUpper(), typeOf(record.field(i))};
    QList<QVariantMap> rows;
    while (query.next()) {
        QVariantMap row;
        for (int i = 0; i < columns.size(); ++i)
            row.insert(columns[i].name, query.value(i));
        rows << row;
    }
    return write(columns, rows);
}

QByteArray WriteRowset(const RowsetTable &table)
{
    return write(table.columns, table.rows);
}

RowsetTable ReadRowset(const QByteArray &bytes)
{
    RowsetTable table;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // A failure leaves by exception, so a half-filled table is never returned.
    table.columns = ReadRowsetRows(buffer, std::numeric_limits<qsizetype>::max(),
                                   [&table](const QVariantMap &row) { table.rows << row; });
    return table;
}

QList<RowsetColumn> ReadRowsetRows(QIODevice &device, qsizetype maxRows,
                                   const std::function<void(const QVariantMap &)> &take)
{
    // Far more columns than any table has: a document that declares more is
    // no rowset of ours, and each row would be looked up against them all.
    constexpr qsizetype kMaxColumns = 2000;
    QList<RowsetColumn> columns;
    QHash<QString, qsizetype> attributes; // column of each attribute name
    qsizetype rows = 0;
    QXmlStreamReader xml(&device);
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.namespaceUri() == kNsS && xml.name() == QLatin1String("AttributeType")) {
            if (columns.size() == kMaxColumns)
                throw RowsetTooLarge(
                    QStringLiteral("Tablo dosyası %1 sütun sınırını aşıyor.").arg(kMaxColumns));
            const auto [column, attribute] = readColumn(xml);
            // The first column to claim an attribute name keeps it. The size is taken before the
            // append below, so it is the index this column is about to get.
            if (!attributes.contains(attribute))
                attributes.insert(attribute, columns.size());
            columns << column;
        } else if (xml.namespaceUri() == kNsZ && xml.name() == QLatin1String("row")) {
            // With maxRows 2 the third row throws, after two have already reached take. The caller
            // has to undo what take did, here as with any error found later in the document.
            if (++rows > maxRows)
                throw RowsetTooLarge(
                    QStringLiteral("Tablo dosyası %1 satır sınırını aşıyor.").arg(maxRows));
            QVariantMap row;
            for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                // An attribute that no column has declared so far gives -1 and is dropped. A
                // declared column without an attribute gets no map entry, which stands for NULL.
                const qsizetype column = attributes.value(attribute.name().toString(), -1);
                if (column >= 0)
                    row.insert(columns[column].name,
                               valueOf(attribute.value().toString(), columns[column].type));
            }
            take(row);
        }
    }
    // The loop also ends on an error, so this test is what tells a broken or cut-off document from
    // a complete one.
    if (xml.hasError())
        throw AppError(QStringLiteral("Tablo dosyası okunamadı (%1. satır): %2")
                           .arg(xml.lineNumber())
                           .arg(xml.errorString()));
    return columns;
}
