/*
 * Edits an hourly labour item over four pages: the item, its holidays, its overtime and the Madde
 * 6 fields. Edits land in qDosyaPoz, whose change hook calls fieldChanged; this passes them to the
 * calculation helpers inside quietly, so derived writes do not come back as edits. Each overtime
 * kind has its own data set for the sub-item its box brings. prepareKind loads labour_ and
 * settings_ before rowReady uses them. On saving, beforeStore settles the questions and leaves
 * typed_, rateUpdates_ and dropOvertime_ for kindWrites to act on.
 */
#include "TfrmDosyaPozKaydiP02.h"

#include "AmountEdit.h"
#include "AppError.h"
#include "DateEdit.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosyaServices.h"
#include "FieldBinding.h"
#include "FormRows.h"
#include "HolidayChoiceModel.h"
#include "ItemChecks.h"
#include "LabourFormWidgets.h"
#include "MealTransportBlock.h"
#include "MemTable.h"
#include "RoundDigits.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <map>

namespace {

QPointer<TfrmDosyaPozKaydiP02> frmDosyaPozKaydiP02;

// Loops over the two kinds follow this order, so the normal kind is also checked, asked about and
// stored first.
constexpr HourlyOvertime kOvertimeKinds[] = {HourlyOvertime::Normal, HourlyOvertime::Holiday};
// Follows from the order of the addPage calls in the constructor: item 0, holidays 1, overtime 2,
// Madde 6 3.
constexpr int kOvertimePage = 2;

// Index into dropOvertime_: 0 for Normal, 1 for Holiday.
int slot(HourlyOvertime kind)
{
    return kind == HourlyOvertime::Normal ? 0 : 1;
}

// The item field that holds the tick. Binding, reading and recognising a change all go through
// this one mapping, so they cannot disagree.
QString boxField(HourlyOvertime kind)
{
    return kind == HourlyOvertime::Normal ? QStringLiteral("FAZLA_MESAI_VAR") : QStringLiteral("TATIL_FAZLA_MESAI_VAR");
}

} // namespace

// The order in which the pages are added fixes their indexes, on which kOvertimePage and the page
// steps of İleri and Geri depend.
TfrmDosyaPozKaydiP02::TfrmDosyaPozKaydiP02()
    : TifrmDosyaPozKaydi(2, QStringLiteral("P02 - Genel Personel - Saatlik Çalışma"))
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP02"));
    firstPageLayout()->insertWidget(2, buildItemPage());
    PTatilGunleri = buildHolidayPage();
    addPage(PTatilGunleri);
    PFazlaMesai = buildOvertimePage();
    addPage(PFazlaMesai);
    PMadde8 = buildMadde6Page();
    addPage(PMadde8);

    qDosyaPoz->on.fieldChanged = [this](SqlDataSet &, const QString &field) { fieldChanged(field); };
    // The notice uses TAM_MESAI, which is typed on the holiday page and has no branch in
    // fieldChanged, so it is brought up to date when the overtime page is entered.
    connect(PCPozKaydi, &QStackedWidget::currentChanged, this, [this](int page) {
        if (page == kOvertimePage)
            refreshNotice();
    });
    // A click changes the item as typing does.
    QList<QWidget *> clicked = {lcbPuantajBirim, DbBasTarih, DbBitTarih, CBEksikGun, CBNetMaas,
                                CbResmiTatil,    CBYarimGun, cbPersonelTip, GridTatil->viewport()};
    for (HourlyOvertime kind : kOvertimeKinds)
        clicked.append(overtime(kind).box);
    // The holiday grid is in the list by its viewport, because that is the widget of an item view
    // that receives mouse presses.
    for (QWidget *control : clicked)
        control->installEventFilter(this);
    resize(width(), 648);
}

TfrmDosyaPozKaydiP02::~TfrmDosyaPozKaydiP02() = default;

// Does not look at which control was pressed: a press on whatever this filter is installed on
// marks the item as changed, even if the value stays the same. Install it just on controls whose
// click edits the item.
bool TfrmDosyaPozKaydiP02::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        gKalemFormu.degisti = true;
    return TifrmDosyaPozKaydi::eventFilter(watched, event);
}

