/*
 * Lays a proxy over the holiday rows that turns two number columns into check boxes and leaves the
 * other columns read-only. Columns are recognised by name, so their position in the memory table
 * does not matter. Ticks go through setData into the underlying rows as 0 or 1, and flags and
 * setData share one test for the locked Saturday.
 */
#include "HolidayChoiceModel.h"

#include "MemTable.h"

#include <QHeaderView>
#include <QTableView>

HolidayChoiceModel::HolidayChoiceModel(MemTable *rows, QObject *parent)
    : QIdentityProxyModel(parent), rows_(rows)
{
    setSourceModel(rows);
}

void HolidayChoiceModel::attach(QTableView *grid, MemTable *rows)
{
    // The grid is the proxy's parent and deletes it. The rows stay with the caller and must live
    // as long as the grid shows them.
    grid->setModel(new HolidayChoiceModel(rows, grid));
    const auto showColumns = [grid, rows] {
        for (int column = 0; column < rows->columnCount(); ++column) {
            const QString name = rows->columns().at(column);
            grid->setColumnHidden(column, name != QLatin1String("TATIL_TIPI") &&
                                              name != QLatin1String("SECILI") &&
                                              name != QLatin1String("YARIM_GUN_SEC"));
        }
    };
    // A reload can bring other columns, so the hiding is worked out again after each reset. The
    // direct call below covers rows loaded before the grid was attached.
    QObject::connect(rows, &QAbstractItemModel::modelReset, grid, showColumns);
    showColumns();
    grid->horizontalHeader()->setStretchLastSection(true);
}

bool HolidayChoiceModel::isCheckColumn(int column) const
{
    // value() gives an empty name for a column out of range, so an invalid index counts as no
    // check column.
    const QString name = rows_->columns().value(column);
    return name == QLatin1String("SECILI") || name == QLatin1String("YARIM_GUN_SEC");
}

bool HolidayChoiceModel::isLockedSaturday(const QModelIndex &index) const
{
    // Only the SECILI cell is locked. The YARIM_GUN_SEC box of the same row can still be changed,
    // and clearing it releases the lock.
    return halfDayLocksSaturday_ && rows_->columns().value(index.column()) == QLatin1String("SECILI") &&
           rows_->value(index.row(), QStringLiteral("TATIL_TIP_ID")).toInt() == 1 &&
           rows_->value(index.row(), QStringLiteral("YARIM_GUN_SEC")).toInt() != 0;
}

QVariant HolidayChoiceModel::data(const QModelIndex &index, int role) const
{
    // Text columns give nothing for EditRole and check columns answer only CheckStateRole, so no 0
    // or 1 appears beside a box.
    if (!isCheckColumn(index.column()))
        return role == Qt::EditRole ? QVariant() : QIdentityProxyModel::data(index, role);
    if (role == Qt::CheckStateRole)
        return QIdentityProxyModel::data(index, Qt::EditRole).toInt() != 0 ? Qt::Checked
                                                                             : Qt::Unchecked;
    return {};
}

bool HolidayChoiceModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!isCheckColumn(index.column()) || role != Qt::CheckStateRole || isLockedSaturday(index))
        return false;
    // Qt::Checked is 2, while the rows hold 1 for a ticked box. The value is therefore converted
    // and not passed on as it is.
    const bool checked = value.toInt() == Qt::Checked;
    if (!QIdentityProxyModel::setData(index, checked ? 1 : 0, Qt::EditRole))
        return false;
    // The source was written under EditRole, but the view draws the box from CheckStateRole, so
    // the change is announced for that role too.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags HolidayChoiceModel::flags(const QModelIndex &index) const
{
    // Without ItemIsEnabled the box is drawn passive and takes no clicks. setData repeats the test
    // for calls that do not come from the view.
    if (isLockedSaturday(index))
        return Qt::ItemIsSelectable;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return isCheckColumn(index.column()) ? base | Qt::ItemIsUserCheckable : base;
}

QVariant HolidayChoiceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QIdentityProxyModel::headerData(section, orientation, role);
    const QString name = rows_->columns().value(section);
    if (name == QLatin1String("TATIL_TIPI"))
        return QStringLiteral("Tatil Türü");
    if (name == QLatin1String("SECILI"))
        return QStringLiteral("Tatil Sayılsın");
    if (name == QLatin1String("YARIM_GUN_SEC"))
        return QStringLiteral("Yarım Gün");
    return QIdentityProxyModel::headerData(section, orientation, role);
}
