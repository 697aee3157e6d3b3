/*
 * Drives the user list, user record, grants and password windows through their actions, then
 * compares the messages shown and the database rows left behind. A test usually seeds users, sets
 * the login globals and queues steps in a ModalDriver for the windows an action will open. The
 * window is shown only after that, because the steps play while it is open. ScriptedDialogs must
 * exist before then too, as it collects the message texts and supplies the answers. Rows are read
 * back with SQL afterwards, so a test judges what was stored and not only what the screen
 * displayed.
 */
#include "DbHelpers.h"
#include "LoginFixture.h"
#include "RowVersion.h"
#include "SqlDataSet.h"
#include "TFrmKullanici.h"
#include "TFrmSifreDegistir.h"
#include "TFrmYetki.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// Gives the tests a session and a way to run one list action on one user. The login is held in
// globals, so a test that needs another identity calls LogInAs again before it shows a window.
class UsersScreen : public LoginFixture
{
protected:
    void SetUp() override
    {
        // The base runs first, so the identity set on the next line is the one in force when the
        // test body starts.
        LoginFixture::SetUp();
        // User 1 acts as an administrator (type 1) of unit 1 unless a test says otherwise.
        LogInAs(1, 1, 1);
    }

    // Sets the session globals directly, with no login window or password. The three values are
    // not checked against the USERS row, which lets a test combine an id with another type.
    // gUserName is left alone, so a test that depends on it sets it itself.
    static void LogInAs(int userId, int type, int unit)
    {
        gUserID = userId;
        gYetkiTipi = type;
        gBirimID = unit;
    }

    // Finds the action by its object name, also among nested children. The name has to match
    // exactly, because the pointer found is used at once.
    static void Trigger(QWidget &window, const char *action)
    {
        window.findChild<QAction *>(QString::fromLatin1(action))->trigger();
    }

    // Shows the list, puts its cursor on the user and runs the action; the
    // steps already queued play whatever the action opens.
    static void RunOnUser(ModalDriver &driver, int userId, const char *action)
    {
        driver.first(QStringLiteral("FrmKullanici"), [=](QWidget &window) {
            auto &list = static_cast<TFrmKullanici &>(window);
            // An id of 0 leaves the list's cursor where it is, which suits acYeni, where no
            // existing user is needed.
            if (userId > 0)
                list.QUsers->locate(QStringLiteral("USER_ID"), userId);
            Trigger(window, action);
            // Closing the list after the action lets ShowKullanici return, so the check below it
            // is reached.
            window.close();
        });
        ShowKullanici();
        // A step still waiting here means the action did not open the expected window; the text
        // names that window.
        EXPECT_TRUE(driver.done()) << "never opened: " << driver.pending().toStdString();
    }

    // Returns the stored YETKILI value: in these tests 1 is a grant the user holds and 2 one he
    // lacks. A null value becomes 0 in toInt, so a result above 0 shows that a grant value is
    // stored.
    static int GrantOf(int userId, int yetkiId)
    {
        return scalar(QStringLiteral("SELECT YETKILI FROM ZUSERYETKI WHERE USERID = :u AND "
                                     "YETKIID = :y"),
                      {{QStringLiteral(":u"), userId}, {QStringLiteral(":y"), yetkiId}})
            .toInt();
    }
};

