#pragma once

#include "LabourItemPass.h"
#include "ServicePriceDifference.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class MemTable;
class QObject;

// The tables the price-difference templates read for Madde 6: the labelled
// calculation lines of each labour item, the premium detail of disabled
// staff, the meal-exemption sheet, the summary per item and the pensioner
// deduction sheet. The line tables are details of the item list `QDosyaPoz`
// on DOSYA_POZ_ID; SATIRID numbers the rows in the order they were added.
struct Madde6PrintTables
{
    MemTable *lines = nullptr;         // M_Madde8Print
    MemTable *detail = nullptr;        // M_Madde8PrintDetay
    MemTable *mealExemption = nullptr; // M_Madde6GunlukYemekIstisna
    MemTable *summary = nullptr;       // mMadde6FFIcmal
    MemTable *pensioner = nullptr;     // mEmekliKesintiPrint

    void clear() const;
};

// The five tables, empty, under their templates' names as children of
// `parent`.
Madde6PrintTables NewMadde6PrintTables(QObject *parent);

// One labour item of the list as the print needs it.
struct Madde6PrintItem
{
    int itemId = 0;
    QString code, name, unit;
    QVariant surplusRate;        // ASGARI_UCRET_F_ORAN
    int staffType = 0;           // PERSONELTIP: 0 normal, 1 disabled, 2 retired
    int subItemKind = 0;         // ALT_KALEM_TIP
    QVariant pensionerDeduction; // TOPLAM_EMEKLI_KESINTI
};

// What the routines gave for one item: the first result row of its unit
// (empty when the item has no quantity in the payment), for a monthly item
// the pensioner form of the same calculation, and its periodic meal and
// transport rows (DONEMSELYEMEKYOLFF).
struct Madde6ItemResult
{
    QVariantMap row;
    QVariantMap pensionerRow;
    QList<QVariantMap> periodic;
};

// The unit's layout the print takes: the unit text compared exactly ("Ay"
// monthly, "Gün" daily, anything else hourly, as the stored templates
// expect), sub-item kinds 8 and 9 apart where the variant knows them.
LabourPage Madde6PrintPage(const QString &unit, int subItemKind, ServiceVariant variant);

// Empties the tables and fills them item by item in the list's order.
void BuildMadde6PrintTables(const Madde6PrintTables &tables, ServiceVariant variant,
                            const QList<Madde6PrintItem> &items,
                            const QHash<int, Madde6ItemResult> &results);
