#pragma once

#include <QIdentityProxyModel>

class MemTable;
class QTableView;

// The holiday choice of an item as the user ticks it: the holiday kind's
// name and two check boxes, "selected" and "half day", over the memory rows
// of LoadItemHolidays.
class HolidayChoiceModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit HolidayChoiceModel(MemTable *rows, QObject *parent = nullptr);

    // Shows the rows in the grid with only the three columns the user sees.
    static void attach(QTableView *grid, MemTable *rows);

    // A Saturday (kind 1) worked as a half day is no holiday to choose: its
    // selection is shown passive and cannot be changed.
    void setHalfDayLocksSaturday(bool locks) { halfDayLocksSaturday_ = locks; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    bool isCheckColumn(int column) const;
    bool isLockedSaturday(const QModelIndex &index) const;
    MemTable *rows_;
    bool halfDayLocksSaturday_ = false;
};
