/*
 * Writes a program's help file and a copy of it with chosen bytes and dates, lets RefreshHelpCopy
 * decide, and reads the copy back. The table runs through differing, equal and empty copies. The
 * last step checks that a copy which does not exist stays absent.
 */
#include "HelpFile.h"
#include "ScriptedDialogs.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

void Write(const QString &path, const QByteArray &bytes, const QDateTime &modified)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Written data would move the date again: set it on the closed-and-reopened file.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(HelpCopy, IsRefreshedOnlyWhenSizeAndDateBothDiffer)
{
    QTemporaryDir dir;
    // Both files live in the temporary directory, which is deleted with its contents at the end of
    // the test.
    const QString program = dir.filePath(QStringLiteral("Veldan.chm"));
    const QString copy = dir.filePath(QStringLiteral("kopya.chm"));
    const QDateTime older(QDate(2025, 1, 1), QTime(10, 0));
    const QDateTime newer(QDate(2026, 1, 1), QTime(10, 0));
    struct Case
    {
        QByteArray copyBytes;
        QDateTime copyDate;
        QByteArray expected;
    };
    const Case cases[] = {
        {"eski", older, "yeni yardım"},        // size and date differ: refreshed
        {"eski", newer, "eski"},               // same date: kept
        {"eski yardım", older, "eski yardım"}, // same size: kept
        {"", older, ""},                       // empty copy: kept
    };
    for (const Case &c : cases) {
        // Both files are written anew for each row, so a refresh in one row cannot carry over into
        // the next.
        Write(program, "yeni yardım", newer);
        Write(copy, c.copyBytes, c.copyDate);
        RefreshHelpCopy(program, copy);
        EXPECT_EQ(Read(copy), c.expected) << c.copyBytes.constData();
    }
    // With no copy to compare, the call must not create one.
    QFile::remove(copy);
    RefreshHelpCopy(program, copy);
    EXPECT_FALSE(QFile::exists(copy));
}

} // namespace
