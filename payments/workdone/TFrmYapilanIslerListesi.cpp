/*
 * Lists the work items of the active payment with contract, cumulative, previous and current
 * figures, and writes amounts back to the payment on opening and closing. The same query is opened
 * into separate datasets: one feeds the grid and carries its filters, another supplies the totals,
 * and a third is narrowed for printing. The constructor does all loading and summing, so the form
 * is usable without being shown, which the silent opening relies on. The active payment, the
 * file's settings and the lock state come from globals, and values for the reports go out through
 * gReportValues.
 */
#include "TFrmYapilanIslerListesi.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "FormHelpers.h"
#include "GridFields.h"
#include "MainWindowGlobals.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"
#include "ReportCall.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TdmStyles.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when the form is deleted, so the functions at the end of the
// file can test it without a dangling pointer.
QPointer<TFrmYapilanIslerListesi> gFrmYapilanIslerListesi;

const QString kFormName = QStringLiteral("FrmYapilanIslerListesi");
const QString kMoneyMask = QStringLiteral("0,.00 TL");
const QString kAmountMask = QStringLiteral("0,.00");
constexpr int kQuickGreenBook = 30;
constexpr int kQuickPriceDifference = 50;

const QList<GridField> kColumns = {
    {QStringLiteral("SIRA_NO"), QStringLiteral("Sıra No")},
    {QStringLiteral("KODU"), QStringLiteral("Kodu")},
    {QStringLiteral("TANIMI"), QStringLiteral("Tanımı")},
    {QStringLiteral("BIRIM"), QStringLiteral("Birimi")},
    {QStringLiteral("SOZLESME_YUZDE"), QStringLiteral("Sözleşme Pursantajı")},
    {QStringLiteral("SOZLESME_BEDELI"), QStringLiteral("Sözleşme Bedeli")},
    {QStringLiteral("SOZLESME_MIKTARI"), QStringLiteral("Sözleşme Miktarı")},
    {QStringLiteral("BIRIM_FIYATI"), QStringLiteral("Sözleşme Birim Fiyatı")},
    {QStringLiteral("TOPLAM_MIKTAR"), QStringLiteral("Toplam İmalat İhzarat Miktarı")},
    {QStringLiteral("TOPLAM_YUZDE"), QStringLiteral("Toplam Pursantajı")},
    {QStringLiteral("TOPLAM_TUTAR"), QStringLiteral("Toplam Tutarı")},
    {QStringLiteral("ONCEKI_MIKTAR"), QStringLiteral("Bir Önceki Hakediş İmalat İh. Mik.")},
    {QStringLiteral("ONCEKI_YUZDE"), QStringLiteral("Önceki Hakediş Pursantajı")},
    {QStringLiteral("ONCEKI_TUTAR"), QStringLiteral("Önceki Hakediş Tutarı")},
    {QStringLiteral("HAKEDIS_MIKTARI"), QStringLiteral("Bu Hakediş İmalat İh. Mik.")},
    {QStringLiteral("HAKEDIS_YUZDE"), QStringLiteral("Bu Hakediş Pursantajı")},
    {QStringLiteral("TUTAR"), QStringLiteral("Bu Hakediş Tutarı")},
    {QStringLiteral("GERCEKLESME_ORANI"), QStringLiteral("Gerçekleşme Yüzdesi")}};

// Shown for lump-sum files and hidden for others; the next list works the other way round.
// SOZLESME_MIKTARI in that list is also switched by AcGerceklesmeExecute(), which has the last
// word on it.
const QStringList kLumpSumColumns = {QStringLiteral("SOZLESME_BEDELI"),
                                     QStringLiteral("SOZLESME_YUZDE"),
                                     QStringLiteral("TOPLAM_YUZDE"), QStringLiteral("ONCEKI_YUZDE"),
                                     QStringLiteral("HAKEDIS_YUZDE")};
