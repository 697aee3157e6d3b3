/*
 * Checks which report rows each screen offers and what the dialog then does with them. Most tests
 * fill a ReportContext, let BuildReportQuery turn it into filter text, parse that text with
 * ReportFilter and run it over a few hand-made rows, so both the rules and the filter syntax are
 * exercised without a database. A test usually keeps one context and changes it step by step, so
 * an expectation depends on the assignments above it as well as the nearest one. The last two
 * tests leave the filter aside and check DecideDispatch on row counts and SummaryOptions on form
 * names.
 */
#include "ReportRules.h"
#include "ReportFilter.h"
#include "SummaryOptions.h"

#include <QStringList>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// One report row with the columns the filters here are tested on. A field left as {} is a null
// string, which stands for a row without an option tag or title.
struct Row
{
    QString no;
    QString opt;
    QString title;
};

// Runs the real filter text of the context over the rows and returns the numbers that pass, in row
// order, which is why the tests can compare with ElementsAre. The lookup knows RAPOR_NO and
// RAPOR_OPT by name and answers any other field with the title, so a rule on a further column
// needs its own branch here.
QStringList listed(const ReportContext &c, const QList<Row> &rows)
{
    const ReportFilter filter = ReportFilter::parse(BuildReportQuery(c).filter);
    QStringList numbers;
    for (const Row &row : rows) {
        const bool passes = filter.matches([&row](const QString &field) -> QVariant {
            if (field == QLatin1String("RAPOR_NO"))
                return row.no;
            if (field == QLatin1String("RAPOR_OPT"))
                return row.opt;
            return row.title;
        });
        if (passes)
            numbers.append(row.no);
    }
    return numbers;
}

// Builds rows for rules that look at the report number. The number is repeated as the title, so a
// rule reading the title sees the same text, and the option tag stays null.
QList<Row> numbers(const QStringList &list)
{
    QList<Row> rows;
    for (const QString &no : list)
        rows.append({no, {}, no});
    return rows;
}

// Common start of the numbered forms. It must match the text in the rules character for character,
// including the space at the end, because the tests append only the tail, such as 4/02.
const QString kForm = QStringLiteral("M.Y.H.B.Y. Örnek No : ");

// Starting point of the tests: everything not set here keeps the default of ReportContext. The
// goods tests pass 2 as teminTuru, the service tests rely on the default 3. The key goes through
// fromLatin1, so it has to stay plain ASCII.
ReportContext context(const char *key, int teminTuru = 3)
{
    ReportContext c;
    c.formKey = QString::fromLatin1(key);
    c.teminTuru = teminTuru;
    c.sozlesmeTipi = 2;
    return c;
}

} // namespace

// The cover sheets list the new form 4/02 from a tender notice of 2022/03/26
// on; older files and files without a notice date list the old one.
TEST(ReportRules, CoverSheetFormByTenderNoticeDate)
{
    // 4/02 is also the beginning of 4/02-Eski, so a rule that matched by prefix would list both
    // and fail here. The 4/09 row belongs to no expectation of this test and shows that unrelated
    // forms are kept out.
    const QList<Row> rows =
        numbers({kForm + QStringLiteral("4/02"), kForm + QStringLiteral("4/02-Eski"),
                 QStringLiteral("Hakediş İcmali"), kForm + QStringLiteral("4/09-imza-2")});
    ReportContext c = context("FrmHakedisKapak");
    // First day of the new form; the loop below takes the day before it, so the pair pins the
    // comparison as "on or after".
    c.ihaleIlanTarihi = QDate(2022, 3, 26);
    EXPECT_THAT(listed(c, rows),
                ElementsAre(kForm + QStringLiteral("4/02"), QStringLiteral("Hakediş İcmali")));
    // The null date must take the same branch as an early one. It comes last, so the context
    // leaves the loop without a notice date.
    for (const QDate &older : {QDate(2022, 3, 25), QDate()}) {
        c.ihaleIlanTarihi = older;
        EXPECT_THAT(listed(c, rows), ElementsAre(kForm + QStringLiteral("4/02-Eski"),
                                                 QStringLiteral("Hakediş İcmali")));
    }
    // Service files on method 2 list neither.
    c.ffMadde = 2;
    // Both 4/02 forms go, although the date is still null and would otherwise select the old one.
    EXPECT_THAT(listed(c, rows), ElementsAre(QStringLiteral("Hakediş İcmali")));
}

