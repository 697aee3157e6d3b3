/*
 * Decides which tabs a service price-difference payment gets, turns the articles' amounts into its
 * totals, and reads and stores the matching database values. The variant's rule flags steer tabs,
 * totals and write-back alike, so a changed flag shows in all three. Planning and arithmetic work
 * on their arguments alone; the SQL functions keep no state between calls. The write-back takes
 * finished amounts, stores the payment's columns, and for variants 3 and 3a then replaces its
 * guarantee deductions within the same transaction.
 */
#include "ServicePriceDifference.h"

#include "AdditionalRows2022.h"
#include "DbHelpers.h"
#include "TransactionGuard.h"

namespace {

const QString kFormulaF1Fo = QStringLiteral("F   =             F                +              Fö");
const QString kFormulaAll = QStringLiteral(
    "F   =             F1                +              F2                 +              Fö");
// Appended to kFormulaAll by ComputeServiceTotals; the leading blanks keep the term apart from the
// text before it.
const QString kFormulaFe = QStringLiteral("                 -              FE");
const QString kFormulaTis = QStringLiteral("                 +              TİS");

Decimal round2(const Decimal &value)
{
    return value.rounded(2);
}

bool hasMadde5(int method)
{
    return method == 1 || method == 3;
}

bool hasMadde6(int method)
{
    return method == 2 || method == 3;
}

SqlParams ids(int dosyaId, int hakedisId)
{
    return {{QStringLiteral(":PrmDosyaID"), dosyaId}, {QStringLiteral(":PrmHakedisID"), hakedisId}};
}

} // namespace

bool EarlyServiceVariant(ServiceVariant variant)
{
    return variant == ServiceVariant::V1 || variant == ServiceVariant::V2;
}

VariantRules RulesOf(ServiceVariant variant)
{
    VariantRules r;
    // V3 and V3a share the flags set from this value. V3a adds the Madde 6 quantities and the
    // e-communications rule, V1 adds its two own flags, and V2 keeps the defaults throughout.
    const bool third = !EarlyServiceVariant(variant);
    r.pensionerDeduction = third;
    r.guaranteeRows = third;
    r.exciseNeedsOldNotice = third;
    r.noticeAtActivation = third;
    r.fillsMadde6Quantities = variant == ServiceVariant::V3a;
    r.payrollPeriod = third;
    r.effectiveEcommunications = variant == ServiceVariant::V3a;
    r.indicesOnlyWhenTyped = variant == ServiceVariant::V1;
    r.staffPagePerKind = variant == ServiceVariant::V1;
    return r;
}

int EffectiveMadde5Kind(ServiceVariant variant, const ServiceFileCase &file)
{
    if (!hasMadde5(file.method))
        return 0;
    // The file's e-communications mark outranks the stored kind, but only in V3a: a file marked so
    // with madde5Abc 1 gives 2 there and 1 in V3.
    if (file.ecommunications && RulesOf(variant).effectiveEcommunications)
        return 2;
    return file.madde5Abc;
}

TabPlan PlanTabs(ServiceVariant variant, const ServiceFileCase &file)
{
    const VariantRules rules = RulesOf(variant);
    TabPlan plan;
    const int kind = EffectiveMadde5Kind(variant, file);
    // The kind is an offset into the tab order, so kind 2 lands on TabMadde5b. The range check
    // keeps 0 (no Madde 5) and an unexpected stored kind from marking a wrong tab or writing
    // outside the array.
    if (kind >= 1 && kind <= 3)
        plan.visible[TabMadde5a + kind - 1] = true;
    if (hasMadde5(file.method)) {
        // A missing notice date counts as old, so the tab stays. With a date, 2022-03-25 is the
        // last day that still counts as old.
        const bool oldNotice =
            !file.ihaleIlanTarihi.isValid() || file.ihaleIlanTarihi < QDate(2022, 3, 26);
        plan.visible[TabOtv] = !rules.exciseNeedsOldNotice || oldNotice;
        // Set only for methods with Madde 5; for the others otvYok keeps its default of true
        // although the tab is hidden.
        plan.otvYok = plan.visible[TabOtv];
    }
    plan.visible[TabMadde6] = hasMadde6(file.method);
    plan.visible[TabEmekliPrim] = rules.pensionerDeduction && hasMadde6(file.method);
    plan.visible[TabTopluIs] = rules.pensionerDeduction && file.tisVar;
    plan.visible[TabEkFF2022] = rules.pensionerDeduction && file.extraPricePayment;
    // The order of the tests matters: in variants 3 and 3a a file without a price difference
    // starts on the agreement tab even when its method is 2. In the last branch kinds 1 to 3 give
    // tabs 0 to 2, and qMax turns kind 0 into tab 0 instead of -1.
    if (rules.pensionerDeduction && !file.fiyatFarkiVar)
        plan.active = TabTopluIs;
    else if (file.method == 2)
        plan.active = TabMadde6;
    else
        plan.active = qMax(0, kind - 1);
    return plan;
}