QWidget *TfrmDosyaPozKaydiP02::buildItemPage()
{
    auto *page = new QWidget(PPozTanim);
    lcbPuantajBirim = Named(new QComboBox(page), "lcbPuantajBirim");
    // The entries are the same constants that showUnit and unitChanged compare BIRIM with.
    lcbPuantajBirim->addItems({kBirimSaat, kBirimGun, kBirimAy});
    MakeShortEditor(lcbPuantajBirim);
    bindField(lcbPuantajBirim, qDosyaPoz, QStringLiteral("BIRIM"));
    EDISCISAY = BoundNumberEdit(page, "EDISCISAY", qDosyaPoz, QStringLiteral("ISCISAY"), 1);
    EDISCISURE = BoundNumberEdit(page, "EDISCISURE", qDosyaPoz, QStringLiteral("ISCISURE"), 1);
    EDMIKTAR = BoundNumberEdit(page, "EDMIKTAR", qDosyaPoz, QStringLiteral("MIKTAR"), 1);
    // The quantity is derived by ApplyQuantity from the other fields; a typed value would be
    // overwritten at the next change.
    EDMIKTAR->setReadOnly(true);
    auto *counts = new QFormLayout;
    counts->addRow(QStringLiteral("Birimi"), lcbPuantajBirim);
    counts->addRow(QStringLiteral("İşçi Sayısı"), EDISCISAY);
    counts->addRow(QStringLiteral("Süre"), EDISCISURE);
    counts->addRow(QStringLiteral("Miktarı"), EDMIKTAR);

    // The helper builds and binds the whole group; its widgets are copied into the form's members
    // so that the other methods can reach them.
    const LabourPeriodGroup period = BuildLabourPeriodGroup(page, qDosyaPoz);
    gbSure = period.box;
    DbBasTarih = period.basTarih;
    DbBitTarih = period.bitTarih;
    dbtxtsure = period.isinSuresi;
    EDGUNLUKUCRET = period.gunlukUcret;
    CBEksikGun = period.eksikGunVar;
    EDNETMAAS = period.netMaas;
    CBNetMaas = period.netMaasVar;
    // The day count the months make: never typed.
    dbtxtsure->setReadOnly(true);
    EDNETMAAS->setToolTip(QStringLiteral("Net Maaş : Birim Fiyat - Yemek Ücret - Yol Ücret"));

    gbBirimFiyat = Named(new QGroupBox(page), "gbBirimFiyat");
    EDBIRIM_FIYATI = BoundNumberEdit(gbBirimFiyat, "EDBIRIM_FIYATI", qDosyaPoz, QStringLiteral("BIRIM_FIYATI"), 3);
    (new QFormLayout(gbBirimFiyat))->addRow(QStringLiteral("Birim Fiyatı"), EDBIRIM_FIYATI);
    gbPursantaj = Named(new QGroupBox(page), "gbPursantaj");
    EDPURSANTAJ = BoundNumberEdit(gbPursantaj, "EDPURSANTAJ", qDosyaPoz, QStringLiteral("PURSANTAJ"), 4);
    (new QFormLayout(gbPursantaj))->addRow(QStringLiteral("Pursantaj %"), EDPURSANTAJ);
    gbResmiTatil = Named(new QGroupBox(page), "gbResmiTatil");
    CbResmiTatil = BoundCheckBox(gbResmiTatil, "CbResmiTatil", QStringLiteral("Resmi Tatil Çalışması"), qDosyaPoz,
                                 QStringLiteral("RESMITATILCALISMA"));
    (new QVBoxLayout(gbResmiTatil))->addWidget(CbResmiTatil);
    auto *prices = new QHBoxLayout;
    // The VAT and withholding groups are made by the base form and move onto this page here.
    for (QWidget *group : {static_cast<QWidget *>(gbBirimFiyat), static_cast<QWidget *>(gbPursantaj),
                           static_cast<QWidget *>(gbResmiTatil), static_cast<QWidget *>(gbKdv),
                           static_cast<QWidget *>(gbTevkifat)})
        prices->addWidget(group);
    prices->addStretch();

    gbYemekYol = new MealTransportBlock(qDosyaPoz, page);
    // Puts the file's deduction rule back for meal or transport. The changed flag is set by hand
    // because the quiet write does not count as typing, and the recalculation follows the reset so
    // that it works from the restored row.
    connect(gbYemekYol, &MealTransportBlock::autoCalculationRequested, this, [this](bool meal) {
        if (!qDosyaPoz->isEditing())
            return;
        quietly([this, meal] { ResetDeductionToFile(*qDosyaPoz, labour_, meal); });
        gKalemFormu.degisti = true;
        recomputeDeductions();
    });

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(counts);
    layout->addWidget(gbSure);
    layout->addLayout(prices);
    layout->addWidget(gbYemekYol);
    return page;
}

QWidget *TfrmDosyaPozKaydiP02::buildHolidayPage()
{
    auto *page = Named(new QWidget(this), "PTatilGunleri");
    LblTatilBaslik = Named(new QLabel(QStringLiteral("Tatil Günlerini Seçin"), page), "LblTatilBaslik");
    CBYarimGun = BoundCheckBox(page, "CBYarimGun", QStringLiteral("Cumartesi Günleri Yarım Gün"), qDosyaPoz,
                               QStringLiteral("YARIM_GUN"));
    // The cast is unchecked and relies on the base form giving GridTatil a HolidayChoiceModel
    // directly; a proxy model in between would break it.
    static_cast<HolidayChoiceModel *>(GridTatil->model())->setHalfDayLocksSaturday(true);
    EDTAM_MESAI = BoundNumberEdit(page, "EDTAM_MESAI", qDosyaPoz, QStringLiteral("TAM_MESAI"), 1);
    EDYARIM_MESAI = BoundNumberEdit(page, "EDYARIM_MESAI", qDosyaPoz, QStringLiteral("YARIM_MESAI"), 1);
    auto *hours = new QFormLayout;
    hours->addRow(QStringLiteral("Tam Mesai Saati"), EDTAM_MESAI);
    hours->addRow(QStringLiteral("Yarım Mesai Saati"), EDYARIM_MESAI);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(LblTatilBaslik);
    // The base form's holiday panel is moved here and takes the spare height of the page.
    layout->addWidget(PnlTatil, 1);
    layout->addWidget(CBYarimGun);
    layout->addLayout(hours);
    return page;
}

