/*
 * Tests the signature lists against real tables, from splitting a typed name up to saving the
 * whole record form. The lists work in two modes: live, where an edit reaches BIRIM_KASE at once,
 * and copies, where edits stay in memory until they are written for a newly saved file. Rows with
 * DOSYA_ID 0 are a unit's defaults, other rows belong to one file. The tests compare table
 * contents as one string and repeatedly check that work on a file leaves the defaults as they
 * were.
 */
#include "SignatureLists.h"
#include "RecordTestSupport.h"

#include "AppError.h"
#include "ContractFileRecord.h"
#include "DataModuleTest.h"
#include "DbHelpers.h"
#include "ModalDriver.h"
#include "Permissions.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TFrmDosyaKaydi.h"
#include "TacDsCustom.h"
#include "TfrmPersonelDetay.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// The seeded defaults in the format of rows(): TIP, SIRA_NO, BIRIM_ID, then name and title of the
// principal and of the deputy. Sorting by SIRA_NO before BIRIM_ID puts unit 2's row between the
// two rows of unit 1. A missing title or deputy leaves its place empty, so Can Er ends in three
// slashes.
const QString kUnitDefaults = QStringLiteral(
    "3/1/1/Ali Kaya/Mühendis//,3/1/2/Başka///,3/2/1/Ayşe Tan/Tekniker//,2/1/1/Can Er///");

// A file of unit 1, the unit whose defaults SetUp stores, so that its lists have something to take
// over. The flag decides whether the file is saved with stamps on.
ContractFileValues StoredFile(bool kaseVar)
{
    ContractFileValues v = ValidFile(QStringLiteral("K-1"));
    v.sozlesmeBedeli = dec("1000.00");
    v.kaseVar = kaseVar;
    v.birimId = 1;
    v.tisVar = false;
    return v;
}

} // namespace

// Each test starts from the same officials, unit defaults and session globals, since the lists and
// the dialog read and write shared state. The helpers turn BIRIM_KASE rows into one comparable
// string and move the keyboard focus between grids.
class SignatureListsTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM BIRIM_KASE"));
        sql(QStringLiteral("DELETE FROM KURUMPERS"));
        // Can Er has no title on purpose: the tests use him to show that a known official may
        // still yield an empty title.
        sql(QStringLiteral(
            "INSERT INTO KURUMPERS (PERSADI, UNVAN) VALUES ('Ali Kaya', 'Mühendis'), "
            "('Ayşe Tan', 'Tekniker'), ('Can Er', NULL)"));
        // Unit 1's defaults: two control engineers and one superior.
        sql(QStringLiteral("INSERT INTO BIRIM_KASE (BIRIM_ID, DOSYA_ID, TIP, SIRA_NO, "
                           "YEDEK_BASILSIN, PERS_ADI_ASIL, PERS_UNV_ASIL, GRV_ASIL) VALUES "
                           "(1, 0, 3, 1, 0, 'Ali Kaya', 'Mühendis', 'Kontrol'), "
                           "(1, 0, 3, 2, 0, 'Ayşe Tan', 'Tekniker', 'Kontrol'), "
                           "(1, 0, 2, 1, 0, 'Can Er', NULL, 'Amir'), "
                           "(2, 0, 3, 1, 0, 'Başka', NULL, NULL)"));
        gUserID = 1;
        gYetkiTipi = 1;
        gBirimID = 1;
        // Zero stands for no open file here, matching the DOSYA_ID of the unit defaults. Tests
        // that work on a file set their own id.
        gDosyaID = 0;
        gHakedisID = 0;
        gArsivde = false;
        gPersDetayAdi.clear();
        gPersDetayUnvan.clear();
    }

    // The condition is pasted into the statement, so values belong in params as placeholders.
    // concat turns NULL into empty text, which keeps the number of slashes fixed. With no matching
    // row string_agg gives NULL and the result is an empty string, so comparing with QString()
    // means that no row is left.
    static QString rows(const QString &condition, const QVariantMap &params = {})
    {
        return scalar(QStringLiteral("SELECT string_agg(concat(TIP, '/', SIRA_NO, '/', BIRIM_ID, "
                                     "'/', PERS_ADI_ASIL, '/', PERS_UNV_ASIL, '/', "
                                     "PERS_ADI_YEDEK, '/', PERS_UNV_YEDEK), ',' "
                                     "ORDER BY TIP DESC, SIRA_NO, BIRIM_ID) "
                                     "FROM BIRIM_KASE WHERE ") +
                          condition,
                      params)
            .toString();
    }

    static QString unitDefaults() { return rows(QStringLiteral("DOSYA_ID = 0")); }

    // Puts the focus into the grid of the list, as a click would.
    static void focusGrid(SignatureLists &lists, int tip)
    {
        lists.show();
        lists.activateWindow();
        // A widget gets the keyboard focus only in the active window, so the wait must come before
        // setFocus. The events are then processed so that the lists have seen the focus change
        // before the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&lists));
        lists.grid(tip)->setFocus();
        QApplication::processEvents();
    }
};

