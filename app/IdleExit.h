#pragma once

#include "Reconnect.h"

#include <QObject>

#include <functional>

class QTimer;

// Ends the program after the installation's idle time ("APPTERMINATEWAITTIME"
// seconds without a key press or mouse use), after a 30-second warning the
// user can cancel. It counts on the data module's TmrKoruma and watches the
// input of every window through an application event filter.
class TIdleExit : public QObject
{
    Q_OBJECT
public:
    // warningTickMs is one second of the warning's countdown.
    TIdleExit(QTimer *tmrKoruma, std::function<void()> terminate = RequestTerminate,
              int warningTickMs = 1000, QObject *parent = nullptr);

    // After the general settings are read: 0 or less never ends the program.
    void Configure(int idleExitSeconds);

    int IdleExitSeconds() const { return idleExitSeconds_; }
    int IdleTickCount() const { return idleTickCount_; }

    // True when the event counts as the user's activity; the count then
    // starts again.
    bool ResetAppUsingTimer(const QEvent *event);
    void TmrKorumaTimer();
    void lp_TimerTerminated();

signals:
    // The idle time ran out and the warning is about to show.
    void warningShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTimer *timer_;
    std::function<void()> terminate_;
    int warningTickMs_;
    int idleExitSeconds_ = 0;
    int idleTickCount_ = 0;
    bool filterInstalled_ = false;
};
