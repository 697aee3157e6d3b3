/*
 * Edits one penalty deduction and keeps its two forms, a rate of the contract price and an amount,
 * in agreement while the user types. The constructor opens the row for insert or edit and then
 * binds the boxes. A change of unit, rate or amount runs unitChanged(), which derives the other
 * value and goes on to totalChanged() for the total and the limit warning. Saving checks the
 * entry, posts the row, writes or clears its cover-sheet line and refreshes the screen.
 */
#include "TFrmCezaKesintisi.h"

#include "AppError.h"
#include "DateEdit.h"
#include "DbHelpers.h"
#include "DialogEditors.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "FieldBinding.h"
#include "FormHelpers.h"
#include "FormRows.h"
#include "NumberFormat.h"
#include "OfficialLookup.h"
#include "PaymentDelayPenalty.h"
#include "PenaltyDeductions.h"
#include "Session.h"
#include "TFrmEkUygulamalar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

const QString kUnitPrice = QStringLiteral("0,.00");

} // namespace

TFrmCezaKesintisi::TFrmCezaKesintisi(TFrmEkUygulamalar *screen, bool add)
    : SupplementaryDialog(screen, screen->qCezaKesintisi, add, QStringLiteral("Ceza Kesintisi"))
{
    setObjectName(QStringLiteral("FrmCezaKesintisi"));
    SqlDataSet *q = record_;
    OpenChecked(*q);
    // The row gets its state and defaults before the boxes are made, since the radio buttons below
    // are set once from CEZABIRIMI.
    if (add) {
        q->append();
        q->setValue(QStringLiteral("TARIH"), QDate::currentDate());
        q->setValue(QStringLiteral("DOSYA_ID"), gDosyaID);
        q->setValue(QStringLiteral("HAKEDIS_ID"), screen->hakedisId());
        takeFileDefaults();
    } else {
        q->edit();
    }

    EDCEZA_GEREKCESI = BoundMemo(this, q, QStringLiteral("CEZA_GEREKCESI"));
    EDCEZA_GEREKCESI->setMaximumHeight(EDCEZA_GEREKCESI->fontMetrics().lineSpacing() * 5);
    EDTARIH = BoundDateEdit(this, q, QStringLiteral("TARIH"));
    BtnTarihTemizle = NamedButton("BtnTarihTemizle", QStringLiteral("Temizle"), this);
    BtnBugun = NamedButton("BtnBugun", QStringLiteral("Bugün"), this);
    connect(BtnTarihTemizle, &QToolButton::clicked, this, [this] { EDTARIH->setDate({}); });
    connect(BtnBugun, &QToolButton::clicked, this,
            [this] { EDTARIH->setDate(QDate::currentDate()); });
    RBOran = new QRadioButton(QStringLiteral("% (Oran)"), this);
    RBOran->setObjectName(QStringLiteral("RBOran"));
    RBTutar = new QRadioButton(QStringLiteral("Tutar"), this);
    RBTutar->setObjectName(QStringLiteral("RBTutar"));
    // The button ids are the CEZABIRIMI values themselves, 0 for a rate and 1 for an amount, so
    // the click handler stores the id as it comes.
    auto *unit = new QButtonGroup(this);
    unit->addButton(RBOran, 0);
    unit->addButton(RBTutar, 1);
    (q->asInt(QStringLiteral("CEZABIRIMI")) == 1 ? RBTutar : RBOran)->setChecked(true);
    EDCEZAYUZDE = BoundLineEdit(this, q, QStringLiteral("CEZAYUZDE"), QStringLiteral(",0.0000000"));
    EDCEZATUTAR = BoundLineEdit(this, q, QStringLiteral("CEZATUTAR"), kUnitPrice);
    EDKATSAYI = BoundLineEdit(this, q, QStringLiteral("KATSAYI"), QStringLiteral("0"));
    EDCezaToplam = new QLineEdit(this);
    EDCezaToplam->setObjectName(QStringLiteral("EDCezaToplam"));
    EDCezaToplam->setReadOnly(true);
    EDARKA_KAPAK_ACIKLAMA = BoundLineEdit(this, q, QStringLiteral("ARKA_KAPAK_ACIKLAMA"));
    EDARKA_KAPAK_ACIKLAMA->setMaxLength(150);
    CBARKA_KAPAGA_AKTAR = new QCheckBox(QStringLiteral("Hakediş Arka Kapağına Aktar"), this);
    CBARKA_KAPAGA_AKTAR->setObjectName(QStringLiteral("CBARKA_KAPAGA_AKTAR"));
    bindField(CBARKA_KAPAGA_AKTAR, q, QStringLiteral("ARKA_KAPAGA_AKTAR"));
    pnlUyari = new QLabel(this);
    pnlUyari->setObjectName(QStringLiteral("pnlUyari"));
    pnlUyari->hide();
    MakeSigningOfficials(LCPers, screen->QKurumPers, q, this);

    // idClicked comes from the user's clicks and not from setChecked(), so choosing the first
    // button above writes nothing to the row.
    connect(unit, &QButtonGroup::idClicked, this, [this](int id) {
        if (record_->isEditing())
            record_->setValue(QStringLiteral("CEZABIRIMI"), id);
        unitChanged();
    });
    // The coefficient has its own connection below because it changes the total but neither the
    // rate nor the amount.
    for (QLineEdit *box : {EDCEZAYUZDE, EDCEZATUTAR})
        connect(box, &QLineEdit::editingFinished, this, [this] { unitChanged(); });
    connect(EDKATSAYI, &QLineEdit::editingFinished, this, [this] { totalChanged(); });

    auto *date = new QHBoxLayout;
    date->addWidget(EDTARIH);
    date->addWidget(BtnTarihTemizle);
    date->addWidget(BtnBugun);
    auto *units = new QHBoxLayout;
    units->addWidget(RBOran);
    units->addWidget(RBTutar);
    units->addStretch();
    for (QWidget *amount : std::initializer_list<QWidget *>{EDCEZAYUZDE, EDCEZATUTAR, EDKATSAYI,
                                                             EDCezaToplam})
        MakeShortEditor(amount);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Ceza Gerekçesi :"), EDCEZA_GEREKCESI);
    form->addRow(QStringLiteral("Tarih :"), date);
    form->addRow(QStringLiteral("Ceza :"), units);
    form->addRow(QStringLiteral("Cezası(%)"), EDCEZAYUZDE);
    form->addRow(QStringLiteral("Cezası(TL)"), EDCEZATUTAR);
    form->addRow(QStringLiteral("Katsayı :"), EDKATSAYI);
    form->addRow(QStringLiteral("Ceza Tutarı :"), EDCezaToplam);
    form->addRow(QStringLiteral("Arka Kapak Açıklaması :"), EDARKA_KAPAK_ACIKLAMA);
    form->addRow(CBARKA_KAPAGA_AKTAR);
    for (OfficialLookup *lookup : LCPers)
        form->addRow(QStringLiteral("Kurum Personeli"), lookup);
    form->addRow(pnlUyari);
    setFields(form);

    // Checked here for an existing row; for a new one the screen's AcYeniExecute() asks the same
    // before it opens the dialog.
    if (!add && TdmDosya::instance()->WarnIfLockedOrArchived())
        AcKaydet->setEnabled(false);
    unitChanged();
    // unitChanged() returns before the total when the row is not in editing, so the total is shown
    // here in that case too.
    totalChanged();
}

