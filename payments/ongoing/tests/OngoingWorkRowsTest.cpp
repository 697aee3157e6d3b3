/*
 * Runs the quantity-row functions against the fixture's database: posting a typed quantity,
 * copying an earlier payment's rows and deleting a row. Each case creates items and rows through
 * the fixture helpers, calls the functions, then reads the tables back as text. Columns are joined
 * with "|" and one that was not filled reads as "-", so whole rows compare in one step. The
 * payment added in SetUp is the one worked on in each case.
 */
#include "AppError.h"
#include "OngoingWorkRows.h"
#include "QuantityFixture.h"
#include "QuantityRows.h"
#include "SqlDataSet.h"

namespace {

class OngoingWorkRows : public QuantityFixture
{
protected:
    // Id of payment "02"; the fixture's own payment plays the earlier one when rows are copied.
    int second = 0;

    void SetUp() override
    {
        // The base set-up goes first, because the February payment is added to what it prepares.
        QuantityFixture::SetUp();
        second = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                            QStringLiteral("2024-02-29"));
    }

    // ID breaks ties between lines with the same SIRA_NO, which keeps the order fixed enough to
    // compare complete lists.
    QStringList linesOf(int metraj) const
    {
        return rowsOf(QStringLiteral("SELECT ACIKLAMA, MIKTAR, TIP FROM HAKEDIS_METRAJ_DETAY "
                                     "WHERE METRAJ_ID = :m ORDER BY SIRA_NO, ID"),
                      {{QStringLiteral(":m"), metraj}});
    }

    // The wizard's post of a typed quantity: totals before, its line after.
    void post(SqlDataSet &rows, int metraj, int miktar)
    {
        // edit and setValue work on the current row, so the data set must stand on this one. A
        // failed ASSERT leaves the helper before anything is written.
        ASSERT_TRUE(rows.locate(QStringLiteral("METRAJ_ID"), metraj));
        rows.edit();
        rows.setValue(QStringLiteral("MIKTAR"), Decimal(miktar));
        // Done while the row is still in edit, so that one post stores the quantity and its total
        // together.
        SetOngoingRowTotals(rows, false);
        rows.post();
        ReplaceOngoingLine(metraj, QStringLiteral("02"), QStringLiteral("A1"), false,
                           rows.value(QStringLiteral("MIKTAR")));
    }
};

// A typed quantity adds to the previous one; the row keeps one wizard line
// holding it, whatever was typed before, beside the lines typed elsewhere.
TEST_F(OngoingWorkRows, PostedQuantityIsCumulatedAndHeldByOneLine)
{
    const int a1 = item(QStringLiteral("A1"), 11);
    const int metraj = row(second, a1, QStringLiteral("ONCEKI_MIKTAR = 30, ONCEKI_TUTAR = 0"));
    auto rows = OpenQuantityRows(second, 1);
    post(*rows, metraj, 12);
    EXPECT_EQ(columnsOf(metraj, QStringLiteral("MIKTAR, TOPLAM_MIKTAR")), QStringLiteral("12|42"));
    EXPECT_EQ(linesOf(metraj), QStringList{QStringLiteral("02 Nolu Hakediş A1  Poz Miktarı|12|1")});
    // This line has no TIP, while the wizard's has TIP 1. The next post must replace the wizard's
    // line and leave this one at 2.
    line(metraj, QStringLiteral("2"));
    // The total starts again from the previous quantity: 30 + 15 = 45, not 42 + 15 = 57.
    post(*rows, metraj, 15);
    EXPECT_EQ(columnsOf(metraj, QStringLiteral("MIKTAR, TOPLAM_MIKTAR")), QStringLiteral("15|45"));
    EXPECT_EQ(linesOf(metraj), (QStringList{QStringLiteral("02 Nolu Hakediş A1  Poz Miktarı|15|1"),
                                            QStringLiteral("-|2|-")}));
    // True as the last argument gives the percentage wording. The two spaces before "Poz" belong
    // to the expected text.
    EXPECT_EQ(OngoingLineText(QStringLiteral("03"), QStringLiteral("B2"), true),
              QStringLiteral("03 Nolu Hakediş B2  Poz Yüzdesi"));
}

