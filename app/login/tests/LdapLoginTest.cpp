/*
 * Plays the login dialog against a test directory server and checks when the bind, the table row
 * or the administrator type decides. SetUp writes a settings file that points at the server and
 * loads it into gJevLdap, which AttemptLogin consults. A test that needs another port, TLS mode or
 * authority file calls WriteSettings again before its next Login.
 */
#include "ConnectionSettings.h"
#include "LoginFixture.h"
#include "SlapdServer.h"

#include <QFile>
#include <gmock/gmock.h>
#include <memory>
#include <optional>

namespace {

using testing::ElementsAre;
using testing::StartsWith;

// The directory login switched on through the settings file beside the
// program, as the installation writes it.
class DirectoryLogin : public LoginFixture
{
protected:
    static void SetUpTestSuite()
    {
        LoginFixture::SetUpTestSuite();
        // One server is shared by the tests of the suite; it starts after the base suite is set up
        // and goes before that is torn down.
        server = std::make_unique<SlapdServer>();
    }
    static void TearDownTestSuite()
    {
        server.reset();
        LoginFixture::TearDownTestSuite();
    }
    void SetUp() override
    {
        // The base SetUp resets gJevLdap, so the settings must be written and read after it.
        LoginFixture::SetUp();
        // A fatal failure here keeps the test body from running against a server that did not
        // start.
        ASSERT_TRUE(server->error().isEmpty()) << server->error().toStdString();
        WriteSettings(server->port());
    }
    void TearDown() override { QFile::remove(LdapSettingsFilePath()); }

