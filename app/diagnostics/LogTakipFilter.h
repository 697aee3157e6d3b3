#pragma once

#include "SqlRunner.h"

#include <QDate>
#include <QString>

// The inputs of the audit-log viewer's filter.
struct LogTakipFilter
{
    QDate from;
    QDate to;          // compared with its midnight, as the list always did
    int operation = 0; // 0 every kind, else ISLEMTIPI 1 "Ekleme" … 4 "Diğer"
    QString text;      // found anywhere in ACIKLAMA, taken literally
};

// The WHERE condition of the filter with its bound values; "TRUE" for an
// empty filter.
struct LogTakipCondition
{
    QString sql;
    SqlParams params;
};
LogTakipCondition BuildLogTakipCondition(const LogTakipFilter &filter);

// The viewer's list: every column of LOGTAKIP and ISLEMTUR, filtered.
QString LogTakipSelect(const LogTakipCondition &condition);

// Deletes the rows the condition lists; the number deleted.
int DeleteLogTakipRows(const LogTakipCondition &condition);
// Deletes the one row with that ID.
void DeleteLogTakipRow(const QVariant &id);
