/*
 * Checks the P04 transport sheet from opening to transfer: marking the days, adding up trips and
 * kilometres, and splitting the total between a route item and its overtime item. The sheets are
 * opened through ShowPuantajCetveli. A callback given to SetPuantajModalShow beforehand plays the
 * user, and when it has closed the sheet the totals are carried into the quantity lines, which the
 * tests then read from the database. The last test leaves the form out and calls the stored copy
 * procedure directly.
 */
#include "BandedGrid.h"
#include "DbHelpers.h"
#include "GridTyping.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "StaffSheetFixture.h"
#include "TfrmPuantajCetveliP04.h"
#include "TimesheetDispatcher.h"

#include <QAction>
#include <QTableView>
#include <gtest/gtest.h>

// A P04 route item paying overtime above 300 km, its holidays the Sundays.
class TransportSheet : public StaffSheetFixture
{
protected:
    void SetUp() override
    {
        // Comes first because the items below are added to what the base fixture creates.
        StaffSheetFixture::SetUp();
        item = addItem(QStringLiteral("S1"), 4, 0,
                       QStringLiteral("BIRIM, FAZLA_MESAI_VAR, ASGARI_MIKTAR"),
                       QStringLiteral("'Km', 1, 300"), {2});
        // Takes the key of the route item as its third argument, so the route item has to be
        // created first.
        overtimeItem = addItem(QStringLiteral("S1/2"), 0, item, {}, {});
        // The opener is registered by name before a test calls ShowPuantajCetveli for kind 4.
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP04"), ShowPuantajCetveliP04);
    }

    // Stores a route with a trip on each of the first days of the month. For trips = 3 the loop
    // adds ", G_1, G_2, G_3" and ", 1, 1, 1"; for 0 it adds nothing and the days are not set.
    // There are 31 day columns, so trips must not exceed 31. No totals are written, so those read
    // later come from the sheet.
    void addRoute(int hakedisId, const QString &text, double km, int trips)
    {
        QString columns, values;
        for (int day = 1; day <= trips; ++day) {
            columns += QStringLiteral(", G_%1").arg(day);
            values += QStringLiteral(", 1");
        }
        sql(QStringLiteral("INSERT INTO PUANTAJ_4 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "ACIKLAMA, KM%1) VALUES (:h, :p, -1, 1, :a, :km%2)")
                .arg(columns, values),
            {{QStringLiteral(":h"), hakedisId},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":a"), text},
             {QStringLiteral(":km"), km}});
    }

    // The dataset's field index also serves as the grid's column number.
    static int column(TifrmPuantajCetveli &sheet, const char *field)
    {
        return sheet.QPuantaj->fieldIndex(QLatin1String(field));
    }

    // Joins the 31 day cells into one string, where character d is day d. A NULL day becomes ".";
    // without coalesce a single NULL would make the whole joined value NULL.
    QString marks(int id)
    {
        QStringList days;
        for (int day = 1; day <= 31; ++day)
            days.append(QStringLiteral("coalesce(G_%1::text, '.')").arg(day));
        return scalar(QStringLiteral("SELECT %1 FROM PUANTAJ_4 WHERE ID = :id")
                          .arg(days.join(QStringLiteral(" || "))),
                      {{QStringLiteral(":id"), id}})
            .toString();
    }

    int item = 0, overtimeItem = 0;
};

// January 2025: the Sundays are the 5th, 12th, 19th and 26th.
const QString JanuaryMarks = QStringLiteral("1111211111121111112111111211111");

TEST_F(TransportSheet, NewRowTripsOnWorkingDaysAndTheMinimumGoesToTheOvertimeLine)
{
    // This runs in place of the modal dialog, so it has to be set before ShowPuantajCetveli and
    // has to close the sheet itself.
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("Puantaj Cetveli - P04 - Personel Taşıma, Servis"));
        EXPECT_EQ(sheet.columnCaption(column(sheet, "TOPLAMGUNSEFER")),
                  QStringLiteral("Toplam Gün/Sefer"));
        sheet.AcEkle->trigger();
        QTableView *view = sheet.grid->view();
        TypeIntoCell(view, 0, column(sheet, "ACIKLAMA"), QStringLiteral("Merkez hattı"));
        TypeIntoCell(view, 0, column(sheet, "KM"), QStringLiteral("12,5"));
        // January has 31 days and 4 Sundays, which leaves 27 trips. 27 x 12.5 km is 337.5 km, and
        // 37.5 km of that lie above the minimum of 300.
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("TOPLAMGUNSEFER")).toInt(), 27);
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("TOPLAM")).toDouble(), 337.5);
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("FAZLA_KM")).toDouble(), 37.5);
        EXPECT_EQ(sheet.grid->footerText(column(sheet, "ACIKLAMA")), QStringLiteral("1 Kayıt"));
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(4, item, 0));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.")});
    const int id = scalar(QStringLiteral("SELECT ID FROM PUANTAJ_4")).toInt();
    EXPECT_EQ(marks(id), JanuaryMarks);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT GRUP_ID, SIRA_NO, ACIKLAMA, KM FROM PUANTAJ_4")),
              QStringList{QStringLiteral("-1|1|Merkez hattı|12.5")});
    // The total of 337.5 is split in two: the route item's line takes the 37.5 above the minimum,
    // and the overtime item takes the 300.
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|37.5")});
    EXPECT_EQ(quantity(overtimeItem), QStringLiteral("300"));
}

