#include "LabourTestSupport.h"
#include "TFrmDosyaPozKaydiP01.h"

#include "FrmMain.h"
#include "ItemFormOpeners.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "TFrmDosyaPozKaydi.h"
#include "TFrmDosyaSozlesmePozlari.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gmock/gmock.h>

namespace {

using ::testing::IsEmpty;

using LabourRoad = LabourTest;

// The road of a new labour item: the logged-in administrator opens the file,
// "Sözleşme Kalemleri", "&Ekle", picks P01, fills the pages and saves.
TEST_F(LabourRoad, ANewLabourItemReachesTheUpperGridWithItsMissingDayRowBehindTheFilter)
{
    gYetkiTipi = 1;
    const int file = labourFile(QStringLiteral("Y-2024"), 2, QStringLiteral("360000"));
    openFile(file);
    SetItemFormOpener(1, [](bool addMode) { ShowDosyaPozKaydiP01(addMode, false, false); });
    TFrmMain main;
    main.setOpener(QStringLiteral("ShowDosyaSozlesmePozlari"), [](const QVariantList &arguments) {
        ShowDosyaSozlesmePozlari(arguments.value(0).toBool(), arguments.value(1).toInt());
        return QVariant();
    });
    main.setFileActionsEnabled({true, true, true});
    main.show();

    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaSozlesmePozlari"), [](QWidget &window) {
        auto &list = static_cast<TFrmDosyaSozlesmePozlari &>(window);
        list.AcYeni->trigger();
        EXPECT_EQ(list.qDosyaPozUst->recordCount(), 1);
        EXPECT_EQ(list.qDosyaPozUst->asString(QStringLiteral("KODU")), QStringLiteral("P1"));
        EXPECT_EQ(list.edToplam->text(), QStringLiteral("360.000,00 TL"));
        list.cbAnaPoz->setChecked(true);
        EXPECT_EQ(list.qDosyaPozUst->recordCount(), 4) << "its missing-day, -meal and -transport rows show";
        list.AcKapat->trigger();
    });
    driver.then(QStringLiteral("FrmDosyaPozKaydi"), [](QWidget &window) {
        auto &kinds = static_cast<TFrmDosyaPozKaydi &>(window);
        kinds.EDPUANTAJ_CETVEL_ID->setCurrentIndex(kinds.EDPUANTAJ_CETVEL_ID->findData(1));
        kinds.AcPozOlustur->trigger();
    });
    driver.then(QStringLiteral("FrmDosyaPozKaydiP01"), [](QWidget &window) {
        auto &item = static_cast<TFrmDosyaPozKaydiP01 &>(window);
        typeInto(item.EDKodu, QStringLiteral("P1"));
        typeInto(item.EDTanimi, QStringLiteral("Temizlik Personeli"));
        typeInto(item.EDISCISAY, QStringLiteral("1"));
        typeInto(item.EDISCISURE, QStringLiteral("12"));
        typeInto(item.EDBIRIM_FIYATI, QStringLiteral("30000"));
        item.AcIleri->trigger();
        item.AcIleri->trigger();
        typeInto(item.EDASGARI_UCRET_F_ORAN, QStringLiteral("10"));
        item.AcKaydet->trigger();
    });
    QAction *action = main.findChild<QAction *>(QStringLiteral("AcH_DosyaSozlesmePozlari"));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    SetItemFormOpener(1, {});
    gYetkiTipi = 0;
}

} // namespace
