/*
 * Runs the service price-difference screen against database rows and checks both the amounts it
 * shows and the columns it leaves behind. A test sets up the file and payment, swaps in stub
 * articles where it needs a known Madde 5 result, opens the screen, closes it and reads the rows
 * back. Silent runs leave the window hidden and hand the form to the test; shown runs are steered
 * by a ModalDriver step that clicks a button. Form checks have to come before the close, which
 * frees the form, and checks of the final statement after it, because closing writes it.
 */
#include "ServiceScreenFixture.h"
#include "ModalDriver.h"

#include <QLabel>

namespace {

// The notice is compared as a whole, line break included, so a change to the screen's wording has
// to be repeated here or both missing-index tests fail.
const QString kMissingIndex =
    QStringLiteral("Eksik Endeks Mevcuttur..!\nFiyat Farkı Verileri->Fiyat Farkı Endeksleri İle "
                   "Açılan Ekranda \"Endeks Düzenle\" İle Eksik Endeksleri Giriniz..");

TEST_F(ServiceScreen, PensionerDeductionAboveMadde6StoresANegativePriceDifferenceAndNoGuarantee)
{
    madde6(payment, QStringLiteral("100.004"), QStringLiteral("150"));
    TFrmFiyatFarkiHizmet *form = silent();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->totals().buHakedis.toString(2), QStringLiteral("-50.00"));
    EXPECT_EQ(form->PC->currentIndex(), TabMadde6);
    EXPECT_FALSE(form->PC->isTabVisible(TabMadde5a));
    EXPECT_TRUE(form->PC->isTabVisible(TabEmekliPrim));
    EXPECT_EQ(gReportValues.LeftValues.value(QStringLiteral("BuHakedisFFToplami"))
                  .value<Decimal>()
                  .toString(2),
              QStringLiteral("-50.00"));
    // From here on the form pointer is dangling, so the remaining checks go to the lookup and the
    // database. The null lookup shows that the close removed the screen and did not merely hide
    // it.
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(FiyatFarkiHizmetScreen(ServiceVariant::V3a), nullptr);
    // MADDE8 is read without a cast to two decimals and is still expected as 100, not 100.004. It
    // also stays apart from the deduction: the 150 has its own column and is taken off only in
    // FIYAT_FARKI_TUTARI.
    EXPECT_EQ(paymentColumns(
                  payment, QStringLiteral("FIYAT_FARKI_TUTARI::numeric(18,2)::text, "
                                          "MADDE8, EMEKLI_KESINTI_TUTAR::numeric(18,2)::text, "
                                          "FF_KATSAYI, O_FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
              QStringLiteral("-50.00|100|150.00|0|0.00"));
    EXPECT_TRUE(guaranteeRows(payment).isEmpty());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Madde 5 and 6 together: F1 + F2 + Fö - FE = 1000 + 2500 + 0 - 300.
TEST_F(ServiceScreen, BothArticlesLessThePensionerDeductionAreStoredAndFeLeavesTheTabWithIt)
{
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 3, MADDE5_ABC = 1"));
    // The stub ignores its arguments and returns a fixed F1 of 1000, so the expected totals do not
    // depend on index data. The three empty slots leave the other articles without a stub.
    SetServiceArticles({[](TFrmFiyatFarkiHizmet &, int) { return Madde5Result{Decimal(1000), {}, {}, {}, {}}; },
                        {},
                        {},
                        {}});
    // Each variant goes through both states, first with a deduction and then without, so the
    // second variant also has to bring the FE tab back after the first one ended with it hidden.
    for (ServiceVariant variant : {ServiceVariant::V3, ServiceVariant::V3a}) {
        madde6(payment, QStringLiteral("2500"), QStringLiteral("300"));
        TFrmFiyatFarkiHizmet *form = silent(variant);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->PC->isTabVisible(TabEmekliPrim));
        EXPECT_TRUE(form->LblMadde6->text().endsWith(QStringLiteral("-              FE")))
            << form->LblMadde6->text().toStdString();
        EXPECT_EQ(form->LBF4->text(), QStringLiteral("300,00 TL"));
        CloseFiyatFarkiHizmetScreens();
        // The total is 1000 + 2500 - 300 = 3200, while MADDE8 keeps the full 2500, as the
        // deduction is not taken from the article's own amount.
        EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::numeric(18,2)::text, "
                                                         "MADDE8::numeric(18,2)::text, "
                                                         "EMEKLI_KESINTI_TUTAR::numeric(18,2)::text")),
                  QStringLiteral("3200.00|2500.00|300.00"));

