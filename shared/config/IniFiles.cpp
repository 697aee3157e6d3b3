/*
 * Reads and writes typed values in INI text, which travels between disk and caller as a
 * MemIniFile. Opening and saving each choose the scrambled or the plain form by a flag, so the
 * flag must match the form the file is stored in. IniReadValue interprets the stored text by type
 * code and falls back to the matching default, while IniWriteValue turns a QVariant into text and
 * changes only the object in memory. A caller has to pass that object to SaveIniFile before a
 * change reaches the disk.
 */
#include "IniFiles.h"

#include "AppError.h"
#include "ConnectionSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// UTF-8 is tried first because it can reject bytes that do not fit, whereas a single-byte code
// page accepts almost anything and would hide the mismatch. Latin-1 is the last resort when Qt has
// no windows-1254 converter.
QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder turkish("windows-1254");
    if (turkish.isValid())
        return turkish.decode(bytes);
    return QString::fromLatin1(bytes);
}

MemIniFile readPlain(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("%1 dosyası açılamadı: %2").arg(path, file.errorString()));
    // Splitting on the line feed leaves a carriage return at the end of CRLF lines; the MemIniFile
    // constructor trims it away.
    return MemIniFile(decodeText(file.readAll()).split(QLatin1Char('\n')));
}

std::optional<QDate> readDate(const QString &text)
{
    // The form used for writing comes first, then ISO: 05.03.2024 and 2024-03-05 both give 5 March
    // 2024.
    for (const QString &format : {kDateFormat, QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(text, format);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

std::optional<QTime> readTime(const QString &text)
{
    for (const QString &format : {kTimeFormat, QStringLiteral("HH:mm")}) {
        const QTime t = QTime::fromString(text, format);
        if (t.isValid())
            return t;
    }
    return std::nullopt;
}

std::optional<QDateTime> readDateTime(const QString &text)
{
    // Everything after the first space is the time, so "05.03.2024 14:30" splits into the date and
    // 14:30. A date alone means midnight, but a time that is present and unreadable rejects the
    // whole value.
    const QString date = text.section(QLatin1Char(' '), 0, 0);
    const QString time = text.section(QLatin1Char(' '), 1).trimmed();
    const std::optional<QDate> d = readDate(date);
    if (!d)
        return std::nullopt;
    if (time.isEmpty())
        return QDateTime(*d, QTime(0, 0));
    const std::optional<QTime> t = readTime(time);
    if (!t)
        return std::nullopt;
    return QDateTime(*d, *t);
}

} // namespace

MemIniFile OpenIniFile(const QString &path, bool scrambled)
{
    if (!QFileInfo::exists(path))
        return {};
    return scrambled ? ReadScrambledIni(path) : readPlain(path);
}

void SaveIniFile(const MemIniFile &ini, const QString &path, bool scramble)
{
    if (scramble) {
        WriteScrambledIni(ini, path);
        return;
    }
    // QSaveFile follows a symbolic link to its target, so this check has to come before the file
    // is opened.
    RefuseSymbolicLink(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("%1 dosyası yazılamadı: %2").arg(path, file.errorString()));
    for (const QString &line : ini.lines())
        if (!line.trimmed().isEmpty())
            file.write((line + QLatin1Char('\n')).toUtf8());
    // Earlier write errors surface here, because commit fails after a failed write; until it
    // succeeds the old file stays in place.
    if (!file.commit())
        throw AppError(QStringLiteral("%1 dosyası yazılamadı: %2").arg(path, file.errorString()));
}

QVariant IniReadValue(const MemIniFile &ini, const QString &section, const QString &key,
                      const TJEVDefaultValues &defaults, int type)
{
    const std::optional<QString> raw = ini.value(section, key);
    const QString text = raw.value_or(QString()).trimmed();
    bool ok = false;
    switch (type) {
    case IniText:
        // Text is returned as stored, without the trimming the other types get, and a key that is
        // present but empty does not fall back to the default.
        return raw ? *raw : defaults.StringValue;
    case IniInteger: {
        const int n = text.toInt(&ok);
        return ok ? n : defaults.IntValue;
    }
    case IniBool: {
        const int n = text.toInt(&ok);
        return ok ? n != 0 : defaults.BoolValue;
    }
    case IniFloat: {
        // A decimal comma is accepted, so "3,5" reads as 3.5. With a thousands point "1.234,5"
        // becomes "1.234.5", which does not convert and gives the default.
        const double n = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? n : defaults.FloatValue;
    }
    case IniDate:
        return readDate(text).value_or(defaults.DateValue);
    case IniTime:
        return readTime(text).value_or(defaults.TimeValue);
    case IniDateTime:
        return readDateTime(text).value_or(defaults.DateTimeValue);
    default:
        return {};
    }
}

QVariant IniReadFromFile(const QString &path, const QString &section, const QString &key,
                         bool scrambled, const TJEVDefaultValues &defaults, int type)
{
    try {
        return IniReadValue(OpenIniFile(path, scrambled), section, key, defaults, type);
    } catch (const AppError &) {
        return {};
    }
}

QString IniReadString(const QString &path, const QString &section, const QString &key,
                      bool scrambled, const QString &defaultValue)
{
    TJEVDefaultValues defaults;
    defaults.StringValue = defaultValue;
    return IniReadFromFile(path, section, key, scrambled, defaults, IniText).toString();
}

bool IniWriteValue(MemIniFile &ini, const QString &section, const QString &key, int type,
                   const QVariant &value)
{
    QString text;
    bool ok = true;
    switch (type) {
    case IniText:
        text = value.toString();
        break;
    case IniInteger:
        text = QString::number(value.toInt(&ok));
        break;
    case IniBool:
        text = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case IniFloat:
        text = QString::number(value.toDouble(&ok), 'g', 15);
        break;
    case IniDate:
        ok = value.toDate().isValid();
        text = value.toDate().toString(kDateFormat);
        break;
    case IniTime:
        ok = value.toTime().isValid();
        text = value.toTime().toString(kTimeFormat);
        break;
    case IniDateTime:
        ok = value.toDateTime().isValid();
        text = value.toDateTime().toString(kDateFormat + QLatin1Char(' ') + kTimeFormat);
        break;
    default:
        return true;
    }
    // Leaving before writeString means a value that does not convert keeps the key's former text.
    if (!ok)
        return false;
    ini.writeString(section, key, text);
    return true;
}
