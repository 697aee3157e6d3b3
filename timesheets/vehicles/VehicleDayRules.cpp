/*
 * Turns day cells and swap dates into row totals, sheet totals, dialog checks and menu states. A
 * row total starts from VehicleCountedDays and, for a replacement in service, may give way to what
 * VehicleChainOf reads from PUANTAJ_12. The sheet functions then work on finished row totals and
 * share one rounding, so quantity and missing days start from the same sum. Only the chain walk
 * touches the database; the other functions depend on their arguments alone.
 */
#include "VehicleDayRules.h"

#include "DbHelpers.h"
#include "SqlDataSet.h"

#include <QLocale>
#include <QSet>

namespace {

QString shortDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

std::optional<Decimal> cellValue(const QVariant &cell)
{
    return cell.isNull() ? std::nullopt : Decimal::fromVariant(cell);
}

} // namespace

VehicleRowRole VehicleRowRoleOf(const QVariant &endDate, const QVariant &startDate)
{
    const bool ended = !endDate.isNull(), started = !startDate.isNull();
    if (ended)
        return started ? VehicleRowRole::ReplacedOut : VehicleRowRole::FirstOut;
    return started ? VehicleRowRole::InService : VehicleRowRole::Plain;
}

QVariant VehicleRowSymbol(VehicleRowRole role)
{
    switch (role) {
    case VehicleRowRole::Plain:
        return {};
    case VehicleRowRole::FirstOut:
        return 1;
    case VehicleRowRole::ReplacedOut:
        return 2;
    case VehicleRowRole::InService:
        return 3;
    }
    return {};
}

bool VehicleDayItem::monthly() const
{
    return birim.trimmed() == QLatin1String("Ay");
}

int VehicleMonthDays(const VehicleDayItem &item)
{
    return item.method == 1 ? 30 : item.periodEnd.daysInMonth();
}

Decimal VehicleCountedDays(const VehicleDayItem &item, const VehicleRowDays &row)
{
    Decimal days;
    for (qsizetype k = 0; k < row.cells.size(); ++k) {
        const std::optional<Decimal> cell = cellValue(row.cells[k]);
        if (!cell || cell->isZero())
            continue;
        const bool holiday = k < row.holidays.size() && row.holidays[k];
        // In layout 2 a working day adds its own number, so 0.5 is half a day, while a non-zero
        // holiday adds exactly 1. In other layouts the marks 1 and 2 add a day and different
        // values add nothing.
        if (item.layout == 2 && !holiday)
            days += *cell;
        else if (*cell == Decimal(1) || *cell == Decimal(2) || item.layout == 2)
            days += Decimal(1);
    }
    // This exit has to precede the month adjustment: an unserved row in a 28-day February would
    // otherwise gain 30 - 28 = 2 days.
    if (days.isZero() || days.isNegative())
        return Decimal();
    // A full 31-day month gives 31 - 1 = 30. The same shift applies to a part month, so 10 served
    // days in March become 9.
    if (item.monthly() && item.method == 1 && !row.realDays)
        days += Decimal(30 - item.periodEnd.daysInMonth());
    return days.isNegative() ? Decimal() : days;
}

VehicleChain VehicleChainOf(int previousRowId)
{
    VehicleChain chain;
    QSet<int> seen;
    QVariant link = previousRowId;
    bool direct = true;
    // The visited IDs end the walk when links form a circle; a null link or a missing row ends it
    // otherwise.
    while (!link.isNull() && !seen.contains(link.toInt())) {
        seen.insert(link.toInt());
        const auto row = CreateParamQuery(
            QStringLiteral("SELECT ONCEKI_ARAC_PUANTAJ_ID, TOPLAM, GOREV_BITIS_TARIHI FROM "
                           "PUANTAJ_12 WHERE ID = :id"),
            {{QStringLiteral(":id"), link.toInt()}}, true);
        if (row->isEmpty())
            break;
        // Each total is rounded before it is added, so 9.6 and 10.4 contribute 10 each. A null
        // total adds nothing, but the walk goes on.
        if (const auto total = cellValue(row->value(QStringLiteral("TOPLAM"))))
            chain.predecessorDays += total->rounded(0);
        if (direct)
            chain.previousEnd = row->value(QStringLiteral("GOREV_BITIS_TARIHI")).toDate();
        direct = false;
        link = row->value(QStringLiteral("ONCEKI_ARAC_PUANTAJ_ID"));
    }
    return chain;
}

