/*
 * Runs a vehicle sheet whose days are marks or numbers and whose vehicles can be swapped within
 * the period. The constructor wraps the data set's handlers, loadStep fills item_ and memTatil_,
 * and nearly all later calculation, painting and printing reads those two. A row's part in a swap
 * is derived from its start and end dates; the symbol, the row colour, the menu and the protection
 * of swapped rows all follow from it. Swaps are applied and cancelled by row ID outside the data
 * set, so each one ends in reloadAndRecompute.
 */
#include "TfrmPuantajCetveliP12.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "BandedHeader.h"
#include "DbHelpers.h"
#include "DialogPresenter.h"
#include "Dialogs.h"
#include "ImageComboDelegate.h"
#include "NumberCellDelegate.h"
#include "ReportCall.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmAracDegisimi.h"
#include "VehicleSwap.h"

#include <QAction>
#include <QBrush>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A field calculated from the row's dates; it is added to the data set in the constructor and used
// like a column of the grid.
const QString Symbol = QStringLiteral("calcSembol");
constexpr int DayWidth = 40;

QString dayField(int day)
{
    // Days count from 1: day 1 is G_1, so loops over a zero-based index pass k + 1.
    return QStringLiteral("G_%1").arg(day);
}

// The row styles of a swap chain, by the symbol: out, in and out, in.
QColor chainColour(int symbol)
{
    switch (symbol) {
    case 1:
        return QColor(0xF4, 0xC7, 0xC3); // styArac1
    case 2:
        return QColor(0xFF, 0xE8, 0xA8); // styArac2
    case 3:
        return QColor(0xC8, 0xE6, 0xC9); // styArac3
    default:
        // An invalid colour tells the cell style to leave the background alone.
        return {};
    }
}

bool confirmCancel()
{
    DialogRequest request;
    request.family = DialogFamily::SystemBox;
    request.title = CancelSwapTitle();
    request.text = CancelSwapQuestion();
    request.icon = IconQuestion;
    request.buttonSet = 1;
    request.defaultButton = 1;
    // Only an explicit yes confirms; any other result, such as closing the box, leaves the swap as
    // it is.
    return dialogPresenter()->present(request).result == mrYes;
}

} // namespace

