#pragma once

#include "ReferenceDataFile.h"

#include <QSqlDatabase>
#include <QString>

// The groups of the reference data, one published file each.
enum class ReferenceGroup
{
    Indices,        // jevendeksffmaht.txt
    DailyFuel,      // jevendeksaf.txt
    MonthlyFuel,    // jevakaryakitortalamat.txt
    Excise,         // jevendeksakaryakitotv.txt
    Tariffs,        // jevelektrikt.txt
    Ceilings,       // jevelektriktavanfiyatt.txt
    ElectricityIdx, // jevelektrikendekst.txt
};

// What the version file of the server says; a value stays 0 when the file
// gave none that is positive.
struct ReferenceServerVersions
{
    int indexYear = 0;
    int indexVersion = 0;
    int fuelYear = 0;
    int fuelMonth = 0;
    int fuelDay = 0;
    int fuelVersion = 0;
};

// Reads jevendeksversion.ini into the versions, keeping a kept value where
// the file has none that is positive.
void ReadReferenceVersionFile(const QString &path, ReferenceServerVersions &versions);

// Fields of a group's file that hold text, not numbers.
QStringList ReferenceTextFields(ReferenceGroup group);

// Merges one group's file into its tables in one transaction on `db`: rows
// the database refuses are skipped, any other failure rolls the whole group
// back and returns false with the server's text in error.
bool ImportReferenceGroup(const QSqlDatabase &db, ReferenceGroup group,
                          const ReferenceDataFile &file, int targetYear,
                          const ReferenceServerVersions &versions, QString &error);

// The versions of the data now merged, into the global settings.
void WriteReferenceVersions(const QSqlDatabase &db, const ReferenceServerVersions &versions);
