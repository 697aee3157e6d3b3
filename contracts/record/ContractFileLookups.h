#pragma once

#include <QList>
#include <QString>
#include <optional>

// The read-only lists and rows the contract-file record shows beside its own
// values.

struct IndexChoice
{
    int id = 0;
    QString text;
};
// Every price index (ENDEKS): key ENDEKS_ID, shown with its code.
QList<IndexChoice> AllIndexChoices();
// The group-1 indices a goods file's price difference follows: key
// ENDEKS_NO, shown as "code.name".
QList<IndexChoice> GoodsIndexChoices();
// The four fuel kinds the "b1" row offers from the 2022-03-28 notice date on:
// key AKARYAKIT_ID.
QList<IndexChoice> FuelKindChoices();

// Monthly meal/transport fees entered for a file not yet saved carry the
// negative id of the user entering them until the save hands them over; a
// cancelled form drops them. Per user, so two workstations creating files at
// the same time neither take over nor drop each other's rows.
int PendingFileId(int userId);
void DropPendingMonthlyFees(int userId);

struct Contractor
{
    QString ad, adres, yetkili, sigortaSicilNo;
};
std::optional<Contractor> LoadContractor(int firmaId);
