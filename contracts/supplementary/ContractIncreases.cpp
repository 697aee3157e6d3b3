/*
 * Manages increases and decreases of a contract: what each changes per item, what it adds to the
 * price, and the carrying of its quantities into the contract's items. StoreIncreaseTotal reduces
 * the item rows to one amount and rate and tests them against the ceiling; TransferIncrease builds
 * on it, marks the increase with AKTARILDI = 1 and sets the items' MIKTAR. Deleting an increase or
 * taking an item out of it goes through restoreItems, which recalculates MIKTAR from the original
 * quantity and the other carried-over increases. That recalculation reads the detail rows, so it
 * has to run before they are deleted.
 */
#include "ContractIncreases.h"

#include "ApprovalNumbers.h"
#include "DbHelpers.h"
#include "TransactionGuard.h"

const QString kUntransferredIncreaseText =
    QStringLiteral("Aktarılmamış Sözleşme Artışınız Mevcuttur. Yeni Artış Tanımlayamazsınız!..");
const QString kNothingToTransferText =
    QStringLiteral("Aktarılacak bir Artış/Azalış Mevcut Değildir..!\rLütfen Artan veya Azalan "
                   "Miktarlarından Birini Girdiğinizden Emin Olunuz.");

namespace {

SqlParams fileParam(int dosyaId)
{
    return {{QStringLiteral(":PrmDosyaID"), dosyaId}};
}

SqlParams increaseParam(int artisId)
{
    return {{QStringLiteral(":PrmArtisID"), artisId}};
}

// Item prices are stored as double precision; the amounts take them exact.
const QString kItemAmounts = QStringLiteral(
    "round(P.BIRIM_FIYATI::numeric * coalesce(D.MIKTAR_ARTAN, 0), 2) AS TUTAR_ARTAN, "
    "round(P.BIRIM_FIYATI::numeric * coalesce(D.MIKTAR_AZALAN, 0), 2) AS TUTAR_AZALAN");

QString changedItemsSql(const QString &condition)
{
    // %1 takes the two amount columns and %2 the condition, both filled in one pass. Each product
    // is rounded before adding, so TOPLAM agrees with the columns beside it: at price 10.005,
    // quantity 1 and increase 1 give 10.01 + 10.01 = 20.02, where rounding the sum would give
    // 20.01.
    return QStringLiteral(
               "SELECT D.ID, D.DOSYA_SOZLESME_ARTIS_ID, D.DOSYA_POZ_ID, D.MIKTAR_ARTAN, "
               "D.MIKTAR_AZALAN, P.KODU, P.TANIMI, P.BIRIM, P.BIRIM_FIYATI::numeric AS "
               "BIRIM_FIYATI, P.MIKTAR, A.ONAY_NO, A.ONAY_TARIHI, "
               "round(P.BIRIM_FIYATI::numeric * coalesce(P.MIKTAR, 0)::numeric, 2) AS POZ_TOPLAM, "
               "%1, "
               "round(P.BIRIM_FIYATI::numeric * coalesce(P.MIKTAR, 0)::numeric, 2) + "
               "round(P.BIRIM_FIYATI::numeric * coalesce(D.MIKTAR_ARTAN, 0), 2) - "
               "round(P.BIRIM_FIYATI::numeric * coalesce(D.MIKTAR_AZALAN, 0), 2) AS TOPLAM "
               "FROM DOSYA_SOZLESME_ARTIS_DETAY D "
               "JOIN DOSYA_SOZLESME_ARTIS A ON A.ID = D.DOSYA_SOZLESME_ARTIS_ID "
               "JOIN DOSYA_POZ P ON P.DOSYA_POZ_ID = D.DOSYA_POZ_ID "
               "WHERE A.DOSYA_ID = :PrmDosyaID AND %2 ORDER BY A.ONAY_TARIHI NULLS FIRST, A.ID, "
               "P.KODU")
        .arg(kItemAmounts, condition);
}

// Increase minus decrease over the increase's item rows, each amount to kuruş.
Decimal detailBalance(int artisId)
{
    // For an increase without item rows the SQL sums are null; the 0 is the default passed for
    // that case. The result is negative when the decreases outweigh the increases.
    return fieldToDecimal(QueryScalarDefault(
        QStringLiteral("SELECT sum(round(P.BIRIM_FIYATI::numeric * coalesce(D.MIKTAR_ARTAN, 0), "
                       "2)) - sum(round(P.BIRIM_FIYATI::numeric * coalesce(D.MIKTAR_AZALAN, 0), "
                       "2)) FROM DOSYA_SOZLESME_ARTIS_DETAY D JOIN DOSYA_POZ P ON P.DOSYA_POZ_ID "
                       "= D.DOSYA_POZ_ID WHERE D.DOSYA_SOZLESME_ARTIS_ID = :PrmArtisID"),
        0, increaseParam(artisId)));
}

} // namespace

