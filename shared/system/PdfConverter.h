#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Turns a document (Word, RTF, spreadsheet, text ...) into a PDF file through
// LibreOffice running headless. Every conversion gets its own LibreOffice
// profile folder, so conversions running at the same time do not meet in one
// profile (where one of them would fail without a word). The document path
// and every other value go to LibreOffice as separate arguments, never
// through a shell.
class PdfConverter
{
public:
    // Called between the waits of a conversion; the user-interface thread
    // passes something that keeps its windows painted.
    explicit PdfConverter(std::function<void()> whileWaiting = {});

    // LibreOffice's program: VELDAN_SOFFICE when set, else "soffice" on the
    // search path; empty when there is none.
    static QString officeProgram();

    void setTimeoutSeconds(int seconds) { timeoutSeconds_ = seconds; }

    // Writes the PDF of the document to pdfPath (replacing a file there).
    // False with errorText() when LibreOffice is missing, fails or produces
    // nothing.
    bool convert(const QString &document, const QString &pdfPath);

    // One document and where its PDF goes.
    struct Job
    {
        QString document;
        QString pdfPath;
    };
    // Converts every document with one start of LibreOffice (starting it is
    // most of a conversion's time); documents of the same name go to further
    // starts. The PDFs that were made are written, whatever the others did;
    // false with errorText() when any is missing.
    bool convertAll(const QList<Job> &jobs);
    const QString &errorText() const { return error_; }

private:
    bool fail(const QString &text);
    // One start of LibreOffice for documents of distinct names.
    bool convertGroup(const QList<Job> &jobs);

    std::function<void()> whileWaiting_;
    int timeoutSeconds_ = 300;
    QString error_;
};

// outputFolder + the document's name without extension, upper-cased, + ".Pdf".
QString PdfPathFor(const QString &outputFolder, const QString &document);

// Converts every document into outputFolder with one start of LibreOffice,
// keeping the windows painted while it runs; "Pdf Dosyası Oluşturulamadı."
// once when any PDF was not made. Returns the PDFs' paths, in the documents'
// order; callers check that a file exists before using it.
QStringList ConvertFilesToPdf(const QString &outputFolder, const QStringList &documents);

// Converts the document into outputFolder, keeping the windows painted while
// it runs. pdfPath is the PDF's path also after a failure, which the error
// dialog "Pdf Dosyası Oluşturulamadı." reports; callers check that the file
// exists before using it. True when the PDF was written.
bool ConvertFileToPdf(const QString &outputFolder, const QString &document, QString &pdfPath);
