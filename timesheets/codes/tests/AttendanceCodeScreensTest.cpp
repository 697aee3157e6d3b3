/*
 * Drives the attendance code list, its record dialog, deleting, printing and the docked legend
 * against a real database, and checks what the widgets show as well as what the tables hold. Tests
 * add their own codes before they build the list, because the list reads the table when it is
 * created. Modal windows block the call that opens them, so a ModalDriver step or a
 * ScriptedDialogs answer has to be in place before the action is triggered. The global list of
 * built-in code texts, gMesaiKodlari, is shared by the tests, as is the FrmMesaiTurTanim pointer.
 */
#include "AppError.h"
#include "AttendanceCodes.h"
#include "DatabaseTest.h"
#include "GroupedDataSetModel.h"
#include "ModalDriver.h"
#include "ReportDataSets.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SlotMergeEnvironment.h"
#include "SqlDataSet.h"
#include "TFrmMesaiTurKaydi.h"
#include "TFrmMesaiTurTanim.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using testing::ElementsAre;

// Fixture that starts each test from the 42 built-in codes alone. The totals below follow from
// that: 42 plus one code added by the test gives the "43 Kayıt" that several tests expect.
class AttendanceCodeScreens : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the delete needs its database. Rows without a JEVID
        // are the users' own codes; built-in rows stay, together with any change a test made to
        // them.
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM MESAI_TUR WHERE JEVID IS NULL"));
    }

    // Inserts past the application's checks and returns the new MESAI_ID. JEVID is left null,
    // which makes it a user code, and SILINMEZ 0 leaves it deletable. A null group is allowed; the
    // cast gives the server a type for that null parameter.
    static int addUserCode(const QString &kod, const QVariant &grup = 7)
    {
        return scalar(QStringLiteral("INSERT INTO MESAI_TUR (KOD, ACIKLAMA, MESAI_GRUP_ID, "
                                     "ETKI_SEKLI, SILINMEZ) VALUES (:k, 'Eğitim', "
                                     "CAST(:g AS integer), 0, 0) RETURNING MESAI_ID"),
                      {{QStringLiteral(":k"), kod}, {QStringLiteral(":g"), grup}})
            .toInt();
    }
    // Moves the data set's cursor, which the list's actions and cellOf work from. A failed ASSERT
    // only leaves this helper, so the calling test would go on with the previous row focused.
    static void focusCode(TFrmMesaiTurTanim &list, const QString &field, const QVariant &value)
    {
        ASSERT_TRUE(list.QMesaiTur->locate(field, value)) << value.toString().toStdString();
    }
    // The grid cell of the focused code's field.
    static QModelIndex cellOf(TFrmMesaiTurTanim &list, const QString &field)
    {
        // Grid rows and data set rows differ because group captions take up grid rows, so the row
        // has to pass through gridRow. The column is the plain field index.
        return list.GridMesaiTur->model()->index(
            list.GroupedMesaiTur->gridRow(list.QMesaiTur->currentRow()),
            list.QMesaiTur->fieldIndex(field));
    }
    // Types into the grid cell as a user does: the first key opens the
    // editor, Enter hands the text over.
    static void typeIntoCell(TFrmMesaiTurTanim &list, const QString &field, const QString &text,
                             bool clearFirst = true)
    {
        QTableView *grid = list.GridMesaiTur;
        grid->setCurrentIndex(cellOf(list, field));
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit *line = nullptr;
        // The editor is a child of the viewport, and only the visible one counts; others may still
        // be waiting to be deleted.
        for (QLineEdit *editor : grid->viewport()->findChildren<QLineEdit *>())
            if (editor->isVisible())
                line = editor;
        // A locked cell opens no editor, and then nothing is typed. The test of built-in code 9
        // relies on this quiet return and compares the stored text afterwards.
        if (!line)
            return;
        // Without clearing, the new text would be added to the old one. With an empty text this
        // hands over an empty cell, which is how the missing code check is reached.
        if (clearFirst)
            line->clear();
        TypeText(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        // The view commits the editor and the list saves it, each from the event queue.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }
    static QString storedKod(int id)
    {
        return scalar(QStringLiteral("SELECT KOD FROM MESAI_TUR WHERE MESAI_ID = :i"),
                      {{QStringLiteral(":i"), id}})
            .toString();
    }
};

TEST_F(AttendanceCodeScreens, TheListGroupsTheCodesByTheirGroupAndCountsThem)
{
    // A code without a group, to show that such codes are still listed, under a caption of their
    // own.
    addUserCode(QStringLiteral("Q1"), QVariant());
    TFrmMesaiTurTanim list(true);
    QAbstractItemModelTester tester(list.GridMesaiTur->model());
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Puantaj Cetveli Mesai Tür Tanımları"));
    // 42 built-in codes and Q1; the caption rows are not counted.
    EXPECT_EQ(list.LblKayit->text(), QStringLiteral("43 Kayıt"));
    QStringList captions;
    QAbstractItemModel *model = list.GridMesaiTur->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (list.GroupedMesaiTur->isCaptionRow(row))
            captions << model->index(row, 0).data().toString();
    // Eleven captions: the ten stored groups and "Tanımsız" for the code with no group. The
    // comparison ignores order, so this test does not fix how the groups are sorted.
    EXPECT_THAT(captions, testing::UnorderedElementsAre("Askerlik", "Çalışma Günü", "Devamsızlık",
                                                        "Diğer Nedenler", "Doğum İzni", "Hastalık",
                                                        "Ölüm İzni", "Tanımsız", "Ücretli İzinler",
                                                        "Ücretsiz İzinler", "Yıllık İzin"));
    focusCode(list, QStringLiteral("KOD"), QStringLiteral("Q1"));
    EXPECT_EQ(list.QMesaiTur->asString(QStringLiteral("MESAI_GRUP")), QStringLiteral("Tanımsız"));

    // Only visible columns are gathered, in model order. The price-difference flag has no column
    // among them, although the data set carries the field.
    QStringList titles;
    for (int column = 0; column < model->columnCount(); ++column)
        if (!list.GridMesaiTur->isColumnHidden(column))
            titles << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_THAT(titles, ElementsAre("Mesai Kodu", "Açıklama", "Çalışılan Günden Sayılacak mı?",
                                    "Yemek Düşülecek mi?", "Yol Düşülecek mi?", "Renk"));
    focusCode(list, QStringLiteral("JEVID"), 6);
    // The grid shows the flags as words, not as the stored numbers.
    EXPECT_EQ(cellOf(list, QStringLiteral("ETKI_SEKLI")).data().toString(),
              QStringLiteral("Hayır"));
    EXPECT_EQ(cellOf(list, QStringLiteral("YEMEK_ETKI_SEKLI")).data().toString(),
              QStringLiteral("Evet"));
    for (const char *name : {"AcYeni", "AcDuzelt", "AcSil", "AcYazdir"})
        EXPECT_TRUE(list.findChild<QAction *>(QLatin1String(name))->isEnabled()) << name;
    EXPECT_EQ(list.AcYeni->text(), QStringLiteral("&Yeni"));
    EXPECT_EQ(list.AcDuzelt->text(), QStringLiteral("&Düzelt"));
}

TEST_F(AttendanceCodeScreens, TheDialogChecksInOrderRefusesMathCharactersAndOpensANewRow)
{
    TFrmMesaiTurTanim list(true);
    ScriptedDialogs dialogs;
    ModalDriver driver;
    // The step is registered before the action runs, because AcYeni does not return until the
    // dialog has closed. All checks on the open dialog therefore sit inside this function.
    driver.then(QStringLiteral("FrmMesaiTurKaydi"), [&dialogs](QWidget &window) {
        auto &record = static_cast<TFrmMesaiTurKaydi &>(window);
        EXPECT_EQ(record.windowTitle(), QStringLiteral("Ekle"));
        EXPECT_TRUE(record.ChkYeniKayit->isChecked());
        EXPECT_FALSE(record.ChkFFKesinti->isVisibleTo(&record));
        // The 20 colours of the colour table and one further entry.
        EXPECT_EQ(record.CbRenk->count(), 21);

        // Each save below stops at the first failing check and puts the focus on the box to be
        // filled. Filling one box at a time therefore walks through the checks in order: group,
        // code, then description.
        record.AcKaydet->trigger();
        EXPECT_EQ(record.focusWidget(), record.CbMesaiGrubu);
        record.CbMesaiGrubu->setCurrentIndex(record.CbMesaiGrubu->findText("Diğer Nedenler"));
        record.AcKaydet->trigger();
        EXPECT_EQ(record.focusWidget(), record.EdKod);
        // The mathematical character is refused while typing, and the whole box is emptied, the Q
        // included. This produces the third message, before any save is tried.
        TypeText(record.EdKod, QStringLiteral("Q+"));
        EXPECT_TRUE(record.EdKod->text().isEmpty());
        TypeText(record.EdKod, QStringLiteral("Q7"));
        record.AcKaydet->trigger();
        EXPECT_EQ(record.focusWidget(), record.EdAciklama);
        TypeText(record.EdAciklama, QStringLiteral("Kurs"));
        record.CbRenk->setCurrentIndex(record.CbRenk->findText(QStringLiteral("Turuncu")));
        record.AcKaydet->trigger();

        // Saved: a fresh row follows; a second "X" is the server's refusal.
        EXPECT_TRUE(record.EdKod->text().isEmpty());
        // The group is emptied as well, so it must be chosen again before the next code can pass
        // the checks.
        EXPECT_EQ(record.CbMesaiGrubu->currentIndex(), -1);
        record.CbMesaiGrubu->setCurrentIndex(0);
        // The built-in code "x" already exists, and the unique index takes both letters as the
        // same code. The dialog's own checks pass, so this refusal comes from the server.
        TypeText(record.EdKod, QStringLiteral("X"));
        TypeText(record.EdAciklama, QStringLiteral("Çift"));
        record.AcKaydet->trigger();
        // After a refused save the dialog stays open with the typed text, so the user can correct
        // it.
        EXPECT_TRUE(record.isVisible());
        EXPECT_EQ(record.EdKod->text(), QStringLiteral("X"));
        EXPECT_EQ(record.focusWidget(), record.EdKod);
        // The fifth message, after the four check texts. value() gives an empty string if there
        // are fewer, so the test fails here without reading past the end.
        const QString error = dialogs.texts().value(4);
        EXPECT_TRUE(error.startsWith(AttendanceCodes::SaveFailedText + QLatin1Char('\r')))
            << error.toStdString();
        EXPECT_THAT(error.toStdString(), testing::HasSubstr("ix_mesai_tur"));
        // Closes the dialog; until then the trigger below would not return.
        record.AcVazgec->trigger();
    });
    list.AcYeni->trigger();
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(
        dialogs.texts().mid(0, 4),
        (QStringList{AttendanceCodes::GroupMissingText, AttendanceCodes::CodeMissingText,
                     AttendanceCodes::MathCharacterText, AttendanceCodes::DescriptionMissingText}));
    EXPECT_EQ(dialogs.texts().size(), 5);
    // rowsOf joins the fields with "|" and writes null as "-". The new code thus has no owner and
    // no built-in number, and 5475327 is the stored value of "Turuncu".
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT KOD, ACIKLAMA, MESAI_GRUP_ID, ETKI_SEKLI, SILINMEZ, "
                                      "SAHIBI, JEVID, COLORID FROM MESAI_TUR WHERE JEVID IS NULL")),
                ElementsAre("Q7|Kurs|7|0|0|-|-|5475327"));
    // 42 built-in codes and Q7; the refused X has left no row in the count.
    EXPECT_EQ(list.LblKayit->text(), QStringLiteral("43 Kayıt"));
}

