#pragma once

#include "HttpClient.h"
#include "UpdateLog.h"
#include "UpdateManifest.h"
#include "UpdateSource.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>

// What a run needs from the program around it; tests put fakes in.
struct ProgramUpdateHooks
{
    // Shows the list of changes at the address; true when the user chose to
    // install.
    std::function<bool(const QString &address)> confirmWhatsNew;
    // Starts the installer detached with its arguments; true when it started.
    std::function<bool(const QString &program, const QStringList &arguments)> startProcess;
    // Ends the main program once the installer has been started.
    std::function<void()> endProgram;
};

struct ProgramUpdatePlace
{
    QString programFolder;
    QString programFile;
    QString versionText; // the program's short version, "2026.01"
};

// One program update run: fetch the signed list of the update and check its
// signature, fetch the description and check it against the list, refuse a
// version older than the installed one unless the user asked for it (global
// setting WEBUPISTENENSURUM), offer the list of changes, fetch the package,
// check it against the list and hand the set to the installer Pimvar. It owns no widget: the window
// shows what it reports and asks it whether it may close.
class ProgramUpdate : public QObject
{
    Q_OBJECT
public:
    ProgramUpdate(const QSqlDatabase &db, ProgramUpdatePlace place, int logType,
                  ProgramUpdateHooks hooks);

    void run();

    int state() const { return state_; }
    int step() const { return step_; }
    bool running() const { return running_; }
    bool downloading() const { return downloading_; }
    QString messages() const { return messages_.join(QLatin1Char('\n')); }

    // The user wants the window closed. During a download the user is asked
    // first; false keeps the window and the run going.
    bool userMayClose();
    // The window closes: the transfer stops and the log row is written once.
    void finishRun();

signals:
    void statusShown(const QString &text);
    void messageAdded(const QString &text);
    void windowWanted();
    void windowClosing();
    void transferStarted(qint64 totalBytes);
    void transferProgress(qint64 receivedBytes);
    void transferEnded();

private:
    void ShowUpdateStatus(const QString &text, bool addToMemo);
    void AddUpdateLine(const QString &text);
    void EndRunWithMessage(const QString &text);

    void perform();
    bool fetch(const QString &folderSource, const QString &webAddress, const QString &localPath,
               bool withSignature);
    bool readManifest(const QString &shownName);
    bool listed(const QString &localPath, const QString &shownName);
    void handOver();
    void wait(int seconds);
    bool ended() const;

    QSqlDatabase db_;
    ProgramUpdatePlace place_;
    int logType_;
    ProgramUpdateHooks hooks_;
    HttpClient http1_;

    int state_ = UpdateRunning;
    int step_ = 0;
    bool running_ = false;
    bool downloading_ = false;
    bool logged_ = false;
    QString stepText_;
    QStringList messages_;
    TJEVGuncellemeYontemAyar source_;
    QString folderPath_;
    QString manifestPath_;
    UpdateManifest manifest_;
    qint64 requestedVersion_ = 0;
    QString descriptionPath_;
    QString packagePath_;
    UpdateDescription description_;
};

// The installer's file in the program folder, and the copy of a newer one
// that an update leaves beside it.
QString UpdaterProgramPath(const QString &programFolder);
QString NewUpdaterProgramPath(const QString &programFolder);
// The public key of the update files (global setting "WEBUPPUBLICKEY").
QString UpdatePublicKey(const QSqlDatabase &db);
// Installs a newer installer, when one lies in the program folder and the
// installed update's list (InstalledUpdateManifestPath), signed by the key,
// of a version not older than the program's, names
// its bytes; any failure leaves things as they are.
void ReplaceUpdaterExe(const QString &programFolder, const QString &publicKey,
                       const QString &versionText);
