/*
 * Takes a database from its recorded version to the last upgrade step. A run takes a lock, reads
 * the version, then either builds an empty database from the schema files or walks the due steps;
 * both roads run their SQL through runScript, which commits a script together with the version it
 * completes. Script and backup failures arriving as AppError are not passed on: they set failed_
 * and lastError_, and the callers test the result before going on. popupShown_ decides whether
 * progress reaches the popup.
 */
#include "TdmDBUpgrade.h"

#include "AppError.h"
#include "DatabaseBackup.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "ReportSetImport.h"
#include "SchemaBuilder.h"
#include "SettingsStore.h"
#include "SqlScript.h"
#include "TFrmProgress.h"
#include "TransactionGuard.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>
#include <QTime>

namespace {

// The key of the session lock that lets one workstation at a time upgrade.
constexpr qint64 kUpgradeLockKey = 0x56454C44414E;

// Holds the upgrade lock for the lifetime of the object. The lock belongs to the session, not to a
// transaction, so it outlasts the commits and rollbacks of the single scripts; it must be released
// on the same connection.
class AdvisoryLock
{
public:
    explicit AdvisoryLock(const QSqlDatabase &db) : db_(db)
    {
        QueryScalar(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kUpgradeLockKey), {}, db_);
    }
    ~AdvisoryLock()
    {
        // A lost connection has released the lock with its session.
        try {
            QueryScalar(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kUpgradeLockKey), {},
                        db_);
        } catch (const AppError &) {
        }
    }
    // A copy would release the lock a second time.
    AdvisoryLock(const AdvisoryLock &) = delete;
    AdvisoryLock &operator=(const AdvisoryLock &) = delete;

private:
    QSqlDatabase db_;
};

// The cast fails for a plain QCoreApplication, as the schema tool has, and for no application at
// all; the thread is compared only after it succeeds.
bool onWidgetThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return qobject_cast<const QApplication *>(app) && QThread::currentThread() == app->thread();
}

QString askErrorReportFile()
{
    return ChooseSaveFile(QStringLiteral("JEV Vadidad Hata Bildir"),
                          QStringLiteral("JEV Hata Bildirimi (*.jev)"), QStringLiteral("jev"));
}

// Four numbers, as a Windows file version reads.
QString programVersion()
{
    QStringList parts =
        QCoreApplication::applicationVersion().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    return parts.mid(0, 4).join(QLatin1Char('.'));
}

} // namespace

TdmDBUpgrade::TdmDBUpgrade(const QSqlDatabase &db)
    : db_(db),
      interactive_(onWidgetThread()),
      scriptSource_(UpgradeSteps::shippedScript),
      programFolder_(QCoreApplication::applicationDirPath()),
      backupFolder_(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                    QStringLiteral("/JEVLTD/VELDAN")),
      dumpProgram_(DatabaseBackup::defaultDumpProgram())
{
}

bool TdmDBUpgrade::UpgradeDatabase()
{
    failed_ = false;
    popupShown_ = false;
    lastError_.clear();
    // Taken before the version is read, so a workstation that had to wait sees the version the
    // other one recorded.
    AdvisoryLock lock(db_);
    // Closes the popup on every way out, exceptions included. Being declared after the lock, it
    // runs before the lock is released.
    const auto closePopup = qScopeGuard([this] {
        if (popupShown_)
            CloseProgress();
    });

    startVersion_ = readVersion();
    // After a direct build this is the last step's version, so the loop finds nothing due. A
    // failed build sets failed_, and the loop stops before its first step.
    const Decimal reached =
        newFromCurrentSchema_ && isEmptyDatabase() ? buildCurrentSchema() : startVersion_;
    for (const UpgradeStep &step : UpgradeSteps::all()) {
        if (failed_)
            break;
        // With 3 reached, steps 2 and 3 are skipped and 4 runs.
        if (reached >= step.version)
            continue;
        runStep(step);
        stepProgress();
    }
    // Runs whether or not the steps succeeded. Outside a transaction, a plain SET lasts for the
    // rest of the session.
    ExecSql(QStringLiteral("SET datestyle TO ISO, YMD"), {}, db_);

    if (failed_) {
        if (interactive_)
            DlgWarning(FailureWarning);
        return false;
    }
    ExecSql(QStringLiteral("CALL ZQS_DBLOGTEMIZLE()"), {}, db_);
    // The result is not needed: false also means that there was no newer file, which is no failure
    // of the upgrade.
    ReportSetImport::ImportReportSet(
        programFolder_,
        [this](const QString &text) {
            if (interactive_)
                WarningBox(text);
            else
                qWarning("%s", qPrintable(text));
        },
        db_);
    return true;
}

