/*
 * Edits a grid cell through an AmountEdit. The view calls createEditor, then setEditorData to fill
 * it from the model's edit role, and setModelData to write the result back. The mask matters here
 * for the number of decimals the editor takes.
 */
#include "NumberCellDelegate.h"

#include "AmountEdit.h"

namespace {

// The decimals a mask shows: its zeros and hashes after the point.
int maskDecimals(const QString &mask)
{
    const QString positive = mask.section(QLatin1Char(';'), 0, 0);
    const qsizetype point = positive.indexOf(QLatin1Char('.'));
    int decimals = 0;
    // Without a point the loop does not run and the answer is 0. For "#,##0.00;-#,##0.00" the
    // first section is "#,##0.00", its point is at 5, and the two zeros after it give 2.
    for (qsizetype i = point + 1; point >= 0 && i < positive.size(); ++i)
        if (positive[i] == QLatin1Char('0') || positive[i] == QLatin1Char('#'))
            ++decimals;
    return decimals;
}

} // namespace

NumberCellDelegate::NumberCellDelegate(const QString &mask, QObject *parent)
    : QStyledItemDelegate(parent), mask_(mask)
{}

QWidget *NumberCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &index) const
{
    auto *editor = new AmountEdit(parent);
    // A refusal names the column, as it names the label of a form's field.
    editor->setFieldName(
        index.model()->headerData(index.column(), Qt::Horizontal).toString());
    editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    editor->setDecimals(maskDecimals(mask_));
    editor->setAllowNegative(true);
    return editor;
}

void NumberCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    // The cast relies on createEditor having made the widget. NULL and empty text both open as an
    // empty editor, not as zero.
    static_cast<AmountEdit *>(editor)->setValue(value.isNull() || value.toString().isEmpty()
                                                    ? std::nullopt
                                                    : Decimal::fromVariant(value));
}

void NumberCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    const std::optional<Decimal> value = static_cast<AmountEdit *>(editor)->value();
    model->setData(index, value ? QVariant::fromValue(*value) : QVariant());
}
