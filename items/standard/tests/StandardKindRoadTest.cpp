/*
 * Follows one new item along the whole way a user takes: from the items list to the choice of
 * kind, on to the form of that kind and back to the list. The fixture registers the openers that
 * connect a kind with its form, since the kind dialog reaches the form through them. The single
 * test then checks both the list's rows and the table.
 */
#include "ItemTestSupport.h"
#include "StandardKindForms.h"

#include "ItemFormOpeners.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "TFrmDosyaPozKaydi.h"
#include "TFrmDosyaSozlesmePozlari.h"

#include <QAction>
#include <QComboBox>
#include <QStackedWidget>
#include <gmock/gmock.h>

namespace {

using ::testing::IsEmpty;

class StandardKindRoad : public ItemTest
{
protected:
    // The openers are registered for each standard kind after the base has set up its part, and
    // TearDown undoes this in reverse order.
    void SetUp() override
    {
        ItemTest::SetUp();
        for (const StandardKind &kind : StandardKinds())
            SetItemFormOpener(kind.kind, kind.open);
    }
    void TearDown() override
    {
        // The registrations are not tied to the fixture, so each one is replaced by an empty
        // opener to keep it from reaching other tests.
        for (const StandardKind &kind : StandardKinds())
            SetItemFormOpener(kind.kind, {});
        ItemTest::TearDown();
    }

    ScriptedDialogs dialogs;
};

TEST_F(StandardKindRoad, AStreetSweepingItemAddedFromTheItemsListShowsInTheList)
{
    const int file = newFile(QStringLiteral("Y-1"));
    openFile(file);
    TFrmDosyaSozlesmePozlari list(1);
    ModalDriver driver;
    // Both dialogs are scripted in the order they will appear, before AcYeni is triggered, as the
    // trigger does not return until they are closed.
    driver.then(QStringLiteral("FrmDosyaPozKaydi"), [](QWidget &window) {
        auto &kinds = static_cast<TFrmDosyaPozKaydi &>(window);
        // The entry is found by its kind number and not by its position, which may shift when
        // kinds are added.
        kinds.EDPUANTAJ_CETVEL_ID->setCurrentIndex(kinds.EDPUANTAJ_CETVEL_ID->findData(5));
        kinds.AcPozOlustur->trigger();
    });
    driver.then(QStringLiteral("FrmDosyaPozKaydiP05"), [](QWidget &window) {
        auto &form = static_cast<TFrmDosyaPozKaydiP05 &>(window);
        typeInto(form.EDKodu, QStringLiteral("5.1"));
        typeInto(form.EDTanimi, QStringLiteral("Cadde Süpürme"));
        typeInto(form.EDBIRIMI, QStringLiteral("km"));
        typeInto(form.EDMIKTAR, QStringLiteral("1250"));
        typeInto(form.EDBIRIM_FIYATI, QStringLiteral("84,5"));
        form.AcIleri->trigger();
        EXPECT_EQ(form.PCPozKaydi->currentWidget(), form.PTatilGunleri);
        form.AcKaydet->trigger();
    });
    list.AcYeni->trigger();
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    // The row must be in the list without the test refreshing it.
    ASSERT_TRUE(list.qDosyaPozAlt->locate(QStringLiteral("KODU"), QStringLiteral("5.1")));
    EXPECT_EQ(list.qDosyaPozAlt->asString(QStringLiteral("TANIMI")), QStringLiteral("Cadde Süpürme"));
    EXPECT_EQ(list.qDosyaPozAlt->asDecimal(QStringLiteral("MIKTAR")), Decimal(1250));
    // 84,5 is stored as 84.5, and ORJ_MIKTAR receives the typed quantity of 1250 although the form
    // was given it only once.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PUANTAJ_CETVEL_ID, BIRIM_FIYATI, ORJ_MIKTAR FROM DOSYA_POZ WHERE "
                                    "DOSYA_ID = :f"),
                     {{QStringLiteral(":f"), file}}),
              QStringList({QStringLiteral("5|84.5|1250")}));
}

} // namespace
