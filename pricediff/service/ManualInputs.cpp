/*
 * Loads, defaults and saves the manual inputs of one labour item in a payment. A row is read
 * together with its version, changed in memory, and written back only if that version still holds,
 * so the row passed to a store function must come from the matching read. Empty values travel as
 * empty optionals and end up as NULL, distinct from 0. The payment-wide reset works differently:
 * it rewrites all quantity rows in one statement without checking versions.
 */
#include "ManualInputs.h"

#include "DbHelpers.h"
#include "RowVersion.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

namespace {

// Stored and defaulted with the other rates, but kept out of PremiumRateLines, so it is added by
// hand in rateColumns.
const QString kSsk = QStringLiteral("SSK_ISVEREN_ORANI");

// NULL has to stay empty here; turning it into 0 would write a real 0 back on the next save.
std::optional<Decimal> optionalDecimal(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return Decimal::fromVariant(value);
}

// The number is bound as text and cast in the SQL, so it does not pass through a binary double on
// the client. An empty value binds a null string, which the cast turns into NULL.
QVariant bound(const std::optional<Decimal> &value)
{
    return value ? QVariant(value->toString()) : QVariant(QMetaType::fromType<QString>());
}

// Every rate column of the row, base and current.
QStringList rateColumns()
{
    QStringList columns;
    // A line added to PremiumRateLines enters every query built from this list, so the table needs
    // its T_ and G_ columns and the query in DefaultPremiumRates needs both aliases.
    for (const PremiumRateLine &line : PremiumRateLines())
        columns << QLatin1String(line.column);
    columns << kSsk;
    QStringList prefixed;
    // Six names with two prefixes give twelve columns, all T_ ones first. The same strings serve
    // as SQL column names, parameter suffixes and keys of the rates hash, so they must match
    // exactly.
    for (const QString &prefix : {QStringLiteral("T_"), QStringLiteral("G_")})
        for (const QString &column : columns)
            prefixed << prefix + column;
    return prefixed;
}

SqlParams rowKey(int paymentId, int itemId)
{
    return {{QStringLiteral(":PrmHakedisID"), paymentId},
            {QStringLiteral(":PrmDosyaPozID"), itemId}};
}

void addRates(SqlParams &params, const PremiumRateRow &row)
{
    // A column missing from the hash gives an empty optional, so it is stored as NULL rather than
    // left unchanged.
    for (const QString &column : rateColumns())
        params.insert(QStringLiteral(":Prm") + column, bound(row.rates.value(column)));
}

} // namespace

// A namespace-level const is private to its source file by default; the extern declaration in the
// header is what lets other files link to this one.
const QString kNoProfitWithoutPrice =
    QStringLiteral("Sözleşme Bedeli 0 olduğundan Yüklenici Kârı hesaplanamaz.");

const QList<PremiumRateLine> &PremiumRateLines()
{
    // Column names are read as Latin-1 and must stay plain ASCII; the captions hold Turkish
    // letters outside Latin-1 and need decoding as UTF-8.
    static const QList<PremiumRateLine> lines = {
        {"ASGARI_UCRET_F_ORAN", "Asgari Ücretin % Fazlası"},
        {"MAL_YAS_OLUM_PRIM", "Malülük Yaşlılık Ölüm Sig. Primi"},
        {"GENEL_SAGLIK_S_PRIM", "Genel Sağlık ve Sigorta Primi"},
        {"KISA_VADELI_S_PRIM", "Kısa Vadeli Sigorta Risk Prim Oranı"},
        {"ISVEREN_ISSIZLIK_PRIM", "İşveren İşsizlik Primi"}};
    return lines;
}