bool ShowsAdditionalTotal(const QDate &ihaleTarihi)
{
    // The validity test is needed because an invalid QDate sorts before real dates and would pass
    // the comparison.
    return ihaleTarihi.isValid() && ihaleTarihi <= QDate(2022, 3, 31);
}

bool KvskpActionsVisible(const QDate &period, const QDate &hakedisBasTarihi)
{
    // Both dates must be known. A period of 2024-08-01 in a payment starting 2024-09-01 shows the
    // actions; the same period in a payment starting 2024-08-31 does not.
    return period.isValid() && hakedisBasTarihi.isValid() && period <= QDate(2024, 8, 31) &&
           hakedisBasTarihi >= QDate(2024, 9, 1);
}

// Works in three steps: take over the amounts the variant knows, combine them by the file's
// method, then add what lies outside the formula. Each case also sets the amounts that play no
// part to 0, so that the shown terms agree with the sum.
ServiceTotals ComputeServiceTotals(ServiceVariant variant, const ServiceFileCase &file,
                                   const ArticleAmounts &a)
{
    // The pensioner flag serves here as the switch for all the rules of variants 3 and 3a, the
    // agreement and the additional amount included.
    const bool third = RulesOf(variant).pensionerDeduction;
    const bool tis = third && file.tisVar;
    ServiceTotals t;
    t.f1 = a.f1;
    // For Madde 5a the additional amount becomes part of F1 and so passes through the method's sum
    // below.
    if (third && EffectiveMadde5Kind(variant, file) == 1)
        t.f1 += a.additional;
    t.f2 = a.f2;
    t.fo = a.fo;
    t.fe = third ? a.fe : Decimal();
    t.tis = tis ? a.tis : Decimal();
    t.showTis = tis;
    switch (file.method) {
    case 1:
        t.f2 = Decimal();
        t.fe = Decimal();
        t.formula = kFormulaF1Fo;
        t.showFo = true;
        t.buHakedis = round2(t.f1 + t.fo);
        break;
    case 2:
        // Madde 5 plays no part, but a file of several VAT and withholding
        // rates reports its additional price difference as the Madde 5
        // amount.
        t.f1 = third && file.severalRates && a.additional > Decimal() ? a.additional : Decimal();
        // Excise belongs to Madde 5, so a pure Madde 6 payment drops it even if an amount was
        // passed in.
        t.fo = Decimal();
        t.showFe = t.fe > Decimal();
        t.buHakedis = round2(t.f2 - t.fe + t.tis);
        break;
    case 3:
        // F1 and F2 are rounded before they are added, so the total agrees with the two shown
        // amounts. With 10.004 each and nothing else the result is 10.00 + 10.00 = 20.00, where
        // rounding only the sum would give 20.01.
        t.f1 = round2(t.f1);
        t.f2 = round2(t.f2);
        t.formula = kFormulaAll;
        if (third)
            t.formula += kFormulaFe;
        if (tis)
            t.formula += kFormulaTis;
        t.showF2 = t.showFo = true;
        t.showFe = t.fe > Decimal();
        t.buHakedis = round2(t.f1 + t.f2 + t.fo - t.fe + t.tis);
        break;
    default:
        // Without Madde 5 or Madde 6 only the agreement difference is left, itself 0 unless the
        // file has an agreement in variant 3 or 3a.
        t.f1 = t.f2 = t.fo = t.fe = Decimal();
        t.buHakedis = round2(t.tis);
        break;
    }
    // These methods have not counted the additional amount yet; for Madde 5a it is already in F1
    // and would count twice here. With method 2, F2 500, FE 20, no TİS and an additional 30, the
    // sum goes from 480 to 510.
    if (third && (file.method == 0 || file.method == 2))
        t.buHakedis += a.additional;
    // The 2022 rows and the contractor's profit and overhead come on top of buHakedis and are not
    // part of it. Nothing is rounded here; that is left to the write-back and the guarantee rows.
    t.payable = third ? a.ekFF2022Rows + t.buHakedis + a.profitOverhead : t.buHakedis;
    return t;
}

