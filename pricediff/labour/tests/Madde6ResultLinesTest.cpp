/*
 * Checks, on in-memory tables and without a database, how the result lines of a Madde 6 item are
 * chosen and filled. A unit page and a staff type select a list of line descriptions, each with a
 * caption and the names of the columns it reads. FillMadde6Lines then turns that list and a
 * routine's result into the rows a page shows. The tests follow the same path: first the choice of
 * page, then the captions, then the values, including results that lack a row or some columns.
 */
#include "Madde6ResultLines.h"

#include "MemTable.h"

#include <gtest/gtest.h>

namespace {

// Comparing whole caption lists checks the text, the order and the number of lines at once.
QStringList captions(const QList<Madde6Line> &lines)
{
    QStringList out;
    for (const Madde6Line &line : lines)
        out << line.caption;
    return out;
}

TEST(Madde6ResultLines, StaffKindsChooseTheirPage)
{
    // Staff type 2 gets page 1 on the daily and holiday-hourly units, where types 0 and 1 share
    // page 0 if listed, but page 2 on the surplus-day and monthly units, where disabled staff can
    // have a page of their own.
    const struct
    {
        LabourPage page;
        int staffType;
        // -1 means that no page fits; staff types 3 and -1 must give it instead of falling back to
        // page 0.
        int staffPage;
    } cases[] = {
        {LabourPage::Daily, 0, 0},         {LabourPage::Daily, 1, 0},
        {LabourPage::Daily, 2, 1},         {LabourPage::Hourly, 1, 0},
        {LabourPage::HolidayHourly, 2, 1}, {LabourPage::SurplusDay, 1, 1},
        {LabourPage::SurplusDay, 2, 2},    {LabourPage::Monthly, 2, 2},
        {LabourPage::Daily, 3, -1},        {LabourPage::SurplusDay, -1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Madde6StaffPage(c.page, c.staffType), c.staffPage)
            << static_cast<int>(c.page) << " " << c.staffType;
}

// Disabled staff pay unemployment on the minimum-wage share apart: their
// surplus-day page splits the premium base and shows both unemployment parts;
// the retired page has only the support and short-term premiums.
TEST(Madde6ResultLines, SurplusDayLinesPerStaffKind)
{
    // The arguments 1 and 8 are the disabled staff type and the surplus-day kind. Skipping seven
    // lines starts the comparison at line h, and with the empty last argument line h2 keeps its
    // own %22,5.
    const QList<Madde6Line> disabled = Madde6UnitLines(LabourPage::SurplusDay, 1, 8, {});
    EXPECT_EQ(captions(disabled).mid(7),
              (QStringList{QStringLiteral("h- Prime Esas Toplam Kazanç"),
                           QStringLiteral("h1- %2 Prime Esas Toplam Kazanç"),
                           QStringLiteral("h2- %22,5 Prime Esas Toplam Kazanç"),
                           QStringLiteral("ı- SGK İşveren Maliyeti"),
                           QStringLiteral("ı1- Genel Sağlık ve Sigorta Primi"),
                           QStringLiteral("ı2- Malülük Yaşlılık Ölüm Sig. Primi"),
                           QStringLiteral("ı3- Kısa Vadeli Sigorta Risk Prim Oranı"),
                           QStringLiteral("ı4- İşveren İşsizlik Primi"),
                           QStringLiteral("ı5- İşveren İşsizlik Primi (%2 Prime Esas)"),
                           QStringLiteral("i- Artık Gün Toplam Maliyeti"),
                           QStringLiteral("j- Artık Gün Birim Fiyatı")}));
    // Index 10 is the seven skipped lines plus three, the employer cost caption that stands above
    // its parts ı1 to ı5.
    EXPECT_TRUE(disabled[10].heading());
    // Retired staff have no h1 and h2, so the employer cost heading moves up to directly after
    // line h.
    EXPECT_EQ(captions(Madde6UnitLines(LabourPage::SurplusDay, 2, 8, {})).mid(7),
              (QStringList{QStringLiteral("h- Prime Esas Toplam Kazanç"),
                           QStringLiteral("ı- SGK İşveren Maliyeti"),
                           QStringLiteral("ı1- Sosyal Güvenlik Destek Primi"),
                           QStringLiteral("ı2- Kısa Vadeli Sigorta Risk Prim Oranı"),
                           QStringLiteral("i- Artık Gün Toplam Maliyeti"),
                           QStringLiteral("j- Artık Gün Birim Fiyatı")}));
}

TEST(Madde6ResultLines, LinesReadTheirColumnsOrStandAloneWithoutAResult)
{
    const QList<Madde6Line> spec = Madde6UnitLines(LabourPage::SurplusDay, 1, 8, {});
    // The routine's result has every column the lines read.
    QStringList columns;
    // A column can serve two lines or both sides of one line, as the meal amount does, and a line
    // may leave a column name empty; hence the two conditions.
    for (const Madde6Line &line : spec)
        for (const QString &column :
             {line.baseColumn, line.currentColumn, line.baseRateColumn, line.currentRateColumn})
            if (!column.isEmpty() && !columns.contains(column))
                columns << column;
    MemTable result(columns);
    MemTable &lines = *NewMadde6LinesTable(QStringLiteral("mLines"), &result);
    // The result has columns but no row yet. The lines must still appear with their captions, so
    // that the page keeps its shape before anything is computed.
    FillMadde6Lines(lines, spec, result);
    ASSERT_EQ(lines.rowCount(), spec.size());
    EXPECT_EQ(lines.value(4, QStringLiteral("TANIM")).toString(),
              QStringLiteral("e- Yemek Bedeli Toplamı"));
    // The value is null, not 0, so an absent result cannot be taken for a computed zero.
    EXPECT_TRUE(lines.value(4, QStringLiteral("TEMEL")).isNull());

    // Only three columns are given values, partly as text and partly as a number; both kinds must
    // arrive as Decimal.
    result.appendRow({{QStringLiteral("T_PRIME_ESAS_USTU"), QStringLiteral("1000.005")},
                      {QStringLiteral("G_PRIME_ESAS_USTU"), 1500},
                      {QStringLiteral("YEMEK_TUTARI"), QStringLiteral("312.5")}});
    FillMadde6Lines(lines, spec, result);
    // Filling the same table again replaces its rows; appending would double the count.
    ASSERT_EQ(lines.rowCount(), spec.size());
    // The meal of the surplus days is the same in both months.
    EXPECT_EQ(lines.value(4, QStringLiteral("TEMEL")).value<Decimal>(),
              *Decimal::parse(QStringLiteral("312.5")));
    EXPECT_EQ(lines.value(4, QStringLiteral("GUNCEL")).value<Decimal>(),
              *Decimal::parse(QStringLiteral("312.5")));
    // Row 9 is line h2, the base above the minimum-wage share. The third decimal of 1000.005 must
    // survive, so filling does not round.
    EXPECT_EQ(lines.value(9, QStringLiteral("TEMEL")).value<Decimal>(),
              *Decimal::parse(QStringLiteral("1000.005")));
    EXPECT_EQ(lines.value(9, QStringLiteral("GUNCEL")).value<Decimal>(), Decimal(1500));
    // The appended row carries no rate for this line, so its rate cell stays null.
    EXPECT_TRUE(lines.value(9, QStringLiteral("TEMEL_ORAN")).isNull());
}

// The hour routine returns no premium-base split and its premium cost only
// as the four amounts: the split stays empty, the cost is their sum on the
// side that has all four.
TEST(Madde6ResultLines, TheDisabledHourlyPageSumsItsPremiumCost)
{
    const QList<Madde6Line> spec = Madde6DisabledUnitLines(LabourPage::Hourly);
    // The result gets nothing but the premium amounts of both sides, so filling must also cope
    // with lines whose columns do not exist in it.
    QStringList columns = Madde6UnitPremiumCostColumns(QStringLiteral("T")) +
                          Madde6UnitPremiumCostColumns(QStringLiteral("G"));
    MemTable result(columns);
    QVariantMap row;
    // The tender side has all four amounts, the payment side just one. They are given as text,
    // which keeps the decimals exact.
    for (const auto &[column, amount] : {std::pair{"T_KISA_VADELI_TUTAR", "1.97"},
                                         std::pair{"T_ISSIZLIK_TUTAR", "1.97"},
                                         std::pair{"T_MAL_YAS_OLUM_TUTAR", "10.82"},
                                         std::pair{"T_GENEL_SAGLIK_TUTAR", "7.38"},
                                         std::pair{"G_KISA_VADELI_TUTAR", "2.93"}})
        row.insert(QLatin1String(column), QString::fromLatin1(amount));
    result.appendRow(row);
    MemTable &lines = *NewMadde6LinesTable(QStringLiteral("mLines"), &result);
    FillMadde6Lines(lines, spec, result);
    ASSERT_EQ(lines.rowCount(), 11);
    EXPECT_EQ(lines.value(3, QStringLiteral("TANIM")).toString(),
              QStringLiteral("d- %2 Prime Esas Kazanç"));
    // The line is listed although its column is absent from the result, and its value is null.
    EXPECT_TRUE(lines.value(3, QStringLiteral("TEMEL")).isNull());
    EXPECT_EQ(lines.value(9, QStringLiteral("TANIM")).toString(),
              QStringLiteral("i- SGK Prim Maliyeti Toplamı"));
    // 1.97 + 1.97 + 10.82 + 7.38 = 22.14.
    EXPECT_EQ(lines.value(9, QStringLiteral("TEMEL")).value<Decimal>(),
              *Decimal::parse(QStringLiteral("22.14")));
    // With one of four amounts present the sum stays null; showing 2.93 would pass a part off as
    // the whole premium cost.
    EXPECT_TRUE(lines.value(9, QStringLiteral("GUNCEL")).isNull());
}

} // namespace
