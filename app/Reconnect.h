#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

// How long the reconnect dialog waits: one countdown tick, and the pause
// that keeps the result on screen. Tests shorten both.
struct ReconnectTiming
{
    int tickMs = 1000;
    int resultPauseMs = 1000;
};

// Asks the application to end once its message loop runs again; safe to call
// before the loop has started.
void RequestTerminate();

// True when the server side of the connection is gone (network drop, server
// restart, backend ended), as opposed to a statement that failed on its own.
bool IsConnectionLost(const QSqlDatabase &db);

// Closes and opens the connection again with its present settings and puts
// the session options back. False on any failure.
bool ReopenConnection(QSqlDatabase db);

// Start-up: reads the program's connection settings file again into the
// connection and opens it. A missing file or a failed connection shows its
// error, calls terminate and returns false.
bool ReconnectFromSettingsFile(QSqlDatabase db, const QString &settingsPath,
                               const std::function<void()> &terminate = RequestTerminate);

// What happens to the statement that found the connection lost.
enum class RetryMode
{
    Reexecute, // the connection is back: run the statement again
    Raise,     // report the statement's failure to its caller
};

// Handles a connection the server dropped: one silent attempt, then the
// reconnect dialog that retries every 10 seconds until the connection is back
// or the user ends the program.
class ConnectionLostHandler
{
public:
    explicit ConnectionLostHandler(QSqlDatabase db, ReconnectTiming timing = {},
                                   std::function<void()> terminate = RequestTerminate);

    // For the data layer after a statement failed. A statement that ran
    // inside a transaction is never run again on the new connection: the
    // transaction's earlier work died with the old one, and running the rest
    // on its own would commit half of it. Such a failure is raised.
    RetryMode UniConnectionConnectionLost(bool inTransaction);

private:
    QSqlDatabase db_;
    ReconnectTiming timing_;
    std::function<void()> terminate_;
};
