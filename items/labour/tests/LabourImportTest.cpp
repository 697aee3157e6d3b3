/*
 * Checks how labour items are read from a spreadsheet and stored. Most tests write a workbook with
 * sheet, run it through the form's import action with scripted answers, and compare the stored
 * rows through items. One test skips the form and hands single rows to PutLabourSheetCells, which
 * makes the cell rules visible before a save changes them. The column order is shared by kHeadings
 * and labourRow, so a change to one has to be made in the other.
 */
#include "LabourSheetImport.h"
#include "LabourTestSupport.h"
#include "TFrmDosyaPozKaydiP01.h"

#include "MemTable.h"
#include "ReportOutput.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetWriter.h"

#include <QAction>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Thirteen headings, in the order in which labourRow lists its values. The import refuses a sheet
// that lacks the last one.
const QStringList kHeadings = {
    QStringLiteral("Kalem No"),         QStringLiteral("Tanımı"),        QStringLiteral("Birimi"),
    QStringLiteral("İşçi Sayısı"),      QStringLiteral("Süre"),          QStringLiteral("Birim Fiyatı"),
    QStringLiteral("Kesinti Yöntemi"),  QStringLiteral("Yemek Günü"),    QStringLiteral("Yemek Bedeli"),
    QStringLiteral("Yol Günü"),         QStringLiteral("Yol Bedeli"),    QStringLiteral("Personel Tipi"),
    QStringLiteral("Asgari Ücret F. %")};

// Pins the global deduction setting to 0 for the length of a test, so the results do not depend on
// what ran before. The old value is put back before the base class tears down.
class LabourImport : public LabourTest
{
protected:
    void SetUp() override
    {
        LabourTest::SetUp();
        savedMethod_ = gEksikGunKesintiHesapYontemi;
        gEksikGunKesintiHesapYontemi = 0;
    }
    void TearDown() override
    {
        gEksikGunKesintiHesapYontemi = savedMethod_;
        LabourTest::TearDown();
    }

    // Headings go to row 1 and data starts at row 2, so rows[0][0] lands in row 2, column 1. A
    // list shorter than the headings leaves its remaining cells unwritten. The workbook has to be
    // saved before its path is handed on.
    QString sheet(const QString &name, const QStringList &headings, const QList<QVariantList> &rows)
    {
        const QString path = dir_.filePath(name);
        SpreadsheetWriter writer(path);
        writer.writeHeaderRow(1, headings);
        for (int row = 0; row < rows.size(); ++row)
            for (int column = 0; column < rows[row].size(); ++column)
                writer.writeValue(row + 2, column + 1, rows[row][column]);
        writer.save();
        return path;
    }

    // The answers are queued in the order the import asks for them: yes to go ahead, the path for
    // the file dialog, then no to the offer to show the items that were not saved. The form is
    // returned so that a caller can look at its result and its list of duplicates.
    std::unique_ptr<TFrmDosyaPozKaydiP01> import(const QString &path)
    {
        auto form = preparedForm<TFrmDosyaPozKaydiP01>(true);
        dialogs.answer(mrYes).answerFile(path).answer(mrNo);
        form->AcExceldenAl->trigger();
        return form;
    }

    // Leaves out rows with a POZ_ID, because saving an item also creates sub-items that would mix
    // with the imported ones.
    static QStringList items(int file)
    {
        return rowsOf(QStringLiteral("SELECT KODU, BIRIM, RESMITATILCALISMA, GUNLUK_UCRET_KESINTI_YONTEMI, "
                                     "PERSONELTIP, YEMEK_GUN_SAYISI, YEMBEDEL, YOL_GUN_SAYISI, YOLBEDEL "
                                     "FROM DOSYA_POZ WHERE DOSYA_ID = :f AND POZ_ID IS NULL ORDER BY KODU"),
                      {{QStringLiteral(":f"), file}});
    }

    ScriptedDialogs dialogs;
    QTemporaryDir dir_;
    int savedMethod_ = 0;
};

