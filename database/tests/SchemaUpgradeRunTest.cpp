/*
 * Runs the schema upgrade on a real database and checks which scripts it asks for, which version
 * it records, and what schema and rows it leaves. Most tests take away what one step should bring,
 * set the recorded version to the one before that step, run the upgrade up to the current version,
 * and look at the result. scriptsRun gathers the script names over several runs until it is
 * cleared. The tests share one database, so what one leaves behind is there for the next, and a
 * few depend on their place in the order.
 */
#include "SchemaUpgradeFixture.h"
#include "MemTableXml.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <thread>

namespace {

class SchemaUpgradeRun : public SchemaUpgradeTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base set-up has to come first, because the fingerprint is read from the database
        // that it provides. It is taken here, before the first test, so that tests which rebuild
        // the database have something unchanged to compare with.
        SchemaUpgradeTest::SetUpTestSuite();
        freshFingerprint() = fingerprint();
    }
    // The database as the template made it, before any test changed it.
    static QString &freshFingerprint()
    {
        // A static inside the function is created at its first use, not during program start, and
        // the returned reference lets SetUpTestSuite fill it.
        static QString text;
        return text;
    }

    // Makes the log clean-up leave a mark, so a test can see that it ran.
    static void markLogCleanUp()
    {
        // The body is replaced by a single insert, so each call adds one row and the row count is
        // the number of runs. Rows left by an earlier test are deleted afterwards, which makes the
        // count start at 0.
        plain(QStringLiteral("CREATE OR REPLACE PROCEDURE ZQS_DBLOGTEMIZLE() LANGUAGE sql AS "
                           "$$ INSERT INTO ZVARGENEL (DEGADI) VALUES ('TEST_LOG_TEMIZLE') $$"));
        sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI = 'TEST_LOG_TEMIZLE'"));
    }
    static int logCleanUps()
    {
        return scalar(QStringLiteral("SELECT count(*) FROM ZVARGENEL WHERE DEGADI = 'TEST_LOG_TEMIZLE'"))
            .toInt();
    }

    // A report-set file newer than anything recorded.
    void placeReportSet()
    {
        MemTable rows({QStringLiteral("RAPOR_ADI")});
        rows.appendRow({{QStringLiteral("RAPOR_ADI"), QStringLiteral("Upgrade Raporu")}});
        MemTableXml::save(rows, folder.filePath(QStringLiteral("Rapor.xml")),
                          {{QStringLiteral("JEVVersion"), QStringLiteral("9999.99")}});
        // An earlier test may have recorded 9999.99 by importing this same file. With that number
        // still there the new file would count as known and be deleted unread, so the record is
        // removed.
        sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION'"));
    }
    bool reportSetImported() const
    {
        // The file being gone is no proof by itself, since a rejected file is deleted too. The
        // report must also be in set 1, exactly once.
        return !QFile::exists(folder.filePath(QStringLiteral("Rapor.xml"))) &&
               scalar(QStringLiteral("SELECT count(*) FROM RAPOR WHERE SABLON_ID = 1 "
                                     "AND RAPOR_ADI = 'Upgrade Raporu'"))
                       .toInt() == 1;
    }

    // Every table, column, constraint, index, trigger, routine (its whole
    // definition with its settings), view and sequence, and the rows of
    // every table, one line each.
    static QStringList schemaDescription()
    {
        // The result is a sorted list of lines, so two databases can be compared as a whole.
        // coalesce is needed because one NULL part would turn a whole line into NULL. Routines and
        // views are compared by the md5 of their definitions; aggregates are listed by signature
        // only, as pg_get_functiondef raises an error for them. Internal triggers, which
        // PostgreSQL makes for foreign keys, are left out. query_to_xml runs a count for each
        // table inside the one statement, and xpath takes the number out of its XML.
        return rowsOf(QStringLiteral(
            "SELECT 'column ' || table_name || '.' || column_name || ' ' || data_type || ' ' || "
            "  coalesce(character_maximum_length::text, '') || ' ' || "
            "  coalesce(numeric_precision || ',' || numeric_scale, '') || ' ' || is_nullable || "
            "  ' ' || coalesce(column_default, '') || ' ' || is_identity "
            "FROM information_schema.columns WHERE table_schema = 'public' "
            "UNION ALL SELECT 'constraint ' || conrelid::regclass || ' ' || conname || ' ' || "
            "  pg_get_constraintdef(oid) FROM pg_constraint "
            "  WHERE connamespace = 'public'::regnamespace "
            "UNION ALL SELECT 'index ' || indexdef FROM pg_indexes WHERE schemaname = 'public' "
            "UNION ALL SELECT 'trigger ' || pg_get_triggerdef(oid) FROM pg_trigger "
            "  WHERE NOT tgisinternal "
            "UNION ALL SELECT 'routine ' || oid::regprocedure || ' ' || "
            "  CASE WHEN prokind = 'a' THEN '' ELSE md5(pg_get_functiondef(oid)) END "
            "  FROM pg_proc WHERE pronamespace = 'public'::regnamespace "
            "UNION ALL SELECT 'view ' || viewname || ' ' || md5(definition) FROM pg_views "
            "  WHERE schemaname = 'public' "
            "UNION ALL SELECT 'sequence ' || sequence_name || ' ' || data_type "
            "  FROM information_schema.sequences WHERE sequence_schema = 'public' "
            "UNION ALL SELECT 'rows ' || table_name || ' ' || "
            "  (xpath('/row/c/text()', query_to_xml(format('SELECT count(*) AS c FROM %I', "
            "  table_name), false, true, '')))[1]::text "
            "  FROM information_schema.tables "
            "  WHERE table_schema = 'public' AND table_type = 'BASE TABLE' "
            "ORDER BY 1"));
    }

    static void emptyDatabase()
    {
        // CASCADE takes every table, routine and view in the schema with it. The new schema is
        // empty, so the test that calls this has to build the database again for the tests after
        // it.
        plain(QStringLiteral("DROP SCHEMA public CASCADE"));
        plain(QStringLiteral("CREATE SCHEMA public"));
    }

    // The shape of the schema and the rows of every table.
    static QString fingerprint()
    {
        // This is coarser than schemaDescription: routines, indexes and triggers count by name
        // only, so a routine with a changed body does not show, while an added or missing row in a
        // table does. string_agg gives NULL when it finds nothing, and a NULL section makes the
        // whole text NULL, so a database with an empty schema yields an empty fingerprint.
        return scalar(QStringLiteral(
                          "SELECT (SELECT string_agg(table_name || '.' || column_name || ':' || "
                          "        data_type, ',' ORDER BY table_name, column_name) "
                          "        FROM information_schema.columns WHERE table_schema = 'public') "
                          "    || '|' || (SELECT string_agg(proname, ',' ORDER BY proname) "
                          "        FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                          "        WHERE n.nspname = 'public') "
                          "    || '|' || (SELECT string_agg(indexname, ',' ORDER BY indexname) "
                          "        FROM pg_indexes WHERE schemaname = 'public') "
                          "    || '|' || (SELECT string_agg(tgname, ',' ORDER BY tgname) "
                          "        FROM pg_trigger WHERE NOT tgisinternal) "
                          "    || '|' || (SELECT string_agg(table_name || '=' || "
                          "        (xpath('/row/c/text()', query_to_xml(format("
                          "            'SELECT count(*) AS c FROM %I', table_name), false, true, "
                          "            '')))[1]::text, ',' ORDER BY table_name) "
                          "        FROM information_schema.tables "
                          "        WHERE table_schema = 'public' AND table_type = 'BASE TABLE')"))
            .toString();
    }
};

TEST_F(SchemaUpgradeRun, RecordedVersionContinuesAtTheNextStepInDecimalOrder)
{
    // Versions are compared as decimal numbers: 2017.13 is below 2017.131, which is below 2017.14.
    // From 2017.13 the run therefore starts with DBUP2017_131, and from 2017.131 with DBUP2017_14.
    // Compared as whole numbers after the point, 131 would come after 14 and these steps would be
    // run in the wrong order or left out.
    const struct
    {
        const char *recorded;
        QStringList firstScripts;
    } cases[] = {
        {"2015.07", {"DBUP2015_10", "DBUP2015_11"}},
        {"2015.19", {"DBUP2015_20", "DBUP2015_21"}},
        {"2017.13", {"DBUP2017_131", "DBUP2017_14"}},
        {"2017.131", {"DBUP2017_14"}},
        // Read once per run: the same scripts run again in later steps.
        {"2022.11",
         {"DBUP2022_11", "DBUP2022_12", "DBUP2022_11", "DBUP2022_12", "DBUP2022_12", "DBUP2023_01",
          "DBUP2023_03"}},
    };
    for (const auto &c : cases) {
        setVersion(c.recorded);
        // The list gathers names over all runs, so without this the second case would still see
        // the scripts of the first at its head.
        scriptsRun.clear();
        ScriptedDialogs dialogs;
        EXPECT_TRUE(runner()->UpgradeDatabase()) << c.recorded;
        // Only the head of the list is compared here and only its tail below. The scripts in
        // between are not checked by this test.
        EXPECT_EQ(scriptsRun.mid(0, c.firstScripts.size()), c.firstScripts) << c.recorded;
        const QStringList last = scriptsFrom("2026.06");
        EXPECT_EQ(scriptsRun.mid(scriptsRun.size() - last.size()), last);
        EXPECT_EQ(version(), currentVersion());
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
}

TEST_F(SchemaUpgradeRun, CurrentVersionRunsNoStepButCleansUpAndImportsTheReportSet)
{
    WriteSettingCurr(TdmDBUpgrade::VersionKey, currentVersion(), ScopeAny, 0, 0);
    markLogCleanUp();
    placeReportSet();
    ScriptedDialogs dialogs;
    PopupWatch popups;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_TRUE(scriptsRun.isEmpty());
    EXPECT_EQ(popups.shown, 0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // No step was due, and still the log clean-up ran exactly once and the waiting report set was
    // imported: both belong to each successful start and not to a step.
    EXPECT_EQ(logCleanUps(), 1);
    EXPECT_TRUE(reportSetImported());
}

// A database at 2026.07 that lost the deduction lines but for the one the
// settings screen wrote, with the old routing of the daily and hourly
// Madde 6 rules: the step adds lines 2 to 8, keeps line 1 as the site set
// it, and routes the oldest payments to the body that exists.
TEST_F(SchemaUpgradeRun, Step202608AddsTheMissingDeductionLinesAndMendsTheRouting)
{
    markLogCleanUp();
    sql(QStringLiteral("DELETE FROM KESINTI_LISTESI"));
    sql(QStringLiteral("INSERT INTO KESINTI_LISTESI (SIRA_NO, DEGISKEN_ADI, ORAN1, ACIKLAMA) "
                       "VALUES (1, 'a', 3, 'a) Gelir / Kurumlar Vergisi (E x %3)  ')"));
    // Routing number 1 is the old state. After the step the two rules must lead to the bodies
    // whose names end in "_2".
    sql(QStringLiteral("UPDATE PROC_TAKIP SET PROC_NO = 1 WHERE TARIH = '2010-01-01' AND "
                       "PROC_NAME IN ('SP_FIYAT_FARKI_MADDE6_GUNLUK', "
                       "'SP_FIYAT_FARKI_MADDE6_SAATLIK')"));
    setVersion("2026.07");
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2026.08"));
    // value(0) gives an empty text when no script ran at all, so the check fails normally where a
    // plain index would abort the test program.
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_08"));
    EXPECT_EQ(version(), currentVersion());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO || '|' || DEGISKEN_ADI || '|' || "
                                    "coalesce(ORAN1::text, '') || '|' || ACIKLAMA FROM "
                                    "KESINTI_LISTESI ORDER BY SIRA_NO")),
              (QStringList{QStringLiteral("1|a|3|a) Gelir / Kurumlar Vergisi (E x %3)  "),
                           QStringLiteral("2|b|0.948|b) Damga Vergisi (E x %0,948)  "),
                           QStringLiteral("3|c|9|c) KDV Tevkifatı (F x 9/10)  "),
                           QStringLiteral("4|d||d) Sosyal Güvenlik Kurumu Kesintisi"),
                           QStringLiteral("5|e||e) Diğer Kesintiler"),
                           QStringLiteral("6|f||f) Gecikme Cezası"),
                           QStringLiteral("7|g||g) Avans Mahsubu"),
                           QStringLiteral("8|h||h) Fiyat Farkı Teminat Kesintisi")}));
    // The date lies after the 2010-01-01 of the rows changed above. The answer is compared in
    // lower case because PostgreSQL folds unquoted names: the first router must lead to
    // "sp_fiyat_farki_madde6_gunluk_2".
    for (const char *router : {"SP_FIYAT_FARKI_MADDE6_GUNLUK", "SP_FIYAT_FARKI_MADDE6_SAATLIK"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT FN_PROC_TAKIP_GOVDE(:n, '2014-06-01')::text"),
                         {{QStringLiteral(":n"), QLatin1String(router)}})
                      .toString(),
                  QString::fromLatin1(router).toLower() + QStringLiteral("_2"));
}

