/*
 * Keeps a vehicle sheet in which each row's day quantities are measured against one maximum read
 * from the item. A typed day, plate or description is posted at once; the post handler then runs
 * PuantajSatirHesaplari, which totals the row, posts it again and rereads the summary. The planned
 * amount and the shortfall are calculated fields that follow from those totals and maximum_. For
 * items with a fuel deduction, a second grid below the sheet shows a day-by-day summary lined up
 * with the columns above. Printing and transfer use the same maximum and deduction flag, so
 * loadStep must have run before them.
 */
#include "TfrmPuantajCetveliP20.h"

#include "BandedGrid.h"
#include "BandedHeader.h"
#include "DailyMaximumSheet.h"
#include "DbHelpers.h"
#include "NumberDisplay.h"
#include "PuantajOpener.h"
#include "ReportCall.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

namespace {

constexpr int DayWidth = 50;
const QString NumberMask = QStringLiteral(",0.00####");

// One list for loading, banding and measuring the columns that are not days, so a field added here
// takes part in all three.
const QStringList &ownFields()
{
    static const QStringList fields{QStringLiteral("PLAKA"),        QStringLiteral("ACIKLAMA"),
                                    QStringLiteral("AZAMI_MIKTAR"), QStringLiteral("GUN_TOPLAM"),
                                    QStringLiteral("PLANLANAN"),    QStringLiteral("TOPLAM"),
                                    QStringLiteral("FARK")};
    return fields;
}

// An empty or unreadable value counts as zero, so rows not yet totalled can still be calculated.
Decimal decimalOf(const QVariant &value)
{
    return Decimal::fromVariant(value).value_or(Decimal());
}

QString dayField(int day)
{
    return QStringLiteral("G_%1").arg(day);
}

} // namespace

// The base class gets kind number 22, not the 20 of the class name. The grid is created inside
// PnKesinti, so PnKesinti has to be declared before it in the class: members are initialised in
// order of declaration.
TfrmPuantajCetveliP20::TfrmPuantajCetveliP20(QWidget *parent)
    : TfrmPuantajCetveliKind(22, parent),
      AcSatirBosalt(new QAction(QStringLiteral("Satır Boşalt"), this)),
      PnKesinti(new QGroupBox(QStringLiteral("Kesinti Hesapları"), this)),
      qPuantajDetay(new SqlDataSet({}, this)), qPuantajKesinti(new SqlDataSet({}, this)),
      grPuantajDetay(new BandedGrid(PnKesinti))
{
    AcSatirBosalt->setObjectName(QStringLiteral("AcSatirBosalt"));
    addAction(AcSatirBosalt);
    connect(AcSatirBosalt, &QAction::triggered, this, &TfrmPuantajCetveliP20::AcSatirBosaltExecute);
    addSheetMenuActions({AcSatirBosalt});

    // Both queries are only prepared here. Their parameters h and p are set just before they are
    // opened.
    qPuantajDetay->setObjectName(QStringLiteral("qPuantajDetay"));
    qPuantajDetay->setSql(
        QStringLiteral("SELECT * FROM SP_PUANTAJ_20_DETAY(:h, :p) ORDER BY SATIRID"));
    qPuantajKesinti->setObjectName(QStringLiteral("qPuantajKesinti"));
    qPuantajKesinti->setSql(
        QStringLiteral("SELECT * FROM SP_PUANTAJ_20_YAKIT_KESINTI(:h, :p) ORDER BY SATIRID"));
    grPuantajDetay->setObjectName(QStringLiteral("grPuantajDetay"));
    auto *panel = new QVBoxLayout(PnKesinti);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(grPuantajDetay);
    PnKesinti->setObjectName(QStringLiteral("PnKesinti"));
    // Hidden until loadStep knows whether the item has a fuel deduction.
    PnKesinti->setVisible(false);
    PnKesinti->setFlat(true);
    PnKesinti->setFixedHeight(130);
    // Puts the panel directly below the sheet's grid. This needs a box layout around the grid;
    // with another kind of layout the step is skipped.
    if (auto *layout = qobject_cast<QBoxLayout *>(grid->parentWidget()->layout()))
        layout->insertWidget(layout->indexOf(grid) + 1, PnKesinti);

    // Reads maximum_ each time it is calculated, so the value loadStep stores later is the one
    // shown, the same on every row.
    QPuantaj->addCalculatedField(QStringLiteral("AZAMI_MIKTAR"),
                                 [this](const DataRow &) { return QVariant(maximum_.toDouble()); });
    QPuantaj->addCalculatedField(QStringLiteral("PLANLANAN"), [this](const DataRow &row) {
        return QVariant(
            DailyMaximumPlanned(decimalOf(row.value(QStringLiteral("GUN_TOPLAM"))), maximum_)
                .toDouble());
    });
    QPuantaj->addCalculatedField(QStringLiteral("FARK"), [this](const DataRow &row) {
        return QVariant(DailyMaximumShortfall(decimalOf(row.value(QStringLiteral("GUN_TOPLAM"))),
                                              maximum_,
                                              decimalOf(row.value(QStringLiteral("TOPLAM"))))
                            .toDouble());
    });
    // PuantajSatirHesaplari posts the row itself, which leads back here. The flag is up during
    // that second post, so the recompute is not started again; without it the two would call each
    // other endlessly.
    QPuantaj->on.afterPost = [this](SqlDataSet &) {
        if (!posting_.recalculating)
            PuantajSatirHesaplari();
        posting_.recalculating = false;
    };
    // A deleted row no longer counts in the summary, and no recompute follows a delete, so the
    // summary is reread here.
    QPuantaj->on.afterDelete = [this](SqlDataSet &) { reopenDetail(); };

    // An import is the sheet's own change; every row is recomputed after it.
    disconnect(AcExceldenAl, &QAction::triggered, nullptr, nullptr);
    // The disconnect above removes every receiver of the signal, so this handler is the only one
    // left when the action is triggered.
    connect(AcExceldenAl, &QAction::triggered, this, [this] {
        {
            posting_.importing = true;
            // Lowers the flag even when the import throws. The inner block ends before the
            // recompute, so the rows are recomputed with the flag already down.
            const auto imported = qScopeGuard([this] { posting_.importing = false; });
            posting_.asOwnChange([this] { AcExceldenAlExecute(); });
        }
        RecomputePuantajRows(*this, *this);
    });
    // The two grids scroll their days together.
    QScrollBar *rows = grid->view()->horizontalScrollBar();
    QScrollBar *summary = grPuantajDetay->view()->horizontalScrollBar();
    // The two connections do not loop: a scroll bar emits valueChanged only when its value really
    // changes, so the echo stops at once.
    connect(rows, &QScrollBar::valueChanged, summary, &QScrollBar::setValue);
    connect(summary, &QScrollBar::valueChanged, rows, &QScrollBar::setValue);
}

