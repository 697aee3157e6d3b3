#include "ProxySettings.h"
#include "DatabaseTest.h"
#include "Scrambler.h"
#include "SettingsStore.h"
#include "TFrmProxyAyar.h"
#include "WholeNumberEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(ProxyServerValue, HostAndPortWithPort80WhenTheNumberIsMissing)
{
    const struct
    {
        const char *value;
        const char *host;
        int port;
    } cases[] = {{"host:abc", "host", 80},
                 {"host", "host", 80},
                 {"proxy.local:3128", "proxy.local", 3128},
                 {"10.0.0.1:", "10.0.0.1", 80}};
    for (const auto &c : cases) {
        QString host;
        int port = -1;
        SplitProxyServerValue(QString::fromLatin1(c.value), host, port);
        EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.value;
        EXPECT_EQ(port, c.port) << c.value;
    }
}

TEST(SystemProxy, ReadFromTheEnvironmentHttpsFirst)
{
    qputenv("https_proxy", "http://ali:gizli@vekil.kurum.local:8080/");
    qputenv("http_proxy", "other:1");
    QString host;
    int port = 0;
    bool enabled = false;
    EXPECT_TRUE(ReadSystemProxySettings(host, port, enabled));
    EXPECT_EQ(host, QStringLiteral("vekil.kurum.local"));
    EXPECT_EQ(port, 8080);
    EXPECT_TRUE(enabled);

    qunsetenv("https_proxy");
    EXPECT_TRUE(ReadSystemProxySettings(host, port, enabled));
    EXPECT_EQ(host, QStringLiteral("other"));
    EXPECT_EQ(port, 1);

    qunsetenv("http_proxy");
    EXPECT_FALSE(ReadSystemProxySettings(host, port, enabled));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(host.isEmpty());
}

class ProxyStore : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI LIKE 'PROXY%'"));
        WriteSettingBool(QStringLiteral("PROXYENABLED"), true, ScopeGlobal, 0, 0);
        WriteSettingStr(QStringLiteral("PROXYSERVER"), QStringLiteral("eski.vekil"), ScopeGlobal, 0,
                        0);
        WriteSettingInt(QStringLiteral("PROXYPORT"), 3128, ScopeGlobal, 0, 0);
        WriteSettingStr(QStringLiteral("PROXYUSERNAME"), QStringLiteral("ayşe"), ScopeGlobal, 0, 0);
        WriteSettingStr(QStringLiteral("PROXYPASS"), EncodeScrambled(QStringLiteral("Gizli1")),
                        ScopeGlobal, 0, 0);
    }
    static TJEVProxyDBAyar stored()
    {
        TJEVProxyDBAyar values;
        ReadProxySettingsFromDb(QSqlDatabase::database(), SettingsTable, values);
        return values;
    }
};

TEST_F(ProxyStore, TheDialogNeverShowsThePasswordAndABlankEntryKeepsIt)
{
    TFrmProxyAyar dialog(QSqlDatabase::database(), SettingsTable);
    EXPECT_TRUE(dialog.cbProxyEnabled->isChecked());
    EXPECT_EQ(dialog.EdtServer->text(), QStringLiteral("eski.vekil"));
    EXPECT_EQ(dialog.EdtPort->number(), 3128);
    EXPECT_TRUE(dialog.EdtPass->text().isEmpty());
    EXPECT_EQ(dialog.EdtPass->echoMode(), QLineEdit::Password);

    dialog.EdtServer->setText(QStringLiteral("yeni.vekil"));
    dialog.BtnKaydet->click();
    EXPECT_TRUE(dialog.saved());
    const TJEVProxyDBAyar values = stored();
    EXPECT_EQ(values.ProxyServer, QStringLiteral("yeni.vekil"));
    EXPECT_EQ(values.ProxyPassword, QStringLiteral("Gizli1"));
    EXPECT_EQ(values.ProxyUserName, QStringLiteral("ayşe"));
    EXPECT_NE(ReadSettingStr(QStringLiteral("PROXYPASS"), {}, ScopeGlobal, 0, 0),
              QStringLiteral("Gizli1"))
        << "stored scrambled";
}

TEST_F(ProxyStore, SwitchedOffOnlyTheSwitchIsWrittenAndTheEditsAreDisabled)
{
    TFrmProxyAyar dialog(QSqlDatabase::database(), SettingsTable);
    dialog.cbProxyEnabled->setChecked(false);
    EXPECT_FALSE(dialog.EdtServer->isEnabled());
    EXPECT_FALSE(dialog.cbBasicAut->isEnabled());
    dialog.EdtServer->setText(QStringLiteral("yok.sayilir"));
    dialog.EdtPass->setText(QStringLiteral("yeni"));
    dialog.BtnKaydet->click();
    const TJEVProxyDBAyar values = stored();
    EXPECT_FALSE(values.ProxyEnabled);
    EXPECT_EQ(values.ProxyServer, QStringLiteral("eski.vekil"));
    EXPECT_EQ(values.ProxyPassword, QStringLiteral("Gizli1"));

    TFrmProxyAyar cancelled(QSqlDatabase::database(), SettingsTable);
    cancelled.cbProxyEnabled->setChecked(true);
    cancelled.BtnVazgec->click();
    EXPECT_FALSE(cancelled.saved());
    EXPECT_FALSE(stored().ProxyEnabled);
}

TEST_F(ProxyStore, ReadingTheComputersSettingsFillsServerAndPort)
{
    WriteSettingBool(QStringLiteral("PROXYENABLED"), false, ScopeGlobal, 0, 0);
    TFrmProxyAyar dialog(QSqlDatabase::database(), SettingsTable);
    qputenv("https_proxy", "vekil.kurum.local:abc");
    dialog.BtnReadSystem->click();
    qunsetenv("https_proxy");
    EXPECT_TRUE(dialog.cbProxyEnabled->isChecked());
    EXPECT_TRUE(dialog.EdtServer->isEnabled());
    EXPECT_EQ(dialog.EdtServer->text(), QStringLiteral("vekil.kurum.local"));
    EXPECT_EQ(dialog.EdtPort->number(), 80);
}

TEST_F(ProxyStore, TheConfigurationJoinsTheCollectedProxiesAndOurSettings)
{
    SetSystemProxyCollector([](const QUrl &url, TJEVProxyAyar &config) {
        config.ieURL = {{url.host(), 8080}};
        config.ieProxyISOk = true;
    });
    TJEVProxyAyar config;
    GetProxyConfig(QSqlDatabase::database(), SettingsTable,
                   QUrl(QStringLiteral("https://guncelle.example/x")), config);
    SetSystemProxyCollector({});
    ASSERT_EQ(config.ieURL.size(), 1);
    EXPECT_EQ(config.ieURL.first().ProxyServer, QStringLiteral("guncelle.example"));
    EXPECT_TRUE(config.prgAyar.ProxyEnabled);
    EXPECT_EQ(config.prgAyar.ProxyPassword, QStringLiteral("Gizli1"));
}

} // namespace
