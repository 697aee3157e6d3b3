/*
 * Dialog of goods screen 1, which shows fuel items with their periods on one page and electricity
 * or gas rows on the other. Open prepares the page, headings and number formats for the case's
 * method and calls compute, which fills result_, the grids and the totals. The grids are only a
 * view of result_: the period grid finds its item by row number, and the closing write stores
 * result_ as last computed. One form at a time is held in gForm, and the free functions at the end
 * open, find and close it.
 */
#include "TFrmFiyatFarkiMal_1.h"

#include "ActionButton.h"
#include "AppExceptionHandler.h"
#include "FormHelpers.h"
#include "GridColumns.h"
#include "MemTable.h"
#include "NumberDisplay.h"
#include "Permissions.h"
#include "TFrmAkaryakitBayiSatis.h"
#include "TFrmFFEsasElektrikEndeksler.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Travels as the data of the fuel price action, from which fuelPrices reads it for its check.
constexpr int kFuelPricesPermission = 19;
const QString kMoney = QStringLiteral("0,.00");
const QString kPrice5 = QStringLiteral(",0.00000");

// A QPointer turns null by itself when the form is deleted, so a stale address is never handed
// out.
QPointer<TFrmFiyatFarkiMal_1> gForm;

} // namespace

TFrmFiyatFarkiMal_1::TFrmFiyatFarkiMal_1()
    : GoodsScreen(QStringLiteral("FrmFiyatFarkiMal"), QStringLiteral("FrmFiyatFarkiMal"))
{
    resize(1000, 640);
    MSozlesmePozlari = NewGoodsTable("MSozlesmePozlari",
                                     {{"DOSYA_POZ_ID", "DOSYA_POZ_ID"},
                                      {"KODU", "Poz No"},
                                      {"TANIMI", "Tanımı"},
                                      {"AKARYAKIT_ID", "AKARYAKIT_ID"},
                                      {"BIRIM", "Birimi"},
                                      {"F_F_TUTARI", "Fiyat Farkı Tutarı"}},
                                     this);
    MPuantajDetay = NewGoodsTable("MPuantajDetay",
                                  {{"TARIH", "Tarih"},
                                   {"ZAMLI_FIYAT", "Hakediş Tarihindeki Fiyat (A2)"},
                                   {"MIKTAR", "Miktar (M)"},
                                   {"BIRIM_FIYAT", "Birim Fiyat (B)"},
                                   {"A1", "İhale Tarihindeki Fiyat (A1)"},
                                   {"F_F_Tutari", "Fiyat Farkı (F)"}},
                                  this);
    // Electricity and gas share this table; Open changes the headings of A1 and A2 for gas.
    qElektrikDogalgazFF = NewGoodsTable("qElektrikDogalgazFF",
                                        {{"KODU", "Poz No"},
                                         {"TANIMI", "Tanımı"},
                                         {"BIRIM_FIYAT", "Birim Fiyat (B)"},
                                         {"A1", "İhale Tarihindeki Endeks (A1)"},
                                         {"A2", "Hakediş Tarihindeki Endeks (A2)"},
                                         {"MIKTAR", "Miktar (M)"},
                                         {"FIYAT_FARKI", "Fiyat Farkı (F)"},
                                         {"DOSYA_POZ_ID", "DOSYA_POZ_ID"}},
                                        this);

    PC = new QStackedWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    tsAkaryakit = new QWidget(PC);
    tsAkaryakit->setObjectName(QStringLiteral("tsAkaryakit"));
    GridPozlar =
        NewGoodsGrid("GridPozlar", MSozlesmePozlari, tsAkaryakit, {"DOSYA_POZ_ID", "AKARYAKIT_ID"});
    GridDetay = NewGoodsGrid("GridDetay", MPuantajDetay, tsAkaryakit);
    auto *fuel = new QVBoxLayout(tsAkaryakit);
    fuel->setContentsMargins(0, 0, 0, 0);
    fuel->addWidget(GridPozlar, 1);
    fuel->addWidget(GridDetay, 2);
    tsElektrik = new QWidget(PC);
    tsElektrik->setObjectName(QStringLiteral("tsElektrik"));
    GridElektrik = NewGoodsGrid("GridElektrik", qElektrikDogalgazFF, tsElektrik, {"DOSYA_POZ_ID"});
    auto *electricity = new QVBoxLayout(tsElektrik);
    electricity->setContentsMargins(0, 0, 0, 0);
    electricity->addWidget(GridElektrik);
    PC->addWidget(tsAkaryakit);
    PC->addWidget(tsElektrik);
    // The selection model exists because NewGoodsGrid has set the model. Setting another model
    // later would replace it and lose this connection.
    connect(GridPozlar->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showPeriodsOfFocusedItem(); });

    AcAkaryakitBayiSatisList = NamedAction(QStringLiteral("AcAkaryakitBayiSatisList"),
                                           QStringLiteral("Akaryakıt Bayi Satış Listesi"), this);
    AcAkaryakitBayiSatisList->setData(kFuelPricesPermission);
    connect(AcAkaryakitBayiSatisList, &QAction::triggered, this,
            [this] { RunGuarded([this] { fuelPrices(); }); });
    // The base class creates this action without a handler, so it is connected here.
    connect(AcFFEndeksleri, &QAction::triggered, this,
            [this] { RunGuarded([this] { indexTable(); }); });
    // Comes last, since it needs the finished page stack and the actions. The order in the list is
    // the order of the buttons.
    layOut(PC, {AcAkaryakitBayiSatisList, AcFFEndeksleri, AcYazdir});
}

