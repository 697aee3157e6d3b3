/*
 * Checks the unit list, the unit record with its signature rows, and the editing of a unit's
 * letterhead in an outside program. Most tests queue a step for the record window, open the list,
 * trigger an action there and then compare the database with what the step entered. The record
 * window also has a signature mode, opened directly for the payment selected in the data module.
 * Signature rows of a unit not yet saved are held under the negative user id until the save hands
 * them over. Letterhead tests share the user folder: the editor command is read from its ini file
 * and the work file is created in it.
 */
#include "BirimStore.h"
#include "DataModuleTest.h"
#include "LetterheadEditor.h"
#include "ModalDriver.h"
#include "PdfConverter.h"
#include "RowVersion.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SignatureLists.h"
#include "SqlDataSet.h"
#include "TFrmBirim.h"
#include "TFrmBirimKaydi.h"
#include "UserFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gmock/gmock.h>
#include <utility>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// SetUp keeps this row while deleting the other units, and the files of a deleted unit are moved
// to it.
constexpr int kBuiltInUnit = 1;

class UnitScreens : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Signature rows and files are cleared before the units they refer to.
        sql(QStringLiteral("DELETE FROM BIRIM_KASE"));
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM BIRIM WHERE BIRIM_ID <> 1"));
        ASSERT_TRUE(folder_.isValid());
        // The closing slash is part of the value, because file names are appended to gUserFolder
        // directly.
        gUserFolder = folder_.path() + QLatin1Char('/');
        // Pending signature rows are stored under the negative of this id, here -7.
        gUserID = 7;
        // 1 gives the user the administrator's rights over all units; the test for an ordinary
        // user sets 2.
        gYetkiTipi = 1;
        gBirimID = kBuiltInUnit;
    }

    // The unit's name is made from its code, so B2 is called "B2 Birimi". Without a letterhead a
    // NULL typed as a string is bound, which leaves ANTET NULL rather than empty.
    static int AddUnit(const QString &code, const QVariant &antet = {})
    {
        return scalar(QStringLiteral("INSERT INTO BIRIM (KOD, BIRIM, ANTET, SAHIBI) "
                                     "VALUES (:k, :k || ' Birimi', :a, 1) RETURNING BIRIM_ID"),
                      {{QStringLiteral(":k"), code},
                       {QStringLiteral(":a"),
                        antet.isNull() ? QVariant(QMetaType(QMetaType::QString)) : antet}})
            .toInt();
    }
    static int AddFile(int birimId)
    {
        // Static for the same reason as a sequence: the numbers B-1, B-2 and so on do not repeat
        // within a run.
        static int number = 0;
        return scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, BIRIM_ID) VALUES (:n, :b) "
                                     "RETURNING DOSYA_ID"),
                      {{QStringLiteral(":n"), QStringLiteral("B-%1").arg(++number)},
                       {QStringLiteral(":b"), birimId}})
            .toInt();
    }
    // The file and payment ids decide what the row belongs to. File 0 without a payment is the
    // unit's default, a file without a payment is that file's template, and both together are the
    // rows of one payment. A negative unit id makes a pending row of a unit not yet saved. The
    // cast to int gives a NULL payment id a definite type.
    static void AddKase(int birimId, int dosyaId, const QVariant &hakedisId, const QString &name)
    {
        sql(QStringLiteral("INSERT INTO BIRIM_KASE (BIRIM_ID, DOSYA_ID, HAKEDIS_ID, SIRA_NO, TIP, "
                           "PERS_ADI_ASIL) VALUES (:b, :d, :h::int, 1, 3, :n)"),
            {{QStringLiteral(":b"), birimId},
             {QStringLiteral(":d"), dosyaId},
             {QStringLiteral(":h"), hakedisId},
             {QStringLiteral(":n"), name}});
    }
    // The text is placed straight after FROM, so it is a table name with an optional WHERE; values
    // go through params.
    static int Count(const QString &sqlText, const QVariantMap &params = {})
    {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + sqlText, params).toInt();
    }

    // Shows the unit list, lets the step act on it, then closes it.
    static void OnList(std::function<void(TFrmBirim &)> step, ModalDriver &driver)
    {
        // Uses first() because tests queue their record steps with then() before calling OnList,
        // although the list is the window that opens first.
        driver.first(QStringLiteral("FrmBirim"), [step](QWidget &window) {
            step(static_cast<TFrmBirim &>(window));
            if (window.isVisible())
                window.close();
        });
        ShowBirim();
        EXPECT_TRUE(driver.done()) << "never opened: " << driver.pending().toStdString();
    }

    // Appends a signature row with the name to the list of TIP 3 and posts it.
    static void AddSignatureRow(TFrmBirimKaydi &form, const QString &name)
    {
        // Only the name is set. The owner and SIRA_NO are left to the form, and the test on
        // pending rows checks both.
        SqlDataSet &list = form.Kaseler->list(KaseTipKontrolMuhendisi);
        list.append();
        list.setValue(QStringLiteral("PERS_ADI_ASIL"), name);
        // Until it is posted the new row is not in the table, where the tests count it.
        list.post();
    }

    // A new fixture object is made for each test, so every test gets its own folder, which
    // QTemporaryDir removes at the end.
    QTemporaryDir folder_;
};

