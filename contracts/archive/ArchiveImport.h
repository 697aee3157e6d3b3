#pragma once

#include "ArchiveExport.h"
#include "RowsetXml.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A transfer archive opened for import. Only the information member and the
// table files the map names are unpacked, into a private temporary folder
// that goes with the object.
class ArchiveImportSource
{
public:
    // AppError with the text the user sees when the archive cannot be taken:
    // damaged, not ours, of the old version, without its file list.
    explicit ArchiveImportSource(const QString &archivePath);

    const ArchiveInfo &info() const { return info_; }
    // The archive's contract files (DOSYA) and their rights (DOSYA_YETKI).
    const RowsetTable &files() const { return files_; }
    const RowsetTable &rights() const { return rights_; }
    // Whether the archive carries the table's file, and its rows (AppError
    // when the file is no rowset document).
    bool hasTable(const ArchiveTable &table) const;
    RowsetTable table(const ArchiveTable &table) const;

private:
    QString memberPath(const QString &member) const;

    std::unique_ptr<QTemporaryDir> folder_;
    ArchiveInfo info_;
    RowsetTable files_;
    RowsetTable rights_;
};

// Which marked files the user may take over: a right row of his own user id
// in the archive, a file of his own unit, or an administrator.
struct ArchiveFileChoice
{
    QList<int> taken;           // archive DOSYA_IDs
    QList<QVariantMap> refused; // DOSYA_NO and ISIN_ADI of the others
};
ArchiveFileChoice ChooseArchiveFiles(const RowsetTable &files, const RowsetTable &rights,
                                     const QList<int> &marked, int userId, int userUnit,
                                     bool administrator);

// Stages the taken files' rows of every table this database has and copies
// them as new files of the unit, all in one transaction: a failure leaves
// nothing. AppError with the message to show. progress is told each table
// staged (1..94).
void ImportArchive(const ArchiveImportSource &source, const QList<int> &fileIds, int userId,
                   int unitId, const std::function<void(int)> &progress = {});

// "Yüklenen Dosya İçeriği Yanlıştır. ..." with the program's title.
QString ArchiveWrongContentText();