// A database at 2026.08 has neither the electricity price-column list nor the
// sample workbooks, and its look-up still reads the old way.
TEST_F(SchemaUpgradeRun, Step202609BringsThePriceColumnListAndTheSampleSheets)
{
    markLogCleanUp();
    // CASCADE also removes objects that depend on the table, such as views or foreign keys, which
    // would otherwise stop the drop.
    plain(QStringLiteral("DROP TABLE ELEKTRIK_FIYAT_KOLON CASCADE"));
    sql(QStringLiteral("DELETE FROM ELK_SEBEKE"));
    sql(QStringLiteral("DELETE FROM TEMPLATE WHERE TUR = 'Şablon'"));
    setVersion("2026.08");
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_09"));
    EXPECT_EQ(version(), currentVersion());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ELEKTRIK_FIYAT_KOLON")).toInt(), 114);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT KOD FROM ELK_SEBEKE ORDER BY ID")),
              (QStringList{QStringLiteral("OG"), QStringLiteral("AG")}));
    const QStringList samples =
        rowsOf(QStringLiteral("SELECT BASLIK FROM TEMPLATE WHERE TUR = 'Şablon' ORDER BY BASLIK"));
    // The titles are looked up one by one and not compared as a complete list, because the run
    // goes on to the current version and later steps add samples of their own, such as the one for
    // P12.
    for (const char *title : {"P11 Şablonu", "P15 Şablonu", "P23 Şablonu", "P24 Şablonu"})
        EXPECT_TRUE(samples.contains(QString::fromUtf8(title))) << title;
}

// A database at 2026.09 copies a transferred file without its tranches: the
// step replaces the copy routine with the one that carries them.
TEST_F(SchemaUpgradeRun, Step202610ReplacesTheArchiveCopyRoutine)
{
    markLogCleanUp();
    plain(QStringLiteral("CREATE OR REPLACE PROCEDURE SP_TMP_DOSYA_COPY_CORE(USER_ID integer, "
                         "BIRIM_ID integer) LANGUAGE plpgsql AS $$ BEGIN NULL; END $$"));
    setVersion("2026.09");
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_10"));
    // The cast to regproc works by name alone and raises an error if several routines share the
    // name, so this also fails if the step adds an overload where it should replace the routine.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT pg_get_functiondef('sp_tmp_dosya_copy_core'::regproc)"))
                    .toString()
                    .contains(QStringLiteral("ODENEKDILIMLERI_YILLAR")));
}

// A database at 2026.10 still cuts a linked plate at ten characters.
TEST_F(SchemaUpgradeRun, Step202611WidensTheLinkedPlate)
{
    markLogCleanUp();
    // PostgreSQL accepts the narrower type only while no stored plate is longer than ten
    // characters, so this relies on the table holding none at this point.
    plain(QStringLiteral("ALTER TABLE PUANTAJ_23_ARAC ALTER COLUMN PLAKA TYPE varchar(10)"));
    setVersion("2026.10");
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_11"));
    // The catalogue holds unquoted names in lower case, which is why the table and the column are
    // written that way in the condition.
    EXPECT_EQ(scalar(QStringLiteral("SELECT character_maximum_length FROM "
                                    "information_schema.columns WHERE table_name = "
                                    "'puantaj_23_arac' AND column_name = 'plaka'"))
                  .toInt(),
              50);
}

// A database at 2026.11 compiles its item trigger's statements.
TEST_F(SchemaUpgradeRun, Step202612KeepsTheSavePathsFromCompiling)
{
    markLogCleanUp();
    // This removes the function's own jit setting, so that its statements fall back to the
    // session's value.
    plain(QStringLiteral("ALTER FUNCTION TG_INSERT_DOSYA_POZ() RESET jit"));
    // 1000 is the row estimate PostgreSQL assumes for a set-returning function when none is
    // declared. The step must bring it down to 1, which the last check reads from prorows.
    plain(QStringLiteral("ALTER FUNCTION ISVEREN_SG_PRIM_ORANLARI(timestamp(3), boolean) ROWS 1000"));
    setVersion("2026.11");
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_12"));
    // The whole setting list is compared, so the function must carry jit=off and nothing else.
    EXPECT_EQ(scalar(QStringLiteral("SELECT array_to_string(proconfig, ',') FROM pg_proc WHERE "
                                    "proname = 'tg_insert_dosya_poz'"))
                  .toString(),
              QStringLiteral("jit=off"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT prorows FROM pg_proc WHERE proname = "
                                    "'isveren_sg_prim_oranlari'"))
                  .toInt(),
              1);
}

// A database at 2026.10 refuses the fuel-deduction sub-item of a kind-22
// item, whose fuel kind is its item's, and has no kind-12 sample workbook.
TEST_F(SchemaUpgradeRun, Step202614LetsTheFuelDeductionCarryItsItemsFuelKindAndBringsTheP12Sample)
{
    markLogCleanUp();
    // The trigger function planted here refuses every item whose fuel kind another item of the
    // same file already has. It makes no exception for a sub-item, so with it still in place the
    // insert of 'A/1' further down would raise the error.
    plain(QStringLiteral(
        "CREATE OR REPLACE FUNCTION TG_INSERT_DOSYA_POZ() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF EXISTS (SELECT 1 FROM inserted i JOIN DOSYA_POZ d ON d.DOSYA_ID = i.DOSYA_ID "
        "AND d.AKARYAKIT_ID = i.AKARYAKIT_ID AND d.DOSYA_POZ_ID <> i.DOSYA_POZ_ID "
        "WHERE i.AKARYAKIT_ID > 0) THEN RAISE EXCEPTION '%', 'Tekrarlanan Akaryakıt Tipi'; END IF; "
        "RETURN NULL; END $$"));
    sql(QStringLiteral("DELETE FROM TEMPLATE WHERE BASLIK = 'P12 Şablonu'"));
    // One version before the step, so that DBUP2026_14 is the first script to run.
    setVersion("2026.13");
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_14"));
    EXPECT_EQ(version(), currentVersion());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TEMPLATE WHERE BASLIK = 'P12 Şablonu' AND TUR = 'Şablon'"))
                  .toInt(),
              1);

    const int file = scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, BIRIM_ID) VALUES ('UP-2614', 1) "
                                           "RETURNING DOSYA_ID"))
                         .toInt();
    const QVariantMap params{{QStringLiteral(":f"), file}};
    // The main item is of kind 22 with fuel kind 3.
    const int item = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID, AKARYAKIT_ID) "
                                           "VALUES (:f, 'A', 22, 3) RETURNING DOSYA_POZ_ID"),
                            params)
                         .toInt();
    // The sub-item points to the main item through POZ_ID and has the same fuel kind 3. This is
    // the case the step has to let through.
    sql(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, POZ_ID, KODU, SIRA_NO, PUANTAJ_CETVEL_ID, AKARYAKIT_ID) "
                       "VALUES (:f, :i, 'A/1', 11, 22, 3)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":i"), item}});
    // Item 'B' has fuel kind 3 as well but belongs to no other item. The refusal must survive the
    // step, so the insert runs on a query of its own whose failure and error text can be examined.
    QSqlQuery second(QSqlDatabase::database());
    second.prepare(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID, AKARYAKIT_ID) "
                                  "VALUES (:f, 'B', 10, 3)"));
    second.bindValue(QStringLiteral(":f"), file);
    EXPECT_FALSE(second.exec()) << "a second item of the fuel kind is still refused";
    EXPECT_TRUE(second.lastError().text().contains(QStringLiteral("Tekrarlanan Akaryakıt Tipi")));
    // The file is removed because later tests work on the same database.
    sql(QStringLiteral("DELETE FROM DOSYA WHERE DOSYA_ID = :f"), params);
}

// A database at 2026.14 has neither the pool's key on the code nor the
// material-list sample; a pool that holds a code twice keeps its rows and
// gets the key once the repetition is gone.
TEST_F(SchemaUpgradeRun, Step202615BringsThePoolCodeKeyAndTheMaterialSample)
{
    const QString keyExists =
        QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = 'ux_poz_kodu'");
    // The round with the repeated code comes first. It ends without the key, and the second round
    // then removes the repetition and shows that the same step creates the key after all.
    for (const bool repeated : {true, false}) {
        SCOPED_TRACE(repeated ? "repeated code" : "unique codes");
        scriptsRun.clear();
        markLogCleanUp();
        // IF EXISTS is needed for the second round, since the first one leaves no such index
        // behind.
        plain(QStringLiteral("DROP INDEX IF EXISTS UX_POZ_KODU"));
        sql(QStringLiteral("DELETE FROM TEMPLATE WHERE BASLIK = 'Örnek Malzeme Listesi'"));
        sql(QStringLiteral("DELETE FROM POZ WHERE KODU = 'TEKRAR'"));
        if (repeated)
            sql(QStringLiteral("INSERT INTO POZ (KODU, TEMIN_TURU) VALUES ('TEKRAR', 2), ('TEKRAR', 2)"));
        setVersion("2026.14");
        ScriptedDialogs dialogs;
        EXPECT_TRUE(runner()->UpgradeDatabase());
        EXPECT_EQ(scriptsRun, scriptsFrom("2026.15"));
        EXPECT_EQ(version(), currentVersion());
        // With the code stored twice a unique key cannot be built. The upgrade still succeeds and
        // records the current version; it goes without the key and leaves both rows alone.
        EXPECT_EQ(scalar(keyExists).toInt(), repeated ? 0 : 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM POZ WHERE KODU = 'TEKRAR'")).toInt(),
                  repeated ? 2 : 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TEMPLATE WHERE TUR = 'Şablon' AND "
                                        "BASLIK = 'Örnek Malzeme Listesi'"))
                      .toInt(),
                  1);
    }
}


// A database at 2026.15 has no sample of the grouped items' import; one
// whose site stored its own keeps it.
TEST_F(SchemaUpgradeRun, Step202616BringsTheGroupedItemsSampleAndKeepsASitesOwn)
{
    // Two bytes are enough to tell the samples apart: a shipped workbook is a zip archive and
    // begins with "PK", while the site's own sample is planted as "xy".
    const QString p19 = QStringLiteral(
        "SELECT encode(substr(DOSYA, 1, 2), 'escape') FROM TEMPLATE WHERE BASLIK = 'P19 Şablonu' "
        "AND TUR = 'Şablon'");
    for (const bool sitesOwn : {false, true}) {
        SCOPED_TRACE(sitesOwn);
        markLogCleanUp();
        sql(QStringLiteral("DELETE FROM TEMPLATE WHERE BASLIK = 'P19 Şablonu'"));
        if (sitesOwn)
            sql(QStringLiteral("INSERT INTO TEMPLATE (BASLIK, TUR, DOSYA) VALUES ('P19 Şablonu', "
                               "'Şablon', 'xy'::bytea)"));
        setVersion("2026.15");
        // The list still holds the names of the first round here, and value(0) below would read
        // those.
        scriptsRun.clear();
        ScriptedDialogs dialogs;
        EXPECT_TRUE(runner()->UpgradeDatabase());
        EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_16"));
        // The query must return exactly one row, so a second sample added beside the site's own
        // would be caught as well.
        EXPECT_EQ(rowsOf(p19), QStringList{sitesOwn ? QStringLiteral("xy") : QStringLiteral("PK")});
    }
}

