/*
 * Edits one time-extension row and shows the end date that follows from the days granted. For a
 * new row prepareNew fetches the previous end and a suggested number before the widgets are built
 * from them; for an existing row the previous end is read from the record by daysChanged. Typing
 * days runs daysChanged, which updates the read-only new end date. save writes the boxes to the
 * record, has CheckExtension judge the values, moves the focus to the field at fault, and
 * otherwise posts and requeries.
 */
#include "TFrmSureUzatimKararlari.h"

#include "DateEdit.h"
#include "DbHelpers.h"
#include "DialogEditors.h"
#include "FormRows.h"
#include "Dialogs.h"
#include "FormHelpers.h"
#include "OfficialLookup.h"
#include "Session.h"
#include "SqlRunner.h"
#include "TFrmEkUygulamalar.h"
#include "TimeExtensions.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

TFrmSureUzatimKararlari::TFrmSureUzatimKararlari(TFrmEkUygulamalar *screen, bool add)
    : SupplementaryDialog(screen, screen->QSureUzatim, add,
                          QStringLiteral("Süre Uzatım Kararları")),
      contractEnd_(gIsBitisTarihi.date())
{
    setObjectName(QStringLiteral("FrmSureUzatimKararlari"));
    SqlDataSet *q = record_;
    OpenChecked(*q);
    // Runs before the labels are created, since they take previousEnd_ and hasEarlier_ from
    // prepareNew.
    if (add)
        prepareNew();
    else
        q->edit();

    EDEK_SURE_NO = BoundLineEdit(this, q, QStringLiteral("EK_SURE_NO"));
    EDEK_SURE_NO->setMaxLength(10);
    EDYUKLENICI_BASVURU_TARIHI = BoundDateEdit(this, q, QStringLiteral("YUKLENICI_BASVURU_TARIHI"));
    LBIsBitisTarihi = new QLabel(DateText(contractEnd_), this);
    LBIsBitisTarihi->setObjectName(QStringLiteral("LBIsBitisTarihi"));
    LBOncekiBitisBaslik =
        new QLabel(QStringLiteral("Bir Önceki Süre Uzatımına Göre İşin Bitiş Tarihi: "), this);
    LBOncekiBitis = new QLabel(DateText(previousEnd_), this);
    LBOncekiBitis->setObjectName(QStringLiteral("LBOncekiBitis"));
    // Whole days: "9,5" is refused with a message, never read as 95.
    EDVERILEN_SURE = BoundLineEdit(this, q, QStringLiteral("VERILEN_SURE"), QStringLiteral("0"));
    EDVERILEN_SURE->setMaxLength(5);
    EDYENITARIH = new QLineEdit(this);
    EDYENITARIH->setObjectName(QStringLiteral("EDYENITARIH"));
    EDYENITARIH->setReadOnly(true);
    EDOLURUN_TARIHI = BoundDateEdit(this, q, QStringLiteral("OLURUN_TARIHI"));
    EDOLURUN_SAYISI = BoundLineEdit(this, q, QStringLiteral("OLURUN_SAYISI"));
    EDOLURUN_SAYISI->setMaxLength(10);
    LCONAY = new OfficialLookup(screen->QKurumPers, q, QStringLiteral("ONAY"),
                                QStringLiteral("ONAY_UNVAN"), this);
    EDONAY_UNVAN = BoundLineEdit(this, q, QStringLiteral("ONAY_UNVAN"));
    EDEK_SURE_GEREKCESI = BoundMemo(this, q, QStringLiteral("EK_SURE_GEREKCESI"));
    // The stored date goes in first; daysChanged below replaces it only when the contract end is
    // valid and the day count is a whole number.
    if (!add)
        EDYENITARIH->setText(DateText(fieldToDate(q->value(QStringLiteral("YENITARIH")))));
    // hasEarlier_ is set in prepareNew alone, so this pair appears just for a new row that follows
    // an earlier extension.
    LBOncekiBitisBaslik->setVisible(hasEarlier_);
    LBOncekiBitis->setVisible(hasEarlier_);
    connect(EDVERILEN_SURE, &QLineEdit::textChanged, this, [this] { daysChanged(); });
    // Copies the chosen official's title from the record into its own box, where it can still be
    // overtyped.
    connect(LCONAY, &OfficialLookup::changed, this,
            [this] { EDONAY_UNVAN->setText(record_->asString(QStringLiteral("ONAY_UNVAN"))); });

    MakeShortEditor(EDEK_SURE_NO, 12);
    MakeShortEditor(EDVERILEN_SURE, 6);
    MakeShortEditor(EDYENITARIH, 11);
    MakeShortEditor(EDOLURUN_SAYISI, 11);
    auto *days = new QHBoxLayout;
    days->addWidget(EDVERILEN_SURE);
    days->addWidget(new QLabel(QStringLiteral("Gün"), this));
    days->addStretch();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Ek Süre No"), EDEK_SURE_NO);
    form->addRow(QStringLiteral("Yüklenicinin Başvuru Tarihi"), EDYUKLENICI_BASVURU_TARIHI);
    form->addRow(QStringLiteral("Sözleşmeye Göre İşin Bitiş Tarihi"), LBIsBitisTarihi);
    form->addRow(LBOncekiBitisBaslik, LBOncekiBitis);
    form->addRow(QStringLiteral("Verilen Süre"), days);
    form->addRow(QStringLiteral("İşin Yeni Bitiş Tarihi"), EDYENITARIH);
    form->addRow(QStringLiteral("Olurun Tarihi"), EDOLURUN_TARIHI);
    form->addRow(QStringLiteral("Olurun Sayısı"), EDOLURUN_SAYISI);
    form->addRow(QStringLiteral("Onaylayan Yetkili"), LCONAY);
    form->addRow(QStringLiteral("Ünvanı"), EDONAY_UNVAN);
    form->addRow(QStringLiteral("Ek Süre Verilme Gerekçesi"), EDEK_SURE_GEREKCESI);
    setFields(form);
    // Suggests the days from the contract's end to the payment's end: 1 March to 31 March gives
    // 30. Setting the text fires textChanged, which also fills the new end date. With an invalid
    // contract end daysTo would return 0, so the box is left alone instead.
    if (add && screen->fromPaymentRecord() && contractEnd_.isValid())
        EDVERILEN_SURE->setText(QString::number(contractEnd_.daysTo(screen->paymentEnd())));
    else if (!add)
        daysChanged();
}