TEST(ReportRules, CoverSheetVatAndTaxForms)
{
    const QList<Row> rows =
        numbers({QStringLiteral("KDVHesapRaporu"), QStringLiteral("KDVveTevkifatHesapTablosu"),
                 QStringLiteral("OIVHesapTablosu"), QStringLiteral("Dagitim_Bedeli_Tablosu")});
    // A goods file with all flags at their defaults: the combined VAT and withholding table is
    // listed, the plain VAT report is not.
    ReportContext c = context("FrmHakedisKapak", 2);
    EXPECT_THAT(listed(c, rows), ElementsAre(QStringLiteral("KDVveTevkifatHesapTablosu"),
                                             QStringLiteral("Dagitim_Bedeli_Tablosu")));
    // The four settings change together and turn the list around: both rows listed before drop out
    // and the other two come in. The expectation covers the combined result, so it does not tell
    // which setting moves which row.
    c.cokluKdv = true;
    c.elektronikHaberlesme = true;
    c.ffMadde = 2;
    c.elkFonDahil = true;
    EXPECT_THAT(listed(c, rows),
                ElementsAre(QStringLiteral("KDVHesapRaporu"), QStringLiteral("OIVHesapTablosu")));
}

TEST(ReportRules, GoodsFilesListElectricityRowsOnlyForElectricityPurchases)
{
    // The tag is enclosed in dots and may stand among others, as in B, so it has to be found
    // anywhere in the text. C has a null tag and must still pass when electricity rows are
    // excluded; a comparison that drops nulls, as NOT LIKE does in SQL, would lose it.
    const QList<Row> rows = {{QStringLiteral("A"), QStringLiteral(".ELK."), {}},
                             {QStringLiteral("B"), QStringLiteral(".X..ELK..Y."), {}},
                             {QStringLiteral("C"), {}, {}},
                             {QStringLiteral("D"), QStringLiteral(".X."), {}}};
    for (const char *key :
         {"FrmDosyaSozlesmePozlari", "FrmHakedisKapak", "FrmYapilanIslerListesi"}) {
        ReportContext c = context(key, 2);
        // Without an electricity purchase the tagged rows A and B drop out. The key is added to
        // the message because the same checks run for three screens.
        EXPECT_THAT(listed(c, rows), ElementsAre(QStringLiteral("C"), QStringLiteral("D"))) << key;
        c.elektrikAlim = true;
        EXPECT_EQ(listed(c, rows).size(), 4) << key;
        // A new context also clears elektrikAlim, so the four rows now come from teminTuru 3
        // alone.
        c = context(key, 3);
        EXPECT_EQ(listed(c, rows).size(), 4) << key;
    }
}

