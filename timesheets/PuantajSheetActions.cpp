/*
 * Holds the behaviour that timesheets share once they are open: posting on typing, import, changes
 * to selected rows, header colours, keys, copying, printing and the transfer to the green book.
 * The functions work on the sheet's QPuantaj rows and its state, and take the differing parts as
 * PuantajSheetSteps or callbacks. PuantajPostingFlags ties typing, import and recalculation
 * together so that changes made by code do not set off the posting meant for the user's. Functions
 * that change rows on the user's command ask the lock guard first.
 */
#include "PuantajSheetActions.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "MemTable.h"
#include "PuantajCaptions.h"
#include "PuantajOpener.h"
#include "PuantajPreviousCopy.h"
#include "ReportCall.h"
#include "Session.h"
#include "SilentAbort.h"
#include "SqlDataSet.h"
#include "TFrmProgress.h"
#include "TifrmPuantajCetveli.h"
#include "VehicleTimesheet.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

bool PuantajLockedOrArchived()
{
    return gHakedisKilitli || gArsivde;
}

// With a data module the answer comes from its warning check; without one the bare flags decide.
// Callers stop when it is true.
bool PuantajLockedGuardRefuses()
{
    return TdmDosya::instance() ? TdmDosya::instance()->WarnIfLockedOrArchived()
                                : PuantajLockedOrArchived();
}

// The handlers keep references to steps and flags, so both must live as long as the sheet's data
// set can fire them.
void WirePuantajPosting(TifrmPuantajCetveli &sheet, PuantajSheetSteps &steps,
                        const QStringList &typedFields, PuantajPostingFlags &flags,
                        std::function<void(const QString &field)> dayTyped)
{
    // A post made while recalculating is set does not start another calculation, which would
    // otherwise post again and loop. Each post clears the flag, so it covers one post only.
    sheet.QPuantaj->on.afterPost = [&steps, &flags](SqlDataSet &) {
        if (!flags.recalculating)
            steps.PuantajSatirHesaplari();
        flags.recalculating = false;
    };
    sheet.QPuantaj->on.fieldChanged = [typedFields, &flags, dayTyped](SqlDataSet &rows,
                                                                      const QString &field) {
        // Values set by code are not posted one by one; whoever sets them posts the row when it is
        // complete.
        if (flags.ownChange)
            return;
        // A G_ field goes to dayTyped when the sheet gave one, and that handler then takes over
        // the posting. Otherwise a day is posted at once, like the listed fields; other fields
        // wait for the row's normal post.
        const bool day = field.startsWith(QLatin1String("G_"), Qt::CaseInsensitive);
        if (day && dayTyped)
            dayTyped(field);
        else if (day || typedFields.contains(field, Qt::CaseInsensitive))
            PostChecked(rows);
    };
    WirePuantajImport(sheet, steps, flags);
}

void WirePuantajImport(TifrmPuantajCetveli &sheet, PuantajSheetSteps &steps,
                       PuantajPostingFlags &flags, std::function<void()> after)
{
    // Removes the connections the action already has, so one click imports once even if this
    // wiring runs again after WirePuantajPosting.
    QObject::disconnect(sheet.AcExceldenAl, &QAction::triggered, nullptr, nullptr);
    QObject::connect(sheet.AcExceldenAl, &QAction::triggered, &sheet,
                     [&sheet, &steps, &flags, after = std::move(after)] {
                         {
                             // The marks end also when the import fails.
                             flags.importing = true;
                             const auto imported =
                                 qScopeGuard([&flags] { flags.importing = false; });
                             // The import sets many fields per row; marked as own changes, they do
                             // not make fieldChanged post a half-read row.
                             flags.asOwnChange([&sheet] { sheet.AcExceldenAlExecute(); });
                         }
                         // Runs after the inner block has ended the importing mark, and also when
                         // the import stopped early, since rows posted until then stay.
                         RecomputePuantajRows(sheet, steps);
                         if (after)
                             after();
                     });
}

