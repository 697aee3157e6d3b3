/*
 * Draws a cell as a check box and turns a left click or the space key into a call of the tick
 * callback. The model is never written here: the callback gets the row and the opposite of the
 * stored value.
 */
#include "TickColumnDelegate.h"

#include "FieldValue.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

TickColumnDelegate::TickColumnDelegate(Tick tick, QObject *parent)
    : QStyledItemDelegate(parent), tick_(std::move(tick))
{}

QWidget *TickColumnDelegate::createEditor(QWidget *, const QStyleOptionViewItem &,
                                          const QModelIndex &) const
{
    return nullptr;
}

void TickColumnDelegate::initStyleOption(QStyleOptionViewItem *option,
                                         const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::HasCheckIndicator;
    // Reads the raw value, as the display text may be formatted; the text is then cleared so that
    // no number stands beside the box.
    option->checkState = fieldToBool(index.data(Qt::EditRole)) ? Qt::Checked : Qt::Unchecked;
    option->text.clear();
}

bool TickColumnDelegate::editorEvent(QEvent *event, QAbstractItemModel *,
                                     const QStyleOptionViewItem &, const QModelIndex &index)
{
    // The position is not compared with the box, so a click anywhere in the cell toggles it.
    const bool click = event->type() == QEvent::MouseButtonRelease &&
                       static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    const bool space = event->type() == QEvent::KeyPress &&
                       static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    if (!click && !space)
        return false;
    tick_(index.row(), !fieldToBool(index.data(Qt::EditRole)));
    return true;
}
