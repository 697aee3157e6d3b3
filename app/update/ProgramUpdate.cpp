/*
 * Runs one update from the signed list to the started installer. perform goes through the steps in
 * order, and each fetched file must pass readManifest or listed before its content is used. The
 * run shares a thread with its window and lets events through while it reports and waits, so
 * userMayClose can change state_ in the middle of a step; that is why ended() is asked after such
 * calls. Failures and refusals end in EndRunWithMessage, which logs through finishRun.
 * ReplaceUpdaterExe stands apart from a run and puts a newly delivered installer in the old one's
 * place.
 */
#include "ProgramUpdate.h"

#include "Dialogs.h"
#include "FileOperations.h"
#include "HttpDownload.h"
#include "PathHelpers.h"
#include "ProcessHelpers.h"
#include "SettingsStore.h"
#include "UpdateManifest.h"
#include "UpdateSignature.h"
#include "UpdateVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTimer>

namespace {

// Used when PIMVARCALLERCHECK is not stored; it becomes the installer's first argument.
constexpr int kDefaultCallerCheck = 4817;
// Both waits are in seconds and apply only while their settings are not stored.
constexpr int kDefaultHandOffWait = 50;
constexpr int kDefaultExitWait = 3;

const QString kTable = QStringLiteral("ZVARGENEL");
const QString kTempFolder = QStringLiteral("JEVLTD/VELDAN");
const QString kTempPrefix = QStringLiteral("TMPZQ");

// A version as the installer reads it back, with a point.
QString PlainVersionText(qint64 timesTenThousand)
{
    // The C locale keeps the point whatever language the user runs: 20260100 gives "2026.0100".
    return QLocale::c().toString(double(timesTenThousand) / 10000, 'f', 4);
}

// Only a null value falls back to the default. A stored 0 counts as an answer, so WEBUPHANDOFFWAIT
// = 0 makes wait() return at once instead of after 50 seconds.
int intSetting(const QSqlDatabase &db, const char *key, int defaultValue)
{
    const QVariant stored = ReadSetting(QString::fromLatin1(key), SettingType::Int, 0, 0,
                                        ScopeGlobal, SettingsTable, db);
    return stored.isNull() ? defaultValue : stored.toInt();
}

} // namespace

QString UpdaterProgramPath(const QString &programFolder)
{
    return ProgramFilePath(programFolder, QStringLiteral("Pimvar"));
}

QString NewUpdaterProgramPath(const QString &programFolder)
{
    return ProgramFilePath(programFolder, QStringLiteral("pimvaryeni"));
}

QString UpdatePublicKey(const QSqlDatabase &db)
{
    // Blanks and line ends around the stored key are dropped here, so readManifest and the key
    // file written by handOver use the same text.
    return ReadSettingStr(QStringLiteral("WEBUPPUBLICKEY"), QString(), ScopeGlobal, 0, 0,
                          SettingsTable, db)
        .trimmed();
}

void ReplaceUpdaterExe(const QString &programFolder, const QString &publicKey,
                       const QString &versionText)
{
    const QString fresh = NewUpdaterProgramPath(programFolder);
    if (!QFileInfo::exists(fresh))
        return;
    // The new installer came in a package; the signed list of that update,
    // which the installer left beside it, names its bytes.
    const std::optional<UpdateManifest> manifest =
        ReadSignedManifest(InstalledUpdateManifestPath(programFolder), publicKey);
    // Checked before the installed file is touched: the list must be for this product, must not be
    // older than the running program (an equal version passes) and must name the new file with its
    // present bytes.
    if (!manifest || manifest->product != kUpdateProductCode ||
        manifest->version < VersionTimes10000(versionText) ||
        !manifest->lists(QFileInfo(fresh).fileName(), fresh))
        return;
    const QString installed = UpdaterProgramPath(programFolder);
    // remove() also returns false when there is no installed file, so exists() tells that case
    // from a file that is held. Only the held one needs its process ended and a second try.
    if (!QFile::remove(installed) && QFileInfo::exists(installed)) {
        KillProcessByName(installed);
        QFile::remove(installed);
    }
    // QFile::rename does not overwrite, so the old file must be gone first. The execute right is
    // added to the rights the file already has.
    if (!QFileInfo::exists(installed) && QFile::rename(fresh, installed))
        QFile::setPermissions(installed, QFile::permissions(installed) | QFileDevice::ExeOwner);
}

