/*
 * Edits two datasets in one form: the penalty row in record_ and the file's row in file_, which
 * holds the penalty unit, rate and amount. The constructor puts both into editing, binds the boxes
 * and wires the signals; a change of unit or day count then leads to daysChanged, which recomputes
 * the read-only amounts from the settings and refreshes the limit warning. BtnHesaplaClick posts
 * both datasets and reopens them so work can go on, while save checks the required fields before
 * posting. Because both are open at once, posting and cancelling have to deal with the pair.
 */
#include "TFrmGecikmeCezasi.h"

#include "AppExceptionHandler.h"
#include "DateEdit.h"
#include "DbHelpers.h"
#include "DialogEditors.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "FieldBinding.h"
#include "FormRows.h"
#include "FormHelpers.h"
#include "NumberFormat.h"
#include "OfficialLookup.h"
#include "PaymentDelayPenalty.h"
#include "Session.h"
#include "SqlRunner.h"
#include "TFrmEkUygulamalar.h"
#include "TimeExtensions.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kUnitPrice = QStringLiteral("0,.00");

} // namespace

TFrmGecikmeCezasi::TFrmGecikmeCezasi(TFrmEkUygulamalar *screen, bool add)
    : SupplementaryDialog(screen, screen->QGecikmeCezasi, add, QStringLiteral("Gecikme Cezası")),
      file_(TdmDosya::instance()->QDosya)
{
    setObjectName(QStringLiteral("FrmGecikmeCezasi"));
    SqlDataSet *q = record_;
    OpenChecked(*q);
    if (add) {
        q->append();
        q->setValue(QStringLiteral("DOSYA_ID"), gDosyaID);
        q->setValue(QStringLiteral("HAKEDIS_ID"), screen->hakedisId());
    } else {
        q->edit();
    }
    // The unit, rate and amount boxes are bound to the file's row, not to the penalty's, so that
    // dataset has to be editable as well.
    EnsureEdit(*file_);

    LCHAKEDIS_ID = new QComboBox(this);
    LCHAKEDIS_ID->setObjectName(QStringLiteral("LCHAKEDIS_ID"));
    // Filled before the binding, so the items and their ids exist when the field is attached.
    fillPayments();
    bindField(LCHAKEDIS_ID, q, QStringLiteral("HAKEDIS_ID"));
    EDDUZENLEME_TARIHI = BoundDateEdit(this, q, QStringLiteral("DUZENLEME_TARIHI"));
    LBBitimTarihiBaslik = new QLabel(QStringLiteral("Sözleşmeye Göre İşin Bitim Tarihi"), this);
    LBBitimTarihi = new QLabel(this);
    LBBitimTarihi->setObjectName(QStringLiteral("LBBitimTarihi"));
    // Whole days: "9,5" is refused with a message, never read as 95.
    EDCEZALI_GUN_SAYISI =
        BoundLineEdit(this, q, QStringLiteral("CEZALI_GUN_SAYISI"), QStringLiteral("0"));
    EDCEZALI_GUN_SAYISI->setMaxLength(5);
    EDGunlukCeza = new QLineEdit(this);
    EDGunlukCeza->setObjectName(QStringLiteral("EDGunlukCeza"));
    EDGunlukCeza->setReadOnly(true);
    EDCezaTutari = new QLineEdit(this);
    EDCezaTutari->setObjectName(QStringLiteral("EDCezaTutari"));
    EDCezaTutari->setReadOnly(true);
    CBCEZA_BIRIMI = new QComboBox(this);
    CBCEZA_BIRIMI->setObjectName(QStringLiteral("CBCEZA_BIRIMI"));
    // unitChanged compares these texts literally, so a changed text must be changed there too. The
    // blank item means no unit.
    CBCEZA_BIRIMI->addItems({QString(), QStringLiteral("%"), QStringLiteral("Tutar")});
    bindField(CBCEZA_BIRIMI, file_, QStringLiteral("CEZA_BIRIMI"));
    EDGECIKME_CEZASI_ORANI = BoundLineEdit(this, file_, QStringLiteral("GECIKME_CEZASI_ORANI"),
                                           QStringLiteral(",0.00000"));
    EDGECIKME_CEZASI_TUTARI =
        BoundLineEdit(this, file_, QStringLiteral("GECIKME_CEZASI_TUTARI"), kUnitPrice);
    BtnHesapla = new QPushButton(QStringLiteral("Hesapla"), this);
    BtnHesapla->setObjectName(QStringLiteral("BtnHesapla"));
    pnlUyari = new QLabel(this);
    pnlUyari->setObjectName(QStringLiteral("pnlUyari"));
    pnlUyari->hide();
    MakeSigningOfficials(LCPers, screen->QKurumPers, q, this);

    // unitChanged goes first: a cleared unit is then already null in the file's row when
    // daysChanged reads the settings from it.
    connect(CBCEZA_BIRIMI, &QComboBox::currentIndexChanged, this, [this] {
        unitChanged();
        daysChanged();
    });
    connect(EDCEZALI_GUN_SAYISI, &QLineEdit::textChanged, this, [this] { daysChanged(); });
    // The rate and amount boxes have no handler of their own here; pressing this button stores
    // them and brings the shown amounts up to date.
    connect(BtnHesapla, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { BtnHesaplaClick(); }); });

    for (QWidget *box : std::initializer_list<QWidget *>{
             LCHAKEDIS_ID, EDCEZALI_GUN_SAYISI, EDGunlukCeza, EDCezaTutari, CBCEZA_BIRIMI,
             EDGECIKME_CEZASI_ORANI, EDGECIKME_CEZASI_TUTARI})
        MakeShortEditor(box);
    auto *compute = new QHBoxLayout;
    compute->addWidget(BtnHesapla);
    compute->addStretch();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Hakediş No"), LCHAKEDIS_ID);
    form->addRow(QStringLiteral("Düzenleme Tarihi"), EDDUZENLEME_TARIHI);
    form->addRow(LBBitimTarihiBaslik, LBBitimTarihi);
    form->addRow(QStringLiteral("Cezalı Çalışılan Gün Sayısı"), EDCEZALI_GUN_SAYISI);
    form->addRow(QStringLiteral("Günlük Gecikme Cezası"), EDGunlukCeza);
    form->addRow(QStringLiteral("Gecikme Cezası Tutarı"), EDCezaTutari);
    form->addRow(new QLabel(QStringLiteral("Bu Hakedişte;"), this));
    form->addRow(QStringLiteral("Gecikme Cezası"), CBCEZA_BIRIMI);
    form->addRow(QStringLiteral("Gecikme Cezası(%)"), EDGECIKME_CEZASI_ORANI);
    form->addRow(QStringLiteral("Gecikme Cezası(TL)"), EDGECIKME_CEZASI_TUTARI);
    form->addRow(compute);
    for (OfficialLookup *lookup : LCPers)
        form->addRow(QStringLiteral("Kurum Personeli"), lookup);
    form->addRow(pnlUyari);
    setFields(form);

    // Comes after the connections, so a day count that reaches its box from here also passes
    // through daysChanged.
    if (add && screen->fromPaymentRecord())
        prefillFromPayment();
    // Text put into the boxes before the connections were made triggered no handler, so both run
    // once here to set the read-only states, the amounts and the warning.
    unitChanged();
    daysChanged();
}

