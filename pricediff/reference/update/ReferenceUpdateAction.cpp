/*
 * Runs a screen's list of reference-data imports behind a progress popup. The calls go one by one
 * through UpdateReferenceData; then a scope guard restores the shared silent flag, closes the
 * popup and refreshes the rows.
 */
#include "ReferenceUpdateAction.h"

#include "Dialogs.h"
#include "MainWindowGlobals.h"
#include "TFrmProgress.h"
#include "TfrmJEVEndeksUpCli.h"

#include <QDate>
#include <QScopeGuard>

QList<ReferenceUpdateAction::Call> YearAndTwoBefore(int kind, int year, int currentKind)
{
    // Kind 3 with year 2024 gives 2024, 2023 and 2022. The optional fourth call is not compared
    // with these, so the current year can occur twice.
    QList<ReferenceUpdateAction::Call> calls{{kind, year}, {kind, year - 1}, {kind, year - 2}};
    if (currentKind != 0)
        calls.append({currentKind, QDate::currentDate().year()});
    return calls;
}

void RunReferenceUpdateAction(const ReferenceUpdateAction &action,
                              const std::function<void()> &refresh)
{
    ShowProgress(action.title, action.firstLine,
                 action.longWait
                     ? QStringLiteral("Güncelleştirme İşlemi Devam Ederken Lütfen Bekleyiniz...")
                     : QStringLiteral("Güncelleme İşlemi Devam Ederken Lütfen Bekleyiniz..."),
                 true, 100);
    bool imported = true;
    {
        const bool wasSilent = gEndeksGuncellemeSessiz;
        // Runs on every way out of the block, an exception included, and before DlgInfo opens
        // below.
        const auto restore = qScopeGuard([&] {
            gEndeksGuncellemeSessiz = wasSilent;
            CloseProgress();
            refresh();
        });
        gEndeksGuncellemeSessiz = action.silent;
        for (const ReferenceUpdateAction::Call &call : action.calls) {
            if (UpdateReferenceData(ReferenceUpdateStatusPanel(), kReferenceCallerScreen, call.year,
                                    call.kind) != ReferenceUpdateImported) {
                imported = false;
                break;
            }
        }
    }
    if (imported && !action.finalInformation.isEmpty())
        DlgInfo(action.finalInformation);
}
