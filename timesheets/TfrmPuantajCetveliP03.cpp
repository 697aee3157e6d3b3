#include "TfrmPuantajCetveliP03.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "BandedHeader.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "FormHelpers.h"
#include "MemTable.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "PuantajTransfer.h"
#include "ReportCall.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmProgress.h"
#include "VehicleTimesheet.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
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
    grid->header()->setSectionFill([this](int column) { return dayHeaderColour(column); });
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

QList<int> TfrmPuantajCetveliP03::dayColumns() const
{
    QList<int> columns;
    for (int k = 0; k <= state.PuantajSonGunFarki; ++k)
        columns.append(state.PuantajIlkGunSutunu + k);
    return columns;
}

void TfrmPuantajCetveliP03::PuantajSatirHesaplari()
{
    if (QPuantaj->isEmpty())
        return;
    QVariantList days;
    for (int column : dayColumns())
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

Decimal TfrmPuantajCetveliP03::columnSum(const QString &field) const
{
    Decimal sum;
    const int column = QPuantaj->fieldIndex(field);
    for (int row = 0; row < QPuantaj->recordCount(); ++row) {
        if (const auto value = Decimal::fromVariant(QPuantaj->valueAt(row, column)))
            sum += *value;
    }
    return sum;
}

void TfrmPuantajCetveliP03::AcSatirBosaltExecute()
{
    if (QPuantaj->isEmpty() || !QPuantaj->canModify())
        return;
    QList<QVariant> keys;
    for (int row : grid->selectedRows())
        keys.append(QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("ID"))));
    const QVariant current = QPuantaj->value(QStringLiteral("ID"));
    for (const QVariant &key : keys) {
        if (!QPuantaj->locate(QStringLiteral("ID"), key))
            continue;
        ownChange_ = true;
        SatirBosalt(0);
        ownChange_ = false;
        PostChecked(*QPuantaj);
    }
    if (QPuantaj->locate(QStringLiteral("ID"), current))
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
    if (TdmDosya::instance() ? TdmDosya::instance()->WarnIfLockedOrArchived() : lockedOrArchived())
        return;
    if (!PostBeforeClose(*QPuantaj))
        return;
    PickFromVehiclePool(1, *this);
}

void TfrmPuantajCetveliP03::AcYazdirExecute()
{
    try {
        ReopenDataSet(*QPuantaj);
        if (QPuantaj->isEmpty()) {
            if (!gReportValues.FrmTopluRapor && !PuantajGreenBookOpen())
                InfoBox(QStringLiteral("Yazdırılacak Bilgi Bulunamamıştır."));
            return;
        }
        MPuantaj->clear();
        for (int row = 0; row < QPuantaj->recordCount(); ++row)
            MPuantaj->appendRow(
                {{QStringLiteral("D_ID"), 1},
                 {QStringLiteral("SIRA_ID"), row + 1},
                 {QStringLiteral("FAZLA_KM"),
                  QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("FAZLA_KM")))}});
        ShowProgress(QStringLiteral("Rapor Hazırlanıyor"), QStringLiteral("Rapor Hazırlanıyor"),
                     QStringLiteral("İşlem şu anda Gerçekleştiriliyor.\rLütfen Bekleyiniz..."),
                     false, QPuantaj->recordCount());
        gReportValues.PuantajTablo = state.PuantajTablo;
        gReportValues.Item.FazlaMesaiVar = state.PuantajFazlaMesaiVar;
        gReportValues.Item.Birim = LQHakedisPozList->value(QStringLiteral("BIRIM")).toString();
        gReportValues.ReportTimesheetForm = this;
        PrintReport(QStringLiteral("FrmPuantajCetveli"), SpecialPrint::None, this);
        gReportValues.ReportTimesheetForm = nullptr;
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

void TfrmPuantajCetveliP03::AcPuantajAktarExecute()
{
    if (TdmDosya::instance() ? TdmDosya::instance()->WarnIfLockedOrArchived() : lockedOrArchived())
        return;
    PostChecked(*QPuantaj);
    PuantajTransferValues values;
    values.hakedisId = gHakedisID;
    values.dosyaPozId = state.PuantajDosyaPozId;
    values.tablo = state.PuantajTablo;
    values.pozstr = LQHakedisPozList->value(QStringLiteral("POZSTR")).toString();
    values.grupId = QPuantaj->isEmpty() ? 0 : QPuantaj->value(QStringLiteral("GRUP_ID")).toInt();
    values.decimals = gDosyaDecimalOnBas;
    values.lumpSum = gSozlesmeTipi == 1;
    values.contractQuantity = LQHakedisPozList->asDecimal(QStringLiteral("MIKTAR"));
    values.mealOrTransport = gYemekBedeliVar || gYolBedeliVar;
    values.total = columnSum(QStringLiteral("TOPLAM"));
    values.overtime = state.PuantajFazlaMesaiVar;
    values.normalOvertime = columnSum(QStringLiteral("FAZLA_KM"));
    const PuantajTransferResult result = TransferPuantaj(values);
    if (result.overtimeTargetMissing)
        ErrorBox(OvertimeTargetMissingText(values.pozstr));
    RefreshPuantajGreenBook();
    if (!state.PuantajSessiz) {
        InfoBox(QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı."));
        close();
    }
}

QColor TfrmPuantajCetveliP03::dayHeaderColour(int column) const
{
    if (!state.PuantajTatilHazir || column < state.PuantajIlkGunSutunu)
        return {};
    if (column <= state.PuantajIlkGunSutunu + state.PuantajSonGunFarki &&
        TatilGunIsaretle(columnCaption(column)))
        return QColor(0xF1, 0x85, 0x3D);
    return QColor(0xB0, 0xCB, 0xF0);
}

bool TfrmPuantajCetveliP03::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid->view() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete) {
            AcSilExecute();
            return true;
        }
        const QList<int> days = dayColumns();
        const int column = grid->view()->currentIndex().column();
        const QHeaderView *header = grid->view()->horizontalHeader();
        if (key->key() == Qt::Key_Right && !days.isEmpty() && column == days.last())
            return true;
        if (key->key() == Qt::Key_Left && header->visualIndex(column) <= 0)
            return true;
    }
    return TifrmPuantajCetveli::eventFilter(watched, event);
}

void ShowPuantajCetveliP03(int dosyaPozId, int mode)
{
    static QPointer<TfrmPuantajCetveliP03> form;
    OpenFormOnce(form);
    const auto release = qScopeGuard([] { FreeFormVar(form); });
    RunPuantajOpener(*form, *form, dosyaPozId, mode);
}