QWidget *TfrmDosyaPozKaydiP02::buildOvertimePage()
{
    auto *page = Named(new QWidget(this), "PFazlaMesai");
    // Left without text here; refreshNotice fills it when the unit is shown or changed and when
    // the page is entered.
    LblAylikCalisma = Named(new QLabel(page), "LblAylikCalisma");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Fazla Mesai Tanımlamarı"), page));
    layout->addWidget(LblAylikCalisma);
    layout->addWidget(buildOvertimeOption(HourlyOvertime::Normal,
                                          QStringLiteral("Fazla Mesai (Haftalık 45 Saati Aşan Çalışma) Yapılacak mı?"),
                                          page));
    layout->addWidget(buildOvertimeOption(HourlyOvertime::Holiday,
                                          QStringLiteral("Tatil Günlerinde Saatlik Fazla Çalışma Yapılacak mı?"), page));
    layout->addStretch();
    return page;
}

QWidget *TfrmDosyaPozKaydiP02::buildOvertimeOption(HourlyOvertime kind, const QString &caption, QWidget *page)
{
    const bool normal = kind == HourlyOvertime::Normal;
    // A reference, so that the widgets and the data set made below are kept in the form's own
    // entry for this kind.
    Overtime &option = overtime(kind);
    // The condition matches no row, so the set starts empty; OpenHourlyOvertime loads the sub-item
    // later. It must exist before the price and hours editors are bound to it.
    option.sub = new SqlDataSet(QStringLiteral("SELECT * FROM DOSYA_POZ WHERE 1 = 0"), this);
    option.sub->setObjectName(normal ? QStringLiteral("qDosyaFMPoz") : QStringLiteral("qDosyaFMPozTatil"));
    // The box is bound to the item, while the price and hours below are bound to the sub-item: the
    // tick is saved with the item even when no sub-item is stored.
    option.box = BoundCheckBox(page, normal ? "CBFazlaMesai" : "CBTatilFazlaMesai", caption, qDosyaPoz, boxField(kind));
    option.fields = Named(new QGroupBox(page), normal ? "gbFazlaMesai" : "gbTatilFazlaMesai");
    option.price = BoundNumberEdit(option.fields, normal ? "EDFMBirimFiyat" : "EDFMTatilBirimFiyat", option.sub,
                                   QStringLiteral("BIRIM_FIYATI"), 3);
    option.quantity = BoundNumberEdit(option.fields, normal ? "EDFMMiktar" : "EDFMTatilMiktar", option.sub,
                                      QStringLiteral("MIKTAR"), 1);
    auto *fields = new QHBoxLayout(option.fields);
    for (auto [label, editor] : {std::pair{QStringLiteral("Birim Fiyat"), option.price},
                                 std::pair{QStringLiteral("Miktar(Saat)"), option.quantity}}) {
        fields->addWidget(new QLabel(label, option.fields));
        fields->addWidget(editor);
    }
    fields->addStretch();
    auto *frame = new QWidget(page);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(option.box);
    layout->addWidget(option.fields);
    return frame;
}

QWidget *TfrmDosyaPozKaydiP02::buildMadde6Page()
{
    const LabourMadde6Page madde6 =
        BuildLabourMadde6Page(this, qDosyaPoz, QStringLiteral("Fiyat Farkı Hesabına İlişkin Bilgiler"));
    EDASGARI_UCRET_F_ORAN = madde6.rate;
    cbPersonelTip = madde6.staffType;
    return madde6.page;
}

// Runs a change under busy_, the flag fieldChanged tests first, so values written inside do not
// set off another recalculation. Being a template defined here, it can be called from this source
// file alone.
template <class Change> void TfrmDosyaPozKaydiP02::quietly(Change change)
{
    Quietly(busy_, change);
}

void TfrmDosyaPozKaydiP02::prepareKind()
{
    labour_ = LoadLabourFile(file().dosyaId, gDosyaDecimalBirimFiyat, gNormalMesai, gYarimMesai);
    settings_ = OvertimeSettings::fromSession();
    // Contract type 2 is priced by unit price and type 1 by percentage, so one of the two groups
    // is shown; for other types neither is.
    gbBirimFiyat->setVisible(labour_.sozlesmeTipi == 2);
    gbPursantaj->setVisible(labour_.sozlesmeTipi == 1);
    // A locked payment freezes the price and the percentage of a stored item; a new item can still
    // be given both.
    const bool priceEditable = addMode() || !file().kilitliHakedisVar;
    EDBIRIM_FIYATI->setReadOnly(!priceEditable);
    EDPURSANTAJ->setReadOnly(!priceEditable);
    // This kind keeps no monthly fee schedules.
    gbYemekYol->applyFile(labour_, false);
    // Hidden after applyFile, so that nothing it does to the block can bring the buttons back.
    gbYemekYol->btnYemek->hide();
    gbYemekYol->btnYol->hide();
    // Without overtime in the file the boxes cannot be ticked, and a tick already stored is left
    // visible but without effect on the sub-items.
    for (HourlyOvertime kind : kOvertimeKinds)
        overtime(kind).box->setEnabled(labour_.fazlaMesaiVar);
    LblTatilBaslik->setText(labour_.fazlaMesaiVar ? QStringLiteral("Hangi Tatil Türü veya Türlerinde\nÇalışılması "
                                                                   "Durumunda Fazla Mesai Verilecek?")
                                                  : QStringLiteral("Tatil Günlerini Seçin"));
}

