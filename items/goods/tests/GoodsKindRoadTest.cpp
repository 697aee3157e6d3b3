/*
 * Walks the whole way from the contract items list to stored goods: the list opens the choice of a
 * kind, that choice leads to the form registered for the kind, and the form imports a sheet. The
 * openers are shared by the program, so the fixture sets them for the duration of a test and takes
 * them away again. The windows are modal, so their steps are queued in the driver before the list
 * starts them.
 */
#include "GoodsKindForms.h"
#include "GoodsKinds.h"
#include "GoodsTestSupport.h"

#include "ItemFormOpeners.h"
#include "ModalDriver.h"
#include "SqlDataSet.h"
#include "TFrmDosyaPozKaydi.h"
#include "TFrmDosyaSozlesmePozlari.h"

#include <QAction>
#include <QComboBox>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

class GoodsKindRoad : public GoodsTest
{
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        for (const StandardKind &kind : GoodsKinds())
            SetItemFormOpener(kind.kind, kind.open);
    }
    void TearDown() override
    {
        // An empty opener unregisters the kind, so that later tests do not open these forms.
        for (const StandardKind &kind : GoodsKinds())
            SetItemFormOpener(kind.kind, {});
        GoodsTest::TearDown();
    }
};

TEST_F(GoodsKindRoad, GoodsImportedThroughTheItemsListShowInTheList)
{
    const int file = fileWith(QStringLiteral("R-1"), QStringLiteral("TEMIN_TURU = 2"));
    openFile(file);
    const QString path = sheet(
        QStringLiteral("mal.xlsx"),
        {QStringLiteral("Kodu"), QStringLiteral("Tanımı"), QStringLiteral("Birimi"),
         QStringLiteral("Miktarı"), QStringLiteral("Birim Fiyatı"), QStringLiteral("KDV Oranı %")},
        {{QStringLiteral("1"), QStringLiteral("Kağıt"), QStringLiteral("Paket"), 250, 95, 20},
         {QStringLiteral("2"), QStringLiteral("Toner"), QStringLiteral("Adet"), 12, 1450, 10}});
    TFrmDosyaSozlesmePozlari list(1);
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaPozKaydi"), [](QWidget &window) {
        auto &kinds = static_cast<TFrmDosyaPozKaydi &>(window);
        // The kind is found by its number in the entry data, so the order of the entries does not
        // matter.
        kinds.EDPUANTAJ_CETVEL_ID->setCurrentIndex(kinds.EDPUANTAJ_CETVEL_ID->findData(11));
        kinds.AcPozOlustur->trigger();
    });
    driver.then(QStringLiteral("FrmDosyaPozKaydiP11"), [this, path](QWidget &window) {
        dialogs.answer(mrYes).answerFile(path);
        static_cast<TFrmDosyaPozKaydiP11 &>(window).AcExceldenAl->trigger();
    });
    list.AcYeni->trigger();
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_EQ(dialogs.texts().size(), 1);
    ASSERT_TRUE(list.qDosyaPozAlt->locate(QStringLiteral("KODU"), QStringLiteral("2")));
    EXPECT_EQ(list.qDosyaPozAlt->asString(QStringLiteral("TANIMI")), QStringLiteral("Toner"));
    // The import fills ORJ_MIKTAR with the same amount as MIKTAR, 250 and 12 here.
    EXPECT_THAT(rowsOf(QStringLiteral(
                           "SELECT KODU, PUANTAJ_CETVEL_ID, MIKTAR, ORJ_MIKTAR, KDV FROM DOSYA_POZ "
                           "WHERE DOSYA_ID = :f ORDER BY KODU"),
                       {{QStringLiteral(":f"), file}}),
                ElementsAre(QStringLiteral("1|11|250|250|20"), QStringLiteral("2|11|12|12|10")));
}

} // namespace
