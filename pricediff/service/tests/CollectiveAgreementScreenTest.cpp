/*
 * Works variant 3a as a user would, with real key presses and clicks, to check how a typed TİS
 * amount and the profit and overhead shares reach the payment. Because Madde 6 is 0, the payment
 * box shows exactly the TİS amount plus the shares switched on. The tests compare three places:
 * the boxes on screen, the columns written while the form is open, and the payment amount stored
 * once the form is closed. A later opening then has to arrive at the same result from the stored
 * columns alone.
 */
#include "ServiceScreenFixture.h"

#include <QApplication>
#include <QTest>

namespace {

const QString kLocked = QStringLiteral(
    "Hakedişiniz Kilitli  ..! Değişiklik yapmak istiyorsanız kilidi kaldırmanız gerekli.");

// A Madde 6 file of a collective agreement, shown on variant 3a, with
// Madde 6 at 0 so the payment box holds what the agreement adds.
class AgreementScreen : public ServiceScreen
{
protected:
    void SetUp() override
    {
        ServiceScreen::SetUp();
        setFile(QStringLiteral("TIS_VAR = 1, YUKLENICI_KAR_ORANI = 10, SOZLESME_GIDERI = 5"));
        madde6(payment, QStringLiteral("0"));
    }

    TFrmFiyatFarkiHizmet *shown()
    {
        TFrmFiyatFarkiHizmet *form = silent();
        form->show();
        // Key presses and isVisible() checks need a window that is really on screen. A failure is
        // only recorded here, since an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }

    static void typeTis(TFrmFiyatFarkiHizmet *form, const QString &text)
    {
        // The action has to come first: the box is read-only until manual entry is chosen, and
        // keys typed before that would be lost.
        form->AcTISElleGiris->trigger();
        ASSERT_FALSE(form->LBF5->isReadOnly());
        form->LBF5->selectAll();
        QTest::keyClick(form->LBF5, Qt::Key_Delete);
        QTest::keyClicks(form->LBF5, text);
        // Tab leaves the box as a user does, and the pending events are then processed before the
        // caller reads boxes or columns.
        QTest::keyClick(form->LBF5, Qt::Key_Tab);
        QApplication::processEvents();
    }
};

TEST_F(AgreementScreen, ATypedTisIsStoredAsTypedAndPaid)
{
    TFrmFiyatFarkiHizmet *form = shown();
    EXPECT_TRUE(form->LBF5->isReadOnly()) << "the payroll's amount until one is typed";
    EXPECT_FALSE(form->AcTISOtoHesapla->isEnabled());
    EXPECT_EQ(form->LBF5->actions(),
              (QList<QAction *>{form->AcTISElleGiris, form->AcTISOtoHesapla}));
    // The text uses the Turkish form, a dot for thousands and a comma for decimals, and has to
    // arrive in the column as 12345.67.
    typeTis(form, QStringLiteral("12.345,67"));
    // The amount and its manual flag are read while the form is still open, so they are stored by
    // the entry itself and not by the closing.
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("TIS::numeric(18,2)::text, TIS_ELLE_GIRIS")),
              QStringLiteral("12345.67|1"));
    EXPECT_EQ(form->totals().tis.toString(2), QStringLiteral("12345.67"));
    EXPECT_EQ(form->EDFFSonuc->value(), Decimal::parse(u"12345.67"));
    form->reject();
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::numeric(18,2)::text, "
                                                     "TIS::numeric(18,2)::text")),
              QStringLiteral("12345.67|12345.67"));

    // The next opening starts from the typed amount, still open to typing.
    form = silent();
    EXPECT_EQ(form->LBF5->value(), Decimal::parse(u"12345.67"));
    EXPECT_FALSE(form->LBF5->isReadOnly());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(AgreementScreen, ALockedPaymentRefusesTheTypedTis)
{
    // The stored manual flag would normally leave the box open to typing, so a read-only box here
    // is due to the lock alone.
    setPayment(payment, QStringLiteral("KILITLI = 1, TIS = 50, TIS_ELLE_GIRIS = 1"));
    TFrmFiyatFarkiHizmet *form = shown();
    EXPECT_TRUE(form->LBF5->isReadOnly());
    form->AcTISElleGiris->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{kLocked});
    EXPECT_TRUE(form->LBF5->isReadOnly());
    EXPECT_EQ(form->totals().tis.toString(2), QStringLiteral("50.00"));
    EXPECT_FALSE(form->AcKar->isEnabled()) << "the switches are the payment's too";
    form->reject();
    // The screen still counts the 50, but closing it writes no payment amount to the locked
    // payment, which the last column shows as "-".
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("TIS::numeric(18,2)::text, TIS_ELLE_GIRIS, "
                                                     "FIYAT_FARKI_TUTARI")),
              QStringLiteral("50.00|1|-"));
}

