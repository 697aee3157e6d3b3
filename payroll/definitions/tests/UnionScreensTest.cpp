/*
 * Tests the union list, its record dialog and the functions that evaluate a dues rate, down to the
 * rows they leave in the database. Tests insert unions directly, then work through the forms'
 * actions and data sets, with answers to messages and file choices queued beforehand. Modal
 * windows are handled by a step queued in a ModalDriver before the call that opens them. The
 * import and export test passes real workbooks through a temporary folder. The user id and the
 * current year are shared by the fixture, the inserted rows and the expected values.
 */
#include "AppError.h"
#include "DatabaseTest.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "SendikaStore.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetWriter.h"
#include "SqlDataSet.h"
#include "TfrmSendikaKaydi.h"
#include "TfrmSendikaTanimlari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <functional>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Read once at start-up, so that inserted rows and expected texts agree on one year throughout the
// run.
const int kThisYear = QDate::currentDate().year();

// Gives each test an empty union table, no file tied to a union, and user 7 as the current user,
// the same id that AddUnion uses unless told otherwise.
class UnionScreens : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (const char *table : {"SENDIKA_TANIMLARI", "BORDRO_KISI_SENDIKALAR"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // Files are kept and only lose their link. A link left over from elsewhere could make a
        // union count as in use and block its deletion.
        sql(QStringLiteral("UPDATE DOSYA SET SENDIKA_ID = NULL"));
        gUserID = 7;
        gSecilenSendikaID = 0;
    }

    // Inserts past the forms, so TUTAR is not filled in and the rate is stored as the text given.
    // KAYIT_NO also serves as SIRA_NO, and the method is always 2. The return value is the
    // generated ID, which is not the KAYIT_NO by which files and persons refer to a union.
    static int AddUnion(int kayitNo, const QString &name, int year, int userId = 7,
                        const QString &rate = QStringLiteral("1"), int kist = 0)
    {
        return scalar(QStringLiteral("INSERT INTO SENDIKA_TANIMLARI (KAYIT_NO, SIRA_NO, SENDIKA, "
                                     "YIL, USER_ID, KESINTI_YONTEMI, ORAN_TUTAR, KIST_HESAP) "
                                     "VALUES (:k, :k, :n, :y, :u, 2, :r, :kist) RETURNING ID"),
                      {{QStringLiteral(":k"), kayitNo},
                       {QStringLiteral(":n"), name},
                       {QStringLiteral(":y"), year},
                       {QStringLiteral(":u"), userId},
                       {QStringLiteral(":r"), rate},
                       {QStringLiteral(":kist"), kist}})
            .toInt();
    }
    // Each row of the query as its values joined by blanks.
    static QStringList Rows(const QString &statement, const QVariantMap &params = {})
    {
        // A NULL turns into an empty text, so it shows up as an extra blank and not as a missing
        // value.
        QSqlQuery q = sql(statement, params);
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join(QLatin1Char(' '));
        }
        return rows;
    }
    // The text goes in right after FROM, so it may carry a WHERE clause as well as the table name.
    static int Count(const QString &fromPart)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + fromPart).toInt();
    }
    // Makes the named union the current row, which acSil then acts on. The return type has to be
    // void because ASSERT_TRUE leaves the function with a plain return.
    static void SelectUnion(TfrmSendikaTanimlari &form, const QString &name)
    {
        ASSERT_TRUE(form.QSendika->locate(QStringLiteral("SENDIKA"), name)) << name.toStdString();
    }
};

