/*
 * Keeps the session's open file and its selected payment, copying their database rows into globals
 * and telling the host window what to show. Opening QDosya starts a chain: its after-open handler
 * loads the file globals and settings, reopens the payment list, and that list's own handler
 * selects the last payment and loads the payment globals. Only then are the follow-up questions
 * asked and screens opened. The steps share the globals, so their order matters: gDosyaID must be
 * set before the payment list opens, and gHakedisID before QHakedis does.
 */
#include "DmDosya.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosyaElektrik.h"
#include "DmDosyaQuery.h"
#include "DmDosyaSharedQueries.h"
#include "DmDosyaSosyalYardim.h"
#include "Session.h"
#include "SessionHost.h"
#include "SessionSettings.h"
#include "SettingsStore.h"
#include "SqlDataSet.h"

#include <QLoggingCategory>
#include <QTimer>

namespace {

TdmDosya *theInstance = nullptr;

const QString kKilitli = QStringLiteral(
    "Hakedişiniz Kilitli  ..! Değişiklik yapmak istiyorsanız kilidi kaldırmanız gerekli.");
const QString kArsivde = QStringLiteral(
    "Dosyanız Arşivde..! Değişiklik yapmak istiyorsanız arşivden almanız gerekmektedir.");

// Permission ids the opening of a file asks about.
constexpr int kPermissionPaymentList = 6;
constexpr int kPermissionContractItems = 10;
constexpr int kPaymentGroupHeightOngoing = 146;
constexpr int kPaymentGroupHeight = 75;

SessionHost &noHost()
{
    static SessionHost host;
    return host;
}

// A date column that holds a real date: the platform's zero date (1899-12-30)
// and anything before it count as empty.
bool isRealDate(const QDateTime &value)
{
    // The zero date itself is rejected and 1899-12-31 is the first date accepted.
    return value.isValid() && value.date() > QDate(1899, 12, 30);
}

} // namespace

TdmDosya::TdmDosya(bool debugMode, QObject *parent) : QObject(parent), sqlMonitor_(debugMode)
{
    setObjectName(QStringLiteral("dmDosya"));
    theInstance = this;
    gDebugMode = debugMode;
    // Adding a default connection again would replace the existing one and invalidate queries
    // using it, so it is added only when absent.
    if (!QSqlDatabase::contains())
        QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    if (sqlMonitor_)
        QLoggingCategory::setFilterRules(QStringLiteral("veldan.sql.debug=true"));
    createQueries();
    Shared = new DmDosyaSharedQueries(this);
    Elektrik = new DmDosyaElektrik(this);
    SosyalYardim = new DmDosyaSosyalYardim(this);
    TmrKoruma = new QTimer(this);
    TmrKoruma->setObjectName(QStringLiteral("TmrKoruma"));
    // Sets a one-second interval but does not start the timer.
    TmrKoruma->setInterval(1000);
}

TdmDosya::~TdmDosya()
{
    // The pointer is cleared only if it still refers to this object; a later instance may have
    // taken it over.
    if (theInstance == this)
        theInstance = nullptr;
    mainConnection().close();
}

TdmDosya *TdmDosya::instance()
{
    return theInstance;
}

QSqlDatabase TdmDosya::mainConnection() const
{
    // The false argument returns the connection as it is, without trying to open it.
    return QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
}

void TdmDosya::setSqlMonitorActive(bool active)
{
    sqlMonitor_ = active;
    // Each call replaces the rules set by the previous one, so switching off needs an explicit
    // false rule.
    QLoggingCategory::setFilterRules(active ? QStringLiteral("veldan.sql.debug=true")
                                            : QStringLiteral("veldan.sql.debug=false"));
}

void TdmDosya::setHost(SessionHost *host)
{
    host_ = host;
}

SessionHost &TdmDosya::host() const
{
    return host_ ? *host_ : noHost();
}

