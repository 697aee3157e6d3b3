/*
 * These tests drive the real summary screen by keyboard against a database file with one priced
 * item, and check both what the grid shows and what lands in the payment's columns. The fixture
 * seeds the file, open() shows the form, typeInto() edits a cell as a user would, and red() and
 * stored() read the two sides of the result. Tests seed rows by SQL before opening the form,
 * because the form reads them while it is built. Global flags and the report engine are shared by
 * the whole process, so a test that changes them has to see them put back.
 */
#include "MemTable.h"
#include "QuantityFixture.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "TFrmHakedisOzeti.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// The summary screen on the service file of the payment tests, with the
// index-formula article: the first payment's item priced 100.00 with 12
// units, so its period amount is 1,200.00.
class SummaryScreenTest : public QuantityFixture
{
protected:
    // The base set-up has to come first, since the statements below use the file and payment it
    // provides. 12 units at 100 give the computed amount of 1,200.00, and 1.054321 is the
    // coefficient the tests expect in F_F_KATSAYI.
    void SetUp() override
    {
        QuantityFixture::SetUp();
        const int work = item(QStringLiteral("H1"), 3, QStringLiteral("BIRIM_FIYATI, KDV"),
                              QStringLiteral("100, 20"));
        row(payment, work, QStringLiteral("TOPLAM_MIKTAR = 12"));
        sql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_MADDE = 1 WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FF_KATSAYI = 1.054321 WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
        reopen();
        // A file whose coefficients carry six decimals.
        gDosyaDecimalFFKat = 6;
    }

    void TearDown() override
    {
        // The flag is a process-wide global, so without this reset the communications test would
        // change how later tests see their coefficients.
        gElektronikHaberlesme = false;
        QuantityFixture::TearDown();
    }

    // Uses show() and not exec(), so the test carries on while the form is open. Activating the
    // window matters because typeInto() finds the cell editor through QApplication::focusWidget(),
    // which needs an active window.
    std::unique_ptr<TFrmHakedisOzeti> open() const
    {
        auto form = std::make_unique<TFrmHakedisOzeti>();
        form->show();
        QApplication::setActiveWindow(form.get());
        return form;
    }

    // Looks the column up by name in vtHakedisOzeti and uses that number in the grid's model, so
    // it relies on both having the same column order.
    static QModelIndex cell(TFrmHakedisOzeti &form, int row, const char *column)
    {
        return form.vtHakedisOzetiGrid->model()->index(
            row, form.vtHakedisOzeti->columnIndex(QLatin1String(column)));
    }

    // Types into the cell as a user does: F2, the figure, Return. False when
    // the cell opens no editor.
    static bool typeInto(TFrmHakedisOzeti &form, int row, const char *column, const QString &keys)
    {
        QTableView *grid = form.vtHakedisOzetiGrid;
        grid->setFocus();
        grid->setCurrentIndex(cell(form, row, column));
        QTest::keyClick(grid, Qt::Key_F2);
        // An opened editor takes the focus. If the focus is still on the grid, or nowhere, the
        // cell refused editing and nothing is typed.
        QWidget *editor = QApplication::focusWidget();
        if (!editor || editor == grid)
            return false;
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->selectAll();
        // The old text is selected and deleted first, so an empty keys string really empties the
        // cell and does not leave the old figure in place.
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's stock item delegates commit on Return through a queued call, so the typed value
        // reaches the model only once pending events are processed.
        QApplication::processEvents();
        return true;
    }

    // A cell with no colour of its own returns an invalid QColor, which differs from red, so the
    // check is false for it.
    static bool red(TFrmHakedisOzeti &form, int row, const char *column)
    {
        return cell(form, row, column).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red);
    }

    // Casting to text in the database shows the column's own scale, so 1234.56 comes back as
    // 1234.5600. An empty column gives the word NULL, which can't be mistaken for a zero or an
    // empty string.
    QString stored(const char *column) const
    {
        return scalar(QStringLiteral("SELECT coalesce(%1::text, 'NULL') FROM DOSYA_HAKEDIS WHERE "
                                     "HAKEDIS_ID = :h")
                          .arg(QLatin1String(column)),
                      {{QStringLiteral(":h"), payment}})
            .toString();
    }
};

