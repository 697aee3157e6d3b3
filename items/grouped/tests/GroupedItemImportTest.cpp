/*
 * Runs the Excel import of the grouped item form on sheets written by the test and on the shipped
 * sample, then checks the stored rows, the messages and the state of the form. In a sheet, a row
 * with a "Kalem No" starts a group and may carry its first sub-group, and a row without one adds a
 * sub-group to the group stored just before. The answers to the question and the file dialog are
 * queued before the import is triggered. The fixture catches the path of the opened sample, so no
 * spreadsheet program is started.
 */
#include "GroupedTestSupport.h"

#include "FrmMesaj.h"
#include "FrmUyari.h"
#include "ReportOutput.h"
#include "SettingsStore.h"
#include "SpreadsheetReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// The order matches the values of groupRow. The shipped sample words columns 3 and 4 differently
// and is imported all the same, so these texts are not what the import recognises a sheet by.
const QStringList kHeadings = {QStringLiteral("Kalem No"), QStringLiteral("Ana Grup"),
                               QStringLiteral("Alt Grup No"), QStringLiteral("Alt Grup"),
                               QStringLiteral("Birimi"), QStringLiteral("Miktarı"),
                               QStringLiteral("Birim Fiyatı")};
const QString kQuestion = QStringLiteral(
    "Excelden Almak İstedğiniz Kalemlerin Puantaj Tipinin;\rP19 - Personel Taşıma, Servis, Diğer "
    "(Gruplu Puantaj)\rOlduğundan Emin Misiniz?");

// Makes a numeric cell; passing a QString instead makes a text cell. The argument has to be a
// valid number, as the parse result is dereferenced unchecked.
QVariant n(const char *number)
{
    return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(number)));
}

// Quantity and price are variants so that a test can put a number or a text into those cells. An
// empty number makes the row a sub-group row.
QVariantList groupRow(const char *number, const char *name, const char *sub, const char *subName,
                      const char *unit, const QVariant &quantity, const QVariant &price)
{
    return {QString::fromUtf8(number), QString::fromUtf8(name), QString::fromUtf8(sub),
            QString::fromUtf8(subName), QString::fromUtf8(unit), quantity, price};
}

class GroupedItemImport : public GroupedTest
{
protected:
    // Records the path instead of opening the document, and returns true as if it had been opened.
    void SetUp() override
    {
        GroupedTest::SetUp();
        SetReportDocumentOpener([this](const QString &path) {
            opened_.append(path);
            return true;
        });
    }
    // The opener captures this, so it must be taken out before the fixture is gone.
    void TearDown() override
    {
        SetReportDocumentOpener({});
        GroupedTest::TearDown();
    }

    // Both answers have to be waiting before the trigger, since the import asks its question and
    // for the file while the call runs.
    void import(Form &form, const QString &path)
    {
        dialogs.answer(mrYes).answerFile(path);
        form.AcExceldenAl->trigger();
    }

    QStringList opened_;
};

