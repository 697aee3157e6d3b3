/*
 * Gives the day sheets their shared behaviour on top of the form: day columns and header colours,
 * grid keys, posting rules, copy, print, and both ends of a transfer. The functions keep no data
 * of their own; they work on the sheet's QPuantaj rows, its state and the session globals.
 * WirePuantajPosting installs the handlers that ForSelectedPuantajRows relies on, so both must be
 * given the same flags object. PuantajSheetTransferValues prepares the input of a transfer, and
 * FinishPuantajTransfer takes its result.
 */
#include "PuantajSheetCommon.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "MemTable.h"
#include "PuantajCopy.h"
#include "PuantajOpener.h"
#include "PuantajTransfer.h"
#include "ReportCall.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmProgress.h"
#include "TifrmPuantajCetveli.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

QList<int> PuantajDayColumns(const TifrmPuantajCetveli &sheet)
{
    // PuantajSonGunFarki is an index and not a count, so the loop includes it: first column 4 and
    // index 30 give the 31 columns 4 to 34, and index 0 gives a single day.
    QList<int> columns;
    for (int k = 0; k <= sheet.state.PuantajSonGunFarki; ++k)
        columns.append(sheet.state.PuantajIlkGunSutunu + k);
    return columns;
}

QColor PuantajDayHeaderColour(const TifrmPuantajCetveli &sheet, int column)
{
    // An invalid QColor means no colour of its own; it is returned until PuantajTatilHazir is set,
    // and for columns left of the first day.
    const PuantajSheetState &state = sheet.state;
    if (!state.PuantajTatilHazir || column < state.PuantajIlkGunSutunu)
        return {};
    // Only day columns are looked up as holidays, by their caption. With first column 4 and last
    // index 29, column 33 is still checked while column 34 goes straight to light blue.
    if (column <= state.PuantajIlkGunSutunu + state.PuantajSonGunFarki &&
        sheet.TatilGunIsaretle(sheet.columnCaption(column)))
        return QColor(0xF1, 0x85, 0x3D);
    return QColor(0xB0, 0xCB, 0xF0);
}

bool PuantajGridKeyPress(TifrmPuantajCetveli &sheet, const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Delete) {
        sheet.AcSilExecute();
        return true;
    }
    const QList<int> days = PuantajDayColumns(sheet);
    const int column = sheet.grid->view()->currentIndex().column();
    const QHeaderView *header = sheet.grid->view()->horizontalHeader();
    // Right compares the logical column, while Left below asks for the position on screen. With no
    // current cell the column is -1 and so is its visual index, so Left is taken then too.
    if (key.key() == Qt::Key_Right && !days.isEmpty() && column == days.last())
        return true;
    return key.key() == Qt::Key_Left && header->visualIndex(column) <= 0;
}

void PuantajCopyOnSheet(TifrmPuantajCetveli &sheet)
{
    // Without the data module the session flags decide, and the refusal is silent.
    if (TdmDosya::instance() ? TdmDosya::instance()->WarnIfLockedOrArchived()
                             : gHakedisKilitli || gArsivde)
        return;
    // An edit still open in the sheet has to be stored before the copy and the reopen; if it
    // cannot be, the copy does not start.
    if (!PostBeforeClose(*sheet.QPuantaj))
        return;
    const PuantajCopyOutcome outcome =
        CopyPuantajFromBefore(gDosyaID, gHakedisID, sheet.state.PuantajBitTarihi,
                              sheet.state.PuantajDosyaPozId, sheet.state.PuantajTablo);
    const QString item = sheet.LQHakedisPozList->value(QStringLiteral("POZSTR")).toString();
    // Only these two outcomes have a message; after any outcome the rows are read again.
    if (outcome == PuantajCopyOutcome::FirstPayment)
        WarningBox(PuantajCopyRefusalText(outcome, item));
    else if (outcome == PuantajCopyOutcome::ItemMissing)
        ErrorBox(PuantajCopyRefusalText(outcome, item));
    try {
        ReopenDataSet(*sheet.QPuantaj);
    } catch (const AppError &) {
        // The copied rows are stored; the sheet shows them when opened again.
    }
}

