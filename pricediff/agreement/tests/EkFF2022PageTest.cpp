/*
 * Drives the "2022 Ek FF" tab with real key presses and checks two results side by side: the
 * totals held by the open screen and the rows in the EKFF2022 table. The fixture prepares the
 * payment, then shown() opens a variant 3 screen on the tab, and the tests find the page among the
 * form's children. Closing the screen is a step of its own, since the payment's total is checked
 * only after it. The Madde 6 amount of 100 is part of the expected totals.
 */
#include "EkFF2022Page.h"
#include "GridTyping.h"
#include "ServiceScreenFixture.h"
#include "SettingsStore.h"
#include "SqlDataSet.h"
#include "TopluIsPage.h"
#include "WebAddress.h"

#include <QLabel>

#include <QTest>

namespace {

// The file's additional payment (second, described "Ek Fiyat Farkı") with a
// Madde 6 amount of 100, its screen shown on the "2022 Ek FF" tab.
class EkFF2022PageTest : public ServiceScreen
{
protected:
    // The page factory is installed before a screen is opened, so that the tab gets its
    // EkFF2022Page when shown() asks for it. Without it the findChild calls in the tests would
    // return null.
    void SetUp() override
    {
        ServiceScreen::SetUp();
        InstallCollectiveAgreementArticles();
        payment = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                             QStringLiteral("2024-02-29"));
        setPayment(payment, QStringLiteral("ACIKLAMA = 'Ek Fiyat Farkı'"));
        madde6(payment, QStringLiteral("100"));
    }

    // Key presses and focus need a window that is really on show, hence the wait for exposure
    // before the tab is chosen. The check is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    TFrmFiyatFarkiHizmet *shown()
    {
        TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        form->PC->setCurrentIndex(TabEkFF2022);
        return form;
    }

    // Gives one string for each row with its columns joined by "|", in the order the rows were
    // inserted. The amount is read as text, so its two decimals are compared too: 5 comes back as
    // 5.00.
    QStringList stored() const
    {
        return rowsOf(QStringLiteral("SELECT KODU, ACIKLAMA, FFTUTAR::text FROM EKFF2022 WHERE "
                                     "HAKEDIS_ID = :h AND DOSYA_ID = :f ORDER BY ID"),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":f"), file}});
    }
};

// Typed rows are stored as typed and recompute the screen at once; deleting
// one recomputes too, and the close stores the total with the rows' sum.
TEST_F(EkFF2022PageTest, TypedRowsJoinThePaymentAtOnceAndADeletionLeavesIt)
{
    TFrmFiyatFarkiHizmet *form = shown();
    auto *page = form->findChild<EkFF2022Page *>();
    ASSERT_NE(page, nullptr);
    QTableView *grid = page->gvFF;
    // Columns are looked up by field name, so the test does not depend on their order in the
    // query.
    const int tutar = page->qEkFF2022->fieldIndex(QStringLiteral("FFTUTAR"));
    const int kodu = page->qEkFF2022->fieldIndex(QStringLiteral("KODU"));
    const int aciklama = page->qEkFF2022->fieldIndex(QStringLiteral("ACIKLAMA"));
    ASSERT_EQ(grid->model()->rowCount(), 1) << "the opening's default row";

    // The comma is the decimal sign when typing. The total is the Madde 6 amount and the row: 100
    // + 1000.50 = 1100.50.
    TypeIntoCell(grid, 0, tutar, QStringLiteral("1000,50"));
    EXPECT_EQ(form->totals().payable.toString(2), QStringLiteral("1100.50"));

    // The key goes to the grid itself, so the focus has to come back from the cell that was just
    // edited.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    TypeIntoCell(grid, 1, kodu, QStringLiteral("002"));
    TypeIntoCell(grid, 1, aciklama, QStringLiteral("Nisan farkı"));
    TypeIntoCell(grid, 1, tutar, QStringLiteral("2000,25"));
    // Both rows count now: 100 + 1000.50 + 2000.25 = 3100.75.
    EXPECT_EQ(form->totals().payable.toString(2), QStringLiteral("3100.75"));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("001|2022 Ek Fiyat Farkı|1000.50"),
                                     QStringLiteral("002|Nisan farkı|2000.25")}));

    grid->setFocus();
    // Ctrl+Delete works on the current row, so the second row is made current first. Taking its
    // 2000.25 away brings 3100.75 back to 1100.50.
    grid->setCurrentIndex(grid->model()->index(1, kodu));
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(form->totals().payable.toString(2), QStringLiteral("1100.50"));
    // The payment's own column is read after the close, which is when the total is written to it.
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("001|2022 Ek Fiyat Farkı|1000.50")});
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
              QStringLiteral("1100.50"));
}

