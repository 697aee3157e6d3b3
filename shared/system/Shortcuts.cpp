/*
 * Builds the text of a freedesktop launcher and saves it as a .desktop file in the folder of the
 * chosen place. CreateShortcut finds the folder, stops at an existing launcher, makes the folder
 * and then writes what DesktopEntryText returns. The program path is escaped in two layers, first
 * for the quoting of the Exec key and then as a desktop entry string, since a reader undoes them
 * in the opposite order.
 */
#include "Shortcuts.h"

#include "PathHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString placeFolder(int place)
{
    switch (place) {
    case ShortcutDesktop:
        return GetDesktopFolder(false);
    case ShortcutProgramFiles:
        return GetProgramFilesFolder();
    case ShortcutStartMenu:
        return GetStartMenuFolder(false);
    case ShortcutStartup:
        return GetStartupFolder(false);
    // An unknown place gives an empty folder, which makes CreateShortcut return false.
    default:
        return {};
    }
}

// A value of a desktop entry key: line breaks and backslashes escaped.
QString entryValue(const QString &text)
{
    QString out = text;
    // Backslashes go first; otherwise the ones added by the replacements below would be doubled as
    // well.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    out.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    out.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return out;
}

// The program as one quoted argument of the Exec key, so a path with blanks,
// quotes or "$" starts exactly that file and nothing is expanded.
QString execArgument(const QString &path)
{
    QString quoted;
    for (const QChar ch : path) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') ||
            ch == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += ch;
    }
    // A single "%" would begin a field code such as %f in the Exec key; "%%" stands for the
    // character itself.
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    // For /x/a$b the loop gives /x/a\$b, and entryValue then doubles the backslash: "/x/a\\$b".
    return entryValue(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

} // namespace

QString DesktopEntryText(const QString &targetPath, const QString &description)
{
    const QFileInfo target(targetPath);
    // The four values are filled in by one arg call, so a "%1" inside a description is not taken
    // for a placeholder.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Comment=%2\n"
                          "Exec=%3\n"
                          "Path=%4\n"
                          "Terminal=false\n")
        .arg(entryValue(target.completeBaseName()), entryValue(description),
             execArgument(target.absoluteFilePath()), entryValue(target.absolutePath()));
}

bool CreateShortcut(const QString &targetPath, const QString &description, int place,
                    const QString &subfolder)
{
    QString folder = placeFolder(place);
    if (folder.isEmpty())
        return false;
    // The subfolder is appended as it is, so the place's folder has to end with a separator
    // already.
    if (!subfolder.isEmpty())
        folder = AddTrailingBackslash(folder + subfolder);
    const QString link = folder + QFileInfo(targetPath).fileName() + QStringLiteral(".desktop");
    if (QFileInfo::exists(link) || !CreateFolderPath(folder))
        return false;
    // QSaveFile writes to a temporary file and renames it in commit, which also reports earlier
    // write errors, so a failure leaves no half-written launcher.
    QSaveFile file(link);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(DesktopEntryText(targetPath, description).toUtf8());
    if (!file.commit())
        return false;
    // Desktops start only launchers their owner marked as trusted programs.
    QFile::setPermissions(link, QFile::permissions(link) | QFileDevice::ExeOwner);
    return true;
}
