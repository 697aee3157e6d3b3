#pragma once

#include "ContractFileRecord.h"

#include <functional>

// Pushes the options the contract items copy from their file into the items
// of an existing file after a save that changed a main option.

// The item being re-saved by the push; 0 otherwise. The item form reads it
// when it is created and then loads that item instead of the list's row.
extern int gKaydedilecekPozID;

// Re-saves one labour item silently through its item form (timesheet kind 1
// or 2) with the file's defaults applied; the item form reads the item from
// gKaydedilecekPozID. The item screens register it; until then the items keep
// what the push statements wrote.
using LabourItemResaver = std::function<void(int puantajCetvelId)>;
void SetLabourItemResaver(LabourItemResaver resaver);

// The VAT rate an item without a rate gets when the file uses several rates;
// the program setting "VARSAYILANKDVORANI", 18 when it is not set.
Decimal DefaultKdvOrani();

struct PushInput
{
    ContractFileValues file;        // the file as saved (normalised)
    bool pozBazliAyarDegisti = false; // meal/transport fees are pushed too
};

// The push on the file file.dosyaId, which must be the session's active file
// (the meal and transport costs are computed for it). Runs inside the
// caller's transaction when one is open, else in its own.
void PushOptionsToItems(const PushInput &input);
