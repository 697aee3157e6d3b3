/*
 * Checks what printing the service price difference stores, calculates and hands to the report
 * engine. The first two tests call the summing functions on tables held in memory. The others open
 * a real screen through the fixture, type a result, trigger AcYazdir and then look in three
 * places: the payment's row in the database, the shared gReportValues, and the values caught by a
 * substitute engine. Because gReportValues and the engine are global, watchEngine() must run
 * before the print, and TearDown removes the engine again.
 */
#include "MemTable.h"
#include "ReportDataSets.h"
#include "ServicePrint.h"
#include "ServiceScreenFixture.h"
#include "Session.h"

#include <QScopeGuard>

namespace {

// Cells hold a Decimal inside the QVariant, so amounts such as 10.005 reach the sums exactly and
// not as a binary fraction.
QVariant dec(const char *text)
{
    return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text)));
}

// Formats with two decimals. Checks that depend on a third decimal read the cell directly instead.
QString amountOf(const MemTable &table, int row, const char *column)
{
    return table.row(row).asDecimal(QLatin1String(column)).toString(2);
}

TEST(ServicePrintSums, PayrollRowsOfOneItemDescriptionAddUpInOneRowAndOneTotal)
{
    MemTable payroll({QStringLiteral("DOSYA_POZ_ID"), QStringLiteral("POZTANIMI"),
                      QStringLiteral("FIRMAYA_ODENECEK_TUTAR"), QStringLiteral("TEDIYE_TOPLAM"),
                      QStringLiteral("UCRET_ZAMMI")});
    // Every row carries a UCRET_ZAMMI of 10.005, so rounding each row before adding would give a
    // different sum.
    const auto add = [&](int item, const char *code, const char *paid, const char *tediye) {
        payroll.appendRow({{QStringLiteral("DOSYA_POZ_ID"), item},
                           {QStringLiteral("POZTANIMI"), QLatin1String(code)},
                           {QStringLiteral("FIRMAYA_ODENECEK_TUTAR"), dec(paid)},
                           {QStringLiteral("TEDIYE_TOPLAM"), dec(tediye)},
                           {QStringLiteral("UCRET_ZAMMI"), dec("10.005")}});
    };
    MemTable perItem, total;
    BuildKalemSums(payroll, perItem, total);
    // An empty payroll still sets up all the columns, so a report can bind to the table although
    // it has no rows.
    EXPECT_EQ(perItem.rowCount(), 0);
    EXPECT_EQ(total.rowCount(), 0) << "an empty payroll has no total row";
    EXPECT_EQ(perItem.columns().size(), 41);

    add(5, "Temizlik", "1000.00", "100");
    add(7, "Temizlik", "500.00", "50");
    add(9, "temizlik", "0.10", "0"); // another description: the match is exact
    BuildKalemSums(payroll, perItem, total);
    ASSERT_EQ(perItem.rowCount(), 2);
    // The two "Temizlik" rows become one, which keeps the item number of the first (5, not 7). The
    // description lands in KODU, and TANIMI stays empty.
    EXPECT_EQ(perItem.value(0, QStringLiteral("DOSYA_POZ_ID")).toInt(), 5);
    EXPECT_EQ(perItem.value(0, QStringLiteral("KODU")).toString(), QStringLiteral("Temizlik"));
    EXPECT_EQ(perItem.value(0, QStringLiteral("TANIMI")).toString(), QString());
    // 1000.00 + 500.00; the paid amount appears both as TUTAR and under its own name.
    EXPECT_EQ(amountOf(perItem, 0, "TUTAR"), QStringLiteral("1500.00"));
    EXPECT_EQ(amountOf(perItem, 0, "FIRMAYA_ODENECEK_TUTAR"), QStringLiteral("1500.00"));
    EXPECT_EQ(amountOf(perItem, 0, "TOPLAMTEDIYE"), QStringLiteral("150.00"));
    // 2 x 10.005 stays 20.010: the sums are not rounded to cents.
    EXPECT_EQ(perItem.row(0).asDecimal(QStringLiteral("UCRET_ZAMMI")).toString(3),
              QStringLiteral("20.010"));
    EXPECT_EQ(amountOf(perItem, 0, "GECE_YARDIMI"), QStringLiteral("0.00"))
        << "an amount the payroll row leaves empty adds nothing";
    EXPECT_EQ(perItem.value(1, QStringLiteral("DOSYA_POZ_ID")).toInt(), 9);

    ASSERT_EQ(total.rowCount(), 1);
    // The total row belongs to no single item, hence the 0. It covers both descriptions: 1500.00 +
    // 0.10 = 1500.10.
    EXPECT_EQ(total.value(0, QStringLiteral("DOSYA_POZ_ID")).toInt(), 0);
    EXPECT_EQ(amountOf(total, 0, "TUTAR"), QStringLiteral("1500.10"));
    EXPECT_EQ(amountOf(total, 0, "TOPLAMTEDIYE"), QStringLiteral("150.00"));
    EXPECT_EQ(total.row(0).asDecimal(QStringLiteral("UCRET_ZAMMI")).toString(3),
              QStringLiteral("30.015"));
}

