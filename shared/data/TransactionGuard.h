#pragma once

#include <QSqlDatabase>

// Begins a transaction and rolls it back when it goes out of scope without
// commit(): an error thrown halfway through a multi-statement save leaves
// nothing half-written. A guard opened while another holds the connection
// works on a savepoint of the outer transaction, so a service that guards
// itself can run inside a larger save without committing it early.
//
//     TransactionGuard tx;
//     ExecSql(...);
//     PostChecked(QDosya);
//     tx.commit();
class TransactionGuard
{
public:
    explicit TransactionGuard(const QSqlDatabase &db = QSqlDatabase::database());
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit(); // throws AppError with the server's text
    void rollback();
    bool isActive() const { return active_; }
    // Whether a guard holds a transaction open on that connection: a
    // statement lost with its connection must not run again outside it.
    static bool isOpenOn(const QSqlDatabase &db);

    // Told by whoever closes and opens a connection again. The open guards on
    // it then refuse their commit, and every statement on it is refused until
    // the last of them has ended: run on the new connection, the rest of a
    // save would commit on its own while its beginning was lost.
    static void connectionReplaced(const QSqlDatabase &db);
    static bool isLostOn(const QSqlDatabase &db);
    static const QString &lostConnectionText();

private:
    void run(const QString &statement, const QString &errorPrefix);

    QSqlDatabase db_;
    bool active_ = false;
    QString savepoint_; // empty for the outermost guard
};
