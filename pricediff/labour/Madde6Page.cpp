/*
 * Lists a file's labour items, has database routines compute each one's price difference, stores
 * the figures and shows the focused item's result in detail. Opening loads the list and runs a
 * full pass: rate rows first, then the unfocused items in one query per page, the focused item
 * alone, and last the stored sums read back into the list. Moving the focus passes just the new
 * item and recomputes the screen's totals. The flags opening_ and scrolling_ keep these two paths
 * from setting each other off, and stored results are handed on with a flag telling whether the
 * payment may be written.
 */
#include "Madde6Page.h"

#include "ActionButton.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FieldValue.h"
#include "FrmAciklama.h"
#include "LabourItemGrid.h"
#include "LabourItemPass.h"
#include "LabourRateRows.h"
#include "Madde6MonthlyStaffPages.h"
#include "Madde6PensionerTab.h"
#include "Madde6PrintResults.h"
#include "Madde6UnitPages.h"
#include "MemTable.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"
#include "ServiceArticles.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmFiyatFarkiHizmet.h"
#include "TFrmSgkPrim.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kMoney = QStringLiteral("0,.00 TL");

// A routine's result for the item; an item without a result row reads 0.
Decimal resultValue(const MemTable &result, const QString &column)
{
    return result.rowCount() > 0 ? fieldToDecimal(result.value(0, column)) : Decimal();
}

QLabel *label(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Variant 2 in the comments below is the case where this is false.
bool variant3(const TFrmFiyatFarkiHizmet &form)
{
    return !EarlyServiceVariant(form.variant());
}

} // namespace

