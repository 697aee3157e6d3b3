/*
 * Shows the price difference of one goods payment, lets the user correct ceiling prices and an
 * additional amount, and prices the affected electricity item again. Open reads the payment's
 * case, computes into result_ and fills the item, period and gas tables from it. Row numbers in
 * the item and period tables then serve as indexes back into result_, so the tables have to keep
 * its order. A typed ceiling goes from the period table to ceilingPosted, waits on Timer1 and ends
 * in recomputeItem, which updates result_, the grids and the totals. FormAciliyor and
 * PuantajHazirlaniyor keep the change handlers quiet while the code itself fills the controls.
 */
#include "TFrmFiyatFarkiMal_2.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "AppExceptionHandler.h"
#include "CeilingPeriodTable.h"
#include "FormHelpers.h"
#include "GridColumns.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "Permissions.h"
#include "TFrmAkaryakitBayiSatis.h"
#include "TFrmFFEsasElektrikEndeksler.h"
#include "TFrmFiyatFarkiEndeks.h"

#include <QAction>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <span>

namespace {

// Checked in indexTable before the fuel price list opens; the electricity and gas branches there
// don't ask for it.
constexpr int kFuelPricesPermission = 19;
// Waiting time after the last posted ceiling. Each new posting that needs pricing restarts it, so
// two corrections 600 ms apart lead to one calculation, a second after the later one.
constexpr int kRecomputeDelayMs = 1000;
const QString kMoney = QStringLiteral("0,.00");
const QString kPrice5 = QStringLiteral(",0.00000");
const QString kPrice6 = QStringLiteral(",0.000000");
const QString kTavan = QStringLiteral("ELK_TAVAN_FIYAT");

// A QPointer turns null by itself when the form is deleted, so this doesn't dangle after the form
// is gone.
QPointer<TFrmFiyatFarkiMal_2> gForm;

// The period columns each method shows, with their headings.
const GoodsColumn kFuelPeriodTitles[] = {{"TARIH", "Tarih"},
                                         {"ZAMLI_FIYAT", "Hakediş Tarihindeki Fiyat (A2)"},
                                         {"MIKTAR", "Miktar (M)"},
                                         {"BIRIM_FIYAT", "Birim Fiyat (B)"},
                                         {"A1", "İhale Tarihindeki Fiyat (A1)"},
                                         {"F_F_Tutari", "Fiyat Farkı (F)"}};
// Shares five column names with the fuel list under partly different headings. setUpMode therefore
// has to apply one of the lists at each opening, or a reused form would keep the headings of the
// previous method.
const GoodsColumn kElectricityPeriodTitles[] = {
    {"TARIH", "Tüketim Dönemi"},
    {"ZAMLI_FIYAT", "Güncel Endeks (A2)"},
    {"MIKTAR", "Miktar (M)"},
    {"BIRIM_FIYAT", "Birim Fiyat (B)"},
    {"A1", "Temel Endeks (A1)"},
    {"ELK_TAVAN_FIYAT", "Tavan Fiyat (TF)"},
    {"FFDAHIL_BIRIM_FIYAT", "FF Dahil Birim Fiyat (B1)"},
    {"ODEMEYE_ESAS_FF", "Fiyat Farkı Tutarı (F)"}};
// Period columns that showPeriodColumns hides unless electricity is being priced.
const char *const kElectricityOnly[] = {"ELK_TAVAN_FIYAT", "FFDAHIL_BIRIM_FIYAT",
                                        "ODEMEYE_ESAS_FF"};

// Stores the Decimal itself in the cell, not a text or a double, so ceilingPosted can read it back
// with Decimal::fromVariant and compare it exactly with the priced period.
QVariant amount(const Decimal &value)
{
    return QVariant::fromValue(value);
}

} // namespace

