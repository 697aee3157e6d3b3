/*
 * Checks the data side of the manual inputs: reading a quantity or premium-rate row, changing it
 * in memory and storing it again, together with the payment-wide reset and the default rates. A
 * row that was read is the basis of its later save, and a save is refused if the stored row has
 * changed in between, so the tests read again before each new round of changes. Results are
 * compared as short texts built from the columns. The last test covers the profit rate and the
 * shown decimals, which need no database.
 */
#include "ManualInputs.h"

#include "QuantityFixture.h"
#include "RowVersion.h"

namespace {

class ManualInputs : public QuantityFixture
{
protected:
    QString quantityColumns(int itemId, int paymentId) const
    {
        // concat_ws leaves NULL values out, so an empty column shortens the text and fails the
        // comparison instead of passing as 0. When there is no such row, value(0) gives an empty
        // string.
        return rowsOf(QStringLiteral("SELECT concat_ws('|', MIKTAR_MADDE6::numeric(12,3), "
                                     "FFKESINTI_GUN::numeric(12,3), "
                                     "ISTISNAYA_ESAS_GUN::numeric(12,3), FFKESINTI_GUN_FLG, "
                                     "ISTISNAYA_ESAS_GUN_FLG) FROM HAKEDIS_METRAJ "
                                     "WHERE DOSYA_POZ_ID = :p AND HAKEDIS_ID = :h"),
                      {{QStringLiteral(":p"), itemId}, {QStringLiteral(":h"), paymentId}})
            .value(0);
    }

    static QString rates(const PremiumRateRow &row, const QString &prefix)
    {
        // The column order here fixes the order of the expected texts in the tests below:
        // minimum-wage share, MAL_YAS_OLUM_PRIM, GENEL_SAGLIK_S_PRIM, KISA_VADELI_S_PRIM,
        // unemployment and SSK_ISVEREN_ORANI.
        QStringList shown;
        for (const char *column :
             {"ASGARI_UCRET_F_ORAN", "MAL_YAS_OLUM_PRIM", "GENEL_SAGLIK_S_PRIM",
              "KISA_VADELI_S_PRIM", "ISVEREN_ISSIZLIK_PRIM", "SSK_ISVEREN_ORANI"}) {
            const std::optional<Decimal> value = row.rates.value(prefix + QLatin1String(column));
            shown << (value ? value->toString() : QStringLiteral("NULL"));
        }
        return shown.join(QLatin1Char('|'));
    }
};

// The reset reaches every quantity row of the payment: its Madde 6 count
// goes back to the quantity and its day counts to the first "/1" sub-item,
// found by code or as the item's sub-item of kind 1; another payment keeps
// what was typed there.
TEST_F(ManualInputs, TheQuantityResetTakesEveryRowOfThePaymentBackToItsOrigin)
{
    const int byCode = item(QStringLiteral("P01"), 1);
    // This item is tied to P01 by its code alone, whereas P02's sub-item has a code without "/1"
    // and can be found only by its kind.
    const int subByCode = item(QStringLiteral("P01/1"), 1);
    const int byKind = item(QStringLiteral("P02"), 1);
    const int subByKind = subItem(byKind, QStringLiteral("P02-EKSIK"), 1,
                                  QStringLiteral("ALT_KALEM_TIP"), QStringLiteral("1"));
    const int plain = item(QStringLiteral("P03"), 1);
    const int later = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                                 QStringLiteral("2024-02-29"));
    // All five values differ from what the reset should leave, so a column it missed would show.
    const QString typed = QStringLiteral("MIKTAR_MADDE6 = 9, FFKESINTI_GUN = 7, "
                                         "ISTISNAYA_ESAS_GUN = 6, FFKESINTI_GUN_FLG = 1, "
                                         "ISTISNAYA_ESAS_GUN_FLG = 1");
    row(payment, byCode, QStringLiteral("MIKTAR = 4, ") + typed);
    row(payment, subByCode, QStringLiteral("MIKTAR = -3.456"));
    row(payment, byKind, QStringLiteral("MIKTAR = 2, ") + typed);
    row(payment, subByKind, QStringLiteral("MIKTAR = 1.5"));
    row(payment, plain, QStringLiteral("MIKTAR = NULL, ") + typed);
    row(later, byCode, QStringLiteral("MIKTAR = 4, ") + typed);

