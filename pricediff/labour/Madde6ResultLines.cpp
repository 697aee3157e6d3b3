/*
 * Describes the lines of the Madde 6 result pages as captions paired with result column names, and
 * fills a line table from a routine's result row. The builders hold no state and read no values:
 * they return Madde6Line lists, and FillMadde6Lines looks the names up later. An empty column name
 * therefore means a blank cell, and a column the result lacks is blank too, except the premium
 * cost, which is summed from its parts. Madde6StaffPage supplies the page number that
 * Madde6UnitLines takes to choose between the staff kinds.
 */
#include "Madde6ResultLines.h"

#include "MemTable.h"
#include "NumberDisplay.h"

namespace {

const QString kMinimumWage = QStringLiteral("a- Io & In (İşçilikle ilgili  asgari ücret)");

// A line of both months whose columns are the T_ and G_ forms of one name.
Madde6Line both(const QString &caption, const QString &column, bool withRate = false,
                const QString &rate = {})
{
    // The caller passes the bare stem: "BIRIM_UCRET" becomes T_BIRIM_UCRET for the tender month
    // and G_BIRIM_UCRET for the payment month. A column without this prefix pair can't go through
    // here and has to be spelled out as a Madde6Line.
    Madde6Line line{caption, QStringLiteral("T_") + column, QStringLiteral("G_") + column, {}, {}};
    // The flag keeps both rate names empty on a line without a percentage; prefixing an empty stem
    // would leave the non-empty names "T_" and "G_".
    if (withRate) {
        line.baseRateColumn = QStringLiteral("T_") + rate;
        line.currentRateColumn = QStringLiteral("G_") + rate;
    }
    return line;
}

// An amount line with its percentage beside it: kGss with kGssRate gives T_GENEL_SAGLIK_TUTAR and
// T_GENEL_SAGLIK_S_PRIM, and the G_ pair for the payment month.
Madde6Line premium(const QString &caption, const QString &amount, const QString &rate)
{
    return both(caption, amount, true, rate);
}

// A payment-month line for the pensioner pages. The column name is taken whole, without a prefix
// added, because some of those columns start with G_ and others, such as EMEKLI_KESINTISI, don't.
// The base columns stay empty, so the tender-month cells are blank.
Madde6Line current(const QString &caption, const QString &column, const QString &rate = {})
{
    return {caption, {}, column, {}, rate};
}

// The first lines of every unit: the minimum wage and its raised form.
QList<Madde6Line> wageLines()
{
    // The minimum wage is spelled out because its columns are told apart by BAZ_ and GUN_, not by
    // the T_ and G_ that both() would add.
    return {{kMinimumWage,
             QStringLiteral("BAZ_ASGARI_TUTAR"),
             QStringLiteral("GUN_ASGARI_TUTAR"),
             {},
             {}},
            both(QStringLiteral("b- Asgari Ücretin % Fazlası\t"),
                 QStringLiteral("ASGARI_UCRETIN_FAZLASI"), true,
                 QStringLiteral("ASGARI_UCRET_F_ORAN"))};
}

// Premium column stems without the month prefix. The premium lines and
// Madde6UnitPremiumCostColumns share the amount stems, so the cost is summed from the same columns
// the lines show; a stem changed here changes both.
const QString kMyo = QStringLiteral("MAL_YAS_OLUM_TUTAR");
const QString kMyoRate = QStringLiteral("MAL_YAS_OLUM_PRIM");
const QString kGss = QStringLiteral("GENEL_SAGLIK_TUTAR");
const QString kGssRate = QStringLiteral("GENEL_SAGLIK_S_PRIM");
const QString kShort = QStringLiteral("KISA_VADELI_TUTAR");
const QString kShortRate = QStringLiteral("KISA_VADELI_S_PRIM");
const QString kUnemployment = QStringLiteral("ISSIZLIK_TUTAR");
const QString kUnemploymentRate = QStringLiteral("ISVEREN_ISSIZLIK_PRIM");

// Retired staff have two premium lines where the others have four, so the letters after the wage
// differ: the total is "f-" for the retired and "h-" otherwise. Both totals read the same
// PRIM_TOPLAM columns.
QList<Madde6Line> dailyLines(bool retired, int subItemKind)
{
    QList<Madde6Line> lines = wageLines();
    lines << both(QStringLiteral("c- Günlük Ücret"), QStringLiteral("BIRIM_UCRET"));
    // Sub-item kind 7 is week-end work, the one daily kind with an overtime wage line.
    if (subItemKind == 7) {
        Madde6Line overtime = both(retired ? QStringLiteral("c- Günlük Fazla Mesai Ücreti")
                                           : Madde6DailyOvertimeCaption(),
                                   QStringLiteral("UCRET"));
        // The surcharge has a single column without a month prefix, so it is set after both(),
        // which would have made T_FM_ZAM_ORAN and G_FM_ZAM_ORAN of it. The same percentage thus
        // stands beside both months' wages.
        overtime.baseRateColumn = overtime.currentRateColumn = QStringLiteral("FM_ZAM_ORAN");
        lines << overtime;
    }
    if (retired)
        return lines << premium(QStringLiteral("d- Sosyal Güvenlik Destek Primi"), kGss, kGssRate)
                     << premium(QStringLiteral("e- Kısa Vadeli Sigorta Risk Prim Oranı"), kShort,
                                kShortRate)
                     << both(QStringLiteral("f- Toplam"), QStringLiteral("PRIM_TOPLAM"));
    return lines << premium(QStringLiteral("d- Malülük Yaşlılık Ölüm Sig. Primi"), kMyo, kMyoRate)
                 << premium(QStringLiteral("e- Genel Sağlık ve Sigorta Primi"), kGss, kGssRate)
                 << premium(QStringLiteral("f- Kısa Vadeli Sigorta Risk Prim Oranı"), kShort,
                            kShortRate)
                 << premium(QStringLiteral("g- İşveren İşsizlik Primi"), kUnemployment,
                            kUnemploymentRate)
                 << both(QStringLiteral("h- Toplam"), QStringLiteral("PRIM_TOPLAM"));
}

// Serves both hourly units. The letters from "e-" on are fixed: the overtime line brings its own
// "d-" inside hourlyCaption, and without that line the list goes from "c-" straight to "e-" and
// nothing is relettered.
QList<Madde6Line> hourlyLines(bool retired, bool overtime, const QString &hourlyCaption)
{
    QList<Madde6Line> lines = wageLines();
    lines << both(QStringLiteral("c- Saatlik Ücret"), QStringLiteral("BIRIM_UCRET"));
    // The caption comes from the caller because the item decides which kind of overtime it is; the
    // column is UCRET for either kind.
    if (overtime)
        lines << both(hourlyCaption, QStringLiteral("UCRET"));
    if (retired)
        return lines << premium(QStringLiteral("e- Sosyal Güvenlik Destek Primi"), kGss, kGssRate)
                     << premium(QStringLiteral("f- Kısa Vadeli Sigorta Risk Prim Oranı"), kShort,
                                kShortRate)
                     << both(QStringLiteral("g- Toplam"), QStringLiteral("PRIM_TOPLAM"));
    return lines << premium(QStringLiteral("e- Malülük Yaşlılık Ölüm Sig. Primi"), kMyo, kMyoRate)
                 << premium(QStringLiteral("f- Genel Sağlık ve Sigorta Primi"), kGss, kGssRate)
                 << premium(QStringLiteral("g- Kısa Vadeli Sigorta Risk Prim Oranı"), kShort,
                            kShortRate)
                 << premium(QStringLiteral("h- İşveren İşsizlik Primi"), kUnemployment,
                            kUnemploymentRate)
                 << both(QStringLiteral("ı- Toplam"), QStringLiteral("PRIM_TOPLAM"));
}

// Staff page 0 normal, 1 disabled, 2 retired.
QList<Madde6Line> surplusDayLines(int staffPage)
{
    // Page numbers equal the staff types here, unlike on the daily and hourly pages, where page 1
    // means retired.
    const bool disabled = staffPage == 1;
    const bool retired = staffPage == 2;
    QList<Madde6Line> lines = wageLines();
    // The meal and travel totals have one column without a month prefix, so both months name the
    // same column and show the same amount. Passing them through both() would ask for
    // T_YEMEK_TUTARI, a different column.
    lines << both(QStringLiteral("c- Günlük Ücret"), QStringLiteral("GUN_UCRETI"))
          << both(QStringLiteral("d- Prime Esas Günlük Ücret Toplamı"),
                  QStringLiteral("PRIME_GUN_UCRETI"))
          << Madde6Line{QStringLiteral("e- Yemek Bedeli Toplamı"),
                        QStringLiteral("YEMEK_TUTARI"),
                        QStringLiteral("YEMEK_TUTARI"),
                        {},
                        {}}
          << Madde6Line{QStringLiteral("f- Yol Bedeli Toplamı"),
                        QStringLiteral("YOL_TUTARI"),
                        QStringLiteral("YOL_TUTARI"),
                        {},
                        {}}
          << both(QStringLiteral("g-Yemek Prim İstisna Tutarı Toplamı"),
                  QStringLiteral("YEMISTISNA"))
          << both(QStringLiteral("h- Prime Esas Toplam Kazanç"), QStringLiteral("PRIME_ESAS"));
    // Disabled staff see the premium base split into two further lines. Madde6UnitPages finds the
    // second one by its column T_PRIME_ESAS_USTU to give it another caption, so renaming that stem
    // here must be matched there.
    if (disabled)
        lines << both(QStringLiteral("h1- %2 Prime Esas Toplam Kazanç"),
                      QStringLiteral("ALT_SINIR_KISMI"))
              << both(QStringLiteral("h2- %22,5 Prime Esas Toplam Kazanç"),
                      QStringLiteral("PRIME_ESAS_USTU"));
    // A heading: with all four columns empty, FillMadde6Lines writes the caption and leaves the
    // cells blank. The numbered premium lines that follow belong under it.
    lines << Madde6Line{QStringLiteral("ı- SGK İşveren Maliyeti"), {}, {}, {}, {}};
    if (retired) {
        lines << premium(QStringLiteral("ı1- Sosyal Güvenlik Destek Primi"), kGss, kGssRate)
              << premium(QStringLiteral("ı2- Kısa Vadeli Sigorta Risk Prim Oranı"), kShort,
                         kShortRate);
    } else {
        // Health insurance comes before the old-age premium here, the reverse of the daily and
        // hourly lists, so the captions' numbers and the stems have to be moved together.
        lines << premium(QStringLiteral("ı1- Genel Sağlık ve Sigorta Primi"), kGss, kGssRate)
              << premium(QStringLiteral("ı2- Malülük Yaşlılık Ölüm Sig. Primi"), kMyo, kMyoRate)
              << premium(QStringLiteral("ı3- Kısa Vadeli Sigorta Risk Prim Oranı"), kShort,
                         kShortRate)
              << premium(QStringLiteral("ı4- İşveren İşsizlik Primi"), kUnemployment,
                         kUnemploymentRate);
        // Disabled staff pay unemployment on the minimum-wage share apart,
        // which the total holds; the line shows where it comes from.
        if (disabled)
            lines << both(QStringLiteral("ı5- İşveren İşsizlik Primi (%2 Prime Esas)"),
                          QStringLiteral("ISSIZLIK_ALT_SINIR_TUTAR"));
    }
    // The closing lines are the same for the three staff kinds, so they are added after the
    // branches; "i-" follows the heading's "ı-", which is a separate letter.
    return lines << both(QStringLiteral("i- Artık Gün Toplam Maliyeti"), QStringLiteral("TOPLAM"))
                 << both(QStringLiteral("j- Artık Gün Birim Fiyatı"),
                         QStringLiteral("BIRIM_FIYAT"));
}

} // namespace

