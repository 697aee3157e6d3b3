/*
 * Checks the item record rules against a real database: which numbers count as taken, the defaults
 * of a new row, the questions before an edit, holiday choices, the item pool, the store with its
 * audit row, and withholding rates. Each test inserts contract files and items through the
 * fixture's helpers, and most then open them as an editable data set from items(). That data set
 * goes to the function under test, and the result is read back from the data set or by plain SQL.
 * Holiday tables must be filled by LoadItemHolidays before they are saved or handed to
 * ItemSave::store.
 */
#include "ItemRecord.h"
#include "ItemTestSupport.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "ItemFormState.h"
#include "MemTable.h"
#include "SqlDataSet.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ItemRecord : public ItemTest
{
protected:
    // The file's items as the item form reads them.
    static std::unique_ptr<SqlDataSet> items(int file)
    {
        auto q = std::make_unique<SqlDataSet>(
            QStringLiteral("SELECT * FROM DOSYA_POZ WHERE DOSYA_ID = :PrmDosyaID ORDER BY KODU"));
        // Writes go to DOSYA_POZ, matched by DOSYA_POZ_ID. The tests read this key back after a
        // store, so the select has to include it.
        q->setUpdateTable(QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_POZ_ID"));
        q->setParam(QStringLiteral("PrmDosyaID"), file);
        q->open();
        return q;
    }
};

// The cases fix the matching rule: surrounding spaces and letter case are ignored, so " a1 " meets
// the stored A1. A1/4 is stored in the same file and still counts as free because it hangs under
// another item, B1 is free because it belongs to the other file, and an empty number is not taken.
TEST_F(ItemRecord, ANumberIsTakenOnlyByAMainItemOfTheSameFile)
{
    const int file = newFile(QStringLiteral("N-1"));
    const int other = newFile(QStringLiteral("N-2"));
    const int main = newItem(file, QStringLiteral("A1"), 1);
    // POZ_ID holding the id of A1 is what makes this row a sub item.
    newItem(file, QStringLiteral("A1/4"), 1, QStringLiteral("POZ_ID"), QString::number(main));
    newItem(other, QStringLiteral("B1"), 1);

    struct Case
    {
        const char *number;
        bool taken;
    };
    for (const Case &c : {Case{"A1", true}, Case{" a1 ", true}, Case{"A1/4", false},
                          Case{"B1", false}, Case{"", false}}) {
        // The trace puts the number into the failure text, as the cases share one expectation
        // line.
        SCOPED_TRACE(c.number);
        EXPECT_EQ(ItemNumberTaken(file, QString::fromUtf8(c.number)), c.taken);
    }
}

TEST_F(ItemRecord, ANewRowTakesTheFilesDefaults)
{
    const int file = newFile(QStringLiteral("D-1"));
    // The stored SIRA_NO of 7 is what the new row has to continue from: 7 + 1 gives the 8 expected
    // below.
    newItem(file, QStringLiteral("X"), 11, QStringLiteral("SIRA_NO"), QStringLiteral("7"));
    ItemFileContext context;
    context.dosyaId = file;
    context.teminTuru = 3;
    context.puantajCetvelTipi = 4;
    context.iseBaslama = QDate(2024, 1, 15);
    context.isBitis = QDate(2024, 12, 31);
    context.cokluKdv = true;

    auto q = items(file);
    q->append();
    // The last argument marks the row as supplementary, which is seen in EK_POZ = 1. The kind,
    // supply type and dates come from the context, and the VAT of 20 appears because cokluKdv is
    // set.
    ApplyNewItemDefaults(*q, context, true);
    EXPECT_EQ(q->asInt(QStringLiteral("SIRA_NO")), 8);
    EXPECT_EQ(q->asInt(QStringLiteral("DOSYA_IS_GRUP_ID")), -1);
    EXPECT_EQ(q->asInt(QStringLiteral("TEMIN_TURU")), 3);
    EXPECT_EQ(q->asInt(QStringLiteral("PUANTAJ_CETVEL_ID")), 4);
    EXPECT_EQ(q->asDate(QStringLiteral("BASLANGIC_TARIH")), QDate(2024, 1, 15));
    EXPECT_EQ(q->asDate(QStringLiteral("BITIS_TARIH")), QDate(2024, 12, 31));
    EXPECT_EQ(q->asDecimal(QStringLiteral("KDV")), Decimal(20));
    EXPECT_EQ(q->asInt(QStringLiteral("EK_POZ")), 1);
    EXPECT_EQ(q->asInt(QStringLiteral("FAZLA_MESAI_VAR")), 0);

    // The original quantity follows the quantity, except on supplementary items.
    q->setValue(QStringLiteral("MIKTAR"), 12);
    // With EK_POZ still 1 the call leaves ORJ_MIKTAR at an empty Decimal although MIKTAR is 12.
    // Once EK_POZ is 0, the same call copies the 12.
    ApplyOriginalQuantity(*q);
    EXPECT_EQ(q->asDecimal(QStringLiteral("ORJ_MIKTAR")), Decimal());
    q->setValue(QStringLiteral("EK_POZ"), 0);
    ApplyOriginalQuantity(*q);
    EXPECT_EQ(q->asDecimal(QStringLiteral("ORJ_MIKTAR")), Decimal(12));

    // A file whose default kind is 1 leaves the kind to the opener; one VAT rate, no VAT.
    auto fresh = items(file);
    fresh->append();
    context.puantajCetvelTipi = 1;
    context.cokluKdv = false;
    ApplyNewItemDefaults(*fresh, context, false);
    // The kind must stay null here. A stored number, even the default 1, would look like a kind
    // that had already been chosen.
    EXPECT_TRUE(fresh->value(QStringLiteral("PUANTAJ_CETVEL_ID")).isNull());
    EXPECT_EQ(fresh->asDecimal(QStringLiteral("KDV")), Decimal());
}

// beginSave asks its questions through the callback and leaves its verdict in state.kaydetIzni.
// Questions come up only when the list is open, the form is not adding, something was typed and
// the item has quantities. The cases each switch off one of these conditions and expect no
// question and an allowed save.
TEST_F(ItemRecord, AnEditWithQuantitiesAfterTypingNeedsTwoYesAnswers)
{
    const int file = newFile(QStringLiteral("Q-1"));
    const int payment = newPayment(file, QStringLiteral("2024-01-15"));
    const int used = newItem(file, QStringLiteral("U1"), 11);
    const int unused = newItem(file, QStringLiteral("U2"), 11);
    // This one row gives U1 quantities under a payment. U2 gets none, so the two items differ only
    // in what beginSave has to look up.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID) VALUES (:h, :p)"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), used}});

    struct Case
    {
        const char *name;
        int item;
        bool listOpen, adding, typed;
        QList<bool> answers;
        int asked;
        bool allowed;
    };
    // In "yes, no" the first yes leads to the second question and its no refuses the save: two
    // asked, not allowed. In "no" the refusal comes at once, so the second question is never
    // reached and only one is counted.
    const Case cases[] = {
        {"yes, yes", used, true, false, true, {true, true}, 2, true},
        {"yes, no", used, true, false, true, {true, false}, 2, false},
        {"no", used, true, false, true, {false}, 1, false},
        {"nothing typed", used, true, false, false, {}, 0, true},
        {"no quantities", unused, true, false, true, {}, 0, true},
        {"add mode", used, true, true, true, {}, 0, true},
        {"silent re-save without the list", used, false, false, true, {}, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto q = items(file);
        // The data set holds both items, so it must stand on the case's item before beginSave
        // looks at the current row.
        q->locate(QStringLiteral("DOSYA_POZ_ID"), c.item);
        ItemFormState state;
        // A set refresh callback is what marks the items list as open. The last case leaves it
        // unset.
        if (c.listOpen)
            state.list.refresh = [] {};
        state.ekleModu = c.adding;
        state.degisti = c.typed;
        QStringList asked;
        QList<bool> answers = c.answers;
        ItemSave::beginSave(state, *q, [&](const QString &question) {
            asked.append(question);
            // An unexpected question is answered yes instead of taking from an empty list, so the
            // case fails on the count of questions asked and the run goes on.
            return answers.isEmpty() ? true : answers.takeFirst();
        });
        EXPECT_EQ(asked.size(), c.asked);
        EXPECT_EQ(state.kaydetIzni, c.allowed);
        if (c.asked == 2) {
            EXPECT_THAT(asked, ElementsAre(ItemSave::relatedRecordsQuestion(), ItemSave::lastWarningQuestion()));
        }
    }
    // The texts are compared in full, including the \r that breaks the lines and the double space
    // before "Kayıt" in the second one.
    EXPECT_EQ(ItemSave::relatedRecordsQuestion(),
              QStringLiteral("İlişkili Kayıtlar Bulunmaktadır ->(Yeşil Defter, Puantaj Cetvelleri vb..)\r"
                             "Kayıtları Tarayıp Düzenlemek İstiyor musunuz?"));
    EXPECT_EQ(ItemSave::lastWarningQuestion(),
              QStringLiteral("SON UYARI !!! ->(Değişiklik Yapacağınız  Kayıt Yeşildefter,Puantaj Cetveli vb.. "
                             "İlişkilidir.)\rKayıtları Tarayıp Düzenlemek İstiyor musunuz?"));
}

// Item 0 has no stored choice, so LoadItemHolidays gives the defaults: one row for each kind in
// TATIL_TIP, selected unless it is "Cumartesi", and no half days. The rest of the test saves such
// a table for a real item, loads part of it again and saves that part.
TEST_F(ItemRecord, ANewItemCountsEveryHolidayKindButSaturdayAndKeepsAStoredChoice)
{
    const int file = newFile(QStringLiteral("H-1"));
    MemTable holidays;
    LoadItemHolidays(holidays, 0);
    const int kinds = scalar(QStringLiteral("SELECT count(*) FROM TATIL_TIP")).toInt();
    // This has to be an assertion that stops the test, because the steps below address rows by
    // index.
    ASSERT_EQ(holidays.rowCount(), kinds);
    for (int row = 0; row < holidays.rowCount(); ++row) {
        const bool saturday = holidays.value(row, QStringLiteral("TATIL_TIPI")).toString() == QStringLiteral("Cumartesi");
        EXPECT_EQ(holidays.value(row, QStringLiteral("SECILI")).toInt(), saturday ? 0 : 1);
        EXPECT_EQ(holidays.value(row, QStringLiteral("YARIM_GUN_SEC")).toInt(), 0);
    }

    const int item = newItem(file, QStringLiteral("T1"), 1);
    // Row 1 is the second kind, TATIL_TIP_ID 2. Its half day mark is the value followed through
    // both saves.
    holidays.setValue(1, QStringLiteral("YARIM_GUN_SEC"), 1);
    SaveItemHolidays(holidays, item);
    // The count equals the number of kinds, so unselected kinds are stored as rows too, with
    // SECILI 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ_TATIL_SEC WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), item}})
                  .toInt(),
              kinds);

    // The stored choice comes back, is changed in place and not doubled.
    MemTable stored;
    // The list limits the load to kinds 1 and 2. Row 1 is again kind 2 and must bring back the
    // stored half day, not the default 0.
    LoadItemHolidays(stored, item, {1, 2});
    ASSERT_EQ(stored.rowCount(), 2);
    EXPECT_EQ(stored.value(1, QStringLiteral("YARIM_GUN_SEC")).toInt(), 1);
    stored.setValue(0, QStringLiteral("SECILI"), 1);
    SaveItemHolidays(stored, item);
    // Exactly two rows may come back. If the second save inserted instead of updating, kinds 1 and
    // 2 would appear twice. "2|1|1" reads as kind 2, selected, half day.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TATIL_TIP_ID, SECILI, YARIM_GUN_SEC FROM DOSYA_POZ_TATIL_SEC "
                                    "WHERE DOSYA_POZ_ID = :p AND TATIL_TIP_ID IN (1, 2) ORDER BY TATIL_TIP_ID"),
                     {{QStringLiteral(":p"), item}}),
              QStringList({QStringLiteral("1|1|0"), QStringLiteral("2|1|1")}));
}