TEST_F(UnitScreens, DeletingAUnitMovesItsFilesToTheBuiltInUnitAndTakesAllItsSignatureRows)
{
    const int unit = AddUnit(QStringLiteral("B2"));
    const int other = AddUnit(QStringLiteral("B3"));
    const int file = AddFile(unit);
    const int otherFile = AddFile(other);
    // One row of each kind for the doomed unit, and one of another unit that has to survive.
    AddKase(unit, 0, {}, QStringLiteral("Varsayılan"));
    AddKase(unit, file, {}, QStringLiteral("Dosya Şablonu"));
    AddKase(unit, file, 55, QStringLiteral("Hakediş"));
    AddKase(other, 0, {}, QStringLiteral("Kalır"));

    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    ModalDriver driver;
    OnList(
        [&](TFrmBirim &list) {
            ASSERT_TRUE(list.QBirim->locate(QStringLiteral("BIRIM_ID"), unit));
            list.acSil->trigger();
            // Three units less one: the built-in unit and B3 remain.
            EXPECT_EQ(list.QBirim->recordCount(), 2);
            EXPECT_EQ(list.LblKayitSayisi->text(), QStringLiteral("2 Kayıt"));
        },
        driver);

    EXPECT_THAT(dialogs.messages(),
                ElementsAre(QStringLiteral("Kayıt Silme İşlemi|Seçili Birim Bilgisi Silinecek.\n"
                                           "Bu silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?")));
    EXPECT_EQ(Count(QStringLiteral("BIRIM WHERE BIRIM_ID = :b"), {{QStringLiteral(":b"), unit}}),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BIRIM_ID FROM DOSYA WHERE DOSYA_ID = :d"),
                     {{QStringLiteral(":d"), file}})
                  .toInt(),
              kBuiltInUnit);
    // The file of the other unit must keep its unit; moving every file would pass the check before
    // this one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BIRIM_ID FROM DOSYA WHERE DOSYA_ID = :d"),
                     {{QStringLiteral(":d"), otherFile}})
                  .toInt(),
              other);
    EXPECT_EQ(
        Count(QStringLiteral("BIRIM_KASE WHERE BIRIM_ID = :b"), {{QStringLiteral(":b"), unit}}), 0);
    // Of the four rows added, only the default row of B3 is left.
    EXPECT_EQ(Count(QStringLiteral("BIRIM_KASE")), 1);
}

