/*
 * Starts the program and ties its screens together. ProgramMain makes the application object, lets
 * ProgramStartup::run do the whole start and enters the event loop only when that succeeds. run
 * connects to the database first, then makes the main window, registers openers by name and hooks
 * between screens, upgrades the database and at last runs initMain. Openers take a QVariantList
 * and return a QVariant, so the window can open a screen without knowing its function. The lambdas
 * that hold the startup object reach its members when called, so that object has to outlive them.
 */
#include "ProgramMain.h"

#include "AppError.h"
#include "ConnectionSettings.h"
#include "DmDosya.h"
#include "Dialogs.h"
#include "FrmMain.h"
#include "FrmSplash.h"
#include "GreenBookWiring.h"
#include "IdleExit.h"
#include "LdapLogin.h"
#include "Reconnect.h"
#include "ReportCall.h"
#include "PrivateCluster.h"
#include "ReportPrinter.h"
#include "TFrmRaporHazirla.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlRunner.h"
#include "TFrmGiris.h"
#include "FileAccessRights.h"
#include "FileListHooks.h"
#include "FirmaReportHook.h"
#include "FirmaStore.h"
#include "TFrmDosyaKaydi.h"
#include "TFrmDosyaListesi.h"
#include "TFrmDosyaSozlesmePozlari.h"
#include "TFrmDosyaPozKaydiP01.h"
#include "TfrmDosyaPozKaydiP01_1.h"
#include "UntimedLabourItem.h"
#include "TfrmDosyaPozKaydiP02.h"
#include "FileOptionsPush.h"
#include "ItemFormOpeners.h"
#include "GoodsKinds.h"
#include "RentalKinds.h"
#include "TFrmPozTanim.h"
#include "TopluKdvDuzenle.h"
#include "GroupedKinds.h"
#include "StandardKindForms.h"
#include "TFrmHakedisKaydi.h"
#include "TFrmDosyaGonder.h"
#include "TFrmDosyaYedeklemeTransfer.h"
#include "TFrmDosyaYukle.h"
#include "TFrmHakedisListesi.h"
#include "TFrmDevamEden.h"
#include "OpenSupplementary.h"
#include "SupplementaryHooks.h"
#include "HakedisKapak.h"
#include "TFrmHakedisOzeti.h"
#include "TFrmYapilanIslerListesi.h"
#include "TFrmKullanici.h"
#include "TfrmFirmaListesi.h"
#include "TfrmIsyeriBilgileri.h"
#include "TfrmTanimlar.h"
#include "TfrmBordroHesapBilgileri.h"
#include "TfrmSendikaTanimlari.h"
#include "TFrmTisSendikalYardimlar.h"
#include "TsSosyalYardimlarPage.h"
#include "TsTopluIsSozlesmesiPage.h"
#include "TFrmBirim.h"
#include "TFrmGorevlilerHavuzu.h"
#include "TFrmAracHavuzu.h"
#include "VehiclePoolCaller.h"
#include "TFrmResmiTatil.h"
#include "TFrmHakkinda.h"
#include "TfrmLogTakip.h"
#include "TfrmJEVRODebuger.h"
#include "TFrmKurumBilgileri.h"
#include "TFrmAyarlar.h"
#include "TFrmProgKisaYol.h"
#include "TfrmPuantajCetveliP02.h"
#include "TfrmPuantajCetveliP01.h"
#include "TfrmPuantajCetveliP03.h"
#include "TfrmPuantajCetveliP04.h"
#include "TfrmPuantajCetveliP05.h"
#include "TfrmPuantajCetveliP06.h"
#include "TfrmPuantajCetveliP07.h"
#include "TfrmPuantajCetveliP11.h"
#include "TfrmPuantajCetveliP15.h"
#include "TfrmPuantajCetveliP16.h"
#include "TfrmPuantajCetveliP10.h"
#include "TfrmPuantajCetveliP17.h"
#include "TfrmPuantajCetveliP18.h"
#include "TfrmPuantajCetveliP23.h"
#include "TfrmPuantajCetveliP12.h"
#include "TfrmPuantajCetveliP08.h"
#include "TfrmPuantajCetveliP13.h"
#include "TfrmPuantajCetveliP20.h"
#include "TfrmPuantajCetveliP21.h"
#include "TfrmElektrikFonlari.h"
#include "TFrmMesaiTurTanim.h"
#include "TfrmAmortisman.h"
#include "TfrmMakineAnalizi.h"
#include "TfrmDonemselYemekYol.h"
#include "TimesheetDispatcher.h"
#include "TFrmTarihHesaplama.h"
#include "TFrmSifreDegistir.h"
#include "TFrmAkaryakitAylikBayiSatis.h"
#include "TFrmAkaryakitBayiSatis.h"
#include "TFrmAkaryakitVergiOrani.h"
#include "TFrmFFEsasElektrikEndeksler.h"
#include "TFrmFFEsasElektrikTavanFiyatlari.h"
#include "TFrmFiyatFarkiEndeks.h"
#include "TFrmYeniOtvTutar.h"
#include "TfrmElektrikTarifeleri.h"
#include "TfrmOIVTutarlari.h"
#include "TfrmOTVTutarlari.h"
#include "TfrmTevkifatOranlari.h"
#include "TFrmPimvarLog.h"
#include "TFrmWebUpAyar.h"
#include "TfrmPimvarCli.h"
#include "TfrmPimvarCliWhatsNew.h"
#include "MaintenanceHandOff.h"
#include "PathHelpers.h"
#include "Madde5aPage.h"
#include "Madde6Page.h"
#include "OtvPage.h"
#include "TopluIsPage.h"
#include "TFrmSgkPrim.h"
#include "PriceDifferenceOpeners.h"
#include "ProgramUpdate.h"
#include "TfrmJEVEndeksUpCli.h"
#include "UpdateLog.h"
#include "UpdateSource.h"
#include "SettingsStore.h"
#include "NumberText.h"
#include "Scrambler.h"
#include "Skins.h"
#include "TdmDBUpgrade.h"
#include "TdmStyles.h"
#include "MainWindowGlobals.h"

