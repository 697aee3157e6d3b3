#pragma once

#include <QByteArray>
#include <QString>

// The reversible line scrambler of settings files and stored texts. A
// scrambled text is two hex digits of a random start value followed by two hex
// digits per byte of the plain text's UTF-8 form, so every Turkish letter
// survives the round trip.

// The parts of the scrambling key. Every program of the suite must use the
// same values, since the setup program writes what the others read.
struct ScramblerKeySetting
{
    QByteArray prefix;   // five characters
    QByteArray suffix;   // four characters
    quint16 factor = 0;  // default key number = factor * (minuend - subtrahend)
    quint16 minuend = 0;
    quint16 subtrahend = 0;

    qint64 defaultKeyNumber() const;
};

// The key in force: the shipped values unless VELDAN_SCRAMBLER_KEY names others
// ("prefix:suffix:factor:minuend:subtrahend").
const ScramblerKeySetting &scramblerKeySetting();
void setScramblerKeySetting(const ScramblerKeySetting &setting);

// encode true scrambles, false unscrambles. Unscrambling throws AppError when
// the text does not start with two hex digits; a malformed pair later ends the
// text silently.
QString ScrambleText(const QString &text, bool encode, qint64 keyNumber = 0);
QString EncodeScrambled(const QString &text, qint64 keyNumber = 0);
QString DecodeScrambled(const QString &text, qint64 keyNumber = 0);
