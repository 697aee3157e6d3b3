/*
 * Takes a timesheet through its opening: load, then show, print or silently refresh, then
 * recompute, post and transfer. RunPuantajOpener fixes the order and calls the sheet's own
 * PuantajSheetSteps for what differs. The session's lock and archive flags decide whether anything
 * is written. The carry-over functions update the payment's quantity row directly in the database,
 * and the modal show goes through one replaceable function.
 */
#include "PuantajOpener.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "DmDosyaSharedQueries.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmProgress.h"
#include "TifrmPuantajCetveli.h"

#include <QCoreApplication>
#include <QTableView>

namespace {

// Returns a reference to the one stored function, so SetPuantajModalShow changes what both
// ShowPuantajModal and the opener call.
std::function<void(TifrmPuantajCetveli &)> &modalShow()
{
    static std::function<void(TifrmPuantajCetveli &)> show = [](TifrmPuantajCetveli &sheet) {
        sheet.exec();
    };
    return show;
}

// Lets waiting events such as repaints run between the opener's long steps.
void pump()
{
    QCoreApplication::processEvents();
}

} // namespace

void ReopenAttendanceCodes()
{
    // Does nothing while the data module or its shared queries do not exist.
    if (TdmDosya::instance() && TdmDosya::instance()->Shared)
        ReopenDataSet(*TdmDosya::instance()->Shared->QMesaiTurHesap);
}

void ShowPuantajModal(TifrmPuantajCetveli &sheet)
{
    modalShow()(sheet);
}

void SetPuantajModalShow(std::function<void(TifrmPuantajCetveli &)> show)
{
    modalShow() = std::move(show);
}

namespace {

// The item's own quantity row of the payment, whichever row the quantity
// summary has focused, takes the cumulative figure of the same item in the
// payment this one continues from.
void carryFromPrevious(const QString &target, const QString &source, int hakedisId, int dosyaPozId)
{
    // Column names cannot be bound as parameters, so they are put into the text; the two callers
    // below pass fixed names. If the item has several rows in the previous payment, the one with
    // the lowest METRAJ_ID counts.
    ExecSql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET %1 = coalesce(("
                           "SELECT hm.%2 FROM HAKEDIS_METRAJ hm "
                           "WHERE hm.HAKEDIS_ID = ONCEKI_HAKEDIS_ID(:h, false) "
                           "AND hm.DOSYA_POZ_ID = :p ORDER BY hm.METRAJ_ID LIMIT 1), 0) "
                           "WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p")
                .arg(target, source),
            {{QStringLiteral(":h"), hakedisId}, {QStringLiteral(":p"), dosyaPozId}});
}

} // namespace

void CarryPreviousQuantity(int hakedisId, int dosyaPozId)
{
    carryFromPrevious(QStringLiteral("ONCEKI_MIKTAR"), QStringLiteral("TOPLAM_MIKTAR"), hakedisId,
                  dosyaPozId);
}

void CarryPreviousAmount(int hakedisId, int dosyaPozId)
{
    carryFromPrevious(QStringLiteral("ONCEKI_TUTAR"), QStringLiteral("TOPLAM_TUTAR"), hakedisId,
                  dosyaPozId);
}

void RecomputePuantajRows(TifrmPuantajCetveli &sheet, PuantajSheetSteps &steps)
{
    // PuantajSatirHesaplari works on the current row, so the data set itself is moved through the
    // rows, with its controls disabled meanwhile.
    sheet.QPuantaj->disableControls();
    for (int row = 0; row < sheet.QPuantaj->recordCount(); ++row) {
        sheet.QPuantaj->moveTo(row);
        steps.PuantajSatirHesaplari();
    }
    if (!sheet.QPuantaj->isEmpty())
        sheet.QPuantaj->first();
    sheet.QPuantaj->enableControls();
}

void RunPuantajOpener(TifrmPuantajCetveli &sheet, PuantajSheetSteps &steps, int dosyaPozId,
                      int mode)
{
    // Read once, so the whole run keeps to the same answer even if the flags change while the
    // sheet is shown.
    const bool locked = gHakedisKilitli || gArsivde;
    if (mode != 0 && mode != 1)
        mode = 2;
    if (mode == 0) {
        ShowProgress(QStringLiteral("Puantaj Cetveli Hazırlanıyor"),
                     QStringLiteral("Puantaj Cetveli Hazırlanıyor"),
                     QStringLiteral("İşlem Şu Anda Gerçekleştiriliyor.\rLütfen Bekleyiniz..."),
                     true, 100);
        if (FrmProgress)
            FrmProgress->setStayOnTop(false);
    }
    sheet.state.PuantajDosyaPozId = dosyaPozId;
    if (steps.usesAttendanceCodes())
        ReopenAttendanceCodes();
    pump();
    // Set before the load so that the later steps can see it; FinishPuantajTransfer shows no box
    // and does not close the sheet when it is true.
    sheet.state.PuantajSessiz = mode == 2;
    if (!steps.loadStep()) {
        CloseProgress();
        throw AppError(QStringLiteral("Puantaj cetvelinin kalemi bu hakedişte bulunamadı."));
    }
    pump();
    if (mode == 0)
        steps.screenSetup();
    else if (mode == 1)
        steps.AcYazdirExecute();
    else if (!locked) {
        // Both steps come before the recomputation below, which then works on the refreshed rows.
        steps.carryPrevious(dosyaPozId);
        steps.silentRefresh();
    }

    // A locked payment's rows are shown as they were last written.
    if (!locked && steps.recomputesRowsOnOpen())
        RecomputePuantajRows(sheet, steps);
    sheet.QPuantaj->setReadOnly(locked);
    if (locked)
        sheet.grid->view()->setContextMenuPolicy(Qt::NoContextMenu);

    if (mode == 0) {
        if (FrmProgress) {
            // The progress window has to be gone before the modal sheet takes over.
            FrmProgress->setStayOnTop(true);
            CloseProgress();
        }
        // With the default show this returns when the user closes the sheet, so the post and
        // transfer below take the rows as the user left them.
        modalShow()(sheet);
    }
    if (locked)
        return;
    try {
        // A pending edit is stored first, so the transfer does not miss it.
        PostChecked(*sheet.QPuantaj);
        if (mode != 1) {
            steps.beforeOpenTransfer();
            steps.AcPuantajAktarExecute();
            steps.afterOpenTransfer(mode);
        }
        CloseDataSet(*sheet.LQHakedisPozList);
    } catch (const AppError &error) {
        ErrorBoxEx(QStringLiteral("Hata Oluştu "), QStringLiteral("Hata Mesajı"), error.message());
    }
}

void PuantajSheetSteps::carryPrevious(int dosyaPozId)
{
    // Carries the quantity only; a sheet that needs the previous amount has to override this and
    // call CarryPreviousAmount.
    CarryPreviousQuantity(gHakedisID, dosyaPozId);
}
