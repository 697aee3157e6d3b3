#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The price-difference indices of a file's payments, as the service price
// difference computes them (SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI2).
struct IndexTable
{
    QString jobName;
    QDate tenderDate;
    QStringList names;                   // of the first payment
    QList<std::optional<Decimal>> bases; // by name
    struct Payment
    {
        QString number;
        QDate end;
        QList<std::optional<Decimal>> current; // by name
    };
    QList<Payment> payments; // by start date
};

IndexTable ReadIndexTable(int dosyaId);
void WriteIndexSheet(const IndexTable &table, const QString &path);
