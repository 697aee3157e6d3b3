/*
 * Drives a timesheet form from its row of the kind table: the constructor sets captions and
 * visibility and wires the actions and dataset handlers, and the load then prepares the grid for
 * that kind. A changed field passes through the date rule, the multi-cell day write and the kind's
 * own hook, in that order. The multi-cell write only captures the selection at that moment and
 * runs later from the event loop, where it posts, stores, reopens and recomputes. Printing and the
 * transfer read the same dataset, so both depend on a completed load.
 */
#include "TfrmPuantajCetveliKind.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "BandedHeader.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "NumberCellDelegate.h"
#include "PuantajDatedRows.h"
#include "PuantajDayCells.h"
#include "PuantajSheetActions.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmProgress.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableView>

namespace {

// Called from the constructor's initialiser list, so an unknown kind throws before any of the
// form's own setup runs.
const PuantajKind &kindRow(int kind)
{
    const PuantajKind *row = PuantajKindOf(kind);
    if (!row)
        throw AppError(QStringLiteral("Tanımsız Puantaj Cetveli Türü: %1").arg(kind));
    return *row;
}

} // namespace

TfrmPuantajCetveliKind::TfrmPuantajCetveliKind(int kind, QWidget *parent)
    : TifrmPuantajCetveli(parent), kind_(kindRow(kind))
{
    // mid(4) drops the leading "Tfrm": "TfrmPuantajCetveliP07" gives the object name
    // "FrmPuantajCetveliP07".
    setObjectName(QStringLiteral("Frm") + kind_.formClass.mid(4));
    setWindowTitle(kind_.caption);
    LblCapt->setText(kind_.caption);
    PNPozSec->setVisible(kind_.itemPanel);
    AcPuantajBaslikTanimlari->setVisible(kind_.captionMenu);

    auto action = [this](const char *name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        addAction(a);
        return a;
    };
    // Both actions are created and connected for every kind, so they can be triggered from code;
    // screenSetup puts them in the sheet menu for pool kinds only.
    AcHavuzdanEkle = action("AcHavuzdanEkle", QStringLiteral("Araç Havuzundan Seç"));
    AcHavuzaEkle = action("AcHavuzaEkle", QStringLiteral("Araçları Havuza Ekle"));
    connect(AcHavuzdanEkle, &QAction::triggered, this,
            [this] { PuantajPickPlatesFromPool(*this); });
    connect(AcHavuzaEkle, &QAction::triggered, this, [this] { PuantajAddPlatesToPool(*this); });
    connect(AcYazdir, &QAction::triggered, this, [this] { AcYazdirExecute(); });
    connect(AcPuantajAktar, &QAction::triggered, this, [this] {
        // An exception must not escape into Qt's signal delivery, so a failed transfer ends in a
        // box here. A direct call of AcPuantajAktarExecute still throws to its caller.
        try {
            AcPuantajAktarExecute();
        } catch (const AppError &error) {
            ErrorBoxEx(QStringLiteral("Hata Oluştu "), QStringLiteral("Hata Mesajı"),
                       error.message());
        }
    });

    QPuantaj->on.newRecord = [this](SqlDataSet &rows) {
        if (!PuantajLockedOrArchived())
            PuantajNewRowKeys(*this, rows);
    };
    QPuantaj->on.fieldChanged = [this](SqlDataSet &, const QString &field) {
        // applyDateRule writes TARIH itself while the flag is set. Without this return the
        // corrected date would go through the rule and the kind's hook a second time; the outer
        // call still reaches the hook, which then sees the corrected date.
        if (settingDate_)
            return;
        if (kind_.checksDate && field.compare(QStringLiteral("TARIH"), Qt::CaseInsensitive) == 0)
            applyDateRule();
        typedIntoSelection(field);
        kindFieldChanged(field);
    };
    if (kind_.marksHolidays)
        grid->header()->setSectionFill(
            [this](int column) { return PuantajDayHeaderColour(*this, column); });
    grid->view()->installEventFilter(this);
}

