/*
 * Greys out passive sub-items and limits editing in an items grid by looking up the row's fields
 * in the data set. The model's row number is used directly as the record number, so the grid has
 * to show the records in data set order.
 */
#include "ItemGridDelegate.h"

#include "ItemListRules.h"
#include "SqlDataSet.h"

ItemGridDelegate::ItemGridDelegate(SqlDataSet *rows, bool upperGrid,
                                   std::function<bool()> manualEntry, QObject *parent)
    : TypedCellDelegate(parent), rows_(rows), upper_(upperGrid),
      manualEntry_(std::move(manualEntry))
{}

bool ItemGridDelegate::isPassiveRow(int row) const
{
    // A row outside the records, or one without a parent, is drawn normally.
    if (row < 0 || row >= rows_->recordCount() ||
        rows_->valueAt(row, rows_->fieldIndex(QStringLiteral("POZ_ID"))).isNull())
        return false;
    return upper_ ||
           rows_->valueAt(row, rows_->fieldIndex(QStringLiteral("PUANTAJ_CETVEL_ID"))).toInt() != 1;
}

bool ItemGridDelegate::isEditable(const QModelIndex &index) const
{
    // The switch is asked on each call, so a change takes effect at once. It must hold a callable,
    // since calling an empty std::function throws.
    if (!manualEntry_() || index.row() >= rows_->recordCount())
        return false;
    const int kind =
        rows_->valueAt(index.row(), rows_->fieldIndex(QStringLiteral("PUANTAJ_CETVEL_ID"))).toInt();
    const bool subItem =
        !rows_->valueAt(index.row(), rows_->fieldIndex(QStringLiteral("POZ_ID"))).isNull();
    return ManualEntryEditable(kind, subItem, rows_->fieldNames().value(index.column()), upper_);
}

QWidget *ItemGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    // Without an editor the view cannot start editing the cell.
    return isEditable(index) ? TypedCellDelegate::createEditor(parent, option, index) : nullptr;
}

void ItemGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (isPassiveRow(index.row())) {
        option->palette.setColor(QPalette::Text, QColor(128, 128, 128));
        option->font.setItalic(true);
    }
}
