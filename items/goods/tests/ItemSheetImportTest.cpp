/*
 * Imports spreadsheets through the Excel action of the kind 11, 15 and 26 forms and checks which
 * rows reach DOSYA_POZ. The import asks for confirmation, then for a file, checks the column count
 * and stores row by row. Rows fail in different ways: taken numbers are collected, rows without a
 * description are skipped, rows with a missing price or quantity are reported and passed over, and
 * unreadable values or database errors end the import. The sample sheets come from the TEMPLATE
 * table and must fit the same import.
 */
#include "GoodsKindForms.h"
#include "GoodsTestSupport.h"

#include "MemTable.h"
#include "ReportOutput.h"
#include "SampleSheet.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"

#include <QAction>
#include <QFileInfo>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The order counts: the test sheets put code, description, unit, quantity, price and VAT in these
// six columns, and the sample sheet must show the same headings.
const QStringList kHeadings = {QStringLiteral("Kodu"),         QStringLiteral("Tanımı"),
                               QStringLiteral("Birimi"),       QStringLiteral("Miktarı"),
                               QStringLiteral("Birim Fiyatı"), QStringLiteral("KDV Oranı %")};
// The messages are compared as whole texts, so the spelling and the carriage returns must stay
// exactly as the form writes them.
const QString kQuestionP11 =
    QStringLiteral("Excelden Almak İstedğiniz Kalemlerin Puantaj Tipinin;\rP11-Diğer Mal "
                   "Alımları\rOlduğundan Emin Misiniz?");
const QString kNotStoredQuestion =
    QStringLiteral("Bazı kalemler zaten kayıtlı olduğu için kaydedilmemiştir.\rKaydedilmeyen kalem "
                   "listesini görmek ister misiniz?");

// A cell value held as Decimal, so that 10.125 does not pass through a double on its way into the
// variant. The text must be a valid number, because the parse result is dereferenced directly.
QVariant n(const char *number)
{
    return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(number)));
}

class ItemSheetImport : public GoodsTest
{
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        // Records the path and reports success, so no spreadsheet program starts during a test.
        SetReportDocumentOpener([this](const QString &path) {
            opened_.append(path);
            return true;
        });
    }
    void TearDown() override
    {
        // The opener holds a pointer to this fixture, so it has to be removed before the fixture
        // is destroyed.
        SetReportDocumentOpener({});
        GoodsTest::TearDown();
    }

    static int goodsFile(const QString &number,
                         const QString &settings = QStringLiteral("TEMIN_TURU = 2"))
    {
        return fileWith(number, settings);
    }

    // "Excelden Al" answered Yes, with the file.
    template <class Form> void import(Form &form, const QString &path)
    {
        // Both answers are queued before the trigger, because the import asks its questions while
        // the trigger runs.
        dialogs.answer(mrYes).answerFile(path);
        form.AcExceldenAl->trigger();
    }

    QStringList opened_;
};

TEST_F(ItemSheetImport, ASheetOfAnotherColumnCountIsRefusedBeforeAnyRowAndNoChangesNothing)
{
    const int file = goodsFile(QStringLiteral("I-1"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP11>(true);
    for (const int columns : {5, 7}) {
        SCOPED_TRACE(columns);
        ScriptedDialogs local;
        QVariantList row = {QStringLiteral("X1"),
                            QStringLiteral("Fazla"),
                            QStringLiteral("Adet"),
                            n("1"),
                            n("2"),
                            n("20"),
                            QStringLiteral("?")};
        // Headings and row are cut to the same width: 5 drops the VAT column, 7 adds Fazla after
        // it.
        const QString path =
            sheet(QStringLiteral("s%1.xlsx").arg(columns),
                  (kHeadings + QStringList{QStringLiteral("Fazla")}).mid(0, columns),
                  {row.mid(0, columns)});
        local.answer(mrYes).answerFile(path);
        form->AcExceldenAl->trigger();
        EXPECT_THAT(
            local.texts(),
            ElementsAre(kQuestionP11, QStringLiteral("Aktarmak İstediğiniz Excel Dosyası Örnek "
                                                     "Şablon İle Uyumlu Değildir.\rLütfen "
                                                     "Kontrol Ediniz..!")));
    }
    // No file answer is queued: after No the import must end before the file dialog.
    ScriptedDialogs no;
    no.answer(mrNo);
    form->AcExceldenAl->trigger();
    EXPECT_THAT(no.texts(), ElementsAre(kQuestionP11));
    EXPECT_THAT(no.fileChoices(), IsEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE DOSYA_ID = :f"),
                     {{QStringLiteral(":f"), file}})
                  .toInt(),
              0);
    // A refused import leaves the form open and ready for another try, with the running flag
    // reset.
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->importRunning());
}