TEST_F(AttendanceCodeScreens, EditingABuiltInCodeLocksItsEffectsAndRenamesAtOnce)
{
    TFrmMesaiTurTanim list(true);
    // Which effect boxes are open for a built-in number. The cases take both ends of the range 35
    // to 38, the two fully locked codes 9 and 10, and 24 as a built-in code without locks.
    struct Case
    {
        int jevid;
        bool box, workedDay, meal;
    };
    for (const Case &c :
         {Case{9, false, false, false}, Case{10, false, false, false}, Case{35, true, false, true},
          Case{38, true, false, true}, Case{24, true, true, true}}) {
        focusCode(list, QStringLiteral("JEVID"), c.jevid);
        ModalDriver driver;
        driver.then(QStringLiteral("FrmMesaiTurKaydi"), [&c](QWidget &window) {
            auto &record = static_cast<TFrmMesaiTurKaydi &>(window);
            EXPECT_EQ(record.windowTitle(), QStringLiteral("Düzelt"));
            EXPECT_FALSE(record.ChkYeniKayit->isChecked());
            // A disabled group box disables the boxes in it, so for 9 and 10 all the flags read as
            // disabled. For 35 and 38 the group stays open and just the worked-day and
            // price-difference flags are locked.
            EXPECT_EQ(record.GbEtki->isEnabled(), c.box) << c.jevid;
            EXPECT_EQ(record.ChkCalisilanGun->isEnabled(), c.workedDay) << c.jevid;
            EXPECT_EQ(record.ChkFFKesinti->isEnabled(), c.workedDay) << c.jevid;
            EXPECT_EQ(record.ChkYemek->isEnabled(), c.meal) << c.jevid;
            // The code text itself can be changed in the dialog for each of these cases, even
            // where all effects are locked.
            EXPECT_TRUE(record.EdKod->isEnabled());
            record.AcVazgec->trigger();
        });
        list.AcDuzelt->trigger();
        EXPECT_TRUE(driver.done()) << c.jevid;
    }

    focusCode(list, QStringLiteral("JEVID"), 1);
    ModalDriver driver;
    driver.then(QStringLiteral("FrmMesaiTurKaydi"), [](QWidget &window) {
        auto &record = static_cast<TFrmMesaiTurKaydi &>(window);
        record.EdKod->clear();
        TypeText(record.EdKod, QStringLiteral("X1"));
        record.AcKaydet->trigger();
    });
    list.AcDuzelt->trigger();
    EXPECT_TRUE(driver.done());
    // Built-in code n has its text at index n - 1, so JEVID 1 is entry 0. The array must follow a
    // rename at once, without a restart.
    EXPECT_EQ(gMesaiKodlari[0], QStringLiteral("X1"));
    EXPECT_EQ(list.QMesaiTur->asString(QStringLiteral("KOD")), QStringLiteral("X1"));
    // Puts the built-in text back in the table, since SetUp deletes user codes only and would
    // leave the rename in place.
    sql(QStringLiteral("UPDATE MESAI_TUR SET KOD = 'x' WHERE JEVID = 1"));
}

