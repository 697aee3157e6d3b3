/*
 * Drives the SGK premium dialog as a user would, from the buttons and popup of a price difference
 * screen or straight through ShowSgkPrim, and checks what reaches the database. A test opens a
 * screen, queues its steps on a ModalDriver and then opens the dialog; the steps run while the
 * dialog is up and have to close it. Afterwards the test compares the stored row, the recomputed
 * result and the messages that were collected. The screen number, the dialog's item and the
 * decimal places are globals shared with the code under test, so they are set before the call that
 * reads them.
 */
#include "AmountEdit.h"
#include "Madde6Fixture.h"
#include "Madde6PensionerTab.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "SessionSettings.h"
#include "TFrmSgkPrim.h"
#include "WholeNumberEdit.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// Compared whole, punctuation and spacing included, with the messages a locked payment raises.
const QString kLocked = QStringLiteral(
    "Hakedişiniz Kilitli  ..! Değişiklik yapmak istiyorsanız kilidi kaldırmanız gerekli.");

// The monthly item P01 pays two workers; its "/1" sub-item counts 2.5 days
// to deduct, which the monthly calculation takes while none are typed.
class SgkPrimDialog : public Madde6Fixture
{
protected:
    // The items and their quantities go in first and reopen() runs last, so the payment is opened
    // with them in place.
    void SetUp() override
    {
        Madde6Fixture::SetUp();
        monthly = labourItem(QStringLiteral("P01"), QStringLiteral("Temizlik Personeli"),
                             QStringLiteral("Ay"));
        const int missing = labourItem(QStringLiteral("P01/1"), QStringLiteral("Eksik Gün"),
                                       QStringLiteral("Gün"), monthly, 1);
        row(payment, monthly, QStringLiteral("MIKTAR = 2"));
        // The deduction is a negative quantity here, while the calculation reports it as positive
        // days: -2.5 becomes 2.5 in FFKESINTI_GUN.
        row(payment, missing, QStringLiteral("MIKTAR = -2.5"));
        reopen();
    }

    // The screen number is set after the base has reopened the payment, and again on each later
    // reopen. With another number an open variant 3 screen does not count as the live one, and the
    // item modes refuse.
    void reopen() override
    {
        Madde6Fixture::reopen();
        gFFEkranNo = 3;
    }

    // Opens the screen of the given variant and puts the focus on the monthly item, so a dialog
    // opened next works on P01 unless the test moves the focus.
    Madde6Page *screen(ServiceVariant variant = ServiceVariant::V3)
    {
        if (variant == ServiceVariant::V3a)
            ShowFiyatFarkiHizmet_3a(1);
        else
            ShowFiyatFarkiHizmet_3(1);
        Madde6Page *page = FiyatFarkiHizmetScreen(variant)->findChild<Madde6Page *>();
        focus(*page, monthly);
        return page;
    }

    // Dataset rows and grid rows share their numbers, so the row found in one can be selected in
    // the other. An id that is not listed leaves the selection as it was.
    static void focus(Madde6Page &page, int itemId)
    {
        for (int row = 0; row < page.QDosyaPoz->rowCount(); ++row)
            if (page.QDosyaPoz->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt() == itemId)
                page.grdDosyaPoz->selectRow(row);
    }

    // The cast is unchecked: pass only windows the driver hands over under the name FrmSgkPrim.
    static TFrmSgkPrim &dialog(QWidget &window) { return static_cast<TFrmSgkPrim &>(window); }

