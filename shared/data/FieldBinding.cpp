/*
 * Moves values both ways between one editor widget and one dataset field. Each bindField()
 * overload supplies a display function and connects the editor's signals to write(), for changes
 * stored at once, or to markEdited(), for typing that is read later. Typing waits in pending_ as a
 * function, which flush() runs and hands to write(). Signals of the dataset lead back to show().
 * Both directions share busy_, which keeps a value being shown from returning as an edit.
 */
#include "FieldBinding.h"

#include "AmountEdit.h"
#include "DateEdit.h"

#include "AppError.h"
#include "ColumnFit.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FieldValue.h"
#include "FormRows.h"
#include "SqlDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

#include <memory>
#include <QLineEdit>
#include <QSpinBox>

// The editor becomes the QObject parent: the binding is deleted with it, and of() finds it among
// the editor's children.
FieldBinding::FieldBinding(QWidget *editor, SqlDataSet *dataSet, const QString &field, Show display)
    : QObject(editor), editor_(editor), dataSet_(dataSet), field_(field), show_(std::move(display))
{
    connect(dataSet, &SqlDataSet::reset, this, &FieldBinding::refresh);
    connect(dataSet, &SqlDataSet::currentChanged, this, &FieldBinding::refresh);
    // Leaving edit state drops unread typing and shows the stored value. Entering it redraws only
    // when nothing is pending, or the stored value would replace what is being typed.
    connect(dataSet, &SqlDataSet::stateChanged, this, [this] {
        if (!dataSet_->isEditing())
            refresh();
        else if (!pending_)
            show();
    });
    // Changes of other rows don't concern this editor, and unread typing must not be overwritten.
    connect(dataSet, &SqlDataSet::rowChanged, this, [this](int row) {
        if (row == dataSet_->currentRow() && !pending_)
            show();
    });
    // Gives the dataset the text still being typed when it asks for the record's values, even if
    // the editor never lost focus.
    connect(dataSet, &SqlDataSet::updateRecord, this, &FieldBinding::flush);
    refresh();
}

// The row changed under the editor: what was being typed no longer applies.
void FieldBinding::refresh()
{
    pending_ = nullptr;
    show();
}

void FieldBinding::show()
{
    if (busy_ || !editor_ || !dataSet_)
        return;
    // Some editors, such as QSpinBox and QCheckBox, also signal a change made by code. While busy_
    // is set, write() and markEdited() ignore it.
    busy_ = true;
    // With the dataset closed or without this field, the editor shows a null value and is
    // disabled.
    const bool active = dataSet_->isActive() && dataSet_->hasField(field_);
    show_(active ? dataSet_->value(field_) : QVariant());
    editor_->setEnabled(active);
    busy_ = false;
}

void FieldBinding::write(const QVariant &value)
{
    if (busy_ || !dataSet_)
        return;
    // A value the column cannot hold would be rounded or cut by the server:
    // it is refused here and the stored value comes back.
    const QString refusal =
        editor_ ? ColumnRefusal(dataSet_->column(field_), value, FieldCaption(editor_, {}))
                : QString();
    if (!refusal.isEmpty()) {
        // Cleared ahead of the message, so a flush() that runs while it is open finds nothing to
        // read.
        pending_ = nullptr;
        DlgWarning(refusal);
        refresh();
        return;
    }
    // EnsureEdit() and setValue() can make the dataset signal a change; busy_ keeps show() from
    // redrawing the editor in the middle of the write.
    busy_ = true;
    try {
        EnsureEdit(*dataSet_);
        dataSet_->setValue(field_, value);
        busy_ = false;
    } catch (const AppError &error) {
        // Must come before refresh(), as show() returns at once while busy_ is set.
        busy_ = false;
        DlgError(error.message());
        refresh();
    }
}

