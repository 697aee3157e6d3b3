/*
 * Writes a parsed reference file into the database, one group per transaction.
 * ImportReferenceGroup opens the transaction and picks the group's import function, which matches
 * file fields to table columns by name and writes through GroupWriter. A refused row is undone on
 * its own with a savepoint, while a failure outside such a row rolls the whole group back. Several
 * groups fill both a working table and its ORJ_ twin, and the server's version numbers help decide
 * which years are touched. Reading those numbers and storing them are separate steps.
 */
#include "ReferenceDataImport.h"

#include "IniFiles.h"
#include "SettingsStore.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <stdexcept>

namespace {

// Carries the database's message. GroupWriter::row catches it to skip one row; anywhere else it
// reaches ImportReferenceGroup and ends the group.
struct GroupFailed : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Statements of one group: every value bound, every name from the schema.
class GroupWriter
{
public:
    explicit GroupWriter(const QSqlDatabase &db) : db_(db) {}

    // Returns the query already executed, so callers go straight to next(). Errors are thrown and
    // not returned, which lets the import functions run on without checking each statement.
    QSqlQuery exec(const QString &statement, const QVariantList &values = {}) const
    {
        QSqlQuery query(db_);
        // Savepoints and other statements without values cannot be prepared.
        if (values.isEmpty()) {
            if (!query.exec(statement))
                throw GroupFailed(query.lastError().text().toStdString());
            return query;
        }
        if (!query.prepare(statement))
            throw GroupFailed(query.lastError().text().toStdString());
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec())
            throw GroupFailed(query.lastError().text().toStdString());
        return query;
    }

    // A refused row is skipped; the rest of the group goes on.
    void row(const std::function<void()> &write) const
    {
        // PostgreSQL refuses further statements in a transaction after an error until it is rolled
        // back, at least to a savepoint. Without one per row, the first refused row would lose the
        // group.
        exec(QStringLiteral("SAVEPOINT reference_row"));
        try {
            write();
            exec(QStringLiteral("RELEASE SAVEPOINT reference_row"));
        } catch (const GroupFailed &) {
            // This undoes whatever the row had written and makes the transaction usable again. The
            // savepoint itself stays defined, and the next one of the same name hides it. If this
            // statement fails too, the exception leaves row() and ends the group.
            exec(QStringLiteral("ROLLBACK TO SAVEPOINT reference_row"));
        }
    }

    // The table's columns, lower case, in table order.
    QStringList columns(const QString &table) const
    {
        // to_regclass gives NULL for an unknown table, so the query returns no rows and the check
        // below reports the table by name. System columns have numbers below 1, and dropped
        // columns stay in the catalogue, so both are filtered out.
        QSqlQuery query = exec(QStringLiteral("SELECT lower(attname) FROM pg_attribute WHERE "
                                              "attrelid = to_regclass(?) AND attnum > 0 AND NOT "
                                              "attisdropped ORDER BY attnum"),
                               {table});
        QStringList names;
        while (query.next())
            names.append(query.value(0).toString());
        if (names.isEmpty())
            throw GroupFailed(QString(QStringLiteral("Tablo bulunamadı: ") + table).toStdString());
        return names;
    }

    // Updates the row of the key or inserts it; the column names are the
    // table's own.
    void upsert(const QString &table, const QStringList &keys, const QVariantList &keyValues,
                const QStringList &names, const QVariantList &values) const
    {
        QStringList sets;
        for (const QString &name : names)
            sets.append(name + QStringLiteral(" = ?"));
        QStringList where;
        for (const QString &key : keys)
            where.append(key + QStringLiteral(" = ?"));
        // With no columns besides the keys there is no SET list to write, so the other branch only
        // asks whether the row exists.
        if (!names.isEmpty()) {
            const QSqlQuery updated =
                exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                         .arg(table, sets.join(QStringLiteral(", ")),
                              where.join(QStringLiteral(" AND "))),
                     values + keyValues);
            // No row affected means that the key is not there yet, and the insert below adds it. A
            // NULL key value equals nothing in SQL, so it ends up there as well.
            if (updated.numRowsAffected() > 0)
                return;
        } else if (exec(QStringLiteral("SELECT 1 FROM %1 WHERE %2")
                            .arg(table, where.join(QStringLiteral(" AND "))),
                        keyValues)
                       .next()) {
            return;
        }
        insert(table, keys + names, keyValues + values);
    }

    void insert(const QString &table, const QStringList &names, const QVariantList &values) const
    {
        // One "?" per name: three names give "?, ?, ?". Names and values must have the same length
        // and order.
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, names.join(QStringLiteral(", ")),
                      QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
             values);
    }

