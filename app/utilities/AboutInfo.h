#pragma once

#include <QString>

// What the about box shows, read from the program and its database.
struct AboutInfo
{
    QString programVersion;  // "2026.01"
    QString databaseVersion; // the schema version, two decimals with "."
    QString reportVersion;   // the report-set version, likewise
    QString databaseServer;  // the main connection's description
    QString contact;         // the support contact lines, from the settings
    QString webAddress;      // from the settings; empty hides the link
};

// Reads the versions and the support details through the main connection.
AboutInfo ReadAboutInfo(const QString &applicationVersion);
