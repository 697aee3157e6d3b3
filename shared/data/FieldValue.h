#pragma once

#include "Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

// Conversions of a field's value as screens read it: a NULL reads as 0, an
// empty text, a null date or false.
Decimal fieldToDecimal(const QVariant &value);
int fieldToInt(const QVariant &value);
QString fieldToString(const QVariant &value);
QDate fieldToDate(const QVariant &value);
QDateTime fieldToDateTime(const QVariant &value);
bool fieldToBool(const QVariant &value);

// How a grid shows a value; the shared number formatter plugs in here.
using DisplayFormat = std::function<QString(const QVariant &)>;
// Without a format: amounts exactly as stored, dates as dd.MM.yyyy.
QString defaultDisplayText(const QVariant &value);
bool isNumberValue(const QVariant &value);
// What a grid cell gives for one role: the display text through the format
// (or the default), amounts edited as their exact text (delegates know no
// Decimal), numbers right-aligned.
QVariant gridCellData(const QVariant &value, int role, const DisplayFormat *format);
// Sort order of two field values: NULL first, numbers by value (exactly),
// dates by date, texts by the user's locale.
int compareFieldValues(const QVariant &a, const QVariant &b);

// The typed getters of anything that has value(fieldName).
template <class Derived> class FieldGetters
{
public:
    bool isNull(const QString &field) const { return self().value(field).isNull(); }
    Decimal asDecimal(const QString &field) const { return fieldToDecimal(self().value(field)); }
    int asInt(const QString &field) const { return fieldToInt(self().value(field)); }
    QString asString(const QString &field) const { return fieldToString(self().value(field)); }
    QDate asDate(const QString &field) const { return fieldToDate(self().value(field)); }
    QDateTime asDateTime(const QString &field) const
    {
        return fieldToDateTime(self().value(field));
    }
    bool asBool(const QString &field) const { return fieldToBool(self().value(field)); }

private:
    const Derived &self() const { return static_cast<const Derived &>(*this); }
};
