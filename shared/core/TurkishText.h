#pragma once

#include <QChar>
#include <QString>

// Case mapping and ASCII folding that follow the Turkish letter pairs (I/ı and
// İ/i) whatever the workstation's locale, so codes, search keys and file names
// come out the same on every machine. Letters outside ASCII and the Turkish
// pairs are left as they are.

QChar TrLowerChar(QChar ch);
QChar TrUpperChar(QChar ch);
QString TrLowerCase(const QString &text);
QString TrUpperCase(const QString &text);

// Ç→C, Ğ→G, İ→I, Ö→O, Ş→S, Ü→U and their lower-case letters, ı→i.
QChar TrToAsciiChar(QChar ch);
QString TrToAscii(const QString &text);
