/*
 * Runs TLDAPSession against a real slapd process and checks which settings connect, which text a
 * refusal raises and when a connection is given up. The first test starts the server and the later
 * ones share it. A test sets a session up with Prepare, changes what it is about and then calls
 * ConnectError, which turns a raised ErrLDAP into text. The changes belong before the connect,
 * because calling a setter on a connected session drops the connection.
 */
#include "TLDAPSession.h"
#include "ErrLDAP.h"
#include "InputDlgDriver.h"
#include "ScriptedDialogs.h"
#include "SilentAbort.h"
#include "SlapdServer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gmock/gmock.h>
#include <memory>

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class LdapSessionTest : public testing::Test
{
protected:
    // Destroys the server at the end of the suite instead of leaving it to the destruction of
    // statics after main, when the Qt application object may already be gone.
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        // Started once, by the first test to get here. A server that failed to start stays in
        // place with its error, so the remaining tests fail at the assertion below without trying
        // again.
        if (!server)
            server = std::make_unique<SlapdServer>();
        ASSERT_TRUE(server->error().isEmpty()) << server->error().toStdString();
    }

    // Set up as the login sets it up, for the test person.
    static void Prepare(TLDAPSession &session, int method = 0)
    {
        session.setLdapServer(QStringLiteral("127.0.0.1"));
        session.setLdapPort(server->port());
        session.setLdapAuthMethod(method);
        // Method 0 takes the full DN as its name; the other methods get the plain user id.
        session.setLdapUser(method == 0 ? SlapdServer::UserDn : SlapdServer::UserId);
        session.setLdapPassword(SlapdServer::UserPassword);
        session.setLdapCAFile(server->caFile());
    }

    // The text Connect raised, empty when it raised nothing.
    static QString ConnectError(TLDAPSession &session)
    {
        // Only ErrLDAP becomes text. The SilentAbort of a cancelled prompt passes through to the
        // caller, and the test of the missing password relies on that.
        try {
            session.Connect();
        } catch (const ErrLDAP &e) {
            return e.message();
        }
        return {};
    }

    // Static because googletest builds a new fixture object for each test; dialogs is a plain
    // member and so starts fresh every time.
    static std::unique_ptr<SlapdServer> server;
    ScriptedDialogs dialogs;
};

std::unique_ptr<SlapdServer> LdapSessionTest::server;

TEST_F(LdapSessionTest, NewSessionHasTheDefaultsAndNoConnection)
{
    const TLDAPSession session;
    EXPECT_EQ(session.ldapServer(), QString());
    EXPECT_EQ(session.ldapPort(), 389);
    EXPECT_EQ(session.ldapVersion(), 3);
    EXPECT_EQ(session.ldapAuthMethod(), 0);
    EXPECT_EQ(session.ldapUser(), QString());
    EXPECT_EQ(session.ldapPassword(), QString());
    EXPECT_EQ(session.ldapTls(), LdapTls::StartTls);
    EXPECT_EQ(session.ldapCAFile(), QString());
    EXPECT_FALSE(session.Connected());
}

