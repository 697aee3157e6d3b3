/*
 * Checks how connection settings travel from a scrambled file into a QSqlDatabase, and how such
 * files are protected on disk. The fixture gives the connection recognisable starting values; a
 * test writes a file, loads it, and compares the connection with either the file's values or the
 * starting ones. Most cases pass through writeSection and load, which share one path inside a
 * temporary directory. The directory login section is tested on INI text in memory, without a
 * file.
 */
#include "ConnectionSettings.h"
#include "AppError.h"
#include "IniFiles.h"
#include "Scrambler.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace Cs = ConnectionSettingsFile;

namespace {

// Each test gets a fresh directory and a freshly registered connection, so neither files nor
// connection values carry over. No connection is opened; only its settings are read back.
class ConnectionSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The host, database, user and password set below act as markers: finding them after a
        // load proves that the load left them alone. The port stays unset on purpose of the checks
        // for -1, which is what QSqlDatabase reports then.
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("fdc-test"));
        db_.setHostName(QStringLiteral("tasarim-sunucusu"));
        db_.setDatabaseName(QStringLiteral("tasarim"));
        db_.setUserName(QStringLiteral("eski"));
        db_.setPassword(QStringLiteral("eski-sifre"));
    }
    void TearDown() override
    {
        // The member has to let go of the connection first, because Qt expects no QSqlDatabase
        // object to refer to it when removeDatabase runs.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("fdc-test"));
    }

    QString path() const { return dir_.filePath(QStringLiteral("Veldan.fdc")); }

    // Takes lines of the form KEY=value and replaces the whole file, so keys from an earlier call
    // are gone. The split is at the first =, and later ones stay in the value.
    void writeSection(const QStringList &lines)
    {
        MemIniFile ini;
        for (const QString &line : lines)
            ini.writeString(Cs::DatabaseSection, line.section(QLatin1Char('='), 0, 0),
                            line.section(QLatin1Char('='), 1));
        WriteScrambledIni(ini, path());
    }

    // LoadConnectionSettings takes the section name and the expected identification in scrambled
    // form, so the plain names used by the tests are encoded here.
    int load(const QString &expectedId = {})
    {
        return LoadConnectionSettings(db_, path(), EncodeScrambled(Cs::DatabaseSection),
                                      expectedId.isEmpty() ? QString() : EncodeScrambled(expectedId));
    }

    QTemporaryDir dir_;
    QSqlDatabase db_;
};

TEST_F(ConnectionSettingsTest, MissingFileGivesMinusOneAndChangesNothing)
{
    EXPECT_EQ(load(), -1);
    EXPECT_EQ(db_.hostName(), QStringLiteral("tasarim-sunucusu"));
}

TEST_F(ConnectionSettingsTest, FillsTheConnection)
{
    // Flag 2 differs from the operating system flag 1, so user and password are applied. The
    // password mixes a dollar sign, a quote and Turkish letters to show that such characters
    // survive scrambling and reading back.
    writeSection({QStringLiteral("SUNUCU=db.belediye.local"), QStringLiteral("PORT=5433"),
                  QStringLiteral("VERITABANI=hakedis"), QStringLiteral("YETKILENDIRME=2"),
                  QStringLiteral("KULLANICI=muhasebe"), QStringLiteral("SIFRE=Çok$gizli'ş")});
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(db_.hostName(), QStringLiteral("db.belediye.local"));
    EXPECT_EQ(db_.port(), 5433);
    EXPECT_EQ(db_.databaseName(), QStringLiteral("hakedis"));
    EXPECT_EQ(db_.userName(), QStringLiteral("muhasebe"));
    EXPECT_EQ(db_.password(), QStringLiteral("Çok$gizli'ş"));
}

