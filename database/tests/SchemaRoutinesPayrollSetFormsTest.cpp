/*
 * Runs the same inputs through the single-person SQL functions and through their list forms and
 * requires equal rows. Each test seeds its own file, payment and items, calls the single function
 * once per position, hands the same positions to the set function as parallel arrays, and compares
 * the two numbered lists. The work happens in a transaction that is rolled back after the test, so
 * shipped rates can be deleted and fixed ids used without leaving a trace.
 */
#include "SchemaRoutinesPayrollFixture.h"

namespace {

// The set forms of the gross wage and the in-kind days answer a whole list
// of persons in one statement: each position of the list must get what the
// single-person function gives for it (whose figures the hand-computed cases
// pin down), however the positions share or differ in item, price, unit,
// exemption and timesheet rows.
class SchemaRoutinesPayrollSetForms : public RoutinesPayrollTest
{
protected:
    // The transaction has to be open before a test body changes a table, or the rollback in
    // TearDown would have nothing to undo. A fatal assertion here makes GoogleTest skip the body,
    // so a failed start writes no test rows.
    void SetUp() override
    {
        RoutinesPayrollTest::SetUp();
        ASSERT_TRUE(QSqlDatabase::database().transaction());
    }
    void TearDown() override { QSqlDatabase::database().rollback(); }

