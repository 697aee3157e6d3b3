#pragma once

#include <QList>
#include <QString>

#include <functional>

// The record form of a contract file: file id (0 new), mode (0 docked in the
// ongoing-work wizard, 1 modal) and first page. The main window connects it.
using OpenContractFileHook = std::function<void(int dosyaId, int mode, int page)>;
void SetOpenContractFileHook(OpenContractFileHook hook);
const OpenContractFileHook &ContractFileOpener();

// The ongoing-work wizard's own file choice, run by "Seç" while the wizard is
// open; null until the wizard exists.
using OngoingWorkFileChoice = void (*)();
extern OngoingWorkFileChoice gOngoingWorkFileChoice;

// A row of the file manager's current list, as the transfer archive's export
// offers it for marking.
struct FileListRow
{
    int dosyaId = 0;
    QString dosyaNo;
    QString isinAdi;
    int teminTuru = 0;
    int sozlesmeTipi = 0;
};

// The transfer-archive screens the file manager opens: the export of its
// listed files, the import (true when files were loaded) and the chooser of
// both. Unset, their actions stay disabled.
struct ArchiveScreenOpeners
{
    std::function<void(const QList<FileListRow> &)> exportFiles;
    std::function<bool()> importFiles;
    std::function<bool(const QList<FileListRow> &)> chooser;
};
void SetArchiveScreenOpeners(ArchiveScreenOpeners openers);
const ArchiveScreenOpeners &ArchiveScreens();