// The values that stay fixed are 2 workers, 12 periods, a price of 30000, a meal amount of 75.5,
// 22 transport days at 10.25 and a rate of 10. The tests vary the cells whose reading has rules of
// its own.
QVariantList labourRow(const QString &number, const QVariant &unit, const QVariant &method,
                       const QVariant &mealDays, const QVariant &staff)
{
    return {number, QString(QStringLiteral("Temizlik ") + number), unit, 2, 12, 30000, method, mealDays, 75.5, 22,
            10.25, staff, 10};
}

TEST_F(LabourImport, CellsAreReadByTheTemplateAndKnownNumbersAreListed)
{
    const int file = labourFile(QStringLiteral("X-1"));
    // With this flag the meal and transport cells of each row count. Without it the file's own
    // figures replace them, as the next test shows.
    sql(QStringLiteral("UPDATE DOSYA SET YEMYOLPOZBAZVARMI = 1 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    sql(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, PUANTAJ_CETVEL_ID) VALUES (:f, 'E1', 'Eski', 1)"),
        {{QStringLiteral(":f"), file}});
    // The units and words are in mixed case to show that case does not matter, and an empty unit
    // becomes "Ay". E1 is already stored, and the last row has no number, so neither adds an item.
    const QString path = sheet(
        QStringLiteral("p01.xlsx"), kHeadings,
        {labourRow(QStringLiteral("A1"), QStringLiteral("saat"), QString(), 22, QStringLiteral("Engelli")),
         labourRow(QStringLiteral("A2"), QStringLiteral("gün"), QStringLiteral("SABİT"), 22, QStringLiteral("emekli")),
         labourRow(QStringLiteral("E1"), QString(), QString(), 22, QString()),
         labourRow(QStringLiteral("A3"), QString(), QString(), QStringLiteral("yok"), QString()),
         labourRow(QStringLiteral("A4"), QStringLiteral("ay"), QStringLiteral("sabit"), 20, QStringLiteral("Normal")),
         {QString(), QStringLiteral("Numarasız")}});
    openFile(file);
    auto form = import(path);

    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Bazı kalemler zaten kayıtlı olduğu için kaydedilmemiştir.\r"
                             "Kaydedilmeyen kalem listesini görmek ister misiniz?"));
    ASSERT_EQ(form->mTekrarliKalemler->rowCount(), 1);
    EXPECT_EQ(form->mTekrarliKalemler->value(0, QStringLiteral("KODU")).toString(), QStringLiteral("E1"));
    // KODU|BIRIM|RESMITATILCALISMA|method|PERSONELTIP|meal days|meal|transport days|transport
    // An hourly item takes no meal or transport; a meal cell that is no
    // number gives no meal days (and the save drops the amount with them).
    // The item's save stores every item with the fixed-day method.
    EXPECT_THAT(items(file), ElementsAre(QStringLiteral("A1|Saat|0|1|1|0|0|0|0"),
                                         QStringLiteral("A2|Gün|1|1|2|22|75.5|22|10.25"),
                                         QStringLiteral("A3|Ay|0|1|0|0|0|22|10.25"),
                                         QStringLiteral("A4|Ay|0|1|0|20|75.5|22|10.25"),
                                         QStringLiteral("E1|-|-|-|-|-|-|-|-")));
}