// AddItemToPool answers with an empty string when it stored the item and with the message for the
// user when it refused. The pool row takes its KODU from the item's STOKKODU, here STK-1, while
// the message names the item's own number, K1.
TEST_F(ItemRecord, ThePoolRefusesACodeItHolds)
{
    const int file = newFile(QStringLiteral("P-1"));
    newItem(file, QStringLiteral("K1"), 11,
            QStringLiteral("STOKKODU, BIRIM, KDV, TEMIN_TURU"), QStringLiteral("'STK-1', 'Adet', 20, 2"));
    auto q = items(file);
    EXPECT_EQ(AddItemToPool(*q, 2), QString());
    // "Kalem K1" is the description newItem builds from the code, and 11 is the kind the item was
    // created with.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TEMIN_TURU, TEMIN_TIPI_ID, PUANTAJ_CETVEL_ID, KODU, TANIMI, BIRIM, "
                                    "KDV_ORANI FROM POZ WHERE KODU = 'STK-1'")),
              QStringList({QStringLiteral("2|2|11|STK-1|Kalem K1|Adet|20")}));
    EXPECT_EQ(AddItemToPool(*q, 2),
              QStringLiteral("Mal/Hizmet Kalem Havuzunda \"K1\" Nolu Kayıt Mevcuttur.\rAynı Kalem No İle Kayıt "
                             "Yapamazsınız!"));
    // The refused second call must not have added a row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM POZ WHERE KODU = 'STK-1'")).toInt(), 1);
}

