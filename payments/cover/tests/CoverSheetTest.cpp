/*
 * Checks the money figures of a payment's cover against a real database. Each test prepares the
 * file, payment, deduction and guarantee rows by SQL, opens a CoverSheet on them, and compares its
 * computed values and, after CloseWrite, the stored columns. Opening copies the deduction template
 * into a payment that has no rows and keeps the rows it finds, so the order matters: change the
 * template, clear the payment's rows, then open. Changes made by SQL are checked through a newly
 * built cover. The last test goes through the global ShowHakedisKapak and CloseHakedisKapak
 * instead of a CoverSheet of its own.
 */
#include "CoverSheet.h"
#include "AppError.h"
#include "CoverSheetFixture.h"
#include "DbHelpers.h"
#include "HakedisKapak.h"
#include "ScriptedDialogs.h"

namespace {

// Follows one payment from its quantities to the stored totals: E 100,000.00 plus 20 % VAT is
// 120,000.00, and the deductions of 23,948.00 leave 96,052.00 for the contractor.
TEST_F(CoverSheetTest, WorkedCoverOfAFirstPayment)
{
    // Stamp duty text left by a file whose communication tax was in the prices.
    sql(QStringLiteral("UPDATE KESINTI_LISTESI SET ACIKLAMA = 'b) Damga Vergisi (F.1 x %0,948)  ' "
                       "WHERE SIRA_NO = 2"));
    // The new text reaches the payment through the template copy, which is made for a payment
    // without rows.
    clearDeductions(payment);
    CoverSheet cover(context(payment));
    cover.Open();
    EXPECT_EQ(cover.record().buHakedisTutari.toString(2), QStringLiteral("100000.00"));
    // The item was created with a VAT of 10; the payment's own rate of 20 is the one that counts
    // while the file has a single rate.
    EXPECT_EQ(cover.kdvTutar().toString(2), QStringLiteral("20000.00"));
    EXPECT_EQ(cover.genelToplam().toString(2), QStringLiteral("120000.00"));
    EXPECT_EQ(cover.vatCaption(), QStringLiteral("F) KDV Oranı"));
    EXPECT_EQ(line(cover, 1).tutar.toString(2), QStringLiteral("5000.00"));
    EXPECT_EQ(line(cover, 2).tutar.toString(2), QStringLiteral("948.00"));
    // With no communication tax in the prices the duty is taken on E itself, so the reference to
    // F.1 in the template text is replaced. The two spaces at the end stay.
    EXPECT_EQ(line(cover, 2).aciklama, QStringLiteral("b) Damga Vergisi (E x %0,948)  "));
    EXPECT_EQ(line(cover, 3).tutar.toString(2), QStringLiteral("18000.00"));
    EXPECT_EQ(line(cover, 3).aciklama, QStringLiteral("c) KDV Tevkifatı (F x (9/10))"));
    // One VAT rate for the file: every item takes it, and no withholding ratio.
    EXPECT_EQ(rowsOf(QStringLiteral(
                         "SELECT DISTINCT KDV::text || '|' || coalesce(TEVKIFAT_ORAN_ID::text, "
                         "'-') FROM DOSYA_POZ WHERE DOSYA_ID = :f"),
                     {{QStringLiteral(":f"), file}}),
              QStringList{QStringLiteral("20.00|-")});

    // 120,000.00 less 5,000.00 + 948.00 + 18,000.00.
    cover.CloseWrite();
    // The order is that of kAmounts: contractor's amount, VAT, deductions, payment total. The last
    // one is E without VAT.
    EXPECT_EQ(amounts(payment), QStringLiteral("96052.00|20000.00|23948.00|100000.00"));
    // The single row has to be in the table with its amount as well, not just counted in the
    // payment's deduction total.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TUTAR::numeric(18,2)::text FROM HAKEDIS_KESINTI WHERE "
                                    "HAKEDIS_ID = :h AND SIRA_NO = 3"),
                     {{QStringLiteral(":h"), payment}})
                  .toString(),
              QStringLiteral("18000.00"));
}

