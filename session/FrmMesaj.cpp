/*
 * Builds a modal attention box whose heading, message, checkbox and button are laid out once in
 * the constructor. Both entry points obtain the form through OpenFormOnce, adjust it if needed,
 * block in exec() and then release it through FreeFormVar, so the texts and the checkbox are set
 * before exec(). The button only triggers acTamam, and that action's handler decides whether a
 * setting is written before it closes the form.
 */
#include "FrmMesaj.h"

#include "AppError.h"
#include "Dialogs.h"
#include "FormHelpers.h"
#include "SettingsStore.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when the form is destroyed, so it never dangles between two
// calls.
QPointer<TfrmMesaj> frmMesaj;

const QString kDikkat = QStringLiteral("DİKKAT !");

} // namespace

TfrmMesaj::TfrmMesaj()
{
    setObjectName(QStringLiteral("frmMesaj"));
    setWindowTitle(kDikkat);
    auto *layout = new QVBoxLayout(clientArea());
    LblBaslik = new QLabel(kDikkat, this);
    LblBaslik->setObjectName(QStringLiteral("LblBaslik"));
    QFont heading = LblBaslik->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    LblBaslik->setFont(heading);
    LblBaslik->setStyleSheet(QStringLiteral("color: #c0392b;"));
    LblMesaj = new QLabel(
        QStringLiteral("Sözleşme Bedeli ve Birim fiyat Teklif Cetvelindeki Tutar Örtüşmüyor !"),
        this);
    LblMesaj->setObjectName(QStringLiteral("LblMesaj"));
    LblMesaj->setWordWrap(true);
    cbGosterme = new QCheckBox(QStringLiteral("Bir Daha Gösterme"), this);
    cbGosterme->setObjectName(QStringLiteral("cbGosterme"));
    acTamam = new QAction(QStringLiteral("Tamam"), this);
    acTamam->setObjectName(QStringLiteral("acTamam"));
    auto *tamam = new QPushButton(acTamam->text(), this);
    tamam->setObjectName(QStringLiteral("BtnTamam"));
    tamam->setDefault(true);
    connect(tamam, &QPushButton::clicked, acTamam, &QAction::trigger);
    connect(acTamam, &QAction::triggered, this, &TfrmMesaj::acTamamExecute);

    layout->addWidget(LblBaslik, 0, Qt::AlignHCenter);
    layout->addWidget(LblMesaj);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cbGosterme);
    bottom->addStretch();
    bottom->addWidget(tamam);
    layout->addLayout(bottom);
}

void TfrmMesaj::acTamamExecute()
{
    // isHidden() reports an explicit hide, which only ShowAttentionMessage does here; such a
    // message must not change the stored choice.
    if (cbGosterme->isHidden()) {
        close();
        return;
    }
    try {
        // Written on each confirmation, not only when the box is ticked: ticked stores 2, unticked
        // stores 1.
        WriteSettingInt(QStringLiteral("SOZLESMEKALEMUYARI"), cbGosterme->isChecked() ? 2 : 1,
                        ScopeFile, 0, 0);
    } catch (const AppError &e) {
        // A failed write is reported but does not keep the user in the window.
        DlgError(e.message());
    }
    close();
}

void ShowDikkatMesaji()
{
    TfrmMesaj *form = OpenFormOnce(frmMesaj);
    form->exec();
    FreeFormVar(frmMesaj);
}

void ShowAttentionMessage(const QString &text)
{
    TfrmMesaj *form = OpenFormOnce(frmMesaj);
    form->LblMesaj->setText(text);
    form->cbGosterme->setVisible(false);
    form->exec();
    FreeFormVar(frmMesaj);
}