TEST_F(UnitScreens, TheBuiltInUnitIsNotDeletedAndNoStaysNo)
{
    const int unit = AddUnit(QStringLiteral("B2"));
    ScriptedDialogs dialogs;
    // Used up in order: mrOk closes the refusal for the built-in unit, mrNo answers the question
    // for B2.
    dialogs.answer(mrOk).answer(mrNo);
    ModalDriver driver;
    OnList(
        [&](TFrmBirim &list) {
            list.QBirim->locate(QStringLiteral("BIRIM_ID"), kBuiltInUnit);
            list.acSil->trigger();
            list.QBirim->locate(QStringLiteral("BIRIM_ID"), unit);
            list.acSil->trigger();
        },
        driver);
    ASSERT_EQ(dialogs.messages().size(), 2);
    // The text speaks of ownership, but a differing SAHIBI alone does not bring this refusal:
    // AddUnit stores 1 for B2 while the user is 7, and B2 still gets as far as the question.
    EXPECT_EQ(dialogs.texts().at(0), QStringLiteral("Sahibi olmadığınız bu birimi silemezsiniz!"));
    EXPECT_TRUE(dialogs.messages().at(1).startsWith(QStringLiteral("Kayıt Silme İşlemi|")));
    EXPECT_EQ(Count(QStringLiteral("BIRIM")), 2);
}

// The refusal comes before the built-in check, the question and the record.
TEST_F(UnitScreens, ANonAdministratorIsRefusedOnAnotherUnitBeforeAnyQuestion)
{
    const int own = AddUnit(QStringLiteral("B2"));
    gYetkiTipi = 2;
    gBirimID = own;
    ScriptedDialogs dialogs;
    ModalDriver driver;
    QString opened;
    // Expected to run once, for the user's own unit. If the record opened for one of the other
    // units, this step would be spent on it and the code read would not be B2.
    driver.then(QStringLiteral("FrmBirimKaydi"), [&](QWidget &window) {
        opened = static_cast<TFrmBirimKaydi &>(window).edit(QStringLiteral("KOD"))->text();
        window.close();
    });
    OnList(
        [&](TFrmBirim &list) {
            // B3 is inserted while the list is already open, so reopen is needed to load it;
            // locate alone would search the old rows.
            for (const int unit : {kBuiltInUnit, AddUnit(QStringLiteral("B3"))}) {
                list.reopen(unit);
                list.acDuzelt->trigger();
                list.acSil->trigger();
            }
            list.reopen(own);
            list.acDuzelt->trigger();
        },
        driver);
    EXPECT_EQ(opened, QStringLiteral("B2"));
    // The leading space belongs to the expected text.
    const QString noEdit =
        QStringLiteral(" Biriminiz Dışında Bir Birim Üzerinde Değişiklik Yapamazsınız..!");
    const QString noDelete = QStringLiteral(" Biriminiz Dışında Bir Birimi Silemezsiniz..!");
    // Two refusals for each of the two units and no question. For the built-in unit the delete
    // gives the message about another unit, not the one an administrator gets.
    EXPECT_THAT(dialogs.texts(), ElementsAre(noEdit, noDelete, noEdit, noDelete));
    EXPECT_EQ(Count(QStringLiteral("BIRIM")), 3);
}

