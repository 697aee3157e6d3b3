/*
 * Collects what the report rules need to know into one ReportContext: session settings, a few
 * values queried for the open file and the state of other screens. ReadReportContext fills it in a
 * fixed order, because the screen part uses the report values and the file fields read before it.
 * Two further functions choose the template set and the unit for the letterhead.
 */
#include "RaporHazirlaContext.h"

#include "DbHelpers.h"
#include "ReportRules.h"
#include "ScreenComponents.h"
#include "Session.h"
#include "SettingsStore.h"

namespace {

const QString kCover = QStringLiteral("FrmHakedisKapak");
const QString kSupplementary = QStringLiteral("FrmEkUygulamalar");

// Day zero of Delphi-style dates is 1899-12-30, so a value on or before it stands for "not set"
// and becomes a null date.
QDate realDate(const QDateTime &value)
{
    return value.isValid() && value.date() > QDate(1899, 12, 30) ? value.date() : QDate();
}

// DOSYA.SENDIKA_ID holds the union's KAYIT_NO; its latest definition names it.
QString unionName(int dosyaId)
{
    // A union can have one row per year, and the newest wins. NULLS LAST is needed because
    // PostgreSQL puts nulls first in a descending sort, which would let a row without a year win.
    return QueryScalarDefault(
               QStringLiteral("SELECT COALESCE(st.SENDIKA, '') FROM DOSYA d "
                              "JOIN SENDIKA_TANIMLARI st ON st.KAYIT_NO = d.SENDIKA_ID "
                              "WHERE d.DOSYA_ID = :PrmDosyaID ORDER BY st.YIL DESC NULLS LAST "
                              "LIMIT 1"),
               QString(), {{QStringLiteral(":PrmDosyaID"), dosyaId}})
        .toString();
}

void readFile(ReportContext &c)
{
    c.teminTuru = gTeminTuru;
    c.sozlesmeTipi = gSozlesmeTipi;
    c.ffMadde = gFFMadde;
    c.madde5ABC = gMadde5ABC;
    c.ffEkranNo = gFFEkranNo;
    c.ihaleIlanTarihi = realDate(gIhaleIlanTarihi);
    c.elektrikAlim = gElektrikAlim;
    c.elkFonDahil = gElkFonDahil;
    c.btvHesaplansin = gBtvHesaplansin;
    c.elektronikHaberlesme = gElektronikHaberlesme;
    c.oivBirimFiyataDahil = gOivBirimFiyataDahil;
    c.tisVar = gTisVar;
    c.cokluKdv = gCokluKDV;
    c.yemYolPozBazVar = gYemYolPozBazVar;
    c.yemekYolBedeliVar = gYemekBedeliVar || gYolBedeliVar;
    // Without an open file the queries are skipped, and the fields below keep the defaults of
    // ReportContext.
    if (gDosyaID <= 0)
        return;
    const SqlParams file{{QStringLiteral(":PrmDosyaID"), gDosyaID}};
    c.ffKesintiVar =
        QueryScalarDefault(QStringLiteral("SELECT FF_KESINTI_VAR FROM DOSYA WHERE DOSYA_ID = "
                                          ":PrmDosyaID"),
                           0, file)
            .toInt() == 1;
    c.hasKind25Item = CountRecords(QStringLiteral("DOSYA_POZ WHERE DOSYA_ID = :PrmDosyaID AND "
                                                  "PUANTAJ_CETVEL_ID = 25"),
                                   file) > 0;
    c.unionName = unionName(gDosyaID);
}

void readScreens(ReportContext &c)
{
    using namespace ScreenComponents;
    ReportContext::Screen &s = c.screen;
    s.aracDegisimiRows =
        RowCount(QStringLiteral("FrmYesilDefter"), QStringLiteral("qAracDegisimi"));
    s.jokerRows = RowCount(QStringLiteral("FrmYesilDefter"), QStringLiteral("qJoker"));
    s.yapilanIslerMesaiRows =
        RowCount(QStringLiteral("FrmYapilanIslerListesi"), QStringLiteral("QYapilanIslerMesai"));
    s.makinePage = PageName(QStringLiteral("frmMakineAnalizi"), QStringLiteral("pgHesap"));
    // A page index below zero, as for a page that cannot be found, is raised to 0, so the rules
    // see the first page.
    s.acceptancePage =
        qMax(0, PageIndex(kSupplementary, QStringLiteral("pcMuayeneVeKabulIslemleri")));
    s.komisyonUyeSayisi =
        Field(kSupplementary, QStringLiteral("qKomKurulmasi"), QStringLiteral("UYE_SAYISI"));
    s.kabuleHazir =
        Field(kSupplementary, QStringLiteral("qKabulTeklifi"), QStringLiteral("KABULE_HAZIR"));
    s.sozlesmeyeUygun =
        Field(kSupplementary, QStringLiteral("qKabulTeklifi"), QStringLiteral("SOZLESMEYE_UYGUN"));
    s.kontrolTeskilati =
        Field(kSupplementary, QStringLiteral("qKabulTeklifi"), QStringLiteral("KONTROLTESKILATI"));
    // The screen to ask depends on ffEkranNo and the announcement date, so readFile has to run
    // before this function.
    s.motv2Rows = RowCount(ServicePriceDifferenceScreen(c.ffEkranNo, c.ihaleIlanTarihi),
                           QStringLiteral("mOTV2"));
    s.coverPage = qMax(0, PageIndex(kCover, QStringLiteral("PC")));
    s.coverVatRows = RowCount(kCover, QStringLiteral("QCokluKDV"));
    s.oivDetailRows = RowCount(kCover, QStringLiteral("qHakedisOIVDetay"));
    s.electricityJob = c.values.LeftValues.value(QStringLiteral("ElektrikIsi")).toBool();
    s.payrollOnePerson = c.values.LeftValues.value(QStringLiteral("BordroTekKisi")).toBool();
}

} // namespace