// Row 3 withholds ORAN1 / ORAN2 of the VAT, and its text is built from the same two numbers. With
// 2 and 10 that is 20,000.00 × 2 / 10 = 4,000.00 and "(2/10)". A numerator of zero keeps the row,
// with 0.00.
TEST_F(CoverSheetTest, WithholdingTakesItsShareOfTheVat)
{
    struct Case
    {
        int numerator;
        int denominator;
        const char *text;
        const char *amount;
    };
    // VAT 20,000.00: nine tenths, all of it, a fifth, and no ratio at all.
    for (const Case &c : {Case{9, 10, "c) KDV Tevkifatı (F x (9/10))", "18000.00"},
                          Case{10, 10, "c) KDV Tevkifatı (F x (10/10))", "20000.00"},
                          Case{2, 10, "c) KDV Tevkifatı (F x (2/10))", "4000.00"},
                          Case{0, 10, "c) KDV Tevkifatı (F x (0/10))", "0.00"}}) {
        // The ratio is set on the template and not on the payment, so each case also goes through
        // the copy.
        sql(QStringLiteral("UPDATE KESINTI_LISTESI SET ORAN1 = :a, ORAN2 = :b WHERE SIRA_NO = 3"),
            {{QStringLiteral(":a"), c.numerator}, {QStringLiteral(":b"), c.denominator}});
        // Without this the payment would keep the rows of the case before, with their old ratio.
        clearDeductions(payment);
        CoverSheet cover(context(payment));
        cover.Open();
        // The text holds Turkish letters of more than one byte, so it is read as UTF-8;
        // QLatin1String, enough for the amounts, would turn each byte into a character of its own.
        EXPECT_EQ(line(cover, 3).aciklama, QString::fromUtf8(c.text));
        EXPECT_EQ(line(cover, 3).tutar.toString(2), QLatin1String(c.amount)) << c.numerator;
    }
}

// A formula may use the cover's letters in either case, a comma or a point for decimals, and
// brackets. (G-F)/3 is (120,000.00 − 20,000.00) / 3 = 33,333.33. A letter the cover knows but has
// no amount for counts as zero, while an unknown letter is an error.
TEST_F(CoverSheetTest, FormulasReadTheCoverLettersAndDecimalCommas)
{
    CoverSheet cover(context(payment));
    cover.Open();
    struct Case
    {
        const char *formula;
        const char *amount;
    };
    // A 100,000.00, B 0, C 100,000.00, D 0, E 100,000.00, F 20,000.00,
    // G 120,000.00; no price difference, so L is not there.
    for (const Case &c :
         {Case{"E*0,03", "3000.00"}, Case{"E*0.03", "3000.00"}, Case{"e*0,0333", "3330.00"},
          Case{"(G-F)/3", "33333.33"}, Case{"A+B+C+D", "200000.00"}, Case{"L*0,06", "0.00"}}) {
        // This row is built by hand and is not one of the cover's own: the evaluation takes the
        // letters from the cover and puts the result into the row it is given.
        DeductionRow row;
        row.siraNo = 4;
        row.aciklama = QStringLiteral("d) Deneme");
        row.formul = QLatin1String(c.formula);
        cover.EvaluateDeductionFormula(row);
        EXPECT_EQ(row.tutar.toString(2), QLatin1String(c.amount)) << c.formula;
    }

    DeductionRow typo;
    typo.siraNo = 5;
    typo.aciklama = QStringLiteral("e) Diğer");
    // The first formula breaks off after its operator, the second uses a letter that does not
    // exist. Both have to throw; reaching the line after the call is the failure.
    for (const char *formula : {"E*", "X*2"}) {
        typo.formul = QLatin1String(formula);
        try {
            cover.EvaluateDeductionFormula(typo);
            ADD_FAILURE() << formula;
        } catch (const AppError &e) {
            // The message names the deduction by its text, so the user can find the row. What
            // follows the bracket is left open here.
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("\"e) Diğer\" kesintisinin formülü hesaplanamadı (")))
                << e.message().toStdString();
        }
    }

    sql(QStringLiteral(
            "UPDATE DOSYA_HAKEDIS SET FIYAT_FARKI_TUTARI = 1234.56 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    // The cover above was opened before the price difference was stored, so a new one is needed to
    // see L.
    CoverSheet withDifference(context(payment));
    withDifference.Open();
    DeductionRow row;
    row.siraNo = 4;
    row.formul = QStringLiteral("L*0,1");
    withDifference.EvaluateDeductionFormula(row);
    // 1,234.56 × 0.1 = 123.456, rounded to two decimals.
    EXPECT_EQ(row.tutar.toString(2), QStringLiteral("123.46"));
}

// An amount typed into a tax row survives reopening when the row has no rate to compute it from,
// while the other rows are still worked out.
TEST_F(CoverSheetTest, TaxRowsWithoutARateKeepTheirTypedAmount)
{
    // Opening stores the template's rows, which the two updates below need: on a payment without
    // rows they would change nothing.
    CoverSheet first(context(payment));
    first.Open();
    sql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET TUTAR = 77.77, ORAN1 = 0 WHERE HAKEDIS_ID = :h "
                       "AND SIRA_NO = 1"),
        {{QStringLiteral(":h"), payment}});
    // 100,000.00 × 0.01 = 1,000.00, so a computed row stands next to the typed one in the total.
    setFormula(payment, 4, QStringLiteral("E*0,01"));
    CoverSheet cover(context(payment));
    cover.Open();
    // At the template's 5 % this row would be 5,000.00 again.
    EXPECT_EQ(line(cover, 1).tutar.toString(2), QStringLiteral("77.77"));
    EXPECT_EQ(line(cover, 4).tutar.toString(2), QStringLiteral("1000.00"));
    // 948 + 18000 + 77.77 + 1000.
    EXPECT_EQ(cover.deductionsTotal().toString(2), QStringLiteral("20025.77"));
}

