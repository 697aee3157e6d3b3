/*
 * Pins down the rules of the path helpers: separators, Turkish upper-casing, free names, sizes,
 * folder creation, the write probe and the choice of a folder. Tests that touch the disk work in a
 * temporary folder of their own. The folder dialog is answered through ScriptedDialogs, and the
 * data folder is moved by setting XDG_DATA_HOME.
 */
#include "PathHelpers.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void touch(const QString &path, const QByteArray &content = "x")
{
    // The parent folder must exist already; opening the file does not make it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

TEST(PathHelpers, TrailingSeparators)
{
    // Each row holds the input, the result of adding a separator and the result of removing one.
    // "C:" stays bare because "C:/" would mean the root of the drive and not its current folder.
    // The roots "C:/" and "/" keep their separator, as they would name something else without it.
    // The empty path becomes "/" when one is added and stays empty when one is removed.
    const struct
    {
        QString in, added, removed;
    } cases[] = {
        {QStringLiteral("C:"), QStringLiteral("C:"), QStringLiteral("C:")},
        {QStringLiteral("C:/Temp"), QStringLiteral("C:/Temp/"), QStringLiteral("C:/Temp")},
        {QStringLiteral("C:/Temp/"), QStringLiteral("C:/Temp/"), QStringLiteral("C:/Temp")},
        {QStringLiteral("C:/"), QStringLiteral("C:/"), QStringLiteral("C:/")},
        {QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("/")},
        {QString(), QStringLiteral("/"), QString()},
        {QStringLiteral("/home/ayşe/İş"), QStringLiteral("/home/ayşe/İş/"),
         QStringLiteral("/home/ayşe/İş")},
    };
    for (const auto &c : cases) {
        // The input is printed with a failure, since all the rows share these two lines.
        EXPECT_EQ(AddTrailingBackslash(c.in), c.added) << c.in.toStdString();
        EXPECT_EQ(RemoveTrailingBackslash(c.in), c.removed) << c.in.toStdString();
    }
}

TEST(PathHelpers, FileNameWithoutExtIsUpperCasedTheTurkishWay)
{
    EXPECT_EQ(FileNameWithoutExt(QStringLiteral("/tmp/x/Rapor.docx")), QStringLiteral("RAPOR"));
    // Only the last extension is dropped, so ".v2" stays.
    EXPECT_EQ(FileNameWithoutExt(QStringLiteral("/tmp/şartname.v2.rtf")),
              QStringLiteral("ŞARTNAME.V2"));
    // Turkish casing turns "i" into the dotted "İ"; the usual rules would give "IŞ".
    EXPECT_EQ(FileNameWithoutExt(QStringLiteral("iş")), QStringLiteral("İŞ"));
}

TEST(PathHelpers, UniqueNamesTakeTheFirstFreeNumber)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("Rapor"));
    EXPECT_EQ(UniqueFileName(base, QStringLiteral(".docx"), false), base + QStringLiteral(".docx"));
    // With true the plain name is passed over although it is free, and the numbers begin at 1.
    EXPECT_EQ(UniqueFileName(base, QStringLiteral(".docx"), true), base + QStringLiteral("1.docx"));
    touch(base + QStringLiteral(".docx"));
    touch(base + QStringLiteral("1.docx"));
    // The plain name and number 1 are taken by now, so 2 is the first free number.
    EXPECT_EQ(UniqueFileName(base, QStringLiteral(".docx"), false),
              base + QStringLiteral("2.docx"));

    EXPECT_EQ(UniqueFolderName(dir.path(), QStringLiteral("Yedek"), false),
              dir.filePath(QStringLiteral("Yedek")));
    QDir(dir.path()).mkdir(QStringLiteral("Yedek"));
    EXPECT_EQ(UniqueFolderName(dir.path(), QStringLiteral("Yedek"), false),
              dir.filePath(QStringLiteral("Yedek1")));
}

TEST(PathHelpers, FileSizeOfTheFirstMatch)
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("a.bin")), QByteArray(1234, 'a'));
    EXPECT_EQ(GetFileSize64(dir.filePath(QStringLiteral("a.bin"))), 1234);
    // A mask works as well; here just one file matches it.
    EXPECT_EQ(GetFileSize64(dir.filePath(QStringLiteral("*.bin"))), 1234);
    // -1 keeps a missing file apart from an empty one, whose size is 0.
    EXPECT_EQ(GetFileSize64(dir.filePath(QStringLiteral("yok.bin"))), -1);
}

TEST(PathHelpers, CreateFolderPathMakesEveryLevel)
{
    QTemporaryDir dir;
    const QString deep = dir.filePath(QStringLiteral("a/b/ç/d"));
    EXPECT_TRUE(CreateFolderPath(deep));
    EXPECT_TRUE(QDir(deep).exists());
    // A plain file stands where a folder would be needed, so the levels below it cannot be made.
    touch(dir.filePath(QStringLiteral("dosya")));
    EXPECT_FALSE(CreateFolderPath(dir.filePath(QStringLiteral("dosya/alt"))));
}

TEST(PathHelpers, WritableProbeLeavesTheFolderAsItWas)
{
    QTemporaryDir dir;
    // The file belongs to the user. A probe that wrote to or deleted this name would show up in
    // the listing or the content checked below.
    touch(dir.filePath(QStringLiteral("test.txt")), "kullanıcının notu");
    EXPECT_TRUE(IsFolderWritable(dir.path()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("test.txt")});
    QFile kept(dir.filePath(QStringLiteral("test.txt")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kullanıcının notu"));
    EXPECT_FALSE(IsFolderWritable(dir.filePath(QStringLiteral("yok"))));
    // The path of an existing file is not a writable folder.
    EXPECT_FALSE(IsFolderWritable(dir.filePath(QStringLiteral("test.txt"))));
}

TEST(PathHelpers, SelectFolderTakesOnlyAWritableChoice)
{
    QTemporaryDir dir;
    const QString start = QStringLiteral("/baslangic");
    ScriptedDialogs dialogs;
    dialogs.answerFile(dir.path());
    // The same variable carries the starting folder in and the chosen folder out.
    QString folder = start;
    EXPECT_TRUE(SelectFolder(folder, QStringLiteral("Klasör Seçin")));
    ASSERT_EQ(dialogs.fileChoices().size(), 1);
    EXPECT_EQ(dialogs.fileChoices()[0].kind, FileChoiceKind::Folder);
    EXPECT_EQ(dialogs.fileChoices()[0].start, start);
    EXPECT_EQ(folder, dir.path());

    // The empty answer stands for a dialog without a choice, the other for a folder that does not
    // exist. Both must empty the variable, so it is set to the starting folder again on each turn.
    for (const QString &answer : {QString(), dir.filePath(QStringLiteral("yok"))}) {
        dialogs.answerFile(answer);
        folder = start;
        EXPECT_FALSE(SelectFolder(folder, {}));
        EXPECT_TRUE(folder.isEmpty());
    }
}

TEST(PathHelpers, RandomUniqueFileNameLivesInTheDataFolder)
{
    QTemporaryDir home;
    // Sends the data folder into the temporary one, so that the test makes nothing in the user's
    // own.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString name = RandomUniqueFileName(QStringLiteral("JEVLTD/Gecici"),
                                              QStringLiteral(".tmp"), QStringLiteral("Rpr"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(name.startsWith(home.filePath(QStringLiteral("JEVLTD/Gecici/Rpr"))));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".tmp")));
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("JEVLTD/Gecici"))).exists());
    // The folder is made but the file is not: the caller gets only a free name.
    EXPECT_FALSE(QFile::exists(name));
}

} // namespace
