/*
 * Checks how meals and transport given in kind change the day counts of one timesheet row and of
 * the matching payroll row. The fixture builds a file, its period, an item, the row and the
 * payroll, and small helpers then change the file, item or row before RunP01InKindDays is called.
 * The result is read back as one line of six numbers, the row's two counts before the slash and
 * the payroll's four after it. Two further tests cover which field names are day columns and which
 * style a day cell gets.
 */
#include "DatabaseTest.h"
#include "P01InKind.h"

#include <gtest/gtest.h>

namespace {

// One person's row of a monthly item and the person's payroll row of 26
// meal and 26 transport days.
class P01InKindDays : public DatabaseTest
{
protected:
    // The inserts run from file to period and item, then to the row and payroll, because each
    // later one needs ids returned by the earlier ones. BORDRO is emptied first since the tests
    // read it without a WHERE, and a leftover payroll would mix into the result.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM PUANTAJ_1"));
        sql(QStringLiteral("DELETE FROM BORDRO"));
        key.dosyaId = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, "
                                            "ISIN_ADI, ARSIV) VALUES (1, 1, '2024/9', 'Yemek', 0) "
                                            "RETURNING DOSYA_ID"))
                          .toInt();
        key.hakedisId = scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                              "BAS_TARIHI, BIT_TARIHI) VALUES (:f, '1', "
                                              "'2024-06-01', '2024-06-30') RETURNING HAKEDIS_ID"),
                               {{QStringLiteral(":f"), key.dosyaId}})
                            .toInt();
        key.dosyaPozId = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, BIRIM) "
                                               "VALUES (:f, 'P-1', 'Ay') RETURNING DOSYA_POZ_ID"),
                                {{QStringLiteral(":f"), key.dosyaId}})
                             .toInt();
        // The row starts with 1 meal day and 1 transport day. The expected row counts below are
        // this 1 plus the days given in kind.
        row = scalar(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, "
                                    "BORDRO_KISI_ID, AD_SOYAD, BIRIM, YEMEK_GUN, YOL_GUN) VALUES "
                                    "(:h, :p, :k, 'Ayşe Kara', 'Ay', 1, 1) RETURNING ID"),
                     {{QStringLiteral(":h"), key.hakedisId},
                      {QStringLiteral(":p"), key.dosyaPozId},
                      {QStringLiteral(":k"), person}})
                  .toInt();
        sql(QStringLiteral("INSERT INTO BORDRO (DOSYA_ID, HAKEDIS_ID, BORDRO_KISI_ID, "
                           "YEMEK_GUN_SAYISI, TIS_YEMEK_GUN_SAYISI, YOL_GUN_SAYISI, "
                           "TIS_YOL_GUN_SAYISI) VALUES (:f, :h, :k, 26, 26, 26, 26)"),
            {{QStringLiteral(":f"), key.dosyaId},
             {QStringLiteral(":h"), key.hakedisId},
             {QStringLiteral(":k"), person}});
    }

    // The assignments go into the statement as SQL text, so one call can set several columns, but
    // string values must arrive already quoted.
    void set(const QString &assignments)
    {
        sql(QStringLiteral("UPDATE PUANTAJ_1 SET %1 WHERE ID = :id").arg(assignments),
            {{QStringLiteral(":id"), row}});
    }
    void file(const QString &assignments)
    {
        sql(QStringLiteral("UPDATE DOSYA SET %1 WHERE DOSYA_ID = :f").arg(assignments),
            {{QStringLiteral(":f"), key.dosyaId}});
    }
    void itemDays(int meal, int transport)
    {
        sql(QStringLiteral("UPDATE DOSYA_POZ SET YEMEK_GUN_SAYISI = :m, YOL_GUN_SAYISI = :t "
                           "WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":m"), meal},
             {QStringLiteral(":t"), transport},
             {QStringLiteral(":p"), key.dosyaPozId}});
    }
    // A column name cannot be a bound parameter, so it is spliced in with arg() while the values
    // are bound.
    void aid(int type, const char *column, int amount)
    {
        sql(QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, %1) "
                           "VALUES (:f, :t, :a)")
                .arg(QLatin1String(column)),
            {{QStringLiteral(":f"), key.dosyaId},
             {QStringLiteral(":t"), type},
             {QStringLiteral(":a"), amount}});
    }
    // YEMEK_GUN YOL_GUN of the row, then the payroll's four day counts.
    QString days()
    {
        // The int casts drop the decimals, so the payroll counts compare as plain 26. value(0)
        // turns a missing row into an empty string, which fails the comparison instead of reading
        // past the list.
        return rowsOf(QStringLiteral("SELECT YEMEK_GUN || ' ' || YOL_GUN FROM PUANTAJ_1 WHERE ID = "
                                     ":id"),
                      {{QStringLiteral(":id"), row}})
                   .value(0) +
               QStringLiteral(" / ") +
               rowsOf(QStringLiteral("SELECT YEMEK_GUN_SAYISI::int || ' ' || "
                                     "TIS_YEMEK_GUN_SAYISI::int || ' ' || YOL_GUN_SAYISI::int || "
                                     "' ' || TIS_YOL_GUN_SAYISI::int FROM BORDRO"))
                   .value(0);
    }

    const int person = 7001;
    P01SheetKey key;
    int row = 0;
};

