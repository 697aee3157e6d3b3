/*
 * Checks the upgrade scripts in three stages: how a script text is cut into statements, which
 * scripts the table of upgrade steps names at which version, and how include lines are replaced by
 * files. SqlScript::split works on text alone, so its tests compare plain lists. The step test
 * walks the real table and loads each script it names, so a renamed or dropped script fails here
 * and not during an upgrade. The last test joins both parts by splitting what the include
 * expansion returns.
 */
#include "SchemaUpgradeFixture.h"
#include "SqlScript.h"
#include "UpgradeSteps.h"

#include <gtest/gtest.h>

namespace {

// Drops the line numbers, so a whole split result compares with a plain list of texts in one
// EXPECT_EQ.
QStringList textsOf(const QList<SqlStatement> &statements)
{
    QStringList out;
    for (const SqlStatement &s : statements)
        out.append(s.text);
    return out;
}

// One script and the statements it must yield; the name is printed on a failure, since the cases
// share a single loop.
struct SplitCase
{
    const char *name;
    const char *script;
    QStringList statements;
};

TEST(SchemaUpgradeScript, SplitsOnSemicolonsAndBatchLinesOnly)
{
    // Expected texts lack the closing semicolon and the outer blanks but keep inner comments and
    // quotes as written. A semicolon ends a statement only outside quotes, comments and dollar
    // bodies: in the $body$ case the inner '$$;' closes nothing, and $1 opens no body. GO counts
    // in either case, with blanks around it, but only alone on its line.
    const SplitCase cases[] = {
        {"plain", "SELECT 1; SELECT 2;\nSELECT 3", {"SELECT 1", "SELECT 2", "SELECT 3"}},
        {"batch lines", "SELECT 1\nGO\n  go  \nSELECT 2\nGO", {"SELECT 1", "SELECT 2"}},
        {"GO inside a line is text", "SELECT 'GO' AS GO;\nSELECT 2", {"SELECT 'GO' AS GO", "SELECT 2"}},
        {"quoted semicolons", "INSERT INTO T VALUES ('a;b', 'it''s;');SELECT \"x;y\" FROM T",
         {"INSERT INTO T VALUES ('a;b', 'it''s;')", "SELECT \"x;y\" FROM T"}},
        {"escape string", "SELECT E'a\\';b';SELECT 2", {"SELECT E'a\\';b'", "SELECT 2"}},
        {"comments", "-- a; b\nSELECT 1 /* c; /* nested; */ d; */;\n-- only a comment;\n",
         {"SELECT 1 /* c; /* nested; */ d; */"}},
        {"dollar bodies",
         "CREATE FUNCTION F() RETURNS int LANGUAGE plpgsql AS $$ BEGIN PERFORM 1; RETURN 1; END; $$;\n"
         "DO $body$ BEGIN RAISE NOTICE '$$;'; END $body$;SELECT $1",
         {"CREATE FUNCTION F() RETURNS int LANGUAGE plpgsql AS $$ BEGIN PERFORM 1; RETURN 1; END; $$",
          "DO $body$ BEGIN RAISE NOTICE '$$;'; END $body$", "SELECT $1"}},
        {"empty statements", ";;\n;\nGO\n", {}},
    };
    for (const SplitCase &c : cases)
        EXPECT_EQ(textsOf(SqlScript::split(QString::fromUtf8(c.script))), c.statements) << c.name;
}

TEST(SchemaUpgradeScript, StatementsKnowTheirLine)
{
    // The script has seven lines. SELECT 1 stands on the third, and the second statement begins on
    // the sixth although its semicolon is on the seventh: the line is that of a statement's first
    // word, after skipped comments, blank lines and GO.
    const QList<SqlStatement> statements =
        SqlScript::split(QStringLiteral("-- header\n\nSELECT 1;\nGO\n\nSELECT\n 2;"));
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[0].line, 3);
    EXPECT_EQ(statements[1].line, 6);
}