TEST_F(TransportSheet, AHolidayMarkedAsATripCountsAndRowToolsEmptyAndRefill)
{
    addRoute(payment, QStringLiteral("Hat"), 10, 0);
    SetPuantajModalShow([&](TifrmPuantajCetveli &base) {
        // The cast is valid because kind 4 opens the P04 form, which holds the row actions used
        // here.
        auto &sheet = static_cast<TfrmPuantajCetveliP04 &>(base);
        sheet.grid->view()->selectRow(0);
        // Filling turns an empty row into 27 trips, with the Sundays marked 2 and not counted.
        // Typing "*" over the 5th replaces its 2 with 1 and raises the count to 28.
        sheet.AcSatirDoldur->trigger();
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("TOPLAMGUNSEFER")).toInt(), 27);
        // The 5th is a Sunday: "*" makes it a trip.
        TypeIntoCell(sheet.grid->view(), 0, column(sheet, "G_5"), QStringLiteral("*"));
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("G_5")).toInt(), 1);
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("TOPLAMGUNSEFER")).toInt(), 28);
        sheet.AcSatirBosalt->trigger();
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("TOPLAMGUNSEFER")).toInt(), 0);
        // Emptying this sheet leaves 0 in the day cells and not NULL, as the stored row also
        // shows.
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("G_1")).toInt(), 0);
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(4, item, 0));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TOPLAMGUNSEFER, TOPLAM, G_1, G_5 FROM PUANTAJ_4")),
              QStringList{QStringLiteral("0|0|0|0")});
}

TEST_F(TransportSheet, SilentTransferOfTheMinimumAndOfATotalWithoutExcess)
{
    struct Case
    {
        const char *name;
        int trips;
        bool overtime;
        const char *itemLine, *overtimeLine, *fazlaKm;
    };
    const QList<Case> cases = {
        {"total at the minimum", 30, true, "300", "0", "0"},
        {"20 trips of 10 km over a minimum of 150", 20, true, "50", "150", "50"},
        {"overtime not paid", 20, false, "200", "", "0"},
    };
    for (const Case &c : cases) {
        // Both tables are emptied for each case, so that lines and sheet rows of the previous case
        // are not read again.
        sql(QStringLiteral("DELETE FROM PUANTAJ_4"));
        sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ_DETAY"));
        sql(QStringLiteral("UPDATE DOSYA_POZ SET ASGARI_MIKTAR = :a, FAZLA_MESAI_VAR = :o "
                           "WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":a"), c.trips == 30 ? 300 : 150},
             {QStringLiteral(":o"), c.overtime ? 1 : 0},
             {QStringLiteral(":p"), item}});
        addRoute(payment, QStringLiteral("Hat"), 10, c.trips);
        ScriptedDialogs dialogs;
        // Mode 2 transfers without a message, while mode 0 in the other tests reports success.
        ASSERT_TRUE(ShowPuantajCetveli(4, item, 2));
        EXPECT_TRUE(dialogs.texts().isEmpty()) << c.name;
        EXPECT_EQ(lines(item), QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|") +
                                           QLatin1String(c.itemLine)})
            << c.name;
        const QStringList overtimeLines = lines(overtimeItem);
        // Without an overtime line value(0) gives an empty string, and so does section, which is
        // what the third case expects. Otherwise section takes the part after the first "|".
        EXPECT_EQ(overtimeLines.value(0).section(u'|', 1), QLatin1String(c.overtimeLine)) << c.name;
        EXPECT_EQ(scalar(QStringLiteral("SELECT FAZLA_KM FROM PUANTAJ_4")).toString(),
                  QLatin1String(c.fazlaKm))
            << c.name;
    }
}