private:
    QSqlDatabase db_;
};

// The file's fields that the table has, except the keys: (file position,
// table column).
struct CopiedColumns
{
    // Both lists run in parallel: the value at positions[i] of a file row goes into column
    // names[i].
    QList<int> positions;
    QStringList names;

    // With emptyAsZero a NULL becomes the text "0"; otherwise it stays NULL in the table.
    QVariantList values(const QList<QVariant> &row, bool emptyAsZero = false) const
    {
        QVariantList out;
        for (const int at : positions) {
            const QVariant value = row.at(at);
            out.append(emptyAsZero && value.isNull() ? QVariant(QStringLiteral("0")) : value);
        }
        return out;
    }
};

CopiedColumns Copied(const GroupWriter &writer, const ReferenceDataFile &file,
                     const QString &table, const QStringList &keys,
                     const std::function<QString(const QString &)> &rename = {})
{
    // Matching is done in lower case. A file field the table lacks is dropped without an error, so
    // a file may carry more fields than the table.
    const QStringList columns = writer.columns(table);
    CopiedColumns copied;
    for (qsizetype at = 0; at < file.fields.size(); ++at) {
        const QString name = (rename ? rename(file.fields.at(at)) : file.fields.at(at)).toLower();
        // The first column is the table's identity and never comes from a file.
        if (columns.indexOf(name) > 0 && !keys.contains(name, Qt::CaseInsensitive) &&
            !copied.names.contains(name)) {
            copied.positions.append(int(at));
            copied.names.append(name);
        }
    }
    return copied;
}

// NULL and text that is no whole number, such as "2024.5", both give 0.
int IntOf(const QVariant &value)
{
    bool ok = false;
    const int number = value.toString().toInt(&ok);
    return ok ? number : 0;
}

