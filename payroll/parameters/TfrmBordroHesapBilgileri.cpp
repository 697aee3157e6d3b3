/*
 * Builds a modal viewer whose first tab is the premium-rate pivot and whose other tabs each show
 * one entry of ParameterLists(). The constructor loads every table once; after that a change of
 * year or tab only sets a filter on the table of the tab in front. Tab, table, grid and list
 * definition are matched purely by position, with the tabs one ahead because of the pivot.
 * ShowBordroHesapBilgileri opens the form for the current year and frees it after the dialog
 * closes.
 */
#include "TfrmBordroHesapBilgileri.h"

#include "ActionButton.h"
#include "AppExceptionHandler.h"
#include "BandedGrid.h"
#include "FormHelpers.h"
#include "MemTable.h"
#include "NumberDisplay.h"
#include "ParameterLists.h"
#include "PremiumRatePivot.h"
#include "TdmStyles.h"

#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kAmountMask = QStringLiteral(",0.00");

// Shared by the pivot's inner view and the plain list grids, so that both refuse editing and
// select whole rows.
void readOnly(QTableView *view)
{
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
}

} // namespace

TfrmBordroHesapBilgileri::TfrmBordroHesapBilgileri(int currentYear)
{
    setObjectName(QStringLiteral("frmBordroHesapBilgileri"));
    setWindowTitle(QStringLiteral("Bordro Hesabında Kullanılacak Tutarlar ve Oranlar"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 47);
    resize(900, 560);

    cbYil = new QComboBox(this);
    cbYil->setObjectName(QStringLiteral("cbYil"));
    cbYil->addItems(YearChoices(currentYear));
    // Entry 0 is the empty one, so entry 1 is the current year.
    cbYil->setCurrentIndex(1);
    pcListeler = new QTabWidget(this);
    pcListeler->setObjectName(QStringLiteral("pcListeler"));
    pcListeler->setUsesScrollButtons(true);

    // The pivot must be added before the lists, since filterActiveTab takes tab 0 for it and
    // subtracts one to find a list.
    buildPremiumTab();
    for (int index = 0; index < ParameterLists().size(); ++index)
        buildListTab(index);

    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("Yıl"), this));
    yearRow->addWidget(cbYil);
    yearRow->addStretch(1);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(yearRow);
    layout->addWidget(pcListeler, 1);
    layout->addLayout(ActionRow({}, {acClose}, this));

    // Connected only after the tabs exist: adding the first tab already changes the current index.
    // Both handlers run inside RunGuarded because Qt does not support exceptions leaving a slot.
    connect(cbYil, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { filterActiveTab(); }); });
    connect(pcListeler, &QTabWidget::currentChanged, this,
            [this] { RunGuarded([this] { filterActiveTab(); }); });
}

std::optional<int> TfrmBordroHesapBilgileri::chosenYear() const
{
    bool number = false;
    // The empty entry fails to parse as a number, and that failure is what stands for no year.
    const int year = cbYil->currentText().toInt(&number);
    return number ? std::optional<int>(year) : std::nullopt;
}

