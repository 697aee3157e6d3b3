/*
 * Drives the program end to end on the suite's database and checks the cells of the workbooks its
 * print actions produce. The fixture inserts one file row and installs an opener that records
 * workbook paths in `opened` instead of launching anything. A test adds its payments and items,
 * starts the program, opens the file and prints through printFrom, whose returned path goes to
 * SpreadsheetReader. Answers to modal windows must be queued on `driver` before the action that
 * opens them, because the trigger blocks until they close. The last test calls the sample sheet
 * and import functions directly, without the main window.
 */
#include "PersonImport.h"
#include "ProgramRoad.h"
#include "ReportOutput.h"
#include "SampleSheet.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"
#include "TFrmRaporHazirla.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTableView>
#include <QTabWidget>

#include <functional>

#include <gmock/gmock.h>

using testing::UnorderedElementsAre;

namespace {

// The spreadsheet reports as the database ships them, reached from the
// screens' print actions: the report dialog finds the row and the workbook
// opens in the spreadsheet program.
class SheetReportsRoad : public ProgramRoad
{
protected:
    void SetUp() override
    {
        // The base runs first because it empties DOSYA and finds or creates the clerk whose id the
        // insert below binds as USER_ID.
        ProgramRoad::SetUp();
        // The texts and amounts given here come back as expected cells in the tests, such as
        // '2025/31', 90000 and the contractor's name, so a change here has to be carried into
        // them.
        file = scalar(QStringLiteral(
                          "INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, TEMIN_TURU, "
                          "SOZLESME_TIPI, IHALE_TARIHI, SOZLESME_TARIHI, ISE_BASLAMA_TARIHI, "
                          "IS_BITIS_TARIHI, SOZLESME_BEDELI, YUKLENICI_UNVANI, ARSIV) VALUES (:u, "
                          "1, '2025/31', 'Akaryakıt Alımı İşi', :t, 2, '2025-01-10', '2025-02-03', "
                          "'2025-02-10', '2025-12-31', 90000, 'Deniz Petrol Ltd.', 0) "
                          "RETURNING DOSYA_ID"),
                      {{QStringLiteral(":u"), user}, {QStringLiteral(":t"), teminTuru()}})
                   .toInt();
        // Returning true reports the document as opened although nothing is launched. The lambda
        // captures `this`, so it must be uninstalled before the fixture is destroyed.
        SetReportDocumentOpener([this](const QString &path) {
            opened << path;
            return true;
        });
    }
    void TearDown() override
    {
        // The opener is set through a free function and would outlive this fixture. Replacing it
        // with an empty one keeps a later print from writing into a destroyed `opened`.
        SetReportDocumentOpener({});
        // A filled template keeps its private folder for the spreadsheet
        // program; the test's go with it.
        for (const QString &path : std::as_const(opened)) {
            // The folder is the one that directly holds the workbook. The prefix check confines
            // the recursive delete to the folders made for filled templates; a workbook opened
            // from anywhere else keeps its surroundings.
            QDir folder = QFileInfo(path).dir();
            if (folder.dirName().startsWith(QStringLiteral("veldan-tablo-")))
                folder.removeRecursively();
        }
        ProgramRoad::TearDown();
    }
    // Bound as TEMIN_TURU when SetUp inserts the file. SetUp runs after construction has finished,
    // so an override in a derived fixture takes effect.
    virtual int teminTuru() const { return 3; }

