#pragma once

#include <QStyledItemDelegate>

// Amounts of a grid cell typed in the shared amount editor, with the decimals
// of the column's mask; what is no amount never gets in. An emptied cell
// holds NULL.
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
