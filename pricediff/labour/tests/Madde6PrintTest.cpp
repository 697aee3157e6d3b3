/*
 * Prints Madde 6 service items while their screen is open without being shown, then checks the
 * tables and the RTF text that come out. The fixture stores the items and their quantities, the
 * screen is opened on them, and madde6Print fills the page's printTables. Those tables are read
 * directly for figures, and in the first test they also serve as numbered data sets that MergeRtf
 * walks through a template. The order matters: the file is reopened after its rows are written,
 * the print runs with the form open, and data sets are selected only after the print.
 */
#include "Madde6Fixture.h"
#include "Madde6Page.h"
#include "MemTable.h"
#include "ReportDataSets.h"
#include "RtfMerge.h"
#include "ServiceArticles.h"
#include "SlotMergeEnvironment.h"
#include "TFrmFiyatFarkiHizmet.h"

#include <QTableView>

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::Not;

// Items of the file, listed by code: two workers a month (6000.00 each),
// ten hours of overtime under them and a retired worker a month. The print reads their
// results through the payment's routines while the screen is open.
class Madde6PrintTest : public Madde6Fixture
{
protected:
    // The base SetUp goes first because the rows below are written for its payment. Row order in
    // the list follows the codes, not the order of creation here: P01, P01/2, P02.
    void SetUp() override
    {
        Madde6Fixture::SetUp();
        monthly = labourItem(QStringLiteral("P01"), QStringLiteral("Temizlik Personeli"),
                             QStringLiteral("Ay"));
        // The last argument is the staff type, 2 for retired; the two zeros before it mean no
        // parent item and no item kind.
        retired = labourItem(QStringLiteral("P02"), QStringLiteral("Emekli Bekçi"),
                             QStringLiteral("Ay"), 0, 0, 2);
        hourly = labourItem(QStringLiteral("P01/2"), QStringLiteral("Fazla Mesai"),
                            QStringLiteral("Saat"), monthly, 2);
        // Two workers at 6000.00 each give the 12000 expected in the summary and in the printed
        // text.
        row(payment, monthly, QStringLiteral("MIKTAR = 2"));
        row(payment, retired, QStringLiteral("MIKTAR = 1"));
        row(payment, hourly, QStringLiteral("MIKTAR = 10"));
        pensionerRateInForce();
        reopen();
    }

    // Item ids, filled by SetUp. The monthly id is also the parent of the hourly item and, in the
    // second test, of the surplus-day item.
    int monthly = 0, retired = 0, hourly = 0;
};

