/*
 * Presents a SqlDataSet to Qt views as a table. The dataset's signals become the model's begin and
 * end calls, reads go from data through valueAt to gridCellData, and an edited cell goes through
 * setData back into the dataset. A separate pair of connections ties the view's current row to the
 * dataset's cursor. Per-field settings are keyed by the lower-case field name, so they match
 * without regard to case and survive a change of column order.
 */
#include "SqlDataSetModel.h"

#include "AppError.h"
#include "ColumnFit.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "SilentAbort.h"
#include "EditorDelegates.h"
#include "SqlDataSet.h"

#include <QItemSelectionModel>
#include <QTableView>

// Relays the dataset's paired signals: the about-to signal opens a model change and the closing
// one ends it. Qt requires the begin call before the row count changes, so the dataset must emit
// the first signal before it touches its rows.
SqlDataSetModel::SqlDataSetModel(SqlDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent), dataSet_(dataSet)
{
    connect(dataSet, &SqlDataSet::aboutToReset, this, &SqlDataSetModel::beginResetModel);
    connect(dataSet, &SqlDataSet::reset, this, &SqlDataSetModel::endResetModel);
    connect(dataSet, &SqlDataSet::rowAboutToBeInserted, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(dataSet, &SqlDataSet::rowInserted, this, &SqlDataSetModel::endInsertRows);
    connect(dataSet, &SqlDataSet::rowAboutToBeRemoved, this,
            [this](int row) { beginRemoveRows({}, row, row); });
    connect(dataSet, &SqlDataSet::rowRemoved, this, &SqlDataSetModel::endRemoveRows);
    connect(dataSet, &SqlDataSet::rowChanged, this, [this](int row) {
        // A row outside the table or a closed dataset, which has no columns, would give invalid
        // indexes.
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

SqlDataSetModel *SqlDataSetModel::attach(QTableView *view, SqlDataSet *dataSet)
{
    auto *model = new SqlDataSetModel(dataSet, view);
    view->setModel(model);
    // The exact type is compared, so a delegate subclass already set on the view stays. A view
    // does not own its delegate; the parent given here deletes it.
    if (typeid(*view->itemDelegate()) == typeid(QStyledItemDelegate))
        view->setItemDelegate(new TypedCellDelegate(view));
    // Must follow setModel, which gives the view a new selection model; the connection is made to
    // that one.
    keepCursorTogether(view, dataSet);
    return model;
}

// Connects both directions. Each side does nothing when the rows already agree, which ends the
// loop that one move would otherwise start.
void SqlDataSetModel::keepCursorTogether(QTableView *view, SqlDataSet *dataSet)
{
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
            [view, dataSet](const QModelIndex &current) {
                if (!current.isValid() || current.row() == dataSet->currentRow())
                    return;
                // Leaving an edited row posts it, and that can fail. The exception is caught here
                // because it must not pass through Qt's signal delivery; the grid then goes back
                // to the dataset's row, in the column the user chose.
                try {
                    dataSet->moveTo(current.row());
                } catch (const AppError &error) {
                    DlgError(error.message());
                    view->setCurrentIndex(
                        view->model()->index(dataSet->currentRow(), current.column()));
                } catch (const SilentAbort &) {
                    // The dataset's own check told the user why the row stays.
                    view->setCurrentIndex(
                        view->model()->index(dataSet->currentRow(), current.column()));
                }
            });
    auto followCursor = [view, dataSet] {
        const int row = dataSet->currentRow();
        if (row < 0 || row == view->currentIndex().row())
            return;
        // A view without a current index reports column -1, so the cursor goes to column 0.
        view->setCurrentIndex(view->model()->index(row, qMax(view->currentIndex().column(), 0)));
    };
    connect(dataSet, &SqlDataSet::currentChanged, view, followCursor);
    // A model reset clears the view's current index. In attach the model connected to this signal
    // earlier, so endResetModel has run by the time the cursor is set again.
    connect(dataSet, &SqlDataSet::reset, view, followCursor);
}

void SqlDataSetModel::setDisplayFormat(const QString &field, DisplayFormat format)
{
    formats_.insert(field.toLower(), std::move(format));
}

void SqlDataSetModel::setColumnTitle(const QString &field, const QString &title)
{
    // Stored before the field is looked up, so a title may be given while the dataset does not yet
    // have the field; headerData finds it later.
    titles_.insert(field.toLower(), title);
    if (!dataSet_ || !dataSet_->hasField(field))
        return;
    const int column = dataSet_->fieldIndex(field);
    if (column < columnCount())
        emit headerDataChanged(Qt::Horizontal, column, column);
}

QString SqlDataSetModel::fieldKey(int column) const
{
    // A column out of range gives an empty key, not an error.
    return dataSet_->fieldNames().value(column).toLower();
}

int SqlDataSetModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent has no children. The guarded pointer turns null when
    // the dataset is deleted, which leaves zero rows.
    return parent.isValid() || !dataSet_ ? 0 : dataSet_->recordCount();
}

int SqlDataSetModel::columnCount(const QModelIndex &parent) const
{
    // A closed dataset shows no columns, even when the screen has added fields to it.
    return parent.isValid() || !dataSet_ || !dataSet_->isActive() ? 0 : dataSet_->fieldCount();
}

void SqlDataSetModel::setRowForeground(std::function<QVariant(int row)> colour)
{
    rowForeground_ = std::move(colour);
}

QVariant SqlDataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Once a colour function is set, its answer is final for this role; an invalid variant leaves
    // the view's own colour.
    if (role == Qt::ForegroundRole && rowForeground_)
        return rowForeground_(index.row());
    if (role == CellKindRole)
        return int(cellKind(index.column()));
    // Only the display text needs the column's format.
    const auto format = role == Qt::DisplayRole ? formats_.constFind(fieldKey(index.column()))
                                                : formats_.constEnd();
    // Without a format of its own the column passes a null pointer.
    return gridCellData(dataSet_->valueAt(index.row(), index.column()), role,
                        format != formats_.constEnd() ? &*format : nullptr);
}

bool SqlDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString field = dataSet_->fieldNames().value(index.column());
    // Checked before the dataset is touched, so a refused value neither moves the cursor nor
    // starts an edit.
    const QString refusal =
        ColumnRefusal(dataSet_->column(field), value,
                      headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString());
    if (!refusal.isEmpty()) {
        DlgWarning(refusal);
        return false;
    }
    try {
        // setValue writes to the current row, so the move comes first. The move may post another
        // row still being edited, and that failure also ends in the handler below.
        dataSet_->moveTo(index.row());
        EnsureEdit(*dataSet_);
        dataSet_->setValue(index.column(), value);
        return true;
    } catch (const AppError &error) {
        DlgError(error.message());
        return false;
    }
}

