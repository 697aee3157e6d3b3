#pragma once

#include "ArchiveExport.h"
#include "RowsetXml.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// What one import may take of an archive. A few megabytes of zip can
// inflate to gigabytes and a table file can hold millions of rows: members
// are inflated to disk and rows read one at a time under these caps, so an
// archive costs the program a bounded amount of memory whatever it holds.
struct ArchiveImportLimits
{
    qint64 memberBytes = qint64(128) << 20; // one member inflated
    qint64 totalBytes = qint64(256) << 20;  // all members inflated
    // Longest stretch of a member without a "<": the reader holds one
    // element, with all its attributes, at a time.
    qint64 elementBytes = qint64(16) << 20;
    qsizetype rows = 200000; // rows of one table file
};

// A transfer archive opened for import. Only the information member and the
// table files the map names are unpacked, into a private temporary folder
// that goes with the object.
class ArchiveImportSource
{
public:
    // AppError with the text the user sees when the archive cannot be taken:
    // damaged, not ours, of the old version, without its file list, beyond
    // the limits.
    explicit ArchiveImportSource(const QString &archivePath);

    const ArchiveInfo &info() const { return info_; }
    // The archive's contract files (DOSYA) and their rights (DOSYA_YETKI),
    // with the columns the choice of files and its list show.
    const RowsetTable &files() const { return files_; }
    const RowsetTable &rights() const { return rights_; }
    // Whether the archive carries the table's file, and its rows one by one
    // (AppError when the file is no rowset document or holds more rows than
    // the limit).
    bool hasTable(const ArchiveTable &table) const;
    void readRows(const ArchiveTable &table,
                  const std::function<void(const QVariantMap &)> &take) const;

private:
    QString memberPath(const QString &member) const;
    // The table's rows with only the named columns.
    RowsetTable projected(const ArchiveTable &table, const QStringList &columns) const;

    QString path_;
    const ArchiveImportLimits limits_;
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
// staged (1 to the map's size).
void ImportArchive(const ArchiveImportSource &source, const QList<int> &fileIds, int userId,
                   int unitId, const std::function<void(int)> &progress = {});

// "Yüklenen Dosya İçeriği Yanlıştır. ..." with the program's title.
QString ArchiveWrongContentText();