// Pages other than Daily get the hourly wording, so both hourly units can be passed. The columns
// are the same for daily and hourly items except for the premium cost line, which the hourly list
// has in addition.
QList<Madde6Line> Madde6DisabledUnitLines(LabourPage page)
{
    const bool daily = page == LabourPage::Daily;
    QList<Madde6Line> lines = wageLines();
    // The hourly caption states how the parts relate: with a wage of 100 on line c and 30 on line
    // d, line e is 70. Nothing is subtracted here; the amounts are read from their own columns.
    lines << both(daily ? QStringLiteral("c- Günlük Ücret") : QStringLiteral("c- Saatlik Ücret"),
                  QStringLiteral("BIRIM_UCRET"))
          << both(daily ? QStringLiteral("d- %2 Prime Esas Kazanç Günlük Ücret")
                        : QStringLiteral("d- %2 Prime Esas Kazanç"),
                  QStringLiteral("PRIME_ESAS_KAZANC_AZ"))
          << both(daily ? QStringLiteral("e- %22,5 Prime Esas Kazanç Günlük Ücret")
                        : QStringLiteral("e- %22,5 Prime Esas Kazanç (c-d)"),
                  QStringLiteral("PRIME_ESAS_KAZANC"))
          << premium(QStringLiteral("f- Malülük Yaşlılık Ölüm Sig. Primi"), kMyo, kMyoRate)
          << premium(QStringLiteral("g- Genel Sağlık ve Sigorta Primi"), kGss, kGssRate)
          << premium(QStringLiteral("h- Kısa Vadeli Sigorta Risk Prim Oranı"), kShort, kShortRate)
          << premium(QStringLiteral("ı- İşveren İşsizlik Primi"), kUnemployment,
                     kUnemploymentRate);
    // The daily list leaves this line out but keeps "j-" for its total, so its letters go from
    // "ı-" to "j-". When the result has no such column, FillMadde6Lines adds the four premiums up
    // instead.
    if (!daily)
        lines << both(QStringLiteral("i- SGK Prim Maliyeti Toplamı"),
                      QStringLiteral("SGK_PRIM_MALIYET_TOPLAMI"));
    return lines << both(daily ? QStringLiteral("j- Toplam Brüt Maliyet") : QStringLiteral("j- Toplam"),
                         QStringLiteral("PRIM_TOPLAM"));
}

