/*
 * Works on the active contract file: it costs meals and transport, keeps the meal and transport
 * sub-items of a wage item in step with that item, and carries items and BIRIM_KASE lines into the
 * payments. Context comes from gDosyaID and gHakedisID and from the one TdmDosya instance, whose
 * shared queries are closed, given new parameters and opened again here. Sub-items are deleted
 * through DeleteAltKalemler, which refuses as soon as a locked payment holds a quantity of one of
 * them. ReconfigureKalem makes each unlocked payment active in turn, so its helpers find the
 * payment they work on in gHakedisID, and selects the starting payment again at the end.
 */
#include "DmDosyaServices.h"

#include "AltKalemTipleri.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "DmDosyaSharedQueries.h"
#include "RoundDigits.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmProgress.h"
#include "TimesheetDispatcher.h"
#include "TransactionGuard.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>

// The results of CalcYemekYolMaliyet; a part that does not apply leaves its value as it was.
Decimal gYemekBrutMaliyet;
Decimal gYolBrutMaliyet;
// While true, ReconfigureKalem also runs the item's timesheet in each payment it updates. It is
// only read here, not cleared.
bool gKalemCalismaGunuDegisti = false;
// Links to the payment screens and the green book. A hook may be unset, so each is tested before
// it is called.
KalemYapilandirmaHooks gKalemYapilandirmaHooks;