const QStringList kUnitPriceColumns = {
    QStringLiteral("BIRIM_FIYATI"), QStringLiteral("SOZLESME_MIKTARI"),
    QStringLiteral("ONCEKI_MIKTAR"), QStringLiteral("TOPLAM_MIKTAR"),
    QStringLiteral("HAKEDIS_MIKTARI")};

// A positive POZ_ID marks a row as belonging under another item. The grid applies the same test to
// draw such rows in grey.
bool isSubItem(const DataRow &row)
{
    return row.asInt(QStringLiteral("POZ_ID")) > 0;
}

} // namespace

// The order of the steps matters. The queries must exist before the grid is attached to one of
// them, and the labels before openLists() sets them. The totals need open lists, the remaining
// contract needs toplam_, and AcGerceklesmeExecute() comes last because it reads remaining_ and
// overrides column visibility set by openLists().
TFrmYapilanIslerListesi::TFrmYapilanIslerListesi()
    : lumpSum_(gSozlesmeTipi == 1), service_(gTeminTuru == 3)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Yapılan İşler Listesi"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 33);
    resize(1000, 600);

    QYapilanIsler = listQuery("QYapilanIsler");
    QYapilanIsler1 = listQuery("QYapilanIsler1");
    QYapilanIslerMesai = listQuery("QYapilanIslerMesai");
    QAracOzet = printQuery("QAracOzet", VehicleSummarySql());
    QAracMalzeme = printQuery("QAracMalzeme", VehicleMaterialsSql());
    buildGrid();
    buildLayout();
    openLists();
    sumWorkTotals();
    showRemaining();
    ApplySubItemFilter();
    AcGerceklesmeExecute();
}

// Each call makes its own dataset over the same SQL, so filtering or moving through one leaves the
// others alone. The payment and the decimal settings are bound here, once, from the globals as
// they stand while the form is built. The form owns the dataset as its parent.
SqlDataSet *TFrmYapilanIslerListesi::listQuery(const char *name)
{
    auto *q = new SqlDataSet(WorkDoneListSql(), this);
    q->setObjectName(QString::fromLatin1(name));
    q->setReadOnly(true);
    q->setParam(QStringLiteral("PrmHakedisID"), gHakedisID);
    q->setParam(QStringLiteral("PrmFinancial"), gDecimalFinancial);
    q->setParam(QStringLiteral("PrmBirimFiyat"), gDosyaDecimalBirimFiyat);
    q->setParam(QStringLiteral("PrmOnBas"), gDosyaDecimalOnBas);
    q->setParam(QStringLiteral("PrmPursantaj"), gDosyaDecimalPursantaj);
    return q;
}

// Only prepares the dataset. AcYazdirExecute() opens it, so the vehicle queries cost nothing until
// something is printed.
SqlDataSet *TFrmYapilanIslerListesi::printQuery(const char *name, const QString &sql)
{
    auto *q = new SqlDataSet(sql, this);
    q->setObjectName(QString::fromLatin1(name));
    q->setReadOnly(true);
    q->setParam(QStringLiteral("PrmHakedisID"), gHakedisID);
    return q;
}

void TFrmYapilanIslerListesi::buildGrid()
{
    grYapilanIsler = new QTableView(this);
    grYapilanIsler->setObjectName(QStringLiteral("grYapilanIsler"));
    grYapilanIsler->setSelectionBehavior(QAbstractItemView::SelectRows);
    grYapilanIsler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model_ = SqlDataSetModel::attach(grYapilanIsler, QYapilanIsler);
    for (const char *amount : {"TOPLAM_TUTAR", "ONCEKI_TUTAR", "TUTAR", "SOZLESME_BEDELI"})
        model_->setDisplayFormat(QString::fromLatin1(amount), numberDisplay(kAmountMask));
    for (const char *share :
         {"SOZLESME_YUZDE", "TOPLAM_YUZDE", "ONCEKI_YUZDE", "HAKEDIS_YUZDE", "GERCEKLESME_ORANI"})
        model_->setDisplayFormat(QString::fromLatin1(share), numberDisplay(kAmountMask));
    model_->setDisplayFormat(QStringLiteral("BIRIM_FIYATI"),
                             numberDisplay(NumberFormatMask(gDosyaDecimalBirimFiyat)));
    model_->setRowForeground([this](int row) {
        const QVariant parent =
            QYapilanIsler->valueAt(row, QYapilanIsler->fieldIndex(QStringLiteral("POZ_ID")));
        // A null POZ_ID converts to 0 and so counts as a main item. The invalid QVariant leaves
        // the row in the view's default text colour.
        return parent.toInt() > 0 ? QVariant(QColor(Qt::gray)) : QVariant();
    });
}

