#include "HttpClient.h"
#include "HttpDownload.h"
#include "TestHttpsServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Download : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        certificates_ = new TestCertificates;
        ASSERT_TRUE(certificates_->ok()) << certificates_->error().toStdString();
        certificates_->trust();
    }
    static void TearDownTestSuite()
    {
        delete certificates_;
        certificates_ = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        server_ = std::make_unique<TestHttpsServer>(*certificates_);
        ASSERT_TRUE(server_->listening());
        server_->put(QStringLiteral("/veldan.inf"), "[WEBUPDATE]\nVersion=2026.2\n");
    }
    QString file(const QString &name) const { return dir_.filePath(name); }
    static QByteArray contentOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static TJEVProxyUrl proxyAt(const TestConnectProxy &proxy)
    {
        return {QStringLiteral("127.0.0.1"), proxy.port()};
    }

    static TestCertificates *certificates_;
    QTemporaryDir dir_;
    std::unique_ptr<TestHttpsServer> server_;
    HttpClient client_;
};

TestCertificates *Download::certificates_ = nullptr;

TEST_F(Download, WithoutProxiesOneDirectRequestFetchesTheFile)
{
    TJEVProxyAyar config;
    ASSERT_TRUE(HttpGetToFile(client_, config, server_->url(QStringLiteral("/veldan.inf")),
                              file(QStringLiteral("a.inf"))));
    EXPECT_EQ(contentOf(file(QStringLiteral("a.inf"))), "[WEBUPDATE]\nVersion=2026.2\n");
    EXPECT_EQ(server_->requests(QStringLiteral("/veldan.inf")), 1);
    EXPECT_TRUE(server_->lastUserAgent().startsWith(QStringLiteral("Veldan-updater/")));
}

TEST_F(Download, TheSecondSystemProxyServesWhenTheFirstRefusesAndOursIsNotTried)
{
    TestConnectProxy refusing(true);
    TestConnectProxy serving;
    TestConnectProxy ours;
    TJEVProxyAyar config;
    config.ieURL = {proxyAt(refusing), proxyAt(serving)};
    config.prgAyar.ProxyEnabled = true;
    config.prgAyar.ProxyServer = QStringLiteral("127.0.0.1");
    config.prgAyar.ProxyPort = ours.port();

    ASSERT_TRUE(HttpGetToFile(client_, config, server_->url(QStringLiteral("/veldan.inf")),
                              file(QStringLiteral("a.inf"))));
    EXPECT_GE(refusing.connects(), 1);
    EXPECT_EQ(serving.connects(), 1);
    EXPECT_EQ(ours.connects(), 0);
    EXPECT_EQ(server_->requests(QStringLiteral("/veldan.inf")), 1);
}

TEST_F(Download, OurProxyIsTriedLastWhenEverySystemProxyFails)
{
    TestConnectProxy refusing(true);
    TestConnectProxy ours;
    TJEVProxyAyar config;
    config.ieURL = {proxyAt(refusing)};
    config.prgAyar.ProxyEnabled = true;
    config.prgAyar.ProxyServer = QStringLiteral("127.0.0.1");
    config.prgAyar.ProxyPort = ours.port();
    ASSERT_TRUE(HttpGetToFile(client_, config, server_->url(QStringLiteral("/veldan.inf")),
                              file(QStringLiteral("a.inf"))));
    EXPECT_EQ(ours.connects(), 1);
}

TEST_F(Download, AFailedDownloadKeepsTheOldFile)
{
    const QString target = file(QStringLiteral("keep.inf"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();

    TJEVProxyAyar config;
    EXPECT_FALSE(
        HttpGetToFile(client_, config, server_->url(QStringLiteral("/missing.inf")), target));
    EXPECT_EQ(contentOf(target), "old content");
    EXPECT_TRUE(client_.responseText().startsWith(QStringLiteral("404")))
        << client_.responseText().toStdString();

    // Plain http is never fetched, not even tried.
    QUrl plain = server_->url(QStringLiteral("/veldan.inf"));
    plain.setScheme(QStringLiteral("http"));
    EXPECT_FALSE(HttpGetToFile(client_, config, plain, target));
    EXPECT_EQ(contentOf(target), "old content");
}

TEST_F(Download, AServerWithAnUntrustedCertificateIsRefused)
{
    TestCertificates stranger;
    ASSERT_TRUE(stranger.ok()) << stranger.error().toStdString();
    TestHttpsServer server(stranger);
    server.put(QStringLiteral("/veldan.inf"), "x");
    TJEVProxyAyar config;
    EXPECT_FALSE(HttpGetToFile(client_, config, server.url(QStringLiteral("/veldan.inf")),
                               file(QStringLiteral("b.inf"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("b.inf"))));
    EXPECT_EQ(server.requests(QStringLiteral("/veldan.inf")), 0);
}

} // namespace
