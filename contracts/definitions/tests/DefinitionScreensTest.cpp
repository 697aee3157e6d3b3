/*
 * Drives the job title, vehicle group and officials screens against the test database and checks
 * what the forms show as well as what the tables hold afterwards. A test fills its tables, queues
 * answers in ScriptedDialogs and hands a step to OnTanimlar() or OnGorevliler(), which runs it
 * inside the modal form and then closes that form. Answers are used in the order they were queued,
 * so the sequence has to match the dialogs that the step raises. The session globals choose rights
 * and mode, and SetUp() resets them along with the tables.
 */
#include "AppError.h"
#include "DatabaseTest.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetWriter.h"
#include "SqlDataSet.h"
#include "TFrmGorevlilerHavuzu.h"
#include "TacDsCustom.h"
#include "TanimlarStore.h"
#include "TfrmTanimlar.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <functional>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Gives every test empty tables and known session values, plus helpers that insert rows and run a
// step inside a modal screen.
class DefinitionScreens : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Tables that refer to others are emptied first: persons before the job titles in their
        // GOREV_ID, vehicles before the groups in their ARAC_GRUP_ID.
        for (const char *table : {"BORDRO_KISI_BILGILERI", "GOREV_TANIMLARI", "ARAC_HAVUZU",
                                  "ARAC_GRUP_TANIMLARI", "KURUMPERS", "BIRIM_KASE"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // These values mean that job titles can be edited, the Excel import is not offered and no
        // person is waiting for a title. Tests change them where they need something else.
        gYetkiTipi = 1;
        gSahibi = 1;
        gPersonelOzlukKisiler.clear();
    }

    // Appends RETURNING ID to get the new key, so the statement must not end in a semicolon or a
    // RETURNING of its own.
    static int Insert(const QString &statement, const QVariantMap &params = {})
    {
        return scalar(statement + QStringLiteral(" RETURNING ID"), params).toInt();
    }
    // SAHIBI is not given, so the row takes whatever default the column has.
    static int AddJobTitle(const QString &code, const QString &name)
    {
        return Insert(QStringLiteral("INSERT INTO GOREV_TANIMLARI (ISCO_KODU, GOREV_TANIMI) "
                                     "VALUES (:k, :n)"),
                      {{QStringLiteral(":k"), code}, {QStringLiteral(":n"), name}});
    }
    // The argument is everything after FROM, so it may carry a WHERE clause.
    static int Count(const QString &fromPart)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + fromPart).toInt();
    }

    // ShowTanimlar() blocks until the form closes, so the step is queued beforehand and runs from
    // inside the modal loop. If the form never opens, done() is false and the test fails.
    static void OnTanimlar(int page, const std::function<void(TfrmTanimlar &)> &step)
    {
        ModalDriver driver;
        driver.then(QStringLiteral("frmTanimlar"), [step](QWidget &window) {
            step(static_cast<TfrmTanimlar &>(window));
            // A step may have closed the form already, for example by picking a title.
            if (window.isVisible())
                window.close();
        });
        ShowTanimlar(page);
        EXPECT_TRUE(driver.done());
    }
    // The driver comes from the caller, who may have queued steps for windows opened later.
    // first() therefore puts this form's step ahead of them.
    static void OnGorevliler(const std::function<void(TFrmGorevlilerHavuzu &)> &step,
                             ModalDriver &driver)
    {
        driver.first(QStringLiteral("FrmGorevlilerHavuzu"), [step](QWidget &window) {
            step(static_cast<TFrmGorevlilerHavuzu &>(window));
            if (window.isVisible())
                window.close();
        });
        ShowGorevlilerHavuzu();
        EXPECT_TRUE(driver.done()) << "never opened: " << driver.pending().toStdString();
    }
};

