/*
 * Writes and deletes rows of the update log and turns its stored type and result numbers into
 * display text. WriteUpdateLog passes through AddWebUpLog on the default connection, so both kinds
 * of update share one insert. The deletions work on the connection they are given.
 */
#include "UpdateLog.h"

#include "DbHelpers.h"

QString UpdateLogTypeText(int type)
{
    switch (type) {
    case 0:
        return QStringLiteral("Otomatik Yükleme");
    case 1:
        return QStringLiteral("Kullanıcı Yüklemesi");
    case 2:
        return QStringLiteral("Güncelleme");
    case 10:
        return QStringLiteral("Endeks Güncelleme (Kullanıcı)");
    case 11:
        return QStringLiteral("Endeks Güncelleme (Otomatik)");
    default:
        // An unknown type is shown as its number, so a row stays readable.
        return QString::number(type);
    }
}

QString UpdateLogResultText(int result)
{
    switch (result) {
    case UpdateHandedOver:
        return QStringLiteral("Başarılı");
    case UpdateFailed:
        return QStringLiteral("Hata Oluştu");
    case UpdateCancelled:
        return QStringLiteral("Kullanıcı Tarafından İptal Edildi");
    // UpdateRunning and UpdateUpToDate have no text of their own and would show as 10 and 50.
    default:
        return QString::number(result);
    }
}

void WriteUpdateLog(int logType, int result, const QString &messages, const QDateTime &time)
{
    AddWebUpLog(QSqlDatabase::database(), logType, result, time, messages);
}

void AddWebUpLog(const QSqlDatabase &db, int logType, int result, const QDateTime &time,
                 const QString &messages, const QString &)
{
    // A run that found nothing to install leaves no row, and callers need not check for that
    // themselves.
    if (result == UpdateUpToDate)
        return;
    ExecSql(QStringLiteral("INSERT INTO JEVWUPLOG (TARIH, TIPI, SONUC, MESAJ) "
                           "VALUES (:PrmTarih, :PrmTipi, :PrmSonuc, :PrmMesaj)"),
            {{QStringLiteral("PrmTarih"), time},
             {QStringLiteral("PrmTipi"), logType},
             {QStringLiteral("PrmSonuc"), result},
             {QStringLiteral("PrmMesaj"), messages}},
            db);
}

void DeleteUpdateLogRow(const QSqlDatabase &db, int id)
{
    ExecSql(QStringLiteral("DELETE FROM JEVWUPLOG WHERE ID = :PrmID"),
            {{QStringLiteral("PrmID"), id}}, db);
}

void DeleteUpdateLogBeforeLastMonth(const QSqlDatabase &db, const QDate &today)
{
    // The comparison is strict: on 15 May rows before 15 April go and those of 15 April stay.
    ExecSql(QStringLiteral("DELETE FROM JEVWUPLOG WHERE TARIH < :PrmTarih"),
            {{QStringLiteral("PrmTarih"), today.addMonths(-1)}}, db);
}

void DeleteWholeUpdateLog(const QSqlDatabase &db)
{
    ExecSql(QStringLiteral("DELETE FROM JEVWUPLOG"), {}, db);
}