    // Adds a payment to the fixture's file and returns its HAKEDIS_ID. The dates are ISO strings,
    // and `end` is stored twice, as BIT_TARIHI and as KAPAK_TARIHI, because :e appears in both
    // places.
    int addPayment(const char *number, const char *start, const char *end)
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                     "BIT_TARIHI, KAPAK_TARIHI, USER_ID) VALUES (:f, :n, :s, :e, "
                                     ":e, :u) RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":n"), QLatin1String(number)},
                       {QStringLiteral(":s"), QLatin1String(start)},
                       {QStringLiteral(":e"), QLatin1String(end)},
                       {QStringLiteral(":u"), user}})
            .toInt();
    }

    // Opens the screen from the main window, lets `act` print on it and
    // closes it; the workbook that opened, or a failure naming what was said.
    QString printFrom(TFrmMain &window, const char *opener, const char *screen,
                      const std::function<void(QWidget &)> &act)
    {
        // Paths left from before would spoil the count of exactly one workbook below.
        opened.clear();
        // Remembers how many dialog texts exist already, so that a failure quotes just those of
        // this print: with 2 recorded before, mid(2) starts at the third.
        const int shown = dialogs.texts().size();
        // Queued before the trigger, since the screen is modal and the trigger returns after it
        // closes. A failing ASSERT inside `act` leaves only that function, so the close still runs
        // and the modal loop ends instead of hanging the test.
        driver.then(QLatin1String(screen), [act](QWidget &form) {
            act(form);
            form.close();
        });
        trigger(window, opener);
        // A step still pending means that its window never appeared; the message names it.
        EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
        EXPECT_EQ(opened.size(), 1) << dialogs.texts().mid(shown).join(u'|').toStdString();
        // value(0) gives an empty string when nothing opened, so the index cannot run out of
        // range. The callers' ASSERT on the file name then stops the test before a reader is made.
        return opened.value(0);
    }

    // The print of a page of the supplementary applications.
    QString printSupplementaryPage(TFrmMain &window, const QString &caption)
    {
        return printFrom(window, "AcH_Ek_Uygulamalar", "FrmEkUygulamalar", [caption](QWidget &form) {
            auto *pages = form.findChild<QTabWidget *>(QStringLiteral("PC"));
            ASSERT_NE(pages, nullptr);
            // Pages are found by their visible caption, not by a fixed index. If none matches, the
            // current page stays as it was and the ASSERT after the loop reports it.
            for (int i = 0; i < pages->count(); ++i)
                if (pages->tabText(i) == caption)
                    pages->setCurrentIndex(i);
            // Leaves only this lambda on failure: nothing is printed, and printFrom then fails as
            // well on the missing workbook.
            ASSERT_EQ(pages->tabText(pages->currentIndex()), caption);
            press(form, "AcYazdir");
        });
    }

    static void press(QWidget &form, const char *action)
    {
        // The action is looked up by object name among the form's children. On a missing one the
        // ASSERT returns from press alone, so the caller carries on and can still close its
        // window.
        QAction *print = form.findChild<QAction *>(QLatin1String(action));
        ASSERT_NE(print, nullptr) << action;
        print->trigger();
    }

    // DOSYA_ID of the row inserted in SetUp. The base empties the table before each test, so this
    // is the one file the program's list can offer.
    int file = 0;
    // Workbook paths in the order they were opened. TearDown derives the folders to delete from
    // them, so a test that obtains a workbook in another way appends its path here.
    QStringList opened;
};

