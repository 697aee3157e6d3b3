/*
 * Shows the Madde 5a calculation on its tab and connects the three Madde 5 pages to the form.
 * Hesapla is where the figures are made: it reads the file, the index rows and the amounts, lays
 * typed indices over the rows, calls the formula functions, then fills the labels, MMadde5A and
 * memEndeksler and returns the main figures. Grid edits and the two menu actions do not compute
 * here themselves; they ask the form for a new computation. The payment, the file and the rounding
 * digits come from session globals, so these must be set before Hesapla runs.
 */
#include "Madde5aPage.h"

#include "AmountEdit.h"
#include "AppExceptionHandler.h"
#include "Dialogs.h"
#include "GridColumns.h"
#include "Madde5bPage.h"
#include "Madde5cPage.h"
#include "MemTable.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"
#include "Session.h"
#include "TFrmFiyatFarkiEndeks.h"
#include "TFrmFiyatFarkiHizmet.h"
#include "TFrmSgkPrim.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kIndexValue = QStringLiteral("0,.00");
const QString kMoney = QStringLiteral("0,.00 TL");
const QString kExcludedNotice =
    QStringLiteral("P15 ve P18 Kalemlerine Ait Tutarlar Fiyat Farkında Düşülür.");

QLabel *label(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Three decimals give "0.000"; zero or fewer give "0" without a decimal point.
QString coefficientMask(int decimals)
{
    return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
}

// Puts the Decimal itself into the table cell, so the exact number is kept and formatting is left
// to the display.
QVariant dec(const Decimal &value)
{
    return QVariant::fromValue(value);
}

} // namespace

