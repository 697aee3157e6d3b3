/*
 * Drives the item form through TestKindForm and checks dialogs, page state and stored rows. Most
 * tests make a file, open it, prepare a form without its modal loop, fill it and call the Execute
 * methods directly; the first one runs the real modal window through ModalDriver. Messages are
 * caught by ScriptedDialogs, which also supplies the scripted answers. The form reads the open
 * file while it is being prepared, so openFile has to come before prepared. gKalemFormu outlives
 * the single form, so a test that depends on its typing flag resets it.
 */
#include "TestKindForm.h"
#include "ItemTestSupport.h"

#include "MemTable.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ItemForm : public ItemTest
{
protected:
    // The form is prepared but not run modally, so a test can go on using it after it has accepted
    // or rejected.
    static std::unique_ptr<TestKindForm> prepared(bool addMode, int item = 0)
    {
        return preparedForm<TestKindForm>(addMode, item);
    }

    // Expects the form on page 0 and leaves it on page 1, where the quantity and amount editors
    // are. The name follows from the number: "A1" gives "Kalem A1".
    static void fill(TestKindForm &form, const QString &number, const QString &quantity = QStringLiteral("3"),
                     const QString &amount = QStringLiteral("10"))
    {
        typeInto(form.EDKodu, number);
        typeInto(form.EDTanimi, QStringLiteral("Kalem ") + number);
        form.AcIleriExecute();
        typeInto(form.EDMIKTAR, quantity);
        typeInto(form.EDTutar, amount);
    }

    // Tells presence, not a count: the result is 1 however many items carry the number.
    static int items(int file, const QString &number) { return itemId(file, number) > 0 ? 1 : 0; }

    ScriptedDialogs dialogs;
};

TEST_F(ItemForm, AnAddWithNewAfterSaveStoresTheItemAndOpensAFreshRow)
{
    const int file = newFile(QStringLiteral("F-1"));
    openFile(file);
    ModalDriver driver;
    // Queued before ShowTestKind, which blocks in the modal loop until the last step closes the
    // window.
    driver.then(QStringLiteral("ifrmDosyaPozKaydi"), [](QWidget &window) {
        auto &form = static_cast<TestKindForm &>(window);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Ekle"));
        // The test kind has a second page, so Kaydet is hidden at first and appears once fill has
        // stepped on to that page.
        EXPECT_FALSE(form.BtnKaydet->isVisible());
        EXPECT_FALSE(form.AcBul->isEnabled()) << "the item pool comes later";
        fill(form, QStringLiteral("A1"));
        EXPECT_TRUE(form.BtnKaydet->isVisible());
        form.EDKayitEkle->setChecked(true);
        // Goes through the action as a click would. The form has to stay visible, on page 0 with
        // an empty number and a row in insert state.
        form.AcKaydet->trigger();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.PCPozKaydi->currentIndex(), 0);
        EXPECT_EQ(form.EDKodu->text(), QString());
        EXPECT_EQ(form.qDosyaPoz->state(), SqlDataSet::State::Insert);
        // Ends the modal loop and drops the fresh row, so A1 is the only item this run stores.
        form.AcVazgec->trigger();
    });
    ShowTestKind(true);
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(dialogs.texts(), IsEmpty());

    const int id = scalar(QStringLiteral("SELECT DOSYA_POZ_ID FROM DOSYA_POZ WHERE KODU = 'A1'")).toInt();
    // Kind 11 comes from the form, quantity 3 from the default of fill. The list is closed here,
    // so the before-post hook leaves the original quantity alone.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT DOSYA_ID, PUANTAJ_CETVEL_ID, MIKTAR, ORJ_MIKTAR, DOSYA_IS_GRUP_ID "
                                    "FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), id}}),
              QStringList({QStringLiteral("%1|11|3|-|-1").arg(file)}))
        << "the original quantity follows only while the items list is open";
    // Selects only the exceptions, days not chosen or taken as half days. The single Saturday row
    // therefore also shows that the other stored days are chosen as full days.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT t.TATIL_TIPI, s.SECILI, s.YARIM_GUN_SEC FROM DOSYA_POZ_TATIL_SEC s "
                                    "JOIN TATIL_TIP t ON t.TIP_ID = s.TATIL_TIP_ID WHERE s.DOSYA_POZ_ID = :p "
                                    "AND (s.SECILI = 0 OR s.YARIM_GUN_SEC = 1)"),
                     {{QStringLiteral(":p"), id}}),
              QStringList({QStringLiteral("Cumartesi|0|0")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ACIKLAMA FROM LOGTAKIP WHERE TABLOID = :p"), {{QStringLiteral(":p"), id}})
                  .toString(),
              QStringLiteral("Dosya Kalem Ekleme:A1 - Kalem A1"));
}

