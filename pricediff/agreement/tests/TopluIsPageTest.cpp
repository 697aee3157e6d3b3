/*
 * Types a payroll period on the collective-agreement tab, presses the calculate button and checks
 * what follows in the table, on the open screen and in the recorded dialogs. Opening the screen
 * already stores the tender date as the period, so the tests start from 2023-12-01 and look for a
 * change or for its absence. The second test covers the two refusals, an empty date and a locked
 * payment.
 */
#include "TopluIsPage.h"
#include "ServiceScreenFixture.h"

#include "DateEdit.h"

#include <QApplication>
#include <QTest>

namespace {

// Repeats the page's text word for word; the dialogs are compared exactly, so the two have to
// change together.
const QString kDonem =
    QStringLiteral("Brüt ücretin hesaplanmasında esas alınacak asgari ücret tarihini giriniz.");
const QString kLocked = QStringLiteral(
    "Hakedişiniz Kilitli  ..! Değişiklik yapmak istiyorsanız kilidi kaldırmanız gerekli.");

// A collective-agreement file in a payment starting 2024-09-01, whose
// period (the tender date, 2023-12-01) offers the KVSKP actions until a
// period from September 2024 on is chosen. The shipped employer's total
// premium rate is 22.5 up to 2024-08-31 and 22.75 from then on.
class TopluIsPageTest : public ServiceScreen
{
protected:
    // The file's flag and the second payment are in place before the reopen, which makes the
    // fixture work with them.
    void SetUp() override
    {
        ServiceScreen::SetUp();
        InstallCollectiveAgreementArticles();
        setFile(QStringLiteral("TIS_VAR = 1"));
        // The fixture's reopen selects this payment from now on.
        payment = september = addPayment(QStringLiteral("02"), QStringLiteral("2024-09-01"),
                                         QStringLiteral("2024-09-30"));
        reopen();
    }

    TFrmFiyatFarkiHizmet *shown(ServiceVariant variant)
    {
        TFrmFiyatFarkiHizmet *form = silent(variant);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        form->PC->setCurrentIndex(TabTopluIs);
        return form;
    }

    static TopluIsPage *page(TFrmFiyatFarkiHizmet *form)
    {
        return form->findChild<TopluIsPage *>();
    }

    // Clears the box and types without leaving it, so the button has to take over text that is
    // still being entered. An empty text leaves the box empty.
    static void typePeriod(TopluIsPage *page, const QString &text)
    {
        page->dtDonem->setFocus();
        page->dtDonem->selectAll();
        QTest::keyClick(page->dtDonem, Qt::Key_Delete);
        QTest::keyClicks(page->dtDonem, text);
    }

    // Lists all periods of the payment as "id|date", so a second row added beside the first would
    // show up as an extra entry.
    QStringList periods() const
    {
        return rowsOf(QStringLiteral("SELECT HAKEDISID, DONEM::date FROM BRUT_UCRET_DONEMI WHERE "
                                     "HAKEDISID = :h ORDER BY ID"),
                      {{QStringLiteral(":h"), september}});
    }

    int september = 0;
};

TEST_F(TopluIsPageTest, ANewPeriodIsStoredAndRecomputesTheScreenInPlace)
{
    for (ServiceVariant variant : {ServiceVariant::V3, ServiceVariant::V3a}) {
        // The period stored in the first pass would otherwise be found in the second, which
        // expects to start from the tender date again.
        sql(QStringLiteral("DELETE FROM BRUT_UCRET_DONEMI"));
        TFrmFiyatFarkiHizmet *form = shown(variant);
        TopluIsPage *agreement = page(form);
        ASSERT_NE(agreement, nullptr);
        EXPECT_TRUE(form->PC->isTabEnabled(TabTopluIs));
        EXPECT_EQ(form->dtDonem, agreement->dtDonem);
        EXPECT_EQ(agreement->dtDonem->date(), QDate(2023, 12, 1));
        EXPECT_EQ(form->premiumBaseRate(), Decimal::parse(u"22.5"));
        EXPECT_TRUE(form->AcKVSKPHesapla->isVisible());

        // The dialog list keeps growing over both passes, so only what is added after this point
        // is compared.
        const qsizetype before = dialogs.texts().size();
        agreement->btnDonem->click();
        EXPECT_EQ(dialogs.texts().mid(before), QStringList{kDonem});

        // The first day of the new rate is the boundary: 22.5 still holds on 2024-08-31, 22.75
        // from this date.
        typePeriod(agreement, QStringLiteral("01.09.2024"));
        agreement->btnDonemHesapla->click();
        // The same pointer shows that the screen was not closed and built anew.
        EXPECT_EQ(FiyatFarkiHizmetScreen(variant), form) << "the same screen, recomputed";
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(periods(),
                  QStringList{QString::number(september) + QStringLiteral("|2024-09-01")});
        EXPECT_EQ(form->premiumBaseRate(), Decimal::parse(u"22.75"));
        EXPECT_FALSE(form->AcKVSKPHesapla->isVisible());
        EXPECT_EQ(dialogs.texts().size(), before + 1) << "nothing else to say";
        form->reject();
    }
}

TEST_F(TopluIsPageTest, ALockedPaymentOrAMissingDateKeepsThePeriod)
{
    TFrmFiyatFarkiHizmet *form = shown(ServiceVariant::V3a);
    TopluIsPage *agreement = page(form);
    // An empty box gives an invalid date: the warning appears and the stored tender date stays.
    typePeriod(agreement, {});
    agreement->btnDonemHesapla->click();
    EXPECT_EQ(dialogs.texts(), QStringList{kDonem});
    EXPECT_EQ(periods(), QStringList{QString::number(september) + QStringLiteral("|2023-12-01")});
    form->reject();

    // The lock is set while no screen is open, and the page is looked up again because the new
    // opening has its own.
    setPayment(september, QStringLiteral("KILITLI = 1"));
    form = shown(ServiceVariant::V3a);
    agreement = page(form);
    EXPECT_TRUE(agreement->dtDonem->isReadOnly());
    // The box is read-only but the button can still be pressed, so the handler's own lock check is
    // what answers here.
    agreement->btnDonemHesapla->click();
    EXPECT_EQ(dialogs.texts(), (QStringList{kDonem, kLocked}));
    EXPECT_EQ(periods(), QStringList{QString::number(september) + QStringLiteral("|2023-12-01")});
    form->reject();
}

} // namespace
