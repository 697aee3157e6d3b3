/*
 * Turns a payment amount, an advance and an optional additional amount into a price difference,
 * shown in a grid of at most one row and in the totals. Open loads the stored amounts into the
 * boxes and calls compute, which passes the box values to ComputeOtherGoods and keeps the answer
 * in result_. Edits by the user either recompute everything or adjust only the total, and
 * writeResults hands result_ and the boxes to WriteOtherGoods. The free functions at the end share
 * one form through gForm.
 */
#include "TFrmFiyatFarkiMal_2a.h"

#include "AmountEdit.h"
#include "AppExceptionHandler.h"
#include "FormHelpers.h"
#include "MemTable.h"
#include "NumberDisplay.h"
#include "TFrmFiyatFarkiEndeks.h"
#include "TFrmFiyatFarkiMal_1.h"
#include "TFrmFiyatFarkiMal_2.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableView>

namespace {

// QPointer turns null when the form is destroyed, so FiyatFarkiMal2aScreen then returns null
// instead of a dangling pointer.
QPointer<TFrmFiyatFarkiMal_2a> gForm;

// The parent owns the box. Negative amounts are allowed because A - B drops below zero when the
// advance exceeds the payment: 100 - 150 gives -50.
AmountEdit *amountBox(const char *name, const QString &caption, bool readOnly, QWidget *parent)
{
    auto *box = new AmountEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFieldName(caption);
    box->setSuffix(QStringLiteral(" TL"));
    box->setAllowNegative(true);
    box->setReadOnly(readOnly);
    return box;
}

} // namespace

TFrmFiyatFarkiMal_2a::TFrmFiyatFarkiMal_2a()
    : GoodsScreen(QStringLiteral("FrmFiyatFarkiMal2a"), QStringLiteral("FrmFiyatFarkiMal2"))
{
    resize(900, 480);
    txtHakedisTutari = amountBox("txtHakedisTutari", QStringLiteral("(A) Hakediş Tutarı"), true, this);
    txtAvansMahsubu = amountBox("txtAvansMahsubu", QStringLiteral("(B) Avans Mahsubu (Varsa)"), false, this);
    txtFFEsasTutar =
        amountBox("txtFFEsasTutar", QStringLiteral("(An=A-B) Fiyat Farkına Esas Tutar"), true, this);
    lblEkFFSonuc = new QLabel(QStringLiteral("Ek ve Arttırımlı Fiyat Farkı Toplamı"), this);
    lblEkFFSonuc->setObjectName(QStringLiteral("lblEkFFSonuc"));
    EDEkFFSonuc = amountBox("EDEkFFSonuc", lblEkFFSonuc->text(), false, this);

    const QStringList columns{QStringLiteral("FF_ESAS_TUTAR"), QStringLiteral("A2"), QStringLiteral("A1"),
                              QStringLiteral("FIYAT_FARKI")};
    qDigerMalAlimFF = new MemTable(columns, this);
    qDigerMalAlimFF->setObjectName(QStringLiteral("qDigerMalAlimFF"));
    qDigerMalAlimFF->setColumnTitle(columns[0], QStringLiteral("Fiyat Farkına Esas Tutar\r\nAn: (M x B)"));
    qDigerMalAlimFF->setColumnTitle(columns[1], QStringLiteral("Güncel Endeks \r\nA2"));
    qDigerMalAlimFF->setColumnTitle(columns[2], QStringLiteral("Temel Endeks \r\nA1"));
    qDigerMalAlimFF->setColumnTitle(columns[3], QStringLiteral("Fiyat Farkı\r\nF: (MxB) x [(A2/A1)-1] "));
    for (const QString &column : columns)
        qDigerMalAlimFF->setDisplayFormat(column, numberDisplay(QStringLiteral("0,.00")));
    GridDigerMal = new QTableView(this);
    GridDigerMal->setObjectName(QStringLiteral("GridDigerMal"));
    GridDigerMal->setModel(qDigerMalAlimFF);
    GridDigerMal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridDigerMal->verticalHeader()->hide();
    GridDigerMal->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The column titles contain a line break, so the header needs room for two lines of text.
    GridDigerMal->horizontalHeader()->setMinimumHeight(2 * GridDigerMal->fontMetrics().height() + 8);

    auto *inputs = new QGridLayout;
    int row = 0;
    // The label and its box share a row, as row grows only in the second call. It ends at 3, the
    // row used for the additional amount.
    for (AmountEdit *box : {txtHakedisTutari, txtAvansMahsubu, txtFFEsasTutar}) {
        inputs->addWidget(new QLabel(box->fieldName(), this), row, 0);
        inputs->addWidget(box, row++, 1);
    }
    inputs->addWidget(lblEkFFSonuc, row, 0);
    inputs->addWidget(EDEkFFSonuc, row, 1);

    auto *body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(GridDigerMal, 1);
    layOut(body, {AcFFEndeksleri, AcYazdir}, inputs);

    // Changes signalled while Open fills the boxes are ignored. Otherwise compute would run on a
    // half-loaded form, with the base still that of the previous opening.
    connect(txtAvansMahsubu, &AmountEdit::valueChanged, this, [this] {
        if (!FormAciliyor)
            RunGuarded([this] { advanceEdited(); });
    });
    connect(EDEkFFSonuc, &AmountEdit::valueChanged, this, [this] {
        if (!FormAciliyor)
            RunGuarded([this] { additionalEdited(); });
    });
    connect(AcFFEndeksleri, &QAction::triggered, this, [] { RunGuarded([] { ShowFiyatFarkiEndeks(); }); });
}

