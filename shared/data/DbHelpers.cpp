/*
 * Runs the shared database work of the screens: single statements through runSql, and edit, post
 * and reopen steps on a SqlDataSet. The scalar helpers all go through QueryScalar, so a missing
 * row and a NULL look the same to them. Dataset changes mostly end in PostChecked, which turns a
 * failed post into a message naming the table. Some helpers throw to the caller while others show
 * the error themselves, and a caller must know which kind it uses so that the user is told once.
 */
#include "DbHelpers.h"

#include "AppError.h"
#include "Dialogs.h"
#include "RowVersion.h"
#include "SilentAbort.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlRecord>

namespace {

// The condition goes in as it stands; its values belong in the parameters.
QString withCondition(const QString &sql, const QString &condition)
{
    return condition.isEmpty() ? sql : sql + QStringLiteral(" WHERE ") + condition;
}

} // namespace

QString ContainsPattern(const QString &text)
{
    QString escaped;
    for (const QChar ch : text) {
        // The backslash is escaped too, or one typed by the user would change the meaning of the
        // next character. 5%_a becomes %5\%\_a%, and an empty text becomes %%, which matches any
        // text.
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

void ExecSql(const QString &sql, const SqlParams &params, const QSqlDatabase &db)
{
    runSql(sql, params, db);
}

int ExecSqlRowsAffected(const QString &sql, const SqlParams &params, const QSqlDatabase &db)
{
    return runSql(sql, params, db).numRowsAffected();
}

QVariant QueryScalar(const QString &sql, const SqlParams &params, const QSqlDatabase &db)
{
    QSqlQuery query = runSql(sql, params, db);
    // Both no row and a NULL field come back as a null QVariant.
    return query.next() ? fieldValue(query, 0) : QVariant();
}

QVariant QueryScalarDefault(const QString &sql, const QVariant &defaultValue,
                            const SqlParams &params, const QSqlDatabase &db)
{
    const QVariant value = QueryScalar(sql, params, db);
    return value.isNull() ? defaultValue : value;
}

void DeleteRecords(const QString &table, const QString &condition, const SqlParams &params,
                   const QSqlDatabase &db)
{
    ExecSql(withCondition(QStringLiteral("DELETE FROM ") + checkedIdentifier(table), condition),
            params, db);
}

int CountRecords(const QString &fromPart, const SqlParams &params, const QSqlDatabase &db)
{
    return fieldToInt(QueryScalar(QStringLiteral("SELECT COUNT(*) FROM ") + fromPart, params, db));
}

Decimal SumField(const QString &fromPart, const QString &field, const SqlParams &params,
                 const QSqlDatabase &db)
{
    // Both parts are filled in by one arg call, so a percent marker inside the field expression is
    // not replaced again.
    return fieldToDecimal(
        QueryScalar(QStringLiteral("SELECT SUM(%1) FROM %2").arg(field, fromPart), params, db));
}

int NextId(const QString &table, const QString &field, const QString &condition,
           const SqlParams &params, const QSqlDatabase &db)
{
    const QString sql = QStringLiteral("SELECT MAX(%1) FROM %2")
                            .arg(checkedIdentifier(field), checkedIdentifier(table));
    // MAX over no rows is NULL, which reads as 0 and makes the first number 1.
    return fieldToInt(QueryScalar(withCondition(sql, condition), params, db)) + 1;
}

bool SaveBlobToFile(const SqlDataSet &dataSet, const QString &field, const QString &path)
{
    const QByteArray blob = dataSet.value(field).toByteArray();
    // Checked before opening, because opening with Truncate would already create or empty the
    // file.
    if (blob.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(blob) != blob.size())
        throw AppError(QStringLiteral("Dosya yazılamadı: ") + path);
    return true;
}

void LoadBlobFromFile(SqlDataSet &dataSet, const QString &field, const QString &path)
{
    QCoreApplication::processEvents();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Dosya açılamadı: ") + path);
    // The file is read before the edit starts, so a file that cannot be opened leaves the dataset
    // as it was.
    const QByteArray content = file.readAll();
    EnsureEdit(dataSet);
    dataSet.setValue(field, content);
    PostChecked(dataSet);
}

std::unique_ptr<SqlDataSet> CreateParamQuery(const QString &sql, const SqlParams &params, bool open,
                                             const QSqlDatabase &db)
{
    auto dataSet = std::make_unique<SqlDataSet>(sql, nullptr, db.connectionName());
    // The parameters must be set before open, which runs the statement. If open throws, the
    // unique_ptr destroys the dataset.
    for (auto it = params.begin(); it != params.end(); ++it)
        dataSet->setParam(it.key(), it.value());
    if (open)
        dataSet->open();
    return dataSet;
}

void SetQueryParams(SqlDataSet &dataSet, const QVariantList &namesAndValues)
{
    // Stops before an unpaired name: with five entries the pairs are 0/1 and 2/3, and entry 4 is
    // skipped.
    for (qsizetype i = 0; i + 1 < namesAndValues.size(); i += 2)
        dataSet.setParam(namesAndValues[i].toString(), namesAndValues[i + 1]);
}

void EnsureEdit(SqlDataSet &dataSet)
{
    if (!dataSet.isEditing())
        dataSet.edit();
}

QString PostFailedText(const QString &tableName, const QString &message)
{
    return QStringLiteral("Hata...\r\nBilgi kaydedilemiyor lütfen düzeltiniz.\r\n"
                          "Problemin çıktığı tablo : ") +
           tableName + QStringLiteral("\r\nOrjinal hata mesajı :\r\n") + message;
}

QString OpenFailedText(const QString &tableName, const QString &message)
{
    return QStringLiteral("Hata:Tablo Açılamadı\rTablo : ") + tableName + QLatin1Char('\r') +
           message;
}

void PostChecked(SqlDataSet &dataSet)
{
    // Lets callers post without first asking whether an edit is pending.
    if (!dataSet.isEditing())
        return;
    try {
        dataSet.post();
    } catch (const RowChangedError &) {
        // The user's edit would overwrite what another user saved: the
        // screen shows the stored row again, and the message says why.
        dataSet.cancel();
        dataSet.refresh();
        // Rethrown unchanged, so callers can tell a conflict from an ordinary failed post by its
        // type.
        throw;
    } catch (const AppError &error) {
        // No cancel here: the dataset stays in its edit state and the user can correct the values.
        throw AppError(PostFailedText(dataSet.objectName(), error.message()));
    }
}

bool PostBeforeClose(SqlDataSet &dataSet)
{
    try {
        PostChecked(dataSet);
    } catch (const AppError &error) {
        // The error is shown here, so the caller should act on the false and not report it again.
        // Exceptions other than AppError pass through.
        DlgError(error.message());
        return false;
    }
    return true;
}

void CancelIfEditing(SqlDataSet &dataSet)
{
    if (dataSet.isEditing())
        dataSet.cancel();
}

void OpenChecked(SqlDataSet &dataSet)
{
    if (dataSet.isActive())
        return;
    try {
        dataSet.open();
    } catch (const AppError &error) {
        ErrorBox(OpenFailedText(dataSet.objectName(), error.message()));
        // The user has already seen the error; the throw keeps the caller from going on with a
        // closed dataset.
        throw SilentAbort();
    }
}

void ReopenDataSet(SqlDataSet &dataSet)
{
    // The destructor enables the controls again even when open throws; otherwise grids and editors
    // would stay quiet after a failed reopen.
    struct QuietControls
    {
        SqlDataSet &dataSet;
        ~QuietControls() { dataSet.enableControls(); }
    } quiet{dataSet};
    dataSet.disableControls();
    dataSet.close();
    dataSet.open();
}

void CloseDataSet(SqlDataSet &dataSet)
{
    dataSet.close();
}

void RequeryDataSet(SqlDataSet &dataSet)
{
    try {
        OpenChecked(dataSet);
        // Going to the last row and back comes before the refresh, and the cursor ends on the
        // first row, so the caller's position is lost.
        dataSet.last();
        dataSet.first();
        dataSet.refresh();
        dataSet.first();
    } catch (const std::exception &) {
        // Holds back the error of the post until the dataset has been closed and opened again. The
        // error that led here is dropped, but one from the reopening itself still reaches the
        // caller.
        std::exception_ptr postError;
        try {
            if (dataSet.isEditing())
                dataSet.post();
        } catch (const std::exception &) {
            postError = std::current_exception();
        }
        dataSet.close();
        dataSet.open();
        if (postError)
            std::rethrow_exception(postError);
    }
}

void DuplicateRecord(SqlDataSet &dataSet, bool append)
{
    QVariantList values;
    // Read before the new row is made, because append and insert move the current row. An empty
    // dataset yields no values, so the new row stays blank.
    for (int i = 0; i < dataSet.dataFieldCount() && !dataSet.isEmpty(); ++i)
        values.append(dataSet.valueAt(dataSet.currentRow(), i));
    append ? dataSet.append() : dataSet.insert();
    for (int i = 0; i < values.size(); ++i)
        if (!dataSet.isReadOnlyField(i))
            dataSet.setValue(i, values[i]);
}

void CopyAllRecords(SqlDataSet &source, SqlDataSet &target)
{
    // Both datasets have to be open before the loop, since recordCount is asked of the source and
    // rows are appended to the target.
    target.open();
    source.open();
    for (int row = 0; row < source.recordCount(); ++row) {
        source.moveTo(row);
        target.append();
        CopySameNamedFields(target, source);
        // Each row is posted before the next append. A failure ends the copying with the earlier
        // rows already posted.
        PostChecked(target);
    }
}

bool CopySameNamedFields(SqlDataSet &target, const SqlDataSet &source)
{
    const QStringList fields = source.fieldNames();
    // Covers the data fields only and uses their index in fieldNames, so it relies on the data
    // fields coming first in that list.
    for (int i = 0; i < source.dataFieldCount(); ++i) {
        if (!target.hasField(fields[i]))
            continue;
        // The try stands inside the loop, so one refused field does not stop the remaining ones
        // from being copied.
        try {
            target.setValue(fields[i], source.value(fields[i]));
        } catch (const AppError &) {
            // The target refuses this field (calculated, or not editing): skip it.
        }
    }
    // Tells whether the source has fields, not whether a value was copied.
    return source.fieldCount() > 0;
}
