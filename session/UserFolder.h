#pragma once

#include <QString>

// The per-user work folder: the application-data folder + "JEVLTD/VELDAN/".
// Screens put their work files there (logo and help copies, report and
// document files); window placements and grid layouts live there too.

// Creates the folder when missing and makes it the session's gUserFolder
// (with a trailing "/"); returns it.
QString PrepareUserFolder();

// Where the screens keep their placement: gUserFolder + "Veldan.ini".
QString UserFolderIniPath();

// Deletes, when the main window closes, the files of the folder that live
// only for the session. Window placements ("Veldan.ini"), grid layouts
// ("Veldangrset.ini") and database backups taken before an upgrade
// ("VeldanBackup_*.bak") stay: users expect to find them again. Subfolders
// and anything outside the folder are never touched, and nothing happens
// before the folder is known. Errors are ignored; returns how many files
// were deleted.
int ClearUserFolderOnClose();