// MIN_KM is fetched as text so that its digits reach Decimal without passing through floating
// point. A value that does not convert gives a maximum of zero.
bool TfrmPuantajCetveliP20::loadStep()
{
    // The maximum is read before the rows, whose calculated fields use it.
    maximum_ = Decimal::fromVariant(
                   QueryScalarDefault(QStringLiteral("SELECT MIN_KM::text FROM DOSYA_POZ WHERE "
                                                     "DOSYA_POZ_ID = :p"),
                                      {}, {{QStringLiteral(":p"), state.PuantajDosyaPozId}}))
                   .value_or(Decimal());
    if (!loadKindSheet(ownFields(), true))
        return false;
    // The sheet marks every holiday, not only the kinds the item chose.
    TatilGunleriTumTurler();
    fuelDeduction_ = LQHakedisPozList->value(QStringLiteral("AKARYAKIT_KESINTI_VAR")).toInt() == 1;
    gReportValues.Item.AkaryakitKesintiVar = fuelDeduction_;
    PnKesinti->setVisible(fuelDeduction_);

    QList<int> fixed;
    for (const QString &field : ownFields())
        fixed.append(QPuantaj->fieldIndex(field));
    const QList<int> days = PuantajDayColumns(*this);
    grid->setBands(
        {{QStringLiteral("Hizmet Açıklaması"), fixed}, {QStringLiteral("Tarihler"), days}});
    auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
    const DisplayFormat shown = numberDisplay(NumberMask);
    // The columns that get a footer sum. The maximum is not among them, because it repeats on
    // every row and its sum would say nothing.
    const QList<int> summed = QList<int>{QPuantaj->fieldIndex(QStringLiteral("GUN_TOPLAM")),
                                         QPuantaj->fieldIndex(QStringLiteral("PLANLANAN")),
                                         QPuantaj->fieldIndex(QStringLiteral("TOPLAM")),
                                         QPuantaj->fieldIndex(QStringLiteral("FARK"))} +
                              days;
    for (int column : summed) {
        model->setDisplayFormat(QPuantaj->fieldNames().at(column), shown);
        grid->setSummary(column, BandedGrid::Summary::Sum);
        grid->setFooterFormat(column, shown);
    }
    model->setDisplayFormat(QStringLiteral("AZAMI_MIKTAR"), shown);
    for (int column : days)
        grid->view()->setColumnWidth(column, DayWidth);
    const int maximumColumn = QPuantaj->fieldIndex(QStringLiteral("AZAMI_MIKTAR"));
    // The width is raised to at least 115 but never reduced, so a wider column stays as it is.
    grid->view()->setColumnWidth(maximumColumn,
                                 qMax(grid->view()->columnWidth(maximumColumn), 115));
    // What the sheet computes is not typed.
    model->setCellEditable([](int, const QString &field) {
        return field.compare(QStringLiteral("GUN_TOPLAM"), Qt::CaseInsensitive) != 0 &&
               field.compare(QStringLiteral("TOPLAM"), Qt::CaseInsensitive) != 0;
    });
    // Comes after the column widths are set, because layOutDetailGrid measures them. The query is
    // opened before the layout, which looks up its columns by name.
    if (fuelDeduction_) {
        reopenDetail();
        layOutDetailGrid();
    }
    return true;
}

