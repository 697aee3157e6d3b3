/*
 * Checks the rules behind the items list without its form: copying, refusing and carrying out a
 * delete, the warning on close and manual entry. The tests store files, payments and items through
 * the ItemTest helpers, call the rule directly and read the tables back. Delete tests go in pairs,
 * first with the payment locked and then unlocked, so that the lock is shown to be the cause of
 * the refusal. Pure decisions are run from tables of cases, whereas rules that change a row get a
 * real dataset in edit mode.
 */
#include "ItemListRules.h"
#include "ItemTestSupport.h"

#include "AltKalemTipleri.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "DmDosyaServices.h"
#include "SqlDataSet.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Adds to the shared database fixture a shorthand for count queries, which most tests use to show
// that rows are gone or still there.
class ItemList : public ItemTest
{
protected:
    static int count(const QString &query, const QVariantMap &params = {})
    {
        return scalar(query, params).toInt();
    }
};

// Copies A1 twice. The numbers run on by themselves, KOPYA1 and then KOPYA2, and the overtime row
// follows its main item: A1/2 becomes A1/KOPYA1/2 with POZ_ID set to the new item, not to A1.
// Quantity, price and holiday choices come along.
TEST_F(ItemList, CopiesNumberThemselvesAndTakeSubItemsAndHolidays)
{
    const int file = newFile(QStringLiteral("C-1"));
    const int a1 = newItem(file, QStringLiteral("A1"), 1, QStringLiteral("MIKTAR, BIRIM_FIYATI"),
                           QStringLiteral("2, 100"));
    newItem(file, QStringLiteral("A1/2"), 1, QStringLiteral("POZ_ID, SIRA_NO, COPYMESAI"),
            QStringLiteral("%1, 9, 10000").arg(a1));
    // SIRA_NO 3 is the odd one out: this row hangs on A1 like the one before, yet must be missing
    // from both copies.
    newItem(file, QStringLiteral("A1/X"), 1, QStringLiteral("POZ_ID, SIRA_NO"), QStringLiteral("%1, 3").arg(a1));
    // Two rows with different flags, so the check can tell copied values from defaults.
    sql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI, YARIM_GUN_SEC) "
                       "VALUES (:p, 1, 0, 0), (:p, 2, 1, 1)"),
        {{QStringLiteral(":p"), a1}});

    const int first = CopyItem(a1, QStringLiteral("C-1"), QStringLiteral("FrmDosyaSozlesmePozlari"));
    const int second = CopyItem(a1, QStringLiteral("C-1"), QStringLiteral("FrmDosyaSozlesmePozlari"));
    // A dash marks an empty column: the copies of A1 have no parent, and the copied overtime row
    // has no quantity or price. Sorting by KODU places each copy directly before its sub-item,
    // which fixes the order of the expected rows.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT KODU, POZ_ID, MIKTAR, BIRIM_FIYATI FROM DOSYA_POZ WHERE DOSYA_ID = :f "
                                    "AND KODU LIKE 'A1/KOPYA%' ORDER BY KODU"),
                     {{QStringLiteral(":f"), file}}),
              QStringList({QStringLiteral("A1/KOPYA1|-|2|100"), QStringLiteral("A1/KOPYA1/2|%1|-|-").arg(first),
                           QStringLiteral("A1/KOPYA2|-|2|100"), QStringLiteral("A1/KOPYA2/2|%1|-|-").arg(second)}))
        << "a row of an unknown SIRA_NO is not copied";
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TATIL_TIP_ID, SECILI, YARIM_GUN_SEC FROM DOSYA_POZ_TATIL_SEC "
                                    "WHERE DOSYA_POZ_ID = :p ORDER BY TATIL_TIP_ID"),
                     {{QStringLiteral(":p"), first}}),
              QStringList({QStringLiteral("1|0|0"), QStringLiteral("2|1|1")}));
    // The log entry carries the id of the copy, not of the source, and the new number together
    // with the unchanged description.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ACIKLAMA FROM LOGTAKIP WHERE TABLOID = :p AND ISLEMTIPI = 4"),
                     {{QStringLiteral(":p"), first}})
                  .toString(),
              QStringLiteral("Dosya Kalem Kopyalama İşlemi:A1/KOPYA1 - Kalem A1"));
}