// A database at 2026.16 has no withholding table and none of the cover's
// VAT, withholding and communication-tax procedures; the step brings them,
// and runs again over its own result.
TEST_F(SchemaUpgradeRun, Step202617BringsTheCoverTaxTablesAndProcedures)
{
    plain(QStringLiteral("DROP TABLE TEVKIFAT_HESAP_TABLOSU_RAPOR"));
    plain(QStringLiteral("DROP PROCEDURE ZQS_HAKEDISKAPAK_COKLUKDVHESAPLA(integer, integer)"));
    plain(QStringLiteral("DROP PROCEDURE ZQS_HAKEDISKAPAK_COKLUTEVKIFATHESAPLA(integer, integer)"));
    plain(QStringLiteral("DROP PROCEDURE SP_HAKEDIS_OIV_HESAPLA(integer, integer)"));
    // The text has two parts: 1 or 0 for the table, then the number of the four named routines
    // that exist. Dropping the table and three of the routines gives "01", as
    // fn_kdvoranlari_ve_kesintiler_3 stays; with everything in place it reads "14".
    const QString present = QStringLiteral(
        "SELECT (to_regclass('tevkifat_hesap_tablosu_rapor') IS NOT NULL)::int::text || "
        "(SELECT count(*) FROM pg_proc WHERE proname IN ('zqs_hakediskapak_coklukdvhesapla', "
        "'zqs_hakediskapak_coklutevkifathesapla', 'sp_hakedis_oiv_hesapla', "
        "'fn_kdvoranlari_ve_kesintiler_3'))::text");
    EXPECT_EQ(scalar(present).toString(), QStringLiteral("01"));
    // The second round sets the version back but drops nothing, so the step meets the table and
    // the procedures it made in the first round and must neither fail nor leave a second overload,
    // which would raise the count above 4.
    for (int run = 0; run < 2; ++run) {
        markLogCleanUp();
        setVersion("2026.16");
        ScriptedDialogs dialogs;
        EXPECT_TRUE(runner()->UpgradeDatabase());
        EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_17"));
        EXPECT_EQ(version(), currentVersion());
        EXPECT_EQ(scalar(present).toString(), QStringLiteral("14")) << run;
        // Clearing at the end of the round is enough, because nothing has run before the first
        // one.
        scriptsRun.clear();
    }
}

// A database at 2026.17 computes the day and hour items one by one and has
// no set form: the step brings it, and the item routine calls it.
TEST_F(SchemaUpgradeRun, Step202618BringsTheLabourSetForm)
{
    markLogCleanUp();
    plain(QStringLiteral("DROP FUNCTION FN_MADDE6_GUNLUK_FARKLARI_2(integer, integer[])"));
    setVersion("2026.17");
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_18"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = "
                                    "'fn_madde6_gunluk_farklari_2'"))
                  .toInt(),
              1);
    // pg_get_functiondef prints the header with folded names but the body as it was written. The
    // search for the name in capitals therefore finds the call inside the body.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT pg_get_functiondef("
                                      "'sp_fiyat_farki_madde6_gunluk_2'::regproc)"))
                    .toString()
                    .contains(QStringLiteral("FN_MADDE6_GUNLUK_FARKLARI_2")));
}

// A database at 2026.18 has no payment summary and cuts a typed coefficient
// to four decimals.
TEST_F(SchemaUpgradeRun, Step202619BringsThePaymentSummary)
{
    markLogCleanUp();
    plain(QStringLiteral("DROP FUNCTION SP_HAKEDIS_OZETI(integer, integer, integer, integer, integer)"));
    // With four decimals a coefficient such as 1.23456789 is stored as 1.2346. The step widens the
    // column to numeric(24,8), which keeps all eight.
    plain(QStringLiteral("ALTER TABLE DOSYA_HAKEDIS ALTER COLUMN OZT_F_F_KATSAYI TYPE numeric(19,4)"));
    setVersion("2026.18");
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2026.19"));
    EXPECT_EQ(version(), currentVersion());
    // provolatile 'v' means volatile. With that condition the count is 1 only if the function
    // exists once under that declaration.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = 'sp_hakedis_ozeti' "
                                    "AND provolatile = 'v'"))
                  .toInt(),
              1);
    // format_type puts the type and its modifier together, so precision and scale are checked in
    // one text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT format_type(atttypid, atttypmod) FROM pg_attribute WHERE "
                                    "attrelid = 'dosya_hakedis'::regclass AND attname = "
                                    "'ozt_f_f_katsayi'"))
                  .toString(),
              QStringLiteral("numeric(24,8)"));
}

// A database at 2026.19 has no goods price-difference routines.
TEST_F(SchemaUpgradeRun, Step202620BringsTheGoodsPriceDifferenceRoutines)
{
    markLogCleanUp();
    // The same signatures serve to drop the routines and to look for them afterwards. PostgreSQL
    // folds the mixed case, so the spelling used here finds the lower-case names in the catalogue.
    const char *routines[] = {"SP_AKARYAKIR_FIYAT_FARKI_1(integer, integer, integer, integer, varchar)",
                              "SP_AKARYAKIR_FIYAT_FARKI(integer, integer, integer, integer, varchar)",
                              "SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI_1(integer, integer, integer)",
                              "SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI(integer, integer, integer)",
                              "SP_DIGER_MALALIM_FIYAT_FARKI(integer, integer, numeric, integer)"};
    for (const char *routine : routines)
        plain(QStringLiteral("DROP FUNCTION %1").arg(QString::fromLatin1(routine)));
    setVersion("2026.19");
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2026.20"));
    EXPECT_EQ(version(), currentVersion());
    for (const char *routine : routines)
        EXPECT_FALSE(scalar(QStringLiteral("SELECT to_regprocedure(:r)"),
                            {{QStringLiteral(":r"), QString::fromLatin1(routine)}})
                         .isNull())
            << routine;
    // A routine can exist and still fail when it is called, as plpgsql looks up the tables and
    // columns in its statements only when they run. The call with file and payment 0 makes it run
    // once.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FIYAT_FARKI FROM SP_DIGER_MALALIM_FIYAT_FARKI(0, 0, 100, 60)"))
                  .toInt(),
              0)
        << "without dates or indices the difference is 0";
}

// A database at 2026.20 has no sample of the labour items' import.
TEST_F(SchemaUpgradeRun, Step202621BringsTheLabourItemsSample)
{
    markLogCleanUp();
    sql(QStringLiteral("DELETE FROM TEMPLATE WHERE BASLIK = 'P01 Şablonu'"));
    setVersion("2026.20");
    // value(0) is to be the first script of this run only.
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_21"));
    // The stored sample must be a zip archive, which the first two bytes "PK" show. An empty or
    // missing document would not give this text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT encode(substr(DOSYA, 1, 2), 'escape') FROM TEMPLATE "
                                    "WHERE BASLIK = 'P01 Şablonu' AND TUR = 'Şablon'"))
                  .toString(),
              QStringLiteral("PK"));
}

// A database at 2026.21 has none of the electricity routines of goods
// screen 2.
TEST_F(SchemaUpgradeRun, Step202622BringsTheElectricityCeilingRoutines)
{
    markLogCleanUp();
    const char *routines[] = {"SP_ELEKTRIK_FIYAT_FARKI(integer, integer, integer)",
                              "SP_ELEKTRIK_FIYAT_FARKI_1(integer, integer, integer)",
                              "SP_ELEKTRIK_FIYAT_FARKI_1_SANAYI(integer, integer, integer)",
                              "FN_ELEKTRIK_TUKETIM_ENDEKS(integer, integer, integer, boolean)",
                              "SP_HAKEDIS_SOZLESME_POZLARI_SANAYI(integer, integer)",
                              "FN_ELEKTRIK_TAVAN_FIYAT(integer, integer, integer, integer, integer)",
                              "FN_DOGALGAZ_ENDEKS_NO(integer, integer)"};
    // The routines are dropped in one statement, so it does not matter whether one of them depends
    // on another of the list. Names without arguments are allowed here as long as each belongs to
    // a single function.
    plain(QStringLiteral("DROP FUNCTION SP_ELEKTRIK_FIYAT_FARKI_1, SP_ELEKTRIK_FIYAT_FARKI_1_SANAYI, "
                         "SP_ELEKTRIK_FIYAT_FARKI, FN_ELEKTRIK_TUKETIM_ENDEKS, "
                         "SP_HAKEDIS_SOZLESME_POZLARI_SANAYI, FN_ELEKTRIK_TAVAN_FIYAT, FN_DOGALGAZ_ENDEKS_NO"));
    setVersion("2026.21");
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2026.22"));
    EXPECT_EQ(version(), currentVersion());
    for (const char *routine : routines)
        EXPECT_FALSE(scalar(QStringLiteral("SELECT to_regprocedure(:r)"),
                            {{QStringLiteral(":r"), QString::fromLatin1(routine)}})
                         .isNull())
            << routine;
    // The call shows that the routine runs and not just that it exists. With 0 for both arguments
    // it must give 413.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FN_DOGALGAZ_ENDEKS_NO(0, 0)")).toInt(), 413);
}

// A database at 2026.22 has neither the sweeping sheets' captions nor their
// day-by-day summary.
TEST_F(SchemaUpgradeRun, Step202623BringsTheSweepingCaptionsAndDaySummary)
{
    markLogCleanUp();
    // The function goes together with the captions of the three sweeping tables, so the step has
    // to bring both.
    plain(QStringLiteral("DROP FUNCTION FN_PUANTAJ_ICMAL(date, date, integer, varchar)"));
    sql(QStringLiteral("DELETE FROM PUANTAJ_BASLIK WHERE PUANTAJ_TABLO IN ('PUANTAJ_5', "
                       "'PUANTAJ_5_1', 'PUANTAJ_6')"));
    setVersion("2026.22");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_23"));
    // The period has three days and crosses the end of a month. Both end dates are included, and
    // each day gets a row with 0 although payment 0 has no sheet. The rows come in the order of
    // the dates, which as texts would sort differently.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TARIH, DEGER FROM FN_PUANTAJ_ICMAL('2025-01-30', "
                                    "'2025-02-01', 0, 'PUANTAJ_6')")),
              (QStringList{QStringLiteral("30.01.2025|0"), QStringLiteral("31.01.2025|0"),
                           QStringLiteral("01.02.2025|0")}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT F_BASLIK FROM PUANTAJ_BASLIK WHERE PUANTAJ_TABLO = "
                                    "'PUANTAJ_6' AND F_ADI = 'TOPLAM'")),
              QStringList{QStringLiteral("Toplam (MT/M2)")});
}

// A database at 2026.23 may hold two vehicle rows of one material row and
// plate, rows written with explicit ids past the identity, and a delete
// trigger that empties every line of the item.
TEST_F(SchemaUpgradeRun, Step202624MergesDoubleVehicleRowsAndMovesTheIdentityOn)
{
    markLogCleanUp();
    // The unique index has to go first, otherwise the double rows below could not be inserted.
    plain(QStringLiteral("DROP INDEX UX_PUANTAJ_23_ARAC"));
    plain(QStringLiteral("CREATE OR REPLACE FUNCTION TG_DELETE_PUANTAJ_23() RETURNS trigger "
                         "LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$"));
    // Writing an explicit ID does not move the identity's sequence on. It stays behind 901, and
    // generated numbers would later run into the rows that already exist.
    sql(QStringLiteral("INSERT INTO PUANTAJ_23 (ID, S_NO) VALUES (900, 1), (901, 2)"));
    // The three groups test the merge. Two rows of '06 AB 1' under 900 add up to 2 + 3 = 5. '06 ab
    // 1' differs in case and stays a row of its own with 1. The two rows under 901 have no amount,
    // and the merged row must have none either, not 0.
    sql(QStringLiteral("INSERT INTO PUANTAJ_23_ARAC (PUANTAJ_ID, PLAKA, MIKTAR) VALUES "
                       "(900, '06 AB 1', 2), (900, '06 AB 1', 3), (900, '06 ab 1', 1), "
                       "(901, '06 AB 1', NULL), (901, '06 AB 1', NULL)"));
    setVersion("2026.23");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_24"));
    // The C collation orders by byte value, which puts '06 AB 1' before '06 ab 1' whatever locale
    // the server uses. rowsOf shows a NULL as "-".
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PUANTAJ_ID, PLAKA, MIKTAR FROM PUANTAJ_23_ARAC "
                                    "ORDER BY PUANTAJ_ID, PLAKA COLLATE \"C\"")),
              (QStringList{QStringLiteral("900|06 AB 1|5"), QStringLiteral("900|06 ab 1|1"),
                           QStringLiteral("901|06 AB 1|-")}));
    // An insert without an ID has to be numbered above the highest ID already stored, which shows
    // that the step moved the sequence on.
    EXPECT_GT(scalar(QStringLiteral("INSERT INTO PUANTAJ_23 (S_NO) VALUES (3) RETURNING ID")).toInt(),
              901);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT pg_get_functiondef('tg_delete_puantaj_23'::regproc)"))
                    .toString()
                    .contains(QStringLiteral("md.TIP = 1")));
    // The merge has left one row for this plate under 901. A second one must now be refused, which
    // shows that the unique index is back.
    QSqlQuery twice(QSqlDatabase::database());
    EXPECT_FALSE(twice.exec(QStringLiteral("INSERT INTO PUANTAJ_23_ARAC (PUANTAJ_ID, PLAKA) "
                                           "VALUES (901, '06 AB 1')")));
}

