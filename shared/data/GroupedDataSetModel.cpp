/*
 * Shows a dataset as groups in a grid, with a caption line ahead of the rows that share a value of
 * the group field. regroup() builds two maps: lines_ leads from a grid line to its dataset row,
 * lineOfRow_ leads back. The model's methods answer from these maps and pass dataset rows on to
 * the source model. attach() sets up a view and keeps its current line and the dataset's current
 * row in step. The dataset itself is not reordered.
 */
#include "GroupedDataSetModel.h"

#include "AppError.h"
#include "Dialogs.h"
#include "FieldValue.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>
#include <numeric>

GroupedDataSetModel::GroupedDataSetModel(SqlDataSetModel *source, const QString &groupField,
                                         QObject *parent)
    : QAbstractProxyModel(parent), source_(source), groupField_(groupField)
{
    setSourceModel(source);
    // One row more or less can add or remove a caption and shift the lines below, so the maps are
    // rebuilt whole.
    connect(source, &QAbstractItemModel::modelReset, this, &GroupedDataSetModel::regroup);
    connect(source, &QAbstractItemModel::layoutChanged, this, &GroupedDataSetModel::regroup);
    connect(source, &QAbstractItemModel::rowsInserted, this, &GroupedDataSetModel::regroup);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &GroupedDataSetModel::regroup);
    // Neighbouring dataset rows can lie in different groups, so each row is reported by itself at
    // its own grid line.
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                for (int row = from.row(); row <= to.row(); ++row) {
                    const int line = gridRow(row);
                    if (line >= 0)
                        emit dataChanged(index(line, from.column()), index(line, to.column()));
                }
            });
    regroup();
}

// Group values B, A, B in rows 0, 1, 2 sort to rows 1, 0, 2. The lines become caption A, row 1,
// caption B, row 0, row 2, and lineOfRow_ holds 3, 1, 4.
void GroupedDataSetModel::regroup()
{
    beginResetModel();
    lines_.clear();
    lineOfRow_.clear();
    const SqlDataSet *rows = source_->dataSet();
    // With the dataset closed or the group field missing, the model stays empty.
    if (rows && rows->isActive() && rows->hasField(groupField_)) {
        const int field = rows->fieldIndex(groupField_);
        QList<int> order(rows->recordCount());
        std::iota(order.begin(), order.end(), 0);
        // The stable sort keeps the dataset's order within a group. Descending order turns the
        // comparison round instead of reversing the list, so it holds there too.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int compared =
                compareFieldValues(rows->valueAt(a, field), rows->valueAt(b, field));
            return order_ == Qt::AscendingOrder ? compared < 0 : compared > 0;
        });
        lineOfRow_.fill(-1, rows->recordCount());
        QVariant group;
        for (int i = 0; i < order.size(); ++i) {
            const QVariant value = rows->valueAt(order[i], field);
            // Uses the same comparison as the sort, so equal values stand together under one
            // caption. The i == 0 test is needed because group starts as null: a first group of
            // NULLs would otherwise get no caption.
            if (i == 0 || compareFieldValues(value, group) != 0) {
                group = value;
                lines_.append(Line{-1, fieldToString(value)});
            }
            // The size before the append is the index the row's line is about to take.
            lineOfRow_[order[i]] = int(lines_.size());
            lines_.append(Line{order[i], QString()});
        }
    }
    endResetModel();
    // Sent after the reset has ended, since the reset costs the view its current index and the
    // listeners in attach() need the finished lines.
    emit regrouped();
}

void GroupedDataSetModel::setGroupOrder(Qt::SortOrder order)
{
    order_ = order;
    regroup();
}

bool GroupedDataSetModel::isCaptionRow(int row) const
{
    return row >= 0 && row < lines_.size() && lines_[row].dataSetRow < 0;
}

// Gives -1 both for a caption and for a line outside the grid.
int GroupedDataSetModel::dataSetRow(int row) const
{
    return row >= 0 && row < lines_.size() ? lines_[row].dataSetRow : -1;
}

