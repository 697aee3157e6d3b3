/*
 * Edits one contract increase whose amount and rate describe the same value: the chosen radio
 * button says which is the source, and the other is computed from it. Leaving the source box runs
 * amountEntered or rateEntered, which writes the box to the record, checks the ceiling, recomputes
 * the other field and refreshes the totals. The fields of the record are the shared state, and
 * writing_ marks the moments when the code itself changes them. previousTotal_, fixed in the
 * constructor, is the contract total before this increase. save repeats the ceiling check before
 * it posts.
 */
#include "TFrmSozlesmeArtislari.h"

#include "AppExceptionHandler.h"
#include "ContractIncreases.h"
#include "DateEdit.h"
#include "DbHelpers.h"
#include "DialogEditors.h"
#include "Dialogs.h"
#include "FieldBinding.h"
#include "FormHelpers.h"
#include "FormRows.h"
#include "IncreasesTab.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"
#include "OfficialLookup.h"
#include "Session.h"
#include "TFrmEkUygulamalar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

const QString kMoney = QStringLiteral("0,.00");
const QString kMoneyTl = QStringLiteral("0,.00 TL");

QLabel *display(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Keeps an empty field apart from a zero: null becomes nullopt for the ceiling check.
std::optional<Decimal> boxValue(const SqlDataSet &q, const char *field)
{
    const QVariant value = q.value(QString::fromLatin1(field));
    return value.isNull() ? std::nullopt : std::optional<Decimal>(fieldToDecimal(value));
}

} // namespace