        // Without the third argument there is no deduction: the tab has to go and the total rises
        // to 1000 + 2500 = 3500. The 300 of the run before must not linger.
        madde6(payment, QStringLiteral("2500"));
        form = silent(variant);
        EXPECT_FALSE(form->PC->isTabVisible(TabEmekliPrim));
        CloseFiyatFarkiHizmetScreens();
        EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
                  QStringLiteral("3500.00"));
    }
}

TEST_F(ServiceScreen, GuaranteeRowsFollowTheSurplusOnTheCoverDate)
{
    madde6(payment, QStringLiteral("1000"));
    // The expected rows read TIPI, TURU, TUTAR and ACIKLAMA; TURU 1 is the part covered by the
    // surplus and TURU 2 the rest. Only the amount changes from case to case.
    const QString letter = QStringLiteral("3|1|%1|01 Nolu Hakediş Kesin Teminat Fazlası");
    const QString cash = QStringLiteral("3|2|%1|01 Nolu Hakediş");
    // Each case splits a required guarantee of 60 for a price difference of 1000. A surplus of 25
    // covers 25 and leaves 35 in cash. Exactly 60 covers all of it but still leaves a cash row of
    // 0.00, whereas 100 is capped at 60 and leaves no cash row. A surplus of -10 counts as none,
    // so the whole 60 is cash.
    const struct
    {
        const char *given;
        QStringList rows;
    } cases[] = {
        {"25", {letter.arg(QStringLiteral("25.00")), cash.arg(QStringLiteral("35.00"))}},
        {"60", {letter.arg(QStringLiteral("60.00")), cash.arg(QStringLiteral("0.00"))}},
        {"100", {letter.arg(QStringLiteral("60.00"))}},
        {"-10", {cash.arg(QStringLiteral("60.00"))}},
    };
    for (const auto &c : cases) {
        // Clears the guarantees of the case before, which would otherwise add to the surplus. The
        // payment's own guarantee rows are not cleared here: the run has to replace them itself,
        // so the 0.00 cash row of case 60 must be gone in case 100.
        sql(QStringLiteral("DELETE FROM DOSYA_TEMINAT_TEMINATLAR"));
        // Given after the cover date: never counted.
        sql(QStringLiteral("INSERT INTO DOSYA_TEMINAT_TEMINATLAR (DOSYA_ID, HAKEDIS_ID, TIPI, "
                           "TURU, VERILIS_TARIHI, TUTAR) VALUES (:f, :h, 1, 1, '2024-01-31', "
                           "CAST(:t AS numeric)), (:f, :h, 1, 1, '2024-02-01', 1000)"),
            {{QStringLiteral(":f"), file},
             {QStringLiteral(":h"), payment},
             {QStringLiteral(":t"), QString::fromLatin1(c.given)}});
        silent();
        CloseFiyatFarkiHizmetScreens();
        EXPECT_EQ(guaranteeRows(payment), c.rows) << c.given;
    }
}

