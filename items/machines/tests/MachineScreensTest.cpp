#include "DatabaseTest.h"
#include "DepreciationList.h"
#include "MachineAnalysis.h"
#include "MachineChoice.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "ReportCall.h"
#include "ReportDataSets.h"
#include "ReportRules.h"
#include "ScreenComponents.h"
#include "ScriptedDialogs.h"
#include "SlotMergeEnvironment.h"
#include "SqlDataSet.h"
#include "SqlScript.h"
#include "TfrmAmortisman.h"
#include "TfrmMakineAnalizi.h"
#include "UpgradeSteps.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

// Shared by two tests, because the depreciation list and the analysis screen must ask the same
// question before deleting.
const QString kDeleteQuestion =
    QStringLiteral("Seçili Kayıt Silinecek.\nBu silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?");

class MachineScreens : public DatabaseTest
{
protected:
    // Runs the upgrade script with its includes expanded, inside one transaction, so a script that
    // fails does not leave half its rows committed. Tests call it repeatedly to show that a second
    // run adds nothing.
    static void runStep()
    {
        const QString name = QStringLiteral("DBUP2026_13");
        QSqlDatabase db = QSqlDatabase::database();
        ASSERT_TRUE(db.transaction());
        SqlScript::run(UpgradeSteps::expandIncludes(name, UpgradeSteps::shippedScript(name)), db);
        ASSERT_TRUE(db.commit());
    }
    // Points at the dataset's current record, so the index has to be fetched again after a search,
    // a new row or any other move. Model columns are taken to follow the dataset's field order.
    static QModelIndex cellOf(TfrmAmortisman &list, const QString &field)
    {
        return list.GridAmortisman->model()->index(list.QAmortisman->currentRow(),
                                                   list.QAmortisman->fieldIndex(field));
    }
    // Types into a grid cell as a user does: F2 opens the editor, Enter
    // hands the text over.
    static void typeInto(QTableView *grid, const QModelIndex &cell, const QString &text)
    {
        // F2 acts on the current cell, so the cell must be made current first. That move can
        // itself make the grid post a pending row it leaves.
        grid->setCurrentIndex(cell);
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit *line = nullptr;
        // The viewport can also hold line edits that are not shown, so only a visible one is taken
        // as the open editor.
        for (QLineEdit *editor : grid->viewport()->findChildren<QLineEdit *>())
            if (editor->isVisible())
                line = editor;
        ASSERT_NE(line, nullptr) << "no editor opened";
        // An amount editor takes typing only once it has the focus, which an
        // offscreen window that is not active never hands it.
        if (!line->hasFocus()) {
            // The event is sent directly to the editor, which makes it run its focus handling even
            // though the window system gave it no focus.
            QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(line, &focusIn);
        }
        // The old value goes first, so the typed text replaces it. Passing an empty text therefore
        // empties the cell.
        line->clear();
        TypeText(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        // Lets work queued by the commit run before the caller looks at the tables, labels or
        // dialogs.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }
    // Lists the editable fields of the current record in the fixed order of the loop, so that a
    // test can compare the whole set at once.
    static QStringList editable(TfrmAmortisman &list)
    {
        QStringList fields;
        for (const char *field : {"MAKINEADI", "SAATN", "YIL", "SAATN1", "MAKINEGUC"})
            if (cellOf(list, QLatin1String(field)).flags() & Qt::ItemIsEditable)
                fields.append(QLatin1String(field));
        return fields;
    }
    // Picks by name and yearly hours together, because a name alone is not unique: Kamyon Arazöz
    // exists with 250 and with 2000 hours.
    static void chooseThroughTheList(TfrmMakineAnalizi &screen, const QString &name, int saatn)
    {
        ModalDriver driver;
        // The step is registered before acTanim is triggered, because the modal list blocks that
        // call until it closes. The callback runs inside it.
        driver.then(QStringLiteral("frmAmortisman"), [&](QWidget &window) {
            auto &list = static_cast<TfrmAmortisman &>(window);
            // The choose action must be visible here, unlike in a list opened with false.
            EXPECT_TRUE(list.acSec->isVisible());
            for (int row = 0; row < list.QAmortisman->recordCount(); ++row) {
                list.QAmortisman->moveTo(row);
                if (list.QAmortisman->asString(QStringLiteral("MAKINEADI")) == name &&
                    list.QAmortisman->asInt(QStringLiteral("SAATN")) == saatn)
                    break;
            }
            // Takes the current record, which is the one the loop stopped at, and hands it to the
            // analysis screen.
            list.acSec->trigger();
        });
        screen.acTanim->trigger();
        // Shows that the list really opened and the step ran; otherwise the callback's checks
        // would be skipped without notice.
        EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    }
    // "Yazdır" as the report engine takes it: the list filter of the page shown.
    static QString printFilter(TfrmMakineAnalizi &screen)
    {
        // The engine callback builds the query while the screen is open, so PageName() reads the
        // tab shown at that moment and the filter depends on it.
        QStringList filters;
        SetReportEngine({[&](const QString &formKey, bool) {
                             ReportContext c;
                             c.formKey = formKey;
                             c.screen.makinePage = ScreenComponents::PageName(
                                 QStringLiteral("frmMakineAnalizi"), QStringLiteral("pgHesap"));
                             filters << BuildReportQuery(c).filter;
                         },
                         [] { return false; }});
        screen.acYazdir->trigger();
        // The callback holds references to this function's locals, so the engine must be reset
        // before they go out of scope.
        SetReportEngine({});
        // A refused print would record nothing, and value(0) would then give an empty string
        // rather than read past the end.
        EXPECT_EQ(filters.size(), 1);
        return filters.value(0);
    }
    // The maker's template merged with the open screen's slots.
    static std::string merged(const QString &raporNo)
    {
        // The report's own row names the slots it needs, so the merge uses the shipped list and
        // not one repeated in the test.
        const QString slotList =
            scalar(QStringLiteral("SELECT DATASET_LIST FROM RAPOR WHERE RAPOR_NO = :r"),
                   {{QStringLiteral(":r"), raporNo}})
                .toString();
        ReportSlotInputs inputs;
        inputs.ilgiliForm = QStringLiteral("frmMakineAnalizi");
        // The slots are selected before the environment is built and cleared only after the merge,
        // since the merge reads its data through them. The analysis screen must still be open.
        SelectReportDataSets(slotList, inputs);
        SlotMergeEnvironment environment(ParseDataSetList(slotList));
        const QByteArray rtf =
            MergeRtf(scalar(QStringLiteral("SELECT RAPOR FROM RAPOR WHERE RAPOR_NO = :r"),
                            {{QStringLiteral(":r"), raporNo}})
                         .toByteArray(),
                     environment);
        ClearReportDataSets();
        return rtf.toStdString();
    }
    // Takes the column number from the memory table, so the grid's model must keep the table's
    // column order.
    static QModelIndex analysisCell(TfrmMakineAnalizi &screen, QTableView *grid, MemTable *table,
                                    int row, const char *column)
    {
        Q_UNUSED(screen);
        return grid->model()->index(row, table->columnIndex(QLatin1String(column)));
    }
};

TEST_F(MachineScreens, TheStepShipsTheStandardRowsOnceAndKeepsASitesOwnRow)
{
    // Replaces the standard Duba with a user's row, 7 years and 14000 hours under owner 99, which
    // the script must recognise by name and leave alone.
    sql(QStringLiteral("DELETE FROM AMORTISMAN WHERE MAKINEADI = 'Duba'"));
    sql(QStringLiteral("INSERT INTO AMORTISMAN (MAKINEADI, SAATN, YIL, SAATN1, SAHIBI) "
                       "VALUES ('Duba', 2000, 7, 14000, 99)"));
    runStep();
    // The second run must not duplicate anything. The count is 22 and not 23, because the user's
    // Duba takes the place of the standard one.
    runStep();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM AMORTISMAN WHERE SAHIBI = 0")).toInt(),
              22);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT YIL, SAATN1, SAHIBI FROM AMORTISMAN "
                                    "WHERE MAKINEADI = 'Duba'")),
              QStringList{"7|14000|99"});
    // With the user's row gone, the next run adds the missing standard Duba and brings the count
    // to 23.
    sql(QStringLiteral("DELETE FROM AMORTISMAN WHERE MAKINEADI = 'Duba'"));
    runStep();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM AMORTISMAN WHERE SAHIBI = 0")).toInt(),
              23);
    // The two rows share a name and differ in yearly hours: 250 x 6 = 1500 and 2000 x 6 = 12000.
    // Matching by name alone would lose one of them.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SAATN, YIL, SAATN1, MAKINEGUC FROM AMORTISMAN "
                                    "WHERE MAKINEADI = 'Kamyon Arazöz' ORDER BY SAATN")),
              (QStringList{"250|6|1500|-", "2000|6|12000|-"}));
    // The two templates share slot 123 and differ in the others, so the list decides which tables
    // a print can read.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT RAPOR_NO, DATASET_LIST FROM RAPOR WHERE SABLON_ID = 1 "
                                    "AND ILGILI_FORM = 'frmMakineAnalizi' AND TEMIN_TURU = 1 AND "
                                    "SOZLESME_TIPI = 1 ORDER BY RAPOR_NO")),
              (QStringList{"Makine_Analizi|121,122,123", "Makine_Analizi2|119,120,123"}));
}