Madde6Page::Madde6Page(TFrmFiyatFarkiHizmet &form) : form_(form)
{
    // The tables come before the grids built on them, and tsAylik before unitPages, which takes it
    // over as one of its pages.
    QDosyaPoz = new MemTable({}, this);
    QDosyaPoz->setObjectName(QStringLiteral("QDosyaPoz"));
    QDosyaFFMadde6Poz = new MemTable({}, this);
    QDosyaFFMadde6Poz->setObjectName(QStringLiteral("QDosyaFFMadde6Poz"));
    grdDosyaPoz = NewLabourGrid("grdDosyaPoz", QDosyaPoz, this);
    printTables = NewMadde6PrintTables(this);
    tsAylik = new Madde6MonthlyStaffPages(this);
    grdMadde6Poz = tsAylik->grdMadde6Poz;
    unitPages = new Madde6UnitPages(tsAylik, RulesOf(form.variant()).staffPagePerKind, this);
    if (form.variant() == ServiceVariant::V3a) {
        // Action numbers run from 1 to 4 and the array from 0. The focused item is looked up when
        // the action is triggered, not when it is connected; without a focus its id is 0.
        for (int number = 1; number <= 4; ++number)
            connect(form.acNisan2026Hesap[number - 1], &QAction::triggered, this, [this, number] {
                // The fourth stands on the pensioner tab: its staff is retired.
                RunGuarded([&] { form_.Nisan2026Hesap(focusedItemId(), number == 4); });
            });
        // Staff kinds 0, 1 and 2 take the buttons 1, 2 and 3; InstallMadde6Articles puts the
        // fourth on the pensioner tab.
        for (int staffKind : {0, 1, 2})
            tsAylik->addSheetButton(staffKind, april2026Button(staffKind + 1));
    }
    // Also fires while Ac clears and refills the list; currentRowChanged ignores it then through
    // opening_.
    connect(grdDosyaPoz->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { currentRowChanged(current.row()); });
    connect(form.PC, &QTabWidget::currentChanged, this,
            [this](int tab) { RunGuarded([this, tab] { PCChange(tab); }); });

    lblToplamFFAciklama = label("lblToplamFFAciklama", LabourTotalCaption(Decimal()), this);
    lblFF = label("lblFF", {}, this);
    lblFE = label("lblFE", {}, this);
    LbFFUyari =
        label("LbFFUyari", QStringLiteral("Fiyat Farkı Kesintisi Yapılacak Gün Sayısı"), this);
    blink_ = new QTimer(this);
    blink_->setInterval(500);
    // An empty style sheet is the off phase, so the label turns red and back once a second.
    // Whoever stops the timer has to clear the style too, or the label may stay red.
    connect(blink_, &QTimer::timeout, this, [this] {
        LbFFUyari->setStyleSheet(LbFFUyari->styleSheet().isEmpty() ? QStringLiteral("color: red;")
                                                                   : QString());
    });

    btnSGK = new QPushButton(QStringLiteral("SGK Prim Oranı Değişikliği"), this);
    btnSGK->setObjectName(QStringLiteral("btnSGK"));
    connect(btnSGK, &QPushButton::clicked, this, [] { RunGuarded([] { ShowSgkPrim(0); }); });
    btnElleMiktarGirisi = new QPushButton(QStringLiteral("Elle Miktar Girişi"), this);
    btnElleMiktarGirisi->setObjectName(QStringLiteral("btnElleMiktarGirisi"));
    btnElleMiktarGirisi->setToolTip(QStringLiteral("P01/ P01_1/ P02  İçin Elle Miktar Girişi"));
    connect(btnElleMiktarGirisi, &QPushButton::clicked, this,
            [] { RunGuarded([] { ShowSgkPrim(1); }); });

    pmMadde6 = new QAction(QStringLiteral("Elle Miktar Girişi"), this);
    pmMadde6->setObjectName(QStringLiteral("pmMadde6"));
    // Goes through the button's click, so menu entry and button share one handler.
    connect(pmMadde6, &QAction::triggered, btnElleMiktarGirisi, &QPushButton::click);
    grdMadde6Poz->addAction(pmMadde6);
    // Off until an item whose counts are typed gets the focus; grMadde6FocusedRecordChanged
    // switches it.
    grdMadde6Poz->setContextMenuPolicy(Qt::NoContextMenu);
    btnAck3 = new QToolButton(this);
    btnAck3->setObjectName(QStringLiteral("btnAck3"));
    btnAck3->setText(QStringLiteral("?"));
    btnAck3->setToolTip(QStringLiteral("Fiyat Farkı Kesintisi Yapılacak Gün Sayısı"));
    btnAck3->hide();
    connect(btnAck3, &QToolButton::clicked, this, [] { RunGuarded([] { ShowAciklama(7); }); });

    AcHesapla = new QAction(QStringLiteral("Hesapla"), this);
    AcHesapla->setObjectName(QStringLiteral("AcHesapla"));
    connect(AcHesapla, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            // Without a current row the index is -1; 0 then stands for the first item, and an
            // empty list is caught in AcHesaplaExecute.
            AcHesaplaExecute(qMax(0, grdDosyaPoz->currentIndex().row()));
            // The items have just been passed. With scrolling_ set, a call back into Ac while the
            // form recomputes its totals returns at once instead of reloading the list.
            const QScopedValueRollback<bool> scrolling(scrolling_, true);
            form_.FiyatFarkiHesapla();
        });
    });
    btnHesapla = new QPushButton(AcHesapla->text(), this);
    btnHesapla->setObjectName(QStringLiteral("btnHesapla"));
    connect(btnHesapla, &QPushButton::clicked, AcHesapla, &QAction::trigger);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnHesapla);
    buttons->addWidget(btnSGK);
    buttons->addWidget(btnElleMiktarGirisi);
    buttons->addStretch(1);
    auto *total = new QHBoxLayout;
    total->addWidget(LbFFUyari);
    total->addWidget(btnAck3);
    total->addStretch(1);
    total->addWidget(lblToplamFFAciklama);
    total->addWidget(lblFF);
    total->addWidget(lblFE);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    // The result's lines and rates need the width; the list scrolls.
    layout->addWidget(grdDosyaPoz, 1);
    layout->addWidget(unitPages, 3);
    layout->addLayout(total);
}

