/*
 * Drives the benefit definitions form through its actions and data set, then checks the messages
 * shown and the rows left in the database. Each test starts with empty definition, file and person
 * tables and inserts its own rows. The form is opened either directly, which lets a test work on
 * it step by step, or through the modal entry point with a step that runs while the window is
 * open. Rows and gDosyaID are set before the form is created, so that it loads what the test
 * prepared.
 */
#include "AppError.h"
#include "DatabaseTest.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmTisSendikalYardimlar.h"
#include "TisTanimStore.h"

#include <QLabel>
#include <QSqlQuery>
#include <QTableView>
#include <gmock/gmock.h>

#include <functional>
#include <memory>

// googletest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace, where QString lives, and not in the unnamed one below. Without it a failed comparison
// would print a QString as a container of characters.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BenefitDefinitions : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // This override replaces the base class set-up, which therefore has to be called by hand.
        // The deletes that follow make exact row lists and counts possible in the tests.
        DatabaseTest::SetUp();
        for (const char *table :
             {"TISTANIM", "SOSYAL_YARDIMLAR_EKLENEN", "SOSYAL_YARDIMLAR_EKLENEN_PERSONEL"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // The global outlives a test, and one test sets it to 41, so it is put back to zero here.
        gDosyaID = 0;
    }

    // Writes the row straight to the table, so none of the form's checks on posting apply, and
    // gets the new key from RETURNING. TISODEME is fixed at 2 and both exemption columns at 0.
    static int Define(const QString &name, int donem = 1, int sec = 0)
    {
        return scalar(QStringLiteral("INSERT INTO TISTANIM (TISTANIM, TISDONEM, TISGVMUAFIYET, "
                                     "TISSGKMUAFIYET, TISODEME, SEC) VALUES (:n, :d, 0, 0, 2, :s) "
                                     "RETURNING TISID"),
                      {{QStringLiteral(":n"), name},
                       {QStringLiteral(":d"), donem},
                       {QStringLiteral(":s"), sec}})
            .toInt();
    }
    // A tisSec of 1 marks the definition as selected in the file, 0 as merely added. The
    // difference matters for deletion, which only a selected definition blocks.
    static void AddToFile(int dosyaId, int tisId, int tisSec)
    {
        sql(QStringLiteral("INSERT INTO SOSYAL_YARDIMLAR_EKLENEN (DOSYAID, TISTANIMID, TISTIPID, "
                           "TISSEC) VALUES (:d, :t, 1001, :s)"),
            {{QStringLiteral(":d"), dosyaId},
             {QStringLiteral(":t"), tisId},
             {QStringLiteral(":s"), tisSec}});
    }
    // Reads the ticks from the table and not from the form, so it shows what is really stored,
    // even while the window is open. Sorting by TISID gives the fixed order that ElementsAre
    // needs.
    static QStringList Ticked()
    {
        QSqlQuery q =
            sql(QStringLiteral("SELECT TISTANIM FROM TISTANIM WHERE SEC = 1 ORDER BY TISID"));
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        return names;
    }
    static void Pick(const std::function<void(TFrmTisSendikalYardimlar &)> &step,
                     bool select = true, int context = 1)
    {
        // The step has to be queued before the window is shown, because the modal call below
        // returns only after the window has closed.
        ModalDriver driver;
        driver.then(QStringLiteral("FrmTisSendikalYardimlar"), [step](QWidget &window) {
            step(static_cast<TFrmTisSendikalYardimlar &>(window));
            // A step that ended with a successful acSec has closed the window already. Any other
            // step leaves it open, and closing it here stands for leaving without a choice.
            if (window.isVisible())
                window.close();
        });
        ShowTisSendikalYardimlar(select, context);
        // Fails if the window never appeared, since the checks inside the step would then have
        // been skipped unnoticed.
        EXPECT_TRUE(driver.done());
    }
    // Looks the row up by key, so tests don't depend on the display order. It returns -1 when the
    // definition is not listed, and callers pass the result on unchecked.
    static int Row(const TFrmTisSendikalYardimlar &form, int tisId)
    {
        for (int row = 0; row < form.QTisTanim->recordCount(); ++row)
            if (form.QTisTanim->valueAt(row, form.QTisTanim->fieldIndex(QStringLiteral("TISID")))
                    .toInt() == tisId)
                return row;
        return -1;
    }
};

