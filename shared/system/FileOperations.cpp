/*
 * Deletes folders and files, and copies files with optional questions and a progress window. A
 * copy runs in two stages: planCopy turns the source into a flat list of file pairs without
 * writing anything, then copyOne carries out the pairs in order. Knowing the list beforehand gives
 * the progress window its total, and an empty list means there was nothing to copy. The option
 * bits decide whether copyOne may ask the user.
 */
#include "FileOperations.h"

#include "Dialogs.h"
#include "TFrmProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

struct CopyJob
{
    QString from;
    QString to;
};

bool hasWildcard(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

void addFolder(const QString &from, const QString &to, QList<CopyJob> &jobs)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(from);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below the source folder is kept: with from "/a/docs" and to "/b/docs",
        // "/a/docs/x/y.txt" goes to "/b/docs/x/y.txt".
        jobs.append({file, to + QLatin1Char('/') + base.relativeFilePath(file)});
    }
}

// What a copy does, file by file, before anything is written.
QList<CopyJob> planCopy(const QString &source, const QString &destination)
{
    QList<CopyJob> jobs;
    const QFileInfo src(source);
    const QString destFolder = QDir::cleanPath(destination);
    // Wildcards count only in the last part of the path. The mask may also match folders, which
    // are then copied with the files below them.
    if (hasWildcard(src.fileName())) {
        const QFileInfoList matches = src.dir().entryInfoList(
            {src.fileName()}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo &m : matches) {
            const QString target = destFolder + QLatin1Char('/') + m.fileName();
            if (m.isDir())
                addFolder(m.filePath(), target, jobs);
            else
                jobs.append({m.filePath(), target});
        }
    } else if (src.isDir()) {
        // The folder itself reappears in the destination: copying "/a/docs" to "/b" fills
        // "/b/docs".
        addFolder(src.filePath(), destFolder + QLatin1Char('/') + src.fileName(), jobs);
    } else if (src.isFile()) {
        const QFileInfo dest(destination);
        // Tested on the raw text, since cleanPath drops the final "/". "/b/new/" is thus a folder
        // even before it exists, while "/b/new" is then a file name.
        const bool intoFolder = dest.isDir() || destination.endsWith(QLatin1Char('/'));
        jobs.append({src.filePath(),
                     intoFolder ? destFolder + QLatin1Char('/') + src.fileName() : destFolder});
    }
    return jobs;
}

bool copyOne(const CopyJob &job, int options)
{
    const QFileInfo target(job.to);
    // Once the folder is made, later files for it raise no question.
    if (!target.dir().exists()) {
        if (!(options & CopyNoConfirmMkDir) &&
            !AskYesNo(QStringLiteral("%1 klasörü yok. Oluşturulsun mu?").arg(target.path())))
            return false;
        if (!QDir().mkpath(target.path()))
            return false;
    }
    if (target.exists()) {
        if (!(options & CopyNoConfirmation) &&
            !AskYesNo(QStringLiteral("%1 dosyası zaten var. Üzerine yazılsın mı?").arg(job.to)))
            return false;
        // QFile::copy refuses to overwrite, so the old file has to go first.
        if (!QFile::remove(job.to))
            return false;
    }
    return QFile::copy(job.from, job.to);
}

} // namespace

bool DeleteFolder(const QString &folder)
{
    QDir dir(folder);
    // An empty path means the current directory to QDir, which would be deleted without this
    // check.
    if (folder.isEmpty() || !dir.exists())
        return false;
    return dir.removeRecursively();
}

int DeleteFilesByMask(const QString &folder, const QString &mask, bool ignoreErrors)
{
    const QDir dir(folder);
    int failed = 0;
    // The names are listed before the first deletion. Without ignoreErrors the result is 0 or 1.
    for (const QString &name : dir.entryList({mask}, QDir::Files | QDir::Hidden)) {
        if (QFile::remove(dir.filePath(name)))
            continue;
        ++failed;
        if (!ignoreErrors)
            break;
    }
    return failed;
}

bool CopyFilesWithProgress(const QString &source, const QString &destination, int options)
{
    const QList<CopyJob> jobs = planCopy(source, destination);
    if (jobs.isEmpty())
        return false;
    const bool showProgress = !(options & CopySilent);
    if (showProgress)
        ShowProgress(applicationTitle(), QString(), QStringLiteral("Dosyalar Kopyalanıyor..."),
                     false, int(jobs.size()));
    bool ok = true;
    for (const CopyJob &job : jobs) {
        if (!copyOne(job, options)) {
            // The first failure or refusal ends the copy, and files already copied stay. Leaving
            // by break lets the progress window be closed below.
            ok = false;
            break;
        }
        if (showProgress) {
            StepProgress(1);
            // The copy runs in the calling thread, so pending events are handled between files to
            // keep the window painted.
            QCoreApplication::processEvents();
        }
    }
    if (showProgress)
        CloseProgress();
    return ok;
}

bool CopyFilesSilently(const QString &source, const QString &destination)
{
    if (source.isEmpty() || destination.isEmpty())
        return false;
    return CopyFilesWithProgress(source, destination,
                                 CopyNoConfirmation | CopyNoConfirmMkDir | CopySilent);
}
