#pragma once

#include "Decimal.h"
#include "SqlDataSet.h"
#include "SqlRunner.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>

// The helpers every screen shares, on the main connection unless one is given.
// Table names, field expressions, from-parts and conditions are the program's
// own SQL text; any value from outside goes into params and is bound:
//
//     CountRecords(QStringLiteral("DOSYA WHERE DOSYA_ID = :PrmDosyaID"),
//                  {{QStringLiteral(":PrmDosyaID"), dosyaId}});
//
// Provider errors reach the caller as AppError with the server's text.

// A typed search text as a LIKE pattern that matches it literally anywhere
// (escape character "\"), so a user's %, _ and \ find themselves.
QString ContainsPattern(const QString &text);

void ExecSql(const QString &sql, const SqlParams &params = {},
             const QSqlDatabase &db = QSqlDatabase::database());
int ExecSqlRowsAffected(const QString &sql, const SqlParams &params = {},
                        const QSqlDatabase &db = QSqlDatabase::database());
// First field of the first row; NULL when there is no row.
QVariant QueryScalar(const QString &sql, const SqlParams &params = {},
                     const QSqlDatabase &db = QSqlDatabase::database());
// As QueryScalar, but the default when there is no row or the field is NULL.
QVariant QueryScalarDefault(const QString &sql, const QVariant &defaultValue,
                            const SqlParams &params = {},
                            const QSqlDatabase &db = QSqlDatabase::database());
// An empty condition deletes every row.
void DeleteRecords(const QString &table, const QString &condition = {},
                   const SqlParams &params = {}, const QSqlDatabase &db = QSqlDatabase::database());
// "SELECT COUNT(*) FROM " + fromPart; the caller writes any WHERE into it.
int CountRecords(const QString &fromPart, const SqlParams &params = {},
                 const QSqlDatabase &db = QSqlDatabase::database());
// "SELECT SUM(field) FROM " + fromPart, exactly; a NULL sum gives 0.
Decimal SumField(const QString &fromPart, const QString &field, const SqlParams &params = {},
                 const QSqlDatabase &db = QSqlDatabase::database());
// MAX(field) + 1 over the rows the condition selects; 1 when there are none.
int NextId(const QString &table, const QString &field, const QString &condition = {},
           const SqlParams &params = {}, const QSqlDatabase &db = QSqlDatabase::database());

// Writes the blob of the current row to the file; false, and no file, when
// the blob is NULL or empty.
bool SaveBlobToFile(const SqlDataSet &dataSet, const QString &field, const QString &path);
// Puts the file into the blob of the current row and posts (PostChecked).
void LoadBlobFromFile(SqlDataSet &dataSet, const QString &field, const QString &path);

// A dataset on the statement with its parameters, opened when asked.
std::unique_ptr<SqlDataSet> CreateParamQuery(const QString &sql, const SqlParams &params, bool open,
                                             const QSqlDatabase &db = QSqlDatabase::database());
// Name, value, name, value, ...; a last name without a value is ignored.
void SetQueryParams(SqlDataSet &dataSet, const QVariantList &namesAndValues);

void EnsureEdit(SqlDataSet &dataSet);
// The texts of a failed post and a failed open, naming the table the user
// knows the screen by; screens that save or read without a dataset use them too.
QString PostFailedText(const QString &tableName, const QString &message);
QString OpenFailedText(const QString &tableName, const QString &message);
// Posts when editing; a failure raises "Hata...\r\nBilgi kaydedilemiyor ..."
// naming the dataset (its objectName) and the original message, and leaves
// the dataset in its edit or insert state. A row another user changed or
// deleted since it was read raises RowChangedError as it is, after the
// dataset dropped the edit and read the stored rows again.
void PostChecked(SqlDataSet &dataSet);
// For a screen that closes: posts a pending edit; a failure is shown and
// false tells the screen to stay open.
bool PostBeforeClose(SqlDataSet &dataSet);
void CancelIfEditing(SqlDataSet &dataSet);
// Opens a closed dataset; a failure shows "Hata:Tablo Açılamadı..." in the
// error box and ends the handler with SilentAbort.
void OpenChecked(SqlDataSet &dataSet);
// Close and open with grids and editors quiet until done.
void ReopenDataSet(SqlDataSet &dataSet);
void CloseDataSet(SqlDataSet &dataSet);
// Reads the rows again; when that fails, posts a pending edit and reopens
// (only an error of that post reaches the caller).
void RequeryDataSet(SqlDataSet &dataSet);
// A new row (appended or inserted at the cursor) holding the current row's
// values except read-only ones (the identity key), left in insert state for
// the caller to post.
void DuplicateRecord(SqlDataSet &dataSet, bool append);
// Every row of the source into the target, field by field of the same name.
void CopyAllRecords(SqlDataSet &source, SqlDataSet &target);
// The source's current values into the target's fields of the same name,
// calculated fields skipped; an assignment the target refuses (its identity
// key, its calculated fields, or it is not editing) is skipped.
// True when the source has a field.
bool CopySameNamedFields(SqlDataSet &target, const SqlDataSet &source);
