/*
 * Checks that payroll views open with a fixed column list, both without and with the contract
 * file, and then checks the figures they give for that file. SchemaPayrollViewsBase holds the
 * column check, which both suites call. SchemaPayrollViewsTest adds file 900 with its payment,
 * items, timesheets and tariffs before a test, and the later tests compare view output with
 * amounts that follow from those rows. The inserted numbers and the expected texts therefore
 * belong together: changing one means working out the other again.
 */
#include "DatabaseTest.h"

#include <QSqlRecord>
#include <QStringList>

namespace {

struct ViewColumns
{
    const char *view;
    // Upper-case names in the order of the view's columns; the order is part of what is compared.
    QStringList columns;
};

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<ViewColumns> &sharedViews()
{
    static const std::vector<ViewColumns> views = {
        {"KULLANILANMESAILER",
         {"GUN", "TARIH", "MESAI_TUR", "HAKEDIS_ID", "DOSYA_POZ_ID", "BORDRO_KISI_ID"}},
        {"GOREVDEGISIM", {"ALAN_ADI", "MESAI_TUR", "PUANTAJ_ID", "HAKEDIS_ID", "BORDRO_KISI_ID"}},
        {"V_P1_GECE_CALISMA_SURE",
         {"GECE_CALISMA_SURE", "HAKEDIS_ID", "DOSYA_POZ_ID", "BORDRO_KISI_ID"}},
        {"V_P1_KISMI_MIKTAR_AYAKTA", {"MIKTAR", "HAKEDIS_ID", "DOSYA_POZ_ID", "BORDRO_KISI_ID"}},
        {"V_P1_KISMI_MIKTAR_YATARAK", {"MIKTAR", "HAKEDIS_ID", "DOSYA_POZ_ID", "BORDRO_KISI_ID"}},
        {"V_UCRETLI_SOSYAL_IZINLER_TOPLAM",
         {"MIKTAR", "HAKEDIS_ID", "DOSYA_POZ_ID", "BORDRO_KISI_ID"}},
        {"V_KDVORANLARI_VE_KESINTILER_1",
         {"HAKEDIS_ID", "MIKTAR", "BIRIM_FIYATI", "DOSYA_POZ_ID", "POZ_ID", "PUANTAJ_CETVEL_ID",
          "KDV", "POZID", "TUTAR"}},
        {"V_KDVORANLARI_VE_KESINTILER_2",
         {"PUANTAJ_CETVEL_ID", "POZID", "KDV", "HAKEDIS_ID", "TUTAR"}},
        {"V_DAGITIM_BEDELI",
         {"SIRA_NO", "HAKEDIS_ID", "DOSYA_POZ_ID", "TANIM", "ELK_FON_ID", "DONEM", "AYLIK_TUKETIM",
          "KATSAYI", "DAGITIM_BEDELI"}},
        {"V_REAKTIF_ENERJI",
         {"SIRA_NO", "HAKEDIS_ID", "DOSYA_POZ_ID", "TANIM", "ELK_FON_ID", "DONEM", "ENDUKTIF",
          "KAPASITIF", "TOPLAM", "KATSAYI", "ENERJI_TUTARI"}},
        {"V_BTV_FIYAT_FARKI",
         {"ORAN1", "ORAN", "DONEM", "AY", "DOSYA_POZ_ID", "KODU", "TANIMI", "BIRIM_FIYATI",
          "FF_ESAS_MIKTAR", "A1", "A2", "HAKEDIS_ID", "FFDAHILTBF", "TAVANFIYAT", "FFTUTAR"}},
        {"V_AGI_KASIM", {"AGI_EK_GELEN", "DOSYA_ID", "BORDRO_KISI_ID", "DOSYA_POZ_ID"}},
        {"V_AGI_ARALIK", {"AGI_EK_GELEN", "DOSYA_ID", "BORDRO_KISI_ID", "DOSYA_POZ_ID"}},
    };
    return views;
}

class SchemaPayrollViewsBase : public DatabaseTest
{
protected:
    static void expectEveryViewOpensWithItsColumns()
    {
        for (const ViewColumns &v : sharedViews()) {
            SCOPED_TRACE(v.view);
            // A view name can't be bound as a parameter, so it goes into the statement as text.
            QSqlQuery q = sql(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(v.view)));
            QStringList columns;
            // The record describes the result's columns even when the view returns no rows, which
            // lets the same check serve the suite without data.
            const QSqlRecord record = q.record();
            for (int i = 0; i < record.count(); ++i)
                columns << record.fieldName(i).toUpper();
            // PostgreSQL folds unquoted names to lower case, hence the toUpper above. Comparing
            // the joined lists catches a missing, added or moved column in one step.
            EXPECT_EQ(columns.join(QLatin1Char(',')).toStdString(),
                      v.columns.join(QLatin1Char(',')).toStdString());
        }
    }
};

