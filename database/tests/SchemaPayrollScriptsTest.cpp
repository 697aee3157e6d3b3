/*
 * Runs the schema scripts again over a finished database and checks that the payroll, pension,
 * index, fuel and electricity reference tables keep their row counts and that new rows get free
 * ids. A second test reads single figures out of these tables with the kind of query a calculation
 * would use, such as the latest rate up to a date. Both work on the default connection that the
 * DatabaseTest fixture leaves open.
 */
#include "AppError.h"
#include "DatabaseTest.h"
#include "SchemaBuilder.h"

#include <map>

namespace {

// The tables whose row counts must not change when the scripts run again. A table missing here is
// not compared, so a newly shipped one has to be added.
const QStringList kReferenceTables = {
    QStringLiteral("BORDRO_AGI"),
    QStringLiteral("BORDRO_AGI_DETAYLI"),
    QStringLiteral("BORDRO_SG_UCRETLER"),
    QStringLiteral("BORDRO_SG_PRIM_ORANLARI"),
    QStringLiteral("BORDRO_GV_DILIM_VE_ORANLARI"),
    QStringLiteral("BORDRO_DV_ORANLARI"),
    QStringLiteral("BORDRO_SAKATLIK_INDIRIMLERI"),
    QStringLiteral("BORDRO_FM_ZAM_ORANLARI"),
    QStringLiteral("BORDRO_KIDEM_TAZMINATI_TAVAN"),
    QStringLiteral("GV_COCUK_YARDIMI_ISTISNASI"),
    QStringLiteral("BORDRO_YEMEK_ISTISNASI_ORAN"),
    QStringLiteral("BORDRO_YEMEK_ISTISNASI_TUTAR"),
    QStringLiteral("BORDRO_YEMEK_ISTISNASI_GV"),
    QStringLiteral("BORDRO_AILEYARDIMI_ISTISNASI"),
    QStringLiteral("BORDRO_SAGLIKSIG_SGKORAN"),
    QStringLiteral("BORDRO_SAGLIKSIG_GVORAN"),
    QStringLiteral("BES"),
    QStringLiteral("BES_ORAN"),
    QStringLiteral("ENDEKS_GRUP"),
    QStringLiteral("AKARYAKIT_TIPI"),
    QStringLiteral("ELK_ABONE_GRUP"),
    QStringLiteral("ELK_FONLARI"),
    QStringLiteral("ELK_FON_ORANLARI"),
};

class SchemaPayrollScriptsTest : public DatabaseTest
{
protected:
    // Keyed by table name, so two snapshots can be compared with one == whatever the order of
    // reading.
    static std::map<QString, qlonglong> referenceRowCounts()
    {
        std::map<QString, qlonglong> counts;
        for (const QString &table : kReferenceTables)
            counts[table] = scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
        return counts;
    }
};

TEST_F(SchemaPayrollScriptsTest, ScriptsRunAgainWithoutErrorOrDuplicatedRows)
{
    const auto before = referenceRowCounts();
    QSqlQuery quiet(QSqlDatabase::database());
    // Creating things that already exist makes PostgreSQL send a notice for each one; this keeps
    // them out of the test output. The setting belongs to the session, and db below is a handle to
    // the same default connection, so it holds for the scripts too.
    ASSERT_SQL(quiet, exec(QStringLiteral("SET client_min_messages TO warning")));
    QSqlDatabase db = QSqlDatabase::database();
    try {
        SchemaBuilder::createBaseSchema(db);
    } catch (const AppError &e) {
        // FAIL ends the test here, so counts are not compared after a script that stopped halfway.
        FAIL() << e.message().toStdString();
    }
    EXPECT_EQ(referenceRowCounts(), before);

    // Rows shipped with fixed ids must not hold back the ids of new rows.
    for (const QString &table : {QStringLiteral("ELK_FONLARI"), QStringLiteral("ELK_ABONE_GRUP"),
                                 QStringLiteral("ENDEKS_GRUP")}) {
        // DEFAULT VALUES takes the id from the table's sequence. The next id equals the old count
        // plus one only while the shipped ids run from 1 without a gap, so shipping a row with a
        // higher id needs a change here.
        const QVariant id =
            scalar(QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING ID").arg(table));
        EXPECT_EQ(id.toLongLong(), before.at(table) + 1) << table.toStdString();
        // Takes the trial row out again, which brings the count back; the sequence does not step
        // back.
        sql(QStringLiteral("DELETE FROM %1 WHERE ID = :id").arg(table),
            {{QStringLiteral(":id"), id}});
    }
}

// One check: what labels it in a failure message, query must give a single value, and expected is
// that value's exact text.
struct ShippedFigure
{
    const char *what;
    const char *query;
    const char *expected;
};

// Queries with ORDER BY and LIMIT 1 pick the row in force: the latest date, or the highest bracket
// limit, not above the given value. For a 2018 base of 50000 the limits are 0, 14800, 34000 and
// 120000, so the bracket starting at 34000 applies and gives 27.
TEST_F(SchemaPayrollScriptsTest, ShippedParametersGiveThePublishedFigures)
{
    // The casts to numeric fix the number of decimals, so that a rate reads "0.70" however it is
    // stored; expected has to be written with the same decimals. The check of the premium shares
    // yields two parts, whether types 1 and 2 add up to type 5, and the total itself, as in
    // "true/24.5".
    const ShippedFigure figures[] = {
        {"energy fund rate of a consumption in June 2021",
         "SELECT ORAN::numeric(8,2)::text FROM ELK_FON_ORANLARI WHERE FON_ID = 2 AND TARIH <= "
         "'2021-06-15' "
         "ORDER BY TARIH DESC LIMIT 1",
         "0.70"},
        {"energy fund rate of a consumption in June 2022",
         "SELECT ORAN::numeric(8,2)::text FROM ELK_FON_ORANLARI WHERE FON_ID = 2 AND TARIH <= "
         "'2022-06-15' "
         "ORDER BY TARIH DESC LIMIT 1",
         "0.00"},
        {"5 % municipal tax on commercial consumption in 2017",
         "SELECT ORAN::numeric(8,2)::text FROM ELK_FON_ORANLARI WHERE FON_ID = 5 AND TARIH <= "
         "'2017-03-01' "
         "ORDER BY TARIH DESC LIMIT 1",
         "5.00"},
        {"minimum and maximum premium earnings of September 2020",
         "SELECT TABAN::numeric(18,2) || '/' || TAVAN::numeric(18,2) FROM BORDRO_SG_UCRETLER "
         "WHERE YIL = 2020 AND AY = 9",
         "2943.00/22072.50"},
        {"retired staff: employer premium shares add up to the shipped total",
         "SELECT (sum(ISVEREN) FILTER (WHERE TUR IN (1, 2)) = sum(ISVEREN) FILTER (WHERE TUR = "
         "5))::text "
         "|| '/' || (sum(ISVEREN) FILTER (WHERE TUR = 5))::numeric(8,1) FROM "
         "BORDRO_SG_PRIM_ORANLARI "
         "WHERE SGKSTATUSU = 1 AND '2024-05-01' BETWEEN TARIH_BASLANGIC AND TARIH_BITIS",
         "true/24.5"},
        {"income-tax rate of a cumulative 2018 wage base of 50.000",
         "SELECT ORAN::numeric(8,0)::text FROM BORDRO_GV_DILIM_VE_ORANLARI WHERE YIL = 2018 AND "
         "TUTAR <= 50000 "
         "ORDER BY TUTAR DESC LIMIT 1",
         "27"},
        {"2018 bracket limits",
         "SELECT string_agg(TUTAR::numeric(18,0)::text, ',' ORDER BY DILIM) "
         "FROM BORDRO_GV_DILIM_VE_ORANLARI WHERE YIL = 2018",
         "0,14800,34000,120000"},
        {"stamp tax of 2016 in per mille",
         "SELECT ORAN::text FROM BORDRO_DV_ORANLARI WHERE YIL = 2016", "0.759"},
        {"2018 second-degree disability deduction",
         "SELECT TUTAR::numeric(18,2)::text FROM BORDRO_SAKATLIK_INDIRIMLERI WHERE YIL = 2018 AND "
         "DERECE = 2",
         "530.00"},
        {"pension enrolment of an employer with 30 staff",
         "SELECT BASLAMA_TARIHI::date::text FROM BES WHERE 30 BETWEEN MIN_CALISAN_SAYISI AND "
         "MAX_CALISAN_SAYISI",
         "2018-07-01"},
        {"pension contribution rate in 2020",
         "SELECT ORAN::numeric(8,2)::text FROM BES_ORAN WHERE BASLAMA_TARIHI <= '2020-01-01' "
         "ORDER BY BASLAMA_TARIHI DESC LIMIT 1",
         "3.00"},
        {"minimum-living allowance from 2022, spouse not working",
         "SELECT (ORANK + ORANE + ORAN1 + ORAN2 + ORAN3 + ORAN4 + ORAN5)::numeric(8,0)::text FROM "
         "BORDRO_AGI "
         "WHERE ESDURUM = 1 AND TARIH <= '2023-03-01' ORDER BY TARIH DESC LIMIT 1",
         "0"},
        {"spouse line of the allowance only where the spouse does not work",
         "SELECT string_agg(ESDURUM::text, ',') FROM BORDRO_AGI_DETAYLI WHERE TUR = 2", "1"},
        {"low-voltage residential subscriber group",
         "SELECT ID::text FROM ELK_ABONE_GRUP WHERE ELK_SEBEKE_ID = 2 AND TARIFE_TURU = 1 AND "
         "GRUP_NO = 3",
         "13"},
        {"weekly-rest work raise",
         "SELECT ORAN_FF::numeric(8,0) || '/' || ORAN_BORDRO::numeric(8,0) "
         "FROM BORDRO_FM_ZAM_ORANLARI WHERE TUR = 1 AND TARIH <= '2024-01-01'",
         "50/50"},
    };
    for (const ShippedFigure &f : figures) {
        // Adds the label to a failure inside this round of the loop, since the line number is the
        // same for each figure.
        SCOPED_TRACE(f.what);
        // A query that finds no row gives an empty text here, which differs from each expected
        // figure, so a missing row fails as well.
        EXPECT_EQ(scalar(QString::fromUtf8(f.query)).toString().toStdString(), f.expected);
    }
}

} // namespace
