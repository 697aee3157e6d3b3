/*
 * Checks which kinds a file is offered, which one is preselected, how sample pictures are looked
 * up, and what the modal dialog hands back. The rule test works on plain KindChoiceFile values,
 * with no file opened. The picture tests run against a temporary folder and against the pictures
 * kept in the source tree. The dialog tests open a file first and queue a script on ModalDriver
 * before the blocking call, because nothing after that call runs until the dialog has closed.
 */
#include "KindChoice.h"
#include "TFrmDosyaPozKaydi.h"
#include "ItemTestSupport.h"

#include "ModalDriver.h"
#include "ScriptedDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using ::testing::Contains;
using ::testing::Not;

class KindDialog : public ItemTest
{
protected:
    // Keeps the order of the entries, so comparing the result with a QList checks positions as
    // well as membership.
    static QList<int> ids(const QList<KindEntry> &kinds)
    {
        QList<int> result;
        for (const KindEntry &kind : kinds)
            result.append(kind.id);
        return result;
    }
    // PreselectedKind answers with a position, not an id, so it has to be applied to the same list
    // it was given. QList::value turns a position outside the list into a default entry instead of
    // aborting the test run.
    static int preselected(const KindChoiceFile &file)
    {
        const QList<KindEntry> kinds = OfferedKinds(file);
        return kinds.value(PreselectedKind(kinds, file)).id;
    }
};

TEST_F(KindDialog, TheFileDecidesTheKindsOfferedAndTheOneOfferedFirst)
{
    // The service expectations test membership only, so the list may hold other kinds and any
    // order. The goods list further down is compared whole.
    KindChoiceFile service;
    service.teminTuru = 3;
    const QList<int> serviceKinds = ids(OfferedKinds(service));
    EXPECT_THAT(serviceKinds, Not(Contains(2)));
    EXPECT_THAT(serviceKinds, Not(Contains(26)));
    EXPECT_THAT(serviceKinds, Not(Contains(10)));
    EXPECT_THAT(serviceKinds, Contains(19));
    EXPECT_THAT(serviceKinds, Contains(15));

    KindChoiceFile goods;
    goods.teminTuru = 2;
    goods.fiyatFarkiVar = true;
    // The order counts here: the cases below expect 10, 11 and 23 as the first, second and third
    // entry of this list.
    EXPECT_EQ(ids(OfferedKinds(goods)), QList<int>({10, 11, 23, 25}));

    // Copying goods carries over teminTuru 2 and the price difference, so the added flag alone
    // accounts for kind 26 appearing.
    KindChoiceFile eHaberlesme = goods;
    eHaberlesme.elektronikHaberlesme = true;
    EXPECT_THAT(ids(OfferedKinds(eHaberlesme)), Contains(26));

    struct Case
    {
        const char *name;
        KindChoiceFile file;
        int kind;
    };
    KindChoiceFile madde5 = service;
    madde5.ffMadde = 3;
    madde5.madde5Abc = 2;
    KindChoiceFile goodsMadde2 = goods;
    goodsMadde2.ffMadde = 2;
    // Only the price difference is switched off here, and the expected choice becomes 11, the
    // second entry.
    KindChoiceFile goodsNoFF = goods;
    goodsNoFF.fiyatFarkiVar = false;
    KindChoiceFile goodsMadde1 = goods;
    goodsMadde1.ffMadde = 1;
    KindChoiceFile electricity = goods;
    electricity.elektrikAlim = true;
    electricity.ffMadde = 2;
    const Case cases[] = {
        {"e-communications", eHaberlesme, 26},
        {"service with an index formula class", madde5, 15},
        {"goods, method 2: the third entry", goodsMadde2, 23},
        {"goods without price difference: the second entry", goodsNoFF, 11},
        {"goods, method 1: the first entry", goodsMadde1, 10},
        {"electricity purchase", electricity, 23},
        {"plain service file: the first entry", service, ids(OfferedKinds(service)).first()},
    };
    for (const Case &c : cases) {
        // All cases share one expectation line, so the trace is what names the failing case in the
        // output.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(preselected(c.file), c.kind);
    }
    // Both files are goods with a price difference. They differ in ffMadde alone, so it is the
    // value 2 that forbids stepping.
    EXPECT_FALSE(KindSteppingAllowed(goodsMadde2));
    EXPECT_TRUE(KindSteppingAllowed(goods));
}