// Builds the tables, both pages and the signal wiring, but loads no data; the form has nothing to
// show until Open runs.
TFrmFiyatFarkiMal_2::TFrmFiyatFarkiMal_2()
    : GoodsScreen(QStringLiteral("FrmFiyatFarkiMal2"), QStringLiteral("FrmFiyatFarkiMal"))
{
    resize(1100, 680);
    // DOSYA_POZ_ID, AKARYAKIT_ID and SIRA_NO are carried in the rows but hidden in the grid. Both
    // amount columns exist from the start, and setUpMode shows one of them.
    MSozlesmePozlari = NewGoodsTable("MSozlesmePozlari",
                                     {{"DOSYA_POZ_ID", "DOSYA_POZ_ID"},
                                      {"KODU", "Poz No"},
                                      {"TANIMI", "Tanımı"},
                                      {"AKARYAKIT_ID", "AKARYAKIT_ID"},
                                      {"BIRIM", "Birimi"},
                                      {"F_F_TUTARI", "Fiyat Farkı Tutarı"},
                                      {"ODEMEYE_ESAS_FF", "F1"},
                                      {"SIRA_NO", "SIRA_NO"}},
                                     this);
    MPuantajDetay = new CeilingPeriodTable(this);
    qElektrikDogalgazFF = NewGoodsTable("qElektrikDogalgazFF",
                                        {{"KODU", "Poz No"},
                                         {"TANIMI", "Tanımı"},
                                         {"BIRIM_FIYAT", "Birim Fiyat (B)"},
                                         {"A1", "İhale Tarihindeki Endeksi (A1)"},
                                         {"A2", "Hakediş Tarihindeki Endeksi (A2)"},
                                         {"MIKTAR", "Miktar (M)"},
                                         {"FIYAT_FARKI", "Fiyat Farkı (F)"},
                                         {"DOSYA_POZ_ID", "DOSYA_POZ_ID"}},
                                        this);

    PC = new QStackedWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    tsAkaryakit = new QWidget(PC);
    tsAkaryakit->setObjectName(QStringLiteral("tsAkaryakit"));
    GridPozlar = NewGoodsGrid("GridPozlar", MSozlesmePozlari, tsAkaryakit,
                              {"DOSYA_POZ_ID", "AKARYAKIT_ID", "SIRA_NO"});
    GridDetay = NewGoodsGrid("GridDetay", MPuantajDetay, tsAkaryakit);
    GridDetay->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    // The column is looked up by name, so the delegate stays on the ceiling even if the table's
    // column order changes.
    GridDetay->setItemDelegateForColumn(MPuantajDetay->columnIndex(kTavan),
                                        new NumberCellDelegate(kPrice6, GridDetay));
    // Without this policy the grid doesn't emit customContextMenuRequested and the ceiling menu
    // can't open.
    GridDetay->setContextMenuPolicy(Qt::CustomContextMenu);

    pnlLejant = new QWidget(tsAkaryakit);
    pnlLejant->setObjectName(QStringLiteral("pnlLejant"));
    auto *legend = new QGridLayout(pnlLejant);
    legend->setContentsMargins(0, 0, 0, 0);
    // Explanatory text only; the amounts come from ComputeElectricityItem. With M = 100, B = 2 and
    // TF = 2.5 the first formula gives 100 x 0.5 = 50; with A2/A1 = 1.1 the second gives 100 x 2 x
    // 0.1 = 20.
    const char *legendTexts[2][2] = {{"B1>TF ise Fiyat Farkı", "F= M x (TF - B)"},
                                     {"B1<TF ise Fiyat Farkı", "F=M x B x (A2/A1 - 1)"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            legend->addWidget(new QLabel(QString::fromUtf8(legendTexts[r][c]), pnlLejant), r, c);
    // Column 2 holds no label and takes the spare width, which keeps the conditions and formulas
    // together on the left.
    legend->setColumnStretch(2, 1);
    lblTavanFiyatNotu = new QLabel(
        QStringLiteral(
            "* Ticarethane AG-Tek Terimli-Tek Zamanlı abone grubu için kaleme esaslı dinamik tavan "
            "fiyat uygulamasına geçildiği için tüketim miktarınıza göre tavan fiyatı kontrol "
            "edin."),
        tsAkaryakit);
    lblTavanFiyatNotu->setObjectName(QStringLiteral("lblTavanFiyatNotu"));
    lblTavanFiyatNotu->setWordWrap(true);
    auto *fuel = new QVBoxLayout(tsAkaryakit);
    fuel->setContentsMargins(0, 0, 0, 0);
    fuel->addWidget(GridPozlar, 1);
    fuel->addWidget(GridDetay, 2);
    fuel->addWidget(pnlLejant);
    fuel->addWidget(lblTavanFiyatNotu);

    tsDogalgaz = new QWidget(PC);
    tsDogalgaz->setObjectName(QStringLiteral("tsDogalgaz"));
    GridElektrik = NewGoodsGrid("GridElektrik", qElektrikDogalgazFF, tsDogalgaz, {"DOSYA_POZ_ID"});
    auto *gas = new QVBoxLayout(tsDogalgaz);
    gas->setContentsMargins(0, 0, 0, 0);
    gas->addWidget(GridElektrik);
    PC->addWidget(tsAkaryakit);
    PC->addWidget(tsDogalgaz);

    lblEkFFSonuc = new QLabel(QStringLiteral("Ek ve Arttırımlı Fiyat Farkı Toplamı"), this);
    lblEkFFSonuc->setObjectName(QStringLiteral("lblEkFFSonuc"));
    EDEkFFSonuc = new AmountEdit(this);
    EDEkFFSonuc->setObjectName(QStringLiteral("EDEkFFSonuc"));
    EDEkFFSonuc->setFieldName(lblEkFFSonuc->text());
    EDEkFFSonuc->setSuffix(QStringLiteral(" TL"));
    // The additional difference may also reduce the total.
    EDEkFFSonuc->setAllowNegative(true);
    auto *extra = new QGridLayout;
    extra->addWidget(lblEkFFSonuc, 0, 0);
    extra->addWidget(EDEkFFSonuc, 0, 1);

    AcTavanFiyat = NamedAction(QStringLiteral("AcTavanFiyat"), QStringLiteral("Tavan Fiyat"), this);
    AcTavanFiyat->setCheckable(true);
    PopupDetay = new QMenu(GridDetay);
    PopupDetay->setObjectName(QStringLiteral("PopupDetay"));
    PopupDetay->addAction(AcTavanFiyat);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One timeout prices once; calling start() on a running timer begins the wait again.
    Timer1->setSingleShot(true);
    Timer1->setInterval(kRecomputeDelayMs);

    layOut(PC, {AcFFEndeksleri, AcYazdir}, extra);

    // By the time this signal arrives the grid's current row is already the new one. recomputeItem
    // therefore prices the old item without refilling the periods, and the call after it shows
    // those of the new item. Without a previous row the index is -1, which recomputeItem rejects.
    connect(GridPozlar->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                // A ceiling waiting to be priced belongs to the item left.
                if (Timer1->isActive())
                    RunGuarded([this, item = previous.row()] { recomputeItem(item); });
                showPeriodsOfFocusedItem();
            });
    // A click below the last row gives row -1 and leaves the action unchecked. setChecked doesn't
    // emit triggered, so preparing the menu doesn't toggle the mark.
    connect(GridDetay, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const int row = GridDetay->indexAt(at).row();
        AcTavanFiyat->setChecked(row >= 0 && MPuantajDetay->marked(row));
        PopupDetay->popup(GridDetay->viewport()->mapToGlobal(at));
    });
    connect(AcTavanFiyat, &QAction::triggered, this,
            [this] { RunGuarded([this] { toggleCeilingMark(); }); });
    // Reacts to the ceiling column alone, and not during a fill, where the values come from
    // result_ and aren't the user's. A changed mark lies in another column, so toggleCeilingMark
    // calls ceilingPosted itself.
    connect(MPuantajDetay, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from) {
        if (!PuantajHazirlaniyor && from.column() == MPuantajDetay->columnIndex(kTavan))
            RunGuarded([this, row = from.row()] { ceilingPosted(row); });
    });
    // Prices the item focused when the wait ends. That is still the item whose ceiling was typed,
    // because a row change settles a pending calculation first.
    connect(Timer1, &QTimer::timeout, this,
            [this] { RunGuarded([this] { recomputeItem(GridPozlar->currentIndex().row()); }); });
    // During Open the amount is set before result_ is replaced, so a total taken then would mix
    // the new amount with the previous results.
    connect(EDEkFFSonuc, &AmountEdit::valueChanged, this, [this] {
        if (!FormAciliyor)
            RunGuarded([this] { refreshTotals(); });
    });
    connect(AcFFEndeksleri, &QAction::triggered, this,
            [this] { RunGuarded([this] { indexTable(); }); });
}

