#pragma once

#include <QString>
#include <functional>

class QWidget;

// The ongoing-work wizard's side of a record form docked on its contract-file
// page. The wizard installs it when it is built; until then a docked opening
// shows the form modally.
struct OngoingWorkWizardDock
{
    // Puts the form on the wizard's contract-file page and activates it.
    std::function<void(QWidget *form)> embed;
    // "Geri" on the form's first page: the wizard takes its Next and Back
    // buttons back and runs its own AcGeriExecute.
    std::function<void()> back;
    // After a save: the wizard takes its buttons back, captions its items
    // page and, for an existing file, runs its own AcileriExecute.
    std::function<void(const QString &itemsPageCaption, bool existingFile)> saved;
};
void SetOngoingWorkWizardDock(OngoingWorkWizardDock dock);
// Installed only when all three parts are set.
bool OngoingWorkWizardDocked();
const OngoingWorkWizardDock &OngoingWorkWizard();

// The caption of the wizard's items page for the saved file's contract type.
QString WizardItemsPageCaption(int sozlesmeTipi);
