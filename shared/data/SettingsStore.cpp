/*
 * Reads and writes named settings in a table that has one value column per setting type. A setting
 * is found by its name and scope, and by user or file where the scope asks for them; keyCondition
 * builds that condition and its bound values together, for reads and writes alike. Writing first
 * makes sure a row exists and then updates it. The typed functions at the end wrap ReadSetting and
 * WriteSetting, turning values to and from their C++ types and, for text and booleans, putting in
 * the caller's default.
 */
#include "SettingsStore.h"

#include "AppError.h"
#include "DbHelpers.h"

#include <QSysInfo>

namespace {

// The name goes into the SQL text as it is, which works because it comes from this fixed list; a
// type outside the list throws before any statement is built.
QString valueColumn(SettingType type)
{
    switch (type) {
    case SettingType::Str:
        return QStringLiteral("VALSTR1");
    case SettingType::Int:
        return QStringLiteral("VALINT2");
    case SettingType::Float:
        return QStringLiteral("VALDOUBLE3");
    case SettingType::Curr:
        return QStringLiteral("VALCURRENCY4");
    case SettingType::Date:
        return QStringLiteral("VALDATE5");
    case SettingType::Bool:
        return QStringLiteral("VALBOOLEAN6");
    case SettingType::Memo:
        return QStringLiteral("VALMEMO7");
    }
    throw AppError(QStringLiteral("Geçersiz ayar tipi: %1").arg(int(type)));
}

bool filtersUser(int scope)
{
    return scope == ScopeUser || scope == ScopeUserFile;
}

bool filtersFile(int scope)
{
    return scope == ScopeFile || scope == ScopeUserFile;
}

// The condition that finds a setting's rows, with its bound values.
QString keyCondition(const QString &key, int scope, int userId, int fileId, SqlParams &params)
{
    QString condition = QStringLiteral("DEGADI = :PrmDegAdi");
    params.insert(QStringLiteral(":PrmDegAdi"), key);
    if (scope != ScopeAny) {
        condition += QStringLiteral(" AND DEGSCOPE = :PrmDegScope");
        params.insert(QStringLiteral(":PrmDegScope"), scope);
    }
    if (filtersUser(scope)) {
        condition += QStringLiteral(" AND USERID = :PrmUserID");
        params.insert(QStringLiteral(":PrmUserID"), userId);
    }
    if (filtersFile(scope)) {
        condition += QStringLiteral(" AND PROJEID = :PrmProjeID");
        params.insert(QStringLiteral(":PrmProjeID"), fileId);
    }
    return condition;
}

QVariant storedValue(SettingType type, const QVariant &value)
{
    // NULL is stored as NULL whatever the type, which clears the setting but keeps its row.
    if (value.isNull())
        return QVariant();
    switch (type) {
    case SettingType::Str:
    case SettingType::Memo:
        return value.toString();
    case SettingType::Int:
        return fieldToInt(value);
    case SettingType::Float:
        return value.toDouble();
    case SettingType::Curr:
        return QVariant::fromValue(fieldToDecimal(value));
    case SettingType::Date:
        return value.toDate();
    case SettingType::Bool:
        // A boolean is stored as 1 or 0. Any other kind of value, even the number 1, is stored as
        // NULL, so callers must pass a real bool.
        return value.metaType() == QMetaType::fromType<bool>() ? QVariant(value.toBool() ? 1 : 0)
                                                               : QVariant();
    }
    return QVariant();
}

} // namespace

QString MachineSettingKey(const QString &key)
{
    // Puts the host name in front, so that each workstation has a setting of its own in the shared
    // table: on a host named PC1, "Printer" becomes "PC1\Printer".
    return QSysInfo::machineHostName() + QLatin1Char('\\') + key;
}

// File comes before user and scope here, while the typed readers below take scope, user, file. All
// three are plain integers, so a swapped call still compiles and looks for the wrong row.
QVariant ReadSetting(const QString &key, SettingType type, int fileId, int userId, int scope,
                     const QString &table, const QSqlDatabase &db)
{
    SqlParams params;
    const QString condition = keyCondition(key, scope, userId, fileId, params);
    // Several rows can match, above all with ScopeAny; the order by DEGID makes the lowest one the
    // steady answer.
    return QueryScalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY DEGID LIMIT 1")
                           .arg(valueColumn(type), checkedIdentifier(table), condition),
                       params, db);
}