PremiumRateRow ReadPremiumRateRow(int paymentId, int itemId)
{
    // xmin is PostgreSQL's system column naming the transaction that wrote the row version. It
    // changes when another transaction updates the row, which makes it usable as a version without
    // a column of its own.
    const auto query = CreateParamQuery(
        QStringLiteral("SELECT xmin::text AS VERSIYON, %1 FROM POZ_GUNCEL_ISVEREN_ORANI "
                       "WHERE HAKEDIS_ID = :PrmHakedisID AND DOSYA_POZ_ID = :PrmDosyaPozID "
                       "LIMIT 1")
            .arg(rateColumns().join(QStringLiteral(", "))),
        rowKey(paymentId, itemId), true);
    PremiumRateRow row;
    if (query->isEmpty())
        return row;
    row.exists = true;
    row.version = query->value(QStringLiteral("VERSIYON")).toString();
    for (const QString &column : rateColumns())
        row.rates.insert(column, optionalDecimal(query->value(column)));
    return row;
}

// The exists flag of the row passed in chooses between update and insert, so it must still be what
// the read set. All twelve rate columns are written either way, not just the changed ones.
PremiumRateRow StorePremiumRateRow(int fileId, int paymentId, int itemId, const PremiumRateRow &row)
{
    SqlParams params = rowKey(paymentId, itemId);
    addRates(params, row);
    QStringList sets, values;
    // Both lists are filled in the order of rateColumns; the insert relies on it, because its
    // column list is built from that function and its values from here.
    for (const QString &column : rateColumns()) {
        sets << QStringLiteral("%1 = CAST(:Prm%1 AS double precision)").arg(column);
        values << QStringLiteral("CAST(:Prm%1 AS double precision)").arg(column);
    }
    if (row.exists) {
        params.insert(kRowVersionParam, RowVersionsParam({row.version}));
        const int updated = ExecSqlRowsAffected(
            QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET %1 WHERE HAKEDIS_ID = "
                           ":PrmHakedisID AND DOSYA_POZ_ID = :PrmDosyaPozID AND ")
                    .arg(sets.join(QStringLiteral(", "))) +
                kRowVersionCondition,
            params);
        // No row matched, so it was either changed or deleted meanwhile. Reading it again tells
        // the two apart: the error gets true when the row is gone.
        if (updated == 0)
            throw RowChangedError(!ReadPremiumRateRow(paymentId, itemId).exists);
    } else {
        params.insert(QStringLiteral(":PrmDosyaID"), fileId);
        ExecSql(
            QStringLiteral("INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_ID, HAKEDIS_ID, "
                           "DOSYA_POZ_ID, %1) VALUES (:PrmDosyaID, :PrmHakedisID, "
                           ":PrmDosyaPozID, %2)")
                .arg(rateColumns().join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
            params);
    }
    // The write gave the row a new version, so the caller must go on with this result; saving
    // again with the old row would be refused as changed.
    return ReadPremiumRateRow(paymentId, itemId);
}

