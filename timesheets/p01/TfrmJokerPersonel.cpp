/*
 * Shows the substitute of one principal row and lets the user save or delete it. The constructor
 * builds the editors and then fills them from the stored row of lAsilId; an lJokerId above 0 means
 * a substitute already stands. Saving and deleting are left to JokerKaydet and JokerKaydiSil. When
 * either succeeds, written_ is set and the dialog accepts, after which the caller can ask what
 * changed; a refusal or failure keeps the dialog open with the typed values.
 */
#include "TfrmJokerPersonel.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DateEdit.h"
#include "Dialogs.h"
#include "EnterMovesFocus.h"
#include "FormRows.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString failureText(const QString &message)
{
    return QString::fromUtf8("Hata Oluştu!\n Orjinal Hata Mesajı :") + message;
}

} // namespace

TfrmJokerPersonel::TfrmJokerPersonel(P01SubstituteSheet sheet, int asilId, MayClose mayClose,
                                     QWidget *parent)
    : TFormDxSkinModal1(ParentRule::Given, parent), lAsilId(asilId), sheet_(std::move(sheet)),
      mayClose_(std::move(mayClose))
{
    setObjectName(QStringLiteral("frmJokerPersonel"));
    setWindowTitle(QStringLiteral("Joker Personel"));
    LblCapt->setText(QStringLiteral("Joker Personel"));

    lblAsilTCKimlik = new QLabel(this);
    lblAsilTCKimlik->setObjectName(QStringLiteral("lblAsilTCKimlik"));
    lblAsilAdiSoyadi = new QLabel(this);
    lblAsilAdiSoyadi->setObjectName(QStringLiteral("lblAsilAdiSoyadi"));
    txtTCKimlik = new QLineEdit(this);
    txtTCKimlik->setObjectName(QStringLiteral("txtTCKimlik"));
    // A Turkish identity number has 11 digits.
    txtTCKimlik->setMaxLength(11);
    txtAdiSoyadi = new QLineEdit(this);
    txtAdiSoyadi->setObjectName(QStringLiteral("txtAdiSoyadi"));
    txtAdiSoyadi->setMaxLength(70);
    txtBaslamaTarihi = new DateEdit(this);
    txtBaslamaTarihi->setObjectName(QStringLiteral("txtBaslamaTarihi"));
    txtBitisTarihi = new DateEdit(this);
    txtBitisTarihi->setObjectName(QStringLiteral("txtBitisTarihi"));
    txtAciklama = new QPlainTextEdit(this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setTabChangesFocus(true);

    acKaydet = NamedAction(QStringLiteral("acKaydet"), QStringLiteral("Kaydet"), this);
    acSil = NamedAction(QStringLiteral("acSil"), QStringLiteral("Sil"), this);
    acVazgec = NamedAction(QStringLiteral("acVazgec"), QStringLiteral("Vazgeç"), this);
    connect(acKaydet, &QAction::triggered, this, [this] { acKaydetExecute(); });
    connect(acSil, &QAction::triggered, this, [this] { acSilExecute(); });
    // Cancelling rejects the dialog without touching written_, so the caller sees no change.
    connect(acVazgec, &QAction::triggered, this, &QDialog::reject);

    MakeShortEditor(txtTCKimlik, 13);
    MakeShortEditor(txtAdiSoyadi, 40);
    MakeShortEditor(txtAciklama, 50);
    SetMemoLines(txtAciklama, 3);
    auto *grid = new QGridLayout;
    AddFormRow(grid, 0, QStringLiteral("Asıl Personel TC Kimlik No"), lblAsilTCKimlik);
    AddFormRow(grid, 1, QStringLiteral("Asıl Personel Adı Soyadı"), lblAsilAdiSoyadi);
    AddFormRow(grid, 2, QStringLiteral("TC Kimlik No"),
               withEllipsis(txtTCKimlik, btnTCKimlik, QStringLiteral("btnTCKimlik")));
    AddFormRow(grid, 3, QStringLiteral("Adı Soyadı"),
               withEllipsis(txtAdiSoyadi, btnAdiSoyadi, QStringLiteral("btnAdiSoyadi")));
    AddFormRow(grid, 4, QStringLiteral("Başlama Tarihi"), txtBaslamaTarihi);
    AddFormRow(grid, 5, QStringLiteral("Bitiş Tarihi"), txtBitisTarihi);
    AddFormRow(grid, 6, QStringLiteral("Açıklama"), txtAciklama);
    CloseFormLayout(grid);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(grid);
    layout->addLayout(ActionRow({acKaydet, acSil}, {acVazgec}, this));
    new EnterMovesFocus(this);

    // Loaded last, because the values go straight into the editors and actions made above.
    const P01SubstituteOfRow row = P01LoadSubstitute(lAsilId);
    lblAsilTCKimlik->setText(row.asilTc);
    lblAsilAdiSoyadi->setText(row.asilAdSoyad);
    lJokerId = row.jokerId;
    // With no standing substitute the id is 0 and there is nothing to delete.
    acSil->setEnabled(lJokerId > 0);
    if (lJokerId > 0) {
        // Only the dates and the remark of a standing substitute change.
        txtTCKimlik->setText(row.joker.tcKimlikNo);
        txtAdiSoyadi->setText(row.joker.adiSoyadi);
        txtBaslamaTarihi->setDate(row.joker.baslama);
        txtBitisTarihi->setDate(row.joker.bitis);
        txtAciklama->setPlainText(row.joker.aciklama);
        // The two fields are locked but keep their text, which acKaydetExecute still reads and
        // passes on with the changed dates.
        txtTCKimlik->setEnabled(false);
        txtAdiSoyadi->setEnabled(false);
    }
    resize(sizeHint());
}

// The register's pick mode is not built yet: the buttons stand disabled and
// the number and name are typed.
QWidget *TfrmJokerPersonel::withEllipsis(QLineEdit *edit, QToolButton *&button,
                                         const QString &name)
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The button comes in as a reference to the member pointer, so this assignment is what sets
    // btnTCKimlik or btnAdiSoyadi.
    button = new QToolButton(box);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setEnabled(false);
    row->addWidget(edit);
    row->addWidget(button);
    MakeShortEditor(box);
    return box;
}