#include <QApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <memory>

namespace {

const QString kNoSettingsFile =
    QStringLiteral("Bağlantı Ayarları Dosyası Bulunamadı\nProgram Sonlandırılacak.");
const QString kDamagedSettingsFile =
    QStringLiteral("Bağlantı Ayar Dosyası Doğrulanamadı veya Bozulmuş Olabilir.\nProgram "
                   "Sonlandırılacak.\n Orjinal Hata Mesajı :");
const QString kCannotConnect =
    QStringLiteral("Bağlantı Ayar Dosyasındaki bilgilerle veri deposuna bağlanılamadı : ");

// Handles the pending events so that a window just shown gets painted while run still holds the
// thread; the event loop proper starts only after run has returned.
void letWindowsPaint()
{
    QCoreApplication::processEvents();
}

} // namespace

void RegisterAttendanceCodeOpeners(TFrmMain &main)
{
    main.setOpener(QStringLiteral("ShowMesaiTurTanim"), [](const QVariantList &arguments) {
        // Without an argument the screen gets true, the default given to value().
        ShowMesaiTurTanim(arguments.value(0, true).toBool());
        return QVariant();
    });
}

void RegisterMachineOpeners(TFrmMain &main)
{
    main.setOpener(QStringLiteral("ShowAmortisman"), [](const QVariantList &arguments) {
        // Here a missing argument counts as false, unlike in the attendance code opener.
        ShowAmortisman(arguments.value(0, false).toBool());
        return QVariant();
    });
    main.setOpener(QStringLiteral("ShowMakineAnalizi"), [](const QVariantList &) {
        ShowMakineAnalizi();
        return QVariant();
    });
}

void RegisterPayrollParameterOpeners(TFrmMain &main)
{
    main.setOpener(QStringLiteral("ShowBordroHesapBilgileri"), [](const QVariantList &) {
        ShowBordroHesapBilgileri();
        return QVariant();
    });
}

void RegisterItemPoolOpeners(TFrmMain &main)
{
    main.setOpener(QStringLiteral("ShowPozTanim"), [](const QVariantList &arguments) {
        // Opened by name the screen gets mode 1 unless told otherwise and no form; the picker
        // below uses mode 2 and hands over the item form that asked.
        ShowPozTanim(arguments.value(0, 1).toInt());
        return QVariant();
    });
    SetItemPoolPicker([](TifrmDosyaPozKaydi *form) { ShowPozTanim(2, form); });
    SetItemsBulkVatEditor(ShowDosyaKalemlerKdvDuzenle);
}

// The login goes through loginRunner_, so run does not name ShowLogin itself.
ProgramStartup::ProgramStartup() : loginRunner_(ShowLogin) {}