// The rows are prepared so that a write would show: an old guarantee row, a quantity whose
// MIKTAR_MADDE6 is NULL, a set EKKSVKP_HESAPLA flag and no payroll period. After the close each of
// them must be as it was.
TEST_F(ServiceScreen, ALockedPaymentOpensAndClosesWithoutWritingAnything)
{
    madde6(payment, QStringLiteral("1000"));
    row(payment, staff, QStringLiteral("MIKTAR = 3, MIKTAR_MADDE6 = NULL"));
    sql(QStringLiteral("INSERT INTO DOSYA_TEMINAT_KESINTILER (DOSYA_ID, HAKEDIS_ID, TIPI, TURU, "
                       "KESINTI_TARIHI, TUTAR, ACIKLAMA) VALUES (:f, :h, 3, 2, '2024-01-31', 9, "
                       "'eski')"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
    setPayment(payment, QStringLiteral("KILITLI = 1, EKKSVKP_HESAPLA = 1"));
    // The screen's lock is held in the session as well as in the row. If the flag had not arrived
    // there, the test would be exercising an unlocked payment, so it stops here.
    ASSERT_TRUE(gHakedisKilitli);

    TFrmFiyatFarkiHizmet *form = silent();
    // The lock stops the writing, not the arithmetic: the form still works out 1000.00 although
    // FIYAT_FARKI_TUTARI stays without a value.
    EXPECT_EQ(form->totals().payable.toString(2), QStringLiteral("1000.00"));
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(
        paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI, MADDE8, EKKSVKP_HESAPLA")),
        QStringLiteral("-|-|1"));
    EXPECT_EQ(guaranteeRows(payment), QStringList{QStringLiteral("3|2|9.00|eski")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h "
                                    "AND MIKTAR_MADDE6 IS NULL"),
                     {{QStringLiteral(":h"), payment}})
                  .toInt(),
              1);
    // An unlocked payment without a payroll period is given one when its screen runs, so a count
    // of 0 shows that this step is held back too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BRUT_UCRET_DONEMI WHERE HAKEDISID = :h"),
                     {{QStringLiteral(":h"), payment}})
                  .toInt(),
              0);
    EXPECT_FALSE(FFModalAcik);
}