// Copying is all or nothing. An item with a fuel id is refused at the top level first, then inside
// a group, where the main row and a harmless sub-row could already have been written when the
// refusal comes.
TEST_F(ItemList, AFailingCopyLeavesNoCopyAtAll)
{
    const int file = newFile(QStringLiteral("C-2"));
    const int fuel = newItem(file, QStringLiteral("Y1"), 10, QStringLiteral("AKARYAKIT_ID"), QStringLiteral("3"));
    EXPECT_THROW(CopyItem(fuel, QString(), QString()), AppError);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE KODU LIKE 'Y1/KOPYA%'")), 0);

    // A sub-row of a grouped sheet whose copy is refused takes the whole copy back.
    const int group = newItem(file, QStringLiteral("G1"), 21);
    newItem(file, QStringLiteral("G1/A"), 21, QStringLiteral("POZ_ID, SIRA_NO, SADE_KODU"),
            QStringLiteral("%1, 21, 'A'").arg(group));
    // Row A could be copied, row B cannot because of its AKARYAKIT_ID. After the refusal neither A
    // nor the group's main row may be left as a copy.
    newItem(file, QStringLiteral("G1/B"), 21, QStringLiteral("POZ_ID, SIRA_NO, SADE_KODU, AKARYAKIT_ID"),
            QStringLiteral("%1, 21, 'B', 4").arg(group));
    EXPECT_THROW(CopyItem(group, QString(), QString()), AppError);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE KODU LIKE 'G1/KOPYA%'")), 0);
    // With the obstacle removed the same call succeeds and gets KOPYA1, so the refused attempt has
    // not used up a number.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET AKARYAKIT_ID = NULL WHERE KODU = 'G1/B'"));
    CopyItem(group, QString(), QString());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT KODU FROM DOSYA_POZ WHERE KODU LIKE 'G1/KOPYA%' ORDER BY KODU")),
              QStringList({QStringLiteral("G1/KOPYA1"), QStringLiteral("G1/KOPYA1/A"), QStringLiteral("G1/KOPYA1/B")}));
}