TEST(SchemaUpgradeScript, StepTableKeepsTheHistoryInDecimalOrder)
{
    // The size and both ends are pinned, so a new step has to change this test along with the
    // table.
    const QList<UpgradeStep> &steps = UpgradeSteps::all();
    ASSERT_EQ(steps.size(), 182);
    EXPECT_EQ(steps.first().threshold, QStringLiteral("2014.4"));
    EXPECT_EQ(steps.last().threshold, QStringLiteral("2026.45"));
    // Strictly less, so two steps of the same version fail as well as two in the wrong order.
    for (qsizetype i = 1; i < steps.size(); ++i)
        EXPECT_LT(steps[i - 1].version, steps[i].version) << steps[i].threshold.toStdString();

    QMap<QString, QStringList> byThreshold;
    int backups = 0;
    for (const UpgradeStep &step : steps) {
        byThreshold.insert(step.threshold, step.scripts);
        backups += step.backupFirst ? 1 : 0;
        for (const QString &script : step.scripts)
            EXPECT_NO_THROW(UpgradeSteps::shippedScript(script)) << script.toStdString();
    }
    EXPECT_EQ(backups, 1);
    EXPECT_TRUE(std::find_if(steps.begin(), steps.end(), [](const UpgradeStep &s) {
                    return s.backupFirst;
                })->threshold == QLatin1String("2021.09"));
    // A threshold and its scripts need not share a number: 2020.11 runs DBUP2020_10 before
    // DBUP2020_11, and DBUP2022_12 belongs to three steps. An empty list is a step that runs no
    // script. The order inside a list counts, since QStringList compares element by element.
    const QMap<QString, QStringList> expected = {
        {"2014.4", {"DBUP2014_4"}},
        {"2015.1", {"DBUP2015_10"}},
        {"2015.2", {"DBUP2015_20"}},
        {"2017.131", {"DBUP2017_131"}},
        {"2020.11", {"DBUP2020_10", "DBUP2020_11"}},
        {"2021.02", {"DBUP2020_13", "DBUP2021_02"}},
        {"2021.05", {}},
        {"2021.09", {"DBUP2021_09"}},
        {"2022.12", {"DBUP2022_11", "DBUP2022_12"}},
        {"2022.13", {"DBUP2022_11", "DBUP2022_12"}},
        {"2022.14", {}},
        {"2023.01", {"DBUP2022_12", "DBUP2023_01"}},
        {"2023.02", {}},
        {"2024.03", {"DBUP2024_02", "DBUP2024_03"}},
        {"2025.01", {"DBUP2025_01", "DBUP2025_01_Gorev_Tanim"}},
        {"2026.06", {"DBUP2026_06_A", "DBUP2026_06_B"}},
        {"2026.07", {"DBUP2026_07"}},
        {"2026.08", {"DBUP2026_08"}},
        {"2026.09", {"DBUP2026_09"}},
        {"2026.10", {"DBUP2026_10"}},
        {"2026.11", {"DBUP2026_11"}},
        {"2026.12", {"DBUP2026_12"}},
        {"2026.13", {"DBUP2026_13"}},
        {"2026.14", {"DBUP2026_14"}},
        {"2026.15", {"DBUP2026_15"}},
        {"2026.16", {"DBUP2026_16"}},
        {"2026.17", {"DBUP2026_17"}},
        {"2026.18", {"DBUP2026_18"}},
        {"2026.19", {"DBUP2026_19"}},
        {"2026.20", {"DBUP2026_20"}},
        {"2026.21", {"DBUP2026_21"}},
        {"2026.22", {"DBUP2026_22"}},
        {"2026.23", {"DBUP2026_23"}},
        {"2026.24", {"DBUP2026_24"}},
        {"2026.25", {"DBUP2026_25"}},
        {"2026.26", {"DBUP2026_26"}},
        {"2026.27", {"DBUP2026_27"}},
        {"2026.28", {"DBUP2026_28"}},
        {"2026.29", {"DBUP2026_29"}},
        {"2026.30", {"DBUP2026_30"}},
        {"2026.31", {"DBUP2026_31"}},
        {"2026.32", {"DBUP2026_32"}},
        {"2026.33", {"DBUP2026_33"}},
        {"2026.34", {"DBUP2026_34"}},
        {"2026.35", {"DBUP2026_35"}},
        {"2026.36", {"DBUP2026_36"}},
        {"2026.37", {"DBUP2026_37"}},
        {"2026.38", {"DBUP2026_38"}},
        {"2026.39", {"DBUP2026_39"}},
        {"2026.40", {"DBUP2026_40"}},
        {"2026.41", {"DBUP2026_41"}},
        {"2026.42", {"DBUP2026_42"}},
        {"2026.43", {"DBUP2026_43"}},
        {"2026.44", {"DBUP2026_44"}},
        {"2026.45", {"DBUP2026_45"}},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(byThreshold.value(it.key()), it.value()) << it.key().toStdString();
}

TEST(SchemaUpgradeScript, IncludeLinesBringInTheFolderInNameOrder)
{
    // The include line splits the script into its own text before, one part for each file found,
    // and its own text after. The first and last parts therefore bear the script's name, and three
    // parts mean at least one file matched.
    const QList<SqlScriptPart> parts = UpgradeSteps::expandIncludes(
        QStringLiteral("DBUP_TEST"), QStringLiteral("SELECT 1;\n--#include routines/*.sql\nSELECT 2;"));
    ASSERT_GE(parts.size(), 3);
    EXPECT_EQ(parts.first().source, QStringLiteral("DBUP_TEST"));
    EXPECT_EQ(parts.last().source, QStringLiteral("DBUP_TEST"));
    QStringList included;
    // From the second part to the last but one: only the included files.
    for (qsizetype i = 1; i + 1 < parts.size(); ++i)
        included.append(parts[i].source);
    QStringList sorted = included;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(included, sorted);
    EXPECT_TRUE(included.contains(QStringLiteral("routines/71_log_and_names.sql")));
    // The script's own lines keep their numbers after an include.
    EXPECT_EQ(SqlScript::split(parts.last().text).first().line, 3);

    // A pattern that matches nothing is an error, so a misspelt folder cannot pass as an empty
    // include.
    EXPECT_THROW(UpgradeSteps::expandIncludes(QStringLiteral("DBUP_TEST"),
                                              QStringLiteral("--#include nothing/*.sql")),
                 AppError);
}

} // namespace
