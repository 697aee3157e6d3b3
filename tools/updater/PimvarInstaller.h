#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class QTemporaryDir;

// What the main program hands over on the command line; a missing argument
// stays empty.
struct PimvarArguments
{
    int callerCheck = 0;
    QString package;
    QString description;
    QString restartProgram; // the main program; its folder is "{app}"
    QString productCode;
    QString version;          // the running program's, "2026,01"
    QString manifest;         // the update's signed list
    QString requestedVersion; // with a point; set when the user asked for this version

    static PimvarArguments parse(const QStringList &arguments); // without the program name
    QString appFolder() const;
};

// The update description's keys the installer reads.
struct PimvarUpdateInfo
{
    qint64 version = 0; // times 10000
    qint64 minVersion = 0;
    bool versionCheck = false;
    bool minVersionCheck = false;
    bool mainMenuUpgrade = false;
    bool upgrade = false;
    QString openPath;
    QString runAfterOpen;
    QString packageName;                         // as published: "zipfile", else "<product>.zip"
    QList<std::pair<QString, QString>> copyList; // file mask, destination
};

// "{win}", "{temp}" and "{app}" in either case, each folder without its
// trailing separator.
QString ExpandPathMacros(const QString &text, const QString &appFolder);

// Installs a signed update: checks the signature of its list, the package
// and the description against the list and that its version is not older
// than the program's (unless the user asked for it), unpacks into a private
// temporary folder, ends the running main program, copies by the
// description's masks into the program folder (all or nothing) and runs the
// package's follow-up command. Reports through signals; owns no widget.
class PimvarInstaller : public QObject
{
    Q_OBJECT
public:
    enum State
    {
        Running = 10,
        Succeeded = 20,
        Failed = 30,
        Cancelled = 40,
    };
    enum Phase
    {
        Idle,
        Preparing,
        Unzipping,
        Copying,
    };

    struct Hooks
    {
        std::function<bool(const QString &programPath)> endProgram;
        std::function<bool(const QString &program, const QStringList &arguments)> runAndWait;
    };

    PimvarInstaller(PimvarArguments arguments, QString publicKey, Hooks hooks);
    ~PimvarInstaller() override;

    void ExtractPackage();
    void CopyPackageFiles();
    void ShowNewVersion();
    // The window is closing: an unzip under way stops.
    void cancel();

    int state() const { return state_; }
    int phase() const { return phase_; }
    // How long the window waits before it closes and starts the main program.
    int restartDelayMs() const { return state_ == Succeeded ? 2000 : 3000; }
    const PimvarUpdateInfo &info() const { return info_; }

signals:
    void statusShown(const QString &text);
    void logged(const QString &text);
    void progressed(int percent);

private:
    void ShowStatus(const QString &text);
    void ReportError(const QString &text);
    void ReadUpdateInfo();
    bool checkSignedSet();
    void keepManifest();
    bool unzip();
    bool copyLine(const QString &mask, const QString &destination);
    void rollBack();
    void RunAfterOpen();
    bool insideApp(const QString &path) const;

    PimvarArguments arguments_;
    QString publicKey_;
    Hooks hooks_;
    PimvarUpdateInfo info_;
    std::unique_ptr<QTemporaryDir> unpackFolder_;
    std::unique_ptr<QTemporaryDir> backupFolder_;
    QList<std::pair<QString, QString>> written_; // destination file, its backup or empty
    QStringList createdFolders_;
    int state_ = Running;
    int phase_ = Idle;
    bool cancelled_ = false;
};
