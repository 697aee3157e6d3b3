/*
 * Runs small .xlsx workbooks through ImportPersonsFromFile and checks both what it returns and
 * what it leaves in the database. Each test lists its data rows as pairs of column letter and
 * value; the fixture writes them below two heading rows, so list index i becomes sheet row 3 + i,
 * the number a failure reports. The import works with a fixed day, which keeps filled-in dates
 * exact. The tests use separate number ranges, starting with 3, 4 and 5, so a query by number or
 * prefix finds only their own persons. Dialogs are scripted before the import that might open
 * them.
 */
#include "PersonImport.h"
#include "DatabaseTest.h"
#include "Decimal.h"
#include "ScriptedDialogs.h"
#include "SpreadsheetWriter.h"

#include <QDate>
#include <QTemporaryDir>

namespace {

// Handed to the import as the current day. The second disability row in
// ARowFillsThePersonAndHisRows is expected to carry exactly this date, which the real clock could
// not give.
const QDate kToday(2026, 12, 18);

// One data row by column letter.
using SheetRowCells = QList<QPair<QString, QVariant>>;

// Reads the letters as a base-26 number whose digits run from A = 1 to Z = 26, with no zero digit.
// "Z" gives 26, "AA" gives 1 * 26 + 1 = 27 and "AN" gives 1 * 26 + 14 = 40. Only capitals A to Z
// are valid, and no letters give 0, which is not a column.
int columnNumber(const QString &letters)
{
    int n = 0;
    for (QChar ch : letters)
        n = n * 26 + (ch.unicode() - u'A' + 1);
    return n;
}

class PersonImportTest : public DatabaseTest
{
protected:
    // Deleted with its files when the fixture object goes, and GoogleTest builds a new fixture for
    // each test, so a path from workbook() is good only within its own test.
    QTemporaryDir folder;

    // A workbook with the two heading rows and the data rows from row 3.
    QString workbook(const QList<SheetRowCells> &rows)
    {
        // The counter gives a second workbook of the same test its own name: kisiler1.xlsx, then
        // kisiler2.xlsx.
        const QString path = folder.filePath(QStringLiteral("kisiler%1.xlsx").arg(++files_));
        SpreadsheetWriter book(path);
        book.addSheet(QStringLiteral("Kişiler"));
        book.writeText(1, 1, QStringLiteral("KİŞİ LİSTESİ"));
        book.writeText(2, 1, QStringLiteral("TC Kimlik No"));
        book.writeText(2, 2, QStringLiteral("Adı"));
        // Columns a row does not name are not written at all, which is how the tests present a
        // missing value.
        for (int i = 0; i < rows.size(); ++i)
            for (const auto &[column, value] : rows[i])
                book.writeValue(3 + i, columnNumber(column), value);
        // The import is given only the path, so the book has to be on disk before this returns.
        book.save();
        return path;
    }

    PersonImportResult import(const QList<SheetRowCells> &rows)
    {
        return ImportPersonsFromFile(workbook(rows), kToday);
    }

    // Prepends in the order C, B, A so that the list ends up as A, B, C and then the extra cells.
    // The names are decoded as UTF-8 for their Turkish letters; the number is plain digits. An
    // empty last name is still written, as an empty text.
    static SheetRowCells named(const char *tc, const char *adi, const char *soyadi,
                               SheetRowCells more = {})
    {
        more.prepend({QStringLiteral("C"), QString::fromUtf8(soyadi)});
        more.prepend({QStringLiteral("B"), QString::fromUtf8(adi)});
        more.prepend({QStringLiteral("A"), QString::fromLatin1(tc)});
        return more;
    }

    // The column list goes into the SQL text because names of columns cannot be bound, so pass
    // only literals; the number is bound. The values come back as one string joined by "|".
    // Without such a person value(0) gives an empty string, and the comparison fails instead of
    // the test crashing.
    static QString person(const char *tc, const char *columns)
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM BORDRO_KISI_BILGILERI WHERE TCKIMLIKNO = :tc")
                          .arg(QString::fromLatin1(columns)),
                      {{QStringLiteral(":tc"), QString::fromLatin1(tc)}})
            .value(0);
    }

    // The query must contain :tc. One string is returned per row, so comparing the whole list also
    // catches a row too many.
    static QStringList rowsOfPerson(const char *tc, const char *query)
    {
        return rowsOf(QString::fromLatin1(query),
                      {{QStringLiteral(":tc"), QString::fromLatin1(tc)}});
    }

