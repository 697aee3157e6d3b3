#include "AppError.h"
#include "ArchiveImport.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>

// Opens an archive and imports every file of it into a database, in a
// process of its own, so a test can read what the import cost in memory.
// Arguments: archive host port user database. Prints "OK" or the message the
// user would see; exits 0 when imported, 2 when refused, 1 on a setup fault.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 6)
        return 1;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    db.setHostName(args[2]);
    db.setPort(args[3].toInt());
    db.setUserName(args[4]);
    db.setDatabaseName(args[5]);
    if (!db.open()) {
        std::fputs(db.lastError().text().toUtf8().constData(), stdout);
        return 1;
    }
    try {
        const ArchiveImportSource source(args[1]);
        QList<int> ids;
        for (const QVariantMap &file : source.files().rows)
            ids << file.value(QStringLiteral("DOSYA_ID")).toInt();
        ImportArchive(source, ids, 1, 1);
    } catch (const AppError &error) {
        std::fputs(error.message().toUtf8().constData(), stdout);
        return 2;
    }
    std::fputs("OK", stdout);
    return 0;
}
