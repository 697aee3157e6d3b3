/*
 * Checks the five print tables that BuildMadde6PrintTables fills from a list of items, a hash of
 * result rows keyed by item id and a service variant. A test adds items through the fixture,
 * stores hand-written values under the returned ids, builds, and reads cells back by row number
 * and column name. The tables are refilled by each build, while items and results stay as they are
 * until a test clears them, so the loops over cases reset them first. Expected amounts are
 * compared as text, which keeps a missing value apart from a zero.
 */
#include "Madde6PrintTables.h"

#include "Decimal.h"
#include "MemTable.h"

#include <QObject>

#include <tuple>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Wraps a literal as the Decimal variant the result rows hold. The parse result is dereferenced
// without a check, so the text has to be a valid number written with a decimal point.
QVariant dec(const char *text)
{
    return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text)));
}

// Decimal is tried first, so an amount is compared by its decimal text; the expected strings carry
// no trailing zeros, as with 120.00, which is expected as 120. A null becomes "<null>", which
// tells it from "0" and from an empty string in the checks.
std::string text(const QVariant &value)
{
    if (const std::optional<Decimal> number = Decimal::fromVariant(value))
        return number->toString().toStdString();
    return value.isNull() ? std::string("<null>") : value.toString().toStdString();
}

// These captions are compared whole, so the double space in the first and the tab at the end of
// the second are part of the expectation. Tidying them here makes the label tests fail.
const QString kA = QStringLiteral("a- Io & In (İşçilikle ilgili  asgari ücret)");
const QString kB = QStringLiteral("b- Asgari Ücretin % Fazlası\t");

// The print tables of a screen and one build over hand-made result rows.
class Madde6PrintTablesTest : public testing::Test
{
protected:
    // Members are initialised in the order of their declaration. The owner has to stand before
    // tables, whose initialiser passes its address on.
    QObject owner;
    Madde6PrintTables tables = NewMadde6PrintTables(&owner);
    QList<Madde6PrintItem> items;
    // Keyed by itemId. An item without an entry still gets its lines: the label test builds with
    // this hash empty.
    QHash<int, Madde6ItemResult> results;

    // Appends an item and returns a reference into the list, so that a test can read its id or
    // change it. The next append may move the elements, so the reference must not be used after
    // another add().
    Madde6PrintItem &add(const QString &unit, int staffType = 0, int subItemKind = 0)
    {
        // The size is read before the append: the first item is 100 with code K100, the third 102
        // with K102. After items.clear() the count starts at 100 again, so a result left under 100
        // would apply to the new item.
        const int id = 100 + int(items.size());
        items << Madde6PrintItem{id,
                                 QStringLiteral("K%1").arg(id),
                                 QStringLiteral("Kalem %1").arg(id),
                                 unit,
                                 dec("10"),
                                 staffType,
                                 subItemKind,
                                 dec("5.5")};
        return items.last();
    }
    // Can be called again in the same test with changed items, results or variant. References to
    // the tables stay usable, since a build changes the contents of the same table objects.
    void build(ServiceVariant variant = ServiceVariant::V3)
    {
        BuildMadde6PrintTables(tables, variant, items, results);
    }
    // Keeps the row order and also collects empty captions, so comparing the list checks the
    // number of lines, their order and their wording at once.
    static QStringList labels(const MemTable &table)
    {
        QStringList out;
        for (int row = 0; row < table.rowCount(); ++row)
            out << table.value(row, QStringLiteral("TANIM")).toString();
        return out;
    }
    // The line of that label (its first part) in the table.
    static int line(const MemTable &table, const QString &label)
    {
        // The first match wins and the comparison is case-sensitive, so the prefix has to be long
        // enough to be unique among the lines of all items in the table.
        for (int row = 0; row < table.rowCount(); ++row)
            if (table.value(row, QStringLiteral("TANIM")).toString().startsWith(label))
                return row;
        // A fatal ASSERT cannot be used in a function that returns a value. The failure is
        // recorded and row 0 returned, so the test runs on and its following checks may fail as
        // well.
        ADD_FAILURE() << "no line " << label.toStdString();
        return 0;
    }
};

TEST_F(Madde6PrintTablesTest, ARebuildOfAnEmptyListLeavesEveryTableEmpty)
{
    add(QStringLiteral("Ay"), 2);
    results[100].row = {{QStringLiteral("YEMEK_GUN_SAYISI"), dec("22")}};
    build();
    // A monthly item of staff type 2 fills both the lines and the pensioner table. Without these
    // two checks the second build could pass merely because nothing had been there to clear.
    ASSERT_GT(tables.lines->rowCount(), 0);
    ASSERT_EQ(tables.pensioner->rowCount(), 1);
    // Only the items go; the result row under 100 stays. The tables must follow the item list and
    // not the results that happen to be present.
    items.clear();
    build();
    for (MemTable *table :
         {tables.lines, tables.detail, tables.mealExemption, tables.summary, tables.pensioner})
        EXPECT_EQ(table->rowCount(), 0) << table->objectName().toStdString();
}

TEST_F(Madde6PrintTablesTest, TheMealExemptionSheetHasOneRowPerMealDayCountFromItsFirstItem)
{
    // The counts are compared as numbers, not as text: "22" and "22.00" share one row, which keeps
    // the id of the first item, 100. The item with 20 days is the third one added, hence id 102 in
    // the second row.
    for (const char *days : {"22", "22.00", "20"}) {
        const int id = add(QStringLiteral("Ay")).itemId;
        results[id].row = {{QStringLiteral("YEMEK_GUN_SAYISI"), dec(days)},
                           {QStringLiteral("G_H"), dec("1.234567")},
                           {QStringLiteral("T_KISA_VADELI_S_PRIM"), dec("2.25")}};
    }
    add(QStringLiteral("Gün")); // daily items have no sheet row
    build();
    const MemTable &sheet = *tables.mealExemption;
    ASSERT_EQ(sheet.rowCount(), 2);
    EXPECT_EQ(sheet.value(0, QStringLiteral("DOSYA_POZ_ID")).toInt(), 100);
    EXPECT_EQ(sheet.value(1, QStringLiteral("DOSYA_POZ_ID")).toInt(), 102);
    // SATIRID counts the rows of the sheet. The third item is the second row, so it gets 2.
    EXPECT_EQ(sheet.value(1, QStringLiteral("SATIRID")).toInt(), 2);
    // The input 1.234567 comes back with four decimal places, as 1.2346.
    EXPECT_EQ(text(sheet.value(0, QStringLiteral("G_H"))), "1.2346"); // a currency field
    EXPECT_EQ(text(sheet.value(0, QStringLiteral("KVSKPOran"))), "2.25");
}