// The ids are ints put straight into the statement, as their number varies. An empty set would
// give "NOT IN ()", which is a syntax error, so callers return first when nothing was found.
QString InList(const QSet<int> &ids)
{
    QStringList texts;
    for (const int id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

// Updates or adds the index values of up to three years in both tables, then removes indices the
// file no longer has. With index year and target year both 2025, rows of 2025 and 2024 are
// written, but the clean-up covers 2025 alone.
void ImportIndices(const GroupWriter &w, const ReferenceDataFile &file, int year,
                   const ReferenceServerVersions &v)
{
    const QSet<int> years{v.indexYear, year, year - 1};
    const QStringList keys{QStringLiteral("endeks_id"), QStringLiteral("yil")};
    // The index number serves to look up the local id and must not be copied. "-" is no column
    // name, so Copied drops the field.
    const auto rename = [](const QString &field) {
        return field.compare(QLatin1String("ENDEKS_NO"), Qt::CaseInsensitive) == 0
                   ? QStringLiteral("-")
                   : field;
    };
    // The column list comes from the working table and is used for the ORJ_ table as well, so the
    // two need the same columns.
    const CopiedColumns copied = Copied(w, file, QStringLiteral("FIYAT_FARKI_ENDEKS"), keys, rename);
    QSet<int> found;
    for (qsizetype r = 0; r < file.rows.size(); ++r) {
        const int rowYear = IntOf(file.value(int(r), QStringLiteral("YIL")));
        if (!years.contains(rowYear))
            continue;
        QSqlQuery index = w.exec(QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_NO = ?"),
                                 {file.value(int(r), QStringLiteral("ENDEKS_NO"))});
        // An index number unknown to this database is skipped, not created.
        if (!index.next())
            continue;
        const int id = index.value(0).toInt();
        // Noted before the write, so an index whose new values are refused still keeps its old
        // rows in the clean-up below.
        found.insert(id);
        for (const QString table : {QStringLiteral("FIYAT_FARKI_ENDEKS"),
                                    QStringLiteral("ORJ_FIYAT_FARKI_ENDEKS")})
            w.row([&] {
                w.upsert(table, keys, {id, rowYear}, copied.names, copied.values(file.rows.at(r)));
            });
    }
    // With no known index in the file the clean-up is skipped, and the existing rows stay.
    if (found.isEmpty())
        return;
    // The set does not record years: an index found in any accepted year is kept in both years
    // cleaned here.
    for (const QString table :
         {QStringLiteral("FIYAT_FARKI_ENDEKS"), QStringLiteral("ORJ_FIYAT_FARKI_ENDEKS")})
        w.exec(QStringLiteral("DELETE FROM %1 WHERE YIL IN (?, ?) AND ENDEKS_ID NOT IN (%2)")
                   .arg(table, InList(found)),
               {v.indexYear, year});
}

// Gives "g_7" for day 7. The same name serves as table column and, since field lookup ignores
// case, as file field.
QString DayColumn(int day)
{
    return QStringLiteral("g_") + QString::number(day);
}

// Merges daily prices into the working table and replaces the ORJ_ table year by year, from the
// target year to the server's fuel year. In the working table a missing year or month is filled
// from the file, while an existing month only takes the days that have a price. Nothing is loaded
// when the target year is later than the fuel year.
void ImportDailyFuel(const GroupWriter &w, const ReferenceDataFile &file, int year,
                     const ReferenceServerVersions &v)
{
    const QString working = QStringLiteral("AKARYAKIT_BAYI_SATIS");
    const QString original = QStringLiteral("ORJ_AKARYAKIT_BAYI_SATIS");
    // Rows with all 31 days empty are removed first; otherwise they would make a year or month
    // count as present below.
    QStringList days;
    for (int day = 1; day <= 31; ++day)
        days.append(DayColumn(day) + QStringLiteral(" IS NULL"));
    w.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(working, days.join(QStringLiteral(" AND "))));

    const QStringList keys{QStringLiteral("akaryakit_id"), QStringLiteral("yil"),
                           QStringLiteral("ay")};
    const CopiedColumns copied = Copied(w, file, working, keys);
    // Must keep the order of keys above, because the insert joins the two lists by position.
    const auto keyValues = [&](qsizetype r) {
        return QVariantList{file.value(int(r), QStringLiteral("AKARYAKIT_ID")),
                            file.value(int(r), QStringLiteral("YIL")),
                            file.value(int(r), QStringLiteral("AY"))};
    };
    // Month 0 stands for the whole year. Each row is written under its own savepoint.
    const auto insertRows = [&](const QString &table, int rowYear, int month, bool emptyAsZero) {
        for (qsizetype r = 0; r < file.rows.size(); ++r)
            if (IntOf(file.value(int(r), QStringLiteral("YIL"))) == rowYear &&
                (month == 0 || IntOf(file.value(int(r), QStringLiteral("AY"))) == month))
                w.row([&] {
                    w.insert(table, keys + copied.names,
                             keyValues(r) + copied.values(file.rows.at(r), emptyAsZero));
                });
    };
    for (int y = year; y <= v.fuelYear; ++y) {
        const bool hasYear =
            w.exec(QStringLiteral("SELECT 1 FROM %1 WHERE YIL = ?").arg(working), {y}).next();
        if (!hasYear) {
            insertRows(working, y, 0, true);
        } else {
            for (int month = 1; month <= 12; ++month) {
                // The year has data, but perhaps not for this month; a missing month is inserted
                // whole, with empty days as zero.
                if (!w.exec(QStringLiteral("SELECT 1 FROM %1 WHERE YIL = ? AND AY = ?").arg(working),
                            {y, month})
                         .next()) {
                    insertRows(working, y, month, true);
                    continue;
                }
                // Days beyond the month's end are left alone: February 2024 gives 29, so g_30 and
                // g_31 are not updated.
                const int monthDays = QDate(y, month, 1).daysInMonth();
                for (qsizetype r = 0; r < file.rows.size(); ++r) {
                    if (IntOf(file.value(int(r), QStringLiteral("YIL"))) != y ||
                        IntOf(file.value(int(r), QStringLiteral("AY"))) != month)
                        continue;
                    // One savepoint covers all days of this fuel and month, so a refused price
                    // also undoes the days written before it.
                    w.row([&] {
                        const QVariant fuel = file.value(int(r), QStringLiteral("AKARYAKIT_ID"));
                        // If the table holds several rows for the same fuel and month, the one
                        // with the lowest ID takes the prices.
                        QSqlQuery found = w.exec(
                            QStringLiteral("SELECT ID FROM %1 WHERE AKARYAKIT_ID = ? AND YIL = ? "
                                           "AND AY = ? ORDER BY ID LIMIT 1")
                                .arg(working),
                            {fuel, y, month});
                        QVariant id;
                        if (found.next()) {
                            id = found.value(0);
                        } else {
                            // The month exists for some fuel but not for this one. The row is
                            // created with its keys alone, and RETURNING hands back the ID for the
                            // day updates.
                            QSqlQuery added = w.exec(
                                QStringLiteral("INSERT INTO %1 (AKARYAKIT_ID, YIL, AY) "
                                               "VALUES (?, ?, ?) RETURNING ID")
                                    .arg(working),
                                {fuel, y, month});
                            added.next();
                            id = added.value(0);
                        }
                        for (int day = 1; day <= monthDays; ++day) {
                            const QVariant price = file.value(int(r), DayColumn(day));
                            // An empty day in the file keeps the price already stored.
                            if (!price.isNull())
                                w.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ? AND "
                                                      "AKARYAKIT_ID = ?")
                                           .arg(working, DayColumn(day)),
                                       {price, id, fuel});
                        }
                    });
                }
            }
        }
        // The ORJ_ table takes the file's rows as they are: the year is deleted and inserted
        // again, and empty days stay NULL where the working table may hold zeros.
        w.exec(QStringLiteral("DELETE FROM %1 WHERE YIL = ?").arg(original), {y});
        insertRows(original, y, 0, false);
    }
}

