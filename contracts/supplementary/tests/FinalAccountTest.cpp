/*
 * Checks the final account list, from the bare VAT and payable arithmetic up to the tab where it
 * is edited and printed. ComputeFinalAccount is tested with plain figures; the later tests put
 * payments, works, deductions, VAT rows, indices and fuel prices into the database and let
 * LoadFinalAccount build the rows. A test changes the stored data and loads again to compare. The
 * cases of one test share their rows, and a setting made for one stays until a later statement
 * changes it.
 */
#include "FinalAccount.h"
#include "BandedGrid.h"
#include "FinalAccountTab.h"
#include "MemTable.h"
#include "ReportCall.h"
#include "SupplementaryScreenFixture.h"

#include <QAction>
#include <QTableView>
#include <QTest>

#include <tuple>

#include <gtest/gtest.h>

namespace {

// Dereferences the parsed result at once, so the text must be a valid number.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

TEST(FinalAccountFigures, VatGrandTotalAndPayableByBilling)
{
    struct Case
    {
        const char *name;
        // When rows are present their sum is the VAT and the rate is not used; an empty list makes
        // the rate apply.
        QList<Decimal> vatRows;
        const char *rate, *amount, *distribution, *reactive, *deductions;
        // Billing decides what the VAT is taken of and what joins the total. None uses the amount
        // alone, FundIncluded adds the reactive energy and leaves the distribution of 40 out, and
        // DistributionFee does the reverse: (40 + 1,000) x 18 % = 187.20, total 1,227.20, less
        // 27.20 is 1,200.00.
        ElectricityBilling billing;
        // The VAT is rounded before it joins the total. In the negative case -0.025 x 20 % =
        // -0.005 becomes -0.01, and -0.025 - 0.01 = -0.035 becomes -0.04; with the unrounded VAT
        // it would be -0.03.
        const char *vat, *grandTotal, *payable;
    } cases[] = {
        // 20 % of 1,234.56 is 246.912; 1,481.47 less 81.475 is 1,399.995.
        {"service",
         {dec("246.91")},
         "20",
         "1234.56",
         "0",
         "0",
         "81.475",
         ElectricityBilling::None,
         "246.91",
         "1481.47",
         "1400.00"},
        // Two rates: their stored amounts, whatever the cover's rate gives.
        {"two VAT rows",
         {dec("100.10"), dec("36.36")},
         "20",
         "1000",
         "0",
         "0",
         "0",
         ElectricityBilling::None,
         "136.46",
         "1136.46",
         "1136.46"},
        // (1,000 + 55.555) x 20 % = 211.111; 55.555 + 1,000 + 211.11 = 1,266.665.
        {"fund included",
         {},
         "20",
         "1000",
         "40",
         "55.555",
         "0",
         ElectricityBilling::FundIncluded,
         "211.11",
         "1266.67",
         "1266.67"},
        {"distribution fee",
         {},
         "18",
         "1000",
         "40",
         "55.555",
         "27.2",
         ElectricityBilling::DistributionFee,
         "187.20",
         "1227.20",
         "1200.00"},
        // Halves of a negative amount round away from zero.
        {"negative",
         {},
         "20",
         "-0.025",
         "0",
         "0",
         "0",
         ElectricityBilling::None,
         "-0.01",
         "-0.04",
         "-0.04"},
    };
    for (const Case &c : cases) {
        FinalAccountPayment p;
        p.vatAmounts = c.vatRows;
        p.vatRate = dec(c.rate);
        p.amount = dec(c.amount);
        p.distribution = dec(c.distribution);
        p.reactiveEnergy = dec(c.reactive);
        p.deductions = dec(c.deductions);
        const FinalAccountFigures f = ComputeFinalAccount(p, c.billing);
        EXPECT_EQ(f.vat, dec(c.vat)) << c.name;
        EXPECT_EQ(f.grandTotal, dec(c.grandTotal)) << c.name;
        EXPECT_EQ(f.payable, dec(c.payable)) << c.name;
    }
}

// The fixture's service file with its payment's works at 12 of item A
// (1,200.00); more payments add their own works.
class FinalAccountTest : public SupplementaryScreen
{
protected:
    void SetUp() override
    {
        SupplementaryScreen::SetUp();
        setWorks(payment, 12);
    }