// Walks one override through its life: 1234,56 differs from the computed 1.200,00 and is stored,
// 1200,00 equals it and clears the column again, and an empty entry clears the coefficient. The
// coefficient's override must survive the change to the amount beside it.
TEST_F(SummaryScreenTest, TypedFigureIsKeptRedUntilTheComputedOneIsTypedBack)
{
    ScriptedDialogs dialogs;
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Hakediş Özeti"));
    ASSERT_EQ(form->vtHakedisOzeti->rowCount(), 1);
    EXPECT_EQ(cell(*form, 0, "HAKEDIS_TUTARI").data().toString(), QStringLiteral("1.200,00"));
    EXPECT_EQ(cell(*form, 0, "F_F_KATSAYI").data().toString(), QStringLiteral("1,054321"));

    // Nothing is typed before manual entry is switched on.
    EXPECT_FALSE(typeInto(*form, 0, "HAKEDIS_TUTARI", QStringLiteral("1234,56")));
    form->AcElleGiris->trigger();
    EXPECT_FALSE(typeInto(*form, 0, "HAKEDIS_NO", QStringLiteral("9")));
    ASSERT_TRUE(typeInto(*form, 0, "HAKEDIS_TUTARI", QStringLiteral("1234,56")));
    EXPECT_EQ(stored("OZT_HAKEDIS_TUTARI"), QStringLiteral("1234.5600"));
    EXPECT_TRUE(red(*form, 0, "HAKEDIS_TUTARI"));
    EXPECT_FALSE(red(*form, 0, "F_F_KATSAYI"));
    EXPECT_TRUE(form->LblElleGiris->isVisible());
    EXPECT_EQ(form->LblElleGiris->text(),
              QStringLiteral("Elle Giriş Yapılan Alanlar Kırmızı Yazı Fontuyla Belirtilmiştir !"));

    ASSERT_TRUE(typeInto(*form, 0, "F_F_KATSAYI", QStringLiteral("1,123456")));
    EXPECT_EQ(stored("OZT_F_F_KATSAYI"), QStringLiteral("1.12345600"));
    ASSERT_TRUE(typeInto(*form, 0, "HAKEDIS_TUTARI", QStringLiteral("1200,00")));
    EXPECT_EQ(stored("OZT_HAKEDIS_TUTARI"), QStringLiteral("NULL"));
    EXPECT_EQ(stored("OZT_F_F_KATSAYI"), QStringLiteral("1.12345600"));
    ASSERT_TRUE(typeInto(*form, 0, "F_F_KATSAYI", QString()));
    EXPECT_EQ(stored("OZT_F_F_KATSAYI"), QStringLiteral("NULL"));
    // The first form is destroyed before the next opens, so the second one can only show what was
    // saved in the payment.
    form.reset();

    auto again = open();
    EXPECT_FALSE(red(*again, 0, "HAKEDIS_TUTARI"));
    EXPECT_FALSE(again->LblElleGiris->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SummaryScreenTest, RefreshDropsTheOverridesAndLockedRowsStayReadOnly)
{
    // The overrides are written straight to the table, so the red cell proves that the form picks
    // up stored overrides on opening, not just those typed in it.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET OZT_HAKEDIS_TUTARI = 1500, OZT_MAHSUP_AVANS = 10 "
                       "WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    ScriptedDialogs dialogs;
    auto form = open();
    EXPECT_TRUE(red(*form, 0, "HAKEDIS_TUTARI"));
    EXPECT_TRUE(form->LblElleGiris->isVisible());
    form->AcTazele->trigger();
    EXPECT_EQ(stored("OZT_HAKEDIS_TUTARI") + stored("OZT_MAHSUP_AVANS"), QStringLiteral("NULLNULL"));
    EXPECT_EQ(cell(*form, 0, "HAKEDIS_TUTARI").data().toString(), QStringLiteral("1.200,00"));
    EXPECT_FALSE(red(*form, 0, "HAKEDIS_TUTARI"));
    EXPECT_FALSE(form->LblElleGiris->isVisible());
    form.reset();

    // The quantity still gives 1,200.00, but a locked payment shows its stored 900. Its override
    // of 10 must outlast a refresh.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1, HAKEDIS_TUTARI = 900, "
                       "OZT_MAHSUP_AVANS = 10 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    auto locked = open();
    locked->AcElleGiris->trigger();
    EXPECT_FALSE(typeInto(*locked, 0, "HAKEDIS_TUTARI", QStringLiteral("1")));
    locked->AcTazele->trigger();
    EXPECT_EQ(stored("OZT_MAHSUP_AVANS"), QStringLiteral("10.0000"));
    EXPECT_EQ(cell(*locked, 0, "HAKEDIS_TUTARI").data().toString(), QStringLiteral("900,00"));
}

TEST_F(SummaryScreenTest, CommunicationsFilesShowNoCoefficient)
{
    const int locked =
        addPayment(QStringLiteral("00"), QStringLiteral("2023-12-01"), QStringLiteral("2023-12-31"));
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1, FF_KATSAYI = 1.07 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), locked}});
    // Must be set before open(), because the coefficients are checked straight after it with no
    // refresh in between.
    gElektronikHaberlesme = true;
    ScriptedDialogs dialogs;
    auto form = open();
    ASSERT_EQ(form->vtHakedisOzeti->rowCount(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(cell(*form, row, "F_F_KATSAYI").data().toString(), QStringLiteral("0,000000"));
    form->AcElleGiris->trigger();
    EXPECT_FALSE(typeInto(*form, 1, "F_F_KATSAYI", QStringLiteral("1,1")));
    // The unlocked payment's 1.054321 has been overwritten with 0 in the table, while the locked
    // one only displays zero and keeps its 1.07.
    EXPECT_EQ(stored("FF_KATSAYI"), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FF_KATSAYI::text FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), locked}})
                  .toString(),
              QStringLiteral("1.07"));
}

