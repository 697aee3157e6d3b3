#pragma once

#include "Madde6PrintTables.h"

// Where the print tables' figures come from: the Madde 6 routines of the
// payment, read for the print alone. Nothing here moves the screen's item
// list or stores an item's result.

// The items of a Madde 6 item list (the screen's `QDosyaPoz`), in its order.
QList<Madde6PrintItem> Madde6PrintItemsOf(const MemTable &itemList);

// The items' results through the routines, one call per unit; a unit whose
// dated body the database lacks gives none, so its items print their
// captions alone.
QHash<int, Madde6ItemResult> LoadMadde6PrintResults(int fileId, int paymentId,
                                                    ServiceVariant variant,
                                                    const QList<Madde6PrintItem> &items);