    ResetPaymentQuantities(payment);

    // The two day counts treat the sub-item's -3.456 differently: the deduction days drop the sign
    // and round to two decimals, giving 3.46, while the exemption days keep it as it is. Both
    // manual flags return to 0.
    EXPECT_EQ(quantityColumns(byCode, payment), QStringLiteral("4.000|3.460|-3.456|0|0"));
    EXPECT_EQ(quantityColumns(byKind, payment), QStringLiteral("2.000|1.500|1.500|0|0"));
    // An empty quantity and a missing sub-item both end as 0, not as NULL.
    EXPECT_EQ(quantityColumns(plain, payment), QStringLiteral("0.000|0.000|0.000|0|0"));
    // A sub-item's row is reset as well: its Madde 6 count takes its own negative quantity, and
    // its day counts are 0 because it has no sub-item itself.
    EXPECT_EQ(quantityColumns(subByCode, payment), QStringLiteral("-3.456|0.000|0.000|0|0"));
    EXPECT_EQ(quantityColumns(byCode, later), QStringLiteral("9.000|7.000|6.000|1|1"));
}

// The dialog starts from the screen's computed deduction days unless the
// user typed them; typing either day count makes it manual.
TEST_F(ManualInputs, TypedDayCountsBecomeManualAndComputedOnesDoNot)
{
    const int staffItem = item(QStringLiteral("P01"), 1);
    const int metraj = row(payment, staffItem, QStringLiteral("MIKTAR = 3, FFKESINTI_GUN = 1"));
    QuantityRow q = ReadQuantityRow(payment, staffItem);
    ASSERT_TRUE(q.exists);
    // Without a computed value the stored count of 1 stays as the starting point.
    StartFromComputedDeductionDays(q, std::nullopt);
    EXPECT_EQ(q.ffKesintiGun, Decimal(1));
    StartFromComputedDeductionDays(q, Decimal::parse(u"2.5"));
    EXPECT_EQ(q.ffKesintiGun, Decimal::parse(u"2.5"));
    StoreQuantityRow(q);
    // The computed 2.5 is saved but its flag stays 0, so a later computed value may still replace
    // it.
    EXPECT_EQ(columnsOf(metraj, QStringLiteral("FFKESINTI_GUN::numeric(9,2), FFKESINTI_GUN_FLG")),
              QStringLiteral("2.5|0"));

    // The row is read again so that the next save starts from what the previous one stored.
    q = ReadQuantityRow(payment, staffItem);
    TypeDeductionDays(q, Decimal(5));
    // A negative count is accepted and stored with its sign.
    TypeExemptionDays(q, Decimal(-2));
    StoreQuantityRow(q);
    EXPECT_EQ(columnsOf(metraj, QStringLiteral("FFKESINTI_GUN::numeric(9,2), FFKESINTI_GUN_FLG, "
                                               "ISTISNAYA_ESAS_GUN::numeric(9,2), "
                                               "ISTISNAYA_ESAS_GUN_FLG")),
              QStringLiteral("5|1|-2|1"));

    // A manual count stays whatever the screen computed.
    q = ReadQuantityRow(payment, staffItem);
    // The flag stored with the 5 makes the computed 8 go unused.
    StartFromComputedDeductionDays(q, Decimal(8));
    EXPECT_EQ(q.ffKesintiGun, Decimal(5));
}

