#pragma once

#include <QString>
#include <optional>

// One official of the institution's officials pool (a KURUMPERS row).
struct StaffRecord
{
    int personelId = 0; // 0 while new
    QString rowVersion; // the stored row's version when it was read; the save checks it
    QString tcKimlikNo, persAdi, unvan, adres, telefonIs, notlar, telefonEv, telefonCep, faks,
        email, web;
};

// The official whose name equals the given one, letter case aside.
std::optional<StaffRecord> FindStaff(const QString &persAdi);
// The first missing required field's warning, empty when none.
QString CheckStaff(const StaffRecord &record);
// Inserts or updates the row and returns its id; RowChangedError when another
// user saved or deleted the row since it was read.
int SaveStaff(StaffRecord &record);
