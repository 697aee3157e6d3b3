/*
 * Fills an .xlsx template by rewriting the XML parts of its ZIP package. SheetTemplateFiller::fill
 * reads the parts, gives each worksheet to a SheetFill of its own and copies the others, apart
 * from the calculation chain and the references to it. A SheetFill collects the rows of the sheet,
 * repeats those with a [[ROW name]] tag once per dataset row and replaces the other tags by
 * values. RowShift records how far the rows move; it is filled while the sheet data is written and
 * read again for the merged ranges, so the sheet data has to come first, as it does in the
 * worksheet format.
 */
#include "SheetTemplateFiller.h"

#include "AppError.h"
#include "CellReference.h"
#include "Decimal.h"
#include "ExcelValues.h"
#include "MergeSource.h"
#include "RtfMerge.h"
#include "XlsxWorkbook.h"
#include "ZipReader.h"
#include "ZipWriter.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>

namespace {

// The capture is lazy and trimmed, so "[[ a ]] [[b]]" gives the two tags "a" and "b" instead of
// one long one.
const QRegularExpression kTag(QStringLiteral(R"(\[\[\s*(.*?)\s*\]\])"));
// Applied to the inside of a tag, not to the cell text: "ROW qBordro" captures "qBordro".
const QRegularExpression kBand(QStringLiteral(R"(^ROW\s+(\S+)$)"),
                               QRegularExpression::CaseInsensitiveOption);
// "SUM(qBordro.NET)" captures SUM, qBordro and NET. The field is optional in the pattern because
// COUNT does without it; aggregate() rejects a SUM that lacks it.
const QRegularExpression
    kAggregate(QStringLiteral(R"(^(SUM|COUNT)\s*\(\s*([^.\s()]+)(?:\.(.*?))?\s*\)$)"),
               QRegularExpression::CaseInsensitiveOption);

// One token of a part as read, kept to be written again unchanged.
struct XmlToken
{
    QXmlStreamReader::TokenType type = QXmlStreamReader::NoToken;
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
};

// Copies the current token without moving the reader, so a caller can still look at the same token
// afterwards. The strings are owned copies, because the views the reader hands out do not survive
// its next step.
XmlToken takeToken(const QXmlStreamReader &reader)
{
    XmlToken token{reader.tokenType(), reader.qualifiedName().toString(), reader.attributes(), {}};
    if (reader.tokenType() == QXmlStreamReader::StartElement) {
        // Read without namespace processing the declarations are attributes
        // already; with it they would be lost.
        for (const QXmlStreamNamespaceDeclaration &d : reader.namespaceDeclarations())
            token.attributes.append(d.prefix().isEmpty() ? QStringLiteral("xmlns")
                                                         : QStringLiteral("xmlns:") + d.prefix(),
                                    d.namespaceUri().toString());
    } else if (reader.tokenType() == QXmlStreamReader::ProcessingInstruction) {
        token.name = reader.processingInstructionTarget().toString();
        token.text = reader.processingInstructionData().toString();
    } else {
        token.text = reader.text().toString();
    }
    return token;
}

void writeToken(QXmlStreamWriter &writer, const XmlToken &token)
{
    switch (token.type) {
    case QXmlStreamReader::StartElement:
        writer.writeStartElement(token.name);
        for (const QXmlStreamAttribute &a : token.attributes)
            writer.writeAttribute(a.qualifiedName().toString(), a.value().toString());
        break;
    case QXmlStreamReader::EndElement:
        writer.writeEndElement();
        break;
    case QXmlStreamReader::Characters:
        writer.writeCharacters(token.text);
        break;
    case QXmlStreamReader::Comment:
        writer.writeComment(token.text);
        break;
    case QXmlStreamReader::ProcessingInstruction:
        writer.writeProcessingInstruction(token.name, token.text);
        break;
    default:
        break;
    }
}

// Replaces an attribute where it stands, or appends it when it is absent. A null value removes it
// instead: for a cell with r="B5" and t="s", a null "t" leaves only r="B5". An empty string that
// is not null is written as an empty attribute.
QXmlStreamAttributes withAttribute(const QXmlStreamAttributes &attributes, const QString &name,
                                   const QString &value)
{
    QXmlStreamAttributes result;
    bool set = false;
    for (const QXmlStreamAttribute &a : attributes) {
        if (a.qualifiedName() == name) {
            if (!value.isNull())
                result.append(name, value);
            set = true;
        } else {
            result.append(a);
        }
    }
    if (!set && !value.isNull())
        result.append(name, value);
    return result;
}

// Copies a part token by token; `handle` may take over at a start element
// (and then reads up to its end) by returning true.
QByteArray rewritePart(const QByteArray &xml, const QString &partName,
                       const std::function<bool(QXmlStreamReader &, QXmlStreamWriter &)> &handle)
{
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.tokenType() == QXmlStreamReader::StartDocument ||
            reader.tokenType() == QXmlStreamReader::DTD)
            continue;
        // A handler that returns true must have consumed the matching end tag, otherwise that tag
        // would be copied and close one element too many. One that returns false must not have
        // moved the reader, as its current token is copied next.
        if (reader.isStartElement() && handle(reader, writer))
            continue;
        writeToken(writer, takeToken(reader));
    }
    // A syntax error also ends the loop, so without this check a damaged part would pass as a
    // shorter one.
    if (reader.hasError())
        throw AppError(QStringLiteral("Şablonun \"%1\" bölümü okunamadı: %2")
                           .arg(partName, reader.errorString()));
    writer.writeEndDocument();
    return out;
}

