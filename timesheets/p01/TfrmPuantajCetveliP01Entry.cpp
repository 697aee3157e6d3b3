// The staff sheet's typing over a selection: a typed day cell goes, checked,
// into every selected cell; the "Mesai Tür" item does the same with a chosen
// code; the leave and overtime checks made while typing; the task dates,
// "Satır Doldur", the figures direct entry opens and the switch between
// selecting cells and selecting rows.
#include "TfrmPuantajCetveliP01.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "DateEdit.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FrmUyari.h"
#include "MemTable.h"
#include "P01CellWrites.h"
#include "PuantajCaptions.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSet>
#include <QTableView>
#include <QWidgetAction>

#include <algorithm>

namespace {

bool isDayField(const QString &field)
{
    if (!field.startsWith(QLatin1String("G_"), Qt::CaseInsensitive))
        return false;
    bool number = false;
    const int day = field.mid(2).toInt(&number);
    return number && day >= 1 && day <= 31;
}

bool lockedOrArchived()
{
    return gHakedisKilitli || gArsivde;
}

// A press on a person's column selects whole rows; a press on a day or a
// figure selects cells, so that days are taken as a block.
class SelectionSwitch : public QObject
{
public:
    SelectionSwitch(BandedGrid *grid, QObject *parent) : QObject(parent), grid_(grid)
    {
        grid->view()->viewport()->installEventFilter(this);
        grid->fixedView()->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        QTableView *view =
            watched == grid_->fixedView()->viewport() ? grid_->fixedView() : grid_->view();
        const QModelIndex index =
            view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (!index.isValid())
            return false;
        const auto behaviour = grid_->isFixed(index.column()) ? QAbstractItemView::SelectRows
                                                              : QAbstractItemView::SelectItems;
        grid_->view()->setSelectionBehavior(behaviour);
        grid_->fixedView()->setSelectionBehavior(behaviour);
        return false;
    }

private:
    BandedGrid *grid_;
};

QWidgetAction *dateItem(const char *name, DateEdit *editor, QObject *parent)
{
    auto *item = new QWidgetAction(parent);
    item->setObjectName(QLatin1String(name));
    item->setDefaultWidget(editor);
    return item;
}

} // namespace

void TfrmPuantajCetveliP01::wireEntryActions()
{
    mFazlaKullanilanYI = new MemTable({QStringLiteral("TCKIMLIKNO"), QStringLiteral("ADISOYADI"),
                                       QStringLiteral("HAKEDILENYI"), QStringLiteral("KULLANILANYI"),
                                       QStringLiteral("KALANYI")},
                                      this);
    mFazlaKullanilanYI->setObjectName(QStringLiteral("mFazlaKullanilanYI"));

    // "Mesai Tür": a code typed or picked here goes into the selected cells.
    auto *bar = new QWidget(this);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 2, 6, 2);
    lblSutunMesaiTur = new QLabel(bar);
    cbSutunMesaiTur = new QComboBox(bar);
    cbSutunMesaiTur->setObjectName(QStringLiteral("cbSutunMesaiTur"));
    cbSutunMesaiTur->setEditable(true);
    cbSutunMesaiTur->setInsertPolicy(QComboBox::NoInsert);
    cbSutunMesaiTur->setMinimumContentsLength(6);
    barLayout->addWidget(lblSutunMesaiTur);
    barLayout->addWidget(cbSutunMesaiTur);
    miSutunMesaiTur = new QWidgetAction(this);
    miSutunMesaiTur->setObjectName(QStringLiteral("miSutunMesaiTur"));
    miSutunMesaiTur->setDefaultWidget(bar);
    miSatirIslemleri->insertAction(AcSatiriTekrarEt, miSutunMesaiTur);
    connect(cbSutunMesaiTur, &QComboBox::textActivated, this,
            [this] { AcSutunMesaiTurExecute(); });
    AcSutunMesaiTur->setEnabled(true);
    connect(AcSutunMesaiTur, &QAction::triggered, this,
            &TfrmPuantajCetveliP01::AcSutunMesaiTurExecute);

    // The task dates: a date typed into an editor runs its action.
    edGorevBaslama = new DateEdit(this);
    edGorevBaslama->setObjectName(QStringLiteral("edGorevBaslama"));
    edGorevBitis = new DateEdit(this);
    edGorevBitis->setObjectName(QStringLiteral("edGorevBitis"));
    miGorevBaslama = dateItem("miGorevBaslama", edGorevBaslama, this);
    miGorevBitis = dateItem("miGorevBitis", edGorevBitis, this);
    miGorevDegisim->insertAction(AcGorevBitis, miGorevBaslama);
    miGorevDegisim->addAction(miGorevBitis);
    for (const auto &[action, editor, start] :
         {std::tuple{AcGorevBaslama, edGorevBaslama, true},
          std::tuple{AcGorevBitis, edGorevBitis, false}}) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, [this, start] { AcGorevExecute(start); });
        // Run once the editor is done with the key that completed the date.
        connect(editor, &DateEdit::dateEdited, action, &QAction::trigger, Qt::QueuedConnection);
    }

    AcSatirDoldur->setEnabled(true);
    connect(AcSatirDoldur, &QAction::triggered, this,
            &TfrmPuantajCetveliP01::AcSatirDoldurExecute);
    new SelectionSwitch(grid, this);
}