// Takes four items through DeleteRefusal and DeleteItem: U1 with a quantity in the active payment,
// O1 with quantities in the earlier one, its sub-item O1/2, and L1 with a price difference. An
// empty string means that the delete may go ahead.
TEST_F(ItemList, DeletionIsRefusedOnlyForWhatTheActivePaymentOrThePriceDifferenceHolds)
{
    const int file = newFile(QStringLiteral("S-1"));
    const int earlier = newPayment(file, QStringLiteral("2024-01-15"));
    const int active = newPayment(file, QStringLiteral("2024-02-15"));
    const int used = newItem(file, QStringLiteral("U1"), 11);
    const int old = newItem(file, QStringLiteral("O1"), 1);
    const int sub = newItem(file, QStringLiteral("O1/2"), 1, QStringLiteral("POZ_ID, SIRA_NO"),
                            QStringLiteral("%1, 9").arg(old));
    const int labour = newItem(file, QStringLiteral("L1"), 19);
    // U1 has 5 in the active payment. O1 has 3 in the earlier one and a row with 0 in the active
    // one, and its sub-item has 1 in the earlier one. The zero row must not count as an entry,
    // which is why O1 is free to go as long as no payment is locked.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, TOPLAM_MIKTAR) VALUES "
                       "(:a, :u, 5), (:e, :o, 3), (:e, :s, 1), (:a, :o, 0)"),
        {{QStringLiteral(":a"), active}, {QStringLiteral(":e"), earlier}, {QStringLiteral(":u"), used},
         {QStringLiteral(":o"), old}, {QStringLiteral(":s"), sub}});
    // An UPDATE adds no rows, so this relies on the kind-19 item having its premium rows by now;
    // they exist once the item is stored in a file with payments.
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET TOPLAMFF = 12.5 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), labour}});

    // A generated sub-item is refused for what it is, although its own quantity lies outside the
    // active payment.
    EXPECT_EQ(DeleteRefusal(sub, active), QStringLiteral("Fazla Mesai/Yemek,Yol Kalemidir Silinemez."));
    EXPECT_EQ(DeleteRefusal(used, active),
              QStringLiteral("Poza ilişkin \"Yeşil Defterde\" veri girişi bulunduğundan silme işlemi "
                             "gerçekleştirilemez!\nPozu silmek için öncelikli olarak \"Yeşil Defter\" "
                             "bilgilerini temizlemeniz gerekli."));
    EXPECT_EQ(DeleteRefusal(used, earlier), QString()) << "the quantity lies in another payment";
    EXPECT_EQ(DeleteRefusal(old, active), QString());
    EXPECT_EQ(DeleteRefusal(labour, active),
              QStringLiteral("Poza ilişkin \"Fiyat Farkı Hesabı\" bulunduğundan silme işlemi gerçekleştirilemez!"));

    // Quantities of a locked payment, the item's own or its sub-item's, stay.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :e"),
        {{QStringLiteral(":e"), earlier}});
    // The lock is looked for across the payments, not just in the one passed in: O1 is asked about
    // with the active payment and still refused, for the 3 and the 1 in the earlier one.
    EXPECT_EQ(DeleteRefusal(old, active), LockedQuantityRefusalText());
    EXPECT_EQ(DeleteRefusal(used, earlier), QString())
        << "nothing of it lies in the locked payment";
    // DeleteItem checks the lock itself, so a caller that has not asked DeleteRefusal first is
    // stopped too. The three quantity rows, two of O1 and one of its sub-item, must survive the
    // attempt.
    EXPECT_THROW(DeleteItem(old, QStringLiteral("S-1"), QStringLiteral("FrmDosyaSozlesmePozlari")),
                 AppError);
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID IN (:o, :s)"),
              {{QStringLiteral(":o"), old}, {QStringLiteral(":s"), sub}}),
        3);
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 0 WHERE HAKEDIS_ID = :e"),
        {{QStringLiteral(":e"), earlier}});

    // Once unlocked, the same call takes the main item, its sub-item and the quantities of both,
    // including those in the earlier payment.
    DeleteItem(old, QStringLiteral("S-1"), QStringLiteral("FrmDosyaSozlesmePozlari"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE DOSYA_POZ_ID IN (:o, :s)"),
                    {{QStringLiteral(":o"), old}, {QStringLiteral(":s"), sub}}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID IN (:o, :s)"),
                    {{QStringLiteral(":o"), old}, {QStringLiteral(":s"), sub}}),
              0);
    // The log line is looked up by the id of the deleted item, so the entry has to outlive the row
    // it describes. Type 3 stands for the delete, as 4 does for the copy.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISLEMTIPI || '|' || ACIKLAMA FROM LOGTAKIP WHERE TABLOID = :o "
                                    "AND ISLEMTIPI = 3"),
                     {{QStringLiteral(":o"), old}})
                  .toString(),
              QStringLiteral("3|Dosya Kalem Silme:O1 - Kalem O1"));

    // With one payment the kind-19 item goes, its premium rows with it.
    sql(QStringLiteral("DELETE FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :e"), {{QStringLiteral(":e"), earlier}});
    EXPECT_EQ(DeleteRefusal(labour, active), QString());
    DeleteItem(labour, QString(), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM POZ_GUNCEL_ISVEREN_ORANI WHERE DOSYA_POZ_ID = :p"),
                    {{QStringLiteral(":p"), labour}}),
              0);
}