// A database at 2026.24 has neither the actual days of the staff rows nor
// the ledger refresh that follows a written row.
TEST_F(SchemaUpgradeRun, Step202625BringsTheStaffDaysAndTheLedgerRefresh)
{
    markLogCleanUp();
    // Without a connection given, the query uses the default one, which is the suite's database.
    QSqlQuery drop;
    ASSERT_TRUE(drop.exec(QStringLiteral("DROP VIEW V_PUANTAJ_1_MESAI")));
    ASSERT_TRUE(drop.exec(QStringLiteral("DROP FUNCTION FN_BORDRO_KISI_YI_UPDATE_PUANTAJ")));
    ASSERT_TRUE(drop.exec(QStringLiteral("DROP PROCEDURE SP_BORDRO_KISI_YI_UPDATE_PUANTAJ")));
    setVersion("2026.24");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_25"));
    // The view is expected to be empty, so the number matters less than the query itself: it fails
    // if the view is missing or cannot be evaluated.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM V_PUANTAJ_1_MESAI")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pg_proc "
                                    "WHERE proname = 'sp_bordro_kisi_yi_update_puantaj'"))
                  .toInt(),
              1);
}

// A 2026.25 database gets the close's kept plans, and the procedures the
// step makes anew still run without compiling.
TEST_F(SchemaUpgradeRun, Step202626KeepsThePlansOfTheClose)
{
    markLogCleanUp();
    // RESET ALL takes away the settings stored with the two functions, which is their state before
    // the step.
    plain(QStringLiteral("ALTER FUNCTION FN_HAKEDIS_IS_DEGERI(integer, integer) RESET ALL"));
    plain(QStringLiteral("ALTER FUNCTION FN_YAPILAN_ISLER_TUTARLARI(integer, integer, integer, "
                         "integer, integer) RESET ALL"));
    setVersion("2026.25");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_26"));
    // Replacing a routine also replaces its stored settings, and those the new definition does not
    // repeat are lost. The third procedure was not touched above, so its jit=off shows that the
    // step made it anew with the setting. A routine without settings would give a NULL line here
    // and fail the comparison.
    EXPECT_EQ(
        rowsOf(QStringLiteral(
            "SELECT proname || ' ' || array_to_string(proconfig, ',') FROM pg_proc WHERE "
            "proname IN ('fn_hakedis_is_degeri', 'fn_yapilan_isler_tutarlari', "
            "'sp_hakedis_toplamtutar_yenile') ORDER BY 1")),
        QStringList({QStringLiteral("fn_hakedis_is_degeri plan_cache_mode=force_generic_plan"),
                     QStringLiteral("fn_yapilan_isler_tutarlari "
                                    "plan_cache_mode=force_generic_plan"),
                     QStringLiteral("sp_hakedis_toplamtutar_yenile jit=off")}));
}

// A 2026.26 database gets the page routers of the monthly and surplus-day
// items and the monthly and surplus-day set forms, and keeps the pensioner tab's body,
// which depends on the monthly result type made anew.
TEST_F(SchemaUpgradeRun, Step202627BringsTheMonthlyAndSurplusPageRouters)
{
    markLogCleanUp();
    const char *routers[] = {"FN_FIYAT_FARKI_MADDE6_AYLIK_KALEMLERI(integer, integer[])",
                             "FN_FIYAT_FARKI_MADDE6_ARTIKGUN_KALEMLERI(integer, integer[])"};
    for (const char *routine : routers)
        plain(QStringLiteral("DROP FUNCTION %1").arg(QString::fromLatin1(routine)));
    // CASCADE also drops what depends on the function, so the step has to bring back more than the
    // one name given here.
    plain(
        QStringLiteral("DROP FUNCTION FN_MADDE6_ARTIKGUN_FARKLARI_1(integer, integer[]) CASCADE"));
    setVersion("2026.26");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_27"));
    // Besides the routers and the set form dropped above, the list holds two routines that this
    // test did not drop by name. They must exist as well once the run is through.
    for (const char *routine :
         {routers[0], routers[1], "SP_FIYAT_FARKI_MADDE6_AYLIK_2(integer, integer)",
          "FN_MADDE6_ARTIKGUN_FARKLARI_1(integer, integer[])",
          "FN_MADDE6_AYLIK_FARKLARI(integer, integer[], boolean)"})
        EXPECT_FALSE(scalar(QStringLiteral("SELECT to_regprocedure(:r)"),
                            {{QStringLiteral(":r"), QString::fromLatin1(routine)}})
                         .isNull())
            << routine;
}

// A database at 2026.27 can neither copy a sheet from the previous payment
// nor caption the hourly and the staff transport sheets.
TEST_F(SchemaUpgradeRun, Step202628BringsTheTimesheetCopyAndCaptions)
{
    markLogCleanUp();
    plain(QStringLiteral("DROP PROCEDURE SP_PUANTAJ_COPY_FROM_BEFORE"));
    sql(QStringLiteral("DELETE FROM PUANTAJ_BASLIK WHERE PUANTAJ_TABLO IN ('PUANTAJ_2', 'PUANTAJ_4')"));
    // The file and its item are made while the captions of PUANTAJ_4 are missing, so the item, of
    // kind 4, starts without any. Only then can the test show that the step also supplies items
    // that already exist.
    const int file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                           "TEMIN_TURU, ARSIV) VALUES (1, 1, 'U/22', 'Servis', 3, "
                                           "0) RETURNING DOSYA_ID"))
                         .toInt();
    const int item = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, "
                                           "PUANTAJ_CETVEL_ID) VALUES (:f, 'S1', 'Servis', 4) "
                                           "RETURNING DOSYA_POZ_ID"),
                            {{QStringLiteral(":f"), file}})
                         .toInt();
    setVersion("2026.27");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2026.28"));
    // The procedure was dropped by name alone, but it is looked for with its four argument types,
    // so a different parameter list would be noticed.
    EXPECT_FALSE(scalar(QStringLiteral("SELECT to_regprocedure('SP_PUANTAJ_COPY_FROM_BEFORE("
                                       "integer, integer, integer, varchar)')"))
                     .isNull());
    // ID gives the order in which the captions were stored, and that order is checked along with
    // the texts.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(F_BASLIK, '|' ORDER BY ID) FROM "
                                    "PUANTAJ_BASLIK WHERE PUANTAJ_TABLO = 'PUANTAJ_4'"))
                  .toString(),
              QStringLiteral("Grup Adı|Açıklama|Km|Toplam Gün/Sefer|Fazla Km|Toplam"));
    // An item made before gets them too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ_PUANTAJ_BASLIK "
                                    "WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), item}})
                  .toInt(),
              6);
    sql(QStringLiteral("DELETE FROM DOSYA WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
}

// A 2026.28 database gets the per-payment profit and overhead switches, off
// for the payments it holds; the step runs again over its own result.
TEST_F(SchemaUpgradeRun, Step202629KeepsProfitAndOverheadPerPayment)
{
    markLogCleanUp();
    // Both columns go, so the payments lose whatever was stored in them and get the default from
    // the step.
    plain(QStringLiteral("ALTER TABLE DOSYA_HAKEDIS DROP COLUMN FF_KAR_EKLE, DROP COLUMN "
                         "FF_GENEL_GIDER_EKLE"));
    setVersion("2026.28");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_29"));
    // The backslashes make the underscores literal; in LIKE a bare underscore stands for any one
    // character. The default is joined into the text, so a column without one would give NULL and
    // not match.
    const QString columns = QStringLiteral(
        "SELECT column_name || ' ' || data_type || ' ' || column_default FROM "
        "information_schema.columns WHERE table_name = 'dosya_hakedis' AND column_name LIKE "
        "'ff\\_%\\_ekle' ORDER BY ordinal_position");
    const QStringList expected{QStringLiteral("ff_kar_ekle smallint 0"),
                               QStringLiteral("ff_genel_gider_ekle smallint 0")};
    EXPECT_EQ(rowsOf(columns), expected);
    markLogCleanUp();
    // The second run finds the columns in place. It must pass without an error and leave type,
    // default and order as they are.
    setVersion("2026.28");
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(rowsOf(columns), expected);
}

// A database at 2026.29 holds the retired staff's rates open for every date
// and lacks the payroll tables and figures added since.
TEST_F(SchemaUpgradeRun, Step202630BringsThePayrollFiguresAndDropsTheOpenEndedRates)
{
    markLogCleanUp();
    plain(QStringLiteral("DROP TABLE BORDRO_KIDEM_TAZMINATI_TAVAN"));
    plain(QStringLiteral("DELETE FROM BORDRO_SG_PRIM_ORANLARI"));
    // The planted rates begin at 1900-01-01 and end at 9999-12-31, so they cover every date. While
    // they are there, a look-up for any month finds them beside the proper ones.
    plain(QStringLiteral(
        "INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ACIKLAMA, ISCI, ISVEREN, TARIH, "
        "TARIH_BASLANGIC, TARIH_BITIS) VALUES (1, 1, 'S.G.D.P.', 7.5, 22.5, '1900-01-01', "
        "'1900-01-01', '9999-12-31'), (1, 2, 'Kısa Vadeli Sig. Kolu', 0, 2, '1900-01-01', "
        "'1900-01-01', '9999-12-31'), (1, 5, 'Toplam', 7.5, 24.5, '1900-01-01', '1900-01-01', "
        "'9999-12-31')"));
    setVersion("2026.29");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_30"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_SG_PRIM_ORANLARI "
                                    "WHERE TARIH_BITIS = '9999-12-31'"))
                  .toInt(),
              0);
    // The planted rows hold 7.5 and 24.5 for status 1 and kind 5. The result 25.75 is neither, so
    // it has to come from rates that the step brought. The cast to numeric(8,2) fixes the number
    // of decimals, so the text can be compared exactly.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FN_GET_BORDRO_SG_PRIM_ORANLARI('2026-03-15', 1, 5, "
                                    "1)::numeric(8,2)::text"))
                  .toString(),
              QStringLiteral("25.75"));
    // The table was dropped above, so the row read here can only have come from the upgrade.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TAVAN::numeric(18,2)::text FROM "
                                    "BORDRO_KIDEM_TAZMINATI_TAVAN"))
                  .toString(),
              QStringLiteral("64948.77"));
}

// A database at 2026.30 lacks the union-leave allowance check.
TEST_F(SchemaUpgradeRun, Step202631BringsTheUnionLeaveCheck)
{
    markLogCleanUp();
    QSqlQuery drop;
    ASSERT_TRUE(drop.exec(QStringLiteral("DROP FUNCTION FN_SENDIKALIZIN_ASIMKONTROL")));
    setVersion("2026.30");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_31"));
    // The call makes the function run once and not only exist; for a person without records it
    // must report 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FN_SENDIKALIZIN_ASIMKONTROL(0, 0, 2024)")).toInt(), 0);
}