    // Replaces whatever works the payment had with one row, so a second call does not add up. The
    // closing check fixes the premise the expected sums rest on: item A costs 100, so 12 of it are
    // 1,200.
    void setWorks(int hakedis, int quantity)
    {
        sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), hakedis}});
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, "
                           "TOPLAM_MIKTAR) VALUES (:h, :p, 1, :m)"),
            {{QStringLiteral(":p"), itemA},
             {QStringLiteral(":m"), quantity},
             {QStringLiteral(":h"), hakedis}});
        ASSERT_EQ(scalar(QStringLiteral("SELECT sum(TOPLAM_MIKTAR * BIRIM_FIYATI) FROM "
                                        "HAKEDIS_METRAJ m JOIN DOSYA_POZ p USING (DOSYA_POZ_ID) "
                                        "WHERE m.HAKEDIS_ID = :h"),
                         {{QStringLiteral(":h"), hakedis}})
                      .toInt(),
                  quantity * 100);
    }

    // The assignments go into the statement as they are, so a test can set several columns, NULL
    // included, in one call. They must not be empty, or the UPDATE has no valid SET part.
    void setFile(const QString &assignments)
    {
        sql(QStringLiteral("UPDATE DOSYA SET %1 WHERE DOSYA_ID = :f").arg(assignments),
            {{QStringLiteral(":f"), file}});
    }

    void setPayment(int hakedis, const QString &assignments)
    {
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET %1 WHERE HAKEDIS_ID = :h").arg(assignments),
            {{QStringLiteral(":h"), hakedis}});
    }

    // The line goes to the first payment. Its order number matters as well as its text, because
    // the withholding column depends on both.
    void addLine(int sira, const QString &text, const char *amount)
    {
        sql(QStringLiteral("INSERT INTO HAKEDIS_KESINTI (HAKEDIS_ID, SIRA_NO, ACIKLAMA, TUTAR) "
                           "VALUES (:h, :s, :a, :t::numeric)"),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":s"), sira},
             {QStringLiteral(":a"), text},
             {QStringLiteral(":t"), QString::fromLatin1(amount)}});
    }

    // The loaded rows as "column=value|…" of the named columns, amounts
    // without trailing zeros.
    static QStringList rows(const MemTable &table, const QStringList &columns)
    {
        QStringList out;
        for (int row = 0; row < table.rowCount(); ++row) {
            QStringList cells;
            for (const QString &column : columns) {
                const QVariant value = table.value(row, column);
                // Text skips the number conversion so that a payment number such as 01 keeps its
                // zero. Other values that are not numbers fall back to their string form.
                const auto number = value.typeId() == QMetaType::QString
                                        ? std::nullopt
                                        : Decimal::fromVariant(value);
                cells << (number ? number->toString() : value.toString());
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // A new table for each call keeps one load's rows out of the next. The goods flag stands for
    // the kind of session, which changes how price differences and electricity are counted.
    QStringList load(bool goods, const QStringList &columns)
    {
        MemTable table;
        LoadFinalAccount(file, goods, table);
        return rows(table, columns);
    }

    // From "Hakediş Tutarı (Kümülatif)" to "Bu Hakediş Tutarı".
    const QStringList amounts = FinalAccountColumns().mid(3, 9);
};

// The nine columns in amounts form three groups of cumulative, previous and current figures:
// works, price difference and cover total.
TEST_F(FinalAccountTest, OnePaymentWithTwoVatRatesAndItsCoverDeductions)
{
    for (const auto &[rate, amount] : {std::pair{20, "200.00"}, std::pair{10, "20.00"}})
        sql(QStringLiteral("INSERT INTO HAKEDIS_KDV (DOSYA_ID, HAKEDIS_ID, KDV_ORAN, KDV_TUTAR) "
                           "VALUES (:f, :h, :r, :t::numeric)"),
            {{QStringLiteral(":f"), file},
             {QStringLiteral(":h"), payment},
             {QStringLiteral(":r"), rate},
             {QStringLiteral(":t"), QString::fromLatin1(amount)}});
    // All five lines are deducted: 11.376 + 40 + 100 + 7.5 + 5 = 163.876, and 1,420 - 163.876 =
    // 1,256.124 is rounded to 1,256.12. The stamp duty column itself keeps its three decimals. The
    // plain payable column is loaded as 0; the result stands in the calc column.
    addLine(1, QStringLiteral("b) Damga Vergisi (Binde 9,48)"), "11.376");
    addLine(3, QStringLiteral("c) KDV Tevkifatı (2/10)"), "40");
    addLine(4, QStringLiteral("d) İş Avansı Avans Mahsubu"), "100");
    addLine(5, QStringLiteral("e) Fiyat Farkı Teminat Kesintisi"), "7.5");
    // Not a withholding line (its order is not 3), but a deduction all the same.
    addLine(7, QStringLiteral("g) Diğer KDV Tevkifatı"), "5");

    // One payment: nothing before it, so the month is the cumulative amount.
    EXPECT_EQ(load(false, amounts), QStringList{QStringLiteral("1200|0|1200|0|0|0|1200|0|1200")});
    // VAT 220.00 of the two rows; 1,420.00 less the deductions 163.876.
    EXPECT_EQ(
        load(false,
             {QStringLiteral("Hakediş No"), QStringLiteral("KDV Tutarı"),
              QStringLiteral("Damga Vergisi"), QStringLiteral("KDV Tevkifatı"),
              QStringLiteral("Avans Mahsubu"), QStringLiteral("Fiyat Farkı Teminat Kesintisi"),
              QStringLiteral("Yükleniciye Ödenecek Tutar"), QStringLiteral("AddedByUser"),
              QStringLiteral("calcKDV_TUTAR"), QStringLiteral("calcGENEL_TOPLAM"),
              QStringLiteral("calcYukleniciye_Odenecek_Tutar")}),
        QStringList{QStringLiteral("01|220|11.376|40|100|7.5|0|0|220|1420|1256.12")});
}

// FIYAT_FARKI_MADDE chooses the parts that are added up. Value 1 gives the Madde 5 part of 162, 2
// the premium difference of 200.15 plus the agreement share, 3 both together, 162 + 225.65 =
// 387.65, and 4 or NULL the agreement share of 25.5 alone.
TEST_F(FinalAccountTest, ServicePriceDifferenceByMethod)
{
    // W = 1,000.00 (1,000.004 rounded); Pn = A1 = 1.2 without indices, so the
    // Madde 5 part is (1,000 - 100 advance) x 0.9 x 0.2 = 162. Premium rows:
    // 300.25 - 100.10 = 200.15; agreement share 25.5; the payroll's share for
    // the contractor 10 + 5 (its third row is another screen's).
    setPayment(payment,
               QStringLiteral("HAKEDIS_TUTARI = 1000.004, MAHSUP_AVANS = 100, TIS = 25.5"));
    // Premium rows already there for the payment would be added to the 200.15.
    sql(QStringLiteral("DELETE FROM POZ_GUNCEL_ISVEREN_ORANI WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    sql(QStringLiteral("INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, "
                       "TOPLAMFF, TOPLAM_EMEKLI_KESINTI) VALUES (:f, :h, :p, 300.25, 100.10)"),
        {{QStringLiteral(":f"), file},
         {QStringLiteral(":h"), payment},
         {QStringLiteral(":p"), itemA}});
    // The second value is the row's EKRANTIP: NULL and 1 count, 2 does not, and an amount as large
    // as 99 would show at once if it slipped in.
    for (const auto &[amount, screen] :
         {std::pair{"10", QVariant()}, std::pair{"5", QVariant(1)}, std::pair{"99", QVariant(2)}})
        sql(QStringLiteral("INSERT INTO BORDRO (DOSYA_ID, HAKEDIS_ID, FIRMAYA_ODENECEK_TUTAR, "
                           "EKRANTIP) VALUES (:f, :h, :t::numeric, :e::smallint)"),
            {{QStringLiteral(":f"), file},
             {QStringLiteral(":h"), payment},
             {QStringLiteral(":t"), QString::fromLatin1(amount)},
             {QStringLiteral(":e"), screen}});
    struct Case
    {
        // The payment part decides where the agreement share comes from: TIS_ELLE_GIRIS 0 takes
        // the payroll's 15, giving 200.15 + 15 = 215.15, while 1 or NULL takes the stored 25.5.
        // Method 2 adds the share just when TIS_VAR is 1. With Pn at 0.9 the result is 1,000 x 0.9
        // x -0.1 = -90, the advance of 100 not taken off.
        const char *file, *payment, *priceDifference;
    } cases[] = {
        {"FIYAT_FARKI_MADDE = 1, MADDE5_ABC = 1, FIYAT_FARKI_A1 = 1.2, TIS_VAR = 1", "", "162"},
        {"FIYAT_FARKI_MADDE = 1, MADDE5_ABC = 2, FIYAT_FARKI_A1 = 1.2, TIS_VAR = 1", "", "0"},
        // Pn below 1: the advance stays in, and the difference is negative.
        {"FIYAT_FARKI_MADDE = 1, MADDE5_ABC = 1, FIYAT_FARKI_A1 = 0.9, TIS_VAR = 0", "", "-90"},
        {"FIYAT_FARKI_MADDE = 2, MADDE5_ABC = 1, FIYAT_FARKI_A1 = 1.2, TIS_VAR = 1", "", "225.65"},
        {"FIYAT_FARKI_MADDE = 2, MADDE5_ABC = 1, FIYAT_FARKI_A1 = 1.2, TIS_VAR = 0", "", "200.15"},
        {"FIYAT_FARKI_MADDE = 2, MADDE5_ABC = 1, FIYAT_FARKI_A1 = 1.2, TIS_VAR = 1",
         "TIS_ELLE_GIRIS = 0", "215.15"},
        {"FIYAT_FARKI_MADDE = 2, MADDE5_ABC = 1, FIYAT_FARKI_A1 = 1.2, TIS_VAR = 1",
         "TIS_ELLE_GIRIS = 1", "225.65"},
        {"FIYAT_FARKI_MADDE = 3, MADDE5_ABC = 1, FIYAT_FARKI_A1 = 1.2, TIS_VAR = 1", "", "387.65"},
        {"FIYAT_FARKI_MADDE = 4, MADDE5_ABC = 1, FIYAT_FARKI_A1 = 1.2, TIS_VAR = 0", "", "25.5"},
        {"FIYAT_FARKI_MADDE = NULL, MADDE5_ABC = 1, FIYAT_FARKI_A1 = 1.2, TIS_VAR = 0", "", "25.5"},
    };
    for (const Case &c : cases) {
        setFile(QString::fromLatin1(c.file));
        // Cleared in every round because an earlier case may have set it.
        setPayment(payment, QStringLiteral("TIS_ELLE_GIRIS = NULL"));
        // An empty text means no further setting; passing it on would build an UPDATE without
        // assignments.
        if (*c.payment)
            setPayment(payment, QString::fromLatin1(c.payment));
        // With a single payment the month's difference and the cumulative one are the same.
        const QString expected = QString::fromLatin1(c.priceDifference);
        EXPECT_EQ(load(false, {QStringLiteral("Uygulama Ayı Fiyat Farkı Tutarı"),
                               QStringLiteral("Fiyat Farkı Tutarı (Kümülatif)")}),
                  QStringList{expected + QLatin1Char('|') + expected})
            << c.file << " " << c.payment;
    }

    // Method 2 without premium rows: nothing but the agreement share.
    sql(QStringLiteral("DELETE FROM POZ_GUNCEL_ISVEREN_ORANI WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 2, TIS_VAR = 0"));
    EXPECT_EQ(load(false, {QStringLiteral("Uygulama Ayı Fiyat Farkı Tutarı")}),
              QStringList{QStringLiteral("0")});
    // TIS_VAR alone changes here; method 2 stays from the call before.
    setFile(QStringLiteral("TIS_VAR = 1"));
    EXPECT_EQ(load(false, {QStringLiteral("Uygulama Ayı Fiyat Farkı Tutarı")}),
              QStringList{QStringLiteral("25.5")});
}

TEST_F(FinalAccountTest, Madde5WeighsEachIndexByItsCoefficient)
{
    // Tender 2024-01-10, payment from July: base values of December 2023,
    // current ones of June. I 120/100, 19 110/100, G 105/100, 28 without a
    // base; fuel 36 and 39.6 with 20 % VAT: 30 and 33, 1.1.
    sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS"));
    // The base of 0 for 28 has to give a ratio of 0 instead of a division by zero, which is why
    // the coefficient C of 0.4 adds nothing below.
    const struct
    {
        const char *code, *base, *current;
    } indices[] = {
        {"I", "100", "120"}, {"19", "100", "110"}, {"G", "100", "105"}, {"28", "0", "140"}};
    // The base goes into month 12 of 2023 and the current value into month 6 of 2024. The column
    // name is put into the statement text, since it cannot be a bound value, and the conflict
    // clause overwrites a year that is already there. Of several entries with one code the lowest
    // ENDEKS_ID is taken.
    for (const auto &index : indices)
        for (const auto &[year, column, value] :
             {std::tuple{2023, "M12", index.base}, std::tuple{2024, "M6", index.current}})
            sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, %1) SELECT "
                               "ENDEKS_ID, :y, :v::numeric FROM ENDEKS WHERE ENDEKS_KODU = :k "
                               "ORDER BY ENDEKS_ID LIMIT 1 ON CONFLICT (ENDEKS_ID, YIL) DO UPDATE "
                               "SET %1 = EXCLUDED.%1")
                    .arg(QLatin1String(column)),
                {{QStringLiteral(":y"), year},
                 {QStringLiteral(":v"), QString::fromLatin1(value)},
                 {QStringLiteral(":k"), QString::fromLatin1(index.code)}});
    const int fuel =
        scalar(QStringLiteral("SELECT AKARYAKIT_ID FROM AKARYAKIT_TIPI WHERE TANIMI = 'Motorin' "
                              "ORDER BY AKARYAKIT_ID LIMIT 1"))
            .toInt();
    // Other tax rows are removed so that one rate of 20 % holds for both the tender date and the
    // payment month: 36 / 1.2 = 30, 39.6 / 1.2 = 33, and 33 / 30 = 1.1.
    sql(QStringLiteral("DELETE FROM AKARYAKIT_VERGI_ORANLARI"));
    sql(QStringLiteral("INSERT INTO AKARYAKIT_VERGI_ORANLARI (BASTARIHI, BITTARIHI, VERGIORANI) "
                       "VALUES ('2019-01-01', '2030-12-31', 20)"));
    sql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_10) VALUES "
                       "(:a, 2024, 1, 36)"),
        {{QStringLiteral(":a"), fuel}});
    // The current fuel price is July's monthly figure, the month of the payment itself, and not
    // June's as with the indices. The base above is the price of the tender's own day, 10 January.
    sql(QStringLiteral("INSERT INTO AKARYAKIT_AYLIK_BAYI_SATIS (AKARYAKIT_ID, YIL, AY_7) VALUES "
                       "(:a, 2024, 39.6)"),
        {{QStringLiteral(":a"), fuel}});
    // Pn = (0.1 + 0.2 x 1.2) + 0.3 x 1.1 (fuel) + 0.15 x 1.1 (19) + 0.25 x 1.05 (G)
    //    + 0.4 x 0 (28) = 1.0975; (1,000 - 100) x 0.9 x 0.0975 = 78.975.
    setFile(QStringLiteral("IHALE_TARIHI = '2024-01-10', MADDE5_123 = 1, MADDE5_ABC = 1, "
                           "FIYAT_FARKI_MADDE = 1, FIYAT_FARKI_A1 = 0.1, FIYAT_FARKI_A2 = 0.2, "
                           "FIYAT_FARKI_B1 = 0.3, FIYAT_FARKI_B2 = 0.25, FIYAT_FARKI_B3 = 0.15, "
                           "FIYAT_FARKI_C = 0.4"));
    setPayment(payment, QStringLiteral("HAKEDIS_TUTARI = 1000, MAHSUP_AVANS = 100"));
    EXPECT_EQ(load(false, {QStringLiteral("Uygulama Ayı Fiyat Farkı Tutarı")}),
              QStringList{QStringLiteral("78.975")});

    // A labour index of 10 against 7 never ends; the amounts keep eight
    // decimals, however many the coefficients bring: Pn = 0.9325 + 0.125 x
    // 10/7, and 810 x 0.1110714285... = 89.967857142..., the cumulative
    // column too.
    setFile(QStringLiteral("FIYAT_FARKI_A1 = 0.175, FIYAT_FARKI_A2 = 0.125"));
    // The labour ratio changes from 120/100 to 10/7 while the other ratios stay, so the 0.9325 is
    // 0.175 + 0.33 + 0.165 + 0.2625.
    sql(QStringLiteral("UPDATE FIYAT_FARKI_ENDEKS SET M12 = 7 WHERE YIL = 2023 AND ENDEKS_ID = "
                       "(SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_KODU = 'I' ORDER BY ENDEKS_ID "
                       "LIMIT 1)"));
    sql(QStringLiteral("UPDATE FIYAT_FARKI_ENDEKS SET M6 = 10 WHERE YIL = 2024 AND ENDEKS_ID = "
                       "(SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_KODU = 'I' ORDER BY ENDEKS_ID "
                       "LIMIT 1)"));
    EXPECT_EQ(load(false, {QStringLiteral("Uygulama Ayı Fiyat Farkı Tutarı"),
                           QStringLiteral("Fiyat Farkı Tutarı (Kümülatif)")}),
              QStringList{QStringLiteral("89.96785714|89.96785714")});

    // A chosen fuel whose type id is 19 is the fuel row, not index 19: with
    // no index 19 listed its ratio is 0. Pn = 0.7 + 0.3 x 1.1 = 1.03, so
    // 900 x 0.9 x 0.03 = 24.3 (the fuel taken as 19 too gave 469.8).
    for (const char *prices :
         {"INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_10) VALUES (19, 2024, 1, 36)",
          "INSERT INTO AKARYAKIT_AYLIK_BAYI_SATIS (AKARYAKIT_ID, YIL, AY_7) VALUES (19, 2024, 39.6)"})
        sql(QString::fromLatin1(prices));
    // B3 is 0.5 so that a mix-up would be plain: counted as index 19, the fuel would add 0.5 x 1.1
    // = 0.55 to Pn and 810 x 0.55 = 445.5 to the result. A2, B2 and C are 0, so the indices set
    // earlier play no part.
    setFile(QStringLiteral("MADDE5_123 = 2, Y_ENDEKS = 19, Y_ENDEKS2 = NULL, Y_ENDEKS3 = NULL, "
                           "M_ENDEKS = NULL, FIYAT_FARKI_A1 = 0.7, FIYAT_FARKI_A2 = 0, "
                           "FIYAT_FARKI_B1 = 0.3, FIYAT_FARKI_B2 = 0, FIYAT_FARKI_B3 = 0.5, "
                           "FIYAT_FARKI_C = 0"));
    EXPECT_EQ(load(false, {QStringLiteral("Uygulama Ayı Fiyat Farkı Tutarı")}),
              QStringList{QStringLiteral("24.3")});
}

