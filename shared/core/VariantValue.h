#pragma once

#include <QString>
#include <QVariant>

// Null-safe reading of database values: none of these throws. A database NULL
// (an invalid or null QVariant) gives the default or 0; a value that does not
// convert gives 0, false or the empty text. Number texts are read in the
// database's own form ("." decimals), not the workstation's. Decimal values
// are understood.

int VarToIntDef(const QVariant &value, int defaultValue);
QString VarToText(const QVariant &value);
double VarToFloatZero(const QVariant &value);
// The default for NULL, 0 for a value that does not convert.
double VarToFloatDef(const QVariant &value, double defaultValue = 0);
// Numbers are true when not 0; texts "true"/"false" in any case, or numbers.
bool VarToBool(const QVariant &value);