// Method 1 with the 5a wage share: variant 3 lists the old form, variant 3a
// (tender notice from 2022/03/28) the new one; an excise table with rows adds
// "OTV-B".
TEST(ReportRules, ServicePriceDifferenceFormsByVariant)
{
    const QList<Row> rows =
        numbers({kForm + QStringLiteral("4/04-01-5a"), kForm + QStringLiteral("4/04-01-5a-2"),
                 kForm + QStringLiteral("4/04-01-5b"), QStringLiteral("OTV-B"),
                 QStringLiteral("FFEndeksRaporu"), QStringLiteral("TIS_Sendikal_Haklari")});
    ReportContext c = context("FrmFiyatFarkiHizmet");
    c.ffMadde = 1;
    c.madde5ABC = 1;
    c.ffEkranNo = 3;
    // While this flag is set FFEndeksRaporu stays off the list; the last two lists, made after it
    // is cleared, contain it.
    c.elektronikHaberlesme = true;
    // The last day of the old form; one day later, with nothing else changed, the number ends in
    // -2.
    c.ihaleIlanTarihi = QDate(2022, 3, 27);
    EXPECT_THAT(listed(c, rows), ElementsAre(kForm + QStringLiteral("4/04-01-5a")));
    c.ihaleIlanTarihi = QDate(2022, 3, 28);
    EXPECT_THAT(listed(c, rows), ElementsAre(kForm + QStringLiteral("4/04-01-5a-2")));
    // A positive row count adds the excise row without disturbing the form chosen above.
    c.screen.motv2Rows = 2;
    EXPECT_THAT(listed(c, rows),
                ElementsAre(kForm + QStringLiteral("4/04-01-5a-2"), QStringLiteral("OTV-B")));
    // With madde5ABC at 2 the 5b form takes the place of the 5a pair. The notice date is still 28
    // March, yet the number gets no -2 ending.
    c.elektronikHaberlesme = false;
    c.madde5ABC = 2;
    EXPECT_THAT(listed(c, rows),
                ElementsAre(kForm + QStringLiteral("4/04-01-5b"), QStringLiteral("OTV-B"),
                            QStringLiteral("FFEndeksRaporu")));
    // Without a method no 4/04 form is left, and a count of -1 removes the excise row just as
    // having no rows would. The union row needs no method, so it appears once tisVar is set.
    c.ffMadde = 0;
    c.tisVar = true;
    c.screen.motv2Rows = -1;
    EXPECT_THAT(listed(c, rows), ElementsAre(QStringLiteral("FFEndeksRaporu"),
                                             QStringLiteral("TIS_Sendikal_Haklari")));
    // Without a notice date the screen name is the form key followed by the plain variant number.
    EXPECT_EQ(ServicePriceDifferenceScreen(3, QDate()), QStringLiteral("FrmFiyatFarkiHizmet_3"));
}

TEST(ReportRules, GoodsPriceDifferenceElectricityRules)
{
    const QList<Row> rows =
        numbers({kForm + QStringLiteral("4/04-05-Yeni"), QStringLiteral("Sanayi_Abone_Grubu_FF"),
                 QStringLiteral("BTV_FIYAT_FARKI_HESABI"), kForm + QStringLiteral("4/04-05")});
    // The plain 4/04-05 row stays out of every list in this test, although it is the beginning of
    // the listed 4/04-05-Yeni.
    ReportContext c = context("FrmFiyatFarkiMal", 2);
    c.ffMadde = 2;
    c.ffEkranNo = 2;
    c.elektrikAlim = true;
    c.btvHesaplansin = true;
    EXPECT_THAT(listed(c, rows), ElementsAre(kForm + QStringLiteral("4/04-05-Yeni"),
                                             QStringLiteral("Sanayi_Abone_Grubu_FF"),
                                             QStringLiteral("BTV_FIYAT_FARKI_HESABI")));
    // Including the fund removes the subscriber group and BTV rows, even though btvHesaplansin is
    // still set.
    c.elkFonDahil = true;
    EXPECT_THAT(listed(c, rows), ElementsAre(kForm + QStringLiteral("4/04-05-Yeni")));
    // A bulk run narrows the list to one number but does not override the other rules. BTV is
    // still excluded by elkFonDahil, so the result is empty; once that is cleared, the same number
    // is the only row.
    c.bulkRun = true;
    c.bulkNumber = QStringLiteral("BTV_FIYAT_FARKI_HESABI");
    EXPECT_TRUE(listed(c, rows).isEmpty());
    c.elkFonDahil = false;
    EXPECT_THAT(listed(c, rows), ElementsAre(QStringLiteral("BTV_FIYAT_FARKI_HESABI")));
}

