/*
 * Checks how a contract's allowance is split into year and month rows, summed, shown in report
 * tables and edited on the tab. BuildTranches creates the rows from the start and end dates,
 * RecomputeTranches carries the month amounts up into the totals, and the report tables are filled
 * from the result. The database tests compare stored rows as text, in the order they were
 * inserted. The last two work through the real grid models and cell editors, so they also cover
 * what is stored or refused while typing.
 */
#include "AllowanceTranches.h"
#include "AllowanceTranchesTab.h"
#include "DateHelpers.h"
#include "DbHelpers.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "ReportCall.h"
#include "SqlDataSetModel.h"
#include "SupplementaryScreenFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Both ends of a span count: from 15 March to the month's end is 31 - 15 + 1 = 17 days, and a span
// ending on 10 February has 10 days in that month. Months in between have their full length, so
// February gives 29 in 2024 and 28 in 2023.
TEST(AllowanceTranchesDays, WorkingDaysOfTheSpan)
{
    struct Case
    {
        QDate start, end;
        int year, month, days;
    } cases[] = {
        {{2024, 3, 15}, {2025, 2, 10}, 2024, 3, 17}, {{2024, 3, 15}, {2025, 2, 10}, 2025, 1, 31},
        {{2024, 3, 15}, {2025, 2, 10}, 2025, 2, 10}, {{2024, 6, 5}, {2024, 6, 20}, 2024, 6, 26},
        {{2023, 1, 1}, {2024, 12, 31}, 2024, 2, 29}, {{2023, 1, 1}, {2024, 12, 31}, 2023, 2, 28},
        {{2023, 1, 1}, {2024, 12, 31}, 2023, 4, 30},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WorkingDays(c.year, c.month, c.start, c.end), c.days) << c.year << "-" << c.month;
    EXPECT_EQ(TurkishMonthName(1), QStringLiteral("Ocak"));
    EXPECT_EQ(TurkishMonthName(8), QStringLiteral("Ağustos"));
    // A month number outside the calendar gives an empty name instead of failing.
    EXPECT_EQ(TurkishMonthName(13), QString());
}

class AllowanceTranchesTest : public SupplementaryScreen
{
protected:
    QStringList years() const
    {
        // trim_scale drops trailing zeros, so expected amounts can be written as "150" or "0.25"
        // whatever scale the column has.
        return rowsOf(QStringLiteral("SELECT YIL, trim_scale(YILLIK_ODENEK), "
                                     "trim_scale(KUMULATIF_ODENEK), DURUM FROM "
                                     "ODENEKDILIMLERI_YILLAR WHERE DOSYA_ID = :f ORDER BY ID"),
                      {{QStringLiteral(":f"), file}});
    }
    // "year.month|days|amount|cumulative|all years"
    QStringList months() const
    {
        return rowsOf(
            QStringLiteral("SELECT Y.YIL || '.' || A.AY, A.GUN_SAYISI, "
                           "trim_scale(A.AYLIK_ODENEK), trim_scale(A.KUMULATIF_ODENEK), "
                           "trim_scale(A.KUMULATIF_ODENEK_TUM_YILLAR) FROM "
                           "ODENEKDILIMLERI_AYLAR A JOIN ODENEKDILIMLERI_YILLAR Y ON Y.ID "
                           "= A.YIL_ID WHERE A.DOSYA_ID = :f ORDER BY A.ID"),
            {{QStringLiteral(":f"), file}});
    }
    void setMonth(int year, int month, const char *amount)
    {
        // Writes the month's amount alone. The totals stay as they were until BuildTranches or
        // RecomputeTranches runs. The amount travels as text and is cast to numeric, so it never
        // passes through a floating-point value.
        sql(QStringLiteral("UPDATE ODENEKDILIMLERI_AYLAR A SET AYLIK_ODENEK = :a::numeric FROM "
                           "ODENEKDILIMLERI_YILLAR Y WHERE Y.ID = A.YIL_ID AND Y.YIL = :y AND "
                           "A.AY = :m AND A.DOSYA_ID = :f"),
            {{QStringLiteral(":a"), QString::fromLatin1(amount)},
             {QStringLiteral(":y"), year},
             {QStringLiteral(":m"), month},
             {QStringLiteral(":f"), file}});
    }
};