QString IncreaseListSql()
{
    // The window sums run from the first increase down to and including the row itself, carried
    // over or not. With a price of 1000 and increases of 100 and 50, K_TUTAR is 100 then 150 and
    // the total price 1100 then 1150. Window and list must keep the same order, undated increases
    // first and then by ID, or the sums would not grow down the list.
    return QStringLiteral(
        "SELECT A.ID, A.DOSYA_ID, A.HAKEDIS_ID, A.ONAY_TARIHI, A.ONAY_NO, A.EK_SOZLESME_BEDELI, "
        "A.AKTARILDI, A.TMP_ID, A.EK_SOZLESME_ORANI, A.IS_ARTIS_GEREKCESI, A.IS_ARTIS_TUR_TUTAR, "
        "A.HARCAMA_YETKILI, A.HARCAMA_YETKILI_UNVAN, A.ONAY, A.ONAY_UNVAN, "
        "A.DAMGA_ORAN::numeric AS DAMGA_ORAN, A.EK_KESIN_ORAN::numeric AS EK_KESIN_ORAN, "
        "F.SOZLESME_BEDELI AS L_ILKSOZLESMEBEDELI, "
        "coalesce(F.SOZLESME_BEDELI, 0) + A.K_TUTAR AS TOPLAM_SOZLESME_BEDELI, "
        "A.K_TUTAR AS ONCEKI_TOPLAM_ARTISLAR, A.K_ORAN AS ONCEKI_TOPLAM_ORANLAR "
        "FROM (SELECT S.*, sum(coalesce(S.EK_SOZLESME_BEDELI, 0)) OVER W AS K_TUTAR, "
        "sum(coalesce(S.EK_SOZLESME_ORANI, 0)) OVER W AS K_ORAN FROM DOSYA_SOZLESME_ARTIS S "
        "WHERE S.DOSYA_ID = :PrmDosyaID WINDOW W AS (ORDER BY S.ONAY_TARIHI NULLS FIRST, S.ID "
        "ROWS UNBOUNDED PRECEDING)) A JOIN DOSYA F ON F.DOSYA_ID = A.DOSYA_ID "
        "ORDER BY A.ONAY_TARIHI NULLS FIRST, A.ID");
}

QString IncreaseDetailSql()
{
    // The lateral subquery X names the function's three results once, so that YENI_MIKTAR can be
    // reused in the amounts. T totals the item's quantities over the file's other increases,
    // counting only those carried over and leaving this one out. As in the item lists, each
    // product is rounded before TOPLAM adds them.
    return QStringLiteral(
               "SELECT D.ID, D.DOSYA_SOZLESME_ARTIS_ID, D.DOSYA_POZ_ID, D.MIKTAR_ARTAN, "
               "D.MIKTAR_AZALAN, P.KODU, P.TANIMI, P.BIRIM, P.BIRIM_FIYATI::numeric AS "
               "BIRIM_FIYATI, P.EK_POZ, P.ORJ_MIKTAR, X.YENI_MIKTAR, X.ONCEDEN_ARTAN, "
               "X.ONCEDEN_AZALAN, T.TOPLAM_MIKTAR_ARTAN, T.TOPLAM_MIKTAR_AZALAN, "
               "round(P.BIRIM_FIYATI::numeric * X.YENI_MIKTAR, 2) AS POZ_TOPLAM, %1, "
               "round(P.BIRIM_FIYATI::numeric * X.YENI_MIKTAR, 2) + "
               "round(P.BIRIM_FIYATI::numeric * coalesce(D.MIKTAR_ARTAN, 0), 2) - "
               "round(P.BIRIM_FIYATI::numeric * coalesce(D.MIKTAR_AZALAN, 0), 2) AS TOPLAM "
               "FROM DOSYA_SOZLESME_ARTIS_DETAY D "
               "JOIN DOSYA_SOZLESME_ARTIS A ON A.ID = D.DOSYA_SOZLESME_ARTIS_ID "
               "JOIN DOSYA_POZ P ON P.DOSYA_POZ_ID = D.DOSYA_POZ_ID "
               "CROSS JOIN LATERAL (SELECT "
               "FN_SOZLESME_ARTAN_AZALAN(A.DOSYA_ID, D.DOSYA_POZ_ID, A.ID, 3) AS YENI_MIKTAR, "
               "FN_SOZLESME_ARTAN_AZALAN(A.DOSYA_ID, D.DOSYA_POZ_ID, A.ID, 1) AS ONCEDEN_ARTAN, "
               "FN_SOZLESME_ARTAN_AZALAN(A.DOSYA_ID, D.DOSYA_POZ_ID, A.ID, 2) AS ONCEDEN_AZALAN) X "
               "CROSS JOIN LATERAL (SELECT coalesce(sum(O.MIKTAR_ARTAN), 0) AS "
               "TOPLAM_MIKTAR_ARTAN, coalesce(sum(O.MIKTAR_AZALAN), 0) AS TOPLAM_MIKTAR_AZALAN "
               "FROM DOSYA_SOZLESME_ARTIS_DETAY O JOIN DOSYA_SOZLESME_ARTIS OA ON OA.ID = "
               "O.DOSYA_SOZLESME_ARTIS_ID WHERE OA.DOSYA_ID = A.DOSYA_ID AND OA.AKTARILDI = 1 "
               "AND OA.ID <> A.ID AND O.DOSYA_POZ_ID = D.DOSYA_POZ_ID) T "
               "WHERE D.DOSYA_SOZLESME_ARTIS_ID = :PrmArtisID ORDER BY P.KODU, D.ID")
        .arg(kItemAmounts);
}

