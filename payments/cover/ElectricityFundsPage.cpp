/*
 * Shows the fees and funds of an electricity cover in a grid and lets the user add, edit, store
 * and delete the one manual line. Rows come from the cover's CoverElectricity object; typing stays
 * in the table, marked by pending_, until PostUserLine saves it. Saving or deleting a stored line
 * refreshes the cover, refills the table and then signals the change. While lBasliyor is set, the
 * page's own table changes aren't taken for typing, and adding or deleting is ignored.
 * FundUserLine decides what may be added, edited, stored or deleted.
 */
#include "ElectricityFundsPage.h"

#include "AppExceptionHandler.h"
#include "BandedGrid.h"
#include "CoverSheet.h"
#include "Dialogs.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kAmount = QStringLiteral(",0.00");

const QString kSiraNo = QStringLiteral("SIRA_NO");
const QString kSiraKod = QStringLiteral("SIRA_KOD");
const QString kTanim = QStringLiteral("TANIM");
const QString kAciklama = QStringLiteral("ACIKLAMA");
const QString kBuHak = QStringLiteral("BU_HAK_TUTARI");
const QString kOnHak = QStringLiteral("ON_HAK_KUMULATIF");
const QString kBuHakKum = QStringLiteral("BU_HAK_KUMULATIF");
const QString kManuel = QStringLiteral("MANUEL");

FundUserLine::Column columnOf(const QString &name)
{
    using C = FundUserLine::Column;
    if (name == kTanim)
        return C::Tanim;
    if (name == kAciklama)
        return C::Aciklama;
    if (name == kBuHak)
        return C::BuHakTutari;
    if (name == kOnHak)
        return C::OnHakKumulatif;
    if (name == kBuHakKum)
        return C::BuHakKumulatif;
    // Any other name lands here, so SIRA_NO and MANUEL are judged by the same editing rule as
    // SIRA_KOD.
    return C::Kod;
}

Decimal decimalOf(const QVariant &value)
{
    // An empty or unconvertible cell counts as a default Decimal instead of failing.
    return Decimal::fromVariant(value).value_or(Decimal());
}

// The counterpart of FundTable::fundRow: a field added to one must be added to the other, or it is
// lost between the table and FundRow. The manual flag travels as 1 or 0.
QVariantMap valuesOf(const FundRow &r)
{
    return {{kSiraNo, r.siraNo},
            {kSiraKod, r.siraKod},
            {kTanim, r.tanim},
            {kAciklama, r.aciklama},
            {kBuHak, QVariant::fromValue(r.buHakTutari)},
            {kOnHak, QVariant::fromValue(r.onHakKumulatif)},
            {kBuHakKum, QVariant::fromValue(r.buHakKumulatif)},
            {kManuel, r.manuel ? 1 : 0}};
}

// A key an open cell editor let through (Enter) is the editor's, not the
// grid's: the editors are the viewport's children, shown while open.
bool hasOpenEditor(const QTableView &view)
{
    const QList<QWidget *> children =
        view.viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    return std::any_of(children.begin(), children.end(), [&view](const QWidget *child) {
        return child->isVisibleTo(view.viewport());
    });
}

} // namespace

FundTable::FundTable(QObject *parent)
    : MemTable({kSiraNo, kSiraKod, kTanim, kAciklama, kBuHak, kOnHak, kBuHakKum, kManuel}, parent)
{
    setObjectName(QStringLiteral("mDagitimBedeliveFonlar"));
    setColumnTitle(kSiraKod, QStringLiteral("Kod"));
    setColumnTitle(kTanim, QStringLiteral("Tanım"));
    setColumnTitle(kAciklama, QStringLiteral("Açıklama"));
    setColumnTitle(kBuHak, QStringLiteral("Bu Hakediş Tutarı"));
    setColumnTitle(kOnHak, QStringLiteral("Önceki Hakediş Kümülatif Toplam"));
    setColumnTitle(kBuHakKum, QStringLiteral("Bu Hakediş Kümülatif Toplam"));
    for (const QString &column : {kBuHak, kOnHak, kBuHakKum})
        setDisplayFormat(column, numberDisplay(kAmount));
}