namespace {

Decimal R2(const Decimal &value)
{
    return RoundDigits(2, value);
}

// A missing row, a null or a value that is no number comes back as 0, so callers test for "greater
// than 0" to see whether a rate or amount was found.
Decimal ScalarDecimal(const QString &sql, const SqlParams &params = {})
{
    return Decimal::fromVariant(QueryScalar(sql, params)).value_or(Decimal());
}

const QString kPrmDosyaID = QStringLiteral(":PrmDosyaID");

// Throws instead of returning null, so callers can use the result without a test of their own.
TdmDosya &dataModule()
{
    TdmDosya *dm = TdmDosya::instance();
    if (!dm)
        throw AppError(QStringLiteral("Ana veri modülü açık değil."));
    return *dm;
}

// The rate-based exemption gave way to a fixed daily amount from 2025 on.
Decimal YemekIstisnasi(const QDate &ihale)
{
    const SqlParams date = {{QStringLiteral(":PrmTarih"), ihale.startOfDay()}};
    // The tender year decides: 2024 and earlier take the rate branch below. Where periods overlap,
    // the one that began last wins.
    if (ihale.year() > 2024) {
        const Decimal tutar = ScalarDecimal(
            QStringLiteral("SELECT byit.TUTAR FROM BORDRO_YEMEK_ISTISNASI_TUTAR byit "
                           "WHERE :PrmTarih >= byit.BASTARIH AND byit.BITTARIH >= :PrmTarih "
                           "ORDER BY byit.BASTARIH DESC LIMIT 1"),
            date);
        // With no amount on record for the date, 255 a day is used.
        return tutar > Decimal() ? tutar : Decimal(255);
    }
    const Decimal asgari = R2(ScalarDecimal(
        QStringLiteral("SELECT CAST(FN_GETENDEKS(:PrmYil, :PrmAy, 4) AS numeric(24,2))"),
        {{QStringLiteral(":PrmYil"), ihale.year()}, {QStringLiteral(":PrmAy"), ihale.month()}}));
    Decimal oran = ScalarDecimal(
        QStringLiteral("SELECT byio.ORAN FROM BORDRO_YEMEK_ISTISNASI_ORAN byio "
                       "WHERE :PrmTarih >= byio.BASTARIH AND byio.BITTARIH >= :PrmTarih "
                       "ORDER BY byio.BASTARIH DESC LIMIT 1"),
        date);
    // With no rate on record for the date, 6 percent is used.
    if (!(oran > Decimal()))
        oran = 6;
    // The monthly figure is brought to a day by 30 and the rate applied: 18000 at 6 percent gives
    // 600 * 0.06 = 36.00.
    return R2(oran / 100 * (asgari / 30));
}

// Parses "12,13" into bound parameters and their placeholder list.
QString SiraNoPlaceholders(const QString &siraNolari, SqlParams &params)
{
    // For "12,13" the parameters :PrmSira0 = 12 and :PrmSira1 = 13 are added and ":PrmSira0,
    // :PrmSira1" is returned. Empty parts are skipped, and a list with no numbers returns an empty
    // string, which the caller must not put into an IN clause.
    QStringList names;
    for (const QString &part : siraNolari.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (!ok)
            throw AppError(QStringLiteral("Geçersiz alt kalem numarası: ") + part);
        const QString name = QStringLiteral(":PrmSira%1").arg(names.size());
        names.append(name);
        params.insert(name, number);
    }
    return names.join(QStringLiteral(", "));
}

// Whether one of the items the statement selects has a quantity or an amount
// in a locked payment. itemIds is a fixed statement of this unit; the values
// come in as its bound parameters.
bool HasLockedQuantities(const QString &itemIds, const SqlParams &params)
{
    // Nulls count as zero, so a row in a locked payment with no quantity and no amount does not
    // block a deletion.
    return CountRecords(QStringLiteral("HAKEDIS_METRAJ m JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = "
                                       "m.HAKEDIS_ID WHERE h.KILITLI = 1 AND m.DOSYA_POZ_ID IN "
                                       "(%1) AND (coalesce(m.MIKTAR, 0) <> 0 OR "
                                       "coalesce(m.TOPLAM_MIKTAR, 0) <> 0 OR "
                                       "coalesce(m.TOPLAM_TUTAR, 0) <> 0)")
                            .arg(itemIds),
                        params) > 0;
}

// Describes one kind of sub-item to SyncAltKalem. It only refers to tip, which must outlive it,
// and paysFlag goes into the SQL text as a column name, so it must be a fixed name and never user
// input.
struct AltKalem
{
    const AltKalemTipi &tip;
    QString paysFlag;     // DOSYA column: does the file pay it
    QString kesintiField; // DOSYA_POZ: the item's deduction amount
    QString bedelField;   // DOSYA_POZ: the daily fee
    // Selects which shared query looks up and saves this kind of sub-item.
    SqlDataSet *DmDosyaSharedQueries::*query;
};

// Brings one sub-item in line with its parent item: it is created or updated while the file pays
// the benefit and the deduction is above 0, and deleted otherwise. The deletion throws AppError
// when a locked payment holds a quantity of the sub-item.
void SyncAltKalem(const SqlDataSet &item, const QString &oncekiKod, const AltKalem &kind)
{
    const int itemId = item.asInt(QStringLiteral("DOSYA_POZ_ID"));
    const QString sira = QString::number(kind.tip.siraNo);
    const bool pays =
        QueryScalar(
            QStringLiteral("SELECT %1 FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID").arg(kind.paysFlag),
            {{kPrmDosyaID, item.asInt(QStringLiteral("DOSYA_ID"))}})
            .toInt() != 0;
    if (!pays) {
        DeleteAltKalemler(itemId, sira, false);
        return;
    }
    const QString kod = item.asString(QStringLiteral("KODU"));
    // The stored sub-item still carries a code made from the parent's old code, so after a change
    // of code it must be searched under the old one. The new code is written further down. An
    // empty oncekiKod means the code did not change.
    const QString arananKod = kind.tip.kodu(oncekiKod.isEmpty() ? kod : oncekiKod);
    SqlDataSet *sub = dataModule().Shared->*kind.query;
    sub->close();
    sub->setParam(QStringLiteral("PrmPOZ_ID"), itemId);
    sub->setParam(QStringLiteral("PrmPOZ_KODU"), arananKod);
    sub->open();
    const Decimal kesinti = item.asDecimal(kind.kesintiField);
    if (sub->isEmpty()) {
        // Neither a stored sub-item nor a deduction: nothing to do.
        if (!(kesinti > Decimal()))
            return;
        sub->append();
        // Starts the sub-item from the parent's values; the fields in which it differs are set
        // after this, so the copy has to come first.
        CopySameNamedFields(*sub, item);
        // The parent's quantity does not apply to the sub-item.
        sub->setValue(QStringLiteral("MIKTAR"), QVariant());
        sub->setValue(QStringLiteral("BIRIM"), kind.tip.birim);
        sub->setValue(QStringLiteral("SIRA_NO"), kind.tip.siraNo);
        sub->setValue(QStringLiteral("ALT_KALEM_TIP"), kind.tip.altKalemTip);
        sub->setValue(QStringLiteral("FAZLA_MESAI_VAR"), 0);
    } else if (!(kesinti > Decimal())) {
        DeleteAltKalemler(itemId, sira, false);
        return;
    } else {
        sub->edit();
    }
    const int cetvel = item.asInt(QStringLiteral("PUANTAJ_CETVEL_ID"));
    // These timesheet kinds price the sub-item at the deduction amount, the others at the daily
    // fee. With a deduction of 50 and a fee of 80, kind 19 gets 50 and kind 3 gets 80.
    const bool kesintiBazli = cetvel == 1 || cetvel == 2 || cetvel == 19;
    // From here on the fields are set for new and existing sub-items alike, so changes to the
    // parent's price, name, code, VAT and contract type reach both.
    sub->setValue(QStringLiteral("BIRIM_FIYATI"),
                  QVariant::fromValue(kesintiBazli ? kesinti : item.asDecimal(kind.bedelField)));
    sub->setValue(QStringLiteral("POZ_ID"), itemId);
    sub->setValue(QStringLiteral("KODU"), kind.tip.kodu(kod));
    sub->setValue(QStringLiteral("TANIMI"), kind.tip.tanimi(item.asString(QStringLiteral("TANIMI"))));
    sub->setValue(QStringLiteral("KDV"), item.value(QStringLiteral("KDV")));
    sub->setValue(QStringLiteral("IS_SOZLESMESI_TIPI"),
                  item.value(QStringLiteral("IS_SOZLESMESI_TIPI")));
    sub->post();
}

} // namespace