void FieldBinding::markEdited(Read read)
{
    if (busy_ || !dataSet_)
        return;
    // On the first key pending_ is still empty, so the stateChanged handler calls show(). Without
    // busy_ that would put the stored value back over the typed character.
    busy_ = true;
    try {
        EnsureEdit(*dataSet_);
        busy_ = false;
    } catch (const AppError &error) {
        busy_ = false;
        DlgError(error.message());
        refresh();
        return;
    }
    // Kept only once the dataset is in edit state; after a refusal the stored value is shown
    // instead. Each further change replaces the reader, which takes the editor's content when it
    // runs, not now.
    pending_ = std::move(read);
}

void FieldBinding::flush()
{
    if (!pending_)
        return;
    QVariant value;
    try {
        value = pending_();
    } catch (const AppError &error) {
        // What the user typed does not read: say so and show the stored value again.
        DlgError(error.message());
        refresh();
        return;
    }
    // Cleared before write(), so that a second flush() set off by its signals or messages doesn't
    // store the same text again.
    pending_ = nullptr;
    write(value);
}

// Not a plain query: the flush can set the field or show a message. A missing or closed dataset
// counts as null.
bool FieldBinding::isNull()
{
    flush();
    return !dataSet_ || !dataSet_->isActive() || dataSet_->value(field_).isNull();
}

