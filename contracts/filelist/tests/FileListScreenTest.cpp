/*
 * Drives the file list and the rights screen as a user would, with keys and actions, and checks
 * the messages, the session globals, the data module and the audit. ScriptedDialogs supplies the
 * answers to questions and records the texts, so it must exist before the step that asks. One test
 * runs the list modally with a ModalDriver; the others build a form directly and call OpenData
 * themselves. The fixture connects a recording host to the data module for the length of a test.
 */
#include "FileListFixture.h"
#include "FileListHooks.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "SessionHost.h"
#include "SqlDataSet.h"
#include "TFrmDosyaListesi.h"
#include "TFrmDosyaYetki.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// The main window's marks of the active file, as the data module sets them.
class RecordingHost : public SessionHost
{
public:
    void showFileKind(const FileKindDisplay &display) override { fileKind = display; }
    void showArchived(bool archived) override { archiveShown = archived; }
    FileKindDisplay fileKind;
    bool archiveShown = false;
};

class FileListScreenTest : public FileListFixture
{
protected:
    void SetUp() override
    {
        FileListFixture::SetUp();
        dm->setHost(&host);
    }
    // The host is a member of the test and dies with it, so the data module must not keep pointing
    // to it.
    void TearDown() override { dm->setHost(nullptr); }

    // Joins the listed file numbers into one text, sorted so that the list's own order does not
    // matter, as in "2024/1,2024/2". An empty list gives an empty text.
    static QString Listed(const TFrmDosyaListesi &form)
    {
        QStringList numbers;
        for (int row = 0; row < form.QDosya->recordCount(); ++row)
            numbers << form.QDosya
                           ->valueAt(row, form.QDosya->fieldIndex(QStringLiteral("DOSYA_NO")))
                           .toString();
        numbers.sort();
        return numbers.join(QLatin1Char(','));
    }

    RecordingHost host;
};

// The two questions asked before a deletion, in this order; the tests compare them character by
// character.
const QString kFirstDelete = QStringLiteral(
    "Seçili Dosya bilgisi Silinecek.\nBu silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?");
const QString kLastDelete =
    QStringLiteral("\nSeçili Dosya ve Dosyaya ait tüm detay bilgiler silinecek.\nBu silme işlemi "
                   "geri alınamaz, ONAYLIYOR MUSUNUZ ?");

// Follows a standard user from the full list through the search to the opened file. The
// colleague's file also has "Park" in its name and must stay out of every result.
TEST_F(FileListScreenTest, StandardUserSearchesAndOpensAFile)
{
    const int user = AddUser(QStringLiteral("ayse"), 3);
    const int colleague = AddUser(QStringLiteral("mehmet"), 3);
    AddFile(user, QStringLiteral("2024/1"), QStringLiteral("Okul temizliği"));
    // The line break in the name is there for the shown text: its two characters turn into two
    // spaces.
    const int wanted = AddFile(user, QStringLiteral("2024/2"), QStringLiteral("Park\r\nbakımı"));
    AddFile(colleague, QStringLiteral("2024/3"), QStringLiteral("Park bakımı"));
    LogInAs(user, 3);

    ScriptedDialogs dialogs;
    QString before, oneLetter, searched, shownName;
    ModalDriver driver;
    // The step is registered before ShowFileList because that call does not return until the list
    // closes. The values are copied out here and compared afterwards, when the form may be gone.
    driver.then(QStringLiteral("FrmDosyaListesi"), [&](QWidget &window) {
        auto &form = static_cast<TFrmDosyaListesi &>(window);
        before = Listed(form);
        auto *search = form.findChild<QLineEdit *>(QStringLiteral("EDArama"));
        TypeText(search, QStringLiteral("p"));
        oneLetter = Listed(form);
        TypeText(search, QStringLiteral("ark"));
        searched = Listed(form);
        shownName = form.QDosya->asString(QStringLiteral("ISIN_ADI_STR"));
        search->setFocus();
        // Return in the search box opens the current row and closes the list, so the opened file
        // must be the one that was searched for.
        QTest::keyClick(search, Qt::Key_Return);
    });
    ShowFileList(1);

    EXPECT_TRUE(driver.done());
    EXPECT_EQ(before, QStringLiteral("2024/1,2024/2"));
    EXPECT_EQ(oneLetter, before) << "one character does not filter";
    EXPECT_EQ(searched, QStringLiteral("2024/2"));
    EXPECT_EQ(shownName, QStringLiteral("Park  bakımı"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gDosyaID, wanted);
    EXPECT_EQ(gDosyaAcildi, 1);
    EXPECT_TRUE(dm->QDosya->isActive());
    EXPECT_EQ(dm->QDosya->asInt(QStringLiteral("DOSYA_ID")), wanted);
    EXPECT_EQ(gDosyaNo, QStringLiteral("2024/2"));
}

// Listing and entering are separate decisions: the file is visible to the user, but Return brings
// the refusal.
TEST_F(FileListScreenTest, SuspendedRightRefusesTheOpening)
{
    const int owner = AddUser(QStringLiteral("sahip"), 3);
    const int user = AddUser(QStringLiteral("askida"), 3);
    const int file = AddFile(owner, QStringLiteral("K-1"));
    sql(QStringLiteral(
            "INSERT INTO DOSYA_YETKI (DOSYA_ID, USER_ID, AKTIF, SILINMEZ) VALUES (:d, :u, 0, 0)"),
        {{QStringLiteral(":d"), file}, {QStringLiteral(":u"), user}});
    LogInAs(user, 3);

    ScriptedDialogs dialogs;
    TFrmDosyaListesi form(1);
    form.OpenData();
    ASSERT_EQ(Listed(form), QStringLiteral("K-1")) << "a suspended right still lists the file";
    QTest::keyClick(form.EDArama, Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("\"K-1\" Nolu Dosyaya Girme Yetkiniz Durdurulmuştur.\r"
                                         "Birim Yetkilisine Başvurunuz...")});
    // LogInAs left 0 here, and a refused opening must not change the session or open the data
    // module's file.
    EXPECT_EQ(gDosyaID, 0);
    EXPECT_FALSE(dm->QDosya->isActive());
}