TEST(ServicePrintExcise, TheResultRowsCarryTheTotalsOfTheirVariant)
{
    const QStringList columns{QStringLiteral("AB"), QStringLiteral("FFGENELTOPLAM"),
                              QStringLiteral("ToplamFb"), QStringLiteral("ToplamF")};
    // The third total is the sum of the first two: 551.14 - 236.25 = 314.89. Which of them a row
    // receives tells the variants apart.
    const ExcisePrintTotals totals{*Decimal::parse(u"551.14"), *Decimal::parse(u"-236.25"),
                                   *Decimal::parse(u"314.89")};
    for (ServiceVariant variant :
         {ServiceVariant::V1, ServiceVariant::V2, ServiceVariant::V3, ServiceVariant::V3a}) {
        SCOPED_TRACE(static_cast<int>(variant));
        // Fresh tables for each variant, because the fill writes into them and results of the
        // previous pass would hide a missing write.
        MemTable sonuc(columns), otv2(columns);
        sonuc.appendRow({{QStringLiteral("AB"), QStringLiteral("A")},
                         {QStringLiteral("ToplamFb"), dec("1181.25")},
                         {QStringLiteral("ToplamF"), dec("945.00")}});
        sonuc.appendRow({{QStringLiteral("AB"), QStringLiteral("B")},
                         {QStringLiteral("ToplamFb"), dec("10")},
                         {QStringLiteral("ToplamF"), dec("5")}});
        // One otv2 row starts with a value and one is empty, which shows that a fill replaces the
        // old value as well as supplying a missing one.
        otv2.appendRow({{QStringLiteral("ToplamFb"), dec("1")}});
        otv2.appendRow({});
        FillExcisePrintTotals(variant, sonuc, otv2, totals);
        // Variant 1 keeps the two rules' totals apart as 3a does.
        const bool v3a = variant == ServiceVariant::V3a || variant == ServiceVariant::V1;
        // Both rows get the same total, whatever their AB value. The combined 314.89 appears where
        // the variant does not keep the two apart.
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(amountOf(sonuc, r, "FFGENELTOPLAM"), v3a ? "551.14" : "314.89");
        for (int r = 0; r < 2; ++r) {
            // The otv2 rows receive totals only in variants 1 and 3a. There they carry the column
            // sums of the sonuc rows: 1181.25 + 10 = 1191.25 and 945.00 + 5 = 950.00.
            EXPECT_EQ(otv2.value(r, QStringLiteral("FFGENELTOPLAM")).isNull(), !v3a);
            if (v3a) {
                EXPECT_EQ(amountOf(otv2, r, "FFGENELTOPLAM"), QStringLiteral("-236.25"));
                EXPECT_EQ(amountOf(otv2, r, "ToplamFb"), QStringLiteral("1191.25"));
                EXPECT_EQ(amountOf(otv2, r, "ToplamF"), QStringLiteral("950.00"));
            }
        }
    }
}

// A collective-agreement file on variant 3a, its payroll of two rows under
// one description and a row of another screen kind.
class ServicePrintScreen : public ServiceScreen
{
protected:
    // The base class must run first: it creates the file and payment used here, and it also clears
    // the article hooks, which would remove madde6Print if that were set earlier.
    void SetUp() override
    {
        ServiceScreen::SetUp();
        setFile(QStringLiteral("TIS_VAR = 1"));
        madde6(payment, QStringLiteral("0"));
        payrollRow(5, "Temizlik", "1000.00", "NULL");
        payrollRow(7, "Temizlik", "500.00", "1");
        payrollRow(8, "Temizlik", "999.00", "2");
        ServiceArticles articles;
        articles.madde6Print = [this](TFrmFiyatFarkiHizmet &) { ++madde6Builds; };
        SetServiceArticles(articles);
    }