// Loads and computes everything anew, also on a form that is already open. The order matters: the
// additional amount and its visibility are set before the computation, because additional() reads
// both.
void TFrmFiyatFarkiMal_2::Open(int mode)
{
    FormAciliyor = true;
    PuantajHazirlaniyor = true;
    // Resets both flags on each way out, exceptions included; a flag left set would silently stop
    // the handlers for typed values.
    const auto opened = qScopeGuard([this] {
        FormAciliyor = false;
        PuantajHazirlaniyor = false;
    });
    beginOpening(mode);
    // A calculation still waiting from the previous opening would otherwise run against the new
    // rows, and ceilings typed for it could be applied to them.
    Timer1->stop();
    typedOnScreen_.clear();
    TavanFiyatDegistiHesapYap = false;
    // No value means that the payment has no additional difference, and the field is hidden. A
    // stored zero is different: the field is shown with 0.
    const std::optional<Decimal> stored = ReadGoodsAdditional(goodsCase());
    lblEkFFSonuc->setVisible(stored.has_value());
    EDEkFFSonuc->setVisible(stored.has_value());
    EDEkFFSonuc->setValue(stored.value_or(Decimal()));
    EDEkFFSonuc->setReadOnly(!goodsCase().mayWrite);
    setUpMode();
    result_ = OpenGoodsScreen2(goodsCase(), additional()).result;
    showResults();
    refreshTotals();
    if (result_.missingIndex)
        noticeMissingIndex(result_.missingText);
}