ProgramStartup::~ProgramStartup()
{
    // The hook goes first, because its lambda holds this object and uses connectionLost_. The
    // window goes before dmDosya_, since its openers ask dmDosya_ for the main connection.
    setConnectionLostHook({});
    frmMain_.reset();
    splash_.reset();
    dmDosya_.reset();
    dmStyles_.reset();
}

bool ProgramStartup::hasDebugSwitch(const QStringList &arguments)
{
    // mid(1) skips the program's own path. The rest of an argument after one dash or slash must
    // match as a whole, in any case: "-debugmode" and "/DEBUGMODE" count, "--DEBUGMODE" and
    // "-DEBUGMODE=1" do not.
    for (const QString &arg : arguments.mid(1)) {
        if ((arg.startsWith(QLatin1Char('-')) || arg.startsWith(QLatin1Char('/'))) &&
            arg.mid(1).compare(QLatin1String("DEBUGMODE"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// In debug mode each step of the start shows its number, so the last number seen tells how far the
// start came. 8 and 9 come from connectFromSettingsFile and therefore fall between 7 and 10.
// Without the switch nothing is shown.
void ProgramStartup::debugStep(const char *number) const
{
    if (debugMode_)
        ShowMessage(QString::fromLatin1(number));
}

bool ProgramStartup::run(const QStringList &arguments, const QString &programPath)
{
    debugMode_ = hasDebugSwitch(arguments);
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvelo"));
    // Set before the first screen or data module is made, so a failed conversion during the start
    // is already reported in an error box.
    setConversionErrorHandler([](const QString &message) { ErrorBox(message); });
    const QString settingsPath = ConnectionSettingsFile::pathForProgram(programPath);

    debugStep("1");
    // A damaged settings file is reported a moment later, when it is loaded
    // for the connection; the directory login then stays off.
    try {
        ReadLdapSettings(gJevLdap);
    } catch (const AppError &) {
        // Set back to its defaults, whatever the failed read had already filled in.
        gJevLdap = {};
    }
    debugStep("2");
    debugStep("3");

    dmStyles_ = std::make_unique<TdmStyles>();
    // Made before the connection step and the main window, since both work on its main connection.
    dmDosya_ = std::make_unique<TdmDosya>(debugMode_);
    debugStep("4");
    SetDefaultSkin();
    debugStep("5");

    splash_ = std::make_unique<TFrmSplash>();
    splash_->show();
    letWindowsPaint();
    letWindowsPaint();
    debugStep("6");

    // Only the existence is tested here; a file that exists but cannot be read or used is reported
    // by connectFromSettingsFile.
    const bool settingsFileExists = QFileInfo::exists(settingsPath);
    debugStep("7");

    bool started = false;
    if (settingsFileExists)
        started = connectFromSettingsFile(settingsPath);
    else
        DlgError(kNoSettingsFile);

    // The message has been shown by now on either failure path, so only the splash is left to
    // close. The main window does not exist yet.
    if (!started) {
        closeSplash();
        return false;
    }

    frmMain_ = std::make_unique<TFrmMain>();
    // Registers a screen that takes no arguments: those of the call are ignored and an empty
    // QVariant comes back. The function pointer is captured by value, because the opener lives on
    // after this helper and its parameters are gone.
    const auto plain = [this](const char *name, void (*show)()) {
        frmMain_->setOpener(QString::fromLatin1(name), [show](const QVariantList &) {
            show();
            return QVariant();
        });
    };
    plain("ShowKullanici", ShowKullanici);
    plain("ShowSifreDegistir", ShowSifreDegistir);
    plain("ShowResmiTatil", ShowResmiTatil);
    plain("ShowIsyeriBilgileri", ShowIsyeriBilgileri);
    plain("ShowBirim", ShowBirim);
    plain("ShowGorevlilerHavuzu", ShowGorevlilerHavuzu);
    plain("ShowTarihHesaplama", ShowTarihHesaplama);
    plain("ShowKisaYol", ShowProgKisaYol);
    plain("ShowHakkinda", ShowHakkinda);
    plain("ShowLogTakip", ShowLogTakip);
    plain("ShowKurumBilgileri", ShowKurumBilgileri);
    plain("ShowAyarlar", ShowAyarlar);
    frmMain_->setOpener(QStringLiteral("ShowInspector"), [](const QVariantList &arguments) {
        ShowRuntimeInspector(arguments.value(0).toString(), arguments.value(1).toString());
        return QVariant();
    });
    plain("ShowFiyatFarkiEndeks", ShowFiyatFarkiEndeks);
    plain("ShowAkaryakitBayiSatis", ShowAkaryakitBayiSatis);
    plain("ShowAkaryakitAylikBayiSatis", ShowAkaryakitAylikBayiSatis);
    plain("ShowAkaryakitVergiOrani", ShowAkaryakitVergiOrani);
    plain("ShowFFEsasElektrikEndeksler", ShowFFEsasElektrikEndeksler);
    plain("ShowFFEsasElektrikTavanFiyatlari", ShowFFEsasElektrikTavanFiyatlari);
    plain("ShowElektrikTarifeleri", ShowElektrikTarifeleri);
    plain("ShowOTVTutarlari", ShowOTVTutarlari);
    plain("ShowOIVTutarlari", ShowOIVTutarlari);
    plain("ShowYeniOtvTutar", ShowYeniOtvTutar);
    plain("ShowTevkifatOranlari", ShowTevkifatOranlari);
    frmMain_->setOpener(QStringLiteral("ShowTanimlar"), [](const QVariantList &arguments) {
        ShowTanimlar(arguments.value(0, 0).toInt());
        return QVariant();
    });
    frmMain_->setOpener(QStringLiteral("ShowElektrikFonlari"), [](const QVariantList &arguments) {
        ShowElektrikFonlari(arguments.value(0, 0).toInt());
        return QVariant();
    });
    frmMain_->setOpener(QStringLiteral("ShowSendikaTanimlari"), [](const QVariantList &arguments) {
        // value(0) without a default gives an invalid QVariant for a missing argument, which reads
        // as false, or as 0 through toInt.
        ShowSendikaTanimlari(arguments.value(0).toBool());
        return QVariant();
    });
    frmMain_->setOpener(QStringLiteral("ShowTisSendikalYardimlar"),
                        [](const QVariantList &arguments) {
                            ShowTisSendikalYardimlar(arguments.value(0).toBool(),
                                                     arguments.value(1).toInt());
                            return QVariant();
                        });
    // From here on the registration functions write to the main window's openers, so they cannot
    // move above its creation.
    registerUpdateOpeners();
    RegisterAttendanceCodeOpeners(*frmMain_);
    RegisterMachineOpeners(*frmMain_);
    RegisterPayrollParameterOpeners(*frmMain_);
    WirePriceDifferenceScreens(*frmMain_);
    InstallMadde5Articles();
    InstallMadde6Articles();
    InstallExciseArticles();
    InstallCollectiveAgreementArticles();
    // The profit calculation of the price-difference helper serves the
    // contract-file form first, the staff item form when that is closed.
    SetProfitRateForms({[]() -> std::optional<Decimal> {
                            // The open form is looked up again for the price and for the rate
                            // instead of being kept between the calls. If it has been closed in
                            // between, the setter finds none and does nothing, where a kept
                            // pointer would dangle.
                            if (TFrmDosyaKaydi *form = OpenContractFileForm())
                                return form->contractPrice();
                            return std::nullopt;
                        },
                        [](const Decimal &rate) {
                            if (TFrmDosyaKaydi *form = OpenContractFileForm())
                                form->setProfitRate(rate);
                        },
                        SetLabourItemProfitRate});
    // The contract form and the labour item form share one calculator, ShowSgkPrim in mode 3.
    SetContractProfitCalculator([] { ShowSgkPrim(3); });
    SetLabourProfitCalculator([] { ShowSgkPrim(3); });
    SetAgreementUnionPicker(PickSendika);
    SetDonemselYemekYolOpener(ShowDonemselYemekYol);
    SetAgreementMonthlyFees(ShowDonemselYemekYol);
    SetTisDefinitionsPicker(PickTisSendikalYardimlar);
    SetArchiveScreenOpeners({ShowDosyaGonder, ShowDosyaYukle, ShowDosyaYedeklemeTransfer});
    SetArchiveImportFactory(DockedDosyaYukle);
    frmMain_->setOpener(QStringLiteral("ShowFileList"), [](const QVariantList &arguments) {
        ShowFileList(arguments.value(0, 1).toInt());
        return QVariant();
    });
    plain("ShowDevamEden", ShowDevamEden);
    frmMain_->setOpener(QStringLiteral("ShowHakedisListesi"), [](const QVariantList &arguments) {
        ShowHakedisListesi(arguments.value(0, 1).toInt());
        return QVariant();
    });
    frmMain_->setOpener(QStringLiteral("ShowYapilanIslerListesi"),
                        [](const QVariantList &arguments) {
                            ShowYapilanIslerListesi(arguments.value(0).toBool());
                            return QVariant();
                        });
    frmMain_->setOpener(QStringLiteral("ShowHakedisOzeti"), [](const QVariantList &arguments) {
        ShowHakedisOzeti(arguments.value(0).toBool());
        return QVariant();
    });
    frmMain_->setOpener(QStringLiteral("ShowHakedisKapak"), [](const QVariantList &arguments) {
        ShowHakedisKapak(arguments.value(0).toBool());
        return QVariant();
    });
    RegisterGreenBook(*frmMain_);
    frmMain_->setOpener(QStringLiteral("FileAccess"), [](const QVariantList &arguments) {
        // Unlike the screen openers this one has an answer: the result of FileAccess goes back to
        // the caller in the QVariant.
        return QVariant(FileAccess(arguments.value(0).toInt()));
    });
    frmMain_->setOpener(QStringLiteral("ShowFirmaListesi"), [](const QVariantList &arguments) {
        ShowFirmaListesi(arguments.value(0, 0).toInt());
        return QVariant();
    });
    frmMain_->setOpener(QStringLiteral("ShowDosyaSozlesmePozlari"),
                        [](const QVariantList &arguments) {
                            ShowDosyaSozlesmePozlari(arguments.value(0).toBool(),
                                                     arguments.value(1, 1).toInt());
                            return QVariant();
                        });
    // Item forms are registered by kind number. The opener receives only the add mode; the two
    // further flags of the form are fixed to false here.
    SetItemFormOpener(1, [](bool addMode) { ShowDosyaPozKaydiP01(addMode, false, false); });
    SetItemFormOpener(kUntimedLabourKind, ShowDosyaPozKaydiP01_1);
    // Kind 2 is offered for no new item: the list edits the items files have.
    SetItemFormOpener(2, [](bool addMode) { ShowDosyaPozKaydiP02(addMode, false, false); });
    // A kind added to one of these three lists gets its form opener here without a line of its
    // own. Each entry brings both the number and the function.
    for (const StandardKind &kind : StandardKinds() + GoodsKinds() + RentalKinds())
        SetItemFormOpener(kind.kind, kind.open);
    RegisterItemPoolOpeners(*frmMain_);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP02"), ShowPuantajCetveliP02);
    // Timesheet openers receive the item's id and a mode; the lambda passes on exactly these two.
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP01"),
                          [](int dosyaPozId, int mode) { ShowPuantajCetveliP01(dosyaPozId, mode); });
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP03"), ShowPuantajCetveliP03);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP04"), ShowPuantajCetveliP04);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP05"), ShowPuantajCetveliP05);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP05_1"), ShowPuantajCetveliP05_1);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP06"), ShowPuantajCetveliP06);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP23"), ShowPuantajCetveliP23);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP07"), ShowPuantajCetveliP07);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP14"), ShowPuantajCetveliP14);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP16"), ShowPuantajCetveliP16);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP11"), ShowPuantajCetveliP11);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP15"), ShowPuantajCetveliP15);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP24"), ShowPuantajCetveliP24);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP12"), ShowPuantajCetveliP12);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP08"), ShowPuantajCetveliP08);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP13"), ShowPuantajCetveliP13);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP20"), ShowPuantajCetveliP20);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP21"), ShowPuantajCetveliP21);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP10"), ShowPuantajCetveliP10);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP17"), ShowPuantajCetveliP17);
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP18"), ShowPuantajCetveliP18);
    // The grouped timesheet's item form.
    for (const StandardKind &kind : GroupedKinds())
        SetItemFormOpener(kind.kind, kind.open);
    // Only kinds 1 and 2 have a function to save again; for another kind the call does nothing.
    SetLabourItemResaver([](int kind) {
        if (kind == 1)
            ResaveLabourItemP01();
        else if (kind == 2)
            ResaveLabourItemP02();
    });
    frmMain_->setOpener(QStringLiteral("ShowAracHavuzu"), [](const QVariantList &arguments) {
        // Opened by name the pool has no caller to hand a choice to, hence the null pointer. The
        // picker below passes the address of a real caller, which has to stay alive as long as the
        // pool uses it.
        ShowAracHavuzu(arguments.value(0, 0).toInt(), nullptr);
        return QVariant();
    });
    SetVehiclePoolPicker(
        [](int mode, VehiclePoolCaller &caller) { ShowAracHavuzu(mode, &caller); });
    frmMain_->setOpener(QStringLiteral("OpenContractFile"), [](const QVariantList &arguments) {
        // With an id alone the second argument is true and the page 0.
        OpenContractFile(arguments.value(0).toInt(), arguments.value(1, true).toBool(),
                         arguments.value(2).toInt());
        return QVariant();
    });
    // The hook carries the mode as a number and any value but 0 becomes true, so 1 and 2 open the
    // file alike.
    SetOpenContractFileHook([](int dosyaId, int mode, int page) {
        OpenContractFile(dosyaId, mode != 0, page);
    });
    // Every print of a screen goes through PrintReport (ReportCall.h), which
    // keeps the bulk-run rule; screens that print through a hook of their
    // own get it here.
    RegisterReportEngine();
    SetSilentPaymentSummaryOpener([] { ShowHakedisOzeti(true); });
    RegisterReportPrinter();
    // gReportValues is global; these starting values are in place before the main window is shown.
    gReportValues.ReportOutputKind = 1;
    gReportValues.ReportOutputMode = 1;
    // The hook's second argument is not used; the form key alone decides what is printed.
    SetFirmaPrepareReportHook([](const QString &formKey, int) { PrintReport(formKey); });
    frmMain_->setOpener(QStringLiteral("OpenSupplementary"), [](const QVariantList &arguments) {
        // A missing page is -1 here, while a missing id is 0, so page 0 can still be asked for by
        // number.
        OpenSupplementary(arguments.value(0).toInt(), arguments.value(1, true).toBool(),
                          arguments.value(2, -1).toInt());
        return QVariant();
    });
    frmMain_->setOpener(QStringLiteral("CloseSupplementary"), [](const QVariantList &) {
        CloseSupplementary();
        return QVariant();
    });
    // Opened from the payment, the call has a fourth argument, true, which the opener above leaves
    // at its default.
    SetPaymentSupplementaryHooks({ClearPaymentDelayPenalty, [](int hakedisId, int page) {
                                      OpenSupplementary(hakedisId, true, page, true);
                                  }});
    // The contract items list plugs into the increases' added items here once
    // it exists; until then their "Yeni" and "Düzelt" stay off.
    // An increase's added items are entered through the items list, made
    // unseen for the call and freed after it.
    SetSupplementaryItemsList(
        {[] {
             // The unique_ptr takes over the list the call returns and frees it when the lambda
             // ends, also when AcYeniExecute throws. The lambda must therefore be the list's only
             // owner.
             std::unique_ptr<TFrmDosyaSozlesmePozlari> list(ShowDosyaSozlesmePozlari(false, 2));
             list->AcYeniExecute();
         },
         [](int dosyaPozId) {
             std::unique_ptr<TFrmDosyaSozlesmePozlari> list(ShowDosyaSozlesmePozlari(false, 2));
             // The edit works on the current row, so the list is first moved to the item asked
             // for. When the id is not found, nothing opens and the list is just freed.
             if (list->QDosyaPoz->locate(QStringLiteral("DOSYA_POZ_ID"), dosyaPozId))
                 list->AcDuzeltExecute();
         }});
    SetContractFileFirmPicker([] {
        // Cleared first, so that an id left from an earlier choice is not returned when this call
        // sets none; the result is then 0. It is read as soon as ShowFirmaListesi returns, so the
        // choice has to be made within that call.
        gSecilenFirmaID = 0;
        ShowFirmaListesi(1);
        return gSecilenFirmaID;
    });
    letWindowsPaint();
    debugStep("10");
    debugStep("11");
    debugStep("12");

    // The upgrade reports its own failures; the start goes on either way.
    try {
        // Runs before the login and before the window is shown, so screens opened later meet the
        // upgraded tables. Only AppError is caught; an exception of another type would leave run.
        TdmDBUpgrade(dmDosya_->mainConnection()).UpgradeDatabase();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
    debugStep("13");

    QSqlDatabase db = dmDosya_->mainConnection();
    // The connection is tested again after the upgrade, and a reconnect is tried only when it is
    // lost. If that fails, the window, still unseen, is dropped and ProgramMain ends with exit
    // code 1.
    if (IsConnectionLost(db) && !ReconnectFromSettingsFile(db, settingsPath)) {
        closeSplash();
        frmMain_.reset();
        return false;
    }
    // Started only now, so a connection lost during the upgrade is dealt with by the test above
    // and not by the countdown. It has to come before the login, whose runner uses idleExit_.
    watchConnectionAndIdleTime();

    letWindowsPaint();
    closeSplash();
    frmMain_->show();
    // The window is shown disabled, so it can be seen behind the login but takes no clicks or
    // keys. repaint draws it at once instead of waiting for the event loop.
    frmMain_->setEnabled(false);
    frmMain_->repaint();
    letWindowsPaint();
    debugStep("14");

    // Set before initMain, so the login is in place for it. The waiting time is read only after a
    // successful login, not when this lambda is made; a refused login leaves the idle exit
    // unconfigured.
    frmMain_->setLoginRunner([this] {
        if (!loginRunner_())
            return false;
        idleExit_->Configure(gAppTerminateWaitTime);
        return true;
    });
    // The window and the data module stay as they are on this path; the destructor takes them down
    // when ProgramMain returns.
    if (!frmMain_->initMain())
        return false;
    debugStep("15");
    frmMain_->SetLogoPos();
    // The timer comes last, so it is not started when initMain has failed.
    frmMain_->TimerWebUp->start();
    return true;
}

