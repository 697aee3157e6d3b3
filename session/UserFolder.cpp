/*
 * Keeps the path of the work folder in a session global and, at closing, deletes the folder's
 * files except those recognised by name. PrepareUserFolder has to come first, since the other
 * functions build on the path it sets.
 */
#include "UserFolder.h"

#include "Session.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

bool keptAcrossSessions(const QString &fileName)
{
    // Anchored at both ends and blind to case: VELDAN.INI stays, Veldan.ini.tmp goes.
    static const QRegularExpression kept(
        QStringLiteral("^(Veldan\\.ini|Veldangrset\\.ini|VeldanBackup_.*\\.bak)$"),
        QRegularExpression::CaseInsensitiveOption);
    return kept.match(fileName).hasMatch();
}

} // namespace

QString PrepareUserFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/JEVLTD/VELDAN/");
    QDir().mkpath(folder);
    gUserFolder = folder;
    return folder;
}

QString UserFolderIniPath()
{
    return gUserFolder + QStringLiteral("Veldan.ini");
}

int ClearUserFolderOnClose()
{
    if (gUserFolder.isEmpty())
        return 0;
    const QDir folder(gUserFolder);
    if (!folder.exists())
        return 0;
    int deleted = 0;
    const QFileInfoList files =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // A file that cannot be removed is not counted and does not stop the loop.
    for (const QFileInfo &file : files)
        if (!keptAcrossSessions(file.fileName()) && QFile::remove(file.filePath()))
            ++deleted;
    return deleted;
}
