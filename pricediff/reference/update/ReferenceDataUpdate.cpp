/*
 * Runs one update of the reference data, from download to merge. run() makes a temporary folder,
 * then download() fetches the signed list, the version file and one file per chosen group,
 * checking each listed file before parsing it into memory. Only if that ends without failure or
 * cancel does import() merge the parsed groups and store the new version numbers. The steps report
 * through the shared state_ and step_: a failing step calls fail() and returns false, and its
 * callers just return. Messages collect in messages_ for the screens' signals and for the log row
 * that writeLog() hands over.
 */
#include "ReferenceDataUpdate.h"

#include "AppError.h"
#include "HttpDownload.h"
#include "ProxySettings.h"
#include "SettingsStore.h"
#include "UpdateSignature.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QUrl>

namespace {

// The texts of one group as pointers to string literals, so copies of the struct stay valid
// without owning anything. T() turns them into QString at the moment of use.
struct FileTexts
{
    const char *before;
    const char *notInFolder; // + folder + " Adresinde Bulunamadı"
    // Ends in a space because fetch() appends the server's response text.
    const char *downloadFailed;
    const char *unreadable;
};

// Shared by the indices, ceilings and electricity index groups; the parser's error text follows
// it.
const char *const kIndexUnreadable = "F.F. Endeksleri İçin İndirilen Dosyada Okuma Hatası ";
const char *const kFuelDownloadFailed = "Akaryakıt Bayi Satış Fiyatları Dosyasını İndirme Hatası. ";
const char *const kFuelUnreadable =
    "Akaryakıt Bayi Satış Fiyatları İçin İndirilen Dosyada Okuma Hatası ";

// ElectricityIdx breaks out to the return after the switch, so the function yields texts for
// whatever value comes in. A new group without its own case would therefore be announced with the
// electricity index texts.
FileTexts TextsOf(ReferenceGroup group)
{
    switch (group) {
    case ReferenceGroup::Indices:
        return {"Fiyat Farkları Endeks dosyası indiriliyor.", "F.F. Endeks Dosyası ",
                "F.F. Endeks Dosyasını İndirme Hatası. ", kIndexUnreadable};
    case ReferenceGroup::DailyFuel:
        return {"Akaryakıt Bayi Satış Fiyatları Alınıyor...!",
                "Akaryakıt Bayi Satış Fiyatları Dosyası ", kFuelDownloadFailed, kFuelUnreadable};
    case ReferenceGroup::MonthlyFuel:
        return {"Akaryakıt Ortalama Bayi Aylık Satış Fiyatları Alınıyor...!",
                "Akaryakıt Ortalama Bayi Aylık Satış Fiyatları Dosyası ", kFuelDownloadFailed,
                kFuelUnreadable};
    case ReferenceGroup::Excise:
        return {"ÖTV Tutarları Alınıyor...!", "ÖTV Tutarları Dosyası ",
                "ÖTV Tutarları Dosyasını İndirme Hatası. ",
                "ÖTV Tutarları İçin İndirilen Dosyada Okuma Hatası "};
    case ReferenceGroup::Tariffs:
        return {"Elektrik Tarifeleri Dosyası İndiriliyor.", "Elektrik Tarifeleri Dosyası ",
                "Elektrik Tarifeleri Dosyasını İndirme Hatası. ", "İndirilen dosyada okuma hatası "};
    case ReferenceGroup::Ceilings:
        return {"F.F. Elektrik Tavan Fiyatları dosyası indiriliyor.",
                "F.F. Elektrik Tavan Fiyatları Dosyası ",
                "F.F. Elektrik Tavan Fiyatları Dosyasını İndirme Hatası. ", kIndexUnreadable};
    case ReferenceGroup::ElectricityIdx:
        break;
    }
    return {"F.F. Elektrik Endeks dosyası indiriliyor.", "F.F. Elektrik Endeks Dosyası ",
            "F.F. Elektrik Endeks Dosyasını İndirme Hatası. ", kIndexUnreadable};
}

// The order of the downloads; the import runs in the order of the enum.
const QList<ReferenceGroup> kDownloadOrder = {
    ReferenceGroup::DailyFuel, ReferenceGroup::MonthlyFuel, ReferenceGroup::Excise,
    ReferenceGroup::Indices,   ReferenceGroup::Tariffs,     ReferenceGroup::Ceilings,
    ReferenceGroup::ElectricityIdx};

const QString kVersionFile = QStringLiteral("jevendeksversion.ini");

// The literals hold Turkish letters as UTF-8 bytes, so they must be decoded as UTF-8 and not as
// Latin-1.
QString T(const char *text)
{
    return QString::fromUtf8(text);
}

// A version times 10000 as the list writes it, "2025.07".
QString SetVersionText(qint64 timesTenThousand)
{
    // Padding to four digits keeps the leading zero: 20250700 leaves 700, which becomes "0700" and
    // then "07", giving "2025.07" and not "2025.7". A remainder of 0 is chopped to nothing, so
    // 20250000 gives "2025".
    QString fraction = QStringLiteral("%1").arg(timesTenThousand % 10000, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    const QString whole = QString::number(timesTenThousand / 10000);
    return fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
}

// A private folder of the user's own for one run's files.
std::unique_ptr<QTemporaryDir> NewRunFolder()
{
    // Falls back to the system's temporary folder when there is no writable data location or the
    // sub-folder can't be made. The X's of the template are replaced by random letters, so
    // parallel runs don't share files. Creation can still fail, which run() checks with isValid().
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty() || !QDir().mkpath(base + QStringLiteral("/JEVLTD/Veldan")))
        base = QDir::tempPath();
    else
        base += QStringLiteral("/JEVLTD/Veldan");
    return std::make_unique<QTemporaryDir>(base + QStringLiteral("/JEVTMP-XXXXXX"));
}

} // namespace

