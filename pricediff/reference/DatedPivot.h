#pragma once

#include <QDate>
#include <QList>
#include <QString>

class MemTable;

// A column of a dated pivot: the values in force from one date on.
struct PivotDate
{
    QDate date;
    QString field;   // the date text without its separators: "01012024"
    QString caption; // "01.01.2024"
};

// A table of dated values turned into one row per item and one column per
// date. The rows statement gives the items in their order, their key as
// ANAHTAR and the columns the grid shows beside the dates; the values
// statement gives ANAHTAR, TARIH and DEGER and may give further columns,
// which a value sets in its item's row when it holds one. Each distinct
// day of TARIH becomes a column, in ascending order; an item without a
// value on a date keeps an empty cell there, a value of an unlisted item is
// left out. The table's columns and rows are replaced.
QList<PivotDate> BuildDatedPivot(MemTable &table, const QString &rowsSql, const QString &valuesSql);