TEST_F(Madde6PrintTest, ATemplateWalkingTheItemsPrintsEachItemsOwnLinesInOrder)
{
    ShowFiyatFarkiHizmet_3(1);
    TFrmFiyatFarkiHizmet *form = FiyatFarkiHizmetScreen(ServiceVariant::V3);
    ASSERT_NE(form, nullptr);
    Madde6Page *page = form->findChild<Madde6Page *>();
    ASSERT_NE(page, nullptr);
    // Row 1 is the hourly item P01/2. The print has to visit the other items too, so a selection
    // away from the first row shows whether the user's place in the list survives.
    page->grdDosyaPoz->selectRow(1);
    // The print stores nothing: a stored result nobody recomputes stays.
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET TOPLAMFF = 1.23 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});

    CurrentServiceArticles().madde6Print(*form);

    // The selection is back on row 1, and each result row of the payment still holds the 1.23
    // written above: the two counts differ as soon as the print rewrites one row.
    EXPECT_EQ(page->grdDosyaPoz->currentIndex().row(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM POZ_GUNCEL_ISVEREN_ORANI WHERE "
                                    "HAKEDIS_ID = :h AND TOPLAMFF = 1.23"),
                     {{QStringLiteral(":h"), payment}})
                  .toInt(),
              scalar(QStringLiteral("SELECT count(*) FROM POZ_GUNCEL_ISVEREN_ORANI WHERE "
                                    "HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), payment}})
                  .toInt());
    // One summary row stands for each listed item, in list order, so row 0 is P01 and row 1 is
    // P01/2 in the checks that follow.
    ASSERT_EQ(page->printTables.summary->rowCount(), page->QDosyaPoz->rowCount());
    // The total is 12000 although the stored TOPLAMFF was just set to 1.23, so the print does not
    // take it from that column.
    EXPECT_EQ(
        page->printTables.summary->value(0, QStringLiteral("TOPLAM_FIYAT_FARKI")).value<Decimal>(),
        Decimal(12000));
    // Only P02 is retired staff, so the deduction table has a single row whatever the number of
    // items.
    EXPECT_EQ(page->printTables.pensioner->rowCount(), 1);
    EXPECT_EQ(page->printTables.pensioner->value(0, QStringLiteral("DOSYA_POZ_ID")).toInt(),
              retired);
    // The figures the builder works out find their sources in the real rows.
    const MemTable &pensioner = *page->printTables.pensioner;
    // 26000 x 5.5 % = 1430 a month, 47.666... a day.
    EXPECT_EQ(pensioner.value(0, QStringLiteral("EMEKLI_KESINTISI")).value<Decimal>(),
              Decimal(1430));
    EXPECT_EQ(pensioner.value(0, QStringLiteral("EMEKLI_GUNLUK_KESINTI")).value<Decimal>(),
              *Decimal::parse(u"47.67"));
    // No employer premium rate is in force: the hourly item's premiums are 0, not empty.
    for (const char *field : {"T_SGK_PRIM_MALIYET_TOPLAMI", "G_SGK_PRIM_MALIYET_TOPLAMI"})
        EXPECT_EQ(Decimal::fromVariant(page->printTables.summary->value(1, QLatin1String(field))),
                  Decimal(0))
            << field;
    for (const char *field : {"T_YI1", "G_YI4"})
        EXPECT_TRUE(page->printTables.mealExemption->value(0, QLatin1String(field)).isValid())
            << field;

    const QString list = QStringLiteral("49, 50, 74, 11");
    ReportSlotInputs inputs;
    inputs.ffEkranNo = 3;
    SelectReportDataSets(list, inputs);
    // Data set 50 must be the very table the print filled. The merge reads data sets by number, so
    // a different table here would print other lines.
    ASSERT_EQ(ReportDataSet(50), page->printTables.lines);
    SlotMergeEnvironment environment(ParseDataSetList(list));
    // Band 49 walks the items, and bands 50 and 11 are nested in it, so their rows have to follow
    // the current item. The # marks where each item's text begins.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1254 [[BAND 49]]#[[49.KODU]]\\par "
                           "[[BAND 50]][[50.TANIM]]=[[50.DEGER1]]|[[50.F7]]\\par [[END 50]]"
                           "[[BAND 11]]E:[[11.TANIM]]\\par [[END 11]][[END 49]]}";
    const std::string merged = MergeRtf(rtf, environment).toStdString();
    // The \par after P01 keeps that search from matching P01/2. A search that finds nothing
    // returns npos, the largest size_t, so a missing P01, P01/2 or P02 fails one of the order
    // checks below.
    const size_t p01 = merged.find("#P01\\par"), p03 = merged.find("#P01/2"),
                 p02 = merged.find("#P02"), end = merged.find("#P1\\par");
    ASSERT_LT(p01, p03);
    ASSERT_LT(p03, p02);
    ASSERT_LT(p02, end);
    // The names do not follow the print order: third is the hourly item P01/2, printed between
    // first (P01) and second (P02).
    const std::string first = merged.substr(p01, p03 - p01);
    const std::string third = merged.substr(p03, p02 - p03);
    const std::string second = merged.substr(p02, end - p02);
    // Turkish letters appear in the merged text as hex escapes of code page 1254, which the
    // template declares, so the expected strings are written in that form.
    EXPECT_THAT(first,
                HasSubstr("a- Io & In (\\'dd\\'fe\\'e7ilikle ilgili  asgari \\'fccret)=26000"));
    EXPECT_THAT(first, HasSubstr("l- Toplam Br\\'fct Maliyet="));
    EXPECT_THAT(first, HasSubstr("|12000\\par "));
    EXPECT_LT(first.find("a- Io"), first.find("b- Asgari"));
    // The support premium belongs to retired staff and band 11 has a row for P02, so neither may
    // leak into the text of P01.
    EXPECT_THAT(first, Not(HasSubstr("Destek")));
    EXPECT_THAT(first, Not(HasSubstr("E:")));
    EXPECT_THAT(second, HasSubstr("\\'fd- Sosyal G\\'fcvenlik Destek Primi="));
    EXPECT_THAT(second, HasSubstr("j- Toplam Br\\'fct Maliyet="));
    EXPECT_THAT(second, HasSubstr("E:P02 - Emekli Bek\\'e7i\\par "));
    EXPECT_THAT(third, HasSubstr("c- Saatlik \\'dccret="));
    EXPECT_THAT(third, HasSubstr("\\'fd- Toplam="));
    // The hourly lines end in a plain total; a gross cost line here would mean that another item's
    // lines were printed.
    EXPECT_THAT(third, Not(HasSubstr("Br\\'fct Maliyet")));
}

