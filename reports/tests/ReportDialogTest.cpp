/*
 * Drives report printing against a test database: the tests insert rows into RAPOR, set global
 * state for unit, user and file, call PrintReport or PrepareReport, and check what came out.
 * RecordingCore is installed as the print core, so a print ends as entries in its lists instead of
 * a merged document. ScriptedDialogs collects message texts, and ModalDriver runs steps queued
 * beforehand while PrintReport waits in its modal dialog. State passes through globals such as
 * gReportValues and FrmRaporHazirla, so SetUp resets them, TearDown frees a dialog left behind,
 * and calls within one test see what earlier ones left.
 */
#include "DatabaseTest.h"
#include "FormHelpers.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "ReportCall.h"
#include "ReportPrintCore.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmRaporHazirla.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Common start of the official form numbers; tests append the rest, so kForm + "4/09" is the full
// RAPOR_NO of one row.
const QString kForm = QStringLiteral("M.Y.H.B.Y. Örnek No : ");
// Compared as a whole string with the message shown, so a change of wording or punctuation in the
// engine's text must be made here too.
const QString kNoReport = QStringLiteral("İlgili Rapor Bulunmamaktadır.");

// Stands in for the template merge: notes each printed row as it stands in
// the dialog.
class RecordingCore : public ReportPrintCore
{
public:
    // These three lists grow by one entry per printed row and keep their order across calls, so a
    // test that prints several times checks the running total unless it clears them.
    QStringList printed;
    QList<int> ids;
    QList<bool> opened;
    // Overwritten by each print: this and the next two fields describe the last printed row only.
    QVariantMap variables;
    QString letterheadUnit;
    QWidget *timesheet = nullptr;

    // Reads the row QRapor stands on at the time of the call, so the lists show which row the
    // dialog had moved to, not merely which rows it held.
    void PrintCurrentReport(TFrmRaporHazirla &dialog, bool openResult) override
    {
        printed.append(dialog.QRapor->value(QStringLiteral("RAPOR_NO")).toString());
        ids.append(dialog.QRapor->value(QStringLiteral("ID")).toInt());
        opened.append(openResult);
        variables = dialog.ReportVariables;
        letterheadUnit = dialog.QBirim->value(QStringLiteral("BIRIM")).toString();
        // Copied during the print because the form is set only while PrintReport runs; afterwards
        // gReportValues no longer holds it.
        timesheet = gReportValues.ReportTimesheetForm;
    }
};

// Reads the rows by index instead of through the current record. It dereferences FrmRaporHazirla,
// so a caller must first assert that the dialog exists.
QStringList listedNumbers()
{
    QStringList numbers;
    SqlDataSet &list = *FrmRaporHazirla->QRapor;
    for (int row = 0; row < list.recordCount(); ++row)
        numbers.append(list.valueAt(row, list.fieldIndex(QStringLiteral("RAPOR_NO"))).toString());
    return numbers;
}

} // namespace

