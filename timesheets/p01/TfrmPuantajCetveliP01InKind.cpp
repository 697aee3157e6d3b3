// The staff sheet's meals and transport given in kind: the four actions over
// the selected cells and the marks a retyped day loses.
#include "TfrmPuantajCetveliP01.h"

#include "AppError.h"
#include "Dialogs.h"
#include "P01InKind.h"
#include "P01RowCalculator.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <QAction>

void TfrmPuantajCetveliP01::wireInKindActions()
{
    const std::pair<P01InKind, int> meanings[] = {
        {P01InKind::Meal, 1}, {P01InKind::Meal, 0}, {P01InKind::Transport, 1},
        {P01InKind::Transport, 0}};
    for (qsizetype i = 0; i < ayniActions.size(); ++i) {
        ayniActions[i]->setEnabled(true);
        connect(ayniActions[i], &QAction::triggered, this,
                [this, kind = meanings[i].first, tag = meanings[i].second] {
                    giveInKind(kind, tag);
                });
    }
}

// Flags already written stay when a later write fails; the rows are
// computed and read again in every case.
void TfrmPuantajCetveliP01::giveInKind(P01InKind kind, int tag)
{
    if (!calculator_ || gHakedisKilitli || gArsivde || !QPuantaj->isActive() ||
        QPuantaj->isEmpty())
        return;
    if (QPuantaj->isEditing())
        QPuantaj->cancel();
    const QVariant focused = QPuantaj->value(QStringLiteral("ID"));
    const int dosyaPozId = QPuantaj->value(QStringLiteral("DOSYA_POZ_ID")).toInt();
    const CellSelection selection = cellSelection();
    QList<int> days;
    for (const QString &field : selection.fields)
        if (const int day = P01DayOfField(field); day > 0)
            days.append(day);
    const P01Code *working = calculator_->context().codes.builtIn(1);
    try {
        SetP01InKindFlags(kind, tag, gHakedisID, dosyaPozId, selection.rowIds, days,
                          working ? working->kod : QStringLiteral("x"));
        for (int id : selection.rowIds)
            calculator_->PuantajYenidenHesapla(id);
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    QPuantaj->refresh();
    if (focused.isValid())
        QPuantaj->locate(QStringLiteral("ID"), focused);
    updateDayTotals();
}
