/*
 * Plays the login dialog against the user table, with no directory set up, and checks the offered
 * name, the messages, the session globals and the reopened file. Most tests add users with
 * AddUser, run one or more attempts through Login and compare the LoginRun it returns. Two go
 * below the dialog: one hands VerifyUser a verifier of its own to see which hash is checked, the
 * other asks a LoginThrottle for its delays. The waits of the shared throttle are recorded in
 * sleeps, not slept.
 */
#include "LoginFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class LoginDialog : public LoginFixture
{
};

TEST_F(LoginDialog, CorrectLoginFillsTheSessionFromTheRowInAnyLetterCase)
{
    // Unit 0 makes AddUser store NULL, which the unit checks below rely on.
    const int id = AddUser(QStringLiteral("ali"), QStringLiteral(" Gizli 1 "), 2, 0);
    // The id matters as well as the name: with no positive LASTUSERID the dialog offers the system
    // account.
    WriteSettingInt(MachineSettingKey(QStringLiteral("LASTUSERID")), id, ScopeGlobal, 0, 0);
    WriteSettingStr(MachineSettingKey(QStringLiteral("LASTUSERNAME")), QStringLiteral("ali"),
                    ScopeGlobal, 0, 0);

    // The blanks around the password belong to it.
    const LoginRun run = Login({{QString(), QStringLiteral(" Gizli 1")},
                                {QStringLiteral("ALİ"), QStringLiteral(" Gizli 1 ")}});

    EXPECT_EQ(run.offeredName, QStringLiteral("ali"));
    EXPECT_TRUE(run.focusOnPassword);
    EXPECT_TRUE(run.loggedIn);
    // One message for two attempts: the first keeps the offered name but lacks the password's last
    // blank, the second succeeds.
    EXPECT_THAT(run.messages, ElementsAre(kWrongCredentials));
    EXPECT_EQ(gUserID, id);
    // The row's spelling, not the typed "ALİ".
    EXPECT_EQ(gUserName, QStringLiteral("ali"));
    EXPECT_EQ(gAdSoyad, QStringLiteral("ali Adı"));
    EXPECT_EQ(gYetkiTipi, 2);
    EXPECT_EQ(gSahibi, 1);
    EXPECT_EQ(gUserBirimID, 0);
    EXPECT_EQ(gBirimID, 1); // no unit: works in unit 1
    EXPECT_EQ(gDosyaID, 0);
}