    // A missing button fails the test, but ASSERT_NE returns only from this helper; the calling
    // step goes on with its next line.
    static void click(QWidget &window, const char *button)
    {
        auto *b = window.findChild<QToolButton *>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    // Real key strokes replace the old text. The closing Tab takes the focus out of the box, which
    // QToolButton's click() would not do, so the entry is finished before a button acts on it.
    static void typeInto(AmountEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    // The stored quantity, days and flag of the monthly item, joined by "|", with "-" for a column
    // that holds nothing. The flag is 1 for typed days and 0 for computed ones. Without a matching
    // row the result is an empty string.
    QString quantities() const
    {
        return rowsOf(QStringLiteral("SELECT MIKTAR_MADDE6, FFKESINTI_GUN, FFKESINTI_GUN_FLG "
                                     "FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND "
                                     "DOSYA_POZ_ID = :p"),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), monthly}})
            .value(0);
    }

    // Column names cannot be bound as parameters, so they are put into the statement's text; the
    // ids are bound.
    QString rates(const QString &columns) const
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM POZ_GUNCEL_ISVEREN_ORANI WHERE HAKEDIS_ID = "
                                     ":h AND DOSYA_POZ_ID = :p")
                          .arg(columns),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), monthly}})
            .value(0);
    }

    // Reads the calculation's result on the page, whereas quantities() reads what is stored. The
    // tests need both to see that a stored change was also computed.
    static Decimal computedDays(const Madde6Page &page)
    {
        return fieldToDecimal(page.QDosyaFFMadde6Poz->value(0, QStringLiteral("FFKESINTI_GUN")));
    }

    // Collects the messages over the whole test: the texts add up and are not cleared between
    // openings.
    ScriptedDialogs dialogs;
    int monthly = 0;
};

