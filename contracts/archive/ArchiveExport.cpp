/*
 * Collects the database rows that belong to a set of contract files and packs them into a zip, one
 * rowset document per table plus an information member. ExportArchive walks the table map, has
 * ArchiveSelectStatement turn each entry's row kind into a query, and adds the result to the zip.
 * The archive path is written only after the whole walk has succeeded. A database error during the
 * walk is held back until the log rows are in, and thrown then.
 */
#include "ArchiveExport.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "MemIniFile.h"
#include "Permissions.h"
#include "RowsetXml.h"
#include "SqlRunner.h"
#include "ZipWriter.h"

#include <QFile>
#include <QSqlQuery>
#include <QStringList>

namespace {

// All file ids travel as one array parameter, so a statement reads the same for one file or many,
// and an empty array matches no row. It must stay above kPersons, whose initializer uses it.
const QString kIds = QStringLiteral("CAST(:PrmDosyaIds AS integer[])");

// The persons who work in a staff timesheet of the files.
const QString kPersons = QStringLiteral(
    "(SELECT P1.BORDRO_KISI_ID FROM PUANTAJ_1 P1 JOIN DOSYA_HAKEDIS H1 ON H1.HAKEDIS_ID = "
    "P1.HAKEDIS_ID WHERE H1.DOSYA_ID = ANY (%1) AND P1.BORDRO_KISI_ID IS NOT NULL)")
                             .arg(kIds);

} // namespace

QString ArchiveSelectStatement(const ArchiveTable &entry, const QStringList &columns)
{
    const QString &t = checkedIdentifier(entry.table);
    // The parent's file id rides along unless the table has its own.
    const auto withFile = [&](const QString &alias) -> QString {
        // T.* already brings a DOSYA_ID of the table's own; adding the parent's would give the
        // result two columns of that name. The test is case-sensitive and so counts on upper-case
        // column names.
        if (columns.contains(QStringLiteral("DOSYA_ID")))
            return QStringLiteral("SELECT T.* FROM ") + t + QStringLiteral(" T ");
        return QStringLiteral("SELECT T.*, ") + alias + QStringLiteral(".DOSYA_ID FROM ") + t +
               QStringLiteral(" T ");
    };
    switch (entry.rows) {
    case ArchiveRows::F:
        return QStringLiteral("SELECT * FROM %1 WHERE DOSYA_ID = ANY (%2)").arg(t, kIds);
    case ArchiveRows::P:
        return withFile(QStringLiteral("H")) +
               QStringLiteral("JOIN DOSYA_HAKEDIS H ON H.HAKEDIS_ID = T.HAKEDIS_ID "
                              "WHERE H.DOSYA_ID = ANY (%1)")
                   .arg(kIds);
    case ArchiveRows::I:
        return withFile(QStringLiteral("P")) +
               QStringLiteral("JOIN DOSYA_POZ P ON P.DOSYA_POZ_ID = T.DOSYA_POZ_ID "
                              "WHERE P.DOSYA_ID = ANY (%1)")
                   .arg(kIds);
    case ArchiveRows::Q:
        return withFile(QStringLiteral("H")) +
               QStringLiteral("JOIN HAKEDIS_METRAJ M ON M.METRAJ_ID = T.METRAJ_ID "
                              "JOIN DOSYA_HAKEDIS H ON H.HAKEDIS_ID = M.HAKEDIS_ID "
                              "WHERE H.DOSYA_ID = ANY (%1)")
                   .arg(kIds);
    // IN rather than a join: a person who stands in several timesheets still yields each of his
    // rows once.
    case ArchiveRows::K:
        return QStringLiteral("SELECT * FROM %1 WHERE BORDRO_KISI_ID IN %2").arg(t, kPersons);
    // The whole table, whatever the files; this statement has no placeholder, which ExportArchive
    // must allow for.
    case ArchiveRows::A:
        return QStringLiteral("SELECT * FROM %1").arg(t);
    case ArchiveRows::S1:
        return QStringLiteral("SELECT * FROM %1 WHERE DEGSCOPE = 3 AND PROJEID = ANY (%2)")
            .arg(t, kIds);
    case ArchiveRows::S2:
        return QStringLiteral("SELECT * FROM %1 WHERE ID IN %2").arg(t, kPersons);
    case ArchiveRows::S3:
        return QStringLiteral("SELECT * FROM %1 WHERE FIRMAID IN (SELECT FIRMAID FROM DOSYA "
                              "WHERE DOSYA_ID = ANY (%2) AND FIRMAID IS NOT NULL)")
            .arg(t, kIds);
    case ArchiveRows::S4:
        return QStringLiteral("SELECT * FROM %1 WHERE USER_ID > 0 AND KAYIT_NO IN (SELECT "
                              "SENDIKA_ID FROM DOSYA WHERE DOSYA_ID = ANY (%2) AND SENDIKA_ID "
                              "IS NOT NULL)")
            .arg(t, kIds);
    // P is the timesheet row here, not the item row as above; the DOSYA_ID still comes from H.
    case ArchiveRows::S5:
        return withFile(QStringLiteral("H")) +
               QStringLiteral("JOIN PUANTAJ_23 P ON P.ID = T.PUANTAJ_ID "
                              "JOIN DOSYA_HAKEDIS H ON H.HAKEDIS_ID = P.HAKEDIS_ID "
                              "WHERE P.ID > 0 AND H.DOSYA_ID = ANY (%1)")
                   .arg(kIds);
    case ArchiveRows::S6:
        return QStringLiteral("SELECT * FROM %1 WHERE TISID IN (SELECT TISTANIMID FROM "
                              "SOSYAL_YARDIMLAR_EKLENEN WHERE DOSYAID = ANY (%2))")
            .arg(t, kIds);
    case ArchiveRows::S7:
        return QStringLiteral("SELECT * FROM %1 WHERE DOSYAID = ANY (%2)").arg(t, kIds);
    case ArchiveRows::S8:
        return QStringLiteral("SELECT * FROM %1 WHERE PERSONELID IN %2").arg(t, kPersons);
    }
    return {};
}

