#include "AdministratorAccount.h"
#include "AppError.h"
#include "ConnectionSettings.h"
#include "NewDatabase.h"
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

// A new database at the current version, copied from the kept template of
// the current schema (built first when there is none). Connects as the
// administrator given on the command line to the maintenance database; the
// password comes from the environment.
int createDatabase(const QCommandLineParser &parser)
{
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    admin.setHostName(parser.value(QStringLiteral("host")));
    admin.setPort(parser.value(QStringLiteral("port")).toInt());
    admin.setUserName(parser.value(QStringLiteral("user")));
    admin.setPassword(qEnvironmentVariable("VELDAN_DB_PASSWORD"));
    admin.setDatabaseName(QStringLiteral("postgres"));
    try {
        if (!admin.open())
            throw AppError(admin.lastError().text());
        NewDatabase::create(admin, parser.value(QStringLiteral("create-database")),
                            parser.isSet(QStringLiteral("owner"))
                                ? parser.value(QStringLiteral("owner"))
                                : admin.userName());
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
        {QStringLiteral("port"), QStringLiteral("Port"), QStringLiteral("port"),
         QStringLiteral("0")},
        {QStringLiteral("database"), QStringLiteral("Veritabanı"), QStringLiteral("ad")},
        {QStringLiteral("user"), QStringLiteral("Kullanıcı"), QStringLiteral("ad")},
        {QStringLiteral("os-auth"), QStringLiteral("İşletim sistemi hesabıyla bağlan")},
        {QStringLiteral("create-admin"),
         QStringLiteral("Yönetici hesabı (parola VELDAN_ADMIN_PASSWORD)"),
         QStringLiteral("kullanıcı")},
        {QStringLiteral("settings"), QStringLiteral("Okunacak bağlantı ayarları dosyası"),
         QStringLiteral("yol")},
        {QStringLiteral("create-database"),
         QStringLiteral("Güncel şemayla oluşturulacak veritabanı (yönetici --user ile, parola "
                        "VELDAN_DB_PASSWORD)"),
         QStringLiteral("ad")},
        {QStringLiteral("owner"),
         QStringLiteral("Yeni veritabanının sahibi (yönetici, verilmezse)"), QStringLiteral("rol")},
    });
    parser.process(app);
    if (parser.isSet(QStringLiteral("write-settings")))
        return writeSettingsFromCommandLine(parser);
    if (parser.isSet(QStringLiteral("create-admin")))
        return createAdministrator(parser);
    if (parser.isSet(QStringLiteral("create-database")))
        return createDatabase(parser);

    QMainWindow window;
    window.setObjectName(QStringLiteral("FrmSarvik"));
    window.setWindowTitle(QStringLiteral("Tarvelo Veritabanı Kurulumu"));
    window.setCentralWidget(new QLabel(QStringLiteral("Tarvelo Veritabanı Kurulumu"), &window));
    window.resize(640, 420);
    window.show();
    return QApplication::exec();
}
