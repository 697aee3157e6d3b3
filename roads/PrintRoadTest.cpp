/*
 * Runs the print actions of a services file's screens and searches the documents they produce. The
 * fixture replaces the program's document opener with one that records each path and accepts or
 * refuses it by two flags, so no desktop program is started. Tests put timesheet rows into the
 * database or type them into a sheet, queue steps for the windows, trigger the main window's
 * action, and read the opened file back as text. Payments are inserted by SQL, so the file has to
 * be opened, or opened again, afterwards for the program to select them.
 */
#include "BandedGrid.h"
#include "GridTyping.h"
#include "MemTable.h"
#include "ProgramRoad.h"
#include "SqlDataSet.h"
#include "TifrmPuantajCetveli.h"
#include "ReportOutput.h"
#include "TFrmRaporHazirla.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QToolButton>

#include <algorithm>

#include <tuple>

namespace {

// The text of a PDF as pdftotext reads it.
QString PdfText(const QString &pdf)
{
    // Needs pdftotext on the path; the final dash sends the text to standard output instead of a
    // file.
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when the program could not be started; the text is then empty and the caller's
    // searches fail as well.
    EXPECT_TRUE(reader.waitForFinished(60000)) << "pdftotext";
    // simplified() turns line breaks and runs of blanks into single spaces, so a phrase padded or
    // wrapped by the layout can still be found.
    return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
}

// The document's text with its Turkish letters, which the RTF writes as
// code-page 1254 escapes (\'e7 for "ç").
QString rtfLetters(const QByteArray &rtf)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // An escape is four bytes long, and the bound makes sure both hex digits are there; a
        // cut-off one at the end is copied as it stands.
        if (rtf[i] == '\\' && i + 3 < rtf.size() && rtf[i + 1] == '\'') {
            bytes.append(char(rtf.mid(i + 2, 2).toInt(nullptr, 16)));
            // Three here and one from the loop step over the whole escape.
            i += 3;
        } else {
            // Control words are kept, not stripped, which lets a test search for formatting such
            // as \qr together with a value.
            bytes.append(rtf[i]);
        }
    }
    // Decoded in one go after the loop, because the escapes yield single bytes of the code page
    // and not characters.
    return QStringDecoder("windows-1254").decode(bytes);
}

