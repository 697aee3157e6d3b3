#pragma once

#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QStyledItemDelegate>

#include <functional>

// The pool grid's view of its rows: "Seç" as a tick box that marks a row
// without editing it, and "Grup Adı" chosen from the groups while the list is
// maintained. Each change typed into a row is posted at once, a new row as
// soon as it has a plate; a refused post leaves the row being edited.
class VehiclePoolModel : public SqlDataSetModel
{
    Q_OBJECT
public:
    VehiclePoolModel(SqlDataSet *rows, bool picking, std::function<void()> post,
                     QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool isColumn(const QModelIndex &index, const QString &field) const;

    bool picking_;
    std::function<void()> post_;
};

// Edits "Grup Adı" with the list of the groups; the row keeps the group's id.
class VehicleGroupDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    VehicleGroupDelegate(const SqlDataSet *groups, const SqlDataSet *rows, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    const SqlDataSet *groups_;
    const SqlDataSet *rows_;
};
