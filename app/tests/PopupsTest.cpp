/*
 * Drives modal pop-ups from inside their own message loop, and checks some helpers: number masks,
 * spreadsheet cell reading, starting a program, opening a document and the unit name of the active
 * file. A pop-up test creates its ModalWatcher first and then calls the function that shows the
 * window. The callback copies what the form displays and triggers its closing action; only then
 * does the blocking call return and the copies get compared. ScriptedDialogs collects the message
 * dialogs, so a test can check their texts or that none came up.
 */
#include "CellError.h"
#include "DatabaseTest.h"
#include "DmDosya.h"
#include "FrmAciklama.h"
#include "FrmMesaj.h"
#include "FrmUyari.h"
#include "MemTable.h"
#include "ModalWatcher.h"
#include "ProductHelpers.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SettingsStore.h"
#include "SpreadsheetSheet.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

namespace {

// In these rows the number of decimals counts only when useDecimals is 1: 2 gives "0.00", while 0
// and -1 give the optional digit "0.#". With useDecimals 0 or -1 the mask has three fixed
// decimals, whether 5 or 6 were asked for. The thousands flag just puts a comma in front.
TEST(BuildFloatMaskTest, Masks)
{
    const struct
    {
        int decimals;
        int useDecimals;
        bool thousands;
        const char *mask;
    } cases[] = {
        {2, 1, true, ",0.00"}, {2, 1, false, "0.00"},  {0, 1, true, ",0.#"},
        {-1, 1, false, "0.#"}, {5, 0, true, ",0.000"}, {6, -1, false, "0.000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BuildFloatMask(c.decimals, c.useDecimals, c.thousands),
                  QString::fromLatin1(c.mask))
            << c.decimals << " " << c.useDecimals;
}

// Copy of what a TfrmUyari displayed, taken while it was open. The -1 defaults tell a window that
// never appeared from one that showed page 0 or an empty grid.
struct Shown
{
    QString caption;
    int page = -1;
    QStringList headers;
    int rows = -1;
    QString firstCell;
};

// Shows the list for one mode and returns what was on the screen. The watcher's callback fills the
// result by reference while ShowUyariListesi blocks, so the watcher must exist before that call.
Shown showUyari(int mode, const MemTable &rows)
{
    Shown shown;
    ModalWatcher<TfrmUyari> watcher([&](TfrmUyari *form) {
        shown.caption = form->LblCapt->text();
        shown.page = form->PageControl->currentIndex();
        // The grid is fetched by the page just read, so headers and rows belong to the page the
        // user sees. Hidden columns are left out of the headers.
        QTableView *grid = form->grid(shown.page);
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            if (!grid->isColumnHidden(column))
                shown.headers << grid->model()->headerData(column, Qt::Horizontal).toString();
        shown.rows = grid->model()->rowCount();
        // The first cell comes from the lowest-numbered column that is not hidden. With no rows
        // there is no such cell and firstCell stays null.
        if (shown.rows > 0)
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                if (!grid->isColumnHidden(column)) {
                    shown.firstCell = grid->model()->index(0, column).data().toString();
                    break;
                }
        // Closing the form ends its modal loop and lets ShowUyariListesi return. Returning true
        // stops the watcher's timer, so the form is read only once.
        form->acClose->trigger();
        return true;
    });
    ShowUyariListesi(mode, rows);
    return shown;
}

TEST(UyariListesiTest, EachModeShowsItsCaptionAndColumns)
{
    // BASKA is in the table but not among the expected headers: a column the mode does not know
    // must stay out of sight.
    MemTable people(
        {QStringLiteral("TCKIMLIKNO"), QStringLiteral("ADISOYADI"), QStringLiteral("BASKA")});
    people.appendRow({{QStringLiteral("TCKIMLIKNO"), QStringLiteral("12345678901")},
                      {QStringLiteral("ADISOYADI"), QStringLiteral("Ayşe Yılmaz")},
                      {QStringLiteral("BASKA"), 1}});
    Shown s = showUyari(TfrmUyari::KaydedilmeyenKisi, people);
    EXPECT_EQ(s.caption, QStringLiteral("Kaydedilmeyen Kişi Listesi"));
    EXPECT_EQ(s.page, 0);
    EXPECT_EQ(s.headers,
              QStringList({QStringLiteral("TC Kimlik No"), QStringLiteral("Adı Soyadı")}));
    EXPECT_EQ(s.rows, 1);
    EXPECT_EQ(s.firstCell, QStringLiteral("12345678901"));

    // A table with one column and no rows still gives five headers, so the headers depend on the
    // mode and not on the columns handed in. The line break inside the last caption is part of the
    // expected text.
    s = showUyari(TfrmUyari::FazlaYI, MemTable({QStringLiteral("TCKIMLIKNO")}));
    EXPECT_EQ(s.caption, QStringLiteral("Fazla YI Girişi Yapılan Personeller"));
    EXPECT_EQ(s.headers,
              QStringList({QStringLiteral("TC Kimlik No"), QStringLiteral("Adı Soyadı"),
                           QStringLiteral("Hakedilen YI"), QStringLiteral("Kullanılan YI"),
                           QStringLiteral("Kalan\nYI")}));
    EXPECT_EQ(s.rows, 0);

    MemTable items({QStringLiteral("kodu"), QStringLiteral("TANIMI")});
    // TANIMI is left unset in this row; the list must still show the row with its code in the
    // first cell.
    items.appendRow({{QStringLiteral("kodu"), QStringLiteral("P-01")}});
    s = showUyari(TfrmUyari::KaydedilmeyenKalem, items);
    EXPECT_EQ(s.caption, QStringLiteral("Kaydedilmeyen Kalem Listesi"));
    EXPECT_EQ(s.headers, QStringList({QStringLiteral("Kodu"), QStringLiteral("Tanımı")}));
    EXPECT_EQ(s.firstCell, QStringLiteral("P-01"));

    // Even a table without columns or rows must open the list with its two headers.
    s = showUyari(TfrmUyari::AcilamayanDosya, MemTable());
    EXPECT_EQ(s.caption, QStringLiteral("Açılamayan Dosya Listesi"));
    EXPECT_EQ(s.headers, QStringList({QStringLiteral("Dosya No"), QStringLiteral("İşin Adı")}));
    EXPECT_EQ(s.rows, 0);
}

// Runs each topic through its own modal window. Topics 6 and 25 have no caption of their own: they
// fall back to the general "Açıklama" on TsNetMaas, the page that topic 0 also uses.
TEST(AciklamaTest, TopicsShowTheirCaptionAndPage)
{
    const struct
    {
        int topic;
        const char *caption;
        const char *page;
    } cases[] = {
        {0, "Net Maaş Hesabı", "TsNetMaas"},
        {3, "Yemek İstisna Tutarı", "TsYEmekist"},
        {5, "Rapor Seçenek Bilgi Tablosu", "TsRaporKaydi"},
        {7, "Fiyat Farkı Kesintisi Yapılacak Gün Sayısı Açıklama", "TsFFKesinti"},
        {10, "Yemek/Yol Kesinti Hesabı Yöntemi", "tsAyarYYIstisna"},
        {13, "Yemek İstisna Hesabı - İstisnaya Esas Gün Sayısı Açıklama", "tsYemekIstisnaHesabi"},
        {15, "Bilgilendirme", "tsIcmalEkKesinti"},
        {16, "Akaryakıt Kesinti Hesabı", "tsAkaryakitKesinrisi"},
        {17, "Elektrik Birim Fiyat Hesabı", "tsElkFon"},
        {19, "Emekli Prim Kesintisi", "tsEmekliKesinti"},
        {6, "Açıklama", "TsNetMaas"},
        {25, "Açıklama", "TsNetMaas"},
    };
    for (const auto &c : cases) {
        QString caption, page;
        // Each row needs a new watcher, since the timer of the last one has stopped for good once
        // its callback returned true.
        ModalWatcher<TFrmAciklama> watcher([&](TFrmAciklama *form) {
            caption = form->LblCapt->text();
            page = form->currentPageName();
            // Topic 19 shows only the day variant of its three explanations. isVisibleTo(form)
            // tells whether a widget would be seen with the form shown, so the check does not
            // depend on the state of the form itself.
            if (c.topic == 19) {
                EXPECT_FALSE(form->mEmekliKesintiAy->isVisibleTo(form));
                EXPECT_TRUE(form->mEmekliKesintiGun->isVisibleTo(form));
                EXPECT_FALSE(form->mEmekliKesintiSaat->isVisibleTo(form));
            }
            form->acClose->trigger();
            return true;
        });
        ShowAciklama(c.topic);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.topic;
        EXPECT_EQ(page, QString::fromLatin1(c.page)) << c.topic;
    }
}

// The sheet counts rows and columns from 1 while ReadSpreadSheetCell counts from 0: the value set
// at (1, 1) is read at (0, 0), and the error cell set at (2, 2) is read at (1, 1).
TEST(ReadSpreadSheetCellTest, ReadsValuesAndRefusesErrorCells)
{
    ScriptedDialogs dialogs;
    SpreadsheetSheet sheet(QStringLiteral("Sayfa1"));
    sheet.setValue(1, 1, QStringLiteral("Firma"));
    sheet.setValue(2, 2, QVariant::fromValue(CellError{QStringLiteral("#DIV/0!")}));

    QVariant value;
    ASSERT_TRUE(ReadSpreadSheetCell(sheet, 0, 0, {}, value));
    EXPECT_EQ(value.toString(), QStringLiteral("Firma"));
    // An empty cell is no failure: the call returns true, replaces the earlier "Firma" with an
    // invalid QVariant and shows no message.
    ASSERT_TRUE(ReadSpreadSheetCell(sheet, 5, 5, {}, value));
    EXPECT_FALSE(value.isValid());
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // Each refused read shows one message. An empty text argument brings up the general wording; a
    // given one is shown instead of it.
    EXPECT_FALSE(ReadSpreadSheetCell(sheet, 1, 1, {}, value));
    EXPECT_FALSE(ReadSpreadSheetCell(sheet, 1, 1, QStringLiteral("Vergi No okunamadı."), value));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].header, QStringLiteral("Bilgi..!"));
    EXPECT_EQ(dialogs.texts(),
              QStringList({QStringLiteral("Excel Dosyasından Okuma Hatası. Lütfen kontrol ediniz!"),
                           QStringLiteral("Vergi No okunamadı.")}));
}