// to_regclass gives NULL for a missing table instead of raising an error, so the check can run on
// an empty database.
Decimal TdmDBUpgrade::readVersion() const
{
    // An empty database has no settings store yet: every step is due, and the
    // first one creates it.
    if (!QueryScalar(QStringLiteral("SELECT to_regclass('zvargenel') IS NOT NULL"), {}, db_).toBool())
        return Decimal();
    return ReadSettingCurr(VersionKey, ScopeAny, 0, 0, SettingsTable, db_);
}

bool TdmDBUpgrade::isEmptyDatabase() const
{
    // Looks only at the current schema. pg_class also lists views, sequences and indexes, so one
    // of these is enough to make the database count as not empty.
    return QueryScalar(
               QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON "
                              "n.oid = c.relnamespace WHERE n.nspname = current_schema()) AND NOT "
                              "EXISTS (SELECT 1 FROM pg_proc p JOIN pg_namespace n ON n.oid = "
                              "p.pronamespace WHERE n.nspname = current_schema())"),
               {}, db_)
        .toBool();
}

// The steps' history is all in the current schema's files; run once, they
// give what every step in turn gives, and the version says so. A failure
// leaves the database empty, and the next start tries again.
Decimal TdmDBUpgrade::buildCurrentSchema()
{
    popupShown_ = ShowUpgradeProgress(1);
    // Relies on the step list being non-empty and in ascending order, with the newest step last.
    const Decimal current = UpgradeSteps::all().last().version;
    return runScript(QStringLiteral("schema"), SchemaBuilder::currentSchemaScript, startVersion_,
                     current)
               ? current
               : startVersion_;
}

// Call it inside the transaction of the work it vouches for; the version must not be committed
// without that work.
void TdmDBUpgrade::recordVersion(const Decimal &version)
{
    WriteSettingCurr(VersionKey, version, ScopeAny, 0, 0, SettingsTable, db_);
}

void TdmDBUpgrade::runStep(const UpgradeStep &step)
{
    popupShown_ = ShowUpgradeProgress(1);
    errorLog_.clear();
    // A failed backup ends the step before a script has changed anything.
    if (step.backupFirst) {
        backupBeforeStep();
        if (failed_)
            return;
    }
    // A step without scripts has no script transaction to carry its version, so it is recorded in
    // one of its own.
    if (step.scripts.isEmpty()) {
        try {
            TransactionGuard transaction(db_);
            recordVersion(step.version);
            transaction.commit();
        } catch (const AppError &e) {
            failed_ = true;
            lastError_ = step.threshold + QStringLiteral(": ") + e.message();
        }
    }
    // Only the last script carries the version. If the second of three fails, the first stays
    // committed while the version does not move, so the next start runs the first again; scripts
    // before the last must bear a repeat.
    for (qsizetype i = 0; i < step.scripts.size(); ++i) {
        const bool last = i == step.scripts.size() - 1;
        if (!RunUpgradeScript(step.scripts[i], startVersion_,
                              last ? std::optional<Decimal>(step.version) : std::nullopt))
            return;
    }
    stepProgress();
}

bool TdmDBUpgrade::RunUpgradeScript(const QString &scriptName, const Decimal &dbVersion,
                                    const std::optional<Decimal> &recordVersionAfter)
{
    return runScript(
        scriptName, [&] { return scriptSource_(scriptName); }, dbVersion, recordVersionAfter);
}