// The first half stores one item as new and then as edited, and expects one audit row for each:
// type 1 for the insert and type 2 for the edit, both carrying the item's id. The second half
// makes the audit table unreachable and expects the item and its holidays to be stored all the
// same.
TEST_F(ItemRecord, AStoreWritesItsAuditRowAndSurvivesAFailingAuditWrite)
{
    const int file = newFile(QStringLiteral("L-1"));
    MemTable holidays;
    LoadItemHolidays(holidays, 0);
    auto q = items(file);
    q->append();
    q->setValue(QStringLiteral("DOSYA_ID"), file);
    q->setValue(QStringLiteral("KODU"), QStringLiteral("L1"));
    q->setValue(QStringLiteral("TANIMI"), QStringLiteral("Temizlik"));
    ItemSave::store(*q, &holidays, true, {QStringLiteral("L-1"), QStringLiteral("ifrmDosyaPozKaydi")});
    // The database assigns the key during the insert, and store brings it back into the row. The
    // edit below and the audit check rely on it.
    const int id = q->asInt(QStringLiteral("DOSYA_POZ_ID"));
    q->edit();
    q->setValue(QStringLiteral("TANIMI"), QStringLiteral("Bakım"));
    ItemSave::store(*q, &holidays, false, {QStringLiteral("L-1"), QStringLiteral("ifrmDosyaPozKaydi")});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ISLEMTIPI, TABLOID, DOSYANO, FORMADI, TABLOADI, ACIKLAMA FROM LOGTAKIP "
                                    "WHERE TABLOADI = 'DOSYA_POZ' ORDER BY ID")),
              QStringList({QStringLiteral("1|%1|L-1|ifrmDosyaPozKaydi|DOSYA_POZ|Dosya Kalem Ekleme:L1 - Temizlik").arg(id),
                           QStringLiteral("2|%1|L-1|ifrmDosyaPozKaydi|DOSYA_POZ|Dosya Kalem Düzeltme:L1 - Bakım")
                               .arg(id)}));

    // Schema statements cannot be prepared: they run as plain text.
    QSqlQuery ddl(QSqlDatabase::database());
    // With the table renamed, the insert into LOGTAKIP fails. In PostgreSQL a failed statement
    // aborts the transaction it runs in, so an audit write placed inside the store's transaction
    // would need a savepoint to let the item survive.
    ASSERT_SQL(ddl, exec(QStringLiteral("ALTER TABLE LOGTAKIP RENAME TO LOGTAKIP_KAPALI")));
    q->append();
    q->setValue(QStringLiteral("DOSYA_ID"), file);
    q->setValue(QStringLiteral("KODU"), QStringLiteral("L2"));
    // EXPECT_NO_THROW catches whatever store throws, so the table gets its name back on the next
    // line even when this check fails.
    EXPECT_NO_THROW(ItemSave::store(*q, &holidays, true, {QStringLiteral("L-1"), QString()}));
    ASSERT_SQL(ddl, exec(QStringLiteral("ALTER TABLE LOGTAKIP_KAPALI RENAME TO LOGTAKIP")));
    const int second = q->asInt(QStringLiteral("DOSYA_POZ_ID"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ_TATIL_SEC WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), second}})
                  .toInt(),
              holidays.rowCount());
}

