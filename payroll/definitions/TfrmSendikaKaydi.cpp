/*
 * Edits one union row through a modal dialog: the constructor builds the fields and showRow fills
 * them from the dataset's current row. Nothing is written back until acKaydetExecute has checked
 * the inputs; it then sets the fields, posts, and calls the owner's callback. After that the
 * dialog either closes or appends a fresh row and shows it in the same widgets. Closing with any
 * result but Accepted goes through done, which ends a pending edit.
 */
#include "TfrmSendikaKaydi.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "EnterMovesFocus.h"
#include "FormRows.h"
#include "SendikaStore.h"
#include "SqlDataSet.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Four digits starting with 1 or 2, so 1000 to 2999. The validator of EdYil lets shorter input
// such as "202" stand, so the full form is tested on saving.
const QRegularExpression kYear(QStringLiteral("^[12]\\d{3}$"));

} // namespace

// The dataset is held by reference and must outlive the dialog. Its current row must already be in
// edit or insert state, since saving goes straight to setValue and post. isNew sets just the
// caption and the first state of ChkYeniKayit.
TfrmSendikaKaydi::TfrmSendikaKaydi(SqlDataSet &unions, bool isNew, std::function<void()> afterPost)
    : unions_(unions), afterPost_(std::move(afterPost))
{
    setObjectName(QStringLiteral("frmSendikaKaydi"));
    setWindowTitle(QStringLiteral("Sendika Tanımı"));
    LblCapt->setText(isNew ? QStringLiteral("Ekle") : QStringLiteral("Düzelt"));
    resize(520, 380);

    MemoSendika = new QPlainTextEdit(this);
    MemoSendika->setObjectName(QStringLiteral("MemoSendika"));
    // Tab moves on to the next field instead of putting a tab character into the name.
    MemoSendika->setTabChangesFocus(true);
    SetMemoLines(MemoSendika, 3);
    CbKesintiYontemi = new QComboBox(this);
    CbKesintiYontemi->setObjectName(QStringLiteral("CbKesintiYontemi"));
    // Each item carries its method code as data, and loading and saving go by that code, not by
    // the item's position. The loop needs the codes from DuesOfMinimumWage to DuesAmount to be
    // consecutive.
    for (int method = DuesOfMinimumWage; method <= DuesAmount; ++method)
        CbKesintiYontemi->addItem(UnionDuesMethodText(method), method);
    EdOranTutar = new QLineEdit(this);
    EdOranTutar->setObjectName(QStringLiteral("EdOranTutar"));
    EdOranTutar->setMaxLength(30);
    EdOranTutar->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), this));
    ChkAidatKesintisi = new QCheckBox(QStringLiteral("Aidat Kesintisi Yapılsın"), this);
    ChkAidatKesintisi->setObjectName(QStringLiteral("ChkAidatKesintisi"));
    ChkVergiMuafiyeti = new QCheckBox(QStringLiteral("Vergi Muafiyeti Uygulansın"), this);
    ChkVergiMuafiyeti->setObjectName(QStringLiteral("ChkVergiMuafiyeti"));
    EdYil = new QLineEdit(this);
    EdYil->setObjectName(QStringLiteral("EdYil"));
    EdYil->setMaxLength(4);
    EdYil->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), this));
    auto *kist = new QGroupBox(QStringLiteral("Kıst Hesap Uygulansın mı ?"), this);
    // Both buttons have the group box as parent, which makes Qt treat them as exclusive: checking
    // one unchecks the other.
    RbKistEvet = new QRadioButton(QStringLiteral("Evet"), kist);
    RbKistEvet->setObjectName(QStringLiteral("RbKistEvet"));
    RbKistHayir = new QRadioButton(QStringLiteral("Hayır"), kist);
    RbKistHayir->setObjectName(QStringLiteral("RbKistHayir"));
    auto *kistRow = new QHBoxLayout(kist);
    kistRow->addWidget(RbKistEvet);
    kistRow->addWidget(RbKistHayir);
    ChkYeniKayit = new QCheckBox(QStringLiteral("Kaydet' den sonra yeni kayıt aç"), this);
    ChkYeniKayit->setObjectName(QStringLiteral("ChkYeniKayit"));
    ChkYeniKayit->setChecked(isNew);

    acKaydet = NamedAction(QStringLiteral("acKaydet"), QStringLiteral("Kaydet"), this);
    acVazgec = NamedAction(QStringLiteral("acVazgec"), QStringLiteral("Vazgeç"), this);
    connect(acKaydet, &QAction::triggered, this, [this] { acKaydetExecute(); });
    connect(acVazgec, &QAction::triggered, this, &QDialog::reject);
    // Connected after the items are added, so filling the box does not run methodChanged.
    connect(CbKesintiYontemi, &QComboBox::currentIndexChanged, this, [this] { methodChanged(); });

    MakeShortEditor(CbKesintiYontemi);
    MakeShortEditor(EdOranTutar, 16);
    MakeShortEditor(EdYil, 5);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->addRow(QStringLiteral("Sendika"), MemoSendika);
    form->addRow(QStringLiteral("Kesinti Yöntemi"), CbKesintiYontemi);
    form->addRow(QStringLiteral("Oran / Tutar"), EdOranTutar);
    form->addRow(QString(), ChkAidatKesintisi);
    form->addRow(QString(), ChkVergiMuafiyeti);
    form->addRow(QStringLiteral("Yıl"), EdYil);
    form->addRow(kist);
    QHBoxLayout *buttons = ActionRow({}, {acKaydet, acVazgec}, this);
    buttons->insertWidget(0, ChkYeniKayit);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    new EnterMovesFocus(this);
    showRow();
}