PreviousTotal ChoosePreviousTotal(const Decimal &storedManual, const Decimal &computed)
{
    // Zero stands for no manual value, which is why writePaymentColumns can store 0 when none is
    // given. A manual amount is returned as stored, while a computed one is rounded to 2 decimals.
    if (storedManual != Decimal())
        return {storedManual, true};
    return {round2(computed), false};
}

QList<GuaranteeRow> GuaranteeRows(const Decimal &payable, const Decimal &surplus,
                                  const QString &hakedisNo)
{
    // A zero or negative payment owes no guarantee, so no row is made.
    if (payable <= Decimal())
        return {};
    const QString letter = hakedisNo + QStringLiteral(" Nolu Hakediş Kesin Teminat Fazlası");
    const QString cash = hakedisNo + QStringLiteral(" Nolu Hakediş");
    // Two decimals times 0.06 give up to four: 1000.55 makes 60.0330. The product is not rounded
    // again.
    const Decimal due = round2(payable) * Decimal::parse(u"0.06").value();
    // With more deducted than given there is no letter to draw on, so the whole due is taken in
    // cash. The shortfall is not added: a payable of 1000 and a surplus of -5 give 60, not 65.
    if (surplus < Decimal())
        return {{2, due, cash}};
    if (surplus > due)
        return {{1, due, letter}};
    // The surplus is used up by letter and the rest is taken in cash. A payable of 1000 makes 60
    // due; a surplus of 20 gives a letter row of 20 and a cash row of 40.
    return {{1, surplus, letter}, {2, (due - surplus).rounded(4), cash}};
}

Madde6Sums ReadMadde6Sums(int dosyaId, int hakedisId)
{
    // SumField gets the table and its WHERE clause as one text, so both sums run over the same
    // rows. The Madde 6 pass must have stored its differences in those rows beforehand.
    const QString from = QStringLiteral(
        "POZ_GUNCEL_ISVEREN_ORANI WHERE DOSYA_ID = :PrmDosyaID AND HAKEDIS_ID = :PrmHakedisID");
    return {round2(SumField(from, QStringLiteral("TOPLAMFF::numeric"), ids(dosyaId, hakedisId))),
            round2(SumField(from, QStringLiteral("TOPLAM_EMEKLI_KESINTI::numeric"),
                            ids(dosyaId, hakedisId)))};
}

Decimal ReadStoredManualPrevious(int dosyaId, int hakedisId)
{
    return Decimal::fromVariant(
               QueryScalar(QStringLiteral("SELECT coalesce(O_FIYAT_FARKI_TUTARI, 0) FROM "
                                          "DOSYA_HAKEDIS WHERE DOSYA_ID = :PrmDosyaID AND "
                                          "HAKEDIS_ID = :PrmHakedisID"),
                           ids(dosyaId, hakedisId)))
        .value_or(Decimal());
}

Decimal ReadComputedPrevious(int dosyaId, int hakedisId)
{
    // The SQL function gets the file and start date from the payment's own row. A result that
    // yields no decimal counts as 0.
    return Decimal::fromVariant(
               QueryScalar(QStringLiteral("SELECT FN_ONCEKI_FIYAT_FARKI_TUTARI(DH.DOSYA_ID, "
                                          "DH.BAS_TARIHI, DH.HAKEDIS_ID) FROM DOSYA_HAKEDIS DH "
                                          "WHERE DH.DOSYA_ID = :PrmDosyaID AND DH.HAKEDIS_ID = "
                                          ":PrmHakedisID"),
                           ids(dosyaId, hakedisId)))
        .value_or(Decimal());
}

void StoreManualPrevious(int hakedisId, const std::optional<Decimal> &amount)
{
    // The CAST names the type also when an empty QVariant is bound, which stores NULL.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET O_FIYAT_FARKI_TUTARI = CAST(:PrmTutar AS "
                           "numeric) WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmTutar"), amount ? QVariant::fromValue(*amount) : QVariant()},
             {QStringLiteral(":PrmHakedisID"), hakedisId}});
}

