/*
 * Runs the staff transport sheet, where each row has a trip distance and a mark for each day. New
 * and refilled rows get their marks from initRow, which reads the holiday marking of the day
 * captions. PuantajSatirHesaplari turns marks and KM into trips, overtime and total for the
 * current row, using the minimum and overtime flag that loadStep took from the item. The transfer
 * then works out overtime again, this time from the total of the whole sheet. posting_ ties these
 * steps to the posting hooks, so that the form's own writes can be told from typed ones.
 */
#include "TfrmPuantajCetveliP04.h"

#include "BandedGrid.h"
#include "BandedHeader.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FormHelpers.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "PuantajSheetActions.h"
#include "PuantajTransfer.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmProgress.h"
#include "TransportTimesheet.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTableView>

namespace {

QString dayField(int day)
{
    return QStringLiteral("G_%1").arg(day);
}

} // namespace

TfrmPuantajCetveliP04::TfrmPuantajCetveliP04(QWidget *parent) : TifrmPuantajCetveli(parent)
{
    setObjectName(QStringLiteral("FrmPuantajCetveliP04"));
    const QString caption = QStringLiteral("Puantaj Cetveli - P04 - Personel Taşıma, Servis");
    setWindowTitle(caption);
    LblCapt->setText(caption);

    // Creates an action and connects it in one go. The handler is a member function pointer, so
    // only methods of this form without arguments can be passed.
    auto action = [this](const char *name, const QString &text,
                         void (TfrmPuantajCetveliP04::*handler)()) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        addAction(a);
        return a;
    };
    AcSatirBosalt = action("AcSatirBosalt", QStringLiteral("Satır Boşalt"),
                           &TfrmPuantajCetveliP04::AcSatirBosaltExecute);
    AcSatirDoldur = action("AcSatirDoldur", QStringLiteral("Satır Doldur"),
                           &TfrmPuantajCetveliP04::AcSatirDoldurExecute);
    AcHakedisKopyala =
        action("AcHakedisKopyala", QStringLiteral("Önceki Hakediş Miktarını Kopyala"),
               &TfrmPuantajCetveliP04::AcHakedisKopyalaExecute);
    connect(AcYazdir, &QAction::triggered, this, &TfrmPuantajCetveliP04::AcYazdirExecute);
    connect(AcPuantajAktar, &QAction::triggered, this,
            &TfrmPuantajCetveliP04::AcPuantajAktarExecute);

    // The row actions go into a submenu, and the sheet menu receives that submenu's own action
    // beside the copy action.
    auto *rowMenu = new QMenu(QStringLiteral("Satır İşlemleri"), this);
    rowMenu->addActions({AcSatirBosalt, AcSatirDoldur, AcSatiriTekrarEt});
    addSheetMenuActions({AcHakedisKopyala, rowMenu->menuAction()});

    QPuantaj->on.newRecord = [this](SqlDataSet &rows) {
        if (!PuantajLockedOrArchived())
            initRow(rows);
    };
    WirePuantajPosting(*this, *this, {QStringLiteral("ACIKLAMA"), QStringLiteral("KM")}, posting_);
    grid->header()->setSectionFill(
        [this](int column) { return PuantajDayHeaderColour(*this, column); });
    grid->view()->installEventFilter(this);
}

// Gives a row its keys and a starting mark for each day of the sheet. It serves both new records
// and the fill action, so on an existing row it overwrites the marks already typed.
void TfrmPuantajCetveliP04::initRow(SqlDataSet &rows)
{
    // Marks the writes below as the form's own. The earlier value is kept and put back, not simply
    // cleared, so a call made while the flag is already up does not lower it for the caller.
    const bool own = std::exchange(posting_.ownChange, true);
    const auto restore = qScopeGuard([&] { posting_.ownChange = own; });
    PuantajNewRowKeys(*this, rows);
    for (int column : PuantajDayColumns(*this)) {
        // Turns a grid column into a day number. If the first day sits in column 7, column 7 gives
        // 1 and G_1, and column 36 gives 30 and G_30.
        const int day = column - state.PuantajIlkGunSutunu + 1;
        // The mark follows from what TatilGunIsaretle finds for the column's caption, so the
        // captions must be set before a row is filled.
        rows.setValue(dayField(day), TransportNewDayMark(TatilGunIsaretle(columnCaption(column))));
    }
}

