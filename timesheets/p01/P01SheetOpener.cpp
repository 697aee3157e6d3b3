/*
 * Opens a staff sheet, or reads the open one again, in one of three modes: 0 shows it modally
 * behind a progress window, 1 runs its AcYazdirExecute, and 2 works without showing it.
 * Preparation loads the sheet, recomputes its rows and then sets editing rights by the lock. After
 * a normal open on an unlocked payment, the pending row is posted and the results are written
 * back.
 */
#include "TfrmPuantajCetveliP01.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FormHelpers.h"
#include "PuantajOpener.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmMesaiTurTanim.h"
#include "TFrmProgress.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QTableView>

void PrepareP01Sheet(TfrmPuantajCetveliP01 &sheet, int dosyaPozId, int mode)
{
    const bool locked = gHakedisKilitli || gArsivde;
    if (mode == 0) {
        ShowProgress(QStringLiteral("Puantaj Cetveli Hazırlanıyor"),
                     QStringLiteral("Puantaj Cetveli Hazırlanıyor"),
                     QStringLiteral("İşlem Şu Anda Gerçekleştiriliyor.\rLütfen Bekleyiniz..."),
                     true, 100);
        if (FrmProgress)
            FrmProgress->setStayOnTop(false);
    }
    ExecSql(QStringLiteral("SELECT FN_DOSYA_POZ_PUANTAJ_BASLIK_EKLE('PUANTAJ_1', :p)"),
            {{QStringLiteral(":p"), dosyaPozId}});
    sheet.state.PuantajDosyaPozId = dosyaPozId;
    sheet.dayTotals = {};
    ReopenAttendanceCodes();
    QCoreApplication::processEvents();
    sheet.state.PuantajSessiz = mode == 2;
    if (!sheet.loadStep()) {
        // The progress window has no guard here, so it is closed before the exception leaves the
        // function.
        CloseProgress();
        throw AppError(QStringLiteral("Puantaj cetvelinin kalemi bu hakedişte bulunamadı."));
    }
    if (mode == 2 && !locked) {
        // Marks and the carried quantity are settled before recomputeAll, so the figures are
        // computed from the new day cells.
        if (!sheet.values.hourly())
            sheet.remarkHolidays();
        CarryPreviousQuantity(gHakedisID, dosyaPozId);
    }
    if (mode == 0 && !sheet.values.hourly() && !sheet.hasDockedCodes()) {
        try {
            sheet.setDockedCodes(ShowMesaiTurTanim(false, sheet.pnlMesaiTur));
        } catch (const AppError &) {
            // The editable list is open on the main window: the sheet goes
            // without its legend.
        }
    }
    sheet.recomputeAll();
    sheet.QPuantaj->setReadOnly(locked);
    sheet.grid->view()->setContextMenuPolicy(locked ? Qt::NoContextMenu : Qt::CustomContextMenu);
    if (mode == 1)
        sheet.AcYazdirExecute();
    if (mode == 0) {
        if (FrmProgress) {
            FrmProgress->setStayOnTop(true);
            CloseProgress();
        }
        sheet.screenSetup();
    }
}

void ShowPuantajCetveliP01(int dosyaPozId, int mode, bool reload)
{
    static QPointer<TfrmPuantajCetveliP01> form;
    // Any unknown mode is treated as 2, so the rest of the code has three cases to handle.
    if (mode != 0 && mode != 1)
        mode = 2;
    if (reload) {
        // Only the sheet on screen is read again; it stays open.
        if (form)
            PrepareP01Sheet(*form, dosyaPozId, mode);
        return;
    }
    OpenFormOnce(form);
    // Releases the form on every way out, including an exception from the preparation, which is
    // passed on to the caller.
    const auto release = qScopeGuard([] { FreeFormVar(form); });
    PrepareP01Sheet(*form, dosyaPozId, mode);
    if (mode == 0)
        ShowPuantajModal(*form);
    if (gHakedisKilitli || gArsivde)
        return;
    try {
        // The post comes first because a row may still be in edit; if it throws an AppError, the
        // write-back is skipped and the message is shown.
        PostChecked(*form->QPuantaj);
        form->writeBackAfterClose(mode);
    } catch (const AppError &error) {
        ErrorBoxEx(QStringLiteral("Hata Oluştu "), QStringLiteral("Hata Mesajı"), error.message());
    }
}