TFrmSozlesmeArtislari::TFrmSozlesmeArtislari(TFrmEkUygulamalar *screen, bool add)
    : SupplementaryDialog(screen, screen->increases->QSozlesmeArtislari, add,
                          QStringLiteral("Sözleşme Artışları")),
      ceiling_(screen->increases->ceiling())
{
    setObjectName(QStringLiteral("FrmSozlesmeArtislari"));
    SqlDataSet *q = record_;
    const Decimal initial = gSozlesmeBedeli;
    if (add) {
        // Read before append(), which moves the dataset to a blank row and would lose the current
        // row's total. With no increase yet, the contract price is the starting total and no
        // number is suggested.
        const bool any = !q->isEmpty();
        previousTotal_ = any ? q->asDecimal(QStringLiteral("TOPLAM_SOZLESME_BEDELI")) : initial;
        const QString number = any ? NextIncreaseNumber(gDosyaID) : QString();
        q->append();
        q->setValue(QStringLiteral("DOSYA_ID"), gDosyaID);
        if (any)
            q->setValue(QStringLiteral("ONAY_NO"), number);
        q->setValue(QStringLiteral("IS_ARTIS_TUR_TUTAR"), 1);
        // Stamp duty is per thousand and the guarantee per cent, as the divisors in showTotals
        // expect. Parsing the text keeps 9.48 an exact decimal.
        q->setValue(QStringLiteral("DAMGA_ORAN"), *Decimal::parse(u"9.48"));
        q->setValue(QStringLiteral("EK_KESIN_ORAN"), Decimal(6));
    } else {
        q->edit();
        // The stored total includes this row's own increase, so it is taken out: a total of
        // 1,150,000 with an increase of 150,000 gives 1,000,000.
        previousTotal_ = q->asDecimal(QStringLiteral("TOPLAM_SOZLESME_BEDELI")) -
                         q->asDecimal(QStringLiteral("EK_SOZLESME_BEDELI"));
    }

    EDONAY_TARIHI = BoundDateEdit(this, q, QStringLiteral("ONAY_TARIHI"));
    EDONAY_NO = BoundLineEdit(this, q, QStringLiteral("ONAY_NO"));
    // The two buttons share a parent and so exclude each other. A new row starts on the amount, an
    // existing one on its stored kind.
    rbTutar = new QRadioButton(QStringLiteral("Tutar"), this);
    rbTutar->setObjectName(QStringLiteral("rbTutar"));
    rbOran = new QRadioButton(QStringLiteral("Oran"), this);
    rbOran->setObjectName(QStringLiteral("rbOran"));
    (fieldToBool(q->value(QStringLiteral("IS_ARTIS_TUR_TUTAR"))) || add ? rbTutar : rbOran)
        ->setChecked(true);
    EDEK_SOZLESME_BEDELI = new QLineEdit(this);
    EDEK_SOZLESME_BEDELI->setObjectName(QStringLiteral("EDEK_SOZLESME_BEDELI"));
    // The binding is kept so that amountEntered can write this one box to the record; the rate's
    // is kept for rateEntered.
    amountBinding_ = bindField(EDEK_SOZLESME_BEDELI, q, QStringLiteral("EK_SOZLESME_BEDELI"),
                               numberTextFormat(kMoney));
    EDEK_SOZLESME_ORANI = new QLineEdit(this);
    EDEK_SOZLESME_ORANI->setObjectName(QStringLiteral("EDEK_SOZLESME_ORANI"));
    rateBinding_ = bindField(EDEK_SOZLESME_ORANI, q, QStringLiteral("EK_SOZLESME_ORANI"),
                             numberTextFormat(kMoney));
    LBIlkSozlesmeBedeli = display("LBIlkSozlesmeBedeli", this);
    LBIlkSozlesmeBedeli->setText(FormatNumber(kMoneyTl, initial));
    LBYeniToplam = display("LBYeniToplam", this);
    EDIS_ARTIS_GEREKCESI = BoundMemo(this, q, QStringLiteral("IS_ARTIS_GEREKCESI"));
    LCHARCAMA_YETKILI = new OfficialLookup(screen->QKurumPers, q, QStringLiteral("HARCAMA_YETKILI"),
                                           QStringLiteral("HARCAMA_YETKILI_UNVAN"), this);
    LCONAY = new OfficialLookup(screen->QKurumPers, q, QStringLiteral("ONAY"),
                                QStringLiteral("ONAY_UNVAN"), this);
    EDDAMGA_ORAN = BoundLineEdit(this, q, QStringLiteral("DAMGA_ORAN"), kMoney);
    EDEK_KESIN_ORAN = BoundLineEdit(this, q, QStringLiteral("EK_KESIN_ORAN"), kMoney);
    LBDamgaTutar = display("LBDamgaTutar", this);
    LBEkKesinTutar = display("LBEkKesinTutar", this);

    // Listening to one button is enough: with an exclusive pair, rbTutar toggles on a switch in
    // either direction.
    connect(rbTutar, &QRadioButton::toggled, this,
            [this] { RunGuarded([this] { kindChanged(); }); });
    // Reacts when the box is left or Enter is pressed, not to each key, so a half-typed number
    // neither raises the ceiling message nor gets rewritten.
    connect(EDEK_SOZLESME_BEDELI, &QLineEdit::editingFinished, this,
            [this] { RunGuarded([this] { amountEntered(); }); });
    connect(EDEK_SOZLESME_ORANI, &QLineEdit::editingFinished, this,
            [this] { RunGuarded([this] { rateEntered(); }); });
    for (QLineEdit *rate : {EDDAMGA_ORAN, EDEK_KESIN_ORAN})
        connect(rate, &QLineEdit::editingFinished, this, [this] {
            // showTotals reads the record and not the boxes, so the typed rate has to be written
            // there first.
            emit record_->updateRecord();
            showTotals();
        });

    for (QLineEdit *box :
         {EDONAY_NO, EDEK_SOZLESME_BEDELI, EDEK_SOZLESME_ORANI, EDDAMGA_ORAN, EDEK_KESIN_ORAN})
        MakeShortEditor(box);
    SetMemoLines(EDIS_ARTIS_GEREKCESI, 4);
    auto *kind = new QHBoxLayout;
    kind->addWidget(rbTutar);
    kind->addWidget(rbOran);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Onay Tarihi :"), EDONAY_TARIHI);
    form->addRow(QStringLiteral("Onay Numarası :"), EDONAY_NO);
    form->addRow(QStringLiteral("İş Artış Türü :"), kind);
    form->addRow(QStringLiteral("İş Artış Tutarı :"), EDEK_SOZLESME_BEDELI);
    form->addRow(QStringLiteral("İş Artış Oranı % :"), EDEK_SOZLESME_ORANI);
    form->addRow(QStringLiteral("İlk Sözleşme Bedeli :"), LBIlkSozlesmeBedeli);
    form->addRow(QStringLiteral("Toplam Sözleşme Bedeli :"), LBYeniToplam);
    form->addRow(QStringLiteral("İş Artış Gerekçesi"), EDIS_ARTIS_GEREKCESI);
    form->addRow(QStringLiteral("Kontrol Görevlisi"), LCHARCAMA_YETKILI);
    form->addRow(QStringLiteral("Onaylayan Yetkili"), LCONAY);
    form->addRow(QStringLiteral("Damga Vergisi Oran (Binde)"), EDDAMGA_ORAN);
    form->addRow(QStringLiteral("Damga Vergisi Tutar"), LBDamgaTutar);
    form->addRow(QStringLiteral("Ek Kesin Teminat Oran (Yüzde)"), EDEK_KESIN_ORAN);
    form->addRow(QStringLiteral("Ek Kesin Teminat Tutar"), LBEkKesinTutar);
    setFields(form);
    // Must come last, as it uses the bindings, boxes and labels made above. For an existing row it
    // also checks the stored value against the ceiling and recomputes the dependent field on
    // opening.
    kindChanged();
}

