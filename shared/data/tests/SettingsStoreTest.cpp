/*
 * Checks that named settings survive a round trip through the ZVARGENEL table and that each write
 * lands in the right row. A setting is found by its name together with a scope, which decides
 * whether the user and file numbers count. Each test starts from an empty table, writes and reads
 * through the typed helpers, and looks at the rows with plain queries. The last test runs two
 * connections against each other to show that a simultaneous first write leaves a single row.
 */
#include "SettingsStore.h"
#include "AppError.h"
#include "DatabaseTest.h"
#include "DbHelpers.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlError>
#include <QSysInfo>
#include <QThread>
#include <future>

class SettingsStoreTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because clearing the table needs its database. Some tests
        // select from ZVARGENEL without a condition and count on finding only their own row.
        DatabaseTest::SetUp();
        DeleteRecords(QStringLiteral("ZVARGENEL"));
    }

    // Counts the rows of that name over all scopes, users and files, so a duplicate under another
    // owner shows up too.
    static int rows(const QString &key)
    {
        return CountRecords(QStringLiteral("ZVARGENEL WHERE DEGADI = :PrmAdi"),
                            {{QStringLiteral(":PrmAdi"), key}});
    }
};

TEST_F(SettingsStoreTest, FirstWriteInsertsTheRowAndEachTypeReadsBack)
{
    const struct
    {
        SettingType type;
        QVariant value;
    } cases[] = {
        {SettingType::Str, QStringLiteral("Çağrı'nın ayarı")},
        {SettingType::Int, 42},
        {SettingType::Float, 0.1},
        {SettingType::Curr, QVariant::fromValue(*Decimal::parse(u"12345678901234.5678"))},
        {SettingType::Date, QDate(2024, 2, 29)},
        {SettingType::Bool, false},
        {SettingType::Memo, QStringLiteral("satır 1\nsatır 2")},
    };
    for (const auto &c : cases) {
        // The apostrophe in the key would break a statement that pasted it in unquoted. The type
        // number keeps the keys apart, such as K'1 for the text and K'4 for the currency.
        const QString key = QStringLiteral("K'%1").arg(int(c.type));
        EXPECT_EQ(WriteSetting(key, c.type, c.value, ScopeUserFile, 5, 9), 0);
        EXPECT_EQ(rows(key), 1);
        // Type, scope, user and file are joined into one text, so the first case must read
        // 1/4/5/9.
        EXPECT_EQ(
            QueryScalar(QStringLiteral("SELECT DEGTIPI || '/' || DEGSCOPE || '/' || USERID || "
                                       "'/' || PROJEID FROM ZVARGENEL WHERE DEGADI = :PrmAdi"),
                        {{QStringLiteral(":PrmAdi"), key}}),
            QStringLiteral("%1/4/5/9").arg(int(c.type)));
        // ReadSetting takes the file number before the user number, the reverse of WriteSetting
        // above. Swapping 9 and 5 would look for another owner's row.
        const QVariant read = ReadSetting(key, c.type, 9, 5, ScopeUserFile);
        // A boolean comes back from the generic reader as a number, so false is compared with 0.
        EXPECT_EQ(compareFieldValues(read, c.type == SettingType::Bool ? QVariant(0) : c.value), 0)
            << key.toStdString() << " read " << read.toString().toStdString();
    }
    EXPECT_EQ(ReadSettingStr(QStringLiteral("K'1"), QStringLiteral("x"), ScopeUserFile, 5, 9),
              QStringLiteral("Çağrı'nın ayarı"));
    // The amount has 18 digits, more than a double can be relied on to hold, so it would show any
    // detour through floating point.
    EXPECT_EQ(ReadSettingCurr(QStringLiteral("K'4"), ScopeUserFile, 5, 9),
              *Decimal::parse(u"12345678901234.5678"));
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("K'6"), true, ScopeUserFile, 5, 9))
        << "a stored false is not the default";
    EXPECT_EQ(ReadSetting(QStringLiteral("K'5"), SettingType::Date, 9, 5, ScopeUserFile).toDate(),
              QDate(2024, 2, 29));
}