void TfrmDosyaPozKaydiP02::rowReady()
{
    quietly([this] {
        if (addMode()) {
            // oncekiKod_ holds the code the item had on opening. Sub-items are looked up by it
            // later, when KODU may already have been retyped, so it must be taken here.
            oncekiKod_.clear();
            gYemekBrutMaliyet = Decimal();
            gYolBrutMaliyet = Decimal();
            ApplyHourlyNewRow(*qDosyaPoz, labour_);
        } else {
            oncekiKod_ = qDosyaPoz->asString(QStringLiteral("KODU"));
        }
    });
    // Archiving locks pages 1 to 3 of a stored item; a new item is not affected.
    const bool archived = !addMode() && file().arsivde;
    for (QWidget *page : {PTatilGunleri, PFazlaMesai, PMadde8})
        page->setEnabled(!archived);
    // Comes after the new row's defaults are in, since the costs and wage figures are computed
    // from them.
    recomputeDeductions();
    // On opening, the half-day rule reaches the Saturday row for the monthly unit; a later change
    // of YARIM_GUN applies it in whichever unit is set.
    if (qDosyaPoz->asString(QStringLiteral("BIRIM")) == kBirimAy)
        ApplyHalfDaySaturday(*MPozTatilGunleri, qDosyaPoz->asInt(QStringLiteral("YARIM_GUN")) != 0);
    showUnit();
    // Decisions from an item handled before must not delete sub-items of this one.
    dropOvertime_ = {};
    for (HourlyOvertime kind : kOvertimeKinds) {
        // Item id 0, as for a new item, clears out the previous sub-item. prepareOvertime then
        // loads or creates the right one if the file has overtime.
        quietly([&] { OpenHourlyOvertime(*overtime(kind).sub, 0, QString(), kind); });
        overtime(kind).fields->setEnabled(false);
        if (labour_.fazlaMesaiVar)
            prepareOvertime(kind, false);
    }
    // A new item starts with Kaydet whatever its defaults are; refreshPageRule takes over as soon
    // as the unit or the holiday-work tick changes.
    if (addMode()) {
        AcIleri->setEnabled(false);
        showKaydet(true);
    } else {
        refreshPageRule();
    }
}

// Collects what the page rules depend on. It is built afresh on each call, so a tick changed a
// moment ago already counts.
HourlyPageState TfrmDosyaPozKaydiP02::pageState() const
{
    HourlyPageState state;
    state.resmiTatil = qDosyaPoz->asInt(QStringLiteral("RESMITATILCALISMA")) != 0;
    state.fazlaMesai = labour_.fazlaMesaiVar;
    // Both conditions must hold: a file with price difference but ffMadde 1 gets no Madde 6 page,
    // one with ffMadde 2 or 3 does.
    state.madde6Wanted = file().fiyatFarkiVar && (file().ffMadde == 2 || file().ffMadde == 3);
    return state;
}