void TfrmPuantajCetveliP20::layOutDetailGrid()
{
    auto *model = qobject_cast<SqlDataSetModel *>(grPuantajDetay->sourceModel());
    // The model is made on the first load and reused when the form loads another item.
    if (!model) {
        model = new SqlDataSetModel(qPuantajDetay, grPuantajDetay);
        grPuantajDetay->setModel(model);
    }
    model->setCellEditable([](int, const QString &) { return false; });
    const DisplayFormat shown = numberDisplay(NumberMask);
    const int description = qPuantajDetay->fieldIndex(QStringLiteral("ACIKLAMA"));
    // Adds up the visible own columns only. With widths of 100, 115 and 80 and a row number header
    // of 25, the description becomes 320 wide.
    int fixedWidth = 0;
    for (const QString &field : ownFields())
        if (!grid->isColumnHidden(QPuantaj->fieldIndex(field)))
            fixedWidth += grid->view()->columnWidth(QPuantaj->fieldIndex(field));
    grPuantajDetay->setColumnHidden(qPuantajDetay->fieldIndex(QStringLiteral("SATIRID")), true);
    // The summary's days stand under the sheet's: its description is as wide
    // as the sheet's row numbers and own columns together.
    grPuantajDetay->view()->setColumnWidth(
        description, fixedWidth + grid->view()->verticalHeader()->sizeHint().width());
    QList<int> days;
    // The summary query has day fields up to G_31 whatever the period. With PuantajSonGunFarki at
    // 29 the period has 30 days, so G_30 stays visible and G_31 is hidden.
    for (int day = 1; day <= 31; ++day) {
        const int column = qPuantajDetay->fieldIndex(dayField(day));
        grPuantajDetay->setColumnHidden(column, day > state.PuantajSonGunFarki + 1);
        grPuantajDetay->view()->setColumnWidth(column, DayWidth);
        model->setDisplayFormat(dayField(day), shown);
        days.append(column);
    }
    // The description stays in place while the days scroll along with the sheet above.
    grPuantajDetay->setFixedColumnCount(1);
    grPuantajDetay->setBands(
        {{QStringLiteral("Hizmet Açıklaması"), {description}}, {QStringLiteral("Tarihler"), days}});
    // The sheet's own header names the days for both grids. The grid has a fixed and a scrolling
    // view, so the headers of both have to be hidden.
    grPuantajDetay->header()->hide();
    grPuantajDetay->fixedView()->horizontalHeader()->hide();
    grPuantajDetay->view()->verticalHeader()->hide();
    grPuantajDetay->fixedView()->verticalHeader()->hide();
    grPuantajDetay->footer()->hide();
}

// Does nothing for items without a fuel deduction. Both queries get their parameters, but only the
// summary is opened; the deduction query waits for AcYazdirExecute.
void TfrmPuantajCetveliP20::reopenDetail()
{
    if (!fuelDeduction_)
        return;
    for (SqlDataSet *query : {qPuantajDetay, qPuantajKesinti}) {
        query->setParam(QStringLiteral("h"), gHakedisID);
        query->setParam(QStringLiteral("p"), state.PuantajDosyaPozId);
    }
    ReopenDataSet(*qPuantajDetay);
}

