/*
 * Date arithmetic that answers unusable input with 0 or an empty date rather than an error.
 */
#include "DateCalculator.h"

#include <cstdlib>

namespace DateCalculator {

int DaysBetween(const QDate &first, const QDate &second)
{
    if (!first.isValid() || !second.isValid())
        return 0;
    return static_cast<int>(std::llabs(first.daysTo(second)));
}

int UsableDayCount(const QString &typed)
{
    bool ok = false;
    const int days = typed.trimmed().toInt(&ok);
    // Text that is no number, such as a lone "-", also gives 0, as does one past the int range.
    return ok && days > 0 ? days : 0;
}

QDate ShiftedDate(const QDate &date, int days, Direction direction)
{
    if (!date.isValid())
        return {};
    return date.addDays(direction == Direction::Before ? -days : days);
}

} // namespace DateCalculator
