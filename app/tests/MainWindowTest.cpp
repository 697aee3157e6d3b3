/*
 * Triggers the main window's actions against a test database and checks which screen each one
 * reaches, what it asks or refuses first and which session values it leaves behind. Screens, the
 * browser and the process start are replaced by functions that append to one call list, so a test
 * compares that list and the dialog texts with what it expects. Each test begins as a standard
 * user without grants, with a file and a payment open, and changes globals or adds grant rows
 * before it triggers anything. A test can also attach code to a screen, which runs while that
 * screen counts as open and plays the part of the user in it.
 */
#include "AppError.h"
#include "AppExceptionHandler.h"
#include "DataModuleTest.h"
#include "DmDosya.h"
#include "FrmMain.h"
#include "MainActionTable.h"
#include "MainWindowGlobals.h"
#include "Permissions.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SqlRunner.h"

#include <QAction>
#include <QLabel>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The permission rows of this user number are deleted before each test, and grant() adds rows for
// it alone.
constexpr int kUser = 900;

// The two guard texts differ in one word, "Yapılamaz" here and "Yapamaz" below, so a comparison
// shows which of the two guards asked. The missing space after the full stop is part of the text.
const QString kGuardA = QStringLiteral("Bu Hakediş Kaydı Devam Eden İş Olarak Tanımlanmıştır."
                                       "Değişiklik Yapılamaz.Devam Etmek istiyor musunuz ?");
const QString kGuardB = QStringLiteral("Bu Hakediş Kaydı Devam Eden İş Olarak Tanımlanmıştır."
                                       "Değişiklik Yapamaz.Devam Etmek istiyor musunuz ?");

// Every screen opener the action table names, plus the process start and the
// browser, recorded instead of shown.
QStringList allOpeners()
{
    // Collected in a set, so an opener shared by several actions is registered once. Its order is
    // unspecified, which does not matter for registering.
    QSet<QString> names;
    for (const MainActionInfo &a : MainActionTable())
        for (const QString &o : a.openers)
            names.insert(o);
    return names.values();
}

class MainWindowTest : public DataModuleTest
{
protected:

    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM ZUSERYETKI WHERE USERID = :u"), {{":u", kUser}});
        ClearDosyaGlobals();
        gUserID = kUser;
        gUserName = QStringLiteral("ayse");
        gAdSoyad = QStringLiteral("Ayşe Yılmaz");
        // Type 3 is checked against the grant rows, while type 1 passes without them. With gSahibi
        // at 1 HideOwnerOnlyActions hides the owner-only actions, with 0 it shows them.
        gYetkiTipi = 3;
        gSahibi = 1;
        gHizliButonNo = 0;
        frm = std::make_unique<TFrmMain>();
        for (const QString &name : allOpeners()) {
            // The name is captured by value because the loop variable is gone when the opener
            // runs. The hook is looked up at call time, so a test can add one after SetUp. The
            // call is recorded before the hook runs, which keeps the list in opening order.
            frm->setOpener(name, [this, name](const QVariantList &args) -> QVariant {
                calls.append(name);
                arguments.append(args);
                if (const auto it = screens.constFind(name); it != screens.constEnd())
                    it.value()();
                // An access answer of 1 lets the file open; 0 and 2 are refused with different
                // texts.
                return name == QLatin1String("FileAccess") ? QVariant(1) : QVariant();
            });
        }
        frm->actions().setProcessStarter([this](const QString &program, const QStringList &args) {
            calls.append(QStringLiteral("start"));
            started = program;
            startArguments = args;
            // Read at call time, so a test can make the start fail by changing the member.
            return startSucceeds;
        });
        frm->actions().setUrlOpener([this](const QUrl &url) {
            calls.append(QStringLiteral("url"));
            openedUrl = url;
            return true;
        });
        activateFileAndPayment();
    }

    void TearDown() override
    {
        // Destroyed here rather than with the members: the lists declared after it would go first,
        // and the openers it holds write into them.
        frm.reset();
        ClearDosyaGlobals();
        // These three values are reset by hand after the file values, so that the next test does
        // not begin as this user.
        gYetkiTipi = 0;
        gSahibi = 0;
        gUserID = 0;
    }

    // The loops over the action table call this again before each action, because an earlier
    // action may have closed the file or changed the payment.
    void activateFileAndPayment()
    {
        gDosyaID = 1;
        gDosyaNo = QStringLiteral("2023/15");
        gTeminTuru = 3;
        gHakedisID = 1;
        gDevamEdenIs = false;
        gHakedisKilitli = false;
        frm->setFileActionsEnabled({true, true, true});
    }

    // Adds a row without looking for an existing one, so a caller that loops has to skip repeated
    // numbers itself.
    void grant(int permission, int value = 1)
    {
        sql(QStringLiteral("INSERT INTO ZUSERYETKI (USERID, YETKIID, YETKILI) VALUES (:u, :y, :v)"),
            {{":u", kUser}, {":y", permission}, {":v", value}});
    }

    void trigger(const QString &name)
    {
        QAction *action = frm->findChild<QAction *>(name);
        // A failed assertion leaves this helper but not the calling test. The enabled check keeps
        // a test from triggering what a user could not click.
        ASSERT_NE(action, nullptr) << name.toStdString();
        ASSERT_TRUE(action->isEnabled()) << name.toStdString();
        action->trigger();
    }

    // What the action reaches: its last opener, the browser or the process start.
    static QString reachedBy(const MainActionInfo &a)
    {
        if (a.name == QLatin1String("ACKik"))
            return QStringLiteral("url");
        if (a.name == QLatin1String("AcSqlTools"))
            return QStringLiteral("start");
        // The last opener counts, because an action can ask another one first, such as the file
        // access. The list must not be empty, which is why the two actions above are answered
        // separately.
        return a.openers.constLast();
    }

    std::unique_ptr<TFrmMain> frm;
    ScriptedDialogs dialogs;
    QStringList calls;
    QList<QVariantList> arguments;
    // Code to run while the named screen is open; a screen without an entry is just recorded.
    QHash<QString, std::function<void()>> screens;
    QString started;
    QStringList startArguments;
    bool startSucceeds = true;
    QUrl openedUrl;
};