// Replaces whole years in both monthly tables, from the year before the target year to the
// server's fuel year. For a target year and fuel year of 2025 that is 2024 and 2025. Years outside
// that range are not touched.
void ImportMonthlyFuel(const GroupWriter &w, const ReferenceDataFile &file, int year,
                       const ReferenceServerVersions &v)
{
    const QStringList keys{QStringLiteral("akaryakit_id"), QStringLiteral("yil")};
    // The file names months M1, M2 and so on, the tables ay_1, ay_2; "M7" becomes "ay_7". Other
    // fields keep their names.
    const auto rename = [](const QString &field) {
        static const QRegularExpression month(QStringLiteral("^M([0-9]{1,2})$"),
                                              QRegularExpression::CaseInsensitiveOption);
        const auto match = month.match(field);
        return match.hasMatch() ? QStringLiteral("ay_") + match.captured(1) : field;
    };
    for (const QString table : {QStringLiteral("AKARYAKIT_AYLIK_BAYI_SATIS"),
                                QStringLiteral("ORJ_AKARYAKIT_AYLIK_BAYI_SATIS")}) {
        // Unlike the index import, the columns are matched separately for each table.
        const CopiedColumns copied = Copied(w, file, table, keys, rename);
        for (int y = year - 1; y <= v.fuelYear; ++y) {
            w.exec(QStringLiteral("DELETE FROM %1 WHERE YIL = ?").arg(table), {y});
            for (qsizetype r = 0; r < file.rows.size(); ++r)
                if (IntOf(file.value(int(r), QStringLiteral("YIL"))) == y)
                    w.row([&] {
                        w.insert(table, keys + copied.names,
                                 QVariantList{file.value(int(r), QStringLiteral("AKARYAKIT_ID")), y} +
                                     copied.values(file.rows.at(r)));
                    });
        }
    }
}

