/*
 * Shows the monthly electricity prices of one table, a year at a time, under two rows of header
 * bands. The constructor loads the whole table, takes the list of price columns from the database,
 * shows just those and the month, and groups neighbouring columns into bands. Afterwards the year
 * combo drives the view: a change narrows the loaded dataset to that year, and the update action
 * starts from the same year. The dataset is shared by the grid, the update's reload and both ways
 * of exporting.
 */
#include "ElectricityPriceScreen.h"

#include "ActionButton.h"
#include "AppExceptionHandler.h"
#include "BandedGrid.h"
#include "DbHelpers.h"
#include "GridExport.h"
#include "NumberDisplay.h"
#include "Permissions.h"
#include "ReferenceScreenParts.h"
#include "ReferenceUpdateAction.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TdmStyles.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include <functional>

namespace {

const QString kPriceMask = QStringLiteral(",0.000000");
const int kElectricityPermission = 18;

using ColumnText = std::function<QString(const ElectricityPriceColumn &)>;

// Consecutive columns of the same key under one band of the row.
QList<BandedHeader::Band> BandsOfRuns(const QList<ElectricityPriceColumn> &columns,
                                      const SqlDataSet &prices, int row, const ColumnText &key,
                                      const ColumnText &caption)
{
    QList<BandedHeader::Band> bands;
    QString last;
    for (const ElectricityPriceColumn &column : columns) {
        // A band ends where the key changes, so keys A, A, B, A give three bands and the column
        // order decides the grouping. The empty check is needed because an empty first key would
        // equal the initial value of last, and there would be no band to append to.
        if (bands.isEmpty() || key(column) != last) {
            bands.append({caption(column), {}, row});
            last = key(column);
        }
        bands.last().sections.append(prices.fieldIndex(column.field));
    }
    return bands;
}

} // namespace

