/*
 * Writes a memory table to XML and reads it back, with values turned to text and back by a type
 * name kept for each column. Saving settles the types first and writes them ahead of the rows;
 * loading needs that order, since a row's attributes can be read only once their columns are
 * known. typeOf, textOf and valueOf share the set of type names, so a new type has to be added to
 * all three. Loading collects everything before it touches the table, so a file that fails to
 * parse leaves the table as it was.
 */
#include "MemTableXml.h"

#include "AppError.h"
#include "Decimal.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString kRoot = QStringLiteral("DATAPACKET");

// The type must match exactly; one not listed, such as an unsigned integer or a time, falls
// through to "string".
QString typeOf(const QVariant &value)
{
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<Decimal>() || type == QMetaType::fromType<double>())
        return QStringLiteral("decimal");
    if (type == QMetaType::fromType<int>() || type == QMetaType::fromType<qlonglong>() ||
        type == QMetaType::fromType<short>())
        return QStringLiteral("integer");
    if (type == QMetaType::fromType<bool>())
        return QStringLiteral("boolean");
    // A plain date shares the type with a moment, so it is written as midnight and comes back as a
    // QDateTime.
    if (type == QMetaType::fromType<QDateTime>() || type == QMetaType::fromType<QDate>())
        return QStringLiteral("datetime");
    if (type == QMetaType::fromType<QByteArray>())
        return QStringLiteral("blob");
    return QStringLiteral("string");
}

// The type is the column's, not the value's own: an int in a column whose first value was a
// Decimal is written as a decimal.
QString textOf(const QVariant &value, const QString &type)
{
    if (type == QLatin1String("decimal")) {
        const std::optional<Decimal> exact = Decimal::fromVariant(value);
        return exact ? exact->toString() : QString();
    }
    if (type == QLatin1String("boolean"))
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (type == QLatin1String("datetime"))
        return value.toDateTime().toString(Qt::ISODateWithMs);
    if (type == QLatin1String("blob"))
        return QString::fromLatin1(value.toByteArray().toBase64());
    return value.toString();
}

// Reverses textOf. Strings, blobs and booleans accept whatever text they get, and a boolean is
// true for "1" alone. The column name serves only the error message.
QVariant valueOf(const QString &text, const QString &type, const QString &column)
{
    if (type == QLatin1String("string"))
        return text;
    if (type == QLatin1String("blob"))
        return QByteArray::fromBase64(text.toLatin1());
    if (type == QLatin1String("boolean"))
        return text == QLatin1String("1");
    if (type == QLatin1String("integer")) {
        bool ok = false;
        // Integers come back as qlonglong, whatever their width was when saved.
        const qlonglong number = text.toLongLong(&ok);
        if (ok)
            return number;
    } else if (type == QLatin1String("decimal")) {
        if (const std::optional<Decimal> exact = Decimal::parse(text))
            return QVariant::fromValue(*exact);
    } else if (type == QLatin1String("datetime")) {
        const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (moment.isValid())
            return moment;
    }
    // Reached by a number or moment that does not parse, such as "12a" in an integer column, and
    // by a type name that is not known.
    throw AppError(QStringLiteral("'%1' alanının değeri okunamadı: %2").arg(column, text));
}

void openForReading(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("%1 okunamadı: %2").arg(file.fileName(), file.errorString()));
}

// Callers rely on this not returning: load uses the column index as a list position right after
// the check that calls it.
[[noreturn]] void fail(const QString &path, const QXmlStreamReader &xml, const QString &what)
{
    throw AppError(QStringLiteral("%1 okunamadı (satır %2): %3")
                       .arg(path)
                       .arg(xml.lineNumber())
                       .arg(what));
}

// Leaves the reader just inside the root, so the caller's next readNextStartElement gives the
// root's first child.
void readRoot(const QString &path, QXmlStreamReader &xml)
{
    if (!xml.readNextStartElement() || xml.name() != kRoot)
        fail(path, xml,
             xml.hasError() ? xml.errorString()
                            : QStringLiteral("kök öğe ") + kRoot + QStringLiteral(" değil"));
}

} // namespace

