/*
 * Runs typed SQL on a separate named Qt connection cloned from an existing one, and turns results
 * and errors into message text. Queries share one result set, which is refilled each time. Single
 * statements and scripts start on a fresh session, which also closes that result set. Statements
 * are audited before they run, so a failing one is recorded too.
 */
#include "SqlConsole.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Permissions.h"
#include "SqlDataSet.h"
#include "SqlMonitor.h"
#include "SqlScript.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

// Gives each console its own connection name, SqlConsole0, then SqlConsole1. Qt replaces an
// existing connection when a name is used twice.
QAtomicInt consoleCount;

QString elapsedText(const QElapsedTimer &timer)
{
    return QStringLiteral("              (Harcanan Zaman : %1 millisecond)").arg(timer.elapsed());
}

} // namespace

SqlConsole::SqlConsole(const QString &baseConnection)
    : name_(QStringLiteral("SqlConsole%1").arg(consoleCount.fetchAndAddRelaxed(1)))
{
    // The clone copies the settings but not the open session, so it needs its own open().
    QSqlDatabase copy = QSqlDatabase::cloneDatabase(baseConnection, name_);
    if (!copy.open())
        throw AppError(copy.lastError().text());
    result_ = std::make_unique<SqlDataSet>(QString(), nullptr, name_);
    result_->setObjectName(QStringLiteral("q1"));
    result_->setReadOnly(true);
}

SqlConsole::~SqlConsole()
{
    // The dataset must go before its connection: Qt requires that no query or connection object is
    // still in use when removeDatabase() runs. The temporary in the next line is gone by the end
    // of that line.
    result_.reset();
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
}

QString SqlConsole::description() const
{
    // The false keeps database() from opening a closed connection just to read its settings.
    const QSqlDatabase db = QSqlDatabase::database(name_, false);
    return QStringList{db.hostName(), db.databaseName(), db.userName()}.join(QStringLiteral(" / "));
}

void SqlConsole::reopen()
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    // The rows are released before their session ends. The new session no longer has the temporary
    // tables, settings or open transaction of the old one.
    result_->close();
    db.close();
    if (!db.open())
        throw AppError(db.lastError().text());
}

void SqlConsole::closeConnection()
{
    result_->close();
    QSqlDatabase::database(name_, false).close();
}

void SqlConsole::audit(const QString &statement) const
{
    // A typed statement may set a password: the log and the audit row keep it
    // masked, as the SQL monitor does.
    const QString shown = sqlMonitorText(statement, {});
    qCInfo(lcSql).noquote() << SqlConsoleFormName << shown;
    // The audit row holds at most the first 500 characters of the masked text; the log line above
    // holds all of it.
    AddLogTakip(LogOther, 0, QString(), SqlConsoleFormName, QString(), shown.left(500));
}

QString SqlConsole::open(int page, const QString &statement)
{
    // The previous rows are closed even when the new statement turns out to be empty.
    result_->close();
    if (statement.trimmed().isEmpty())
        return {};
    audit(statement);
    QElapsedTimer timer;
    timer.start();
    QString message;
    try {
        // An open session is kept between queries, so a SET run here still holds for the next
        // query, until exec or execBatch reopens the connection.
        if (!QSqlDatabase::database(name_, false).isOpen())
            reopen();
        result_->setSql(statement);
        result_->open();
        message = QStringLiteral("SQL %1 Komutu Çalıştırıldı Kayıt Sayısı =%2")
                      .arg(page)
                      .arg(result_->recordCount());
    } catch (const AppError &error) {
        message = QStringLiteral("SQL %1 Komutu  Hata: ").arg(page) + error.message();
    }
    return message + elapsedText(timer);
}

QString SqlConsole::exec(int page, const QString &statement)
{
    try {
        // Comes before the empty check, so even an empty statement resets the session and closes
        // the result set.
        reopen();
        if (statement.trimmed().isEmpty())
            return {};
        audit(statement);
        const int affected =
            ExecSqlRowsAffected(statement, {}, QSqlDatabase::database(name_, false));
        return QStringLiteral("SQL %1 Komutu Çalıştırıldı Etkilenen Kayıt Sayısı =%2")
            .arg(page)
            .arg(affected);
    } catch (const AppError &error) {
        return QStringLiteral("SQL %1 Komutu  Hata: ").arg(page) + error.message();
    }
}

QStringList SqlConsole::execBatch(const QString &script)
{
    QStringList lines;
    try {
        reopen();
    } catch (const AppError &error) {
        return {QStringLiteral("Hata: ") + error.message()};
    }
    // The connection was reopened once for the whole script, so a temporary table made by one
    // statement is there for the later ones.
    for (const SqlStatement &statement : SqlScript::split(script)) {
        const QString text = statement.text.trimmed();
        audit(text);
        try {
            const int affected =
                ExecSqlRowsAffected(text, {}, QSqlDatabase::database(name_, false));
            lines << text + QLatin1Char('\r') +
                         QStringLiteral("Komutu Çalıştırıldı Etkilenen Kayıt Sayısı =%1").arg(affected);
        } catch (const AppError &error) {
            lines << QStringLiteral("Hata: ") + error.message();
        }
    }
    return lines;
}

QString CleanPastedSql(QString statement)
{
    // The longer markers go first; removing the bare one first would leave its apostrophes behind.
    // "SELECT 1 '#$D#$A'FROM T" becomes "SELECT 1 FROM T".
    for (const QString &marker : {QStringLiteral("'#$D#$A'"), QStringLiteral("'#$D#$A"),
                                  QStringLiteral("#$D#$A'"), QStringLiteral("#$D#$A")})
        statement.remove(marker, Qt::CaseInsensitive);
    return statement;
}
