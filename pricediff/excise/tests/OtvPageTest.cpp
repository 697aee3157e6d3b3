/*
 * Tests the ÖTV tab inside the real service screen. Each test prepares the file, the payment and
 * the price tables, opens the screen with silent(), and then compares the page's flags and grids
 * with what reached the database. Opening the screen already runs the totals, so data has to be in
 * place before silent() is called. Later runs are set off by typing, by choosing in a lookup or by
 * calling FiyatFarkiHesapla. The expected amounts come from the fixture's ÖTV-A and ÖTV-B
 * reference data.
 */
#include "OtvPage.h"
#include "BandedGrid.h"
#include "ExciseFixture.h"
#include "LookupEdit.h"
#include "Madde5aPage.h"
#include "MemTable.h"
#include "ModalDriver.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace {

// The warning label's text when no fuel kind is chosen and none can be filled in by default.
const QString kFuelMissing =
    QStringLiteral("Ö.T.V. Hesabı İçin Akaryakıt Tipi Belirlenmemiş. Ö.T.V. Hesabı Yapılamadı. "
                   "Lütfen Akaryakıt Tipini Seçiniz..!");

// A Madde 5 file of kind A whose payment is worth 31,000.00 (An, Pn aside,
// as no index is published), with Motorin offered as a fuel kind.
class OtvPageTest : public ExciseFixture
{
protected:
    // The base SetUp must come first: it empties OTVFIYAT and looks up the fuel id that
    // kindAFile() inserts there. OTV_TUTAR starts at 12.34, a value no calculation here yields, so
    // reading it back proves that nothing was written, while 0.00 proves that a zero was.
    void SetUp() override
    {
        ExciseFixture::SetUp();
        kindAFile();
        setPayment(payment,
                   QStringLiteral("HAKEDIS_TUTARI = 31000, MAHSUP_AVANS = 0, OTV_TUTAR = 12.34"));
    }

    // The ÖTV-B case of March 2019 on this file and payment.
    void otvBPayment(const char *march)
    {
        // Call this before the screen is opened. The tender of 2018-03-10 lies before 17.05.2018,
        // so the price of that later day is the base.
        otvBReference(march);
        setFile(QStringLiteral("IHALE_TARIHI = '2018-03-10', IHALE_ILAN_TARIHI = '2018-02-01'"));
        setPayment(payment, QStringLiteral("BAS_TARIHI = '2019-03-01', BIT_TARIHI = '2019-03-31'"));
    }

    // Gives null when the form has no excise tab, which is why some tests assert the pointer
    // first.
    OtvPage *page(TFrmFiyatFarkiHizmet *form) const { return form->findChild<OtvPage *>(); }

    // Reads the stored column, not the page, rounded to two decimals. NULL comes back as a word,
    // so it cannot be mistaken for a stored 0.00.
    QString otvTutar() const
    {
        return paymentColumns(payment,
                              QStringLiteral("coalesce(OTV_TUTAR::numeric(18,2)::text, 'NULL')"));
    }

    // Gives fuel kind, fuel index and correction coefficient as one text, such as
    // "true|true|0.50". The first two say whether the file holds Motorin and index "19"; coalesce
    // turns an unset id into false instead of NULL.
    QString fileFuel() const
    {
        return rowsOf(QStringLiteral(
                          "SELECT coalesce(AKARYAKIT_ID, 0) = :a, coalesce(AKARYAKIT_ENDEKS_ID, 0) "
                          "= :e, "
                          "DUZELTME_KATSAYISI::numeric(18,2)::text FROM DOSYA WHERE DOSYA_ID = :f"),
                      {{QStringLiteral(":a"), fuel},
                       {QStringLiteral(":e"), fuelIndex},
                       {QStringLiteral(":f"), file}})
            .value(0);
    }
};