TfrmPuantajCetveliP12::TfrmPuantajCetveliP12(QWidget *parent) : TfrmPuantajCetveliKind(12, parent)
{
    auto action = [this](const char *name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        addAction(a);
        return a;
    };
    AcSatirBosalt = action("AcSatirBosalt", QStringLiteral("Satır Boşalt"));
    AcSatirDoldur = action("AcSatirDoldur", QStringLiteral("Satır Doldur"));
    AcSatirIslemleri = action("AcSatirIslemleri", QStringLiteral("Satır İşlemleri"));
    auto *rowMenu = new QMenu(this);
    rowMenu->addActions({AcSatirBosalt, AcSatirDoldur, AcSatiriTekrarEt});
    AcSatirIslemleri->setMenu(rowMenu);
    AcAracDegisimi = action("AcAracDegisimi", QStringLiteral("Araç Değişimi"));
    AcAracDegisimiIptal = action("AcAracDegisimiIptal", QStringLiteral("Araç Değişimi İptal Et"));
    AcGercekGunHesabi = action("btnGercekGunHesabi", QStringLiteral("Gerçek Gün Hesabı"));
    // Being checkable, the action has already switched when its handler runs, which reads the new
    // state from it.
    AcGercekGunHesabi->setCheckable(true);
    AcHakedisKopyala =
        action("AcHakedisKopyala", QStringLiteral("Önceki Hakediş Miktarını Kopyala"));
    AcAra = action("AcAra", QStringLiteral("Ara"));

    // Wraps a handler so that an AppError ends in a message box. Qt does not support exceptions
    // passing through a signal's delivery, so actions whose handlers may throw one are connected
    // through this wrapper.
    auto guarded = [this](void (TfrmPuantajCetveliP12::*handler)()) {
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const AppError &error) {
                ErrorBox(error.message());
            }
        };
    };
    connect(AcSatirBosalt, &QAction::triggered, this,
            guarded(&TfrmPuantajCetveliP12::AcSatirBosaltExecute));
    connect(AcSatirDoldur, &QAction::triggered, this,
            guarded(&TfrmPuantajCetveliP12::AcSatirDoldurExecute));
    connect(AcAracDegisimi, &QAction::triggered, this,
            guarded(&TfrmPuantajCetveliP12::AcAracDegisimiExecute));
    connect(AcAracDegisimiIptal, &QAction::triggered, this,
            guarded(&TfrmPuantajCetveliP12::AcAracDegisimiIptalExecute));
    connect(AcGercekGunHesabi, &QAction::triggered, this,
            guarded(&TfrmPuantajCetveliP12::btnGercekGunHesabiClick));
    connect(AcHakedisKopyala, &QAction::triggered, this,
            guarded(&TfrmPuantajCetveliP12::AcHakedisKopyalaExecute));
    connect(AcAra, &QAction::triggered, this, &TfrmPuantajCetveliP12::AcAraExecute);
    addSheetMenuActions({AcGercekGunHesabi, AcSatirIslemleri, AcAracDegisimi, AcAracDegisimiIptal,
                         AcHakedisKopyala});

    // "Plaka" and "Ara" above the grid.
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Plaka"), clientArea()));
    edArama = new QLineEdit(clientArea());
    edArama->setObjectName(QStringLiteral("edArama"));
    edArama->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 12);
    search->addWidget(edArama);
    auto *find = new QPushButton(AcAra->text(), clientArea());
    find->setObjectName(QStringLiteral("btnAra"));
    // The button and the Enter key both trigger the action, so there is a single search path.
    connect(find, &QPushButton::clicked, AcAra, &QAction::trigger);
    connect(edArama, &QLineEdit::returnPressed, AcAra, &QAction::trigger);
    search->addWidget(find);
    search->addStretch();
    auto *layout = qobject_cast<QVBoxLayout *>(clientArea()->layout());
    // Inserting at the grid's own index pushes the grid down one place.
    layout->insertLayout(layout->indexOf(grid), search);

    QPuantaj->addCalculatedField(Symbol, [](const DataRow &row) {
        return VehicleRowSymbol(
            VehicleRowRoleOf(row.value(QStringLiteral("GOREV_BITIS_TARIHI")),
                             row.value(QStringLiteral("GOREV_BASLAMA_TARIHI"))));
    });
    // Copied before the handler is replaced: the new one calls it first and then adds its own
    // defaults.
    const auto frameKeys = QPuantaj->on.newRecord;
    QPuantaj->on.newRecord = [this, frameKeys](SqlDataSet &rows) {
        // A locked or archived sheet gets no defaults at all, not even the frame's keys.
        if (PuantajLockedOrArchived())
            return;
        // The defaults are no typing: the row posts when the user leaves it.
        posting_.asOwnChange([&] {
            frameKeys(rows);
            rows.setValue(QStringLiteral("BIRIM"),
                          LQHakedisPozList->value(QStringLiteral("BIRIM")));
            fillNewRowDays(rows);
        });
    };
    // The frame's typing rules first, then the post of a typed value.
    const auto frameTyping = QPuantaj->on.fieldChanged;
    WirePuantajPosting(*this, *this, {QStringLiteral("PLAKA"), QStringLiteral("ACIKLAMA")},
                       posting_);
    // Read back only after WirePuantajPosting has run, so it holds what that call left in place,
    // while frameTyping was copied before it. Swapping these steps would change which rules run.
    const auto posting = QPuantaj->on.fieldChanged;
    QPuantaj->on.fieldChanged = [frameTyping, posting](SqlDataSet &rows, const QString &field) {
        frameTyping(rows, field);
        posting(rows, field);
    };
    // A swapped row leaving the sheet takes its chain's swap with it when the
    // user agrees; the other rows change once the row is gone.
    QPuantaj->on.beforeDelete = [this](SqlDataSet &rows) {
        // Ids left over from an earlier delete must not reach afterDelete.
        chainOfDeleted_.clear();
        // No question is asked when the selection covers the whole sheet, as no row would remain
        // to be set right, nor for a row outside any swap. Returning here leaves the chain empty,
        // so afterDelete does nothing; the delete itself is not stopped by it.
        if (grid->selectedRows().size() >= rows.recordCount() ||
            VehicleRowRoleOf(rows.value(QStringLiteral("GOREV_BITIS_TARIHI")),
                             rows.value(QStringLiteral("GOREV_BASLAMA_TARIHI"))) ==
                VehicleRowRole::Plain ||
            !confirmCancel())
            return;
        // The chain is looked up now, while the row can still be found by its ID. mid(1) leaves
        // out the first entry, and the rest waits for afterDelete.
        chainOfDeleted_ = VehicleSwapChainOf(rows.value(QStringLiteral("ID")).toInt()).mid(1);
    };
    QPuantaj->on.afterDelete = [this](SqlDataSet &) {
        if (chainOfDeleted_.isEmpty())
            return;
        try {
            // The exchange empties the member before the call, so even a failing call leaves no
            // ids behind for the next delete.
            ClearVehicleSwaps(std::exchange(chainOfDeleted_, {}));
        } catch (const AppError &error) {
            ErrorBox(error.message());
        }
        // Queued, so that the data set is reopened from the event loop and not from within its own
        // delete handler. The ID is read when the call runs, and so belongs to the row that is
        // current by then. The reload is queued after an error too.
        QMetaObject::invokeMethod(
            this, [this] { reloadAndRecompute(QPuantaj->value(QStringLiteral("ID"))); },
            Qt::QueuedConnection);
    };
    // The menu depends on the current row's part in a swap, so each move to another row sets it
    // again.
    connect(QPuantaj, &SqlDataSet::currentChanged, this,
            &TfrmPuantajCetveliP12::dxBarPopupMenu1Popup);
    grid->setCellStyle([this](const QModelIndex &source, int role) -> QVariant {
        // Bold marks the rows counted by real days; the background colour below marks the swap, so
        // a row can show both.
        if (role == Qt::FontRole &&
            QPuantaj->valueAt(source.row(),
                              QPuantaj->fieldIndex(QStringLiteral("GERCEK_GUN_HESABI")))
                    .toInt() == 1) {
            QFont bold = font();
            bold.setBold(true);
            return bold;
        }
        if (role == Qt::BackgroundRole) {
            const QColor colour = chainColour(symbolOf(source.row()).toInt());
            if (colour.isValid())
                return QBrush(colour);
        }
        // An empty value leaves the role to the grid's default look.
        return {};
    });
}

