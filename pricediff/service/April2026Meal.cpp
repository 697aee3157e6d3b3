/*
 * Answers the questions that decide how April 2026 meal days are split, and holds the dialogs that
 * record the split. The hooks live in one program-wide object, which has to be filled before a
 * screen calls one.
 */
#include "April2026Meal.h"

#include "DbHelpers.h"

namespace {

April2026MealDialogs &dialogs()
{
    // Built on first use, so wiring code may set it at any time. Until then both hooks are empty,
    // and calling an empty std::function throws.
    static April2026MealDialogs hooks;
    return hooks;
}

} // namespace

void SetApril2026MealDialogs(April2026MealDialogs hooks)
{
    dialogs() = std::move(hooks);
}

const April2026MealDialogs &CurrentApril2026MealDialogs()
{
    return dialogs();
}

QString April2026ItemButtonCaption()
{
    return QStringLiteral("Nisan 2026 Yemek İstisna Parametreleri");
}

QString April2026PayrollButtonCaption()
{
    return QStringLiteral("Yemek İstisna Hesabı");
}

bool EndsInApril2026(const QDate &endDate)
{
    return endDate.isValid() && endDate.year() == 2026 && endDate.month() == 4;
}

QDate PaymentEndDate(int hakedisId)
{
    return QueryScalarDefault(
               QStringLiteral(
                   "SELECT BIT_TARIHI FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :PrmHakedisID"),
               QVariant(), {{QStringLiteral(":PrmHakedisID"), hakedisId}})
        .toDate();
}

bool PayrollFirstItemWithoutMealDays(int hakedisId)
{
    // The left join keeps a payroll row whose item is gone; its day count then reads as 0, so the
    // answer is true.
    return QueryScalarDefault(
               QStringLiteral("SELECT COALESCE(p.YEMEK_GUN_SAYISI, 0) <= 0 FROM BORDRO b "
                              "LEFT JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = b.DOSYA_POZ_ID "
                              "WHERE b.HAKEDIS_ID = :PrmHakedisID AND COALESCE(b.EKRANTIP, 1) = 1 "
                              "ORDER BY b.POZTANIMI, b.ID LIMIT 1"),
               false, {{QStringLiteral(":PrmHakedisID"), hakedisId}})
        .toBool();
}