// Fits the pages, columns, headings, edit rights and number formats to the case. It depends on
// goodsCase() alone, so it can run before the results exist.
void TFrmFiyatFarkiMal_2::setUpMode()
{
    const GoodsCase &c = goodsCase();
    // An electricity payment without fiyatFarkiVar is shown with the fuel headings and columns,
    // and its ceilings can't be edited.
    const bool electricity = c.method == GoodsElectricity && c.fiyatFarkiVar;
    // Fuel and electricity share the page with items and periods; gas has a page with a single
    // table.
    PC->setCurrentWidget(c.method == GoodsGas ? tsDogalgaz : tsAkaryakit);
    const std::span<const GoodsColumn> titles =
        electricity ? std::span<const GoodsColumn>(kElectricityPeriodTitles)
                    : std::span<const GoodsColumn>(kFuelPeriodTitles);
    for (const GoodsColumn &title : titles)
        MPuantajDetay->setColumnTitle(QString::fromLatin1(title.name),
                                      QString::fromUtf8(title.title));
    // The item grid shows one amount at a time: F1 for electricity, the plain price difference
    // otherwise.
    GridPozlar->setColumnHidden(MSozlesmePozlari->columnIndex(QStringLiteral("F_F_TUTARI")),
                                electricity);
    GridPozlar->setColumnHidden(MSozlesmePozlari->columnIndex(QStringLiteral("ODEMEYE_ESAS_FF")),
                                !electricity);
    AcTavanFiyat->setEnabled(electricity);
    // Takes both the electricity layout and the right to write; AcTavanFiyat is enabled by the
    // first alone, so toggleCeilingMark tests mayWrite again.
    MPuantajDetay->setCeilingEditable(electricity && c.mayWrite);
    pnlLejant->setVisible(electricity);
    lblTavanFiyatNotu->setVisible(electricity);

    const GoodsDecimals &n = c.decimals;
    // Prices and indexes in the periods show six decimals for electricity and five otherwise. This
    // is display only and doesn't round the stored values.
    const QString price = electricity ? kPrice6 : kPrice5;
    for (const char *index : {"ZAMLI_FIYAT", "A1"})
        MPuantajDetay->setDisplayFormat(QString::fromLatin1(index), numberDisplay(price));
    for (const char *six : {"ELK_TAVAN_FIYAT", "FFDAHIL_BIRIM_FIYAT"})
        MPuantajDetay->setDisplayFormat(QString::fromLatin1(six), numberDisplay(kPrice6));
    MPuantajDetay->setDisplayFormat(QStringLiteral("MIKTAR"),
                                    numberDisplay(GoodsQuantityMask(n.quantity)));
    MPuantajDetay->setDisplayFormat(QStringLiteral("BIRIM_FIYAT"),
                                    numberDisplay(GoodsQuantityMask(n.unitPrice)));
    // The period table spells its amount F_F_Tutari, the item table F_F_TUTARI. Keep each spelling
    // with its table.
    for (const char *money : {"F_F_Tutari", "ODEMEYE_ESAS_FF"})
        MPuantajDetay->setDisplayFormat(QString::fromLatin1(money), numberDisplay(kMoney));
    for (const char *money : {"F_F_TUTARI", "ODEMEYE_ESAS_FF"})
        MSozlesmePozlari->setDisplayFormat(QString::fromLatin1(money), numberDisplay(kMoney));
    qElektrikDogalgazFF->setDisplayFormat(QStringLiteral("BIRIM_FIYAT"),
                                          numberDisplay(GoodsQuantityMask(n.unitPrice)));
    qElektrikDogalgazFF->setDisplayFormat(QStringLiteral("MIKTAR"),
                                          numberDisplay(GoodsQuantityMask(n.quantity)));
    for (const char *money : {"A1", "A2", "FIYAT_FARKI"})
        qElektrikDogalgazFF->setDisplayFormat(QString::fromLatin1(money), numberDisplay(kMoney));
}

