/*
 * Edits the institution's details and logo through two data sets that belong to the shared
 * TdmDosya instance. The text editors are bound to fields of kurum_, while the picture is read
 * from and written to logo_ by code. Changes wait in the data sets until save posts both. The data
 * sets outlive the form, so each way out has to leave them without a pending edit.
 */
#include "TFrmKurumBilgileri.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "EnterMovesFocus.h"
#include "FieldBinding.h"
#include "FileDialogs.h"
#include "SqlDataSet.h"
#include "Session.h"

#include <QAction>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

const QString kLogo = QStringLiteral("LOGO");

// Creates a one-line editor tied to a field of the data set. The length limits what can be typed;
// the parent owns the widget.
QLineEdit *Editor(const QString &name, SqlDataSet *dataSet, const QString &field, int length,
                  QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(length);
    bindField(edit, dataSet, field);
    return edit;
}

} // namespace

TFrmKurumBilgileri::TFrmKurumBilgileri()
{
    setObjectName(QStringLiteral("FrmKurumBilgileri"));
    LblCapt->setText(QStringLiteral("Kurum Bilgileri"));
    TdmDosya *dm = TdmDosya::instance();
    kurum_ = dm->QKurum;
    logo_ = dm->QKurumForLogo;
    // Both are reopened so that the form starts from the stored values. Just kurum_ goes into edit
    // state here, ahead of the binding; logo_ follows when a picture is loaded or removed.
    ReopenDataSet(*kurum_);
    ReopenDataSet(*logo_);
    EnsureEdit(*kurum_);

    EDKurum = Editor(QStringLiteral("EDKurum"), kurum_, QStringLiteral("KURUM"), 250, this);
    EDTel = Editor(QStringLiteral("EDTel"), kurum_, QStringLiteral("TEL"), 50, this);
    EDFaks = Editor(QStringLiteral("EDFaks"), kurum_, QStringLiteral("FAKS"), 50, this);
    EDEmail = Editor(QStringLiteral("EDEmail"), kurum_, QStringLiteral("EMAIL"), 100, this);
    EDAdres = new QPlainTextEdit(this);
    EDAdres->setObjectName(QStringLiteral("EDAdres"));
    // Tab moves to the next field instead of being typed into the address.
    EDAdres->setTabChangesFocus(true);
    EDAdres->setFixedHeight(EDAdres->fontMetrics().lineSpacing() * 4 + 12);
    bindField(EDAdres, kurum_, QStringLiteral("ADRES"));
    EDWeb = Editor(QStringLiteral("EDWeb"), kurum_, QStringLiteral("WEB"), 100, this);
    EDPostaKodu =
        Editor(QStringLiteral("EDPostaKodu"), kurum_, QStringLiteral("POSTA_KODU"), 10, this);
    // As wide as ten digits, the field's maximum length, plus 16 pixels.
    EDPostaKodu->setMaximumWidth(EDPostaKodu->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    EDIl = Editor(QStringLiteral("EDIl"), kurum_, QStringLiteral("IL"), 50, this);
    EDIlce = Editor(QStringLiteral("EDIlce"), kurum_, QStringLiteral("ILCE"), 50, this);

    ImgLogo = new QLabel(this);
    ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
    ImgLogo->setFixedSize(160, 160);
    ImgLogo->setFrameShape(QFrame::StyledPanel);
    ImgLogo->setAlignment(Qt::AlignCenter);

    acLogoYukle = NamedAction(QStringLiteral("acLogoYukle"), QStringLiteral("Logo Yükle"), this);
    acLogoSil = NamedAction(QStringLiteral("acLogoSil"), QStringLiteral("Logo Sil"), this);
    acKaydet = NamedAction(QStringLiteral("acKaydet"), QStringLiteral("Kaydet"), this);
    acVazgec = NamedAction(QStringLiteral("acVazgec"), QStringLiteral("Vazgeç"), this);
    connect(acLogoYukle, &QAction::triggered, this, &TFrmKurumBilgileri::loadLogo);
    connect(acLogoSil, &QAction::triggered, this, &TFrmKurumBilgileri::dropLogo);
    connect(acKaydet, &QAction::triggered, this, &TFrmKurumBilgileri::save);
    connect(acVazgec, &QAction::triggered, this, &TFrmKurumBilgileri::cancel);

    auto *fields = new QFormLayout;
    fields->setLabelAlignment(Qt::AlignLeft);
    fields->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    fields->addRow(QStringLiteral("Kurum Adı"), EDKurum);
    fields->addRow(QStringLiteral("Telefon"), EDTel);
    fields->addRow(QStringLiteral("Faks"), EDFaks);
    fields->addRow(QStringLiteral("E-Mail"), EDEmail);
    fields->addRow(QStringLiteral("Adres"), EDAdres);
    fields->addRow(QStringLiteral("Web"), EDWeb);
    fields->addRow(QStringLiteral("Posta Kodu"), EDPostaKodu);
    fields->addRow(QStringLiteral("İl"), EDIl);
    fields->addRow(QStringLiteral("İlçe"), EDIlce);
    auto *logoColumn = new QVBoxLayout;
    logoColumn->addWidget(new QLabel(QStringLiteral("Kurum Logo"), this));
    logoColumn->addWidget(ImgLogo);
    logoColumn->addLayout(ActionRow({acLogoYukle, acLogoSil}, {}, this));
    logoColumn->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(logoColumn);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(top);
    layout->addStretch();
    layout->addLayout(ActionRow({}, {acKaydet, acVazgec}, this));
    resize(720, sizeHint().height());
    new EnterMovesFocus(this);
    showLogo();
}

// Covers the ways out that bypass save and cancel, such as Escape or the window's close button.
TFrmKurumBilgileri::~TFrmKurumBilgileri()
{
    CancelIfEditing(*kurum_);
    CancelIfEditing(*logo_);
}

// Draws from the data set and not from a file, so a picture that is loaded but not yet saved shows
// as well.
void TFrmKurumBilgileri::showLogo()
{
    QPixmap picture;
    picture.loadFromData(logo_->value(kLogo).toByteArray());
    // Data that is empty or not a picture leaves the pixmap null, and the label is cleared.
    // Otherwise the picture is fitted into 152 by 152, the label's 160 less 8: one of 400 by 200
    // becomes 152 by 76.
    ImgLogo->setPixmap(picture.isNull() ? QPixmap()
                                        : picture.scaled(ImgLogo->size() - QSize(8, 8),
                                                         Qt::KeepAspectRatio,
                                                         Qt::SmoothTransformation));
}

void TFrmKurumBilgileri::loadLogo()
{
    const QString path = ChooseOpenFile(QStringLiteral("Logo Yükle"), QStringLiteral("Png File (*.png)"));
    // An empty path means the file dialog was cancelled. Returning before EnsureEdit leaves logo_
    // untouched.
    if (path.isEmpty() || !QFile::exists(path))
        return;
    EnsureEdit(*logo_);
    LoadBlobFromFile(*logo_, kLogo, path);
    showLogo();
}

void TFrmKurumBilgileri::dropLogo()
{
    EnsureEdit(*logo_);
    // A null value of byte array type clears the field while keeping its type, and showLogo reads
    // it as empty bytes.
    logo_->setValue(kLogo, QVariant(QMetaType(QMetaType::QByteArray)));
    QFile::remove(gUserFolder + QStringLiteral("156324.png"));
    showLogo();
}

// A failed post keeps the form open with the entered values, so the user can correct them and try
// again; accept is reached after both posts succeed.
void TFrmKurumBilgileri::save()
{
    try {
        PostChecked(*kurum_);
        PostChecked(*logo_);
    } catch (const AppError &error) {
        DlgError(error.message());
        return;
    }
    accept();
}

// The pending edits are dropped before the dialog closes, so a later user of the shared data sets
// does not meet them.
void TFrmKurumBilgileri::cancel()
{
    CancelIfEditing(*kurum_);
    CancelIfEditing(*logo_);
    reject();
}

void ShowKurumBilgileri()
{
    TFrmKurumBilgileri form;
    form.exec();
}
