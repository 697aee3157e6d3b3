/*
 * Runs one program update at a time and shows it in a window. RunProgramUpdate builds a
 * ProgramUpdate from the current place and hooks, attaches a TfrmPimvarCli to its signals and
 * calls run(), and both objects are destroyed when that call ends. The run drives the window
 * through signals, and the window asks the run back through userMayClose() before it closes. The
 * run, the hooks and the place live in function-local statics, so hooks and place have to be set
 * before a run starts.
 */
#include "TfrmPimvarCli.h"

#include "MainWindowGlobals.h"
#include "PathHelpers.h"
#include "TfrmPimvarCliWhatsNew.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace {

// The window keeps a reference to the update, so it is declared second and is destroyed first.
struct Run
{
    std::unique_ptr<ProgramUpdate> update;
    std::unique_ptr<TfrmPimvarCli> window;
};

Run &currentRun()
{
    static Run run;
    return run;
}

ProgramUpdateHooks &hooks()
{
    // The order of the initializers is the order of the hook members: confirm, start, end.
    static ProgramUpdateHooks hooks{ConfirmWhatsNew,
                                    [](const QString &program, const QStringList &arguments) {
                                        // Started detached, so the new process outlives this
                                        // program, with the program folder as its working
                                        // directory.
                                        return QProcess::startDetached(program, arguments,
                                                                       GetExeFolder());
                                    },
                                    [] { QCoreApplication::quit(); }};
    return hooks;
}

std::optional<ProgramUpdatePlace> &placeOverride()
{
    static std::optional<ProgramUpdatePlace> place;
    return place;
}

ProgramUpdatePlace place()
{
    // An override wins whole; otherwise folder, file and version are worked out from the running
    // application at each call.
    if (placeOverride())
        return *placeOverride();
    return {GetExeFolder(), QCoreApplication::applicationFilePath(),
            ShortVersionText(QCoreApplication::applicationVersion())};
}

} // namespace

TfrmPimvarCli::TfrmPimvarCli(ProgramUpdate &update, QLabel *statusPanel)
    : TFormDxSkinModal1(ParentRule::Given), update_(update), statusPanel_(statusPanel)
{
    setObjectName(QStringLiteral("frmPimvarCli"));
    setWindowTitle(QStringLiteral("Web Güncelleme"));
    LblCapt->setText(QStringLiteral("Web Güncelleme "));
    resize(453, 363);

    lblMesaj = new QLabel(this);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    lblMesaj->setAlignment(Qt::AlignCenter);
    lblMesaj->setWordWrap(true);
    QFont bold = lblMesaj->font();
    bold.setBold(true);
    lblMesaj->setFont(bold);
    g1 = new QProgressBar(this);
    g1->setObjectName(QStringLiteral("g1"));
    g1->setTextVisible(false);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(lblMesaj);
    layout->addWidget(g1);
    layout->addWidget(Memo1, 1);

    // The window is the receiver of the connection, so destroying it also disconnects it. The
    // panel belongs to the caller and may go first; the QPointer is null then.
    connect(&update_, &ProgramUpdate::statusShown, this, [this](const QString &text) {
        lblMesaj->setText(text);
        if (statusPanel_)
            statusPanel_->setText(text);
    });
    connect(&update_, &ProgramUpdate::messageAdded, Memo1, &QPlainTextEdit::appendPlainText);
    connect(&update_, &ProgramUpdate::windowWanted, this, [this] {
        show();
        raise();
        activateWindow();
    });
    connect(&update_, &ProgramUpdate::windowClosing, this, [this] {
        // close() delivers the close event before it returns, so the flag covers exactly this
        // close and the user is not asked about it.
        closingByRun_ = true;
        close();
        closingByRun_ = false;
    });
    connect(&update_, &ProgramUpdate::transferStarted, this, [this](qint64 total) {
        // The bar counts in int while sizes are 64-bit: a total of 3000000000 gives a maximum of
        // 2147483647. Progress is capped at the same maximum, because QProgressBar ignores a value
        // above it.
        g1->setMaximum(int(qMin<qint64>(total, INT_MAX)));
        g1->setValue(0);
    });
    connect(&update_, &ProgramUpdate::transferProgress, this,
            [this](qint64 received) { g1->setValue(int(qMin<qint64>(received, g1->maximum()))); });
    connect(&update_, &ProgramUpdate::transferEnded, this, [this] { g1->setValue(0); });
}

void TfrmPimvarCli::closeEvent(QCloseEvent *event)
{
    // The run is asked only when the close did not come from it. QDialog's own handler is not
    // called, since it would go through reject(), which calls close() again.
    if (!closingByRun_ && !update_.userMayClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TfrmPimvarCli::reject()
{
    // Escape closes through the same question as the window's close button.
    close();
}

void SetProgramUpdateHooks(ProgramUpdateHooks newHooks)
{
    ProgramUpdateHooks &current = hooks();
    // An empty function leaves the current hook as it is, so a caller can replace one hook and
    // pass {} for the others.
    if (newHooks.confirmWhatsNew)
        current.confirmWhatsNew = std::move(newHooks.confirmWhatsNew);
    if (newHooks.startProcess)
        current.startProcess = std::move(newHooks.startProcess);
    if (newHooks.endProgram)
        current.endProgram = std::move(newHooks.endProgram);
}

void SetProgramUpdatePlace(ProgramUpdatePlace newPlace)
{
    placeOverride() = std::move(newPlace);
}

void RunProgramUpdate(QLabel *statusPanel, int logType)
{
    Run &run = currentRun();
    // Events are handled while run() is working, so a second call can arrive in the middle of a
    // run. It returns here without starting anything.
    if (run.update && run.update->running()) {
        if (run.update->step() > 5 && run.window) {
            run.window->show();
            run.window->raise();
        }
        return;
    }
    // The window and the run live while the run does, also when it fails
    // with an error: nothing of a run is left for the program's exit.
    struct Release
    {
        Run &run;
        ~Release()
        {
            // The window goes first because it refers to the update. The destructor also runs when
            // run() throws.
            run.window.reset();
            run.update.reset();
        }
    } release{run};
    run.update =
        std::make_unique<ProgramUpdate>(QSqlDatabase::database(), place(), logType, hooks());
    // Built before run(), so that its connections are in place for the run's signals.
    run.window = std::make_unique<TfrmPimvarCli>(*run.update, statusPanel);
    run.update->run();
}