void TFrmYapilanIslerListesi::buildLayout()
{
    auto label = [this](const char *name, const QString &text = {}) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    LblKalan = label("LblKalan");
    LblKalanEk = label("LblKalanEk");
    LblNot = label("LblNot", QStringLiteral("Not : Toplamlara alt pozlar dahildir."));
    LblDakikaNot = label("LblDakikaNot");
    LblToplam = label("LblToplam");
    LblOnceki = label("LblOnceki");
    LblBuHakedis = label("LblBuHakedis");
    LblGerceklesme = label("LblGerceklesme");
    LblNot->setVisible(service_);
    LblDakikaNot->setVisible(false);
    LblDakikaNot->setWordWrap(true);

    cbAnaPoz = new QCheckBox(QStringLiteral("Alt Kalemleri Göster"), this);
    cbAnaPoz->setObjectName(QStringLiteral("cbAnaPoz"));
    // Each kind of file sees one of the two boxes, and the hidden one stays at its starting state.
    // A service file therefore never filters by quantity, and other files keep their sub-items
    // hidden, apart from the exception in ApplySubItemFilter().
    cbAnaPoz->setVisible(service_);
    cbTumKalemler = new QCheckBox(QStringLiteral("Tüm Kalemleri Göster"), this);
    cbTumKalemler->setObjectName(QStringLiteral("cbTumKalemler"));
    // Ticked before the signal is connected, so it doesn't run the filter on lists that are not
    // open yet.
    cbTumKalemler->setChecked(true);
    cbTumKalemler->setVisible(!service_);
    connect(cbAnaPoz, &QCheckBox::toggled, this, [this] { ApplySubItemFilter(); });
    connect(cbTumKalemler, &QCheckBox::toggled, this, [this] { ApplyAllItemsFilter(); });

    AcYazdir = NamedAction(QStringLiteral("AcYazdir"), QStringLiteral("Yazdır"), this);
    AcGerceklesme = NamedAction(QStringLiteral("AcGerceklesme"),
                                QStringLiteral("Gerçekleşme Oranını Göster"), this);
    AcGerceklesme->setCheckable(true);
    AcKapat = NamedAction(QStringLiteral("AcKapat"), QStringLiteral("Kapat"), this);
    AcKapat->setShortcut(Qt::Key_Escape);
    // An exception must not escape from a slot into Qt's event loop, so printing errors are caught
    // here and shown.
    connect(AcYazdir, &QAction::triggered, this, [this] {
        try {
            AcYazdirExecute();
        } catch (const AppError &e) {
            DlgError(e.message());
        }
    });
    connect(AcGerceklesme, &QAction::toggled, this, [this] { AcGerceklesmeExecute(); });
    // Closing by button or Escape goes through reject(), which calls done(), and that is where the
    // amount is stored.
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);

    auto *yesilDefter =
        NamedAction(QStringLiteral("AcYesilDefter"), QStringLiteral("Yeşil Defter"), this);
    auto *fiyatFarki =
        NamedAction(QStringLiteral("AcDegisken"), QStringLiteral("Fiyat Farkı Hesabı"), this);
    BtnYesilDefter = ActionButton(yesilDefter, this);
    BtnDegisken = ActionButton(fiyatFarki, this);
    connect(yesilDefter, &QAction::triggered, this, [this] { quickButton(kQuickGreenBook); });
    connect(fiyatFarki, &QAction::triggered, this, [this] { quickButton(kQuickPriceDifference); });

    auto *options = new QHBoxLayout;
    options->addWidget(cbAnaPoz);
    options->addWidget(cbTumKalemler);
    options->addWidget(LblNot);
    options->addStretch(1);
    auto *totals = new QGridLayout;
    totals->addWidget(LblKalan, 0, 0);
    totals->addWidget(LblKalanEk, 1, 0);
    totals->addWidget(LblToplam, 0, 1);
    totals->addWidget(LblOnceki, 0, 2);
    totals->addWidget(LblBuHakedis, 0, 3);
    totals->addWidget(LblGerceklesme, 0, 4);
    auto *quick = new QHBoxLayout;
    quick->addWidget(BtnYesilDefter);
    quick->addWidget(BtnDegisken);
    quick->addStretch(1);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(options);
    layout->addWidget(grYapilanIsler, 1);
    layout->addLayout(totals);
    layout->addWidget(LblDakikaNot);
    layout->addLayout(ActionRow({AcYazdir, AcGerceklesme}, {AcKapat}, this));
    layout->addLayout(quick);
}

