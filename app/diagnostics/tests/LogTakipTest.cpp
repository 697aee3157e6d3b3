/*
 * Tests the audit-log form against a real table: filtering, column titles, the fallback for a
 * missing user name, and who may delete what. Each test starts from the same four rows, one for
 * each kind of operation, so a list of kind names tells exactly which rows are shown. The tests
 * set the form's inputs and trigger its actions as a user would, then compare the dataset with the
 * table count. Confirmation answers are queued in ScriptedDialogs before the action that asks.
 */
#include "DataModuleTest.h"
#include "DateEdit.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TfrmLogTakip.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class LogTakip : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM LOGTAKIP"));
        // The descriptions carry the awkward characters on purpose: a doubled apostrophe, which
        // SQL stores as one, and a percent sign and underscore, which LIKE would read as
        // wildcards. Two rows share a day but differ in time, for the end-date check.
        sql(QStringLiteral(
            "INSERT INTO LOGTAKIP (TARIH, ISLEMTIPI, USERADI, ACIKLAMA) VALUES "
            "('2025-03-03 00:00', 1, 'ali', 'Dosya Ekleme: 12 - Ankara''ya yol'), "
            "('2025-03-03 14:30', 2, 'ali', 'Dosya Düzeltme: 12 - Ankara yolu'), "
            "('2025-03-02 09:00', 3, 'veli', 'Dosya Silme: 50%_indirim'), "
            "('2025-03-04 08:00', 4, 'veli', 'Dosya Kalem Ekleme: A1 - Temizlik')"));
        // Zero is the built-in account, so the delete actions are available unless a test changes
        // it.
        gSahibi = 0;
    }

    // Returns the kind text of each row in dataset order; despite the variable's name these are
    // not IDs.
    static QStringList Listed(const TfrmLogTakip &form)
    {
        QStringList ids;
        for (int row = 0; row < form.qLogTakip->recordCount(); ++row)
            ids << form.qLogTakip->valueAt(row, form.qLogTakip->fieldIndex(QStringLiteral("ISLEMTUR"))).toString();
        return ids;
    }
    static int Count() { return scalar(QStringLiteral("SELECT count(*) FROM LOGTAKIP")).toInt(); }
};

TEST_F(LogTakip, FiltersByDatesKindAndLiteralText)
{
    TfrmLogTakip form;
    // The rows come in the order they were inserted, not by date: the deletion of 2 March is
    // third.
    EXPECT_THAT(Listed(form), ElementsAre(QStringLiteral("Ekle"), QStringLiteral("Düzelt"),
                                          QStringLiteral("Sil"), QStringLiteral("Diğer")));

    // The end date is its midnight: the afternoon entry of that day is out.
    form.EDBasTarih->setDate(QDate(2025, 3, 3));
    form.EDBitTarih->setDate(QDate(2025, 3, 3));
    form.acListele->trigger();
    EXPECT_THAT(Listed(form), ElementsAre(QStringLiteral("Ekle")));

    // Empty dates lift both limits, so that only the kind restricts the next listing. Index 4
    // matches the one row stored with ISLEMTIPI 4.
    form.EDBasTarih->setDate(QDate());
    form.EDBitTarih->setDate(QDate());
    form.CBIslemTipi->setCurrentIndex(4);
    form.acListele->trigger();
    EXPECT_THAT(Listed(form), ElementsAre(QStringLiteral("Diğer")));

    // Apostrophes, % and _ are the user's text, not SQL or patterns.
    form.CBIslemTipi->setCurrentIndex(0);
    // The kind is back at 0, so the text alone decides. "0%i" is the telling case: as a pattern it
    // would match "50%_indirim", a 0 followed later by an i, but as plain text it occurs nowhere
    // and the list must be empty.
    for (const auto &[text, expected] :
         {std::pair{QStringLiteral("Ankara'ya"), QStringList{QStringLiteral("Ekle")}},
          std::pair{QStringLiteral("50%_"), QStringList{QStringLiteral("Sil")}},
          std::pair{QStringLiteral("0%i"), QStringList{}}}) {
        form.EDAciklama->setText(text);
        form.acListele->trigger();
        EXPECT_EQ(Listed(form), expected) << text.toStdString();
    }
    // Listing with these texts has left the table untouched.
    EXPECT_EQ(Count(), 4);
}