TEST_F(UnionScreens, OpeningCarriesEachUnionsLatestDefinitionIntoTheYearOnce)
{
    // Two earlier years for one union: the copy must come from last year's row, with rate 2,5 and
    // KIST_HESAP 1, and not from the older rate 1.
    AddUnion(1, QStringLiteral("Tez-Koop-İş"), kThisYear - 2, 7, QStringLiteral("1"));
    AddUnion(1, QStringLiteral("Tez-Koop-İş"), kThisYear - 1, 7, QStringLiteral("2,5"), 1);
    AddUnion(2, QStringLiteral("Genel-İş"), kThisYear - 3, 0, QStringLiteral("3"));
    AddUnion(3, QStringLiteral("Hizmet-İş"), kThisYear, 7, QStringLiteral("4"));

    // The second opening finds the year filled already and must add nothing.
    for (int opening = 0; opening < 2; ++opening) {
        TfrmSendikaTanimlari form(false);
        EXPECT_EQ(form.CbYil->currentText(), QString::number(kThisYear));
        EXPECT_EQ(form.QSendika->recordCount(), 3);
    }
    // User 0 is carried over with Genel-İş and not replaced by the current user 7. Hizmet-İş
    // already had a row for this year and keeps it.
    EXPECT_THAT(Rows(QStringLiteral("SELECT KAYIT_NO, ORAN_TUTAR, USER_ID, KIST_HESAP FROM "
                                    "SENDIKA_TANIMLARI WHERE YIL = :y ORDER BY KAYIT_NO"),
                     {{QStringLiteral(":y"), kThisYear}}),
                ElementsAre(QStringLiteral("1 2,5 7 1"), QStringLiteral("2 3 0 0"),
                            QStringLiteral("3 4 7 0")));
    // Four rows were inserted and two unions lacked this year, which makes six; a second round of
    // copying would give more.
    EXPECT_EQ(Count(QStringLiteral("SENDIKA_TANIMLARI")), 6);
}

TEST_F(UnionScreens, DuesValueFollowsTheMethod)
{
    struct Case
    {
        int method;
        const char *text;
        std::optional<Decimal> value;
    };
    // Results are rounded to four decimals, so 10/3 becomes 3.3333 and 12,34567 becomes 12.3457. X
    // counts as zero, so 2*(1,5+X) gives 3. Method 4 accepts thousands dots and a trailing
    // currency text. Blank input gives no value, which differs from the zero that 1E-150 shrinks
    // to.
    const Case cases[] = {
        {2, "12,5", Decimal::parse(u"12.5")},
        {1, "10/3", Decimal::parse(u"3.3333")},
        {3, "2*(1,5+X)", Decimal::parse(u"3")},
        {4, "1.250,00", Decimal(1250)},
        {4, "1500 TL", Decimal(1500)},
        {4, "12,34567", Decimal::parse(u"12.3457")},
        {2, "  ", std::nullopt},
        {4, "", std::nullopt},
        {2, "1E-150", Decimal()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UnionDuesValue(c.method, QString::fromUtf8(c.text)), c.value) << c.text;
    // Under method 2 a number with both dot and comma can't be computed, and 1E39 is refused too;
    // both raise an error and give no value.
    EXPECT_THROW(UnionDuesValue(2, QStringLiteral("1.250,5")), AppError);
    EXPECT_THROW(UnionDuesValue(2, QStringLiteral("1E39")), AppError);
    // With no comma present the dot is read as the decimal point, so 1.250 becomes 1,25. The comma
    // in 1.250,00 makes the dot a thousands separator, and the text stays as typed.
    EXPECT_EQ(UnionDuesText(4, QStringLiteral("1.250")), QStringLiteral("1,25"));
    EXPECT_EQ(UnionDuesText(4, QStringLiteral("1.250,00")), QStringLiteral("1.250,00"));
    EXPECT_EQ(UnionDuesText(2, QStringLiteral("12,5")), QStringLiteral("12,5"));
}

TEST_F(UnionScreens, TheRecordDialogSavesANewUnionWithItsDefaultsAndEvaluatedRate)
{
    AddUnion(4, QStringLiteral("Belediye-İş"), kThisYear);
    TfrmSendikaTanimlari list(false);
    ScriptedDialogs dialogs;
    ModalDriver driver;
    // The step runs inside openRecord, which returns only when the dialog closes, so it must be
    // queued first.
    driver.then(QStringLiteral("frmSendikaKaydi"), [](QWidget &window) {
        auto &record = static_cast<TfrmSendikaKaydi &>(window);
        EXPECT_EQ(record.LblCapt->text(), QStringLiteral("Ekle"));
        EXPECT_TRUE(record.ChkYeniKayit->isChecked());
        EXPECT_EQ(record.CbKesintiYontemi->currentText(), QStringLiteral("Tutar"));
        record.acKaydet->trigger(); // no name yet
        record.MemoSendika->setPlainText(QStringLiteral("Öz Gıda-İş"));
        // The list index is one below the stored method: index 1 is saved as KESINTI_YONTEMI 2.
        record.CbKesintiYontemi->setCurrentIndex(1);
        record.EdOranTutar->setText(QStringLiteral("12,5"));
        // Four digits are not enough for a valid year; 0999 is refused with the second message.
        record.EdYil->setText(QStringLiteral("0999"));
        record.acKaydet->trigger();
        // The refused save has left the dialog open with its entries, so only the year needs
        // correcting.
        record.EdYil->setText(QString::number(kThisYear));
        record.acKaydet->trigger(); // saved; a fresh row follows
        EXPECT_TRUE(record.MemoSendika->toPlainText().isEmpty());
        // Drops the fresh row that followed the save, which is why the table ends with two unions
        // and the list is no longer editing.
        record.acVazgec->trigger();
    });
    list.openRecord(true);
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Lütfen Sendika Bilgisini Giriniz..!"),
                                             QStringLiteral("Lütfen Geçerli Bir Yıl Giriniz!")));
    // The new union gets 5 for both numbers, one after the existing 4. TUTAR holds the evaluated
    // 12.5, and user 7 comes from the session.
    EXPECT_THAT(Rows(QStringLiteral("SELECT KAYIT_NO, SIRA_NO, KESINTI_YONTEMI, TUTAR, "
                                    "USER_ID, AIDAT_KESINTISI, VERGI_MUAFIYETI, YIL FROM "
                                    "SENDIKA_TANIMLARI WHERE SENDIKA = 'Öz Gıda-İş'")),
                ElementsAre(QStringLiteral("5 5 2 12.5 7 1 1 %1").arg(kThisYear)));
    EXPECT_EQ(Count(QStringLiteral("SENDIKA_TANIMLARI")), 2);
    EXPECT_FALSE(list.QSendika->isEditing());
}

