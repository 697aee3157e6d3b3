/*
 * Supplies the queries behind the payment's quantity rows, their detail lines and the
 * substitute-staff report, and holds the rules for deleting rows and editing lines. A deletion
 * passes through three stages: ReadQuantityRow loads the facts, CheckQuantityRowDelete turns them
 * into a refusal, a notice or nothing, and DeleteQuantityRow removes the row. DeleteQuantityRow
 * does not repeat the check, so the caller has to run it first. No state is kept between calls;
 * what the functions need comes from their arguments or is read afresh from the database.
 */
#include "GreenBookRows.h"

#include "DbHelpers.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

namespace {

// Values of PUANTAJ_CETVEL_ID that change how a row is deleted or which fields of its lines may be
// typed.
constexpr int kLabourItem = 1;
constexpr int kLabourItem2 = 2;
constexpr int kGroupedItem = 21;
constexpr int kDailyVehicle = 22;

const QString kLine = QStringLiteral("\n");

QString itemFor(const QString &name)
{
    return QStringLiteral("\"") + name + QStringLiteral("\" Kalemi için;") + kLine;
}

// The two columns that hold amounts. They are compared as decimals instead of text, and they are
// the ones a grouped item leaves open on a locked line.
bool isQuantityField(const QString &field)
{
    return field.compare(QLatin1String("MIKTAR"), Qt::CaseInsensitive) == 0 ||
           field.compare(QLatin1String("YUZDE"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString GreenBookRowsSql()
{
    // The coalesce keeps items whose PUANTAJ_CETVEL_ID is NULL: a bare NULL <> 19 is not true in
    // SQL and would drop them. METRAJ_ID settles the order of rows with equal codes.
    return QStringLiteral(
        "SELECT m.*, p.POZ_ID, p.FAZLA_MESAI_VAR, p.MIKTAR AS SOZMIKTAR, p.BIRIM, p.KODU, "
        "p.TANIMI, p.BIRIM_FIYATI, p.PUANTAJ_CETVEL_ID, "
        "FN_KALAN_MIKTAR(p.MIKTAR, m.TOPLAM_MIKTAR, p.PUANTAJ_CETVEL_ID, p.RESMITATILCALISMA) "
        "AS KALAN_MIKTAR, "
        "p.KODU AS L_KODU, p.TANIMI AS L_TANIMI, p.BIRIM AS L_BIRIMI, "
        "p.FAZLA_MESAI_VAR AS L_FAZLA_MESAI_VAR, p.YEMBEDELVARMI AS L_YEMEKVAR, "
        "p.YOLBEDELVARMI AS L_YOLVAR, p.PUANTAJ_CETVEL_ID AS L_PCETVEL_ID, p.POZ_ID AS L_POZ_ID, "
        "p.EKSIKGUNVAR AS L_EKSIKGUNVAR, p.AKARYAKIT_KESINTI_VAR AS L_AKARYAKIT_KESINTI_VAR, "
        "p.AKARYAKIT_ID AS L_AKARYAKIT_ID "
        "FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID "
        "WHERE m.HAKEDIS_ID = :PrmHakedisID AND coalesce(p.PUANTAJ_CETVEL_ID, 0) <> 19 "
        "ORDER BY p.KODU, m.METRAJ_ID");
}

QString GreenBookLinesSql()
{
    return QStringLiteral("SELECT * FROM HAKEDIS_METRAJ_DETAY WHERE METRAJ_ID = :PrmMetrajID "
                          "ORDER BY SIRA_NO, ID");
}

QString SubstituteItemsSql()
{
    // EXISTS lists an item once, however many substitutes it has; a join would repeat it for each
    // of them.
    return QStringLiteral(
        "SELECT P.DOSYA_POZ_ID, P.KODU, P.TANIMI, P.BIRIM FROM DOSYA_POZ P "
        "WHERE EXISTS (SELECT 1 FROM PUANTAJ_1 J WHERE J.HAKEDIS_ID = :PrmHakedisID "
        "AND J.DOSYA_POZ_ID = P.DOSYA_POZ_ID AND J.ASIL > 0) ORDER BY P.SIRA_NO, P.KODU");
}

QString SubstitutesSql()
{
    // The window uses the same ordering as the final ORDER BY, so SIRA runs 1, 2, 3 in output
    // order. The LEFT JOIN keeps a substitute whose ASIL matches no row, with the replaced
    // person's columns NULL.
    return QStringLiteral(
        "SELECT row_number() OVER (ORDER BY P.SIRA_NO, P.KODU, J.ID) AS SIRA, J.DOSYA_POZ_ID, "
        "P.KODU, P.TANIMI, A.AD_SOYAD AS ASIL_AD_SOYAD, A.TCKIMLIKNO AS ASIL_TCKIMLIKNO, "
        "J.AD_SOYAD, J.TCKIMLIKNO, J.JOKER_BASLAMA_TARIHI, J.JOKER_BITIS_TARIHI, J.TOPLAM, "
        "J.JOKER_ACIKLAMA FROM PUANTAJ_1 J JOIN DOSYA_POZ P ON P.DOSYA_POZ_ID = J.DOSYA_POZ_ID "
        "LEFT JOIN PUANTAJ_1 A ON A.ID = J.ASIL WHERE J.HAKEDIS_ID = :PrmHakedisID "
        "AND J.ASIL > 0 ORDER BY P.SIRA_NO, P.KODU, J.ID");
}

// The parent item is joined with LEFT JOIN because a main item has none; its row still comes back,
// with parentId 0 and an empty parentTanimi when no parent matches.
QuantityRowFacts ReadQuantityRow(int metrajId)
{
    const auto q = CreateParamQuery(
        QStringLiteral(
            "SELECT m.METRAJ_ID, p.DOSYA_POZ_ID, coalesce(p.POZ_ID, 0) AS POZ_ID, p.KODU, p.TANIMI, "
            "coalesce(u.TANIMI, '') AS UST_TANIMI, coalesce(p.PUANTAJ_CETVEL_ID, 0) AS TUR, "
            "coalesce(m.MIKTAR, 0)::numeric AS MIKTAR, "
            "coalesce(m.ONCEKI_MIKTAR, 0)::numeric AS ONCEKI_MIKTAR, "
            "coalesce(p.FAZLA_MESAI_VAR, 0) AS FM, coalesce(p.YEMBEDELVARMI, 0) AS YEM, "
            "coalesce(p.YOLBEDELVARMI, 0) AS YOL, coalesce(p.AKARYAKIT_KESINTI_VAR, 0) AS AK "
            "FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID "
            "LEFT JOIN DOSYA_POZ u ON u.DOSYA_POZ_ID = p.POZ_ID WHERE m.METRAJ_ID = :m"),
        {{QStringLiteral(":m"), metrajId}}, true);
    QuantityRowFacts row;
    // An unknown id yields the default facts, recognisable by metrajId 0.
    if (q->isEmpty())
        return row;
    row.metrajId = metrajId;
    row.dosyaPozId = q->asInt(QStringLiteral("DOSYA_POZ_ID"));
    row.parentId = q->asInt(QStringLiteral("POZ_ID"));
    row.kodu = q->value(QStringLiteral("KODU")).toString();
    row.tanimi = q->value(QStringLiteral("TANIMI")).toString();
    row.parentTanimi = q->value(QStringLiteral("UST_TANIMI")).toString();
    row.kind = q->asInt(QStringLiteral("TUR"));
    row.miktar = q->asDecimal(QStringLiteral("MIKTAR"));
    row.onceki = q->asDecimal(QStringLiteral("ONCEKI_MIKTAR"));
    // Just the value 1 sets a flag; NULL, 0 and other numbers read as false.
    row.fazlaMesai = q->asInt(QStringLiteral("FM")) == 1;
    row.yemek = q->asInt(QStringLiteral("YEM")) == 1;
    row.yol = q->asInt(QStringLiteral("YOL")) == 1;
    row.akaryakitKesinti = q->asInt(QStringLiteral("AK")) == 1;
    return row;
}

QuantityRowDeleteCheck CheckQuantityRowDelete(const QuantityRowFacts &row)
{
    // Tested before the parent check, so a quantity from an earlier payment blocks main items and
    // sub-items alike. With onceki 5 the row is refused; with onceki 0 and parentId 0 the result
    // is empty and the deletion may go on.
    if (row.onceki > Decimal(0))
        return {true, false, QStringLiteral("Önceki Hakediş Miktarı dolu olan Kalem Silinemez..!")};
    if (row.parentId <= 0)
        return {};
    const QString removeParent = QStringLiteral("Bu Kalemi Silmek için \"") + row.parentTanimi +
                                 QStringLiteral("\" Kaleminin Silinmesi Yeterli Olacaktır.");
    // From here on the row is a sub-item and gets a notice whatever its kind. This narrower case
    // has to precede the general grouped one below: kind 21 with miktar 0 is sent to the contract
    // items screen, with miktar 3 to its parent.
    if (row.kind == kGroupedItem && row.miktar <= Decimal(0))
        return {false, true,
                itemFor(row.tanimi) + QStringLiteral("Herhangi bir miktar girişi yoktur.") + kLine +
                    QStringLiteral("Bu Kalemi Silmek için Dosya Sözleşme Pozları Ekranından "
                                   "Silmeniz Gerekmektedir.")};
    if (row.kind == kGroupedItem)
        return {false, true,
                itemFor(row.parentTanimi) + QStringLiteral("Alt Grup Bilgisidir.") + kLine +
                    removeParent};
    return {false, true,
            itemFor(row.parentTanimi) +
                QStringLiteral("Hesaplanan Fazla Mesai/Çalışma Miktarının Aktarılacağı Kalemdir.") +
                kLine + removeParent};
}

QString QuantityRowDeleteQuestion()
{
    return QStringLiteral("Seçili Kalem Bilgisi Silinecek.") + kLine +
           QStringLiteral("Bu silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?");
}

// Decides whether DeleteQuantityRow also clears the sub-items. Labour and grouped items never go
// alone, and one allowance flag is enough for the others. A kind 22 row without those flags goes
// alone unless akaryakitKesinti is set.
bool DeletesAlone(const QuantityRowFacts &row)
{
    if (row.kind == kLabourItem || row.kind == kLabourItem2 || row.kind == kGroupedItem)
        return false;
    if (row.fazlaMesai || row.yemek || row.yol)
        return false;
    return !(row.kind == kDailyVehicle && row.akaryakitKesinti);
}

void DeleteQuantityRow(int hakedisId, const QuantityRowFacts &row)
{
    const SqlParams params{{QStringLiteral(":h"), hakedisId},
                           {QStringLiteral(":p"), row.dosyaPozId}};
    // Both deletes share one transaction, committed after the last of them, so that a main item
    // and its sub-items go together.
    TransactionGuard tx;
    ExecSql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
            params);
    // Sub-items are found through POZ_ID in DOSYA_POZ, which the first delete does not touch, so
    // they can still be found after the main row is gone. The :h condition leaves the same items'
    // rows in other payments alone.
    if (!DeletesAlone(row))
        ExecSql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID "
                               "IN (SELECT DOSYA_POZ_ID FROM DOSYA_POZ WHERE POZ_ID = :p)"),
                params);
    tx.commit();
}

// All four conditions must hold; SaveQuickEntry asks this before it calls HakedisMetrajDuzelt.
bool MealDaysExempt(const QString &lKodu, bool fiyatFarkiVar, int ffMadde, bool yemekBedeli)
{
    return lKodu.contains(QStringLiteral("/4")) && fiyatFarkiVar && (ffMadde == 2 || ffMadde == 3) &&
           yemekBedeli;
}

void HakedisMetrajDuzelt(int hakedisId, int dosyaPozId, const Decimal &miktar)
{
    // The value is set from FFKESINTI_GUN and not added to the old result, so a repeated call is
    // harmless: with FFKESINTI_GUN 3 and miktar 5 it is 8 each time. A NULL FFKESINTI_GUN makes
    // the result NULL.
    ExecSql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET ISTISNAYA_ESAS_GUN = FFKESINTI_GUN + "
                           ":miktar WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":miktar"), QVariant::fromValue(miktar)},
             {QStringLiteral(":h"), hakedisId},
             {QStringLiteral(":p"), dosyaPozId}});
}