TEST_F(BenefitDefinitions, OnlySecLeavesTheTickedDefinitionsSelected)
{
    // Stored as ticked, so that the empty result at the start of the first step proves that
    // opening in pick mode clears old ticks.
    Define(QStringLiteral("Kreş"), 1, 1);
    const int bayram = Define(QStringLiteral("Bayram Harçlığı"));
    const int yakacak = Define(QStringLiteral("Yakacak"));
    ScriptedDialogs dialogs;

    Pick([&](TFrmTisSendikalYardimlar &form) {
        EXPECT_THAT(Ticked(), IsEmpty());
        EXPECT_FALSE(
            form.GridTis->isColumnHidden(form.QTisTanim->fieldIndex(QStringLiteral("SEC"))));
        // Nothing is ticked yet, so this brings up the one message checked below and leaves the
        // window open.
        form.acSec->trigger();
        EXPECT_TRUE(form.isVisible());
        form.tick(Row(form, bayram), true);
        form.tick(Row(form, yakacak), true);
        form.tick(Row(form, yakacak), false);
        form.acSec->trigger();
    });
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Lütfen seçim yapınız !")));
    EXPECT_THAT(Ticked(), ElementsAre(QStringLiteral("Bayram Harçlığı")));

    // Here Pick closes the window without acSec. The new tick on Yakacak is dropped, and the
    // earlier one on Bayram Harçlığı is gone as well.
    Pick([&](TFrmTisSendikalYardimlar &form) { form.tick(Row(form, yakacak), true); });
    EXPECT_THAT(Ticked(), IsEmpty());

    Pick(
        [](TFrmTisSendikalYardimlar &form) {
            EXPECT_FALSE(form.acSec->isVisible());
            EXPECT_TRUE(
                form.GridTis->isColumnHidden(form.QTisTanim->fieldIndex(QStringLiteral("SEC"))));
        },
        false, 0);
}

TEST_F(BenefitDefinitions, TheTimesheetListsOnlyTheFilesAddedDefinitions)
{
    const int kres = Define(QStringLiteral("Kreş"));
    Define(QStringLiteral("Yakacak"));
    const int giyim = Define(QStringLiteral("Giyim"));
    // Giyim is added first and with TISSEC 0, yet it is expected in the list, after Kreş. Being
    // added is enough to be listed, and the order is not that of adding.
    AddToFile(41, giyim, 0);
    AddToFile(41, kres, 1);
    AddToFile(42, kres, 1);
    gDosyaID = 41;
    TFrmTisSendikalYardimlar form(true, 3);
    QStringList shown;
    for (int row = 0; row < form.QTisTanim->recordCount(); ++row)
        shown << form.QTisTanim->valueAt(row, form.QTisTanim->fieldIndex(QStringLiteral("SIRANO")))
                         .toString() +
                     QLatin1Char(' ') +
                     form.QTisTanim
                         ->valueAt(row, form.QTisTanim->fieldIndex(QStringLiteral("TISTANIM")))
                         .toString();
    // SIRANO counts the listed rows, so Giyim gets 2 although it was defined third. The row of
    // file 42 doesn't make Kreş appear twice.
    EXPECT_THAT(shown, ElementsAre(QStringLiteral("1 Kreş"), QStringLiteral("2 Giyim")));
}

TEST_F(BenefitDefinitions, ARowIsPostedOnlyWhenCompleteAndUnique)
{
    Define(QStringLiteral("Kreş"));
    TFrmTisSendikalYardimlar form(false, 0);
    ScriptedDialogs dialogs;
    // The same action starts a new row and later saves it; its caption changes to show which.
    // While a row is being edited, acDuzelt likewise acts as cancel.
    form.acYeni->trigger();
    EXPECT_EQ(form.acYeni->text(), QStringLiteral("Kaydet"));
    EXPECT_EQ(form.acDuzelt->text(), QStringLiteral("Vazgeç"));
    SqlDataSet &rows = *form.QTisTanim;
    const std::pair<const char *, QVariant> steps[] = {
        {"TISTANIM", QStringLiteral("Kreş")},
        {"TISDONEM", 5},
        {"TISGVMUAFIYET", 1},
        {"TISSGKMUAFIYET", 0},
        {"TISODEME", 2},
        {"FIILIGUN_USTLIMIT", 10},
    };
    // Each pass first tries to save and is refused for the field still missing, then fills that
    // field. The sixth pass finds every required field set, TISSGKMUAFIYET with a valid 0, and is
    // refused because Kreş already exists.
    for (const auto &[field, value] : steps) {
        form.acYeni->trigger();
        rows.setValue(QLatin1String(field), value);
    }
    // The limit entered last does not make the row unique, so this gives the seventh message. Only
    // the new name lets the next attempt through.
    form.acYeni->trigger();
    rows.setValue(QStringLiteral("TISTANIM"), QStringLiteral("Doğum Yardımı"));
    form.acYeni->trigger();
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Tis Tanımı girilmeden kayıt yapılamaz !"),
                            QStringLiteral("Tis Dönemi girilmeden kayıt yapılamaz !"),
                            QStringLiteral("Gelir Vergisi Muafiyeti girilmeden kayıt yapılamaz !"),
                            QStringLiteral("SGK Prim Muafiyeti girilmeden kayıt yapılamaz !"),
                            QStringLiteral("Ödeme Sistemi girilmeden kayıt yapılamaz !"),
                            QStringLiteral("Girdiğiniz TİS-Sendikal Yardım, daha önce "
                                           "tanımlanmıştır !"),
                            QStringLiteral("Girdiğiniz TİS-Sendikal Yardım, daha önce "
                                           "tanımlanmıştır !")));
    EXPECT_FALSE(rows.isEditing());
    EXPECT_EQ(form.acYeni->text(), QStringLiteral("Yeni"));
    EXPECT_EQ(rows.asString(QStringLiteral("TISTANIM")), QStringLiteral("Doğum Yardımı"));
    EXPECT_EQ(rows.asInt(QStringLiteral("SIRANO")), 2);
    QSqlQuery q = sql(QStringLiteral("SELECT TISODEME, FIILIGUN_USTLIMIT, SEC FROM TISTANIM "
                                     "WHERE TISTANIM = 'Doğum Yardımı'"));
    ASSERT_TRUE(q.next());
    // The values entered were 2 for TISODEME and 10 for the limit. With period 5 the saved row
    // holds 1 and 0 instead.
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_EQ(q.value(2).toInt(), 0);

    // Starting a row and cancelling it shows no further message and leaves the two saved rows.
    form.acYeni->trigger();
    form.acDuzelt->trigger();
    EXPECT_EQ(dialogs.texts().size(), 7);
    EXPECT_EQ(rows.recordCount(), 2);
}