TEST_F(Madde6PrintTablesTest, TheMealExemptionSheetSplitsTheExemptionPremiumIntoItsParts)
{
    const QVariantMap rates{{QStringLiteral("T_KISA_VADELI_S_PRIM"), dec("2.25")},
                            {QStringLiteral("T_ISVEREN_ISSIZLIK_PRIM"), dec("2")},
                            {QStringLiteral("T_MAL_YAS_OLUM_PRIM"), dec("20.5")},
                            {QStringLiteral("T_GENEL_SAGLIK_S_PRIM"), dec("7.5")},
                            {QStringLiteral("G_KISA_VADELI_S_PRIM"), dec("2.25")},
                            {QStringLiteral("G_ISVEREN_ISSIZLIK_PRIM"), dec("2")},
                            {QStringLiteral("G_MAL_YAS_OLUM_PRIM"), dec("20.5")},
                            {QStringLiteral("G_GENEL_SAGLIK_S_PRIM"), dec("7.5")}};
    // 22 days at 153 and 255 TL; a disabled item with another day count.
    for (const auto &[staffType, days, base, current] :
         {std::tuple{0, "22", "3366", "5610"}, std::tuple{1, "20", "3060", "5100"}}) {
        // Both items get the same rates, so the empty parts in the second row come from the staff
        // type and not from missing input. The day counts must differ, because equal ones would
        // share a single row and the second item would vanish. The amounts are days times price,
        // for example 20 x 153 = 3060.
        QVariantMap row = rates;
        row.insert(QStringLiteral("YEMEK_GUN_SAYISI"), dec(days));
        row.insert(QStringLiteral("T_YEMISTISNA"), dec(base));
        row.insert(QStringLiteral("G_YEMISTISNA"), dec(current));
        results[add(QStringLiteral("Ay"), staffType).itemId].row = row;
    }
    build();
    const MemTable &sheet = *tables.mealExemption;
    ASSERT_EQ(sheet.rowCount(), 2);
    // 3366 x 2.25 % = 75.735 and 5610 x 2.25 % = 126.225 round up.
    const std::pair<const char *, const char *> parts[] = {
        {"T_YI1", "75.74"},  {"T_YI2", "67.32"}, {"T_YI3", "690.03"},  {"T_YI4", "252.45"},
        {"G_YI1", "126.23"}, {"G_YI2", "112.2"}, {"G_YI3", "1150.05"}, {"G_YI4", "420.75"}};
    // YI1 to YI4 are the exemption amount times the short-term, unemployment, old-age and health
    // rates in that order, so T_YI3 is 3366 x 20.5 % = 690.03. The value 126.225 matters for the
    // rounding: half up gives the expected 126.23, while half to even would give 126.22. With
    // 75.735 both ways lead to 75.74.
    for (const auto &[field, value] : parts) {
        EXPECT_EQ(text(sheet.value(0, QLatin1String(field))), value) << field;
        // Disabled staff's exemption premium is the short-term part alone.
        EXPECT_EQ(text(sheet.value(1, QLatin1String(field))), "<null>") << field;
    }
}

