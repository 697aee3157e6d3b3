#pragma once

#include "MemTable.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// How a list follows the year chosen on the parameter viewer.
enum class YearRule
{
    None,   // every row, whatever the year
    Equals, // rows of the year
    AtMost, // rows of the year and the years before it
};

struct ShownColumn
{
    QString column;
    QString title;
    bool amount = false; // shown with two decimals and grouping
};

// One list of the parameter viewer: the table it reads, the column whose
// number or date gives a row's year, the columns a period is made of (shown
// together as "DONEM"), and the columns shown.
struct ParameterList
{
    QString name;
    QString caption;
    QString sql;
    QString yearColumn;
    YearRule rule = YearRule::None;
    QString periodFrom;
    QString periodTo;
    QList<ShownColumn> shown;
};

// Every list after the premium-rate pivot, in the order of their tabs.
const QList<ParameterList> &ParameterLists();

// Rows of the list that the year lets through; no year lets every row through.
MemTable::RowFilter YearFilter(const ParameterList &list, std::optional<int> year);

// "1.1.2026-30.6.2026"; an open end leaves the part after "-" empty.
QString PeriodText(const QDate &from, const QDate &to);

// "2025 Ocak-Aralık": the year and the names of the first and last month.
QString WagePeriodText(int year, int firstMonth, int lastMonth);

// The year box: an empty entry, then the year given and the ten years before
// it, newest first.
QStringList YearChoices(int currentYear);

// Reads the list into the table, with its period column filled.
void LoadParameterList(const ParameterList &list, MemTable &table);
