#pragma once

#include <QString>
#include <QStringView>

// What a cell's number format makes of its number: the spreadsheet stores
// dates and times as day counts and only the format says which is which.
enum class CellFormatKind
{
    Number,
    Date,
    DateTime,
    Time,
};

// The format code of a workbook ("dd.mm.yyyy", "#,##0.00", "[h]:mm" ...).
// Elapsed-time codes ("[h]:mm") are durations, not clock times, and stay
// numbers.
CellFormatKind ClassifyFormatCode(QStringView code);
// The formats every workbook has without declaring them (ids below 164).
CellFormatKind ClassifyBuiltinFormat(int id);

// One of our display masks (NumberFormat.h) as an Excel number format:
// "0,.00 TL" → "#,##0.00 \"TL\"", ",0.000" → "#,##0.000". Literal text is
// quoted so that Excel never reads it as a format letter ("%" would scale by
// 100 there, "E" would start an exponent). A section the mask leaves empty
// falls back to the first one, as our formatter does. Excel shows a trailing
// decimal point where "#" decimals are all zero; our formatter drops it.
QString ExcelFormatFromMask(const QString &mask);