// Fixture that gives each test an empty RAPOR table, only template set 1, a registered engine and
// known globals. Tests change just the globals their case depends on.
class ReportDialog : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM RAPOR"));
        // Set 1 stays because it is the one units without a default set fall back to; other sets
        // would let leftover rows win over those a test inserts.
        sql(QStringLiteral("DELETE FROM SABLON WHERE SABLON_ID <> 1"));
        // Registered anew for each test, since WithoutTheEngineThePrintSaysSo removes the engine
        // and would otherwise affect tests run after it.
        RegisterReportEngine();
        // Hands out the address of a fixture member, so TearDown has to take it back before the
        // fixture is destroyed.
        SetReportPrintCore(&core);
        gReportValues = ReportValues();
        gBirimID = 1;
        gUserID = 1;
        gYetkiTipi = 3;
        gDosyaID = 0;
        gTeminTuru = 3;
        gSozlesmeTipi = 2;
        gFFMadde = 0;
        gMadde5ABC = 0;
        gFFEkranNo = 0;
        gIhaleIlanTarihi = {};
        gElektrikAlim = false;
        gElektronikHaberlesme = false;
        gTisVar = false;
        gCokluKDV = false;
        gYemekBedeliVar = false;
        gYolBedeliVar = false;
    }
    void TearDown() override
    {
        // Bulk runs and PrepareReport leave their dialog open. One that survived into the next
        // test would keep its prints from running.
        FreeFormVar(FrmRaporHazirla);
        SetReportPrintCore(nullptr);
        // Drops pointers such as FrmTopluRapor, which some tests aim at widgets on their own
        // stack; those are already gone here.
        gReportValues = ReportValues();
    }

    // Inserts one RAPOR row and returns its generated ID, which tests compare with core.ids. An
    // empty title is replaced by the number and an empty option is stored as NULL: report(1, key,
    // 1, 2, "PUANTAJ_6") gets the title "PUANTAJ_6", no option and order 0.
    static int report(int set, const QString &form, int teminTuru, int sozlesmeTipi,
                      const QString &no, const QString &title = {}, const QString &opt = {},
                      int order = 0)
    {
        return scalar(QStringLiteral("INSERT INTO RAPOR (SABLON_ID, ILGILI_FORM, TEMIN_TURU, "
                                     "SOZLESME_TIPI, RAPOR_NO, RAPOR_ADI, RAPOR_OPT, "
                                     "RAPOR_SIRA_NO) VALUES (:s, :f, :t, :k, :n, :a, :o, :r) "
                                     "RETURNING ID"),
                      {{QStringLiteral(":s"), set},
                       {QStringLiteral(":f"), form},
                       {QStringLiteral(":t"), teminTuru},
                       {QStringLiteral(":k"), sozlesmeTipi},
                       {QStringLiteral(":n"), no},
                       {QStringLiteral(":a"), title.isEmpty() ? no : title},
                       {QStringLiteral(":o"), opt.isEmpty() ? QVariant() : QVariant(opt)},
                       {QStringLiteral(":r"), order}})
            .toInt();
    }
    // Adds a template set for a unit and returns its SABLON_ID, to be passed as the first argument
    // of report(). In varsayilan, 0 means not the default; the tests expect both 1 and -1 to count
    // as default.
    static int unitSet(int birimId, int varsayilan)
    {
        return scalar(QStringLiteral("INSERT INTO SABLON (BIRIM_ID, ADI, VARSAYILAN) VALUES "
                                     "(:b, 'Birim Şablonları', :v) RETURNING SABLON_ID"),
                      {{QStringLiteral(":b"), birimId}, {QStringLiteral(":v"), varsayilan}})
            .toInt();
    }

    RecordingCore core;
    ScriptedDialogs dialogs;
};

// The firm's contract list prints from the set of the working unit: its
// default set, else the maker's set 1 (a set that is not the default does
// not count).
TEST_F(ReportDialog, AUnitWithoutDefaultSetPrintsFromSetOne)
{
    const QString firm = QStringLiteral("frmFirmaKaydi");
    const QString number = QStringLiteral("Firma_Sozlesme_Bilgileri");
    const int maker = report(1, firm, 3, 3, number);
    const int own = report(unitSet(6, 1), firm, 3, 3, number);
    report(unitSet(7, 0), firm, 3, 3, number);
    report(unitSet(8, -1), firm, 3, 3, QStringLiteral("Baska_Rapor"));

    // Unit 5 has no set and unit 7's set is marked 0, so both print the maker's row, while unit 6
    // prints its own. Unit 8's set is marked -1 and counts as default; it lacks the number, and
    // set 1 is not tried in its place, so that pass ends in the message.
    for (int unit : {5, 6, 7, 8}) {
        gBirimID = unit;
        PrintReport(firm);
    }
    EXPECT_EQ(core.ids, (QList<int>{maker, own, maker}));
    EXPECT_THAT(dialogs.texts(), ElementsAre(kNoReport));
    EXPECT_TRUE(FrmRaporHazirla.isNull());
}

// The form has a row, but its number is not one the form prints, so the list comes out empty and
// the dialog is freed again.
TEST_F(ReportDialog, NoMatchingRowTellsTheUserOnlyOutsideABulkRun)
{
    report(1, QStringLiteral("FrmHakedisKaydi"), 3, 1, QStringLiteral("Baska"));
    PrintReport(QStringLiteral("FrmHakedisKaydi"));
    EXPECT_THAT(dialogs.texts(), ElementsAre(kNoReport));
    EXPECT_THAT(core.printed, IsEmpty());
    EXPECT_TRUE(FrmRaporHazirla.isNull());

    QWidget bulk;
    // A set FrmTopluRapor is what marks a bulk run; a bare widget is enough for that.
    gReportValues.FrmTopluRapor = &bulk;
    PrintReport(QStringLiteral("FrmHakedisKaydi"));
    // The texts accumulate, so a size of 1 means the second print added no message.
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_THAT(core.printed, IsEmpty());
}

