/*
 * Shows a modal countdown after a lost database connection and calls the given connector each time
 * it runs out. The timer drives everything: each tick lowers lTime, and at zero one attempt is
 * made, which either closes the dialog or starts a new countdown. ConnectionStatus is the shared
 * answer: it must be set before the dialog may close, and ShowReconnectDialog returns it.
 */
#include "FrmReConnectDialog.h"

#include "Dialogs.h"
#include "FormHelpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPointer<TFrmReConnectDialog> FrmReConnectDialog;

const QString kBaslik = QStringLiteral("Veri Tabanı Bağlantınız Kesildi..! ");
const QString kAciklama = QStringLiteral(
    "Veri Tabanı Bağlantısı Yeniden Kurulmaya Çalışılacak...\r\n\r\nProgramdan Çıkmak İçin "
    "\"Programı Kapat\" Butonuna Basınız.");

} // namespace

TFrmReConnectDialog::TFrmReConnectDialog(Connector connector, ReconnectTiming timing)
    : connector_(std::move(connector)), timing_(timing)
{
    setObjectName(QStringLiteral("FrmReConnectDialog"));
    auto *layout = new QVBoxLayout(clientArea());
    LblBaslik = new QLabel(kBaslik, this);
    LblBaslik->setObjectName(QStringLiteral("LblBaslik"));
    QFont bold = LblBaslik->font();
    bold.setBold(true);
    LblBaslik->setFont(bold);
    LblAciklama = new QLabel(LineFeedText(kAciklama), this);
    LblAciklama->setObjectName(QStringLiteral("LblAciklama"));
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    // The bar's range equals the countdown, so lTime can be used as its value directly.
    PB->setMaximum(RetrySeconds);
    PB->setTextVisible(true);
    Ac_Terminate = new QAction(QStringLiteral("Programı Kapat"), this);
    Ac_Terminate->setObjectName(QStringLiteral("Ac_Terminate"));
    auto *button = new QPushButton(Ac_Terminate->text(), this);
    button->setObjectName(QStringLiteral("BtnTerminate"));
    connect(button, &QPushButton::clicked, Ac_Terminate, &QAction::trigger);
    layout->addWidget(LblBaslik);
    layout->addWidget(LblAciklama);
    layout->addWidget(PB);
    layout->addWidget(button, 0, Qt::AlignRight);

    TmrReTry = new QTimer(this);
    TmrReTry->setObjectName(QStringLiteral("TmrReTry"));
    TmrReTry->setInterval(timing_.tickMs);
    connect(TmrReTry, &QTimer::timeout, this, &TFrmReConnectDialog::TmrReTryTimer);
    connect(Ac_Terminate, &QAction::triggered, this, [this] {
        TmrReTry->stop();
        // Set before close, since reject refuses to close the dialog while the status is
        // NotConnected.
        ConnectionStatus = UserClosed;
        close();
    });
}

void TFrmReConnectDialog::reject()
{
    if (ConnectionStatus != NotConnected)
        TFormDxSkinModal1::reject();
}

bool TFrmReConnectDialog::TryReconnect()
{
    try {
        // An exception from the connector counts as a failed attempt, so the countdown goes on.
        return connector_();
    } catch (...) {
        return false;
    }
}

void TFrmReConnectDialog::SetReconnectStatus(const QString &text)
{
    PB->setFormat(text);
    emit reconnectStatusChanged(text);
    // Draws the text and handles waiting clicks, so ConnectionStatus may have changed when this
    // returns; callers check it afterwards.
    QCoreApplication::processEvents();
}

void TFrmReConnectDialog::showResult(const QString &text, const QColor &colour)
{
    PB->setStyleSheet(QStringLiteral("QProgressBar { color: %1; }").arg(colour.name()));
    SetReconnectStatus(text);
    repaint();
    // Blocks the thread to keep the result readable; clicks made meanwhile wait for the next event
    // processing.
    QThread::msleep(timing_.resultPauseMs);
    PB->setStyleSheet({});
}

void TFrmReConnectDialog::TmrReTryTimer()
{
    // Every status lets pending input run, so "Programı Kapat" may have been
    // pressed by the time each step returns; the user's answer stands.
    --lTime;
    PB->setValue(lTime);
    SetReconnectStatus(QStringLiteral("Otomatik Bağlantı Kurulmasına ") + QString::number(lTime) +
                       QStringLiteral("sn Kaldı.."));
    // From 10, nine ticks show 9 down to 1 and return here; the tenth reaches 0 and goes on to the
    // attempt.
    if (lTime > 0 || ConnectionStatus == UserClosed)
        return;
    // Stopped so that no further tick can enter this method while the attempt and its messages
    // handle events.
    TmrReTry->stop();
    SetReconnectStatus(QStringLiteral("Yeniden Bağlantı Kuruluyor Lütfen Bekleyin..."));
    if (ConnectionStatus == UserClosed)
        return;
    if (TryReconnect()) {
        ConnectionStatus = Connected;
        showResult(QStringLiteral("Bağlantı Kuruldu.. Programa Geri Dönülüyor.."),
                   QColor(0, 128, 0));
        close();
        return;
    }
    showResult(QStringLiteral("Bağlantı Kurulamadı..! Tekrar Denenecek.."), QColor(226, 37, 51));
    // Without this check the timer would start again after the user has ended the dialog.
    if (ConnectionStatus == UserClosed)
        return;
    lTime = RetrySeconds;
    TmrReTry->start();
}

int ShowReconnectDialog(TFrmReConnectDialog::Connector connector, ReconnectTiming timing)
{
    TFrmReConnectDialog *dialog = OpenFormOnce(FrmReConnectDialog, std::move(connector), timing);
    // The countdown, bar and status are reset before each run, so nothing carries over from an
    // earlier one.
    dialog->setWindowTitle(applicationTitle());
    dialog->PB->setFormat({});
    dialog->PB->setValue(0);
    dialog->ConnectionStatus = TFrmReConnectDialog::NotConnected;
    dialog->lTime = TFrmReConnectDialog::RetrySeconds;
    dialog->TmrReTry->start();
    dialog->exec();
    // Read before FreeFormVar gives up the dialog.
    const int status = dialog->ConnectionStatus;
    FreeFormVar(FrmReConnectDialog);
    return status;
}
