/*
 * Runs the editing cycle of a fuel price grid: make the period's rows, read them, let prices be
 * typed, and restore or replace them from the published copy. The subclass supplies the SQL, the
 * period and the columns through virtual methods, while the order of the steps is kept here. Its
 * constructor must set the query and create its period editors before calling finish, which opens
 * the data for the first time. A pending edit is posted before a period change or closing, and
 * dropped before an operation that overwrites prices.
 */
#include "FuelPriceScreen.h"

#include "ActionButton.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "GridExport.h"
#include "Permissions.h"
#include "ReferenceTables.h"
#include "ReferenceUpdateAction.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmProgress.h"
#include "TdmStyles.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Daily fuel prices are guarded by their own permission; the monthly
// averages and the restores share it.
const int kFuelPermission = 19;
const QString kRestoreTitle = QStringLiteral("Akaryakıt Fiyatları Yenileme İşlemi");
const QString kRestored = QStringLiteral("Akaryakıt Fiyatları Güncellenmiştir.");

} // namespace

FuelPriceScreen::FuelPriceScreen(const QString &objectName, const QString &caption,
                                 const QString &table, int lowestYear)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    LblCapt->setText(caption);
    InitFormResources(ImgCapt, 19);
    resize(1100, 560);

    // The subclass gives the query with setSql; nothing is read until finish calls choosePeriod.
    QFiyat = new SqlDataSet(QString(), this);
    QFiyat->setObjectName(table);
    QFiyat->setUpdateTable(table, QStringLiteral("ID"));
    // TANIMI comes from the join in the subclass's query, so that query must keep returning it for
    // the name column to be filled.
    QFiyat->addCalculatedField(QStringLiteral("AKARYAKIT"), [](const DataRow &row) {
        return QVariant(row.asString(QStringLiteral("TANIMI")));
    });

    CbYil = new QComboBox(this);
    CbYil->setObjectName(QStringLiteral("CbYil"));
    // The years are added while no slot is connected. A signal from here would reach choosePeriod,
    // whose pure virtual methods cannot be called during the base constructor.
    for (int year : ReferenceYears(QDate::currentDate().year(), lowestYear))
        CbYil->addItem(QString::number(year), year);

    GridFiyat = new QTableView(this);
    GridFiyat->setObjectName(QStringLiteral("GridFiyat"));
    GridFiyat->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    model_ = SqlDataSetModel::attach(GridFiyat, QFiyat);

    acGuncelle = NamedAction(QStringLiteral("acGuncelle"), QStringLiteral("Güncelle"), this);
    acGeriYukle = NamedAction(QStringLiteral("acGeriYukle"),
                              QStringLiteral("Orjinal Verileri Geri Yükle"), this);
    acTumunuGeriYukle = NamedAction(QStringLiteral("acTumunuGeriYukle"),
                                    QStringLiteral("Tüm Akaryakıtları Orjinalden Yükle"), this);
    acExceleAktar =
        NamedAction(QStringLiteral("acExceleAktar"), QStringLiteral("Listeyi Excel'e Aktar"), this);
    // Qt does not support exceptions leaving a slot, so the actions run inside RunGuarded.
    connect(acGeriYukle, &QAction::triggered, this,
            [this] { RunGuarded([this] { restorePeriod(); }); });
    connect(acGuncelle, &QAction::triggered, this,
            [this] { RunGuarded([this] { updateFromServer(); }); });
    connect(acTumunuGeriYukle, &QAction::triggered, this,
            [this] { RunGuarded([this] { replaceAll(); }); });
    connect(acExceleAktar, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            // A price still being edited is posted first, so that the exported list includes it.
            PostChecked(*QFiyat);
            SaveGridAsExcel(*QFiyat, *GridFiyat, false);
        });
    });
    // Replacing the whole table is offered only in the grid's context menu; the button row built
    // by finish leaves it out.
    GridFiyat->setContextMenuPolicy(Qt::ActionsContextMenu);
    GridFiyat->addAction(acTumunuGeriYukle);
}

// Must be called from the subclass constructor, where virtual calls already reach that subclass's
// overrides, and after all widgets these overrides use exist.
void FuelPriceScreen::finish(QLayout *periodEditors)
{
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Yıl"), this));
    top->addWidget(CbYil);
    top->addLayout(periodEditors);
    top->addStretch();
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(top);
    layout->addWidget(GridFiyat, 1);
    layout->addLayout(ActionRow({acGuncelle, acGeriYukle, acExceleAktar}, {acClose}, this));
    connect(CbYil, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { choosePeriod(); }); });
    // This first load runs outside RunGuarded, so an error here leaves the constructor and reaches
    // whoever creates the screen.
    choosePeriod();
}