QString IncreasedItemsSql()
{
    // A null quantity fails the comparison and drops out. An item with both quantities above 0
    // appears here and in DecreasedItemsSql.
    return changedItemsSql(QStringLiteral("D.MIKTAR_ARTAN > 0"));
}

QString DecreasedItemsSql()
{
    return changedItemsSql(QStringLiteral("D.MIKTAR_AZALAN > 0"));
}

void FillIncreaseDetails(int dosyaId)
{
    // The id is the session's own integer; a procedure call cannot be prepared.
    ExecSql(QStringLiteral("CALL SP_DOSYA_SOZLESME_ARTIS_DETAY(%1)").arg(dosyaId));
}

// Refuses only when two things hold together: the current increase has a quantity above 0, and the
// file has an increase not yet carried over. An increase whose quantities are all empty or 0
// therefore never leads to a refusal.
std::optional<QString> NewIncreaseRefusal(int dosyaId, int currentArtisId)
{
    const SqlParams current = increaseParam(currentArtisId);
    const QString detail =
        QStringLiteral("DOSYA_SOZLESME_ARTIS_DETAY WHERE DOSYA_SOZLESME_ARTIS_ID = :PrmArtisID");
    if (SumField(detail, QStringLiteral("MIKTAR_ARTAN"), current) <= Decimal() &&
        SumField(detail, QStringLiteral("MIKTAR_AZALAN"), current) <= Decimal())
        return std::nullopt;
    // A null AKTARILDI counts as not carried over.
    if (CountRecords(QStringLiteral("DOSYA_SOZLESME_ARTIS WHERE DOSYA_ID = :PrmDosyaID AND "
                                    "coalesce(AKTARILDI, 0) = 0"),
                     fileParam(dosyaId)) == 0)
        return std::nullopt;
    return kUntransferredIncreaseText;
}

QString NextIncreaseNumber(int dosyaId)
{
    QStringList numbers;
    QSqlQuery query = runSql(
        QStringLiteral("SELECT ONAY_NO FROM DOSYA_SOZLESME_ARTIS WHERE DOSYA_ID = :PrmDosyaID"),
        fileParam(dosyaId));
    // The rows need no order, since NextApprovalNumber compares them itself; a null number arrives
    // as empty text and is passed over there.
    while (query.next())
        numbers << query.value(0).toString();
    return NextApprovalNumber(numbers);
}

bool IncreaseNumberTaken(int dosyaId, int artisId, const QString &onayNo)
{
    // The increase's own row is left out, so saving it with its number unchanged is no clash. The
    // comparison is on the exact text: "07" and "7" count as different.
    return CountRecords(QStringLiteral("DOSYA_SOZLESME_ARTIS WHERE DOSYA_ID = :PrmDosyaID AND ID "
                                       "<> :PrmArtisID AND ONAY_NO = :PrmOnayNo"),
                        {{QStringLiteral(":PrmDosyaID"), dosyaId},
                         {QStringLiteral(":PrmArtisID"), artisId},
                         {QStringLiteral(":PrmOnayNo"), onayNo}}) > 0;
}