    // Both sides of a comparison pass through here, so they are formatted alike: one string per
    // row, columns joined by '|', as in 1|21252.10.
    static QStringList rows(const QString &query)
    {
        return rowsOf(query, {}, QStringLiteral("NULL"));
    }
};

// item, person, unit price, own degree, relative's degree, unit
const char *const kPersons = "(VALUES (781, 51, 30000, 0, 0, NULL), (782, 52, 30000, 2, 1, NULL), "
                             "(782, 51, 30000, 0, 0, 'Ay'), (783, 53, 30000, 1, 0, NULL), "
                             "(784, 54, 1500, 2, 0, 'Gün'), (NULL, 55, 30000, 0, 0, NULL), "
                             "(782, 52, 31000, 2, 1, 'ay'), (781, 51, NULL, NULL, NULL, NULL), "
                             "(784, 52, 1500, 2, 1, 'Gün'), (781, 54, 30000, 2, 0, 'Ay'), "
                             "(782, 52, 30000, 2, 1, NULL))";

TEST_F(SchemaRoutinesPayrollSetForms, GrossWagesOfAListEqualTheSinglePersonFunction)
{
    // The shipped premium rates go first, so that the wages rest on the rates inserted below.
    // Parents precede children: file 760, payment 761, then the wage period and the items. The
    // disability rows match the degrees in kPersons, TIP 0 with the person's own and TIP 1 with
    // the relative's. Person 54 has three dated rows with flags 0, 1 and 0, the last dated after
    // the 2024-03-31 that both calls pass.
    runAll({
        QStringLiteral("DELETE FROM BORDRO_SG_PRIM_ORANLARI"),
        QStringLiteral("DELETE FROM BORDRO_YEMEK_ISTISNASI_ORAN"),
        QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4 AND YIL = 2024"),
        QStringLiteral(
            "INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M2) VALUES (4, 2024, 20002.50)"),
        QStringLiteral(
            "INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ALTTUR, ISCI, ISVEREN, "
            "TARIH_BASLANGIC, TARIH_BITIS) VALUES "
            "(0, 1, 'M', 9, 11.0, '2023-01-01', '2025-12-31'), (0, 1, 'G', 5, 7.5, '2023-01-01', "
            "'2025-12-31'), (0, 2, NULL, 0, 2.25, '2023-01-01', '2025-12-31'), "
            "(0, 4, NULL, 1, 2.0, '2023-01-01', '2025-12-31'), "
            "(1, 1, NULL, 7.5, 22.5, '2023-01-01', '2025-12-31'), "
            "(1, 2, NULL, 0, 2.0, '2023-01-01', '2025-12-31')"),
        QStringLiteral("INSERT INTO DOSYA (DOSYA_ID, DOSYA_NO, TEMIN_TURU, IHALE_TARIHI) "
                       "VALUES (760, 'D760', 3, '2023-02-01')"),
        QStringLiteral(
            "INSERT INTO DOSYA_HAKEDIS (HAKEDIS_ID, DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI) "
            "VALUES (761, 760, '1', '2024-03-01', '2024-03-31')"),
        QStringLiteral(
            "INSERT INTO BRUT_UCRET_DONEMI (HAKEDISID, DONEM) VALUES (761, '2024-03-15')"),
        QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, PERSONELTIP, "
                       "YEMEK_GUN_SAYISI, YEMBEDEL, "
                       "YOL_GUN_SAYISI, YOLBEDEL) VALUES (781, 760, 0, 0, 0, 0, 0), "
                       "(782, 760, 0, 22, 100, 22, 50), (783, 760, 2, 0, 0, 0, 0), "
                       "(784, 760, 1, 20, 150, 0, 0)"),
        QStringLiteral(
            "INSERT INTO BORDRO_KISI_ENGEL_DURUMU (BORDRO_KISI_ID, TIP, TARIH, ENGELLILIKDERECESI, "
            "PRIM_MUAFIYETI) VALUES (52, 0, '2020-01-01', 2, 0), (52, 1, '2020-01-01', 1, 1), "
            "(53, 0, '2020-01-01', 1, 2), (54, 0, '2020-01-01', 2, 0), "
            "(54, 0, '2023-05-01', 2, 1), (54, 0, '2024-05-01', 2, 0)"),
    });
    // Decoded as UTF-8 because the unit 'Gün' is not plain ASCII. The list repeats position 2 at
    // position 11 and has a null item at position 6 and a null price at position 8, so duplicates
    // and nulls are compared too.
    const QString persons = QString::fromUtf8(kPersons);
    // row_number() counts the positions from 1 to pair them with the set function's SIRA; the sort
    // on it lets the two lists be compared element by element.
    const QStringList single = rows(
        QStringLiteral(
            "SELECT x.n, FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA(760, 761, x.poz, x.fiyat, 5, 10, NULL, "
            "'2024-03-31', 0::smallint, x.kisi, NULL, NULL, NULL, NULL, x.d::smallint, "
            "x.y::smallint, 20000, x.b)::numeric(36,2)::text "
            "FROM (SELECT v.*, row_number() OVER () AS n FROM %1 AS v (poz, kisi, fiyat, d, y, b)) "
            "x "
            "ORDER BY x.n")
            .arg(persons));
    // The six arrays are built in one pass over the same rows, so an index means the same person
    // in each. array_agg keeps nulls, so the null item at position 6 does not shift later entries.
    // The smallint casts are needed because PostgreSQL does not narrow integer arguments by itself
    // when it resolves a function call.
    const QStringList set = rows(
        QStringLiteral(
            "SELECT b.SIRA, b.BRUT_MAAS::numeric(36,2)::text FROM (SELECT array_agg(poz) AS poz, "
            "array_agg(kisi) AS kisi, array_agg(fiyat::numeric) AS fiyat, array_agg(d::smallint) "
            "AS d, "
            "array_agg(y::smallint) AS y, array_agg(b::varchar) AS b FROM %1 AS v (poz, kisi, "
            "fiyat, d, y, "
            "b)) a, FN_BORDRO_4D_BRUT_MAASLARI(760, 761, 5, 10, '2024-03-31', 20000, a.poz, "
            "a.kisi, "
            "a.fiyat, a.d, a.y, a.b) b ORDER BY b.SIRA")
            .arg(persons));
    EXPECT_EQ(set, single);
    // Two empty lists would also be equal, so the count proves that rows came back, and it guards
    // the indexing below. It must follow the number of positions in kPersons.
    ASSERT_EQ(single.size(), 11);
    // Anchors from the hand-computed cases: the ordinary branch without and
    // with meals, and an exemption flag that is neither 0 nor 1.
    EXPECT_EQ(single[0], QStringLiteral("1|21252.10"));
    // Same person, price and degrees as position 1, but item 782 carries 22 meal days at 100 and
    // 22 journey days at 50, which brings the wage down from 21252.10.
    EXPECT_EQ(single[2], QStringLiteral("3|18115.23"));
    // Index 3 is position 4: person 53, whose own degree is 1 and whose PRIM_MUAFIYETI is 2.
    EXPECT_EQ(single[3], QStringLiteral("4|0.00"));
}