TEST_F(AttendanceCodeScreens, InPlaceEditsPassTheChecksAndTheLocks)
{
    const int id = addUserCode(QStringLiteral("Q1"));
    TFrmMesaiTurTanim list(true);
    // The list must be shown, because typeIntoCell accepts only an editor that is visible.
    list.show();
    ScriptedDialogs dialogs;

    focusCode(list, QStringLiteral("MESAI_ID"), id);
    typeIntoCell(list, QStringLiteral("KOD"), QStringLiteral("Q2"));
    EXPECT_EQ(storedKod(id), QStringLiteral("Q2"));
    // Three refused edits in turn: an empty code, a mathematical character, and "x", which passes
    // the checks but collides with a built-in code on the server. Each gives one message, and the
    // stored code stays Q2.
    typeIntoCell(list, QStringLiteral("KOD"), QString());
    typeIntoCell(list, QStringLiteral("KOD"), QStringLiteral("Q*"));
    typeIntoCell(list, QStringLiteral("KOD"), QStringLiteral("x"));
    EXPECT_EQ(storedKod(id), QStringLiteral("Q2"));
    ASSERT_EQ(dialogs.texts().size(), 3);
    EXPECT_EQ(dialogs.texts()[0], AttendanceCodes::CodeMissingText);
    EXPECT_EQ(dialogs.texts()[1], AttendanceCodes::MathCharacterText);
    EXPECT_TRUE(dialogs.texts()[2].startsWith(AttendanceCodes::SaveFailedText));
    // The list, too, is back on the stored text and does not keep the refused one.
    EXPECT_EQ(list.QMesaiTur->asString(QStringLiteral("KOD")), QStringLiteral("Q2"));

    focusCode(list, QStringLiteral("JEVID"), 9);
    // Kept as a data set row, which is what cellEditable and commitCell expect, not a grid row.
    const int nine = list.QMesaiTur->currentRow();
    typeIntoCell(list, QStringLiteral("ACIKLAMA"), QStringLiteral("Başlamadı"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ACIKLAMA FROM MESAI_TUR WHERE JEVID = 9")).toString(),
              QStringLiteral("İşe Başlamadı"));
    EXPECT_FALSE(list.cellEditable(nine, QStringLiteral("KOD")));
    focusCode(list, QStringLiteral("JEVID"), 36);
    const int thirtySix = list.QMesaiTur->currentRow();
    EXPECT_FALSE(list.cellEditable(thirtySix, QStringLiteral("ETKI_SEKLI")));
    EXPECT_FALSE(list.cellEditable(thirtySix, QStringLiteral("FFKESINTI_ETKI_SEKLI")));
    EXPECT_TRUE(list.cellEditable(thirtySix, QStringLiteral("YEMEK_ETKI_SEKLI")));
    // Direct calls go round the editor and show that commitCell keeps the lock itself. Code 36
    // starts with worked day 1 and meal 0: the meal flag is saved as 1, while the 0 for the worked
    // day is not stored, giving "1|1".
    list.commitCell(thirtySix, QStringLiteral("YEMEK_ETKI_SEKLI"), 1);
    list.commitCell(thirtySix, QStringLiteral("ETKI_SEKLI"), 0);
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT ETKI_SEKLI, YEMEK_ETKI_SEKLI FROM MESAI_TUR "
                                      "WHERE JEVID = 36")),
                ElementsAre("1|1"));
    // The description of 36 remains open to typing; the lock covers just its two flags.
    typeIntoCell(list, QStringLiteral("ACIKLAMA"), QStringLiteral("Gece"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ACIKLAMA FROM MESAI_TUR WHERE JEVID = 36")).toString(),
              QStringLiteral("Gece"));
}

