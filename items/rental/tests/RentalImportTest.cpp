/*
 * Tests the spreadsheet import and the sample template of the kind-12 form. A sheet is written, or
 * the template opened by the form is taken, and fed through the form's own import action with the
 * dialogs answered in advance; the stored items are then read back as text. The document opener is
 * replaced for the length of each test, so that the template's path can be caught and read.
 */
#include "RentalItemForms.h"
#include "RentalTestSupport.h"

#include "ReportOutput.h"
#include "SampleSheet.h"
#include "SettingsStore.h"
#include "SpreadsheetReader.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// The order is that of the sheet's columns, and the template is compared with it heading by
// heading.
const QStringList kHeadings = {QStringLiteral("Kodu"),         QStringLiteral("Tanımı"),
                               QStringLiteral("Birimi"),       QStringLiteral("Miktarı"),
                               QStringLiteral("Birim Fiyatı"), QStringLiteral("Günlük Ücret Kesinti Tutarı Yöntemi"),
                               QStringLiteral("KDV Oranı %")};

class RentalImport : public RentalTest
{
protected:
    void SetUp() override
    {
        RentalTest::SetUp();
        // Records the path and reports success in place of opening the document.
        SetReportDocumentOpener([this](const QString &path) {
            opened_.append(path);
            return true;
        });
    }
    void TearDown() override
    {
        // The opener holds a pointer to this test object, so it is taken out before the object is
        // destroyed.
        SetReportDocumentOpener({});
        RentalTest::TearDown();
    }

    // "Excelden Al" of a new kind-12 form, answered Yes, with the file.
    std::unique_ptr<TFrmDosyaPozKaydiP12> import(const QString &path)
    {
        // Both answers are queued before the trigger because the dialogs come up while it runs.
        auto form = preparedForm<TFrmDosyaPozKaydiP12>(true);
        dialogs.answer(mrYes).answerFile(path);
        form->AcExceldenAl->trigger();
        return form;
    }

    static QStringList items(int file)
    {
        // Each item comes back as number, unit, deduction method, quantity, price and VAT, for
        // example "I1|Gün|1|3|100|10".
        return rowsOf(QStringLiteral("SELECT KODU, BIRIM, GUNLUK_UCRET_KESINTI_YONTEMI, MIKTAR, BIRIM_FIYATI, KDV "
                                     "FROM DOSYA_POZ WHERE DOSYA_ID = :f ORDER BY KODU"),
                      {{QStringLiteral(":f"), file}});
    }

    QStringList opened_;
};

