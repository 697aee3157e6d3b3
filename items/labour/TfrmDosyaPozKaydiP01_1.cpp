/*
 * Edits a labour item that has no timesheet: unit, worker count, meal and transport allowances and
 * taxes on the first page, the minimum-wage fields on the second. Edits land in qDosyaPoz, whose
 * change hook calls fieldChanged; that derives the dependent values with busy_ set, so its own
 * writes do not start another round. prepareKind fills labour_ and madde6Wanted_ and has to run
 * before rowReady, which computes with both. On saving, beforeStore collects the agreed rate
 * updates in rateUpdates_ and kindWrites carries them out.
 */
#include "TfrmDosyaPozKaydiP01_1.h"

#include "AmountEdit.h"
#include "Dialogs.h"
#include "DmDosyaServices.h"
#include "FieldBinding.h"
#include "FormRows.h"
#include "HourlyLabourItem.h"
#include "MealTransportBlock.h"
#include "NumberFormatRules.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "UntimedLabourItem.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Turns null by itself when the form is destroyed, so no stale pointer is left for the next
// opening.
QPointer<TfrmDosyaPozKaydiP01_1> frmDosyaPozKaydiP01_1;

// Matches field names without regard to case, so "iscisay" counts as ISCISAY; a plain comparison
// would miss it and skip the recalculation.
bool sameField(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

TfrmDosyaPozKaydiP01_1::TfrmDosyaPozKaydiP01_1()
    : TifrmDosyaPozKaydi(kUntimedLabourKind,
                         QStringLiteral("P01/1-Puantajı Tutulmayan Sadece Fiyat Farkı Ödenecek İşçilik Tanımlama"))
{
    setObjectName(QStringLiteral("frmDosyaPozKaydiP01_1"));
    firstPageLayout()->insertWidget(2, buildItemPage());
    PMadde8 = buildMadde6Page();
    addPage(PMadde8);
    // Set after both pages are built, because fieldChanged reaches into the meal and transport
    // block they create.
    qDosyaPoz->on.fieldChanged = [this](SqlDataSet &, const QString &field) { fieldChanged(field); };
    cbPersonelTip->installEventFilter(this);
    // The item keeps no holidays: the base's holiday choice has no page here.
    PnlTatil->hide();
    resize(width(), 420);
}

QWidget *TfrmDosyaPozKaydiP01_1::buildItemPage()
{
    EDBIRIM = new QLineEdit(PPozTanim);
    EDBIRIM->setObjectName(QStringLiteral("EDBIRIM"));
    MakeShortEditor(EDBIRIM, 20);
    bindField(EDBIRIM, qDosyaPoz, QStringLiteral("BIRIM"));
    EDISCISAY = new AmountEdit(PPozTanim);
    EDISCISAY->setObjectName(QStringLiteral("EDISCISAY"));
    ApplyCurrencyEditFormat(EDISCISAY, 1);
    bindField(EDISCISAY, qDosyaPoz, QStringLiteral("ISCISAY"));
    topFields()->addRow(QStringLiteral("Birimi"), EDBIRIM);
    topFields()->addRow(QStringLiteral("İşçi Sayısı"), EDISCISAY);

    gbYemekYol = new MealTransportBlock(qDosyaPoz, PPozTanim);
    // Fee schedules are kept for items with a timesheet only.
    gbYemekYol->btnYemek->hide();
    gbYemekYol->btnYol->hide();
    // Puts the file's own deduction rule back for meal or transport. The reset runs with busy_
    // set, since its writes would otherwise pass through fieldChanged as if the user had typed
    // them.
    connect(gbYemekYol, &MealTransportBlock::autoCalculationRequested, this, [this](bool meal) {
        if (!qDosyaPoz->isEditing())
            return;
        {
            const QScopedValueRollback<bool> quiet(busy_, true);
            ResetDeductionToFile(*qDosyaPoz, labour_, meal);
        }
        // Set by hand, because the quiet write above does not count as typing.
        gKalemFormu.degisti = true;
        recomputeDeductions();
    });

    auto *page = new QWidget(PPozTanim);
    auto *taxes = new QHBoxLayout;
    // Both tax groups belong to the base form; adding them to this layout moves them onto the
    // page.
    taxes->addWidget(gbKdv);
    taxes->addWidget(gbTevkifat);
    taxes->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gbYemekYol);
    layout->addLayout(taxes);
    return page;
}