TEST_F(TransportSheet, CopyKeepsTheRouteAndMarksSundaysOrSaysWhyNot)
{
    // The copy looks for the item among the previous payment's quantity rows, so the sheet rows
    // alone would not be enough.
    addQuantityRow(previous, item);
    addRoute(previous, QStringLiteral("Merkez hattı"), 12.5, 3);
    addRoute(previous, QStringLiteral("Hastane hattı"), 7, 1);
    auto copy = [](TifrmPuantajCetveli &sheet) {
        static_cast<TfrmPuantajCetveliP04 &>(sheet).AcHakedisKopyala->trigger();
        sheet.close();
    };
    SetPuantajModalShow(copy);
    ScriptedDialogs dialogs;
    const QString transferred =
        QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.");
    ASSERT_TRUE(ShowPuantajCetveli(4, item, 0));
    EXPECT_EQ(dialogs.texts(), QStringList{transferred});
    // The text and the kilometres are copied, but not the 3 and 1 trips of December. The days are
    // marked afresh for January, giving 27 trips each: 27 x 12.5 = 337.5 and 27 x 7 = 189.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ACIKLAMA, KM, TOPLAMGUNSEFER, TOPLAM FROM PUANTAJ_4 "
                                    "WHERE HAKEDIS_ID = :h ORDER BY ID"),
                     {{QStringLiteral(":h"), payment}}),
              (QStringList{QStringLiteral("Merkez hattı|12.5|27|337.5"),
                           QStringLiteral("Hastane hattı|7|27|189")}));
    EXPECT_EQ(marks(scalar(QStringLiteral("SELECT max(ID) FROM PUANTAJ_4")).toInt()), JanuaryMarks);

    // The previous payment has no row of this item (its sheet rows go with it).
    sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), previous}});
    ASSERT_TRUE(ShowPuantajCetveli(4, item, 0));
    // The texts add up over the openings: 0 is the first transfer, 1 this refusal, 2 the transfer
    // when the sheet closes, and 3 the refusal for the first payment below.
    EXPECT_EQ(dialogs.texts().value(1),
              QStringLiteral("Önceki Hakediş Puantajında S1-Personel Kalemi Bulunamamıştır."));

    // December is the file's first payment.
    gHakedisID = previous;
    // Its quantity row was deleted above and is put back, so that the sheet is opened for an item
    // the payment has.
    addQuantityRow(previous, item);
    ASSERT_TRUE(ShowPuantajCetveli(4, item, 0));
    EXPECT_EQ(dialogs.texts().value(3),
              QStringLiteral("Bu ilk Hakediştir, Önceki Hakediş bulunmamaktadır."));
    // The two rows copied at the start are still the only ones, so neither refused copy added a
    // row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_4")).toInt(), 2);
}

// A table outside the known ones is copied nothing, whatever its name holds.
TEST_F(TransportSheet, CopyProcedureKnowsItsTablesAndFillsTheHourlyDays)
{
    addRoute(previous, QStringLiteral("Hat"), 5, 1);
    for (const char *table : {"PUANTAJ_3", "PUANTAJ_99", "x''); DELETE FROM PUANTAJ_4; --"})
        ExecSql(QStringLiteral("CALL SP_PUANTAJ_COPY_FROM_BEFORE(%1, %2, %3, '%4')")
                    .arg(payment)
                    .arg(previous)
                    .arg(item)
                    .arg(QString::fromUtf8(table)));
    // In the third name the doubled quote keeps the text inside one SQL literal, so the procedure
    // receives it whole, as a table name. The one route still there shows that nothing was copied
    // and nothing in the name was carried out.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_4")).toInt(), 1);

    // An hourly item whose holidays are the Saturdays: "T" on them, else its
    // full day.
    const int hourly = addItem(QStringLiteral("H1"), 2, 0,
                               QStringLiteral("BIRIM, TAM_MESAI, YARIM_MESAI, YARIM_GUN"),
                               QStringLiteral("'Saat', 7.5, 4, 0"), {1});
    sql(QStringLiteral(
            "INSERT INTO PUANTAJ_2 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
            "ACIKLAMA, BIRIM, G_1, TOPLAM) VALUES (:h, :p, 3, 7, 'Aşçı', 'Saat', 'x', 99)"),
        {{QStringLiteral(":h"), previous}, {QStringLiteral(":p"), hourly}});
    ExecSql(QStringLiteral("CALL SP_PUANTAJ_COPY_FROM_BEFORE(%1, %2, %3, 'PUANTAJ_2')")
                .arg(payment)
                .arg(previous)
                .arg(hourly));
    // Group, order, text and unit are taken over, but neither the 'x' on day 1 nor the total of
    // 99. Saturday the 4th gets "T", and the other days shown get the full 7.5, Sunday the 5th
    // among them, since only Saturdays are this item's holidays. The total is left NULL.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT GRUP_ID, SIRA_NO, ACIKLAMA, BIRIM, G_1, G_4, G_5, G_31, "
                              "TOPLAM FROM PUANTAJ_2 WHERE HAKEDIS_ID = :h"),
               {{QStringLiteral(":h"), payment}}),
        QStringList{QStringLiteral("3|7|Aşçı|Saat|7.5|T|7.5|7.5|-")});

    // A 30-day item keeps 30 days in a February payment, not 31.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET GUN_SAYISI = 1 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), hourly}});
    const int february = addPayment(QStringLiteral("3"), QDate(2025, 2, 1), QDate(2025, 2, 28));
    ExecSql(QStringLiteral("CALL SP_PUANTAJ_COPY_FROM_BEFORE(%1, %2, %3, 'PUANTAJ_2')")
                .arg(february)
                .arg(previous)
                .arg(hourly));
    // Days 29 and 30 have no date in February 2025 but are filled with 7.5 all the same, and day
    // 31 stays empty. The last argument is the text shown for NULL in place of the usual "-".
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT G_28, G_29, G_30, G_31 FROM PUANTAJ_2 "
                                    "WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), february}}, QStringLiteral("NULL")),
              QStringList{QStringLiteral("7.5|7.5|7.5|NULL")});
}