// Replaces the whole excise table, including amounts entered by hand, and then refreshes the
// fuels' tariff numbers and descriptions. Years play no part here.
void ImportExcise(const GroupWriter &w, const ReferenceDataFile &file)
{
    const QString table = QStringLiteral("OTVFIYAT_YENI");
    // No keys are passed, so each matching column except the identity is copied.
    const CopiedColumns copied = Copied(w, file, table, {});
    w.exec(QStringLiteral("DELETE FROM %1").arg(table));
    for (const auto &row : file.rows)
        w.row([&] { w.insert(table, copied.names, copied.values(row)); });
    // Rows are applied in file order, so when a fuel has several amounts its last row decides the
    // tariff number and description. A fuel id not in the table changes nothing.
    for (qsizetype r = 0; r < file.rows.size(); ++r)
        w.row([&] {
            w.exec(QStringLiteral("UPDATE AKARYAKIT_TIPI SET GTIPNO = ?, ACIKLAMA = ? "
                                  "WHERE AKARYAKIT_ID = ?"),
                   {file.value(int(r), QStringLiteral("GTIPNO")),
                    file.value(int(r), QStringLiteral("ACIKLAMA")),
                    file.value(int(r), QStringLiteral("AKARYAKITID"))});
        });
}

// Works like the index import, but only for the server's index year and the target year, and with
// the group id taken directly from the file.
void ImportTariffs(const GroupWriter &w, const ReferenceDataFile &file, int year,
                   const ReferenceServerVersions &v)
{
    const QSet<int> years{v.indexYear, year};
    const QStringList keys{QStringLiteral("elk_abone_grup_id"), QStringLiteral("yil")};
    const QStringList tables{QStringLiteral("ELK_TARIFELERI"), QStringLiteral("ORJ_ELK_TARIFELERI")};
    QSet<int> found;
    for (const QString &table : tables) {
        const CopiedColumns copied = Copied(w, file, table, keys);
        for (qsizetype r = 0; r < file.rows.size(); ++r) {
            const int rowYear = IntOf(file.value(int(r), QStringLiteral("YIL")));
            const int group = IntOf(file.value(int(r), QStringLiteral("ELK_ABONE_GRUP_ID")));
            // A subscriber group must already exist here. This query runs outside row(), so an
            // error in it ends the whole import and not just this row.
            if (!years.contains(rowYear) ||
                !w.exec(QStringLiteral("SELECT 1 FROM ELK_ABONE_GRUP WHERE ID = ?"), {group}).next())
                continue;
            // Collected over both tables before the clean-up starts, and noted even if the row is
            // then refused.
            found.insert(group);
            w.row([&] {
                w.upsert(table, keys, {group, rowYear}, copied.names, copied.values(file.rows.at(r)));
            });
        }
    }
    if (found.isEmpty())
        return;
    // Removes the two years' rows of groups that the file did not name.
    for (const QString &table : tables)
        w.exec(QStringLiteral("DELETE FROM %1 WHERE YIL IN (?, ?) AND ELK_ABONE_GRUP_ID NOT IN (%2)")
                   .arg(table, InList(found)),
               {v.indexYear, year});
}

// Serves two tables that have one row per year and month. Rows are updated or added and none is
// deleted, so months absent from the file keep their values.
void ImportMonthlyPrices(const GroupWriter &w, const QString &table, const ReferenceDataFile &file,
                         int year, const ReferenceServerVersions &v)
{
    const QSet<int> years{v.indexYear, year};
    const QStringList keys{QStringLiteral("yil"), QStringLiteral("ay")};
    const CopiedColumns copied = Copied(w, file, table, keys);
    for (qsizetype r = 0; r < file.rows.size(); ++r) {
        const int rowYear = IntOf(file.value(int(r), QStringLiteral("YIL")));
        if (!years.contains(rowYear))
            continue;
        w.row([&] {
            w.upsert(table, keys, {rowYear, file.value(int(r), QStringLiteral("AY"))}, copied.names,
                     copied.values(file.rows.at(r)));
        });
    }
}

} // namespace

