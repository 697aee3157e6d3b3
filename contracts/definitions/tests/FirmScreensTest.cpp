/*
 * Drives the firm list and the firm record through their real windows against a database, then
 * checks the rows left behind. A test seeds firms and files with the fixture's helpers, queues a
 * step in ModalDriver and calls the Show function; the step works the window while that call is
 * still running, and the database is checked after it returns. Queuing has to come first, because
 * once the Show call is back there is no open window left to act on. ScriptedDialogs answers and
 * records the message boxes, so a test that expects some creates it before opening the window. The
 * spreadsheet import is called directly, without a window.
 */
#include "DatabaseTest.h"
#include "FirmaStore.h"
#include "ModalDriver.h"
#include "RowVersion.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetWriter.h"
#include "SqlDataSet.h"
#include "TfrmFirmaKaydi.h"
#include "TfrmFirmaListesi.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Tests start with empty firm, file and exemption tables, so they can compare plain row counts
// without filtering out older data.
class FirmScreens : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Files go before firms, so that no file is left pointing at a firm that is already gone.
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM FIRMA"));
        sql(QStringLiteral("DELETE FROM FIRMA_SGK_MUAFIYETI"));
        gUserID = 7;
        gDosyaFirmaID = 0;
        // Reset so that an id found here after the list has closed must come from a pick made in
        // the same test.
        gSecilenFirmaID = 0;
    }

    // Returns the new FIRMAID. An address or person left out is stored as NULL, not as an empty
    // string, because NULLIF turns '' into NULL; the tests rely on this when they wrap such
    // columns in COALESCE.
    static int AddFirm(const QString &code, const QString &name, const QString &address = {},
                       const QString &person = {})
    {
        return scalar(QStringLiteral("INSERT INTO FIRMA (KOD, AD, ADRES, YETKILI) VALUES "
                                     "(:k, :a, NULLIF(:r, ''), NULLIF(:y, '')) RETURNING FIRMAID"),
                      {{QStringLiteral(":k"), code},
                       {QStringLiteral(":a"), name},
                       {QStringLiteral(":r"), address},
                       {QStringLiteral(":y"), person}})
            .toInt();
    }
    static int AddFile(int firmaId, const QString &title)
    {
        // Static, so the numbers keep climbing across the tests of one run (D-1, D-2 and so on)
        // and no two files share a DOSYA_NO.
        static int number = 0;
        return scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, FIRMAID, YUKLENICI_UNVANI) "
                                     "VALUES (:n, :f, :t) RETURNING DOSYA_ID"),
                      {{QStringLiteral(":n"), QStringLiteral("D-%1").arg(++number)},
                       {QStringLiteral(":f"), firmaId},
                       {QStringLiteral(":t"), title}})
            .toInt();
    }
    // The field is pasted into the statement as a column name and cannot be bound, so pass a
    // literal column name. A missing firm and a NULL column both come back as an empty string; a
    // test that must tell them apart needs its own query.
    static QString FirmField(int firmaId, const QString &field)
    {
        return scalar(QStringLiteral("SELECT ") + field
                          + QStringLiteral(" FROM FIRMA WHERE FIRMAID = :f"),
                      {{QStringLiteral(":f"), firmaId}})
            .toString();
    }

    // Shows the list in the mode, lets the step act on it, then closes it.
    static void OnList(int mode, std::function<void(TfrmFirmaListesi &)> step,
                       ModalDriver &driver)
    {
        // The step is copied into the queued lambda, but whatever it captures by reference must
        // outlive the ShowFirmaListesi call below. That holds for locals of the test, since the
        // lambda runs before OnList returns.
        driver.first(QStringLiteral("frmFirmaListesi"), [step](QWidget &window) {
            step(static_cast<TfrmFirmaListesi &>(window));
            // In pick mode the step may already have closed the list by choosing a firm, so only a
            // window still on screen is closed here.
            if (window.isVisible())
                window.close();
        });
        ShowFirmaListesi(mode);
        // Without this check a list that failed to open would skip the step, and the expectations
        // inside it would pass by not running.
        EXPECT_TRUE(driver.done()) << "never opened: " << driver.pending().toStdString();
    }
};

