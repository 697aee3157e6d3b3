/*
 * Reads a published reference-data file into memory and refuses it at the first flaw. The bytes
 * are decoded, cut into lines and split into values; the first line names the fields, and each
 * later line must match it in length and pass the check for its field. Accepted values stay text,
 * and a caller then fetches them by row number and field name.
 */
#include "ReferenceDataFile.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <array>

// A linear search in which the first match wins if a header repeats a name.
int ReferenceDataFile::column(const QString &name) const
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// An unknown field and an empty value both come back as a null QVariant, so callers cannot tell
// them apart. The row must be in range; the reader has already made each row as long as the
// header.
QVariant ReferenceDataFile::value(int row, const QString &name) const
{
    const int at = column(name);
    return at < 0 ? QVariant() : rows.at(row).at(at);
}

QString DecodeWindows1254(const QByteArray &bytes)
{
    // 0x80..0x9F; 0 marks a byte the code page leaves undefined.
    static constexpr std::array<char16_t, 32> high = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Plain char may be signed, in which case 0xD0 would be negative and match none of the
        // tests below.
        const auto b = static_cast<unsigned char>(c);
        // Outside the 0x80..0x9F block the code page agrees with Unicode's first 256 code points,
        // except for the six Turkish letters set below.
        char16_t u = b;
        if (b >= 0x80 && b <= 0x9F)
            u = high[b - 0x80] ? high[b - 0x80] : char16_t(0xFFFD);
        else if (b == 0xD0)
            u = 0x011E; // Ğ
        else if (b == 0xDD)
            u = 0x0130; // İ
        else if (b == 0xDE)
            u = 0x015E; // Ş
        else if (b == 0xF0)
            u = 0x011F; // ğ
        else if (b == 0xFD)
            u = 0x0131; // ı
        else if (b == 0xFE)
            u = 0x015F; // ş
        text.append(QChar(u));
    }
    return text;
}

namespace {

// One line split at "," with "\"" quotes ("\"\"" inside a quoted value);
// false when a quote is left open or stray text follows one.
bool SplitLine(const QString &line, QStringList &values, QList<bool> &quoted)
{
    // The caller reuses both lists from line to line. They grow together, so quoted.at(c) belongs
    // to values.at(c).
    values.clear();
    quoted.clear();
    qsizetype i = 0;
    for (;;) {
        QString value;
        bool isQuoted = false;
        if (i < line.size() && line.at(i) == QLatin1Char('"')) {
            isQuoted = true;
            ++i;
            for (;;) {
                // Lines are cut before quotes are looked at, so a quoted value cannot run over a
                // line break; it ends up here as an open quote.
                if (i >= line.size())
                    return false;
                if (line.at(i) == QLatin1Char('"')) {
                    // A doubled quote stands for one: "a""b" in the file gives a"b.
                    if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                        value.append(QLatin1Char('"'));
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value.append(line.at(i++));
            }
            if (i < line.size() && line.at(i) != QLatin1Char(','))
                return false;
        } else {
            while (i < line.size() && line.at(i) != QLatin1Char(',')) {
                if (line.at(i) == QLatin1Char('"'))
                    return false;
                value.append(line.at(i++));
            }
        }
        values.append(value);
        quoted.append(isQuoted);
        // The end is tested before the delimiter is skipped, so "a," gives two values, the second
        // empty, and an empty line gives one.
        if (i >= line.size())
            return true;
        ++i; // the delimiter
    }
}

bool IsNumber(const QString &text)
{
    // Accepts "12", "-0.5" and "3.4567"; refuses ".5", "+1", "1e3", "1,5" and empty text.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return number.match(text).hasMatch();
}

bool IsDate(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid() ||
           QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

} // namespace

bool ReadReferenceDataFile(const QString &path, const QStringList &textFields,
                           ReferenceDataFile &out, QString &error)
{
    out = {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    QStringList lines = DecodeWindows1254(file.readAll()).split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // Only empty lines at the end are dropped. One in the middle still has to match the header's
    // length.
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    QList<bool> quoted;
    // QString() compares equal to an empty string, so this also refuses a header with a nameless
    // field.
    if (lines.isEmpty() || !SplitLine(lines.constFirst(), out.fields, quoted) ||
        out.fields.contains(QString())) {
        error = QStringLiteral("Alan adları satırı okunamadı.");
        return false;
    }
    // Is -1 when there is no TARIH field; no position equals that, so the date check is then
    // skipped.
    const int dateColumn = out.column(QStringLiteral("TARIH"));
    for (qsizetype n = 1; n < lines.size(); ++n) {
        QStringList values;
        const QString where = QStringLiteral("Satır %1: ").arg(n + 1);
        if (!SplitLine(lines.at(n), values, quoted) || values.size() != out.fields.size()) {
            error = where + QStringLiteral("alan sayısı ya da tırnaklar hatalı.");
            return false;
        }
        QList<QVariant> row;
        for (qsizetype c = 0; c < values.size(); ++c) {
            const QString &text = values.at(c);
            // Only an unquoted empty value becomes NULL. A quoted "" goes on to the checks and
            // passes just for a text field.
            if (text.isEmpty() && !quoted.at(c)) {
                row.append(QVariant());
                continue;
            }
            const bool isText = textFields.contains(out.fields.at(c), Qt::CaseInsensitive);
            // For TARIH the date check alone decides, even if the field is listed as text.
            // Elsewhere a value is refused when its field is not text and it is no number.
            if (c == dateColumn ? !IsDate(text) : !isText && !IsNumber(text)) {
                error = where + out.fields.at(c) + QStringLiteral(" değeri okunamadı: ") + text;
                return false;
            }
            row.append(text);
        }
        out.rows.append(row);
    }
    return true;
}