TEST_F(ServiceScreen, ThePreviousTotalIsComputedUnlessAManualOneIsStored)
{
    TFrmFiyatFarkiHizmet *first = silent();
    // isHidden() is asked instead of isVisible() because the window of a silent run is not shown,
    // and Qt reports the children of a hidden window as not visible whatever their own setting.
    EXPECT_TRUE(first->cbElleGiris->isHidden()) << "the first payment has no earlier total";
    CloseFiyatFarkiHizmetScreens();
    // Sets the first payment's total by hand after its screen has closed, as the close would have
    // overwritten it. This 400 is what the second payment has to find as its previous total.
    setPayment(payment, QStringLiteral("FIYAT_FARKI_TUTARI = 400"));

    const int second = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                                  QStringLiteral("2024-02-29"));
    madde6(second, QStringLiteral("100"));
    setPayment(second, QStringLiteral("O_FIYAT_FARKI_TUTARI = 0"));
    // The screen works on the selected payment, so the second one has to be selected before it
    // opens. Its own 100 and the earlier 400 make the general total 500.
    dm->SelectHakedis(second);
    TFrmFiyatFarkiHizmet *form = silent();
    EXPECT_FALSE(form->cbElleGiris->isHidden());
    EXPECT_FALSE(form->cbElleGiris->isChecked()) << "a stored 0 is no manual value";
    EXPECT_EQ(form->EdOncekiHakedisFF->value(), Decimal(0) + Decimal(400));
    EXPECT_EQ(form->EdGenelToplam->value(), Decimal(500));

    // Ticking the box unlocks the field, and the typed value replaces the computed 400: 1234.5 +
    // 100 = 1334.5. The column is read while the screen is still open, so the manual value is
    // stored on entry and does not wait for the close.
    form->cbElleGiris->setChecked(true);
    EXPECT_FALSE(form->EdOncekiHakedisFF->isReadOnly());
    form->EdOncekiHakedisFF->setValue(Decimal::parse(u"1234.5"));
    EXPECT_EQ(form->EdGenelToplam->value(), Decimal::parse(u"1334.5"));
    EXPECT_EQ(paymentColumns(second, QStringLiteral("O_FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
              QStringLiteral("1234.50"));
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(paymentColumns(second, QStringLiteral("O_FIYAT_FARKI_TUTARI::numeric(18,2)::text, "
                                                    "FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
              QStringLiteral("1234.50|100.00"));

    // The tick is not kept from the last screen but comes back from the stored nonzero value.
    // Clearing it restores the computed 400 and stores 0, which the next opening again reads as no
    // manual value.
    form = silent();
    EXPECT_TRUE(form->cbElleGiris->isChecked());
    form->cbElleGiris->setChecked(false);
    EXPECT_EQ(form->EdOncekiHakedisFF->value(), Decimal(400));
    EXPECT_TRUE(form->EdOncekiHakedisFF->isReadOnly());
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(paymentColumns(second, QStringLiteral("O_FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
              QStringLiteral("0.00"));
}

// The Madde 6 amount of 1000 is set on purpose: with FIYAT_FARKI_VAR at 0 it must reach neither
// the total nor the row. The stored result is 0.00, not an empty column.
TEST_F(ServiceScreen, AFileWithoutPriceDifferenceOpensOnTheAgreementPageWithATotalOfNothing)
{
    setFile(QStringLiteral("FIYAT_FARKI_VAR = 0, FIYAT_FARKI_MADDE = 0, IHALE_ILAN_TARIHI = "
                           "'2021-06-01'"));
    madde6(payment, QStringLiteral("1000"));
    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3);
    EXPECT_EQ(form->PC->currentIndex(), TabTopluIs);
    EXPECT_EQ(form->totals().buHakedis, Decimal());
    // The additional total goes by the tender date. The early announcement of 2021-06-01 alone
    // does not bring the field up.
    EXPECT_TRUE(form->EDEkFFSonuc->isHidden()) << "tendered 2023-12-01";
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::numeric(18,2)::text, "
                                                     "EK_FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
              QStringLiteral("0.00|0.00"));
}

// The agreement tab is not built yet: a file that would open on it opens on
// the first tab that is.
TEST_F(ServiceScreen, AFileOfAnAgreementOpensOnTheFirstTabThatIsBuilt)
{
    ServiceArticles articles;
    // A null page marks a tab as not built. Only Madde 6 gets a widget, so the agreement tab stays
    // visible but disabled and the screen has to pass over it when it picks its first tab.
    articles.page = [](TFrmFiyatFarkiHizmet &, int tab) -> QWidget * {
        return tab == TabMadde6 ? new QWidget : nullptr;
    };
    SetServiceArticles(articles);
    setFile(QStringLiteral("FIYAT_FARKI_VAR = 0, TIS_VAR = 1, IHALE_ILAN_TARIHI = '2021-06-01'"));
    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3);
    ASSERT_TRUE(form->PC->isTabVisible(TabTopluIs));
    EXPECT_FALSE(form->PC->isTabEnabled(TabTopluIs));
    EXPECT_EQ(form->PC->currentIndex(), TabMadde6);
    // The formula names the agreement's term once, over its amount.
    QStringList named;
    // isVisibleTo(form) asks whether a label would show if the form did, which is the question to
    // ask while the form itself is hidden. A plain isVisible() would reject each label and leave
    // the list empty.
    for (const QLabel *label : form->findChildren<QLabel *>())
        if (label->isVisibleTo(form) && label->text().contains(QStringLiteral("TİS")))
            named << label->objectName();
    EXPECT_EQ(named, QStringList{QStringLiteral("lblTIS")});
    CloseFiyatFarkiHizmetScreens();
    // Puts an empty set back, so that the page stub does not stay installed after this test.
    SetServiceArticles({});
}

// The stored additional 12.5 joins the Madde 6 amount of 100 to give 112.5. An edit counts only
// once the window is shown: 30 set while it is hidden leaves the total alone, and 20 set after
// show() makes it 100 + 20 = 120. The close then stores both the new total and the new additional
// amount.
TEST_F(ServiceScreen, AnOldTenderShowsItsAdditionalTotalWhichJoinsMadde6)
{
    setFile(QStringLiteral("IHALE_TARIHI = '2022-03-31', IHALE_ILAN_TARIHI = '2022-03-01'"));
    setPayment(payment, QStringLiteral("EK_FIYAT_FARKI_TUTARI = 12.5"));
    madde6(payment, QStringLiteral("100"));
    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3);
    EXPECT_FALSE(form->EDEkFFSonuc->isHidden());
    EXPECT_EQ(form->totals().buHakedis, Decimal::parse(u"112.5"));
    form->EDEkFFSonuc->setValue(Decimal(30));
    EXPECT_EQ(form->totals().buHakedis, Decimal::parse(u"112.5")) << "not while it opens";
    form->show();
    form->EDEkFFSonuc->setValue(Decimal(20));
    EXPECT_EQ(form->totals().buHakedis, Decimal(120));
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::numeric(18,2)::text, "
                                                     "EK_FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
              QStringLiteral("120.00|20.00"));
}