// Three flagged meals on top of the starting 1 give 4. The G on day 4 is not flagged and adds
// nothing, otherwise the row would read 5, and the payroll keeps its 26 days.
TEST_F(P01InKindDays, FileThatPaysTheMealCountsTheFlaggedDaysOnTheRowOnly)
{
    file(QStringLiteral("YEMBEDELVARMI = 1"));
    itemDays(26, 0);
    set(QStringLiteral("AYEMEK_2 = 1, AYEMEK_3 = 1, AYEMEK_30 = 1, AYOL_2 = 1, G_4 = 'G'"));
    RunP01InKindDays(key, person);
    // The transport is neither paid nor an aid: its days stay as they were.
    EXPECT_EQ(days(), QStringLiteral("4 1 / 26 26 26 26"));
}

// Paid through the agreement's aid: the flagged days and the days whose
// code takes the meal away come off the payroll, from the days it wrote.
TEST_F(P01InKindDays, AgreementAidTakesTheDaysOffThePayrollOnceHoweverOftenItRuns)
{
    file(QStringLiteral("YEMBEDELVARMI = 0, YOLBEDELVARMI = 0"));
    itemDays(26, 26);
    aid(2, "YEMEK_YARDIMI", 50);
    aid(3, "YOL_YARDIMI", 40);
    set(QStringLiteral("AYEMEK_1 = 1, AYEMEK_5 = 1, AYOL_9 = 1, G_1 = 'x', G_5 = 'x', G_7 = 'G'"));
    // Meals: flags on days 1 and 5 plus the G on day 7 make 3, so the row goes from 1 to 4 and the
    // payroll from 26 to 23. Transport: the flag on day 9 plus the same G make 2, giving 3 and 24.
    RunP01InKindDays(key, person);
    EXPECT_EQ(days(), QStringLiteral("4 3 / 23 23 24 24"));
    set(QStringLiteral("YEMEK_GUN = 1, YOL_GUN = 1")); // as the row calculation writes them
    // Only the row is set back before this run, not the payroll, which still holds 23. The
    // deduction must start again from the 26 originally written, or the meals would drop to 20.
    RunP01InKindDays(key, person);
    EXPECT_EQ(days(), QStringLiteral("4 3 / 23 23 24 24"));

    set(QStringLiteral("AYEMEK_5 = 0"));
    set(QStringLiteral("YEMEK_GUN = 1, YOL_GUN = 1"));
    // With one flag gone, 2 meal days remain. The 3 taken before are returned to 23 and 2 are
    // taken off, which leaves 24.
    RunP01InKindDays(key, person);
    EXPECT_EQ(days(), QStringLiteral("3 3 / 24 24 24 24")) << "a cancelled day is given back";

    // More days off than the payroll wrote leaves none, never fewer.
    set(QStringLiteral("AYEMEK_1 = 1, AYEMEK_2 = 1, AYEMEK_3 = 1, AYEMEK_4 = 1, AYEMEK_5 = 1"));
    // Setting AYNI_YEMEK_DUSULEN to 0 makes the 2 count as a fresh payroll figure with nothing
    // taken yet. Five flags and the G ask for 6 days, but only the 2 really taken are recorded, so
    // a later run can return the right number.
    sql(QStringLiteral("UPDATE BORDRO SET YEMEK_GUN_SAYISI = 2, AYNI_YEMEK_DUSULEN = 0"));
    RunP01InKindDays(key, person);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT YEMEK_GUN_SAYISI::int || ' ' || "
                                    "AYNI_YEMEK_DUSULEN::int FROM BORDRO")),
              QStringList{QStringLiteral("0 2")});
}