TEST_F(MainWindowTest, ActionsCarryTheirNameCaptionTagAndPermission)
{
    struct Row
    {
        const char *name;
        const char *caption;
        int tag;
        int permission;
    };
    // A permission of 0 means that the action runs without a check.
    const Row rows[] = {
        {"AcDosyaListesi", "Dosya Listesi", 1, 1},
        {"AcDosyaYonetimi", "Dosya Yöneticisi", 0, 1},
        {"AcH_FiyatFarkiHesabi", "Fiyat Farkı Hesabı", 90, 0},
        {"AcH_Ek_Uygulamalar", "Ek Uygulamalar", 100, 0},
        {"AcPozTanimlari", "Mal/Hizmet Kalemleri Havuzu", 21, 0},
        {"AcFiyatFarkiEndeksleri", "Fiyat Farkı Endeksleri", 18, 0},
        {"AcSqlTools", "Veri Tabanı Bakım Aracı", 25, 25},
        {"AcAracHavuzu", "Araç Havuzu", 43, 43},
        {"AcHiz_40", "Yapılan İşler", 40, 0},
    };
    for (const Row &row : rows) {
        const auto *action = frm->findChild<QAction *>(QString::fromLatin1(row.name));
        ASSERT_NE(action, nullptr) << row.name;
        // Captions hold Turkish letters and are read as UTF-8, while the object names are plain
        // Latin text.
        EXPECT_EQ(action->text(), QString::fromUtf8(row.caption)) << row.name;
        // A property that is not set also reads as 0, so the rows with 0 cannot tell a missing
        // value from a zero one.
        EXPECT_EQ(action->property("Tag").toInt(), row.tag) << row.name;
        EXPECT_EQ(action->property("permissionId").toInt(), row.permission) << row.name;
    }
    for (int n : QuickButtonNumbers())
        EXPECT_NE(frm->findChild<QToolButton *>(QStringLiteral("BtnHiz_%1").arg(n)), nullptr) << n;
    EXPECT_NE(frm->findChild<QTabWidget *>(QStringLiteral("dxRibbon1")), nullptr);
}