// Adds nothing to the base; being a suite of its own, it runs the column check without the SetUp
// that inserts the contract file.
class SchemaPayrollEmptyViewsTest : public SchemaPayrollViewsBase
{
};

TEST_F(SchemaPayrollEmptyViewsTest, EveryViewOpensWithItsColumns)
{
    expectEveryViewOpensWithItsColumns();
}

class SchemaPayrollViewsTest : public SchemaPayrollViewsBase
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // SetUp runs before each test and the IDs are fixed, so the file is added only when it
        // isn't there yet.
        if (scalar(QStringLiteral("SELECT count(*) FROM DOSYA WHERE DOSYA_ID = 900")).toInt() == 0)
            addContractFile();
    }

    // One labour file with one staff item and one electricity item, one
    // payment starting 2024-02-01 and one person on the staff timesheet.
    static void addContractFile()
    {
        sql(QStringLiteral(
            "INSERT INTO DOSYA (DOSYA_ID, TEMIN_TURU, IHALE_TARIHI, FIYAT_FARKI_VAR) "
            "VALUES (900, 3, '2023-05-10', 1)"));
        // The payment covers the 29 days of February 2024, fewer than the 31 day cells of the
        // timesheet below; the dating test relies on this difference.
        sql(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (HAKEDIS_ID, DOSYA_ID, HAKEDIS_NO, "
                           "BAS_TARIHI, BIT_TARIHI, KDV_ORANI) "
                           "VALUES (901, 900, 1, '2024-02-01', '2024-02-29', 20)"));
        sql(QStringLiteral(
            "INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, KODU, TANIMI, BIRIM, BIRIM_FIYATI, "
            "KDV, "
            "PUANTAJ_CETVEL_ID, SEBEKE_TURU, TARIFE_TURU, ELEKTRIK_TAVAN_FIYAT_TIP) VALUES "
            "(902, 900, 'P.1', 'Temizlik Personeli', 'Ay', 1000, 18, 1, NULL, NULL, NULL), "
            "(903, 900, 'E.1', 'Elektrik', 'kWh', 2, 10, 23, 1, 1, 9), "
            "(905, 900, 'P.1.1', 'Fazla Mesai', 'Saat', 10, 18, 1, NULL, NULL, NULL)"));
        // Makes item 905 the sub-item of 902, so that the VAT view adds its amount to that item's.
        sql(QStringLiteral("UPDATE DOSYA_POZ SET POZ_ID = 902 WHERE DOSYA_POZ_ID = 905"));
        sql(QStringLiteral(
            "INSERT INTO BORDRO_KISI_BILGILERI (ID, ADISOYADI) VALUES (904, 'Ayşe Yılmaz')"));
        // Adds a quantity row only where the payment and item have none, so the updates below find
        // a row whether or not inserting the items already created one, and no amount is counted
        // twice.
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID) "
                           "SELECT 901, v.ID FROM (VALUES (902), (903), (905)) AS v (ID) "
                           "WHERE NOT EXISTS (SELECT 1 FROM HAKEDIS_METRAJ m "
                           "WHERE m.HAKEDIS_ID = 901 AND m.DOSYA_POZ_ID = v.ID)"));
        // Quantity times unit price gives the VAT base: 2 × 1000 for item 902, 150 × 2 for item
        // 903 and 5 × 10 for item 905.
        sql(QStringLiteral(
            "UPDATE HAKEDIS_METRAJ SET MIKTAR = 2, ONCEKI_MIKTAR = 1, TOPLAM_MIKTAR = 3 "
            "WHERE HAKEDIS_ID = 901 AND DOSYA_POZ_ID = 902"));
        sql(QStringLiteral(
            "UPDATE HAKEDIS_METRAJ SET MIKTAR = 150, ONCEKI_MIKTAR = 0, TOPLAM_MIKTAR = 150 "
            "WHERE HAKEDIS_ID = 901 AND DOSYA_POZ_ID = 903"));
        sql(QStringLiteral(
            "UPDATE HAKEDIS_METRAJ SET MIKTAR = 5, ONCEKI_MIKTAR = 0, TOPLAM_MIKTAR = 5 "
            "WHERE HAKEDIS_ID = 901 AND DOSYA_POZ_ID = 905"));

        QStringList cells;
        QStringList values;
        // Columns and values are filled in the same pass so that their positions match. Days 5 and
        // 6 get their own marks, one of them in lower case, to show that the view passes the text
        // on unchanged.
        for (int day = 1; day <= 31; ++day) {
            cells << QStringLiteral("G_%1").arg(day);
            values << (day == 5   ? QStringLiteral("'xa'")
                       : day == 6 ? QStringLiteral("'TRA'")
                                  : QStringLiteral("'X'"));
        }
        // The two-argument form of arg replaces %1 and %2 in one pass, so nothing in the inserted
        // lists is taken for a placeholder.
        sql(QStringLiteral(
                "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, AD_SOYAD, %1) "
                "VALUES (901, 902, 904, 'Ayşe Yılmaz', %2)")
                .arg(cells.join(QLatin1Char(',')), values.join(QLatin1Char(','))));

        // ELK_FON_ID 5 has two rows for January, which the views must add up: 100 + 50 = 150
        // consumed, and 10 + 5 = 15 reactive although the second row holds NULLs. ELK_FON_ID 6 has
        // consumption but zero reactive energy, and its period lies in the year before.
        sql(QStringLiteral(
            "INSERT INTO PUANTAJ_21 (HAKEDIS_ID, DOSYA_POZ_ID, ELK_FON_ID, DONEM, AYLIK_TUKETIM, "
            "ENDUKTIF, KAPASITIF) VALUES (901, 903, 5, '2024-01-01', 100, 10, 5), "
            "(901, 903, 5, '2024-01-01', 50, NULL, NULL), (901, 903, 6, '2023-12-01', 70, 0, 0)"));
        // Only January 2024 gets rates here. The row for December 2023 finds no tariff, which is
        // how the NULL result of the distribution charge comes about.
        sql(QStringLiteral(
            "INSERT INTO ELK_TARIFELERI (ELK_ABONE_GRUP_ID, YIL, MD1, MR1, MD12, MR12) "
            "VALUES (4, 2024, 12.5, 3, NULL, NULL)"));
        // May 2023 is the month of the file's tender date and January 2024 one of the consumption
        // periods; December 2023 gets no index.
        sql(QStringLiteral("INSERT INTO ELEKTRIK_ENDEKS (YIL, AY, TCROGTEK_TEKZMN_FIYAT_VERGI_0) "
                           "VALUES (2023, 5, 1.25), (2024, 1, 1.5)"));
    }
};

