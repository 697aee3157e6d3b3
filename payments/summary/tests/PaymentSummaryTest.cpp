#include "PaymentSummary.h"
#include "QuantityFixture.h"

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The service file of the payment tests with an item priced 100.00: a
// payment's works value is 100.00 times its cumulative quantity.
class PaymentSummaryTest : public QuantityFixture
{
protected:
    void SetUp() override
    {
        QuantityFixture::SetUp();
        work = item(QStringLiteral("H1"), 3, QStringLiteral("BIRIM_FIYATI, KDV"),
                    QStringLiteral("100, 20"));
    }

    int addPayment(const QString &number, const QString &start, double quantity)
    {
        const int id = PaymentFixture::addPayment(number, start, start);
        row(id, work, QStringLiteral("TOPLAM_MIKTAR = %1").arg(quantity));
        return id;
    }

    void setPayment(int id, const QString &assignments) const
    {
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET %1 WHERE HAKEDIS_ID = :h").arg(assignments),
            {{QStringLiteral(":h"), id}});
    }

    void setFile(const QString &assignments) const
    {
        sql(QStringLiteral("UPDATE DOSYA SET %1 WHERE DOSYA_ID = :f").arg(assignments),
            {{QStringLiteral(":f"), file}});
    }

    SummaryContext context(int hakedis) const
    {
        SummaryContext c;
        c.dosyaId = file;
        c.hakedisId = hakedis;
        return c;
    }

    // The summary's rows up to the payment, the columns as text joined by
    // "|", "NULL" for an empty value.
    QStringList summary(int hakedis, const QString &columns) const
    {
        QStringList parts;
        for (const QString &c : columns.split(QLatin1Char(',')))
            parts.append(QStringLiteral("coalesce(%1::text, 'NULL')").arg(c.trimmed()));
        return rowsOf(QStringLiteral("SELECT concat_ws('|', %1) FROM (%2) s")
                          .arg(parts.join(QStringLiteral(", ")), SummarySql()),
                      SummaryParams(context(hakedis)));
    }

    QString paymentColumn(int id, const QString &column) const
    {
        return scalar(QStringLiteral("SELECT coalesce(%1::text, 'NULL') FROM DOSYA_HAKEDIS "
                                     "WHERE HAKEDIS_ID = :h")
                          .arg(column),
                      {{QStringLiteral(":h"), id}})
            .toString();
    }

    int work = 0;
};

// Locked payments stand by their stored amounts whatever their quantities
// say; an unlocked one after them is its works value less the deductions.
TEST_F(PaymentSummaryTest, LockedPaymentsKeepTheirStoredAmounts)
{
    row(payment, work, QStringLiteral("TOPLAM_MIKTAR = 7"));
    setPayment(payment, QStringLiteral("KILITLI = 1, HAKEDIS_TUTARI = 1000, KESINTI_TUTARI = 100"));
    const int p2 = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"), 30);
    setPayment(p2, QStringLiteral("KILITLI = 1, HAKEDIS_TUTARI = 1500, KESINTI_TUTARI = 0"));
    const int p3 = addPayment(QStringLiteral("03"), QStringLiteral("2024-03-01"), 40);
    setPayment(p3, QStringLiteral("KESINTI_TUTARI = 50"));

    // P3: 4,000.00 less the deductions 100 + 0 + 50 is 3,850.00; before it
    // P2's works value 3,000.00 less 100.00.
    EXPECT_EQ(summary(p3, QStringLiteral("HAKEDIS_NO, HAKEDIS_TOPLAM, O_HAKEDIS_TOPLAMI, "
                                         "HAKEDIS_TUTARI, A_EVVELKI_HAKEDIS_KESINTI, "
                                         "B_TOPLAM_KESINTI_TUTARI, KESINTISIZ_HAKEDIS_TUTARI")),
              (QStringList{QStringLiteral("01|900.00|0.00|900.00|0.00|100.00|1000.00"),
                           QStringLiteral("02|2400.00|900.00|1500.00|100.00|100.00|1500.00"),
                           QStringLiteral("03|3850.00|2900.00|950.00|100.00|150.00|1000.00")}));
}