// Fills both pages whichever is shown; a list without entries just leaves its table empty.
void TFrmFiyatFarkiMal_2::showResults()
{
    showItems();
    qElektrikDogalgazFF->clear();
    for (const IndexedItemRow &r : result_.gas)
        qElektrikDogalgazFF->appendRow({{QStringLiteral("KODU"), r.kodu},
                                        {QStringLiteral("TANIMI"), r.tanimi},
                                        {QStringLiteral("BIRIM_FIYAT"), amount(r.birimFiyat)},
                                        {QStringLiteral("A1"), amount(r.a1)},
                                        {QStringLiteral("A2"), amount(r.a2)},
                                        {QStringLiteral("MIKTAR"), amount(r.miktar)},
                                        {QStringLiteral("FIYAT_FARKI"), amount(r.ff)},
                                        {QStringLiteral("DOSYA_POZ_ID"), r.dosyaPozId}});
    FitGridColumns(GridElektrik);
}

// The row number is later used as the index into result_.fuel and result_.electricity. Rows must
// keep the order of those lists, and the lookups count on just one of the two being filled.
void TFrmFiyatFarkiMal_2::showItems()
{
    MSozlesmePozlari->clear();
    for (const FuelItemResult &r : result_.fuel)
        MSozlesmePozlari->appendRow({{QStringLiteral("DOSYA_POZ_ID"), r.item.dosyaPozId},
                                     {QStringLiteral("KODU"), r.item.kodu},
                                     {QStringLiteral("TANIMI"), r.item.tanimi},
                                     {QStringLiteral("AKARYAKIT_ID"), r.item.akaryakitId},
                                     {QStringLiteral("BIRIM"), r.item.birim},
                                     {QStringLiteral("F_F_TUTARI"), amount(r.ff)},
                                     {QStringLiteral("SIRA_NO"), r.item.siraNo}});
    for (const ElectricityItemResult &r : result_.electricity)
        MSozlesmePozlari->appendRow({{QStringLiteral("DOSYA_POZ_ID"), r.item.dosyaPozId},
                                     {QStringLiteral("KODU"), r.item.kodu},
                                     {QStringLiteral("TANIMI"), r.item.tanimi},
                                     {QStringLiteral("BIRIM"), r.item.birim},
                                     {QStringLiteral("F_F_TUTARI"), amount(r.ff)},
                                     {QStringLiteral("ODEMEYE_ESAS_FF"), amount(r.odemeyeEsasFF)},
                                     {QStringLiteral("SIRA_NO"), r.item.siraNo}});
    // Focus goes to KODU because DOSYA_POZ_ID, the first column, is hidden.
    if (MSozlesmePozlari->rowCount() > 0)
        GridPozlar->setCurrentIndex(
            MSozlesmePozlari->index(0, MSozlesmePozlari->columnIndex(QStringLiteral("KODU"))));
    FitGridColumns(GridPozlar);
    // Needed although focusing a row already fills the periods: with no items there is no row
    // change, and the periods of the previous payment would stay.
    showPeriodsOfFocusedItem();
}

