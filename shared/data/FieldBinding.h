#pragma once

#include "SqlDataSet.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class AmountEdit;
class DateEdit;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

// Ties an editor to a field of a dataset, both ways: the editor shows the
// current row's value, and a change by the user puts the dataset into edit
// state (EnsureEdit) and sets the field. Lives as long as the editor.
//
//     bindField(EDDosyaAdi, QDosya, QStringLiteral("DOSYA_ADI"));
//     bindField(CBKilitli, QHakedis, QStringLiteral("KILITLI"));
class FieldBinding : public QObject
{
    Q_OBJECT
public:
    using Show = std::function<void(const QVariant &)>;
    using Read = std::function<QVariant()>;

    FieldBinding(QWidget *editor, SqlDataSet *dataSet, const QString &field, Show display);

    // A change that is stored at once.
    void write(const QVariant &value);
    // A change still being typed: the dataset goes into edit state now, the
    // value is read when the user leaves the editor or the row is posted.
    void markEdited(Read read);
    void flush();
    // The bound field holds no value (what is being typed counts).
    bool isNull();
    // The binding of the editor; nullptr for an editor that is not bound.
    static FieldBinding *of(const QWidget *editor);
    SqlDataSet *dataSet() const { return dataSet_; }
    const QString &field() const { return field_; }

private:
    void show();
    void refresh();

    QPointer<QWidget> editor_;
    QPointer<SqlDataSet> dataSet_;
    QString field_;
    Show show_;
    Read pending_;
    bool busy_ = false;
};

// Text to value and back for a line edit; by default the value's plain text
// (amounts with "."); the shared number formatter supplies the Turkish form.
struct TextFormat
{
    std::function<QString(const QVariant &)> toText;
    std::function<QVariant(const QString &)> fromText;
};

FieldBinding *bindField(QLineEdit *editor, SqlDataSet *dataSet, const QString &field,
                        const TextFormat &format = {});
FieldBinding *bindField(QSpinBox *editor, SqlDataSet *dataSet, const QString &field);
// A NULL date is the editor's empty state, and emptying the editor stores NULL.
FieldBinding *bindField(DateEdit *editor, SqlDataSet *dataSet, const QString &field);
// The amount is written exactly when the user leaves the editor; NULL when emptied.
FieldBinding *bindField(AmountEdit *editor, SqlDataSet *dataSet, const QString &field);
// Stores 1 / 0, as the flag columns hold.
FieldBinding *bindField(QCheckBox *editor, SqlDataSet *dataSet, const QString &field);
// Stores the item's data when the items carry data, else the item's text.
FieldBinding *bindField(QComboBox *editor, SqlDataSet *dataSet, const QString &field);
// A memo: typed text is stored when the user leaves it or the row is posted.
FieldBinding *bindField(QPlainTextEdit *editor, SqlDataSet *dataSet, const QString &field);

// A required-field check's view of an editor: a bound editor is empty only
// when its field is NULL, so a stored amount of 0 passes; an unbound amount
// editor (AmountEdit) is also empty at 0 or less; any other unbound editor
// when it shows nothing.
bool EditorIsEmpty(QWidget *editor);
