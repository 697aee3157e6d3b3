/*
 * Checks which contract items and sub-items reach a payment's quantity rows through the pick list,
 * and what the user is told when a row cannot be stored. One table test asks the sub-item rule
 * directly; the others run the form against the database. In mode 1 the list is created, ticked,
 * transferred and freed by the caller, while in mode 0 the show call blocks, so a driver is queued
 * beforehand to press the buttons. Results are read back from HAKEDIS_METRAJ with SQL, and the
 * scripted dialogs collect message texts for the tests to compare.
 */
#include "ItemPick.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "QuantityFixture.h"
#include "QuantityRows.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "TFrmDosyaPozListe.h"

#include <QAction>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>

namespace {

// Each case is asked twice, once per target, because the same item can bring its sub-items into
// the green book and not into the wizard. Kind 1 without flags is such a case: true for the first,
// false for the second.
TEST(ItemPickRule, SubItemsComeWithOvertimeAllowancesLabourGroupsAndFuelDeduction)
{
    struct Case
    {
        PickFile file;
        PickItem item;
        bool greenBook;
        bool wizard;
    };
    // The values are positional: three file flags, the item's kind with up to two flags, then the
    // two expected answers. Flags left out are value-initialised or take their defaults. The two
    // rows with {1, true} differ in the first file flag alone, and the wizard's answer turns from
    // true to false with it, so the item's own flag is not enough there.
    const Case cases[] = {
        {{}, {11}, false, false},
        {{}, {1}, true, false},
        {{}, {2}, true, false},
        {{false, true, false}, {11}, true, false},
        {{false, false, true}, {11}, true, false},
        {{true, false, false}, {1, true}, true, true},
        {{true, false, false}, {11, false}, false, false},
        {{false, false, false}, {1, true}, true, false},
        {{}, {21}, true, true},
        {{}, {22, false, true}, true, true},
        {{}, {22}, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TransferBringsSubItems(c.file, c.item, PickTarget::GreenBook), c.greenBook)
            << c.item.kind;
        EXPECT_EQ(TransferBringsSubItems(c.file, c.item, PickTarget::Wizard), c.wizard)
            << c.item.kind;
    }
}

// The payment tests' service file without overtime or allowances, its first
// payment active and its green book open as the target.
class ItemPick : public QuantityFixture
{
protected:
    // The base SetUp calls this virtual method after it has added the payment, so the green book
    // is already open when a test body starts. Calling it again replaces the data set, and
    // pointers to the old one must not be kept.
    void reopen() override
    {
        QuantityFixture::reopen();
        greenBook = OpenQuantityRows(payment, 1);
    }

    // Sorting by code makes the comparisons independent of the order in which the transfer stored
    // the rows. The fixture's staff item shows up as P1.
    QStringList codesInPayment() const
    {
        return rowsOf(QStringLiteral("SELECT p.KODU FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p ON "
                                     "p.DOSYA_POZ_ID = m.DOSYA_POZ_ID WHERE m.HAKEDIS_ID = :h "
                                     "ORDER BY p.KODU"),
                      {{QStringLiteral(":h"), payment}});
    }

    // The green book's timer: when there are rows, tick all and transfer.
    void greenBookTransfer()
    {
        ShowDosyaPozListe(1, greenBook.get());
        TFrmDosyaPozListe *list = DosyaPozListe();
        // A failed ASSERT leaves just this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_NE(list, nullptr);
        if (list->MDosyaPoz->rowCount() > 0) {
            list->AcSecExecute();
            list->PozAktar(*greenBook);
        }
        FreeDosyaPozListe();
    }

