#include "ItemPoolTestSupport.h"

#include "MemTable.h"
#include "StandardKindForms.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PoolPick : public PoolTest
{
protected:
    // A kind-5 form adding items to the open file.
    static std::unique_ptr<TFrmDosyaPozKaydiP05> kind5Form()
    {
        return preparedForm<TFrmDosyaPozKaydiP05>(true);
    }

    static void pickAll(TFrmPozTanim &list)
    {
        list.AcTumunuSec->trigger();
        EXPECT_EQ(list.AcTumunuSec->text(), QStringLiteral("Tüm Seçimleri Kaldır"));
    }

    static QStringList storedItems(int file)
    {
        return rowsOf(
            QStringLiteral("SELECT KODU, STOKKODU, TANIMI, BIRIM, KDV::int, ENDEKS_ID, TEMIN_TURU, "
                           "PUANTAJ_CETVEL_ID FROM DOSYA_POZ WHERE DOSYA_ID = :f ORDER BY KODU"),
            {{QStringLiteral(":f"), file}});
    }
};

// The pick list holds the caller's kind in the file's procurement kind; the
// search narrows it from three characters and never widens it.
TEST_F(PoolPick, ListsTheCallersKindInTheFilesProcurementKindAndSearchesWithin)
{
    newPoolRow(QStringLiteral("T-MAL5"), 2, 5, QStringLiteral("Işık Armatürü"));
    newPoolRow(QStringLiteral("T-MAL5B"), 2, 5, QStringLiteral("Kağıt Havlu"));
    newPoolRow(QStringLiteral("T-MAL11"), 2, 11, QStringLiteral("Işıklı Tabela"));
    newPoolRow(QStringLiteral("T-HIZ5"), 1, 5, QStringLiteral("Işık Bakımı"));
    newPoolRow(QStringLiteral("T-HIZ4"), 1, 4, QStringLiteral("Servis"));
    struct Case
    {
        const char *name;
        int teminTuru;
        QStringList all;
        QStringList afterSearch;
    };
    const Case cases[] = {
        {"goods file",
         2,
         {QStringLiteral("T-MAL5"), QStringLiteral("T-MAL5B")},
         {QStringLiteral("T-MAL5")}},
        {"service file", 3, {QStringLiteral("T-HIZ5")}, {QStringLiteral("T-HIZ5")}},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openedFile(QStringLiteral("PICK-%1").arg(++number), c.teminTuru);
        auto form = kind5Form();
        TFrmPozTanim list(2, form.get());
        EXPECT_TRUE(list.PNSecim->isVisibleTo(&list));
        EXPECT_FALSE(list.PNMalzeme->isVisibleTo(&list));
        EXPECT_EQ(shownCodes(list), c.all);
        typeInto(list.EDAra, QStringLiteral("ış"));
        EXPECT_EQ(shownCodes(list), c.all);
        // Turkish case: "IŞIK" is found by "ışık", in the name only.
        typeInto(list.EDAra, QStringLiteral("ışık"));
        EXPECT_EQ(shownCodes(list), c.afterSearch);
        // A word of another kind's rows finds nothing of them.
        typeInto(list.EDAra, QStringLiteral("tabela"));
        EXPECT_THAT(shownCodes(list), IsEmpty());
        list.EDAra->setFocus();
        list.EDAra->selectAll();
        QTest::keyClick(list.EDAra, Qt::Key_Backspace);
        EXPECT_EQ(shownCodes(list), c.all);
    }
}