TEST_F(UnitScreens, TheRecordRefusesAMissingCodeOrNameAndACodeAnotherUnitHas)
{
    const int unit = AddUnit(QStringLiteral("B2"));
    AddUnit(QStringLiteral("Iİ9"));
    ScriptedDialogs dialogs;
    ModalDriver driver;
    bool stayedOpen = false;
    driver.then(QStringLiteral("FrmBirimKaydi"), [&](QWidget &window) {
        auto &form = static_cast<TFrmBirimKaydi &>(window);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Düzelt"));
        EXPECT_FALSE(form.ChkYeniKayit->isChecked());
        // Fetching rows from the file's template belongs to signature mode and is not offered
        // here.
        EXPECT_FALSE(form.acKaseleriGetir->isVisible());
        form.edit(QStringLiteral("KOD"))->setText(QStringLiteral("  "));
        form.acKaydet->trigger();
        form.edit(QStringLiteral("KOD"))->setText(QStringLiteral("X1"));
        form.edit(QStringLiteral("BIRIM"))->setText(QStringLiteral(" "));
        // Moves away from the page with the name, so that the refusal has to bring it back.
        form.PageControl->setCurrentWidget(form.TsKaseler);
        form.acKaydet->trigger();
        EXPECT_EQ(form.PageControl->currentWidget(), form.TsBirimBilgileri);
        form.edit(QStringLiteral("BIRIM"))->setText(QStringLiteral("Yeni Ad"));
        form.edit(QStringLiteral("KOD"))->setText(QStringLiteral("ıi9"));
        form.acKaydet->trigger();
        stayedOpen = form.isVisible();
        // The unit's own code is accepted again, so the duplicate check leaves out the record
        // being edited.
        form.edit(QStringLiteral("KOD"))->setText(QStringLiteral("B2"));
        // A phone number keeps the spaces it is typed with; letters stay out.
        form.edit(QStringLiteral("TELEFON"))->clear();
        // The text is typed, not set: QLineEdit applies a validator to key input but not to
        // setText.
        TypeText(form.edit(QStringLiteral("TELEFON")), QStringLiteral("0312 555a 12 34"));
        form.acKaydet->trigger();
    });
    OnList(
        [&](TFrmBirim &list) {
            list.QBirim->locate(QStringLiteral("BIRIM_ID"), unit);
            list.acDuzelt->trigger();
            // The trigger returns once the record has closed, and the list must then show the new
            // name without being reopened by the test.
            EXPECT_EQ(list.QBirim->asString(QStringLiteral("BIRIM")), QStringLiteral("Yeni Ad"));
        },
        driver);
    EXPECT_TRUE(stayedOpen);
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Birim Kodunu Girmelisiniz!"),
                            QStringLiteral("Birim Adını Girmelisiniz!"),
                            QStringLiteral("ıi9 Birim Kodu ile bir kayıt mevcuttur.\r"
                                           "Lütfen Yeni Bir Kod Giriniz..!")));
    EXPECT_EQ(Count(QStringLiteral("BIRIM")), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TELEFON FROM BIRIM WHERE BIRIM_ID = :b"),
                     {{QStringLiteral(":b"), unit}})
                  .toString(),
              QStringLiteral("0312 555 12 34"));
}

// A second workstation of the same user keeps its pending rows: this form
// hands over and cleans up only the rows it added.
// Two workstations open one unit; the first saves. The second's save from its
// older read stores nothing; a unit deleted meanwhile gets its own message.
TEST_F(UnitScreens, SavingAUnitAnotherUserSavedOrDeletedIsRefused)
{
    // The unit of the first round stays in the table, so the second round uses another code.
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "saved");
        const int unit = AddUnit(deleted ? QStringLiteral("S2") : QStringLiteral("S1"));
        // Both copies are read before anything changes, so they start from the same stored version
        // of the row.
        UnitRecord mine = ReadUnit(unit);
        UnitRecord theirs = ReadUnit(unit);
        if (deleted) {
            sql(QStringLiteral("DELETE FROM BIRIM WHERE BIRIM_ID = :b"),
                {{QStringLiteral(":b"), unit}});
        } else {
            theirs.texts.insert(QStringLiteral("BIRIM"), QStringLiteral("İlk Kaydeden"));
            SaveUnit(theirs, {});
        }
        // The edit itself is valid; the save must fail only because the row has changed or gone
        // since it was read.
        mine.texts.insert(QStringLiteral("BIRIM"), QStringLiteral("İkinci"));
        try {
            SaveUnit(mine, {});
            // Reached only if no exception is thrown; without it a save that went through would
            // pass unnoticed.
            ADD_FAILURE() << "the save went through";
        } catch (const RowChangedError &e) {
            EXPECT_EQ(e.message(), deleted ? kRowDeletedText : kRowChangedText);
        }
        // For the deleted unit the list must be empty: the refused save must not bring the row
        // back.
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT BIRIM FROM BIRIM WHERE BIRIM_ID = :b"),
                         {{QStringLiteral(":b"), unit}}),
                  deleted ? QStringList() : QStringList{QStringLiteral("İlk Kaydeden")});
    }
}

