/*
 * Checks the Madde 5a arithmetic in two stages. The plain tests hand index rows, weights and
 * amounts straight to ComputeMadde5a, ComputeBaseAmount and Madde5aF1 and compare Pn, An and F1
 * with sums worked by hand. The database test at the end sends the same figures through the stored
 * file, payment and index rows, so the reading functions are checked along with the formula.
 * Expected values are compared as exact decimals.
 */
#include "DatabaseTest.h"
#include "Madde5Formula.h"

#include <gtest/gtest.h>

namespace {

// Values are given as text because a literal such as 0.1 has no exact binary form, and the tests
// compare for equality.
Decimal dec(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text)).value();
}

IndexRow row(const char *code, const char *base, const char *current)
{
    return {QString::fromLatin1(code), QString::fromLatin1(code) + QStringLiteral(": ad"), dec(base),
            dec(current), {}, {}};
}

// Filled by position, so the order has to stay that of the members of Madde5Weights.
Madde5Weights weights(const char *a1, const char *a2, const char *b1, const char *b2,
                      const char *b3, const char *c)
{
    return {dec(a1), dec(a2), dec(b1), dec(b2), dec(b3), dec(c)};
}

// I 120/100, 19 110/100, G 105/100 and 28 not published (0/0).
QList<IndexRow> workedRows()
{
    return {row("I", "100", "120"), row("19", "100", "110"), row("G", "100", "105"), row("28", "0", "0")};
}

TEST(Madde5Formula, PnOfTheWorkedExamplesInEveryVariant)
{
    // Pn by hand: 0.20 + 0.30 × 1.10 + 0.25 × 1.20 + 0.15 × 1 + 0.10 × 1.05 = 1.085. A1 stands
    // alone, A2 weighs I, B1 weighs 19, B2 weighs G and C weighs 28.
    const Madde5Weights fivePart = weights("0.20", "0.30", "0.25", "0.15", "0", "0.10");
    const QList<IndexRow> ratios{row("I", "100", "110"), row("19", "100", "120"), row("G", "80", "80"),
                                 row("28", "200", "210")};
    for (ServiceVariant v : {ServiceVariant::V2, ServiceVariant::V3}) {
        Madde5aFile file{v, 1, {}, {}, {}, {}, fivePart, 3};
        const Madde5aIndices r = ComputeMadde5a(file, ratios);
        EXPECT_EQ(r.pn, dec("1.085"));
        EXPECT_FALSE(r.missingIndex);
        // 100,000 × 0.9 × 0.085 = 7,650.
        EXPECT_EQ(Madde5aF1(dec("100000.00"), r.pn), dec("7650.00"));

        // 0.1 + 0.4 × 1.2 + 0.2 × 1.1 + 0.2 × 1.05 + 0.1 × 0 = 1.01. The unpublished 28 takes its
        // whole weight out of Pn, which is why the missing flag matters.
        file.weights = weights("0.1", "0.4", "0.2", "0.2", "0", "0.1");
        const Madde5aIndices w = ComputeMadde5a(file, workedRows());
        EXPECT_EQ(w.pn, dec("1.010"));
        EXPECT_TRUE(w.missingIndex); // 28 has no values: its ratio is 0
        EXPECT_EQ(w.shownCodes(), QStringList({"I", "G", "28", "19"}));
    }
    // 3a: the fuel term AY 110/100 weighted by B1 stands in for 19, which B3
    // leaves out.
    QList<IndexRow> fuelRows = workedRows();
    fuelRows.append({QStringLiteral("1"), FuelRowName(), dec("100"), dec("110"), {}, {}});
    // 19 now has a ratio of 9.99, so counting it by mistake would push Pn far off. The fuel row's
    // 0.2 × 1.1 gives the 0.22 that 19 gave before, and Pn is 1.01 again.
    fuelRows[1].current = dec("999");
    const Madde5aFile thirdA{ServiceVariant::V3a, 1, {}, {}, {}, QStringLiteral("1"),
                             weights("0.1", "0.4", "0.2", "0.2", "0", "0.1"), 2};
    const Madde5aIndices r = ComputeMadde5a(thirdA, fuelRows);
    EXPECT_EQ(r.pn, dec("1.01"));
    ASSERT_TRUE(r.fuel.has_value());
    EXPECT_TRUE(r.fuel->found);
}

