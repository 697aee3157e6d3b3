/*
 * Checks decisions and texts that depend only on their arguments. A table of payment cases goes
 * through ChoosePriceDifferenceScreen, and the chosen screen has an opener name that a second test
 * looks up. The remaining tests cover the wording of database errors, the short version number and
 * the argument list for maintenance.
 */
#include "PriceDifferenceDispatch.h"
#include "AppExceptionHandler.h"
#include "MainWindowGlobals.h"
#include "MaintenanceHandOff.h"

#include <gtest/gtest.h>

namespace {

using S = PriceDifferenceScreen;

// Builds a case from the values that matter to a row. Dates left out are null QDates, which stand
// for "not entered".
PriceDifferenceCase caseOf(int teminTuru, QDate notice, int screen = 0, int method = 0,
                           QDate workStart = {}, QDate paymentEnd = {})
{
    return {teminTuru, notice, screen, method, workStart, paymentEnd};
}

// One line of the decision table; name is printed when the row fails.
struct DispatchRow
{
    const char *name;
    PriceDifferenceCase input;
    PriceDifferenceScreen expected;
};

// For kind 3 only the notice date counts: 28 March 2022 is the first day that leads to Hizmet3a,
// and a missing date gives Hizmet3. For kind 2 the screen number decides, and the length of the
// delivery matters only for screen 2 with method 4.
TEST(PriceDifferenceDispatch, ChoosesTheScreenOfThePayment)
{
    // Counted from 2 January 2023, 179 days end on 30 June and give DeliveryShort, while 180 days
    // end on 1 July and give Mal2a. Without a start date there is no length to compare, and Mal2a
    // is chosen.
    const QDate start(2023, 1, 2);
    const DispatchRow rows[] = {
        {"service, notice the day before the new rules", caseOf(3, QDate(2022, 3, 27)), S::Hizmet3},
        {"service, notice on the first day of the new rules", caseOf(3, QDate(2022, 3, 28)),
         S::Hizmet3a},
        {"service, never announced", caseOf(3, QDate()), S::Hizmet3},
        {"service ignores the screen number", caseOf(3, QDate(2023, 5, 1), 1), S::Hizmet3a},
        {"goods screen 1", caseOf(2, {}, 1), S::Mal1},
        {"goods screen 2", caseOf(2, {}, 2, 1), S::Mal2},
        {"goods screen 2, method 4, 179 days", caseOf(2, {}, 2, 4, start, start.addDays(179)),
         S::DeliveryShort},
        {"goods screen 2, method 4, 180 days", caseOf(2, {}, 2, 4, start, start.addDays(180)),
         S::Mal2a},
        {"goods screen 2, method 4, no work start", caseOf(2, {}, 2, 4, {}, start), S::Mal2a},
        {"goods screen 1 ignores the delivery", caseOf(2, {}, 1, 4, start, start.addDays(10)),
         S::Mal1},
        {"goods, unknown screen", caseOf(2, {}, 3), S::None},
        {"goods, no screen", caseOf(2, {}, 0), S::None},
        {"no tender kind", caseOf(0, {}, 1), S::None},
    };
    for (const DispatchRow &row : rows)
        EXPECT_EQ(ChoosePriceDifferenceScreen(row.input), row.expected) << row.name;
}

TEST(PriceDifferenceDispatch, OpenerNames)
{
    EXPECT_EQ(PriceDifferenceOpener(S::Hizmet3), QStringLiteral("ShowFiyatFarkiHizmet_3"));
    EXPECT_EQ(PriceDifferenceOpener(S::Hizmet3a), QStringLiteral("ShowFiyatFarkiHizmet_3a"));
    EXPECT_EQ(PriceDifferenceOpener(S::Mal2a), QStringLiteral("ShowFiyatFarkiMal_2a"));
    // DeliveryShort has no screen to open, so a caller must be ready for an empty name.
    EXPECT_TRUE(PriceDifferenceOpener(S::DeliveryShort).isEmpty());
}

// Only the server's out-of-range date error is reworded; another text passes through unchanged.
TEST(ApplicationErrorText, OutOfRangeDateBecomesTheCorrectionRequest)
{
    EXPECT_EQ(
        ApplicationErrorText(QStringLiteral("date/time field value out of range: \"2023-02-30\"")),
        QStringLiteral("Girmiş Olduğunuz Tarih Bilgisi Hatalı..!\rLütfen Düzeltin.."));
    EXPECT_EQ(ApplicationErrorText(QStringLiteral("Kayıt bulunamadı")),
              QStringLiteral("Kayıt bulunamadı"));
}

// The second part is padded to two digits, so 2.3 becomes 2.03 and 2.14 stays as it is. Later
// parts are dropped and a missing second part counts as 0.
TEST(MainWindowValues, ShortVersionWritesTheMinorWithTwoDigits)
{
    EXPECT_EQ(ShortVersionText(QStringLiteral("2.3.1.40")), QStringLiteral("2.03"));
    EXPECT_EQ(ShortVersionText(QStringLiteral("2.14.0")), QStringLiteral("2.14"));
    EXPECT_EQ(ShortVersionText(QStringLiteral("10")), QStringLiteral("10.00"));
}

// Spaces, quotes and the semicolon stay inside their list element: the arguments are passed one by
// one and need no quoting.
TEST(MaintenanceHandOff, ArgumentsInTheirOrderAsSeparateArguments)
{
    const QStringList args = MaintenanceArguments(1234567, QStringLiteral("Tarvelo 1.00"),
                                                  QStringLiteral("/opt/veldan/Veldan"),
                                                  QStringLiteral("veldan \"test\"; rm"));
    EXPECT_EQ(args, QStringList(
                        {"1234567", "Tarvelo 1.00", "/opt/veldan/Veldan", "veldan \"test\"; rm"}));
}

} // namespace