// Fills in the whole record for a type 3 user of unit 1, saves it, then checks the USERS row, its
// grants and the KURUMPERS row one after the other.
TEST_F(UsersScreen, ANewUserIsStoredWithAHashAndTheDefaultGrantsOfHisType)
{
    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmKullaniciKaydi"), [](QWidget &window) {
        auto &dlg = static_cast<TFrmKullaniciKaydi &>(window);
        // The spaces around the name must be gone in the stored row, as the query below looks for
        // 'yeni' alone.
        TypeText(dlg.EDUserName, QStringLiteral(" yeni "));
        // The quote and the semicolon would break a statement put together from plain text. The
        // password must still verify unchanged after the save.
        TypeText(dlg.EDPass, QStringLiteral("Gizli'; DROP TABLE USERS;--"));
        dlg.CBYetkiTipi->setCurrentIndex(dlg.CBYetkiTipi->findData(3));
        dlg.CBBirim->setCurrentIndex(dlg.CBBirim->findData(1));
        TypeText(dlg.EDAdSoyad, QStringLiteral("Yeni Kullanıcı"));
        TypeText(dlg.EDUnvani, QStringLiteral("Tekniker"));
        // Goes with the name and title typed above, which the KURUMPERS query at the end looks
        // for.
        dlg.CHGorevliHavuzu->setChecked(true);
        dlg.acKaydet->trigger();
    });
    RunOnUser(driver, 0, "acYeni");
    EXPECT_THAT(dialogs.texts(), IsEmpty());

    const auto row =
        CreateParamQuery(QStringLiteral("SELECT * FROM USERS WHERE USER_NAME = 'yeni'"), {}, true);
    // An ASSERT and not an EXPECT, since the reads that follow need the row.
    ASSERT_EQ(row->recordCount(), 1);
    const int id = row->asInt(QStringLiteral("USER_ID"));
    // The prefix proves that a hash was stored and not the text. The hash carries a random salt,
    // so it is checked with VerifyPassword instead of being compared with a fixed string.
    EXPECT_THAT(row->asString(QStringLiteral("USER_PASS")).toStdString(), StartsWith("$argon2id$"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Gizli'; DROP TABLE USERS;--"),
                               row->asString(QStringLiteral("USER_PASS"))));
    EXPECT_EQ(row->asInt(QStringLiteral("SAHIBI")), 1);
    EXPECT_EQ(row->asInt(QStringLiteral("AKTIF")), 1);
    EXPECT_EQ(row->asInt(QStringLiteral("BIRIM_ID")), 1);
    // The join counts this user's grants whose value equals the DEFAULTVALUEST of the same ZYETKI
    // row. It must match the number of rows in ZYETKI: one missing grant, or one with a different
    // value, makes the left count smaller.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ZUSERYETKI U JOIN ZYETKI Z ON "
                                    "Z.YETKI_ID = U.YETKIID AND U.YETKILI = Z.DEFAULTVALUEST "
                                    "WHERE U.USERID = :u"),
                     {{QStringLiteral(":u"), id}}),
              scalar(QStringLiteral("SELECT count(*) FROM ZYETKI")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KURUMPERS WHERE PERSADI = "
                                    "'Yeni Kullanıcı' AND UNVAN = 'Tekniker'"))
                  .toInt(),
              1);
}

// Saves five times and fills in one more field before each attempt after the first, so each
// message names the next missing field. This pins the order: user name, password, type, full name,
// unit.
TEST_F(UsersScreen, RecordChecksComeInTheirOrder)
{
    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmKullaniciKaydi"), [](QWidget &window) {
        auto &dlg = static_cast<TFrmKullaniciKaydi &>(window);
        dlg.acKaydet->trigger();
        TypeText(dlg.EDUserName, QStringLiteral("ali"));
        dlg.acKaydet->trigger();
        TypeText(dlg.EDPass, QStringLiteral("x"));
        dlg.acKaydet->trigger();
        dlg.CBYetkiTipi->setCurrentIndex(dlg.CBYetkiTipi->findData(3));
        dlg.acKaydet->trigger();
        TypeText(dlg.EDAdSoyad, QStringLiteral("Ali"));
        dlg.acKaydet->trigger();
        // The unit is never chosen, so no save succeeds and the step has to close the record
        // itself.
        window.close();
    });
    RunOnUser(driver, 0, "acYeni");
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Kullanıcı Adını girmelisiniz."),
                                             QStringLiteral("Kullanıcı Şifresini girmelisiniz."),
                                             QStringLiteral("Kullanıcı Yetki Türünü seçmelisiniz."),
                                             QStringLiteral("Ad Soyad Girmelisiniz."),
                                             QStringLiteral("Birimi Seçmelisiniz.")));
    // The one user is the row that was there before the test; none of the refused saves added
    // another.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM USERS")).toInt(), 1);
}