private:
    int files_ = 0;
};

TEST_F(PersonImportTest, HeadingsOnlyImportNothingAndAskNothing)
{
    // Compared with a second count instead of zero, so persons already in the database do not
    // matter.
    const int before = scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_BILGILERI")).toInt();
    // No answer is scripted: a box opened by the import or by the report would leave its text
    // here.
    ScriptedDialogs dialogs;
    const PersonImportResult result = import({});
    ReportPersonImport(result);
    EXPECT_EQ(result.stored, 0);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_BILGILERI")).toInt(), before);
}

// Every column of the layout lands where it belongs; texts are mapped the
// Turkish way and the job title, unit and education are found by their text.
TEST_F(PersonImportTest, ARowFillsThePersonAndHisRows)
{
    // The title and the unit must exist before the import, which looks them up by text. Their ids
    // are generated, so the test asks only for ids above 0.
    sql(QStringLiteral("INSERT INTO GOREV_TANIMLARI (GOREV_TANIMI) VALUES ('Temizlik Görevlisi')"));
    sql(QStringLiteral("INSERT INTO BIRIM (BIRIM) VALUES ('Temizlik İşleri')"));
    // Dates and amounts come both as typed cells and as Turkish text: "31.05.2024" is read as a
    // date and "2.500,75" as 2500.75. S to AA hold three children as birth date, education and
    // name. The third has a name in AA but no date in Y, and gets no row. AN is column 40, beyond
    // the layout, and must change nothing.
    const PersonImportResult result =
        import({named("30000000001", "Ayşe", "Işık",
                      {{"D", QStringLiteral("Kaya")},
                       {"E", QVariant::fromValue(Decimal::fromDouble(123456))},
                       {"F", QStringLiteral("Temizlik Görevlisi")},
                       {"G", QStringLiteral("Temizlik İşleri")},
                       {"H", QDate(1985, 3, 4)},
                       {"I", QStringLiteral("evli")},
                       {"J", QStringLiteral("ÇALIŞIYOR")},
                       {"K", QStringLiteral("Emekli")},
                       {"L", QStringLiteral("3.Derece")},
                       {"M", QStringLiteral("1")},
                       {"N", QDate(2024, 1, 2)},
                       {"O", QStringLiteral("31.05.2024")},
                       {"P", QVariant::fromValue(Decimal::fromDouble(1234.56))},
                       {"Q", QDate(2024, 5, 31)},
                       {"R", QStringLiteral("2.500,75")},
                       {"S", QDate(2010, 9, 1)},
                       {"T", QStringLiteral("Lise ve Dengi")},
                       {"U", QStringLiteral("Efe")},
                       {"V", QDate(2015, 1, 1)},
                       {"W", QStringLiteral("Bilinmez")},
                       {"X", QStringLiteral("Ece")},
                       {"AA", QStringLiteral("Adı var, tarihi yok")},
                       {"AH", QStringLiteral("Not")},
                       {"AI", QStringLiteral("TR12 0001")},
                       {"AJ", QStringLiteral("Evet")},
                       {"AK", QStringLiteral("Hayır")},
                       {"AL", QStringLiteral("EVET")},
                       {"AN", QStringLiteral("sütun dışı")}})});
    EXPECT_EQ(result.stored, 1);
    EXPECT_TRUE(result.failures.isEmpty());
    // AJ, AK and AL give 1, 0 and 1, upper or mixed case alike, and the missing AM gives 0. The
    // closing 2/3 and 1 come from no cell of the row; they are the defaults of a new person.
    EXPECT_EQ(person("30000000001",
                     "ADISOYADI, ILKSOYADI, SIGORTASICILNO, GOREV_ID > 0, BIRIM_ID > 0, "
                     "to_char(DOGUMTARIHI, 'YYYY-MM-DD'), MEDENIDURUM, ESDURUM, SGKSTATUSU, "
                     "DEVGELIRVERGISIMATRAHI, to_char(DEVGELIRVERGISIMATRAHI_TARIH, 'YYYY-MM-DD'), "
                     "DEVSGKMATRAHI, EK_BILGI, IBAN, S_SILAH, S_DIREKSIYON, S_SORUMLULUK, "
                     "S_YIPRANMA, KISMISURELICALISMAORANI, TISHESAPLANSIN"),
              QStringLiteral("Ayşe Işık|Kaya|123456|true|true|1985-03-04|0|0|1|1234.56|"
                             "2024-05-31|2500.75|Not|TR12 0001|1|0|1|0|2/3|1"));
    // L gives the row of TIP 0, with "3.Derece" read as 3 and the birth date as its date. M gives
    // the row of TIP 1, dated with the day passed to the import.
    EXPECT_EQ(rowsOfPerson("30000000001",
                           "SELECT TIP, ENGELLILIKDERECESI, to_char(TARIH, 'YYYY-MM-DD') FROM "
                           "BORDRO_KISI_ENGEL_DURUMU e JOIN BORDRO_KISI_BILGILERI k ON k.ID = "
                           "e.BORDRO_KISI_ID WHERE k.TCKIMLIKNO = :tc ORDER BY TIP"),
              (QStringList{QStringLiteral("0|3|1985-03-04"), QStringLiteral("1|1|2026-12-18")}));
    EXPECT_EQ(rowsOfPerson("30000000001",
                           "SELECT to_char(ISEGIRISTARIHI, 'YYYY-MM-DD'), "
                           "to_char(ISTENAYRILMATARIHI, 'YYYY-MM-DD') FROM "
                           "BORDRO_KISI_ISE_GIRIS_CIKIS e JOIN BORDRO_KISI_BILGILERI k ON k.ID = "
                           "e.BORDRO_KISI_ID WHERE k.TCKIMLIKNO = :tc"),
              QStringList{QStringLiteral("2024-01-02|2024-05-31")});
    // "Lise ve Dengi" is stored as 4, while the unknown "Bilinmez" becomes 0 and does not fail the
    // row.
    EXPECT_EQ(rowsOfPerson("30000000001",
                           "SELECT c.ADI, EGITIM_DURUMU, AGI_HESAPLANSIN, ENGEL_DURUMU FROM "
                           "BORDRO_KISI_COCUK c JOIN BORDRO_KISI_BILGILERI k ON k.ID = "
                           "c.BORDRO_KISI_ID WHERE k.TCKIMLIKNO = :tc ORDER BY c.DOGUMTARIHI"),
              (QStringList{QStringLiteral("Efe|4|1|0"), QStringLiteral("Ece|0|1|0")}));
}

