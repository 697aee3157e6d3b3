/*
 * Keeps the rows in one list and, beside it, the stored numbers of the rows the filter accepts.
 * Row numbers from callers and grids index that second list, so they are translated before the
 * data is touched. Columns are found through a hash of lower-cased names. Whatever moves or
 * refilters stored rows adjusts or rebuilds the second list between the model's begin and end
 * signals, which keeps an attached grid in step. A grid's edits come in through setData, which
 * hands real changes to setValue.
 */
#include "MemTable.h"

#include "AppError.h"
#include "SqlDataSet.h"

#include <algorithm>

QVariant MemRow::value(const QString &column) const
{
    // Goes by stored row, not shown row, so a filter can judge a row that is not in visible_ yet.
    return table_.rows_.at(storedRow_).at(table_.columnIndex(column));
}

MemTable::MemTable(const QStringList &columns, QObject *parent) : QAbstractTableModel(parent)
{
    setColumns(columns);
}

void MemTable::setColumns(const QStringList &columns)
{
    beginResetModel();
    columns_ = columns;
    index_.clear();
    // Names that differ only in case share one key, and the later position wins.
    for (int i = 0; i < columns_.size(); ++i)
        index_.insert(columns_[i].toLower(), i);
    rows_.clear();
    visible_.clear();
    formats_.clear();
    titles_.clear();
    endResetModel();
}

int MemTable::columnIndex(const QString &name) const
{
    const auto it = index_.constFind(name.toLower());
    if (it == index_.constEnd())
        throw AppError(QStringLiteral("'%1' sütunu bulunamadı.").arg(name));
    return it.value();
}

bool MemTable::passes(int storedRow) const
{
    return !filter_ || filter_(MemRow(*this, storedRow));
}

void MemTable::rebuildVisible()
{
    visible_.clear();
    for (int i = 0; i < rows_.size(); ++i)
        if (passes(i))
            visible_.append(i);
}

int MemTable::appendRow(const QVariantMap &values)
{
    QVariantList row(columns_.size());
    for (auto it = values.begin(); it != values.end(); ++it)
        row[columnIndex(it.key())] = it.value();
    // An unknown name has thrown by now, so a failed append leaves the table as it was.
    rows_.append(row);
    const int stored = int(rows_.size()) - 1;
    // A row the filter hides is kept, but views hear nothing of it, since rowCount counts shown
    // rows; -1 says it has no row number.
    if (!passes(stored))
        return -1;
    beginInsertRows({}, int(visible_.size()), int(visible_.size()));
    visible_.append(stored);
    endInsertRows();
    return int(visible_.size()) - 1;
}

void MemTable::removeRow(int row)
{
    const int stored = visible_.at(row);
    beginRemoveRows({}, row, row);
    rows_.removeAt(stored);
    visible_.removeAt(row);
    // Stored rows behind the removed one move up by one. With visible_ {0, 2, 3}, removing shown
    // row 1 takes out stored row 2 and leaves {0, 3}, which becomes {0, 2}.
    for (int &other : visible_)
        if (other > stored)
            --other;
    endRemoveRows();
}

void MemTable::clear()
{
    beginResetModel();
    rows_.clear();
    visible_.clear();
    endResetModel();
}

void MemTable::loadFrom(const SqlDataSet &dataSet)
{
    // Comes before the reset below opens, because setColumns runs a reset of its own.
    if (columns_.isEmpty())
        setColumns(dataSet.fieldNames());
    beginResetModel();
    const QStringList fields = dataSet.fieldNames();
    for (int r = 0; r < dataSet.recordCount(); ++r) {
        QVariantList row(columns_.size());
        for (int f = 0; f < fields.size(); ++f) {
            const auto column = index_.constFind(fields[f].toLower());
            if (column != index_.constEnd())
                row[column.value()] = dataSet.valueAt(r, f);
        }
        // Added after the rows already held, so a reload needs clear() first. Fields without a
        // column here are dropped, and columns without a field stay NULL.
        rows_.append(row);
    }
    rebuildVisible();
    endResetModel();
}

QVariant MemTable::value(int row, const QString &column) const
{
    return rows_.at(visible_.at(row)).at(columnIndex(column));
}

void MemTable::setValue(int row, const QString &column, const QVariant &value)
{
    const int c = columnIndex(column);
    rows_[visible_.at(row)][c] = value;
    emit dataChanged(index(row, c), index(row, c));
}

Decimal MemTable::sum(const QString &column) const
{
    const int c = columnIndex(column);
    Decimal total;
    for (int stored : visible_)
        total += fieldToDecimal(rows_[stored][c]);
    return total;
}

void MemTable::sortBy(const QString &column, Qt::SortOrder order)
{
    sort(columnIndex(column), order);
}

void MemTable::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columns_.size())
        return;
    emit layoutAboutToBeChanged();
    // Hidden rows are sorted too. Rows with equal values keep their order, so sorting by the minor
    // key first and the major key last gives a two-level order.
    std::stable_sort(rows_.begin(), rows_.end(), [column, order](const auto &a, const auto &b) {
        const int c = compareFieldValues(a[column], b[column]);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    // visible_ holds positions in rows_, and those have just changed hands, so the filter has to
    // run over all rows again.
    rebuildVisible();
    // Rows move wholesale; no persistent index is worth keeping.
    const QModelIndexList old = persistentIndexList();
    changePersistentIndexList(old, QModelIndexList(old.size()));
    emit layoutChanged();
}

void MemTable::setFilter(RowFilter filter)
{
    beginResetModel();
    filter_ = std::move(filter);
    rebuildVisible();
    endResetModel();
}

void MemTable::setDisplayFormat(const QString &column, DisplayFormat format)
{
    formats_.insert(columnIndex(column), std::move(format));
}

int MemTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(visible_.size());
}

int MemTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant MemTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == CellKindRole)
        return int(kinds_.value(index.column(), CellKind::Text));
    const auto format = formats_.constFind(index.column());
    return gridCellData(rows_[visible_[index.row()]][index.column()], role,
                        format != formats_.constEnd() ? &*format : nullptr);
}

bool MemTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // A cell editor left without a change hands its value back: that is no
    // edit, and a screen that recomputes on edits must not hear of it.
    const QVariant &held = rows_[visible_.at(index.row())][index.column()];
    const std::optional<Decimal> heldNumber = Decimal::fromVariant(held);
    const std::optional<Decimal> newNumber = Decimal::fromVariant(value);
    // NULL against a value is a change, even against 0. Two values that both read as numbers are
    // compared as numbers, so a number and its text form can match; an unchanged cell reports
    // success without dataChanged.
    if (held.isNull() == value.isNull() &&
        (heldNumber && newNumber ? *heldNumber == *newNumber : held == value))
        return true;
    setValue(index.row(), columns_[index.column()], value);
    return true;
}

Qt::ItemFlags MemTable::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant MemTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return titles_.value(section, columns_.value(section));
}

void MemTable::setColumnTitle(const QString &column, const QString &title)
{
    titles_.insert(columnIndex(column), title);
    emit headerDataChanged(Qt::Horizontal, columnIndex(column), columnIndex(column));
}

void MemTable::setColumnKind(const QString &column, CellKind kind)
{
    kinds_.insert(columnIndex(column), kind);
}