// The summary stores the amounts of the earlier payments first and lists
// only the payments starting on or before the active one.
TEST_F(PaymentSummaryTest, OpeningStoresEarlierAmountsAndListsUpToThePayment)
{
    row(payment, work, QStringLiteral("TOPLAM_MIKTAR = 10"));
    const int p2 = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"), 25);
    const int p3 = addPayment(QStringLiteral("03"), QStringLiteral("2024-03-01"), 30);
    addPayment(QStringLiteral("04"), QStringLiteral("2024-04-01"), 40);
    EXPECT_EQ(paymentColumn(payment, QStringLiteral("HAKEDIS_TOPLAM_TUTAR")), QStringLiteral("NULL"));

    EXPECT_EQ(summary(p3, QStringLiteral("HAKEDIS_ID, ISIN_CINSI")),
              (QStringList{QStringLiteral("%1.00|01 Nolu Hakedis İcmali").arg(payment),
                           QStringLiteral("%1.00|02 Nolu Hakedis İcmali").arg(p2),
                           QStringLiteral("%1.00|03 Nolu Hakedis İcmali").arg(p3)}));
    EXPECT_EQ(paymentColumn(payment, QStringLiteral("HAKEDIS_TOPLAM_TUTAR")), QStringLiteral("1000"));
    EXPECT_EQ(paymentColumn(p2, QStringLiteral("HAKEDIS_TOPLAM_TUTAR")), QStringLiteral("1500"));
}

// The price-difference figures are those stored for the payment, whenever
// the tender was announced; an overridden period amount changes only what is
// shown.
TEST_F(PaymentSummaryTest, PriceDifferenceFiguresAreTheStoredOnes)
{
    row(payment, work, QStringLiteral("TOPLAM_MIKTAR = 12"));
    setPayment(payment, QStringLiteral("FF_KATSAYI = 1.054321, FIYAT_FARKI_TUTARI = 812.40, "
                                       "MADDE7 = 500.25, MADDE8 = 312.15"));
    for (const char *announced : {"2022-03-27", "2022-03-28"}) {
        setFile(QStringLiteral("IHALE_ILAN_TARIHI = '%1'").arg(QLatin1String(announced)));
        setPayment(payment, QStringLiteral("OZT_HAKEDIS_TUTARI = NULL"));
        const QString columns = QStringLiteral("HAKEDIS_TUTARI, F_F_KATSAYI, F_F_FARKI, F_F_MADDE7, "
                                               "F_F_MADDE8");
        EXPECT_EQ(summary(payment, columns),
                  QStringList{QStringLiteral("1200.00|1.054321|812.40|500.25|312.15")})
            << announced;
        setPayment(payment, QStringLiteral("OZT_HAKEDIS_TUTARI = 1234.56"));
        EXPECT_EQ(summary(payment, columns),
                  QStringList{QStringLiteral("1234.5600|1.054321|812.40|500.25|312.15")})
            << announced;
    }
}

// Without a price-difference article the base is the period amount less the
// advance, an overridden advance counting; goods files have no such figures.
TEST_F(PaymentSummaryTest, BaseWithoutArticleAndGoodsFiles)
{
    row(payment, work, QStringLiteral("TOPLAM_MIKTAR = 12"));
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 0"));
    setPayment(payment, QStringLiteral("MAHSUP_AVANS = 200"));
    EXPECT_EQ(summary(payment, QStringLiteral("MAHSUP_AVANS, F_F_AN")),
              QStringList{QStringLiteral("200.00|1000.000000")});
    setPayment(payment, QStringLiteral("OZT_MAHSUP_AVANS = 150.50"));
    EXPECT_EQ(summary(payment, QStringLiteral("MAHSUP_AVANS, F_F_AN")),
              QStringList{QStringLiteral("150.50|1049.500000")});

    setFile(QStringLiteral("TEMIN_TURU = 2"));
    EXPECT_EQ(summary(payment, QStringLiteral("F_F_AN, F_F_KATSAYI, F_F_MADDE7, F_F_TIS, ICMAL")),
              QStringList{QStringLiteral("NULL|NULL|NULL|NULL|NULL")});
}