// Writes the gross daily costs to gYemekBrutMaliyet and gYolBrutMaliyet. A given karOrani takes
// the place of the file's own profit rate, even when it is 0. Without a file row, or when neither
// benefit applies, nothing is changed. Each step is rounded to two digits, so joining steps can
// shift the result by a cent.
void CalcYemekYolMaliyet(const Decimal &yemekBedel, const Decimal &yolBedel, const std::optional<Decimal> &karOrani)
{
    const auto dosya = CreateParamQuery(
        QStringLiteral("SELECT YUKLENICI_KAR_ORANI, SOZLESME_GIDERI, YEMBEDELVARMI, YOLBEDELVARMI, "
                       "IHALE_TARIHI FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID"),
        {{kPrmDosyaID, gDosyaID}}, true);
    if (dosya->isEmpty())
        return;
    const Decimal kar = karOrani ? *karOrani : dosya->asDecimal(QStringLiteral("YUKLENICI_KAR_ORANI"));
    const Decimal gider = dosya->asDecimal(QStringLiteral("SOZLESME_GIDERI"));
    // A benefit is costed only when the file pays it and its price is above 0.
    const bool yemek = dosya->asInt(QStringLiteral("YEMBEDELVARMI")) != 0 && yemekBedel > Decimal();
    const bool yol = dosya->asInt(QStringLiteral("YOLBEDELVARMI")) != 0 && yolBedel > Decimal();
    if (!yemek && !yol)
        return;
    const QDate ihale = dosya->asDate(QStringLiteral("IHALE_TARIHI"));
    // A tender date without a premium rate is refused by the server, naming
    // the month, rather than costing the meal and transport without premiums.
    const Decimal prim = ScalarDecimal(
        QStringLiteral("SELECT FN_BORDRO_SG_PRIM_ORANI_GEREKLI("
                       "FN_GET_BORDRO_SG_PRIM_ORANLARI(:PrmTarih, 0, 5, 1, NULL), :PrmTarih) AS ORAN"),
        {{QStringLiteral(":PrmTarih"), ihale.startOfDay()}});

    if (yemek) {
        // Only the part of the meal price above the exemption bears premiums. With price 300,
        // exemption 255, premium 20, profit 10 and contract expense 3 percent: e = 45, f = 300 + 9
        // = 309, g = 30.90, and the result is 9.27 + 339.90 = 349.17. A price below the exemption
        // makes e negative, and std::max then keeps the premium at 0.
        const Decimal e = R2(yemekBedel - YemekIstisnasi(ihale));
        const Decimal f = R2(yemekBedel + R2(prim / 100 * std::max(e, Decimal())));
        const Decimal g = R2(kar * f / 100);
        gYemekBrutMaliyet = R2(R2(gider * f / 100) + (f + g));
    }
    if (yol) {
        // Transport has no exemption, so the whole price bears premiums: 100 with the same rates
        // gives r = 120, t = 12 and 3.60 + 132 = 135.60.
        const Decimal r = R2(yolBedel + R2(R2(yolBedel) * prim / 100));
        const Decimal t = R2(kar * r / 100);
        gYolBrutMaliyet = R2(R2(gider * r / 100) + (r + t));
    }
}