ReportContext ReadReportContext(const QString &formKey, bool printAll)
{
    ReportContext c;
    c.formKey = formKey;
    c.printAll = printAll;
    c.values = gReportValues;
    c.bulkRun = !gReportValues.FrmTopluRapor.isNull();
    c.bulkNumber = gReportValues.BulkReportNo;
    readFile(c);
    // A caption the user emptied on the cover prints as one never set.
    if (formKey == kCover || formKey == QLatin1String("FrmHakedisOzeti")) {
        // Only the two cover forms read the caption. Trimming serves just the emptiness test; a
        // caption with text is kept with its spaces.
        const QString caption =
            ReadSettingStr(QStringLiteral("EK_KESINTI_TANIM"), QString(), 1, 0, 0);
        if (!caption.trimmed().isEmpty())
            c.ekKesintiTanim = caption;
    }
    readScreens(c);
    return c;
}

int TemplateSetOfUnit(int birimId)
{
    // Both -1 and 1 count as the default mark. If a unit has several default sets, the lowest
    // SABLON_ID is taken; if it has none, set 1 is used.
    const int set = QueryScalarDefault(QStringLiteral("SELECT SABLON_ID FROM SABLON WHERE "
                                                      "VARSAYILAN IN (-1, 1) AND BIRIM_ID = "
                                                      ":PrmBirimID ORDER BY SABLON_ID LIMIT 1"),
                                       0, {{QStringLiteral(":PrmBirimID"), birimId}})
                        .toInt();
    return set > 0 ? set : 1;
}

// The file's own unit is used only when yetkiTipi is 1 and the file belongs to another user. If
// user 5 opens a file of user 7 in unit 3, the result is 3; for his own file, or one not found, it
// is workingBirimId.
int LetterheadUnit(int workingBirimId, int dosyaId, int userId, int yetkiTipi)
{
    if (yetkiTipi != 1 || dosyaId <= 0)
        return workingBirimId;
    auto file = CreateParamQuery(
        QStringLiteral("SELECT USER_ID, BIRIM_ID FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID"),
        {{QStringLiteral(":PrmDosyaID"), dosyaId}}, true);
    if (file->isEmpty() || file->asInt(QStringLiteral("USER_ID")) == userId)
        return workingBirimId;
    return file->asInt(QStringLiteral("BIRIM_ID"));
}