TEST_F(AllowanceTranchesTest, BuildMakesTheSpansYearsAndMonthsAndALaterEndAppends)
{
    BuildTranches(file, {2024, 3, 15}, {2025, 2, 10});
    EXPECT_EQ(years(), (QStringList{QStringLiteral("2024|0|0|1"), QStringLiteral("2025|0|0|1")}));
    QStringList rows = months();
    // Ten months of 2024, March to December, and two of 2025. Asserted, because the rows are read
    // by index next.
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows.first(), QStringLiteral("2024.3|17|0|0|0"));
    EXPECT_EQ(rows.at(9), QStringLiteral("2024.12|31|0|0|0"));
    EXPECT_EQ(rows.at(10), QStringLiteral("2025.1|31|0|0|0"));
    EXPECT_EQ(rows.last(), QStringLiteral("2025.2|10|0|0|0"));

    setMonth(2025, 2, "40");
    BuildTranches(file, {2024, 3, 15}, {2025, 3, 20});
    rows = months();
    ASSERT_EQ(rows.size(), 13);
    // A later end updates the existing row: February grows from 10 to 28 days and keeps its 40,
    // and only March is appended. The totals of 40 show that building also recomputes.
    EXPECT_EQ(rows.at(11), QStringLiteral("2025.2|28|40|40|40"));
    EXPECT_EQ(rows.last(), QStringLiteral("2025.3|20|0|0|0"));

    BuildTranches(file, {2025, 1, 1}, {2024, 1, 1});
    // A start after the end changes nothing: no row is added and the existing 13 stay.
    EXPECT_EQ(months().size(), 13);
}

TEST_F(AllowanceTranchesTest, RecomputeSumsMonthsAndKeepsATypedYearWithoutMonths)
{
    BuildTranches(file, {2024, 10, 1}, {2025, 12, 31});
    // Three kinds of month are covered: with an amount, with zero, and an amount after a zero.
    setMonth(2024, 10, "100");
    setMonth(2024, 11, "0");
    setMonth(2024, 12, "50");
    sql(QStringLiteral("UPDATE ODENEKDILIMLERI_YILLAR SET YILLIK_ODENEK = 777 WHERE YIL = 2025"));
    RecomputeTranches(file);
    // November has no amount and shows 0 as its running totals, not October's 100. December
    // carries on from October: 100 + 50 = 150.
    EXPECT_EQ(months().mid(0, 3), (QStringList{QStringLiteral("2024.10|31|100|100|100"),
                                               QStringLiteral("2024.11|30|0|0|0"),
                                               QStringLiteral("2024.12|31|50|150|150")}));
    // 2024 becomes the sum of its months. 2025 has no month amounts, so the typed 777 survives,
    // but it does not enter the cumulative column.
    EXPECT_EQ(years(),
              (QStringList{QStringLiteral("2024|150|150|2"), QStringLiteral("2025|777|0|1")}));

    setMonth(2025, 1, "0.25");
    RecomputeTranches(file);
    // The first month amount in 2025 separates the two running totals: 0.25 within the year and
    // 150 + 0.25 over all years.
    EXPECT_EQ(months().at(3), QStringLiteral("2025.1|31|0.25|0.25|150.25"));
    // From now on the months decide, so 0.25 replaces the typed 777.
    EXPECT_EQ(years().last(), QStringLiteral("2025|0.25|150.25|2"));
}

