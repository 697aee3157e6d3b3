/*
 * Tests the hourly vehicle timesheet twice over: first the row arithmetic as plain functions, then
 * the whole sheet against a database. The plain tests feed day lists, units and holiday predicates
 * in and compare decimals as text or value. The sheet tests seed PUANTAJ_13, open kind 13 through
 * ShowPuantajCetveli and read the stored rows back as text. With mode 0 the sheet goes to a
 * callback that must be set beforehand, since it runs inside that call; mode 2 recalculates and
 * transfers without that callback. Holidays, shifts and the unit come from the rows the fixture
 * writes before each test.
 */
#include "KindSheetFixture.h"

#include "HourMinute.h"
#include "HourlyVehicleSheet.h"
#include "ScriptedDialogs.h"
#include "TfrmPuantajCetveliP13.h"

#include "BandedGrid.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Dereferences the parse result unchecked, so pass it literals that are valid numbers.
Decimal d(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// March 2025: the 1st is a Saturday.
const QDate Saturday(2025, 3, 1), Monday(2025, 3, 3), Tuesday(2025, 3, 4), Wednesday(2025, 3, 5);

} // namespace

TEST(HourlyVehicleRows, NormalHoursAreCappedByTheDaysShiftAndSkipHolidays)
{
    // Full shift 8, half shift 4, Saturday is a half day; the last flag alone differs and says
    // whether 7.45 means 7 hours 45 minutes or 7.45 hours.
    const HourlyVehicleItem decimal{8, 4, true, false};
    const HourlyVehicleItem hourMinute{8, 4, true, true};
    // Makes a working weekday a holiday, so the cases can tell hours that count in the total from
    // hours that count as normal.
    const IsHoliday wednesdayOff = [](const QDate &day) { return day == Wednesday; };
    struct Case
    {
        const char *name;
        HourlyVehicleItem item;
        QList<RentalHourDay> days;
        const char *total, *normal;
    };
    // The first case adds 10 + 6 + 5 = 21 in total, while the normal hours take 8 of Monday's 10,
    // all 6 of Tuesday and none of the holiday. In hour.minute, 7.45 twice is 14 hours 90 minutes,
    // hence 15.30. In the last case 8.30 and 1.40 make 10.10, but Monday is capped at 8 and
    // Wednesday is off.
    const QList<Case> cases = {
        {"above the shift, a holiday", decimal,
         {{Monday, 10}, {Tuesday, 6}, {Wednesday, 5}}, "21", "14"},
        {"a half-day Saturday", decimal, {{Saturday, 6}}, "6", "4"},
        {"0 is a value, empty is none", decimal, {{Monday, 0}, {Tuesday, QVariant()}}, "0", "0"},
        {"minutes carry into hours", hourMinute, {{Monday, 7.45}, {Tuesday, 7.45}}, "15.3", "15.3"},
        {"8.30 on a day of 8", hourMinute, {{Monday, 8.30}, {Wednesday, 1.40}}, "10.1", "8"},
    };
    for (const Case &c : cases) {
        const RentalHourTotals totals = RentalHourTotalsOf(c.item, c.days, wednesdayOff);
        // Compared as text, so the totals must also print without trailing zeros: 15.30 has to
        // come out as 15.3.
        EXPECT_EQ(totals.total.toString().toStdString(), c.total) << c.name;
        EXPECT_EQ(totals.normal.toString().toStdString(), c.normal) << c.name;
    }
    // Rows of 7.45 and 8.45 make 16.30, not 17.30 nor 16.90.
    EXPECT_EQ(HourlySheetTotal(hourMinute, {d("7.45"), d("8.45")}), d("16.3"));
    // The same two values as plain decimals: no carry at 60, just 7.45 + 8.45.
    EXPECT_EQ(HourlySheetTotal(decimal, {d("7.45"), d("8.45")}), d("15.9"));
}