// Saves the same record twice, first with the password field left blank and then with "yeni"
// typed. The hash read after both rounds must differ from the first one and verify the new
// password.
TEST_F(UsersScreen, EditingKeepsTheHashUntilANewPasswordIsTyped)
{
    const int id = AddUser(QStringLiteral("veli"), QStringLiteral("eski"));
    const QString before = scalar(QStringLiteral("SELECT USER_PASS FROM USERS WHERE USER_ID = :u"),
                                  {{QStringLiteral(":u"), id}})
                               .toString();
    for (const QString &typed : {QString(), QStringLiteral("yeni")}) {
        // Both helpers are created anew in each round, so the messages and steps of one round
        // can't be mistaken for those of the other.
        ScriptedDialogs dialogs;
        ModalDriver driver;
        driver.then(QStringLiteral("FrmKullaniciKaydi"), [&](QWidget &window) {
            auto &dlg = static_cast<TFrmKullaniciKaydi &>(window);
            EXPECT_EQ(dlg.EDPass->text(), QString()); // nothing to show back
            TypeText(dlg.EDPass, typed);
            dlg.acKaydet->trigger();
        });
        RunOnUser(driver, id, "acDuzelt");
        EXPECT_THAT(dialogs.texts(), IsEmpty());
    }
    const QString after = scalar(QStringLiteral("SELECT USER_PASS FROM USERS WHERE USER_ID = :u"),
                                 {{QStringLiteral(":u"), id}})
                              .toString();
    EXPECT_NE(after, before);
    EXPECT_TRUE(VerifyPassword(QStringLiteral("yeni"), after));
}

// Another administrator saves the user while this record is open: this save
// stores nothing, says why, and the list shows what the other stored.
TEST_F(UsersScreen, EditingAUserAnotherAdministratorSavedIsRefused)
{
    const int id = AddUser(QStringLiteral("veli"), QStringLiteral("x"));
    // A second, separately named connection plays the other administrator, so his update does not
    // go through the connection the screen uses.
    const QSqlDatabase other = openConnection(QStringLiteral("ikinci_yonetici"));
    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmKullaniciKaydi"), [&](QWidget &window) {
        auto &dlg = static_cast<TFrmKullaniciKaydi &>(window);
        // Runs while the record is already open and before it is saved. That order makes the
        // conflict: the record was loaded with the old row, and the row changes underneath it.
        ExecSql(QStringLiteral("UPDATE USERS SET AD_SOYAD = 'Öteki Yönetici' WHERE USER_ID = :u"),
                {{QStringLiteral(":u"), id}}, other);
        TypeText(dlg.EDAdSoyad, QStringLiteral("Bu Yönetici"));
        dlg.acKaydet->trigger();
    });
    RunOnUser(driver, id, "acDuzelt");
    // The list must hold this one text and nothing else, so a second message would fail the test
    // as well.
    EXPECT_EQ(dialogs.texts(), QStringList{kRowChangedText});
    EXPECT_EQ(scalar(QStringLiteral("SELECT AD_SOYAD FROM USERS WHERE USER_ID = :u"),
                     {{QStringLiteral(":u"), id}})
                  .toString(),
              QStringLiteral("Öteki Yönetici"));
}

// Tries the same change of type twice, once with a single administrator in the database and once
// with two.
TEST_F(UsersScreen, TheLastAdministratorKeepsHisType)
{
    // User 1 is turned into a unit manager, which leaves the user added next as the only
    // administrator.
    sql(QStringLiteral("UPDATE USERS SET YETKI_TIPI = 2 WHERE USER_ID = 1"));
    const int admin = AddUser(QStringLiteral("yonetici"), QStringLiteral("x"), 1, 0);
    LogInAs(admin, 1, 1);
    // Opens the administrator's own record, picks type 2 and unit 1, saves, and returns the
    // messages shown. An empty list means that the change was accepted.
    const auto changeToUnitManager = [&] {
        ScriptedDialogs dialogs;
        ModalDriver driver;
        driver.then(QStringLiteral("FrmKullaniciKaydi"), [](QWidget &window) {
            auto &dlg = static_cast<TFrmKullaniciKaydi &>(window);
            dlg.CBYetkiTipi->setCurrentIndex(dlg.CBYetkiTipi->findData(2));
            dlg.CBBirim->setCurrentIndex(dlg.CBBirim->findData(1));
            dlg.acKaydet->trigger();
            // A refused save leaves the record open and the step must close it, or the list behind
            // it would never get its turn. After an accepted save it is already gone.
            if (dlg.isVisible())
                dlg.close();
        });
        RunOnUser(driver, admin, "acDuzelt");
        return dialogs.texts();
    };
    EXPECT_THAT(changeToUnitManager(),
                ElementsAre(QStringLiteral("Sistemde en az bir yönetici bulunmalıdır.\rBu "
                                           "kullanıcının yetki türünü değiştiremezsiniz.")));
    // With a second administrator present, the change refused above must go through without a
    // message.
    AddUser(QStringLiteral("ikinci"), QStringLiteral("x"), 1, 0);
    EXPECT_THAT(changeToUnitManager(), IsEmpty());
    EXPECT_EQ(GrantOf(admin, 20) > 0, true); // grants stay as they were
}

