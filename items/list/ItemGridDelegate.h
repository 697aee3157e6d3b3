#pragma once

#include "EditorDelegates.h"

#include <functional>

class SqlDataSet;

// Draws an items grid's rows and decides which cells manual entry may edit:
// sub-items are shown passive (upper grid: all, lower grid: those of kinds
// other than 1); a cell opens an editor only while manual entry is on and
// the row's kind allows the field, with the shared number and date editors.
class ItemGridDelegate : public TypedCellDelegate
{
    Q_OBJECT
public:
    ItemGridDelegate(SqlDataSet *rows, bool upperGrid, std::function<bool()> manualEntry,
                     QObject *parent);

    bool isPassiveRow(int row) const;
    bool isEditable(const QModelIndex &index) const;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    SqlDataSet *rows_;
    bool upper_;
    std::function<bool()> manualEntry_;
};
