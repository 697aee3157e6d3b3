/*
 * Keeps the filled cells of a sheet in a hash and gives them back as values or as import text.
 * setValue() stores a cell under key(row, column) and widens range_ to take it in; value() looks
 * up the same key, and text() formats what value() returns.
 */
#include "SpreadsheetSheet.h"

#include "AppError.h"
#include "CellError.h"
#include "Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

QVariant SpreadsheetSheet::value(int row, int column) const
{
    // QHash returns a default QVariant, which is invalid, for a key it lacks: that is the empty
    // cell. B3 has the key (3 << 16) | 2 = 196610, so a column must stay below 65536 or it would
    // run into the row's bits.
    return cells_.value(key(row, column));
}

QVariant SpreadsheetSheet::value(QStringView reference) const
{
    const std::optional<CellPosition> position = ParseCellReference(reference);
    if (!position)
        throw AppError(QStringLiteral("Geçersiz hücre adresi: ") + reference.toString());
    return value(position->row, position->column);
}

QString SpreadsheetSheet::text(int row, int column) const
{
    const QVariant v = value(row, column);
    switch (v.metaType().id()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("DOĞRU") : QStringLiteral("YANLIŞ");
    default:
        break;
    }
    // Decimal and CellError get their type ids at run time, so they cannot be case labels above.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString();
    if (v.metaType() == QMetaType::fromType<CellError>())
        return v.value<CellError>().code;
    return v.toString();
}

void SpreadsheetSheet::setValue(int row, int column, const QVariant &value)
{
    if (!value.isValid() ||
        (value.metaType().id() == QMetaType::QString && value.toString().isEmpty())) {
        cells_.remove(key(row, column));
        return;
    }
    cells_.insert(key(row, column), value);
    // The first value sets both corners: a minimum taken against the all-zero range would keep the
    // top-left corner at 0.
    if (range_.isEmpty()) {
        range_ = {{row, column}, {row, column}};
        return;
    }
    range_.first.row = std::min(range_.first.row, row);
    range_.first.column = std::min(range_.first.column, column);
    range_.last.row = std::max(range_.last.row, row);
    range_.last.column = std::max(range_.last.column, column);
}
