/*
 * Checks the life of forms opened through a reference, the wait cursor, the choice of a modal
 * parent, the progress popup and the look of skinned forms. OpenFormOnce(), ReleaseOnClose() and
 * FreeFormVar() work on a QPointer that is null whenever no form is open, and the tests watch that
 * pointer. Cursor, skin index and FrmProgress are shared by the whole process, so a test that
 * changes one has to put it back. Deletions that Qt defers are run by hand, because no event loop
 * is running here to do it.
 */
#include "../../styles/tests/CaptionPixels.h"
#include "FormHelpers.h"
#include "SkinColorTable.h"
#include "SkinGlobals.h"
#include "TFormDxSkinModal1.h"
#include "TFrmProgress.h"
#include "TZQModalForm.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <gmock/gmock.h>
#include <stdexcept>

namespace {

// Counts the forms that were fully built; a constructor that throws leaves the count alone.
class CountedForm : public QWidget
{
public:
    explicit CountedForm(bool fail = false)
    {
        if (fail)
            throw std::runtime_error("form could not be built");
        ++created;
    }
    static inline int created = 0;
};

TEST(OpenFormOnceTest, ASetReferenceCreatesNothing)
{
    QPointer<CountedForm> reference;
    CountedForm::created = 0;
    CountedForm *first = OpenFormOnce(reference);
    EXPECT_EQ(OpenFormOnce(reference), first);
    EXPECT_EQ(CountedForm::created, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    FreeFormVar(reference);
    EXPECT_TRUE(reference.isNull());
    // Freeing through an already empty reference must do nothing.
    FreeFormVar(reference);
}

TEST(OpenFormOnceTest, FailingFormLeavesTheNormalCursorAndNoReference)
{
    QPointer<CountedForm> reference;
    // The extra argument is passed on to the form's constructor, here as fail. The wait cursor
    // must be undone on this path too, or it would stay for the whole application.
    EXPECT_THROW(OpenFormOnce(reference, true), std::runtime_error);
    EXPECT_TRUE(reference.isNull());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(OpenFormOnceTest, ReleaseOnCloseFreesTheFormAndClearsItsReference)
{
    QPointer<CountedForm> reference;
    // A second pointer to the form, because the reference is cleared at once while the form itself
    // lives until the deferred deletion runs.
    QPointer<QWidget> form = OpenFormOnce(reference);
    ReleaseOnClose(form, reference);
    EXPECT_TRUE(reference.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST(CursorTest, NormalCursorUndoesAnyNumberOfWaits)
{
    SetSqlWaitCursor();
    SetSqlWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt stacks override cursors, so two waits need two restores; a single one would leave the
    // wait cursor showing.
    SetDefaultCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ModalParentTest, OnlyAVisibleEnabledActiveWindowIsTheParent)
{
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(TZQModalForm::ModalParent(), &window);
    // Being disabled is enough to rule the window out, even though it is still on screen.
    window.setEnabled(false);
    EXPECT_EQ(TZQModalForm::ModalParent(), nullptr);
}

TEST(ProgressTest, ShowStepAndCloseThePopup)
{
    ShowProgress(QStringLiteral("Tarvelo"), QStringLiteral("Veritabanı Güncelleştirme İşlemi.."),
                 QStringLiteral("İşlem Şu Anda Gerçekleştiriliyor.\rLütfen Bekleyiniz..."), false,
                 10);
    ASSERT_FALSE(FrmProgress.isNull());
    TFrmProgress *popup = FrmProgress;
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(popup->LblCapt->text(), QStringLiteral("Tarvelo"));
    EXPECT_EQ(popup->LblMessage->text(),
              QStringLiteral("İşlem Şu Anda Gerçekleştiriliyor.\nLütfen Bekleyiniz..."));
    StepProgress(3);
    StepProgress(2);
    EXPECT_EQ(popup->ProgressBar->value(), 5);
    EXPECT_EQ(popup->ProgressBar->maximum(), 10);

    // A second call reuses the open popup.
    ShowProgress(QStringLiteral("Tarvelo"), QStringLiteral("Başka"), QString(), true, 100);
    EXPECT_EQ(FrmProgress.data(), popup);
    // The true in the fourth place wins over the 100: with a maximum of 0 Qt draws a busy bar
    // without a percentage.
    EXPECT_EQ(popup->ProgressBar->maximum(), 0);

    popup->setStayOnTop(false);
    // Changing window flags hides a widget in Qt, so the popup has to show itself again
    // afterwards.
    EXPECT_TRUE(popup->isVisible());
    CloseProgress();
    EXPECT_TRUE(FrmProgress.isNull());
    // Steps may still arrive after the popup has gone and must be ignored.
    StepProgress(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class SkinnedFormTest : public testing::Test
{
protected:
    // Resets the skin even when a test stops at a failed assertion, so the next one starts from
    // the default.
    ~SkinnedFormTest() override { SetSkinIndex(kDefaultSkinIndex); }

    void showActive(QWidget &form)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

// Renders the caption of a skinned form for two skins into pictures and
// checks the panel edges against the skin table.
TEST_F(SkinnedFormTest, CaptionPanelShowsTheSkinGradient)
{
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    for (int skinIndex : {3, 10}) {
        SCOPED_TRACE(skinIndex);
        SetSkinIndex(skinIndex);
        // Built after the skin was chosen, so the form takes up the colours of this round.
        TFormDxSkinModal1 form(TFormDxSkinModal1::ParentRule::Given);
        form.setWindowTitle(SkinColorTable(skinIndex)->displayName);
        form.resize(420, 200);
        showActive(form);
        QApplication::processEvents();

        const QImage picture = form.grab().toImage();
        ASSERT_TRUE(picture.save(shots + QStringLiteral("/skin-%1.png").arg(skinIndex)));
        const SkinColors *skin = SkinColorTable(skinIndex);
        EXPECT_TRUE(captionGradientIs(picture, form.PnlCapt->geometry(), skin->captionStart,
                                      skin->captionStop));
        // Style colours reach the palette only when a widget is polished, so this must come before
        // the palette is read. name() compares as #rrggbb, without alpha.
        form.LblCapt->ensurePolished();
        EXPECT_EQ(form.LblCapt->palette().color(QPalette::WindowText).name(),
                  skin->captionText.name());
        EXPECT_EQ(form.LblCapt->text(), skin->displayName);
    }
}

TEST_F(SkinnedFormTest, CaptionTurnsInactiveWhenAnotherWindowIsActivated)
{
    SetSkinIndex(6);
    TFormDxSkinModal1 form(TFormDxSkinModal1::ParentRule::Given);
    form.resize(300, 120);
    showActive(form);
    QWidget other;
    // Activating a second window is what takes the active state from the form; its caption must
    // then use the inactive pair of colours.
    showActive(other);
    QApplication::processEvents();
    const SkinColors *skin = SkinColorTable(6);
    EXPECT_TRUE(captionGradientIs(form.grab().toImage(), form.PnlCapt->geometry(),
                                  skin->inactiveCaptionStart, skin->inactiveCaptionStop));
}

TEST_F(SkinnedFormTest, DoubleClickOnTheCaptionLabelTogglesMaximised)
{
    TFormDxSkinModal1 form(TFormDxSkinModal1::ParentRule::Given);
    form.setWindowTitle(QStringLiteral("Ayarlar"));
    form.resize(300, 120);
    showActive(form);
    // Sent to the label, not the panel around it, so the label must not swallow the double click.
    QTest::mouseDClick(form.LblCapt, Qt::LeftButton);
    EXPECT_TRUE(form.isMaximized());
    QTest::mouseDClick(form.LblCapt, Qt::LeftButton);
    EXPECT_FALSE(form.isMaximized());
    EXPECT_EQ(form.acClose->text(), QStringLiteral("&Kapat"));
}

} // namespace