void TfrmPuantajCetveliP20::PuantajSatirHesaplari()
{
    if (QPuantaj->isEmpty())
        return;
    // The cells are collected in the order of the day columns, and one call gives both the figure
    // for GUN_TOPLAM and the one for TOPLAM.
    QVariantList cells;
    for (int column : PuantajDayColumns(*this))
        cells.append(QPuantaj->value(QPuantaj->fieldNames().at(column)));
    const DailyMaximumRowTotals totals = DailyMaximumRowTotalsOf(cells);
    EnsureEdit(*QPuantaj);
    QPuantaj->setValue(QStringLiteral("GUN_TOPLAM"), totals.days.toDouble());
    QPuantaj->setValue(QStringLiteral("TOPLAM"), totals.total.toDouble());
    // Tells the afterPost handler that this post comes from the recompute.
    posting_.recalculating = true;
    PostChecked(*QPuantaj);
    posting_.recalculating = false;
    // Comes last so that the query runs after the new totals have been posted.
    reopenDetail();
}

void TfrmPuantajCetveliP20::kindFieldChanged(const QString &field)
{
    // Changes made in code under asOwnChange, such as an import, are not posted field by field.
    if (posting_.ownChange)
        return;
    // GUN_TOPLAM begins with GUN_ and not G_, so neither it nor TOPLAM matches. The totals written
    // by PuantajSatirHesaplari therefore cause no post from here.
    if (field.startsWith(QLatin1String("G_"), Qt::CaseInsensitive) ||
        field.compare(QStringLiteral("PLAKA"), Qt::CaseInsensitive) == 0 ||
        field.compare(QStringLiteral("ACIKLAMA"), Qt::CaseInsensitive) == 0)
        PostChecked(*QPuantaj);
}

void TfrmPuantajCetveliP20::AcSatirBosaltExecute()
{
    if (ForSelectedPuantajRows(*this, posting_, [this] { SatirBosalt(0); }))
        PuantajSatirHesaplari();
}

QStringList TfrmPuantajCetveliP20::printFields() const
{
    // The three calculated fields, which the sheet works out itself.
    return {QStringLiteral("AZAMI_MIKTAR"), QStringLiteral("PLANLANAN"), QStringLiteral("FARK")};
}

void TfrmPuantajCetveliP20::AcYazdirExecute()
{
    // Set again because gReportValues is shared and may have been changed since this sheet was
    // loaded. The deduction query is reopened before the base class prints, so the report finds
    // current rows.
    gReportValues.Item.AkaryakitKesintiVar = fuelDeduction_;
    qPuantajKesinti->setParam(QStringLiteral("h"), gHakedisID);
    qPuantajKesinti->setParam(QStringLiteral("p"), state.PuantajDosyaPozId);
    ReopenDataSet(*qPuantajKesinti);
    TfrmPuantajCetveliKind::AcYazdirExecute();
}

void TfrmPuantajCetveliP20::AcPuantajAktarExecute()
{
    if (PuantajLockedGuardRefuses())
        return;
    // An edit still open is posted first, so that the sums below include it.
    PostChecked(*QPuantaj);
    DailyMaximumTransferValues transfer;
    transfer.values = PuantajSheetTransferValues(*this);
    // Replaces the total from the common transfer values: this kind transfers the sum of
    // GUN_TOPLAM.
    transfer.values.total = PuantajColumnSum(*QPuantaj, QStringLiteral("GUN_TOPLAM"));
    // The shortfall is worked out for each row and then added up. It is calculated again in
    // Decimal instead of read from FARK, whose value has been turned into a double.
    for (int row = 0; row < QPuantaj->recordCount(); ++row)
        transfer.shortfall += DailyMaximumShortfall(
            decimalOf(QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("GUN_TOPLAM")))),
            maximum_,
            decimalOf(QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("TOPLAM")))));
    transfer.fuelDeduction = fuelDeduction_;
    TransferDailyMaximum(transfer);
    FinishPuantajTransfer(*this);
}

void ShowPuantajCetveliP20(int dosyaPozId, int mode)
{
    // The form is kept between calls, and the QPointer turns null if it has been destroyed in the
    // meantime.
    static QPointer<TfrmPuantajCetveliP20> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