void TFrmYapilanIslerListesi::openLists()
{
    QYapilanIsler->open();
    QYapilanIsler1->open();
    ShowOnlyFields(grYapilanIsler, kColumns, FieldOrder::AsListed);
    for (const QString &field : kLumpSumColumns)
        columnVisible(field, lumpSum_);
    for (const QString &field : kUnitPriceColumns)
        columnVisible(field, !lumpSum_);

    // One row with both values is enough for the note, so the loop stops at the first. It moves
    // the cursor of QYapilanIsler1, which leaves the grid's own dataset and its current row
    // untouched.
    bool minuteRates = false;
    for (int row = 0; row < QYapilanIsler1->recordCount() && !minuteRates; ++row) {
        QYapilanIsler1->moveTo(row);
        minuteRates = QYapilanIsler1->asInt(QStringLiteral("PUANTAJ_CETVEL_ID")) == 13 &&
                      QYapilanIsler1->asInt(QStringLiteral("RESMITATILCALISMA")) == 1;
    }
    if (minuteRates)
        LblDakikaNot->setText(QStringLiteral(
            "Saatlik araç kiralama hesabında (Birim Fiyat/60) yapılarak dakika ücreti bulunur ve "
            "dakika hesabı bu tutardan yapılır."));
    LblDakikaNot->setVisible(minuteRates);
    // Written in both cases, so a true left by an earlier payment doesn't stay in the shared map.
    gReportValues.LeftValues.insert(QStringLiteral("P13DkHesabi"), minuteRates);
}

void TFrmYapilanIslerListesi::columnVisible(const QString &field, bool visible)
{
    grYapilanIsler->setColumnHidden(QYapilanIsler->fieldIndex(field), !visible);
}

// The one gate for both writes of this form, on opening and on closing. A locked payment, an
// archived file or a missing active payment makes the screen view-only.
bool TFrmYapilanIslerListesi::mayWrite() const
{
    return !gHakedisKilitli && !gArsivde && gHakedisID > 0;
}

// Sums QYapilanIsler1, not the grid's dataset, and the constructor calls it before any filter is
// set, so the labels cover rows the grid may hide. Ticking the boxes later doesn't recompute them.
void TFrmYapilanIslerListesi::sumWorkTotals()
{
    toplam_ = WorkDoneColumnTotal(*QYapilanIsler1, QStringLiteral("TOPLAM_TUTAR"));
    onceki_ = WorkDoneColumnTotal(*QYapilanIsler1, QStringLiteral("ONCEKI_TUTAR"));
    buHakedis_ = WorkDoneColumnTotal(*QYapilanIsler1, QStringLiteral("TUTAR"));
    LblToplam->setText(FormatNumber(kMoneyMask, toplam_));
    LblOnceki->setText(FormatNumber(kMoneyMask, onceki_));
    LblBuHakedis->setText(FormatNumber(kMoneyMask, buHakedis_));
    // Merely opening the screen stores an amount in the payment. It is a separate total of TUTAR,
    // taken with the extra flag, and not buHakedis_ from above.
    if (mayWrite())
        StoreMainItemsAmount(gHakedisID,
                             WorkDoneColumnTotal(*QYapilanIsler1, QStringLiteral("TUTAR"), true));
}