// A missing item row stops the load before any flag, caption or delegate is touched. The order
// matters after that: the flags are read from the item that loadSheet opened, and the day columns
// get their delegate after the captions are set.
bool TfrmPuantajCetveliKind::loadKindSheet(const QStringList &ownFields, bool hasDays)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on the early return and on an exception as well.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (!loadSheet(state.PuantajDosyaPozId, ownFields))
        return false;
    // A flag counts only when the item's field is exactly 1 and the global overtime switch is on;
    // a NULL field reads as 0 and so as off.
    const auto flag = [this](const char *field) {
        return LQHakedisPozList->value(QLatin1String(field)).toInt() == 1 && gFazlaMesaiVar;
    };
    state.PuantajFazlaMesaiVar = flag("FAZLA_MESAI_VAR");
    state.PuantajTatilFazlaMesaiVar = kind_.holidayOvertime && flag("TATIL_FAZLA_MESAI_VAR");
    if (kind_.marksHolidays)
        TatilGunleriListesi(state.PuantajDosyaPozId, true);
    GridBaslikAyarlari(hasDays);
    if (hasDays) {
        grid->header()->setVerticalCaptions(true, 85);
        // Day amounts are typed as amounts: "99,5" is 99.5.
        auto *amounts = new NumberCellDelegate(QStringLiteral(",0.00####"), grid);
        for (int column : PuantajDayColumns(*this))
            grid->setColumnDelegate(column, amounts);
    }
    // Set last, when the holiday list has been read and the day headers are in place.
    state.PuantajTatilHazir = kind_.marksHolidays;
    // A row takes a quantity only once it is dated.
    if (kind_.checksDate && QPuantaj->hasField(QStringLiteral("TARIH")) &&
        QPuantaj->hasField(QStringLiteral("MIKTAR")))
        if (auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel()))
            model->setCellEditable([this](int row, const QString &field) {
                // This rule leaves the other columns alone. For MIKTAR the row's own TARIH is read
                // on each call, so the cell opens as soon as a date is entered, without a reload.
                return field.compare(QStringLiteral("MIKTAR"), Qt::CaseInsensitive) != 0 ||
                       PuantajQuantityEditable(
                           QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("TARIH"))));
            });
    // A silent run leaves the progress window open.
    if (FrmProgress && !state.PuantajSessiz) {
        FrmProgress->setStayOnTop(true);
        CloseProgress();
    }
    return true;
}

void TfrmPuantajCetveliKind::carryPrevious(int dosyaPozId)
{
    if (kind_.carriesPreviousQuantity)
        CarryPreviousQuantity(gHakedisID, dosyaPozId);
    if (kind_.carriesPreviousAmount)
        CarryPreviousAmount(gHakedisID, dosyaPozId);
}

void TfrmPuantajCetveliKind::screenSetup()
{
    if (kind_.poolButton) {
        // Without a registered picker the pool action stays in the menu but is disabled.
        AcHavuzdanEkle->setEnabled(HasVehiclePoolPicker());
        addSheetMenuActions({AcHavuzdanEkle, AcHavuzaEkle});
    }
    grid->view()->setFocus();
}

// Clearing the date is allowed and skips the check. In a period of 1 to 31 March, a typed 2 April
// is stored as 31 March, followed by the warning.
void TfrmPuantajCetveliKind::applyDateRule()
{
    const QString column = QStringLiteral("TARIH");
    const QVariant typed = QPuantaj->value(column);
    if (typed.isNull())
        return;
    const PuantajDateCheck check =
        CheckPuantajDate(typed.toDate(), state.PuantajBasTarihi, state.PuantajBitTarihi);
    if (check.warning.isEmpty())
        return;
    {
        // The flag covers the write alone. It is down again before the warning opens, because a
        // modal box runs its own event loop, in which further edits must be handled normally.
        settingDate_ = true;
        const auto done = qScopeGuard([this] { settingDate_ = false; });
        QPuantaj->setValue(column, QDateTime(check.date, QTime()));
    }
    WarningBox(check.warning);
    // Puts the user back on the date cell of the same row, as the edit may already have moved on.
    grid->view()->setCurrentIndex(grid->view()->model()->index(grid->view()->currentIndex().row(),
                                                               QPuantaj->fieldIndex(column)));
}

void TfrmPuantajCetveliKind::beforeOpenTransfer()
{
    if (!kind_.datedColumn.isEmpty())
        dropUndatedLastRow();
}

void TfrmPuantajCetveliKind::dropUndatedLastRow()
{
    switch (UndatedLastRowOf(*QPuantaj, kind_.datedColumn)) {
    case UndatedLastRow::None:
        return;
    case UndatedLastRow::Ask:
        // A silent run asks nobody: what was typed stays.
        if (state.PuantajSessiz || !AskYesNo(UndatedLastRowQuestion()))
            return;
        break;
    case UndatedLastRow::Drop:
        break;
    }
    // remove() acts on the current row, so the cursor has to reach the last row first.
    QPuantaj->last();
    QPuantaj->remove();
}

void TfrmPuantajCetveliKind::AcYazdirExecute()
{
    PrintPuantajSheet(*this, PuantajReportFields(*this, printFields()));
}