// The earlier payment's rows come over with its cumulative figures as both
// previous and cumulative; a second copy is refused and changes nothing.
TEST_F(OngoingWorkRows, PreviousPaymentRowsAreCopiedOnce)
{
    const int a1 = item(QStringLiteral("A1"), 11);
    const int b2 = item(QStringLiteral("B2"), 11);
    // One item has only a quantity and the other only a percentage, which shows that each pair of
    // columns is carried over by itself and an unfilled one stays unfilled.
    row(payment, a1, QStringLiteral("MIKTAR = 4, TOPLAM_MIKTAR = 4"));
    row(payment, b2, QStringLiteral("TOPLAM_YUZDE = 12.5"));
    CopyPreviousPaymentRows(payment, second);
    const auto copied = [&] {
        return rowsOf(QStringLiteral("SELECT p.KODU, m.ONCEKI_MIKTAR, m.TOPLAM_MIKTAR, "
                                     "m.ONCEKI_YUZDE, m.TOPLAM_YUZDE, m.MIKTAR FROM "
                                     "HAKEDIS_METRAJ m JOIN DOSYA_POZ p USING (DOSYA_POZ_ID) "
                                     "WHERE m.HAKEDIS_ID = :h ORDER BY p.KODU"),
                      {{QStringLiteral(":h"), second}});
    };
    // For A1 the cumulative 4 lands in both ONCEKI_MIKTAR and TOPLAM_MIKTAR, but MIKTAR stays "-"
    // although the source row had 4: nothing has been typed for the new payment.
    const QStringList expected{QStringLiteral("A1|4|4|-|-|-"),
                               QStringLiteral("B2|-|-|12.5|12.5|-")};
    EXPECT_EQ(copied(), expected);
    try {
        CopyPreviousPaymentRows(payment, second);
        // Reached only when the second copy returns without throwing; it records the failure and
        // lets the final comparison run too.
        ADD_FAILURE() << "copied twice";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Aktarılmış Pozlar Tekrar Aktarılamaz..!"));
    }
    EXPECT_EQ(copied(), expected);
}

// A row with a previous quantity stays; an overtime sub-item names its main
// item; a main item with overtime goes with its sub-item's row.
TEST_F(OngoingWorkRows, DeletingRows)
{
    const int staff = item(QStringLiteral("P7"), 1, QStringLiteral("FAZLA_MESAI_VAR"),
                           QStringLiteral("1"));
    const int overtime = subItem(staff, QStringLiteral("P7/1"), 1);
    const int kept = item(QStringLiteral("H1"), 11);
    const int staffRow = row(second, staff);
    const int overtimeRow = row(second, overtime);
    const int keptRow = row(second, kept, QStringLiteral("ONCEKI_MIKTAR = 3"));

    const OngoingRowDeleteCheck refused = CheckOngoingRowDelete(keptRow);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.text, QStringLiteral("Önceki Hakediş Miktarı dolu olan Poz Silinemez..!"));
    const OngoingRowDeleteCheck sub = CheckOngoingRowDelete(overtimeRow);
    EXPECT_TRUE(sub.information);
    EXPECT_EQ(sub.text, QStringLiteral("\"P7/1\" Pozu: \n\"P7\" Pozu için;\nHesaplanan Fazla "
                                       "Mesai/Çalışma Miktarının Aktarılacağ Pozdur.\nBu Pozu "
                                       "Silmek için \"P7\" Pozunun Silinmesi Yeterli Olacaktır."));
    // With neither flag set, the deletion may go on to the confirming question.
    const OngoingRowDeleteCheck main = CheckOngoingRowDelete(staffRow);
    EXPECT_FALSE(main.refused || main.information);
    EXPECT_EQ(OngoingRowDeleteQuestion(), QStringLiteral("Seçili Poz Bilgisi Silinecek.\nBu silme "
                                                         "işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?"));
    // Only the main item's row is passed. Finding keptRow alone afterwards proves the sub-item's
    // row went in the same call, as the message for P7/1 promises.
    DeleteOngoingRow(second, staffRow);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT METRAJ_ID FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), second}}),
              QStringList{QString::number(keptRow)});
}

} // namespace
