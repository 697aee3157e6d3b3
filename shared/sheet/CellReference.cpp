/*
 * Converts between cell references as text and row and column numbers counted from 1. Parsing must
 * use up the whole text, and CellReferenceText writes the plain form without "$".
 */
#include "CellReference.h"

std::optional<CellPosition> ParseCellReference(QStringView reference)
{
    qsizetype i = 0;
    const auto skipDollar = [&] {
        if (i < reference.size() && reference[i] == u'$')
            ++i;
    };
    skipDollar();
    qint64 column = 0;
    const qsizetype lettersStart = i;
    // The caps of four letters and eight digits keep the sums small; longer input fails the limits
    // or the end check below.
    for (; i < reference.size() && i - lettersStart < 4; ++i) {
        const char16_t ch = reference[i].toUpper().unicode();
        if (ch < u'A' || ch > u'Z')
            break;
        // Letters count from 1, with no zero: "AA" is 1 * 26 + 1 = 27.
        column = column * 26 + (ch - u'A' + 1);
    }
    if (i == lettersStart)
        return std::nullopt;
    skipDollar();
    qint64 row = 0;
    const qsizetype digitsStart = i;
    for (; i < reference.size() && i - digitsStart < 8; ++i) {
        const char16_t ch = reference[i].unicode();
        if (ch < u'0' || ch > u'9')
            break;
        row = row * 10 + (ch - u'0');
    }
    if (i == digitsStart || i != reference.size())
        return std::nullopt;
    if (row < 1 || row > MaxSheetRows || column > MaxSheetColumns)
        return std::nullopt;
    return CellPosition{int(row), int(column)};
}

QString ColumnLetters(int column)
{
    QString letters;
    while (column > 0) {
        // Subtracting 1 undoes that: 28 gives "B", then 27 / 26 = 1 gives "A", so "AB".
        const int digit = (column - 1) % 26;
        letters.prepend(QChar(u'A' + digit));
        column = (column - 1) / 26;
    }
    return letters;
}

QString CellReferenceText(const CellPosition &position)
{
    return ColumnLetters(position.column) + QString::number(position.row);
}
