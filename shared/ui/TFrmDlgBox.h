#pragma once

#include "TDlgBoxBase.h"

#include <QPointer>

// The program's own message dialog. One is open at a time, through FrmDlgBox.
class TFrmDlgBox : public TDlgBoxBase
{
    Q_OBJECT
public:
    TFrmDlgBox();

    // Shows the dialog for the request modally. A dialog already on screen
    // cannot be shown a second time: the answer is then mrNone.
    static DialogAnswer Execute(const DialogRequest &request);

    void done(int result) override;

protected:
    bool checkedState() const override;
};

extern QPointer<TFrmDlgBox> FrmDlgBox;
