/*
 * Checks the excise calculation without the screen: an ExciseCase built by the fixture goes into
 * OtvHesapla, OtvAHesapla or OtvBHesapla, and the rows, totals and printed formulas of the result
 * are compared with hand-worked figures. The date rule and the D factor are tested first as plain
 * functions, because the ÖTV-A amounts rest on both. The other tests fill the tax, dealer-price
 * and index tables before they calculate, and some go on changing those tables between runs, so
 * their steps depend on the order in which they stand.
 */
#include "ExciseFixture.h"

namespace {

// The text that takes the place of a D formula when the price does not follow the tax change or a
// price is missing; D is then 0.
const QString kNotComputed =
    QStringLiteral("D Katsayısı, Kamu İhale Kurulu Kararı Madde 5 Gereği Hesaplanmadı");

// Amounts are compared at a fixed number of decimals, so 16,000 x 0.25 x 4/44 = 363.636... is met
// by "363.64". The separator here is a dot, while the formula texts of the results use Turkish
// commas.
QString text(const Decimal &value, int decimals = 2)
{
    return value.toString(decimals);
}

// The parse result is dereferenced unchecked, so pass only text that is a valid number with a
// decimal dot.
Decimal dec(const char *value)
{
    return *Decimal::parse(QString::fromLatin1(value));
}

// The rows stand on both sides of each border. ÖTV-A needs a notice up to 2022-03-25 and a payment
// end from 2023-07-16 on, and an empty notice date does not rule it out. ÖTV-B needs a payment end
// from 2018-05-22 to 2021-12-25, both days included. The gap between the two ranges gives None.
TEST(ExciseRule, NoticeAndPaymentEndChooseTheBasis)
{
    const struct
    {
        QDate notice, end;
        ExciseRule rule;
    } cases[] = {
        {QDate(2022, 3, 25), QDate(2023, 7, 16), ExciseRule::A},
        {QDate(2022, 3, 25), QDate(2023, 7, 15), ExciseRule::None},
        {QDate(2022, 3, 26), QDate(2023, 7, 16), ExciseRule::None},
        {QDate(), QDate(2024, 1, 31), ExciseRule::A},
        {QDate(2017, 1, 1), QDate(2018, 5, 21), ExciseRule::None},
        {QDate(2017, 1, 1), QDate(2018, 5, 22), ExciseRule::B},
        {QDate(2017, 1, 1), QDate(2021, 12, 25), ExciseRule::B},
        {QDate(2017, 1, 1), QDate(2021, 12, 26), ExciseRule::None},
        // ÖTV-B does not look at the notice date.
        {QDate(2022, 6, 1), QDate(2021, 12, 25), ExciseRule::B},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChooseExciseRule(c.notice, c.end), c.rule)
            << c.notice.toString(Qt::ISODate).toStdString() << " "
            << c.end.toString(Qt::ISODate).toStdString();
}

// Kötv is the tax change, S1 and S2 the prices before and on its day.
TEST(ExciseRule, DFollowsTheTaxAndThePriceMovement)
{
    const struct
    {
        // An empty formula stands for kNotComputed. For a tax rise D is the smaller of the two
        // ratios: with 3, 40 and 42 the price gives 0.05 and the tax 0.075, so 0.05 counts. At 43
        // both are 0.075, and the tie goes to the tax formula.
        const char *kotv, *s1, *s2, *d, *formula, *worked;
    } cases[] = {
        {"3", "40", "40", "0", "", "0"},
        {"3", "40", "39", "0", "", "0"},
        {"3", "40", "42", "0.05", "D = S2 / S1 - 1", "(42,00000 / 40,00000 -1)"},
        {"3", "40", "43", "0.075", "D = Kötv / S1", "(3,00 / 40,00000)"},
        {"3", "40", "45", "0.075", "D = Kötv / S1", "(3,00 / 40,00000)"},
        {"-1", "50", "49.5", "-0.01", "D = S2 / S1 - 1", "(49,50000 / 50,00000 -1)"},
        // The price fell at least as far as the tax: the decrease stops at
        // the tax change.
        {"-1", "50", "49", "-0.02", "D = -1 x Kötv / S1", "(-1 x (-1,00 / 50,00000) )"},
        {"-1", "50", "48", "-0.02", "D = -1 x Kötv / S1", "(-1 x (-1,00 / 50,00000) )"},
        {"-1", "50", "50", "0", "", "0"},
        {"0", "50", "48", "0", "D = -1 x Kötv / S1", "(-1 x (0,00 / 50,00000) )"},
    };
    for (const auto &c : cases) {
        const ExciseFactor f = ExciseDFactor(dec(c.kotv), dec(c.s1), dec(c.s2));
        const QString formula = *c.formula ? QString::fromUtf8(c.formula) : kNotComputed;
        EXPECT_EQ(f.d, dec(c.d)) << c.kotv << " " << c.s1 << " " << c.s2;
        EXPECT_EQ(f.dFormul, formula) << c.kotv << " " << c.s1 << " " << c.s2;
        EXPECT_EQ(f.worked, QString::fromUtf8(c.worked)) << c.kotv << " " << c.s1 << " " << c.s2;
        EXPECT_FALSE(f.missingPrice);
    }
    // A default Decimal as S1 is reported through missingPrice, which tells this zero D apart from
    // the one of a price that did not follow the tax.
    const ExciseFactor noPrice = ExciseDFactor(Decimal(3), Decimal(), Decimal(42));
    EXPECT_TRUE(noPrice.missingPrice);
    EXPECT_EQ(noPrice.d, Decimal());
    EXPECT_EQ(noPrice.dFormul, kNotComputed);
}

// 15,000.00 x 0.25 x (42/40 - 1) = 187.50 and 16,000.00 x 0.25 x 4/44 = 363.64.
TEST_F(ExciseFixture, OtvAPricesEachStretchSinceTheTenderAtItsOwnChange)
{
    otvAReference();
    // The variants must agree on ÖTV-A to the last text, so one set of expectations serves all
    // three.
    for (ServiceVariant variant : {ServiceVariant::V2, ServiceVariant::V3, ServiceVariant::V3a}) {
        const ExciseResult r = OtvHesapla(otvACase(variant));
        ASSERT_TRUE(r.ran);
        ASSERT_EQ(r.rule, ExciseRule::A);
        ASSERT_TRUE(r.a.computed);
        ASSERT_EQ(r.a.rows.size(), 2);
        const ExciseARow &first = r.a.rows[0];
        // The change of 16 July lies before the payment but is still in force when it starts, so
        // it prices the days up to the next change: 15 of 31 days, 31,000 x 15/31 = 15,000.
        EXPECT_EQ(first.anDonem, QStringLiteral("01.08.2023-15.08.2023"));
        EXPECT_EQ(text(first.an), QStringLiteral("15000.00"));
        EXPECT_EQ(first.otvTarih, QDate(2023, 7, 16));
        EXPECT_EQ(text(first.otvOnceki, 4) + QLatin1Char('|') + text(first.otvYeni, 4) +
                      QLatin1Char('|') + text(first.kotv, 4),
                  QStringLiteral("2.0000|5.0000|3.0000"));
        EXPECT_EQ(first.dFormul, QStringLiteral("D = S2 / S1 - 1"));
        EXPECT_EQ(text(first.otvFF), QStringLiteral("187.50"));
        EXPECT_EQ(first.otvFormul, QStringLiteral("Fö = An x b x (S2 / S1 - 1)"));
        EXPECT_EQ(first.otvHesap,
                  QStringLiteral("Fö = 15.000,00 TL x 0,25 x (42,00000 / 40,00000 -1)"));
        const ExciseARow &second = r.a.rows[1];
        EXPECT_EQ(second.anDonem, QStringLiteral("16.08.2023-31.08.2023"));
        EXPECT_EQ(text(second.an), QStringLiteral("16000.00"));
        // Kötv is measured from the tax at the tender, not from the previous change: 6 - 2 = 4,
        // where 6 - 5 would give 1. The price ratio 50/44 - 1 = 0.136 exceeds 4/44 = 0.091, so the
        // tax formula applies.
        EXPECT_EQ(text(second.kotv, 4), QStringLiteral("4.0000"));
        EXPECT_EQ(second.dFormul, QStringLiteral("D = Kötv / S1"));
        EXPECT_EQ(text(second.otvFF), QStringLiteral("363.64"));
        EXPECT_EQ(second.otvHesap, QStringLiteral("Fö = 16.000,00 TL x 0,25 x (4,00 / 44,00000)"));
        EXPECT_EQ(text(r.otvTutar), QStringLiteral("551.14"));
        ASSERT_EQ(r.summary().size(), 2);
        EXPECT_EQ(r.summary()[1].ab + r.summary()[1].aciklama, QStringLiteral("A2015/DK.D-86"));
        EXPECT_FALSE(r.b.computed);
    }
}

// No change inside the payment: one stretch over the whole payment at the
// tax in force. A fall of 1.00 met by a price fall of 2.00 is capped:
// 10,000.00 x 0.5 x (-1 / 50) = -100.00.
TEST_F(ExciseFixture, OtvAWithoutAChangeInThePaymentPricesTheWholePaymentAtTheTaxInForce)
{
    // The first row is the tax at the tender of 2022-01-10 and the second the one in force in
    // August 2023, so Kötv = 4 - 5 = -1. S1 is the price of the day before the change.
    tax("2021-06-01", "5.0000", true);
    tax("2023-06-01", "4.0000", true);
    price("2023-05-31", "50");
    price("2023-06-01", "48");
    ExciseCase c = otvACase(ServiceVariant::V3);
    c.an = Decimal(10000);
    c.b1 = Decimal::parse(u"0.5");
    const ExciseAResult r = OtvAHesapla(c);
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0].anDonem, QStringLiteral("01.08.2023-31.08.2023"));
    EXPECT_EQ(text(r.rows[0].an), QStringLiteral("10000.00"));
    EXPECT_EQ(r.rows[0].dFormul, QStringLiteral("D = -1 x Kötv / S1"));
    EXPECT_EQ(text(r.rows[0].otvFF), QStringLiteral("-100.00"));
    EXPECT_EQ(r.rows[0].otvFormul, QStringLiteral("Fö = An x b x (-1 x Kötv / S1)"));
    EXPECT_EQ(text(r.total), QStringLiteral("-100.00"));
}