// A 2026.31 database may hold two persons with one identity number: the step
// is refused naming the number and changes nothing; once a person is
// corrected it brings the new tables, the unique number and the views.
TEST_F(SchemaUpgradeRun, Step202632RefusesSharedIdentityNumbersUntilTheyAreCorrected)
{
    markLogCleanUp();
    plain(QStringLiteral("DROP VIEW V_BORDRO_KISI_BILGILERI"));
    plain(QStringLiteral("DROP VIEW V_BORDRO_KISI_COCUK"));
    plain(QStringLiteral("DROP TABLE BORDRO_OZEL_KESINTI"));
    // The unique index is exchanged for an ordinary one, which is the state before the step and
    // the only one in which the double numbers below can be stored.
    plain(QStringLiteral("DROP INDEX UX_BORDRO_KISI_BILGILERI_TCKIMLIKNO"));
    plain(QStringLiteral("CREATE INDEX IDX_BORDRO_KISI_BILGILERI_TCKIMLIKNO "
                         "ON BORDRO_KISI_BILGILERI (TCKIMLIKNO)"));
    // The first two persons share a number, and this is what the step must refuse. The two after
    // them repeat each other's value as well, yet they must not stand in the way: they are left
    // uncorrected and the step has to succeed with all five persons kept.
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO, ADISOYADI) VALUES "
                       "('12345678901', 'Ali Can'), ('12345678901', 'Ali Can'), "
                       "('', 'Boş Bir'), ('', 'Boş İki'), ('22345678901', 'Veli Er')"));
    setVersion("2026.31");
    {
        scriptsRun.clear();
        ScriptedDialogs dialogs;
        // The answer declines the error report offered after a failed script, so no file dialog
        // follows.
        dialogs.answer(mrNo);
        EXPECT_FALSE(runner()->UpgradeDatabase());
        // The failing script is the only one asked for: the run stops there and does not go on to
        // later steps.
        EXPECT_EQ(scriptsRun, QStringList{QStringLiteral("DBUP2026_32")});
        ASSERT_FALSE(dialogs.texts().isEmpty());
        EXPECT_TRUE(dialogs.texts()[0].contains(
            QStringLiteral("Aynı T.C. Kimlik No ile birden çok personel kaydı var: 12345678901")))
            << dialogs.texts()[0].toStdString();
        // A number that only one person has must not appear in the message.
        EXPECT_FALSE(dialogs.texts()[0].contains(QStringLiteral("22345678901")));
        // The refused step is undone as a whole. The version stays, the table and the view are
        // still missing, and the persons are untouched, so the next start tries the same step
        // again.
        EXPECT_EQ(version(), dec("2026.31"));
        EXPECT_FALSE(exists("bordro_ozel_kesinti"));
        EXPECT_FALSE(exists("v_bordro_kisi_bilgileri"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_BILGILERI")).toInt(), 5);
    }
    // Only the later of the two persons gets a new number; the first keeps 12345678901.
    sql(QStringLiteral("UPDATE BORDRO_KISI_BILGILERI SET TCKIMLIKNO = '32345678901' WHERE ID = "
                       "(SELECT max(ID) FROM BORDRO_KISI_BILGILERI WHERE TCKIMLIKNO = "
                       "'12345678901')"));
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2026_32"));
    EXPECT_EQ(version(), currentVersion());
    EXPECT_TRUE(exists("bordro_ozel_kesinti"));
    // The ordinary index planted above must be gone, since the unique one takes its place.
    EXPECT_FALSE(exists("idx_bordro_kisi_bilgileri_tckimlikno"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM V_BORDRO_KISI_BILGILERI")).toInt(), 5);
    // Veli Er already has this number, so the insert must fail on the unique index.
    QSqlQuery twice(QSqlDatabase::database());
    EXPECT_FALSE(twice.exec(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO) "
                                           "VALUES ('22345678901')")));
}

// A database at 2026.32 has no captions for the timesheet kinds 8 to 18
// and 24; an item made before gets them with the step.
TEST_F(SchemaUpgradeRun, Step202633CaptionsTheTimesheetKinds)
{
    markLogCleanUp();
    sql(QStringLiteral("DELETE FROM PUANTAJ_BASLIK WHERE PUANTAJ_TABLO IN ('PUANTAJ_8', "
                       "'PUANTAJ_9', 'PUANTAJ_10', 'PUANTAJ_11', 'PUANTAJ_12', 'PUANTAJ_13', "
                       "'PUANTAJ_14', 'PUANTAJ_15', 'PUANTAJ_16', 'PUANTAJ_17', 'PUANTAJ_18', "
                       "'PUANTAJ_24')"));
    const int file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                           "TEMIN_TURU, ARSIV) VALUES (1, 1, 'U/29', 'Geçiş', 3, "
                                           "0) RETURNING DOSYA_ID"))
                         .toInt();
    // The item is of kind 20 and exists before the step. It is expected to end up with the same
    // four labels as the dated sheets checked below.
    const int item = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, "
                                           "PUANTAJ_CETVEL_ID) VALUES (:f, 'G1', 'Geçiş', 20) "
                                           "RETURNING DOSYA_POZ_ID"),
                            {{QStringLiteral(":f"), file}})
                         .toInt();
    setVersion("2026.32");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2026.33"));
    const QString captions = QStringLiteral("SELECT string_agg(F_ADI || '=' || F_BASLIK, '|' "
                                            "ORDER BY ID) FROM PUANTAJ_BASLIK WHERE "
                                            "PUANTAJ_TABLO = :t");
    // Three of the tables share these captions, so one text serves them all. Field name and label
    // are both compared, since a label on the wrong field would look right on its own.
    const QString dated = QStringLiteral("TARIH=Tarih|BELGE_NO=Belge No|ACIKLAMA=Açıklama|MIKTAR=Miktar");
    for (const char *table : {"PUANTAJ_15", "PUANTAJ_18", "PUANTAJ_24"})
        EXPECT_EQ(scalar(captions, {{QStringLiteral(":t"), QLatin1String(table)}}).toString(), dated)
            << table;
    EXPECT_EQ(scalar(captions, {{QStringLiteral(":t"), QStringLiteral("PUANTAJ_17")}}).toString(),
              QStringLiteral("ACIKLAMA=Açıklama|ADET=Adet|EN=En|BOY=Boy|YUKSEKLIK=Yükseklik|"
                             "AZI_=Toplam"));
    // This reads the captions stored with the item, not the general list, so it shows that the
    // step reached an item made earlier.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(F_BASLIK, '|' ORDER BY ID) FROM "
                                    "DOSYA_POZ_PUANTAJ_BASLIK WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), item}})
                  .toString(),
              QStringLiteral("Tarih|Belge No|Açıklama|Miktar"));
    sql(QStringLiteral("DELETE FROM DOSYA WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
}

// A database at 2026.33 lacks the maker's spreadsheet reports and the
// personnel sample; the step brings them, each once, and a second run adds
// nothing. A site's own personnel sample stays.
TEST_F(SchemaUpgradeRun, Step202634ShipsTheSpreadsheetReports)
{
    // Each report becomes one word such as "Dosya_Teminatlar:21:PK": its number, tender type 2
    // with contract type 1, and the first two bytes of its body, which are "PK" for a workbook. A
    // report without a body shows "-". A report stored twice would appear twice in the text.
    const QString shipped = QStringLiteral(
        "SELECT string_agg(RAPOR_NO || ':' || TEMIN_TURU || SOZLESME_TIPI || ':' || "
        "coalesce(encode(substr(RAPOR, 1, 2), 'escape'), '-'), ' ' ORDER BY RAPOR_NO, TEMIN_TURU, "
        "SOZLESME_TIPI) FROM RAPOR WHERE SABLON_ID = 1 AND RAPOR_TIPI = 3");
    const QString expected = QStringLiteral(
        "AkaryakitAlimlariTablosu:21:- AkaryakitAlimlariTablosu:22:- "
        "Dosya_Teminatlar:11:PK Dosya_Teminatlar:12:PK Dosya_Teminatlar:21:PK "
        "Dosya_Teminatlar:22:PK FFEndeksRaporu:11:- FFEndeksRaporu:12:- "
        "Joker_Personel_Tutanagi:11:PK Joker_Personel_Tutanagi:12:PK "
        "Kesin_Hesap_Raporu:11:PK Kesin_Hesap_Raporu:12:PK "
        "Odenek_Dilimleri:11:PK Odenek_Dilimleri:12:PK Odenek_Dilimleri:21:PK "
        "Odenek_Dilimleri:22:PK PUANTAJ_10_AracSarfiyatDetayli:11:- "
        "PUANTAJ_10_AracSarfiyatDetayli:12:- PUANTAJ_10_AracSarfiyatDetayli:21:- "
        "PUANTAJ_10_AracSarfiyatDetayli:22:-");
    const auto upgradeFrom2026_33 = [this] {
        markLogCleanUp();
        // Without a recorded report-set version the shipped reports are free to come; a number
        // left by an earlier test's import would keep them out.
        sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION'"));
        setVersion("2026.33");
        scriptsRun.clear();
        ScriptedDialogs dialogs;
        EXPECT_TRUE(runner()->UpgradeDatabase());
        EXPECT_EQ(scriptsRun, scriptsFrom("2026.34"));
    };
    sql(QStringLiteral("DELETE FROM RAPOR WHERE SABLON_ID = 1 AND RAPOR_TIPI = 3"));
    // The site's own sample is a short text, so it cannot be mistaken for the shipped workbook.
    sql(QStringLiteral("UPDATE TEMPLATE SET DOSYA = 'kendi' WHERE BASLIK = 'Örnek Kişi Listesi'"));
    upgradeFrom2026_33();
    EXPECT_EQ(scalar(shipped).toString(), expected);
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(encode(DOSYA, 'escape'), '|') FROM "
                                    "TEMPLATE WHERE BASLIK = 'Örnek Kişi Listesi'"))
                  .toString(),
              QStringLiteral("kendi"));

    // The second run tests the reverse: the sample is gone and must come back, while the reports
    // are all present and must not be added again.
    sql(QStringLiteral("DELETE FROM TEMPLATE WHERE BASLIK = 'Örnek Kişi Listesi'"));
    upgradeFrom2026_33();
    EXPECT_EQ(scalar(shipped).toString(), expected);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TEMPLATE WHERE BASLIK = 'Örnek Kişi "
                                    "Listesi' AND substr(DOSYA, 1, 2) = 'PK'"))
                  .toInt(),
              1);
}

// A database at 2026.34 kept the pension rule inside the firm's enrolment
// and had no enrolment of a single sheet.
TEST_F(SchemaUpgradeRun, Step202635BringsTheSheetsPensionEnrolment)
{
    markLogCleanUp();
    // The two functions are dropped separately and both must be there again at the end, which the
    // count of 2 confirms.
    plain(QStringLiteral("DROP FUNCTION SP_PUANTAJ_BES_YAZ(integer, integer)"));
    plain(QStringLiteral("DROP FUNCTION FN_BES_OTOMATIK_KATILIR(integer, timestamp)"));
    setVersion("2026.34");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2026.35"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname IN "
                                    "('sp_puantaj_bes_yaz', 'fn_bes_otomatik_katilir')"))
                  .toInt(),
              2);
    // Person 0 does not exist. The rule must answer false for it and not fail or enrol anybody.
    EXPECT_FALSE(scalar(QStringLiteral("SELECT FN_BES_OTOMATIK_KATILIR(0, now()::timestamp)"))
                     .toBool());
}


