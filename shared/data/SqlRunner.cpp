/*
 * Runs SQL text with named parameters and reads its results without losing digits of numeric
 * columns. runSql checks the connection, compares the placeholders in the text with the parameters
 * given, logs, and then executes; a failure becomes a SqlError unless the connection-lost hook
 * allows a second try. fieldValue reads a column of the resulting query, turning numeric into
 * Decimal.
 */
#include "SqlRunner.h"

#include "TransactionGuard.h"

#include "AppError.h"
#include "Decimal.h"
#include "SqlMonitor.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {

// PostgreSQL's type oid of numeric, reported by the driver as the field's type id.
constexpr int NumericOid = 1700;

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index just past a dollar-quote tag starting at i ("$$" or "$body$"), or -1.
qsizetype dollarTagEnd(const QString &sql, qsizetype i)
{
    qsizetype j = i + 1;
    while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
        ++j;
    // A tag may be empty but may not begin with a digit. With i at 0, "$body$" gives 6, while "$1"
    // gives -1.
    if (j < sql.size() && sql[j] == QLatin1Char('$') && (j == i + 1 || !sql[i + 1].isDigit()))
        return j + 1;
    return -1;
}

QString serverText(const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    // 42P18: the server cannot tell the type of a parameter, which happens when
    // a NULL is bound where nothing else fixes it (":PrmID IS NULL").
    if (error.nativeErrorCode() == QLatin1String("42P18"))
        text += QStringLiteral("\nNULL olabilen parametreye tür verin: :PrmAdi::integer");
    return text;
}

} // namespace

QString placeholderName(const QString &name)
{
    return name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
}

// Scans the text once and returns each placeholder with its colon, in order of first appearance.
// Quoted text, comments and dollar-quoted bodies are jumped over, since a colon there is plain
// text. For "ID = :PrmID::integer" the result is ":PrmID".
QStringList sqlPlaceholders(const QString &sql)
{
    QStringList names;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto skipPast = [&](const QString &closing, qsizetype from) {
        const qsizetype end = sql.indexOf(closing, from);
        // An unclosed quote or comment runs to the end of the text, which ends the scan.
        return end < 0 ? n : end + closing.size();
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote inside is two adjacent quoted runs: same effect.
            i = skipPast(QString(c), i + 1);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            i = skipPast(QStringLiteral("\n"), i + 2);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            i = skipPast(QStringLiteral("*/"), i + 2);
        } else if (c == QLatin1Char('$') && (i == 0 || !isNameChar(sql[i - 1])) &&
                   dollarTagEnd(sql, i) > 0) {
            const qsizetype tagEnd = dollarTagEnd(sql, i);
            // The body ends at the same tag that opened it, so "$$" inside a "$body$" text does
            // not close it.
            i = skipPast(sql.mid(i, tagEnd - i), tagEnd);
        } else if (c == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
            // Both colons of a cast are skipped together; otherwise the second would make
            // ":integer" look like a placeholder.
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i, j - i);
            if (!names.contains(name))
                names.append(name);
            i = j;
        } else {
            ++i;
        }
    }
    return names;
}

// Requires an exact match in both directions, so a misspelt name is reported with the statement
// before anything is sent. Names compare with regard to case; the leading colon is optional in the
// parameters.
void checkPlaceholders(const QString &sql, const SqlParams &params)
{
    const QStringList used = sqlPlaceholders(sql);
    QStringList bound;
    for (auto it = params.begin(); it != params.end(); ++it)
        bound.append(placeholderName(it.key()));
    for (const QString &name : used)
        if (!bound.contains(name))
            throw AppError(
                QStringLiteral("SQL parametresine değer verilmemiş: %1\n%2").arg(name, sql));
    for (const QString &name : bound)
        if (!used.contains(name))
            throw AppError(
                QStringLiteral("SQL cümlesinde olmayan parametre: %1\n%2").arg(name, sql));
}

// Table and column names cannot be bound as values, so they are held to plain letters, digits and
// underscores, with at most one dot for a schema. Returns the caller's own string by reference,
// which must outlive the use of the result.
const QString &checkedIdentifier(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!pattern.match(name).hasMatch())
        throw AppError(QStringLiteral("Geçersiz tablo veya alan adı: ") + name);
    return name;
}

QVariant bindableValue(const QVariant &value)
{
    const QMetaType type = value.metaType();
    // Sent as text, because a double could not hold every decimal digit.
    if (type == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toString();
    if (type == QMetaType::fromType<bool>())
        return value.toBool() ? 1 : 0;
    // A null QString inside a valid variant is replaced by a non-null one, so it is bound as text
    // and not as NULL.
    if (type == QMetaType::fromType<QString>() && !value.isNull())
        return value.toString().isNull() ? QString(QLatin1String("")) : value.toString();
    if (!value.isValid() || value.isNull())
        return QVariant();
    return value;
}

namespace {
// One hook serves the whole program; while it is empty a failed statement is not retried.
ConnectionLostHook connectionLostHook;

bool execute(QSqlQuery &query, const QString &sql, const SqlParams &params)
{
    // Without parameters the text is sent as it stands, neither prepared nor searched by Qt for
    // placeholders.
    if (params.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    for (auto it = params.begin(); it != params.end(); ++it)
        query.bindValue(placeholderName(it.key()), bindableValue(it.value()));
    return query.exec();
}
} // namespace

void setConnectionLostHook(ConnectionLostHook hook)
{
    connectionLostHook = std::move(hook);
}

// The statement runs at most twice: the second time on a new query, when the hook returns true. If
// the hook is not set or returns false, the first error is thrown.
QSqlQuery runSql(const QString &sql, const SqlParams &params, const QSqlDatabase &db)
{
    if (!db.isOpen())
        throw AppError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    if (TransactionGuard::isLostOn(db))
        throw AppError(TransactionGuard::lostConnectionText());
    checkPlaceholders(sql, params);
    // Logged before execution, so a statement that fails is on record too; a retry is not logged
    // again.
    logStatement(sql, params);
    QSqlQuery query(db);
    // Must be set before execution: numeric values then arrive as text and not as rounded doubles.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (execute(query, sql, params))
        return query;
    // The hook is also told whether a transaction is open, since a new connection would not hold
    // the work done in it.
    if (connectionLostHook && connectionLostHook(db, TransactionGuard::isOpenOn(db))) {
        QSqlQuery again(db);
        again.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (execute(again, sql, params))
            return again;
        throw SqlError(serverText(again), again.lastError().nativeErrorCode());
    }
    throw SqlError(serverText(query), query.lastError().nativeErrorCode());
}

bool isNumericField(const QSqlQuery &query, int index)
{
    return query.record().field(index).typeID() == NumericOid;
}

QVariant fieldValue(const QSqlQuery &query, int index)
{
    const QVariant value = query.value(index);
    // NULL is returned as it came, so callers must test for it before expecting a Decimal.
    if (value.isNull() || !isNumericField(query, index))
        return value;
    const std::optional<Decimal> exact = Decimal::fromVariant(value);
    // A numeric that Decimal cannot represent is an error here; the raw value is not handed on in
    // its place.
    if (!exact)
        throw AppError(QStringLiteral("Sayı okunamadı: %1").arg(value.toString()));
    return QVariant::fromValue(*exact);
}
