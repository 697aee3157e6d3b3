/*
 * Shows each request in a fresh dialog on the stack, whose own check box stands first in the
 * footer and supplies checkedState().
 */
#include "TFrmDlgBoxForDXSkin.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>

TFrmDlgBoxForDXSkin::TFrmDlgBoxForDXSkin() : TDlgBoxBase(QApplication::activeWindow(), true)
{
    setObjectName(QStringLiteral("FrmDlgBoxForDXSkin"));
    cbDisabledYesNo = new QCheckBox(this);
    cbDisabledYesNo->setObjectName(QStringLiteral("cbDisabledYesNo"));
    footer()->insertWidget(0, cbDisabledYesNo);
}

DialogAnswer TFrmDlgBoxForDXSkin::Execute(const DialogRequest &request)
{
    TFrmDlgBoxForDXSkin form;
    form.cbDisabledYesNo->setText(request.checkCaption);
    form.cbDisabledYesNo->setChecked(false);
    // Both conditions must hold: with button set 2 the box stays hidden even if checkVisible is
    // true.
    form.cbDisabledYesNo->setVisible(request.buttonSet == 1 && request.checkVisible);
    form.prepare(request);
    return form.runModal();
}

bool TFrmDlgBoxForDXSkin::checkedState() const
{
    return cbDisabledYesNo->isChecked();
}