// The prints of a services file's screens, as the clerk reaches them from
// the main window: each gives its document or says why.
class PrintRoad : public ProgramRoad
{
protected:
    void SetUp() override
    {
        ProgramRoad::SetUp();
        // The contract sum of 2500 agrees with the one item below: 1000 m2 at 2.5.
        file = scalar(QStringLiteral(
                          "INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, TEMIN_TURU, "
                          "SOZLESME_TIPI, IHALE_TARIHI, SOZLESME_TARIHI, ISE_BASLAMA_TARIHI, "
                          "IS_BITIS_TARIHI, SOZLESME_BEDELI, ARSIV) VALUES (:u, 1, '2024/9', "
                          "'Bahçe Bakımı Hizmeti', 3, 2, '2024-02-01', '2024-02-20', '2024-03-04', "
                          "'2024-12-31', 2500, 0) "
                          "RETURNING DOSYA_ID"),
                      {{QStringLiteral(":u"), user}})
                   .toInt();
        item = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                     "PUANTAJ_CETVEL_ID, MIKTAR, BIRIM_FIYATI) VALUES (:f, 'H1', "
                                     "'Çim Biçme', 'm2', 11, 1000, 2.5) RETURNING DOSYA_POZ_ID"),
                      {{QStringLiteral(":f"), file}})
                   .toInt();
        // Stands in for the desktop: returning false tells the program that nothing could open the
        // path.
        SetReportDocumentOpener([this](const QString &path) {
            // Recorded before the decision, so refused paths are kept too.
            tried << path;
            // The comparison ignores case because the program's PDF names end in .Pdf. Other
            // endings count as word processor documents.
            const bool opens = path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
                                   ? pdfViewer
                                   : wordProcessor;
            if (opens)
                opened << path;
            return opens;
        });
    }
    void TearDown() override
    {
        // The opener holds this fixture's pointer, so it is taken out before the fixture goes
        // away.
        SetReportDocumentOpener({});
        ProgramRoad::TearDown();
    }

    void addPayment()
    {
        // Written straight to the tables, without the payment screens. The period starts on
        // 2024-03-04, so a timesheet's G_1 is that day, G_2 the next, and so on.
        const int payment =
            scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                  "BAS_TARIHI, BIT_TARIHI, KAPAK_TARIHI, USER_ID) "
                                  "VALUES (:f, '01', '2024-03-04', '2024-03-31', "
                                  "'2024-04-02', :u) RETURNING HAKEDIS_ID"),
                   {{QStringLiteral(":f"), file}, {QStringLiteral(":u"), user}})
                .toInt();
        // The item's row in this payment; the green book shows it, and a sheet's transfer writes
        // its quantity there.
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR, "
                           "TOPLAM_MIKTAR) VALUES (:h, :p, 400, 400)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
    }

    // The text of the one document the run opened; empty, and a failure,
    // otherwise.
    QString onlyDocument()
    {
        EXPECT_EQ(opened.size(), 1) << dialogs.texts().join(u'|').toStdString();
        // EXPECT does not stop the function, and first() must not be called on an empty list.
        if (opened.size() != 1)
            return {};
        QFile document(opened.first());
        EXPECT_TRUE(document.open(QIODevice::ReadOnly)) << opened.first().toStdString();
        return rtfLetters(document.readAll());
    }

    // Runs the screen's print action as the user does and tells what came of
    // it: the written document's text or the messages shown.
    QString printFrom(TFrmMain &window, const char *opener, const char *screen, const char *action)
    {
        // A test may print several times, so both lists start empty on each run.
        opened.clear();
        tried.clear();
        // Messages pile up over the whole test; remembering the count lets this run report just
        // its own.
        const int shown = dialogs.texts().size();
        driver.then(QLatin1String(screen), [action](QWidget &form) {
            QAction *print = form.findChild<QAction *>(QLatin1String(action));
            // Leaves the lambda only, so the form is not closed by this step when the action is
            // missing.
            ASSERT_NE(print, nullptr) << action;
            // A button on the screen reaches the print, not only a menu.
            const QList<QToolButton *> buttons = form.findChildren<QToolButton *>();
            // isVisible also needs the button's parents to be shown, so a button on a hidden panel
            // does not count.
            EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), [print](QToolButton *button) {
                return button->defaultAction() == print && button->isVisible();
            })) << action;
            // The print has to finish before the form closes, and the form must close for the main
            // window's trigger to return.
            print->trigger();
            form.close();
        });
        trigger(window, opener);
        EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
        const QStringList said = dialogs.texts().mid(shown);
        // A document that was written but refused by the opener ends here as well; its paths are
        // left in tried.
        if (opened.isEmpty())
            return QStringLiteral("said: ") + said.join(u'|');
        QFile document(opened.first());
        EXPECT_TRUE(document.open(QIODevice::ReadOnly)) << opened.first().toStdString();
        return rtfLetters(document.readAll());
    }

    int file = 0;
    int item = 0;
    // All paths handed to the opener, in order, whether or not it accepted them.
    QStringList tried;
    // The accepted part of tried; these are the files the helpers read back.
    QStringList opened;
    // What the desktop has a program for.
    bool wordProcessor = true;
    bool pdfViewer = true;
};

