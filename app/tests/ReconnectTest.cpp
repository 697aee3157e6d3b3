/*
 * Breaks the database connection on purpose and checks how the program gets it back.
 * dropMainConnection() ends the server process behind the connection, and a port nobody listens on
 * keeps it away for as long as a test wants. ConnectionLostHandler first tries silently, then
 * counts down in a dialog, and answers Reexecute if the failed statement may run again or Raise if
 * its error has to stand. A transaction must never continue on the new connection, because its
 * earlier statements are gone. The last tests reopen the connection from the settings file
 * instead.
 */
#include "Reconnect.h"
#include "AppError.h"
#include "DatabaseTest.h"
#include "DbHelpers.h"
#include "FrmReConnectDialog.h"
#include "ModalWatcher.h"
#include "ScriptedDialogs.h"
#include "SettingsFileWriter.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"

#include <QAction>
#include <QLabel>
#include <QSqlError>
#include <QTcpServer>
#include <QTemporaryDir>

namespace {

const ReconnectTiming kFast{2, 1};

// A loopback port nobody listens on.
int closedPort()
{
    QTcpServer server;
    // Without a port number the system picks a free one; closing the server leaves it with no
    // listener, so connecting is refused at once.
    server.listen(QHostAddress::LocalHost);
    const int port = server.serverPort();
    server.close();
    return port;
}

// Texts of one countdown with the attempt that follows: ten from 9 down to 0, then the one shown
// while connecting, eleven in all.
QStringList countdown()
{
    QStringList texts;
    for (int second = 9; second >= 0; --second)
        texts << QStringLiteral("Otomatik Bağlantı Kurulmasına %1sn Kaldı..").arg(second);
    texts << QStringLiteral("Yeniden Bağlantı Kuruluyor Lütfen Bekleyin...");
    return texts;
}

// db_ shares its connection with the default one, as copies of a QSqlDatabase do. A port set here
// is therefore the one the handler uses when it reopens the connection.
class ReconnectTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        db_ = QSqlDatabase::database();
        port_ = db_.port();
    }

    void TearDown() override
    {
        // A test may leave the closed port behind. The right one has to be restored before open(),
        // which would otherwise fail.
        db_.setPort(port_);
        if (!db_.isOpen())
            db_.open();
    }

    // DDL cannot be prepared: it goes to the server as it is.
    void exec(const QString &statement)
    {
        QSqlQuery q(db_);
        ASSERT_SQL(q, exec(statement));
    }

    // Ends the main connection's server process from a second workstation.
    void dropMainConnection()
    {
        const QVariant pid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
        QSqlDatabase other = openConnection(QStringLiteral("killer"));
        QSqlQuery kill(other);
        // With a timeout of 5000 ms the call waits until the process has really ended, so the next
        // statement on the main connection cannot still succeed.
        ASSERT_SQL(kill,
                   exec(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid.toInt())));
    }

    QSqlDatabase db_;
    int port_ = 0;
    int terminated_ = 0;
    ScriptedDialogs dialogs_;
    // Takes the place of ending the program: it only counts, so a test can check that the end was
    // asked for exactly once or not at all.
    std::function<void()> terminate_ = [this] { ++terminated_; };
};

TEST_F(ReconnectTest, LostConnectionCountsDownAndTheSessionGoesOnWithItsData)
{
    exec(QStringLiteral("CREATE TABLE kalici (ad text)"));
    exec(QStringLiteral("INSERT INTO kalici VALUES ('kayıtlı')"));
    // Each PostgreSQL session has its own server process, so a different id at the end proves that
    // the connection is a new one.
    const QVariant oldPid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
    dropMainConnection();

    QSqlQuery interrupted(db_);
    // A lost connection is noticed by a statement that fails. The same query object is used again
    // after the reconnect.
    ASSERT_FALSE(interrupted.exec(QStringLiteral("SELECT ad FROM kalici")));
    EXPECT_TRUE(IsConnectionLost(db_));

    // The network stays down for the silent attempt and the first countdown.
    db_.setPort(closedPort());
    QStringList statuses;
    QString title, heading, text;
    ModalWatcher<TFrmReConnectDialog> watcher([&](TFrmReConnectDialog *dialog) {
        title = dialog->LblCapt->text();
        heading = dialog->LblBaslik->text();
        text = dialog->LblAciklama->text();
        // The first failure text puts the right port back, so the second attempt succeeds.
        QObject::connect(dialog, &TFrmReConnectDialog::reconnectStatusChanged,
                         [&](const QString &status) {
                             statuses << status;
                             if (status.startsWith(QStringLiteral("Bağlantı Kurulamadı")))
                                 db_.setPort(port_);
                         });
        // Stops the watcher only. The dialog stays open and closes by itself once the connection
        // is back.
        return true;
    });

    ConnectionLostHandler handler(db_, kFast, terminate_);
    EXPECT_EQ(handler.UniConnectionConnectionLost(false), RetryMode::Reexecute);

    EXPECT_EQ(title, QStringLiteral("Tarvelo"));
    EXPECT_EQ(heading, QStringLiteral("Veri Tabanı Bağlantınız Kesildi..! "));
    EXPECT_EQ(text, QStringLiteral("Veri Tabanı Bağlantısı Yeniden Kurulmaya Çalışılacak...\n\n"
                                   "Programdan Çıkmak İçin \"Programı Kapat\" Butonuna Basınız."));
    // One failed round and one successful one: twice eleven countdown texts, each followed by its
    // result, 24 in all.
    const QStringList expected =
        countdown() + QStringList{QStringLiteral("Bağlantı Kurulamadı..! Tekrar Denenecek..")} +
        countdown() + QStringList{QStringLiteral("Bağlantı Kuruldu.. Programa Geri Dönülüyor..")};
    EXPECT_EQ(statuses, expected);
    EXPECT_EQ(terminated_, 0);

    ASSERT_SQL(interrupted, exec(QStringLiteral("SELECT ad FROM kalici")));
    ASSERT_TRUE(interrupted.next());
    EXPECT_EQ(interrupted.value(0).toString(), QStringLiteral("kayıtlı"));
    EXPECT_NE(scalar(QStringLiteral("SELECT pg_backend_pid()")), oldPid);
    // Session settings are lost with the old server process, so the reconnect has to set the date
    // style again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT current_setting('datestyle')")).toString(),
              QStringLiteral("ISO, YMD"));
}

