/*
 * Does the arithmetic of the hourly sheet without touching the database. The text of a cell
 * becomes a kind and hours, the cells of a row become worked hours, norm, overtime and pay, and
 * the sums over the rows become a quantity in the item's unit. The row calculation and the check
 * of typed text read cells through the same function, so they agree on what a code means. The rest
 * turns a start or leave date into the day columns to fill and words the messages.
 */
#include "HourlyTimesheet.h"

#include "RoundDigits.h"

namespace {

bool halfDay(const HourlyDay &day, const HourlyItemHours &hours)
{
    return day.saturday && hours.yarimGun;
}

std::optional<Decimal> numberOf(const QString &text)
{
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    return Decimal::parse(plain);
}

} // namespace

QList<HourlyCode> HourlyCodes(const HourlyItemHours &hours)
{
    return {{1, QStringLiteral("x"), QStringLiteral("Tam Mesai"), hours.tamMesai},
            {2, QStringLiteral("YM"), QStringLiteral("Yarım Mesai"), hours.yarimMesai},
            {3, QStringLiteral("T"), QStringLiteral("Tatil"), hours.tamMesai},
            {4, QStringLiteral("-"), QStringLiteral("Çalışmadı"), Decimal()},
            {5, QStringLiteral("--"), QStringLiteral("Ayrıldı"), Decimal()}};
}

HourlyCell HourlyCellOf(const QString &text, const HourlyItemHours &hours)
{
    const QString typed = text.trimmed();
    for (const HourlyCode &code : HourlyCodes(hours)) {
        // The match is case-sensitive: "x" is a full day, "X" is not. The code's id is cast
        // straight to HourlyCellKind, so the code table and the enum must change together.
        if (code.code == typed)
            return {HourlyCellKind(code.id), code.hours};
    }
    if (const auto number = numberOf(typed))
        return {HourlyCellKind::Number, *number};
    return {HourlyCellKind::Absent, Decimal()};
}

HourlyRowTotals HourlyRowTotalsOf(const QList<HourlyDay> &days, const HourlyItemHours &hours,
                                  const HourlyPrices *prices, const Decimal &maasKatsayi)
{
    HourlyRowTotals row;
    Decimal worked, holidayOvertime, normalOvertime;
    for (const HourlyDay &day : days) {
        if (day.text.trimmed().isEmpty())
            continue;
        const HourlyCell cell = HourlyCellOf(day.text, hours);
        if (cell.kind == HourlyCellKind::Left)
            row.cikti = true;
        // On a holiday "x" and "YM" add hours but no overtime, and "T" adds nothing although its
        // code has hours. Typed hours are overtime in full; "-" and "--" take the same branch with
        // 0 hours. A holiday adds nothing to the norm.
        if (day.holiday) {
            if (cell.kind == HourlyCellKind::Full || cell.kind == HourlyCellKind::Half)
                worked += cell.hours;
            else if (cell.kind != HourlyCellKind::Leave) {
                worked += cell.hours;
                holidayOvertime += cell.hours;
            }
            continue;
        }
        // Only a day worked has a norm and can run over or short of it; a
        // day off or away on a working day counts nothing, so it neither
        // cancels another day's overtime nor inflates the hours.
        if (cell.kind != HourlyCellKind::Number && cell.kind != HourlyCellKind::Full &&
            cell.kind != HourlyCellKind::Half)
            continue;
        worked += cell.hours;
        // A half-day Saturday makes neither overtime nor a shortfall, as its norm follows the
        // hours up to the half day: with a half day of 4, 3 hours give a norm of 3 and 6 hours a
        // norm of 4.
        if (halfDay(day, hours))
            row.norm += std::min(cell.hours, hours.yarimMesai);
        else {
            row.norm += hours.tamMesai;
            // Signed on purpose of the sum: with a full day of 8, 10 hours add 2 and 6 hours take
            // 2 away, so days offset each other within the row.
            normalOvertime += cell.hours - hours.tamMesai;
        }
    }
    row.toplam = worked;
    if (!prices)
        return row;
    row.overtime = true;
    // Days of 10 and 8 hours plus 5 typed on a holiday make 23 worked against a norm of 16; less 5
    // + 2 of overtime, 16 remain. This must come before the offsetting below, which changes both
    // overtime sums.
    if (row.norm < worked)
        row.toplam = worked - (holidayOvertime + normalOvertime);
    // With 5 hours of holiday overtime and -2 on normal days, 3 holiday hours remain and the
    // normal side ends at 0.
    if (holidayOvertime.isNegative() != normalOvertime.isNegative()) {
        if (holidayOvertime.isNegative())
            normalOvertime += holidayOvertime;
        else
            holidayOvertime += normalOvertime;
    }
    row.fazla = std::max(normalOvertime, Decimal());
    row.fazlaMTatil = std::max(holidayOvertime, Decimal());
    const Decimal katsayi = row.norm > Decimal() ? Decimal(1) : maasKatsayi;
    row.toplamMaas =
        RoundDigits(prices->decimals, katsayi * prices->unit + row.fazla * prices->normalOvertime +
                                          row.fazlaMTatil * prices->holidayOvertime);
    return row;
}

