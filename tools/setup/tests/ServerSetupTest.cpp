/*
 * Tests how the setup tool names, lists, installs, starts and stops PostgreSQL clusters and opens
 * them to the network. The quick tests answer commands through a CommandRecorder and compare what
 * was asked for, while PrivateClusterTest and LocalClusterTest run real PostgreSQL programs in a
 * temporary folder and connect to the server. The fixture's tests share one installed cluster, so
 * SetUp starts it again if a test left it stopped and clears the recorded calls. A server has to
 * be stopped before its temporary folder is deleted, because its data lives there.
 */
#include "ServerSetup.h"
#include "CommandRecorder.h"
#include "LocalCluster.h"
#include "NetworkAccess.h"
#include "NetworkAdapters.h"
#include "PrivateCluster.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ServerSetup;

namespace {

// The space and the non-ASCII letter make a quoting or encoding slip visible wherever this value
// is compared or used to sign in.
const QString kPassword = QStringLiteral("Kurulum-Parolası 7");

// A file that cannot be opened gives the same empty string as an empty file.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A throw-away install folder the postgres account may pass through.
struct InstallFolder
{
    // QTemporaryDir makes its folder for the owner alone. Execute without read for group and
    // others lets another account reach a path it already knows, but not list the folder.
    InstallFolder()
    {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                              QFileDevice::ExeOther);
    }
    QTemporaryDir dir;
};

// Starts from the machine's own settings and replaces what would reach outside the test: commands
// go to the recorder, and unit files go below the temporary folder instead of the user's real
// systemd folder. Callers then set root and systemClusters themselves where the outcome depends on
// them.
ServerHost hostFor(const InstallFolder &folder, CommandRecorder &recorder)
{
    ServerHost host = ServerHost::local(folder.dir.path());
    host.run = recorder.runner();
    host.userUnitFolder = folder.dir.filePath(QStringLiteral("units"));
    return host;
}

ClusterInfo clusterOn(const QString &name, int port)
{
    ClusterInfo cluster;
    cluster.name = name;
    cluster.port = port;
    return cluster;
}

// Gives the path from the first --pwfile= argument of any recorded call, or an empty string when
// there is none. The prefix is 9 characters long, hence mid(9).
QString pwfileOf(const CommandRecorder &recorder)
{
    for (const QStringList &call : recorder.calls)
        for (const QString &argument : call)
            if (argument.startsWith(QLatin1String("--pwfile=")))
                return argument.mid(9);
    return {};
}

TEST(ClusterNamesTest, NewNameTakesTheSmallestFreeNumber)
{
    // The third row shows that a gap is filled before the numbers go on. The last shows that JEV1
    // occupies number 1 despite its case and that a name of another form takes no number.
    const struct
    {
        QStringList names;
        const char *expected;
    } cases[] = {
        {{}, "jev1"},
        {{"jev1", "jev2"}, "jev3"},
        {{"jev2"}, "jev1"},
        {{"JEV1", "main"}, "jev2"},
    };
    for (const auto &c : cases) {
        // The port is the same for all of them because only the names matter here.
        QList<ClusterInfo> clusters;
        for (const QString &name : c.names)
            clusters << clusterOn(name, 5432);
        EXPECT_EQ(NewClusterName(clusters).toStdString(), c.expected)
            << c.names.join(',').toStdString();
    }
}

TEST(ClusterNamesTest, PortsInUseAreSkipped)
{
    // Listening without a port number lets the system pick a free one, so the test does not rely
    // on a fixed port. That port is busy through a socket and the next one only through the
    // cluster list. If the system picks 40000, 40001 is ruled out by the list and the answer must
    // be 40002 or higher.
    QTcpServer listening;
    ASSERT_TRUE(listening.listen(QHostAddress::Any));
    const int taken = listening.serverPort();
    const int next = FreePort({clusterOn(QStringLiteral("jev1"), taken + 1)}, taken);
    EXPECT_GE(next, taken + 2);
    // Binding the result proves that the port is really free, not merely different from the two
    // taken ones.
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::Any, static_cast<quint16>(next)));
}