// The port stays closed for the whole test, so only the user's decision can end the dialog.
TEST_F(ReconnectTest, ServerThatStaysAwayEndsTheProgramWhenTheUserSaysSo)
{
    dropMainConnection();
    db_.setPort(closedPort());
    int failures = 0;
    ModalWatcher<TFrmReConnectDialog> watcher([&](TFrmReConnectDialog *dialog) {
        QObject::connect(dialog, &TFrmReConnectDialog::reconnectStatusChanged,
                         [&failures, dialog](const QString &status) {
                             // The counter goes up only for failure texts, as && skips it for the
                             // others. The zero timer triggers the action after the dialog has
                             // finished sending its status, not in the middle of it.
                             if (status.startsWith(QStringLiteral("Bağlantı Kurulamadı")) &&
                                 ++failures == 2)
                                 QTimer::singleShot(0, dialog->Ac_Terminate, &QAction::trigger);
                         });
        return true;
    });
    ConnectionLostHandler handler(db_, kFast, terminate_);
    // The lost statement's error must reach its caller even though the program is about to end.
    EXPECT_EQ(handler.UniConnectionConnectionLost(false), RetryMode::Raise);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(terminated_, 1);
}

// Escape reaches a QDialog as reject(), which must have no effect here. The reconnect function
// always fails, so the dialog cannot close by itself, and only Ac_Terminate is left to do it.
TEST_F(ReconnectTest, EscapeDoesNotLeaveTheDialog)
{
    TFrmReConnectDialog dialog([] { return false; }, kFast);
    dialog.show();
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    dialog.Ac_Terminate->trigger();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.ConnectionStatus, TFrmReConnectDialog::UserClosed);
}

// The port is still right, so the silent attempt restores the connection. The answer is Raise all
// the same: the server has rolled back the first insert, and running the second again would save
// half of the work.
TEST_F(ReconnectTest, StatementOfALostTransactionIsNotRunAgain)
{
    exec(QStringLiteral("CREATE TABLE yarim (n int)"));
    ASSERT_TRUE(db_.transaction());
    exec(QStringLiteral("INSERT INTO yarim VALUES (1)"));
    dropMainConnection();
    QSqlQuery second(db_);
    ASSERT_FALSE(second.exec(QStringLiteral("INSERT INTO yarim VALUES (2)")));

    ConnectionLostHandler handler(db_, kFast, terminate_);
    EXPECT_EQ(handler.UniConnectionConnectionLost(true), RetryMode::Raise);
    EXPECT_TRUE(db_.isOpen());
    EXPECT_FALSE(IsConnectionLost(db_));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM yarim")).toInt(), 0);
    EXPECT_TRUE(dialogs_.shown().isEmpty());
}