TEST_F(SchemaRoutinesPayrollSetForms, InKindDaysOfAListEqualTheSinglePersonFunctions)
{
    // The timesheet rows vary what a look-up could confuse: ELLE_GIRIS_FLG is 0, 1 or null, person
    // 63 has a row under each item, and person 65 has one under item 791 and one without an item.
    // Meal and journey marks differ for several persons, and the file's meal and journey flags are
    // opposite, so mixing up the two kinds can show.
    runAll({
        QStringLiteral(
            "INSERT INTO DOSYA (DOSYA_ID, DOSYA_NO, TEMIN_TURU, YEMBEDELVARMI, YOLBEDELVARMI, "
            "YEMYOLPOZBAZVARMI) VALUES (770, 'D770', 3, 0, 1, 1)"),
        QStringLiteral(
            "INSERT INTO DOSYA_HAKEDIS (HAKEDIS_ID, DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI) "
            "VALUES (771, 770, '1', '2024-03-01', '2024-03-31')"),
        QStringLiteral(
            "INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, YEMEK_GUN_SAYISI, YOL_GUN_SAYISI) "
            "VALUES (791, 770, 0, 0), (792, 770, 22, 22)"),
        QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, YEMEK_YARDIMI) "
                       "VALUES (770, 2, 10)"),
        QStringLiteral(
            "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, ELLE_GIRIS_FLG, "
            "AYEMEK_1, AYEMEK_2, AYEMEK_31, AYOL_1, AYOL_2, AYOL_3) VALUES "
            "(771, 791, 61, 0, 1, 1, 1, 1, 1, 1), (771, 791, 62, 1, 1, 1, 0, 1, 0, 0), "
            "(771, 791, 63, NULL, 1, 0, 0, 0, 0, 0), (771, 792, 63, NULL, 1, 1, 1, 1, 1, 0), "
            "(771, 792, 64, 1, 1, 1, 1, 1, 1, 1), (771, NULL, 65, 0, 1, NULL, 1, NULL, 1, 1), "
            "(771, 791, 65, 0, 0, 0, 0, 0, 0, 0)"),
    });
    // Includes pairs with no timesheet row of their own, such as (791, 64), whose person has one
    // only under item 792, and (791, 66), whose person has none. (791, 61) appears twice and must
    // be answered at both positions.
    const QString list = QStringLiteral("(791, 61), (791, 62), (791, 63), (792, 63), (792, 64), "
                                        "(791, 64), (791, 65), (792, 65), (NULL, 65), (791, 66), "
                                        "(791, 61)");
    // A short list looks its persons up one by one, a long one reads the
    // payment's rows once: both must give the same days.
    for (const QString &pairs :
         {QStringLiteral("(VALUES %1)").arg(list), QStringLiteral("(VALUES %1, %1)").arg(list)})
        for (const bool journey : {false, true}) {
            // The same assertion serves four runs, so the trace names the kind and the list. The
            // lists hold 11 and 22 pairs; both ways of reading are covered only while the switch
            // between them lies in that range.
            SCOPED_TRACE((journey ? "journey, " : "meal, ") + pairs.toStdString());
            const QStringList single =
                rows(QStringLiteral(
                         "SELECT x.n, x.poz, x.kisi, %1(770, 771, x.poz, x.kisi) FROM (SELECT v.*, "
                         "row_number() OVER () AS n FROM %2 AS v (poz, kisi)) x ORDER BY x.n")
                         .arg(journey ? QStringLiteral("FN_BORDROAYNIYOLHESAPLA")
                                      : QStringLiteral("FN_BORDROAYNIYEMEKHESAPLA"),
                              pairs));
            // One set function covers both kinds, chosen by its boolean: true for journey, false
            // for meal. The item and person it returns are compared along with the days, so an
            // answer given for the wrong pair fails even when the days agree.
            const QStringList set = rows(
                QStringLiteral(
                    "SELECT a.SIRA, a.DOSYA_POZ_ID, a.BORDRO_KISI_ID, a.GUN FROM (SELECT "
                    "array_agg(poz) AS poz, array_agg(kisi) AS kisi FROM %1 AS v (poz, kisi)) l, "
                    "FN_BORDRO_AYNI_GUN_SAYILARI(770, 771, %2, l.poz, l.kisi) a ORDER BY a.SIRA")
                    .arg(pairs, journey ? QStringLiteral("true") : QStringLiteral("false")));
            EXPECT_EQ(set, single);
        }
}

} // namespace