// Enter goes on to the next cell, from a typed value too, so a new row is
// keyed from its first cell to its last where each value leaves the cursor.
TEST_F(EkFF2022PageTest, EnterGoesOnToTheNextCellSoARowIsKeyedInOneGo)
{
    TFrmFiyatFarkiHizmet *form = shown();
    auto *page = form->findChild<EkFF2022Page *>();
    ASSERT_NE(page, nullptr);
    QTableView *grid = page->gvFF;
    const int kodu = page->qEkFF2022->fieldIndex(QStringLiteral("KODU"));
    const int aciklama = page->qEkFF2022->fieldIndex(QStringLiteral("ACIKLAMA"));
    const int tutar = page->qEkFF2022->fieldIndex(QStringLiteral("FFTUTAR"));
    // Reads the current cell at the moment of the call, so the loop below follows the cursor
    // instead of a position fixed in advance.
    const auto at = [grid] {
        return QPair<int, int>(grid->currentIndex().row(), grid->currentIndex().column());
    };

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    // Insert puts the cursor on the first cell of the new row, with no click needed.
    ASSERT_EQ(at(), qMakePair(1, kodu));
    // No cell is selected between the values. If Enter failed to move on, the second value would
    // overwrite the first and the stored rows below would differ.
    for (const char *typed : {"002", "Nisan farkı", "2000,25"})
        TypeIntoCell(grid, at().first, at().second, QString::fromUtf8(typed));
    // The default row was left alone and is stored with 0.00, so the total is only 100 + 2000.25 =
    // 2100.25.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("001|2022 Ek Fiyat Farkı|0.00"),
                                     QStringLiteral("002|Nisan farkı|2000.25")}));
    EXPECT_EQ(form->totals().payable.toString(2), QStringLiteral("2100.25"));
    EXPECT_EQ(at(), qMakePair(1, tutar)) << "the grid's last cell stays";

    // On a cell, Enter moves on from the last cell of a row to the next row.
    grid->setCurrentIndex(grid->model()->index(0, tutar));
    // Return and the keypad's Enter are different key codes in Qt, so both are pressed: the first
    // wraps from the end of row 0 to the start of row 1, the second moves one cell to the right.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(at(), qMakePair(1, kodu));
    QTest::keyClick(grid, Qt::Key_Enter);
    EXPECT_EQ(at(), qMakePair(1, aciklama));
}

// The row is written straight to the table and the payment locked before the screen opens, so the
// page meets the lock from the start. Neither Insert nor Ctrl+Delete may change the row count, and
// the text and amount must be the same after the close.
TEST_F(EkFF2022PageTest, ALockedPaymentsRowsAreShownButNeverWritten)
{
    sql(QStringLiteral("INSERT INTO EKFF2022 (DOSYA_ID, HAKEDIS_ID, KODU, ACIKLAMA, FFTUTAR) "
                       "VALUES (:f, :h, '001', 'eski', 5)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
    setPayment(payment, QStringLiteral("KILITLI = 1"));
    TFrmFiyatFarkiHizmet *form = shown();
    auto *page = form->findChild<EkFF2022Page *>();
    ASSERT_NE(page, nullptr);
    QTableView *grid = page->gvFF;
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid->model()->rowCount(), 1);
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("001|eski|5.00")});
}

// Only a web address from the setting is offered, and a click opens it.
TEST_F(EkFF2022PageTest, TheHelpLinkOpensOnlyAWebAddressFromTheSetting)
{
    QList<QUrl> opened;
    // The opener is replaced so that no browser starts; the addresses it would have opened are
    // collected in the list instead.
    SetWebAddressOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    const struct
    {
        const char *setting;
        bool shown;
    } cases[] = {{"https://ornek.gov.tr/ekff", true},
                 {"ftp://ornek.gov.tr/x", false},
                 {"file:///etc/passwd", false},
                 {"", false}};
    for (const auto &c : cases) {
        // The setting is written before the screen is opened and the screen is closed at the end
        // of the pass, so each case gets a page built with its own value.
        WriteSettingStr(QStringLiteral("EKFF2022_YARDIM_ADRESI"), QLatin1String(c.setting),
                        ScopeGlobal, 0, 0);
        TFrmFiyatFarkiHizmet *form = shown();
        auto *page = form->findChild<EkFF2022Page *>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Label109->isVisible(), c.shown) << c.setting;
        if (c.shown) {
            EXPECT_EQ(page->Label109->text(), QStringLiteral("<a href=\"#\">Buraya Tıklayın</a>"));
            // Emitting the signal stands for a click. The link text carries only "#", so the
            // address that gets opened must come from the setting.
            emit page->Label109->linkActivated(QStringLiteral("#"));
        }
        CloseFiyatFarkiHizmetScreens();
    }
    // The replaced opener holds a reference to the local list and must not outlive this test.
    SetWebAddressOpener({});
    // Exactly one address in four passes: the refused ones opened nothing.
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://ornek.gov.tr/ekff"))});
}

} // namespace
