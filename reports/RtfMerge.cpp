/*
 * Fills an RTF template: it replaces [[...]] tokens with values and repeats bands once per dataset
 * row. findTokens works on the characters a reader would see and keeps their byte positions, so a
 * token is found even when formatting codes split it. findBands then turns the ROW, BAND and END
 * tokens into a tree of byte ranges. Merger copies the raw bytes between tokens unchanged and
 * calls itself for nested bands, with rowOf_ telling field tokens which row is being written.
 * Malformed tokens and bands end the merge with an AppError.
 */
#include "RtfMerge.h"

#include "AppError.h"
#include "Decimal.h"
#include "NumberFormat.h"
#include "RtfText.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QRegularExpression>

namespace {

// A character the reader of the document sees, with the raw bytes that
// write it (a \uN swallows its fallback character too).
struct VisibleChar
{
    QChar ch;
    int start;
    int end;
};

struct Token
{
    int start;
    int end;
    QString text;
    QByteArray residue; // control words and braces met inside the token
};

// A byte range of the template that is repeated for the rows of dataset `slot`. The range includes
// the tokens that mark it.
struct Band
{
    int start;
    int end;
    int slot;
    int parent = -1; // the band it stands in
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Walks the raw RTF once and returns its visible characters in order. Braces, line breaks and
// control words give no character, but their bytes remain as gaps between the end of one entry and
// the start of the next, which findTokens collects later.
QList<VisibleChar> visibleText(const QByteArray &rtf)
{
    QList<VisibleChar> chars;
    int ucSkip = 1;
    int pos = 0;
    const int n = rtf.size();
    // Skips the fallback of a \uN: a plain character or a \'xx.
    const auto skipFallback = [&](int at) {
        for (int k = 0; k < ucSkip && at < n; ++k) {
            if (rtf.at(at) == '\\' && at + 3 < n && rtf.at(at + 1) == '\'')
                at += 4;
            else if (rtf.at(at) != '\\' && rtf.at(at) != '{' && rtf.at(at) != '}')
                ++at;
        }
        return at;
    };
    while (pos < n) {
        const char c = rtf.at(pos);
        if (c == '{' || c == '}' || c == '\r' || c == '\n') {
            ++pos;
            continue;
        }
        if (c != '\\') {
            chars.append({QChar(uchar(c)), pos, pos + 1});
            ++pos;
            continue;
        }
        if (pos + 1 >= n)
            break;
        const char next = rtf.at(pos + 1);
        if (next == '\\' || next == '{' || next == '}') {
            chars.append({QChar(next), pos, pos + 2});
            pos += 2;
        } else if (next == '\'') {
            const int hi = pos + 2 < n ? hexValue(rtf.at(pos + 2)) : -1;
            const int lo = pos + 3 < n ? hexValue(rtf.at(pos + 3)) : -1;
            if (hi >= 0 && lo >= 0)
                chars.append({Cp1254ToChar(uchar(hi * 16 + lo)), pos, pos + 4});
            // An escape with bad hex digits gives no character but is still stepped over as four
            // bytes.
            pos += 4;
        } else if (isLetter(next)) {
            int end = pos + 1;
            while (end < n && isLetter(rtf.at(end)))
                ++end;
            const QByteArray word = rtf.mid(pos + 1, end - pos - 1);
            const int numberStart = end;
            if (end < n && rtf.at(end) == '-')
                ++end;
            while (end < n && rtf.at(end) >= '0' && rtf.at(end) <= '9')
                ++end;
            const int number = rtf.mid(numberStart, end - numberStart).toInt();
            // A single blank after a control word ends the word and is not text; a second blank
            // would be visible.
            if (end < n && rtf.at(end) == ' ')
                ++end;
            if (word == "uc") {
                ucSkip = number;
            } else if (word == "u" && end > numberStart) {
                const int after = skipFallback(end);
                // RTF writes code units above 32767 as negative numbers, and the casts bring them
                // back: -3913 becomes 65536 - 3913 = 61623. The end lies after the fallback, so a
                // replaced token leaves no stray fallback character.
                chars.append({QChar(char16_t(quint16(qint16(number)))), pos, after});
                end = after;
            }
            pos = end;
        } else {
            pos += 2; // a control symbol such as \~ or \*
        }
    }
    return chars;
}

// Finds each [[ with the first ]] after it, comparing visible characters and not bytes. Every [[
// in the text opens a token, so one that is not closed stops the merge.
QList<Token> findTokens(const QByteArray &rtf)
{
    const QList<VisibleChar> chars = visibleText(rtf);
    QList<Token> tokens;
    const int n = int(chars.size());
    for (int i = 0; i + 1 < n; ++i) {
        if (chars[i].ch != u'[' || chars[i + 1].ch != u'[')
            continue;
        int j = i + 2;
        while (j + 1 < n && !(chars[j].ch == u']' && chars[j + 1].ch == u']'))
            ++j;
        if (j + 1 >= n)
            throw AppError(QStringLiteral("Şablonda kapanmamış bir alan var (\"]]\" eksik)."));
        Token token{chars[i].start, chars[j + 1].end, {}, {}};
        for (int k = i + 2; k < j; ++k)
            token.text += chars[k].ch;
        token.text = token.text.trimmed();
        int pos = token.start;
        // Gathers the bytes that lie between the token's characters. For [[1.A\b D]] the text is
        // 1.AD and the residue is the \b word with its blank. Dropping it would lose formatting
        // for the text that follows and could leave braces unbalanced.
        for (int k = i; k <= j + 1; ++k) {
            token.residue += rtf.mid(pos, chars[k].start - pos);
            pos = chars[k].end;
        }
        tokens.append(token);
        // The loop's own increment then moves on to the first character after the closing
        // brackets.
        i = j + 1;
    }
    return tokens;
}

const QRegularExpression &bandPattern()
{
    static const QRegularExpression re(QStringLiteral("^(ROW|BAND)\\s+(\\d+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

bool isEnd(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^END(\\s+\\d+)?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

Band tableRowBand(const QByteArray &rtf, const Token &token, int slot)
{
    // The lookahead rejects longer control words that merely begin with \row.
    static const QRegularExpression rowEnd(QStringLiteral("\\\\row(?![a-zA-Z])"));
    // The row runs from the nearest \trowd before the token to the first \row after it, so the
    // token may stand in any cell.
    const int start = rtf.lastIndexOf("\\trowd", token.start);
    // Latin-1 gives exactly one character per byte, which lets the match positions serve as byte
    // offsets into rtf.
    const QRegularExpressionMatch end = rowEnd.match(QString::fromLatin1(rtf), token.end);
    if (start < 0 || !end.hasMatch())
        throw AppError(
            QStringLiteral("Şablondaki [[%1]] bir tablo satırında değil.").arg(token.text));
    int stop = int(end.capturedEnd());
    if (stop < rtf.size() && rtf.at(stop) == ' ')
        ++stop; // the blank that ends the control word belongs to it
    return {start, stop, slot};
}

// The bands in the order they start, each knowing the band it stands in. A
// [[BAND]] closes at the [[END]] that matches it, so bands may stand inside
// bands; two that overlap without one holding the other are refused.
QList<Band> findBands(const QByteArray &rtf, const QList<Token> &tokens)
{
    QList<Band> bands;
    QList<QPair<int, int>> open; // token index and slot of each unclosed [[BAND]]
    for (int i = 0; i < tokens.size(); ++i) {
        if (isEnd(tokens[i].text)) {
            if (!open.isEmpty()) {
                // An END closes the band opened last; a number written after END is not compared.
                // With no band open, the END is ignored.
                const auto [first, slot] = open.takeLast();
                bands.append({tokens[first].start, tokens[i].end, slot});
            }
            continue;
        }
        const QRegularExpressionMatch m = bandPattern().match(tokens[i].text);
        if (!m.hasMatch())
            continue;
        const int slot = m.captured(2).toInt();
        if (m.captured(1).compare(QLatin1String("ROW"), Qt::CaseInsensitive) == 0)
            bands.append(tableRowBand(rtf, tokens[i], slot));
        else
            open.append({i, slot});
    }
    if (!open.isEmpty())
        throw AppError(QStringLiteral("Şablondaki [[%1]] kapanmıyor ([[END]] eksik).")
                           .arg(tokens[open.first().first].text));
    // After sorting, a band's parent always has a lower index than the band itself, and the search
    // below depends on that.
    std::sort(bands.begin(), bands.end(),
              [](const Band &a, const Band &b) { return a.start < b.start; });
    for (int k = 0; k < bands.size(); ++k) {
        // Going backwards meets the nearest enclosing band first. Bands that ended before this one
        // starts are siblings and are passed over.
        for (int outer = k - 1; outer >= 0; --outer) {
            if (bands[k].start >= bands[outer].end)
                continue;
            if (bands[k].end > bands[outer].end)
                throw AppError(QStringLiteral("Şablonda iç içe bant kullanılamaz (veri kümesi %1).")
                                   .arg(bands[k].slot));
            bands[k].parent = outer;
            break;
        }
    }
    return bands;
}

// Link values compare as numbers where both are numbers: a table may hold
// the id as an integer, a query as a bigint or numeric.
bool sameKey(const QVariant &a, const QVariant &b)
{
    // A null key matches nothing, not even another null, so detail rows without a link value
    // appear under no outer row.
    if (a.isNull() || b.isNull())
        return false;
    const std::optional<Decimal> x = Decimal::fromVariant(a);
    const std::optional<Decimal> y = Decimal::fromVariant(b);
    if (x && y)
        return *x == *y;
    return a.toString() == b.toString();
}

// Splits at commas outside double quotes and leaves the quotes in place, since argument uses them
// to recognise a text. Blank input gives no arguments, while "1," gives two, the second empty,
// which argument then refuses. Parentheses are not tracked, so calls cannot be nested.
QStringList splitArguments(const QString &text)
{
    QStringList parts;
    QString current;
    bool quoted = false;
    for (const QChar ch : text) {
        if (ch == u'"')
            quoted = !quoted;
        if (ch == u',' && !quoted) {
            parts.append(current.trimmed());
            current.clear();
        } else {
            current += ch;
        }
    }
    if (!current.trimmed().isEmpty() || !parts.isEmpty())
        parts.append(current.trimmed());
    return parts;
}

QByteArray pictureRtf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
           QByteArray::number(image.height()) + "\\picwgoal" +
           QByteArray::number(image.width() * 15) + "\\pichgoal" +
           QByteArray::number(image.height() * 15) + ' ' + png.toHex() + '}';
}

// Keeps a reference to the template and to the environment, so both must outlive it. One object
// serves one merge.
class Merger
{
public:
    Merger(const QByteArray &rtf, MergeEnvironment &env)
        : rtf_(rtf), env_(env), tokens_(findTokens(rtf)), bands_(findBands(rtf, tokens_))
    {}

    QByteArray run() { return writeRange(0, int(rtf_.size()), -1); }

private:
    // The text from `from` to `to` inside band `inside` (-1 the document):
    // the tokens filled, the bands standing directly in it repeated.
    QByteArray writeRange(int from, int to, int inside)
    {
        QByteArray out;
        int pos = from;
        for (int t = 0; t < tokens_.size(); ++t) {
            const Token &token = tokens_[t];
            // Skips tokens before the range and those a band has already written, as well as those
            // that end beyond the range.
            if (token.start < pos || token.end > to)
                continue;
            // Looks only for bands directly inside the current one. The band's own markers
            // therefore fall through to evaluate, and a band does not start itself again.
            if (const int band = bandAt(token.start, inside); band >= 0) {
                out += rtf_.mid(pos, bands_[band].start - pos);
                out += writeBand(band);
                pos = bands_[band].end;
                continue;
            }
            out += rtf_.mid(pos, token.start - pos);
            out += evaluate(token);
            pos = token.end;
        }
        out += rtf_.mid(pos, to - pos);
        return out;
    }

    int bandAt(int tokenStart, int parent) const
    {
        for (int k = 0; k < bands_.size(); ++k) {
            const Band &band = bands_[k];
            if (band.parent == parent && tokenStart >= band.start && tokenStart < band.end)
                return k;
        }
        return -1;
    }

    QByteArray writeBand(int index)
    {
        const Band &band = bands_[index];
        requireListed(band.slot, QStringLiteral("BAND %1").arg(band.slot));
        const MergeSource *source = env_.dataSet(band.slot);
        QByteArray out;
        const int rows = source ? source->rowCount() : 0;
        // The outer row does not change while this band is written, so one link test serves all
        // its rows.
        const auto linked = linkTo(band, source);
        for (int row = 0; row < rows; ++row) {
            // An empty function means there is no link to check, and every row is written.
            if (linked && !linked(row))
                continue;
            // Must be set before writeRange, because field tokens and inner bands look up their
            // row here.
            rowOf_.insert(band.slot, row);
            out += writeRange(band.start, band.end, index);
        }
        // From here on, fields of this dataset outside the band use its current row again.
        rowOf_.remove(band.slot);
        return out;
    }

    // A band inside another walks the rows of its dataset that belong to the
    // outer band's row: its dataset must be a detail of the outer one.
    std::function<bool(int)> linkTo(const Band &band, const MergeSource *source) const
    {
        // A band at the top level, or one without a dataset, needs no link.
        if (band.parent < 0 || !source)
            return {};
        const Band &outer = bands_[band.parent];
        const QString field = source->masterField();
        const MergeSource *master = env_.dataSet(outer.slot);
        if (field.isEmpty() || (master && !master->hasField(field)))
            throw AppError(QStringLiteral("Şablonda %1 numaralı veri kümesinin bandı %2 "
                                          "numaralı veri kümesinin bandı içinde; %1, %2 "
                                          "kümesine bağlı değil.")
                               .arg(band.slot)
                               .arg(outer.slot));
        // Without an outer row to compare with, no detail row belongs here, so the band comes out
        // empty.
        if (!master || !rowOf_.contains(outer.slot))
            return [](int) { return false; };
        const QVariant key = master->value(rowOf_.value(outer.slot), field);
        return [source, field, key](int row) { return sameKey(source->value(row, field), key); };
    }

    // Separates two cases: a slot the report does not list is an error in the template, while a
    // listed slot without a dataset simply prints nothing.
    void requireListed(int slot, const QString &token) const
    {
        if (!env_.slotListed(slot))
            throw AppError(
                QStringLiteral("Şablondaki [[%1]] için %2 numaralı veri kümesi raporun veri "
                               "listesinde yok.")
                    .arg(token)
                    .arg(slot));
    }

    QByteArray evaluate(const Token &token)
    {
        const QString &text = token.text;
        if (bandPattern().match(text).hasMatch() || isEnd(text))
            return token.residue;
        const QVariant value = valueOf(text, text);
        if (value.metaType() == QMetaType::fromType<QImage>())
            return pictureRtf(value.value<QImage>()) + token.residue;
        // The value goes before the residue, so it takes the formatting in force where the token
        // begins.
        return RtfEscape(MergeValueText(value)) + token.residue;
    }

    // Reads the text as a function call if it has the form name(...), and otherwise as a single
    // argument. `token` is the whole token text and serves only for error messages.
    QVariant valueOf(const QString &text, const QString &token)
    {
        static const QRegularExpression call(QStringLiteral("^(\\w+)\\s*\\((.*)\\)$"),
                                             QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = call.match(text);
        if (!m.hasMatch())
            return argument(text, token).value;
        QList<MergeArgument> arguments;
        for (const QString &part : splitArguments(m.captured(2)))
            arguments.append(argument(part, token));
        QVariant result;
        if (!env_.callFunction(m.captured(1), arguments, result))
            throw AppError(
                QStringLiteral("Şablonda bilinmeyen fonksiyon: %1 ([[%2]]).").arg(m.captured(1), token));
        return result;
    }

    MergeArgument argument(const QString &text, const QString &token)
    {
        static const QRegularExpression field(QStringLiteral("^(\\d+)[.:](\\w+)$"));
        static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
        static const QRegularExpression name(QStringLiteral("^\\w+$"));
        MergeArgument arg;
        if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"')) {
            arg.value = text.mid(1, text.size() - 2);
            return arg;
        }
        // Numbers have to be tried before fields and names, because 1.5 also fits the field
        // pattern and 12 also fits the name pattern. A field whose name is all digits can be
        // written with a colon, as in 1:5.
        if (number.match(text).hasMatch()) {
            arg.value = QVariant::fromValue(*Decimal::parse(text));
            return arg;
        }
        if (const QRegularExpressionMatch m = field.match(text); m.hasMatch()) {
            const int slot = m.captured(1).toInt();
            requireListed(slot, token);
            arg.kind = MergeArgument::Kind::Field;
            arg.name = m.captured(2);
            arg.source = env_.dataSet(slot);
            // With no rows the argument keeps its source and name but no value, and the field name
            // is not checked. A misspelt field therefore shows up only once the dataset has rows.
            if (!arg.source || arg.source->rowCount() == 0)
                return arg;
            if (!arg.source->hasField(arg.name))
                throw AppError(QStringLiteral("Şablondaki [[%1]] alanı %2 numaralı veri kümesinde "
                                              "yok.")
                                   .arg(token)
                                   .arg(slot));
            // Inside a band of this dataset the row being written counts, elsewhere the dataset's
            // current row. A negative row leaves the value empty.
            arg.row = rowOf_.value(slot, arg.source->currentRow());
            if (arg.row >= 0)
                arg.value = arg.source->value(arg.row, arg.name);
            return arg;
        }
        if (name.match(text).hasMatch()) {
            arg.kind = MergeArgument::Kind::Variable;
            arg.name = text;
            if (!env_.variable(text, arg.value))
                throw AppError(QStringLiteral("Şablonda bilinmeyen değişken: [[%1]].").arg(token));
            return arg;
        }
        throw AppError(QStringLiteral("Şablondaki [[%1]] okunamadı.").arg(token));
    }

    const QByteArray &rtf_;
    MergeEnvironment &env_;
    QList<Token> tokens_;
    QList<Band> bands_;
    QHash<int, int> rowOf_; // the row of each dataset whose band is being written
};

} // namespace

// Tokens and bands are checked while the Merger is built, before any output is made. An error at
// any point leaves the caller without a partial document.
QByteArray MergeRtf(const QByteArray &rtf, MergeEnvironment &environment)
{
    return Merger(rtf, environment).run();
}

// Gives the plain text of a value before RTF escaping. Null becomes empty text, and types without
// a rule here use QVariant's own conversion.
QString MergeValueText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight is taken as a date without a time, so 00:00 is not printed.
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    case QMetaType::QString:
        return value.toString();
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Decimal>() ||
        value.metaType().id() == QMetaType::Double) {
        // If the conversion to Decimal fails, the value falls through to plain toString below.
        if (const auto d = Decimal::fromVariant(value))
            return FormatNumber(QString(), *d);
    }
    return value.toString();
}