// In a bulk run a key with several rows and no bulk-number rule prints
// nothing and leaves its dialog to the bulk report; while that dialog exists
// no further print runs. A key with the rule prints the bulk row alone.
TEST_F(ReportDialog, BulkRunPrintsWithoutAsking)
{
    report(1, QStringLiteral("FrmHakedisKaydi"), 3, 1, QStringLiteral("Hakedis_Talebi_1"));
    report(1, QStringLiteral("FrmHakedisKaydi"), 3, 1, QStringLiteral("Hakedis_Talebi_2"));
    report(1, QStringLiteral("FrmDosyaSozlesmePozlari"), 1, 2, QStringLiteral("KalemListesi"));
    report(1, QStringLiteral("FrmDosyaSozlesmePozlari"), 1, 2, QStringLiteral("KalemListesi2"));
    QWidget bulk;
    gReportValues.FrmTopluRapor = &bulk;
    gReportValues.ReportOutputMode = 1;

    // Two rows match and no rule picks one, so the dialog stays behind holding both.
    PrintReport(QStringLiteral("FrmHakedisKaydi"));
    EXPECT_THAT(core.printed, IsEmpty());
    ASSERT_FALSE(FrmRaporHazirla.isNull());
    EXPECT_EQ(FrmRaporHazirla->QRapor->recordCount(), 2);
    gReportValues.BulkReportNo = QStringLiteral("KalemListesi");
    // Prints nothing although BulkReportNo names a row, because the dialog of the previous print
    // still exists.
    PrintReport(QStringLiteral("FrmDosyaSozlesmePozlari"));
    EXPECT_THAT(core.printed, IsEmpty());

    // Removing the dialog lifts the block, and the same call now prints. "KalemListesi2" stays
    // out, so the bulk number is matched whole and not as a prefix.
    FreeFormVar(FrmRaporHazirla);
    PrintReport(QStringLiteral("FrmDosyaSozlesmePozlari"));
    EXPECT_THAT(core.printed, ElementsAre(QStringLiteral("KalemListesi")));
    EXPECT_THAT(core.opened, ElementsAre(true));
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

// P03, P08 and P20 sheets print every matching row at once; P03 narrows by
// the item's overtime; the sheet is the timesheet form only for the call.
TEST_F(ReportDialog, SheetsInSeveralPartsPrintEveryRow)
{
    const QString key = QStringLiteral("FrmPuantajCetveli");
    // The order numbers run against the order of insertion: PUANTAJ_3_Ek goes in second with order
    // 1 and must be printed before PUANTAJ_3 with order 2.
    report(1, key, 1, 2, QStringLiteral("PUANTAJ_3"), {}, QStringLiteral(".P03FM."), 2);
    report(1, key, 1, 2, QStringLiteral("PUANTAJ_3_Ek"), {}, QStringLiteral(".P03FM."), 1);
    report(1, key, 1, 2, QStringLiteral("PUANTAJ_3_N"), {}, QStringLiteral(".P03N."), 3);
    report(1, key, 1, 2, QStringLiteral("PUANTAJ_8"), {}, {}, 1);
    report(1, key, 1, 2, QStringLiteral("PUANTAJ_8_2"), {}, {}, 2);
    report(1, key, 1, 2, QStringLiteral("PUANTAJ_20"), {}, {}, 1);
    report(1, key, 1, 2, QStringLiteral("PUANTAJ_20_B"), {}, {}, 2);
    QWidget sheet;

    gReportValues.PuantajTablo = QStringLiteral("PUANTAJ_3");
    // With overtime the rows marked .P03FM. are printed, without it the one marked .P03N.; the
    // PUANTAJ_8 and PUANTAJ_20 rows carry no such option.
    gReportValues.Item.FazlaMesaiVar = true;
    PrintReport(key, SpecialPrint::None, &sheet);
    EXPECT_THAT(core.printed,
                ElementsAre(QStringLiteral("PUANTAJ_3_Ek"), QStringLiteral("PUANTAJ_3")));
    EXPECT_EQ(core.timesheet, &sheet);
    EXPECT_EQ(core.variables.value(QStringLiteral("PuantajTablo")).toString(),
              QStringLiteral("PUANTAJ_3"));
    EXPECT_TRUE(gReportValues.ReportTimesheetForm.isNull());

    // Only printed is cleared; the next three calls add 1 + 2 + 2 rows, which are checked
    // together.
    core.printed.clear();
    gReportValues.Item.FazlaMesaiVar = false;
    PrintReport(key, SpecialPrint::None, &sheet);
    gReportValues.PuantajTablo = QStringLiteral("PUANTAJ_8");
    PrintReport(key, SpecialPrint::None, &sheet);
    gReportValues.PuantajTablo = QStringLiteral("PUANTAJ_20");
    PrintReport(key, SpecialPrint::None, &sheet);
    EXPECT_THAT(core.printed,
                ElementsAre(QStringLiteral("PUANTAJ_3_N"), QStringLiteral("PUANTAJ_8"),
                            QStringLiteral("PUANTAJ_8_2"), QStringLiteral("PUANTAJ_20"),
                            QStringLiteral("PUANTAJ_20_B")));
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_TRUE(FrmRaporHazirla.isNull());
}

// A staff sheet with several rows asks which to print, unless in a bulk run.
TEST_F(ReportDialog, StaffSheetAsksUnlessInABulkRun)
{
    const QString key = QStringLiteral("FrmPuantajCetveli");
    // Both rows share number and option, so only the title tells them apart. Their order numbers
    // are the reverse of the title order, which shows that the grid does not sort by RAPOR_SIRA_NO
    // here.
    report(1, key, 1, 2, QStringLiteral("PUANTAJ_1"), QStringLiteral("Puantaj Eksik"),
           QStringLiteral(".P01N."), 1);
    report(1, key, 1, 2, QStringLiteral("PUANTAJ_1"), QStringLiteral("İmza Eksik"),
           QStringLiteral(".P01N."), 2);
    gReportValues.PuantajTablo = QStringLiteral("PUANTAJ_1");

    QStringList shown;
    ModalDriver driver;
    // The step must be queued before PrintReport, which does not return until the dialog is
    // closed. The cast relies on the object name belonging to TFrmRaporHazirla.
    driver.then(QStringLiteral("FrmRaporHazirla"), [&](QWidget &window) {
        auto &dialog = static_cast<TFrmRaporHazirla &>(window);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("İlgili Raporlar"));
        QAbstractItemModel *grid = dialog.GridRapor->model();
        const int column = dialog.QRapor->fieldIndex(QStringLiteral("RAPOR_ADI"));
        EXPECT_EQ(grid->headerData(column, Qt::Horizontal).toString(), QStringLiteral("Rapor Adı"));
        for (int row = 0; row < grid->rowCount(); ++row)
            shown.append(grid->index(row, column).data().toString());
        // Moving the grid's current index also moves QRapor, and that record is what the print
        // action hands to the core.
        dialog.GridRapor->setCurrentIndex(grid->index(1, column));
        dialog.AcYazdir->trigger();
        // Printing leaves the dialog open, so the step has to close it for PrintReport to return.
        dialog.AcKapat->trigger();
    });
    PrintReport(key);
    EXPECT_TRUE(driver.done());
    // The grid lists by title; the focused row is the one printed.
    EXPECT_THAT(shown, ElementsAre(QStringLiteral("İmza Eksik"), QStringLiteral("Puantaj Eksik")));
    ASSERT_EQ(core.ids.size(), 1);
    EXPECT_EQ(core.printed.first(), QStringLiteral("PUANTAJ_1"));
    EXPECT_TRUE(FrmRaporHazirla.isNull());

    QWidget bulk;
    gReportValues.FrmTopluRapor = &bulk;
    // No step is queued for this call: both rows print without a dialog, which takes the total
    // from 1 to 1 + 2 = 3.
    PrintReport(key);
    EXPECT_EQ(core.printed.size(), 3);
}

