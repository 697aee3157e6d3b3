/*
 * Checks deleting and copying against real files, in a temporary folder that each test makes for
 * itself and that goes away with it. touch lays out the files and read fetches their content for
 * comparison. The test in which a copy asks a question runs under ScriptedDialogs, which gets its
 * answer before the copy starts.
 */
#include "FileOperations.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void touch(const QString &path, const QByteArray &content = "x")
{
    // The parent folders are made too, so a test can name "alt/d.tmp" directly.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray read(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so the tests compare with content that is not
    // empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FileOperations, DeleteFilesByMaskTouchesOnlyMatchingFilesOfTheFolder)
{
    QTemporaryDir dir;
    for (const char *name : {"a.tmp", "b.tmp", "c.rtf", "alt/d.tmp"})
        touch(dir.filePath(QString::fromLatin1(name)));
    EXPECT_EQ(DeleteFilesByMask(dir.path(), QStringLiteral("*.tmp"), true), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("c.rtf")});
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("alt/d.tmp"))));
    // A folder that does not exist gives 0 as well, the same result as a successful deletion.
    EXPECT_EQ(DeleteFilesByMask(dir.filePath(QStringLiteral("yok")), QStringLiteral("*"), true), 0);
}

TEST(FileOperations, DeleteFolderRemovesEverything)
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("x/y/z.txt")));
    // The trailing slash is deliberate: the folder has to be found with it too. The second call
    // below fails because the folder is already gone.
    EXPECT_TRUE(DeleteFolder(dir.filePath(QStringLiteral("x/"))));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("x"))).exists());
    EXPECT_FALSE(DeleteFolder(dir.filePath(QStringLiteral("x"))));
}

TEST(FileOperations, SilentCopyOfFoldersMasksAndSingleFiles)
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("kaynak/bir.rtf")), "1");
    touch(dir.filePath(QStringLiteral("kaynak/iki.rtf")), "2");
    touch(dir.filePath(QStringLiteral("kaynak/alt/üç.txt")), "3");
    const QString hedef = dir.filePath(QStringLiteral("hedef"));

    // The target folder does not exist yet, so the copy has to make it.
    EXPECT_TRUE(CopyFilesSilently(dir.filePath(QStringLiteral("kaynak/*.rtf")), hedef));
    EXPECT_EQ(QDir(hedef).entryList(QDir::Files),
              (QStringList{QStringLiteral("bir.rtf"), QStringLiteral("iki.rtf")}));

    // Without a mask the folder itself is copied, so its files land under hedef/kaynak and not
    // directly in hedef.
    EXPECT_TRUE(CopyFilesSilently(dir.filePath(QStringLiteral("kaynak")), hedef));
    EXPECT_EQ(read(hedef + QStringLiteral("/kaynak/alt/üç.txt")), QByteArray("3"));

    // The new content shows that the earlier copy, which held "1", is really replaced. This time
    // the target is a file name and not a folder.
    touch(dir.filePath(QStringLiteral("kaynak/bir.rtf")), "yeni");
    EXPECT_TRUE(CopyFilesSilently(dir.filePath(QStringLiteral("kaynak/bir.rtf")),
                                  hedef + QStringLiteral("/bir.rtf")));
    EXPECT_EQ(read(hedef + QStringLiteral("/bir.rtf")), QByteArray("yeni"));

    EXPECT_FALSE(CopyFilesSilently(QString(), hedef));
    EXPECT_FALSE(CopyFilesSilently(dir.filePath(QStringLiteral("yok.rtf")), hedef));
}

TEST(FileOperations, CopyAsksBeforeReplacingUnlessTold)
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    touch(dir.filePath(QStringLiteral("a.txt")), "yeni");
    touch(dir.filePath(QStringLiteral("h/a.txt")), "eski");
    dialogs.answer(mrNo);
    // The question is expected even with CopySilent. The answer No makes the copy return false and
    // leaves the old content in place.
    EXPECT_FALSE(CopyFilesWithProgress(dir.filePath(QStringLiteral("a.txt")),
                                       dir.filePath(QStringLiteral("h")), CopySilent));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(read(dir.filePath(QStringLiteral("h/a.txt"))), QByteArray("eski"));
}

} // namespace
