/*
 * Drives the pool list and its record dialog through their real actions, then compares the
 * messages shown and the stored table rows with what is expected. Each test puts its own rows in
 * first, builds the list and works on the list's QPoz dataset, which the record dialog edits
 * directly. The messages gather in the fixture's dialogs object over a whole test, so their order
 * and number show which check stopped a save. The steps within a test build on each other and
 * cannot be reordered.
 */
#include "ItemPoolTestSupport.h"
#include "TFrmPozKaydi.h"

#include "AmountEdit.h"
#include "Permissions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PoolRecord : public PoolTest
{
protected:
    // Picks an entry the way a user does. The ASSERT leaves only this helper when the text is
    // missing, so the calling test runs on and reports its own failures too.
    static void choose(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user.
        // Without this line, code in the form that listens to activated would not run.
        emit box->activated(index);
    }
};

// A new row is a goods item of kind 11 at 20 %, without index or fuel; a
// used code is refused and the row stays open; the next row starts blank.
TEST_F(PoolRecord, NewRowDefaultsRepeatedCodeAndTheNextBlankRow)
{
    // This row occupies the code T-VAR, which the dialog tries to use again further down.
    newPoolRow(QStringLiteral("T-VAR"), 2, 11);
    TFrmPozTanim list(1, nullptr);
    TFrmPozKaydi record(*list.QPoz, true);
    record.show();
    SqlDataSet &row = *list.QPoz;
    EXPECT_EQ(row.asInt(QStringLiteral("TEMIN_TURU")), 2);
    EXPECT_EQ(row.asInt(QStringLiteral("PUANTAJ_CETVEL_ID")), 11);
    EXPECT_EQ(row.asInt(QStringLiteral("KDV_ORANI")), 20);
    EXPECT_EQ(row.asInt(QStringLiteral("ENDEKS_ID")), -1);
    EXPECT_FALSE(record.EDAkaryakit->isEnabled());
    EXPECT_FALSE(record.EDEndeks->isEnabled());
    EXPECT_EQ(record.EDTeminTuru->currentText(), QStringLiteral("Mal Alımı"));
    EXPECT_FALSE(record.MemoAciklama->toPlainText().isEmpty());
    EXPECT_TRUE(record.EDKayitEkle->isChecked());

    // The other fields are filled in properly, so the repeated code is the one thing left to
    // refuse.
    typeInto(record.EDKodu, QStringLiteral("T-VAR"));
    typeInto(record.EDTanimi, QStringLiteral("Toner"));
    typeInto(record.EDBirim, QStringLiteral("Adet"));
    record.AcKaydet->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Tekrarlanan Kalem Kodu..!")));
    // The dataset must still be in its edit state after the refusal, because the second attempt
    // goes on with the same row.
    EXPECT_TRUE(row.isEditing());
    EXPECT_TRUE(record.isVisible());

    // Only the code is typed again. That Toner and Adet are found in the stored row shows that the
    // refused save kept the other entries.
    typeInto(record.EDKodu, QStringLiteral("T-YENI"));
    record.AcKaydet->trigger();
    // The columns come back joined by "|" in the order asked for, so 2 is TEMIN_TURU, 11
    // PUANTAJ_CETVEL_ID and 20 KDV_ORANI.
    EXPECT_EQ(poolRow(QStringLiteral("T-YENI"),
                      QStringLiteral("TEMIN_TURU, PUANTAJ_CETVEL_ID, TANIMI, "
                                     "BIRIM, KDV_ORANI, ENDEKS_ID, AKARYAKIT_ID")),
              QStringLiteral("2|11|Toner|Adet|20|-1|-"));
    // The next row is blank: the opening's defaults are not applied again.
    EXPECT_EQ(row.state(), SqlDataSet::State::Insert);
    // The first row opened with 2 here, so a null value tells the blank follow-up row from a
    // freshly opened dialog.
    EXPECT_TRUE(row.value(QStringLiteral("TEMIN_TURU")).isNull());
    EXPECT_TRUE(record.EDEndeks->isEnabled());
    // Saving the blank row stops at the missing TEMIN_TURU, which is therefore checked before the
    // code, name and unit that are empty as well.
    record.AcKaydet->trigger();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Temin Türünü Seçiniz."));
}