// Needs toplam_, so it runs after sumWorkTotals(). The result is kept in remaining_ because the
// realisation figure and the overrun warning are taken from it later.
void TFrmYapilanIslerListesi::showRemaining()
{
    remaining_ = ComputeRemainingContract(gSozlesmeBedeli, toplam_, ContractIncreases(gDosyaID));
    LblKalan->setText(remaining_.kalanText);
    LblKalanEk->setText(remaining_.ekText);
    LblKalanEk->setVisible(remaining_.ekVisible);
}

// The boxes are read once and copied into the filter, so this must run again after each toggle.
// With the starting states, a row with POZ_ID 5 is hidden, unless its PUANTAJ_CETVEL_ID is 21. The
// quantity test comes first: with cbTumKalemler unticked, a row with quantity 0 is dropped even if
// it has that 21.
void TFrmYapilanIslerListesi::ApplySubItemFilter()
{
    const bool allRows = cbAnaPoz->isChecked();
    const bool onlyWithQuantity = !cbTumKalemler->isChecked();
    QYapilanIsler->setFilter([allRows, onlyWithQuantity](const DataRow &row) {
        if (onlyWithQuantity && row.asDecimal(QStringLiteral("TOPLAM_MIKTAR")) <= Decimal(0))
            return false;
        return allRows || !isSubItem(row) || row.asInt(QStringLiteral("PUANTAJ_CETVEL_ID")) == 21;
    });
}

// Applies the quantity condition to QYapilanIsler1 too, so both lists follow the box. Sub-items
// stay in this second list, whatever the grid hides.
void TFrmYapilanIslerListesi::ApplyAllItemsFilter()
{
    ApplySubItemFilter();
    if (cbTumKalemler->isChecked()) {
        QYapilanIsler1->clearFilter();
        return;
    }
    QYapilanIsler1->setFilter([](const DataRow &row) {
        return row.asDecimal(QStringLiteral("TOPLAM_MIKTAR")) > Decimal(0);
    });
}

// Runs on each toggle and once from the constructor, where the action is still unchecked, so the
// screen opens with both columns hidden and the label empty. The percentage column appears only
// when the file is not lump-sum, while the label is filled for either kind.
void TFrmYapilanIslerListesi::AcGerceklesmeExecute()
{
    const bool down = AcGerceklesme->isChecked();
    columnVisible(QStringLiteral("SOZLESME_MIKTARI"), down);
    columnVisible(QStringLiteral("GERCEKLESME_ORANI"), down && !lumpSum_);
    LblGerceklesme->setText(down ? FormatNumber(QStringLiteral(",0.00"), remaining_.realisation())
                                 : QString());
}

// The warning is raised here and not in the constructor, so a form that is built silently and
// never shown doesn't stop the user with a message.
void TFrmYapilanIslerListesi::showEvent(QShowEvent *event)
{
    TFormDxSkinModal1::showEvent(event);
    if (lMesajVerildi)
        return;
    // Set before the dialog opens, because the dialog runs its own event loop and a further show
    // event must not raise the warning twice.
    lMesajVerildi = true;
    if (const QString warning = OverrunWarning(remaining_, lumpSum_); !warning.isEmpty())
        DlgWarning(warning);
}

// Leaves the chosen button's number in gHizliButonNo and closes the form.
// ShowYapilanIslerListesi() zeroes it before exec(), so a 0 afterwards means that no quick button
// was used.
void TFrmYapilanIslerListesi::quickButton(int tag)
{
    gHizliButonNo = tag;
    reject();
}

