/*
 * Drives the payment record dialog through its own widgets against a database and checks what the
 * user is told and what is stored. A test seeds payments through the fixture, opens the file again
 * so that the payment list holds them, builds the form, and then compares the recorded message
 * boxes with the rows left behind. That order counts, because the form works from the file and
 * payment list as they stand when it is built. The last test adds a second connection on its own
 * thread to make two saves collide.
 */
#include "DateEdit.h"
#include "ModalDriver.h"
#include "PaymentTestSupport.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "TFrmHakedisKaydi.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QThread>

#include <future>
#include <thread>

namespace {

class PaymentRecordForm : public PaymentFixture
{
protected:
    // The user types over the field's whole text, as a clerk does, and
    // leaves it.
    static void typeDate(DateEdit *edit, const QString &text)
    {
        // Selecting the whole text lets the typing replace the old date instead of mixing with it.
        // Tab then leaves the field, and processEvents delivers whatever that posted before the
        // caller reads the result.
        edit->setFocus();
        edit->selectAll();
        TypeText(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // The recorded texts add up over a test, so checks after the first message read last() instead
    // of the whole list.
    ScriptedDialogs dialogs;
};

TEST_F(PaymentRecordForm, FirstPaymentOfAnEmptyFileIsPreparedAndSavedAsTheActiveOne)
{
    TFrmHakedisKaydi form(0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ekle"));
    EXPECT_EQ(form.EDHAKEDIS_NO->text(), QStringLiteral("01"));
    EXPECT_EQ(form.EDBAS_TARIHI->date(), QDate(2024, 1, 15));
    EXPECT_EQ(form.EDBIT_TARIHI->date(), QDate(2024, 1, 31));
    EXPECT_EQ(form.LBSozlesmeTarihi->text(), QStringLiteral("10.01.2024"));
    // Without a previous payment the labels show a word and dots, not an empty number or an
    // invalid date.
    EXPECT_EQ(form.LBHakedisNo->text(), QStringLiteral("Yok"));
    EXPECT_EQ(form.LBBasTarih->text(), QStringLiteral("....."));
    EXPECT_FALSE(form.cbTediye->isHidden());
    EXPECT_TRUE(form.gbSureUzatimGecikme->isHidden());

    // The cover date is still empty, so the save stops at its checks and the payment count stays
    // 0.
    form.AcKaydet->trigger();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Hakediş Düzenleme Tarihini Girmelisiniz.")});
    EXPECT_EQ(paymentCount(), 0);

    // Typed without its dots, as most clerks type a date.
    typeDate(form.EDDUZENLEME_TARIHI, QStringLiteral("05022024"));
    EXPECT_EQ(form.EDDUZENLEME_TARIHI->text(), QStringLiteral("05.02.2024"));
    form.AcKaydet->trigger();
    ASSERT_GT(form.savedHakedisId(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KAPAK_TARIHI::date::text FROM DOSYA_HAKEDIS "
                                    "WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), form.savedHakedisId()}})
                  .toString(),
              QStringLiteral("2024-02-05"));
    // The save also makes the new payment the active one. The globals and the current row of the
    // open list must name the same payment.
    EXPECT_EQ(gHakedisID, form.savedHakedisId());
    EXPECT_EQ(gHakedisNo, QStringLiteral("01"));
    EXPECT_EQ(dm->QHakedis->asInt(QStringLiteral("HAKEDIS_ID")), gHakedisID);
}

TEST_F(PaymentRecordForm, StartPickedBeforeThePreviousEndMovesAfterItAndTypedIsRefusedAtTheSave)
{
    addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"), QStringLiteral("2024-01-31"));
    dm->OpenDosya(file);
    TFrmHakedisKaydi form(0);
    EXPECT_EQ(form.LBHakedisNo->text(), QStringLiteral("01"));
    EXPECT_EQ(form.LBBitTarih->text(), QStringLiteral("31.01.2024"));
    EXPECT_EQ(form.EDHAKEDIS_NO->text(), QStringLiteral("02"));

    // 20.01 lies before the previous end 31.01, so the user is told once and the start moves to
    // the day after that end, 01.02.
    typeDate(form.EDBAS_TARIHI, QStringLiteral("20.01.2024"));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Hakediş Başlama Tarihiniz Bir Önceki Hakedişin Bitiş "
                                         "Tarihinden Küçük Eşit Olamaz!")});
    EXPECT_EQ(form.EDBAS_TARIHI->date(), QDate(2024, 2, 1));

    // 03.02 leaves 1 and 2 February uncovered. That gap is only reported; the typed date stays.
    typeDate(form.EDBAS_TARIHI, QStringLiteral("03.02.2024"));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Hakediş Başlama Tarihiniz Sıralı Değildir!"));
    EXPECT_EQ(form.EDBAS_TARIHI->date(), QDate(2024, 2, 3));

    // A date set in code is not moved to 01.02 as the typed one was, so the save has to refuse it.
    // The start equals the previous end, which counts as too early. The cover date is filled so
    // that its own refusal cannot come instead.
    form.EDBAS_TARIHI->setDate(QDate(2024, 1, 31));
    form.EDDUZENLEME_TARIHI->setDate(QDate(2024, 3, 1));
    form.AcKaydet->trigger();
    EXPECT_EQ(
        dialogs.texts().last(),
        QStringLiteral(
            "Önceki hakediş bitiş tarihinden daha küçük başlangıç tarihli hakediş açamazsınız !"));
    EXPECT_EQ(form.savedHakedisId(), 0);
    EXPECT_EQ(paymentCount(), 1);
}

TEST_F(PaymentRecordForm, EndPastTheWorkEndAndItsExtensionsShowsTheDelayGroup)
{
    const int last = addPayment(QStringLiteral("01"), QStringLiteral("2024-11-01"),
                                QStringLiteral("2024-11-30"));
    // The stored answer to the delay question; the form has to come up with the yes button checked
    // from it.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET GECIKMEVAR = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), last}});
    dm->OpenDosya(file);
    TFrmHakedisKaydi form(last);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Düzelt"));
    EXPECT_FALSE(form.gbSureUzatimGecikme->isHidden());
    EXPECT_EQ(form.LBGecikme->text(),
              QStringLiteral("Hakediş Tarihi İşin bitiş Tarihinden Büyük..!       Süre "
                             "Uzatımı ve/veya Gecikme Cezası Uygulanmalı."));
    EXPECT_TRUE(form.rgGecikmeEvet->isChecked());

    // The extension is added while the form is open. Changing the end date makes the form look
    // again: ten more days carry the work end past 29.11, so the group hides and the answer falls
    // back to no.
    sql(QStringLiteral("INSERT INTO DOSYA_SURE_UZATIM (DOSYA_ID, OLURUN_TARIHI, VERILEN_SURE) "
                       "VALUES (:f, '2024-11-10', 10)"),
        {{QStringLiteral(":f"), file}});
    form.EDBIT_TARIHI->setDate(QDate(2024, 11, 29));
    EXPECT_TRUE(form.gbSureUzatimGecikme->isHidden());
    EXPECT_TRUE(form.rgGecikmeHayir->isChecked());
}

TEST_F(PaymentRecordForm, SaveHandsTheDelayToTheSupplementaryApplications)
{
    QStringList calls;
    SetPaymentSupplementaryHooks(
        {[&](int id) { calls << QStringLiteral("clear %1").arg(id); },
         [&](int id, int page) { calls << QStringLiteral("open %1 %2").arg(id).arg(page); }});
    const int last = addPayment(QStringLiteral("01"), QStringLiteral("2024-11-01"),
                                QStringLiteral("2024-11-30"));
    dm->OpenDosya(file);
    {
        // Each block builds a new form, so its save starts from the row as the save before left
        // it.
        TFrmHakedisKaydi form(last);
        form.rgGecikmeEvet->setChecked(true);
        ASSERT_TRUE(form.AcKaydetExecute());
    }
    {
        TFrmHakedisKaydi form(last);
        form.rgGecikmeHayir->setChecked(true);
        ASSERT_TRUE(form.AcKaydetExecute());
    }
    {
        TFrmHakedisKaydi form(last);
        // This end no longer passes the work end, so no question is asked. The penalty is cleared
        // all the same, as it is after the answer no.
        form.EDBIT_TARIHI->setDate(QDate(2024, 11, 20));
        ASSERT_TRUE(form.AcKaydetExecute());
    }
    // The hooks are global and refer to the local list, so they are emptied before it goes out of
    // scope.
    SetPaymentSupplementaryHooks({});
    EXPECT_EQ(calls, (QStringList{QStringLiteral("open %1 3").arg(last),
                                  QStringLiteral("clear %1").arg(last),
                                  QStringLiteral("clear %1").arg(last)}));
}

TEST_F(PaymentRecordForm, BonusFlagWritesItsDescriptionAndClosingAsksAboutTypedChanges)
{
    const int last = addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"),
                                QStringLiteral("2024-01-31"));
    dm->OpenDosya(file);
    {
        TFrmHakedisKaydi form(last);
        form.reject();
        EXPECT_TRUE(dialogs.texts().isEmpty());
    }
    TFrmHakedisKaydi form(last);
    // The tick fills an empty description, and undoing it brings the empty text back.
    form.cbTediye->setChecked(true);
    EXPECT_EQ(form.EDACIKLAMA->toPlainText(), QStringLiteral("Tediye Bordrosu"));
    form.cbTediye->setChecked(false);
    EXPECT_EQ(form.EDACIKLAMA->toPlainText(), QString());
    // A typed description stays through a tick and its undoing.
    form.EDACIKLAMA->setFocus();
    TypeText(form.EDACIKLAMA, QStringLiteral("Aralık tediyesi"));
    QTest::mouseClick(form.cbTediye, Qt::LeftButton);
    EXPECT_TRUE(form.cbTediye->isChecked());
    EXPECT_EQ(form.EDACIKLAMA->toPlainText(), QStringLiteral("Aralık tediyesi"));
    QTest::mouseClick(form.cbTediye, Qt::LeftButton);
    EXPECT_EQ(form.EDACIKLAMA->toPlainText(), QStringLiteral("Aralık tediyesi"));