ProgramUpdate::ProgramUpdate(const QSqlDatabase &db, ProgramUpdatePlace place, int logType,
                             ProgramUpdateHooks hooks)
    : db_(db), place_(std::move(place)), logType_(logType), hooks_(std::move(hooks))
{
    // The line is built from stepText_, so a step has to set that text before it calls fetch.
    // Sizes are cut to whole units: 1023 gives "1023 Byte", 1536 gives "1 Kb".
    connect(&http1_, &HttpClient::transferStarted, this, [this](qint64 total) {
        emit transferStarted(total);
        AddUpdateLine(stepText_ + QLatin1Char(' ') +
                      (total < 1024 ? QString::number(total) + QStringLiteral(" Byte")
                                    : QString::number(total / 1024) + QStringLiteral(" Kb")));
    });
    connect(&http1_, &HttpClient::transferProgress, this, &ProgramUpdate::transferProgress);
    connect(&http1_, &HttpClient::transferEnded, this, &ProgramUpdate::transferEnded);
}

void ProgramUpdate::ShowUpdateStatus(const QString &text, bool addToMemo)
{
    emit statusShown(text);
    if (addToMemo) {
        messages_.append(text);
        emit messageAdded(text);
    }
    // Lets the window repaint during the run, but also handles clicks: the user may have cancelled
    // by the time this returns.
    QCoreApplication::processEvents();
}

void ProgramUpdate::AddUpdateLine(const QString &text)
{
    messages_.append(text);
    emit messageAdded(text);
    QCoreApplication::processEvents();
}

// Callers that want a result other than failed set state_ before the call; a run still marked as
// running becomes failed. The text is added to the messages before finishRun, so the log row
// contains it, and windowClosing comes after the row is written.
void ProgramUpdate::EndRunWithMessage(const QString &text)
{
    ShowUpdateStatus(text, true);
    if (state_ == UpdateRunning)
        state_ = UpdateFailed;
    if (state_ == UpdateFailed || state_ == UpdateCancelled || state_ == UpdateUpToDate) {
        finishRun();
        emit windowClosing();
    }
}

// A handed-over run does not count as ended here, since its files are still needed by the
// installer.
bool ProgramUpdate::ended() const
{
    return state_ == UpdateFailed || state_ == UpdateCancelled || state_ == UpdateUpToDate;
}

void ProgramUpdate::run()
{
    // Whatever leaves the run, an error included, leaves no run marked as
    // going on: the next call starts afresh.
    struct RunningGuard
    {
        ProgramUpdate &update;
        ~RunningGuard()
        {
            update.running_ = false;
            update.downloading_ = false;
        }
    } guard{*this};
    perform();
}