// Both lists clear the rows that use an entry before it goes; a "No" at
// either question keeps everything.
TEST_F(DefinitionScreens, DeletingAUsedEntryClearsItsUsersFirstAndNoKeepsIt)
{
    // The two lists differ only in their names and texts. The used text is expected for an entry
    // that other rows refer to, the plain text for one that nobody uses.
    const struct
    {
        int page;
        QString table, usingTable, usingField, nameField, used, plain;
    } lists[] = {
        {0, QStringLiteral("GOREV_TANIMLARI"), QStringLiteral("BORDRO_KISI_BILGILERI"),
         QStringLiteral("GOREV_ID"), QStringLiteral("GOREV_TANIMI"),
         QStringLiteral("Bu Görev Tanımı Özlük Dosyasındaki Personellerde Kullanılmaktadır.\n"
                        "Silmek İstediğinizden Emin misiniz?"),
         QStringLiteral("Bu Görev Tanımını Silmek İstediğinizden Emin misiniz?")},
        {1, QStringLiteral("ARAC_GRUP_TANIMLARI"), QStringLiteral("ARAC_HAVUZU"),
         QStringLiteral("ARAC_GRUP_ID"), QStringLiteral("GRUP_ADI"),
         QStringLiteral("Bu Grup Adı Araç Havuzunda Kullanılmaktadır.\n"
                        "Silmek İstediğinizden Emin misiniz?"),
         QStringLiteral("Bu Grup Adını Silmek İstediğinizden Emin misiniz?")},
    };
    for (const auto &list : lists) {
        SCOPED_TRACE(list.table.toStdString());
        const auto add = [&](const QString &name) {
            return Insert(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (:n)").arg(list.table, list.nameField),
                {{QStringLiteral(":n"), name}});
        };
        const int used = add(QStringLiteral("Kullanılan"));
        const int kept = add(QStringLiteral("Kalan"));
        const int plain = add(QStringLiteral("Boşta"));
        // Gives the first entry two users and the second one; the third stays unused.
        for (int id : {used, used, kept})
            sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (:id)")
                    .arg(list.usingTable, list.usingField),
                {{QStringLiteral(":id"), id}});

        ScriptedDialogs dialogs;
        // In order: yes deletes the used entry, no keeps the second one, no keeps the unused one,
        // and yes then deletes it.
        dialogs.answer(mrYes).answer(mrNo).answer(mrNo).answer(mrYes);
        OnTanimlar(list.page, [&](TfrmTanimlar &form) {
            SqlDataSet &rows = list.page == 0 ? *form.QGorevTanimlari : *form.QAracGrup;
            TacDsCustom *sil = list.page == 0 ? form.NavGorev.sil : form.NavArac.sil;
            // The unused entry comes twice, to show that a "No" leaves it there to be deleted by
            // the next try.
            for (int id : {used, kept, plain, plain}) {
                // Each round finds its row again by ID, because a delete changes which row is
                // current.
                rows.locate(QStringLiteral("ID"), id);
                sil->trigger();
            }
            // Two of the three entries are gone.
            EXPECT_EQ(rows.recordCount(), 1);
        });

        EXPECT_THAT(dialogs.texts(), ElementsAre(list.used, list.used, list.plain, list.plain));
        // The rows that used the deleted entry are still there with the field emptied, so two are
        // null. The row using the kept entry is unchanged.
        const QString users = list.usingTable + QStringLiteral(" WHERE ") + list.usingField;
        EXPECT_EQ(Count(users + QStringLiteral(" IS NULL")), 2);
        EXPECT_EQ(Count(users + QStringLiteral(" = ") + QString::number(kept)), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(ID::text, ',') FROM ") + list.table)
                      .toString(),
                  QString::number(kept));
    }
}

// Saves three times: without a name, with blanks only and with a real name. The first two are
// refused and leave the row in insert state, so the same row can be completed and saved.
TEST_F(DefinitionScreens, AVehicleGroupNeedsANameBeforeItIsSaved)
{
    ScriptedDialogs dialogs;
    OnTanimlar(1, [](TfrmTanimlar &form) {
        EXPECT_EQ(form.LblCapt->text(), QStringLiteral("Araç Grup Tanımları"));
        // The label's name follows from GridArac, as the page builder derives it from the grid's
        // name.
        const auto *emptyText = form.findChild<QLabel *>(QStringLiteral("LblBosArac"));
        ASSERT_NE(emptyText, nullptr);
        EXPECT_EQ(emptyText->text(), QStringLiteral("< Tabloda Gösterilecek Kayıt Yok >"));
        // SetUp() emptied the table, so the text shows at first. It disappears as soon as a row is
        // appended, before anything is saved.
        EXPECT_TRUE(emptyText->isVisible());
        form.NavArac.yeni->trigger();
        EXPECT_FALSE(emptyText->isVisible());
        // The append has moved the focus to the first visible column, which is the name and not
        // the ID.
        EXPECT_EQ(form.GridArac->currentIndex().column(),
                  form.QAracGrup->fieldIndex(QStringLiteral("GRUP_ADI")));
        form.NavArac.kaydet->trigger();
        form.QAracGrup->setValue(QStringLiteral("GRUP_ADI"), QStringLiteral("   "));
        form.NavArac.kaydet->trigger();
        EXPECT_EQ(form.QAracGrup->state(), SqlDataSet::State::Insert);
        form.QAracGrup->setValue(QStringLiteral("GRUP_ADI"), QStringLiteral("Kamyon"));
        form.NavArac.kaydet->trigger();
    });
    // Two refusals, two messages; the third save raises none.
    const QString refused = QStringLiteral("Kayıt yapabilmeniz için Grup Adı giriniz !");
    EXPECT_THAT(dialogs.texts(), ElementsAre(refused, refused));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(GRUP_ADI, ',') FROM ARAC_GRUP_TANIMLARI"))
                  .toString(),
              QStringLiteral("Kamyon"));
}