// The P06/P07 summary: its own number AND "P6-P7-ICMAL" finds nothing, and
// the fallback keeps that row alone; the flag holds for that call only.
TEST_F(ReportDialog, TimesheetSummaryListsOnlyItsRow)
{
    const QString key = QStringLiteral("FrmPuantajCetveli");
    report(1, key, 1, 2, QStringLiteral("PUANTAJ_6"));
    report(1, key, 1, 2, QStringLiteral("P6-P7-ICMAL"));
    gReportValues.PuantajTablo = QStringLiteral("PUANTAJ_6");
    gReportValues.Item.AciklamaGorunsun = true;
    // The flag PuantajIcmalRaporu must be down again when this returns, or the plain print that
    // follows would pick the summary row too.
    PrintReport(key, SpecialPrint::PuantajIcmal);
    EXPECT_FALSE(gReportValues.PuantajIcmalRaporu);
    PrintReport(key);
    EXPECT_THAT(core.printed,
                ElementsAre(QStringLiteral("P6-P7-ICMAL"), QStringLiteral("PUANTAJ_6")));
    EXPECT_TRUE(core.variables.value(QStringLiteral("PrmAciklamaGorunsun")).toBool());
}

TEST_F(ReportDialog, GoodsFileNotBuyingElectricityNeverListsElectricityRows)
{
    // Both rows fit the form and the goods file, and SetUp left gElektrikAlim false. The row with
    // the ELK option drops out, and the single one left prints without asking.
    gTeminTuru = 2;
    report(1, QStringLiteral("FrmYesilDefter"), 2, 2, QStringLiteral("YesilDefter_ELK"), {},
           QStringLiteral(".A..ELK."));
    report(1, QStringLiteral("FrmYesilDefter"), 2, 2, QStringLiteral("YesilDefter"));
    PrintReport(QStringLiteral("FrmYesilDefter"));
    EXPECT_THAT(core.printed, ElementsAre(QStringLiteral("YesilDefter")));
}