// The rows of the sheet one by one: skipped, stored, already stored, or
// failed on a cell of their own while the others go on.
TEST_F(PersonImportTest, EachRowStandsOnItsOwn)
{
    ScriptedDialogs dialogs;
    // The answers are used up in order: Ok for the list of failed rows, then No for the question
    // about duplicates.
    dialogs.answer(mrOk).answer(mrNo);
    // These are sheet rows 3 to 10. Rows 3, 4 and 10 are stored, 6 is a duplicate, 7 to 9 fail,
    // and 5, without a last name, is skipped and appears in no list. Rows 3 and 4 have no birth
    // date and are stored all the same.
    const PersonImportResult result = import({
        named("40000000001", "Can", "Er",
              {{"L", QStringLiteral("2")}, {"I", QStringLiteral("Dul")}}),
        named("40000000002", "Cem", "Ak", {{"O", QDate(2024, 6, 30)}}),
        named("40000000003", "Nur", "", {{"H", QDate(1990, 1, 1)}}),
        named("40000000001", "Can", "Er İkinci"),
        named("40000000004", "Bora", "Tan", {{"H", QStringLiteral("31.02.1980")}, {"L", 1}}),
        named("40000000005", "Ece", "Su", {{"Q", QDate(2025, 1, 1)}}),
        named("40000000006", "Efe", "Ok", {{"R", QStringLiteral("bin lira")}}),
        named("40000000007", "Ada", "Öz", {{"L", QStringLiteral("ağır")}}),
    });
    EXPECT_EQ(result.stored, 3);
    ASSERT_EQ(result.duplicates.size(), 1);
    // The number was stored by row 3 of this same import. The entry carries the name from the
    // later row, while the database keeps "Can Er".
    EXPECT_EQ(result.duplicates[0].tcKimlikNo, QStringLiteral("40000000001"));
    EXPECT_EQ(result.duplicates[0].adiSoyadi, QStringLiteral("Can Er İkinci"));
    ASSERT_EQ(result.failures.size(), 3);
    // The fifth entry has index 4, hence sheet row 3 + 4 = 7.
    EXPECT_EQ(result.failures[0].row, 7);
    EXPECT_EQ(result.failures[0].reason,
              QStringLiteral("H sütunundaki \"31.02.1980\" bir tarih değil."));
    EXPECT_EQ(result.failures[1].row, 8);
    EXPECT_TRUE(result.failures[1].reason.startsWith(
        QStringLiteral("Devreden Gelir Vergisi (Gelir Vergisi) için 2025")));
    EXPECT_EQ(result.failures[2].reason,
              QStringLiteral("R sütunundaki \"bin lira\" bir tutar değil."));

    // None of the failed rows may leave a person behind, even where their other cells were good.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT TCKIMLIKNO, ADISOYADI, MEDENIDURUM FROM "
                              "BORDRO_KISI_BILGILERI WHERE TCKIMLIKNO LIKE '4%' ORDER BY 1")),
        (QStringList{QStringLiteral("40000000001|Can Er|1"), QStringLiteral("40000000002|Cem Ak|1"),
                     QStringLiteral("40000000007|Ada Öz|1")}));
    // "ağır" names no degree, so row 10 is stored without a disability row; the degree 1 of failed
    // row 7 is not kept either.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT k.TCKIMLIKNO, e.ENGELLILIKDERECESI FROM "
                                    "BORDRO_KISI_ENGEL_DURUMU e JOIN BORDRO_KISI_BILGILERI k ON "
                                    "k.ID = e.BORDRO_KISI_ID WHERE k.TCKIMLIKNO LIKE '4%'")),
              QStringList{QStringLiteral("40000000001|2")});
    // An end date alone is enough for an employment row; its start stays null, shown here as "-".
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT coalesce(to_char(ISEGIRISTARIHI, 'YYYY'), '-'), "
                                    "to_char(ISTENAYRILMATARIHI, 'YYYY-MM-DD') FROM "
                                    "BORDRO_KISI_ISE_GIRIS_CIKIS e JOIN BORDRO_KISI_BILGILERI k "
                                    "ON k.ID = e.BORDRO_KISI_ID WHERE k.TCKIMLIKNO LIKE '4%'")),
              QStringList{QStringLiteral("-|2024-06-30")});

    // Reports the failures before it asks about the duplicates, so swapping the two would also
    // mismatch the scripted answers.
    ReportPersonImport(result);
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(dialogs.texts()[0], FailedRowsText(result.failures));
    EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("Satır 9: R sütunundaki")));
    EXPECT_EQ(dialogs.texts()[1], ImportDuplicatesQuestion);
}

