/*
 * Shows the monthly index values of one year in a grouped grid that takes no typing itself. One
 * query loads the rows of all years, and the year combo only swaps a row filter, so changing the
 * year needs no new query. Editing lends the dataset's current row to a modal editor; restoring
 * and updating change the tables outside the dataset and then requery it. Those three paths check
 * the permission first, and the actions run through RunGuarded, so a handler may simply throw.
 */
#include "TFrmFiyatFarkiEndeks.h"

#include "ActionButton.h"
#include "AppExceptionHandler.h"
#include "DateHelpers.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "GridExport.h"
#include "GridFields.h"
#include "GroupedDataSetModel.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"
#include "Permissions.h"
#include "ReferenceTables.h"
#include "ReferenceUpdateAction.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmFiyatFarkiEndeksDuzenle.h"
#include "TFrmProgress.h"
#include "TdmStyles.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const int kIndexPermission = 18;
// Two fixed decimals and up to four optional ones, six in all, which is the precision the one-year
// editor accepts.
const QString kIndexMask = QStringLiteral(",0.00####");

// Field names are built from the month number to match the SELECT list: month 3 gives field M3
// under the title TurkishMonthName(3).
QList<GridField> IndexColumns()
{
    QList<GridField> columns{{QStringLiteral("ENDEKS_KODU"), QStringLiteral("Endeks Kodu")},
                             {QStringLiteral("ENDEKS"), QStringLiteral("Endeks Açıklama")}};
    for (int month = 1; month <= 12; ++month)
        columns.append({QStringLiteral("M%1").arg(month), TurkishMonthName(month)});
    return columns;
}

} // namespace

