/*
 * Drives the bulk VAT dialogs against a real database by setting their combo boxes and triggering
 * AcOnayla, without calling exec(). Scripted answers stand in for the user, and each test then
 * checks the dialog texts, the dialog result and the stored rates. Since the dialog texts
 * accumulate through a test, the expected counts and positions depend on the order of the steps.
 */
#include "ItemPoolTestSupport.h"
#include "TopluKdvDuzenle.h"

#include <QAction>
#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds rate selection, a rate listing and a prepared goods file to the pool fixture. The helpers
// are static, so what they share is the database and the opened file.
class BulkVat : public PoolTest
{
protected:
    // DDL, which cannot be prepared.
    static void plain(const QString &statement)
    {
        // A failing statement is recorded as a non-fatal failure, so the test goes on and reports
        // its later checks too.
        QSqlQuery q(QSqlDatabase::database());
        if (!q.exec(statement))
            ADD_FAILURE() << statement.toStdString() << "\n" << q.lastError().text().toStdString();
    }

    static void chooseRates(TFrmTopluKdvDuzenle &dialog, const QString &find, const QString &to)
    {
        // A changed index here makes the dialog requery at once, so its record count is current
        // when this helper returns. An empty target clears cbKdv2.
        dialog.cbKdv1->setCurrentIndex(dialog.cbKdv1->findText(find));
        dialog.cbKdv2->setCurrentIndex(to.isEmpty() ? -1 : dialog.cbKdv2->findText(to));
    }

    static QStringList rates(int file)
    {
        // Gives one entry per item, such as "K1=18". The cast to int keeps decimals out of the
        // text, and sorting by code puts K1/1 and K1/2 between K1 and K2.
        return rowsOf(
            QStringLiteral("SELECT KODU || '=' || KDV::int FROM DOSYA_POZ WHERE DOSYA_ID = :f "
                           "ORDER BY KODU"),
            {{QStringLiteral(":f"), file}});
    }

    // A goods file with a main item at 18, its two sub-items at 18 and an
    // item at 8.
    static int fileAt18(const QString &number)
    {
        const int file = openedFile(number, 2);
        // The returned id becomes the POZ_ID of both sub-items, which is what marks them as
        // generated from K1.
        const int main =
            newItem(file, QStringLiteral("K1"), 11, QStringLiteral("KDV"), QStringLiteral("18"));
        for (const char *sub : {"K1/1", "K1/2"})
            newItem(file, QString::fromLatin1(sub), 11, QStringLiteral("KDV, POZ_ID"),
                    QStringLiteral("18, %1").arg(main));
        newItem(file, QStringLiteral("K2"), 11, QStringLiteral("KDV"), QStringLiteral("8"));
        return file;
    }
};

TEST_F(BulkVat, FileItemsOf18BecomeSub20WithTheItsSubItems)
{
    const int file = fileAt18(QStringLiteral("KDV-1"));
    TFrmDosyaKalemlerKdvDuzenle dialog;
    // No rate is chosen yet, so all four items are listed: three at 18 and one at 8.
    EXPECT_EQ(dialog.qDosyaPozUst->recordCount(), 4);
    EXPECT_EQ(dialog.cbKdv1->currentIndex(), -1);
    dialog.AcOnayla->trigger();
    chooseRates(dialog, QStringLiteral("18"), {});
    EXPECT_EQ(dialog.qDosyaPozUst->recordCount(), 3);
    dialog.AcOnayla->trigger();
    // No item has rate 1, so both choices are valid and the check for an empty list is the one
    // that answers.
    chooseRates(dialog, QStringLiteral("1"), QStringLiteral("20"));
    dialog.AcOnayla->trigger();
    // The blank entry shows every row again and is refused.
    chooseRates(dialog, QString(), QStringLiteral("20"));
    EXPECT_EQ(dialog.qDosyaPozUst->recordCount(), 4);
    dialog.AcOnayla->trigger();
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Lütfen filtreleme için Kdv oranı seçimi yapınız !"),
                            QStringLiteral("Lütfen güncellenecek Kdv oranı seçimi yapınız !"),
                            QStringLiteral("Güncellenecek kalem kaydı bulunmamaktadır !"),
                            QStringLiteral("Lütfen filtreleme için Kdv oranı seçimi yapınız !")));
    // QDialog starts with result 0, and accept() would have set 1, so none of the four refusals
    // accepted the dialog.
    EXPECT_EQ(dialog.result(), 0);

    chooseRates(dialog, QStringLiteral("18"), QStringLiteral("20"));
    // Declining leaves the rates alone but still accepts the dialog. The question is the fifth
    // text, after the four refusals.
    dialogs.answer(mrNo);
    dialog.AcOnayla->trigger();
    EXPECT_THAT(rates(file), ElementsAre(QStringLiteral("K1=18"), QStringLiteral("K1/1=18"),
                                         QStringLiteral("K1/2=18"), QStringLiteral("K2=8")));
    EXPECT_EQ(dialogs.texts().size(), 5);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));

    TFrmDosyaKalemlerKdvDuzenle again;
    chooseRates(again, QStringLiteral("18"), QStringLiteral("20"));
    dialogs.answer(mrYes);
    again.AcOnayla->trigger();
    // Five texts came before, so the new question is at index 5 and the success message at 6. In
    // messages() the title precedes the text, separated by a bar.
    EXPECT_EQ(dialogs.messages().value(5),
              QStringLiteral("Kdv Düzenleme|Listedeki %18 Kdv li kalemler Kdv si %20 olarak "
                             "güncellenecektir.\nBu işlem geri alınamaz, ONAYLIYOR MUSUNUZ ?"));
    EXPECT_EQ(dialogs.texts().mid(6),
              QStringList{QStringLiteral("İşlemler başarıyla tamamlanmıştır.")});
    EXPECT_THAT(rates(file), ElementsAre(QStringLiteral("K1=20"), QStringLiteral("K1/1=20"),
                                         QStringLiteral("K1/2=20"), QStringLiteral("K2=8")));
}

