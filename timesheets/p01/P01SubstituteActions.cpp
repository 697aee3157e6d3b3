// The staff sheet's "Joker Personel": the dialog opened for a principal row,
// then the sheet computed and shown again.
#include "TfrmPuantajCetveliP01.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "FileAccessRights.h"
#include "P01RowCalculator.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "PuantajCaptions.h"
#include "TfrmJokerPersonel.h"

#include <QAction>

void TfrmPuantajCetveliP01::wireSubstituteAction()
{
    acJokerPersonel->setEnabled(true);
    connect(acJokerPersonel, &QAction::triggered, this, [this] { acJokerPersonelExecute(); });
}

void TfrmPuantajCetveliP01::acJokerPersonelExecute()
{
    // A locked payment or an archived file ends the action before anything is posted or opened, as
    // does a sheet without a current row.
    if (!calculator_ || !QPuantaj->isActive() || QPuantaj->currentRow() < 0 ||
        (TdmDosya::instance() && TdmDosya::instance()->WarnIfLockedOrArchived()) ||
        gHakedisKilitli || gArsivde)
        return;
    try {
        // The dialog's writes go straight to PUANTAJ_1, so pending edits must be stored first. If
        // that fails, the dialog does not open.
        PostChecked(*QPuantaj);
    } catch (const AppError &error) {
        ErrorBox(error.message());
        return;
    }
    const int id = QPuantaj->value(QStringLiteral("ID")).toInt();
    if (id > 0)
        ShowJokerPersonel(P01PrincipalOfRow(id));
}

void TfrmPuantajCetveliP01::ShowJokerPersonel(int asilId)
{
    P01SubstituteSheet sheet;
    sheet.persons = personsSheet();
    sheet.hakedisBitTarihi = gHakedisBitTarihi.date();
    // The state holds the distance from the first day to the last, so 30 means 31 day columns.
    sheet.periodDays = state.PuantajSonGunFarki + 1;
    sheet.birim = values.PuantajBirim;
    sheet.newRow.basTarihi = state.PuantajBasTarihi;
    sheet.newRow.periodDays = sheet.periodDays;
    sheet.newRow.fillsDays = !values.hourly() && !values.resmiTatilCalisma;
    sheet.newRow.saturday = values.saturday;
    sheet.newRow.listed = [this](const QDate &date) { return TatilGunIsaretle(DayCaption(date)); };
    sheet.calendar = periodCalendar();
    // Points into the calculator's own table, so the calculator has to stay alive until the dialog
    // has closed.
    sheet.codes = &calculator_->context().codes;
    TfrmJokerPersonel dialog(sheet, asilId,
                             [](int dosyaId, const QString &dosyaNo) {
                                 return FileAccessAllowed(dosyaId, dosyaNo, false);
                             },
                             this);
    // Kept from before the dialog runs, because a save or a removal changes the dialog's number.
    const int before = dialog.lJokerId;
    dialog.exec();
    if (!dialog.written())
        return;
    // Changing a substitute deletes its row and inserts one with a new ID, so the calculator must
    // drop the old ID before it computes.
    if (before > 0)
        calculator_->forgetRow(before);
    // The substitute is already stored by now, so an error here is only shown and the sheet is
    // still refreshed.
    try {
        calculator_->PuantajYenidenHesapla(0);
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    QPuantaj->refresh();
    // A new substitute row is selected by its identity number; after a removal the principal is
    // selected.
    if (dialog.lJokerId > 0 && dialog.lJokerId != before)
        QPuantaj->locate(QStringLiteral("TCKIMLIKNO"), dialog.substituteTc());
    else
        QPuantaj->locate(QStringLiteral("ID"), asilId);
    updateDayTotals();
    if (dialog.unclosed())
        InfoBox(P01UnclosedText({*dialog.unclosed()}));
}