// Sends each edited field to the calculations that depend on it. Writes made by the form itself
// arrive while busy_ is set and stop at the first test.
void TfrmDosyaPozKaydiP02::fieldChanged(const QString &field)
{
    if (busy_)
        return;
    if (SameField(field, "BIRIM")) {
        unitChanged();
    } else if (SameField(field, "ISCISAY")) {
        // The quantity comes first, then the wage figures, so that the latter see the new
        // quantity.
        quietly([this] { ApplyQuantity(*qDosyaPoz); });
        recomputeWage();
    } else if (SameField(field, "ISCISURE")) {
        quietly([this] { ApplyHourlyDuration(*qDosyaPoz, labour_.iseBaslama); });
        recomputeWage();
    } else if (SameField(field, "BASLANGIC_TARIH") || SameField(field, "BITIS_TARIH")) {
        // The month count is the duration: the quantity follows it.
        quietly([this] {
            ApplyHourlyPeriod(*qDosyaPoz);
            ApplyQuantity(*qDosyaPoz);
        });
        recomputeWage();
    } else if (SameField(field, "BIRIM_FIYATI")) {
        // The overtime price is derived from the unit price, so a new sub-item has to follow it.
        recomputeWage();
        repriceOvertime();
    } else if (SameField(field, "PURSANTAJ") || SameField(field, "KDV") || SameField(field, "NETMAASVAR") ||
               SameField(field, "EKSIKGUNVAR") || SameField(field, "NETMAAS") || SameField(field, "GUNLUKUCRET")) {
        recomputeWage();
    } else if (SameField(field, "YEMEK_GUN_SAYISI") || SameField(field, "YOL_GUN_SAYISI") ||
               SameField(field, "YEMBEDEL") || SameField(field, "YOLBEDEL")) {
        recomputeDeductions();
    } else if (SameField(field, "YEMEK_KESINTI_TUTARI") || SameField(field, "YOL_KESINTI_TUTARI")) {
        const bool meal = SameField(field, "YEMEK_KESINTI_TUTARI");
        // The typed amount is applied with the gross cost of its own kind. recomputeWage follows
        // rather than recomputeDeductions, which would run ApplyDeductionCosts over the row again.
        quietly([&] { ApplyTypedDeduction(*qDosyaPoz, meal, meal ? gYemekBrutMaliyet : gYolBrutMaliyet); });
        recomputeWage();
    } else if (SameField(field, "YARIM_GUN")) {
        ApplyHalfDaySaturday(*MPozTatilGunleri, qDosyaPoz->asInt(field) != 0);
        // The holiday rows were changed behind the view, so it is asked to repaint.
        GridTatil->viewport()->update();
    } else if (SameField(field, "RESMITATILCALISMA")) {
        refreshPageRule();
    } else {
        // What is left matters only if it is one of the two overtime ticks. The temporary byte
        // array lives until the comparison ends, so its pointer must not be kept beyond it.
        for (HourlyOvertime kind : kOvertimeKinds)
            if (SameField(field, boxField(kind).toLatin1().constData()))
                prepareOvertime(kind, true);
    }
}

void TfrmDosyaPozKaydiP02::showUnit()
{
    const QString birim = qDosyaPoz->asString(QStringLiteral("BIRIM"));
    // Daily shows the holiday-work group; monthly shows meal and transport and, for contract type
    // 2, the period; hourly shows none of the three.
    gbResmiTatil->setVisible(birim == kBirimGun);
    gbSure->setVisible(birim == kBirimAy && labour_.sozlesmeTipi == 2);
    gbYemekYol->setVisible(birim == kBirimAy);
    refreshNotice();
}

// Unlike kind 1, the unit leaves the meal and transport amounts as they are.
void TfrmDosyaPozKaydiP02::unitChanged()
{
    showUnit();
    quietly([this] {
        if (!qDosyaPoz->isEditing() || qDosyaPoz->asString(QStringLiteral("BIRIM")) != kBirimAy)
            return;
        // The holiday-work box is hidden for the monthly unit, so its tick is cleared; otherwise a
        // choice the user cannot see would still steer the pages.
        qDosyaPoz->setValue(QStringLiteral("RESMITATILCALISMA"), 0);
        const QDate start = qDosyaPoz->asDate(QStringLiteral("BASLANGIC_TARIH"));
        const QDate end = qDosyaPoz->asDate(QStringLiteral("BITIS_TARIH"));
        // With both dates set, the month count replaces the duration and the quantity follows it.
        // If either is missing, the duration stays as typed.
        if (start.isValid() && end.isValid()) {
            qDosyaPoz->setValue(QStringLiteral("ISCISURE"), MonthCount(start, end));
            ApplyQuantity(*qDosyaPoz);
        }
    });
    repriceOvertime();
    recomputeWage();
    // Comes last because the tick cleared above is part of the page rule.
    refreshPageRule();
}

// Recalculates the meal and transport costs and then the wage figures, in that order because the
// wage is worked out after deductions. A row that is not being edited keeps its costs.
void TfrmDosyaPozKaydiP02::recomputeDeductions()
{
    quietly([this] {
        if (qDosyaPoz->isEditing())
            ApplyDeductionCosts(*qDosyaPoz, labour_);
    });
    recomputeWage();
}

// The last step of most recalculations: it writes the wage figures quietly and then shows the meal
// and transport totals from the finished row.
void TfrmDosyaPozKaydiP02::recomputeWage()
{
    quietly([this] { ApplyHourlyWageFigures(*qDosyaPoz, labour_); });
    gbYemekYol->showRow(*qDosyaPoz);
}

void TfrmDosyaPozKaydiP02::refreshNotice()
{
    LblAylikCalisma->setText(HourlyPriceNotice(qDosyaPoz->asString(QStringLiteral("BIRIM")),
                                               settings_.aylikCalismaSaati,
                                               qDosyaPoz->asDecimal(QStringLiteral("TAM_MESAI"))));
}

// The refresh without moving, on the first page.
void TfrmDosyaPozKaydiP02::refreshPageRule()
{
    // On later pages AcIleriExecute and AcGeriExecute have already set the buttons for where the
    // user stands.
    if (PCPozKaydi->currentIndex() != 0)
        return;
    bool ileri = HourlyIleriOnRefresh(pageState());
    // A new item cannot go further before it has a unit, so it is offered Kaydet, whose checks
    // then ask for what is missing.
    if (addMode() && qDosyaPoz->asString(QStringLiteral("BIRIM")).isEmpty())
        ileri = false;
    AcIleri->setEnabled(ileri);
    showKaydet(!ileri);
}