    form.EDACIKLAMA->setPlainText(QStringLiteral("Ocak dönemi"));
    // The answer is set first because the question comes up inside reject(). No leaves the row
    // unsaved, so the saved id stays 0.
    dialogs.answer(mrNo);
    form.reject();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Çıkış İşlemi|Yaptığınız değişiklikler henüz kayıt "
                                         "edilmemiştir.\nKayıt Edilsin Mi ?")});
    EXPECT_EQ(form.savedHakedisId(), 0);

    // Yes runs the save from within reject(), and the id is that of the edited payment, not a new
    // one.
    dialogs.answer(mrYes);
    form.reject();
    EXPECT_EQ(form.savedHakedisId(), last);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ACIKLAMA FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), last}})
                  .toString(),
              QStringLiteral("Ocak dönemi"));
}

TEST_F(PaymentRecordForm, TwoUsersSavingTheSameNumberAtOnceLeaveOneWithTheDatabaseError)
{
    addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"), QStringLiteral("2024-01-31"));
    dm->OpenDosya(file);
    TFrmHakedisKaydi form(0);
    form.EDDUZENLEME_TARIHI->setDate(QDate(2024, 3, 1));
    // The collision needs both users on 02, so the test stops here if the form proposes another
    // number.
    ASSERT_EQ(form.EDHAKEDIS_NO->text(), QStringLiteral("02"));

    // The other user's save is under way: its row exists but is not committed
    // when ours passes the checks, and commits while ours waits on the number.
    std::promise<void> inserted;
    // Qt allows a connection to be used only in the thread that created it, so the other user
    // opens one here.
    std::thread other([this, &inserted] {
        {
            QSqlDatabase db = openConnection(QStringLiteral("diger_kullanici"));
            QSqlQuery q(db);
            db.transaction();
            q.exec(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                  "BIT_TARIHI, TEDIYE) "
                                  "VALUES (%1, '02', '2024-02-01', '2024-02-29', 0)")
                       .arg(file));
            // Lets the main thread go on once the rival row exists; a save started earlier could
            // take the number first.
            inserted.set_value();
            // Waits until some session of this database is blocked on a lock, for at most 500
            // rounds of 20 ms, about ten seconds, so that join() is not held up for good if none
            // ever is.
            for (int i = 0; i < 500; ++i) {
                q.exec(QStringLiteral(
                    "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                    "AND datname = current_database()"));
                if (q.next() && q.value(0).toInt() > 0)
                    break;
                QThread::msleep(20);
            }
            db.commit();
        }
        // The inner block has ended, so the connection and query objects are gone, as
        // removeDatabase requires.
        QSqlDatabase::removeDatabase(QStringLiteral("diger_kullanici"));
    });
    inserted.get_future().wait();
    form.AcKaydet->trigger();
    // Joined before the ASSERT below, which returns on failure: destroying a thread that is still
    // joinable ends the program.
    other.join();

    ASSERT_EQ(dialogs.texts().size(), 1);
    const QString error = dialogs.texts().first();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Hata Oluştu..!\n"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("ix_dosya_hakedis"))) << error.toStdString();
    EXPECT_EQ(form.savedHakedisId(), 0);
    // The seeded payment and the other user's 02 remain; ours added nothing.
    EXPECT_EQ(paymentCount(), 2);
}

} // namespace