TEST(Madde5Formula, PnIsRoundedToTheCoefficientDecimalsBeforeF1)
{
    // 0.3 + 0.7 × 101/99 = 1.0141414…
    const QList<IndexRow> rows{row("I", "99", "101"), row("19", "1", "1"), row("G", "1", "1"),
                               row("28", "1", "1")};
    // F1 is worked from the rounded Pn: with three decimals 100,000 × 0.9 × 0.014 = 1,260. The
    // unrounded Pn would give 1,272.73 in every case, so the three amounts show that rounding
    // comes first.
    const struct
    {
        int decimals;
        const char *pn;
        const char *f1;
    } cases[] = {{2, "1.01", "900.00"}, {3, "1.014", "1260.00"}, {5, "1.01414", "1272.60"}};
    for (const auto &c : cases) {
        const Madde5aFile file{ServiceVariant::V2, 1, {}, {}, {}, {},
                               weights("0.3", "0.7", "0", "0", "0", "0"), c.decimals};
        const Decimal pn = ComputeMadde5a(file, rows).pn;
        EXPECT_EQ(pn, dec(c.pn)) << c.decimals;
        EXPECT_EQ(Madde5aF1(dec("100000"), pn), dec(c.f1)) << c.decimals;
    }
}

TEST(Madde5Formula, TermsFollowTheIndexChoiceAndTheVariant)
{
    QList<IndexRow> rows = workedRows();
    // Each chosen code differs from its standard one, so the code of a term tells which of the two
    // was picked. The weights stay empty, as only the codes and the missing flag are checked.
    rows << row("Y2", "50", "60") << row("G2", "40", "44") << row("M2", "10", "12");
    Madde5aFile file{ServiceVariant::V3, 1, QStringLiteral("Y2"), QStringLiteral("G2"),
                     QStringLiteral("M2"), {}, {}, 3};
    // 1: the standard codes whatever the file chose.
    Madde5aIndices r = ComputeMadde5a(file, rows);
    EXPECT_EQ(QStringList({r.y.code, r.g.code, r.m.code}), QStringList({"19", "G", "28"}));
    // 2: the chosen ones; variant 2 keeps G.
    file.madde5_123 = 2;
    r = ComputeMadde5a(file, rows);
    EXPECT_EQ(QStringList({r.y.code, r.g.code, r.m.code}), QStringList({"Y2", "G2", "M2"}));
    // The rows still hold 28 with 0/0, but it is no term here; only the terms in use decide
    // whether an index is missing.
    EXPECT_FALSE(r.missingIndex);
    file.variant = ServiceVariant::V2;
    r = ComputeMadde5a(file, rows);
    EXPECT_EQ(QStringList({r.y.code, r.g.code, r.m.code}), QStringList({"Y2", "G", "M2"}));
    // 3: manual entry reads the standard codes, whose current values the
    // procedure replaced.
    file.madde5_123 = 3;
    r = ComputeMadde5a(file, rows);
    EXPECT_EQ(QStringList({r.y.code, r.g.code, r.m.code}), QStringList({"19", "G", "28"}));
}

TEST(Madde5Formula, ATermWithoutRowOrWithAZeroBaseAddsNothingAndIsMissing)
{
    // Only A1 is left in Pn: 0.5 + 0.5 × 0 for I + 0.5 × 0 for the code without a row = 0.5. G and
    // 28 have values but a weight of 0.
    const Madde5aFile file{ServiceVariant::V3, 2, QStringLiteral("YOK"), {}, {}, {},
                           weights("0.5", "0.5", "0.5", "0", "0", "0"), 3};
    // The chosen Y code has no row; I has a base of 0.
    const Madde5aIndices r = ComputeMadde5a(
        file, {row("I", "0", "120"), row("G", "1", "1"), row("28", "1", "1")});
    EXPECT_FALSE(r.y.found);
    EXPECT_EQ(r.i.ratio(), Decimal());
    EXPECT_EQ(r.pn, dec("0.5"));
    EXPECT_TRUE(r.missingIndex);
    // No rows at all: every checked term is missing.
    EXPECT_TRUE(ComputeMadde5a(file, {}).missingIndex);
}

TEST(Madde5Formula, BaseAmountSetsTheAdvanceOffOnlyFromPnOne)
{
    // From Pn 1 on, An is 100,250 - 250 - 20,000 = 80,000. Below 1 the advance of 20,000 is not
    // taken off and An is 100,000, so 0.98 gives 100,000 × 0.9 × -0.02 = -1,800. The case of
    // exactly 1 pins the limit: the advance is taken off there too.
    const Madde5aAmounts amounts{dec("100250"), dec("250"), dec("20000"), {}};
    const struct
    {
        const char *pn;
        const char *an;
        const char *f1;
    } cases[] = {{"1.01", "80000.00", "720.00"},
                 {"1", "80000.00", "0.00"},
                 {"0.98", "100000.00", "-1800.00"}}; // indices fell: a deduction on the whole amount
    for (const auto &c : cases) {
        const Madde5aBase b = ComputeBaseAmount(ServiceVariant::V2, dec(c.pn), amounts);
        EXPECT_EQ(b.an, dec(c.an)) << c.pn;
        EXPECT_EQ(Madde5aF1(b.an, dec(c.pn)), dec(c.f1)) << c.pn;
        EXPECT_FALSE(b.showExcludedNotice);
    }
}