TEST_F(P01InKindDays, PerItemAllowanceWithoutItemDaysCountsOnlyTheFlags)
{
    file(QStringLiteral("YEMBEDELVARMI = 1, YEMYOLPOZBAZVARMI = 1"));
    set(QStringLiteral("AYEMEK_1 = 1, G_1 = 'x', G_2 = 'G'"));
    // The flag on day 1 moves the row from 1 to 2 and the payroll meals from 26 to 25. The G on
    // day 2 is left out here, unlike in the agreement case with item days.
    RunP01InKindDays(key, person);
    EXPECT_EQ(days(), QStringLiteral("2 1 / 25 25 26 26"));
}

TEST_F(P01InKindDays, HandEnteredRowKeepsItsDays)
{
    file(QStringLiteral("YEMBEDELVARMI = 0"));
    itemDays(26, 26);
    aid(2, "YEMEK_YARDIMI", 50);
    set(QStringLiteral("ELLE_GIRIS_FLG = 1, YEMEK_GUN = 5, YOL_GUN = 6, AYEMEK_1 = 1, G_1 = 'x'"));
    // The flag on day 1 would otherwise raise the row's meals to 6 and lower the payroll to 25. A
    // hand-entered row stops both changes.
    RunP01InKindDays(key, person);
    EXPECT_EQ(days(), QStringLiteral("5 6 / 26 26 26 26"));
}

// 0 means the field is no day column. The prefix matches in either case, the number must lie
// within 1 to 31 and nothing may follow it, and AYEMEK_3 is refused although it ends like a day
// column.
TEST(P01InKindFields, DayOfFieldTakesOnlyTheDayColumns)
{
    const std::pair<const char *, int> cases[] = {
        {"G_1", 1}, {"g_31", 31}, {"G_32", 0}, {"G_0", 0}, {"G_1x", 0}, {"TOPLAM", 0}, {"AYEMEK_3", 0}};
    for (const auto &[field, day] : cases)
        EXPECT_EQ(P01DayOfField(QLatin1String(field)), day) << field;
}

// A flag outranks the cell's own marker, so "-" with transport gets the transport style and not
// the blue line. An empty cell gets no style even with both flags. Styles are compared by address,
// so each style function has to return the same object on every call.
TEST_F(P01InKindDays, DayCellStyleTakesTheLastTestThatHolds)
{
    const P01CodeTable codes = P01CodeTable::load();
    struct Case
    {
        const char *cell;
        bool meal, transport;
        const GridRowStyle *style;
    };
    const Case cases[] = {
        {"-", false, false, &cxStyUstcizgiMavi()},
        {"--", false, false, &cxStyUstcizgiKirmizi()},
        {"x", false, false, nullptr},
        {"x", true, false, &cxStyleAyniYemekVerilmis()},
        {"-", false, true, &cxStyleAyniYolVerilmis()},
        {"x", true, true, &cxStyleAyniYemekYolVerilmis()},
        {"", true, true, nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(P01DayCellStyle(codes, QLatin1String(c.cell), c.meal, c.transport), c.style)
            << c.cell << c.meal << c.transport;
}

} // namespace
