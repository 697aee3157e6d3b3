/*
 * Opens an editor for a limit cell only if TisFieldEditable accepts the row's current payment
 * period; a null editor makes the view leave the cell closed.
 */
#include "PeriodLimitDelegate.h"

#include "FieldValue.h"
#include "TisTanimStore.h"

PeriodLimitDelegate::PeriodLimitDelegate(QString field, int periodColumn, QObject *parent)
    : QStyledItemDelegate(parent), field_(std::move(field)), periodColumn_(periodColumn)
{}

QWidget *PeriodLimitDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    // Read through the edit role, because the display role may hold the period's text instead of
    // its code.
    const int period = fieldToInt(index.siblingAtColumn(periodColumn_).data(Qt::EditRole));
    if (!TisFieldEditable(field_, period))
        return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}
