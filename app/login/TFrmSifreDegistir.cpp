/*
 * Lets the logged-in user replace his own password after typing the current one and the new one
 * twice. The form holds no rules itself: acTamamExecute() passes the three texts to
 * ChangeOwnPassword(), which checks and stores them and names the field at fault. The dialog
 * closes with a success message only when no problem comes back; otherwise it stays open for
 * another try.
 */
#include "TFrmSifreDegistir.h"

#include "ActionButton.h"
#include "AppError.h"
#include "Dialogs.h"
#include "EnterMovesFocus.h"
#include "FormHelpers.h"
#include "Session.h"
#include "UserAccounts.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLineEdit *PasswordEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // The same limit of 50 as the password field of the user record dialog, so a password set in
    // one can be typed in full in the other.
    edit->setMaxLength(50);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

TFrmSifreDegistir::TFrmSifreDegistir()
{
    setObjectName(QStringLiteral("FrmSifreDegistir"));
    setWindowTitle(QStringLiteral("Kullanıcı Şifre Değiştir"));
    new EnterMovesFocus(this);

    // For display only; ChangeOwnPassword() finds the row by gUserID, not by this name.
    LblUserName = new QLabel(gUserName, this);
    LblUserName->setObjectName(QStringLiteral("LblUserName"));
    EDMevcutSifre = PasswordEdit(QStringLiteral("EDMevcutSifre"), this);
    EDYeniSifre = PasswordEdit(QStringLiteral("EDYeniSifre"), this);
    EDYeniSifreTekrar = PasswordEdit(QStringLiteral("EDYeniSifreTekrar"), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı"), LblUserName);
    form->addRow(QStringLiteral("Mevcut Şifre"), EDMevcutSifre);
    form->addRow(QStringLiteral("Yeni Şifre"), EDYeniSifre);
    form->addRow(QStringLiteral("Yeni Şifre (Tekrar)"), EDYeniSifreTekrar);

    acTamam = new QAction(QStringLiteral("&Tamam"), this);
    acTamam->setObjectName(QStringLiteral("acTamam"));
    connect(acTamam, &QAction::triggered, this, &TFrmSifreDegistir::acTamamExecute);
    auto *buttons = ActionRow({}, {acTamam, acClose}, this);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void TFrmSifreDegistir::acTamamExecute()
{
    PasswordChangeProblem problem;
    try {
        problem = ChangeOwnPassword(EDMevcutSifre->text(), EDYeniSifre->text(),
                                    EDYeniSifreTekrar->text());
    } catch (const AppError &e) {
        // A database error leaves the dialog open with the typed texts, and no field is focused
        // because none is at fault.
        DlgError(e.message());
        return;
    }
    // Each problem puts the focus on its own field and returns; only None leaves the switch and
    // reaches the success message below.
    switch (problem.field) {
    case PasswordChangeProblem::Current:
        DlgWarning(problem.message);
        FocusIfCan(EDMevcutSifre);
        return;
    case PasswordChangeProblem::New:
        DlgWarning(problem.message);
        FocusIfCan(EDYeniSifre);
        return;
    case PasswordChangeProblem::Repeat:
        DlgWarning(problem.message);
        FocusIfCan(EDYeniSifreTekrar);
        return;
    case PasswordChangeProblem::None:
        break;
    }
    DlgInfo(QStringLiteral("Şifreniz Başarıyla Değiştirilmiştir."));
    accept();
}

void ShowSifreDegistir()
{
    TFrmSifreDegistir form;
    // exec() blocks until the dialog closes, so the form can live on the stack. Its result is not
    // needed, as the password is already stored by then.
    form.exec();
}