CellKind SqlDataSetModel::cellKind(int column) const
{
    // A field the screen added has no server column, so it falls to Text, as does each type not
    // listed.
    switch (dataSet_->column(dataSet_->fieldNames().value(column)).metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return CellKind::Date;
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return CellKind::Integer;
    case QMetaType::Double:
        return CellKind::Number;
    default:
        return CellKind::Text;
    }
}

void SqlDataSetModel::setEditableFields(const QStringList &fields)
{
    // Replaces the earlier list; an empty list lifts the restriction.
    editable_.clear();
    for (const QString &field : fields)
        editable_ << field.toLower();
}

void SqlDataSetModel::setCellEditable(std::function<bool(int row, const QString &field)> check)
{
    cellEditable_ = std::move(check);
}

Qt::ItemFlags SqlDataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The conditions narrow one another: the dataset, the field, the named list, then the row
    // check, which receives the field name in lower case.
    if (dataSet_->canModify() && !dataSet_->isReadOnlyField(index.column()) &&
        (editable_.isEmpty() || editable_.contains(fieldKey(index.column()))) &&
        (!cellEditable_ || cellEditable_(index.row(), fieldKey(index.column()))))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant SqlDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Sections count from 0, so the first row is numbered 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= columnCount())
        return {};
    const QString key = fieldKey(section);
    // Without a title the name is shown in upper case: Miktar becomes MIKTAR.
    return titles_.value(key, key.toUpper());
}
