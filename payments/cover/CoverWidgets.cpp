#include "CoverWidgets.h"

#include "AmountEdit.h"
#include "FormRows.h"

#include <QDate>
#include <QLineEdit>

AmountEdit *ShownAmount(QWidget *parent, const QString &name)
{
    auto *edit = new AmountEdit(parent);
    edit->setObjectName(name);
    edit->setDecimals(2);
    edit->setReadOnly(true);
    MakeShortEditor(edit, 18);
    return edit;
}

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
