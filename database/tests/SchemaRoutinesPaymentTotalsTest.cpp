/*
 * Checks the functions that turn quantities, deductions and index tables into the money of a
 * payment: the amount due, the value of the works, the items kept out of the price difference, and
 * the price difference with its split over items. Each helper wraps one SQL function and returns
 * the result as rounded text. Tests fill the tables first and call the helpers afterwards; several
 * then change one row and ask again. Index and fuel tables are not tied to a file, so tests delete
 * rows with the codes they rely on before inserting their own.
 */
#include "SchemaRoutinesPaymentFixture.h"

namespace {

class SchemaRoutinesTotals : public SchemaRoutinesPaymentTest
{
protected:
    // Returns std::string rather than a C string, so EXPECT_EQ against a literal compares the
    // characters and not two pointers. The same holds for the other helpers.
    static std::string amount(int file, int payment)
    {
        return text(
            QStringLiteral(
                "SELECT FN_HAKEDIS_TOPLAM_TUTAR_HESAPLA(:f, :h, 2, 2)::numeric(18,2)::text"),
            {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
    }

    static std::string worksValue(int payment)
    {
        return text(QStringLiteral(
                        "SELECT FN_YAPILAN_ISLER_TOPLAMTUTAR(:h, 2, 4, 2, 2)::numeric(18,2)::text"),
                    {{QStringLiteral(":h"), payment}});
    }

    static std::string excluded(int payment)
    {
        return text(
            QStringLiteral(
                "SELECT FN_YAPILAN_ISLER_HARIC_TUTULANLAR(:h, 2, 4, 2, 2)::numeric(18,2)::text"),
            {{QStringLiteral(":h"), payment}});
    }

    // Four decimals are kept here, unlike the two of the other helpers, because the coefficient
    // needs them and because a base or amount that was not rounded to cents inside the function
    // would show in the last two digits.
    static std::string priceDifference(int payment, const char *key)
    {
        return text(QStringLiteral("SELECT FN_FIYAT_FARKI_2(:h, :k, 2)::numeric(18,4)::text"),
                    {{QStringLiteral(":h"), payment}, {QStringLiteral(":k"), QLatin1String(key)}});
    }

    // The caller supplies the item's own amount, while the total it is measured against comes from
    // the quantities stored for the payment. An amount that disagrees with the stored quantity
    // therefore gives shares that do not add up.
    static std::string share(int payment, int item, int kind, const char *unit, double itemAmount)
    {
        return text(
            QStringLiteral("SELECT FN_FIYAT_FARKI_DAGIT(:t, :p, :b, :h, :a)::numeric(18,2)::text"),
            {{QStringLiteral(":t"), kind},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":b"), QLatin1String(unit)},
             {QStringLiteral(":h"), payment},
             {QStringLiteral(":a"), itemAmount}});
    }
};

TEST_F(SchemaRoutinesTotals, AmountIsTotalToDateLessWhatEarlierPaymentsPaid)
{
    const int file =
        newFile(QStringLiteral("HT-1"), QStringLiteral("SOZLESME_TIPI"), QStringLiteral("2"));
    const int item = newItem(file, QStringLiteral("K1"), 3, QStringLiteral("BIRIM_FIYATI"),
                             QStringLiteral("12.345"));
    // The extra deduction lowers the deduction: 100 less 20 leaves the 80 that is taken off the
    // amount.
    const int first = newPayment(file, QStringLiteral("1"), QStringLiteral("2024-01-01"),
                                 QStringLiteral("2024-01-31"),
                                 QStringLiteral("KESINTI_TUTARI, EK_KESINTI, FIYAT_FARKI_TUTARI"),
                                 QStringLiteral("100, 20, 50"));
    setQuantity(first, item, QStringLiteral("TOPLAM_MIKTAR = 100"));
    sql(QStringLiteral("INSERT INTO HAKEDIS_ICMAL (DOSYA_ID, HAKEDIS_ID, SIRA_NO, HIZMET_TOPLAM) "
                       "VALUES (:f, :h, 1, 999), (:f, :h, 2, 10)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), first}});
    const int second = newPayment(
        file, QStringLiteral("2"), QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29"),
        QStringLiteral("KESINTI_TUTARI, FIYAT_FARKI_TUTARI"), QStringLiteral("30, 20"));
    // The quantity is the total to date, so 150 x 12.345 = 1851.75 includes the works of the first
    // payment; that is why the amount already paid has to come off. The first payment's summary
    // line of 10 is not carried over: 1851.75 - 110 + 70 - 1214.50 = 597.25.
    setQuantity(second, item, QStringLiteral("TOPLAM_MIKTAR = 150"));

    // Works 1234.50 + summary line 10, deductions 80, price difference 50.
    EXPECT_EQ(amount(file, first), "1214.50");
    // Stores the total of the payment before the given one and leaves the given one null. The
    // query below shows null as "-", since string_agg would otherwise skip it and hide the
    // difference.
    call(QStringLiteral("CALL SP_HAKEDIS_TOPLAMTUTAR_YENILE(%1, %2)").arg(file).arg(second));
    EXPECT_EQ(text(QStringLiteral(
                       "SELECT string_agg(coalesce(HAKEDIS_TOPLAM_TUTAR::text, '-'), ';' ORDER BY "
                       "HAKEDIS_ID) FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f"),
                   {{QStringLiteral(":f"), file}}),
              "1214.5;-");
    // Works 1851.75, deductions 80 + 30, price difference 50 + 20, paid 1214.50.
    EXPECT_EQ(amount(file, second), "597.25");

    // A typed amount replaces the whole calculation, so the result is 1000.00 and not 597.25 with
    // a correction.
    sql(QStringLiteral(
            "UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTAR_DEGISTIRILEN = 1000 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), second}});
    EXPECT_EQ(amount(file, second), "1000.00");
    // A payment id of 0 yields zero, not null or an error.
    EXPECT_EQ(amount(file, 0), "0.00");
}

TEST_F(SchemaRoutinesTotals, PreviousTotalTypedIntoAPaymentReplacesTheHistoryBeforeIt)
{
    const int file = newFile(QStringLiteral("HT-2"));
    newPayment(file, QStringLiteral("A"), QStringLiteral("2024-01-01"),
               QStringLiteral("2024-01-31"), QStringLiteral("HAKEDIS_TOPLAM_TUTAR"),
               QStringLiteral("1111"));
    // O_HAKEDIS_TUTARI is the typed total of everything before this payment. It takes the place of
    // the 1111 of payment A, while B's own 2500.555 is added on top of it later.
    newPayment(
        file, QStringLiteral("B"), QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29"),
        QStringLiteral("HAKEDIS_TOPLAM_TUTAR, O_HAKEDIS_TUTARI"), QStringLiteral("2500.555, 5000"));
    newPayment(file, QStringLiteral("C"), QStringLiteral("2024-03-01"),
               QStringLiteral("2024-03-31"), QStringLiteral("HAKEDIS_TOPLAM_TUTAR"),
               QStringLiteral("700"));
    struct Case
    {
        const char *date;
        const char *total;
    };
    // A payment's own total counts only for dates after its start, but its typed previous total
    // counts from the start day on. So 1 January gives 0 and 15 January 1111; on 1 February B's
    // 5000 already replaces the 1111. By 1 March it is 5000 + 2500.555, rounded up to 7500.56, and
    // by 1 April another 700 is added.
    for (const Case &c :
         {Case{"2024-01-01", "0.00"}, Case{"2024-01-15", "1111.00"}, Case{"2024-02-01", "5000.00"},
          Case{"2024-03-01", "7500.56"}, Case{"2024-04-01", "8200.56"}})
        EXPECT_EQ(
            text(QStringLiteral("SELECT FN_ONCEKI_HAKEDIS_TUTARI(:f, :d, 2)::numeric(18,2)::text"),
                 {{QStringLiteral(":f"), file}, {QStringLiteral(":d"), QLatin1String(c.date)}}),
            c.total)
            << c.date;
}

TEST_F(SchemaRoutinesTotals, WorksValueOfLumpSumAndUnitPriceItems)
{
    // In this contract type an item is a percentage of the contract price instead of a quantity at
    // a unit price.
    const int lump =
        newFile(QStringLiteral("HT-3"), QStringLiteral("SOZLESME_TIPI, SOZLESME_BEDELI"),
                QStringLiteral("1, 1000000"));
    const int share =
        newItem(lump, QStringLiteral("G1"), 3, QStringLiteral("PURSANTAJ"), QStringLiteral("40"));
    const int lumpPayment = newPayment(lump, QStringLiteral("1"), QStringLiteral("2024-01-01"),
                                       QStringLiteral("2024-01-31"));
    // 40 per cent of 1,000,000 is 400,000, and 25 per cent of that is done: 100,000.00. With no
    // deductions or earlier payments the amount due is the same figure.
    setQuantity(lumpPayment, share, QStringLiteral("TOPLAM_YUZDE = 25, YUZDE = 25"));
    EXPECT_EQ(worksValue(lumpPayment), "100000.00");
    EXPECT_EQ(amount(lump, lumpPayment), "100000.00");

    const int unit =
        newFile(QStringLiteral("HT-4"), QStringLiteral("SOZLESME_TIPI"), QStringLiteral("2"));
    const int holiday =
        newItem(unit, QStringLiteral("R1"), 13, QStringLiteral("RESMITATILCALISMA, BIRIM_FIYATI"),
                QStringLiteral("1, 60"));
    const int staff = newItem(unit, QStringLiteral("S1"), 19, QStringLiteral("BIRIM_FIYATI"),
                              QStringLiteral("1000"));
    const int fuel = newItem(unit, QStringLiteral("Y1"), 22);
    const int deduction =
        newItem(unit, QStringLiteral("Y1/1"), 22, QStringLiteral("POZ_ID"), QString::number(fuel));
    const int payment = newPayment(unit, QStringLiteral("1"), QStringLiteral("2024-01-01"),
                                   QStringLiteral("2024-01-31"));
    setQuantity(payment, holiday, QStringLiteral("TOPLAM_MIKTAR = 2.30"));
    setQuantity(payment, staff, QStringLiteral("TOPLAM_MIKTAR = 3"));
    // The total to date is what gets subtracted: 150 less 30.004 is 119.996, or 120.00 in cents.
    // Taking off this payment's 20.004 alone would leave 130.00.
    setQuantity(payment, deduction,
                QStringLiteral("TUTAR = 20.004, ONCEKI_TUTAR = 10, TOPLAM_TUTAR = 30.004"));
    // Two hours thirty at 60 an hour; the staff item never counts; the fuel
    // deduction subtracts.
    EXPECT_EQ(worksValue(payment), "120.00");
    EXPECT_EQ(amount(unit, payment), "120.00");
}

TEST_F(SchemaRoutinesTotals, ExcludedItemsCountThisPaymentsShareOnly)
{
    const int file =
        newFile(QStringLiteral("HT-5"), QStringLiteral("SOZLESME_TIPI"), QStringLiteral("2"));
    // FFHESAPLA 2 marks an item as kept out of the price difference, and only such items enter
    // this sum. E1 adds (5 - 2) x 10 = 30; E3 lacks the mark and adds nothing.
    const int plain = newItem(file, QStringLiteral("E1"), 3,
                              QStringLiteral("FFHESAPLA, BIRIM_FIYATI"), QStringLiteral("2, 10"));
    const int hours = newItem(file, QStringLiteral("E2"), 13,
                              QStringLiteral("FFHESAPLA, RESMITATILCALISMA, BIRIM_FIYATI"),
                              QStringLiteral("2, 1, 60"));
    const int taken = newItem(file, QStringLiteral("E3"), 3, QStringLiteral("BIRIM_FIYATI"),
                              QStringLiteral("10"));
    // Carries the mark too, but kind 19 is left out of this sum just as it is left out of the
    // works value.
    const int staff = newItem(file, QStringLiteral("E4"), 19,
                              QStringLiteral("FFHESAPLA, BIRIM_FIYATI"), QStringLiteral("2, 10"));
    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2024-01-01"),
                                   QStringLiteral("2024-01-31"));
    setQuantity(payment, plain, QStringLiteral("TOPLAM_MIKTAR = 5, ONCEKI_MIKTAR = 2"));
    // Hours and minutes again: 1 h 15 at 60 an hour is 75, which with the 30 of E1 makes 105.00.
    // Read as decimals, the difference would give 69 and a sum of 99.00.
    setQuantity(payment, hours, QStringLiteral("TOPLAM_MIKTAR = 2.30, ONCEKI_MIKTAR = 1.15"));
    setQuantity(payment, taken, QStringLiteral("TOPLAM_MIKTAR = 5"));
    setQuantity(payment, staff, QStringLiteral("TOPLAM_MIKTAR = 5"));
    EXPECT_EQ(excluded(payment), "105.00");
}

TEST_F(SchemaRoutinesTotals, IndexFormulaCoefficientAndAmounts)
{
    // Both indices are cleared for all years, so that only the base rows of December 2022 and the
    // rows of February 2024 set below can be picked up.
    sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID IN (4, 9001)"));
    setIndex(4, 2022, QStringLiteral("M12 = 100"));
    setIndex(9001, 2022, QStringLiteral("M12 = 0"));
    setIndex(9001, 2024, QStringLiteral("M2 = 500"));
    // The weights are 0.1 fixed, 0.8 on index 4 and 0.1 on index 9001. At a wage of 150, Pn is 0.1
    // + 0.8 x 1.5 + 0 = 1.3 and the coefficient 0.9 x 0.3 = 0.27. At 50, Pn is 0.5 and the
    // coefficient 0.9 x -0.5 = -0.45.
    const int file = newFile(
        QStringLiteral("FF-1"),
        QStringLiteral("FIYAT_FARKI_VAR, FIYAT_FARKI_MADDE, FIYAT_FARKI_A1, FIYAT_FARKI_A2, "
                       "FIYAT_FARKI_C, M_ENDEKS, KALEM_FFARKI_VARMI"),
        QStringLiteral("1, 3, 0.1, 0.8, 0.1, 9001, 0"));
    // The works amount is rounded to 10000.00 before the advance of 1000 comes off, hence a base
    // of exactly 9000.0000 and 0.27 x 9000 = 2430. F_Farki is Madde7 plus Madde8: 2430 + 182.25 =
    // 2612.25.
    const int payment = newPayment(
        file, QStringLiteral("1"), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"),
        QStringLiteral("HAKEDIS_TUTARI, KESINTI_TUTARI, MAHSUP_AVANS, FIYAT_FARKI_PER_SAYISI"),
        QStringLiteral("10000.004, 0, 1000, 3"));
    const int first = newItem(file, QStringLiteral("P1"), 3);
    const int second = newItem(file, QStringLiteral("P2"), 3);
    sql(QStringLiteral(
            "INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_POZ_ID, HAKEDIS_ID, T_SSK_ISVEREN_ORANI, "
            "G_SSK_ISVEREN_ORANI) VALUES (:b, :h, 20, 22), (:a, :h, 20, 20.5)"),
        {{QStringLiteral(":a"), first},
         {QStringLiteral(":b"), second},
         {QStringLiteral(":h"), payment}});

    struct Case
    {
        const char *current; // minimum wage stored under February 2024
        const char *key;
        const char *value;
    };
    // The base of index 9001 is 0: it adds nothing. A coefficient below 1
    // gives money back and keeps the advance in the amount.
    const Case cases[] = {
        {"150", "Katsayi", "0.2700"},    {"150", "An", "9000.0000"},
        {"150", "Madde7", "2430.0000"},  {"150", "Madde8", "182.2500"},
        {"150", "F_Farki", "2612.2500"}, {"150", "f_farki ", "2612.2500"},
        {"150", "Diger", "0.0000"},      {"50", "Katsayi", "-0.4500"},
        {"50", "An", "10000.0000"},      {"50", "Madde7", "-4500.0000"},
    };
    for (const Case &c : cases) {
        // Removes the wage of the previous case but keeps the 2022 row, which is the base of the
        // ratio. Without the delete, two rows for 2024 could compete.
        sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4 AND YIL = 2024"));
        setIndex(4, 2024, QStringLiteral("M2 = %1").arg(QLatin1String(c.current)));
        // The key is matched without regard to case or trailing blanks: "f_farki " must give the
        // same value as "F_Farki".
        EXPECT_EQ(priceDifference(payment, c.key), c.value) << c.current << " " << c.key;
    }

    // Switching the price difference off on the file gives zero, even though the indices and
    // weights are still in place.
    sql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_VAR = 0 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    EXPECT_EQ(priceDifference(payment, "Madde7"), "0.0000");
}

// Manual entry: the M term's current value is the payment's own, against the
// standard index "28" (base 100). The base is the rounded works amount less
// the advance when Pn reaches 1, the whole amount below it; a figure typed
// over the payment summary never enters it; the amount is rounded to cents.
TEST_F(SchemaRoutinesTotals, IndexFormulaFollowsTheMadde5aRules)
{
    sql(QStringLiteral("DELETE FROM ENDEKS WHERE ENDEKS_KODU = '28'"));
    const int m = scalar(QStringLiteral("INSERT INTO ENDEKS (ENDEKS_KODU) VALUES ('28') "
                                        "RETURNING ENDEKS_ID"))
                      .toInt();
    setIndex(m, 2022, QStringLiteral("M12 = 100"));
    // The file points to index 9003, for which this test stores no values. The results of 0.045
    // and -0.045 can only come from the payment's own M_ENDEKS measured against the base of 100.
    const int file = newFile(QStringLiteral("FF-5A"),
                             QStringLiteral("FIYAT_FARKI_VAR, FIYAT_FARKI_MADDE, MADDE5_123, "
                                            "FIYAT_FARKI_A1, FIYAT_FARKI_C, M_ENDEKS"),
                             QStringLiteral("1, 1, 3, 0.5, 0.5, 9003"));
    const int payment = newPayment(
        file, QStringLiteral("1"), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"),
        QStringLiteral("HAKEDIS_TUTARI, KESINTI_TUTARI, MAHSUP_AVANS"),
        QStringLiteral("10000.004, 0, 1000.33"));
    struct Case
    {
        const char *current;  // the payment's M_ENDEKS
        const char *override; // OZT_HAKEDIS_TUTARI
        const char *katsayi;
        const char *an;
        const char *madde7;
    };
    // Pn = 0.5 + 0.5 x 110/100 = 1.05: 0.9 x 0.05 = 0.045 of 8,999.67 is
    // 404.98515; Pn = 0.95 gives back 0.045 of 10,000.00.
    const Case cases[] = {
        {"110", "NULL", "0.0450", "8999.6700", "404.9900"},
        {"90", "NULL", "-0.0450", "10000.0000", "-450.0000"},
        {"110", "12345", "0.0450", "8999.6700", "404.9900"},
    };
    for (const Case &c : cases) {
        // Values go in as SQL text, not as bound parameters, so that the word NULL in a case
        // becomes a real null. Both columns are written each time, so no case inherits the
        // override of the one before.
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET M_ENDEKS = %1, OZT_HAKEDIS_TUTARI = %2 "
                           "WHERE HAKEDIS_ID = :h")
                .arg(QLatin1String(c.current), QLatin1String(c.override)),
            {{QStringLiteral(":h"), payment}});
        EXPECT_EQ(priceDifference(payment, "Katsayi"), c.katsayi) << c.current << c.override;
        EXPECT_EQ(priceDifference(payment, "An"), c.an) << c.current << c.override;
        EXPECT_EQ(priceDifference(payment, "Madde7"), c.madde7) << c.current << c.override;
    }
}

TEST_F(SchemaRoutinesTotals, BaseIndicesAndFuelPricesEnterTheFormula)
{
    sql(QStringLiteral("DELETE FROM ENDEKS WHERE ENDEKS_KODU IN ('19', 'G', '28')"));
    sql(QStringLiteral("DELETE FROM AKARYAKIT_TIPI WHERE TANIMI = 'Motorin'"));
    sql(QStringLiteral("DELETE FROM AKARYAKIT_VERGI_ORANLARI"));
    // These three codes are the base indices that the formula looks up by code. Each goes from 100
    // to 200, so its term doubles.
    for (const char *code : {"19", "G", "28"}) {
        const int id =
            scalar(
                QStringLiteral("INSERT INTO ENDEKS (ENDEKS_KODU) VALUES (:k) RETURNING ENDEKS_ID"),
                {{QStringLiteral(":k"), QLatin1String(code)}})
                .toInt();
        setIndex(id, 2022, QStringLiteral("M12 = 100"));
        setIndex(id, 2024, QStringLiteral("M2 = 200"));
    }
    // A flat index has a ratio of 1. If the file's own indices were used, the last three terms
    // would add 0.6 instead of 1.2 and the coefficient would come out far lower.
    setIndex(9002, 2022, QStringLiteral("M12 = 1"));
    setIndex(9002, 2024, QStringLiteral("M2 = 1"));
    const int fuel =
        scalar(QStringLiteral(
                   "INSERT INTO AKARYAKIT_TIPI (TANIMI) VALUES ('Motorin') RETURNING AKARYAKIT_ID"))
            .toInt();
    // The day price sits in a column per day: G_10 of January 2023 is the price of the 10th.
    sql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_10) VALUES (:a, "
                       "2023, 1, 30)"),
        {{QStringLiteral(":a"), fuel}});
    sql(QStringLiteral("INSERT INTO AKARYAKIT_AYLIK_BAYI_SATIS (AKARYAKIT_ID, YIL, AY_3) VALUES "
                       "(:a, 2023, NULL), (:a, 2024, 60)"),
        {{QStringLiteral(":a"), fuel}});
    // The two tax periods meet on 15 March 2024 and the second is open-ended. The payment ends on
    // 31 March, so its price is freed of 25 per cent and not of 20.
    sql(QStringLiteral("INSERT INTO AKARYAKIT_VERGI_ORANLARI (BASTARIHI, BITTARIHI, VERGIORANI) "
                       "VALUES ('2023-01-01', '2024-03-15', 20), ('2024-03-15', NULL, 25)"));

