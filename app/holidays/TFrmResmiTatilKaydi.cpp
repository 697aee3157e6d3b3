/*
 * Edits one holiday directly in the data set of the list that opened it, so that data set must
 * outlive the dialog. The widgets are not bound to fields: startRow puts the row into insert or
 * edit state and copies its values in, and acKaydetExecute checks them, copies them back and
 * posts. Leaving without saving runs through reject, which drops the pending row.
 */
#include "TFrmResmiTatilKaydi.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DateEdit.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FormRows.h"
#include "SqlDataSet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TFrmResmiTatilKaydi::TFrmResmiTatilKaydi(SqlDataSet &holidays, bool add) : holidays_(holidays)
{
    setObjectName(QStringLiteral("FrmResmiTatilKaydi"));
    setWindowTitle(add ? QStringLiteral("Ekle") : QStringLiteral("Düzelt"));
    LblCapt->setText(QStringLiteral("Resmi Tatil Kaydı"));

    CBTatilTuru = new QComboBox(this);
    CBTatilTuru->setObjectName(QStringLiteral("CBTatilTuru"));
    const auto kinds = CreateParamQuery(
        QStringLiteral("SELECT TIP_ID, TATIL_TIPI FROM TATIL_TIP ORDER BY TIP_ID"), {}, true);
    // The empty first entry means that no kind is chosen. Saving refuses it, so a new record
    // cannot silently take the first real kind.
    CBTatilTuru->addItem(QString(), QVariant());
    for (int row = 0; row < kinds->recordCount(); ++row) {
        kinds->moveTo(row);
        CBTatilTuru->addItem(kinds->asString(QStringLiteral("TATIL_TIPI")),
                             kinds->value(QStringLiteral("TIP_ID")));
    }
    EDTarih = new DateEdit(this);
    EDTarih->setObjectName(QStringLiteral("EDTarih"));
    EDAciklama = new QLineEdit(this);
    EDAciklama->setObjectName(QStringLiteral("EDAciklama"));
    EDAciklama->setMaxLength(200);
    CHYeniKayit = new QCheckBox(QStringLiteral("Kaydet' den sonra yeni kayıt aç"), this);
    CHYeniKayit->setObjectName(QStringLiteral("CHYeniKayit"));
    CHYeniKayit->setToolTip(QStringLiteral("Malzeme kaydı tamamlandıktan sonra, yeni kayıt açar."));
    CHYeniKayit->setChecked(add);

    acKaydet = NamedAction(QStringLiteral("acKaydet"), QStringLiteral("Kaydet"), this);
    acVazgec = NamedAction(QStringLiteral("acVazgec"), QStringLiteral("Vazgeç"), this);
    connect(acKaydet, &QAction::triggered, this, [this] { acKaydetExecute(); });
    connect(acVazgec, &QAction::triggered, this, [this] { reject(); });

    auto *form = new QGridLayout;
    AddFormRow(form, 0, QStringLiteral("Tatil Türü"), CBTatilTuru);
    AddFormRow(form, 1, QStringLiteral("Tarih"), EDTarih);
    AddFormRow(form, 2, QStringLiteral("Açıklama"), EDAciklama);
    CloseFormLayout(form);
    QHBoxLayout *buttons = ActionRow({}, {acKaydet, acVazgec}, this);
    buttons->insertWidget(0, CHYeniKayit);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(form);
    layout->addLayout(buttons);

    startRow(add);
}

// Also called after a save to begin the next record, so it has to reset each input widget from the
// row.
void TFrmResmiTatilKaydi::startRow(bool add)
{
    if (add) {
        holidays_.append();
        // Marks a day added by a user; the generated weekend days carry 1.
        holidays_.setValue(QStringLiteral("KAYIT_TUR"), 2);
    } else {
        holidays_.edit();
    }
    // A new row has no kind yet, and a kind may be missing from the list; both end on the empty
    // entry at index 0.
    CBTatilTuru->setCurrentIndex(
        std::max(0, CBTatilTuru->findData(holidays_.value(QStringLiteral("TATIL_TIP_ID")))));
    EDTarih->setDate(holidays_.value(QStringLiteral("TARIH")).toDate());
    EDAciklama->setText(holidays_.value(QStringLiteral("ACIKLAMA")).toString());
    CBTatilTuru->setFocus();
}

void TFrmResmiTatilKaydi::acKaydetExecute()
{
    if (CBTatilTuru->currentText().trimmed().isEmpty()) {
        DlgWarning(QStringLiteral("Tatil Türünü Seçmelisiniz."));
        CBTatilTuru->setFocus();
        return;
    }
    const QDate date = EDTarih->date();
    if (!date.isValid()) {
        DlgWarning(QStringLiteral("Tarihi Girmelisiniz."));
        EDTarih->setFocus();
        return;
    }
    try {
        holidays_.setValue(QStringLiteral("TATIL_TIP_ID"), CBTatilTuru->currentData());
        holidays_.setValue(QStringLiteral("TARIH"), date.startOfDay());
        // YIL is stored beside the date and the list filters on it, so both must be written
        // together: 23.04.2022 gives 2022. The month needs no such step, because the list's select
        // derives it from TARIH.
        holidays_.setValue(QStringLiteral("YIL"), date.year());
        holidays_.setValue(QStringLiteral("ACIKLAMA"), EDAciklama->text());
        holidays_.post();
    } catch (const AppError &e) {
        DlgError(QStringLiteral("Tekrarlanan Tatil Kaydı Bulunmaktadır..!") + QStringLiteral("\r") +
                 e.message());
        // The dialog stays open with the entered values, so the user can change the date and save
        // again.
        EDTarih->setFocus();
        return;
    }
    // The next record is always an added one, even when the dialog was opened to edit an existing
    // row.
    if (CHYeniKayit->isChecked()) {
        startRow(true);
        return;
    }
    accept();
}

// Overridden because Escape and the window's close button end here too, not just acVazgec. The
// edit is cancelled first, so the list does not get its data set back with a half-entered row.
void TFrmResmiTatilKaydi::reject()
{
    CancelIfEditing(holidays_);
    TFormDxSkinModal1::reject();
}