// Row 8 first uses up guarantees given beyond what was asked, and deducts just the remainder. The
// part covered goes to HESAPLANAN_TUTAR, which later payments subtract from the guarantees still
// free.
TEST_F(CoverSheetTest, GuaranteeDeductionIsWhatTheGuaranteesGivenDoNotCover)
{
    const int second = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                                  QStringLiteral("2024-02-29"));
    sql(QStringLiteral("INSERT INTO HAKEDIS_KESINTI (HAKEDIS_ID, SIRA_NO, HESAPLANAN_TUTAR) VALUES "
                       "(:h, 8, 200)"),
        {{QStringLiteral(":h"), payment}});
    // Final guarantee 60,000.00 asked, 61,000.00 given, and 500.00 more given
    // with the second payment: 1,500.00 given beyond what was asked.
    sql(QStringLiteral(
            "INSERT INTO DOSYA_TEMINAT (ID, DOSYA_ID, TEMINAT_TUTARI, VERILEN_TEMINAT_TUTARI) "
            "OVERRIDING SYSTEM VALUE VALUES (90001, :f, 60000, 61000)"),
        {{QStringLiteral(":f"), file}});
    // Both rows point to the guarantee by its fixed ID 90001. The 999 belongs to the first payment
    // and is not counted on the second one's cover: 61,000 + 500 − 60,000 = 1,500, not 2,499.
    sql(QStringLiteral(
            "INSERT INTO DOSYA_TEMINAT (DOSYA_ID, HAKEDIS_ID, TEMINAT_ID, VERILEN_TEMINAT_TUTARI) "
            "VALUES (:f, :h, 90001, 500), (:f, :p, 90001, 999)"),
        {{QStringLiteral(":f"), file},
         {QStringLiteral(":h"), second},
         {QStringLiteral(":p"), payment}});
    clearDeductions(second);

    struct Case
    {
        const char *formula;
        const char *tutar;
        // The part the free guarantees cover. Together with tutar it makes up the formula's
        // amount: 700.00 + 1,300.00 = 2,000.00.
        const char *hesaplanan;
    };
    // Free guarantees 1,500.00 − 200.00 = 1,300.00.
    CoverSheet fromTemplate(context(second));
    // Stores row 8 for the second payment, so that setFormula below has a row to update.
    fromTemplate.Open();
    EXPECT_EQ(fromTemplate.guaranteesGiven().toString(2), QStringLiteral("1500.00"));
    EXPECT_EQ(fromTemplate.previousGuaranteeDeductions().toString(2), QStringLiteral("200.00"));
    for (const Case &c : {Case{"1000", "0.00", "1000.00"}, Case{"2000", "700.00", "1300.00"}}) {
        setFormula(second, 8, QLatin1String(c.formula));
        CoverSheet computed(context(second));
        computed.Open();
        EXPECT_EQ(line(computed, 8).tutar.toString(2), QLatin1String(c.tutar)) << c.formula;
        EXPECT_EQ(Decimal::fromVariant(line(computed, 8).hesaplananTutar)->toString(2),
                  QLatin1String(c.hesaplanan))
            << c.formula;
    }

    // Guarantees used up by earlier deductions cover nothing more.
    sql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET HESAPLANAN_TUTAR = 5000 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    // Row 8 still has the formula 2000 from the loop's last case. 1,500.00 − 5,000.00 is below
    // zero and counts as nothing free, so it must not raise the deduction above 2,000.00.
    CoverSheet usedUp(context(second));
    usedUp.Open();
    EXPECT_EQ(line(usedUp, 8).tutar.toString(2), QStringLiteral("2000.00"));
    EXPECT_EQ(Decimal::fromVariant(line(usedUp, 8).hesaplananTutar)->toString(2),
              QStringLiteral("0.00"));
}

