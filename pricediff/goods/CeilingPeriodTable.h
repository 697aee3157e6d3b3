#pragma once

#include "MemTable.h"

// The period rows of the focused goods item (MPuantajDetay). Its ceiling
// price (TF) is typed only on a row marked for a ceiling by hand, and only
// while the payment may be written; marked rows stand out.
class CeilingPeriodTable : public MemTable
{
    Q_OBJECT
public:
    explicit CeilingPeriodTable(QObject *parent = nullptr);

    void setCeilingEditable(bool editable) { editable_ = editable; }
    bool marked(int row) const;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    bool editable_ = false;
};