// A figure typed over the list is kept only when it differs from the
// computed one; the coefficient keeps its six decimals.
TEST_F(PaymentSummaryTest, TypedFiguresAreKeptOnlyWhenTheyDiffer)
{
    row(payment, work, QStringLiteral("TOPLAM_MIKTAR = 12"));
    setPayment(payment, QStringLiteral("FF_KATSAYI = 1.054321"));
    const SummaryContext c = context(payment);
    const QString amount = QStringLiteral("HAKEDIS_TUTARI");
    struct Case
    {
        QVariant typed;
        const char *stored;
    };
    // The computed amount is 1,200.00.
    for (const Case &k : {Case{QStringLiteral("1234.56"), "1234.5600"},
                          Case{QStringLiteral("1200.00"), "NULL"},
                          Case{QStringLiteral("1234.56"), "1234.5600"}, Case{QString(), "NULL"},
                          Case{QStringLiteral("1234.56"), "1234.5600"}, Case{QVariant(), "NULL"}}) {
        ASSERT_TRUE(WriteSummaryOverrides(c, payment, {{amount, k.typed}}));
        EXPECT_EQ(paymentColumn(payment, QStringLiteral("OZT_HAKEDIS_TUTARI")),
                  QLatin1String(k.stored))
            << k.typed.toString().toStdString();
        EXPECT_EQ(OverriddenColumns(payment),
                  k.stored == std::string("NULL") ? QStringList() : QStringList{amount});
    }

    // A second figure of the row leaves the first one's override alone.
    ASSERT_TRUE(WriteSummaryOverrides(c, payment, {{amount, QStringLiteral("1234.56")}}));
    ASSERT_TRUE(WriteSummaryOverrides(c, payment, {{QStringLiteral("F_F_KATSAYI"),
                                                    QStringLiteral("1.123456")}}));
    EXPECT_EQ(summary(payment, QStringLiteral("HAKEDIS_TUTARI, F_F_KATSAYI")),
              QStringList{QStringLiteral("1234.5600|1.123456")});
    EXPECT_EQ(OverriddenColumns(payment), (QStringList{amount, QStringLiteral("F_F_KATSAYI")}));

    // A locked payment takes nothing.
    setPayment(payment, QStringLiteral("KILITLI = 1"));
    EXPECT_FALSE(WriteSummaryOverrides(c, payment, {{QStringLiteral("F_F_KATSAYI"),
                                                     QStringLiteral("1.5")}}));
    EXPECT_EQ(paymentColumn(payment, QStringLiteral("OZT_F_F_KATSAYI")), QStringLiteral("1.12345600"));
}

// "Listeyi Tazele" drops the overrides of unlocked payments only; an
// electronic-communications file loses its coefficients there, a locked
// payment keeping its own.
TEST_F(PaymentSummaryTest, RefreshAndCommunicationsZeroingSpareLockedPayments)
{
    const int p2 = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"), 5);
    QStringList all;
    for (const SummaryOverride &o : SummaryOverrides())
        all.append(o.overrideColumn + QStringLiteral(" = 7"));
    setPayment(payment, all.join(QStringLiteral(", ")) + QStringLiteral(", FF_KATSAYI = 1.05"));
    setPayment(p2, all.join(QStringLiteral(", ")) + QStringLiteral(", FF_KATSAYI = 1.07"));
    setPayment(payment, QStringLiteral("KILITLI = 1"));

    ClearSummaryOverrides(context(p2));
    EXPECT_EQ(OverriddenColumns(p2), QStringList());
    EXPECT_EQ(OverriddenColumns(payment).size(), 11);

    SummaryContext c = context(p2);
    c.communications = true;
    ZeroCommunicationsCoefficients(c);
    EXPECT_EQ(paymentColumn(p2, QStringLiteral("FF_KATSAYI")) + QLatin1Char('|') +
                  paymentColumn(p2, QStringLiteral("OZT_F_F_KATSAYI")),
              QStringLiteral("0|0.00000000"));
    EXPECT_EQ(paymentColumn(payment, QStringLiteral("FF_KATSAYI")), QStringLiteral("1.05"));
}

// The first payment after ongoing work whose parts differ from its stored
// amount gets one difference row after it; equal parts give none.
TEST_F(PaymentSummaryTest, OngoingWorkDifferenceRow)
{
    setPayment(payment, QStringLiteral("DEVAM_EDEN_IS = 1, KILITLI = 1, HAKEDIS_TUTARI = 300"));
    const int p2 = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"), 5);
    setPayment(p2, QStringLiteral("KILITLI = 1, HAKEDIS_TUTARI = 1000, MADDE7 = 50, MADDE8 = 25, "
                                  "HAKEDIS_TOPLAM_TUTAR = 1100"));
    EXPECT_EQ(summary(p2, QStringLiteral("HAKEDIS_ID, HAKEDIS_NO, HAKEDIS_TUTARI, BU_HAKEDIS_TOPLAMI, ICMAL")),
              (QStringList{QStringLiteral("%1.00|01|300.00|NULL|0.00").arg(payment),
                           QStringLiteral("%1.00|02|1000.00|1100.00|0.00").arg(p2),
                           QStringLiteral("%1.01|Devam eden iş farkı|NULL|25.00|0").arg(p2)}));

    setPayment(p2, QStringLiteral("HAKEDIS_TOPLAM_TUTAR = 1075"));
    EXPECT_EQ(summary(p2, QStringLiteral("HAKEDIS_NO")),
              (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
}

} // namespace