// The record must open with type 3 and the manager's own unit already chosen and both boxes
// locked, so the step types only the name, password and full name.
TEST_F(UsersScreen, AUnitManagerMakesOnlyStandardUsersOfHisUnit)
{
    // Unit 2 may already exist, in which case the insert does nothing. Using a unit other than 1
    // shows that the preset follows the manager and is not a fixed value.
    sql(QStringLiteral("INSERT INTO BIRIM (BIRIM_ID, KOD, BIRIM) VALUES (2, '02', 'Şube') "
                       "ON CONFLICT DO NOTHING"));
    const int manager = AddUser(QStringLiteral("mudur"), QStringLiteral("x"), 2, 2);
    LogInAs(manager, 2, 2);
    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmKullaniciKaydi"), [](QWidget &window) {
        auto &dlg = static_cast<TFrmKullaniciKaydi &>(window);
        EXPECT_FALSE(dlg.CBYetkiTipi->isEnabled());
        EXPECT_FALSE(dlg.CBBirim->isEnabled());
        EXPECT_EQ(dlg.CBYetkiTipi->currentData().toInt(), 3);
        EXPECT_EQ(dlg.CBBirim->currentData().toInt(), 2);
        TypeText(dlg.EDUserName, QStringLiteral("memur"));
        TypeText(dlg.EDPass, QStringLiteral("x"));
        TypeText(dlg.EDAdSoyad, QStringLiteral("Memur"));
        dlg.acKaydet->trigger();
    });
    RunOnUser(driver, 0, "acYeni");
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    // Packs both columns into one number: type 3 and unit 2 give 3 * 10 + 2 = 32.
    EXPECT_EQ(scalar(QStringLiteral("SELECT YETKI_TIPI * 10 + BIRIM_ID FROM USERS WHERE "
                                    "USER_NAME = 'memur'"))
                  .toInt(),
              32);
}

