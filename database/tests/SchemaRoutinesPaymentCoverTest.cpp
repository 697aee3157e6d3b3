/*
 * Checks the payment cover record, the totals it stores and the deduction summary, using two
 * payments whose amounts can be worked out by hand. SetUp builds the file and both payments; cover
 * calls SP_HAKEDIS_KAPAK and returns chosen columns as text, and stored reads what ended up in
 * DOSYA_HAKEDIS. As calling cover also writes, the order of the calls within a test matters.
 * Quantities are running totals, so February's 150 includes January's 100.
 */
#include "SchemaRoutinesPaymentFixture.h"

namespace {

// A unit-price file worth 200,000.00 whose work ends on 2024-03-15 with a
// daily delay penalty of 100, an item priced 12.345 and two payments: January
// (100 done, deductions 100 less 20 extra, price difference 50, advances 1000,
// a summary line of 10) and February (150 done, deductions 30, price
// difference 20).
class SchemaRoutinesCover : public SchemaRoutinesPaymentTest
{
protected:
    void SetUp() override
    {
        SchemaRoutinesPaymentTest::SetUp();
        // Column names and values are two parallel lists, so the nth value belongs to the nth
        // name; the same holds for newItem and newPayment.
        file = newFile(QStringLiteral("KP-1"),
                       QStringLiteral("SOZLESME_TIPI, SOZLESME_BEDELI, IS_BITIS_TARIHI, "
                                      "GECIKME_CEZASI_TUTARI"),
                       QStringLiteral("2, 200000, '2024-03-15', 100"));
        item = newItem(file, QStringLiteral("K1"), 3, QStringLiteral("BIRIM_FIYATI"),
                       QStringLiteral("12.345"));
        first = newPayment(
            file, QStringLiteral("1"), QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"),
            QStringLiteral("KESINTI_TUTARI, EK_KESINTI, FIYAT_FARKI_TUTARI, AVANS_TOPLAMI"),
            QStringLiteral("100, 20, 50, 1000"));
        setQuantity(first, item, QStringLiteral("TOPLAM_MIKTAR = 100"));
        sql(QStringLiteral("INSERT INTO HAKEDIS_ICMAL (DOSYA_ID, HAKEDIS_ID, SIRA_NO, BAS_TARIHI, "
                           "HIZMET_TOPLAM) VALUES (:f, :h, 1, '2024-01-01', 999), "
                           "(:f, :h, 2, '2024-01-01', 10)"),
            {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), first}});
        second = newPayment(file, QStringLiteral("2"), QStringLiteral("2024-02-01"),
                            QStringLiteral("2024-02-29"),
                            QStringLiteral("KESINTI_TUTARI, FIYAT_FARKI_TUTARI, KDV_ORANI"),
                            QStringLiteral("30, 20, 20"));
        setQuantity(second, item, QStringLiteral("TOPLAM_MIKTAR = 150"));
        deduction(first, 7, QStringLiteral("300"));
        deduction(second, 7, QStringLiteral("200"));
    }

    // The payment's deduction line of that number, in place of the one the
    // template gave it.
    static void deduction(int payment, int line, const QString &amount)
    {
        sql(QStringLiteral("DELETE FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h AND SIRA_NO = :s"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":s"), line}});
        // The amount is put in as SQL text instead of being bound, which lets a test pass NULL for
        // a line without an amount.
        sql(QStringLiteral("INSERT INTO HAKEDIS_KESINTI (HAKEDIS_ID, SIRA_NO, TUTAR) VALUES (:h, "
                           ":s, %1)")
                .arg(amount),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":s"), line}});
    }

    // Columns of the cover record as text, "|"-separated; the procedure runs
    // with its side effects.
    std::string cover(int payment, const QString &columns) const
    {
        // concat_ws skips NULL columns without leaving a gap, so a column that may be NULL needs a
        // coalesce from the caller to keep the fields in place.
        return text(QStringLiteral("SELECT concat_ws('|', %1) FROM SP_HAKEDIS_KAPAK(:f, :h, 2, 2)")
                        .arg(columns),
                    {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
    }

    // Returns the stored value with two decimals, or the text "NULL" when the column is unset.
    std::string stored(int payment, const char *column) const
    {
        return text(QStringLiteral("SELECT %1::numeric(18,2)::text FROM DOSYA_HAKEDIS WHERE "
                                   "HAKEDIS_ID = :h")
                        .arg(QLatin1String(column)),
                    {{QStringLiteral(":h"), payment}});
    }

    int file = 0;
    int item = 0;
    int first = 0;
    int second = 0;
};

TEST_F(SchemaRoutinesCover, RecordOfTheSecondPaymentWorkedByHand)
{
    // Only the increase approved by the end of the second payment counts. The 7000 of 1 March
    // comes too late, so TOPLAM_KALAN exceeds KALAN by 5000.
    sql(QStringLiteral("INSERT INTO DOSYA_SOZLESME_ARTIS (DOSYA_ID, ONAY_TARIHI, "
                       "EK_SOZLESME_BEDELI) VALUES (:f, '2024-01-20', 5000), "
                       "(:f, '2024-03-01', 7000)"),
        {{QStringLiteral(":f"), file}});
    // Works 1851.75; summary lines 0 here and 10 before; deductions 80 before
    // and 30 now; price difference 50 + 20; January paid 1234.50 + 10 − 80 + 50.
    EXPECT_EQ(
        cover(second,
              QStringLiteral("SIRA_NO, ISIN_CINSI, HIZMET_TOPLAM::numeric(18,2), "
                             "O_TOPLAM_KESINTI::numeric(18,2), TOPLAM_KESINTI::numeric(18,2), "
                             "ICMAL_TOPLAM::numeric(18,2), TOPLAM_FIYAT_FARKI::numeric(18,2), "
                             "TOPLAM_TUTAR::numeric(18,2), ONCEKI_HAKEDIS_TOPLAMI::numeric(18,2), "
                             "BU_HAKEDIS_TUTARI::numeric(18,2), MANUELGIRILDI, ELLE_GIRIS")),
        "1|2 Nolu Hakedis İcmali|1851.75|80.00|110.00|1741.75|70.00|1811.75|1214.50|597.25|0|0");
    // KALAN is 200000 − 1851.75 = 198148.25, measured on the works alone. The advance of 1000 is
    // January's, carried forward. The "-" shows that DAGITIM_BEDELI is NULL while the payment has
    // no electricity cover row.
    EXPECT_EQ(
        cover(second, QStringLiteral("BU_HAKEDIS_TOPLAMI::numeric(18,2), "
                                     "C_AVANS_TOPLAM::numeric(18,2), "
                                     "M_A_MIKTAR_TOPLAMI::numeric(18,2), KALAN::numeric(18,2), "
                                     "TOPLAM_KALAN::numeric(18,2), coalesce(DAGITIM_BEDELI::text, "
                                     "'-')")),
        "697.25|1000.00|500.00|198148.25|203148.25|-");
    EXPECT_EQ(stored(second, "HAKEDIS_TOPLAM_OZET_RAPOR"), "697.25");
    // So far cover has run only for the second payment, so this shows that January's total is
    // stored along the way. The check has to stay before the call for the first payment below.
    EXPECT_EQ(stored(first, "HAKEDIS_TOPLAM_TUTAR"), "1214.50");
    EXPECT_EQ(cover(first, QStringLiteral("M_A_MIKTAR_TOPLAMI::numeric(18,2)")), "300.00");

    sql(QStringLiteral(
            "INSERT INTO HAKEDIS_ELK_ARKA_KAPAK (HAKEDIS_ID, TOPLAM) VALUES (:h, 12.345)"),
        {{QStringLiteral(":h"), second}});
    EXPECT_EQ(cover(second, QStringLiteral("DAGITIM_BEDELI::numeric(18,2)")), "12.35");
}

TEST_F(SchemaRoutinesCover, AmountTypedOverThePaymentWinsOnlyAboveZero)
{
    struct Case
    {
        const char *typed;
        const char *record;
        const char *function;
    };
    // Zero and negative amounts fall back to the computed 597.25 with the flag at 0; a positive
    // one replaces it and sets the flag to 1.
    for (const Case &c : {Case{"1500.25", "1500.25|1", "1500.25"}, Case{"0", "597.25|0", "597.25"},
                          Case{"-5", "597.25|0", "597.25"}}) {
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTAR_DEGISTIRILEN = %1 WHERE "
                           "HAKEDIS_ID = :h")
                .arg(QLatin1String(c.typed)),
            {{QStringLiteral(":h"), second}});
        EXPECT_EQ(cover(second, QStringLiteral("BU_HAKEDIS_TUTARI::numeric(18,2), MANUELGIRILDI")),
                  c.record)
            << c.typed;
        // The function works out the payment total separately from the cover record, and both must
        // agree on when the typed amount applies.
        EXPECT_EQ(text(QStringLiteral("SELECT FN_HAKEDIS_TOPLAM_TUTAR_HESAPLA(:f, :h, 2, "
                                      "2)::numeric(18,2)::text"),
                       {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), second}}),
                  c.function)
            << c.typed;
    }
}

