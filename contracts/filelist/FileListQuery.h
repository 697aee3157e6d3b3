#pragma once

#include "SqlRunner.h"

#include <QString>

// What the file list shows: its conditions, built into the list's statement
// with every value bound.
struct FileListFilter
{
    bool ongoingWorkOnly = false; // files with an ongoing-work payment
    bool archive = false;         // archived files instead of current ones
    QString search;               // matched literally when two or more characters
    int year = 0;                 // tender year; 0 any
    int unitId = 0;               // working unit; 0 any
};

struct FileListStatement
{
    QString sql;
    SqlParams params;
};

// The list statement for the logged-in user (gUserID, gYetkiTipi, gBirimID).
FileListStatement BuildFileListStatement(const FileListFilter &filter);

// Files without a unit belong to the default unit 1.
void MoveFilesWithoutUnitToDefault();

// The units offered to the user: every unit for an administrator, else his
// own and those of the files he holds a right on, by name.
FileListStatement BuildUnitListStatement();

// The distinct tender years of all files, newest first.
QList<int> WorkingYears();

// Sets the file's archive flag with its audit row.
void SetFileArchived(int dosyaId, const QString &dosyaNo, bool archived, const QString &formName);

// Deletes the file (the database removes what hangs on it) with its audit
// row.
void DeleteContractFile(int dosyaId, const QString &dosyaNo, const QString &formName);

// The list's texts of a file's supply kind and contract type.
QString TeminTuruText(int kind);
QString SozlesmeTipiText(int type);
