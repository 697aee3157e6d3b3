/*
 * Opens, tests and restores the PostgreSQL connection. The start-up path and the path after a
 * dropped server both go through one helper that opens the connection and sets the date style.
 * Start-up reads the settings file first and asks the program to end on failure. The later path
 * keeps the settings the connection already has, tries once without a dialog and then hands the
 * same attempt to the reconnect dialog. Its result tells the data layer whether the failed
 * statement may run again.
 */
#include "Reconnect.h"

#include "AppError.h"
#include "ConnectionSettings.h"
#include "Dialogs.h"
#include "FrmReConnectDialog.h"
#include "Scrambler.h"
#include "TransactionGuard.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <libpq-fe.h>

namespace {

const QString kNoSettingsFile =
    QStringLiteral("Bağlantı Ayarları Dosyası Bulunamadı\nProgram Sonlandırılacak.");

bool openWithSessionOptions(QSqlDatabase &db)
{
    if (!db.open())
        return false;
    // The date style belongs to the server session and is lost with it, so it is set after each
    // open. If the statement fails, the whole open counts as failed.
    return QSqlQuery(db).exec(QStringLiteral("SET datestyle TO ISO, YMD"));
}

} // namespace

void RequestTerminate()
{
    // The queued call waits for the event loop; a direct quit() before the loop starts would have
    // no effect.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

bool IsConnectionLost(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return true;
    const QVariant handle = db.driver()->handle();
    // The driver's handle carries the name of the struct behind libpq's
    // typedef, "pg_conn*", not "PGconn*".
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return false;
    // The type name check above is what makes this cast valid: the variant's data is the address
    // of the PGconn pointer, not the connection itself.
    auto *conn = *static_cast<PGconn *const *>(handle.data());
    return conn == nullptr || PQstatus(conn) == CONNECTION_BAD;
}

bool ReopenConnection(QSqlDatabase db)
{
    TransactionGuard::connectionReplaced(db);
    db.close();
    return openWithSessionOptions(db);
}

bool ReconnectFromSettingsFile(QSqlDatabase db, const QString &settingsPath,
                               const std::function<void()> &terminate)
{
    // Changed connection settings only take effect at the next open, so the old session ends
    // before the file is read.
    db.close();
    if (!QFileInfo::exists(settingsPath)) {
        DlgError(kNoSettingsFile);
        terminate();
        return false;
    }
    QString failure;
    try {
        LoadConnectionSettings(db, settingsPath,
                               EncodeScrambled(ConnectionSettingsFile::DatabaseSection));
        if (openWithSessionOptions(db))
            return true;
        failure = db.lastError().text();
    } catch (const AppError &e) {
        failure = e.message();
    }
    db.close();
    DlgError(QStringLiteral("Veritabanına bağlanılamadı program çalışmayacak.\rServer : ") +
             db.hostName() + QStringLiteral("\rDatabase : ") + db.databaseName() +
             QStringLiteral("\rHata Mesajı : ") + failure);
    terminate();
    return false;
}

ConnectionLostHandler::ConnectionLostHandler(QSqlDatabase db, ReconnectTiming timing,
                                             std::function<void()> terminate)
    : db_(std::move(db)), timing_(timing), terminate_(std::move(terminate))
{}

RetryMode ConnectionLostHandler::UniConnectionConnectionLost(bool inTransaction)
{
    // Lets waiting events such as repaints run before the open below blocks this thread.
    QCoreApplication::processEvents();
    bool connected = ReopenConnection(db_);
    if (!connected) {
        const int status = ShowReconnectDialog([this] { return ReopenConnection(db_); }, timing_);
        if (status == TFrmReConnectDialog::UserClosed) {
            terminate_();
            return RetryMode::Raise;
        }
        connected = status == TFrmReConnectDialog::Connected;
    }
    // A restored connection with inTransaction false gives Reexecute; the same connection with
    // inTransaction true gives Raise, as does a failed reconnect.
    return connected && !inTransaction ? RetryMode::Reexecute : RetryMode::Raise;
}