QVariant TfrmPuantajCetveliP12::symbolOf(int row) const
{
    // The same rule as the calculated field, but for any row by index and without moving the
    // current row. Callers take a null symbol as a row outside any swap.
    return VehicleRowSymbol(VehicleRowRoleOf(
        QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("GOREV_BITIS_TARIHI"))),
        QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("GOREV_BASLAMA_TARIHI")))));
}

bool TfrmPuantajCetveliP12::loadStep()
{
    if (!loadKindSheet({Symbol, QStringLiteral("PLAKA"), QStringLiteral("BIRIM"),
                        QStringLiteral("TOPLAM"), QStringLiteral("ACIKLAMA")},
                       true))
        return false;
    // A replacement starting after the period serves the next one.
    QPuantaj->setFilter([end = state.PuantajBitTarihi](const DataRow &row) {
        // With a period ending on 31.03, a start on 31.03 stays visible and one on 01.04 is
        // hidden; rows without a start always stay. The end is captured by value, so each load has
        // to set the filter anew.
        const QVariant start = row.value(QStringLiteral("GOREV_BASLAMA_TARIHI"));
        return start.isNull() || start.toDate() <= end;
    });

    // item_ has to be complete before VehicleMonthDays takes it below, and before any row total is
    // calculated.
    item_.birim = LQHakedisPozList->value(QStringLiteral("BIRIM")).toString();
    item_.method = LQHakedisPozList->value(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI")).toInt();
    item_.periodEnd = state.PuantajBitTarihi;
    const int layout = QueryScalarDefault(QStringLiteral("SELECT PUANTAJSECIM FROM DOSYA_POZ "
                                                         "WHERE DOSYA_POZ_ID = :p"),
                                          1, {{QStringLiteral(":p"), state.PuantajDosyaPozId}})
                           .toInt();
    // Any value other than 2 is treated as layout 1, which is also the default when the query
    // gives nothing.
    item_.layout = layout == 2 ? 2 : 1;
    state.PuantajAyGunSayisi = VehicleMonthDays(item_);
    // Set before showDayCells, which picks the editors of the day columns by it.
    memTatil_ = holidayColumns();
    showDayCells();
    dxBarPopupMenu1Popup();
    return true;
}

QList<bool> TfrmPuantajCetveliP12::holidayColumns() const
{
    QList<bool> holidays;
    // One entry per day column in the same order, so entry k belongs to the k-th day. The holiday
    // test works on the column's caption.
    for (int column : PuantajDayColumns(*this))
        holidays.append(TatilGunIsaretle(columnCaption(column)));
    return holidays;
}

void TfrmPuantajCetveliP12::showDayCells()
{
    // The pictures go on first; in layout 2 the working days then get a number editor in their
    // place, while holidays keep the picture.
    useDayPictures(true);
    const QList<int> days = PuantajDayColumns(*this);
    if (item_.layout == 2) {
        auto *numbers = new NumberCellDelegate(QStringLiteral(",0.##"), grid);
        // value(k) gives false past the end of the list, so a day without an entry counts as a
        // working day.
        for (qsizetype k = 0; k < days.size(); ++k)
            if (!memTatil_.value(k))
                grid->setColumnDelegate(days[k], numbers);
    }
    for (int column : days)
        grid->view()->setColumnWidth(column, DayWidth);
    const int symbol = QPuantaj->fieldIndex(Symbol);
    // The numbers are the symbols that chainColour also switches on; a change to one has to be
    // made in both.
    grid->setColumnDelegate(symbol, new ImageComboDelegate({{1, -1, QStringLiteral("▲")},
                                                            {2, -1, QStringLiteral("◆")},
                                                            {3, -1, QStringLiteral("▼")}},
                                                           grid));
    // The symbol speaks for itself: no title.
    if (auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel()))
        model->setColumnTitle(Symbol, QString());
    grid->view()->setColumnWidth(symbol, 24);
    QList<int> fixed;
    // The order of the names is the order of the columns within the first band.
    for (const char *field : {"calcSembol", "PLAKA", "BIRIM", "TOPLAM", "ACIKLAMA"})
        fixed.append(QPuantaj->fieldIndex(QLatin1String(field)));
    grid->setBands(
        {{QStringLiteral("Hizmet Açıklaması"), fixed}, {QStringLiteral("Tarihler"), days}});
    const int plate = QPuantaj->fieldIndex(QStringLiteral("PLAKA"));
    grid->setSummary(plate, BandedGrid::Summary::Count);
    // The plate column's footer counts rows, so three vehicles show as "3 Kayıt".
    grid->setFooterFormat(
        plate, [](const QVariant &count) { return QStringLiteral("%1 Kayıt").arg(count.toInt()); });
    grid->setSummary(QPuantaj->fieldIndex(QStringLiteral("TOPLAM")), BandedGrid::Summary::Sum);
}

