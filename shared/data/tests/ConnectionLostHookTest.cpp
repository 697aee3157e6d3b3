#include "AppError.h"
#include "DatabaseTest.h"
#include "DbHelpers.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"

namespace {

class ConnectionLostHookTest : public DatabaseTest
{
protected:
    void TearDown() override { setConnectionLostHook({}); }
};

// The hook stands in for the reconnect dialog: it says whether the statement
// may run once more, and learns whether a transaction was open.
TEST_F(ConnectionLostHookTest, RestoredConnectionRunsTheStatementOnceMore)
{
    QList<bool> calls;
    setConnectionLostHook([&calls](const QSqlDatabase &, bool inTransaction) {
        calls.append(inTransaction);
        ExecSql(QStringLiteral("CREATE TABLE IF NOT EXISTS T_GERI_GELEN (ID integer)"));
        return true;
    });
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT count(*) FROM T_GERI_GELEN")).toInt(), 0);
    EXPECT_EQ(calls, QList<bool>{false});
}

TEST_F(ConnectionLostHookTest, RefusedRetryRaisesAndTransactionIsReported)
{
    QList<bool> calls;
    setConnectionLostHook([&calls](const QSqlDatabase &, bool inTransaction) {
        calls.append(inTransaction);
        return false;
    });
    {
        TransactionGuard transaction;
        EXPECT_THROW(ExecSql(QStringLiteral("SELECT * FROM T_OLMAYAN_TABLO")), AppError);
    }
    EXPECT_THROW(ExecSql(QStringLiteral("SELECT * FROM T_OLMAYAN_TABLO")), AppError);
    EXPECT_EQ(calls, (QList<bool>{true, false}));
}

} // namespace
