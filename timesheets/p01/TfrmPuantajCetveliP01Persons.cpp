// The staff sheet's persons: an identity number typed into a row, the rows
// linked to the personnel list, the start and leave dates with the persons'
// employments, the search box and what a deleted row takes along.
#include "TfrmPuantajCetveliP01.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "DateEdit.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "EditorDelegates.h"
#include "FileAccessRights.h"
#include "P01Persons.h"
#include "PuantajCaptions.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

#include <QAction>
#include <QFont>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QWidgetAction>

namespace {

// Column the bold style, the typed entry and the search below look up, so all three stay on one
// field name.
const QString Tc = QStringLiteral("TCKIMLIKNO");

// An existing TdmDosya instance makes the decision through its own check; without one the two
// global flags decide and nothing is shown here. True means the caller must stop before it writes.
bool refusedAsLockedOrArchived()
{
    if (TdmDosya::instance())
        return TdmDosya::instance()->WarnIfLockedOrArchived();
    return gHakedisKilitli || gArsivde;
}

// Shown one by one in the order of the list; a kind that is neither Error nor Warning falls
// through to the information box.
void showMessages(const QList<P01Message> &messages)
{
    for (const P01Message &m : messages) {
        if (m.kind == P01MessageKind::Error)
            ErrorBox(m.text);
        else if (m.kind == P01MessageKind::Warning)
            WarningBox(m.text);
        else
            InfoBox(m.text);
    }
}

// The identity number takes digits only, typed or pasted.
class IdentityNumberDelegate : public EllipsisItemDelegate
{
public:
    using EllipsisItemDelegate::EllipsisItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // The base class builds the editor and stays in charge of it; only a line edit gets the
        // validator, any other editor passes through unchanged.
        QWidget *editor = EllipsisItemDelegate::createEditor(parent, option, index);
        // The validator is a child of the line edit and goes with it. The pattern also matches an
        // empty text, so a number can be erased; length and duplicates are left to TcKimlikKontrol
        // once the cell is entered.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), line));
        return editor;
    }
};

QWidgetAction *dateItem(const char *name, DateEdit *editor, QObject *parent)
{
    auto *item = new QWidgetAction(parent);
    item->setObjectName(QLatin1String(name));
    // The widget action takes ownership of the editor here, so the form must not delete the editor
    // itself.
    item->setDefaultWidget(editor);
    return item;
}

} // namespace

// Meant to run once per form: a second call would create further editors and connect the handlers
// again, so one click would run them twice.
void TfrmPuantajCetveliP01::wirePersonActions()
{
    AcBordroKisilereEkle->setEnabled(true);
    connect(AcBordroKisilereEkle, &QAction::triggered, this,
            [this] { KisileriBordroListesineEkle(0); });

    edIseBaslamaTarihi = new DateEdit(this);
    edIseBaslamaTarihi->setObjectName(QStringLiteral("edIseBaslamaTarihi"));
    edIsiBirakmaTarihi = new DateEdit(this);
    edIsiBirakmaTarihi->setObjectName(QStringLiteral("edIsiBirakmaTarihi"));
    miIseBaslamaTarihi = dateItem("miIseBaslamaTarihi", edIseBaslamaTarihi, this);
    miIsiBirakmaTarihi = dateItem("miIsiBirakmaTarihi", edIsiBirakmaTarihi, this);
    // insertAction puts the new item in front of the action named first, so that action must
    // already be in the menu for the date to land at this place.
    miIseGirisCikis->insertAction(AcIstenAyrilma, miIseBaslamaTarihi);
    miIseGirisCikis->insertAction(AcIseBaslamaBitisIptal, miIsiBirakmaTarihi);
    // Pairs each action with its date editor and its handler, so choosing the menu item and
    // completing the date end in the same method.
    for (const auto &[action, editor, run] :
         {std::tuple{AcIseBaslama, edIseBaslamaTarihi, &TfrmPuantajCetveliP01::ACIseBaslamaExecute},
          std::tuple{AcIstenAyrilma, edIsiBirakmaTarihi,
                     &TfrmPuantajCetveliP01::AcIstenAyrilmaExecute}}) {
        // trigger() does nothing on a disabled action, so without this a completed date would have
        // no effect either.
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, run);
        // Run once the editor is done with the key that completed the date.
        connect(editor, &DateEdit::dateEdited, action, &QAction::trigger, Qt::QueuedConnection);
    }
    // Checked at each opening, because the visibility of the two actions can change in between; a
    // date editor must not stay behind when its action is hidden.
    connect(miIseGirisCikis, &QMenu::aboutToShow, this, [this] {
        miIseBaslamaTarihi->setVisible(AcIseBaslama->isVisible());
        miIsiBirakmaTarihi->setVisible(AcIstenAyrilma->isVisible());
    });

    AcAra = new QAction(QStringLiteral("Ara"), this);
    AcAra->setObjectName(QStringLiteral("AcAra"));
    addAction(AcAra);
    connect(AcAra, &QAction::triggered, this, &TfrmPuantajCetveliP01::AcAraExecute);
    // Each change of the search text searches again from the full row list, so no search state is
    // kept between keystrokes.
    connect(edAra, &QLineEdit::textChanged, this, &TfrmPuantajCetveliP01::AcAraExecute);

    QPuantaj->on.beforeDelete = [this](SqlDataSet &rows) { QPuantajBeforeDelete(rows); };
}

