/*
 * Shows the modal login dialog and turns the outcome of AttemptLogin into a message, a move of the
 * focus or the closing of the dialog. ShowLogin opens the form, runs it and reads loginResult
 * before it frees the form. A refused attempt leaves the dialog open for another try.
 * gLoginForUserChange is read when the dialog is shown and reset once it has closed, so it must be
 * set before ShowLogin is called.
 */
#include "TFrmGiris.h"

#include "AppError.h"
#include "CaptionDragger.h"
#include "CaptionStyle.h"
#include "Dialogs.h"
#include "FormHelpers.h"
#include "MainWindowGlobals.h"
#include "Session.h"
#include "SkinGlobals.h"
#include "UserLogin.h"

#include <QAction>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kEmptyName = QStringLiteral("Lütfen Kullanıcı Adınızı Girin");
const QString kWrongCredentials =
    QStringLiteral("Kullanıcı Adı veya Şifre Hatalı. Lütfen Bilgilerinizi Kontrol Ediniz.");

// A QPointer becomes null by itself when the form is destroyed, so it does not dangle.
QPointer<TFrmGiris> FrmGiris;

// The text is copied once and only the click is linked, so a later change of the action's text or
// enabled state does not show on the button.
QPushButton *ActionButton(QAction *action, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(action->text(), parent);
    button->setObjectName(objectName);
    // Enter is the dialog's own business (see keyPressEvent), not a button's.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace

TFrmGiris::TFrmGiris(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmGiris"));
    setWindowTitle(QStringLiteral("Tarvelo"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    PnlCapt = new QFrame(this);
    PnlCapt->setObjectName(QStringLiteral("PnlCapt"));
    auto *captionLayout = new QHBoxLayout(PnlCapt);
    LblCapt = new QLabel(QStringLiteral("Tarvelo\nKullanıcı Giriş Ekranı"), PnlCapt);
    LblCapt->setObjectName(QStringLiteral("LblCapt"));
    LblCapt->setTextFormat(Qt::PlainText);
    QFont bold = LblCapt->font();
    bold.setBold(true);
    LblCapt->setFont(bold);
    captionLayout->addWidget(LblCapt);
    layout->addWidget(PnlCapt);
    auto *dragger = new CaptionDragger(this);
    dragger->addHandle(PnlCapt);
    dragger->addHandle(LblCapt);

    auto *fields = new QFormLayout;
    fields->setContentsMargins(12, 12, 12, 0);
    EDUserName = new QLineEdit(this);
    EDUserName->setObjectName(QStringLiteral("EDUserName"));
    EDUserName->setMaxLength(50);
    EDPass = new QLineEdit(this);
    EDPass->setObjectName(QStringLiteral("EDPass"));
    EDPass->setMaxLength(50);
    EDPass->setEchoMode(QLineEdit::Password);
    fields->addRow(QStringLiteral("Kullanıcı Adı"), EDUserName);
    fields->addRow(QStringLiteral("Şifre"), EDPass);
    layout->addLayout(fields);

    acTamam = new QAction(QStringLiteral("&Tamam"), this);
    acTamam->setObjectName(QStringLiteral("acTamam"));
    connect(acTamam, &QAction::triggered, this, &TFrmGiris::acTamamExecute);
    acVazgec = new QAction(QStringLiteral("&Vazgeç"), this);
    acVazgec->setObjectName(QStringLiteral("acVazgec"));
    connect(acVazgec, &QAction::triggered, this, &TFrmGiris::acVazgecExecute);
    addActions({acTamam, acVazgec});

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 8, 12, 12);
    buttons->addStretch();
    BtnTamam = ActionButton(acTamam, QStringLiteral("BtnTamam"), this);
    BtnVazgec = ActionButton(acVazgec, QStringLiteral("BtnVazgec"), this);
    buttons->addWidget(BtnTamam);
    buttons->addWidget(BtnVazgec);
    layout->addLayout(buttons);
}

void TFrmGiris::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set again on every show. With a name to offer the focus goes straight to the password,
    // otherwise to the name.
    EDUserName->setText(LoginNameToOffer(gLoginForUserChange));
    FocusIfCan(EDUserName->text().trimmed().isEmpty() ? EDUserName : EDPass);
}

void TFrmGiris::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Enter submits only from the password field; from the name field it just moves on to the
    // password.
    if (focusWidget() == EDPass)
        acTamam->trigger();
    // A successful login has already hidden the dialog, and then there is no focus to move.
    if (isVisible())
        focusNextChild();
    event->accept();
}

void TFrmGiris::acTamamExecute()
{
    // AppError is caught here because an exception must not leave a slot and run through Qt's
    // event handling. The dialog stays open afterwards.
    try {
        const LoginAttempt attempt = AttemptLogin(EDUserName->text(), EDPass->text());
        switch (attempt.outcome) {
        case LoginAttempt::EmptyName:
            ErrorBox(kEmptyName);
            FocusIfCan(EDUserName);
            break;
        // Nothing is shown for this outcome; the dialog just stays open.
        case LoginAttempt::Incomplete:
            break;
        case LoginAttempt::DirectoryRefused:
            DlgError(attempt.directoryError);
            FocusIfCan(EDPass);
            break;
        case LoginAttempt::DirectoryCancelled:
            FocusIfCan(EDPass);
            break;
        case LoginAttempt::WrongCredentials:
            DlgWarning(kWrongCredentials);
            FocusIfCan(EDPass);
            break;
        case LoginAttempt::LoggedIn:
            loginResult_ = true;
            accept();
            break;
        }
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

void TFrmGiris::acVazgecExecute()
{
    // Escape reaches reject() without coming through here, and the result is then still false from
    // its initial value.
    loginResult_ = false;
    reject();
}

bool ShowLogin()
{
    OpenFormOnce(FrmGiris);
    if (gDebugMode)
        DlgInfo(QStringLiteral("14-2"));
    ApplyCaptionStyle(FrmGiris->PnlCapt, FrmGiris->LblCapt, SkinIndex(), false);
    FrmGiris->exec();
    const bool loggedIn = FrmGiris->loginResult();
    FreeFormVar(FrmGiris);
    // Cleared after success and cancel alike, or the next login would still count as a change of
    // user.
    gLoginForUserChange = false;
    if (!loggedIn) {
        // Queued, so a refusal at start-up, before the message loop runs,
        // still ends the program as soon as the loop starts.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
        return false;
    }
    // Reached only after a login, when the form is already freed.
    OpenLastFile();
    return true;
}
