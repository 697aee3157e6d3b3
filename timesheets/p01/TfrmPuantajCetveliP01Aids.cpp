// The staff sheet's bonus and tediye methods and its lock "Cetvel Kilitli".
#include "TfrmPuantajCetveliP01.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TfrmPuantajEkUcretZammiVer.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QWidgetAction>

// Wires the tediye, ikramiye and extra pay menu entries and the sheet lock to their work. The
// wiring relies on the action lists already being filled, because an entry's position in its list
// becomes the method or mode number sent on. A chosen method is written to the rows and the sheet
// is then loaded again. A click on the lock and its restoring both end in
// cbKilitPropertiesEditValueChanged, which stores the state, sets the dataset read-only or
// writable and switches the dependent actions, keeping their earlier states in unlockedStates_.
void TfrmPuantajCetveliP01::wireAidActions()
{
    const std::pair<P01Aid, QList<QAction *> *> groups[] = {{P01Aid::Tediye, &tediyeActions},
                                                           {P01Aid::Ikramiye, &ikramiyeActions}};
    for (const auto &[aid, actions] : groups) {
        for (int i = 0; i < actions->size(); ++i) {
            QAction *action = actions->at(i);
            action->setEnabled(true);
            // Methods count from 1: the third entry, at index 2, sends method 3.
            connect(action, &QAction::triggered, this,
                    [this, aid, i] { setAidMethod(aid, i + 1); });
        }
    }
    // Odd modes act on the selected rows and even ones on the whole sheet; 1 and 2 give, 3 and 4
    // remove.
    for (int mode = 1; mode <= 4; ++mode) {
        QAction *action = ekUcretActions.at(mode - 1);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, [this, mode] { giveOrRemoveExtraPay(mode); });
    }
    cbKilit->setEnabled(true);
    connect(cbKilit, &QCheckBox::clicked, this,
            &TfrmPuantajCetveliP01::cbKilitPropertiesEditValueChanged);
}

// The selected rows, or the focused one, take the method; the sheet is read
// and computed again. The grid's lock leaves the methods free: they are
// written to the rows directly.
void TfrmPuantajCetveliP01::setAidMethod(P01Aid aid, int method)
{
    if (!QPuantaj->isActive() || QPuantaj->isEmpty() || gHakedisKilitli || gArsivde)
        return;
    const QVariant focused = QPuantaj->value(QStringLiteral("ID"));
    try {
        // An open edit is posted before the direct write and the reload; an error in either step
        // ends the method without reloading.
        PostChecked(*QPuantaj);
        SetP01AidMethod(aid, gHakedisID, state.PuantajDosyaPozId, selectedRowIds(), method);
    } catch (const AppError &error) {
        ErrorBox(error.message());
        return;
    }
    // The entries are checkable one by one, so the loop keeps a single mark: method 2 checks index
    // 1 and clears the other three.
    const QList<QAction *> &actions = aid == P01Aid::Tediye ? tediyeActions : ikramiyeActions;
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(i + 1 == method);
    ShowPuantajCetveliP01(state.PuantajDosyaPozId, 0, true);
    QPuantaj->locate(QStringLiteral("ID"), focused);
}

void TfrmPuantajCetveliP01::restoreSheetLock()
{
    cbKilit->setChecked(P01SheetLockStored(state.PuantajDosyaPozId, gHakedisID));
    // setChecked does not emit clicked, so the handler is called by hand to apply the stored lock.
    cbKilitPropertiesEditValueChanged();
}

void TfrmPuantajCetveliP01::cbKilitPropertiesEditValueChanged()
{
    const bool checked = cbKilit->isChecked();
    try {
        StoreP01SheetLock(state.PuantajDosyaPozId, gHakedisID, checked);
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    const bool locked = gHakedisKilitli || gArsivde || checked;
    // The open row is posted while the dataset still accepts writes.
    if (QPuantaj->isEditing() && locked)
        PostChecked(*QPuantaj);
    QPuantaj->setReadOnly(locked);
    AcEkle->setEnabled(!checked);
    AcSil->setEnabled(!checked);
    // What locking takes away comes back as it was: some of these wait for
    // rules of their own and stay disabled.
    const QList<QAction *> lockable{AcSecSil,
                                    AcTumSil,
                                    AcIseBaslama,
                                    AcIstenAyrilma,
                                    miGorevDegisim->menuAction(),
                                    AcBordroKisilereEkle,
                                    AcExceldenAl,
                                    miSutunMesaiTur,
                                    miSatirIslemleri->menuAction(),
                                    cbGercekGunHesabi,
                                    cbSabitGunHesabi,
                                    AcHavuzdanPersonelEkle};
    for (QAction *action : lockable) {
        // Only the first locking pass records a state. A second pass while locked would otherwise
        // save the disabled state, and unlocking could not bring an enabled action back.
        if (locked && !unlockedStates_.contains(action)) {
            unlockedStates_.insert(action, action->isEnabled());
            action->setEnabled(false);
        } else if (!locked && unlockedStates_.contains(action)) {
            action->setEnabled(unlockedStates_.take(action));
        }
    }
}

// The persons of the selected rows (modes 1 and 3) or of every row.
void TfrmPuantajCetveliP01::giveOrRemoveExtraPay(int mode)
{
    const bool selected = mode == 1 || mode == 3;
    if (selected && grid->selectedRows().isEmpty()) {
        WarningBox(mode == 1 ? QStringLiteral("Ek ücret zammı vermek için önce seçim yapınız")
                             : QStringLiteral("Ek ücret zammı silmek için önce seçim yapınız"));
        return;
    }
    ShowPuantajEkUcretZammiVer(mode, [this, selected] {
        const int persons = QPuantaj->fieldIndex(QStringLiteral("BORDRO_KISI_ID"));
        QList<int> rows = grid->selectedRows();
        if (!selected) {
            rows.clear();
            for (int row = 0; row < QPuantaj->recordCount(); ++row)
                rows << row;
        }
        QList<int> out;
        // Rows without a positive person id are left out; a person on two rows appears twice.
        for (int row : rows)
            if (const int person = QPuantaj->valueAt(row, persons).toInt(); person > 0)
                out << person;
        return out;
    });
}