TEST_F(SchemaPayrollViewsTest, EveryViewOpensOnAContractFileWithItsColumns)
{
    expectEveryViewOpensWithItsColumns();
}

TEST_F(SchemaPayrollViewsTest, AttendanceDaysAreDatedFromThePaymentStartWhateverTheMonthsLength)
{
    // Day n is dated n − 1 days after the payment start. Counting from 2024-02-01, day 29 is 29
    // February, day 30 is 1 March and day 31 is 2 March, so cells beyond the month's end are kept
    // and not dropped.
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT count(*) || ':' || min(TARIH)::date || '..' || max(TARIH)::date "
                         "|| ':' || min(GUN) || '..' || max(GUN) FROM KULLANILANMESAILER "
                         "WHERE BORDRO_KISI_ID = 904"))
                  .toString()
                  .toStdString(),
              "31:2024-02-01..2024-03-02:1..31");
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(GUN || '=' || MESAI_TUR, ',' ORDER BY GUN) "
                                    "FROM KULLANILANMESAILER WHERE GUN IN (5, 6, 31)"))
                  .toString()
                  .toStdString(),
              "5=xa,6=TRA,31=X");
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM GOREVDEGISIM WHERE BORDRO_KISI_ID = 904"))
                  .toInt(),
              31);
    // The inner SELECT has no filter and must give at most one row, as PostgreSQL raises an error
    // when a subquery used as a value returns more.
    EXPECT_EQ(
        scalar(
            QStringLiteral(
                "SELECT GECE_CALISMA_SURE || '/' || (SELECT MIKTAR FROM V_P1_KISMI_MIKTAR_AYAKTA) "
                "FROM V_P1_GECE_CALISMA_SURE WHERE BORDRO_KISI_ID = 904"))
            .toString()
            .toStdString(),
        "1/1");
}

// A monthly staff item is billed with its overtime sub-item under its own VAT
// rate; the sub-item has no line of its own.
TEST_F(SchemaPayrollViewsTest, VatBaseOfAPaymentPerItemAndRate)
{
    // Item 902 shows 2000 + 50 = 2050 with the sub-item's amount included, at its own rate of 18,
    // and item 903 shows 300 at 10. The rate of 20 on the payment plays no part, and 905 must not
    // appear.
    EXPECT_EQ(
        scalar(QStringLiteral(
                   "SELECT string_agg(POZID || ':' || KDV::numeric(5,0) || ':' || "
                   "TUTAR::numeric(18,2), "
                   "',' ORDER BY POZID) FROM V_KDVORANLARI_VE_KESINTILER_2 WHERE HAKEDIS_ID = 901"))
            .toString()
            .toStdString(),
        "902:18:2050.00,903:10:300.00");
}