    // The file's own indices (9002, flat) give way to the base indices:
    // fuel 30 / 1.2 on the tender day against 60 / 1.25 at the payment end,
    // the other three double.
    const int file = newFile(
        QStringLiteral("FF-3"),
        QStringLiteral("FIYAT_FARKI_VAR, FIYAT_FARKI_MADDE, MADDE5_123, KALEM_FFARKI_VARMI, "
                       "FIYAT_FARKI_A1, FIYAT_FARKI_B1, FIYAT_FARKI_B2, FIYAT_FARKI_B3, "
                       "FIYAT_FARKI_C, Y_ENDEKS2, Y_ENDEKS3, M_ENDEKS"),
        QStringLiteral("1, 3, 1, 1, 0.2, 0.2, 0.2, 0.2, 0.2, 9002, 9002, 9002"));
    // Net fuel prices are 25 and 48, a ratio of 1.92. The terms add up to 0.2 + 0.384 + 3 x 0.4 =
    // 1.784, but the expected 0.7020 equals 0.9 x 0.78, so the third decimal is gone before the
    // factor 0.9 is applied.
    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2024-03-01"),
                                   QStringLiteral("2024-03-31"), QStringLiteral("HAKEDIS_TUTARI"),
                                   QStringLiteral("1000"));
    // With KALEM_FFARKI_VARMI set to 1, Madde8 is the sum of the stored TOPLAMFF values of the
    // payment: 12.5 + 2.5 = 15. It then joins the 702 in F_Farki for 717.
    sql(QStringLiteral("INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_POZ_ID, HAKEDIS_ID, TOPLAMFF) "
                       "VALUES (1, :h, 12.5), (2, :h, 2.5)"),
        {{QStringLiteral(":h"), payment}});
    EXPECT_EQ(priceDifference(payment, "Katsayi"), "0.7020");
    EXPECT_EQ(priceDifference(payment, "Madde7"), "702.0000");
    EXPECT_EQ(priceDifference(payment, "Madde8"), "15.0000");
    EXPECT_EQ(priceDifference(payment, "F_Farki"), "717.0000");
}

