/*
 * Prepares everything an update test needs and undoes the process-wide changes afterwards.
 * Certificates and signing keys are made once per test suite, while the server, temporary
 * directory, settings and log table start fresh for each test. SetUp points the stored server
 * address and public key at this run's own server and keys, so code that reads those settings
 * works against them. Tests then publish signed files, run the code and read back the log rows.
 */
#pragma once

#include "DatabaseTest.h"
#include "ProxySettings.h"
#include "SettingsStore.h"
#include "SignedFiles.h"
#include "TestHttpsServer.h"
#include "UpdateSignature.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

// A database, a trusted loopback HTTPS update server and the publisher's
// keys, made for this run.
class UpdateTest : public DatabaseTest
{
public:
    // The statics are shared by all derived suites, and each suite replaces them here, so keys
    // must not be carried from one suite to another.
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        certificates_ = new TestCertificates;
        certificates_->trust();
        keys_ = GenerateSigningKeys();
        strangerKeys_ = GenerateSigningKeys();
    }
    static void TearDownTestSuite()
    {
        delete certificates_;
        certificates_ = nullptr;
        DatabaseTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, though TearDown still
        // runs.
        ASSERT_TRUE(certificates_->ok()) << certificates_->error().toStdString();
        ASSERT_TRUE(dir_.isValid());
        previousLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // Whatever proxy this machine names, the tests talk to loopback only.
        SetSystemProxyCollector(
            [](const QUrl &, TJEVProxyAyar &config) { config.ieProxyISOk = true; });
        // A new server per test starts without pages or counted requests. It must be running
        // before its port goes into the WEBUPSERVER setting below.
        server_ = std::make_unique<TestHttpsServer>(*certificates_);
        ASSERT_TRUE(server_->listening());
        sql(QStringLiteral("DELETE FROM JEVWUPLOG"));
        // Clears by prefix whatever an earlier test stored. This must come before the writes
        // below, which use the same WEBUP prefix.
        sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI LIKE 'WEBUP%' OR DEGADI LIKE "
                           "'GUNCELLEME%' OR DEGADI LIKE 'AYARKAPALI%' OR DEGADI LIKE 'PROXY%'"));
        global("WEBUPSERVER", QStringLiteral("https://127.0.0.1:%1/").arg(server_->port()));
        global("WEBUPPUBLICKEY", QString::fromLatin1(keys_.publicKeyBase64));
        WriteSettingInt(QStringLiteral("WEBUPHANDOFFWAIT"), 0, ScopeGlobal, 0, 0);
        WriteSettingInt(QStringLiteral("WEBUPEXITWAIT"), 0, ScopeGlobal, 0, 0);
    }
    void TearDown() override
    {
        SetSystemProxyCollector({});
        QLocale::setDefault(previousLocale_);
    }

    static void global(const char *key, const QString &value)
    {
        WriteSettingStr(QString::fromLatin1(key), value, ScopeGlobal, 0, 0);
    }
    QString path(const QString &name) const { return dir_.filePath(name); }
    static void writeFile(const QString &file, const QByteArray &data)
    {
        SignedFiles::write(file, data);
    }
    static QByteArray readFile(const QString &file) { return SignedFiles::read(file); }
    static void sign(const QString &file, const SigningKeys &keys)
    {
        SignedFiles::sign(file, keys);
    }
    // Puts the file and its signature on the server below /webup/veldan/.
    void publish(const QString &name, const QByteArray &data, const SigningKeys &keys)
    {
        // Signing works on a file, so a local copy is written first. The prefix keeps it apart
        // from a file the test itself may hold under path(name).
        const QString local = path(QStringLiteral("published-") + name);
        writeFile(local, data);
        sign(local, keys);
        server_->put(QStringLiteral("/webup/veldan/") + name, data);
        server_->put(QStringLiteral("/webup/veldan/") + name + QStringLiteral(".sig"),
                     readFile(SignatureFileOf(local)));
    }
    // "type|result|messages" of each row, for gmock's text matchers.
    static std::vector<std::string> logRows()
    {
        // Converted to std::string because gmock's text matchers do not take QString.
        std::vector<std::string> rows;
        for (const QString &row :
             rowsOf(QStringLiteral("SELECT TIPI, SONUC, MESAJ FROM JEVWUPLOG ORDER BY ID")))
            rows.push_back(row.toStdString());
        return rows;
    }

    inline static TestCertificates *certificates_ = nullptr;
    inline static SigningKeys keys_;
    // A second pair whose public half is not put in the settings, for signatures that do not match
    // the configured key.
    inline static SigningKeys strangerKeys_;
    QTemporaryDir dir_;
    // Destroyed with the test object, hence before TearDownTestSuite deletes the certificates it
    // was built from.
    std::unique_ptr<TestHttpsServer> server_;
    QLocale previousLocale_;
};