TEST_F(SgkPrimDialog, ManualQuantitiesStartFromTheComputedDaysAndTypedOnesStay)
{
    Madde6Page *page = screen();
    EXPECT_EQ(computedDays(*page), Decimal::parse(u"2.5"));
    ASSERT_EQ(page->grdMadde6Poz->contextMenuPolicy(), Qt::ActionsContextMenu);

    // Stays empty if the step does not run, so the comparison below fails instead of passing on a
    // default value.
    std::optional<Decimal> shown;
    ModalDriver untouched;
    // The steps are queued before the click, because the click returns only after the dialog has
    // closed. done() then confirms that they ran.
    untouched.then(QStringLiteral("FrmSgkPrim"), [&](QWidget &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Elle Miktar Girişi"));
        EXPECT_TRUE(dialog(w).AcDegerleriSifirla->isVisible());
        shown = dialog(w).edFFKESINTI_GUN->value();
        click(w, "BtnTamam");
    });
    page->btnElleMiktarGirisi->click();
    EXPECT_TRUE(untouched.done());
    EXPECT_EQ(shown, Decimal::parse(u"2.5"));
    // Confirming without typing stores the proposed 2.5 days but leaves the flag at 0, so they
    // still count as computed; the quantity stays empty.
    EXPECT_EQ(quantities(), QStringLiteral("-|2.5|0"));

    // Typed through the result's popup, the days are the user's and the
    // recomputed item keeps them.
    ModalDriver typed;
    typed.then(QStringLiteral("FrmSgkPrim"), [&](QWidget &w) {
        typeInto(dialog(w).edFFKESINTI_GUN, QStringLiteral("5"));
        click(w, "BtnTamam");
    });
    page->pmMadde6->trigger();
    EXPECT_TRUE(typed.done());
    EXPECT_EQ(quantities(), QStringLiteral("-|5|1"));
    // The typed 5 now wins over the 2.5 days that the sub-item still holds.
    EXPECT_EQ(computedDays(*page), Decimal(5));

    // The reset brings every row back, stored at once, and the item is
    // computed again; "Vazgeç" afterwards changes nothing more.
    ModalDriver reset;
    reset.then(QStringLiteral("FrmSgkPrim"), [&](QWidget &w) {
        click(w, "BtnDegerleriSifirla");
        shown = dialog(w).edFFKESINTI_GUN->value();
        click(w, "BtnKapat");
    });
    page->btnElleMiktarGirisi->click();
    EXPECT_TRUE(reset.done());
    EXPECT_EQ(shown, Decimal::parse(u"2.5"));
    // The reset also writes the quantity, the item's two workers, where the first confirmation had
    // left it empty.
    EXPECT_EQ(quantities(), QStringLiteral("2|2.5|0"));
    EXPECT_EQ(computedDays(*page), Decimal::parse(u"2.5"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
}

// Normal staff's rates rose on 2024-06-01: the March 2024 tender keeps those
// of 2000, the February 2025 payment takes the new ones.
TEST_F(SgkPrimDialog, ThePremiumRatesResetToTheDatedRatesAndVazgecKeepsTheRow)
{
    sql(QStringLiteral(
        "INSERT INTO ISVEREN_PRIM_FARKLARI (SIGORTA_RISK_PRIM_ORAN, ISVEREN_ISSIZ_PRIM, GSS_PRIM, "
        "MAL_YAS_OLUM_PRIM, SSK_ISVEREN_ORANI, TARIH, PERSONEL_TIP) VALUES "
        "(2.25, 2, 7.5, 11, 22.75, '2024-06-01', 0)"));
    Madde6Page *page = screen();
    // 9 matches neither dated rate, so finding it in the box proves that the dialog reads the
    // stored row, and the 2 and 2.25 checked later can only come from the reset.
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET T_KISA_VADELI_S_PRIM = 9, "
                       "G_KISA_VADELI_S_PRIM = 9 WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), monthly}});

    std::optional<Decimal> before;
    ModalDriver cancelled;
    cancelled.then(QStringLiteral("FrmSgkPrim"), [&](QWidget &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("SGK Prim Oranı Değişikliği"));
        before = dialog(w).rateBox(QStringLiteral("T_KISA_VADELI_S_PRIM"))->value();
        click(w, "BtnDegerleriSifirla");
        EXPECT_EQ(dialog(w).rateBox(QStringLiteral("G_KISA_VADELI_S_PRIM"))->value(),
                  Decimal::parse(u"2.25"));
        // Typed after the reset and then abandoned: the reset is already stored, the 12 is not, so
        // the column must still read 11.
        typeInto(dialog(w).rateBox(QStringLiteral("T_MAL_YAS_OLUM_PRIM")), QStringLiteral("12"));
        click(w, "BtnKapat");
    });
    page->btnSGK->click();
    EXPECT_TRUE(cancelled.done());
    EXPECT_EQ(before, Decimal(9));
    // The T_ columns carry the tender's rates and the G_ columns the payment's: 2 against 2.25 for
    // the short-term premium, 22.5 against 22.75 for the employer's share.
    EXPECT_EQ(
        rates(QStringLiteral("T_KISA_VADELI_S_PRIM, G_KISA_VADELI_S_PRIM, "
                             "T_MAL_YAS_OLUM_PRIM, T_SSK_ISVEREN_ORANI, G_SSK_ISVEREN_ORANI")),
        QStringLiteral("2|2.25|11|22.5|22.75"));

    ModalDriver typed;
    typed.then(QStringLiteral("FrmSgkPrim"), [&](QWidget &w) {
        // Typed with a decimal comma, stored as 12.5.
        typeInto(dialog(w).rateBox(QStringLiteral("G_MAL_YAS_OLUM_PRIM")), QStringLiteral("12,5"));
        click(w, "BtnTamam");
    });
    page->btnSGK->click();
    EXPECT_TRUE(typed.done());
    EXPECT_EQ(rates(QStringLiteral("G_MAL_YAS_OLUM_PRIM")), QStringLiteral("12.5"));
}

TEST_F(SgkPrimDialog, ALockedPaymentStoresNothing)
{
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    reopen();
    Madde6Page *page = screen();
    // Read with the screen already open, so the comparison at the end covers only what the dialogs
    // do.
    const QString storedRates = rates(QStringLiteral("T_MAL_YAS_OLUM_PRIM, G_MAL_YAS_OLUM_PRIM"));
    ModalDriver driver;
    driver
        .then(QStringLiteral("FrmSgkPrim"),
              [&](QWidget &w) {
                  typeInto(dialog(w).rateBox(QStringLiteral("G_MAL_YAS_OLUM_PRIM")),
                           QStringLiteral("30"));
                  click(w, "BtnTamam");
                  click(w, "BtnDegerleriSifirla");
                  // A refused save or reset leaves the dialog open, so each step has to close it
                  // with BtnKapat.
                  EXPECT_TRUE(w.isVisible());
                  click(w, "BtnKapat");
              })
        .then(QStringLiteral("FrmSgkPrim"), [&](QWidget &w) {
            typeInto(dialog(w).edMIKTAR_MADDE6, QStringLiteral("7"));
            click(w, "BtnDegerleriSifirla");
            click(w, "BtnTamam");
            click(w, "BtnKapat");
        });
    page->btnSGK->click();
    page->btnElleMiktarGirisi->click();
    EXPECT_TRUE(driver.done());
    // Two dialogs with two refused buttons each, confirm and reset, give four equal messages.
    EXPECT_EQ(dialogs.texts(), QStringList(4, kLocked))
        << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rates(QStringLiteral("T_MAL_YAS_OLUM_PRIM, G_MAL_YAS_OLUM_PRIM")), storedRates);
    // Not even the computed days are stored, unlike on an open payment, where confirming alone
    // writes 2.5 and 0.
    EXPECT_EQ(quantities(), QStringLiteral("-|-|-"));
}