// The final account's stored workbook, from the supplementary applications'
// "Kesin Hesap" page: the job from the file, a row per payment in order, and
// the total row moved below them.
TEST_F(SheetReportsRoad, FinalAccountPrintsTheShippedWorkbook)
{
    addPayment("1", "2025-02-10", "2025-02-28");
    addPayment("2", "2025-03-01", "2025-03-31");
    TFrmMain &window = startProgram();
    // The file has payments but no items, so opening it leads to the items list, which openFile
    // closes again.
    openFile(window, "FrmDosyaSozlesmePozlari");
    // Makes sure that the file list opened the inserted row before any report is judged by it.
    ASSERT_EQ(gDosyaID, file);

    const QString path = printSupplementaryPage(window, QStringLiteral("Kesin Hesap"));
    ASSERT_TRUE(path.endsWith(QStringLiteral("/KesinHesapRaporu1.xlsx"))) << path.toStdString();
    SpreadsheetReader book(path);
    const SpreadsheetSheet &sheet = book.sheet(0);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("KESİN HESAP RAPORU"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("İşin Adı : Akaryakıt Alımı İşi"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Yüklenici : Deniz Petrol Ltd."));
    EXPECT_EQ(sheet.text(4, 3), QStringLiteral("90000"));
    EXPECT_EQ(sheet.text(6, 1), QStringLiteral("Hakediş No"));
    // Payments start in row 7 under the heading in row 6. Two of them fill rows 7 and 8, which
    // puts the total in row 9; the empty cell in row 10 shows that no template row is left below
    // it.
    EXPECT_EQ(sheet.text(7, 1), QStringLiteral("1"));
    EXPECT_EQ(sheet.text(8, 1), QStringLiteral("2"));
    // Read as a value and not as text, so the check holds whatever date format the cell uses. It
    // is the end date of the second payment.
    EXPECT_EQ(sheet.value(8, 2).toDate(), QDate(2025, 3, 31));
    EXPECT_EQ(sheet.text(9, 1), QStringLiteral("Toplam"));
    EXPECT_EQ(sheet.text(10, 1), QString());
}

// The guarantees page: the given guarantees and the deductions, each band
// with its exact total, the second table moved down by the first's rows.
TEST_F(SheetReportsRoad, GuaranteesPrintTheShippedWorkbook)
{
    const QString given = QStringLiteral(
        "INSERT INTO DOSYA_TEMINAT_TEMINATLAR (DOSYA_ID, TIPI, TURU, VERILIS_TARIHI, TUTAR, "
        "ACIKLAMA) VALUES (:f, :tipi, :turu, :t, :tutar, :a)");
    // Amounts are bound as strings, which keeps them out of binary floating point on the way in:
    // 2700.10 and 300.20 must add up to exactly 3000.3 in the total. TIPI and TURU are codes that
    // the sheet prints as words, here 1 and 1 as "Sözleşme Kesin Teminatı" and "Teminat Mektubu".
    sql(given, {{QStringLiteral(":f"), file}, {QStringLiteral(":tipi"), 1}, {QStringLiteral(":turu"), 1},
                {QStringLiteral(":t"), QDate(2025, 2, 3)}, {QStringLiteral(":tutar"), QStringLiteral("2700.10")},
                {QStringLiteral(":a"), QStringLiteral("Banka mektubu")}});
    sql(given, {{QStringLiteral(":f"), file}, {QStringLiteral(":tipi"), 3}, {QStringLiteral(":turu"), 2},
                {QStringLiteral(":t"), QDate(2025, 3, 5)}, {QStringLiteral(":tutar"), QStringLiteral("300.20")},
                {QStringLiteral(":a"), QString()}});
    // Has the same codes as the second guarantee, 3 and 2, but belongs to the other table. Its
    // 150.05 must show up in the second total and leave the first at 3000.3.
    sql(QStringLiteral("INSERT INTO DOSYA_TEMINAT_KESINTILER (DOSYA_ID, TIPI, TURU, KESINTI_TARIHI, "
                       "TUTAR) VALUES (:f, 3, 2, '2025-03-31', 150.05)"),
        {{QStringLiteral(":f"), file}});
    addPayment("1", "2025-02-10", "2025-02-28");
    TFrmMain &window = startProgram();
    openFile(window, "FrmDosyaSozlesmePozlari");

    const QString path = printSupplementaryPage(window, QStringLiteral("Teminatlar"));
    ASSERT_TRUE(path.endsWith(QStringLiteral("/DosyaTeminatlar1.xlsx"))) << path.toStdString();
    SpreadsheetReader book(path);
    const SpreadsheetSheet &sheet = book.sheet(0);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Dosya No : 2025/31"));
    // The first entry stands for sheet row 8. The guarantees take rows 8 and 9 and their total row
    // 10, so the deductions' title lands in row 12, their heading in row 13 and their data in row
    // 14. A short list checks just its leading cells, and the empty one for row 11 checks nothing.
    const QList<QStringList> rows = {
        {QStringLiteral("Sözleşme Kesin Teminatı"), QStringLiteral("Teminat Mektubu"),
         QStringLiteral("03.02.2025"), QStringLiteral("2700.1"), QStringLiteral("Banka mektubu")},
        {QStringLiteral("Fiyat Farkı Teminatı"), QStringLiteral("Nakit"), QStringLiteral("05.03.2025"),
         QStringLiteral("300.2"), QString()},
        {QStringLiteral("Toplam"), QString(), QString(), QStringLiteral("3000.3"), QString()},
        {},
        {QStringLiteral("Teminat Kesintileri")},
        {QStringLiteral("Kesinti Tipi")},
        {QStringLiteral("Fiyat Farkı Teminatı"), QStringLiteral("Nakit"), QStringLiteral("31.03.2025"),
         QStringLiteral("150.05")},
        {QStringLiteral("Toplam"), QString(), QString(), QStringLiteral("150.05")}};
    // The lists count from 0 and the sheet from 1, so rows[2][3], "3000.3", is compared with row
    // 10, column 4.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            EXPECT_EQ(sheet.text(8 + r, c + 1), rows[r][c]) << "row " << 8 + r << " column " << c + 1;
}

// The allowance tranches: the years across, then per year the months of
// each of the three tables.
TEST_F(SheetReportsRoad, AllowanceTranchesPrintTheShippedWorkbook)
{
    // The new ID is needed by the month rows, which refer to their year through YIL_ID.
    const int year = scalar(QStringLiteral("INSERT INTO ODENEKDILIMLERI_YILLAR (DOSYA_ID, YIL, "
                                           "YILLIK_ODENEK, KUMULATIF_ODENEK) VALUES (:f, 2025, "
                                           "60000, 60000) RETURNING ID"),
                            {{QStringLiteral(":f"), file}})
                         .toInt();
    // The figures agree with each other: 25000 and 35000 accumulate to the year's 60000, and 10 to
    // 28 February, counted with both ends, is 19 days. :y and :f occur in both value rows but are
    // bound once.
    sql(QStringLiteral("INSERT INTO ODENEKDILIMLERI_AYLAR (YIL_ID, DOSYA_ID, AY, AYLIK_ODENEK, "
                       "KUMULATIF_ODENEK, GUN_SAYISI) VALUES (:y, :f, 2, 25000, 25000, 19), "
                       "(:y, :f, 3, 35000, 60000, 31)"),
        {{QStringLiteral(":y"), year}, {QStringLiteral(":f"), file}});
    addPayment("1", "2025-02-10", "2025-02-28");
    TFrmMain &window = startProgram();
    openFile(window, "FrmDosyaSozlesmePozlari");

    const QString path =
        printSupplementaryPage(window, QStringLiteral("Ödenek Dilimleri ve İş Programı"));
    ASSERT_TRUE(path.endsWith(QStringLiteral("/ÖdenekDilimleri1.xlsx"))) << path.toStdString();
    SpreadsheetReader book(path);
    const SpreadsheetSheet &sheet = book.sheet(0);
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("İşin Adı : Akaryakıt Alımı İşi"));
    EXPECT_EQ(sheet.text(5, 2), QStringLiteral("2025"));
    // Compares the leading digits only, so that thousands separators or decimals in the cell's
    // text do not matter.
    EXPECT_TRUE(sheet.text(6, 2).startsWith(QStringLiteral("60"))) << sheet.text(6, 2).toStdString();
    // Monthly, cumulative and day tables, February in column C.
    for (const int r : {11, 15, 19})
        EXPECT_EQ(sheet.text(r, 1), QStringLiteral("2025")) << "row " << r;
    // Column 4 is March, next to February in column 3. Row 11 holds the month's own 35000, row 15
    // the cumulative 60000 and row 19 the days.
    EXPECT_TRUE(sheet.text(11, 4).startsWith(QStringLiteral("35"))) << sheet.text(11, 4).toStdString();
    EXPECT_TRUE(sheet.text(15, 4).startsWith(QStringLiteral("60"))) << sheet.text(15, 4).toStdString();
    EXPECT_EQ(sheet.text(19, 3), QStringLiteral("19"));
    EXPECT_EQ(sheet.text(19, 4), QStringLiteral("31"));
}

// The green book's print offers the substitute-staff report beside the book
// once the payment has substitutes; picked in the report dialog, its stored
// workbook lists them with the person each one replaced.
TEST_F(SheetReportsRoad, GreenBookPrintsTheSubstitutesWorkbook)
{
    // With an item and a payment in place, opening the file leads to no further screen, which is
    // why openFile gets nullptr below.
    const int item = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, SIRA_NO, KODU, TANIMI, "
                                           "BIRIM, PUANTAJ_CETVEL_ID, MIKTAR, BIRIM_FIYATI) VALUES "
                                           "(:f, 1, 'T1', 'Temizlik Personeli', 'Ay', 11, 12, "
                                           "30000) RETURNING DOSYA_POZ_ID"),
                            {{QStringLiteral(":f"), file}})
                         .toInt();
    const int payment = addPayment("1", "2025-02-10", "2025-02-28");
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR, TOPLAM_MIKTAR) "
                       "VALUES (:h, :p, 1, 1)"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
    const QString row = QStringLiteral(
        "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, AD_SOYAD, TCKIMLIKNO, ASIL, "
        "JOKER, JOKER_BASLAMA_TARIHI, JOKER_BITIS_TARIHI, TOPLAM, JOKER_ACIKLAMA) VALUES (:h, :p, "
        ":s, :n, :tc, :asil, :joker, :bas, :bit, :top, :aciklama) RETURNING ID");
    // Inserts a timesheet row and returns its ID. `asil` is the ID of the row being replaced and
    // `joker` that of the replacement, with -1 for none. A default QVariant, passed as {}, is
    // bound as NULL.
    const auto person = [&](int order, const char *name, const char *tc, int asil, int joker,
                            const QVariant &from, const QVariant &to, const QVariant &days,
                            const QVariant &remark) {
        return scalar(row, {{QStringLiteral(":h"), payment},
                            {QStringLiteral(":p"), item},
                            {QStringLiteral(":s"), order},
                            {QStringLiteral(":n"), QString::fromUtf8(name)},
                            {QStringLiteral(":tc"), QLatin1String(tc)},
                            {QStringLiteral(":asil"), asil},
                            {QStringLiteral(":joker"), joker},
                            {QStringLiteral(":bas"), from},
                            {QStringLiteral(":bit"), to},
                            {QStringLiteral(":top"), days},
                            {QStringLiteral(":aciklama"), remark}})
            .toInt();
    };
    const int principal = person(1, "Hasan Kara", "10000000146", -1, -1, {}, {}, 18, {});
    const int substitute = person(2, "Zeynep Ak", "10000000078", principal, -1, QDate(2025, 2, 17),
                                  QDate(2025, 2, 21), 5, QStringLiteral("Yıllık izin"));
    // The two rows point at each other, so neither could be inserted complete. The principal goes
    // in first with JOKER -1, the substitute takes the principal's ID as ASIL, and this update
    // closes the circle.
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET JOKER = :j WHERE ID = :id"),
        {{QStringLiteral(":j"), substitute}, {QStringLiteral(":id"), principal}});
    TFrmMain &window = startProgram();
    openFile(window, nullptr);
    // Opening the file must also have made its payment the current one, since the green book is
    // printed for that payment.
    ASSERT_EQ(gHakedisID, payment);

    QStringList listed;
    // Capturing by reference is fine here: printFrom returns after the screen has closed, so
    // `listed` outlives the steps that fill it.
    const QString path = printFrom(window, "AcH_YesilDefter", "FrmYesilDefter", [&](QWidget &book) {
        // Queued from within the green book's step and ahead of press, because the report dialog
        // opens inside that press and blocks it until closed.
        driver.then(QStringLiteral("FrmRaporHazirla"), [&](QWidget &window) {
            auto &dialog = static_cast<TFrmRaporHazirla &>(window);
            QAbstractItemModel *grid = dialog.GridRapor->model();
            // The column is found by field name in the dataset and then used on the grid's model,
            // so the model has to keep the dataset's field order.
            const int column = dialog.QRapor->fieldIndex(QStringLiteral("RAPOR_ADI"));
            // Visits all rows even after the match, because the full list of offered reports is
            // checked afterwards. The matching row becomes the current one, which is what the
            // print action takes.
            for (int r = 0; r < grid->rowCount(); ++r) {
                listed.append(grid->index(r, column).data().toString());
                if (listed.last() == QStringLiteral("Joker Personel Çalışma Tutanağı"))
                    dialog.GridRapor->setCurrentIndex(grid->index(r, column));
            }
            dialog.AcYazdir->trigger();
            // Without closing the dialog, the press on the green book would not return and
            // printFrom could not go on to close that screen.
            dialog.AcKapat->trigger();
        });
        press(book, "AcYazdir");
    });
    // The order of the reports is left open, but a missing, additional or repeated one fails.
    EXPECT_THAT(listed, UnorderedElementsAre(QStringLiteral("Yeşil Defter"),
                                             QStringLiteral("Joker Personel Çalışma Tutanağı")));
    ASSERT_TRUE(path.endsWith(QStringLiteral("/JokerPersonelÇalışmaTutanağı1.xlsx")))
        << path.toStdString();
    SpreadsheetReader workbook(path);
    const SpreadsheetSheet &sheet = workbook.sheet(0);
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("İşin Adı : Akaryakıt Alımı İşi"));
    EXPECT_EQ(sheet.text(3, 1),
              QStringLiteral("Hakediş No : 1    Dönemi : 10.02.2025 - 28.02.2025"));
    // One row is printed per substitution, not per person: the principal appears only as the name
    // in column 3, while the identity number, dates and days are the substitute's. 17 to 21
    // February, both included, gives the 5 days, and the total below repeats them as the single
    // row.
    const QStringList expected = {QStringLiteral("1"),          QStringLiteral("T1 - Temizlik Personeli"),
                                  QStringLiteral("Hasan Kara"), QStringLiteral("Zeynep Ak"),
                                  QStringLiteral("10000000078"), QStringLiteral("17.02.2025"),
                                  QStringLiteral("21.02.2025"), QStringLiteral("5"),
                                  QStringLiteral("Yıllık izin")};
    for (int c = 0; c < expected.size(); ++c)
        EXPECT_EQ(sheet.text(6, c + 1), expected[c]) << "column " << c + 1;
    EXPECT_EQ(sheet.text(7, 1), QStringLiteral("Toplam"));
    EXPECT_EQ(sheet.text(7, 8), QStringLiteral("5"));
    EXPECT_EQ(sheet.text(9, 1), QStringLiteral("Joker personel çalışan kalem sayısı : 1"));
}

