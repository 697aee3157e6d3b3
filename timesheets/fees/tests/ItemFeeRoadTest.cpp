/*
 * Follows a meal fee from an unsaved staff item to the saved one. The form's button opens the fee
 * screen through the registered opener, the typed months are stored under the user's placeholder
 * item, and saving the form moves them to the new item's id.
 */
#include "LabourTestSupport.h"
#include "TFrmDosyaPozKaydiP01.h"

#include "DmDosyaServices.h"
#include "FeeScreenSteps.h"
#include "FileOptions.h"
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"

#include <QPushButton>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

class ItemFees : public LabourTest
{
protected:
    void SetUp() override
    {
        LabourTest::SetUp();
        SetDonemselYemekYolOpener(ShowDonemselYemekYol);
    }
    // The opener is registered outside the fixture, so it is cleared to keep it from reaching
    // later tests.
    void TearDown() override { SetDonemselYemekYolOpener({}); }

    static QStringList feeRows(int file)
    {
        // Three months are enough: June is typed, while January and December show the default on
        // both sides of it.
        return rowsOf(QStringLiteral("SELECT EKRAN_TIP, YARDIM_TIP, DOSYA_POZ_ID, YIL, M1, M6, M12 "
                                     "FROM DONEMSEL_YEMEK_YOL WHERE DOSYA_ID = :f "
                                     "ORDER BY DOSYA_POZ_ID"),
                      {{QStringLiteral(":f"), file}});
    }
};

// The meal button of a new staff item: the months wait under the user's own
// placeholder item and the save hands them to the item, leaving another
// user's waiting rows alone.
TEST_F(ItemFees, ANewItemsMealFeesFollowTheItemWhenItIsSaved)
{
    const int file = labourFile(QStringLiteral("Y-1"));
    sql(QStringLiteral("UPDATE DOSYA SET YEMYOLPOZBAZVARMI = 1 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    // User 2's waiting row shares the file, screen kind, aid kind and year with the one made
    // below. Only the item id separates them, so a save that moved rows by file alone would take
    // it too.
    sql(QStringLiteral("INSERT INTO DONEMSEL_YEMEK_YOL (DOSYA_ID, EKRAN_TIP, YARDIM_TIP, YIL, "
                       "DOSYA_POZ_ID, M1) VALUES (:f, 3, 1, 2024, :p, 1)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":p"), PendingItemId(2)}});
    openFile(file);
    ScriptedDialogs dialogs;
    auto form = preparedForm<TFrmDosyaPozKaydiP01>(true);
    typeInto(form->EDKodu, QStringLiteral("Y1"));
    typeInto(form->EDTanimi, QStringLiteral("Temizlik"));
    typeInto(form->EDISCISAY, QStringLiteral("2"));
    typeInto(form->EDISCISURE, QStringLiteral("12"));
    typeInto(form->EDBIRIM_FIYATI, QStringLiteral("30000"));
    typeInto(form->EDYEMBEDEL, QStringLiteral("120"));
    ModalDriver driver;
    driver.then(kFeeScreen, [](QWidget &window) {
        auto &screen = static_cast<TfrmDonemselYemekYol &>(window);
        EXPECT_EQ(screen.DosyaPozId, PendingItemId(1));
        EXPECT_EQ(screen.EkranTip, 3);
        // typeMonth also closes the screen, which lets the click below return before the item is
        // saved.
        typeMonth(6, QStringLiteral("95"))(window);
    });
    form->btnYemek->click();
    EXPECT_TRUE(driver.done()) << "the fee screen never opened";
    form->AcKaydetExecute();

    const int item = itemId(file, QStringLiteral("Y1"));
    ASSERT_GT(item, 0);
    EXPECT_THAT(feeRows(file),
                ElementsAre(QStringLiteral("3|1|%1|2024|1|-|-").arg(PendingItemId(2)),
                            QStringLiteral("3|1|%1|2024|120|95|120").arg(item)));
    EXPECT_THAT(dialogs.texts(), ::testing::IsEmpty());
}
