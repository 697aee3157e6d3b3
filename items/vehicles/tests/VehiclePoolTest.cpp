/*
 * Drives the vehicle pool form against a real database and checks what ends up in the tables. A
 * test seeds rows with SQL, opens the form, acts through keys, actions and scripted dialogs, then
 * compares the stored rows as joined text. Answers and file paths for dialogs are queued before
 * the action that asks for them, and the recorded messages add up over a test. The second fixture
 * opens the form in its picking mode, where a calling sheet supplies the material row that the
 * ticked vehicles are linked to.
 */
#include "VehiclePool.h"
#include "DataModuleTest.h"
#include "LookupEdit.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetWriter.h"
#include "SqlDataSet.h"
#include "TFrmAracHavuzu.h"
#include "TFrmAracTanimi.h"
#include "VehiclePoolCaller.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <gmock/gmock.h>

// Failures show the texts, not their bytes.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString kMissingPlate = QStringLiteral("Lütfen Plaka Bilgisini Giriniz..!");
const QString kSamePlate =
    QStringLiteral("Aynı Plakalı Kayıt Mevcuttur! Lütfen Yeni Bir Plaka Bilgisi Giriniz.");
// Compared with messages(), whose entries carry the title before the bar; the two texts above are
// compared with texts(), which leaves the title out.
const QString kDeleteAsked = QStringLiteral(
    "Kayıt Silme İşlemi|Seçili Araç Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
    "ONAYLIYOR MUSUNUZ ?");

