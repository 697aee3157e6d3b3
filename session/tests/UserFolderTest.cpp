/*
 * Checks that closing the program removes a session's loose files from the user folder while
 * keeping settings, backups, subfolders and anything outside. PrepareUserFolder sets gUserFolder,
 * and the clean-up takes its target from that global, so the two must run in this order.
 */
#include "UserFolder.h"
#include "Session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates missing parent folders first. The ASSERT leaves only this function, so a failure is
// recorded but the calling test goes on.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

TEST(UserFolder, ClosingKeepsLayoutsAndBackupsAndNothingOutsideIsTouched)
{
    QTemporaryDir home;
    // The variable is needed only while the folder is being determined, and it is unset at once so
    // that later code does not inherit a path that is about to be deleted.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString folder = PrepareUserFolder();
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(folder, home.filePath(QStringLiteral("JEVLTD/VELDAN/")));
    EXPECT_EQ(gUserFolder, folder);
    EXPECT_EQ(UserFolderIniPath(), folder + QStringLiteral("Veldan.ini"));

    const QString outside = home.filePath(QStringLiteral("JEVLTD/baska.txt"));
    touch(outside);
    const QStringList session = {QStringLiteral("156324.png"), QStringLiteral("Antet_MERKEZ.rtf"),
                                 QStringLiteral("Veldan.chm"), QStringLiteral(".gizli")};
    const QStringList kept = {QStringLiteral("Veldan.ini"), QStringLiteral("VELDANGRSET.INI"),
                              QStringLiteral("VeldanBackup_Before_2021_08_2024_1_2_3_4_5_6.bak")};
    for (const QString &name : session + kept)
        touch(folder + name);
    touch(folder + QStringLiteral("Tmp_Zip_File/a.xml"));
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("bag.lnk")));

    // The extra one is the link: the four session files and bag.lnk make five. The link is removed
    // but the file it points to must remain, as checked below.
    EXPECT_EQ(ClearUserFolderOnClose(), session.size() + 1);
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Tmp_Zip_File/a.xml")));
    EXPECT_TRUE(QFile::exists(outside));
}

TEST(UserFolder, NothingHappensBeforeTheFolderIsKnown)
{
    QTemporaryDir cwd;
    touch(cwd.filePath(QStringLiteral("dosya.txt")));
    const QString before = QDir::currentPath();
    // An empty path means the current directory to QDir, so a clean-up without a guard would
    // delete files there. Working in a temporary directory makes that visible without risk to real
    // files.
    QDir::setCurrent(cwd.path());
    gUserFolder.clear();
    EXPECT_EQ(ClearUserFolderOnClose(), 0);
    // Restored before the temporary directory is removed and before other tests run.
    QDir::setCurrent(before);
    EXPECT_TRUE(QFile::exists(cwd.filePath(QStringLiteral("dosya.txt"))));
}

} // namespace