// After each load: the codes of the item, the figures a row under direct
// entry opens, the "Mesai Tür" item following the focused column.
void TfrmPuantajCetveliP01::arrangeEntry()
{
    cbSutunMesaiTur->clear();
    for (const P01Code &code : calculator_->context().codes.codes())
        cbSutunMesaiTur->addItem(code.kod);
    cbSutunMesaiTur->setCurrentIndex(-1);
    auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
    model->setCellEditable([this](int row, const QString &field) {
        if (!P01DirectEntryColumns().contains(field, Qt::CaseInsensitive) &&
            !P01TotalsColumns().contains(field, Qt::CaseInsensitive))
            return true;
        return QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("ELLE_GIRIS_FLG")))
                   .toInt() == 1;
    });
    QItemSelectionModel *selection = grid->view()->selectionModel();
    connect(selection, &QItemSelectionModel::currentChanged, this,
            &TfrmPuantajCetveliP01::showMesaiTurItem, Qt::UniqueConnection);
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            &TfrmPuantajCetveliP01::showMesaiTurItem, Qt::UniqueConnection);
    showMesaiTurItem();
}

void TfrmPuantajCetveliP01::showMesaiTurItem()
{
    const QModelIndex current = grid->view()->currentIndex();
    const bool day = current.isValid() && isDayField(QPuantaj->fieldNames().value(current.column()));
    miSutunMesaiTur->setVisible(day && !values.hourly());
    if (!day)
        return;
    lblSutunMesaiTur->setText(
        P01MesaiTurCaption(qMax(cellSelection().dayColumns, 1), columnCaption(current.column()).trimmed()));
}

// The selected rows (with an id) and the selected day and totals columns;
// the current cell is always among them. Rows selected whole give only the
// current column.
TfrmPuantajCetveliP01::CellSelection TfrmPuantajCetveliP01::cellSelection() const
{
    CellSelection selection;
    if (!QPuantaj->isActive())
        return selection;
    const QModelIndex current = grid->view()->currentIndex();
    QList<int> rows = grid->selectedRows();
    QList<int> columns;
    if (grid->view()->selectionBehavior() == QAbstractItemView::SelectItems)
        for (const QModelIndex &index : grid->selectionModel()->selectedIndexes())
            if (!columns.contains(index.column()))
                columns.append(index.column());
    if (current.isValid()) {
        if (!rows.contains(current.row()))
            rows.append(current.row());
        if (!columns.contains(current.column()))
            columns.append(current.column());
    }
    std::sort(columns.begin(), columns.end());
    const int id = QPuantaj->fieldIndex(QStringLiteral("ID"));
    const int person = QPuantaj->fieldIndex(QStringLiteral("BORDRO_KISI_ID"));
    for (int row : std::as_const(rows)) {
        if (const int rowId = QPuantaj->valueAt(row, id).toInt(); rowId > 0) {
            selection.rowIds.append(rowId);
            selection.persons.append(QPuantaj->valueAt(row, person).toInt());
        }
    }
    const QStringList fields = QPuantaj->fieldNames();
    for (int column : std::as_const(columns)) {
        const QString field = fields.value(column).toUpper();
        if (isDayField(field))
            ++selection.dayColumns;
        if (isDayField(field) || P01TotalsColumns().contains(field))
            selection.fields.append(field);
    }
    return selection;
}

