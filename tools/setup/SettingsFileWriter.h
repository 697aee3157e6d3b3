#pragma once

#include <QString>

// What the setup program knows of the database it prepared.
struct DatabaseLocation
{
    QString server;
    int port = 0;
    QString database;
    bool operatingSystemAuthentication = false;
    QString user;
    QString password; // left out of the file when empty
};

// Writes the connection settings file the other programs read at start.
void WriteSettingsFile(const QString &path, const DatabaseLocation &location);