// The text is cut at the first hyphen only, so "Ali Kaya-İnşaat-Mühendisi" gives the title
// "İnşaat-Mühendisi". Without a hyphen the title is looked up among the officials, and an unknown
// name keeps an empty one.
TEST_F(SignatureListsTest, PrincipalCellTextSplitsIntoNameAndTitle)
{
    const struct
    {
        const char *text, *name, *title;
    } cases[] = {
        {"Ali Kaya-Mühendis", "Ali Kaya", "Mühendis"},
        {"Ali Kaya-İnşaat-Mühendisi", "Ali Kaya", "İnşaat-Mühendisi"},
        {"Ayşe Tan", "Ayşe Tan", "Tekniker"}, // typed without a title: the official's
        {"Bilinmeyen", "Bilinmeyen", ""},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        const NameTitle split = SplitPrincipalName(QString::fromUtf8(c.text));
        EXPECT_EQ(split.name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(split.title, QString::fromUtf8(c.title)) << c.text;
    }
    // A NULL title in KURUMPERS comes back as an empty string, the same as for an unknown name.
    EXPECT_EQ(OfficialTitle(QStringLiteral("Can Er")), QString());
}

TEST_F(SignatureListsTest, GridsShowTheThreeListsOfTheScopeTopToBottom)
{
    SignatureLists lists;
    // The scope is unit 1 with no file and no payment, which selects the unit's defaults.
    lists.openLive({1, 0, std::nullopt});
    QStringList captions;
    for (auto *box : lists.findChildren<QGroupBox *>())
        captions << box->title();
    EXPECT_EQ(captions,
              QStringList({QStringLiteral("Kontrol Mühendisleri/Teşkilatı"),
                           QStringLiteral("Kontrol Amirleri"), QStringLiteral("Onay Makamı")}));
    // Three rows of this type are stored, but the one of unit 2 must stay out.
    EXPECT_EQ(lists.list(3).recordCount(), 2);
    EXPECT_EQ(lists.list(2).recordCount(), 1);
    EXPECT_EQ(lists.list(1).recordCount(), 0);
    const QAbstractItemModel *model = lists.grid(3)->model();
    const QHeaderView *header = lists.grid(3)->horizontalHeader();
    QStringList shown;
    // Walks the columns in visual order and skips hidden ones, because the model's own order may
    // differ from what the user sees. The last three captions repeat since principal and deputy
    // have the same columns.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            shown << model->headerData(logical, Qt::Horizontal).toString();
    }
    EXPECT_EQ(shown, QStringList({"Sıra No", "Yedek Basılsın", "Görevi", "Ad Soyad", "Ünvan",
                                  "Görevi", "Ad Soyad", "Ünvan"}));
}

