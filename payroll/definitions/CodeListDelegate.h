#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Edits a coded column with a list of its texts: the n-th text stands for
// the code first + n.
class CodeListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    CodeListDelegate(QStringList texts, int first, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QStringList texts_;
    int first_;
};
