/*
 * Turns the calculated results of labour items into the rows that the print templates read.
 * BuildMadde6PrintTables empties the tables, then runs one ItemFill per item. That object settles
 * the item's page and the variant's rules once, then writes a summary row, the labelled lines and,
 * where they apply, detail, meal-exemption and pensioner rows. Figures are looked up by column
 * name in the result row, and one that can't be read as a number leaves its cell empty. The items
 * of a build share the set of meal-day counts already printed, so their order decides which one
 * supplies a meal-exemption row.
 */
#include "Madde6PrintTables.h"

#include "Madde6MonthlyStaffPages.h"
#include "Madde6ResultLines.h"

#include "Decimal.h"
#include "MemTable.h"

#include <QSet>

namespace {

// This column links the line tables to the item list. The same constant serves as row key, column
// name and master field, so the three can't drift apart.
const QString kLabourItemId = QStringLiteral("DOSYA_POZ_ID");
constexpr int kLabelLength = 150;

// Counting starts at 1, so numbered("F", 3) gives F1, F2, F3. results() and pensionerRow() build
// their keys in the same way, so the count given here is the highest number they may write.
QStringList numbered(const char *prefix, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QLatin1String(prefix) + QString::number(i);
    return names;
}

// The order matters: indexes 0 to 4 are the meal figures and 5 to 9 the transport figures, in the
// same sequence. periodicFigures() reaches them by offset, and the lines table takes its columns
// from this list.
const QStringList kPeriodicFields = {
    QStringLiteral("YemekGuncelBF"), QStringLiteral("YemekTemelBF"), QStringLiteral("YemekFF"),
    QStringLiteral("YemekMiktar"),   QStringLiteral("YemekTutar"),   QStringLiteral("YolGuncelBF"),
    QStringLiteral("YolTemelBF"),    QStringLiteral("YolFF"),        QStringLiteral("YolMiktar"),
    QStringLiteral("YolTutar")};

// The meal-exemption sheet's figures, each from the monthly result's column
// of the same name unless a source is given; an empty source is a figure the
// fill works out itself.
struct SheetField
{
    const char *name;
    // A null source means the result column has the field's own name, while kWorkedOut marks a
    // field that isn't read from the result at all.
    const char *source = nullptr;
    // True sends the value through currencyOf(), which rounds to four decimals; otherwise it is
    // printed as the result holds it.
    bool currency = false;
};
constexpr const char *kWorkedOut = "";
// Null is tested first because it is the usual case and must not be dereferenced. The check looks
// at the text rather than the pointer, so another empty literal would count as well.
bool isWorkedOut(const SheetField &field)
{
    return field.source && field.source[0] == '\0';
}
// NewMadde6PrintTables() makes one column per entry and mealExemption() fills from the same
// entries, so a figure added here gets both its column and its value.
const QList<SheetField> kMealSheetFields = {
    {"BAZ_ASGARI_TUTAR"},
    {"GUN_ASGARI_TUTAR"},
    // The item's daily meal fee; the result's meal amounts are per month.
    {"YEMBEDEL_GUNLUK", "YEMBEDEL"},
    {"YEMEK_GUN_SAYISI"},
    {"T_YEMISTISNA"},
    {"G_YEMISTISNA"},
    {"T_YI1", kWorkedOut},
    {"G_YI1", kWorkedOut},
    {"T_YI2", kWorkedOut},
    {"G_YI2", kWorkedOut},
    {"T_YI3", kWorkedOut},
    {"G_YI3", kWorkedOut},
    {"T_YI4", kWorkedOut},
    {"G_YI4", kWorkedOut},
    {"T_YI_TOPLAM"},
    {"G_YI_TOPLAM"},
    {"GUNLUK_ISTISNA_TUTARI"},
    {"GUNLUK_YEMEK_UCRETI", nullptr, true},
    {"AYLIK_YEMEK_TUTARI", nullptr, true},
    {"BAZ_ORAN", nullptr, true},
    {"GUN_ORAN", nullptr, true},
    {"T_H", nullptr, true},
    {"G_H", nullptr, true},
    {"KVSKPOran", "T_KISA_VADELI_S_PRIM"},
    {"IssizlikOran", "T_ISVEREN_ISSIZLIK_PRIM"},
    {"MalullukOran", "T_MAL_YAS_OLUM_PRIM"},
    {"GSSPrimOran", "T_GENEL_SAGLIK_S_PRIM"},
    {"KVSKPOran2", "G_KISA_VADELI_S_PRIM"},
    {"IssizlikOran2", "G_ISVEREN_ISSIZLIK_PRIM"},
    {"MalullukOran2", "G_MAL_YAS_OLUM_PRIM"},
    {"GSSPrimOran2", "G_GENEL_SAGLIK_S_PRIM"}};

// The shorter sheet's last field is the one before this.
const char *const kMealSheetEnd = "GUNLUK_YEMEK_UCRETI";

// The premium rates of the meal exemption's parts T_YI1..T_YI4, in order.
const QStringList kExemptionPremiums{
    QStringLiteral("_KISA_VADELI_S_PRIM"), QStringLiteral("_ISVEREN_ISSIZLIK_PRIM"),
    QStringLiteral("_MAL_YAS_OLUM_PRIM"), QStringLiteral("_GENEL_SAGLIK_S_PRIM")};

// The table is handed to the parent, and its object name is the name the templates know it by.
MemTable *newTable(const char *name, const QStringList &columns, QObject *parent)
{
    auto *table = new MemTable(columns, parent);
    table->setObjectName(QLatin1String(name));
    return table;
}

// What the variants print differently.
struct PrintRules
{
    bool subItemKinds = false;        // ALT_KALEM_TIP: overtime days, surplus days, RT hours
    bool pensionerSheet = false;      // the pensioner rows and the summary's deduction
    bool periodicFigures = false;     // the periodic meal and transport figures
    bool currentMealSide = false;     // meal and transport lines show the payment month's amounts
    bool overtimeForAnyStaff = false; // the hourly overtime line whatever the staff kind
    QString hourlyOvertimeCaption;
    // Disabled staff's daily and hourly items print their premium bases
    // and premiums apart, as their own result page shows them.
    bool disabledPremiumBases = false;
    // The meal-exemption sheet ends with GUNLUK_ISTISNA_TUTARI.
    bool shortMealSheet = false;
};

// The initialisers are positional, so a field added to or moved within PrintRules must be followed
// in each return here. V1 alone sets the last two flags; the others leave them at their default of
// false.
PrintRules rulesOf(ServiceVariant variant)
{
    switch (variant) {
    case ServiceVariant::V1:
        return {false, false, false, false, false, QStringLiteral("d- Saatlik Fazla Mesai Ücreti"),
                true,  true};
    case ServiceVariant::V2:
        return {false, false, false, false, false, QStringLiteral("d- Saatlik Fazla Mesai Ücreti")};
    case ServiceVariant::V3:
        return {true, true, true, false, false, QStringLiteral("d- Saatlik Fazla Mesai Ücreti")};
    // V3a leaves the switch for the return below it, which also gives the function a result on
    // every path.
    case ServiceVariant::V3a:
        break;
    }
    return {true, true, true,
            true, true, QStringLiteral("d- Saatlik Fazla Sürelerle Çalışma Ücreti")};
}

// An empty column name is normal input: a line without rates has none, and its rate cells must
// stay empty. A value that isn't a number also gives an empty variant, not zero, so the print can
// tell a missing figure from a real 0.
QVariant decimalOf(const QVariantMap &row, const QString &column)
{
    if (column.isEmpty())
        return {};
    const std::optional<Decimal> number = Decimal::fromVariant(row.value(column));
    return number ? QVariant::fromValue(*number) : QVariant();
}

// A currency field keeps four decimals.
QVariant currency(const QVariant &value)
{
    const std::optional<Decimal> number = Decimal::fromVariant(value);
    return number ? QVariant::fromValue(number->rounded(4)) : QVariant();
}

QVariant currencyOf(const QVariantMap &row, const QString &column)
{
    return currency(row.value(column));
}

// The rate column decides, not the caption or the amount: T_KISA_VADELI_S_PRIM makes a premium
// line, while T_SGK_PRIM_TOPLAM wouldn't because the ending differs. A line without a rate column
// is never a premium.
bool isPremium(const Madde6Line &line)
{
    return line.baseRateColumn.endsWith(QLatin1String("_PRIM"));
}

// Brings the monthly spec into the form of the unit lines, so that lineOf() and isPremium() serve
// both. The order is caption, base amount, current amount, base rate, current rate.
Madde6Line fromMonthly(const MonthlyLine &line)
{
    return {line.caption, line.baseAmount, line.currentAmount, line.baseRate, line.currentRate};
}

// Writes everything one item contributes to the tables. It keeps references to the item, its
// result and the shared set, so it must not outlive them; the caller creates it and runs it within
// one statement.
class ItemFill
{
public:
    ItemFill(const Madde6PrintTables &tables, ServiceVariant variant, const Madde6PrintItem &item,
             const Madde6ItemResult &result, QSet<QString> &printedMealDays)
        : tables_(tables), rules_(rulesOf(variant)), item_(item), result_(result),
          printedMealDays_(printedMealDays),
          page_(Madde6PrintPage(item.unit, item.subItemKind, variant))
    {}