// The item's values are read from its current row. Pass the former code in oncekiKod when the item
// was renamed, else the stored sub-items are not found under it.
void SyncEksikYemekYolKalemleri(const SqlDataSet &item, const QString &oncekiKod)
{
    const int itemId = item.asInt(QStringLiteral("DOSYA_POZ_ID"));
    const AltKalemTipi &yemek = *AltKalemTipiByTip(4);
    const AltKalemTipi &yol = *AltKalemTipiByTip(5);
    // Missing meals and transport are deducted from a monthly wage only.
    if (item.asString(QStringLiteral("BIRIM")) != QStringLiteral("Ay")) {
        DeleteAltKalemler(itemId, QStringLiteral("%1,%2").arg(yemek.siraNo).arg(yol.siraNo), false);
        return;
    }
    SyncAltKalem(item, oncekiKod,
                 {yemek, QStringLiteral("YEMBEDELVARMI"), QStringLiteral("YEMEK_KESINTI_TUTARI"),
                  QStringLiteral("YEMBEDEL"), &DmDosyaSharedQueries::QDosyaYem});
    SyncAltKalem(item, oncekiKod,
                 {yol, QStringLiteral("YOLBEDELVARMI"), QStringLiteral("YOL_KESINTI_TUTARI"),
                  QStringLiteral("YOLBEDEL"), &DmDosyaSharedQueries::QDosyaYol});
}

// Gives each user a separate negative number: user 7 gets -1007. For user ids of 0 and up the
// result is -1000 or lower, so it cannot meet a positive id.
int PendingItemId(int userId)
{
    return -1000 - userId;
}

QString LockedQuantityRefusalText()
{
    return QStringLiteral("Alt kalemin kilitli hakedişlerde miktarı bulunduğundan silinemez..!");
}

// Covers the item itself and its sub-items. The text is returned, not thrown, and is empty when no
// locked payment stands in the way.
QString LockedQuantityRefusal(int dosyaPozId)
{
    const bool locked = HasLockedQuantities(
        QStringLiteral("SELECT p.DOSYA_POZ_ID FROM DOSYA_POZ p WHERE p.DOSYA_POZ_ID = "
                       ":PrmDosyaPozID OR p.POZ_ID = :PrmDosyaPozID"),
        {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId}});
    return locked ? LockedQuantityRefusalText() : QString();
}

// The meaning of id depends on butunDosya: a file id when true, which reaches the sub-items of all
// its items, else the id of one parent item. An empty number list deletes nothing. A single locked
// quantity among the selected sub-items refuses the whole deletion.
void DeleteAltKalemler(int id, const QString &siraNolari, bool butunDosya)
{
    SqlParams params = {{QStringLiteral(":PrmID"), id}};
    const QString siralar = SiraNoPlaceholders(siraNolari, params);
    if (siralar.isEmpty())
        return;
    // The POZ_ID test limits the selection to sub-items; without it, a deletion over the whole
    // file would also take main items with the same SIRA_NO.
    const QString subItems =
        QStringLiteral("SELECT p.DOSYA_POZ_ID FROM DOSYA_POZ p WHERE p.POZ_ID IS NOT NULL "
                       "AND p.SIRA_NO IN (%1) AND p.%2 = :PrmID")
            .arg(siralar, butunDosya ? QStringLiteral("DOSYA_ID") : QStringLiteral("POZ_ID"));
    if (HasLockedQuantities(subItems, params))
        throw AppError(LockedQuantityRefusalText());
    TransactionGuard transaction;
    // The order matters: details are found through the quantity rows and those through DOSYA_POZ,
    // so each table is cleared before the one that leads to it.
    ExecSql(
        QStringLiteral("DELETE FROM HAKEDIS_METRAJ_DETAY WHERE TIP = 1 AND METRAJ_ID IN "
                       "(SELECT m.METRAJ_ID FROM HAKEDIS_METRAJ m WHERE m.DOSYA_POZ_ID IN (%1))")
            .arg(subItems),
        params);
    ExecSql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID IN (%1)").arg(subItems),
            params);
    ExecSql(QStringLiteral("DELETE FROM DOSYA_POZ WHERE DOSYA_POZ_ID IN (%1)").arg(subItems),
            params);
    transaction.commit();
}

