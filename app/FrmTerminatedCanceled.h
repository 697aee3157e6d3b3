#pragma once

#include "TFormDxSkinModal1.h"

class QKeyEvent;
class QTimer;

// The idle warning: counts down 30 seconds to the program's end unless the
// user cancels.
class TFrmTerminatedCanceled : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    static constexpr int CountdownStart = 31;

    explicit TFrmTerminatedCanceled(int tickMs);

    QLabel *LblMesaj;
    QLabel *LblSure;
    QTimer *Timer1;
    QAction *acTerminate;
    QAction *acCancel;

    int countdown = CountdownStart;
    bool terminate = true;

    void Timer1Timer();

protected:
    // Escape is no answer here: the user ends or cancels with the buttons.
    void keyPressEvent(QKeyEvent *event) override;
};

// True when the program is to end. tickMs is one second of the countdown.
bool ShowIdleExitWarning(int tickMs = 1000);