// Follows one standard row and one user row through the list. A standard row lets only MAKINEGUC
// be changed and cannot be deleted; a user row is open in the five fields, is checked on saving
// and goes after a confirmed question.
TEST_F(MachineScreens, TheListKeepsStandardRowsAndChecksAndDeletesUserRows)
{
    TfrmAmortisman list(false);
    list.show();
    // Watches the model from here to the end of the test, so searching, adding and deleting rows
    // must all keep its signals and indexes consistent.
    QAbstractItemModelTester tester(list.GridAmortisman->model());
    EXPECT_FALSE(list.acSec->isVisible());
    ASSERT_EQ(list.QAmortisman->recordCount(), 23);
    EXPECT_EQ(list.QAmortisman->asString(QStringLiteral("MAKINEADI")),
              QStringLiteral("Buharlı Şahmerdan"));

    // The search needs only the start of the name and ignores its case. Of the two machines with
    // this name it lands on the one with 250 hours.
    list.EdAra->setText(QStringLiteral("kam"));
    QTest::keyClick(list.EdAra, Qt::Key_Return);
    EXPECT_EQ(list.QAmortisman->asString(QStringLiteral("MAKINEADI")),
              QStringLiteral("Kamyon Arazöz"));
    EXPECT_EQ(list.QAmortisman->asInt(QStringLiteral("SAATN")), 250);
    EXPECT_EQ(editable(list), QStringList{"MAKINEGUC"});
    typeInto(list.GridAmortisman, cellOf(list, QStringLiteral("MAKINEGUC")), QStringLiteral("180"));
    list.acKaydet->trigger();
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAKINEGUC FROM AMORTISMAN WHERE "
                                    "MAKINEADI = 'Kamyon Arazöz' AND SAATN = 250"))
                  .toInt(),
              180);
    {
        ScriptedDialogs dialogs;
        // The refusal is the only dialog: a standard row must be turned down before the delete
        // question is asked.
        list.acSil->trigger();
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("Standart açılan kayıtlar silinemez !")});
    }

    // A new row starts with usable figures, 2000 hours, 6 years and 2000 x 6 = 12000, so only the
    // name is missing at the first save.
    list.acYeni->trigger();
    EXPECT_EQ(editable(list), (QStringList{"MAKINEADI", "SAATN", "YIL", "SAATN1", "MAKINEGUC"}));
    EXPECT_EQ(list.QAmortisman->asInt(QStringLiteral("SAATN")), 2000);
    EXPECT_EQ(list.QAmortisman->asInt(QStringLiteral("YIL")), 6);
    EXPECT_EQ(list.QAmortisman->asInt(QStringLiteral("SAATN1")), 12000);
    {
        ScriptedDialogs dialogs;
        // Refused for the missing name. The row stays open, so the same record can be corrected
        // and saved again below.
        list.acKaydet->trigger();
        // The grid's number editor has no empty state: n is emptied through
        // the dataset.
        list.QAmortisman->setValue(QStringLiteral("SAATN"), QVariant());
        typeInto(list.GridAmortisman, cellOf(list, QStringLiteral("MAKINEADI")),
                 QStringLiteral("Vinç"));
        list.acKaydet->trigger();
        EXPECT_EQ(dialogs.texts(),
                  (QStringList{QStringLiteral("Makine İsmi bilgileri girilmeden kayıt yapılamaz !"),
                               QStringLiteral("Saat (n) bilgileri girilmeden kayıt yapılamaz !")}))
            << dialogs.texts().join(QLatin1Char('|')).toStdString();
    }
    // Changing the yearly hours does not recalculate SAATN1: the saved row keeps 12000, although
    // 1500 x 6 would be 9000.
    typeInto(list.GridAmortisman, cellOf(list, QStringLiteral("SAATN")), QStringLiteral("1500"));
    list.acKaydet->trigger();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SAATN, YIL, SAATN1, SAHIBI FROM AMORTISMAN "
                                    "WHERE MAKINEADI = 'Vinç'")),
              QStringList{"1500|6|12000|99"});

    ScriptedDialogs dialogs;
    // The answer is set before each trigger, because the question is answered while the action
    // runs. After the No the row must still be there, or the second question would not come.
    dialogs.answer(mrNo);
    list.acSil->trigger();
    dialogs.answer(mrYes);
    list.acSil->trigger();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].header, QStringLiteral("Kayıt Silme İşlemi"));
    EXPECT_EQ(dialogs.shown()[0].text, kDeleteQuestion);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM AMORTISMAN WHERE MAKINEADI = 'Vinç'")).toInt(),
        0);
}

