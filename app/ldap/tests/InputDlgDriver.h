#pragma once

#include "TInputDlg.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// Plays the user at the next TInputDlg: as soon as it is open, hands it to the
// action, which looks at it and closes it. The timer lives with the driver,
// so a dialog that never opens leaves nothing behind for later tests.
class InputDlgDriver
{
public:
    explicit InputDlgDriver(std::function<void(TInputDlg &)> action) : action_(std::move(action))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *dlg = qobject_cast<TInputDlg *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            timer_.stop();
            opened_ = true;
            action_(*dlg);
        });
        timer_.start(10);
    }

    bool opened() const { return opened_; }

private:
    std::function<void(TInputDlg &)> action_;
    QTimer timer_;
    bool opened_ = false;
};