// Reloads the list and passes every item. The steps build on one another: captions, the premium
// rate procedure, the list, missing holiday quantities, the passes, and the selection last.
void Madde6Page::Ac()
{
    // The screen's totals after a scroll read the stored rows again, the
    // list stays as it is.
    if (scrolling_)
        return;
    // The premium-base lines name the premium rate of the payroll period.
    const PremiumBaseCaptions captions = PremiumBaseCaptionsFor(form_.premiumBaseRate());
    tsAylik->setPremiumBaseCaption(captions.monthly);
    unitPages->setPremiumBaseCaption(captions.surplus);
    const bool closed = !form_.mayWrite();
    // Holds until the method returns, so the row changes caused by clearing, loading and selecting
    // do not start passes of their own.
    const QScopedValueRollback<bool> opening(opening_, true);
    // A procedure call cannot be prepared with bound values; both ids are
    // the session's integers. Variant 2 keeps the rates its rows were made
    // with.
    if (!closed && variant3(form_))
        ExecSql(QStringLiteral("CALL ZQS_POZ_GUNCEL_ISVEREN_ORANI_KONTROL_INSERTUPDATE(%1, %2)")
                    .arg(gDosyaID)
                    .arg(gHakedisID));
    const SqlParams ids{{QStringLiteral(":PrmDosyaID"), gDosyaID},
                        {QStringLiteral(":PrmHakedisID"), gHakedisID}};
    // The focus is remembered by item id because row numbers can change with the reload: an item
    // in row 4 may come back in row 5.
    const int focusedRow = grdDosyaPoz->currentIndex().row();
    const int focusedId =
        focusedRow >= 0 ? QDosyaPoz->value(focusedRow, QStringLiteral("DOSYA_POZ_ID")).toInt() : 0;
    QDosyaPoz->clear();
    QDosyaPoz->loadFrom(*CreateParamQuery(LabourItemListSql(variant3(form_)), ids, true));
    ShowLabourItemColumns(grdDosyaPoz, variant3(form_));
    // The pensioner tab exists just for some variants, and its grid takes the variant 3 columns
    // whatever the form's variant.
    if (Madde6PensionerTab *pensioner = pensionerTab())
        ShowLabourItemColumns(pensioner->grdDosyaPoz, true);
    QList<LabourListItem> items;
    // Stays at the first row when nothing was focused or the focused item is no longer in the
    // list.
    int focus = 0;
    for (int row = 0; row < QDosyaPoz->rowCount(); ++row) {
        items << LabourListItem{QDosyaPoz->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt(),
                                QDosyaPoz->value(row, QStringLiteral("PUANTAJ_CETVEL_ID")).toInt(),
                                QDosyaPoz->value(row, QStringLiteral("ISCISAY")).toInt()};
        if (items.last().itemId == focusedId)
            focus = row;
    }
    // Has to come before the passes: an item without a quantity row has no result and would store
    // 0.
    AddMissingHolidayQuantityRows(gHakedisID, items, closed);
    AcHesaplaExecute(focus);
    if (QDosyaPoz->rowCount() > 0) {
        // The focused item was passed a moment ago; selecting its row must not start that again.
        const QSignalBlocker quiet(grdDosyaPoz->selectionModel());
        grdDosyaPoz->selectRow(focus);
    }
    // Rows are hidden by number, so a reloaded list needs the hiding done anew while the pensioner
    // tab is open.
    if (form_.PC->currentIndex() == TabEmekliPrim)
        listRetiredOnly();
}

// Entering the pensioner tab narrows its grid to retired staff; changing to any other tab shows
// its rows again.
void Madde6Page::PCChange(int tab)
{
    if (tab == TabEmekliPrim) {
        listRetiredOnly();
        return;
    }
    if (Madde6PensionerTab *pensioner = pensionerTab())
        for (int row = 0; row < QDosyaPoz->rowCount(); ++row)
            pensioner->grdDosyaPoz->setRowHidden(row, false);
}

// The list itself stays whole, so every pass and sum still sees each item;
// only the pensioner tab's grid hides the others. A focused item that is
// not retired gives way to the first retired one.
void Madde6Page::listRetiredOnly()
{
    Madde6PensionerTab *pensioner = pensionerTab();
    if (!pensioner)
        return;
    const auto retired = [this](int row) {
        // Staff kind 2 is retired, the same number that selects the third monthly page.
        return QDosyaPoz->value(row, QStringLiteral("PERSONELTIP")).toInt() == 2;
    };
    // Stays -1 when no item is retired: the tab's grid is then empty and the focus does not move.
    int firstRetired = -1;
    for (int row = 0; row < QDosyaPoz->rowCount(); ++row) {
        pensioner->grdDosyaPoz->setRowHidden(row, !retired(row));
        if (firstRetired < 0 && retired(row))
            firstRetired = row;
    }
    const int current = grdDosyaPoz->currentIndex().row();
    // After a tab change this selection reaches currentRowChanged, which passes the newly focused
    // item and updates the totals.
    if (firstRetired >= 0 && (current < 0 || !retired(current)))
        grdDosyaPoz->selectRow(firstRetired);
}

// Runs no pass of its own: the results are loaded for the items now in the list, and the same item
// list goes to both calls so that they match.
void Madde6Page::BuildPrintTables()
{
    const QList<Madde6PrintItem> items = Madde6PrintItemsOf(*QDosyaPoz);
    BuildMadde6PrintTables(printTables, form_.variant(), items,
                           LoadMadde6PrintResults(gDosyaID, gHakedisID, form_.variant(), items));
}