void ProgramUpdate::perform()
{
    step_ = 1;
    running_ = true;
    downloading_ = false;
    state_ = UpdateRunning;
    // Both calls come before the first use of UpdateBaseAddress() below.
    SetUpdateBaseAddress(db_);
    ReadUpdateTestAddress(place_.programFolder);

    step_ = 2;
    stepText_ = QStringLiteral("Sunucudan Güncelleme Ayar Dosyası İndiriliyor...");
    ReadGuncellemeYontemAyar(db_, kTable, source_);
    folderPath_ =
        AddTrailingBackslash(source_.GuncellemeKlasor) + kUpdateProductCode + QLatin1Char('/');
    // With no folder set, the path is the product's directory under the root. folderPath_ matters
    // only for the folder method; the web method uses the base address.
    if (source_.GuncellemeKlasor.isEmpty())
        folderPath_ = QLatin1Char('/') + kUpdateProductCode + QLatin1Char('/');
    // Reports only while the run is still going on. When the user cancels, the aborted transfer
    // also makes fetch fail, but that run has already been logged and needs no second message.
    const auto infoMissing = [this] {
        if (state_ == UpdateRunning)
            EndRunWithMessage(
                source_.GuncellemeYontem == enmJEVGuncellemeYontemKlasor
                    ? QString(QStringLiteral("Güncelleme Bilgi Dosyası ") + folderPath_ +
                              QStringLiteral(" Adresinde Bulunamadı"))
                    : QString(QStringLiteral("Güncelleme Bilgi Dosyasını İndirme Hatası. ") +
                              http1_.responseText()));
    };
    const QString manifestName = UpdateManifestName(kUpdateProductCode);
    // Local names are random, so the later checks take two names: the one in the list and the path
    // where the bytes lie.
    manifestPath_ = RandomUniqueFileName(kTempFolder, QStringLiteral(".manifest"), kTempPrefix);
    if (!fetch(folderPath_ + manifestName, UpdateBaseAddress() + manifestName, manifestPath_,
               true)) {
        infoMissing();
        return;
    }
    // fetch can succeed although the user cancelled, for example while the signature was being
    // transferred, so its result alone is not enough to go on.
    if (ended() || !readManifest(manifestName))
        return;
    descriptionPath_ = RandomUniqueFileName(kTempFolder, QStringLiteral(".inf"), kTempPrefix);
    const QString descriptionName = kUpdateProductCode + QStringLiteral(".inf");
    if (!fetch(folderPath_ + descriptionName, UpdateBaseAddress() + descriptionName,
               descriptionPath_, false)) {
        infoMissing();
        return;
    }
    if (ended() || !listed(descriptionPath_, descriptionName))
        return;

    step_ = 3;
    description_ = ReadUpdateDescription(descriptionPath_);
    // The list and the description must speak of the same version, because the comparisons below
    // take the limits from one and the version from the other.
    if (description_.version != manifest_.version) {
        state_ = UpdateFailed;
        EndRunWithMessage(
            QStringLiteral("Güncelleme dosyasının sürümü imzalı listedekinden farklı: ") +
            descriptionName);
        return;
    }
    const qint64 ownVersion = VersionTimes10000(place_.versionText);
    // An equal version passes: with a minimum of 20260200, an installed 20260100 stops here and
    // 20260200 goes on.
    if (description_.minVersionCheck && description_.minVersion > ownVersion) {
        state_ = UpdateFailed;
        EndRunWithMessage(QStringLiteral("Bu Güncelleme Version ") +
                          VersionText(description_.minVersion) +
                          QStringLiteral(" ve Sonrasına Uygulanabiliyor."));
        return;
    }
    // An older version goes in only when the user named it himself: a
    // replayed older list is refused.
    requestedVersion_ = VersionTimes10000(ReadSettingStr(
        QStringLiteral("WEBUPISTENENSURUM"), QString(), ScopeGlobal, 0, 0, SettingsTable, db_));
    // Zero means no version was asked for. A requested version must be exactly the one on the
    // server; when it is, both comparisons below are skipped, so an older or equal version can be
    // installed.
    if (requestedVersion_ > 0 && requestedVersion_ != manifest_.version) {
        state_ = UpdateFailed;
        EndRunWithMessage(QStringLiteral("İstenen sürüm ") + VersionText(requestedVersion_) +
                          QStringLiteral(" sunucuda yok; sunucudaki sürüm ") +
                          VersionText(manifest_.version) + u'.');
        return;
    }
    // The run ends without EndRunWithMessage, so no windowClosing is sent and the log row is not
    // written until finishRun is called.
    if (requestedVersion_ == 0 && description_.versionCheck && ownVersion >= manifest_.version) {
        ShowUpdateStatus(QStringLiteral("Yazılımınız Güncel."), true);
        state_ = UpdateUpToDate;
        running_ = false;
        return;
    }
    // Reached with an older list only when the description turned versionCheck off. Installed
    // 20260200 against 20260100 is refused here, while equal versions go on and are installed
    // again.
    if (requestedVersion_ == 0 && manifest_.version < ownVersion) {
        state_ = UpdateFailed;
        EndRunWithMessage(QStringLiteral("Sunucudaki güncelleme (") +
                          VersionText(manifest_.version) + QStringLiteral(") kurulu sürümden (") +
                          VersionText(ownVersion) + QStringLiteral(") eski; kurulmadı."));
        return;
    }

    step_ = 4;
    stepText_ = QStringLiteral("Yeni Güncellemer var degişiklik listesi dosyası indiriliyor.");
    step_ = 5;
    // The package is fetched only after the user agrees. The state is set before the message so
    // that a refusal is logged as cancelled and not as failed.
    if (!hooks_.confirmWhatsNew(UpdateBaseAddress() + QStringLiteral("whatsnew.htm"))) {
        state_ = UpdateCancelled;
        EndRunWithMessage(QStringLiteral("Güncelleme İşlem Kullanıcı Tarafından İptal Edildi"));
        return;
    }

    step_ = 6;
    // Sent only after consent, so a run that is up to date or refused never asks for the window.
    emit windowWanted();
    stepText_ = QStringLiteral("Güncellemeleri İçeren Veri Dosyası İndiriliyor...");
    packagePath_ = RandomUniqueFileName(kTempFolder, QStringLiteral(".zip"), kTempPrefix);
    const QString packageName = description_.packageFileName;
    if (!fetch(folderPath_ + packageName, UpdateBaseAddress() + packageName, packagePath_, false)) {
        if (state_ == UpdateRunning)
            EndRunWithMessage(
                source_.GuncellemeYontem == enmJEVGuncellemeYontemKlasor
                    ? QString(QStringLiteral("Güncellemeleri İçeren Dosya ") + folderPath_ +
                              QStringLiteral(" Adresinde Bulunamadı"))
                    : QString(QStringLiteral("Güncellemeleri İçeren Dosyayı indirme hatası.") +
                              QLatin1Char('\r') + http1_.responseText()));
        return;
    }
    // The description is checked a second time because the question and the package download lie
    // between its first check and the hand-over, and the installer reads it from disk.
    if (ended() || !listed(packagePath_, packageName) || !listed(descriptionPath_, descriptionName))
        return;

    ShowUpdateStatus(QStringLiteral("Güncellemeleri İçeren Dosya İndirildi. Şimdi açma ve "
                                    "yerleştirme programı çalıştırılacak"),
                     true);
    step_ = 8;
    // Events go on during this wait, so the user can still close the window; the state and the
    // package are therefore looked at again afterwards.
    wait(intSetting(db_, "WEBUPHANDOFFWAIT", kDefaultHandOffWait));
    running_ = false;
    if (!QFileInfo::exists(packagePath_) || ended()) {
        EndRunWithMessage(QStringLiteral("Zip Dosyasının transferi tamamlanamadı"));
        return;
    }
    handOver();
}