// The flags and the stored amount are checked apart, because a basis can apply and still give
// 0.00. Where the kind excludes the calculation, the old 12.34 must stay; where only the dates
// exclude it, 0.00 replaces it.
TEST_F(OtvPageTest, TheDatesChooseTheBasisAndOtvTutarFollows)
{
    otvAReference();
    otvBReference("120");
    const struct
    {
        ServiceVariant variant;
        const char *notice, *end;
        int madde5Abc;
        bool a, b;
        const char *stored;
    } cases[] = {
        // One day at the tax of 2023-07-16: 31,000.00 / 16 x 0.25 x 0.05.
        {ServiceVariant::V3, "2022-03-25", "2023-07-16", 1, true, false, "24.22"},
        {ServiceVariant::V2, "2022-03-25", "2023-07-16", 1, true, false, "24.22"},
        {ServiceVariant::V3, "2022-03-26", "2023-07-16", 1, false, false, "0.00"},
        {ServiceVariant::V2, "2022-03-25", "2021-12-25", 1, false, true, "0.00"},
        {ServiceVariant::V3a, "2022-03-25", "2021-12-26", 1, false, false, "0.00"},
        {ServiceVariant::V3, "2022-03-25", "2023-07-16", 2, false, false, "12.34"},
        // Variant 1 has an excise difference whatever the Madde-5 kind.
        {ServiceVariant::V1, "2022-03-25", "2023-07-16", 2, true, false, "24.22"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.notice) + " " + c.end + " kind " + std::to_string(c.madde5Abc));
        setFile(
            QStringLiteral("IHALE_TARIHI = '2018-03-10', IHALE_ILAN_TARIHI = '%1', MADDE5_ABC = %2")
                .arg(QLatin1String(c.notice))
                .arg(c.madde5Abc));
        const QDate end = QDate::fromString(QLatin1String(c.end), Qt::ISODate);
        // The marker 12.34 is put back in each pass because the pass before may have overwritten
        // it. The payment starts on the first of the end date's month, so an end of 2023-07-16
        // makes 16 days, the divisor in 31,000.00 / 16.
        setPayment(payment,
                   QStringLiteral("OTV_TUTAR = 12.34, BAS_TARIHI = '%1', BIT_TARIHI = '%2'")
                       .arg(QDate(end.year(), end.month(), 1).toString(Qt::ISODate),
                            end.toString(Qt::ISODate)));
        TFrmFiyatFarkiHizmet *form = silent(c.variant);
        ASSERT_NE(page(form), nullptr);
        EXPECT_EQ(page(form)->OtvAVar, c.a);
        EXPECT_EQ(page(form)->OtvBVar, c.b);
        EXPECT_EQ(otvTutar(), QLatin1String(c.stored));
        // The next pass changes the file and the payment in the database, so the screen is closed
        // here and opened afresh on the new values.
        CloseFiyatFarkiHizmetScreens();
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// Fö = 1,181.25 - 1,417.50 joins the screen's total, page B comes up on the
// ÖTV tab, and the fuel defaults are stored in the file.
TEST_F(OtvPageTest, OtvBOfAPaymentIsShownStoredAndJoinsTheTotal)
{
    otvBPayment("130");
    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3);
    OtvPage *otv = page(form);
    ASSERT_NE(otv, nullptr);
    EXPECT_EQ(otvTutar(), QStringLiteral("-236.25"));
    EXPECT_EQ(form->totals().fo.toString(2), QStringLiteral("-236.25"));
    EXPECT_EQ(fileFuel(), QStringLiteral("true|true|0.00"));
    // isVisibleTo asks whether the label would show if the page did, so it works although the form
    // was never shown.
    EXPECT_FALSE(otv->lblAkaryakitUyari->isVisibleTo(otv));
    ASSERT_EQ(otv->mOTV2->rowCount(), 1);
    EXPECT_EQ(otv->mOTV2->value(0, QStringLiteral("FStr")).toString(), QStringLiteral("1.417,50"));
    // The footer under the F column carries the Fö total, -236,25, and not the sum of the F values
    // above it.
    EXPECT_EQ(otv->gvOTV2->footerText(otv->mOTV2->columnIndex(QStringLiteral("FStr"))),
              QStringLiteral("-236,25"));
    ASSERT_EQ(otv->mOTVSonuc->rowCount(), 1);
    EXPECT_EQ(otv->mOTVSonuc->value(0, QStringLiteral("AB")).toString(), QStringLiteral("B"));
    EXPECT_EQ(otv->mOTVSonuc->value(0, QStringLiteral("OTV_HESAP")).toString(),
              QStringLiteral("Fö = 1.181,25 TL - 1.417,50 TL"));
    form->PC->setCurrentIndex(TabOtv);
    // The page is chosen during a run, so the totals are run again once the ÖTV tab is in front.
    form->FiyatFarkiHesapla();
    EXPECT_EQ(otv->pcOTV->currentWidget(), otv->pgOTVB);
    otv->btnOtvMesaj->click();
    // The whole list is compared, so this also proves that opening and recalculating raised no
    // dialog of their own.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "İhale tarihi 17.05.2018 öncesi olan işlerde S1 ve Yo değeri "
                                   "olarak 17.05.2018 tarihindeki değerler kabul edilir.")});
}