void TdmDosya::createQueries()
{
    QDosya = MakeDmQuery(this, "QDosya",
                         QStringLiteral("SELECT * FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID"));
    QDosya->setUpdateTable(QStringLiteral("DOSYA"), QStringLiteral("DOSYA_ID"));
    // The coefficient total leaves out FIYAT_FARKI_D on purpose.
    QDosya->addCalculatedField(QStringLiteral("FFKatSayiToplami"), [](const DataRow &row) {
        Decimal sum;
        for (const char *field : {"FIYAT_FARKI_A1", "FIYAT_FARKI_A2", "FIYAT_FARKI_B1",
                                  "FIYAT_FARKI_B2", "FIYAT_FARKI_C", "FIYAT_FARKI_B3"})
            sum = sum + row.asDecimal(QString::fromLatin1(field));
        return QVariant::fromValue(sum);
    });
    // This handler drives the rest of the file opening, so any code that opens QDosya also reloads
    // the globals and may open screens.
    QDosya->on.afterOpen = [this](SqlDataSet &) { QDosyaAfterOpen(); };

    // The order by start date, then id, puts the newest payment last. Selecting the last row,
    // isLastPaymentRow and gHakedisSira all rely on it.
    QHakedisListesi =
        MakeDmQuery(this, "QHakedisListesi",
                    QStringLiteral("SELECT * FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :PrmDosyaID "
                                   "ORDER BY BAS_TARIHI, HAKEDIS_ID"));
    QHakedisListesi->setUpdateTable(QStringLiteral("DOSYA_HAKEDIS"), QStringLiteral("HAKEDIS_ID"));
    QHakedisListesi->addCalculatedField(QStringLiteral("AciklamaStr"), [](const DataRow &row) {
        QString text = row.asString(QStringLiteral("ACIKLAMA"));
        // The pair is replaced before the single characters so that a Windows line break gives one
        // space, not two: "a\r\nb" becomes "a b". The result is cut to 500 characters.
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return QVariant(text.left(500));
    });
    QHakedisListesi->on.beforeOpen = [this](SqlDataSet &) { QHakedisListesiBeforeOpen(); };
    QHakedisListesi->on.afterOpen = [this](SqlDataSet &) { QHakedisListesiAfterOpen(); };
    // Runs as the cursor moves: the list is editable only when the current payment is unlocked and
    // the file is not archived. It does not reload the payment globals; SelectHakedis does that.
    QHakedisListesi->on.afterScroll = [this](SqlDataSet &q) {
        host().setPaymentListEditable(!q.asBool(QStringLiteral("KILITLI")) && !gArsivde);
    };

    // DONEM is looked up by the month number of the end date, so an end date of 31 March joins the
    // AY_LISTE row with ID 3. The left join keeps a payment whose end date is empty.
    QHakedis = MakeDmQuery(
        this, "QHakedis",
        QStringLiteral("SELECT DOSYA_HAKEDIS.*, al.AY AS DONEM FROM DOSYA_HAKEDIS "
                       "LEFT JOIN AY_LISTE al ON al.ID = EXTRACT(MONTH FROM BIT_TARIHI)::integer "
                       "WHERE HAKEDIS_ID = :PrmHakedisID"));
    QHakedis->setUpdateTable(QStringLiteral("DOSYA_HAKEDIS"), QStringLiteral("HAKEDIS_ID"));
    QHakedis->on.beforeOpen = [](SqlDataSet &q) {
        q.setParam(QStringLiteral("PrmHakedisID"), gHakedisID);
    };
    QHakedis->on.afterOpen = [this](SqlDataSet &) { SetFileActionsEnabled(); };

    QOncekiHakedis =
        MakeDmQuery(this, "QOncekiHakedis",
                    QStringLiteral("SELECT * FROM SP_ONCEKI_HAKEDIS(:PrmDosyaID, :PrmHakedisID)"));
    QOncekiHakedis->setReadOnly(true);
    // Takes the payment from the list's current row, whereas QHakedis uses gHakedisID. The two can
    // differ after the list is scrolled without SelectHakedis.
    QOncekiHakedis->on.beforeOpen = [this](SqlDataSet &q) {
        q.setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
        q.setParam(QStringLiteral("PrmHakedisID"),
                   QHakedisListesi->asInt(QStringLiteral("HAKEDIS_ID")));
    };

    QBirim = MakeDmQuery(this, "QBirim", QStringLiteral("SELECT BIRIM_ID, BIRIM FROM BIRIM"));
    QBirim->setReadOnly(true);
    QKurum = MakeDmQuery(this, "QKurum",
                         QStringLiteral("SELECT ID, KURUM, ADRES, POSTA_KODU, ILCE, IL, TEL, FAKS, "
                                        "EMAIL, WEB FROM KURUM ORDER BY ID LIMIT 1"));
    QKurum->setUpdateTable(QStringLiteral("KURUM"), QStringLiteral("ID"));
    // The logo has its own query, so reading the institution's details through QKurum does not
    // fetch the image.
    QKurumForLogo = MakeDmQuery(this, "QKurumForLogo",
                                QStringLiteral("SELECT ID, LOGO FROM KURUM ORDER BY ID LIMIT 1"));
    QKurumForLogo->setUpdateTable(QStringLiteral("KURUM"), QStringLiteral("ID"));
    QBosRapor = MakeDmQuery(this, "QBosRapor",
                            QStringLiteral("SELECT ID, RAPOR FROM RAPOR WHERE TEMIN_TURU = -1 "
                                           "ORDER BY ID LIMIT 1"));
    QBosRapor->setReadOnly(true);
    QRapor1 =
        MakeDmQuery(this, "QRapor1", QStringLiteral("SELECT * FROM RAPOR WHERE ID = :ARAPORID"));
    QRapor1->setReadOnly(true);
}