FundRow FundTable::fundRow(int row) const
{
    FundRow r;
    r.siraNo = value(row, kSiraNo).toInt();
    r.siraKod = value(row, kSiraKod).toString();
    r.tanim = value(row, kTanim).toString();
    r.aciklama = value(row, kAciklama).toString();
    r.buHakTutari = decimalOf(value(row, kBuHak));
    r.onHakKumulatif = decimalOf(value(row, kOnHak));
    r.buHakKumulatif = decimalOf(value(row, kBuHakKum));
    r.manuel = value(row, kManuel).toInt() == 1;
    return r;
}

Qt::ItemFlags FundTable::flags(const QModelIndex &index) const
{
    // The base class's editable flag is cleared first, so a cell takes typing only if the table is
    // writable and FundUserLine allows that column. The row being inserted is passed as a special
    // case, because the rule may depend on it.
    Qt::ItemFlags flags = MemTable::flags(index) & ~Qt::ItemIsEditable;
    if (index.isValid() && !readOnly_ &&
        FundUserLine::editable(fundRow(index.row()), columnOf(columns().at(index.column())),
                               index.row() == insertingRow_))
        flags |= Qt::ItemIsEditable;
    return flags;
}

ElectricityFundsPage::ElectricityFundsPage(CoverSheet &cover, QWidget *parent)
    : QWidget(parent), grElk(new BandedGrid(this)), mDagitimBedeliveFonlar(new FundTable(this)),
      cover_(cover)
{
    setObjectName(QStringLiteral("TSSayfa5"));
    setWindowTitle(QStringLiteral("Dağıtım Bedeli ve Fonlar"));
    grElk->setObjectName(QStringLiteral("grElk"));
    grElk->setModel(mDagitimBedeliveFonlar);
    for (const QString &hidden : {kSiraNo, kManuel})
        grElk->setColumnHidden(mDagitimBedeliveFonlar->columnIndex(hidden), true);
    const int amount = mDagitimBedeliveFonlar->columnIndex(kBuHak);
    grElk->setSummary(amount, BandedGrid::Summary::Sum);
    grElk->setFooterFormat(amount, numberDisplay(kAmount));
    auto *amounts = new NumberCellDelegate(kAmount, grElk);
    for (const QString &column : {kBuHak, kOnHak, kBuHakKum})
        grElk->setColumnDelegate(mDagitimBedeliveFonlar->columnIndex(column), amounts);
    // The write permission is read once, here; the table's flag isn't updated later by this page.
    mDagitimBedeliveFonlar->setReadOnly(!cover_.mayWrite());
    // The grid consists of two views, and both need the triggers and the key filter so that keys
    // work the same whichever has the focus.
    for (QTableView *view : {grElk->view(), grElk->fixedView()}) {
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
        view->installEventFilter(this);
    }
    connect(mDagitimBedeliveFonlar, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from) {
                // Changes made while the page itself fills or adds rows, and changes to lines that
                // aren't manual, don't count as typing.
                if (lBasliyor || !mDagitimBedeliveFonlar->fundRow(from.row()).manuel)
                    return;
                pending_ = true;
                // A user line carries nothing over: its cumulative is its own.
                const QScopeGuard done([this] { lBasliyor = false; });
                // The setValue below changes the table and can raise dataChanged again; the flag
                // stops this handler from re-entering. Typing 150.00 as this payment's amount thus
                // sets the cumulative to 150.00 once.
                lBasliyor = true;
                mDagitimBedeliveFonlar->setValue(
                    from.row(), kBuHakKum, mDagitimBedeliveFonlar->value(from.row(), kBuHak));
            });
    connect(grElk->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                // Leaving the user line stores it. The selection has already moved by then, and a
                // refusal doesn't move it back: the line stays pending and can be posted again
                // with Enter.
                if (pending_ && previous.isValid() && previous.row() == manualRow())
                    RunGuarded([this] { PostUserLine(); });
            });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grElk);
    FillFundTable();
}

void ElectricityFundsPage::FillFundTable()
{
    // Resets the flag on every way out, including an exception; otherwise the page would go on
    // ignoring typing, Insert and Delete.
    const QScopeGuard done([this] { lBasliyor = false; });
    lBasliyor = true;
    // Cleared before the rows go, because emptying the table can move the current row, and the
    // row-change handler must not post a line that is being discarded.
    pending_ = false;
    mDagitimBedeliveFonlar->setInsertingRow(-1);
    mDagitimBedeliveFonlar->clear();
    // Without an electricity part the table simply stays empty.
    if (CoverElectricity *funds = cover_.electricity())
        for (const FundRow &row : funds->FillFundTable())
            mDagitimBedeliveFonlar->appendRow(valuesOf(row));
    grElk->view()->resizeColumnsToContents();
}