// Differs from its base in one value: the inherited SetUp inserts the file with TEMIN_TURU 2
// instead of 3. Everything else, including printing and clean-up, is shared.
class GoodsSheetReportsRoad : public SheetReportsRoad
{
protected:
    int teminTuru() const override { return 2; }
};

// A goods file with the fuel price-difference method: the payment summary's
// print lists the fuel purchase table, which the program builds.
TEST_F(GoodsSheetReportsRoad, PaymentSummaryBuildsTheFuelPurchaseTable)
{
    // SetUp's insert leaves this column out, so it is set here, before the program starts and
    // opens the file.
    sql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_MADDE = 1 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    const int fuel = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, SIRA_NO, KODU, TANIMI, "
                                           "BIRIM, PUANTAJ_CETVEL_ID, MIKTAR, BIRIM_FIYATI, "
                                           "AKARYAKIT_ID) VALUES (:f, 1, 'A1', 'Motorin', 'lt', 11, "
                                           "3000, 42.5, 1) RETURNING DOSYA_POZ_ID"),
                            {{QStringLiteral(":f"), file}})
                         .toInt();
    const int payment = addPayment("1", "2025-02-10", "2025-02-28");
    // This is the first payment, so the previous quantity is 0 and the total equals the payment's
    // own 120.5.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR, ONCEKI_MIKTAR, "
                       "TOPLAM_MIKTAR) VALUES (:h, :p, 120.5, 0, 120.5)"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), fuel}});
    TFrmMain &window = startProgram();
    openFile(window, nullptr);
    ASSERT_EQ(gHakedisID, payment);

    // No step is queued for a report dialog, so the print has to lead straight to the workbook.
    const QString path = printFrom(window, "AcH_HakedisOzeti", "FrmHakedisOzeti",
                                   [](QWidget &form) { press(form, "AcYazdir"); });
    ASSERT_TRUE(path.endsWith(QStringLiteral("/AkaryakitAlimlariTablosu1.xlsx")))
        << path.toStdString();
    SpreadsheetReader book(path);
    // This workbook's sheet is fetched by name, so the name is checked along with the content.
    const SpreadsheetSheet &sheet = book.sheet(QStringLiteral("Rapor"));
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("AKARYAKIT ALIMLARI İSTATİSTİĞİ"));
    EXPECT_EQ(sheet.text(6, 1), QStringLiteral("A1"));
    EXPECT_EQ(sheet.text(6, 2), QStringLiteral("Motorin"));
    // 120.5 lt at 42.5 TL.
    EXPECT_EQ(sheet.text(6, 7), QStringLiteral("120.5"));
    EXPECT_EQ(sheet.text(6, 8), QStringLiteral("5121.25"));
    EXPECT_EQ(sheet.text(7, 1), QStringLiteral("Toplam"));
}