// A reset replaces the payment's rows with the template's eight, then appends the penalties marked
// for the cover from number 9 on. Rows typed in by hand are lost.
TEST_F(CoverSheetTest, ResetTakesTheTemplateAndNumbersEachPenaltyRow)
{
    // The first and third penalty have ARKA_KAPAGA_AKTAR set and become rows 9 and 10; the one of
    // 99 is not marked and must stay out without leaving a gap in the numbers.
    sql(QStringLiteral(
            "INSERT INTO DOSYA_CEZA_KESINTISI (DOSYA_ID, HAKEDIS_ID, CEZATUTAR, ARKA_KAPAGA_AKTAR, "
            "ARKA_KAPAK_ACIKLAMA) VALUES (:f, :h, 150.5, 1, 'Eksik personel cezası'), "
            "(:f, :h, 99, 0, 'Aktarılmayan'), (:f, :h, 75, 1, 'Kıyafet cezası')"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
    CoverSheet first(context(payment));
    first.Open();
    sql(QStringLiteral(
            "UPDATE HAKEDIS_KESINTI SET TUTAR = 555 WHERE HAKEDIS_ID = :h AND SIRA_NO = 6"),
        {{QStringLiteral(":h"), payment}});
    // Number 11 lies beyond the rows the reset will write, so it would still be there if the old
    // rows were merely overwritten.
    sql(QStringLiteral(
            "INSERT INTO HAKEDIS_KESINTI (HAKEDIS_ID, SIRA_NO, ACIKLAMA, TUTAR) VALUES (:h, 11, "
            "'Elle eklenen', 10)"),
        {{QStringLiteral(":h"), payment}});

    CoverContext automatic = context(payment);
    // With this set the delay penalty of row 6 keeps its 555.00 through the reset.
    automatic.gecikmeCezasiOtomatik = true;
    CoverSheet cover(automatic);
    cover.Open();
    cover.ResetDeductions();
    // Row 11 is asked for and must not come back. The last column tells the rows linked to a
    // penalty from those of the template.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT SIRA_NO || '|' || coalesce(ACIKLAMA, '') || '|' || "
                              "coalesce(TUTAR::numeric(18,2)::text, '-') || '|' || "
                              "(DOSYA_CEZA_KESINTI_ID IS NOT NULL) FROM HAKEDIS_KESINTI WHERE "
                              "HAKEDIS_ID = :h AND SIRA_NO IN (6, 9, 10, 11) ORDER BY SIRA_NO"),
               {{QStringLiteral(":h"), payment}}),
        QStringList({QStringLiteral("6|f) Gecikme Cezası|555.00|false"),
                     QStringLiteral("9|Eksik personel cezası|150.50|true"),
                     QStringLiteral("10|Kıyafet cezası|75.00|true")}));
    // Eight template rows and two penalties.
    EXPECT_EQ(cover.deductions().size(), std::size_t(10));
}