// Rebuilds the period table from result_ for the focused item. Without a focused row the table
// ends up empty.
void TFrmFiyatFarkiMal_2::showPeriodsOfFocusedItem()
{
    // Restores the earlier value, not false, because Open calls this with the flag already set and
    // needs it to stay set until the opening ends.
    const bool filling = PuantajHazirlaniyor;
    PuantajHazirlaniyor = true;
    const auto filled = qScopeGuard([this, filling] { PuantajHazirlaniyor = filling; });
    MPuantajDetay->clear();
    const int row = GridPozlar->currentIndex().row();
    if (row >= 0 && row < result_.fuel.size())
        for (const FuelPeriod &p : result_.fuel[row].periods)
            MPuantajDetay->appendRow({{QStringLiteral("TARIH"), p.tarih()},
                                      {QStringLiteral("ZAMLI_FIYAT"), amount(p.zamliFiyat)},
                                      {QStringLiteral("MIKTAR"), amount(p.miktar)},
                                      {QStringLiteral("BIRIM_FIYAT"), amount(p.birimFiyat)},
                                      {QStringLiteral("A1"), amount(p.a1)},
                                      {QStringLiteral("F_F_Tutari"), amount(p.ff)}});
    // Also carries the mark, SIRA_NO and DOSYA_POZ_ID, which the grid hides. The mark column is
    // what toggleCeilingMark flips, and row n here is periods[n] in ceilingPosted.
    if (row >= 0 && row < result_.electricity.size())
        for (const ElectricityPeriod &p : result_.electricity[row].periods)
            MPuantajDetay->appendRow(
                {{QStringLiteral("TARIH"), p.tarih()},
                 {QStringLiteral("ZAMLI_FIYAT"), amount(p.zamliFiyat)},
                 {QStringLiteral("MIKTAR"), amount(p.miktar)},
                 {QStringLiteral("BIRIM_FIYAT"), amount(p.birimFiyat)},
                 {QStringLiteral("A1"), amount(p.a1)},
                 {kTavan, amount(p.tavanFiyat)},
                 {QStringLiteral("FFDAHIL_BIRIM_FIYAT"), amount(p.ffDahilBirimFiyat)},
                 {QStringLiteral("F_F_Tutari"), amount(p.ff)},
                 {QStringLiteral("ODEMEYE_ESAS_FF"), amount(p.odemeyeEsasFF)},
                 {QStringLiteral("TAVANFIYAT"), p.tavanFiyatElle},
                 {QStringLiteral("SIRA_NO"), p.siraNo},
                 {QStringLiteral("DOSYA_POZ_ID"), result_.electricity[row].item.dosyaPozId}});
    showPeriodColumns();
    FitGridColumns(GridDetay);
}

// Electricity shows TF, B1 and F1 in place of F. Set again after every fill:
// a header whose model was reset keeps a hidden section's width as a gap.
void TFrmFiyatFarkiMal_2::showPeriodColumns()
{
    const bool electricity = goodsCase().method == GoodsElectricity && goodsCase().fiyatFarkiVar;
    // Working columns, hidden for each method.
    QStringList hidden{QStringLiteral("TAVANFIYAT"), QStringLiteral("SIRA_NO"),
                       QStringLiteral("DOSYA_POZ_ID")};
    for (const char *column : kElectricityOnly)
        if (!electricity)
            hidden << QString::fromLatin1(column);
    if (electricity)
        hidden << QStringLiteral("F_F_Tutari");
    for (int column = 0; column < MPuantajDetay->columnCount(); ++column) {
        // The header ignores a request to hide a section it already counts as hidden. Showing it
        // first makes the next line a real change, which removes the gap.
        GridDetay->setColumnHidden(column, false);
        GridDetay->setColumnHidden(column, hidden.contains(MPuantajDetay->columns().at(column)));
    }
}