// Starts each test with empty vehicle, group, spare-parts and file tables, so row numbers and
// whole-table comparisons depend on the test's own rows.
class VehiclePoolTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        // Named explicitly, so a SetUp that DataModuleTest may have of its own is not run here.
        DatabaseTest::SetUp();
        // Referring tables come first: links hold vehicle and material IDs, and vehicles hold a
        // group ID. In the opposite order a foreign key could refuse the delete.
        for (const char *table :
             {"PUANTAJ_23_ARAC", "PUANTAJ_23", "ARAC_HAVUZU", "ARAC_GRUP_TANIMLARI", "DOSYA"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // The same user ID that SparePartsPick stores in the file it inserts.
        gUserID = 1;
    }

    static int addGroup(const QString &name)
    {
        return scalar(QStringLiteral("INSERT INTO ARAC_GRUP_TANIMLARI (GRUP_ADI) VALUES (:n) "
                                     "RETURNING ID"),
                      {{QStringLiteral(":n"), name}})
            .toInt();
    }
    // The plate is a QVariant so that a test can store NULL as well as text. The row number is the
    // caller's choice, which lets tests leave gaps such as 1, 2, 7.
    static int addVehicle(int siraNo, const QVariant &plate, const QVariant &group = {},
                          const QString &model = {})
    {
        // An omitted group or model is bound as a null of the column's type, so it is stored as
        // NULL and pool() shows it as "-".
        return scalar(
                   QStringLiteral("INSERT INTO ARAC_HAVUZU (SIRA_NO, PLAKA, ARAC_GRUP_ID, "
                                  "MODEL) VALUES (:s, :p, :g, :m) RETURNING ID"),
                   {{QStringLiteral(":s"), siraNo},
                    {QStringLiteral(":p"), plate},
                    {QStringLiteral(":g"),
                     group.isNull() ? QVariant(QMetaType(QMetaType::Int)) : group},
                    {QStringLiteral(":m"),
                     model.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(model)}})
            .toInt();
    }
    // The stored pool, one string per vehicle with the columns joined by "|" and NULL as "-", for
    // example "8|34 KL 55|Otobüs|Actros|Mercedes|Kiralık". The left join keeps vehicles without a
    // group, and the ID settles the order of equal row numbers.
    static QStringList pool()
    {
        return rowsOf(QStringLiteral("SELECT h.SIRA_NO, h.PLAKA, g.GRUP_ADI, h.MODEL, h.MARKA, "
                                     "h.ACIKLAMA FROM ARAC_HAVUZU h LEFT JOIN ARAC_GRUP_TANIMLARI "
                                     "g ON g.ID = h.ARAC_GRUP_ID ORDER BY h.SIRA_NO, h.ID"));
    }

    // Uses the data set's field index as the model column and its row as the model row, so it
    // relies on the grid's model having the layout of the data set.
    static QModelIndex cell(TFrmAracHavuzu &form, int row, const QString &field)
    {
        return form.GridArac->model()->index(row, form.qAracHavuzu->fieldIndex(field));
    }
    // Types into a grid cell as the user does: F2, the text over what was
    // there, Enter.
    static void typeIntoCell(TFrmAracHavuzu &form, int row, const QString &field,
                             const QString &text)
    {
        // F2 opens the editor of the current cell, so the cell has to be made current first.
        form.GridArac->setCurrentIndex(cell(form, row, field));
        QTest::keyClick(form.GridArac, Qt::Key_F2);
        auto *editor = form.GridArac->viewport()->findChild<QLineEdit *>();
        // A failed ASSERT leaves this helper, not the calling test, which goes on with the failure
        // recorded.
        ASSERT_NE(editor, nullptr) << field.toStdString();
        editor->selectAll();
        TypeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid takes the editor's value and closes it from the event queue.
        QApplication::processEvents();
        // processEvents() holds deferred deletions back here, so they are sent by hand. Otherwise
        // the closed editor could remain a child of the viewport, and the next findChild() might
        // return it instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Space toggles the box, so a second call on the same row takes the tick away again.
    static void tick(TFrmAracHavuzu &form, int row)
    {
        form.GridArac->setCurrentIndex(cell(form, row, QStringLiteral("SEC")));
        QTest::keyClick(form.GridArac, Qt::Key_Space);
    }
};

// Numbers 1, 2 and 7 are stored, so the saved row must get 8 (the highest plus one, not the first
// gap, 3) and the row waiting after it 9. Two refused saves come first: one with no plate, one
// with a stored plate.
TEST_F(VehiclePoolTest, TheRecordDialogNumbersAfterTheHighestAndChecksThePlate)
{
    const int kamyon = addGroup(QStringLiteral("Kamyon"));
    addGroup(QStringLiteral("Otobüs"));
    addVehicle(1, QStringLiteral("06 A 1"));
    addVehicle(2, QStringLiteral("06 A 2"));
    addVehicle(7, QStringLiteral("06 A 7"));
    ScriptedDialogs dialogs;
    TFrmAracHavuzu form(0, nullptr);
    ModalDriver driver;
    // Queued before AcYeni is triggered, because that call does not return until the modal dialog
    // closes; these steps run inside it.
    driver.then(QStringLiteral("FrmAracTanimi"), [&](QWidget &window) {
        auto &record = static_cast<TFrmAracTanimi &>(window);
        EXPECT_EQ(record.LblCapt->text(), QStringLiteral("Ekle"));
        EXPECT_TRUE(record.EDKayitEkle->isChecked());
        // The plate is still blank here, which gives the first expected message, kMissingPlate.
        record.AcKaydet->trigger();
        TypeText(record.EDPlaka, QStringLiteral("06 A 2"));
        record.AcKaydet->trigger();
        EXPECT_TRUE(record.isVisible()) << "a stored plate keeps the dialog open";
        record.EDPlaka->selectAll();
        TypeText(record.EDPlaka, QStringLiteral("34 KL 55"));
        TypeText(record.EDModel, QStringLiteral("Actros"));
        TypeText(record.EDMarka, QStringLiteral("Mercedes"));
        record.EDGrup->setFocus();
        // Two presses from the empty choice pass Kamyon and stop at Otobüs, the group that the
        // saved row shows below.
        QTest::keyClick(record.EDGrup, Qt::Key_Down);
        QTest::keyClick(record.EDGrup, Qt::Key_Down);
        TypeText(record.EDAciklama, QStringLiteral("Kiralık"));
        record.AcKaydet->trigger();
        // Saved with the box ticked: the next new row waits, its group first.
        EXPECT_EQ(form.qAracHavuzu->state(), SqlDataSet::State::Insert);
        EXPECT_EQ(form.qAracHavuzu->asInt(QStringLiteral("SIRA_NO")), 9);
        EXPECT_EQ(QApplication::focusWidget(), record.EDGrup);
        // Cancelling drops the waiting row 9: the data set returns to Browse and the table ends at
        // number 8.
        record.AcVazgec->trigger();
    });
    form.AcYeni->trigger();
    // Proves that the scripted steps ran; the expectations inside the lambda would otherwise be
    // skipped without a failure.
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(dialogs.texts(), ElementsAre(kMissingPlate, kSamePlate));
    EXPECT_EQ(form.qAracHavuzu->state(), SqlDataSet::State::Browse);
    EXPECT_THAT(pool(),
                ElementsAre(QStringLiteral("1|06 A 1|-|-|-|-"), QStringLiteral("2|06 A 2|-|-|-|-"),
                            QStringLiteral("7|06 A 7|-|-|-|-"),
                            QStringLiteral("8|34 KL 55|Otobüs|Actros|Mercedes|Kiralık")));
    Q_UNUSED(kamyon);
}

// Typed into the grid, a row is posted at once; only a new row is held
// against the stored plates.
TEST_F(VehiclePoolTest, TheGridPostsTypedChangesAndChecksThePlateOfNewRowsOnly)
{
    // Grid rows count from 0, so row 1 below is the vehicle 06 A 2.
    addVehicle(1, QStringLiteral("06 A 1"));
    addVehicle(2, QStringLiteral("06 A 2"));
    ScriptedDialogs dialogs;
    TFrmAracHavuzu form(0, nullptr);
    // Gives a stored row the plate of its neighbour. This is posted without a message, since the
    // comparison with stored plates concerns new rows.
    typeIntoCell(form, 1, QStringLiteral("PLAKA"), QStringLiteral("06 A 1"));
    typeIntoCell(form, 1, QStringLiteral("MODEL"), QStringLiteral("Hilux"));
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_THAT(pool(), ElementsAre(QStringLiteral("1|06 A 1|-|-|-|-"),
                                    QStringLiteral("2|06 A 1|-|Hilux|-|-")));

    // A single space counts as no plate. The post is refused, so the row stays in Edit with the
    // cursor back on the plate cell.
    typeIntoCell(form, 0, QStringLiteral("PLAKA"), QStringLiteral(" "));
    EXPECT_THAT(dialogs.texts(), ElementsAre(kMissingPlate));
    EXPECT_EQ(form.qAracHavuzu->state(), SqlDataSet::State::Edit);
    EXPECT_EQ(form.GridArac->currentIndex(), cell(form, 0, QStringLiteral("PLAKA")));
    // Leaving the refused row is refused too; it stays where it was.
    form.GridArac->setCurrentIndex(cell(form, 1, QStringLiteral("MODEL")));
    EXPECT_EQ(form.qAracHavuzu->currentRow(), 0);
    // One message from the refused entry and a second from the refused move to the other row.
    EXPECT_EQ(dialogs.texts().size(), 2);

    // A real plate ends the refusal, and the row is posted as soon as the cell closes.
    typeIntoCell(form, 0, QStringLiteral("PLAKA"), QStringLiteral("06 B 9"));
    EXPECT_THAT(pool(), ElementsAre(QStringLiteral("1|06 B 9|-|-|-|-"),
                                    QStringLiteral("2|06 A 1|-|Hilux|-|-")));
}

// The new row takes the number after the highest, 8 after 7. It lives in the data set until a
// valid plate lets it be posted, so Esc can drop it without touching the table.
TEST_F(VehiclePoolTest, InsertAppendsARowInTheGridAndEscDropsIt)
{
    addVehicle(1, QStringLiteral("06 A 1"));
    addVehicle(7, QStringLiteral("06 A 7"));
    ScriptedDialogs dialogs;
    TFrmAracHavuzu form(0, nullptr);
    QTest::keyClick(form.GridArac, Qt::Key_Insert);
    EXPECT_EQ(form.qAracHavuzu->state(), SqlDataSet::State::Insert);
    QTest::keyClick(form.GridArac, Qt::Key_Escape);
    EXPECT_EQ(form.qAracHavuzu->recordCount(), 2);

    QTest::keyClick(form.GridArac, Qt::Key_Insert);
    // The appended row follows the two stored ones, at index 2. Plate 06 A 7 belongs to the row
    // above it, hence the refusal.
    typeIntoCell(form, 2, QStringLiteral("PLAKA"), QStringLiteral("06 A 7"));
    EXPECT_THAT(dialogs.texts(), ElementsAre(kSamePlate));
    // The refusal leaves the new row in Insert, so the next entry corrects that same row instead
    // of starting another.
    EXPECT_EQ(form.qAracHavuzu->state(), SqlDataSet::State::Insert);
    typeIntoCell(form, 2, QStringLiteral("PLAKA"), QStringLiteral("34 ZZ 1"));
    EXPECT_THAT(pool(),
                ElementsAre(QStringLiteral("1|06 A 1|-|-|-|-"), QStringLiteral("7|06 A 7|-|-|-|-"),
                            QStringLiteral("8|34 ZZ 1|-|-|-|-")));
}

// The cell shows the group's name, while the vehicle stores the group's ID. Picking another name
// must therefore change ARAC_GRUP_ID, which pool() resolves back to a name through its join.
TEST_F(VehiclePoolTest, TheGroupIsChosenFromTheGroupsInTheGrid)
{
    addGroup(QStringLiteral("Kamyon"));
    const int otobus = addGroup(QStringLiteral("Otobüs"));
    addVehicle(1, QStringLiteral("06 A 1"), otobus);
    ScriptedDialogs dialogs;
    TFrmAracHavuzu form(0, nullptr);
    EXPECT_EQ(cell(form, 0, QStringLiteral("GRUP_ADI")).data().toString(),
              QStringLiteral("Otobüs"));
    form.GridArac->setCurrentIndex(cell(form, 0, QStringLiteral("GRUP_ADI")));
    QTest::keyClick(form.GridArac, Qt::Key_F2);
    auto *editor = form.GridArac->viewport()->findChild<LookupEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currentText(), QStringLiteral("Otobüs"));
    // Otobüs is the second of the two groups, so one step up lands on Kamyon.
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(editor->currentText(), QStringLiteral("Kamyon"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_THAT(pool(), ElementsAre(QStringLiteral("1|06 A 1|Kamyon|-|-|-")));
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

// The question comes before the check for use: answering yes for a linked vehicle gives two
// messages, the question and then the refusal. A free vehicle gives just the question.
TEST_F(VehiclePoolTest, AVehicleOfASparePartsRowStaysAndAnotherGoesAfterYes)
{
    const int used = addVehicle(1, QStringLiteral("06 A 1"));
    addVehicle(2, QStringLiteral("06 A 2"));
    sql(QStringLiteral("INSERT INTO PUANTAJ_23 (S_NO) VALUES (1)"));
    // The table was emptied in SetUp, so max(ID) is the material row inserted just above.
    sql(QStringLiteral("INSERT INTO PUANTAJ_23_ARAC (PUANTAJ_ID, ARAC_ID, PLAKA) "
                       "SELECT max(ID), :a, '06 A 1' FROM PUANTAJ_23"),
        {{QStringLiteral(":a"), used}});
    ScriptedDialogs dialogs;
    TFrmAracHavuzu form(0, nullptr);
    dialogs.answer(mrYes);
    form.AcSil->trigger();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().first(), kDeleteAsked);
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("İlgili Araç P23-Yedek Parça Alımında Kullanılmıştır. Silemezsiniz!"));
    // Moves from the linked vehicle to the free one, 06 A 2.
    form.qAracHavuzu->moveTo(1);
    dialogs.answer(mrNo);
    form.AcSil->trigger();
    EXPECT_EQ(pool().size(), 2);
    dialogs.answer(mrYes);
    form.AcSil->trigger();
    // Two messages from the refused delete, one question answered no and one answered yes make
    // four.
    EXPECT_EQ(dialogs.messages().size(), 4);
    EXPECT_THAT(pool(), ElementsAre(QStringLiteral("1|06 A 1|-|-|-|-")));
    EXPECT_EQ(form.qAracHavuzu->recordCount(), 1);
}

// The search looks through the plates first and turns to the focused column when no plate matches.
// Row 2 has 34 in both its plate and its model, and two models start with Sprinter, so the cases
// also show which match wins.
TEST_F(VehiclePoolTest, SearchFindsThePlateFirstThenTheFocusedColumn)
{
    addVehicle(1, QStringLiteral("06 İZ 1"), {}, QStringLiteral("Sprinter"));
    addVehicle(2, QStringLiteral("34 AB 2"), {}, QStringLiteral("İveco"));
    addVehicle(3, QStringLiteral("34 ac 3"), {}, QStringLiteral("Sprinter 34"));
    ScriptedDialogs dialogs;
    TFrmAracHavuzu form(0, nullptr);
    struct Case
    {
        const char *typed;
        const char *focused;
        int row;
    };
    // Order matters, since each case starts on the row where the one before it stopped: "xyz"
    // expects row 1 because "ive" ended there. "34 a" fits the plates of rows 1 and 2 and stops at
    // the first.
    const Case cases[] = {
        {"34 a", "MODEL", 1},                       // the plate comes before the focused column
        {"34 AC", "MODEL", 2},                      // without letter case
        {"06 iz", "PLAKA", 0},                      // the Turkish dotted capital
        {"spr", "MODEL", 0},                        // no plate: the focused column
        {"ive", "MODEL", 1},   {"xyz", "MODEL", 1}, // nothing found: the row stays
    };
    for (const Case &c : cases) {
        form.GridArac->setCurrentIndex(
            cell(form, form.qAracHavuzu->currentRow(), QString::fromLatin1(c.focused)));
        // Without this the text would be added to the search text of the previous case.
        form.edAra->clear();
        TypeText(form.edAra, QString::fromUtf8(c.typed));
        QTest::keyClick(form.edAra, Qt::Key_Return);
        EXPECT_EQ(form.qAracHavuzu->currentRow(), c.row) << c.typed;
    }
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

// The sheet has one row for each outcome: update, add without a group, skip, refusal by the
// database, add, end of data, and a row after the end that must not be read. Skipped and refused
// rows use up no number, so the added vehicles get 3 and 4.
TEST_F(VehiclePoolTest, ImportUpdatesStoredPlatesAddsNewOnesAndStopsAtAnEmptyPlate)
{
    const int kamyon = addGroup(QStringLiteral("Kamyon"));
    addGroup(QStringLiteral("Otobüs"));
    // The two plates differ just in letter case. The import of 06 A 1 must change the first and
    // leave the second as it is, so stored plates are matched with regard to case.
    sql(QStringLiteral("INSERT INTO ARAC_HAVUZU (SIRA_NO, PLAKA, ARAC_GRUP_ID, MODEL, MARKA, "
                       "ACIKLAMA) VALUES (1, '06 A 1', :g, 'Eski', 'Ford', 'Kalsın'), "
                       "(2, '06 a 1', NULL, NULL, NULL, NULL)"),
        {{QStringLiteral(":g"), kamyon}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("araclar.xlsx"));
    {
        // The inner scope destroys the writer before the form opens the workbook.
        SpreadsheetWriter sheet(path);
        sheet.writeHeaderRow(1, {QStringLiteral("Grup"), QStringLiteral("Plaka"),
                                 QStringLiteral("Model"), QStringLiteral("Marka"),
                                 QStringLiteral("Açıklama")});
        // Plates are trimmed, so " 06 A 1 " finds the stored 06 A 1. Its empty Marka and blank
        // Açıklama keep Ford and Kalsın. A plate of spaces skips its row, while a truly empty one
        // ends the import, so 36 D 4 is not reached.
        const QList<QStringList> rows = {
            {"Otobüs", " 06 A 1 ", "Yeni", "", " "},           // stored: its filled cells
            {"Tanımsız", "34 B 2", "Hilux", "Toyota", "Kira"}, // unknown group: none
            {"Kamyon", "   ", "Boş", "", ""},                  // blank plate: skipped
            {"", QString(60, QLatin1Char('X')), "", "", ""},   // refused by the database
            {"Kamyon", "35 C 3", "", "", ""},
            {"Kamyon", "", "Son", "", ""}, // empty plate: the end
            {"Kamyon", "36 D 4", "", "", ""},
        };
        // Sheet rows and columns count from 1 and row 1 holds the titles, so list row 0 goes to
        // sheet row 2.
        for (int row = 0; row < rows.size(); ++row)
            for (int column = 0; column < 5; ++column)
                sheet.writeText(row + 2, column + 1, rows[row][column]);
        sheet.save();
    }
    ScriptedDialogs dialogs;
    TFrmAracHavuzu form(0, nullptr);
    dialogs.answerFile(path);
    form.AcExceldenAl->trigger();
    // The plate refused by the database is passed over without a message, and the rows after it
    // are still imported.
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_THAT(pool(), ElementsAre(QStringLiteral("1|06 A 1|Otobüs|Yeni|Ford|Kalsın"),
                                    QStringLiteral("2|06 a 1|-|-|-|-"),
                                    QStringLiteral("3|34 B 2|-|Hilux|Toyota|Kira"),
                                    QStringLiteral("4|35 C 3|Kamyon|-|-|-")));
    // The form's own list must show the imported rows too, not just the table.
    EXPECT_EQ(form.qAracHavuzu->recordCount(), 4);
    EXPECT_EQ(form.qAracHavuzu->state(), SqlDataSet::State::Browse);

    // A file that is no workbook says why.
    const QString broken = dir.filePath(QStringLiteral("bozuk.xlsx"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no workbook");
    // Closing flushes the text to disk before the import opens the file.
    file.close();
    dialogs.answerFile(broken);
    form.AcExceldenAl->trigger();
    ASSERT_EQ(dialogs.texts().size(), 1);
    // Just the beginning is compared, as the rest gives the reason for the failure.
    EXPECT_TRUE(dialogs.texts().first().startsWith(ImportFailedText()));
}

// The row number is left out of the workbook, so the titles start at the group. Hiding its column
// must not outlast the export, which the last expectation checks.
TEST_F(VehiclePoolTest, TheExportLeavesOutTheRowNumberAndShowsItAgain)
{
    const int kamyon = addGroup(QStringLiteral("Kamyon"));
    addVehicle(4, QStringLiteral("06 A 1"), kamyon, QStringLiteral("Actros"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("havuz.xlsx"));
    ScriptedDialogs dialogs;
    TFrmAracHavuzu form(0, nullptr);
    dialogs.answerFile(path);
    form.AcExceleAktar->trigger();
    SpreadsheetReader book(path);
    const SpreadsheetSheet &sheet = book.sheet(0);
    QStringList titles, values;
    // Runs over the whole used width, so a surplus column would make both comparisons fail.
    for (int column = 1; column <= sheet.usedRange().last.column; ++column) {
        titles << sheet.text(1, column);
        values << sheet.text(2, column);
    }
    EXPECT_THAT(titles, ElementsAre(QStringLiteral("Grup Adı"), QStringLiteral("Plaka"),
                                    QStringLiteral("Model"), QStringLiteral("Marka"),
                                    QStringLiteral("Açıklama")));
    // Marka and Açıklama are NULL in the table and read back as empty text.
    EXPECT_THAT(values, ElementsAre(QStringLiteral("Kamyon"), QStringLiteral("06 A 1"),
                                    QStringLiteral("Actros"), QString(), QString()));
    EXPECT_FALSE(
        form.GridArac->isColumnHidden(form.qAracHavuzu->fieldIndex(QStringLiteral("SIRA_NO"))));
}

// The spare-parts sheet as the pool sees it: its material rows of one
// payment, the current one the row the vehicles are linked to.
class SparePartsSheet : public VehiclePoolCaller
{
public:
    explicit SparePartsSheet(int hakedisId)
        : rows(QStringLiteral("SELECT * FROM PUANTAJ_23 WHERE HAKEDIS_ID = :h ORDER BY ID"))
    {
        // Names the table and key column that changes made through this data set are written to.
        rows.setUpdateTable(QStringLiteral("PUANTAJ_23"), QStringLiteral("ID"));
        rows.setParam(QStringLiteral("h"), hakedisId);
        rows.open();
    }
    // Hands out a reference to the sheet's own data set, so the sheet has to outlive its use by
    // the form; the tests declare it before the form.
    SqlDataSet &poolTargetRows() override { return rows; }
    QString poolTargetTable() const override { return QStringLiteral("PUANTAJ_23"); }

    SqlDataSet rows;
};

// Adds one file with two payments, so that a vehicle linked in the earlier payment can be told
// from one linked in the active payment.
class SparePartsPick : public VehiclePoolTest
{
protected:
    void SetUp() override
    {
        VehiclePoolTest::SetUp();
        const int file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, "
                                               "ISIN_ADI, TEMIN_TURU, ARSIV) VALUES (1, 1, "
                                               "'2025/7', 'Yedek Parça', 1, 0) RETURNING DOSYA_ID"))
                             .toInt();
        // Fills both members through their addresses: earlier becomes payment number 1, active
        // number 2.
        for (int *payment : {&earlier, &active})
            *payment = scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                             "KILITLI) VALUES (:f, :n, 0) RETURNING HAKEDIS_ID"),
                              {{QStringLiteral(":f"), file},
                               {QStringLiteral(":n"), payment == &active ? 2 : 1}})
                           .toInt();
        // Makes payment 2 the current one before a form is opened.
        gHakedisID = active;
    }

    int materialRow(int payment, int sNo)
    {
        return scalar(QStringLiteral("INSERT INTO PUANTAJ_23 (HAKEDIS_ID, S_NO) VALUES (:h, :s) "
                                     "RETURNING ID"),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":s"), sNo}})
            .toInt();
    }
    // The stored plate is just 'x'. A vehicle linked this way still disappears from the list, so
    // the filter goes by ARAC_ID and not by the plate.
    void link(int material, int vehicle)
    {
        sql(QStringLiteral("INSERT INTO PUANTAJ_23_ARAC (PUANTAJ_ID, ARAC_ID, PLAKA) VALUES "
                           "(:p, :a, 'x')"),
            {{QStringLiteral(":p"), material}, {QStringLiteral(":a"), vehicle}});
    }
    // Reads the plates from the open data set in its row order, not from the table; a NULL plate
    // becomes an empty string.
    static QStringList plates(const SqlDataSet &rows)
    {
        QStringList listed;
        for (int row = 0; row < rows.recordCount(); ++row)
            listed << rows.valueAt(row, rows.fieldIndex(QStringLiteral("PLAKA"))).toString();
        return listed;
    }

    int earlier = 0, active = 0;
};

