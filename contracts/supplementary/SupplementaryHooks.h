#pragma once

#include <functional>

class QDialog;

// The contract items list, run without being shown for an increase's added
// items: add runs its add action, edit its edit action on the item. The items
// subsystem sets it where the program is wired; unset, the buttons are off.
struct SupplementaryItemsList
{
    std::function<void()> add;
    std::function<void(int dosyaPozId)> edit;
};
void SetSupplementaryItemsList(SupplementaryItemsList list);
const SupplementaryItemsList &SupplementaryItems();

// How the screen and its dialogs are shown modally: exec() unless a test
// drives them.
using SupplementaryModalRunner = std::function<int(QDialog &dialog)>;
void SetSupplementaryModalRunner(SupplementaryModalRunner runner);
int RunSupplementaryModal(QDialog &dialog);