TEST_F(SettingsStoreTest, MissingSettingsGiveTheDefaultOrZero)
{
    EXPECT_EQ(
        ReadSettingStr(QStringLiteral("YOK"), QStringLiteral("varsayılan"), ScopeGlobal, 0, 0),
        QStringLiteral("varsayılan"));
    // These readers take no default and give zero for a name that is not stored.
    EXPECT_EQ(ReadSettingInt(QStringLiteral("YOK"), ScopeGlobal, 0, 0), 0);
    EXPECT_EQ(ReadSettingCurr(QStringLiteral("YOK"), ScopeGlobal, 0, 0), Decimal(0));
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("YOK"), true, ScopeGlobal, 0, 0));
    EXPECT_EQ(rows(QStringLiteral("YOK")), 0) << "reading creates nothing";
}

TEST_F(SettingsStoreTest, PerUserValuesStayWithTheirUser)
{
    WriteSettingStr(QStringLiteral("GRIDAYAR"), QStringLiteral("ali"), ScopeUser, 1, 0);
    // User 2 has no row yet and gets the default, not the value of user 1. After the second write
    // each user has a row.
    EXPECT_EQ(ReadSettingStr(QStringLiteral("GRIDAYAR"), QStringLiteral("-"), ScopeUser, 2, 0),
              QStringLiteral("-"));
    WriteSettingStr(QStringLiteral("GRIDAYAR"), QStringLiteral("veli"), ScopeUser, 2, 0);
    EXPECT_EQ(ReadSettingStr(QStringLiteral("GRIDAYAR"), QStringLiteral("-"), ScopeUser, 1, 0),
              QStringLiteral("ali"));
    EXPECT_EQ(rows(QStringLiteral("GRIDAYAR")), 2);
}

TEST_F(SettingsStoreTest, FloatIsStoredWithAPointWhateverTheLocale)
{
    const QLocale previous;
    // Turkish writes 2.5 with a comma, so a number formatted by the default locale would be stored
    // wrongly or refused. The locale is put back before the checks.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    WriteSettingFloat(QStringLiteral("ORAN"), 2.5, ScopeGlobal, 0, 0);
    const double read = ReadSettingFloat(QStringLiteral("ORAN"), ScopeGlobal, 0, 0);
    QLocale::setDefault(previous);
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT VALDOUBLE3::text FROM ZVARGENEL")),
              QStringLiteral("2.5"));
    EXPECT_EQ(read, 2.5);
}

TEST_F(SettingsStoreTest, ScopeZeroWritesEveryRowOfThatName)
{
    WriteSettingInt(QStringLiteral("ONDALIK"), 2, ScopeFile, 0, 10);
    WriteSettingInt(QStringLiteral("ONDALIK"), 3, ScopeFile, 0, 11);
    // The two rows for files 10 and 11 are both updated to 4, and no third row is added.
    WriteSettingInt(QStringLiteral("ONDALIK"), 4, ScopeAny, 0, 0);
    EXPECT_EQ(rows(QStringLiteral("ONDALIK")), 2);
    EXPECT_EQ(ReadSettingInt(QStringLiteral("ONDALIK"), ScopeFile, 0, 10), 4);
    EXPECT_EQ(ReadSettingInt(QStringLiteral("ONDALIK"), ScopeFile, 0, 11), 4);
}

TEST_F(SettingsStoreTest, GlobalRowIgnoresTheUserItWasWrittenWith)
{
    // The user and file numbers given here are not stored for a global setting; both columns stay
    // 0. The second write therefore finds the first row despite its different numbers and turns
    // its value to false.
    WriteSettingBool(QStringLiteral("WEBUPAPPAUTOUPD"), true, ScopeGlobal, 3, 7);
    WriteSettingBool(QStringLiteral("WEBUPAPPAUTOUPD"), false, ScopeGlobal, 4, 8);
    EXPECT_EQ(rows(QStringLiteral("WEBUPAPPAUTOUPD")), 1);
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT USERID + PROJEID FROM ZVARGENEL")), 0);
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("WEBUPAPPAUTOUPD"), true, ScopeGlobal, 0, 0));
}

