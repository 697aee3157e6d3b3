/*
 * Turns the command line into one setup task, or shows a plain window when no task is asked for.
 * main tests the task options in a fixed order and returns the chosen function's result as the
 * exit code: 0 for success, 1 for failure. Passwords reach the tasks through environment
 * variables, errors go to standard error, and the tasks that make a database with its role or a
 * cluster print one result line to standard output. The tasks that may raise dialogs first install
 * ConsoleDialogs, so that nothing waits for a user.
 */
#include "AdministratorAccount.h"
#include "AppError.h"
#include "ConnectionSettings.h"
#include "DatabaseSetup.h"
#include "DialogPresenter.h"
#include "LocalCluster.h"
#include "NetworkAccess.h"
#include "NetworkAdapters.h"
#include "NewDatabase.h"
#include "Scrambler.h"
#include "ServerSetup.h"
#include "SettingsFileWriter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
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
    // Text that is not a number becomes 0, the same as leaving the option out.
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
    // Without a name this is Qt's default connection. main runs one task per process, so no other
    // task replaces it.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    try {
        // The section name is passed in its encoded form. Any result but 0 ends the task before a
        // connection is tried.
        if (LoadConnectionSettings(db, parser.value(QStringLiteral("settings")),
                                   EncodeScrambled(ConnectionSettingsFile::DatabaseSection)) != 0)
            throw AppError(QStringLiteral("Bağlantı ayarları dosyası okunamadı."));
        // open() reports failure by its return value; throwing here brings it to the same catch as
        // the errors of the other steps.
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
    // PostgreSQL creates a database only from a connection to another one, and initdb makes
    // "postgres" for such work.
    admin.setDatabaseName(QStringLiteral("postgres"));
    try {
        if (!admin.open())
            throw AppError(admin.lastError().text());
        // Without --owner the new database belongs to the administrator who is connected.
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

// The unattended forms have no one to answer a box: its text goes to the
// error output and the box takes its default answer.
class ConsoleDialogs : public DialogPresenter
{
public:
    DialogAnswer present(const DialogRequest &request) override
    {
        QString text = request.text;
        if (!request.secondText.isEmpty())
            text += QLatin1Char('\n') + request.secondText;
        // A carriage return would send the terminal back to the start of the line and overwrite
        // the text, so each one becomes a newline.
        std::fprintf(stderr, "%s\n",
                     qPrintable(text.replace(QLatin1Char('\r'), QLatin1Char('\n'))));
        // An input box gets its preset value back unchanged.
        return {defaultModalResult(request.buttonSet, request.defaultButton), false, false,
                request.inputValue};
    }
};

// The suite's database with its own application role: a new one, or the
// existing one named by --existing; then the settings file that connects the
// programs as that role. The server's administrator password comes from
// VELDAN_DB_PASSWORD, SISTEM's from VELDAN_ADMIN_PASSWORD; both are taken out
// of the environment first.
int prepareDatabase(const QCommandLineParser &parser)
{
    // The presenter is passed by address, so this object has to live through every step that can
    // raise a box, and it is installed before the first of them.
    ConsoleDialogs console;
    setDialogPresenter(&console);
    const QString administratorPassword = qEnvironmentVariable("VELDAN_ADMIN_PASSWORD");
    // Child processes inherit the environment, so a variable left here would be readable in each
    // program started later.
    qunsetenv("VELDAN_ADMIN_PASSWORD");
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    admin.setHostName(parser.value(QStringLiteral("host")));
    admin.setPort(parser.value(QStringLiteral("port")).toInt());
    admin.setUserName(parser.value(QStringLiteral("user")));
    admin.setPassword(qEnvironmentVariable("VELDAN_DB_PASSWORD"));
    // Only after the connection has its copy of the password; the other way round it would be
    // empty.
    qunsetenv("VELDAN_DB_PASSWORD");
    admin.setDatabaseName(QStringLiteral("postgres"));
    if (!admin.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(admin.lastError().text()));
        return 1;
    }
    // Works through the open administrator connection and keeps the names and the password of the
    // role, which are read from it below once a setup call has succeeded.
    DatabaseSetup setup(admin);
    // An existing database is configured without SISTEM's password; only a new one is given it.
    const int result =
        parser.isSet(QStringLiteral("existing"))
            ? setup.ConfigureExistingDatabase(parser.value(QStringLiteral("existing")))
            : setup.CreateNewDatabase(administratorPassword);
    if (result != 0)
        return 1;
    try {
        // Host and port are those of the administrator's connection, but the account written is
        // the application role, so the administrator's password does not reach the file.
        WriteSettingsFile(parser.value(QStringLiteral("prepare-database")),
                          {admin.hostName(), admin.port(), setup.databaseName(), false,
                           setup.roleName(), setup.rolePassword()});
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    // Printed only after the settings file is written, so a script that reads this line can count
    // on both.
    std::printf("%s %s\n", qPrintable(setup.databaseName()), qPrintable(setup.roleName()));
    return 0;
}

// A new database server on this machine: a system cluster when run as root,
// otherwise a private one in the install folder. The superuser password comes
// from the environment and is taken out of it before any command runs.
int installCluster(const QCommandLineParser &parser)
{
    using namespace ServerSetup;
    ConsoleDialogs console;
    setDialogPresenter(&console);
    const QString password = qEnvironmentVariable("VELDAN_DB_PASSWORD");
    qunsetenv("VELDAN_DB_PASSWORD");
    // The default is the parent of the program's own folder: a program in /opt/x/bin gives /opt/x
    // once the path is cleaned below.
    const QString folder =
        parser.isSet(QStringLiteral("install-folder"))
            ? parser.value(QStringLiteral("install-folder"))
            : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(".."));
    // The folder has to be absolute because RunCommand starts its programs in the root folder,
    // where a relative path would point elsewhere.
    const ServerHost host = ServerHost::local(QDir::cleanPath(QDir(folder).absolutePath()));
    // Listed before the install, so that the name and port chosen below avoid the clusters already
    // there.
    const QList<ClusterInfo> clusters = ListClusters(host);
    const QString name = parser.value(QStringLiteral("install-cluster")).trimmed();
    const int port = parser.value(QStringLiteral("port")).toInt();
    const bool network = parser.isSet(QStringLiteral("network"));
    // An empty name takes the next free one. A port of 0, which is also the option's default,
    // takes the first free one. InstallCluster checks the final values, including the 0 that
    // FreePort returns when it finds nothing.
    const ClusterInfo cluster =
        InstallCluster(host, {name.isEmpty() ? NewClusterName(clusters) : name,
                              port > 0 ? port : FreePort(clusters), password, network});
    // An empty name is InstallCluster's sign of failure; its message has already gone out through
    // the dialogs.
    if (cluster.name.isEmpty())
        return 1;
    if (network) {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
        // Goes over TCP because the superuser's password counts there. The local socket asks for
        // the matching system account instead, and a network install runs as root, not as
        // postgres.
        admin.setHostName(QStringLiteral("127.0.0.1"));
        admin.setPort(cluster.port);
        admin.setDatabaseName(QStringLiteral("postgres"));
        admin.setUserName(QStringLiteral("postgres"));
        admin.setPassword(password);
        // Worked out once, so the server's authentication lines and the firewall rules cover the
        // same networks.
        const QStringList subnets = PrivateSubnets(GetAdapterList());
        try {
            if (!admin.open())
                throw AppError(admin.lastError().text());
            // An open connection no longer needs the password, so the object does not keep it.
            admin.setPassword(QString());
            EnableNetworkAccess(host, cluster, admin,
                                {parser.value(QStringLiteral("database")),
                                 parser.value(QStringLiteral("user")), subnets});
        } catch (const AppError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
        AddFirewallRules(host, cluster.port, subnets);
    }
    // One line for scripts, such as "localhost:5433 (jev1)" followed by the data directory.
    std::printf("%s %s\n", qPrintable(cluster.display()), qPrintable(cluster.dataDirectory));
    return 0;
}

// The local cluster of ./run, made or started.
int prepareLocalCluster(const QCommandLineParser &parser)
{
    // The host gets no install folder, because this cluster's folder is given by the option
    // itself. An empty text back means success.
    const QString error = ServerSetup::PrepareLocalCluster(
        ServerSetup::ServerHost::local({}), parser.value(QStringLiteral("local-cluster")),
        parser.value(QStringLiteral("port")).toInt());
    if (error.isEmpty())
        return 0;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Comes first because the parser, applicationDirPath() and the event processing in RunCommand
    // all rely on the application object.
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvelo Kurulum"));
    QCommandLineParser parser;
    parser.addHelpOption();
    // The fourth string of "port" is its default value, so reading the option without setting it
    // gives "0". Options such as "host", "user" and "network" only supply values; they do not
    // choose a task.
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
        {QStringLiteral("install-cluster"),
         QStringLiteral("Kurulacak veritabanı sunucusunun adı (boşsa yeni ad; süper kullanıcı "
                        "parolası VELDAN_DB_PASSWORD)"),
         QStringLiteral("ad")},
        {QStringLiteral("install-folder"), QStringLiteral("Kurulum klasörü"),
         QStringLiteral("yol")},
        {QStringLiteral("local-cluster"),
         QStringLiteral("Yalnız soketinden erişilen yerel sunucunun klasörü (yoksa kurulur, "
                        "duruyorsa başlatılır)"),
         QStringLiteral("yol")},
        {QStringLiteral("prepare-database"),
         QStringLiteral("Uygulama rolüyle yeni veritabanı kurup bağlantı ayarlarını bu dosyaya "
                        "yazar (yönetici --user ile, parolası VELDAN_DB_PASSWORD; SISTEM "
                        "parolası VELDAN_ADMIN_PASSWORD)"),
         QStringLiteral("yol")},
        {QStringLiteral("existing"),
         QStringLiteral("--prepare-database ile: yeni veritabanı yerine bu mevcut veritabanı"),
         QStringLiteral("ad")},
        {QStringLiteral("network"),
         QStringLiteral(
             "Ağ kurulumu: --database veritabanına --user rolüyle yerel ağlardan erişim")},
    });
    // Ends the program itself on --help or an unknown option, so the tests below see only options
    // declared above.
    parser.process(app);
    // The first match wins and the rest are ignored: --create-admin given together with
    // --prepare-database only sets the administrator's password.
    if (parser.isSet(QStringLiteral("write-settings")))
        return writeSettingsFromCommandLine(parser);
    if (parser.isSet(QStringLiteral("create-admin")))
        return createAdministrator(parser);
    if (parser.isSet(QStringLiteral("create-database")))
        return createDatabase(parser);
    if (parser.isSet(QStringLiteral("prepare-database")))
        return prepareDatabase(parser);
    if (parser.isSet(QStringLiteral("install-cluster")))
        return installCluster(parser);
    if (parser.isSet(QStringLiteral("local-cluster")))
        return prepareLocalCluster(parser);

    // Reached only without a task option. The window lives on the stack until exec() returns and
    // owns its label.
    QMainWindow window;
    window.setObjectName(QStringLiteral("FrmSarvik"));
    window.setWindowTitle(QStringLiteral("Tarvelo Veritabanı Kurulumu"));
    window.setCentralWidget(new QLabel(QStringLiteral("Tarvelo Veritabanı Kurulumu"), &window));
    window.resize(640, 420);
    window.show();
    return QApplication::exec();
}