QWidget *TfrmDosyaPozKaydiP01_1::buildMadde6Page()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PMadde8"));
    gbMadde6 = new QGroupBox(QStringLiteral("Fiyat Farkı Hesabına İlişkin Bilgiler"), page);
    gbMadde6->setObjectName(QStringLiteral("gbMadde6"));
    EDASGARI_UCRET_F_ORAN = new AmountEdit(gbMadde6);
    EDASGARI_UCRET_F_ORAN->setObjectName(QStringLiteral("EDASGARI_UCRET_F_ORAN"));
    ApplyCurrencyEditFormat(EDASGARI_UCRET_F_ORAN, 4);
    bindField(EDASGARI_UCRET_F_ORAN, qDosyaPoz, QStringLiteral("ASGARI_UCRET_F_ORAN"));
    cbPersonelTip = new QComboBox(gbMadde6);
    cbPersonelTip->setObjectName(QStringLiteral("cbPersonelTip"));
    cbPersonelTip->addItem(QStringLiteral("Normal Personel"), 0);
    cbPersonelTip->addItem(QStringLiteral("Engelli Personel"), 1);
    cbPersonelTip->addItem(QStringLiteral("Emekli Personel"), 2);
    bindField(cbPersonelTip, qDosyaPoz, QStringLiteral("PERSONELTIP"));
    auto *fields = new QFormLayout(gbMadde6);
    fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    fields->addRow(QStringLiteral("Asgari Ücretin % Fazlası"), EDASGARI_UCRET_F_ORAN);
    fields->addRow(QStringLiteral("Personel Tipi"), cbPersonelTip);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Madde 6 - Asgari Ücret Farkı"), page));
    layout->addWidget(gbMadde6);
    layout->addStretch();
    return page;
}

// A press on the staff type marks the item as changed even if the same entry is picked again. The
// event is passed on, so the list still opens.
bool TfrmDosyaPozKaydiP01_1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cbPersonelTip && event->type() == QEvent::MouseButtonPress)
        gKalemFormu.degisti = true;
    return TifrmDosyaPozKaydi::eventFilter(watched, event);
}

void TfrmDosyaPozKaydiP01_1::prepareKind()
{
    labour_ = LoadLabourFile(file().dosyaId, gDosyaDecimalBirimFiyat, gNormalMesai, gYarimMesai);
    // Allowances are shown for contract type 2; for other types the block is hidden but stays
    // bound to the row.
    gbYemekYol->setVisible(labour_.sozlesmeTipi == 2);
    gbYemekYol->applyFile(labour_, false);
    madde6Wanted_ = UntimedMadde6Wanted(file().fiyatFarkiVar, file().ffMadde);
}

void TfrmDosyaPozKaydiP01_1::rowReady()
{
    if (addMode()) {
        // The gross costs are globals that outlive the form, so a new item clears them or it would
        // start with those of the item opened before.
        gYemekBrutMaliyet = Decimal();
        gYolBrutMaliyet = Decimal();
        const QScopedValueRollback<bool> quiet(busy_, true);
        ApplyUntimedNewRow(*qDosyaPoz, labour_);
    }
    // A stored item of an archived file has this page locked; a new item has it open.
    PMadde8->setEnabled(addMode() || !file().arsivde);
    recomputeDeductions();
    showPageRule();
}

// Kaydet is always within reach: on the Madde 6 page where the file computes
// that difference, on the first page where it does not.
void TfrmDosyaPozKaydiP01_1::showPageRule()
{
    // With the difference wanted, page 0 offers İleri and page 1 Kaydet; without it, page 0 offers
    // Kaydet at once.
    const bool ileri = PCPozKaydi->currentIndex() == 0 && madde6Wanted_;
    AcIleri->setEnabled(ileri);
    showKaydet(!ileri);
}

void TfrmDosyaPozKaydiP01_1::AcIleriExecute()
{
    if (!madde6Wanted_)
        return;
    PCPozKaydi->setCurrentIndex(1);
    showPageRule();
}

// On the first page going back is the base form's business; from the Madde 6 page it returns to
// the first and sets the buttons again.
void TfrmDosyaPozKaydiP01_1::AcGeriExecute()
{
    if (PCPozKaydi->currentIndex() == 0) {
        TifrmDosyaPozKaydi::AcGeriExecute();
        return;
    }
    PCPozKaydi->setCurrentIndex(0);
    showPageRule();
}

