#pragma once

#include <QStyledItemDelegate>

// Edits a limit column of a union benefit definition only where the row's
// payment period (TISDONEM) uses it.
class PeriodLimitDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    PeriodLimitDelegate(QString field, int periodColumn, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    QString field_;
    int periodColumn_;
};