// Returns the first manual row, or -1 when there is none. Look it up again after each refill,
// since row numbers don't outlive one.
int ElectricityFundsPage::manualRow() const
{
    for (int row = 0; row < mDagitimBedeliveFonlar->rowCount(); ++row)
        if (mDagitimBedeliveFonlar->fundRow(row).manuel)
            return row;
    return -1;
}

namespace {

std::vector<FundRow> linesOf(const FundTable &table)
{
    std::vector<FundRow> rows;
    for (int row = 0; row < table.rowCount(); ++row)
        rows.push_back(table.fundRow(row));
    return rows;
}

} // namespace

void ElectricityFundsPage::addUserLine()
{
    if (!cover_.mayWrite() || lBasliyor)
        return;
    const std::vector<FundRow> rows = linesOf(*mDagitimBedeliveFonlar);
    if (!FundUserLine::canAdd(rows))
        return;
    const QScopeGuard done([this] { lBasliyor = false; });
    lBasliyor = true;
    const int row = mDagitimBedeliveFonlar->appendRow(valuesOf(FundUserLine::newRow(rows)));
    // Marks the row as not yet stored: the editing rule sees it as new, and deleteLine can drop it
    // without touching the stored figures.
    mDagitimBedeliveFonlar->setInsertingRow(row);
    // Set even before anything is typed, so that Enter or leaving the row puts the new line
    // through the posting checks.
    pending_ = true;
    grElk->view()->setCurrentIndex(
        grElk->view()->model()->index(row, mDagitimBedeliveFonlar->columnIndex(kTanim)));
}

// With nothing pending there is nothing to refuse, so the result is true. On a refusal the row and
// pending_ are left alone and the user can correct the entry.
bool ElectricityFundsPage::PostUserLine()
{
    const int row = manualRow();
    if (!pending_ || row < 0)
        return true;
    const FundRow line = mDagitimBedeliveFonlar->fundRow(row);
    const QString refusal = FundUserLine::postError(line.tanim, line.buHakTutari);
    if (!refusal.isEmpty()) {
        DlgWarning(refusal);
        return false;
    }
    cover_.electricity()->SaveUserLine(line.tanim, line.buHakTutari,
                                       cover_.record().buHakedisTutari);
    // The refill clears pending_, so moving the current cell afterwards can't post the line a
    // second time; it also rebuilds the rows, hence the new lookup below.
    recomputed();
    const int stored = manualRow();
    grElk->view()->setCurrentIndex(
        grElk->view()->model()->index(stored, mDagitimBedeliveFonlar->columnIndex(kSiraKod)));
    return true;
}

void ElectricityFundsPage::deleteLine()
{
    const int row = grElk->view()->currentIndex().row();
    if (row < 0 || !cover_.mayWrite() || lBasliyor)
        return;
    const FundRow line = mDagitimBedeliveFonlar->fundRow(row);
    const QString refusal = FundUserLine::deleteError(line);
    if (!refusal.isEmpty()) {
        DlgWarning(refusal);
        return;
    }
    if (!AskYesNo(FundUserLine::deleteQuestion()))
        return;
    // A line that was never stored disappears with a refill from the stored figures; no
    // recomputation or signal is needed.
    if (row == mDagitimBedeliveFonlar->insertingRow()) {
        FillFundTable();
        return;
    }
    cover_.electricity()->ClearUserLine(cover_.record().buHakedisTutari);
    recomputed();
}

void ElectricityFundsPage::recomputed()
{
    // The order matters: the cover is refreshed before the table reads from it, and listeners are
    // told last, when both are up to date.
    cover_.RefreshElectricity();
    FillFundTable();
    emit fundsChanged();
}

bool ElectricityFundsPage::eventFilter(QObject *watched, QEvent *event)
{
    auto *view = qobject_cast<QTableView *>(watched);
    // With a cell editor open, Delete and Enter must act on the text being typed, not on the line,
    // so these keys pass through.
    if ((view == grElk->view() || view == grElk->fixedView()) &&
        event->type() == QEvent::KeyPress && !hasOpenEditor(*view)) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Insert:
            RunGuarded([this] { addUserLine(); });
            return true;
        case Qt::Key_Delete:
            RunGuarded([this] { deleteLine(); });
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With no typing to store, Enter keeps the view's normal behaviour.
            if (!pending_)
                break;
            RunGuarded([this] { PostUserLine(); });
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
