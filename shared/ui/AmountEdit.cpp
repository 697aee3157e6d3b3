/*
 * Edits a Decimal in a line edit with two faces: grouped text with a suffix at rest, and a plain
 * number while editing_ is true. Focus or the first key starts an edit; refreshText writes the
 * matching text and remembers it in textAtEntry_, which leave compares with the text to see
 * whether the user changed it. The validator keeps wrong characters out during typing,
 * ParseTypedAmount reads the result, and setValue stores and announces it.
 */
#include "AmountEdit.h"

#include "Dialogs.h"
#include "FormRows.h"
#include "NumberFormat.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QValidator>

namespace {

// Answers only Acceptable or Invalid, so half-typed texts such as "-" or "," pass here and do not
// hold back editingFinished; leave judges them.
class AmountValidator : public QValidator
{
public:
    explicit AmountValidator(const AmountEdit *edit) : QValidator(nullptr), edit_(edit) {}
    State validate(QString &input, int &pos) const override
    {
        // The grouped display text is the editor's own, not typed.
        if (!edit_->isEditing())
            return Acceptable;
        // Grouping dots come only from pasted text; they carry nothing.
        const int dotsBefore = input.left(pos).count(QLatin1Char('.'));
        input.remove(QLatin1Char('.'));
        // Keeps the cursor beside the same digit: after pasting 1.234,5 with the cursor at
        // position 7, one dot goes and the position becomes 6.
        pos -= dotsBefore;
        int commas = 0;
        int decimals = 0;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c == QLatin1Char('-')) {
                if (i != 0 || !edit_->allowNegative())
                    return Invalid;
            } else if (c == QLatin1Char(',')) {
                if (++commas > 1)
                    return Invalid;
            } else if (c.isDigit() && c.unicode() < 128) {
                // The ASCII bound above shuts out digits of other scripts, which isDigit accepts.
                if (commas)
                    ++decimals;
            } else {
                return Invalid;
            }
        }
        if (decimals > Decimal::MaxScale)
            return Invalid;
        return Acceptable;
    }

private:
    const AmountEdit *edit_;
};

QString plainMask(int decimals)
{
    return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))
                        : QStringLiteral("0");
}

} // namespace

std::optional<Decimal> ParseTypedAmount(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^-?[0-9.]*(,[0-9]*)?$"));
    QString plain = text.trimmed();
    // The shape alone would let an empty text, "-" and "," through, so one digit is asked for as
    // well.
    if (!shape.match(plain).hasMatch() || !plain.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return std::nullopt;
    // The dots must go before the comma becomes a point, or the new point would be removed too:
    // 1.234,50 becomes 1234.50.
    plain.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return Decimal::parse(plain);
}

int SignificantDecimals(const Decimal &value)
{
    const QString text = value.toString();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(text.size() - point - 1);
}

AmountEdit::AmountEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setValidator(new AmountValidator(this));
    connect(this, &QLineEdit::editingFinished, this, &AmountEdit::leave);
}

// Can be read in mid-edit without ending it: unchanged text gives the stored value, a blank one
// nullopt, and one that cannot be read, such as a lone minus, the stored value again.
std::optional<Decimal> AmountEdit::value() const
{
    if (!editing_ || text() == textAtEntry_)
        return value_;
    if (text().trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Decimal> typed = ParseTypedAmount(text());
    return typed ? typed : value_;
}

void AmountEdit::setValue(const std::optional<Decimal> &value)
{
    const bool changed = value != value_;
    // Value and text are both in place before the signal, so a slot that calls value() gets the
    // new amount.
    value_ = value;
    refreshText();
    if (changed)
        emit valueChanged();
}

void AmountEdit::setDecimals(int decimals)
{
    decimals_ = qMax(0, decimals);
    refreshText();
}

void AmountEdit::setSuffix(const QString &suffix)
{
    suffix_ = suffix;
    refreshText();
}

void AmountEdit::setAllowNegative(bool allow) { allowNegative_ = allow; }

QString AmountEdit::fieldName() const { return FieldCaption(this, fieldName_); }

int AmountEdit::shownDecimals(const std::optional<Decimal> &value) const
{
    // With 2 decimals set, 1.5 is shown with 2 and 1.2345 with 4, so digits the value holds are
    // not hidden.
    return value ? qMax(decimals_, SignificantDecimals(*value)) : decimals_;
}

QString AmountEdit::displayText(const std::optional<Decimal> &value) const
{
    return value ? FormatNumber(NumberFormatMask(shownDecimals(value)) + suffix_, *value)
                 : QString();
}

QString AmountEdit::editText(const std::optional<Decimal> &value) const
{
    return value ? FormatNumber(plainMask(shownDecimals(value)), *value) : QString();
}

void AmountEdit::refreshText()
{
    setText(editing_ ? editText(value_) : displayText(value_));
    textAtEntry_ = text();
}

QSize AmountEdit::sizeHint() const
{
    const QSize base = QLineEdit::sizeHint();
    // The width comes from a twelve-digit sample, not from the current value, so the field keeps
    // its size as amounts change.
    const QString widest = displayText(Decimal(qint64(999999999999))) + QStringLiteral("-");
    return {fontMetrics().horizontalAdvance(widest) + 16, base.height()};
}

void AmountEdit::focusInEvent(QFocusEvent *event)
{
    if (!isReadOnly()) {
        editing_ = true;
        // The text is switched before the base class handles the focus, so that its select-all on
        // tabbing in covers the plain text.
        refreshText();
    }
    QLineEdit::focusInEvent(event);
}

void AmountEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (editing_ && event->reason() != Qt::PopupFocusReason)
        leave();
}

// Leaving the field: an unchanged text keeps the value as it was set, a new
// one is read exactly, anything else is refused and the old value returns.
void AmountEdit::leave()
{
    if (!editing_)
        return;
    const QString typedText = text();
    // Cleared first, so the refreshes below write the display text and a second call, such as the
    // one from focusOutEvent after editingFinished, returns at once.
    editing_ = false;
    if (typedText == textAtEntry_) {
        refreshText();
        return;
    }
    if (typedText.trimmed().isEmpty()) {
        setValue(std::nullopt);
        return;
    }
    const std::optional<Decimal> typed = ParseTypedAmount(typedText);
    if (typed) {
        setValue(*typed);
        return;
    }
    refreshText();
    // The two-argument form of arg fills both places in one pass, so a "%2" inside the field's
    // name is left as it is.
    DlgWarning(QStringLiteral("\"%1\" İçin Girilen %2 Geçerli Bir Tutar Değil..!")
                   .arg(fieldName(), typedText));
}

void AmountEdit::keyPressEvent(QKeyEvent *event)
{
    // After Enter the edit is over but the focus stays; the next key opens a new edit without a
    // focus event.
    if (!editing_ && !isReadOnly()) {
        editing_ = true;
        // Text that differs from the display text came in while no edit was open. It is kept, and
        // textAtEntry_ takes the stored value's edit form, so leave sees the difference.
        if (text() == displayText(value_))
            refreshText();
        else
            textAtEntry_ = editText(value_);
    }
    if (event->text() == QLatin1String(".")) {
        // The keypad's decimal key types "." under some workstation locales:
        // it means the comma. A typed "." is the habit of grouping thousands,
        // which the editor does by itself, so it is not taken.
        if (event->modifiers() & Qt::KeypadModifier) {
            QKeyEvent comma(event->type(), Qt::Key_Comma, event->modifiers(), QStringLiteral(","));
            QLineEdit::keyPressEvent(&comma);
        }
        return;
    }
    QLineEdit::keyPressEvent(event);
}