TEST_F(SchemaRoutinesTotals, PriceDifferenceSharesAddUpToTheIndexAmount)
{
    const int file = newFile(QStringLiteral("FF-2"));
    const int a =
        newItem(file, QStringLiteral("A"), 3, QStringLiteral("BIRIM_FIYATI"), QStringLiteral("10"));
    const int b =
        newItem(file, QStringLiteral("B"), 3, QStringLiteral("BIRIM_FIYATI"), QStringLiteral("10"));
    // Worth 500 and kept out of the price difference. If it were part of the total, A would
    // receive 10/530 of the 100 instead of 10/30.
    const int out = newItem(file, QStringLiteral("C"), 3, QStringLiteral("BIRIM_FIYATI, FFHESAPLA"),
                            QStringLiteral("10, 2"));
    const int staff = newItem(file, QStringLiteral("P"), 2);
    const int staffSub = newItem(file, QStringLiteral("P/2"), 1, QStringLiteral("POZ_ID, BIRIM"),
                                 QStringLiteral("%1, 'Saat'").arg(staff));
    const int metered = newItem(file, QStringLiteral("M"), 10);
    const int payment =
        newPayment(file, QStringLiteral("1"), QStringLiteral("2024-01-01"),
                   QStringLiteral("2024-01-31"), QStringLiteral("MADDE7"), QStringLiteral("100"));
    setQuantity(payment, a, QStringLiteral("MIKTAR = 1"));
    setQuantity(payment, b, QStringLiteral("MIKTAR = 2"));
    setQuantity(payment, out, QStringLiteral("MIKTAR = 50"));
    // A metered item has its price difference stored with the quantity; it is returned as it
    // stands and takes no part in sharing the 100.
    setQuantity(payment, metered, QStringLiteral("METRAJ_FF_TUTARI = 12.5"));
    sql(QStringLiteral("DELETE FROM POZ_GUNCEL_ISVEREN_ORANI WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    // The thousandths reveal when rounding happens: 10.004 + 5.003 = 15.007 becomes 15.01, whereas
    // rounding each part first would give 15.00.
    sql(QStringLiteral("INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_POZ_ID, HAKEDIS_ID, TOPLAMFF) "
                       "VALUES (:p, :h, 10.004), (:s, :h, 5.003)"),
        {{QStringLiteral(":p"), staff},
         {QStringLiteral(":s"), staffSub},
         {QStringLiteral(":h"), payment}});

    // The total is 1 x 10 + 2 x 10 = 30, so A gets 100 x 10/30 = 33.33 and B 66.67, which together
    // restore the 100 exactly.
    EXPECT_EQ(share(payment, a, 3, "Adet", 10), "33.33");
    EXPECT_EQ(share(payment, b, 3, "Adet", 20), "66.67");
    EXPECT_EQ(share(payment, out, 3, "Adet", 500), "0.00");
    EXPECT_EQ(share(payment, a, 3, "Adet", 0), "0.00");
    // The staff item collects its own figure and that of its sub-item, even with an item amount of
    // 0. The sub-item asked for by itself returns only its own 5.003, and the unit "saat " is
    // accepted despite its case and trailing blank.
    EXPECT_EQ(share(payment, staff, 2, "Ay", 0), "15.01");
    EXPECT_EQ(share(payment, staffSub, 1, "saat ", 0), "5.00");
    EXPECT_EQ(share(payment, metered, 10, "Adet", 0), "12.50");
}

} // namespace