// Asks for the previous end and the next number before append() starts the new row. The number is
// filled in only if the file already has an extension.
void TFrmSureUzatimKararlari::prepareNew()
{
    const NewExtension next = PrepareNewExtension(gDosyaID, contractEnd_);
    previousEnd_ = next.previousEnd;
    record_->append();
    record_->setValue(QStringLiteral("DOSYA_ID"), gDosyaID);
    hasEarlier_ = next.hasEarlier;
    if (next.hasEarlier)
        record_->setValue(QStringLiteral("EK_SURE_NO"), next.ekSureNo);
}

void TFrmSureUzatimKararlari::daysChanged()
{
    if (!record_->isEditing())
        return;
    // An existing row did not pass through prepareNew, so its previous end is taken from the
    // record the first time it is needed.
    if (!add_ && previousEnd_.isNull())
        previousEnd_ = fieldToDate(record_->value(QStringLiteral("BIRONCEKITARIH")));
    // whole stays false for blank text or "9,5"; the date already shown is then kept.
    bool whole = false;
    const int days = EDVERILEN_SURE->text().trimmed().toInt(&whole);
    if (!contractEnd_.isValid() || !whole)
        return;
    EDYENITARIH->setText(DateText(ExtendedEnd(previousEnd_, days)));
}

// The position in the array is the int value of ExtensionField, so the two orders must stay the
// same. There are eight entries, so field must be 0 to 7; entry 0 is None, which save does not
// pass.
void TFrmSureUzatimKararlari::focusField(int field)
{
    QWidget *widgets[] = {nullptr,        EDEK_SURE_NO,       EDYUKLENICI_BASVURU_TARIHI,
                          EDVERILEN_SURE, EDOLURUN_TARIHI,    LCONAY->combo(),
                          EDONAY_UNVAN,   EDEK_SURE_GEREKCESI};
    FocusIfCan(widgets[field]);
}

bool TFrmSureUzatimKararlari::save()
{
    SqlDataSet &q = *record_;
    // Brings the last typing into the record, from which the values to be checked are read.
    emit q.updateRecord();
    // For the days granted, only whether a value is present is passed on, not the number itself.
    const ExtensionCheck check = CheckExtension(
        {q.asString(QStringLiteral("EK_SURE_NO")),
         fieldToDate(q.value(QStringLiteral("YUKLENICI_BASVURU_TARIHI"))),
         !q.value(QStringLiteral("VERILEN_SURE")).isNull(),
         fieldToDate(q.value(QStringLiteral("OLURUN_TARIHI"))), q.asString(QStringLiteral("ONAY")),
         q.asString(QStringLiteral("ONAY_UNVAN")),
         q.asString(QStringLiteral("EK_SURE_GEREKCESI"))});
    if (check.field != ExtensionField::None) {
        DlgWarning(check.message);
        focusField(int(check.field));
        return false;
    }
    // A refused post keeps the dialog open, with the number box passed along as the one to
    // correct.
    if (!postTelling([&] { q.post(); }, kRepeatedExtensionText, EDEK_SURE_NO))
        return false;
    RequeryDataSet(q);
    return true;
}
