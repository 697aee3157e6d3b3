/*
 * Takes a MemTable through filling, sorting, filtering, editing and clearing, with a model tester
 * watching each step. The steps build on one another: row numbers mean visible rows in the current
 * order, so moving a sort or filter changes what the later lines address.
 */
#include "MemTable.h"
#include "AppError.h"

#include <QAbstractItemModelTester>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// The text must be a valid number, since the parse result is used unchecked.
Decimal dec(const char16_t *text)
{
    return *Decimal::parse(QStringView(text));
}

QStringList column(const MemTable &t, const QString &name)
{
    QStringList values;
    for (int row = 0; row < t.rowCount(); ++row)
        values << t.row(row).asString(name);
    return values;
}

} // namespace

TEST(MemTableTest, FillSortFilterAndSumUnderTheModelTester)
{
    MemTable t({QStringLiteral("KODU"), QStringLiteral("TUTAR"), QStringLiteral("TARIH")});
    QAbstractItemModelTester tester(&t, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QString kodu = QStringLiteral("KODU"), tutar = QStringLiteral("tutar");
    t.appendRow({{kodu, QStringLiteral("ışık")}, {tutar, QVariant::fromValue(dec(u"10.10"))}});
    t.appendRow({{kodu, QStringLiteral("çay")}, {tutar, QVariant::fromValue(dec(u"9.5"))}});
    // A plain int sorts and adds up with the Decimals: 10.10 + 9.5 + 100 = 119.6, and the row
    // without a TUTAR adds nothing.
    t.appendRow({{kodu, QStringLiteral("armut")}, {tutar, 100}});
    t.appendRow({{kodu, QStringLiteral("boş")}});
    EXPECT_THROW(t.appendRow({{QStringLiteral("YOK"), 1}}), AppError);

    t.sortBy(tutar);
    EXPECT_THAT(column(t, kodu), ElementsAre("boş", "çay", "ışık", "armut"))
        << "NULL first, then by exact value";
    t.sortBy(tutar, Qt::DescendingOrder);
    EXPECT_THAT(column(t, kodu), ElementsAre("armut", "ışık", "çay", "boş"));
    EXPECT_EQ(t.sum(tutar), dec(u"119.6"));

    // The NULL row passes because it reads as less than 50.
    t.setFilter(
        [](const MemRow &row) { return row.asDecimal(QStringLiteral("TUTAR")) < Decimal(50); });
    EXPECT_THAT(column(t, kodu), ElementsAre("ışık", "çay", "boş"));
    EXPECT_EQ(t.sum(tutar), dec(u"19.6"));
    // Visible row 1 is çay, which leaves the table itself and stays gone after clearFilter().
    t.removeRow(1);
    t.setValue(0, tutar, QVariant::fromValue(dec(u"1.25")));
    t.clearFilter();
    EXPECT_THAT(column(t, kodu), ElementsAre("armut", "ışık", "boş"));
    EXPECT_EQ(t.data(t.index(1, 1)).toString(), QStringLiteral("1.25"));
    EXPECT_EQ(t.data(t.index(1, 1), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));

    t.setDisplayFormat(tutar, [](const QVariant &v) { return fieldToDecimal(v).toString(2); });
    EXPECT_EQ(t.data(t.index(0, 1)).toString(), QStringLiteral("100.00"));
    EXPECT_TRUE(t.setData(t.index(2, 0), QStringLiteral("dolu")));
    EXPECT_EQ(t.value(2, kodu), QStringLiteral("dolu"));
    t.clear();
    EXPECT_EQ(t.rowCount(), 0);
}
