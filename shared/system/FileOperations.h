#pragma once

#include <QString>

// Deletes the folder with all its content, never into a trash can. False
// when the folder does not exist or something in it could not be removed.
bool DeleteFolder(const QString &folder);

// Deletes the plain files of the folder (not its subfolders) whose names
// match the wildcard mask. Returns how many matching files could not be
// deleted; without ignoreErrors the first failure ends the run.
int DeleteFilesByMask(const QString &folder, const QString &mask, bool ignoreErrors);

enum CopyOption
{
    CopyNoConfirmation = 0x1, // replace existing files without asking
    CopyNoConfirmMkDir = 0x2, // create a missing destination folder without asking
    CopySilent = 0x4,         // no progress window
};

// Copies a file, a folder (with its content) or the files a wildcard mask
// selects into the destination folder; a single file may also be copied to a
// destination file name. True when everything was copied and the user
// declined nothing.
bool CopyFilesWithProgress(const QString &source, const QString &destination, int options);
bool CopyFilesSilently(const QString &source, const QString &destination);
