#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// The update log JEVWUPLOG: one row per update run that had something to do.

enum UpdateResult
{
    UpdateRunning = 10,
    UpdateHandedOver = 20, // stored as "Başarılı"
    UpdateFailed = 30,
    UpdateCancelled = 40,
    UpdateUpToDate = 50, // never stored
};

QString UpdateLogTypeText(int type);
QString UpdateLogResultText(int result);

// The program update's row, on the main connection.
void WriteUpdateLog(int logType, int result, const QString &messages, const QDateTime &time);
// The index-data update's row, on its own connection; the table name is kept
// for its callers, the row always goes into JEVWUPLOG.
void AddWebUpLog(const QSqlDatabase &db, int logType, int result, const QDateTime &time,
                 const QString &messages, const QString &tableName = {});

// The viewer's deletions.
void DeleteUpdateLogRow(const QSqlDatabase &db, int id);
// Keeps the rows from the same day of the previous calendar month on (31
// March keeps 28 or 29 February).
void DeleteUpdateLogBeforeLastMonth(const QSqlDatabase &db, const QDate &today);
void DeleteWholeUpdateLog(const QSqlDatabase &db);