// The row is created by one statement that skips the insert when the setting
// exists and gives way to a twin that another workstation inserted at the same
// moment (the store's unique key on name, scope, user and file). The user and
// file go into the row only where its scope looks at them, so two
// workstations cannot leave two global rows that differ by user.
int WriteSetting(const QString &key, SettingType type, const QVariant &value, int scope, int userId,
                 int fileId, const QString &table, const QSqlDatabase &db)
{
    const QString column = valueColumn(type);
    const QString tableName = checkedIdentifier(table);
    SqlParams params;
    const QString condition = keyCondition(key, scope, userId, fileId, params);

    // A copy, because the update below must bind just the condition's values and its own, without
    // the placeholders of the insert. The new row's scope, user and file have names of their own
    // since the condition leaves some of them out.
    SqlParams insertParams = params;
    insertParams.insert(QStringLiteral(":PrmDegTipi"), int(type));
    insertParams.insert(QStringLiteral(":PrmYeniScope"), scope);
    // For a ScopeUser setting of user 7 in file 3 the row gets user 7 and file 0.
    insertParams.insert(QStringLiteral(":PrmYeniUserID"), filtersUser(scope) ? userId : 0);
    insertParams.insert(QStringLiteral(":PrmYeniProjeID"), filtersFile(scope) ? fileId : 0);
    // The casts give the server the type of each parameter, which a bare parameter in a select
    // list does not show. The type number is written at creation only; a later write under another
    // type fills that type's column and leaves DEGTIPI as it was.
    ExecSql(QStringLiteral("INSERT INTO %1 (DEGADI, DEGTIPI, DEGSCOPE, USERID, PROJEID) "
                           "SELECT :PrmDegAdi::varchar, :PrmDegTipi::integer, "
                           ":PrmYeniScope::integer, :PrmYeniUserID::integer, "
                           ":PrmYeniProjeID::integer "
                           "WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %2) "
                           "ON CONFLICT DO NOTHING")
                .arg(tableName, condition),
            insertParams, db);

    // Added after the insert has run, as that statement has no such placeholder. The update runs
    // whether the row is new, was there before or came from another workstation, so the value is
    // written in one place. With ScopeAny it sets all rows of that name.
    params.insert(QStringLiteral(":PrmDeger"), storedValue(type, value));
    const int rows = ExecSqlRowsAffected(
        QStringLiteral("UPDATE %1 SET %2 = :PrmDeger WHERE %3").arg(tableName, column, condition),
        params, db);
    return rows > 0 ? 0 : rows;
}

QString ReadSettingStr(const QString &key, const QString &defaultValue, int scope, int userId,
                       int fileId, const QString &table, const QSqlDatabase &db)
{
    const QVariant value = ReadSetting(key, SettingType::Str, fileId, userId, scope, table, db);
    // A row whose text column is NULL gives the default too, while a stored empty text does not
    // count as missing.
    return value.isNull() ? defaultValue : value.toString();
}

int ReadSettingInt(const QString &key, int scope, int userId, int fileId, const QString &table,
                   const QSqlDatabase &db)
{
    return fieldToInt(ReadSetting(key, SettingType::Int, fileId, userId, scope, table, db));
}

double ReadSettingFloat(const QString &key, int scope, int userId, int fileId, const QString &table,
                        const QSqlDatabase &db)
{
    const QVariant value = ReadSetting(key, SettingType::Float, fileId, userId, scope, table, db);
    // There is no default to pass here, so a caller cannot tell a setting that is NULL from a
    // stored 0.
    return value.isNull() ? 0.0 : value.toDouble();
}

Decimal ReadSettingCurr(const QString &key, int scope, int userId, int fileId, const QString &table,
                        const QSqlDatabase &db)
{
    return fieldToDecimal(ReadSetting(key, SettingType::Curr, fileId, userId, scope, table, db));
}

bool ReadSettingBool(const QString &key, bool defaultValue, int scope, int userId, int fileId,
                     const QString &table, const QSqlDatabase &db)
{
    const QVariant value = ReadSetting(key, SettingType::Bool, fileId, userId, scope, table, db);
    // The default stands in for NULL only; a stored 0 is a real false and wins over a default of
    // true.
    return value.isNull() ? defaultValue : fieldToBool(value);
}

int WriteSettingStr(const QString &key, const QString &value, int scope, int userId, int fileId,
                    const QString &table, const QSqlDatabase &db)
{
    return WriteSetting(key, SettingType::Str, value, scope, userId, fileId, table, db);
}

int WriteSettingInt(const QString &key, int value, int scope, int userId, int fileId,
                    const QString &table, const QSqlDatabase &db)
{
    return WriteSetting(key, SettingType::Int, value, scope, userId, fileId, table, db);
}

int WriteSettingFloat(const QString &key, double value, int scope, int userId, int fileId,
                      const QString &table, const QSqlDatabase &db)
{
    return WriteSetting(key, SettingType::Float, value, scope, userId, fileId, table, db);
}

int WriteSettingCurr(const QString &key, const Decimal &value, int scope, int userId, int fileId,
                     const QString &table, const QSqlDatabase &db)
{
    // Decimal is a type of the program's own, so it has to be wrapped explicitly, unlike the text,
    // numbers and booleans of the other writers, which QVariant takes directly.
    return WriteSetting(key, SettingType::Curr, QVariant::fromValue(value), scope, userId, fileId,
                        table, db);
}

int WriteSettingBool(const QString &key, bool value, int scope, int userId, int fileId,
                     const QString &table, const QSqlDatabase &db)
{
    return WriteSetting(key, SettingType::Bool, value, scope, userId, fileId, table, db);
}