// NextHourlyPage picks the page from the current index and the page state, so pages that do not
// apply can be passed over. It also reports through ileri whether another page follows; if not,
// Kaydet takes its place.
void TfrmDosyaPozKaydiP02::AcIleriExecute()
{
    bool ileri = false;
    PCPozKaydi->setCurrentIndex(NextHourlyPage(PCPozKaydi->currentIndex(), pageState(), ileri));
    AcIleri->setEnabled(ileri);
    showKaydet(!ileri);
}

void TfrmDosyaPozKaydiP02::AcGeriExecute()
{
    const int page = PCPozKaydi->currentIndex();
    if (page == 0) {
        TifrmDosyaPozKaydi::AcGeriExecute();
        return;
    }
    PCPozKaydi->setCurrentIndex(PreviousHourlyPage(page, pageState()));
    // After a step back there is a page ahead again, so İleri is on without asking the page rule.
    AcIleri->setEnabled(true);
    showKaydet(false);
}

// Reads the item's field, not the check box, so the answer is the value that will be saved.
bool TfrmDosyaPozKaydiP02::overtimeOn(HourlyOvertime kind) const
{
    return qDosyaPoz->asInt(boxField(kind)) != 0;
}

// Gathers what an overtime price is derived from. The unit price is rounded to the file's decimals
// first: with two decimals, 12.344 goes in as 12.34.
HourlyOvertimeInput TfrmDosyaPozKaydiP02::overtimeInput() const
{
    return {qDosyaPoz->asString(QStringLiteral("BIRIM")),
            RoundDigits(labour_.unitPriceDecimals, qDosyaPoz->asDecimal(QStringLiteral("BIRIM_FIYATI"))),
            qDosyaPoz->asDecimal(QStringLiteral("TAM_MESAI")), labour_.unitPriceDecimals};
}

// A ticked box brings its sub-item: the stored one as it is, else a new one
// priced from the item. An unticked box empties what is being edited. A
// missing surcharge setting stops the box, which a click leaves unticked; a
// stored item keeps its box and its stored sub-item.
void TfrmDosyaPozKaydiP02::prepareOvertime(HourlyOvertime kind, bool userTicked)
{
    Overtime &option = overtime(kind);
    const bool on = overtimeOn(kind);
    option.fields->setEnabled(on && labour_.fazlaMesaiVar);
    quietly([&] {
        if (!on) {
            // A set that is not being edited holds nothing to empty, and setting a value there
            // would have no row to go to.
            if (option.sub->isEditing()) {
                option.sub->setValue(QStringLiteral("BIRIM_FIYATI"), QVariant());
                option.sub->setValue(QStringLiteral("MIKTAR"), QVariant());
            }
            return;
        }
        const QString warning = HourlyOvertimeWarning(kind, settings_);
        if (!warning.isEmpty()) {
            // A click brings the warning each time; on opening it is held back during a silent
            // save, where nobody is there to answer it.
            if (userTicked || !savingSilently_)
                DlgWarning(warning);
            option.fields->setEnabled(false);
            if (userTicked) {
                // Both the field and the box are reset. The box's signals are blocked, so
                // unticking it does not act as another click while this one is being handled.
                qDosyaPoz->setValue(boxField(kind), 0);
                const QSignalBlocker blocker(option.box);
                option.box->setChecked(false);
            }
            return;
        }
        // A new item has no stored sub-items, so it looks under id 0 and goes on to the append
        // below.
        const int itemId = addMode() ? 0 : editedItem();
        OpenHourlyOvertime(*option.sub, itemId, oncekiKod_, kind);
        if (!option.sub->isEmpty()) {
            // Puts a stored sub-item into the edit state and not the insert state, which is how
            // repriceOvertime knows to leave its price alone.
            option.sub->edit();
            return;
        }
        option.sub->append();
        FillNewHourlyOvertime(*option.sub, *qDosyaPoz, kind, overtimeInput(), settings_);
    });
}

// The unit or unit price changed: a new sub-item follows with its price; a
// stored one keeps the price and hours it has.
void TfrmDosyaPozKaydiP02::repriceOvertime()
{
    quietly([this] {
        for (HourlyOvertime kind : kOvertimeKinds) {
            SqlDataSet &sub = *overtime(kind).sub;
            // The insert state marks a sub-item made in this session. A price typed by hand into
            // such a sub-item is replaced as well.
            if (overtimeOn(kind) && sub.state() == SqlDataSet::State::Insert)
                sub.setValue(QStringLiteral("BIRIM_FIYATI"), HourlyOvertimePrice(kind, overtimeInput(), settings_));
        }
    });
}

