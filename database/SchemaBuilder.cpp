#include "SchemaBuilder.h"

#include "AppError.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

QStringList SchemaBuilder::schemaScripts()
{
    QStringList scripts;
    for (const char *folder : {":/sql/base", ":/sql/schema", ":/sql/routines"}) {
        const QDir dir(QString::fromLatin1(folder));
        for (const QString &name :
             dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            scripts.append(dir.filePath(name));
    }
    return scripts;
}

void SchemaBuilder::createBaseSchema(QSqlDatabase &db)
{
    if (!db.transaction())
        throw AppError(db.lastError().text());
    for (const QString &path : schemaScripts()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw AppError(path + QStringLiteral(" okunamadı"));
        QSqlQuery q(db);
        // An unprepared statement text may hold several statements.
        if (!q.exec(QString::fromUtf8(file.readAll()))) {
            const QString error = q.lastError().text();
            db.rollback();
            throw AppError(path + QStringLiteral(": ") + error);
        }
    }
    if (!db.commit())
        throw AppError(db.lastError().text());
}
