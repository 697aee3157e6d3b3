#pragma once

#include "MemIniFile.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

// Typed access to INI files, plain or line-scrambled (the form of the
// connection settings file). Section and key names match in any case.
// Files are UTF-8; a plain file that is not valid UTF-8 is read as the
// Turkish Windows code page, as files made on older workstations are.

// Defaults of the typed reads, one per value type.
struct TJEVDefaultValues
{
    QString StringValue;
    int IntValue = 0;
    QDateTime DateTimeValue;
    double FloatValue = 0;
    QDate DateValue;
    QTime TimeValue;
    bool BoolValue = false;
};

// The value types of the typed helpers; other numbers read and write nothing.
enum IniValueType
{
    IniText = 1,
    IniInteger = 2,
    IniBool = 3,
    IniFloat = 4,
    IniDate = 5,
    IniTime = 6,
    IniDateTime = 7,
};

// The file's lines (each unscrambled when scrambled is set); a missing file
// gives an empty object. Throws AppError for an unreadable file or a
// scrambled line that does not unscramble.
MemIniFile OpenIniFile(const QString &path, bool scrambled);
// Writes the lines without blank ones, each scrambled when scramble is set
// (the file is then readable by its owner only). Throws AppError when the
// file cannot be written.
void SaveIniFile(const MemIniFile &ini, const QString &path, bool scramble);

// The key's value as the type reads it; the type's default from the record
// when the key is absent or does not read as that type; NULL for an unknown
// type.
QVariant IniReadValue(const MemIniFile &ini, const QString &section, const QString &key,
                      const TJEVDefaultValues &defaults, int type);
// As IniReadValue on the file; NULL on any failure (never throws).
QVariant IniReadFromFile(const QString &path, const QString &section, const QString &key,
                         bool scrambled, const TJEVDefaultValues &defaults, int type);
// A text value of the file; the default when the key is absent, the empty
// text when the file cannot be read.
QString IniReadString(const QString &path, const QString &section, const QString &key,
                      bool scrambled, const QString &defaultValue);

// Writes the value in the type's form: integers and Booleans as numbers,
// floats with ".", dates and times as dd.MM.yyyy and HH:mm:ss. True also for
// an unknown type (nothing written); false when the value does not convert.
bool IniWriteValue(MemIniFile &ini, const QString &section, const QString &key, int type,
                   const QVariant &value);
