/*
 * Runs RunAndWait and KillProcessByName against real child processes: touch, and private copies of
 * /bin/sleep in a temporary directory that goes away with each test.
 */
#include "ProcessHelpers.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString copyOfSleep(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile::copy(QStringLiteral("/bin/sleep"), path);
    // Adds the owner's execute bit to whatever the copy already has, since QProcess cannot start a
    // file without it.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

TEST(ProcessHelpers, RunAndWaitWaitsForTheEnd)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("iz dosyası"));
    // The blank in the name reaches the program as part of one argument.
    EXPECT_TRUE(RunAndWait(QStringLiteral("/usr/bin/touch"), {marker}));
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_FALSE(RunAndWait(dir.filePath(QStringLiteral("yok")), {}));
}

TEST(ProcessHelpers, KillEndsOnlyTheExactProgram)
{
    QTemporaryDir dir;
    const QString target = copyOfSleep(dir, QStringLiteral("Hedef"));
    // The names differ only in the case of one letter, so a match that ignored case would end b as
    // well.
    const QString other = copyOfSleep(dir, QStringLiteral("hedef"));
    QProcess a, b;
    a.start(target, {QStringLiteral("30")});
    b.start(other, {QStringLiteral("30")});
    ASSERT_TRUE(a.waitForStarted());
    ASSERT_TRUE(b.waitForStarted());

    EXPECT_FALSE(KillProcessByName(QStringLiteral("Hedef")));
    EXPECT_TRUE(KillProcessByName(target));
    EXPECT_TRUE(a.waitForFinished(5000));
    EXPECT_EQ(b.state(), QProcess::Running);
    // waitForFinished has reaped a, so nothing runs from that path any more and the call reports
    // false.
    EXPECT_FALSE(KillProcessByName(target));

    b.kill();
    b.waitForFinished();
}

} // namespace
