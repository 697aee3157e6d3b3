/*
 * Drives the three Madde 5 tabs through the real service screen and a test database. A test
 * changes the file, payment or index rows with SQL, reopens the file, opens the screen silently or
 * under a scripted modal driver, and then compares the labels and the stored MADDE7. Pages belong
 * to their screen, so a page pointer is of no use once the screens are closed; tests fetch it
 * again after each opening. Recorded dialog texts show whether the user was told anything.
 */
#include "Madde5aPage.h"
#include "AmountEdit.h"
#include "Madde5bPage.h"
#include "Madde5cPage.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "QuantityFixture.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TFrmFiyatFarkiHizmet.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// The payment tests' file on Madde 5a: tender in December 2023 (base: the
// November value), payment from 2024-01-15 (current: the December value),
// I 120/100, 19 110/100, G 105/100, 28 published for 2023 without values,
// weights 0.1, 0.4, 0.2, 0.2, 0.1, a payment of 100,000 with an advance
// set-off of 20,000.
class Madde5aPageTest : public QuantityFixture
{
protected:
    void SetUp() override
    {
        QuantityFixture::SetUp();
        // Emptied first because InstallMadde5Articles keeps the hooks of other articles; this way
        // the screen runs with those of Madde 5 alone.
        SetServiceArticles({});
        InstallMadde5Articles();
        FFModalAcik = gFFHizmet3Modal = false;
        sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS"));
        // The values go into the statement without quotes, so "NULL" becomes an SQL NULL: 28 has a
        // row for 2023 but no values in it.
        const struct
        {
            const char *code, *base, *current;
        } indices[] = {{"I", "100", "120"}, {"19", "100", "110"}, {"G", "100", "105"}, {"28", "NULL", "NULL"}};
        for (const auto &i : indices)
            sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M11, M12) SELECT ENDEKS_ID, "
                               "2023, %1, %2 FROM ENDEKS WHERE ENDEKS_KODU = '%3'")
                    .arg(QLatin1String(i.base), QLatin1String(i.current), QLatin1String(i.code)));
        sql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_MADDE = 1, MADDE5_ABC = 1, MADDE5_123 = 1, "
                           "FIYAT_FARKI_A1 = 0.1, FIYAT_FARKI_A2 = 0.4, FIYAT_FARKI_B1 = 0.2, "
                           "FIYAT_FARKI_B2 = 0.2, FIYAT_FARKI_C = 0.1 WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTARI = 100000, MAHSUP_AVANS = 20000 "
                           "WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
        // Comes after the updates, so the tests start on the changed file and payment.
        reopen();
    }

    void reopen() override
    {
        QuantityFixture::reopen();
        // Set after the base call, so that a reopening in the middle of a test also goes on with
        // three Pn digits, as in "1,010".
        gDosyaDecimalFFKat = 3;
    }

    void TearDown() override
    {
        // Screens go first, while the session and the database they work on still exist; the hooks
        // are emptied so that no later suite inherits them.
        CloseFiyatFarkiHizmetScreens();
        SetServiceArticles({});
        QuantityFixture::TearDown();
    }

    // Opens the screen without showing it; the 1 asks for the silent run. Gives null when there is
    // no screen or no Madde 5a page, hence the ASSERT_NE after each call. The screen stays open
    // until CloseFiyatFarkiHizmetScreens.
    Madde5aPage *silent(ServiceVariant variant)
    {
        ShowFiyatFarkiHizmet(variant, 1);
        TFrmFiyatFarkiHizmet *form = FiyatFarkiHizmetScreen(variant);
        return form ? form->findChild<Madde5aPage *>() : nullptr;
    }

    // Reads the payment's columns from the database as one text with "|" between them, so a test
    // compares what was stored and not what a label shows.
    QString paymentColumns(const QString &columns) const
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h").arg(columns),
                      {{QStringLiteral(":h"), payment}})
            .value(0);
    }

    // Codes in the order of the grid's rows, which the tests also use to find a row by its code.
    static QStringList shownCodes(const Madde5aPage &page)
    {
        QStringList codes;
        for (int i = 0; i < page.QEndeksler->rowCount(); ++i)
            codes << page.QEndeksler->value(i, QStringLiteral("ENDEKS_KODU")).toString();
        return codes;
    }

    ScriptedDialogs dialogs;
};