// Dk 0.5 halves k: Fb 590.63, F 708.75; the index "29" (March 2019 at 150)
// makes F 1,181.25. Both changes show page B.
TEST_F(OtvPageTest, TypingTheCorrectionOrChoosingAnIndexRecomputesOnPageB)
{
    otvBPayment("130");
    // The second index needs the same two months as the first: May 2018 as base and March 2019,
    // which give Pn = 150 / 100 = 1.5.
    const int other =
        scalar(QStringLiteral("INSERT INTO ENDEKS (ENDEKS_KODU, ENDEKS, ENDEKS_GRUP_ID) VALUES "
                              "('29', 'Motorlu Kara Taşıtları', 1) RETURNING ENDEKS_ID"))
            .toInt();
    sql(QStringLiteral(
            "INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M5) VALUES (:e, 2018, 100)"),
        {{QStringLiteral(":e"), other}});
    sql(QStringLiteral(
            "INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M3) VALUES (:e, 2019, 150)"),
        {{QStringLiteral(":e"), other}});
    // A row in OTVFIYAT makes Otogaz selectable as a fuel kind. It gets none in OTVFIYAT_YENI,
    // which the last step of this test relies on.
    sql(QStringLiteral(
        "INSERT INTO OTVFIYAT (AKARYAKITID, TARIH, VERGITUTARI) SELECT AKARYAKIT_ID, "
        "'2018-01-01', 1 FROM AKARYAKIT_TIPI WHERE TANIMI = 'Otogaz'"));
    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3);
    OtvPage *otv = page(form);
    form->show();
    // Focus and key events need a window that is really on screen, so the test waits for it before
    // typing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    form->PC->setCurrentIndex(TabOtv);
    // Starting on page A makes the later switch to page B a proof of the recalculation; the same
    // is done again before the index is changed.
    otv->pcOTV->setCurrentWidget(otv->pgOTVA);

    otv->edYukleniciKarOrani4D->setFocus();
    otv->edYukleniciKarOrani4D->selectAll();
    QTest::keyClick(otv->edYukleniciKarOrani4D, Qt::Key_Delete);
    QTest::keyClicks(otv->edYukleniciKarOrani4D, QStringLiteral("0,5"));
    // Leaving the field with Tab ends the edit, and only then are the page and the stored values
    // checked.
    QTest::keyClick(otv->edYukleniciKarOrani4D, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(otv->pcOTV->currentWidget(), otv->pgOTVB);
    // The amount follows from the rounded parts: 590.63 - 708.75 = -118.12, while the unrounded
    // difference is -118.125.
    EXPECT_EQ(otvTutar(), QStringLiteral("-118.12"));
    EXPECT_EQ(fileFuel(), QStringLiteral("true|true|0.50"));

    otv->pcOTV->setCurrentWidget(otv->pgOTVA);
    // The file had no index, so "19" here is the default filled in on opening. The Down key moves
    // on from it to "29".
    ASSERT_TRUE(otv->ed_Akaryakit_Endeks_ID->currentText().startsWith(QStringLiteral("19 - ")));
    otv->ed_Akaryakit_Endeks_ID->setFocus();
    QTest::keyClick(otv->ed_Akaryakit_Endeks_ID, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(otv->pcOTV->currentWidget(), otv->pgOTVB);
    EXPECT_EQ(gAkaryakitEndeksID, other);
    // The coefficient typed before still counts: F = 21,000 x 0.9 x 0.25 x 0.5 x (1.5 - 1) =
    // 1,181.25, and 590.63 - 1,181.25 = -590.62.
    EXPECT_EQ(otvTutar(), QStringLiteral("-590.62"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AKARYAKIT_ENDEKS_ID FROM DOSYA WHERE DOSYA_ID = :f"),
                     {{QStringLiteral(":f"), file}})
                  .toInt(),
              other);

    // Otogaz has no excise rows: nothing is computed, so the page goes by
    // the flags back to A.
    ASSERT_EQ(otv->ed_Akaryakit_ID2->currentText(), QStringLiteral("Motorin"));
    otv->ed_Akaryakit_ID2->setFocus();
    QTest::keyClick(otv->ed_Akaryakit_ID2, Qt::Key_Down);
    QApplication::processEvents();
    // The choice was made in the other fuel lookup, so this checks that the two stay in step.
    EXPECT_EQ(otv->ed_Akaryakit_ID->currentText(), QStringLiteral("Otogaz"));
    EXPECT_FALSE(otv->OtvBVar);
    EXPECT_EQ(otv->pcOTV->currentWidget(), otv->pgOTVA);
    EXPECT_EQ(otvTutar(), QStringLiteral("0.00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT t.TANIMI FROM DOSYA d JOIN AKARYAKIT_TIPI t ON "
                                    "t.AKARYAKIT_ID = d.AKARYAKIT_ID WHERE d.DOSYA_ID = :f"),
                     {{QStringLiteral(":f"), file}})
                  .toString(),
              QStringLiteral("Otogaz"));
    form->hide();
}

