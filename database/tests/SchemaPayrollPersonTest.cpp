/*
 * Tests the table of payroll persons together with the view V_BORDRO_KISI_BILGILERI, which adds
 * derived columns to it. Two tests create persons, give them dependent rows or codes, and compare
 * what the view shows as one joined text. The other two check rules held by the database itself:
 * deleting a person removes the dependent rows, and an identity number may occur once unless it is
 * empty.
 */
#include "DatabaseTest.h"

#include <QString>

namespace {

class SchemaPayrollPerson : public DatabaseTest
{
protected:
    // RETURNING hands back the new id in the same statement, and the tests use it to attach rows
    // to this person. The name is read as UTF-8, so Turkish letters can be passed in it.
    static int person(const char *tc, const char *name = "Ali Veli")
    {
        return scalar(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO, ADISOYADI) "
                                     "VALUES (:tc, :ad) RETURNING ID"),
                      {{QStringLiteral(":tc"), QString::fromLatin1(tc)},
                       {QStringLiteral(":ad"), QString::fromUtf8(name)}})
            .toInt();
    }

    // The column list is put into the text because expressions cannot be bound as values. value(0)
    // gives an empty string when the view has no row for the id, so a missing person fails the
    // comparison instead of stopping the program.
    static QString shown(int id, const char *columns)
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM V_BORDRO_KISI_BILGILERI WHERE ID = :id")
                          .arg(QString::fromLatin1(columns)),
                      {{QStringLiteral(":id"), id}})
            .value(0);
    }
};

// Entry and exit follow the latest period, an open one keeping the exit
// empty; disability follows the latest row of its kind; the first five
// children are the eldest while all of them are counted.
TEST_F(SchemaPayrollPerson, PersonViewDerivesPeriodsDisabilityAndChildren)
{
    // The older period has an exit and the newer one has none. A view that took the latest entry
    // and the latest exit separately would show 2021-01-01 as the exit of a person still employed.
    const int open = person("10000000001");
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, ISEGIRISTARIHI, "
                       "ISTENAYRILMATARIHI) VALUES (:k, '2020-01-01', '2021-01-01'), "
                       "(:k, '2022-03-01', NULL)"),
        {{QStringLiteral(":k"), open}});
    const int left = person("10000000002");
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, ISEGIRISTARIHI, "
                       "ISTENAYRILMATARIHI) VALUES (:k, '2023-05-02', current_date - 1)"),
        {{QStringLiteral(":k"), left}});
    // Gets no dependent rows: he must still appear in the view, with the defaults checked below.
    const int none = person("10000000003");
    const int disabled = person("10000000004");
    // Within TIP 0 the newest row, degree 1 of 2022, is inserted before the older degree 3, so
    // picking the last inserted row would give the wrong degree. The single TIP 1 row must not mix
    // with them.
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_ENGEL_DURUMU (BORDRO_KISI_ID, TARIH, "
                       "ENGELLILIKDERECESI, TIP) VALUES (:k, '2022-01-01', 1, 0), "
                       "(:k, '2020-01-01', 3, 0), (:k, '2021-01-01', 2, 1)"),
        {{QStringLiteral(":k"), disabled}});
    const int parent = person("10000000005");
    // The children are inserted out of order, with the youngest, F, first. The view therefore has
    // to sort by birth date to arrive at A to E.
    sql(QStringLiteral(
            "INSERT INTO BORDRO_KISI_COCUK (BORDRO_KISI_ID, ADI, DOGUMTARIHI, "
            "EGITIM_DURUMU) VALUES (:k, 'F', '2016-01-01', 6), (:k, 'A', '2010-01-01', 1), "
            "(:k, 'C', '2012-01-01', 3), (:k, 'B', '2011-01-01', 2), "
            "(:k, 'E', '2014-01-01', 5), (:k, 'D', '2013-01-01', 4)"),
        {{QStringLiteral(":k"), parent}});

    // to_char fixes the date format, so the result does not depend on how dates are turned into
    // text.
    const char *periods = "to_char(ISEGIRISTARIHI, 'YYYY-MM-DD'), "
                          "coalesce(to_char(ISTENAYRILMATARIHI, 'YYYY-MM-DD'), '-')";
    EXPECT_EQ(shown(open, periods), QStringLiteral("2022-03-01|-"));
    // Yesterday is worked out by the server here as in the insert above, so the client's clock and
    // time zone play no part.
    EXPECT_EQ(
        shown(left, periods),
        QStringLiteral("2023-05-02|") +
            scalar(QStringLiteral("SELECT to_char(current_date - 1, 'YYYY-MM-DD')")).toString());
    EXPECT_EQ(shown(none, "ISEGIRISTARIHI, ISTENAYRILMATARIHI"), QStringLiteral("-|-"));

    const char *disability = "ENGELLILIKDERECESI, c_ENGELLILIKDERECESI, YAKINENGELLILIKDERECESI, "
                             "c_YAKINENGELLILIKDERECESI";
    // TIP 0 supplies ENGELLILIKDERECESI and TIP 1 supplies YAKINENGELLILIKDERECESI, each with its
    // text beside it.
    EXPECT_EQ(shown(disabled, disability), QStringLiteral("1|1.Derece|2|2.Derece"));
    // Without any row the degree is 0 with the text Yok, not null.
    EXPECT_EQ(shown(none, disability), QStringLiteral("0|Yok|0|Yok"));

    // Six are counted but five are shown: the fifth is E, born in 2014, and F appears just in the
    // count.
    EXPECT_EQ(shown(parent, "COCUKSAYISI, C1_AD, C1_EGITIM, C2_AD, C3_AD, C4_AD, C5_AD, "
                            "to_char(C5_DTARIH, 'YYYY')"),
              QStringLiteral("6|A|1|B|C|D|E|2014"));
    EXPECT_EQ(shown(none, "COCUKSAYISI, C1_AD"), QStringLiteral("0|-"));
}

