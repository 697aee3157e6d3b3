#pragma once

#include "MergeSource.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// What the template functions read beyond their arguments: the active file's
// decimal settings, the active payment's start and the open timesheet's lists.
struct TemplateFunctionContext
{
    int decimalOnBas = 2;
    int decimalFFKat = 6;
    int decimalBirimFiyat = 2;
    int decimalPursantaj = 2;
    QDate paymentStart; // BAS_TARIHI of the active payment
    // F_BASLIK of the timesheet column of that field name; empty when none.
    std::function<QString(const QString &field)> columnTitle;
    // SAAT of the attendance code in the open timesheet's code list; an
    // invalid value when the code is not there.
    std::function<QVariant(const QString &code)> attendanceHours;
    // The legend of the attendance codes in use ("[N]: Normal, ...").
    std::function<QString()> attendanceLegend;
};

// The names of the template-function list in their fixed order; entry 13 is
// empty and keeps the numbering of the entries after it.
const QStringList &TemplateFunctionNames();

// Runs the template function of that name (case-insensitive); false when the
// list has no such function. FNSiraNo advances the report variable it is
// given through setVariable.
bool CallTemplateFunction(const QString &name, const QList<MergeArgument> &arguments,
                          const TemplateFunctionContext &context,
                          const std::function<void(const QString &, const QVariant &)> &setVariable,
                          QVariant &result);
