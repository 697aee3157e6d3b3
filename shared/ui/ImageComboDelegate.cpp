/*
 * Shows and edits a cell through a fixed list of items, looked up by the cell's edit-role value.
 * The base class draws the cell with the text and icon set in initStyleOption, then paint puts the
 * item's picture on top. The editor is a combo box filled in list order, and the value of its
 * chosen entry goes back to the model. The image list is a plain pointer that is not owned here,
 * so it must outlive its use.
 */
#include "ImageComboDelegate.h"

#include "ImageList.h"

#include <QComboBox>
#include <QPainter>

ImageComboDelegate::ImageComboDelegate(const QList<Item> &items, QObject *parent)
    : QStyledItemDelegate(parent), items_(items)
{}

// Null equals only null, so an empty cell is not taken for an item whose value is an empty string.
// Other values compare as text: the number 1 matches the string "1".
static bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toString() == b.toString();
}

const ImageComboDelegate::Item *ImageComboDelegate::itemOf(const QVariant &value) const
{
    for (const Item &item : items_) {
        if (sameValue(item.value, value))
            return &item;
    }
    return nullptr;
}

QVariant ImageComboDelegate::valueOf(const QString &description) const
{
    const QString wanted = description.trimmed();
    for (const Item &item : items_) {
        if (item.description == wanted)
            return item.value;
    }
    return {};
}

void ImageComboDelegate::initStyleOption(QStyleOptionViewItem *option,
                                         const QModelIndex &index) const
{
    // The cell's own text and decoration give way to its item: its picture,
    // drawn by paint, or without pictures its description. Set here rather
    // than on a copy of the option, since a styled view reads the option the
    // delegate builds from the index.
    QStyledItemDelegate::initStyleOption(option, index);
    const Item *item = itemOf(index.data(Qt::EditRole));
    option->text = (item && !images_) ? item->description : QString();
    option->icon = QIcon();
    option->features &= ~QStyleOptionViewItem::HasDecoration;
    option->displayAlignment = Qt::AlignCenter;
}

void ImageComboDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const Item *item = itemOf(index.data(Qt::EditRole));
    if (!item || !images_)
        return;
    const QIcon icon = images_->icon(item->imageIndex);
    if (icon.isNull())
        return;
    // A cell 40 wide and 20 high gives a side of 18: the shorter edge less a pixel at either end.
    const int side = qMin(option.rect.height(), option.rect.width()) - 2;
    const QRect target(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2,
                       side, side);
    icon.paint(painter, target);
}

QWidget *ImageComboDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    for (const Item &item : items_) {
        combo->addItem(images_ ? images_->icon(item.imageIndex) : QIcon(), item.description,
                       item.value);
    }
    return combo;
}

void ImageComboDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const Item *item = itemOf(index.data(Qt::EditRole));
    // The item's offset in items_ is also its combo row, because createEditor adds the items in
    // that order; -1 leaves nothing chosen.
    combo->setCurrentIndex(item ? int(item - items_.data()) : -1);
}

void ImageComboDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    model->setData(index, combo->currentData(), Qt::EditRole);
}