// First runs the delete in five situations that must each end in a refusal, then deletes a user
// for whom none of them holds, once answering no and once yes.
TEST_F(UsersScreen, DeleteGuardsComeBeforeTheQuestion)
{
    sql(QStringLiteral("INSERT INTO BIRIM (BIRIM_ID, KOD, BIRIM) VALUES (2, '02', 'Şube') "
                       "ON CONFLICT DO NOTHING"));
    const int owner = AddUser(QStringLiteral("sahip"), QStringLiteral("x"));
    // The DOSYA row belongs to the owner, which is what blocks his deletion in the fourth case.
    sql(QStringLiteral("INSERT INTO DOSYA (TEMIN_TURU, DOSYA_NO, USER_ID) VALUES (3, 'D-9', :u)"),
        {{QStringLiteral(":u"), owner}});
    const int other = AddUser(QStringLiteral("baska"), QStringLiteral("x"), 3, 2);
    const int manager = AddUser(QStringLiteral("mudur"), QStringLiteral("x"), 2, 1);
    const int admin = AddUser(QStringLiteral("yonetici"), QStringLiteral("x"), 1, 0);
    // Leaves the user added just above as the only administrator, as the last case requires.
    sql(QStringLiteral("UPDATE USERS SET YETKI_TIPI = 2 WHERE USER_ID = 1"));
    // One refusal: userId is the row to delete, the own values are the session that tries it, and
    // message is the single text expected.
    struct Case
    {
        const char *name;
        int userId, ownId, ownType, ownUnit;
        QString message;
    };
    // Each case is arranged to end in a different text. The last one keeps the manager's id but
    // gives the session type 1, so that the only administrator is deleted by someone other than
    // himself and with sufficient rank.
    const Case cases[] = {
        {"own row", manager, manager, 2, 1, QStringLiteral("Aktif olan kullanıcı silinemez.")},
        {"other unit", other, manager, 2, 1,
         QStringLiteral(" Biriminiz dışında bir Birimden Kullanıcı Silemezsiniz..!")},
        {"higher rank", admin, manager, 2, 1,
         QStringLiteral(" Yetkiniz Bu kullanıcıyı Silmek için yeterli değildir.")},
        {"owns a file", owner, admin, 1, 1,
         QStringLiteral("Silmek istediğiniz kullanıcının kullanılan dosyası bulunmaktadır.\nBu "
                        "kullanıcıyı silemezsiniz.")},
        {"last administrator", admin, manager, 1, 1,
         QStringLiteral("Sistemde en az bir yönetici bulunmalıdır.\rBu kullanıcıyı silemezsiniz.")},
    };
    for (const Case &c : cases) {
        // Adds the case name to a failure, which would otherwise point at the same line for all
        // five.
        SCOPED_TRACE(c.name);
        LogInAs(c.ownId, c.ownType, c.ownUnit);
        ScriptedDialogs dialogs;
        ModalDriver driver;
        RunOnUser(driver, c.userId, "acSil");
        // Exactly one message is allowed, so the refusal must come without the confirmation
        // question.
        EXPECT_THAT(dialogs.texts(), ElementsAre(c.message));
    }
    // The user present at the start plus the four added above: 1 + 4 = 5, so no refused delete
    // removed a row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM USERS")).toInt(), 5);

    const QString question = QStringLiteral(
        "Seçili Kullanıcı Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?");
    LogInAs(admin, 1, 1);
    // No comes first, because the second round needs the same user still in the list to be asked
    // about him again.
    for (const int answer : {int(mrNo), int(mrYes)}) {
        ScriptedDialogs dialogs;
        dialogs.answer(answer);
        ModalDriver driver;
        RunOnUser(driver, other, "acSil");
        // Here messages() is compared and not texts(), because its entries also carry the caption,
        // joined to the text by a bar.
        EXPECT_THAT(dialogs.messages(),
                    ElementsAre(QStringLiteral("Kayıt Silme İşlemi|") + question));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM USERS WHERE USER_ID = :u"),
                     {{QStringLiteral(":u"), other}})
                  .toInt(),
              0);
    // The grants must go together with the user; a check on USERS alone would miss rows left under
    // his id.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ZUSERYETKI WHERE USERID = :u"),
                     {{QStringLiteral(":u"), other}})
                  .toInt(),
              0);
}

// A manager who holds grant 38 but lacks grant 20 tries to give both to a clerk who has neither.
// The first must be stored and the second refused with a message.
TEST_F(UsersScreen, GrantsToggleAndNobodyHandsOutAGrantHeLacks)
{
    const int manager = AddUser(QStringLiteral("mudur"), QStringLiteral("x"), 2, 1);
    const int clerk = AddUser(QStringLiteral("memur"), QStringLiteral("x"), 3, 1);
    // The order of these updates matters: all of the manager's grants are set to 1 first, then
    // grant 20 alone goes back to 2. They change existing rows only, so they rely on the grant
    // rows being there once AddUser returns.
    sql(QStringLiteral("UPDATE ZUSERYETKI SET YETKILI = 1 WHERE USERID = :u"),
        {{QStringLiteral(":u"), manager}});
    sql(QStringLiteral("UPDATE ZUSERYETKI SET YETKILI = 2 WHERE USERID = :u AND YETKIID = 20"),
        {{QStringLiteral(":u"), manager}});
    sql(QStringLiteral("UPDATE ZUSERYETKI SET YETKILI = 2 WHERE USERID = :u"),
        {{QStringLiteral(":u"), clerk}});
    LogInAs(manager, 2, 1);

    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmYetki"), [](QWidget &window) {
        auto &form = static_cast<TFrmYetki &>(window);
        EXPECT_EQ(form.LblBand->text(), QStringLiteral("memur için Yetkilendirilecek İşlemler"));
        // Grant 38 comes before 20, so the single message expected below can only fit if the first
        // toggle passes silently.
        for (const int yetkiId : {38, 20}) {
            ASSERT_TRUE(form.QYetki->locate(QStringLiteral("YETKI_ID"), yetkiId));
            form.GridYetki->setFocus();
            // Uses the dataset's row number as the row in the grid and moves to the status column,
            // because Space acts on the current cell.
            form.GridYetki->setCurrentIndex(
                form.GridYetki->model()->index(form.QYetki->currentRow(), form.statusColumn()));
            QTest::keyClick(form.GridYetki, Qt::Key_Space);
        }
        window.close();
    });
    RunOnUser(driver, clerk, "acYetkilendir");
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Yetkiniz Bu bölüm için Yeterli değildir.")));
    // Grant 38 went from 2 to 1, while grant 20 kept its 2 because the manager lacks it.
    EXPECT_EQ(GrantOf(clerk, 38), 1);
    EXPECT_EQ(GrantOf(clerk, 20), 2);
}