// Method 2 in a file of several VAT and withholding rates: the additional
// price difference is stored as the Madde 5 amount.
TEST_F(ServiceScreen, SeveralRatesStoreTheAdditionalTotalAsMadde7UnderMethodTwo)
{
    // The old tender date is needed here as well, since it is what brings the additional total
    // into play. The amount then appears twice in the row, as MADDE7 and in its own column, while
    // MADDE8 keeps the plain 100.
    setFile(QStringLiteral("IHALE_TARIHI = '2022-03-31', IHALE_ILAN_TARIHI = '2022-03-01', "
                           "FIYAT_FARKI_MADDE = 2, COKLUKDV = 1, COKLUTEVKIFAT = 1"));
    setPayment(payment, QStringLiteral("EK_FIYAT_FARKI_TUTARI = 1234.57"));
    madde6(payment, QStringLiteral("100"));
    silent(ServiceVariant::V3);
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("MADDE7::numeric(18,2)::text, "
                                                     "MADDE8::numeric(18,2)::text, "
                                                     "EK_FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
              QStringLiteral("1234.57|100.00|1234.57"));

    // One VAT rate: Madde 5 plays no part under method 2.
    setFile(QStringLiteral("COKLUKDV = 0"));
    // COKLUTEVKIFAT is still 1, so the VAT flag alone is enough to end the rule. The 1234.57 left
    // by the run before has to be overwritten with 0.00, not just left out.
    silent(ServiceVariant::V3);
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("MADDE7::numeric(18,2)::text")),
              QStringLiteral("0.00"));
}

// ELEKTRONIK_HABERLESME moves the file from the 5a tab to the 5b tab, and FIYAT_FARKI_MADDE 1
// keeps Madde 6 away. The second half turns to the payroll period, which decides whether the two
// AcKVSKP actions are offered.
TEST_F(ServiceScreen, PageSetupFollowsTheFileAndThePayrollPeriod)
{
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 1, MADDE5_ABC = 1, ELEKTRONIK_HABERLESME = 1, "
                           "IHALE_ILAN_TARIHI = '2022-03-26'"));
    TFrmFiyatFarkiHizmet *form = silent();
    EXPECT_TRUE(form->PC->isTabVisible(TabMadde5b));
    EXPECT_FALSE(form->PC->isTabVisible(TabMadde5a));
    EXPECT_FALSE(form->PC->isTabVisible(TabOtv));
    EXPECT_FALSE(form->PC->isTabVisible(TabMadde6));
    EXPECT_FALSE(form->PC->isTabEnabled(TabMadde5b)) << "its calculation comes later";
    CloseFiyatFarkiHizmetScreens();

    const int september = addPayment(QStringLiteral("02"), QStringLiteral("2024-09-01"),
                                     QStringLiteral("2024-09-30"));
    setPayment(september, QStringLiteral("EKKSVKP_HESAPLA = 1"));
    dm->SelectHakedis(september);
    // The two periods lie on either side of the limit: 2024-08-31 still offers the actions,
    // 2024-09-01 no longer does. The payment itself covers September in both rounds, so its own
    // dates cannot be what decides.
    for (const auto &[period, shown] : {std::pair{QStringLiteral("2024-08-31"), true},
                                        std::pair{QStringLiteral("2024-09-01"), false}}) {
        sql(QStringLiteral("DELETE FROM BRUT_UCRET_DONEMI"));
        sql(QStringLiteral("INSERT INTO BRUT_UCRET_DONEMI (HAKEDISID, DONEM) VALUES (:h, "
                           "CAST(:d AS timestamp))"),
            {{QStringLiteral(":h"), september}, {QStringLiteral(":d"), period}});
        form = silent();
        EXPECT_EQ(form->AcKVSKPHesapla->isVisible(), shown) << period.toStdString();
        EXPECT_EQ(form->AcKVSKPHesapGeriAl->isVisible(), shown);
        // Read before the close, so it is the opening that clears the flag. The first round leaves
        // it at 1, which is why the second can show the drop to 0 without setting it again.
        EXPECT_EQ(paymentColumns(september, QStringLiteral("EKKSVKP_HESAPLA")),
                  shown ? QStringLiteral("1") : QStringLiteral("0"));
        CloseFiyatFarkiHizmetScreens();
    }

    // A payment without a period gets the tender date.
    sql(QStringLiteral("DELETE FROM BRUT_UCRET_DONEMI"));
    silent();
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT HAKEDISID, DONEM::date FROM BRUT_UCRET_DONEMI")),
              QStringList{QString::number(september) + QStringLiteral("|2023-12-01")});
}