// Two surplus days of disabled staff with a 2 % unemployment rate: the
// premiums fall on nothing above the minimum-wage share, the lower-bound
// premium on that share. Tender: 666.67 x 2 = 1333.34, premium 26.67
// (26.6668), total 1360.01; payment: 866.67 x 2 = 1733.34, premium 34.67,
// total 1768.01.
TEST_F(Madde6PrintTest, ASurplusDayItemsSummaryCarriesItsRoutinesPremiumCostAndTotal)
{
    // Kind 8 is a surplus-day item and staff type 1 is disabled staff; the monthly item is its
    // parent.
    const int surplus = labourItem(QStringLiteral("P01/3"), QStringLiteral("Artık Gün"),
                                   QStringLiteral("Gün"), monthly, 8, 1);
    row(payment, surplus, QStringLiteral("MIKTAR = 2"));
    // The two surplus days are recorded on the parent, not on the item itself. Without them the
    // item would cost 0.
    sql(QStringLiteral("INSERT INTO DP_ARTIK_GUN (DOSYA_POZ_ID, ARTIK_GUN_SURESI, YEMEK_GUN, "
                       "YOL_GUN) VALUES (:p, 2, 0, 0)"),
        {{QStringLiteral(":p"), monthly}});
    reopen();
    ShowFiyatFarkiHizmet_3(1);
    TFrmFiyatFarkiHizmet *form = FiyatFarkiHizmetScreen(ServiceVariant::V3);
    ASSERT_NE(form, nullptr);
    Madde6Page *page = form->findChild<Madde6Page *>();
    ASSERT_NE(page, nullptr);
    // The rates are written with the screen already open, so the premiums expected below show that
    // the print picks up the current rates.
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET T_ISVEREN_ISSIZLIK_PRIM = 2, "
                       "G_ISVEREN_ISSIZLIK_PRIM = 2 WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), surplus}});

    CurrentServiceArticles().madde6Print(*form);

    const MemTable &summary = *page->printTables.summary;
    // The row is looked up by code, since the new item shifts the rows after it. If the code is
    // not listed, at stays -1 and the assertion stops the test before a value is read.
    int at = -1;
    for (int r = 0; r < summary.rowCount(); ++r)
        if (summary.value(r, QStringLiteral("KODU")).toString() == QStringLiteral("P01/3"))
            at = r;
    ASSERT_GE(at, 0);
    const auto amount = [&](const char *field) {
        return Decimal::fromVariant(summary.value(at, QLatin1String(field)));
    };
    // The T_ and BAZ_ columns hold the tender side, G_ and GUN_ the payment side. Each total is
    // the cost of the days plus the rounded premium: 1333.34 + 26.67 and 1733.34 + 34.67.
    EXPECT_EQ(amount("T_SGK_PRIM_MALIYET_TOPLAMI"), Decimal::parse(u"26.67"));
    EXPECT_EQ(amount("G_SGK_PRIM_MALIYET_TOPLAMI"), Decimal::parse(u"34.67"));
    EXPECT_EQ(amount("BAZ_BRUT_MALIYET"), Decimal::parse(u"1360.01"));
    EXPECT_EQ(amount("GUN_BRUT_MALIYET"), Decimal::parse(u"1768.01"));
}

} // namespace