TEST_F(LogTakip, ColumnsAreTitledInTurkishAndARowWithoutANameShowsItsUsers)
{
    // This entry has a user number but an empty name, so the name shown has to come from the USERS
    // table.
    sql(QStringLiteral("INSERT INTO LOGTAKIP (TARIH, ISLEMTIPI, USERID, USERADI, ACIKLAMA) "
                       "VALUES ('2025-03-05 10:00', 1, 1, '', 'Yeni Dosya Kayıt İşlemi')"));
    TfrmLogTakip form;
    QStringList titles;
    const QHeaderView *header = form.GridLog->horizontalHeader();
    // Walks the header by visual position and maps each to its model column, since the columns may
    // have been moved; hidden ones are skipped. The result is the titles as a user reads them from
    // left to right.
    for (int shown = 0; shown < header->count(); ++shown)
        if (const int column = header->logicalIndex(shown); !header->isSectionHidden(column))
            titles << form.GridLog->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(titles.join(u'|').toStdString(), "No|Dosya No|Tarih|Kullanıcı|İşlem|Açıklama");
    QStringList users;
    for (int row = 0; row < form.qLogTakip->recordCount(); ++row)
        users << form.qLogTakip->valueAt(row, form.qLogTakip->fieldIndex(QStringLiteral("KULLANICI")))
                     .toString();
    EXPECT_EQ(users.last(),
              scalar(QStringLiteral("SELECT USER_NAME FROM USERS WHERE USER_ID = 1")).toString());
    // Without this check the comparison above would also pass if both names were empty.
    EXPECT_FALSE(users.last().isEmpty());
    // A row that carries a name of its own keeps it.
    EXPECT_EQ(users.first(), QStringLiteral("ali"));
}

TEST_F(LogTakip, DeleteAllRemovesOnlyTheListedRowsAfterTheQuestion)
{
    ScriptedDialogs dialogs;
    TfrmLogTakip form;
    // Matches two of the four rows, "Ankara'ya yol" and "Ankara yolu".
    form.EDAciklama->setText(QStringLiteral("Ankara"));
    form.acListele->trigger();
    // What is typed after "Listele" does not widen the deletion.
    form.EDAciklama->clear();

    dialogs.answer(mrNo);
    form.acTumunuSil->trigger();
    EXPECT_EQ(Count(), 4);

    dialogs.answer(mrYes);
    form.acTumunuSil->trigger();
    // Four rows less the two listed. Had the cleared text box been used, the table would now be
    // empty.
    EXPECT_EQ(Count(), 2);
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Listelenen Log Kayıtları Silinecek.\nBu Silme İşlemi "
                                           "Geri Alınamaz, ONAYLIYOR MUSUNUZ ?"),
                            QStringLiteral("Listelenen Log Kayıtları Silinecek.\nBu Silme İşlemi "
                                           "Geri Alınamaz, ONAYLIYOR MUSUNUZ ?")));
    // The requery still uses the stored condition, so the two surviving rows do not appear.
    EXPECT_EQ(form.qLogTakip->recordCount(), 0);
}

TEST_F(LogTakip, OnlyTheBuiltInAccountMayDelete)
{
    gSahibi = 5;
    TfrmLogTakip standard;
    EXPECT_FALSE(standard.acSeciliSil->isVisible());
    EXPECT_FALSE(standard.acTumunuSil->isVisible());
    // The form reads gSahibi only while it is built, so the second case needs a new form.
    gSahibi = 0;
    ScriptedDialogs dialogs;
    TfrmLogTakip owner;
    EXPECT_TRUE(owner.acTumunuSil->isVisible());
    dialogs.answer(mrYes);
    owner.acSeciliSil->trigger();
    // Exactly one row, the current one, has gone.
    EXPECT_EQ(Count(), 3);
}

} // namespace