// Gives zero when the field is hidden or empty. isVisibleTo asks whether the field would show if
// the form did, so the amount also counts while the form is computed for printing and not on
// screen.
Decimal TFrmFiyatFarkiMal_2::additional() const
{
    return EDEkFFSonuc->isVisibleTo(this) ? EDEkFFSonuc->value().value_or(Decimal()) : Decimal();
}

// Rounds the additional amount before adding it. With two money decimals, an index difference of
// 1250.40 and an additional 99.996 give 1250.40 + 100.00 = 1350.40.
void TFrmFiyatFarkiMal_2::refreshTotals()
{
    showTotals(result_.indexDifference(goodsCase().decimals.money) +
               additional().rounded(goodsCase().decimals.money));
}

// A period row posted with its ceiling: a changed ceiling is priced again
// after a moment, so that a correction typed at once is priced once.
void TFrmFiyatFarkiMal_2::ceilingPosted(int row)
{
    // The checks below end the method for fuel, where the electricity list is empty.
    const int item = GridPozlar->currentIndex().row();
    if (item < 0 || item >= result_.electricity.size() ||
        row >= result_.electricity[item].periods.size())
        return;
    const ElectricityItemResult &priced = result_.electricity[item];
    const ElectricityPeriod &period = priced.periods[row];
    const bool mark = MPuantajDetay->marked(row);
    // An emptied ceiling cell counts as zero.
    const Decimal typed =
        Decimal::fromVariant(MPuantajDetay->value(row, kTavan)).value_or(Decimal());
    // Compares with the last priced period and keeps an earlier change. If the priced ceiling is
    // 3.10 and the user posts 3.25, then 3.10 again within the second, the flag stays set and the
    // item is still priced once. recomputeItem and Open clear it.
    TavanFiyatDegistiHesapYap =
        TavanFiyatDegistiHesapYap || period.tavanFiyat != typed || mark != period.tavanFiyatElle;
    const int pozId = priced.item.dosyaPozId;
    // Ceilings of these types are stored with the payment, and an unmarked row passes nullopt in
    // place of a value. They don't enter typedOnScreen_, so recomputeItem hands over an empty set
    // for such items.
    if (IsCommerceSingleTime(priced.item.fiyatTip)) {
        if (goodsCase().mayWrite)
            StoreTypedCeiling(goodsCase().dosyaId, goodsCase().hakedisId, pozId, period.siraNo,
                              mark ? std::optional(typed) : std::nullopt);
    } else if (mark) {
        typedOnScreen_[pozId].insert(period.siraNo, typed);
    } else {
        // Without the mark the typed value no longer applies, so the next calculation doesn't
        // receive it.
        typedOnScreen_[pozId].remove(period.siraNo);
    }
    if (TavanFiyatDegistiHesapYap)
        Timer1->start();
}

// Flips the mark in the table's own data. The check on the menu action is only a display, set
// again from the table each time the menu opens.
void TFrmFiyatFarkiMal_2::toggleCeilingMark()
{
    const int row = GridDetay->currentIndex().row();
    if (!AcTavanFiyat->isEnabled() || !goodsCase().mayWrite || row < 0)
        return;
    MPuantajDetay->setValue(row, QStringLiteral("TAVANFIYAT"), !MPuantajDetay->marked(row));
    // Runs after the new mark is in the table, since ceilingPosted reads it from there.
    ceilingPosted(row);
}

