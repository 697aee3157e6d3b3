#pragma once

#include "Decimal.h"
#include "UpgradeSteps.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

// Brings the database to the schema this build expects, once per start and
// before anyone logs in. The database records the last completed step under
// "JEVDBVERSION"; a run executes every later step in order, each script in a
// transaction of its own (the step's last script also records the step), and
// stops at the first failing script. The version stays at the last completed
// step, so the next start resumes at the failed one.
//
// A run holds a session advisory lock: a second workstation starting the new
// build at the same moment waits and then finds nothing due.
//
// An empty database (no table, no routine) skips the history: the current
// schema's files, which the last steps run as well, build it in one
// transaction that records the last step, and there is nothing to back up.
//
// Interactive runs (a widget application on its own thread) show the busy
// popup, offer the error report and warn about a failed run; the schema tool
// and other batch callers see nothing and read lastError() instead.
class TdmDBUpgrade
{
public:
    using ScriptSource = std::function<QString(const QString &scriptName)>;

    static inline const QString VersionKey = QStringLiteral("JEVDBVERSION");
    static inline const QString FailureWarning = QStringLiteral(
        "Veritabanı Güncelleştirme İşlemi Başarıyla Tamamlanamadı.\rGüncelleme İşlemi "
        "Tamamlanmadan Program Sağlıklı Çalışmayabilir.\rProgramı İnternetten Güncelle "
        "İşlemini Tekrar Deneyiniz...");
    static inline const QString ScriptErrorQuestion = QStringLiteral(
        "Veri tabanı güncelleme işlemi sırasında hata oluştu;\rHatayı JEV Yazılıma bildirmek "
        "içim \"Evet\" butonuna basınız ve ilgili teknik destek personeline iletiniz.\rOrjinal "
        "Hata : ");

    explicit TdmDBUpgrade(const QSqlDatabase &db = QSqlDatabase::database());

    void setInteractive(bool interactive) { interactive_ = interactive; }
    // Where the scripts' texts come from; the shipped ones by default.
    void setScriptSource(ScriptSource source) { scriptSource_ = std::move(source); }
    // Where "Rapor.xml" is looked for; the program's folder by default.
    void setProgramFolder(const QString &folder) { programFolder_ = folder; }
    // Where the backup before step 2021.09 goes; the user's data folder
    // "JEVLTD/VELDAN" by default.
    void setBackupFolder(const QString &folder) { backupFolder_ = folder; }
    void setDumpProgram(const QString &program) { dumpProgram_ = program; }
    // False takes an empty database through every step as well (the schema
    // tests compare both roads).
    void setNewDatabaseFromCurrentSchema(bool direct) { newFromCurrentSchema_ = direct; }

    // Runs the due steps; when all succeed, the log clean-up and the
    // report-set import follow. False when a step failed. Errors of the
    // clean-up and the import reach the caller as AppError.
    bool UpgradeDatabase();

    // One script in its own transaction; when recordVersion is given the
    // same transaction records it. False, with the error report offered,
    // when the script failed.
    bool RunUpgradeScript(const QString &scriptName, const Decimal &dbVersion,
                          const std::optional<Decimal> &recordVersion);

    // Shows or refreshes the busy popup; false when it cannot be shown.
    bool ShowUpgradeProgress(int maximum);

    // The version read at the start of the last run.
    const Decimal &startVersion() const { return startVersion_; }
    // What went wrong in the last run, for callers that show no dialogs:
    // the failing script or backup, the server's text and the statement.
    const QString &lastError() const { return lastError_; }

private:
    Decimal readVersion() const;
    bool isEmptyDatabase() const;
    // The version the database stands at afterwards.
    Decimal buildCurrentSchema();
    bool runScript(const QString &scriptName, const std::function<QString()> &source,
                   const Decimal &dbVersion, const std::optional<Decimal> &recordVersion);
    void runStep(const UpgradeStep &step);
    void backupBeforeStep();
    void recordVersion(const Decimal &version);
    void writeErrorReport(const QString &path, const QString &scriptName,
                          const QString &scriptText, const QString &message,
                          const Decimal &dbVersion) const;
    void stepProgress() const;

    QSqlDatabase db_;
    bool interactive_;
    ScriptSource scriptSource_;
    QString programFolder_;
    QString backupFolder_;
    QString dumpProgram_;
    bool newFromCurrentSchema_ = true;

    Decimal startVersion_;
    bool failed_ = false;
    bool popupShown_ = false;
    QString errorLog_;
    QString lastError_;
};