// Shows the payment's number as the item text and keeps its id as the item data, the value
// HAKEDIS_ID needs. Payments with the same start date are ordered by id, which keeps the list
// stable.
void TFrmGecikmeCezasi::fillPayments()
{
    QSqlQuery payments = runSql(QStringLiteral("SELECT HAKEDIS_ID, HAKEDIS_NO FROM DOSYA_HAKEDIS "
                                               "WHERE DOSYA_ID = :PrmDosyaID ORDER BY BAS_TARIHI, "
                                               "HAKEDIS_ID"),
                                {{QStringLiteral(":PrmDosyaID"), gDosyaID}});
    while (payments.next())
        LCHAKEDIS_ID->addItem(payments.value(1).toString(), payments.value(0).toInt());
}

// Derives the delay from the payment the screen was opened with: the days between the work's due
// end and the end of that payment. The due end is the contract's, or the extended one once the
// file has a time extension, and the caption changes with it.
void TFrmGecikmeCezasi::prefillFromPayment()
{
    const QDate contractEnd = gIsBitisTarihi.date();
    QDate end = contractEnd;
    if (ExtensionCount(gDosyaID) > 0) {
        end = EndWithExtensions(gDosyaID, contractEnd);
        LBBitimTarihiBaslik->setText(QStringLiteral("Süre Uzatımları Dahil İşin Bitim Tarihi"));
    }
    LBBitimTarihi->setText(DateText(end));
    record_->setValue(QStringLiteral("DUZENLEME_TARIHI"), QDate::currentDate());
    record_->setValue(QStringLiteral("HAKEDIS_ID"), screen_->hakedisId());
    record_->setValue(QStringLiteral("CEZALI_GUN_SAYISI"), DelayDays(end, screen_->paymentEnd()));
    // The day count and the payment were both taken from the opening payment, so neither may be
    // changed by hand.
    EDCEZALI_GUN_SAYISI->setEnabled(false);
    LCHAKEDIS_ID->setEnabled(false);
}

// Worked out anew on each call from the values the file's dataset holds at that moment, so there
// is no cached figure to keep in step.
Decimal TFrmGecikmeCezasi::daily() const
{
    return DailyPenalty(PenaltySettingsOf(*file_));
}