TEST_F(SignatureListsTest, WithoutNameTitleThePrincipalPicksANameAndTheTitleFollows)
{
    ScriptedDialogs dialogs;
    SignatureLists lists;
    // With this switched off the choices are bare names instead of "name-title" texts, and the
    // title is fetched from the officials.
    lists.setPrincipalNameTitle(false);
    lists.openLive({1, 0, std::nullopt});
    EXPECT_EQ(lists.officialChoices(false), QStringList({"Ali Kaya", "Ayşe Tan", "Can Er"}));
    lists.nameEdited(2, 0, QStringLiteral("PERS_ADI_ASIL"), QStringLiteral("Ayşe Tan"));
    // No save is called: in live mode the edit itself stores the row. Can Er's empty title becomes
    // Tekniker together with the name.
    EXPECT_EQ(rows(QStringLiteral("DOSYA_ID = 0 AND TIP = 2")),
              QStringLiteral("2/1/1/Ayşe Tan/Tekniker//"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Follows one file's list through adding, editing, clearing and deleting a row. The file has its
// own row, so the list shows that one and not the two defaults of its unit.
TEST_F(SignatureListsTest, LiveRowsTakeDefaultsTitlesFollowNamesAndANamelessRowGoes)
{
    ScriptedDialogs dialogs;
    const int dosyaId = 70;
    gDosyaID = dosyaId;
    sql(QStringLiteral("INSERT INTO BIRIM_KASE (BIRIM_ID, DOSYA_ID, TIP, SIRA_NO, PERS_ADI_ASIL) "
                       "VALUES (1, 70, 3, 1, 'Eski')"));
    SignatureLists lists;
    lists.openLive({1, dosyaId, std::nullopt});
    ASSERT_EQ(lists.list(3).recordCount(), 1);

    lists.findChild<TacDsCustom *>(QStringLiteral("acKaseYeni"))->trigger();
    SqlDataSet &q = lists.list(3);
    // The new row is numbered after the existing one: 1 is taken, so it gets 2. No grid was
    // focused before, and the row goes to list 3.
    EXPECT_EQ(q.asInt(QStringLiteral("SIRA_NO")), 2);
    EXPECT_EQ(q.asInt(QStringLiteral("TIP")), 3);
    EXPECT_EQ(q.asInt(QStringLiteral("YEDEK_BASILSIN")), 0);

    // The principal cell edited through its editor, as the lookup offers it.
    QTableView *grid = lists.grid(3);
    // Row 1 is the appended row, since row 0 holds the stored "Eski".
    const QModelIndex cell = grid->model()->index(1, q.fieldIndex(QStringLiteral("PERS_ADI_ASIL")));
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto *combo = grid->viewport()->findChild<QComboBox *>(QStringLiteral("cbAdSoyad"));
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Ali Kaya-Mühendis"));
    combo->setEditText(QStringLiteral("Ali Kaya-Mühendis"));
    // Return in the editor's line edit commits the cell, as it does for a user. The commit must
    // split the text and post the row, because the next check reads the table and not the grid.
    emit combo->lineEdit()->returnPressed();
    const QVariantMap file{{QStringLiteral(":f"), dosyaId}};
    // The extra conditions check the stamp put on a saved row: user, current date and no payment.
    // The seeded "Eski" row lacks them and stays out of the result.
    EXPECT_EQ(rows(QStringLiteral("DOSYA_ID = :f AND USER_ID = 1 AND SON_KAYIT_TARIHI = "
                                  "current_date AND HAKEDIS_ID IS NULL"),
                   file),
              QStringLiteral("3/2/1/Ali Kaya/Mühendis//"));

    const int row = q.currentRow();
    lists.nameEdited(3, row, QStringLiteral("PERS_ADI_YEDEK"), QStringLiteral("Ayşe Tan"));
    // Clearing the principal also clears his title, but the row stays because the deputy still has
    // a name.
    lists.nameEdited(3, row, QStringLiteral("PERS_ADI_ASIL"), QString());
    EXPECT_EQ(rows(QStringLiteral("DOSYA_ID = :f AND SIRA_NO = 2"), file),
              QStringLiteral("3/2/1///Ayşe Tan/Tekniker"));
    // Now neither name is left, so the row is deleted instead of being stored empty, and only
    // "Eski" remains.
    lists.nameEdited(3, q.currentRow(), QStringLiteral("PERS_ADI_YEDEK"), QString());
    EXPECT_EQ(rows(QStringLiteral("DOSYA_ID = :f"), file), QStringLiteral("3/1/1/Eski///"));
    EXPECT_EQ(lists.list(3).recordCount(), 1);

    // Deleting asks first.
    dialogs.answer(mrNo).answer(mrYes);
    lists.findChild<TacDsCustom *>(QStringLiteral("acKaseSil"))->trigger();
    EXPECT_EQ(rows(QStringLiteral("DOSYA_ID = :f"), file), QStringLiteral("3/1/1/Eski///"));
    lists.findChild<TacDsCustom *>(QStringLiteral("acKaseSil"))->trigger();
    EXPECT_EQ(rows(QStringLiteral("DOSYA_ID = :f"), file), QString());
    EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("\r\nKayıt Silinsin mi ?")));
    EXPECT_EQ(unitDefaults(), kUnitDefaults);
}

// Copies start from the unit's defaults but are detached from them. The edits must show up under
// the new file's id after the save and nowhere else.
TEST_F(SignatureListsTest, CopiesAreEditedInMemoryAndWrittenForTheNewFileOnly)
{
    ScriptedDialogs dialogs;
    SignatureLists lists;
    lists.openCopies({1, 0, std::nullopt});
    ASSERT_EQ(lists.list(3).recordCount(), 2);
    // Replaces Ayşe Tan. Can Er has no title, so the old Tekniker must vanish too and not remain
    // beside the new name.
    lists.nameEdited(3, 1, QStringLiteral("PERS_ADI_ASIL"), QStringLiteral("Can Er"));
    lists.list(1).append();
    lists.nameEdited(1, 0, QStringLiteral("PERS_ADI_ASIL"), QStringLiteral("Vali-Onay"));
    EXPECT_EQ(unitDefaults(), kUnitDefaults);

    ContractFileValues v = StoredFile(true);
    SaveRequest request;
    // The file's id exists only once the save has inserted it, so the lists are written from a
    // callback that receives it. The callback holds a reference to lists, which must outlive the
    // save.
    request.pageWrites.push_back([&lists](int id) {
        lists.writeCopies({lists.scope().birimId, id, std::nullopt});
    });
    const int id = SaveContractFile(v, request);
    EXPECT_EQ(rows(QStringLiteral("DOSYA_ID = :f AND HAKEDIS_ID IS NULL AND USER_ID = 1"),
                   {{QStringLiteral(":f"), id}}),
              QStringLiteral(
                  "3/1/1/Ali Kaya/Mühendis//,3/2/1/Can Er///,2/1/1/Can Er///,1/1/1/Vali/Onay//"));
    EXPECT_EQ(unitDefaults(), kUnitDefaults);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Switches the stamps on in one form and off in a second one. Each form lives in its own block, so
// the second reads the stored state afresh.
TEST_F(SignatureListsTest, TheRecordFormTakesTheUnitListsOnAndDropsThemWhenStampsGoOff)
{
    ScriptedDialogs dialogs;
    ContractFileValues v = StoredFile(false);
    const int id = SaveContractFile(v, {});
    dm->OpenDosya(id);
    const QVariantMap file{{QStringLiteral(":f"), id}};
    {
        TFrmDosyaKaydi form(id);
        auto *lists = form.findChild<SignatureLists *>();
        ASSERT_NE(lists, nullptr);
        // The file was saved without stamps and has no rows of its own, so the form offers copies
        // of the unit's lists.
        EXPECT_TRUE(lists->showsCopies());
        form.findChild<QRadioButton *>(QStringLiteral("RGKaseVar"))->setChecked(true);
        ASSERT_TRUE(form.AcKaydetExecute()) << dialogs.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(
        rows(QStringLiteral("DOSYA_ID = :f AND HAKEDIS_ID IS NULL"), file),
        QStringLiteral("3/1/1/Ali Kaya/Mühendis//,3/2/1/Ayşe Tan/Tekniker//,2/1/1/Can Er///"));
    {
        TFrmDosyaKaydi form(id);
        auto *lists = form.findChild<SignatureLists *>();
        // After the first save the file has its own rows, so the lists now work on them directly.
        EXPECT_FALSE(lists->showsCopies());
        EXPECT_EQ(lists->list(3).recordCount(), 2);
        lists->nameEdited(2, 0, QStringLiteral("PERS_ADI_YEDEK"), QStringLiteral("Ali Kaya"));
        // The deputy is stored before the form is saved, as live mode demands.
        EXPECT_EQ(rows(QStringLiteral("DOSYA_ID = :f AND TIP = 2"), file),
                  QStringLiteral("2/1/1/Can Er//Ali Kaya/Mühendis"));
        // Switching the stamps off takes effect on saving: all of the file's rows go, including
        // the one just edited.
        form.findChild<QRadioButton *>(QStringLiteral("RGKaseVar_HAYIR"))->setChecked(true);
        ASSERT_TRUE(form.AcKaydetExecute()) << dialogs.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(rows(QStringLiteral("DOSYA_ID = :f"), file), QString());
    EXPECT_EQ(unitDefaults(), kUnitDefaults);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// First checks the refusal, then plays the whole path from the cell's button through the dialog
// and back into the row, which is posted only when the focus moves on.
TEST_F(SignatureListsTest, OfficialsButtonsNeedPermission36ThenFillTheFocusedList)
{
    ScriptedDialogs dialogs;
    SignatureLists lists;
    lists.openLive({1, 0, std::nullopt});
    focusGrid(lists, 2);
    ASSERT_EQ(lists.focusedTip(), 2);

    // With this type the right depends on the ZUSERYETKI row, which is deleted next.
    gYetkiTipi = 3;
    sql(QStringLiteral("DELETE FROM ZUSERYETKI WHERE USERID = 1 AND YETKIID = 36"));
    {
        ModalDriver driver;
        // If a dialog opened after all, this step would close it and keep the test from hanging,
        // and done() would then report it.
        driver.then(QStringLiteral("frmPersonelDetay"), [](QWidget &window) { window.close(); });
        EXPECT_THROW(lists.officialsButtonClicked(QStringLiteral("PERS_ADI_ASIL"), 1, QString()),
                     AppError);
        EXPECT_FALSE(driver.done()) << "no dialog on refusal";
    }

    // The permission row is still missing, so the type alone opens the way this time.
    gYetkiTipi = 1;
    ModalDriver driver;
    // The step has to be queued before the click, because the dialog is modal and the click
    // returns only after it closes.
    driver.then(QStringLiteral("frmPersonelDetay"), [](QWidget &window) {
        EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("EDPERSADI"))->text(),
                  QStringLiteral("Can Er"));
        window.findChild<QLineEdit *>(QStringLiteral("EDUNVAN"))->setText(QStringLiteral("Şef"));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("acTamam")),
                          Qt::LeftButton);
    });
    // "Değiştir" of the deputy cell, clicked on the cell's editor.
    QTableView *grid = lists.grid(2);
    SqlDataSet &q = lists.list(2);
    const QModelIndex cell =
        grid->model()->index(0, q.fieldIndex(QStringLiteral("PERS_ADI_YEDEK")));
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto *combo = grid->viewport()->findChild<QComboBox *>(QStringLiteral("cbAdSoyad"));
    ASSERT_NE(combo, nullptr);
    // Unlike the principal's editor, the deputy's takes only names from the list.
    EXPECT_FALSE(combo->isEditable());
    combo->setCurrentText(QStringLiteral("Can Er"));
    QTest::mouseClick(grid->viewport()->findChild<QToolButton *>(QStringLiteral("btnDegistir")),
                      Qt::LeftButton);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(lists.focusedTip(), 2);
    // The dialog's answer is in the row but not yet in the table: the data set is still in Edit
    // until the focus leaves the grid.
    EXPECT_EQ(q.state(), SqlDataSet::State::Edit);
    EXPECT_EQ(q.asString(QStringLiteral("PERS_ADI_YEDEK")), QStringLiteral("Can Er"));
    EXPECT_EQ(q.asString(QStringLiteral("PERS_UNV_YEDEK")), QStringLiteral("Şef"));
    // Leaving the grid posts its row and records the grid entered.
    focusGrid(lists, 1);
    EXPECT_EQ(lists.focusedTip(), 1);
    EXPECT_EQ(rows(QStringLiteral("DOSYA_ID = 0 AND TIP = 2")),
              QStringLiteral("2/1/1/Can Er//Can Er/Şef"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}
