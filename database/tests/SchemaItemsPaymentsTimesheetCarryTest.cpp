/*
 * Tests the stored procedure SP_PUANTAJ_KAYIT_EKLE, which brings the timesheet rows of one payment
 * over to a later one. SetUp builds a file, a staff item and a first payment with three people; a
 * test then adds what it needs, creates the target payment, calls carry and reads the target's
 * rows back. The cases cover an ordinary next month, a bonus payment as source, sheets of other
 * kinds, and a kind whose stored table name is not a timesheet.
 */
#include "SchemaItemsPaymentsFixture.h"

namespace {

// A staff item with three people in payment 01 of a file: one at work, one
// who left and one whose task ended; payment 02 follows in the next month.
class SchemaTimesheetCarry : public SchemaItemsPaymentsTest
{
protected:
    void SetUp() override
    {
        // An override replaces the inherited SetUp, so it has to be called here before the file,
        // item and payment are created.
        SchemaItemsPaymentsTest::SetUp();
        file = newFile(QStringLiteral("PK-1"));
        // The last argument is the id of the timesheet kind; kind 1 keeps its rows in PUANTAJ_1.
        staff = newItem(file, QStringLiteral("P1"), 1);
        first = newPayment(file, QStringLiteral("01"), QStringLiteral("2024-01-01"),
                           QStringLiteral("2024-01-31"));
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) VALUES "
                           "(:h, :p, 1)"),
            {{QStringLiteral(":h"), first}, {QStringLiteral(":p"), staff}});
        // Ömer has CIKTI set and Şule has a GOREVBITIS, so each drops out for a different reason.
        // The marks R and İ, TEDIYE_YONTEM 1 and GERCEK_GUN_SAYISI 0 differ from the defaults
        // expected later, so a copied value can be told from a fresh one.
        sql(QStringLiteral(
                "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, AD_SOYAD, "
                "TCKIMLIKNO, "
                "BIRIM, BORDRO_KISI_ID, G_1, G_2, CIKTI, GOREVBITIS, TEDIYE_YONTEM, "
                "GERCEK_GUN_SAYISI) VALUES "
                "(:h, :p, 1, 1, 'Ayşe Işık', '11111111110', 'Gün', 5, 'R', 'İ', 0, NULL, 1, 0), "
                "(:h, :p, 1, 2, 'Ömer Çelik', '22222222220', 'Gün', 6, 'x', 'x', 1, NULL, 1, 0), "
                "(:h, :p, 1, 3, 'Şule Ünal', '33333333330', 'Gün', 7, 'x', 'x', 0, '2024-01-20', "
                "1, 0)"),
            {{QStringLiteral(":h"), first}, {QStringLiteral(":p"), staff}});
    }

    int nextPayment(int tediye = 0)
    {
        return newPayment(file, QStringLiteral("02"), QStringLiteral("2024-02-01"),
                          QStringLiteral("2024-02-29"), tediye);
    }

    // The target payment comes first and the source second, as in the procedure's own parameters.
    static void carry(int target, int source)
    {
        // A procedure call cannot be prepared: it runs as plain text.
        QSqlQuery q(QSqlDatabase::database());
        ASSERT_SQL(
            q, exec(QStringLiteral("CALL SP_PUANTAJ_KAYIT_EKLE(%1, %2)").arg(target).arg(source)));
    }

    static QStringList staffRows(int payment)
    {
        // G_29 and G_30 are read to show where the month ends, and a column without a value
        // appears as "-". Sorting by SIRA_NO gives the lists compared below a fixed order.
        return rowsOf(
            QStringLiteral(
                "SELECT AD_SOYAD, BORDRO_KISI_ID, G_1, G_2, G_29, G_30, TEDIYE_YONTEM, "
                "GERCEK_GUN_SAYISI FROM PUANTAJ_1 WHERE HAKEDIS_ID = :h ORDER BY SIRA_NO"),
            {{QStringLiteral(":h"), payment}});
    }

    int file = 0;
    int staff = 0;
    int first = 0;
};

TEST_F(SchemaTimesheetCarry, PeopleStillAtWorkComeOverWithTheDefaultsOfTheNewPeriod)
{
    const int second = nextPayment();
    // This row is already in the target before the call. The expected list does not hold it, so
    // the procedure has to clear the item's old rows before it adds the new ones.
    sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, AD_SOYAD) VALUES "
                       "(:h, :p, 9, 'Eski')"),
        {{QStringLiteral(":h"), second}, {QStringLiteral(":p"), staff}});

    carry(second, first);

    // February 2024 has 29 days: no 30th column; an item without a day count
    // is reckoned by real days.
    EXPECT_EQ(staffRows(second), QStringList{QStringLiteral("Ayşe Işık|5|x|x|x|-|2|1")});
}

