#pragma once

#include <QString>

// The spreadsheet reports built cell by cell for the active file and payment.
// Each writes gUserFolder + its name + the first free number + ".xlsx",
// opens it and returns its path.

// "AkaryakitAlimlariTablosu": the fuel items and what each payment up to the
// active one bought of them.
QString BuildFuelPurchaseSheet();

// "PUANTAJ_10_AracSarfiyatDetayli": what each vehicle burnt day by day, a
// sheet per fuel item.
QString BuildVehicleFuelSheet();

// "FFEndeksRaporu": the base and current price-difference indices of every
// payment of the file.
QString BuildIndexSheet();

// Where a built sheet goes: the user's folder, its name and the first free
// number.
QString BuiltSheetPath(const QString &name);