// Each lateral join picks the newest rate row dated on or before its day, the higher ID winning on
// equal dates. With rates from 2025-01-01 and 2025-07-01, a tender on 2025-03-15 and a payment
// start on 2025-08-01, T_ takes the January rates and G_ the July ones. If no rate is old enough,
// the columns come back NULL. The previous payment must start strictly earlier, so the current one
// never serves as its own source. Nothing is stored here.
PremiumRateRow DefaultPremiumRates(int fileId, int paymentId, int itemId, const PremiumRateRow &row)
{
    // The same rules the screen follows when it makes a row for the item.
    const auto query = CreateParamQuery(
        QStringLiteral(
            "SELECT t.SIGORTA_RISK_PRIM_ORAN AS T_KISA_VADELI_S_PRIM, "
            "t.ISVEREN_ISSIZ_PRIM AS T_ISVEREN_ISSIZLIK_PRIM, t.GSS_PRIM AS T_GENEL_SAGLIK_S_PRIM, "
            "t.MAL_YAS_OLUM_PRIM AS T_MAL_YAS_OLUM_PRIM, t.SSK_ISVEREN_ORANI AS "
            "T_SSK_ISVEREN_ORANI, "
            "g.SIGORTA_RISK_PRIM_ORAN AS G_KISA_VADELI_S_PRIM, "
            "g.ISVEREN_ISSIZ_PRIM AS G_ISVEREN_ISSIZLIK_PRIM, g.GSS_PRIM AS G_GENEL_SAGLIK_S_PRIM, "
            "g.MAL_YAS_OLUM_PRIM AS G_MAL_YAS_OLUM_PRIM, g.SSK_ISVEREN_ORANI AS "
            "G_SSK_ISVEREN_ORANI, "
            "coalesce(prev.T_ASGARI_UCRET_F_ORAN, p.ASGARI_UCRET_F_ORAN, 0) AS "
            "T_ASGARI_UCRET_F_ORAN, "
            "coalesce(prev.G_ASGARI_UCRET_F_ORAN, p.ASGARI_UCRET_F_ORAN, 0) AS "
            "G_ASGARI_UCRET_F_ORAN "
            "FROM DOSYA_POZ p JOIN DOSYA f ON f.DOSYA_ID = :PrmDosyaID "
            "JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = :PrmHakedisID "
            "LEFT JOIN LATERAL (SELECT x.* FROM ISVEREN_PRIM_FARKLARI x "
            "WHERE x.TARIH <= f.IHALE_TARIHI AND x.PERSONEL_TIP = coalesce(p.PERSONELTIP, 0) "
            "ORDER BY x.TARIH DESC, x.ID DESC LIMIT 1) t ON true "
            "LEFT JOIN LATERAL (SELECT x.* FROM ISVEREN_PRIM_FARKLARI x "
            "WHERE x.TARIH <= h.BAS_TARIHI AND x.PERSONEL_TIP = coalesce(p.PERSONELTIP, 0) "
            "ORDER BY x.TARIH DESC, x.ID DESC LIMIT 1) g ON true "
            "LEFT JOIN LATERAL (SELECT o.T_ASGARI_UCRET_F_ORAN, o.G_ASGARI_UCRET_F_ORAN "
            "FROM POZ_GUNCEL_ISVEREN_ORANI o JOIN DOSYA_HAKEDIS oh ON oh.HAKEDIS_ID = o.HAKEDIS_ID "
            "WHERE o.DOSYA_POZ_ID = p.DOSYA_POZ_ID AND oh.DOSYA_ID = p.DOSYA_ID "
            "AND oh.BAS_TARIHI < h.BAS_TARIHI ORDER BY oh.BAS_TARIHI DESC LIMIT 1) prev ON true "
            "WHERE p.DOSYA_POZ_ID = :PrmDosyaPozID"),
        {{QStringLiteral(":PrmDosyaID"), fileId},
         {QStringLiteral(":PrmHakedisID"), paymentId},
         {QStringLiteral(":PrmDosyaPozID"), itemId}},
        true);
    // Starting from a copy keeps the exists flag and version, so a later store still updates or
    // inserts as the original row would. The copy is returned unchanged when the item, file or
    // payment is not found.
    PremiumRateRow defaults = row;
    if (query->isEmpty())
        return defaults;
    // Replaces all twelve rates, including with empty values, so nothing typed earlier survives.
    // The aliases in the query have to equal these names.
    for (const QString &column : rateColumns())
        defaults.rates.insert(column, optionalDecimal(query->value(column)));
    return defaults;
}

