#pragma once

#include "CellReference.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <QVariant>

// The block of a sheet that holds values: from the top-left to the
// bottom-right filled cell. All zero for a sheet without values.
struct CellRange
{
    CellPosition first;
    CellPosition last;

    bool isEmpty() const { return first.row == 0; }
    bool operator==(const CellRange &other) const = default;
};

// The values of one sheet of a workbook that was read. A value is a QString
// (text as written, Turkish letters intact), a Decimal (every number), a
// QDate, QDateTime or QTime (cells whose format shows a date or time), a bool
// or a CellError; an empty cell or one holding empty text gives an invalid
// QVariant.
class SpreadsheetSheet
{
public:
    SpreadsheetSheet() = default;
    explicit SpreadsheetSheet(QString name) : name_(std::move(name)) {}

    const QString &name() const { return name_; }

    // Row and column from 1, as the spreadsheet shows them.
    QVariant value(int row, int column) const;
    // "B3", "$B$3"; a malformed reference raises AppError.
    QVariant value(QStringView reference) const;
    // The value as an import reads a text field: text as it stands, numbers
    // in full ("1234.5", "101"), dates as "dd.MM.yyyy" (with " HH:mm:ss" when
    // they carry a time), times "HH:mm:ss", booleans "DOĞRU"/"YANLIŞ", errors
    // by their code; empty for an empty cell.
    QString text(int row, int column) const;

    CellRange usedRange() const { return range_; }

    // Loaders fill the sheet; an invalid QVariant or empty text leaves the
    // cell empty.
    void setValue(int row, int column, const QVariant &value);

private:
    static quint64 key(int row, int column) { return (quint64(row) << 16) | quint64(column); }

    QString name_;
    QHash<quint64, QVariant> cells_;
    CellRange range_;
};