TEST_F(DefinitionScreens, ClosingWithATypedRowAsksAndKeepsItOnYes)
{
    ScriptedDialogs dialogs;
    // An answer to the closing question, the number of rows expected in the table afterwards, and
    // whether the form remains open.
    struct Case
    {
        int answer;
        int stored;
        bool staysOpen;
    };
    // Cancel stays in the form, no closes and drops the row, yes closes and stores it. The row is
    // deleted at the start of each round, so one case cannot affect the count of the next.
    for (const Case c : {Case{mrCancel, 0, true}, Case{mrNo, 0, false}, Case{mrYes, 1, false}}) {
        sql(QStringLiteral("DELETE FROM GOREV_TANIMLARI WHERE GOREV_TANIMI = 'Bahçıvan'"));
        OnTanimlar(0, [&](TfrmTanimlar &form) {
            form.NavGorev.yeni->trigger();
            const int row = form.QGorevTanimlari->currentRow();
            // Types into the grid like a user, which leaves an unsaved row behind for the closing
            // question.
            TypeIntoCell(form.GridGorev,
                         form.GridGorev->model()->index(
                             row, form.QGorevTanimlari->fieldIndex(QStringLiteral("GOREV_TANIMI"))),
                         QStringLiteral("Bahçıvan"));
            dialogs.answer(c.answer);
            form.acClose->trigger();
            EXPECT_EQ(form.isVisible(), c.staysOpen) << c.answer;
            // After a cancelled close the row is still pending. It is dropped here, so that the
            // helper's own close() does not raise the question again with no answer queued.
            if (form.isVisible())
                form.QGorevTanimlari->cancel();
        });
        // The recorded message joins the title and the text with a bar.
        EXPECT_EQ(dialogs.messages().last(),
                  QStringLiteral("Çıkış İşlemi|Yaptığınız değişiklikler henüz kayıt "
                                 "edilmemiştir.\nKayıt Edilsin Mi ?"));
        EXPECT_EQ(Count(QStringLiteral("GOREV_TANIMLARI WHERE GOREV_TANIMI = 'Bahçıvan'")),
                  c.stored)
            << c.answer;
    }
}