// With five items and focus 2, rows 0, 1, 3 and 4 are computed in groups and row 2 by itself at
// the end. Passing it last leaves its figures on the screen.
void Madde6Page::AcHesaplaExecute(int focus)
{
    const bool closed = !form_.mayWrite();
    const auto decimal = [this](int row, const char *column) {
        return fieldToDecimal(QDosyaPoz->value(row, QLatin1String(column)));
    };
    // Rate rows are made for the whole list before the first pass. Items that already have one are
    // left alone, so repeating this adds nothing.
    for (int row = 0; row < QDosyaPoz->rowCount(); ++row)
        PrepareItemRateRow(gDosyaID, gHakedisID,
                           {QDosyaPoz->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt(),
                            QDosyaPoz->value(row, QStringLiteral("POZ_ID")).toInt(),
                            QDosyaPoz->value(row, QStringLiteral("BIRIM")).toString(),
                            QDosyaPoz->value(row, QStringLiteral("PERSONELTIP")).toInt(),
                            decimal(row, "SON_T_ASGARI_UCRET_F_ORAN"),
                            decimal(row, "SON_G_ASGARI_UCRET_F_ORAN")},
                           closed);
    // Each item is passed once so the sums hold every item's difference; the
    // focused item is passed last and stays shown. The items before it are
    // computed page by page in one call each, the monthly parents first.
    QList<int> months, days, hours, surplus;
    for (int row = 0; row < QDosyaPoz->rowCount(); ++row) {
        if (row == focus)
            continue;
        switch (pageOf(row)) {
        case LabourPage::Monthly:
            months << row;
            break;
        case LabourPage::Daily:
            days << row;
            break;
        // Holiday hours go through the hourly page's call together with the other hourly items.
        case LabourPage::Hourly:
        case LabourPage::HolidayHourly:
            hours << row;
            break;
        case LabourPage::SurplusDay:
            surplus << row;
            break;
        }
    }
    passPageItems(LabourPage::Monthly, months);
    passPageItems(LabourPage::Daily, days);
    passPageItems(LabourPage::Hourly, hours);
    passPageItems(LabourPage::SurplusDay, surplus);
    // On an empty list focus 0 is not below the row count 0, so nothing is passed.
    if (focus < QDosyaPoz->rowCount())
        QDosyaPozAfterScroll(focus);
    // Has to follow the passes, as it reads back what they stored.
    showFormulaLine();
}

// Reads the payment's stored differences in one query and writes them into the list by item id.
// With 100.00 and 50.00 stored and no row for a third item, the cells show 100.00, 50.00 and
// nothing, while the formula line gets 100.00, 50.00 and 0.
void Madde6Page::showFormulaLine()
{
    const SqlParams ids{{QStringLiteral(":PrmDosyaID"), gDosyaID},
                        {QStringLiteral(":PrmHakedisID"), gHakedisID}};
    MemTable rows;
    rows.loadFrom(*CreateParamQuery(QStringLiteral("SELECT DOSYA_POZ_ID, TOPLAMFF, "
                                                   "TOPLAM_EMEKLI_KESINTI FROM "
                                                   "POZ_GUNCEL_ISVEREN_ORANI WHERE DOSYA_ID = "
                                                   ":PrmDosyaID AND HAKEDIS_ID = :PrmHakedisID"),
                                    ids, true));
    QHash<int, Decimal> stored, deductions;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const int itemId = rows.value(row, QStringLiteral("DOSYA_POZ_ID")).toInt();
        stored.insert(itemId, fieldToDecimal(rows.value(row, QStringLiteral("TOPLAMFF"))));
        deductions.insert(itemId,
                          fieldToDecimal(rows.value(row, QStringLiteral("TOPLAM_EMEKLI_KESINTI"))));
    }
    QList<Decimal> differences;
    for (int row = 0; row < QDosyaPoz->rowCount(); ++row) {
        const int itemId = QDosyaPoz->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt();
        // Tells a stored 0, which is shown, from a missing rate row, which leaves both cells
        // empty.
        const bool hasRow = stored.contains(itemId);
        differences << stored.value(itemId);
        QDosyaPoz->setValue(row, QStringLiteral("TOPLAMFF"),
                            hasRow ? QVariant::fromValue(stored.value(itemId)) : QVariant());
        // The deduction beside it is what the same passes stored.
        QDosyaPoz->setValue(row, QStringLiteral("TOPLAM_EMEKLI_KESINTI"),
                            hasRow ? QVariant::fromValue(deductions.value(itemId)) : QVariant());
    }
    // The line lists the items only where Madde 6 is the whole difference;
    // the screen's totals keep it as it is then.
    if (form_.fileCase().method == 2)
        form_.LblMadde6->setText(differences.isEmpty() ? QString()
                                                       : LabourFormulaLine(differences));
}

// Runs when the user moves in the list. The row is -1 when no row is current, as after a clear.
void Madde6Page::currentRowChanged(int row)
{
    if (opening_ || row < 0)
        return;
    QDosyaPozAfterScroll(row);
    // Set after the pass, for the totals alone: Ac then leaves the list and the focus as they are.
    const QScopedValueRollback<bool> scrolling(scrolling_, true);
    form_.FiyatFarkiHesapla();
}