TEST_F(SchemaTimesheetCarry, AfterABonusPaymentEveryStaffRowComesOverAsItWas)
{
    // The bonus payment covers the same January as the first one; the last argument, 1, marks it
    // as a bonus.
    const int bonus = newPayment(file, QStringLiteral("02"), QStringLiteral("2024-01-01"),
                                 QStringLiteral("2024-01-31"), 1);
    // The rows are moved, not copied, so the first payment keeps none and whatever arrives must
    // come from the bonus payment.
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET HAKEDIS_ID = :b WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":b"), bonus}, {QStringLiteral(":h"), first}});
    // ON CONFLICT lets the statement pass when the item is already listed for this payment.
    sql(QStringLiteral(
            "INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) VALUES (:h, :p, 1) "
            "ON CONFLICT DO NOTHING"),
        {{QStringLiteral(":h"), bonus}, {QStringLiteral(":p"), staff}});
    const int third = newPayment(file, QStringLiteral("03"), QStringLiteral("2024-02-01"),
                                 QStringLiteral("2024-02-29"));

    carry(third, bonus);

    // Ömer and Şule come along this time, and R and İ stay. G_29 remains empty although February
    // 2024 has a 29th day, which shows that no defaults were filled in. The extra parentheses keep
    // the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(staffRows(third), (QStringList{QStringLiteral("Ayşe Işık|5|R|İ|-|-|1|0"),
                                             QStringLiteral("Ömer Çelik|6|x|x|-|-|1|0"),
                                             QStringLiteral("Şule Ünal|7|x|x|-|-|1|0")}));
}

TEST_F(SchemaTimesheetCarry, EachSheetKeepsItsOwnColumnsAndDatedSheetsStartEmpty)
{
    const int vehicles = newItem(file, QStringLiteral("A1"), 3);
    const int irrigation = newItem(file, QStringLiteral("S1"), 24);
    const int goods = newItem(file, QStringLiteral("M1"), 11);
    // A sub-item: POZ_ID points to the vehicle item, and it shares that item's kind and therefore
    // its table.
    const int subItem = newItem(file, QStringLiteral("A1/1"), 3, QStringLiteral("POZ_ID"),
                                QString::number(vehicles));
    for (int item : {vehicles, irrigation, goods, subItem})
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) VALUES "
                           "(:h, :p, 2)"),
            {{QStringLiteral(":h"), first}, {QStringLiteral(":p"), item}});
    // Both items get a row with a total, so an empty TOPLAM or a missing row afterwards is the
    // procedure's doing.
    sql(QStringLiteral("INSERT INTO PUANTAJ_3 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, PLAKA, "
                       "ACIKLAMA, TOPLAM) "
                       "VALUES (:h, :v, 1, 1, '06 ABC 12', 'Kamyon', 250), (:h, :s, 1, 1, '34 X "
                       "1', 'Alt', 3)"),
        {{QStringLiteral(":h"), first},
         {QStringLiteral(":v"), vehicles},
         {QStringLiteral(":s"), subItem}});
    sql(QStringLiteral("INSERT INTO PUANTAJ_22 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, PLAKA, TONAJ, "
                       "PUANTAJ_TOPLAMI, "
                       "TOPLAM) VALUES (:h, :p, 1, '06 SU 1', 10.5, 4, 42)"),
        {{QStringLiteral(":h"), first}, {QStringLiteral(":p"), irrigation}});
    // With one row in the source, the count of zero below shows that it was held back and not that
    // there was nothing to copy.
    sql(QStringLiteral("INSERT INTO PUANTAJ_11 (HAKEDIS_ID, DOSYA_POZ_ID) VALUES (:h, :p)"),
        {{QStringLiteral(":h"), first}, {QStringLiteral(":p"), goods}});
    const int second = nextPayment();

    carry(second, first);

    const QVariantMap payment{{QStringLiteral(":h"), second}};
    // One row is expected: the vehicle keeps plate and description but loses its total of 250, and
    // the sub-item's row does not come over.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT DOSYA_POZ_ID, PLAKA, ACIKLAMA, TOPLAM FROM PUANTAJ_3 "
                                    "WHERE HAKEDIS_ID = :h"),
                     payment),
              QStringList{QStringLiteral("%1|06 ABC 12|Kamyon|-").arg(vehicles)});
    // Unlike PUANTAJ_3, this sheet keeps its total: 10.5 times 4 gives the 42 that was stored.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PLAKA, TONAJ, PUANTAJ_TOPLAMI, TOPLAM FROM PUANTAJ_22 "
                                    "WHERE HAKEDIS_ID = :h"),
                     payment),
              QStringList{QStringLiteral("06 SU 1|10.5|4|42")});
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_11 WHERE HAKEDIS_ID = :h"), payment)
            .toInt(),
        0);
}

TEST_F(SchemaTimesheetCarry, StoredTableTextNamesNoOtherTable)
{
    // DOSYA_HAKEDIS is a real table, the one that holds the payments. A procedure that put the
    // stored text straight into its statement would therefore find a table to write to.
    const int odd =
        scalar(
            QStringLiteral("INSERT INTO PUANTAJ_CETVEL (TEMIN_TURU, KOD, PUANTAJ_TABLO, SAHIBI) "
                           "VALUES (1, 'Tuhaf', 'DOSYA_HAKEDIS', 1) RETURNING PUANTAJ_CETVEL_ID"))
            .toInt();
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PUANTAJ_CETVEL_ID = :k WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":k"), odd}, {QStringLiteral(":p"), staff}});
    const int second = nextPayment();

    carry(second, first);

    // The two rows are payments 01 and 02; a third would mean that the procedure had copied a
    // payment.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f"),
                     {{QStringLiteral(":f"), file}})
                  .toInt(),
              2);
    // The staff item no longer points to kind 1, so its rows in PUANTAJ_1 are not carried either.
    EXPECT_EQ(staffRows(second), QStringList{});
}

} // namespace