TEST_F(SchemaPayrollViewsTest, ElectricityChargesUseTheSubscriberGroupsTariffOfThePeriod)
{
    // The charge is 150 × 12.50 / 100 = 18.75. Where no tariff is found the row stays, with NULL
    // for rate and charge; coalesce spells that out because concat_ws would skip a NULL and shift
    // the fields.
    EXPECT_EQ(
        scalar(QStringLiteral(
                   "SELECT string_agg(concat_ws('|', SIRA_NO, ELK_FON_ID, DONEM::date, "
                   "AYLIK_TUKETIM::numeric(18,2), coalesce(KATSAYI::numeric(18,2)::text, 'NULL'), "
                   "coalesce(DAGITIM_BEDELI::text, 'NULL')), ';' "
                   "ORDER BY ELK_FON_ID) FROM V_DAGITIM_BEDELI WHERE HAKEDIS_ID = 901"))
            .toString()
            .toStdString(),
        "1|5|2024-01-01|150.00|12.50|18.75;1|6|2023-12-01|70.00|NULL|NULL");
    // 15 × 3 / 100 = 0.45. The row with zero reactive energy is left out, so a single row is
    // expected and the aggregate needs no ORDER BY.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT string_agg(concat_ws('|', ELK_FON_ID, TOPLAM::numeric(18,2), "
                              "KATSAYI::numeric(18,2), ENERJI_TUTARI), ';') FROM V_REAKTIF_ENERJI"))
            .toString()
            .toStdString(),
        "5|15.00|3.00|0.45");
    // A1 is the index of the tender month, 1.25 in both rows. A2 is the index of the consumption
    // month: 1.50 for January (Ocak) and 0.00 for December (Aralık), which has none. ELK_FON_ID 6
    // comes out as the 1 percent rate and 5 as the 5 percent rate.
    EXPECT_EQ(
        scalar(
            QStringLiteral(
                "SELECT string_agg(concat_ws('|', ORAN1, ORAN, AY, FF_ESAS_MIKTAR::numeric(18,2), "
                "A1::numeric(18,2), A2::numeric(18,2)), ';' ORDER BY ORAN1) "
                "FROM V_BTV_FIYAT_FARKI WHERE HAKEDIS_ID = 901"))
            .toString()
            .toStdString(),
        "1|%1 BTV|Aralık|70.00|1.25|0.00;5|%5 BTV|Ocak|150.00|1.25|1.50");
}

TEST_F(SchemaPayrollViewsTest, AllowanceBalancingOf2017)
{
    // Two rows cover the same dates and differ in TUR; the amount 9999 would show in the result if
    // the wrong one were taken.
    sql(QStringLiteral(
        "INSERT INTO AGI_DENGELEME (BAS_TARIH, BIT_TARIH, NET_ASGARI_UCRET, TUR) "
        "VALUES ('2017-01-01', '2017-12-31', 1404.06, 2), ('2017-01-01', '2017-12-31', 9999, 1)"));
    // October and November each have a second row with missing days. These would change the
    // results if they counted: the October one, at 1000 net, lies far below the minimum of
    // 1404.06.
    sql(QStringLiteral("INSERT INTO BORDRO (DOSYA_ID, BORDRO_KISI_ID, DOSYA_POZ_ID, YIL, AY, "
                       "BAS_TARIHI, EKSIK_GUN_SAYISI, "
                       "NET_UCRET, BES_KESINTI, AGI, GELIR_VERGISI) VALUES "
                       "(900, 904, 902, 2017, 9, '2017-09-01', 0, 1300, 4, 100, 80), "
                       "(900, 904, 902, 2017, 10, '2017-10-01', 0, 1500, 0, 100, 120), "
                       "(900, 904, 902, 2017, 10, '2017-10-01', 2, 1000, 0, 100, 0), "
                       "(900, 904, 902, 2017, 11, '2017-11-01', 0, 1300, 0, 150, 100), "
                       "(900, 904, 902, 2017, 11, '2017-11-01', 3, 1300, 0, 150, 0)"));
    // September gives 1404.06 − (1300 + 4) = 100.06. The full October row is already above the
    // minimum with 1500 and adds nothing.
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT AGI_EK_GELEN::numeric(18,2)::text FROM V_AGI_KASIM "
                         "WHERE DOSYA_ID = 900 AND BORDRO_KISI_ID = 904 AND DOSYA_POZ_ID = 902"))
                  .toString()
                  .toStdString(),
              "100.06");
    // The full November row lacks 104.06 to the minimum, yet the result is 50.00, which equals its
    // AGI of 150 less the income tax of 100.
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT AGI_EK_GELEN::numeric(18,2)::text FROM V_AGI_ARALIK "
                         "WHERE DOSYA_ID = 900 AND BORDRO_KISI_ID = 904 AND DOSYA_POZ_ID = 902"))
                  .toString()
                  .toStdString(),
              "50.00");
}

} // namespace