    // The summary row is gathered in a local map and appended at the end, one per item, even when
    // the item has no result. Only monthly items can add a meal-exemption row.
    void run()
    {
        QVariantMap summary{{QStringLiteral("KODU"), item_.code.left(50)},
                            {QStringLiteral("TANIMI"), item_.name.left(250)},
                            {QStringLiteral("BIRIM"), item_.unit.left(50)},
                            {QStringLiteral("ASGARI_UCRET_F_ORAN"), item_.surplusRate}};
        // The column exists for every variant, but only those with a pensioner sheet fill it;
        // elsewhere the cell stays empty.
        if (rules_.pensionerSheet)
            summary.insert(QStringLiteral("TOPLAM_EMEKLI_KESINTI"),
                           currency(item_.pensionerDeduction));
        fillSummary(summary);
        if (page_ == LabourPage::Monthly) {
            mealExemption();
            monthlyLines();
        } else {
            unitLines();
        }
        if (rules_.pensionerSheet && item_.staffType == 2)
            pensionerRow();
        tables_.summary->appendRow(summary);
    }

private:
    const QVariantMap &row() const { return result_.row; }

    // Monthly results carry their own totals and need only be copied under the summary's names.
    // For day and hour items the premium cost has to be added up here, and the meal, transport and
    // exemption cells stay empty.
    void fillSummary(QVariantMap &summary) const
    {
        const Madde6Footer footer = Madde6FooterOf(page_);
        const bool monthly = page_ == LabourPage::Monthly;
        const auto money = [&](const char *field, const QString &column) {
            summary.insert(QLatin1String(field), currencyOf(row(), column));
        };
        for (const char *same : {"BAZ_ASGARI_TUTAR", "GUN_ASGARI_TUTAR", "T_ASGARI_UCRETIN_FAZLASI",
                                 "G_ASGARI_UCRETIN_FAZLASI"})
            money(same, QLatin1String(same));
        if (monthly) {
            // The summary shows the month's meal amount under this name, whereas the meal sheet
            // reads the result's own YEMBEDEL column as the daily fee.
            money("YEMBEDEL", QStringLiteral("T_YEMEK_TUTARI"));
            money("YOLBEDEL", QStringLiteral("T_YOL_TUTARI"));
            money("T_YEMISTISNA", QStringLiteral("T_YEMISTISNA"));
            money("G_YEMISTISNA", QStringLiteral("G_YEMISTISNA"));
            money("T_SGK_PRIM_MALIYET_TOPLAMI", QStringLiteral("T_SGK_PRIM_TOPLAM"));
            money("G_SGK_PRIM_MALIYET_TOPLAMI", QStringLiteral("G_SGK_PRIM_TOPLAM"));
            money("BAZ_BRUT_MALIYET", QStringLiteral("BAZ_BRUT_MALIYET"));
            money("GUN_BRUT_MALIYET", QStringLiteral("GUN_BRUT_MALIYET"));
            money("KESINTI_TUTARI", QStringLiteral("KESINTI_TUTARI"));
        } else {
            // The surplus-day routine names its day total apart.
            const bool surplus = page_ == LabourPage::SurplusDay;
            money("BAZ_BRUT_MALIYET",
                  surplus ? QStringLiteral("T_TOPLAM") : QStringLiteral("T_PRIM_TOPLAM"));
            money("GUN_BRUT_MALIYET",
                  surplus ? QStringLiteral("G_TOPLAM") : QStringLiteral("G_PRIM_TOPLAM"));
            summary.insert(QStringLiteral("T_SGK_PRIM_MALIYET_TOPLAMI"),
                           premiumTotal(QStringLiteral("T")));
            summary.insert(QStringLiteral("G_SGK_PRIM_MALIYET_TOPLAMI"),
                           premiumTotal(QStringLiteral("G")));
            // Day and hour items print a deduction of zero rather than an empty cell, whether or
            // not they have a result.
            summary.insert(QStringLiteral("KESINTI_TUTARI"), QVariant::fromValue(Decimal()));
        }
        money("FIYAT_FARKI_TUTARI", footer.unitColumn);
        // The quantity isn't money, so it skips the rounding to four decimals that the amounts
        // around it get.
        summary.insert(QStringLiteral("MIKTAR"), decimalOf(row(), footer.quantityColumn));
        money("TOPLAM_FIYAT_FARKI", footer.totalColumn);
    }