// Reached from the timer, from leaving an item and from the index list. It replaces the item
// inside result_, so the totals, the print and the later write see the new figures.
void TFrmFiyatFarkiMal_2::recomputeItem(int item)
{
    // Done before the checks, so a direct call also settles a waiting calculation and the timer
    // doesn't repeat it.
    Timer1->stop();
    TavanFiyatDegistiHesapYap = false;
    if (!goodsCase().fiyatFarkiVar || item < 0 || item >= result_.electricity.size())
        return;
    const GoodsCase &c = goodsCase();
    // A reference, not a copy: the assignment below has to change result_ itself, which
    // refreshTotals sums up.
    ElectricityItemResult &priced = result_.electricity[item];
    priced =
        ComputeElectricityItem(c, priced.item, false, typedOnScreen_.value(priced.item.dosyaPozId));
    MSozlesmePozlari->setValue(item, QStringLiteral("F_F_TUTARI"), amount(priced.ff));
    MSozlesmePozlari->setValue(item, QStringLiteral("ODEMEYE_ESAS_FF"),
                               amount(priced.odemeyeEsasFF));
    // When the user has just moved to another item, the period grid belongs to that one and is
    // left alone here.
    if (item == GridPozlar->currentIndex().row()) {
        // Refilling clears the table and with it the current cell. The row is remembered and focus
        // returns to its ceiling, so the user can go on typing down the column.
        const int focusedPeriod = GridDetay->currentIndex().row();
        showPeriodsOfFocusedItem();
        if (focusedPeriod >= 0 && focusedPeriod < MPuantajDetay->rowCount())
            GridDetay->setCurrentIndex(
                MPuantajDetay->index(focusedPeriod, MPuantajDetay->columnIndex(kTavan)));
    }
    refreshTotals();
    // Comes after refreshTotals because the total saved with the item is read from the EDFFSonuc
    // field.
    if (c.mayWrite)
        WriteElectricityItem(c, priced, EDFFSonuc->value().value_or(Decimal()));
    if (priced.missingIndex())
        noticeMissingIndex(GoodsItemIndexMissingText(priced.item.tanimi));
}

// Opens the list that the payment's method takes its figures from, then brings the screen up to
// date as far as that method needs.
void TFrmFiyatFarkiMal_2::indexTable()
{
    switch (goodsCase().method) {
    case GoodsFuel:
        // The return value isn't used, so a refusal can keep the list closed only by throwing; the
        // action runs inside RunGuarded.
        CheckPermission(kFuelPricesPermission);
        ShowAkaryakitBayiSatis();
        // Fuel is loaded and computed anew as a whole; the electricity branch prices just the
        // focused item.
        Open(1);
        return;
    case GoodsElectricity:
        ShowFFEsasElektrikEndeksler();
        forgetNotice();
        recomputeItem(GridPozlar->currentIndex().row());
        return;
    default:
        ShowFiyatFarkiEndeks();
        return;
    }
}

void TFrmFiyatFarkiMal_2::beforePrint()
{
    // The print's recompute reads the payment anew; an additional amount
    // typed and not yet stored stays as typed.
    const std::optional<Decimal> typed = EDEkFFSonuc->value();
    Open(1);
    // If 100 is stored and 150 was typed, Open puts 100 back and this restores 150 with its total.
    // Nothing is restored when the reopened payment hides the field.
    if (EDEkFFSonuc->isVisibleTo(this) && typed != EDEkFFSonuc->value()) {
        EDEkFFSonuc->setValue(typed);
        refreshTotals();
    }
}

// Passes on the results as they stand after any repriced items, with zero as the additional amount
// when its field is hidden.
void TFrmFiyatFarkiMal_2::writeResults()
{
    WriteGoodsScreen2(goodsCase(), result_, additional());
}

// For mode 0 on a hidden form this blocks until the user closes it. Otherwise it returns at once
// and the form stays alive in gForm.
void ShowFiyatFarkiMal_2(int mode)
{
    OpenFormOnce(gForm);
    gForm->Open(mode);
    // Called from the shown screen it recomputes in place.
    if (mode != 0 || gForm->isVisible())
        return;
    gForm->exec();
    // The form is gone from here on, so a pointer taken earlier from FiyatFarkiMal2Screen must not
    // be used after this call.
    FreeFormVar(gForm);
}

// Returns null when no form exists. The form stays owned here, so callers release it through
// CloseFiyatFarkiMal_2 and don't delete it.
TFrmFiyatFarkiMal_2 *FiyatFarkiMal2Screen()
{
    return gForm.data();
}

void CloseFiyatFarkiMal_2()
{
    CloseGoodsScreen(gForm);
}

// Works on the active payment's case and touches neither gForm nor its results, so it can run with
// the screen closed.
void CalcFiyatFarkiMal_2()
{
    CalcIndustryDifference(ActiveGoodsCase());
}
