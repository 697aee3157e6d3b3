/*
 * Turns dated values into a grid with one row per item and one column per date. A PivotScreen
 * describes the content: a query for the rows, one for the values, the fixed columns, the number
 * mask and the text for an empty grid. The default constructor passes the excise description to
 * the general one, which a derived screen calls with its own. showPivot rebuilds the table and the
 * column setup, once at construction and again after an update.
 */
#include "TfrmOTVTutarlari.h"

#include "ActionButton.h"
#include "AppExceptionHandler.h"
#include "EmptyGridText.h"
#include "GridFields.h"
#include "MemTable.h"
#include "NumberDisplay.h"
#include "Permissions.h"
#include "ReferenceUpdateAction.h"
#include "TdmStyles.h"

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const int kDateWidth = 80;
// The update of excise amounts is the reference editors' business.
const int kExcisePermission = 18;

} // namespace

// Both queries call the fuel's key ANAHTAR, so that values can be matched to rows. EXISTS leaves
// out fuels that have no amount at all. The unit is stored with the amounts, so the rows query
// offers BIRIM only as a typed null.
TfrmOTVTutarlari::TfrmOTVTutarlari()
    : TfrmOTVTutarlari(PivotScreen{
          QStringLiteral("frmOTVTutarlari"),
          QStringLiteral("ÖTV Tutarları"),
          0,
          QStringLiteral("SELECT t.AKARYAKIT_ID AS ANAHTAR, t.GTIPNO AS GTIP, t.TANIMI, "
                         "t.ACIKLAMA, NULL::varchar AS BIRIM FROM AKARYAKIT_TIPI t "
                         "WHERE EXISTS (SELECT 1 FROM OTVFIYAT_YENI o "
                         "WHERE o.AKARYAKITID = t.AKARYAKIT_ID) "
                         "ORDER BY t.SIRA_NO, t.AKARYAKIT_ID"),
          QStringLiteral("SELECT AKARYAKITID AS ANAHTAR, TARIH, VERGITUTARI AS DEGER, BIRIM "
                         "FROM OTVFIYAT_YENI ORDER BY SATIRID"),
          QStringLiteral(",0.0000"),
          {{QStringLiteral("GTIP"), QStringLiteral("G. T.İ.P NO")},
           {QStringLiteral("TANIMI"), QStringLiteral("Tanımı")},
           {QStringLiteral("ACIKLAMA"), QStringLiteral("Mal İsmi")},
           {QStringLiteral("BIRIM"), QStringLiteral("Birimi")}},
          EmptyGridText(),
          true})
{}

TfrmOTVTutarlari::TfrmOTVTutarlari(const PivotScreen &screen) : screen_(screen)
{
    setObjectName(screen.objectName);
    setWindowTitle(screen.caption);
    LblCapt->setText(screen.caption);
    InitFormResources(ImgCapt, screen.icon);
    resize(1000, 520);

    TblPivot = new MemTable({}, this);
    TblPivot->setObjectName(QStringLiteral("TblPivot"));

    GridPivot = new QTableView(this);
    GridPivot->setObjectName(QStringLiteral("GridPivot"));
    GridPivot->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridPivot->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPivot->verticalHeader()->hide();
    GridPivot->setWordWrap(false);
    GridPivot->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    GridPivot->setModel(TblPivot);
    // Placed on the viewport, so the text appears centred in the empty cell area.
    LblBos = new QLabel(screen.emptyText, GridPivot->viewport());
    LblBos->setObjectName(QStringLiteral("LblBos"));
    (new QVBoxLayout(GridPivot->viewport()))->addWidget(LblBos, 0, Qt::AlignCenter);
    // Must follow the creation of the table, the grid and the label, as it uses all three.
    showPivot();

    acGuncelle = NamedAction(QStringLiteral("acGuncelle"), QStringLiteral("Güncelle"), this);
    // A screen without updates still creates the action but hides it.
    acGuncelle->setVisible(screen.updatable);
    connect(acGuncelle, &QAction::triggered, this, [this] { RunGuarded([this] { updateFromServer(); }); });

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(GridPivot, 1);
    layout->addLayout(ActionRow({acGuncelle}, {acClose}, this));
}

// The pivot is built from the rows as they are now; the columns follow the
// dates that exist.
void TfrmOTVTutarlari::showPivot()
{
    const PivotScreen &screen = screen_;
    dates_ = BuildDatedPivot(*TblPivot, screen.rowsSql, screen.valuesSql);
    // Everything is hidden first, so key columns such as ANAHTAR stay out of sight and visibility
    // left from an earlier pivot is reset.
    for (int column = 0; column < TblPivot->columnCount(); ++column)
        GridPivot->setColumnHidden(column, true);
    for (const GridField &field : screen.columns) {
        TblPivot->setColumnTitle(field.name, field.title);
        GridPivot->setColumnHidden(TblPivot->columnIndex(field.name), false);
    }
    // Runs before the date columns get their fixed width; run afterwards, it would undo that
    // width.
    GridPivot->resizeColumnsToContents();
    for (const PivotDate &date : dates_) {
        const int column = TblPivot->columnIndex(date.field);
        TblPivot->setColumnTitle(date.field, date.caption);
        TblPivot->setDisplayFormat(date.field, numberDisplay(screen.valueMask));
        GridPivot->setColumnHidden(column, false);
        GridPivot->setColumnWidth(column, kDateWidth);
    }

    LblBos->setVisible(TblPivot->rowCount() == 0);
}

// Excise amounts are published for the current year only.
void TfrmOTVTutarlari::updateFromServer()
{
    CheckPermission(kExcisePermission);
    // The callback rebuilds the whole pivot, because an update can bring new dates and with them
    // new columns.
    RunReferenceUpdateAction({QStringLiteral("ÖTV Tutarları Güncelleştirme İşlemi.."),
                              QStringLiteral("ÖTV Tutarları Güncelleniyor."),
                              false,
                              false,
                              {{4, QDate::currentDate().year()}},
                              {}},
                             [this] { showPivot(); });
}

void ShowOTVTutarlari()
{
    TfrmOTVTutarlari form;
    form.exec();
}
