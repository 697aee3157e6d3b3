/*
 * Settles rows still in edit when a screen closes, with one question for all of them.
 * AskBeforeDiscardingRows hands the form a check that ends in ConfirmLeavingRows, whose false
 * result keeps the screen open.
 */
#include "UnsavedRows.h"

#include "DbHelpers.h"
#include "Dialogs.h"
#include "SqlDataSet.h"
#include "TFormDxSkinModal1.h"

#include <QPointer>

bool ConfirmLeavingRows(const QList<SqlDataSet *> &rows)
{
    QList<SqlDataSet *> edited;
    for (SqlDataSet *set : rows)
        if (set && set->isEditing())
            edited << set;
    if (edited.isEmpty())
        return true;
    switch (DlgAskYesNoCancel(
        QStringLiteral("Çıkış İşlemi"),
        QStringLiteral("Yaptığınız değişiklikler henüz kayıt edilmemiştir.\nKayıt Edilsin Mi ?"))) {
    case mrYes:
        // Stops at the first dataset that cannot be posted; those posted before it are not taken
        // back here.
        for (SqlDataSet *set : std::as_const(edited))
            if (!PostBeforeClose(*set))
                return false;
        return true;
    case mrNo:
        for (SqlDataSet *set : std::as_const(edited))
            CancelIfEditing(*set);
        return true;
    default:
        return false;
    }
}

void AskBeforeDiscardingRows(TFormDxSkinModal1 *form, const QList<SqlDataSet *> &rows)
{
    // Held as QPointer because the check runs later, when a dataset may already be destroyed; such
    // entries are skipped.
    QList<QPointer<SqlDataSet>> watched;
    for (SqlDataSet *set : rows)
        watched << set;
    form->setLeaveCheck([watched] {
        QList<SqlDataSet *> alive;
        for (const QPointer<SqlDataSet> &set : watched)
            if (set)
                alive << set.data();
        return ConfirmLeavingRows(alive);
    });
}