// Gets one file by copying or by HTTP, as source_ says. The result speaks for the main file only;
// a signature that could not be had shows up in readManifest.
bool ProgramUpdate::fetch(const QString &folderSource, const QString &webAddress,
                          const QString &localPath, bool withSignature)
{
    if (source_.GuncellemeYontem == enmJEVGuncellemeYontemKlasor) {
        if (!CopyFilesSilently(folderSource, localPath))
            return false;
        if (withSignature)
            CopyFilesSilently(SignatureFileOf(folderSource), SignatureFileOf(localPath));
        return true;
    }
    TJEVProxyAyar proxies;
    GetProxyConfig(db_, kTable, QUrl(webAddress), proxies);
    // Stays set over both transfers, because userMayClose asks its question only while it is true.
    downloading_ = true;
    const bool fetched = HttpGetToFile(http1_, proxies, QUrl(webAddress), localPath);
    // A missing signature is reported when the file is checked.
    if (fetched && withSignature && state_ == UpdateRunning)
        HttpGetToFile(http1_, proxies, QUrl(SignatureFileOf(webAddress)),
                      SignatureFileOf(localPath));
    downloading_ = false;
    return fetched;
}

// manifest_ is replaced only by a list whose signature and product both fit, so listed() never
// compares against anything else. Setting the failed state before the message keeps a close during
// that message from being logged as a cancellation.
bool ProgramUpdate::readManifest(const QString &shownName)
{
    const std::optional<UpdateManifest> manifest =
        ReadSignedManifest(manifestPath_, UpdatePublicKey(db_));
    if (manifest && manifest->product == kUpdateProductCode) {
        manifest_ = *manifest;
        return true;
    }
    state_ = UpdateFailed;
    EndRunWithMessage(QStringLiteral("Güncelleme dosyasının imzası doğrulanamadı: ") + shownName);
    return false;
}

