#pragma once

#include "HttpClient.h"
#include "ReferenceDataImport.h"
#include "UpdateManifest.h"

#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QLabel;

// Where the published files come from and what the program gives a run; set
// once where the program is wired, by tests with their own server and key.
struct ReferenceUpdateEnvironment
{
    // The client's own connection, opened.
    std::function<QSqlDatabase()> openConnection;
    // The configured local update folder (its sub-folder "endeks" holds the
    // files), or empty for the update server.
    std::function<QString(const QSqlDatabase &)> localFolder;
    // The update server, "https://host[:port]", without the path.
    std::function<QString(const QSqlDatabase &)> serverAddress;
    std::function<QString(const QSqlDatabase &)> publicKey;
    // The run's row of the update log.
    std::function<void(const QSqlDatabase &, int type, int result, const QString &messages)> log;
    // The main window's panel for the progress text of the screens' calls.
    std::function<QLabel *()> statusPanel;
};

enum ReferenceUpdateState
{
    ReferenceUpdateRunning = 10,
    ReferenceUpdateImported = 20,
    ReferenceUpdateFailed = 30,
    ReferenceUpdateCancelled = 40,
};

inline constexpr int kReferenceCallerScreen = 10;

// The groups a kind selects: 0 all, 1 daily and monthly fuel, 2 indices,
// 3 tariffs, 4 excise, 5 ceilings, 6 electricity indices.
QList<ReferenceGroup> ReferenceGroupsOfKind(int kind);
QString ReferenceFileName(ReferenceGroup group);
// The signed list of a data set and the product it names.
inline const QString kReferenceProduct = QStringLiteral("endeks");

// One update of the reference data: the signed list, the version file and the
// files of the chosen groups, each checked against the list before it is
// read, then merged group by group on the run's own connection.
class ReferenceDataUpdate : public QObject
{
    Q_OBJECT
public:
    ReferenceDataUpdate(ReferenceUpdateEnvironment environment, int callerCode, int year,
                        int kind);
    ~ReferenceDataUpdate() override;

    // Downloads and, when nothing failed, imports; returns the final state.
    int run();
    // The user's "Evet" to the question while busy.
    void cancel();
    // Writes the run's log row; once.
    void writeLog();

    int state() const { return state_; }
    bool busy() const { return busy_; }
    int step() const { return step_; }
    int targetYear() const { return year_; }
    QString folder() const { return temporary_ ? temporary_->path() : QString(); }
    QString messages() const { return messages_.join(QLatin1Char('\n')); }
    const ReferenceServerVersions &serverVersions() const { return versions_; }

signals:
    void statusShown(const QString &text);
    void messageAdded(const QString &text);
    void transferStarted(qint64 total);
    void transferProgress(qint64 received);
    void transferEnded();

private:
    void download();
    bool fetch(const QString &name, const QString &textBefore, const QString &notInFolder,
               const QString &downloadFailed);
    bool fetchManifest();
    bool verified(const QString &name);
    void fail(const QString &text);
    void show(const QString &text);
    void import();

    ReferenceUpdateEnvironment env_;
    QSqlDatabase db_;
    int callerCode_;
    int year_;
    QList<ReferenceGroup> groups_;
    std::unique_ptr<QTemporaryDir> temporary_;
    HttpClient http_;
    QString localFolder_;
    QString address_;
    UpdateManifest manifest_;
    QMap<ReferenceGroup, ReferenceDataFile> files_;
    ReferenceServerVersions versions_;
    QStringList messages_;
    int state_ = ReferenceUpdateRunning;
    int step_ = 0;
    bool busy_ = false;
    bool logged_ = false;
};

// The versions of the last merged data set, times 10000.
inline const QString kReferenceSetVersionKey = QStringLiteral("ENDEKSSETSURUM");
