#pragma once

#include <QString>
#include <QVariant>

class SqlDataSet;

// What a kind-21 main group ("Ana Grup") hands to its sub-groups ("Alt
// Gruplar"): each sub-group is an item of its own under the group, numbered
// group number + "/" + its plain number, with the group's unit, VAT and
// withholding rate.
struct GroupValues
{
    int dosyaId = 0;
    int dosyaPozId = 0; // the main group
    QString kodu;
    QVariant birim;
    QVariant kdv;
    QVariant tevkifatOranId;
};

// A sub-group as it is typed: "No", "Alt Grup Adı", "Miktarı", "Birim Fiyat".
struct SubGroupValues
{
    QString sadeKodu;
    QVariant tanimi;
    QVariant miktar;
    QVariant birimFiyati;
};

// The item kind and the sub-row number of the grouped timesheet.
constexpr int kGroupedKind = 21;

QString SubGroupNumber(const QString &groupNumber, const QString &sadeKodu);

// The group's values as stored.
GroupValues StoredGroupValues(int dosyaPozId);

// Fills the group's part of a sub-group row (file, group, kind, sub-row
// number, timesheet group -1, unit, full number, VAT, withholding) and its
// original quantity from its quantity; before every post of a sub-group.
void ApplyGroupValues(SqlDataSet &subGroup, const GroupValues &group);

// Stores a new sub-group of the group.
void InsertSubGroup(const GroupValues &group, const SubGroupValues &subGroup);

// The group's number, unit, VAT and withholding go to all its sub-groups.
void UpdateSubGroupsFromGroup(const GroupValues &group);

// Whether any item of the file (sub-items too) has the number, compared as
// the unique index does.
bool FileNumberTaken(int dosyaId, const QString &kodu);

// Why a stored sub-group cannot be deleted: the green book holds a quantity
// of it, or a locked payment does; empty when it may go.
QString SubGroupDeleteRefusal(int subGroupId);
// Deletes the sub-group with its quantity rows (their timesheet rows go
// with them) in one transaction.
void DeleteSubGroup(int subGroupId);