TEST(ReportRules, PaymentSummaryFamilies)
{
    const QList<Row> rows =
        numbers({kForm + QStringLiteral("4/08"), QStringLiteral("HakedisOzetiDetayli"),
                 QStringLiteral("AkaryakitAlimlariTablosu"), QStringLiteral("TumHakedislerIcmali"),
                 QStringLiteral("HIZ_IS_BITIRME(YUK)")});
    ReportContext c = context("FrmHakedisOzeti", 2);
    // Method 1 lists the fuel table beside the two summary forms; with method 2 below, the list
    // shrinks from three rows to two.
    c.ffMadde = 1;
    EXPECT_THAT(listed(c, rows),
                ElementsAre(kForm + QStringLiteral("4/08"), QStringLiteral("HakedisOzetiDetayli"),
                            QStringLiteral("AkaryakitAlimlariTablosu")));
    c.ffMadde = 2;
    EXPECT_EQ(listed(c, rows).size(), 2);
    // Choosing a report kind replaces the usual family with that one row.
    c.values.SummaryReportKind = QStringLiteral("TumHakedislerIcmali");
    EXPECT_THAT(listed(c, rows), ElementsAre(QStringLiteral("TumHakedislerIcmali")));
    // The kind chosen above is still set, so this also shows that the other reports take
    // precedence over it.
    c.values.SummaryOtherReports = true;
    EXPECT_THAT(listed(c, rows), ElementsAre(QStringLiteral("HIZ_IS_BITIRME(YUK)")));
}

TEST(ReportRules, GreenBookAndWorksDoneLists)
{
    const QList<Row> rows =
        numbers({QStringLiteral("YesilDefter"), QStringLiteral("Arac_Teslim_Tutanagi"),
                 QStringLiteral("BTV_Listesi"), QStringLiteral("YapilanIslerListesiFazlaMesai"),
                 QStringLiteral("AracHakedisIcmali")});
    ReportContext c = context("FrmYesilDefter", 2);
    // The handover record and the BTV list each wait for a condition of their own; the other three
    // rows need nothing beyond the goods context.
    EXPECT_THAT(listed(c, rows), ElementsAre(QStringLiteral("YesilDefter"),
                                             QStringLiteral("YapilanIslerListesiFazlaMesai"),
                                             QStringLiteral("AracHakedisIcmali")));
    // The vehicle change count opens the handover record, the two electricity settings the BTV
    // list, so all five rows are present.
    c.screen.aracDegisimiRows = 1;
    c.elektrikAlim = true;
    c.btvHesaplansin = true;
    EXPECT_EQ(listed(c, rows).size(), 5);
    // A separate row set keeps the substitute staff record out of the counts above. It appears
    // only once jokerRows is positive.
    const QList<Row> substitutes =
        numbers({QStringLiteral("YesilDefter"), QStringLiteral("Joker_Personel_Tutanagi")});
    EXPECT_THAT(listed(c, substitutes), ElementsAre(QStringLiteral("YesilDefter")));
    c.screen.jokerRows = 2;
    EXPECT_EQ(listed(c, substitutes).size(), 2);

    // The same rows under the other screen, with a fresh context. Here the handover record and the
    // BTV list come without conditions, while the overtime and vehicle summary rows have to be
    // earned by the two settings below.
    c = context("FrmYapilanIslerListesi", 2);
    EXPECT_THAT(listed(c, rows),
                ElementsAre(QStringLiteral("YesilDefter"), QStringLiteral("Arac_Teslim_Tutanagi"),
                            QStringLiteral("BTV_Listesi")));
    c.hasKind25Item = true;
    c.screen.yapilanIslerMesaiRows = 3;
    EXPECT_EQ(listed(c, rows).size(), 5);
    // All five rows would pass at this point, so the single result is due to the bulk number
    // alone.
    c.bulkRun = true;
    c.bulkNumber = QStringLiteral("AracHakedisIcmali");
    EXPECT_THAT(listed(c, rows), ElementsAre(QStringLiteral("AracHakedisIcmali")));
}