// Compared character for character, including the carriage return between the two sentences.
const QString kHasFiles = QStringLiteral(
    "İlgili Firmaya Ait Dosya Mevcuttur..!\rSilmek istiyorsanız, öncelikle dosya bilgilerinden "
    "seçili firma ilişkisini kaldırmanız gerekmektedir.");

TEST_F(FirmScreens, AFirmWithFilesIsNotDeletedAndOneWithoutGoesWithItsExemptions)
{
    const int busy = AddFirm(QStringLiteral("F1"), QStringLiteral("Dolu"));
    AddFile(busy, QStringLiteral("Dolu"));
    const int idle = AddFirm(QStringLiteral("F2"), QStringLiteral("Boş"));
    sql(QStringLiteral("INSERT INTO FIRMA_SGK_MUAFIYETI (FIRMAID, SIRA_NO) VALUES (:f, 1)"),
        {{QStringLiteral(":f"), idle}});

    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    ModalDriver driver;
    // Both deletions happen in one visit to the list: the firm with a file brings a refusal and
    // the one without a file brings the question. Two firms less one leaves the single row that
    // the dataset and the label must show without reopening the window.
    OnList(0, [&](TfrmFirmaListesi &list) {
        list.QFirma->locate(QStringLiteral("FIRMAID"), busy);
        list.acSil->trigger();
        list.QFirma->locate(QStringLiteral("FIRMAID"), idle);
        list.acSil->trigger();
        EXPECT_EQ(list.QFirma->recordCount(), 1);
        EXPECT_EQ(list.LblKayitSayisi->text(), QStringLiteral("1 Kayıt"));
    }, driver);

    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.texts().at(0), kHasFiles);
    // An entry in messages() is the title, a bar and the text, while texts() holds the text alone.
    // Checking the start is enough to tell the question from the refusal.
    EXPECT_TRUE(dialogs.messages().at(1).startsWith(QStringLiteral("Kayıt Silme İşlemi|")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM FIRMA")).toInt(), 1);
    // The only exemption belonged to the deleted firm, so a count above 0 would mean an orphaned
    // row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM FIRMA_SGK_MUAFIYETI")).toInt(), 0);
}

TEST_F(FirmScreens, AnsweringNoKeepsTheFirm)
{
    AddFirm(QStringLiteral("F1"), QStringLiteral("Kalır"));
    ScriptedDialogs dialogs;
    dialogs.answer(mrNo);
    ModalDriver driver;
    OnList(0, [](TfrmFirmaListesi &list) { list.acSil->trigger(); }, driver);
    // Exactly one box: the question, with no further message after the No.
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM FIRMA")).toInt(), 1);
}

TEST_F(FirmScreens, PickModeHandsBackTheFirmOnDoubleClickWithoutEditActions)
{
    AddFirm(QStringLiteral("F1"), QStringLiteral("Birinci"));
    const int second = AddFirm(QStringLiteral("F2"), QStringLiteral("İkinci"));
    ModalDriver driver;
    bool editHidden = false;
    OnList(1, [&](TfrmFirmaListesi &list) {
        // Hiding the actions is not enough by itself. With Qt::ActionsContextMenu the grid would
        // build its right-click menu from its own actions, so the policy is checked as well.
        editHidden = !list.acDuzelt->isVisible() && !list.acSil->isVisible()
                     && list.acSec->isVisible()
                     && list.GridFirma->contextMenuPolicy() != Qt::ActionsContextMenu;
        list.QFirma->locate(QStringLiteral("FIRMAID"), second);
        // Emitting the signal replaces a real double click, which would need the row's position on
        // screen. The current index follows the dataset, so it stands on the second firm after
        // locate.
        emit list.GridFirma->doubleClicked(list.GridFirma->currentIndex());
        // The pick closes the window itself, which is why OnList looks at isVisible before
        // closing.
        EXPECT_FALSE(list.isVisible());
    }, driver);
    EXPECT_TRUE(editHidden);
    EXPECT_EQ(gSecilenFirmaID, second);
}

// The typed text is compared as it stands: LIKE wildcards and quotes match
// only themselves, letters match without case the Turkish way.
TEST_F(FirmScreens, SearchMovesToTheFirstNameBeginningWithTheTextAsTyped)
{
    // A decoy: read as a LIKE pattern, "a_" would also match "AXB Yapı", because the underscore
    // stands for any one character.
    AddFirm(QStringLiteral("F1"), QStringLiteral("AXB Yapı"));
    const int underscore = AddFirm(QStringLiteral("F2"), QStringLiteral("A_B İnşaat"));
    const int percent = AddFirm(QStringLiteral("F3"), QStringLiteral("100% Temizlik"));
    const int quote = AddFirm(QStringLiteral("F4"), QStringLiteral("O'Neil Ltd"));
    const int dotted = AddFirm(QStringLiteral("F5"), QStringLiteral("ışık Elektrik"));
    const int byCode = AddFirm(QStringLiteral("ZK9"), QStringLiteral("Başka"));

    const struct
    {
        QString typed;
        int expected;
    } cases[] = {
        {QStringLiteral("a_"), underscore},   {QStringLiteral("100%"), percent},
        {QStringLiteral("o'n"), quote},       {QStringLiteral("IŞI"), dotted},
        {QStringLiteral("  a_b  "), underscore},
    };
    ModalDriver driver;
    OnList(0, [&](TfrmFirmaListesi &list) {
        for (const auto &c : cases) {
            // Puts the cursor on a firm that no case expects, so a search that does nothing cannot
            // pass on the position left by the case before it.
            list.QFirma->locate(QStringLiteral("FIRMAID"), byCode);
            list.EdAra->setText(c.typed);
            // The loop searches with the Return key and the checks after it with the action, so
            // both ways in are covered.
            QTest::keyClick(list.EdAra, Qt::Key_Return);
            EXPECT_EQ(list.QFirma->value(QStringLiteral("FIRMAID")).toInt(), c.expected)
                << c.typed.toStdString();
        }
        // No name begins with it: the focused column (the code) is searched.
        list.GridFirma->setCurrentIndex(list.GridFirma->model()->index(
            0, list.QFirma->fieldIndex(QStringLiteral("KOD"))));
        list.EdAra->setText(QStringLiteral("zk"));
        list.acAra->trigger();
        EXPECT_EQ(list.QFirma->value(QStringLiteral("FIRMAID")).toInt(), byCode);
        // Neither a name nor a code begins with a percent sign, so the cursor has to stay where it
        // was. As a wildcard it would match every row and could move the cursor to another firm.
        list.EdAra->setText(QStringLiteral("%"));
        list.acAra->trigger();
        EXPECT_EQ(list.QFirma->value(QStringLiteral("FIRMAID")).toInt(), byCode);
    }, driver);
}

TEST_F(FirmScreens, TheRecordRefusesAMissingCodeOrNameAndADuplicateCodeAndStaysOpen)
{
    AddFirm(QStringLiteral("ABC"), QStringLiteral("Var"));
    ScriptedDialogs dialogs;
    ModalDriver driver;
    bool stayedOpen = false;
    // Three saves are refused in turn. The second has both a blank name and a code that is already
    // taken, yet only the name is reported, so the required fields are checked before the search
    // for a duplicate.
    driver.then(QStringLiteral("frmFirmaKaydi"), [&](QWidget &window) {
        auto &dlg = static_cast<TfrmFirmaKaydi &>(window);
        dlg.edit(QStringLiteral("AD"))->setText(QStringLiteral("Yeni"));
        // Spaces alone count as a missing code.
        dlg.edit(QStringLiteral("KOD"))->setText(QStringLiteral("   "));
        dlg.acKaydet->trigger();
        // Differs from the stored "ABC" only in case and still has to be refused as a duplicate.
        dlg.edit(QStringLiteral("KOD"))->setText(QStringLiteral("abc"));
        dlg.edit(QStringLiteral("AD"))->setText(QStringLiteral(" "));
        // Leaves the page that holds the name, so that the refusal has to bring the first page
        // back to the front.
        dlg.PageControl->setCurrentIndex(2);
        dlg.acKaydet->trigger();
        EXPECT_EQ(dlg.PageControl->currentIndex(), 0);
        dlg.edit(QStringLiteral("AD"))->setText(QStringLiteral("Yeni"));
        dlg.acKaydet->trigger();
        // Read before the cancel below, which closes the window and would make the answer
        // meaningless.
        stayedOpen = dlg.isVisible();
        dlg.acVazgec->trigger();
    });
    // An id of 0 opens the record for a new firm; any other id used in these tests opens that
    // stored firm.
    ShowFirmaKaydi(0);
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(stayedOpen);
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Lütfen Firma Kodu Bilgisini Giriniz..!"),
                            QStringLiteral("Lütfen Firma Adı Bilgisini Giriniz..!"),
                            QStringLiteral("Aynı Firma Koduna Ait Kayıt Mevcuttur! Lütfen Yeni "
                                           "Bir Firma Kodu Giriniz.")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM FIRMA")).toInt(), 1);
}

TEST_F(FirmScreens, ANewFirmsExemptionsEndUpOnItsIdAndCancellingLeavesNone)
{
    ScriptedDialogs dialogs;
    ModalDriver driver;
    // Enters a firm with one exemption row, filling only columns 0 and 1. Whatever the other
    // columns hold comes from the form.
    const auto fill = [](TfrmFirmaKaydi &dlg, const QString &code) {
        dlg.edit(QStringLiteral("KOD"))->setText(code);
        dlg.edit(QStringLiteral("AD"))->setText(QStringLiteral("Firma ") + code);
        dlg.acMuafiyetEkle->trigger();
        dlg.GridMuafiyet->item(0, 0)->setText(QStringLiteral("1"));
        dlg.GridMuafiyet->item(0, 1)->setText(QStringLiteral("01.02.2026"));
    };
    driver.then(QStringLiteral("frmFirmaKaydi"), [&](QWidget &window) {
        auto &dlg = static_cast<TfrmFirmaKaydi &>(window);
        EXPECT_TRUE(dlg.ChkYeniKayit->isChecked());
        // With the box ticked a save keeps the window open for another firm, so it is cleared here
        // to let the save close it.
        dlg.ChkYeniKayit->setChecked(false);
        fill(dlg, QStringLiteral("K1"));
        // The 5 was not typed by fill; the form supplies it, and the query at the end expects it
        // to be stored.
        EXPECT_EQ(dlg.GridMuafiyet->item(0, 3)->text(), QStringLiteral("5"));
        dlg.acKaydet->trigger();
    });
    // The two steps are used up in order, one for each ShowFirmaKaydi call below: the first saves
    // K1, the second cancels K2.
    driver.then(QStringLiteral("frmFirmaKaydi"), [&](QWidget &window) {
        auto &dlg = static_cast<TfrmFirmaKaydi &>(window);
        fill(dlg, QStringLiteral("K2"));
        dlg.acVazgec->trigger();
    });
    ShowFirmaKaydi(0);
    ShowFirmaKaydi(0);
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(dialogs.texts(), IsEmpty());

    // No WHERE is needed, as K1 must be the only firm; the count on the next line confirms it.
    const int firmaId = scalar(QStringLiteral("SELECT FIRMAID FROM FIRMA")).toInt();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM FIRMA")).toInt(), 1);
    // The rate is compared inside SQL, so the check does not depend on how the number would be
    // formatted as text, and the cast to date drops any time of day.
    QSqlQuery q = sql(QStringLiteral("SELECT FIRMAID, BAS_TARIH::date, "
                                     "HAZINE_INDIRIM_ORANI = 5 FROM FIRMA_SGK_MUAFIYETI"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), firmaId);
    // The text 01.02.2026 is read day first, giving 1 February and not 2 January.
    EXPECT_EQ(q.value(1).toDate(), QDate(2026, 2, 1));
    EXPECT_TRUE(q.value(2).toBool());
    // A second row would be the exemption of the cancelled K2.
    EXPECT_FALSE(q.next());
}

TEST_F(FirmScreens, SavingKeepsTheRecordOpenForANewFirmWhenAsked)
{
    ModalDriver driver;
    // Starts as "?" so that an empty text at the end shows the form was cleared, not that the step
    // never ran.
    QString codeAfterSave = QStringLiteral("?");
    driver.then(QStringLiteral("frmFirmaKaydi"), [&](QWidget &window) {
        auto &dlg = static_cast<TfrmFirmaKaydi &>(window);
        dlg.edit(QStringLiteral("KOD"))->setText(QStringLiteral("K1"));
        dlg.edit(QStringLiteral("AD"))->setText(QStringLiteral("Bir"));
        dlg.acKaydet->trigger();
        codeAfterSave = dlg.edit(QStringLiteral("KOD"))->text();
        dlg.edit(QStringLiteral("KOD"))->setText(QStringLiteral("K2"));
        dlg.edit(QStringLiteral("AD"))->setText(QStringLiteral("İki"));
        // The box is still ticked after the first save; clearing it lets the second save end the
        // single ShowFirmaKaydi call.
        dlg.ChkYeniKayit->setChecked(false);
        dlg.acKaydet->trigger();
    });
    ShowFirmaKaydi(0);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(codeAfterSave, QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(KOD, ',' ORDER BY KOD) FROM FIRMA"))
                  .toString(),
              QStringLiteral("K1,K2"));
}

TEST_F(FirmScreens, RenamingAFirmRenamesTheContractorInAllItsFiles)
{
    const int firmaId = AddFirm(QStringLiteral("K1"), QStringLiteral("Eski Ad"));
    const int other = AddFirm(QStringLiteral("K2"), QStringLiteral("Başka"));
    AddFile(firmaId, QStringLiteral("Eski Ad"));
    AddFile(firmaId, QStringLiteral("Eski Ad"));
    AddFile(other, QStringLiteral("Başka"));
    ModalDriver driver;
    driver.then(QStringLiteral("frmFirmaKaydi"), [&](QWidget &window) {
        auto &dlg = static_cast<TfrmFirmaKaydi &>(window);
        EXPECT_FALSE(dlg.ChkYeniKayit->isChecked());
        // The quotes in the name also show that it reaches the files as plain text.
        dlg.edit(QStringLiteral("AD"))->setText(QStringLiteral("Yeni 'Ad' Ltd"));
        dlg.edit(QStringLiteral("YETKILI"))->setText(QStringLiteral("Ayşe"));
        dlg.acKaydet->trigger();
    });
    ShowFirmaKaydi(firmaId);
    EXPECT_TRUE(driver.done());
    // DISTINCT folds both files into one value if they agree; a file that was missed would add a
    // second. COALESCE matters here: string_agg skips NULL, so a missed file without a contact
    // person would otherwise drop out of the result unnoticed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(DISTINCT YUKLENICI_UNVANI || '/' || "
                                    "COALESCE(YUKLENICI_YETKILI, ''), ',') FROM DOSYA WHERE "
                                    "FIRMAID = :f"),
                     {{QStringLiteral(":f"), firmaId}})
                  .toString(),
              QStringLiteral("Yeni 'Ad' Ltd/Ayşe"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT YUKLENICI_UNVANI FROM DOSYA WHERE FIRMAID = :f"),
                     {{QStringLiteral(":f"), other}})
                  .toString(),
              QStringLiteral("Başka"));
}