TEST_F(LdapSessionTest, EachBindMethodConnectsWithTheRightPasswordOverEitherTls)
{
    // Two TLS modes times three methods make six sessions. Method 2 is left out because Connect
    // refuses it as invalid, which the table of failures below covers.
    for (const LdapTls tls : {LdapTls::StartTls, LdapTls::Ldaps})
        for (const int method : {0, 1, 3}) {
            SCOPED_TRACE(method);
            SCOPED_TRACE(tls == LdapTls::Ldaps ? "ldaps" : "StartTLS");
            TLDAPSession session;
            Prepare(session, method);
            session.setLdapTls(tls);
            if (tls == LdapTls::Ldaps)
                session.setLdapPort(server->ldapsPort());
            EXPECT_EQ(ConnectError(session), QString());
            EXPECT_TRUE(session.Connected());
            session.Disconnect();
            EXPECT_FALSE(session.Connected());
        }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(LdapSessionTest, ServerListFallsBackToTheNextHostWithItsOwnPort)
{
    TLDAPSession session;
    Prepare(session);
    // The first entry names a port where nobody listens and the second the real one, parted by two
    // spaces. The session's own port is a dead one too, so the connection can only succeed through
    // the port written after the second host.
    session.setLdapServer(QStringLiteral("127.0.0.1:%1  127.0.0.1:%2")
                              .arg(SlapdServer::FreePort())
                              .arg(server->port()));
    session.setLdapPort(SlapdServer::FreePort());
    EXPECT_EQ(ConnectError(session), QString());
    EXPECT_TRUE(session.Connected());
}

TEST_F(LdapSessionTest, FailedConnectRaisesTheDirectoryTextAndLeavesNoConnection)
{
    // One row is one departure from the working setup: change runs after Prepare and overrides it,
    // and text is the whole message expected from Connect.
    struct Case
    {
        const char *name;
        std::function<void(TLDAPSession &)> change;
        QString text;
    };
    const Case cases[] = {
        {"wrong password", [](TLDAPSession &s) { s.setLdapPassword(QStringLiteral("yanlış")); },
         QStringLiteral("LDAP error: Invalid credentials!")},
        {"unknown person",
         [](TLDAPSession &s) {
             s.setLdapUser(QStringLiteral("uid=yok,ou=people,dc=veldan,dc=test"));
         },
         QStringLiteral("LDAP error: Invalid credentials!")},
        {"malformed bind name", [](TLDAPSession &s) { s.setLdapUser(QStringLiteral("ayşe")); },
         QStringLiteral("LDAP error! Invalid DN syntax: invalid DN.")},
        {"version 2, which has no StartTLS", [](TLDAPSession &s) { s.setLdapVersion(2); },
         QStringLiteral("LDAP error! Dizin sunucusuyla şifreli (TLS) bağlantı kurulamadı, parola "
                        "gönderilmedi: Not Supported.")},
        {"version the server refuses",
         [](TLDAPSession &s) {
             // In the row above, version 2 already fails at StartTLS. With TLS from the first byte
             // the bind request reaches the server, which then refuses the version itself.
             s.setLdapVersion(2);
             s.setLdapTls(LdapTls::Ldaps);
             s.setLdapPort(server->ldapsPort());
         },
         QStringLiteral("LDAP error! Protocol error: historical protocol version requested, use "
                        "LDAPv3 instead.")},
        {"version the library refuses", [](TLDAPSession &s) { s.setLdapVersion(4); },
         QStringLiteral("LDAP error: Bad parameter to an ldap routine!")},
        {"nobody listening", [](TLDAPSession &s) { s.setLdapPort(SlapdServer::FreePort()); },
         QStringLiteral("LDAP error: Can't contact LDAP server!")},
        {"method 2", [](TLDAPSession &s) { s.setLdapAuthMethod(2); },
         QStringLiteral("Invalid authentication method!")},
        {"negotiated bind, wrong password",
         [](TLDAPSession &s) {
             // The negotiated bind takes the user id, so the DN that Prepare set is replaced along
             // with the password.
             s.setLdapAuthMethod(1);
             s.setLdapUser(SlapdServer::UserId);
             s.setLdapPassword(QStringLiteral("yanlış"));
         },
         QStringLiteral("LDAP error! Invalid credentials: SASL(-13): authentication failure: "
                        "StoredKey mismatch.")},
        {"negotiated bind, no Kerberos offered",
         [](TLDAPSession &s) {
             s.setLdapAuthMethod(1);
             s.setLdapUser({});
             s.setLdapPassword({});
         },
         QStringLiteral("LDAP error: Authentication method not supported!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLDAPSession session;
        Prepare(session);
        c.change(session);
        EXPECT_EQ(ConnectError(session).toStdString(), c.text.toStdString());
        EXPECT_FALSE(session.Connected());
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// Whoever answers at the directory's address must prove to be the directory
// before the password goes out; the server's log shows that no bind arrived.
TEST_F(LdapSessionTest, NoTlsOrACertificateThatDoesNotVerifyRefusesBeforeTheBind)
{
    const SlapdServer plain(SlapdServer::Tls::None);
    ASSERT_TRUE(plain.error().isEmpty()) << plain.error().toStdString();
    // Only this fixed start is compared; the reason after the colon is left open.
    const QString refused =
        QStringLiteral("LDAP error! Dizin sunucusuyla şifreli (TLS) bağlantı kurulamadı, parola "
                       "gönderilmedi: ");
    struct Case
    {
        const char *name;
        const SlapdServer *answering;
        std::function<void(TLDAPSession &)> change;
        QString textStart;
    };
    // The rows cover a server without usable TLS and a certificate that does not lead to the given
    // authority. An empty CA file leaves the system's authorities, which do not know the one made
    // for this run. The missing file has a text of its own, which names the path.
    const Case cases[] = {
        {"server without TLS", &plain, [&plain](TLDAPSession &s) { s.setLdapPort(plain.port()); },
         refused},
        {"certificate of another authority", server.get(),
         [](TLDAPSession &s) { s.setLdapCAFile(server->strangerCaFile()); }, refused},
        {"the system's authorities", server.get(), [](TLDAPSession &s) { s.setLdapCAFile({}); },
         refused},
        {"ldaps, another authority", server.get(),
         [](TLDAPSession &s) {
             s.setLdapTls(LdapTls::Ldaps);
             s.setLdapPort(server->ldapsPort());
             s.setLdapCAFile(server->strangerCaFile());
         },
         refused},
        {"ldaps to the StartTLS port", server.get(),
         [](TLDAPSession &s) { s.setLdapTls(LdapTls::Ldaps); }, refused},
        {"missing authority file", server.get(),
         [](TLDAPSession &s) { s.setLdapCAFile(QStringLiteral("/yok/ca.pem")); },
         QStringLiteral("LDAP error! Sertifika yetkilisi dosyası okunamadı: /yok/ca.pem.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps growing from test to test, so its size is noted first. If it holds 5000
        // bytes here, mid(5000) below returns only what was added during this case.
        const qsizetype logged = c.answering->log().size();
        TLDAPSession session;
        Prepare(session);
        c.change(session);
        EXPECT_THAT(ConnectError(session).toStdString(), StartsWith(c.textStart.toStdString()));
        EXPECT_FALSE(session.Connected());
        EXPECT_THAT(c.answering->log().mid(logged).toStdString(), Not(HasSubstr(" BIND ")));
    }
    // The log does show a bind that was sent.
    const qsizetype logged = server->log().size();
    // Without this counter-check the search for a missing " BIND " would also pass on a log that
    // never records binds.
    TLDAPSession session;
    Prepare(session);
    EXPECT_EQ(ConnectError(session), QString());
    EXPECT_THAT(server->log().mid(logged).toStdString(), HasSubstr(" BIND "));
}

TEST_F(LdapSessionTest, ChangingAnySettingDropsTheConnection)
{
    // Only the first entry sets a different value. The others write back what Prepare or the
    // defaults already set, so the connection must drop on the call itself, whether or not the
    // value changes.
    const std::function<void(TLDAPSession &)> changes[] = {
        [](TLDAPSession &s) { s.setLdapServer(QStringLiteral("localhost")); },
        [](TLDAPSession &s) { s.setLdapPort(s.ldapPort()); },
        [](TLDAPSession &s) { s.setLdapVersion(3); },
        [](TLDAPSession &s) { s.setLdapAuthMethod(0); },
        [](TLDAPSession &s) { s.setLdapUser(s.ldapUser()); },
        [](TLDAPSession &s) { s.setLdapPassword(s.ldapPassword()); },
        [](TLDAPSession &s) { s.setLdapTls(LdapTls::StartTls); },
        [](TLDAPSession &s) { s.setLdapCAFile(s.ldapCAFile()); },
    };
    int n = 0;
    for (const auto &change : changes) {
        SCOPED_TRACE(n++);
        TLDAPSession session;
        Prepare(session);
        session.Connect();
        ASSERT_TRUE(session.Connected());
        change(session);
        EXPECT_FALSE(session.Connected());
    }
}

TEST_F(LdapSessionTest, MissingPasswordIsAskedForAndAnEmptyOneNeverBinds)
{
    struct Case
    {
        const char *name;
        QString typed;
        bool ok;
        bool connected;
        QString error; // "-" for the silent abort of a cancelled prompt
    };
    // The cancelled row types the right password all the same, so a connection there would mean
    // that the text was taken in spite of Cancel. The empty row presses OK and must be refused
    // with a message.
    const Case cases[] = {
        {"right password", SlapdServer::UserPassword, true, true, {}},
        {"empty password",
         {},
         true,
         false,
         QStringLiteral("LDAP error: boş parola ile bağlanılamaz!")},
        {"cancelled", SlapdServer::UserPassword, false, false, QStringLiteral("-")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLDAPSession session;
        Prepare(session);
        // Clearing the password is what makes Connect ask for it.
        session.setLdapPassword({});
        QString caption, prompt;
        QLineEdit::EchoMode echo = QLineEdit::Normal;
        // Has to exist before Connect is called, which does not return while the prompt is open.
        InputDlgDriver driver([&](TInputDlg &dlg) {
            caption = dlg.windowTitle();
            prompt = dlg.Prompt->text();
            echo = dlg.Edit->echoMode();
            dlg.Edit->setText(c.typed);
            (c.ok ? dlg.BtnOK : dlg.BtnCancel)->click();
        });
        QString error;
        try {
            error = ConnectError(session);
        } catch (const SilentAbort &) {
            error = QStringLiteral("-");
        }
        EXPECT_TRUE(driver.opened());
        EXPECT_EQ(caption, QStringLiteral("Enter password"));
        EXPECT_EQ(prompt.toStdString(),
                  QString(QStringLiteral("Password for : ") + SlapdServer::UserDn).toStdString());
        EXPECT_EQ(echo, QLineEdit::Password);
        EXPECT_EQ(error.toStdString(), c.error.toStdString());
        EXPECT_EQ(session.Connected(), c.connected);
    }
}

} // namespace