TEST(HourlyVehicleRows, TheSheetTotalGoesOverInTheItemsUnit)
{
    const HourlyVehicleItem item{8, 4, false, false};
    // The norm is what a full month holds, 176 hours in 22 days, so 176 hours worked is one whole
    // month.
    const HourlyMonthNorm norm{176, 22};
    struct Case
    {
        const char *unit;
        int monthDays;
        const char *expected;
    };
    // "Adet" depends on the month days passed in: with 30 the 176 hours become 1, as for "Ay",
    // while with 31 they stay hours. "Gün" gives 22 with either.
    const Case cases[] = {
        {"Saat", 31, "176"}, {"Gün", 31, "22"},  {"Ay", 31, "1"},
        {"Adet", 31, "176"}, {"Adet", 30, "1"},  {"Gün", 30, "22"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HourlyTransferQuantity(item, 176, QString::fromUtf8(c.unit), norm, c.monthDays, 2)
                      .toString()
                      .toStdString(),
                  c.expected)
            << c.unit << " " << c.monthDays;
    // Hour.minute hours are shares of the month's minutes.
    const HourlyVehicleItem timed{8, 4, false, true};
    // 88.30 is 5310 minutes and 176 hours are 10560, so the share is 0.5028. Dividing 88.3 by 176
    // as decimals would give 0.5017.
    EXPECT_EQ(HourlyTransferQuantity(timed, d("88.3"), QStringLiteral("Ay"), norm, 31, 4),
              d("0.5028"));
    // An empty norm has no hours to divide by, and this must end in an AppError, not in a
    // quantity.
    EXPECT_THROW(HourlyTransferQuantity(item, 176, QStringLiteral("Ay"), {}, 31, 2), AppError);

    // March 2025 without its weekends: 21 days of 8 hours; Saturdays of a
    // half-day item add their half shift.
    const IsHoliday weekend = [](const QDate &day) { return day.dayOfWeek() >= 6; };
    // The date lies in mid-month on purpose of the count: 31 days run on from the 10th would hold
    // 23 weekdays, so 21 shows that the norm starts at the 1st.
    const HourlyMonthNorm march = HourlyMonthNormOf(item, QDate(2025, 3, 10), 31, weekend);
    EXPECT_EQ(march.hours, Decimal(168));
    EXPECT_EQ(march.workingDays, 21);
    const IsHoliday sundays = [](const QDate &day) { return day.dayOfWeek() == 7; };
    const HourlyMonthNorm halfSaturdays =
        HourlyMonthNormOf({8, 4, true, false}, QDate(2025, 3, 1), 31, sundays);
    // With Sundays alone off, the five Saturdays of March 2025 come on top of the 21 weekdays: 26
    // working days, and 5 half shifts of 4 hours.
    EXPECT_EQ(halfSaturdays.hours, Decimal(168 + 5 * 4));
    EXPECT_EQ(halfSaturdays.workingDays, 26);
}

class HourlyVehicleSheet : public KindSheetFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because addItem and sql below work on what it prepares;
        // TearDown undoes the steps in reverse order.
        KindSheetFixture::SetUp();
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP13"), ShowPuantajCetveliP13);
        item = addItem(QStringLiteral("S1"), 13);
        // BIRIM 'Saat' makes the transferred quantity equal the sheet's hours, so the tests can
        // compare the two directly.
        sql(QStringLiteral("UPDATE DOSYA_POZ SET TAM_MESAI = 8, YARIM_MESAI = 4, YARIM_GUN = 1, "
                           "BIRIM = 'Saat', FAZLA_MESAI_VAR = 0 WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), item}});
        // The Saturday 1st and the Monday 3rd are official holidays (a
        // half-day item keeps its holiday types unticked).
        sql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI) "
                           "VALUES (:p, 3, 0)"),
            {{QStringLiteral(":p"), item}});
        // Clears the month first, so that the two holidays inserted next are the only ones in
        // March and the expected sums hold.
        sql(QStringLiteral("DELETE FROM TATIL_GUN WHERE TARIH BETWEEN '2025-03-01' AND "
                           "'2025-03-31'"));
        sql(QStringLiteral("INSERT INTO TATIL_GUN (KAYIT_TUR, TATIL_TIP_ID, YIL, TARIH, ACIKLAMA) "
                           "VALUES (1, 3, 2025, '2025-03-01', 'Tatil'), "
                           "(1, 3, 2025, '2025-03-03', 'Tatil')"));
    }
    void TearDown() override
    {
        UnregisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP13"));
        KindSheetFixture::TearDown();
    }

    std::string days()
    {
        // A sample of days that behave differently: the 1st is a holiday Saturday, the 2nd a
        // Sunday, the 3rd a holiday Monday, the 5th a plain weekday, the 8th a plain Saturday and
        // the 31st the month's end. In the result "|" parts the columns, "-" stands for NULL and a
        // space parts the rows.
        return rowsOf(QStringLiteral("SELECT G_1, G_2, G_3, G_5, G_8, G_31, TOPLAM, MESAI_DEGER "
                                     "FROM PUANTAJ_13 ORDER BY SIRA_NO"))
            .join(u' ')
            .toStdString();
    }

    int item = 0;
};