QString elementText(QXmlStreamReader &reader, const QString &partName)
{
    // Text of every <t> inside the current element, phonetic runs left out.
    QString text;
    // Depth 1 is the element the reader stands on, and the loop ends once its own end tag brings
    // the depth to 0.
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == QLatin1String("rPh")) {
                reader.skipCurrentElement();
                continue;
            }
            ++depth;
            // readElementText also consumes the end tag of the <t>, so the depth raised just above
            // is taken back here. Two runs holding "Top" and "lam" therefore come out as "Toplam".
            if (reader.name() == QLatin1String("t"))
                text += reader.readElementText(QXmlStreamReader::IncludeChildElements), --depth;
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    if (reader.hasError())
        throw AppError(QStringLiteral("Şablonun \"%1\" bölümü okunamadı: %2")
                           .arg(partName, reader.errorString()));
    return text;
}

// Cells refer to these strings by position, so each <si> adds exactly one entry, even when it has
// no text.
QStringList readSharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("si"))
            strings.append(elementText(reader, QStringLiteral("sharedStrings")));
    }
    return strings;
}

// A cell without tags is written back from its inner tokens, while a tagged one is built anew from
// its text.
struct Cell
{
    QXmlStreamAttributes attributes;
    QList<XmlToken> inner; // its children as read
    QString text;          // what a text cell shows; null for other cells
    bool tagged = false;   // its text holds tags to fill
};

struct Row
{
    QXmlStreamAttributes attributes;
    int number = 0;
    QList<Cell> cells;
    QString band; // the dataset a [[ROW name]] tag repeats it over
};

// Where the rows of the template land: each band row becomes as many rows as
// its dataset has, and every row below moves by the difference.
class RowShift
{
public:
    // Bands have to be added before first() or count() is asked about the rows they affect, since
    // both look only at the bands known so far.
    void addBand(int row, int count) { bands_.append({row, count}); }
    // Only bands above the row count. With 3 rows for band row 5 and 2 rows for band row 7, row 5
    // stays, row 7 lands on 9 and row 8 on 8 + 2 + 1 = 11. A band without rows contributes -1, so
    // the rows below move up.
    int first(int row) const
    {
        int result = row;
        for (const auto &[bandRow, count] : bands_)
            if (bandRow < row)
                result += count - 1;
        return result;
    }
    // The number of rows a template row became.
    int count(int row) const
    {
        for (const auto &[bandRow, n] : bands_)
            if (bandRow == row)
                return n;
        return 1;
    }

private:
    QList<std::pair<int, int>> bands_;
};

} // namespace

// Fills one worksheet. It keeps references to the filler and the shared strings, which must
// outlive it, and its row shift belongs to a single sheet, so an object serves for one run only.
class SheetFill
{
public:
    SheetFill(const SheetTemplateFiller &filler, const QStringList &sharedStrings,
              QString sheetPart)
        : filler_(filler), shared_(sharedStrings), part_(std::move(sheetPart))
    {}