    // The premium cost is what the item's routine adds into its day or hour
    // total besides the wage, meal and transport: the day and hour routines
    // add the four amounts; the surplus-day routine adds the unemployment
    // lower-bound part too for normal and disabled staff, and only health and
    // short-term for the others. Empty when the item has no result.
    QStringList premiumColumns(const QString &side) const
    {
        QStringList columns = Madde6UnitPremiumCostColumns(side);
        if (page_ != LabourPage::SurplusDay)
            return columns;
        if (item_.staffType == 0 || item_.staffType == 1)
            return columns << side + QStringLiteral("_ISSIZLIK_ALT_SINIR_TUTAR");
        // This replaces the list instead of extending it, and retired staff take this path too.
        // For side T it gives T_GENEL_SAGLIK_TUTAR and T_KISA_VADELI_TUTAR.
        return {side + QStringLiteral("_GENEL_SAGLIK_TUTAR"), side + QStringLiteral("_KISA_VADELI_TUTAR")};
    }

    // One missing part empties the whole total, since a sum of the remaining parts would look
    // complete while being too low. Rounding comes after the addition, so the parts' own rounding
    // errors don't build up.
    QVariant premiumTotal(const QString &side) const
    {
        Decimal total;
        for (const QString &column : premiumColumns(side)) {
            const std::optional<Decimal> part = Decimal::fromVariant(row().value(column));
            if (!part)
                return {};
            total += *part;
        }
        return currency(QVariant::fromValue(total));
    }