TEST(ClusterListTest, SystemAndPrivateClustersShowHostPortAndName)
{
    InstallFolder folder;
    const QString data = folder.dir.filePath(QStringLiteral("Data/jev2"));
    ASSERT_TRUE(QDir().mkpath(data));
    // jev2 gets a PG_VERSION file and a configuration, while the folder bos stays empty and must
    // not show up in the list.
    QFile(data + QStringLiteral("/PG_VERSION")).open(QIODevice::WriteOnly);
    QFile conf(data + QStringLiteral("/postgresql.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // The commented default comes first, so a reader that took the first line mentioning a port
    // would show 5432 instead of 5440.
    conf.write("#port = 5432\nport = 5440\n");
    // Closing flushes the text to disk before ListClusters reads it.
    conf.close();
    QDir().mkpath(folder.dir.filePath(QStringLiteral("Data/bos")));

    CommandRecorder recorder;
    recorder.script = [](const QString &program, const QStringList &) {
        return program == QLatin1String("pg_lsclusters")
                   ? std::optional<CommandResult>(
                         {0, QStringLiteral("15  main    5432 down   postgres "
                                            "/var/lib/postgresql/15/main /var/log/x.log\n")})
                   : std::nullopt;
    };
    ServerHost host = hostFor(folder, recorder);
    host.systemClusters = true;
    QStringList shown;
    for (const ClusterInfo &cluster : ListClusters(host))
        shown << cluster.display() + QLatin1Char(' ') + cluster.serviceName();
    // The system cluster is listed although its state is down, and it comes before the private
    // one.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("localhost:5432 (main) postgresql@15-main"),
                                  QStringLiteral("localhost:5440 (jev2) veldan-pg-jev2.service")}));
}