// No result rows are supplied, so the captions and their order can depend only on the variant, the
// unit, the staff type and the sub-item kind.
TEST_F(Madde6PrintTablesTest, UnitStaffAndSubItemKindChooseTheLabels)
{
    const QString total = QStringLiteral("ı- Toplam");
    const QStringList hourlyPremiums{QStringLiteral("e- Malülük Yaşlılık Ölüm Sig. Primi"),
                                     QStringLiteral("f- Genel Sağlık ve Sigorta Primi"),
                                     QStringLiteral("g- Kısa Vadeli Sigorta Risk Prim Oranı"),
                                     QStringLiteral("h- İşveren İşsizlik Primi")};
    // The same four premiums as in the hourly list, but one letter earlier, because a daily item
    // has no "d-" overtime line. The overtime line of kind 7 is lettered c1 for that reason and
    // shifts nothing.
    const QStringList dailyPremiums{QStringLiteral("d- Malülük Yaşlılık Ölüm Sig. Primi"),
                                    QStringLiteral("e- Genel Sağlık ve Sigorta Primi"),
                                    QStringLiteral("f- Kısa Vadeli Sigorta Risk Prim Oranı"),
                                    QStringLiteral("g- İşveren İşsizlik Primi")};
    const QString hour = QStringLiteral("c- Saatlik Ücret");
    const QString day = QStringLiteral("c- Günlük Ücret");
    const QString overtime = QStringLiteral("d- Saatlik Fazla Mesai Ücreti");
    // V3a prints this caption where the other variants print the overtime caption; the line keeps
    // its letter and place.
    const QString longer = QStringLiteral("d- Saatlik Fazla Sürelerle Çalışma Ücreti");
    const QString dayOvertime = QStringLiteral("c1- Günlük Fazla Mesai Ücreti");
    const QStringList monthlyCommon{kA, kB, QStringLiteral("c- Yemek Bedeli (Gün * Ücret)"),
                                    QStringLiteral("d- Yol Bedeli (Gün * Ücret)"),
                                    QStringLiteral("e- Yemek İstisna Tutarı")};
    // Staff types 2 and 3 continue the monthly sequence with these lines, while type 1 has its own
    // from "f-" on. The space at the end of the last caption is part of the comparison.
    const QStringList monthlyMatrah{QStringLiteral("f- SGK Primine Esas Yemek Ücreti"),
                                    QStringLiteral("g- Toplam"),
                                    QStringLiteral("h- SGK İşveren Payı Matrahı ")};
    // Gaps in the letters are intended. The monthly type 1 sequence goes from h to l because the
    // premiums between them stand in the detail table, and the hourly kind 9 sequence goes from c
    // to e because it has no overtime line. Kind 8 of a daily item replaces everything after the
    // daily wage, but only in the V3 case; V2 prints the ordinary daily lines for it.
    const struct
    {
        ServiceVariant variant;
        const char *unit;
        int staffType, subItemKind;
        QStringList lines;
    } cases[] = {
        {ServiceVariant::V3, "Saat", 1, 0,
         QStringList{kA, kB, hour, overtime} + hourlyPremiums + QStringList{total}},
        // Only "Ay" and "Gün" written so are months and days.
        {ServiceVariant::V2, "AY", 0, 0,
         QStringList{kA, kB, hour, overtime} + hourlyPremiums + QStringList{total}},
        {ServiceVariant::V3, "gün", 0, 0,
         QStringList{kA, kB, hour, overtime} + hourlyPremiums + QStringList{total}},
        {ServiceVariant::V3a, "Saat", 0, 0,
         QStringList{kA, kB, hour, longer} + hourlyPremiums + QStringList{total}},
        // Other staff kinds: no premiums, a total without a caption.
        {ServiceVariant::V2, "Saat", 3, 0, {kA, kB, hour, QString()}},
        {ServiceVariant::V3a, "Saat", 3, 0, {kA, kB, hour, longer, QString()}},
        {ServiceVariant::V3, "Gün", 3, 7, {kA, kB, day, dayOvertime, QString()}},
        {ServiceVariant::V3, "Ay", 3, 0, monthlyCommon + monthlyMatrah + QStringList{QString()}},
        {ServiceVariant::V3, "Ay", 2, 0,
         monthlyCommon + monthlyMatrah +
             QStringList{QStringLiteral("ı- Sosyal Güvenlik Destek Primi"),
                         QStringLiteral("i- Kısa Vadeli Sigorta Risk Prim Oranı"),
                         QStringLiteral("j- Toplam Brüt Maliyet")}},
        {ServiceVariant::V3, "Ay", 1, 0,
         monthlyCommon + QStringList{QStringLiteral("f- Prime Esas Toplam Kazanç"),
                                     QStringLiteral("g- %2 Prime Esas Toplam Kazanç"),
                                     QStringLiteral("h- %22,5 Prime Esas Toplam Kazanç"),
                                     QStringLiteral("l- SGK Prim Maliyeti Toplamı"),
                                     QStringLiteral("m- Toplam Brüt Maliyet")}},
        {ServiceVariant::V3, "Gün", 0, 7,
         QStringList{kA, kB, day, dayOvertime} + dailyPremiums +
             QStringList{QStringLiteral("h- Toplam")}},
        {ServiceVariant::V3,
         "Gün",
         2,
         7,
         {kA, kB, day, dayOvertime, QStringLiteral("d- Sosyal Güvenlik Destek Primi"),
          QStringLiteral("e- Kısa Vadeli Sigorta Risk Prim Oranı"), QStringLiteral("f- Toplam")}},
        // Variant 2 knows no sub-item kinds.
        {ServiceVariant::V2, "Gün", 0, 7,
         QStringList{kA, kB, day} + dailyPremiums + QStringList{QStringLiteral("h- Toplam")}},
        {ServiceVariant::V2, "Gün", 1, 8,
         QStringList{kA, kB, day} + dailyPremiums + QStringList{QStringLiteral("h- Toplam")}},
        {ServiceVariant::V3,
         "Saat",
         2,
         9,
         {kA, kB, hour, QStringLiteral("e- Sosyal Güvenlik Destek Primi"),
          QStringLiteral("f- Kısa Vadeli Sigorta Risk Prim Oranı"), QStringLiteral("g- Toplam")}},
        {ServiceVariant::V3,
         "Gün",
         1,
         8,
         {kA, kB, day, QStringLiteral("d- Prime Esas Günlük Ücret Toplamı"),
          QStringLiteral("e- Yemek Bedeli Toplamı"), QStringLiteral("f- Yol Bedeli Toplamı"),
          QStringLiteral("g-Yemek Prim İstisna Tutarı Toplamı"),
          QStringLiteral("h- Prime Esas Toplam Kazanç"),
          QStringLiteral("h1- %2 Prime Esas Toplam Kazanç"),
          QStringLiteral("h2- %22,5 Prime Esas Toplam Kazanç"),
          QStringLiteral("ı- SGK İşveren Maliyeti"),
          QStringLiteral("ı1- Genel Sağlık ve Sigorta Primi"),
          QStringLiteral("ı2- Malülük Yaşlılık Ölüm Sig. Primi"),
          QStringLiteral("ı3- Kısa Vadeli Sigorta Risk Prim Oranı"),
          QStringLiteral("ı4- İşveren İşsizlik Primi"),
          QStringLiteral("i- Artık Gün Toplam Maliyeti"),
          QStringLiteral("j- Artık Gün Birim Fiyatı")}},
    };
    for (const auto &c : cases) {
        // One item per case, so the table holds the lines of that item alone and can be compared
        // as a whole.
        items.clear();
        add(QString::fromUtf8(c.unit), c.staffType, c.subItemKind);
        build(c.variant);
        EXPECT_EQ(labels(*tables.lines), c.lines) << c.unit << " staff " << c.staffType << " kind "
                                                  << c.subItemKind << " variant " << int(c.variant);
    }
}