TEST_F(SettingsStoreTest, MachineValuesCarryTheComputerName)
{
    // The computer name is part of the key, so a value written in the global scope still belongs
    // to one machine.
    const QString key = MachineSettingKey(QStringLiteral("LASTUSERNAME"));
    EXPECT_EQ(key, QSysInfo::machineHostName() + QStringLiteral("\\LASTUSERNAME"));
    WriteSettingStr(key, QStringLiteral("ayse"), ScopeGlobal, 0, 0);
    EXPECT_EQ(ReadSettingStr(key, {}, ScopeGlobal, 0, 0), QStringLiteral("ayse"));
}

// Workstation B has inserted the new setting but not committed when A writes
// the same setting: A's insert waits for B, then gives way, and A's value
// lands in B's row.
TEST_F(SettingsStoreTest, TwoWorkstationsWritingANewSettingLeaveOneRow)
{
    QSqlDatabase b = openConnection(QStringLiteral("workstation-b"));
    ASSERT_TRUE(b.transaction());
    // The row stays uncommitted on this connection until the commit further down, and A has to run
    // into it.
    WriteSettingStr(QStringLiteral("KURUM"), QStringLiteral("B"), ScopeGlobal, 0, 0, SettingsTable,
                    b);

    const QString name = databaseName();
    const PgCluster server = cluster();
    std::promise<int> started;
    auto aDone = std::async(std::launch::async, [&] {
        QString error;
        {
            // A Qt database connection may be used only in the thread that created it, so A opens
            // its own inside the task.
            QSqlDatabase a =
                QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("workstation-a"));
            a.setHostName(server.host);
            a.setPort(server.port);
            a.setUserName(server.user);
            a.setDatabaseName(name);
            if (!a.open()) {
                // Zero stands for a failed open. Without a value here the main thread would wait
                // on the future for good.
                started.set_value(0);
                error = a.lastError().text();
            } else {
                // Handed over before the write, because the write blocks and the main thread needs
                // the process number to watch for that.
                started.set_value(
                    QueryScalar(QStringLiteral("SELECT pg_backend_pid()"), {}, a).toInt());
                try {
                    WriteSettingStr(QStringLiteral("KURUM"), QStringLiteral("A"), ScopeGlobal, 0, 0,
                                    SettingsTable, a);
                } catch (const AppError &e) {
                    // The failure is returned as text, so that the main thread can compare it with
                    // an empty string.
                    error = e.message();
                }
            }
        }
        // Placed after the inner block, since Qt wants no QSqlDatabase object of that name left
        // when the connection is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("workstation-a"));
        return error;
    });
    const int aPid = started.get_future().get();
    ASSERT_NE(aPid, 0);
    bool waiting = false;
    // Polls the server for up to 200 rounds of 25 ms, about five seconds, until A's process is
    // waiting for a lock. Committing B earlier would let A simply find the finished row, and the
    // collision would go untested.
    for (int i = 0; i < 200 && !waiting; ++i) {
        waiting = QueryScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity "
                                             "WHERE pid = :PrmPid AND wait_event_type = 'Lock'"),
                              {{QStringLiteral(":PrmPid"), aPid}})
                      .toInt() == 1;
        if (!waiting)
            QThread::msleep(25);
    }
    // Not an ASSERT, because B must still commit for A to be able to finish.
    EXPECT_TRUE(waiting) << "A never waited for B's row";
    ASSERT_TRUE(b.commit());
    // Waits for A to end, so the row checks below see its write.
    EXPECT_EQ(aDone.get(), QString());

    EXPECT_EQ(rows(QStringLiteral("KURUM")), 1);
    EXPECT_EQ(ReadSettingStr(QStringLiteral("KURUM"), {}, ScopeGlobal, 0, 0), QStringLiteral("A"));
}