// The personnel import reads the sample sheet the database ships: its two
// sample persons are stored as they stand.
TEST_F(SheetReportsRoad, PersonnelSampleSheetImportsAsItStands)
{
    const QString path = PrepareSampleSheet(QStringLiteral("Örnek Kişi Listesi"));
    ASSERT_FALSE(path.isEmpty()) << dialogs.texts().join(u'|').toStdString();
    const PersonImportResult result = ImportPersonsFromFile(path, QDate(2025, 6, 1));
    opened << path; // its folder goes at the end
    EXPECT_EQ(result.stored, 2);
    EXPECT_TRUE(result.failures.isEmpty()) << FailedRowsText(result.failures).toStdString();
    // Both persons are folded into one string, in the order in which they were stored. In
    // PostgreSQL a NULL part makes the whole concatenation NULL and string_agg skips it, so a
    // missing name or birth date would show as a missing person.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(ADI || ' ' || SOYADI || ' ' || "
                                    "to_char(DOGUMTARIHI, 'YYYY-MM-DD'), '|' ORDER BY ID) FROM "
                                    "BORDRO_KISI_BILGILERI WHERE TCKIMLIKNO IN ('10000000146', "
                                    "'10000000078')"))
                  .toString(),
              QStringLiteral("Ahmet Yılmaz 1985-03-14|Ayşe Demir 1992-11-02"));
    // The sheet's children go to a table of their own; the join counts those attached to the first
    // person.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_COCUK c JOIN "
                                    "BORDRO_KISI_BILGILERI k ON k.ID = c.BORDRO_KISI_ID WHERE "
                                    "k.TCKIMLIKNO = '10000000146'"))
                  .toInt(),
              2);
    // The database outlives the test and SetUp clears only DOSYA, so these persons would otherwise
    // stay for later tests. The checks since the import are EXPECTs, which lets a failing run
    // still reach this line.
    sql(QStringLiteral("DELETE FROM BORDRO_KISI_BILGILERI WHERE TCKIMLIKNO IN ('10000000146', "
                       "'10000000078')"));
}

} // namespace