// The unit, the sub-item kind and the variant decide the page, and the page in turn decides the
// routine, the result column and the view.
LabourPage Madde6Page::pageOf(int row) const
{
    return LabourPageFor(QDosyaPoz->value(row, QStringLiteral("BIRIM")).toString(),
                         QDosyaPoz->value(row, QStringLiteral("ALT_KALEM_TIP")).toInt(),
                         variant3(form_));
}

// Variant 2 hands over an empty name, so the item's own name has no say in its overtime kind.
bool Madde6Page::longerHours(int row) const
{
    return HourlyOvertimeKindFor(variant3(form_)
                                     ? QDosyaPoz->value(row, QStringLiteral("TANIMI")).toString()
                                     : QString())
        .longerHours;
}

// The items of the list's `rows` on one page in one call through the page's
// set router, each result stored as the item's own pass stores it (a monthly
// item's first row); the page shows the focused item's pass alone. What a
// pass only shows (the monthly tables, the pensioner tab, the warning blink)
// is left to the focused item.
void Madde6Page::passPageItems(LabourPage page, const QList<int> &rows)
{
    // Returning here also avoids a warning about a routine that none of the items needs.
    if (rows.isEmpty())
        return;
    const bool missing = named(MissingLabourBody(page, gHakedisID));
    // The pensioner tab's missing body is named as the monthly item's own
    // pass names it.
    if (page == LabourPage::Monthly && pensionerTab())
        named(MissingPensionerBody());
    // The stored results are cleared item by item, so that figures of an earlier pass do not stay
    // in the sums.
    if (missing) {
        for (int row : rows)
            ClearLabourItemResult(gDosyaID, gHakedisID,
                                  QDosyaPoz->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt(),
                                  !form_.mayWrite());
        return;
    }
    MemTable results;
    results.loadFrom(*pageResults(page, rows));
    // The first result row of an item counts. Rows for the items 12, 12 and 15 give 12 the row 0
    // and 15 the row 2; the second row of 12, as a holiday item has, is passed over.
    QHash<int, int> resultRowOf;
    for (int r = 0; r < results.rowCount(); ++r) {
        const int itemId = results.value(r, QStringLiteral("DOSYA_POZ_ID")).toInt();
        if (!resultRowOf.contains(itemId))
            resultRowOf.insert(itemId, r);
    }
    // Row -1 stands for an item without a result and reads as 0.
    const auto figure = [&results](int r, const QString &column) {
        return r < 0 ? Decimal() : fieldToDecimal(results.value(r, column));
    };
    // An item without a quantity row has no result and stores 0, as its own
    // pass does.
    QList<QPair<int, LabourItemResult>> stored;
    for (int row : rows) {
        const int itemId = QDosyaPoz->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt();
        const int r = resultRowOf.value(itemId, -1);
        // Rounded before the test below: a difference of 0.004 becomes 0.00 and reports no missing
        // index.
        const Decimal ff = figure(r, LabourResultColumn(page)).rounded(2);
        if ((figure(r, QStringLiteral("BAZ_ASGARI_TUTAR")).isZero() ||
             figure(r, QStringLiteral("GUN_ASGARI_TUTAR")).isZero()) &&
            !ff.isZero())
            form_.ReportMissingIndex();
        // Without a result row the days read 0 as well, so the row has to exist before the notice
        // is given.
        if (page == LabourPage::SurplusDay && r >= 0 &&
            figure(r, QStringLiteral("ARTIK_GUN_SURESI")).isZero())
            noticeNoSurplusDays(row);
        const Decimal fe = variant3(form_)
                               ? figure(r, QStringLiteral("TOPLAM_EMEKLI_KESINTI")).rounded(2)
                               : Decimal();
        // This amount comes from the list, not from the routine, and is stored along with the two
        // computed ones.
        const Decimal tis = fieldToDecimal(QDosyaPoz->value(row, QStringLiteral("FF_TIS")));
        stored.append({itemId, {ff, fe, tis}});
    }
    // Results are gathered first and stored in one call for the whole page.
    StoreLabourItemResults(gDosyaID, gHakedisID, stored, !form_.mayWrite());
}

// Both lists run in step: the flag at a position belongs to the item id at the same position.
std::unique_ptr<SqlDataSet> Madde6Page::pageResults(LabourPage page, const QList<int> &rows) const
{
    QList<int> ids;
    QList<bool> longer;
    for (int row : rows) {
        ids << QDosyaPoz->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt();
        longer << longerHours(row);
    }
    return LabourPageResults(page, gHakedisID, ids, longer);
}

