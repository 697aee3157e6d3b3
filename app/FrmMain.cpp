#include "FrmMain.h"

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