bool ProgramUpdate::listed(const QString &localPath, const QString &shownName)
{
    if (manifest_.lists(shownName, localPath))
        return true;
    state_ = UpdateFailed;
    EndRunWithMessage(QStringLiteral("Güncelleme dosyası imzalı listedekinden farklı: ") +
                      shownName);
    return false;
}

void ProgramUpdate::handOver()
{
    // Set before the wait below, so closing the window then neither turns the run into a cancelled
    // one nor writes a log row.
    state_ = UpdateHandedOver;
    const QString keyFile = QDir(place_.programFolder).filePath(QStringLiteral("pimvar.pub"));
    // QSaveFile replaces the old key file only on commit, so a failed write leaves the earlier one
    // whole.
    QSaveFile key(keyFile);
    if (!key.open(QIODevice::WriteOnly) || key.write(UpdatePublicKey(db_).toLatin1()) < 0 ||
        !key.commit()) {
        state_ = UpdateFailed;
        EndRunWithMessage(QStringLiteral("Dosya yazılamadı: ") + keyFile);
        return;
    }
    // The arguments go by position. The last is passed as an empty string when no version was
    // requested, so the count stays the same.
    const QStringList arguments = {
        QString::number(intSetting(db_, "PIMVARCALLERCHECK", kDefaultCallerCheck)),
        packagePath_,
        descriptionPath_,
        place_.programFile,
        kUpdateProductCode,
        VersionText(VersionTimes10000(place_.versionText)),
        manifestPath_,
        requestedVersion_ > 0 ? PlainVersionText(requestedVersion_) : QString()};
    wait(intSetting(db_, "WEBUPEXITWAIT", kDefaultExitWait));
    QCoreApplication::processEvents();
    // The program ends only after the installer has started. Otherwise the state goes back to
    // failed, because EndRunWithMessage would not log or close a handed-over run.
    if (!hooks_.startProcess(UpdaterProgramPath(place_.programFolder), arguments)) {
        state_ = UpdateFailed;
        EndRunWithMessage(QStringLiteral("Güncelleme programı başlatılamadı: ") +
                          UpdaterProgramPath(place_.programFolder));
        return;
    }
    step_ = 9;
    hooks_.endProgram();
}

// Waits in a local event loop, so the window stays alive and state_ may change meanwhile. Zero or
// less returns at once.
void ProgramUpdate::wait(int seconds)
{
    if (seconds <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

// A run that has already ended or been handed over keeps its state; only one still going on
// becomes cancelled. The message is added before finishRun so that it reaches the log.
bool ProgramUpdate::userMayClose()
{
    step_ = 9;
    if (downloading_) {
        if (!AskYesNoCancel(QStringLiteral(
                "Devam Eden Dosya Transfer İşlemi Var İptal Etmek istediğinize emin misiniz ?")))
            return false;
        state_ = UpdateCancelled;
        ShowUpdateStatus(QStringLiteral("İşlem Kullanıcı Tarafından İptal Edildi."), true);
    } else if (state_ == UpdateRunning) {
        // Closing a run that is still going on is the user's cancellation.
        state_ = UpdateCancelled;
    }
    finishRun();
    return true;
}

void ProgramUpdate::finishRun()
{
    http1_.abort();
    running_ = false;
    downloading_ = false;
    // logged_ is never cleared, so repeated calls, from EndRunWithMessage and then from the
    // closing window, write one row. A handed-over run writes none here.
    if (logged_ || state_ == UpdateHandedOver)
        return;
    logged_ = true;
    WriteUpdateLog(logType_, state_, messages(), QDateTime::currentDateTime());
}