// Any kind outside 1 to 6, 0 included, selects all groups. The order of the returned list has no
// effect on the downloads, since download() walks kDownloadOrder and uses this list as a filter.
QList<ReferenceGroup> ReferenceGroupsOfKind(int kind)
{
    switch (kind) {
    case 1:
        return {ReferenceGroup::DailyFuel, ReferenceGroup::MonthlyFuel};
    case 2:
        return {ReferenceGroup::Indices};
    case 3:
        return {ReferenceGroup::Tariffs};
    case 4:
        return {ReferenceGroup::Excise};
    case 5:
        return {ReferenceGroup::Ceilings};
    case 6:
        return {ReferenceGroup::ElectricityIdx};
    default:
        return kDownloadOrder;
    }
}

// The same name serves as the end of the download address, as the file in the local folder, as the
// file in the run's folder and as the key looked up in the signed list, so it must match in all
// four.
QString ReferenceFileName(ReferenceGroup group)
{
    switch (group) {
    case ReferenceGroup::Indices:
        return QStringLiteral("jevendeksffmaht.txt");
    case ReferenceGroup::DailyFuel:
        return QStringLiteral("jevendeksaf.txt");
    case ReferenceGroup::MonthlyFuel:
        return QStringLiteral("jevakaryakitortalamat.txt");
    case ReferenceGroup::Excise:
        return QStringLiteral("jevendeksakaryakitotv.txt");
    case ReferenceGroup::Tariffs:
        return QStringLiteral("jevelektrikt.txt");
    case ReferenceGroup::Ceilings:
        return QStringLiteral("jevelektriktavanfiyatt.txt");
    case ReferenceGroup::ElectricityIdx:
        break;
    }
    return QStringLiteral("jevelektrikendekst.txt");
}

ReferenceDataUpdate::ReferenceDataUpdate(ReferenceUpdateEnvironment environment, int callerCode,
                                         int year, int kind)
    : env_(std::move(environment)), callerCode_(callerCode),
      year_(year == 0 ? QDate::currentDate().year() : year), groups_(ReferenceGroupsOfKind(kind))
{
    // The connection is the one required callback; the others are tested before each use and may
    // be left unset.
    if (!env_.openConnection)
        throw AppError(QStringLiteral("Endeks güncellemesi bu programda kullanılamıyor."));
    db_ = env_.openConnection();
    // The size goes straight into messages_ and not through show(), so it reaches the log without
    // a messageAdded signal. Division drops the remainder: 2560 bytes read "2Kb", 700 read "700
    // Byte". A total of 0 or less adds no text, but the signal is still passed on.
    connect(&http_, &HttpClient::transferStarted, this, [this](qint64 total) {
        if (total >= 1024)
            messages_.append(QString::number(total / 1024) + QStringLiteral("Kb"));
        else if (total > 0)
            messages_.append(QString::number(total) + QStringLiteral(" Byte"));
        emit transferStarted(total);
    });
    connect(&http_, &HttpClient::transferProgress, this, &ReferenceDataUpdate::transferProgress);
    connect(&http_, &HttpClient::transferEnded, this, &ReferenceDataUpdate::transferEnded);
}

