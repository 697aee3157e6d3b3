#pragma once

#include "Decimal.h"

#include <QLineEdit>

#include <optional>

// The one amount editor of every screen. It takes digits, one decimal comma
// and, where allowed, a leading minus; the keypad's decimal key types the
// comma under any workstation locale, and typed grouping dots are dropped. Not being edited it
// shows the Turkish grouping ("1.234.567,89 TL"); the decimals it shows are
// those the field's setting asks for, more when the value holds more. The
// value is kept exactly: an amount the user did not change is handed back as
// it was set, digits beyond the shown ones included. A text that is no
// amount ("-", ",") is refused on leaving with a message naming the field.
class AmountEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit AmountEdit(QWidget *parent = nullptr);

    std::optional<Decimal> value() const;
    void setValue(const std::optional<Decimal> &value);
    // The field's decimal places and the text shown after the number when it
    // is not being edited (" TL").
    void setDecimals(int decimals);
    int decimals() const { return decimals_; }
    void setSuffix(const QString &suffix);
    void setAllowNegative(bool allow);
    bool allowNegative() const { return allowNegative_; }
    bool isEditing() const { return editing_; }
    void setFieldName(const QString &name) { fieldName_ = name; }
    QString fieldName() const;

    // The text shown when the field is not being edited.
    QString displayText(const std::optional<Decimal> &value) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Whenever the held value changes, by the user (on leaving) or by setValue.
    void valueChanged();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString editText(const std::optional<Decimal> &value) const;
    int shownDecimals(const std::optional<Decimal> &value) const;
    void leave();
    void refreshText();

    std::optional<Decimal> value_;
    QString textAtEntry_;
    QString suffix_;
    QString fieldName_;
    int decimals_ = 2;
    bool allowNegative_ = false;
    bool editing_ = false;
};

// The amount of an edited text: digits with an optional leading minus and
// one decimal comma; "." groups thousands and is skipped. nullopt for
// anything else, an empty text included.
std::optional<Decimal> ParseTypedAmount(const QString &text);
// Significant decimals of a value (2.50 has 1).
int SignificantDecimals(const Decimal &value);
