#pragma once

#include "ArchiveTableMap.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// The contents of the archive's information member.
struct ArchiveInfo
{
    QString name;        // DOSYA_ADI
    QString description; // ACIKLAMA
    QString version;     // VERSION, "2026.06"
};

// The selecting statement of a table for the files bound as :PrmDosyaIds
// (an integer array); its own columns decide whether the rows reached
// through a payment, item or quantity row carry that parent's DOSYA_ID.
QString ArchiveSelectStatement(const ArchiveTable &table, const QStringList &tableColumns);

// "<folder>/<name>_<date and time as digits>.iydk".
QString ArchiveFileName(const QString &folder, const QString &name, const QDateTime &at);

// The information member's text.
QByteArray ArchiveInfoText(const ArchiveInfo &info);

struct ArchiveExportRequest
{
    QList<int> fileIds;
    QString archivePath;
    ArchiveInfo info;
    QString formName; // of the audit rows
};

// Writes the files' rows of every table of the map that this database has
// into the archive, then one audit row per file (also when writing failed).
// AppError with the database's or the zip library's text on failure; no
// archive is left behind then. progress is told each table done (1 to the map's size).
void ExportArchive(const ArchiveExportRequest &request,
                   const std::function<void(int)> &progress = {});

// The program's archive version: "major.minor" with two minor digits.
QString ArchiveVersion(const QString &applicationVersion);