// Variant 1 prints a daily kind-8 item as a day, retired staff without a
// pensioner row, and disabled staff's days and hours with the two premium
// bases, the premiums in the detail and the premium cost summed from them.
TEST_F(Madde6PrintTablesTest, VariantOnePrintsItsOwnDailyAndHourlySequences)
{
    const QString day = QStringLiteral("c- Günlük Ücret");
    const QString hour = QStringLiteral("c- Saatlik Ücret");
    // These stand in the detail table and take the letters left out of the main sequence: the
    // hourly lines go from e to i, the daily ones from e to j, having no separate premium cost
    // line. The letters differ from those in the other variants.
    const QStringList premiums{QStringLiteral("f- Malülük Yaşlılık Ölüm Sig. Primi"),
                               QStringLiteral("g- Genel Sağlık ve Sigorta Primi"),
                               QStringLiteral("h- Kısa Vadeli Sigorta Risk Prim Oranı"),
                               QStringLiteral("ı- İşveren İşsizlik Primi")};
    // An empty detail list is an expectation too: the table must then have no rows.
    const struct
    {
        const char *unit;
        int staffType, subItemKind;
        QStringList lines, detail;
    } cases[] = {
        {"Gün", 0, 8,
         {kA, kB, day, QStringLiteral("d- Malülük Yaşlılık Ölüm Sig. Primi"),
          QStringLiteral("e- Genel Sağlık ve Sigorta Primi"),
          QStringLiteral("f- Kısa Vadeli Sigorta Risk Prim Oranı"),
          QStringLiteral("g- İşveren İşsizlik Primi"), QStringLiteral("h- Toplam")},
         {}},
        {"Saat", 1, 9,
         {kA, kB, hour, QStringLiteral("d- %2 Prime Esas Kazanç"),
          QStringLiteral("e- %22,5 Prime Esas Kazanç (c-d)"),
          QStringLiteral("i- SGK Prim Maliyeti Toplamı"), QStringLiteral("j- Toplam")},
         premiums},
        {"Gün", 1, 0,
         {kA, kB, day, QStringLiteral("d- %2 Prime Esas Kazanç Günlük Ücret"),
          QStringLiteral("e- %22,5 Prime Esas Kazanç Günlük Ücret"),
          QStringLiteral("j- Toplam Brüt Maliyet")},
         premiums},
        {"Saat", 2, 9,
         {kA, kB, hour, QStringLiteral("d- Saatlik Fazla Mesai Ücreti"),
          QStringLiteral("e- Sosyal Güvenlik Destek Primi"),
          QStringLiteral("f- Kısa Vadeli Sigorta Risk Prim Oranı"), QStringLiteral("g- Toplam")},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " staff " + std::to_string(c.staffType));
        items.clear();
        results.clear();
        const int id = add(QString::fromUtf8(c.unit), c.staffType, c.subItemKind).itemId;
        // T_PRIM_TOPLAM is 117.5 while the four amounts add up to 17.5. The difference lets the
        // checks tell the total, which is read from the row, from the premium cost, which is
        // summed. No G_ amounts are given.
        results[id].row = {{QStringLiteral("T_KISA_VADELI_TUTAR"), dec("1.5")},
                           {QStringLiteral("T_ISSIZLIK_TUTAR"), dec("2")},
                           {QStringLiteral("T_MAL_YAS_OLUM_TUTAR"), dec("10.25")},
                           {QStringLiteral("T_GENEL_SAGLIK_TUTAR"), dec("3.75")},
                           {QStringLiteral("T_PRIM_TOPLAM"), dec("117.5")},
                           {QStringLiteral("SAATLIKFIY"), dec("26.67")}};
        build(ServiceVariant::V1);
        EXPECT_EQ(labels(*tables.lines), c.lines);
        EXPECT_EQ(labels(*tables.detail), c.detail);
        EXPECT_EQ(tables.pensioner->rowCount(), 0);
        // The two premium base lines exist only for staff type 1; line() would report a failure
        // for the other cases.
        if (c.staffType != 1)
            continue;
        const MemTable &lines = *tables.lines;
        // DETAYVAR is set on the line under which the detail rows belong. The neighbouring base
        // line must hold null there, not false.
        EXPECT_EQ(lines.value(line(lines, QStringLiteral("e- %22,5")), QStringLiteral("DETAYVAR")),
                  QVariant(true));
        EXPECT_TRUE(lines.value(line(lines, QStringLiteral("d- %2")), QStringLiteral("DETAYVAR"))
                        .isNull());
        // The total is the last line in each of these sequences, whatever its letter.
        const int last = lines.rowCount() - 1;
        EXPECT_EQ(text(lines.value(last, QStringLiteral("DEGER"))), "117.5");
        // Only the hourly sequence has the "i-" cost line, and SAATLIKFIY, the 26.67 checked in
        // F1, is the hourly figure.
        if (QLatin1String(c.unit) == QLatin1String("Saat")) {
            // 1.5 + 2 + 10.25 + 3.75; the payment side has no amounts.
            const int cost = line(lines, QStringLiteral("i- SGK"));
            EXPECT_EQ(text(lines.value(cost, QStringLiteral("DEGER"))), "17.5");
            EXPECT_EQ(text(lines.value(cost, QStringLiteral("DEGER1"))), "<null>");
            EXPECT_EQ(text(lines.value(last, QStringLiteral("F1"))), "26.67");
        }
    }
}

