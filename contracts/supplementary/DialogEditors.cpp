/*
 * Builds the widgets that dialogs share: editors tied to one field of an SqlDataSet record, plus
 * plain buttons and list grids. Each builder hands its widget to the given parent, which then owns
 * it, and sets an object name by which it can be found. The editors reach their field through a
 * binding, so a dialog need not copy values itself.
 */
#include "DialogEditors.h"

#include "DateEdit.h"
#include "DbHelpers.h"
#include "FieldBinding.h"
#include "NumberDisplay.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

QLineEdit *BoundLineEdit(QWidget *parent, SqlDataSet *record, const QString &field,
                         const QString &mask)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("ED") + field);
    // Without a mask the default text format applies. A field MIKTAR gives an editor named
    // EDMIKTAR.
    bindField(edit, record, field, mask.isEmpty() ? TextFormat{} : numberTextFormat(mask));
    return edit;
}

DateEdit *BoundDateEdit(QWidget *parent, SqlDataSet *record, const QString &field)
{
    auto *edit = new DateEdit(parent);
    edit->setObjectName(QStringLiteral("ED") + field);
    // Values are loaded through this callback and written through dateChanged below. The binding
    // is also the connection's context, so writing stops once it is destroyed.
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
    // 5 March 2024 gives 05.03.2024; a null or invalid date gives an empty string.
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QToolButton *NamedButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    return button;
}

QTableView *ListGrid(const char *name, QWidget *parent, bool editable)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    if (!editable)
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}