// Of the three ticked vehicles the first is linked, the second is refused by the database and the
// third is no longer tried. The link already made stays, and the form still closes as accepted.
TEST_F(SparePartsPick, ListsVehiclesFreeInThePaymentAndLinksThePickedOnesUntilOneFails)
{
    const int linkedHere = addVehicle(1, QStringLiteral("06 A 1"));
    const int linkedBefore = addVehicle(2, QStringLiteral("06 A 2"));
    const int noPlate = addVehicle(3, QVariant(QMetaType(QMetaType::QString)));
    const int free = addVehicle(4, QStringLiteral("06 A 4"));
    addVehicle(5, QStringLiteral("06 A 5"));
    addVehicle(6, QStringLiteral("06 A 6"));
    // The database refuses the second link.
    QSqlQuery ddl(QSqlDatabase::database());
    // Makes the database refuse one particular plate. The constraint belongs to the table, so it
    // is dropped again at the end of the test.
    ASSERT_SQL(ddl, exec(QStringLiteral("ALTER TABLE PUANTAJ_23_ARAC ADD CONSTRAINT TEST_REFUSED "
                                        "CHECK (PLAKA <> '06 A 5')")));
    const int first = materialRow(active, 1);
    const int second = materialRow(active, 2);
    link(first, linkedHere);
    link(materialRow(earlier, 1), linkedBefore);
    // A link without a vehicle. In SQL, NOT IN over a set holding NULL is true for no row, so a
    // filter written that way would show an empty list.
    sql(QStringLiteral("INSERT INTO PUANTAJ_23_ARAC (PUANTAJ_ID, ARAC_ID) VALUES (:p, NULL)"),
        {{QStringLiteral(":p"), first}});

    SparePartsSheet sheet(active);
    // Makes the second material row current; the links are expected under its ID.
    sheet.rows.moveTo(1);
    // Made while the pool is open: the sheet shows it once the pool is done.
    materialRow(active, 3);
    ScriptedDialogs dialogs;
    TFrmAracHavuzu form(2, &sheet);
    EXPECT_TRUE(gAracSecimModu);
    // 06 A 1 is missing because it is linked in the active payment. 06 A 2 is linked in the
    // earlier one and stays, as does the vehicle without a plate.
    EXPECT_THAT(plates(*form.qAracHavuzu),
                ElementsAre(QStringLiteral("06 A 2"), QString(), QStringLiteral("06 A 4"),
                            QStringLiteral("06 A 5"), QStringLiteral("06 A 6")));
    EXPECT_TRUE(form.AcSil->isVisible());
    EXPECT_EQ(form.GridArac->contextMenuPolicy(), Qt::NoContextMenu);

    // Ticking a row without a plate never runs the row check.
    tick(form, 1);
    // Takes the tick away again, so the vehicle without a plate is not among the transferred ones.
    tick(form, 1);
    tick(form, 2);
    tick(form, 3);
    tick(form, 4);
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    form.AcSeciliAraclariAktar->trigger();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Hata Oluştu!\n Orjinal Hata "
                                                                  "Mesajı :")));
    // Just 06 A 4 is linked: 06 A 5 broke the constraint, and 06 A 6 came after it.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT ARAC_ID, PLAKA FROM PUANTAJ_23_ARAC WHERE "
                                      "PUANTAJ_ID = :p"),
                       {{QStringLiteral(":p"), second}}),
                ElementsAre(QStringLiteral("%1|06 A 4").arg(free)));
    // The sheet was opened with two rows; the third proves that it was read again after the
    // transfer.
    EXPECT_EQ(sheet.rows.recordCount(), 3);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_SQL(ddl,
               exec(QStringLiteral("ALTER TABLE PUANTAJ_23_ARAC DROP CONSTRAINT TEST_REFUSED")));
    Q_UNUSED(noPlate);
}