// Three picked rows become three items; the form's "Kaydet' den sonra yeni
// kayıt aç" is off before the last save, so the form closes after it.
TEST_F(PoolPick, ThreePickedRowsStoreThreeItemsAndTheFormClosesAfterTheLast)
{
    const int file = openedFile(QStringLiteral("PICK-3"), 2);
    const int index = scalar(QStringLiteral("SELECT min(ENDEKS_ID) FROM ENDEKS")).toInt();
    newPoolRow(QStringLiteral("T-A"), 2, 5, {}, 18, {}, index);
    newPoolRow(QStringLiteral("T-B"), 2, 5, {}, 20);
    newPoolRow(QStringLiteral("T-C"), 2, 5, {}, 8);
    auto form = kind5Form();
    form->EDKayitEkle->setChecked(false);
    TFrmPozTanim list(2, form.get());
    pickAll(list);
    list.AcSeciliPozuAktar->trigger();

    EXPECT_THAT(storedItems(file),
                ElementsAre(QStringLiteral("T-A|T-A|Tanım T-A|Adet|18|%1|2|5").arg(index),
                            QStringLiteral("T-B|T-B|Tanım T-B|Adet|20|0|2|5"),
                            QStringLiteral("T-C|T-C|Tanım T-C|Adet|8|0|2|5")));
    EXPECT_FALSE(form->EDKayitEkle->isChecked());
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(list.result(), int(QDialog::Accepted));
    EXPECT_THAT(form->mTekrarliKalemler->rowCount(), 0);
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

// A picked code that the file holds is refused and listed; the rows around it
// are stored, each with its own values.
TEST_F(PoolPick, APickedCodeTheFileHoldsIsListedAsRejected)
{
    const int file = openedFile(QStringLiteral("PICK-4"), 2);
    newItem(file, QStringLiteral("T-B"), 5);
    newPoolRow(QStringLiteral("T-A"), 2, 5);
    newPoolRow(QStringLiteral("T-B"), 2, 5, QStringLiteral("Havuzdaki B"), 18);
    newPoolRow(QStringLiteral("T-C"), 2, 5, {}, 10);
    newPoolRow(QStringLiteral("T-D"), 2, 5);
    auto form = kind5Form();
    TFrmPozTanim list(2, form.get());
    // Only three of the four: the current row is toggled off again.
    pickAll(list);
    list.rows()->locate(QStringLiteral("KODU"), QStringLiteral("T-D"));
    QTest::keyClick(list.GridPoz, Qt::Key_Space);
    list.AcSeciliPozuAktar->trigger();

    EXPECT_THAT(storedItems(file), ElementsAre(QStringLiteral("T-A|T-A|Tanım T-A|Adet|20|0|2|5"),
                                               QStringLiteral("T-B|-|Kalem T-B|-|0|-|-|5"),
                                               QStringLiteral("T-C|T-C|Tanım T-C|Adet|10|0|2|5")));
    ASSERT_EQ(form->mTekrarliKalemler->rowCount(), 1);
    EXPECT_EQ(form->mTekrarliKalemler->value(0, QStringLiteral("KODU")).toString(),
              QStringLiteral("T-B"));
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
}

// Through the item form's "Kalem Havuzundan &Seç": when the last picked row
// is refused too, the form offers the list of refused items and closes.
TEST_F(PoolPick, TheItemFormOffersTheRefusedItemsAfterThePick)
{
    const int file = openedFile(QStringLiteral("PICK-5"), 2);
    newItem(file, QStringLiteral("T-B"), 5);
    newPoolRow(QStringLiteral("T-B"), 2, 5);
    SetItemPoolPicker([](TifrmDosyaPozKaydi *caller) {
        TFrmPozTanim list(2, caller);
        pickAll(list);
        list.AcSeciliPozuAktar->trigger();
    });
    auto form = kind5Form();
    ASSERT_TRUE(form->AcBul->isEnabled());
    dialogs.answer(mrNo);
    form->AcBul->trigger();
    SetItemPoolPicker({});
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral(
                                     "Bazı kalemler zaten kayıtlı olduğu için kaydedilmemiştir.\r"
                                     "Kaydedilmeyen kalem listesini görmek ister misiniz?")));
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
    EXPECT_THAT(storedItems(file), ElementsAre(QStringLiteral("T-B|-|Kalem T-B|-|0|-|-|5")));
}

} // namespace