// Fills the widgets from the current row, both on opening and after each append for a further
// record.
void TfrmSendikaKaydi::showRow()
{
    // Loading a row must not count as the user changing the method: methodChanged would test the
    // text still in EdOranTutar from before.
    const QSignalBlocker quiet(CbKesintiYontemi);
    MemoSendika->setPlainText(unions_.asString(QStringLiteral("SENDIKA")));
    // A code that is not among the items makes findData return -1, which leaves the box without a
    // selection.
    CbKesintiYontemi->setCurrentIndex(
        CbKesintiYontemi->findData(unions_.asInt(QStringLiteral("KESINTI_YONTEMI"))));
    EdOranTutar->setText(unions_.asString(QStringLiteral("ORAN_TUTAR")));
    ChkAidatKesintisi->setChecked(unions_.asBool(QStringLiteral("AIDAT_KESINTISI")));
    ChkVergiMuafiyeti->setChecked(unions_.asBool(QStringLiteral("VERGI_MUAFIYETI")));
    // A null year shows as an empty field rather than as a number, so saving asks for it.
    EdYil->setText(unions_.isNull(QStringLiteral("YIL"))
                       ? QString()
                       : QString::number(unions_.asInt(QStringLiteral("YIL"))));
    (unions_.asInt(QStringLiteral("KIST_HESAP")) == 1 ? RbKistEvet : RbKistHayir)->setChecked(true);
    MemoSendika->setFocus();
}

// Switching to a fixed amount drops a text that IsPlainNumber does not accept, as the field's
// validator lets through digits and commas in any arrangement. With the other methods the text
// stays.
void TfrmSendikaKaydi::methodChanged()
{
    if (CbKesintiYontemi->currentData().toInt() == DuesAmount &&
        !IsPlainNumber(EdOranTutar->text()))
        EdOranTutar->clear();
}

// The checks stop at the first failure, show its message and put the focus on the field concerned,
// before the row has been touched.
void TfrmSendikaKaydi::acKaydetExecute()
{
    const auto refuse = [](const QString &text, QWidget *field) {
        DlgWarning(text);
        field->setFocus();
    };
    if (MemoSendika->toPlainText().trimmed().isEmpty())
        return refuse(QStringLiteral("Lütfen Sendika Bilgisini Giriniz..!"), MemoSendika);
    // The method is required once a rate or amount is entered. With both left empty the row is
    // accepted and the method is stored as null.
    if (!EdOranTutar->text().isEmpty() && CbKesintiYontemi->currentIndex() < 0)
        return refuse(QStringLiteral("Lütfen Kesinti Yöntemini Seçiniz..!"), CbKesintiYontemi);
    if (EdYil->text().isEmpty())
        return refuse(QStringLiteral("Lütfen Yıl Bilgisini Giriniz..!"), EdYil);
    if (!kYear.match(EdYil->text()).hasMatch())
        return refuse(QStringLiteral("Lütfen Geçerli Bir Yıl Giriniz!"), EdYil);

    try {
        unions_.setValue(QStringLiteral("SENDIKA"), MemoSendika->toPlainText());
        unions_.setValue(QStringLiteral("KESINTI_YONTEMI"), CbKesintiYontemi->currentIndex() < 0
                                                                ? QVariant()
                                                                : CbKesintiYontemi->currentData());
        unions_.setValue(QStringLiteral("ORAN_TUTAR"), EdOranTutar->text());
        unions_.setValue(QStringLiteral("AIDAT_KESINTISI"), ChkAidatKesintisi->isChecked() ? 1 : 0);
        unions_.setValue(QStringLiteral("VERGI_MUAFIYETI"), ChkVergiMuafiyeti->isChecked() ? 1 : 0);
        unions_.setValue(QStringLiteral("YIL"), EdYil->text().toInt());
        unions_.setValue(QStringLiteral("KIST_HESAP"), RbKistEvet->isChecked() ? 1 : 0);
        unions_.post();
    } catch (const AppError &e) {
        // The return skips the callback and the closing, so the dialog stays open with what the
        // user typed.
        DlgError(QStringLiteral("Sendika Kaydı Yapılamadı..!\rHata Mesajı: ") + e.message());
        return;
    }
    // The refresh comes before the append below, because the owner may requery the dataset here
    // and a row just being inserted should not be in its way.
    afterPost_();
    if (!ChkYeniKayit->isChecked()) {
        accept();
        return;
    }
    unions_.append();
    // A dialog opened for editing turns into one for adding when the box is ticked, so the caption
    // follows.
    LblCapt->setText(QStringLiteral("Ekle"));
    showRow();
}

// Accept, reject, Esc and the window's close button all end here. After a further record was
// opened, cancelling drops just that pending row; the ones posted before it stay.
void TfrmSendikaKaydi::done(int result)
{
    if (result != QDialog::Accepted)
        CancelIfEditing(unions_);
    TFormDxSkinModal1::done(result);
}
