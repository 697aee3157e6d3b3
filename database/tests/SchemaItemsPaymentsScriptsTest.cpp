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
    QStringList before;
    for (const Table &t : tables) {
        before << referenceRows(QString::fromLatin1(t.name), QString::fromLatin1(t.columns));
        if (t.rows >= 0) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(t.name))).toInt(),
                      t.rows)
                << t.name;
        }
    }

    QSqlDatabase db = QSqlDatabase::database();
    try {
        SchemaBuilder::createBaseSchema(db);
    } catch (const AppError &e) {
        FAIL() << e.what();
    }

    for (int i = 0; i < int(std::size(tables)); ++i)
        EXPECT_EQ(referenceRows(QString::fromLatin1(tables[i].name), QString::fromLatin1(tables[i].columns)),
                  before[i])
            << tables[i].name;

    // New rows after the second run still get ids past the shipped ones.
    EXPECT_EQ(scalar(QStringLiteral("INSERT INTO PUANTAJ_CETVEL (KOD) VALUES ('P99') RETURNING PUANTAJ_CETVEL_ID"))
                  .toInt(),
              27);
    EXPECT_EQ(scalar(QStringLiteral("INSERT INTO TEVKIFAT_MAL_HIZMET_TANIMLARI (TANIM) VALUES ('Deneme') "
                                    "RETURNING ID"))
                  .toInt(),
              21);
}

TEST_F(SchemaItemsPaymentsScripts, ShippedKindsKeepTheirIdsAndTables)
{
    const QString kinds = QStringLiteral(
        "SELECT string_agg(PUANTAJ_CETVEL_ID || '=' || split_part(KOD, '-', 1) || ':' || PUANTAJ_TABLO, ',' "
        "ORDER BY PUANTAJ_CETVEL_ID) FROM PUANTAJ_CETVEL");
    EXPECT_EQ(scalar(kinds).toString(),
              QStringLiteral("1=P01:PUANTAJ_1,2=P02:PUANTAJ_2,3=P03:PUANTAJ_3,4=P04:PUANTAJ_4,5=P05:PUANTAJ_5,"
                             "6=P06:PUANTAJ_6,7=P07:PUANTAJ_7,8=P08:PUANTAJ_8,9=P09:PUANTAJ_9,10=P10:PUANTAJ_10,"
                             "11=P11:PUANTAJ_11,12=P12:PUANTAJ_12,13=P13:PUANTAJ_13,14=P14:PUANTAJ_14,"
                             "15=P15:PUANTAJ_15,16=P16:PUANTAJ_16,17=P05/1:PUANTAJ_5_1,18=P17:PUANTAJ_17,"
                             "19=P01/1:PUANTAJ_1/1,20=P18:PUANTAJ_18,21=P19 :PUANTAJ_19,22=P20:PUANTAJ_20,"
                             "23=P21:PUANTAJ_21,24=P22:PUANTAJ_22,25=P23:PUANTAJ_23,26=P24:PUANTAJ_24"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEMIN_TURU || '/' || ISIN_TURU_ID || '/' || SAHIBI FROM PUANTAJ_CETVEL "
                                    "WHERE PUANTAJ_CETVEL_ID = 26"))
                  .toString(),
              QStringLiteral("2/6/2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KOD FROM PUANTAJ_CETVEL WHERE PUANTAJ_CETVEL_ID = 14")).toString(),
              QStringLiteral("P14-Çöp Toplama Çizelgesi Detaylı"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(TEMIN_TIPI || '/' || SILINMEZ, ',' ORDER BY TEMIN_TIPI_ID) "
                                    "FROM TEMIN_TIPI WHERE TEMIN_TURU = 2 AND SAHIBI = 0"))
                  .toString(),
              QStringLiteral("Elektrik/1,Doğalgaz/1"));
}

} // namespace