// The run is offered until a payment of the file carries OTV_GERIYEDONUK_ISLEMYAPILDI. From then
// on the payment that carries it offers only the cancellation, and a later payment of the same
// file offers neither action.
TEST_F(ServiceScreen, RetroactiveExciseActionsFollowTheFilesRuns)
{
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 3, IHALE_ILAN_TARIHI = '2021-06-01'"));
    TFrmFiyatFarkiHizmet *form = silent();
    EXPECT_TRUE(form->AcGeriyeDonukHesapla->isVisible());
    EXPECT_FALSE(form->AcGeriyeDonukIptal->isVisible());
    CloseFiyatFarkiHizmetScreens();

    const int second = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                                  QStringLiteral("2024-02-29"));
    setPayment(payment, QStringLiteral("OTV_GERIYEDONUK_ISLEMYAPILDI = 1"));
    form = silent();
    EXPECT_TRUE(form->AcGeriyeDonukIptal->isVisible());
    EXPECT_FALSE(form->AcGeriyeDonukHesapla->isVisible());
    CloseFiyatFarkiHizmetScreens();
    dm->SelectHakedis(second);
    form = silent();
    EXPECT_FALSE(form->AcGeriyeDonukIptal->isVisible() || form->AcGeriyeDonukHesapla->isVisible());
}

TEST_F(ServiceScreen, OnlyThisPaymentsOwnIndexRunGivesTheCoefficientAndNeverAnECommunicationsFile)
{
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 3, MADDE5_ABC = 1"));
    // The stub returns the kind it was called with as F1, so MADDE7 reveals which calculation the
    // screen asked for: 1 for the ordinary file, 2 once ELEKTRONIK_HABERLESME is set. The pn of
    // 1.2 stays the same in both runs; it gives a coefficient of 0.1800 in the first and must give
    // 0 in the second.
    SetServiceArticles({[](TFrmFiyatFarkiHizmet &, int kind) {
                            Madde5Result r;
                            r.f1 = Decimal(kind);
                            r.pn = Decimal::parse(u"1.2");
                            return r;
                        },
                        {},
                        {},
                        {}});
    silent();
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FF_KATSAYI::numeric(8,4)::text, MADDE7")),
              QStringLiteral("0.1800|1"));

    setFile(QStringLiteral("ELEKTRONIK_HABERLESME = 1"));
    silent();
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FF_KATSAYI, MADDE7")), QStringLiteral("0|2"));
}

TEST_F(ServiceScreen, AMissingIndexIsNoticedOnceWhenShownAndNeverInASilentRun)
{
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 1, MADDE5_ABC = 1"));
    // Reports the gap twice in one calculation, as two missing indexes would, so that a single
    // notice in the shown run proves that repeats are folded together.
    SetServiceArticles({[](TFrmFiyatFarkiHizmet &form, int) {
                            form.ReportMissingIndex();
                            form.ReportMissingIndex();
                            return Madde5Result{};
                        },
                        {},
                        {},
                        {}});
    silent();
    CloseFiyatFarkiHizmetScreens();
    EXPECT_TRUE(dialogs.texts().isEmpty());

    ModalDriver driver;
    // The step is queued before the screen opens because the call below returns only after the
    // window has closed. done() then confirms that the step really ran.
    driver.then(QStringLiteral("FrmFiyatFarkiHizmet_3a"), [](QWidget &window) {
        EXPECT_EQ(qobject_cast<TFrmFiyatFarkiHizmet *>(&window)->PC->currentIndex(), TabMadde5a);
        click(window, "BtnKapat");
    });
    ShowFiyatFarkiHizmet_3a(0);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(dialogs.texts(), QStringList{kMissingIndex});
}