ReferenceDataUpdate::~ReferenceDataUpdate() = default;

void ReferenceDataUpdate::show(const QString &text)
{
    messages_.append(text);
    emit messageAdded(text);
    emit statusShown(text);
}

// Leaves the state at failed, which keeps run() from importing. The text is shown first, so
// directly connected slots still see the earlier state.
void ReferenceDataUpdate::fail(const QString &text)
{
    show(text);
    state_ = ReferenceUpdateFailed;
}

int ReferenceDataUpdate::run()
{
    state_ = ReferenceUpdateRunning;
    step_ = 0;
    messages_.clear();
    temporary_ = NewRunFolder();
    if (!temporary_->isValid()) {
        fail(T("Geçici klasör açılamadı: ") + temporary_->errorString());
        return state_;
    }
    download();
    // step_ reaches 3 once the list and the version file are done, and rises by one per parsed
    // group. Above 3 thus means there is at least one group to merge; kind 1 with its two files
    // ends at 5.
    if (state_ == ReferenceUpdateRunning && step_ > 3)
        import();
    // Deletes the folder and its files. The import has worked from the parsed data in files_, so
    // nothing needs them any more, and folder() is empty from here on.
    temporary_.reset();
    return state_;
}

// Takes effect only during download(), as busy_ is false before and after it; an import that has
// begun can't be cancelled here.
void ReferenceDataUpdate::cancel()
{
    if (!busy_)
        return;
    http_.abort();
    busy_ = false;
    state_ = ReferenceUpdateCancelled;
}

void ReferenceDataUpdate::writeLog()
{
    if (logged_ || !env_.log)
        return;
    // Set before the callback, so a nested call can't write a second row. run() doesn't reset it,
    // so one object logs one row, with the state and messages of the moment of the call.
    logged_ = true;
    env_.log(db_, callerCode_, state_, messages());
}

bool ReferenceDataUpdate::fetch(const QString &name, const QString &textBefore,
                                const QString &notInFolder, const QString &downloadFailed)
{
    if (!textBefore.isEmpty())
        show(textBefore);
    const QString target = temporary_->filePath(name);
    if (!localFolder_.isEmpty()) {
        const QString source = QDir(localFolder_).filePath(QStringLiteral("endeks/") + name);
        // QFile::copy refuses to overwrite, which is fine here because each run starts with a
        // fresh folder.
        if (!QFileInfo(source).isFile() || !QFile::copy(source, target)) {
            fail(notInFolder + localFolder_ + T(" Adresinde Bulunamadı"));
            return false;
        }
        return true;
    }
    const QUrl url(address_ + name);
    TJEVProxyAyar proxies;
    GetProxyConfig(db_, SettingsTable, url, proxies);
    if (!HttpGetToFile(http_, proxies, url, target)) {
        // An aborted transfer also returns false; the check keeps the cancelled state from being
        // replaced by a failure.
        if (state_ != ReferenceUpdateCancelled)
            fail(downloadFailed + http_.responseText());
        return false;
    }
    // The transfer may have completed although the user cancelled meanwhile, so success also needs
    // the run to be still going.
    return state_ == ReferenceUpdateRunning;
}

