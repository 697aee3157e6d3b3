/*
 * Checks the import of material lists from Excel into the item pool. Most sheets are written by
 * the fixture, loaded into the form's MMalzemeExcel table and transferred with AcSecilenleriAktar,
 * after which POZ is read back. The transfer needs both kinds chosen first, and scripted answers
 * settle repeated codes.
 */
#include "ItemPoolTestSupport.h"
#include "TFrmMalzemeListesiniExceldenCek.h"

#include "FieldValue.h"
#include "MemTable.h"
#include "ReportOutput.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetWriter.h"

#include <QAction>
#include <QComboBox>
#include <QTableView>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Writes numbered workbooks into a temporary folder and wraps the steps on the form that the tests
// repeat.
class MaterialImport : public PoolTest
{
protected:
    // A heading, the rows, an empty row and a note below it.
    QString sheetWith(const QList<QStringList> &rows)
    {
        // The counter goes into the name, so a second sheet in the same test gets malzeme2.xlsx
        // and does not overwrite the first.
        const QString path = folder.filePath(QStringLiteral("malzeme%1.xlsx").arg(++sheets));
        SpreadsheetWriter writer(path);
        writer.writeHeaderRow(1, {QStringLiteral("Malzeme Kodu"), QStringLiteral("Tanımı"),
                                  QStringLiteral("Birimi"), QStringLiteral("Açıklama"),
                                  QStringLiteral("KDV Oranı %")});
        // Sheet rows count from 1 and the heading takes row 1, so list index 0 is written to row
        // 2. The first four columns are text, and the fifth must parse as a number because the
        // result is dereferenced unchecked.
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < 4; ++column)
                writer.writeText(row + 2, column + 1, rows[row].value(column));
            writer.writeNumber(row + 2, 5, *Decimal::parse(rows[row].value(4)));
        }
        // With five rows the data fills rows 2 to 6, row 7 stays empty and the note lands in row
        // 8. Its text is in the code column, so reading past the gap would show up as an extra
        // row.
        writer.writeText(rows.size() + 3, 1,
                         QStringLiteral("NOT: kodu boş satırdan sonrası okunmaz."));
        writer.save();
        return path;
    }

    static void chooseKinds(TFrmMalzemeListesiniExceldenCek &form, int teminTuru, int kind)
    {
        // Entries are found by their stored data, not their caption. A value that is not offered
        // gives -1 and leaves the box unselected.
        form.EDTeminTuru->setCurrentIndex(form.EDTeminTuru->findData(teminTuru));
        form.EDPuantajCetvel->setCurrentIndex(form.EDPuantajCetvel->findData(kind));
    }

    static QStringList read(TFrmMalzemeListesiniExceldenCek &form)
    {
        QStringList rows;
        // Gives one "code|rate" entry per row read, in table order, such as "T-3|18".
        for (int row = 0; row < form.MMalzemeExcel->rowCount(); ++row)
            rows.append(form.MMalzemeExcel->value(row, QStringLiteral("KODU")).toString() +
                        QLatin1Char('|') +
                        fieldToString(form.MMalzemeExcel->value(row, QStringLiteral("KDV_ORANI"))));
        return rows;
    }

    QTemporaryDir folder;
    int sheets = 0;
};

// Follows one import from choosing the file to the stored rows, with two refused transfers on the
// way.
TEST_F(MaterialImport, ReadsUpToTheEmptyRowAndAsksForTheKindsFirst)
{
    const QString path = sheetWith({{"T-1", "Kağıt", "Paket", "", "20"},
                                    {"T-2", "Kalem", "Adet", "mavi", "20"},
                                    {"T-3", "Silgi", "Adet", "", "18"},
                                    {"T-4", "Zımba", "Adet", "", "10"},
                                    {"T-5", "Toner", "Adet", "", "1"}});
    TFrmMalzemeListesiniExceldenCek form;
    dialogs.answerFile(path);
    form.AcDosyaSec->trigger();
    EXPECT_THAT(read(form), ElementsAre(QStringLiteral("T-1|20"), QStringLiteral("T-2|20"),
                                        QStringLiteral("T-3|18"), QStringLiteral("T-4|10"),
                                        QStringLiteral("T-5|1")));
    // Neither kind is chosen, so the first message asks for TEMIN_TURU. With that set, the second
    // attempt asks for the other kind.
    form.AcSecilenleriAktar->trigger();
    form.EDTeminTuru->setCurrentIndex(form.EDTeminTuru->findData(2));
    form.AcSecilenleriAktar->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Lütfen Temin Türünü Seçiniz."),
                                             QStringLiteral("Lütfen Puantaj Cetvelini Seçiniz.")));
    // The second row is left out.
    form.GridMalzeme->doubleClicked(form.MMalzemeExcel->index(1, 0));
    chooseKinds(form, 2, 11);
    form.AcSecilenleriAktar->trigger();
    // The trailing "-" is a null SAHIBI: imported rows get no value there.
    EXPECT_EQ(poolRow(QStringLiteral("T-1"), QStringLiteral("TANIMI, BIRIM, KDV_ORANI, TEMIN_TURU, "
                                                            "PUANTAJ_CETVEL_ID, SAHIBI")),
              QStringLiteral("Kağıt|Paket|20|2|11|-"));
    EXPECT_EQ(poolRow(QStringLiteral("T-2"), QStringLiteral("KODU")), QString());
    // Five rows were read and one was left out, so four are stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM POZ WHERE KODU LIKE 'T-%'")).toInt(), 4);
    EXPECT_TRUE(form.transferred());
    // Still only the two refusals: no code was in the pool before, so no overwrite question came
    // up.
    EXPECT_EQ(dialogs.texts().size(), 2);
}