TEST_F(DefinitionScreens, InPickModeTheListIsReadOnlyAndADoubleClickHandsTheTitleToThePerson)
{
    AddJobTitle(QStringLiteral("1111"), QStringLiteral("Birinci"));
    const int picked = AddJobTitle(QStringLiteral("2222"), QStringLiteral("İkinci"));
    const int person = Insert(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (ADISOYADI) "
                                             "VALUES ('Ayşe')"));
    // Plays the part of the personnel screen's dataset. It names its update table so that the
    // picked title can be posted at the end.
    SqlDataSet persons(QStringLiteral("SELECT * FROM BORDRO_KISI_BILGILERI"));
    persons.setUpdateTable(QStringLiteral("BORDRO_KISI_BILGILERI"), QStringLiteral("ID"));
    persons.open();

    // Outside pick mode the administrator edits and others only look.
    for (int rights : {1, 3}) {
        // Right 1 may edit and right 3 may not; neither is pick mode, as the person pointer is
        // still null.
        gYetkiTipi = rights;
        OnTanimlar(0, [rights](TfrmTanimlar &form) {
            EXPECT_FALSE(form.pickMode());
            EXPECT_EQ(form.NavGorev.yeni->isEnabled(), rights == 1);
            EXPECT_EQ(form.GridGorev->editTriggers() == QAbstractItemView::NoEditTriggers,
                      rights != 1);
        });
    }

    gYetkiTipi = 1;
    gPersonelOzlukKisiler = &persons;
    // Noted inside the step, because the helper closes the form anyway and the form no longer
    // exists once OnTanimlar() returns.
    bool closedByPick = false;
    OnTanimlar(0, [&](TfrmTanimlar &form) {
        EXPECT_TRUE(form.pickMode());
        EXPECT_TRUE(form.NavGorev.panel->isHidden());
        EXPECT_EQ(form.GridGorev->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(form.NavGorev.yeni->isEnabled());
        form.QGorevTanimlari->locate(QStringLiteral("ID"), picked);
        // Emits the signal directly in place of a mouse event; the title handed over is the
        // dataset's current row, set by locate() just before.
        emit form.GridGorev->doubleClicked(form.GridGorev->currentIndex());
        closedByPick = !form.isVisible();
    });
    EXPECT_TRUE(closedByPick);
    // Picking only changes the person row in memory; the table gets the title with the post() that
    // follows.
    EXPECT_EQ(persons.state(), SqlDataSet::State::Edit);
    EXPECT_EQ(persons.value(QStringLiteral("GOREV_ID")).toInt(), picked);
    persons.post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GOREV_ID FROM BORDRO_KISI_BILGILERI WHERE ID = :p"),
                     {{QStringLiteral(":p"), person}})
                  .toInt(),
              picked);
}

// The typed text is matched as it stands inside the focused column, letter
// case aside the Turkish way; blanks show everything.
TEST_F(DefinitionScreens, TheSearchFiltersTheFocusedColumnByTheTextAsTyped)
{
    // The entries hold the characters that could go wrong in a filter: the wildcards % and _, an
    // apostrophe, and the dotted and dotless Turkish i.
    AddJobTitle(QStringLiteral("2141"), QStringLiteral("Makine Mühendisi"));
    AddJobTitle(QStringLiteral("5_12"), QStringLiteral("Aşçı %50"));
    AddJobTitle(QStringLiteral("7412"), QStringLiteral("IŞIK Teknisyeni"));
    AddJobTitle(QStringLiteral("9312"), QStringLiteral("O'Brien Usta"));
    // Expected matches per column and text. A percent sign finds only the name that contains one,
    // 41 finds 2141 and 7412 among the codes but no name, and three blanks leave all four rows.
    const struct
    {
        QString field, typed;
        int shown;
    } cases[] = {
        {QStringLiteral("GOREV_TANIMI"), QStringLiteral("%"), 1},
        {QStringLiteral("GOREV_TANIMI"), QStringLiteral("ışık"), 1},
        {QStringLiteral("GOREV_TANIMI"), QStringLiteral("o'b"), 1},
        {QStringLiteral("GOREV_TANIMI"), QStringLiteral("   "), 4},
        {QStringLiteral("GOREV_TANIMI"), QStringLiteral("41"), 0},
        {QStringLiteral("ISCO_KODU"), QStringLiteral("41"), 2},
        {QStringLiteral("ISCO_KODU"), QStringLiteral("_"), 1},
    };
    OnTanimlar(0, [&](TfrmTanimlar &form) {
        for (const auto &c : cases) {
            // The box is cleared before the column is chosen, because the previous text may have
            // filtered out every row and there would be no cell to focus.
            form.EdAra->clear();
            // Focusing a cell is what selects the search column, so it has to happen before the
            // typing.
            form.GridGorev->setCurrentIndex(
                form.GridGorev->model()->index(0, form.QGorevTanimlari->fieldIndex(c.field)));
            TypeText(form.EdAra, c.typed);
            EXPECT_EQ(form.QGorevTanimlari->recordCount(), c.shown)
                << c.field.toStdString() << " " << c.typed.toStdString();
            // The count label has to follow the filter, not the size of the table.
            EXPECT_EQ(form.LblKayitSayisi->text(),
                      QString::number(c.shown) + QStringLiteral(" Kayıt"));
        }
        // Enter walks the visible cells: the name after the code, then the
        // next row's code.
        form.EdAra->clear();
        const int code = form.QGorevTanimlari->fieldIndex(QStringLiteral("ISCO_KODU"));
        const int name = form.QGorevTanimlari->fieldIndex(QStringLiteral("GOREV_TANIMI"));
        form.GridGorev->setCurrentIndex(form.GridGorev->model()->index(0, code));
        QTest::keyClick(form.GridGorev, Qt::Key_Return);
        EXPECT_EQ(form.GridGorev->currentIndex(), form.GridGorev->model()->index(0, name));
        QTest::keyClick(form.GridGorev, Qt::Key_Return);
        EXPECT_EQ(form.GridGorev->currentIndex(), form.GridGorev->model()->index(1, code));
    });
}