// A caller that swallows the lost-connection error must not go on saving in
// autocommit on the new connection and then see its commit succeed.
TEST_F(ReconnectTest, AGuardWhoseConnectionWasReplacedRefusesItsStatementsAndItsCommit)
{
    exec(QStringLiteral("CREATE TABLE yarim_kayit (n int)"));
    ConnectionLostHandler handler(db_, kFast, terminate_);
    // Returning true makes the failed statement run again. The hook keeps a reference to handler,
    // so it is removed further down while handler still exists.
    setConnectionLostHook([&handler](const QSqlDatabase &db, bool inTransaction) {
        return IsConnectionLost(db) &&
               handler.UniConnectionConnectionLost(inTransaction) == RetryMode::Reexecute;
    });
    QString statementError, commitError;
    {
        TransactionGuard transaction;
        ExecSql(QStringLiteral("INSERT INTO yarim_kayit VALUES (1)"));
        dropMainConnection();
        // The connection is replaced during this call, but the statement belonged to the lost
        // transaction and is refused.
        EXPECT_THROW(ExecSql(QStringLiteral("INSERT INTO yarim_kayit VALUES (2)")), AppError);
        try {
            // By now the connection works again, so without the guard's check this row would be
            // saved on its own.
            ExecSql(QStringLiteral("INSERT INTO yarim_kayit VALUES (3)"));
        } catch (const AppError &e) {
            statementError = e.message();
        }
        // A nested guard must not start a new transaction inside the lost one.
        EXPECT_THROW(TransactionGuard nested, AppError);
        try {
            transaction.commit();
        } catch (const AppError &e) {
            commitError = e.message();
        }
    }
    setConnectionLostHook({});
    EXPECT_EQ(statementError, TransactionGuard::lostConnectionText());
    EXPECT_EQ(commitError, TransactionGuard::lostConnectionText());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM yarim_kayit")).toInt(), 0);

    // Once the guard has ended, the session goes on normally.
    TransactionGuard next;
    ExecSql(QStringLiteral("INSERT INTO yarim_kayit VALUES (4)"));
    next.commit();
    // Only the row with 4 is there: 1 was rolled back with its session, 2 and 3 were refused.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM yarim_kayit")).toInt(), 1);
}

// The server answered, if only with an error, so the connection is fine. Taking this for a loss
// would start a reconnect for a wrong statement.
TEST_F(ReconnectTest, AStatementErrorIsNoLostConnection)
{
    QSqlQuery wrong(db_);
    ASSERT_FALSE(wrong.exec(QStringLiteral("SELECT * FROM olmayan_tablo")));
    EXPECT_FALSE(IsConnectionLost(db_));
}

// Adds a settings file in a temporary folder; the handler and its dialog play no part in these
// tests.
class ReconnectFromSettingsFileTest : public ReconnectTest
{
protected:
    QString settingsPath() const { return dir_.filePath(QStringLiteral("Veldan.fdc")); }

    void writeSettings(int port)
    {
        DatabaseLocation location;
        location.server = cluster().host;
        location.port = port;
        location.database = databaseName();
        location.user = cluster().user;
        WriteSettingsFile(settingsPath(), location);
    }

    QTemporaryDir dir_;
};

TEST_F(ReconnectFromSettingsFileTest, OpensTheConnectionTheFileNames)
{
    writeSettings(port_);
    db_.close();
    // A different database name on the connection shows that the name is taken from the file and
    // not kept from before.
    db_.setDatabaseName(QStringLiteral("postgres"));
    EXPECT_TRUE(ReconnectFromSettingsFile(db_, settingsPath(), terminate_));
    EXPECT_TRUE(db_.isOpen());
    EXPECT_EQ(scalar(QStringLiteral("SELECT current_database()")).toString(), databaseName());
    EXPECT_TRUE(dialogs_.shown().isEmpty());
    EXPECT_EQ(terminated_, 0);
}

// There is a single attempt and no countdown: one error naming server and database, one request to
// end the program, and the connection stays closed.
TEST_F(ReconnectFromSettingsFileTest, UnreachableServerEndsTheProgramWithItsMessage)
{
    writeSettings(closedPort());
    EXPECT_FALSE(ReconnectFromSettingsFile(db_, settingsPath(), terminate_));
    EXPECT_EQ(terminated_, 1);
    EXPECT_FALSE(db_.isOpen());
    ASSERT_EQ(dialogs_.shown().size(), 1);
    EXPECT_EQ(dialogs_.shown()[0].header, QStringLiteral("Hata..!"));
    const QString prefix =
        QStringLiteral("Veritabanına bağlanılamadı program çalışmayacak.\rServer : ") +
        cluster().host + QStringLiteral("\rDatabase : ") + databaseName() +
        QStringLiteral("\rHata Mesajı : ");
    EXPECT_TRUE(dialogs_.texts()[0].startsWith(prefix)) << dialogs_.texts()[0].toStdString();
    EXPECT_GT(dialogs_.texts()[0].size(), prefix.size());
}

// No settings file is written here. db_ is still open from the setup, but without the file the
// program must end all the same.
TEST_F(ReconnectFromSettingsFileTest, MissingFileEndsTheProgram)
{
    EXPECT_FALSE(ReconnectFromSettingsFile(db_, settingsPath(), terminate_));
    EXPECT_EQ(terminated_, 1);
    EXPECT_EQ(dialogs_.texts(),
              QStringList{QStringLiteral(
                  "Bağlantı Ayarları Dosyası Bulunamadı\nProgram Sonlandırılacak.")});
}

} // namespace
