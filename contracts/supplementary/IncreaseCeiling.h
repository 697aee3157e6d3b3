#pragma once

#include "Decimal.h"

#include <QString>
#include <optional>

// The law caps the increases of a contract at a share of its initial price:
// 10 % for lump-sum contracts (SOZLESME_TIPI 1), 20 % for unit-price ones.
// Amounts are compared in whole kuruş so that a total equal to the ceiling
// to the kuruş passes.

Decimal Round2(const Decimal &value);
// The rate, in percent to 2 decimals, of an amount against a price; 0 for a
// price that rounds to 0.
Decimal RateOf(const Decimal &amount, const Decimal &price);
// The amount a rate, in percent, of a price is: the price to kuruş first,
// the amount to kuruş.
Decimal AmountOfRate(const Decimal &rate, const Decimal &price);

class IncreaseCeiling
{
public:
    IncreaseCeiling(int sozlesmeTipi, const Decimal &initialPrice);

    int percent() const { return percent_; }
    // The price the ceiling is taken of, rounded to kuruş.
    const Decimal &price() const { return price_; }
    // The largest total of increases the law allows, cut to whole kuruş.
    Decimal amount() const;
    bool exceededBy(const Decimal &total) const;
    // The information text shown when the ceiling is exceeded.
    QString message() const;

private:
    qint64 ceilingKurus() const;

    int percent_;
    Decimal price_;
};

// The dialog's check of one increase on top of the earlier ones. An amount
// beyond the ceiling is cut to what is left of it (never below 0).
struct CeilingCheck
{
    bool passed = true;
    Decimal clampedAmount; // set when the check failed
};

// previousTotal: the contract price with the earlier increases; value: the
// amount, or the rate when byRate; an empty value passes.
CeilingCheck CheckIncreaseCeiling(const IncreaseCeiling &ceiling, const Decimal &previousTotal,
                                  const std::optional<Decimal> &value, bool byRate);
