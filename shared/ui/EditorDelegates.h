#pragma once

#include <QStyledItemDelegate>

// What a grid cell holds, as a model tells it under CellKindRole: a grid
// whose model knows its columns types into every number, amount or date
// cell with the shared editors, whatever delegate draws it.
enum class CellKind
{
    Text,
    Date,
    Number,
    Integer
};
constexpr int CellKindRole = Qt::UserRole + 1501;

// Opens the shared date or amount editor in the cells whose model says they
// hold a date or a number (the Turkish forms 31.12.2026, 1.234.567,89 and
// 9,5) and hands the model a QDate or an exact amount; other cells get the
// plain editor. The model refuses what its column cannot hold.
class TypedCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
};

// Grid cells edited with the shared editors. A text cell keeps its text as
// the screen shows it ("dd.MM.yyyy", or the amount with the decimal comma and
// no grouping); a cell whose model edits a QDate gets a QDate.
class DateItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
};

class AmountItemDelegate : public QStyledItemDelegate
{
public:
    explicit AmountItemDelegate(int decimals, QObject *parent = nullptr)
        : QStyledItemDelegate(parent), decimals_(decimals)
    {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    int decimals_;
};

// A time of day typed in an "HH:mm" editor into a date-time cell: the cell
// keeps its day (1900-01-01 when it held none) and shows only the time.
class TimeItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
};

class QAction;

// A text cell whose editor carries an ellipsis button at its end: the button
// runs the action, shows its hint and is enabled as the action is.
class EllipsisItemDelegate : public QStyledItemDelegate
{
public:
    EllipsisItemDelegate(QAction *action, QObject *parent = nullptr)
        : QStyledItemDelegate(parent), action_(action)
    {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    QAction *action_;
};
