/*
 * Turns the report context into a row filter and a set of report variables for price differences,
 * cover sheets and payment summaries. The three entry points in ReportRules share one shape: each
 * takes the filter it is handed, narrows it with AND conditions, writes it back, and inserts its
 * variables into the caller's map. The local helpers return the filter text for one kind of
 * purchase, with alternatives joined by OR before the entry point ANDs them to the rest. The
 * electricity rules run last, so they can strip forms that the earlier rules let in.
 */
#include "FilterText.h"
#include "ReportRules.h"

using namespace FilterText;
using ReportRules::LeftValue;

namespace {

const QString kForm = QStringLiteral("M.Y.H.B.Y. Örnek No : ");

// The blanks on both sides of the colon are part of the text, so form("4/02") gives "M.Y.H.B.Y.
// Örnek No : 4/02".
QString form(const char *number)
{
    return kForm + QLatin1String(number);
}

// The new service variant 3a and the new cover-sheet form 4/02 start on
// these tender notice dates; a file without one counts as older.
bool noticeBefore(const ReportContext &c, const QDate &cutOff)
{
    return !c.ihaleIlanTarihi.isValid() || c.ihaleIlanTarihi < cutOff;
}

// Relies on 3a being the one screen name that ends in the letter a; the others end in a digit and
// an unknown screen gives an empty name. A further name ending in a would be taken for 3a here.
bool serviceVariant3a(const ReportContext &c)
{
    return ServicePriceDifferenceScreen(c.ffEkranNo, c.ihaleIlanTarihi).endsWith(u'a');
}

void priceDifferenceVariables(const ReportContext &c, QVariantMap &v)
{
    v.insert(QStringLiteral("R_FFBuHakedis"), LeftValue(c, "BuHakedisFFToplami"));
    v.insert(QStringLiteral("R_FFOnHakedis"), LeftValue(c, "OncekiKumulatifFFToplami"));
    v.insert(QStringLiteral("R_FFKumulatif"), LeftValue(c, "KumulatifFFToplami"));
    v.insert(QStringLiteral("R_FFBuHakKes"), 0);
    v.insert(QStringLiteral("R_FFKESTOP"), 0);
    v.insert(QStringLiteral("RapFFKesintiVar"), c.ffKesintiVar);
    v.insert(QStringLiteral("R_YemekIstisnaHesabiVar"), false);
    v.insert(QStringLiteral("R_YemekPozBazli"), c.yemYolPozBazVar);
    v.insert(QStringLiteral("RapOIVDahil"),
             c.elektronikHaberlesme && c.oivBirimFiyataDahil ? 1 : 0);
    // For screens 1 and 2 these four keys are not inserted at all, so an entry already in the map
    // stays as it is.
    if (c.ffEkranNo > 2) {
        v.insert(QStringLiteral("R_EmekliPrimKesintisiVar"),
                 LeftValue(c, "R_EmekliPrimKesintisiVar"));
        v.insert(QStringLiteral("R_EmekliPrimKesintisi"), LeftValue(c, "R_EmekliPrimKesintisi"));
        v.insert(QStringLiteral("R_TISVar"), c.tisVar);
        v.insert(QStringLiteral("R_TIS"), LeftValue(c, "R_TIS"));
    }
}

QString tisPatterns()
{
    return AnyOf({Matches(QStringLiteral("%TIS_Sendikal_Haklari%")),
                  Matches(QStringLiteral("%TIS_Sendikal_Haklar_Icmali%"))});
}

// Collects every alternative in one OR chain: the forms of the ffMadde case first, then the
// extras. With ffMadde 3, variant 3a, no excise rows, no TIS and elektronikHaberlesme set, the
// result is form 4/04-03-2 or %FFIcmalRaporu% and nothing more.
QString serviceFilter(const ReportContext &c)
{
    const bool variant3a = serviceVariant3a(c);
    const bool excise = c.screen.motv2Rows > 0;
    FilterBuilder f;
    const auto exciseRow = [&] {
        if (excise)
            f.orWith(Matches(QStringLiteral("OTV-B")));
    };
    const auto tis = [&] {
        if (c.tisVar)
            f.orWith(tisPatterns());
    };
    switch (c.ffMadde) {
    case 1:
        // variant3a matters only for madde5ABC 1. A value outside 1 to 3 adds no form and leaves
        // just the excise row and the index report, where they apply.
        if (c.madde5ABC == 1)
            f.orWith(Matches(form(variant3a ? "4/04-01-5a-2" : "4/04-01-5a")));
        else if (c.madde5ABC == 2)
            f.orWith(Matches(form("4/04-01-5b")));
        else if (c.madde5ABC == 3)
            f.orWith(Matches(form("4/04-01-5c")));
        exciseRow();
        break;
    case 2:
        f.orWith(Matches(form("4/04-02"))).orWith(Matches(QStringLiteral("%FFIcmalRaporu%")));
        exciseRow();
        tis();
        break;
    case 3:
        f.orWith(Matches(form(variant3a ? "4/04-03-2" : "4/04-03")))
            .orWith(Matches(QStringLiteral("%FFIcmalRaporu%")));
        if (!c.elektronikHaberlesme)
            f.orWith(Matches(QStringLiteral("%FFEndeksRaporu%")));
        exciseRow();
        tis();
        break;
    default:
        if (c.tisVar)
            f.orWith(AnyOf({Matches(QStringLiteral("%TIS_Sendikal_Haklari%")),
                            Matches(QStringLiteral("%FiyatFarkiHesapTablosu(TIS)%")),
                            Matches(QStringLiteral("%TIS_Sendikal_Haklar_Icmali%"))}));
        break;
    }
    if (!c.elektronikHaberlesme)
        f.orWith(Matches(QStringLiteral("FFEndeksRaporu")));
    return f.text();
}

// Electricity purchases: the BTV forms only where the tax is computed apart
// from the funds, and without the funds' own form where they are included.
QString electricityRules(const ReportContext &c, const QString &filter, const QString &fundForm)
{
    FilterBuilder f(filter);
    // Included funds trigger both exclusions, even with btvHesaplansin set. For goods with ffMadde
    // 2 on a screen other than 1, that drops BTV_FIYAT_FARKI_HESABI and Sanayi_Abone_Grubu_FF and
    // leaves 4/04-05-Yeni.
    if (c.elektrikAlim && (c.elkFonDahil || !c.btvHesaplansin))
        f.andWith(NotMatches(QStringLiteral("%BTV%")));
    if (c.elektrikAlim && c.elkFonDahil)
        f.andWith(NotMatches(fundForm));
    return f.text();
}

QString goodsFilter(const ReportContext &c)
{
    // A bulk run brings its own report number, so ffMadde is not consulted; the caller still
    // applies the electricity rules to the result.
    if (c.bulkRun)
        return Is(c.bulkNumber);
    FilterBuilder f;
    switch (c.ffMadde) {
    case 1:
        f.orWith(Matches(form("4/04-04")));
        break;
    case 2:
        if (c.ffEkranNo == 1)
            f.orWith(Matches(form("4/04-05")));
        else
            f.orWith(Matches(form("4/04-05-Yeni")))
                .orWith(Matches(QStringLiteral("Sanayi_Abone_Grubu_FF")));
        f.orWith(Is(QStringLiteral("BTV_FIYAT_FARKI_HESABI")));
        break;
    case 3:
        f.orWith(Matches(form("4/04-06")));
        break;
    default:
        break;
    }
    return f.text();
}

} // namespace