TEST_F(KindDialog, SamplePicturesAreFoundByTableAndExtension)
{
    QTemporaryDir dir;
    // Creates empty files, so the lookups below can only go by name. A failed ASSERT_TRUE leaves
    // just this lambda; the test itself carries on.
    const auto touch = [&dir](const QString &name) {
        QFile file(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    // PUANTAJ_3 exists as both png and bmp, and the expectation below settles that png wins.
    touch(QStringLiteral("PUANTAJ_3.png"));
    touch(QStringLiteral("PUANTAJ_3.bmp"));
    touch(QStringLiteral("PUANTAJ_4.jpeg"));
    // The folder has to exist first, since QFile::open creates a file but not its directory.
    QDir(dir.path()).mkpath(QStringLiteral("PUANTAJ_1"));
    touch(QStringLiteral("PUANTAJ_1/1.png"));
    EXPECT_EQ(FindPuantajOrnekResmi(QStringLiteral("PUANTAJ_3"), dir.path()),
              QDir(dir.path()).filePath(QStringLiteral("PUANTAJ_3.png")));
    EXPECT_EQ(FindPuantajOrnekResmi(QStringLiteral("PUANTAJ_4"), dir.path()),
              QDir(dir.path()).filePath(QStringLiteral("PUANTAJ_4.jpeg")));
    EXPECT_EQ(FindPuantajOrnekResmi(QStringLiteral("PUANTAJ_5"), dir.path()), QString());
    EXPECT_EQ(FindPuantajOrnekResmi(QString(), dir.path()), QString());
    // The picture in the subfolder exists, yet the sample lookup does not return it for a name
    // with a path in it; the preview lookup on the next line does.
    EXPECT_EQ(FindPuantajOrnekResmi(QStringLiteral("PUANTAJ_1/1"), dir.path()), QString());
    EXPECT_FALSE(FindPuantajOnizlemeResmi(QStringLiteral("PUANTAJ_1/1"), dir.path()).isEmpty());
    // A folder that does not exist gives the same empty answer as a missing picture.
    EXPECT_EQ(FindPuantajOrnekResmi(QStringLiteral("PUANTAJ_3"), dir.filePath(QStringLiteral("yok"))), QString());
}

TEST_F(KindDialog, EveryShippedKindButKind19HasItsPicture)
{
    // Kind 19 is left out because it has no picture, which the accepting test below relies on.
    const QStringList tables = rowsOf(QStringLiteral("SELECT PUANTAJ_TABLO FROM PUANTAJ_CETVEL WHERE "
                                                     "PUANTAJ_CETVEL_ID <= 26 AND PUANTAJ_CETVEL_ID <> 19"));
    const QString folder = QDir(QStringLiteral(VELDAN_SOURCE_DIR)).filePath(QStringLiteral("items/list/Puantajlar"));
    for (const QString &table : tables)
        EXPECT_FALSE(FindPuantajOrnekResmi(table, folder).isEmpty()) << table.toStdString();
}

TEST_F(KindDialog, CancellingReturnsNoKindAndUnticksNewAfterSave)
{
    openFile(newFile(QStringLiteral("K-1")));
    ScriptedDialogs dialogs;
    ModalDriver driver;
    // The script is registered before ShowDosyaPozKaydi because that call blocks. The static_cast
    // is unchecked and relies on this window name belonging to TFrmDosyaPozKaydi.
    driver.then(QStringLiteral("FrmDosyaPozKaydi"), [](QWidget &window) {
        auto &form = static_cast<TFrmDosyaPozKaydi &>(window);
        EXPECT_TRUE(form.EDKayitEkle->isChecked());
        form.AcVazgec->trigger();
    });
    // Both start values differ from the expected 0 and false, so the test passes only if the call
    // writes both.
    int kind = -1;
    bool newAfterSave = true;
    ShowDosyaPozKaydi(kind, newAfterSave);
    // Without this check, a script that never ran would take its inner expectations with it
    // unnoticed.
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(kind, 0);
    EXPECT_FALSE(newAfterSave);
}

TEST_F(KindDialog, AcceptingReturnsTheKindAndKind19ShowsNoPicture)
{
    openFile(newFile(QStringLiteral("K-2")));
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaPozKaydi"), [](QWidget &window) {
        auto &form = static_cast<TFrmDosyaPozKaydi &>(window);
        auto *combo = form.EDPUANTAJ_CETVEL_ID;
        // Picks the kind by its id, as its row depends on which kinds the file is offered.
        combo->setCurrentIndex(combo->findData(19));
        EXPECT_FALSE(form.cxDBImage1->isVisible());
        EXPECT_TRUE(form.picturePath().isEmpty());
        EXPECT_TRUE(form.cxDBLabel1->toPlainText().startsWith(QStringLiteral("P01/1 poz tipi")));
        // Stepping on from 19 must bring the picture back. Kind 19 is then chosen again so that
        // accepting returns it.
        form.AcPuantajIleri->trigger();
        EXPECT_TRUE(form.cxDBImage1->isVisible());
        combo->setCurrentIndex(combo->findData(19));
        form.AcPozOlustur->trigger();
    });
    int kind = 0;
    bool newAfterSave = false;
    ShowDosyaPozKaydi(kind, newAfterSave);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(kind, 19);
}

} // namespace