VehicleRowDays TfrmPuantajCetveliP12::rowDays(int row) const
{
    // Gathers all that the row total depends on, by row index, so it works for rows other than the
    // current one. The cells and memTatil_ have to run in the same day order.
    VehicleRowDays days;
    const auto at = [this, row](const QString &field) {
        return QPuantaj->valueAt(row, QPuantaj->fieldIndex(field));
    };
    for (int column : PuantajDayColumns(*this))
        days.cells.append(QPuantaj->valueAt(row, column));
    days.holidays = memTatil_;
    days.realDays = at(QStringLiteral("GERCEK_GUN_HESABI")).toInt() == 1;
    days.endDate = at(QStringLiteral("GOREV_BITIS_TARIHI"));
    days.startDate = at(QStringLiteral("GOREV_BASLAMA_TARIHI"));
    days.previousRowId = at(QStringLiteral("ONCEKI_ARAC_PUANTAJ_ID"));
    return days;
}

void TfrmPuantajCetveliP12::PuantajSatirHesaplari()
{
    if (QPuantaj->isEmpty())
        return;
    // The total is taken from the values in the data set before the row is put in edit and
    // written.
    const Decimal total = VehicleRowTotal(item_, rowDays(QPuantaj->currentRow()));
    EnsureEdit(*QPuantaj);
    QPuantaj->setValue(QStringLiteral("TOPLAM"), total.toDouble());
    // Marks the post as the calculation's own for the rules sharing posting_; it has to be lowered
    // again, or later typing would be taken for a calculation.
    posting_.recalculating = true;
    PostChecked(*QPuantaj);
    posting_.recalculating = false;
}