TEST_F(ItemSheetImport, NewRowsAreStoredTakenNumbersListedAndRowsWithoutDescriptionSkipped)
{
    const int file = goodsFile(QStringLiteral("I-2"));
    // The apostrophe checks that a quote inside a number does not break the search for taken
    // numbers.
    newItem(file, QStringLiteral("A'1"), 11);
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP11>(true);
    // Four rows for four outcomes: A'1 is taken, B1 has blanks around its number that are trimmed,
    // B2 has no description, and B3 gives its quantity as the text 3,5, which is read as 3.5.
    const QString path =
        sheet(QStringLiteral("p11.xlsx"), kHeadings,
              {{QStringLiteral("A'1"), QStringLiteral("Başka tanım"), QStringLiteral("Adet"),
                n("1"), n("1"), n("20")},
               {QStringLiteral(" B1 "), QStringLiteral("Ali'nin kalemi"), QStringLiteral("Kg"),
                n("2.5"), n("10.125"), n("18")},
               {QStringLiteral("B2"), QString(), QStringLiteral("Adet"), n("1"), n("1"), n("20")},
               {QStringLiteral("B3"), QStringLiteral("Kalem üç"), QStringLiteral("Adet"),
                QStringLiteral("3,5"), n("4"), n("10")}});
    dialogs.answer(mrYes).answerFile(path).answer(mrNo);
    form->AcExceldenAl->trigger();

    EXPECT_THAT(dialogs.texts(), ElementsAre(kQuestionP11, kNotStoredQuestion));
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // The import replaces an apostrophe in a description by a double quote, so Ali'nin is stored
    // as Ali"nin.
    EXPECT_EQ(stored(file, QStringLiteral("B1"),
                     QStringLiteral("TANIMI, BIRIM, MIKTAR, BIRIM_FIYATI, KDV, PUANTAJ_CETVEL_ID")),
              QStringLiteral("Ali\"nin kalemi|Kg|2.5|10.125|18|11"));
    EXPECT_EQ(stored(file, QStringLiteral("B3"), QStringLiteral("MIKTAR, KDV")),
              QStringLiteral("3.5|10"));
    // The helper returns an empty string when no row matches, so B2 was left out without a message
    // or an entry in the list.
    EXPECT_EQ(stored(file, QStringLiteral("B2"), QStringLiteral("KODU")), QString());
    EXPECT_EQ(stored(file, QStringLiteral("A'1"), QStringLiteral("TANIMI")),
              QStringLiteral("Kalem A'1"));
    // The value checks below need a row, so the count is asserted. The list keeps the description
    // from the sheet, while the stored item keeps its own.
    ASSERT_EQ(form->mTekrarliKalemler->rowCount(), 1);
    EXPECT_EQ(form->mTekrarliKalemler->value(0, QStringLiteral("KODU")).toString(),
              QStringLiteral("A'1"));
    EXPECT_EQ(form->mTekrarliKalemler->value(0, QStringLiteral("TANIMI")).toString(),
              QStringLiteral("Başka tanım"));
}