    QByteArray run(const QByteArray &xml)
    {
        // Only the elements that depend on row positions are taken over here; columns, page setup
        // and the rest are copied token by token.
        return rewritePart(xml, part_, [this](QXmlStreamReader &reader, QXmlStreamWriter &writer) {
            const QStringView name = reader.qualifiedName();
            if (name.endsWith(QLatin1String("dimension"))) {
                // The used range changes with the bands; the programs work it out.
                reader.skipCurrentElement();
                return true;
            }
            if (name.endsWith(QLatin1String("sheetData"))) {
                writeSheetData(reader, writer);
                return true;
            }
            if (name.endsWith(QLatin1String("mergeCells"))) {
                writeMerges(reader, writer);
                return true;
            }
            return false;
        });
    }

private:
    [[noreturn]] void unreadable(const QXmlStreamReader &reader) const
    {
        throw AppError(QStringLiteral("Şablonun \"%1\" bölümü okunamadı: %2")
                           .arg(part_, reader.errorString()));
    }

    // Reads up to and including the end tag of the cell. That end tag is not kept among the inner
    // tokens, because writeCell closes the element itself.
    Cell readCell(QXmlStreamReader &reader)
    {
        Cell cell;
        cell.attributes = reader.attributes();
        const QString type = cell.attributes.value(QLatin1String("t")).toString();
        QString stored;
        int depth = 1;
        while (depth > 0) {
            reader.readNext();
            if (reader.atEnd())
                unreadable(reader);
            XmlToken token = takeToken(reader);
            if (reader.isStartElement()) {
                ++depth;
                // Text gathered before the value, such as that of a formula, is thrown away here,
                // so only the content of <v> can be taken for the shared string index.
                if (reader.name() == QLatin1String("v"))
                    stored.clear();
            } else if (reader.isEndElement()) {
                if (--depth == 0)
                    break;
            } else if (reader.isCharacters()) {
                stored += reader.text();
            }
            cell.inner.append(std::move(token));
        }
        // For a shared string the stored text is an index: a value of 12 means shared_[12]. With
        // an index out of range the text stays null, and the cell is later copied as it was.
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = stored.trimmed().toInt(&ok);
            if (ok && index >= 0 && index < shared_.size())
                cell.text = shared_.at(index);
        } else if (type == QLatin1String("inlineStr")) {
            cell.text = stored;
        }
        return cell;
    }

    // readCell consumes the end tags of the cells and skipCurrentElement those of other children,
    // so the first end tag seen in this loop is that of the row itself.
    Row readRow(QXmlStreamReader &reader, int previous)
    {
        Row row;
        row.attributes = reader.attributes();
        bool ok = false;
        row.number = row.attributes.value(QLatin1String("r")).toInt(&ok);
        // The row number is optional in the format; a row without one follows directly on the row
        // before it.
        if (!ok)
            row.number = previous + 1;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isEndElement())
                break;
            if (!reader.isStartElement())
                continue;
            if (reader.name() != QLatin1String("c")) {
                reader.skipCurrentElement();
                continue;
            }
            Cell cell = readCell(reader);
            QString &text = cell.text;
            cell.tagged = text.contains(QLatin1String("[["));
            if (cell.tagged) {
                auto it = kTag.globalMatch(text);
                while (it.hasNext()) {
                    const QRegularExpressionMatch m = it.next();
                    const QRegularExpressionMatch band = kBand.match(m.captured(1));
                    if (!band.hasMatch())
                        continue;
                    // One row can repeat over one dataset only, so a second band tag is refused
                    // even if it names the same dataset.
                    if (!row.band.isEmpty())
                        throw AppError(
                            QStringLiteral(
                                "Şablonun %1. satırında birden fazla [[ROW …]] etiketi var.")
                                .arg(row.number));
                    row.band = band.captured(1);
                }
                // The band tag is an instruction and must not be resolved as a value. Removing it
                // turns "[[ROW qJoker]][[qJoker.AD]]" into "[[qJoker.AD]]", a cell with a single
                // tag, which writeCell can then write with the type of its value. The cell stays
                // marked as tagged even if nothing is left.
                text.remove(QRegularExpression(QStringLiteral(R"(\[\[\s*ROW\s+[^\s\]]+\s*\]\])"),
                                               QRegularExpression::CaseInsensitiveOption));
            }
            row.cells.append(std::move(cell));
        }
        if (reader.hasError())
            unreadable(reader);
        return row;
    }

    const MergeSource *dataSet(const QString &name) const
    {
        // Names are looked up in lower case, matching how addDataSet stores them, so the spelling
        // in the template may differ in case.
        const MergeSource *source = filler_.dataSets_.value(name.toLower());
        if (!source)
            throw AppError(
                QStringLiteral("Şablonda adı geçen \"%1\" veri kümesi bu rapora eklenmemiş.")
                    .arg(name));
        return source;
    }

    void requireField(const MergeSource *source, const QString &set, const QString &field) const
    {
        if (!source->hasField(field))
            throw AppError(
                QStringLiteral("\"%1\" veri kümesinde \"%2\" alanı yok.").arg(set, field));
    }

    // Works on the whole dataset wherever the tag stands, so a total inside a band row is the same
    // on each repeated row. COUNT gives the number of rows and does not look at a field written
    // beside it.
    QVariant aggregate(const QRegularExpressionMatch &m) const
    {
        const QString set = m.captured(2);
        const QString field = m.captured(3);
        const MergeSource *source = dataSet(set);
        if (m.captured(1).compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0)
            return source->rowCount();
        if (field.isEmpty())
            throw AppError(
                QStringLiteral("[[SUM(%1)]] etiketinde toplanacak alan yazılmamış.").arg(set));
        requireField(source, set, field);
        Decimal total;
        for (int row = 0; row < source->rowCount(); ++row) {
            const QVariant value = source->value(row, field);
            // Nulls are passed over, so 10, null and 5 add up to 15. A value that is present but
            // not a number stops the report, since leaving it out would give a wrong total.
            if (value.isNull() || !value.isValid())
                continue;
            const std::optional<Decimal> number = Decimal::fromVariant(value);
            if (!number)
                throw AppError(QStringLiteral("\"%1\" veri kümesinin \"%2\" alanı sayı değil, "
                                              "toplanamaz: %3")
                                   .arg(set, field, value.toString()));
            total += *number;
        }
        return QVariant::fromValue(total);
    }

    // band/bandRow: the dataset the row repeats and which of its rows this is.
    QVariant resolve(const QString &tag, const QString &band, int bandRow) const
    {
        const QRegularExpressionMatch m = kAggregate.match(tag);
        if (m.hasMatch())
            return aggregate(m);
        const qsizetype dot = tag.indexOf(QLatin1Char('.'));
        // The dot splits the tag only if the part before it is a known dataset. Otherwise the
        // whole text is looked up as a value name, so such names may contain dots.
        if (dot > 0 && filler_.dataSets_.contains(tag.left(dot).toLower())) {
            const QString set = tag.left(dot);
            const QString field = tag.mid(dot + 1);
            const MergeSource *source = dataSet(set);
            // Checked before the row, so a misspelt field is reported even when the dataset has no
            // current row.
            requireField(source, set, field);
            // A tag of the dataset the row repeats follows the repetition; a tag of another
            // dataset shows that dataset's current row, the same on each repeated row.
            const int row =
                set.compare(band, Qt::CaseInsensitive) == 0 ? bandRow : source->currentRow();
            // A dataset without a row at this position gives an invalid value, which is written as
            // an empty cell.
            if (row < 0 || row >= source->rowCount())
                return {};
            return source->value(row, field);
        }
        const auto value = filler_.values_.constFind(tag.toLower());
        if (value == filler_.values_.constEnd())
            throw AppError(QStringLiteral("Şablondaki \"[[%1]]\" etiketi tanınmıyor.").arg(tag));
        return *value;
    }

    // Writes the cell with a type that fits the value. The other attributes are kept, among them
    // the style, so number and date formats of the template still apply.
    void writeValue(QXmlStreamWriter &writer, QXmlStreamAttributes attributes,
                    const QVariant &value)
    {
        const auto start = [&](const QString &type) {
            writer.writeStartElement(QStringLiteral("c"));
            for (const QXmlStreamAttribute &a :
                 withAttribute(attributes, QStringLiteral("t"), type))
                writer.writeAttribute(a.qualifiedName().toString(), a.value().toString());
        };
        // A cell without a "t" attribute is numeric, so the text type the tag had in the template
        // must be removed.
        const auto number = [&](const QString &text) {
            start(QString());
            writer.writeTextElement(QStringLiteral("v"), text);
            writer.writeEndElement();
        };
        const int type = value.isValid() ? value.metaType().id() : QMetaType::UnknownType;
        if (!value.isValid() || value.isNull()) {
            start(QString());
            writer.writeEndElement();
            return;
        }
        if (type == QMetaType::Bool) {
            start(QStringLiteral("b"));
            writer.writeTextElement(QStringLiteral("v"),
                                    value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
            writer.writeEndElement();
            return;
        }
        // Dates and times are stored as serial numbers and shown through the cell's format. If no
        // serial can be formed, the value falls through to the text form below.
        if (type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime) {
            const QDateTime moment = value.toDateTime();
            const std::optional<double> serial =
                type == QMetaType::QDate   ? TemporalToSerial(value.toDate(), QTime(0, 0))
                : type == QMetaType::QTime ? TemporalToSerial(QDate(), value.toTime())
                                           : TemporalToSerial(moment.date(), moment.time());
            if (serial) {
                number(QString::number(*serial, 'g', 15));
                return;
            }
        } else if (type == qMetaTypeId<Decimal>() || type == QMetaType::Int ||
                   type == QMetaType::UInt || type == QMetaType::LongLong ||
                   type == QMetaType::ULongLong || type == QMetaType::Double ||
                   type == QMetaType::Float || type == QMetaType::Short ||
                   type == QMetaType::UShort) {
            // The choice goes by the type of the value, not by its look: a string "007" is not
            // converted here and keeps its zeros as text.
            if (const std::optional<Decimal> d = Decimal::fromVariant(value)) {
                number(d->toString());
                return;
            }
        }
        // Text goes into the cell itself, so the shared string table can be copied without new
        // entries. The "preserve" attribute keeps spaces at the start and end of the text.
        start(QStringLiteral("inlineStr"));
        writer.writeStartElement(QStringLiteral("is"));
        writer.writeStartElement(QStringLiteral("t"));
        writer.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        writer.writeCharacters(MergeValueText(value));
        writer.writeEndElement();
        writer.writeEndElement();
        writer.writeEndElement();
    }

    void writeCell(QXmlStreamWriter &writer, const Cell &cell, int outputRow, const QString &band,
                   int bandRow)
    {
        QXmlStreamAttributes attributes = cell.attributes;
        // Only the row of the reference changes: a cell B5 written to row 7 becomes B7. A cell
        // without a usable reference keeps its attributes as they are.
        if (const auto at = ParseCellReference(attributes.value(QLatin1String("r"))))
            attributes = withAttribute(attributes, QStringLiteral("r"),
                                       CellReferenceText({outputRow, at->column}));
        if (!cell.tagged) {
            writer.writeStartElement(QStringLiteral("c"));
            for (const QXmlStreamAttribute &a : attributes)
                writer.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            // The original type and value are repeated, so a shared string cell still points at
            // the same entry of the table.
            for (const XmlToken &token : cell.inner)
                writeToken(writer, token);
            writer.writeEndElement();
            return;
        }
        if (cell.text.isEmpty()) { // the band tag was all it held
            writeValue(writer, attributes, QVariant());
            return;
        }
        // A cell that is exactly one tag keeps the type of its value, so a number can be used in
        // calculations. One more character, even a space, makes it text through the path below.
        const QRegularExpressionMatch whole = kTag.match(cell.text);
        if (whole.hasMatch() && whole.capturedStart() == 0 &&
            whole.capturedLength() == cell.text.size()) {
            writeValue(writer, attributes, resolve(whole.captured(1), band, bandRow));
            return;
        }
        QString text;
        // Marks the end of the last tag handled. For "Sayı: [[COUNT(q)]] kişi" the loop adds
        // "Sayı: " and the count, and the remaining " kişi" is added after it.
        qsizetype from = 0;
        auto it = kTag.globalMatch(cell.text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            text += cell.text.mid(from, m.capturedStart() - from);
            text += MergeValueText(resolve(m.captured(1), band, bandRow));
            from = m.capturedEnd();
        }
        text += cell.text.mid(from);
        writeValue(writer, attributes, text);
    }

    void writeSheetData(QXmlStreamReader &reader, QXmlStreamWriter &writer)
    {
        // Written before the reader moves on. Its end tag is consumed by the loop below, so the
        // element is closed by hand at the end of the method.
        writeToken(writer, takeToken(reader));
        QList<Row> rows;
        int previous = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isEndElement())
                break;
            if (reader.isStartElement()) {
                if (reader.name() == QLatin1String("row")) {
                    rows.append(readRow(reader, previous));
                    previous = rows.last().number;
                } else {
                    reader.skipCurrentElement();
                }
            }
        }
        if (reader.hasError())
            unreadable(reader);
        // The bands are registered before the first row is written, because the new row numbers
        // depend on them. A band naming an unknown dataset stops the report here.
        for (const Row &row : rows)
            if (!row.band.isEmpty())
                shift_.addBand(row.number, dataSet(row.band)->rowCount());
        for (const Row &row : rows) {
            const int first = shift_.first(row.number);
            const int count = row.band.isEmpty() ? 1 : shift_.count(row.number);
            // A band over 3 rows writes the template row three times with consecutive numbers and
            // passes i as the dataset row. With no rows the loop does not run and the template row
            // disappears.
            for (int i = 0; i < count; ++i) {
                writer.writeStartElement(QStringLiteral("row"));
                for (const QXmlStreamAttribute &a :
                     withAttribute(row.attributes, QStringLiteral("r"), QString::number(first + i)))
                    writer.writeAttribute(a.qualifiedName().toString(), a.value().toString());
                for (const Cell &cell : row.cells)
                    writeCell(writer, cell, first + i, row.band, i);
                writer.writeEndElement();
            }
        }
        writer.writeEndElement();
    }

    void writeMerges(QXmlStreamReader &reader, QXmlStreamWriter &writer)
    {
        // Kept for later, because the element is written only if a range remains, and by then the
        // reader has moved past it.
        const XmlToken start = takeToken(reader);
        QStringList ranges;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isEndElement())
                break;
            if (!reader.isStartElement())
                continue;
            const QString ref = reader.attributes().value(QLatin1String("ref")).toString();
            reader.skipCurrentElement();
            // A reference without a colon gives a single part, which then serves as both ends.
            const QStringList ends = ref.split(QLatin1Char(':'));
            const auto a = ParseCellReference(ends.value(0));
            const auto b = ParseCellReference(ends.value(ends.size() - 1));
            if (!a || !b)
                continue;
            // With 3 rows for band row 5, a merge A5:C5 becomes A5:C5, A6:C6 and A7:C7. With none,
            // the merge is dropped.
            if (a->row == b->row && shift_.count(a->row) != 1) {
                // A merge inside a band row is repeated on each of its rows.
                const int first = shift_.first(a->row);
                for (int i = 0; i < shift_.count(a->row); ++i)
                    ranges.append(CellReferenceText({first + i, a->column}) + QLatin1Char(':') +
                                  CellReferenceText({first + i, b->column}));
                continue;
            }
            // The last row of the range is the last copy of its end row, so a merge that ends in a
            // band grows with it: with 3 rows for band row 5, A4:A5 becomes A4:A7.
            const int lastRow = shift_.first(b->row) + shift_.count(b->row) - 1;
            if (lastRow < shift_.first(a->row))
                continue; // its only row was a band without rows
            ranges.append(CellReferenceText({shift_.first(a->row), a->column}) + QLatin1Char(':') +
                          CellReferenceText({lastRow, b->column}));
        }
        if (reader.hasError())
            unreadable(reader);
        // The format does not allow a mergeCells element without ranges, so it is left out
        // altogether.
        if (ranges.isEmpty())
            return;
        writer.writeStartElement(start.name);
        for (const QXmlStreamAttribute &a : withAttribute(start.attributes, QStringLiteral("count"),
                                                          QString::number(ranges.size())))
            writer.writeAttribute(a.qualifiedName().toString(), a.value().toString());
        for (const QString &range : ranges) {
            writer.writeEmptyElement(QStringLiteral("mergeCell"));
            writer.writeAttribute(QStringLiteral("ref"), range);
        }
        writer.writeEndElement();
    }

    const SheetTemplateFiller &filler_;
    const QStringList &shared_;
    QString part_;
    RowShift shift_;
};