// The sheet mixes rows that are stored, listed, reported and passed over. G0 is taken and is
// listed, and its row c. is dropped without an entry. G1 is stored with a. and b., its second a.
// is listed, and its row without a number is dropped. G2 has no unit, which brings a message, and
// its row b. must not end up under G1.
TEST_F(GroupedItemImport, SubGroupRowsJoinOnlyTheGroupTheRunStoredAndTakenNumbersAreListed)
{
    const int file = fileWith(QStringLiteral("GI-1"), QStringLiteral("COKLUTEVKIFAT = 1"));
    storedGroup(file, QStringLiteral("G0"), {QStringLiteral("a.")});
    openFile(file);
    auto form = preparedForm<Form>(true);
    // The sheet has no column for the withholding rate; imported groups and their sub-groups take
    // the one chosen on the form.
    choose(form->EDTEVKIFAT_ORAN_ID, 1);
    const QString rate = form->EDTEVKIFAT_ORAN_ID->currentData().toString();
    const QString path = sheet(
        QStringLiteral("p19.xlsx"), kHeadings,
        {groupRow("G0", "Var olan", "b.", "Eklenmez", "Sefer", n("1"), n("1")),
         groupRow("", "", "c.", "Eklenmez", "", n("1"), n("1")),
         groupRow("G1", "Ali'nin servisi", "a.", "Merkez", "Sefer", n("10"), n("100.5")),
         groupRow("", "", "b.", "Hastane", "Adet", QStringLiteral("2,5"), n("50")),
         groupRow("", "", "a.", "Tekrar", "", n("1"), n("1")),
         groupRow("", "", "", "Numarasız", "", n("1"), n("1")),
         groupRow("G2", "Birimsiz", "a.", "Eklenmez", "", n("1"), n("1")),
         groupRow("", "", "b.", "Eklenmez", "Sefer", n("1"), n("1"))});
    QStringList listed;
    ModalDriver driver;
    // Copies the list while its window is open, then closes it so that the import can go on.
    driver.then(QStringLiteral("frmUyari"), [&](QWidget &window) {
        auto &list = static_cast<TfrmUyari &>(window);
        for (int row = 0; row < list.mUyari->rowCount(); ++row)
            listed << list.mUyari->value(row, QStringLiteral("KODU")).toString() + QLatin1Char('|') +
                          list.mUyari->value(row, QStringLiteral("TANIMI")).toString();
        list.acClose->trigger();
    });
    import(*form, path);

    EXPECT_TRUE(driver.done()) << "the list of rows not stored is shown without a question";
    EXPECT_THAT(dialogs.texts(), ElementsAre(kQuestion, QStringLiteral("Kalem Birimini Giriniz!")));
    // Only numbers already taken are listed, a group by its number and a sub-group by its full
    // KODU.
    EXPECT_THAT(listed, ElementsAre(QStringLiteral("G0|Var olan"), QStringLiteral("G1/a.|Tekrar")));
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    const int group = itemId(file, QStringLiteral("G1"));
    // The apostrophe of the name in the sheet is stored as a double quote.
    EXPECT_EQ(stored(file, QStringLiteral("G1"), QStringLiteral("TANIMI, BIRIM, TEVKIFAT_ORAN_ID")),
              QStringLiteral("Ali\"nin servisi|Sefer|") + rate);
    // b. says Adet in the sheet but is stored with the group's unit Sefer, and its quantity, the
    // text 2,5, is read as 2.5.
    EXPECT_THAT(subGroupsOf(group, QStringLiteral("KODU, TANIMI, BIRIM, MIKTAR, ORJ_MIKTAR, "
                                                  "BIRIM_FIYATI, SIRA_NO, PUANTAJ_CETVEL_ID, "
                                                  "DOSYA_IS_GRUP_ID, TEVKIFAT_ORAN_ID")),
                ElementsAre(QStringLiteral("G1/a.|Merkez|Sefer|10|10|100.5|21|21|-1|") + rate,
                            QStringLiteral("G1/b.|Hastane|Sefer|2.5|2.5|50|21|21|-1|") + rate));
    // Reads the whole file to show that G0 gained no sub-group and that nothing of G2 was stored.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT KODU FROM DOSYA_POZ WHERE DOSYA_ID = :f ORDER BY KODU"),
                       {{QStringLiteral(":f"), file}}),
                ElementsAre(QStringLiteral("G0"), QStringLiteral("G0/a."), QStringLiteral("G1"),
                            QStringLiteral("G1/a."), QStringLiteral("G1/b.")));
}

// A text that reads as a number is accepted, as in the test above, but "çok" is not one. The run
// stops at that row: G1 and G2 stay with the sub-groups stored so far, and G3 is never reached.
TEST_F(GroupedItemImport, ATextInAQuantityEndsTheImportAndKeepsTheGroupsBefore)
{
    const int file = fileWith(QStringLiteral("GI-2"));
    openFile(file);
    auto form = preparedForm<Form>(true);
    import(*form, sheet(QStringLiteral("bozuk.xlsx"), kHeadings,
                        {groupRow("G1", "Birinci", "a.", "Merkez", "Sefer", n("1"), n("5")),
                         groupRow("G2", "İkinci", "a.", "Merkez", "Sefer", n("1"), n("5")),
                         groupRow("", "", "b.", "Hastane", "", QStringLiteral("çok"), n("5")),
                         groupRow("G3", "Üçüncü", "a.", "Merkez", "Sefer", n("1"), n("5"))}));
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(kQuestion,
                            QStringLiteral("Lütfen Excel Dosyanızın Şablonla Uyumlu Olduğundan Emin "
                                           "Olunuz..!\rHata Mesajı: 'çok' geçerli bir sayı değildir.")));
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT KODU FROM DOSYA_POZ WHERE DOSYA_ID = :f ORDER BY KODU"),
                       {{QStringLiteral(":f"), file}}),
                ElementsAre(QStringLiteral("G1"), QStringLiteral("G1/a."), QStringLiteral("G2"),
                            QStringLiteral("G2/a.")));
    // The form stays open after the error, and the mark of a running import must be taken back on
    // this way out too.
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->importRunning());
}

