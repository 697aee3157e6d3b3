/*
 * Runs a modal dialog over a row that the derived class has put into editing. Buttons trigger
 * actions, actions run their methods under RunGuarded(), and saving goes through the derived
 * class's save(), which decides whether the dialog may close. The derived class calls setFields()
 * once its editors exist, as the constructor makes the buttons but no layout.
 */
#include "SupplementaryDialog.h"

#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "EnterMovesFocus.h"
#include "FormHelpers.h"
#include "SqlRunner.h"
#include "SupplementaryHooks.h"
#include "TFrmEkUygulamalar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SupplementaryDialog::SupplementaryDialog(TFrmEkUygulamalar *screen, SqlDataSet *record, bool add,
                                         const QString &title)
    : TFormDxSkinModal1(ParentRule::Given, screen), screen_(screen), record_(record), add_(add)
{
    setWindowTitle(add ? QStringLiteral("Ekle") : QStringLiteral("Düzelt"));
    LblCapt->setText(title);
    AcKaydet = new QAction(QStringLiteral("Kaydet"), this);
    AcKaydet->setObjectName(QStringLiteral("AcKaydet"));
    AcVazgec = new QAction(QStringLiteral("Vazgeç"), this);
    AcVazgec->setObjectName(QStringLiteral("AcVazgec"));
    BtnKaydet = new QPushButton(AcKaydet->text(), this);
    BtnKaydet->setObjectName(QStringLiteral("BtnKaydet"));
    BtnVazgec = new QPushButton(AcVazgec->text(), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    connect(BtnKaydet, &QPushButton::clicked, AcKaydet, &QAction::trigger);
    connect(BtnVazgec, &QPushButton::clicked, AcVazgec, &QAction::trigger);
    connect(AcKaydet, &QAction::triggered, this,
            [this] { RunGuarded([this] { AcKaydetExecute(); }); });
    connect(AcVazgec, &QAction::triggered, this,
            [this] { RunGuarded([this] { AcVazgecExecute(); }); });
}

void SupplementaryDialog::setFields(QLayout *fields)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnKaydet);
    buttons->addWidget(BtnVazgec);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(fields);
    // Spare height stays below the fields, not between their rows.
    layout->addStretch();
    layout->addLayout(buttons);
    new EnterMovesFocus(this);
}

// SqlError is caught ahead of AppError so that a repeated key can get its own text. Posts after
// the one that throws do not run, and other exception types pass through.
bool SupplementaryDialog::postTelling(const std::function<void()> &posts,
                                      const QString &duplicateText, QWidget *focus)
{
    try {
        posts();
        return true;
    } catch (const SqlError &e) {
        DlgError(e.isUniqueViolation() ? duplicateText : e.message());
    } catch (const AppError &e) {
        DlgError(e.message());
    }
    FocusIfCan(focus);
    return false;
}

// Whichever way the modal loop ended, an edit still open is dropped before the caller goes on.
int SupplementaryDialog::run()
{
    const int result = RunSupplementaryModal(*this);
    cancelEdits();
    return result;
}

bool SupplementaryDialog::AcKaydetExecute()
{
    if (!save())
        return false;
    accept();
    return true;
}

void SupplementaryDialog::cancelEdits()
{
    CancelIfEditing(*record_);
}

// Calls the base reject(), because this class's own would lead back here without end.
void SupplementaryDialog::AcVazgecExecute()
{
    cancelEdits();
    TFormDxSkinModal1::reject();
}

// QDialog sends Escape and the window's close here too. After a yes it returns at once, so a
// failed save leaves the dialog open with its edits.
void SupplementaryDialog::reject()
{
    if (record_->isEditing() &&
        DlgAsk(QStringLiteral("Çıkış İşlemi"),
               QStringLiteral("Yaptığınız değişiklikler henüz kayıt edilmemiştir.\nKayıt Edilsin "
                              "Mi ?")) == mrYes) {
        RunGuarded([this] { AcKaydetExecute(); });
        return;
    }
    AcVazgecExecute();
}