QuantityRow ReadQuantityRow(int paymentId, int itemId)
{
    const auto query = CreateParamQuery(
        QStringLiteral("SELECT METRAJ_ID, xmin::text AS VERSIYON, MIKTAR_MADDE6, FFKESINTI_GUN, "
                       "ISTISNAYA_ESAS_GUN, EMEKLI_KESINTI_SAYI, EMEKLI_EKSIK_KESINTI_SAYI, "
                       "coalesce(FFKESINTI_GUN_FLG, 0) AS FFKESINTI_GUN_FLG, "
                       "coalesce(ISTISNAYA_ESAS_GUN_FLG, 0) AS ISTISNAYA_ESAS_GUN_FLG "
                       "FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :PrmHakedisID "
                       "AND DOSYA_POZ_ID = :PrmDosyaPozID"),
        rowKey(paymentId, itemId), true);
    QuantityRow row;
    if (query->isEmpty())
        return row;
    const auto number = [&query](const char *column) {
        return optionalDecimal(query->value(QLatin1String(column)));
    };
    row.exists = true;
    // The store finds the row by this id, not by payment and item.
    row.metrajId = query->value(QStringLiteral("METRAJ_ID")).toInt();
    row.version = query->value(QStringLiteral("VERSIYON")).toString();
    row.miktarMadde6 = number("MIKTAR_MADDE6");
    row.ffKesintiGun = number("FFKESINTI_GUN");
    row.istisnayaEsasGun = number("ISTISNAYA_ESAS_GUN");
    row.emekliKesintiSayi = number("EMEKLI_KESINTI_SAYI");
    row.emekliEksikKesintiSayi = number("EMEKLI_EKSIK_KESINTI_SAYI");
    // Any non-zero flag counts as manual; the store writes it back as 1.
    row.ffKesintiGunManual = query->value(QStringLiteral("FFKESINTI_GUN_FLG")).toInt() != 0;
    row.istisnayaEsasGunManual =
        query->value(QStringLiteral("ISTISNAYA_ESAS_GUN_FLG")).toInt() != 0;
    return row;
}

void StartFromComputedDeductionDays(QuantityRow &row, const std::optional<Decimal> &computed)
{
    // The value is set directly because TypeDeductionDays would mark it manual. The test on
    // computed asks whether there is a result, not whether it is non-zero: a computed 0 replaces
    // the stored days.
    if (row.exists && !row.ffKesintiGunManual && computed)
        row.ffKesintiGun = computed;
}

void TypeDeductionDays(QuantityRow &row, const std::optional<Decimal> &days)
{
    // Clearing the field also counts as typing: the days become NULL and the row is still manual.
    row.ffKesintiGun = days;
    row.ffKesintiGunManual = true;
}

void TypeExemptionDays(QuantityRow &row, const std::optional<Decimal> &days)
{
    row.istisnayaEsasGun = days;
    row.istisnayaEsasGunManual = true;
}

void StoreQuantityRow(const QuantityRow &row)
{
    // Unlike the premium rates, a missing quantity row is not created; the call ends without
    // writing or reporting anything.
    if (!row.exists)
        return;
    // The values and both manual flags go out in one statement, so a day count is never stored
    // apart from its mark.
    const int updated = ExecSqlRowsAffected(
        QStringLiteral(
            "UPDATE HAKEDIS_METRAJ SET MIKTAR_MADDE6 = CAST(:PrmMiktar AS numeric), "
            "FFKESINTI_GUN = CAST(:PrmKesinti AS numeric), "
            "ISTISNAYA_ESAS_GUN = CAST(:PrmIstisna AS numeric), "
            "EMEKLI_KESINTI_SAYI = CAST(:PrmEmekli AS numeric), "
            "EMEKLI_EKSIK_KESINTI_SAYI = CAST(:PrmEmekliEksik AS numeric), "
            "FFKESINTI_GUN_FLG = :PrmKesintiFlg, ISTISNAYA_ESAS_GUN_FLG = :PrmIstisnaFlg "
            "WHERE METRAJ_ID = :PrmMetrajID AND ") +
            kRowVersionCondition,
        {{QStringLiteral(":PrmMiktar"), bound(row.miktarMadde6)},
         {QStringLiteral(":PrmKesinti"), bound(row.ffKesintiGun)},
         {QStringLiteral(":PrmIstisna"), bound(row.istisnayaEsasGun)},
         {QStringLiteral(":PrmEmekli"), bound(row.emekliKesintiSayi)},
         {QStringLiteral(":PrmEmekliEksik"), bound(row.emekliEksikKesintiSayi)},
         {QStringLiteral(":PrmKesintiFlg"), row.ffKesintiGunManual ? 1 : 0},
         {QStringLiteral(":PrmIstisnaFlg"), row.istisnayaEsasGunManual ? 1 : 0},
         {QStringLiteral(":PrmMetrajID"), row.metrajId},
         {kRowVersionParam, RowVersionsParam({row.version})}});
    // A count of 0 means that the id and version no longer match a row together.
    CheckVersionedWrite(updated, QStringLiteral("HAKEDIS_METRAJ"), QStringLiteral("METRAJ_ID"),
                        row.metrajId);
}

