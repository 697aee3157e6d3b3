/*
 * Runs real LibreOffice conversions on small RTF files and reads the words back with pdftotext,
 * which must be on the search path too. The fixture gives each test a folder of its own. Both ways
 * in are covered: PdfConverter, which reports failures through errorText, and ConvertFileToPdf,
 * which reports them in a dialog that ScriptedDialogs catches.
 */
#include "PdfConverter.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

namespace {

// "Hakediş Raporu" and the number in an RTF body; \u351? is "ş".
void writeRtf(const QString &path, int number)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text is plain ASCII because "ş" is written as an RTF escape, so toLatin1 loses nothing.
    f.write(QStringLiteral("{\\rtf1\\ansi\\ansicpg1254 Hakedi\\u351? Raporu %1\\par}")
                .arg(number)
                .toLatin1());
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    // The "-" sends the text to standard output. If pdftotext cannot run, the result is empty and
    // the contains checks fail.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PdfConverterTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the body of the test from running.
    void SetUp() override
    {
        // A machine without LibreOffice cannot make payment PDFs: that fails here.
        ASSERT_FALSE(PdfConverter::officeProgram().isEmpty()) << "LibreOffice (soffice) is missing";
    }
    QTemporaryDir dir_;
};

TEST_F(PdfConverterTest, DocumentBecomesAPdfWithItsText)
{
    ScriptedDialogs dialogs;
    const QString doc = dir_.filePath(QStringLiteral("Hakediş Raporu.rtf"));
    writeRtf(doc, 7);
    QString pdf;
    EXPECT_TRUE(ConvertFileToPdf(dir_.path(), doc, pdf));
    // The name is upper-cased the Turkish way, "i" to "İ", and keeps its blank.
    EXPECT_EQ(pdf, dir_.filePath(QStringLiteral("HAKEDİŞ RAPORU.Pdf")));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Hakediş Raporu 7")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(PdfConverterTest, TwoConversionsAtTheSameTimeBothSucceed)
{
    const QString docs[2] = {dir_.filePath(QStringLiteral("a.rtf")),
                             dir_.filePath(QStringLiteral("b.rtf"))};
    const QString pdfs[2] = {dir_.filePath(QStringLiteral("a.pdf")),
                             dir_.filePath(QStringLiteral("b.pdf"))};
    writeRtf(docs[0], 1);
    writeRtf(docs[1], 2);
    // Each thread writes only the slots of its own number and uses its own converter, so no lock
    // is needed. The results are read after both joins.
    bool ok[2] = {false, false};
    QString errors[2];
    auto run = [&](int i) {
        PdfConverter converter;
        ok[i] = converter.convert(docs[i], pdfs[i]);
        errors[i] = converter.errorText();
    };
    std::thread first(run, 0);
    std::thread second(run, 1);
    first.join();
    second.join();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(ok[i]) << errors[i].toStdString();
        EXPECT_TRUE(pdfText(pdfs[i]).contains(QStringLiteral("Raporu %1").arg(i + 1)));
    }
}

// One start of LibreOffice converts many documents; two documents of one
// name would write one PDF, so the second goes to a start of its own.
TEST_F(PdfConverterTest, ManyDocumentsWithOneStartAndSameNamesApart)
{
    QDir(dir_.path()).mkdir(QStringLiteral("ikinci"));
    const QString docs[3] = {dir_.filePath(QStringLiteral("kapak.rtf")),
                             dir_.filePath(QStringLiteral("liste.rtf")),
                             dir_.filePath(QStringLiteral("ikinci/kapak.rtf"))};
    QList<PdfConverter::Job> jobs;
    for (int i = 0; i < 3; ++i) {
        writeRtf(docs[i], i + 1);
        // The PDF names differ from the documents' names, so the check also proves that each
        // result lands at the path of its job: ikinci/kapak.rtf, with number 3, must end up in
        // sonuc3.pdf and not replace the text of sonuc1.pdf.
        jobs.append({docs[i], dir_.filePath(QStringLiteral("sonuc%1.pdf").arg(i + 1))});
    }
    // The fourth document does not exist. It makes the whole call return false, yet the other
    // three PDFs must still be written.
    jobs.append(
        {dir_.filePath(QStringLiteral("yok.rtf")), dir_.filePath(QStringLiteral("yok.pdf"))});
    PdfConverter converter;
    EXPECT_FALSE(converter.convertAll(jobs));
    EXPECT_TRUE(converter.errorText().contains(QStringLiteral("Belge bulunamadı: ")))
        << converter.errorText().toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pdfText(jobs[i].pdfPath).contains(QStringLiteral("Raporu %1").arg(i + 1))) << i;
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("yok.pdf"))));
}

TEST_F(PdfConverterTest, FailureShowsTheErrorAndStillNamesThePdf)
{
    ScriptedDialogs dialogs;
    QString pdf;
    EXPECT_FALSE(ConvertFileToPdf(dir_.path(), dir_.filePath(QStringLiteral("yok.docx")), pdf));
    // The path is filled in although no PDF was made, so a caller has to check for the file or the
    // return value.
    EXPECT_EQ(pdf, dir_.filePath(QStringLiteral("YOK.Pdf")));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Pdf Dosyası Oluşturulamadı.")});
}

TEST_F(PdfConverterTest, MissingLibreOfficeIsAnError)
{
    const QString doc = dir_.filePath(QStringLiteral("a.rtf"));
    // The document is written first, so that a missing document cannot be the cause of the
    // failure.
    writeRtf(doc, 1);
    // The variable names a program file that does not exist; it is removed right after the
    // conversion so that it does not reach other tests.
    qputenv("VELDAN_SOFFICE", dir_.filePath(QStringLiteral("soffice-yok")).toUtf8());
    PdfConverter converter;
    EXPECT_FALSE(converter.convert(doc, dir_.filePath(QStringLiteral("a.pdf"))));
    qunsetenv("VELDAN_SOFFICE");
    EXPECT_FALSE(converter.errorText().isEmpty());
}

} // namespace