// Pn is 0.1 + 0.48 + 0.22 + 0.21 + 0 = 1.01, An is 100,000 - 20,000 = 80,000 and F1 is 80,000 ×
// 0.9 × 0.01 = 720.
TEST_F(Madde5aPageTest, TheWorkedExampleIsShownAndStoredInMadde7)
{
    // Variant 1 keeps the current indices of published ones as 0.
    const struct
    {
        ServiceVariant variant;
        const char *stored;
    } cases[] = {{ServiceVariant::V1, "720.00|0|0"},
                 {ServiceVariant::V2, "720.00|110|105"},
                 {ServiceVariant::V3, "720.00|110|105"}};
    for (const auto &[variant, stored] : cases) {
        SCOPED_TRACE(stored);
        Madde5aPage *page = silent(variant);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->LBPnSonuc->text(), QStringLiteral("1,010"));
        EXPECT_EQ(page->LBPnSonuc1->text(), QStringLiteral("( 1,010 - 1 )"));
        EXPECT_EQ(page->LBAn->text(), QStringLiteral("80.000,00 TL"));
        EXPECT_EQ(page->LBFnSonuc->text(), QStringLiteral("720,00 TL"));
        EXPECT_EQ(page->LBIn->text(), QStringLiteral("120,00"));
        // The base value of 28 is NULL in the database and is shown as zero, not as an empty
        // label.
        EXPECT_EQ(page->LBMo->text(), QStringLiteral("0,00"));
        EXPECT_EQ(shownCodes(*page), QStringList({"I", "19", "G", "28"}));
        EXPECT_EQ(page->MMadde5A->value(0, QStringLiteral("F1")).value<Decimal>(), Decimal(720));
        // isVisibleTo asks whether the button would show if the page did. In a silent run
        // isVisible would be false for each widget and prove nothing.
        EXPECT_FALSE(page->btnMesaj->isVisibleTo(page));
        CloseFiyatFarkiHizmetScreens();
        // The cast fixes two decimals, so the text comparison doesn't depend on the scale the
        // column is stored with.
        EXPECT_EQ(paymentColumns(QStringLiteral("MADDE7::numeric(12,2)::text, Y_ENDEKS, G_ENDEKS")),
                  QLatin1String(stored));
    }
    // The 28 index is missing, but a silent run tells nobody.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// With the fuel row the record's "b2" (other fuels) is kept in FIYAT_FARKI_B3
// and its "b3" (materials) in FIYAT_FARKI_B2: b2 = 0 and b3 = 0,40 typed
// there are shown under the record's names.
TEST_F(Madde5aPageTest, TheWeightsAreCaptionedAsTheContractRecordNamesThem)
{
    sql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_B2 = 0.4, FIYAT_FARKI_B3 = 0, "
                       "FIYAT_FARKI_C = 0 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    reopen();
    // Collects caption and value of the weights in screen order and skips a hidden one. It asks
    // isHidden, which holds only for widgets hidden on their own account, because the window
    // itself is not shown here.
    const auto shown = [](const Madde5aPage &page) {
        QStringList weights;
        for (int i = 1; i <= 6; ++i) {
            const auto *caption = page.findChild<QLabel *>(QStringLiteral("LBa%1_ad").arg(i));
            const auto *value = page.findChild<QLabel *>(QStringLiteral("LBa%1_y").arg(i));
            if (caption && !value->isHidden())
                weights << caption->text() + QLatin1Char(' ') + value->text();
        }
        return weights.join(QStringLiteral("  "));
    };
    Madde5aPage *page = silent(ServiceVariant::V3a);
    ASSERT_NE(page, nullptr);
    // The zero weights B2 and C are listed, so a weight is not hidden for being 0. Without the
    // fuel row B3 disappears, and the 0,40 is captioned B2 again.
    EXPECT_EQ(shown(*page),
              QStringLiteral("A1 = 0,10  A2 = 0,40  B1 = 0,20  B2 = 0,00  B3 = 0,40  C = 0,00"));
    CloseFiyatFarkiHizmetScreens();
    page = silent(ServiceVariant::V3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shown(*page), QStringLiteral("A1 = 0,10  A2 = 0,40  B1 = 0,20  B2 = 0,40  C = 0,00"));
}

