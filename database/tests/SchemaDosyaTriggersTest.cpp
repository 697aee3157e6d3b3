/*
 * Checks one by one what the schema's triggers and unique indexes do when files, units, users,
 * permissions, increases, firms and guarantees are added or removed. The tests insert rows with
 * high, fixed ids, make one change and compare the remaining rows as text, mostly beside a
 * neighbour that must stay untouched. SetUp() opens a transaction and TearDown() rolls it back, so
 * ids may be reused between tests. Where a statement is meant to be refused and more statements
 * follow, a savepoint is set first and returned to afterwards.
 */
#include "SchemaDosyaFixture.h"

class SchemaDosyaTriggers : public SchemaDosyaTest
{
protected:
    void SetUp() override
    {
        // The base class sets up first, before the transaction is opened on the default
        // connection.
        SchemaDosyaTest::SetUp();
        QSqlDatabase::database().transaction();
    }
    // Every test works inside a transaction that is rolled back, so the
    // tests share no rows.
    void TearDown() override { QSqlDatabase::database().rollback(); }
};

TEST_F(SchemaDosyaTriggers, FileNumberIsUniqueWithinItsUnitOnly)
{
    run({QStringLiteral("INSERT INTO BIRIM (BIRIM_ID, BIRIM) VALUES (900, 'B1'), (901, 'B2')"),
         QStringLiteral(
             "INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO) VALUES (1, 900, 'İHL-2024/17')"),
         QStringLiteral(
             "INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO) VALUES (1, 901, 'İHL-2024/17')")});
    // A refused statement leaves the surrounding transaction in error. Going back to this
    // savepoint clears that and keeps the rows inserted by run(), which the count below still
    // needs.
    plain(QStringLiteral("SAVEPOINT S"));
    // The lower-case spelling must collide too, as i and İ are the same letter under the Turkish
    // fold. Looking for the index name makes sure that the refusal comes from uniqueness and not
    // from another constraint.
    EXPECT_TRUE(refusal(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO) "
                                       "VALUES (1, 900, 'ihl-2024/17')"))
                    .contains(QStringLiteral("ix_dosya")));
    plain(QStringLiteral("ROLLBACK TO SAVEPOINT S"));
    // The two are the files in units 900 and 901: the same number is accepted in different units.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM DOSYA WHERE DOSYA_NO = 'İHL-2024/17'")).toInt(),
        2);
}

TEST_F(SchemaDosyaTriggers, CreatorGetsTheOneUndeletableRight)
{
    // No id is given here, so the generated one is fetched with RETURNING.
    const int id = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO) "
                                         "VALUES (1, 1, 'Y-1') RETURNING DOSYA_ID"))
                       .toInt();
    // A list of one row also proves that nobody but the creator received a right.
    EXPECT_EQ(rowsOf(QStringLiteral(
                         "SELECT USER_ID, AKTIF, SILINMEZ FROM DOSYA_YETKI WHERE DOSYA_ID = ") +
                     QString::number(id)),
              QStringList{QStringLiteral("1|1|1")});
}