void FillBaseRates(int dosyaId, int hakedisId)
{
    // Column names cannot be bound, so they are put into the text from this fixed list; arg
    // replaces each %1. A positive T_ rate is left alone, which makes a repeated call harmless to
    // rates already set.
    for (const char *rate : {"ISVEREN_ISSIZLIK_PRIM", "KISA_VADELI_S_PRIM", "MAL_YAS_OLUM_PRIM",
                             "GENEL_SAGLIK_S_PRIM"})
        ExecSql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET T_%1 = G_%1 WHERE (T_%1 IS "
                               "NULL OR T_%1 <= 0) AND HAKEDIS_ID = :PrmHakedisID AND DOSYA_ID = "
                               ":PrmDosyaID")
                    .arg(QLatin1String(rate)),
                ids(dosyaId, hakedisId));
}

void FillMadde6Quantities(int hakedisId)
{
    // Only NULL is filled. A stored 0 counts as a quantity of its own and stays.
    ExecSql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET MIKTAR_MADDE6 = MIKTAR WHERE MIKTAR_MADDE6 "
                           "IS NULL AND HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmHakedisID"), hakedisId}});
}

QDate PayrollPeriod(int hakedisId, const QDate &ihaleTarihi, bool mayWrite)
{
    const SqlParams payment{{QStringLiteral(":PrmHakedisID"), hakedisId}};
    const QString read =
        QStringLiteral("SELECT DONEM FROM BRUT_UCRET_DONEMI WHERE HAKEDISID = :PrmHakedisID "
                       "ORDER BY ID LIMIT 1");
    const QVariant stored = QueryScalar(read, payment);
    // A stored period wins over the tender date passed in.
    if (!stored.isNull())
        return stored.toDate();
    // Nothing is stored without permission to write or without a valid date; the caller then gets
    // the date back as it came, possibly invalid.
    if (!mayWrite || !ihaleTarihi.isValid())
        return ihaleTarihi;
    ExecSql(
        QStringLiteral("INSERT INTO BRUT_UCRET_DONEMI (HAKEDISID, DONEM) VALUES "
                       "(:PrmHakedisID, :PrmDonem)"),
        {{QStringLiteral(":PrmHakedisID"), hakedisId}, {QStringLiteral(":PrmDonem"), ihaleTarihi}});
    return ihaleTarihi;
}

void ClearKvskp(int hakedisId)
{
    // Resets only the calculation mark; EKKSVKP_HESAPLA_MANUEL keeps its value.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET EKKSVKP_HESAPLA = 0 WHERE HAKEDIS_ID = "
                           ":PrmHakedisID"),
            {{QStringLiteral(":PrmHakedisID"), hakedisId}});
}

Decimal FFKatsayi(const std::optional<Decimal> &pn, bool ecommunications)
{
    if (!pn || ecommunications)
        return Decimal();
    // A Pn of 1.25 gives 0.25 × 0.9 = 0.225, and a Pn below 1 gives a negative factor.
    return (*pn - Decimal(1)) * Decimal::parse(u"0.9").value();
}

Decimal GuaranteeSurplus(int hakedisId, const QDateTime &kapakTarihi)
{
    const SqlParams params{{QStringLiteral(":PrmHakedisID"), hakedisId},
                           {QStringLiteral(":PrmTarih"), kapakTarihi}};
    // Both sums include the cover date itself. Deductions of every TIPI count, the
    // price-difference rows of this payment too, so rebuildGuaranteeRows must delete its old rows
    // before calling. The result can be negative.
    const Decimal given =
        SumField(QStringLiteral("DOSYA_TEMINAT_TEMINATLAR WHERE HAKEDIS_ID = :PrmHakedisID AND "
                                "VERILIS_TARIHI <= :PrmTarih"),
                 QStringLiteral("TUTAR"), params);
    const Decimal taken =
        SumField(QStringLiteral("DOSYA_TEMINAT_KESINTILER WHERE HAKEDIS_ID = :PrmHakedisID AND "
                                "KESINTI_TARIHI <= :PrmTarih"),
                 QStringLiteral("TUTAR"), params);
    return given - taken;
}

