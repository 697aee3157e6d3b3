/*
 * Finds the connection settings file for a program folder and opens Qt's default database
 * connection from it. Later code reaches that connection through QSqlDatabase::database(), so
 * ConnectMain has to succeed first.
 */
#include "MaintenanceStart.h"

#include "AppError.h"
#include "ConnectionSettings.h"
#include "Dialogs.h"
#include "Scrambler.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

QString MaintenanceStart::SettingsFilePath(const QString &programFolder)
{
    QStringList parts = QDir::fromNativeSeparators(programFolder).split(QLatin1Char('/'));
    // Whole names are compared, case included: /opt/Yedek/bin gives /opt/Prog/bin/Veldan.fdc,
    // while a folder called Yedekler stays.
    for (QString &part : parts)
        if (part == QLatin1String("Yedek"))
            part = QStringLiteral("Prog");
    return QDir(parts.join(QLatin1Char('/'))).filePath(QStringLiteral("Veldan.fdc"));
}

bool MaintenanceStart::ConnectMain(const QString &settingsPath)
{
    if (!QFileInfo(settingsPath).isFile()) {
        DlgError(QStringLiteral("Bağlantı Ayarları Dosyası Bulunamadı\nProgram Sonlandırılacak."));
        return false;
    }
    // An existing default connection is reused without being opened, since adding it again would
    // replace it under any handle still in use.
    QSqlDatabase db = QSqlDatabase::contains()
                          ? QSqlDatabase::database(QSqlDatabase::defaultConnection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    // Settings changed on an open connection take effect only at the next open.
    db.close();
    QString error;
    try {
        LoadConnectionSettings(db, settingsPath,
                               EncodeScrambled(ConnectionSettingsFile::DatabaseSection));
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("SET datestyle TO ISO, YMD"));
        else
            error = db.lastError().text();
    } catch (const AppError &e) {
        error = e.message();
    }
    if (error.isEmpty())
        return true;
    DlgError(QStringLiteral("Veritabanına bağlanılamadı program çalışmayacak.\rServer : ") +
             db.hostName() + QStringLiteral("\rDatabase : ") + db.databaseName() +
             QStringLiteral("\rHata Mesajı : ") + error);
    return false;
}
