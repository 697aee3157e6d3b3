#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One published reference-data file (DATAFILES.md): a header of field names
// and rows of values. An empty value is NULL; every other value is kept as
// its text, so that numbers reach the database digit for digit.
struct ReferenceDataFile
{
    QStringList fields;
    QList<QList<QVariant>> rows;

    // The position of the named field (case-insensitive), or -1.
    int column(const QString &name) const;
    QVariant value(int row, const QString &name) const;
};

// Windows-1254 bytes as text, through our own table, whatever codecs the
// platform carries.
QString DecodeWindows1254(const QByteArray &bytes);

// Reads the file strictly: every row has as many values as the header, every
// quote is closed, every value of a field not in `textFields` is a number
// with "." decimals and every TARIH a date. False with the reason in error.
bool ReadReferenceDataFile(const QString &path, const QStringList &textFields,
                           ReferenceDataFile &out, QString &error);