// One button switches between ticking all rows and clearing them, and its default action tells
// which comes next. After one click it offers clearing, after two it offers ticking again, with
// nothing left ticked.
TEST_F(SparePartsPick, NothingPickedTransfersNothingAndTheListStaysOpen)
{
    // A plate as long as the pool takes is linked as it stands.
    addVehicle(1, QStringLiteral("İŞ MAKİNESİ - PALETLİ EKSKAVATÖR 2"));
    addVehicle(2, QStringLiteral("06 A 2"));
    materialRow(active, 1);
    SparePartsSheet sheet(active);
    ScriptedDialogs dialogs;
    TFrmAracHavuzu form(2, &sheet);
    form.BtnSecim->click();
    EXPECT_EQ(form.BtnSecim->defaultAction(), form.AcSecimleriKaldir);
    form.BtnSecim->click();
    EXPECT_EQ(form.BtnSecim->defaultAction(), form.AcTumunuSec);
    form.AcSeciliAraclariAktar->trigger();
    // 0 is the result of a dialog that has not been accepted, so the empty transfer did not close
    // the form.
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_23_ARAC")).toInt(), 0);
    // Ticked all, both are linked.
    form.BtnSecim->click();
    form.AcSeciliAraclariAktar->trigger();
    // Ordering by ID shows the order of linking, which follows the order of the list.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT PLAKA FROM PUANTAJ_23_ARAC ORDER BY ID")),
                ElementsAre(QStringLiteral("İŞ MAKİNESİ - PALETLİ EKSKAVATÖR 2"),
                            QStringLiteral("06 A 2")));
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

} // namespace