QVariantList TfrmPuantajCetveliP12::newRowDays() const
{
    QVariantList days;
    // 2 stands for a holiday and 1 for a worked day, the codes that print as "T" and "*". A week
    // with only its last day a holiday gives 1 six times and then 2.
    for (qsizetype k = 0; k < PuantajDayColumns(*this).size(); ++k)
        days.append(memTatil_.value(k) ? 2 : 1);
    return days;
}

void TfrmPuantajCetveliP12::fillNewRowDays(SqlDataSet &rows)
{
    const QVariantList days = newRowDays();
    // Writes by field name, not by column index, with list entry 0 going to G_1.
    for (qsizetype k = 0; k < days.size(); ++k)
        rows.setValue(dayField(int(k) + 1), days[k]);
}

VehicleSwapSheet TfrmPuantajCetveliP12::swapSheet() const
{
    // The members are filled by position, so this order has to match the struct. The last one
    // gives the swap the days of a fresh row.
    return {gHakedisID,
            state.PuantajDosyaPozId,
            state.PuantajBasTarihi,
            state.PuantajBitTarihi,
            item_.birim,
            newRowDays()};
}

void TfrmPuantajCetveliP12::silentRefresh()
{
    iuTatilGunleriGuncelle();
    // This works on the sheet's description and not on QPuantaj, so the reopening after it is what
    // brings the changed days into the data set.
    ZeroOutOfServiceDays(swapSheet());
    ReopenDataSet(*QPuantaj);
}

QList<VehicleSheetRow> TfrmPuantajCetveliP12::sheetRows() const
{
    QList<VehicleSheetRow> rows;
    const auto at = [this](int row, const char *field) {
        return QPuantaj->valueAt(row, QPuantaj->fieldIndex(QLatin1String(field)));
    };
    // A row without a total is taken as 0, so it stays in the list with its link to the previous
    // vehicle.
    for (int row = 0; row < QPuantaj->recordCount(); ++row)
        rows.append({at(row, "ID").toInt(), at(row, "ONCEKI_ARAC_PUANTAJ_ID"),
                     Decimal::fromVariant(at(row, "TOPLAM")).value_or(Decimal())});
    return rows;
}

PuantajSheetTotals TfrmPuantajCetveliP12::sheetTotals()
{
    // Quantity and missing days are worked out from the same snapshot of the rows, so the two
    // agree with each other.
    const QList<VehicleSheetRow> rows = sheetRows();
    return {VehicleSheetQuantity(rows, item_, gDosyaDecimalOnBas), std::nullopt,
            VehicleMissingDays(rows, item_, gDosyaDecimalOnBas)};
}

