/*
 * Parses filter texts and applies them to small in-memory report rows, with no database behind
 * them. passes() parses and matches in one call, while the refusal test calls parse alone, which
 * shows that a malformed text already fails before there is a row to look at.
 */
#include "ReportFilter.h"
#include "AppError.h"

#include <QVariantMap>
#include <gtest/gtest.h>

namespace {

bool passes(const QString &filter, const QVariantMap &row)
{
    return ReportFilter::parse(filter).matches(
        [&row](const QString &field) { return row.value(field); });
}

// The cases lean on details of this row: the capital in Ek for case-sensitive equality, a dot on
// both sides of each option tag so that .P03N. cannot match inside .P03FM., and the apostrophe for
// the doubled quote.
const QVariantMap kRow = {{QStringLiteral("RAPOR_NO"), QStringLiteral("PUANTAJ_3_Ek")},
                          {QStringLiteral("RAPOR_OPT"), QStringLiteral(".P03FM..ELK.")},
                          {QStringLiteral("RAPOR_ADI"), QStringLiteral("Araç O'Neil Eksik")}};

} // namespace

TEST(ReportFilter, ExpressionsOverTheReportRow)
{
    struct Case
    {
        const char *filter;
        bool passes;
    };
    // The two precedence cases differ only in brackets: true OR (false AND false) is true, while
    // (true OR false) AND false is false.
    const Case cases[] = {
        {"", true},
        {"   ", true},
        {"1=1", true},
        {"RAPOR_NO = 'PUANTAJ_3_Ek'", true},
        {"RAPOR_NO = 'puantaj_3_ek'", false},
        {"RAPOR_NO <> 'PUANTAJ_3'", true},
        {"RAPOR_NO LIKE 'PUANTAJ_3%'", true},
        {"RAPOR_NO LIKE 'PUANTAJ_3'", false},
        {"RAPOR_NO LIKE '%3%E%'", true},
        {"RAPOR_NO LIKE '%%Ek'", true},
        {"RAPOR_NO LIKE '%Ek%x'", false},
        {"RAPOR_OPT NOT LIKE '%.ELK.%'", false},
        {"NOT RAPOR_OPT LIKE '%.ELK.%'", false},
        {"NOT NOT RAPOR_OPT LIKE '%.ELK.%'", true},
        {"RAPOR_ADI LIKE '%O''Neil%'", true},
        {"RAPOR_NO like 'PUANTAJ%' and not RAPOR_ADI like '%Saatlik%'", true},
        {"RAPOR_NO = 'X' OR RAPOR_NO = 'Y' OR RAPOR_OPT LIKE '%.P03FM.%'", true},
        // AND binds tighter than OR.
        {"RAPOR_NO = 'PUANTAJ_3_Ek' OR RAPOR_NO = 'X' AND RAPOR_NO = 'Y'", true},
        {"(RAPOR_NO = 'PUANTAJ_3_Ek' OR RAPOR_NO = 'X') AND RAPOR_NO = 'Y'", false},
        {"((1=1) AND ((RAPOR_NO LIKE 'PUANTAJ_3%') AND (RAPOR_OPT LIKE '%.P03FM.%'))) AND "
         "(NOT (RAPOR_ADI NOT LIKE '%Eksik%'))",
         true},
        {"((1=1) AND ((RAPOR_NO LIKE 'PUANTAJ_3%') AND (RAPOR_OPT LIKE '%.P03N.%')))", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(passes(QString::fromUtf8(c.filter), kRow), c.passes) << c.filter;
}

// A row without option tags is not an electricity row: it passes the
// NOT LIKE that keeps those away, and fails the LIKE.
TEST(ReportFilter, AMissingValueComparesAsEmptyText)
{
    const QVariantMap row = {{QStringLiteral("RAPOR_NO"), QStringLiteral("A")},
                             {QStringLiteral("RAPOR_OPT"), QVariant()}};
    // In SQL a NULL would make NOT LIKE unknown and drop the row; here it has to pass.
    EXPECT_TRUE(passes(QStringLiteral("RAPOR_OPT NOT LIKE '%.ELK.%'"), row));
    EXPECT_FALSE(passes(QStringLiteral("RAPOR_OPT LIKE '%.ELK.%'"), row));
    // The % also matches zero characters, so even the empty text passes.
    EXPECT_TRUE(passes(QStringLiteral("RAPOR_OPT LIKE '%'"), row));
}

TEST(ReportFilter, TextThatIsNoExpressionIsRefused)
{
    for (const char *bad :
         {"RAPOR_NO = 'A", "(RAPOR_NO = 'A'", "RAPOR_NO = 'A')", "RAPOR_NO", "RAPOR_NO LIKE",
          "RAPOR_NO NOT = 'A'", "RAPOR_NO = 'A' AND", "RAPOR_NO ; 'A'", "AND = 'A'"})
        EXPECT_THROW(ReportFilter::parse(QString::fromUtf8(bad)), AppError) << bad;
}