TEST_F(ItemForm, ATakenNumberIsRefusedOnTheFirstPageButStoredInAnotherFile)
{
    const int file = newFile(QStringLiteral("D-1"));
    const int other = newFile(QStringLiteral("D-2"));
    newItem(file, QStringLiteral("A1"), 11);
    openFile(file);
    auto form = prepared(true);
    // Leaves the form on page 1, so Kaydet is pressed one page after the field that fails.
    fill(*form, QStringLiteral("A1"));
    form->AcKaydetExecute();
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Aynı Kalem Kodlu Kayıt Mevcuttur! Lütfen Yeni Bir Kalem Kodu Giriniz.")));
    EXPECT_EQ(form->PCPozKaydi->currentIndex(), 0);
    EXPECT_EQ(form->focusWidget(), form->EDKodu);
    // Page 0 lies before the page of the save, so showFailedField has to bring İleri back and hide
    // Kaydet.
    EXPECT_TRUE(form->AcIleri->isEnabled());
    EXPECT_FALSE(form->BtnKaydet->isVisible());
    EXPECT_EQ(form->result(), 0);
    EXPECT_EQ(items(file, QStringLiteral("A1")), 1);

    // The second form is prepared after the switch and so checks the number against D-2, where A1
    // is free.
    openFile(other);
    auto second = prepared(true);
    fill(*second, QStringLiteral("A1"));
    second->AcKaydetExecute();
    EXPECT_EQ(second->result(), int(QDialog::Accepted));
    EXPECT_EQ(items(other, QStringLiteral("A1")), 1);
}