// With the indices doubled Pn is above 1, so a typed advance of 10,000.00
// leaves An 21,000.00: the kept sub-period's An is 21/31 of it, 14,225.81,
// Fb 800.20, F 960.24.
TEST_F(OtvPageTest, ATypedAdvanceChangesAnAndTheStoredExcise)
{
    otvBPayment("130");
    // Together with the 0.25 for B1 from kindAFile() these weights add up to 1.
    setFile(QStringLiteral("MADDE5_123 = 1, FIYAT_FARKI_A1 = 0.25, FIYAT_FARKI_A2 = 0.25, "
                           "FIYAT_FARKI_B2 = 0.25, FIYAT_FARKI_C = 0"));
    for (const char *code : {"I", "G", "28"})
        sql(QStringLiteral(
                "INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M2) SELECT ENDEKS_ID, y.YIL, y.V "
                "FROM ENDEKS, (VALUES (2018, 100), (2019, 200)) AS y (YIL, V) WHERE ENDEKS_KODU = "
                ":k"),
            {{QStringLiteral(":k"), QLatin1String(code)}});
    // The fuel index already has rows for both years from otvBReference(), so its February values
    // go through the helper, which updates an existing row.
    index(2018, 2, "100");
    index(2019, 2, "200");
    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3);
    ASSERT_TRUE(form->madde5Result().pn && *form->madde5Result().pn >= Decimal(1));
    // The doubled February values leave ÖTV-B alone, since its Pn compares March 2019 with May
    // 2018. Before the advance is typed the amount is therefore the usual one.
    EXPECT_EQ(otvTutar(), QStringLiteral("-236.25"));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // The advance field belongs to the screen and not to the ÖTV tab, so this covers the path from
    // a change outside the page to the stored excise.
    AmountEdit *advance = form->EDMAHSUP_AVANS;
    advance->setFocus();
    advance->selectAll();
    QTest::keyClick(advance, Qt::Key_Delete);
    QTest::keyClicks(advance, QStringLiteral("10000"));
    QTest::keyClick(advance, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(otvTutar(), QStringLiteral("-160.04"));
    EXPECT_EQ(page(form)->mOTV2->value(0, QStringLiteral("AN")).value<Decimal>().toString(2),
              QStringLiteral("14225.81"));
    form->hide();
}

// No dealer price on 2023-08-15: the second stretch gets D 0 and the user
// is told the day once; the first stretch's 187.50 is stored.
TEST_F(OtvPageTest, AMissingDealerPriceIsNamedAndItsStretchPaysNothing)
{
    otvAReference();
    // otvAReference() has just set this day to 44, so the price is taken away only after that
    // call.
    sql(QStringLiteral("UPDATE AKARYAKIT_BAYI_SATIS SET G_15 = NULL WHERE YIL = 2023 AND AY = 8"));
    setFile(QStringLiteral("IHALE_TARIHI = '2022-01-10', IHALE_ILAN_TARIHI = '2021-12-01'"));
    setPayment(payment, QStringLiteral("BAS_TARIHI = '2023-08-01', BIT_TARIHI = '2023-08-31'"));
    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Akaryakıt Bayi Satış Fiyatı Eksik..! (15.08.2023)")});
    // The stretch without a price keeps its row in the grid, although it adds nothing to the
    // stored amount.
    EXPECT_EQ(page(form)->mOTV->rowCount(), 2);
    EXPECT_EQ(otvTutar(), QStringLiteral("187.50"));
}

