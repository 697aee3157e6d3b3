/*
 * Runs the base schema scripts a second time over a database that already holds them, and compares
 * the shipped reference rows before and after. The first test takes a fingerprint of each listed
 * table, calls SchemaBuilder::createBaseSchema again, compares, and then inserts new rows to see
 * which ids they get. The second test pins the shipped timesheet kinds by id, text and table name,
 * because other rows and tables refer to them by these values.
 */
#include "AppError.h"
#include "DatabaseTest.h"
#include "SchemaBuilder.h"

#include <iterator>

namespace {

class SchemaItemsPaymentsScripts : public DatabaseTest
{
protected:
    // Every reference row as one text, so that a changed or doubled row shows.
    static QString referenceRows(const QString &table, const QString &columns)
    {
        // The result reads "count:md5". Sorting by the same columns makes the hash independent of
        // the physical row order, and concat_ws skips nulls, where joining with || would turn the
        // whole row into null. string_agg gives null for an empty table, so coalesce is needed to
        // get "0:" and a hash instead of null.
        return scalar(QStringLiteral("SELECT count(*) || ':' || md5(coalesce(string_agg(concat_ws('|', %2), "
                                     "';' ORDER BY %2), '')) FROM %1")
                          .arg(table, columns))
            .toString();
    }
};

TEST_F(SchemaItemsPaymentsScripts, SchemaRunsAgainWithoutErrorOrNewReferenceRows)
{
    struct Table
    {
        const char *name;
        const char *columns;
        // A negative value means that the number of rows is not pinned; such a table is just
        // compared before and after the second run.
        int rows;
    };
    const Table tables[] = {
        {"PUANTAJ_CETVEL", "PUANTAJ_CETVEL_ID, TEMIN_TURU, ISIN_TURU_ID, KOD, ACIKLAMA, PUANTAJ_TABLO, SAHIBI", 26},
        {"PUANTAJ_BASLIK", "PUANTAJ_TABLO, F_ADI, F_BASLIK, F_BASLIK_ORJ, GORUNSUN", -1},
        {"TEMIN_TIPI", "TEMIN_TURU, TEMIN_TIPI, ACIKLAMA, SILINMEZ, SAHIBI", -1},
        {"TEVKIFAT_MAL_HIZMET_TANIMLARI", "ID, TANIM", 20},
        {"TEVKIFAT_ORANLARI", "TEVKIFAT_ID, ORAN1, ORAN2, TARIH", 60},
        {"OIV_TIP", "OIV_TIP_ID, KOD, ACIKLAMA, SIRA", 4},
        {"OIV_ORAN", "OIV_TIP_ID, TARIH, ORAN", 4},
        {"KESINTI_LISTESI", "SIRA_NO, ACIKLAMA, DEGISKEN_ADI", -1},
        {"DIZI_PUSULASI", "TEMIN_TURU, SIRA_NO, BELGENIN_CINSI", -1},
    };
    // Filled in the order of tables, since the comparison below pairs the two by index.
    QStringList before;
    for (const Table &t : tables) {
        before << referenceRows(QString::fromLatin1(t.name), QString::fromLatin1(t.columns));
        // Checked before the second run, so a wrong shipped count is not mistaken for rows doubled
        // by running again.
        if (t.rows >= 0) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(t.name))).toInt(),
                      t.rows)
                << t.name;
        }
    }

    QSqlDatabase db = QSqlDatabase::database();
    try {
        // A failing script reports itself by throwing AppError. FAIL leaves the test at once, so
        // the comparisons below do not run on a half-built schema.
        SchemaBuilder::createBaseSchema(db);
    } catch (const AppError &e) {
        FAIL() << e.what();
    }

    // Must come before the inserts below, which change the fingerprints of two of these tables.
    for (int i = 0; i < int(std::size(tables)); ++i)
        EXPECT_EQ(referenceRows(QString::fromLatin1(tables[i].name), QString::fromLatin1(tables[i].columns)),
                  before[i])
            << tables[i].name;

    // New rows after the second run still get ids past the shipped ones.
    EXPECT_EQ(scalar(QStringLiteral("INSERT INTO PUANTAJ_CETVEL (KOD) VALUES ('P99') RETURNING PUANTAJ_CETVEL_ID"))
                  .toInt(),
              27);
    // The 20 shipped rows counted above take the ids up to 20, so the sequence has to hand out 21.
    // A sequence left behind by rows with fixed ids would give a lower number and collide.
    EXPECT_EQ(scalar(QStringLiteral("INSERT INTO TEVKIFAT_MAL_HIZMET_TANIMLARI (TANIM) VALUES ('Deneme') "
                                    "RETURNING ID"))
                  .toInt(),
              21);
}