namespace {

// The active payment's quantity rows when no green book is linked in.
std::unique_ptr<SqlDataSet> OwnMetrajQuery()
{
    auto metraj = std::make_unique<SqlDataSet>(
        QStringLiteral("SELECT * FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :PrmHakedisID"));
    metraj->setObjectName(QStringLiteral("QHakedisMetraj"));
    metraj->setUpdateTable(QStringLiteral("HAKEDIS_METRAJ"), QStringLiteral("METRAJ_ID"));
    metraj->setParam(QStringLiteral("PrmHakedisID"), gHakedisID);
    // Rows appended later get their payment here, since AppendSubItemQuantityRow does not set
    // HAKEDIS_ID.
    metraj->on.newRecord = [](SqlDataSet &q) {
        q.setValue(QStringLiteral("HAKEDIS_ID"), gHakedisID);
    };
    metraj->open();
    return metraj;
}

// Appends a quantity row for each sub-item that has none in the active
// payment; a row that cannot be saved is reported and the next one tried.
void AddMissingSubItemRows(SqlDataSet &metraj, SqlDataSet &subItems)
{
    for (int row = 0; row < subItems.recordCount(); ++row) {
        subItems.moveTo(row);
        const int subItem = subItems.asInt(QStringLiteral("DOSYA_POZ_ID"));
        // Counted in the database, not in metraj, so a second run adds no duplicate rows.
        if (CountRecords(QStringLiteral("HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :PrmDosyaPozID AND "
                                        "HAKEDIS_ID = :PrmHakedisID"),
                         {{QStringLiteral(":PrmDosyaPozID"), subItem},
                          {QStringLiteral(":PrmHakedisID"), gHakedisID}}) > 0)
            continue;
        AppendSubItemQuantityRow(metraj, subItems);
    }
    // Reads the rows again so that the data set holds what was really saved.
    metraj.close();
    metraj.open();
}

} // namespace

// Sets only the item and its work group; the payment has to come from the data set's own newRecord
// handler, as in OwnMetrajQuery. Returns false after showing the message when the row is refused
// with an AppError; other exceptions pass through.
bool AppendSubItemQuantityRow(SqlDataSet &quantityRows, const SqlDataSet &item)
{
    try {
        quantityRows.append();
        quantityRows.setValue(QStringLiteral("DOSYA_POZ_ID"),
                              item.value(QStringLiteral("DOSYA_POZ_ID")));
        quantityRows.setValue(QStringLiteral("DOSYA_IS_GRUP_ID"),
                              item.value(QStringLiteral("DOSYA_IS_GRUP_ID")));
        quantityRows.post();
        return true;
    } catch (const AppError &e) {
        // Drops the half-filled row, so the data set is ready for the next append.
        quantityRows.cancel();
        DlgError(QStringLiteral("Hakediş Metrajına Kayıt Edilemedi..!\n Orjinal Hata Mesajı :") +
                 e.message());
        return false;
    }
}

