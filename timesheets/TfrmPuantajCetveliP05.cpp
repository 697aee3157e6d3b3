#include "TfrmPuantajCetveliP05.h"

#include "FormHelpers.h"

#include <QPointer>
#include <QScopeGuard>

namespace {

template <class Sheet> void openSheet(QPointer<Sheet> &form, int dosyaPozId, int mode)
{
    OpenFormOnce(form);
    const auto release = qScopeGuard([&form] { FreeFormVar(form); });
    RunPuantajOpener(*form, *form, dosyaPozId, mode);
}

} // namespace

void ShowPuantajCetveliP05(int dosyaPozId, int mode)
{
    static QPointer<TfrmPuantajCetveliP05> form;
    openSheet(form, dosyaPozId, mode);
}

void ShowPuantajCetveliP05_1(int dosyaPozId, int mode)
{
    static QPointer<TfrmPuantajCetveliP05_1> form;
    openSheet(form, dosyaPozId, mode);
}