QStringList Madde6UnitPremiumCostColumns(const QString &side)
{
    // For side "T" this gives T_KISA_VADELI_TUTAR, T_ISSIZLIK_TUTAR, T_MAL_YAS_OLUM_TUTAR and
    // T_GENEL_SAGLIK_TUTAR. The side comes without its underscore, which is added here.
    QStringList columns;
    for (const QString &amount : {kShort, kUnemployment, kMyo, kGss})
        columns << side + QLatin1Char('_') + amount;
    return columns;
}

QString Madde6DailyOvertimeCaption()
{
    return QStringLiteral("c1- Günlük Fazla Mesai Ücreti");
}

int Madde6StaffPage(LabourPage page, int staffType)
{
    // An unknown staff type gives -1 before the page is looked at, so callers have to test for a
    // negative number before using it as a tab index.
    if (staffType < 0 || staffType > 2)
        return -1;
    if (page == LabourPage::Monthly || page == LabourPage::SurplusDay)
        return staffType;
    // Shared pages: staff types 0 and 1 give page 0 and type 2 gives page 1. A disabled item (1)
    // is thus on page 0 when daily but on page 1 when surplus-day.
    return staffType == 2 ? 1 : 0;
}

// staffPage is read in the numbering of the given page: 0 to 2 for surplus days, 0 or 1 for the
// daily and hourly units. A retired page numbered 2 would get the normal lines on a daily page, so
// a caller with three pages has to turn it into 1 first.
QList<Madde6Line> Madde6UnitLines(LabourPage page, int staffPage, int subItemKind,
                                  const QString &hourlyCaption)
{
    switch (page) {
    case LabourPage::Daily:
        return dailyLines(staffPage == 1, subItemKind);
    case LabourPage::SurplusDay:
        return surplusDayLines(staffPage);
    case LabourPage::Hourly:
        // Kind 9 is holiday work. It reaches the plain hourly page when the item has no holiday
        // page of its own, and has no overtime line there either.
        return hourlyLines(staffPage == 1, subItemKind != 9, hourlyCaption);
    case LabourPage::HolidayHourly:
        return hourlyLines(staffPage == 1, false, hourlyCaption);
    case LabourPage::Monthly:
        break;
    }
    // Monthly items get an empty list, as their page shows its own result.
    return {};
}