// Variants 1 and 2 name a missing index at once, even while the screen
// opens; shown and closed, they write their statement and are freed.
TEST_F(ServiceScreen, VariantsOneAndTwoNoticeAMissingIndexAtOnce)
{
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 1, MADDE5_ABC = 1"));
    SetServiceArticles({[](TFrmFiyatFarkiHizmet &form, int) {
                            // The hidden window at this point shows that the notice is raised
                            // during the calculation and does not wait for the screen to appear.
                            form.ReportMissingIndex();
                            EXPECT_FALSE(form.isVisible());
                            return Madde5Result{};
                        },
                        {},
                        {},
                        {}});
    const std::pair<ServiceVariant, const char *> variants[] = {
        {ServiceVariant::V2, "FrmFiyatFarkiHizmet_2"}, {ServiceVariant::V1, "frmFiyatFarkiHizmet_1"}};
    for (const auto &[variant, name] : variants) {
        SCOPED_TRACE(name);
        // Gives the agreement and deduction columns values that the close has to clear. They are
        // set again for each variant, since the first one has already emptied them.
        setPayment(payment, QStringLiteral("TIS = 5, TIS_ELLE_GIRIS = 1, EMEKLI_KESINTI_TUTAR = 7"));
        // Remembers how many messages there were, so that mid(before) holds only those of this
        // variant.
        const qsizetype before = dialogs.texts().size();
        ModalDriver driver;
        driver.then(QLatin1String(name), [](QWidget &window) { click(window, "BtnKapat"); });
        ShowFiyatFarkiHizmet(variant, 0);
        EXPECT_TRUE(driver.done());
        EXPECT_EQ(FiyatFarkiHizmetScreen(variant), nullptr);
        EXPECT_EQ(dialogs.texts().mid(before), QStringList{kMissingIndex});
        EXPECT_EQ(paymentColumns(payment, QStringLiteral(
                                              "TIS::text, TIS_ELLE_GIRIS, EMEKLI_KESINTI_TUTAR::text")),
                  QStringLiteral("0.00000000|-|0.00000000"));
    }
}

// Asking for the screen again while it is shown must recompute the same object and return, without
// opening a second one. The amount goes from 100 to 200 through the nested call and to 300 through
// acHesapYenile. A single click then ends it, and the last amount is the one stored.
TEST_F(ServiceScreen, RecomputesOnTheShownScreenKeepItAndOneCloseFreesIt)
{
    madde6(payment, QStringLiteral("100"));
    ModalDriver driver;
    driver.then(QStringLiteral("FrmFiyatFarkiHizmet_3a"), [this](QWidget &window) {
        auto &form = static_cast<TFrmFiyatFarkiHizmet &>(window);
        EXPECT_TRUE(FFModalAcik);
        madde6(payment, QStringLiteral("200"));
        ShowFiyatFarkiHizmet_3a(1);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(FiyatFarkiHizmetScreen(ServiceVariant::V3a), &form);
        EXPECT_EQ(form.EDFFSonuc->value(), Decimal(200));
        madde6(payment, QStringLiteral("300"));
        form.acHesapYenile->trigger();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.EDFFSonuc->value(), Decimal(300));
        click(window, "BtnKapat");
    });
    ShowFiyatFarkiHizmet_3a(0);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(FiyatFarkiHizmetScreen(ServiceVariant::V3a), nullptr);
    EXPECT_FALSE(FFModalAcik);
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
              QStringLiteral("300.00"));
}

TEST_F(ServiceScreen, ANavigationButtonNamesItsScreenAndClosesThroughTheWriteBack)
{
    madde6(payment, QStringLiteral("100"));
    const struct
    {
        const char *button;
        int quick;
    } cases[] = {{"BtnSozlesmeKalemleri", 10},
                 {"BtnYesilDefter", 30},
                 {"BtnYapilanIsler", 40},
                 {"BtnHakedisKapaklari", 60},
                 {"BtnHakedisOzeti", 70}};
    for (const auto &c : cases) {
        // Empties the total first, so that the 100.00 found afterwards must come from this
        // button's close and not from the round before.
        setPayment(payment, QStringLiteral("FIYAT_FARKI_TUTARI = NULL"));
        ModalDriver driver;
        // The navigation button is the only click, so it has to close the window by itself. The
        // number it leaves in gHizliButonNo is read after the screen is gone.
        driver.then(QStringLiteral("FrmFiyatFarkiHizmet_3a"),
                    [&c](QWidget &window) { click(window, c.button); });
        ShowFiyatFarkiHizmet_3a(0);
        EXPECT_TRUE(driver.done());
        EXPECT_EQ(gHizliButonNo, c.quick) << c.button;
        EXPECT_EQ(
            paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
            QStringLiteral("100.00"))
            << c.button;
    }
}

} // namespace