void MemTableXml::load(const QString &path, MemTable &table)
{
    QFile file(path);
    openForReading(file);
    QXmlStreamReader xml(&file);
    readRoot(path, xml);
    QStringList columns;
    QStringList types;
    QList<QVariantMap> rows;
    // The call returns false at the end of the enclosing element. Each branch must therefore read
    // its own element to its end, or the loop would step into the children or stop at the wrong
    // level.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("FIELDS")) {
            while (xml.readNextStartElement()) {
                const QString name = xml.attributes().value(QLatin1String("Name")).toString();
                if (xml.name() != QLatin1String("FIELD") || name.isEmpty())
                    fail(path, xml, QStringLiteral("alan tanımı hatalı"));
                columns.append(name);
                types.append(xml.attributes().value(QLatin1String("Type")).toString());
                xml.skipCurrentElement();
            }
        } else if (xml.name() == QLatin1String("ROWDATA")) {
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("ROW"))
                    fail(path, xml, QStringLiteral("satır öğesi bekleniyordu"));
                QVariantMap row;
                for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                    const QString column = attribute.name().toString();
                    // columns and types run in parallel, so one index serves both: with RAPOR_ADI
                    // and RAPOR declared, RAPOR is at 1 and types[1] is "blob". Rows placed before
                    // FIELDS find no column and fail here.
                    const qsizetype index = columns.indexOf(column);
                    if (index < 0)
                        fail(path, xml, QStringLiteral("tanımsız alan ") + column);
                    row.insert(column, valueOf(attribute.value().toString(), types[index], column));
                }
                rows.append(row);
                xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // The loops end on a parse error just as they do at a normal end, so only this check tells a
    // cut-off file from a complete one.
    if (xml.hasError())
        fail(path, xml, xml.errorString());
    table.setColumns(columns);
    for (const QVariantMap &row : rows)
        table.appendRow(row);
}

void MemTableXml::save(const MemTable &table, const QString &path,
                       const QMap<QString, QString> &rootValues)
{
    QStringList types;
    for (const QString &column : table.columns()) {
        // Stays "string" for a column that has no rows or only NULLs.
        QString type = QStringLiteral("string");
        for (int row = 0; row < table.rowCount(); ++row) {
            const QVariant value = table.value(row, column);
            if (!value.isNull()) {
                type = typeOf(value);
                break;
            }
        }
        types.append(type);
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(QStringLiteral("%1 yazılamadı: %2").arg(path, file.errorString()));
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (int i = 0; i < table.columns().size(); ++i) {
        // Attributes written after an empty element belong to it until the next element starts, so
        // they must follow at once.
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("Name"), table.columns()[i]);
        xml.writeAttribute(QStringLiteral("Type"), types[i]);
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (int row = 0; row < table.rowCount(); ++row) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        for (int i = 0; i < table.columns().size(); ++i) {
            const QVariant value = table.value(row, table.columns()[i]);
            // An empty string is still written, as an empty attribute, which keeps it apart from
            // NULL. Column names become attribute names and so must be valid XML names, without
            // spaces for instance.
            if (!value.isNull())
                xml.writeAttribute(table.columns()[i], textOf(value, types[i]));
        }
    }
    xml.writeEndElement();
    // These land beside FIELDS and ROWDATA, so a key must be a valid element name other than those
    // two, which load would read as table content.
    for (auto it = rootValues.begin(); it != rootValues.end(); ++it)
        xml.writeTextElement(it.key(), it.value());
    xml.writeEndElement();
    xml.writeEndDocument();
    // Flushing here brings out a write error, such as a full disk, while it can still be reported;
    // the destructor would close the file without a word.
    if (!file.flush() || xml.hasError())
        throw AppError(QStringLiteral("%1 yazılamadı: %2").arg(path, file.errorString()));
}

std::optional<QString> MemTableXml::rootValue(const QString &path, const QString &element)
{
    QFile file(path);
    openForReading(file);
    QXmlStreamReader xml(&file);
    readRoot(path, xml);
    while (xml.readNextStartElement()) {
        // The first match ends the read, and the rest of the file is not parsed.
        if (xml.name() == element)
            return xml.readElementText();
        // Skipping the whole element keeps the search directly under the root: an element of the
        // same name deeper down does not match.
        xml.skipCurrentElement();
    }
    if (xml.hasError())
        fail(path, xml, xml.errorString());
    return std::nullopt;
}
