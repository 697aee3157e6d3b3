/*
 * Runs the idle countdown on a one-millisecond timer or by direct tick calls, and checks when it
 * warns, when it ends the program and what sets it back to zero. A counter stands in for ending
 * the program, and input events go to a line edit. The warning is modal and blocks its caller, so
 * its watcher must exist before the call that opens it. The last two tests drive the warning
 * window without the countdown.
 */
#include "IdleExit.h"
#include "FrmTerminatedCanceled.h"
#include "ModalWatcher.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class IdleExitTest : public testing::Test
{
protected:
    IdleExitTest() { tmrKoruma_.setInterval(1); }

    void sendKey()
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&editor_, &key);
    }

    // Declared before idle_, which keeps its address, so that the timer outlives idle_ when the
    // members are destroyed in reverse order.
    QTimer tmrKoruma_;
    QLineEdit editor_;
    int terminated_ = 0;
    TIdleExit idle_{&tmrKoruma_, [this] { ++terminated_; }, 1};
};

TEST_F(IdleExitTest, ZeroNeverEndsTheProgram)
{
    // Zero and a negative limit both leave the timer stopped, so no tick can arrive to reach a
    // limit.
    idle_.Configure(0);
    EXPECT_FALSE(tmrKoruma_.isActive());
    idle_.Configure(-5);
    EXPECT_FALSE(tmrKoruma_.isActive());
}

TEST_F(IdleExitTest, QuietTimeShowsTheWarningAndItsEndEndsTheProgram)
{
    // The texts are copied while the window is open, because they are compared after it has gone.
    QString caption, message, firstCount;
    ModalWatcher<TFrmTerminatedCanceled> watcher([&](TFrmTerminatedCanceled *form) {
        caption = form->LblCapt->text();
        message = form->LblMesaj->text();
        firstCount = form->LblSure->text();
        return true;
    });
    // wait() runs the event loop in which the timer ticks. The modal window opens inside that
    // loop, so wait() returns after the warning has ended and terminated_ is already set.
    QSignalSpy warned(&idle_, &TIdleExit::warningShown);
    idle_.Configure(5);
    ASSERT_TRUE(warned.wait(5000));
    EXPECT_EQ(terminated_, 1);
    EXPECT_EQ(caption, QStringLiteral("Sonlandırma Uyarısı"));
    EXPECT_EQ(message, QStringLiteral("Programda Belirlenen En Fazla Bekleme Süresi İçinde "
                                      "Herhangi bir İşlem Yapılmadı."));
    EXPECT_EQ(firstCount, QStringLiteral("30 sn İçinde Program Kapatılacak."));
    EXPECT_FALSE(tmrKoruma_.isActive());
}

TEST_F(IdleExitTest, CancellingGoesBackToCounting)
{
    ModalWatcher<TFrmTerminatedCanceled> watcher([](TFrmTerminatedCanceled *form) {
        form->acCancel->trigger();
        return true;
    });
    idle_.Configure(3);
    // With the timer stopped, the three direct calls are the ticks that count. The third reaches
    // the limit of 3 and opens the warning, and the active timer below shows that cancelling
    // started it again.
    tmrKoruma_.stop();
    for (int i = 0; i < 3; ++i)
        idle_.TmrKorumaTimer();
    EXPECT_EQ(terminated_, 0);
    EXPECT_EQ(idle_.IdleTickCount(), 0);
    EXPECT_TRUE(tmrKoruma_.isActive());
}

TEST_F(IdleExitTest, InputStartsTheCountAgain)
{
    idle_.Configure(60);
    tmrKoruma_.stop();
    idle_.TmrKorumaTimer();
    idle_.TmrKorumaTimer();
    ASSERT_EQ(idle_.IdleTickCount(), 2);

    // A middle button press and a repaint request do not count as input, so the count stays at 2.
    QMouseEvent middle(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::MiddleButton,
                       Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(&editor_, &middle);
    QEvent paint(QEvent::UpdateRequest);
    QApplication::sendEvent(&editor_, &paint);
    EXPECT_EQ(idle_.IdleTickCount(), 2);

    sendKey();
    EXPECT_EQ(idle_.IdleTickCount(), 0);
    EXPECT_FALSE(tmrKoruma_.isActive()) << "input keeps a stopped count stopped";

    // One tick makes the count 1 again, otherwise the reset by the right button would not show.
    idle_.TmrKorumaTimer();
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&editor_, &right);
    EXPECT_EQ(idle_.IdleTickCount(), 0);
}

TEST(FrmTerminatedCanceledTest, TheWindowClosesOnTheThirtyFirstTick)
{
    TFrmTerminatedCanceled form(1000);
    form.show();
    // The label opens at 30 and reads 1 after the thirtieth tick, so it takes one more tick to
    // close the window and set terminate.
    for (int tick = 1; tick <= 30; ++tick)
        form.Timer1Timer();
    EXPECT_EQ(form.LblSure->text(), QStringLiteral("1 sn İçinde Program Kapatılacak."));
    EXPECT_TRUE(form.isVisible());
    form.Timer1Timer();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.terminate);
}

TEST(FrmTerminatedCanceledTest, EndNowAndCancel)
{
    {
        // The inner block destroys this watcher before the next one is made, so each warning gets
        // one answer.
        ModalWatcher<TFrmTerminatedCanceled> watcher([](TFrmTerminatedCanceled *form) {
            form->acTerminate->trigger();
            return true;
        });
        EXPECT_TRUE(ShowIdleExitWarning(100000));
    }
    ModalWatcher<TFrmTerminatedCanceled> watcher([](TFrmTerminatedCanceled *form) {
        EXPECT_EQ(form->acTerminate->text(), QStringLiteral("Şimdi Sonlandır"));
        EXPECT_EQ(form->acCancel->text(), QStringLiteral("Sonlandırmaktan Vazgeç"));
        form->acCancel->trigger();
        return true;
    });
    EXPECT_FALSE(ShowIdleExitWarning(100000));
}

} // namespace