TEST_F(AllowanceTranchesTest, ReportTablesHoldTenYearsAndEveryYearsMonths)
{
    // Touches eleven calendar years, one more than the cumulative table has room for.
    BuildTranches(file, {2020, 12, 1}, {2030, 1, 31});
    setMonth(2020, 12, "1000");
    RecomputeTranches(file);
    MemTable cumulative(CumulativeReportColumns());
    MemTable tranches(TrancheReportColumns());
    FillTrancheReport(file, QStringLiteral("Temizlik Hizmeti"), {2025, 1, 2}, cumulative, tranches);
    ASSERT_EQ(cumulative.rowCount(), 1);
    EXPECT_EQ(cumulative.value(0, QStringLiteral("ISIN_ADI")), QStringLiteral("Temizlik Hizmeti"));
    EXPECT_EQ(cumulative.value(0, QStringLiteral("TARIH")), QStringLiteral("02.01.2025"));
    // The tenth and last year column is 2029, so 2030 appears in the other table alone.
    EXPECT_EQ(cumulative.value(0, QStringLiteral("YIL10")), QStringLiteral("2029"));
    EXPECT_EQ(cumulative.value(0, QStringLiteral("YILLIK1")), QStringLiteral("1.000,00 TL"));
    EXPECT_EQ(cumulative.value(0, QStringLiteral("KUMULATIF1")), QStringLiteral("1.000,00 TL"));
    // One row for each year, so 2030 is row 10 counting from 0.
    ASSERT_EQ(tranches.rowCount(), 11);
    EXPECT_EQ(tranches.value(10, QStringLiteral("YIL")), QStringLiteral("2030"));
    EXPECT_EQ(tranches.value(10, QStringLiteral("GUNSAYISI1")), QStringLiteral("31"));
    // The span ends in January 2030, so later months stay null and are not filled with 0.
    EXPECT_TRUE(tranches.value(10, QStringLiteral("GUNSAYISI2")).isNull());
    // Columns go by calendar month: December is in the twelfth, although it is the first month of
    // the span.
    EXPECT_EQ(tranches.value(0, QStringLiteral("AYLIK12")), QStringLiteral("1.000,00 TL"));
}

TEST_F(AllowanceTranchesTest, TabStoresATypedMonthAtOnceDeletesYearsWithMonthsAndPrints)
{
    sql(QStringLiteral("UPDATE DOSYA SET ISE_BASLAMA_TARIHI = '2024-06-05', IS_BITIS_TARIHI = "
                       "'2024-07-20'"));
    // The session read the file before the dates were changed, so it is opened again ahead of the
    // screen.
    dm->OpenDosya(file);
    dm->SelectHakedis(payment);
    auto form = screen(TFrmEkUygulamalar::PageOdenekDilimleri);
    AllowanceTranchesTab &tab = *form->tranches;
    EXPECT_TRUE(form->PC->isTabEnabled(TFrmEkUygulamalar::PageOdenekDilimleri));
    // Opening the page built the months by itself: June and July 2024.
    ASSERT_EQ(tab.qOdenekAylar->recordCount(), 2);
    auto *model = qobject_cast<SqlDataSetModel *>(tab.gvAylar->model());
    const int amount = tab.qOdenekAylar->fieldIndex(QStringLiteral("AYLIK_ODENEK"));
    const int days = tab.qOdenekAylar->fieldIndex(QStringLiteral("GUN_SAYISI"));
    EXPECT_FALSE(model->flags(model->index(0, days)) & Qt::ItemIsEditable);
    // Goes through the grid's model as a finished cell edit would. No save follows, yet the month
    // and its year's total must already be in the database.
    ASSERT_TRUE(model->setData(model->index(1, amount), 250));
    EXPECT_EQ(months(), (QStringList{QStringLiteral("2024.6|26|0|0|0"),
                                     QStringLiteral("2024.7|20|250|250|250")}));
    EXPECT_EQ(years(), QStringList{QStringLiteral("2024|250|250|2")});
    EXPECT_EQ(tab.qOdenekAylar->asString(QStringLiteral("AY_ADI")), QStringLiteral("Temmuz"));

    tab.appendYear();
    auto *yearModel = qobject_cast<SqlDataSetModel *>(tab.gvYillar->model());
    const int yearly = tab.qOdenekYillar->fieldIndex(QStringLiteral("YILLIK_ODENEK"));
    // The new row has no year yet, so entering an amount must bring the message that a year is
    // required.
    yearModel->setData(yearModel->index(tab.qOdenekYillar->currentRow(), yearly), 5);
    EXPECT_EQ(dialogs.texts(), QStringList{kYearRequired});

    form->PC->setCurrentIndex(TFrmEkUygulamalar::PageOdenekDilimleri);
    EXPECT_EQ(printedKeys(*form), QStringList{QStringLiteral("FrmEkUygulamalar")});
    EXPECT_EQ(gReportValues.ReportSelection, 8);
    EXPECT_EQ(tab.qOdenekDilimleri->value(0, QStringLiteral("AYLIK7")),
              QStringLiteral("250,00 TL"));

    // Drops the year row refused above, so that the delete meets the stored 2024 row.
    CancelIfEditing(*tab.qOdenekYillar);
    tab.qOdenekYillar->first();
    tab.deleteYear();
    EXPECT_TRUE(years().isEmpty());
    // The months belong to their year and go with it.
    EXPECT_TRUE(months().isEmpty());
}

