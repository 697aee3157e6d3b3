#pragma once

#include "TFormDxSkinModal1.h"

#include <QTextBrowser>
#include <QUrl>

#include <functional>

class QAction;
class QPushButton;

// Shows a downloaded page as it is: no scripts, no pictures or style sheets
// fetched from anywhere, and links left to the caller.
class WhatsNewBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit WhatsNewBrowser(QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;
};

// The list of changes of a new update, with the choice to install it.
class TfrmPimvarCliWhatsNew : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TfrmPimvarCliWhatsNew(const QString &address);

    WhatsNewBrowser *wb1;
    QPushButton *BtnYukle;
    QPushButton *BtnKapat;
    QAction *acYuklemedenCik;
};

// Links of the list open in the user's own browser; tests put a fake here.
void SetWhatsNewLinkOpener(std::function<bool(const QUrl &)> opener);

// True only when the user chose "&Yükle".
bool ConfirmWhatsNew(const QString &address);