QList<Madde6Line> Madde6PensionerLines(LabourPage page, int subItemKind,
                                       const QString &hourlyShortCaption)
{
    // The captions here have no letters, so lines can be left out without renumbering. The minimum
    // wage column has no G_ prefix, while the raised wage and its rate do.
    QList<Madde6Line> lines{
        current(QStringLiteral("Asgari Ücret"), QStringLiteral("GUN_ASGARI_TUTAR")),
        current(QStringLiteral("Asgari Ücretin % Fazlası"),
                QStringLiteral("G_ASGARI_UCRETIN_FAZLASI"),
                QStringLiteral("G_ASGARI_UCRET_F_ORAN"))};
    // The deduction line is common to all the units; each places it just before the count of
    // persons, days or hours it is multiplied by.
    const Madde6Line rate =
        current(QStringLiteral("Emekli Prim Kesintisi"), QStringLiteral("EMEKLI_KESINTISI"),
                QStringLiteral("EMEKLI_PRIM_ORANI"));
    const Madde6Line total = current(QStringLiteral("Toplam Emekli Prim Kesintisi"),
                                     QStringLiteral("TOPLAM_EMEKLI_KESINTI"));
    // Monthly, daily and surplus-day items return inside the switch. The two hourly units leave it
    // and are completed below, since they differ by a single line.
    switch (page) {
    case LabourPage::Monthly:
        // Monthly items alone split the deduction into A, the deducted amount, and B, the amount
        // for the days without deduction. Their last line reads the same column as `total` but its
        // caption names the sum: 500 for A and 50 for B stand for 450.
        return lines << current(QStringLiteral("Yemek Bedeli"), QStringLiteral("G_YEMEK_TUTARI"))
                     << current(QStringLiteral("Yol Bedeli"), QStringLiteral("G_YOL_TUTARI"))
                     << current(QStringLiteral("Yemek İstisna Tutarı"),
                                QStringLiteral("G_YEMISTISNA"))
                     << current(QStringLiteral("SGK Primine Esas Yemek Ücreti"),
                                QStringLiteral("G_YEMEKUCRET"))
                     << current(QStringLiteral("Toplam"), QStringLiteral("G_ARATOPLAM"))
                     << current(QStringLiteral("SGK İşveren Payı Matrahı"), QStringLiteral("G_H"),
                                QStringLiteral("G_PRIMORAN_TOP"))
                     << rate
                     << current(QStringLiteral("Kesintiye Esas Kişi Sayısı"),
                                QStringLiteral("EMEKLI_KESINTI_SAYI"))
                     << current(QStringLiteral("A- Kesinti Tutarı"), QStringLiteral("EMEKLI_A"))
                     << current(QStringLiteral("Kesinti Yapılmayacak Gün Sayısı"),
                                QStringLiteral("EMEKLI_EKSIK_KESINTI_SAYI"))
                     << current(QStringLiteral("B- Kesinti Yapılmayacak Günlerin Tutarı"),
                                QStringLiteral("EMEKLI_B"))
                     << current(QStringLiteral("Toplam Emekli Prim Kesintisi (A - B)"),
                                QStringLiteral("TOPLAM_EMEKLI_KESINTI"));
    case LabourPage::Daily:
        lines << current(QStringLiteral("Günlük Ücret"), QStringLiteral("G_BIRIM_UCRET"));
        // The same week-end kind as on the unit pages, with the surcharge as the line's rate.
        if (subItemKind == 7)
            lines << current(QStringLiteral("Günlük Fazla Mesai Ücreti"), QStringLiteral("G_UCRET"),
                             QStringLiteral("FM_ZAM_ORAN"));
        return lines << rate
                     << current(QStringLiteral("Kesintiye Esas Gün Sayısı"),
                                QStringLiteral("EMEKLI_KESINTI_SAYI"))
                     << total;
    case LabourPage::SurplusDay:
        // Unlike the surplus-day unit page, which shows the meal and travel totals, these lines
        // read the amounts per day.
        return lines << current(QStringLiteral("Günlük Ücret"), QStringLiteral("G_GUN_UCRETI"))
                     << current(QStringLiteral("Günlük Yemek Bedeli"),
                                QStringLiteral("GUNLUK_YEMBEDEL"))
                     << current(QStringLiteral("Günlük Yol Bedeli"),
                                QStringLiteral("GUNLUK_YOLBEDEL"))
                     << current(QStringLiteral("Günlük Yemek İstisna Tutarı"),
                                QStringLiteral("GUNLUK_YEMISTISNA"))
                     << current(QStringLiteral("SGK İşveren Payı Matrahı"),
                                QStringLiteral("SGK_ISVEREN_PAYI_MATRAHI"))
                     << rate
                     << current(QStringLiteral("Kesintiye Esas Gün Sayısı"),
                                QStringLiteral("EMEKLI_KESINTI_SAYI"))
                     << total;
    case LabourPage::Hourly:
    case LabourPage::HolidayHourly:
        break;
    }
    lines << current(QStringLiteral("Saatlik Ücret"), QStringLiteral("G_BIRIM_UCRET"));
    // Both conditions are needed: the holiday page has no overtime line whatever the kind, and the
    // plain hourly page drops it for kind 9.
    if (page == LabourPage::Hourly && subItemKind != 9)
        lines << current(hourlyShortCaption, QStringLiteral("G_UCRET"));
    return lines << rate
                 << current(QStringLiteral("Kesintiye Esas Saat"),
                            QStringLiteral("EMEKLI_KESINTI_SAYI"))
                 << total;
}