TEST_F(MainWindowTest, WithoutItsPermissionEveryCheckedActionIsRefused)
{
    // Makes the owner-only actions visible, so that they are checked along with the others.
    gSahibi = 0;
    frm->HideOwnerOnlyActions();
    for (const MainActionInfo &a : MainActionTable()) {
        if (a.permission == 0)
            continue;
        // A new recorder for each action, so its texts hold the refusal of this action alone.
        ScriptedDialogs refusal;
        calls.clear();
        trigger(a.name);
        EXPECT_EQ(refusal.texts(), QStringList{PermissionDeniedText()}) << a.name.toStdString();
        EXPECT_EQ(refusal.shown().value(0).header, QStringLiteral("Hata..!"));
        EXPECT_TRUE(calls.isEmpty())
            << a.name.toStdString() << " reached " << calls.join(u',').toStdString();
    }
}

TEST_F(MainWindowTest, WithItsPermissionEveryCheckedActionReachesItsScreen)
{
    QSet<int> granted;
    // Several actions can share a permission number, so each number is granted once.
    for (const MainActionInfo &a : MainActionTable())
        if (a.permission > 0 && !granted.contains(a.permission)) {
            grant(a.permission);
            granted.insert(a.permission);
        }
    gSahibi = 0;
    frm->HideOwnerOnlyActions();
    for (const MainActionInfo &a : MainActionTable()) {
        if (a.permission == 0)
            continue;
        activateFileAndPayment();
        // The hand-off to the maintenance program closes the window, so it is shown again before
        // each action.
        frm->show();
        calls.clear();
        trigger(a.name);
        // Looks for the screen anywhere in the list, because an action may call another opener
        // before it.
        EXPECT_TRUE(calls.contains(reachedBy(a)))
            << a.name.toStdString() << " reached " << calls.join(u',').toStdString();
    }
    // Other questions may appear on the way; the test rules out just the permission refusals.
    EXPECT_TRUE(dialogs.texts().filter(QStringLiteral("İZİN YOK")).isEmpty());
}