TEST_F(SchemaDosyaTriggers, DeletingAFileEmptiesItsTablesAndSettingsOnly)
{
    // File 911 mirrors file 910 and must survive. Two rows are there to catch a delete that
    // reaches too far: the stamp without a file, and the KISISEL setting, which has 910 as its
    // USERID but 0 as its PROJEID.
    run({QStringLiteral("INSERT INTO DOSYA (DOSYA_ID, USER_ID, BIRIM_ID, DOSYA_NO) VALUES "
                        "(910, 1, 1, 'S-910'), (911, 1, 1, 'S-911')"),
         QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, KODU, MIKTAR) VALUES "
                        "(9100, 910, '1', 10), (9110, 911, '1', 10)"),
         QStringLiteral(
             "INSERT INTO DOSYA_HAKEDIS (HAKEDIS_ID, DOSYA_ID) VALUES (9101, 910), (9111, 911)"),
         QStringLiteral("INSERT INTO DOSYA_SURE_UZATIM (DOSYA_ID) VALUES (910), (911)"),
         QStringLiteral(
             "INSERT INTO DOSYA_TEMINAT_TEMINATLAR (DOSYA_ID, TIPI, TURU, VERILIS_TARIHI, TUTAR) "
             "VALUES (910, 1, 1, '2024-01-01', 5), (911, 1, 1, '2024-01-01', 5)"),
         QStringLiteral(
             "INSERT INTO BIRIM_KASE (BIRIM_ID, DOSYA_ID) VALUES (1, 910), (1, 911), (1, NULL)"),
         QStringLiteral("INSERT INTO ZVARGENEL (DEGADI, PROJEID, USERID) VALUES "
                        "('DOSYA_AYARI', 910, 0), ('DOSYA_AYARI', 911, 0), ('GENEL', 0, 0), "
                        "('KISISEL', 0, 910)")});

    sql(QStringLiteral("DELETE FROM DOSYA WHERE DOSYA_ID = 910"));

    // DOSYA_YETKI was not filled above; its rows come from the trigger that gives the creator a
    // right.
    for (const QString &table :
         {QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_HAKEDIS"),
          QStringLiteral("DOSYA_YETKI"), QStringLiteral("DOSYA_SURE_UZATIM"),
          QStringLiteral("DOSYA_TEMINAT_TEMINATLAR"), QStringLiteral("BIRIM_KASE")})
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT DOSYA_ID FROM ") + table +
                         QStringLiteral(" WHERE DOSYA_ID IN (910, 911) ORDER BY 1")),
                  QStringList{QStringLiteral("911")})
            << table.toStdString();
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT DEGADI, PROJEID, USERID FROM ZVARGENEL "
                              "WHERE DEGADI IN ('DOSYA_AYARI', 'GENEL', 'KISISEL') ORDER BY 1, 2")),
        (QStringList{QStringLiteral("DOSYA_AYARI|911|0"), QStringLiteral("GENEL|0|0"),
                     QStringLiteral("KISISEL|0|910")}));
    // A NULL DOSYA_ID is not matched by the IN list in the loop, so this row needs a check of its
    // own.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM BIRIM_KASE WHERE DOSYA_ID IS NULL")).toInt(),
        1);
}

TEST_F(SchemaDosyaTriggers, LeaveHistoryOutlivesTheFileUnlessHeldElsewhere)
{
    run({QStringLiteral("INSERT INTO DOSYA (DOSYA_ID, USER_ID, BIRIM_ID, DOSYA_NO) VALUES "
                        "(920, 1, 1, 'L-920'), (921, 1, 1, 'L-921')"),
         // person 1: only in the deleted file; person 2: also in another file;
         // person 3: also detached; person 4: twice in the deleted file.
         QStringLiteral(
             "INSERT INTO BORDRO_KISI_YI (ID, BORDRO_KISI_ID, DOSYA_ID, IZIN_BAS_TARIH) VALUES "
             "(9201, 1, 920, '2023-03-01'), (9202, 2, 920, '2023-03-01'), "
             "(9203, 2, 921, '2023-03-01'), (9204, 3, 920, '2023-03-01'), "
             "(9205, 3, NULL, '2023-03-01'), (9206, 4, 920, '2023-03-01'), "
             "(9207, 4, 920, '2023-03-01'), (9208, 1, 921, '2024-03-01')")});

    sql(QStringLiteral("DELETE FROM DOSYA WHERE DOSYA_ID = 920"));

    // Rows count as the same leave when person and start date agree. 9201 is kept and detached,
    // because person 1's other row starts in 2024, not 2023. 9202 goes, as 9203 holds the same
    // leave in file 921, and 9204 goes because 9205 is already detached. Of the equal pair 9206
    // and 9207 the lower id stays.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ID, BORDRO_KISI_ID, DOSYA_ID FROM BORDRO_KISI_YI "
                                    "WHERE ID BETWEEN 9201 AND 9208 ORDER BY ID")),
              (QStringList{QStringLiteral("9201|1|∅"), QStringLiteral("9203|2|921"),
                           QStringLiteral("9205|3|∅"), QStringLiteral("9206|4|∅"),
                           QStringLiteral("9208|1|921")}));
}

