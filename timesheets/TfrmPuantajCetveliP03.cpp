/*
 * Runs the vehicle rental sheet, where each row holds a plate and its day figures. The constructor
 * wires the menu actions, the new row handler and the posting hooks, which share posting_ with the
 * recalculation. loadStep then reads the item's minimum and overtime setting and dresses the grid,
 * so it has to succeed before the row totals mean anything. PuantajSatirHesaplari turns the days
 * of the current row into FAZLA_KM and TOPLAM, and the transfer and the print read the stored
 * results.
 */
#include "TfrmPuantajCetveliP03.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "BandedHeader.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FormHelpers.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "PuantajSheetActions.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmProgress.h"
#include "VehicleTimesheet.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTableView>

namespace {

// One mask serves the cell editor, the cell display and the footer sums, so a figure looks the
// same in all three.
const QString NumberMask = QStringLiteral(",0.00####");
constexpr int DayCount = 31;

QString dayField(int day)
{
    return QStringLiteral("G_%1").arg(day);
}

} // namespace

TfrmPuantajCetveliP03::TfrmPuantajCetveliP03(QWidget *parent) : TifrmPuantajCetveli(parent)
{
    setObjectName(QStringLiteral("FrmPuantajCetveliP03"));
    const QString caption =
        QStringLiteral("Puantaj Cetveli - P03 - Araç Kiralama - Günlük Saat - Km");
    setWindowTitle(caption);
    LblCapt->setText(caption);

    auto action = [this](const char *name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        addAction(a);
        return a;
    };
    AcSatirBosalt = action("AcSatirBosalt", QStringLiteral("Satır Boşalt"));
    AcHavuzaEkle = action("AcHavuzaEkle", QStringLiteral("Araçları Havuza Ekle"));
    AcHavuzdanEkle = action("AcHavuzdanEkle", QStringLiteral("Havuzdan Ekle"));
    AcHavuzdanEkle->setToolTip(QStringLiteral("Araç Havuzundan Seç"));
    // Decided once, when the form is built; without a picker the action stays in the menu but
    // greyed out.
    AcHavuzdanEkle->setEnabled(HasVehiclePoolPicker());
    connect(AcSatirBosalt, &QAction::triggered, this, &TfrmPuantajCetveliP03::AcSatirBosaltExecute);
    connect(AcHavuzaEkle, &QAction::triggered, this, &TfrmPuantajCetveliP03::AcHavuzaEkleExecute);
    connect(AcHavuzdanEkle, &QAction::triggered, this,
            &TfrmPuantajCetveliP03::AcHavuzdanEkleExecute);
    connect(AcYazdir, &QAction::triggered, this, &TfrmPuantajCetveliP03::AcYazdirExecute);
    connect(AcPuantajAktar, &QAction::triggered, this,
            &TfrmPuantajCetveliP03::AcPuantajAktarExecute);

    addSheetMenuActions({AcSatirBosalt, AcSatiriTekrarEt, AcHavuzaEkle, AcHavuzdanEkle});

    // On a locked or archived sheet the new record is left without its keys.
    QPuantaj->on.newRecord = [this](SqlDataSet &rows) {
        if (PuantajLockedOrArchived())
            return;
        PuantajNewRowKeys(*this, rows);
    };
    WirePuantajPosting(*this, *this, {QStringLiteral("PLAKA"), QStringLiteral("ACIKLAMA")},
                       posting_);
    // The colour is asked for by column through the callback, not stored here, because the days
    // and holidays are known only after loadStep.
    grid->header()->setSectionFill(
        [this](int column) { return PuantajDayHeaderColour(*this, column); });
    grid->view()->installEventFilter(this);
}

