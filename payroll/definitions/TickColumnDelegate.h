#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Shows a 0/1 column as a tick box; a click hands the row and the new state
// to the screen, which stores it.
class TickColumnDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Tick = std::function<void(int row, bool ticked)>;

    explicit TickColumnDelegate(Tick tick, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    Tick tick_;
};
