#pragma once

#include <QString>

// Every file or folder a user picks is asked for through the chooser in
// force, as messages go through the dialog presenter: Qt's file dialog in the
// programs, a scripted answer in the tests.

enum class FileChoiceKind
{
    Open,   // an existing file
    Save,   // a file to write, new or existing
    Folder, // an existing folder
};

struct FileChoiceRequest
{
    FileChoiceKind kind = FileChoiceKind::Open;
    QString title;
    QString filter;               // "Excel Dosyaları (*.xls *.xlsx)"; none for folders
    QString start;                // the folder (or file) the dialog opens at
    QString defaultSuffix;        // save: added to a name typed without one
    bool confirmOverwrite = true; // save: the dialog asks before replacing a file
};

class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // The chosen path; empty when the user cancels.
    virtual QString choose(const FileChoiceRequest &request) = 0;
};

// The chooser in force; nullptr puts Qt's file dialog back.
FileChooser *fileChooser();
void setFileChooser(FileChooser *chooser);

// Empty when the user cancels.
QString ChooseOpenFile(const QString &title, const QString &filter, const QString &start = {});
// A chosen name without a suffix gets defaultSuffix (given without the dot).
// Callers that word their own overwrite question turn the dialog's off.
QString ChooseSaveFile(const QString &title, const QString &filter,
                       const QString &defaultSuffix = {}, bool confirmOverwrite = true,
                       const QString &start = {});
QString ChooseFolder(const QString &title, const QString &start = {});

// An existing .xls or .xlsx file to import from.
QString ChooseSpreadsheetToImport(const QString &title);