// The focused item's pass. It first resets what the previous item left on the screen, then
// computes and stores, and shows the pages last so that they find the new result.
void Madde6Page::QDosyaPozAfterScroll(int row)
{
    const int itemId = QDosyaPoz->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt();
    // An id of 0 means the row holds no item, and the screen stays as it is.
    if (itemId == 0)
        return;
    const LabourPage page = pageOf(row);
    grMadde6FocusedRecordChanged(row);
    QDosyaFFMadde6Poz->clear();
    tsAylik->Temizle();
    tsAylik->setVisible(page == LabourPage::Monthly);
    lblFF->clear();
    lblFE->clear();
    // The timer may stop in its red phase, so the style is cleared with it; passMonthly starts it
    // again when the item calls for it.
    blink_->stop();
    LbFFUyari->setStyleSheet({});
    LbFFUyari->setVisible(page == LabourPage::Monthly);
    lblToplamFFAciklama->setVisible(page == LabourPage::Monthly);
    const int subItemKind = QDosyaPoz->value(row, QStringLiteral("ALT_KALEM_TIP")).toInt();
    // Variant 2 pays every overtime hour as normal overtime, under the
    // captions of normal overtime.
    const HourlyOvertimeKind overtime = HourlyOvertimeKindFor(
        variant3(form_) ? QDosyaPoz->value(row, QStringLiteral("TANIMI")).toString() : QString());
    // The stored figure is cleared inside the check; here the unit page's table is emptied as
    // well, so no earlier result stays visible.
    if (bodyMissing(page, itemId)) {
        if (MemTable *result = unitPages->resultOf(page))
            result->clear();
    } else if (page == LabourPage::Monthly) {
        passMonthly(itemId, row);
    } else {
        passUnit(page, itemId, row, overtime.longerHours);
    }
    unitPages->showItem(page, QDosyaPoz->value(row, QStringLiteral("PERSONELTIP")).toInt(),
                        subItemKind, overtime);
    if (Madde6PensionerTab *pensioner = pensionerTab()) {
        // Monthly items have a pensioner result of their own. For the others the tab shows the
        // table passUnit has just filled, without a second query.
        if (page == LabourPage::Monthly) {
            if (named(MissingPensionerBody()))
                pensioner->QDosyaFFMadde6PozEmekliKesintisi->clear();
            else
                pensioner->openMonthly(gHakedisID, itemId);
        }
        pensioner->showItem(page, subItemKind, overtime,
                            page == LabourPage::Monthly
                                ? pensioner->QDosyaFFMadde6PozEmekliKesintisi
                                : unitPages->resultOf(page));
    }
}

// Manual entry and its help button are offered for monthly items of timesheet kinds 1, 2 and 19,
// the last being holiday items.
void Madde6Page::grMadde6FocusedRecordChanged(int row)
{
    const int kind = QDosyaPoz->value(row, QStringLiteral("PUANTAJ_CETVEL_ID")).toInt();
    // Only a monthly item has the monthly result whose counts are typed.
    const bool typed = pageOf(row) == LabourPage::Monthly && (kind == 1 || kind == 2 || kind == 19);
    grdMadde6Poz->setContextMenuPolicy(typed ? Qt::ActionsContextMenu : Qt::NoContextMenu);
    btnAck3->setVisible(typed);
}

// The daily, hourly and surplus-day items: their unit's routine gives the
// difference and, for retired staff, the pensioner deduction.
void Madde6Page::passUnit(LabourPage page, int itemId, int row, bool longerHours)
{
    MemTable *result = unitPages->resultOf(page);
    result->clear();
    SqlParams params{{QStringLiteral(":PrmHakedisID"), gHakedisID},
                     {QStringLiteral(":PrmDosyaPozID"), itemId}};
    QString call;
    if (page == LabourPage::Daily) {
        call = QStringLiteral("SP_FIYAT_FARKI_MADDE6_GUNLUK(:PrmHakedisID, :PrmDosyaPozID)");
    } else if (page == LabourPage::SurplusDay) {
        call = QStringLiteral("SP_FIYAT_FARKI_MADDE6_ARTIKGUN(:PrmHakedisID, :PrmDosyaPozID)");
    } else {
        call = QStringLiteral("SP_FIYAT_FARKI_MADDE6_SAATLIK(:PrmHakedisID, :PrmDosyaPozID, "
                              "CAST(:PrmFazlaCalisma AS integer) <> 0)");
        // Bound in this branch alone, as the other two calls have no such placeholder. The flag
        // travels as 1 or 0 and the comparison in the SQL makes it a boolean.
        params.insert(QStringLiteral(":PrmFazlaCalisma"), longerHours ? 1 : 0);
    }
    result->loadFrom(*CreateParamQuery(QStringLiteral("SELECT * FROM ") + call, params, true));
    const Decimal ff = resultValue(*result, LabourResultColumn(page)).rounded(2);
    checkMinimumWages(*result, ff);
    // No row means no quantity was entered; the notice is for a row whose surplus days are 0.
    if (page == LabourPage::SurplusDay && result->rowCount() > 0 &&
        resultValue(*result, QStringLiteral("ARTIK_GUN_SURESI")).isZero())
        noticeNoSurplusDays(row);
    showAndStore(itemId, row, ff, *result);
}

