#pragma once

#include <QString>


// Paths and folders. Folder paths use "/" on every platform (Qt's form) and,
// where a helper returns a folder, end with it.

// The path with "/" appended unless it ends with ":" (a drive) or a
// separator; the empty path gives "/".
QString AddTrailingBackslash(const QString &path);
// The path without its final separator; a root ("/", "C:/") stays as it is.
QString RemoveTrailingBackslash(const QString &path);

QString GetExeFolder();
// A program of the suite in that folder: "<name>.exe" on Windows, "<name>"
// elsewhere.
QString ProgramFilePath(const QString &folder, const QString &name);
QString GetTempFolder();
// Where shortcuts and data go on this desktop. The all-users forms name the
// system-wide folders that freedesktop menus and autostart read.
QString GetDesktopFolder(bool allUsers);
QString GetAppDataFolder();
QString GetStartMenuFolder(bool allUsers);
QString GetStartupFolder(bool allUsers);
QString GetProgramFilesFolder();

// The file name, upper-cased the Turkish way, without its last extension:
// ".../Rapor.docx" gives "RAPOR".
QString FileNameWithoutExt(const QString &path);
// Size of the first file matching the path (wildcards allowed in the name
// part); -1 when none matches.
qint64 GetFileSize64(const QString &path);
// Every missing folder of the path; false as soon as one cannot be made.
bool CreateFolderPath(const QString &path);

// base + ext when free and alwaysNumber is false, else base + N + ext for the
// first free N from 1.
QString UniqueFileName(const QString &base, const QString &ext, bool alwaysNumber);
QString UniqueFolderName(const QString &parent, const QString &name, bool alwaysNumber);
// A free name prefix + random number + ext in the application-data folder
// (or its subfolder, created when missing).
QString RandomUniqueFileName(const QString &subfolder, const QString &ext, const QString &prefix);

// The folder exists and a file can be created in it.
bool IsFolderWritable(const QString &folder);

// Asks for a folder, starting at folder: folder becomes the choice when the
// user confirms a writable folder (true); otherwise it becomes empty (false).
bool SelectFolder(QString &folder, const QString &title);
