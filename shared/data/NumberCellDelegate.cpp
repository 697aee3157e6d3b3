#include "NumberCellDelegate.h"

#include "AppError.h"
#include "Dialogs.h"
#include "NumberDisplay.h"

#include <QLineEdit>

NumberCellDelegate::NumberCellDelegate(const QString &mask, QObject *parent)
    : QStyledItemDelegate(parent), mask_(mask)
{}

QWidget *NumberCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return editor;
}

void NumberCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<QLineEdit *>(editor)->setText(numberDisplay(mask_)(index.data(Qt::EditRole)));
}

void NumberCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    try {
        model->setData(index,
                       numberTextFormat(mask_).fromText(static_cast<QLineEdit *>(editor)->text()));
    } catch (const AppError &error) {
        DlgError(error.message());
    }
}
