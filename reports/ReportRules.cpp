/*
 * Chooses which reports a screen offers and what happens with the rows found. BuildReportQuery
 * first lets firstFilter set the file and contract kinds and an opening condition by form key,
 * then lets keyFilter narrow it by the screen's state; both collect report variables on the way.
 * The conditions are built as text from the ReportContext alone, without running a query here.
 * DecideDispatch later takes the number of rows and picks between printing, a pick list and the
 * bulk run.
 */
#include "ReportRules.h"

#include "FilterText.h"

using namespace FilterText;
using ReportRules::LeftValue;

namespace {

// The name the template uses may differ from the screen's: StatFieldCount travels as FieldCount. A
// value the screen did not supply is still inserted, as an invalid variant.
void copyLeft(const ReportContext &c, QVariantMap &variables, const char *variable,
              const char *leftName)
{
    variables.insert(QLatin1String(variable), LeftValue(c, leftName));
}

// Kinds count from 1: kind 2 takes patterns.at(1). Zero, a negative kind or one past the end gives
// an empty condition instead of reading outside the list.
QString byKind(int kind, const QStringList &patterns)
{
    return kind >= 1 && kind <= patterns.size() ? Matches(patterns.at(kind - 1)) : QString();
}

QString managementFilter(const ReportContext &c)
{
    // The order of the patterns is what ties them to MgmtReportKind, so a new one belongs at the
    // end.
    return byKind(c.values.MgmtReportKind,
                  {QStringLiteral("FazlaMesailer%"), QStringLiteral("HakedisPersonelSayisi%"),
                   QStringLiteral("EkAGIRaporu%")});
}

// The chart variables are set whatever the kind. Nine patterns answer to StatReportKind 1 to 9, by
// position; 10 would give an empty condition.
QString statisticsFilter(const ReportContext &c, QVariantMap &variables)
{
    copyLeft(c, variables, "FieldCount", "StatFieldCount");
    copyLeft(c, variables, "GrafikYeriMal", "GrafikYeriMal");
    copyLeft(c, variables, "GrafikYeriHizmet", "GrafikYeriHizmet");
    copyLeft(c, variables, "GrafikTeminTuru", "StatPieKind");
    return byKind(c.values.StatReportKind,
                  {QStringLiteral("DosyaYonRapor%"), QStringLiteral("YöneticiRaporGrafik%"),
                   QStringLiteral("AylikMalHizmetGrafik%"), QStringLiteral("YoneticiHakedisOzeti%"),
                   QStringLiteral("YöneticiRaporHakedisGrafik%"),
                   QStringLiteral("YoneticiDetayliRaporHizmet%"), QStringLiteral("AylikIsDetay%"),
                   QStringLiteral("YoneticiDetayliRaporMal%"),
                   QStringLiteral("IlerlemeDurumGrafik%")});
}

QString personnelFilter(const ReportContext &c, QVariantMap &variables)
{
    // A bulk run names its report exactly, and this path returns before the person variables are
    // copied.
    if (c.bulkRun)
        return Is(c.bulkNumber);
    copyLeft(c, variables, "BordroKisiAdiSoyadi", "BordroKisiAdiSoyadi");
    copyLeft(c, variables, "BordroKisiTC", "BordroKisiTC");
    copyLeft(c, variables, "BordroKisiIseBaslama", "BordroKisiIseBaslama");
    FilterBuilder f(QStringLiteral("ILGILI_FORM = ") +
                    Quoted(QStringLiteral("frmPersonelOzlukDosyalari")));
    // Selection 2 drops the Bordro_Kisi_Listesi reports; other selections keep every report of the
    // form.
    if (c.values.ReportSelection == 2)
        f.andWith(NotMatches(QStringLiteral("Bordro_Kisi_Listesi%")));
    return f.text();
}

QString monthlyPayrollFilter(const ReportContext &c)
{
    // With a single person on screen only the payslip kinds and the summary are offered; the lists
    // of the whole file are left out.
    if (c.screen.payrollOnePerson)
        return AnyOf({Matches(QStringLiteral("Ucret_Bordrosu%")),
                      Matches(QStringLiteral("Ucret_Pusulasi%")),
                      Matches(QStringLiteral("Maas_Icmali%"))});
    // tisVar swaps only the first pattern. With the three added for service files there are twelve
    // alternatives instead of nine, and a report needs to match just one of them.
    QStringList patterns = {c.tisVar ? QStringLiteral("Isci_Maas_Bordrosu%")
                                     : QStringLiteral("Bordro_Aylik%"),
                            QStringLiteral("Bordro_Dosya_Kisi_Listesi%"),
                            QStringLiteral("Ucret_Bordrosu%"),
                            QStringLiteral("Ucret_Pusulasi%"),
                            QStringLiteral("BankaOdemeListesi%"),
                            QStringLiteral("Maas_Icmali%"),
                            QStringLiteral("SendikaAidatKesintisi%"),
                            QStringLiteral("IcraNafakaKesintileri%"),
                            QStringLiteral("GelirVergisiIcmali%")};
    if (IsServiceFile(c))
        patterns << QStringLiteral("BESOdemeListesi%") << QStringLiteral("BordroIcraDetay%")
                 << QStringLiteral("SendikaAidatOdemeListesi%");
    QStringList conditions;
    for (const QString &p : patterns)
        conditions.append(Matches(p));
    return AnyOf(conditions);
}

QString payrollFilter(const ReportContext &c, QVariantMap &variables)
{
    const int selection = c.values.ReportSelection;
    // Set before the bulk check, so a bulk run gets the period variables too: year, month and
    // union for selection 1, the year alone for selection 2.
    if (selection == 1) {
        copyLeft(c, variables, "R_BordroYil", "R_BordroYil");
        copyLeft(c, variables, "R_BordroAy", "R_BordroAy");
        variables.insert(QStringLiteral("DOSYASENDIKA"), c.unionName);
    } else if (selection == 2) {
        copyLeft(c, variables, "R_BordroYil", "R_BordroYil");
    }
    // The bulk number is used as a pattern here, unlike the exact comparison in personnelFilter,
    // so it may carry a % wildcard.
    if (c.bulkRun)
        return Matches(c.bulkNumber);
    switch (selection) {
    case 0:
        return Matches(QStringLiteral("Bordro_Dosya_Kisi_Listesi%"));
    case 1:
        return monthlyPayrollFilter(c);
    case 2:
        return Matches(QStringLiteral("Bordro_Yillik%"));
    case 3:
        return Matches(QStringLiteral("Kıdem_Tazminat%"));
    default:
        return {};
    }
}

// Parameters and the first filter (by key).
QString firstFilter(const ReportContext &c, ReportQuery &q)
{
    // The first matching key returns with its own pair of kinds and its condition. Keys handled
    // only in keyFilter fall through to the end.
    const QString &key = c.formKey;
    const auto set = [&q](int teminTuru, int sozlesmeTipi) {
        q.teminTuru = teminTuru;
        q.sozlesmeTipi = sozlesmeTipi;
    };
    if (key == QLatin1String("FrmHakedisKaydi")) {
        set(3, 1);
        return Matches(QStringLiteral("Hakedis_Talebi%"));
    }
    if (key == QLatin1String("frmYonetimRaporlari")) {
        set(3, 3);
        return managementFilter(c);
    }
    if (key == QLatin1String("FrmDosyaYonRapor")) {
        set(3, 3);
        return statisticsFilter(c, q.variables);
    }
    if (key == QLatin1String("FrmMesaiTurTanim")) {
        set(3, 3);
        return Matches(QStringLiteral("%PuantajMesaiTurTanimlari%"));
    }
    if (key == QLatin1String("frmFirmaKaydi")) {
        set(3, 3);
        return Is(QStringLiteral("Firma_Sozlesme_Bilgileri"));
    }
    if (key == QLatin1String("frmMakineAnalizi")) {
        set(1, 1);
        // The open page decides the report; a page other than these two adds no condition.
        if (c.screen.makinePage == QLatin1String("pgHesap1"))
            return Is(QStringLiteral("Makine_Analizi2"));
        if (c.screen.makinePage == QLatin1String("pgHesap2"))
            return Is(QStringLiteral("Makine_Analizi"));
        return {};
    }
    if (key == QLatin1String("frmPersonelOzlukDosyalari")) {
        set(4, 4);
        return personnelFilter(c, q.variables);
    }
    if (key == QLatin1String("frmBordro")) {
        set(4, 4);
        return payrollFilter(c, q.variables);
    }
    set(IsGoodsFile(c) ? 2 : 1, c.sozlesmeTipi);
    // Other screens take their kind from the file, 2 for goods and 1 otherwise, along with the
    // file's own contract type. Their conditions, if they have some, come from keyFilter.
    return {};
}

QString greenBookFilter(const ReportContext &c)
{
    // A condition that is always true, so the text is complete even when none of the exclusions
    // below applies.
    FilterBuilder f(QStringLiteral("1=1"));
    if (c.screen.aracDegisimiRows <= 0)
        f.andWith(IsNot(QStringLiteral("Arac_Teslim_Tutanagi")));
    // Like the vehicle handover, the substitute-staff report is offered only
    // when the payment has substitutes.
    if (c.screen.jokerRows <= 0)
        f.andWith(IsNot(QStringLiteral("Joker_Personel_Tutanagi")));
    // The BTV reports stay only when all three hold: an electricity purchase, btvHesaplansin set
    // and elkFonDahil not set. If one fails, they are excluded.
    if (!(c.elektrikAlim && c.btvHesaplansin && !c.elkFonDahil))
        f.andWith(NotMatches(QStringLiteral("%BTV%")));
    return f.text();
}

QString worksDoneFilter(const ReportContext &c, QVariantMap &variables)
{
    copyLeft(c, variables, "Rap_BuHakToplam", "Rap_BuHakToplam");
    copyLeft(c, variables, "YI_KalanSozlesmeBedeli", "YI_KalanSozlesmeBedeli");
    copyLeft(c, variables, "YI_KalanSozlesmeBedeliEk", "YI_KalanSozlesmeBedeliEk");
    // Outside a bulk run the overtime list is hidden when the screen has no overtime rows. A bulk
    // run asks for its report by number and skips that check.
    FilterBuilder f;
    if (c.bulkRun)
        f.andWith(Is(c.bulkNumber));
    else if (c.screen.yapilanIslerMesaiRows <= 0)
        f.andWith(NotMatches(QStringLiteral("YapilanIslerListesiFazlaMesai")));
    // These two reports need a goods file with a kind 25 item, in a bulk run as well. Asking there
    // for AracHakedisIcmali on another file joins "is" and "is not" the same number, so no row is
    // found.
    if (!(IsGoodsFile(c) && c.hasKind25Item))
        f.andWith(AllOf({IsNot(QStringLiteral("AracHakedisIcmali")),
                         IsNot(QStringLiteral("YedekParcaVeMalzemeFormu"))}));
    return f.text();
}

// Follows the open page of the acceptance screen. R_UyeSayisi has two origins: pages 1 and 3 take
// komisyonUyeSayisi, page 2 takes kontrolTeskilati. Page 0 sets no variable.
QString acceptanceFilter(const ReportContext &c, QVariantMap &variables)
{
    const auto members = [&variables](const QVariant &count) {
        variables.insert(QStringLiteral("R_UyeSayisi"), count);
    };
    switch (c.screen.acceptancePage) {
    case 0:
        return Matches(QStringLiteral("Kabul_Talep%"));
    case 1:
        members(c.screen.komisyonUyeSayisi);
        return Matches(QStringLiteral("Komisyon_Ust_Yazi%"));
    case 2:
        variables.insert(QStringLiteral("R_KabuleHazir"), c.screen.kabuleHazir);
        variables.insert(QStringLiteral("R_SozlesmeyeUygun"), c.screen.sozlesmeyeUygun);
        members(c.screen.kontrolTeskilati);
        return Matches(QStringLiteral("%KABULTEKLIF%"));
    case 3:
        members(c.screen.komisyonUyeSayisi);
        return Matches(QStringLiteral("%KABULTUTANAGI%"));
    default:
        return {};
    }
}

QString supplementaryFilter(const ReportContext &c, QVariantMap &variables)
{
    // Selection 6 is decided further by the acceptance page; a selection outside 1 to 9 adds no
    // condition.
    switch (c.values.ReportSelection) {
    case 1:
        return Matches(QStringLiteral("Sure_Uzatim%"));
    case 2:
        return Matches(QStringLiteral("Is_Artis_Formu%"));
    case 3:
        // A bulk run looks for its number anywhere in the report number: X becomes %X%, so
        // variants with text before or after it are found as well.
        if (c.bulkRun)
            return Matches(u'%' + c.bulkNumber + u'%');
        return AnyOf({Matches(QStringLiteral("%Is_Yeri_Teslim_Tutanak%")),
                      Matches(QStringLiteral("%Ise_Baslama_Talimat%")),
                      Matches(QStringLiteral("%Is_Yeri_Teslim_Dilekce%"))});
    case 4:
        return Matches(QStringLiteral("Gecikme_Cezasi_Tutanak%"));
    case 5:
        return AnyOf({Matches(QStringLiteral("Ceza_Tutanak%")),
                      Matches(QStringLiteral("%Ceza_Kesintisi_Icmali%"))});
    case 6:
        return acceptanceFilter(c, variables);
    case 7:
        return Matches(QStringLiteral("Dosya_Teminatlar%"));
    case 8:
        return Matches(QStringLiteral("Odenek_Dilimleri%"));
    case 9:
        return Matches(QStringLiteral("Kesin_Hesap_Raporu%"));
    default:
        return {};
    }
}

// The filter by key that follows the list's opening.
void keyFilter(const ReportContext &c, QString &filter, QVariantMap &variables)
{
    // Works in two stages. Simple screens add one condition through the builder; the price
    // difference, cover, summary and timesheet screens then get the filter itself by reference and
    // may rewrite it.
    const QString &key = c.formKey;
    FilterBuilder f(filter);
    if (key == QLatin1String("FrmYesilDefter"))
        f.andWith(greenBookFilter(c));
    else if (key == QLatin1String("FrmDosyaSozlesmePozlari") && c.bulkRun)
        f.andWith(Is(c.bulkNumber));
    else if (key == QLatin1String("FrmYapilanIslerListesi"))
        f.andWith(worksDoneFilter(c, variables));
    else if (key == QLatin1String("FrmEkUygulamalar"))
        f.andWith(supplementaryFilter(c, variables));
    // Written back before the ReportRules functions run, because they continue from this text.
    // Assigning it after them would overwrite their changes.
    filter = f.text();
    if (key == QLatin1String("FrmFiyatFarkiHizmet") || key == QLatin1String("FrmFiyatFarkiMal") ||
        key == QLatin1String("FrmFiyatFarkiMal2"))
        ReportRules::PriceDifference(c, filter, variables);
    else if (key == QLatin1String("FrmHakedisKapak"))
        ReportRules::CoverSheets(c, filter, variables);
    else if (key == QLatin1String("FrmHakedisOzeti"))
        ReportRules::PaymentSummary(c, filter, variables);
    else if (key == QLatin1String("FrmPuantajCetveli"))
        ReportRules::Timesheets(c, filter, variables);
}

bool isTable(const QString &table, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (table == QLatin1String(name))
            return true;
    }
    return false;
}

} // namespace