// "Yazdır" hands the summary reports, "Diğer Rapolar" the other ones, to the
// report engine, which reads the screen's rows; with manual entry on, the
// list is read again first.
TEST_F(SummaryScreenTest, PrintActionsHandTheListToTheReports)
{
    struct Call
    {
        QString formKey;
        bool printAll;
        bool otherReports;
        QString amount;
    };
    QList<Call> calls;
    // Filled in after the form exists. The engine callback reads it only when a print action is
    // triggered, which happens later.
    TFrmHakedisOzeti *screen = nullptr;
    SetReportEngine({[&](const QString &formKey, bool printAll) {
                         calls.append({formKey, printAll, gReportValues.SummaryOtherReports,
                                       Decimal::fromVariant(screen->QHakedisOzeti->value(
                                                                QStringLiteral("HAKEDIS_TUTARI")))
                                           .value_or(Decimal())
                                           .toString(2)});
                     },
                     [] { return false; }});
    ScriptedDialogs dialogs;
    auto form = open();
    screen = form.get();
    form->AcYazdir->trigger();
    // Changes the amount behind the open screen. The second call can report 1300.00 and not
    // 1200.00 only if the list was read again before printing.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET OZT_HAKEDIS_TUTARI = 1300 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    form->AcElleGiris->trigger();
    form->AcDigerRaporlar->trigger();
    // The engine's callback captures locals of this test by reference, so it is removed before the
    // first ASSERT that could leave the test early.
    SetReportEngine({});
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].formKey, QStringLiteral("FrmHakedisOzeti"));
    EXPECT_FALSE(calls[0].printAll);
    EXPECT_FALSE(calls[0].otherReports);
    EXPECT_EQ(calls[0].amount, QStringLiteral("1200.00"));
    EXPECT_TRUE(calls[1].otherReports);
    EXPECT_EQ(calls[1].amount, QStringLiteral("1300.00"));
    // The flag that tells the two print actions apart holds only during the call, so a later print
    // doesn't inherit it.
    EXPECT_FALSE(gReportValues.SummaryOtherReports);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SummaryScreenTest, SilentOpeningBuildsTheListWithoutShowingIt)
{
    ScriptedDialogs dialogs;
    ShowHakedisOzeti(true);
    // The silent call returns nothing, so the form is found among the application's top-level
    // widgets by its object name.
    auto *form = qobject_cast<TFrmHakedisOzeti *>(
        QApplication::topLevelWidgets().isEmpty() ? nullptr : [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("FrmHakedisOzeti"))
                    return w;
            return static_cast<QWidget *>(nullptr);
        }());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->QHakedisOzeti->recordCount(), 1);
    EXPECT_EQ(form->findChild<SqlDataSet *>(QStringLiteral("QHakedisOzeti")), form->QHakedisOzeti);
    // A silently opened form is left to its user to free, which here is the test.
    delete form;
}

} // namespace