// Carries a changed item into the unlocked payments of the active file that already contain it:
// missing sub-item rows are added and, if needed, the timesheet is run again. An item without
// quantity rows in any payment is left alone before a progress window opens.
void ReconfigureKalem(int dosyaPozId, const QString &kalemAdi)
{
    const SqlParams item = {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId}};
    if (CountRecords(QStringLiteral("HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :PrmDosyaPozID"), item) ==
        0)
        return;
    TdmDosya &dm = dataModule();
    const KalemYapilandirmaHooks &hooks = gKalemYapilandirmaHooks;
    const auto payments = CreateParamQuery(
        QStringLiteral("SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :PrmDosyaID AND "
                       "coalesce(KILITLI, 0) = 0 ORDER BY BAS_TARIHI, HAKEDIS_ID"),
        {{kPrmDosyaID, gDosyaID}}, true);
    const int kind = QueryScalar(QStringLiteral("SELECT PUANTAJ_CETVEL_ID FROM DOSYA_POZ WHERE "
                                                "DOSYA_POZ_ID = :PrmDosyaPozID"),
                                 item)
                         .toInt();
    // Opened once for all payments, since the sub-items belong to the item and not to a payment.
    SqlDataSet &subItems = *dm.Shared->QDosyaPozDetay;
    subItems.close();
    subItems.setParam(QStringLiteral("PrmDosyaPozID"), dosyaPozId);
    subItems.open();

    // SelectHakedis below moves gHakedisID, so the user's payment is noted here to be selected
    // again after the loop.
    const int remembered = gHakedisID;
    // The limit counts seven steps per payment, matching the seven StepProgressIfShown calls in
    // the loop; keep both in line when adding a step. A payment without the item uses only the
    // first.
    ShowProgress(applicationTitle(), QStringLiteral("Kalem Yapılandırma.."),
                 kalemAdi + QStringLiteral(" Kalemi\"nin İşlemleri Güncelleniyor.") +
                     QStringLiteral("\n") +
                     QStringLiteral("Güncelleme İşlemi Devam Ederken Lütfen Bekleyiniz."),
                 false, 7 * payments->recordCount());
    for (int row = 0; row < payments->recordCount(); ++row) {
        dm.SelectHakedis(payments->valueAt(row, 0).toInt());
        StepProgressIfShown();
        if (CountRecords(QStringLiteral("HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :PrmDosyaPozID AND "
                                        "HAKEDIS_ID = :PrmHakedisID"),
                         {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId},
                          {QStringLiteral(":PrmHakedisID"), gHakedisID}}) == 0)
            continue;
        if (hooks.closePaymentScreens)
            hooks.closePaymentScreens();
        CloseHakedisForms();
        StepProgressIfShown();
        std::unique_ptr<SqlDataSet> ownMetraj;
        // The green book's data set is preferred; the own query stands in when there is no hook or
        // it returns null. ownMetraj stays empty in the first case, which later tells whether the
        // green book has to be released.
        SqlDataSet *metraj = hooks.openYesilDefter ? hooks.openYesilDefter() : nullptr;
        if (!metraj) {
            ownMetraj = OwnMetrajQuery();
            metraj = ownMetraj.get();
        }
        StepProgressIfShown();
        AddMissingSubItemRows(*metraj, subItems);
        // A grouped item's sub-rows also keep a timesheet row in each payment
        // holding the item; the routine adds the missing ones and leaves the
        // items of other sheets alone. Ids and kind are the database's own
        // integers: a call cannot be prepared.
        if (kind > 0)
            ExecSql(QStringLiteral("CALL SP_PUANTAJ_OLUSTUR(%1, %2, %3)")
                        .arg(gHakedisID)
                        .arg(dosyaPozId)
                        .arg(kind));
        StepProgressIfShown();
        // Only items with a timesheet kind can be run again. A failure is reported for this
        // payment, and the loop goes on with the next.
        if (gKalemCalismaGunuDegisti && kind > 0) {
            try {
                ShowPuantajCetveli(kind, dosyaPozId, 2);
            } catch (const AppError &e) {
                DlgError(kalemAdi +
                         QStringLiteral(" Kalemi\"nin İşlemleri Güncelleştirilemedi!..") +
                         QStringLiteral("\r") + QStringLiteral("Hata Mesajı: ") + e.message());
            }
        }
        StepProgressIfShown();
        // Released only when the hook supplied the rows; the own query is deleted at the end of
        // each pass. metraj must not be used after this.
        if (!ownMetraj && hooks.freeYesilDefter)
            hooks.freeYesilDefter();
        StepProgressIfShown();
        CloseHakedisForms();
        StepProgressIfShown();
    }
    if (remembered > 0)
        dm.SelectHakedis(remembered);
    CloseProgress();
}