// Follows the signature rows of a new unit through a save and a cancel in one window, while
// another workstation of the same user has a pending row under the same negative id.
TEST_F(UnitScreens, SignatureRowsOfANewUnitGoToItOnSaveAndAreDeletedOnCancel)
{
    // Plays the other workstation: a row under -7 that exists before the form opens.
    AddKase(-gUserID, 0, {}, QStringLiteral("Öteki İstasyon"));
    ScriptedDialogs dialogs;
    ModalDriver driver;
    int pendingWhileOpen = 0;
    int shownAfterReopen = 0;
    int lastSiraNo = 0;
    driver.then(QStringLiteral("FrmBirimKaydi"), [&](QWidget &window) {
        auto &form = static_cast<TFrmBirimKaydi &>(window);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Ekle"));
        EXPECT_TRUE(form.ChkYeniKayit->isChecked());
        form.edit(QStringLiteral("KOD"))->setText(QStringLiteral("B9"));
        form.edit(QStringLiteral("BIRIM"))->setText(QStringLiteral("Dokuzuncu"));
        form.PageControl->setCurrentWidget(form.TsKaseler);
        AddSignatureRow(form, QStringLiteral("Kaydedilen"));
        // Hands the one pending row over to the new unit, which replaces its id of -7 with the
        // real one.
        form.acKaydet->trigger();
        // The box was ticked: a fresh unit is open; its rows are cancelled.
        EXPECT_TRUE(form.edit(QStringLiteral("KOD"))->text().isEmpty());
        form.PageControl->setCurrentWidget(form.TsKaseler);
        AddSignatureRow(form, QStringLiteral("Vazgeçilen 1"));
        AddSignatureRow(form, QStringLiteral("Vazgeçilen 2"));
        // Leaving the page and coming back makes the form show its rows anew; the other station's
        // row must not turn up among them.
        form.PageControl->setCurrentWidget(form.TsBirimBilgileri);
        form.PageControl->setCurrentWidget(form.TsKaseler);
        SqlDataSet &list = form.Kaseler->list(KaseTipKontrolMuhendisi);
        shownAfterReopen = list.recordCount();
        list.last();
        // 2 shows that the numbering counts this form's rows only. Had the other station's row
        // been counted, the second row would be number 3.
        lastSiraNo = list.asInt(QStringLiteral("SIRA_NO"));
        // Counted before the cancel: two rows of this form and one of the other station. The saved
        // row no longer carries the negative id.
        pendingWhileOpen = Count(QStringLiteral("BIRIM_KASE WHERE BIRIM_ID = :b"),
                                 {{QStringLiteral(":b"), -gUserID}});
        form.acVazgec->trigger();
    });
    OnList([](TFrmBirim &list) { list.acYeni->trigger(); }, driver);

    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_EQ(pendingWhileOpen, 3);
    EXPECT_EQ(shownAfterReopen, 2);
    EXPECT_EQ(lastSiraNo, 2);
    const int saved = scalar(QStringLiteral("SELECT BIRIM_ID FROM BIRIM WHERE KOD = 'B9'")).toInt();
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(PERS_ADI_ASIL, ',') FROM BIRIM_KASE "
                                    "WHERE BIRIM_ID = :b AND DOSYA_ID = 0"),
                     {{QStringLiteral(":b"), saved}})
                  .toString(),
              QStringLiteral("Kaydedilen"));
    // The cancel has deleted the two rows it added and left the other station's alone; deleting by
    // user id would have taken all three.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(PERS_ADI_ASIL, ',') FROM BIRIM_KASE "
                                    "WHERE BIRIM_ID < 0"))
                  .toString(),
              QStringLiteral("Öteki İstasyon"));
}

