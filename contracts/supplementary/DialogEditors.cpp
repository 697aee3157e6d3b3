#include "DialogEditors.h"

#include "DateEdit.h"
#include "DbHelpers.h"
#include "FieldBinding.h"
#include "NumberDisplay.h"

#include <QLineEdit>
#include <QPlainTextEdit>

QLineEdit *BoundLineEdit(QWidget *parent, SqlDataSet *record, const QString &field,
                         const QString &mask)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("ED") + field);
    bindField(edit, record, field, mask.isEmpty() ? TextFormat{} : numberTextFormat(mask));
    return edit;
}

DateEdit *BoundDateEdit(QWidget *parent, SqlDataSet *record, const QString &field)
{
    auto *edit = new DateEdit(parent);
    edit->setObjectName(QStringLiteral("ED") + field);
    auto *binding = new FieldBinding(edit, record, field,
                                     [edit](const QVariant &v) { edit->setDate(fieldToDate(v)); });
    QObject::connect(edit, &DateEdit::dateChanged, binding, [binding](const QDate &date) {
        binding->write(date.isNull() ? QVariant() : QVariant(date));
    });
    return edit;
}

QPlainTextEdit *BoundMemo(QWidget *parent, SqlDataSet *record, const QString &field)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("ED") + field);
    bindField(memo, record, field);
    return memo;
}

QString DateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
