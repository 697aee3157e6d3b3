#include "PuantajSheetActions.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "MemTable.h"
#include "ReportCall.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmProgress.h"
#include "TifrmPuantajCetveli.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

bool PuantajLockedGuardRefuses()
{
    return TdmDosya::instance() ? TdmDosya::instance()->WarnIfLockedOrArchived()
                                : gHakedisKilitli || gArsivde;
}

Decimal PuantajColumnSum(const SqlDataSet &rows, const QString &field)
{
    Decimal sum;
    const int column = rows.fieldIndex(field);
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (const auto value = Decimal::fromVariant(rows.valueAt(row, column)))
            sum += *value;
    }
    return sum;
}

bool ForEachSelectedRow(TifrmPuantajCetveli &sheet, const std::function<void()> &change)
{
    SqlDataSet &rows = *sheet.QPuantaj;
    const int id = rows.fieldIndex(QStringLiteral("ID"));
    QList<QVariant> keys;
    for (int row : sheet.grid->selectedRows())
        keys.append(rows.valueAt(row, id));
    const QVariant current = rows.value(QStringLiteral("ID"));
    for (const QVariant &key : std::as_const(keys)) {
        if (rows.locate(QStringLiteral("ID"), key))
            change();
    }
    return rows.locate(QStringLiteral("ID"), current);
}

QList<int> PuantajDayColumns(const TifrmPuantajCetveli &sheet)
{
    QList<int> columns;
    for (int k = 0; k <= sheet.state.PuantajSonGunFarki; ++k)
        columns.append(sheet.state.PuantajIlkGunSutunu + k);
    return columns;
}

QColor PuantajDayHeaderColour(const TifrmPuantajCetveli &sheet, int column)
{
    const PuantajSheetState &state = sheet.state;
    // The sheet's own columns may stand after G_31 in its table.
    if (!state.PuantajTatilHazir || column < state.PuantajIlkGunSutunu ||
        column > state.PuantajIlkGunSutunu + 30)
        return {};
    if (column <= state.PuantajIlkGunSutunu + state.PuantajSonGunFarki &&
        sheet.TatilGunIsaretle(sheet.columnCaption(column)))
        return QColor(0xF1, 0x85, 0x3D);
    return QColor(0xB0, 0xCB, 0xF0);
}

bool PuantajGridKey(TifrmPuantajCetveli &sheet, const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Delete) {
        sheet.AcSilExecute();
        return true;
    }
    const QList<int> days = PuantajDayColumns(sheet);
    const int column = sheet.grid->view()->currentIndex().column();
    const QHeaderView *header = sheet.grid->view()->horizontalHeader();
    if (key.key() == Qt::Key_Right && !days.isEmpty() && column == days.last())
        return true;
    return key.key() == Qt::Key_Left && header->visualIndex(column) <= 0;
}

void PrintPuantajSheet(TifrmPuantajCetveli &sheet, const QStringList &reportFields)
{
    SqlDataSet &rows = *sheet.QPuantaj;
    try {
        ReopenDataSet(rows);
        if (rows.isEmpty()) {
            if (!gReportValues.FrmTopluRapor && !PuantajGreenBookOpen())
                InfoBox(QStringLiteral("Yazdırılacak Bilgi Bulunamamıştır."));
            return;
        }
        sheet.MPuantaj->clear();
        for (int row = 0; row < rows.recordCount(); ++row) {
            QVariantMap values{{QStringLiteral("D_ID"), 1}, {QStringLiteral("SIRA_ID"), row + 1}};
            for (const QString &field : reportFields)
                values.insert(field, rows.valueAt(row, rows.fieldIndex(field)));
            sheet.MPuantaj->appendRow(values);
        }
        ShowProgress(QStringLiteral("Rapor Hazırlanıyor"), QStringLiteral("Rapor Hazırlanıyor"),
                     QStringLiteral("İşlem şu anda Gerçekleştiriliyor.\rLütfen Bekleyiniz..."),
                     false, rows.recordCount());
        gReportValues.PuantajTablo = sheet.state.PuantajTablo;
        gReportValues.Item.FazlaMesaiVar = sheet.state.PuantajFazlaMesaiVar;
        gReportValues.Item.Birim =
            sheet.LQHakedisPozList->value(QStringLiteral("BIRIM")).toString();
        PrintReport(QStringLiteral("FrmPuantajCetveli"), SpecialPrint::None, &sheet);
        if (FrmProgress) {
            FrmProgress->setStayOnTop(true);
            CloseProgress();
        }
    } catch (const AppError &error) {
        CloseProgress();
        ErrorBox(QStringLiteral("Puantaj Cetveli Yazdırılmaya Çalışılırken Hata Oluştu.\r"
                                "Hata Mesajı: ") +
                 error.message());
    }
}

PuantajTransferValues PuantajSheetTransferValues(const TifrmPuantajCetveli &sheet)
{
    const SqlDataSet &rows = *sheet.QPuantaj;
    PuantajTransferValues values;
    values.hakedisId = gHakedisID;
    values.dosyaPozId = sheet.state.PuantajDosyaPozId;
    values.tablo = sheet.state.PuantajTablo;
    values.pozstr = sheet.LQHakedisPozList->value(QStringLiteral("POZSTR")).toString();
    values.grupId = rows.isEmpty() ? 0 : rows.value(QStringLiteral("GRUP_ID")).toInt();
    values.decimals = gDosyaDecimalOnBas;
    values.lumpSum = gSozlesmeTipi == 1;
    values.contractQuantity = sheet.LQHakedisPozList->asDecimal(QStringLiteral("MIKTAR"));
    values.mealOrTransport = gYemekBedeliVar || gYolBedeliVar;
    values.total = PuantajColumnSum(rows, QStringLiteral("TOPLAM"));
    values.overtime = sheet.state.PuantajFazlaMesaiVar;
    return values;
}

void TransferPuantajSheet(TifrmPuantajCetveli &sheet, const PuantajTransferValues &values)
{
    const PuantajTransferResult result = TransferPuantaj(values);
    if (result.overtimeTargetMissing)
        ErrorBox(OvertimeTargetMissingText(values.pozstr));
    RefreshPuantajGreenBook();
    if (!sheet.state.PuantajSessiz) {
        InfoBox(QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı."));
        sheet.close();
    }
}