// Each expected text is KOD, TEMIN_TURU and PUANTAJ_TABLO joined by bars. The list follows the
// ids, not the codes: P05_1 is entry 17 and P01/1 is entry 19, so an entry must not be sorted into
// its seemingly right place.
TEST_F(SchemaItemsPaymentsScripts, ShippedKindsKeepTheirIdsAndTables)
{
    // The titles are the captions of the item forms and the kind list: kept
    // character for character, trailing blanks included.
    const QStringList titles = {
        QStringLiteral("P01-Genel Personel - Günlük Çalışma|1|PUANTAJ_1"),
        QStringLiteral("P02 - Genel Personel - Saatlik Çalışma|1|PUANTAJ_2"),
        QStringLiteral("P03-Araç Kiralama - Günlük Saat - Km|1|PUANTAJ_3"),
        QStringLiteral("P04-Personel Taşıma, Servis|1|PUANTAJ_4"),
        QStringLiteral("P05-Cadde, Sokak Süpürme ve Yıkama - Günde 1 Kez|1|PUANTAJ_5"),
        QStringLiteral("P06-Cadde, Sokak Süpürme ve Yıkama - Günde 1’den Fazla|1|PUANTAJ_6"),
        QStringLiteral("P07-Çöp Toplama Çizelgesi|1|PUANTAJ_7"),
        QStringLiteral("P08 - Araç Kiralama - Günlük-Km-Asgari Km|1|PUANTAJ_8"),
        QStringLiteral("P09-Tüm Kalemleri İçeren Tek Puantaj Cetveli|1|PUANTAJ_9"),
        QStringLiteral("P10-Akaryakıt Çizelgesi|2|PUANTAJ_10"),
        QStringLiteral("P11-Diğer Mal Alımları|2|PUANTAJ_11"),
        QStringLiteral("P12 - Araç Kiralama - Günlük|1|PUANTAJ_12"),
        QStringLiteral("P13 - Araç Kiralama - Saatlik|1|PUANTAJ_13"),
        QStringLiteral("P14-Çöp Toplama Çizelgesi Detaylı|1|PUANTAJ_14"),
        QStringLiteral("P15-Hizmet İçin Mal Alımı |1|PUANTAJ_15"),
        QStringLiteral("P16-Basit Cadde-Sokak Süpürme ve Yıkama |1|PUANTAJ_16"),
        QStringLiteral("P05_1 -Cadde, Sokak Süpürme ve Yıkama - Günde 1 Kez|1|PUANTAJ_5_1"),
        QStringLiteral("P17- Düz Metraj|1|PUANTAJ_17"),
        QStringLiteral("P01/1-Puantajı Tutulmayan Sadece Fiyat Farkı Ödenecek İşçilik Tanımlama|1|PUANTAJ_1/1"),
        QStringLiteral("P18 - OGS, HGS, Köprü Geçiş, Feribot vb. Geçiş Ücreti|1|PUANTAJ_18"),
        QStringLiteral("P19 - Personel Taşıma, Servis, Diğer (Gruplu Puantaj)|1|PUANTAJ_19"),
        QStringLiteral("P20- Araç Kiralama - Günlük-Azami Miktar Girişi|1|PUANTAJ_20"),
        QStringLiteral("P21- Elektrik Alımları|2|PUANTAJ_21"),
        QStringLiteral("P22- Sulama|1|PUANTAJ_22"),
        QStringLiteral("P23- Yedek Parça Alımı|2|PUANTAJ_23"),
        QStringLiteral("P24- Elektronik Haberlesme|2|PUANTAJ_24"),
    };
    // Ids past 26 are left out, so kinds added later do not disturb the comparison.
    const QStringList stored = rowsOf(QStringLiteral("SELECT KOD, TEMIN_TURU, PUANTAJ_TABLO FROM PUANTAJ_CETVEL WHERE PUANTAJ_CETVEL_ID <= 26 "
                                                     "ORDER BY PUANTAJ_CETVEL_ID"));
    // A fatal check, because the loop reads stored by the index of titles and would run past the
    // end of a shorter list.
    ASSERT_EQ(stored.size(), titles.size());
    for (int kind = 0; kind < titles.size(); ++kind)
        EXPECT_EQ(stored.at(kind).toStdString(), titles.at(kind).toStdString());
    // An empty list means that no shipped kind lacks its description.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PUANTAJ_CETVEL_ID FROM PUANTAJ_CETVEL WHERE ACIKLAMA IS NULL AND PUANTAJ_CETVEL_ID <= 26")),
              QStringList());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ACIKLAMA FROM PUANTAJ_CETVEL WHERE PUANTAJ_CETVEL_ID = 19")).toString(),
              QStringLiteral("P01/1 poz tipi personel puantajı ve hakediş miktar girişi yapılmaz. Bu puantaj tipi "
                             "işçilik dahil işlerde işçilikler için madde 6 fiyat farkı hesabının ödenebilmesi için "
                             "kullanılır."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ACIKLAMA FROM PUANTAJ_CETVEL WHERE PUANTAJ_CETVEL_ID = 11")).toString(),
              QStringLiteral("P11 Puantajı, mal alım dosyalarında oluşur. Akaryakıt alımları dışındaki diğer tüm mal "
                             "alımları ile elektrik ve doğalgaz alımlarında kullanılır. Puantaj cetveline Tarih, "
                             "Açıklama, İrsaliye No ve Miktar girişi yapılarak tutulur."));
    // Joining with || gives null as soon as one part is null, so this also shows that the three
    // columns are filled.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEMIN_TURU || '/' || ISIN_TURU_ID || '/' || SAHIBI FROM PUANTAJ_CETVEL "
                                    "WHERE PUANTAJ_CETVEL_ID = 26"))
                  .toString(),
              QStringLiteral("2/6/2"));
    // The order by id is part of the check: Elektrik must have been stored with a lower id than
    // Doğalgaz.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(TEMIN_TIPI || '/' || SILINMEZ, ',' ORDER BY TEMIN_TIPI_ID) "
                                    "FROM TEMIN_TIPI WHERE TEMIN_TURU = 2 AND SAHIBI = 0"))
                  .toString(),
              QStringLiteral("Elektrik/1,Doğalgaz/1"));
}

} // namespace
