#pragma once

#include <QString>

class SqlDataSet;
struct LabourFile;

// The rules of a labour item of kind 19 that read and write without a
// screen. No timesheet and no payment quantities are kept for such an item:
// it carries the workers whose minimum-wage price difference (Madde 6) is
// paid, with their meal and transport allowances.

inline constexpr int kUntimedLabourKind = 19;

// A new row after the base defaults: monthly, no holiday work, normal staff,
// no percentage above the minimum wage, the settings' shift hours and the
// file's meal and transport.
void ApplyUntimedNewRow(SqlDataSet &item, const LabourFile &file);
// The item's quantity is its worker count, always.
void ApplyUntimedQuantity(SqlDataSet &item);
// A meal or transport day count or daily amount the user emptied is 0, so
// that the deduction computed from it is 0 as well; other fields are left.
void ZeroEmptiedAllowance(SqlDataSet &item, const QString &field);
// Whether the Madde 6 page follows the first: the file computes a price
// difference by method 2 or 3.
bool UntimedMadde6Wanted(bool fiyatFarkiVar, int ffMadde);