TEST_F(ManualInputs, ASaveOverAnotherUsersChangeIsRefused)
{
    const int staffItem = item(QStringLiteral("P01"), 1);
    const int metraj = row(payment, staffItem, QStringLiteral("MIKTAR = 3"));
    // The table is emptied first, so the row inserted next is the only one that the later UPDATE
    // without a WHERE can reach.
    sql(QStringLiteral("DELETE FROM POZ_GUNCEL_ISVEREN_ORANI"));
    sql(QStringLiteral("INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, "
                       "T_KISA_VADELI_S_PRIM) VALUES (:f, :h, :p, 2)"),
        {{QStringLiteral(":f"), file},
         {QStringLiteral(":h"), payment},
         {QStringLiteral(":p"), staffItem}});
    // Both rows are read before the other user's changes are made, which leaves the copies in
    // memory out of date by the time they are stored.
    QuantityRow q = ReadQuantityRow(payment, staffItem);
    PremiumRateRow r = ReadPremiumRateRow(payment, staffItem);
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET MIKTAR_MADDE6 = 7 WHERE METRAJ_ID = :m"),
        {{QStringLiteral(":m"), metraj}});
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET T_KISA_VADELI_S_PRIM = 3"));
    TypeDeductionDays(q, Decimal(5));
    r.rates.insert(QStringLiteral("T_KISA_VADELI_S_PRIM"), Decimal(9));
    EXPECT_THROW(StoreQuantityRow(q), RowChangedError);
    EXPECT_THROW(StorePremiumRateRow(file, payment, staffItem, r), RowChangedError);
    // The other user's 7 and 3 remain, and neither the typed 5 nor the 9 has been written in part.
    EXPECT_EQ(columnsOf(metraj, QStringLiteral("MIKTAR_MADDE6::numeric(9,2), FFKESINTI_GUN")),
              QStringLiteral("7|-"));
    EXPECT_EQ(rates(ReadPremiumRateRow(payment, staffItem), QStringLiteral("T_")),
              QStringLiteral("NULL|NULL|NULL|3|NULL|NULL"));
}