// Every path that deletes sub-items: the items list's "Sil", the sub-item
// delete itself, a labour item's unit leaving "Ay" (its missing-meal
// sub-item goes) and a file option switched off (overtime).
TEST_F(ItemList, EveryDeletePathRefusesASubItemWithQuantitiesInALockedPayment)
{
    // Taken from the table of sub-item kinds rather than written as a number, so the case follows
    // that table.
    const int mealGap = AltKalemTipiByTip(4)->siraNo;
    // One way to delete, with the SIRA_NO of the sub-item it reaches. run gets both the file and
    // the main item because the file option works on the whole file and the others on one item.
    struct Path
    {
        const char *name;
        int siraNo;
        std::function<void(int file, int item)> run;
    };
    const QList<Path> paths = {
        {"items list", 9,
         [](int, int item) {
             // The refusal comes back as text, so it is thrown here to let the loop treat this
             // path like the others, which throw by themselves. Payment 0 matches no active
             // payment; the refusal must come from the lock.
             if (const QString refusal = DeleteRefusal(item, 0); !refusal.isEmpty())
                 throw AppError(refusal);
             DeleteItem(item, QString(), QString());
         }},
        {"sub-item delete", 9,
         [](int, int item) { DeleteAltKalemler(item, QStringLiteral("9"), false); }},
        {"unit change", mealGap,
         [](int, int item) {
             // The item was stored with the unit 'Gün', so the dataset already looks like a labour
             // item that has left "Ay". The synchronising then wants to remove the missing-meal
             // row.
             SyncEksikYemekYolKalemleri(
                 *CreateParamQuery(
                     QStringLiteral("SELECT * FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), item}}, true),
                 QString());
         }},
        {"file option", 10,
         [](int file, int) {
             // Stands for saving the file's options with overtime off. The sub-item to go is found
             // through dosyaId, so this path needs no item.
             ContractFileValues v;
             v.dosyaId = file;
             v.sozlesmeTipi = 1;
             v.fazlaMesaiVar = false;
             PushOptionsToItems({v, false});
         }},
    };
    // Each path gets its own file with one payment, one labour item and one sub-item holding a
    // quantity of 2. It is run twice on the same data: locked it must throw and change nothing,
    // unlocked it must delete.
    for (const Path &path : paths) {
        const int file = newFile(QString::fromLatin1(path.name));
        const int payment = newPayment(file, QStringLiteral("2024-01-15"));
        const int item = newItem(file, QStringLiteral("L1"), 1, QStringLiteral("BIRIM"),
                                 QStringLiteral("'Gün'"));
        const int sub =
            newItem(file, QStringLiteral("L1/x"), 1, QStringLiteral("POZ_ID, SIRA_NO, BIRIM"),
                    QStringLiteral("%1, %2, 'Gün'").arg(item).arg(path.siraNo));
        const QVariantMap ids{{QStringLiteral(":h"), payment}, {QStringLiteral(":s"), sub}};
        sql(QStringLiteral(
                "INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR, TOPLAM_MIKTAR) "
                "VALUES (:h, :s, 2, 2)"),
            ids);
        // Reads both counts in one string, sub-item first and its quantity row second. "1|1" means
        // untouched and "0|0" both gone; a mixed result such as "1|0" would reveal that the
        // quantities went although the item stayed.
        const QString left =
            QStringLiteral("SELECT (SELECT count(*) FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :s) || "
                           "'|' || (SELECT count(*) FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :s "
                           "AND HAKEDIS_ID = :h)");
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
        try {
            path.run(file, item);
            // Reached when the path returns normally. Without it a path that deletes in silence
            // would pass the try block unnoticed.
            ADD_FAILURE() << path.name << ": not refused";
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), LockedQuantityRefusalText()) << path.name;
        }
        EXPECT_EQ(scalar(left, ids).toString(), QStringLiteral("1|1")) << path.name;

        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 0 WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
        // Runs outside the try block on purpose of the check: with the lock off, an exception here
        // fails the test.
        path.run(file, item);
        EXPECT_EQ(scalar(left, ids).toString(), QStringLiteral("0|0")) << path.name;
    }
}

// The item is supplementary and an increase of the contract refers to it with a quantity of 2. The
// refusal comes without any payment, as 0 is passed, and tells the user to delete the increase
// first.
TEST_F(ItemList, ASupplementaryItemUsedByAnIncreaseStays)
{
    const int file = newFile(QStringLiteral("S-2"));
    const int ek = newItem(file, QStringLiteral("E1"), 11, QStringLiteral("EK_POZ"), QStringLiteral("1"));
    // RETURNING hands back the id of the new increase, which the detail row below needs as its
    // parent.
    const int artis = scalar(QStringLiteral("INSERT INTO DOSYA_SOZLESME_ARTIS (DOSYA_ID) VALUES (:f) RETURNING ID"),
                             {{QStringLiteral(":f"), file}})
                          .toInt();
    sql(QStringLiteral("INSERT INTO DOSYA_SOZLESME_ARTIS_DETAY (DOSYA_SOZLESME_ARTIS_ID, DOSYA_POZ_ID, MIKTAR_ARTAN) "
                       "VALUES (:a, :p, 2)"),
        {{QStringLiteral(":a"), artis}, {QStringLiteral(":p"), ek}});
    EXPECT_EQ(DeleteRefusal(ek, 0),
              QStringLiteral("İlgili Poz, Ek Pozdur. Sözleşme Artışlarında Kullanılmaktadır ..! Pozu silmek "
                             "istiyorsanız, sözleşme artışını silmeniz gerekli."));
}