void TFrmYapilanIslerListesi::AcYazdirExecute()
{
    // Closed and reopened so that each print reads fresh rows, which the constructor leaves
    // unloaded.
    QYapilanIslerMesai->close();
    QYapilanIslerMesai->open();
    QYapilanIslerMesai->setFilter([](const DataRow &row) {
        const int order = row.asInt(QStringLiteral("DPSIRA_NO"));
        // A row with DPSIRA_NO 9 and a filled POZ_ID passes, and the same row with a null POZ_ID
        // passes only if RESMITATILCALISMA is 1. That flag alone lets any other row through.
        return ((order == 9 || order == 10) && !row.value(QStringLiteral("POZ_ID")).isNull()) ||
               row.asInt(QStringLiteral("RESMITATILCALISMA")) == 1;
    });
    if (!service_) {
        ReopenDataSet(*QAracOzet);
        ReopenDataSet(*QAracMalzeme);
    }
    QVariantMap &values = gReportValues.LeftValues;
    // The same expression that FormClose() stores, with zero for an empty list.
    values.insert(QStringLiteral("Rap_BuHakToplam"),
                  QVariant::fromValue(
                      QYapilanIsler1->isEmpty() ? Decimal() : PeriodWorkAmount(toplam_, onceki_)));
    values.insert(QStringLiteral("YI_KalanSozlesmeBedeli"), LblKalan->text());
    // isVisibleTo(this) asks whether the label would show if the form did. isVisible() would be
    // false for a form that was built silently, and the text would be missing from its report.
    values.insert(QStringLiteral("YI_KalanSozlesmeBedeliEk"),
                  LblKalanEk->isVisibleTo(this) ? LblKalanEk->text() : QString());
    values.insert(QStringLiteral("P13DkHesabi"), LblDakikaNot->isVisibleTo(this));
    PrintReport(kFormName);
}

void TFrmYapilanIslerListesi::FormClose()
{
    if (closed_)
        return;
    // Set before the store, so the closing work runs once even if both done() and
    // CloseYapilanIslerListesi() get here. A store that throws is not tried again.
    closed_ = true;
    if (!mayWrite())
        return;
    StoreWorkDoneAmount(gHakedisID,
                        QYapilanIsler1->isEmpty() ? Decimal() : PeriodWorkAmount(toplam_, onceki_));
}

// QDialog's accept() and reject() both end here, which makes it the single place for the closing
// work. A database error is reported, but the dialog still closes.
void TFrmYapilanIslerListesi::done(int result)
{
    try {
        FormClose();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
    TFormDxSkinModal1::done(result);
}

void ShowYapilanIslerListesi(bool silent)
{
    try {
        OpenFormOnce(gFrmYapilanIslerListesi);
    } catch (const AppError &e) {
        DlgError(e.message());
        // Clears away whatever the failed opening left behind, so the next call starts with no
        // form.
        FreeFormVar(gFrmYapilanIslerListesi);
        return;
    }
    // The silent run of a closing green book keeps the quick button it was given.
    if (silent)
        return;
    // Cleared just before the modal loop, so any number found afterwards was set by a button of
    // this run. By the time exec() returns, done() has already stored the amount.
    gHizliButonNo = 0;
    gFrmYapilanIslerListesi->exec();
    FreeFormVar(gFrmYapilanIslerListesi);
}

TFrmYapilanIslerListesi *YapilanIslerListesi()
{
    return gFrmYapilanIslerListesi.data();
}

// Ends a form left open by a silent run. No dialog loop ran for it, so done() was not called and
// the closing store has to be started here. Without a form it does nothing.
void CloseYapilanIslerListesi()
{
    if (!gFrmYapilanIslerListesi)
        return;
    gFrmYapilanIslerListesi->FormClose();
    FreeFormVar(gFrmYapilanIslerListesi);
}