// Writes an executable shell script. It returns void because ASSERT_TRUE can only be used in such
// a function; a failed assertion leaves this helper, not the calling test.
void writeScript(const QString &path, const QByteArray &body)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    // The file must be closed before it is started: that flushes the body, and Linux refuses to
    // execute a file still open for writing.
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// The script writes its working folder and its first argument to a relative file name. Finding
// that file in dir shows that the program runs in its own folder, not in that of the caller.
TEST(RunHiddenTest, StartsInTheProgramFolderWithoutWaiting)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("run.sh"));
    writeScript(script, "pwd > cikti.txt; echo \"$1\" >> cikti.txt\n");
    // Both the program path and the argument are quoted, so "bir arg" must arrive as one argument
    // in spite of its space.
    ASSERT_TRUE(RunHidden(QLatin1Char('"') + script + QStringLiteral("\" \"bir arg\"")));
    QFile out(dir.filePath(QStringLiteral("cikti.txt")));
    // RunHidden returns before the script is done, so the test polls for output, at most 100 times
    // 20 ms, about two seconds. size() is 0 as long as the file does not exist.
    for (int i = 0; i < 100 && out.size() == 0; ++i)
        QThread::msleep(20);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(out.readAll()), dir.path() + QStringLiteral("\nbir arg\n"));
    EXPECT_FALSE(RunHidden(dir.filePath(QStringLiteral("olmayan"))));
}