    // One row per meal-day count, from the first monthly item that has it.
    void mealExemption()
    {
        // An item without a result leaves before its key is recorded, so it can't block a later
        // item that has figures.
        if (row().isEmpty())
            return;
        const std::optional<Decimal> days =
            Decimal::fromVariant(row().value(QStringLiteral("YEMEK_GUN_SAYISI")));
        // The day count as text is the key. Items with 26, 26 and 22 days give two rows: the
        // second 26 is skipped even if its other figures differ. Results without a readable count
        // share one key and so print at most one row.
        const QString key = days ? days->toString() : QString();
        if (printedMealDays_.contains(key))
            return;
        printedMealDays_.insert(key);
        QVariantMap sheet{{QStringLiteral("SATIRID"), tables_.mealExemption->rowCount() + 1},
                          {kLabourItemId, item_.itemId}};
        for (const SheetField &field : kMealSheetFields) {
            if (rules_.shortMealSheet && field.name == kMealSheetEnd)
                break;
            // These parts have no result column to read; they are worked out after this loop from
            // the exemption and the rates.
            if (isWorkedOut(field))
                continue;
            const QString source = QLatin1String(field.source ? field.source : field.name);
            sheet.insert(QLatin1String(field.name),
                         field.currency ? currencyOf(row(), source) : decimalOf(row(), source));
        }
        // The monthly routine adds these parts into T_YI_TOPLAM and G_YI_TOPLAM
        // without returning them. Disabled staff's total is the short-term part
        // alone, so their parts stay empty.
        if (item_.staffType != 1) {
            // Base side and payment side go through the same steps. The entries of
            // kExemptionPremiums start with their underscore, so side plus entry is already the
            // full column name.
            for (const QLatin1String side : {QLatin1String("T"), QLatin1String("G")}) {
                const std::optional<Decimal> exemption =
                    Decimal::fromVariant(row().value(side + QStringLiteral("_YEMISTISNA")));
                for (int part = 0; part < kExemptionPremiums.size(); ++part) {
                    const std::optional<Decimal> rate =
                        Decimal::fromVariant(row().value(side + kExemptionPremiums[part]));
                    // The rates are percentages. With T_YEMISTISNA 1000 and a health rate of 7.5,
                    // part index 3 writes T_YI4 = 1000 * 7.5 / 100 = 75. If either figure is
                    // missing, the part stays empty.
                    if (exemption && rate)
                        sheet.insert(side + QStringLiteral("_YI%1").arg(part + 1),
                                     QVariant::fromValue((*exemption * *rate / 100).rounded(2)));
                }
            }
        }
        tables_.mealExemption->appendRow(sheet);
    }

    // Gives the cells that the lines and detail tables have in common. DEGER and DEGERORAN hold
    // the base side, DEGER1 and DEGER1ORAN the payment side. The caption is read here, so callers
    // must change it before this call.
    QVariantMap lineOf(const Madde6Line &line) const
    {
        return {{kLabourItemId, item_.itemId},
                {QStringLiteral("TANIM"), line.caption.left(kLabelLength)},
                {QStringLiteral("DEGER"), decimalOf(row(), line.baseColumn)},
                {QStringLiteral("DEGER1"), decimalOf(row(), line.currentColumn)},
                {QStringLiteral("DEGERORAN"), decimalOf(row(), line.baseRateColumn)},
                {QStringLiteral("DEGER1ORAN"), decimalOf(row(), line.currentRateColumn)}};
    }

    // The map is taken by value, so the number isn't written into the caller's copy. Numbering
    // from the row count just before adding keeps SATIRID consecutive within each table.
    void append(MemTable *table, QVariantMap values) const
    {
        values.insert(QStringLiteral("SATIRID"), table->rowCount() + 1);
        table->appendRow(values);
    }

    // The item's result figures on its last line.
    void results(QVariantMap &line, const QStringList &columns) const
    {
        // Position decides the cell: the first column goes to F1, the second to F2. The lines
        // table has F1 to F7, so a caller may pass seven columns at most.
        for (int i = 0; i < columns.size(); ++i)
            line.insert(QStringLiteral("F%1").arg(i + 1), decimalOf(row(), columns[i]));
    }