// Builds widgets, tables and actions but reads no figures; the value labels stay empty until
// Hesapla runs. The form is kept by reference and must outlive the page.
Madde5aPage::Madde5aPage(TFrmFiyatFarkiHizmet &form) : form_(form)
{
    QEndeksler = new MemTable({QStringLiteral("ENDEKS_KODU"), QStringLiteral("ENDEKS"),
                               QStringLiteral("BAZ_ENDEKS"), QStringLiteral("GUN_ENDEKS")},
                              this);
    QEndeksler->setObjectName(QStringLiteral("QEndeksler"));
    QEndeksler->setColumnTitle(QStringLiteral("ENDEKS_KODU"), QStringLiteral("Kodu"));
    QEndeksler->setColumnTitle(QStringLiteral("ENDEKS"), QStringLiteral("Endeks"));
    QEndeksler->setColumnTitle(QStringLiteral("BAZ_ENDEKS"), QStringLiteral("Baz Endeks"));
    QEndeksler->setColumnTitle(QStringLiteral("GUN_ENDEKS"), QStringLiteral("Güncel Endeks"));
    QEndeksler->setDisplayFormat(QStringLiteral("BAZ_ENDEKS"), numberDisplay(kIndexValue));
    QEndeksler->setDisplayFormat(QStringLiteral("GUN_ENDEKS"), numberDisplay(kIndexValue));
    QEndeksler->setColumnKind(QStringLiteral("GUN_ENDEKS"), CellKind::Number);
    MMadde5A = new MemTable({QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1"),
                             QStringLiteral("B2"), QStringLiteral("B3"), QStringLiteral("C"),
                             QStringLiteral("In"), QStringLiteral("Io"), QStringLiteral("Yn"),
                             QStringLiteral("Yo"), QStringLiteral("Gn"), QStringLiteral("Go"),
                             QStringLiteral("Mn"), QStringLiteral("Mo"), QStringLiteral("AYn"),
                             QStringLiteral("AYo"), QStringLiteral("AYnSTR"), QStringLiteral("AYoSTR"),
                             QStringLiteral("Pn"), QStringLiteral("An"), QStringLiteral("F1")},
                            this);
    MMadde5A->setObjectName(QStringLiteral("MMadde5A"));
    memEndeksler = new MemTable({QStringLiteral("Y_ENDEKS"), QStringLiteral("Y_ENDEKS2"),
                                 QStringLiteral("Y_ENDEKS3"), QStringLiteral("M_ENDEKS")},
                                this);
    memEndeksler->setObjectName(QStringLiteral("memEndeksler"));

    grdEndeksler = new QTableView(this);
    grdEndeksler->setObjectName(QStringLiteral("grdEndeksler"));
    grdEndeksler->setModel(QEndeksler);
    grdEndeksler->verticalHeader()->hide();
    FitGridColumns(grdEndeksler);
    // The signal also fires for changes made by code, which is why indexEdited checks filling_.
    // Just the top left cell is passed on, so a change is handled as an edit of one cell.
    connect(QEndeksler, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft) { indexEdited(topLeft); });

    auto *terms = new QGridLayout;
    // The table holds the addresses of the label members because the labels do not exist yet; the
    // loop creates each one and stores it through its pointer.
    const struct
    {
        const char *caption;
        QLabel **current, **base;
        const char *currentName, *baseName;
    } rows[] = {{"I", &LBIn, &LBIo, "LBIn", "LBIo"},
                {"AY", &LBAYn, &LBAYo, "LBAYn", "LBAYo"},
                {"Y", &LBYn, &LBYo, "LBYn", "LBYo"},
                {"G", &LBGn, &LBGo, "LBGn", "LBGo"},
                {"M", &LBMn, &LBMo, "LBMn", "LBMo"}};
    int line = 0;
    for (const auto &r : rows) {
        *r.current = label(r.currentName, this);
        *r.base = label(r.baseName, this);
        terms->addWidget(new QLabel(QString::fromLatin1(r.caption) + QStringLiteral("n / ") +
                                        QString::fromLatin1(r.caption) + QStringLiteral("o"),
                                    this),
                         line, 0);
        terms->addWidget(*r.current, line, 1);
        terms->addWidget(*r.base, line, 2);
        ++line;
    }
    // The weights stand in a row of their own, each after its name: beside the
    // ratios they would read as belonging to the wrong line. They are named as
    // the contract record names them: with the fuel row, its "b2" (other
    // fuels) is stored in FIYAT_FARKI_B3 and its "b3" (materials) in
    // FIYAT_FARKI_B2, and the fourth and fifth labels show those two columns.
    const bool v3a = form.variant() == ServiceVariant::V3a;
    // Outside variant 3a the fifth label shows C and the sixth is not used. The captions are fixed
    // here, while Hesapla picks the values by the form's variant on each run, so the two orders
    // must be changed together and the variant must be settled before the page is built.
    const char *weightNames[] = {"A1", "A2", "B1", "B2", v3a ? "B3" : "C", "C"};
    auto *weightRow = new QHBoxLayout;
    weightRow->addWidget(new QLabel(QStringLiteral("Katsayılar:"), this));
    QLabel **weights[] = {&LBa1_y, &LBa2_y, &LBa3_y, &LBa4_y, &LBa5_y, &LBa6_y};
    for (int i = 0; i < 6; ++i) {
        *weights[i] = label(QStringLiteral("LBa%1_y").arg(i + 1).toLatin1().constData(), this);
        // The sixth label is still created, as Hesapla sets its text in each variant. It is left
        // out of the layout, so it has to be hidden or it would lie over the page's corner.
        if (i == 5 && !v3a) {
            (*weights[i])->hide();
            continue;
        }
        weightRow->addSpacing(12);
        QLabel *caption = label(QStringLiteral("LBa%1_ad").arg(i + 1).toLatin1().constData(), this);
        caption->setText(QLatin1String(weightNames[i]) + QStringLiteral(" ="));
        weightRow->addWidget(caption);
        weightRow->addWidget(*weights[i]);
    }
    weightRow->addStretch(1);
    LBPnSonuc = label("LBPnSonuc", this);
    LBPnSonuc1 = label("LBPnSonuc1", this);
    LBAn = label("LBAn", this);
    LBFnSonuc = label("LBFnSonuc", this);
    // The five term rows have left line at 5: Pn takes row 5, and the increments below put An in
    // row 6 and F1 in row 7.
    terms->addWidget(new QLabel(QStringLiteral("Pn"), this), line, 0);
    terms->addWidget(LBPnSonuc, line, 1);
    terms->addWidget(LBPnSonuc1, line, 2);
    terms->addWidget(new QLabel(QStringLiteral("An"), this), ++line, 0);
    terms->addWidget(LBAn, line, 1);
    terms->addWidget(new QLabel(QStringLiteral("F1 = An x 0,9 x (Pn - 1)"), this), ++line, 0);
    terms->addWidget(LBFnSonuc, line, 1);

    btnMesaj = new QToolButton(this);
    btnMesaj->setObjectName(QStringLiteral("btnMesaj"));
    btnMesaj->setText(QStringLiteral("!"));
    btnMesaj->setToolTip(kExcludedNotice);
    btnMesaj->hide();
    connect(btnMesaj, &QToolButton::clicked, this, [] { DlgInfo(kExcludedNotice); });

    AcFFendeksleri = new QAction(QStringLiteral("Fiyat Farkı Endeksleri"), this);
    AcFFendeksleri->setObjectName(QStringLiteral("AcFFendeksleri"));
    // The computation runs again after the dialog closes, whether or not something was changed in
    // it.
    connect(AcFFendeksleri, &QAction::triggered, this, [this] {
        ShowFiyatFarkiEndeks();
        form_.FiyatFarkiHesapla();
    });
    AcPnDegeriBasamakAyar = new QAction(QStringLiteral("Pn Değeri Basamak Ayarı"), this);
    AcPnDegeriBasamakAyar->setObjectName(QStringLiteral("AcPnDegeriBasamakAyar"));
    connect(AcPnDegeriBasamakAyar, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            ShowSgkPrim(2);
            // The new coefficient digits reach Pn, the excise's Pn column
            // and the amounts through a new computation.
            form_.FiyatFarkiHesapla();
        });
    });
    grdEndeksler->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdEndeksler, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // Visibility has to be settled before the menu opens, since it depends on state that can
        // change between two clicks.
        pmMadde5aPopup();
        // The menu lives for this one request. The actions belong to the page and survive it,
        // because addActions does not take ownership.
        QMenu menu(grdEndeksler);
        menu.setObjectName(QStringLiteral("pmMadde5a"));
        menu.addActions({AcFFendeksleri, AcPnDegeriBasamakAyar});
        menu.exec(grdEndeksler->viewport()->mapToGlobal(at));
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdEndeksler, 1);
    layout->addLayout(terms);
    layout->addLayout(weightRow);
    layout->addWidget(btnMesaj);
}