// Variant 1's monthly lines carry the meal and transport amounts on both
// sides, and its meal sheet stops at the daily exemption.
TEST_F(Madde6PrintTablesTest, VariantOneMonthlyLinesAndItsShorterMealSheet)
{
    const int id = add(QStringLiteral("Ay"), 2).itemId;
    // The tender and current meal amounts differ, 1100 and 1320, so the checks can tell which one
    // lands on each side: both DEGER and DEGER1 must show 1100. The other values are there to
    // prove that this variant leaves them out.
    results[id].row = {{QStringLiteral("YEMEK_GUN_SAYISI"), dec("22")},
                       {QStringLiteral("T_YEMEK_TUTARI"), dec("1100")},
                       {QStringLiteral("G_YEMEK_TUTARI"), dec("1320")},
                       {QStringLiteral("GUNLUK_ISTISNA_TUTARI"), dec("158")},
                       {QStringLiteral("G_H"), dec("31000")},
                       {QStringLiteral("T_KISA_VADELI_S_PRIM"), dec("2.25")},
                       {QStringLiteral("TOPLAM_EMEKLI_KESINTI"), dec("1430")}};
    results[id].periodic = {{{QStringLiteral("YARDIM_TIP"), 1},
                             {QStringLiteral("TOPLAM_TUTAR"), dec("120")}}};
    build(ServiceVariant::V1);
    const MemTable &lines = *tables.lines;
    const int meal = line(lines, QStringLiteral("c- Yemek Bedeli"));
    EXPECT_EQ(text(lines.value(meal, QStringLiteral("DEGER"))), "1100");
    EXPECT_EQ(text(lines.value(meal, QStringLiteral("DEGER1"))), "1100");
    const int last = lines.rowCount() - 1;
    // The periodic meal row of 120 is present, yet the total line stays empty. Under V3 such a row
    // gives 120 in both columns.
    EXPECT_EQ(text(lines.value(last, QStringLiteral("YemekYolFF"))), "<null>");
    EXPECT_EQ(text(lines.value(last, QStringLiteral("YemekTutar"))), "<null>");
    const MemTable &sheet = *tables.mealExemption;
    ASSERT_EQ(sheet.rowCount(), 1);
    EXPECT_EQ(text(sheet.value(0, QStringLiteral("GUNLUK_ISTISNA_TUTARI"))), "158");
    // G_H and the short-term rate behind KVSKPOran are both in the result row, so a null here
    // means that the variant drops the fields.
    for (const char *later : {"G_H", "KVSKPOran"})
        EXPECT_EQ(text(sheet.value(0, QLatin1String(later))), "<null>") << later;
    // Under V3 a monthly item of staff type 2 gets a pensioner row, and the summary shows a
    // retirement deduction. Here neither may appear, although the result row carries 1430.
    EXPECT_EQ(tables.pensioner->rowCount(), 0);
    EXPECT_EQ(text(tables.summary->value(0, QStringLiteral("TOPLAM_EMEKLI_KESINTI"))), "<null>");
}

// A disabled worker's monthly premiums go under the "h-" line apart; the
// lower limit of the unemployment premium stands beside its amount.
TEST_F(Madde6PrintTablesTest, MonthlyDisabledStaffPutTheirPremiumsIntoTheDetail)
{
    const int id = add(QStringLiteral("Ay"), 1).itemId;
    // The values of the two sides differ in each pair, 40 and 52, 4 and 5.2, 1100 and 1320, so a
    // column filled from the wrong side shows up.
    results[id].row = {{QStringLiteral("T_ISSIZLIK_TUTAR"), dec("40")},
                       {QStringLiteral("G_ISSIZLIK_TUTAR"), dec("52")},
                       {QStringLiteral("T_ISSIZLIK_ALT_SINIR_TUTAR"), dec("4")},
                       {QStringLiteral("G_ISSIZLIK_ALT_SINIR_TUTAR"), dec("5.2")},
                       {QStringLiteral("G_ISVEREN_ISSIZLIK_PRIM"), dec("2")},
                       {QStringLiteral("T_ASGARI_UCRET_F_ORAN"), dec("10")},
                       {QStringLiteral("T_YEMEK_TUTARI"), dec("1100")},
                       {QStringLiteral("G_YEMEK_TUTARI"), dec("1320")},
                       {QStringLiteral("BIRIMFIY"), dec("6000")},
                       {QStringLiteral("TOPLAM_FIYAT_FARKI"), dec("11990")},
                       {QStringLiteral("ISTISNAYA_ESAS_GUN"), dec("21")}};
    build();
    const MemTable &detail = *tables.detail;
    // Fatal, because the checks below read row 3 directly. The letters ı to k fill the gap between
    // h and l in the main lines.
    ASSERT_EQ(labels(detail), (QStringList{QStringLiteral("ı- Malülük Yaşlılık Ölüm Sig. Primi"),
                                           QStringLiteral("i- Genel Sağlık ve Sigorta Primi"),
                                           QStringLiteral("j- Kısa Vadeli Sigorta Risk Prim Oranı"),
                                           QStringLiteral("k- İşveren İşsizlik Primi")}));
    EXPECT_EQ(text(detail.value(3, QStringLiteral("DEGER"))), "40");
    EXPECT_EQ(text(detail.value(3, QStringLiteral("DEGER_ALT"))), "4");
    EXPECT_EQ(text(detail.value(3, QStringLiteral("DEGER1_ALT"))), "5.2");
    EXPECT_EQ(text(detail.value(3, QStringLiteral("DEGER1ORAN"))), "2");
    // Each detail row carries the id of its item, which ties it to the item's lines.
    EXPECT_EQ(detail.value(3, QStringLiteral("DOSYA_POZ_ID")).toInt(), id);
    const MemTable &lines = *tables.lines;
    const int h = line(lines, QStringLiteral("h- %22,5"));
    // Exactly one line may carry the mark. The others must hold null, so a false there would fail
    // as well.
    for (int row = 0; row < lines.rowCount(); ++row)
        EXPECT_EQ(lines.value(row, QStringLiteral("DETAYVAR")),
                  row == h ? QVariant(true) : QVariant())
            << row;
    // Row 1 is the line for the percentage above the minimum wage, and its rate comes from
    // T_ASGARI_UCRET_F_ORAN.
    EXPECT_EQ(text(lines.value(1, QStringLiteral("DEGERORAN"))), "10");
    // Variants 2 and 3 print the tender month's meal on both sides.
    const int meal = line(lines, QStringLiteral("c- Yemek"));
    EXPECT_EQ(text(lines.value(meal, QStringLiteral("DEGER1"))), "1100");
    const int last = lines.rowCount() - 1;
    // For a monthly item the unit difference BIRIMFIY goes into F1 and TOPLAM_FIYAT_FARKI into F7,
    // both on the last line. The first line must leave F1 empty, as checked below.
    EXPECT_EQ(text(lines.value(last, QStringLiteral("F1"))), "6000");
    EXPECT_EQ(text(lines.value(last, QStringLiteral("F7"))), "11990");
    EXPECT_EQ(text(lines.value(last, QStringLiteral("ISTISNAYA_ESAS_GUN"))), "21");
    EXPECT_EQ(text(lines.value(0, QStringLiteral("F1"))), "<null>");
    // V3a takes the current month's meal, 1320, for the second side. The row number found in the
    // V3 build is reused, which holds because the lines up to the meal line are the same in both.
    build(ServiceVariant::V3a);
    EXPECT_EQ(text(tables.lines->value(meal, QStringLiteral("DEGER1"))), "1320");
}