FieldBinding *FieldBinding::of(const QWidget *editor)
{
    // The empty name matches a child of any name. Searching direct children only keeps a container
    // from being given the binding of an editor inside it.
    return editor ? editor->findChild<FieldBinding *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

bool EditorIsEmpty(QWidget *editor)
{
    if (FieldBinding *binding = FieldBinding::of(editor))
        return binding->isNull();
    // Tested before QLineEdit, which AmountEdit derives from; as a plain line edit, a shown "0"
    // would count as filled.
    if (auto *amount = qobject_cast<AmountEdit *>(editor)) {
        const std::optional<Decimal> value = amount->value();
        return !value || !(*value > Decimal());
    }
    if (auto *date = qobject_cast<DateEdit *>(editor))
        return date->date().isNull();
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->text().trimmed().isEmpty();
    // Only a box with no current entry is empty; a selected entry with blank text counts as
    // filled.
    if (auto *box = qobject_cast<QComboBox *>(editor))
        return box->currentIndex() < 0;
    // Other unbound editors, such as a spin box, and a null pointer are reported as not empty.
    return false;
}

FieldBinding *bindField(QLineEdit *editor, SqlDataSet *dataSet, const QString &field,
                        const TextFormat &format)
{
    const auto toText = format.toText ? format.toText : fieldToString;
    auto *binding = new FieldBinding(editor, dataSet, field, [editor, toText](const QVariant &v) {
        // setText() moves the cursor to the end and clears the undo history, so it is skipped when
        // the text is already right.
        if (editor->text() != toText(v))
            editor->setText(toText(v));
    });
    // textEdited comes only from the user's typing, not from setText() in the display function.
    QObject::connect(editor, &QLineEdit::textEdited, binding,
                     [binding, editor, fromText = format.fromText] {
                         binding->markEdited([editor, fromText] {
                             return fromText ? fromText(editor->text()) : QVariant(editor->text());
                         });
                     });
    // Also sent on Return, and without any change; flush() then finds nothing pending and does
    // nothing.
    QObject::connect(editor, &QLineEdit::editingFinished, binding, &FieldBinding::flush);
    return binding;
}

FieldBinding *bindField(QSpinBox *editor, SqlDataSet *dataSet, const QString &field)
{
    // NULL shows as 0, and setValue() clamps to the spin box's range. With a minimum of 1 a NULL
    // shows as 1, yet busy_ keeps that 1 from being stored.
    auto *binding = new FieldBinding(
        editor, dataSet, field, [editor](const QVariant &v) { editor->setValue(fieldToInt(v)); });
    QObject::connect(editor, &QSpinBox::valueChanged, binding,
                     [binding](int value) { binding->write(value); });
    return binding;
}

FieldBinding *bindField(DateEdit *editor, SqlDataSet *dataSet, const QString &field)
{
    auto *binding = new FieldBinding(editor, dataSet, field, [editor](const QVariant &v) {
        editor->setDate(fieldToDate(v));
    });
    QObject::connect(editor, &DateEdit::dateEdited, binding, [binding](const QDate &date) {
        binding->write(date.isValid() ? QVariant(date) : QVariant());
    });
    return binding;
}

FieldBinding *bindField(AmountEdit *editor, SqlDataSet *dataSet, const QString &field)
{
    auto *binding = new FieldBinding(editor, dataSet, field, [editor](const QVariant &v) {
        editor->setValue(v.isNull() ? std::nullopt : Decimal::fromVariant(v));
    });
    // Shared by both connections below, so a post while typing and leaving the editor read the
    // amount in the same way.
    const auto read = [editor] {
        const std::optional<Decimal> value = editor->value();
        return value ? QVariant::fromValue(*value) : QVariant();
    };
    // Typing puts the row into edit state and a post reads what is typed; leaving
    // the editor writes it at once.
    QObject::connect(editor, &QLineEdit::textEdited, binding,
                     [binding, read] { binding->markEdited(read); });
    QObject::connect(editor, &AmountEdit::valueChanged, binding,
                     [binding, read] { binding->write(read()); });
    return binding;
}

FieldBinding *bindField(QCheckBox *editor, SqlDataSet *dataSet, const QString &field)
{
    auto *binding = new FieldBinding(editor, dataSet, field, [editor](const QVariant &v) {
        editor->setChecked(fieldToBool(v));
    });
    // Passes an int, not a bool, to the field.
    QObject::connect(editor, &QCheckBox::toggled, binding,
                     [binding](bool checked) { binding->write(checked ? 1 : 0); });
    return binding;
}

FieldBinding *bindField(QComboBox *editor, SqlDataSet *dataSet, const QString &field)
{
    // Asked anew on each use, so the items may be filled after binding. The first item decides for
    // the whole list: either all items carry data or none should.
    auto byData = [editor] { return editor->count() > 0 && editor->itemData(0).isValid(); };
    auto *binding = new FieldBinding(editor, dataSet, field, [editor, byData](const QVariant &v) {
        // A list with an empty entry shows an empty value on it: shown as no
        // entry at all, the Down key would land on the empty entry, store
        // the empty value again and be shown as no entry once more, so a
        // clerk could never reach a real entry by keys.
        if (v.isNull())
            editor->setCurrentIndex(editor->findText(QString()));
        else if (byData())
            editor->setCurrentIndex(editor->findData(v));
        else
            editor->setCurrentIndex(editor->findText(fieldToString(v)));
    });
    // activated is sent for a choice by the user, not for setCurrentIndex(), so showing a value
    // stores nothing.
    QObject::connect(editor, &QComboBox::activated, binding, [binding, editor, byData](int index) {
        binding->write(byData() ? editor->itemData(index) : QVariant(editor->itemText(index)));
    });
    return binding;
}

FieldBinding *bindField(QPlainTextEdit *editor, SqlDataSet *dataSet, const QString &field)
{
    // The memo has no signal for the user's own typing: changes made while
    // the stored text is shown are told apart by this flag.
    auto showing = std::make_shared<bool>(false);
    // Both lambdas outlive this call and need the same flag, hence the shared pointer. Equal text
    // is left alone because setPlainText() resets the cursor and the undo history.
    auto *binding =
        new FieldBinding(editor, dataSet, field, [editor, showing](const QVariant &v) {
            if (editor->toPlainText() == fieldToString(v))
                return;
            *showing = true;
            editor->setPlainText(fieldToString(v));
            *showing = false;
        });
    QObject::connect(editor, &QPlainTextEdit::textChanged, binding, [binding, editor, showing] {
        if (!*showing)
            binding->markEdited([editor] { return QVariant(editor->toPlainText()); });
    });
    return binding;
}
