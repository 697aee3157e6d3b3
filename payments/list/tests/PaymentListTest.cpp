/*
 * Covers opening the payment list, adding payments, selecting one and the list's layout. The modal
 * tests queue window steps and dialog answers first, because ShowHakedisListesi returns only when
 * the list has closed; the results are then read from the database and the session globals. The
 * other tests build the list object directly and trigger its actions without a modal loop.
 */
#include "ModalDriver.h"
#include "PaymentTestSupport.h"
#include "Permissions.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "TFrmHakedisKaydi.h"
#include "TFrmHakedisListesi.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace {

// Asked after a new payment is saved in a file that already has others; Yes makes the new one
// active.
const QString kSelectQuestion =
    QStringLiteral("Hakediş Seçme İşlemi|Açılan Hakediş Üzerinde Çalışacak mısınız?");

// Starts with a file that has no payments; tests that need some add them and open the file again
// so the list sees them.
class PaymentList : public PaymentFixture
{
protected:
    // The record of a new payment is saved with the cover date typed.
    void saveRecordWhenItOpens()
    {
        // The step waits for a window of this name. The cast is unchecked, so the name must belong
        // to the class it casts to.
        driver.then(QStringLiteral("FrmHakedisKaydi"), [](QWidget &window) {
            auto &form = static_cast<TFrmHakedisKaydi &>(window);
            form.EDDUZENLEME_TARIHI->setDate(QDate(2024, 3, 5));
            form.AcKaydet->trigger();
        });
    }

    // Sorted by number, so the result can be compared as a list whatever order the rows were
    // locked in.
    QStringList lockedNumbers() const
    {
        return rowsOf(
            QStringLiteral(
                "SELECT HAKEDIS_NO FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f AND KILITLI = 1 "
                "ORDER BY HAKEDIS_NO"),
            {{QStringLiteral(":f"), file}});
    }

    ScriptedDialogs dialogs;
    ModalDriver driver;
};

TEST_F(PaymentList, FileWithoutPaymentsStartsNewByItselfAndSelectsTheSavedOne)
{
    // No step is queued for the list itself: the record window has to open without anyone
    // triggering the new action.
    saveRecordWhenItOpens();
    ShowHakedisListesi(1);
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    // With no other payment in the file there is nothing to choose between, so the new one is
    // selected without the question.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    ASSERT_EQ(paymentCount(), 1);
    EXPECT_EQ(gHakedisID, paymentId(QStringLiteral("01")));
    EXPECT_EQ(gHizliButonNo, 30);
    EXPECT_EQ(lockedNumbers(), QStringList{});
}

TEST_F(PaymentList, SecondPaymentAnsweredYesLocksTheOthersAndBecomesActive)
{
    addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"), QStringLiteral("2024-01-31"));
    dm->OpenDosya(file);
    // Triggering the new action opens the record window from inside this step, so the step that
    // saves the record must already be queued behind it when the list opens.
    driver.then(QStringLiteral("FrmHakedisListesi"), [](QWidget &window) {
        auto &list = static_cast<TFrmHakedisListesi &>(window);
        EXPECT_EQ(list.LblDosyaNo->text(), QStringLiteral("2024/7"));
        EXPECT_EQ(list.LblHakedisSayisi->text(), QStringLiteral("1 Hakediş"));
        list.AcYeni->trigger();
    });
    saveRecordWhenItOpens();
    dialogs.answer(mrYes);
    ShowHakedisListesi(1);
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_EQ(dialogs.messages(), QStringList{kSelectQuestion});
    // Yes locks the older payment and leaves the new one open; it also closes the list, so no
    // closing step is needed.
    EXPECT_EQ(lockedNumbers(), QStringList{QStringLiteral("01")});
    EXPECT_EQ(gHakedisID, paymentId(QStringLiteral("02")));
    EXPECT_EQ(gHizliButonNo, 30);
}

