/*
 * Checks the reference data that the schema scripts put into a new database: the system account
 * and its grants, attendance codes, dated routing rows, holidays and social benefit constants. One
 * test runs SchemaBuilder::createBaseSchema() again on the existing schema and compares the row
 * counts before and after. The others read fixed rows and numbers, so a change to the reference
 * data has to be matched here.
 */
#include "AppError.h"
#include "SchemaBuilder.h"
#include "SchemaDosyaFixture.h"

#include <QMap>

class SchemaDosyaScripts : public SchemaDosyaTest
{
protected:
    static QMap<QString, qlonglong> referenceRowCounts();
};

namespace {

// The names are joined into the SQL text by referenceRowCounts(), since a table name cannot be a
// bound value.
const QStringList kReferenceTables = {
    QStringLiteral("BIRIM"),       QStringLiteral("USERS"),     QStringLiteral("KURUM"),
    QStringLiteral("SABLON"),      QStringLiteral("TATIL_TIP"), QStringLiteral("TATIL_GUN"),
    QStringLiteral("AY_LISTE"),    QStringLiteral("MESAI_TUR"), QStringLiteral("PROC_TAKIP"),
    QStringLiteral("EKRAN_TAKIP"), QStringLiteral("ZYETKI"),    QStringLiteral("ZUSERYETKI"),
    QStringLiteral("DS_SABITLER"), QStringLiteral("ENDEKS"),    QStringLiteral("AKARYAKIT_TIPI"),
    QStringLiteral("ISVEREN_PRIM_FARKLARI"),
};

} // namespace

QMap<QString, qlonglong> SchemaDosyaScripts::referenceRowCounts()
{
    QMap<QString, qlonglong> counts;
    for (const QString &table : kReferenceTables)
        counts[table] = scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
    return counts;
}

TEST_F(SchemaDosyaScripts, RunningTheScriptsAgainKeepsTheReferenceRows)
{
    const QMap<QString, qlonglong> before = referenceRowCounts();
    // An empty table would count 0 before and after and pass the comparison below without proving
    // anything.
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_GT(it.value(), 0) << it.key().toStdString();

    QSqlDatabase db = QSqlDatabase::database();
    try {
        SchemaBuilder::createBaseSchema(db);
    } catch (const AppError &e) {
        // FAIL() leaves the test, so the counts are not compared after a run that broke off
        // midway.
        FAIL() << e.message().toStdString();
    }
    // Inserts that do not look for existing rows would raise a count here; the map comparison
    // covers every listed table at once.
    EXPECT_EQ(referenceRowCounts(), before);
}

TEST_F(SchemaDosyaScripts, SystemAccountHasNoPasswordAndEveryGrant)
{
    // The single expected row also proves that just one account has SAHIBI 0.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT USER_ID, YETKI_TIPI, AKTIF, SAHIBI, "
                                    "USER_PASS IS NULL FROM USERS WHERE SAHIBI = 0")),
              QStringList{QStringLiteral("1|1|1|0|true")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM USERS WHERE USER_PASS IS NOT NULL"))
                  .toLongLong(),
              0);
    // Counts permissions for which user 1 has no grant equal to DEFAULTVALUEBY; zero means none is
    // missing or different. An empty ZYETKI would give zero as well, but the next check needs a
    // row there.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ZYETKI Z WHERE NOT EXISTS "
                                    "(SELECT 1 FROM ZUSERYETKI G WHERE G.USERID = 1 "
                                    "AND G.YETKIID = Z.YETKI_ID AND G.YETKILI = Z.DEFAULTVALUEBY)"))
                  .toLongLong(),
              0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT YETKI_ID FROM ZYETKI WHERE ISLEMACIKLAMASI = 'İstatistik'"))
            .toInt(),
        45);
}