// The steps build on each other: each one removes or changes data left by the step before, so
// moving one changes the expected rows of those after it.
TEST_F(ExciseFixture, OtvAEdges)
{
    otvAReference();
    // A price drop during a tax rise: D 0 with its text.
    price("2023-07-16", "39");
    ExciseAResult r = OtvAHesapla(otvACase(ServiceVariant::V2));
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0].d, Decimal());
    EXPECT_EQ(r.rows[0].dFormul, kNotComputed);
    EXPECT_EQ(r.rows[0].otvHesap, QStringLiteral("Fö = 15.000,00 TL x 0,25 x 0"));
    // Only the second stretch still pays; the first keeps its row with an amount of zero.
    EXPECT_EQ(text(r.total), QStringLiteral("363.64"));

    // A missing price before a change gives D 0 and names the day once.
    sql(QStringLiteral("UPDATE AKARYAKIT_BAYI_SATIS SET G_15 = NULL WHERE YIL = 2023 AND AY = 8"));
    r = OtvAHesapla(otvACase(ServiceVariant::V3));
    EXPECT_EQ(r.missingPrices, QStringList{QStringLiteral("15.08.2023")});
    EXPECT_EQ(r.rows[1].d, Decimal());
    // The total is zero because both stretches are: the first still has the price drop from above,
    // the second now lacks its S1.
    EXPECT_EQ(r.total, Decimal());

    // The first change since the tender inside the payment opens no
    // stretch before it.
    sql(QStringLiteral("DELETE FROM OTVFIYAT_YENI WHERE TARIH = '2023-07-16'"));
    r = OtvAHesapla(otvACase(ServiceVariant::V3));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0].anDonem, QStringLiteral("16.08.2023-31.08.2023"));

    // No legal change since the tender: nothing computed.
    sql(QStringLiteral("DELETE FROM OTVFIYAT_YENI WHERE TARIH > '2022-01-01'"));
    r = OtvAHesapla(otvACase(ServiceVariant::V3));
    EXPECT_FALSE(r.computed);
    EXPECT_TRUE(r.rows.isEmpty());
}

