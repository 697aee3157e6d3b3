#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Which rows of a table an archive carries for the files being exported.
enum class ArchiveRows
{
    F,  // DOSYA_ID is one of the files
    P,  // HAKEDIS_ID is a payment of one of the files (with its DOSYA_ID)
    I,  // DOSYA_POZ_ID is an item of one of the files (with its DOSYA_ID)
    Q,  // METRAJ_ID is a quantity row of a payment of the files (with its DOSYA_ID)
    K,  // BORDRO_KISI_ID is a person in a staff timesheet of the files
    A,  // every row
    S1, // settings of file scope of the files
    S2, // the persons of K themselves
    S3, // the firms of the files (FIRMA and FIRMA_SGK_MUAFIYETI)
    S4, // the unions of the files
    S5, // the vehicles of the files' vehicle timesheets (with DOSYA_ID)
    S6, // the collective agreements the files' union benefits use
    S7, // SOSYAL_YARDIMLAR_EKLENEN of the files (column DOSYAID)
    S8, // SOSYAL_YARDIMLAR_EKLENEN_PERSONEL of the persons of K
};

// One table of the transfer archive: its place, its member file and the key
// column whose archive values the import keeps as plain numbers.
struct ArchiveTable
{
    int no;
    QString table;
    QString file;
    QString key; // empty: the table has none
    ArchiveRows rows;
};

// The tables, in the archive's order, shared by export and import: the
// archive's first 94 and those of a file's data added since.
const QList<ArchiveTable> &ArchiveTableMap();
// Tables with a file's or a payment's id that the archive leaves out on
// purpose, each with the reason: what they hold is rebuilt from carried rows.
const QMap<QString, QString> &ArchiveLeftOutTables();
const ArchiveTable *FindArchiveTable(const QString &table);

// The live table's columns in upper case and table order; empty when this
// database does not have the table.
QStringList LiveTableColumns(const QString &table);

// The archive's information member and its keys.
inline const QString ArchiveInfoFile = QStringLiteral("DosyaInfo.ini");
// The table file every archive must carry: the contract files themselves.
inline const QString ArchiveFileListFile = QStringLiteral("125641.xml");