bool TdmDBUpgrade::runScript(const QString &scriptName, const std::function<QString()> &source,
                             const Decimal &dbVersion,
                             const std::optional<Decimal> &recordVersionAfter)
{
    // Kept outside the try block so that the error report can still quote the script, as it was
    // before its includes were expanded.
    QString text;
    QString message;
    try {
        // Fetched inside the try block, so a script that cannot be read counts as a failed script
        // too.
        text = source();
        const QList<SqlScriptPart> parts = UpgradeSteps::expandIncludes(scriptName, text);
        TransactionGuard transaction(db_);
        SqlScript::run(parts, db_);
        if (recordVersionAfter)
            recordVersion(*recordVersionAfter);
        transaction.commit();
        stepProgress();
        return true;
    } catch (const SqlScriptError &e) {
        // SqlScriptError derives from AppError, so its handler has to come first. The user's
        // question shows the server's text alone, while lastError_ also names the script, the
        // place and the statement.
        errorLog_ += QStringLiteral("\n*********Begin**********\n") + e.statement().text +
                     QStringLiteral("\n*********End**********");
        message = e.serverText();
        lastError_ = scriptName + QStringLiteral(" (") + e.message() + QStringLiteral(")\n") +
                     e.statement().text;
    } catch (const AppError &e) {
        message = e.message();
        lastError_ = scriptName + QStringLiteral(": ") + e.message();
    }
    // Set before the dialogs, and for batch runs too; this flag is what stops the remaining steps.
    failed_ = true;
    if (interactive_ && DlgConfirm(ScriptErrorQuestion + message) == mrYes) {
        const QString path = askErrorReportFile();
        if (!path.isEmpty())
            writeErrorReport(path, scriptName, text, message, dbVersion);
    }
    return false;
}

void TdmDBUpgrade::writeErrorReport(const QString &path, const QString &scriptName,
                                    const QString &scriptText, const QString &message,
                                    const Decimal &dbVersion) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        DlgError(QStringLiteral("Hata bildirimi yazılamadı: ") + path);
        return;
    }
    const QLocale locale;
    // Declared after the file, so it is destroyed first and writes out its buffer while the file
    // is still open.
    QTextStream out(&file);
    out << locale.toString(QDate::currentDate(), QLocale::ShortFormat) << ' '
        << locale.toString(QTime::currentTime(), QLocale::LongFormat) << '\n'
        << applicationTitle() << '\n'
        << "Exe File Versiyon: " << programVersion() << '\n'
        << "DB Versiyon: " << dbVersion.toString() << '\n'
        << "DB Script File: " << scriptName << '\n'
        << "DB Script Text: " << scriptText << '\n'
        << "**************HATA*************" << '\n'
        << message << '\n'
        << errorLog_ << '\n';
}

void TdmDBUpgrade::backupBeforeStep()
{
    try {
        if (interactive_)
            ShowProgress(QStringLiteral("Veritabanı yedeği alınıyor"),
                         QStringLiteral("Veritabanı yedeği alınıyor"),
                         QStringLiteral("İşlem Şu Anda Gerçekleştiriliyor.\rLütfen Bekleyiniz..."),
                         true, 100);
        // The server's actual clock names the file. FM drops leading zeros, so month 3, day 5,
        // 07:04 reads 3_5_7_4; names therefore do not sort by time.
        const QString stamp =
            QueryScalar(QStringLiteral("SELECT to_char(clock_timestamp(), "
                                       "'YYYY_FMMM_FMDD_FMHH24_FMMI_FMSS_FMMS')"),
                        {}, db_)
                .toString();
        // Only the owner may enter the folder of the backups.
        if (!QDir().mkpath(backupFolder_) ||
            !QFile::setPermissions(backupFolder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner))
            throw AppError(QStringLiteral("Yedek klasörü oluşturulamadı: ") + backupFolder_);
        DatabaseBackup::dumpTo(
            db_,
            QDir(backupFolder_).filePath(QStringLiteral("VeldanBackup_Before_2021_08_") + stamp +
                                         QStringLiteral(".bak")),
            dumpProgram_);
    } catch (const AppError &e) {
        // Not rethrown: runStep tests failed_ right after the call.
        failed_ = true;
        lastError_ = e.message();
    }
    // Reached after success and failure alike, so the backup's popup does not stay open.
    if (interactive_ && FrmProgress) {
        FrmProgress->setStayOnTop(true);
        CloseProgress();
    }
}

bool TdmDBUpgrade::ShowUpgradeProgress(int maximum)
{
    if (!interactive_)
        return false;
    try {
        ShowProgress(applicationTitle(), QStringLiteral("Veritabanı Güncelleştirme İşlemi.."),
                     QStringLiteral("Tarvelo Yapılandırma Aracı, Veritabanını Güncelleştiriyor.\n"
                                    "Güncelleştirme İşlemi Devam Ederken Lütfen Bekleyiniz..."),
                     false, maximum);
        return true;
    } catch (const std::exception &) {
        // A popup that cannot be shown must not stop the upgrade. What was opened is closed here,
        // because the false result keeps the later clean-up from doing it.
        CloseProgress();
        return false;
    }
}

void TdmDBUpgrade::stepProgress() const
{
    // Keeps batch runs, and runs whose popup failed, away from the progress window.
    if (popupShown_)
        StepProgress(1);
}