TEST_F(MainWindowTest, AnAdministratorPassesWithoutGrants)
{
    gYetkiTipi = 1;
    for (const char *name : {"AcKullaniciTanimlari", "AcBirimTanim", "AcH_YesilDefter"}) {
        calls.clear();
        trigger(QString::fromLatin1(name));
        EXPECT_EQ(calls.size(), 1) << name;
    }
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(MainWindowTest, ExemptActionsRunWithoutACheck)
{
    for (const MainActionInfo &a : MainActionTable()) {
        // Actions without an opener would leave the call list empty. The user change asks a
        // question, which would break the final check that no dialog appeared, and it has its own
        // test.
        if (a.permission != 0 || a.openers.isEmpty() || a.hidden ||
            a.name == QLatin1String("AcKullaniciDegistir") ||
            a.name == QLatin1String("acTisSendikalYardimlar"))
            continue;
        activateFileAndPayment();
        calls.clear();
        trigger(a.name);
        EXPECT_FALSE(calls.isEmpty()) << a.name.toStdString();
    }
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(MainWindowTest, ActionsWithoutTheirScreenStayDisabled)
{
    // A second window without any opener. The maintenance and close-file actions are enabled in it
    // all the same, since they do not depend on a screen.
    TFrmMain bare;
    bare.setFileActionsEnabled({true, true, true});
    auto *list = bare.findChild<QAction *>(QStringLiteral("AcDosyaListesi"));
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(bare.findChild<QAction *>(QStringLiteral("AcSqlTools"))->isEnabled());
    EXPECT_TRUE(bare.findChild<QAction *>(QStringLiteral("AcDosyaKapat"))->isEnabled());
    // Registering the opener enables the action at once, without another call of
    // setFileActionsEnabled.
    bare.setOpener(QStringLiteral("ShowFileList"), [](const QVariantList &) { return QVariant(); });
    EXPECT_TRUE(list->isEnabled());
}

TEST_F(MainWindowTest, FileAndPaymentActionsFollowTheSession)
{
    // With only the first flag set the payment list can be used, while the green book and quick
    // button 30 are disabled and the two payroll actions disappear instead of turning grey.
    frm->setFileActionsEnabled({true, false, false});
    EXPECT_TRUE(frm->findChild<QAction *>(QStringLiteral("AcH_HakedisListesi"))->isEnabled());
    EXPECT_FALSE(frm->findChild<QAction *>(QStringLiteral("AcH_YesilDefter"))->isEnabled());
    EXPECT_FALSE(frm->findChild<QAction *>(QStringLiteral("AcHiz_30"))->isEnabled());
    EXPECT_FALSE(frm->findChild<QAction *>(QStringLiteral("AcH_Bordro"))->isVisible());
    EXPECT_FALSE(frm->findChild<QAction *>(QStringLiteral("AcBordroYillik"))->isVisible());
    frm->setFileActionsEnabled({true, true, true});
    EXPECT_TRUE(frm->findChild<QAction *>(QStringLiteral("AcHiz_30"))->isEnabled());
    EXPECT_TRUE(frm->findChild<QAction *>(QStringLiteral("AcH_Bordro"))->isVisible());
}

TEST_F(MainWindowTest, OwnerOnlyActionsAreForTheSystemAccount)
{
    frm->HideOwnerOnlyActions();
    EXPECT_FALSE(frm->findChild<QAction *>(QStringLiteral("AcRaporSablonlari"))->isVisible());
    EXPECT_FALSE(frm->findChild<QAction *>(QStringLiteral("AcTumBordrolariYaz"))->isVisible());
    // The method works in both directions: called again with 0, it brings back what it has hidden.
    gSahibi = 0;
    frm->HideOwnerOnlyActions();
    EXPECT_TRUE(frm->findChild<QAction *>(QStringLiteral("AcRaporSablonlari"))->isVisible());
}

TEST_F(MainWindowTest, QuickBarOfAScreenRunsTheNextActionWithItsCheckAndGuard)
{
    // Permission 12 is for the green book and 13 for the screen behind quick button 40. The next
    // test leaves 13 out to get a refusal.
    grant(12);
    grant(13);
    gDevamEdenIs = true;
    bool pressedWhileOpen = false;
    // The hook stands for a press of button 40 inside the screen. When the screen returns, the
    // window finds 40 and runs that action with its own permission check and guard question.
    screens.insert(QStringLiteral("ShowYesilDefter"), [&] { gHizliButonNo = 40; });
    screens.insert(QStringLiteral("ShowYapilanIslerListesi"), [&] {
        // Sampled inside the hook, because the button is released again once the screen has
        // returned.
        pressedWhileOpen = frm->findChild<QAction *>(QStringLiteral("AcHiz_40"))->isChecked();
        // Zero requests no further screen, so the chain ends here.
        gHizliButonNo = 0;
    });
    dialogs.answer(mrYes).answer(mrYes);
    trigger(QStringLiteral("AcH_YesilDefter"));
    EXPECT_EQ(calls, QStringList({"ShowYesilDefter", "ShowYapilanIslerListesi"}));
    EXPECT_EQ(dialogs.texts(), QStringList({kGuardA, kGuardB}));
    EXPECT_TRUE(pressedWhileOpen);
    for (int n : QuickButtonNumbers())
        EXPECT_FALSE(frm->findChild<QAction *>(QStringLiteral("AcHiz_%1").arg(n))->isChecked())
            << n;

    calls.clear();
    ScriptedDialogs declined;
    // The hooks are still in place, so the green book asks for 40 again. Yes opens the green book
    // and No stops the second screen, which leaves its button released.
    declined.answer(mrYes).answer(mrNo);
    trigger(QStringLiteral("AcH_YesilDefter"));
    EXPECT_EQ(calls, QStringList{"ShowYesilDefter"});
    EXPECT_FALSE(frm->findChild<QAction *>(QStringLiteral("AcHiz_40"))->isChecked());
}

TEST_F(MainWindowTest, QuickChainRefusesTheNextScreenWithoutItsPermission)
{
    grant(12);
    screens.insert(QStringLiteral("ShowYesilDefter"), [&] { gHizliButonNo = 40; });
    trigger(QStringLiteral("AcH_YesilDefter"));
    EXPECT_EQ(calls, QStringList{"ShowYesilDefter"});
    EXPECT_EQ(dialogs.texts(), QStringList{PermissionDeniedText()});
    // The refused request is cleared too, otherwise 40 would still be waiting when the next screen
    // closes.
    EXPECT_EQ(gHizliButonNo, 0);
}

TEST_F(MainWindowTest, CoverSheetRunsThePriceDifferenceWhenAsked)
{
    grant(14);
    // The cover screen only sets the flag. The window sees it after the screen returns, opens the
    // price difference without a second trigger and clears the flag.
    screens.insert(QStringLiteral("ShowHakedisKapak"), [] { gFiyatFarkiYenidenHesapla = true; });
    trigger(QStringLiteral("AcH_HakedisKapaklari"));
    EXPECT_EQ(calls, QStringList({"ShowHakedisKapak", "ShowFiyatFarkiHizmet_3"}));
    EXPECT_FALSE(gFiyatFarkiYenidenHesapla);
}

TEST_F(MainWindowTest, PriceDifferenceOfServiceFilesFollowsTheNoticeDate)
{
    // The new row becomes the open file. Its date is changed in the table alone between the
    // triggers, so the action has to read it afresh each time.
    gDosyaID = scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, TEMIN_TURU, IHALE_ILAN_TARIHI) "
                                     "VALUES ('FF-1', 3, '2022-03-28') RETURNING DOSYA_ID"))
                   .toInt();
    trigger(QStringLiteral("AcH_FiyatFarkiHesabi"));
    sql(QStringLiteral("UPDATE DOSYA SET IHALE_ILAN_TARIHI = '2022-03-27' WHERE DOSYA_ID = :d"),
        {{":d", gDosyaID}});
    trigger(QStringLiteral("AcH_FiyatFarkiHesabi"));
    sql(QStringLiteral("UPDATE DOSYA SET IHALE_ILAN_TARIHI = NULL WHERE DOSYA_ID = :d"),
        {{":d", gDosyaID}});
    trigger(QStringLiteral("AcH_FiyatFarkiHesabi"));
    // The boundary is 28 March 2022: that day leads to the 3a screen, the day before to the 3
    // screen, and a file without a notice date is treated like the earlier one.
    EXPECT_EQ(calls, QStringList({"ShowFiyatFarkiHizmet_3a", "ShowFiyatFarkiHizmet_3",
                                  "ShowFiyatFarkiHizmet_3"}));
    EXPECT_EQ(arguments.value(0), QVariantList{0});
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(MainWindowTest, PriceDifferenceRefusesOnlyALockedOngoingPayment)
{
    gDevamEdenIs = true;
    // Ongoing and locked together refuse with a warning and no question. With the lock removed the
    // same ongoing payment opens without any dialog, unlike the green book, which asks first.
    gHakedisKilitli = true;
    trigger(QStringLiteral("AcH_FiyatFarkiHesabi"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Uyarı..!|Bu Hakediş Kaydı Devam Eden İş Olarak "
                                         "Tanımlanmıştır.Değişiklik Yapamaz.")});
    ScriptedDialogs unlocked;
    gHakedisKilitli = false;
    trigger(QStringLiteral("AcH_FiyatFarkiHesabi"));
    EXPECT_EQ(calls, QStringList{"ShowFiyatFarkiHizmet_3"});
    EXPECT_TRUE(unlocked.shown().isEmpty());
}