    // The engine callback captures this fixture, and the bulk form pointer refers to a local
    // widget of a test. Both are released here so that no later test calls or follows them.
    void TearDown() override
    {
        SetReportEngine({});
        gReportValues.FrmTopluRapor = nullptr;
        ServiceScreen::TearDown();
    }

    // The kind is placed into the SQL text because NULL has to arrive as a keyword; the remaining
    // values are bound.
    void payrollRow(int item, const char *code, const char *paid, const char *kind)
    {
        sql(QStringLiteral("INSERT INTO BORDRO (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, POZTANIMI, "
                           "FIRMAYA_ODENECEK_TUTAR, TEDIYE_TOPLAM, EKRANTIP) VALUES (:f, :h, :p, "
                           ":k, CAST(:t AS numeric), 10, %1)")
                .arg(QLatin1String(kind)),
            {{QStringLiteral(":f"), file},
             {QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":k"), QLatin1String(code)},
             {QStringLiteral(":t"), QLatin1String(paid)}});
    }

    // The engine as the program registers it, reading the slots from the
    // live screen.
    void watchEngine(bool dialogOpen = false)
    {
        // The report slots are filled and read inside the callback, at the moment of printing, and
        // cleared before it returns. Slots 108 and 109 are noted as "sum/total"; a missing table
        // leaves its side of the slash empty.
        SetReportEngine({[this](const QString &formKey, bool printAll) {
                             ++calls;
                             seenKey = formKey;
                             seenPrintAll = printAll;
                             ReportSlotInputs inputs;
                             inputs.ilgiliForm = formKey;
                             inputs.ffEkranNo = 3;
                             FillReportDataSets(inputs);
                             const auto *sums = qobject_cast<MemTable *>(ReportDataSet(108));
                             const auto *total = qobject_cast<MemTable *>(ReportDataSet(109));
                             slotRows = sums ? amountOf(*sums, 0, "TUTAR") : QString();
                             slotRows += QLatin1Char('/');
                             slotRows += total ? amountOf(*total, 0, "TUTAR") : QString();
                             ClearReportDataSets();
                         },
                         [dialogOpen] { return dialogOpen; }});
    }

    // A missing key reads as a zero Decimal, so a test that cares about absence has to use
    // contains().
    Decimal left(const char *name) const
    {
        return gReportValues.LeftValues.value(QLatin1String(name)).value<Decimal>();
    }

    int madde6Builds = 0, calls = 0;
    QString seenKey, slotRows;
    // Starts as true so that the false expected from a single print must really come from the
    // engine call.
    bool seenPrintAll = true;
};

TEST_F(ServicePrintScreen, PrintStoresTheRoundedResultAndTheTypedAdvanceAndPrints)
{
    TFrmFiyatFarkiHizmet *form = silent();
    ASSERT_TRUE(form->PC->isTabVisible(TabTopluIs));
    watchEngine();
    // More than two decimals, to tell the rounded database value (1234.57) from the unrounded
    // report value (1234.5678). The advance is stored as typed, 100.125.
    form->EDFFSonuc->setValue(*Decimal::parse(u"1234.5678"));
    form->EDMAHSUP_AVANS->setValue(*Decimal::parse(u"100.125"));
    form->AcYazdir->trigger();
    ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    // The condition is evaluated by the database itself, so the answer is the text "true" and
    // number formatting plays no part.
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI = 1234.57 AND "
                                                     "MAHSUP_AVANS = 100.125")),
              QStringLiteral("true"));
    EXPECT_EQ(left("BuHakedisFFToplami").toString(4), QStringLiteral("1234.5678"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenKey, QStringLiteral("FrmFiyatFarkiHizmet"));
    EXPECT_FALSE(seenPrintAll);
    EXPECT_EQ(slotRows, QStringLiteral("1500.00/1500.00")) << "screen kinds NULL and 1 only";
    // The Madde 6 print hook is expected to run once, for a file whose article is 2.
    ASSERT_EQ(gFFMadde, 2);
    EXPECT_EQ(madde6Builds, 1);
    EXPECT_FALSE(form->FFYazdiriliyor);
    EXPECT_EQ(gReportValues.LeftValues.value(QStringLiteral("EmekliKesintiSatirSayisi")).toInt(), 0);
    EXPECT_FALSE(gReportValues.LeftValues.value(QStringLiteral("R_EmekliPrimKesintisiVar")).toBool());

    // An empty advance box stores 0.
    form->EDMAHSUP_AVANS->setValue(std::nullopt);
    form->AcYazdir->trigger();
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("MAHSUP_AVANS = 0")), QStringLiteral("true"));
    EXPECT_EQ(form->EDMAHSUP_AVANS->value(), Decimal());
}