TEST_F(UnionScreens, EditingOffersTheRowAndTutarDropsARateExpression)
{
    AddUnion(1, QStringLiteral("Tez-Koop-İş"), kThisYear, 7, QStringLiteral("10/3"));
    TfrmSendikaTanimlari list(false);
    ModalDriver driver;
    driver.then(QStringLiteral("frmSendikaKaydi"), [](QWidget &window) {
        auto &record = static_cast<TfrmSendikaKaydi &>(window);
        EXPECT_EQ(record.LblCapt->text(), QStringLiteral("Düzelt"));
        EXPECT_FALSE(record.ChkYeniKayit->isChecked());
        EXPECT_EQ(record.EdOranTutar->text(), QStringLiteral("10/3"));
        // Switching to the method at index 3 empties the rate box, as an expression such as 10/3
        // is not kept there.
        record.CbKesintiYontemi->setCurrentIndex(3);
        EXPECT_TRUE(record.EdOranTutar->text().isEmpty());
        record.acVazgec->trigger();
    });
    list.openRecord(false);
    EXPECT_TRUE(driver.done());
    EXPECT_FALSE(list.QSendika->isEditing());
    // The cleared box was never saved: cancelling leaves the stored expression as it was.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORAN_TUTAR FROM SENDIKA_TANIMLARI")).toString(),
              QStringLiteral("10/3"));
}

TEST_F(UnionScreens, PostingAnAmountNormalisesItAndARateThatCannotBeComputedIsRefused)
{
    AddUnion(1, QStringLiteral("Tez-Koop-İş"), kThisYear);
    TfrmSendikaTanimlari list(false);
    SqlDataSet &rows = *list.QSendika;
    rows.edit();
    rows.setValue(QStringLiteral("KESINTI_YONTEMI"), 4);
    rows.setValue(QStringLiteral("ORAN_TUTAR"), QStringLiteral("1.250,00"));
    rows.post();
    // Posting works out TUTAR as 1250 from the typed 1.250,00, while ORAN_TUTAR keeps the text
    // itself, as the last check of this test shows.
    EXPECT_EQ(Decimal::fromVariant(scalar(QStringLiteral("SELECT TUTAR FROM SENDIKA_TANIMLARI"))),
              Decimal(1250));

    rows.edit();
    rows.setValue(QStringLiteral("KESINTI_YONTEMI"), 2);
    rows.setValue(QStringLiteral("ORAN_TUTAR"), QStringLiteral("1.250,5"));
    EXPECT_THROW(rows.post(), AppError);
    // The failed post leaves the row in edit mode, so the change has to be cancelled before the
    // stored text is compared.
    rows.cancel();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORAN_TUTAR FROM SENDIKA_TANIMLARI")).toString(),
              QStringLiteral("1.250,00"));
}