TEST_F(AttendanceCodeScreens, SilRefusesBuiltInAndUsedCodesAndAsksForTheRest)
{
    const int unused = addUserCode(QStringLiteral("Q1"));
    const int used = addUserCode(QStringLiteral("Q2"));
    // The code stands in a day cell of a timesheet, which makes it a code in use.
    sql(QStringLiteral("INSERT INTO PUANTAJ_1 (AD_SOYAD, G_5) VALUES ('Ali Veli', 'Q2')"));
    // With SILINMEZ cleared, the refusal has to come from the built-in number and not from this
    // flag.
    sql(QStringLiteral("UPDATE MESAI_TUR SET SILINMEZ = 0 WHERE JEVID = 12"));
    TFrmMesaiTurTanim list(true);

    {
        // Both refusals appear as plain messages and no question is asked. The block ends this
        // object before the next one starts its own record of dialogs.
        ScriptedDialogs dialogs;
        focusCode(list, QStringLiteral("JEVID"), 12);
        list.AcSil->trigger();
        focusCode(list, QStringLiteral("MESAI_ID"), used);
        list.AcSil->trigger();
        EXPECT_EQ(dialogs.texts(), (QStringList{AttendanceCodes::BuiltInDeleteText,
                                                AttendanceCodes::InUseDeleteText}));
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer(mrNo);
        focusCode(list, QStringLiteral("MESAI_ID"), unused);
        list.AcSil->trigger();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].header, QStringLiteral("Kayıt Silme İşlemi"));
        EXPECT_EQ(dialogs.shown()[0].text,
                  QStringLiteral("Seçili Mesai Tür Bilgisi Silinecek.\nBu silme işlemi geri "
                                 "alınamaz, ONAYLIYOR MUSUNUZ ?"));
    }
    // The No above left the row and the cursor alone, so Q1 is still focused and the same action
    // now deletes it.
    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    // A false text planted in the array: it can only turn back into "YM", the code of JEVID 3, if
    // the deletion reads the built-in texts again.
    gMesaiKodlari[2] = QStringLiteral("eski");
    list.AcSil->trigger();
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT KOD FROM MESAI_TUR WHERE JEVID IS NULL OR JEVID = 12 "
                                      "ORDER BY KOD")),
                ElementsAre("Q2", "YL"));
    EXPECT_EQ(gMesaiKodlari[2], QStringLiteral("YM"));
    EXPECT_EQ(list.LblKayit->text(), QStringLiteral("43 Kayıt"));
}