// Two workstations on one firm: the other saves (or deletes it) while this
// record is open; this save stores nothing, says why, and shows what is
// stored now.
TEST_F(FirmScreens, TheRecordRefusesToOverwriteAFirmAnotherUserSavedOrDeleted)
{
    const QSqlDatabase other = openConnection(QStringLiteral("ikinci_kullanici"));
    // The firm of the first round stays in the table, hence a different code for the second.
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "saved");
        const int firmaId = AddFirm(deleted ? QStringLiteral("S2") : QStringLiteral("S1"),
                                    QStringLiteral("Açılan Ad"));
        ScriptedDialogs dialogs;
        ModalDriver driver;
        driver.then(QStringLiteral("frmFirmaKaydi"), [&](QWidget &window) {
            auto &dlg = static_cast<TfrmFirmaKaydi &>(window);
            // Runs inside the step, after the record has read the firm, and on a second
            // connection, so the open form knows nothing of the change.
            QSqlQuery q(other);
            q.prepare(deleted ? QStringLiteral("DELETE FROM FIRMA WHERE FIRMAID = ?")
                              : QStringLiteral("UPDATE FIRMA SET AD = 'Öteki Kullanıcı' "
                                               "WHERE FIRMAID = ?"));
            q.addBindValue(firmaId);
            ASSERT_TRUE(q.exec());
            dlg.edit(QStringLiteral("AD"))->setText(QStringLiteral("Bu Kullanıcı"));
            dlg.acKaydet->trigger();
            // After a change the form reloads the stored name. After a deletion there is nothing
            // to reload, so the typed name stays.
            EXPECT_EQ(dlg.edit(QStringLiteral("AD"))->text(),
                      deleted ? QStringLiteral("Bu Kullanıcı") : QStringLiteral("Öteki Kullanıcı"));
            dlg.reject();
        });
        ShowFirmaKaydi(firmaId);
        EXPECT_TRUE(driver.done());
        EXPECT_EQ(dialogs.texts(), QStringList{deleted ? kRowDeletedText : kRowChangedText});
        EXPECT_EQ(FirmField(firmaId, QStringLiteral("AD")),
                  deleted ? QString() : QStringLiteral("Öteki Kullanıcı"));
    }
}