QString ServicePriceDifferenceScreen(int ffEkranNo, const QDate &ihaleIlanTarihi)
{
    switch (ffEkranNo) {
    case 1:
        return QStringLiteral("frmFiyatFarkiHizmet_1");
    case 2:
        return QStringLiteral("FrmFiyatFarkiHizmet_2");
    case 3:
        // The cut-off day itself counts as new: 27 March 2022 gives 3, 28 March gives 3a.
        return !ihaleIlanTarihi.isValid() || ihaleIlanTarihi < QDate(2022, 3, 28)
                   ? QStringLiteral("FrmFiyatFarkiHizmet_3")
                   : QStringLiteral("FrmFiyatFarkiHizmet_3a");
    default:
        return {};
    }
}

namespace ReportRules {

void PriceDifference(const ReportContext &c, QString &filter, QVariantMap &variables)
{
    priceDifferenceVariables(c, variables);
    FilterBuilder f(filter);
    // A formKey other than the two named ones gets the single form 4/04-07, or the bulk number in
    // a bulk run.
    if (c.formKey == QLatin1String("FrmFiyatFarkiHizmet")) {
        f.andWith(serviceFilter(c));
    } else if (c.formKey == QLatin1String("FrmFiyatFarkiMal")) {
        f.andWith(electricityRules(c, goodsFilter(c), QStringLiteral("%Sanayi_Abone%")));
    } else {
        f.andWith(c.bulkRun ? Is(c.bulkNumber) : Matches(form("4/04-07")));
    }
    filter = f.text();
}

void CoverSheets(const ReportContext &c, QString &filter, QVariantMap &v)
{
    v.insert(QStringLiteral("R_EkKesintiAciklama"), c.ekKesintiTanim);
    // Needs the flag and more than one VAT row, while the KDVHesapRaporu condition below looks at
    // the flag alone.
    v.insert(QStringLiteral("Rap_CokluKdv"), c.cokluKdv && c.screen.coverVatRows > 1);
    v.insert(QStringLiteral("R_ElektrikIsi"), c.screen.electricityJob);
    const bool oivIncluded = c.elektronikHaberlesme && c.oivBirimFiyataDahil;
    // Never true together with Rap_OIVDahil. Both are false without elektronikHaberlesme, and also
    // when the tax is not included but there are no detail rows.
    v.insert(QStringLiteral("Rap_OIVHaric"),
             c.elektronikHaberlesme && !c.oivBirimFiyataDahil && c.screen.oivDetailRows > 0);
    v.insert(QStringLiteral("Rap_OIVDahil"), oivIncluded);
    v.insert(QStringLiteral("RapOIVDahil"), oivIncluded ? 1 : 0);

    FilterBuilder f(filter);
    // Excludes exactly one of the two 4/02 forms: a notice of 25 March 2022, or no date, keeps
    // 4/02-Eski, and one of 26 March keeps 4/02.
    f.andWith(noticeBefore(c, QDate(2022, 3, 26)) ? IsNot(form("4/02")) : IsNot(form("4/02-Eski")));
    // These files list neither form, so both are named here whichever one the date has already
    // excluded.
    if (IsServiceFile(c) && c.ffMadde == 2)
        f.andWith(AllOf({IsNot(form("4/02")), IsNot(form("4/02-Eski"))}));
    if (IsGoodsFile(c) && c.ffMadde == 2 && c.elkFonDahil)
        f.andWith(NotMatches(QStringLiteral("%Dagitim_Bedeli%")));
    if (!c.cokluKdv)
        f.andWith(IsNot(QStringLiteral("KDVHesapRaporu")));
    f.andWith(c.elektronikHaberlesme ? IsNot(QStringLiteral("KDVveTevkifatHesapTablosu"))
                                     : IsNot(QStringLiteral("OIVHesapTablosu")));
    // The payment-summary variants are reached through the options box only.
    f.andWith(AllOf({IsNot(form("4/09-imza")), IsNot(form("4/09-Sade")), IsNot(form("4/09-2")),
                     IsNot(form("4/09-imza-2")), IsNot(form("4/09-Sade-2"))}));
    filter = electricityRules(c, f.text(), QStringLiteral("%Trt_Payi%"));
}

void PaymentSummary(const ReportContext &c, QString &filter, QVariantMap &v)
{
    v.insert(QStringLiteral("R_EkKesintiAciklama"), c.ekKesintiTanim);
    FilterBuilder f(filter);
    // SummaryOtherReports wins over SummaryReportKind. A kind that neither branch below knows adds
    // no condition, so the incoming filter is not narrowed.
    if (c.values.SummaryOtherReports) {
        f.andWith(AnyOf({Is(QStringLiteral("HIZ_IS_BITIRME(ALTYUK)")),
                         Is(QStringLiteral("HIZ_IS_BITIRME(YUK)"))}));
    } else if (c.values.SummaryReportKind == QLatin1String("HakedisOzeti")) {
        QStringList forms = {Is(form("4/08")), Is(QStringLiteral("HakedisOzetiDetayli")),
                             Is(QStringLiteral("EkKesintiIcmalRaporu"))};
        if (IsGoodsFile(c) && c.ffMadde == 1)
            forms.append(Is(QStringLiteral("AkaryakitAlimlariTablosu")));
        f.andWith(AllOf({AnyOf(forms), IsNot(QStringLiteral("TumHakedislerIcmali"))}));
    } else if (c.values.SummaryReportKind == QLatin1String("TumHakedislerIcmali")) {
        f.andWith(Is(QStringLiteral("TumHakedislerIcmali")));
    }
    filter = f.text();
}

} // namespace ReportRules
