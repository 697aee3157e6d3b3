/*
 * Checks the launcher file CreateShortcut leaves under the user's data directory, and the escaping
 * in the text DesktopEntryText returns.
 */
#include "Shortcuts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Shortcuts, LauncherIsWrittenOnceIntoItsPlace)
{
    QTemporaryDir home;
    // Points the data directory at the temporary home, so the launcher does not land in the real
    // user's menu.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString target = QStringLiteral("/opt/Veldan/Veldan");
    EXPECT_TRUE(CreateShortcut(target, QStringLiteral("Hakediş Programı"), ShortcutStartMenu,
                               QStringLiteral("Tarvelo")));
    const QString link = home.filePath(QStringLiteral("applications/Tarvelo/Veldan.desktop"));
    QFile file(link);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Comment=Hakediş Programı\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"/opt/Veldan/Veldan\"\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Path=/opt/Veldan\n")));
    file.close();
    // The launcher already exists, so a second call returns false even with another comment text.
    EXPECT_FALSE(CreateShortcut(target, QStringLiteral("başka"), ShortcutStartMenu,
                                QStringLiteral("Tarvelo")));
    qunsetenv("XDG_DATA_HOME");
}

TEST(Shortcuts, ExecQuotesWhatAShellWouldExpand)
{
    const QString text =
        DesktopEntryText(QStringLiteral("/opt/a b/$HOME\"x%1"), QStringLiteral("satır\nikinci"));
    // The file holds two backslashes before the dollar sign and the inner quote: quoting adds one
    // and the entry's string escaping doubles it. A literal percent sign is doubled because a
    // single one starts a field code.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"/opt/a b/\\\\$HOME\\\\\"x%%1\"\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Comment=satır\\nikinci\n")));
}

} // namespace
