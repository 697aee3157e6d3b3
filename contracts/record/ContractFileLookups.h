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
// The four fuel kinds the "b1" row offers from the 2022-03-28 notice date on:
// key AKARYAKIT_ID.
QList<IndexChoice> FuelKindChoices();

struct Contractor
{
    QString ad, adres, yetkili, sigortaSicilNo;
};
std::optional<Contractor> LoadContractor(int firmaId);
