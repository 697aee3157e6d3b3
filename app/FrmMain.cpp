#include "FrmMain.h"

#include "DmDosya.h"
#include "TdmStyles.h"
#include "TzqFormStorage.h"
#include "UserFolder.h"

#include <QCloseEvent>

#include <QCoreApplication>
#include <QLabel>
#include <QSqlDatabase>
#include <QStatusBar>

TFrmMain::TFrmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Tarvelo"));
    auto *logo = new QLabel(QStringLiteral("Tarvelo"), this);
    logo->setObjectName(QStringLiteral("ImgLogo"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(QStringLiteral("font-size: 36pt; color: #9fb3cc;"));
    setCentralWidget(logo);
    connectionLabel_ = new QLabel(this);
    connectionLabel_->setObjectName(QStringLiteral("LblBaglanti"));
    versionLabel_ = new QLabel(QCoreApplication::applicationVersion(), this);
    versionLabel_->setObjectName(QStringLiteral("LblVersiyon"));
    statusBar()->addWidget(connectionLabel_, 1);
    statusBar()->addPermanentWidget(versionLabel_);
    resize(1024, 700);
    if (TdmStyles *styles = TdmStyles::instance())
        styles->setMainWindow(this, this);
    PrepareUserFolder();
    new TzqFormStorage(this, UserFolderIniPath());
    if (TdmDosya *dm = TdmDosya::instance())
        dm->setHost(this);
}

TFrmMain::~TFrmMain()
{
    if (TdmDosya *dm = TdmDosya::instance())
        dm->setHost(nullptr);
    if (TdmStyles *styles = TdmStyles::instance())
        styles->setMainWindow(nullptr, nullptr);
}

void TFrmMain::applyMainWindowSkin(const MainWindowSkin &skin)
{
    if (!skin.windowColor.isValid())
        return;
    QPalette p = centralWidget()->palette();
    p.setColor(QPalette::Window, skin.windowColor);
    centralWidget()->setPalette(p);
    centralWidget()->setAutoFillBackground(true);
}

void TFrmMain::initMain()
{
    const QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
    connectionLabel_->setText(QStringLiteral("Sunucu: %1  Veritabanı: %2")
                                  .arg(db.hostName().isEmpty() ? QStringLiteral("yerel")
                                                               : db.hostName(),
                                       db.databaseName()));
}

void TFrmMain::SetLogoPos()
{
    versionLabel_->setVisible(true);
}

void TFrmMain::closeEvent(QCloseEvent *event)
{
    ClearUserFolderOnClose();
    QMainWindow::closeEvent(event);
}