// The digits action needs a visible 5a tab and both session flags off; the index action is not
// restricted here.
void Madde5aPage::pmMadde5aPopup()
{
    AcPnDegeriBasamakAyar->setVisible(form_.PC->isTabVisible(TabMadde5a) && !gHakedisKilitli &&
                                      !gArsivde);
}

// The screen makes the advance set-off box before its pages exist; it
// belongs beside An.
void Madde5aPage::adoptAdvanceBox()
{
    AmountEdit *advance = form_.EDMAHSUP_AVANS;
    // Hesapla calls this on each run. Once the box has this page as its parent the work is done,
    // so the row is not added twice.
    if (!advance || advance->parentWidget() == this)
        return;
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Avans Mahsubu"), this));
    row->addWidget(advance);
    row->addStretch(1);
    // Adding the row to the page's layout makes the page the parent of the box. A change of parent
    // hides a widget, hence the show() that follows.
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
    advance->show();
}

void Madde5aPage::fillIndexRows(const QList<IndexRow> &rows)
{
    // While the flag is set, indexEdited ignores table changes. Without it a refill could pass for
    // typing, store read values as typed ones and start another computation, which would refill
    // again.
    filling_ = true;
    // The old filter was made for the codes of the previous run; Hesapla sets a new one once the
    // terms are located.
    QEndeksler->clearFilter();
    QEndeksler->clear();
    for (const IndexRow &row : rows) {
        QEndeksler->appendRow({{QStringLiteral("ENDEKS_KODU"), row.code},
                               {QStringLiteral("ENDEKS"), row.name},
                               {QStringLiteral("BAZ_ENDEKS"), dec(row.base)},
                               {QStringLiteral("GUN_ENDEKS"), dec(row.current)}});
    }
    filling_ = false;
}

// Remembers a typed current index under its row's code, so that it survives the refill, and asks
// for a new computation. Edits in other columns are ignored.
void Madde5aPage::indexEdited(const QModelIndex &index)
{
    if (filling_ || index.column() != QEndeksler->columnIndex(QStringLiteral("GUN_ENDEKS")))
        return;
    const QString code = QEndeksler->value(index.row(), QStringLiteral("ENDEKS_KODU")).toString();
    // Input that cannot be read as a number is kept as 0, and a term with a current value of 0
    // counts as missing in the next run.
    typed_[code] = Decimal::fromVariant(QEndeksler->value(index.row(), QStringLiteral("GUN_ENDEKS")))
                       .value_or(Decimal());
    // The computation fills the table again: it waits until the grid has
    // closed the cell's editor, which a refill in the middle would destroy.
    QTimer::singleShot(0, this, [this] { form_.FiyatFarkiHesapla(); });
}

void Madde5aPage::showTerms(const Madde5aIndices &r)
{
    const struct
    {
        const Madde5aTerm &term;
        QLabel *current, *base;
    } shown[] = {{r.i, LBIn, LBIo}, {r.y, LBYn, LBYo}, {r.g, LBGn, LBGo}, {r.m, LBMn, LBMo}};
    for (const auto &s : shown) {
        s.current->setText(FormatNumber(kIndexValue, s.term.current));
        s.base->setText(FormatNumber(kIndexValue, s.term.base));
    }
    // The fuel term is present in variant 3a even when no row matched it; its labels are then
    // visible but empty.
    LBAYn->setVisible(r.fuel.has_value());
    LBAYo->setVisible(r.fuel.has_value());
    if (r.fuel) {
        LBAYn->setText(r.fuel->currentText);
        LBAYo->setText(r.fuel->baseText);
    }
}