// Everything that depends on the method is set at each opening, because a living form can be
// opened again for another file. Formats and headings are in place before compute fills the
// tables.
void TFrmFiyatFarkiMal_1::Open(int mode)
{
    beginOpening(mode);
    const bool fuel = goodsCase().method == GoodsFuel;
    // Fuel works with dealer prices and the other methods with an index, so just one of the two
    // buttons is visible.
    AcAkaryakitBayiSatisList->setVisible(fuel);
    AcFFEndeksleri->setVisible(!fuel);
    PC->setCurrentWidget(fuel ? tsAkaryakit : tsElektrik);
    const bool gas = goodsCase().method == GoodsGas;
    qElektrikDogalgazFF->setColumnTitle(
        QStringLiteral("A1"),
        gas ? QStringLiteral("İhale Tarihindeki Gaz Üretimi ve Dağıtımı Endeksi (A1)")
            : QStringLiteral("İhale Tarihindeki Endeks (A1)"));
    qElektrikDogalgazFF->setColumnTitle(
        QStringLiteral("A2"),
        gas ? QStringLiteral("Hakediş Tarihindeki Gaz Üretimi ve Dağıtımı Endeksi (A2)")
            : QStringLiteral("Hakediş Tarihindeki Endeks (A2)"));
    const GoodsDecimals &n = goodsCase().decimals;
    // The check ignores case, so each fuel table passes it for both spellings of F_F_TUTARI and
    // gets the same format twice. The electricity table has only FIYAT_FARKI.
    for (MemTable *table : {MSozlesmePozlari, MPuantajDetay, qElektrikDogalgazFF})
        for (const char *money : {"F_F_TUTARI", "F_F_Tutari", "FIYAT_FARKI"})
            if (table->columns().contains(QString::fromLatin1(money), Qt::CaseInsensitive))
                table->setDisplayFormat(QString::fromLatin1(money), numberDisplay(kMoney));
    // In the fuel table A1 is a price and shows five decimals; in the electricity and gas table it
    // is an index and shows two.
    MPuantajDetay->setDisplayFormat(QStringLiteral("ZAMLI_FIYAT"), numberDisplay(kPrice5));
    MPuantajDetay->setDisplayFormat(QStringLiteral("A1"), numberDisplay(kPrice5));
    MPuantajDetay->setDisplayFormat(QStringLiteral("MIKTAR"),
                                    numberDisplay(GoodsQuantityMask(n.quantity)));
    MPuantajDetay->setDisplayFormat(QStringLiteral("BIRIM_FIYAT"),
                                    numberDisplay(GoodsQuantityMask(n.unitPrice)));
    qElektrikDogalgazFF->setDisplayFormat(QStringLiteral("BIRIM_FIYAT"),
                                          numberDisplay(GoodsQuantityMask(n.unitPrice)));
    qElektrikDogalgazFF->setDisplayFormat(QStringLiteral("MIKTAR"),
                                          numberDisplay(GoodsQuantityMask(n.quantity)));
    for (const char *index : {"A1", "A2"})
        qElektrikDogalgazFF->setDisplayFormat(QString::fromLatin1(index), numberDisplay(kMoney));
    compute();
}

// result_ is replaced first because the show methods and the closing write read it. The notice
// comes last, so the grids and totals are already filled when its dialog opens.
void TFrmFiyatFarkiMal_1::compute()
{
    result_ = ComputeGoodsScreen1(goodsCase());
    if (goodsCase().method == GoodsFuel)
        showFuel();
    else
        showIndexed();
    showTotals(result_.total);
    if (result_.missingIndex)
        noticeMissingIndex(GoodsItemIndexMissingText(result_.missingItem));
}

// Rows are appended in the order of result_.fuel, and row n must stay item n. Sorting or filtering
// this table alone would show the periods of the wrong item.
void TFrmFiyatFarkiMal_1::showFuel()
{
    MSozlesmePozlari->clear();
    for (const FuelItemResult &r : result_.fuel)
        MSozlesmePozlari->appendRow({{QStringLiteral("DOSYA_POZ_ID"), r.item.dosyaPozId},
                                     {QStringLiteral("KODU"), r.item.kodu},
                                     {QStringLiteral("TANIMI"), r.item.tanimi},
                                     {QStringLiteral("AKARYAKIT_ID"), r.item.akaryakitId},
                                     {QStringLiteral("BIRIM"), r.item.birim},
                                     {QStringLiteral("F_F_TUTARI"), QVariant::fromValue(r.ff)}});
    // Focus starts on the first item. KODU is the first visible column, as DOSYA_POZ_ID before it
    // is hidden.
    if (MSozlesmePozlari->rowCount() > 0)
        GridPozlar->setCurrentIndex(
            MSozlesmePozlari->index(0, MSozlesmePozlari->columnIndex(QStringLiteral("KODU"))));
    FitGridColumns(GridPozlar);
    // Called directly as well as by the selection signal: with no items there is no row to focus,
    // and the periods of the previous result must still be cleared.
    showPeriodsOfFocusedItem();
}