TEST(Madde5Formula, WorksKeptOutOfThePriceDifferenceLowerAnFromVariantThree)
{
    // The two works add up to 2,000, so variants 3 and 3a give 100,000 - 20,000 - 2,000 = 78,000.
    // Variant 2 leaves them in and stays at 80,000.
    Madde5aAmounts amounts{dec("100000"), {}, dec("20000"), {dec("1500.25"), dec("499.75")}};
    const Madde5aBase v2 = ComputeBaseAmount(ServiceVariant::V2, dec("1.01"), amounts);
    EXPECT_EQ(v2.an, dec("80000"));
    EXPECT_FALSE(v2.showExcludedNotice);
    for (ServiceVariant v : {ServiceVariant::V3, ServiceVariant::V3a}) {
        const Madde5aBase b = ComputeBaseAmount(v, dec("1.01"), amounts);
        EXPECT_EQ(b.an, dec("78000"));
        EXPECT_TRUE(b.showExcludedNotice);
    }
}

class Madde5FormulaDb : public DatabaseTest
{
protected:
    // For an INSERT with RETURNING: gives back the new row's ID, which later statements refer to.
    static int insert(const QString &statement)
    {
        return scalar(statement).toInt();
    }
};

TEST_F(Madde5FormulaDb, ManualIndicesComeBackAsTheCurrentValuesAfterReopening)
{
    // Emptied first, so that only the values set below can be found.
    sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS"));
    // The tender is in January 2023, so December 2022 holds the base values.
    for (const char *code : {"I", "19", "G", "28"})
        sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M12) SELECT ENDEKS_ID, 2022, 100 "
                           "FROM ENDEKS WHERE ENDEKS_KODU = '%1'")
                .arg(QLatin1String(code)));
    // The payment covers June 2023 and takes May as its current month. All four codes get 120
    // there, so a typed value that comes back can't be mistaken for a published one.
    sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M5) SELECT ENDEKS_ID, 2023, 120 "
                       "FROM ENDEKS WHERE ENDEKS_KODU IN ('I', '19', 'G', '28')"));
    // The file chooses 28 as its index in Y_ENDEKS3, which is read back as gCode. With entry mode
    // 3 that choice must have no effect, and the G term below still has the code G.
    const int file = insert(QStringLiteral(
        "INSERT INTO DOSYA (DOSYA_NO, BIRIM_ID, TEMIN_TURU, IHALE_TARIHI, MADDE5_ABC, MADDE5_123, "
        "Y_ENDEKS3, FIYAT_FARKI_A1, FIYAT_FARKI_A2, FIYAT_FARKI_B1, FIYAT_FARKI_B2, FIYAT_FARKI_C) "
        "VALUES ('M5', 1, 3, '2023-01-10', 1, 3, (SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_KODU = '28'), "
        "0.1, 0.4, 0.2, 0.2, 0.1) RETURNING DOSYA_ID"));
    const int payment = insert(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                              "BIT_TARIHI, HAKEDIS_TUTARI, MAHSUP_AVANS) VALUES (%1, '1', "
                                              "'2023-06-01', '2023-06-30', 100000, 20000) RETURNING HAKEDIS_ID")
                                   .arg(file));
    const Madde5aFile m5 = ReadMadde5aFile(file, ServiceVariant::V3, 2);
    EXPECT_EQ(m5.weights.a2, dec("0.4"));
    EXPECT_EQ(m5.madde5_123, 3);
    EXPECT_EQ(m5.gCode, QStringLiteral("28"));

    // Typed values for 19, G and 28 in that order. The 0 for 28 is stored too and must come back
    // as a missing index.
    StoreManualIndices(payment, dec("110"), dec("105"), dec("0"));
    const Madde5aIndices r = ComputeMadde5a(m5, ReadIndexRows(m5.variant, payment));
    EXPECT_EQ(r.y.current, dec("110"));
    EXPECT_EQ(r.g.current, dec("105"));
    EXPECT_EQ(r.g.code, QStringLiteral("G"));
    EXPECT_EQ(r.i.current, dec("120"));
    EXPECT_TRUE(r.m.missing());
    // 0.1 + 0.4 × 1.2 + 0.2 × 1.1 + 0.2 × 1.05 = 1.01, the Pn of the worked example.
    EXPECT_EQ(r.pn, dec("1.01"));
    const Madde5aBase b = ComputeBaseAmount(m5.variant, r.pn, ReadMadde5aAmounts(payment, 2, 2, 2, 2));
    EXPECT_EQ(b.an, dec("80000"));
    EXPECT_FALSE(b.showExcludedNotice);
    EXPECT_EQ(Madde5aF1(b.an, r.pn), dec("720"));
}

} // namespace
