/*
 * Runs the data helpers, placeholder checks, transaction guards and blob transfer against a real
 * server, and the SQL log without one. The database tests build on the fixture's three T_KALEM
 * rows, two of which have DOSYA_ID 1, and the expected counts and sums follow from them. Results
 * are often read back with a second query, so that the stored state is tested and not just the
 * helper's answer.
 */
#include "DataFixtures.h"
#include "SqlMonitor.h"
#include "TransactionGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

using testing::ElementsAre;

class DbHelpersTest : public ItemTablesTest
{
};

TEST_F(DbHelpersTest, NextIdStartsAtOneAndFollowsTheMaximum)
{
    ExecSql(QStringLiteral("CREATE TEMP TABLE T_BOS (ID integer)"));
    // An empty table has no maximum, and numbering then starts at 1.
    EXPECT_EQ(NextId(QStringLiteral("T_BOS"), QStringLiteral("ID")), 1);
    EXPECT_EQ(NextId(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID")), 4);
    // The condition limits the search for the maximum: no row has DOSYA_ID 99, so the result is 1
    // although the table's highest KALEM_ID is 3.
    EXPECT_EQ(NextId(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID"),
                     QStringLiteral("DOSYA_ID = :PrmDosyaID"),
                     {{QStringLiteral(":PrmDosyaID"), 99}}),
              1);
    // The table name becomes part of the SQL text, so anything but a plain identifier has to raise
    // before it is sent.
    EXPECT_THROW(NextId(QStringLiteral("T_KALEM; DROP TABLE T_KALEM"), QStringLiteral("KALEM_ID")),
                 AppError);
}

TEST_F(DbHelpersTest, QueryScalarDefaultKeepsTheDefaultForNoRowAndForNull)
{
    const QVariant fallback(-7);
    // Two different ways to have no value: here no row matches, below the row exists but its TARIH
    // is NULL. Both must give -7.
    EXPECT_EQ(QueryScalarDefault(QStringLiteral("SELECT KODU FROM T_KALEM WHERE KALEM_ID = 99"),
                                 fallback),
              fallback);
    EXPECT_EQ(QueryScalarDefault(QStringLiteral("SELECT TARIH FROM T_KALEM WHERE KALEM_ID = 1"),
                                 fallback),
              fallback);
    EXPECT_EQ(
        QueryScalarDefault(QStringLiteral("SELECT KODU FROM T_KALEM WHERE KALEM_ID = 1"), fallback),
        QStringLiteral("A-01"));
    // Without a default, a missing row comes back as a null value and is no error.
    EXPECT_TRUE(
        QueryScalar(QStringLiteral("SELECT KODU FROM T_KALEM WHERE KALEM_ID = 99")).isNull());
}

TEST_F(DbHelpersTest, CountSumDeleteAndRowsAffected)
{
    const SqlParams file1{{QStringLiteral(":PrmDosyaID"), 1}};
    // The first argument is the text after FROM, so it may carry a condition with placeholders.
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM WHERE DOSYA_ID = :PrmDosyaID"), file1), 2);
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM WHERE DOSYA_ID = 0")), 0);
    EXPECT_EQ(SumField(QStringLiteral("T_KALEM WHERE DOSYA_ID = :PrmDosyaID"),
                       QStringLiteral("MIKTAR * FIYAT"), file1),
              *Decimal::parse(u"325.375"));
    // SQL's SUM over no rows is NULL; the helper has to turn that into zero.
    EXPECT_EQ(SumField(QStringLiteral("T_KALEM WHERE DOSYA_ID = 0"), QStringLiteral("FIYAT")),
              Decimal(0));
    EXPECT_EQ(ExecSqlRowsAffected(QStringLiteral("UPDATE T_KALEM SET KILITLI = 1 "
                                                 "WHERE DOSYA_ID = :PrmDosyaID"),
                                  file1),
              2);
    // Removes the two rows of file 1 and leaves one; the call without a condition then empties the
    // table.
    DeleteRecords(QStringLiteral("T_KALEM"), QStringLiteral("DOSYA_ID = :PrmDosyaID"), file1);
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM")), 1);
    DeleteRecords(QStringLiteral("T_KALEM"));
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM")), 0);
}

TEST_F(DbHelpersTest, MoneyRoundTripsExactly)
{
    // Eighteen significant digits are more than a double can hold in general, so a detour through
    // floating point would show.
    const Decimal amount = *Decimal::parse(u"12345678901234.5678");
    ExecSql(QStringLiteral("UPDATE T_KALEM SET FIYAT = :PrmFiyat WHERE KALEM_ID = 1"),
            {{QStringLiteral(":PrmFiyat"), QVariant::fromValue(amount)}});
    const QVariant read =
        QueryScalar(QStringLiteral("SELECT FIYAT FROM T_KALEM WHERE KALEM_ID = 1"));
    // Stops the test if the type is wrong, because value<Decimal>() below would then compare a
    // converted or default value.
    ASSERT_EQ(read.metaType(), QMetaType::fromType<Decimal>());
    EXPECT_EQ(read.value<Decimal>(), amount);
    // Reads the server's own text of the number, which tells a fault in writing from one in
    // reading.
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT FIYAT::text FROM T_KALEM WHERE KALEM_ID = 1")),
              QStringLiteral("12345678901234.5678"));
    // 0.1 + 0.2 goes wrong in binary floating point.
    ExecSql(QStringLiteral("UPDATE T_KALEM SET FIYAT = CASE KALEM_ID WHEN 2 THEN 0.1 ELSE 0.2 END "
                           "WHERE KALEM_ID > 1"));
    // Row 2 holds 0.1 and row 3 holds 0.2; doubles would add up to 0.30000000000000004.
    EXPECT_EQ(SumField(QStringLiteral("T_KALEM WHERE KALEM_ID > 1"), QStringLiteral("FIYAT")),
              *Decimal::parse(u"0.3"));
}

TEST_F(DbHelpersTest, PlaceholdersAreFoundOnlyWhereTheyAre)
{
    // :PrmA occurs twice but is listed once, at its first place, and its name ends where the
    // ::numeric cast begins. The line break closes the -- comment, so scanning resumes after it
    // and still finds :PrmB.
    EXPECT_THAT(sqlPlaceholders(QStringLiteral(
                    "SELECT :PrmA, x::int, ':NotA', \"col:B\", $$ :NotC $$, $f$ :D $f$ -- :E\n"
                    "/* :F */ FROM t WHERE y = :PrmB AND z = :PrmA::numeric")),
                ElementsAre(":PrmA", ":PrmB"));
}

TEST_F(DbHelpersTest, UnboundMisspeltOrStrayParametersRaise)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM T_KALEM WHERE DOSYA_ID = :PrmDosyaID");
    // The misspelt name differs only in the case of its last letter, so names are matched
    // case-sensitively. The stray case binds the right name as well, which shows that a surplus
    // parameter alone is enough to raise.
    const struct
    {
        const char *what;
        SqlParams params;
    } cases[] = {
        {"unbound", {}},
        {"misspelt", {{QStringLiteral(":PrmDosyaId"), 1}}},
        {"stray", {{QStringLiteral(":PrmDosyaID"), 1}, {QStringLiteral(":PrmFazla"), 2}}},
    };
    for (const auto &c : cases)
        EXPECT_THROW(QueryScalar(sql, c.params), AppError) << c.what;
    EXPECT_EQ(QueryScalar(sql, {{QStringLiteral("PrmDosyaID"), 1}}), 2) << "colon may be left out";
}