void PuantajNewRowKeys(const TifrmPuantajCetveli &sheet, SqlDataSet &rows)
{
    const int item = sheet.state.PuantajDosyaPozId;
    rows.setValue(QStringLiteral("GRUP_ID"), -1);
    // The number is sought among the rows of this payment and item only, so each item's sheet
    // counts on its own.
    rows.setValue(QStringLiteral("SIRA_NO"),
                  NextId(sheet.state.PuantajTablo, QStringLiteral("SIRA_NO"),
                         QStringLiteral("HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                         {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}}));
    rows.setValue(QStringLiteral("DOSYA_POZ_ID"), item);
}

bool ForSelectedPuantajRows(TifrmPuantajCetveli &sheet, PuantajPostingFlags &flags,
                            const std::function<void()> &change)
{
    SqlDataSet &rows = *sheet.QPuantaj;
    if (rows.isEmpty() || !rows.canModify() || PuantajLockedGuardRefuses())
        return false;
    const int id = rows.fieldIndex(QStringLiteral("ID"));
    // The keys are collected before the first change, so the loop does not depend on row positions
    // that a post may shift.
    QList<QVariant> keys;
    for (int row : sheet.grid->selectedRows())
        keys.append(rows.valueAt(row, id));
    const QVariant current = rows.value(QStringLiteral("ID"));
    for (const QVariant &key : std::as_const(keys)) {
        if (!rows.locate(QStringLiteral("ID"), key))
            continue;
        // The fields are changed as own changes and the row is posted once afterwards, instead of
        // once for each field.
        flags.asOwnChange([&] {
            EnsureEdit(rows);
            change();
        });
        PostChecked(rows);
    }
    // Puts the cursor back on the row it started from; the result is false if that row is no
    // longer found.
    return rows.locate(QStringLiteral("ID"), current);
}

Decimal PuantajColumnSum(const SqlDataSet &rows, const QString &field)
{
    Decimal sum;
    const int column = rows.fieldIndex(field);
    for (int row = 0; row < rows.recordCount(); ++row) {
        // Values that give no Decimal, such as an empty cell, are left out of the sum; a sheet
        // without rows gives zero.
        if (const auto value = Decimal::fromVariant(rows.valueAt(row, column)))
            sum += *value;
    }
    return sum;
}

QList<int> PuantajDayColumns(const TifrmPuantajCetveli &sheet)
{
    QList<int> columns;
    // PuantajSonGunFarki is the distance to the last day, not the number of days: a first column
    // of 5 and a distance of 29 give columns 5 to 34, thirty days. A negative distance gives an
    // empty list.
    for (int k = 0; k <= sheet.state.PuantajSonGunFarki; ++k)
        columns.append(sheet.state.PuantajIlkGunSutunu + k);
    return columns;
}

namespace {

const QColor HolidayHeader(0xF1, 0x85, 0x3D);
const QColor DayHeader(0xB0, 0xCB, 0xF0);

} // namespace

// An invalid colour means that the column gets no colour from here. With the first day in column
// 5, columns 5 to 35 are coloured; in a month of 30 days, column 35 has no day and gets the plain
// day colour without a holiday check.
QColor PuantajDayHeaderColour(const TifrmPuantajCetveli &sheet, int column)
{
    const PuantajSheetState &state = sheet.state;
    // The sheet's own columns may stand after G_31 in its table.
    if (!state.PuantajTatilHazir || column < state.PuantajIlkGunSutunu ||
        column > state.PuantajIlkGunSutunu + 30)
        return {};
    if (column <= state.PuantajIlkGunSutunu + state.PuantajSonGunFarki &&
        sheet.TatilGunIsaretle(sheet.columnCaption(column)))
        return HolidayHeader;
    return DayHeader;
}

QColor PuantajDateHeaderColour(const TifrmPuantajCetveli &sheet, const QDate &date)
{
    if (!sheet.state.PuantajTatilHazir)
        return {};
    // The holiday check works on caption text, so the date is first put into the same form as a
    // day column's caption.
    return sheet.TatilGunIsaretle(DayCaption(date)) ? HolidayHeader : DayHeader;
}

// True tells the caller that the key is used up and must not reach the grid.
bool PuantajGridKey(TifrmPuantajCetveli &sheet, const QObject *watched, const QEvent *event)
{
    if (watched != sheet.grid->view() || event->type() != QEvent::KeyPress)
        return false;
    const auto &key = *static_cast<const QKeyEvent *>(event);
    if (key.key() == Qt::Key_Delete) {
        sheet.AcSilExecute();
        return true;
    }
    const QList<int> days = PuantajDayColumns(sheet);
    const int column = sheet.grid->view()->currentIndex().column();
    const QHeaderView *header = sheet.grid->view()->horizontalHeader();
    // Stops the cursor at the last day of the period. The list is tested first because last() must
    // not be called on an empty one.
    if (key.key() == Qt::Key_Right && !days.isEmpty() && column == days.last())
        return true;
    // The visual position counts here, so a moved column at the left edge stops the cursor as
    // well; without a current column the index is -1, which also stops it.
    return key.key() == Qt::Key_Left && header->visualIndex(column) <= 0;
}

void PuantajAddPlatesToPool(TifrmPuantajCetveli &sheet)
{
    SqlDataSet &rows = *sheet.QPuantaj;
    const int plate = rows.fieldIndex(QStringLiteral("PLAKA"));
    QStringList plates;
    for (int row = 0; row < rows.recordCount(); ++row)
        plates.append(rows.valueAt(row, plate).toString());
    // The controls are enabled again after either outcome, because the AppError is handled here
    // and does not leave the function.
    rows.disableControls();
    try {
        AddPlatesToPool(plates);
        InfoBox(PlatesAddedText());
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    rows.enableControls();
    // Read again after a failure too, not only when the plates were added.
    ReopenDataSet(rows);
}

void PuantajPickPlatesFromPool(TifrmPuantajCetveli &sheet)
{
    // The picked plates become rows of the payment: not of a locked one.
    if (PuantajLockedGuardRefuses() || !PostBeforeClose(*sheet.QPuantaj))
        return;
    PickFromVehiclePool(1, sheet);
}

void PuantajCopyOnSheet(TifrmPuantajCetveli &sheet)
{
    // The guard is asked first, so a locked payment is not posted to. An edit that cannot be
    // posted stops the copy, since the rows are read again at the end.
    if (PuantajLockedGuardRefuses() || !PostBeforeClose(*sheet.QPuantaj))
        return;
    switch (CopyPuantajFromPrevious(gDosyaID, gHakedisID, sheet.state.PuantajBitTarihi,
                                    sheet.state.PuantajDosyaPozId, sheet.state.PuantajTablo)) {
    case PreviousCopyOutcome::FirstPayment:
        WarningBox(FirstPaymentText());
        return;
    // The item's text comes from the sheet's own item list, so the message names it as the user
    // knows it.
    case PreviousCopyOutcome::ItemMissing:
        ErrorBox(PreviousItemMissingText(
            sheet.LQHakedisPozList->value(QStringLiteral("POZSTR")).toString()));
        return;
    case PreviousCopyOutcome::Copied:
        break;
    }
    try {
        ReopenDataSet(*sheet.QPuantaj);
    } catch (const AppError &) {
        // The copied rows are stored; the sheet shows them when read again.
    }
}

// The answer is the same with or without the message; a collective report or an open green book
// only keeps the box from appearing.
bool PuantajNothingToPrint(const TifrmPuantajCetveli &sheet)
{
    if (!sheet.QPuantaj->isEmpty())
        return false;
    if (!gReportValues.FrmTopluRapor && !PuantajGreenBookOpen())
        InfoBox(QStringLiteral("Yazdırılacak Bilgi Bulunamamıştır."));
    return true;
}

// Returns true when there was nothing to print as well; false means that an AppError ended the
// run, which is shown only if showErrors is set.
bool PrintPuantajRecords(TifrmPuantajCetveli &sheet, const std::function<void()> &fillRecords,
                         bool showErrors)
{
    SqlDataSet &rows = *sheet.QPuantaj;
    try {
        // Read again first, so the report takes the stored rows.
        ReopenDataSet(rows);
        if (PuantajNothingToPrint(sheet))
            return true;
        // Rows of an earlier print would otherwise be printed again along with the new ones.
        sheet.MPuantaj->clear();
        fillRecords();
        ShowProgress(QStringLiteral("Rapor Hazırlanıyor"), QStringLiteral("Rapor Hazırlanıyor"),
                     QStringLiteral("İşlem şu anda Gerçekleştiriliyor.\rLütfen Bekleyiniz..."),
                     false, rows.recordCount());
        // The report takes its settings from these shared values, so they must be filled before
        // PrintReport.
        gReportValues.PuantajTablo = sheet.state.PuantajTablo;
        gReportValues.Item.FazlaMesaiVar = sheet.state.PuantajFazlaMesaiVar;
        gReportValues.Item.TatilFazlaMesaiVar = sheet.state.PuantajTatilFazlaMesaiVar;
        gReportValues.Item.Birim =
            sheet.LQHakedisPozList->value(QStringLiteral("BIRIM")).toString();
        gReportValues.ReportTimesheetForm = &sheet;
        PrintReport(QStringLiteral("FrmPuantajCetveli"), SpecialPrint::None, &sheet);
        // Cleared here and in the error path, so the shared pointer does not outlast a sheet that
        // its opener frees.
        gReportValues.ReportTimesheetForm = nullptr;
        if (FrmProgress) {
            FrmProgress->setStayOnTop(true);
            CloseProgress();
        }
        return true;
    } catch (const AppError &error) {
        gReportValues.ReportTimesheetForm = nullptr;
        CloseProgress();
        if (showErrors)
            ErrorBox(QStringLiteral("Puantaj Cetveli Yazdırılmaya Çalışılırken Hata Oluştu.\r"
                                    "Hata Mesajı: ") +
                     error.message());
        return false;
    }
}

bool PrintPuantajSheet(TifrmPuantajCetveli &sheet,
                       const std::function<QVariantMap(int row)> &reportRow, bool showErrors)
{
    return PrintPuantajRecords(
        sheet,
        [&sheet, &reportRow] {
            for (int row = 0; row < sheet.QPuantaj->recordCount(); ++row) {
                QVariantMap values = reportRow(row);
                // Inserted after reportRow has run, so these two replace values it may have given
                // under the same names. SIRA_ID counts from 1: row 0 gets 1.
                values.insert(QStringLiteral("D_ID"), 1);
                values.insert(QStringLiteral("SIRA_ID"), row + 1);
                sheet.MPuantaj->appendRow(values);
            }
        },
        showErrors);
}

// The parent owns the query. It comes back unopened, as PrintPuantajIcmal sets its four
// parameters.
SqlDataSet *NewPuantajIcmalQuery(QObject *parent)
{
    auto *summary = new SqlDataSet(QStringLiteral("SELECT * FROM FN_PUANTAJ_ICMAL(:PTarih1, "
                                                  ":PTarih2, :PHAKEDIS_ID, :PPuantaj)"),
                                   parent);
    summary->setObjectName(QStringLiteral("QIcmal"));
    summary->setReadOnly(true);
    return summary;
}

void PrintPuantajIcmal(TifrmPuantajCetveli &sheet, SqlDataSet &summary)
{
    // Runs on every way out, so neither the progress window nor the open summary is left behind
    // after an error.
    const auto cleanUp = qScopeGuard([&summary] {
        if (FrmProgress)
            CloseProgress();
        summary.close();
    });
    try {
        // Closed first so that the query runs anew with the parameters set below, even if it was
        // still open.
        summary.close();
        summary.setParam(QStringLiteral("PTarih1"), sheet.state.PuantajBasTarihi);
        summary.setParam(QStringLiteral("PTarih2"), sheet.state.PuantajBitTarihi);
        summary.setParam(QStringLiteral("PHAKEDIS_ID"), gHakedisID);
        summary.setParam(QStringLiteral("PPuantaj"), sheet.state.PuantajTablo);
        OpenChecked(summary);
        ShowProgress(QStringLiteral("Rapor Hazırlanıyor"), QStringLiteral("Rapor Hazırlanıyor"),
                     QStringLiteral("İşlem şu anda Gerçekleştiriliyor.\rLütfen Bekleyiniz..."),
                     false, summary.recordCount());
        gReportValues.PuantajTablo = sheet.state.PuantajTablo;
        PrintReport(QStringLiteral("FrmPuantajCetveli"), SpecialPrint::PuantajIcmal, &sheet);
    } catch (const AppError &error) {
        ErrorBox(error.message());
    } catch (const SilentAbort &) {
        // Already told.
    }
}

std::function<QVariantMap(int row)> PuantajReportFields(const TifrmPuantajCetveli &sheet,
                                                        const QStringList &fields)
{
    // The field list is copied into the function but the sheet is held by reference, so the sheet
    // must outlive the returned function.
    return [&sheet, fields](int row) {
        QVariantMap values;
        for (const QString &field : fields)
            values.insert(field, sheet.QPuantaj->valueAt(row, sheet.QPuantaj->fieldIndex(field)));
        return values;
    };
}

PuantajTransferValues PuantajSheetTransferValues(const TifrmPuantajCetveli &sheet)
{
    const SqlDataSet &rows = *sheet.QPuantaj;
    const SqlDataSet &item = *sheet.LQHakedisPozList;
    PuantajTransferValues values;
    values.hakedisId = gHakedisID;
    values.dosyaPozId = sheet.state.PuantajDosyaPozId;
    values.tablo = sheet.state.PuantajTablo;
    values.pozstr = item.value(QStringLiteral("POZSTR")).toString();
    // The group is that of the current row and stands for the whole sheet; a sheet without rows
    // sends 0.
    values.grupId = rows.isEmpty() ? 0 : rows.value(QStringLiteral("GRUP_ID")).toInt();
    values.decimals = gDosyaDecimalOnBas;
    values.lumpSum = gSozlesmeTipi == 1;
    values.contractQuantity = item.asDecimal(QStringLiteral("MIKTAR"));
    values.mealOrTransport = gYemekBedeliVar || gYolBedeliVar;
    // Not every sheet has a TOPLAM column; without one the total keeps its default value.
    if (rows.hasField(QStringLiteral("TOPLAM")))
        values.total = PuantajColumnSum(rows, QStringLiteral("TOPLAM"));
    values.overtime = sheet.state.PuantajFazlaMesaiVar;
    return values;
}

void TransferPuantajSheet(TifrmPuantajCetveli &sheet, const PuantajTransferValues &values)
{
    const PuantajTransferResult result = TransferPuantaj(values);
    // The two results are tested separately: a missing overtime target is reported, yet the sheet
    // is still finished if something was written.
    if (result.overtimeTargetMissing)
        ErrorBox(OvertimeTargetMissingText(values.pozstr));
    if (result.written)
        FinishPuantajTransfer(sheet);
}

void FinishPuantajTransfer(TifrmPuantajCetveli &sheet)
{
    RefreshPuantajGreenBook();
    // A silent run neither shows the box nor closes the sheet, as no user is looking at it.
    if (!sheet.state.PuantajSessiz) {
        InfoBox(QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı."));
        sheet.close();
    }
}