    // The authority file is the test server's unless told otherwise; an
    // empty one leaves the system's.
    static void WriteSettings(int port, const QString &tls = {},
                              const std::optional<QString> &caFile = std::nullopt)
    {
        MemIniFile ini;
        const QString s = QStringLiteral("LDAPSERVER");
        ini.writeString(s, QStringLiteral("Active"), QStringLiteral("1"));
        ini.writeString(s, QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
        ini.writeString(s, QStringLiteral("Port"), QString::number(port));
        ini.writeString(s, QStringLiteral("Version"), QStringLiteral("3"));
        ini.writeString(s, QStringLiteral("AuthMod"), QStringLiteral("1"));
        // Without the TLS key the reader's own default applies, which the first test expects to be
        // no LDAPS.
        if (!tls.isEmpty())
            ini.writeString(s, QStringLiteral("TLS"), tls);
        // value_or replaces nullopt alone; an empty QString is a value and is written as an empty
        // path.
        ini.writeString(s, QStringLiteral("CAFile"), caFile.value_or(server->caFile()));
        WriteScrambledIni(ini, LdapSettingsFilePath());
        // Loads the global from the file just written, so the tests also pass through the real
        // reader.
        ReadLdapSettings(gJevLdap);
    }

    static inline std::unique_ptr<SlapdServer> server;
};

TEST_F(DirectoryLogin, SettingsAreReadFromTheFileAndAMissingFileSwitchesThemOff)
{
    EXPECT_TRUE(gJevLdap.LDap_Active);
    EXPECT_EQ(gJevLdap.lDap_Host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(gJevLdap.lDap_Port, server->port());
    EXPECT_EQ(gJevLdap.lDap_AuthMetod, 1);
    EXPECT_FALSE(gJevLdap.lDap_Ldaps);
    EXPECT_EQ(gJevLdap.lDap_CAFile, server->caFile());
    QFile::remove(LdapSettingsFilePath());
    // Reads into the same struct, where the switch is still on, so a missing file has to turn it
    // off actively.
    ReadLdapSettings(gJevLdap);
    EXPECT_FALSE(gJevLdap.LDap_Active);
    EXPECT_EQ(gJevLdap.lDap_Host, QStringLiteral("127.0.0.1"));
}

TEST_F(DirectoryLogin, AStandardUserLogsInWithTheDirectoryPasswordWhateverTheTableHolds)
{
    // The table holds a different password, so the hash comparison fails and the bind alone can
    // let the user in.
    const int id = AddUser(SlapdServer::UserId, QStringLiteral("tablodaki"));
    const LoginRun run = Login(SlapdServer::UserId, SlapdServer::UserPassword);
    EXPECT_TRUE(run.loggedIn);
    EXPECT_EQ(gUserID, id);
}

TEST_F(DirectoryLogin, AFailedBindShowsTheDirectorysMessage)
{
    AddUser(SlapdServer::UserId, SlapdServer::UserPassword);
    // Wrong for the table as well, but AttemptLogin returns on the failed bind before VerifyUser,
    // so the directory's message appears instead of kWrongCredentials.
    const LoginRun run = Login(SlapdServer::UserId, QStringLiteral("yanlış"));
    EXPECT_FALSE(run.loggedIn);
    // Stops the test before messages[0] is read from an empty list.
    ASSERT_EQ(run.messages.size(), 1);
    EXPECT_THAT(run.messages[0].toStdString(), StartsWith("LDAP error"));
}

TEST_F(DirectoryLogin, ABoundUserWithoutATableRowIsRefusedAndLendsNothingToTheNextAttempt)
{
    AddUser(QStringLiteral("yonetici"), QStringLiteral("yönetici-şifresi"), 1);
    // An administrator skips the directory; the bind of the attempt before
    // must not let him in with a wrong password.
    const LoginRun run = Login({{SlapdServer::UserId, SlapdServer::UserPassword},
                                {QStringLiteral("yonetici"), QStringLiteral("yanlış")}});
    EXPECT_FALSE(run.loggedIn);
    // The first refusal comes after a good bind, because no row has that name; the second comes
    // from the administrator's wrong password.
    EXPECT_THAT(run.messages, ElementsAre(kWrongCredentials, kWrongCredentials));
}

TEST_F(DirectoryLogin, AnAdministratorLogsInWhenTheDirectoryIsUnreachable)
{
    const int id = AddUser(QStringLiteral("yonetici"), QStringLiteral("yönetici-şifresi"), 1);
    AddUser(QStringLiteral("standart"), QStringLiteral("şifre"));
    WriteSettings(SlapdServer::FreePort());
    // This password is right in the table, yet the login fails: an unreachable directory does not
    // fall back to the table for a standard user.
    const LoginRun refused = Login(QStringLiteral("standart"), QStringLiteral("şifre"));
    EXPECT_FALSE(refused.loggedIn);
    ASSERT_EQ(refused.messages.size(), 1);
    EXPECT_THAT(refused.messages[0].toStdString(), StartsWith("LDAP error"));

    // Type 1 skips the directory, so the same settings do not stand in the way.
    EXPECT_TRUE(Login(QStringLiteral("yonetici"), QStringLiteral("yönetici-şifresi")).loggedIn);
    EXPECT_EQ(gUserID, id);
}

TEST_F(DirectoryLogin, TheSettingsChooseLdapsAndTheAuthorityTheServerMustProveItselfTo)
{
    // Again a table password that differs from the directory's, so the login proves that the bind
    // over LDAPS worked.
    const int id = AddUser(SlapdServer::UserId, QStringLiteral("tablodaki"));
    WriteSettings(server->ldapsPort(), QStringLiteral("LDAPS"));
    EXPECT_TRUE(gJevLdap.lDap_Ldaps);
    EXPECT_TRUE(Login(SlapdServer::UserId, SlapdServer::UserPassword).loggedIn);
    EXPECT_EQ(gUserID, id);

    // Without a file of its own the login trusts only the system's
    // authorities, and this directory's is not among them.
    for (const QString &tls : {QString(), QStringLiteral("LDAPS")}) {
        SCOPED_TRACE(tls.toStdString());
        // Each mode goes with its own port, and the empty third argument drops the test server's
        // authority file. The TLS message is expected in both rounds, so the plain port demands an
        // encrypted connection too.
        WriteSettings(tls.isEmpty() ? server->port() : server->ldapsPort(), tls, QString());
        const LoginRun refused = Login(SlapdServer::UserId, SlapdServer::UserPassword);
        EXPECT_FALSE(refused.loggedIn);
        ASSERT_EQ(refused.messages.size(), 1);
        EXPECT_THAT(refused.messages[0].toStdString(),
                    StartsWith("LDAP error! Dizin sunucusuyla şifreli (TLS) bağlantı kurulamadı"));
    }
}

} // namespace