// The table and columnsOf have to belong together: the fields listed for columnsOf are looked up
// by name in the dataset opened on table.
ElectricityPriceScreen::ElectricityPriceScreen(const QString &objectName, const QString &caption,
                                               const QString &table,
                                               ElectricityPriceTable columnsOf)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    LblCapt->setText(caption);
    InitFormResources(ImgCapt, 18);
    resize(1200, 560);

    // The month name first: it stands still at the left while the prices scroll.
    QFiyat = new SqlDataSet(QStringLiteral("SELECT l.AY AS AY_ISIM, e.* FROM %1 e "
                                           "LEFT JOIN AY_LISTE l ON l.ID = e.AY "
                                           "ORDER BY e.YIL, e.AY, e.FIYATID")
                                .arg(table),
                            this);
    QFiyat->setObjectName(table);
    QFiyat->setReadOnly(true);

    CbYil = NewYearCombo(2000, this);

    GridFiyat = new BandedGrid(this);
    GridFiyat->setObjectName(QStringLiteral("GridFiyat"));
    auto *model = new SqlDataSetModel(QFiyat, GridFiyat);
    GridFiyat->setModel(model);
    SqlDataSetModel::keepCursorTogether(GridFiyat->view(), QFiyat);
    GridFiyat->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridFiyat->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridFiyat->view()->verticalHeader()->hide();
    GridFiyat->footer()->hide();

    acGuncelle = NamedAction(QStringLiteral("acGuncelle"), QStringLiteral("Güncelle"), this);
    acExcel = NamedAction(QStringLiteral("acExcel"), QStringLiteral("Excel"), this);
    // columnsOf is captured by value, since the action fires long after the constructor's
    // parameter is gone.
    connect(acGuncelle, &QAction::triggered, this,
            [this, columnsOf] { RunGuarded([this, columnsOf] { updateFromServer(columnsOf); }); });
    connect(acExcel, &QAction::triggered, this, [this] {
        RunGuarded([this] { SaveGridAsExcel(*QFiyat, *GridFiyat->view(), false); });
    });
    connect(CbYil, &QComboBox::currentIndexChanged, this, [this] { applyYear(); });

    LayOutYearScreen(clientArea(), CbYil, GridFiyat,
                     ActionRow({acGuncelle, acExcel}, {acClose}, this));

    // Opened before the column work below, which needs the field count and the field positions.
    OpenChecked(*QFiyat);
    const QList<ElectricityPriceColumn> columns = ElectricityPriceColumns(columnsOf);
    // Everything is hidden first and the wanted columns are shown again, so the year, the record
    // number and any field not in the price list stay out of sight.
    for (int field = 0; field < QFiyat->fieldCount(); ++field)
        GridFiyat->setColumnHidden(field, true);
    const int month = QFiyat->fieldIndex(QStringLiteral("AY_ISIM"));
    model->setColumnTitle(QStringLiteral("AY_ISIM"), QStringLiteral("Ay"));
    GridFiyat->setColumnHidden(month, false);
    for (const ElectricityPriceColumn &column : columns) {
        model->setColumnTitle(column.field, column.caption);
        model->setDisplayFormat(column.field, numberDisplay(kPriceMask));
        GridFiyat->setColumnHidden(QFiyat->fieldIndex(column.field), false);
    }
    // The month has no time band, so its band starts in row 0 and takes up both rows.
    QList<BandedHeader::Band> bands{{QStringLiteral("Dönem"), {month}, 0, 2}};
    const ColumnText group = [](const ElectricityPriceColumn &column) { return column.groupBand; };
    bands += BandsOfRuns(columns, *QFiyat, 0, group, group);
    // The key joins group and time, though only the time is shown. With the time alone, a "Gece"
    // ending one group and a "Gece" opening the next would merge into one band across both groups.
    bands += BandsOfRuns(
        columns, *QFiyat, 1,
        [](const ElectricityPriceColumn &column) { return column.groupBand + column.timeBand; },
        [](const ElectricityPriceColumn &column) { return column.timeBand; });
    // Holds the month in place; it is the first field of the query, so a count of one is enough.
    GridFiyat->setFixedColumnCount(1);
    GridFiyat->setBands(bands);
    // Has to come before the month's width is set, as it would overwrite it. The month then gets
    // the wider of its content and the band caption plus 16 pixels.
    GridFiyat->view()->resizeColumnsToContents();
    // The month column carries the period band's caption too.
    GridFiyat->view()->setColumnWidth(
        month,
        qMax(GridFiyat->view()->columnWidth(month),
             GridFiyat->header()->fontMetrics().horizontalAdvance(QStringLiteral("Dönem")) + 16));
    // The combo was created before its signal was connected, so its starting year has to be
    // applied by hand.
    applyYear();
}

int ElectricityPriceScreen::shownYear() const
{
    // The year is the item's data, not its text or position; with nothing selected the result is
    // 0.
    return CbYil->currentData().toInt();
}

void ElectricityPriceScreen::updateFromServer(ElectricityPriceTable columns)
{
    // Checked on each run of the action, ahead of the update itself.
    CheckPermission(kElectricityPermission);
    const bool base = columns == ElectricityPriceTable::Base;
    const QString subject = base ? QStringLiteral("F.F. Esas Elektrik Endeksleri")
                                 : QStringLiteral("F.F. Esas Elektrik Tavan Fiyatları");
    // The year is read when the action runs, so the request follows the combo's current choice.
    // The last argument is a callback that reloads the prices.
    RunReferenceUpdateAction({subject + QStringLiteral(" Güncelleştirme İşlemi.."),
                              subject + QStringLiteral(" Güncelleniyor."), true, true,
                              YearAndTwoBefore(base ? 6 : 5, shownYear(), 4),
                              base ? QStringLiteral("FF Esas Elektrik Endeksleri (A1-A2) Güncellendi.")
                                   : QStringLiteral("FF Esas Elektrik Tavan Fiyatları Güncellendi.")},
                             [this] { RequeryDataSet(*QFiyat); });
}

void ElectricityPriceScreen::applyYear()
{
    // The query has no year condition, so changing the year needs no new read from the database.
    ShowOnlyYear(*QFiyat, shownYear());
}

void ElectricityPriceScreen::exportTo(const QString &path)
{
    // Works on the same dataset and grid view as the Excel action, but the caller names the target
    // path.
    ExportGridToXlsx(*QFiyat, *GridFiyat->view(), {}, path);
}