bool TFrmSozlesmeArtislari::byRate() const
{
    return rbOran->isChecked();
}

void TFrmSozlesmeArtislari::kindChanged()
{
    // Bound boxes follow the record's state for enabled; the kind decides
    // which of them takes typing.
    EDEK_SOZLESME_BEDELI->setReadOnly(byRate());
    EDEK_SOZLESME_ORANI->setReadOnly(!byRate());
    // The field holds 1 for an amount and 0 for a rate.
    if (record_->isEditing())
        record_->setValue(QStringLiteral("IS_ARTIS_TUR_TUTAR"), byRate() ? 0 : 1);
    // The value in the newly chosen box, until now the computed one, becomes the source and goes
    // through the same path as typing.
    if (byRate())
        rateEntered();
    else
        amountEntered();
    // The entry methods return early for an empty value, so the labels are refreshed here in any
    // case.
    showTotals();
}

void TFrmSozlesmeArtislari::amountEntered()
{
    // Only the box of the chosen kind takes typing; leaving the other one
    // changes nothing.
    if (writing_ || !record_->isEditing() || byRate())
        return;
    // Writes the typed text to the record, which is what the null test and the ceiling check read.
    amountBinding_->flush();
    if (record_->value(QStringLiteral("EK_SOZLESME_BEDELI")).isNull())
        return;
    // On false, checkCeiling has already stored the clamped amount and recomputed, so nothing is
    // left to do.
    if (checkCeiling())
        recompute(false);
}

void TFrmSozlesmeArtislari::rateEntered()
{
    if (writing_ || !record_->isEditing() || !byRate())
        return;
    rateBinding_->flush();
    // An existing row with an amount but no rate goes on, because recompute can derive the rate
    // from the amount. A new row without a rate stops here.
    if (record_->value(QStringLiteral("EK_SOZLESME_ORANI")).isNull() &&
        (add_ || record_->value(QStringLiteral("EK_SOZLESME_BEDELI")).isNull()))
        return;
    if (checkCeiling())
        recompute(true);
}

// Tests the field of the chosen kind. Over the ceiling, it tells the user and replaces both amount
// and rate, whichever was typed.
bool TFrmSozlesmeArtislari::checkCeiling()
{
    const CeilingCheck check = CheckIncreaseCeiling(
        ceiling_, previousTotal_,
        boxValue(*record_, byRate() ? "EK_SOZLESME_ORANI" : "EK_SOZLESME_BEDELI"), byRate());
    if (check.passed)
        return true;
    DlgInfo(ceiling_.message());
    // The bound boxes may react to these writes; the flag makes amountEntered and rateEntered
    // ignore them.
    writing_ = true;
    record_->setValue(QStringLiteral("EK_SOZLESME_BEDELI"), check.clampedAmount);
    record_->setValue(QStringLiteral("EK_SOZLESME_ORANI"),
                      RateOf(check.clampedAmount, ceiling_.price()));
    writing_ = false;
    // The clamped amount is now the source, even when the user typed a rate.
    recompute(false);
    return false;
}