// Follows the whole path on one screen: refusals first, then page one, page two, the print of page
// two, and back to page one with a new price. Later steps rely on the values earlier ones leave,
// so edited variables are put back before the print is checked.
TEST_F(MachineScreens, TheAnalysisRunsFromTheChosenMachineToThePrintOfPageTwo)
{
    TfrmMakineAnalizi screen;
    screen.show();
    EXPECT_EQ(screen.LblCapt1->text(),
              QStringLiteral("Makine Analizi / Makinenin 1 Saatlik Çalışma Miktarı Hesabı"));
    EXPECT_EQ(screen.LblKarOrani->text(), QStringLiteral("Kar %7"));
    EXPECT_EQ(screen.pgHesap->currentWidget(), screen.pgHesap1);
    {
        // The dialogs live in their own block, so the texts compared belong only to the two
        // triggers inside it.
        ScriptedDialogs dialogs;
        screen.acIleri->trigger();
        screen.acYazdir->trigger();
        EXPECT_EQ(
            dialogs.texts(),
            (QStringList{
                QStringLiteral("Devam edebilmeniz için tanım seçimi ve Hesapla işlemi yapınız !"),
                QStringLiteral("Yazdırma işlemi için tanım seçimi ve Hesapla işlemi yapınız !")}));
    }
    // Choosing a machine is not enough to go on: the same two actions now ask for the calculation
    // instead of the machine.
    chooseThroughTheList(screen, QStringLiteral("Ekskavatör"), 2000);
    EXPECT_EQ(screen.edTanim->text(), QStringLiteral("Ekskavatör"));
    {
        ScriptedDialogs dialogs;
        screen.acIleri->trigger();
        screen.acYazdir->trigger();
        EXPECT_EQ(
            dialogs.texts(),
            (QStringList{
                QStringLiteral("Devam edebilmeniz için öncelikle hesaplama işlemi yapınız !"),
                QStringLiteral("Yazdırma işlemi için öncelikle hesaplama işlemi yapınız !")}));
    }
    {
        ScriptedDialogs dialogs;
        const QModelIndex info = screen.GridHesap1->model()->index(0, 1);
        // visualRect() gives viewport coordinates, so the click goes to the viewport and not to
        // the grid. Clicking this cell shows the explanation of the row's input.
        QTest::mouseClick(screen.GridHesap1->viewport(), Qt::LeftButton, {},
                          screen.GridHesap1->visualRect(info).center());
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_THAT(dialogs.texts()[0].toStdString(),
                    HasSubstr("bu değeri 1 olarak kullanının. \n\nMakinenin 1 saatlik fiyatını"));
    }
    screen.acHesapla->trigger();
    screen.acIleri->trigger();
    ASSERT_EQ(screen.pgHesap->currentWidget(), screen.pgHesap2);
    // One action serves both directions, so its text has to change with the page.
    EXPECT_EQ(screen.acIleri->text(), QStringLiteral("Geri"));
    EXPECT_EQ(screen.LblKarsiz->text(), QStringLiteral("491,52"));

    // Typed like a user: the variable c, then a profit rate of 10.
    MachineAnalysis &analysis = *screen.analysis;
    // Row 2 is the variable c. At 0,60 the second line becomes 18 x 5.62 = 101.16, which shows
    // that an edit in one grid reaches the other table.
    typeInto(screen.GridHesap3,
             analysisCell(screen, screen.GridHesap3, analysis.memHesap3, 2, "Deger"),
             QStringLiteral("0,60"));
    EXPECT_EQ(fieldToDecimal(analysis.memHesap4->value(1, QStringLiteral("Tutar"))),
              *Decimal::parse(u"101.16"));
    typeInto(screen.GridHesap3,
             analysisCell(screen, screen.GridHesap3, analysis.memHesap3, 2, "Deger"),
             QStringLiteral("0,57"));
    // Row 6 is g. With c back at 0,57 the base is again 491.52, and 10 percent of it is 49.152,
    // shown as 49,15.
    typeInto(screen.GridHesap3,
             analysisCell(screen, screen.GridHesap3, analysis.memHesap3, 6, "Deger"),
             QStringLiteral("10"));
    EXPECT_EQ(screen.LblKarOrani->text(), QStringLiteral("Kar %10"));
    EXPECT_EQ(screen.LblKar->text(), QStringLiteral("49,15"));
    EXPECT_EQ(screen.LblKarli->text(), QStringLiteral("540,67"));
    // Puts the rate back to 7, which the header and the merged template below expect.
    typeInto(screen.GridHesap3,
             analysisCell(screen, screen.GridHesap3, analysis.memHesap3, 6, "Deger"),
             QStringLiteral("7"));
    // In a standard row the value can be typed but the name cannot, since the formulas refer to
    // it.
    EXPECT_FALSE(
        analysisCell(screen, screen.GridHesap3, analysis.memHesap3, 6, "Degisken").flags() &
        Qt::ItemIsEditable);
    // The amount comes from quantity and unit price, so it is not open to typing.
    EXPECT_FALSE(analysisCell(screen, screen.GridHesap4, analysis.memHesap4, 0, "Tutar").flags() &
                 Qt::ItemIsEditable);
    {
        ScriptedDialogs dialogs;
        // The empty text is refused, and the row keeps its description for the print below.
        typeInto(screen.GridHesap4,
                 analysisCell(screen, screen.GridHesap4, analysis.memHesap4, 2, "Tanim"),
                 QString());
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("Poz Tanımı girilmeden kayıt yapılamaz !")});
        // The delete action works on the current row, so a standard variable is made current
        // first.
        screen.GridHesap3->setCurrentIndex(
            analysisCell(screen, screen.GridHesap3, analysis.memHesap3, 0, "Deger"));
        screen.acDegiskenSil->trigger();
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Standart açılan kayıtlar silinemez !"));
    }

    // The closing quote in the pattern matters: without it, the name of the other template,
    // Makine_Analizi2, would match too.
    EXPECT_THAT(printFilter(screen).toStdString(), HasSubstr("'Makine_Analizi'"));
    QStringList header;
    // The header row was filled by the print action just above, with the year of the current date
    // and the totals of page two.
    for (const QString &column : analysis.memHesap5->columns())
        header.append(analysis.memHesap5->value(0, column).toString());
    EXPECT_EQ(header,
              (QStringList{"1", "Ekskavatör", "SA", QString::number(QDate::currentDate().year()),
                           "491,52", "34,41", "525,93", "%7"}));

    // The unit-price template reads the screen's tables from slotList 121 to 123.
    const std::string unitPrice = merged(QStringLiteral("Makine_Analizi"));
    // RTF carries these Turkish letters as hexadecimal escapes, so ö is expected as \'f6 and the
    // plain name would not be found.
    EXPECT_THAT(unitPrice, HasSubstr("Ekskavat\\'f6r"));
    EXPECT_THAT(unitPrice, HasSubstr("Mazot Motorin (Yak\\'fdt Kar\\'fe\\'fdl\\'fd\\'f0\\'fd)"));
    EXPECT_THAT(unitPrice, HasSubstr("376,20"));
    EXPECT_THAT(unitPrice, HasSubstr("Kar %7"));
    EXPECT_THAT(unitPrice, HasSubstr("525,93"));

    // Back, a purchase price, Hesapla and forward rebuild the analysis.
    screen.acIleri->trigger();
    EXPECT_EQ(screen.pgHesap->currentWidget(), screen.pgHesap1);
    // Typed with dots between the thousands, as a user would enter it. The price only reaches the
    // results with the next Hesapla.
    typeInto(screen.GridHesap1,
             analysisCell(screen, screen.GridHesap1, analysis.memHesap1, 0, "Deger"),
             QStringLiteral("2.200.000"));
    screen.acHesapla->trigger();
    EXPECT_EQ(analysis.memHesap2->value(6, QStringLiteral("Deger")).toString(),
              QStringLiteral("377,666666"));
    // Page one prints Makine_Analizi2 and page two prints Makine_Analizi, so the number in the
    // name does not follow the page.
    EXPECT_THAT(printFilter(screen).toStdString(), HasSubstr("'Makine_Analizi2'"));
    const std::string hourly = merged(QStringLiteral("Makine_Analizi2"));
    EXPECT_THAT(hourly, HasSubstr("Ekskavat\\'f6r"));
    // The price now comes from the input table, formatted with two decimals, while the hourly
    // total keeps six.
    EXPECT_THAT(hourly, HasSubstr("2.200.000,00"));
    EXPECT_THAT(hourly, HasSubstr("377,666666"));
    screen.acIleri->trigger();
    // Going forward again takes the new total as the quantity of the first line, in place of
    // 0.000171.
    EXPECT_EQ(fieldToDecimal(analysis.memHesap4->value(0, QStringLiteral("Miktar"))),
              *Decimal::parse(u"377.666666"));
    EXPECT_EQ(analysis.memHesap4->value(2, QStringLiteral("Tanim")).toString(),
              QStringLiteral("Mazot Motorin (Makine Yağı, Mazot Üstübü vb. Karşılığı)"));
}