    // Writes the lines of a day or hour item. The shared line spec is taken first and then cut
    // down or recaptioned for the staff kind, and the item's totals go on the spec's last line.
    void unitLines() const
    {
        if (rules_.disabledPremiumBases && item_.staffType == 1 &&
            (page_ == LabourPage::Daily || page_ == LabourPage::Hourly)) {
            disabledUnitLines();
            return;
        }
        const bool knownStaff = item_.staffType >= 0 && item_.staffType <= 2;
        const bool overtime = knownStaff || rules_.overtimeForAnyStaff;
        LabourPage layout = page_;
        // Where the variant keeps the overtime line to the known staff kinds, other staff use the
        // holiday layout. Lines and footer both follow this local layout, while page_ keeps the
        // item's real page.
        if (layout == LabourPage::Hourly && !overtime)
            layout = LabourPage::HolidayHourly;
        // Staff of another kind print the lines of normal staff without the
        // premiums, under a total without a caption.
        const int staffPage = knownStaff ? Madde6StaffPage(layout, item_.staffType) : 0;
        // Variants that don't know sub-item kinds ask for kind 0, whatever the item has stored.
        const int subItemKind = rules_.subItemKinds ? item_.subItemKind : 0;
        QList<Madde6Line> spec =
            Madde6UnitLines(layout, staffPage, subItemKind, rules_.hourlyOvertimeCaption);
        const Madde6Footer footer = Madde6FooterOf(layout);
        for (int i = 0; i < spec.size(); ++i) {
            // A copy, because the caption may be changed below for this item only.
            Madde6Line line = spec[i];
            // The totals belong to the spec's final index, not to the last line that survives the
            // filters. A filter that dropped that line would drop the totals with it.
            const bool last = i == spec.size() - 1;
            if (!knownStaff && isPremium(line) && layout != LabourPage::SurplusDay)
                continue;
            if (layout == LabourPage::SurplusDay) {
                // The disabled staff's share above the lower limit is the
                // page's own explanation; the sheet has no line for it.
                if (line.baseRateColumn.isEmpty() &&
                    line.baseColumn.endsWith(QLatin1String("ISSIZLIK_ALT_SINIR_TUTAR")))
                    continue;
                // On this page the summary's premium cost for such staff counts only health and
                // short-term, so the other two premium lines are left out to agree with it. The
                // endings carry no side prefix.
                if (!knownStaff &&
                    (line.baseRateColumn.endsWith(QLatin1String("MAL_YAS_OLUM_PRIM")) ||
                     line.baseRateColumn.endsWith(QLatin1String("ISSIZLIK_PRIM"))))
                    continue;
            }
            // The daily overtime line is recognised by its rate column, not by its text, and gets
            // its print caption here.
            if (line.currentRateColumn == QLatin1String("FM_ZAM_ORAN"))
                line.caption = Madde6DailyOvertimeCaption();
            if (last && !knownStaff && layout != LabourPage::SurplusDay)
                line.caption.clear();
            QVariantMap values = lineOf(line);
            if (last)
                results(values, {footer.unitColumn, footer.quantityColumn, footer.totalColumn});
            append(tables_.lines, values);
        }
    }

    // The premiums go to the detail under the 22.5 % line; the premium cost
    // is the four amounts, as on the summary.
    void disabledUnitLines() const
    {
        // The spec is split over two tables: premium lines go to the detail, everything else to
        // the main lines. Both get their item id through lineOf(), which ties the detail to the
        // item.
        const QList<Madde6Line> spec = Madde6DisabledUnitLines(page_);
        const Madde6Footer footer = Madde6FooterOf(page_);
        for (int i = 0; i < spec.size(); ++i) {
            const Madde6Line &line = spec[i];
            QVariantMap values = lineOf(line);
            if (isPremium(line)) {
                // The unemployment premium also has a lower-limit amount. It is printed on the
                // same detail row in the two _ALT cells instead of on a row of its own.
                if (line.baseColumn == QLatin1String("T_ISSIZLIK_TUTAR")) {
                    values.insert(QStringLiteral("DEGER_ALT"),
                                  decimalOf(row(), QStringLiteral("T_ISSIZLIK_ALT_SINIR_TUTAR")));
                    values.insert(QStringLiteral("DEGER1_ALT"),
                                  decimalOf(row(), QStringLiteral("G_ISSIZLIK_ALT_SINIR_TUTAR")));
                }
                append(tables_.detail, values);
                continue;
            }
            // Set on the premium base line alone, so the print can tell where the detail belongs.
            if (line.baseColumn == QLatin1String("T_PRIME_ESAS_KAZANC"))
                values.insert(QStringLiteral("DETAYVAR"), true);
            // Replaces the cells lineOf() has just filled with the added-up premiums. Using
            // premiumTotal() here as well makes this line equal the summary's premium cost.
            if (line.baseColumn == QLatin1String("T_SGK_PRIM_MALIYET_TOPLAMI")) {
                values.insert(QStringLiteral("DEGER"), premiumTotal(QStringLiteral("T")));
                values.insert(QStringLiteral("DEGER1"), premiumTotal(QStringLiteral("G")));
            }
            // Premium lines have already left through the continue above, so the totals are
            // written only if the spec ends with a line that isn't a premium.
            if (i == spec.size() - 1)
                results(values, {footer.unitColumn, footer.quantityColumn, footer.totalColumn});
            append(tables_.lines, values);
        }
    }