TEST(InstallClusterTest, AsRootASystemClusterWithItsServiceAndNoPasswordInArguments)
{
    InstallFolder folder;
    CommandRecorder recorder;
    QString passwordSeen;
    recorder.script = [&](const QString &program, const QStringList &arguments) {
        // The password file has to be read while the command is being answered, because it is gone
        // once InstallCluster returns. Its argument is the last one, and mid(9) cuts off
        // --pwfile=.
        if (program == QLatin1String("pg_createcluster"))
            passwordSeen = readAll(arguments.last().mid(9));
        return std::optional<CommandResult>();
    };
    ServerHost host = hostFor(folder, recorder);
    host.root = true;
    host.systemClusters = true;
    ScriptedDialogs dialogs;
    const ClusterInfo cluster =
        InstallCluster(host, {QStringLiteral("jev3"), 5434, kPassword, true});

    // The version is the folder above the program folder: a pgBin ending in 15/bin gives 15.
    const QString version = QFileInfo(host.pgBin).dir().dirName();
    const QString pwfile = pwfileOf(recorder);
    EXPECT_EQ(
        recorder.callsOf(QStringLiteral("pg_createcluster")),
        QStringList{QStringLiteral("pg_createcluster -p 5434 -e UTF8 --locale C.UTF-8 %1 jev3 "
                                   "-- --auth-local=peer --auth-host=scram-sha-256 "
                                   "--pwfile=%2")
                        .arg(version, pwfile)});
    EXPECT_EQ(recorder.callsOf(QStringLiteral("systemctl")),
              (QStringList{QStringLiteral("systemctl enable postgresql@%1-jev3").arg(version),
                           QStringLiteral("systemctl start postgresql@%1-jev3").arg(version)}));
    EXPECT_EQ(passwordSeen, kPassword + QLatin1Char('\n'));
    EXPECT_FALSE(recorder.anyArgumentContains(kPassword));
    // The folder that held the password file has to be gone, not just the file.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(pwfile).path()));
    EXPECT_EQ(cluster.name, QStringLiteral("jev3"));
    EXPECT_TRUE(cluster.system);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST(InstallClusterTest, PrivateClusterGetsAUserUnitWhereUserSystemdRuns)
{
    InstallFolder folder;
    CommandRecorder recorder;
    // Answering running to this one question is what sends the install down the user unit path;
    // the fixture further down answers the opposite.
    recorder.script = [](const QString &program, const QStringList &arguments) {
        if (program == QLatin1String("systemctl") &&
            arguments.contains(QLatin1String("is-system-running")))
            return std::optional<CommandResult>({0, QStringLiteral("running\n")});
        return std::optional<CommandResult>();
    };
    ServerHost host = hostFor(folder, recorder);
    host.root = false;
    host.systemClusters = false;
    ScriptedDialogs dialogs;
    const ClusterInfo cluster =
        InstallCluster(host, {QStringLiteral("jev1"), 5441, kPassword, false});
    ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();

    // The list is complete, so it also shows that systemctl is asked to enable the unit but not to
    // start it. The daemon-reload has to come before enable so that systemd knows the unit file
    // just written.
    EXPECT_EQ(recorder.callsOf(QStringLiteral("systemctl")),
              (QStringList{QStringLiteral("systemctl --user is-system-running"),
                           QStringLiteral("systemctl --user daemon-reload"),
                           QStringLiteral("systemctl --user enable veldan-pg-jev1.service")}));
    const QString unit = readAll(host.userUnitFolder + QStringLiteral("/veldan-pg-jev1.service"));
    const QString pgCtl = host.pgBin + QStringLiteral("/pg_ctl");
    // The quotes keep a path with spaces in one piece. With -w and -t 60, pg_ctl returns once the
    // server answers or after 60 seconds.
    EXPECT_TRUE(unit.contains(
        QStringLiteral("ExecStart=\"%1\" -D \"%2\" -l \"%2/server.log\" -w -t 60 start")
            .arg(pgCtl, cluster.dataDirectory)))
        << unit.toStdString();
    EXPECT_TRUE(unit.contains(QStringLiteral("ExecStop=\"%1\" -D \"%2\" -m fast -w stop")
                                  .arg(pgCtl, cluster.dataDirectory)));
    // default.target is what a user's systemd instance starts by default, so enabling the unit
    // ties the cluster to it.
    EXPECT_TRUE(unit.contains(QStringLiteral("WantedBy=default.target")));
    EXPECT_EQ(PrivateCluster::Port(cluster.dataDirectory), 5441);
}

TEST(InstallClusterTest, RefusalsAndFailuresSayWhyAndLeaveNothing)
{
    // Each row trips exactly one refusal. The network row is refused because root is false below,
    // and the initdb row expects the program's own output at the end of the message.
    const struct
    {
        const char *name;
        bool network;
        bool noPrograms;
        bool initdbFails;
        QString text;
    } cases[] = {
        {"network", true, false, false,
         QStringLiteral("Ağ kurulumu için yeni sunucu ancak yönetici (root) olarak kurulabilir.")},
        {"programs", false, true, false,
         QStringLiteral(
             "Veritabanı sunucusu programları bulunamadı; postgresql paketini kurunuz.")},
        {"initdb", false, false, true,
         QStringLiteral("Veritabanı sunucusu kurulamadı. initdb: dizin oluşturulamadı")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        InstallFolder folder;
        CommandRecorder recorder;
        recorder.script = [&](const QString &, const QStringList &arguments) {
            // initdb is recognised by its locale argument, so the test does not depend on the
            // folder its program lies in.
            if (c.initdbFails && arguments.contains(QStringLiteral("--locale=C.UTF-8")))
                return std::optional<CommandResult>(
                    {1, QStringLiteral("initdb: dizin oluşturulamadı")});
            return std::optional<CommandResult>();
        };
        ServerHost host = hostFor(folder, recorder);
        host.root = false;
        host.systemClusters = false;
        if (c.noPrograms)
            host.pgBin = folder.dir.filePath(QStringLiteral("yok"));
        ScriptedDialogs dialogs;
        // A cluster without a name is how InstallCluster reports failure.
        EXPECT_TRUE(InstallCluster(host, {QStringLiteral("jev1"), 5442, kPassword, c.network})
                        .name.isEmpty());
        EXPECT_EQ(dialogs.texts(), QStringList{c.text});
        // The data folder must be absent even after the initdb failure, or the name jev1 would
        // look taken on the next attempt.
        EXPECT_FALSE(QFileInfo::exists(folder.dir.filePath(QStringLiteral("Data/jev1"))));
        EXPECT_FALSE(recorder.anyArgumentContains(kPassword));
    }
}

// One real private cluster for the suite, run as a user installs it.
class PrivateClusterTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite because a real initdb and server start are slow. The host is
    // built from the folder and the recorder, so these two have to exist first. Nothing is judged
    // here; the messages are kept for SetUp to check.
    static void SetUpTestSuite()
    {
        folder_ = new InstallFolder;
        recorder_ = new CommandRecorder;
        recorder_->runTheRest = true;
        // No user systemd here: the main program starts the cluster.
        recorder_->script = [](const QString &program, const QStringList &) {
            return program == QLatin1String("systemctl")
                       ? std::optional<CommandResult>({1, QStringLiteral("offline")})
                       : std::nullopt;
        };
        host_ = new ServerHost(hostFor(*folder_, *recorder_));
        host_->systemClusters = false;
        ScriptedDialogs dialogs;
        // The search starts at a random port from 20000 to 39999, which makes a clash between
        // parallel test runs unlikely.
        const int port = FreePort({}, 20000 + QRandomGenerator::global()->bounded(20000));
        cluster_ = new ClusterInfo(
            InstallCluster(*host_, {QStringLiteral("jev1"), port, kPassword, false}));
        installMessages_ = dialogs.texts();
        // A copy is needed because SetUp clears the recorder before each test, the first one
        // included.
        installCalls_ = recorder_->calls;
    }
    static void TearDownTestSuite()
    {
        // The server has to be down before deleting folder_ removes its data folder. An install
        // that failed has no name and nothing to stop.
        if (!cluster_->name.isEmpty())
            StopClusterAndWait(*host_, *cluster_);
        delete cluster_;
        delete host_;
        delete recorder_;
        delete folder_;
    }
    void SetUp() override
    {
        // A failed install makes each test stop here and show the messages the user would have
        // seen, instead of failing later on a connection.
        ASSERT_EQ(installMessages_, QStringList{});
        ASSERT_FALSE(cluster_->name.isEmpty());
        // One test stops the cluster on purpose, so the next one must not rely on the state it
        // finds.
        ASSERT_TRUE(ClusterRunning(*host_, *cluster_) || StartClusterAndWait(*host_, *cluster_));
        recorder_->calls.clear();
    }

    // Runs the work on a superuser connection over TCP; false when none opens.
    static bool withConnection(const QString &password,
                               const std::function<void(QSqlDatabase &)> &work = {})
    {
        const QString name = QStringLiteral("tcp");
        bool opened = false;
        {
            // The inner scope destroys the QSqlDatabase handle before removeDatabase, which Qt
            // requires; otherwise the connection counts as still in use. The fixed name also means
            // that calls cannot be nested.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(QStringLiteral("127.0.0.1"));
            db.setPort(cluster_->port);
            db.setDatabaseName(QStringLiteral("postgres"));
            db.setUserName(QStringLiteral("postgres"));
            db.setPassword(password);
            opened = db.open();
            if (opened && work)
                work(db);
        }
        QSqlDatabase::removeDatabase(name);
        return opened;
    }
    static bool connects(const QString &password) { return withConnection(password); }

    static InstallFolder *folder_;
    static CommandRecorder *recorder_;
    static ServerHost *host_;
    static ClusterInfo *cluster_;
    static QStringList installMessages_;
    // What the install ran, before later tests add theirs.
    static QList<QStringList> installCalls_;
};

InstallFolder *PrivateClusterTest::folder_ = nullptr;
CommandRecorder *PrivateClusterTest::recorder_ = nullptr;
ServerHost *PrivateClusterTest::host_ = nullptr;
ClusterInfo *PrivateClusterTest::cluster_ = nullptr;
QStringList PrivateClusterTest::installMessages_;
QList<QStringList> PrivateClusterTest::installCalls_;

TEST_F(PrivateClusterTest, RunsOnItsPortAndTakesOnlyTheTypedPasswordOverTcp)
{
    EXPECT_TRUE(ClusterRunning(*host_, *cluster_));
    EXPECT_TRUE(connects(kPassword));
    EXPECT_FALSE(connects(QStringLiteral("yanlis")));
    EXPECT_FALSE(connects(QString()));

    // A recorder filled with the saved calls lets the same helpers search the install afterwards.
    CommandRecorder install;
    install.calls = installCalls_;
    const QString pwfile = pwfileOf(install);
    ASSERT_FALSE(pwfile.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(pwfile).path()));
    EXPECT_FALSE(install.anyArgumentContains(kPassword));
    // The server log is checked as well, since a password passed in an SQL statement could end up
    // there.
    EXPECT_FALSE(readAll(PrivateCluster::LogFile(cluster_->dataDirectory)).contains(kPassword));
    EXPECT_TRUE(ClusterExists(*host_, QStringLiteral("jev1")));
    EXPECT_EQ(ListClusters(*host_).first().port, cluster_->port);
    // Only the question whether user systemd runs was asked; after its failure no unit is enabled.
    EXPECT_EQ(install.callsOf(QStringLiteral("systemctl")),
              QStringList{QStringLiteral("systemctl --user is-system-running")});
    // QDir::isEmpty is also true for a folder that was not created.
    EXPECT_TRUE(QDir(host_->userUnitFolder).isEmpty());
}