// Signature mode edits the rows of the payment selected in the payment list,
// which need not be the active one, and can fetch them from the file's
// template.
TEST_F(UnitScreens, SignatureModeEditsTheSelectedPaymentsRowsAndFetchesTheFileTemplate)
{
    const int unit = AddUnit(QStringLiteral("B2"));
    const int file = AddFile(unit);
    sql(QStringLiteral("UPDATE DOSYA SET KASE_VAR = 1 WHERE DOSYA_ID = :d"),
        {{QStringLiteral(":d"), file}});
    // The start date also serves as the payment's number, so one text fills both columns.
    const auto addPayment = [&](const QString &start) {
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI) "
                                     "VALUES (:d, :s, :s::timestamp) RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":d"), file}, {QStringLiteral(":s"), start}})
            .toInt();
    };
    const int selected = addPayment(QStringLiteral("2024-01-01"));
    const int last = addPayment(QStringLiteral("2024-02-01"));
    // Three rows with different names, so the name shown tells which of them the form has loaded:
    // the template, the selected payment or the last one.
    AddKase(unit, file, {}, QStringLiteral("Şablon"));
    AddKase(unit, file, selected, QStringLiteral("Seçilen"));
    AddKase(unit, file, last, QStringLiteral("Son"));
    dm->OpenDosya(file);
    // Opening the file makes its last payment the active one; the test needs the selection below
    // to differ from it.
    ASSERT_EQ(gHakedisID, last);
    ASSERT_TRUE(dm->QHakedisListesi->locate(QStringLiteral("HAKEDIS_ID"), selected));

    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    ModalDriver driver;
    QStringList names;
    driver.then(QStringLiteral("FrmBirimKaydi"), [&](QWidget &window) {
        auto &form = static_cast<TFrmBirimKaydi &>(window);
        EXPECT_EQ(form.LblCapt->text(), QStringLiteral("Kaşe Bilgileri"));
        EXPECT_EQ(form.PageControl->currentWidget(), form.TsKaseler);
        EXPECT_FALSE(form.acKaydet->isVisible());
        // isVisibleTo asks whether the box would show with the form, so the answer does not depend
        // on whether its parents are on screen.
        EXPECT_FALSE(form.ChkYeniKayit->isVisibleTo(&form));
        EXPECT_EQ(form.acVazgec->text(), QStringLiteral("Kapat"));
        SqlDataSet &list = form.Kaseler->list(KaseTipKontrolMuhendisi);
        // Read once before and once after the fetch, so the two names show the payment's own row
        // being replaced by the template's.
        names << list.asString(QStringLiteral("PERS_ADI_ASIL"));
        form.acKaseleriGetir->trigger();
        names << list.asString(QStringLiteral("PERS_ADI_ASIL"));
        // In this mode the action only closes the window. The fetched rows stay stored, whereas
        // cancelling a new unit deletes its pending rows.
        form.acVazgec->trigger();
    });
    ShowBirimKaydi(false, true);
    // Closed before the checks, so that the file does not stay open if one of them fails.
    dm->CloseDosya();

    EXPECT_TRUE(driver.done());
    EXPECT_THAT(names, ElementsAre(QStringLiteral("Seçilen"), QStringLiteral("Şablon")));
    EXPECT_THAT(dialogs.messages(),
                ElementsAre(QStringLiteral(
                    "Kaşe Güncelleme|Ekrandaki kaşe bilgileri Silinecek, Sözleşme dosyasındaki "
                    "kaşe bilgileri yazılacaktır.\nBu işlem geri alınamaz, ONAYLIYOR MUSUNUZ ?")));
    // The template's row has been copied to the selected payment, not merely shown on the form.
    EXPECT_EQ(Count(QStringLiteral("BIRIM_KASE WHERE HAKEDIS_ID = :h AND PERS_ADI_ASIL = 'Şablon'"),
                    {{QStringLiteral(":h"), selected}}),
              1);
}