    // The labour item P01 with its generated sub-items.
    int labourWithSubItems(const QString &columns = {}, const QString &values = {})
    {
        // The extra columns go to the main item alone. The sub-items point to it through POZ_ID,
        // which is how a test can find them again.
        const int labour = item(QStringLiteral("P01"), 1, columns, values);
        subItem(labour, QStringLiteral("P01/1"), 1);
        subItem(labour, QStringLiteral("P01/2"), 1);
        return labour;
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<SqlDataSet> greenBook;
};

// The kind 19 item has no quantity row, yet the list is expected to be empty, so having no row is
// not enough to be listed. The second run goes through the row-count check in greenBookTransfer
// and must neither add a row nor raise a message.
TEST_F(ItemPick, PaymentHoldingEveryItemListsNothingAndTransfersNothing)
{
    row(payment, staff);
    item(QStringLiteral("P19-STAFF"), 19);
    ShowDosyaPozListe(1, greenBook.get());
    EXPECT_EQ(DosyaPozListe()->MDosyaPoz->rowCount(), 0);
    EXPECT_EQ(DosyaPozListe()->windowTitle(),
              QStringLiteral("Sözleşme Pozları ve Birim Fiyatları"));
    FreeDosyaPozListe();
    greenBookTransfer();
    EXPECT_EQ(codesInPayment(), QStringList{QStringLiteral("P1")});
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(ItemPick, GreenBookBringsLabourSubItemsAndGroupedSheetRows)
{
    labourWithSubItems();
    const int group = item(QStringLiteral("S19"), 21);
    subItem(group, QStringLiteral("S19.2"), 21);
    subItem(group, QStringLiteral("S19.1"), 21);
    greenBookTransfer();
    EXPECT_EQ(codesInPayment(),
              QStringList({QStringLiteral("P01"), QStringLiteral("P01/1"), QStringLiteral("P01/2"),
                           QStringLiteral("P1"), QStringLiteral("S19"), QStringLiteral("S19.1"),
                           QStringLiteral("S19.2")}));
    // S19.2 was inserted before S19.1, but the sheet rows are expected with S19.1 first. The order
    // by t.ID therefore checks the order in which the sheet rows were created, not the order of
    // the items.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT p.KODU, t.POZ_ID = :g, t.G_1 IS NOT NULL FROM "
                                    "PUANTAJ_19 t JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = "
                                    "t.DOSYA_POZ_ID WHERE t.HAKEDIS_ID = :h ORDER BY t.ID"),
                     {{QStringLiteral(":g"), group}, {QStringLiteral(":h"), payment}}),
              QStringList({QStringLiteral("S19.1|true|true"), QStringLiteral("S19.2|true|true")}));
    // A second run adds no row a sub-item already has.
    QSqlQuery call(QSqlDatabase::database());
    ASSERT_SQL(call,
               exec(QStringLiteral("CALL SP_PUANTAJ_OLUSTUR(%1, %2, 21)").arg(payment).arg(group)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_19 WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), payment}})
                  .toInt(),
              2);
    // User 1 is the id reopen passes to OpenQuantityRows. Rows without a user are filtered out, so
    // this proves that no other user id was written, not that each row has one.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT DISTINCT USER_ID FROM HAKEDIS_METRAJ WHERE "
                                    "HAKEDIS_ID = :h AND USER_ID IS NOT NULL"),
                     {{QStringLiteral(":h"), payment}}),
              QStringList{QStringLiteral("1")});
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(ItemPick, WizardBringsLabourSubItemsOnlyWithOvertime)
{
    const int plain = labourWithSubItems();
    ModalDriver driver;
    // The handler has to be queued before the show call, which does not return until the modal
    // window closes.
    driver.then(QStringLiteral("FrmDosyaPozListe"), [](QWidget &window) {
        auto &list = static_cast<TFrmDosyaPozListe &>(window);
        list.AcSec->trigger();
        list.AcAktar->trigger();
    });
    ShowDosyaPozListe(0, greenBook.get());
    EXPECT_TRUE(driver.done());
    // Nothing left to pick: the list closed by itself.
    EXPECT_EQ(DosyaPozListe(), nullptr);
    EXPECT_EQ(codesInPayment(), QStringList({QStringLiteral("P01"), QStringLiteral("P1")}));

    // Emptying the payment makes P01 and P1 pickable again for the second pass, which differs by
    // the overtime flags on both the file and the item.
    sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ"));
    sql(QStringLiteral("UPDATE DOSYA SET FAZLA_MESAI_VAR = 1 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    sql(QStringLiteral("UPDATE DOSYA_POZ SET FAZLA_MESAI_VAR = 1 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), plain}});
    // The overtime flag was changed directly in the database, so the file must be opened again
    // before the list can see it.
    reopen();
    driver.then(QStringLiteral("FrmDosyaPozListe"), [](QWidget &window) {
        auto &list = static_cast<TFrmDosyaPozListe &>(window);
        // A double click ticks the row and transfers it at once.
        const int row =
            list.MDosyaPoz->value(0, QStringLiteral("KODU")).toString() == QStringLiteral("P01")
                ? 0
                : 1;
        // Only P01 is transferred here. P1 stays in the list, so the window does not close by
        // itself and the handler has to trigger AcKapat.
        emit list.grDosyaPoz->doubleClicked(list.MDosyaPoz->index(row, 1));
        list.AcKapat->trigger();
    });
    ShowDosyaPozListe(0, greenBook.get());
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(codesInPayment(), QStringList({QStringLiteral("P01"), QStringLiteral("P01/1"),
                                             QStringLiteral("P01/2")}));
}

