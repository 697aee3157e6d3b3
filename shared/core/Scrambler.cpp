/*
 * Turns text into hex digits and back with a chained, keyed byte step. ScrambleText builds the key
 * from the setting in force and the key number, then runs scramble or unscramble; each output byte
 * feeds the next step, so the random start value changes the whole text. Both directions must use
 * the same setting and key number, since the scrambled text carries no sign of either.
 */
#include "Scrambler.h"

#include "AppError.h"

#include <QRandomGenerator>
#include <QStringList>

#include <cctype>
#include <optional>

namespace {

ScramblerKeySetting shippedSetting()
{
    return {QByteArrayLiteral("JvLtD"), QByteArrayLiteral("zQ7w"), 3, 41251, 17993};
}

// An unset variable splits into one empty part and so gives nullopt. With five parts the setting
// is taken, and a number that does not fit 16 bits is read as 0.
std::optional<ScramblerKeySetting> settingFromEnvironment()
{
    const QString spec = qEnvironmentVariable("VELDAN_SCRAMBLER_KEY");
    const QStringList parts = spec.split(QLatin1Char(':'));
    if (parts.size() != 5)
        return std::nullopt;
    ScramblerKeySetting s{parts[0].toLatin1(), parts[1].toLatin1(),
                          parts[2].toUShort(), parts[3].toUShort(), parts[4].toUShort()};
    return s;
}

ScramblerKeySetting &currentSetting()
{
    // The environment is read once, on first use; later changes to the variable have no effect,
    // while setScramblerKeySetting replaces the value at any time.
    static ScramblerKeySetting setting = settingFromEnvironment().value_or(shippedSetting());
    return setting;
}

// Key number 0 stands for the setting's default. The number adds at least one digit, so the key is
// never empty and the remainder by key.size() is always defined.
QByteArray buildKey(qint64 keyNumber)
{
    const ScramblerKeySetting &s = currentSetting();
    const qint64 number = keyNumber == 0 ? s.defaultKeyNumber() : keyNumber;
    return s.prefix + QByteArray::number(number) + s.suffix;
}

std::optional<int> hexPair(const QString &text, qsizetype at)
{
    if (at + 2 > text.size())
        return std::nullopt;
    // The range test comes first because std::isxdigit is defined only for unsigned char values
    // and EOF.
    const auto isHex = [](QChar ch) { return ch.unicode() < 128 && std::isxdigit(ch.unicode()); };
    if (!isHex(text[at]) || !isHex(text[at + 1]))
        return std::nullopt;
    return text.mid(at, 2).toInt(nullptr, 16);
}

QString scramble(const QString &plain, const QByteArray &key)
{
    int c = static_cast<int>(QRandomGenerator::global()->bounded(256));
    QString out = QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    const QByteArray bytes = plain.toUtf8();
    qsizetype k = 0;
    for (const char ch : bytes) {
        const int code = static_cast<unsigned char>(ch);
        const int keyCode = static_cast<unsigned char>(key[k]);
        k = (k + 1) % key.size();
        // The sum modulo 255 and the key byte both fit in eight bits, so c always fills exactly
        // two hex digits. With c = 10, code 65 and key byte 49: 75 ^ 49 = 122, written "7A".
        c = ((c + code) % 255) ^ keyCode;
        out += QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString unscramble(const QString &text, const QByteArray &key)
{
    const std::optional<int> start = hexPair(text, 0);
    if (!start)
        throw AppError(QStringLiteral("'%1' geçerli bir onaltılık sayı değil").arg(text.left(2)));
    int c = *start;
    QByteArray bytes;
    qsizetype k = 0;
    for (qsizetype at = 2;; at += 2) {
        const std::optional<int> d = hexPair(text, at);
        if (!d)
            break;
        const int keyCode = static_cast<unsigned char>(key[k]);
        k = (k + 1) % key.size();
        const int e = *d ^ keyCode;
        // Undoes the sum modulo 255. From the example in scramble, 122 ^ 49 = 75 and 75 - 10 = 65.
        // After a wrap, c = 250 and e = 60 give 60 - 250 + 255 = 65.
        bytes += static_cast<char>(c < e ? e - c : e - c + 255);
        // The chain continues with the scrambled byte, as in scramble, not with the decoded one.
        c = *d;
    }
    return QString::fromUtf8(bytes);
}

} // namespace

qint64 ScramblerKeySetting::defaultKeyNumber() const
{
    // Widened before multiplying, because a product of two 16-bit values can exceed an int.
    return qint64(factor) * (qint64(minuend) - qint64(subtrahend));
}

const ScramblerKeySetting &scramblerKeySetting()
{
    return currentSetting();
}

void setScramblerKeySetting(const ScramblerKeySetting &setting)
{
    currentSetting() = setting;
}

QString ScrambleText(const QString &text, bool encode, qint64 keyNumber)
{
    const QByteArray key = buildKey(keyNumber);
    return encode ? scramble(text, key) : unscramble(text, key);
}

QString EncodeScrambled(const QString &text, qint64 keyNumber)
{
    return ScrambleText(text, true, keyNumber);
}

QString DecodeScrambled(const QString &text, qint64 keyNumber)
{
    return ScrambleText(text, false, keyNumber);
}