// A payment whose dated rule has no body in the database gets no figure for
// the item rather than a failing screen; each missing body is named once.
bool Madde6Page::bodyMissing(LabourPage page, int itemId)
{
    if (!named(MissingLabourBody(page, gHakedisID)))
        return false;
    ClearLabourItemResult(gDosyaID, gHakedisID, itemId, !form_.mayWrite());
    return true;
}

// Names a missing body the first time it is met; false when none is missing.
bool Madde6Page::named(const QString &missingBody)
{
    if (missingBody.isEmpty())
        return false;
    if (!missingBodiesNamed_.contains(missingBody)) {
        // Noted before the dialog opens, so meeting the same body again meanwhile brings no second
        // warning.
        missingBodiesNamed_.insert(missingBody);
        DlgWarning(MissingLabourBodyText(missingBody));
    }
    // Stays true on later meetings too: just the dialog is left out, and callers still skip the
    // routine.
    return true;
}

// A difference without the minimum wages it was computed from means an
// index is missing; a result of 0 needs none.
void Madde6Page::checkMinimumWages(const MemTable &result, const Decimal &ff)
{
    if ((resultValue(result, QStringLiteral("BAZ_ASGARI_TUTAR")).isZero() ||
         resultValue(result, QStringLiteral("GUN_ASGARI_TUTAR")).isZero()) &&
        !ff.isZero())
        form_.ReportMissingIndex();
}

// Expects the difference already rounded and rounds the deduction itself. Variant 2 has no
// deduction: its label stays empty while 0 is stored.
void Madde6Page::showAndStore(int itemId, int row, const Decimal &ff, const MemTable &result)
{
    const Decimal fe = variant3(form_)
                           ? resultValue(result, QStringLiteral("TOPLAM_EMEKLI_KESINTI")).rounded(2)
                           : Decimal();
    lblFF->setText(FormatNumber(kMoney, ff));
    lblFE->setText(variant3(form_) ? FormatNumber(kMoney, fe) : QString());
    const Decimal tis = fieldToDecimal(QDosyaPoz->value(row, QStringLiteral("FF_TIS")));
    StoreLabourItemResult(gDosyaID, gHakedisID, itemId, {ff, fe, tis}, !form_.mayWrite());
}

// The routine gives 0 rather than divide by no days; the user is told once
// per item, when the page is seen (never in a silent recompute).
void Madde6Page::noticeNoSurplusDays(int row)
{
    const int itemId = QDosyaPoz->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt();
    if (surplusNoticed_.contains(itemId))
        return;
    surplusNoticed_.insert(itemId);
    // Both texts are put in with one arg call, so a percent sign followed by a digit in an item's
    // code is not taken for a placeholder.
    surplusNotices_
        << QStringLiteral("%1 - %2 Kalemi İçin Ana Kalemde Artık Gün Süresi Bulunamadı..!\n"
                          "Bu Kalemin Fiyat Farkı 0 Olarak Alınmıştır.")
               .arg(QDosyaPoz->value(row, QStringLiteral("KODU")).toString().trimmed(),
                    QDosyaPoz->value(row, QStringLiteral("TANIMI")).toString().trimmed());
    // On a hidden page the notice waits in the list until showEvent.
    if (isVisible())
        showSurplusNotices();
}

void Madde6Page::showSurplusNotices()
{
    // The list is emptied before the first dialog, so a notice is not shown twice and one added
    // meanwhile is kept for the next time.
    const QStringList notices = std::exchange(surplusNotices_, {});
    for (const QString &notice : notices)
        DlgInfo(notice);
}

void Madde6Page::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showSurplusNotices();
}

// Returns 0 when no row is current.
int Madde6Page::focusedItemId() const
{
    const int row = grdDosyaPoz->currentIndex().row();
    return row < 0 ? 0 : QDosyaPoz->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt();
}

// Takes a number from 1 to 4. The button starts as this page's child and moves to the page whose
// layout it is put into.
QToolButton *Madde6Page::april2026Button(int number)
{
    QToolButton *button = FollowingActionButton(form_.acNisan2026Hesap[number - 1], this);
    button->setObjectName(QStringLiteral("btnNisan2026Hesap%1").arg(number));
    return button;
}