// The program update, its log and settings, and what the start-up timer runs.
void ProgramStartup::registerUpdateOpeners()
{
    // Both constants serve as defaults below. Being constexpr they can be used inside the lambdas
    // without a capture.
    constexpr int kUpdateStatusPanel = 5;
    constexpr int kAutomaticInstall = 0;
    SetProgramUpdateHooks(
        {ConfirmWhatsNew, DetachedProcessStarter(), [this] { frmMain_->endProgram(); }});
    frmMain_->setOpener(QStringLiteral("RunProgramUpdate"), [this](const QVariantList &arguments) {
        // Called without arguments, the update reports in panel 5 and runs with install mode 0.
        RunProgramUpdate(frmMain_->statusPanel(arguments.value(0, kUpdateStatusPanel).toInt()),
                         arguments.value(1, kAutomaticInstall).toInt());
        return QVariant();
    });
    registerReferenceUpdate();
    frmMain_->setOpener(QStringLiteral("ShowUpdateLog"), [](const QVariantList &) {
        ShowUpdateLog();
        return QVariant();
    });
    frmMain_->setOpener(QStringLiteral("ShowWebUpAyar"), [](const QVariantList &arguments) {
        // Without a table name the screen works on SettingsTable, over the program's default
        // connection.
        return QVariant(
            ShowWebUpAyar(QSqlDatabase::database(), arguments.value(0, SettingsTable).toString()));
    });
    frmMain_->setOpener(QStringLiteral("AutoUpdate"), [this](const QVariantList &) {
        const QSqlDatabase db = dmDosya_->mainConnection();
        // The updater is replaced before RunProgramUpdate can be called below. The settings are
        // read on each call too, so the two flags follow the database and not the state at program
        // start.
        ReplaceUpdaterExe(GetExeFolder(), UpdatePublicKey(db),
                          ShortVersionText(QCoreApplication::applicationVersion()));
        ReadWebUpAutoSettings(db);
        if (gWebUpAppAutoUpd)
            RunProgramUpdate(frmMain_->statusPanel(kUpdateStatusPanel), kAutomaticInstall);
        // Independent of the flag above: with both set, the program update is called first and the
        // reference data after it. The opener is checked first, so without one the step is
        // skipped.
        if (gWebUpEndeksAutoUpd &&
            frmMain_->actions().hasOpener(QStringLiteral("UpdateReferenceData")))
            frmMain_->actions().updateReferenceData();
        return QVariant();
    });
}