MonthNorm MonthNormOf(const QDate &first, int dayCount, const HourlyItemHours &hours,
                      const std::function<bool(const QDate &)> &holiday)
{
    MonthNorm norm;
    for (int k = 0; k < dayCount; ++k) {
        const QDate date = first.addDays(k);
        if (holiday(date))
            continue;
        // A half-day Saturday still counts as one whole day; only its hours are fewer. With days
        // of 8 and 4 hours, 22 full days and 4 such Saturdays give 192 hours and 26 days.
        ++norm.days;
        norm.hours +=
            date.dayOfWeek() == Qt::Saturday && hours.yarimGun ? hours.yarimMesai : hours.tamMesai;
    }
    return norm;
}

Decimal HourlyUnitTotal(const QString &unit, const Decimal &sumToplam, const Decimal &sumFazla,
                        bool overtime, const MonthNorm &norm, int monthDays, int decimals)
{
    const Decimal hours = RoundDigits(decimals, sumToplam);
    if (unit == QLatin1String("Saat"))
        return hours;
    const bool months =
        unit == QLatin1String("Ay") || (unit != QStringLiteral("Gün") && monthDays == 30);
    // Any other unit in a month that is not 30 days long stays in hours.
    if (unit != QStringLiteral("Gün") && !months)
        return hours;
    if (norm.hours <= Decimal())
        return Decimal();
    if (months)
        return RoundDigits(decimals, hours / norm.hours);
    const Decimal counted = overtime ? hours - sumFazla : hours;
    // For 200 hours with 8 of paid overtime and a norm of 192 hours in 26 days: 192 / 192 * 26 =
    // 26 days.
    return RoundDigits(decimals, counted / norm.hours * Decimal(norm.days));
}

Decimal HourlyMissingDays(int rows, int monthDays, const Decimal &sumToplam, int decimals)
{
    if (rows == 0)
        return Decimal();
    // Two rows in a 30-day month with a sum of 52 give 60 - 52 = 8; a sum above 60 gives a
    // negative result.
    return Decimal(rows * monthDays) - RoundDigits(decimals, sumToplam);
}

HourlyEdit HourlyEditOf(const QString &text, const HourlyDay &day, const HourlyItemHours &hours,
                        int azamiMesai)
{
    const QString typed = text.trimmed();
    // Tested first because HourlyCellOf would accept the point as a decimal separator; in an
    // edited cell decimals need a comma.
    if (typed.contains(QLatin1Char('.')))
        return HourlyEdit::Refused;
    if (typed.isEmpty())
        return HourlyEdit::Go;
    if (typed == QLatin1String("T"))
        return HourlyEdit::Stop;
    const HourlyCell cell = HourlyCellOf(typed, hours);
    // Unrecognised text comes back as Absent, just as "-" does, so only the text itself tells them
    // apart.
    const bool known = cell.kind != HourlyCellKind::Absent || typed == QLatin1String("-");
    if (!known)
        return HourlyEdit::Unknown;
    // Stands before the holiday test, so the half-day limit holds on a holiday Saturday too, while
    // the full-day limit below is not applied to holidays. With a half day of 4 and azamiMesai 3,
    // 7 hours pass and 8 are too long.
    if (halfDay(day, hours) && cell.hours > hours.yarimMesai + Decimal(azamiMesai))
        return HourlyEdit::TooLong;
    if (day.holiday)
        return HourlyEdit::Stop;
    if (cell.hours > hours.tamMesai + Decimal(azamiMesai))
        return HourlyEdit::TooLong;
    return HourlyEdit::Go;
}

QString HourlyDotRefusedText()
{
    return QStringLiteral("Bu alanda \".\" Girişi Yapılamaz.");
}

QString HourlyUnknownText()
{
    return QStringLiteral("Giriş Tanımlanamadı..!");
}

QString HourlyTooLongText()
{
    return QStringLiteral("Günlük Azami Mesai Saatini Aştınız..!");
}

std::optional<QList<int>> HourlyDaysBeforeStart(const QDate &start, const QDate &bas,
                                                const QDate &bit)
{
    if (!start.isValid() || start < bas || start > bit)
        return std::nullopt;
    QList<int> days;
    // Columns count from bas, which is column 1: a start four days after it gives 1 to 4. A start
    // on bas itself gives an empty list, not nullopt.
    for (int day = 1; day <= bas.daysTo(start); ++day)
        days.append(day);
    return days;
}

std::optional<QList<int>> HourlyDaysAfterLeave(const QDate &leave, const QDate &bas,
                                               const QDate &bit)
{
    if (!leave.isValid() || leave < bas || leave > bit)
        return std::nullopt;
    QList<int> days;
    // The leave day keeps its own cell: a leave nine days after bas is column 10, so the list
    // starts at 11. It runs to 31 even when the period ends earlier.
    for (int day = int(bas.daysTo(leave)) + 2; day <= 31; ++day)
        days.append(day);
    return days;
}

namespace {

QString periodText(const QDate &bas, const QDate &bit)
{
    return bas.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("-") +
           bit.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

QString HourlyStartOutsideText(const QDate &bas, const QDate &bit)
{
    return QStringLiteral("İşe Başlama Tarihi ") + periodText(bas, bit) +
           QStringLiteral(" Tarihleri Arasında Olmalıdır..!");
}

QString HourlyLeaveOutsideText(const QDate &bas, const QDate &bit)
{
    return QStringLiteral("İşten Ayrılış Tarihi ") + periodText(bas, bit) +
           QStringLiteral("  Tarihleri Arasında Olmalıdır..!");
}