TEST_F(BenefitDefinitions, TheLimitsAreEditableOnlyForTheirPeriods)
{
    for (int donem = TisMonthlyAmount; donem <= TisEventBased; ++donem)
        Define(QStringLiteral("Dönem %1").arg(donem), donem);
    TFrmTisSendikalYardimlar form(false, 0);
    QStringList editable;
    for (int row = 0; row < form.QTisTanim->recordCount(); ++row) {
        QString flags;
        for (const char *field : {"FIILIGUN_USTLIMIT", "YUZDEFAZLASI"}) {
            const QModelIndex cell =
                form.GridTis->model()->index(row, form.QTisTanim->fieldIndex(QLatin1String(field)));
            // The delegate returns no editor for a cell that may not be edited, which is how the
            // rule is read without showing the form. The unique_ptr deletes each editor before the
            // next is made.
            std::unique_ptr<QWidget> editor(form.GridTis->itemDelegateForIndex(cell)->createEditor(
                form.GridTis->viewport(), {}, cell));
            flags += editor ? QLatin1Char('E') : QLatin1Char('-');
        }
        editable << flags;
    }
    // One entry per period, with the day limit first and YUZDEFAZLASI second. Only the second
    // period opens the limit, and only the fourth and fifth open the percentage.
    EXPECT_THAT(editable,
                ElementsAre(QStringLiteral("--"), QStringLiteral("E-"), QStringLiteral("--"),
                            QStringLiteral("-E"), QStringLiteral("-E")));
}

TEST_F(BenefitDefinitions, ADefinitionSelectedInAFileOrForAPersonIsNotDeleted)
{
    const int dosyada = Define(QStringLiteral("Dosyada"));
    const int personelde = Define(QStringLiteral("Personelde"));
    const int serbest = Define(QStringLiteral("Serbest"));
    AddToFile(41, dosyada, 1);
    // Serbest is added to the file and to the person, both with TISSEC 0, so it must remain
    // deletable.
    AddToFile(41, serbest, 0);
    sql(QStringLiteral("INSERT INTO SOSYAL_YARDIMLAR_EKLENEN_PERSONEL (PERSONELID, TISTANIMID, "
                       "TISSEC) VALUES (5, :t, 1), (5, :s, 0)"),
        {{QStringLiteral(":t"), personelde}, {QStringLiteral(":s"), serbest}});
    TFrmTisSendikalYardimlar form(false, 0);
    ScriptedDialogs dialogs;
    for (int tisId : {dosyada, personelde, serbest}) {
        form.QTisTanim->moveTo(Row(form, tisId));
        // A yes is queued on every pass, but the question comes up only for Serbest; the other two
        // are refused outright.
        dialogs.answer(mrYes);
        form.acSil->trigger();
    }
    EXPECT_THAT(
        dialogs.texts(),
        ElementsAre(
            QStringLiteral(
                "Seçtiğiniz Tis-Sendikal Yardım, dosya(lar)da kullanıldığından silinemez !"),
            QStringLiteral(
                "Seçtiğiniz Tis-Sendikal Yardım, personel(ler)de kullanıldığından silinemez !"),
            QStringLiteral(
                "Seçili Kayıt Silinecek.\nBu silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?")));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT string_agg(TISTANIM, ',' ORDER BY TISID) FROM TISTANIM"))
            .toString(),
        QStringLiteral("Dosyada,Personelde"));
    // Deleting the definition also has to remove its unselected rows for files and persons, so the
    // two counts add up to zero.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM SOSYAL_YARDIMLAR_EKLENEN WHERE "
                                    "TISTANIMID = :s"),
                     {{QStringLiteral(":s"), serbest}})
                      .toInt() +
                  scalar(QStringLiteral("SELECT count(*) FROM SOSYAL_YARDIMLAR_EKLENEN_PERSONEL "
                                        "WHERE TISTANIMID = :s"),
                         {{QStringLiteral(":s"), serbest}})
                      .toInt(),
              0);
    EXPECT_EQ(form.QTisTanim->recordCount(), 2);
}

} // namespace
