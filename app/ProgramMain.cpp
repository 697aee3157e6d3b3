#include "ProgramMain.h"

#include "AppError.h"
#include "DmDosya.h"
#include "Dialogs.h"
#include "FrmMain.h"
#include "FrmSplash.h"
#include "NumberText.h"
#include "Scrambler.h"
#include "Skins.h"
#include "TdmDBUpgrade.h"
#include "TdmStyles.h"

#include <QApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kNoSettingsFile =
    QStringLiteral("Bağlantı Ayarları Dosyası Bulunamadı\nProgram Sonlandırılacak.");
const QString kDamagedSettingsFile =
    QStringLiteral("Bağlantı Ayar Dosyası Doğrulanamadı veya Bozulmuş Olabilir.\nProgram "
                   "Sonlandırılacak.\n Orjinal Hata Mesajı :");
const QString kCannotConnect =
    QStringLiteral("Bağlantı Ayar Dosyasındaki bilgilerle veri deposuna bağlanılamadı : ");

void letWindowsPaint()
{
    QCoreApplication::processEvents();
}

// The directory-login section; a file that is missing or damaged leaves the
// defaults, and the start-up reports the file itself a moment later.
LdapServerSettings readLdapSettings(const QString &settingsPath)
{
    try {
        if (QFileInfo::exists(settingsPath))
            return ReadLdapServerSection(ReadScrambledIni(settingsPath));
    } catch (const AppError &) {
    }
    return {};
}

} // namespace

ProgramStartup::ProgramStartup() = default;

ProgramStartup::~ProgramStartup()
{
    frmMain_.reset();
    splash_.reset();
    dmDosya_.reset();
    dmStyles_.reset();
}

bool ProgramStartup::hasDebugSwitch(const QStringList &arguments)
{
    for (const QString &arg : arguments.mid(1)) {
        if ((arg.startsWith(QLatin1Char('-')) || arg.startsWith(QLatin1Char('/'))) &&
            arg.mid(1).compare(QLatin1String("DEBUGMODE"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void ProgramStartup::debugStep(const char *number) const
{
    if (debugMode_)
        ShowMessage(QString::fromLatin1(number));
}

bool ProgramStartup::run(const QStringList &arguments, const QString &programPath)
{
    debugMode_ = hasDebugSwitch(arguments);
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvelo"));
    setConversionErrorHandler([](const QString &message) { ErrorBox(message); });
    const QString settingsPath = ConnectionSettingsFile::pathForProgram(programPath);

    debugStep("1");
    ldap_ = readLdapSettings(settingsPath);
    debugStep("2");
    debugStep("3");

    dmStyles_ = std::make_unique<TdmStyles>();
    dmDosya_ = std::make_unique<TdmDosya>(debugMode_);
    debugStep("4");
    SetDefaultSkin();
    debugStep("5");

    splash_ = std::make_unique<TFrmSplash>();
    splash_->show();
    letWindowsPaint();
    letWindowsPaint();
    debugStep("6");

    const bool settingsFileExists = QFileInfo::exists(settingsPath);
    debugStep("7");

    bool started = false;
    if (settingsFileExists)
        started = connectFromSettingsFile(settingsPath);
    else
        DlgError(kNoSettingsFile);

    if (!started) {
        closeSplash();
        return false;
    }

    frmMain_ = std::make_unique<TFrmMain>();
    letWindowsPaint();
    debugStep("10");
    debugStep("11");
    debugStep("12");

    // The upgrade reports its own failures; the start goes on either way.
    try {
        TdmDBUpgrade(dmDosya_->mainConnection()).UpgradeDatabase();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
    debugStep("13");

    if (!dmDosya_->mainConnection().isOpen()) {
        closeSplash();
        frmMain_.reset();
        return false;
    }

    letWindowsPaint();
    closeSplash();
    frmMain_->show();
    frmMain_->setEnabled(false);
    frmMain_->repaint();
    letWindowsPaint();
    debugStep("14");

    frmMain_->initMain();
    frmMain_->setEnabled(true);
    debugStep("15");
    frmMain_->SetLogoPos();
    return true;
}

bool ProgramStartup::connectFromSettingsFile(const QString &settingsPath)
{
    QSqlDatabase db = dmDosya_->mainConnection();
    db.close();
    try {
        LoadConnectionSettings(db, settingsPath,
                               EncodeScrambled(ConnectionSettingsFile::DatabaseSection));
    } catch (const AppError &e) {
        DlgError(kDamagedSettingsFile + e.message());
        return false;
    }
    debugStep("8");
    if (!db.open()) {
        const QString error = db.lastError().text();
        db.close();
        DlgError(kCannotConnect + db.hostName() + QLatin1Char('/') + db.databaseName() +
                 QLatin1Char('\n') + QStringLiteral("Program Sonlandırılacak.") +
                 QLatin1Char('\n') + QStringLiteral(" Orjinal Hata Mesajı :") + error);
        return false;
    }
    QSqlQuery(db).exec(QStringLiteral("SET datestyle TO ISO, YMD"));
    debugStep("9");
    return true;
}

void ProgramStartup::closeSplash()
{
    if (splash_)
        splash_->close();
    splash_.reset();
}

int ProgramMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(VELDAN_VERSION));
    ProgramStartup startup;
    if (!startup.run(QApplication::arguments(), QApplication::applicationFilePath()))
        return 1;
    return QApplication::exec();
}