TEST_F(MainWindowTest, GoodsDeliveryUnder180DaysOpensNothingAndMarksNoButton)
{
    gDosyaID = scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, TEMIN_TURU, ISE_BASLAMA_TARIHI) "
                                     "VALUES ('FF-2', 2, '2023-01-02') RETURNING DOSYA_ID"))
                   .toInt();
    gTeminTuru = 2;
    gFFEkranNo = 2;
    gFFMadde = 4;
    // The days are counted from the start of work to the end of the payment. 2 January 2023 plus
    // 179 days is 30 June and is refused; one day later, 1 July, makes 180 and opens the screen.
    gHakedisBitTarihi = QDateTime(QDate(2023, 1, 2).addDays(179), QTime());
    // A value that the refusal must leave alone, so that the check below can tell an untouched
    // number from a cleared one.
    gHizliButonNo = 70;
    trigger(QStringLiteral("AcH_FiyatFarkiHesabi"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Teslim süresi 180 takvim gününden az olan diğer mal "
                                         "alımlarında fiyat farkı hesaplanmamaktadır.")});
    EXPECT_EQ(gHizliButonNo, 70);

    // Cleared, so that no quick button request follows the screen opened next.
    gHizliButonNo = 0;
    gHakedisBitTarihi = gHakedisBitTarihi.addDays(1);
    trigger(QStringLiteral("AcH_FiyatFarkiHesabi"));
    EXPECT_EQ(calls, QStringList{"ShowFiyatFarkiMal_2a"});
}

