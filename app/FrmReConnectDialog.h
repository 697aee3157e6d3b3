#pragma once

#include "Reconnect.h"
#include "TFormDxSkinModal1.h"

#include <functional>

class QProgressBar;
class QTimer;

// Counts down to the next reconnect attempt and retries until the connection
// is back or the user ends the program.
class TFrmReConnectDialog : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    enum Status
    {
        NotConnected = -1,
        Connected = 1,
        UserClosed = 2,
    };
    static constexpr int RetrySeconds = 10;

    using Connector = std::function<bool()>;
    TFrmReConnectDialog(Connector connector, ReconnectTiming timing);

    QLabel *LblBaslik;
    QLabel *LblAciklama;
    QProgressBar *PB;
    QTimer *TmrReTry;
    QAction *Ac_Terminate;

    int lTime = RetrySeconds;
    int ConnectionStatus = NotConnected;

    bool TryReconnect();
    void SetReconnectStatus(const QString &text);

    // Escape and the window's close box are no answer: only the connection
    // or "Programı Kapat" ends the dialog.
    void reject() override;

signals:
    void reconnectStatusChanged(const QString &text);

private:
    void TmrReTryTimer();
    void showResult(const QString &text, const QColor &colour);

    Connector connector_;
    ReconnectTiming timing_;
};

// Shows the dialog modally and returns its final ConnectionStatus.
int ShowReconnectDialog(TFrmReConnectDialog::Connector connector, ReconnectTiming timing = {});