QString ArchiveFileName(const QString &folder, const QString &name, const QDateTime &at)
{
    QString base = folder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // "C:/x" and "Yedek" at 14:07:09 on 5 March 2026 give "C:/x/Yedek_05032026140709.iydk".
    return base + name + QLatin1Char('_') + at.toString(QStringLiteral("ddMMyyyyHHmmss")) +
           QStringLiteral(".iydk");
}

QByteArray ArchiveInfoText(const ArchiveInfo &info)
{
    // Each value has a section named like its key. ArchiveImportSource reads the same pairs back,
    // so both sides have to change together.
    MemIniFile ini;
    ini.writeString(QStringLiteral("DOSYA_ADI"), QStringLiteral("DOSYA_ADI"), info.name.trimmed());
    ini.writeString(QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA"),
                    info.description.trimmed());
    ini.writeString(QStringLiteral("VERSION"), QStringLiteral("VERSION"), info.version);
    return ini.lines().join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

QString ArchiveVersion(const QString &applicationVersion)
{
    const QStringList parts = applicationVersion.split(QLatin1Char('.'));
    // "2026.6.1" becomes "2026.06", "2026.12" stays, and "2026" without a minor part becomes
    // "2026.00".
    const QString minor = parts.value(1, QStringLiteral("0"));
    return parts.value(0) + QLatin1Char('.') + minor.rightJustified(2, QLatin1Char('0'));
}

void ExportArchive(const ArchiveExportRequest &request,
                   const std::function<void(int)> &progress)
{
    const SqlParams ids{{QStringLiteral(":PrmDosyaIds"), integerArrayParameter(request.fileIds)}};
    ZipWriter zip;
    QString failure;
    try {
        int done = 0;
        for (const ArchiveTable &entry : ArchiveTableMap()) {
            const QStringList columns = LiveTableColumns(entry.table);
            // A table this database does not have is simply not in the archive.
            if (!columns.isEmpty()) {
                const QString statement = ArchiveSelectStatement(entry, columns);
                // The ids are bound only where the statement has a placeholder for them.
                QSqlQuery rows =
                    runSql(statement, sqlPlaceholders(statement).isEmpty() ? SqlParams() : ids);
                zip.add(entry.file, WriteRowset(rows));
            }
            // Tables the database lacks are counted too, so a full walk ends at the map's size.
            if (progress)
                progress(++done);
        }
    } catch (const AppError &error) {
        // Kept instead of thrown on, so that the log loop below also runs for a failed export.
        failure = error.message();
    }
    QSqlQuery files = runSql(QStringLiteral("SELECT DOSYA_NO FROM DOSYA WHERE DOSYA_ID = ANY "
                                            "(CAST(:PrmDosyaIds AS integer[])) ORDER BY DOSYA_ID"),
                             ids);
    while (files.next())
        AddLogTakip(LogOther, 0, files.value(0).toString(), request.formName,
                    QStringLiteral("DOSYA"), QStringLiteral("Dosya Yedek Alınması"));
    // Nothing has been written to the archive path yet, so there is no file to remove here.
    if (!failure.isEmpty())
        throw AppError(failure);
    zip.add(ArchiveInfoFile, ArchiveInfoText(request.info));
    if (!zip.write(request.archivePath)) {
        // A partly written archive must not stay behind; the log rows are already in by now.
        QFile::remove(request.archivePath);
        throw AppError(zip.errorText());
    }
}
