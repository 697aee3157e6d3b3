/*
 * Generates the SQL that pre-fills, restores and replaces the reference tables. A restore updates
 * existing rows in place from the ORJ_ copy, while a replacement deletes the rows and inserts the
 * copy's. Both build their column lists from a prefix and a count, so the names must match in the
 * working table and its copy. Table and column names are put into the text by this code; years and
 * months are bound as parameters.
 */
#include "ReferenceTables.h"

#include "DbHelpers.h"
#include "TransactionGuard.h"

namespace {

// Numbering starts at 1 and includes the count: "M" with 12 gives M1 to M12, without zero padding.
QStringList NumberedColumns(const QString &prefix, int count)
{
    QStringList columns;
    for (int n = 1; n <= count; ++n)
        columns.append(prefix + QString::number(n));
    return columns;
}

// "C1 = o.C1, C2 = o.C2, ..." over the program's own column names.
QString AssignFromCopy(const QStringList &columns)
{
    // The alias o is fixed here, so an UPDATE using this list must give its ORJ_ table that alias.
    QStringList assignments;
    for (const QString &column : columns)
        assignments.append(column + QStringLiteral(" = o.") + column);
    return assignments.join(QStringLiteral(", "));
}

// The copy's rows into the emptied working table; the working table's own
// identity numbers its rows, which nothing refers to.
bool ReplaceFromCopy(const QString &table, const QStringList &columns)
{
    if (CountRecords(QStringLiteral("ORJ_") + table) == 0)
        return false;
    const QString list = columns.join(QStringLiteral(", "));
    // Delete and insert are committed together, so a failing insert does not leave the working
    // table empty.
    TransactionGuard tx;
    ExecSql(QStringLiteral("DELETE FROM ") + table);
    // ID is absent from the column list, so the table numbers the new rows itself; ordering by the
    // copy's ID keeps their sequence. Both placeholders occur twice and are filled at each place.
    ExecSql(
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM ORJ_%1 ORDER BY ID").arg(table, list));
    tx.commit();
    return true;
}

} // namespace

QList<int> ReferenceYears(int currentYear, int lowest)
{
    QList<int> years;
    // With 2024 and 2022 this gives 2024, 2023, 2022. A lowest year above the current one gives an
    // empty list.
    for (int year = currentYear; year >= lowest; --year)
        years.append(year);
    return years;
}

QStringList DayColumns()
{
    return NumberedColumns(QStringLiteral("G_"), 31);
}

QStringList MonthColumns()
{
    return NumberedColumns(QStringLiteral("AY_"), 12);
}

void RestoreIndexYear(int year)
{
    // All twelve months are assigned, so an empty month in the copy also clears a value typed by
    // hand. The year is matched on both sides, otherwise a row could take another year's figures.
    ExecSql(QStringLiteral("UPDATE FIYAT_FARKI_ENDEKS f SET %1 FROM ORJ_FIYAT_FARKI_ENDEKS o "
                           "WHERE o.ENDEKS_ID = f.ENDEKS_ID AND o.YIL = f.YIL AND f.YIL = :PrmYil")
                .arg(AssignFromCopy(NumberedColumns(QStringLiteral("M"), 12))),
            {{QStringLiteral(":PrmYil"), year}});
}

QString DistributionColumn(int month)
{
    return QStringLiteral("MD%1").arg(month);
}

QString ReactiveColumn(int month)
{
    return QStringLiteral("MR%1").arg(month);
}

void RestoreTariffYear(int year)
{
    QStringList columns;
    // Gives 24 columns in the order MD1, MR1, MD2, MR2 and so on. Building them through the two
    // name functions keeps the restore in step with callers that use those names.
    for (int month = 1; month <= 12; ++month)
        columns << DistributionColumn(month) << ReactiveColumn(month);
    ExecSql(QStringLiteral("UPDATE ELK_TARIFELERI f SET %1 FROM ORJ_ELK_TARIFELERI o "
                           "WHERE o.ELK_ABONE_GRUP_ID = f.ELK_ABONE_GRUP_ID AND o.YIL = f.YIL "
                           "AND f.YIL = :PrmYil")
                .arg(AssignFromCopy(columns)),
            {{QStringLiteral(":PrmYil"), year}});
}

void FillIndexYear(int year)
{
    // The NOT EXISTS tests the year alone, not the index, so a single row of that year stops the
    // whole insert.
    ExecSql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL) "
                           "SELECT e.ENDEKS_ID, :PrmYil FROM ENDEKS e WHERE NOT EXISTS "
                           "(SELECT 1 FROM FIYAT_FARKI_ENDEKS f WHERE f.YIL = :PrmYil) "
                           "ORDER BY e.ENDEKS_KODU"),
            {{QStringLiteral(":PrmYil"), year}});
}

void FillDailyFuelMonth(int year, int month)
{
    // The rows are made by a function in the database, called through SELECT; the rules for which
    // rows it adds are kept there.
    ExecSql(QStringLiteral("SELECT SP_AKARYAKIT_BAYI_FIYAT_DOLDUR(:PrmYil, :PrmAy)"),
            {{QStringLiteral(":PrmYil"), year}, {QStringLiteral(":PrmAy"), month}});
}

void FillMonthlyFuelYear(int year)
{
    ExecSql(QStringLiteral("SELECT SP_AKARYAKIT_AYLIK_BAYI_FIYAT_DOLDUR(:PrmYil)"),
            {{QStringLiteral(":PrmYil"), year}});
}

void RestoreDailyFuelMonth(int year, int month)
{
    // A row stands for one fuel in one month, so fuel, year and month must all match. G_1 to G_31
    // are copied whatever the month's length.
    ExecSql(
        QStringLiteral("UPDATE AKARYAKIT_BAYI_SATIS f SET %1 FROM ORJ_AKARYAKIT_BAYI_SATIS o "
                       "WHERE o.AKARYAKIT_ID = f.AKARYAKIT_ID AND o.YIL = f.YIL AND o.AY = f.AY "
                       "AND f.YIL = :PrmYil AND f.AY = :PrmAy")
            .arg(AssignFromCopy(DayColumns())),
        {{QStringLiteral(":PrmYil"), year}, {QStringLiteral(":PrmAy"), month}});
}

void RestoreMonthlyFuelYear(int year)
{
    ExecSql(QStringLiteral("UPDATE AKARYAKIT_AYLIK_BAYI_SATIS f SET %1 "
                           "FROM ORJ_AKARYAKIT_AYLIK_BAYI_SATIS o "
                           "WHERE o.AKARYAKIT_ID = f.AKARYAKIT_ID AND o.YIL = f.YIL "
                           "AND f.YIL = :PrmYil")
                .arg(AssignFromCopy(MonthColumns())),
            {{QStringLiteral(":PrmYil"), year}});
}

bool ReplaceDailyFuelTable()
{
    // The key columns must be listed beside the prices, since the old rows are deleted and the new
    // ones take their fuel and period from here.
    return ReplaceFromCopy(
        QStringLiteral("AKARYAKIT_BAYI_SATIS"),
        QStringList{QStringLiteral("AKARYAKIT_ID"), QStringLiteral("YIL"), QStringLiteral("AY")} +
            DayColumns());
}

bool ReplaceMonthlyFuelTable()
{
    return ReplaceFromCopy(QStringLiteral("AKARYAKIT_AYLIK_BAYI_SATIS"),
                           QStringList{QStringLiteral("AKARYAKIT_ID"), QStringLiteral("YIL")} +
                               MonthColumns());
}