QAbstractItemDelegate *TfrmPuantajCetveliP01::identityNumberDelegate()
{
    return new IdentityNumberDelegate(acTcKimlikNoSec, grid);
}

// Bold and underlined marks a row linked to a person, that is, one whose BORDRO_KISI_ID is not
// null. For other roles, columns and rows the empty variant means this method has no style to
// give.
QVariant TfrmPuantajCetveliP01::identityNumberStyle(int row, int column, int role) const
{
    if (role != Qt::FontRole || column != QPuantaj->fieldIndex(Tc) ||
        QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("BORDRO_KISI_ID"))).isNull())
        return {};
    QFont font = grid->view()->font();
    font.setBold(true);
    font.setUnderline(true);
    return font;
}

// A copy of the file, payment and period as they stand at the call. The free functions work from
// it instead of the form, so it is built anew for each call and not kept.
P01PersonsSheet TfrmPuantajCetveliP01::personsSheet() const
{
    P01PersonsSheet sheet;
    sheet.dosyaId = gDosyaID;
    sheet.hakedisId = gHakedisID;
    sheet.dosyaPozId = state.PuantajDosyaPozId;
    sheet.dosyaNo = gDosyaNo;
    sheet.isinAdi = gIsinAdi;
    sheet.basTarihi = state.PuantajBasTarihi;
    sheet.bitTarihi = state.PuantajBitTarihi;
    sheet.hakedisBasTarihi = gHakedisBasTarihi.date();
    sheet.ayGunSayisi = state.PuantajAyGunSayisi;
    return sheet;
}

// A number typed into a row: refused as a duplicate of another row or as
// malformed, the row losing what goes with it; else the person of that
// number, when there is one, gives the row its name. The row posts after.
void TfrmPuantajCetveliP01::typedIdentityNumber(SqlDataSet &rows)
{
    const QString tc = rows.value(Tc).toString().trimmed();
    if (tc.isEmpty())
        return;
    // Raised while the form itself writes to the row. The guard lowers it on every way out, and to
    // false rather than to its former value, so such sections must not be nested.
    ownChange_ = true;
    const auto restore = qScopeGuard([this] { ownChange_ = false; });
    const QString person = QStringLiteral("BORDRO_KISI_ID");
    // The old link goes before the check, so a refused or unknown number can't leave the row tied
    // to the person of the previous number.
    rows.setValue(person, QVariant());
    const P01IdentityVerdict verdict =
        ::TcKimlikKontrol(personsSheet(), rows.value(QStringLiteral("ID")).toInt(), tc, 0);
    showMessages(verdict.messages);
    // The link is already gone here; the number follows, while the name goes only when the verdict
    // asks for it.
    if (verdict.refused) {
        rows.setValue(Tc, QVariant());
        if (verdict.clearsName)
            rows.setValue(QStringLiteral("AD_SOYAD"), QVariant());
        return;
    }
    // A number that belongs to nobody on the list is kept, with the row's name untouched and the
    // link left null.
    if (const std::optional<P01Person> known = P01PersonOfIdentity(tc)) {
        rows.setValue(QStringLiteral("AD_SOYAD"), known->adiSoyadi);
        rows.setValue(person, known->id);
    }
}