TEST_F(HourlyVehicleSheet, ANewRowTakesEachDaysShift)
{
    SetPuantajModalShow([](TifrmPuantajCetveli &sheet) {
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("Puantaj Cetveli - P13 - Araç Kiralama - Saatlik"));
        // The new row gets its days from the sheet; the test types none and just posts it.
        sheet.AcEkle->trigger();
        PostChecked(*sheet.QPuantaj);
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(13, item, 0));
    // The holiday Saturday its half shift, the holiday Monday nothing, the
    // 8th (a Saturday) 4, the rest 8: 25 days of 8 and 5 Saturdays of 4
    // less the holiday Saturday's in the normal hours.
    EXPECT_EQ(days(), std::string("4|8|-|8|4|8|220|216"));
}

TEST_F(HourlyVehicleSheet, ASilentRunRefillsTheDaysUnlessThePaymentIsLocked)
{
    // The seeded days differ from the shifts (3, 2, 10 and 6), so a refill cannot be mistaken for
    // rows left alone.
    sql(QStringLiteral("INSERT INTO PUANTAJ_13 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, PLAKA, "
                       "G_1, G_3, G_5, G_8) VALUES (:h, :p, -1, 1, '06 SA 1', 3, 2, 10, 6)"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
    // A sub-item of the tested one; the transfer is expected to write a line for it too, of
    // quantity 0 here.
    const int missingDays = addItem(QStringLiteral("S1/1"), 0, item);
    ScriptedDialogs dialogs;
    // While the payment is locked, the run must neither refill the days nor write a line, and
    // TOPLAM and MESAI_DEGER stay NULL.
    gHakedisKilitli = true;
    ShowPuantajCetveli(13, item, 2);
    EXPECT_EQ(days(), std::string("3|-|2|10|6|-|-|-"));
    EXPECT_TRUE(lines(item).isEmpty());

    gHakedisKilitli = false;
    // The same call, now unlocked. Day 1 loses its 3 hours, unlike the new row above, which gives
    // that Saturday its half shift.
    ASSERT_TRUE(ShowPuantajCetveli(13, item, 2));
    // Holidays cleared, every other day the full shift (Saturdays too):
    // 29 days of 8, of which the 4 Saturdays count 4 normal hours.
    EXPECT_EQ(days(), std::string("-|8|-|8|8|8|232|216"));
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|232|0")});
    EXPECT_EQ(lines(missingDays),
              QStringList{QStringLiteral("S1-Hizmet Kaleminden Gelen Eksik Gün Miktarı|0|0")});
}

// The previous payment's plates come over with the new period's shifts.
TEST_F(HourlyVehicleSheet, CopyTakesThePlatesWithTheNewPeriodsShifts)
{
    // The copy reads the item's holidays as the database does: ticked ones.
    sql(QStringLiteral("UPDATE DOSYA_POZ_TATIL_SEC SET SECILI = 1 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                       "VALUES (:h, :p, 1)"),
        {{QStringLiteral(":h"), previous}, {QStringLiteral(":p"), item}});
    // 11 and 12 are no shift of this item, so they would show up below if the old hours were
    // copied along with the plate.
    sql(QStringLiteral("INSERT INTO PUANTAJ_13 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, PLAKA, "
                       "G_1, G_2) VALUES (:h, :p, -1, 1, '06 SA 1', 11, 12)"),
        {{QStringLiteral(":h"), previous}, {QStringLiteral(":p"), item}});
    SetPuantajModalShow([](TifrmPuantajCetveli &sheet) {
        // The cast relies on the sheet being the P13 form, which holds because this test opens
        // kind 13 and nothing else.
        static_cast<TfrmPuantajCetveliP13 &>(sheet).AcHakedisKopyala->trigger();
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(13, item, 0));
    // The ticked holiday on Monday the 3rd is stored as 0 here, not as NULL as in a newly added
    // row; the holiday Saturday still gets its half shift of 4.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PLAKA, G_1, G_2, G_3, G_8, G_31 FROM PUANTAJ_13 "
                                    "WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), payment}})
                  .join(u' ')
                  .toStdString(),
              "06 SA 1|4|8|0|4|8");
    // Nothing but the closing transfer's word.
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.")});
}

// Emptying one of several selected day cells empties them all: a day
// without hours is blank, not 0.
TEST_F(HourlyVehicleSheet, AnEmptyValueTypedOverSelectedDaysStoresNothing)
{
    // Two equal rows: the edit goes to the first, and the second must keep its 8|8|8|24.
    for (int siraNo : {1, 2})
        sql(QStringLiteral("INSERT INTO PUANTAJ_13 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "PLAKA, G_4, G_5, G_6) VALUES (:h, :p, -1, :s, :plaka, 8, 8, 8)"),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":s"), siraNo},
             {QStringLiteral(":plaka"), QStringLiteral("06 SA %1").arg(siraNo)}});
    SetPuantajModalShow([](TifrmPuantajCetveli &sheet) {
        QTableView *view = sheet.grid->view();
        const auto cell = [&](const char *field) {
            return view->model()->index(0, sheet.QPuantaj->fieldIndex(QLatin1String(field)));
        };
        QApplication::setActiveWindow(view->window());
        view->setFocus();
        view->setCurrentIndex(cell("G_4"));
        // The editor is opened before the other cells are selected, because moving the current
        // cell can reset the selection. Selecting through the selection model then widens it and
        // leaves the editor on G_4.
        QTest::keyClick(view, Qt::Key_F2);
        for (const char *field : {"G_5", "G_6"})
            view->selectionModel()->select(cell(field), QItemSelectionModel::Select);
        auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(cell("G_4")));
        // ASSERT_NE returns from the lambda alone, not from the test, and needs a lambda that
        // returns void.
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor in a queued call, the write follows
        // in another.
        QApplication::processEvents();
        // One round of events would deliver the commit but might leave the write queued behind it,
        // and closing the sheet would come too early.
        QApplication::processEvents();
        sheet.close();
    });
    ScriptedDialogs dialogs;
    gHakedisKilitli = false;
    ASSERT_TRUE(ShowPuantajCetveli(13, item, 0));
    // The three days are NULL, yet the row's TOPLAM is a stored 0.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PLAKA, G_4, G_5, G_6, TOPLAM FROM PUANTAJ_13 "
                                    "ORDER BY SIRA_NO"))
                  .join(u' ')
                  .toStdString(),
              "06 SA 1|-|-|-|0 06 SA 2|8|8|8|24");
}