TFrmFiyatFarkiEndeks::TFrmFiyatFarkiEndeks()
{
    setObjectName(QStringLiteral("FrmFiyatFarkiEndeks"));
    setWindowTitle(QStringLiteral("Fiyat Farkına Esas Endeks Katsayıları"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 18);
    resize(1100, 620);

    // The inner join drops values whose index no longer exists, while the left join keeps an index
    // without a group, with a null GRUP_ACIKLAMA. Ordering by f.ID last keeps rows with the same
    // code in a stable order.
    QEndeks =
        new SqlDataSet(QStringLiteral("SELECT e.ENDEKS_KODU, e.ENDEKS, f.M1, f.M2, f.M3, f.M4, "
                                      "f.M5, f.M6, f.M7, f.M8, f.M9, f.M10, f.M11, f.M12, "
                                      "f.ID, f.ENDEKS_ID, f.YIL, g.GRUP_ACIKLAMA "
                                      "FROM FIYAT_FARKI_ENDEKS f "
                                      "JOIN ENDEKS e ON e.ENDEKS_ID = f.ENDEKS_ID "
                                      "LEFT JOIN ENDEKS_GRUP g ON g.ID = e.ENDEKS_GRUP_ID "
                                      "ORDER BY e.ENDEKS_KODU, f.ID"),
                       this);
    QEndeks->setObjectName(QStringLiteral("FIYAT_FARKI_ENDEKS"));
    // The query joins three tables, but edits go back to this one alone, with the row found by ID.
    // ID therefore has to stay in the SELECT list although the grid hides it.
    QEndeks->setUpdateTable(QStringLiteral("FIYAT_FARKI_ENDEKS"), QStringLiteral("ID"));

    CbYil = new QComboBox(this);
    CbYil->setObjectName(QStringLiteral("CbYil"));
    for (int year : ReferenceYears(QDate::currentDate().year(), 2000))
        CbYil->addItem(QString::number(year), year);

    GridEndeks = new QTableView(this);
    GridEndeks->setObjectName(QStringLiteral("GridEndeks"));
    GridEndeks->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridEndeks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridEndeks->verticalHeader()->hide();
    GroupedEndeks =
        GroupedDataSetModel::attach(GridEndeks, QEndeks, QStringLiteral("GRUP_ACIKLAMA"));
    for (int month = 1; month <= 12; ++month)
        GroupedEndeks->dataSetModel()->setDisplayFormat(QStringLiteral("M%1").arg(month),
                                                        numberDisplay(kIndexMask));
    LblKayit = new QLabel(this);
    LblKayit->setObjectName(QStringLiteral("LblKayit"));
    const auto countRows = [this] {
        LblKayit->setText(FormatNumber(QStringLiteral("0 Kayıt"), Decimal(QEndeks->recordCount())));
    };
    connect(QEndeks, &SqlDataSet::reset, this, countRows);

    acEndeksDuzenle =
        NamedAction(QStringLiteral("acEndeksDuzenle"), QStringLiteral("Endeks Düzenle"), this);
    acGuncelle = NamedAction(QStringLiteral("acGuncelle"), QStringLiteral("Güncelle"), this);
    acGeriYukle = NamedAction(QStringLiteral("acGeriYukle"),
                              QStringLiteral("Orjinal Verileri Geri Yükle"), this);
    acExceleAktar =
        NamedAction(QStringLiteral("acExceleAktar"), QStringLiteral("Listeyi Excel'e Aktar"), this);
    connect(acEndeksDuzenle, &QAction::triggered, this,
            [this] { RunGuarded([this] { editIndex(); }); });
    connect(acGeriYukle, &QAction::triggered, this,
            [this] { RunGuarded([this] { restoreYear(); }); });
    connect(acGuncelle, &QAction::triggered, this,
            [this] { RunGuarded([this] { updateFromServer(); }); });
    connect(acExceleAktar, &QAction::triggered, this,
            [this] { RunGuarded([this] { SaveGridAsExcel(*QEndeks, *GridEndeks, false); }); });
    // Double-clicking triggers the action instead of calling editIndex directly, so it passes
    // through the same guard as the button.
    connect(GridEndeks, &QTableView::doubleClicked, acEndeksDuzenle, &QAction::trigger);
    // Connected after the combo is filled: adding the first item to an empty combo changes its
    // current index, which would run applyYear before QEndeks is opened.
    connect(CbYil, &QComboBox::currentIndexChanged, this, [this] { applyYear(); });

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Yıl"), this));
    top->addWidget(CbYil);
    top->addStretch();
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(top);
    layout->addWidget(GridEndeks, 1);
    layout->addWidget(LblKayit);
    layout->addLayout(
        ActionRow({acEndeksDuzenle, acGuncelle, acGeriYukle, acExceleAktar}, {acClose}, this));

    OpenChecked(*QEndeks);
    // The query lists the shown columns first, in their order, so that the
    // group captions span the grid from its first column.
    ShowOnlyFields(GridEndeks, IndexColumns());
    GridEndeks->setWordWrap(false);
    GridEndeks->setColumnWidth(QEndeks->fieldIndex(QStringLiteral("ENDEKS")), 320);
    applyYear();
}

int TFrmFiyatFarkiEndeks::shownYear() const
{
    // Reads the number stored with the item, not its text. A combo without items would give 0.
    return CbYil->currentData().toInt();
}

void TFrmFiyatFarkiEndeks::applyYear()
{
    // The filter outlives this call, so it captures the year by value; a reference to the local
    // would dangle.
    const int year = shownYear();
    QEndeks->setFilter(
        [year](const DataRow &row) { return row.asInt(QStringLiteral("YIL")) == year; });
}

void TFrmFiyatFarkiEndeks::editIndex()
{
    CheckPermission(kIndexPermission);
    // A year nobody has published or typed yet (a new database has none)
    // gets a row for every index, so that its values can be typed.
    if (QEndeks->isEmpty()) {
        // The rows are written past the dataset, so they become visible only after the requery.
        FillIndexYear(shownYear());
        RequeryDataSet(*QEndeks);
    }
    // The year can still be empty, for instance when there are no indices to fill. The editor
    // needs a current row for its title and its twelve values.
    if (QEndeks->isEmpty())
        return;
    {
        // The inner scope destroys the editor and its field bindings before the pending edit is
        // cancelled. After "Kaydet" the row is already posted, so there is nothing left to cancel.
        TFrmFiyatFarkiEndeksDuzenle editor(*QEndeks, shownYear());
        editor.exec();
    }
    CancelIfEditing(*QEndeks);
}

void TFrmFiyatFarkiEndeks::updateFromServer()
{
    CheckPermission(kIndexPermission);
    // The callback reloads the rows but does not call applyYear, so it relies on the year filter
    // surviving the requery.
    RunReferenceUpdateAction(
        {QStringLiteral("Fiyat Farkına Esas Endeks Katsayıları Güncelleştirme İşlemi.."),
         QStringLiteral("Fiyat Farkına Esas Endeks Katsayıları Güncelleniyor."), true, true,
         YearAndTwoBefore(2, shownYear(), 2),
         QStringLiteral("Fiyat Farkına Esas Endeks Katsayıları Güncellendi.")},
        [this] { RequeryDataSet(*QEndeks); });
}

void TFrmFiyatFarkiEndeks::restoreYear()
{
    CheckPermission(kIndexPermission);
    ShowProgress(QStringLiteral("Fiyat Farkına Esas Endeks Katsayıları Yenileme İşlemi.."),
                 QStringLiteral("Fiyat Farkına Esas Endeks Katsayıları Yenileniyor."),
                 QStringLiteral("Yenileme İşlemi Devam Ederken Lütfen Bekleyiniz..."), true, 100);
    // On failure the progress window has to close before the exception travels on to RunGuarded,
    // or it would stay up. The requery makes the grid show what the table holds at that point, and
    // the rethrow skips the success message.
    try {
        RestoreIndexYear(shownYear());
    } catch (...) {
        CloseProgress();
        RequeryDataSet(*QEndeks);
        throw;
    }
    CloseProgress();
    RequeryDataSet(*QEndeks);
    DlgInfo(QStringLiteral("Fiyat Farkına Esas Endeks Katsayıları Güncellenmiştir."));
}

// The caller supplies the path. Nothing here catches an exception, so a failed export reaches the
// caller.
void TFrmFiyatFarkiEndeks::exportTo(const QString &path)
{
    ExportGridToXlsx(*QEndeks, *GridEndeks, {}, path);
}

void ShowFiyatFarkiEndeks()
{
    TFrmFiyatFarkiEndeks form;
    form.exec();
}