void PrintPuantajSheet(TifrmPuantajCetveli &sheet,
                       const std::function<QVariantMap(int row)> &reportRow, bool showErrors)
{
    try {
        ReopenDataSet(*sheet.QPuantaj);
        if (sheet.QPuantaj->isEmpty()) {
            if (!gReportValues.FrmTopluRapor && !PuantajGreenBookOpen())
                InfoBox(QStringLiteral("Yazdırılacak Bilgi Bulunamamıştır."));
            return;
        }
        // MPuantaj is emptied first, so rows of an earlier print do not come out again.
        sheet.MPuantaj->clear();
        for (int row = 0; row < sheet.QPuantaj->recordCount(); ++row) {
            QVariantMap values = reportRow(row);
            // insert replaces an entry of the same name, so D_ID and SIRA_ID are set here whatever
            // reportRow returned. SIRA_ID counts from 1: row 0 gets 1.
            values.insert(QStringLiteral("D_ID"), 1);
            values.insert(QStringLiteral("SIRA_ID"), row + 1);
            sheet.MPuantaj->appendRow(values);
        }
        ShowProgress(QStringLiteral("Rapor Hazırlanıyor"), QStringLiteral("Rapor Hazırlanıyor"),
                     QStringLiteral("İşlem şu anda Gerçekleştiriliyor.\rLütfen Bekleyiniz..."),
                     false, sheet.QPuantaj->recordCount());
        // The report gets the sheet's settings through the global gReportValues, so they must be
        // filled before PrintReport runs.
        gReportValues.PuantajTablo = sheet.state.PuantajTablo;
        gReportValues.Item.FazlaMesaiVar = sheet.state.PuantajFazlaMesaiVar;
        gReportValues.Item.TatilFazlaMesaiVar = sheet.state.PuantajTatilFazlaMesaiVar;
        gReportValues.Item.Birim =
            sheet.LQHakedisPozList->value(QStringLiteral("BIRIM")).toString();
        gReportValues.ReportTimesheetForm = &sheet;
        PrintReport(QStringLiteral("FrmPuantajCetveli"), SpecialPrint::None, &sheet);
        // The global holds a plain pointer to the sheet for the length of the print only; it is
        // cleared here and in the catch block, so it does not stay behind once the sheet is gone.
        gReportValues.ReportTimesheetForm = nullptr;
        if (FrmProgress) {
            FrmProgress->setStayOnTop(true);
            CloseProgress();
        }
    } catch (const AppError &error) {
        gReportValues.ReportTimesheetForm = nullptr;
        CloseProgress();
        if (showErrors)
            ErrorBox(QStringLiteral("Puantaj Cetveli Yazdırılmaya Çalışılırken Hata Oluştu.\r"
                                    "Hata Mesajı: ") +
                     error.message());
    }
}

void WirePuantajPosting(TifrmPuantajCetveli &sheet, PuantajSheetSteps &steps,
                        const QStringList &typedFields, PuantajPostingFlags &flags)
{
    // The handlers capture steps and flags by reference, so both must live as long as the handlers
    // can run. A post made while recalculating is set does not start the calculation again but
    // only clears the flag, which is what stops the recursion.
    sheet.QPuantaj->on.afterPost = [&steps, &flags](SqlDataSet &) {
        if (!flags.recalculating)
            steps.PuantajSatirHesaplari();
        flags.recalculating = false;
    };
    sheet.QPuantaj->on.fieldChanged = [typedFields, &flags](SqlDataSet &rows,
                                                            const QString &field) {
        // The underscore matters: G_1 to G_31 count as days, while GRUP_ID does not.
        const bool day = field.startsWith(QLatin1String("G_"), Qt::CaseInsensitive);
        if (flags.ownChange || !(day || typedFields.contains(field, Qt::CaseInsensitive)))
            return;
        PostChecked(rows);
    };
    // Drops every connection of the action's triggered signal first, so an import handler
    // connected earlier does not run beside this one.
    QObject::disconnect(sheet.AcExceldenAl, &QAction::triggered, nullptr, nullptr);
    QObject::connect(sheet.AcExceldenAl, &QAction::triggered, &sheet, [&sheet, &steps, &flags] {
        flags.ownChange = true;
        sheet.AcExceldenAlExecute();
        // The flag goes off before the recompute, which walks the rows once the import has ended.
        flags.ownChange = false;
        RecomputePuantajRows(sheet, steps);
    });
}