void TfrmPuantajCetveliP12::AcYazdirExecute()
{
    // Set before printing starts, so that the report gets the layout shown on the screen.
    gReportValues.Item.PuantajSecim = item_.layout;
    // The days print as they show: marks, and numbers on working days of the
    // second layout.
    const QList<int> days = PuantajDayColumns(*this);
    PrintPuantajSheet(*this, [this, days](int row) {
        QVariantMap values;
        for (qsizetype k = 0; k < days.size(); ++k) {
            const QVariant cell = QPuantaj->valueAt(row, days[k]);
            // An empty cell has no value and prints blank, as does a number that matches none of
            // the cases below.
            const std::optional<Decimal> value =
                cell.isNull() ? std::nullopt : Decimal::fromVariant(cell);
            QString shown;
            // On a working day of layout 2, 7.5 prints as "7,5" and 0 as blank. A holiday in that
            // layout falls through to the marks, so a 2 there prints as "T".
            if (value && item_.layout == 2 && !memTatil_.value(k))
                shown = value->isZero()
                            ? QString()
                            : QLocale(QLocale::Turkish).toString(value->toDouble(), 'g', 15);
            else if (value && *value == Decimal(1))
                shown = QStringLiteral("*");
            else if (value && *value == Decimal(2))
                shown = QStringLiteral("T");
            values.insert(dayField(int(k) + 1), shown);
        }
        return values;
    });
}

void TfrmPuantajCetveliP12::reloadAndRecompute(const QVariant &currentId)
{
    // Reopening and recalculating may both move the current row, so the wanted row is located only
    // after them. The menu comes last because the row's part in a swap may have changed.
    ReopenDataSet(*QPuantaj);
    RecomputePuantajRows(*this, *this);
    // There is no ID to return to when the sheet was empty.
    if (!currentId.isNull())
        QPuantaj->locate(QStringLiteral("ID"), currentId);
    dxBarPopupMenu1Popup();
}

void TfrmPuantajCetveliP12::AcSatirBosaltExecute()
{
    // Rows of a swap keep their days: the swap wrote them.
    if (ForSelectedPuantajRows(*this, posting_, [this] {
            // A null symbol means that the row belongs to no swap; other selected rows are passed
            // over without a message.
            if (symbolOf(QPuantaj->currentRow()).isNull())
                SatirBosalt(2);
        }))
        PuantajSatirHesaplari();
}

void TfrmPuantajCetveliP12::AcSatirDoldurExecute()
{
    if (ForSelectedPuantajRows(*this, posting_, [this] {
            // Returning here skips this one row only; the helper goes on with the rest of the
            // selection.
            if (!symbolOf(QPuantaj->currentRow()).isNull())
                return;
            EnsureEdit(*QPuantaj);
            // Filling treats the row like a new one: its keys and unit are written again along
            // with the days.
            PuantajNewRowKeys(*this, *QPuantaj);
            QPuantaj->setValue(QStringLiteral("BIRIM"),
                               LQHakedisPozList->value(QStringLiteral("BIRIM")));
            fillNewRowDays(*QPuantaj);
        }))
        PuantajSatirHesaplari();
}

void TfrmPuantajCetveliP12::AcAracDegisimiExecute()
{
    // The checks stop at the first that fails, so the row is posted only on a sheet that has rows
    // and is not locked. It has to be posted, because the swap finds it by its ID.
    if (QPuantaj->isEmpty() || PuantajLockedGuardRefuses() || !PostBeforeClose(*QPuantaj))
        return;
    const int row = QPuantaj->currentRow();
    const int plate = QPuantaj->fieldIndex(QStringLiteral("PLAKA"));
    const QString outgoing = QPuantaj->valueAt(row, plate).toString();
    // Proposes the plate of the row below; on the last row there is none, so the row's own plate
    // is used and the index stays within the data set.
    const QString proposed =
        QPuantaj->valueAt(row + 1 < QPuantaj->recordCount() ? row + 1 : row, plate).toString();
    // The caption of a day column is its date. With the focus on another column, such as the
    // plate, the date is invalid and the dialog falls back to the period's first day.
    const QDate focused =
        QDate::fromString(columnCaption(grid->view()->currentIndex().column()).trimmed(),
                          QStringLiteral("dd.MM.yyyy"));
    const std::optional<VehicleSwapAnswer> answer = ShowAracDegisimi(
        outgoing, proposed, focused, state.PuantajBasTarihi, state.PuantajBitTarihi);
    if (!answer)
        return;
    // Kept before the reload, which needs it to return to the same row.
    const QVariant current = QPuantaj->value(QStringLiteral("ID"));
    ApplyVehicleSwap(swapSheet(), {current.toInt(), answer->end, answer->plate, answer->start});
    reloadAndRecompute(current);
}