// One kept sub-period 11.03-31.03 (the days before it run at the legal
// tax): An 21,000.00, Fb = 21,000 x 0.9 x 0.25 x 1 x (6.20 - 5.00) / 4.80
// = 1,181.25, F = 21,000 x 0.9 x 0.25 x 1 x (Pn - 1).
TEST_F(ExciseFixture, OtvBSetsTheSlidingTaxPeriodsAgainstTheFuelIndex)
{
    const struct
    {
        const char *march, *pn, *f, *fo;
    } cases[] = {{"120", "1.200", "945.00", "0.00"}, {"130", "1.300", "1417.50", "-236.25"}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.march);
        // The tax helper inserts plainly, so a second pass would double the tax rows. The price
        // and index helpers overwrite their values and need no clearing.
        sql(QStringLiteral("DELETE FROM OTVFIYAT_YENI"));
        otvBReference(k.march);
        for (ServiceVariant variant : {ServiceVariant::V2, ServiceVariant::V3}) {
            const ExciseResult r = OtvHesapla(otvBCase(variant));
            ASSERT_EQ(r.rule, ExciseRule::B);
            ASSERT_TRUE(r.b.computed);
            ASSERT_EQ(r.b.periods.size(), 1);
            const ExciseBPeriod &p = r.b.periods[0];
            EXPECT_EQ(p.anDonem, QStringLiteral("11.03.2019-31.03.2019"));
            EXPECT_EQ(p.gunSayisi, 21);
            EXPECT_EQ(p.ayGunSayi, 31);
            EXPECT_EQ(text(p.otvTutar, 4), QStringLiteral("1.5000"));
            EXPECT_EQ(text(p.an), QStringLiteral("21000.00"));
            // The tender before 2018-05-17 takes that day's price as base; S
            // stays the tender-day price.
            const Decimal base = variant == ServiceVariant::V2 ? p.s1 : p.s;
            // Variant 2 keeps the base price in s1 and the current one in s, variant 3 the other
            // way round. Picking them by variant lets one expected text, 5.00 to 6.20, serve both.
            const Decimal current = variant == ServiceVariant::V2 ? p.s : p.s1;
            EXPECT_EQ(text(base) + QLatin1Char('|') + text(current) + QLatin1Char('|') + text(p.d) +
                          QLatin1Char('|') + text(p.yeniS),
                      QStringLiteral("5.00|6.20|1.20|4.80"));
            EXPECT_EQ(text(p.fb), QStringLiteral("1181.25"));
            EXPECT_EQ(text(p.pn, 3), QLatin1String(k.pn));
            EXPECT_EQ(text(p.f), QLatin1String(k.f));
            // Fö is Fb - F only where F is larger. At index 120, 1,181.25 - 945.00 would be
            // +236.25, but the result is 0.00; at 130 it is 1,181.25 - 1,417.50 = -236.25.
            EXPECT_EQ(text(p.otvFF), QLatin1String(k.fo));
            EXPECT_EQ(text(r.otvTutar), QLatin1String(k.fo));
            ASSERT_TRUE(r.b.summary);
            EXPECT_EQ(r.b.summary->anDonem, QStringLiteral("01.03.2019-31.03.2019"));
            EXPECT_EQ(r.b.summary->aciklama, QStringLiteral("2018/11818"));
        }
    }
    // The tables still hold the last pass of the loop, index 130, so these texts belong to the
    // -236.25 case.
    const ExciseResult r = OtvHesapla(otvBCase(ServiceVariant::V3));
    EXPECT_EQ(r.b.periods[0].otvHesap, QStringLiteral("Fö = 1.181,25 TL - 1.417,50 TL"));
    EXPECT_EQ(r.b.periods[0].fStr, QStringLiteral("1.417,50"));
    EXPECT_EQ(text(r.b.summary->toplamFb) + QLatin1Char('|') + text(r.b.summary->toplamF),
              QStringLiteral("1181.25|1417.50"));
}