TEST_F(Madde6PrintTablesTest, TheDailyOvertimeLineShowsItsSurchargeOnBothSides)
{
    const int id = add(QStringLiteral("Gün"), 0, 7).itemId;
    // There is a single surcharge rate, and it has to appear in the rate columns of both sides.
    // The amounts have a value per side, so DEGER1 shows G_UCRET. Kind 7 is needed, since other
    // daily kinds have no c1 line.
    results[id].row = {{QStringLiteral("FM_ZAM_ORAN"), dec("50")},
                       {QStringLiteral("T_UCRET"), dec("150")},
                       {QStringLiteral("G_UCRET"), dec("195")}};
    build();
    const int c1 = line(*tables.lines, QStringLiteral("c1-"));
    for (const char *column : {"DEGERORAN", "DEGER1ORAN"})
        EXPECT_EQ(text(tables.lines->value(c1, QLatin1String(column))), "50");
    EXPECT_EQ(text(tables.lines->value(c1, QStringLiteral("DEGER1"))), "195");
}

TEST_F(Madde6PrintTablesTest, RetiredItemsGetOnePensionerRowEachFromVariantThree)
{
    const int hourly = add(QStringLiteral("Saat"), 2, 9).itemId;
    // G_UCRET is given although a kind 9 item has no overtime line; F4 must stay empty all the
    // same. This item has no pensionerRow, so its pensioner figures come from the ordinary row.
    results[hourly].row = {{QStringLiteral("G_BIRIM_UCRET"), dec("130")},
                           {QStringLiteral("G_UCRET"), dec("195")},
                           {QStringLiteral("EMEKLI_PRIM_ORANI"), dec("24.75")},
                           {QStringLiteral("TOPLAM_EMEKLI_KESINTI"), dec("300")}};
    // The reference is used only until the next add(), which may move the items. The name is
    // changed and the id copied before that.
    Madde6PrintItem &monthlyItem = add(QStringLiteral("Ay"), 2);
    // With the prefix "K101 - " the caption would be 177 characters long. The pensioner table must
    // cut the whole caption, prefix included, to 150.
    monthlyItem.name = QString(170, QLatin1Char('x'));
    const int monthly = monthlyItem.itemId;
    // The same field holds 1 here and 1320 in pensionerRow. Expecting 1320 in F3 shows that the
    // monthly item is printed from its pensionerRow.
    results[monthly].row = {{QStringLiteral("G_YEMEK_TUTARI"), dec("1")}};
    results[monthly].pensionerRow = {{QStringLiteral("G_YEMEK_TUTARI"), dec("1320")},
                                     {QStringLiteral("G_H"), dec("30000")},
                                     {QStringLiteral("G_PRIMORAN_TOP"), dec("22.5")},
                                     {QStringLiteral("EMEKLI_PRIM_ORANI"), dec("24.75")},
                                     {QStringLiteral("EMEKLI_B"), dec("12")},
                                     {QStringLiteral("EMEKLI_KESINTISI"), dec("1485.5")}};
    // An item of another staff type, which must add no pensioner row: the count below stays at 2.
    add(QStringLiteral("Saat"), 1);
    build();
    const MemTable &pensioner = *tables.pensioner;
    ASSERT_EQ(pensioner.rowCount(), 2);
    EXPECT_EQ(pensioner.value(0, QStringLiteral("DOSYA_POZ_ID")).toInt(), hourly);
    // The unit is stored as a number: 3 for this hourly item and 1 for the monthly one.
    EXPECT_EQ(pensioner.value(0, QStringLiteral("BIRIMTIP")).toInt(), 3);
    EXPECT_EQ(pensioner.value(0, QStringLiteral("TANIM")).toString(),
              QStringLiteral("K100 - Kalem 100"));
    EXPECT_EQ(text(pensioner.value(0, QStringLiteral("F3"))), "130");
    EXPECT_EQ(text(pensioner.value(0, QStringLiteral("F4"))), "<null>"); // RT hours: no overtime
    EXPECT_EQ(text(pensioner.value(0, QStringLiteral("O2"))), "24.75");
    EXPECT_EQ(text(pensioner.value(0, QStringLiteral("TOPLAM_EMEKLI_KESINTI"))), "300");
    // The lines table holds all three items, so the rows are picked by item id before the captions
    // are counted. The six left are a, b, c, e, f and g.
    QStringList hourlyLabels;
    for (int row = 0; row < tables.lines->rowCount(); ++row)
        if (tables.lines->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt() == hourly)
            hourlyLabels << tables.lines->value(row, QStringLiteral("TANIM")).toString();
    EXPECT_EQ(hourlyLabels.size(), 6);
    EXPECT_FALSE(hourlyLabels.contains(QStringLiteral("d- Saatlik Fazla Mesai Ücreti")));
    EXPECT_EQ(pensioner.value(1, QStringLiteral("BIRIMTIP")).toInt(), 1);
    EXPECT_EQ(pensioner.value(1, QStringLiteral("TANIM")).toString().size(), 150);
    EXPECT_EQ(text(pensioner.value(1, QStringLiteral("F3"))), "1320"); // the pensioner form's meal
    EXPECT_EQ(text(pensioner.value(1, QStringLiteral("F8"))), "30000");
    // The rate columns depend on the unit. For the monthly item O2 holds G_PRIMORAN_TOP and the
    // retirement rate moves to O3, whereas the hourly item shows its retirement rate in O2.
    EXPECT_EQ(text(pensioner.value(1, QStringLiteral("O2"))), "22.5");
    EXPECT_EQ(text(pensioner.value(1, QStringLiteral("O3"))), "24.75");
    EXPECT_EQ(text(pensioner.value(1, QStringLiteral("EMEKLI_B"))), "12");
    // 1485.5 / 30 = 49.5166...; the day's deduction is a monthly figure only.
    EXPECT_EQ(text(pensioner.value(1, QStringLiteral("EMEKLI_GUNLUK_KESINTI"))), "49.52");
    EXPECT_EQ(text(pensioner.value(0, QStringLiteral("EMEKLI_GUNLUK_KESINTI"))), "<null>");
    // The summary takes the 5.5 that add() puts into the item itself, not the 300 from the result
    // row, which the pensioner table shows.
    EXPECT_EQ(text(tables.summary->value(0, QStringLiteral("TOPLAM_EMEKLI_KESINTI"))), "5.5");
    // V2 has neither pensioner rows nor a deduction in the summary. The rebuild must also clear
    // the two rows left from V3.
    build(ServiceVariant::V2);
    EXPECT_EQ(pensioner.rowCount(), 0);
    EXPECT_EQ(text(tables.summary->value(0, QStringLiteral("TOPLAM_EMEKLI_KESINTI"))), "<null>");
}