// Loads the item's rows first, since the column lookups, the overtime flag and the minimum below
// depend on them. Returns false when the load fails, leaving PuantajTatilHazir untouched.
bool TfrmPuantajCetveliP03::loadStep()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard puts the cursor back on the early return as well.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const QStringList own{QStringLiteral("GRUP_ID"),  QStringLiteral("PLAKA"),
                          QStringLiteral("ACIKLAMA"), QStringLiteral("FAZLA_KM"),
                          QStringLiteral("TOPLAM"),   QStringLiteral("ID")};
    if (!loadSheet(state.PuantajDosyaPozId, own))
        return false;
    // Overtime counts only when both the item and the global setting allow it; either one being
    // off also hides the FAZLA_KM column below.
    state.PuantajFazlaMesaiVar =
        LQHakedisPozList->value(QStringLiteral("FAZLA_MESAI_VAR")).toInt() == 1 && gFazlaMesaiVar;
    asgariMiktar_ = LQHakedisPozList->asDecimal(QStringLiteral("ASGARI_MIKTAR"));
    TatilGunleriListesi(state.PuantajDosyaPozId, true);
    GridBaslikAyarlari(true);
    grid->setColumnHidden(QPuantaj->fieldIndex(QStringLiteral("GRUP_ID")), true);
    grid->setColumnHidden(QPuantaj->fieldIndex(QStringLiteral("ID")), true);
    grid->setColumnHidden(QPuantaj->fieldIndex(QStringLiteral("FAZLA_KM")),
                          !state.PuantajFazlaMesaiVar);
    QList<int> fixedColumns;
    for (const QString &field : own)
        fixedColumns.append(QPuantaj->fieldIndex(field));
    QList<int> days;
    for (int day = 1; day <= DayCount; ++day)
        days.append(QPuantaj->fieldIndex(dayField(day)));
    grid->setBands(
        {{QStringLiteral("Hizmet Açıklaması"), fixedColumns}, {QStringLiteral("Tarihler"), days}});
    auto *numbers = new NumberCellDelegate(NumberMask, grid);
    auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
    const DisplayFormat shown = numberDisplay(NumberMask);
    // The footer sums cover the 31 day columns plus the two row totals. The delegate goes by
    // column index and the display format by field name, so both have to be set for each column.
    QList<int> summed = days;
    summed << QPuantaj->fieldIndex(QStringLiteral("TOPLAM"))
           << QPuantaj->fieldIndex(QStringLiteral("FAZLA_KM"));
    for (int column : summed) {
        grid->setColumnDelegate(column, numbers);
        model->setDisplayFormat(QPuantaj->fieldNames().at(column), shown);
        grid->setSummary(column, BandedGrid::Summary::Sum);
        grid->setFooterFormat(column, shown);
    }
    for (int column : days)
        grid->view()->setColumnWidth(column, 100);
    const int plate = QPuantaj->fieldIndex(QStringLiteral("PLAKA"));
    grid->setSummary(plate, BandedGrid::Summary::Count);
    grid->setFooterFormat(
        plate, [](const QVariant &count) { return QStringLiteral("%1 Kayıt").arg(count.toInt()); });
    state.PuantajTatilHazir = true;
    // A silent run leaves the progress window alone; otherwise it is closed here, once the grid is
    // ready.
    if (FrmProgress && !state.PuantajSessiz) {
        FrmProgress->setStayOnTop(true);
        CloseProgress();
    }
    return true;
}

// Works on the current row only. The day values go to VehicleRowTotalsOf together with the
// overtime flag and the item's minimum, and the two results are written back and posted. An empty
// sheet is left as it is.
void TfrmPuantajCetveliP03::PuantajSatirHesaplari()
{
    if (QPuantaj->isEmpty())
        return;
    QVariantList days;
    // Takes the columns PuantajDayColumns gives for this sheet instead of a fixed 1 to 31.
    for (int column : PuantajDayColumns(*this))
        days.append(QPuantaj->value(QPuantaj->fieldNames().at(column)));
    const VehicleRowTotals totals =
        VehicleRowTotalsOf(days, state.PuantajFazlaMesaiVar, asgariMiktar_);
    EnsureEdit(*QPuantaj);
    QPuantaj->setValue(QStringLiteral("FAZLA_KM"), totals.fazlaKm.toDouble());
    QPuantaj->setValue(QStringLiteral("TOPLAM"), totals.toplam.toDouble());
    // Raised just around the post, so that code sharing posting_ can tell this post from one the
    // user caused.
    posting_.recalculating = true;
    PostChecked(*QPuantaj);
    posting_.recalculating = false;
}

void TfrmPuantajCetveliP03::screenSetup()
{
    grid->view()->setFocus();
}

void TfrmPuantajCetveliP03::AcSatirBosaltExecute()
{
    // Totals are recomputed only when the helper reports that it went through the selected rows.
    if (ForSelectedPuantajRows(*this, posting_, [this] { SatirBosalt(0); }))
        PuantajSatirHesaplari();
}

void TfrmPuantajCetveliP03::AcHavuzaEkleExecute()
{
    PuantajAddPlatesToPool(*this);
}

void TfrmPuantajCetveliP03::AcHavuzdanEkleExecute()
{
    PuantajPickPlatesFromPool(*this);
}

void TfrmPuantajCetveliP03::AcYazdirExecute()
{
    PrintPuantajSheet(*this, PuantajReportFields(*this, {QStringLiteral("FAZLA_KM")}));
}

void TfrmPuantajCetveliP03::AcPuantajAktarExecute()
{
    if (PuantajLockedGuardRefuses())
        return;
    // A row still being edited has to be posted before the sums are taken, or its latest figures
    // would be missing from the transfer.
    PostChecked(*QPuantaj);
    PuantajTransferValues values = PuantajSheetTransferValues(*this);
    // The overtime here is the plain sum of the rows' FAZLA_KM, so the minimum has already been
    // applied row by row.
    values.normalOvertime = PuantajColumnSum(*QPuantaj, QStringLiteral("FAZLA_KM"));
    TransferPuantajSheet(*this, values);
}

bool TfrmPuantajCetveliP03::eventFilter(QObject *watched, QEvent *event)
{
    // The sheet's own keys come first; the base class sees the event only if they did not use it.
    return PuantajGridKey(*this, watched, event) ||
           TifrmPuantajCetveli::eventFilter(watched, event);
}

void ShowPuantajCetveliP03(int dosyaPozId, int mode)
{
    // QPointer turns null when the form is destroyed, so a later call does not meet a dangling
    // pointer.
    static QPointer<TfrmPuantajCetveliP03> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