TEST_F(SchemaPayrollPerson, PersonViewNamesTheCodesAndLookUps)
{
    const int id = person("10000000011");
    const QVariant unit = scalar(QStringLiteral("INSERT INTO BIRIM (BIRIM) VALUES ('Fen İşleri') "
                                                "RETURNING BIRIM_ID"));
    const QVariant title = scalar(
        QStringLiteral("INSERT INTO GOREV_TANIMLARI (GOREV_TANIMI) VALUES ('Şoför') RETURNING ID"));
    // Each code set here is turned to its other value in the second update, so both texts of each
    // code are checked.
    sql(QStringLiteral("UPDATE BORDRO_KISI_BILGILERI SET MEDENIDURUM = 0, ESDURUM = 1, "
                       "SGKSTATUSU = 1, BIRIM_ID = :b, GOREV_ID = :g WHERE ID = :id"),
        {{QStringLiteral(":b"), unit}, {QStringLiteral(":g"), title}, {QStringLiteral(":id"), id}});
    EXPECT_EQ(shown(id, "c_MEDENIDURUM, c_ESDURUM, c_SGKSTATUSU, GOREV_TANIMI, l_BIRIM, SEC"),
              QStringLiteral("Evli|Çalışmıyor|Emekli|Şoför|Fen İşleri|0"));
    // The ids 0 and -1 are meant to match no unit and no title.
    sql(QStringLiteral("UPDATE BORDRO_KISI_BILGILERI SET MEDENIDURUM = 1, ESDURUM = 0, "
                       "SGKSTATUSU = 0, BIRIM_ID = 0, GOREV_ID = -1 WHERE ID = :id"),
        {{QStringLiteral(":id"), id}});
    // The last two fields are expected as empty text. A null would show as "-", so the view has to
    // replace a missing name with an empty string.
    EXPECT_EQ(shown(id, "c_MEDENIDURUM, c_ESDURUM, c_SGKSTATUSU, GOREV_TANIMI, l_BIRIM"),
              QStringLiteral("Bekar|Çalışıyor|Normal||"));
}