// The staff sheet picks its layout by the item's overtime flags and whether
// missing days print.
TEST(ReportRules, StaffTimesheetOptionTags)
{
    // Most rows share a number and some share a tag, so only the title tells them apart. The last
    // row repeats a tag and title under PUANTAJ_2 to show that the number is compared as well.
    const QList<Row> rows = {
        {QStringLiteral("PUANTAJ_1"), QStringLiteral(".P01FM."), QStringLiteral("Puantaj Eksik")},
        {QStringLiteral("PUANTAJ_1"), QStringLiteral(".P01FMN."), QStringLiteral("FMN Eksik")},
        {QStringLiteral("PUANTAJ_1"), QStringLiteral(".P01FMT."), QStringLiteral("FMT Eksik")},
        {QStringLiteral("PUANTAJ_1"), QStringLiteral(".P01N."), QStringLiteral("N Eksik")},
        {QStringLiteral("PUANTAJ_1"), QStringLiteral(".P01N."), QStringLiteral("N")},
        {QStringLiteral("PUANTAJ_1"), QStringLiteral(".P01N."), QStringLiteral("N Saatlik Detay")},
        {QStringLiteral("PUANTAJ_2"), QStringLiteral(".P01N."), QStringLiteral("N Eksik")}};
    // Does the work of listed() but returns titles, since the repeated numbers would hide which
    // layout was picked.
    const auto titles = [&rows](const ReportContext &c) {
        const ReportFilter filter = ReportFilter::parse(BuildReportQuery(c).filter);
        QStringList result;
        for (const Row &row : rows) {
            if (filter.matches([&row](const QString &field) -> QVariant {
                    return field == QLatin1String("RAPOR_NO")    ? row.no
                           : field == QLatin1String("RAPOR_OPT") ? row.opt
                                                                 : row.title;
                }))
                result.append(row.title);
        }
        return result;
    };
    ReportContext c = context("FrmPuantajCetveli");
    c.values.PuantajTablo = QStringLiteral("PUANTAJ_1");
    // The two overtime flags select the tag: both give FM, FazlaMesaiVar alone FMN,
    // TatilFazlaMesaiVar alone FMT and neither N. The steps below go through the four combinations
    // in that order.
    c.values.Item.FazlaMesaiVar = true;
    c.values.Item.TatilFazlaMesaiVar = true;
    EXPECT_THAT(titles(c), ElementsAre(QStringLiteral("Puantaj Eksik")));
    c.values.Item.TatilFazlaMesaiVar = false;
    EXPECT_THAT(titles(c), ElementsAre(QStringLiteral("FMN Eksik")));
    c.values.Item.FazlaMesaiVar = false;
    c.values.Item.TatilFazlaMesaiVar = true;
    EXPECT_THAT(titles(c), ElementsAre(QStringLiteral("FMT Eksik")));
    c.values.Item.TatilFazlaMesaiVar = false;
    EXPECT_THAT(titles(c), ElementsAre(QStringLiteral("N Eksik")));
    // Public-holiday work without allowances: no missing-days layout.
    c.values.Item.ResmiTatilCalisma = true;
    EXPECT_THAT(titles(c), ElementsAre(QStringLiteral("N")));
    // An hourly unit adds the detail layout next to the plain one.
    c.values.Item.Birim = QStringLiteral("Saat");
    EXPECT_THAT(titles(c), ElementsAre(QStringLiteral("N"), QStringLiteral("N Saatlik Detay")));
    // With allowances the missing-days layout is back, and the hourly detail goes although the
    // unit is still "Saat".
    c.yemekYolBedeliVar = true;
    EXPECT_THAT(titles(c), ElementsAre(QStringLiteral("N Eksik")));
    // The table name also travels as a variable of the query, apart from its part in the filter.
    EXPECT_EQ(BuildReportQuery(c).variables.value(QStringLiteral("PuantajTablo")).toString(),
              QStringLiteral("PUANTAJ_1"));
}

