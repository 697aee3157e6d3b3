#pragma once

#include <functional>

// The item form of each item kind; each kind's screen registers its opener
// where the program is wired. A kind whose form is not in the program is
// refused with a box naming it.
using ItemFormOpener = std::function<void(bool addMode)>;
void SetItemFormOpener(int kind, ItemFormOpener opener);
// Opens the kind's form; false (after the box) when it has none.
bool OpenItemForm(int kind, bool addMode);
