#include "HelpFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

void ShowHelpTopics(int helpContext)
{
    // The viewer opens the file at its table of contents: desktop viewers
    // take no topic number.
    Q_UNUSED(helpContext);
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QFileInfo help(program.dir(), program.completeBaseName() + QStringLiteral(".chm"));
    if (help.isFile() && help.size() > 0)
        QDesktopServices::openUrl(QUrl::fromLocalFile(help.absoluteFilePath()));
}