TEST(ReportRules, TimesheetNumbersByKind)
{
    const QList<Row> rows = {{QStringLiteral("PUANTAJ_3"), QStringLiteral(".P03FM."), {}},
                             {QStringLiteral("PUANTAJ_3_2"), QStringLiteral(".P03FM."), {}},
                             {QStringLiteral("PUANTAJ_3_N"), QStringLiteral(".P03N."), {}},
                             {QStringLiteral("PUANTAJ_20"), {}, {}},
                             {QStringLiteral("PUANTAJ_20_YAKIT_KESINTI"), {}, {}},
                             {QStringLiteral("PUANTAJ_12"), {}, {}},
                             {QStringLiteral("PUANTAJ_12_2"), {}, {}},
                             {QStringLiteral("P22-Arac_Faaliyet_Raporu"), {}, {}},
                             {QStringLiteral("PUANTAJ_22"), {}, {}}};
    ReportContext c = context("FrmPuantajCetveli");
    // Sets the table on the shared context before listing, so the table of the last call stays in
    // force along with the item flags.
    const auto sheet = [&c, &rows](const char *table) {
        c.values.PuantajTablo = QString::fromLatin1(table);
        return listed(c, rows);
    };
    // For this table FazlaMesaiVar alone is enough for the FM tag, unlike PUANTAJ_1, where it
    // leads to FMN. Both numbers carrying the tag are listed.
    c.values.Item.FazlaMesaiVar = true;
    EXPECT_THAT(sheet("PUANTAJ_3"),
                ElementsAre(QStringLiteral("PUANTAJ_3"), QStringLiteral("PUANTAJ_3_2")));
    c.values.Item.FazlaMesaiVar = false;
    EXPECT_THAT(sheet("PUANTAJ_3"), ElementsAre(QStringLiteral("PUANTAJ_3_N")));
    // Printing all timesheets empties the list for PUANTAJ_3, whereas PUANTAJ_20 keeps its row.
    c.values.AllTimesheetsPrint = true;
    EXPECT_TRUE(sheet("PUANTAJ_3").isEmpty());
    EXPECT_THAT(sheet("PUANTAJ_20"), ElementsAre(QStringLiteral("PUANTAJ_20")));
    c.values.AllTimesheetsPrint = false;
    EXPECT_THAT(sheet("PUANTAJ_20"), ElementsAre(QStringLiteral("PUANTAJ_20")));
    // The fuel deduction sheet is added to the normal one, not put in its place.
    c.values.Item.AkaryakitKesintiVar = true;
    EXPECT_THAT(sheet("PUANTAJ_20"), ElementsAre(QStringLiteral("PUANTAJ_20"),
                                                 QStringLiteral("PUANTAJ_20_YAKIT_KESINTI")));
    EXPECT_THAT(sheet("PUANTAJ_12"), ElementsAre(QStringLiteral("PUANTAJ_12")));
    // Here the second layout replaces the first. The setting remains for PUANTAJ_22 below and has
    // no effect there.
    c.values.Item.PuantajSecim = 2;
    EXPECT_THAT(sheet("PUANTAJ_12"), ElementsAre(QStringLiteral("PUANTAJ_12_2")));
    EXPECT_THAT(sheet("PUANTAJ_22"), ElementsAre(QStringLiteral("PUANTAJ_22")));
    // The vehicle activity report takes the place of PUANTAJ_22, under a number that does not
    // begin with the table name.
    c.values.PuantajAracFaaliyetRaporu = true;
    EXPECT_THAT(sheet("PUANTAJ_22"), ElementsAre(QStringLiteral("P22-Arac_Faaliyet_Raporu")));
}