TEST_F(UnitScreens, TheWorkFileIsNamedByTheFirst10CharactersOfASafeCode)
{
    const struct
    {
        QString code;
        QString fileName;
    } cases[] = {
        {QStringLiteral("UZUNBIRIMKODU-2024"), QStringLiteral("Antet_UZUNBIRIMK.rtf")},
        {QStringLiteral("B1"), QStringLiteral("Antet_B1.rtf")},
        {QStringLiteral("../../x"), QStringLiteral("Antet_.._.._x.rtf")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LetterheadWorkFile(c.code), gUserFolder + c.fileName) << c.code.toStdString();
}

// Without a user folder the work file must not sit under a name in the
// shared temporary folder that another user could plant first.
TEST_F(UnitScreens, WithoutAUserFolderTheWorkFileIsInAPrivateTemporaryFolder)
{
    // Emptied for the one call only and restored before the checks, so a failing check cannot
    // leave the global empty.
    const QString userFolder = std::exchange(gUserFolder, QString());
    const QString workFile = LetterheadWorkFile(QStringLiteral("B1"));
    gUserFolder = userFolder;
    const QFileInfo folder(QFileInfo(workFile).absolutePath());
    EXPECT_EQ(QFileInfo(workFile).fileName(), QStringLiteral("Antet_B1.rtf"));
    EXPECT_NE(folder.absoluteFilePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    // The folder must lie below the temporary folder and, by the check before this one, not be
    // that folder itself.
    EXPECT_TRUE(folder.absoluteFilePath().startsWith(QDir::tempPath() + QLatin1Char('/')))
        << workFile.toStdString();
    ASSERT_TRUE(folder.isDir());
    // Qt reports the current user's rights in separate User bits beside the Owner bits, so those
    // are masked out. What is left must be the owner's three rights, with nothing for the group or
    // others.
    EXPECT_EQ(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The editor here ends at once without touching the file: what comes back
// is what was written, the empty report template for a unit without one.
TEST_F(UnitScreens, AUnitWithoutLetterheadStartsFromTheEmptyReportTemplate)
{
    // The row with TEMIN_TURU -1 is the one used as the empty template.
    sql(QStringLiteral("INSERT INTO RAPOR (TEMIN_TURU, RAPOR) VALUES (-1, :r)"),
        {{QStringLiteral(":r"), QByteArrayLiteral("{\\rtf1\\ansi Bos Sablon}")}});
    // The command "true" ends at once with success. The QSettings object is a temporary, so its
    // destructor has written the ini file before the editor reads it.
    QSettings(UserFolderIniPath(), QSettings::IniFormat)
        .setValue(kLetterheadEditorKey, QStringLiteral("true {DOSYA}"));
    // A NULL letterhead starts from the template; a stored one comes back as it is.
    for (const QVariant &antet : {QVariant(), QVariant(QStringLiteral("{\\rtf1 Eski}"))}) {
        LetterheadEditor editor;
        // Set up before the start, so that an editor that ends quickly is still noticed.
        QSignalSpy finished(&editor, &LetterheadEditor::finished);
        ASSERT_TRUE(editor.start(QStringLiteral("B1"), antet)) << editor.errorText().toStdString();
        ASSERT_TRUE(finished.wait(10000));
        EXPECT_EQ(finished.at(0).at(0).toString(),
                  antet.isNull() ? QStringLiteral("{\\rtf1\\ansi Bos Sablon}") : antet.toString());
        // The work file must already be gone once finished has been received.
        EXPECT_FALSE(QFile::exists(LetterheadWorkFile(QStringLiteral("B1"))));
    }
}

// LibreOffice itself rewrites the work file, in a profile of the editor's
// own, as a user saving the document would; the unit's save stores it.
TEST_F(UnitScreens, TheLetterheadMakesARoundTripThroughLibreOffice)
{
    // Fails the test when the office program is not installed, instead of letting it pass without
    // having run.
    ASSERT_FALSE(PdfConverter::officeProgram().isEmpty()) << "LibreOffice (soffice) is needed";
    const QString original = QStringLiteral("{\\rtf1\\ansi Antet Merhaba\\par}");
    const int unit = AddUnit(QStringLiteral("UZUNBIRIMKODU-2024"), original);
    const QString script = gUserFolder + QStringLiteral("edit.sh");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The script gets the office program, the profile and the work file as $1 to $3. It notes the
    // path it was given, converts into a separate folder because the result has the same name as
    // its source, and then moves it over the work file. With set -e a failed conversion stops it
    // before the move.
    file.write(QByteArrayLiteral(
        "set -e\n"
        "echo \"$3\" > \"$(dirname \"$3\")/edited-file.txt\"\n"
        "out=\"$(mktemp -d)\"\n"
        "\"$1\" --headless --norestore \"-env:UserInstallation=$2\" --convert-to rtf "
        "--outdir \"$out\" \"$3\" >/dev/null 2>&1\n"
        "mv \"$out\"/*.rtf \"$3\"\nrmdir \"$out\"\n"));
    // Closing writes the buffered script to disk before the shell reads it.
    file.close();
    // Only %1 and %2 are filled in here, both in one call so that a percent sign in a path is not
    // replaced again. {PROFIL} and {DOSYA} are left for the editor to fill in.
    QSettings(UserFolderIniPath(), QSettings::IniFormat)
        .setValue(kLetterheadEditorKey, QStringLiteral("sh \"%1\" \"%2\" {PROFIL} {DOSYA}")
                                            .arg(script, PdfConverter::officeProgram()));

    ScriptedDialogs dialogs;
    ModalDriver driver;
    QString preview;
    driver.then(QStringLiteral("FrmBirimKaydi"), [&](QWidget &window) {
        auto &form = static_cast<TFrmBirimKaydi &>(window);
        // The form shows the RTF source as plain text, control words included, so it can be
        // compared with the stored column.
        EXPECT_EQ(form.RichAntet->toPlainText(), original);
        QSignalSpy finished(form.letterheadEditor(), &LetterheadEditor::finished);
        form.acAntetDuzenle->trigger();
        // Allows two minutes, since LibreOffice has to create a new profile at its first start.
        EXPECT_TRUE(finished.wait(120000));
        preview = form.RichAntet->toPlainText();
        // The edited letterhead is only on the form until this save writes it to the unit.
        form.acKaydet->trigger();
    });
    OnList(
        [&](TFrmBirim &list) {
            list.QBirim->locate(QStringLiteral("BIRIM_ID"), unit);
            list.acDuzelt->trigger();
        },
        driver);

    EXPECT_THAT(dialogs.texts(), IsEmpty());
    QFile edited(gUserFolder + QStringLiteral("edited-file.txt"));
    ASSERT_TRUE(edited.open(QIODevice::ReadOnly));
    // The script's echo ends the path with a line break, which trimmed removes.
    EXPECT_EQ(QString::fromUtf8(edited.readAll()).trimmed(),
              gUserFolder + QStringLiteral("Antet_UZUNBIRIMK.rtf"));
    EXPECT_FALSE(QFile::exists(gUserFolder + QStringLiteral("Antet_UZUNBIRIMK.rtf")));
    const QString stored = scalar(QStringLiteral("SELECT ANTET FROM BIRIM WHERE BIRIM_ID = :b"),
                                  {{QStringLiteral(":b"), unit}})
                               .toString();
    // The exact RTF that LibreOffice writes is not fixed, so the checks ask only that it differs
    // from the original, is still RTF and keeps the words.
    EXPECT_NE(stored, original);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("{\\rtf1"))) << stored.left(80).toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("Antet Merhaba")));
    EXPECT_EQ(preview, stored);
}

TEST_F(UnitScreens, DeletingTheLetterheadIsStoredWithTheSave)
{
    const int unit = AddUnit(QStringLiteral("B2"), QStringLiteral("{\\rtf1 Eski}"));
    ModalDriver driver;
    driver.then(QStringLiteral("FrmBirimKaydi"), [&](QWidget &window) {
        auto &form = static_cast<TFrmBirimKaydi &>(window);
        // Empties the letterhead on the form; the save that follows carries this to the database.
        form.acAntetSil->trigger();
        EXPECT_TRUE(form.RichAntet->toPlainText().isEmpty());
        form.acKaydet->trigger();
    });
    OnList(
        [&](TFrmBirim &list) {
            list.QBirim->locate(QStringLiteral("BIRIM_ID"), unit);
            list.acDuzelt->trigger();
        },
        driver);
    // The column ends up NULL, not empty, the same state as a unit created without a letterhead,
    // so the next edit starts from the empty template again.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ANTET FROM BIRIM WHERE BIRIM_ID = :b"),
                       {{QStringLiteral(":b"), unit}})
                    .isNull());
}

} // namespace