void TdmDosya::OpenDosya(int dosyaId)
{
    // Closing first makes the open run again with the new id and fire QDosyaAfterOpen, which does
    // the remaining work.
    QDosya->close();
    QDosya->setParam(QStringLiteral("PrmDosyaID"), dosyaId);
    QDosya->open();
}

void TdmDosya::CloseDosya()
{
    QHakedis->close();
    QHakedisListesi->close();
    QDosya->close();
    // The globals are cleared before SetFileActionsEnabled, which works out the action states from
    // them.
    ClearDosyaGlobals();
    host().showArchived(false);
    host().showFileKind({});
    host().showPaymentMarks(false, false, kPaymentGroupHeight);
    SetFileActionsEnabled();
}

bool TdmDosya::SelectHakedis(int hakedisId)
{
    // The list must be open before it is searched. On false the payment globals are not reloaded,
    // so callers must check the result before relying on them.
    if (!QHakedisListesi->isActive() ||
        !QHakedisListesi->locate(QStringLiteral("HAKEDIS_ID"), hakedisId))
        return false;
    LoadHakedisGlobals();
    return true;
}

void TdmDosya::RefreshHakedisListesi()
{
    QHakedisListesi->refresh();
    // The refreshed row may carry new dates or a new lock state, so the globals are read again
    // from the current row.
    LoadHakedisGlobals();
}