// The excise row joins the list when the open variant's excise table has
// rows: the engine reads it from the screen by name.
TEST_F(ReportDialog, ServicePriceDifferenceReadsTheOpenVariant)
{
    const QString key = QStringLiteral("FrmFiyatFarkiHizmet");
    report(1, key, 1, 2, kForm + QStringLiteral("4/04-01-5a"));
    report(1, key, 1, 2, kForm + QStringLiteral("4/04-01-5a-2"));
    report(1, key, 1, 2, QStringLiteral("OTV-B"));
    gFFMadde = 1;
    gMadde5ABC = 1;
    // Has to agree with the suffix of the variant's object name below, FrmFiyatFarkiHizmet_3, by
    // which the engine finds the open screen.
    gFFEkranNo = 3;
    gElektronikHaberlesme = true;
    gIhaleIlanTarihi = QDateTime(QDate(2022, 1, 10), QTime());
    gReportValues.LeftValues.insert(QStringLiteral("BuHakedisFFToplami"), 125);

    // No variant exists yet, so the excise row is left out and the one remaining row prints at
    // once.
    PrintReport(key);
    QWidget variant;
    variant.setObjectName(QStringLiteral("FrmFiyatFarkiHizmet_3"));
    // Parented to the variant so that it can be found as its child by name; one row is enough to
    // bring OTV-B into the list.
    auto *excise = new MemTable({QStringLiteral("TUTAR")}, &variant);
    excise->setObjectName(QStringLiteral("mOTV2"));
    excise->appendRow({{QStringLiteral("TUTAR"), 10}});
    // Only prepares the list, so core.printed and core.variables checked below still come from the
    // print above.
    PrepareReport(key, true);
    ASSERT_FALSE(FrmRaporHazirla.isNull());
    EXPECT_THAT(listedNumbers(),
                ElementsAre(kForm + QStringLiteral("4/04-01-5a"), QStringLiteral("OTV-B")));
    EXPECT_THAT(core.printed, ElementsAre(kForm + QStringLiteral("4/04-01-5a")));
    EXPECT_EQ(core.variables.value(QStringLiteral("R_FFBuHakedis")).toInt(), 125);
}