TEST_F(MainWindowTest, MaintenanceHandOffStartsTormelWithItsArgumentsAndEnds)
{
    grant(25);
    // Folder and file are fixed, so the expected paths do not depend on where the test program
    // lies.
    frm->actions().setProgramFolder(QStringLiteral("/opt/veldan"));
    frm->actions().setProgramFile(QStringLiteral("/opt/veldan/Veldan"));
    frm->show();
    // Answering No comes first, to show that nothing is started before the question is accepted.
    dialogs.answer(mrNo);
    trigger(QStringLiteral("AcSqlTools"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Uyar|Program Sonlandırılacak ve Veri Tabanı Bakım Aracı "
                                         "çalıştırılacaktır.\rİşleme Devam Edilsin mi?")});

    // The number in this row is handed over as the first argument, in text form.
    sql(QStringLiteral("INSERT INTO ZVARGENEL (DEGADI, DEGTIPI, DEGSCOPE, VALINT2) "
                       "VALUES ('TORMELCALLERCHECK', 2, 1, 5551234)"));
    dialogs.answer(mrYes);
    trigger(QStringLiteral("AcSqlTools"));
    EXPECT_EQ(started, QStringLiteral("/opt/veldan/Tormel"));
    // The order is fixed: the number from the table, the window title, the path of this program
    // and the name of the database.
    EXPECT_EQ(startArguments,
              QStringList({"5551234", frm->windowTitle(), "/opt/veldan/Veldan", databaseName()}));
    EXPECT_FALSE(frm->isVisible()) << "the main program ends after the hand-off";
}

TEST_F(MainWindowTest, MaintenanceProgramThatCannotStartKeepsTheProgramOpen)
{
    grant(25);
    startSucceeds = false;
    frm->show();
    dialogs.answer(mrYes);
    trigger(QStringLiteral("AcSqlTools"));
    EXPECT_EQ(calls, QStringList{"start"});
    // Entry 0 is the question, so the failure message is entry 1. Only its beginning is compared,
    // which leaves the rest of the text free.
    EXPECT_TRUE(dialogs.texts().value(1).startsWith(
        QStringLiteral("Veri Tabanı Bakım Aracı başlatılamadı")));
    EXPECT_TRUE(frm->isVisible());
}

TEST_F(MainWindowTest, ContractInformationFollowsTheFileAccessOfAStandardUser)
{
    grant(4);
    int access = 0;
    // Replaces the recording opener of the fixture, so access questions do not appear in calls.
    // The variable is captured by reference, and each new value counts for the next trigger.
    frm->setOpener(QStringLiteral("FileAccess"),
                   [&](const QVariantList &) { return QVariant(access); });
    trigger(QStringLiteral("acSozlesmeBilgileri"));
    access = 2;
    trigger(QStringLiteral("acSozlesmeBilgileri"));
    // Answer 0 says that the user has no right to enter the file and 2 that the right was
    // suspended. Both name the file number and open nothing.
    EXPECT_EQ(dialogs.texts(),
              QStringList({QStringLiteral("\"2023/15\" Nolu Dosyaya Girme Yetkiniz Bulunmamaktadır."
                                          "\rBirim Yetkilisine Başvurunuz..."),
                           QStringLiteral("\"2023/15\" Nolu Dosyaya Girme Yetkiniz Durdurulmuştur."
                                          "\rBirim Yetkilisine Başvurunuz...")}));
    EXPECT_TRUE(calls.isEmpty());
    access = 1;
    trigger(QStringLiteral("acSozlesmeBilgileri"));
    EXPECT_EQ(calls, QStringList{"OpenContractFile"});
    EXPECT_EQ(arguments.value(0), QVariantList({1, 1, 0}));
}