void TFrmGecikmeCezasi::unitChanged()
{
    const QString unit = CBCEZA_BIRIMI->currentText();
    // Bound boxes follow their record's state for enabled; the unit decides
    // which of them takes typing.
    EDGECIKME_CEZASI_ORANI->setReadOnly(unit != QLatin1String("%"));
    // With a blank unit neither comparison matches "%" or "Tutar", so both boxes are locked.
    EDGECIKME_CEZASI_TUTARI->setReadOnly(unit != QLatin1String("Tutar"));
    if (unit.isEmpty() && file_->isEditing())
        file_->setValue(QStringLiteral("CEZA_BIRIMI"), QVariant());
}

// Does nothing while the record is not being edited, as between the posts and the new edit in
// BtnHesaplaClick.
void TFrmGecikmeCezasi::daysChanged()
{
    if (!record_->isEditing())
        return;
    // Taken from the box and not from the field, so the amounts follow the typing before the value
    // is written to the record. A blank box clears the total but still shows the daily penalty.
    const QString days = EDCEZALI_GUN_SAYISI->text().trimmed();
    EDGunlukCeza->setText(FormatNumber(kUnitPrice, daily()));
    EDCezaTutari->setText(
        days.isEmpty()
            ? QString()
            : FormatNumber(kUnitPrice, PenaltyForDays(daily(), days.toInt()).rounded(2)));
    checkWarning();
}

// Leaves the warning empty, and so hides the label, when the record is not being edited or
// gTeminTuru is 2. Otherwise the penalty passed on is the one for the day count now in the box,
// unrounded, unlike the amount on display; a blank box counts as 0 days.
void TFrmGecikmeCezasi::checkWarning()
{
    std::optional<QString> warning;
    if (record_->isEditing() && gTeminTuru != 2) {
        const QString days = EDCEZALI_GUN_SAYISI->text().trimmed();
        const Decimal price = fieldToDecimal(file_->value(QStringLiteral("SOZLESME_BEDELI")));
        const Decimal amount = PenaltyForDays(daily(), days.toInt());
        // 0 stands for a row still being inserted; an existing row passes its own ID next to its
        // unsaved amount.
        const int rowId = record_->state() == SqlDataSet::State::Insert
                              ? 0
                              : record_->asInt(QStringLiteral("ID"));
        warning =
            PenaltyLimitWarning(false,
                                PaymentPenaltyTotal(record_->asInt(QStringLiteral("HAKEDIS_ID")),
                                                    rowId, amount, daily(), price),
                                price);
    }
    pnlUyari->setText(warning.value_or(QString()));
    pnlUyari->setVisible(warning.has_value());
}

// The posts make the changes permanent, so a later cancelEdits reaches just the edits begun after
// them. An added row continues as an edited one, and checkWarning then passes its ID in place of
// 0.
void TFrmGecikmeCezasi::BtnHesaplaClick()
{
    emit record_->updateRecord();
    PostChecked(*file_);
    PostChecked(*record_);
    screen_->GecikmeCezasiYenile();
    // Posting ended the editing state; without entering it again daysChanged would return at its
    // first check and the bound boxes would stay disabled.
    record_->edit();
    EnsureEdit(*file_);
    daysChanged();
}

bool TFrmGecikmeCezasi::save()
{
    SqlDataSet &q = *record_;
    // Both datasets take over what is still in their boxes first, so the checks below see the
    // latest typing.
    emit q.updateRecord();
    emit file_->updateRecord();
    if (q.value(QStringLiteral("DUZENLEME_TARIHI")).isNull()) {
        DlgWarning(QStringLiteral("Düzenleme Tarihini Girmelisiniz..!"));
        FocusIfCan(EDDUZENLEME_TARIHI);
        return false;
    }
    // Zero or less counts as no payment chosen.
    if (q.asInt(QStringLiteral("HAKEDIS_ID")) <= 0) {
        DlgWarning(QStringLiteral("Hakediş Noyu Seçmelisiniz..!"));
        FocusIfCan(LCHAKEDIS_ID);
        return false;
    }
    if (q.value(QStringLiteral("CEZALI_GUN_SAYISI")).isNull()) {
        DlgWarning(QStringLiteral("Cezalı Çalışılan Gün Sayısını Girmelisiniz..!"));
        FocusIfCan(EDCEZALI_GUN_SAYISI);
        return false;
    }
    // The settings are posted before the penalty row, and just when they are in editing. If
    // posting is refused the method returns false and the screen is not refreshed.
    if (!postTelling(
            [&] {
                if (file_->isEditing())
                    file_->post();
                q.post();
            },
            kRepeatedPenaltyText, LCHAKEDIS_ID))
        return false;
    screen_->GecikmeCezasiYenile();
    return true;
}

// The constructor opened both datasets for editing, so both are cancelled; the file's row is
// shared through TdmDosya and would otherwise be left in editing.
void TFrmGecikmeCezasi::cancelEdits()
{
    CancelIfEditing(*record_);
    CancelIfEditing(*file_);
}