bool TfrmDosyaPozKaydiP02::kindChecks()
{
    // Has the bound editors hand over what is still being typed, so the checks look at the final
    // values.
    emit qDosyaPoz->updateRecord();
    ItemChecks::Fields fields;
    // The quantity is derived and read-only, so the worker count and duration it comes from are
    // required instead.
    fields.quantityRequired = false;
    fields.workersAndDuration = true;
    // Gives each checked field its editor, to which the focus can go. The lookup below uses at(),
    // which throws for a field not listed, so a step added to ItemChecks for another field needs
    // an entry here.
    const std::map<QString, QWidget *> editors = {
        {QStringLiteral("KODU"), EDKodu},          {QStringLiteral("TANIMI"), EDTanimi},
        {QStringLiteral("BIRIM"), lcbPuantajBirim}, {QStringLiteral("ISCISAY"), EDISCISAY},
        {QStringLiteral("ISCISURE"), EDISCISURE},   {QStringLiteral("BIRIM_FIYATI"), EDBIRIM_FIYATI},
        {QStringLiteral("PURSANTAJ"), EDPURSANTAJ}, {QStringLiteral("KDV"), EDKDV}};
    for (const ItemChecks::Step &step : ItemChecks(fields, {labour_.sozlesmeTipi, file().cokluKdv}).stepsBeforeKindRules()) {
        QWidget *editor = editors.at(step.field);
        if (step.kind == ItemChecks::Step::Required) {
            // True means the field failed and the user has been told; the first failure ends the
            // checks.
            if (BosAlanKontrol(editor, step.text, 0))
                return false;
        } else if (ItemChecks::percentageTotalExceeded(gKalemFormu.digerKalemlerPursantaj,
                                                       qDosyaPoz->value(step.field))) {
            failRule(step.text, editor);
            return false;
        }
    }
    // Overtime is looked at after the item's own fields pass, so the user is not sent to its page
    // while the first one has gaps.
    return overtimeChecks();
}

// A ticked box whose sub-item is being edited needs its price and hours.
bool TfrmDosyaPozKaydiP02::overtimeChecks()
{
    for (HourlyOvertime kind : kOvertimeKinds) {
        const Overtime &option = overtime(kind);
        // A ticked box that a missing setting stopped has no sub-item in editing, so it passes
        // here and does not hold up the save.
        if (!labour_.fazlaMesaiVar || !overtimeOn(kind) || !option.sub->isEditing())
            continue;
        emit option.sub->updateRecord();
        const QVariant price = option.sub->value(QStringLiteral("BIRIM_FIYATI"));
        const QString text = HourlyOvertimeCheck(kind, price, option.sub->value(QStringLiteral("MIKTAR")));
        if (text.isEmpty())
            continue;
        DlgWarning(text);
        // Opens the overtime page at the field to fill: the price if it is empty, otherwise the
        // hours.
        showFailedField(kOvertimePage, price.isNull() ? option.price : option.quantity);
        return false;
    }
    return true;
}

void TfrmDosyaPozKaydiP02::beforeItemPost(SqlDataSet &item)
{
    // Works on the row about to be posted, quietly, because clearing an allowance would otherwise
    // start the deduction calculation again.
    quietly([&item] { ClearUndeductedAllowances(item); });
}

// The questions come before anything is written, so that none waits while
// the save holds its transaction.
void TfrmDosyaPozKaydiP02::beforeStore()
{
    // Runs before the test for typed changes, so the fate of unticked sub-items is settled on
    // every save.
    askOvertimeDeletes();
    // Kept for kindWrites, so that both steps of the save go by the same answer.
    typed_ = gKalemFormu.degisti;
    rateUpdates_.clear();
    // A new item, or one saved without changes, has no rates to ask about; the list stays empty.
    if (addMode() || !typed_)
        return;
    rateUpdates_ = AgreedMinimumWageUpdates(editedItem(), gHakedisID,
                                            qDosyaPoz->value(QStringLiteral("ASGARI_UCRET_F_ORAN")),
                                            [](const QString &text) { return DlgConfirm(text) == mrYes; });
}

// An unticked box drops its stored sub-item; when the active payment has
// quantities of the item's sub-items, only if the user agrees.
void TfrmDosyaPozKaydiP02::askOvertimeDeletes()
{
    // All decisions start as "keep", so a kind skipped below loses nothing.
    dropOvertime_ = {};
    if (addMode())
        return;
    bool asked = false;
    bool agreed = false;
    for (HourlyOvertime kind : kOvertimeKinds) {
        if (overtimeOn(kind))
            continue;
        SqlDataSet &sub = *overtime(kind).sub;
        // Read again from the database, because prepareOvertime has blanked the copy in memory
        // when the box was unticked.
        quietly([&] { OpenHourlyOvertime(sub, editedItem(), oncekiKod_, kind); });
        if (sub.recordCount() != 1)
            continue;
        // Without quantities in the active payment nothing else is lost, so the sub-item goes
        // without a question.
        if (!SubItemsHaveQuantities(editedItem(), gHakedisID)) {
            dropOvertime_[slot(kind)] = true;
            continue;
        }
        // One question covers both: it is about the green book's overtime.
        if (!asked)
            agreed = DlgAsk(QStringLiteral("Fazla Mesai Kalemleri Silme İşlemi"),
                            QStringLiteral("İlişkili Kayıtlar Bulunmaktadır.\rİşleme Devam Edilirse Yeşil Defterdeki "
                                           "Fazla Mesai Kalemleri Silinecektir. Devam edilsin mi?")) == mrYes;
        asked = true;
        // With both boxes unticked and quantities present, the first kind asks and the second
        // reuses the answer: a "no" leaves both entries false and both sub-items stored.
        dropOvertime_[slot(kind)] = agreed;
    }
}

