/*
 * Builds, tests and picks paths for the rest of the program. Functions that return a folder mostly
 * go through AddTrailingBackslash, so a file name can be appended directly. System folders come
 * from Qt's standard locations, with environment variables or fixed paths where the platform
 * branches need them. The unique-name functions look at the disk but reserve nothing: a name is
 * taken only once the caller creates the file or folder.
 */
#include "PathHelpers.h"

#include "FileDialogs.h"
#include "TurkishText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// Accepts both separators on every platform, as a path may come in Windows form.
bool endsWithSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

QString standardFolder(QStandardPaths::StandardLocation location)
{
    return AddTrailingBackslash(QStandardPaths::writableLocation(location));
}

} // namespace

QString AddTrailingBackslash(const QString &path)
{
    if (path.endsWith(QLatin1Char(':')) || endsWithSeparator(path))
        return path;
    return path + QLatin1Char('/');
}

QString RemoveTrailingBackslash(const QString &path)
{
    // A single separator is the root itself. Just one is removed, so "/a//" becomes "/a/".
    if (!endsWithSeparator(path) || path.size() == 1)
        return path;
    // Without its separator "C:/" would become "C:", which on Windows means the current folder of
    // that drive.
    if (path.size() == 3 && path.at(1) == QLatin1Char(':'))
        return path;
    return path.left(path.size() - 1);
}

QString GetExeFolder()
{
    return AddTrailingBackslash(QCoreApplication::applicationDirPath());
}

QString ProgramFilePath(const QString &folder, const QString &name)
{
#ifdef Q_OS_WIN
    return QDir(folder).filePath(name + QStringLiteral(".exe"));
#else
    return QDir(folder).filePath(name);
#endif
}

QString GetTempFolder()
{
    return AddTrailingBackslash(QDir::tempPath());
}

QString GetDesktopFolder(bool allUsers)
{
#ifdef Q_OS_WIN
    if (allUsers)
        return AddTrailingBackslash(qEnvironmentVariable("PUBLIC") + QStringLiteral("/Desktop"));
#else
    // A freedesktop system has no desktop shared by all users.
    Q_UNUSED(allUsers)
#endif
    return standardFolder(QStandardPaths::DesktopLocation);
}

QString GetAppDataFolder()
{
    return standardFolder(QStandardPaths::GenericDataLocation);
}

QString GetStartMenuFolder(bool allUsers)
{
    if (allUsers) {
        // Qt lists the user's own folder first and system-wide ones after it, so the last entry
        // serves all users. With a single entry the user's folder is returned below.
        const QStringList all =
            QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
        if (all.size() > 1)
            return AddTrailingBackslash(all.last());
    }
    return standardFolder(QStandardPaths::ApplicationsLocation);
}

QString GetStartupFolder(bool allUsers)
{
#ifdef Q_OS_WIN
    // The start menu folder already ends with "/", so "Startup" follows directly.
    return AddTrailingBackslash(GetStartMenuFolder(allUsers) + QStringLiteral("Startup"));
#else
    if (allUsers)
        return QStringLiteral("/etc/xdg/autostart/");
    return AddTrailingBackslash(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/autostart"));
#endif
}

QString GetProgramFilesFolder()
{
#ifdef Q_OS_WIN
    // The variable holds backslashes, which are turned into "/" to match the other paths.
    return AddTrailingBackslash(QDir::fromNativeSeparators(qEnvironmentVariable("ProgramFiles")));
#else
    return QStringLiteral("/opt/");
#endif
}

QString FileNameWithoutExt(const QString &path)
{
    QString name = QFileInfo(QDir::fromNativeSeparators(path)).fileName();
    // Only the last dot counts: "a.tar.gz" gives "A.TAR", a name without a dot stays whole, and
    // ".profile" gives an empty text.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return TrUpperCase(name);
}

qint64 GetFileSize64(const QString &path)
{
    const QFileInfo info(path);
    const QDir dir = info.dir();
    // Listing the folder lets the name part hold wildcards, and sorting by name settles which
    // match is first. An empty file gives 0, distinct from the -1 for no match.
    const QFileInfoList matches =
        dir.entryInfoList({info.fileName()}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return matches.isEmpty() ? -1 : matches.first().size();
}

bool CreateFolderPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    // mkpath also succeeds when the folder already exists.
    return QDir().mkpath(path);
}

QString UniqueFileName(const QString &base, const QString &ext, bool alwaysNumber)
{
    if (!alwaysNumber && !QFileInfo::exists(base + ext))
        return base + ext;
    for (int n = 1;; ++n) {
        // With "/a/Rapor.pdf" and "/a/Rapor1.pdf" taken, "/a/Rapor" and ".pdf" give
        // "/a/Rapor2.pdf".
        const QString candidate = base + QString::number(n) + ext;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QString UniqueFolderName(const QString &parent, const QString &name, bool alwaysNumber)
{
    const QString base = AddTrailingBackslash(parent) + name;
    // A file of that name counts as taken too, since it would block creating the folder.
    if (!alwaysNumber && !QFileInfo::exists(base))
        return base;
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QString RandomUniqueFileName(const QString &subfolder, const QString &ext, const QString &prefix)
{
    QString folder = GetAppDataFolder();
    if (!subfolder.isEmpty())
        folder = AddTrailingBackslash(folder + subfolder);
    CreateFolderPath(folder);
    // The range grows with every taken name, so the loop always finds one.
    quint32 range = 1000;
    QString name;
    do {
        // bounded(range) gives 0 to range - 1, so the first try draws from 0 to 999 and the second
        // from 0 to 1000.
        name = folder + prefix + QString::number(QRandomGenerator::global()->bounded(range)) + ext;
        ++range;
    } while (QFileInfo::exists(name));
    return name;
}

bool IsFolderWritable(const QString &folder)
{
    // Tested before the probe, because an empty folder would become "/" below and the root would
    // be probed instead.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // A private probe name: a user's own "test.txt" there is never touched.
    QTemporaryFile probe(AddTrailingBackslash(folder) + QStringLiteral("test_XXXXXX.txt"));
    // Really creating a file also covers access rules that permission flags may not show. The
    // probe deletes its file when it goes out of scope.
    return probe.open();
}

bool SelectFolder(QString &folder, const QString &title)
{
    // The parameter is both input and result, so the starting folder is saved before it is
    // cleared.
    const QString start = folder;
    folder.clear();
    const QString chosen = ChooseFolder(title, start);
    // A cancelled dialog and a folder that cannot be written to look the same to the caller: false
    // and an empty folder.
    if (chosen.isEmpty() || !IsFolderWritable(chosen))
        return false;
    folder = chosen;
    return true;
}
