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
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTableView>

namespace {

const QString NumberMask = QStringLiteral(",0.00####");
constexpr int DayCount = 31;

QString dayField(int day)
{
    return QStringLiteral("G_%1").arg(day);
}

bool lockedOrArchived()
{
    return gHakedisKilitli || gArsivde;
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
    AcHavuzdanEkle->setEnabled(HasVehiclePoolPicker());
    connect(AcSatirBosalt, &QAction::triggered, this, &TfrmPuantajCetveliP03::AcSatirBosaltExecute);
    connect(AcHavuzaEkle, &QAction::triggered, this, &TfrmPuantajCetveliP03::AcHavuzaEkleExecute);
    connect(AcHavuzdanEkle, &QAction::triggered, this,
            &TfrmPuantajCetveliP03::AcHavuzdanEkleExecute);
    connect(AcYazdir, &QAction::triggered, this, &TfrmPuantajCetveliP03::AcYazdirExecute);
    connect(AcPuantajAktar, &QAction::triggered, this,
            &TfrmPuantajCetveliP03::AcPuantajAktarExecute);

    addSheetMenuActions({AcSatirBosalt, AcSatiriTekrarEt, AcHavuzaEkle, AcHavuzdanEkle});

    QPuantaj->on.newRecord = [this](SqlDataSet &rows) {
        if (lockedOrArchived())
            return;
        rows.setValue(QStringLiteral("GRUP_ID"), -1);
        rows.setValue(QStringLiteral("SIRA_NO"),
                      NextId(state.PuantajTablo, QStringLiteral("SIRA_NO"),
                             QStringLiteral("HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                             {{QStringLiteral(":h"), gHakedisID},
                              {QStringLiteral(":p"), state.PuantajDosyaPozId}}));
        rows.setValue(QStringLiteral("DOSYA_POZ_ID"), state.PuantajDosyaPozId);
    };
    // A post by the user recomputes the row once; the recomputation's own
    // post ends there.
    QPuantaj->on.afterPost = [this](SqlDataSet &) {
        if (!recalculating_)
            PuantajSatirHesaplari();
        recalculating_ = false;
    };
    // The grid posts each change of the user at once; the sheet's own
    // changes (the row calculation, emptying a row, an import) post when
    // they are done.
    QPuantaj->on.fieldChanged = [this](SqlDataSet &rows, const QString &field) {
        static const QStringList typed{QStringLiteral("PLAKA"), QStringLiteral("ACIKLAMA")};
        const bool day = field.startsWith(QLatin1String("G_"), Qt::CaseInsensitive);
        if (ownChange_ || !(day || typed.contains(field, Qt::CaseInsensitive)))
            return;
        PostChecked(rows);
    };
    disconnect(AcExceldenAl, &QAction::triggered, nullptr, nullptr);
    connect(AcExceldenAl, &QAction::triggered, this, [this] {
        ownChange_ = true;
        AcExceldenAlExecute();
        ownChange_ = false;
        RecomputePuantajRows(*this, *this);
    });
    grid->header()->setSectionFill(
        [this](int column) { return PuantajDayHeaderColour(*this, column); });
    grid->view()->installEventFilter(this);
}

bool TfrmPuantajCetveliP03::loadStep()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const QStringList own{QStringLiteral("GRUP_ID"),  QStringLiteral("PLAKA"),
                          QStringLiteral("ACIKLAMA"), QStringLiteral("FAZLA_KM"),
                          QStringLiteral("TOPLAM"),   QStringLiteral("ID")};
    if (!loadSheet(state.PuantajDosyaPozId, own))
        return false;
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
    if (FrmProgress && !state.PuantajSessiz) {
        FrmProgress->setStayOnTop(true);
        CloseProgress();
    }
    return true;
}

void TfrmPuantajCetveliP03::PuantajSatirHesaplari()
{
    if (QPuantaj->isEmpty())
        return;
    QVariantList days;
    for (int column : PuantajDayColumns(*this))
        days.append(QPuantaj->value(QPuantaj->fieldNames().at(column)));
    const VehicleRowTotals totals =
        VehicleRowTotalsOf(days, state.PuantajFazlaMesaiVar, asgariMiktar_);
    EnsureEdit(*QPuantaj);
    QPuantaj->setValue(QStringLiteral("FAZLA_KM"), totals.fazlaKm.toDouble());
    QPuantaj->setValue(QStringLiteral("TOPLAM"), totals.toplam.toDouble());
    recalculating_ = true;
    PostChecked(*QPuantaj);
    recalculating_ = false;
}

void TfrmPuantajCetveliP03::screenSetup()
{
    grid->view()->setFocus();
}

void TfrmPuantajCetveliP03::AcSatirBosaltExecute()
{
    if (QPuantaj->isEmpty() || !QPuantaj->canModify())
        return;
    const bool stillThere = ForEachSelectedRow(*this, [this] {
        ownChange_ = true;
        SatirBosalt(0);
        ownChange_ = false;
        PostChecked(*QPuantaj);
    });
    if (stillThere)
        PuantajSatirHesaplari();
}

void TfrmPuantajCetveliP03::AcHavuzaEkleExecute()
{
    QStringList plates;
    for (int row = 0; row < QPuantaj->recordCount(); ++row)
        plates.append(
            QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("PLAKA"))).toString());
    QPuantaj->disableControls();
    try {
        AddPlatesToPool(plates);
        InfoBox(PlatesAddedText());
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    QPuantaj->enableControls();
    ReopenDataSet(*QPuantaj);
}

void TfrmPuantajCetveliP03::AcHavuzdanEkleExecute()
{
    // The picked plates become rows of the payment: not of a locked one.
    if (PuantajLockedGuardRefuses())
        return;
    if (!PostBeforeClose(*QPuantaj))
        return;
    PickFromVehiclePool(1, *this);
}

void TfrmPuantajCetveliP03::AcYazdirExecute()
{
    PrintPuantajSheet(*this, {QStringLiteral("FAZLA_KM")});
}

void TfrmPuantajCetveliP03::AcPuantajAktarExecute()
{
    if (PuantajLockedGuardRefuses())
        return;
    PostChecked(*QPuantaj);
    PuantajTransferValues values = PuantajSheetTransferValues(*this);
    values.normalOvertime = PuantajColumnSum(*QPuantaj, QStringLiteral("FAZLA_KM"));
    TransferPuantajSheet(*this, values);
}

bool TfrmPuantajCetveliP03::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid->view() && event->type() == QEvent::KeyPress &&
        PuantajGridKey(*this, *static_cast<QKeyEvent *>(event)))
        return true;
    return TifrmPuantajCetveli::eventFilter(watched, event);
}

void ShowPuantajCetveliP03(int dosyaPozId, int mode)
{
    static QPointer<TfrmPuantajCetveliP03> form;
    OpenFormOnce(form);
    const auto release = qScopeGuard([] { FreeFormVar(form); });
    RunPuantajOpener(*form, *form, dosyaPozId, mode);
}