void ReadReferenceVersionFile(const QString &path, ReferenceServerVersions &versions)
{
    // A missing, unreadable or non-positive entry leaves the number as the caller set it, so the
    // caller's values act as defaults.
    const auto keep = [&](const char *section, const char *key, int &into) {
        bool ok = false;
        const int value = IniReadString(path, QString::fromLatin1(section), QString::fromLatin1(key),
                                        false, QString())
                              .trimmed()
                              .toInt(&ok);
        if (ok && value > 0)
            into = value;
    };
    keep("ENDEKSVERSION", "YIL", versions.indexYear);
    keep("ENDEKSVERSION", "VERSION", versions.indexVersion);
    keep("AKARYAKITVER", "YIL", versions.fuelYear);
    keep("AKARYAKITVER", "AY", versions.fuelMonth);
    keep("AKARYAKITVER", "GUN", versions.fuelDay);
    keep("AKARYAKITVER", "VERSION", versions.fuelVersion);
}

// The list to pass to ReadReferenceDataFile. For the other groups it is empty, so each of their
// values has to be a number, apart from a TARIH date.
QStringList ReferenceTextFields(ReferenceGroup group)
{
    if (group == ReferenceGroup::Excise)
        return {QStringLiteral("GTIPNO"), QStringLiteral("ACIKLAMA"), QStringLiteral("BIRIM")};
    return {};
}

bool ImportReferenceGroup(const QSqlDatabase &db, ReferenceGroup group,
                          const ReferenceDataFile &file, int targetYear,
                          const ReferenceServerVersions &versions, QString &error)
{
    // transaction() and commit() are not const, hence the copy. Copies of a QSqlDatabase share one
    // connection, so the writer made from db works inside this transaction.
    QSqlDatabase connection = db;
    if (!connection.transaction()) {
        error = connection.lastError().text();
        return false;
    }
    const GroupWriter writer(db);
    try {
        switch (group) {
        case ReferenceGroup::Indices:
            ImportIndices(writer, file, targetYear, versions);
            break;
        case ReferenceGroup::DailyFuel:
            ImportDailyFuel(writer, file, targetYear, versions);
            break;
        case ReferenceGroup::MonthlyFuel:
            ImportMonthlyFuel(writer, file, targetYear, versions);
            break;
        case ReferenceGroup::Excise:
            ImportExcise(writer, file);
            break;
        case ReferenceGroup::Tariffs:
            ImportTariffs(writer, file, targetYear, versions);
            break;
        case ReferenceGroup::Ceilings:
            ImportMonthlyPrices(writer, QStringLiteral("ELEKTRIK_TAVAN_FIYAT"), file, targetYear,
                                versions);
            break;
        case ReferenceGroup::ElectricityIdx:
            ImportMonthlyPrices(writer, QStringLiteral("ELEKTRIK_ENDEKS"), file, targetYear,
                                versions);
            break;
        }
    } catch (const GroupFailed &failure) {
        // Undoes the rows already written as well, so a failed group leaves the tables as they
        // were.
        connection.rollback();
        error = QString::fromStdString(failure.what());
        return false;
    }
    // Constraints deferred to the end of the transaction are checked here, so a commit can fail
    // although each statement succeeded.
    if (!connection.commit()) {
        error = connection.lastError().text();
        connection.rollback();
        return false;
    }
    return true;
}

// Stores all six numbers, whichever group was imported. ImportReferenceGroup does not call this,
// so the numbers are not part of its transaction; storing them after a failed import would mark
// data as present that was rolled back.
void WriteReferenceVersions(const QSqlDatabase &db, const ReferenceServerVersions &v)
{
    const auto write = [&](const char *key, int value) {
        WriteSettingInt(QString::fromLatin1(key), value, ScopeGlobal, 0, 0, SettingsTable, db);
    };
    write("E_YIL", v.indexYear);
    write("E_VERSION", v.indexVersion);
    write("A_YIL", v.fuelYear);
    write("A_AY", v.fuelMonth);
    write("A_GUN", v.fuelDay);
    write("A_VERSION", v.fuelVersion);
}