// Shows that leaving a new row saves it, and that a failed check holds the grid on that row. The
// variable is saved by moving away, the analysis line by its save action.
TEST_F(MachineScreens, RowsAddedInTheGridsAreSavedWhenTheGridLeavesThem)
{
    TfrmMakineAnalizi screen;
    screen.show();
    TAmortisman machine;
    machine.tMakineAdi = QStringLiteral("Ekskavatör");
    machine.tSaatn = 2000;
    machine.tYil = 6;
    machine.tSaatN1 = 12000;
    // Hands the machine over directly, so this test needs neither the modal list nor a database
    // row.
    screen.takeMachine(machine);
    screen.acHesapla->trigger();
    screen.acIleri->trigger();
    MachineAnalysis &analysis = *screen.analysis;
    const auto cell = [&](QTableView *grid, MemTable *table, int row, const char *column) {
        return analysisCell(screen, grid, table, row, column);
    };

    // One collector serves the rest of the test, so later checks look at the last text instead of
    // the full list.
    ScriptedDialogs dialogs;
    screen.acDegiskenYeni->trigger();
    ASSERT_EQ(analysis.pendingVariable(), 7);
    typeInto(screen.GridHesap3, cell(screen.GridHesap3, analysis.memHesap3, 7, "Degisken"),
             QStringLiteral("h"));
    // Moving to row 0 makes the grid try to save row 7. Aciklama is still empty, so the message
    // comes and the current cell goes back to row 7.
    screen.GridHesap3->setCurrentIndex(cell(screen.GridHesap3, analysis.memHesap3, 0, "Deger"));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Açıklama girilmeden kayıt yapılamaz !")});
    EXPECT_EQ(screen.GridHesap3->currentIndex().row(), 7);
    typeInto(screen.GridHesap3, cell(screen.GridHesap3, analysis.memHesap3, 7, "Aciklama"),
             QStringLiteral("Operatör Saati"));
    typeInto(screen.GridHesap3, cell(screen.GridHesap3, analysis.memHesap3, 7, "Deger"),
             QStringLiteral("3"));
    // The same move now passes the checks, and no variable is pending afterwards, so formulas can
    // use h.
    screen.GridHesap3->setCurrentIndex(cell(screen.GridHesap3, analysis.memHesap3, 0, "Deger"));
    EXPECT_FALSE(analysis.pendingVariable());

    screen.acAnalizYeni->trigger();
    ASSERT_EQ(analysis.pendingAnalysisRow(), 3);
    typeInto(screen.GridHesap4, cell(screen.GridHesap4, analysis.memHesap4, 3, "Formul"),
             QStringLiteral("hx2"));
    typeInto(screen.GridHesap4, cell(screen.GridHesap4, analysis.memHesap4, 3, "BirimFiyat"),
             QStringLiteral("10,00"));
    // The row has a formula and a price but no description. It stays pending, and the total stays
    // at 491,52.
    screen.acAnalizKaydet->trigger();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Poz Tanımı girilmeden kayıt yapılamaz !"));
    EXPECT_EQ(screen.LblKarsiz->text(), QStringLiteral("491,52"));
    typeInto(screen.GridHesap4, cell(screen.GridHesap4, analysis.memHesap4, 3, "Tanim"),
             QStringLiteral("Operatör"));
    screen.acAnalizKaydet->trigger();
    EXPECT_FALSE(analysis.pendingAnalysisRow());
    // h is 3, so hx2 gives 6, and 6 x 10.00 = 60. Once saved, the row raises the total to 491.52 +
    // 60 = 551.52.
    EXPECT_EQ(fieldToDecimal(analysis.memHesap4->value(3, QStringLiteral("Tutar"))), Decimal(60));
    EXPECT_EQ(screen.LblKarsiz->text(), QStringLiteral("551,52"));

    // The added line is still the current one. The first answer must leave the four rows alone;
    // after the second, the total drops back to 491,52, which shows that the right row went.
    dialogs.answer(mrNo);
    screen.acAnalizSil->trigger();
    EXPECT_EQ(dialogs.shown().last().header, QStringLiteral("Kayıt Silme İşlemi"));
    EXPECT_EQ(dialogs.shown().last().text, kDeleteQuestion);
    EXPECT_EQ(analysis.memHesap4->rowCount(), 4);
    dialogs.answer(mrYes);
    screen.acAnalizSil->trigger();
    EXPECT_EQ(analysis.memHesap4->rowCount(), 3);
    EXPECT_EQ(screen.LblKarsiz->text(), QStringLiteral("491,52"));
}

// The list can hold a user's row with zero SAATN1, so the refusal has to come at the calculation.
// The hours are a divisor there, and no result may be left that would let the user go forward.
TEST_F(MachineScreens, AUserRowWithoutDepreciationHoursComputesNothing)
{
    sql(QStringLiteral("INSERT INTO AMORTISMAN (MAKINEADI, SAATN, YIL, SAATN1, SAHIBI) "
                       "VALUES ('Kule Vinç', 2000, 6, 0, 99)"));
    TfrmMakineAnalizi screen;
    chooseThroughTheList(screen, QStringLiteral("Kule Vinç"), 2000);
    ScriptedDialogs dialogs;
    screen.acHesapla->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "Amortisman süresi (N1) ve yıllık çalışma süresi (n) sıfırdan "
                                   "büyük olmalıdır !")});
    EXPECT_FALSE(screen.analysis->hasResult());
}

} // namespace
