#pragma once

#include "TFormDxSkinModal1.h"

#include <QPointer>

class QProgressBar;

// The popup that shows a long piece of work going on. It stays above the
// other windows unless a caller lowers it while it shows a message.
class TFrmProgress : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmProgress();

    QLabel *LblHeader;
    QLabel *LblMessage;
    QProgressBar *ProgressBar;

    void setStayOnTop(bool onTop);
    void done(int result) override;
};

// The open popup, nullptr while none is shown.
extern QPointer<TFrmProgress> FrmProgress;

void ShowProgress(const QString &caption, const QString &header, const QString &message,
                  bool marquee, int maximum);
void StepProgress(int n);
void CloseProgress();