// The reference-data update: its own connection, the program's update source
// and key, and its row in the update log.
void ProgramStartup::registerReferenceUpdate()
{
    constexpr int kReferenceStatusPanel = 5;
    SetReferenceUpdateEnvironment(
        {[this] {
             // The first call clones the main connection under this name and later calls take the
             // same one again. The false argument keeps database() from opening it by itself, and
             // a clone starts closed, so the open below serves both cases and its failure reaches
             // the caller as an AppError.
             const QString name = QStringLiteral("JEVEndeksUpCli");
             QSqlDatabase db = QSqlDatabase::contains(name)
                                   ? QSqlDatabase::database(name, false)
                                   : QSqlDatabase::cloneDatabase(dmDosya_->mainConnection(), name);
             if (!db.isOpen() && !db.open())
                 throw AppError(db.lastError().text());
             ReadWebUpAutoSettings(db);
             return db;
         },
         [](const QSqlDatabase &db) {
             TJEVGuncellemeYontemAyar source;
             ReadGuncellemeYontemAyar(db, SettingsTable, source);
             // The folder counts only when the update method is the folder one; with another
             // method an empty text is returned, even if a folder is still stored.
             return source.GuncellemeYontem == enmJEVGuncellemeYontemKlasor
                        ? source.GuncellemeKlasor
                        : QString();
         },
         [](const QSqlDatabase &db) {
             return ReadSettingStr(QStringLiteral("WEBUPSERVER"), QString(), ScopeGlobal, 0, 0,
                                   SettingsTable, db);
         },
         UpdatePublicKey,
         [](const QSqlDatabase &db, int type, int result, const QString &messages) {
             // The log row gets the time at which it is written, not the time the update began.
             AddWebUpLog(db, type, result, QDateTime::currentDateTime(), messages);
         },
         [this] { return frmMain_->statusPanel(kReferenceStatusPanel); }});
    frmMain_->setOpener(QStringLiteral("UpdateReferenceData"), [this](const QVariantList &arguments) {
        return QVariant(UpdateReferenceData(frmMain_->statusPanel(arguments.value(0).toInt()),
                                            arguments.value(1).toInt(), arguments.value(2).toInt(),
                                            arguments.value(3).toInt()));
    });
}

