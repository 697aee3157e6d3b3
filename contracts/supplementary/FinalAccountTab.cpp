/*
 * Shows the final account in a grid with fixed columns and a footer, and lets the user edit it
 * temporarily. open() loads the table, and edits change only that table in memory; leaving edit
 * mode loads it again and so drops them. Changed cells are remembered by position and painted red.
 * fillTotals() puts the column sums into a separate one-row table, loading the account first if
 * that has not been done.
 */
#include "FinalAccountTab.h"

#include "AppExceptionHandler.h"
#include "BandedGrid.h"
#include "EditorDelegates.h"
#include "FinalAccount.h"
#include "MemTable.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"

#include <QAction>
#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// One mask serves the cells, the footer and the number delegate, so an amount looks the same in
// all three.
const QString kAmount = QStringLiteral(",0.00;-₺,0.00");

// The columns before the amounts: the payment's number and date.
constexpr int kFirstAmountColumn = 3;

// Long captions over narrow amounts: two lines, broken at the space nearest
// the middle.
QString twoLines(const QString &title)
{
    // Comparing twice the position with the length avoids halves. In "Bu Hakediş Tutarı", 17
    // characters with spaces at 2 and 10, the distances are 13 and 3, so it breaks before
    // "Tutarı".
    int best = -1;
    for (int i = title.indexOf(QLatin1Char(' ')); i >= 0;
         i = title.indexOf(QLatin1Char(' '), i + 1))
        if (best < 0 || qAbs(2 * i - title.size()) < qAbs(2 * best - title.size()))
            best = i;
    // A caption without a space, or shorter than 16 characters, stays on one line.
    if (best < 0 || title.size() < 16)
        return title;
    return title.left(best) + QLatin1Char('\n') + title.mid(best + 1);
}

QString cellKey(int row, int column)
{
    // Row 3, column 12 gives "3&&&12;;;". The key holds a position, not a payment, so it is valid
    // only until the table is reloaded.
    return QStringLiteral("%1&&&%2;;;").arg(row).arg(column);
}

} // namespace

FinalAccountTab::FinalAccountTab(QObject *queryParent, QWidget *parent)
    : QWidget(parent), grid(new BandedGrid(this)),
      qKesinHesap(new MemTable(FinalAccountColumns(), queryParent)),
      qKesinHesapTop(new MemTable(FinalAccountTotalColumns(), queryParent))
{
    qKesinHesap->setObjectName(QStringLiteral("qKesinHesap"));
    qKesinHesapTop->setObjectName(QStringLiteral("qKesinHesapTop"));
    grid->setObjectName(QStringLiteral("grKesinHesap"));
    const QStringList columns = FinalAccountColumns();
    for (int column = kFirstAmountColumn; column < columns.size(); ++column)
        qKesinHesap->setDisplayFormat(columns[column], numberDisplay(kAmount));
    for (const QString &column : columns)
        qKesinHesap->setColumnTitle(column, twoLines(FinalAccountTitle(column)));
    grid->setModel(qKesinHesap);
    // The payment's number and date stay in sight beside its amounts.
    grid->setFixedColumnCount(qKesinHesap->columnIndex(QStringLiteral("Hakediş Tarihi")) + 1);
    for (const QString &column : FinalAccountHiddenColumns())
        grid->setColumnHidden(qKesinHesap->columnIndex(column), true);
    for (const QString &column : FinalAccountSummedColumns()) {
        const int index = qKesinHesap->columnIndex(column);
        grid->setSummary(index, BandedGrid::Summary::Sum);
        grid->setFooterFormat(index, numberDisplay(kAmount));
    }
    grid->setColumnDelegate(qKesinHesap->columnIndex(QStringLiteral("Hakediş Tarihi")),
                            new DateItemDelegate(grid));
    auto *amounts = new NumberCellDelegate(kAmount, grid);
    for (int column = kFirstAmountColumn; column < columns.size(); ++column)
        grid->setColumnDelegate(column, amounts);
    // Called for each cell and role; an empty result leaves the grid's normal look.
    grid->setCellStyle([this](const QModelIndex &cell, int role) -> QVariant {
        if (!changed_.contains(cellKey(cell.row(), cell.column())))
            return {};
        if (role == Qt::BackgroundRole)
            return QColor(Qt::red);
        if (role == Qt::ForegroundRole)
            return QColor(Qt::white);
        return {};
    });
    AcDuzenlemeyeAc = new QAction(QStringLiteral("Düzenlemeye Aç"), this);
    AcDuzenlemeyeAc->setObjectName(QStringLiteral("AcDuzenlemeyeAc"));
    AcDuzenlemeyeAc->setCheckable(true);
    connect(AcDuzenlemeyeAc, &QAction::toggled, this,
            [this](bool on) { RunGuarded([this, on] { setEditing(on); }); });
    // The fixed columns are a view of their own, so edit triggers, the key filter and the context
    // menu have to be set on both.
    for (QTableView *view : {grid->view(), grid->fixedView()}) {
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->installEventFilter(this);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &at) {
            QMenu menu(this);
            menu.addAction(AcDuzenlemeyeAc);
            menu.exec(view->viewport()->mapToGlobal(at));
        });
    }
    connect(qKesinHesap, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                // One signal may span a block of cells, so it is taken apart column by column.
                for (int column = from.column(); column <= to.column(); ++column)
                    cellsChanged(from.row(), to.row(), column);
            });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
}

