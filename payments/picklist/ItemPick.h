#pragma once

#include <QString>

// Where picked items go.
enum class PickTarget
{
    Wizard = 0,    // the ongoing-work wizard's quantity rows
    GreenBook = 1, // the green book of the active payment
    SpareParts = 2, // the material rows of the payment's spare-parts sheet
};

// What of the file decides which sub-items come along.
struct PickFile
{
    bool fazlaMesai = false; // the file pays overtime
    bool yemek = false;      // the file pays the meal allowance
    bool yol = false;        // the file pays the transport allowance
};

// What of a picked main item decides it.
struct PickItem
{
    int kind = 0; // PUANTAJ_CETVEL_ID
    bool fazlaMesai = false;
    bool akaryakitKesinti = false;
};

// An item brings its sub-items when they carry its overtime, or, in the green
// book, its meal and transport or its labour days, or when they are the
// groups of a grouped sheet or the fuel deduction of a daily vehicle.
bool TransferBringsSubItems(const PickFile &file, const PickItem &item, PickTarget target);

// The file's main items (kind 19 left out) that the payment has no quantity
// row of, newest code first; parameters :PrmDosyaID and :PrmHakedisID.
QString PickListSql();

// The file's spare-part items (kind 25) that the payment has a quantity row
// of and that are no row of its spare-parts sheet yet, newest code first;
// parameters :PrmDosyaID and :PrmHakedisID.
QString SparePartsPickListSql();

// The sub-items of an item; parameters :PrmDosyaID and :PrmPOZ_ID.
QString SubItemsSql();

QString PickListCaption(bool lumpSum);
