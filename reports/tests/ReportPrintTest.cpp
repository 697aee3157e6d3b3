/*
 * Prints reports from database rows to finished documents and reads those documents back. SetUp
 * creates one job file, one payment and its signature lines; print() builds the report list of a
 * form, picks a row and hands it to the printer. Documents to be opened are only recorded in
 * opened_, and messages are collected in dialogs_. Output mode, folders and extra values reach the
 * printer through globals such as gReportValues and gUserFolder, so a test sets them, and
 * announces its screens, before it prints.
 */
#include "AppError.h"
#include "DataModuleTest.h"
#include "Decimal.h"
#include "DmDosya.h"
#include "FormHelpers.h"
#include "MemTable.h"
#include "MemTableXml.h"
#include "PathHelpers.h"
#include "PdfConverter.h"
#include "RaporHazirlaContext.h"
#include "ReportCall.h"
#include "ReportDataSets.h"
#include "ReportOutput.h"
#include "ReportPrinter.h"
#include "ReportSetImport.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetWriter.h"
#include "SqlDataSet.h"
#include "TFrmRaporHazirla.h"
#include "UserFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// The first 30 characters end exactly after "Hizmeti", which is why names in the open mode begin
// with okulbinalaritemizlikhizmeti.
const QString kJob = QStringLiteral("Okul Binaları Temizlik Hizmeti Alımı İşi");

// The layout option keeps the cells of a table row on one line, and simplified() then reduces each
// run of blanks and line breaks to one blank, so a test can look for neighbouring cells as one
// phrase. A converter that does not start or finish within 60 seconds is reported as a failure.
// The check is a non-fatal one because a fatal assertion can only be used in a function returning
// void.
std::string pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000)) << "pdftotext";
    return QString::fromUtf8(p.readAllStandardOutput()).simplified().toStdString();
}

// Lists plain files only, sorted by name. Subfolders do not appear, so a document kept in a folder
// of its own leaves the list empty.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

} // namespace