// Translates a numeric type code into a FieldType and adds the field to owner. Codes outside the
// switch become String: 6 gives Float, 99 gives String.
void AddDataSetField(const QString &name, int fieldType, FieldKind kind, SqlDataSet &owner,
                     int size)
{
    FieldType type = FieldType::String;
    switch (fieldType) {
    case 2:
        type = FieldType::SmallInt;
        break;
    case 3:
        type = FieldType::Integer;
        break;
    case 5:
        type = FieldType::Boolean;
        break;
    case 6:
        type = FieldType::Float;
        break;
    case 7:
        type = FieldType::Currency;
        break;
    case 10:
        type = FieldType::Time;
        break;
    case 11:
        type = FieldType::DateTime;
        break;
    case 32:
        type = FieldType::Variant;
        break;
    default:
        break;
    }
    owner.addField(FieldInfo(name, type, kind, size));
}

// Opens the stamp lines of the active file and its current unit, placed on the first row. There is
// a single qKaseler, found by name under the data module, so a new call replaces the rows seen
// through an earlier reference.
SqlDataSet &OpenKaseler(int tip)
{
    TdmDosya *dm = &dataModule();
    auto *query = dm->findChild<SqlDataSet *>(QStringLiteral("qKaseler"));
    if (!query) {
        query = new SqlDataSet(QString(), dm);
        query->setObjectName(QStringLiteral("qKaseler"));
        query->setReadOnly(true);
    }
    // Indexed by tip: 0 takes all types, 4 takes types 2 and 3 together. A tip outside 0 to 4 adds
    // no condition either.
    static const QString kTipKosulu[] = {
        QString(), QStringLiteral(" AND TIP = 1"), QStringLiteral(" AND TIP = 2"),
        QStringLiteral(" AND TIP = 3"), QStringLiteral(" AND TIP IN (2, 3)")};
    // Picks the substitute's column when YEDEK_BASILSIN is 1, else the main person's. COALESCE
    // matters because in SQL one null part would turn the whole joined ADI into null.
    auto side = [](const QString &asil, const QString &yedek) {
        return QStringLiteral("COALESCE(CASE WHEN YEDEK_BASILSIN = 1 THEN %2 ELSE %1 END, '')")
            .arg(asil, yedek);
    };
    query->close();
    query->setSql(
        QStringLiteral("SELECT '' AS GOREV, %1 || chr(13) || chr(10) || %2 AS ADI, %3 AS UNVANI "
                       "FROM BIRIM_KASE WHERE DOSYA_ID = :PrmDosyaID AND BIRIM_ID = "
                       "(SELECT BIRIM_ID FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID)")
            .arg(side(QStringLiteral("GRV_ASIL"), QStringLiteral("GRV_YEDEK")),
                 side(QStringLiteral("PERS_ADI_ASIL"), QStringLiteral("PERS_ADI_YEDEK")),
                 side(QStringLiteral("PERS_UNV_ASIL"), QStringLiteral("PERS_UNV_YEDEK"))) +
        QStringLiteral(" AND HAKEDIS_ID IS NOT DISTINCT FROM :PrmHakedisID") +
        (tip >= 0 && tip <= 4 ? kTipKosulu[tip] : QString()) +
        QStringLiteral(" ORDER BY TIP DESC, SIRA_NO"));
    query->setParam(kPrmDosyaID, gDosyaID);
    // Without an active payment the file's own template lines (no payment) print.
    query->setParam(QStringLiteral(":PrmHakedisID"),
                    gHakedisID > 0 ? QVariant(gHakedisID) : QVariant(QMetaType(QMetaType::Int)));
    query->open();
    query->first();
    return *query;
}