bool ReferenceDataUpdate::fetchManifest()
{
    const QString name = UpdateManifestName(kReferenceProduct);
    const QString failed = T("Güncelleme Ayar Dosyasını İndirme Hatası. ");
    const QString notFound = T("Güncelleme Bilgi Dosyası ");
    const QString before = T("Sunucudan Güncelleme Ayar Dosyası İndiriliyor...");
    if (!fetch(name, before, notFound, failed) ||
        !fetch(SignatureFileOf(name), QString(), notFound, failed))
        return false;
    const auto manifest =
        ReadSignedManifest(temporary_->filePath(name), env_.publicKey ? env_.publicKey(db_) : QString());
    // A list with a good signature but for another product is refused too, under the same message.
    if (!manifest || manifest->product != kReferenceProduct) {
        fail(T("Güncelleme dosyasının imzası doğrulanamadı: ") + name);
        return false;
    }
    const qint64 merged = ReadSettingInt(kReferenceSetVersionKey, ScopeGlobal, 0, 0, SettingsTable, db_);
    // Refuses a step back: with 20250700 merged, a list of 20250600 is turned down as "2025.06"
    // against "2025.07". An equal version passes, so the same set can be fetched again, for
    // instance for another kind.
    if (manifest->version < merged) {
        fail(T("Sunucudaki endeks verileri (%1) en son alınanlardan (%2) eski; alınmadı.")
                 .arg(SetVersionText(manifest->version), SetVersionText(merged)));
        return false;
    }
    // Kept only after all checks: verified() looks files up in it, and import() stores its
    // version.
    manifest_ = *manifest;
    return true;
}

// Must run after fetch() and before the file is parsed, since it checks the copy in the run's
// folder against the accepted list.
bool ReferenceDataUpdate::verified(const QString &name)
{
    if (manifest_.lists(name, temporary_->filePath(name)))
        return true;
    fail(T("Güncelleme dosyasının imzası doğrulanamadı: ") + name);
    return false;
}

void ReferenceDataUpdate::download()
{
    busy_ = true;
    // Clears busy_ on every way out, early returns included.
    const auto done = qScopeGuard([this] { busy_ = false; });
    localFolder_ = env_.localFolder ? env_.localFolder(db_) : QString();
    if (localFolder_.isEmpty()) {
        QString server = env_.serverAddress ? env_.serverAddress(db_).trimmed() : QString();
        while (server.endsWith(QLatin1Char('/')))
            server.chop(1);
        address_ = server + QStringLiteral("/webup/endeks/");
    }
    if (!fetchManifest())
        return;
    ++step_;
    if (!fetch(kVersionFile, QString(),
               T("Güncelleme Bilgi Dosyası "), T("Güncelleme Ayar Dosyasını İndirme Hatası. ")) ||
        !verified(kVersionFile))
        return;
    ++step_;
    ReadReferenceVersionFile(temporary_->filePath(kVersionFile), versions_);
    ++step_;
    for (const ReferenceGroup group : kDownloadOrder) {
        if (!groups_.contains(group))
            continue;
        const FileTexts texts = TextsOf(group);
        const QString name = ReferenceFileName(group);
        if (!fetch(name, T(texts.before), T(texts.notInFolder), T(texts.downloadFailed)) ||
            !verified(name))
            return;
        ReferenceDataFile file;
        QString error;
        if (!ReadReferenceDataFile(temporary_->filePath(name), ReferenceTextFields(group), file,
                                   error)) {
            fail(T(texts.unreadable) + error);
            return;
        }
        // The map sorts by enum value, which is what makes the import order differ from the
        // download order.
        files_.insert(group, file);
        ++step_;
    }
}

void ReferenceDataUpdate::import()
{
    // Each group has its own transaction, so a failure in the third leaves the first two merged.
    // The stored versions then stay as they were, because they are written only after the last
    // group succeeds.
    for (auto it = files_.cbegin(); it != files_.cend(); ++it) {
        QString error;
        if (!ImportReferenceGroup(db_, it.key(), it.value(), year_, versions_, error)) {
            fail((it.key() == ReferenceGroup::Excise
                      ? T("ÖTV Tutarlarını Güncellemede Yerel güncelleme hatası ")
                      : T("Endeks Güncellemede Yerel güncelleme hatası ")) +
                 error);
            return;
        }
    }
    state_ = ReferenceUpdateImported;
    WriteReferenceVersions(db_, versions_);
    WriteSettingInt(kReferenceSetVersionKey, int(manifest_.version), ScopeGlobal, 0, 0,
                    SettingsTable, db_);
    show(T("Endeks Güncellendi : ") + QString::number(versions_.indexYear) + QLatin1Char('.') +
         QString::number(versions_.indexVersion));
}