TEST_F(PrintRoad, EveryPrintOfTheItemsWorksDoneAndGreenBookGivesItsDocument)
{
    TFrmMain &window = startProgram();
    // The file has an item but no payment yet, so the payments list is the window named here; once
    // a payment exists the tests pass nullptr.
    openFile(window, "FrmHakedisListesi");
    ASSERT_EQ(gDosyaID, file);
    // The items list before any payment.
    const QString items =
        printFrom(window, "AcH_DosyaSozlesmePozlari", "FrmDosyaSozlesmePozlari", "AcYazdir");
    EXPECT_TRUE(items.contains(QStringLiteral("Bahçe Bakımı Hizmeti")))
        << items.left(300).toStdString();

    addPayment();
    // Opened again because the payment was inserted behind the running program; gHakedisID shows
    // that it was picked up.
    openFile(window, nullptr);
    ASSERT_GT(gHakedisID, 0);
    // Each row is the main window's action, the window it opens and the print action there. The
    // last one prints the payment request from the payments list. The work's name must stand in
    // all four documents.
    for (const auto &[opener, screen, action] :
         {std::tuple{"AcH_DosyaSozlesmePozlari", "FrmDosyaSozlesmePozlari", "AcYazdir"},
          std::tuple{"AcH_YesilDefter", "FrmYesilDefter", "AcYazdir"},
          std::tuple{"AcH_YapilanIsler", "FrmYapilanIslerListesi", "AcYazdir"},
          std::tuple{"AcH_HakedisListesi", "FrmHakedisListesi", "AcHakedisTalebi"}}) {
        const QString printed = printFrom(window, opener, screen, action);
        EXPECT_TRUE(printed.contains(QStringLiteral("Bahçe Bakımı Hizmeti")))
            << screen << ": " << printed.left(300).toStdString();
    }
    // An item of a kind whose timesheet this program does not build yet:
    // the print of every timesheet says so.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PUANTAJ_CETVEL_ID = 21 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    EXPECT_EQ(printFrom(window, "AcH_YesilDefter", "FrmYesilDefter", "AcTumPuantajYazdir"),
              QStringLiteral("said: Bu Puantaj Cetveli Türü (21) Bu Programda Açılamıyor."));
}