void ForSelectedPuantajRows(TifrmPuantajCetveli &sheet, PuantajPostingFlags &flags,
                            const std::function<void()> &change)
{
    SqlDataSet &rows = *sheet.QPuantaj;
    // Checked ahead of the lock, so an empty or read-only sheet returns without a warning.
    if (rows.isEmpty() || !rows.canModify())
        return;
    if (TdmDosya::instance() ? TdmDosya::instance()->WarnIfLockedOrArchived()
                             : gHakedisKilitli || gArsivde)
        return;
    // The IDs are collected before the first change, because row numbers may no longer fit once
    // rows have been posted.
    QList<QVariant> keys;
    for (int row : sheet.grid->selectedRows())
        keys.append(rows.valueAt(row, rows.fieldIndex(QStringLiteral("ID"))));
    const QVariant current = rows.value(QStringLiteral("ID"));
    for (const QVariant &key : std::as_const(keys)) {
        // A row that can no longer be found is skipped and the others still get the change.
        if (!rows.locate(QStringLiteral("ID"), key))
            continue;
        // With ownChange set, a change that fills 31 days does not post 31 times; the one
        // PostChecked below stores them together. The earlier value is put back, not false, so a
        // caller that had already set the flag keeps it.
        const bool own = std::exchange(flags.ownChange, true);
        EnsureEdit(rows);
        change();
        flags.ownChange = own;
        PostChecked(rows);
    }
    rows.locate(QStringLiteral("ID"), current);
}

Decimal PuantajColumnSum(const SqlDataSet &rows, const QString &field)
{
    Decimal sum;
    const int column = rows.fieldIndex(field);
    for (int row = 0; row < rows.recordCount(); ++row) {
        // A cell that yields no Decimal is skipped: 1.5, empty and 2 give 3.5.
        if (const auto value = Decimal::fromVariant(rows.valueAt(row, column)))
            sum += *value;
    }
    return sum;
}

// Fills only what is the same for all sheets; the totals, missing days and overtime amounts are
// not set here and remain for the caller to add before the transfer.
PuantajTransferValues PuantajSheetTransferValues(const TifrmPuantajCetveli &sheet)
{
    const SqlDataSet &item = *sheet.LQHakedisPozList;
    PuantajTransferValues values;
    values.hakedisId = gHakedisID;
    values.dosyaPozId = sheet.state.PuantajDosyaPozId;
    values.tablo = sheet.state.PuantajTablo;
    values.pozstr = item.value(QStringLiteral("POZSTR")).toString();
    // An empty sheet has no current row to read the group from, so it hands over group 0.
    values.grupId =
        sheet.QPuantaj->isEmpty() ? 0 : sheet.QPuantaj->value(QStringLiteral("GRUP_ID")).toInt();
    values.decimals = gDosyaDecimalOnBas;
    values.lumpSum = gSozlesmeTipi == 1;
    values.contractQuantity = item.asDecimal(QStringLiteral("MIKTAR"));
    values.mealOrTransport = gYemekBedeliVar || gYolBedeliVar;
    return values;
}

void FinishPuantajTransfer(TifrmPuantajCetveli &sheet, const PuantajTransferValues &values,
                           const PuantajTransferResult &result)
{
    if (result.overtimeTargetMissing)
        ErrorBox(OvertimeTargetMissingText(values.pozstr));
    // The refresh also happens in a silent run; only the success box and the closing are left out
    // there.
    RefreshPuantajGreenBook();
    if (!sheet.state.PuantajSessiz) {
        InfoBox(QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı."));
        sheet.close();
    }
}
