/*
 * Reads the list of price columns from the database in its stored order and builds the band texts
 * and the tax caption for each, for either the base or the ceiling table.
 */
#include "ElectricityPriceColumns.h"

#include "DbHelpers.h"
#include "SqlDataSet.h"

QList<ElectricityPriceColumn> ElectricityPriceColumns(ElectricityPriceTable table)
{
    // A bound parameter cannot name a column, so the choice between the two fixed column names
    // goes into the statement text.
    const auto rows = CreateParamQuery(
        QStringLiteral("SELECT %1 AS KOLON, ABONE_GRUBU || ' Abone Grubu - ' || SEBEKE_ADI "
                       "AS GRUP_BANDI, ZAMAN, VERGI FROM ELEKTRIK_FIYAT_KOLON ORDER BY SIRA")
            .arg(table == ElectricityPriceTable::Base ? QStringLiteral("ENDEKS_KOLON")
                                                      : QStringLiteral("TAVAN_KOLON")),
        {}, true);
    QList<ElectricityPriceColumn> columns;
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        columns.append({rows->asString(QStringLiteral("KOLON")),
                        rows->asString(QStringLiteral("GRUP_BANDI")),
                        rows->asString(QStringLiteral("ZAMAN")),
                        QStringLiteral("Elektrik ve Hava Gazı Tüketim Vergisi % ") +
                            QString::number(rows->asInt(QStringLiteral("VERGI")))});
    }
    return columns;
}