TEST_F(MainWindowTest, AnEscapingOutOfRangeDateIsShownAsTheCorrectionRequest)
{
    frm->setOpener(QStringLiteral("ShowBirim"), [](const QVariantList &) {
        // 30 February does not exist, so the database rejects the cast and the error leaves the
        // opener. The action has to turn it into a message instead of letting it escape into the
        // event loop.
        runSql(QStringLiteral("SELECT '2023-02-30'::date"));
        return QVariant();
    });
    gYetkiTipi = 1;
    trigger(QStringLiteral("AcBirimTanim"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Hata..!|Girmiş Olduğunuz Tarih Bilgisi Hatalı..!\r"
                                         "Lütfen Düzeltin..")});
}

TEST_F(MainWindowTest, DebugShortcutsAreForAdministrators)
{
    // A result of false means that the shortcut did nothing, and no dialog may appear for a
    // standard user.
    EXPECT_FALSE(frm->actions().debugShortcut(QLatin1Char('C'), QStringLiteral("FrmMain"),
                                              QStringLiteral("EDUserName")));
    EXPECT_FALSE(frm->actions().debugShortcut(QLatin1Char('M'), {}, {}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    gYetkiTipi = 1;
    EXPECT_TRUE(frm->actions().debugShortcut(QLatin1Char('C'), QStringLiteral("FrmMain"),
                                             QStringLiteral("EDUserName")));
    // The same key switches the monitor on and then off, so the test leaves it as it found it.
    EXPECT_TRUE(frm->actions().debugShortcut(QLatin1Char('M'), {}, {}));
    EXPECT_TRUE(frm->actions().debugShortcut(QLatin1Char('M'), {}, {}));
    EXPECT_EQ(dialogs.texts(),
              QStringList({QStringLiteral("Aktive Form : FrmMain\nAktive Control : EDUserName\n"),
                           QStringLiteral("Sql Monitör Açık.."),
                           QStringLiteral("Sql Monitör Kapalı..")}));
    EXPECT_FALSE(dm->sqlMonitorActive());
}

TEST_F(MainWindowTest, InitMainStopsWhenTheLoginIsCancelled)
{
    // The window begins disabled. A cancelled login must leave it so, and a completed one enables
    // it and fills in the user's name.
    frm->setEnabled(false);
    frm->setLoginRunner([] { return false; });
    EXPECT_FALSE(frm->initMain());
    EXPECT_FALSE(frm->isEnabled());

    int logins = 0;
    frm->setLoginRunner([&] {
        ++logins;
        return true;
    });
    EXPECT_TRUE(frm->initMain());
    EXPECT_TRUE(frm->initMain());
    EXPECT_EQ(logins, 1) << "the login runs once until the user changes";
    EXPECT_TRUE(frm->isEnabled());
    EXPECT_EQ(frm->statusPanel(1)->text(), QStringLiteral("ayse"));
    EXPECT_EQ(frm->statusPanel(2)->text(), QStringLiteral("Ayşe Yılmaz"));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(MainWindowTest, UserChangeStoresTheSessionAndLogsInAgain)
{
    int logins = 0;
    frm->setLoginRunner([&] {
        ++logins;
        // The flag is false during the first login and true during the one that follows the user
        // change, so the login can tell them apart.
        EXPECT_EQ(gLoginForUserChange, logins > 1);
        return true;
    });
    ASSERT_TRUE(frm->initMain());
    trigger(QStringLiteral("AcKullaniciDegistir"));
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Oturum Kapatılıp Yeni Kullanıcı ile Açılsın mı?")});
    // The value 1 is the open file's number, stored under this user before the session ends.
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALINT2 FROM ZVARGENEL WHERE DEGADI = 'SON_DOSYA_ID' "
                                    "AND USERID = :u"),
                     {{":u", kUser}})
                  .toInt(),
              1);
}

TEST_F(MainWindowTest, CloseAsksFirst)
{
    frm->show();
    dialogs.answer(mrNo);
    // close() returns false when the window ignores the close event, which is what answering No
    // leads to.
    EXPECT_FALSE(frm->close());
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("\rProgramdan Çıkmak İster misiniz ?\n")});
    dialogs.answer(mrYes);
    EXPECT_TRUE(frm->close());
}

} // namespace
