/*
 * Lets a grid column that stores consecutive integer codes be edited through a combo box of texts,
 * each item carrying its code as item data so that reading and writing go by code and not by
 * position.
 */
#include "CodeListDelegate.h"

#include <QComboBox>

CodeListDelegate::CodeListDelegate(QStringList texts, int first, QObject *parent)
    : QStyledItemDelegate(parent), texts_(std::move(texts)), first_(first)
{}

QWidget *CodeListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    for (int i = 0; i < texts_.size(); ++i)
        combo->addItem(texts_[i], first_ + i);
    return combo;
}

void CodeListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const QVariant code = index.data(Qt::EditRole);
    // A null value or a code outside the list leaves the combo without a selection (-1), and
    // setModelData then writes nothing, so opening and closing the editor keeps such a value.
    combo->setCurrentIndex(code.isNull() ? -1 : combo->findData(code.toInt()));
}

void CodeListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentData(), Qt::EditRole);
}