// Contract type 2 compares amounts and type 1 compares the total with 100. Amounts are compared as
// rounded to cents: 1000.004 against 1000.00 is no difference, 1000.00 against 999.99 is. A file
// without items does not warn, even with 0 against 1000.00.
TEST_F(ItemList, ClosingWarnsOfAnUnmatchedTotal)
{
    // total is an amount for type 2 and a percentage for type 1. ayar is the stored warning
    // setting, where 1 warns and 2 is switched off. The last case has 2 and still warns, so the
    // setting does not cover the percentage.
    struct Case
    {
        const char *name;
        bool hasItems;
        int tip;
        const char *bedel, *total;
        int ayar;
        CloseWarning warning;
    };
    const Case cases[] = {
        {"a cent apart", true, 2, "1000.00", "999.99", 1, CloseWarning::AmountsDiffer},
        {"switched off", true, 2, "1000.00", "999.99", 2, CloseWarning::None},
        {"equal after rounding", true, 2, "1000.004", "1000.00", 1, CloseWarning::None},
        {"no items", false, 2, "1000.00", "0", 1, CloseWarning::None},
        {"lump sum at 100", true, 1, "1000.00", "100.000000", 1, CloseWarning::None},
        {"lump sum below 100", true, 1, "1000.00", "99.5", 2, CloseWarning::PercentageNot100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CloseWarningFor(c.hasItems, c.tip, *Decimal::parse(QString::fromLatin1(c.bedel)),
                                  *Decimal::parse(QString::fromLatin1(c.total)), 6, c.ayar),
                  c.warning);
    }
}

// First the decision whether a cell may be typed into, then what a typed value does to the row.
// The decision depends on the kind, on being a sub-item and on the field, so the same column can
// be open in one row and closed in the next.
TEST_F(ItemList, ManualEntryFollowsTheKindOfTheRow)
{
    struct Case
    {
        int kind;
        bool subItem, upper;
        const char *field;
        bool editable;
    };
    // The pairs show the borders: kind 1 takes a percentage but no quantity, kind 19 a quantity
    // but no price, and kind 21 a quantity in its sub-rows but not in its main row. A description
    // such as TANIMI is not open to manual entry.
    const Case cases[] = {
        {1, false, true, "MIKTAR", false},      {1, false, true, "PURSANTAJ", true},
        {19, false, true, "MIKTAR", true},      {19, false, true, "BIRIM_FIYATI", false},
        {2, false, true, "BIRIM_FIYATI", true}, {3, false, false, "MIKTAR", false},
        {21, false, false, "MIKTAR", false},    {21, true, false, "MIKTAR", true},
        {11, false, false, "BIRIM_FIYATI", true}, {11, false, false, "TANIMI", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.field);
        EXPECT_EQ(ManualEntryEditable(c.kind, c.subItem, QString::fromLatin1(c.field), c.upper), c.editable);
    }

    const int file = newFile(QStringLiteral("M-1"));
    newItem(file, QStringLiteral("K19"), 19, QStringLiteral("EK_POZ, MIKTAR"), QStringLiteral("1, 0"));
    // Passing false leaves the query closed, so the table and key for updates can be named before
    // open().
    auto q = CreateParamQuery(QStringLiteral("SELECT * FROM DOSYA_POZ WHERE DOSYA_ID = :f"),
                              {{QStringLiteral(":f"), file}}, false);
    q->setUpdateTable(QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_POZ_ID"));
    q->open();
    q->edit();
    q->setValue(QStringLiteral("MIKTAR"), 4);
    // For kind 19 the typed quantity is carried over to ISCISAY as well. ORJ_MIKTAR would follow
    // too, but this row has EK_POZ 1 and keeps 0.
    ApplyManualQuantity(*q);
    EXPECT_EQ(q->asInt(QStringLiteral("ISCISAY")), 4);
    EXPECT_EQ(q->asDecimal(QStringLiteral("ORJ_MIKTAR")), Decimal()) << "supplementary items keep 0";

    // 25 % of 120000 over 3 at 4 decimals; without a quantity the price stays.
    q->setValue(QStringLiteral("MIKTAR"), 7);
    q->setValue(QStringLiteral("PURSANTAJ"), 25);
    // 25 % of 120000 is 30000; divided by the quantity of 7 that is 4285.71428..., stored as
    // 4285.7143 with 4 decimals.
    ApplyManualPercentage(*q, Decimal(120000), 4);
    EXPECT_EQ(q->asDecimal(QStringLiteral("BIRIM_FIYATI")).toString(), QStringLiteral("4285.7143"));
    // With a quantity of 0 there is nothing to divide by. The percentage changes to 50, yet the
    // price must stay at the 4285.7143 worked out before.
    q->setValue(QStringLiteral("MIKTAR"), 0);
    q->setValue(QStringLiteral("PURSANTAJ"), 50);
    ApplyManualPercentage(*q, Decimal(120000), 4);
    EXPECT_EQ(q->asDecimal(QStringLiteral("BIRIM_FIYATI")).toString(), QStringLiteral("4285.7143"));
}

} // namespace