TEST_F(DbHelpersTest, UntypedNullNeedsACastAndSaysSo)
{
    // An invalid QVariant binds NULL without a type, and in ":PrmID IS NULL" nothing tells the
    // server which type is meant.
    const SqlParams none{{QStringLiteral(":PrmID"), QVariant()}};
    try {
        QueryScalar(QStringLiteral("SELECT 1 WHERE :PrmID IS NULL"), none);
        FAIL() << "the server guessed a type";
    } catch (const AppError &error) {
        // The message shows the cast on a sample name, :PrmAdi, not on the parameter that failed.
        EXPECT_TRUE(error.message().contains(QStringLiteral(":PrmAdi::integer"))) << error.what();
    }
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT 1 WHERE :PrmID::integer IS NULL"), none), 1);
    // The comparison tells the two apart: '' = '' is true, while NULL = '' would give NULL.
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT :PrmBos::text = ''"),
                          {{QStringLiteral(":PrmBos"), QString()}}),
              true)
        << "a null string binds as empty text, not NULL";
}

TEST_F(DbHelpersTest, TransactionGuardRollsBackUnlessCommitted)
{
    {
        TransactionGuard tx;
        DeleteRecords(QStringLiteral("T_KALEM"));
    }
    // The guard left its scope without a commit, so all three rows are back.
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM")), 3);
    try {
        TransactionGuard tx;
        DeleteRecords(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID = 1"));
        // The server refuses the negative quantity, so commit is never reached; unwinding destroys
        // the guard and restores row 1 before the handler runs.
        ExecSql(QStringLiteral("UPDATE T_KALEM SET MIKTAR = -1"));
        tx.commit();
    } catch (const AppError &) {
    }
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM")), 3);
    {
        TransactionGuard tx;
        DeleteRecords(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID = 1"));
        tx.commit();
    }
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM")), 2);
}

TEST_F(DbHelpersTest, AnInnerGuardNeitherCommitsNorLosesTheOuterTransaction)
{
    {
        TransactionGuard outer;
        DeleteRecords(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID = 1"));
        {
            TransactionGuard inner;
            DeleteRecords(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID = 2"));
            inner.commit();
        }
        // Both deletions are visible inside the open transaction: 3 - 2 = 1.
        EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM")), 1);
    }
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM")), 3) << "the inner commit must not end the outer transaction";

    {
        TransactionGuard outer;
        DeleteRecords(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID = 1"));
        try {
            TransactionGuard inner;
            DeleteRecords(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID = 2"));
            // PostgreSQL refuses further statements in a transaction after an error until it is
            // rolled back to a savepoint. The inner guard's destructor does this during unwinding,
            // which is what lets the outer commit succeed.
            ExecSql(QStringLiteral("UPDATE T_KALEM SET MIKTAR = -1"));
            inner.commit();
        } catch (const AppError &) {
        }
        outer.commit();
    }
    // Row 2 returned with the savepoint and only the deletion of row 1 was committed, so two rows
    // remain.
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM")), 2)
        << "a failed inner part is undone alone and the outer one still commits";
}

TEST_F(DbHelpersTest, BlobsMoveBetweenFieldAndFile)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("belge.bin"));
    SqlDataSet q(QStringLiteral("SELECT * FROM T_KALEM ORDER BY KALEM_ID"));
    q.setObjectName(QStringLiteral("QBelge"));
    // Names the table and key that a post of the edited row writes to.
    q.setUpdateTable(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID"));
    q.open();
    // A blob without content must report false and must not leave an empty file behind; NULL is
    // tried first, then an empty array.
    EXPECT_FALSE(SaveBlobToFile(q, QStringLiteral("BELGE"), out));
    EXPECT_FALSE(QFile::exists(out));
    q.edit();
    q.setValue(QStringLiteral("BELGE"), QByteArray());
    q.post();
    EXPECT_FALSE(SaveBlobToFile(q, QStringLiteral("BELGE"), out)) << "empty blob";
    EXPECT_FALSE(QFile::exists(out));

    const QString in = dir.filePath(QStringLiteral("kaynak.bin"));
    // The length is given because the first byte is zero, and a constructor that looks for the end
    // of the string would stop there.
    const QByteArray content("\x00\x01 şartname \xff", 15);
    {
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // The target already holds a longer text, so saving has to truncate it or the old tail
        // would follow the new content. The block closes both files, which flushes them before the
        // blob is loaded.
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("eski ve daha uzun bir içerik");
    }
    LoadBlobFromFile(q, QStringLiteral("BELGE"), in);
    // Loading posts the row itself, so the query below already finds the content on the server.
    EXPECT_EQ(q.state(), SqlDataSet::State::Browse);
    EXPECT_EQ(
        QueryScalar(QStringLiteral("SELECT BELGE FROM T_KALEM WHERE KALEM_ID = 1")).toByteArray(),
        content);
    EXPECT_TRUE(SaveBlobToFile(q, QStringLiteral("BELGE"), out));
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), content);
}

TEST(SqlMonitorTest, PasswordsNeverReachTheLog)
{
    // Static because qInstallMessageHandler takes a plain function pointer, and a lambda converts
    // to one only without captures.
    static QStringList logged;
    logged.clear();
    // Without this rule the category's debug lines could be filtered out before the handler sees
    // them.
    QLoggingCategory::setFilterRules(QStringLiteral("veldan.sql.debug=true"));
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &context, const QString &message) {
            if (QLatin1String(context.category) == QLatin1String("veldan.sql"))
                logged << message;
        });
    // Three parameters carry passwords under different names and must be masked, while :PrmAdi has
    // to stay readable. The ALTER ROLE statement below has its password as a literal in the text,
    // where there is no parameter name to go by.
    logStatement(QStringLiteral("UPDATE KULLANICI SET SIFRE = :PrmSifre, ADI = :PrmAdi "
                                "WHERE USERPASS = :PrmUserPass OR P = :PrmParola"),
                 {{QStringLiteral(":PrmSifre"), QStringLiteral("gizli1")},
                  {QStringLiteral(":PrmUserPass"), QStringLiteral("gizli2")},
                  {QStringLiteral(":PrmParola"), QStringLiteral("gizli3")},
                  {QStringLiteral(":PrmAdi"), QStringLiteral("Ayşe")}});
    logStatement(QStringLiteral("ALTER ROLE hakedis PASSWORD 'gizli4'"), {});
    // Handler and filter are put back before the assertions, as a failed ASSERT leaves the test at
    // once.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    // Both statements must have been logged, or the absence of passwords would prove nothing.
    ASSERT_EQ(logged.size(), 2);
    const QString all = logged.join(QLatin1Char('\n'));
    // All four passwords begin with "gizli", so one search covers them.
    EXPECT_FALSE(all.contains(QStringLiteral("gizli"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral(":PrmSifre = ***")));
    EXPECT_TRUE(all.contains(QStringLiteral(":PrmAdi = Ayşe")));
}