TEST(ReportRules, ParametersAndFirstFiltersByKey)
{
    ReportContext c = context("frmBordro");
    c.values.ReportSelection = 1;
    c.unionName = QStringLiteral("Tez-Koop-İş");
    ReportQuery q = BuildReportQuery(c);
    // The context holds 3 and 2; this payroll selection replaces both with 4, so the query does
    // not follow the file's own types.
    EXPECT_EQ(q.teminTuru, 4);
    EXPECT_EQ(q.sozlesmeTipi, 4);
    EXPECT_EQ(q.variables.value(QStringLiteral("DOSYASENDIKA")).toString(),
              QStringLiteral("Tez-Koop-İş"));
    const QList<Row> rows =
        numbers({QStringLiteral("Bordro_Aylik_1"), QStringLiteral("Isci_Maas_Bordrosu"),
                 QStringLiteral("BESOdemeListesi"), QStringLiteral("Ucret_Pusulasi_2")});
    EXPECT_THAT(listed(c, rows),
                ElementsAre(QStringLiteral("Bordro_Aylik_1"), QStringLiteral("BESOdemeListesi"),
                            QStringLiteral("Ucret_Pusulasi_2")));
    // The two changes swap the monthly payroll and the BES list for Isci_Maas_Bordrosu; the pay
    // slip stays in both lists.
    c.tisVar = true;
    c.teminTuru = 2;
    EXPECT_THAT(listed(c, rows), ElementsAre(QStringLiteral("Isci_Maas_Bordrosu"),
                                             QStringLiteral("Ucret_Pusulasi_2")));
    // For one person only the pay slip remains, with the agreement settings still in place.
    c.screen.payrollOnePerson = true;
    EXPECT_THAT(listed(c, rows), ElementsAre(QStringLiteral("Ucret_Pusulasi_2")));

    // Goods files print the service definitions of the final account.
    c = context("FrmEkUygulamalar", 2);
    // The file has teminTuru 2, but this selection asks for 1 and leaves sozlesmeTipi as it was.
    // Selection 6 below returns to the file's own 2.
    c.values.ReportSelection = 9;
    q = BuildReportQuery(c);
    EXPECT_EQ(q.teminTuru, 1);
    EXPECT_EQ(q.sozlesmeTipi, 2);
    c.values.ReportSelection = 6;
    c.screen.acceptancePage = 2;
    c.screen.kontrolTeskilati = 5;
    q = BuildReportQuery(c);
    EXPECT_EQ(q.teminTuru, 2);
    EXPECT_EQ(q.variables.value(QStringLiteral("R_UyeSayisi")).toInt(), 5);
    // The marker stands in the middle of the first number, so it must be found anywhere in the
    // text and not just at the start.
    EXPECT_THAT(
        listed(c, numbers({QStringLiteral("X_KABULTEKLIF_Y"), QStringLiteral("Kabul_Talep")})),
        ElementsAre(QStringLiteral("X_KABULTEKLIF_Y")));

    c = context("frmPersonelOzlukDosyalari");
    c.values.ReportSelection = 2;
    // Compares the text itself, which pins the form key's spelling, the brackets round each
    // condition and the AND between them.
    EXPECT_EQ(BuildReportQuery(c).filter,
              QStringLiteral("(ILGILI_FORM = 'frmPersonelOzlukDosyalari') AND "
                             "(RAPOR_NO NOT LIKE 'Bordro_Kisi_Listesi%')"));
}

