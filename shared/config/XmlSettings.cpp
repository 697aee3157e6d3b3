/*
 * Reads or replaces the text of one child element of an XML root with Qt's streaming reader and
 * writer. Writing copies the document token by token into a buffer, swaps the content of the first
 * matching child, and touches the file only once the whole input has parsed, so a malformed file
 * is left as it was. Reading walks the root's children and takes the first match as well.
 */
#include "XmlSettings.h"

#include "AppError.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("%1 dosyası açılamadı: %2").arg(path, file.errorString()));
    return file.readAll();
}

[[noreturn]] void throwParseError(const QString &path, const QXmlStreamReader &reader)
{
    throw AppError(QStringLiteral("%1 dosyası okunamadı (satır %2): %3")
                       .arg(path)
                       .arg(reader.lineNumber())
                       .arg(reader.errorString()));
}

} // namespace

void WriteXmlSetting(const QString &path, const QString &value, const QString &elementName)
{
    const QByteArray original = readFile(path);
    QXmlStreamReader reader(original);
    QByteArray result;
    QXmlStreamWriter writer(&result);
    bool found = false;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            throwParseError(path, reader);
        // The root is copied before any name is compared, so a root that itself bears elementName
        // is not taken for the setting.
        if (reader.isStartElement() && !sawRoot) {
            sawRoot = true;
            writer.writeCurrentToken(reader);
            continue;
        }
        if (reader.isStartElement() && !found && reader.name() == elementName) {
            found = true;
            // This copies the start tag with its attributes. The new text is escaped as it is
            // written, and skipCurrentElement then passes over the old text, nested elements and
            // the closing tag, which is why the end tag is written separately.
            writer.writeCurrentToken(reader);
            writer.writeCharacters(value);
            reader.skipCurrentElement();
            writer.writeEndElement();
            continue;
        }
        if (reader.isStartElement()) {
            // Another child of the root, copied whole with its own children,
            // so only the root's direct children are ever matched.
            int level = 0;
            // Runs until the matching closing tag: for an element A holding an empty B the level
            // goes 1, 2, 1, 0. Text tokens leave it unchanged.
            do {
                if (reader.isStartElement())
                    ++level;
                else if (reader.isEndElement())
                    --level;
                writer.writeCurrentToken(reader);
                if (level == 0)
                    break;
                reader.readNext();
                if (reader.hasError())
                    throwParseError(path, reader);
            } while (!reader.atEnd());
            continue;
        }
        // The branches above consume the end tags of the root's children, so an end tag that
        // arrives here belongs to the root.
        if (reader.isEndElement() && !found) {
            // The closing tag of the root: the missing setting goes last.
            writer.writeTextElement(elementName, value);
            found = true;
        }
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError())
        throwParseError(path, reader);
    if (!sawRoot)
        throw AppError(QStringLiteral("%1 dosyasında kök öğe yok.").arg(path));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("%1 dosyası yazılamadı: %2").arg(path, file.errorString()));
    file.write(result);
    if (!file.commit())
        throw AppError(QStringLiteral("%1 dosyası yazılamadı: %2").arg(path, file.errorString()));
}

QString ReadXmlSetting(const QString &path, const QString &elementName)
{
    const QByteArray content = readFile(path);
    QXmlStreamReader reader(content);
    if (!reader.readNextStartElement()) {
        if (reader.hasError())
            throwParseError(path, reader);
        throw AppError(QStringLiteral("%1 dosyasında kök öğe yok.").arg(path));
    }
    QString text;
    bool found = false;
    // Goes on after a match up to the root's closing tag, so malformed XML further down in the
    // root still raises an error.
    while (reader.readNextStartElement()) {
        if (!found && reader.name() == elementName) {
            // Text of nested elements is joined in: an element holding 1 and a child with 2 reads
            // as 12.
            text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            found = true;
        } else {
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError())
        throwParseError(path, reader);
    return text;
}