TEST_F(PrivateClusterTest, StopsAndTheMainProgramStartsItAgain)
{
    EXPECT_TRUE(StopClusterAndWait(*host_, *cluster_));
    EXPECT_FALSE(ClusterRunning(*host_, *cluster_));
    EXPECT_FALSE(connects(kPassword));

    EXPECT_TRUE(PrivateCluster::StartIfStopped(cluster_->dataDirectory));
    EXPECT_TRUE(ClusterRunning(*host_, *cluster_));
    // Signing in again shows that the restart kept the data folder and its password.
    EXPECT_TRUE(connects(kPassword));
    // A host that is no cluster's folder is left alone.
    EXPECT_TRUE(PrivateCluster::StartIfStopped(folder_->dir.path()));
    EXPECT_TRUE(PrivateCluster::StartIfStopped(QStringLiteral("localhost")));
}

TEST_F(PrivateClusterTest, NetworkAccessIsAddedOnceAndRestartsOnlyThen)
{
    // The second adapter has a public address, so the request holds one subnet and a single line
    // is expected.
    const QList<AdapterInfo> adapters{
        {QStringLiteral("192.168.7.20"), QStringLiteral("255.255.255.0"),
         QStringLiteral("192.168.7.1"), QStringLiteral("eth1"), QStringLiteral("eth1")},
        {QStringLiteral("85.10.2.3"),
         QStringLiteral("255.255.255.0"),
         {},
         QStringLiteral("eth2"),
         {}},
    };
    const NetworkAccessRequest request{QStringLiteral("veldan"), QStringLiteral("veldan_kullanici"),
                                       PrivateSubnets(adapters)};
    const QString line =
        QStringLiteral("host \"veldan\" \"veldan_kullanici\" 192.168.7.0/24 scram-sha-256");
    EXPECT_EQ(NetworkAccessLines(request), QStringList{line});

    // The first pass adds the rule and restarts the server; the second finds it in place and must
    // not stop the server, which would cut off everyone connected. Each pass opens its own
    // connection because the restart ends the earlier sessions.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first" : "second");
        recorder_->calls.clear();
        ASSERT_TRUE(withConnection(kPassword, [&](QSqlDatabase &admin) {
            EXPECT_TRUE(EnableNetworkAccess(*host_, *cluster_, admin, request));
        }));
        EXPECT_EQ(
            recorder_->callsOf(QStringLiteral("pg_ctl")).filter(QStringLiteral(" stop")).size(),
            first ? 1 : 0);
    }
    QString listening;
    QString rules;
    ASSERT_TRUE(withConnection(kPassword, [&](QSqlDatabase &db) {
        // The running server is asked instead of the files. PostgreSQL takes a new
        // listen_addresses only at start, so seeing * proves that the restart came after the
        // change. pg_read_file works here because the connection belongs to a superuser.
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT current_setting('listen_addresses'), "
                                  "pg_read_file(current_setting('hba_file'))"));
        ASSERT_TRUE(query.next());
        listening = query.value(0).toString();
        rules = query.value(1).toString();
    }));
    EXPECT_EQ(listening, QStringLiteral("*"));
    // Both passes together must leave exactly one copy of the line.
    EXPECT_EQ(rules.count(line), 1);
}