// A database at 2026.36 copies no daily vehicle sheet from the previous
// payment and lacks that sheet's templates.
TEST_F(SchemaUpgradeRun, Step202637CopiesTheDailyVehicleSheetAndShipsItsTemplates)
{
    markLogCleanUp();
    sql(QStringLiteral("DELETE FROM RAPOR WHERE RAPOR_NO IN ('PUANTAJ_12', 'PUANTAJ_12_2')"));
    // The maker's templates come where no report-set file has been imported.
    sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION'"));
    plain(QStringLiteral("CREATE OR REPLACE PROCEDURE SP_PUANTAJ_COPY_FROM_BEFORE(HAKEDIS_ID "
                         "integer, ONCEKI_HAKEDIS_ID integer, DOSYA_POZ_ID integer, PUANTAJ_TABLO "
                         "varchar(20)) LANGUAGE plpgsql AS $$ BEGIN END $$"));
    const int file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                           "TEMIN_TURU, ARSIV) VALUES (1, 1, 'U/34', 'Araç', 3, "
                                           "0) RETURNING DOSYA_ID"))
                         .toInt();
    // Makes a payment and returns its ID. The start date is bound to two columns, since it serves
    // as the payment's number as well.
    const auto payment = [&](const char *from, const char *to) {
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                     "BIT_TARIHI) VALUES (:f, :b, :b, :e) RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":b"), QLatin1String(from)},
                       {QStringLiteral(":e"), QLatin1String(to)}})
            .toInt();
    };
    const int before = payment("2024-03-01", "2024-03-31");
    const int after = payment("2024-04-01", "2024-04-30");
    const int item = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, "
                                           "PUANTAJ_CETVEL_ID) VALUES (:f, 'A1', 'Araç', 12) "
                                           "RETURNING DOSYA_POZ_ID"),
                            {{QStringLiteral(":f"), file}})
                         .toInt();
    // The later payment gets a quantity line for the item but no sheet row. The row below is
    // written for the earlier payment only, so there is something to copy and nothing at the
    // target.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) VALUES "
                       "(:h, :p, 1)"),
        {{QStringLiteral(":h"), after}, {QStringLiteral(":p"), item}});
    sql(QStringLiteral("INSERT INTO PUANTAJ_12 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, PLAKA) "
                       "VALUES (:h, :p, -1, 1, '06 A 1')"),
        {{QStringLiteral(":h"), before}, {QStringLiteral(":p"), item}});
    setVersion("2026.36");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2026.37"));
    // Two report numbers, each for the four pairs of tender type and contract type, make 8 rows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM RAPOR WHERE SABLON_ID = 1 AND RAPOR_NO "
                                    "IN ('PUANTAJ_12', 'PUANTAJ_12_2')"))
                  .toInt(),
              8);
    // The target payment comes first and the source second. Exchanging them would ask for a copy
    // from the empty payment into the filled one.
    plain(QStringLiteral("CALL SP_PUANTAJ_COPY_FROM_BEFORE(%1, %2, %3, 'PUANTAJ_12')")
              .arg(after)
              .arg(before)
              .arg(item));
    // The planted row named no value for G_1 or G_30, and the copy must have 1 in both. April has
    // 30 days, so these are its first and last. If either were NULL the whole joined text would be
    // NULL and the check would fail.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PLAKA || '|' || G_1 || '|' || G_30 FROM PUANTAJ_12 "
                                    "WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), after}})
                  .toString(),
              QStringLiteral("06 A 1|1|1"));
    sql(QStringLiteral("DELETE FROM DOSYA WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
}

// A database at 2026.37 has no template of the km and hourly vehicle sheets
// and copies no hourly vehicle sheet; the step ships one template per tender and contract type
// (a second run adds none) and the copy.
TEST_F(SchemaUpgradeRun, Step202638ShipsTheKmSheetTemplate)
{
    // Number, tender type and contract type are joined into one sorted text, so a missing template
    // and a double one both change it. The numbers sort as text, which puts PUANTAJ_13 before
    // PUANTAJ_8.
    const QString shipped = QStringLiteral(
        "SELECT string_agg(RAPOR_NO || ':' || TEMIN_TURU || SOZLESME_TIPI, ' ' ORDER BY RAPOR_NO, "
        "TEMIN_TURU, SOZLESME_TIPI) FROM RAPOR WHERE SABLON_ID = 1 AND RAPOR_NO IN "
        "('PUANTAJ_8', 'PUANTAJ_13')");
    const QString both = QStringLiteral("PUANTAJ_13:11 PUANTAJ_13:12 PUANTAJ_13:21 PUANTAJ_13:22 "
                                        "PUANTAJ_8:11 PUANTAJ_8:12 PUANTAJ_8:21 PUANTAJ_8:22");
    const auto upgradeFrom2026_34 = [this] {
        markLogCleanUp();
        setVersion("2026.37");
        scriptsRun.clear();
        ScriptedDialogs dialogs;
        EXPECT_TRUE(runner()->UpgradeDatabase());
        EXPECT_EQ(scriptsRun, scriptsFrom("2026.38"));
    };
    // prosrc holds only the body of the routine, so the name is found there if the copy deals with
    // that sheet.
    const QString copiesHourlyVehicles = QStringLiteral(
        "SELECT position('PUANTAJ_13' IN prosrc) > 0 FROM pg_proc "
        "WHERE proname = 'sp_puantaj_copy_from_before'");
    sql(QStringLiteral("DELETE FROM RAPOR WHERE SABLON_ID = 1 AND RAPOR_NO IN ('PUANTAJ_8', "
                       "'PUANTAJ_13')"));
    plain(QStringLiteral("CREATE OR REPLACE PROCEDURE SP_PUANTAJ_COPY_FROM_BEFORE(HAKEDIS_ID "
                         "integer, ONCEKI_HAKEDIS_ID integer, DOSYA_POZ_ID integer, "
                         "PUANTAJ_TABLO varchar) LANGUAGE plpgsql AS $$ BEGIN END; $$"));
    ASSERT_FALSE(scalar(copiesHourlyVehicles).toBool());
    upgradeFrom2026_34();
    EXPECT_TRUE(scalar(copiesHourlyVehicles).toBool());
    EXPECT_EQ(scalar(shipped).toString(), both);
    // The templates are already there on the second run, and the text must stay the same.
    upgradeFrom2026_34();
    EXPECT_EQ(scalar(shipped).toString(), both);
}

// A database at 2026.38 has the transfer line routine without an amount and
// none of the daily-maximum sheet's routines nor templates.
TEST_F(SchemaUpgradeRun, Step202639GivesTheTransferLineAnAmountAndTheDailyMaximumRoutines)
{
    // Each routine is listed as name/number of arguments. The planted transfer routine has 9 and
    // the step's has 10, so if the old one were left beside the new one the text would contain
    // both and not match.
    const QString routines = QStringLiteral(
        "SELECT string_agg(p.proname || '/' || p.pronargs, ' ' ORDER BY p.proname, p.pronargs) "
        "FROM pg_proc p WHERE p.proname IN ('sp_puantaj_miktar_aktar', 'sp_puantaj_20_detay', "
        "'sp_puantaj_20_yakit_kesinti')");
    const QString expected = QStringLiteral(
        "sp_puantaj_20_detay/2 sp_puantaj_20_yakit_kesinti/2 sp_puantaj_miktar_aktar/10");
    const QString templates = QStringLiteral(
        "SELECT string_agg(RAPOR_NO || ':' || TEMIN_TURU || SOZLESME_TIPI, ' ' ORDER BY RAPOR_NO, "
        "TEMIN_TURU, SOZLESME_TIPI) FROM RAPOR WHERE SABLON_ID = 1 AND RAPOR_NO LIKE 'PUANTAJ\\_20%'");
    const QString shipped = QStringLiteral(
        "PUANTAJ_20:11 PUANTAJ_20:12 PUANTAJ_20:21 PUANTAJ_20:22 PUANTAJ_20_YAKIT_KESINTI:11 "
        "PUANTAJ_20_YAKIT_KESINTI:12 PUANTAJ_20_YAKIT_KESINTI:21 PUANTAJ_20_YAKIT_KESINTI:22");
    const auto upgradeFrom2026_34 = [this] {
        markLogCleanUp();
        setVersion("2026.38");
        scriptsRun.clear();
        ScriptedDialogs dialogs;
        EXPECT_TRUE(runner()->UpgradeDatabase());
        EXPECT_EQ(scriptsRun, scriptsFrom("2026.39"));
    };
    // The expected texts are first compared with the database as the tests before left it. This
    // shows that they describe the present schema before anything is taken away.
    EXPECT_EQ(scalar(routines).toString(), expected);
    EXPECT_EQ(scalar(templates).toString(), shipped);
    sql(QStringLiteral("DELETE FROM RAPOR WHERE RAPOR_NO LIKE 'PUANTAJ\\_20%'"));
    sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION'"));
    plain(QStringLiteral("DROP FUNCTION SP_PUANTAJ_20_DETAY, SP_PUANTAJ_20_YAKIT_KESINTI, "
                         "SP_PUANTAJ_MIKTAR_AKTAR"));
    // CREATE OR REPLACE can only replace a routine with the same argument types. With another list
    // it adds an overload, so the step has to remove this one expressly.
    plain(QStringLiteral("CREATE FUNCTION SP_PUANTAJ_MIKTAR_AKTAR(integer, integer, integer, "
                         "varchar(10), varchar(200), integer, double precision, double precision, "
                         "smallint) RETURNS void LANGUAGE sql AS 'SELECT NULL'"));
    upgradeFrom2026_34();
    EXPECT_EQ(scalar(routines).toString(), expected);
    EXPECT_EQ(scalar(templates).toString(), shipped);
    // The second run starts from the complete state, with the routine of 10 arguments in place,
    // and must change nothing.
    upgradeFrom2026_34();
    EXPECT_EQ(scalar(routines).toString(), expected);
    EXPECT_EQ(scalar(templates).toString(), shipped);
}

// A 2026.39 database, whose monthly items each write their periodic meal and
// transport rows one by one, gets the page's set form of them, the meal
// exemption's daily amount and the retired counts of a page at once, the
// item routine calls the set form, and an item's rates are read in one pass.
TEST_F(SchemaUpgradeRun, Step202640BringsThePeriodicDifferenceSetForm)
{
    markLogCleanUp();
    plain(QStringLiteral("DROP FUNCTION FN_MADDE6_DONEMSEL_FARKLARI(integer, integer[])"));
    plain(QStringLiteral("DROP FUNCTION FN_MADDE6_EMEKLI_SAYILARI(integer, integer[], boolean)"));
    plain(QStringLiteral("DROP FUNCTION FN_MADDE6_GUNLUK_YEMEK_ISTISNASI(timestamp, numeric, "
                         "numeric)"));
    plain(QStringLiteral("CREATE OR REPLACE FUNCTION SP_FFMADDE6_DONEMSELYEMEKYOLFF(HAKEDIS_ID "
                         "integer, DOSYA_POZ_ID integer) RETURNS numeric LANGUAGE sql AS "
                         "'SELECT 0'"));
    // The result columns have to keep their names and types, because PostgreSQL does not let
    // CREATE OR REPLACE change the row type of a function.
    plain(QStringLiteral("CREATE OR REPLACE FUNCTION ISVEREN_SG_PRIM_ORANLARI(TARIH timestamp(3), "
                         "CALISAN boolean) RETURNS TABLE (KISA double precision, ISSIZLIK double "
                         "precision, GSS double precision, MYO double precision, SSK double "
                         "precision) LANGUAGE sql ROWS 1 AS 'SELECT NULL::double precision, "
                         "NULL::double precision, NULL::double precision, NULL::double precision, "
                         "NULL::double precision'"));
    setVersion("2026.39");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2026.40"));
    // Three of these were dropped above. The other two were not, and they must still be there when
    // the step has made its routines.
    for (const char *routine : {"FN_MADDE6_DONEMSEL_FARKLARI(integer, integer[])",
                                "FN_MADDE6_EMEKLI_SAYILARI(integer, integer[], boolean)",
                                "FN_MADDE6_GUNLUK_YEMEK_ISTISNASI(timestamp, numeric, numeric)",
                                "FN_MADDE6_YEMEK_ISTISNASI(timestamp, numeric, numeric, numeric)",
                                "SP_FIYAT_FARKI_MADDE6_AYLIK_2(integer, integer)"})
        EXPECT_FALSE(scalar(QStringLiteral("SELECT to_regprocedure(:r)"),
                            {{QStringLiteral(":r"), QString::fromLatin1(routine)}})
                         .isNull())
            << routine;
    // The existence of the set form is not enough: the item routine has to call it, which shows in
    // its stored body.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT prosrc LIKE '%FN_MADDE6_DONEMSEL_FARKLARI%' FROM "
                                      "pg_proc WHERE proname = 'sp_ffmadde6_donemselyemekyolff'"))
                    .toBool());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT prosrc LIKE '%ISVEREN_SG_PRIM_ORANLARI_TARIHLER%' "
                                      "FROM pg_proc WHERE proname = 'isveren_sg_prim_oranlari'"))
                    .toBool())
        << "the item's rates read in one pass";
}