TEST_F(UnionScreens, AUnionInUseOrDeliveredIsNotDeleted)
{
    AddUnion(1, QStringLiteral("Dosyalı"), kThisYear);
    AddUnion(2, QStringLiteral("Üyeli"), kThisYear);
    AddUnion(3, QStringLiteral("Hazır"), kThisYear, 0);
    AddUnion(4, QStringLiteral("Serbest"), kThisYear);
    // The SENDIKA_ID values 1 here and 2 below are the KAYIT_NO of Dosyalı and Üyeli. Hazır is
    // tied to nothing but belongs to user 0, which marks it as a default definition.
    sql(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, SENDIKA_ID) VALUES ('S/1', 1)"));
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_SENDIKALAR (BORDRO_KISI_ID, SENDIKA_ID) "
                       "VALUES (9, 2)"));
    TfrmSendikaTanimlari list(false);
    ScriptedDialogs dialogs;
    for (const char *name : {"Dosyalı", "Üyeli", "Hazır"}) {
        SelectUnion(list, QString::fromUtf8(name));
        list.acSil->trigger();
    }
    SelectUnion(list, QStringLiteral("Serbest"));
    // Answering no must keep the row and leave it current, so that the second attempt asks the
    // same question about the same union.
    dialogs.answer(mrNo);
    list.acSil->trigger();
    dialogs.answer(mrYes);
    list.acSil->trigger();
    EXPECT_THAT(
        dialogs.texts(),
        ElementsAre(QStringLiteral("İlgili Sendikaya Bağlı Dosya Mevcuttur..!\rSilmek "
                                   "istiyorsanız, öncelikle dosya bilgilerinden seçili sendika "
                                   "ilişkisini kaldırmanız gerekmektedir."),
                    QStringLiteral("Üyeli sendikasına bağlı kişiler bulunmaktadır.\rBu sendika "
                                   "bilgisini silemezsiniz..!"),
                    QStringLiteral("Default tanımlı sendika bilgisidir. Silemezsiniz..!"),
                    QStringLiteral("Seçili Sendika Bilgisi Silinecek.\nBu "
                                   "silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?"),
                    QStringLiteral("Seçili Sendika Bilgisi Silinecek.\nBu "
                                   "silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?")));
    EXPECT_EQ(Count(QStringLiteral("SENDIKA_TANIMLARI")), 3);
    EXPECT_EQ(Count(QStringLiteral("SENDIKA_TANIMLARI WHERE SENDIKA = 'Serbest'")), 0);
}

TEST_F(UnionScreens, PickModeHandsBackTheUnionsKayitNo)
{
    AddUnion(1, QStringLiteral("Tez-Koop-İş"), kThisYear);
    const int id = AddUnion(7, QStringLiteral("Hizmet-İş"), kThisYear);
    // If the ID happened to be 7 too, the test could not tell whether the KAYIT_NO or the ID was
    // handed back.
    ASSERT_NE(id, 7);
    ModalDriver driver;
    driver.then(QStringLiteral("frmSendikaTanimlari"), [](QWidget &window) {
        auto &list = static_cast<TfrmSendikaTanimlari &>(window);
        EXPECT_FALSE(list.acSil->isVisible());
        EXPECT_TRUE(list.acSec->isVisible());
        EXPECT_EQ(list.GridSendika->contextMenuPolicy(), Qt::NoContextMenu);
        // The search ignores case and needs only the beginning of the name; it makes Hizmet-İş the
        // current row, which acSec then returns.
        list.EdAra->setText(QStringLiteral("hiz"));
        EXPECT_EQ(list.QSendika->asString(QStringLiteral("SENDIKA")), QStringLiteral("Hizmet-İş"));
        list.acSec->trigger();
    });
    EXPECT_EQ(PickSendika(), 7);
    EXPECT_TRUE(driver.done());

    // Closing without a choice gives 0, and the 7 picked before doesn't linger.
    driver.then(QStringLiteral("frmSendikaTanimlari"), [](QWidget &window) { window.close(); });
    EXPECT_EQ(PickSendika(), 0);

    TfrmSendikaTanimlari editor(false);
    EXPECT_FALSE(editor.acSec->isVisible());
}