TEST_F(Madde6PrintTablesTest, TheSummaryTakesEachUnitsQuantityAndDeduction)
{
    // Each unit reads its own fields. The quantity of a monthly item is FIYAT_FARKI_PER_SAYISI, 3,
    // even though MIKTAR says 9; daily and hourly items use MIKTAR. The difference comes from
    // BIRIMFIY, GUNLUKFIY or SAATLIKFIY and the total from TOPLAM_FIYAT_FARKI, MADDE6POZGUN or
    // MADDE6POZSAAT.
    const struct
    {
        const char *unit;
        QVariantMap row;
        const char *quantity, *deduction, *difference, *total, *basePremiums, *currentPremiums;
    } cases[] = {
        {"Ay",
         {{QStringLiteral("FIYAT_FARKI_PER_SAYISI"), dec("3")},
          {QStringLiteral("MIKTAR"), dec("9")},
          {QStringLiteral("KESINTI_TUTARI"), dec("10")},
          {QStringLiteral("BIRIMFIY"), dec("6000.123456")},
          {QStringLiteral("TOPLAM_FIYAT_FARKI"), dec("17990")},
          {QStringLiteral("T_SGK_PRIM_TOPLAM"), dec("5000")},
          {QStringLiteral("G_SGK_PRIM_TOPLAM"), dec("6500")}},
         "3",
         "10",
         "6000.1235",
         "17990",
         "5000",
         "6500"},
        {"Gün",
         {{QStringLiteral("MIKTAR"), dec("26")},
          {QStringLiteral("KESINTI_TUTARI"), dec("10")},
          {QStringLiteral("GUNLUKFIY"), dec("200")},
          {QStringLiteral("MADDE6POZGUN"), dec("5200")},
          {QStringLiteral("T_KISA_VADELI_TUTAR"), dec("10.5")},
          {QStringLiteral("T_ISSIZLIK_TUTAR"), dec("2")},
          {QStringLiteral("T_MAL_YAS_OLUM_TUTAR"), dec("30.75")},
          {QStringLiteral("T_GENEL_SAGLIK_TUTAR"), dec("15")},
          {QStringLiteral("G_KISA_VADELI_TUTAR"), dec("13.65")},
          {QStringLiteral("G_ISSIZLIK_TUTAR"), dec("2.6")},
          {QStringLiteral("G_MAL_YAS_OLUM_TUTAR"), dec("39.98")},
          {QStringLiteral("G_GENEL_SAGLIK_TUTAR"), dec("19.5")}},
         "26",
         "0",
         "200",
         "5200",
         "58.25",
         "75.73"},
        {"Saat",
         {{QStringLiteral("MIKTAR"), dec("7.5")},
          {QStringLiteral("SAATLIKFIY"), dec("20")},
          {QStringLiteral("MADDE6POZSAAT"), dec("150")},
          {QStringLiteral("T_PRIM_TOPLAM"), dec("1")},
          {QStringLiteral("T_KISA_VADELI_TUTAR"), dec("1.5")},
          {QStringLiteral("T_ISSIZLIK_TUTAR"), dec("0.25")},
          {QStringLiteral("T_MAL_YAS_OLUM_TUTAR"), dec("4")},
          {QStringLiteral("T_GENEL_SAGLIK_TUTAR"), dec("2")}},
         "7.5",
         "0",
         "20",
         "150",
         "7.75",
         "<null>"}, // one amount missing: no total
    };
    for (const auto &c : cases) {
        items.clear();
        // The next item gets id 100 again, so the whole result of the previous case is dropped.
        results.clear();
        results[add(QString::fromUtf8(c.unit)).itemId].row = c.row;
        build();
        const MemTable &summary = *tables.summary;
        ASSERT_EQ(summary.rowCount(), 1);
        EXPECT_EQ(text(summary.value(0, QStringLiteral("MIKTAR"))), c.quantity) << c.unit;
        // Only the monthly item shows its deduction. The daily one has 10 in its row as well and
        // must print 0, and the hourly one prints 0 without any input, not null.
        EXPECT_EQ(text(summary.value(0, QStringLiteral("KESINTI_TUTARI"))), c.deduction) << c.unit;
        // The difference is rounded to four decimal places: 6000.123456 becomes 6000.1235.
        EXPECT_EQ(text(summary.value(0, QStringLiteral("FIYAT_FARKI_TUTARI"))), c.difference)
            << c.unit;
        EXPECT_EQ(text(summary.value(0, QStringLiteral("TOPLAM_FIYAT_FARKI"))), c.total) << c.unit;
        // Monthly premium totals are read ready-made; daily and hourly ones are the sum of the
        // four amounts. For the day that is 10.5 + 2 + 30.75 + 15 = 58.25, and for the hour 1.5 +
        // 0.25 + 4 + 2 = 7.75.
        EXPECT_EQ(text(summary.value(0, QStringLiteral("T_SGK_PRIM_MALIYET_TOPLAMI"))),
                  c.basePremiums)
            << c.unit;
        EXPECT_EQ(text(summary.value(0, QStringLiteral("G_SGK_PRIM_MALIYET_TOPLAMI"))),
                  c.currentPremiums)
            << c.unit;
        EXPECT_EQ(summary.value(0, QStringLiteral("KODU")).toString(), QStringLiteral("K100"));
    }
    // The tables still hold the last case, the hourly one, whose T_PRIM_TOPLAM is 1. That is the
    // gross cost, and it must not be mistaken for the premium cost of 7.75.
    EXPECT_EQ(text(tables.summary->value(0, QStringLiteral("BAZ_BRUT_MALIYET"))), "1");
}

