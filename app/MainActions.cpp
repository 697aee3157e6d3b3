/*
 * Runs the main window's actions. The constructor files handlers under the action names, and
 * execute finds the right one and runs it inside RunGuarded. A typical handler checks the
 * permission from the action table, checks that a file or payment is active, may ask about ongoing
 * work, and then calls an opener that was registered by name. Openers are looked up at the moment
 * of the call, so they can be registered after construction. After a payment screen returns,
 * MarkQuickButton follows the number left in gHizliButonNo and so may start the next action.
 */
#include "MainActions.h"

#include "AppError.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "HelpFile.h"
#include "MainActionTable.h"
#include "MainWindowGlobals.h"
#include "Permissions.h"
#include "PriceDifferenceDispatch.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>

namespace {

enum Needs
{
    NeedsNothing,
    NeedsFile,
    NeedsFileAndPayment,
    NeedsPayment,
};

enum Guard
{
    NoGuard,
    GuardA,
    GuardB,
};

// The two texts differ in one word, Yapılamaz here and Yapamaz below; the answer is treated alike.
const QString kGuardA = QStringLiteral("Bu Hakediş Kaydı Devam Eden İş Olarak Tanımlanmıştır."
                                       "Değişiklik Yapılamaz.Devam Etmek istiyor musunuz ?");
const QString kGuardB = QStringLiteral("Bu Hakediş Kaydı Devam Eden İş Olarak Tanımlanmıştır."
                                       "Değişiklik Yapamaz.Devam Etmek istiyor musunuz ?");
const QString kPriceDifferenceRefused =
    QStringLiteral("Bu Hakediş Kaydı Devam Eden İş Olarak Tanımlanmıştır.Değişiklik Yapamaz.");
const QString kDeliveryTooShort =
    QStringLiteral("Teslim süresi 180 takvim gününden az olan diğer mal alımlarında fiyat farkı "
                   "hesaplanmamaktadır.");
const QString kLabourCostPage =
    QStringLiteral("https://www.kik.gov.tr/IscilikHesaplamaWizard.aspx");

// Answers of the FileAccess opener that keep the user out, each with its own message;
// contractInformation lets other values through.
constexpr int kRefusedAccess = 0;
constexpr int kSuspendedAccess = 2;
constexpr int kStatusBarProgressPanel = 5;
constexpr int kIndexUpdateCallerCode = 10;

bool needsMet(int needs)
{
    switch (needs) {
    case NeedsFile:
        return gDosyaID > 0;
    case NeedsFileAndPayment:
        return gDosyaID > 0 && gHakedisID > 0;
    case NeedsPayment:
        return gHakedisID > 0;
    default:
        return true;
    }
}

// The permission id of the action as the table gives it.
void checkPermissionOf(const char *name)
{
    // A name missing from the table, or a permission of 0, means no check, so a handler's name
    // must be spelled exactly as in its row. Callers get no result: what follows in the handler
    // runs unless CheckPermission throws.
    const MainActionInfo *action = FindMainAction(QString::fromLatin1(name));
    if (action && action->permission > 0)
        CheckPermission(action->permission);
}

QVariant dosyaValue(const char *column)
{
    // A column name cannot be a bound parameter, so it is put into the statement as text; pass
    // only literals from the code, as both callers do. The file id is bound.
    return QueryScalar(QStringLiteral("SELECT %1 FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID")
                           .arg(QString::fromLatin1(column)),
                       {{QStringLiteral("PrmDosyaID"), gDosyaID}});
}

QString sampleFileName(int number)
{
    // The number is the index itself: 0 is the flow chart, 1 to 9 are the samples. It is not
    // checked, so callers must stay within 0 to 9.
    static const char *const names[] = {"WUQ_Akis_Semasi.pdf",
                                        "Ornek_01_Malzemeli_Temizlik_Hizmeti_Alimi.xls",
                                        "Ornek_02_Soforlu_Arac_Kiralama.xls",
                                        "Ornek_03_Soforlu_Arac_Kiralama.xls",
                                        "Ornek_04_Malzemeli_Temizlik_Hizmeti_Alimi.xls",
                                        "Ornek_05_Soforlu_Arac_Kiralama_ve_Mal_Alimi.xls",
                                        "Ornek_06_Personel_Hizmet_Alimi.xls",
                                        "Ornek_07_Personel_Hizmet_Alimi.xls",
                                        "Ornek_08_Akaryakit_ve_Motor_Yagi_Alimi.xls",
                                        "Ornek_09_Elektrik_Alimi.xls"};
    return QString::fromLatin1(names[number]);
}

} // namespace