    // Monthly counterpart of unitLines(). Staff other than 0, 1 and 2 borrow the lines of normal
    // staff, lose the premium lines and get a total without a caption.
    void monthlyLines() const
    {
        const int kind = item_.staffType;
        const bool knownStaff = kind >= 0 && kind <= 2;
        const QList<MonthlyLine> spec = MonthlyLinesFor(knownStaff ? kind : 0);
        for (int i = 0; i < spec.size(); ++i) {
            Madde6Line line = fromMonthly(spec[i]);
            const bool last = i == spec.size() - 1;
            // Without the current meal side, both amount cells show the base month's figure: for
            // transport, DEGER and DEGER1 are both T_YOL_TUTARI. This has to happen before
            // lineOf() reads the columns.
            if (!rules_.currentMealSide && (line.baseColumn == QLatin1String("T_YEMEK_TUTARI") ||
                                            line.baseColumn == QLatin1String("T_YOL_TUTARI")))
                line.currentColumn = line.baseColumn;
            if (line.baseColumn == QLatin1String("T_ISSIZLIK_ALT_SINIR_TUTAR"))
                continue; // the detail's "k-" line carries the lower limit
            if (isPremium(line) && !knownStaff)
                continue;
            if (last && !knownStaff)
                line.caption.clear();
            QVariantMap values = lineOf(line);
            // Only disabled staff have their premiums moved to the detail; normal and retired
            // staff keep them among the main lines.
            if (kind == 1 && isPremium(line)) {
                if (line.baseColumn == QLatin1String("T_ISSIZLIK_TUTAR")) {
                    values.insert(QStringLiteral("DEGER_ALT"),
                                  decimalOf(row(), QStringLiteral("T_ISSIZLIK_ALT_SINIR_TUTAR")));
                    values.insert(QStringLiteral("DEGER1_ALT"),
                                  decimalOf(row(), QStringLiteral("G_ISSIZLIK_ALT_SINIR_TUTAR")));
                }
                append(tables_.detail, values);
                continue;
            }
            if (kind == 1 && line.baseColumn == QLatin1String("T_PRIME_ESAS_KAZANC"))
                values.insert(QStringLiteral("DETAYVAR"), true);
            if (last)
                totalLine(values);
            append(tables_.lines, values);
        }
    }

    // The order fixes the cells, from F1 for BIRIMFIY to F7 for TOPLAM_FIYAT_FARKI. Reordering the
    // list would print correct figures in the wrong places.
    void totalLine(QVariantMap &values) const
    {
        results(values, {QStringLiteral("BIRIMFIY"), QStringLiteral("FIYAT_FARKI_PER_SAYISI"),
                         QStringLiteral("MADDE6POZ"), QStringLiteral("GUNLUKFIY"),
                         QStringLiteral("FFKESINTI_GUN"), QStringLiteral("KESINTI_TUTARI"),
                         QStringLiteral("TOPLAM_FIYAT_FARKI")});
        for (const char *same :
             {"GUNLUK_ISTISNA_TUTARI", "ISTISNAYA_ESAS_GUN", "YEMEK_ISTISNA_TOPLAM"})
            values.insert(QLatin1String(same), decimalOf(row(), QLatin1String(same)));
        if (rules_.periodicFigures)
            periodicFigures(values);
    }

    // A later row of a kind replaces an earlier one; both add to the sum.
    void periodicFigures(QVariantMap &values) const
    {
        // Set before the early return, so the marker is present but empty when the item has no
        // periodic rows. The sum is left unset in that case.
        values.insert(QStringLiteral("YemekYolFFTanim1"), QString());
        if (result_.periodic.isEmpty())
            return;
        Decimal sum;
        for (const QVariantMap &periodic : result_.periodic) {
            // Text that isn't a number gives 0 here and is skipped like any other unknown kind.
            const int kind = periodic.value(QStringLiteral("YARDIM_TIP")).toInt();
            if (kind != 1 && kind != 2)
                continue;
            // The kind's five fields run current fee, base fee, difference,
            // quantity, amount.
            const QStringList sources{QStringLiteral("GUNCELBF"), QStringLiteral("TEMELBF"),
                                      QStringLiteral("FIYAT_FARKI"), QStringLiteral("MIKTAR"),
                                      QStringLiteral("TOPLAM_TUTAR")};
            // Kind 1 starts at the meal fields, kind 2 at the transport fields. For kind 2 the
            // quantity is at 5 + 3 = 8, which is YolMiktar.
            const int first = kind == 1 ? 0 : 5;
            for (int k = 0; k < sources.size(); ++k)
                values.insert(kPeriodicFields[first + k], currencyOf(periodic, sources[k]));
            // Each amount is rounded before it is added, as it is for its own cell. Meal rows of
            // 10 and 15 and a transport row of 20 leave YemekTutar at 15 and YolTutar at 20, while
            // YemekYolFF becomes 45.
            if (const auto amount =
                    Decimal::fromVariant(periodic.value(QStringLiteral("TOPLAM_TUTAR"))))
                sum += amount->rounded(4);
        }
        values.insert(QStringLiteral("YemekYolFF"), QVariant::fromValue(sum));
        // Only a sum above zero sets the marker; a zero or negative one prints its figure with the
        // marker empty.
        values.insert(QStringLiteral("YemekYolFFTanim1"),
                      sum > Decimal() ? QStringLiteral("FFVar") : QString());
    }