// The inner query gives each quantity row its sub-item's quantity Q; with Q = -3.456 the deduction
// days become 3.46 and the exemption days -3.456. The sub-item is chosen before its quantity is
// looked up, so when the first one has none in this payment the result is 0, even if a later
// sub-item has one. Rows change without a version check, and their versions move on, so a
// QuantityRow read earlier must be read again before it is stored.
void ResetPaymentQuantities(int paymentId)
{
    TransactionGuard tx;
    // The first sub-item: by its "/1" code or as the item's sub-item of
    // kind 1, the earliest made when there are several.
    ExecSql(QStringLiteral(
                "UPDATE HAKEDIS_METRAJ m SET MIKTAR_MADDE6 = coalesce(m.MIKTAR, 0), "
                "FFKESINTI_GUN_FLG = 0, ISTISNAYA_ESAS_GUN_FLG = 0, "
                "FFKESINTI_GUN = coalesce(round(abs(s.Q), 2), 0), "
                "ISTISNAYA_ESAS_GUN = coalesce(s.Q, 0) "
                "FROM (SELECT x.METRAJ_ID, "
                "(SELECT CAST(sm.MIKTAR AS numeric) FROM DOSYA_POZ sp "
                "LEFT JOIN HAKEDIS_METRAJ sm ON sm.DOSYA_POZ_ID = sp.DOSYA_POZ_ID "
                "AND sm.HAKEDIS_ID = x.HAKEDIS_ID "
                "WHERE sp.DOSYA_ID = p.DOSYA_ID AND (sp.KODU = p.KODU || '/1' "
                "OR (sp.POZ_ID = p.DOSYA_POZ_ID AND sp.ALT_KALEM_TIP = 1)) "
                "ORDER BY sp.DOSYA_POZ_ID LIMIT 1) AS Q "
                "FROM HAKEDIS_METRAJ x LEFT JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = x.DOSYA_POZ_ID "
                "WHERE x.HAKEDIS_ID = :PrmHakedisID) s "
                "WHERE m.METRAJ_ID = s.METRAJ_ID"),
            {{QStringLiteral(":PrmHakedisID"), paymentId}});
    tx.commit();
}

DecimalDigits ShownDecimalDigits(const DecimalDigits &stored)
{
    // Works on a copy, so the stored counts stay as they are. The other four counts may show 0.
    DecimalDigits shown = stored;
    if (shown.tediye == 0)
        shown.tediye = 2;
    if (shown.ikramiye == 0)
        shown.ikramiye = 2;
    return shown;
}

// The rate is a share of the contract price, not of the cost: price 1200 and cost 1000 give 200 x
// 100 / 1200 = 16.66667. A cost above the price gives a negative rate, so 1000 and 1200 give -20.
std::optional<Decimal> ContractorProfitRate(const Decimal &contractPrice,
                                            const Decimal &estimatedCost)
{
    // Keeps the division below from meeting 0 and also refuses negative prices.
    if (contractPrice <= Decimal())
        return std::nullopt;
    return ((contractPrice - estimatedCost) * Decimal(100) / contractPrice).rounded(5);
}