// Runs the deletion twice, first with a No to the last question and then with two Yes answers, and
// watches the active file in both.
TEST_F(FileListScreenTest, DeleteAsksTwiceAndClosesTheActiveFile)
{
    LogInAs(1, 1);
    const int active = AddFile(1, QStringLiteral("AKTIF"));
    dm->OpenDosya(active);
    gDosyaID = active;
    // Any value other than 0 would do; it shows that the deletion clears this global together with
    // gDosyaID.
    gHakedisID = 99;
    TFrmDosyaListesi form(1);
    form.OpenData();
    ASSERT_EQ(form.QDosya->asInt(QStringLiteral("DOSYA_ID")), active)
        << "the active file is current";

    {
        ScriptedDialogs dialogs;
        // Yes then No: both questions appear, yet the file stays and remains active.
        dialogs.answer(mrYes).answer(mrNo);
        form.AcSil->trigger();
        EXPECT_EQ(dialogs.texts(), (QStringList{kFirstDelete, kLastDelete}));
        EXPECT_EQ(dialogs.shown().at(1).header, QStringLiteral("SON ONAY..??"));
        EXPECT_EQ(gDosyaID, active);
    }
    // The block above has ended, so its scripted dialogs are gone before these take over.
    ScriptedDialogs dialogs;
    dialogs.answer(mrYes).answer(mrYes);
    form.AcSil->trigger();
    EXPECT_EQ(gDosyaID, 0);
    EXPECT_EQ(gHakedisID, 0);
    EXPECT_EQ(Listed(form), QString());
    EXPECT_EQ(AuditRows(), QStringList{QStringLiteral("3|%1|AKTIF|DOSYA|Dosya Silme").arg(active)});
}

// gArsivde belongs to the active file, so archiving another row must leave it false even though
// that row leaves the list.
TEST_F(FileListScreenTest, ArchivingAnotherFileKeepsTheActiveFilesFlag)
{
    LogInAs(1, 1);
    const int active = AddFile(1, QStringLiteral("AKTIF"));
    const int other = AddFile(1, QStringLiteral("DIGER"));
    dm->OpenDosya(active);
    gDosyaID = active;
    gArsivde = false;
    TFrmDosyaListesi form(1);
    form.OpenData();
    // The list opens on the active file, so the cursor has to be moved to the other one first.
    form.QDosya->locate(QStringLiteral("DOSYA_ID"), other);

    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    form.AcArsiveGonder->trigger();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Arşivleme İşlemi|Seçili dosya arşive gönderilecektir,\n"
                                         "ONAYLIYOR MUSUNUZ ?")});
    EXPECT_FALSE(gArsivde);
    EXPECT_EQ(Listed(form), QStringLiteral("AKTIF"));
    EXPECT_EQ(AuditRows(),
              QStringList{QStringLiteral("4|%1|DIGER|DOSYA|Arşive Gönderme İşlemi").arg(other)});
}