void FinalAccountTab::open(int dosyaId, bool goods)
{
    dosyaId_ = dosyaId;
    goods_ = goods;
    changed_.clear();
    // Stays false if the load throws, so that fillTotals() tries again instead of summing a
    // half-filled table.
    open_ = false;
    {
        loading_ = true;
        // Resets the flag on an exception too; otherwise cellsChanged() would ignore every later
        // edit.
        const auto done = qScopeGuard([this] { loading_ = false; });
        LoadFinalAccount(dosyaId, goods, *qKesinHesap);
    }
    open_ = true;
    grid->view()->resizeColumnsToContents();
}

void FinalAccountTab::fillTotals()
{
    // Once loaded, the table is summed as it stands, including the user's edits and added rows.
    if (!open_)
        open(dosyaId_, goods_);
    // The single row is reused, so repeated calls overwrite the totals instead of adding rows.
    if (qKesinHesapTop->rowCount() == 0)
        qKesinHesapTop->appendRow({});
    const QStringList sums = FinalAccountSummedColumns();
    const QStringList totals = FinalAccountTotalColumns();
    for (int i = 0; i < sums.size(); ++i)
        qKesinHesapTop->setValue(0, totals[i], QVariant::fromValue(qKesinHesap->sum(sums[i])));
}

bool FinalAccountTab::isEditing() const
{
    return AcDuzenlemeyeAc->isChecked();
}

void FinalAccountTab::setEditing(bool on)
{
    {
        // setEditing() is itself the handler of toggled, so a direct call must set the check mark
        // silently or it would run a second time.
        const QSignalBlocker quiet(AcDuzenlemeyeAc);
        AcDuzenlemeyeAc->setChecked(on);
    }
    for (QTableView *view : {grid->view(), grid->fixedView()})
        view->setEditTriggers(on ? QAbstractItemView::AllEditTriggers
                                 : QAbstractItemView::NoEditTriggers);
    if (on)
        return;
    changed_.clear();
    // Reloading from the database discards edited values and the rows added with Insert.
    open(dosyaId_, goods_);
}

void FinalAccountTab::cellsChanged(int firstRow, int lastRow, int column)
{
    // Values written by a load are not the user's changes, even when open() is called during
    // editing.
    if (loading_ || !isEditing())
        return;
    for (int row = firstRow; row <= lastRow; ++row) {
        const QString key = cellKey(row, column);
        if (!changed_.contains(key))
            changed_.append(key);
    }
}

// Insert adds a row of the user's own to the list being edited.
void FinalAccountTab::appendUserRow()
{
    // The hidden AddedByUser column marks the row as the user's. It has no HAKEDIS_ID, and nothing
    // here computes its amounts.
    const int row = qKesinHesap->appendRow({{QStringLiteral("AddedByUser"), 1}});
    grid->view()->setCurrentIndex(
        qKesinHesap->index(row, qKesinHesap->columnIndex(QStringLiteral("Hakediş No"))));
}

bool FinalAccountTab::eventFilter(QObject *watched, QEvent *event)
{
    // Insert counts only in edit mode; otherwise the key goes on to the view as usual.
    if ((watched == grid->view() || watched == grid->fixedView()) &&
        event->type() == QEvent::KeyPress && isEditing() &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        RunGuarded([this] { appendUserRow(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