TEST_F(FinalAccountTest, TwoPaymentsCarryTheCumulativeAmounts)
{
    // First: 1,200 of works, 162 computed (as above), 150 stored. Second:
    // 3,000 of works, 2,000 x 0.9 x 0.2 = 360 computed; its earlier price
    // difference is what the first stored.
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 1, MADDE5_ABC = 1, FIYAT_FARKI_A1 = 1.2"));
    // The works of 1,200 and the HAKEDIS_TUTARI of 1,000 are separate figures: the first feeds the
    // works columns, the second the computed price difference.
    setPayment(payment, QStringLiteral("HAKEDIS_TUTARI = 1000, MAHSUP_AVANS = 100, "
                                       "FIYAT_FARKI_TUTARI = 150"));
    const int second = addPayment(QStringLiteral("02"), QStringLiteral("2024-08-01"),
                                  QStringLiteral("2024-08-31"), 0);
    setWorks(second, 30);
    // This payment stores no price difference, so its computed 360 appears in the price difference
    // columns, 150 + 360 = 510, but not in the cover total, which stays 3,000 + 150.
    setPayment(second, QStringLiteral("HAKEDIS_TUTARI = 2000, KDV_ORANI = 20"));

    // Cover: 1,200 + 150 = 1,350 for the first; 3,000 + 150 = 3,150 for the
    // second, of which the first paid 1,350.
    EXPECT_EQ(load(false, amounts),
              (QStringList{QStringLiteral("1200|0|1200|162|0|162|1350|0|1350"),
                           QStringLiteral("3000|1200|1800|510|150|360|3150|1350|1800")}));
    // No VAT rows: 20 % of this payment's 1,800.
    EXPECT_EQ(load(false, {QStringLiteral("calcKDV_TUTAR"),
                           QStringLiteral("calcYukleniciye_Odenecek_Tutar")})
                  .last(),
              QStringLiteral("360|2160"));

    // A goods file: each payment's stored price difference, whatever the
    // method says; nothing before the first.
    setFile(QStringLiteral("TEMIN_TURU = 2"));
    // A goods load uses the stored 70: 150 + 70 = 220 cumulative, and 1,800 + 70 = 1,870 for the
    // payment. The first payment's computed 162 no longer appears.
    setPayment(second, QStringLiteral("FIYAT_FARKI_TUTARI = 70"));
    EXPECT_EQ(load(true, {QStringLiteral("Fiyat Farkı Tutarı (Kümülatif)"),
                          QStringLiteral("Önceki Hakediş Fiyat Farkı Tutarı"),
                          QStringLiteral("Uygulama Ayı Fiyat Farkı Tutarı"),
                          QStringLiteral("Bu Hakediş Tutarı")}),
              (QStringList{QStringLiteral("150|0|150|1350"), QStringLiteral("220|150|70|1870")}));

    // Electricity bought without the fund: the distribution fee bears VAT too,
    // (40 + 1,870) x 20 % = 382; a service session does not count it.
    setFile(QStringLiteral("ELEKTRIKALIM = 1, ELK_FON_DAHIL = 0"));
    sql(QStringLiteral("INSERT INTO HAKEDIS_ELK_ARKA_KAPAK (HAKEDIS_ID, TOPLAM) VALUES (:h, 40)"),
        {{QStringLiteral(":h"), second}});
    const QStringList completed{QStringLiteral("calcKDV_TUTAR"),
                                QStringLiteral("calcGENEL_TOPLAM")};
    // The fee enters the total as well as the VAT base: 1,870 + 40 + 382 = 2,292. Loaded as a
    // service, the same file gives 1,870 x 20 % = 374 and 1,870 + 374 = 2,244.
    EXPECT_EQ(load(true, completed).last(), QStringLiteral("382|2292"));
    EXPECT_EQ(load(false, completed).last(), QStringLiteral("374|2244"));
}