TEST(ReportRules, WhatTheDialogDoesWithTheRows)
{
    // One call of DecideDispatch: the context settings, the number of rows found and the action
    // expected.
    struct Case
    {
        const char *key;
        const char *table;
        bool printAll;
        bool bulk;
        int rows;
        ReportDispatch expected;
    };
    // Zero rows mean no report, one is printed and more open the pick list, unless a bulk run
    // takes over. Timesheets 3, 8 and 20 print all their rows at once; PUANTAJ_1 and the payroll
    // do so only in the bulk cases. PUANTAJ_10 is left to the bulk run although its name begins
    // with PUANTAJ_1, so the table must be compared as a whole. printAll and bulk have the same
    // value in each case, so neither is tested alone.
    const Case cases[] = {
        {"FrmYesilDefter", "", false, false, 0, ReportDispatch::NoReport},
        {"FrmYesilDefter", "", true, true, 0, ReportDispatch::LeaveToBulk},
        {"FrmYesilDefter", "", false, false, 1, ReportDispatch::PrintOne},
        {"FrmYesilDefter", "", false, false, 2, ReportDispatch::ShowPickList},
        {"FrmYesilDefter", "", true, true, 2, ReportDispatch::LeaveToBulk},
        {"FrmPuantajCetveli", "PUANTAJ_3", false, false, 2, ReportDispatch::PrintAll},
        {"FrmPuantajCetveli", "PUANTAJ_8", false, false, 3, ReportDispatch::PrintAll},
        {"FrmPuantajCetveli", "PUANTAJ_20", false, false, 2, ReportDispatch::PrintAll},
        {"FrmPuantajCetveli", "PUANTAJ_1", false, false, 2, ReportDispatch::ShowPickList},
        {"FrmPuantajCetveli", "PUANTAJ_1", true, true, 2, ReportDispatch::PrintAll},
        {"FrmPuantajCetveli", "PUANTAJ_10", true, true, 2, ReportDispatch::LeaveToBulk},
        {"frmBordro", "", true, true, 4, ReportDispatch::PrintAll},
        {"frmBordro", "", false, false, 4, ReportDispatch::ShowPickList},
    };
    for (const Case &t : cases) {
        // Each case starts from a fresh context. The failure text shows key, table and row count
        // but not the flags, so cases differing only in those are told apart by the expected
        // value.
        ReportContext c = context(t.key);
        c.values.PuantajTablo = QString::fromLatin1(t.table);
        c.printAll = t.printAll;
        c.bulkRun = t.bulk;
        EXPECT_EQ(DecideDispatch(c, t.rows), t.expected)
            << t.key << ' ' << t.table << ' ' << t.rows;
    }
}

TEST(SummaryOptions, ChoicesStayConsistentAndNameTheForm)
{
    // One object goes through all the steps, so their order matters. It starts with the amount and
    // the column on and the stamp off, which gives 4/09-2.
    SummaryOptions o;
    EXPECT_EQ(o.reportNo(), kForm + QStringLiteral("4/09-2"));
    o.setFfAmount(false);
    EXPECT_EQ(o.reportNo(), kForm + QStringLiteral("4/09"));
    o.setKase(true);
    EXPECT_EQ(o.reportNo(), kForm + QStringLiteral("4/09-imza"));
    o.setFfAmount(true);
    EXPECT_EQ(o.reportNo(), kForm + QStringLiteral("4/09-imza-2"));
    // Without the column the name changes to the Sade family, where the ending follows the stamp:
    // none with it, -2 without it.
    o.setFfColumn(false);
    EXPECT_EQ(o.reportNo(), kForm + QStringLiteral("4/09-Sade"));
    o.setKase(false);
    EXPECT_EQ(o.reportNo(), kForm + QStringLiteral("4/09-Sade-2"));
    // Both are switched on first, so that the checks below can show setAllPayments clearing them.
    o.setKase(true);
    o.setFfColumn(true);
    o.setAllPayments(true);
    EXPECT_FALSE(o.kase());
    EXPECT_FALSE(o.ffColumn());
    EXPECT_EQ(o.reportNo(), QStringLiteral("TumHakedislerIcmali"));
    // The exclusion works both ways: turning on the stamp, or the column further down, withdraws
    // the choice of all payments.
    o.setKase(true);
    EXPECT_FALSE(o.allPayments());
    o.setAllPayments(true);
    o.setFfColumn(true);
    EXPECT_FALSE(o.allPayments());
    o.reset();
    EXPECT_EQ(o.reportNo(), kForm + QStringLiteral("4/09-2"));
}
