/*
 * Tests the SQL console, the runtime inspector and the refusals of their openers. The console
 * cases run real statements against a small scratch table and then read the audit table to see
 * what was recorded. The inspector case builds a window of its own, selects objects by name and
 * presses the editor buttons, with ScriptedDialogs collecting the messages that would otherwise
 * wait for a user. SetUp empties both tables, so the expected counts hold whatever ran earlier.
 */
#include "AppError.h"
#include "DataModuleTest.h"
#include "DbHelpers.h"
#include "InspectorObjects.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SqlConsole.h"
#include "SqlDataSet.h"
#include "TfrmJEVRODatasetEditor.h"
#include "TfrmJEVRODebuger.h"
#include "TfrmJEVROUniSQL.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::StartsWith;

class Diagnostics : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM LOGTAKIP"));
        ExecSql(QStringLiteral("CREATE TABLE IF NOT EXISTS KONSOL_DENEME (AD varchar(20))"));
        sql(QStringLiteral("DELETE FROM KONSOL_DENEME"));
        // One value contains a semicolon, for the batch splitting, and the other a letter outside
        // ASCII.
        sql(QStringLiteral("INSERT INTO KONSOL_DENEME VALUES ('a;b'), ('ç')"));
    }
    // Counts only the rows the console wrote: kind 4 under its own form name.
    static int AuditRows()
    {
        return scalar(QStringLiteral("SELECT count(*) FROM LOGTAKIP WHERE ISLEMTIPI = 4 AND "
                                     "FORMADI = 'frmJEVROUniSQL'"))
            .toInt();
    }
};

TEST_F(Diagnostics, ConsoleOpensExecsAndGoesOnAfterAFailureLeavingAnAuditRowEach)
{
    // A screen's dataset on the main connection keeps its rows through "Exec".
    SqlDataSet screen(QStringLiteral("SELECT AD FROM KONSOL_DENEME ORDER BY AD"));
    screen.open();
    SqlConsole console(QSqlDatabase::database().connectionName());

    // The first argument is the page number, which comes back in the message as "SQL 0".
    const QString opened = console.open(0, QStringLiteral("SELECT AD FROM KONSOL_DENEME"));
    EXPECT_THAT(opened.toStdString(), StartsWith("SQL 0 Komutu Çalıştırıldı Kayıt Sayısı =2"));
    EXPECT_THAT(opened.toStdString(), HasSubstr("(Harcanan Zaman : "));
    EXPECT_EQ(console.result()->recordCount(), 2);

    // A failing statement is reported in the returned text, not thrown, and the same console
    // carries on with the next call.
    const QString failed = console.open(0, QStringLiteral("SELECT * FROM YOK_BOYLE_TABLO"));
    EXPECT_THAT(failed.toStdString(), StartsWith("SQL 0 Komutu  Hata: "));
    EXPECT_EQ(console.exec(3, QStringLiteral("DELETE FROM KONSOL_DENEME WHERE AD = 'ç'")),
              QStringLiteral("SQL 3 Komutu Çalıştırıldı Etkilenen Kayıt Sayısı =1"));
    // Two opens and one exec make three rows; the failed open counts as well.
    EXPECT_EQ(AuditRows(), 3);
    EXPECT_TRUE(screen.isActive());
    // The DELETE above removed one of the two rows from the table, yet this dataset still holds
    // both that it had read.
    EXPECT_EQ(screen.recordCount(), 2);
    // A statement of blanks only gives an empty message, which the dialog takes as nothing to
    // report.
    EXPECT_EQ(console.open(0, QStringLiteral("   ")), QString());
}

TEST_F(Diagnostics, ConsoleAuditRowHidesAPasswordTyped)
{
    SqlConsole console(QSqlDatabase::database().connectionName());
    // The role is one that should not exist, so no account is changed. The audit row is written
    // all the same, with the quoted password replaced by three asterisks and the rest of the
    // statement intact.
    console.exec(1, QStringLiteral("ALTER ROLE yok_boyle_rol PASSWORD 'Gizli123'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ACIKLAMA FROM LOGTAKIP WHERE FORMADI = 'frmJEVROUniSQL'"))
                  .toString(),
              QStringLiteral("ALTER ROLE yok_boyle_rol PASSWORD '***'"));
}