// An administrator printing another user's file gets that file's unit on
// the letterhead; the payroll list carries the file's union name.
TEST_F(ReportDialog, LetterheadUnitAndUnionName)
{
    sql(QStringLiteral("INSERT INTO BIRIM (BIRIM_ID, BIRIM) VALUES (41, 'Merkez'), (42, 'Şube')"));
    // The same record number appears under two years with different names; the report must carry
    // the one of 2025.
    sql(QStringLiteral("INSERT INTO SENDIKA_TANIMLARI (YIL, KAYIT_NO, SENDIKA) VALUES "
                       "(2024, 77, 'Eski Ad'), (2025, 77, 'Öz İplik-İş')"));
    // The file belongs to user 9 and unit 42, whereas the working unit is 41, so the letterhead
    // shows which of the two units was used.
    gDosyaID = scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, USER_ID, BIRIM_ID, "
                                     "SENDIKA_ID) VALUES ('R-1', 9, 42, 77) RETURNING DOSYA_ID"))
                   .toInt();
    report(1, QStringLiteral("frmBordro"), 4, 4, QStringLiteral("Bordro_Aylik_1"));
    gBirimID = 41;
    gReportValues.ReportSelection = 1;
    PrintReport(QStringLiteral("frmBordro"));
    gYetkiTipi = 1;
    PrintReport(QStringLiteral("frmBordro"));
    // User 9 now prints his own file. Since letterheadUnit keeps the last print only, "Merkez"
    // below is the result of this call, not of the two before it.
    gUserID = 9;
    PrintReport(QStringLiteral("frmBordro"));
    EXPECT_EQ(core.printed.size(), 3);
    EXPECT_EQ(core.letterheadUnit, QStringLiteral("Merkez"));
    EXPECT_EQ(core.variables.value(QStringLiteral("DOSYASENDIKA")).toString(),
              QStringLiteral("Öz İplik-İş"));
    // gYetkiTipi is still 1 and the file belongs to someone else again, so the letterhead changes
    // to the file's unit 42.
    gUserID = 1;
    PrintReport(QStringLiteral("frmBordro"));
    EXPECT_EQ(core.letterheadUnit, QStringLiteral("Şube"));
}