// Without the payment's screen the item modes have no item to work on:
// they refuse rather than edit the item an earlier opening left behind.
TEST_F(SgkPrimDialog, TheItemModesNeedTheLiveScreen)
{
    // Stands for the item left over from an earlier opening; no screen is open at this point.
    SgkPrimDosyaPozId = monthly;
    // Mode 2 is left out because it edits the decimal places and opens without an item.
    for (int mode : {0, 1, 4, 5, 6})
        ShowSgkPrim(mode);
    EXPECT_EQ(dialogs.texts(),
              QStringList(5, QStringLiteral("Fiyat Farkı Hesabı ekranında seçili bir kalem "
                                            "bulunamadı.")))
        << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    // With the number at 2, the variant 3 screen opened here is not taken as the live one, so a
    // sixth refusal follows.
    gFFEkranNo = 2;
    screen();
    ShowSgkPrim(1);
    EXPECT_EQ(dialogs.texts().size(), 6);
}

TEST_F(SgkPrimDialog, Variant3aIsTheLiveScreenWhileItIsShownOrVariant3IsNot)
{
    const int daily = labourItem(QStringLiteral("P02"), QStringLiteral("Günlük Personel"),
                                 QStringLiteral("Gün"));
    row(payment, daily, QStringLiteral("MIKTAR = 20"));
    screen(ServiceVariant::V3);
    TFrmFiyatFarkiHizmet *v3 = FiyatFarkiHizmetScreen(ServiceVariant::V3);
    EXPECT_EQ(SgkPrimLiveScreen(), v3);
    screen(ServiceVariant::V3a);
    TFrmFiyatFarkiHizmet *v3a = FiyatFarkiHizmetScreen(ServiceVariant::V3a);
    // Variant 3 is live in one of the four combinations, when it is shown and 3a is hidden. With
    // both hidden, 3a is still the answer.
    const struct
    {
        bool v3Shown, v3aShown;
        TFrmFiyatFarkiHizmet *live;
    } cases[] = {{false, false, v3a}, {true, false, v3}, {true, true, v3a}, {false, true, v3a}};
    for (const auto &c : cases) {
        v3->setVisible(c.v3Shown);
        v3a->setVisible(c.v3aShown);
        EXPECT_EQ(SgkPrimEkran3aMi(), c.live == v3a) << c.v3Shown << c.v3aShown;
        EXPECT_EQ(SgkPrimLiveScreen(), c.live) << c.v3Shown << c.v3aShown;
    }

    // The dialog takes its item from the screen that is live.
    focus(*v3a->findChild<Madde6Page *>(), daily);
    int item = 0;
    ModalDriver driver;
    // The global is read while the dialog is open; the same step serves both openings and
    // overwrites the item each time.
    const auto look = [&item](QWidget &w) {
        item = SgkPrimDosyaPozId;
        click(w, "BtnKapat");
    };
    driver.then(QStringLiteral("FrmSgkPrim"), look).then(QStringLiteral("FrmSgkPrim"), look);
    v3->show();
    v3a->show();
    ShowSgkPrim(1);
    EXPECT_EQ(item, daily);
    v3a->hide();
    ShowSgkPrim(1);
    EXPECT_EQ(item, monthly);
    EXPECT_TRUE(driver.done());
    v3->hide();
}

