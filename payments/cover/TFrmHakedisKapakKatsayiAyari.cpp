/*
 * Builds a small modal dialog that edits either one percentage or a ratio n/d, laid out as one row
 * of editors above the two buttons. The constructor fills the editors from the caller's rates and
 * wires the buttons to QDialog's accept and reject. Nothing is stored or calculated here: after an
 * accept the caller reads rate1() and rate2(), which take their values from the editors at that
 * moment.
 */
#include "TFrmHakedisKapakKatsayiAyari.h"

#include "AmountEdit.h"
#include "FormRows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A ratio's terms are whole numbers; a percentage may carry three decimals
// (the stamp duty's 0,948).
AmountEdit *rateEditor(const QString &name, const Decimal &value, int decimals, QWidget *parent)
{
    auto *edit = new AmountEdit(parent);
    edit->setObjectName(name);
    edit->setDecimals(decimals);
    edit->setValue(value);
    MakeShortEditor(edit, 8);
    return edit;
}

} // namespace

TFrmHakedisKapakKatsayiAyari::TFrmHakedisKapakKatsayiAyari(const QString &label, bool ratio,
                                                           const Decimal &rate1,
                                                           const Decimal &rate2, QWidget *parent)
    : TFormDxSkinModal1(ParentRule::Given, parent)
{
    setObjectName(QStringLiteral("FrmHakedisKapakKatsayiAyari"));
    setWindowTitle(QStringLiteral("Kesinti ve Mahsup Düzenleme"));
    LblCapt->setText(windowTitle());
    LblOran = new QLabel(label, clientArea());
    LblOran->setObjectName(QStringLiteral("LblOran"));
    ed_Oran1 = rateEditor(QStringLiteral("ed_Oran1"), rate1, ratio ? 0 : 3, clientArea());
    LblBolu = new QLabel(QStringLiteral("/"), clientArea());
    // The separator and the second editor are built in percentage mode too and merely hidden
    // below, so rate2() has an editor to read in either mode.
    ed_Oran2 = rateEditor(QStringLiteral("ed_Oran2"), rate2, 0, clientArea());
    LblBolu->setVisible(ratio);
    ed_Oran2->setVisible(ratio);
    BtnTamam = new QPushButton(QStringLiteral("&Tamam"), clientArea());
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgec"), clientArea());
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    connect(BtnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);

    auto *rates = new QHBoxLayout;
    rates->addWidget(LblOran);
    rates->addWidget(ed_Oran1);
    rates->addWidget(LblBolu);
    rates->addWidget(ed_Oran2);
    rates->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnTamam);
    buttons->addWidget(BtnVazgec);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(rates);
    layout->addLayout(buttons);
}

Decimal TFrmHakedisKapakKatsayiAyari::rate1() const
{
    // An editor without a value counts as zero, so the caller cannot tell an emptied field from a
    // typed 0.
    return ed_Oran1->value().value_or(Decimal());
}

Decimal TFrmHakedisKapakKatsayiAyari::rate2() const
{
    return ed_Oran2->value().value_or(Decimal());
}
