/*
 * Counts timer ticks without user input and, at the configured limit, shows the warning and then
 * either ends the program or starts counting again. Configure comes first: it starts the timer and
 * puts the event filter on the application. The filter only observes, and events travel on to
 * their receivers.
 */
#include "IdleExit.h"

#include "FrmTerminatedCanceled.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

TIdleExit::TIdleExit(QTimer *tmrKoruma, std::function<void()> terminate, int warningTickMs,
                     QObject *parent)
    : QObject(parent), timer_(tmrKoruma), terminate_(std::move(terminate)),
      warningTickMs_(warningTickMs)
{
    setObjectName(QStringLiteral("IdleExit"));
    connect(timer_, &QTimer::timeout, this, &TIdleExit::TmrKorumaTimer);
}

void TIdleExit::Configure(int idleExitSeconds)
{
    idleExitSeconds_ = idleExitSeconds;
    idleTickCount_ = 0;
    if (idleExitSeconds_ > 0)
        timer_->start();
    else
        timer_->stop();
    if (!filterInstalled_) {
        QCoreApplication::instance()->installEventFilter(this);
        filterInstalled_ = true;
    }
}

bool TIdleExit::ResetAppUsingTimer(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        break;
    case QEvent::MouseButtonPress: {
        const auto button = static_cast<const QMouseEvent *>(event)->button();
        if (button != Qt::LeftButton && button != Qt::RightButton)
            return false;
        break;
    }
    default:
        return false;
    }
    // start() on a running timer begins a full interval again. A stopped one is left stopped, or
    // activity would revive a switched-off exit or count during the warning.
    if (timer_->isActive())
        timer_->start();
    idleTickCount_ = 0;
    return true;
}

bool TIdleExit::eventFilter(QObject *watched, QEvent *event)
{
    ResetAppUsingTimer(event);
    return QObject::eventFilter(watched, event);
}

void TIdleExit::TmrKorumaTimer()
{
    ++idleTickCount_;
    // With a limit of 600, ticks 1 to 599 return here and tick 600 goes on to the warning.
    if (idleTickCount_ < idleExitSeconds_)
        return;
    timer_->stop();
    lp_TimerTerminated();
}

void TIdleExit::lp_TimerTerminated()
{
    emit warningShown();
    if (ShowIdleExitWarning(warningTickMs_)) {
        terminate_();
        return;
    }
    idleTickCount_ = 0;
    timer_->start();
}