// Loads the rows, takes the item's settings and then sets up the grid. The order matters: field
// indexes are looked up after the load. A failed load returns false before any setting changes.
bool TfrmPuantajCetveliP04::loadStep()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const QStringList own{QStringLiteral("GRUP_ID"),  QStringLiteral("ACIKLAMA"),
                          QStringLiteral("KM"),       QStringLiteral("TOPLAMGUNSEFER"),
                          QStringLiteral("FAZLA_KM"), QStringLiteral("TOPLAM"),
                          QStringLiteral("ID")};
    if (!loadSheet(state.PuantajDosyaPozId, own))
        return false;
    // The item and the global setting must both allow overtime; otherwise FAZLA_KM is hidden and
    // the calculations are told to leave overtime out.
    state.PuantajFazlaMesaiVar =
        LQHakedisPozList->value(QStringLiteral("FAZLA_MESAI_VAR")).toInt() == 1 && gFazlaMesaiVar;
    asgariMiktar_ = LQHakedisPozList->asDecimal(QStringLiteral("ASGARI_MIKTAR"));
    TatilGunleriListesi(state.PuantajDosyaPozId, false);
    GridBaslikAyarlari(true);
    const auto column = [this](const char *field) {
        return QPuantaj->fieldIndex(QLatin1String(field));
    };
    grid->setColumnHidden(column("GRUP_ID"), true);
    grid->setColumnHidden(column("ID"), true);
    grid->setColumnHidden(column("FAZLA_KM"), !state.PuantajFazlaMesaiVar);
    QList<int> fixedColumns;
    for (const QString &field : own)
        fixedColumns.append(QPuantaj->fieldIndex(field));
    QList<int> days;
    for (int day = 1; day <= 31; ++day)
        days.append(QPuantaj->fieldIndex(dayField(day)));
    grid->setBands(
        {{QStringLiteral("Hizmet Açıklaması"), fixedColumns}, {QStringLiteral("Tarihler"), days}});
    useDayPictures(true);
    for (const auto &[field, width] : {std::pair{"ACIKLAMA", 150},
                                       {"KM", 70},
                                       {"TOPLAMGUNSEFER", 135},
                                       {"FAZLA_KM", 80},
                                       {"TOPLAM", 90}})
        grid->view()->setColumnWidth(column(field), width);
    // Day cells hold a small picture and are only 30 wide, so the captions are turned upright to
    // fit.
    grid->header()->setVerticalCaptions(true, 80);
    for (int day : days)
        grid->view()->setColumnWidth(day, 30);

    auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
    grid->setColumnDelegate(column("KM"), new NumberCellDelegate(QStringLiteral(",0.00###"), grid));
    model->setDisplayFormat(QStringLiteral("KM"), numberDisplay(QStringLiteral(",0.00###")));
    model->setDisplayFormat(QStringLiteral("TOPLAMGUNSEFER"), numberDisplay(QStringLiteral(",0.")));
    model->setDisplayFormat(QStringLiteral("TOPLAM"), numberDisplay(QStringLiteral(",0.00")));
    model->setDisplayFormat(QStringLiteral("FAZLA_KM"), numberDisplay(QStringLiteral(",0.00###")));
    QStringList editable{QStringLiteral("ACIKLAMA"), QStringLiteral("KM")};
    for (int day = 1; day <= 31; ++day)
        editable.append(dayField(day));
    // The trip count, the overtime and the total are left out because PuantajSatirHesaplari writes
    // them; a typed value would be lost at the next recalculation.
    model->setEditableFields(editable);
    // Only the total and the overtime are summed in the footer; TOPLAMGUNSEFER gets no sum.
    for (const char *summed : {"TOPLAM", "FAZLA_KM"}) {
        grid->setSummary(column(summed), BandedGrid::Summary::Sum);
        grid->setFooterFormat(column(summed), numberDisplay(QStringLiteral(",0.00###")));
    }
    grid->setSummary(column("ACIKLAMA"), BandedGrid::Summary::Count);
    grid->setFooterFormat(column("ACIKLAMA"), [](const QVariant &count) {
        return QStringLiteral("%1 Kayıt").arg(count.toInt());
    });
    // Reached only after a successful load, when the holiday list and the captions are in place.
    state.PuantajTatilHazir = true;
    if (FrmProgress && !state.PuantajSessiz) {
        FrmProgress->setStayOnTop(true);
        CloseProgress();
    }
    return true;
}

