#include "RtfText.h"

namespace {

// 0x80..0x9F of code page 1254; 0 marks an undefined byte.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

// Where code page 1254 differs from Latin-1 above 0x9F: the Turkish letters.
char16_t turkishAt(unsigned char b)
{
    switch (b) {
    case 0xD0: return 0x011E; // Ğ
    case 0xDD: return 0x0130; // İ
    case 0xDE: return 0x015E; // Ş
    case 0xF0: return 0x011F; // ğ
    case 0xFD: return 0x0131; // ı
    case 0xFE: return 0x015F; // ş
    default: return b;
    }
}

} // namespace

QChar Cp1254ToChar(unsigned char b)
{
    if (b < 0x80)
        return QChar(b);
    // Byte 0x80 reads entry 0 and gives U+20AC; byte 0x81 finds a 0 there and gives U+FFFD.
    if (b < 0xA0)
        return kHigh[b - 0x80] ? QChar(kHigh[b - 0x80]) : QChar(QChar::ReplacementCharacter);
    return QChar(turkishAt(b));
}

unsigned char CharToCp1254(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80)
        return static_cast<unsigned char>(u);
    for (int b = 0x80; b <= 0xFF; ++b) {
        // Undefined bytes decode to U+FFFD, so without the second test that character would match
        // 0x81.
        if (Cp1254ToChar(static_cast<unsigned char>(b)).unicode() == u &&
            u != QChar::ReplacementCharacter)
            return static_cast<unsigned char>(b);
    }
    return 0;
}

QByteArray RtfEscape(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\r' || u == '\n') {
            // A CR LF pair is one line break, so its LF is skipped.
            if (u == '\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += char(u);
        } else if (const unsigned char b = CharToCp1254(ch)) {
            out += "\\'";
            out += QByteArray::number(b, 16).rightJustified(2, '0');
        } else {
            // \uN takes a signed 16-bit number; its "?" is what older readers show.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}
