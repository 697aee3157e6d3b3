/*
 * Lays an identity proxy over a MemTable, so rows and columns match the table's and can be handed
 * to the callbacks unmapped. Reads pass through except in the icon column; edits go to save_, and
 * editable_ decides which cells may be typed in.
 */
#include "AnalysisGridModel.h"

#include "Dialogs.h"
#include "FieldValue.h"
#include "MemTable.h"

#include <QApplication>
#include <QStyle>

AnalysisGridModel::AnalysisGridModel(MemTable *table, Editable editable, Save save, QObject *parent)
    : QIdentityProxyModel(parent), table_(table), editable_(std::move(editable)),
      save_(std::move(save))
{
    setSourceModel(table);
}

void AnalysisGridModel::setIconColumn(const QString &column)
{
    iconColumn_ = table_->columnIndex(column);
}

QString AnalysisGridModel::columnName(int column) const
{
    return table_->columns().value(column);
}

QVariant AnalysisGridModel::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && index.column() == iconColumn_) {
        const bool icon = fieldToInt(table_->value(index.row(), columnName(iconColumn_))) == 1;
        if (role == Qt::DecorationRole && icon)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
        // Blanks the text so that the raw number does not appear beside the icon.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return {};
    }
    return QIdentityProxyModel::data(index, role);
}

bool AnalysisGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // The base setData is not called, so storing the value is left to save_. An empty string means
    // it was accepted.
    const QString problem = save_(index.row(), columnName(index.column()), value);
    if (!problem.isEmpty()) {
        DlgError(problem);
        return false;
    }
    return true;
}

Qt::ItemFlags AnalysisGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    // The flag is only taken away, so a cell the table itself holds read-only stays that way.
    if (!index.isValid() || !editable_(index.row(), columnName(index.column())))
        flags &= ~Qt::ItemIsEditable;
    return flags;
}