// What the grid hands over as the user leaves a cell. A day cell of a daily
// or monthly item is checked and then written into every selected cell; an
// hourly item's day goes over the selection only when it is more than the
// one cell; a figure typed under direct entry goes into the selected rows.
void TfrmPuantajCetveliP01::typedCell(SqlDataSet &rows, const QString &field)
{
    static const QStringList names{QStringLiteral("TCKIMLIKNO"), QStringLiteral("AD_SOYAD")};
    const bool day = isDayField(field);
    const bool totals = P01TotalsColumns().contains(field, Qt::CaseInsensitive);
    if (ownChange_ || !(day || totals || names.contains(field, Qt::CaseInsensitive) ||
                        P01DirectEntryColumns().contains(field, Qt::CaseInsensitive)))
        return;
    if (field.compare(QLatin1String("TCKIMLIKNO"), Qt::CaseInsensitive) == 0)
        typedIdentityNumber(rows);
    // The grid is still closing its editor: the selection is written after.
    auto later = [this](std::function<void()> work) {
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
    };
    if (!day || values.hourly()) {
        PostChecked(rows);
        // Taken after the post, which gives a new row its id.
        const CellSelection selection = cellSelection();
        const bool spread = totals || (day && (selection.rowIds.size() > 1 || selection.fields.size() > 1));
        if (spread)
            later([this, value = rows.value(field).toString(), selection] {
                runColumnEditor(value, selection);
            });
        return;
    }
    // The ledger counts the leave of the sheet once its rows are computed:
    // read before this entry is.
    mFazlaKullanilanYI->clear();
    checkAnnualLeave(rows.value(field).toString(), cellSelection());
    const P01CellEntry entry = enterDayCell(rows, field);
    if (entry.outcome == P01CellOutcome::Refused)
        return;
    PostChecked(rows);
    // A refused overtime leaves the day's own code in this cell alone.
    if (entry.outcome == P01CellOutcome::Reset)
        return;
    const CellSelection selection = cellSelection();
    const int person = rows.value(QStringLiteral("BORDRO_KISI_ID")).toInt();
    later([this, entry, selection, person] {
        runColumnEditor(entry.cell, selection);
        if (mFazlaKullanilanYI->rowCount() > 0)
            ShowUyariListesi(TfrmUyari::FazlaYI, *mFazlaKullanilanYI);
        if (entry.hours && person > 0)
            checkOvertimeLimit(person);
    });
}

void TfrmPuantajCetveliP01::AcSutunMesaiTurExecute()
{
    if (!cbSutunMesaiTur->currentText().trimmed().isEmpty())
        lmiMesaiTurNullIseBunuKullan = cbSutunMesaiTur->currentText().trimmed();
    const QString value = std::exchange(lmiMesaiTurNullIseBunuKullan, QString());
    {
        const QSignalBlocker quiet(cbSutunMesaiTur);
        cbSutunMesaiTur->setCurrentIndex(-1);
        cbSutunMesaiTur->setEditText(QString());
    }
    if (value.isEmpty())
        return;
    if (QMenu *menu = qobject_cast<QMenu *>(miSutunMesaiTur->defaultWidget()->parentWidget()))
        menu->close();
    runColumnEditor(value, cellSelection());
}