// A database at 2026.40 may hold a month twice in the extra-payment and bonus
// records and lacks the staff sheet's instalment routines; the step merges the
// months (the lowest record takes what the others paid, a hand-edit mark
// stays), keys them and brings the routines.
TEST_F(SchemaUpgradeRun, Step202641KeysTheMonthRecords)
{
    markLogCleanUp();
    // Both record tables have the same structure, so each statement is written once and the
    // table's name is put in for every %1, also inside index and column names.
    for (const char *table : {"TEDIYE", "IKRAMIYE"}) {
        const QString t = QString::fromLatin1(table);
        // The unique index has to make way for an ordinary one, or the repeated month could not be
        // stored.
        plain(QStringLiteral("DROP INDEX UX_PERSONEL_%1_KISI_AY").arg(t));
        plain(QStringLiteral("CREATE INDEX IX_PERSONEL_%1_KISI_AY ON PERSONEL_%1 (DOSYA_ID, "
                             "BORDRO_KISI_ID, YIL, AY)").arg(t));
        // June is there twice for the same person, with 3 and 4 missing days, amounts of 100 and
        // 25.5, and the hand-edit mark on the second record only. July is there once and serves to
        // show that single months are left alone.
        plain(QStringLiteral("INSERT INTO PERSONEL_%1 (DOSYA_ID, YIL, AY, BORDRO_KISI_ID, EKSIK_GUN, "
                             "%1_MIKTAR, MANUEL) VALUES (7701, 2024, 6, 5, 3, 100, 0), "
                             "(7701, 2024, 6, 5, 4, 25.5, 1), (7701, 2024, 7, 5, 0, 10, 0)").arg(t));
    }
    plain(QStringLiteral("DROP FUNCTION FN_TEDIYEMIKTAR, FN_IKRAMIYEMIKTAR"));
    setVersion("2026.40");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2026.41"));
    for (const char *table : {"TEDIYE", "IKRAMIYE"}) {
        const QString t = QString::fromLatin1(table);
        // June becomes one record: the 3 missing days of the first are kept and not added up, the
        // amounts give 100 + 25.5 = 125.50, and the mark is 1 because one of the two had it.
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT concat_ws('|', AY, EKSIK_GUN, %1_MIKTAR::numeric(9,2), "
                                        "MANUEL) FROM PERSONEL_%1 WHERE DOSYA_ID = 7701 ORDER BY AY")
                             .arg(t)),
                  (QStringList{QStringLiteral("6|3|125.50|1"), QStringLiteral("7|0|10.00|0")}));
        // QString::arg leaves the doubled percent sign as it is, and to LIKE two mean the same as
        // one. The list must hold the unique index alone, so the ordinary one has to be gone.
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT indexname FROM pg_indexes WHERE tablename = "
                                        "'personel_%1' AND indexname LIKE '%%kisi_ay' ORDER BY 1")
                             .arg(t.toLower())),
                  QStringList{QStringLiteral("ux_personel_%1_kisi_ay").arg(t.toLower())});
        // The file number 7701 was used only for these records, which makes it easy to remove them
        // from the shared database.
        plain(QStringLiteral("DELETE FROM PERSONEL_%1 WHERE DOSYA_ID = 7701").arg(t));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT FN_TEDIYEMIKTAR(0, 0, '2024-06-30', 0)")).toInt(), 0);
}

// A 2026.41 database, whose item trigger looks the premium rates up once per
// payment and date, gets the look-up of all the dates in one statement, and
// the trigger still may not compile code.
TEST_F(SchemaUpgradeRun, Step202642ReadsAnItemsRatesOfAllDatesAtOnce)
{
    markLogCleanUp();
    plain(QStringLiteral("DROP FUNCTION ISVEREN_SG_PRIM_ORANLARI_TARIHLER(timestamp(3)[], "
                         "boolean[])"));
    // The planted function has no settings of its own, and replacing the function also discards
    // the jit=off it had before. The step must therefore bring both the new look-up and the
    // setting.
    plain(QStringLiteral("CREATE OR REPLACE FUNCTION TG_INSERT_DOSYA_POZ() RETURNS trigger "
                         "LANGUAGE plpgsql AS 'BEGIN RETURN NULL; END'"));
    setVersion("2026.41");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2026.42"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT to_regprocedure('ISVEREN_SG_PRIM_ORANLARI_TARIHLER("
                                       "timestamp(3)[], boolean[])')"))
                     .isNull());
    // Both conditions are read from one row of the catalogue. The operator @> asks whether the
    // setting is among the stored ones, so further settings would be accepted.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT prosrc LIKE '%ISVEREN_SG_PRIM_ORANLARI_TARIHLER%' "
                                      "AND proconfig @> ARRAY['jit=off'] FROM pg_proc "
                                      "WHERE proname = 'tg_insert_dosya_poz'"))
                    .toBool());
}

TEST_F(SchemaUpgradeRun, Step202643ShipsTheTakeoffAndPassageFeeTemplates)
{
    // Gives one word per template, with its number, tender type and contract type. Each of the two
    // numbers must appear for all four pairs and only once.
    const QString templates = QStringLiteral(
        "SELECT string_agg(RAPOR_NO || ':' || TEMIN_TURU || SOZLESME_TIPI, ' ' ORDER BY RAPOR_NO, "
        "TEMIN_TURU, SOZLESME_TIPI) FROM RAPOR WHERE SABLON_ID = 1 AND RAPOR_NO IN "
        "('PUANTAJ_17', 'PUANTAJ_18')");
    const QString shipped = QStringLiteral(
        "PUANTAJ_17:11 PUANTAJ_17:12 PUANTAJ_17:21 PUANTAJ_17:22 PUANTAJ_18:11 PUANTAJ_18:12 "
        "PUANTAJ_18:21 PUANTAJ_18:22");
    // The templates must be there before the test starts. That confirms the expected text against
    // the current schema before they are deleted.
    EXPECT_EQ(scalar(templates).toString(), shipped);
    markLogCleanUp();
    sql(QStringLiteral("DELETE FROM RAPOR WHERE RAPOR_NO IN ('PUANTAJ_17', 'PUANTAJ_18')"));
    // As in the other steps that ship templates, a recorded report-set version would keep the
    // maker's reports from being added.
    sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION'"));
    setVersion("2026.42");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2026.43"));
    EXPECT_EQ(scalar(templates).toString(), shipped);
}

// A 2026.43 database, whose payroll rows cannot remember the days given in
// kind, gets the two columns and the in-kind procedures.
TEST_F(SchemaUpgradeRun, Step202644BringsTheInKindDays)
{
    markLogCleanUp();
    // Dropping the columns discards what was stored in them. The step can bring back the columns
    // but not their contents.
    plain(QStringLiteral("ALTER TABLE BORDRO DROP COLUMN AYNI_YEMEK_DUSULEN, "
                         "DROP COLUMN AYNI_YOL_DUSULEN"));
    plain(QStringLiteral("DROP FUNCTION SP_AYNIYEMEKHESAPLA(integer, integer, integer, integer)"));
    setVersion("2026.43");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2026.44"));
    // Both column names fit the pattern, and the count of 2 shows that neither is missing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE "
                                    "table_name = 'bordro' AND column_name LIKE 'ayni_%_dusulen'"))
                  .toInt(),
              2);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT to_regprocedure('SP_AYNIYEMEKHESAPLA(integer, "
                                       "integer, integer, integer)')"))
                     .isNull());
}

// A database at 2026.44 has no template of the fuel chart; the step ships one
// per tender and contract type, and a second run adds none.
TEST_F(SchemaUpgradeRun, Step202645ShipsTheFuelChartTemplate)
{
    const QString shipped = QStringLiteral(
        "SELECT string_agg(TEMIN_TURU || '' || SOZLESME_TIPI, ' ' ORDER BY TEMIN_TURU, "
        "SOZLESME_TIPI) FROM RAPOR WHERE SABLON_ID = 1 AND RAPOR_NO = 'PUANTAJ_10'");
    // The lambda is the run common to both rounds. It leaves the templates alone, so the first
    // call finds none and the second finds those of the first.
    const auto upgradeFrom2026_41 = [this] {
        markLogCleanUp();
        setVersion("2026.44");
        scriptsRun.clear();
        ScriptedDialogs dialogs;
        EXPECT_TRUE(runner()->UpgradeDatabase());
        EXPECT_EQ(scriptsRun, scriptsFrom("2026.45"));
    };
    sql(QStringLiteral("DELETE FROM RAPOR WHERE SABLON_ID = 1 AND RAPOR_NO = 'PUANTAJ_10'"));
    upgradeFrom2026_41();
    EXPECT_EQ(scalar(shipped).toString(), QStringLiteral("11 12 21 22"));
    upgradeFrom2026_41();
    // The same four pairs again: a second set would give "11 11 12 12" and so on.
    EXPECT_EQ(scalar(shipped).toString(), QStringLiteral("11 12 21 22"));
}

// Step 2021.05 runs no script and only records its number; steps 2021.06 to
// 2021.08 follow, then the backup and step 2021.09.
TEST_F(SchemaUpgradeRun, StepBeforeTheBackupRecordsItsVersionThenTheBackupPrecedesItsScript)
{
    setVersion("2021.04");
    Decimal versionAtFirstScript;
    QStringList backupsAtScript;
    auto upgrade = runner();
    // Setting a source replaces the fixture's own, so the lambda has to add each name to
    // scriptsRun itself and return the shipped text.
    upgrade->setScriptSource([&](const QString &name) {
        // On the first call the list is still empty. The version read then is the one in force
        // before any script ran, which shows that step 2021.05 recorded itself without one.
        if (scriptsRun.isEmpty())
            versionAtFirstScript = version();
        scriptsRun.append(name);
        // The folder is listed at the moment the script is asked for, before its text is handed
        // over. A backup found now was made before the script could change anything.
        if (name == QLatin1String("DBUP2021_09")) {
            backupsAtScript = QDir(folder.filePath(QStringLiteral("yedek"))).entryList(QDir::Files);
        }
        return UpgradeSteps::shippedScript(name);
    });
    ScriptedDialogs dialogs;
    PopupWatch popups;
    EXPECT_TRUE(upgrade->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.mid(0, 4),
              (QStringList{"DBUP2021_06", "DBUP2021_07", "DBUP2021_08", "DBUP2021_09"}));
    EXPECT_EQ(versionAtFirstScript, dec("2021.05"));
    ASSERT_EQ(backupsAtScript.size(), 1);
    // The time stamp is written without leading zeros: 2024_3_7_9_5_0_42 fits after the version,
    // while a month of 03 does not. The last part may have up to three digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
                    "^VeldanBackup_Before_2021_08_\\d{4}_[1-9]\\d?_[1-9]\\d?_\\d{1,2}_\\d{1,2}_"
                    "\\d{1,2}_\\d{1,3}\\.bak$"))
                    .match(backupsAtScript.first())
                    .hasMatch())
        << backupsAtScript.first().toStdString();
    QFile backup(QDir(folder.filePath(QStringLiteral("yedek"))).filePath(backupsAtScript.first()));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.read(5), QByteArray("PGDMP")); // pg_dump's custom format
    // It holds the users' password hashes: the owner's alone, in a folder
    // only the owner may enter.
    const QFileDevice::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(backup.permissions() & ~user, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QFile::permissions(folder.filePath(QStringLiteral("yedek"))) & ~user,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(version(), currentVersion());
    EXPECT_GE(popups.shown, 2); // the upgrade popup and the backup popup
}

// A new database is built from the current schema in one go, with no backup
// and none of the steps' scripts; taken through every step instead, it ends
// the same, down to each routine's text and settings and each table's rows.
TEST_F(SchemaUpgradeRun, NewDatabaseFromTheCurrentSchemaEqualsOneBuiltStepByStep)
{
    ScriptedDialogs dialogs;
    emptyDatabase();
    EXPECT_TRUE(runner()->UpgradeDatabase());
    // An empty list shows that the short way was taken: the schema was built without asking for a
    // single step script.
    EXPECT_TRUE(scriptsRun.isEmpty()) << scriptsRun.join(QLatin1Char(' ')).toStdString();
    // This start had no reason to make a backup, so not even the folder for it may exist.
    EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("yedek"))).exists());
    EXPECT_EQ(version(), currentVersion());
    const QStringList direct = schemaDescription();

    emptyDatabase();
    auto stepByStep = runner();
    // Switches the short way off, so that the same empty database is taken through all steps from
    // 2014.4 on.
    stepByStep->setNewDatabaseFromCurrentSchema(false);
    EXPECT_TRUE(stepByStep->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2014.4"));
    EXPECT_EQ(version(), currentVersion());
    const QStringList stepped = schemaDescription();

    // Guards against a hollow success: if the description query returned nothing, both lists would
    // be empty and equal.
    EXPECT_GT(direct.size(), 1000);
    EXPECT_EQ(direct, stepped);
    // The database built step by step is also compared with the one the suite started from, so the
    // tests after this one find it in its original shape.
    EXPECT_EQ(fingerprint(), freshFingerprint());
}