namespace {

void writePaymentColumns(const WriteBackValues &v)
{
    const bool third = RulesOf(v.variant).pensionerDeduction;
    // Variants 1 and 2 have no agreement, so they reset TIS and its manual mark and leave
    // EK_FIYAT_FARKI_TUTARI as it is.
    const QString extra = third ? QStringLiteral("EK_FIYAT_FARKI_TUTARI = :PrmEk, TIS = :PrmTis")
                                : QStringLiteral("TIS = 0, TIS_ELLE_GIRIS = NULL");
    SqlParams params{
        {QStringLiteral(":PrmTutar"), QVariant::fromValue(round2(v.payable))},
        {QStringLiteral(":PrmAvans"), QVariant::fromValue(v.advance)},
        {QStringLiteral(":PrmMadde7"), QVariant::fromValue(v.f1)},
        {QStringLiteral(":PrmMadde8"), QVariant::fromValue(v.f2)},
        {QStringLiteral(":PrmEmekli"), QVariant::fromValue(third ? v.fe : Decimal())},
        {QStringLiteral(":PrmKatsayi"), QVariant::fromValue(FFKatsayi(v.pn, v.ecommunications))},
        {QStringLiteral(":PrmY"), QVariant::fromValue(v.yEndeks)},
        {QStringLiteral(":PrmG"), QVariant::fromValue(v.gEndeks)},
        {QStringLiteral(":PrmM"), QVariant::fromValue(v.mEndeks)},
        {QStringLiteral(":PrmOnceki"), QVariant::fromValue(v.manualPrevious.value_or(Decimal()))},
        {QStringLiteral(":PrmEkranNo"), v.ffEkranNo},
        {QStringLiteral(":PrmHakedisID"), v.hakedisId}};
    // These two placeholders stand in the statement only for variants 3 and 3a, so they are bound
    // only then.
    if (third) {
        params.insert(QStringLiteral(":PrmEk"), QVariant::fromValue(round2(v.additional)));
        params.insert(QStringLiteral(":PrmTis"), QVariant::fromValue(v.tis));
    }
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FIYAT_FARKI_TUTARI = :PrmTutar, "
                           "MAHSUP_AVANS = :PrmAvans, MADDE7 = :PrmMadde7, MADDE8 = :PrmMadde8, "
                           "EMEKLI_KESINTI_TUTAR = :PrmEmekli, FF_KATSAYI = :PrmKatsayi, "
                           "Y_ENDEKS = :PrmY, G_ENDEKS = :PrmG, M_ENDEKS = :PrmM, "
                           "O_FIYAT_FARKI_TUTARI = :PrmOnceki, FF_EKRAN_NO = :PrmEkranNo, %1 "
                           "WHERE HAKEDIS_ID = :PrmHakedisID")
                .arg(extra),
            params);
}

void rebuildGuaranteeRows(const WriteBackValues &v)
{
    const SqlParams payment{{QStringLiteral(":PrmHakedisID"), v.hakedisId}};
    // TIPI 3 with TURU 1 or 2 marks exactly the rows inserted below; other deductions stay. The
    // delete comes before the payable check, so a payment that has fallen to 0 or less also loses
    // its old rows.
    ExecSql(QStringLiteral("DELETE FROM DOSYA_TEMINAT_KESINTILER WHERE HAKEDIS_ID = "
                           ":PrmHakedisID AND TIPI = 3 AND TURU IN (1, 2)"),
            payment);
    if (v.payable <= Decimal())
        return;
    // A payment without a cover date yet takes its end date: the deduction
    // needs a date, and the payment's columns must not be lost for it.
    const QDateTime kapak =
        QueryScalar(QStringLiteral("SELECT coalesce(KAPAK_TARIHI, BIT_TARIHI) FROM DOSYA_HAKEDIS "
                                   "WHERE HAKEDIS_ID = :PrmHakedisID"),
                    payment)
            .toDateTime();
    // Read after the delete, or the rows of an earlier close would lower the surplus: with 100
    // given and an old row of 60 it would be 40 instead of 100.
    const Decimal surplus = GuaranteeSurplus(v.hakedisId, kapak);
    for (const GuaranteeRow &row : GuaranteeRows(v.payable, surplus, v.hakedisNo))
        ExecSql(QStringLiteral("INSERT INTO DOSYA_TEMINAT_KESINTILER (DOSYA_ID, HAKEDIS_ID, "
                               "KESINTI_TARIHI, TIPI, TURU, TUTAR, ACIKLAMA) VALUES (:PrmDosyaID, "
                               ":PrmHakedisID, :PrmTarih, 3, :PrmTuru, :PrmTutar, :PrmAciklama)"),
                {{QStringLiteral(":PrmDosyaID"), v.dosyaId},
                 {QStringLiteral(":PrmHakedisID"), v.hakedisId},
                 {QStringLiteral(":PrmTarih"), kapak},
                 {QStringLiteral(":PrmTuru"), row.turu},
                 {QStringLiteral(":PrmTutar"), QVariant::fromValue(row.tutar)},
                 {QStringLiteral(":PrmAciklama"), row.aciklama}});
}

} // namespace