TEST_F(SchemaDosyaTriggers, DeletingAUnitMovesItsFilesToTheDefaultUnit)
{
    run({QStringLiteral("INSERT INTO BIRIM (BIRIM_ID, BIRIM, SAHIBI) VALUES (930, 'Silinecek', 1)"),
         QStringLiteral("INSERT INTO DOSYA (DOSYA_ID, USER_ID, BIRIM_ID, DOSYA_NO) VALUES (930, 1, "
                        "930, 'U-930')"),
         QStringLiteral(
             "INSERT INTO BIRIM_KASE (BIRIM_ID, SIRA_NO) VALUES (930, 1), (930, 2), (1, 1)")});

    sql(QStringLiteral("DELETE FROM BIRIM WHERE BIRIM_ID = 930"));

    // The default unit is looked up as the one with SAHIBI 0, so the test does not depend on its
    // id.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BIRIM_ID FROM DOSYA WHERE DOSYA_ID = 930")).toInt(),
              scalar(QStringLiteral("SELECT BIRIM_ID FROM BIRIM WHERE SAHIBI = 0")).toInt());
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM BIRIM_KASE WHERE BIRIM_ID = 930")).toInt(), 0);
    // The stamps of unit 930 are deleted, not moved along with its files: if (930, 1) had been
    // moved to unit 1, this count would be 2.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM BIRIM_KASE WHERE BIRIM_ID = 1 AND SIRA_NO = 1"))
            .toInt(),
        1);
}

// Names that the Turkish fold makes equal are one name; dotted and dotless i
// stay apart.
TEST_F(SchemaDosyaTriggers, UserNamesAndAttendanceCodesCompareUnderTheTurkishFold)
{
    struct Case
    {
        QString first;
        QString second;
        bool refused;
    };
    const Case users[] = {
        {QStringLiteral("ılgaz"), QStringLiteral("ILGAZ"), true},
        {QStringLiteral("irem"), QStringLiteral("İREM"), true},
        {QStringLiteral("Şule"), QStringLiteral("şULE"), true},
        {QStringLiteral("isil"), QStringLiteral("ISIL"), false},
    };
    for (const Case &c : users) {
        // Each round is undone at its end, so the names of one pair cannot clash with those of the
        // next and a refused insert does not block the following round.
        plain(QStringLiteral("SAVEPOINT S"));
        sql(QStringLiteral("INSERT INTO USERS (USER_NAME, SAHIBI) VALUES (:N, 1)"),
            {{QStringLiteral(":N"), c.first}});
        // A query of its own instead of refusal(), which takes a finished statement and has no way
        // to bind the name.
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral("INSERT INTO USERS (USER_NAME, SAHIBI) VALUES (:N, 1)"));
        q.bindValue(QStringLiteral(":N"), c.second);
        const bool ok = q.exec();
        // Covers both directions: a pair that should collide but is accepted fails, and so does a
        // pair that should be accepted but is refused.
        EXPECT_EQ(!ok, c.refused) << c.first.toStdString() << " / " << c.second.toStdString();
        if (!ok) {
            EXPECT_TRUE(q.lastError().databaseText().contains(QStringLiteral("ix_users")));
        }
        plain(QStringLiteral("ROLLBACK TO SAVEPOINT S"));
    }
    // Nothing is inserted into MESAI_TUR beforehand, so 'yı' collides with a code from the
    // reference rows. 'yi' differs from it by the dotted i and is accepted.
    plain(QStringLiteral("SAVEPOINT S"));
    EXPECT_TRUE(refusal(QStringLiteral("INSERT INTO MESAI_TUR (KOD) VALUES ('yı')"))
                    .contains(QStringLiteral("ix_mesai_tur")));
    plain(QStringLiteral("ROLLBACK TO SAVEPOINT S"));
    // refusal() returns an empty text on success. As the last statement it needs no savepoint;
    // TearDown() removes the row.
    EXPECT_TRUE(refusal(QStringLiteral("INSERT INTO MESAI_TUR (KOD) VALUES ('yi')")).isEmpty());
}