int FuelPriceScreen::shownYear() const
{
    return CbYil->currentData().toInt();
}

// The order matters: the old period's edit is posted while its rows are still loaded, the new
// period's rows are made before they are read, and the columns are laid out last because they
// depend on the opened fields.
void FuelPriceScreen::choosePeriod()
{
    PostChecked(*QFiyat);
    fillPeriod();
    bindPeriod();
    ReopenDataSet(*QFiyat);
    layoutColumns();
}

void FuelPriceScreen::updateFromServer()
{
    CheckPermission(kFuelPermission);
    // A half-typed price is dropped so that it cannot be posted later over the downloaded one.
    CancelIfEditing(*QFiyat);
    RunReferenceUpdateAction({QStringLiteral("Akaryakıt Fiyatları Güncelleştirme İşlemi.."),
                              QStringLiteral("Akaryakıt Bayi Satış Fiyatları Güncelleniyor."), true,
                              true, YearAndTwoBefore(1, shownYear(), 1),
                              QStringLiteral("Akaryakıt Bayi Satış Fiyatları Güncellendi.")},
                             [this] { RequeryDataSet(*QFiyat); });
}

void FuelPriceScreen::restorePeriod()
{
    CheckPermission(kFuelPermission);
    if (DlgAsk(kRestoreTitle,
               QStringLiteral("Varsa El İle Girilen Akaryakıt Fiyatları Programın Orjinal \n "
                              "Verileri  ile Yenilenecektir.\nBu işlem geri alınamaz, ONAYLIYOR "
                              "MUSUNUZ ?")) != mrYes)
        return;
    // Cancelled only after the user agrees, so answering no keeps the edit in progress.
    CancelIfEditing(*QFiyat);
    // The restore updates existing rows and inserts none; it relies on fillPeriod having made them
    // when the period was chosen.
    restoreShownPeriod();
    RequeryDataSet(*QFiyat);
    DlgInfo(kRestored);
}

void FuelPriceScreen::replaceAll()
{
    CheckPermission(kFuelPermission);
    if (DlgAsk(kRestoreTitle,
               QStringLiteral("Giriş yaptığınız Akaryakıt Fiyatları Orjinal Fiyatlar ile "
                              "Yenilenecektir.\nBu işlem geri alınamaz, ONAYLIYOR MUSUNUZ ?")) !=
        mrYes)
        return;
    CancelIfEditing(*QFiyat);
    ShowProgress(QStringLiteral("Akaryakıt Fiyatları Yenileme İşlemi.."),
                 QStringLiteral("Akaryakıt Bayi Satış Fiyatları Orjinal Fiyatlar ile Yenileniyor."),
                 QStringLiteral("Yenileme İşlemi Devam Ederken Lütfen Bekleyiniz..."), true, 100);
    // Stays false when the published copy is empty; the typed prices are then untouched and the
    // user gets the warning instead of the success message.
    bool replaced = false;
    try {
        replaced = replaceTable();
        // The copy may hold no rows for the shown period, which would leave the grid with nothing
        // to type into after the replacement, so they are made again.
        fillPeriod();
    } catch (...) {
        // The popup is closed before the requery, so it does not stay up if the requery fails as
        // well. The rethrown error then goes to the caller.
        CloseProgress();
        RequeryDataSet(*QFiyat);
        throw;
    }
    CloseProgress();
    RequeryDataSet(*QFiyat);
    if (replaced)
        DlgInfo(kRestored);
    else
        DlgWarning(QStringLiteral("Programın Orjinal Akaryakıt Fiyatları bulunamadı; girilmiş "
                                  "fiyatlar değiştirilmedi."));
}

// Unlike the export action, this neither posts a pending edit nor asks for a file name.
void FuelPriceScreen::exportTo(const QString &path)
{
    ExportGridToXlsx(*QFiyat, *GridFiyat, {}, path);
}

void FuelPriceScreen::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open, so an edit that could not be posted can be
    // corrected instead of being lost.
    if (!PostBeforeClose(*QFiyat)) {
        event->ignore();
        return;
    }
    TFormDxSkinModal1::closeEvent(event);
}