// Needs the row in insert state. It fills just the value of the file's unit, an empty unit
// counting as an amount; the constructor's unitChanged() then derives the other.
void TFrmCezaKesintisi::takeFileDefaults()
{
    const PenaltySettings s = ReadPenaltySettings(gDosyaID);
    if (s.unit == QLatin1String("%")) {
        record_->setValue(QStringLiteral("CEZABIRIMI"), 0);
        record_->setValue(QStringLiteral("CEZAYUZDE"), QVariant::fromValue(s.rate));
    } else {
        record_->setValue(QStringLiteral("CEZABIRIMI"), 1);
        record_->setValue(QStringLiteral("CEZATUTAR"), QVariant::fromValue(s.amount));
    }
}

bool TFrmCezaKesintisi::byAmount() const
{
    return RBTutar->isChecked();
}

Decimal TFrmCezaKesintisi::price() const
{
    return fieldToDecimal(TdmDosya::instance()->QDosya->value(QStringLiteral("SOZLESME_BEDELI")));
}

// Reads CEZATUTAR for a rate penalty as well, which holds because unitChanged() keeps that field
// equal to the rate's amount.
Decimal TFrmCezaKesintisi::total() const
{
    return PenaltyDeductionTotal(fieldToDecimal(record_->value(QStringLiteral("CEZATUTAR"))),
                                 record_->asInt(QStringLiteral("KATSAYI")));
}