// A month outside the span is added by hand: under a year only, and stored
// once its name is chosen in the row.
TEST_F(AllowanceTranchesTest, AMonthIsAddedByHandUnderTheCurrentYear)
{
    // With the start after the end no years are built, which gives the empty page needed for the
    // first refusal.
    sql(QStringLiteral("UPDATE DOSYA SET ISE_BASLAMA_TARIHI = '2025-01-01', IS_BITIS_TARIHI = "
                       "'2024-01-01'"));
    dm->OpenDosya(file);
    dm->SelectHakedis(payment);
    auto form = screen(TFrmEkUygulamalar::PageOdenekDilimleri);
    AllowanceTranchesTab &tab = *form->tranches;
    tab.BtnAyEkle->click();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Öncelikle Yıl değerlerini girmelisiniz!")});
    EXPECT_TRUE(months().isEmpty());
    // The first screen is closed before the dates change; the second one then builds its rows from
    // the new span.
    form.reset();

    sql(QStringLiteral("UPDATE DOSYA SET ISE_BASLAMA_TARIHI = '2024-06-05', IS_BITIS_TARIHI = "
                       "'2024-07-20'"));
    dm->OpenDosya(file);
    form = screen(TFrmEkUygulamalar::PageOdenekDilimleri);
    // The user's window is shown and active: the cell editors take the focus.
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    AllowanceTranchesTab &filled = *form->tranches;
    filled.BtnAyEkle->click();
    QAbstractItemModel *model = filled.gvAylar->model();
    const int row = filled.qOdenekAylar->currentRow();
    const QModelIndex amount =
        model->index(row, filled.qOdenekAylar->fieldIndex(QStringLiteral("AYLIK_ODENEK")));
    const QModelIndex month =
        model->index(row, filled.qOdenekAylar->fieldIndex(QStringLiteral("AY")));
    // The month can be chosen while the row is new; the last check of this test is the
    // counterpart.
    ASSERT_TRUE(model->flags(month) & Qt::ItemIsEditable);
    // The amount cell opens the shared amount editor: F2, the keys over its
    // "0,00", Enter.
    TypeIntoCell(filled.gvAylar, amount, QStringLiteral("300"));
    // The amount came first, so storing the row is refused for want of a month. The first message
    // is still from the closed screen.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Öncelikle Yıl değerlerini girmelisiniz!"),
                           QStringLiteral("Ay değerini girmelisiniz!")}))
        << dialogs.texts().join(QLatin1Char('|')).toStdString();
    // The refused row must stay open with its 300, as the next step completes it.
    EXPECT_TRUE(filled.qOdenekAylar->isEditing());
    EXPECT_EQ(months().size(), 2);

    // The month cell opens its list of names: "A" picks Ağustos, the first
    // month with an A, and Enter leaves it.
    filled.gvAylar->setCurrentIndex(month);
    filled.gvAylar->setFocus();
    QTest::keyClick(filled.gvAylar, Qt::Key_F2);
    // The list exists only while the cell is being edited, as a child of the grid's viewport, so
    // it is looked up after F2.
    auto *names = filled.gvAylar->viewport()->findChild<QComboBox *>(QStringLiteral("cbAyAdi"));
    ASSERT_NE(names, nullptr);
    TypeText(names, QStringLiteral("A"));
    QTest::keyClick(names, Qt::Key_Return);
    // Lets the events left by closing the editor run before the database is read.
    QCoreApplication::processEvents();
    // The 300 typed earlier is stored along with the month. A month added by hand gets no day
    // count, hence the "-".
    EXPECT_EQ(months(),
              (QStringList{QStringLiteral("2024.6|26|0|0|0"), QStringLiteral("2024.7|20|0|0|0"),
                           QStringLiteral("2024.8|-|300|300|300")}))
        << months().join(QLatin1Char(' ')).toStdString();
    // The hand-made month enters the year's total like the built ones.
    EXPECT_EQ(years(), QStringList{QStringLiteral("2024|300|300|2")});
    // The stored month's name is no longer a choice.
    EXPECT_FALSE(model->flags(model->index(filled.qOdenekAylar->currentRow(), month.column())) &
                 Qt::ItemIsEditable);
}

} // namespace