// Profit 10 % and overhead 5 % of the TİS amount join the payment box, follow
// a newly typed TİS and stay with the payment.
TEST_F(AgreementScreen, ProfitAndOverheadFollowTheTisAndStayWithThePayment)
{
    // The manual flag makes the stored amount count in place of the payroll's.
    setPayment(payment, QStringLiteral("TIS = 1234.56, TIS_ELLE_GIRIS = 1"));
    TFrmFiyatFarkiHizmet *form = shown();
    EXPECT_EQ(form->EDFFSonuc->value(), Decimal::parse(u"1234.56"));
    for (const char *part : {"lblKar", "txtKar", "lblGenelGider", "txtGenelGider", "txtToplam"})
        EXPECT_FALSE(form->findChild<QWidget *>(QLatin1String(part))->isVisible()) << part;
    click(*form, "btnKar");
    click(*form, "btnGenelGider");
    // 10 % of 1234.56 is 123.456 and becomes 123.46; 5 % is 61.728 and becomes 61.73. With the TİS
    // amount they make 1419.75.
    EXPECT_EQ(form->txtKar->text(), QStringLiteral("123,46 TL"));
    EXPECT_EQ(form->txtGenelGider->text(), QStringLiteral("61,73 TL"));
    EXPECT_EQ(form->txtToplam->text(), QStringLiteral("1.419,75 TL"));
    EXPECT_EQ(form->EDFFSonuc->value(), Decimal::parse(u"1419.75"));
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FF_KAR_EKLE, FF_GENEL_GIDER_EKLE")),
              QStringLiteral("1|1"));

    // The switches stay on, so the new amount gives 2000 + 200 + 100 = 2300 without another click.
    typeTis(form, QStringLiteral("2000"));
    EXPECT_EQ(form->txtKar->value(), Decimal(200));
    EXPECT_EQ(form->txtGenelGider->value(), Decimal(100));
    EXPECT_EQ(form->EDFFSonuc->value(), Decimal(2300));

    // A second click takes only the profit away, which leaves 2000 + 100 = 2100. The total stays
    // visible as long as one share is on.
    click(*form, "btnKar");
    EXPECT_FALSE(form->lblKar->isVisible());
    EXPECT_FALSE(form->txtKar->isVisible());
    EXPECT_TRUE(form->txtToplam->isVisible()) << "overhead is still on";
    EXPECT_EQ(form->txtToplam->value(), Decimal(2100));
    EXPECT_EQ(form->profitOverhead().sum, Decimal(100));
    form->reject();
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FF_KAR_EKLE, FF_GENEL_GIDER_EKLE, "
                                                     "FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
              QStringLiteral("0|1|2100.00"));

    // Another workstation opening the payment adds the same.
    form = silent();
    // The new form has only the payment's columns to go by, so equal switches and an equal amount
    // show that nothing was kept in the old form alone.
    EXPECT_FALSE(form->AcKar->isChecked());
    EXPECT_TRUE(form->AcGenelGider->isChecked());
    EXPECT_EQ(form->totals().payable, Decimal(2100));
    CloseFiyatFarkiHizmetScreens();

    // Only a service file adds them; a goods file keeps the typed TİS alone.
    setFile(QStringLiteral("TEMIN_TURU = 2"));
    // The overhead switch is still stored as 1, yet the box starts unchecked and the 100 is left
    // out.
    form = silent();
    EXPECT_FALSE(form->AcGenelGider->isChecked());
    EXPECT_EQ(form->totals().payable, Decimal(2000));
}

} // namespace