TEST_F(GroupedItemImport, ASheetOfSixColumnsIsRefusedInTheAttentionBox)
{
    const int file = fileWith(QStringLiteral("GI-3"));
    openFile(file);
    // Given a known value first, so that the check after the import can tell whether closing the
    // box overwrote it.
    WriteSettingInt(QStringLiteral("SOZLESMEKALEMUYARI"), 1, ScopeFile, 0, 0);
    auto form = preparedForm<Form>(true);
    QString caption, text;
    // Starts as true so that the expectation below fails if the box never came up.
    bool boxShown = true;
    ModalDriver driver;
    // The visibility has to be read before acTamam closes the box, because a closed window has no
    // visible children.
    driver.then(QStringLiteral("frmMesaj"), [&](QWidget &window) {
        auto &box = static_cast<TfrmMesaj &>(window);
        caption = box.LblBaslik->text();
        text = box.LblMesaj->text();
        boxShown = box.cbGosterme->isVisible();
        box.acTamam->trigger();
    });
    import(*form, sheet(QStringLiteral("alti.xlsx"), kHeadings.mid(0, 6),
                        {groupRow("G1", "Birinci", "a.", "Merkez", "Sefer", n("1"), n("5")).mid(0, 6)}));
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(caption, QStringLiteral("DİKKAT !"));
    EXPECT_EQ(text, QStringLiteral("Aktarmak İstediğiniz Excel Dosyası Örnek Şablon İle Uyumlu "
                                   "Değildir.\rLütfen Kontrol Ediniz..!"));
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(ReadSettingInt(QStringLiteral("SOZLESMEKALEMUYARI"), ScopeFile, 0, 0), 1)
        << "the refusal is no answer to the contract-total warning";
    // The refusal comes in a window of its own and not as a plain message, so only the question is
    // found here.
    EXPECT_THAT(dialogs.texts(), ElementsAre(kQuestion));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE DOSYA_ID = :f"),
                     {{QStringLiteral(":f"), file}})
                  .toInt(),
              0);
}

// Sends the sample through the form's own import, so a sample that no longer fits the import is
// noticed here.
TEST_F(GroupedItemImport, TheShippedSampleReadBackImportsItsGroups)
{
    const int file = fileWith(QStringLiteral("GI-4"), QStringLiteral("SOZLESME_TIPI = 1"));
    openFile(file);
    auto form = preparedForm<Form>(true);
    ASSERT_TRUE(form->PnlExcel->isVisible()) << "offered in a lump-sum file too";
    form->AcSablonAc->trigger();
    ASSERT_EQ(opened_.size(), 1);
    {
        // The block lets go of the workbook before the import reads the same file.
        SpreadsheetReader book(opened_.first());
        QStringList headings;
        // Rows and columns count from 1, sheets from 0.
        for (int column = 1; column <= 7; ++column)
            headings.append(book.sheet(0).text(1, column));
        EXPECT_EQ(headings, (QStringList{QStringLiteral("Kalem No"), QStringLiteral("Ana Grup"),
                                         QStringLiteral("Alt Grup"), QString(),
                                         QStringLiteral("Birimi"), QStringLiteral("Miktarı"),
                                         QStringLiteral("Birim Fiyatı")}));
    }
    import(*form, opened_.first());
    EXPECT_THAT(dialogs.texts(), ElementsAre(kQuestion));
    // Each element is a group's number and the count of its sub-groups, so "1 3" is group 1 with
    // three. The inner join would leave out a group without any, and the comparison would then
    // fail.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT p.KODU || ' ' || count(s.DOSYA_POZ_ID) FROM DOSYA_POZ p "
                                      "JOIN DOSYA_POZ s ON s.POZ_ID = p.DOSYA_POZ_ID WHERE "
                                      "p.DOSYA_ID = :f GROUP BY p.KODU ORDER BY p.KODU"),
                       {{QStringLiteral(":f"), file}}),
                ElementsAre(QStringLiteral("1 3"), QStringLiteral("2 2")));
    EXPECT_EQ(stored(file, QStringLiteral("1/b."), QStringLiteral("TANIMI, BIRIM, MIKTAR, BIRIM_FIYATI")),
              QStringLiteral("Merkez - Devlet Hastanesi|Sefer|240|1275.5"));
}

} // namespace