TEST_F(ItemForm, AnEmptyFieldShowsItsPageAndTakesTheFocus)
{
    openFile(newFile(QStringLiteral("E-1")));
    struct Case
    {
        const char *name;
        QString quantity, amount;
        QStringList messages;
    };
    // Each case tests the one editor its message names. The amount is not bound to a field, so 0
    // counts as empty; the quantity is bound and is empty only without a value.
    const Case cases[] = {
        {"unbound amount at 0 is empty, bound quantity at 0 passes", QStringLiteral("0"), QStringLiteral("0"),
         {QStringLiteral("Tutar Giriniz!")}},
        {"a bound field without a value is empty", QString(), QStringLiteral("5"),
         {QStringLiteral("Miktar Giriniz!")}},
        {"unbound amount without a value is empty", QStringLiteral("1"), QString(),
         {QStringLiteral("Tutar Giriniz!")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs local;
        auto form = prepared(true);
        fill(*form, QStringLiteral("E1"), c.quantity, c.amount);
        // The field is set to null directly, so the case does not depend on what an emptied editor
        // writes to the row.
        if (c.quantity.isEmpty())
            form->qDosyaPoz->setValue(QStringLiteral("MIKTAR"), QVariant());
        // Back to page 0, so that the move to page 1 can only come from the check.
        form->PCPozKaydi->setCurrentIndex(0);
        EXPECT_TRUE(form->BosAlanKontrol(c.messages.first() == QStringLiteral("Tutar Giriniz!")
                                             ? static_cast<QWidget *>(form->EDTutar)
                                             : form->EDMIKTAR,
                                         c.messages.first(), 1));
        EXPECT_EQ(local.texts(), c.messages);
        EXPECT_EQ(form->PCPozKaydi->currentIndex(), 1);
        EXPECT_EQ(form->focusWidget(),
                  c.messages.first() == QStringLiteral("Tutar Giriniz!") ? form->EDTutar : form->EDMIKTAR);
    }
    // A bound 0 is a value: the quantity check passes and the save goes on.
    ScriptedDialogs local;
    auto form = prepared(true);
    fill(*form, QStringLiteral("E2"), QStringLiteral("0"), QStringLiteral("4"));
    form->AcKaydetExecute();
    EXPECT_THAT(local.texts(), IsEmpty());
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
}

TEST_F(ItemForm, EditingAnItemWithQuantitiesAsksTwiceAfterTypingAndNoStoresNothing)
{
    const int file = newFile(QStringLiteral("Q-1"));
    const int payment = newPayment(file, QStringLiteral("2024-01-15"));
    const int item = newItem(file, QStringLiteral("Q1"), 11, QStringLiteral("MIKTAR"), QStringLiteral("2"));
    // A quantity row under a payment is what makes the save of this item ask its questions.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID) VALUES (:h, :p)"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
    openFile(file);
    // With the list on the item, ItemToEdit returns its id, the same way an opener finds it.
    listOpenOn(item);
    const QString tanim = QStringLiteral("SELECT TANIMI FROM DOSYA_POZ WHERE DOSYA_POZ_ID = %1").arg(item);

    struct Case
    {
        const char *name;
        QList<int> answers;
        int asked;
        QString stored;
    };
    // The first no ends the questions, so one answer is used up there; only two yeses let the new
    // name through.
    const Case cases[] = {
        {"no to the first", {mrNo}, 1, QStringLiteral("Kalem Q1")},
        {"no to the last", {mrYes, mrNo}, 2, QStringLiteral("Kalem Q1")},
        {"yes to both", {mrYes, mrYes}, 2, QStringLiteral("Yeni Tanım")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs local;
        for (int answer : c.answers)
            local.answer(answer);
        // The flag is global, so typing from an earlier case would otherwise still count.
        gKalemFormu.degisti = false;
        auto form = prepared(false, ItemToEdit());
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Düzelt"));
        EXPECT_EQ(form->EDKodu->text(), QStringLiteral("Q1"));
        EXPECT_FALSE(form->AcGeri->isEnabled());
        // Types with key events, which the form's event filter turns into degisti; the next check
        // relies on that.
        typeInto(form->EDTanimi, QStringLiteral("Yeni Tanım"));
        EXPECT_TRUE(gKalemFormu.degisti);
        form->AcIleriExecute();
        // The amount is not bound and starts empty even for a stored item, so it is filled in for
        // the save to pass the kind's checks.
        typeInto(form->EDTutar, QStringLiteral("1"));
        form->AcKaydetExecute();
        EXPECT_EQ(local.texts().size(), c.asked);
        EXPECT_EQ(scalar(tanim).toString(), c.stored);
        if (c.stored != QStringLiteral("Yeni Tanım")) {
            EXPECT_EQ(form->result(), int(QDialog::Rejected));
            // Goes through refusedAfterTyping_: the save notes the refusal and done clears the
            // flag.
            EXPECT_FALSE(gKalemFormu.degisti) << "a refused save forgets the typing";
        }
        // Puts the old name back, so the next case starts from the same row.
        sql(QStringLiteral("UPDATE DOSYA_POZ SET TANIMI = 'Kalem Q1' WHERE DOSYA_POZ_ID = %1").arg(item));
    }

    // Without typing nothing is asked.
    ScriptedDialogs local;
    gKalemFormu.degisti = false;
    auto form = prepared(false, item);
    form->AcIleriExecute();
    // Set by code and not typed, so no key event marks the item as changed and the same save asks
    // nothing.
    form->EDTutar->setValue(Decimal(1));
    form->AcKaydetExecute();
    EXPECT_THAT(local.texts(), IsEmpty());
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
}

TEST_F(ItemForm, AFailingPostKeepsTheFormOpenWithTheDatabasesText)
{
    const int file = newFile(QStringLiteral("Y-1"));
    // Y1 already holds fuel type 3, so a second item of the file with 3 is refused when it is
    // posted.
    newItem(file, QStringLiteral("Y1"), 10, QStringLiteral("AKARYAKIT_ID"), QStringLiteral("3"));
    openFile(file);
    auto form = prepared(true);
    fill(*form, QStringLiteral("Y2"));
    form->qDosyaPoz->setValue(QStringLiteral("AKARYAKIT_ID"), 3);
    form->AcKaydetExecute();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Poz Kaydı Yapılamadı..!\rHata Mesajı: ")));
    EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("Tekrarlanan Akaryakıt Tipi")));
    EXPECT_EQ(form->result(), 0);
    EXPECT_EQ(form->PCPozKaydi->currentIndex(), 0);
    // The insert state shows that the form was not closed, since done would have cancelled the
    // row; result() alone cannot tell, as Rejected is 0 too.
    EXPECT_EQ(form->qDosyaPoz->state(), SqlDataSet::State::Insert);
    // The post failed first, so the kind's own writes were not reached.
    EXPECT_EQ(form->writes, 0);
    EXPECT_EQ(items(file, QStringLiteral("Y2")), 0);

    // A failing write of the kind undoes the stored item too.
    form->qDosyaPoz->setValue(QStringLiteral("AKARYAKIT_ID"), 4);
    // Type 4 is free, so now the item itself is stored and the failure comes from the kind's write
    // after it. The missing Y2 afterwards shows that both are in one transaction.
    form->failingWrite = QStringLiteral("Alt kalem yazılamadı");
    form->AcKaydetExecute();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Poz Kaydı Yapılamadı..!\rHata Mesajı: Alt kalem yazılamadı"));
    EXPECT_EQ(items(file, QStringLiteral("Y2")), 0);
    form->failingWrite.clear();
    // The same row is saved a third time without being filled again: the failed attempts have kept
    // its values.
    form->AcKaydetExecute();
    EXPECT_EQ(items(file, QStringLiteral("Y2")), 1);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
}

TEST_F(ItemForm, APoolCodeAlreadyHeldIsReportedAndTheItemStillStored)
{
    const int file = newFile(QStringLiteral("H-1"));
    // H1 is taken in the pool but not in the file, so the number check passes and only the copy to
    // the pool is refused.
    sql(QStringLiteral("INSERT INTO POZ (KODU, TANIMI) VALUES ('H1', 'Havuzdaki')"));
    openFile(file);
    auto form = prepared(true);
    fill(*form, QStringLiteral("H1"));
    form->CBPozKayitEkle->setChecked(true);
    form->AcKaydetExecute();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Mal/Hizmet Kalem Havuzunda \"H1\" Nolu Kayıt "
                                                            "Mevcuttur.\rAynı Kalem No İle Kayıt Yapamazsınız!")));
    // The item is stored before the pool is tried, and the refusal comes back as a text, so
    // nothing is undone.
    EXPECT_EQ(items(file, QStringLiteral("H1")), 1);
}

TEST_F(ItemForm, GeriOnTheFirstPageOfAnAddReturnsToTheKindDialog)
{
    openFile(newFile(QStringLiteral("G-1")));
    auto form = prepared(true);
    form->AcIleriExecute();
    // From page 1 Geri is only a step back and must leave geriDonuldu false; the second call, on
    // page 0, sets the flag and closes the form.
    form->AcGeriExecute();
    EXPECT_EQ(form->PCPozKaydi->currentIndex(), 0);
    EXPECT_FALSE(gKalemFormu.geriDonuldu);
    form->AcGeriExecute();
    EXPECT_TRUE(gKalemFormu.geriDonuldu);
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
}

} // namespace