// Emptying OTVFIYAT removes the Motorin row of kindAFile(), so no default fuel kind is left to
// fill in. The stored 12.34 must give way to 0.00, so that no amount of an earlier run stays
// behind.
TEST_F(OtvPageTest, WithoutAFuelKindTheWarningShowsAndZeroIsStored)
{
    otvBPayment("130");
    sql(QStringLiteral("DELETE FROM OTVFIYAT"));
    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V2);
    OtvPage *otv = page(form);
    EXPECT_TRUE(otv->lblAkaryakitUyari->isVisibleTo(otv));
    EXPECT_EQ(otv->lblAkaryakitUyari->text(), kFuelMissing);
    EXPECT_EQ(otv->mOTV2->rowCount(), 0);
    EXPECT_EQ(otvTutar(), QStringLiteral("0.00"));
}

// The lock is set before the screen opens, so it already holds for the first run. The result must
// appear on the page as for an open payment, while the payment and the file keep their old values.
TEST_F(OtvPageTest, ALockedPaymentComputesAndShowsButWritesNothing)
{
    otvBPayment("130");
    setPayment(payment, QStringLiteral("KILITLI = 1"));
    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3);
    OtvPage *otv = page(form);
    EXPECT_EQ(otv->OtvFFToplami.toString(2), QStringLiteral("-236.25"));
    EXPECT_EQ(otv->mOTV2->rowCount(), 1);
    // Either way of barring input is accepted here, a disabled field or a read-only one.
    EXPECT_FALSE(otv->edYukleniciKarOrani4D->isEnabled() &&
                 !otv->edYukleniciKarOrani4D->isReadOnly());
    EXPECT_FALSE(otv->ed_Akaryakit_ID->isEnabled());
    // Closing comes before the database checks, so a write made while closing would be noticed
    // too.
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(otvTutar(), QStringLiteral("12.34"));
    // The defaults used for the calculation were not stored: the file still has neither fuel kind
    // nor index.
    EXPECT_EQ(fileFuel(), QStringLiteral("false|false|0.00"));
}

} // namespace

namespace {

// The Pn digits changed in the helper dialog show in ÖTV-B's Pn column,
// whose sub-period holds 1.3.
TEST_F(OtvPageTest, ThePnDigitsOfTheHelperDialogShowInThePnColumn)
{
    otvBPayment("130");
    setFile(QStringLiteral("MADDE5_123 = 1, FIYAT_FARKI_A1 = 0.25, FIYAT_FARKI_A2 = 0.25, "
                           "FIYAT_FARKI_B2 = 0.25, FIYAT_FARKI_C = 0"));
    for (const char *code : {"I", "G", "28"})
        sql(QStringLiteral(
                "INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M2) SELECT ENDEKS_ID, y.YIL, y.V "
                "FROM ENDEKS, (VALUES (2018, 100), (2019, 200)) AS y (YIL, V) WHERE ENDEKS_KODU = "
                ":k"),
            {{QStringLiteral(":k"), QLatin1String(code)}});
    index(2018, 2, "100");
    index(2019, 2, "200");
    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3);
    MemTable *rows = page(form)->mOTV2;
    ASSERT_EQ(rows->rowCount(), 1);
    const QModelIndex pn = rows->index(0, rows->columnIndex(QStringLiteral("Pn")));
    ModalDriver driver;
    // The step is set up before the action is triggered, because a modal dialog holds up the
    // calling code until it is closed. It types 5 digits, leaves the field with Tab and confirms.
    driver.then(QStringLiteral("FrmSgkPrim"), [&](QWidget &w) {
        auto *digits = w.findChild<AmountEdit *>(QStringLiteral("edDecimalFFKat"));
        digits->setFocus();
        digits->selectAll();
        QTest::keyClick(digits, Qt::Key_Delete);
        QTest::keyClicks(digits, QStringLiteral("5"));
        QTest::keyClick(digits, Qt::Key_Tab);
        w.findChild<QToolButton *>(QStringLiteral("BtnTamam"))->click();
    });
    form->findChild<Madde5aPage *>()->AcPnDegeriBasamakAyar->trigger();
    // Shows that the dialog really came up and the step ran; otherwise the check below could fail
    // for an unrelated reason.
    EXPECT_TRUE(driver.done());
    // The display text is compared, not the value: 1.3 is the same number and is only shown with
    // five decimals.
    EXPECT_EQ(rows->data(pn, Qt::DisplayRole).toString(), QStringLiteral("1,30000"));
}

} // namespace
