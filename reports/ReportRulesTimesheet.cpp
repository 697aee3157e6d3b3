/*
 * Builds the filter and the report variables for printing a timesheet. Timesheets reads the
 * sheet's number out of its table name, turns the name into a condition on the report, and then
 * lets kindRules add what is particular to that number: option tags or titles for kinds 1 to 4,
 * and variables for some of the others. Each condition is ANDed to the filter passed in, so a row
 * has to satisfy all of them.
 */
#include "FilterText.h"
#include "ReportRules.h"

using namespace FilterText;
using ReportRules::LeftValue;

namespace {

// 3 for "PUANTAJ_3"; 0 for anything else.
int kindOf(const QString &table)
{
    static const QString prefix = QStringLiteral("PUANTAJ_");
    // toInt needs the whole remainder to be a number, so "PUANTAJ_12_2" gives 0 and not 12.
    return table.startsWith(prefix) ? table.mid(prefix.size()).toInt() : 0;
}

// Builds the option pattern between its two dots: P02 with "FMN" gives %.P02FMN.% when there is
// overtime and %.P02N.% when there is none.
QString overtimeTag(const char *kind, bool overtime, const char *withOvertime)
{
    return OptionMatches(QStringLiteral("%.") + QLatin1String(kind) +
                         QLatin1String(overtime ? withOvertime : "N") + QStringLiteral(".%"));
}

void unitPrices(const ReportValues::TimesheetItem &item, QVariantMap &v)
{
    v.insert(QStringLiteral("MesaiBirimFiyat"), QVariant::fromValue(item.MesaiBirimFiyat));
    v.insert(QStringLiteral("FMNBirimFiyat"), QVariant::fromValue(item.FMNBirimFiyat));
    v.insert(QStringLiteral("FMTBirimFiyat"), QVariant::fromValue(item.FMTBirimFiyat));
}

void staffSheet(const ReportContext &c, FilterBuilder &f, QVariantMap &v)
{
    const ReportValues::TimesheetItem &item = c.values.Item;
    const char *tag = item.FazlaMesaiVar && item.TatilFazlaMesaiVar ? "%.P01FM.%"
                      : item.FazlaMesaiVar                          ? "%.P01FMN.%"
                      : item.TatilFazlaMesaiVar                     ? "%.P01FMT.%"
                                                                    : "%.P01N.%";
    f.andWith(OptionMatches(QLatin1String(tag)));
    const bool hours = item.Birim == QLatin1String("Saat");
    // Titles with Eksik are either required or excluded, never left open. An hourly sheet without
    // yemekYolBedeliVar excludes them whatever ResmiTatilCalisma says.
    if (c.yemekYolBedeliVar || (!item.ResmiTatilCalisma && !hours))
        f.andWith(TitleMatches(QStringLiteral("%Eksik%")));
    else
        f.andWith(TitleNotMatches(QStringLiteral("%Eksik%")));
    if (!hours)
        f.andWith(TitleNotMatches(QStringLiteral("%Saatlik Detay%")));
    v.insert(QStringLiteral("RapFFKesintiVar"), false);
    v.insert(QStringLiteral("RapHTCalismaVar"), item.HaftaTatiliCalisma);
    unitPrices(item, v);
}

void kindRules(const ReportContext &c, int kind, FilterBuilder &f, QVariantMap &v)
{
    const ReportValues::TimesheetItem &item = c.values.Item;
    switch (kind) {
    case 1:
        staffSheet(c, f, v);
        break;
    case 2:
        f.andWith(overtimeTag("P02", item.FazlaMesaiVar, "FMN"));
        unitPrices(item, v);
        break;
    case 3:
        f.andWith(overtimeTag("P03", item.FazlaMesaiVar, "FM"));
        break;
    case 4:
        f.andWith(overtimeTag("P04", item.FazlaMesaiVar, "FM"));
        break;
    case 7:
        // Each name is both the key of the value the screen left and the report variable it fills,
        // so the two must stay spelt alike.
        for (const char *name : {"Puantaj7Toplam", "FazlaMesaiVar", "AzamiMiktar", "Puantaj7Sonuc"})
            v.insert(QLatin1String(name), LeftValue(c, name));
        break;
    case 6:
    case 15:
    case 18:
    case 24:
        v.insert(QStringLiteral("PrmAciklamaGorunsun"), item.AciklamaGorunsun);
        break;
    case 20:
        v.insert(QStringLiteral("P20_AkaryakitKesintiVar"), item.AkaryakitKesintiVar);
        break;
    default:
        break;
    }
}

} // namespace

namespace ReportRules {

void Timesheets(const ReportContext &c, QString &filter, QVariantMap &v)
{
    const QString &table = c.values.PuantajTablo;
    const int kind = kindOf(table);
    FilterBuilder f(filter);
    // The sheets printed in several parts match their number as a prefix,
    // except in the green book's print of every sheet.
    if (!c.values.AllTimesheetsPrint && (kind == 3 || kind == 8 || kind == 10 || kind == 20)) {
        f.andWith(Matches(table + u'%'));
        // The prefix PUANTAJ_20% also reaches this row, so it has to be taken out when the item
        // has no such deduction. The exact match in the last branch does not reach it.
        if (kind == 20 && !c.values.Item.AkaryakitKesintiVar)
            f.andWith(IsNot(QStringLiteral("PUANTAJ_20_YAKIT_KESINTI")));
    } else if (kind == 22 && c.values.PuantajAracFaaliyetRaporu) {
        f.andWith(Is(QStringLiteral("P22-Arac_Faaliyet_Raporu")));
    } else if (kind == 12 && c.values.Item.PuantajSecim == 2) {
        f.andWith(Is(QStringLiteral("PUANTAJ_12_2")));
    } else {
        f.andWith(Is(table));
    }
    // Comes on top of the name condition chosen above and does not replace it.
    if (c.values.PuantajIcmalRaporu)
        f.andWith(PuantajIcmalFallbackFilter());
    kindRules(c, kind, f, v);
    v.insert(QStringLiteral("PuantajTablo"), table);
    filter = f.text();
}

} // namespace ReportRules
