/*
 * Installs a signed update package into the program folder and undoes its copying when a part of
 * it fails. ExtractPackage checks the manifest, description and package, unzips into a new
 * temporary folder and hands over to CopyPackageFiles, which follows the copy list of the
 * description. state_ carries the outcome from step to step, and phase_ decides whether cancel has
 * an effect. The description is read only after it matches the signed manifest, since it names the
 * package, the destinations and the command to run. Messages leave through signals; ending and
 * running programs goes through hooks_.
 */
#include "PimvarInstaller.h"

#include "IniFiles.h"
#include "PathHelpers.h"
#include "UpdateManifest.h"
#include "UpdateSignature.h"
#include "UpdateVersion.h"
#include "ZipReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kUpdateSection = QStringLiteral("WEBUPDATE");
// 1 GiB for one member and 4 GiB for the whole package. The qint64 casts matter: 4 shifted by 30
// does not fit a 32-bit int.
constexpr qint64 kMemberLimit = qint64(1) << 30;
constexpr qint64 kTotalLimit = qint64(4) << 30;

// A member name that would land outside the unpack folder.
bool unsafeRelativePath(const QString &name)
{
    // The colon rules out drive letters such as C:\x, which would replace the unpack folder
    // instead of extending it.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return true;
    const QStringList parts =
        QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    // Only a whole part counts: a\..\b is refused, while a..b/c passes.
    return parts.contains(QStringLiteral(".."));
}

// Compares text only, so callers resolve links first. The added slash keeps /opt/app2 from
// counting as inside /opt/app, and an empty folder contains nothing.
bool inside(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString cleanFolder = QDir::cleanPath(folder);
    const QString cleanPath = QDir::cleanPath(path);
    return cleanPath == cleanFolder || cleanPath.startsWith(cleanFolder + QLatin1Char('/'));
}

