#include "DialogEditors.h"

#include "DbHelpers.h"
#include "FieldBinding.h"
#include "NumberDisplay.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QDate kBlankDate(1900, 1, 1);

} // namespace

QLineEdit *BoundLineEdit(QWidget *parent, SqlDataSet *record, const QString &field,
                         const QString &mask)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("ED") + field);
    bindField(edit, record, field, mask.isEmpty() ? TextFormat{} : numberTextFormat(mask));
    return edit;
}

QDateEdit *BoundDateEdit(QWidget *parent, SqlDataSet *record, const QString &field)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QStringLiteral("ED") + field);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setMinimumDate(kBlankDate);
    edit->setSpecialValueText(QStringLiteral(" "));
    auto *binding = new FieldBinding(edit, record, field, [edit](const QVariant &v) {
        edit->setDate(v.isNull() ? kBlankDate : fieldToDate(v));
    });
    QObject::connect(edit, &QDateEdit::dateChanged, binding, [binding](QDate date) {
        binding->write(date == kBlankDate ? QVariant() : QVariant(date));
    });
    return edit;
}

QPlainTextEdit *BoundMemo(QWidget *parent, SqlDataSet *record, const QString &field)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("ED") + field);
    auto *binding = new FieldBinding(memo, record, field, [memo](const QVariant &v) {
        if (memo->toPlainText() != fieldToString(v))
            memo->setPlainText(fieldToString(v));
    });
    QObject::connect(memo, &QPlainTextEdit::textChanged, binding, [binding, memo] {
        binding->markEdited([memo] { return QVariant(memo->toPlainText()); });
    });
    return memo;
}

QString DateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