    // The retired staff's deduction: the payment month's wage figures the
    // pensioner page lists before its deduction rate, and the deduction.
    void pensionerRow() const
    {
        const bool monthly = page_ == LabourPage::Monthly;
        // A monthly item has a separate pensioner form of its calculation, while a day or hour
        // item has the deduction in its ordinary result row.
        const QVariantMap &source = monthly ? result_.pensionerRow : row();
        // The overtime line's caption does not print; its column does.
        const QList<Madde6Line> spec =
            Madde6PensionerLines(page_, item_.subItemKind, rules_.hourlyOvertimeCaption);
        // BIRIMTIP is 1 for month, 2 for both day pages and 3 for both hour pages.
        QVariantMap values{
            {kLabourItemId, item_.itemId},
            {QStringLiteral("BIRIMTIP"),
             monthly ? 1 : (page_ == LabourPage::Daily || page_ == LabourPage::SurplusDay ? 2 : 3)},
            {QStringLiteral("TANIM"),
             QString(item_.code + QStringLiteral(" - ") + item_.name).left(kLabelLength)}};
        if (page_ == LabourPage::Daily || page_ == LabourPage::SurplusDay)
            values.insert(QStringLiteral("ALT_KALEM_TIP"), item_.subItemKind);
        int f = 0;
        for (const Madde6Line &line : spec) {
            // The deduction ends the numbered wage figures and is stored under its own name below.
            // The table has F1 to F8, so at most eight lines may come before it.
            if (line.currentColumn == QLatin1String("EMEKLI_KESINTISI"))
                break;
            values.insert(QStringLiteral("F%1").arg(++f), decimalOf(source, line.currentColumn));
        }
        // Every daily row keeps its overtime wage, not only kind 7's.
        if (page_ == LabourPage::Daily)
            values.insert(QStringLiteral("F4"), decimalOf(source, QStringLiteral("G_UCRET")));
        QStringList same{QStringLiteral("EMEKLI_KESINTISI"), QStringLiteral("EMEKLI_KESINTI_SAYI"),
                         QStringLiteral("TOPLAM_EMEKLI_KESINTI")};
        if (monthly)
            same << QStringLiteral("EMEKLI_A") << QStringLiteral("EMEKLI_EKSIK_KESINTI_SAYI")
                 << QStringLiteral("EMEKLI_B");
        for (const QString &column : same)
            values.insert(column, decimalOf(source, column));
        // The monthly routine takes the day's deduction off the missing days
        // without returning it.
        if (monthly) {
            // A month counts as 30 days here, so a deduction of 3000 gives 100 a day, rounded to
            // two decimals. Without a deduction the cell stays empty.
            if (const std::optional<Decimal> deduction =
                    Decimal::fromVariant(source.value(QStringLiteral("EMEKLI_KESINTISI"))))
                values.insert(QStringLiteral("EMEKLI_GUNLUK_KESINTI"),
                              QVariant::fromValue((*deduction / 30).rounded(2)));
        }
        values.insert(QStringLiteral("O1"),
                      decimalOf(source, QStringLiteral("G_ASGARI_UCRET_F_ORAN")));
        // The rate cells shift with the unit: EMEKLI_PRIM_ORANI is O3 on a monthly row but O2 on a
        // day or hour row, where O3 stays empty.
        if (monthly) {
            values.insert(QStringLiteral("O2"),
                          decimalOf(source, QStringLiteral("G_PRIMORAN_TOP")));
            values.insert(QStringLiteral("O3"),
                          decimalOf(source, QStringLiteral("EMEKLI_PRIM_ORANI")));
        } else {
            values.insert(QStringLiteral("O2"),
                          decimalOf(source, QStringLiteral("EMEKLI_PRIM_ORANI")));
        }
        append(tables_.pensioner, values);
    }

    const Madde6PrintTables &tables_;
    const PrintRules rules_;
    const Madde6PrintItem &item_;
    const Madde6ItemResult &result_;
    // Owned by BuildMadde6PrintTables() and shared by the items of one build, which is how a later
    // item knows that its day count is already on the sheet.
    QSet<QString> &printedMealDays_;
    LabourPage page_;
};

} // namespace

// Const because the pointers stay the same and only the tables behind them change. They are used
// without a null check, so the struct must come from NewMadde6PrintTables().
void Madde6PrintTables::clear() const
{
    for (MemTable *table : {lines, detail, mealExemption, summary, pensioner})
        table->clear();
}