TEST_F(SchemaDosyaScripts, AttendanceCodesCarryTheirBuiltInNumbers)
{
    // Eleven different values between 1 and 11 mean that no number in the range is missing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT JEVID) FROM MESAI_TUR "
                                    "WHERE JEVID BETWEEN 1 AND 11"))
                  .toInt(),
              11);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT KOD, JEVID, MESAI_GRUP_ID FROM MESAI_TUR "
                                    "WHERE KOD IN ('TYM', 'Tx', 'Txa', 'Txb') ORDER BY JEVID")),
              (QStringList{QStringLiteral("TYM|39|7"), QStringLiteral("Tx|40|10"),
                           QStringLiteral("Txa|41|10"), QStringLiteral("Txb|42|10")}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT YEMEK_ETKI_SEKLI, YOL_ETKI_SEKLI, FFKESINTI_ETKI_SEKLI "
                                    "FROM MESAI_TUR WHERE ACIKLAMA = 'Gelmedi'")),
              QStringList{QStringLiteral("1|1|1")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM MESAI_TUR "
                                    "WHERE SILINMEZ <> 1 OR SAHIBI <> 0"))
                  .toInt(),
              0);
}

TEST_F(SchemaDosyaScripts, DatedRoutingPicksTheLatestRowOnOrBeforeTheDate)
{
    // Sorting by descending date and taking one row picks the newest entry not after :D. The two
    // dates below give 2 and 3, so the row for screen 3 takes effect after 2016-06-01 and by
    // 2017-03-01.
    const QString screen =
        QStringLiteral("SELECT EKRAN_NO FROM EKRAN_TAKIP WHERE EKRAN_ADI = 'FiyatFarkiHizmet' "
                       "AND TARIH <= :D ORDER BY TARIH DESC LIMIT 1");
    EXPECT_EQ(scalar(screen, {{QStringLiteral(":D"), QStringLiteral("2016-06-01")}}).toInt(), 2);
    EXPECT_EQ(scalar(screen, {{QStringLiteral(":D"), QStringLiteral("2017-03-01")}}).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PROC_NO FROM PROC_TAKIP "
                                    "WHERE PROC_NAME = 'SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI' "
                                    "AND TARIH <= '2021-02-01' ORDER BY TARIH DESC LIMIT 1"))
                  .toInt(),
              2);
}

TEST_F(SchemaDosyaScripts, HolidaysFromTwentyTwentyTwoTakeOneRowPerDate)
{
    // The inner query lists dates that have more than one row, so zero means one row per date.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM (SELECT TARIH FROM TATIL_GUN "
                                    "WHERE YIL >= 2022 GROUP BY TARIH HAVING count(*) > 1) AS D"))
                  .toInt(),
              0);
    // 1 May 2022 is a Sunday, Labour Day and the eve of the feast at once.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT KAYIT_TUR, TATIL_TIP_ID, ACIKLAMA FROM TATIL_GUN "
                                    "WHERE TARIH = '2022-05-01'")),
              QStringList{QStringLiteral("0|3|Emek ve Dayanışma Günü")});
    // A plain Saturday carries KAYIT_TUR 1 and type 1, against 0 and 3 for the holiday above.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT KAYIT_TUR, TATIL_TIP_ID, ACIKLAMA FROM TATIL_GUN "
                                    "WHERE TARIH = '2026-01-03'")),
              QStringList{QStringLiteral("1|1|Cumartesi")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT ACIKLAMA FROM TATIL_GUN WHERE TARIH = '2015-01-01'"))
                  .toString(),
              QStringLiteral("Yeni Yıl Tatili"));
}

TEST_F(SchemaDosyaScripts, SocialBenefitConstantsKeepTheirRowIds)
{
    // Ids are checked together with their type and key, so renumbering shows even if the total
    // below stays 38.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT SATIRID, VERITIPI, KEYID FROM DS_SABITLER "
                              "WHERE SATIRID IN (1, 29, 30, 33, 34) ORDER BY SATIRID")),
        (QStringList{QStringLiteral("1|1|0"), QStringLiteral("29|2|22"), QStringLiteral("30|3|1"),
                     QStringLiteral("33|3|4"), QStringLiteral("34|2|23")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DS_SABITLER")).toInt(), 38);
}
