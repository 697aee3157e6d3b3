/*
 * Builds the tab page with the payroll period box and hands that box to the screen, which keeps
 * using it through its own pointer. Pressing the calculate button checks the lock and the write
 * permission, stores the typed date and reopens the screen, so the new figures come from the
 * stored period and not from the box. The install function puts this page and the 2022 page in
 * front of whatever page factory was registered before.
 */
#include "TopluIsPage.h"

#include "AppExceptionHandler.h"
#include "CollectiveAgreement.h"
#include "DateEdit.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "EkFF2022Page.h"
#include "ServiceArticles.h"
#include "Session.h"
#include "TFrmFiyatFarkiHizmet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kDonem =
    QStringLiteral("Brüt ücretin hesaplanmasında esas alınacak asgari ücret tarihini giriniz.");

QToolButton *namedButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    return button;
}

} // namespace

TopluIsPage::TopluIsPage(TFrmFiyatFarkiHizmet &form) : form_(form)
{
    lbDonem = new QLabel(QStringLiteral("Dönem"), this);
    lbDonem->setObjectName(QStringLiteral("lbDonem"));
    dtDonem = new DateEdit(this);
    dtDonem->setObjectName(QStringLiteral("dtDonem"));
    lbDonem->setBuddy(dtDonem);
    // The box stays a child of this page; the screen only borrows the pointer, so it must not be
    // used after the page is gone.
    form.dtDonem = dtDonem;
    btnDonem = namedButton("btnDonem", QStringLiteral("?"), this);
    btnDonem->setToolTip(kDonem);
    btnDonemHesapla = namedButton("btnDonemHesapla", QStringLiteral("Hesapla"), this);
    connect(btnDonem, &QToolButton::clicked, this, [] { DlgInfo(kDonem); });
    connect(btnDonemHesapla, &QToolButton::clicked, this,
            [this] { RunGuarded([&] { donemHesapla(); }); });

    // Until the payroll is computed here the TİS amount is typed in the
    // result panel; the page says where.
    auto *hint = new QLabel(QStringLiteral("Bordro bu sürümde henüz hesaplanmıyor. TİS tutarını "
                                           "alttaki TİS kutusunun sağ tık menüsünden \"TİS Elle "
                                           "Giriş Yap\" ile giriniz."),
                            this);
    hint->setObjectName(QStringLiteral("lblBordroNotu"));
    hint->setWordWrap(true);

    auto *period = new QHBoxLayout;
    period->addWidget(lbDonem);
    period->addWidget(dtDonem);
    period->addWidget(btnDonem);
    period->addWidget(btnDonemHesapla);
    period->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addWidget(hint);
    layout->addStretch(1);
}

// The period is the payment's: a locked payment or an archived file keeps it.
void TopluIsPage::donemHesapla()
{
    // The check shows its own message, so the handler leaves without another one.
    if (TdmDosya *dm = TdmDosya::instance(); dm && dm->WarnIfLockedOrArchived())
        return;
    if (!form_.mayWrite())
        return;
    // A tool button takes no focus on a click, so the text may still be half entered; it has to be
    // finished before the date is read.
    dtDonem->finishTyping();
    const QDate period = dtDonem->date();
    if (!period.isValid()) {
        DlgWarning(kDonem);
        return;
    }
    // Storing comes first because reopening computes from the stored period.
    StorePayrollPeriod(gHakedisID, period);
    form_.Open(1);
}

void InstallCollectiveAgreementArticles()
{
    ServiceArticles articles = CurrentServiceArticles();
    // The earlier factory is copied before the field is overwritten; asking the field itself
    // inside the lambda would make it call itself.
    const auto earlierPage = articles.page;
    articles.page = [earlierPage](TFrmFiyatFarkiHizmet &form, int tab) -> QWidget * {
        if (tab == TabTopluIs && RulesOf(form.variant()).payrollPeriod)
            return new TopluIsPage(form);
        if (tab == TabEkFF2022 && RulesOf(form.variant()).pensionerDeduction)
            return new EkFF2022Page(form);
        // Other tabs, and these two when the variant's rules lack them, fall through to the
        // earlier factory; with none, the null tells the screen there is no page.
        return earlierPage ? earlierPage(form, tab) : nullptr;
    };
    SetServiceArticles(articles);
}