// A script takes the place of the office program and writes its arguments, one per line, beside
// itself. It ends at once, which must reach the caller as the closed signal.
TEST(OpenWordDocumentTest, OpensTheFileAndTellsWhenItsWindowCloses)
{
    QTemporaryDir dir;
    const QString office = dir.filePath(QStringLiteral("soffice"));
    writeScript(office, "for a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n");
    qputenv("VELDAN_SOFFICE", office.toUtf8());
    const QString document = dir.filePath(QStringLiteral("antet.docx"));
    OfficeDocument *opened = OpenWordDocument(document);
    // The variable is needed only during the call; removing it at once keeps it from reaching
    // later tests.
    qunsetenv("VELDAN_SOFFICE");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(gWordDocument.data(), opened);
    QSignalSpy closed(opened, &OfficeDocument::closed);
    // wait() runs the event loop, at most 5000 ms, until the signal arrives. args.txt is read only
    // afterwards, when the script has ended.
    ASSERT_TRUE(closed.wait(5000));
    QFile args(dir.filePath(QStringLiteral("args.txt")));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The output ends with a line break; without SkipEmptyParts the last entry would be empty
    // instead of the document path.
    const QStringList lines = QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("-env:UserInstallation=file://")));
    EXPECT_EQ(lines.last(), document);
}