void TdmDosya::LoadDosyaGlobals()
{
    // Needs QDosya open on a row; QDosyaAfterOpen checks for an empty result before calling this.
    const SqlDataSet &q = *QDosya;
    auto flag = [&q](const char *field) { return q.asBool(QString::fromLatin1(field)); };
    auto number = [&q](const char *field) { return q.asInt(QString::fromLatin1(field)); };
    auto date = [&q](const char *field) { return q.asDateTime(QString::fromLatin1(field)); };
    auto amount = [&q](const char *field) { return q.asDecimal(QString::fromLatin1(field)); };

    gDosyaID = number("DOSYA_ID");
    gArsivde = flag("ARSIV");
    gTeminTuru = number("TEMIN_TURU");
    // Kind 1 is the older name of the service kind 3.
    if (gTeminTuru == 1)
        gTeminTuru = 3;
    gSozlesmeTipi = number("SOZLESME_TIPI");
    gDosyaNo = q.asString(QStringLiteral("DOSYA_NO"));
    gDosyaBirimID = number("BIRIM_ID");
    gIsinAdi = q.asString(QStringLiteral("ISIN_ADI"));
    gIhaleIlanTarihi = date("IHALE_ILAN_TARIHI");
    gDosyaFirmaID = number("FIRMAID");
    gSozlesmeTarihi = date("SOZLESME_TARIHI");
    gSozlesmeBedeli = amount("SOZLESME_BEDELI");
    gPuantajCetvelTipi = number("PUANTAJ_CETVEL_TIPI");
    gDuzenlemeTarihi = date("DUZENLEME_TARIHI");
    gIhaleTarihi = date("IHALE_TARIHI");
    gIseBaslamaTarihi = date("ISE_BASLAMA_TARIHI");
    gIsBitisTarihi = date("IS_BITIS_TARIHI");
    gFazlaMesaiVar = flag("FAZLA_MESAI_VAR");
    gFiyatFarkiVar = flag("FIYAT_FARKI_VAR");
    gFFMadde = number("FIYAT_FARKI_MADDE");
    gMadde5ABC = number("MADDE5_ABC");
    gElektrikAlim = number("ELEKTRIKALIM") == 1;
    gElkFonDahil = flag("ELK_FON_DAHIL");
    gBtvHesaplansin = number("BTVHESAPLANSIN") == 1;
    gAkaryakitID = number("AKARYAKIT_ID");
    gAkaryakitEndeksID = number("AKARYAKIT_ENDEKS_ID");
    gPuantajHesapYontemi = number("PUANTAJ_HESAP_YONTEMI");
    gPYemekYolKesintiYontemi = flag("P_YEMEK_YOL_KESINTI_YONTEMI");
    gYemekBedeliVar = flag("YEMBEDELVARMI");
    gYolBedeliVar = flag("YOLBEDELVARMI");
    gYemekGunSayisi = number("YEMEK_GUN_SAYISI");
    gYolGunSayisi = number("YOL_GUN_SAYISI");
    gYemBazBedel = amount("YEMBAZBEDEL");
    gYolBazBedel = amount("YOLBAZBEDEL");
    gYemekYolArtisVar = flag("YEMEK_YOL_ARTIS_VARMI");
    gYemYolPozBazVar = flag("YEMYOLPOZBAZVARMI");
    gPYolCalisilanGuneGoreHesapYap = flag("P_YOLCALISILANGUNEGOREHESAPYAP");
    gPYemekCalisilanGuneGoreHesapYap = flag("P_YEMEKCALISILANGUNEGOREHESAPYAP");
    gPYYIstisnalariDikkateAl = number("P_YYISTISNALARIDIKKATEAL");
    gPYukleniciKariEkle = flag("P_YUKLENICIKARIEKLE");
    gKaseVar = flag("KASE_VAR");
    gElektronikHaberlesme = flag("ELEKTRONIK_HABERLESME");
    gOivBirimFiyataDahil = flag("OIV_BIRIM_FIYATA_DAHIL");
    gCokluKDV = flag("COKLUKDV");
    gCokluTevkifat = flag("COKLUTEVKIFAT");
    // A file-wide value for now: LoadHakedisGlobals narrows it to the selected payment's start
    // date.
    gTisVar = flag("TIS_VAR");
    gVardiyaliCalismaVar = flag("VARDIYALI_CALISMA_VAR");
    gMesai = amount("MESAI");
    gSendikaID = number("SENDIKA_ID");
    // Uses gDosyaFirmaID, so it must come after that assignment. A firm without a linked BES row
    // gives a null value, hence an invalid date.
    gFirmaBesBaslamaTarihi =
        QueryScalar(QStringLiteral("SELECT b.BASLAMA_TARIHI FROM FIRMA f LEFT JOIN BES b ON "
                                   "b.ID = f.BES_ID WHERE f.FIRMAID = :PrmFirmaID"),
                    {{QStringLiteral("PrmFirmaID"), gDosyaFirmaID}})
            .toDateTime();

    host().showArchived(gArsivde);
    host().showDosyaBirimOnStatusBar();
}

void TdmDosya::QDosyaAfterOpen()
{
    // No row has the requested id, so the session is reset instead of keeping the previous file's
    // values.
    if (QDosya->isEmpty()) {
        CloseDosya();
        return;
    }
    // Must precede the opening of the payment list, whose handlers read gDosyaID, gArsivde and
    // gTeminTuru.
    LoadDosyaGlobals();
    LoadDecimalSettings();
    LoadGeneralSettings();

    FileKindDisplay kind;
    if (gTeminTuru == 2) {
        kind.tenderText = QStringLiteral("Mal Alımı");
        kind.picture = FileKindDisplay::GoodsPicture;
    } else if (gTeminTuru == 3) {
        kind.tenderText = QStringLiteral("4D İşçi ve Hizmet Alım");
        kind.picture = FileKindDisplay::ServicePicture;
    }
    if (gSozlesmeTipi == 1)
        kind.contractText = QStringLiteral("Anahtar Teslimi Götürü Bedel");
    else if (gSozlesmeTipi == 2)
        kind.contractText = QStringLiteral("Teklif Birim Fiyat");
    host().showFileKind(kind);

    // Closed and opened again so that the before-open handler passes the new file id, even if the
    // list was open for another file.
    QHakedisListesi->close();
    QHakedisListesi->open();

    // Asked after the payment list is loaded because the handover screen is given gHakedisID.
    askWorkplaceHandover();

    const bool wizardOpen = host().isOngoingWorkWizardOpen();
    const bool recordFormOpen = host().isRecordFormOpen();
    // An electricity purchase without a tender announcement date sends the user to the contract
    // details, and the return skips openScreensForFile. An open wizard or record form suppresses
    // this check.
    if (gTeminTuru == 2 && gElektrikAlim && !wizardOpen && !recordFormOpen &&
        !isRealDate(gIhaleIlanTarihi)) {
        DlgWarning(QStringLiteral("Mal Alımlarında, Dosya İhale İlan Tarihi Girilmesi Zorunludur! "
                                  "Lütfen Eksik Bilgiyi Giriniz."));
        host().runContractInfoAction();
        return;
    }
    openScreensForFile();
}

