/*
 * Builds the read-only editors and grid cells of the cover pages and formats their dates and
 * amounts, so that figures look alike wherever these helpers are used.
 */
#include "CoverWidgets.h"

#include "AmountEdit.h"
#include "FormRows.h"
#include "NumberFormat.h"

#include <QDate>
#include <QLineEdit>
#include <QTableWidgetItem>

AmountEdit *ShownAmount(QWidget *parent, const QString &name)
{
    auto *edit = new AmountEdit(parent);
    edit->setObjectName(name);
    edit->setDecimals(2);
    edit->setReadOnly(true);
    MakeShortEditor(edit, 18);
    return edit;
}

// A character count of 0 or less leaves the editor at its default width.
QLineEdit *ShownText(QWidget *parent, const QString &text, int characters)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    if (characters > 0)
        MakeShortEditor(edit, characters);
    return edit;
}

QString CoverDateText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QTableWidgetItem *ShownCell(const QString &text, bool number)
{
    // The flags are replaced as a whole, which drops the item's default editability; a caller that
    // wants typing adds the flag back.
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

AmountCellDelegate::AmountCellDelegate(QObject *parent)
    : NumberCellDelegate(QStringLiteral(",0.00"), parent)
{}

QString AmountCellDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // A value that doesn't convert to a Decimal falls back to the base delegate's text.
    const std::optional<Decimal> amount = Decimal::fromVariant(value);
    return amount ? FormatNumber(QStringLiteral(",0.00"), *amount)
                  : NumberCellDelegate::displayText(value, locale);
}