// Runs the whole calculation from fresh reads, so it can be called again after each change. The
// typed values must be in the rows before the grid is filled and ComputeMadde5a runs, and Pn must
// be known before An, since it decides on the advance.
Madde5Result Madde5aPage::Hesapla()
{
    // Typed indices belong to one payment. They are dropped when another one is opened, or they
    // would replace that payment's indices.
    if (hakedisId_ != gHakedisID) {
        typed_.clear();
        hakedisId_ = gHakedisID;
    }
    adoptAdvanceBox();
    const ServiceVariant variant = form_.variant();
    const Madde5aFile file = ReadMadde5aFile(gDosyaID, variant, gDosyaDecimalFFKat);
    // Typing needs both the file's choice 3 and a gMadde5ABC of 1; with just one of them the read
    // indices are used.
    const bool manual = file.madde5_123 == 3 && gMadde5ABC == 1;
    QList<IndexRow> rows = ReadIndexRows(variant, gHakedisID);
    // A row without a typed value keeps the one read. If 115 was read for G and 120 typed, both
    // the grid and Pn use 120.
    if (manual)
        for (IndexRow &row : rows)
            row.current = typed_.value(row.code, row.current);
    fillIndexRows(rows);
    const Madde5aIndices r = ComputeMadde5a(file, rows);
    const QStringList codes = r.shownCodes();
    // The table holds every row read, but the grid shows the rows of the located I, G, M and Y
    // codes. The list is captured by value because the filter outlives this call.
    QEndeksler->setFilter([codes](const MemRow &row) {
        return codes.contains(row.value(QStringLiteral("ENDEKS_KODU")).toString());
    });
    // Set on each run, because the file's choice and the right to write can differ from the run
    // before.
    grdEndeksler->setEditTriggers(manual && form_.mayWrite() ? QAbstractItemView::AllEditTriggers
                                                             : QAbstractItemView::NoEditTriggers);
    showTerms(r);
    // The report does not end the calculation. A missing term has ratio 0 whether its row, base or
    // current value is lacking, so Pn comes out lower by that term.
    if (r.missingIndex)
        form_.ReportMissingIndex();

    // The mask has as many decimals as Pn was rounded to, so the label shows the value that An and
    // F1 are computed with.
    const QString pnMask = coefficientMask(file.coefficientDecimals);
    const Madde5Weights &w = file.weights;
    // Same order as the captions set in the constructor. In variant 3a, a stored b2 of 0.10 and b3
    // of 0.05 put 0.05 in the fourth label and 0.10 in the fifth.
    const Decimal shownWeights[] = {w.a1, w.a2, w.b1, variant == ServiceVariant::V3a ? w.b3 : w.b2,
                                    variant == ServiceVariant::V3a ? w.b2 : w.c, w.c};
    QLabel *weightLabels[] = {LBa1_y, LBa2_y, LBa3_y, LBa4_y, LBa5_y, LBa6_y};
    for (int i = 0; i < 6; ++i) {
        weightLabels[i]->setText(FormatNumber(QStringLiteral("0.00##"), shownWeights[i]));
        weightLabels[i]->setVisible(i < 5 || variant == ServiceVariant::V3a);
    }
    LBPnSonuc->setText(FormatNumber(pnMask, r.pn));
    LBPnSonuc1->setText(QStringLiteral("( ") + LBPnSonuc->text() + QStringLiteral(" - 1 )"));

    Madde5aAmounts amounts = ReadMadde5aAmounts(gHakedisID, gDecimalFinancial, gDecimalBirimFiyat,
                                                gDecimalOnBas, gDecimalPursantaj);
    // A value in the advance box takes precedence over the stored one, so an edit counts before it
    // is saved. An empty box leaves the stored advance in place.
    if (const std::optional<Decimal> advance = form_.EDMAHSUP_AVANS->value())
        amounts.mahsupAvans = *advance;
    const Madde5aBase base = ComputeBaseAmount(variant, r.pn, amounts);
    btnMesaj->setVisible(base.showExcludedNotice);
    const Decimal f1 = Madde5aF1(base.an, r.pn);
    LBAn->setText(FormatNumber(kMoney, base.an));
    LBFnSonuc->setText(FormatNumber(kMoney, f1));

    // The table carries one row with the figures of the latest run, so the previous row is removed
    // first.
    MMadde5A->clear();
    MMadde5A->appendRow({{QStringLiteral("A1"), dec(w.a1)}, {QStringLiteral("A2"), dec(w.a2)},
                         {QStringLiteral("B1"), dec(w.b1)}, {QStringLiteral("B2"), dec(w.b2)},
                         {QStringLiteral("B3"), dec(w.b3)}, {QStringLiteral("C"), dec(w.c)},
                         {QStringLiteral("In"), dec(r.i.current)}, {QStringLiteral("Io"), dec(r.i.base)},
                         {QStringLiteral("Yn"), dec(r.y.current)}, {QStringLiteral("Yo"), dec(r.y.base)},
                         {QStringLiteral("Gn"), dec(r.g.current)}, {QStringLiteral("Go"), dec(r.g.base)},
                         {QStringLiteral("Mn"), dec(r.m.current)}, {QStringLiteral("Mo"), dec(r.m.base)},
                         {QStringLiteral("Pn"), dec(r.pn)}, {QStringLiteral("An"), dec(base.an)},
                         {QStringLiteral("F1"), dec(f1)}});
    // The fuel columns are set on row 0 after the row was appended, and stay unset outside variant
    // 3a.
    if (r.fuel)
        for (const auto &[column, value] :
             {std::pair{"AYn", dec(r.fuel->current)}, std::pair{"AYo", dec(r.fuel->base)},
              std::pair{"AYnSTR", QVariant(r.fuel->currentText)},
              std::pair{"AYoSTR", QVariant(r.fuel->baseText)}})
            MMadde5A->setValue(0, QLatin1String(column), value);
    memEndeksler->clear();
    // Y_ENDEKS carries the fuel's name in variant 3a and the Y index's name otherwise, while
    // Y_ENDEKS2 has the Y name in both cases. This follows the use of the file's columns of the
    // same names.
    memEndeksler->appendRow({{QStringLiteral("Y_ENDEKS"), r.fuel ? r.fuel->name : r.y.name},
                             {QStringLiteral("Y_ENDEKS2"), r.y.name},
                             {QStringLiteral("Y_ENDEKS3"), r.g.name},
                             {QStringLiteral("M_ENDEKS"), r.m.name}});

    Madde5Result result;
    result.f1 = f1;
    result.pn = r.pn;
    result.yn = r.y.current;
    result.gn = r.g.current;
    result.mn = r.m.current;
    // Tells the caller that yn, gn and mn come from a run with manual entry, where they may be
    // typed values.
    result.typedIndices = manual;
    return result;
}

