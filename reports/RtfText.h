#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// Text in and out of RTF documents. The templates declare code page 1254
// (\ansicpg1254): a Turkish letter arrives either as \'xx in that code page or
// as \uN, and leaves the merge as \'xx when the code page has it, else as \uN.

// The character of byte b in code page 1254; U+FFFD for the bytes it leaves
// undefined.
QChar Cp1254ToChar(unsigned char b);
// The byte of the character in code page 1254; 0 when it has none.
unsigned char CharToCp1254(QChar ch);

// Plain text as RTF: \ { } escaped, line breaks as \line, letters beyond
// ASCII as \'xx or \uN?.
QByteArray RtfEscape(const QString &text);