TEST_F(ConnectionSettingsTest, AbsentKeysKeepTheConnectionsValues)
{
    writeSection({QStringLiteral("VERITABANI=hakedis")});
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(db_.hostName(), QStringLiteral("tasarim-sunucusu"));
    EXPECT_EQ(db_.userName(), QStringLiteral("eski"));
    EXPECT_EQ(db_.password(), QStringLiteral("eski-sifre"));
    EXPECT_EQ(db_.port(), -1);
}

TEST_F(ConnectionSettingsTest, NegativePortMeansTheDefaultPort)
{
    // The host is set as well, so the test shows that -5 changes only the port and does not stop
    // the rest of the load.
    writeSection({QStringLiteral("SUNUCU=SRV"), QStringLiteral("PORT=-5")});
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(db_.hostName(), QStringLiteral("SRV"));
    EXPECT_EQ(db_.port(), -1);
}

TEST_F(ConnectionSettingsTest, OperatingSystemAuthenticationLeavesUserAndPassword)
{
    // New user and password are in the file on purpose: with flag 1 they must be ignored, not
    // merely absent.
    writeSection({QStringLiteral("YETKILENDIRME=1"), QStringLiteral("KULLANICI=yeni"),
                  QStringLiteral("SIFRE=yeni")});
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(db_.userName(), QStringLiteral("eski"));
    EXPECT_EQ(db_.password(), QStringLiteral("eski-sifre"));
}

TEST_F(ConnectionSettingsTest, MissingSectionOrOtherIdentificationGivesMinusTwo)
{
    MemIniFile ini;
    // The file exists and unscrambles but holds another section, which separates this -2 from the
    // -1 of a missing file.
    ini.writeString(QStringLiteral("LDAPSERVER"), QStringLiteral("Active"), QStringLiteral("1"));
    WriteScrambledIni(ini, path());
    EXPECT_EQ(load(), -2);
    EXPECT_EQ(db_.hostName(), QStringLiteral("tasarim-sunucusu"));

    writeSection({QStringLiteral("KIMLIK=BASKA"), QStringLiteral("SUNUCU=x")});
    EXPECT_EQ(load(Cs::IdentificationValue), -2);
    EXPECT_EQ(db_.hostName(), QStringLiteral("tasarim-sunucusu"));

    // The same host line as before now loads, so the identification alone decided the previous
    // result.
    writeSection({QStringLiteral("KIMLIK=") + Cs::IdentificationValue, QStringLiteral("SUNUCU=x")});
    EXPECT_EQ(load(Cs::IdentificationValue), 0);
    EXPECT_EQ(db_.hostName(), QStringLiteral("x"));
}

TEST_F(ConnectionSettingsTest, DamagedLineFailsBeforeAnythingIsApplied)
{
    writeSection({QStringLiteral("SUNUCU=yeni-sunucu")});
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::Append | QIODevice::Text));
    // The leading line break puts the text on a line of its own. It starts with "bo", and o is no
    // hex digit, so unscrambling fails although the valid server line comes earlier in the file.
    file.write("\nbozuk satir\n");
    file.close();
    EXPECT_THROW(load(), AppError);
    EXPECT_EQ(db_.hostName(), QStringLiteral("tasarim-sunucusu"));
}

