/*
 * Runs the message dialog through the shared FrmDlgBox pointer: Execute resets, fills and shows
 * the form, and done() hands it to ReleaseOnClose once the base has closed it.
 */
#include "TFrmDlgBox.h"

#include "DialogButtonPanels.h"
#include "FormHelpers.h"

#include <QCheckBox>

QPointer<TFrmDlgBox> FrmDlgBox;

TFrmDlgBox::TFrmDlgBox() : TDlgBoxBase(ModalParent(), false)
{
    setObjectName(QStringLiteral("FrmDlgBox"));
}

DialogAnswer TFrmDlgBox::Execute(const DialogRequest &request)
{
    TFrmDlgBox *form = OpenFormOnce(FrmDlgBox);
    // Tested before prepare(), so a nested call leaves the texts on screen untouched.
    if (form->isVisible())
        return {};
    form->Buttons->checkBox()->setChecked(false);
    form->prepare(request);
    return form->runModal();
}

void TFrmDlgBox::done(int result)
{
    TDlgBoxBase::done(result);
    ReleaseOnClose(this, FrmDlgBox);
}

bool TFrmDlgBox::checkedState() const
{
    return Buttons->checkBox()->isChecked();
}
