/*
 * Names report files, prints them through an external command and opens them for the user.
 * Printing builds a command line from a setting or a LibreOffice default and waits for it to end.
 * Opening goes through one replaceable function, with conversion to PDF as a second try and a
 * message showing the saved path as the last resort.
 */
#include "ReportOutput.h"

#include "AppError.h"
#include "Dialogs.h"
#include "PathHelpers.h"
#include "PdfConverter.h"
#include "Session.h"
#include "TextHelpers.h"
#include "TurkishText.h"
#include "UserFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

namespace {

bool openOnDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Shared by the opening functions below; SetReportDocumentOpener swaps it.
std::function<bool(const QString &)> &opener()
{
    static std::function<bool(const QString &)> open = openOnDesktop;
    return open;
}

} // namespace

QString ReportBaseName(int outputMode, const QString &isinAdi, const QString &raporAdi)
{
    // Only mode 1 puts the first 30 characters of isinAdi in front.
    const QString raw =
        outputMode == 1 ? LeftText(isinAdi, 30) + u'_' + raporAdi : raporAdi;
    return TrToAscii(TrLowerCase(NormalizeText(StripPunctuation(raw, true)).trimmed()));
}

QString ReportFolderPrefix()
{
    QFile pathIni(AddTrailingBackslash(GetExeFolder()) + QStringLiteral("Path.ini"));
    // The whole file content is the prefix, not a key and value. If the file cannot be opened, the
    // user folder serves.
    if (pathIni.exists() && pathIni.open(QIODevice::ReadOnly))
        return QString::fromUtf8(pathIni.readAll()).trimmed();
    return gUserFolder;
}

QStringList ReportPrintCommand(const QString &document, const QString &printer,
                               const QString &profileUrl)
{
    const QString setting =
        QSettings(UserFolderIniPath(), QSettings::IniFormat).value(kReportPrintCommandKey).toString();
    QStringList command;
    if (!setting.trimmed().isEmpty()) {
        // Splitting happens before the placeholders are filled, so a path with spaces stays one
        // argument.
        command = QProcess::splitCommand(setting);
    } else {
        command = {PdfConverter::officeProgram(), QStringLiteral("--headless"),
                   QStringLiteral("--norestore"),
                   QStringLiteral("-env:UserInstallation={PROFIL}")};
        // In LibreOffice -p prints to the default printer, while --pt takes a printer name.
        command += printer.isEmpty()
                       ? QStringList{QStringLiteral("-p")}
                       : QStringList{QStringLiteral("--pt"), QStringLiteral("{YAZICI}")};
        command << QStringLiteral("{DOSYA}");
    }
    const QString path = QFileInfo(document).absoluteFilePath();
    for (QString &word : command) {
        word.replace(QStringLiteral("{PROFIL}"), profileUrl);
        word.replace(QStringLiteral("{YAZICI}"), printer);
        word.replace(QStringLiteral("{DOSYA}"), path);
    }
    return command;
}

void SendReportToPrinter(const QString &document, const QString &printer)
{
    // With a profile of its own, the headless run does not hand the job to a LibreOffice already
    // open. The folder is deleted on return, so the function has to wait for the process.
    QTemporaryDir profile;
    const QStringList command = ReportPrintCommand(
        document, printer, QUrl::fromLocalFile(profile.filePath(QStringLiteral("profil"))).toString());
    if (command.isEmpty() || command.first().isEmpty())
        throw AppError(QStringLiteral("Yazdırma komutu bulunamadı (LibreOffice kurulu değil)."));
    QProcess process;
    process.start(command.first(), command.mid(1));
    // Waits at most 300000 ms, five minutes, for the end; a timeout is reported as a failure.
    const bool finished = process.waitForStarted() && process.waitForFinished(300000);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return;
    // The program's own error output is preferred; QProcess's text fills in when there is none.
    const QString detail = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    throw AppError(QStringLiteral("Rapor yazıcıya gönderilemedi: %1")
                       .arg(detail.isEmpty() ? process.errorString() : detail));
}

void SetReportDocumentOpener(std::function<bool(const QString &)> open)
{
    // An empty function restores the desktop opener.
    opener() = open ? std::move(open) : openOnDesktop;
}

namespace {

void tellWhereWritten(const QStringList &paths)
{
    QStringList shown;
    for (const QString &path : paths)
        shown << QDir::toNativeSeparators(path);
    DlgWarning(QStringLiteral("Rapor açılamadı: bu bilgisayarda raporu açacak bir program "
                              "bulunamadı.\nRapor şuraya kaydedildi:\n") +
               shown.join(u'\n'));
}

} // namespace

void OpenReportDocument(const QString &path)
{
    if (!opener()(path))
        tellWhereWritten({path});
}

void OpenReportDocumentOrPdf(const QString &document)
{
    if (opener()(document))
        return;
    QString pdf;
    // The PDF goes into the document's folder, and it must exist as well as be reported converted.
    if (!ConvertFileToPdf(QFileInfo(document).absolutePath() + u'/', document, pdf) ||
        !QFileInfo::exists(pdf)) {
        tellWhereWritten({document});
        return;
    }
    // Both files are on disk by now, so the message names both.
    if (!opener()(pdf))
        tellWhereWritten({document, pdf});
}