// Z2 is the row that collides, and neither A1 nor P1 is stored after it, which shows that the walk
// stops at the first main item that fails. Once the list is read again Z2 is gone, and A1 and P1
// make up the two remaining rows.
TEST_F(ItemPick, MainItemThatCannotBeStoredEndsTheTransfer)
{
    const int second = item(QStringLiteral("Z2"), 11);
    item(QStringLiteral("A1"), 11);
    ShowDosyaPozListe(1, greenBook.get());
    TFrmDosyaPozListe *list = DosyaPozListe();
    list->AcSecExecute();
    EXPECT_EQ(list->BtnSecim->defaultAction(), list->AcKaldir);
    // Another user takes the first item into the payment meanwhile.
    row(payment, second);
    // The list was filled before the other row appeared, so it still offers Z2 as ticked and the
    // duplicate is found only when the row is stored.
    list->PozAktar(*greenBook);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(
        QStringLiteral("Tekrarlanan Mal/Hizmet Pozu..!\n Orjinal Hata Mesajı :")))
        << dialogs.texts().first().toStdString();
    EXPECT_EQ(codesInPayment(), QStringList({QStringLiteral("Z2")}));
    // The list is read again: what is left can still be picked.
    EXPECT_EQ(list->MDosyaPoz->rowCount(), 2);
    FreeDosyaPozListe();
}

// P01 itself has no row, so it is still listed although P01/1 has one. The duplicate costs one
// message, while P01/2 and the next main item P1 are still stored, unlike a failing main item,
// which ends the transfer.
TEST_F(ItemPick, SubItemThatCannotBeStoredIsReportedAndTheWalkGoesOn)
{
    const int labour = labourWithSubItems();
    const int missing = scalar(QStringLiteral("SELECT DOSYA_POZ_ID FROM DOSYA_POZ WHERE POZ_ID = "
                                              ":p AND KODU = 'P01/1'"),
                               {{QStringLiteral(":p"), labour}})
                            .toInt();
    // Left over from an earlier try: the sub-item already has its row.
    row(payment, missing);
    greenBookTransfer();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(
        QStringLiteral("Hakediş Metrajına Kayıt Edilemedi..!\n Orjinal Hata Mesajı :")))
        << dialogs.texts().first().toStdString();
    EXPECT_EQ(codesInPayment(), QStringList({QStringLiteral("P01"), QStringLiteral("P01/1"),
                                             QStringLiteral("P01/2"), QStringLiteral("P1")}));
}

} // namespace