// A surplus-day item's premium cost is what its routine adds into the day
// total: with the unemployment lower-bound part for normal and disabled
// staff, health and short-term alone for retired staff.
TEST_F(Madde6PrintTablesTest, TheSurplusDaySummaryTakesItsRoutinesPremiumTermsAndTotal)
{
    QVariantMap row{{QStringLiteral("T_TOPLAM"), dec("1850.4")},
                    {QStringLiteral("G_TOPLAM"), dec("2300")}};
    const char *const sides[] = {"T", "G"};
    for (const char *side : sides) {
        // Writes one field for the current side into row. Both sides get equal amounts, so a
        // single expected sum per staff type serves the T_ and the G_ column.
        const auto amount = [&](const char *name, const char *value) {
            row.insert(QLatin1String(side) + QLatin1String(name), dec(value));
        };
        amount("_KISA_VADELI_TUTAR", "2");
        amount("_ISSIZLIK_TUTAR", "1");
        amount("_MAL_YAS_OLUM_TUTAR", "20");
        amount("_GENEL_SAGLIK_TUTAR", "7.5");
        amount("_ISSIZLIK_ALT_SINIR_TUTAR", "3.25");
    }
    // Types 0 and 1 add all five parts: 2 + 1 + 20 + 7.5 + 3.25 = 33.75. Types 2 and 3 add only
    // the short-term and health parts: 2 + 7.5 = 9.5.
    const struct
    {
        int staffType;
        const char *premiums;
    } cases[] = {{0, "33.75"}, {1, "33.75"}, {2, "9.5"}, {3, "9.5"}};
    for (const auto &c : cases) {
        items.clear();
        results.clear();
        results[add(QStringLiteral("Gün"), c.staffType, 8).itemId].row = row;
        build();
        const MemTable &summary = *tables.summary;
        for (const char *field : {"T_SGK_PRIM_MALIYET_TOPLAMI", "G_SGK_PRIM_MALIYET_TOPLAMI"})
            EXPECT_EQ(text(summary.value(0, QLatin1String(field))), c.premiums)
                << c.staffType << field;
        // The gross costs are read from T_TOPLAM and G_TOPLAM and do not depend on the staff type.
        EXPECT_EQ(text(summary.value(0, QStringLiteral("BAZ_BRUT_MALIYET"))), "1850.4");
        EXPECT_EQ(text(summary.value(0, QStringLiteral("GUN_BRUT_MALIYET"))), "2300");
    }
    // A missing lower-bound part leaves the disabled staff's cost empty.
    row.remove(QStringLiteral("G_ISSIZLIK_ALT_SINIR_TUTAR"));
    items.clear();
    results.clear();
    results[add(QStringLiteral("Gün"), 1, 8).itemId].row = row;
    build();
    // Counting the missing part as zero would give 30.5. The cost must be null, so that an
    // incomplete sum is not printed as a result.
    EXPECT_EQ(text(tables.summary->value(0, QStringLiteral("G_SGK_PRIM_MALIYET_TOPLAMI"))),
              "<null>");
}

TEST_F(Madde6PrintTablesTest, PeriodicMealAndTransportFiguresStandOnTheMonthlyTotal)
{
    // Only the kind and the total vary; the prices and the quantity are the same in each row. They
    // would give 2 x 60 = 120, so a transport row expected as 80 shows that TOPLAM_TUTAR is taken
    // as it is.
    const auto periodic = [](int kind, const char *amount) {
        return QVariantMap{
            {QStringLiteral("YARDIM_TIP"), kind},   {QStringLiteral("GUNCELBF"), dec("12")},
            {QStringLiteral("TEMELBF"), dec("10")}, {QStringLiteral("FIYAT_FARKI"), dec("2")},
            {QStringLiteral("MIKTAR"), dec("60")},  {QStringLiteral("TOPLAM_TUTAR"), dec(amount)}};
    };
    // Kind 1 is the meal and kind 2 the transport; kind 5 with its 1000 stays out of the sum, 120
    // + 80 = 200. The flag is set for that sum but not for 0 or -20. A meal of zero prints 0,
    // while a kind without a row, or an empty list, leaves null.
    const struct
    {
        QList<QVariantMap> rows;
        const char *sum, *meal, *transport;
        QString flag;
    } cases[] = {
        {{periodic(1, "120.00"), periodic(2, "80.00"), periodic(5, "1000")},
         "200",
         "120",
         "80",
         QStringLiteral("FFVar")},
        {{periodic(1, "0")}, "0", "0", "<null>", QString()},
        // A later row of a kind replaces the earlier; both count.
        {{periodic(1, "-50"), periodic(1, "30")}, "-20", "30", "<null>", QString()},
        {{}, "<null>", "<null>", "<null>", QString()},
    };
    // The item is added once and kept. Only its periodic rows are replaced from case to case, and
    // a null after an earlier amount also shows that the rebuild leaves nothing behind.
    const int id = add(QStringLiteral("Ay")).itemId;
    for (const auto &c : cases) {
        results[id].periodic = c.rows;
        build();
        const MemTable &lines = *tables.lines;
        const int last = lines.rowCount() - 1;
        EXPECT_EQ(text(lines.value(last, QStringLiteral("YemekYolFF"))), c.sum) << c.sum;
        EXPECT_EQ(text(lines.value(last, QStringLiteral("YemekTutar"))), c.meal) << c.sum;
        EXPECT_EQ(text(lines.value(last, QStringLiteral("YolTutar"))), c.transport) << c.sum;
        EXPECT_EQ(lines.value(last, QStringLiteral("YemekYolFFTanim1")).toString(), c.flag)
            << c.sum;
    }
    // V2 prints none of these figures, even with a meal row of 120 that would fill all three
    // columns under V3.
    results[id].periodic = {periodic(1, "120")};
    build(ServiceVariant::V2);
    const int last = tables.lines->rowCount() - 1;
    for (const char *column : {"YemekYolFF", "YemekTutar", "YemekYolFFTanim1"})
        EXPECT_EQ(text(tables.lines->value(last, QLatin1String(column))), "<null>") << column;
}

} // namespace