// Looked up on each call, because the tab is made after this page and some variants have none;
// callers have to handle null.
Madde6PensionerTab *Madde6Page::pensionerTab() const
{
    return form_.findChild<Madde6PensionerTab *>();
}

void Madde6Page::passMonthly(int itemId, int row)
{
    const SqlParams ids{{QStringLiteral(":PrmHakedisID"), gHakedisID},
                        {QStringLiteral(":PrmDosyaPozID"), itemId}};
    // The order by SATIR matters: resultValue reads the first row, and Goster shows it as the main
    // amount with a holiday item's second row beside it.
    QDosyaFFMadde6Poz->loadFrom(
        *CreateParamQuery(QStringLiteral("SELECT * FROM SP_FIYAT_FARKI_MADDE6_AYLIK(:PrmHakedisID, "
                                         ":PrmDosyaPozID) ORDER BY SATIR"),
                          ids, true));
    tsAylik->Goster(*QDosyaFFMadde6Poz,
                    QDosyaPoz->value(row, QStringLiteral("PERSONELTIP")).toInt());
    // An item without a quantity row has no result and reads 0, which
    // replaces what an earlier pass stored.
    const Decimal ff =
        resultValue(*QDosyaFFMadde6Poz, QStringLiteral("TOPLAM_FIYAT_FARKI")).rounded(2);
    checkMinimumWages(*QDosyaFFMadde6Poz, ff);
    if (LabourDeductionDaysWarn(resultValue(*QDosyaFFMadde6Poz, QStringLiteral("FFKESINTI_GUN"))))
        blink_->start();
    // Has to follow Goster, whose clearing hides the periodic group that periodicDifference may
    // show. Variant 2 does not ask for it and gets the caption for 0.
    lblToplamFFAciklama->setText(
        LabourTotalCaption(variant3(form_) ? periodicDifference(itemId) : Decimal()));
    showAndStore(itemId, row, ff, *QDosyaFFMadde6Poz);
}

// Besides returning the sum it fills the periodic group on tsAylik. Without rows the sum is 0 and
// the group stays hidden.
Decimal Madde6Page::periodicDifference(int itemId) const
{
    MemTable rows;
    rows.loadFrom(*CreateParamQuery(
        QStringLiteral("SELECT * FROM DONEMSELYEMEKYOLFF WHERE DOSYA_ID = :PrmDosyaID AND "
                       "HAKEDIS_ID = :PrmHakedisID AND DOSYA_POZ_ID = :PrmDosyaPozID"),
        {{QStringLiteral(":PrmDosyaID"), gDosyaID},
         {QStringLiteral(":PrmHakedisID"), gHakedisID},
         {QStringLiteral(":PrmDosyaPozID"), itemId}},
        true));
    return tsAylik->DonemselGoster(rows);
}

// Takes the articles installed so far, replaces the page factory and the two Madde 6 hooks, and
// leaves the rest unchanged. The earlier factory is kept and still serves the tabs not handled
// here.
void InstallMadde6Articles()
{
    ServiceArticles articles = CurrentServiceArticles();
    const auto earlierPage = articles.page;
    articles.page = [earlierPage](TFrmFiyatFarkiHizmet &form, int tab) -> QWidget * {
        // The page is returned without a parent. The caller has to place it under the form, or the
        // findChild lookups here do not find it.
        if (tab == TabMadde6)
            return new Madde6Page(form);
        // The pensioner tab is built on this page's item grid, so the Madde 6 tab has to be made
        // first; otherwise the request goes to the earlier factory.
        Madde6Page *madde6 = form.findChild<Madde6Page *>();
        if (tab == TabEmekliPrim && madde6 && RulesOf(form.variant()).pensionerDeduction) {
            auto *pensioner = new Madde6PensionerTab(madde6->grdDosyaPoz);
            if (form.variant() == ServiceVariant::V3a)
                pensioner->addMonthlyButton(madde6->april2026Button(4));
            return pensioner;
        }
        return earlierPage ? earlierPage(form, tab) : nullptr;
    };
    // Does nothing while the form has no Madde 6 page, as does the print hook below.
    articles.madde6 = [](TFrmFiyatFarkiHizmet &form) {
        if (Madde6Page *page = form.findChild<Madde6Page *>())
            page->Ac();
    };
    articles.madde6Print = [](TFrmFiyatFarkiHizmet &form) {
        if (Madde6Page *page = form.findChild<Madde6Page *>())
            page->BuildPrintTables();
    };
    SetServiceArticles(articles);
}