// The callback stands for a kind's own write and throws in the middle of the store. The error must
// reach the caller unchanged, no item or holiday row may remain, and the data set must return to
// insert state with its values, so that the user can save again without typing.
TEST_F(ItemRecord, AFailingKindWriteStoresNothingAndGivesTheRowBack)
{
    const int file = newFile(QStringLiteral("F-1"));
    MemTable holidays;
    LoadItemHolidays(holidays, 0);
    auto q = items(file);
    q->append();
    q->setValue(QStringLiteral("DOSYA_ID"), file);
    q->setValue(QStringLiteral("KODU"), QStringLiteral("F1"));
    q->setValue(QStringLiteral("MIKTAR"), 5);
    try {
        ItemSave::store(*q, &holidays, true, {}, [](SqlDataSet &) { throw AppError(QStringLiteral("alt kalem")); });
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("alt kalem"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}})
                  .toInt(),
              0);
    // The id of the failed item is not known here, so the check looks for holiday rows whose item
    // does not exist.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ_TATIL_SEC s WHERE NOT EXISTS "
                                    "(SELECT 1 FROM DOSYA_POZ p WHERE p.DOSYA_POZ_ID = s.DOSYA_POZ_ID)"))
                  .toInt(),
              0);
    // If the row stayed in a saved state, the second store would not insert it.
    EXPECT_EQ(q->state(), SqlDataSet::State::Insert);
    EXPECT_EQ(q->asString(QStringLiteral("KODU")), QStringLiteral("F1"));
    EXPECT_EQ(q->asDecimal(QStringLiteral("MIKTAR")), Decimal(5));

    // Saved again once the cause is gone, the row is stored once.
    ItemSave::store(*q, &holidays, true, {});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}})
                  .toInt(),
              1);
}