TEST_F(SchemaDosyaTriggers, NewIncreaseListsTheItemsButTheGeneratedSubItems)
{
    // The increase comes last because its trigger lists the items present at that moment. The
    // suffixes tell the sub-items apart: /1, /4 and /5 are left out, while /2 is listed like a
    // main item.
    run({QStringLiteral("INSERT INTO DOSYA (DOSYA_ID, USER_ID, BIRIM_ID, DOSYA_NO) VALUES (940, 1, "
                        "1, 'A-940')"),
         QStringLiteral(
             "INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, KODU, MIKTAR) VALUES "
             "(9401, 940, '10.1', 100), (9402, 940, '10.1/1', 3), (9403, 940, '10.1/4', 3), "
             "(9404, 940, '10.1/5', 3), (9405, 940, '10.1/2', 3)"),
         QStringLiteral(
             "INSERT INTO DOSYA_SOZLESME_ARTIS (ID, DOSYA_ID, AKTARILDI) VALUES (9400, 940, 0)")});

    // The listed details start with both amounts at 0; changes are entered later by updating them.
    EXPECT_EQ(rowsOf(QStringLiteral(
                  "SELECT DOSYA_POZ_ID, MIKTAR_ARTAN, MIKTAR_AZALAN "
                  "FROM DOSYA_SOZLESME_ARTIS_DETAY WHERE DOSYA_SOZLESME_ARTIS_ID = 9400 "
                  "ORDER BY 1")),
              (QStringList{QStringLiteral("9401|0|0"), QStringLiteral("9405|0|0")}));
}

TEST_F(SchemaDosyaTriggers, RemovedCarriedOverDetailTakesItsChangeBack)
{
    // The insert creates a detail per item for both increases, four in total, and the updates go
    // by item, so 9500 and 9510 both hold +5 for 9501 and -2.5 for 9502. Updating a detail does
    // not alter the item's own MIKTAR, which is still 100 before the first delete.
    run({QStringLiteral("INSERT INTO DOSYA (DOSYA_ID, USER_ID, BIRIM_ID, DOSYA_NO) VALUES (950, 1, "
                        "1, 'A-950')"),
         QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, KODU, MIKTAR) VALUES "
                        "(9501, 950, '10.1', 100), (9502, 950, '10.2', 100)"),
         QStringLiteral("INSERT INTO DOSYA_SOZLESME_ARTIS (ID, DOSYA_ID, AKTARILDI) VALUES (9500, "
                        "950, 1), (9510, 950, 1)"),
         QStringLiteral(
             "UPDATE DOSYA_SOZLESME_ARTIS_DETAY SET MIKTAR_ARTAN = 5 WHERE DOSYA_POZ_ID = 9501"),
         QStringLiteral("UPDATE DOSYA_SOZLESME_ARTIS_DETAY SET MIKTAR_AZALAN = 2.5 WHERE "
                        "DOSYA_POZ_ID = 9502")});

    sql(QStringLiteral("DELETE FROM DOSYA_SOZLESME_ARTIS_DETAY "
                       "WHERE DOSYA_SOZLESME_ARTIS_ID = 9500 AND DOSYA_POZ_ID = 9501"));
    // 100 - 5 = 95 for the item whose detail was removed; the detail of 9502 is still there, so
    // that item keeps 100.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT DOSYA_POZ_ID, MIKTAR FROM DOSYA_POZ "
                                    "WHERE DOSYA_ID = 950 ORDER BY 1")),
              (QStringList{QStringLiteral("9501|95"), QStringLiteral("9502|100")}));

    // Removing a whole increase differs from removing a detail: its details go too, but their
    // changes are not taken back. Otherwise 9501 would drop to 90 and 9502 would rise to 102.5.
    sql(QStringLiteral("DELETE FROM DOSYA_SOZLESME_ARTIS WHERE ID = 9510"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_SOZLESME_ARTIS_DETAY "
                                    "WHERE DOSYA_SOZLESME_ARTIS_ID = 9510"))
                  .toInt(),
              0);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT DOSYA_POZ_ID, MIKTAR FROM DOSYA_POZ "
                                    "WHERE DOSYA_ID = 950 ORDER BY 1")),
              (QStringList{QStringLiteral("9501|95"), QStringLiteral("9502|100")}));
}