// The database reads and writes hour.minute durations the same way.
TEST_F(HourlyVehicleSheet, HourMinuteAgreesWithTheDatabase)
{
    // Covers borrowing an hour (8.30 - 7.45 = 0.45), results below zero (0.59 - 1.01 = -0.02, that
    // is 59 - 61 minutes), a large value less a few minutes (175.55) and a difference of zero.
    const QList<QPair<const char *, const char *>> pairs = {
        {"8.30", "7.45"}, {"7.45", "8.30"}, {"176", "0.05"}, {"0.59", "1.01"}, {"12", "12"}};
    for (const auto &[a, b] : pairs) {
        // The operands are bound as text and cast in SQL, and the result comes back as text, so no
        // binary floating point can blur the minutes.
        const QString database =
            scalar(QStringLiteral("SELECT FN_SUREYI_SAAT_GIBI_HESAPLA(:a::numeric, :b::numeric, "
                                  "2::smallint)::text"),
                   {{QStringLiteral(":a"), QString::fromLatin1(a)},
                    {QStringLiteral(":b"), QString::fromLatin1(b)}})
                .toString();
        const HourMinute ours = HourMinute::fromValue(d(a)) - HourMinute::fromValue(d(b));
        EXPECT_EQ(*Decimal::parse(database), ours.toValue()) << a << " - " << b;
    }
}