TEST_F(FirmScreens, TheImportUpdatesKnownCodesAddsOthersAndSkipsRowsWithoutCode)
{
    const int known = AddFirm(QStringLiteral("K1"), QStringLiteral("Eski"), QStringLiteral("Eski Adres"),
                              QStringLiteral("Eski Yetkili"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("firmalar.xlsx"));
    {
        // The inner block ends the writer's life before the reader opens the same path.
        SpreadsheetWriter book(path);
        book.writeHeaderRow(1, {QStringLiteral("Kod"), QStringLiteral("Ad"),
                                QStringLiteral("Adres"), QStringLiteral("Yetkili")});
        // One row for each rule: K1 with spaces around it is trimmed and updates the known firm,
        // the row without a code is skipped, and K2 is added with its quote and semicolon kept as
        // text.
        const QStringList rows[] = {
            {QStringLiteral(" K1 "), QStringLiteral(" Yeni Ad "), QString(), QStringLiteral("Veli")},
            {QString(), QStringLiteral("Kodsuz"), QStringLiteral("x"), QStringLiteral("y")},
            {QStringLiteral("K2"), QStringLiteral("İkinci'; DROP TABLE FIRMA;--"),
             QStringLiteral("Ankara"), QString()},
        };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                book.writeText(r + 2, c + 1, rows[r][c]);
        book.save();
    }

    SpreadsheetReader book(path);
    EXPECT_EQ(ImportFirms(book.sheet(0)), 2);
    // The result counts updated and added rows together: one of each in the first run, two updates
    // in the second. The table must still hold two firms afterwards.
    EXPECT_EQ(ImportFirms(book.sheet(0)), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM FIRMA")).toInt(), 2);
    EXPECT_EQ(FirmField(known, QStringLiteral("AD")), QStringLiteral("Yeni Ad"));
    // The address cell of K1 was empty, and an empty cell leaves the stored value alone.
    EXPECT_EQ(FirmField(known, QStringLiteral("ADRES")), QStringLiteral("Eski Adres"));
    EXPECT_EQ(FirmField(known, QStringLiteral("YETKILI")), QStringLiteral("Veli"));
    // The dash comes from COALESCE: an empty cell of a new firm is stored as NULL, not as an empty
    // string.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AD || '|' || ADRES || '|' || COALESCE(YETKILI, '-') "
                                    "FROM FIRMA WHERE KOD = 'K2'"))
                  .toString(),
              QStringLiteral("İkinci'; DROP TABLE FIRMA;--|Ankara|-"));
}

} // namespace