// Names the columns of the amounts below the lines. Daily and surplus-day items share one footer
// and both hourly units another; the total is in a different column for months, days and hours, so
// the page must match the routine that filled the result.
Madde6Footer Madde6FooterOf(LabourPage page)
{
    switch (page) {
    case LabourPage::Monthly:
        return {QStringLiteral("Birim Fiyat Farkı"), QStringLiteral("BIRIMFIY"),
                QStringLiteral("Kişi Sayısı"), QStringLiteral("FIYAT_FARKI_PER_SAYISI"),
                QStringLiteral("TOPLAM_FIYAT_FARKI")};
    case LabourPage::Daily:
    case LabourPage::SurplusDay:
        return {QStringLiteral("Günlük Fiyat Farkı"), QStringLiteral("GUNLUKFIY"),
                QStringLiteral("Gün Sayısı"), QStringLiteral("MIKTAR"),
                QStringLiteral("MADDE6POZGUN")};
    case LabourPage::Hourly:
    case LabourPage::HolidayHourly:
        break;
    }
    return {QStringLiteral("Saatlik Fiyat Farkı"), QStringLiteral("SAATLIKFIY"),
            QStringLiteral("Saat"), QStringLiteral("MIKTAR"), QStringLiteral("MADDE6POZSAAT")};
}