// Screen 1 stores what its box shows and prints, but the totals the report
// reads stay those of its last calculation, and it sets none of the
// agreement's or pensioners' values.
TEST_F(ServicePrintScreen, VariantOnePrintKeepsItsCalculatedTotals)
{
    gFFEkranNo = 1;
    // These values are global and may be left over from an earlier print; without removing them
    // the absence checks below would prove nothing.
    for (const char *value : {"R_TIS", "EmekliKesintiSatirSayisi", "R_EmekliPrimKesintisi"})
        gReportValues.LeftValues.remove(QLatin1String(value));
    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V1);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->PC->isTabVisible(TabTopluIs));
    watchEngine();
    form->EDFFSonuc->setValue(*Decimal::parse(u"1234.5678"));
    form->AcYazdir->trigger();
    ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    // The typed amount reaches the database, while the report totals checked below stay at the
    // zero of the last calculation.
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI = 1234.57")),
              QStringLiteral("true"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenKey, QStringLiteral("FrmFiyatFarkiHizmet"));
    EXPECT_EQ(madde6Builds, 1);
    EXPECT_EQ(left("BuHakedisFFToplami"), Decimal());
    EXPECT_EQ(left("KumulatifFFToplami"), Decimal());
    for (const char *value : {"R_TIS", "EmekliKesintiSatirSayisi", "R_EmekliPrimKesintisi"})
        EXPECT_FALSE(gReportValues.LeftValues.contains(QLatin1String(value))) << value;
}

TEST_F(ServicePrintScreen, ALockedPaymentWritesNothingButPrints)
{
    // Written before the screen opens and before the lock is set, so that 7 and 8 are the values
    // the print must leave alone.
    setPayment(payment, QStringLiteral("FIYAT_FARKI_TUTARI = 7, MAHSUP_AVANS = 8"));
    TFrmFiyatFarkiHizmet *form = silent();
    gHakedisKilitli = true;
    // The guard resets the global lock however the test ends, so it cannot carry over into the
    // next one.
    const auto unlock = qScopeGuard([] { gHakedisKilitli = false; });
    watchEngine();
    form->EDFFSonuc->setValue(*Decimal::parse(u"1234.5678"));
    form->AcYazdir->trigger();
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI = 7 AND MAHSUP_AVANS = 8")),
              QStringLiteral("true"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(left("BuHakedisFFToplami").toString(4), QStringLiteral("1234.5678"));
}

TEST_F(ServicePrintScreen, ABulkRunWithTheReportDialogOpenPreparesButPrintsNothing)
{
    TFrmFiyatFarkiHizmet *form = silent();
    QWidget bulk;
    // A non-null FrmTopluRapor marks a bulk run. The local widget only has to exist; nothing else
    // about it is set.
    gReportValues.FrmTopluRapor = &bulk;
    watchEngine(true);
    form->EDFFSonuc->setValue(*Decimal::parse(u"10"));
    form->AcYazdir->trigger();
    // The engine is not called, yet the sums are built and the amount is stored, so the open
    // dialog holds back only the printing itself.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(form->qKalemSUMFF2->rowCount(), 1);
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI = 10")),
              QStringLiteral("true"));

    // Without the dialog the bulk run prints at once.
    watchEngine(false);
    form->AcYazdir->trigger();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seenPrintAll);
}

TEST_F(ServicePrintScreen, VariantTwoStoresAndPrintsButLeavesTheAgreementValues)
{
    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V2);
    ASSERT_NE(form, nullptr);
    watchEngine();
    QVariantMap &values = gReportValues.LeftValues;
    // Marker texts that no calculation would produce: finding them afterwards shows that the print
    // left these keys untouched.
    for (const char *kept : {"BuHakedisFFToplami", "R_TIS", "EmekliKesintiSatirSayisi"})
        values.insert(QLatin1String(kept), QStringLiteral("önceki"));
    form->EDFFSonuc->setValue(*Decimal::parse(u"55.555"));
    form->AcYazdir->trigger();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI = 55.56")),
              QStringLiteral("true"));
    for (const char *kept : {"BuHakedisFFToplami", "R_TIS", "EmekliKesintiSatirSayisi"})
        EXPECT_EQ(values.value(QLatin1String(kept)).toString(), QStringLiteral("önceki")) << kept;
    // The payroll rows exist in the database, but this variant does not add them up for the print.
    EXPECT_EQ(form->qKalemSUMFF->rowCount(), 0);
}

} // namespace