// Runs on the database the test above rebuilt from the schema, whose report
// set is the shipped one (the report-set import of an earlier test replaces it).
// A database at 2026.35 refuses the garbage collection chart's day summary
// and titles its template for sweeping; the step lets it sum the chart's
// tonnes as they are and titles the template for both.
TEST_F(SchemaUpgradeRun, Step202636SumsTheGarbageChartPerDay)
{
    markLogCleanUp();
    const int file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                           "TEMIN_TURU, ARSIV) VALUES (1, 1, 'U/34', 'Çöp', 3, "
                                           "0) RETURNING DOSYA_ID"))
                         .toInt();
    // The payment runs from 31 January to 1 February, two days in different months. The columns
    // count days of the payment: G_1 is 31 January and G_2 is 1 February.
    const int payment =
        scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                              "BIT_TARIHI, KILITLI) VALUES (:f, '1', '2025-01-31', '2025-02-01', "
                              "0) RETURNING HAKEDIS_ID"),
               {{QStringLiteral(":f"), file}})
            .toInt();
    // Two items share the payment. Their first days add up to 5 + 7 = 12; on the second day one
    // has 1.5 and the other nothing, which must give 1.5 and not NULL.
    sql(QStringLiteral("INSERT INTO PUANTAJ_7 (HAKEDIS_ID, DOSYA_POZ_ID, G_1, G_2) VALUES "
                       "(:h, 1, 5, 1.5), (:h, 2, 7, NULL)"),
        {{QStringLiteral(":h"), payment}});
    // The planted function has the same arguments and result columns but refuses every table, so
    // the day summary can only work after the step has replaced it.
    plain(QStringLiteral("CREATE OR REPLACE FUNCTION FN_PUANTAJ_ICMAL(PTarih1 date, PTarih2 date, "
                         "PHAKEDIS_ID integer, PPuantaj varchar(20)) RETURNS TABLE (TARIH "
                         "varchar(10), DEGER numeric) LANGUAGE plpgsql AS $$ BEGIN RAISE "
                         "EXCEPTION 'Puantaj icmali bu tablo için hazırlanamaz: %', PPuantaj; "
                         "END $$"));
    // The summary's maker's template as it shipped for the sweeping sheets.
    sql(QStringLiteral("UPDATE RAPOR SET RAPOR_ADI = 'Günlük Süpürme İcmali', RAPOR = convert_to("
                       "replace(replace(convert_from(RAPOR, 'UTF8'), $t$\\b G\\'dcNL$t$, "
                       "$t$\\b CADDE, SOKAK S\\'dcP\\'dcRME VE YIKAMA G\\'dcNL$t$), "
                       "$t$G\\'fcnl\\'fck Toplam$t$, $t$Alan \\'d7 Ge\\'e7i\\'fe$t$), 'UTF8') "
                       "WHERE RAPOR_NO = 'P6-P7-ICMAL'"));
    // Gives the title and whether each of two words occurs in the body. DISTINCT joins equal rows,
    // so a single result line means that all templates with this number agree.
    const QString summary = QStringLiteral(
        "SELECT DISTINCT RAPOR_ADI || '|' || (position('YIKAMA' IN convert_from(RAPOR, 'UTF8')) "
        "> 0) || '|' || (position('Toplam' IN convert_from(RAPOR, 'UTF8')) > 0) FROM RAPOR "
        "WHERE RAPOR_NO = 'P6-P7-ICMAL'");
    // replace leaves a text alone when it does not find what it looks for. This check stops the
    // test if the old state was not reached, since the result after the step would then prove
    // nothing.
    ASSERT_EQ(rowsOf(summary), QStringList{QStringLiteral("Günlük Süpürme İcmali|true|false")});
    setVersion("2026.35");
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2026.36"));
    EXPECT_EQ(rowsOf(summary), QStringList{QStringLiteral("Günlük İcmal|false|true")});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TARIH, DEGER FROM FN_PUANTAJ_ICMAL('2025-01-31', "
                                    "'2025-02-01', %1, 'PUANTAJ_7')")
                         .arg(payment)),
              (QStringList{QStringLiteral("31.01.2025|12"), QStringLiteral("01.02.2025|1.5")}));
}

// A database that has anything of its own is no new one: its version decides.
TEST_F(SchemaUpgradeRun, DatabaseWithTablesOfItsOwnGoesThroughTheSteps)
{
    ScriptedDialogs dialogs;
    emptyDatabase();
    // One table with no recorded version is enough to rule out the short way, so the run begins at
    // the first step.
    plain(QStringLiteral("CREATE TABLE ESKI_VERI (ID integer)"));
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2014.4"));
    // The foreign table must still be there after all the steps.
    EXPECT_TRUE(exists("eski_veri"));
    EXPECT_EQ(version(), currentVersion());
}

TEST_F(SchemaUpgradeRun, FailedBackupStopsTheStep)
{
    setVersion("2021.04");
    auto upgrade = runner();
    // The program "false" does nothing and reports failure, so it stands for a dump that cannot be
    // made.
    upgrade->setDumpProgram(QStandardPaths::findExecutable(QStringLiteral("false")));
    ScriptedDialogs dialogs;
    EXPECT_FALSE(upgrade->UpgradeDatabase());
    // The three steps before the backup have run, and DBUP2021_09 was not even asked for.
    EXPECT_EQ(scriptsRun, (QStringList{"DBUP2021_06", "DBUP2021_07", "DBUP2021_08"}));
    // Each finished step records its own version, so the three stay done and the next start goes
    // on with the backup.
    EXPECT_EQ(version(), dec("2021.08"));
    // Only the final warning appears. The question about an error report belongs to failed
    // scripts, and here none failed.
    EXPECT_EQ(dialogs.texts(), QStringList{TdmDBUpgrade::FailureWarning});
}

TEST_F(SchemaUpgradeRun, FailingScriptIsUndoneStopsTheRunAndTheNextStartResumesThere)
{
    setVersion("2022.11");
    markLogCleanUp();
    placeReportSet();
    // GO splits the script in two parts. The first creates and fills a table and succeeds, the
    // second divides by zero. The table can only be missing afterwards if the first part was
    // undone together with the second.
    const QMap<QString, QString> failing = {
        {QStringLiteral("DBUP2022_11"),
         QStringLiteral("CREATE TABLE UPGRADE_PROBE (ID integer);\n"
                        "INSERT INTO UPGRADE_PROBE VALUES (1);\nGO\nSELECT 1 / 0;\n")}};
    // The report's name is typed without its extension.
    const QString reportFile = folder.filePath(QStringLiteral("hata.jev"));
    {
        ScriptedDialogs dialogs;
        // Yes accepts the error report, and the file dialog is then answered with the name "hata".
        // The report is expected as hata.jev, so the extension has to be added.
        dialogs.answer(mrYes).answerFile(folder.filePath(QStringLiteral("hata")));
        PopupWatch popups;
        EXPECT_FALSE(runner(failing)->UpgradeDatabase());
        EXPECT_EQ(scriptsRun, QStringList{"DBUP2022_11"});
        EXPECT_FALSE(exists("upgrade_probe"));
        EXPECT_EQ(version(), dec("2022.11"));
        // A failed run ends before the work that follows the steps: the log is not cleaned up and
        // the report set stays where it is.
        EXPECT_EQ(logCleanUps(), 0);
        EXPECT_FALSE(reportSetImported());
        EXPECT_EQ(popups.shown, 1);
        // Two messages are shown, in this order: the question about the report, which includes the
        // server's error, and then the warning that the upgrade failed.
        ASSERT_EQ(dialogs.texts().size(), 2);
        EXPECT_TRUE(dialogs.texts()[0].startsWith(TdmDBUpgrade::ScriptErrorQuestion));
        EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("division by zero")));
        EXPECT_EQ(dialogs.texts()[1], TdmDBUpgrade::FailureWarning);
        ASSERT_EQ(dialogs.fileChoices().size(), 1);
        EXPECT_EQ(dialogs.fileChoices()[0].kind, FileChoiceKind::Save);
        EXPECT_EQ(dialogs.fileChoices()[0].filter, QStringLiteral("JEV Hata Bildirimi (*.jev)"));
    }
    QFile report(reportFile);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(report.readAll()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 12);
    EXPECT_EQ(lines[1], QStringLiteral("Tarvelo"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Exe File Versiyon: ")));
    EXPECT_EQ(lines[3], QStringLiteral("DB Versiyon: 2022.11"));
    EXPECT_EQ(lines[4], QStringLiteral("DB Script File: DBUP2022_11"));
    EXPECT_EQ(lines[5], QStringLiteral("DB Script Text: CREATE TABLE UPGRADE_PROBE (ID integer);"));
    // The script text may take any number of lines, so the sections after it are found by their
    // headings. A missing heading gives -1, which the assertions on the position catch before the
    // index is used.
    const qsizetype hata = lines.indexOf(QStringLiteral("**************HATA*************"));
    ASSERT_GT(hata, 5);
    EXPECT_TRUE(lines[hata + 1].contains(QStringLiteral("division by zero")));
    const qsizetype begin = lines.indexOf(QStringLiteral("*********Begin**********"));
    ASSERT_GT(begin, hata);
    // Only the part that failed is printed between the marks, without its semicolon and without
    // the part before GO.
    EXPECT_EQ(lines.mid(begin, 3),
              (QStringList{"*********Begin**********", "SELECT 1 / 0", "*********End**********"}));
    report.close();
    // The report is removed so that the next check, that no .jev file is written, starts with
    // none.
    report.remove();

    // The report asked for and its file dialog cancelled: nothing is written.
    {
        ScriptedDialogs dialogs;
        // An empty file name stands for a cancelled dialog. The question and the final warning are
        // still shown.
        dialogs.answer(mrYes).answerFile({});
        EXPECT_FALSE(runner(failing)->UpgradeDatabase());
        EXPECT_EQ(dialogs.texts().size(), 2);
    }
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*.jev")}).isEmpty());

    // The two failed runs have added their names to the list, so it is cleared before the script
    // to resume with is checked.
    scriptsRun.clear();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun.value(0), QStringLiteral("DBUP2022_11"));
    EXPECT_EQ(version(), currentVersion());
    // The report set placed at the beginning outlasted both failures and is imported by the first
    // run that succeeds.
    EXPECT_TRUE(reportSetImported());
}

TEST_F(SchemaUpgradeRun, EveryStepRunsAgainOverItsOwnResult)
{
    // The comparison is with the state at the start of this test and not with the suite's first
    // fingerprint, because tests before it may have left rows.
    const QString before = fingerprint();
    // Without a recorded version a database that has tables is taken through all the steps,
    // although it already has everything they create.
    sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI = 'JEVDBVERSION'"));
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runner()->UpgradeDatabase());
    EXPECT_EQ(scriptsRun, scriptsFrom("2014.4"));
    EXPECT_EQ(version(), currentVersion());
    // Equal row counts show that no step added its rows a second time.
    EXPECT_EQ(fingerprint(), before);
}

// Two workstations start the new build on an empty database at once: the
// second waits for the first and then finds nothing due.
TEST_F(SchemaUpgradeRun, TwoStartsAtOnceOnAnEmptyDatabaseBuildItOnce)
{
    plain(QStringLiteral("DROP SCHEMA public CASCADE"));
    plain(QStringLiteral("CREATE SCHEMA public"));
    ASSERT_FALSE(exists("zvargenel"));

    // Each thread writes only to its own element, and the test reads them after both threads have
    // ended, so no lock is needed.
    bool succeeded[2] = {false, false};
    QString errors[2];
    auto start = [&](int i) {
        const QString name = QStringLiteral("workstation%1").arg(i);
        {
            // A Qt database connection may only be used in the thread that created it, so each
            // start opens its own under its own name.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(cluster().host);
            db.setPort(cluster().port);
            db.setUserName(cluster().user);
            db.setDatabaseName(databaseName());
            if (db.open()) {
                TdmDBUpgrade upgrade(db);
                // The dialogs belong to the main thread. The run is set to work without them and
                // its error is read from lastError.
                upgrade.setInteractive(false);
                upgrade.setProgramFolder(folder.path());
                // An exception that left the thread's function would end the whole test program,
                // so it is caught here and kept as text.
                try {
                    succeeded[i] = upgrade.UpgradeDatabase();
                    errors[i] = upgrade.lastError();
                } catch (const AppError &e) {
                    errors[i] = e.message();
                }
            } else {
                errors[i] = db.lastError().text();
            }
            db.close();
        }
        // The connection may be removed only when no object uses it any more. The inner block ends
        // the life of the upgrade and of the database handle before this line.
        QSqlDatabase::removeDatabase(name);
    };
    std::thread first(start, 0);
    std::thread second(start, 1);
    first.join();
    second.join();
    EXPECT_TRUE(succeeded[0]) << errors[0].toStdString();
    EXPECT_TRUE(succeeded[1]) << errors[1].toStdString();
    EXPECT_EQ(version(), currentVersion());
    // The result must be the same as a single build. Had both starts built the schema, one would
    // have failed or rows would be there twice.
    EXPECT_EQ(fingerprint(), freshFingerprint());
}

} // namespace