// A street-sweeping item's sheet prints with the book's other timesheets,
// computed as it was last stored.
TEST_F(PrintRoad, GreenBookPrintsTheSweepingSheet)
{
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PUANTAJ_CETVEL_ID = 5 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    // The payment must exist before the next insert, which takes HAKEDIS_ID from DOSYA_HAKEDIS;
    // without it the SELECT would add no row and raise no error.
    addPayment();
    // The stored figures agree with each other: 120 x 2 is the area of 240, and two days with one
    // pass each make 480.
    sql(QStringLiteral("INSERT INTO PUANTAJ_5 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, ADRES, "
                       "MIKTAR, KAT_SAYI, ALAN, P5TOPGUNSAYISI, TOPLAM, G_1, G_2) SELECT "
                       "HAKEDIS_ID, :p, -1, 1, 'Menekşe Sokak', 120, 2, 240, 2, 480, 1, 1 "
                       "FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":p"), item}, {QStringLiteral(":f"), file}});
    TFrmMain &window = startProgram();
    openFile(window, nullptr);
    const QString printed =
        printFrom(window, "AcH_YesilDefter", "FrmYesilDefter", "AcTumPuantajYazdir");
    EXPECT_TRUE(printed.contains(QStringLiteral("P05 - CADDE, SOKAK SÜPÜRME VE YIKAMA")))
        << printed.left(300).toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Menekşe Sokak")));
    EXPECT_TRUE(printed.contains(QStringLiteral("480")));
}

// The day-by-day summary prints from the P06 sheet the green book opens:
// each day's passes weighted by the row's area.
TEST_F(PrintRoad, SweepingSheetPrintsItsDaySummary)
{
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PUANTAJ_CETVEL_ID = 6 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    addPayment();
    // Two passes on day one over 50 make the 100 looked for below; day two would give 50.
    sql(QStringLiteral("INSERT INTO PUANTAJ_6 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                       "ACIKLAMA, MIKTAR, G_1, G_2) SELECT HAKEDIS_ID, :p, -1, 1, 'Meydan', "
                       "50, 2, 1 FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":p"), item}, {QStringLiteral(":f"), file}});
    TFrmMain &window = startProgram();
    openFile(window, nullptr);
    // AcPuantaj opens the sheet from inside this step, so the sheet's step runs before the book is
    // closed.
    driver.then(QStringLiteral("FrmYesilDefter"), [](QWidget &book) {
        book.findChild<QAction *>(QStringLiteral("AcPuantaj"))->trigger();
        book.close();
    });
    driver.then(QStringLiteral("FrmPuantajCetveliP06"), [](QWidget &sheet) {
        sheet.findChild<QAction *>(QStringLiteral("AcIcmalRaporu"))->trigger();
        sheet.close();
    });
    trigger(window, "AcH_YesilDefter");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    const QString printed = onlyDocument();
    EXPECT_TRUE(printed.contains(QStringLiteral("GÜNLÜK İCMALİ"))) << printed.left(300).toStdString();
    // The first day column, G_1, appears under the payment's start date.
    EXPECT_TRUE(printed.contains(QStringLiteral("04.03.2024")));
    EXPECT_TRUE(printed.contains(QStringLiteral("100")));
}

// The weighbridge tickets, the simple sweeping sheet, the plain take-off and
// the passage fees print with the book's other timesheets through their
// shipped templates.
TEST_F(PrintRoad, GreenBookPrintsTheTicketsAndTheSimpleSweepingSheet)
{
    addPayment();
    // One set of bindings serves all four inserts, since each uses just :p and :f.
    const QVariantMap row{{QStringLiteral(":p"), item}, {QStringLiteral(":f"), file}};
    TFrmMain &window = startProgram();
    openFile(window, nullptr);
    struct Case
    {
        // Goes into PUANTAJ_CETVEL_ID. It is not always the table's number: kind 18 keeps its rows
        // in PUANTAJ_17 and kind 20 in PUANTAJ_18.
        int kind;
        const char *rows;
        // Texts that must all stand in the printed document.
        QStringList printed;
    };
    // The results are stored, not left to be computed: 18.5 - 9.25 = 9.25 tonnes, and 300 x 4 x 13
    // = 15600, printed with a dot for thousands. The take-off stores a rounded -6 although 3 x
    // 0.90 x 2.10 is 5.67, so finding -6 shows that the stored value is printed; \qr, RTF's right
    // alignment, keeps the search from matching some other -6. Of the entry time only 07:45 is
    // looked for, not its 1900 date.
    const QList<Case> cases = {
        {14,
         "INSERT INTO PUANTAJ_14 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, TARIH, PLAKA, IRSALIYE_NO, "
         "GIRIS_SAATI, GIRIS_TONAJI, CIKIS_TONAJI, P14MIKTAR) SELECT HAKEDIS_ID, :p, -1, "
         "'2024-03-05', '18 ÇP 77', 'İRS-4410', '1900-01-01 07:45', 18.5, 9.25, 9.25 FROM "
         "DOSYA_HAKEDIS WHERE DOSYA_ID = :f",
         {QStringLiteral("P14 - ÇÖP TOPLAMA ÇİZELGESİ DETAYLI"), QStringLiteral("05.03.2024"),
          QStringLiteral("18 ÇP 77"), QStringLiteral("İRS-4410"), QStringLiteral("07:45")}},
        {16,
         "INSERT INTO PUANTAJ_16 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, ACIKLAMA, MIKTAR, "
         "KAT_SAYI, ALAN, SUPURME_SAYISI, TOPLAM) SELECT HAKEDIS_ID, :p, -1, 1, 'Lale Sokak', "
         "300, 4, 1200, 13, 15600 FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f",
         {QStringLiteral("P16 - BASİT CADDE, SOKAK SÜPÜRME VE YIKAMA"),
          QStringLiteral("Lale Sokak"), QStringLiteral("15.600")}},
        {18,
         "INSERT INTO PUANTAJ_17 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, ACIKLAMA, ADET, EN, "
         "YUKSEKLIK, AZI_, AZI) SELECT HAKEDIS_ID, :p, -1, 'Kapı minha', '3', '0,90', '2,10', "
         "-6, -6 FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f",
         {QStringLiteral("P17 - DÜZ METRAJ"), QStringLiteral("Kapı minha"),
          QStringLiteral("0,90"), QStringLiteral("\\qr -6")}},
        {20,
         "INSERT INTO PUANTAJ_18 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, TARIH, BELGE_NO, "
         "ACIKLAMA, MIKTAR) SELECT HAKEDIS_ID, :p, -1, 1, '2024-03-07', 'HGS-2088', "
         "'Osmangazi Köprüsü', 2 FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f",
         {QStringLiteral("P18 - OGS, HGS, KÖPRÜ GEÇİŞ"), QStringLiteral("07.03.2024"),
          QStringLiteral("HGS-2088"), QStringLiteral("Osmangazi Köprüsü")}},
    };
    for (const Case &c : cases) {
        // The same item changes its kind for each case, in the running program; rows of earlier
        // kinds stay in their own tables.
        sql(QStringLiteral("UPDATE DOSYA_POZ SET PUANTAJ_CETVEL_ID = :k WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":k"), c.kind}, {QStringLiteral(":p"), item}});
        // The inserts are plain char literals with Turkish letters, so they are read as UTF-8.
        sql(QString::fromUtf8(c.rows), row);
        const QString printed =
            printFrom(window, "AcH_YesilDefter", "FrmYesilDefter", "AcTumPuantajYazdir");
        for (const QString &text : c.printed)
            EXPECT_TRUE(printed.contains(text))
                << c.kind << ": " << text.toStdString() << " in " << printed.left(300).toStdString();
    }
}

// The garbage collection chart the green book opens: tonnes typed by the
// day, the chart printed in week blocks under their dates, and on closing
// the tonnes above the daily maximum go to the overtime sub-item.
TEST_F(PrintRoad, GarbageChartOpensFromTheGreenBookPrintsAndTransfers)
{
    // Overtime is switched on twice, here for the file and below for the item.
    sql(QStringLiteral("UPDATE DOSYA SET FAZLA_MESAI_VAR = 1 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    // ASGARI_MIKTAR works as the daily limit in this test: of 12 tonnes on one day, 10 stay with
    // the item and 2 go to overtime.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PUANTAJ_CETVEL_ID = 7, TANIMI = 'Çöp Toplama', "
                       "BIRIM = 'Ton', FAZLA_MESAI_VAR = 1, ASGARI_MIKTAR = 10 "
                       "WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    // POZ_ID points to the collection item and makes this its sub-item.
    const int overtimeItem =
        scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, POZ_ID, "
                              "PUANTAJ_CETVEL_ID, MIKTAR) VALUES (:f, 'H1/2', 'Fazla Mesai', "
                              "'Ton', :p, 19, 0) RETURNING DOSYA_POZ_ID"),
               {{QStringLiteral(":f"), file}, {QStringLiteral(":p"), item}})
            .toInt();
    addPayment();
    // addPayment writes a row for the main item alone; this one gives the overtime tonnes a place
    // in the payment. It has to follow addPayment, whose payment it selects.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID) SELECT HAKEDIS_ID, "
                       ":p FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":p"), overtimeItem}, {QStringLiteral(":f"), file}});
    TFrmMain &window = startProgram();
    openFile(window, nullptr);
    driver.then(QStringLiteral("FrmYesilDefter"), [](QWidget &book) {
        book.findChild<QAction *>(QStringLiteral("AcPuantaj"))->trigger();
        book.close();
    });
    driver.then(QStringLiteral("FrmPuantajCetveliP07"), [](QWidget &window) {
        auto &sheet = static_cast<TifrmPuantajCetveli &>(window);
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Puantaj Cetveli - P07 - Çöp Toplama Çizelgesi"));
        sheet.AcEkle->trigger();
        // Finds a column by its field name, so the typing does not depend on the order of the
        // columns.
        const auto column = [&sheet](const char *name) {
            return sheet.QPuantaj->fieldIndex(QLatin1String(name));
        };
        TypeIntoCell(sheet.grid->view(), 0, column("B_1"), QStringLiteral("18 ÇP 001"));
        TypeIntoCell(sheet.grid->view(), 0, column("G_1"), QStringLiteral("12"));
        // Day 9 of a period starting on 4 March is 12 March, in the second week block.
        TypeIntoCell(sheet.grid->view(), 0, column("G_9"), QStringLiteral("7"));
        // Printed while the sheet is open; closing it afterwards makes the transfer.
        sheet.AcYazdir->trigger();
        sheet.AcKapat->trigger();
    });
    trigger(window, "AcH_YesilDefter");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    const QString printed = onlyDocument();
    EXPECT_TRUE(printed.contains(QStringLiteral("P07 - ÇÖP TOPLAMA ÇİZELGESİ")))
        << printed.left(300).toStdString();
    // The first block runs from 04.03 to 10.03.2024; 12.03.2024 is the second entry's day.
    for (const char *text : {"04.03.2024", "10.03.2024", "12.03.2024", "18 ÇP 001",
                             "Azami Miktarı Aşan Ton Toplamı"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text;
    // Week 2 starts on the period's 8th day.
    EXPECT_LT(printed.indexOf(QStringLiteral("04.03.2024")),
              printed.indexOf(QStringLiteral("11.03.2024")));
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.")))
        << dialogs.texts().join(u'|').toStdString();
    // 12 + 7 is 19 tonnes: the 2 above the limit on day one go to H1/2, and 17 stay on H1. The 7
    // of day nine is below the limit.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT p.KODU, m.MIKTAR FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p "
                                    "ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID WHERE p.DOSYA_ID = :f "
                                    "ORDER BY p.KODU"),
                     {{QStringLiteral(":f"), file}}),
              (QStringList{QStringLiteral("H1|17"), QStringLiteral("H1/2|2")}));
}

// The fuel chart the green book opens on a fuel item: a receipt typed, the
// chart printed through its shipped template, and on closing the litres go
// to the item's quantity.
TEST_F(PrintRoad, FuelChartOpensFromTheGreenBookPrintsAndTransfers)
{
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PUANTAJ_CETVEL_ID = 10, TANIMI = 'Motorin Alımı', "
                       "BIRIM = 'Lt', AKARYAKIT_ID = (SELECT AKARYAKIT_ID FROM AKARYAKIT_TIPI "
                       "WHERE TANIMI = 'Motorin') WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    addPayment();
    // addPayment left 400 here; set to zero, so that the 42 at the end can come from the transfer
    // alone.
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET SIRA_NO = 1, MIKTAR = 0, TOPLAM_MIKTAR = 0 "
                       "WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    TFrmMain &window = startProgram();
    openFile(window, nullptr);
    driver.then(QStringLiteral("FrmYesilDefter"), [](QWidget &book) {
        book.findChild<QAction *>(QStringLiteral("AcPuantaj"))->trigger();
        book.close();
    });
    // Filled by the innermost step and read after the trigger, so it lives in the test's own
    // scope.
    QStringList listed;
    driver.then(QStringLiteral("FrmPuantajCetveliP10"), [&](QWidget &window) {
        auto &sheet = static_cast<TifrmPuantajCetveli &>(window);
        auto *receipts = sheet.findChild<MemTable *>(QStringLiteral("MPuantaj10"));
        ASSERT_NE(receipts, nullptr);
        // The fuel items' columns come after the fixed ones, so with a single fuel item the last
        // column takes its litres.
        const int litres = receipts->columnCount() - 1; // the one fuel item
        sheet.AcEkle->trigger(); // dated at the period start
        TypeIntoCell(sheet.grid->view(), 0, litres, QStringLiteral("42"));
        TypeIntoCell(sheet.grid->view(), 0, receipts->columnIndex(QStringLiteral("BELGE_NO")),
                     QStringLiteral("FŞ-118"));
        TypeIntoCell(sheet.grid->view(), 0, receipts->columnIndex(QStringLiteral("PLAKA")),
                     QStringLiteral("18 ÇP 001"));
        // The chart's reports: its template and the vehicle consumption
        // workbook; the clerk picks the chart.
        driver.then(QStringLiteral("FrmRaporHazirla"), [&](QWidget &window) {
            auto &dialog = static_cast<TFrmRaporHazirla &>(window);
            QAbstractItemModel *grid = dialog.GridRapor->model();
            const int column = dialog.QRapor->fieldIndex(QStringLiteral("RAPOR_ADI"));
            // The loop does not stop at the match, because listed has to hold all reports for the
            // count below.
            for (int r = 0; r < grid->rowCount(); ++r) {
                listed.append(grid->index(r, column).data().toString());
                // AcYazdir prints the current row, so the chart is made current before it is
                // triggered.
                if (listed.last() == QStringLiteral("P10 Akaryakıt Puantaj Cetveli"))
                    dialog.GridRapor->setCurrentIndex(grid->index(r, column));
            }
            dialog.AcYazdir->trigger();
            dialog.AcKapat->trigger();
        });
        // Opens the report dialog, whose step therefore had to be queued above.
        sheet.AcYazdir->trigger();
        sheet.AcKapat->trigger();
    });
    trigger(window, "AcH_YesilDefter");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    // The chart's template and the vehicle workbook, and nothing else.
    EXPECT_EQ(listed.size(), 2) << listed.join(u'|').toStdString();
    const QString printed = onlyDocument();
    EXPECT_TRUE(printed.contains(QStringLiteral("P10 - AKARYAKIT PUANTAJ CETVELİ")))
        << printed.left(300).toStdString();
    for (const char *text : {"H1-Motorin Alımı", "04.03.2024", "FŞ-118", "18 ÇP 001", "42",
                             "Motorin"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(dialogs.texts().contains(
        QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.")))
        << dialogs.texts().join(u'|').toStdString();
    // The receipt's 42 litres have replaced the zero set at the start.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT m.MIKTAR FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p "
                                    "ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID WHERE p.DOSYA_ID = :f"),
                     {{QStringLiteral(":f"), file}}),
              QStringList{QStringLiteral("42")});
}

// A desktop without a word processor gets the payment request as a PDF
// that LibreOffice writes headless; one without any viewer is told where the
// request was written.
TEST_F(PrintRoad, ARequestTheDesktopCannotOpenComesAsAPdfOrSaysWhereItIs)
{
    addPayment();
    TFrmMain &window = startProgram();
    openFile(window, nullptr);
    // From here the opener refuses the RTF and still takes a PDF.
    wordProcessor = false;
    printFrom(window, "AcH_HakedisListesi", "FrmHakedisListesi", "AcHakedisTalebi");
    // The refused first document is in tried only, so opened holds just the PDF.
    ASSERT_EQ(opened.size(), 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral(".Pdf")));
    const QString text = PdfText(opened.first());
    EXPECT_TRUE(text.contains(QStringLiteral("Bahçe Bakımı Hizmeti"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("04.03.2024"))) << text.toStdString();

    // Now both forms are refused, and printFrom returns the messages instead of a document.
    pdfViewer = false;
    const QString said =
        printFrom(window, "AcH_HakedisListesi", "FrmHakedisListesi", "AcHakedisTalebi");
    // The original document and then its PDF; the earlier run's paths were cleared by printFrom.
    ASSERT_EQ(tried.size(), 2);
    // The message must name both files, one to a line, in the order they were tried.
    EXPECT_EQ(said, QStringLiteral("said: Rapor açılamadı: bu bilgisayarda raporu açacak bir "
                                   "program bulunamadı.\nRapor şuraya kaydedildi:\n") +
                        tried.join(u'\n'));
    // The user is sent to these paths, so the files must still be there and not be empty.
    for (const QString &path : tried)
        EXPECT_TRUE(QFileInfo(path).size() > 0) << path.toStdString();
}

} // namespace