void TfrmDosyaPozKaydiP01_1::fieldChanged(const QString &field)
{
    if (busy_)
        return;
    // Worked out ahead of the branches because the two deduction fields share one, and this picks
    // which gross cost the typed amount is applied with.
    const bool meal = sameField(field, "YEMEK_KESINTI_TUTARI");
    if (sameField(field, "ISCISAY")) {
        const QScopedValueRollback<bool> quiet(busy_, true);
        ApplyUntimedQuantity(*qDosyaPoz);
    } else if (sameField(field, "YEMEK_GUN_SAYISI") || sameField(field, "YEMBEDEL") ||
               sameField(field, "YOL_GUN_SAYISI") || sameField(field, "YOLBEDEL")) {
        {
            const QScopedValueRollback<bool> quiet(busy_, true);
            ZeroEmptiedAllowance(*qDosyaPoz, field);
        }
        // Called after the guard's block has ended; it sets busy_ itself.
        recomputeDeductions();
    } else if (meal || sameField(field, "YOL_KESINTI_TUTARI")) {
        {
            const QScopedValueRollback<bool> quiet(busy_, true);
            ApplyTypedDeduction(*qDosyaPoz, meal, meal ? gYemekBrutMaliyet : gYolBrutMaliyet);
        }
        // The row is shown again without recomputeDeductions, which would run
        // ApplyDeductionAmounts over the amount just typed.
        gbYemekYol->showRow(*qDosyaPoz);
    }
}

void TfrmDosyaPozKaydiP01_1::recomputeDeductions()
{
    if (qDosyaPoz->isEditing()) {
        const QScopedValueRollback<bool> quiet(busy_, true);
        // Has to come before ApplyDeductionAmounts, which is handed the two gross costs from the
        // globals.
        CalcYemekYolMaliyet(qDosyaPoz->asDecimal(QStringLiteral("YEMBEDEL")),
                            qDosyaPoz->asDecimal(QStringLiteral("YOLBEDEL")), DeductionProfitRate(*qDosyaPoz, labour_));
        ApplyDeductionAmounts(*qDosyaPoz, gYemekBrutMaliyet, gYolBrutMaliyet);
    }
    gbYemekYol->showRow(*qDosyaPoz);
}

bool TfrmDosyaPozKaydiP01_1::kindChecks()
{
    // BosAlanKontrol yields true for a field that fails, and the chain stops there, so the user
    // gets one message at a time. The VAT rate is checked where the file has several rates.
    return !(BosAlanKontrol(EDKodu, QStringLiteral("Kalem Noyu Giriniz!"), 0) ||
             BosAlanKontrol(EDTanimi, QStringLiteral("Kalem Tanımı Giriniz!"), 0) ||
             BosAlanKontrol(EDISCISAY, QStringLiteral("Kalem İşçi Sayısını Giriniz!"), 0) ||
             (file().cokluKdv && BosAlanKontrol(EDKDV, QStringLiteral("KDV Oranını Giriniz!"), 0)));
}

void TfrmDosyaPozKaydiP01_1::beforeItemPost(SqlDataSet &item)
{
    const QScopedValueRollback<bool> quiet(busy_, true);
    ClearUndeductedAllowances(item);
    // The quantity is derived once more, so the posted row agrees with its worker count even if no
    // change event came.
    ApplyUntimedQuantity(item);
}

// The premium-rate questions are asked before anything is written, so that
// no question waits while the save holds its transaction.
void TfrmDosyaPozKaydiP01_1::beforeStore()
{
    // Answers of an earlier save attempt must not be applied by this one.
    rateUpdates_.clear();
    if (!addMode())
        rateUpdates_ = AgreedMinimumWageUpdates(qDosyaPoz->value(QStringLiteral("ASGARI_UCRET_F_ORAN")),
                                                qDosyaPoz->asInt(QStringLiteral("DOSYA_POZ_ID")), gHakedisID,
                                                [](const QString &text) { return DlgConfirm(text) == mrYes; });
}

// Uses the id of the posted item. With a new item, or when nothing was agreed, the list is empty
// and nothing is written.
void TfrmDosyaPozKaydiP01_1::kindWrites(SqlDataSet &item)
{
    for (MinimumWageQuestion::Update update : rateUpdates_)
        ApplyMinimumWageUpdate(update, item.asInt(QStringLiteral("DOSYA_POZ_ID")), labour_.dosyaId, gHakedisID,
                               item.value(QStringLiteral("ASGARI_UCRET_F_ORAN")));
}

void ShowDosyaPozKaydiP01_1(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP01_1, AddMode);
}
