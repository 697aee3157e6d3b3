/*
 * Shows an installation and drives it with two single-shot timers. The first runs the installer,
 * whose signals fill the status line, the log and the bar; the outcome then sets the delay of the
 * second, which closes the window. A close, by timer or from outside, ends in closeEvent, and the
 * main program is started again from there.
 */
#include "TfrmPimvarMain.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

TfrmPimvarMain::TfrmPimvarMain(PimvarInstaller &installer, QString restartProgram,
                               Starter startProgram)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      installer_(installer), restartProgram_(std::move(restartProgram)),
      startProgram_(std::move(startProgram))
{
    setObjectName(QStringLiteral("frmPimvarMain"));
    setWindowTitle(QStringLiteral("Otomatik Güncelleme Modülü"));
    resize(520, 360);

    auto *caption = new QLabel(QStringLiteral("Otomatik Güncelleme Modülü"), this);
    caption->setObjectName(QStringLiteral("PnlCapt"));
    QFont bold = caption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    caption->setFont(bold);
    lblStatus = new QLabel(QStringLiteral("Lütfen Bekleyiniz..."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    lbLog = new QListWidget(this);
    lbLog->setObjectName(QStringLiteral("lbLog"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(lblStatus);
    layout->addWidget(ProgressBar1);
    layout->addWidget(lbLog, 1);

    connect(&installer_, &PimvarInstaller::statusShown, lblStatus, &QLabel::setText);
    connect(&installer_, &PimvarInstaller::logged, this, [this](const QString &text) {
        lbLog->addItem(text);
        lbLog->scrollToBottom();
    });
    connect(&installer_, &PimvarInstaller::progressed, ProgressBar1, &QProgressBar::setValue);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    // The half second lets the event loop show the window before the installation occupies the GUI
    // thread.
    Timer1->start();
}

void TfrmPimvarMain::Timer1Timer()
{
    Timer1->stop();
    installer_.ExtractPackage();
    // Read after the run because it depends on the outcome: 2000 ms on success, otherwise 3000 ms.
    Timer2->setInterval(installer_.restartDelayMs());
    // A close handled during the run may already have restarted the program; then no further close
    // is scheduled.
    if (!restarted_)
        Timer2->start();
}

void TfrmPimvarMain::Timer2Timer()
{
    Timer2->stop();
    close();
}

void TfrmPimvarMain::restartMainProgram()
{
    if (restarted_ || restartProgram_.isEmpty())
        return;
    // Set before the call, so that a repeated close event cannot start a second copy.
    restarted_ = true;
    startProgram_(restartProgram_);
}

void TfrmPimvarMain::closeEvent(QCloseEvent *event)
{
    // Besides cancelling an unzip, a close before the first timer fires must keep the installation
    // from starting at all.
    installer_.cancel();
    Timer1->stop();
    Timer2->stop();
    restartMainProgram();
    event->accept();
}
