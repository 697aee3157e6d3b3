/*
 * Keeps one program-wide set of callbacks linking a docked record form to its wizard, and picks
 * the items page caption, where types other than 1 get unit prices.
 */
#include "ContractFileWizardDock.h"

namespace {
OngoingWorkWizardDock wizardDock;
}

void SetOngoingWorkWizardDock(OngoingWorkWizardDock dock) { wizardDock = std::move(dock); }

bool OngoingWorkWizardDocked()
{
    return wizardDock.embed && wizardDock.back && wizardDock.saved;
}

const OngoingWorkWizardDock &OngoingWorkWizard() { return wizardDock; }

QString WizardItemsPageCaption(int sozlesmeTipi)
{
    return sozlesmeTipi == 1 ? QStringLiteral("Sözleşme Kalemleri ve Pursantajları")
                             : QStringLiteral("Sözleşme Kalemleri ve Birim Fiyatları");
}
