#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// What the vehicles of a payment burnt, per fuel item: the timesheet rows
// of kind 10 summed by day and plate. Rows without a plate are left out.
struct VehicleFuelItem
{
    QString name;
    QStringList plates;                       // the columns, sorted
    QMap<QDate, QMap<QString, Decimal>> days; // day → plate → quantity
};

// The items of the file's payment of that number, by name.
QList<VehicleFuelItem> ReadVehicleFuel(int dosyaId, const QString &paymentNumber);

// A sheet per item, "001", "002", …
void WriteVehicleFuelSheet(const QList<VehicleFuelItem> &items, const QString &jobName,
                           const QString &paymentNumber, const QString &path);