// The real path, symbolic links resolved, of the longest existing part.
QString resolved(const QString &path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    // Moves missing parts from the end of the path into rest. For /opt/app/new/x with only
    // /opt/app present, rest becomes /new/x and is put back after the links in /opt/app are
    // resolved. This lets a destination be judged before it is created.
    while (!QFileInfo::exists(existing) && existing.contains(QLatin1Char('/'))) {
        rest = existing.mid(existing.lastIndexOf(QLatin1Char('/'))) + rest;
        existing = existing.left(existing.lastIndexOf(QLatin1Char('/')));
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

// Versions are whole numbers scaled by 10000, which makes comparing them exact. 10200 is shown as
// 1.02: the g format drops trailing zeros, and the C locale keeps the point.
QString versionShown(qint64 timesTenThousand)
{
    return QLocale::c().toString(double(timesTenThousand) / 10000, 'g', 15);
}

} // namespace

// The positions are the contract with the calling program. value() gives an empty string for an
// argument left out, and a first argument that is no number becomes 0.
PimvarArguments PimvarArguments::parse(const QStringList &arguments)
{
    PimvarArguments parsed;
    parsed.callerCheck = arguments.value(0).toInt();
    parsed.package = arguments.value(1);
    parsed.description = arguments.value(2);
    parsed.restartProgram = arguments.value(3);
    parsed.productCode = arguments.value(4);
    parsed.version = arguments.value(5);
    parsed.manifest = arguments.value(6);
    parsed.requestedVersion = arguments.value(7);
    return parsed;
}

QString PimvarArguments::appFolder() const
{
    // Without a restart program the folder stays empty instead of turning into the current folder,
    // and insideApp then refuses every destination.
    return restartProgram.isEmpty() ? QString() : QFileInfo(restartProgram).absolutePath();
}

// Replaces the all-lowercase and all-uppercase spellings only; {App} stays as it is. The folders
// lose their trailing backslash so that {app}\x does not get a double separator.
QString ExpandPathMacros(const QString &text, const QString &appFolder)
{
    const QString windows = RemoveTrailingBackslash(qEnvironmentVariable("SystemRoot"));
    const QString temp = RemoveTrailingBackslash(GetTempFolder());
    const QString app = appFolder.isEmpty() ? QString() : RemoveTrailingBackslash(appFolder);
    QString result = text;
    result.replace(QStringLiteral("{win}"), windows)
        .replace(QStringLiteral("{temp}"), temp)
        .replace(QStringLiteral("{app}"), app)
        .replace(QStringLiteral("{WIN}"), windows)
        .replace(QStringLiteral("{TEMP}"), temp)
        .replace(QStringLiteral("{APP}"), app);
    return result;
}

PimvarInstaller::PimvarInstaller(PimvarArguments arguments, QString publicKey, Hooks hooks)
    : arguments_(std::move(arguments)), publicKey_(std::move(publicKey)), hooks_(std::move(hooks))
{}

// Destroying the object also deletes the unpack and backup folders, because QTemporaryDir removes
// its folder by default.
PimvarInstaller::~PimvarInstaller() = default;

void PimvarInstaller::ShowStatus(const QString &text)
{
    emit statusShown(text);
    emit logged(text);
}

// Only shows and logs the text. Callers have to set state_ or return false themselves.
void PimvarInstaller::ReportError(const QString &text)
{
    ShowStatus(text);
}

void PimvarInstaller::ExtractPackage()
{
    state_ = Running;
    const QString package = arguments_.package;
    if (!package.isEmpty() && QFileInfo::exists(package)) {
        if (!checkSignedSet())
            state_ = Failed;
        if (state_ == Running) {
            phase_ = Preparing;
            ShowStatus(QStringLiteral("Lütfen Bekleyiniz... Zip Açma işlemi başladı..."));
            emit progressed(0);
            phase_ = Unzipping;
            unzip();
        }
    } else {
        ReportError(QStringLiteral("Zip dosyası ") + package +
                    QStringLiteral("Bulunamadı işlem yapılamıyor..."));
        state_ = Failed;
    }
    // Called after a failed or cancelled unpack too, and before any file in the program folder is
    // replaced.
    if (!arguments_.restartProgram.isEmpty())
        hooks_.endProgram(arguments_.restartProgram);
    // Runs in every case, because it also logs the failure and settles the final state.
    CopyPackageFiles();
}

// The order matters: the manifest is checked first, then the description against it, and only then
// is the description read for the package name and version. ReadUpdateInfo is called from here, so
// info_ stays unfilled when the first checks fail.
bool PimvarInstaller::checkSignedSet()
{
    const QString product = arguments_.productCode;
    const std::optional<UpdateManifest> manifest =
        ReadSignedManifest(arguments_.manifest, publicKey_);
    // A manifest with a valid signature is still refused when it belongs to another product.
    if (!manifest || manifest->product != product) {
        ReportError(QStringLiteral("Güncelleme dosyasının imzası doğrulanamadı: ") +
                    UpdateManifestName(product));
        return false;
    }
    const auto notListed = [this](const QString &name) {
        ReportError(QStringLiteral("Güncelleme dosyası imzalı listedekinden farklı: ") + name);
        return false;
    };
    const QString descriptionName = product + QStringLiteral(".inf");
    if (!manifest->lists(descriptionName, arguments_.description))
        return notListed(descriptionName);
    ReadUpdateInfo();
    if (!manifest->lists(info_.packageName, arguments_.package))
        return notListed(info_.packageName);
    if (info_.version != manifest->version) {
        ReportError(QStringLiteral("Güncelleme dosyasının sürümü imzalı listedekinden farklı: ") +
                    descriptionName);
        return false;
    }
    // An older version goes in only when the user asked for exactly it.
    const qint64 installed = VersionTimes10000(QString(arguments_.version).replace(u',', u'.'));
    const qint64 requested = VersionTimes10000(arguments_.requestedVersion);
    // With installed 1.05, a package of 1.04 is refused unless 1.04 was requested. A request also
    // works the other way: asking for 1.06 and getting 1.05 is refused. Without a request the same
    // version may be installed again.
    if (requested > 0 ? manifest->version != requested : manifest->version < installed) {
        ReportError(QStringLiteral("Güncelleme, kurulu sürümden (") + arguments_.version +
                    QStringLiteral(") eski bir sürüme (") + versionShown(manifest->version) +
                    QStringLiteral(") ait; kurulmadı."));
        return false;
    }
    return true;
}

// Keeps the manifest and its signature with the program after a successful update. A failed copy
// is only logged, since the new files are already in place.
void PimvarInstaller::keepManifest()
{
    const QString kept = InstalledUpdateManifestPath(arguments_.appFolder());
    for (const auto &[from, to] :
         {std::pair{arguments_.manifest, kept},
          std::pair{SignatureFileOf(arguments_.manifest), SignatureFileOf(kept)}}) {
        // QFile::copy does not overwrite, so the older copy has to go first.
        QFile::remove(to);
        if (!QFile::copy(from, to))
            emit logged(QStringLiteral("Dosya yazılamadı: ") + to);
    }
}

void PimvarInstaller::ReadUpdateInfo()
{
    const MemIniFile ini = OpenIniFile(arguments_.description, false);
    const QString app = arguments_.appFolder();
    info_.version =
        VersionTimes10000(ini.readString(kUpdateSection, QStringLiteral("version"), {}));
    info_.minVersion =
        VersionTimes10000(ini.readString(kUpdateSection, QStringLiteral("MinVersion"), {}));
    info_.versionCheck = ini.readInteger(kUpdateSection, QStringLiteral("VersionKontrol"), 0) != 0;
    info_.minVersionCheck =
        ini.readInteger(kUpdateSection, QStringLiteral("MinVersionKontrol"), 0) != 0;
    info_.mainMenuUpgrade =
        ini.readInteger(kUpdateSection, QStringLiteral("ANAMENUUPGRADE"), 0) != 0;
    info_.openPath =
        ExpandPathMacros(ini.readString(kUpdateSection, QStringLiteral("OpenPath"), {}), app);
    info_.runAfterOpen =
        ExpandPathMacros(ini.readString(kUpdateSection, QStringLiteral("RunAfterOpen"), {}), app);
    info_.upgrade = ini.readInteger(QStringLiteral("WEBUPEXE"), QStringLiteral("Upgrade"), 0) != 0;
    // Pairs of file mask and destination. Their macros are expanded only when CopyPackageFiles
    // reaches each line.
    info_.copyList = ini.entries(QStringLiteral("KOPYALANACAK DOSYALAR"));
    // Trimming first makes a name of blanks count as missing, so the product code names the
    // package then.
    info_.packageName = ini.readString(kUpdateSection, QStringLiteral("zipfile"), {}).trimmed();
    if (info_.packageName.isEmpty())
        info_.packageName = arguments_.productCode + QStringLiteral(".zip");
}

bool PimvarInstaller::unzip()
{
    // Always a new private folder: a folder named by the description is never
    // emptied, and nobody else can put files into what is copied.
    unpackFolder_ = std::make_unique<QTemporaryDir>(
        QDir(GetTempFolder()).filePath(QStringLiteral("pimvar-XXXXXX")));
    ZipReader zip;
    if (!unpackFolder_->isValid() || !zip.open(arguments_.package)) {
        state_ = Failed;
        ReportError(QStringLiteral("Bu zip dosyası tam değil"));
        return false;
    }
    zip.setLimits(kMemberLimit, kTotalLimit);
    const QList<ZipReader::Entry> entries = zip.entries();
    qint64 total = 0;
    // All names are checked before the first file is written, so one bad member means that nothing
    // is unpacked.
    for (const ZipReader::Entry &entry : entries) {
        if (unsafeRelativePath(entry.name)) {
            state_ = Failed;
            ReportError(QStringLiteral("Paket klasör dışına yazan bir dosya içeriyor, açılmadı: ") +
                        entry.name);
            return false;
        }
        // A link would lead a later member, or the copy, to any file of the
        // machine: a package brings files only.
        if (entry.symlink) {
            state_ = Failed;
            ReportError(QStringLiteral("Paket sembolik bağlantı içeriyor, açılmadı: ") +
                        entry.name);
            return false;
        }
        total += entry.size;
    }
    emit logged(QString::number(total) + QStringLiteral(" Byte Açılacak"));
    const QDir folder(unpackFolder_->path());
    int files = 0;
    for (int i = 0; i < entries.size(); ++i) {
        // cancel can get in only through the processEvents call below, so a cancel takes effect
        // between members.
        if (cancelled_) {
            state_ = Cancelled;
            return false;
        }
        const QString name = QString(entries[i].name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString target = folder.filePath(name);
        if (name.endsWith(QLatin1Char('/'))) {
            folder.mkpath(name);
        } else {
            // An archive need not list its folders, so the parent is made for each file.
            folder.mkpath(QFileInfo(name).path());
            // Reads under the name stored in the archive, not the one with changed slashes, or the
            // member would not be found.
            const std::optional<QByteArray> data = zip.read(entries[i].name);
            if (!data) {
                state_ = Failed;
                ReportError(zip.failure() == ZipReader::Failure::TooLarge
                                ? zip.errorText()
                                : QStringLiteral("Bad CRC hatası oluştu"));
                return false;
            }
            QFile out(target);
            // A short write, for example on a full disk, counts as a failure too.
            if (!out.open(QIODevice::WriteOnly) || out.write(*data) != data->size()) {
                state_ = Failed;
                ReportError(QStringLiteral("Dosya yazılamadı: ") + target);
                return false;
            }
            ++files;
        }
        emit progressed(int((i + 1) * 100 / entries.size()));
        // Keeps the window alive during this loop. If cancel arrives after the last member, the
        // method still returns true, but cancel has set state_ and nothing is copied.
        QCoreApplication::processEvents();
    }
    emit logged(QString::number(files) + QStringLiteral(" Adet Dosya Açıldı."));
    emit logged(QStringLiteral("Açma İşlemi Bitti..."));
    emit logged(QStringLiteral("Şimdi kopyalama ve düzenleme işlemleri yapılacak..."));
    return true;
}

// Resolves both sides, so a link inside the program folder that leads elsewhere does not count as
// inside.
bool PimvarInstaller::insideApp(const QString &path) const
{
    const QString app = arguments_.appFolder();
    return !app.isEmpty() && inside(resolved(path), resolved(app));
}

bool PimvarInstaller::copyLine(const QString &mask, const QString &destination)
{
    // Rapor\*.txt splits into the pattern *.txt and the subfolder Rapor. A mask without a slash
    // takes files from the top of the unpack folder, and one without a dot is refused.
    const QString normalised = QString(mask).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString pattern = normalised.section(QLatin1Char('/'), -1);
    const QString subfolder = normalised.section(QLatin1Char('/'), 0, -2);
    if (pattern.isEmpty() || !pattern.contains(QLatin1Char('.'))) {
        ReportError(QStringLiteral("File Mask boş olmaz..."));
        return false;
    }
    const QString source = QDir(unpackFolder_->path()).filePath(subfolder);
    if ((!subfolder.isEmpty() && unsafeRelativePath(subfolder)) || !QFileInfo(source).isDir()) {
        ReportError(QStringLiteral("Kaynak Klasör Bulunamadı"));
        return false;
    }
    if (!insideApp(destination)) {
        ReportError(QStringLiteral("Hedef klasör program klasörünün dışında: ") + destination);
        return false;
    }
    QString firstMissing;
    // Finds the topmost folder that has to be created. If only /opt/app exists, /opt/app/a/b gives
    // /opt/app/a, so rollBack can remove the whole new branch at once.
    for (QString part = QDir::cleanPath(destination); !QFileInfo::exists(part);
         part = QFileInfo(part).path())
        firstMissing = part;
    // The second insideApp check sees the path once it exists in full, when links in each part can
    // be resolved.
    if (!QDir().mkpath(destination) || !insideApp(destination)) {
        ReportError(QStringLiteral("Hedef Klasör Oluşturulamadı"));
        return false;
    }
    if (!firstMissing.isEmpty())
        createdFolders_.append(firstMissing);
    const QStringList names = QDir(source).entryList({pattern}, QDir::Files);
    // A mask that matches nothing fails the line, and with it the whole update.
    if (names.isEmpty())
        return false;
    for (const QString &name : names) {
        const QString target = QDir(destination).filePath(name);
        QString backup;
        if (QFileInfo::exists(target)) {
            // The backup is named after the count of files written so far, so files of the same
            // name from different folders do not collide.
            backup = QDir(backupFolder_->path()).filePath(QString::number(written_.size()));
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
            if (!QFile::copy(target, backup) || !QFile::remove(target))
                return false;
        }
        // Recorded before the copy, so that rollBack also removes a file that was only partly
        // written. An empty backup marks a file that was not there before.
        written_.append({target, backup});
        if (!QFile::copy(QDir(source).filePath(name), target))
            return false;
    }
    return true;
}

void PimvarInstaller::rollBack()
{
    // Goes backwards because two lines may write the same target: the later backup holds the first
    // line's file, and the earlier one holds the original, which must be restored last.
    for (auto it = written_.crbegin(); it != written_.crend(); ++it) {
        QFile::remove(it->first);
        if (!it->second.isEmpty())
            QFile::copy(it->second, it->first);
    }
    written_.clear();
    // These folders did not exist before the update, so they are removed with all their contents.
    for (const QString &folder : std::as_const(createdFolders_))
        QDir(folder).removeRecursively();
    createdFolders_.clear();
}

void PimvarInstaller::CopyPackageFiles()
{
    if ((state_ == Running || state_ == Succeeded) && !arguments_.description.isEmpty()) {
        phase_ = Copying;
        ShowStatus(QStringLiteral("Lütfen Bekleyiniz... Dosya kopyalama işlemi başladı..."));
        backupFolder_ = std::make_unique<QTemporaryDir>(
            QDir(GetTempFolder()).filePath(QStringLiteral("pimvar-yedek-XXXXXX")));
        const QString source = AddTrailingBackslash(unpackFolder_->path());
        bool failed = false;
        if (!backupFolder_->isValid()) {
            failed = true;
            ReportError(QStringLiteral("Yedek klasörü oluşturulamadı: ") + GetTempFolder());
        }
        // A failed line does not end the loop, so the user sees the errors of all lines before
        // everything is undone. Only a missing backup folder stops it, before the first copy.
        for (const auto &[mask, destinationText] : std::as_const(info_.copyList)) {
            if (!backupFolder_->isValid())
                break;
            const QString destination = ExpandPathMacros(destinationText, arguments_.appFolder());
            if (copyLine(mask, destination))
                continue;
            failed = true;
            const QString line = source + QLatin1Char(' ') + mask + QLatin1Char(' ') + destination;
            ReportError(QStringLiteral("Dosya Kopyalama Hatası") + line);
            ReportError(line);
        }
        if (failed) {
            // Half an update is worse than none: the program folder goes
            // back to what it was.
            state_ = Failed;
            rollBack();
        }
    }
    if (state_ == Running || state_ == Succeeded) {
        emit logged(QStringLiteral("Kopyalama ve düzenleme işlemleri de tamamlandı..."));
        emit logged(QStringLiteral("Güncelleme İşlemleri Başarıyla Tamamlandı."));
        emit logged(QStringLiteral("Şimdi Ana programa dönülecek..."));
        state_ = Succeeded;
        // Comes after the copying, so the kept manifest does not describe an update that was
        // rolled back.
        keepManifest();
        ShowNewVersion();
        RunAfterOpen();
    } else {
        emit logged(QStringLiteral("Hata(lar) tespit edildi ve işlem tamamlanamadi 3 saniye sonra "
                                   "ana programa dönülecek"));
        // Cancelled stays distinct from Failed; anything else that gets here becomes Failed.
        if (state_ != Cancelled)
            state_ = Failed;
    }
}

void PimvarInstaller::ShowNewVersion()
{
    emit logged(QStringLiteral("Yazılımın yeni sürümü : ") + versionShown(info_.version));
}

void PimvarInstaller::RunAfterOpen()
{
    // Macros are already expanded at this point, so a program path with spaces needs quotes in the
    // description or it is split.
    QStringList parts = QProcess::splitCommand(info_.runAfterOpen);
    if (parts.isEmpty())
        return;
    QString program = parts.takeFirst();
    // A bare name means a program from the package and is not searched for on the PATH.
    if (QFileInfo(program).isRelative())
        program = QDir(unpackFolder_->path()).filePath(program);
    // A refused command is reported, but the update stays successful because its files are already
    // in place.
    if (!inside(resolved(program), resolved(unpackFolder_->path())) && !insideApp(program)) {
        ReportError(QStringLiteral("Paketin ve program klasörünün dışındaki komut "
                                   "çalıştırılmadı: ") +
                    program);
        return;
    }
    hooks_.runAndWait(program, parts);
}

void PimvarInstaller::cancel()
{
    // Ignored outside unzipping, so a copy into the program folder is not interrupted halfway.
    if (phase_ == Unzipping) {
        cancelled_ = true;
        state_ = Cancelled;
    }
}
