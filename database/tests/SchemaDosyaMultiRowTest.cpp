/*
 * Checks that the schema's triggers handle a statement touching many rows just as they handle the
 * same rows one statement at a time. Each entry of cases() is played twice by play(), once with
 * the combined change and once with the single ones, both from the same setup inside a transaction
 * that is rolled back. The outcome queries are read as text rows, and the two final readings must
 * be equal. The combined play must also differ from its own starting state, so a change without
 * effect cannot pass.
 */
#include "SchemaDosyaFixture.h"

namespace {

// One trigger family: rows to start from, the change as one statement and as
// the same rows one statement each, and the queries that show the outcome.
struct MultiRowCase
{
    // Shown with a failure through SCOPED_TRACE, as the cases share one test.
    const char *name;
    QStringList setup;
    QStringList together;
    QStringList oneByOne;
    QStringList outcome;
};

// The statements hold letters outside ASCII, such as the İ in 'İki', so the literals are decoded
// as UTF-8.
QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Goes first in a setup, because the items, leave rows and increases that follow refer to files
// 1001 and 1002.
const QString kTwoFiles = S("INSERT INTO DOSYA (DOSYA_ID, USER_ID, BIRIM_ID, DOSYA_NO) VALUES "
                            "(1001, 1, 1, 'M-1001'), (1002, 1, 1, 'M-1002')");

// The ids are written out so that both plays create the same rows; generated ids could differ
// between plays and spoil the comparison. Setups lean on triggers too: the increase delete cases
// insert no detail rows but update those the insert into DOSYA_SOZLESME_ARTIS creates, so the
// items must exist before the increase. Several outcomes include rows the change does not name,
// such as firm 1303 or guarantee 1205, to show if one way of deleting reaches further than the
// other.
QList<MultiRowCase> cases()
{
    // File delete is the case where order tells. By the rule that SchemaDosyaTriggers checks for
    // leave history, deleting 1001 first drops row 10001, since person 5 is still held by 1002,
    // and deleting 1002 then detaches 10002. A combined delete that simply kept the lowest id
    // would leave 10001 instead. In increase detail delete, item 10011 has 5.25 in two
    // carried-over increases, so one statement must sum both: 100 - 2 x 5.25 = 89.5, where
    // applying one row per item would stop at 94.75.
    return {
        {"file insert",
         {S("INSERT INTO USERS (USER_ID, USER_NAME, YETKI_TIPI, SAHIBI) VALUES (1000, 'olusturan', "
            "3, 1)")},
         {S("INSERT INTO DOSYA (DOSYA_ID, USER_ID, BIRIM_ID, DOSYA_NO) VALUES "
            "(1001, 1, 1, 'M-1001'), (1002, 1000, 1, 'M-1002'), (1003, 1000, 1, 'M-1003')")},
         {S("INSERT INTO DOSYA (DOSYA_ID, USER_ID, BIRIM_ID, DOSYA_NO) VALUES (1001, 1, 1, "
            "'M-1001')"),
          S("INSERT INTO DOSYA (DOSYA_ID, USER_ID, BIRIM_ID, DOSYA_NO) VALUES (1002, 1000, 1, "
            "'M-1002')"),
          S("INSERT INTO DOSYA (DOSYA_ID, USER_ID, BIRIM_ID, DOSYA_NO) VALUES (1003, 1000, 1, "
            "'M-1003')")},
         {S("SELECT DOSYA_ID, USER_ID, AKTIF, SILINMEZ FROM DOSYA_YETKI "
            "WHERE DOSYA_ID BETWEEN 1001 AND 1003 ORDER BY 1, 2")}},

        {"file delete",
         {kTwoFiles,
          S("INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, KODU, MIKTAR) VALUES "
            "(10011, 1001, '1', 1), (10021, 1002, '1', 1)"),
          S("INSERT INTO DOSYA_VARDIYA (DOSYA_ID, VARDIYA) VALUES (1001, 1), (1002, 1)"),
          S("INSERT INTO ZVARGENEL (DEGADI, PROJEID) VALUES ('A', 1001), ('A', 1002), ('A', 0)"),
          // person 5 in both files, person 6 twice in the first, person 7 in
          // the second and detached, person 8 only in the second.
          S("INSERT INTO BORDRO_KISI_YI (ID, BORDRO_KISI_ID, DOSYA_ID, IZIN_BAS_TARIH) VALUES "
            "(10001, 5, 1001, '2023-01-01'), (10002, 5, 1002, '2023-01-01'), "
            "(10003, 6, 1001, '2023-01-01'), (10004, 6, 1001, '2023-01-01'), "
            "(10005, 7, 1002, '2023-01-01'), (10006, 7, NULL, '2023-01-01'), "
            "(10007, 8, 1002, '2023-01-01')")},
         {S("DELETE FROM DOSYA WHERE DOSYA_ID IN (1001, 1002)")},
         {S("DELETE FROM DOSYA WHERE DOSYA_ID = 1001"),
          S("DELETE FROM DOSYA WHERE DOSYA_ID = 1002")},
         {S("SELECT ID, BORDRO_KISI_ID, DOSYA_ID FROM BORDRO_KISI_YI WHERE ID BETWEEN 10001 AND "
            "10007 ORDER BY 1"),
          S("SELECT DEGADI, PROJEID FROM ZVARGENEL WHERE DEGADI = 'A' ORDER BY 2"),
          S("SELECT count(*) FROM DOSYA_POZ WHERE DOSYA_ID IN (1001, 1002)"),
          S("SELECT count(*) FROM DOSYA_VARDIYA WHERE DOSYA_ID IN (1001, 1002)"),
          S("SELECT count(*) FROM DOSYA_YETKI WHERE DOSYA_ID IN (1001, 1002)")}},

        {"increase insert",
         {kTwoFiles, S("INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, KODU, MIKTAR) VALUES "
                       "(10011, 1001, '1', 1), (10012, 1001, '1/4', 1), (10013, 1001, '2', 1), "
                       "(10021, 1002, '1', 1), (10022, 1002, '1/5', 1)")},
         {S("INSERT INTO DOSYA_SOZLESME_ARTIS (ID, DOSYA_ID) VALUES (1101, 1001), (1102, 1002), "
            "(1103, 1001)")},
         {S("INSERT INTO DOSYA_SOZLESME_ARTIS (ID, DOSYA_ID) VALUES (1101, 1001)"),
          S("INSERT INTO DOSYA_SOZLESME_ARTIS (ID, DOSYA_ID) VALUES (1102, 1002)"),
          S("INSERT INTO DOSYA_SOZLESME_ARTIS (ID, DOSYA_ID) VALUES (1103, 1001)")},
         {S("SELECT DOSYA_SOZLESME_ARTIS_ID, DOSYA_POZ_ID, MIKTAR_ARTAN, MIKTAR_AZALAN "
            "FROM DOSYA_SOZLESME_ARTIS_DETAY WHERE DOSYA_SOZLESME_ARTIS_ID BETWEEN 1101 AND 1103 "
            "ORDER BY 1, 2")}},

        {"increase delete",
         {kTwoFiles,
          S("INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, KODU, MIKTAR) VALUES "
            "(10011, 1001, '1', 100), (10021, 1002, '1', 100)"),
          S("INSERT INTO DOSYA_SOZLESME_ARTIS (ID, DOSYA_ID, AKTARILDI) VALUES "
            "(1101, 1001, 1), (1102, 1002, 1), (1103, 1001, 0)"),
          S("UPDATE DOSYA_SOZLESME_ARTIS_DETAY SET MIKTAR_ARTAN = 4")},
         {S("DELETE FROM DOSYA_SOZLESME_ARTIS WHERE ID IN (1101, 1102)")},
         {S("DELETE FROM DOSYA_SOZLESME_ARTIS WHERE ID = 1101"),
          S("DELETE FROM DOSYA_SOZLESME_ARTIS WHERE ID = 1102")},
         {S("SELECT DOSYA_SOZLESME_ARTIS_ID, DOSYA_POZ_ID FROM DOSYA_SOZLESME_ARTIS_DETAY "
            "WHERE DOSYA_SOZLESME_ARTIS_ID BETWEEN 1101 AND 1103 ORDER BY 1, 2"),
          S("SELECT DOSYA_POZ_ID, MIKTAR FROM DOSYA_POZ WHERE DOSYA_POZ_ID IN (10011, 10021) ORDER "
            "BY 1")}},

        {"increase detail delete",
         {kTwoFiles,
          S("INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, KODU, MIKTAR) VALUES "
            "(10011, 1001, '1', 100), (10012, 1001, '2', 100)"),
          S("INSERT INTO DOSYA_SOZLESME_ARTIS (ID, DOSYA_ID, AKTARILDI) VALUES "
            "(1101, 1001, 1), (1102, 1001, 1), (1103, 1001, 0)"),
          S("UPDATE DOSYA_SOZLESME_ARTIS_DETAY SET MIKTAR_ARTAN = 5.25 WHERE DOSYA_POZ_ID = 10011"),
          S("UPDATE DOSYA_SOZLESME_ARTIS_DETAY SET MIKTAR_AZALAN = 2.5 WHERE DOSYA_POZ_ID = "
            "10012")},
         {S("DELETE FROM DOSYA_SOZLESME_ARTIS_DETAY WHERE DOSYA_SOZLESME_ARTIS_ID BETWEEN 1101 AND "
            "1103")},
         {S("DELETE FROM DOSYA_SOZLESME_ARTIS_DETAY WHERE DOSYA_SOZLESME_ARTIS_ID = 1101 AND "
            "DOSYA_POZ_ID = 10011"),
          S("DELETE FROM DOSYA_SOZLESME_ARTIS_DETAY WHERE DOSYA_SOZLESME_ARTIS_ID = 1101 AND "
            "DOSYA_POZ_ID = 10012"),
          S("DELETE FROM DOSYA_SOZLESME_ARTIS_DETAY WHERE DOSYA_SOZLESME_ARTIS_ID = 1102 AND "
            "DOSYA_POZ_ID = 10011"),
          S("DELETE FROM DOSYA_SOZLESME_ARTIS_DETAY WHERE DOSYA_SOZLESME_ARTIS_ID = 1102 AND "
            "DOSYA_POZ_ID = 10012"),
          S("DELETE FROM DOSYA_SOZLESME_ARTIS_DETAY WHERE DOSYA_SOZLESME_ARTIS_ID = 1103 AND "
            "DOSYA_POZ_ID = 10011"),
          S("DELETE FROM DOSYA_SOZLESME_ARTIS_DETAY WHERE DOSYA_SOZLESME_ARTIS_ID = 1103 AND "
            "DOSYA_POZ_ID = 10012")},
         {S("SELECT DOSYA_POZ_ID, MIKTAR FROM DOSYA_POZ WHERE DOSYA_POZ_ID IN (10011, 10012) ORDER "
            "BY 1")}},

        {"guarantee delete",
         {S("INSERT INTO DOSYA_TEMINAT (ID, DOSYA_ID, TEMINAT_ID) VALUES "
            "(1201, 1, NULL), (1202, 1, 1201), (1203, 1, NULL), (1204, 1, 1203), (1205, 1, NULL)")},
         {S("DELETE FROM DOSYA_TEMINAT WHERE ID IN (1201, 1203)")},
         {S("DELETE FROM DOSYA_TEMINAT WHERE ID = 1201"),
          S("DELETE FROM DOSYA_TEMINAT WHERE ID = 1203")},
         {S("SELECT ID FROM DOSYA_TEMINAT WHERE ID BETWEEN 1201 AND 1205 ORDER BY 1")}},

        {"firm delete",
         {S("INSERT INTO FIRMA (FIRMAID, KOD) VALUES (1301, 'F1'), (1302, 'F2'), (1303, 'F3')"),
          S("INSERT INTO FIRMA_SGK_MUAFIYETI (FIRMAID, SIRA_NO) VALUES (1301, 1), (1302, 1), "
            "(1302, 2), (1303, 1)")},
         {S("DELETE FROM FIRMA WHERE FIRMAID IN (1301, 1302)")},
         {S("DELETE FROM FIRMA WHERE FIRMAID = 1301"), S("DELETE FROM FIRMA WHERE FIRMAID = 1302")},
         {S("SELECT FIRMAID, SIRA_NO FROM FIRMA_SGK_MUAFIYETI WHERE FIRMAID BETWEEN 1301 AND 1303 "
            "ORDER BY 1, 2")}},

        {"unit delete",
         {S("INSERT INTO BIRIM (BIRIM_ID, BIRIM, SAHIBI) VALUES (1401, 'B1', 1), (1402, 'B2', 1), "
            "(1403, 'B3', 1)"),
          S("INSERT INTO DOSYA (DOSYA_ID, USER_ID, BIRIM_ID, DOSYA_NO) VALUES "
            "(1001, 1, 1401, 'M-1'), (1002, 1, 1402, 'M-2'), (1003, 1, 1403, 'M-3')"),
          S("INSERT INTO BIRIM_KASE (BIRIM_ID, SIRA_NO) VALUES (1401, 1), (1402, 1), (1403, 1)")},
         {S("DELETE FROM BIRIM WHERE BIRIM_ID IN (1401, 1402)")},
         {S("DELETE FROM BIRIM WHERE BIRIM_ID = 1401"),
          S("DELETE FROM BIRIM WHERE BIRIM_ID = 1402")},
         {S("SELECT DOSYA_ID, BIRIM_ID FROM DOSYA WHERE DOSYA_ID BETWEEN 1001 AND 1003 ORDER BY 1"),
          S("SELECT BIRIM_ID FROM BIRIM_KASE WHERE BIRIM_ID BETWEEN 1401 AND 1403 ORDER BY 1")}},

        {"permission insert",
         {S("INSERT INTO USERS (USER_ID, USER_NAME, YETKI_TIPI, SAHIBI) VALUES "
            "(1501, 'yonetici', 1, 1), (1502, 'standart', 3, 1)")},
         {S("INSERT INTO ZYETKI (YETKI_ID, ISLEMACIKLAMASI, DEFAULTVALUEBY, DEFAULTVALUEST) VALUES "
            "(1501, 'Bir', 1, 2), (1502, 'İki', 2, 1)")},
         {S("INSERT INTO ZYETKI (YETKI_ID, ISLEMACIKLAMASI, DEFAULTVALUEBY, DEFAULTVALUEST) VALUES "
            "(1501, 'Bir', 1, 2)"),
          S("INSERT INTO ZYETKI (YETKI_ID, ISLEMACIKLAMASI, DEFAULTVALUEBY, DEFAULTVALUEST) VALUES "
            "(1502, 'İki', 2, 1)")},
         {S("SELECT YETKIID, USERID, YETKILI FROM ZUSERYETKI WHERE YETKIID IN (1501, 1502) ORDER "
            "BY 1, 2")}},
    };
}

class SchemaDosyaMultiRow : public SchemaDosyaTest
{
protected:
    // Puts the text of each query ahead of its rows. A row can then not be mistaken for one of the
    // neighbouring query, a query without rows still leaves a trace, and a failed comparison shows
    // which query differs.
    static QStringList outcome(const MultiRowCase &c)
    {
        QStringList rows;
        for (const QString &query : c.outcome)
            rows << query << rowsOf(query);
        return rows;
    }