// A workbook with the header row, a code written as a number, padded
// cells, rows without code or name and a code repeated further down.
TEST_F(DefinitionScreens, ReimportingTheOccupationListAddsNothingTwice)
{
    // This code also appears in the workbook, so the import must leave the existing entry alone
    // and add no second one.
    const int own = AddJobTitle(QStringLiteral("3112"), QStringLiteral("Kendi Kaydım"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meslekler.xlsx"));
    {
        // The block ends the writer's life before the import opens the same path.
        SpreadsheetWriter book(path);
        book.writeText(1, 1, QStringLiteral("ISCO_KODU"));
        book.writeText(1, 2, QStringLiteral("GOREV_TANIMI"));
        // A numeric cell here and the text 2141 in the last row have to count as the same code.
        book.writeNumber(2, 1, Decimal(2141));
        book.writeText(2, 2, QStringLiteral(" Makine Mühendisi "));
        book.writeText(3, 1, QStringLiteral(" 7412.01 "));
        // The quote and the SQL after it must be stored as ordinary text, which the final query
        // confirms.
        book.writeText(3, 2, QStringLiteral("Elektrikçi'; DROP TABLE GOREV_TANIMLARI;--"));
        // This row has no code and the next has only blanks for a name; both are skipped.
        book.writeText(4, 2, QStringLiteral("Kodsuz"));
        book.writeText(5, 1, QStringLiteral("9999"));
        book.writeText(5, 2, QStringLiteral("  "));
        book.writeText(6, 1, QStringLiteral("3112"));
        book.writeText(6, 2, QStringLiteral("Var Olan"));
        book.writeText(7, 1, QStringLiteral("2141"));
        book.writeText(7, 2, QStringLiteral("Tekrar"));
        book.save();
    }

    // With 0 the form offers the import in the grid's context menu.
    gSahibi = 0;
    ScriptedDialogs dialogs;
    // The same list twice adds nothing the second time; a cancelled choice
    // imports nothing.
    dialogs.answerFile(path).answerFile(path).answerFile({});
    OnTanimlar(0, [&](TfrmTanimlar &form) {
        EXPECT_EQ(form.GridGorev->contextMenuPolicy(), Qt::ActionsContextMenu);
        EXPECT_EQ(form.GridGorev->actions(), QList<QAction *>{form.acMeslekListesiAl});
        for (int i = 0; i < 3; ++i)
            form.acMeslekListesiAl->trigger();
        // The entry that was there before plus 2141 and 7412.01; the two later runs add nothing.
        EXPECT_EQ(form.QGorevTanimlari->recordCount(), 3);
        EXPECT_EQ(form.LblKayitSayisi->text(), QStringLiteral("3 Kayıt"));
    });
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    // The cancelled choice is counted too, so the dialog was opened each time.
    ASSERT_EQ(dialogs.fileChoices().size(), 3);
    EXPECT_EQ(dialogs.fileChoices()[0].filter, QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
    // Cells arrive trimmed, the first of two equal codes wins, and imported rows get SAHIBI 0. The
    // existing entry is excluded by its ID.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(ISCO_KODU || '|' || GOREV_TANIMI || '|' || "
                                    "SAHIBI, ',' ORDER BY ID) FROM GOREV_TANIMLARI WHERE ID <> :o"),
                     {{QStringLiteral(":o"), own}})
                  .toString(),
              QStringLiteral("2141|Makine Mühendisi|0,"
                             "7412.01|Elektrikçi'; DROP TABLE GOREV_TANIMLARI;--|0"));

    gSahibi = 1;
    OnTanimlar(0, [](TfrmTanimlar &form) {
        EXPECT_NE(form.GridGorev->contextMenuPolicy(), Qt::ActionsContextMenu);
    });
}