// The checks come in order; a kind with a timesheet of days offers its units
// in a list, and a service kind's row may carry a fuel kind only in goods.
TEST_F(PoolRecord, ChecksInOrderAndTheUnitListOfADayTimesheet)
{
    TFrmPozTanim list(1, nullptr);
    TFrmPozKaydi record(*list.QPoz, true);
    record.show();
    choose(record.EDTeminTuru, QStringLiteral("Hizmet"));
    EXPECT_EQ(record.EDPuantajCetvel->currentIndex(), -1);
    EXPECT_FALSE(record.EDAkaryakit->isEnabled());
    // Each save from here on stops at one missing entry, which is then supplied before the next
    // try. Five saves give four messages, and the fifth stores the row.
    record.AcKaydet->trigger();
    // Choosing this timesheet swaps the free unit field for the list lcbBirim, so the unit is
    // later chosen and not typed.
    choose(record.EDPuantajCetvel, QStringLiteral("P01-Genel Personel - Günlük Çalışma"));
    EXPECT_TRUE(record.lcbBirim->isVisible());
    EXPECT_FALSE(record.EDBirim->isEnabled());
    QStringList units;
    for (int i = 0; i < record.lcbBirim->count(); ++i)
        units.append(record.lcbBirim->itemText(i));
    EXPECT_THAT(units, ElementsAre(QStringLiteral("Gün"), QStringLiteral("Ay")));
    EXPECT_TRUE(record.EDEndeks->isEnabled());
    record.AcKaydet->trigger();
    typeInto(record.EDKodu, QStringLiteral("T-P01"));
    record.AcKaydet->trigger();
    typeInto(record.EDTanimi, QStringLiteral("Temizlik Personeli"));
    record.AcKaydet->trigger();
    choose(record.lcbBirim, QStringLiteral("Ay"));
    // With the box cleared, a successful save closes the dialog instead of opening another row,
    // and that is why the result can be checked at the end.
    record.EDKayitEkle->setChecked(false);
    record.AcKaydet->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Puantaj Cetvelini Seçiniz."),
                                             QStringLiteral("Kalem Noyu Girmelisiniz."),
                                             QStringLiteral("Kalem Tanımını Girmelisiniz."),
                                             QStringLiteral("Kalem Birimini Giriniz")));
    EXPECT_EQ(
        poolRow(QStringLiteral("T-P01"), QStringLiteral("TEMIN_TURU, PUANTAJ_CETVEL_ID, BIRIM")),
        QStringLiteral("1|1|Ay"));
    EXPECT_EQ(record.result(), int(QDialog::Accepted));
}

// A shipped row is neither edited nor deleted; without permission 21 no
// pool action opens anything; a user row is deleted after the question.
TEST_F(PoolRecord, ShippedRowsPermissionAndDelete)
{
    // The two rows differ, apart from their code, only in the last argument: 0 makes the shipped
    // row and 1 the user's row.
    newPoolRow(QStringLiteral("T-ORJ"), 2, 11, {}, 20, 0);
    newPoolRow(QStringLiteral("T-SIL"), 2, 11, {}, 20, 1);
    TFrmPozTanim list(1, nullptr);
    EXPECT_TRUE(list.PNMalzeme->isVisibleTo(&list));
    ASSERT_TRUE(list.QPoz->locate(QStringLiteral("KODU"), QStringLiteral("T-ORJ")));
    list.AcDuzelt->trigger();
    list.AcSil->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(ShippedPoolRowText(), ShippedPoolRowText()));
    EXPECT_EQ(poolRow(QStringLiteral("T-ORJ"), QStringLiteral("KODU")), QStringLiteral("T-ORJ"));

    // The refusal needs both steps: this user type and the removal of the user's row for
    // permission 21.
    gYetkiTipi = 3;
    sql(QStringLiteral("DELETE FROM ZUSERYETKI WHERE USERID = :u AND YETKIID = 21"),
        {{QStringLiteral(":u"), gUserID}});
    ASSERT_TRUE(list.QPoz->locate(QStringLiteral("KODU"), QStringLiteral("T-SIL")));
    for (QAction *action :
         {list.AcYeni, list.AcDuzelt, list.AcSil, list.AcExceldenAl, list.AcTopluKdv})
        action->trigger();
    // The first two texts belong to the shipped row above, so mid(2) leaves exactly one refusal
    // for each of the five actions.
    EXPECT_EQ(dialogs.texts().mid(2), QStringList(5, PermissionDeniedText()));
    EXPECT_FALSE(list.QPoz->isEditing());

    // The permission row stays deleted. With user type 1 the delete goes through all the same, and
    // the list still stands on T-SIL.
    gYetkiTipi = 1;
    // The answer has to be waiting before the action is triggered, as the question is asked during
    // the trigger.
    dialogs.answer(mrYes);
    list.AcSil->trigger();
    EXPECT_EQ(
        dialogs.messages().last(),
        QStringLiteral("Kayıt Silme İşlemi|Seçili Kalem Bilgisi Silinecek.\nBu silme işlemi geri "
                       "alınamaz, ONAYLIYOR MUSUNUZ ?"));
    EXPECT_EQ(poolRow(QStringLiteral("T-SIL"), QStringLiteral("KODU")), QString());
    EXPECT_THAT(shownCodes(list), ElementsAre(QStringLiteral("T-ORJ")));
}

} // namespace
