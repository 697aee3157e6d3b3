#include "ImageComboDelegate.h"

#include "ImageList.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>

ImageComboDelegate::ImageComboDelegate(const QList<Item> &items, QObject *parent)
    : QStyledItemDelegate(parent), items_(items)
{}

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

void ImageComboDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    const Item *item = itemOf(index.data(Qt::EditRole));
    plain.text = (item && !images_) ? item->description : QString();
    plain.icon = QIcon();
    plain.features &= ~QStyleOptionViewItem::HasDecoration;
    // Drawn by the style itself: the delegate's own paint would read the
    // cell's value back into the text.
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, option.widget);
    if (!item || !images_)
        return;
    const QIcon icon = images_->icon(item->imageIndex);
    if (icon.isNull())
        return;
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
    combo->setCurrentIndex(item ? int(item - items_.data()) : -1);
}

void ImageComboDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    model->setData(index, combo->currentData(), Qt::EditRole);
}
