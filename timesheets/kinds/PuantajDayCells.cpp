/*
 * Turns one typed text into a cell value and writes it to several day cells of a timesheet table.
 * Callers pass the text through PuantajDayCellValue first and hand its result to
 * WritePuantajDayCells. An empty text travels between the two as a null value, which clears the
 * cells.
 */
#include "PuantajDayCells.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Decimal.h"
#include "TransactionGuard.h"

#include <QRegularExpression>

namespace {

// Column names reach the statement's text only from this fixed list, and the
// table only in the shape of a timesheet table.
QStringList dayFields(const QStringList &fields)
{
    QStringList days;
    for (int day = 1; day <= 31; ++day) {
        const QString field = QStringLiteral("G_%1").arg(day);
        // The name appended is the one built here, not the caller's: "g_5" gives G_5, while MIKTAR
        // or G_32 gives nothing.
        if (fields.contains(field, Qt::CaseInsensitive))
            days.append(field);
    }
    return days;
}

} // namespace

QVariant PuantajDayCellValue(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    QString normal = text;
    normal.replace(u',', u'.');
    const std::optional<Decimal> value = Decimal::parse(normal);
    // The message quotes the text as typed, with its comma, not the converted form.
    if (!value)
        throw AppError(QStringLiteral("'%1' geçerli bir sayı değildir.").arg(text));
    return value->toDouble();
}

void WritePuantajDayCells(const QString &table, int hakedisId, int dosyaPozId,
                          const QList<int> &rowIds, const QStringList &fields,
                          const QVariant &value)
{
    static const QRegularExpression tableShape(QStringLiteral("^PUANTAJ_[0-9]+$"));
    // A table name cannot be bound as a parameter, so its shape is checked before it enters the
    // statement.
    if (!tableShape.match(table).hasMatch())
        throw AppError(QStringLiteral("Geçersiz puantaj tablosu: %1").arg(table));
    const QStringList days = dayFields(fields);
    // Without a day column the SET list would be empty and the statement invalid.
    if (days.isEmpty())
        return;
    QStringList sets;
    // All columns share one parameter: G_3 and G_4 give "G_3 = :v, G_4 = :v".
    for (const QString &day : days)
        sets.append(day + QStringLiteral(" = :v"));
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p")
                      .arg(table, sets.join(QStringLiteral(", ")));
    TransactionGuard tx;
    // An empty value is bound as a null of type double, so the parameter keeps its type.
    const QVariant bound = value.isNull() ? QVariant(QMetaType::fromType<double>()) : value;
    const SqlParams keys{{QStringLiteral(":v"), bound},
                         {QStringLiteral(":h"), hakedisId},
                         {QStringLiteral(":p"), dosyaPozId}};
    // An empty list means every row of the item, so a caller with nothing selected must not pass
    // it on.
    if (rowIds.isEmpty()) {
        ExecSql(sql, keys);
    } else {
        // The id narrows the payment and item conditions, so an id from another item changes
        // nothing.
        sql += QStringLiteral(" AND ID = :id");
        for (int id : rowIds) {
            SqlParams params = keys;
            params.insert(QStringLiteral(":id"), id);
            ExecSql(sql, params);
        }
    }
    tx.commit();
}
