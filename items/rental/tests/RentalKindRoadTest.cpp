/*
 * Walks the whole way from the items list to the stored rows for a rental item. The fixture
 * registers an opener for each rental kind, the list's new-item action then brings up the kind
 * chooser and the item form, and scripted steps fill both in. The rows in DOSYA_POZ and the list's
 * own data set are checked afterwards.
 */
#include "RentalKinds.h"
#include "RentalTestSupport.h"
#include "TfrmDosyaPozKaydiP20.h"

#include "ItemFormOpeners.h"
#include "ModalDriver.h"
#include "TFrmDosyaPozKaydi.h"
#include "TFrmDosyaSozlesmePozlari.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RentalKindRoad : public RentalTest
{
protected:
    // The openers are registered outside the fixture object, so TearDown replaces each with an
    // empty one before the base class cleans up.
    void SetUp() override
    {
        RentalTest::SetUp();
        for (const StandardKind &kind : RentalKinds())
            SetItemFormOpener(kind.kind, kind.open);
    }
    void TearDown() override
    {
        for (const StandardKind &kind : RentalKinds())
            SetItemFormOpener(kind.kind, {});
        RentalTest::TearDown();
    }
};

TEST_F(RentalKindRoad, AVehicleWithAFuelDeductionAddedFromTheItemsListBringsItsSubItem)
{
    // The upsert leaves 43 in G_9 whether or not fuel 21 already has a row for that month.
    sql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_9) VALUES (21, 2024, 2, 43) "
                       "ON CONFLICT (AKARYAKIT_ID, YIL, AY) DO UPDATE SET G_9 = 43"));
    const int file = newFile(QStringLiteral("Y-22"));
    openFile(file);
    TFrmDosyaSozlesmePozlari list(1);
    ModalDriver driver;
    // Both steps are queued before the trigger below, because the windows open and close inside
    // that one call.
    driver.then(QStringLiteral("FrmDosyaPozKaydi"), [](QWidget &window) {
        auto &kinds = static_cast<TFrmDosyaPozKaydi &>(window);
        kinds.EDPUANTAJ_CETVEL_ID->setCurrentIndex(kinds.EDPUANTAJ_CETVEL_ID->findData(22));
        kinds.AcPozOlustur->trigger();
    });
    driver.then(QStringLiteral("frmDosyaPozKaydiP20"), [](QWidget &window) {
        auto &form = static_cast<TfrmDosyaPozKaydiP20 &>(window);
        typeItem(form, QStringLiteral("7"), QStringLiteral("Gün"));
        typeInto(form.edGunlukAzamiMiktar, QStringLiteral("200"));
        form.cbAkaryakitKesinti->click();
        choose(form.EDAKARYAKIT_ID, form.EDAKARYAKIT_ID->findData(21));
        // Typed with a decimal comma, read back from the database as 0.12.
        typeInto(form.edSarfiyatMiktari, QStringLiteral("0,12"));
        form.AcKaydet->trigger();
    });
    list.AcYeni->trigger();
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    // Ordering by KODU puts item "7" before its sub-item "7/1", which carries the same fuel,
    // consumption, limit and quantity but its own unit and SIRA_NO.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT KODU, BIRIM, SIRA_NO, AKARYAKIT_ID, KM, MIN_KM, ORJ_MIKTAR FROM DOSYA_POZ "
                                      "WHERE DOSYA_ID = :f ORDER BY KODU"),
                       {{QStringLiteral(":f"), file}}),
                ElementsAre(QStringLiteral("7|Gün|1|21|0.12|200|2"), QStringLiteral("7/1|Km|11|21|0.12|200|2")));
    EXPECT_TRUE(list.qDosyaPozAlt->locate(QStringLiteral("KODU"), QStringLiteral("7")));
}

} // namespace