void TfrmPuantajCetveliP01::KisileriBordroListesineEkle(int sessiz)
{
    if (!calculator_ || !QPuantaj->isActive() || refusedAsLockedOrArchived())
        return;
    // A pending edit is posted before rows are added, since the refresh at the end reads the rows
    // again. If the post fails, nothing is added.
    try {
        PostChecked(*QPuantaj);
    } catch (const AppError &error) {
        ErrorBox(error.message());
        return;
    }
    QPuantaj->disableControls();
    // Runs at the very end, after the name clean-up too, so the refresh shows what all the steps
    // below wrote and the totals are taken from the fresh rows.
    const auto enable = qScopeGuard([this] {
        QPuantaj->enableControls();
        QPuantaj->refresh();
        updateDayTotals();
    });
    try {
        // The leading :: picks the free function; the plain name would find this method itself.
        // Only sessiz 1 is passed on as silent.
        const P01AddedPersons added = ::KisileriBordroListesineEkle(
            personsSheet(), calculator_->context().codes, sessiz == 1);
        // Only the rows just added are calculated. An error on one of them skips the rest and the
        // count message, but not the clean-up below.
        for (int id : added.rowIds)
            calculator_->PuantajSatirHesaplari(id);
        if (sessiz == 0)
            InfoBox(P01AddedPersonsText(added.count));
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    // A block of its own, so that the clean-up also runs when adding persons has failed.
    try {
        P01NameCleanUp();
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
}

void TfrmPuantajCetveliP01::IseGirisCikisKaydet()
{
    // Returns without a message when the payment is locked or archived, unlike the actions that go
    // through refusedAsLockedOrArchived.
    if (!calculator_ || !QPuantaj->isActive() || gHakedisKilitli || gArsivde)
        return;
    QPuantaj->disableControls();
    QList<P01UnclosedEmployment> unclosed;
    try {
        // The saving function calls back here to ask whether a file may be accessed. If it throws,
        // the list stays empty and the closing notice is not shown.
        unclosed = ::IseGirisCikisKaydet(personsSheet(), calculator_->context().codes,
                                         [](int dosyaId, const QString &dosyaNo) {
                                             return FileAccessAllowed(dosyaId, dosyaNo, false);
                                         });
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    // Runs even after a failed save. The clean-up comes first, and if it throws, the recalculation
    // is skipped.
    try {
        P01NameCleanUp();
        calculator_->PuantajYenidenHesapla(0);
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    QPuantaj->enableControls();
    if (!values.hourly())
        QPuantaj->refresh();
    QPuantaj->first();
    updateDayTotals();
    // Shown last, when the grid is enabled again and already holds the new rows.
    if (!unclosed.isEmpty())
        InfoBox(P01UnclosedText(unclosed));
}

QList<P01RestoreDay> TfrmPuantajCetveliP01::periodCalendar() const
{
    // The state holds a difference, so one is added: 27 gives 28 days, 30 gives 31. The limit of
    // 31 matches the day fields G_1 to G_31.
    const int days = qMin(state.PuantajSonGunFarki + 1, 31);
    const QList<int> types = P01HolidayTypes(state.PuantajBasTarihi, days);
    QList<P01RestoreDay> calendar;
    // Entry k belongs to field G_(k + 1). value(k) gives 0 when the list of types is shorter than
    // the period, where an index operator would fail.
    for (int k = 0; k < days; ++k)
        calendar.append({types.value(k),
                         TatilGunIsaretle(DayCaption(state.PuantajBasTarihi.addDays(k))),
                         values.saturday});
    return calendar;
}

// Start or leave on the focused row: the date inside the payment, the
// person's employment, the row's marks and date, then the row computed.
void TfrmPuantajCetveliP01::changeEmployment(bool start)
{
    DateEdit *editor = start ? edIseBaslamaTarihi : edIsiBirakmaTarihi;
    const QDate date = editor->date();
    // The lock check stands last because it can show a warning: an incomplete date or a sheet
    // without a focused row returns quietly before it.
    if (!date.isValid() || !calculator_ || !QPuantaj->isActive() || QPuantaj->currentRow() < 0 ||
        refusedAsLockedOrArchived())
        return;
    const QDate bas = state.PuantajBasTarihi, bit = state.PuantajBitTarihi;
    // Signals are blocked so that emptying the editor can't queue the action again.
    auto empty = [editor] {
        const QSignalBlocker quiet(editor);
        editor->setDate({});
    };
    // A refused date goes, so that the same date can be given again.
    auto refuse = [editor, empty](const QString &text) {
        empty();
        editor->setFocus();
        WarningBox(text);
    };
    // Both ends are allowed: in a period from 1 to 31 March, the 1st and the 31st are accepted.
    if (date < bas || date > bit) {
        refuse(start ? P01StartOutsideText(bas, bit) : P01LeaveOutsideText(bas, bit));
        return;
    }
    ownChange_ = true;
    const auto restore = qScopeGuard([this] { ownChange_ = false; });
    // Stays 0 when the first post fails, which makes the locate at the end skip.
    int id = 0;
    try {
        // Posted before the transaction opens, so the user's earlier edits are not part of it. The
        // ids are read afterwards, from the posted row.
        PostChecked(*QPuantaj);
        id = QPuantaj->value(QStringLiteral("ID")).toInt();
        const int person = QPuantaj->value(QStringLiteral("BORDRO_KISI_ID")).toInt();
        TransactionGuard transaction;
        // A row without a linked person has no employment to change; it still gets its marks and
        // date below.
        if (person > 0) {
            const std::optional<QString> refusal =
                start ? P01StartEmployment(personsSheet(), person, id, date)
                      : P01LeaveEmployment(personsSheet(), person, id, date);
            // The employment is settled before the row is edited, so a refusal can leave with the
            // row's cells and dates untouched.
            if (refusal) {
                refuse(*refusal);
                return;
            }
        }
        EnsureEdit(*QPuantaj);
        P01DayCells cells;
        for (int day = 1; day <= 31; ++day)
            cells[size_t(day - 1)] = QPuantaj->value(QStringLiteral("G_%1").arg(day)).toString();
        // Counts from 1, like the G_ fields: a period from 21 March and the date 5 April are 15
        // days apart, which gives column 16 and field G_16.
        const int column = int(bas.daysTo(date)) + 1;
        const int periodDays = state.PuantajSonGunFarki + 1;
        const P01CodeTable &codes = calculator_->context().codes;
        // The row has left before, so this start is a new beginning: it changes the day marks and
        // also fills ISEYENIDENBASLAMA.
        const bool restart = QPuantaj->value(QStringLiteral("CIKTI")).toInt() == 1;
        const P01DayCells marked =
            start ? P01StartCells(cells, column, restart, periodDays, periodCalendar(), codes)
                  : P01LeaveCells(cells, column, periodDays, periodCalendar(), codes);
        // Only days whose mark differs are written, so the others do not count as changed in the
        // row.
        for (int day = 1; day <= 31; ++day)
            if (marked[size_t(day - 1)] != cells[size_t(day - 1)])
                QPuantaj->setValue(QStringLiteral("G_%1").arg(day), marked[size_t(day - 1)]);
        if (start) {
            if (restart)
                QPuantaj->setValue(QStringLiteral("ISEYENIDENBASLAMA"), date.startOfDay());
            QPuantaj->setValue(QStringLiteral("ISE_BASLAMA_TARIHI"), date.startOfDay());
        } else {
            QPuantaj->setValue(QStringLiteral("CIKTI"), true);
            QPuantaj->setValue(QStringLiteral("ISTEN_AYRILMA_TARIHI"), date.startOfDay());
        }
        // The row is posted before the commit so that it and the employment are saved together.
        // The calculation follows the commit; if it fails, both stay saved.
        PostChecked(*QPuantaj);
        transaction.commit();
        calculator_->PuantajYenidenHesapla(id);
    } catch (const AppError &error) {
        // Drops what was written to the row but not posted; after a failed calculation there is no
        // open edit left to drop.
        CancelIfEditing(*QPuantaj);
        ErrorBox(error.message());
    }
    // Reached after success and error alike. The row is found again by its id, as its position may
    // differ after the refresh.
    QPuantaj->refresh();
    if (id > 0)
        QPuantaj->locate(QStringLiteral("ID"), id);
    updateDayTotals();
    empty();
}

void TfrmPuantajCetveliP01::ACIseBaslamaExecute()
{
    changeEmployment(true);
}

void TfrmPuantajCetveliP01::AcIstenAyrilmaExecute()
{
    changeEmployment(false);
}

void TfrmPuantajCetveliP01::AcAraExecute()
{
    if (!QPuantaj->isActive())
        return;
    // Both lists are filled in row order, so the index P01SearchRow returns is also the row to
    // move to. A negative result leaves the focus where it is.
    QStringList names, numbers;
    for (int row = 0; row < QPuantaj->recordCount(); ++row) {
        names.append(
            QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("AD_SOYAD"))).toString());
        numbers.append(QPuantaj->valueAt(row, QPuantaj->fieldIndex(Tc)).toString());
    }
    const int row = P01SearchRow(names, numbers, edAra->text());
    if (row >= 0)
        QPuantaj->moveTo(row);
}

// The row's id leaves the list of empty rows; once the row is gone, the
// person's annual-leave ledger counts without its days.
void TfrmPuantajCetveliP01::QPuantajBeforeDelete(SqlDataSet &rows)
{
    // The values are read now, as the row can't be asked for them once it is deleted.
    const int id = rows.value(QStringLiteral("ID")).toInt();
    if (calculator_ && !values.resmiTatilCalisma && !values.hourly())
        calculator_->forgetRow(id);
    const int person = rows.value(QStringLiteral("BORDRO_KISI_ID")).toInt();
    if (person <= 0 || !isActiveWindow() || gHakedisKilitli || gArsivde)
        return;
    // Queued: the ledger counts the row's days until it is gone.
    QTimer::singleShot(0, this, [person, bas = state.PuantajBasTarihi] {
        // Caught inside the lambda: it runs from the event loop, where no caller of this class
        // could handle the error.
        try {
            P01RefreshLeaveLedger(person, bas, gDosyaID);
        } catch (const AppError &error) {
            ErrorBox(error.message());
        }
    });
}