MemTable *NewMadde6LinesTable(const QString &objectName, QObject *parent)
{
    // These names are the keys FillMadde6Lines writes its rows with, so the two lists have to stay
    // the same. Each month's rate stands before its value.
    auto *table = new MemTable({QStringLiteral("TANIM"), QStringLiteral("TEMEL_ORAN"),
                                QStringLiteral("TEMEL"), QStringLiteral("GUNCEL_ORAN"),
                                QStringLiteral("GUNCEL")},
                               parent);
    table->setObjectName(objectName);
    table->setColumnTitle(QStringLiteral("TANIM"), QStringLiteral("Açıklama"));
    table->setColumnTitle(QStringLiteral("TEMEL_ORAN"), QStringLiteral("Temel Oran (%)"));
    table->setColumnTitle(QStringLiteral("TEMEL"), QStringLiteral("Temel Değer"));
    table->setColumnTitle(QStringLiteral("GUNCEL_ORAN"), QStringLiteral("Güncel Oran (%)"));
    table->setColumnTitle(QStringLiteral("GUNCEL"), QStringLiteral("Güncel Değer"));
    // Amounts and rates get different masks: the one for amounts has the grouping comma, the one
    // for percentages doesn't.
    for (const char *amount : {"TEMEL", "GUNCEL"})
        table->setDisplayFormat(QLatin1String(amount), numberDisplay(QStringLiteral("0,.00")));
    for (const char *rate : {"TEMEL_ORAN", "GUNCEL_ORAN"})
        table->setDisplayFormat(QLatin1String(rate), numberDisplay(QStringLiteral("0.00")));
    return table;
}