// A row the database refuses leaves every row as it was, and the dialog open;
// an archived file is refused.
TEST_F(BulkVat, ARefusedRowChangesNothingAndAnArchiveIsRefused)
{
    const int file = fileAt18(QStringLiteral("KDV-2"));
    plain(QStringLiteral(
        "CREATE FUNCTION TEST_KDV_RED() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.KODU = 'K1/2' THEN RAISE EXCEPTION 'K1/2 değişemez'; END IF; "
        "RETURN NEW; END $$"));
    // The trigger runs for each updated row and raises only for K1/2. K1 and K1/1 must therefore
    // also keep 18, which shows that the change is all or nothing.
    plain(QStringLiteral("CREATE TRIGGER TEST_KDV_RED BEFORE UPDATE ON DOSYA_POZ FOR EACH ROW "
                         "EXECUTE FUNCTION TEST_KDV_RED()"));
    TFrmDosyaKalemlerKdvDuzenle dialog;
    chooseRates(dialog, QStringLiteral("18"), QStringLiteral("20"));
    dialogs.answer(mrYes);
    dialog.AcOnayla->trigger();
    plain(QStringLiteral("DROP TRIGGER TEST_KDV_RED ON DOSYA_POZ"));
    EXPECT_THAT(rates(file), ElementsAre(QStringLiteral("K1=18"), QStringLiteral("K1/1=18"),
                                         QStringLiteral("K1/2=18"), QStringLiteral("K2=8")));
    // The two texts are the question and the error. The assertion stops the test here, so last()
    // is not called on an empty list.
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("K1/2 değişemez")));
    EXPECT_EQ(dialog.result(), 0);

    // Both rates are still chosen and rows are still listed, so only the archive state can cause
    // the refusal. It comes before the question, hence just one more text. The global is reset
    // before the checks so that it does not reach other tests.
    gArsivde = true;
    dialog.AcOnayla->trigger();
    gArsivde = false;
    EXPECT_EQ(
        dialogs.texts().last(),
        QStringLiteral(
            "Dosyanız Arşivde..! Değişiklik yapmak istiyorsanız arşivden almanız gerekmektedir."));
    EXPECT_EQ(dialogs.texts().size(), 3);
}

// The pool's dialog lists and changes goods rows only.
TEST_F(BulkVat, ThePoolDialogLeavesServiceRowsAlone)
{
    // Both rows have rate 18, so only TEMIN_TURU can keep the service row out of the change.
    newPoolRow(QStringLiteral("T-MAL"), 2, 11, {}, 18);
    newPoolRow(QStringLiteral("T-HIZ"), 1, 5, {}, 18);
    TFrmKalemHavuzuKdvDuzenle dialog;
    chooseRates(dialog, QStringLiteral("18"), QStringLiteral("10"));
    QStringList listed;
    for (int row = 0; row < dialog.qDosyaPozUst->recordCount(); ++row)
        listed.append(
            dialog.qDosyaPozUst
                ->valueAt(row, dialog.qDosyaPozUst->fieldIndex(QStringLiteral("TEMIN_TURU")))
                .toString());
    EXPECT_THAT(listed, ::testing::Each(QStringLiteral("2")));
    // Each() also holds for an empty list, so this check makes sure that something was listed.
    EXPECT_FALSE(listed.isEmpty());
    dialogs.answer(mrYes);
    dialog.AcOnayla->trigger();
    EXPECT_EQ(poolRow(QStringLiteral("T-MAL"), QStringLiteral("KDV_ORANI")), QStringLiteral("10"));
    EXPECT_EQ(poolRow(QStringLiteral("T-HIZ"), QStringLiteral("KDV_ORANI")), QStringLiteral("18"));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("İşlemler başarıyla tamamlanmıştır."));
}

} // namespace