TEST_F(AttendanceCodeScreens, ThePrintFindsItsTemplateAndTheOpenListInSlot34)
{
    TFrmMesaiTurTanim list(true);
    list.show();
    ReportSlotInputs inputs;
    inputs.ilgiliForm = QStringLiteral("FrmMesaiTurTanim");
    const QString datasets =
        scalar(QStringLiteral("SELECT DATASET_LIST FROM RAPOR WHERE SABLON_ID = 1 AND "
                              "ILGILI_FORM = 'FrmMesaiTurTanim' AND TEMIN_TURU = 3 AND "
                              "SOZLESME_TIPI = 3 AND RAPOR_NO LIKE '%PuantajMesaiTurTanimlari%'"))
            .toString();
    // The later steps depend on this list, so the test stops here if the report row is missing or
    // names other slots.
    ASSERT_EQ(datasets, QStringLiteral("34,38"));
    SelectReportDataSets(datasets, inputs);
    // The print takes the data set of the open list itself, so it prints the rows the window
    // holds.
    EXPECT_EQ(ReportDataSet(34), list.QMesaiTur);

    SlotMergeEnvironment environment(ParseDataSetList(datasets));
    const QString merged = QString::fromLatin1(
        MergeRtf(scalar(QStringLiteral(
                            "SELECT RAPOR FROM RAPOR WHERE RAPOR_NO = 'PuantajMesaiTurTanimlari'"))
                     .toByteArray(),
                 environment));
    // One table row for the heading and 42 for the codes.
    EXPECT_EQ(merged.count(QStringLiteral("\\row")), 43); // the heading and every code
    EXPECT_THAT(merged.toStdString(), testing::HasSubstr("Hxb\\cell"));
    EXPECT_THAT(merged.toStdString(), testing::HasSubstr("Evet\\cell"));
    // In RTF \'fd is the byte FD in hexadecimal, which is the dotless ı in the Turkish code page.
    // The text reads "Kayıt sayısı: 42".
    EXPECT_THAT(merged.toStdString(), testing::HasSubstr("Kay\\'fdt say\\'fds\\'fd: 42"));
    // Slot 34 still refers to the data set of the local list, so the slots are cleared before that
    // list goes out of scope.
    ClearReportDataSets();
}

