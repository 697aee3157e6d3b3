/*
 * Holds two process-wide hooks, one for the items list and one for showing dialogs, and falls back
 * to exec() when no runner is set.
 */
#include "SupplementaryHooks.h"

#include <QDialog>

namespace {

// Built on first use, so it can be set even during static initialisation.
SupplementaryItemsList &itemsList()
{
    static SupplementaryItemsList list;
    return list;
}

SupplementaryModalRunner &modalRunner()
{
    static SupplementaryModalRunner runner;
    return runner;
}

} // namespace

void SetSupplementaryItemsList(SupplementaryItemsList list)
{
    itemsList() = std::move(list);
}

const SupplementaryItemsList &SupplementaryItems()
{
    return itemsList();
}

void SetSupplementaryModalRunner(SupplementaryModalRunner runner)
{
    modalRunner() = std::move(runner);
}

int RunSupplementaryModal(QDialog &dialog)
{
    if (modalRunner())
        return modalRunner()(dialog);
    return dialog.exec();
}