    // Runs the setup and the change in a transaction that is rolled back,
    // and returns the outcome before and after the change.
    static std::pair<QStringList, QStringList> play(const MultiRowCase &c,
                                                    const QStringList &change)
    {
        QSqlDatabase db = QSqlDatabase::database();
        // Opened before the setup, so that the rollback removes the setup rows along with the
        // change.
        db.transaction();
        run(c.setup);
        // Read after the setup, so whatever the setup's own triggers did is already in it and a
        // difference to the later reading comes from the change alone.
        const QStringList before = outcome(c);
        run(change);
        const QStringList after = outcome(c);
        // Both readings are finished by now. Without the rollback the next play would insert the
        // same ids again, 1001 for instance, and collide with these rows.
        db.rollback();
        return {before, after};
    }
};

} // namespace

// All cases run in one test; the EXPECT checks let the loop go on after a failure, so one run
// reports every trigger family that differs.
TEST_F(SchemaDosyaMultiRow, ManyRowsAtOnceEndAsOneRowAtATime)
{
    for (const MultiRowCase &c : cases()) {
        SCOPED_TRACE(c.name);
        const auto [before, together] = play(c, c.together);
        // Guards the comparison below: if a change matched no rows, both plays would end in the
        // same untouched state and be equal for the wrong reason.
        EXPECT_NE(together, before) << "the change shows in the outcome";
        // Just the final reading of the second play counts; its starting state comes from the same
        // setup statements.
        EXPECT_EQ(together, play(c, c.oneByOne).second);
    }
}