// Read from the editor itself, so the number can still be asked for after the dialog has closed,
// as long as the object lives. Blanks around it are cut here, while the save passes the text as
// typed.
QString TfrmJokerPersonel::substituteTc() const
{
    return txtTCKimlik->text().trimmed();
}

void TfrmJokerPersonel::acKaydetExecute()
{
    // Both editors have to finish their typing before date() is read for the entry below.
    txtBaslamaTarihi->finishTyping();
    txtBitisTarihi->finishTyping();
    const P01SubstituteEntry entry{txtTCKimlik->text(), txtAdiSoyadi->text(),
                                   txtBaslamaTarihi->date(), txtBitisTarihi->date(),
                                   txtAciklama->toPlainText()};
    try {
        // An lJokerId of 0 goes in for a new substitute. A refusal comes back as a value with its
        // text, while database trouble arrives as an AppError; both leave the dialog open and
        // written_ unset.
        const P01SubstituteSaved saved = JokerKaydet(sheet_, lAsilId, lJokerId, entry, mayClose_);
        if (saved.refusal) {
            ErrorBox(*saved.refusal);
            return;
        }
        // Taken over just after the refusal is ruled out, so a refused save leaves the members as
        // they were.
        lJokerId = saved.jokerId;
        unclosed_ = saved.unclosed;
    } catch (const AppError &error) {
        ErrorBox(failureText(error.message()));
        return;
    }
    written_ = true;
    accept();
}

void TfrmJokerPersonel::acSilExecute()
{
    // The id is tested first, so the question does not appear when there is nothing to delete. An
    // answer other than mrYes, closing the question included, leaves the record alone.
    if (lJokerId <= 0 ||
        BuildDialog(QString::fromUtf8("Kayıt Silme İşlemi"), {},
                    QString::fromUtf8("Seçili Joker Personel Bilgileri Silinecektir\nBu silme "
                                      "işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?"),
                    IconQuestion, 2, 1, 0) != mrYes)
        return;
    try {
        JokerKaydiSil(sheet_, lAsilId, lJokerId);
    } catch (const AppError &error) {
        ErrorBox(failureText(error.message()));
        return;
    }
    // Reached just when the delete went through. unclosed_ stays empty here, as it is filled by a
    // save.
    written_ = true;
    accept();
}