TEST_F(SchemaRoutinesCover, DelayFiguresCountOnlyTheDaysPastTheWorkEnd)
{
    const int march = newPayment(file, QStringLiteral("3"), QStringLiteral("2024-03-01"),
                                 QStringLiteral("2024-03-31"));
    const int april = newPayment(file, QStringLiteral("4"), QStringLiteral("2024-04-01"),
                                 QStringLiteral("2024-04-30"));
    // In order: days past the work end, days already past it at the previous payment, the days
    // this payment adds, and the penalty.
    const QString delay = QStringLiteral(
        "coalesce(TARIH_FARK::text, '-'), coalesce(ONCEKININ_HAK_TARIH_FARKI::text, '-'), "
        "coalesce(IKI_TARIH_FARK::text, '-'), coalesce(GECIKME_CEZASI_TUTARI::numeric(18,2)::text, "
        "'-')");
    // February ends before the work end; March runs 16 days past it, April
    // 30 more.
    EXPECT_EQ(cover(second, delay), "-|0|-|0.00");
    // 31 March is 16 days after 15 March, at 100 a day 1600. By 30 April it is 46 days, of which
    // March accounts for 16, leaving 30 days and 3000.
    EXPECT_EQ(cover(march, delay), "16|0|16|1600.00");
    EXPECT_EQ(cover(april, delay), "46|16|30|3000.00");

    // Ending on the work end, or a file without one, shows no penalty.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET BIT_TARIHI = '2024-03-15' WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), march}});
    // The penalty is NULL here, unlike February, which ends before the work end and shows 0.00.
    EXPECT_EQ(cover(march, delay), "-|0|-|-");
    sql(QStringLiteral("UPDATE DOSYA SET IS_BITIS_TARIHI = NULL WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    EXPECT_EQ(cover(april, delay), "-|0|-|-");

    // Transferred automatically: the penalty is deduction line 6 as it stands.
    sql(QStringLiteral("INSERT INTO ZVARGENEL (DEGADI, DEGTIPI, DEGSCOPE, USERID, PROJEID, "
                       "VALBOOLEAN6) VALUES ('GECIKMECEZASIOTOMATIKAKTARIM', 6, 4, 1, :f, 1)"),
        {{QStringLiteral(":f"), file}});
    // The file has no work end at this point, so the amount can't come from counting days;
    // 1234.567 is shown as 1234.57.
    deduction(april, 6, QStringLiteral("1234.567"));
    EXPECT_EQ(cover(april, QStringLiteral("GECIKME_CEZASI_TUTARI::numeric(18,2)")), "1234.57");
}

TEST_F(SchemaRoutinesCover, DeductionsSummaryCountsMissingLinesAsZero)
{
    deduction(first, 2, QStringLiteral("948"));
    deduction(first, 3, QStringLiteral("14000"));
    deduction(first, 8, QStringLiteral("700"));
    // A line with a NULL amount must count as zero in the sum as well, since NULL plus 120.5 would
    // make the whole total NULL.
    deduction(second, 2, QStringLiteral("NULL"));
    deduction(second, 3, QStringLiteral("120.5"));
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TOPLAM_TUTAR = 100000, KDV_TUTAR = 20000 "
                       "WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), first}});
    // A row from an earlier run with HAKID 0. The result below has only the two payments, so the
    // procedure must remove the file's old rows first.
    sql(QStringLiteral("INSERT INTO HAK_KESINTILER_RAPOR (DOSYAID, HAKID) VALUES (:f, 0)"),
        {{QStringLiteral(":f"), file}});
    call(QStringLiteral("CALL SP_HAK_KESINTILER_ICMALI(%1)").arg(file));
    // For the first payment 948 + 14000 + 700 = 15648. The second has no stored total or VAT and
    // shows "-" for them, while its deductions read 0.00 and not NULL.
    EXPECT_EQ(
        rowsOf(QStringLiteral(
                   "SELECT HAKNO, coalesce(HAKTOP::numeric(18,2)::text, '-'), "
                   "FFTUT::numeric(18,2)::text, coalesce(KDVTUT::numeric(18,2)::text, '-'), "
                   "DAMGA::numeric(18,2)::text, TEVKIFAT::numeric(18,2)::text, "
                   "FFTEMINAT::numeric(18,2)::text, KESTOP::numeric(18,2)::text FROM "
                   "HAK_KESINTILER_RAPOR WHERE DOSYAID = :f "
                   "ORDER BY HAKNO"),
               {{QStringLiteral(":f"), file}}),
        QStringList({QStringLiteral("1|100000.00|50.00|20000.00|948.00|14000.00|700.00|15648.00"),
                     QStringLiteral("2|-|20.00|-|0.00|120.50|0.00|120.50")}));
}

TEST_F(SchemaRoutinesCover, EarlierPaymentsAreThoseThatStartEarlier)
{
    // Entered out of order: March before February.
    const int march = newPayment(file, QStringLiteral("4"), QStringLiteral("2024-03-01"),
                                 QStringLiteral("2024-03-31"));
    // Entered after March but starting before it, so the order of entry and the order of start
    // dates disagree.
    const int february = newPayment(file, QStringLiteral("3"), QStringLiteral("2024-02-15"),
                                    QStringLiteral("2024-02-28"));
    sql(QStringLiteral("DELETE FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), second}});
    // Renewing for the February payment must fill January's total and leave March's alone,
    // although March was entered first.
    call(QStringLiteral("CALL SP_HAKEDIS_TOPLAMTUTAR_YENILE(%1, %2)").arg(file).arg(february));
    EXPECT_EQ(stored(first, "HAKEDIS_TOPLAM_TUTAR"), "1214.50");
    EXPECT_EQ(stored(march, "HAKEDIS_TOPLAM_TUTAR"), "NULL");
}

} // namespace
