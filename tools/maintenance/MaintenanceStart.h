#pragma once

#include <QString>

// How the maintenance program finds and opens the main program's database.
namespace MaintenanceStart {

// The main program's settings file for a program folder: every folder named
// "Yedek" becomes "Prog", so a copy kept in the backup folder beside the
// program reads the program's own file.
QString SettingsFilePath(const QString &programFolder);

// Fills and opens the main connection from the file. On failure shows the
// program's error and returns false: the program then ends.
bool ConnectMain(const QString &settingsPath);

} // namespace MaintenanceStart