// Rebuilds the payments' stamp lines from the file's template lines, those without a HAKEDIS_ID.
// Deletes and inserts are committed together, so an edit made directly in an unlocked payment's
// lines is lost on the next run.
void SyncHakedisKaseleri()
{
    const SqlParams params = {{kPrmDosyaID, gDosyaID}};
    const QString birim =
        QStringLiteral("(SELECT BIRIM_ID FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID)");
    TransactionGuard transaction;
    // A file without stamps loses its lines for the current unit, the template lines included.
    if (QueryScalar(QStringLiteral("SELECT KASE_VAR FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID"),
                    params)
            .toInt() == 0) {
        ExecSql(
            QStringLiteral("DELETE FROM BIRIM_KASE WHERE DOSYA_ID = :PrmDosyaID AND BIRIM_ID = ") +
                birim,
            params);
        transaction.commit();
        return;
    }
    // A locked payment that already has its own lines keeps them as printed.
    const QString keptPayments =
        QStringLiteral("SELECT h.HAKEDIS_ID FROM DOSYA_HAKEDIS h WHERE h.DOSYA_ID = :PrmDosyaID "
                       "AND h.KILITLI = 1 AND EXISTS (SELECT 1 FROM BIRIM_KASE k WHERE "
                       "k.HAKEDIS_ID = h.HAKEDIS_ID AND k.BIRIM_ID = %1)")
            .arg(birim);
    // Template lines survive through the IS NOT NULL test, since the insert below copies from
    // them.
    ExecSql(QStringLiteral("DELETE FROM BIRIM_KASE WHERE DOSYA_ID = :PrmDosyaID AND BIRIM_ID = %1 "
                           "AND HAKEDIS_ID IS NOT NULL AND HAKEDIS_ID NOT IN (%2)")
                .arg(birim, keptPayments),
            params);
    // Every template line is joined with every unlocked payment of the file: 3 lines and 4
    // payments give 12 rows. The delete must come first, or the payments would hold their lines
    // twice.
    ExecSql(QStringLiteral(
                "INSERT INTO BIRIM_KASE (BIRIM_ID, DOSYA_ID, HAKEDIS_ID, SIRA_NO, TIP, "
                "SON_KAYIT_TARIHI, USER_ID, YEDEK_BASILSIN, PERS_ADI_ASIL, PERS_UNV_ASIL, "
                "PERS_ADI_YEDEK, PERS_UNV_YEDEK, GRV_ASIL, GRV_YEDEK) "
                "SELECT k.BIRIM_ID, k.DOSYA_ID, h.HAKEDIS_ID, k.SIRA_NO, k.TIP, localtimestamp(3), "
                ":PrmUserID, k.YEDEK_BASILSIN, k.PERS_ADI_ASIL, k.PERS_UNV_ASIL, k.PERS_ADI_YEDEK, "
                "k.PERS_UNV_YEDEK, k.GRV_ASIL, k.GRV_YEDEK "
                "FROM BIRIM_KASE k JOIN DOSYA_HAKEDIS h ON h.DOSYA_ID = k.DOSYA_ID "
                "WHERE k.DOSYA_ID = :PrmDosyaID AND k.HAKEDIS_ID IS NULL AND k.BIRIM_ID = %1 "
                "AND coalesce(h.KILITLI, 0) = 0 AND h.HAKEDIS_ID NOT IN (%2) "
                "ORDER BY h.BAS_TARIHI, k.TIP, k.SIRA_NO")
                .arg(birim, keptPayments),
            {{kPrmDosyaID, gDosyaID}, {QStringLiteral(":PrmUserID"), gUserID}});
    transaction.commit();
}

// A blank text, spaces included, brings the standard message.
void WarnOriginalData(const QString &text)
{
    const QString trimmed = text.trimmed();
    DlgError(trimmed.isEmpty() ? QStringLiteral("Bu kalem programın orjinal verisi olarak "
                                                "tanımlanmıştır.Değişiklik ve silme işlemi "
                                                "yapamazsınız.")
                               : trimmed);
}

// Lets the same code run with or without a progress window; StepProgress is called only when one
// exists.
void StepProgressIfShown()
{
    if (FrmProgress)
        StepProgress(1);
}

// Describes the default connection. Qt tries to open that connection here if it is not open yet.
QString GetDBConnectionInfo()
{
    const QSqlDatabase db = QSqlDatabase::database();
    return QStringLiteral("DB Sunucusu : ") + db.hostName() + QStringLiteral("   DB : ") +
           db.databaseName();
}