// A header naming no column stops the import at the first row that reaches
// it, after the rows before; the other cells of a row are taken only when
// they hold something.
TEST_F(DefinitionScreens, TheImportTakesOnlyFilledCellsAndStopsAtAnUnknownHeader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meslekler.xlsx"));
    {
        SpreadsheetWriter book(path);
        // The last heading matches no field. Only the third data row has a cell under it, so the
        // two rows before it can be imported.
        const QStringList header = {QStringLiteral("ISCO_KODU"), QStringLiteral("GOREV_TANIMI"),
                                    QStringLiteral("SAHIBI"), QStringLiteral("YOK_BOYLE")};
        for (int c = 0; c < header.size(); ++c)
            book.writeText(1, c + 1, header[c]);
        book.writeText(2, 1, QStringLiteral("1000"));
        book.writeText(2, 2, QStringLiteral("Birinci"));
        book.writeText(3, 1, QStringLiteral("2000"));
        book.writeText(3, 2, QStringLiteral("İkinci"));
        // Text in a number column does not stop the import: the row is stored with SAHIBI 0, as
        // the last check shows.
        book.writeText(3, 3, QStringLiteral("sayı değil"));
        book.writeText(4, 1, QStringLiteral("3000"));
        book.writeText(4, 2, QStringLiteral("Üçüncü"));
        book.writeText(4, 4, QStringLiteral("x"));
        book.save();
    }
    // Calls the import directly on a dataset of its own, so that the exception reaches the test
    // and not the form's error handling.
    SqlDataSet titles(QStringLiteral("SELECT * FROM GOREV_TANIMLARI"));
    titles.setUpdateTable(QStringLiteral("GOREV_TANIMLARI"), QStringLiteral("ID"));
    titles.open();
    SpreadsheetReader book(path);
    EXPECT_THROW(ImportJobTitles(book.sheet(0), titles), AppError);
    // The failing row stays unposted in insert state, while the rows before it are already in the
    // table.
    EXPECT_EQ(titles.state(), SqlDataSet::State::Insert);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT string_agg(ISCO_KODU || '|' || SAHIBI, ',' ORDER BY ID) "
                              "FROM GOREV_TANIMLARI"))
            .toString(),
        QStringLiteral("1000|0,2000|0"));
}

// Adds officials and the signature rows that refer to them by name, not by ID.
class OfficialsPool : public DefinitionScreens
{
protected:
    static void AddOfficial(const QString &name, const QString &title)
    {
        sql(QStringLiteral("INSERT INTO KURUMPERS (PERSADI, UNVAN) VALUES (:n, :u)"),
            {{QStringLiteral(":n"), name}, {QStringLiteral(":u"), title}});
    }
    // The names are variants so that a test can pass null for either one; the titles are fixed.
    static void AddSignatureRow(int siraNo, const QVariant &principal, const QVariant &deputy)
    {
        sql(QStringLiteral("INSERT INTO BIRIM_KASE (SIRA_NO, PERS_ADI_ASIL, PERS_UNV_ASIL, "
                           "PERS_ADI_YEDEK, PERS_UNV_YEDEK, GRV_ASIL) VALUES (:s, :a, 'Müdür', "
                           ":y, 'Şef', 'Onaylayan')"),
            {{QStringLiteral(":s"), siraNo},
             {QStringLiteral(":a"), principal},
             {QStringLiteral(":y"), deputy}});
    }
    // Puts the whole table into one string, such as 1:principal/deputy/title, ordered by number.
    // COALESCE is needed because joining a null makes the whole text null, and string_agg would
    // then drop the row.
    static QString SignatureRows()
    {
        return scalar(QStringLiteral(
                          "SELECT string_agg(SIRA_NO || ':' || COALESCE(PERS_ADI_ASIL, '-') || '/' "
                          "|| COALESCE(PERS_ADI_YEDEK, '-') || '/' || PERS_UNV_ASIL, ',' ORDER BY "
                          "SIRA_NO) FROM BIRIM_KASE"))
            .toString();
    }
    // Deletes whichever row is current, so the name has to be in the list for locate() to land on
    // it.
    static void DeleteOn(TFrmGorevlilerHavuzu &form, const QString &name)
    {
        form.QKurumPers->locate(QStringLiteral("PERSADI"), name);
        form.acSil->trigger();
    }
};

