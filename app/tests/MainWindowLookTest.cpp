/*
 * Fills the main window with a sample service file and payment, then checks which menus are
 * visible under two skins. Each test applies its skin to the shown window and lets pending events
 * run before it reads visibility or positions. The sample data lies partly in session globals,
 * which outlive the window and are cleared after each test. A picture of the result can be saved
 * for viewing by eye.
 */
#include "FrmMain.h"
#include "MainActionTable.h"
#include "Session.h"
#include "Skins.h"
#include "TdmStyles.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// A window as an installation with every subsystem shows it, on an active
// service file; VELDAN_SCREENSHOT_DIR keeps the pictures for a look.
class MainWindowLookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A set, because several actions can name the same opener. An action whose opener is not
        // registered stays disabled, which would change the look of the menus.
        QSet<QString> openers;
        for (const MainActionInfo &a : MainActionTable())
            for (const QString &o : a.openers)
                openers.insert(o);
        for (const QString &o : openers)
            frm.setOpener(o, [](const QVariantList &) { return QVariant(); });
        gDosyaID = 7;
        gTeminTuru = 3;
        gIsinAdi = QStringLiteral("2023 Yılı Hastane Temizlik Hizmeti Alımı");
        gDosyaNo = QStringLiteral("2023/15");
        gIhaleTarihi = QDateTime(QDate(2023, 1, 10), QTime());
        gSozlesmeTarihi = QDateTime(QDate(2023, 1, 25), QTime());
        // Parsed from text, so that the amount does not pass through a binary floating-point
        // value.
        gSozlesmeBedeli = *Decimal::parse(u"12450000.50");
        gHakedisID = 3;
        gHakedisNo = QStringLiteral("3");
        gHakedisBasTarihi = QDateTime(QDate(2023, 3, 1), QTime());
        gHakedisBitTarihi = QDateTime(QDate(2023, 3, 31), QTime());
        frm.showFileKind({QStringLiteral("4D İşçi ve Hizmet Alım"), FileKindDisplay::ServicePicture,
                          QStringLiteral("Teklif Birim Fiyat")});
        frm.showPaymentMarks(true, false, 75);
        frm.setFileActionsEnabled({true, true, true});
        frm.statusPanel(1)->setText(QStringLiteral("ayse"));
        frm.statusPanel(2)->setText(QStringLiteral("Ayşe Yılmaz"));
        frm.statusPanel(4)->setText(QStringLiteral("Destek Hizmetleri Müdürlüğü"));
        frm.show();
        frm.resize(1280, 800);
    }
    void TearDown() override { ClearDosyaGlobals(); }

    void keep(const char *fileName)
    {
        // Without the variable nothing is saved. The folder has to exist already, since saving a
        // picture does not create it, and an earlier picture of the same name is overwritten.
        const QByteArray folder = qgetenv("VELDAN_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            frm.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') +
                            QString::fromLatin1(fileName));
    }

    // Declared before the window, so the styles are built first and destroyed last.
    TdmStyles styles;
    TFrmMain frm;
};

TEST_F(MainWindowLookTest, RibbonUnderMenuStyleOne)
{
    ApplySkin(true, 1, 9);
    // Layout changes are delivered as posted events, so the positions below are settled only after
    // these have run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frm.findChild<QTabWidget *>(QStringLiteral("dxRibbon1"))->isVisible());
    EXPECT_FALSE(frm.findChild<QMenuBar *>(QStringLiteral("dcMenu"))->isVisible());
    const QWidget *centre = frm.findChild<QWidget *>(QStringLiteral("PNOrta"));
    const QLabel *logo = frm.findChild<QLabel *>(QStringLiteral("Logo1"));
    // Integer division drops the half pixel: a centre 1001 wide and a logo 200 wide give 801 / 2 =
    // 400.
    EXPECT_EQ(logo->x(), (centre->width() - logo->width()) / 2);
    EXPECT_EQ(logo->y(), (centre->height() - logo->height()) / 2);
    keep("mainwindow.png");
}

TEST_F(MainWindowLookTest, ClassicMenusUnderTheDefaultSkin)
{
    // Sets its skin itself, so the result does not hang on which test ran before.
    SetDefaultSkin();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frm.findChild<QTabWidget *>(QStringLiteral("dxRibbon1"))->isVisible());
    EXPECT_TRUE(frm.findChild<QMenuBar *>(QStringLiteral("dcMenu"))->isVisible());
    EXPECT_TRUE(frm.findChild<QToolBar *>(QStringLiteral("dcHakedisMenu"))->isVisible());
    keep("mainwindow-classic.png");
}

} // namespace
