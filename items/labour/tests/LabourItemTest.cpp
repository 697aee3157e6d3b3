/*
 * Checks the rules behind the labour form without opening it: defaults, meal and transport totals,
 * wage figures, page order, the minimum wage questions, sub-items and pending rows. Many tests
 * load a LabourFile, take an empty record from itemRow, fill in the columns a rule reads, apply
 * the rule and look at the columns it wrote. The rules work on that record in place, so their
 * order matters. The page and question rules are plain functions of their arguments, while the
 * last two tests work on stored rows.
 */
#include "LabourItem.h"
#include "LabourTestSupport.h"

#include "DbHelpers.h"
#include "DmDosyaServices.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

using LabourItem = LabourTest;

// The parse result is dereferenced without a check, so the text must be a valid number. Starting
// from text keeps values such as 192.49 exact, which a double would not.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

TEST_F(LabourItem, ANewServiceItemStartsMonthlyWithTheFilesMealAndTransport)
{
    const int file = labourFile(QStringLiteral("D-1"));
    const LabourFile labour = LoadLabourFile(file, 2, Decimal(8), Decimal(4));
    auto q = itemRow(file);
    ApplyLabourDefaults(*q, labour);
    EXPECT_EQ(q->asString(QStringLiteral("BIRIM")), QStringLiteral("Ay"));
    EXPECT_EQ(q->asInt(QStringLiteral("IS_SOZLESMESI_TIPI")), 1);
    EXPECT_EQ(q->asDate(QStringLiteral("BASLANGIC_TARIH")), QDate(2024, 1, 10));
    EXPECT_EQ(q->asInt(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI")), 1);
    EXPECT_EQ(q->asDecimal(QStringLiteral("YEMBEDEL")), Decimal(150));
    EXPECT_EQ(q->asDecimal(QStringLiteral("YEMEK_GUN_SAYISI")), Decimal(22));
    EXPECT_EQ(q->asDecimal(QStringLiteral("YOLBEDEL")), Decimal(80));
    // The full working time is the 8 given to LoadLabourFile above, not a figure stored with the
    // file.
    EXPECT_EQ(q->asDecimal(QStringLiteral("TAM_MESAI")), Decimal(8));

    // An hourly item gets no meal or transport, and no wage figures.
    q->setValue(QStringLiteral("BIRIM"), QStringLiteral("Saat"));
    // A price is set so that the empty wage columns below follow from the hourly unit and not from
    // a missing price.
    q->setValue(QStringLiteral("BIRIM_FIYATI"), 100);
    ApplyUnitRules(*q, labour, false);
    ApplyWageFigures(*q, labour);
    for (const char *field : {"YEMBEDEL", "YEMEK_GUN_SAYISI", "YOLBEDEL", "YOL_GUN_SAYISI", "NETMAAS", "GUNLUKUCRET"})
        EXPECT_TRUE(q->value(QLatin1String(field)).isNull()) << field;
}

TEST_F(LabourItem, MealAndTransportCountWholeDays)
{
    const int file = labourFile(QStringLiteral("M-1"));
    auto q = itemRow(file);
    // The fraction of a day is dropped, not rounded: 22 times 75.50 is 1661.00, where 23 days
    // would give 1736.50. Transport adds 10 times 3, so the total is 1691.00.
    q->setValue(QStringLiteral("YEMEK_GUN_SAYISI"), QVariant::fromValue(dec("22.7")));
    q->setValue(QStringLiteral("YEMEK_KESINTI_TUTARI"), QVariant::fromValue(dec("75.50")));
    q->setValue(QStringLiteral("YOL_GUN_SAYISI"), 10);
    q->setValue(QStringLiteral("YOL_KESINTI_TUTARI"), 3);
    const MealTransportTotals totals = MealTransportOf(*q);
    EXPECT_EQ(totals.yemek, dec("1661.00"));
    EXPECT_EQ(totals.total(), dec("1691.00"));

    // Deductions follow the gross costs unless typed, and vanish without days.
    q->setValue(QStringLiteral("YEMBEDEL"), 150);
    q->setValue(QStringLiteral("YOLBEDEL"), 80);
    // Marks the transport deduction as typed by hand, so it stays at 3 when 106.49 is offered. The
    // meal deduction has no such mark and changes from 75.50 to 192.49.
    q->setValue(QStringLiteral("YOL_KESINTI_ELLE_GIRIS"), 1);
    ApplyDeductionAmounts(*q, dec("192.49"), dec("106.49"));
    EXPECT_EQ(q->asDecimal(QStringLiteral("YEMEK_KESINTI_TUTARI")), dec("192.49"));
    EXPECT_EQ(q->asDecimal(QStringLiteral("YOL_KESINTI_TUTARI")), Decimal(3));
    // With no meal days left, the deduction becomes zero even though the same 192.49 is passed in
    // again.
    q->setValue(QStringLiteral("YEMEK_GUN_SAYISI"), 0);
    ApplyDeductionAmounts(*q, dec("192.49"), dec("106.49"));
    EXPECT_EQ(q->asDecimal(QStringLiteral("YEMEK_KESINTI_TUTARI")), Decimal());
}

// Runs one calculation over a table of inputs. The net wage is the monthly price less meal and
// transport, and the daily rate is that wage over 30 days, unless either one is marked as typed by
// hand.
TEST_F(LabourItem, TheWageFiguresFollowThePriceTheDaysAndWhatIsTypedByHand)
{
    const int unitPrice = labourFile(QStringLiteral("W-1"));
    const int lumpSum = labourFile(QStringLiteral("W-2"), 1, QStringLiteral("120000"));
    // Amounts are text so that they stay exact, and nullptr stands for an empty column. netVar and
    // eksikVar say whether the net wage and the daily rate were typed, in which case the value
    // given has to survive.
    struct Case
    {
        const char *name;
        int file;
        const char *birim;
        const char *fiyat, *pursantaj, *isci, *sure;
        int yontem;
        int netVar;
        const char *net;
        int eksikVar;
        const char *gunluk;
        int gunSayisi;
        const char *expectedNet, *expectedGunluk;
    };
    // In the first case 30000 less 20 times 150 leaves 27000, and a thirtieth of that is 900. A
    // typed net wage of 25000 is the base for its own daily rate, 833.33. The lump sum takes 10 %
    // of 120000, which is 12000, and splits it between 2 workers for one month: 6000 each and 200
    // a day.
    const Case cases[] = {
        {"unit price less meal and transport", unitPrice, "Ay", "30000", nullptr, "1", "2.5", 1, 0, nullptr, 0,
         nullptr, 60, "27000", "900"},
        {"typed net wage wins", unitPrice, "Ay", "30000", nullptr, "1", "2.5", 1, 1, "25000", 0, nullptr, 60,
         "25000", "833.33"},
        {"typed daily rate wins", unitPrice, "Ay", "30000", nullptr, "1", "2.5", 1, 0, nullptr, 1, "1000", 60,
         "27000", "1000"},
        {"real days without a period: no daily rate", unitPrice, "Ay", "30000", nullptr, "1", "2", 0, 0, nullptr,
         0, nullptr, 0, "27000", "0"},
        {"no price", unitPrice, "Gün", nullptr, nullptr, "1", "1", 1, 0, nullptr, 0, nullptr, 30, "0", "0"},
        {"lump sum: one worker's month of the item's share", lumpSum, "Ay", nullptr, "10", "2", "1", 1, 0,
         nullptr, 0, nullptr, 30, "6000", "200"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LabourFile labour = LoadLabourFile(c.file, 2, Decimal(8), Decimal(4));
        auto q = itemRow(c.file);
        q->setValue(QStringLiteral("BIRIM"), QString::fromUtf8(c.birim));
        // Writes a real null for a missing value instead of zero, so that the rules meet an empty
        // column as they would in a new record.
        const auto set = [&q](const char *field, const char *value) {
            q->setValue(QLatin1String(field), value ? QVariant::fromValue(dec(value)) : QVariant());
        };
        set("BIRIM_FIYATI", c.fiyat);
        set("PURSANTAJ", c.pursantaj);
        set("ISCISAY", c.isci);
        set("ISCISURE", c.sure);
        set("NETMAAS", c.net);
        set("GUNLUKUCRET", c.gunluk);
        q->setValue(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI"), c.yontem);
        q->setValue(QStringLiteral("NETMAASVAR"), c.netVar);
        q->setValue(QStringLiteral("EKSIKGUNVAR"), c.eksikVar);
        // The lump-sum case gets no meal days, which is why its 6000 stays whole.
        if (c.file == unitPrice) {
            // 20 meal days at 150 typed by hand: 3000 a month.
            q->setValue(QStringLiteral("YEMEK_GUN_SAYISI"), 20);
            q->setValue(QStringLiteral("YEMEK_KESINTI_TUTARI"), 150);
        }
        // With method 1 the count is 30 for each whole month, so a duration of 2.5 gives 60 and
        // not 75. With method 0 and no period set it is 0, and the daily rate becomes 0 too.
        EXPECT_EQ(DeductionDayCount(*q), c.gunSayisi);
        ApplyWageFigures(*q, labour);
        EXPECT_EQ(q->asDecimal(QStringLiteral("NETMAAS")), dec(c.expectedNet));
        EXPECT_EQ(q->asDecimal(QStringLiteral("GUNLUKUCRET")), dec(c.expectedGunluk));
    }
}

TEST_F(LabourItem, LumpSumNetWageOfTheExample)
{
    // 120000 at 10 % for 2 workers over one month: 6000 each, less meal and transport.
    const int file = labourFile(QStringLiteral("W-3"), 1, QStringLiteral("120000"));
    const LabourFile labour = LoadLabourFile(file, 2, Decimal(8), Decimal(4));
    auto q = itemRow(file);
    q->setValue(QStringLiteral("BIRIM"), QStringLiteral("Ay"));
    q->setValue(QStringLiteral("PURSANTAJ"), 10);
    q->setValue(QStringLiteral("ISCISAY"), 2);
    q->setValue(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI"), 1);
    // 20 days at 25 come to 500, which takes the share of 6000 down to the expected 5500.
    q->setValue(QStringLiteral("YEMEK_GUN_SAYISI"), 20);
    q->setValue(QStringLiteral("YEMEK_KESINTI_TUTARI"), 25);
    ApplyWageFigures(*q, labour);
    EXPECT_EQ(q->asDecimal(QStringLiteral("NETMAAS")), Decimal(5500));
}

TEST_F(LabourItem, ThePagesFollowTheUnitTheHolidayOptionAndTheMadde6Fields)
{
    // The pages are 0 for the item itself, 1 for raises, 2 for holidays, 3 for overtime and 4 for
    // Madde 6. The state lists, in order, the public-holiday option, the unit, whether Madde 6
    // fields exist, whether overtime applies and whether raises are kept per item; the last two
    // may be left out. ileri tells whether the page arrived at has a further one.
    struct Case
    {
        const char *name;
        int from;
        LabourPageState state;
        int to;
        bool ileri;
    };
    const Case cases[] = {
        {"monthly item to the holidays", 0, {false, QStringLiteral("Ay"), true}, 2, true},
        {"holidays to Madde 6", 2, {false, QStringLiteral("Ay"), true}, 4, false},
        {"holidays without Madde 6 stays", 2, {false, QStringLiteral("Ay"), false}, 2, false},
        {"hourly item straight to Madde 6", 0, {false, QStringLiteral("Saat"), true}, 4, false},
        {"hourly item without Madde 6 stays", 0, {false, QStringLiteral("Saat"), false}, 0, false},
        {"public-holiday item stays", 0, {true, QStringLiteral("Gün"), true}, 0, false},
        {"holidays to overtime", 2, {false, QStringLiteral("Ay"), true, true}, 3, true},
        {"holidays to overtime, no Madde 6 after", 2, {false, QStringLiteral("Ay"), false, true}, 3, false},
        {"overtime to Madde 6", 3, {false, QStringLiteral("Ay"), true, true}, 4, false},
        {"raises per item first", 0, {true, QStringLiteral("Gün"), true, false, true}, 1, true},
        {"raises of a public-holiday item to overtime", 1, {true, QStringLiteral("Gün"), true, true, true}, 3, true},
        {"raises of a public-holiday item to Madde 6", 1, {true, QStringLiteral("Gün"), true, false, true}, 4, false},
        {"raises of a monthly item to the holidays", 1, {false, QStringLiteral("Ay"), true, false, true}, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected value, so the check fails if NextLabourPage
        // leaves it untouched.
        bool ileri = !c.ileri;
        EXPECT_EQ(NextLabourPage(c.from, c.state, ileri), c.to);
        EXPECT_EQ(ileri, c.ileri);
    }
    // Going back skips the same pages as going forward: from Madde 6 a monthly item returns to the
    // holidays, while an hourly one returns to the first page, or to overtime when that applies.
    EXPECT_EQ(PreviousLabourPage(4, {false, QStringLiteral("Ay"), true}), 2);
    EXPECT_EQ(PreviousLabourPage(4, {false, QStringLiteral("Saat"), true}), 0);
    EXPECT_EQ(PreviousLabourPage(2, {false, QStringLiteral("Ay"), true}), 0);
    EXPECT_TRUE(LabourIleriEnabled(0, {false, QStringLiteral("Saat"), true}));
    // Without Madde 6 and overtime the button is off on the first page of a monthly item. Overtime
    // alone is enough to turn it on, as a later check shows.
    EXPECT_FALSE(LabourIleriEnabled(0, {false, QStringLiteral("Ay"), false}));
    EXPECT_EQ(PreviousLabourPage(4, {false, QStringLiteral("Saat"), true, true}), 3);
    EXPECT_TRUE(LabourIleriEnabled(0, {false, QStringLiteral("Ay"), false, true}));
    const LabourPageState raises{true, QStringLiteral("Gün"), false, false, true};
    EXPECT_EQ(PreviousLabourPage(4, raises), 1);
    EXPECT_EQ(PreviousLabourPage(2, raises), 1);
    EXPECT_EQ(PreviousLabourPage(1, raises), 0);
    EXPECT_TRUE(LabourIleriEnabled(0, raises));
    EXPECT_TRUE(LabourIleriEnabled(1, raises));
}

TEST_F(LabourItem, MinimumWageQuestionsNameTheStoredRates)
{
    // The two numbers are the tender rate and the current rate, in that order. A new rate of 15
    // differs from both, which still gives one question, but one that names both and updates both.
    StoredMinimumWageRates stored{true, 10.0, 12.5};
    const auto both = MinimumWageQuestions(15, stored);
    ASSERT_EQ(both.size(), 1);
    EXPECT_EQ(both.first().text,
              QStringLiteral("Fiyat Farkı\"ndaki Kayıtlı Temel Asgari Ücret Oranı %10\r Ve Güncel Asgari Ücret Oranı "
                             "%12,5 dir.\rBu Poz Ve Bağlı Alt Pozların Oranı Güncellensin Mi?"));
    EXPECT_EQ(both.first().update, MinimumWageQuestion::BothInUnlockedPayments);
    // 12.5 already equals the current rate, so the question names the tender rate alone and its
    // update is limited to the active payment.
    const auto tender = MinimumWageQuestions(12.5, stored);
    ASSERT_EQ(tender.size(), 1);
    EXPECT_EQ(tender.first().text, QStringLiteral("Fiyat Farkı\"ndaki Kayıtlı Temel Asgari Ücret Oranı %10 dir.\rBu "
                                                  "Poz Ve Bağlı Alt Pozların Oranı Güncellensin Mi?"));
    EXPECT_EQ(tender.first().update, MinimumWageQuestion::TenderInActivePayment);
    // No question is asked when the new rate equals both stored ones, nor when nothing is stored,
    // as with the default-built value on the next line.
    EXPECT_TRUE(MinimumWageQuestions(10, StoredMinimumWageRates{true, 10.0, 10.0}).isEmpty());
    EXPECT_TRUE(MinimumWageQuestions(10, StoredMinimumWageRates{}).isEmpty());
}

TEST_F(LabourItem, AMonthlyItemOfAUnitPriceFileHasItsMissingDayRowAndOtherUnitsNone)
{
    const int file = labourFile(QStringLiteral("E-1"));
    const int item = newItem(file, QStringLiteral("A1"), 1,
                             QStringLiteral("BIRIM, GUNLUKUCRET, KDV, PERSONELTIP, IS_SOZLESMESI_TIPI"),
                             QStringLiteral("'Ay', 123.456789, 20, 1, 1"));
    // Reads the item afresh for each call, because the test changes the stored row between calls
    // and SyncEksikGunKalemi works from the record it is given.
    const auto row = [item] {
        return CreateParamQuery(QStringLiteral("SELECT * FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
                                {{QStringLiteral(":p"), item}}, true);
    };
    SyncEksikGunKalemi(*row(), QString(), 2);
    // The second call must find the row made by the first and update it. A single row in the
    // result shows that repeating the call adds nothing.
    SyncEksikGunKalemi(*row(), QString(), 2);
    const QString subItems = QStringLiteral("SELECT KODU, TANIMI, BIRIM, SIRA_NO, ALT_KALEM_TIP, BIRIM_FIYATI, "
                                            "PERSONELTIP, KDV FROM DOSYA_POZ WHERE POZ_ID = :p");
    // The daily rate of 123.456789 becomes the sub-item's price, rounded to four decimals as
    // 123.4568. Staff type and KDV are taken over from the parent.
    EXPECT_EQ(rowsOf(subItems, {{QStringLiteral(":p"), item}}),
              QStringList({QStringLiteral("A1/1|Kalem A1 (Eksik Gün Bedeli)|Gün|11|1|123.4568|1|20")}));

    sql(QStringLiteral("UPDATE DOSYA_POZ SET KODU = 'B1' WHERE DOSYA_POZ_ID = :p"), {{QStringLiteral(":p"), item}});
    // The old code is passed along because the sub-item is still stored as A1/1 while its parent
    // is already B1. The row is renamed to B1/1 and no second one appears.
    SyncEksikGunKalemi(*row(), QStringLiteral("A1"), 2);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT KODU FROM DOSYA_POZ WHERE POZ_ID = :p"), {{QStringLiteral(":p"), item}}),
              QStringList({QStringLiteral("B1/1")}));
    // The last argument is 1 for a lump-sum file and 2 for a unit-price one.
    SyncEksikGunKalemi(*row(), QString(), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT KODU FROM DOSYA_POZ WHERE POZ_ID = :p"), {{QStringLiteral(":p"), item}}),
              QStringList({QStringLiteral("B1/1")}))
        << "a lump-sum file leaves it alone";
    sql(QStringLiteral("UPDATE DOSYA_POZ SET BIRIM = 'Gün' WHERE DOSYA_POZ_ID = :p"), {{QStringLiteral(":p"), item}});
    // Back with a unit-price file, the change to a daily unit removes the row, since the
    // missing-day row belongs to monthly items.
    SyncEksikGunKalemi(*row(), QString(), 2);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT KODU FROM DOSYA_POZ WHERE POZ_ID = :p"), {{QStringLiteral(":p"), item}}),
              QStringList());
}

// Two workstations add an item to one file at once, each entering monthly
// fees and a wage raise before its item exists: the first one's save takes
// only its own rows, the second one's cancel drops only its own.
TEST_F(LabourItem, TwoUsersAddingItemsToOneFileKeepTheirOwnPendingRows)
{
    const int file = labourFile(QStringLiteral("F-1"));
    const int other = labourFile(QStringLiteral("F-2"));
    // A separate named connection plays the second workstation, so its rows reach the table
    // through a database session of their own.
    QSqlDatabase second = openConnection(QStringLiteral("ikinci"));
    // Writes one fee row and one raise row under the user's pending id, so both tables can be
    // followed together.
    const auto enter = [&](int dosyaId, int userId, const QSqlDatabase &db) {
        const SqlParams p{{QStringLiteral(":f"), dosyaId},
                          {QStringLiteral(":p"), PendingItemId(userId)}};
        ExecSql(QStringLiteral("INSERT INTO DONEMSEL_YEMEK_YOL (DOSYA_ID, EKRAN_TIP, YARDIM_TIP, "
                               "YIL, DOSYA_POZ_ID) VALUES (:f, 3, 1, 2024, :p)"),
                p, db);
        ExecSql(QStringLiteral("INSERT INTO KALEM_SOSYAL_YARDIMLAR (DOSYA_ID, DOSYA_POZ_ID, "
                               "YARDIM_TIP) VALUES (:f, :p, 17)"),
                p, db);
    };
    enter(file, 7, QSqlDatabase::database());
    enter(file, 8, second);
    enter(other, 7, QSqlDatabase::database());
    // The prefix tells the two tables apart, Y for fees and Z for raises, and UNION ALL keeps
    // duplicates visible. The sort is by text, so the expected lists have to follow that order.
    const auto rowsOfFile = [&](int dosyaId) {
        return rowsOf(QStringLiteral("SELECT 'Y' || DOSYA_POZ_ID FROM DONEMSEL_YEMEK_YOL WHERE "
                                     "DOSYA_ID = :f UNION ALL SELECT 'Z' || DOSYA_POZ_ID FROM "
                                     "KALEM_SOSYAL_YARDIMLAR WHERE DOSYA_ID = :f ORDER BY 1"),
                      {{QStringLiteral(":f"), dosyaId}});
    };
    const QString eight = QString::number(PendingItemId(8));

    // Gives the rows of user 7 in this file to item 77. Those of user 8 keep their pending id,
    // although they belong to the same file.
    LinkPendingItemRows(file, 77, 7);
    EXPECT_EQ(rowsOfFile(file), (QStringList{QStringLiteral("Y") + eight, QStringLiteral("Y77"),
                                             QStringLiteral("Z") + eight, QStringLiteral("Z77")}));
    // Removes the rows of user 8 and leaves those already linked to item 77.
    DropPendingItemRows(file, 8);
    EXPECT_EQ(rowsOfFile(file), (QStringList{QStringLiteral("Y77"), QStringLiteral("Z77")}));
    // User 7 also has pending rows in the second file. They survive because linking is limited by
    // file as well as by user.
    EXPECT_EQ(rowsOfFile(other).size(), 2) << "another file's pending rows stay";
    second.close();
}

} // namespace