// For each TEVKIFAT_ID the query shows the newest rate whose TARIH is not after the given date. On
// 2024-01-15, id 1 shows 5/10 from 2020 since its 9/10 starts in March 2024, id 2 shows 7/10, and
// id 3 is absent because it starts in 2025.
TEST_F(ItemRecord, TheWithholdingListShowsEachRateInForceAtThePaymentStartElseTheWorkStart)
{
    // Rates already in the table would add lines to the exact list expected below.
    sql(QStringLiteral("DELETE FROM TEVKIFAT_ORANLARI"));
    sql(QStringLiteral("INSERT INTO TEVKIFAT_ORANLARI (TEVKIFAT_ID, ORAN1, ORAN2, TARIH) VALUES "
                       "(1, 5, 10, '2020-01-01'), (1, 9, 10, '2024-03-01'), (2, 7, 10, '2019-01-01'), "
                       "(3, 4, 10, '2025-01-01')"));
    ItemFileContext file;
    file.iseBaslama = QDate(2024, 1, 15);
    const auto at = [](const QDate &date) {
        return CreateParamQuery(TevkifatQuery(), {{QStringLiteral(":pTarih"), date.startOfDay()}}, true);
    };
    auto rates = at(TevkifatDate(file));
    QStringList shown;
    for (int row = 0; row < rates->recordCount(); ++row) {
        rates->moveTo(row);
        shown.append(rates->asString(QStringLiteral("TEVKIFAT_ID")) + QLatin1Char(':') +
                     rates->asString(QStringLiteral("ORAN")));
    }
    EXPECT_THAT(shown, ElementsAre(QStringLiteral("1:5/10"), QStringLiteral("2:7/10")));
    // The work start stays set, so this shows that the payment start wins when both are there. By
    // 2024-04-01 the March rate is in force and id 1 changes to 9/10.
    file.hakedisBaslangic = QDate(2024, 4, 1);
    EXPECT_EQ(TevkifatDate(file), QDate(2024, 4, 1));
    rates = at(TevkifatDate(file));
    // The first row is id 1, by the order the list above has checked.
    rates->first();
    EXPECT_EQ(rates->asString(QStringLiteral("ORAN")), QStringLiteral("9/10"));
}

} // namespace
