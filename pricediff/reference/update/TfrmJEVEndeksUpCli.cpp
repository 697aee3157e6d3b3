/*
 * Runs one reference-data update at a time and shows its progress in a window. UpdateReferenceData
 * builds the update from the shared environment and registers its window while run() is under way.
 * Signals of the update feed the labels, the memo and the bar meanwhile. Once run() returns, the
 * log is written and the outcome reported.
 */
#include "TfrmJEVEndeksUpCli.h"

#include "Dialogs.h"
#include "MainWindowGlobals.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

ReferenceUpdateEnvironment &environment()
{
    static ReferenceUpdateEnvironment env;
    return env;
}

// QPointer turns null by itself should the window be destroyed while still registered.
QPointer<TfrmJEVEndeksUpCli> &runningWindow()
{
    static QPointer<TfrmJEVEndeksUpCli> window;
    return window;
}

} // namespace

TfrmJEVEndeksUpCli::TfrmJEVEndeksUpCli(ReferenceDataUpdate &update, QLabel *statusPanel)
    : TFormDxSkinModal1(ParentRule::Given), update_(update), statusPanel_(statusPanel)
{
    setObjectName(QStringLiteral("frmJEVEndeksUpCli"));
    setWindowTitle(QStringLiteral("Endeks Güncelleme"));
    LblCapt->setText(QStringLiteral("Endeks Güncelleme"));
    resize(453, 363);

    lblMesaj = new QLabel(this);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    lblMesaj->setAlignment(Qt::AlignCenter);
    lblMesaj->setWordWrap(true);
    pbar1 = new QProgressBar(this);
    pbar1->setObjectName(QStringLiteral("pbar1"));
    pbar1->setTextVisible(false);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    statusbar = new QStatusBar(this);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    statusbar->setSizeGripEnabled(false);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(lblMesaj);
    layout->addWidget(pbar1);
    layout->addWidget(Memo1, 1);
    layout->addWidget(statusbar);

    connect(&update_, &ReferenceDataUpdate::statusShown, this, [this](const QString &text) {
        lblMesaj->setText(text);
        statusbar->showMessage(text);
        // The label belongs to the caller and may be gone before the run ends, hence the guarded
        // pointer.
        if (statusPanel_)
            statusPanel_->setText(text);
    });
    connect(&update_, &ReferenceDataUpdate::messageAdded, Memo1, &QPlainTextEdit::appendPlainText);
    connect(&update_, &ReferenceDataUpdate::transferStarted, this, [this](qint64 total) {
        // QProgressBar counts in int, so the total is clamped: -1 becomes 0 and 3000000000 becomes
        // INT_MAX.
        pbar1->setMaximum(int(qBound<qint64>(0, total, qint64(INT_MAX))));
        pbar1->setValue(0);
    });
    connect(&update_, &ReferenceDataUpdate::transferProgress, this, [this](qint64 received) {
        pbar1->setValue(int(qMin<qint64>(received, pbar1->maximum())));
    });
    connect(&update_, &ReferenceDataUpdate::transferEnded, this, [this] { pbar1->setValue(0); });
}

void TfrmJEVEndeksUpCli::closeEvent(QCloseEvent *event)
{
    // Declining the question keeps both the window and the download; agreeing cancels the update
    // before the close is accepted.
    if (update_.busy()) {
        if (DlgConfirm(QStringLiteral("İşlem iptal edilsin mi ")) != mrYes) {
            event->ignore();
            return;
        }
        update_.cancel();
    }
    event->accept();
}

// Sends a dialog's dismissal through closeEvent and its question. closeEvent accepts without
// calling its base, so it does not come back here.
void TfrmJEVEndeksUpCli::reject()
{
    close();
}

void SetReferenceUpdateEnvironment(ReferenceUpdateEnvironment newEnvironment)
{
    environment() = std::move(newEnvironment);
}

QLabel *ReferenceUpdateStatusPanel()
{
    return environment().statusPanel ? environment().statusPanel() : nullptr;
}

TfrmJEVEndeksUpCli *RunningReferenceUpdateWindow()
{
    return runningWindow();
}

int UpdateReferenceData(QLabel *statusPanel, int callerCode, int year, int kind)
{
    // The year and kind of this second call are dropped, not queued.
    if (TfrmJEVEndeksUpCli *window = runningWindow()) {
        window->show();
        window->raise();
        window->activateWindow();
        return 0;
    }
    // Declared before the window, which holds a reference to it and so has to be destroyed first.
    ReferenceDataUpdate update(environment(), callerCode, year, kind);
    TfrmJEVEndeksUpCli window(update, statusPanel);
    runningWindow() = &window;
    const int state = update.run();
    // Cleared before the messages below, so that a call made while one is open starts its own run.
    runningWindow() = nullptr;
    window.hide();
    update.writeLog();
    // A cancelled run matches neither branch and ends without a message.
    if (state == ReferenceUpdateFailed)
        DlgWarning(QStringLiteral("Endeksler Güncellenemedi!"));
    else if (state == ReferenceUpdateImported && callerCode == kReferenceCallerScreen &&
             !gEndeksGuncellemeSessiz)
        DlgInfo(QStringLiteral("Endeksler Güncellendi."));
    return state;
}
