#pragma once

#include <functional>

// The record form of a contract file: file id (0 new), mode (0 docked in the
// ongoing-work wizard, 1 modal) and first page. The main window connects it.
using OpenContractFileHook = std::function<void(int dosyaId, int mode, int page)>;
void SetOpenContractFileHook(OpenContractFileHook hook);
const OpenContractFileHook &ContractFileOpener();

// The ongoing-work wizard's own file choice, run by "Seç" while the wizard is
// open; null until the wizard exists.
using OngoingWorkFileChoice = void (*)();
extern OngoingWorkFileChoice gOngoingWorkFileChoice;