int GroupedDataSetModel::gridRow(int dataSetRow) const
{
    // A row outside the list, such as -1 for no current row, gives -1 instead of failing.
    return lineOfRow_.value(dataSetRow, -1);
}

QModelIndex GroupedDataSetModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex GroupedDataSetModel::parent(const QModelIndex &) const
{
    return {};
}

int GroupedDataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

int GroupedDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : source_->columnCount();
}

QModelIndex GroupedDataSetModel::mapToSource(const QModelIndex &proxyIndex) const
{
    const int row = proxyIndex.isValid() ? dataSetRow(proxyIndex.row()) : -1;
    // A caption has no counterpart in the source, so it maps to an invalid index.
    return row < 0 ? QModelIndex() : source_->index(row, proxyIndex.column());
}

QModelIndex GroupedDataSetModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    const int line = sourceIndex.isValid() ? gridRow(sourceIndex.row()) : -1;
    return line < 0 ? QModelIndex() : index(line, sourceIndex.column());
}

QVariant GroupedDataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (!isCaptionRow(index.row()))
        return source_->data(mapToSource(index), role);
    // The caption's text sits in column 0, which attach() spans over the whole line.
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? QVariant(lines_[index.row()].caption) : QVariant();
    if (role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

Qt::ItemFlags GroupedDataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A caption can be clicked but not selected or edited.
    return isCaptionRow(index.row()) ? Qt::ItemIsEnabled : source_->flags(mapToSource(index));
}

QVariant GroupedDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
        return source_->headerData(section, orientation, role);
    // The row header numbers a line by its place in the dataset, not in the grid: dataset row 0
    // shows 1 wherever its group stands, and captions show nothing.
    const int row = dataSetRow(section);
    return row < 0 || role != Qt::DisplayRole ? QVariant() : QVariant(row + 1);
}

GroupedDataSetModel *GroupedDataSetModel::attach(QTableView *view, SqlDataSet *dataSet,
                                                 const QString &groupField)
{
    auto *source = new SqlDataSetModel(dataSet, view);
    auto *model = new GroupedDataSetModel(source, groupField, view);
    view->setModel(model);
    auto spanCaptions = [view, model] {
        // Spans are tied to line numbers, so those of the former grouping must go first. A
        // one-column grid needs none.
        view->clearSpans();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->isCaptionRow(row) && model->columnCount() > 1)
                view->setSpan(row, 0, 1, model->columnCount());
    };
    // Takes the view to the dataset's current row and keeps the column, or uses column 0 if there
    // was none. Stopping when the row already matches keeps this and the currentRowChanged handler
    // from calling each other endlessly.
    auto followCursor = [view, model, dataSet] {
        const int row = model->gridRow(dataSet->currentRow());
        if (row < 0 || row == view->currentIndex().row())
            return;
        view->setCurrentIndex(model->index(row, qMax(view->currentIndex().column(), 0)));
    };
    connect(model, &GroupedDataSetModel::regrouped, view, spanCaptions);
    connect(model, &GroupedDataSetModel::regrouped, view, followCursor);
    connect(dataSet, &SqlDataSet::currentChanged, view, followCursor);
    // The selection model is the one setModel() created, so this connection must come after that
    // call.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
            [view, model, dataSet](const QModelIndex &current) {
                const int row = model->dataSetRow(current.row());
                // Stepping onto a caption leaves the dataset on its row.
                if (row < 0 || row == dataSet->currentRow())
                    return;
                try {
                    dataSet->moveTo(row);
                } catch (const AppError &error) {
                    DlgError(error.message());
                    // The dataset did not move, so the view goes back to its row. The signal this
                    // raises ends at the equality test above.
                    view->setCurrentIndex(
                        model->index(model->gridRow(dataSet->currentRow()), current.column()));
                }
            });
    // The constructor's regroup() ran before anything was connected, so the first spans are set
    // here.
    spanCaptions();
    return model;
}
