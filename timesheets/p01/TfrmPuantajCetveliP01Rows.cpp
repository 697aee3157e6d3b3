// The staff sheet's row actions over the selection: the rows' day-count
// switches and "Satır Boşalt", each followed by the rows' calculation.
#include "TfrmPuantajCetveliP01.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "Dialogs.h"
#include "DbHelpers.h"
#include "P01CellEntry.h"
#include "P01CellWrites.h"
#include "PuantajCaptions.h"
#include "P01RowCalculator.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>

// Without a selection the focused row stands in for it. Rows with a null or zero id are left out:
// selected rows with the ids 12, null and 15 give 12 and 15. The result can be empty, so callers
// must cope with that.
QList<int> TfrmPuantajCetveliP01::selectedRowIds() const
{
    QList<int> ids;
    if (!QPuantaj->isActive())
        return ids;
    const int idField = QPuantaj->fieldIndex(QStringLiteral("ID"));
    QList<int> rows = grid->selectedRows();
    if (rows.isEmpty() && QPuantaj->currentRow() >= 0)
        rows.append(QPuantaj->currentRow());
    for (int row : rows)
        if (const int id = QPuantaj->valueAt(row, idField).toInt(); id > 0)
            ids.append(id);
    return ids;
}

// Rows already changed stay changed when a later one fails; the rows are
// read again in every case.
void TfrmPuantajCetveliP01::changeSelectedRows(
    const std::function<void(const QList<int> &ids)> &write)
{
    if (!calculator_ || gHakedisKilitli || gArsivde)
        return;
    // A pending edit is dropped, not posted: the write goes by row id past the open edit, and the
    // rows are read again afterwards. Cancelling comes before the ids are collected, so the
    // selection is read from settled rows.
    if (QPuantaj->isEditing())
        QPuantaj->cancel();
    const QList<int> ids = selectedRowIds();
    try {
        // The write gets the whole list at once, even an empty one; the calculation then goes row
        // by row. With the ids 12, 15 and 18, an error on 15 leaves 18 uncalculated.
        write(ids);
        for (int id : ids)
            calculator_->PuantajYenidenHesapla(id);
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    QPuantaj->refresh();
    testWorkerCount();
    updateDayTotals();
}

void TfrmPuantajCetveliP01::wireRowActions()
{
    const std::pair<QAction *, P01RowFlag> switches[] = {
        {cbGercekGunHesabi, P01RowFlag::GercekGun},
        {cbSabitGunHesabi, P01RowFlag::SabitGun},
        {cbElleGiris, P01RowFlag::ElleGiris}};
    for (const auto &[action, flag] : switches) {
        action->setEnabled(true);
        // triggered is not emitted by setChecked, so showRowPopupState can set the check marks
        // without writing flags. The flag is captured by value because the array ends with this
        // method.
        connect(action, &QAction::triggered, this, [this, flag](bool on) {
            changeSelectedRows([flag, on](const QList<int> &ids) { P01SetRowFlag(flag, ids, on); });
        });
    }
    AcIseBaslamaBitisIptal2->setEnabled(true);
    // False cancels only the leave; the other item passes true and cancels the start as well.
    connect(AcIseBaslamaBitisIptal2, &QAction::triggered, this, [this] { cancelEntryMarks(false); });
    AcIseBaslamaBitisIptal->setEnabled(true);
    connect(AcIseBaslamaBitisIptal, &QAction::triggered, this, [this] { cancelEntryMarks(true); });
    // All five menus take their state from the focused row, so each has it set again just before
    // it opens.
    for (QMenu *menu : {miSatirIslemleri, miIseGirisCikis, miSendikalYardimlar, miTediye, miIkramiye})
        connect(menu, &QMenu::aboutToShow, this, &TfrmPuantajCetveliP01::showRowPopupState);
    AcSatirBosalt->setEnabled(true);
    connect(AcSatirBosalt, &QAction::triggered, this,
            [this] { changeSelectedRows([](const QList<int> &ids) { P01EmptyRows(ids); }); });
}

// A typed day cell, checked and normalised before the grid posts it; a
// refused one is abandoned. Markers it overwrites take their dates along.
P01CellEntry TfrmPuantajCetveliP01::enterDayCell(SqlDataSet &rows, const QString &field)
{
    P01CellEntry entry;
    entry.cell = rows.value(field).toString();
    // The day comes from the field name: "G_15" gives 15. A name without a number after its second
    // character gives 0, and the value goes back unchanged.
    const int day = field.mid(2).toInt();
    if (!calculator_ || values.hourly() || day < 1 || day > 31)
        return entry;
    const QDate date = state.PuantajBasTarihi.addDays(day - 1);
    const int id = rows.value(QStringLiteral("ID")).toInt();
    // The dataset already holds the typed text, so the former value is read from the table. A row
    // without an id has none there. A column name can't be a bound parameter; the check above
    // limits the day put into the text to 1 to 31.
    const QString previous =
        id > 0 ? QueryScalar(QStringLiteral("SELECT G_%1 FROM PUANTAJ_1 WHERE ID = :id").arg(day),
                        {{QStringLiteral(":id"), id}})
                     .toString()
               : QString();
    P01CellEntryContext context;
    // A pointer to the calculator's table, not a copy, so the calculator must outlive the use of
    // this context.
    context.codes = &calculator_->context().codes;
    context.fazlaMesai = columnFlags_.fazlaMesai;
    context.tatilFazlaMesai = columnFlags_.tatilFazlaMesai;
    context.rtSaatCalisma = columnFlags_.rtSaatCalisma;
    context.azamiMesai = gAzamiMesai;
    context.listedHoliday = TatilGunIsaretle(DayCaption(date));
    // max without grouping always returns one row, and coalesce turns a date that isn't listed
    // into 0. If a date has the types 1 and 3, the result is 3.
    context.tatilTipi = QueryScalar(QStringLiteral("SELECT coalesce(max(TATIL_TIP_ID), 0) FROM "
                                              "TATIL_GUN WHERE TARIH::date = :d"),
                               {{QStringLiteral(":d"), date}})
                            .toInt();
    entry = P01EnterDayCell(context, previous, entry.cell);
    for (const P01Message &m : entry.messages) {
        if (m.kind == P01MessageKind::Error)
            ErrorBox(m.text);
        else if (m.kind == P01MessageKind::Warning)
            WarningBox(m.text);
        else
            InfoBox(m.text);
    }
    // The cancel drops the row's whole pending edit, not just this cell, so nothing may be written
    // to the row afterwards.
    if (entry.outcome == P01CellOutcome::Refused) {
        rows.cancel();
        return entry;
    }
    ownChange_ = true;
    const auto restore = qScopeGuard([this] { ownChange_ = false; });
    // Writes the text as P01EnterDayCell returned it, which can differ from what was typed.
    rows.setValue(field, entry.cell);
    if (entry.clearTaskMarks || entry.clearEntryMarks) {
        const P01CodeTable &codes = calculator_->context().codes;
        // Clears the other cells of the same kind of marker, told by code property 16 for tasks
        // and 9 or 10 for entries. The cell just typed is kept: with markers in G_4 and G_10 and
        // the entry made in G_10, only G_4 becomes null.
        for (int k = 1; k <= 31; ++k) {
            const QString other = QStringLiteral("G_%1").arg(k);
            const P01Code *code = codes.find(rows.value(other).toString());
            const bool marker = entry.clearTaskMarks ? codes.is(code, 16)
                                                     : codes.is(code, 9) || codes.is(code, 10);
            if (k != day && marker)
                rows.setValue(other, QVariant());
        }
        QStringList dates = entry.clearTaskMarks
                                ? QStringList{QStringLiteral("GOREVBASLAMA"), QStringLiteral("GOREVBITIS")}
                                : QStringList{QStringLiteral("ISTEN_AYRILMA_TARIHI"),
                                              QStringLiteral("ISE_BASLAMA_TARIHI"),
                                              QStringLiteral("ISEYENIDENBASLAMA")};
        for (const QString &d : dates)
            rows.setValue(d, QVariant());
        if (entry.clearEntryMarks) {
            rows.setValue(QStringLiteral("ISEBASLAMABITISVAR"), false);
            rows.setValue(QStringLiteral("CIKTI"), false);
        }
    }
    return entry;
}

// "İşten Ayrılma İptal" and "İşe Başlama/Bitiş İptal" on the focused row: the
// marks and dates go, the marked days get the day's code back, and the
// person's employment of the row loses its exit or goes.
void TfrmPuantajCetveliP01::cancelEntryMarks(bool cancelsEntry)
{
    if (!calculator_ || gHakedisKilitli || gArsivde || !QPuantaj->isActive() ||
        QPuantaj->currentRow() < 0)
        return;
    // Read before the edit, because the employment and the calculation below still need them after
    // the post.
    const int id = QPuantaj->value(QStringLiteral("ID")).toInt();
    const int person = QPuantaj->value(QStringLiteral("BORDRO_KISI_ID")).toInt();
    ownChange_ = true;
    const auto restore = qScopeGuard([this] { ownChange_ = false; });
    try {
        EnsureEdit(*QPuantaj);
        // The leave flag and date go in both cases; the start date and the restart date go only
        // when the entry is cancelled too.
        QPuantaj->setValue(QStringLiteral("CIKTI"), false);
        QPuantaj->setValue(QStringLiteral("ISTEN_AYRILMA_TARIHI"), QVariant());
        if (cancelsEntry) {
            QPuantaj->setValue(QStringLiteral("ISEBASLAMABITISVAR"), false);
            QPuantaj->setValue(QStringLiteral("ISE_BASLAMA_TARIHI"), QVariant());
            QPuantaj->setValue(QStringLiteral("ISEYENIDENBASLAMA"), QVariant());
        }
        // Hourly sheets and those with resmiTatilCalisma keep their day cells; only the marks and
        // dates change there.
        if (!values.hourly() && !values.resmiTatilCalisma) {
            const int days = state.PuantajSonGunFarki + 1;
            P01DayCells cells;
            QList<P01RestoreDay> restoreDays;
            // Stops at the end of the period or at 31, whichever comes first. With 28 days, G_29
            // to G_31 are neither read here nor written below.
            for (int day = 1; day <= days && day <= 31; ++day) {
                const QDate date = state.PuantajBasTarihi.addDays(day - 1);
                cells[size_t(day - 1)] = QPuantaj->value(QStringLiteral("G_%1").arg(day)).toString();
                restoreDays.append(
                    {QueryScalar(QStringLiteral("SELECT coalesce(max(TATIL_TIP_ID), 0) FROM "
                                                "TATIL_GUN WHERE TARIH::date = :d"),
                                 {{QStringLiteral(":d"), date}})
                         .toInt(),
                     TatilGunIsaretle(DayCaption(date)), values.saturday});
            }
            const P01DayCells restored = P01CancelledEntryCells(
                cells, restoreDays, cancelsEntry, calculator_->context().codes);
            // Runs over the days collected above, not over the full array, so fields past the
            // period are not overwritten with empty cells.
            for (int day = 1; day <= restoreDays.size(); ++day)
                QPuantaj->setValue(QStringLiteral("G_%1").arg(day), restored[size_t(day - 1)]);
        }
        // Posted before the employments are touched: if the row is refused, the exception skips
        // both the deletion and the clearing of the exit.
        PostChecked(*QPuantaj);
        if (person > 0) {
            if (cancelsEntry)
                P01DeleteEmployments(gDosyaID, id, person);
            else
                P01ClearEmploymentExit(gDosyaID, id, person);
        }
        // Comes last, so that the row is calculated with the employment already changed.
        calculator_->PuantajYenidenHesapla(id);
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    QPuantaj->refresh();
    updateDayTotals();
}

// The switches show the focused row's flags; which of them and of the cancel
// items are offered follows its marks and missing days.
void TfrmPuantajCetveliP01::showRowPopupState()
{
    // Without a focused row the menu items keep the state of the last opening.
    if (!QPuantaj->isActive() || QPuantaj->currentRow() < 0)
        return;
    // A null field reads as 0 and so counts as not set.
    auto flag = [this](const char *field) { return QPuantaj->value(QLatin1String(field)).toInt() == 1; };
    P01PopupFacts facts;
    facts.iseBaslamaBitisVar = flag("ISEBASLAMABITISVAR");
    // A null or unreadable number of missing days counts as zero, and the union leave below is
    // treated the same way.
    facts.eksikGun = Decimal::fromVariant(QPuantaj->value(QStringLiteral("EKSIK_GUN"))).value_or(Decimal());
    facts.eksikMaxGun = gEksikYYMaxGun;
    facts.artikGunCalisma = values.PuantajArtikGunCalismaVar;
    facts.sendikalIzinler =
        Decimal::fromVariant(QPuantaj->value(QStringLiteral("SENDIKAL_IZINLER"))).value_or(Decimal());
    // The choice is made from these facts alone; both cancel items follow one answer and so appear
    // or vanish together.
    const P01PopupItems items = P01PopupItemsOf(facts);
    cbGercekGunHesabi->setVisible(items.gercekGun);
    cbSabitGunHesabi->setVisible(items.sabitGun);
    AcIseBaslamaBitisIptal->setVisible(items.cancels);
    AcIseBaslamaBitisIptal2->setVisible(items.cancels);
    cbGercekGunHesabi->setChecked(flag("GERCEK_GUN_HESABI"));
    cbSabitGunHesabi->setChecked(flag("SABIT_GUN_HESABI"));
    cbElleGiris->setChecked(flag("ELLE_GIRIS_FLG"));
    // Offered for one linked person at a time. An empty selection passes too, since the focused
    // row then counts.
    AcOlayaBagliSosyalYardimlar->setVisible(
        QPuantaj->value(QStringLiteral("BORDRO_KISI_ID")).toInt() > 0 &&
        grid->selectedRows().size() <= 1);
    // The row's tediye and bonus methods (1 to 4); none marked without one.
    const std::pair<const char *, QList<QAction *> *> methods[] = {
        {"TEDIYE_YONTEM", &tediyeActions}, {"IKRAMIYE_YONTEM", &ikramiyeActions}};
    for (const auto &[field, actions] : methods) {
        const QVariant method = QPuantaj->value(QLatin1String(field));
        // Index i stands for method i + 1: the value 3 checks the action at index 2 and unchecks
        // the others.
        for (int i = 0; i < actions->size(); ++i)
            actions->at(i)->setChecked(!method.isNull() && method.toInt() == i + 1);
    }
}