// "Tümüne Evet" at the first question overwrites both repeated codes; a
// shipped row is skipped without a question; "İptal" keeps what was stored.
TEST_F(MaterialImport, RepeatedCodesAreSettledByTheOverwriteQuestion)
{
    // The three rows differ in SAHIBI: 1, null and 0. The first two may be overwritten, while the
    // row with 0 is the shipped one.
    newPoolRow(QStringLiteral("T-A"), 1, 5, QStringLiteral("Eski A"), 8, 1);
    newPoolRow(QStringLiteral("T-B"), 1, 5, QStringLiteral("Eski B"), 8);
    newPoolRow(QStringLiteral("T-O"), 1, 5, QStringLiteral("Programın"), 8, 0);
    // T-O and the new T-N stand between the repeated codes, so the answer given at T-A has to last
    // until T-B.
    const QString path = sheetWith({{"T-A", "Yeni A", "Kutu", "", "20"},
                                    {"T-O", "Yeni O", "Kutu", "", "20"},
                                    {"T-N", "Yeni N", "Kutu", "", "20"},
                                    {"T-B", "Yeni B", "Kutu", "", "20"}});
    {
        TFrmMalzemeListesiniExceldenCek form;
        form.loadFile(path);
        chooseKinds(form, 2, 11);
        dialogs.answer(mrYesToAll);
        form.AcSecilenleriAktar->trigger();
    }
    // A single question for the whole import: T-O was skipped silently and T-B was covered by the
    // first answer.
    EXPECT_THAT(
        dialogs.messages(),
        ElementsAre(QStringLiteral("Tekrarlanan Kalem Kodu: \"T-A\"|Mevcut Olan Kalem Kaydının "
                                   "Üzerine Yazılsınmı ?")));
    // Index 2 of the code is its letter, so "T-B" expects "Yeni B". Rate and both kinds are
    // replaced as well, from 8, 1 and 5 to 20, 2 and 11.
    for (const char *code : {"T-A", "T-B", "T-N"})
        EXPECT_EQ(poolRow(QString::fromLatin1(code),
                          QStringLiteral("TANIMI, BIRIM, KDV_ORANI, TEMIN_TURU, "
                                         "PUANTAJ_CETVEL_ID")),
                  QStringLiteral("Yeni %1|Kutu|20|2|11").arg(QLatin1Char(code[2])));
    EXPECT_EQ(poolRow(QStringLiteral("T-O"), QStringLiteral("TANIMI, KDV_ORANI, SAHIBI")),
              QStringLiteral("Programın|8|0"));

    // The repeated code is in the middle, so cancelling there separates a row already stored, T-Y,
    // from one not reached, T-Z.
    const QString second = sheetWith({{"T-Y", "Y", "Adet", "", "18"},
                                      {"T-A", "Bir daha A", "Adet", "", "18"},
                                      {"T-Z", "Z", "Adet", "", "18"}});
    TFrmMalzemeListesiniExceldenCek form;
    form.loadFile(second);
    chooseKinds(form, 2, 11);
    dialogs.answer(mrCancel);
    form.AcSecilenleriAktar->trigger();
    EXPECT_EQ(poolRow(QStringLiteral("T-Y"), QStringLiteral("KDV_ORANI")), QStringLiteral("18"));
    EXPECT_EQ(poolRow(QStringLiteral("T-A"), QStringLiteral("TANIMI")), QStringLiteral("Yeni A"));
    EXPECT_EQ(poolRow(QStringLiteral("T-Z"), QStringLiteral("KODU")), QString());
    // One question from each import: "yes to all" applied to the first run only, and the new form
    // asked again.
    EXPECT_EQ(dialogs.texts().size(), 2);
}

// The shipped sample reads as five rows, and "Örnek Şablonu Aç" hands it over.
TEST_F(MaterialImport, TheShippedSampleReadsAsFiveRows)
{
    QString opened;
    // The replacement opener records the path and reports success without starting a program. It
    // refers to a local variable, so it is removed right after use, before the assertion that
    // could leave the test early.
    SetReportDocumentOpener([&opened](const QString &path) {
        opened = path;
        return true;
    });
    TFrmMalzemeListesiniExceldenCek form;
    form.AcOrnekSablon->trigger();
    SetReportDocumentOpener({});
    ASSERT_TRUE(opened.endsWith(QStringLiteral("ÖrnekMalzemeListesi1.xlsx")))
        << opened.toStdString();
    form.loadFile(opened);
    EXPECT_EQ(form.MMalzemeExcel->rowCount(), 5);
    SpreadsheetReader book(opened);
    // Sheets count from 0, but rows and columns from 1. The sample's first and fifth headings
    // match those that sheetWith writes.
    EXPECT_EQ(book.sheet(0).text(1, 1), QStringLiteral("Malzeme Kodu"));
    EXPECT_EQ(book.sheet(0).text(1, 5), QStringLiteral("KDV Oranı %"));
}

} // namespace