Decimal VehicleRowTotal(const VehicleDayItem &item, const VehicleRowDays &row)
{
    const Decimal counted = VehicleCountedDays(item, row);
    if (item.method != 1 ||
        VehicleRowRoleOf(row.endDate, row.startDate) != VehicleRowRole::InService ||
        row.previousRowId.isNull())
        return counted;
    const VehicleChain chain = VehicleChainOf(row.previousRowId.toInt());
    const QDate start = row.startDate.toDate();
    // An end on 10 March and a start on 11 March give 1 and pass; a start on 12 March gives 2, and
    // the row keeps its counted days.
    if (chain.previousEnd.isNull() || chain.previousEnd.daysTo(start) > 1)
        return counted;
    // After 10 predecessor days the replacement gets 30 - 10 = 20, whatever its own cells add up
    // to.
    const Decimal filled = Decimal(30) - chain.predecessorDays;
    return filled.isNegative() ? Decimal() : filled;
}

namespace {

Decimal roundedDays(const QList<VehicleSheetRow> &rows, int decimals)
{
    Decimal sum;
    for (const VehicleSheetRow &row : rows)
        sum += row.toplam;
    return sum.rounded(decimals);
}

} // namespace

Decimal VehicleSheetQuantity(const QList<VehicleSheetRow> &rows, const VehicleDayItem &item,
                             int decimals)
{
    const Decimal days = roundedDays(rows, decimals);
    return item.monthly() ? (days / Decimal(VehicleMonthDays(item))).rounded(decimals) : days;
}

Decimal VehicleMissingDays(const QList<VehicleSheetRow> &rows, const VehicleDayItem &item,
                           int decimals)
{
    if (rows.isEmpty())
        return Decimal();
    QSet<int> ids;
    for (const VehicleSheetRow &row : rows)
        ids.insert(row.id);
    int vehicles = 0;
    // A row whose predecessor is not in this list still counts as a vehicle of its own.
    for (const VehicleSheetRow &row : rows)
        if (row.previousRowId.isNull() || !ids.contains(row.previousRowId.toInt()))
            ++vehicles;
    // Two linked rows of 10 and 20 days in a 30-day month are one vehicle and lack 30 - 30 = 0
    // days. The result is not clamped and turns negative when the days exceed the months.
    return Decimal(vehicles * VehicleMonthDays(item)) - roundedDays(rows, decimals);
}

VehicleSwapDates CheckSwapEndDate(const VehicleSwapDates &typed, const QDate &periodStart,
                                  const QDate &periodEnd)
{
    VehicleSwapDates dates = typed;
    if (dates.end.isNull())
        return dates;
    if (dates.end < periodStart || dates.end > periodEnd) {
        dates.warning = QStringLiteral("Gireceğiniz Tarih %1-%2 Tarihleri Arasında Olmalıdır..!")
                            .arg(shortDate(periodStart), shortDate(periodEnd));
        dates.end = QDate();
        return dates;
    }
    // An end on the period's last day, 31 March, moves the start to 1 April, outside the period.
    // ApplyVehicleSwap handles that by zeroing the incoming row's days.
    if (dates.start.isNull() || dates.start <= dates.end)
        dates.start = dates.end.addDays(1);
    return dates;
}

VehicleSwapDates CheckSwapStartDate(const VehicleSwapDates &typed, const QDate &periodStart)
{
    VehicleSwapDates dates = typed;
    if (dates.start.isNull())
        return dates;
    if (dates.start < periodStart) {
        dates.warning = QStringLiteral("Gireceğiniz Tarih %1 Tarihinden Büyük Olmalıdır..!")
                            .arg(shortDate(periodStart));
        dates.start = QDate();
    } else if (!dates.end.isNull() && dates.start <= dates.end) {
        dates.warning = QStringLiteral("Gireceğiniz Tarih Önceki Aracın Görev Bitişi Olan %1 "
                                       "Tarihinden Büyük Olmalıdır..!")
                            .arg(shortDate(dates.end));
        // This date is moved, not cleared: with an end of 10 March, a start of 8 March becomes 11
        // March.
        dates.start = dates.end.addDays(1);
    }
    return dates;
}

QString SwapPlateMissingText()
{
    return QStringLiteral("Görev Başlangıç Tarihi Girmiş Olduğunuz İçin, Giren Araç Plakasını "
                          "Seçmeniz Gerekmektedir..!");
}

VehicleMenuState VehicleMenuStateOf(int method, VehicleRowRole role)
{
    VehicleMenuState state;
    switch (role) {
    case VehicleRowRole::Plain:
        state.realDays = method == 1;
        state.rowActions = true;
        state.swap = true;
        break;
    case VehicleRowRole::InService:
        state.swap = true;
        state.cancel = true;
        break;
    case VehicleRowRole::FirstOut:
    case VehicleRowRole::ReplacedOut:
        state.cancel = true;
        break;
    }
    return state;
}

int FindPlateRow(const QStringList &plates, const QString &typed)
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QString wanted = turkish.toUpper(typed.trimmed());
    // Every string contains the empty text, so without this exit blank input would find row 0.
    if (wanted.isEmpty())
        return -1;
    for (qsizetype row = 0; row < plates.size(); ++row)
        if (turkish.toUpper(plates[row]).contains(wanted))
            return int(row);
    return -1;
}
