/*
 * Runs the sheet for vehicles paid by the km with a guaranteed daily minimum. Loading reads the
 * item's minimum and lays out the grid; each row calculation then turns the day cells into days
 * driven, guaranteed km and driven km. The transfer posts the open row, sums the guaranteed km
 * over the sheet and hands them on with the common values. The flags in posting_ are shared by the
 * typing rules, the row actions and the calculation.
 */
#include "TfrmPuantajCetveliP08.h"

#include "BandedGrid.h"
#include "DbHelpers.h"
#include "KmMinimumSheet.h"
#include "NumberDisplay.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "VehicleSheetLayout.h"

#include <QAction>
#include <QPointer>

namespace {

const QString Amounts = QStringLiteral(",0.00");
constexpr int DayWidth = 50;

} // namespace

TfrmPuantajCetveliP08::TfrmPuantajCetveliP08(QWidget *parent)
    : TfrmPuantajCetveliKind(8, parent)
{
    AcSatirBosalt = new QAction(QStringLiteral("Satır Boşalt"), this);
    AcSatirBosalt->setObjectName(QStringLiteral("AcSatirBosalt"));
    addAction(AcSatirBosalt);
    connect(AcSatirBosalt, &QAction::triggered, this, &TfrmPuantajCetveliP08::AcSatirBosaltExecute);
    addSheetMenuActions({AcSatirBosalt, AcSatiriTekrarEt});
    WireVehicleSheetPosting(*this, posting_, {QStringLiteral("PLAKA"), QStringLiteral("ACIKLAMA")});
}

bool TfrmPuantajCetveliP08::loadStep()
{
    const QStringList own{QStringLiteral("GRUP_ID"),    QStringLiteral("PLAKA"),
                          QStringLiteral("ACIKLAMA"),   QStringLiteral("GUN_TOPLAM"),
                          QStringLiteral("ORT_KM"),     QStringLiteral("TOPLAM"),
                          QStringLiteral("ID")};
    if (!loadKindSheet(own, true))
        return false;
    // Kept for the row calculations, which read this copy and not the item; it has to be set
    // before any row is recalculated.
    minimumKm_ = LQHakedisPozList->asDecimal(QStringLiteral("MIN_KM"));
    // Looks columns up by name in the opened data set, so it may be used only after loadKindSheet
    // has succeeded.
    const auto column = [this](const char *field) {
        return QPuantaj->fieldIndex(QLatin1String(field));
    };
    LayOutVehicleSheet(*this, own, {QStringLiteral("PLAKA"), QStringLiteral("ACIKLAMA")}, DayWidth);
    const QList<int> days = PuantajDayColumns(*this);
    auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
    const DisplayFormat amounts = numberDisplay(Amounts);
    // Day cells and both km columns share the two-decimal format in cells and footer. GUN_TOPLAM
    // counts days, so its footer is set apart below without decimals.
    QList<int> summed = days;
    summed << column("TOPLAM") << column("ORT_KM");
    for (int sum : summed) {
        model->setDisplayFormat(QPuantaj->fieldNames().at(sum), amounts);
        grid->setSummary(sum, BandedGrid::Summary::Sum);
        grid->setFooterFormat(sum, amounts);
    }
    const DisplayFormat dayCount = numberDisplay(QStringLiteral(",0"));
    grid->setSummary(column("GUN_TOPLAM"), BandedGrid::Summary::Sum);
    grid->setFooterFormat(column("GUN_TOPLAM"), dayCount);
    return true;
}

void TfrmPuantajCetveliP08::PuantajSatirHesaplari()
{
    if (QPuantaj->isEmpty())
        return;
    QVariantList days;
    for (int column : PuantajDayColumns(*this))
        days.append(QPuantaj->value(QPuantaj->fieldNames().at(column)));
    // ORT_KM is rounded here row by row, so the sheet's guaranteed sum is a sum of rounded values.
    const KmMinimumRowTotals totals = KmMinimumRowTotalsOf(days, minimumKm_, gDosyaDecimalOnBas);
    EnsureEdit(*QPuantaj);
    QPuantaj->setValue(QStringLiteral("GUN_TOPLAM"), totals.days);
    QPuantaj->setValue(QStringLiteral("ORT_KM"), totals.guaranteed.toDouble());
    QPuantaj->setValue(QStringLiteral("TOPLAM"), totals.driven.toDouble());
    // Raised only around the post, so the posting rules that share posting_ can tell the
    // calculation's own post from a typed one.
    posting_.recalculating = true;
    PostChecked(*QPuantaj);
    posting_.recalculating = false;
}

void TfrmPuantajCetveliP08::AcSatirBosaltExecute()
{
    // The totals are recalculated only when the helper reports that the rows were handled.
    if (ForSelectedPuantajRows(*this, posting_, [this] { SatirBosalt(0); }))
        PuantajSatirHesaplari();
}

void TfrmPuantajCetveliP08::AcPuantajAktarExecute()
{
    if (PuantajLockedGuardRefuses())
        return;
    // Posted before the sums are taken, so that a row still being edited is part of them.
    PostChecked(*QPuantaj);
    PuantajTransferValues values = PuantajSheetTransferValues(*this);
    TransferKmMinimum(values, PuantajColumnSum(*QPuantaj, QStringLiteral("ORT_KM")));
    FinishPuantajTransfer(*this);
}

QStringList TfrmPuantajCetveliP08::printFields() const
{
    return {QStringLiteral("ORT_KM"), QStringLiteral("GUN_TOPLAM")};
}

void ShowPuantajCetveliP08(int dosyaPozId, int mode)
{
    // The pointer turns null by itself when the form is destroyed, so no dangling form is handed
    // to the next opening.
    static QPointer<TfrmPuantajCetveliP08> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
