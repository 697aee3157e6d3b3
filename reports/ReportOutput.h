#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Where a printed report goes and how it leaves: file names, the folder,
// the opening of a result and the hand-off to a printer.

// The cleaned base name: in mode 1 the first 30 characters of the job name,
// "_" and the report title, otherwise the title alone; punctuation removed,
// blanks normalised, Turkish lower case folded to ASCII.
QString ReportBaseName(int outputMode, const QString &isinAdi, const QString &raporAdi);

// The folder prefix of templates and outputs: the trimmed text of Path.ini
// in the program folder when it exists, else the per-user work folder.
QString ReportFolderPrefix();

// The setting that holds the print command of mode 3 (in the user's
// Veldan.ini): an argument list with {DOSYA} (the document), {YAZICI} (the
// printer) and {PROFIL} (a fresh office profile) in it.
inline const QString kReportPrintCommandKey = QStringLiteral("Rapor/YaziciKomutu");
// The argument list of the print command for the document; without a
// setting LibreOffice headless prints to the named printer, or to the
// default printer when the name is empty.
QStringList ReportPrintCommand(const QString &document, const QString &printer,
                               const QString &profileUrl);
// Runs the print command; AppError when it cannot start or fails.
void SendReportToPrinter(const QString &document, const QString &printer);

// Opens a document with the desktop's program for it; false when the
// desktop has none or cannot start it. Tests replace the opener; the default
// (also for an empty one) is QDesktopServices.
void SetReportDocumentOpener(std::function<bool(const QString &path)> opener);
// A document that does not open is not lost: the user is told where it was
// written.
void OpenReportDocument(const QString &path);
// A written report document for the user: opened as it is, or, on a desktop
// without a word processor, converted to PDF beside it (LibreOffice
// headless) and that opened; when neither opens the user is told where both
// are.
void OpenReportDocumentOrPdf(const QString &document);