// A missing name gives an invalid variant; no default is put in its place here.
QVariant ReportRules::LeftValue(const ReportContext &c, const char *name)
{
    return c.values.LeftValues.value(QLatin1String(name));
}

ReportQuery BuildReportQuery(const ReportContext &c)
{
    ReportQuery q;
    // firstFilter must run first: it sets teminTuru to 2 for goods files, and the exception below
    // then changes it to 1 for selection 9. In the other order the exception would be lost.
    q.filter = firstFilter(c, q);
    // Goods files print the service definitions of the final-account report.
    if (c.formKey == QLatin1String("FrmEkUygulamalar") && c.values.ReportSelection == 9 &&
        IsGoodsFile(c))
        q.teminTuru = 1;
    keyFilter(c, q.filter, q.variables);
    // Goods files that are not electricity purchases also lose the reports whose options contain
    // .ELK., on top of whatever the screen chose.
    if (IsGoodsFile(c) && !c.elektrikAlim)
        q.filter =
            FilterBuilder(q.filter).andWith(OptionNotMatches(QStringLiteral("%.ELK.%"))).text();
    return q;
}

QString PuantajIcmalFallbackFilter()
{
    return Is(QStringLiteral("P6-P7-ICMAL"));
}

// The checks run from the most specific to the general. A bulk run with no rows is not reported as
// missing but goes on to the later cases, and a single row is printed at once, whatever the
// screen.
ReportDispatch DecideDispatch(const ReportContext &c, int rows)
{
    if (rows == 0 && !c.bulkRun)
        return ReportDispatch::NoReport;
    if (rows == 1)
        return ReportDispatch::PrintOne;
    const QString &table = c.values.PuantajTablo;
    // PUANTAJ_3, 8 and 20 print all their rows without being asked, PUANTAJ_1 only with printAll.
    // Four rows for PUANTAJ_8 give PrintAll; four for PUANTAJ_1 without printAll reach the pick
    // list.
    if (c.formKey == QLatin1String("FrmPuantajCetveli") &&
        (isTable(table, {"PUANTAJ_3", "PUANTAJ_8", "PUANTAJ_20"}) ||
         (c.printAll && table == QLatin1String("PUANTAJ_1"))))
        return ReportDispatch::PrintAll;
    if (c.formKey == QLatin1String("frmBordro") && c.printAll)
        return ReportDispatch::PrintAll;
    // With several rows left, printAll hands the work to the bulk run and a normal call lets the
    // user choose.
    return c.printAll ? ReportDispatch::LeaveToBulk : ReportDispatch::ShowPickList;
}

QString CoverPageTitle(int page)
{
    if (page == 0)
        return QStringLiteral("Hakediş Raporu Ün Kapak");
    if (page == 1)
        return QStringLiteral("Hakediş Raporu Dizi Puzulası");
    // Serves every page other than 0 and 1, so a page added later gets this title until it has its
    // own case.
    return QStringLiteral("Hakediş İcmali");
}
