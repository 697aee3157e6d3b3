/*
 * Feeds a sheet context and one row of day codes straight to ComputeP01Row and compares the paid
 * days, missing days, overtime, meals and pay it returns with decimals worked out by hand. A case
 * starts from the context of monthly(), lets a small set-up function change the context and the
 * cells, and only then runs the calculation. Meal days, empty rows and missing normal hours have
 * tests of their own. The last test goes one level down, to the parsers that read a single cell
 * such as "x+2" and a ratio such as "2/3".
 */
#include "AppError.h"
#include "MathParserPuantaj.h"
#include "P01Fixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>

namespace {

using RowSetup = std::function<void(P01SheetContext &, P01RowInput &)>;

// A case names only the figures it is about; whatever else the calculation returns is not
// compared. The set-up receives a context and a row that already hold the defaults and changes
// them in place.
struct RowCase
{
    const char *what;
    RowSetup setup;
    // Keys must be names that figure() knows. Values are decimal text for dec(), so 24.5 or 0.33
    // is not written as a floating-point literal.
    std::map<std::string, const char *> expected;
};

Decimal figure(const P01RowFigures &f, const std::string &name)
{
    const std::map<std::string, Decimal> all{
        {"TOPLAM", f.toplam},
        {"EKSIK_GUN", f.eksikGun},
        {"FFKESINTI_GUN", f.ffKesintiGun},
        {"FAZLA", f.fazla},
        {"FAZLA_M_TATIL", f.fazlaMTatil},
        {"RT_SAAT_CALISMA", f.rtSaatCalisma},
        {"RT_GUN_CALISMA", f.rtGunCalisma},
        {"YEMEK_GUN", f.yemekGun},
        {"YOL_GUN", f.yolGun},
        {"YEMEK", f.yemek},
        {"MESAI_DEGER", f.mesaiDeger},
        {"TOPLAM_MAAS", f.toplamMaas},
        {"CIKTI", f.cikti},
        {"ISEBASLAMABITISVAR", f.iseBaslamaBitisVar},
        {"SABIT_GUN_HESABI", f.sabitGunHesabi},
        {"YILLIK_IZIN", f.yillikIzin},
        {"SENDIKAL_IZINLER", f.sendikalIzinler},
        {"KISMI_CALISMA_A", f.kismiCalismaA},
        {"TATIL_CALISMASI", f.tatilCalismasi},
        {"HT_CALISMASI", f.htCalismasi},
    };
    // at() throws for a name that is not in the map, so a misspelt key fails the test instead of
    // comparing with a zero. A new figure has to be added above before a case can expect it.
    return all.at(name);
}

// Day numbers start at 1 and cells at index 0, so day 5 is written to cells[4]. The text replaces
// whatever code the day held before.
void days(P01RowInput &row, std::initializer_list<int> list, const char *text)
{
    for (int day : list)
        row.cells[day - 1] = QString::fromUtf8(text);
}

class P01RowCalculationTest : public P01Test
{
};

// Hand-worked rows: each starts from a monthly item of a 30-day month, the
// first method, every day of the period "x", and changes what it names.
TEST_F(P01RowCalculationTest, HandWorkedRows)
{
    // Makes the month and the payment period p days long. The returned function keeps its own copy
    // of p, since it runs long after this call has returned.
    const auto month = [](int p) {
        return [p](P01SheetContext &c, P01RowInput &row) {
            c.ayGunSayisi = c.periodDays = p;
            // The row arrives with 30 days filled. Without this clearing a February of 28 days
            // would keep an "x" on the 29th and 30th.
            row.cells.fill(QString());
            fill(row, p, QStringLiteral("x"));
        };
    };
    // Runs two set-ups in order, so the second can overwrite days that the first has filled. Both
    // are captured by value because the parameters are gone by the time the result is called.
    const auto then = [](RowSetup first, RowSetup second) {
        return [first, second](P01SheetContext &c, P01RowInput &row) {
            first(c, row);
            second(c, row);
        };
    };
    const RowCase cases[] = {
        {"method 0, two days away, overtime paid at its price",
         [](P01SheetContext &c, P01RowInput &row) {
             // Two of 30 days are away, which leaves 28. The pay is 28 thirtieths of 30000 plus 2
             // overtime hours at 150, 28000 + 300 = 28300. The same two days come off the 26 meal
             // days, giving 24.
             days(row, {1, 2}, "G");
             days(row, {3}, "x+2");
             c.birimFiyati = 30000;
             c.fazlaMesaiBirimFiyati = 150;
             c.yemekBedeliVar = true;
             c.yemekGunSayisi = 26;
         },
         {{"EKSIK_GUN", "2"}, {"TOPLAM", "28"}, {"FFKESINTI_GUN", "2"}, {"FAZLA", "2"},
          {"TOPLAM_MAAS", "28300"}, {"YEMEK_GUN", "2"}, {"YEMEK", "24"}, {"MESAI_DEGER", "30"}}},
        {"method 1, February, one day away",
         then(month(28), [](P01SheetContext &c, P01RowInput &row) {
             // One absence in a 28-day month costs three days under method 1: the day itself and
             // the two that February lacks of 30, so 27 are paid. The next case shows that without
             // an absence the short month still pays 30.
             c.hesapYontemi = 1;
             days(row, {5}, "G");
         }),
         {{"EKSIK_GUN", "3"}, {"TOPLAM", "27"}, {"FFKESINTI_GUN", "3"}}},
        {"method 1, February, no day away",
         then(month(28), [](P01SheetContext &c, P01RowInput &) { c.hesapYontemi = 1; }),
         {{"EKSIK_GUN", "0"}, {"TOPLAM", "30"}}},
        {"method 1, 31 days, none away",
         then(month(31), [](P01SheetContext &c, P01RowInput &) { c.hesapYontemi = 1; }),
         {{"EKSIK_GUN", "0"}, {"TOPLAM", "30"}}},
        {"method 1, 31 days, one away",
         then(month(31),
              [](P01SheetContext &c, P01RowInput &row) {
                  // Method 1 counts back from the real length here: 31 less 1 is still 30, so the
                  // first absence of a 31-day month costs nothing.
                  c.hesapYontemi = 1;
                  days(row, {7}, "G");
              }),
         {{"EKSIK_GUN", "0"}, {"TOPLAM", "30"}, {"FFKESINTI_GUN", "0"}}},
        {"method 1, 31 days, two away",
         then(month(31),
              [](P01SheetContext &c, P01RowInput &row) {
                  // The second absence is the first that counts: 31 less 2 is 29, one short of 30.
                  c.hesapYontemi = 1;
                  days(row, {7, 8}, "G");
              }),
         {{"EKSIK_GUN", "1"}, {"TOPLAM", "29"}, {"FFKESINTI_GUN", "1"}}},
        {"method 2, 31 days all away: missing and deduction days cut to 30",
         then(month(31),
              [](P01SheetContext &c, P01RowInput &row) {
                  // Counting the absences gives 31, more than the 30 days a month is worth. Both
                  // figures stop at 30, which also keeps the total from falling to -1.
                  c.hesapYontemi = 2;
                  fill(row, 31, QStringLiteral("G"));
              }),
         {{"EKSIK_GUN", "30"}, {"FFKESINTI_GUN", "30"}, {"TOPLAM", "0"}}},
        {"a 15-day period of a 30-day month starts with 15 missing days",
         [](P01SheetContext &c, P01RowInput &row) {
             // Only the period shrinks; the month keeps its 30 days. The 15 days outside the
             // period are missing from the start, although each day inside it is worked.
             c.periodDays = 15;
             c.ayDisiGun = 15;
             row.cells.fill(QString());
             fill(row, 15, QStringLiteral("x"));
         },
         {{"EKSIK_GUN", "15"}, {"FFKESINTI_GUN", "15"}, {"TOPLAM", "15"}}},
        {"left on the 20th: real days counted",
         then(month(31),
              [](P01SheetContext &c, P01RowInput &row) {
                  // Method 2 alone would subtract the 12 days from 30. Because the person left,
                  // the 19 days actually worked are paid and the missing days are what remains to
                  // 30, which is 11.
                  c.hesapYontemi = 2;
                  for (int day = 20; day <= 31; ++day)
                      days(row, {day}, "--");
              }),
         {{"CIKTI", "1"}, {"ISEBASLAMABITISVAR", "1"}, {"TOPLAM", "19"}, {"EKSIK_GUN", "11"},
          {"FFKESINTI_GUN", "11"}}},
        {"left on the 20th with the fixed count chosen",
         then(month(31),
              [](P01SheetContext &c, P01RowInput &row) {
                  c.hesapYontemi = 2;
                  // This choice on the row overrides the switch to real days seen in the case
                  // above: the 12 days marked "--" come off 30, so 18 are paid instead of 19.
                  row.sabitGunHesabi = true;
                  for (int day = 20; day <= 31; ++day)
                      days(row, {day}, "--");
              }),
         {{"CIKTI", "1"}, {"SABIT_GUN_HESABI", "1"}, {"TOPLAM", "18"}, {"EKSIK_GUN", "12"}}},
        {"surplus-day work: the worked days stand, nothing is missing",
         [](P01SheetContext &c, P01RowInput &row) {
             // The two absences lower the total to the 28 worked days but are reported neither as
             // missing nor as deducted, so the total and the missing days do not add up to 30
             // here.
             c.artikGunCalismaVar = true;
             c.hesapYontemi = 1;
             days(row, {1, 2}, "G");
         },
         {{"EKSIK_GUN", "0"}, {"FFKESINTI_GUN", "0"}, {"TOPLAM", "28"}}},
        {"real days chosen on a 31-day month: two away leave 29 of 30",
         then(month(31),
              [](P01SheetContext &c, P01RowInput &row) {
                  // Real days: 31 less 2 leaves 29, one short of 30. The next case has the same
                  // cells without this choice and gets 30 less 2, so the pair shows what the flag
                  // alone changes.
                  c.hesapYontemi = 2;
                  row.gercekGunHesabi = true;
                  days(row, {7, 8}, "G");
              }),
         {{"EKSIK_GUN", "1"}, {"FFKESINTI_GUN", "1"}, {"TOPLAM", "29"}}},
        {"the same by the fixed count",
         then(month(31),
              [](P01SheetContext &c, P01RowInput &row) {
                  c.hesapYontemi = 2;
                  days(row, {7, 8}, "G");
              }),
         {{"EKSIK_GUN", "2"}, {"FFKESINTI_GUN", "2"}, {"TOPLAM", "28"}}},
        {"x+2 and x-1 leave one overtime hour",
         [](P01SheetContext &, P01RowInput &row) {
             // Short hours are set off against overtime across the days of the row: 2 - 1 = 1.
             days(row, {3}, "x+2");
             days(row, {4}, "x-1");
         },
         {{"FAZLA", "1"}}},
        {"x-3 adds nothing", [](P01SheetContext &, P01RowInput &row) {
             // Unlike the "x-1" above, three hours short are not set off, so the 2 hours of the
             // other day stay whole.
             days(row, {3}, "x+2");
             days(row, {4}, "x-3");
         },
         {{"FAZLA", "2"}}},
        {"hours short of the day alone never go below 0",
         [](P01SheetContext &, P01RowInput &row) { days(row, {4}, "x-1"); }, {{"FAZLA", "0"}}},
        {"holiday overtime: 12 hours over the 5 the item leaves short of the week",
         [](P01SheetContext &c, P01RowInput &row) {
             // A week of 40 hours is 5 short of 45. Of the 12 extra hours the first 5 become
             // holiday overtime and the other 7 ordinary overtime.
             c.tatilFazlaMesaiVar = true;
             c.haftalikCalismaSaati = 40;
             days(row, {3}, "x+12");
         },
         {{"FAZLA_M_TATIL", "5"}, {"FAZLA", "7"}}},
        {"holiday overtime: 4 hours stay holiday overtime",
         [](P01SheetContext &c, P01RowInput &row) {
             // Below the limit of 5 nothing spills over, so ordinary overtime stays at 0.
             c.tatilFazlaMesaiVar = true;
             c.haftalikCalismaSaati = 40;
             days(row, {3}, "x+4");
         },
         {{"FAZLA_M_TATIL", "4"}, {"FAZLA", "0"}}},
        {"RT+3 with official-holiday hours",
         [](P01SheetContext &c, P01RowInput &row) {
             // The flag decides where the hours after RT go. Here they leave the overtime figure
             // entirely; the next case has the same cell without the flag and finds all 3 in
             // FAZLA, so the hours are counted once either way.
             c.rtSaatCalismaVar = true;
             days(row, {3}, "RT+3");
         },
         {{"RT_SAAT_CALISMA", "3"}, {"FAZLA", "0"}}},
        {"RT+3 without official-holiday hours is overtime",
         [](P01SheetContext &, P01RowInput &row) { days(row, {3}, "RT+3"); },
         {{"RT_SAAT_CALISMA", "0"}, {"FAZLA", "3"}}},
        {"holiday work codes, weekly-rest work and official-holiday days",
         [](P01SheetContext &c, P01RowInput &row) {
             // Five codes on five days have to end up in three separate figures. The 1.5 totals
             // depend on half-day codes being added as halves and not as whole days.
             c.rtGunCalismaVar = true;
             days(row, {1}, "Tx");
             days(row, {2}, "TYM");
             days(row, {3}, "Hx");
             days(row, {4}, "Rx");
             days(row, {5}, "TY");
         },
         {{"TATIL_CALISMASI", "1.5"}, {"HT_CALISMASI", "1"}, {"RT_GUN_CALISMA", "1.5"}}},
        {"every day nursing half days: half a month",
         [](P01SheetContext &c, P01RowInput &row) {
             // Thirty days of half a day each pay 15 and leave 15 missing. The meal days are not
             // touched, because the code does not carry the meal deduction here.
             fill(row, 30, QStringLiteral("DIc"));
             c.yemekBedeliVar = true;
             c.yemekGunSayisi = 26;
         },
         {{"TOPLAM", "15"}, {"EKSIK_GUN", "15"}, {"YEMEK_GUN", "0"}}},
        {"every day nursing half days with the meal deducted: half the meal days missing",
         [](P01SheetContext &c, P01RowInput &row) {
             fill(row, 30, QStringLiteral("DIc"));
             c.yemekBedeliVar = true;
             c.yemekGunSayisi = 26;
             // The code list is copied, changed and put back as a new table, so the change reaches
             // the calculation only through the assignment below. With the deduction on, thirty
             // half days take 13 of the 26 meal days.
             QList<P01Code> codes = c.codes.codes();
             for (P01Code &code : codes)
                 if (code.jevid == 15)
                     code.mealDeducted = true;
             c.codes = P01CodeTable(codes);
         },
         {{"TOPLAM", "15"}, {"EKSIK_GUN", "15"}, {"YEMEK_GUN", "13"}}},
        {"three partial-time days on a monthly item count two",
         [](P01SheetContext &, P01RowInput &row) { days(row, {1, 2, 3}, "DId"); },
         {{"TOPLAM", "29"}, {"EKSIK_GUN", "1"}, {"FFKESINTI_GUN", "1"}}},
        {"three partial-time days of a daily item count two",
         [](P01SheetContext &c, P01RowInput &row) {
             // With the unit "Gün" there is no month to fill up: only the marked days are paid and
             // the empty ones are not missing. The cells must be cleared first, or the "x" of the
             // other days would be counted too.
             c.birim = QStringLiteral("Gün");
             row.cells.fill(QString());
             days(row, {1, 2, 3}, "DId");
         },
         {{"TOPLAM", "2"}, {"EKSIK_GUN", "0"}}},
        {"four partial-time days of a person without a ratio count three",
         [](P01SheetContext &c, P01RowInput &row) {
             // The row names a person but gives no ratio, so the usual share applies and four days
             // count as three.
             c.birim = QStringLiteral("Gün");
             row.bordroKisiId = 5;
             row.cells.fill(QString());
             days(row, {1, 2, 3, 4}, "DId");
         },
         {{"TOPLAM", "3"}}},
        {"four partial-time days at the person's third count two",
         [](P01SheetContext &c, P01RowInput &row) {
             c.birim = QStringLiteral("Gün");
             row.bordroKisiId = 5;
             // A third of four days is 1.33 and counts as 2, so the fraction is taken up to a
             // whole day. The case above, without a ratio, gives 3 for the same cells.
             row.kismiSureliOran = QStringLiteral("1/3");
             row.cells.fill(QString());
             days(row, {1, 2, 3, 4}, "DId");
         },
         {{"TOPLAM", "2"}}},
        {"an hourly item sums its hours",
         [](P01SheetContext &c, P01RowInput &row) {
             // Here the cells hold plain hours. They add up to 8 + 7.5 + 9 = 24.5, and the pay is
             // that sum times 100.
             c.birim = QStringLiteral("Saat");
             c.birimFiyati = 100;
             row.cells.fill(QString());
             days(row, {1}, "8");
             // The decimal comma must be read like a point; cutting the text at the comma would
             // give 24 hours.
             days(row, {2}, "7,5");
             days(row, {3}, "9");
         },
         {{"TOPLAM", "24.5"}, {"MESAI_DEGER", "225"}, {"TOPLAM_MAAS", "2450"}, {"EKSIK_GUN", "0"}}},
        {"leave and union leave days, outpatient thirds",
         [](P01SheetContext &c, P01RowInput &row) {
             // The single TRA day is a third of a day, and with two decimal places it has to come
             // out as exactly 0.33.
             c.decimalOnBas = 2;
             days(row, {1, 2}, "YI");
             days(row, {3}, "TYI");
             days(row, {4}, "TRA");
         },
         {{"YILLIK_IZIN", "2"}, {"SENDIKAL_IZINLER", "1"}, {"KISMI_CALISMA_A", "0.33"}}},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Context and row are built anew for each case, so nothing that one set-up changes can
        // reach the next.
        P01SheetContext context = monthly();
        P01RowInput row;
        fill(row, 30, QStringLiteral("x"));
        c.setup(context, row);
        const P01RowFigures figures = ComputeP01Row(context, row);
        for (const auto &[name, value] : c.expected)
            EXPECT_EQ(figure(figures, name), dec(value)) << name;
    }
}

// YEMEK_GUN is the number of meal days to take off, not the number paid. The table follows it
// through the three methods, through leave and through the count by worked days.
TEST_F(P01RowCalculationTest, MealDaysByMethodAndLeave)
{
    struct MealCase
    {
        const char *what;
        int method;
        int p;
        // Absences fill the days from the 1st and leave follows directly after them, so the two
        // together must not exceed p.
        int away;  // days "G" from day 1
        int leave; // then days "YI"
        // When set, the figure is 26 less the days eaten: 10 away of 30 leave 20 eaten and 6
        // missing. A full month would give 26 - 30 = -4 and is held at 0.
        bool byWorkedDays;
        const char *missing;
        // Stands last with a default, so that only the one case that needs it has to name it. That
        // case has two absences and two leave days, and only two of the four cost a meal.
        bool surplusDays = false;
    };
    const MealCase cases[] = {
        {"method 0, full month", 0, 30, 0, 0, false, "0"},
        {"method 0, two away", 0, 30, 2, 0, false, "2"},
        {"method 0, 31 days, two away, no leave", 0, 31, 2, 0, false, "2"},
        {"method 0, 31 days, two on leave", 0, 31, 0, 2, false, "2"},
        {"method 1, February, none away", 1, 28, 0, 0, false, "0"},
        {"method 1, February, one away", 1, 28, 1, 0, false, "3"},
        {"method 1, 31 days, one away", 1, 31, 1, 0, false, "0"},
        {"method 1, 31 days, two away", 1, 31, 2, 0, false, "1"},
        {"method 2, 31 days, one away", 2, 31, 1, 0, false, "1"},
        {"method 2, 31 days, none away", 2, 31, 0, 0, false, "0"},
        {"method 2, February, one away", 2, 28, 1, 0, false, "1"},
        {"by worked days: 26 less the days eaten", 0, 30, 10, 0, true, "6"},
        {"by worked days: more days eaten than paid", 0, 30, 0, 0, true, "0"},
        {"surplus-day work: only worked days that lose the meal", 1, 30, 2, 2, false, "2", true},
    };
    for (const MealCase &c : cases) {
        SCOPED_TRACE(c.what);
        P01SheetContext context = monthly();
        context.hesapYontemi = c.method;
        context.ayGunSayisi = context.periodDays = c.p;
        context.yemekBedeliVar = true;
        context.yemekGunSayisi = 26;
        context.yemekCalisilanGuneGore = c.byWorkedDays;
        context.artikGunCalismaVar = c.surplusDays;
        P01RowInput row;
        fill(row, c.p, QStringLiteral("x"));
        for (int day = 1; day <= c.away; ++day)
            row.cells[day - 1] = QStringLiteral("G");
        // Starts after the last absence, so with away = 2 and leave = 2 the leave lies on days 3
        // and 4.
        for (int day = c.away + 1; day <= c.away + c.leave; ++day)
            row.cells[day - 1] = QStringLiteral("YI");
        EXPECT_EQ(ComputeP01Row(context, row).yemekGun, dec(c.missing));
    }
}

TEST_F(P01RowCalculationTest, FebruaryEmptiesTheDaysAfterItsLastAndEmptyRowsAreTold)
{
    P01SheetContext context = monthly();
    context.ayGunSayisi = context.periodDays = 28;
    P01RowInput row;
    P01RowFigures figures = ComputeP01Row(context, row);
    // The calculation does not empty cells itself; it names the first day past the month, here 29,
    // from which they are to be cleared.
    EXPECT_EQ(figures.clearFromDay, 29);
    EXPECT_EQ(figures.bosGunSayisi, 28);
    // The verdict has three states, and comparing with an engaged optional makes sure that one was
    // given at all. One filled day is enough to turn it to false.
    EXPECT_EQ(figures.empty, std::optional<bool>(true));
    row.cells[0] = QStringLiteral("x");
    EXPECT_EQ(ComputeP01Row(context, row).empty, std::optional<bool>(false));

    // With this flag the calculation gives no verdict, which must stay distinct from "not empty";
    // a caller has to test has_value() before using it.
    context.resmiTatilCalisma = true;
    EXPECT_FALSE(ComputeP01Row(context, row).empty.has_value());
}

TEST_F(P01RowCalculationTest, PartialTimeDaysNeedTheNormalHours)
{
    P01SheetContext context = monthly();
    // A partial-time day cannot be valued with 0 normal hours, so the calculation has to stop with
    // an AppError instead of returning figures.
    context.normalMesai = 0;
    P01RowInput row;
    row.cells[0] = QStringLiteral("DId");
    EXPECT_THROW(ComputeP01Row(context, row), AppError);
}

// A cell yields two numbers: the value of the whole expression and the value of its code alone. In
// "TY+1" the code is worth 0.5 and the expression 1.5, so the hour after the plus does not change
// the day value.
TEST_F(P01RowCalculationTest, CellParser)
{
    const MathParserPuantaj parser(shipped());
    struct CellCase
    {
        const char *text;
        const char *result;
        const char *dayValue;
        // Tells a known code from unknown text. "--" and "abc" are both worth 0, but only the
        // first is a code. The lookup ignores case, as "X" shows.
        bool met;
    };
    const CellCase cases[] = {
        {"x", "1", "1", true},        {"x+2", "3", "1", true},     {"x+1.5", "2.5", "1", true},
        {"TY+1", "1.5", "0.5", true}, {"DIc", "0.5", "0.5", true}, {"G", "0", "0", true},
        {"x-3", "-2", "1", true},     {"--", "0", "0", true},      {"abc", "0", "0", false},
        {"2*(x+1)", "4", "1", true},  {"X", "1", "1", true},
    };
    for (const CellCase &c : cases) {
        SCOPED_TRACE(c.text);
        const P01CellValue value = parser.evaluate(QString::fromUtf8(c.text));
        // Unknown text is no syntax error: "abc" parses and is worth 0. Only an incomplete
        // expression such as the "x+" below counts as malformed.
        EXPECT_FALSE(value.malformed);
        EXPECT_EQ(value.result, dec(c.result));
        EXPECT_EQ(value.dayValue, dec(c.dayValue));
        EXPECT_EQ(value.metCode, c.met);
    }
    EXPECT_TRUE(parser.evaluate(QStringLiteral("x+")).malformed);

    // Two thirds has no finite decimal text, so the expected value is computed with the same
    // decimal division.
    EXPECT_EQ(MathParser2(QStringLiteral("2/3")).value(), dec("2") / dec("3"));
    // A letter counts as 0 and still gives a value, while the doubled operator below gives none.
    // Callers therefore have to tell a ratio of 0 from an unreadable one.
    EXPECT_EQ(MathParser2(QStringLiteral("a/2")).value(), dec("0"));
    EXPECT_FALSE(MathParser2(QStringLiteral("2//3")).has_value());
}

} // namespace