void TdmDosya::askWorkplaceHandover()
{
    // The question appears only while the record form is open, the wizard is closed and the file
    // has no stored "don't ask again" flag.
    if (host().isOngoingWorkWizardOpen() || !host().isRecordFormOpen() ||
        QDosya->asBool(QStringLiteral("ISYERITESLIMITEKRARSORMA")))
        return;
    const SqlParams file{{QStringLiteral("PrmDosyaID"), gDosyaID}};
    // A handover already recorded for the file makes the question pointless.
    if (CountRecords(QStringLiteral("ISYERI_TESLIM WHERE DOSYA_ID = :PrmDosyaID"), file) > 0)
        return;
    bool dontAskAgain = false;
    if (DlgAskDontAskAgain(QStringLiteral("Onay"), QStringLiteral("İş Yeri Teslimi Yapılacak Mı?"),
                           dontAskAgain) == mrYes) {
        // The AppError is caught here so that a failing screen neither stops the file from opening
        // nor skips saving the "don't ask again" choice below.
        try {
            host().openSupplementary(gHakedisID, true, 2);
        } catch (const AppError &e) {
            DlgError(QStringLiteral("İş yeri teslimi ekranı açılamadı.\nHata Mesajı: ") +
                     e.message());
        }
    }
    // Saved whichever answer was given, so a "no" with the box ticked also ends the question for
    // this file.
    if (dontAskAgain)
        ExecSql(QStringLiteral("UPDATE DOSYA SET ISYERITESLIMITEKRARSORMA = 1 "
                               "WHERE DOSYA_ID = :PrmDosyaID"),
                file);
}

void TdmDosya::openScreensForFile()
{
    SessionHost &h = host();
    const bool hasItems = CountRecords(QStringLiteral("DOSYA_POZ WHERE DOSYA_ID = :PrmDosyaID"),
                                       {{QStringLiteral("PrmDosyaID"), gDosyaID}}) > 0;
    if (hasItems) {
        // With contract items and payments present, only the actions are refreshed. Without
        // payments, a user holding the payment list permission is taken to that list; for others
        // an open file list is closed.
        if (!QHakedisListesi->isEmpty()) {
            SetFileActionsEnabled();
        } else if (h.hasPermission(kPermissionPaymentList)) {
            h.hideFileList();
            h.hideRecordForm();
            h.runPaymentListAction();
            SetFileActionsEnabled();
        } else if (h.isFileListOpen()) {
            h.closeFileList();
        }
        return;
    }
    // Reached when the file has no contract items. The else branch is for an open file list and a
    // user without the contract items permission: both windows close and no further screen opens.
    if (!h.isFileListOpen() || h.hasPermission(kPermissionContractItems)) {
        h.hideRecordForm();
        if (gDosyaAcildi == 1) {
            h.hideFileList();
            // Checked again because the outer condition also holds for a user without the
            // permission when the file list is closed.
            if (h.hasPermission(kPermissionContractItems))
                h.runContractItemsAction();
        }
        SetFileActionsEnabled();
    } else {
        h.closeRecordForm();
        h.closeFileList();
    }
}

void TdmDosya::QHakedisListesiBeforeOpen()
{
    // Null TEDIYE values are turned into 0 before the rows are read, so the opened list does not
    // meet nulls in that column.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET TEDIYE = 0 WHERE TEDIYE IS NULL"));
    QHakedisListesi->setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
}

void TdmDosya::QHakedisListesiAfterOpen()
{
    // Selects the newest payment by default. For an empty list, LoadHakedisGlobals then takes its
    // clearing branch.
    QHakedisListesi->last();
    LoadHakedisGlobals();
}

bool TdmDosya::isLastPaymentRow() const
{
    // currentRow counts from zero: with three payments, row 2 is the last.
    return QHakedisListesi->currentRow() == QHakedisListesi->recordCount() - 1;
}