TEST_F(LoginDialog, RefusedLoginsShowTheWarningAndKeepTheDialogOpen)
{
    AddUser(QStringLiteral("veli"), QStringLiteral("doğru"));
    // The last argument makes the account inactive, so its right password must not help.
    AddUser(QStringLiteral("pasif"), QStringLiteral("doğru"), 3, 1, 0);
    // A null QString stores no hash at all; an empty but non-null one would be hashed like any
    // password.
    AddUser(QStringLiteral("sifresiz"), QString());
    const struct
    {
        const char *name;
        const char *password;
    } cases[] = {
        {"veli", "yanlış"},       {"veli", "DOĞRU"}, // the password compares exactly
        {"kimse", "doğru"},       {"pasif", "doğru"},
        {"sifresiz", "herhangi"}, {"SISTEM", "herhangi"}, // shipped without a password
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LoginRun run = Login(QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        EXPECT_FALSE(run.loggedIn);
        // The same text in each case, so the dialog does not tell an unknown name, an inactive
        // account and a wrong password apart.
        EXPECT_THAT(run.messages, ElementsAre(kWrongCredentials));
        EXPECT_EQ(gUserID, 0);
    }
}

TEST_F(LoginDialog, EmptyNameIsAnErrorAndBlankEntriesDoNothing)
{
    AddUser(QStringLiteral("veli"), QStringLiteral("doğru"));
    // The literal is empty but not null, so the driver clears the box; a null name would leave the
    // offered one in it.
    EXPECT_THAT(Login(QStringLiteral(""), QStringLiteral("doğru")).messages,
                ElementsAre(QStringLiteral("Lütfen Kullanıcı Adınızı Girin")));
    // Three blanks pass the test for an empty name and are trimmed afterwards, which ends as
    // Incomplete, without a message.
    EXPECT_THAT(Login(QStringLiteral("   "), QStringLiteral("doğru")).messages, IsEmpty());
    EXPECT_THAT(Login(QStringLiteral("veli"), QStringLiteral("  ")).messages, IsEmpty());
}

TEST_F(LoginDialog, CancelReturnsFalseAndOffersTheSystemAccountWithoutALastUser)
{
    WriteSettingStr(QStringLiteral("SISTEM_HESAP_ADI"), QStringLiteral("SISTEM"), ScopeGlobal, 0,
                    0);
    // With no attempts in the list the driver goes straight to the cancel button.
    const LoginRun run = Login({});
    EXPECT_FALSE(run.loggedIn);
    EXPECT_THAT(run.messages, IsEmpty());
    EXPECT_EQ(run.offeredName, QStringLiteral("SISTEM"));
    EXPECT_TRUE(run.focusOnPassword);
}

TEST_F(LoginDialog, UserChangeOffersTheCurrentUser)
{
    gUserName = QStringLiteral("şimdiki");
    gLoginForUserChange = true;
    EXPECT_EQ(Login({}).offeredName, QStringLiteral("şimdiki"));
    // The flag must not outlive one dialog, or the next login would be taken for a change of user
    // too.
    EXPECT_FALSE(gLoginForUserChange);
}

TEST_F(LoginDialog, ReopensTheUsersLastFileWhenItStillExists)
{
    const int id = AddUser(QStringLiteral("veli"), QStringLiteral("doğru"));
    const int dosyaId =
        scalar(QStringLiteral("INSERT INTO DOSYA (TEMIN_TURU, SOZLESME_TIPI, DOSYA_NO, ISIN_ADI) "
                              "VALUES (3, 2, 'D-1', 'Temizlik') RETURNING DOSYA_ID"))
            .toInt();
    // Stored under the user's own id, since the last file is kept per user.
    WriteSettingInt(QStringLiteral("SON_DOSYA_ID"), dosyaId, ScopeUser, id, 0);
    // A standard user without a right on the file does not get it back.
    ASSERT_TRUE(Login(QStringLiteral("veli"), QStringLiteral("doğru")).loggedIn);
    EXPECT_EQ(gDosyaID, 0);

    sql(QStringLiteral("INSERT INTO DOSYA_YETKI (USER_ID, DOSYA_ID, AKTIF) VALUES (:u, :d, 1)"),
        {{QStringLiteral(":u"), id}, {QStringLiteral(":d"), dosyaId}});
    ASSERT_TRUE(Login(QStringLiteral("veli"), QStringLiteral("doğru")).loggedIn);
    EXPECT_EQ(gDosyaID, dosyaId);

    // The row stays but is no longer active, which must count as no right.
    sql(QStringLiteral("UPDATE DOSYA_YETKI SET AKTIF = 0 WHERE USER_ID = :u"), {{QStringLiteral(":u"), id}});
    ASSERT_TRUE(Login(QStringLiteral("veli"), QStringLiteral("doğru")).loggedIn);
    // The login before left gDosyaID set, so the 0 shows that OpenLastFile cleared it.
    EXPECT_EQ(gDosyaID, 0);

    WriteSettingInt(QStringLiteral("SON_DOSYA_ID"), dosyaId + 1000, ScopeUser, id, 0);
    ASSERT_TRUE(Login(QStringLiteral("veli"), QStringLiteral("doğru")).loggedIn);
    EXPECT_EQ(gDosyaID, 0);
}

// Every refusal costs one password check, so an unknown name does not answer
// faster than a wrong password.
TEST_F(LoginDialog, AnUnknownNameOrAMissingHashIsCheckedAgainstTheDummyHash)
{
    AddUser(QStringLiteral("veli"), QStringLiteral("doğru"));
    AddUser(QStringLiteral("sifresiz"), QString());
    const QString stored =
        scalar(QStringLiteral("SELECT USER_PASS FROM USERS WHERE USER_NAME = 'veli'")).toString();
    struct Case
    {
        const char *name;
        QString checkedHash;
    };
    const Case cases[] = {
        {"kimse", DummyPasswordHash()},
        {"sifresiz", DummyPasswordHash()},
        {"veli", stored},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Collects the hash of each call, so the list shows both how many checks were made and
        // against what.
        QStringList checked;
        // A verifier that says yes to everything: only a stored hash may let
        // anyone in.
        const bool accepted = VerifyUser(QString::fromUtf8(c.name), QStringLiteral("x"), {},
                                         [&checked](const QString &, const QString &hash) {
                                             checked << hash;
                                             return true;
                                         });
        // Exactly one check per attempt, whether or not the name exists.
        EXPECT_EQ(checked, QStringList{c.checkedHash});
        // True for "veli" alone; for the other two the verifier's yes has to be thrown away
        // because no stored hash stands behind it.
        EXPECT_EQ(accepted, c.checkedHash == stored);
    }
    // The dummy costs what a stored hash costs: same algorithm and limits.
    const auto parameters = [](const QString &hash) {
        // Section 0 is the empty text before the leading $, so "$a$b$c$d$e" gives "a$b$c" and
        // leaves out the later parts, which differ from hash to hash.
        return hash.section(QLatin1Char('$'), 1, 3);
    };
    EXPECT_EQ(parameters(DummyPasswordHash()), parameters(stored));
    EXPECT_FALSE(VerifyPassword(QString(), DummyPasswordHash()));
}

TEST_F(LoginDialog, AfterFiveFailuresInARowEachAttemptForThatNameWaitsLonger)
{
    using std::chrono::milliseconds;
    AddUser(QStringLiteral("veli"), QStringLiteral("doğru"));
    // The first five failures cost no wait. Attempts six to eight wait 1000, 2000 and 4000 ms,
    // "ayşe" waits nothing, and "VELİ" waits 8000 ms because it shares the eight failures of
    // "veli".
    QList<QPair<QString, QString>> attempts(8, {QStringLiteral("veli"), QStringLiteral("yanlış")});
    // Another name is not slowed by them; the same name in other letters is.
    attempts << QPair{QStringLiteral("ayşe"), QStringLiteral("yanlış")}
             << QPair{QStringLiteral("VELİ"), QStringLiteral("doğru")};
    const LoginRun run = Login(attempts);
    EXPECT_TRUE(run.loggedIn);
    EXPECT_EQ(run.messages, QStringList(9, kWrongCredentials));
    EXPECT_EQ(sleeps, (QList<milliseconds>{milliseconds(1000), milliseconds(2000),
                                           milliseconds(4000), milliseconds(8000)}));

    // The success starts the count again.
    sleeps.clear();
    // Had the old count survived the success, this attempt would have waited.
    EXPECT_FALSE(Login(QStringLiteral("veli"), QStringLiteral("yanlış")).loggedIn);
    EXPECT_TRUE(sleeps.isEmpty());

    struct Case
    {
        int failures;
        milliseconds delay;
    };
    // The delay starts at 1000 ms after five failures and doubles with each further one: nine give
    // 1000 × 2^4 = 16000. Ten would give 32000 and are held at 30000; 200 shows that a long run
    // stays at that limit instead of overflowing.
    const Case cases[] = {{4, milliseconds(0)},      {5, milliseconds(1000)},
                          {6, milliseconds(2000)},   {9, milliseconds(16000)},
                          {10, milliseconds(30000)}, {200, milliseconds(30000)}};
    for (const Case &c : cases) {
        // A throttle of its own for each case, so the counts start at zero and the shared one is
        // not touched.
        LoginThrottle throttle([](milliseconds) {});
        for (int i = 0; i < c.failures; ++i)
            throttle.failed(QStringLiteral("veli"));
        EXPECT_EQ(throttle.delayBefore(QStringLiteral("veli")), c.delay) << c.failures;
    }
}

} // namespace
