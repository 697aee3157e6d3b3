#pragma once

#include <QStyledItemDelegate>

// Amounts typed into a grid cell the Turkish way ("1.234,56789"), shown in
// the editor with the column's mask; a text that is no number is refused
// with a message and the cell keeps its value. An emptied cell holds NULL.
class NumberCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit NumberCellDelegate(const QString &mask, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QString mask_;
};
