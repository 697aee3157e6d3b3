#pragma once

#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <QVariant>

class ImageList;

// A cell that holds one of a few values (0, 1, 2 ...) and shows each as a
// picture of a shared image list; the editor is a combo box of the pictures
// with their descriptions ("*", "T"). Without an image list (the grid is
// being exported or printed) a cell shows its value's description instead.
class ImageComboDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    struct Item
    {
        QVariant value;
        int imageIndex = -1;
        QString description;
    };

    ImageComboDelegate(const QList<Item> &items, QObject *parent = nullptr);

    void setImages(const ImageList *images) { images_ = images; }
    const ImageList *images() const { return images_; }
    const QList<Item> &items() const { return items_; }
    // The item of a cell value; nullptr for a value none stands for (NULL).
    const Item *itemOf(const QVariant &value) const;
    // The value whose description the text is (trimmed); invalid when none is.
    QVariant valueOf(const QString &description) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QList<Item> items_;
    const ImageList *images_ = nullptr;
};