TEST_F(SchemaDosyaTriggers, DeletedFirmAndGuaranteeTakeTheirRowsAlong)
{
    // The guarantees form a chain, 9602 under 9601 under 9600, so the delete has to follow it for
    // more than one level. 9603 has no parent and stays, as does the exemption of firm 961.
    run({QStringLiteral("INSERT INTO FIRMA (FIRMAID, KOD, AD) VALUES (960, 'F960', 'Firma'), (961, "
                        "'F961', 'Diğer')"),
         QStringLiteral("INSERT INTO FIRMA_SGK_MUAFIYETI (FIRMAID, SIRA_NO) VALUES (960, 1), (960, "
                        "2), (961, 1)"),
         QStringLiteral("INSERT INTO DOSYA_TEMINAT (ID, DOSYA_ID, TEMINAT_ID) VALUES "
                        "(9600, 1, NULL), (9601, 1, 9600), (9602, 1, 9601), (9603, 1, NULL)")});

    sql(QStringLiteral("DELETE FROM FIRMA WHERE FIRMAID = 960"));
    sql(QStringLiteral("DELETE FROM DOSYA_TEMINAT WHERE ID = 9600"));

    EXPECT_EQ(rowsOf(QStringLiteral(
                  "SELECT FIRMAID FROM FIRMA_SGK_MUAFIYETI WHERE FIRMAID IN (960, 961)")),
              QStringList{QStringLiteral("961")});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ID FROM DOSYA_TEMINAT WHERE ID BETWEEN 9600 AND 9603")),
              QStringList{QStringLiteral("9603")});
}

TEST_F(SchemaDosyaTriggers, NewPermissionGrantsEveryUserByType)
{
    // The users are inserted before the permission, whose trigger grants it to those existing at
    // that moment.
    run({QStringLiteral("INSERT INTO USERS (USER_ID, USER_NAME, YETKI_TIPI, SAHIBI) VALUES "
                        "(970, 'birim', 2, 1), (971, 'standart', 3, 1)"),
         QStringLiteral(
             "INSERT INTO ZYETKI (YETKI_ID, ISLEMACIKLAMASI, DEFAULTVALUEBY, DEFAULTVALUEST) "
             "VALUES (970, 'Deneme', 1, 2)")});
    // Type 3 gets DEFAULTVALUEST, here 2, while types 1 and 2 get DEFAULTVALUEBY, here 1. User 1
    // comes from the reference rows, and the exact list means that USERS holds no one besides
    // these three.
    EXPECT_EQ(
        rowsOf(QStringLiteral(
            "SELECT USERID, YETKILI FROM ZUSERYETKI WHERE YETKIID = 970 ORDER BY 1")),
        (QStringList{QStringLiteral("1|1"), QStringLiteral("970|1"), QStringLiteral("971|2")}));
}