TEST_F(RentalImport, UnitsAndDeductionMethodsAreReadTheTurkishWay)
{
    WriteSettingInt(QStringLiteral("EKSIKGUNKESINTIHESAPYONTEMI"), 0, ScopeGlobal, 0, 0);
    // The units gün, GUN and Gün all end as Gün, and an empty unit as Ay. For Ay the method cell
    // decides: Gerçek gives 0, SABİT gives 1, and the empty cell of I5 gives 0, the value of the
    // setting above. The daily, hourly and weekly rows get 1 whatever the cell says, as I2 shows
    // with Gerçek. The text "2,5" in I3 is read as the price 2.5.
    const QList<QVariantList> rows = {
        {QStringLiteral("I1"), QStringLiteral("Küçük gün"), QStringLiteral("gün"), 3, 100, QStringLiteral("Sabit"), 10},
        {QStringLiteral("I2"), QStringLiteral("Büyük gun"), QStringLiteral("GUN"), 2, 1, QStringLiteral("Gerçek"), 10},
        {QStringLiteral("I3"), QStringLiteral("Yazılı"), QStringLiteral("Gün"), 1, QStringLiteral("2,5"), QString(), 10},
        {QStringLiteral("I4"), QStringLiteral("Saatlik"), QStringLiteral("saat"), 1, 1, QStringLiteral("sabit"), 10},
        {QStringLiteral("I5"), QStringLiteral("Boş birim"), QString(), 1, 1, QString(), 10},
        {QStringLiteral("I6"), QStringLiteral("Haftalık"), QStringLiteral("Hafta"), 1, 1, QStringLiteral("sabit"), 10},
        {QStringLiteral("I7"), QStringLiteral("Gerçek ay"), QStringLiteral("Ay"), 1, 1, QStringLiteral("Gerçek"), 10},
        {QStringLiteral("I8"), QStringLiteral("Sabit ay"), QStringLiteral("ay"), 1, 1, QStringLiteral("SABİT"), 10},
    };
    const QString path = sheet(QStringLiteral("p12.xlsx"), kHeadings, rows);

    const int several = fileWith(QStringLiteral("I-1"), QStringLiteral("COKLUKDV = 1"));
    openFile(several);
    auto form = import(path);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_THAT(items(several),
                ElementsAre(QStringLiteral("I1|Gün|1|3|100|10"), QStringLiteral("I2|Gün|1|2|1|10"),
                            QStringLiteral("I3|Gün|1|1|2.5|10"), QStringLiteral("I4|Saat|1|1|1|10"),
                            QStringLiteral("I5|Ay|0|1|1|10"), QStringLiteral("I6|Hafta|1|1|1|10"),
                            QStringLiteral("I7|Ay|0|1|1|10"), QStringLiteral("I8|Ay|1|1|1|10")));

    const int single = fileWith(QStringLiteral("I-2"));
    openFile(single);
    import(path);
    EXPECT_EQ(rowCount(QStringLiteral("DOSYA_POZ WHERE DOSYA_ID = :f AND KDV = 10"), {{QStringLiteral(":f"), single}}), 0)
        << "the VAT cell is read only in a file with several rates";
}

TEST_F(RentalImport, ASheetOfSixColumnsIsRefused)
{
    const int file = fileWith(QStringLiteral("I-3"));
    openFile(file);
    // Leaves out the VAT heading and its cell, so the sheet is one column short of the template.
    const QString path = sheet(QStringLiteral("six.xlsx"), kHeadings.mid(0, 6),
                               {{QStringLiteral("X1"), QStringLiteral("Araç"), QStringLiteral("Ay"), 1, 1, 1}});
    import(path);
    // The question that starts the import is recorded too, so the refusal is looked for as the
    // last text.
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Aktarmak İstediğiniz Excel Dosyası Örnek Şablon İle Uyumlu Değildir.\rLütfen Kontrol Ediniz..!"));
    EXPECT_TRUE(items(file).isEmpty());
}

TEST_F(RentalImport, TheP12SampleHasTheSevenHeadingsAndImports)
{
    const int file = fileWith(QStringLiteral("I-4"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP12>(true);
    EXPECT_EQ(form->AcSablonAc->text(), QStringLiteral("Şablon Aç"));
    form->AcSablonAc->trigger();
    // Stops the test if no document was opened, since the lines below take the first path from the
    // list.
    ASSERT_EQ(opened_.size(), 1);
    SpreadsheetReader reader(opened_.first());
    const SpreadsheetSheet &sample = reader.sheet(0);
    QStringList headings;
    // Columns count from 1 and the last one belongs to the range, hence the <=.
    for (int column = 1; column <= sample.usedRange().last.column; ++column)
        headings.append(sample.text(1, column));
    EXPECT_EQ(headings, kHeadings);
    form.reset();

    import(opened_.first());
    // The VAT is 0 in all three rows because this file was created without COKLUKDV, so the
    // sheet's VAT cells are not read.
    EXPECT_THAT(items(file), ElementsAre(QStringLiteral("AK-1|Ay|1|12|45000|0"),
                                         QStringLiteral("AK-2|Ay|0|12|52500|0"),
                                         QStringLiteral("AK-3|Gün|1|90|2750|0")));
}

} // namespace
