/*
 * Edits a date cell as month text: the editor is filled from the cell's date, and its text goes
 * back through ConsumptionMonth.
 */
#include "MonthItemDelegate.h"

#include "ElectricityRows.h"

#include <QDateTime>
#include <QLineEdit>

QWidget *MonthItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    // The mask admits digits only, yet 13.2024 still fits it and is turned away in setModelData.
    editor->setInputMask(QStringLiteral("99.9999;_"));
    return editor;
}

void MonthItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QDate month = index.data(Qt::EditRole).toDate();
    static_cast<QLineEdit *>(editor)->setText(
        month.isValid() ? month.toString(QStringLiteral("MM.yyyy")) : QString());
}

void MonthItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    const QDate month = ConsumptionMonth(static_cast<QLineEdit *>(editor)->text());
    if (month.isValid())
        model->setData(index, QDateTime(month, QTime()));
}