TEST(LocalClusterTest, MadeOnceStartedWhenDownAndReachedByTheAccountOnItsSocket)
{
    InstallFolder folder;
    const QString base = folder.dir.filePath(QStringLiteral("pgcluster"));
    const int port = FreePort({}, 20000 + QRandomGenerator::global()->bounded(20000));
    CommandRecorder recorder;
    recorder.runTheRest = true;
    ServerHost host = hostFor(folder, recorder);
    // libpq takes a host that starts with a slash as the folder of a Unix socket. No user or
    // password is set, so it signs in under the name of the account running the test, which has to
    // exist as a role in the cluster.
    auto signsIn = [&] {
        bool opened = false;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("yerel"));
            db.setHostName(base + QStringLiteral("/socket"));
            db.setPort(port);
            db.setDatabaseName(QStringLiteral("postgres"));
            opened = db.open();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("yerel"));
        return opened;
    };
    const QString data = base + QStringLiteral("/data");
    // Describes the cluster by hand, because PrepareLocalCluster returns only an error text, empty
    // on success.
    const ClusterInfo cluster{QStringLiteral("yerel"), port, data, false, {}};

    ASSERT_EQ(PrepareLocalCluster(host, base, port), QString());
    EXPECT_EQ(recorder.callsOf(QStringLiteral("initdb")).size(), 1);
    EXPECT_TRUE(signsIn());
    EXPECT_EQ(PrivateCluster::Port(data), port);

    ASSERT_TRUE(StopClusterAndWait(host, cluster));
    // Clearing the calls makes the next check cover only the second preparation, which must start
    // the existing cluster and not run initdb over its data.
    recorder.calls.clear();
    ASSERT_EQ(PrepareLocalCluster(host, base, port), QString());
    EXPECT_TRUE(recorder.callsOf(QStringLiteral("initdb")).isEmpty());
    EXPECT_TRUE(ClusterRunning(host, cluster));
    EXPECT_TRUE(signsIn());
    StopClusterAndWait(host, cluster);
}

} // namespace