// The list moves to the cover page being viewed; on "Hakediş İcmali" the
// options box chooses the payment-summary form, printed from the user's set
// or else the maker's, and the list comes back.
TEST_F(ReportDialog, PaymentSummaryOptionsChooseTheForm)
{
    const QString key = QStringLiteral("FrmHakedisKapak");
    gBirimID = 6;
    const int set = unitSet(6, 1);
    report(set, key, 1, 2, QStringLiteral("KAPAK"), QStringLiteral("Hakediş Raporu Ün Kapak"), {},
           1);
    report(set, key, 1, 2, QStringLiteral("DIZI"), QStringLiteral("Hakediş Raporu Dizi Puzulası"),
           {}, 2);
    report(set, key, 1, 2, kForm + QStringLiteral("4/09"), QStringLiteral("Hakediş İcmali"), {}, 3);
    // The same form exists in set 1 and in the unit's set, so the ID tells which was taken.
    // TumHakedislerIcmali exists in set 1 only and tests the fallback.
    report(1, key, 1, 2, kForm + QStringLiteral("4/09-imza-2"));
    const int ownForm = report(set, key, 1, 2, kForm + QStringLiteral("4/09-imza-2"));
    const int allPayments = report(1, key, 1, 2, QStringLiteral("TumHakedislerIcmali"));
    QWidget cover;
    cover.setObjectName(key);
    auto *pages = new QTabWidget(&cover);
    pages->setObjectName(QStringLiteral("PC"));
    for (int page = 0; page < 5; ++page)
        pages->addTab(new QWidget, QString::number(page));
    // Index 3 is the fourth page; the list is expected to open on "Hakediş İcmali" for it instead
    // of on its first row.
    pages->setCurrentIndex(3);

    QPointer<QWidget> summary;
    // Replaces the opening of the real summary screen with a bare widget that has the object names
    // looked up and three payments. The QPointer turns null once the widget is deleted, which is
    // checked at the end.
    SetSilentPaymentSummaryOpener([&summary] {
        summary = new QWidget;
        summary->setObjectName(QStringLiteral("FrmHakedisOzeti"));
        auto *rows = new MemTable({QStringLiteral("HAKEDIS_NO")}, summary);
        rows->setObjectName(QStringLiteral("QHakedisOzeti"));
        for (int no = 1; no <= 3; ++no)
            rows->appendRow({{QStringLiteral("HAKEDIS_NO"), no}});
    });

    ModalDriver driver;
    driver.then(QStringLiteral("FrmRaporHazirla"), [&](QWidget &window) {
        auto &dialog = static_cast<TFrmRaporHazirla &>(window);
        const auto current = [&dialog] {
            return dialog.QRapor->value(QStringLiteral("RAPOR_ADI")).toString();
        };
        EXPECT_EQ(dialog.QRapor->recordCount(), 3);
        EXPECT_EQ(current(), QStringLiteral("Hakediş İcmali"));
        EXPECT_EQ(dialog.MBosSatir1->rowCount(), 7);
        // On this row the first trigger only opens the options box and locks the grid; the second
        // one prints.
        dialog.AcYazdir->trigger();
        EXPECT_THAT(core.printed, IsEmpty());
        EXPECT_FALSE(dialog.GbIcmalSecenek->isHidden());
        EXPECT_FALSE(dialog.GridRapor->isEnabled());
        // ChkFFSutun and ChkEvet stay checked beside ChkKase, and this combination selects the
        // form "4/09-imza-2".
        dialog.ChkKase->click();
        EXPECT_TRUE(dialog.ChkFFSutun->isChecked());
        EXPECT_TRUE(dialog.ChkEvet->isChecked());
        dialog.AcYazdir->trigger();
        EXPECT_THAT(core.ids, ElementsAre(ownForm));
        EXPECT_TRUE(dialog.GbIcmalSecenek->isHidden());
        EXPECT_TRUE(dialog.GridRapor->isEnabled());
        EXPECT_FALSE(dialog.ChkKase->isChecked());
        EXPECT_EQ(dialog.QRapor->recordCount(), 3);
        EXPECT_EQ(current(), QStringLiteral("Hakediş İcmali"));

        dialog.AcYazdir->trigger();
        dialog.ChkKase->click();
        // ChkTumHakedisler excludes the column options: it clears ChkKase and ChkFFSutun and hides
        // the amount label. Clicking ChkFFSutun later reverses that, but ChkEvet stays off because
        // ChkHayir was chosen in between.
        dialog.ChkTumHakedisler->click();
        EXPECT_FALSE(dialog.ChkKase->isChecked());
        EXPECT_FALSE(dialog.ChkFFSutun->isChecked());
        EXPECT_TRUE(dialog.LblFFTutar->isHidden());
        dialog.ChkHayir->click();
        dialog.ChkFFSutun->click();
        EXPECT_FALSE(dialog.ChkTumHakedisler->isChecked());
        EXPECT_FALSE(dialog.LblFFTutar->isHidden());
        EXPECT_FALSE(dialog.ChkEvet->isChecked());
        dialog.ChkTumHakedisler->click();
        dialog.AcYazdir->trigger();
        EXPECT_THAT(core.ids, ElementsAre(ownForm, allPayments));
        EXPECT_EQ(core.variables.value(QStringLiteral("R_EkKesintiAciklama")).toString(),
                  QStringLiteral("- Ek Kesinti"));
        // Each preparation adds its blank rows to those already there: the
        // cover's 7 for the list and each refill, the summary's 25 - 3.
        EXPECT_EQ(dialog.MBosSatir1->rowCount(), 7 + 7 + 22 + 7);
        // The summary screen must live as long as the dialog that prints from it, and go only
        // after the dialog closes.
        EXPECT_FALSE(summary.isNull());
        dialog.AcKapat->trigger();
    });
    PrintReport(key);
    // The opener captures a local variable by reference, so it must be removed before this test
    // returns.
    SetSilentPaymentSummaryOpener({});
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(FrmRaporHazirla.isNull());
    // No event loop runs at this point, so a pending deleteLater would not take effect; sending
    // the deferred deletes explicitly makes the next check meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(summary.isNull());
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

TEST_F(ReportDialog, WithoutTheEngineThePrintSaysSo)
{
    // An empty engine undoes the registration made in SetUp. RAPOR is empty as well, so getting
    // this text and not kNoReport shows that the lack of an engine is noticed before a search for
    // rows.
    SetReportEngine({});
    PrintReport(QStringLiteral("frmFirmaKaydi"));
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Rapor modülü bu kurulumda bulunmadığından yazdırma "
                                           "yapılamıyor..!")));
}