// Opening a later payment fills in the earlier payment's missing total, which its own E depends
// on. A locked or archived payment is still computed for display, but neither it, its deductions,
// the items nor the earlier payment may change.
TEST_F(CoverSheetTest, LaterPaymentStoresAMissingEarlierAmountAndLockedOneWritesNothing)
{
    CoverSheet first(context(payment));
    first.Open();
    first.CloseWrite();
    const int second = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                                  QStringLiteral("2024-02-29"));
    // Quantities are cumulative: 150 includes the 100 of the first payment, so 50 units are new.
    row(second, work, QStringLiteral("ONCEKI_MIKTAR = 100, TOPLAM_MIKTAR = 150"));
    // The first payment's figures changed after its cover closed, and its
    // amount is no longer stored (an even earlier payment's changed).
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TOPLAM_TUTAR = NULL, "
                       "KESINTI_TUTARI = 1000 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    CoverSheet cover(context(second));
    cover.Open();
    cover.CloseWrite();
    // The missing total is rebuilt from the first payment's own figures, 100,000.00 − 1,000.00.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT HAKEDIS_TOPLAM_TUTAR::numeric(18,2)::text FROM DOSYA_HAKEDIS "
                              "WHERE HAKEDIS_ID = :h"),
               {{QStringLiteral(":h"), payment}})
            .toString(),
        QStringLiteral("99000.00"));
    // 150,000.00 less 1,000.00 deducted before, less 99,000.00 paid.
    EXPECT_EQ(cover.record().buHakedisTutari.toString(2), QStringLiteral("50000.00"));

    // From here each value that an open payment's cover could rewrite is set to something it would
    // not compute itself, so that any write shows.
    sql(QStringLiteral(
            "UPDATE DOSYA_HAKEDIS SET KILITLI = 1, KDV_ORANI = 10 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), second}});
    sql(QStringLiteral("UPDATE DOSYA_POZ SET KDV = 8 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), work}});
    sql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET TUTAR = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), second}});
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TOPLAM_TUTAR = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    const QString before = amounts(second);
    CoverContext locked = context(second);
    // The cover is told by its context, so the flag is set here as well as in the KILITLI column.
    locked.locked = true;
    CoverSheet lockedCover(locked);
    lockedCover.Open();
    lockedCover.CloseWrite();
    EXPECT_EQ(amounts(second), before);
    // DISTINCT leaves the single text 1.00 just when all the rows still have it.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT string_agg(DISTINCT TUTAR::numeric(18,2)::text, ',') FROM "
                              "HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h"),
               {{QStringLiteral(":h"), second}})
            .toString(),
        QStringLiteral("1.00"));
    // On an open payment the item would take the payment's rate, as in the first test; here it
    // keeps 8 although the payment says 10.
    EXPECT_EQ(scalar(QStringLiteral("SELECT KDV::text FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), work}})
                  .toString(),
              QStringLiteral("8.00"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT HAKEDIS_TOPLAM_TUTAR::numeric(18,2)::text FROM DOSYA_HAKEDIS "
                              "WHERE HAKEDIS_ID = :h"),
               {{QStringLiteral(":h"), payment}})
            .toString(),
        QStringLiteral("1.00"));

    // A locked payment without any rows is computed from the template and
    // still gets nothing written.
    clearDeductions(second);
    CoverSheet empty(locked);
    empty.Open();
    empty.CloseWrite();
    EXPECT_EQ(empty.deductions().size(), std::size_t(8));
    const Decimal e = empty.record().buHakedisTutari;
    // With E at zero the two comparisons below would hold as 0.00 against 0.00 and prove nothing.
    ASSERT_GT(e, Decimal());
    EXPECT_EQ(line(empty, 1).tutar, (e * 5 / 100).rounded(2));
    EXPECT_EQ(line(empty, 3).tutar, (empty.kdvTutar() * 9 / 10).rounded(2));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), second}})
                  .toInt(),
              0);
    EXPECT_EQ(amounts(second), before);

    // The same for a payment of an archived file, penalty rows included.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 0 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), second}});
    sql(QStringLiteral(
            "INSERT INTO DOSYA_CEZA_KESINTISI (DOSYA_ID, HAKEDIS_ID, CEZATUTAR, ARKA_KAPAGA_AKTAR, "
            "ARKA_KAPAK_ACIKLAMA) VALUES (:f, :h, 150.5, 1, 'Eksik personel cezası')"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), second}});
    CoverContext archived = context(second);
    // KILITLI is back to 0, so the archive flag alone has to hold back the writes.
    archived.archived = true;
    CoverSheet inArchive(archived);
    inArchive.Open();
    // The reset works on the rows in memory here: the penalty appears as row 9 of the cover while
    // the table stays empty.
    inArchive.ResetDeductions();
    inArchive.CloseWrite();
    EXPECT_EQ(line(inArchive, 9).aciklama, QStringLiteral("Eksik personel cezası"));
    EXPECT_EQ(line(inArchive, 9).tutar.toString(2), QStringLiteral("150.50"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), second}})
                  .toInt(),
              0);
    EXPECT_EQ(amounts(second), before);
}

// ShowHakedisKapak is given no payment and works on the active one. Closing its cover must store
// the same four totals as the worked cover above, without a dialog.
TEST_F(CoverSheetTest, SilentCoverOfTheActivePaymentStoresTheTotals)
{
    ScriptedDialogs dialogs;
    reopen();
    ShowHakedisKapak(true);
    ASSERT_NE(HakedisKapak(), nullptr);
    // The totals are compared after this call, which also ends the global cover, so HakedisKapak()
    // is null again.
    CloseHakedisKapak();
    EXPECT_EQ(HakedisKapak(), nullptr);
    EXPECT_EQ(amounts(payment), QStringLiteral("96052.00|20000.00|23948.00|100000.00"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