TEST_F(LabourImport, AFileWithoutPerItemMealGivesItsOwnDaysAndAmounts)
{
    const int file = labourFile(QStringLiteral("X-2"));
    // Transport is switched off for the file, so it ends as 0 days and 0 although the row says 22
    // at 10.25. The row's 5 meal days at 75.5 give way to the file's 22 at 150.
    sql(QStringLiteral("UPDATE DOSYA SET YOLBEDELVARMI = 0 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    openFile(file);
    import(sheet(QStringLiteral("p01.xlsx"), kHeadings,
                 {labourRow(QStringLiteral("B1"), QString(), QString(), 5, QString())}));
    EXPECT_THAT(items(file), ElementsAre(QStringLiteral("B1|Ay|0|1|0|22|150|0|0")));
}

TEST_F(LabourImport, TheDeductionMethodAndStaffCellsFollowTheUnitAndTheText)
{
    struct Case
    {
        QString unit, method, staff;
        int setting;
        // A null value means that the column has to stay null, which is the case for a daily item
        // even when its cell says "sabit".
        QVariant expectedMethod;
        int expectedStaff;
    };
    // An empty method cell of a monthly item takes the setting, so the first two cases give 0 and
    // 1. A text in the cell wins over the setting: "Gerçek" gives 0 although the setting is 1.
    const QList<Case> cases = {
        {QString(), QString(), QStringLiteral("Engelli"), 0, 0, 1},
        {QStringLiteral("AY"), QString(), QStringLiteral("emekli"), 1, 1, 2},
        {QStringLiteral("ay"), QStringLiteral("sabit"), QStringLiteral("Normal"), 0, 1, 0},
        {QStringLiteral("Ay"), QStringLiteral("SABİT"), QString(), 0, 1, 0},
        {QStringLiteral("Ay"), QStringLiteral("Gerçek"), QStringLiteral("ENGELLİ"), 1, 0, 1},
        {QStringLiteral("gün"), QStringLiteral("sabit"), QString(), 0, QVariant(), 0},
    };
    QList<QVariantList> rows;
    // The rows can share the number "D" because they are read into records and not saved.
    for (const Case &c : cases)
        rows.append(labourRow(QStringLiteral("D"), c.unit, c.method, 22, c.staff));
    SpreadsheetReader book(sheet(QStringLiteral("cells.xlsx"), kHeadings, rows));
    const int file = labourFile(QStringLiteral("X-4"));
    const LabourFile labour = LoadLabourFile(file, 2, Decimal(8), Decimal(4));
    for (int index = 0; index < cases.size(); ++index) {
        const Case &c = cases[index];
        auto item = itemRow(file);
        // Case 0 was written to sheet row 2 but is read with 1, so rows count from zero here, with
        // the headings at 0.
        PutLabourSheetCells(ItemSheetRow(book.sheet(0), index + 1), *item, labour, c.setting);
        EXPECT_EQ(item->value(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI")).isNull(), c.expectedMethod.isNull())
            << index;
        if (!c.expectedMethod.isNull())
            EXPECT_EQ(item->asInt(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI")), c.expectedMethod.toInt()) << index;
        EXPECT_EQ(item->asInt(QStringLiteral("PERSONELTIP")), c.expectedStaff) << index;
    }
}

TEST_F(LabourImport, TheP01SampleHasTheThirteenHeadingsAndImports)
{
    QStringList opened;
    // Catches the path of the sample instead of opening it in another program. The lambda refers
    // to a local list, so the hook is cleared again once the action has run.
    SetReportDocumentOpener([&opened](const QString &path) {
        opened.append(path);
        return true;
    });
    const int file = labourFile(QStringLiteral("X-5"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP01>(true);
    form->AcSablonAc->trigger();
    SetReportDocumentOpener({});
    ASSERT_EQ(opened.size(), 1);
    {
        // The inner scope releases the reader before the import opens the same workbook.
        SpreadsheetReader reader(opened.first());
        EXPECT_EQ(reader.sheet(0).usedRange().last.column, kLabourSheetColumns);
    }
    // The first form is destroyed before import builds its own.
    form.reset();
    import(opened.first());
    EXPECT_THAT(items(file), ElementsAre(QStringLiteral("PER-1|Ay|0|1|0|22|150|22|80"),
                                         QStringLiteral("PER-2|Ay|0|1|1|22|150|22|80"),
                                         QStringLiteral("PER-3|Gün|1|1|2|22|150|22|80")));
}

TEST_F(LabourImport, TwelveColumnsAreRefusedBeforeAnyRow)
{
    const int file = labourFile(QStringLiteral("X-3"));
    openFile(file);
    QVariantList row = labourRow(QStringLiteral("C1"), QString(), QString(), 22, QString());
    // The row is cut along with the headings, so the sheet is consistent in itself and is refused
    // for its width alone. The empty item list shows that the refusal comes before anything is
    // stored.
    row.removeLast();
    import(sheet(QStringLiteral("p01.xlsx"), kHeadings.mid(0, 12), {row}));
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Aktarmak İstediğiniz Excel Dosyası Örnek Şablon İle Uyumlu Değildir.\r"
                             "Lütfen Kontrol Ediniz..!"));
    EXPECT_TRUE(items(file).isEmpty());
}

} // namespace