TEST_F(Madde5aPageTest, FallingIndicesKeepTheAdvanceAndGiveADeduction)
{
    // The condition leaves out 28, whose base is NULL, so its ratio stays 0 and its weight of 0.1
    // adds nothing.
    sql(QStringLiteral("UPDATE FIYAT_FARKI_ENDEKS SET M12 = 90 WHERE M11 IS NOT NULL"));
    for (ServiceVariant variant : {ServiceVariant::V1, ServiceVariant::V2}) {
        Madde5aPage *page = silent(variant);
        ASSERT_NE(page, nullptr);
        // 0.1 + 0.4 × 0.9 + 0.2 × 0.9 + 0.2 × 0.9 = 0.82
        EXPECT_EQ(page->LBPnSonuc->text(), QStringLiteral("0,820"));
        // Pn is below 1, so the advance of 20,000 is not taken off: 100,000 × 0.9 × -0.18 =
        // -16,200.
        EXPECT_EQ(page->LBAn->text(), QStringLiteral("100.000,00 TL"));
        CloseFiyatFarkiHizmetScreens();
        EXPECT_EQ(paymentColumns(QStringLiteral("MADDE7::numeric(12,2)::text")), QStringLiteral("-16200.00"));
    }
}

TEST_F(Madde5aPageTest, TypedCurrentIndicesAreStoredAndComeBackOnReopening)
{
    sql(QStringLiteral("UPDATE DOSYA SET MADDE5_123 = 3 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    reopen();
    // Variant 1 keeps a manual entry's indices as the later variants do.
    for (ServiceVariant variant : {ServiceVariant::V1, ServiceVariant::V3}) {
        SCOPED_TRACE(static_cast<int>(variant));
        // Clears what the previous variant stored; otherwise the second round would open with 130
        // and 105 already filled in.
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET Y_ENDEKS = NULL, G_ENDEKS = NULL, M_ENDEKS = NULL"));
        Madde5aPage *page = silent(variant);
        ASSERT_NE(page, nullptr);
        EXPECT_NE(page->grdEndeksler->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Manual entry takes no published current value of 19, G and 28: the
        // user types them.
        EXPECT_EQ(page->LBGn->text(), QStringLiteral("0,00"));
        // The keys are typed into a real cell editor, which needs a shown and active window to get
        // the focus.
        page->window()->show();
        QApplication::setActiveWindow(page->window());
        // Finds the row by code and the column by name, so the test doesn't rely on positions in
        // the grid. The assertion is possible because the lambda returns nothing.
        const auto type = [page](const char *code, const QString &keys) {
            const int row = shownCodes(*page).indexOf(QLatin1String(code));
            ASSERT_GE(row, 0) << code;
            const int column = page->QEndeksler->columnIndex(QStringLiteral("GUN_ENDEKS"));
            TypeIntoCell(page->grdEndeksler, page->QEndeksler->index(row, column), keys);
        };
        type("19", QStringLiteral("130"));
        // Typed with a decimal comma and stored as a plain 105, as the check of the payment's
        // columns shows.
        type("G", QStringLiteral("105,00"));
        // 0.1 + 0.48 + 0.2 × 1.3 + 0.21 = 1.05; 80,000 × 0.9 × 0.05
        EXPECT_EQ(page->LBPnSonuc->text(), QStringLiteral("1,050"));
        EXPECT_EQ(page->LBFnSonuc->text(), QStringLiteral("3.600,00 TL"));
        CloseFiyatFarkiHizmetScreens();
        EXPECT_EQ(paymentColumns(QStringLiteral("Y_ENDEKS, G_ENDEKS, MADDE7::numeric(12,2)::text")),
                  QStringLiteral("130|105|3600.00"));

        // A new screen has no typed values in memory, so 130 and the amount can only come from the
        // payment's stored columns.
        page = silent(variant);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->LBYn->text(), QStringLiteral("130,00"));
        EXPECT_EQ(page->LBFnSonuc->text(), QStringLiteral("3.600,00 TL"));
        CloseFiyatFarkiHizmetScreens();
    }
}

TEST_F(Madde5aPageTest, TheFilesChosenIndicesCountOnlyWithChoiceTwo)
{
    const int chosen = scalar(QStringLiteral("INSERT INTO ENDEKS (ENDEKS_KODU, ENDEKS) VALUES ('X9', 'Seçilen') "
                                             "RETURNING ENDEKS_ID"))
                           .toInt();
    // A ratio of 1.5 against the 1.1 of 19, so label and amount both show which of the two was
    // used.
    sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M11, M12) VALUES (:e, 2023, 100, 150)"),
        {{QStringLiteral(":e"), chosen}});
    // This Y_ENDEKS belongs to the file and holds the ID of the chosen index. The payment's column
    // of the same name, read in other tests, holds an index value.
    sql(QStringLiteral("UPDATE DOSYA SET Y_ENDEKS = :e WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":e"), chosen}, {QStringLiteral(":f"), file}});
    reopen();
    Madde5aPage *page = silent(ServiceVariant::V2);
    ASSERT_NE(page, nullptr);
    // Choice 1 is still set: the file's own index is stored but 19 counts.
    EXPECT_EQ(page->LBYn->text(), QStringLiteral("110,00"));
    CloseFiyatFarkiHizmetScreens();

    sql(QStringLiteral("UPDATE DOSYA SET MADDE5_123 = 2 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    reopen();
    page = silent(ServiceVariant::V2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->LBYn->text(), QStringLiteral("150,00"));
    // 0.1 + 0.48 + 0.2 × 1.5 + 0.21 = 1.09; 80,000 × 0.9 × 0.09
    EXPECT_EQ(page->LBFnSonuc->text(), QStringLiteral("6.480,00 TL"));
    // The chosen code also gets a row in the grid, not just a place in the formula.
    EXPECT_TRUE(shownCodes(*page).contains(QStringLiteral("X9")));
}

// A file tendered after 2021-01-29 on 5b: the end month's index of a
// kind-15 item (110 against 100), 50 × 10 × 0.9 × 0.1 = 45; a second item
// without a base index adds nothing and is a missing index.
TEST_F(Madde5aPageTest, ElectronicCommunicationsSumsTheItemsDifferences)
{
    sql(QStringLiteral("UPDATE DOSYA SET MADDE5_ABC = 2 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    const int index = scalar(QStringLiteral("INSERT INTO ENDEKS (ENDEKS_KODU, ENDEKS) VALUES ('EH', 'Hat') "
                                            "RETURNING ENDEKS_ID"))
                          .toInt();
    const int unbased = scalar(QStringLiteral("INSERT INTO ENDEKS (ENDEKS_KODU, ENDEKS) VALUES ('EY', 'Yeni') "
                                              "RETURNING ENDEKS_ID"))
                            .toInt();
    // The second index has a current value but no base, so its item can't give a ratio.
    sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M11, M12) VALUES (:e, 2023, 100, 110), "
                       "(:u, 2023, NULL, 120)"),
        {{QStringLiteral(":e"), index}, {QStringLiteral(":u"), unbased}});
    // Kind 15 is what brings the items into the 5b list; each item is tied to its index through
    // ENDEKS_ID.
    row(payment, item(QStringLiteral("HAT"), 15, QStringLiteral("BIRIM_FIYATI, ENDEKS_ID"),
                      QStringLiteral("10, %1").arg(index)),
        QStringLiteral("MIKTAR = 50"));
    row(payment, item(QStringLiteral("YENI"), 15, QStringLiteral("BIRIM_FIYATI, ENDEKS_ID"),
                      QStringLiteral("10, %1").arg(unbased)),
        QStringLiteral("MIKTAR = 5"));
    reopen();
    ShowFiyatFarkiHizmet_2(1);
    TFrmFiyatFarkiHizmet *form = FiyatFarkiHizmetScreen(ServiceVariant::V2);
    ASSERT_NE(form, nullptr);
    Madde5bPage *page = form->findChild<Madde5bPage *>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(form->PC->isTabEnabled(TabMadde5b));
    // Both items are listed although only the first adds to the total.
    EXPECT_EQ(page->qElektronikHaberlesmeFF->rowCount(), 2);
    EXPECT_EQ(page->lblFiyatFarkiToplam->text(), QStringLiteral("45,00 TL"));
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(paymentColumns(QStringLiteral("MADDE7::numeric(12,2)::text")), QStringLiteral("45.00"));
    // The second item's missing base is not reported, because the screen runs silently.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A health item of 10 units at 100 in this payment (1,000) whose base index
// 150 was entered in an earlier payment: the new detail row starts with a
// current index of 0, so the difference is 0 until the user types 165:
// (165 / 150 - 1) × 0.9 × 1,000 = 90.
TEST_F(Madde5aPageTest, HealthItemsTakeTheirDifferenceFromTheTypedIndices)
{
    sql(QStringLiteral("UPDATE DOSYA SET MADDE5_ABC = 3 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    const int health = item(QStringLiteral("MUAYENE"), 3, QStringLiteral("BIRIM_FIYATI"), QStringLiteral("100"));
    // The payment's share is the total less the earlier quantity, 12 - 2 = 10 units.
    row(payment, health, QStringLiteral("TOPLAM_MIKTAR = 12, ONCEKI_MIKTAR = 2"));
    // Ends before the tested payment starts, which makes it the earlier one the base index is
    // taken from.
    const int earlier = addPayment(QStringLiteral("00"), QStringLiteral("2023-12-15"), QStringLiteral("2023-12-31"));
    // The earlier current index of 160 must not be carried over. If it were, the total would start
    // at (160 / 150 - 1) × 0.9 × 1,000 = 60 and not at 0.
    sql(QStringLiteral("INSERT INTO FF_SAGLIK_DETAY (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, GUNCEL_ENDEKS, TEMEL_ENDEKS) "
                       "VALUES (:f, :h, :p, 160, 150)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), earlier}, {QStringLiteral(":p"), health}});
    reopen();
    ShowFiyatFarkiHizmet_2(1);
    TFrmFiyatFarkiHizmet *form = FiyatFarkiHizmetScreen(ServiceVariant::V2);
    ASSERT_NE(form, nullptr);
    Madde5cPage *page = form->findChild<Madde5cPage *>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->qSaglikFF->rowCount(), 1);
    EXPECT_EQ(Decimal::fromVariant(page->qSaglikFF->value(0, QStringLiteral("TEMEL_ENDEKS"))), Decimal(150));
    EXPECT_EQ(page->lblFiyatFarkiToplam->text(), QStringLiteral("0,00 TL"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << "a silent run tells nobody";
    // Setting the cell in the model sends dataChanged like an edit in the grid. That stores the
    // value and recalculates the screen, so the label read next is already the new total.
    page->qSaglikFF->setData(page->qSaglikFF->index(0, page->qSaglikFF->columnIndex(QStringLiteral("GUNCEL_ENDEKS"))),
                             QVariant::fromValue(Decimal(165)));
    EXPECT_EQ(page->lblFiyatFarkiToplam->text(), QStringLiteral("90,00 TL"));
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(paymentColumns(QStringLiteral("MADDE7::numeric(12,2)::text")), QStringLiteral("90.00"));
}

TEST_F(Madde5aPageTest, AZeroHealthIndexIsToldOnceWhenTheScreenShows)
{
    sql(QStringLiteral("UPDATE DOSYA SET MADDE5_ABC = 3 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    // The item has no detail row in any earlier payment, so both its indices are missing when the
    // tab opens.
    row(payment, item(QStringLiteral("TAHLIL"), 3, QStringLiteral("BIRIM_FIYATI"), QStringLiteral("10")),
        QStringLiteral("TOPLAM_MIKTAR = 1"));
    reopen();
    ModalDriver driver;
    // Scripted before the screen opens, because the modal call further down returns only after the
    // window is closed.
    driver.then(QStringLiteral("FrmFiyatFarkiHizmet_2"), [](QWidget &window) {
        auto *form = qobject_cast<TFrmFiyatFarkiHizmet *>(&window);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->PC->currentIndex(), TabMadde5c);
        // A second run while the tab is visible passes the notice again; it must stay silent
        // because this payment has been told.
        form->FiyatFarkiHesapla();
        form->reject();
    });
    // With 0 the screen is really shown, so the tab gets its show event.
    ShowFiyatFarkiHizmet_2(0);
    EXPECT_TRUE(driver.done());
    // Compares the whole list, so a second copy of the message would fail the test as well.
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Eksik Endeks Mevcuttur..!\nGrid Üzerindeki Güncel Endeks ve Temel "
                                         "Endeks Alanlarından Giriş Yapabilirsiniz..")});
}

} // namespace

namespace {

// The index table's changes reach the amounts without a "Hesapla": all
// current indices set to 90 while it is open give Pn 0,820.
TEST_F(Madde5aPageTest, TheIndexTableRecomputesTheAmountsWhenItCloses)
{
    Madde5aPage *page = silent(ServiceVariant::V2);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->LBPnSonuc->text(), QStringLiteral("1,010"));
    ModalDriver driver;
    // The change is made while the index table is open, so the page can only pick it up after the
    // dialog returns. The dialog is closed with reject, so the recalculation must not depend on
    // how it was closed.
    driver.then(QStringLiteral("FrmFiyatFarkiEndeks"), [&](QWidget &w) {
        sql(QStringLiteral("UPDATE FIYAT_FARKI_ENDEKS SET M12 = 90 WHERE M11 IS NOT NULL"));
        static_cast<QDialog &>(w).reject();
    });
    page->AcFFendeksleri->trigger();
    EXPECT_TRUE(driver.done());
    // 0.1 + 0.4 × 0.9 + 0.2 × 0.9 + 0.2 × 0.9 = 0.82, since 28 still has no values.
    EXPECT_EQ(page->LBPnSonuc->text(), QStringLiteral("0,820"));
}

// The Pn digits are typed in the helper dialog; Pn shows them at once.
TEST_F(Madde5aPageTest, ThePnDigitsComeFromTheHelperDialog)
{
    Madde5aPage *page = silent(ServiceVariant::V2);
    ASSERT_NE(page, nullptr);
    // Sets the actions' visibility as just before the popup shows; the digits action is checked
    // before it is triggered.
    page->pmMadde5aPopup();
    ASSERT_TRUE(page->AcPnDegeriBasamakAyar->isVisible());
    ModalDriver driver;
    driver.then(QStringLiteral("FrmSgkPrim"), [&](QWidget &w) {
        // Replaces the old digit by keys as a user would, and leaves the field with Tab before the
        // button is clicked.
        auto *digits = w.findChild<AmountEdit *>(QStringLiteral("edDecimalFFKat"));
        digits->setFocus();
        digits->selectAll();
        QTest::keyClick(digits, Qt::Key_Delete);
        QTest::keyClicks(digits, QStringLiteral("5"));
        QTest::keyClick(digits, Qt::Key_Tab);
        w.findChild<QToolButton *>(QStringLiteral("BtnTamam"))->click();
    });
    page->AcPnDegeriBasamakAyar->trigger();
    EXPECT_TRUE(driver.done());
    // The new count is in the session value and the label is redrawn with it: the same Pn of 1.01,
    // now with five decimals.
    EXPECT_EQ(gDosyaDecimalFFKat, 5);
    EXPECT_EQ(page->LBPnSonuc->text(), QStringLiteral("1,01000"));
}

// On a locked payment, an archived file or with the tab hidden the popup
// offers only the index table.
TEST_F(Madde5aPageTest, ThePnDigitsAreOfferedOnlyWhereTheyMayChange)
{
    // Only the first case meets all conditions; each of the others breaks exactly one, so a
    // condition that was dropped would show up in its own row.
    const struct
    {
        const char *paymentSet, *fileSet;
        bool tabShown, offered;
    } cases[] = {{"KILITLI = 0", "ARSIV = 0", true, true},
                 {"KILITLI = 1", "ARSIV = 0", true, false},
                 {"KILITLI = 0", "ARSIV = 1", true, false},
                 {"KILITLI = 0", "ARSIV = 0", false, false}};
    for (const auto &c : cases) {
        // Both flags are written in each round, also when they are 0, because the previous round's
        // lock or archive mark is still in the database.
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET %1 WHERE HAKEDIS_ID = :h")
                .arg(QLatin1String(c.paymentSet)),
            {{QStringLiteral(":h"), payment}});
        sql(QStringLiteral("UPDATE DOSYA SET %1 WHERE DOSYA_ID = :f").arg(QLatin1String(c.fileSet)),
            {{QStringLiteral(":f"), file}});
        reopen();
        Madde5aPage *page = silent(ServiceVariant::V3a);
        ASSERT_NE(page, nullptr);
        // Changed after the screen is open but before the popup is prepared, as the tab's
        // visibility is asked for at that moment.
        FiyatFarkiHizmetScreen(ServiceVariant::V3a)->PC->setTabVisible(TabMadde5a, c.tabShown);
        page->pmMadde5aPopup();
        EXPECT_EQ(page->AcPnDegeriBasamakAyar->isVisible(), c.offered) << c.paymentSet << c.fileSet;
        // The index table is offered in all four cases, even on a locked payment.
        EXPECT_TRUE(page->AcFFendeksleri->isVisible());
        CloseFiyatFarkiHizmetScreens();
    }
}

} // namespace