// The column names here are the keys the fill methods write, so a key renamed on one side must be
// renamed on the other.
Madde6PrintTables NewMadde6PrintTables(QObject *parent)
{
    const QStringList sides{QStringLiteral("DEGER"), QStringLiteral("DEGER1"),
                            QStringLiteral("DEGERORAN"), QStringLiteral("DEGER1ORAN")};
    const QStringList head{QStringLiteral("SATIRID"), kLabourItemId, QStringLiteral("TANIM")};
    Madde6PrintTables tables;
    tables.lines = newTable("M_Madde8Print",
                            head + sides + numbered("F", 7) +
                                QStringList{QStringLiteral("DETAYVAR"),
                                            QStringLiteral("GUNLUK_ISTISNA_TUTARI"),
                                            QStringLiteral("ISTISNAYA_ESAS_GUN"),
                                            QStringLiteral("YEMEK_ISTISNA_TOPLAM"),
                                            QStringLiteral("YemekYolFFTanim1")} +
                                kPeriodicFields + QStringList{QStringLiteral("YemekYolFF")},
                            parent);
    tables.detail =
        newTable("M_Madde8PrintDetay",
                 head + QStringList{QStringLiteral("DEGER_ALT"), QStringLiteral("DEGER1_ALT")} +
                     sides + numbered("F", 7),
                 parent);
    QStringList sheet{QStringLiteral("SATIRID"), kLabourItemId};
    // Columns take the name the sheet prints, not the source: the result's YEMBEDEL appears as
    // YEMBEDEL_GUNLUK.
    for (const SheetField &field : kMealSheetFields)
        sheet << QLatin1String(field.name);
    tables.mealExemption = newTable("M_Madde6GunlukYemekIstisna", sheet, parent);
    // One row per item, identified by KODU, with neither a row number nor an item id.
    tables.summary = newTable("mMadde6FFIcmal",
                              {QStringLiteral("KODU"),
                               QStringLiteral("TANIMI"),
                               QStringLiteral("BIRIM"),
                               QStringLiteral("ASGARI_UCRET_F_ORAN"),
                               QStringLiteral("BAZ_ASGARI_TUTAR"),
                               QStringLiteral("GUN_ASGARI_TUTAR"),
                               QStringLiteral("T_ASGARI_UCRETIN_FAZLASI"),
                               QStringLiteral("G_ASGARI_UCRETIN_FAZLASI"),
                               QStringLiteral("YEMBEDEL"),
                               QStringLiteral("YOLBEDEL"),
                               QStringLiteral("T_YEMISTISNA"),
                               QStringLiteral("G_YEMISTISNA"),
                               QStringLiteral("T_SGK_PRIM_MALIYET_TOPLAMI"),
                               QStringLiteral("G_SGK_PRIM_MALIYET_TOPLAMI"),
                               QStringLiteral("BAZ_BRUT_MALIYET"),
                               QStringLiteral("GUN_BRUT_MALIYET"),
                               QStringLiteral("FIYAT_FARKI_TUTARI"),
                               QStringLiteral("MIKTAR"),
                               QStringLiteral("KESINTI_TUTARI"),
                               QStringLiteral("TOPLAM_FIYAT_FARKI"),
                               QStringLiteral("TOPLAM_EMEKLI_KESINTI")},
                              parent);
    tables.pensioner = newTable(
        "mEmekliKesintiPrint",
        QStringList{QStringLiteral("SATIRID"), kLabourItemId, QStringLiteral("BIRIMTIP"),
                    QStringLiteral("ALT_KALEM_TIP"), QStringLiteral("TANIM")} +
            numbered("F", 8) +
            QStringList{QStringLiteral("EMEKLI_KESINTISI"), QStringLiteral("EMEKLI_KESINTI_SAYI"),
                        QStringLiteral("EMEKLI_A"), QStringLiteral("EMEKLI_GUNLUK_KESINTI"),
                        QStringLiteral("EMEKLI_EKSIK_KESINTI_SAYI"), QStringLiteral("EMEKLI_B"),
                        QStringLiteral("TOPLAM_EMEKLI_KESINTI")} +
            numbered("O", 3),
        parent);
    // The summary is left out because it has no DOSYA_POZ_ID column to be linked by.
    for (MemTable *detail : {tables.lines, tables.detail, tables.mealExemption, tables.pensioner})
        detail->setMasterField(kLabourItemId);
    return tables;
}

// Kind 8 counts only with the day unit and kind 9 only with the hour fallback. "Gün" with kind 9
// is an ordinary daily item, and "Ay" is monthly whatever the kind. The comparison is
// case-sensitive, so "ay" would end up as hourly.
LabourPage Madde6PrintPage(const QString &unit, int subItemKind, ServiceVariant variant)
{
    const bool subItemKinds = !EarlyServiceVariant(variant);
    if (unit == QLatin1String("Ay"))
        return LabourPage::Monthly;
    // The ü is outside ASCII, so this text needs QStringLiteral; QLatin1String would read its
    // UTF-8 bytes as two separate characters.
    if (unit == QStringLiteral("Gün"))
        return subItemKinds && subItemKind == 8 ? LabourPage::SurplusDay : LabourPage::Daily;
    return subItemKinds && subItemKind == 9 ? LabourPage::HolidayHourly : LabourPage::Hourly;
}

void BuildMadde6PrintTables(const Madde6PrintTables &tables, ServiceVariant variant,
                            const QList<Madde6PrintItem> &items,
                            const QHash<int, Madde6ItemResult> &results)
{
    // Clearing first lets the row numbers, which are taken from the row counts, start again at 1
    // on each build.
    tables.clear();
    QSet<QString> printedMealDays;
    for (const Madde6PrintItem &item : items) {
        // An item id missing from the hash gives a default result with empty maps, so the item
        // still prints its captions and summary row. The local copy also keeps the reference
        // inside ItemFill valid while it runs.
        const Madde6ItemResult result = results.value(item.itemId);
        ItemFill(tables, variant, item, result, printedMealDays).run();
    }
}