class PopupsDatabaseTest : public DatabaseTest
{
protected:
    ScriptedDialogs dialogs_;
};

// A ticked box stores 2, an unticked one 1. The second round starts with 2 already stored and
// still expects the window, so ShowDikkatMesaji does not itself look at the stored answer; that is
// up to its caller.
TEST_F(PopupsDatabaseTest, DikkatMesajiRemembersTheAnswer)
{
    for (const bool tick : {true, false}) {
        QString caption, heading, text, box;
        ModalWatcher<TfrmMesaj> watcher([&](TfrmMesaj *form) {
            caption = form->LblCapt->text();
            heading = form->LblBaslik->text();
            text = form->LblMesaj->text();
            box = form->cbGosterme->text();
            form->cbGosterme->setChecked(tick);
            form->acTamam->trigger();
            return true;
        });
        ShowDikkatMesaji();
        EXPECT_EQ(caption, QStringLiteral("DİKKAT !"));
        EXPECT_EQ(heading, QStringLiteral("DİKKAT !"));
        EXPECT_EQ(text,
                  QStringLiteral(
                      "Sözleşme Bedeli ve Birim fiyat Teklif Cetvelindeki Tutar Örtüşmüyor !"));
        EXPECT_EQ(box, QStringLiteral("Bir Daha Gösterme"));
        EXPECT_EQ(ReadSettingInt(QStringLiteral("SOZLESMEKALEMUYARI"), ScopeFile, 0, 0),
                  tick ? 2 : 1);
    }
}

// The text is empty unless a file is active and its unit id is found in BIRIM: file id 0, unit id
// 0 and the unknown unit 99 each give an empty string.
TEST_F(PopupsDatabaseTest, DosyaBirimTextNamesTheActiveFilesUnit)
{
    TdmDosya dm(false);
    sql(QStringLiteral("INSERT INTO BIRIM (BIRIM_ID, BIRIM) VALUES (7, 'Fen İşleri')"));
    gDosyaID = 0;
    gDosyaBirimID = 7;
    EXPECT_EQ(DosyaBirimText(), QString());
    gDosyaID = 1;
    EXPECT_EQ(DosyaBirimText(), QStringLiteral("Fen İşleri"));
    // The new name must show up with the ids unchanged, so the text may not be cached by unit id.
    sql(QStringLiteral("UPDATE BIRIM SET BIRIM = 'Yapı İşleri' WHERE BIRIM_ID = 7"));
    EXPECT_EQ(DosyaBirimText(), QStringLiteral("Yapı İşleri"));
    gDosyaBirimID = 0;
    EXPECT_EQ(DosyaBirimText(), QString());
    gDosyaBirimID = 99;
    EXPECT_EQ(DosyaBirimText(), QString());
    // The id is global to the process; 0 leaves no file active for the tests that follow.
    gDosyaID = 0;
}

} // namespace