class ReportPrint : public DataModuleTest
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_FALSE(PdfConverter::officeProgram().isEmpty()) << "LibreOffice (soffice) is missing";
        DatabaseTest::SetUp();
        // The file is closed before its rows are deleted, so that the data module does not go on
        // holding a file that is gone.
        dm->CloseDosya();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM KURUM"));
        sql(QStringLiteral("INSERT INTO KURUM (KURUM) VALUES ('Çankırı İl Özel İdaresi')"));
        sql(QStringLiteral("UPDATE BIRIM SET BIRIM = 'Destek Hizmetleri Müdürlüğü' "
                           "WHERE BIRIM_ID = 1"));
        gUserID = 1;
        gBirimID = 1;
        gYetkiTipi = 1;
        // The tests append file names directly to this folder, so it has to end in a separator.
        gUserFolder = AddTrailingBackslash(work_.path());
        // Values left by an earlier test are dropped before the open mode is set; the tests for
        // folder and printer change the mode themselves.
        gReportValues = ReportValues();
        gReportValues.ReportOutputMode = 1;
        // Both KASE flags are on, so signature blocks are produced by default. The amount
        // 1250000.50 comes back in two forms below: 1250000,5 in the spreadsheet and 1.250.000,50
        // TL in a shipped template. The returned id is the key that every later row of the fixture
        // refers to.
        file_ = scalar(QStringLiteral(
                           "INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, TEMIN_TURU, "
                           "SOZLESME_TIPI, SOZLESME_TARIHI, SOZLESME_BEDELI, ARSIV, KASE_VAR, "
                           "YUKLENICI_KASE_VAR, YUKLENICI_UNVANI, YUKLENICI_YETKILI) VALUES (1, 1, "
                           "'2025/14', :isin, 3, 2, '2025-01-06', 1250000.50, 0, 1, 1, "
                           "'Güneş Temizlik Şirketi', 'Ömer Çelik') RETURNING DOSYA_ID"),
                       {{QStringLiteral(":isin"), kJob}})
                    .toInt();
        payment_ = scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                         "BAS_TARIHI, BIT_TARIHI, KILITLI, USER_ID) VALUES (:f, "
                                         "3, '2025-03-01', '2025-03-31', 0, 1) RETURNING HAKEDIS_ID"),
                          {{QStringLiteral(":f"), file_}})
                       .toInt();
        // The signature rows need both ids, and they are in place before the file is opened and
        // the payment selected.
        signatureLines(2, 1);
        dm->OpenDosya(file_);
        dm->SelectHakedis(payment_);
        gDosyaDecimalBirimFiyat = 2;
        // Takes the place of a viewer: the paths arrive in the order of printing, and the tests
        // find their document through them.
        SetReportDocumentOpener([this](const QString &path) {
            opened_.append(path);
            return true;
        });
    }

    // Path.ini would redirect the output of later tests, so it is removed here even when a test
    // fails half way. Removing a file that does not exist does no harm, so the tests that never
    // write it need no special case.
    void TearDown() override
    {
        FreeFormVar(FrmRaporHazirla);
        QFile::remove(pathIni());
        dm->CloseDosya();
        gReportValues = ReportValues();
    }

    // This folder is not one of the temporary ones, so the file is not cleaned up along with them.
    static QString pathIni()
    {
        return AddTrailingBackslash(GetExeFolder()) + QStringLiteral("Path.ini");
    }

    // Control staff (TIP 3), control superiors (TIP 2) and one authority.
    void signatureLines(int staff, int superiors)
    {
        // Existing lines are replaced, not added to, so a test can call this again with other
        // counts. The new lines take effect for a print after the payment has been selected again.
        sql(QStringLiteral("DELETE FROM BIRIM_KASE WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file_}});
        // The order number runs on through all three groups. For two staff and one superior, the
        // staff get 1 and 2, the superior 3 and the authority 4.
        int order = 0;
        const auto add = [&](int tip, const QString &name, const QString &title) {
            sql(QStringLiteral("INSERT INTO BIRIM_KASE (BIRIM_ID, DOSYA_ID, HAKEDIS_ID, SIRA_NO, "
                               "TIP, YEDEK_BASILSIN, PERS_ADI_ASIL, PERS_UNV_ASIL, GRV_ASIL) "
                               "VALUES (1, :f, :h, :s, :t, 0, :n, :u, '')"),
                {{QStringLiteral(":f"), file_},
                 {QStringLiteral(":h"), payment_},
                 {QStringLiteral(":s"), ++order},
                 {QStringLiteral(":t"), tip},
                 {QStringLiteral(":n"), name},
                 {QStringLiteral(":u"), title}});
        };
        for (int i = 1; i <= staff; ++i)
            add(3, QStringLiteral("Kontrol Personeli %1").arg(i), QStringLiteral("Tekniker"));
        for (int i = 1; i <= superiors; ++i)
            add(2, QStringLiteral("Kontrol Amiri %1").arg(i), QStringLiteral("Şef"));
        add(1, QStringLiteral("İsmail Öztürk"), QStringLiteral("Daire Başkanı"));
    }

    // A report row of the maker's set with a template of the test's own.
    int customReport(const QString &form, const QString &no, const QString &title,
                     const QString &dataSets, const QByteArray &rtf, int kind = 1,
                     int landscape = 0, int teminTuru = 3, int sozlesmeTipi = 1)
    {
        // In these tests kind 1 gives a .doc, kind 2 a .Pdf and kind 3 a spreadsheet. The row
        // always goes into set 1; the returned id lets a test move it to another set afterwards.
        return scalar(QStringLiteral("INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, "
                                     "DATASET_LIST, ILGILI_FORM, RAPOR_TIPI, RAPOR_NO, RAPOR_ADI, "
                                     "RAPOR, YATAY_RAPOR) VALUES (1, :t, :s, :d, :f, :k, :n, :a, "
                                     ":r, :y) RETURNING ID"),
                      {{QStringLiteral(":t"), teminTuru},
                       {QStringLiteral(":s"), sozlesmeTipi},
                       {QStringLiteral(":d"), dataSets},
                       {QStringLiteral(":f"), form},
                       {QStringLiteral(":k"), kind},
                       {QStringLiteral(":n"), no},
                       {QStringLiteral(":a"), title},
                       {QStringLiteral(":r"), rtf},
                       {QStringLiteral(":y"), landscape}})
            .toInt();
    }

    // Prepares the form's report list as its print action would and prints
    // the row of that report number.
    void print(const QString &form, const QString &raporNo)
    {
        // The form is built anew for each print, so the list includes report rows inserted since
        // the last one and follows the current file and payment.
        FreeFormVar(FrmRaporHazirla);
        FrmRaporHazirla = new TFrmRaporHazirla;
        FrmRaporHazirla->prepare(ReadReportContext(form, false));
        // An empty number leaves the list where it stands, which is how a form without any reports
        // is printed.
        if (!raporNo.isEmpty()) {
            // A fatal assertion leaves only this function, before the print; the calling test
            // carries on and then fails on its own checks as well.
            ASSERT_TRUE(FrmRaporHazirla->QRapor->locate(QStringLiteral("RAPOR_NO"), raporNo))
                << raporNo.toStdString();
        }
        printer_.PrintCurrentReport(*FrmRaporHazirla, gReportValues.ReportOutputMode == 1);
    }

    // The merged document of a small template, as text.
    std::string mergedText(const QString &rtfBody, int landscape = 0)
    {
        // Several calls in one test reuse the same report number. Without the delete, locate could
        // stop at the row of an earlier call and merge the old template.
        sql(QStringLiteral("DELETE FROM RAPOR WHERE RAPOR_NO = 'Hakedis_Talebi_Deneme'"));
        // Slot 12 is the signature table, so a probe can use its fields and its band. The body has
        // to stay within Latin-1, since other letters would be lost in toLatin1.
        customReport(QStringLiteral("FrmHakedisKaydi"), QStringLiteral("Hakedis_Talebi_Deneme"),
                     QStringLiteral("Deneme"), QStringLiteral("1,2,12"),
                     ("{\\rtf1\\ansi\\ansicpg1254 " + rtfBody + "}").toLatin1(), 1, landscape);
        // Cleared first, so that the last path can only belong to this print. If nothing was
        // opened the result is an empty text.
        opened_.clear();
        print(QStringLiteral("FrmHakedisKaydi"), QStringLiteral("Hakedis_Talebi_Deneme"));
        return opened_.isEmpty() ? std::string() : readAll(opened_.last()).toStdString();
    }

    // Both folders are deleted together with the fixture. The first serves as the user folder, the
    // second as the target of the folder mode.
    QTemporaryDir work_;
    QTemporaryDir out_;
    int file_ = 0;
    int payment_ = 0;
    QStringList opened_;
    // One printer serves the whole test, so a print run can stretch over several calls of print().
    ReportPrinter printer_;
    ScriptedDialogs dialogs_;
};

TEST_F(ReportPrint, SameReportTwiceGivesTwoNumberedDocumentsNamedByTheJob)
{
    print(QStringLiteral("FrmHakedisKaydi"), QStringLiteral("Hakedis_Talebi"));
    print(QStringLiteral("FrmHakedisKaydi"), QStringLiteral("Hakedis_Talebi"));
    const QString base = QStringLiteral("okulbinalaritemizlikhizmeti_hakedistalepdilekcesi");
    EXPECT_THAT(opened_, ElementsAre(gUserFolder + base + QStringLiteral("1.doc"),
                                     gUserFolder + base + QStringLiteral("2.doc")));
    // Two prints leave three files: each document gets its own number, while the template is
    // stored once under the plain name and shared by both.
    EXPECT_THAT(filesIn(gUserFolder), UnorderedElementsAre(base + QStringLiteral("1.doc"),
                                                  base + QStringLiteral("2.doc"),
                                                  base + QStringLiteral(".rtf")));
    // Merged RTF, Turkish letters written in code page 1254.
    const std::string doc = readAll(opened_.first()).toStdString();
    // The document is RTF in spite of its .doc ending, so it can be checked as text.
    EXPECT_THAT(doc, HasSubstr("{\\rtf1"));
    // Letters outside ASCII are written as hexadecimal escapes of their code page byte: fc is ü,
    // fe is ş and de is Ş.
    EXPECT_THAT(doc, HasSubstr("G\\'fcne\\'fe Temizlik \\'deirketi"));
    // No opening brackets may be left, which would mean a field that was not replaced.
    EXPECT_THAT(doc, Not(HasSubstr("[[")));
}

TEST_F(ReportPrint, FolderAndPrinterModesUseTheCleanedTitleAndPathIniMovesEverything)
{
    const QString cover = QStringLiteral("Hakedis_Talebi_Kapak");
    customReport(QStringLiteral("FrmHakedisKaydi"), cover, QStringLiteral("Hakediş Raporu Ün Kapak"),
                 QStringLiteral("1"), "{\\rtf1\\ansi [[1.DOSYA_NO]]}");

    gReportValues.ReportOutputMode = 2;
    // The printer has to add the separator itself; otherwise the folder's name would become the
    // beginning of the file name and the list below would be empty.
    gReportValues.ReportOutputFolder = out_.path(); // without a trailing separator
    print(QStringLiteral("FrmHakedisKaydi"), cover);
    print(QStringLiteral("FrmHakedisKaydi"), cover);
    // Only the numbered documents reach the chosen folder, not the stored template, and the job
    // name is not part of their names.
    EXPECT_THAT(filesIn(out_.path()), ElementsAre(QStringLiteral("hakedisraporuunkapak1.doc"),
                                                  QStringLiteral("hakedisraporuunkapak2.doc")));
    EXPECT_THAT(readAll(out_.filePath(QStringLiteral("hakedisraporuunkapak2.doc")))
                    .toStdString(),
                HasSubstr("2025/14"));
    EXPECT_TRUE(opened_.isEmpty());

    // Mode 3 hands the document to the print command as one argument.
    QTemporaryDir printed;
    // The temporary QSettings object writes its value when it is destroyed at the end of this
    // statement, so the command is on disk before the print reads it. The target name contains a
    // blank, which shows that the quoted part of the command stays one argument.
    QSettings(UserFolderIniPath(), QSettings::IniFormat)
        .setValue(kReportPrintCommandKey,
                  QStringLiteral("cp {DOSYA} \"%1/basılan belge.doc\"").arg(printed.path()));
    gReportValues.ReportOutputMode = 3;
    print(QStringLiteral("FrmHakedisKaydi"), cover);
    EXPECT_THAT(filesIn(printed.path()), ElementsAre(QStringLiteral("basılan belge.doc")));
    // The document itself is kept in the user folder, again under the title without the job name.
    EXPECT_TRUE(QFile::exists(gUserFolder + QStringLiteral("hakedisraporuunkapak1.doc")));

    // Path.ini names the folder of both the template and the output.
    QTemporaryDir elsewhere;
    {
        // The block closes the file, and so flushes it, before the next print reads it.
        QFile ini(pathIni());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The blanks in front, the slash at the end and the line break must all be tolerated when
        // the folder is read.
        ini.write(("  " + elsewhere.path() + "/\r\n").toUtf8());
    }
    gReportValues.ReportOutputMode = 1;
    print(QStringLiteral("FrmHakedisKaydi"), cover);
    EXPECT_THAT(filesIn(elsewhere.path()),
                UnorderedElementsAre(
                    QStringLiteral("okulbinalaritemizlikhizmeti_hakedisraporuunkapak1.doc"),
                            QStringLiteral("okulbinalaritemizlikhizmeti_hakedisraporuunkapak.rtf")));
}

TEST_F(ReportPrint, SignatureTableFollowsTheFileAndTheOrientation)
{
    // The part between BAND 12 and END is repeated for each row of the signature table, so every
    // pair of angle brackets in the result is one row, with its four task cells divided by
    // slashes.
    const QString probe = QStringLiteral(
        "K=[[KaseTip]];M=[[KontrolMuhSayisi]];Y=[[YukleniciKontrol]];A=[[YETKILI1]];"
        "[[BAND 12]]<[[12.GOREV1]]/[[12.GOREV2]]/[[12.GOREV3]]/[[12.GOREV4]]>[[END]]");
    // Two staff and one superior are three control lines, which fit the one-row layout. The table
    // still has its one row, so the band is written once, but the task cells are empty; contractor
    // and authority come from the single fields.
    const std::string few = mergedText(probe);
    EXPECT_THAT(few, HasSubstr("K=1;M=3;Y=True;A=\\'ddsmail \\'d6zt\\'fcrk;<///>"));

    // Five staff and two superiors, with the contractor, are eight signatures: three to a row in
    // portrait and four in landscape.
    signatureLines(5, 2);
    // Selecting the payment again makes the module take up the lines just inserted.
    dm->SelectHakedis(payment_);
    EXPECT_THAT(mergedText(probe),
                HasSubstr("K=2;M=3;Y=False;A=\\'ddsmail \\'d6zt\\'fcrk;"
                          "<Y\\'dcKLEN\\'ddC\\'dd/KONTROL/KONTROL/><KONTROL/KONTROL/KONTROL/>"
                          "<KONTROL AM\\'ddR\\'dd/KONTROL AM\\'ddR\\'dd//>"));
    // The orientation comes from the report row alone; the file and its lines are the same as
    // before. The fourth cell is now filled in the first row, and M rises from 3 to 4.
    EXPECT_THAT(mergedText(probe, 1),
                HasSubstr("K=2;M=4;Y=False;A=\\'ddsmail \\'d6zt\\'fcrk;"
                          "<Y\\'dcKLEN\\'ddC\\'dd/KONTROL/KONTROL/KONTROL><KONTROL/KONTROL//>"
                          "<KONTROL AM\\'ddR\\'dd/KONTROL AM\\'ddR\\'dd//>"));

    sql(QStringLiteral("UPDATE DOSYA SET KASE_VAR = 0 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file_}});
    // The flag belongs to the file's own row, so here the file has to be opened again and not just
    // the payment selected.
    dm->OpenDosya(file_);
    dm->SelectHakedis(payment_);
    // Without blocks the table has no rows and the band writes nothing, so the closing brace
    // follows straight after the empty authority.
    EXPECT_THAT(mergedText(probe), HasSubstr("K=1;M=0;Y=False;A=;}"));
}

TEST_F(ReportPrint, BadDataSetTokenStopsBeforeAnythingIsWritten)
{
    customReport(QStringLiteral("FrmHakedisKaydi"), QStringLiteral("Hakedis_Talebi_Hatali"),
                 QStringLiteral("Hatalı"), QStringLiteral("1, 3 ,136"), "{\\rtf1 x}");
    try {
        print(QStringLiteral("FrmHakedisKaydi"), QStringLiteral("Hakedis_Talebi_Hatali"));
        // Reached only when the print accepted the list, which would otherwise pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_THAT(e.message().toStdString(), HasSubstr("\"136\""));
    }
    // Not even the template was stored, so the list is checked before the first file is written.
    EXPECT_TRUE(filesIn(gUserFolder).isEmpty());
}

TEST_F(ReportPrint, SpreadsheetRowIsFilledFromItsSlotsAndOpened)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sablon.xlsx"));
    {
        SpreadsheetWriter sheet(path);
        // The two cells use the two ways to address a data set, by its name and by its slot
        // number; both lead to the same row.
        sheet.writeText(1, 1, QStringLiteral("[[QDosya.DOSYA_NO]]"));
        sheet.writeText(2, 1, QStringLiteral("Tutar: [[1.SOZLESME_BEDELI]]"));
        sheet.save();
    }
    // The working unit's own set holds it, so it is listed and filled in
    // place of the maker's.
    const int own = customReport(QStringLiteral("FrmEkUygulamalar"), QStringLiteral("Kesin_Hesap_Raporu"),
                                 QStringLiteral("Kesin Hesap Raporu"), QStringLiteral("1"), readAll(path),
                                 3, 0, 1, 2);
    // One statement creates the unit's default set and moves the report into it. The move is
    // needed because customReport always inserts into set 1.
    sql(QStringLiteral("WITH s AS (INSERT INTO SABLON (BIRIM_ID, ADI, VARSAYILAN) VALUES (:b, "
                       "'Birim', 1) RETURNING SABLON_ID) UPDATE RAPOR SET SABLON_ID = (SELECT "
                       "SABLON_ID FROM s) WHERE ID = :id"),
        {{QStringLiteral(":b"), gBirimID}, {QStringLiteral(":id"), own}});
    // The guard also runs when a fatal assertion ends the test early, so the set does not remain
    // behind.
    const auto dropOwnSet = qScopeGuard([this] {
        sql(QStringLiteral("DELETE FROM SABLON WHERE BIRIM_ID = :b AND ADI = 'Birim'"),
            {{QStringLiteral(":b"), gBirimID}});
    });
    gReportValues.ReportSelection = 9; // the final account of the supplementary applications
    print(QStringLiteral("FrmEkUygulamalar"), QStringLiteral("Kesin_Hesap_Raporu"));
    EXPECT_TRUE(dialogs_.texts().isEmpty()) << dialogs_.texts().join(u'\n').toStdString();
    ASSERT_EQ(opened_.size(), 1);
    // Spreadsheet names follow a different pattern from the merged documents: the title keeps its
    // capitals and the job name is left out.
    EXPECT_TRUE(opened_.first().endsWith(u"/KesinHesapRaporu1.xlsx")) << opened_.first().toStdString();
    SpreadsheetReader book(opened_.first());
    EXPECT_EQ(book.sheet(0).text(1, 1), u"2025/14");
    // Inside a longer text the amount is written plainly, with a decimal comma, no thousands
    // separators and the last zero dropped.
    EXPECT_EQ(book.sheet(0).text(2, 1), u"Tutar: 1250000,5");
    EXPECT_TRUE(filesIn(gUserFolder).isEmpty()) << "the sheet has a private folder";
}

TEST_F(ReportPrint, EmptyListAndUnknownSpreadsheetRowsAreRefused)
{
    // With no report number to locate, the empty list reaches the printer, which answers with a
    // message and not with an exception.
    print(QStringLiteral("FrmRaporuOlmayanForm"), {});
    EXPECT_THAT(dialogs_.texts(), ElementsAre(QStringLiteral("Forma ait rapor bulunmamaktadır.")));

    customReport(QStringLiteral("FrmHakedisKaydi"), QStringLiteral("Hakedis_Talebi_Xls"),
                 QStringLiteral("Tablo"), QStringLiteral("1"), "x", 3);
    print(QStringLiteral("FrmHakedisKaydi"), QStringLiteral("Hakedis_Talebi_Xls"));
    // The message of the first print is still in the list, so only the last one is compared. It
    // names the report number.
    EXPECT_EQ(dialogs_.texts().last(),
              QStringLiteral("\"Hakedis_Talebi_Xls\" hesap tablosu raporu tanınmıyor; rapor hazırlanmadı."));
    EXPECT_TRUE(filesIn(gUserFolder).isEmpty());
}

TEST_F(ReportPrint, AttendanceLegendBindsItsCodes)
{
    sql(QStringLiteral("INSERT INTO MESAI_TUR (KOD, ACIKLAMA) VALUES ('Q9', 'Gündüz Çalışması')"));
    // The second code contains a quote and an OR. Bound as a value it is simply a code that no row
    // has; pasted into the statement it would change the condition and list other codes too. The
    // semicolon expected straight after the text of Q9 shows that nothing else was listed.
    gReportValues.LeftValues.insert(QStringLiteral("MesaiTurKodlari"),
                                    QStringList{QStringLiteral("Q9"),
                                                QStringLiteral("x') OR (1=1")});
    EXPECT_THAT(mergedText(QStringLiteral("L=[[FNMesaiTurAciklama(MesaiTurAciklama)]];")),
                HasSubstr("L=[Q9]: G\\'fcnd\\'fcz \\'c7al\\'fd\\'femas\\'fd;"));
}

// The work a report number needs around its print is undone also when the
// print fails.
TEST_F(ReportPrint, PreparationsRunAroundThePrint)
{
    QStringList steps;
    // The two functions are the work before and after the print. Both write to the local list, so
    // the registration must not outlive this test.
    RegisterReportPreparation(QStringLiteral("Hakedis_Talebi_Deneme"),
                              {[&steps] { steps.append(QStringLiteral("once")); },
                               [&steps] { steps.append(QStringLiteral("sonra")); }});
    mergedText(QStringLiteral("[[1.DOSYA_NO]]"));
    // A field that the data set does not have makes the merge fail after the first step has run;
    // the second step must still be recorded.
    EXPECT_THROW(mergedText(QStringLiteral("[[1.OLMAYAN_ALAN]]")), AppError);
    // An empty pair replaces the functions before the list they refer to goes out of scope.
    RegisterReportPreparation(QStringLiteral("Hakedis_Talebi_Deneme"), {});
    EXPECT_THAT(steps, ElementsAre("once", "sonra", "once", "sonra"));
}

// A PDF asked for in the open mode is written to the work folder and opened.
TEST_F(ReportPrint, PdfInOpenModeIsConvertedIntoTheWorkFolderAndOpened)
{
    customReport(QStringLiteral("FrmHakedisKaydi"), QStringLiteral("Hakedis_Talebi_Pdf"),
                 QStringLiteral("Ödeme"), QStringLiteral("1"),
                 "{\\rtf1\\ansi\\ansicpg1254 Dosya [[1.DOSYA_NO]] [[1.YUKLENICI_UNVANI]]}", 2);
    print(QStringLiteral("FrmHakedisKaydi"), QStringLiteral("Hakedis_Talebi_Pdf"));
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_TRUE(opened_.first().startsWith(gUserFolder));
    EXPECT_TRUE(opened_.first().endsWith(QStringLiteral(".Pdf")));
    // The text has passed through the merge, the office program and the PDF, so this also shows
    // that the Turkish letters survive each stage.
    EXPECT_THAT(pdfText(opened_.first()), HasSubstr("Dosya 2025/14 Güneş Temizlik Şirketi"));
}

// "Tümünü Yazdır" to PDFs in a folder: the run's documents are converted by
// one start of the office program when the run ends.
TEST_F(ReportPrint, PrintRunConvertsItsDocumentsWithOneOfficeStart)
{
    const QString log = work_.filePath(QStringLiteral("soffice.log"));
    const QString wrapper = work_.filePath(QStringLiteral("soffice"));
    {
        // The block closes the script before it is used, since Linux refuses to execute a file
        // that is still open for writing.
        QFile script(wrapper);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script adds one line to the log for each start and then replaces itself with the
        // real program, passing on all arguments. The real path is written into it before the
        // environment variable is set, so the script cannot end up calling itself.
        script.write(QStringLiteral("#!/bin/sh\necho basladi >> '%1'\nexec '%2' \"$@\"\n")
                         .arg(log, PdfConverter::officeProgram())
                         .toUtf8());
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("VELDAN_SOFFICE", wrapper.toUtf8());
    // The variable belongs to the whole process, so it is removed again even when an assertion
    // ends the test early.
    const auto restore = qScopeGuard([] { qunsetenv("VELDAN_SOFFICE"); });
    for (const char *no : {"Hakedis_Talebi_Bir", "Hakedis_Talebi_Iki", "Hakedis_Talebi_Uc"})
        customReport(QStringLiteral("FrmHakedisKaydi"), QString::fromLatin1(no),
                     QString::fromLatin1(no), QStringLiteral("1"),
                     QByteArray("{\\rtf1\\ansi\\ansicpg1254 ") + no + " [[1.DOSYA_NO]]}", 2);
    gReportValues.ReportOutputMode = 2;
    gReportValues.ReportOutputFolder = out_.path();

    // Between the beginning and the end of a run the printer only collects documents for
    // conversion. The form is freed and rebuilt for each of the three prints, but the collection
    // belongs to the printer and is kept.
    printer_.BeginPrintRun();
    for (const char *no : {"Hakedis_Talebi_Bir", "Hakedis_Talebi_Iki", "Hakedis_Talebi_Uc"})
        print(QStringLiteral("FrmHakedisKaydi"), QString::fromLatin1(no));
    EXPECT_FALSE(QFile::exists(log)); // nothing converted before the run ends
    printer_.EndPrintRun();

    // Three documents and one line in the log: a start for each document would give three.
    EXPECT_EQ(readAll(log).count("basladi"), 1);
    const QStringList pdfs =
        QDir(out_.path()).entryList({QStringLiteral("*.Pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs.size(), 3);
    std::string texts;
    // The texts are joined because the test asks only that each report is present, whatever file
    // it ended up in.
    for (const QString &pdf : pdfs)
        texts += pdfText(out_.filePath(pdf));
    for (const char *no : {"Hakedis_Talebi_Bir", "Hakedis_Talebi_Iki", "Hakedis_Talebi_Uc"})
        EXPECT_THAT(texts, HasSubstr(std::string(no) + " 2025/14"));
    EXPECT_TRUE(dialogs_.shown().isEmpty());
}

// Every shipped template, merged for the fixture and converted to PDF.
TEST_F(ReportPrint, ShippedTemplatesBecomePdfsWithTheFixtureValues)
{
    // The rows are switched to kind 2, so that the shipped templates take the PDF path and their
    // text can be read back.
    sql(QStringLiteral("UPDATE RAPOR SET RAPOR_TIPI = 2 WHERE SABLON_ID = 1 AND RAPOR_NO IN "
                       "('Hakedis_Talebi', 'Sozlesme_Kalemleri_Listesi', 'Yesil_Defter', "
                       "'YapilanIslerListesi', 'PUANTAJ_3', 'PUANTAJ_3_FM', 'PUANTAJ_8', "
                       "'PUANTAJ_13')"));
    gReportValues.ReportOutputMode = 2;
    gReportValues.ReportOutputFolder = out_.path();
    const int item = scalar(QStringLiteral(
                                "INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, MIKTAR, "
                                "BIRIM_FIYATI, PUANTAJ_CETVEL_ID) VALUES (:f, 'K-01', "
                                "'Çöp Toplama Aracı (Şoförlü)', 'Ay', 12, 48500.25, 3) "
                                "RETURNING DOSYA_POZ_ID"),
                            {{QStringLiteral(":f"), file_}})
                         .toInt();
    // One unit in this payment after two earlier ones makes three. At 48500.25 each, that agrees
    // with the amounts of the works list further down: 97000.5 before, 48500.25 now and 145500.75
    // in total.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, MIKTAR, "
                       "ONCEKI_MIKTAR, TOPLAM_MIKTAR) VALUES (:h, :p, 1, 1, 2, 3)"),
        {{QStringLiteral(":h"), payment_}, {QStringLiteral(":p"), item}});

    // Prints one report and returns its text. All files are removed afterwards, since the next
    // call again expects exactly one PDF and would otherwise find the old one as well.
    const auto pdfOf = [this](const QString &form, const QString &no) {
        print(form, no);
        const QStringList pdfs = QDir(out_.path()).entryList({QStringLiteral("*.Pdf")});
        EXPECT_EQ(pdfs.size(), 1) << no.toStdString();
        const std::string text = pdfs.isEmpty() ? std::string() : pdfText(out_.filePath(pdfs.first()));
        for (const QString &f : filesIn(out_.path()))
            QFile::remove(out_.filePath(f));
        return text;
    };
    const auto hasLetterhead = [](const std::string &text) {
        EXPECT_THAT(text, HasSubstr("Çankırı İl Özel İdaresi"));
        EXPECT_THAT(text, HasSubstr("Destek Hizmetleri Müdürlüğü"));
    };

    std::string text = pdfOf(QStringLiteral("FrmHakedisKaydi"), QStringLiteral("Hakedis_Talebi"));
    hasLetterhead(text);
    EXPECT_THAT(text, HasSubstr("3 Nolu Hakediş Talebi"));
    EXPECT_THAT(text, HasSubstr("Okul Binaları Temizlik Hizmeti Alımı İşi"));
    EXPECT_THAT(text, HasSubstr("01.03.2025 - 31.03.2025"));
    EXPECT_THAT(text, HasSubstr("Ömer Çelik"));

    // The items list, as its screen announces its item list.
    QWidget items;
    // This data set is not a child of the screen and has no object name, so it is given to the
    // announcement together with the name it is to be found by.
    SqlDataSet itemList(QStringLiteral("SELECT * FROM DOSYA_POZ WHERE DOSYA_ID = :PrmDosyaID "
                                       "ORDER BY KODU"));
    itemList.setParam(QStringLiteral("PrmDosyaID"), file_);
    itemList.open();
    AnnounceReportScreen(QStringLiteral("FrmDosyaSozlesmePozlari"), &items,
                         {{QStringLiteral("QDosyaPoz"), &itemList}});
    text = pdfOf(QStringLiteral("FrmDosyaSozlesmePozlari"),
                 QStringLiteral("Sozlesme_Kalemleri_Listesi"));
    hasLetterhead(text);
    EXPECT_THAT(text, HasSubstr("SÖZLEŞME KALEMLERİ LİSTESİ"));
    EXPECT_THAT(text, HasSubstr("Çöp Toplama Aracı (Şoförlü)"));
    EXPECT_THAT(text, HasSubstr("48.500,25"));
    EXPECT_THAT(text, HasSubstr("1.250.000,50 TL"));
    EXPECT_THAT(text, HasSubstr("İsmail Öztürk"));

    QWidget greenBook;
    greenBook.setObjectName(QStringLiteral("FrmYesilDefter"));
    // Here the data set is a child of the screen and carries its own object name, so the
    // announcement needs only the screen.
    SqlDataSet quantities(QStringLiteral(
                              "SELECT HM.*, DP.KODU, DP.TANIMI, DP.BIRIM FROM HAKEDIS_METRAJ HM "
                              "JOIN DOSYA_POZ DP ON DP.DOSYA_POZ_ID = HM.DOSYA_POZ_ID "
                              "WHERE HM.HAKEDIS_ID = :PrmHakedisID"),
                          &greenBook);
    quantities.setObjectName(QStringLiteral("QHakedisMetraj"));
    quantities.setParam(QStringLiteral("PrmHakedisID"), payment_);
    quantities.open();
    AnnounceReportScreen(QStringLiteral("FrmYesilDefter"), &greenBook);
    text = pdfOf(QStringLiteral("FrmYesilDefter"), QStringLiteral("Yesil_Defter"));
    hasLetterhead(text);
    EXPECT_THAT(text, HasSubstr("YEŞİL DEFTER"));
    EXPECT_THAT(text, HasSubstr("Çöp Toplama Aracı (Şoförlü)"));
    EXPECT_THAT(text, HasSubstr("Güneş Temizlik Şirketi"));

    QWidget worksDone;
    MemTable works({QStringLiteral("KODU"), QStringLiteral("TANIMI"), QStringLiteral("BIRIM"),
                    QStringLiteral("ONCEKI_TUTAR"), QStringLiteral("TUTAR"),
                    QStringLiteral("TOPLAM_TUTAR")},
                   &worksDone);
    works.setObjectName(QStringLiteral("QYapilanIsler1"));
    // The amounts are exact decimals, as no rounding may show in the printed figures.
    // Dereferencing the parse result is only right because these literals are valid numbers.
    works.appendRow({{QStringLiteral("KODU"), QStringLiteral("K-01")},
                     {QStringLiteral("TANIMI"), QStringLiteral("Çöp Toplama Aracı (Şoförlü)")},
                     {QStringLiteral("BIRIM"), QStringLiteral("Ay")},
                     {QStringLiteral("ONCEKI_TUTAR"), QVariant::fromValue(*Decimal::parse(u"97000.5"))},
                     {QStringLiteral("TUTAR"), QVariant::fromValue(*Decimal::parse(u"48500.25"))},
                     {QStringLiteral("TOPLAM_TUTAR"),
                      QVariant::fromValue(*Decimal::parse(u"145500.75"))}});
    AnnounceReportScreen(QStringLiteral("FrmYapilanIslerListesi"), &worksDone);
    // This value is printed both in figures and in words, which the two checks for 48.500,25 TL
    // and its spelled-out form cover.
    gReportValues.LeftValues.insert(QStringLiteral("Rap_BuHakToplam"),
                                    QVariant::fromValue(*Decimal::parse(u"48500.25")));
    // A finished text goes into the report unchanged. Its figure fits the fixture: 1250000.50 less
    // 145500.75 is 1104499.75.
    gReportValues.LeftValues.insert(QStringLiteral("YI_KalanSozlesmeBedeli"),
                                    QStringLiteral("Kalan Sözleşme Bedeli : 1.104.499,75 TL"));
    text = pdfOf(QStringLiteral("FrmYapilanIslerListesi"), QStringLiteral("YapilanIslerListesi"));
    hasLetterhead(text);
    EXPECT_THAT(text, HasSubstr("YAPILAN İŞLER LİSTESİ"));
    EXPECT_THAT(text, HasSubstr("97.000,50"));
    EXPECT_THAT(text, HasSubstr("145.500,75"));
    EXPECT_THAT(text, HasSubstr("48.500,25 TL"));
    EXPECT_THAT(text, HasSubstr("KırkSekizBin BeşYüz TL YirmiBeş Kr"));
    EXPECT_THAT(text, HasSubstr("Kalan Sözleşme Bedeli : 1.104.499,75 TL"));

    // The P03 sheet of an item without overtime.
    QWidget sheet;
    MemTable rows(QStringList{QStringLiteral("SIRA_NO"), QStringLiteral("PLAKA"),
                              QStringLiteral("TOPLAM"), QStringLiteral("FAZLA_KM"),
                              QStringLiteral("GUN_TOPLAM"), QStringLiteral("ORT_KM")},
                  &sheet);
    QStringList columns = rows.columns();
    // One column for each possible day, G_1 to G_31. They are set before the first row is
    // appended; days without a value stay empty.
    for (int day = 1; day <= 31; ++day)
        columns.append(QStringLiteral("G_%1").arg(day));
    rows.setColumns(columns);
    rows.setObjectName(QStringLiteral("QPuantaj"));
    // The total is that of the two days: 8 and 7.5 make 15.5.
    rows.appendRow({{QStringLiteral("PLAKA"), QStringLiteral("06 ÇŞ 1234")},
                    {QStringLiteral("G_1"), 8},
                    {QStringLiteral("G_2"), QVariant::fromValue(*Decimal::parse(u"7.5"))},
                    {QStringLiteral("TOPLAM"), QVariant::fromValue(*Decimal::parse(u"15.5"))}});
    // The timesheet screen is passed by pointer and not announced by name, so QPuantaj is looked
    // up among its children.
    gReportValues.ReportTimesheetForm = &sheet;
    // This name is set to match the report number before each of the timesheet prints; only the
    // overtime version leaves it as it is.
    gReportValues.PuantajTablo = QStringLiteral("PUANTAJ_3");
    text = pdfOf(QStringLiteral("FrmPuantajCetveli"), QStringLiteral("PUANTAJ_3"));
    hasLetterhead(text);
    EXPECT_THAT(text, HasSubstr("P03 - ARAÇ KİRALAMA PUANTAJ CETVELİ"));
    EXPECT_THAT(text, HasSubstr("06 ÇŞ 1234"));
    EXPECT_THAT(text, HasSubstr("7,5"));
    EXPECT_THAT(text, HasSubstr("15,5"));
    EXPECT_THAT(text, HasSubstr("01.03.2025"));

    // The flag and the extra distance are set before the overtime version is printed. The table is
    // the same object as before, so the plate and the days remain.
    gReportValues.Item.FazlaMesaiVar = true;
    rows.setValue(0, QStringLiteral("FAZLA_KM"), 42);
    text = pdfOf(QStringLiteral("FrmPuantajCetveli"), QStringLiteral("PUANTAJ_3_FM"));
    EXPECT_THAT(text, HasSubstr("(FAZLA KM)"));
    EXPECT_THAT(text, HasSubstr("Fazla Km"));
    EXPECT_THAT(text, HasSubstr("42"));

    // The km sheet with a daily minimum: its days, guarantee and item.
    rows.setValue(0, QStringLiteral("GUN_TOPLAM"), 2);
    // Two days at the minimum of 100 km set below give the guarantee of 200. The closing cells are
    // therefore 2, 200 and the 15.5 of the row.
    rows.setValue(0, QStringLiteral("ORT_KM"), 200);
    MemTable itemRow(QStringList{QStringLiteral("POZSTR"), QStringLiteral("MIN_KM"),
                                 QStringLiteral("TAM_MESAI")},
                     &sheet);
    // The item row is also a child of the timesheet screen and is found by this object name.
    itemRow.setObjectName(QStringLiteral("LQHakedisPozList"));
    itemRow.appendRow({{QStringLiteral("POZSTR"), QStringLiteral("K-08-Kiralık Binek Araç")},
                       {QStringLiteral("MIN_KM"), 100},
                       {QStringLiteral("TAM_MESAI"), 8}});
    gReportValues.PuantajTablo = QStringLiteral("PUANTAJ_8");
    text = pdfOf(QStringLiteral("FrmPuantajCetveli"), QStringLiteral("PUANTAJ_8"));
    hasLetterhead(text);
    EXPECT_THAT(text, HasSubstr("P08 - ARAÇ KİRALAMA (GÜNLÜK KM - ASGARİ KM) PUANTAJ CETVELİ"));
    EXPECT_THAT(text, HasSubstr("K-08-Kiralık Binek Araç"));
    EXPECT_THAT(text, HasSubstr("Günlük Asgari Km : 100"));
    // Days, guarantee and km driven close the row.
    EXPECT_THAT(text, HasSubstr(" 2 200 15,5 "));

    // The hourly vehicle sheet: its shift and the row's hours.
    gReportValues.PuantajTablo = QStringLiteral("PUANTAJ_13");
    text = pdfOf(QStringLiteral("FrmPuantajCetveli"), QStringLiteral("PUANTAJ_13"));
    EXPECT_THAT(text, HasSubstr("P13 - ARAÇ KİRALAMA (SAATLİK) PUANTAJ CETVELİ"));
    EXPECT_THAT(text, HasSubstr("Tam Gün Mesaisi (Saat)"));
    EXPECT_THAT(text, HasSubstr("Toplam Saat"));
    // The plate is followed directly by the cells of the first two days; collapsing the blanks in
    // pdfText makes them one phrase.
    EXPECT_THAT(text, HasSubstr("06 ÇŞ 1234 8 7,5"));
}

// The shipped rows travel in the report-set file like any set-1 row.
TEST_F(ReportPrint, ShippedTemplatesSurviveTheReportSetFile)
{
    // The generated ID is left out, since the rows may get new ones when they are imported.
    const QString columns = QStringLiteral(
        "SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI, RAPOR_NO, "
        "RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR");
    const QString shipped = QStringLiteral(
        " FROM RAPOR WHERE SABLON_ID = 1 AND RAPOR_NO IN ('Hakedis_Talebi', "
        "'Sozlesme_Kalemleri_Listesi', 'Yesil_Defter', 'YapilanIslerListesi', 'PUANTAJ_3', "
        "'PUANTAJ_3_FM')");
    // Builds one text from the identity, the template's md5 and the options of each row. Without
    // coalesce a missing option would turn the whole row's text into NULL, and string_agg would
    // skip that row silently. The sort order is fixed by all three keys because a report number
    // occurs in several rows.
    const QString digest =
        QStringLiteral("SELECT string_agg(RAPOR_NO || md5(RAPOR) || TEMIN_TURU || SOZLESME_TIPI || "
                       "coalesce(RAPOR_OPT, '') || YATAY_RAPOR, ',' ORDER BY RAPOR_NO, "
                       "TEMIN_TURU, SOZLESME_TIPI)") +
        shipped;
    const QString before = scalar(digest).toString();
    // The count also makes sure that there is something to compare; with no rows both digests
    // would be empty and equal.
    ASSERT_EQ(scalar(QStringLiteral("SELECT count(*)") + shipped).toInt(), 21);

    SqlDataSet rows(QStringLiteral("SELECT ") + columns + shipped);
    rows.open();
    MemTable table;
    table.loadFrom(rows);
    QTemporaryDir folder;
    MemTableXml::save(table, folder.filePath(ReportSetImport::FileName),
                      {{QStringLiteral("JEVVersion"), QStringLiteral("2099.01")}});
    // The callback for messages does nothing, as only the result of the import counts here.
    ASSERT_TRUE(ReportSetImport::ImportReportSet(folder.path(), [](const QString &) {}));
    // An equal digest rules out lost and changed rows and also doubled ones, which would make the
    // text longer.
    EXPECT_EQ(scalar(digest).toString(), before);
}
