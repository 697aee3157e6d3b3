/*
 * Checks the payroll parameters that ship with the schema by calling the SQL look-up functions and
 * comparing their results as text. The first test pushes a table of cases through one loop; the
 * second reads the premium rate table itself and requires that its periods neither clash nor leave
 * gaps. The expected figures are those of the shipped rows, so changing a rate, bracket or period
 * in the schema means changing the matching figure here.
 */
#include "SchemaRoutinesPayrollFixture.h"

#include <vector>

namespace {

// The look-ups read the figures exactly as the schema ships them: no test
// here inserts a parameter row.
class SchemaRoutinesPayrollParametersTest : public RoutinesPayrollTest
{
};

TEST_F(SchemaRoutinesPayrollParametersTest, ShippedFiguresThroughTheirLookUps)
{
    struct Case
    {
        const char *what;
        // Must begin with the function's name, with no SELECT or blank before it: the prefix
        // decides how many decimals are kept.
        const char *expression;
        // Compared as text, so trailing zeros count: 3500 would not match 3500.00.
        const char *expected;
    };
    // In the tax calls the second argument is the cumulative base including the month, the third
    // the month's own base. With 420000 and 240000 the month runs from 180000 to 420000 and
    // crosses 190000 and 400000: 1500 + 42000 + 5400 = 48900.
    const std::vector<Case> cases = {
        {"2026: 10000 at 15 % below 190000, 10000 at 20 % above",
         "FN_GET_BORDRO_GV(2026::smallint, 200000, 20000)", "3500.00"},
        {"2026: a month inside the first bracket", "FN_GET_BORDRO_GV(2026::smallint, 50000, 20000)",
         "3000.00"},
        {"2026: a negative cumulative base counts as 0",
         "FN_GET_BORDRO_GV(2026::smallint, -5000, 1000)", "150.00"},
        {"2026: a month across two bounds, 10000 at 15 %, 210000 at 20 %, 20000 at 27 %",
         "FN_GET_BORDRO_GV(2026::smallint, 420000, 240000)", "48900.00"},
        {"stamp duty of 2026", "FN_GET_BORDRO_DV_ORANLARI(2026::smallint)", "0.759"},
        {"stamp duty of 2027 keeps 2026's", "FN_GET_BORDRO_DV_ORANLARI(2027::smallint)", "0.759"},
        {"workers' total from 2024-09-01, employee",
         "FN_GET_BORDRO_SG_PRIM_ORANLARI('2024-09-01', 0, 5, 0)", "15.00"},
        {"workers' total from 2024-09-01, employer",
         "FN_GET_BORDRO_SG_PRIM_ORANLARI('2024-09-01', 0, 5, 1)", "22.75"},
        {"workers' total on 2024-08-31, employee",
         "FN_GET_BORDRO_SG_PRIM_ORANLARI('2024-08-31', 0, 5, 0)", "15.00"},
        {"workers' total on 2024-08-31, employer",
         "FN_GET_BORDRO_SG_PRIM_ORANLARI('2024-08-31', 0, 5, 1)", "22.50"},
        {"a period's last day holds at any hour",
         "FN_GET_BORDRO_SG_PRIM_ORANLARI('2024-08-31 17:30', 0, 5, 1)", "22.50"},
        {"employer total of workers in 2026",
         "FN_GET_BORDRO_SG_PRIM_ORANLARI('2026-03-15', 0, 5, 1)", "23.75"},
        {"employer total of retired staff in 2026",
         "FN_GET_BORDRO_SG_PRIM_ORANLARI('2026-03-15', 1, 5, 1)", "25.75"},
        {"both sub-types of type 1 summed, employer, 2026",
         "FN_GET_BORDRO_SG_PRIM_ORANLARI('2026-03-15', 0, 1, 1)", "19.50"},
        {"sub-type M alone, employee, 2026",
         "FN_GET_BORDRO_SG_PRIM_ORANLARI('2026-03-15', 0, 1, 0, 'M')", "9.00"},
        {"sub-type M alone, employer, 2026",
         "FN_GET_BORDRO_SG_PRIM_ORANLARI('2026-03-15', 0, 1, 1, 'M')", "12.00"},
        {"treasury share of 2025", "FN_GET_BORDRO_SG_PRIM_ORANLARI('2025-06-01', 0, 3, 1)", "4.00"},
        {"no rate row before the first set: none, not 0",
         "FN_GET_BORDRO_SG_PRIM_ORANLARI('2008-09-30', 0, 5, 1)", "NULL"},
        {"a wanted share other than employee or employer",
         "FN_GET_BORDRO_SG_PRIM_ORANLARI('2026-03-15', 0, 5, 2)", "NULL"},
        {"second-degree disability allowance of 2026",
         "FN_BORDRO_SAKATLIK_TUTARI(2::smallint, '2026-03-01')", "7000.00"},
        {"premium ceiling of a 2025 month", "FN_BORDRO_SG_TAVAN('2025-06-10')", "195041.40"},
        {"a month without a wage row has no ceiling", "FN_BORDRO_SG_TAVAN('2023-03-01')", "NULL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString expression = QString::fromLatin1(c.expression);
        // 0.759 needs three decimals; cast to two it would come back as 0.76. A cast of null stays
        // null, so the cases expecting NULL are not affected by the scale.
        const QString scale = expression.startsWith(QLatin1String("FN_GET_BORDRO_DV"))
                                  ? QStringLiteral("3")
                                  : QStringLiteral("2");
        EXPECT_EQ(text(QStringLiteral("SELECT (%1)::numeric(24,%2)::text").arg(expression, scale)),
                  c.expected);
    }
}

// Rows of one status, type and sub-type whose periods share a day would be
// summed into one rate twice as large.
TEST_F(SchemaRoutinesPayrollParametersTest, PremiumRatePeriodsNeverOverlap)
{
    // b.ID > a.ID takes each pair once and keeps a row from meeting itself. IS NOT DISTINCT FROM
    // lets two rows without a sub-type match, which = would skip. Both end days belong to a
    // period, hence <=: one ending 2024-08-31 and one starting 2024-09-01 do not count as a clash.
    EXPECT_EQ(text(QStringLiteral(
                  "SELECT count(*)::text FROM BORDRO_SG_PRIM_ORANLARI a "
                  "JOIN BORDRO_SG_PRIM_ORANLARI b ON b.ID > a.ID AND b.SGKSTATUSU = a.SGKSTATUSU "
                  "AND b.TUR = a.TUR AND b.ALTTUR IS NOT DISTINCT FROM a.ALTTUR "
                  "AND b.TARIH_BASLANGIC::date <= a.TARIH_BITIS::date "
                  "AND a.TARIH_BASLANGIC::date <= b.TARIH_BITIS::date")),
              "0");
    // Each set starts the day after the one before it ends.
    EXPECT_EQ(text(QStringLiteral(
                  "SELECT string_agg(TARIH_BASLANGIC::date || '..' || TARIH_BITIS::date, ' ' "
                  "ORDER BY TARIH_BASLANGIC) FROM (SELECT DISTINCT TARIH_BASLANGIC, TARIH_BITIS "
                  "FROM BORDRO_SG_PRIM_ORANLARI) s")),
              "2008-10-01..2024-08-31 2024-09-01..2024-12-31 2025-01-01..2025-12-31 "
              "2026-01-01..2099-12-31");
}

} // namespace
