/*
 * Drives the service price-difference screen against a database to check the EKFF2022 rows: which
 * payment shows their tab, when a default row is written and when their sum is paid. The screen
 * tests prepare the file with SQL, make a payment current with activate(), open a variant with
 * silent() and close it before reading the tables, so stored values are compared as well as shown
 * ones. The last test leaves the screen out and checks what the database itself removes along with
 * a payment or an item.
 */
#include "ServiceScreenFixture.h"

#include "AdditionalRows2022.h"

#include <gtest/gtest.h>

namespace {

class AdditionalRows2022 : public ServiceScreen
{
protected:
    // The file's second payment, described as the additional one, made active.
    int makeAdditionalPayment(const QString &number, const QString &start)
    {
        // The start date is also the end date, so each payment made here covers one day. The
        // fixture's payment member still names the first payment afterwards; a test has to pass
        // the returned id to activate() to work on the new one.
        const int id = addPayment(number, start, start);
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET ACIKLAMA = 'Ek Fiyat Farkı' WHERE "
                           "HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), id}});
        return id;
    }

    void activate(int id)
    {
        // The id is set before reopen(), which takes no argument, so that the reopening already
        // finds the new payment.
        payment = id;
        reopen();
    }

    QStringList rows2022(int id) const
    {
        // The first column tells whether the row carries this test's file, so a row stored under
        // another file reads false instead of passing unnoticed. The amount is read as text to
        // keep its stored scale: 0.00, not 0.
        return rowsOf(QStringLiteral("SELECT DOSYA_ID = :f, KODU, ACIKLAMA, FFTUTAR::text FROM "
                                     "EKFF2022 WHERE HAKEDIS_ID = :h ORDER BY ID"),
                      {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), id}});
    }

    void addRow(int id, const QString &amount)
    {
        // Code 002 keeps these rows apart from the default row, which has code 001. The amount
        // travels as text and is cast in SQL, so no binary fraction gets in.
        sql(QStringLiteral("INSERT INTO EKFF2022 (DOSYA_ID, HAKEDIS_ID, KODU, ACIKLAMA, FFTUTAR) "
                           "VALUES (:f, :h, '002', 'ek', CAST(:t AS numeric))"),
            {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), id}, {QStringLiteral(":t"), amount}});
    }

    bool tabShown(TFrmFiyatFarkiHizmet *form) const { return form->PC->isTabVisible(TabEkFF2022); }
};

// Only the earliest payment described "Ek Fiyat Farkı" is the additional one:
// it alone shows the tab and gets the default row.
TEST_F(AdditionalRows2022, TheEarliestDescribedPaymentShowsTheTabAndGetsTheDefaultRowOnce)
{
    const int first = payment;
    madde6(first, QStringLiteral("100"));
    EXPECT_EQ(AdditionalPricePaymentId(file), 0);
    EXPECT_FALSE(tabShown(silent(ServiceVariant::V3))) << "a file without an additional payment";
    CloseFiyatFarkiHizmetScreens();

    // The March payment is created before the February one, so the expectation below fails if the
    // choice follows the order of creation.
    const int later = makeAdditionalPayment(QStringLiteral("03"), QStringLiteral("2024-03-01"));
    const int additional = makeAdditionalPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"));
    EXPECT_EQ(AdditionalPricePaymentId(file), additional);

    // The second variant opens the same payment after the first has left its default row there.
    // Finding exactly one row in both passes shows that a later opening adds no second one.
    for (const ServiceVariant variant : {ServiceVariant::V3, ServiceVariant::V3a}) {
        for (const int id : {first, later}) {
            activate(id);
            EXPECT_FALSE(tabShown(silent(variant))) << id;
            CloseFiyatFarkiHizmetScreens();
            EXPECT_TRUE(rows2022(id).isEmpty());
        }
        activate(additional);
        TFrmFiyatFarkiHizmet *form = silent(variant);
        EXPECT_TRUE(tabShown(form));
        EXPECT_EQ(form->totals().payable, Decimal());
        CloseFiyatFarkiHizmetScreens();
        EXPECT_EQ(rows2022(additional),
                  QStringList{QStringLiteral("true|001|2022 Ek Fiyat Farkı|0.00")});
    }
}