// The sub-period that starts on the payment's last day must not be lost or merged. At 1,000.00 a
// day the 21 kept days split into 20 and 1, and their An still add up to 21,000.00.
TEST_F(ExciseFixture, OtvBPriceMoveOnTheLastDayIsASubPeriodOfItsOwn)
{
    otvBReference("130");
    price("2019-03-31", "6.40");
    const ExciseBResult r = OtvBHesapla(otvBCase(ServiceVariant::V3));
    ASSERT_EQ(r.periods.size(), 2);
    EXPECT_EQ(r.periods[0].anDonem, QStringLiteral("11.03.2019-30.03.2019"));
    EXPECT_EQ(r.periods[1].anDonem, QStringLiteral("31.03.2019-31.03.2019"));
    EXPECT_EQ(text(r.periods[0].an) + QLatin1Char('|') + text(r.periods[1].an),
              QStringLiteral("20000.00|1000.00"));
    EXPECT_EQ(text(r.sumAn), QStringLiteral("21000.00"));
}

// ÖTV-A needs the fuel kind, ÖTV-B also the fuel index; an id of 0 means not chosen, and the
// result then reports fuelMissing with nothing computed.
TEST_F(ExciseFixture, WithoutFuelOrAsAnotherMadde5KindNothingRuns)
{
    otvAReference();
    ExciseCase c = otvACase(ServiceVariant::V3);
    c.akaryakitId = 0;
    ExciseResult r = OtvHesapla(c);
    EXPECT_TRUE(r.fuelMissing());
    EXPECT_EQ(r.otvTutar, Decimal());

    otvBReference("120");
    c = otvBCase(ServiceVariant::V3);
    c.akaryakitEndeksId = 0;
    r = OtvHesapla(c);
    EXPECT_TRUE(r.fuelMissing());
    EXPECT_FALSE(r.b.computed);

    c = otvACase(ServiceVariant::V3a);
    // Kind 2 stops variant 3a before any calculation, while variant 2 computes the same case
    // regardless of the kind.
    c.madde5Abc = 2;
    EXPECT_FALSE(OtvHesapla(c).ran);
    c.variant = ServiceVariant::V2;
    EXPECT_TRUE(OtvHesapla(c).a.computed);
}

} // namespace