// Rows are stored as they are read and not as one unit: when C2 fails, C1 stays and C3 is not
// reached.
TEST_F(ItemSheetImport,
       ATextInAQuantityOrARefusedRowEndsTheImportWithTheTemplateWarningAndKeepsTheRowsBefore)
{
    const int file = goodsFile(QStringLiteral("I-3"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP11>(true);
    const QString path = sheet(QStringLiteral("bozuk.xlsx"), kHeadings,
                               {{QStringLiteral("C1"), QStringLiteral("Birinci"),
                                 QStringLiteral("Adet"), n("1"), n("5"), n("20")},
                                {QStringLiteral("C2"), QStringLiteral("İkinci"),
                                 QStringLiteral("Adet"), QStringLiteral("çok"), n("5"), n("20")},
                                {QStringLiteral("C3"), QStringLiteral("Üçüncü"),
                                 QStringLiteral("Adet"), n("1"), n("5"), n("20")}});
    import(*form, path);

    EXPECT_THAT(
        dialogs.texts(),
        ElementsAre(kQuestionP11,
                    QStringLiteral("Lütfen Excel Dosyanızın Şablonla Uyumlu Olduğundan Emin "
                                   "Olunuz..!\rHata Mesajı: 'çok' geçerli bir sayı değildir.")));
    EXPECT_THAT(
        rowsOf(QStringLiteral("SELECT KODU FROM DOSYA_POZ WHERE DOSYA_ID = :f ORDER BY KODU"),
               {{QStringLiteral(":f"), file}}),
        ElementsAre(QStringLiteral("C1")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->importRunning());

    // A row the database refuses ends the import the same way.
    auto again = preparedForm<TFrmDosyaPozKaydiP11>(true);
    ScriptedDialogs refused;
    // The unit of 60 letters is refused by the database, so C4 stays and C5 ends the import before
    // C6.
    refused.answer(mrYes).answerFile(sheet(QStringLiteral("uzun.xlsx"), kHeadings,
                                           {{QStringLiteral("C4"), QStringLiteral("Dördüncü"),
                                             QStringLiteral("Adet"), n("1"), n("5"), n("20")},
                                            {QStringLiteral("C5"), QStringLiteral("Beşinci"),
                                             QString(60, u'b'), n("1"), n("5"), n("20")},
                                            {QStringLiteral("C6"), QStringLiteral("Altıncı"),
                                             QStringLiteral("Adet"), n("1"), n("5"), n("20")}}));
    again->AcExceldenAl->trigger();
    ASSERT_EQ(refused.texts().size(), 2);
    // Only the start is compared, because the rest is the error text of the database.
    EXPECT_TRUE(refused.texts()[1].startsWith(
        QStringLiteral("Lütfen Excel Dosyanızın Şablonla Uyumlu Olduğundan "
                       "Emin Olunuz..!\rHata Mesajı: ")))
        << refused.texts()[1].toStdString();
    EXPECT_THAT(
        rowsOf(QStringLiteral("SELECT KODU FROM DOSYA_POZ WHERE DOSYA_ID = :f ORDER BY KODU"),
               {{QStringLiteral(":f"), file}}),
        ElementsAre(QStringLiteral("C1"), QStringLiteral("C4")));
    EXPECT_TRUE(again->isVisible());
}

// Unlike an unreadable value, a missing price or quantity costs just its own row. D1 has quantity
// 5 and no price, D2 a price and no quantity: if the 5 stayed in the record, D2 would pass with
// it.
TEST_F(ItemSheetImport, ARowItsChecksRefuseIsNotStoredAndLendsNothingToTheNextRow)
{
    const int file = goodsFile(QStringLiteral("I-7"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP11>(true);
    const QString path = sheet(QStringLiteral("eksik.xlsx"), kHeadings,
                               {{QStringLiteral("D1"), QStringLiteral("Fiyatsız"),
                                 QStringLiteral("Adet"), n("5"), QVariant(), n("20")},
                                {QStringLiteral("D2"), QStringLiteral("Miktarsız"),
                                 QStringLiteral("Adet"), QVariant(), n("7"), n("20")},
                                {QStringLiteral("D3"), QStringLiteral("Tam"),
                                 QStringLiteral("Adet"), n("1"), n("7"), n("20")}});
    import(*form, path);
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(kQuestionP11, QStringLiteral("Kalem Birim Fiyatını Giriniz!"),
                            QStringLiteral("Kalem Miktarını Giriniz!")));
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT KODU, MIKTAR FROM DOSYA_POZ WHERE DOSYA_ID = :f"),
                       {{QStringLiteral(":f"), file}}),
                ElementsAre(QStringLiteral("D3|1")));
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
}

TEST_F(ItemSheetImport, TheKind11SampleSheetOpensWithItsHeadingsAndImports)
{
    const int file = goodsFile(QStringLiteral("I-4"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP11>(true);
    EXPECT_EQ(form->AcSablonAc->text(), QStringLiteral("Sablon Aç"));
    form->AcSablonAc->trigger();
    ASSERT_EQ(opened_.size(), 1);
    const QFileInfo written(opened_.first());
    EXPECT_TRUE(written.exists());
    EXPECT_EQ(written.fileName(), QStringLiteral("P11Şablonu1.xlsx"));
    // The written copy must not be readable for the group or for others.
    EXPECT_EQ(written.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    {
        // The block closes the reader before the import opens the same file.
        SpreadsheetReader book(opened_.first());
        QStringList headings;
        for (int column = 1; column <= 6; ++column)
            headings.append(book.sheet(0).text(1, column));
        EXPECT_EQ(headings, kHeadings);
    }
    import(*form, opened_.first());
    EXPECT_THAT(dialogs.texts(), ElementsAre(kQuestionP11));
    // Three rows of the sample must arrive as kind 11 with a positive quantity and price, so the
    // template has to hold usable example rows.
    EXPECT_EQ(
        scalar(QStringLiteral(
                   "SELECT count(*) FROM DOSYA_POZ WHERE DOSYA_ID = :f AND PUANTAJ_CETVEL_ID = 11 "
                   "AND MIKTAR > 0 AND BIRIM_FIYATI > 0"),
               {{QStringLiteral(":f"), file}})
            .toInt(),
        3);

    // The rename hides the template from the search by title. It is undone right after the trigger
    // and before the expectations, because the table is shared with the tests that follow.
    sql(QStringLiteral(
        "UPDATE TEMPLATE SET BASLIK = 'P11 Şablonu (eski)' WHERE BASLIK = 'P11 Şablonu'"));
    auto again = preparedForm<TFrmDosyaPozKaydiP11>(true);
    ScriptedDialogs missing;
    again->AcSablonAc->trigger();
    sql(QStringLiteral(
        "UPDATE TEMPLATE SET BASLIK = 'P11 Şablonu' WHERE BASLIK = 'P11 Şablonu (eski)'"));
    EXPECT_THAT(missing.texts(), ElementsAre(QStringLiteral("Rapor Şablonu Bulunamadı.")));
    EXPECT_EQ(opened_.size(), 1);
}

TEST_F(ItemSheetImport, EveryImportingKindHasItsSampleAndP24IsACopyOfP15)
{
    for (const char *title : {"P11 Şablonu", "P15 Şablonu", "P23 Şablonu", "P24 Şablonu"}) {
        SCOPED_TRACE(title);
        const QString path = PrepareSampleSheet(QString::fromUtf8(title));
        ASSERT_FALSE(path.isEmpty());
        SpreadsheetReader book(path);
        // The import refuses sheets of 5 or 7 columns, so a sample has to be six wide, with at
        // least one row below the headings.
        EXPECT_EQ(book.sheet(0).usedRange().last.column, 6);
        EXPECT_EQ(book.sheet(0).text(1, 6), QStringLiteral("KDV Oranı %"));
        EXPECT_GT(book.sheet(0).usedRange().last.row, 1);
    }
    // The join on DOSYA finds a pair when both titles hold the same content, so a change to one
    // sample alone fails here.
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT count(*) FROM TEMPLATE a JOIN TEMPLATE b ON a.DOSYA = b.DOSYA "
                         "WHERE a.BASLIK = 'P24 Şablonu' AND b.BASLIK = 'P15 Şablonu'"))
                  .toInt(),
              1);
}

TEST_F(ItemSheetImport, Kind15TakesAnXlsSheet)
{
    const int file = fileWith(QStringLiteral("I-5"), QStringLiteral("FIYAT_FARKI_MADDE = 3"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP15>(true);
    import(*form, QStringLiteral(GOODS_FIXTURES "/hizmet_malzemeleri.xls"));
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral(
                                     "Excelden Almak İstedğiniz Kalemlerin Puantaj Tipinin;\r"
                                     "P15-Hizmet İçin Mal Alımı \rOlduğundan Emin Misiniz?")));
    // The three rows are stored with FFHESAPLA 1 and kind 15, and the old xls format is read like
    // xlsx.
    EXPECT_THAT(
        rowsOf(QStringLiteral(
                   "SELECT KODU, TANIMI, BIRIM, MIKTAR, BIRIM_FIYATI, FFHESAPLA, PUANTAJ_CETVEL_ID "
                   "FROM DOSYA_POZ WHERE DOSYA_ID = :f ORDER BY KODU"),
               {{QStringLiteral(":f"), file}}),
        ElementsAre(QStringLiteral("1|Yüzey Temizleme Sıvısı|Litre|300|42.5|1|15"),
                    QStringLiteral("2|Çöp Poşeti (Büyük Boy)|Rulo|1200|27|1|15"),
                    QStringLiteral("3|Kağıt Havlu|Koli|80|310|1|15")));
}

TEST_F(ItemSheetImport, Kind26ReadsItsSixthColumnAsTheIndexWhereTheFileHasOne)
{
    const int general =
        scalar(QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_KODU = 'G'")).toInt();
    const int file = fileWith(QStringLiteral("I-6"),
                              QStringLiteral("ELEKTRONIK_HABERLESME = 1, FIYAT_FARKI_VAR = 1, "
                                             "COKLUKDV = 1"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP24>(true);
    // The sixth heading still says KDV, yet its cells are read as index names here: the column is
    // taken by position. The text (genel) yurt finds the index with the code G, and Yok böyle
    // matches none.
    const QString path =
        sheet(QStringLiteral("p24.xlsx"), kHeadings,
              {{QStringLiteral("H1"), QStringLiteral("Hat"), QStringLiteral("Ay"), n("12"),
                n("100"), QStringLiteral("(genel) yurt")},
               {QStringLiteral("H2"), QStringLiteral("İnternet"), QStringLiteral("Ay"), n("12"),
                n("300"), QStringLiteral("Yok böyle")}});
    import(*form, path);
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(
        stored(file, QStringLiteral("H1"), QStringLiteral("ENDEKS_ID, OIV_TIP_ID, FFHESAPLA")),
        QStringLiteral("%1|1|1").arg(general));
    // An unknown name does not stop the row; it is stored with index 0 and without a message.
    EXPECT_EQ(stored(file, QStringLiteral("H2"), QStringLiteral("ENDEKS_ID")), QStringLiteral("0"));
}

} // namespace