// Recomputes the current row from its day marks and KM, then posts it. gDosyaDecimalOnBas is
// handed on to the calculation here and in the transfer, so both work under the same setting.
void TfrmPuantajCetveliP04::PuantajSatirHesaplari()
{
    if (QPuantaj->isEmpty())
        return;
    QVariantList marks;
    for (int column : PuantajDayColumns(*this))
        marks.append(QPuantaj->value(QPuantaj->fieldNames().at(column)));
    const TransportRowTotals totals =
        TransportRowTotalsOf(marks, QPuantaj->asDecimal(QStringLiteral("KM")),
                             state.PuantajFazlaMesaiVar, asgariMiktar_, gDosyaDecimalOnBas);
    // The dataset has to be in edit state before the three results can be set.
    EnsureEdit(*QPuantaj);
    QPuantaj->setValue(QStringLiteral("TOPLAMGUNSEFER"), totals.trips);
    QPuantaj->setValue(QStringLiteral("FAZLA_KM"), totals.fazlaKm.toDouble());
    QPuantaj->setValue(QStringLiteral("TOPLAM"), totals.toplam.toDouble());
    // Lets the code that shares posting_ recognise this post as the recalculation's own, not a
    // change that calls for another one.
    posting_.recalculating = true;
    PostChecked(*QPuantaj);
    posting_.recalculating = false;
}

void TfrmPuantajCetveliP04::screenSetup()
{
    grid->view()->setFocus();
}

void TfrmPuantajCetveliP04::AcSatirBosaltExecute()
{
    ForSelectedPuantajRows(*this, posting_, [this] {
        // Clears all 31 day fields, not just the columns PuantajDayColumns returns, so no mark
        // stays behind in a day the sheet does not count.
        for (int day = 1; day <= 31; ++day)
            QPuantaj->setValue(dayField(day), 0);
    });
}

void TfrmPuantajCetveliP04::AcSatirDoldurExecute()
{
    // Refilling uses the same routine as a new record, so both start from identical marks.
    ForSelectedPuantajRows(*this, posting_, [this] { initRow(*QPuantaj); });
}

void TfrmPuantajCetveliP04::AcHakedisKopyalaExecute()
{
    PuantajCopyOnSheet(*this);
    // The form is passed twice, once as the sheet and once as the PuantajSheetSteps whose row
    // calculation is to be run. It follows the copy so that the totals match the copied values.
    RecomputePuantajRows(*this, *this);
}

void TfrmPuantajCetveliP04::AcYazdirExecute()
{
    PrintPuantajSheet(*this, PuantajReportFields(*this, {QStringLiteral("TOPLAMGUNSEFER"),
                                                         QStringLiteral("FAZLA_KM")}));
}

void TfrmPuantajCetveliP04::AcPuantajAktarExecute()
{
    if (PuantajLockedGuardRefuses())
        return;
    // Posts a pending edit before the totals are read, so the transfer includes it.
    PostChecked(*QPuantaj);
    PuantajTransferValues values = PuantajSheetTransferValues(*this);
    // The minimum is compared with the total of the whole sheet, not row by row, so this figure
    // can differ from the sum of FAZLA_KM. With a minimum of 100, two rows of 80 each stay below
    // it, yet together they reach 160. The total is read before overtimeOutOfTotal is set on the
    // same values.
    values.normalOvertime = TransportOvertimeLine(PuantajItemTotals(values).total, asgariMiktar_,
                                                  state.PuantajFazlaMesaiVar, gDosyaDecimalOnBas);
    values.overtimeOutOfTotal = true;
    TransferPuantajSheet(*this, values);
}

bool TfrmPuantajCetveliP04::eventFilter(QObject *watched, QEvent *event)
{
    // The base class gets the event only when the sheet's own key handling did not use it.
    return PuantajGridKey(*this, watched, event) ||
           TifrmPuantajCetveli::eventFilter(watched, event);
}

void ShowPuantajCetveliP04(int dosyaPozId, int mode)
{
    static QPointer<TfrmPuantajCetveliP04> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