// The default for kinds with a TOPLAM column: no overtime of their own, which selects the default
// rule, and no missing days.
PuantajSheetTotals TfrmPuantajCetveliKind::sheetTotals()
{
    return {PuantajColumnSum(*QPuantaj, QStringLiteral("TOPLAM")), std::nullopt, Decimal()};
}

void TfrmPuantajCetveliKind::AcPuantajAktarExecute()
{
    // A kind outside the standard transfer has to override this method; reaching it here throws
    // before anything is posted or written.
    if (!kind_.standardTransfer)
        throw AppError(QStringLiteral("%1 kendi aktarımını tanımlamalıdır.").arg(kind_.formClass));
    // The totals go in as a callback so that the virtual sheetTotals runs after the pending row is
    // posted.
    StandardPuantajTransfer(*this, kind_, [this] { return sheetTotals(); });
}

// View columns double as field indexes here. Selecting PLAKA, G_3 and G_4 over two rows yields G_3
// and G_4 once each, as the plate is no day column and repeats are removed.
TfrmPuantajCetveliKind::DayCellSelection TfrmPuantajCetveliKind::selectedDayCells() const
{
    DayCellSelection cells;
    const QList<int> days = PuantajDayColumns(*this);
    for (const QModelIndex &index : grid->view()->selectionModel()->selectedIndexes())
        if (days.contains(index.column()))
            cells.fields.append(QPuantaj->fieldNames().at(index.column()));
    cells.fields.removeDuplicates();
    const QList<int> selected = grid->selectedRows();
    // When every row is selected the ID list stays empty, which the write takes as all rows of the
    // item.
    if (selected.size() < QPuantaj->recordCount())
        for (int row : selected)
            cells.rowIds.append(
                QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("ID"))).toInt());
    return cells;
}

void TfrmPuantajCetveliKind::writeSelectedDayCells(const QString &typed)
{
    writeDayCells(typed, selectedDayCells());
}

void TfrmPuantajCetveliKind::writeDayCells(const QString &typed, const DayCellSelection &cells)
{
    // The order of the tests matters: the lock guard is asked only when there is something to
    // write, and the row is posted only when the guard lets it through. Posting has to succeed
    // because the dataset is reopened below and an unposted edit would be lost.
    if (cells.fields.isEmpty() || (typed.isEmpty() && !emptyTypingClearsDayCells()) ||
        PuantajLockedGuardRefuses() || !PostBeforeClose(*QPuantaj))
        return;
    // Reopening loses the cursor position, so the row is remembered by its ID, which still finds
    // it if the order changes.
    const QVariant current = QPuantaj->value(QStringLiteral("ID"));
    WritePuantajDayCells(state.PuantajTablo, gHakedisID, state.PuantajDosyaPozId, cells.rowIds,
                         cells.fields, typed.isEmpty() ? QVariant() : PuantajDayCellValue(typed));
    ReopenDataSet(*QPuantaj);
    // Recomputed after the reopen, so that row totals are built from the day values just stored.
    RecomputePuantajRows(*this, *this);
    QPuantaj->locate(QStringLiteral("ID"), current);
}

void TfrmPuantajCetveliKind::typedIntoSelection(const QString &field)
{
    // Matches G_1 to G_31 without leading zeros; G_0, G_03 and G_32 do not match.
    static const QRegularExpression day(QStringLiteral("^G_([1-9]|[12][0-9]|3[01])$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (!day.match(field).hasMatch() || !QPuantaj->canModify() ||
        grid->view()->selectionModel()->selectedIndexes().size() < 2)
        return;
    // The cell's own edit finishes first, and may move the cursor and the
    // selection on; the write reads the rows again.
    const int row = QPuantaj->currentRow();
    // The row number, column and selection are copied now, while the value is read when the call
    // runs. With the form as context object, Qt drops the call if the form is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, row, column = QPuantaj->fieldIndex(field), cells = selectedDayCells()] {
            // Numeric cells hold decimals, which have no text of their own.
            const QVariant value = QPuantaj->valueAt(row, column);
            // A cleared cell is empty, not 0.
            const std::optional<Decimal> amount = Decimal::fromVariant(value);
            const QString typed = value.isNull() ? QString()
                                  : amount       ? amount->toString()
                                                 : value.toString();
            // This runs from the event loop, with no caller to catch the error.
            try {
                writeDayCells(typed, cells);
            } catch (const AppError &error) {
                ErrorBox(error.message());
            }
        },
        Qt::QueuedConnection);
}

// The sheet's key handling looks first; the base class sees only events it did not consume.
bool TfrmPuantajCetveliKind::eventFilter(QObject *watched, QEvent *event)
{
    return PuantajGridKey(*this, watched, event) ||
           TifrmPuantajCetveli::eventFilter(watched, event);
}