void FillMadde6Lines(MemTable &lines, const QList<Madde6Line> &spec, const MemTable &result)
{
    // Rows are appended below, so the previous item's lines have to go first or the table would
    // grow with each item shown.
    lines.clear();
    // Without a row the columns may still be there, so this is tested apart from the column names;
    // value() then returns blanks and row 0 isn't read.
    const bool hasRow = result.rowCount() > 0;
    // Letter case is ignored, so a column the database returns in lower case still counts as
    // present.
    const auto has = [&](const QString &column) {
        return result.columns().contains(column, Qt::CaseInsensitive);
    };
    // The day and hour routines return no premium-base split: a line they
    // have no column for shows its caption alone, but for the premium cost,
    // which is the sum of its amounts.
    const auto value = [&](const QString &column) -> QVariant {
        // Headings, lines without a rate and the tender-month side of pensioner lines end here
        // with a blank.
        if (!hasRow || column.isEmpty())
            return {};
        // A column the result does have wins over the sum. The suffix test catches the T_ and the
        // G_ form alike.
        if (!has(column) && column.endsWith(QLatin1String("_SGK_PRIM_MALIYET_TOPLAMI"))) {
            Decimal cost;
            // The first letter of the asked column is the side: T_SGK_PRIM_MALIYET_TOPLAMI gives
            // "T", and T_ amounts of 20, 2, 11 and 7 add up to 40.
            for (const QString &amount : Madde6UnitPremiumCostColumns(column.left(1))) {
                const std::optional<Decimal> part =
                    has(amount) ? Decimal::fromVariant(result.value(0, amount)) : std::nullopt;
                // One missing or unreadable amount blanks the whole cost; a sum of the other three
                // would look like a valid but lower figure.
                if (!part)
                    return {};
                cost += *part;
            }
            return QVariant::fromValue(cost);
        }
        if (!has(column))
            return {};
        // A value that doesn't convert to a Decimal stays blank and isn't shown as zero, so a real
        // zero can be told from no value.
        const std::optional<Decimal> number = Decimal::fromVariant(result.value(0, column));
        return number ? QVariant::fromValue(*number) : QVariant();
    };
    // Each line gives one row, in the order of the spec, even when it has no values.
    for (const Madde6Line &line : spec)
        lines.appendRow({{QStringLiteral("TANIM"), line.caption},
                         {QStringLiteral("TEMEL_ORAN"), value(line.baseRateColumn)},
                         {QStringLiteral("TEMEL"), value(line.baseColumn)},
                         {QStringLiteral("GUNCEL_ORAN"), value(line.currentRateColumn)},
                         {QStringLiteral("GUNCEL"), value(line.currentColumn)}});
}
