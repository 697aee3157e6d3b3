#pragma once

#include <QList>
#include <QString>

// A price column of the electricity base or ceiling price table, with the
// bands the price screens show it under. The list is the one the price
// look-up picks its column from.
struct ElectricityPriceColumn
{
    QString field;     // "TCRAGTEK_COKZMN_GECE_FIYAT_VERGI_5"
    QString groupBand; // "Ticarethane Abone Grubu - AG Tek Terim"
    QString timeBand;  // "Çok Zamanlı - Gece"
    QString caption;   // "Elektrik ve Hava Gazı Tüketim Vergisi % 5"
};

enum class ElectricityPriceTable
{
    Base,    // ELEKTRIK_ENDEKS
    Ceiling, // ELEKTRIK_TAVAN_FIYAT
};

// The table's price columns in the published order: medium-voltage
// double-term, medium-voltage single-term, low-voltage single-term; within
// each the groups, their time bands and tax rates.
QList<ElectricityPriceColumn> ElectricityPriceColumns(ElectricityPriceTable table);