TEST_F(UnionScreens, ImportMergesByNameAndOverwriteKeepsUnionsInUse)
{
    AddUnion(1, QStringLiteral("Dosyalı"), kThisYear);
    AddUnion(2, QStringLiteral("Eski"), kThisYear);
    // Ties Dosyalı to a file so that overwriting may not remove it, while Eski is free to go.
    sql(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, SENDIKA_ID) VALUES ('S/2', 1)"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sendikalar.xlsx"));
    {
        // The inner block ends the writer's life before the import opens the same path.
        SpreadsheetWriter book(path);
        book.writeHeaderRow(
            1, {QStringLiteral("Sıra No"), QStringLiteral("Sendika"), QStringLiteral("Yıl")});
        // The sheet has one row for a known union without a year, one with a blank name and one
        // for a new union. The quote and SQL words in the new name must end up as plain text.
        book.writeNumber(2, 1, Decimal(10));
        book.writeText(2, 2, QStringLiteral("Dosyalı"));
        book.writeNumber(3, 1, Decimal(11));
        book.writeText(3, 2, QStringLiteral("  "));
        book.writeNumber(4, 1, Decimal(12));
        book.writeText(4, 2, QStringLiteral("Yeni'; DROP TABLE DOSYA;--"));
        book.writeNumber(4, 3, Decimal(kThisYear));
        book.save();
    }
    TfrmSendikaTanimlari list(false);
    ScriptedDialogs dialogs;
    // Answers are used in the order the import asks: first whether to overwrite, then which file.
    dialogs.answer(mrYes).answerFile(path);
    list.acExceldenAl->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Üstüne yazmak istiyor musunuz ?")));
    // Dosyalı keeps its row and takes 10 as its new SIRA_NO, Eski is gone, and the blank name is
    // skipped. Where the sheet gives no year, the row still has the current one.
    EXPECT_THAT(Rows(QStringLiteral("SELECT SIRA_NO, SENDIKA, YIL FROM SENDIKA_TANIMLARI "
                                    "ORDER BY SIRA_NO")),
                ElementsAre(QStringLiteral("10 Dosyalı %1").arg(kThisYear),
                            QStringLiteral("12 Yeni'; DROP TABLE DOSYA;-- %1").arg(kThisYear)));
    EXPECT_EQ(Count(QStringLiteral("DOSYA WHERE DOSYA_NO = 'S/2'")), 1);
    EXPECT_EQ(list.QSendika->recordCount(), 2);

    // A name typed without an extension gets the workbook's.
    dialogs.answerFile(dir.filePath(QStringLiteral("disa")));
    list.acExceleAktar->trigger();
    // Checked with ASSERT because the next lines index into the list.
    ASSERT_EQ(dialogs.fileChoices().size(), 2);
    EXPECT_EQ(dialogs.fileChoices()[0].kind, FileChoiceKind::Open);
    EXPECT_EQ(dialogs.fileChoices()[1].kind, FileChoiceKind::Save);
    SpreadsheetReader back(dir.filePath(QStringLiteral("disa.xlsx")));
    const SpreadsheetSheet &sheet = back.sheet(0);
    // Rows and columns count from 1, sheets from 0. The empty fourth cell shows that the export
    // stops after three columns, with the year among them although the grid hides it.
    EXPECT_EQ(sheet.text(1, 1) + QLatin1Char('|') + sheet.text(1, 2) + QLatin1Char('|') +
                  sheet.text(1, 3) + QLatin1Char('|') + sheet.text(1, 4),
              QStringLiteral("Sıra No|Sendika|Yıl|"));
    EXPECT_EQ(sheet.text(2, 2), QStringLiteral("Dosyalı"));
    EXPECT_TRUE(list.GridSendika->isColumnHidden(list.QSendika->fieldIndex(QStringLiteral("YIL"))));
}

TEST_F(UnionScreens, ABadSheetIsReportedAndChangesNothing)
{
    AddUnion(1, QStringLiteral("Eski"), kThisYear);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bozuk.xls"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Plain text under a workbook's extension makes the reader fail after the overwrite question
    // has been answered with yes.
    file.write("not a workbook");
    file.close();
    TfrmSendikaTanimlari list(false);
    ScriptedDialogs dialogs;
    dialogs.answer(mrYes).answerFile(path);
    list.acExceldenAl->trigger();
    ASSERT_EQ(dialogs.texts().size(), 2);
    // Only the fixed beginning is compared, since the reader's own error text follows it.
    EXPECT_TRUE(dialogs.texts().last().startsWith(
        QStringLiteral("Excelden Alma İşlemi Yapılamadı..! Lütfen Dökümanı Kontrol "
                       "Ediniz.\rHata Mesajı: ")));
    // Eski would have been removed by a successful overwrite, so its survival shows that a failed
    // import deletes nothing.
    EXPECT_EQ(Count(QStringLiteral("SENDIKA_TANIMLARI")), 1);
}

} // namespace