// Runs inside the item's save, after the questions are settled. The helpers receive the code the
// item had on opening, because this save may have changed KODU. The timesheet unit and the agreed
// rates are written for a stored item the user has changed, and left alone otherwise.
void TfrmDosyaPozKaydiP02::kindWrites(SqlDataSet &item)
{
    for (HourlyOvertime kind : kOvertimeKinds)
        syncOvertime(item, kind);
    // The missing days keep their sub-item type: the labour price difference
    // reads the deducted days of an item by it.
    SyncEksikGunKalemi(item, oncekiKod_, labour_.sozlesmeTipi);
    SyncEksikYemekYolKalemleri(item, oncekiKod_);
    if (addMode() || !typed_)
        return;
    const int id = item.asInt(QStringLiteral("DOSYA_POZ_ID"));
    ApplyTimesheetUnit(id, gHakedisID, item.asString(QStringLiteral("BIRIM")));
    for (MinimumWageQuestion::Update update : rateUpdates_)
        ApplyMinimumWageUpdate(update, id, labour_.dosyaId, gHakedisID,
                               item.value(QStringLiteral("ASGARI_UCRET_F_ORAN")));
}

// Each sub-item on a savepoint of the item's save: one that fails is
// reported and rolled back alone, and the item is still saved.
void TfrmDosyaPozKaydiP02::syncOvertime(SqlDataSet &item, HourlyOvertime kind)
{
    // Four cases: ticked and in editing is stored; ticked but not in editing is left alone;
    // unticked with an agreed drop is deleted; unticked without one keeps its stored row and loses
    // just the pending edits.
    Overtime &option = overtime(kind);
    const bool on = overtimeOn(kind) && labour_.fazlaMesaiVar;
    const bool deleting = !on && dropOvertime_[slot(kind)];
    // A box its setting stops keeps only what is stored.
    if ((on && !option.sub->isEditing()) || (!on && !deleting)) {
        quietly([&] { CancelIfEditing(*option.sub); });
        return;
    }
    TransactionGuard savepoint;
    try {
        quietly([&] {
            if (on) {
                StoreHourlyOvertime(*option.sub, item, kind);
            } else {
                // The pending edit is given up first, so that no open row is left on a record
                // about to be deleted.
                CancelIfEditing(*option.sub);
                DeleteHourlyOvertime(item.asInt(QStringLiteral("DOSYA_POZ_ID")), kind);
            }
        });
        // Inside the try block, so a failing commit is handled like a failing write.
        savepoint.commit();
    } catch (const AppError &e) {
        savepoint.rollback();
        quietly([&] { CancelIfEditing(*option.sub); });
        // Takes the user to the box concerned before the message appears.
        PCPozKaydi->setCurrentWidget(PFazlaMesai);
        FocusIfCan(option.box);
        // Any failure other than a locked quantity met while deleting ends here with its message,
        // and the box keeps its state.
        if (!deleting || e.message() != LockedQuantityRefusalText()) {
            DlgWarning(QStringLiteral("Fazla Mesai Kalemleri Silinemedi..!\rHata Mesajı: ") + e.message());
            return;
        }
        // A locked payment keeps its quantities, so the box stays ticked.
        quietly([&] {
            // The item is already posted with the box unticked, so it is edited and posted once
            // more to match the sub-item that stays.
            item.edit();
            item.setValue(boxField(kind), 1);
            item.post();
        });
        DlgWarning(e.message());
    }
}

// Gives up unfinished sub-item edits before the base form closes, whichever way it was left. What
// was stored is no longer in editing and is not touched.
void TfrmDosyaPozKaydiP02::done(int result)
{
    quietly([this] {
        for (HourlyOvertime kind : kOvertimeKinds)
            CancelIfEditing(*overtime(kind).sub);
    });
    TifrmDosyaPozKaydi::done(result);
}

TfrmDosyaPozKaydiP02 *ShowDosyaPozKaydiP02(bool AddMode, bool SaveSilently, [[maybe_unused]] bool ApplyFileDefaults)
{
    // SaveSilently is also handed to the form itself, where prepareOvertime reads it to hold back
    // the warning about a missing setting.
    return ShowItemFormOrSave(frmDosyaPozKaydiP02, AddMode, SaveSilently,
                              [SaveSilently](TfrmDosyaPozKaydiP02 &form) { form.setSavingSilently(SaveSilently); });
}

void FreeDosyaPozKaydiP02()
{
    FreeFormVar(frmDosyaPozKaydiP02);
}

void ResaveLabourItemP02()
{
    // A form that comes back is still alive and must be freed here; with nullptr there is nothing
    // to free.
    if (ShowDosyaPozKaydiP02(false, true, true))
        FreeDosyaPozKaydiP02();
}