MainActions::MainActions(MainActionsHost &host)
    : host_(host), startProcess_(DetachedProcessStarter()),
      openUrl_([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    addHandlers();
}

void MainActions::setOpener(const QString &name, Opener opener)
{
    openers_.insert(name, std::move(opener));
}

bool MainActions::hasOpener(const QString &name) const
{
    return openers_.contains(name);
}

bool MainActions::isAvailable(const MainActionInfo &action) const
{
    for (const QString &opener : action.openers)
        if (!hasOpener(opener))
            return false;
    return true;
}

// Throws for an unregistered name instead of returning an empty value, so the caller's remaining
// steps do not run. For an optional opener, ask hasOpener first.
QVariant MainActions::callOpener(const QString &opener, const QVariantList &arguments)
{
    const auto it = openers_.constFind(opener);
    if (it == openers_.constEnd())
        throw AppError(UnavailableScreenText(opener));
    return it.value()(arguments);
}

void MainActions::execute(const QString &actionName)
{
    RunGuarded([&] { run(actionName); });
}

void MainActions::run(const QString &actionName)
{
    QString name = actionName;
    // Quick buttons are translated to the action they stand for: AcHiz_30 leaves 30 after the
    // six-character prefix, and QuickActionTarget makes it AcH_YesilDefter. A tail that is no
    // number converts to 0 and gives an empty name, for which no handler is found, so nothing
    // happens.
    if (name.startsWith(QLatin1String("AcHiz_")))
        name = QuickActionTarget(name.mid(6).toInt());
    const auto it = handlers_.constFind(name);
    if (it != handlers_.constEnd())
        it.value()();
}

void MainActions::MarkQuickButton()
{
    // If the opened screen left 20 in gHizliButonNo, button 20 is pressed and its action
    // AcH_HakedisListesi runs. That handler can end in this method as well, so a chain of screens
    // is worked through by nested calls.
    host_.releaseQuickButtons();
    const int number = gHizliButonNo;
    if (number == 0)
        return;
    // The next screen sets the number again; an action that opens nothing
    // (refused, declined, no payment) must not leave it to run a second time.
    gHizliButonNo = 0;
    host_.pressQuickButton(number);
    host_.triggerQuickAction(number);
    // The whole chain has run by now, also when its first step was refused.
    host_.releaseQuickButtons();
}

// Without a data module there is no dataset to close, but the session globals must still be
// emptied, because the handlers test gDosyaID and gHakedisID to see what is active.
void MainActions::CloseActiveFile()
{
    if (TdmDosya *dm = TdmDosya::instance())
        dm->CloseDosya();
    else
        ClearDosyaGlobals();
}

// True means go on. The question appears only for a guarded action on ongoing work; any answer but
// yes stops the handler.
bool MainActions::ongoingWorkGuard(int guard) const
{
    if (guard == NoGuard || !gDevamEdenIs)
        return true;
    return DlgConfirm(guard == GuardA ? kGuardA : kGuardB) == mrYes;
}

void MainActions::handler(const char *name, std::function<void()> body)
{
    handlers_.insert(QString::fromLatin1(name), std::move(body));
}

// Builds the usual handler. The order counts: permission, then needs, then the question, so the
// user is not asked about a screen that could not open anyway. name is captured as a pointer and
// read on each run, so it must be a string literal; opener is copied into a QString at once.
void MainActions::screenHandler(const char *name, const char *opener, QVariantList arguments,
                                int needs, int guard, bool marks)
{
    const QString openerName = QString::fromLatin1(opener);
    handler(name, [=, this] {
        checkPermissionOf(name);
        if (!needsMet(needs) || !ongoingWorkGuard(guard))
            return;
        callOpener(openerName, arguments);
        if (marks)
            MarkQuickButton();
    });
}

// The argument lists are a contract with the registered openers: values go by position and are not
// checked here, so an opener that changes its parameters needs its lists in this function changed
// too. The last three arguments of screenHandler say what must be active, which question is asked
// and whether a quick button may follow.
void MainActions::addHandlers()
{
    screenHandler("AcDosyaListesi", "ShowFileList", {1}, NeedsNothing, NoGuard, false);
    screenHandler("AcDosyaYonetimi", "ShowFileList", {1}, NeedsNothing, NoGuard, false);
    handler("AcYeniDosya", [this] {
        checkPermissionOf("AcYeniDosya");
        // The permission is checked before this, so a refused user keeps the open file. The first
        // 0 below stands where contractInformation passes the id of an existing file.
        CloseActiveFile();
        callOpener(QStringLiteral("OpenContractFile"), {0, 1, 0});
    });
    handler("AcDosyaKapat", [this] { CloseActiveFile(); });
    handler("acSozlesmeBilgileri", [this] { contractInformation(); });
    handler("AcH_HakedisListesi", [this] {
        if (host_.isFileListOpen())
            host_.closeFileList();
        checkPermissionOf("AcH_HakedisListesi");
        if (gDosyaID <= 0)
            return;
        // While the ongoing-work wizard is open the list is not opened, but a waiting quick button
        // number is still followed.
        if (!host_.isOngoingWorkWizardOpen())
            callOpener(QStringLiteral("ShowHakedisListesi"), {1});
        MarkQuickButton();
    });
    handler("AcH_DosyaSozlesmePozlari", [this] {
        checkPermissionOf("AcH_DosyaSozlesmePozlari");
        if (gDosyaID <= 0)
            return;
        callOpener(QStringLiteral("ShowDosyaSozlesmePozlari"),
                   {false, host_.isOngoingWorkWizardOpen() ? 0 : 1});
        MarkQuickButton();
    });
    screenHandler("AcH_YesilDefter", "ShowYesilDefter", {false}, NeedsFileAndPayment, GuardA, true);
    screenHandler("AcH_YapilanIsler", "ShowYapilanIslerListesi", {false}, NeedsFileAndPayment,
                  GuardB, true);
    handler("AcH_HakedisKapaklari", [this] {
        checkPermissionOf("AcH_HakedisKapaklari");
        if (!needsMet(NeedsFileAndPayment) || !ongoingWorkGuard(GuardB))
            return;
        callOpener(QStringLiteral("ShowHakedisKapak"), {false});
        MarkQuickButton();
        if (gFiyatFarkiYenidenHesapla) {
            // Cleared before button 50 is triggered, which stands for AcH_FiyatFarkiHesabi; left
            // set, the flag would start the price-difference action again the next time the covers
            // are opened.
            gFiyatFarkiYenidenHesapla = false;
            host_.triggerQuickAction(50);
        }
    });
    screenHandler("AcH_HakedisOzeti", "ShowHakedisOzeti", {false}, NeedsNothing, NoGuard, true);
    handler("AcH_FiyatFarkiHesabi", [this] { priceDifference(); });
    handler("AcH_Bordro", [this] {
        checkPermissionOf("AcH_Bordro");
        // CloseBordro is not among the openers the table requires for this action, so it is called
        // only if registered. It runs before the payment test: an old screen is closed even when
        // no new one can open.
        if (hasOpener(QStringLiteral("CloseBordro")))
            callOpener(QStringLiteral("CloseBordro"));
        if (!needsMet(NeedsFileAndPayment))
            return;
        callOpener(QStringLiteral("ShowBordro"), {false, 0});
        MarkQuickButton();
    });
    handler("AcH_Ek_Uygulamalar", [this] {
        if (hasOpener(QStringLiteral("CloseSupplementary")))
            callOpener(QStringLiteral("CloseSupplementary"));
        if (!needsMet(NeedsFileAndPayment))
            return;
        callOpener(QStringLiteral("OpenSupplementary"), {gHakedisID, true, -1});
        MarkQuickButton();
    });
    handler("AcRaporlar", [this] {
        if (host_.isFileListOpen())
            host_.closeFileList();
        if (!needsMet(NeedsPayment))
            return;
        callOpener(QStringLiteral("ShowTopluRapor"));
        MarkQuickButton();
    });
    screenHandler("AcBordroYillik", "ShowBordro", {false, 1}, NeedsNothing, NoGuard, false);
    screenHandler("AcPozTanimlari", "ShowPozTanim", {1}, NeedsNothing, NoGuard, false);
    screenHandler("AcKullaniciTanimlari", "ShowKullanici", {}, NeedsNothing, NoGuard, false);
    handler("AcKullaniciDegistir", [this] { changeUser(); });
    screenHandler("AcKullaniciSifreDegistir", "ShowSifreDegistir", {}, NeedsNothing, NoGuard,
                  false);
    screenHandler("AcBirimTanim", "ShowBirim", {}, NeedsNothing, NoGuard, false);
    handler("AcKurumBilgileri", [this] {
        checkPermissionOf("AcKurumBilgileri");
        callOpener(QStringLiteral("ShowKurumBilgileri"));
        host_.loadInstitutionLogo();
    });
    screenHandler("AcFiyatFarkiEndeksleri", "ShowFiyatFarkiEndeks", {}, NeedsNothing, NoGuard,
                  false);
    screenHandler("AcAkaryakitBayiSatis", "ShowAkaryakitBayiSatis", {}, NeedsNothing, NoGuard,
                  false);
    screenHandler("AcMesaiTurTanim", "ShowMesaiTurTanim", {true}, NeedsNothing, NoGuard, false);
    screenHandler("AcResmiTatil", "ShowResmiTatil", {}, NeedsNothing, NoGuard, false);
    handler("AcSqlTools", [this] { maintenanceHandOff(); });
    screenHandler("AcRaporSablonlari", "ShowTemplates", {false, QString()}, NeedsNothing, NoGuard,
                  false);
    handler("ACKik", [this] {
        checkPermissionOf("ACKik");
        openUrl_(QUrl(kLabourCostPage));
    });
    handler("AcEndeksGuncelle", [this] { updateReferenceData(); });
    screenHandler("AcPrgGuncelle", "RunProgramUpdate", {kStatusBarProgressPanel, 0}, NeedsNothing,
                  NoGuard, false);
    screenHandler("AcWebUpLog", "ShowUpdateLog", {}, NeedsNothing, NoGuard, false);
    screenHandler("AcGuncelleAyar", "ShowWebUpAyar", {QStringLiteral("ZVARGENEL")}, NeedsNothing,
                  NoGuard, false);
    screenHandler("AcGorevlilerHavuzu", "ShowGorevlilerHavuzu", {}, NeedsNothing, NoGuard, false);
    screenHandler("AcAyarlar", "ShowAyarlar", {}, NeedsNothing, NoGuard, false);
    screenHandler("AcPersonelOzlukDosyalari", "ShowPersonelOzlukDosyalari", {false, 0, 0},
                  NeedsNothing, NoGuard, false);
    screenHandler("AcBordroHesapBilgileri", "ShowBordroHesapBilgileri", {}, NeedsNothing, NoGuard,
                  false);
    screenHandler("AcAracGrupTanimlari", "ShowTanimlar", {1}, NeedsNothing, NoGuard, false);
    screenHandler("AcAracHavuzu", "ShowAracHavuzu", {0, 0}, NeedsNothing, NoGuard, false);
    screenHandler("acIstatistik", "ShowMalAlimIstatistik", {}, NeedsNothing, NoGuard, false);
    handler("acTisSendikalYardimlar", [this] {
        // Other user types get no message; the action simply does nothing for them.
        if (gYetkiTipi == 1 || gYetkiTipi == 2)
            callOpener(QStringLiteral("ShowTisSendikalYardimlar"), {false, 0});
    });
    screenHandler("AcGorevTanimlari", "ShowTanimlar", {0}, NeedsNothing, NoGuard, false);
    screenHandler("AcFirmaTanimlari", "ShowFirmaListesi", {0}, NeedsNothing, NoGuard, false);
    screenHandler("ac_IsyeriTanimlari", "ShowIsyeriBilgileri", {}, NeedsNothing, NoGuard, false);
    screenHandler("AcSendikaTanimlari", "ShowSendikaTanimlari", {false}, NeedsNothing, NoGuard,
                  false);
    screenHandler("ac_EBildirgeBilgileri", "ShowEBildirgeBilgileri", {0}, NeedsNothing, NoGuard,
                  false);
    screenHandler("AcKidemVeIhbarHesapla", "ShowKidemveIhbarHesapla", {}, NeedsNothing, NoGuard,
                  false);
    screenHandler("AcTevkifatOranlari", "ShowTevkifatOranlari", {}, NeedsNothing, NoGuard, false);
    screenHandler("AcOTVTutarlari", "ShowOTVTutarlari", {}, NeedsNothing, NoGuard, false);
    screenHandler("btnYeniOtvTutar", "ShowYeniOtvTutar", {}, NeedsNothing, NoGuard, false);
    screenHandler("AcOIVTutarlari", "ShowOIVTutarlari", {}, NeedsNothing, NoGuard, false);
    screenHandler("acAkaryakitVergiOranlari", "ShowAkaryakitVergiOrani", {}, NeedsNothing, NoGuard,
                  false);
    screenHandler("acOrtalamaAkaryakit", "ShowAkaryakitAylikBayiSatis", {}, NeedsNothing, NoGuard,
                  false);
    screenHandler("AcElektrikTarifeleri", "ShowElektrikTarifeleri", {}, NeedsNothing, NoGuard,
                  false);
    screenHandler("AcFFEsasElektrikEndeks", "ShowFFEsasElektrikEndeksler", {}, NeedsNothing,
                  NoGuard, false);
    screenHandler("AcFFEsasElektrik", "ShowFFEsasElektrikTavanFiyatlari", {}, NeedsNothing, NoGuard,
                  false);
    screenHandler("AcElektrikFonlari", "ShowElektrikFonlari", {0}, NeedsNothing, NoGuard, false);
    screenHandler("acMakineAnalizi", "ShowMakineAnalizi", {}, NeedsNothing, NoGuard, false);
    screenHandler("acAmortisman", "ShowAmortisman", {false}, NeedsNothing, NoGuard, false);
    screenHandler("AcDevamEden", "ShowDevamEden", {}, NeedsNothing, NoGuard, false);
    screenHandler("Acistatistikler", "ShowDosyaYonRapor", {0}, NeedsNothing, NoGuard, false);
    screenHandler("Acistatistik1", "ShowDosyaYonRapor", {1}, NeedsNothing, NoGuard, false);
    screenHandler("AcYonetimRaporlari", "ShowYonetimRaporlari", {}, NeedsNothing, NoGuard, false);
    screenHandler("AcLogTakip", "ShowLogTakip", {}, NeedsNothing, NoGuard, false);
    screenHandler("AcTarihHesaplama", "ShowTarihHesaplama", {}, NeedsNothing, NoGuard, false);
    screenHandler("AcKisaYol", "ShowKisaYol", {}, NeedsNothing, NoGuard, false);
    screenHandler("AcHakkinda", "ShowHakkinda", {}, NeedsNothing, NoGuard, false);
    handler("AcYardim", [] { ShowHelpTopics(0); });
    handler("acJevUzaktanDestek", [this] {
        callOpener(QStringLiteral("RunHidden"),
                   {QDir(programFolder_).filePath(QStringLiteral("Tavrek.exe"))});
    });
    handler("AcTumBordrolariYaz", [] {});
    handler("btnCikis", [this] { host_.closeMainWindow(); });
    handler("bbWUQAkisSemasi", [this] { openSample(0); });
    // i is captured by value, so each handler keeps its own number. The name built in the loop
    // lasts one pass, which is enough because handler copies it into a QString.
    for (int i = 1; i <= 9; ++i) {
        const QByteArray name =
            QStringLiteral("btnOrn%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        handler(name.constData(), [this, i] { openSample(i); });
    }
}

void MainActions::contractInformation()
{
    checkPermissionOf("acSozlesmeBilgileri");
    if (gDosyaID <= 0)
        return;
    // Only user type 3 is checked against the single file; other types go straight on.
    if (gYetkiTipi == 3) {
        const int access = callOpener(QStringLiteral("FileAccess"), {gDosyaID}).toInt();
        const QString prefix = QLatin1Char('"') + gDosyaNo + QLatin1Char('"');
        const QString advice = QStringLiteral("\rBirim Yetkilisine Başvurunuz...");
        if (access == kRefusedAccess) {
            DlgError(prefix + QStringLiteral(" Nolu Dosyaya Girme Yetkiniz Bulunmamaktadır.") +
                     advice);
            return;
        }
        if (access == kSuspendedAccess) {
            DlgError(prefix + QStringLiteral(" Nolu Dosyaya Girme Yetkiniz Durdurulmuştur.") +
                     advice);
            return;
        }
    }
    callOpener(QStringLiteral("OpenContractFile"),
               {gDosyaID, host_.isOngoingWorkWizardOpen() ? 0 : 1, 0});
    // The file's values may have been changed on the screen, so a dataset that is already open is
    // read again. A closed one is left closed.
    if (TdmDosya *dm = TdmDosya::instance(); dm && dm->QDosya->isActive())
        dm->QDosya->refresh();
}

void MainActions::priceDifference()
{
    if (gDosyaID <= 0 || gHakedisID <= 0)
        return;
    // Locked ongoing work is refused outright, without the question other payment actions ask;
    // ongoing work that is not locked goes on.
    if (gDevamEdenIs && gHakedisKilitli) {
        DlgWarning(kPriceDifferenceRefused);
        return;
    }
    // Any gTeminTuru other than 2 and 3 ends the action here, without a message or a quick-button
    // mark.
    if (gTeminTuru != 2 && gTeminTuru != 3)
        return;
    PriceDifferenceCase c;
    c.teminTuru = gTeminTuru;
    c.ffEkranNo = gFFEkranNo;
    c.fiyatFarkiMadde = gFFMadde;
    c.hakedisBitTarihi = gHakedisBitTarihi.date();
    // Only one date is read from the file record: IHALE_ILAN_TARIHI for 3, ISE_BASLAMA_TARIHI for
    // 2. The other stays as PriceDifferenceCase sets it by default. ActivePriceDifferenceCase,
    // used for the recompute, takes both from the session instead.
    if (gTeminTuru == 3)
        c.ihaleIlanTarihi = dosyaValue("IHALE_ILAN_TARIHI").toDate();
    else
        c.iseBaslamaTarihi = dosyaValue("ISE_BASLAMA_TARIHI").toDate();
    const PriceDifferenceScreen screen = ChoosePriceDifferenceScreen(c);
    // DeliveryShort has its own message and leaves a waiting quick button number untouched, while
    // None opens nothing but still reaches MarkQuickButton.
    if (screen == PriceDifferenceScreen::DeliveryShort) {
        DlgInfo(kDeliveryTooShort);
        return;
    }
    if (screen != PriceDifferenceScreen::None)
        callOpener(PriceDifferenceOpener(screen), {0});
    MarkQuickButton();
}

void MainActions::maintenanceHandOff()
{
    checkPermissionOf("AcSqlTools");
    const QString program = MaintenanceProgramPath(programFolder_);
    // The arguments are collected before the question is asked. The false keeps QSqlDatabase from
    // opening a closed connection just to read its database name.
    const QStringList arguments = MaintenanceArguments(
        MaintenanceCallerCheckNumber(), host_.mainCaption(), programFile_,
        QSqlDatabase::database(QSqlDatabase::defaultConnection, false).databaseName());
    if (DlgAsk(QStringLiteral("Uyar"),
               QStringLiteral("Program Sonlandırılacak ve Veri Tabanı Bakım Aracı "
                              "çalıştırılacaktır.\rİşleme Devam Edilsin mi?")) != mrYes)
        return;
    // The program ends only after the tool has started; on failure the user gets the message and
    // keeps working.
    if (!startProcess_(program, arguments)) {
        DlgError(QStringLiteral("Veri Tabanı Bakım Aracı başlatılamadı:\r") + program);
        return;
    }
    host_.endProgram();
}

void MainActions::changeUser()
{
    if (DlgConfirm(QStringLiteral("Oturum Kapatılıp Yeni Kullanıcı ile Açılsın mı?")) != mrYes)
        return;
    host_.restartSession();
    // If no file is active after the restart, what is left of the old one is cleared, and the lock
    // flag is reset as well.
    if (gDosyaID <= 0) {
        CloseActiveFile();
        gHakedisKilitli = false;
    }
}

void MainActions::updateReferenceData()
{
    // A local object resets the flag in its destructor, so silent mode ends even when callOpener
    // throws because the opener is missing.
    struct SilentFlag
    {
        SilentFlag() { gEndeksGuncellemeSessiz = true; }
        ~SilentFlag() { gEndeksGuncellemeSessiz = false; }
    } flag;
    callOpener(QStringLiteral("UpdateReferenceData"),
               {kStatusBarProgressPanel, kIndexUpdateCallerCode, 0, 0});
}

// Returns true only when a key did something. handled is set after the work, so an exception
// inside RunGuarded leaves it false, as does a letter whose user type, opener or data module is
// not there.
bool MainActions::debugShortcut(QChar key, const QString &formName, const QString &controlName)
{
    bool handled = false;
    RunGuarded([&] {
        const QChar letter = key.toUpper();
        // Form and control names, the inspector and the statement log show
        // the inside of the program: they are for administrators.
        const bool administrator = gYetkiTipi == 1;
        if (letter == QLatin1Char('C') && administrator) {
            DlgInfo(QStringLiteral("Aktive Form : ") + formName + QLatin1Char('\n') +
                    QStringLiteral("Aktive Control : ") + controlName + QLatin1Char('\n'));
            handled = true;
        } else if (letter == QLatin1Char('D') && administrator &&
                   hasOpener(QStringLiteral("ShowInspector"))) {
            callOpener(QStringLiteral("ShowInspector"), {formName, controlName});
            handled = true;
        } else if (letter == QLatin1Char('M') && administrator) {
            if (TdmDosya *dm = TdmDosya::instance()) {
                dm->setSqlMonitorActive(!dm->sqlMonitorActive());
                DlgInfo(dm->sqlMonitorActive() ? QStringLiteral("Sql Monitör Açık..")
                                               : QStringLiteral("Sql Monitör Kapalı.."));
                handled = true;
            }
        } else if (letter == QLatin1Char('R') && gSahibi == 0 &&
                   hasOpener(QStringLiteral("ShowTemplates"))) {
            // This key depends on gSahibi instead of the user type, and passes true where the
            // ribbon action passes false.
            callOpener(QStringLiteral("ShowTemplates"), {true, QString()});
            handled = true;
        }
    });
    return handled;
}

void MainActions::openSample(int number)
{
    // Number 2 gives Ornekler/Ornek_02_Soforlu_Arac_Kiralama.xls below the program folder. The
    // file is tested first, because the result of openUrl_ is not used here and a missing file
    // would otherwise go unreported.
    const QString path =
        QDir(programFolder_).filePath(QStringLiteral("Ornekler/") + sampleFileName(number));
    if (!QFileInfo::exists(path)) {
        DlgWarning(QLatin1Char('"') + QDir::toNativeSeparators(path) +
                   QStringLiteral("\" Dosya Bulunamadı.\rDosya Yolunu Kontrol Ediniz."));
        return;
    }
    openUrl_(QUrl::fromLocalFile(path));
}