// Covers both refusals of the rights screen and the choice of candidates.
TEST_F(FileListScreenTest, RightsScreenRefusesDuplicatesAndTheOwnersRow)
{
    const int owner = AddUser(QStringLiteral("sahip"), 3);
    const int manager = AddUser(QStringLiteral("mudur"), 2);
    // These two must be missing from the candidates: one belongs to unit 2, the other is inactive.
    AddUser(QStringLiteral("uzak"), 3, 2);
    AddUser(QStringLiteral("pasif"), 3, 1, 0);
    const int candidate = AddUser(QStringLiteral("aday"), 3);
    const int file = AddFile(owner, QStringLiteral("Y-1"));
    LogInAs(manager, 2);

    ScriptedDialogs dialogs;
    TFrmDosyaYetki form(file);
    ASSERT_TRUE(form.OpenData());
    QStringList candidates;
    for (int row = 0; row < form.QKullanici->recordCount(); ++row)
        candidates << form.QKullanici
                          ->valueAt(row, form.QKullanici->fieldIndex(QStringLiteral("USER_NAME")))
                          .toString();
    // SISTEM is not one of the users made here, so it is taken out before the comparison.
    candidates.removeAll(QStringLiteral("SISTEM"));
    EXPECT_EQ(candidates, (QStringList{QStringLiteral("aday"), QStringLiteral("mudur")}))
        << "active users of the file's unit, never the owner";

    form.QKullanici->locate(QStringLiteral("USER_ID"), candidate);
    form.AcEkle->trigger();
    form.QKullanici->locate(QStringLiteral("USER_ID"), candidate);
    // The second try for the same user must bring the message and leave the count at 1.
    form.AcEkle->trigger();
    EXPECT_EQ(RightRows(file, candidate), 1);
    form.QDosyaYetki->locate(QStringLiteral("USER_ID"), owner);
    form.AcSil->trigger();
    EXPECT_EQ(RightRows(file, owner), 1);
    EXPECT_EQ(
        dialogs.texts(),
        (QStringList{QStringLiteral("İşlemi Gerçekleştirilemedi..!\nSeçtiğiniz Kullanıcı, "
                                    "İlgili Dosya İçin Daha Önceden Yetkilendirilmiştir!"),
                     QStringLiteral("Bu Kullanıcı, Dosyayı Açan Kullanıcıdır Silemezsiniz.")}));
}

// Hides a column in one form and expects a second form to open with it hidden. The column without
// a saved change, KALANORAN, has to stay visible.
TEST_F(FileListScreenTest, ColumnLayoutIsKeptInTheUserFolder)
{
    QTemporaryDir folder;
    // The trailing slash is needed because file names are appended to this folder directly.
    gUserFolder = folder.path() + QLatin1Char('/');
    LogInAs(1, 1);
    AddFile(1, QStringLiteral("K-1"));
    const auto column = [](const TFrmDosyaListesi &form, const QString &field) {
        return form.QDosya->fieldIndex(field);
    };
    {
        // The first form gets its own block so that it has been closed and destroyed before the
        // second one opens.
        TFrmDosyaListesi form(1);
        form.OpenData();
        form.show();
        // TARIH is hidden and PROJE_NO shown from the start, so hiding PROJE_NO is a real change
        // from the default.
        EXPECT_TRUE(form.GRDosya->isColumnHidden(column(form, QStringLiteral("TARIH"))));
        EXPECT_FALSE(form.GRDosya->isColumnHidden(column(form, QStringLiteral("PROJE_NO"))));
        form.setColumnShown(QStringLiteral("PROJE_NO"), false);
        form.close();
    }
    EXPECT_TRUE(QFile::exists(gUserFolder + QStringLiteral("Veldangrset.ini")));
    TFrmDosyaListesi form(1);
    form.OpenData();
    form.show();
    EXPECT_TRUE(form.GRDosya->isColumnHidden(column(form, QStringLiteral("PROJE_NO"))));
    EXPECT_FALSE(form.GRDosya->isColumnHidden(column(form, QStringLiteral("KALANORAN"))));
    EXPECT_TRUE(form.GRDosya->isColumnHidden(column(form, QStringLiteral("USER_ID"))));
    form.close();
}

TEST_F(FileListScreenTest, NewAndEditGoThroughTheRecordFormHook)
{
    LogInAs(1, 1);
    const int file = AddFile(1, QStringLiteral("R-1"));
    // A file is made active on purpose, so that the later check can tell whether starting a new
    // one clears it.
    dm->OpenDosya(file);
    gDosyaID = file;
    QList<QList<int>> calls;
    // Stores gDosyaID as it stands during the call next to the three arguments. Editing gives
    // {file, 1, 0, file}, and a new file gives {0, 1, 0, 0}.
    SetOpenContractFileHook([&](int dosyaId, int mode, int page) {
        calls.append({dosyaId, mode, page, gDosyaID});
    });
    {
        TFrmDosyaListesi form(1);
        form.OpenData();
        form.AcDuzelt->trigger();
        form.AcYeni->trigger();
        EXPECT_EQ(form.result(), int(QDialog::Accepted)) << "the list closes for a new file";
    }
    // The hook refers to the local list of calls, so it is removed before that list goes out of
    // scope.
    SetOpenContractFileHook({});
    EXPECT_EQ(calls, (QList<QList<int>>{{file, 1, 0, file}, {0, 1, 0, 0}}))
        << "a new file starts with no active file";
    EXPECT_FALSE(dm->QDosya->isActive());
}

// The user is deleted while his file remains, which is the case OpenData answers with a message
// and false.
TEST_F(FileListScreenTest, RightsScreenRefusesAFileWhoseOwnerIsGone)
{
    const int owner = AddUser(QStringLiteral("gidecek"), 3);
    const int file = AddFile(owner, QStringLiteral("Y-2"));
    sql(QStringLiteral("DELETE FROM USERS WHERE USER_ID = :u"), {{QStringLiteral(":u"), owner}});
    LogInAs(1, 1);
    ScriptedDialogs dialogs;
    TFrmDosyaYetki form(file);
    EXPECT_FALSE(form.OpenData());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "Dosyanın Kullanıcısı Silinmiş. Dosya Yetkilendirilemez.")});
}

} // namespace
