/*
 * Describes the payroll parameter lists as data and loads any of them into a memory table. Each
 * description holds the query, the column and rule for filtering by year, the date columns that
 * make up the period text, and the columns to show. LoadParameterList runs the query and fills in
 * the computed DONEM column, while YearFilter turns the same description into a row filter for a
 * chosen year. A new list therefore mostly needs a new entry in buildLists, not new code.
 */
#include "ParameterLists.h"

#include "DateHelpers.h"
#include "DbHelpers.h"
#include "FieldValue.h"
#include "SqlDataSet.h"

namespace {

// No query returns this column; LoadParameterList adds it to the table and fills it, so a list
// that shows it must give a period start or be the wage list.
const QString kDonem = QStringLiteral("DONEM");
const QString kDonemTitle = QStringLiteral("Dönem");
// The wage list's period is its year and months, not a date range.
const QString kWageList = QStringLiteral("SgUcretler");

// A list of dated periods, each from its start on or before the year.
ParameterList periodList(const QString &name, const QString &caption, const QString &table,
                         QList<ShownColumn> shown)
{
    // The list was passed by value, so putting the period column in front leaves the caller's copy
    // alone. BASTARIH below serves both as year column and as period start, which means a period
    // that began in 2022 is still listed for 2024, whatever its end date.
    shown.prepend({kDonem, kDonemTitle});
    return {name,
            caption,
            QStringLiteral("SELECT * FROM %1 ORDER BY BASTARIH, ID").arg(table),
            QStringLiteral("BASTARIH"),
            YearRule::AtMost,
            QStringLiteral("BASTARIH"),
            QStringLiteral("BITTARIH"),
            shown};
}

// The entries fall into three kinds. Those with a YIL column match the year exactly and, apart
// from the wage list, show no period. Those with dates use them for both filter and period text.
// The AGİ list has no year rule, and its query turns the rows for ESDURUM 0 and 1 into two rate
// columns side by side; a missing one comes out as NULL.
QList<ParameterList> buildLists()
{
    // Shared by the lists whose ORAN is a percentage. The stamp tax entry spells out its own
    // column because its rate is per thousand.
    const ShownColumn rate{QStringLiteral("ORAN"), QStringLiteral("Oran %"), true};
    // The wage query joins the months of a year that have the same floor and ceiling into one row.
    // If months 1 to 6 share one pair of amounts and 7 to 12 another, the year gives two rows,
    // with ILK_AY and SON_AY 1 and 6, then 7 and 12. LoadParameterList reads these aliases by
    // name, so they must not be changed here alone.
    return {
        {kWageList,
         QStringLiteral("SGK Taban ve Tavan Ücretleri"),
         QStringLiteral("SELECT YIL, min(AY) AS ILK_AY, max(AY) AS SON_AY, TABAN, TAVAN "
                        "FROM BORDRO_SG_UCRETLER GROUP BY YIL, TABAN, TAVAN "
                        "ORDER BY YIL, min(AY)"),
         QStringLiteral("YIL"),
         YearRule::Equals,
         {},
         {},
         {{kDonem, kDonemTitle},
          {QStringLiteral("TABAN"), QStringLiteral("Taban Ücret"), true},
          {QStringLiteral("TAVAN"), QStringLiteral("Tavan Ücret"), true}}},
        {QStringLiteral("GvDilimleri"),
         QStringLiteral("Gelir Vergisi Dilimleri"),
         QStringLiteral("SELECT * FROM BORDRO_GV_DILIM_VE_ORANLARI ORDER BY YIL, DILIM, ID"),
         QStringLiteral("YIL"),
         YearRule::Equals,
         {},
         {},
         {{QStringLiteral("YIL"), QStringLiteral("Yıl")},
          {QStringLiteral("ACIKLAMA"), QStringLiteral("Dilim")},
          {QStringLiteral("TUTAR"), QStringLiteral("Alt Sınır"), true},
          rate}},
        {QStringLiteral("DvOranlari"),
         QStringLiteral("Damga Vergisi"),
         QStringLiteral("SELECT * FROM BORDRO_DV_ORANLARI ORDER BY YIL, ID"),
         QStringLiteral("YIL"),
         YearRule::Equals,
         {},
         {},
         {{QStringLiteral("YIL"), QStringLiteral("Yıl")},
          {QStringLiteral("ORAN"), QStringLiteral("Oran ‰")}}},
        {QStringLiteral("SakatlikIndirimleri"),
         QStringLiteral("Engellilik İndirimleri"),
         QStringLiteral("SELECT * FROM BORDRO_SAKATLIK_INDIRIMLERI ORDER BY YIL, DERECE, ID"),
         QStringLiteral("YIL"),
         YearRule::Equals,
         {},
         {},
         {{QStringLiteral("YIL"), QStringLiteral("Yıl")},
          {QStringLiteral("ACIKLAMA"), QStringLiteral("Derece")},
          {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), true}}},
        {QStringLiteral("SgkCocukIstisnasi"),
         QStringLiteral("SGK Çocuk Yardımı İstisnası"),
         QStringLiteral("SELECT * FROM SGK_COCUK_YARDIMI_ISTISNASI ORDER BY TARIH, ID"),
         QStringLiteral("TARIH"),
         YearRule::AtMost,
         QStringLiteral("TARIH"),
         {},
         {{kDonem, QStringLiteral("Tarih")},
          {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
          rate,
          {QStringLiteral("COCUK_SAYISI"), QStringLiteral("Çocuk Sayısı")}}},
        {QStringLiteral("GvCocukIstisnasi"),
         QStringLiteral("GV Çocuk Yardımı İstisnası"),
         QStringLiteral("SELECT * FROM GV_COCUK_YARDIMI_ISTISNASI ORDER BY BAS_TARIH, ID"),
         QStringLiteral("BAS_TARIH"),
         YearRule::Equals,
         QStringLiteral("BAS_TARIH"),
         QStringLiteral("BIT_TARIH"),
         {{kDonem, kDonemTitle},
          {QStringLiteral("KUCUK_COCUK_TUTAR"), QStringLiteral("Küçük Çocuk Tutarı"), true},
          {QStringLiteral("BUYUK_COCUK_TUTAR"), QStringLiteral("Büyük Çocuk Tutarı"), true}}},
        {QStringLiteral("FmZamOranlari"),
         QStringLiteral("Fazla Mesai ve Tatil Zamları"),
         QStringLiteral("SELECT * FROM BORDRO_FM_ZAM_ORANLARI ORDER BY TUR, TARIH, ID"),
         QStringLiteral("TARIH"),
         YearRule::AtMost,
         QStringLiteral("TARIH"),
         {},
         {{kDonem, QStringLiteral("Tarih")},
          {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
          {QStringLiteral("ORAN_FF"), QStringLiteral("Fiyat Farkı Oranı %"), true},
          {QStringLiteral("ORAN_BORDRO"), QStringLiteral("Bordro Oranı %"), true}}},
        periodList(QStringLiteral("KidemTavan"), QStringLiteral("Kıdem Tazminatı Tavanı"),
                   QStringLiteral("BORDRO_KIDEM_TAZMINATI_TAVAN"),
                   {{QStringLiteral("TAVAN"), QStringLiteral("Tavan"), true}}),
        periodList(QStringLiteral("YemekIstisnasiOran"), QStringLiteral("Yemek İstisnası Oranı"),
                   QStringLiteral("BORDRO_YEMEK_ISTISNASI_ORAN"), {rate}),
        periodList(QStringLiteral("YemekIstisnasiTutar"), QStringLiteral("Yemek İstisnası Tutarı"),
                   QStringLiteral("BORDRO_YEMEK_ISTISNASI_TUTAR"),
                   {{QStringLiteral("TUTAR"), QStringLiteral("Günlük Tutar"), true}}),
        periodList(QStringLiteral("YemekIstisnasiGv"), QStringLiteral("GV Yemek İstisnası"),
                   QStringLiteral("BORDRO_YEMEK_ISTISNASI_GV"),
                   {{QStringLiteral("TUTAR"), QStringLiteral("Günlük Tutar"), true}}),
        periodList(QStringLiteral("AileYardimi"), QStringLiteral("Aile Yardımı İstisnası"),
                   QStringLiteral("BORDRO_AILEYARDIMI_ISTISNASI"),
                   {{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                    {QStringLiteral("TUTAR"), QStringLiteral("Oran %"), true}}),
        periodList(QStringLiteral("SaglikSigSgk"), QStringLiteral("Özel Sağlık Sigortası SGK"),
                   QStringLiteral("BORDRO_SAGLIKSIG_SGKORAN"), {rate}),
        periodList(QStringLiteral("SaglikSigGv"), QStringLiteral("Özel Sağlık Sigortası GV"),
                   QStringLiteral("BORDRO_SAGLIKSIG_GVORAN"), {rate}),
        {QStringLiteral("AgiOranlari"),
         QStringLiteral("AGİ Oranları"),
         QStringLiteral("SELECT TARIH, TUR, ACIKLAMA, "
                        "max(ORAN) FILTER (WHERE ESDURUM = 0) AS ORAN_ESI_CALISAN, "
                        "max(ORAN) FILTER (WHERE ESDURUM = 1) AS ORAN_ESI_CALISMAYAN "
                        "FROM BORDRO_AGI_DETAYLI GROUP BY TARIH, TUR, ACIKLAMA "
                        "ORDER BY TARIH, TUR"),
         {},
         YearRule::None,
         QStringLiteral("TARIH"),
         {},
         {{kDonem, QStringLiteral("Tarih")},
          {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
          {QStringLiteral("ORAN_ESI_CALISAN"), QStringLiteral("Eşi Çalışanlar İçin Oran %"), true},
          {QStringLiteral("ORAN_ESI_CALISMAYAN"), QStringLiteral("Eşi Çalışmayanlar İçin Oran %"),
           true}}},
    };
}

// Writes day and month without leading zeros, such as 5.3.2024. An invalid date gives an empty
// text, which lets a period have an open end.
QString dayMonthYear(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : QString();
}

// A year column holds a number; a date column's year is its date's.
int yearOf(const QVariant &value)
{
    // The type of the value decides, not the list, so one filter serves both YIL and date columns.
    const int type = value.metaType().id();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime)
        return fieldToDate(value).year();
    return fieldToInt(value);
}

} // namespace

const QList<ParameterList> &ParameterLists()
{
    // Built on the first call and kept until the program ends, so callers may hold on to
    // references to the entries.
    static const QList<ParameterList> lists = buildLists();
    return lists;
}

MemTable::RowFilter YearFilter(const ParameterList &list, std::optional<int> year)
{
    // No chosen year, or a list without a year rule, gives an empty filter, meaning that no row is
    // to be left out.
    if (!year || list.rule == YearRule::None)
        return {};
    // Column name and year are copied into the lambdas, because the filter is used after this
    // function has returned and must not refer to its arguments.
    const QString column = list.yearColumn;
    const int chosen = *year;
    // With 2024 chosen, a row of 2022 is dropped here but kept by the rule below, where an earlier
    // start may still apply.
    if (list.rule == YearRule::Equals)
        return [column, chosen](const MemRow &row) { return yearOf(row.value(column)) == chosen; };
    return [column, chosen](const MemRow &row) { return yearOf(row.value(column)) <= chosen; };
}

// The dash is written even when a date is invalid, so a period from 1.1.2024 without an end reads
// "1.1.2024-".
QString PeriodText(const QDate &from, const QDate &to)
{
    return dayMonthYear(from) + QLatin1Char('-') + dayMonthYear(to);
}

QString WagePeriodText(int year, int firstMonth, int lastMonth)
{
    // The year fills the first place on its own; the two names then go in together, so neither can
    // be mistaken for a placeholder. A period of a single month shows the same name on both sides.
    return QStringLiteral("%1 %2-%3")
        .arg(year)
        .arg(TurkishMonthName(firstMonth), TurkishMonthName(lastMonth));
}

QStringList YearChoices(int currentYear)
{
    // Starts with an empty entry, which offers the choice of no particular year.
    QStringList years{QString()};
    // Both ends are included, so 2024 gives the eleven years from 2024 down to 2014, newest first.
    for (int year = currentYear; year >= currentYear - 10; --year)
        years.append(QString::number(year));
    return years;
}

// Fills the table in two passes: first the query's rows as they are, then the period text for each
// row, worked out from columns already loaded.
void LoadParameterList(const ParameterList &list, MemTable &table)
{
    const auto q = CreateParamQuery(list.sql, {}, true);
    QStringList columns = q->fieldNames();
    // DONEM has to be among the columns before the table is set up, since the loop below writes to
    // it.
    columns.append(kDonem);
    table.setColumns(columns);
    table.loadFrom(*q);
    const bool wages = list.name == kWageList;
    // Lists without a period start, such as the tax brackets, are finished here and keep DONEM
    // unfilled. The wage list has no period start either and must be let through by name.
    if (!wages && list.periodFrom.isEmpty())
        return;
    for (int row = 0; row < table.rowCount(); ++row) {
        QString period;
        // The wage list has to be tested first: its periodTo is empty as well, so the next branch
        // would take it for a single date and look up a column without a name.
        if (wages)
            period = WagePeriodText(fieldToInt(table.value(row, QStringLiteral("YIL"))),
                                    fieldToInt(table.value(row, QStringLiteral("ILK_AY"))),
                                    fieldToInt(table.value(row, QStringLiteral("SON_AY"))));
        else if (list.periodTo.isEmpty())
            period = dayMonthYear(fieldToDate(table.value(row, list.periodFrom)));
        else
            period = PeriodText(fieldToDate(table.value(row, list.periodFrom)),
                                fieldToDate(table.value(row, list.periodTo)));
        table.setValue(row, kDonem, period);
    }
}
