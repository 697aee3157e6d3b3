#pragma once

#include "TDlgBoxBase.h"

class QCheckBox;

// The skinned message dialog of the settings and document screens: an
// information link, and a "do not show again" box on the Yes/No set.
class TFrmDlgBoxForDXSkin : public TDlgBoxBase
{
    Q_OBJECT
public:
    TFrmDlgBoxForDXSkin();

    QCheckBox *cbDisabledYesNo;

    static DialogAnswer Execute(const DialogRequest &request);

protected:
    bool checkedState() const override;
};