// The rows' exact sum joins the payment's price difference until the tender
// date reaches 2025; another payment's rows never count.
TEST_F(AdditionalRows2022, TheRowsSumJoinsThePaymentUntilA2025Tender)
{
    const int additional = makeAdditionalPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"));
    madde6(additional, QStringLiteral("100"));
    addRow(additional, QStringLiteral("1000.50"));
    addRow(additional, QStringLiteral("2000.25"));
    // This row belongs to the first payment. If it were counted, the payable amount below would be
    // 3107.75.
    addRow(payment, QStringLiteral("7"));
    activate(additional);

    // Before 2025 the payable amount is 100 + 1000.50 + 2000.25 = 3100.75; from 2025-01-01 the
    // Madde 6 amount of 100 stands alone, though the rows and their tab remain.
    const struct
    {
        const char *tender, *payable;
    } cases[] = {{"2024-12-31", "3100.75"}, {"2025-01-01", "100.00"}};
    for (const auto &c : cases) {
        setFile(QStringLiteral("IHALE_TARIHI = '%1'").arg(QLatin1String(c.tender)));
        TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3a);
        EXPECT_TRUE(tabShown(form)) << c.tender;
        EXPECT_EQ(form->totals().payable.toString(2), QLatin1String(c.payable)) << c.tender;
        // ISO dates compare correctly as text. "2025-01-01" is longer than its own prefix "2025"
        // and therefore not less than it, so the first day of 2025 already falls on the side that
        // does not count.
        const bool counts = QLatin1String(c.tender) < QLatin1String("2025");
        for (QWidget *w : std::initializer_list<QWidget *>{form->lblEkFF2022Arti, form->lblEkFF2022,
                                                          form->EDEkFF2022})
            EXPECT_EQ(w->isHidden(), !counts) << c.tender << " " << w->objectName().toStdString();
        EXPECT_EQ(form->EDEkFF2022->value().value_or(Decimal()).toString(2),
                  counts ? QStringLiteral("3000.75") : QStringLiteral("0.00"));
        CloseFiyatFarkiHizmetScreens();
        // Both cases use the same payment, so the second closing has to replace the 3100.75 stored
        // by the first with 100.00.
        EXPECT_EQ(paymentColumns(additional, QStringLiteral("FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
                  QLatin1String(c.payable))
            << c.tender;
    }
    EXPECT_EQ(rows2022(additional).size(), 2) << "rows present: no default row";
}

TEST_F(AdditionalRows2022, ALockedAdditionalPaymentGetsNoDefaultRow)
{
    const int additional = makeAdditionalPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"));
    activate(additional);
    setPayment(additional, QStringLiteral("KILITLI = 1"));
    // The rest proves nothing unless the global lock flag has followed the column, so the test
    // stops here if it has not.
    ASSERT_TRUE(gHakedisKilitli);
    EXPECT_TRUE(tabShown(silent(ServiceVariant::V3)));
    CloseFiyatFarkiHizmetScreens();
    EXPECT_TRUE(rows2022(additional).isEmpty());
}

// The health items' index rows go with their payment or their item, and
// only theirs.
TEST_F(AdditionalRows2022, DeletingAPaymentOrAnItemRemovesExactlyItsHealthIndexRows)
{
    const int second = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                                  QStringLiteral("2024-02-29"));
    const int other = item(QStringLiteral("S2"), 0);
    // Two payments times two items give four rows, so each deletion below has both rows to take
    // and rows to spare.
    for (const int h : {payment, second})
        for (const int p : {staff, other})
            sql(QStringLiteral("INSERT INTO FF_SAGLIK_DETAY (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, "
                               "GUNCEL_ENDEKS, TEMEL_ENDEKS) VALUES (:f, :h, :p, 2, 1)"),
                {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), h}, {QStringLiteral(":p"), p}});
    const auto left = [&] {
        return rowsOf(QStringLiteral("SELECT HAKEDIS_ID = :a, DOSYA_POZ_ID = :s FROM "
                                     "FF_SAGLIK_DETAY ORDER BY HAKEDIS_ID, DOSYA_POZ_ID"),
                      {{QStringLiteral(":a"), payment}, {QStringLiteral(":s"), staff}});
    };
    sql(QStringLiteral("DELETE FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), second}});
    // Both rows of the remaining payment survive, one for each item. No statement here deletes
    // from FF_SAGLIK_DETAY, so the rows go as a consequence of deleting their payment.
    EXPECT_EQ(left(), (QStringList{QStringLiteral("true|true"), QStringLiteral("true|false")}));
    sql(QStringLiteral("DELETE FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), other}});
    EXPECT_EQ(left(), QStringList{QStringLiteral("true|true")});
}

} // namespace
