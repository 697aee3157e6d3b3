/*
 * Replaces the maker's report set with the rows of an XML file and hands its reports on to the
 * other sets. The file's version is compared with the stored one first, and only a higher one has
 * its rows loaded. The delete, inserts, copying, version and closing procedure share one
 * transaction in a fixed order, since the copy reads the set 1 rows just stored. One column list
 * feeds both INSERT statements, which keeps their columns in step.
 */
#include "ReportSetImport.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "MemTableXml.h"
#include "NumberText.h"
#include "SettingsStore.h"
#include "TransactionGuard.h"

#include <QDir>
#include <QFile>

namespace {

// The columns a report carries from set to set; ID is each row's own and
// SABLON_ID names the set.
const QStringList kReportColumns = {
    QStringLiteral("TEMIN_TURU"),  QStringLiteral("SOZLESME_TIPI"), QStringLiteral("DATASET_LIST"),
    QStringLiteral("ILGILI_FORM"), QStringLiteral("RAPOR_TIPI"),    QStringLiteral("RAPOR_NO"),
    QStringLiteral("RAPOR_ADI"),   QStringLiteral("RAPOR_OPT"),     QStringLiteral("RAPOR"),
    QStringLiteral("RAPOR_SIRA_NO"), QStringLiteral("VERSIYON"),    QStringLiteral("SEC"),
    QStringLiteral("YATAY_RAPOR"),
};

// A missing or blank version element gives zero, which the import treats as having no version.
Decimal fileVersionOf(const QString &path)
{
    const std::optional<QString> text =
        MemTableXml::rootValue(path, QStringLiteral("JEVVersion"));
    return text && !text->trimmed().isEmpty() ? TextToCurrSafe(text->trimmed()) : Decimal();
}

// Set 1 becomes the file's rows. Columns of the file are matched by name to
// the report columns; others are ignored, and every row goes to set 1
// whatever the file says, so a file can never write into a user's set.
void storeMakerSet(const MemTable &rows, const QSqlDatabase &db)
{
    // Names and placeholders are built from the same list in the same order, so a column added to
    // the list reaches both sides of the insert.
    QStringList placeholders;
    for (const QString &column : kReportColumns)
        placeholders.append(QStringLiteral(":Prm") + column);
    const QString insert = QStringLiteral("INSERT INTO RAPOR (SABLON_ID, %1) VALUES (1, %2)")
                               .arg(kReportColumns.join(QStringLiteral(", ")),
                                    placeholders.join(QStringLiteral(", ")));
    // Holds the list's spelling, not the file's, so the exact lookup in the loop finds a column
    // the file writes in another case. A column the file lacks gets an empty QVariant in every
    // row.
    QStringList present;
    for (const QString &column : kReportColumns)
        if (rows.columns().contains(column, Qt::CaseInsensitive))
            present.append(column);
    for (int row = 0; row < rows.rowCount(); ++row) {
        SqlParams params;
        for (const QString &column : kReportColumns)
            params.insert(QStringLiteral(":Prm") + column,
                          present.contains(column) ? rows.value(row, column) : QVariant());
        ExecSql(insert, params, db);
    }
}

} // namespace

bool ReportSetImport::ImportReportSet(const QString &folder,
                                      const std::function<void(const QString &)> &warn,
                                      const QSqlDatabase &db)
{
    const QString path = QDir(folder).filePath(FileName);
    if (!QFile::exists(path))
        return false;
    const Decimal stored = ReadSettingCurr(VersionKey, ScopeAny, 0, 0, SettingsTable, db);
    const Decimal fileVersion = fileVersionOf(path);
    // Zero only warns here; the comparison below is what drops the file, as long as the stored
    // version is not negative.
    if (fileVersion.isZero())
        warn(NoVersionWarning);
    if (fileVersion <= stored) {
        QFile::remove(path);
        return false;
    }

    MemTable rows;
    // Loaded before the transaction opens, so an unreadable file raises its error while set 1 is
    // still untouched.
    MemTableXml::load(path, rows);
    TransactionGuard transaction(db);
    ExecSql(QStringLiteral("DELETE FROM RAPOR WHERE SABLON_ID = 1"), {}, db);
    try {
        storeMakerSet(rows, db);
    } catch (const AppError &) {
        // Brings back the rows deleted above. Only the inserts are caught; an AppError from
        // another statement leaves the function.
        transaction.rollback();
        return false;
    }
    CopyMissingReportsToSets(db);
    WriteSettingCurr(VersionKey, fileVersion, ScopeAny, 0, 0, SettingsTable, db);
    ExecSql(QStringLiteral("CALL SP_SABLONLARI_GUNCELLE()"), {}, db);
    transaction.commit();
    // Comes after the commit, so the file is still there if an earlier statement throws.
    QFile::remove(path);
    return true;
}

// Compares names only: if set 1 holds A and B and set 2 holds A, set 2 gets B and keeps its own A,
// even if the contents differ. Reports without a name are not copied, and a second run adds
// nothing.
void ReportSetImport::CopyMissingReportsToSets(const QSqlDatabase &db)
{
    QStringList fromMaker;
    for (const QString &column : kReportColumns)
        fromMaker.append(QStringLiteral("R.") + column);
    // A name that set 1 holds several times is copied once, from its first row.
    ExecSql(QStringLiteral("INSERT INTO RAPOR (SABLON_ID, %1) "
                           "SELECT S.SABLON_ID, %2 FROM SABLON S "
                           "CROSS JOIN (SELECT DISTINCT ON (RAPOR_ADI) * FROM RAPOR "
                           "            WHERE SABLON_ID = 1 AND RAPOR_ADI IS NOT NULL "
                           "            ORDER BY RAPOR_ADI, ID) R "
                           "WHERE S.SABLON_ID <> 1 AND NOT EXISTS "
                           "  (SELECT 1 FROM RAPOR X "
                           "   WHERE X.SABLON_ID = S.SABLON_ID AND X.RAPOR_ADI = R.RAPOR_ADI) "
                           "ORDER BY S.SABLON_ID, R.ID")
                .arg(kReportColumns.join(QStringLiteral(", ")),
                     fromMaker.join(QStringLiteral(", "))),
            {}, db);
}