TEST_F(ConnectionSettingsTest, FileIsWrittenScrambledAndPrivate)
{
    writeSection({QStringLiteral("SIFRE=gizli")});
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Both the value and the key name must be absent from the raw bytes, since whole lines are
    // scrambled.
    EXPECT_FALSE(content.contains("gizli"));
    EXPECT_FALSE(content.contains("SIFRE"));
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

// A link planted where the settings file goes must not make the program
// write its settings (a password among them) into the file it points at.
TEST_F(ConnectionSettingsTest, NoSettingsFileIsWrittenThroughASymbolicLink)
{
    const QString target = dir_.filePath(QStringLiteral("baskasinin-dosyasi"));
    QFile original(target);
    ASSERT_TRUE(original.open(QIODevice::WriteOnly));
    original.write("dokunulmamali\n");
    original.close();
    ASSERT_TRUE(QFile::link(target, path()));
    MemIniFile ini;
    ini.writeString(Cs::DatabaseSection, Cs::KeyPassword, QStringLiteral("gizli"));
    // Both writers are tried against the same link, because the plain one and the scrambled one
    // each have to refuse it.
    for (const bool scrambled : {true, false}) {
        SCOPED_TRACE(scrambled);
        // A try block is used where EXPECT_THROW would not do, because the message is compared
        // too; reaching ADD_FAILURE means nothing was thrown.
        try {
            scrambled ? WriteScrambledIni(ini, path()) : SaveIniFile(ini, path(), false);
            ADD_FAILURE() << "written through the link";
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(),
                      path() + QStringLiteral(" dosyası yazılamadı: sembolik bağlantının "
                                              "gösterdiği dosyaya ayar yazılmaz."));
        }
        // Two things must hold after the refusal: the target keeps its bytes, and the path is
        // still a link and not a new file put in its place.
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(original.readAll(), QByteArray("dokunulmamali\n"));
        original.close();
        EXPECT_TRUE(QFileInfo(path()).isSymLink());
    }
}

TEST_F(ConnectionSettingsTest, APasswordOthersCanReadIsWarnedAboutOnceNamingTheFile)
{
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Private, or readable without a password: nothing to say.
    writeSection({QStringLiteral("SIFRE=gizli")});
    // The silent cases come before the warning because the warning is given once per file; after
    // it, an empty result would prove nothing about them.
    EXPECT_EQ(ExposedPasswordWarning(path()), QString());
    writeSection({QStringLiteral("SUNUCU=x")});
    ASSERT_TRUE(QFile::setPermissions(path(), readable));
    EXPECT_EQ(ExposedPasswordWarning(path()), QString());

    writeSection({QStringLiteral("SIFRE=gizli")});
    // Permissions are widened after each write, since writing makes the file private to its owner
    // again.
    ASSERT_TRUE(QFile::setPermissions(path(), readable));
    EXPECT_EQ(ExposedPasswordWarning(path()),
              path() + QStringLiteral(" bağlantı ayarları dosyası veritabanı şifresini içeriyor "
                                      "ve bu bilgisayarın başka kullanıcıları tarafından "
                                      "okunabiliyor.\nDosyayı yalnızca sahibinin okuyabileceği "
                                      "şekilde kısıtlayınız."));
    // Nothing about the file has changed since the previous call, so the empty answer comes from
    // the warning having been given already.
    EXPECT_EQ(ExposedPasswordWarning(path()), QString());
}

TEST_F(ConnectionSettingsTest, LdapSectionDefaultsAndValues)
{
    // An empty INI object has no such section, so the values checked here are the defaults of the
    // struct.
    const LdapServerSettings none = ReadLdapServerSection(MemIniFile());
    EXPECT_EQ(none.active, 0);
    EXPECT_EQ(none.authMode, 1);
    EXPECT_EQ(none.version, 3);
    EXPECT_FALSE(none.ldaps);
    EXPECT_EQ(none.caFile, QString());
    // The lines go straight to the MemIniFile constructor, so the section header must come first:
    // entries before one are dropped. The lower-case "ldaps" must switch TLS on just as the
    // capital form does.
    const LdapServerSettings set = ReadLdapServerSection(MemIniFile(
        {QStringLiteral("[LDAPSERVER]"), QStringLiteral("Active=1"),
         QStringLiteral("Host=ldap.kurum.gov.tr"), QStringLiteral("Port=389"),
         QStringLiteral("TLS=ldaps"), QStringLiteral("CAFile=/etc/veldan/kurum-ca.pem")}));
    EXPECT_EQ(set.active, 1);
    EXPECT_EQ(set.host, QStringLiteral("ldap.kurum.gov.tr"));
    EXPECT_EQ(set.port, 389);
    EXPECT_TRUE(set.ldaps);
    EXPECT_EQ(set.caFile, QStringLiteral("/etc/veldan/kurum-ca.pem"));
}

} // namespace