TEST_F(PaymentList, SecondPaymentAnsweredNoLocksNothingAndKeepsTheActivePayment)
{
    const int first = addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"),
                                 QStringLiteral("2024-01-31"));
    dm->OpenDosya(file);
    driver.then(QStringLiteral("FrmHakedisListesi"), [](QWidget &window) {
        auto &list = static_cast<TFrmHakedisListesi &>(window);
        list.AcYeni->trigger();
        // The trigger returns only after the record is saved and the question answered, so the
        // header must already count both payments.
        EXPECT_EQ(list.LblHakedisSayisi->text(), QStringLiteral("2 Hakediş"));
        // After No the list stays open and has to be closed here, or ShowHakedisListesi would not
        // return.
        list.AcKapat->trigger();
    });
    saveRecordWhenItOpens();
    dialogs.answer(mrNo);
    ShowHakedisListesi(1);
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_EQ(dialogs.messages(), QStringList{kSelectQuestion});
    EXPECT_EQ(paymentCount(), 2);
    EXPECT_EQ(lockedNumbers(), QStringList{});
    EXPECT_EQ(gHakedisID, first);
    // Stays 0 when the list is closed without selecting, against 30 after a selection.
    EXPECT_EQ(gHizliButonNo, 0);
}

TEST_F(PaymentList, EditIsOfferedForOpenPaymentsAndSelectWarnsAboutLaterOnes)
{
    const int first = addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"),
                                 QStringLiteral("2024-01-31"));
    addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29"));
    // The older payment is locked before the file is opened, so the list reads it as locked from
    // the start.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), first}});
    dm->OpenDosya(file);
    TFrmHakedisListesi list(1);
    EXPECT_TRUE(list.AcDuzelt->isEnabled());
    EXPECT_EQ(dm->QHakedisListesi->asInt(QStringLiteral("HAKEDIS_ID")), gHakedisID);

    // Only the current row moves, with no action triggered; the edit action has to follow it to
    // the locked payment.
    dm->QHakedisListesi->first();
    EXPECT_FALSE(list.AcDuzelt->isEnabled());
    list.acHakSec->trigger();
    EXPECT_EQ(gHakedisID, first);
    EXPECT_TRUE(gHakedisKilitli);
    // The warning appears because a later payment exists whose figures depend on this one.
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral(
                  "Herhangi bir değişiklik yaparsanız, sonraki hakedişlere yansıması için "
                  "işlemleriniz bittikten sonra burada bulunan \"Hakediş Güncelle\" düğmesine "
                  "basmanız gerekmektedir..!")});
}

// The dates take their width, the description what is left.
TEST_F(PaymentList, TheDescriptionTakesTheWidthTheDatesLeave)
{
    const int first = addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"),
                                 QStringLiteral("2024-01-31"));
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET ACIKLAMA = 'Ocak' WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), first}});
    dm->OpenDosya(file);
    TFrmHakedisListesi list(1);
    list.resize(1000, 500);
    // Column widths are settled during layout, so the window is shown and its events processed
    // before measuring.
    list.show();
    QCoreApplication::processEvents();
    QHeaderView *header = list.grHakedisListesi->horizontalHeader();
    // Columns are found through the data set's field index, which relies on the table showing the
    // fields in the same order.
    const int start = header->sectionSize(dm->QHakedisListesi->fieldIndex(QStringLiteral("BAS_TARIHI")));
    const int description =
        header->sectionSize(dm->QHakedisListesi->fieldIndex(QStringLiteral("AciklamaStr")));
    // Loose bounds within a 1000 pixel window leave room for different fonts and styles.
    EXPECT_LT(start, 200);
    EXPECT_GT(description, 400);
}

TEST_F(PaymentList, NewPaymentNeedsItsPermission)
{
    addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"), QStringLiteral("2024-01-31"));
    dm->OpenDosya(file);
    const int clerk =
        scalar(QStringLiteral("INSERT INTO USERS (AKTIF, BIRIM_ID, YETKI_TIPI, USER_NAME, SAHIBI) "
                              "VALUES (1, 1, 3, 'memur', 1) RETURNING USER_ID"))
            .toInt();
    // The session is switched to the clerk before the list is built. No window step is queued,
    // since the refusal must come before the record window opens.
    gUserID = clerk;
    gYetkiTipi = 3;
    TFrmHakedisListesi list(1);
    list.AcYeni->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{PermissionDeniedText()});
    EXPECT_EQ(paymentCount(), 1);
}

} // namespace