TEST_F(FinalAccountTest, TabEditsAreMarkedAndDiscardedAndTotalsPrint)
{
    setPayment(payment, QStringLiteral("KDV_ORANI = 20"));
    addLine(1, QStringLiteral("b) Damga Vergisi"), "11.38");
    auto form = screen();
    form->PC->setCurrentIndex(TFrmEkUygulamalar::PageKesinHesap);
    ASSERT_TRUE(form->PC->isTabEnabled(TFrmEkUygulamalar::PageKesinHesap));
    FinalAccountTab &tab = *form->finalAccount;
    MemTable &list = *tab.qKesinHesap;
    ASSERT_EQ(list.rowCount(), 1);
    // Columns are found by name, and the same number then serves the model, the footer and the
    // text that records a changed cell.
    const int stamp = list.columnIndex(QStringLiteral("Damga Vergisi"));
    const int payable = list.columnIndex(QStringLiteral("calcYukleniciye_Odenecek_Tutar"));
    QTableView *view = tab.grid->view();
    EXPECT_EQ(view->model()->index(0, stamp).data().toString(), QStringLiteral("11,38"));
    // 1,200 of works plus 240 of VAT less 11.38 is 1,428.62, shown in Turkish number format.
    EXPECT_EQ(tab.grid->footerText(payable), QStringLiteral("1.428,62"));
    // The grid has two views, the main one and the fixed one, and both must refuse edits, or a
    // cell could still be changed through the other.
    for (QTableView *band : {view, tab.grid->fixedView()})
        EXPECT_EQ(band->editTriggers(), QAbstractItemView::NoEditTriggers);
    // While editing is off, Insert must not add a row.
    QTest::keyClick(view, Qt::Key_Insert);
    EXPECT_EQ(list.rowCount(), 1);

    // The same action is a toggle: it turns editing on here and off again at the end.
    tab.AcDuzenlemeyeAc->trigger();
    ASSERT_TRUE(tab.isEditing());
    EXPECT_NE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    view->model()->setData(view->model()->index(0, stamp), QVariant::fromValue(dec("-20")));
    // A changed cell is noted as its row, a separator, its column and an end mark, here row 0 with
    // the stamp duty column.
    EXPECT_EQ(tab.changedCells(), QStringList{QStringLiteral("0&&&%1;;;").arg(stamp)});
    const QModelIndex edited = view->model()->index(0, stamp);
    EXPECT_EQ(edited.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(edited.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(edited.data().toString(), QStringLiteral("-₺20,00"));
    // The payable cell of the same row stays plain, so the mark does not cover the whole row.
    EXPECT_FALSE(view->model()->index(0, payable).data(Qt::BackgroundRole).isValid());
    // A row of the user's own.
    QTest::keyClick(view, Qt::Key_Insert);
    ASSERT_EQ(list.rowCount(), 2);
    // AddedByUser tells this row from the loaded ones, which carry 0.
    EXPECT_EQ(list.value(1, QStringLiteral("AddedByUser")).toInt(), 1);

    // The printout takes the sums as shown, edits included.
    const QStringList printed = printedKeys(*form);
    EXPECT_EQ(printed, QStringList{QStringLiteral("FrmEkUygulamalar")});
    EXPECT_EQ(gReportValues.ReportSelection, 9);
    // The printed sums are gathered in a separate table of one row, whatever the number of rows in
    // the list.
    EXPECT_EQ(tab.qKesinHesapTop->rowCount(), 1);
    EXPECT_EQ(*Decimal::fromVariant(tab.qKesinHesapTop->value(0, QStringLiteral("DVergisiTop"))),
              dec("-20"));
    EXPECT_EQ(*Decimal::fromVariant(tab.qKesinHesapTop->value(0, QStringLiteral("KdvTop"))),
              dec("240"));
    // The payable is not computed anew from the edit: with -20 as the deduction it would be 1,440
    // + 20 = 1,460, yet the loaded 1,428.62 is printed.
    EXPECT_EQ(
        *Decimal::fromVariant(tab.qKesinHesapTop->value(0, QStringLiteral("YukOdnckTutarTop"))),
        dec("1428.62"));
    // The list must be findable under this object name and be the very table the tab shows, not a
    // copy, or the printout would miss the edits.
    EXPECT_EQ(form->findChild<MemTable *>(QStringLiteral("qKesinHesap")), &list);

    // Off: the computed list comes back, unmarked.
    tab.AcDuzenlemeyeAc->trigger();
    // Leaving edit mode goes back to the loaded list, which drops the changed value, its mark and
    // the user's own row together.
    EXPECT_FALSE(tab.isEditing());
    EXPECT_TRUE(tab.changedCells().isEmpty());
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(view->model()->index(0, stamp).data().toString(), QStringLiteral("11,38"));
    EXPECT_FALSE(view->model()->index(0, stamp).data(Qt::BackgroundRole).isValid());
    for (QTableView *band : {view, tab.grid->fixedView()})
        EXPECT_EQ(band->editTriggers(), QAbstractItemView::NoEditTriggers);
}

} // namespace
