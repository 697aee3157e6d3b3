#include "EditorDelegates.h"

#include "AmountEdit.h"
#include "DateEdit.h"

namespace {

const QString DateFormat = QStringLiteral("dd.MM.yyyy");

QDate cellDate(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDate || value.metaType().id() == QMetaType::QDateTime)
        return value.toDate();
    return QDate::fromString(value.toString().trimmed(), DateFormat);
}

} // namespace

QWidget *DateItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    auto *editor = new DateEdit(parent);
    editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return editor;
}

void DateItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<DateEdit *>(editor)->setDate(cellDate(index.data(Qt::EditRole)));
}

void DateItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    const QDate date = static_cast<DateEdit *>(editor)->date();
    // A model that edits dates as dates gets one; a grid of text cells its text.
    if (index.data(Qt::EditRole).metaType().id() == QMetaType::QDate)
        model->setData(index, date, Qt::EditRole);
    else
        model->setData(index, date.isValid() ? date.toString(DateFormat) : QString(), Qt::EditRole);
}

QWidget *AmountItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &) const
{
    auto *editor = new AmountEdit(parent);
    editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    editor->setDecimals(decimals_);
    return editor;
}

void AmountItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<AmountEdit *>(editor)->setValue(ParseTypedAmount(index.data(Qt::EditRole).toString()));
}

void AmountItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    const std::optional<Decimal> value = static_cast<AmountEdit *>(editor)->value();
    model->setData(index,
                   value ? value->toString().replace(QLatin1Char('.'), QLatin1Char(',')) : QString(),
                   Qt::EditRole);
}
