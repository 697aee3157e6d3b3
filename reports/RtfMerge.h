#pragma once

#include "MergeSource.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// What a template reaches through its tokens (syntax in reports/TEMPLATES.md).
class MergeEnvironment
{
public:
    virtual ~MergeEnvironment() = default;
    // A report variable; false when the name is unknown.
    virtual bool variable(const QString &name, QVariant &value) const = 0;
    virtual void setVariable(const QString &name, const QVariant &value) = 0;
    // The dataset of the slot in this merge's list; nullptr when the slot is
    // not listed or holds nothing.
    virtual const MergeSource *dataSet(int slot) const = 0;
    virtual bool slotListed(int slot) const = 0;
    // A template function; false when the name is unknown. The result is
    // text, a number, a date, a Boolean or a QImage (a picture).
    virtual bool callFunction(const QString &name, QList<MergeArgument> &arguments,
                              QVariant &result) = 0;
};

// Fills an RTF template: every token is replaced by its value written as
// RTF, bands repeat per row of their dataset. A token that names an unknown
// variable, field or function, or a band that is not closed, throws AppError
// naming it.
QByteArray MergeRtf(const QByteArray &rtf, MergeEnvironment &environment);

// A value as a template prints it: Booleans "True"/"False", dates
// "dd.MM.yyyy", numbers with the Turkish decimal comma.
QString MergeValueText(const QVariant &value);
