/*
 * Gives and removes extra-pay periods for persons 901 and 902, then reads EKUCRETZAMMI back as
 * lines of text and compares them. Each test runs inside an outer transaction guard, opened after
 * the base set-up and dropped at tear-down with no commit called here. Calls within a test build
 * on the rows left by the ones before, so their order matters. The last test compares dialog texts
 * and writes no periods.
 */
#include "P01ExtraPay.h"
#include "AppError.h"
#include "P01Fixture.h"
#include "TransactionGuard.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class P01ExtraPayTest : public P01Test
{
protected:
    void SetUp() override
    {
        P01Test::SetUp();
        outer.emplace();
    }
    void TearDown() override { outer.reset(); }

    static P01ExtraPayPeriod period(QDate from, QDate to, int yontem, int birim, const char *miktar)
    {
        return {from, to, yontem, birim, dec(miktar)};
    }
    static QStringList periods()
    {
        // ORDER BY 1 sorts on the joined text, so a person's periods come in date order. concat_ws
        // skips a NULL field instead of leaving a gap.
        return rowsOf(QStringLiteral(
            "SELECT concat_ws('|', BORDRO_KISI_ID, BAS_TARIH::date, BIT_TARIH::date, YONTEM, BIRIM, "
            "MIKTAR) FROM EKUCRETZAMMI WHERE BORDRO_KISI_ID IN (901, 902) ORDER BY 1"));
    }

    std::optional<TransactionGuard> outer;
};

// Every period onto every person with one; the same start again changes the
// period; removing knows a period by its start alone.
TEST_F(P01ExtraPayTest, GivingChangesThePeriodOfTheSameStartAndRemovingFindsItByItsStart)
{
    const P01ExtraPayPeriod first = period({2024, 1, 1}, {2024, 6, 30}, 1, 1, "1000");
    const P01ExtraPayPeriod second = period({2024, 7, 1}, {2024, 12, 31}, 2, 1, "10");
    GiveP01ExtraPay({901, 0, 902}, {first, second});
    EXPECT_THAT(periods(), ElementsAre("901|2024-01-01|2024-06-30|1|1|1000.00",
                                       "901|2024-07-01|2024-12-31|2|1|10.00",
                                       "902|2024-01-01|2024-06-30|1|1|1000.00",
                                       "902|2024-07-01|2024-12-31|2|1|10.00"));
    GiveP01ExtraPay({902}, {period({2024, 1, 1}, {2024, 3, 31}, 1, 2, "50")});
    // Index 2 is 902's January period, since 901's two lines sort first. The size of 4 shows that
    // the row was replaced and no fifth one added.
    EXPECT_EQ(periods().value(2), QStringLiteral("902|2024-01-01|2024-03-31|1|2|50.00"));
    EXPECT_EQ(periods().size(), 4);

    // 1 February lies inside a stored period but is no stored start, so nothing goes although the
    // end matches. The next call matches 1 July by start and removes it for 901 despite another
    // end, method and amount.
    RemoveP01ExtraPay({901, 902}, {period({2024, 2, 1}, {2024, 6, 30}, 1, 1, "0")});
    EXPECT_EQ(periods().size(), 4);
    RemoveP01ExtraPay({901}, {period({2024, 7, 1}, {2025, 1, 1}, 1, 1, "0")});
    EXPECT_THAT(periods(), ElementsAre("901|2024-01-01|2024-06-30|1|1|1000.00",
                                       "902|2024-01-01|2024-03-31|1|2|50.00",
                                       "902|2024-07-01|2024-12-31|2|1|10.00"));
}

// A period the table refuses (no end) undoes the persons written before it.
TEST_F(P01ExtraPayTest, AFailureWritesNothing)
{
    const P01ExtraPayPeriod good = period({2024, 1, 1}, {2024, 6, 30}, 1, 1, "1000");
    const P01ExtraPayPeriod noEnd = period({2024, 7, 1}, {}, 1, 1, "1000");
    // PostgreSQL refuses further queries in a failed transaction, so the read below also needs the
    // failure undone down to a savepoint inside the outer guard.
    EXPECT_THROW(GiveP01ExtraPay({901, 902}, {good, noEnd}), AppError);
    EXPECT_TRUE(periods().isEmpty());
}

TEST_F(P01ExtraPayTest, TextsOfTheDialog)
{
    const P01ExtraPayPeriod first = period({2024, 6, 1}, {2024, 6, 30}, 2, 2, "10");
    EXPECT_EQ(P01ExtraPayRefusal(first), QStringLiteral("Gün seçimlerinde Oran seçeneği kullanılamaz !"));
    EXPECT_EQ(P01ExtraPayRefusal(period({2024, 6, 1}, {2024, 6, 30}, 2, 1, "10")), QString());
    EXPECT_EQ(P01ExtraPayQuestion(3, first),
              QStringLiteral("01.06.2024 - 30.06.2024Tarihler arasında seçili kişilerden ek ücret "
                             "zammını siliyorsunuz.\rOnaylıyorsanız EVET i, onaylamıyorsanız HAYIR ı "
                             "tıklayınız."));
    EXPECT_EQ(P01ExtraPayCaption(2), QStringLiteral("Puantajdaki Herkese Ek Ücret Zammı Ver"));
}

} // namespace