bool TfrmPuantajCetveliP12::AracDegisimiIptalEt()
{
    // True means that nothing stands in the way: there was no swap, or it has been cancelled.
    // False comes only from the user's refusal.
    if (QPuantaj->isEmpty() || symbolOf(QPuantaj->currentRow()).isNull())
        return true;
    if (!confirmCancel())
        return false;
    const QVariant current = QPuantaj->value(QStringLiteral("ID"));
    // An AppError from here passes through to the caller, and the reload is then skipped.
    CancelVehicleSwap(current.toInt());
    reloadAndRecompute(current);
    return true;
}

void TfrmPuantajCetveliP12::AcAracDegisimiIptalExecute()
{
    // An edit still open is posted first, since cancelling ends in a reload that would reopen the
    // data set under it.
    if (PuantajLockedGuardRefuses() || !PostBeforeClose(*QPuantaj))
        return;
    AracDegisimiIptalEt();
}

void TfrmPuantajCetveliP12::btnGercekGunHesabiClick()
{
    const bool on = AcGercekGunHesabi->isChecked();
    // Every selected row gets the same value, so a mixed selection becomes uniform whatever each
    // row held before.
    ForSelectedPuantajRows(*this, posting_, [this, on] {
        EnsureEdit(*QPuantaj);
        QPuantaj->setValue(QStringLiteral("GERCEK_GUN_HESABI"), on ? 1 : 0);
    });
}

void TfrmPuantajCetveliP12::AcHakedisKopyalaExecute()
{
    PuantajCopyOnSheet(*this);
    // The copy brings in day values, so the totals are worked out again for all rows and not just
    // the current one.
    RecomputePuantajRows(*this, *this);
}

void TfrmPuantajCetveliP12::AcAraExecute()
{
    QStringList plates;
    for (int row = 0; row < QPuantaj->recordCount(); ++row)
        plates.append(
            QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("PLAKA"))).toString());
    // A negative index means that no plate matched; the current row and the focus then stay where
    // they are.
    const int found = FindPlateRow(plates, edArama->text());
    if (found < 0)
        return;
    QPuantaj->moveTo(found);
    // Moves the keyboard from the search box to the grid, so the arrow keys continue from the row
    // found.
    grid->view()->setFocus();
}

void TfrmPuantajCetveliP12::dxBarPopupMenu1Popup()
{
    // The constructor already connects this to currentChanged, so it can run before a sheet is
    // loaded, when the fields read below do not exist yet.
    if (!QPuantaj->isActive() || !QPuantaj->hasField(QStringLiteral("GOREV_BITIS_TARIHI")))
        return;
    const bool rows = !QPuantaj->isEmpty() && QPuantaj->currentRow() >= 0;
    // Without a current row the menu is that of a plain row, as there are no dates to read.
    const VehicleRowRole role =
        rows ? VehicleRowRoleOf(QPuantaj->value(QStringLiteral("GOREV_BITIS_TARIHI")),
                                QPuantaj->value(QStringLiteral("GOREV_BASLAMA_TARIHI")))
             : VehicleRowRole::Plain;
    const VehicleMenuState menu = VehicleMenuStateOf(item_.method, role);
    AcGercekGunHesabi->setVisible(menu.realDays);
    AcSatirIslemleri->setVisible(menu.rowActions);
    AcAracDegisimi->setVisible(menu.swap);
    AcAracDegisimiIptal->setVisible(menu.cancel);
    // Shows the current row's own setting. setChecked does not emit triggered, so following the
    // row does not run the handler that writes to the selected rows.
    AcGercekGunHesabi->setChecked(
        rows && QPuantaj->value(QStringLiteral("GERCEK_GUN_HESABI")).toInt() == 1);
}

void ShowPuantajCetveliP12(int dosyaPozId, int mode)
{
    // A destroyed form resets this pointer to null, so the static never refers to a form that is
    // gone.
    static QPointer<TfrmPuantajCetveliP12> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