// From here on a lost connection offers the reconnect countdown instead of
// failing the statement, and an idle session ends after its warning.
void ProgramStartup::watchConnectionAndIdleTime()
{
    // Made before the hook is set, because the hook uses it without testing for null.
    connectionLost_ = std::make_unique<ConnectionLostHandler>(dmDosya_->mainConnection());
    setConnectionLostHook([this](const QSqlDatabase &db, bool inTransaction) {
        // The first test keeps ordinary statement errors away from the countdown: while the
        // connection lives, the hook returns false at once. True comes back only when the handler
        // answers Reexecute, and the handler is told whether a transaction was open.
        return IsConnectionLost(db) &&
               connectionLost_->UniConnectionConnectionLost(inTransaction) == RetryMode::Reexecute;
    });
    // The time limit is not given here; the login runner in run passes it to Configure after the
    // login.
    idleExit_ = new TIdleExit(dmDosya_->TmrKoruma, RequestTerminate, 1000, dmDosya_.get());
}

bool ProgramStartup::connectFromSettingsFile(const QString &settingsPath)
{
    QSqlDatabase db = dmDosya_->mainConnection();
    // Connection values have to be set while the connection is closed, as Qt does not apply them
    // to an open one.
    db.close();
    try {
        LoadConnectionSettings(db, settingsPath,
                               EncodeScrambled(ConnectionSettingsFile::DatabaseSection));
    } catch (const AppError &e) {
        DlgError(kDamagedSettingsFile + e.message());
        return false;
    }
    if (const QString warning = ExposedPasswordWarning(settingsPath); !warning.isEmpty())
        DlgWarning(warning);
    debugStep("8");
    // A private cluster that no service starts at sign-in is started here;
    // when it will not start, the connection error below says so.
    PrivateCluster::StartIfStopped(db.hostName());
    // The host name used above comes from the loaded settings, so the cluster step cannot move
    // before LoadConnectionSettings, nor after this open, which needs the server running.
    if (!db.open()) {
        // Kept before close(), so that closing cannot change the error text shown to the user.
        const QString error = db.lastError().text();
        db.close();
        DlgError(kCannotConnect + db.hostName() + QLatin1Char('/') + db.databaseName() +
                 QLatin1Char('\n') + QStringLiteral("Program Sonlandırılacak.") +
                 QLatin1Char('\n') + QStringLiteral(" Orjinal Hata Mesajı :") + error);
        return false;
    }
    // PostgreSQL then writes dates as 2022-03-28 and reads doubtful input year first. The setting
    // holds for this session only, so another connection does not get it from here.
    QSqlQuery(db).exec(QStringLiteral("SET datestyle TO ISO, YMD"));
    debugStep("9");
    return true;
}

// Can be called more than once: after the first call the pointer is empty and both steps do
// nothing.
void ProgramStartup::closeSplash()
{
    if (splash_)
        splash_->close();
    splash_.reset();
}

int ProgramMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Set before run, because the AutoUpdate opener compares the updater by this version text.
    QApplication::setApplicationVersion(QStringLiteral(VELDAN_VERSION));
    // Declared after app, so it is destroyed before it: Qt widgets must be gone before the
    // QApplication is. It also stays alive through exec, which the hooks and openers that hold its
    // address need.
    ProgramStartup startup;
    if (!startup.run(QApplication::arguments(), QApplication::applicationFilePath()))
        return 1;
    return QApplication::exec();
}