void WriteBackServicePriceDifference(const WriteBackValues &values)
{
    TransactionGuard tx;
    writePaymentColumns(values);
    if (RulesOf(values.variant).guaranteeRows)
        rebuildGuaranteeRows(values);
    // Commits after both steps, so an exception in the guarantee rebuild leaves before the
    // payment's columns are committed without their rows.
    tx.commit();
}

PaymentPriceValues ReadPaymentPriceValues(int hakedisId)
{
    auto q = CreateParamQuery(
        QStringLiteral("SELECT coalesce(MAHSUP_AVANS, 0) AS MAHSUP_AVANS, "
                       "coalesce(EK_FIYAT_FARKI_TUTARI, 0) AS EK_FIYAT_FARKI_TUTARI, "
                       "coalesce(TIS, 0) AS TIS, coalesce(TIS_ELLE_GIRIS, 0) AS TIS_ELLE_GIRIS, "
                       "DOSYA_ID, coalesce(EKKSVKP_HESAPLA, 0) AS EKKSVKP_HESAPLA, "
                       "coalesce(EKKSVKP_HESAPLA_MANUEL, 0) AS EKKSVKP_HESAPLA_MANUEL, "
                       "coalesce(OTV_GERIYEDONUK_ISLEMYAPILDI, 0) AS OTV_GERIYEDONUK "
                       "FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :PrmHakedisID"),
        {{QStringLiteral(":PrmHakedisID"), hakedisId}}, true);
    PaymentPriceValues v;
    // An unknown payment yields the defaults: zero amounts and all marks false.
    if (q->isEmpty())
        return v;
    v.advance = q->asDecimal(QStringLiteral("MAHSUP_AVANS"));
    v.additional = q->asDecimal(QStringLiteral("EK_FIYAT_FARKI_TUTARI"));
    v.tis = q->asDecimal(QStringLiteral("TIS"));
    v.tisManual = q->asInt(QStringLiteral("TIS_ELLE_GIRIS")) != 0;
    // The file is taken from the payment's row, then its additional payment is compared with this
    // one.
    v.extraPricePayment = hakedisId == AdditionalPricePaymentId(q->asInt(QStringLiteral("DOSYA_ID")));
    v.kvskp = q->asInt(QStringLiteral("EKKSVKP_HESAPLA")) != 0;
    v.kvskpManual = q->asInt(QStringLiteral("EKKSVKP_HESAPLA_MANUEL")) != 0;
    v.retroactiveExcise = q->asInt(QStringLiteral("OTV_GERIYEDONUK")) == 1;
    return v;
}

RetroactiveExcise RetroactiveExciseAction(bool thisPaymentRan, bool otherPaymentRan, bool otvYok)
{
    // Tested first, so a payment that ran the excise can still cancel it after its ÖTV tab has
    // gone.
    if (thisPaymentRan)
        return RetroactiveExcise::Cancel;
    if (otherPaymentRan || !otvYok)
        return RetroactiveExcise::None;
    return RetroactiveExcise::Run;
}

bool OtherPaymentRanRetroactiveExcise(int dosyaId, int hakedisId)
{
    return CountRecords(QStringLiteral("DOSYA_HAKEDIS WHERE OTV_GERIYEDONUK_ISLEMYAPILDI = 1 AND "
                                       "DOSYA_ID = :PrmDosyaID AND HAKEDIS_ID <> :PrmHakedisID"),
                        ids(dosyaId, hakedisId)) > 0;
}