void TFrmCezaKesintisi::unitChanged()
{
    // Bound boxes follow their record's state for enabled; the unit decides
    // which of them takes typing.
    EDCEZAYUZDE->setReadOnly(byAmount());
    EDCEZATUTAR->setReadOnly(!byAmount());
    if (!record_->isEditing())
        return;
    // Sent before the row is read, because the computing below takes its figures from the row and
    // not from the boxes.
    emit record_->updateRecord();
    // The value of the chosen unit is kept and the other overwritten. With a price of 200000, an
    // amount of 1000 gives a rate of 0.5, and a rate of 0.5 gives 1000.00.
    if (byAmount())
        record_->setValue(
            QStringLiteral("CEZAYUZDE"),
            QVariant::fromValue(PenaltyAmountRate(
                fieldToDecimal(record_->value(QStringLiteral("CEZATUTAR"))), price())));
    else
        record_->setValue(
            QStringLiteral("CEZATUTAR"),
            QVariant::fromValue(PenaltyRateAmount(
                price(), fieldToDecimal(record_->value(QStringLiteral("CEZAYUZDE"))))));
    totalChanged();
}

void TFrmCezaKesintisi::totalChanged()
{
    EDCezaToplam->setText(FormatNumber(kUnitPrice, total()));
    std::optional<QString> warning;
    // Outside editing there is no new total to weigh, so an earlier warning is hidden.
    if (record_->isEditing()) {
        // A new row has no stored share to take off, which id 0 tells PenaltiesTotalWith().
        const int id = record_->state() == SqlDataSet::State::Insert
                           ? 0
                           : record_->asInt(QStringLiteral("ID"));
        warning = PenaltyLimitWarning(
            gTeminTuru == 2, PenaltiesTotalWith(gDosyaID, screen_->hakedisId(), id, total()),
            price(), PenaltyWarningLines::PenaltyDeduction);
    }
    pnlUyari->setText(warning.value_or(QString()));
    pnlUyari->setVisible(warning.has_value());
}

// True once the row is posted and the cover sheet and lists follow it. A failed check or an
// AppError is told here and keeps the dialog open.
bool TFrmCezaKesintisi::save()
{
    SqlDataSet &q = *record_;
    emit q.updateRecord();
    const PenaltyDeductionCheck check = CheckPenaltyDeduction(
        {EDCEZA_GEREKCESI->toPlainText(), byAmount(),
         fieldToDecimal(q.value(QStringLiteral("CEZAYUZDE"))),
         fieldToDecimal(q.value(QStringLiteral("CEZATUTAR"))), q.asInt(QStringLiteral("KATSAYI")),
         fieldToDate(q.value(QStringLiteral("TARIH")))});
    if (check.field != PenaltyDeductionField::None) {
        DlgWarning(check.message);
        // Indexed by PenaltyDeductionField, so the boxes have to stand in the order of that enum,
        // with the first place for None.
        QWidget *focus[] = {nullptr, EDCEZA_GEREKCESI, EDCEZAYUZDE, EDCEZATUTAR, EDTARIH};
        FocusIfCan(focus[int(check.field)]);
        return false;
    }
    // Comes before total() is read, so the stored coefficient and the carried amount agree: an
    // entry of 0 is stored as 1.
    q.setValue(QStringLiteral("KATSAYI"), check.coefficient);
    // Written again from the buttons, so that a row whose unit was null and never clicked is
    // stored with 0.
    q.setValue(QStringLiteral("CEZABIRIMI"), byAmount() ? 1 : 0);
    const bool carry = CBARKA_KAPAGA_AKTAR->isChecked();
    const QString text = q.asString(QStringLiteral("ARKA_KAPAK_ACIKLAMA"));
    const Decimal amount = total();
    try {
        PostChecked(q);
        // Read after the post, since the constructor gives a new row no ID; the cover-sheet line
        // is tied to the penalty by it.
        const int id = q.asInt(QStringLiteral("ID"));
        const int hakedisId = q.asInt(QStringLiteral("HAKEDIS_ID"));
        // Clearing also runs for a penalty that was never carried, where it finds no line. This
        // way, unticking the box on a later edit takes the line off.
        if (carry)
            CarryPenaltyToCover(hakedisId, id, text, amount);
        else
            ClearPenaltyFromCover(hakedisId, id);
        screen_->CezaKesintisiYenile();
    } catch (const AppError &e) {
        DlgWarning(kPenaltyDeductionSaveFailed + e.message());
        return false;
    }
    return true;
}
