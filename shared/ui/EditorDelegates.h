#pragma once

#include <QStyledItemDelegate>

// Grid cells edited with the shared editors. A text cell keeps its text as
// the screen shows it ("dd.MM.yyyy", or the amount with the decimal comma and
// no grouping); a cell whose model edits a QDate gets a QDate.
class DateItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
};

class AmountItemDelegate : public QStyledItemDelegate
{
public:
    explicit AmountItemDelegate(int decimals, QObject *parent = nullptr)
        : QStyledItemDelegate(parent), decimals_(decimals)
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    int decimals_;
};
