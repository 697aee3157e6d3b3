/*
 * Turns one spreadsheet row into the fields of a prepared labour item. LabourImportLayout hands
 * the importer a callback that runs PutLabourSheetCells for a row, and that function reads the
 * unit first because the deduction method and the meal and transport fields depend on it.
 * Allowances come from the row or from the contract file, as the file's settings decide.
 */
#include "LabourSheetImport.h"

#include "AppError.h"
#include "LabourItem.h"
#include "SqlDataSet.h"
#include "TurkishText.h"

namespace {

// A meal or transport cell of a per-item file: what is not a number is 0.
QVariant allowanceCell(const ItemSheetRow &row, int column)
{
    // An unreadable number raises AppError; catching it here keeps one bad allowance cell from
    // stopping the row.
    try {
        const QVariant value = row.number(column);
        return value.isNull() ? QVariant(0) : value;
    } catch (const AppError &) {
        return 0;
    }
}

void putAllowance(const ItemSheetRow &row, SqlDataSet &item, bool pays, bool perItem, int daysColumn,
                  const QString &daysField, const QString &amountField, const QVariant &fileDays,
                  const Decimal &fileAmount)
{
    if (!pays)
        return;
    // The amount sits one column right of its days: 7 and 8 for meals, 9 and 10 for transport.
    item.setValue(daysField, perItem ? allowanceCell(row, daysColumn) : fileDays);
    item.setValue(amountField, perItem ? allowanceCell(row, daysColumn + 1) : QVariant::fromValue(fileAmount));
}

} // namespace

int SheetStaffType(const QString &cell)
{
    // Upper-casing by Turkish rules lets lower-case cells match too. ENGEL is tested first, so a
    // text holding both words gives 1.
    const QString upper = TrUpperCase(cell);
    if (upper.contains(QLatin1String("ENGEL")))
        return 1;
    if (upper.contains(QLatin1String("EMEK")))
        return 2;
    return 0;
}

void PutLabourSheetCells(const ItemSheetRow &row, SqlDataSet &item, const LabourFile &file, int deductionSetting)
{
    const QString birim = SheetTimeUnit(row.text(2));
    item.setValue(QStringLiteral("BIRIM"), birim);
    item.setValue(QStringLiteral("RESMITATILCALISMA"), birim == kBirimGun ? 1 : 0);
    row.putNumber(item, QStringLiteral("ISCISAY"), 3);
    row.putNumber(item, QStringLiteral("ISCISURE"), 4);
    row.putNumber(item, QStringLiteral("BIRIM_FIYATI"), 5);
    // For other units the deduction cell is ignored and the field keeps the value it had.
    if (birim == kBirimAy)
        item.setValue(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI"),
                      SheetDeductionMethod(row.text(6), deductionSetting));
    const bool paid = birim != kBirimSaat; // an hourly item gets no meal or transport
    putAllowance(row, item, paid && file.yemekVar, file.yemYolPozBazli, 7, QStringLiteral("YEMEK_GUN_SAYISI"),
                 QStringLiteral("YEMBEDEL"), file.yemekGunSayisi, file.yemBazBedel);
    putAllowance(row, item, paid && file.yolVar, file.yemYolPozBazli, 9, QStringLiteral("YOL_GUN_SAYISI"),
                 QStringLiteral("YOLBEDEL"), file.yolGunSayisi, file.yolBazBedel);
    item.setValue(QStringLiteral("PERSONELTIP"), SheetStaffType(row.text(11)));
    row.putNumber(item, QStringLiteral("ASGARI_UCRET_F_ORAN"), 12);
}

ItemImportLayout LabourImportLayout(const LabourFile &file, int deductionSetting)
{
    ItemImportLayout layout;
    layout.columns = kLabourSheetColumns;
    layout.sampleTitle = kLabourSampleTitle;
    // The file is captured by value because the callback runs after this function has returned.
    layout.writeCells = [file, deductionSetting](const ItemSheetRow &row, SqlDataSet &item, const ItemFileContext &) {
        PutLabourSheetCells(row, item, file, deductionSetting);
    };
    return layout;
}