// Deleting a person leaves no row of him behind in any table that keeps
// persons' rows, while another person's rows stay.
TEST_F(SchemaPayrollPerson, DeletingAPersonTakesEveryRowOfHisWithHim)
{
    const int gone = person("10000000021");
    const int kept = person("10000000022");
    // These tables all name the person in BORDRO_KISI_ID, which lets one loop fill and check them.
    // A new table of this kind belongs in the list, and needs its own insert below if the person's
    // id alone does not make a valid row.
    const QStringList tables = {"BORDRO_KISI_ENGEL_DURUMU",
                                "BORDRO_KISI_ISE_GIRIS_CIKIS",
                                "BORDRO_KISI_DOKUMANLAR",
                                "BORDRO_KISI_BES",
                                "BORDRO_KISI_SENDIKALAR",
                                "BORDRO_KISI_COCUK",
                                "BORDRO_ICRA_KESINTISI",
                                "BORDRO_ICRA_KESINTISI_DETAY",
                                "BORDRO_ICRA_DOSYA_DETAY",
                                "BORDRO_KISI_SOSYAL_YARDIMLAR",
                                "PERSONEL_TEDIYE",
                                "PERSONEL_IKRAMIYE",
                                "BORDRO",
                                "BORDRO_KISI_TIS_IZINLERI",
                                "BORDRO_KISI_YI_DILEKCE",
                                "BORDRO_OZEL_KESINTI",
                                "BORDRO_ASKERLIK",
                                "EKUCRETZAMMI",
                                "BORDRO_KISI_OZELSAGLIK",
                                "BORDRO_KISI_GELIRVERGISI"};
    // Both persons get the same set of rows, so a delete that reached too far would show on the
    // second one.
    for (int k : {gone, kept}) {
        const QVariantMap p = {{QStringLiteral(":k"), k}};
        for (const QString &table : tables) {
            // Three tables get further columns in their inserts; the others take the person's id
            // and leave the rest to their defaults.
            if (table == QLatin1String("EKUCRETZAMMI"))
                sql(QStringLiteral(
                        "INSERT INTO EKUCRETZAMMI (BORDRO_KISI_ID, BAS_TARIH, BIT_TARIH, "
                        "YONTEM, BIRIM, MIKTAR) VALUES (:k, '2024-01-01', "
                        "'2024-12-31', 1, 1, 10)"),
                    p);
            else if (table == QLatin1String("BORDRO_KISI_OZELSAGLIK"))
                sql(QStringLiteral(
                        "INSERT INTO BORDRO_KISI_OZELSAGLIK (BORDRO_KISI_ID, BASTARIHI, "
                        "TUTAR, DEGERLENDIRME_ORANI) VALUES (:k, '2024-01-01', 100, 50)"),
                    p);
            else if (table == QLatin1String("BORDRO_KISI_GELIRVERGISI"))
                sql(QStringLiteral("INSERT INTO BORDRO_KISI_GELIRVERGISI (BORDRO_KISI_ID, "
                                   "HAKEDIS_ID, YIL, AY) VALUES (:k, 1, 2025, 1)"),
                    p);
            else
                sql(QStringLiteral("INSERT INTO %1 (BORDRO_KISI_ID) VALUES (:k)").arg(table), p);
        }
        // The detail row hangs on the id of the BORDRO_ASKERLIK row and not on the person, so it
        // can be added only after the loop has created that row.
        sql(QStringLiteral("INSERT INTO BORDRO_ASKERLIK_DETAY (ASKERLIK_ID, YIL) SELECT ID, 2024 "
                           "FROM BORDRO_ASKERLIK WHERE BORDRO_KISI_ID = :k"),
            p);
        // Kept out of the list because its column for the person is PERSONELID.
        sql(QStringLiteral(
                "INSERT INTO SOSYAL_YARDIMLAR_EKLENEN_PERSONEL (PERSONELID) VALUES (:k)"),
            p);
    }
    // Nothing but the person is deleted here; removing the dependent rows is left to the database.
    sql(QStringLiteral("DELETE FROM BORDRO_KISI_BILGILERI WHERE ID = :k"),
        {{QStringLiteral(":k"), gone}});
    for (int k : {gone, kept}) {
        const QVariantMap p = {{QStringLiteral(":k"), k}};
        for (const QString &table : tables)
            EXPECT_EQ(
                scalar(
                    QStringLiteral("SELECT count(*) FROM %1 WHERE BORDRO_KISI_ID = :k").arg(table),
                    p)
                    .toInt(),
                k == kept ? 1 : 0)
                << table.toStdString();
        // The join needs the parent row, so for the deleted person it finds nothing even if a
        // detail row were left behind. The count over the whole table at the end covers that case.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_ASKERLIK_DETAY d JOIN "
                                        "BORDRO_ASKERLIK a ON a.ID = d.ASKERLIK_ID "
                                        "WHERE a.BORDRO_KISI_ID = :k"),
                         p)
                      .toInt(),
                  k == kept ? 1 : 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM SOSYAL_YARDIMLAR_EKLENEN_PERSONEL "
                                        "WHERE PERSONELID = :k"),
                         p)
                      .toInt(),
                  k == kept ? 1 : 0);
    }
    // Two detail rows were inserted, one for each person. One left means that no orphan of the
    // deleted person remains.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_ASKERLIK_DETAY")).toInt(), 1);
}

// One person per identity number; empty numbers do not count.
TEST_F(SchemaPayrollPerson, IdentityNumberIsUniqueUnlessEmpty)
{
    person("10000000031");
    QSqlQuery twice(QSqlDatabase::database());
    // Run directly on a query and not through sql, because here the statement is expected to fail.
    EXPECT_FALSE(twice.exec(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO) "
                                           "VALUES ('10000000031')")));
    // Two empty texts and two nulls go in together. A plain unique constraint lets nulls repeat
    // but would refuse the second empty text, so the rule has to exempt it.
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO) VALUES (''), (''), "
                       "(NULL), (NULL)"));
}

} // namespace
