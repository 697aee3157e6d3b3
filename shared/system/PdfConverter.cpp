#include "PdfConverter.h"

#include "Dialogs.h"
#include "PathHelpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

PdfConverter::PdfConverter(std::function<void()> whileWaiting)
    : whileWaiting_(std::move(whileWaiting))
{}

QString PdfConverter::officeProgram()
{
    const QString chosen = qEnvironmentVariable("VELDAN_SOFFICE");
    if (!chosen.isEmpty())
        return QFileInfo(chosen).isExecutable() ? chosen : QString();
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

bool PdfConverter::fail(const QString &text)
{
    error_ = text;
    return false;
}

bool PdfConverter::convert(const QString &document, const QString &pdfPath)
{
    error_.clear();
    const QString office = officeProgram();
    if (office.isEmpty())
        return fail(QStringLiteral("LibreOffice (soffice) bulunamadı."));
    const QFileInfo source(document);
    if (!source.isFile())
        return fail(QStringLiteral("Belge bulunamadı: ") + document);

    QTemporaryDir session;
    if (!session.isValid())
        return fail(QStringLiteral("Geçici klasör oluşturulamadı: ") + session.errorString());
    const QString profile = session.filePath(QStringLiteral("profile"));
    const QString outDir = session.filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);

    QProcess process;
    process.setProgram(office);
    // The absolute path never starts with "-", so no document is read as an option.
    process.setArguments({QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("--nolockcheck"),
                          QStringLiteral("-env:UserInstallation=") +
                              QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
                          QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                          QStringLiteral("--outdir"), outDir, source.absoluteFilePath()});
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted())
        return fail(QStringLiteral("LibreOffice başlatılamadı: ") + process.errorString());

    const QDeadlineTimer deadline(qint64(timeoutSeconds_) * 1000);
    while (!process.waitForFinished(200)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            process.kill();
            process.waitForFinished();
            return fail(QStringLiteral("LibreOffice belgeyi zamanında dönüştüremedi."));
        }
        if (whileWaiting_)
            whileWaiting_();
    }
    const QFileInfoList produced =
        QDir(outDir).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
    if (process.exitStatus() != QProcess::NormalExit || produced.isEmpty())
        return fail(QStringLiteral("LibreOffice PDF dosyası üretmedi: ") +
                    QString::fromLocal8Bit(process.readAll()).trimmed());
    if (QFileInfo::exists(pdfPath) && !QFile::remove(pdfPath))
        return fail(QStringLiteral("Var olan PDF dosyası silinemedi: ") + pdfPath);
    if (!QFile::rename(produced.first().filePath(), pdfPath))
        return fail(QStringLiteral("PDF dosyası yazılamadı: ") + pdfPath);
    return true;
}

QString PdfPathFor(const QString &outputFolder, const QString &document)
{
    return AddTrailingBackslash(outputFolder) + FileNameWithoutExt(document) +
           QStringLiteral(".Pdf");
}

bool ConvertFileToPdf(const QString &outputFolder, const QString &document, QString &pdfPath)
{
    pdfPath = PdfPathFor(outputFolder, document);
    PdfConverter converter([] { QCoreApplication::processEvents(); });
    if (converter.convert(document, pdfPath))
        return true;
    ShowError(QStringLiteral("Pdf Dosyası Oluşturulamadı."));
    return false;
}