void TFrmFiyatFarkiMal_1::showPeriodsOfFocusedItem()
{
    MPuantajDetay->clear();
    const int row = GridPozlar->currentIndex().row();
    // Without a focused item the row is -1. The upper bound covers a signal that arrives while
    // result_ is already new and the grid still has the old rows; the detail grid then stays
    // empty.
    if (row < 0 || row >= result_.fuel.size())
        return;
    for (const FuelPeriod &p : result_.fuel[row].periods)
        MPuantajDetay->appendRow(
            {{QStringLiteral("TARIH"), p.tarih()},
             {QStringLiteral("ZAMLI_FIYAT"), QVariant::fromValue(p.zamliFiyat)},
             {QStringLiteral("MIKTAR"), QVariant::fromValue(p.miktar)},
             {QStringLiteral("BIRIM_FIYAT"), QVariant::fromValue(p.birimFiyat)},
             {QStringLiteral("A1"), QVariant::fromValue(p.a1)},
             {QStringLiteral("F_F_Tutari"), QVariant::fromValue(p.ff)}});
    FitGridColumns(GridDetay);
}

// Electricity and gas rows come ready priced, so they are copied as they are. The hidden
// DOSYA_POZ_ID keeps the link to the item.
void TFrmFiyatFarkiMal_1::showIndexed()
{
    qElektrikDogalgazFF->clear();
    for (const IndexedItemRow &r : result_.indexed)
        qElektrikDogalgazFF->appendRow(
            {{QStringLiteral("KODU"), r.kodu},
             {QStringLiteral("TANIMI"), r.tanimi},
             {QStringLiteral("BIRIM_FIYAT"), QVariant::fromValue(r.birimFiyat)},
             {QStringLiteral("A1"), QVariant::fromValue(r.a1)},
             {QStringLiteral("A2"), QVariant::fromValue(r.a2)},
             {QStringLiteral("MIKTAR"), QVariant::fromValue(r.miktar)},
             {QStringLiteral("FIYAT_FARKI"), QVariant::fromValue(r.ff)},
             {QStringLiteral("DOSYA_POZ_ID"), r.dosyaPozId}});
    FitGridColumns(GridElektrik);
}

// Opens the dealer prices and then prices the fuel again, since they may have been changed there.
// The permission is checked before the screen is shown.
void TFrmFiyatFarkiMal_1::fuelPrices()
{
    CheckPermission(AcAkaryakitBayiSatisList->data().toInt());
    ShowAkaryakitBayiSatis();
    // Read before compute, which moves the focus to row 0. With row 4 focused and six items
    // afterwards, row 4 is focused again; with three items left the focus stays on the first.
    const int row = GridPozlar->currentIndex().row();
    compute();
    if (row >= 0 && row < MSozlesmePozlari->rowCount()) {
        GridPozlar->setCurrentIndex(
            MSozlesmePozlari->index(row, MSozlesmePozlari->columnIndex(QStringLiteral("KODU"))));
        showPeriodsOfFocusedItem();
    }
}

void TFrmFiyatFarkiMal_1::indexTable()
{
    switch (goodsCase().method) {
    case GoodsFuel:
        fuelPrices();
        return;
    case GoodsElectricity:
        ShowFFEsasElektrikEndeksler();
        // Has to come before compute: an index that is still missing is then announced again, and
        // if none is missing print no longer refuses.
        forgetNotice();
        compute();
        return;
    default:
        return; // gas has no base-price screen of its own
    }
}

// Reached through FormClose, which has checked the right to write. It stores the last computed
// result without pricing again, so what is saved is what the screen showed.
void TFrmFiyatFarkiMal_1::writeResults()
{
    WriteGoodsScreen1(goodsCase().hakedisId, goodsCase().ffEkranNo, goodsCase().fiyatFarkiVar,
                      result_.total, result_.differences(), goodsCase().decimals.money);
}

void ShowFiyatFarkiMal_1(int mode)
{
    // gForm is filled here if needed, and Open then runs on it in any mode.
    OpenFormOnce(gForm);
    gForm->Open(mode);
    // Called from the shown screen it recomputes in place.
    if (mode != 0 || gForm->isVisible())
        return;
    // Blocks until the dialog closes. The closing write has run by then, so the form can be freed.
    gForm->exec();
    FreeFormVar(gForm);
}

// Gives null when no form is alive, so a caller has to test it. The form stays owned by this unit.
TFrmFiyatFarkiMal_1 *FiyatFarkiMal1Screen()
{
    return gForm.data();
}

// A hidden form is written and deleted at once. A visible one is only rejected, and the exec call
// in ShowFiyatFarkiMal_1 then returns and frees it.
void CloseFiyatFarkiMal_1()
{
    CloseGoodsScreen(gForm);
}