int NextLineNo(int metrajId)
{
    return QueryScalar(QStringLiteral("SELECT coalesce(max(SIRA_NO), 0) + 1 FROM "
                                      "HAKEDIS_METRAJ_DETAY WHERE METRAJ_ID = :m"),
                       {{QStringLiteral(":m"), metrajId}})
        .toInt();
}

bool LineFieldEditable(bool kilitli, int kind, const QString &field)
{
    return !kilitli || (kind == kGroupedItem && isQuantityField(field));
}

// Compares the typed values with the line as the database holds it now, not with what the screen
// loaded earlier.
QString LineChangeRefusal(int lineId, int kind, const QVariantMap &typed)
{
    const auto stored =
        CreateParamQuery(QStringLiteral("SELECT * FROM HAKEDIS_METRAJ_DETAY WHERE ID = :PrmID"),
                         {{QStringLiteral(":PrmID"), lineId}}, true);
    // A line that is not stored or not locked has nothing to protect.
    if (stored->isEmpty() || stored->asInt(QStringLiteral("KILITLI")) != 1)
        return {};
    for (auto it = typed.begin(); it != typed.end(); ++it) {
        const QVariant before = stored->value(it.key());
        // Amounts are compared as Decimal values, since their stored and typed variants may differ
        // in type; the other fields are compared by their text.
        const bool same = isQuantityField(it.key())
                              ? Decimal::fromVariant(before) == Decimal::fromVariant(it.value())
                              : before.toString() == it.value().toString();
        // Unchanged fields pass even when locked, so a form may hand over the whole line. The
        // first changed field that is not editable ends the check.
        if (!same && !LineFieldEditable(true, kind, it.key()))
            return QStringLiteral("Puantaj cetvelinden aktarılan satır değiştirilemez; "
                                  "puantaj cetvelinde düzeltip yeniden aktarınız..!");
    }
    return {};
}