// "evli" in lower case is married; texts of the spouse and status columns
// are read upper-cased the Turkish way.
TEST_F(PersonImportTest, StatusTextsAreReadUpperCasedTheTurkishWay)
{
    // The last field is the expected "MEDENIDURUM|ESDURUM|SGKSTATUSU". A new person has 1|1|0, so
    // a recognised text shows as a change in one place.
    struct Case
    {
        const char *tc;
        const char *column;
        const char *text;
        const char *stored;
    };
    const Case cases[] = {
        {"50000000001", "I", "evli", "0|1|0"},       {"50000000002", "I", "Dul", "1|1|0"},
        {"50000000003", "I", "EVLI", "0|1|0"},       {"50000000004", "J", "calisiyor", "1|0|0"},
        {"50000000005", "J", "Çalışmıyor", "1|1|0"}, {"50000000006", "K", "engelli", "1|1|0"},
        {"50000000007", "K", "EMEKLİ", "1|1|1"},
    };
    // All cases share one workbook, so each needs its own number or it would be taken for a
    // duplicate.
    QList<SheetRowCells> rows;
    for (const Case &c : cases)
        rows << named(c.tc, "Ad", "Soyad",
                      {{QString::fromLatin1(c.column), QString::fromUtf8(c.text)}});
    EXPECT_EQ(import(rows).stored, int(std::size(cases)));
    for (const Case &c : cases)
        EXPECT_EQ(person(c.tc, "MEDENIDURUM, ESDURUM, SGKSTATUSU"), QString::fromLatin1(c.stored))
            << c.column << " " << c.text;
}

} // namespace