// Only the pointer is stored, so the source must live until fill() has returned. A second dataset
// whose name differs only in case replaces the first.
void SheetTemplateFiller::addDataSet(const QString &name, const MergeSource *source)
{
    dataSets_.insert(name.toLower(), source);
}

void SheetTemplateFiller::setValue(const QString &name, const QVariant &value)
{
    values_.insert(name.toLower(), value);
}

void SheetTemplateFiller::fill(const QString &templatePath, const QString &outputPath) const
{
    // Ends fill() by throwing, which is why the code after each call can rely on the step before
    // it having succeeded.
    const auto damaged = [&](const QString &detail) {
        throw AppError(QStringLiteral("\"%1\" şablonu okunamadı: %2").arg(templatePath, detail));
    };
    ZipReader zip;
    if (!zip.open(templatePath))
        damaged(zip.errorText());
    const XlsxLimits limits;
    zip.setLimits(limits.memberBytes, limits.totalBytes);
    QStringList names;
    QByteArrayList contents;
    QStringList sharedStrings;
    // All parts are read before the first one is filled, since a worksheet may stand in the
    // package ahead of the shared strings it needs. Names and contents grow together, and the same
    // index belongs to both.
    for (const ZipReader::Entry &entry : zip.entries()) {
        if (entry.name.endsWith(QLatin1Char('/')) || entry.symlink)
            continue;
        // Cells move with the bands: the stored order of calculation would
        // name cells that are no longer formulas.
        if (entry.name.compare(QLatin1String("xl/calcChain.xml"), Qt::CaseInsensitive) == 0)
            continue;
        const std::optional<QByteArray> bytes = zip.read(entry.name);
        if (!bytes)
            damaged(zip.errorText());
        if (entry.name.compare(QLatin1String("xl/sharedStrings.xml"), Qt::CaseInsensitive) == 0)
            sharedStrings = readSharedStrings(*bytes);
        names.append(entry.name);
        contents.append(*bytes);
    }
    if (!names.contains(QStringLiteral("xl/workbook.xml"), Qt::CaseInsensitive))
        damaged(QStringLiteral("pakette çalışma kitabı yok."));
    ZipWriter out;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        const QString lower = name.toLower();
        QByteArray bytes = contents.at(i);
        if (lower.startsWith(QLatin1String("xl/worksheets/")) &&
            lower.endsWith(QLatin1String(".xml")) && !lower.contains(QLatin1String("/_rels/"))) {
            // A new object for each sheet, so the bands of one sheet do not move the rows of the
            // next.
            bytes = SheetFill(*this, sharedStrings, name).run(bytes);
        } else if (lower == QLatin1String("[content_types].xml") ||
                   lower == QLatin1String("xl/_rels/workbook.xml.rels")) {
            // The calculation chain was left out above, so its content type and its relationship
            // must go too; otherwise the package would refer to a part it does not contain.
            // Elements without these attributes compare as empty and are copied.
            bytes = rewritePart(bytes, name, [](QXmlStreamReader &reader, QXmlStreamWriter &) {
                const QXmlStreamAttributes a = reader.attributes();
                if (!a.value(QLatin1String("PartName"))
                         .endsWith(QLatin1String("calcChain.xml"), Qt::CaseInsensitive) &&
                    !a.value(QLatin1String("Target"))
                         .endsWith(QLatin1String("calcChain.xml"), Qt::CaseInsensitive))
                    return false;
                reader.skipCurrentElement();
                return true;
            });
        }
        out.add(name, bytes);
    }
    // The output is written only after the last part is finished, so an unknown tag or a damaged
    // part throws before a file appears at outputPath.
    if (!out.write(outputPath))
        throw AppError(
            QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(outputPath, out.errorText()));
}
