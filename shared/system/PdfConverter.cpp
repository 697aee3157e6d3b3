/*
 * Converts documents to PDF by running LibreOffice without its window. convertAll splits the jobs
 * into groups in which no two documents share a base name, and convertGroup runs one process per
 * group, writing into a temporary folder and then moving the results to their target paths.
 * Failures are gathered as text in error_, so one bad document does not hold back the others. The
 * free functions at the end choose the target names, keep the program's events running during the
 * wait and tell the user when something failed.
 */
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

#include <algorithm>

PdfConverter::PdfConverter(std::function<void()> whileWaiting)
    : whileWaiting_(std::move(whileWaiting))
{}

QString PdfConverter::officeProgram()
{
    const QString chosen = qEnvironmentVariable("VELDAN_SOFFICE");
    // A path set in the variable is final: if it is not executable the result is empty, and the
    // search in PATH is not tried.
    if (!chosen.isEmpty())
        return QFileInfo(chosen).isExecutable() ? chosen : QString();
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// Returns false so that a caller can store the text and leave in one statement.
bool PdfConverter::fail(const QString &text)
{
    error_ = text;
    return false;
}

bool PdfConverter::convert(const QString &document, const QString &pdfPath)
{
    return convertAll({{document, pdfPath}});
}

bool PdfConverter::convertAll(const QList<Job> &jobs)
{
    error_.clear();
    if (officeProgram().isEmpty())
        return fail(QStringLiteral("LibreOffice (soffice) bulunamadı."));
    // LibreOffice names each PDF after its document: two documents of one
    // name in one start would write one PDF.
    QList<QList<Job>> groups;
    for (const Job &job : jobs) {
        const QString name = QFileInfo(job.document).completeBaseName();
        // Picks the first group that lacks this base name. For "x/rapor.docx", "y/rapor.odt" and
        // "z/liste.docx" the first group gets rapor and liste, and the second the other rapor.
        auto group = std::find_if(groups.begin(), groups.end(), [&name](const QList<Job> &g) {
            return std::none_of(g.begin(), g.end(), [&name](const Job &j) {
                return QFileInfo(j.document).completeBaseName() == name;
            });
        });
        if (group == groups.end())
            groups.append({job});
        else
            group->append(job);
    }
    QStringList errors;
    for (const QList<Job> &group : std::as_const(groups))
        if (!convertGroup(group))
            errors.append(error_);
    error_ = errors.join(QLatin1Char('\n'));
    return errors.isEmpty();
}

bool PdfConverter::convertGroup(const QList<Job> &jobs)
{
    QStringList documents;
    for (const Job &job : jobs) {
        const QFileInfo source(job.document);
        if (source.isFile())
            documents.append(source.absoluteFilePath());
    }
    // Documents that are not there are noted but do not stop the group; the run fails at once only
    // when none is left.
    QStringList missing;
    for (const Job &job : jobs)
        if (!QFileInfo(job.document).isFile())
            missing.append(QStringLiteral("Belge bulunamadı: ") + job.document);
    if (documents.isEmpty())
        return fail(missing.join(QLatin1Char('\n')));

    // Holds the profile and the output and is deleted on every return. A profile of its own keeps
    // this run apart from a LibreOffice the user has open, which would otherwise take over the
    // request.
    QTemporaryDir session;
    if (!session.isValid())
        return fail(QStringLiteral("Geçici klasör oluşturulamadı: ") + session.errorString());
    const QString profile = session.filePath(QStringLiteral("profile"));
    const QString outDir = session.filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);

    QProcess process;
    process.setProgram(officeProgram());
    // Absolute paths never start with "-", so no document is read as an option.
    process.setArguments(QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                     QStringLiteral("--nolockcheck"),
                                     QStringLiteral("-env:UserInstallation=") +
                                         QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
                                     QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                     QStringLiteral("--outdir"), outDir} +
                         documents);
    // Error output joins the normal output, so the text read at the end can explain a missing PDF.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted())
        return fail(QStringLiteral("LibreOffice başlatılamadı: ") + process.errorString());

    // The time allowed grows with the group: at 60 seconds per document, three documents get
    // 180000 ms. The qint64 cast comes first so that the product is not computed in int.
    const QDeadlineTimer deadline(qint64(timeoutSeconds_) * 1000 * documents.size());
    // Waits in slices of 200 ms so that whileWaiting_ gets its turn between them.
    while (!process.waitForFinished(200)) {
        // waitForFinished also returns false when the process has already ended, so the state
        // tells that apart from a slice running out.
        if (process.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            process.kill();
            // Waits for the killed process to be gone before the QProcess object and the temporary
            // folder are destroyed.
            process.waitForFinished();
            return fail(QStringLiteral("LibreOffice belgeyi zamanında dönüştüremedi."));
        }
        if (whileWaiting_)
            whileWaiting_();
    }
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    QStringList errors = missing;
    for (const Job &job : jobs) {
        const QFileInfo source(job.document);
        // Already reported through the missing list.
        if (!source.isFile())
            continue;
        const QString produced =
            QDir(outDir).filePath(source.completeBaseName() + QStringLiteral(".pdf"));
        // Success is judged by a normal exit and by the PDF being there. An existing target is
        // removed only after the new PDF is known to exist, and must be, because QFile::rename
        // does not overwrite.
        if (process.exitStatus() != QProcess::NormalExit || !QFileInfo::exists(produced))
            errors.append(QStringLiteral("LibreOffice PDF dosyası üretmedi: ") + output);
        else if (QFileInfo::exists(job.pdfPath) && !QFile::remove(job.pdfPath))
            errors.append(QStringLiteral("Var olan PDF dosyası silinemedi: ") + job.pdfPath);
        else if (!QFile::rename(produced, job.pdfPath))
            errors.append(QStringLiteral("PDF dosyası yazılamadı: ") + job.pdfPath);
    }
    return errors.isEmpty() || fail(errors.join(QLatin1Char('\n')));
}

QString PdfPathFor(const QString &outputFolder, const QString &document)
{
    // The base name comes back in upper case, so "rapor.docx" is stored as "RAPOR.Pdf", unlike the
    // name LibreOffice gives it in the temporary folder.
    return AddTrailingBackslash(outputFolder) + FileNameWithoutExt(document) +
           QStringLiteral(".Pdf");
}

QStringList ConvertFilesToPdf(const QString &outputFolder, const QStringList &documents)
{
    QList<PdfConverter::Job> jobs;
    QStringList pdfs;
    for (const QString &document : documents) {
        pdfs.append(PdfPathFor(outputFolder, document));
        jobs.append({document, pdfs.last()});
    }
    // Handling events while waiting keeps the windows alive, but also means that other program
    // code can run before the conversion returns.
    PdfConverter converter([] { QCoreApplication::processEvents(); });
    // An empty list skips the conversion, so a missing LibreOffice raises no message then.
    if (!jobs.isEmpty() && !converter.convertAll(jobs))
        ShowError(QStringLiteral("Pdf Dosyası Oluşturulamadı."));
    // Holds one path per document in the order given, also for those that failed, so a path here
    // does not prove that the file exists.
    return pdfs;
}

bool ConvertFileToPdf(const QString &outputFolder, const QString &document, QString &pdfPath)
{
    // Set before the conversion, so the caller gets the intended path even when the result is
    // false.
    pdfPath = PdfPathFor(outputFolder, document);
    PdfConverter converter([] { QCoreApplication::processEvents(); });
    if (converter.convert(document, pdfPath))
        return true;
    ShowError(QStringLiteral("Pdf Dosyası Oluşturulamadı."));
    return false;
}