TEST_F(SgkPrimDialog, TheDecimalPlacesStoreAsTheFilesOwn)
{
    // A zero is shown as 2 in its box, while the 3 is shown as it stands.
    gDosyaDecimalTediye = 0;
    gDosyaDecimalIkramiye = 0;
    gDosyaDecimalFFKat = 3;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmSgkPrim"), [&](QWidget &w) {
        TFrmSgkPrim &d = dialog(w);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Pn Değeri Basamak Ayarları Değişikliği"));
        EXPECT_FALSE(d.AcDegerleriSifirla->isVisible());
        EXPECT_EQ(d.edDecimalTediye->number(), 2);
        EXPECT_EQ(d.edDecimalIkramiye->number(), 2);
        EXPECT_EQ(d.edDecimalFFKat->number(), 3);
        for (WholeNumberEdit *locked :
             {d.edDecimalOnBas, d.edDecimalBirimFiyat, d.edDecimalPursantaj})
            EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
        typeInto(d.edDecimalFFKat, QStringLiteral("5"));
        click(w, "BtnTamam");
    });
    ShowSgkPrim(2);
    EXPECT_TRUE(driver.done());
    // Zeroed so that the 5 and the 2 must come from the load. The 2 also shows that confirming
    // stores the proposed places, not just the typed ones.
    gDosyaDecimalFFKat = gDosyaDecimalTediye = 0;
    LoadDecimalSettings();
    EXPECT_EQ(gDosyaDecimalFFKat, 5);
    EXPECT_EQ(gDosyaDecimalTediye, 2);
    EXPECT_EQ(gDosyaDecimalIkramiye, 2);
}

// The popup of the monthly result offers the manual entry only where a
// monthly result holds the counts; the pensioner tab lists only retired
// items, and leaving it lists all again.
TEST_F(SgkPrimDialog, TheFocusedItemChoosesItsToolsAndThePensionerTabItsItems)
{
    const int daily =
        labourItem(QStringLiteral("P02"), QStringLiteral("Günlük Personel"), QStringLiteral("Gün"));
    // The last argument, 2, makes this a retired worker's item.
    const int retired = labourItem(QStringLiteral("P03"), QStringLiteral("Emekli Personel"),
                                   QStringLiteral("Ay"), 0, 0, 2);
    row(payment, daily, QStringLiteral("MIKTAR = 20"));
    row(payment, retired, QStringLiteral("MIKTAR = 1"));
    pensionerRateInForce();
    // A deduction stored for the retired item shows the pensioner tab; the
    // locked payment keeps it through the passes.
    screen();
    // An UPDATE changes nothing where no row exists, so the screen has been opened once before the
    // deduction is written. It is closed before the lock is set, and the payment is reopened after
    // it.
    CloseFiyatFarkiHizmetScreens();
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET TOPLAM_EMEKLI_KESINTI = 7 "
                       "WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), retired}});
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    reopen();
    Madde6Page *page = screen();
    EXPECT_EQ(page->grdMadde6Poz->contextMenuPolicy(), Qt::ActionsContextMenu);
    // isVisibleTo() asks whether the button would show with its page; isVisible() would also
    // depend on the windows and tabs around it.
    EXPECT_TRUE(page->btnAck3->isVisibleTo(page));
    focus(*page, daily);
    EXPECT_EQ(page->grdMadde6Poz->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(page->btnAck3->isVisibleTo(page));

    TFrmFiyatFarkiHizmet *form = FiyatFarkiHizmetScreen(ServiceVariant::V3);
    auto *pensioner = form->findChild<Madde6PensionerTab *>();
    ASSERT_NE(pensioner, nullptr);
    // The tab filters by hiding rows in its own grid, while the dataset keeps them all; the row
    // numbers match, so the codes can be read from the page.
    const auto listed = [&] {
        QStringList codes;
        for (int row = 0; row < page->QDosyaPoz->rowCount(); ++row)
            if (!pensioner->grdDosyaPoz->isRowHidden(row))
                codes << page->QDosyaPoz->value(row, QStringLiteral("KODU")).toString();
        return codes;
    };
    ASSERT_TRUE(form->PC->isTabVisible(TabEmekliPrim));
    form->PC->setCurrentIndex(TabEmekliPrim);
    ASSERT_EQ(form->PC->currentIndex(), TabEmekliPrim);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("P03")});
    // Entering the tab also moves the page's current row, from the daily item focused above to the
    // retired one.
    const int current = page->grdDosyaPoz->currentIndex().row();
    EXPECT_EQ(page->QDosyaPoz->value(current, QStringLiteral("DOSYA_POZ_ID")).toInt(), retired);
    EXPECT_TRUE(pensioner->Ack18->isVisible());
    EXPECT_FALSE(pensioner->Ack19->isVisible());
    form->PC->setCurrentIndex(TabMadde6);
    // P1 comes from the fixture. The list is in parentheses because the macro would otherwise
    // split it at its commas.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("P01"), QStringLiteral("P02"),
                                     QStringLiteral("P03"), QStringLiteral("P1")}));
}

} // namespace