// The value into every selected row's selected day and totals cells; the
// rows whose days changed are computed again.
void TfrmPuantajCetveliP01::runColumnEditor(const QString &value, const CellSelection &selection)
{
    if (value.isEmpty() || !calculator_ || lockedOrArchived() || !QPuantaj->isActive() ||
        selection.rowIds.isEmpty() || selection.fields.isEmpty())
        return;
    if (QPuantaj->isEditing())
        QPuantaj->cancel();
    const QVariant focused =
        QPuantaj->currentRow() >= 0 ? QPuantaj->value(QStringLiteral("ID")) : QVariant();
    const P01CodeTable &codes = calculator_->context().codes;
    P01SelectionEdit edit;
    edit.hakedisId = gHakedisID;
    edit.dosyaPozId = state.PuantajDosyaPozId;
    edit.rowIds = selection.rowIds;
    edit.fields = selection.fields;
    edit.value = value;
    edit.annualLeave = !values.hourly() && codes.is(codes.find(value), 4);
    edit.listedHoliday = [this](int day) {
        return TatilGunIsaretle(DayCaption(state.PuantajBasTarihi.addDays(day - 1)));
    };
    P01SelectionResult result;
    try {
        result = P01ApplyToSelection(edit);
        if (result.dayTouched)
            for (int id : selection.rowIds)
                calculator_->PuantajYenidenHesapla(id);
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    QPuantaj->refresh();
    if (focused.isValid())
        QPuantaj->locate(QStringLiteral("ID"), focused);
    testWorkerCount();
    updateDayTotals();
    if (result.holidayLeave)
        WarningBox(QString::fromUtf8("Tatil Günüdür. Yıllık İzin Girişi Yapıyorsunuz..!"));
}

// Annual leave typed over the selection: the persons whose remaining leave
// is less than the selected days.
void TfrmPuantajCetveliP01::checkAnnualLeave(const QString &typed, const CellSelection &selection)
{
    const P01CodeTable &codes = calculator_->context().codes;
    const P01Code *leave = codes.builtIn(4);
    if (!leave || typed.trimmed() != leave->kod)
        return;
    try {
        for (int person : selection.persons) {
            if (person <= 0)
                continue;
            const std::optional<P01LeaveOverdraw> over =
                P01AnnualLeaveOverdraw(person, state.PuantajBasTarihi, selection.dayColumns);
            if (!over)
                continue;
            mFazlaKullanilanYI->appendRow({{QStringLiteral("TCKIMLIKNO"), over->tcKimlikNo},
                                           {QStringLiteral("ADISOYADI"), over->adiSoyadi},
                                           {QStringLiteral("HAKEDILENYI"), over->hakedilen.toString()},
                                           {QStringLiteral("KULLANILANYI"), over->kullanilan.toString()},
                                           {QStringLiteral("KALANYI"), over->kalan.toString()}});
        }
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
}

void TfrmPuantajCetveliP01::checkOvertimeLimit(int bordroKisiId)
{
    try {
        const QString limit = P01OvertimeLimitText(
            P01YearlyOvertimeHours(bordroKisiId, state.PuantajBasTarihi.year()));
        if (!limit.isEmpty())
            InfoBox(limit);
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
}

// Task start: the days before it marked "."; task end: the days after it.
// A date outside the payment changes nothing.
void TfrmPuantajCetveliP01::AcGorevExecute(bool start)
{
    DateEdit *editor = start ? edGorevBaslama : edGorevBitis;
    const QDate date = editor->date();
    auto empty = [editor] {
        const QSignalBlocker quiet(editor);
        editor->setDate({});
    };
    if (!date.isValid() || !calculator_ || lockedOrArchived() || !QPuantaj->isActive() ||
        QPuantaj->currentRow() < 0)
        return;
    const std::optional<P01ColumnRange> columns =
        start ? P01TaskStartColumns(date, state.PuantajBasTarihi, state.PuantajBitTarihi)
              : P01TaskEndColumns(date, state.PuantajBasTarihi, state.PuantajBitTarihi);
    if (!columns) {
        empty();
        grid->view()->setFocus();
        if (start)
            ErrorBox(P01TaskStartOutsideText());
        else
            WarningBox(P01TaskEndOutsideText());
        return;
    }
    const P01Code *marker = calculator_->context().codes.builtIn(16);
    const QString mark = marker ? marker->kod : QStringLiteral(".");
    const int id = QPuantaj->value(QStringLiteral("ID")).toInt();
    ownChange_ = true;
    const auto restore = qScopeGuard([this] { ownChange_ = false; });
    try {
        EnsureEdit(*QPuantaj);
        QPuantaj->setValue(start ? QStringLiteral("GOREVBASLAMA") : QStringLiteral("GOREVBITIS"),
                           date.startOfDay());
        for (int day = columns->from; day <= columns->to; ++day)
            QPuantaj->setValue(QStringLiteral("G_%1").arg(day), mark);
        PostChecked(*QPuantaj);
        if (id > 0)
            calculator_->PuantajYenidenHesapla(id);
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    QPuantaj->refresh();
    updateDayTotals();
    empty();
}

// "Satır Doldur": each selected row gets a new row's days and dates for its
// person again, and is computed.
void TfrmPuantajCetveliP01::AcSatirDoldurExecute()
{
    if (!calculator_ || lockedOrArchived() || values.hourly() || !QPuantaj->isActive())
        return;
    if (QPuantaj->isEditing())
        QPuantaj->cancel();
    const QVariant focused =
        QPuantaj->currentRow() >= 0 ? QPuantaj->value(QStringLiteral("ID")) : QVariant();
    const QList<int> ids = selectedRowIds();
    ownChange_ = true;
    const auto restore = qScopeGuard([this] { ownChange_ = false; });
    try {
        for (int id : ids) {
            if (!QPuantaj->locate(QStringLiteral("ID"), id))
                continue;
            applyNewRowDefaults(QPuantaj->value(QStringLiteral("BORDRO_KISI_ID")).toInt());
            PostChecked(*QPuantaj);
            calculator_->PuantajYenidenHesapla(id);
        }
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    QPuantaj->refresh();
    if (focused.isValid())
        QPuantaj->locate(QStringLiteral("ID"), focused);
    updateDayTotals();
}