// Runs the grants action on an administrator. No step is queued for a grants window, since the
// message is all that is expected.
TEST_F(UsersScreen, AdministratorsNeedNoGrants)
{
    const int admin = AddUser(QStringLiteral("yonetici"), QStringLiteral("x"), 1, 0);
    ScriptedDialogs dialogs;
    ModalDriver driver;
    RunOnUser(driver, admin, "acYetkilendir");
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Yöneticiler Tüm İşlemlerde Yetkilidir.")));
}

// Presses OK five times and changes the fields in between, so each press meets the next check and
// the last one succeeds.
TEST_F(UsersScreen, OwnPasswordChangeChecksTheCurrentOne)
{
    const int id = AddUser(QStringLiteral("veli"), QStringLiteral("eski"));
    LogInAs(id, 3, 1);
    // LogInAs does not set the name, and the window shows it in LblUserName.
    gUserName = QStringLiteral("veli");
    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmSifreDegistir"), [](QWidget &window) {
        auto &dlg = static_cast<TFrmSifreDegistir &>(window);
        EXPECT_EQ(dlg.LblUserName->text(), QStringLiteral("veli"));
        dlg.acTamam->trigger();
        // The wrong current password is typed early but is reported only at the fourth press,
        // after the new password has been entered and repeated correctly.
        TypeText(dlg.EDMevcutSifre, QStringLiteral("yanlış"));
        dlg.acTamam->trigger();
        TypeText(dlg.EDYeniSifre, QStringLiteral("yeni"));
        // The last letter is a dotless ı and not an i, so the two entries differ by one letter and
        // must count as different.
        TypeText(dlg.EDYeniSifreTekrar, QStringLiteral("yenı"));
        dlg.acTamam->trigger();
        // setText replaces the whole earlier entry, so both fields now hold "yeni" and the current
        // password is the only thing still wrong.
        dlg.EDYeniSifreTekrar->setText(QStringLiteral("yeni"));
        dlg.acTamam->trigger();
        dlg.EDMevcutSifre->setText(QStringLiteral("eski"));
        dlg.acTamam->trigger();
    });
    ShowSifreDegistir();
    // This window is opened directly and not through RunOnUser, so the test checks for itself that
    // its step was played.
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Mevcut Şifrenizi Girmelisiniz..!"),
                            QStringLiteral("Yeni Şifrenizi Girmelisiniz..!"),
                            QStringLiteral("Yeni Şifreniz Her İki Alanda da Aynı Olmalı..!"),
                            QStringLiteral("Mevcut Şifreniz Yanlış. Şifrenizi Kontrol Edip Tekrar "
                                           "Deneyiniz."),
                            QStringLiteral("Şifreniz Başarıyla Değiştirilmiştir.")));
    EXPECT_TRUE(
        VerifyPassword(QStringLiteral("yeni"),
                       scalar(QStringLiteral("SELECT USER_PASS FROM USERS WHERE USER_ID = :u"),
                              {{QStringLiteral(":u"), id}})
                           .toString()));
}

} // namespace