IncreaseTotalResult StoreIncreaseTotal(int dosyaId, int artisId, const IncreaseCeiling &ceiling)
{
    IncreaseTotalResult result;
    const Decimal balance = Round2(detailBalance(artisId));
    // Returns with the result's initial outcome and writes nothing, which also stops
    // TransferIncrease from going on.
    if (balance.isZero())
        return result;
    const Decimal others = SumField(
        QStringLiteral("DOSYA_SOZLESME_ARTIS WHERE DOSYA_ID = :PrmDosyaID AND ID <> :PrmArtisID"),
        QStringLiteral("EK_SOZLESME_BEDELI"),
        {{QStringLiteral(":PrmDosyaID"), dosyaId}, {QStringLiteral(":PrmArtisID"), artisId}});
    result.amount = balance;
    result.rate = RateOf(balance, ceiling.price());
    // The ceiling is tested on all the file's increases together: with 300.00 up and 100.00 down
    // the balance is 200.00, and with 500.00 stored on the others the test is made on 700.00. A
    // refusal still carries the amount and rate, but leaves the database unchanged.
    if (ceiling.exceededBy(Round2(others) + balance)) {
        result.outcome = IncreaseTotalResult::CeilingExceeded;
        return result;
    }
    ExecSql(QStringLiteral("UPDATE DOSYA_SOZLESME_ARTIS SET EK_SOZLESME_BEDELI = :PrmTutar, "
                           "EK_SOZLESME_ORANI = :PrmOran WHERE ID = :PrmArtisID"),
            {{QStringLiteral(":PrmTutar"), QVariant::fromValue(result.amount)},
             {QStringLiteral(":PrmOran"), QVariant::fromValue(result.rate)},
             {QStringLiteral(":PrmArtisID"), artisId}});
    result.outcome = IncreaseTotalResult::Stored;
    return result;
}

IncreaseTotalResult TransferIncrease(int dosyaId, int artisId, const IncreaseCeiling &ceiling)
{
    // Amount, mark and item quantities belong together, so they share one transaction that is
    // committed at the end only.
    TransactionGuard tx;
    const IncreaseTotalResult total = StoreIncreaseTotal(dosyaId, artisId, ceiling);
    if (total.outcome != IncreaseTotalResult::Stored)
        return total;
    ExecSql(QStringLiteral("UPDATE DOSYA_SOZLESME_ARTIS SET AKTARILDI = 1 WHERE ID = :PrmArtisID"),
            increaseParam(artisId));
    // MIKTAR is set, not added to: a function result of 100 with 20 up and 5 down gives 115,
    // whatever the item held before. Each item should have a single detail row in the increase,
    // because UPDATE ... FROM applies just one of several matches.
    ExecSql(QStringLiteral(
                "UPDATE DOSYA_POZ P SET MIKTAR = FN_SOZLESME_ARTAN_AZALAN(A.DOSYA_ID, "
                "D.DOSYA_POZ_ID, A.ID, 3) + coalesce(D.MIKTAR_ARTAN, 0) - "
                "coalesce(D.MIKTAR_AZALAN, 0) FROM DOSYA_SOZLESME_ARTIS_DETAY D JOIN "
                "DOSYA_SOZLESME_ARTIS A ON A.ID = D.DOSYA_SOZLESME_ARTIS_ID WHERE "
                "D.DOSYA_SOZLESME_ARTIS_ID = :PrmArtisID AND P.DOSYA_POZ_ID = D.DOSYA_POZ_ID"),
            increaseParam(artisId));
    tx.commit();
    return total;
}

