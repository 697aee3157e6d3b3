#pragma once

#include <QDate>
#include <QSet>

// The holidays that count on one item's sheet in a payment's months.
class PuantajHolidays
{
public:
    // The item's chosen holiday types (SECILI 1, or 0 for a half-day item)
    // from the first day of the start's month to the last of the end's;
    // onlyChosen narrows them to the types ticked on the item (SECILI -1 or
    // 1) and the official ones (3, 4, 5), which always count.
    void load(int dosyaPozId, const QDate &start, const QDate &end, bool onlyChosen);
    // Every holiday of the calendar from the first day of the start's month
    // to the last of the end's, whatever the item chose.
    void loadCalendar(const QDate &start, const QDate &end);
    bool contains(const QDate &date) const { return days_.contains(date); }
    bool isEmpty() const { return days_.isEmpty(); }

private:
    QSet<QDate> days_;
};

// Whether the calendar holds a holiday of any type on the date.
bool IsCalendarHoliday(const QDate &date);
