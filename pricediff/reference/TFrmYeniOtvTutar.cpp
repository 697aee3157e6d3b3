/*
 * Collects one excise amount for a fuel and a date, or deletes the amounts of a date. Both paths
 * first ask for a refusal text, and an empty one means they may go on. A refusal is shown and
 * leaves the dialog open with its entries; success is announced and the dialog closes as accepted.
 * An exception from storing or deleting skips both the announcement and the close.
 */
#include "TFrmYeniOtvTutar.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "AppExceptionHandler.h"
#include "DateEdit.h"
#include "Dialogs.h"
#include "ExciseAmounts.h"
#include "FormRows.h"
#include "LookupEdit.h"
#include "TdmStyles.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrmYeniOtvTutar::TFrmYeniOtvTutar()
{
    setObjectName(QStringLiteral("FrmYeniOtvTutar"));
    setWindowTitle(QStringLiteral("Yeni Ötv Tutarı"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 0);

    // A fuel is identified by AKARYAKIT_ID, which save reads through key(), while TANIMI is the
    // text the user picks from.
    LcAkaryakit = new LookupEdit(QStringLiteral("AKARYAKIT_ID"), {QStringLiteral("TANIMI")}, this);
    LcAkaryakit->setObjectName(QStringLiteral("LcAkaryakit"));
    LcAkaryakit->setRows(ExciseFuels());
    EdTarih = new DateEdit(this);
    EdTarih->setObjectName(QStringLiteral("EdTarih"));
    EdTutar = new AmountEdit(this);
    EdTutar->setObjectName(QStringLiteral("EdTutar"));
    // Four decimals, as many as the excise grid's mask shows, so an amount like 2.5248 is not cut
    // short.
    EdTutar->setDecimals(4);
    EdTutar->setSuffix(QStringLiteral(" TL"));
    ChkYasalOtv = new QCheckBox(QStringLiteral("Yasal Ötv"), this);
    ChkYasalOtv->setObjectName(QStringLiteral("ChkYasalOtv"));

    acKaydet = NamedAction(QStringLiteral("acKaydet"), QStringLiteral("Kaydet"), this);
    acSil = NamedAction(QStringLiteral("acSil"), QStringLiteral("Seçilen Tarihteki Verileri Sil"),
                        this);
    connect(acKaydet, &QAction::triggered, this, [this] { RunGuarded([this] { save(); }); });
    connect(acSil, &QAction::triggered, this, [this] { RunGuarded([this] { deleteDate(); }); });

    auto *form = new QGridLayout;
    AddFormRow(form, 0, QStringLiteral("Akaryakıt"), LcAkaryakit);
    AddFormRow(form, 1, QStringLiteral("Tarih"), EdTarih);
    AddFormRow(form, 2, QStringLiteral("Tutar"), EdTutar);
    form->addWidget(ChkYasalOtv, 3, 1);
    CloseFormLayout(form);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(form);
    layout->addLayout(ActionRow({acSil}, {acKaydet, acClose}, this));
    // Comes last because the size hint depends on the finished layout. The width is at least 440
    // and the height follows the content: a hint of 400 by 210 gives 440 by 210.
    setFixedSize(sizeHint().expandedTo(QSize(440, 0)));
}

void TFrmYeniOtvTutar::save()
{
    // The fields are read once, so the values that were checked are exactly the ones stored.
    const NewExciseAmount entry{LcAkaryakit->key(), LcAkaryakit->currentText(), EdTarih->date(),
                                EdTutar->value(), ChkYasalOtv->isChecked()};
    const QString refusal = ExciseAmountRefusal(entry);
    if (!refusal.isEmpty()) {
        DlgWarning(refusal);
        return;
    }
    AddExciseAmount(entry);
    DlgWarning(QStringLiteral("Yeni Ötv Tutarı Eklendi !"));
    accept();
}

void TFrmYeniOtvTutar::deleteDate()
{
    // Only the date counts here; the chosen fuel and amount are ignored.
    const QString refusal = ExciseDeleteRefusal(EdTarih->date());
    if (!refusal.isEmpty()) {
        DlgWarning(refusal);
        return;
    }
    DeleteExciseAmountsOn(EdTarih->date());
    DlgWarning(QStringLiteral("Veriler Silindi !"));
    accept();
}

void ShowYeniOtvTutar()
{
    TFrmYeniOtvTutar form;
    form.exec();
}
