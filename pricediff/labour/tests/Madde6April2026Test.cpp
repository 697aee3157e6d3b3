/*
 * Tests the four April 2026 meal buttons of the service price difference screen: for which payment
 * dates they show, and what a click does. The payroll's dialogs are replaced by callbacks given to
 * SetApril2026MealDialogs, which stay set until replaced, so the fixture clears them before and
 * after each test. In the click test a callback changes the stored number of workers, and the
 * screen's F2 total then tells whether the screen was computed again.
 */
#include "April2026Meal.h"
#include "Madde6Fixture.h"
#include "Madde6Page.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "ProductHelpers.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TFrmFiyatFarkiHizmet.h"

#include <QTableView>
#include <QToolButton>

namespace {

// Two workers of a monthly item, 6000.00 each: F2 is 12000.00.
class Madde6April2026 : public Madde6Fixture
{
protected:
    // The item must exist before its quantity row, which refers to it. Only the payment's end
    // moves to April 2026; its start stays in February 2025, so the wage rise is still 26000 -
    // 20000 = 6000.00 a worker.
    void SetUp() override
    {
        Madde6Fixture::SetUp();
        SetApril2026MealDialogs({});
        monthly = labourItem(QStringLiteral("P01"), QStringLiteral("Temizlik Personeli"),
                             QStringLiteral("Ay"));
        quantity = row(payment, monthly, QStringLiteral("MIKTAR = 2"));
        endsOn(QStringLiteral("2026-04-30"));
    }

    // The callbacks capture local variables of the test body by reference, so they must not
    // outlive the test.
    void TearDown() override
    {
        SetApril2026MealDialogs({});
        Madde6Fixture::TearDown();
    }

    void endsOn(const QString &date)
    {
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET BIT_TARIHI = :d WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":d"), date}, {QStringLiteral(":h"), payment}});
        reopen();
    }

    // Changes the database only and does not reopen the payment, so an open screen keeps its old
    // total until it computes again.
    void workers(int count) const
    {
        sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET MIKTAR = :n, MIKTAR_MADDE6 = :n WHERE METRAJ_ID = :m"),
            {{QStringLiteral(":n"), count}, {QStringLiteral(":m"), quantity}});
    }

    static QToolButton *button(const QWidget &form, int number)
    {
        return form.findChild<QToolButton *>(QStringLiteral("btnNisan2026Hesap%1").arg(number));
    }

    // The buttons 1 to 4 the silent screen shows, as "1234".
    QString shownButtons(ServiceVariant variant = ServiceVariant::V3a)
    {
        if (variant == ServiceVariant::V3)
            ShowFiyatFarkiHizmet_3(1);
        else
            ShowFiyatFarkiHizmet_3a(1);
        QString shown;
        // isHidden() is asked because isVisible() is false for every child of a window that is not
        // on screen, whatever the button's own state.
        for (int number = 1; number <= 4; ++number)
            if (QToolButton *b = button(*FiyatFarkiHizmetScreen(variant), number);
                b && !b->isHidden())
                shown += QString::number(number);
        CloseFiyatFarkiHizmetScreens();
        return shown;
    }

    ScriptedDialogs dialogs;
    int monthly = 0;
    int quantity = 0;
};

TEST_F(Madde6April2026, TheItemButtonsShowForAPaymentEndingInApril2026)
{
    // The first and last day of April both count, and the days just outside do not. The last case
    // has the right month in the wrong year.
    const struct
    {
        const char *end;
        const char *shown;
    } cases[] = {{"2026-04-30", "1234"},
                 {"2026-04-01", "1234"},
                 {"2026-03-31", ""},
                 {"2026-05-01", ""},
                 {"2025-04-30", ""}};
    for (const auto &c : cases) {
        endsOn(QLatin1String(c.end));
        EXPECT_EQ(shownButtons(), QLatin1String(c.shown)) << c.end;
    }
    EXPECT_EQ(shownButtons(ServiceVariant::V3), QString()) << "variant 3 has none";
}

TEST_F(Madde6April2026, AnItemButtonPassesTheFocusedItemThenRecomputesTheShownScreen)
{
    QList<QPair<int, bool>> calls;
    // The step is queued before the screen opens, because the modal call at the end returns only
    // once the window has closed.
    ModalDriver driver;
    driver.then(QStringLiteral("FrmFiyatFarkiHizmet_3a"), [&](QWidget &window) {
        auto &form = static_cast<TFrmFiyatFarkiHizmet &>(window);
        Madde6Page *page = form.findChild<Madde6Page *>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(form.totals().f2, Decimal(12000));

        // Without the payroll's dialog: the refusal, and nothing recomputed.
        workers(3);
        // Three workers are stored by now, so a recompute would give 18000.00; an F2 of 12000.00
        // shows that none took place.
        button(form, 2)->click();
        EXPECT_EQ(dialogs.texts(), QStringList{UnavailableScreenText(
                                       QStringLiteral("Nisan 2026 Yemek İstisna Parametreleri"))});
        EXPECT_EQ(form.totals().f2, Decimal(12000));

        // The call is recorded before the workers are set, so the three calls store 1 + 3 = 4,
        // then 5, then 6 workers.
        SetApril2026MealDialogs({[&](int item, bool retired) {
                                     calls.append({item, retired});
                                     workers(calls.size() + 3);
                                 },
                                 {}});
        // With no current row in the list, button 1 passes item 0.
        page->grdDosyaPoz->setCurrentIndex(QModelIndex());
        button(form, 1)->click();
        EXPECT_EQ(form.totals().f2, Decimal(24000)) << "4 workers";
        // The recompute focuses the first item again.
        button(form, 3)->click();
        // Button 4 differs from button 3 in passing true for retired. It is the third call, so F2
        // becomes 6 x 6000 = 36000.00.
        button(form, 4)->click();
        EXPECT_EQ(calls, (QList<QPair<int, bool>>{{0, false}, {monthly, false}, {monthly, true}}));
        EXPECT_EQ(form.totals().f2, Decimal(36000)) << "6 workers";
        EXPECT_EQ(FiyatFarkiHizmetScreen(ServiceVariant::V3a), &form);
        EXPECT_TRUE(form.isVisible());
        form.AcKapat->trigger();
    });
    ShowFiyatFarkiHizmet_3a(0);
    // The expectations in the step count only if it ran, which this confirms. The single recorded
    // text is the refusal from button 2.
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(FiyatFarkiHizmetScreen(ServiceVariant::V3a), nullptr);
}

} // namespace
