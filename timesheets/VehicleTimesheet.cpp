/*
 * Adds up a rental row's day values and puts unknown plates into the vehicle pool. The totals are
 * pure calculation, while the pool insert runs its own transaction.
 */
#include "VehicleTimesheet.h"

#include "DbHelpers.h"
#include "TransactionGuard.h"

VehicleRowTotals VehicleRowTotalsOf(const QVariantList &dayValues, bool fazlaMesaiVar,
                                    const Decimal &asgariMiktar)
{
    VehicleRowTotals totals;
    for (const QVariant &value : dayValues) {
        const std::optional<Decimal> day =
            value.isNull() ? std::nullopt : Decimal::fromVariant(value);
        // Values 8, empty, -2 and 4 give 12; with a minimum of 10 and overtime paid, fazlaKm
        // becomes 2.
        if (day && *day > Decimal())
            totals.toplam += *day;
    }
    if (fazlaMesaiVar && totals.toplam > asgariMiktar)
        totals.fazlaKm = totals.toplam - asgariMiktar;
    return totals;
}

int AddPlatesToPool(const QStringList &plates)
{
    int added = 0;
    TransactionGuard tx;
    for (const QString &typed : plates) {
        const QString plate = typed.trimmed();
        // Checked per plate inside the transaction, so a plate typed twice is found on its second
        // turn and skipped.
        if (plate.isEmpty() || CountRecords(QStringLiteral("ARAC_HAVUZU WHERE PLAKA = :plaka"),
                                            {{QStringLiteral(":plaka"), plate}}) > 0)
            continue;
        ExecSql(QStringLiteral("INSERT INTO ARAC_HAVUZU (SIRA_NO, PLAKA) VALUES (:s, :plaka)"),
                {{QStringLiteral(":s"),
                  NextId(QStringLiteral("ARAC_HAVUZU"), QStringLiteral("SIRA_NO"))},
                 {QStringLiteral(":plaka"), plate}});
        ++added;
    }
    // Leaving the loop by an exception skips this commit, so the rows inserted so far are not
    // kept.
    tx.commit();
    return added;
}

QString PlatesAddedText()
{
    return QStringLiteral("Kayıtlı Olmayan Araçlar Havuza Kaydedilmiştir.\r"
                          "Detay Bilgilerini Lütfen Kontrol Etmeyi Unutmayınız..!");
}