TEST_F(Diagnostics, BatchKeepsASemicolonInsideAStringAndGoesOnAfterAFailure)
{
    SqlConsole console(QSqlDatabase::database().connectionName());
    // Three statements: the first has a semicolon inside its string, the second names a missing
    // table, and the last has no closing semicolon. Three results show that the string was not
    // split and that the last statement still ran.
    const QStringList lines = console.execBatch(
        QStringLiteral("INSERT INTO KONSOL_DENEME VALUES ('x;y');\nUPDATE YOK SET A = 1;\n"
                       "DELETE FROM KONSOL_DENEME WHERE AD = 'a;b'"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("INSERT INTO KONSOL_DENEME VALUES ('x;y')\rKomutu "
                                       "Çalıştırıldı Etkilenen Kayıt Sayısı =1"));
    EXPECT_THAT(lines[1].toStdString(), StartsWith("Hata: "));
    EXPECT_THAT(lines[2].toStdString(), HasSubstr("Etkilenen Kayıt Sayısı =1"));
    // 'a;b' was deleted and 'x;y' added, leaving 'ç' and 'x;y'. The expected order needs a
    // database collation that sorts ç before x; plain byte order would reverse them.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(AD, ',' ORDER BY AD) FROM KONSOL_DENEME"))
                  .toString(),
              QStringLiteral("ç,x;y"));
}

TEST(SqlConsoleText, PastedLineBreakMarkersAreRemovedWhateverTheirCase)
{
    // Covers the marker between two quotes, without quotes in lower case, and with only a leading
    // quote. In the last one the marker ends at its own A, so the A that follows stays and gives
    // "A=1".
    EXPECT_EQ(CleanPastedSql(QStringLiteral("SELECT 1'#$D#$A' FROM X#$d#$a WHERE '#$D#$AA=1")),
              QStringLiteral("SELECT 1 FROM X WHERE A=1"));
}

TEST_F(Diagnostics, InspectorListsWindowsAndModulesAndRefusesTheWrongObjects)
{
    QMainWindow main;
    main.setObjectName(QStringLiteral("FrmMain"));
    auto *button = new QPushButton(&main);
    button->setObjectName(QStringLiteral("BtnDeneme"));
    main.show();

    // With this access level the opener must return without a window. The opener is modal, so a
    // wrongly opened inspector would also hold the test here.
    gYetkiTipi = 3;
    ShowRuntimeInspector(QStringLiteral("FrmMain"), QStringLiteral("BtnDeneme"));
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_NE(window->objectName(), QStringLiteral("frmJEVRODebuger"));

    ScriptedDialogs dialogs;
    // Built directly, which bypasses the access check in ShowRuntimeInspector and avoids its modal
    // loop.
    TfrmJEVRODebuger inspector;
    inspector.inspect(QStringLiteral("FrmMain"), QStringLiteral("BtnDeneme"));
    const QStringList forms = InspectorObjects::ContainerNames();
    EXPECT_TRUE(forms.contains(QStringLiteral("FrmMain")));
    EXPECT_TRUE(forms.contains(QStringLiteral("dmDosya")));
    EXPECT_EQ(inspector.inspected(), button);
    // The container itself is the last entry of the object list, after the objects inside it.
    EXPECT_EQ(inspector.ComboOI->itemText(inspector.ComboOI->count() - 1),
              QStringLiteral("FrmMain"));
    // The selected object is a push button, neither a connection nor a dataset, so both editors
    // refuse with a message. The texts are compared in the order of the clicks.
    inspector.BtnQueryEditor->click();
    inspector.BtnDatasetEditor->click();
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Query Editör için Obje Olarak Database Bağlantısı "
                                          "veya Query Seçilmiş olmalıdır"),
                           QStringLiteral("Dataset Editör için obje Olarak Dataset sınıfında "
                                          "bir obje seçili olmalıdır")}));

    // A dataset of the main data module is found by its name and viewed.
    inspector.inspect(QStringLiteral("dmDosya"), QStringLiteral("QKurum"));
    ASSERT_EQ(inspector.inspected(), dm->QKurum);
    EXPECT_EQ(InspectorObjects::ConnectionOf(inspector.inspected()),
              QSqlDatabase::database().connectionName());
    inspector.BtnDatasetEditor->click();
    QWidget *viewer = nullptr;
    // The viewer is not handed back by the inspector, so it is looked up among the open windows.
    // That it can be found after click() has returned shows that it does not block.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("frmJEVRODatasetEditor"))
            viewer = window;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->findChild<QLabel *>(QStringLiteral("LblName"))->text(),
              QStringLiteral("QKurum"));
    EXPECT_EQ(viewer->findChild<QTableView *>(QStringLiteral("Grid"))->model()->rowCount(), 1);
    viewer->close();
}

TEST(DiagnosticsOpeners, RefuseWhatIsNotThere)
{
    // The name is not a registered connection, so the call throws before a dialog is built and
    // needs no database fixture.
    EXPECT_THROW(ShowSqlConsole(QStringLiteral("yok")), AppError);
    EXPECT_THROW(ShowDatasetViewer(nullptr), AppError);
}

} // namespace
