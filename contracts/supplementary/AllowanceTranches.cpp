/*
 * Splits the allowance of a file into years and months and keeps running totals in two tables,
 * where month rows belong to their year through YIL_ID. BuildTranches() adds or updates the rows
 * of the work period and ends in RecomputeTranches(), which derives the totals from the monthly
 * amounts. FillTrancheReport() prints the stored totals without computing them, so a changed
 * amount needs RecomputeTranches() first. Years and months are summed in the order of their IDs,
 * not of their numbers.
 */
#include "AllowanceTranches.h"

#include "DbHelpers.h"
#include "MemTable.h"
#include "NumberFormat.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

const QString kYearRequired = QStringLiteral("Yıl değerini girmelisiniz!");
const QString kYearsFirst = QStringLiteral("Öncelikle Yıl değerlerini girmelisiniz!");
const QString kMonthRequired = QStringLiteral("Ay değerini girmelisiniz!");

namespace {

const QString kMoneyMask = QStringLiteral("0,.00 TL");

struct MonthRow
{
    int id;
    int month;
    Decimal amount;
};

QList<int> yearIds(int dosyaId)
{
    QList<int> ids;
    QSqlQuery q = runSql(QStringLiteral("SELECT ID FROM ODENEKDILIMLERI_YILLAR WHERE DOSYA_ID = "
                                        ":PrmDosyaID ORDER BY ID"),
                         {{QStringLiteral(":PrmDosyaID"), dosyaId}});
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

QList<MonthRow> monthsOf(int yearId)
{
    // The rows are collected before any is used, so RecomputeTranches() starts updating the table
    // after this query has been read to its end.
    QList<MonthRow> months;
    QSqlQuery q = runSql(QStringLiteral("SELECT ID, AY, AYLIK_ODENEK FROM ODENEKDILIMLERI_AYLAR "
                                        "WHERE YIL_ID = :PrmYilID ORDER BY ID"),
                         {{QStringLiteral(":PrmYilID"), yearId}});
    while (q.next())
        months.append({q.value(0).toInt(), q.value(1).toInt(), fieldToDecimal(fieldValue(q, 2))});
    return months;
}

int daysInMonth(int year, int month)
{
    // February follows the four-year rule the programme has always used.
    if (month == 2)
        return year % 4 == 0 ? 29 : 28;
    return QDate(year, month, 1).daysInMonth();
}

QString money(const QVariant &value)
{
    return FormatNumber(kMoneyMask, fieldToDecimal(value));
}

} // namespace

QString AllowanceYearsSql()
{
    return QStringLiteral(
        "SELECT * FROM ODENEKDILIMLERI_YILLAR WHERE DOSYA_ID = :PrmDosyaID ORDER BY ID");
}

QString AllowanceMonthsSql()
{
    return QStringLiteral("SELECT * FROM ODENEKDILIMLERI_AYLAR WHERE DOSYA_ID = :PrmDosyaID AND "
                          "YIL_ID = :PrmYilID ORDER BY ID");
}

int WorkingDays(int year, int month, const QDate &start, const QDate &end)
{
    // Calendar days, weekends included, and the starting day counts: work that starts on 10 March
    // gets 31 - 10 + 1 = 22 days in March.
    if (year == start.year() && month == start.month())
        return daysInMonth(year, month) - start.day() + 1;
    // The last day counts too: a period ending on 12 May gives May 12 days.
    if (year == end.year() && month == end.month())
        return end.day();
    return daysInMonth(year, month);
}

void BuildTranches(int dosyaId, const QDate &start, const QDate &end)
{
    TransactionGuard tx;
    // Without a usable period no row is added or changed here, but the totals are still
    // recomputed. Rows outside the period are left in place.
    if (start.isValid() && end.isValid() && end.year() >= start.year()) {
        for (int year = start.year(); year <= end.year(); ++year) {
            const SqlParams yearKey{{QStringLiteral(":PrmDosyaID"), dosyaId},
                                    {QStringLiteral(":PrmYil"), year}};
            // min() gives null when the file has no row for the year, which leads to the insert
            // below. Should a year have several rows, the lowest ID is taken.
            QVariant yearId = QueryScalarDefault(
                QStringLiteral("SELECT min(ID) FROM ODENEKDILIMLERI_YILLAR WHERE DOSYA_ID = "
                               ":PrmDosyaID AND YIL = :PrmYil"),
                QVariant(), yearKey);
            if (yearId.isNull())
                yearId = QueryScalar(
                    QStringLiteral("INSERT INTO ODENEKDILIMLERI_YILLAR (DOSYA_ID, YIL, DURUM, "
                                   "YILLIK_ODENEK, KUMULATIF_ODENEK) VALUES (:PrmDosyaID, :PrmYil, "
                                   "1, 0, 0) RETURNING ID"),
                    yearKey);
            // The first and last years are cut to the period. From November 2023 to February 2025
            // the months are 11 and 12, then 1 to 12, then 1 and 2.
            const int first = year == start.year() ? start.month() : 1;
            const int last = year == end.year() ? end.month() : 12;
            for (int month = first; month <= last; ++month) {
                const SqlParams monthKey{
                    {QStringLiteral(":PrmDosyaID"), dosyaId},
                    {QStringLiteral(":PrmYilID"), yearId},
                    {QStringLiteral(":PrmAy"), month},
                    {QStringLiteral(":PrmGun"), WorkingDays(year, month, start, end)}};
                // The update doubles as the test for an existing month. It sets the day count
                // alone, so amounts already entered survive a second run with new dates; a missing
                // month is inserted with amounts of 0.
                if (ExecSqlRowsAffected(
                        QStringLiteral("UPDATE ODENEKDILIMLERI_AYLAR SET GUN_SAYISI = :PrmGun "
                                       "WHERE YIL_ID = :PrmYilID AND AY = :PrmAy AND DOSYA_ID = "
                                       ":PrmDosyaID"),
                        monthKey) == 0)
                    ExecSql(QStringLiteral(
                                "INSERT INTO ODENEKDILIMLERI_AYLAR (YIL_ID, DOSYA_ID, AY, "
                                "GUN_SAYISI, AYLIK_ODENEK, KUMULATIF_ODENEK, "
                                "KUMULATIF_ODENEK_TUM_YILLAR) VALUES (:PrmYilID, :PrmDosyaID, "
                                ":PrmAy, :PrmGun, 0, 0, 0)"),
                            monthKey);
            }
        }
    }
    // Runs while tx is still open, and RecomputeTranches() opens a guard of its own, so
    // TransactionGuard has to bear nesting.
    RecomputeTranches(dosyaId);
    tx.commit();
}

void RecomputeTranches(int dosyaId)
{
    TransactionGuard tx;
    Decimal allYears;
    for (int yearId : yearIds(dosyaId)) {
        Decimal yearSum;
        for (const MonthRow &m : monthsOf(yearId)) {
            yearSum += m.amount;
            allYears += m.amount;
            // A month without a positive amount shows 0 in both totals instead of repeating the
            // last one, while the sums run on. Amounts of 100, 0 and 50 give 100, 0 and 150; 30 in
            // the next year then gives 30 for that year and 180 over the years.
            const bool counted = m.amount > Decimal();
            ExecSql(
                QStringLiteral("UPDATE ODENEKDILIMLERI_AYLAR SET KUMULATIF_ODENEK = :PrmYil, "
                               "KUMULATIF_ODENEK_TUM_YILLAR = :PrmTum WHERE ID = :PrmID"),
                {{QStringLiteral(":PrmYil"), QVariant::fromValue(counted ? yearSum : Decimal())},
                 {QStringLiteral(":PrmTum"), QVariant::fromValue(counted ? allYears : Decimal())},
                 {QStringLiteral(":PrmID"), m.id}});
        }
        if (yearSum <= Decimal())
            continue;
        ExecSql(QStringLiteral("UPDATE ODENEKDILIMLERI_YILLAR SET YILLIK_ODENEK = :PrmYillik, "
                               "KUMULATIF_ODENEK = :PrmKumulatif, DURUM = CASE WHEN "
                               ":PrmYillik::numeric <= :PrmKumulatif::numeric THEN 2 ELSE 1 END "
                               "WHERE ID = :PrmID"),
                {{QStringLiteral(":PrmYillik"), QVariant::fromValue(yearSum)},
                 {QStringLiteral(":PrmKumulatif"), QVariant::fromValue(allYears)},
                 {QStringLiteral(":PrmID"), yearId}});
    }
    tx.commit();
}

void DeleteAllowanceYear(int yearId)
{
    TransactionGuard tx;
    const SqlParams key{{QStringLiteral(":PrmID"), yearId}};
    // The months go first because they refer to the year, and one transaction covers both deletes.
    // The remaining years keep their stored totals until RecomputeTranches() runs.
    ExecSql(QStringLiteral("DELETE FROM ODENEKDILIMLERI_AYLAR WHERE YIL_ID = :PrmID"), key);
    ExecSql(QStringLiteral("DELETE FROM ODENEKDILIMLERI_YILLAR WHERE ID = :PrmID"), key);
    tx.commit();
}

QStringList CumulativeReportColumns()
{
    // The names must match the keys FillTrancheReport() inserts. Three blocks of ten follow the
    // first two columns, YIL1 to KUMULATIF10, which makes 32.
    QStringList columns{QStringLiteral("ISIN_ADI"), QStringLiteral("TARIH")};
    for (const char *prefix : {"YIL", "YILLIK", "KUMULATIF"})
        for (int n = 1; n <= 10; ++n)
            columns << QString::fromLatin1(prefix) + QString::number(n);
    return columns;
}

QStringList TrancheReportColumns()
{
    // Here the number is the month, so the three blocks of twelve and YIL make 37 columns.
    QStringList columns{QStringLiteral("YIL")};
    for (const char *prefix : {"GUNSAYISI", "AYLIK", "KUMULATIF"})
        for (int n = 1; n <= 12; ++n)
            columns << QString::fromLatin1(prefix) + QString::number(n);
    return columns;
}

void FillTrancheReport(int dosyaId, const QString &workName, const QDate &today,
                       MemTable &cumulative, MemTable &tranches)
{
    // Emptied before anything is read, so a file without years leaves both tables empty.
    cumulative.clear();
    tranches.clear();
    QVariantMap summary{{QStringLiteral("ISIN_ADI"), workName},
                        {QStringLiteral("TARIH"), today.toString(QStringLiteral("dd.MM.yyyy"))}};
    QSqlQuery years = runSql(QStringLiteral("SELECT ID, YIL, YILLIK_ODENEK, KUMULATIF_ODENEK FROM "
                                            "ODENEKDILIMLERI_YILLAR WHERE DOSYA_ID = :PrmDosyaID "
                                            "ORDER BY ID"),
                             {{QStringLiteral(":PrmDosyaID"), dosyaId}});
    int n = 0;
    while (years.next()) {
        ++n;
        const QString year = years.value(1).toString();
        // The summary row has columns for ten years. An eleventh is left out of it but can still
        // get its own row in tranches.
        if (n <= 10) {
            summary.insert(QStringLiteral("YIL%1").arg(n), year);
            summary.insert(QStringLiteral("YILLIK%1").arg(n), money(fieldValue(years, 2)));
            summary.insert(QStringLiteral("KUMULATIF%1").arg(n), money(fieldValue(years, 3)));
        }
        QVariantMap row{{QStringLiteral("YIL"), year}};
        QSqlQuery months = runSql(QStringLiteral("SELECT AY, GUN_SAYISI, AYLIK_ODENEK, "
                                                 "KUMULATIF_ODENEK FROM ODENEKDILIMLERI_AYLAR "
                                                 "WHERE YIL_ID = :PrmYilID ORDER BY ID"),
                                  {{QStringLiteral(":PrmYilID"), years.value(0)}});
        bool any = false;
        while (months.next()) {
            any = true;
            // The month's number picks the column, not its place in the result: a year that starts
            // in November fills columns 11 and 12 and leaves the rest unset.
            const int m = months.value(0).toInt();
            if (m < 1 || m > 12)
                continue;
            row.insert(QStringLiteral("GUNSAYISI%1").arg(m), months.value(1).toString());
            row.insert(QStringLiteral("AYLIK%1").arg(m), money(fieldValue(months, 2)));
            row.insert(QStringLiteral("KUMULATIF%1").arg(m), money(fieldValue(months, 3)));
        }
        // A year without month rows gets no row here, though it still appears in the summary.
        if (any)
            tranches.appendRow(row);
    }
    if (n > 0)
        cumulative.appendRow(summary);
}