// Adds the Madde 5 pages, calculations and print step to the form's hooks. It starts from the
// hooks already set, so those it does not replace are kept.
void InstallMadde5Articles()
{
    ServiceArticles articles = CurrentServiceArticles();
    // Copied before the member is replaced, so the new function can hand tabs of other articles on
    // to the earlier one.
    const auto earlierPage = articles.page;
    articles.page = [earlierPage](TFrmFiyatFarkiHizmet &form, int tab) -> QWidget * {
        // The page is created without a parent. The caller has to place it inside the form, which
        // makes the form its owner and lets the findChild calls below reach it.
        if (tab == TabMadde5a)
            return new Madde5aPage(form);
        if (tab == TabMadde5b)
            return new Madde5bPage(form);
        if (tab == TabMadde5c)
            return new Madde5cPage(form);
        // With no earlier function set, a tab that is not one of these three gets a null page.
        return earlierPage ? earlierPage(form, tab) : nullptr;
    };
    // Kinds 1, 2 and 3 stand for 5a, 5b and 5c. Another kind, or a page not yet placed in the
    // form, gives a default result instead of an error.
    articles.madde5 = [](TFrmFiyatFarkiHizmet &form, int kind) {
        if (Madde5aPage *page = form.findChild<Madde5aPage *>(); kind == 1 && page)
            return page->Hesapla();
        if (Madde5bPage *page = form.findChild<Madde5bPage *>(); kind == 2 && page)
            return page->Hesapla();
        if (Madde5cPage *page = form.findChild<Madde5cPage *>(); kind == 3 && page)
            return page->Hesapla();
        return Madde5Result{};
    };
    // Does nothing when the form has no 5b page.
    articles.madde5bPrint = [](TFrmFiyatFarkiHizmet &form) {
        if (Madde5bPage *page = form.findChild<Madde5bPage *>())
            page->EHFFOivDetayDoldur();
    };
    // The changes above were made on a local copy and take effect with this call.
    SetServiceArticles(articles);
}