// Compared in full with the recorded text, including the \r here and the \n in the next constant.
const QString kDeleteOfficial = QStringLiteral(
    "Seçili görevliye ait bilgiler silinecek.\rBu silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?");
const QString kInSignatures =
    QStringLiteral("Bu Kişi Kaşe Şablonlarında Bulunuyor.\nSilmek İstediğinizden Emin misiniz?");

// Row 1 loses its principal but keeps the deputy. Row 2 has the deleted name on both sides and
// disappears. Row 3 matches in lower case as well and loses its deputy. Row 4 had no names from
// the start and did not refer to the official, so it stays.
TEST_F(OfficialsPool, DeletingAnOfficialKeepsRowsWithTheOtherNameAndDropsThoseLeftEmpty)
{
    AddOfficial(QStringLiteral("Ali Kaya"), QStringLiteral("Müdür"));
    AddOfficial(QStringLiteral("Veli Can"), QStringLiteral("Şef"));
    AddOfficial(QStringLiteral("Boşta Kişi"), QStringLiteral("Memur"));
    AddSignatureRow(1, QStringLiteral("Ali Kaya"), QStringLiteral("Veli Can"));
    AddSignatureRow(2, QStringLiteral("Ali Kaya"), QStringLiteral("Ali Kaya"));
    AddSignatureRow(3, QStringLiteral("Veli Can"), QStringLiteral("ali kaya"));
    AddSignatureRow(4, QVariant(), QVariant());

    ScriptedDialogs dialogs;
    // Ali: confirm, then "No" at the signature question; again with Yes twice;
    // the unlisted official goes after the first question.
    dialogs.answer(mrYes).answer(mrNo).answer(mrYes).answer(mrYes).answer(mrYes);
    ModalDriver driver;
    OnGorevliler(
        [](TFrmGorevlilerHavuzu &form) {
            DeleteOn(form, QStringLiteral("Ali Kaya"));
            // The "No" at the second question keeps the official, although the first was answered
            // with yes.
            EXPECT_EQ(form.QKurumPers->recordCount(), 3);
            DeleteOn(form, QStringLiteral("Ali Kaya"));
            DeleteOn(form, QStringLiteral("Boşta Kişi"));
            EXPECT_EQ(form.QKurumPers->recordCount(), 1);
        },
        driver);

    EXPECT_THAT(dialogs.texts(), ElementsAre(kDeleteOfficial, kInSignatures, kDeleteOfficial,
                                             kInSignatures, kDeleteOfficial));
    // Only the names are cleared; the title next to a cleared principal remains.
    EXPECT_EQ(SignatureRows(), QStringLiteral("1:-/Veli Can/Müdür,3:Veli Can/-/Müdür,4:-/-/Müdür"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(PERSADI, ',') FROM KURUMPERS")).toString(),
              QStringLiteral("Veli Can"));
}

// The staff dialog opens on top of the list, so its step is queued first and runs while the list's
// own step is still waiting in trigger().
TEST_F(OfficialsPool, EditingOpensTheStaffDialogOnTheRowAndTheListIsReadAgain)
{
    AddOfficial(QStringLiteral("Zeynep Ak"), QStringLiteral("Mühendis"));
    ModalDriver driver;
    QString editedName;
    driver.then(QStringLiteral("frmPersonelDetay"), [&](QWidget &window) {
        // The name is copied now because the dialog is gone by the time it is compared.
        editedName = window.findChild<QLineEdit *>(QStringLiteral("EDPERSADI"))->text();
        // Added behind the list's back: a count of two afterwards can only come from reading the
        // table again.
        AddOfficial(QStringLiteral("Ahmet Er"), QStringLiteral("Tekniker"));
        window.close();
    });
    OnGorevliler(
        [](TFrmGorevlilerHavuzu &form) {
            form.acDuzelt->trigger();
            EXPECT_EQ(form.QKurumPers->recordCount(), 2);
            // Blanks around the text and its letter case make no difference here, so one of the
            // two officials is left.
            form.EdAra->setText(QStringLiteral("  ZEY "));
            EXPECT_EQ(form.QKurumPers->recordCount(), 1);
        },
        driver);
    EXPECT_EQ(editedName, QStringLiteral("Zeynep Ak"));
}

} // namespace