// rateSource names the field that is kept: true derives the amount from the rate, false the rate
// from the amount. Both are measured against the original contract price, not against the total
// with earlier increases.
void TFrmSozlesmeArtislari::recompute(bool rateSource)
{
    const Decimal base = gSozlesmeBedeli;
    writing_ = true;
    if (!rateSource) {
        record_->setValue(QStringLiteral("EK_SOZLESME_ORANI"),
                          RateOf(record_->asDecimal(QStringLiteral("EK_SOZLESME_BEDELI")), base));
    } else {
        // Fills in a missing rate of an existing row: an amount of 50,000 on a price of 1,000,000
        // gives 50,000 / 10,000 = 5. The zero test prevents a division by zero.
        if (!add_ && record_->value(QStringLiteral("EK_SOZLESME_ORANI")).isNull() &&
            !Round2(base).isZero())
            record_->setValue(QStringLiteral("EK_SOZLESME_ORANI"),
                              record_->asDecimal(QStringLiteral("EK_SOZLESME_BEDELI")) /
                                  (base / Decimal(100)));
        record_->setValue(
            QStringLiteral("EK_SOZLESME_BEDELI"),
            AmountOfRate(record_->asDecimal(QStringLiteral("EK_SOZLESME_ORANI")), base));
    }
    writing_ = false;
    showTotals();
}

// Changes labels only. For an amount of 100,000, a stamp rate of 9.48 shows 948 and a guarantee
// rate of 6 shows 6,000; the new total is previousTotal_ plus the 100,000.
void TFrmSozlesmeArtislari::showTotals()
{
    const Decimal amount = record_->asDecimal(QStringLiteral("EK_SOZLESME_BEDELI"));
    LBDamgaTutar->setText(FormatNumber(kMoneyTl, record_->asDecimal(QStringLiteral("DAMGA_ORAN")) *
                                                     amount / Decimal(1000)));
    LBEkKesinTutar->setText(FormatNumber(
        kMoneyTl, record_->asDecimal(QStringLiteral("EK_KESIN_ORAN")) * amount / Decimal(100)));
    LBYeniToplam->setText(FormatNumber(kMoneyTl, previousTotal_ + amount));
}

bool TFrmSozlesmeArtislari::save()
{
    SqlDataSet &q = *record_;
    emit q.updateRecord();
    if (q.value(QStringLiteral("ONAY_TARIHI")).isNull()) {
        DlgWarning(QStringLiteral("Onay Tarihini Girmelisiniz..!"));
        FocusIfCan(EDONAY_TARIHI);
        return false;
    }
    // A reason made up of spaces counts as missing.
    if (q.asString(QStringLiteral("IS_ARTIS_GEREKCESI")).trimmed().isEmpty()) {
        DlgWarning(QStringLiteral("İş Artış Gerekçesini Girmelisiniz..!"));
        FocusIfCan(EDIS_ARTIS_GEREKCESI);
        return false;
    }
    // Saving stops after a clamp, so the user sees the reduced amount before it is stored.
    if (!checkCeiling())
        return false;
    // The approval number is optional: a blank one skips the duplicate check. A row still being
    // inserted passes 0 as its ID.
    const QString number = q.asString(QStringLiteral("ONAY_NO")).trimmed();
    if (!number.isEmpty() &&
        IncreaseNumberTaken(
            gDosyaID, q.state() == SqlDataSet::State::Insert ? 0 : q.asInt(QStringLiteral("ID")),
            number)) {
        DlgError(QStringLiteral("Tekrarlanan Sözleşme Artışı..!"));
        FocusIfCan(EDONAY_NO);
        return false;
    }
    // An AppError is shown and the dialog stays open with its edits; other exceptions pass
    // through.
    try {
        q.post();
    } catch (const AppError &e) {
        DlgError(QStringLiteral("Sözleşme artışı kaydedilemedi.\r") + e.message());
        return false;
    }
    // Runs once the row has been posted, and before the refresh, so the screen reloads after the
    // details have been filled.
    FillIncreaseDetails(gDosyaID);
    screen_->SozlesmeArtislariYenile();
    return true;
}