void TfrmBordroHesapBilgileri::buildPremiumTab()
{
    mdPrimOranlari = new MemTable({}, this);
    mdPrimOranlari->setObjectName(QStringLiteral("mdPrimOranlari"));
    FillPremiumPivot(*mdPrimOranlari, ReadPremiumRates());
    mdPrimOranlari->setColumnTitle(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"));
    // The sets count from 1 here because the number is part of the column names FillPremiumPivot
    // writes, IsverenPayi1 to IsciPayi3.
    for (int set = 1; set <= 3; ++set) {
        const QString employer = QStringLiteral("IsverenPayi%1").arg(set);
        const QString employee = QStringLiteral("IsciPayi%1").arg(set);
        mdPrimOranlari->setColumnTitle(employer, QStringLiteral("İşveren Payı %"));
        mdPrimOranlari->setColumnTitle(employee, QStringLiteral("İşçi Payı %"));
        mdPrimOranlari->setDisplayFormat(employer, numberDisplay(kAmountMask));
        mdPrimOranlari->setDisplayFormat(employee, numberDisplay(kAmountMask));
    }

    grPrimOranlari = new BandedGrid(this);
    grPrimOranlari->setObjectName(QStringLiteral("grPrimOranlari"));
    grPrimOranlari->setModel(mdPrimOranlari);
    // The description column gets a band without a caption. The share bands then take columns in
    // pairs: set 0 covers 1 and 2, set 1 covers 3 and 4, set 2 covers 5 and 6, which relies on the
    // order of PremiumPivotColumns().
    QList<BandedHeader::Band> bands{{QString(), {0}}};
    const QStringList captions = PremiumPivotBands();
    for (int set = 0; set < captions.size(); ++set)
        bands.append({captions[set], {1 + 2 * set, 2 + 2 * set}});
    grPrimOranlari->setBands(bands);
    // Hidden but kept in the model, since PremiumPivotRowKind reads the stored description to
    // style a row.
    grPrimOranlari->setColumnHidden(mdPrimOranlari->columnIndex(QStringLiteral("Aciklama2")), true);
    grPrimOranlari->setColumnHidden(mdPrimOranlari->columnIndex(QStringLiteral("Status")), true);
    grPrimOranlari->setCellStyle([this](const QModelIndex &cell, int role) -> QVariant {
        const PremiumRowKind kind = PremiumPivotRowKind(*mdPrimOranlari, cell.row());
        if (kind == PremiumRowKind::Total && role == Qt::ForegroundRole)
            return QColor(Qt::red);
        if (kind == PremiumRowKind::Heading && role == Qt::BackgroundRole)
            return QColor(0xE4, 0xEA, 0xF2);
        if (kind != PremiumRowKind::Detail && role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    });
    readOnly(grPrimOranlari->view());
    grPrimOranlari->footer()->hide();
    grPrimOranlari->view()->setColumnWidth(0, 420);
    for (int column = 1; column <= 6; ++column)
        grPrimOranlari->view()->setColumnWidth(column, 120);
    pcListeler->addTab(grPrimOranlari, QStringLiteral("SGK Prim Oranları"));
}

void TfrmBordroHesapBilgileri::buildListTab(int index)
{
    const ParameterList &list = ParameterLists().at(index);
    auto *table = new MemTable({}, this);
    table->setObjectName(QStringLiteral("md") + list.name);
    LoadParameterList(list, *table);
    auto *grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("gr") + list.name);
    grid->setModel(table);
    readOnly(grid);
    // Everything is hidden first, so a column the query returns but the list does not name stays
    // out of sight and can still serve the year filter.
    for (int column = 0; column < table->columnCount(); ++column)
        grid->setColumnHidden(column, true);
    int shownAt = 0;
    for (const ShownColumn &shown : list.shown) {
        const int column = table->columnIndex(shown.column);
        table->setColumnTitle(shown.column, shown.title);
        if (shown.amount)
            table->setDisplayFormat(shown.column, numberDisplay(kAmountMask));
        grid->setColumnHidden(column, false);
        // moveSection works on visual positions while column is the model's index, hence the
        // lookup on each round. Each shown column moves to the next place from the left, so the
        // grid follows the order of list.shown whatever order the query has.
        grid->horizontalHeader()->moveSection(grid->horizontalHeader()->visualIndex(column),
                                              shownAt++);
    }
    // Sized to every row, also those a year hides, and never narrower than
    // an amount of millions.
    grid->resizeColumnsToContents();
    for (const ShownColumn &shown : list.shown) {
        const int column = table->columnIndex(shown.column);
        grid->setColumnWidth(column, qMax(grid->columnWidth(column), 130));
    }
    // Appended together with the tab, so that lists[i], grids[i] and tab i + 1 belong to the same
    // definition.
    lists.append(table);
    grids.append(grid);
    pcListeler->addTab(grid, list.caption);
}

void TfrmBordroHesapBilgileri::filterActiveTab()
{
    // The premium-rate pivot is the first tab and follows no year.
    const int index = pcListeler->currentIndex() - 1;
    if (index < 0)
        return;
    // Only the tab in front is filtered. Other tables keep their earlier filter until their tab is
    // shown, when the tab change brings them up to date.
    lists[index]->setFilter(YearFilter(ParameterLists().at(index), chosenYear()));
}

void ShowBordroHesapBilgileri()
{
    // Static so that the pointer outlives the call; QPointer turns null by itself once the form is
    // destroyed.
    static QPointer<TfrmBordroHesapBilgileri> form;
    OpenFormOnce(form, QDate::currentDate().year());
    // The guard frees the form on every way out, also when exec() throws.
    const auto release = qScopeGuard([] { FreeFormVar(form); });
    form->exec();
}