void TdmDosya::LoadHakedisGlobals()
{
    const SqlDataSet &q = *QHakedisListesi;
    // With no payment to show, the globals are cleared and QHakedis closed so that nothing of an
    // earlier payment remains. The actions are refreshed explicitly because QHakedis, whose
    // after-open handler normally does it, is not opened.
    if (!q.isActive() || q.isEmpty()) {
        ClearHakedisGlobals();
        QHakedis->close();
        host().showPaymentMarks(false, false, kPaymentGroupHeight);
        SetFileActionsEnabled();
        return;
    }
    gHakedisID = q.asInt(QStringLiteral("HAKEDIS_ID"));
    gHakedisNo = q.asString(QStringLiteral("HAKEDIS_NO"));
    gHakedisKilitli = q.asBool(QStringLiteral("KILITLI"));
    gDevamEdenIs = q.asBool(QStringLiteral("DEVAM_EDEN_IS"));
    gHakedisBasTarihi = q.asDateTime(QStringLiteral("BAS_TARIHI"));
    gHakedisBitTarihi = q.asDateTime(QStringLiteral("BIT_TARIHI"));
    // Turns the zero-based row into a position counted from 1, so the earliest payment is 1.
    gHakedisSira = q.currentRow() + 1;
    RefreshKilitliHakedisVar();

    // A locked payment, or one that later payments follow, keeps the screen
    // it was computed with; the newest open payment follows the rules in force.
    const int stored = q.asInt(QStringLiteral("FF_EKRAN_NO"));
    // For example, with 4 stored, an unlocked first payment of three keeps 4, while an unlocked
    // third one gets the number GetFFEkranNo returns for its start date. A stored value of 0 is
    // computed anew even for a locked payment.
    if (stored > 0 && (gHakedisKilitli || !isLastPaymentRow()))
        gFFEkranNo = stored;
    else
        gFFEkranNo = GetFFEkranNo(gHakedisBasTarihi.date());

    gHakedisCokAylik =
        gTeminTuru == 3 && gHakedisBasTarihi.date().month() != gHakedisBitTarihi.date().month();
    // Read for this user and file together, with true as the default.
    gGecikmeCezasiOtomatik = ReadSettingBool(QStringLiteral("GECIKMECEZASIOTOMATIKAKTARIM"), true,
                                             ScopeUserFile, gUserID, gDosyaID);
    const QDateTime tisEnd = QDosya->asDateTime(QStringLiteral("S_BIT_TAR"));
    // The agreement applies when the payment starts on or before S_BIT_TAR; a missing end date
    // sets no limit. With an end of 30 June, a payment starting 1 July gets false even though the
    // file has TIS_VAR set.
    gTisVar = QDosya->asBool(QStringLiteral("TIS_VAR")) &&
              (!tisEnd.isValid() || gHakedisBasTarihi <= tisEnd);

    // Reopening makes the before-open handler pick up the gHakedisID set above, and the after-open
    // handler refresh the file actions. That is why this path has no direct call to
    // SetFileActionsEnabled.
    QHakedis->close();
    QHakedis->open();

    host().showPaymentMarks(gHakedisKilitli, gDevamEdenIs,
                            gDevamEdenIs ? kPaymentGroupHeightOngoing : kPaymentGroupHeight);
}

void TdmDosya::RefreshKilitliHakedisVar()
{
    // Looks at all payments of the file, unlike gHakedisKilitli, which describes only the selected
    // one.
    gKilitliHakedisVar =
        CountRecords(QStringLiteral("DOSYA_HAKEDIS WHERE KILITLI = 1 AND DOSYA_ID = :PrmDosyaID"),
                     {{QStringLiteral("PrmDosyaID"), gDosyaID}}) > 0;
}

void TdmDosya::SetFileActionsEnabled()
{
    // Derived entirely from globals, so call this after they change. An id of 0 counts as nothing
    // open.
    FileActionStates states;
    states.fileActions = gDosyaID > 0;
    states.paymentActions = gHakedisID > 0;
    states.payrollVisible = gTeminTuru == 1 || gTeminTuru == 3;
    host().setFileActionsEnabled(states);
}

bool TdmDosya::WarnIfLockedOrArchived() const
{
    // True means the caller must not go on with the change. The lock is tested first, so a locked
    // payment in an archived file shows only the lock message.
    if (gHakedisKilitli) {
        DlgInfo(kKilitli);
        return true;
    }
    if (gArsivde) {
        DlgInfo(kArsivde);
        return true;
    }
    return false;
}

QByteArray TdmDosya::Get1Rapor(int raporId)
{
    // The query stays open after the report is returned, so it is closed here before the next id
    // is set.
    QRapor1->close();
    QRapor1->setParam(QStringLiteral("ARAPORID"), raporId);
    QRapor1->open();
    return QRapor1->value(QStringLiteral("RAPOR")).toByteArray();
}