// Retired staff's rates changed on 2023-06-01 and 2024-01-10: the tender
// (2023-09-01) takes the first, the payment start (2024-01-15) the second.
// The minimum-wage shares come from the previous payment's row.
TEST_F(ManualInputs, TheRatesStartFromTheStaffKindsRatesAtTheTenderAndThePaymentStart)
{
    sql(QStringLiteral("UPDATE DOSYA SET IHALE_TARIHI = '2023-09-01' WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    // The last two rows must not be picked: the rates of 9 take effect one day after the payment
    // starts, and the rates of 4 belong to staff kind 0 although their date would fit.
    sql(QStringLiteral(
        "INSERT INTO ISVEREN_PRIM_FARKLARI (SIGORTA_RISK_PRIM_ORAN, ISVEREN_ISSIZ_PRIM, GSS_PRIM, "
        "MAL_YAS_OLUM_PRIM, SSK_ISVEREN_ORANI, TARIH, PERSONEL_TIP) VALUES "
        "(1.5, 0, 24.5, 0, 26, '2023-06-01', 2), (2.25, 0, 25, 0, 27.25, '2024-01-10', 2), "
        "(9, 9, 9, 9, 9, '2024-01-16', 2), (4, 4, 4, 4, 4, '2024-01-10', 0)"));
    // The item's own share of 10 differs from the earlier payment's 12 and 15, so the result tells
    // which source was used.
    const int retired = item(QStringLiteral("E01"), 1,
                             QStringLiteral("PERSONELTIP, "
                                            "ASGARI_UCRET_F_ORAN"),
                             QStringLiteral("2, 10"));
    const int earlier = addPayment(QStringLiteral("00"), QStringLiteral("2023-12-01"),
                                   QStringLiteral("2023-12-31"));
    sql(QStringLiteral("DELETE FROM POZ_GUNCEL_ISVEREN_ORANI"));
    sql(QStringLiteral("INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, "
                       "T_ASGARI_UCRET_F_ORAN, G_ASGARI_UCRET_F_ORAN) VALUES (:f, :h, :p, 12, 15)"),
        {{QStringLiteral(":f"), file},
         {QStringLiteral(":h"), earlier},
         {QStringLiteral(":p"), retired}});

    PremiumRateRow row = ReadPremiumRateRow(payment, retired);
    EXPECT_FALSE(row.exists);
    // The row that was read goes through the defaults into the save, and the returned row replaces
    // it. The second save below builds on that returned row and therefore updates it.
    row = StorePremiumRateRow(file, payment, retired,
                              DefaultPremiumRates(file, payment, retired, row));
    EXPECT_TRUE(row.exists);
    // The 12 comes from the earlier payment. The rest are the rates of 2023-06-01, the latest ones
    // in force at the tender: 24.5, 1.5 and 26, with 0 for the other two.
    EXPECT_EQ(rates(row, QStringLiteral("T_")), QStringLiteral("12|0|24.5|1.5|0|26"));
    EXPECT_EQ(rates(row, QStringLiteral("G_")), QStringLiteral("15|0|25|2.25|0|27.25"));

    // Without an earlier payment the item's own share stands at both dates.
    sql(QStringLiteral("DELETE FROM POZ_GUNCEL_ISVEREN_ORANI WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), earlier}});
    row = StorePremiumRateRow(file, payment, retired,
                              DefaultPremiumRates(file, payment, retired, row));
    // Only the first of the six values, the minimum-wage share, is compared here.
    EXPECT_EQ(rates(row, QStringLiteral("T_")).section(QLatin1Char('|'), 0, 0),
              QStringLiteral("10"));
    EXPECT_EQ(rates(row, QStringLiteral("G_")).section(QLatin1Char('|'), 0, 0),
              QStringLiteral("10"));
    // Two saves for the same payment and item leave one row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM POZ_GUNCEL_ISVEREN_ORANI "
                                    "WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), retired}})
                  .toInt(),
              1);
}

TEST(ManualInputsArithmetic, ProfitRateAndShownDecimals)
{
    // The rate is the margin as a percentage of the price, not of the cost: (7 - 1) / 7 gives
    // 85.71429 at five decimals. A cost above the price gives a negative rate, and a price of zero
    // or less gives none.
    const struct
    {
        const char *price, *cost;
        std::optional<const char *> rate;
    } cases[] = {{"1000000", "900000", "10.00000"},
                 {"3", "2", "33.33333"},
                 {"7", "1", "85.71429"},
                 {"1000", "1200", "-20.00000"},
                 {"0", "900000", std::nullopt},
                 {"-5", "1", std::nullopt}};
    for (const auto &c : cases) {
        const std::optional<Decimal> rate =
            ContractorProfitRate(*Decimal::parse(QString::fromLatin1(c.price)),
                                 *Decimal::parse(QString::fromLatin1(c.cost)));
        // This has to stop the test, because the comparison below reads the expected rate, which
        // must exist whenever a rate was computed.
        ASSERT_EQ(rate.has_value(), c.rate.has_value()) << c.price;
        if (rate) {
            EXPECT_EQ(rate->toString(5), QLatin1String(*c.rate)) << c.price;
        }
    }
    // A 0 for tediye or ikramiye is shown as 2 digits, while a set value such as 3 is kept. For
    // onBas a 0 is a real choice and stays 0.
    const DecimalDigits shown = ShownDecimalDigits({3, 4, 6, 1, 0, 0});
    EXPECT_EQ(shown.tediye, 2);
    EXPECT_EQ(shown.ikramiye, 2);
    EXPECT_EQ(shown.ffKat, 6);
    EXPECT_EQ(ShownDecimalDigits({0, 0, 0, 0, 3, 1}).tediye, 3);
    EXPECT_EQ(ShownDecimalDigits({0, 0, 0, 0, 3, 1}).onBas, 0);
}

} // namespace
