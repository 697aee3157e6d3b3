#include "AdministratorAccount.h"
#include "AppError.h"
#include "ConnectionSettings.h"
#include "Scrambler.h"
#include "SettingsFileWriter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QMainWindow>
#include <QSqlError>

#include <cstdio>

namespace {

// The unattended form used by installation scripts: write the settings file
// and end. The password comes from the environment, never the command line,
// so it does not show in the process list.
int writeSettingsFromCommandLine(const QCommandLineParser &parser)
{
    DatabaseLocation location;
    location.server = parser.value(QStringLiteral("host"));
    location.port = parser.value(QStringLiteral("port")).toInt();
    location.database = parser.value(QStringLiteral("database"));
    location.operatingSystemAuthentication = parser.isSet(QStringLiteral("os-auth"));
    location.user = parser.value(QStringLiteral("user"));
    location.password = qEnvironmentVariable("VELDAN_DB_PASSWORD");
    try {
        WriteSettingsFile(parser.value(QStringLiteral("write-settings")), location);
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

// The administrator of a freshly prepared database: connects through the
// settings file just written; the password comes from the environment.
int createAdministrator(const QCommandLineParser &parser)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    try {
        if (LoadConnectionSettings(db, parser.value(QStringLiteral("settings")),
                                   EncodeScrambled(ConnectionSettingsFile::DatabaseSection)) != 0)
            throw AppError(QStringLiteral("Bağlantı ayarları dosyası okunamadı."));
        if (!db.open())
            throw AppError(db.lastError().text());
        SetAdministratorPassword(parser.value(QStringLiteral("create-admin")),
                                 qEnvironmentVariable("VELDAN_ADMIN_PASSWORD"), db);
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvelo Kurulum"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("write-settings"), QStringLiteral("Bağlantı ayarları dosyası"),
         QStringLiteral("yol")},
        {QStringLiteral("host"), QStringLiteral("Sunucu"), QStringLiteral("sunucu")},
        {QStringLiteral("port"), QStringLiteral("Port"), QStringLiteral("port"), QStringLiteral("0")},
        {QStringLiteral("database"), QStringLiteral("Veritabanı"), QStringLiteral("ad")},
        {QStringLiteral("user"), QStringLiteral("Kullanıcı"), QStringLiteral("ad")},
        {QStringLiteral("os-auth"), QStringLiteral("İşletim sistemi hesabıyla bağlan")},
        {QStringLiteral("create-admin"), QStringLiteral("Yönetici hesabı (parola VELDAN_ADMIN_PASSWORD)"),
         QStringLiteral("kullanıcı")},
        {QStringLiteral("settings"), QStringLiteral("Okunacak bağlantı ayarları dosyası"),
         QStringLiteral("yol")},
    });
    parser.process(app);
    if (parser.isSet(QStringLiteral("write-settings")))
        return writeSettingsFromCommandLine(parser);
    if (parser.isSet(QStringLiteral("create-admin")))
        return createAdministrator(parser);

    QMainWindow window;
    window.setObjectName(QStringLiteral("FrmSarvik"));
    window.setWindowTitle(QStringLiteral("Tarvelo Veritabanı Kurulumu"));
    window.setCentralWidget(new QLabel(QStringLiteral("Tarvelo Veritabanı Kurulumu"), &window));
    window.resize(640, 420);
    window.show();
    return QApplication::exec();
}