void TFrmFiyatFarkiMal_2a::Open(int mode)
{
    FormAciliyor = true;
    // The destructor clears the flag when Open returns and also when an exception leaves it.
    // Without that, a failed load would leave both edit handlers muted.
    struct Opened
    {
        bool &flag;
        ~Opened() { flag = false; }
    } opened{FormAciliyor};
    beginOpening(mode);
    const OtherGoodsPayment payment = ReadOtherGoodsPayment(goodsCase().dosyaId, goodsCase().hakedisId);
    const bool additional = OtherGoodsHasAdditional(goodsCase().ihaleTarihi);
    lblEkFFSonuc->setVisible(additional);
    EDEkFFSonuc->setVisible(additional);
    // A stored amount must not linger in the hidden box when the additional difference does not
    // apply.
    EDEkFFSonuc->setValue(additional ? payment.ekFiyatFarki : Decimal());
    txtHakedisTutari->setValue(payment.hakedisTutari);
    txtAvansMahsubu->setValue(payment.mahsupAvans);
    txtFFEsasTutar->setValue(OtherGoodsStartBase(payment));
    for (AmountEdit *editable : {txtAvansMahsubu, EDEkFFSonuc})
        editable->setReadOnly(!goodsCase().mayWrite);
    compute();
}

void TFrmFiyatFarkiMal_2a::compute()
{
    // Open calls this before the form is shown, when isVisible would be false for each child.
    // isVisibleTo tells whether the box would appear with the form, so a hidden box gives no
    // amount at all rather than zero.
    const std::optional<Decimal> additional =
        EDEkFFSonuc->isVisibleTo(this) ? EDEkFFSonuc->value() : std::optional<Decimal>();
    result_ = ComputeOtherGoods(goodsCase(), txtFFEsasTutar->value().value_or(Decimal()), additional);
    // Clearing first keeps repeated computations from piling up rows. Without a price difference
    // the grid stays empty, but the totals are still shown.
    qDigerMalAlimFF->clear();
    if (goodsCase().fiyatFarkiVar)
        qDigerMalAlimFF->appendRow({{QStringLiteral("FF_ESAS_TUTAR"), QVariant::fromValue(result_.row.esas)},
                                    {QStringLiteral("A1"), QVariant::fromValue(result_.row.a1)},
                                    {QStringLiteral("A2"), QVariant::fromValue(result_.row.a2)},
                                    {QStringLiteral("FIYAT_FARKI"), QVariant::fromValue(result_.row.ff)}});
    showTotals(result_.total);
    if (goodsCase().fiyatFarkiVar && result_.row.missingIndex())
        noticeMissingIndex(OtherGoodsIndexMissingText());
}

// An emptied advance counts as zero. With A 1000 and B 200 the base becomes 800, and it must be
// set before compute, which reads the base from its box.
void TFrmFiyatFarkiMal_2a::advanceEdited()
{
    const Decimal advance = txtAvansMahsubu->value().value_or(Decimal());
    txtFFEsasTutar->setValue(txtHakedisTutari->value().value_or(Decimal()) - advance);
    compute();
}

// Builds on the difference of the last compute: 100.00 with 25.504 typed and two money decimals
// gives 125.50. result_ is kept in step, so writeResults stores the new amount without another
// computation.
void TFrmFiyatFarkiMal_2a::additionalEdited()
{
    // Only the payable box follows at once; the other results wait for the
    // next computation, as the amount may still be corrected.
    const Decimal typed = EDEkFFSonuc->value().value_or(Decimal()).rounded(goodsCase().decimals.money);
    EDFFSonuc->setValue(result_.row.ff + typed);
    result_.additional = typed;
    result_.total = result_.row.ff + typed;
}

void TFrmFiyatFarkiMal_2a::beforePrint()
{
    compute();
}

// The differences come from result_, the advance and base from their boxes, with empty boxes
// written as zero. The values are positional, so their order must match the parameter type.
void TFrmFiyatFarkiMal_2a::writeResults()
{
    WriteOtherGoods({goodsCase().hakedisId, goodsCase().ffEkranNo, goodsCase().fiyatFarkiVar, result_.row.ff,
                     result_.additional, txtAvansMahsubu->value().value_or(Decimal()),
                     txtFFEsasTutar->value().value_or(Decimal()), goodsCase().decimals.money});
}

// Open also runs for a form already on screen. That nested call must return before exec and
// FreeFormVar, because the outer call is still inside exec and frees the form when it ends.
void ShowFiyatFarkiMal_2a(int mode)
{
    OpenFormOnce(gForm);
    gForm->Open(mode);
    // Called from the shown screen it recomputes in place.
    if (mode != 0 || gForm->isVisible())
        return;
    gForm->exec();
    FreeFormVar(gForm);
}

TFrmFiyatFarkiMal_2a *FiyatFarkiMal2aScreen()
{
    return gForm.data();
}

void CloseFiyatFarkiMalScreens()
{
    CloseFiyatFarkiMal_1();
    CloseFiyatFarkiMal_2();
    CloseGoodsScreen(gForm);
}
