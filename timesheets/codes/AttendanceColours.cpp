/*
 * Offers the fixed palette of cell colours and turns a stored colour number into a drawable colour
 * or a palette name. The palette is built on first use and shared by reference, so the record
 * dialog and the list offer the same entries. A number outside the palette still yields a colour,
 * but its name comes back empty.
 */
#include "AttendanceColours.h"

const QList<AttendanceColour> &AttendanceColours()
{
    static const QList<AttendanceColour> colours = {
        {QStringLiteral("Pembe"), 13681649},
        {QStringLiteral("Gül Kurusu"), 11701713},
        {QStringLiteral("Lila"), 13931465},
        {QStringLiteral("Mor"), 14918559},
        {QStringLiteral("Safir Mavi"), 14783856},
        {QStringLiteral("Turkuaz"), 13675865},
        {QStringLiteral("Cam Göbeği Yeşili"), 12566609},
        {QStringLiteral("Yeşil"), 9036466},
        {QStringLiteral("Mint Yeşili"), 8045233},
        {QStringLiteral("Krem"), 11590115},
        {QStringLiteral("Şeftali"), 9948665},
        {QStringLiteral("Sütlü Kahve"), 9609162},
        {QStringLiteral("Bej"), 12568273},
        {QStringLiteral("Kum"), 9352129},
        {QStringLiteral("Gri Mavi"), 13088397},
        {QStringLiteral("Sarı"), 2094581},
        {QStringLiteral("Cam Yeşili"), 16777136},
        {QStringLiteral("Mavi"), 16765817},
        {QStringLiteral("Yağ Yeşili"), 55769},
        {QStringLiteral("Turuncu"), 5475327},
    };
    return colours;
}

QColor ColourOfWindowsValue(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    // Red is the low byte: 13681649 is 0xD0C3F1, which gives red 241, green 195 and blue 208.
    const uint bgr = value.toUInt();
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QString AttendanceColourName(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    const int stored = value.toInt();
    for (const AttendanceColour &colour : AttendanceColours())
        if (colour.windowsValue == stored)
            return colour.name;
    return {};
}
