/*
 * Opens the help file that lies beside the program and replaces a per-user copy that differs from
 * it. Both functions go by what they find on disk at the moment of the call and keep no state.
 */
#include "HelpFile.h"

#include "Dialogs.h"
#include "TFrmProgress.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

void ShowHelpTopics(int helpContext)
{
    // The viewer opens the file at its table of contents: desktop viewers
    // take no topic number.
    Q_UNUSED(helpContext);
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // A program file "app.exe" leads to "app.chm" in the same folder.
    const QFileInfo help(program.dir(), program.completeBaseName() + QStringLiteral(".chm"));
    if (help.isFile() && help.size() > 0)
        QDesktopServices::openUrl(QUrl::fromLocalFile(help.absoluteFilePath()));
}

void RefreshHelpCopy(const QString &programHelp, const QString &userCopy)
{
    const QFileInfo source(programHelp);
    const QFileInfo copy(userCopy);
    if (!source.isFile() || !copy.isFile() || source.size() <= 0 || copy.size() <= 0 ||
        source.size() == copy.size() || source.lastModified() == copy.lastModified())
        return;
    ShowProgress(applicationTitle(), QString(), QStringLiteral("Yardım Dosyası Güncelleme İşlemi.."),
                 true, 0);
    // QFile::copy does not overwrite an existing file, so the old copy has to be removed first.
    const bool copied = QFile::remove(userCopy) && QFile::copy(programHelp, userCopy);
    CloseProgress();
    if (!copied)
        WarningBox(QStringLiteral("Yardım Dosyaları Güncellenemedi..!"));
}
