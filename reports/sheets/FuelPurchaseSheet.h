#pragma once

#include "Decimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The fuel purchase table of a file: its fuel items (AKARYAKIT_ID above 0)
// and the payments up to the active one, each with what it bought of every
// item.
struct FuelPurchaseTable
{
    struct Item
    {
        int id = 0;
        QString code, name, unit;
        std::optional<Decimal> contractQuantity, unitPrice;
    };
    struct Cell
    {
        std::optional<Decimal> quantity, amount, priceDifference;
    };
    struct Payment
    {
        int id = 0;
        QString number;
        QDate start, end;
        QHash<int, Cell> cells; // by item; an item without a quantity row has none
        Decimal quantityTotal, amountTotal, priceDifferenceTotal;
    };
    QList<Item> items;
    QList<Payment> payments;
};

// A payment number read as a whole number; one that is none counts as 999999,
// after every numbered payment.
int PaymentOrderNumber(const QString &number);

// The payments whose number comes no later than the active one's, in that
// order (then by id). Amounts are the current cumulative quantity times the
// unit price less the previous one times it, each rounded to the money
// decimals.
FuelPurchaseTable ReadFuelPurchases(int dosyaId, const QString &activePaymentNumber);

// Sheet "Rapor" as the procurement office keeps it.
void WriteFuelPurchaseSheet(const FuelPurchaseTable &table, const QString &path);