TEST_F(AttendanceCodeScreens, DockedTheListShowsTheSameRowsWithoutButtonsOrEditing)
{
    addUserCode(QStringLiteral("Q1"));
    // Created without a parent and deleted at the end by the test, which plays the timesheet that
    // owns the panel.
    auto *panel = new QWidget;
    TFrmMesaiTurTanim *docked = ShowMesaiTurTanim(false, panel);
    ASSERT_NE(docked, nullptr);
    EXPECT_EQ(FrmMesaiTurTanim.data(), docked);
    EXPECT_EQ(docked->parentWidget(), panel);
    // Asks whether the buttons would show if the list were shown, so the panel itself need not be
    // on the screen.
    EXPECT_FALSE(docked->PnlButonlar->isVisibleTo(docked));
    EXPECT_EQ(docked->QMesaiTur->recordCount(), 43);
    EXPECT_FALSE(docked->QMesaiTur->canModify());
    for (int row = 0; row < docked->QMesaiTur->recordCount(); ++row)
        for (const char *field : {"KOD", "ACIKLAMA", "ETKI_SEKLI", "COLORID"})
            ASSERT_FALSE(docked->cellEditable(row, QLatin1String(field))) << row;
    docked->QMesaiTur->locate(QStringLiteral("KOD"), QStringLiteral("Q1"));
    const int row = docked->QMesaiTur->currentRow();
    // Called directly, as if an editor had handed over a text. The read-only list has to ignore
    // it; the count of Q1 below shows that it did.
    docked->commitCell(row, QStringLiteral("KOD"), QStringLiteral("Q9"));
    ModalDriver driver;
    // If a dialog did open, this step would close it so that the test does not hang, and done()
    // would then report it.
    driver.then(QStringLiteral("FrmMesaiTurKaydi"), [](QWidget &window) { window.close(); });
    docked->AcYeni->trigger();
    docked->AcSil->trigger();
    docked->GridMesaiTur->doubleClicked(docked->GridMesaiTur->currentIndex());
    // Gives a dialog opened from the event queue the time to appear before its absence is checked.
    QTest::qWait(30);
    EXPECT_FALSE(driver.done());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM MESAI_TUR WHERE KOD = 'Q1'")).toInt(), 1);
    // The timesheet's legend is not the main window's list.
    EXPECT_THROW(ShowMesaiTurTanim(true), AppError);
    EXPECT_EQ(FrmMesaiTurTanim.data(), docked);
    // The docked list is a child of the panel and is freed with it; the global pointer clears
    // itself.
    delete panel;
    EXPECT_TRUE(FrmMesaiTurTanim.isNull());
}

} // namespace