namespace {

// The restore of the items of a carried-over increase; pozCondition narrows
// it to one item.
void restoreItems(int artisId, const QString &pozCondition, const SqlParams &extra)
{
    SqlParams params = increaseParam(artisId);
    params.insert(extra);
    // The quantity is rebuilt without this increase rather than subtracted from. With an original
    // 100, another carried-over increase of +20 and -5, and this one of +30, an item at 145 goes
    // back to 115. An increase that was not carried over matches no row, so its items stay
    // untouched.
    ExecSql(QStringLiteral(
                "UPDATE DOSYA_POZ P SET MIKTAR = coalesce(P.ORJ_MIKTAR, 0) + "
                "coalesce((SELECT sum(O.MIKTAR_ARTAN) - sum(O.MIKTAR_AZALAN) FROM "
                "DOSYA_SOZLESME_ARTIS_DETAY O JOIN DOSYA_SOZLESME_ARTIS OA ON OA.ID = "
                "O.DOSYA_SOZLESME_ARTIS_ID WHERE OA.DOSYA_ID = A.DOSYA_ID AND OA.AKTARILDI = 1 "
                "AND OA.ID <> A.ID AND O.DOSYA_POZ_ID = P.DOSYA_POZ_ID), 0) "
                "FROM DOSYA_SOZLESME_ARTIS_DETAY D JOIN DOSYA_SOZLESME_ARTIS A ON A.ID = "
                "D.DOSYA_SOZLESME_ARTIS_ID WHERE D.DOSYA_SOZLESME_ARTIS_ID = :PrmArtisID AND "
                "A.AKTARILDI = 1 AND P.DOSYA_POZ_ID = D.DOSYA_POZ_ID") +
                pozCondition,
            params);
}

} // namespace

void RestoreIncreaseItem(int artisId, int dosyaPozId)
{
    // The item is found through its detail row in the increase; once that row is gone this changes
    // nothing.
    restoreItems(artisId, QStringLiteral(" AND P.DOSYA_POZ_ID = :PrmDosyaPozID"),
                 {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId}});
}

void DeleteIncrease(int artisId)
{
    TransactionGuard tx;
    // Restoring comes before the delete, as it joins to the increase's own row and would find
    // nothing afterwards. The transaction keeps an increase from surviving with its quantities
    // already taken back.
    restoreItems(artisId, {}, {});
    ExecSql(QStringLiteral("DELETE FROM DOSYA_SOZLESME_ARTIS WHERE ID = :PrmArtisID"),
            increaseParam(artisId));
    tx.commit();
}

bool AddedItemInUse(int detailId, int dosyaPozId)
{
    const SqlParams params{{QStringLiteral(":PrmDosyaPozID"), dosyaPozId},
                           {QStringLiteral(":PrmDetayID"), detailId}};
    // Detail rows of other increases count only with a quantity above 0, while any HAKEDIS_METRAJ
    // row of the item counts as use. The row given by detailId is ignored, being the one the user
    // is removing.
    return CountRecords(QStringLiteral("DOSYA_SOZLESME_ARTIS_DETAY WHERE DOSYA_POZ_ID = "
                                       ":PrmDosyaPozID AND ID <> :PrmDetayID AND (MIKTAR_ARTAN > "
                                       "0 OR MIKTAR_AZALAN > 0)"),
                        params) > 0 ||
           CountRecords(QStringLiteral("HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :PrmDosyaPozID"),
                        {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId}}) > 0;
}

AddedItemRemoval RemoveAddedItem(int artisId, int detailId, int dosyaPozId, bool deleteItem)
{
    // An item in use is kept even if deleteItem is set. In both kept cases only its quantity is
    // restored, and no detail row is deleted here.
    if (AddedItemInUse(detailId, dosyaPozId)) {
        RestoreIncreaseItem(artisId, dosyaPozId);
        return AddedItemRemoval::KeptInUse;
    }
    if (!deleteItem) {
        RestoreIncreaseItem(artisId, dosyaPozId);
        return AddedItemRemoval::Kept;
    }
    const SqlParams item{{QStringLiteral(":PrmDosyaPozID"), dosyaPozId}};
    TransactionGuard tx;
    // These rows of other increases hold no quantity above 0, as AddedItemInUse has just found.
    // The row given by detailId is spared for now, because the restore below finds the item
    // through it.
    ExecSql(QStringLiteral("DELETE FROM DOSYA_SOZLESME_ARTIS_DETAY WHERE DOSYA_POZ_ID = "
                           ":PrmDosyaPozID AND ID <> :PrmDetayID"),
            {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId},
             {QStringLiteral(":PrmDetayID"), detailId}});
    RestoreIncreaseItem(artisId, dosyaPozId);
    ExecSql(QStringLiteral("DELETE FROM DOSYA_POZ WHERE POZ_ID = :PrmDosyaPozID"), item);
    // The restore is done, so the spared detail row can go as well, ahead of the item it refers
    // to.
    ExecSql(QStringLiteral("DELETE FROM DOSYA_SOZLESME_ARTIS_DETAY WHERE DOSYA_POZ_ID = "
                           ":PrmDosyaPozID"),
            item);
    ExecSql(QStringLiteral("DELETE FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :PrmDosyaPozID"), item);
    tx.commit();
    return AddedItemRemoval::Deleted;
}
