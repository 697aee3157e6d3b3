#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The excise amounts (ÖTV) typed in by hand: a new amount of a fuel from a
// date on, and the removal of every amount of a date. Both are reference
// corrections and need permission 18.

// The fuels an amount may be given for: those the older excise table names,
// in their order, as AKARYAKIT_ID and TANIMI.
QList<QVariantMap> ExciseFuels();

struct NewExciseAmount
{
    QVariant fuelId;  // null: none chosen
    QString fuelText; // the fuel as the user chose it, stored as the goods' name
    QDate date;
    std::optional<Decimal> amount;
    bool legal = false; // the legal amount ("Yasal Ötv")
};

// What keeps the amount from being saved, in the order the user is told:
// the fuel, the date, an amount above 0; empty when it can be saved.
QString ExciseAmountRefusal(const NewExciseAmount &entry);

// Stores the amount with the fuel's customs tariff number, in litres. Raises
// the refusal, the missing permission or a fuel that no longer exists.
void AddExciseAmount(const NewExciseAmount &entry);

// What keeps the amounts of a date from being removed: no date given.
QString ExciseDeleteRefusal(const QDate &date);

// Removes every amount of the day in one statement and returns how many went.
// Raises the refusal or the missing permission.
int DeleteExciseAmountsOn(const QDate &date);
