/*
 * Drives the daily vehicle sheet from end to end: rows are put into the database, the sheet is
 * opened through the dispatcher, its actions are triggered, and the result is read back with SQL.
 * The period has to be chosen before vehicles are added, because their day columns and their
 * payment come from it. The swap dialog, the message boxes, the modal display and the report
 * engine are replaced by hooks or scripted answers, so no test waits for a user. Rows read back
 * are joined with "|", and a null shows as "-".
 */
#include "KindSheetFixture.h"

#include "BandedGrid.h"
#include "DateEdit.h"
#include "GridTyping.h"
#include "LookupEdit.h"
#include "MemTable.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"
#include "TFrmAracDegisimi.h"
#include "TfrmPuantajCetveliP12.h"
#include "VehicleSwap.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Types a date as a user does, digits only in day, month, year order: "12042024" becomes
// 12.04.2024. The old text is selected first so that it is overwritten, and finishTyping ends the
// entry so that the dialog checks the date.
void typeDate(DateEdit *edit, const QString &digits)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, digits);
    edit->finishTyping();
}

} // namespace

// Readable failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

// The daily vehicle sheet opened by the dispatcher as the green book opens
// it, on payments of April or May 2024 (the fixture's own file).
class VehicleSheet : public KindSheetFixture
{
protected:
    void SetUp() override
    {
        KindSheetFixture::SetUp();
        // The dispatcher finds the kind-12 sheet under this name, so the tests can call
        // ShowPuantajCetveli as the program does instead of the opener itself.
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP12"), ShowPuantajCetveliP12);
    }
    void TearDown() override
    {
        // Tests install runners that may refer to their own local variables, so the normal modal
        // one is put back before those could be used again by a later test.
        SetAracDegisimiRunner([](TFrmAracDegisimi &dialog) { return dialog.exec(); });
        KindSheetFixture::TearDown();
    }

    // Call this before vehicle(), which reads the payment and the length of the period. The
    // globals must move together with the fixture's payment, or the sheet would work on another
    // period than the rows.
    void usePayment(const QDate &from, const QDate &to)
    {
        payment =
            addPayment(QStringLiteral("9"), from.toString(Qt::ISODate), to.toString(Qt::ISODate));
        gHakedisID = payment;
        gHakedisBasTarihi = QDateTime(from, QTime());
        periodStart = from;
        periodEnd = to;
    }

    // A kind-12 item with Saturdays and Sundays as its holidays.
    int vehicleItem(const QString &birim, int method, const QString &code = QStringLiteral("A1"))
    {
        const int id = addItem(code, 12);
        // The one method value goes into both the deduction method and GUN_SAYISI.
        sql(QStringLiteral("UPDATE DOSYA_POZ SET BIRIM = :b, GUNLUK_UCRET_KESINTI_YONTEMI = :m, "
                           "GUN_SAYISI = :m, FAZLA_MESAI_VAR = 0 WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":b"), birim},
             {QStringLiteral(":m"), method},
             {QStringLiteral(":p"), id}});
        sql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI) "
                           "VALUES (:p, 1, 1), (:p, 2, 1)"),
            {{QStringLiteral(":p"), id}});
        return id;
    }

    // A vehicle serving the period's days first to last (1), 0 on the others.
    int vehicle(int item, const QString &plate, int siraNo, int first, int last)
    {
        QString columns, values;
        // Both ends count, so 1 to 30 April gives 29 + 1 = 30 day columns. Columns past the
        // period, such as G_31 in April, are not written.
        const int days = int(periodStart.daysTo(periodEnd)) + 1;
        for (int day = 1; day <= days; ++day) {
            columns += QStringLiteral(", G_%1").arg(day);
            values += day >= first && day <= last ? QStringLiteral(", 1") : QStringLiteral(", 0");
        }
        // TOPLAM is left out, so a total that a test reads later for such a row was not supplied
        // here. The unit is 'Ay' whatever the item's own unit is.
        return scalar(QStringLiteral("INSERT INTO PUANTAJ_12 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, "
                                     "SIRA_NO, PLAKA, BIRIM%1) VALUES (:h, :p, -1, :s, :plaka, "
                                     "'Ay'%2) RETURNING ID")
                          .arg(columns, values),
                      {{QStringLiteral(":h"), payment},
                       {QStringLiteral(":p"), item},
                       {QStringLiteral(":s"), siraNo},
                       {QStringLiteral(":plaka"), plate}})
            .toInt();
    }

    void pool(const QStringList &plates)
    {
        // Each plate gets the next number after the highest one, starting at 1 in an empty table,
        // so the pool keeps the order of the list.
        for (const QString &plate : plates)
            sql(QStringLiteral("INSERT INTO ARAC_HAVUZU (SIRA_NO, PLAKA) VALUES ((SELECT "
                               "coalesce(max(SIRA_NO), 0) + 1 FROM ARAC_HAVUZU), :plaka)"),
                {{QStringLiteral(":plaka"), plate}});
    }

    // The columns are pasted into the SELECT, so casts and whole expressions work too. A row that
    // no longer exists gives an empty string instead of an error.
    QString row(int id, const QString &columns)
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM PUANTAJ_12 WHERE ID = :id").arg(columns),
                      {{QStringLiteral(":id"), id}})
            .value(0);
    }

    // The sum of the day cells from..to of a row.
    QString daySum(int id, int from, int to)
    {
        // Without coalesce a single null day would turn the whole sum into null. The raw cell
        // values are added, so a holiday's 2 adds two here although it counts as one day in
        // TOPLAM.
        QStringList cells;
        for (int day = from; day <= to; ++day)
            cells.append(QStringLiteral("coalesce(G_%1, 0)").arg(day));
        return row(id, cells.join(QLatin1Char('+')));
    }

    // Opens the sheet interactively; the user's steps run on it, then it closes.
    void openAs(int item, const std::function<void(TfrmPuantajCetveliP12 &)> &user)
    {
        // The hook takes the place of the modal loop: the steps run while the sheet is open, and
        // closing it afterwards runs the transfer to the green book. What a test wants to know
        // about the open sheet it must record inside its steps.
        SetPuantajModalShow([&user](TifrmPuantajCetveli &sheet) {
            user(static_cast<TfrmPuantajCetveliP12 &>(sheet));
            sheet.close();
        });
        // The last argument picks the mode: 0 shows the sheet, 1 prints it and 2 calculates and
        // transfers without showing it.
        ASSERT_TRUE(ShowPuantajCetveli(12, item, 0));
    }

    // Rows count from 0, days from 1. The focused day matters, as the swap dialog offers it as the
    // end date.
    static void focusDay(TfrmPuantajCetveliP12 &sheet, int row, int day)
    {
        QTableView *view = sheet.grid->view();
        view->setCurrentIndex(
            view->model()->index(row, sheet.QPuantaj->fieldIndex(QStringLiteral("G_%1").arg(day))));
    }

    QDate periodStart, periodEnd;
};

// The replacement already has a row of its own here, placed last. The swap must reuse that row,
// cut it to the days after the change and move it directly behind the vehicle it replaces.
TEST_F(VehicleSheet, SwapOnTheTwelfthEndsOneVehicleAndChainsTheNext)
{
    usePayment(QDate(2024, 4, 1), QDate(2024, 4, 30));
    const int item = vehicleItem(QStringLiteral("Gün"), 1);
    const int a = vehicle(item, QStringLiteral("06 A 1"), 1, 1, 30);
    const int c = vehicle(item, QStringLiteral("06 C 3"), 2, 1, 30);
    const int b = vehicle(item, QStringLiteral("06 B 2"), 3, 1, 30);
    pool({QStringLiteral("06 A 1"), QStringLiteral("06 B 2"), QStringLiteral("06 C 3")});
    QString offered;
    int plates = 0;
    // Runs instead of the dialog's own loop: it notes what the dialog offers before changing it,
    // then picks another plate and confirms. The returned result tells the sheet whether to carry
    // out the swap.
    SetAracDegisimiRunner([&](TFrmAracDegisimi &dialog) {
        offered = QStringList{dialog.edCikanPlaka->text(), dialog.lcGirenPlaka->key().toString(),
                              dialog.deGorevBitis->text(), dialog.deGorevBaslangic->text()}
                      .join(QLatin1Char('|'));
        plates = dialog.lcGirenPlaka->count();
        dialog.lcGirenPlaka->setKey(QStringLiteral("06 B 2"));
        dialog.AcAracTamam->trigger();
        return dialog.result();
    });
    ScriptedDialogs dialogs;
    QStringList menus;
    openAs(item, [&](TfrmPuantajCetveliP12 &sheet) {
        focusDay(sheet, 0, 12);
        sheet.AcAracDegisimi->trigger();
        // Visibility is read row by row because the menu follows the current row. The three digits
        // stand for swap, cancel and real days, in that order.
        for (int r = 0; r < sheet.QPuantaj->recordCount(); ++r) {
            sheet.QPuantaj->moveTo(r);
            menus.append(sheet.QPuantaj->value(QStringLiteral("PLAKA")).toString() + u':' +
                         QString::number(sheet.AcAracDegisimi->isVisible()) +
                         QString::number(sheet.AcAracDegisimiIptal->isVisible()) +
                         QString::number(sheet.AcGercekGunHesabi->isVisible()));
        }
    });
    // The next row's plate, the focused day and the day after it are the defaults.
    EXPECT_EQ(offered, QStringLiteral("06 A 1|06 C 3|12.04.2024|13.04.2024"));
    EXPECT_EQ(plates, 2); // the outgoing plate is not offered
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.")});
    // A keeps days 1 to 12 and B gets 13 to 30, so 12 + 18 = 30 and no day is counted twice or
    // lost.
    EXPECT_EQ(row(a, QStringLiteral("SIRA_NO, GOREV_BITIS_TARIHI::date, GOREV_BASLAMA_TARIHI, "
                                    "ONCEKI_ARAC_PUANTAJ_ID, TOPLAM")),
              QStringLiteral("1|2024-04-12|-|-|12"));
    EXPECT_EQ(daySum(a, 1, 12), QStringLiteral("12"));
    EXPECT_EQ(daySum(a, 13, 30), QStringLiteral("0"));
    EXPECT_EQ(row(b, QStringLiteral("SIRA_NO, GOREV_BASLAMA_TARIHI::date, ONCEKI_ARAC_PUANTAJ_ID, "
                                    "TOPLAM")),
              QStringLiteral("2|2024-04-13|%1|18").arg(a));
    EXPECT_EQ(daySum(b, 1, 12), QStringLiteral("0"));
    EXPECT_EQ(daySum(b, 13, 30), QStringLiteral("18"));
    // C was second and has to make room for B.
    EXPECT_EQ(row(c, QStringLiteral("SIRA_NO")), QStringLiteral("3"));
    // Ended: only the cancel; in service: swap and cancel; plain: all but the cancel.
    EXPECT_EQ(menus, (QStringList{QStringLiteral("06 A 1:010"), QStringLiteral("06 B 2:110"),
                                  QStringLiteral("06 C 3:101")}));
}

// Works on the dialog alone, without a sheet. The messages are read by position, which also proves
// that the accepted dates raised none: a warning too many would shift the later ones.
TEST_F(VehicleSheet, SwapDialogRefusesDatesOutsideThePeriodAndAStartWithoutPlate)
{
    usePayment(QDate(2024, 4, 1), QDate(2024, 4, 30));
    pool({QStringLiteral("06 A 1"), QStringLiteral("06 B 2")});
    ScriptedDialogs dialogs;
    TFrmAracDegisimi dialog(QStringLiteral("06 A 1"), QString(), QDate(2024, 4, 12), periodStart,
                            periodEnd);
    // The first of May is one day past the period, so the field is emptied.
    typeDate(dialog.deGorevBitis, QStringLiteral("01052024"));
    EXPECT_EQ(dialogs.texts().value(0),
              QStringLiteral("Gireceğiniz Tarih 01.04.2024-30.04.2024 Tarihleri Arasında "
                             "Olmalıdır..!"));
    EXPECT_TRUE(dialog.deGorevBitis->text().isEmpty());

    typeDate(dialog.deGorevBitis, QStringLiteral("12042024"));
    // The start may not equal the end, as both vehicles would then serve the 12th. It is moved to
    // the 13th instead of being cleared.
    typeDate(dialog.deGorevBaslangic, QStringLiteral("12042024"));
    EXPECT_EQ(dialogs.texts().value(1),
              QStringLiteral("Gireceğiniz Tarih Önceki Aracın Görev Bitişi Olan 12.04.2024 "
                             "Tarihinden Büyük Olmalıdır..!"));
    EXPECT_EQ(dialog.deGorevBaslangic->text(), QStringLiteral("13.04.2024"));
    typeDate(dialog.deGorevBaslangic, QStringLiteral("30032024"));
    EXPECT_EQ(dialogs.texts().value(2),
              QStringLiteral("Gireceğiniz Tarih 01.04.2024 Tarihinden Büyük Olmalıdır..!"));
    EXPECT_TRUE(dialog.deGorevBaslangic->text().isEmpty());

    // This date is valid, so the next message can only come from confirming without an entering
    // plate.
    typeDate(dialog.deGorevBaslangic, QStringLiteral("14042024"));
    dialog.AcAracTamam->trigger();
    EXPECT_EQ(dialogs.texts().value(3),
              QStringLiteral("Görev Başlangıç Tarihi Girmiş Olduğunuz İçin, Giren Araç Plakasını "
                             "Seçmeniz Gerekmektedir..!"));
    EXPECT_EQ(dialog.result(), 0); // still open
}

// The sheet itself is still closed normally afterwards, so the untouched end date and the total of
// 30 show that neither the cancelled dialog nor the closing altered the vehicle.
TEST_F(VehicleSheet, CancelledDialogChangesNothing)
{
    usePayment(QDate(2024, 4, 1), QDate(2024, 4, 30));
    const int item = vehicleItem(QStringLiteral("Gün"), 1);
    const int a = vehicle(item, QStringLiteral("06 A 1"), 1, 1, 30);
    pool({QStringLiteral("06 A 1"), QStringLiteral("06 B 2")});
    SetAracDegisimiRunner([](TFrmAracDegisimi &dialog) {
        dialog.AcAracVazgec->trigger();
        return dialog.result();
    });
    ScriptedDialogs dialogs;
    openAs(item, [](TfrmPuantajCetveliP12 &sheet) { sheet.AcAracDegisimi->trigger(); });
    EXPECT_EQ(row(a, QStringLiteral("GOREV_BITIS_TARIHI, TOPLAM")), QStringLiteral("-|30"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_12")).toInt(), 1);
}

// A new row serves every working day and marks the item's holidays.
TEST_F(VehicleSheet, NewRowServesWorkingDaysAndMarksHolidays)
{
    usePayment(QDate(2024, 4, 1), QDate(2024, 4, 30));
    const int item = vehicleItem(QStringLiteral("Gün"), 1);
    ScriptedDialogs dialogs;
    openAs(item, [](TfrmPuantajCetveliP12 &sheet) {
        // The new row takes unit, group and order number by itself; only the plate is typed.
        sheet.AcEkle->trigger();
        TypeIntoCell(sheet.grid->view(), 0, sheet.QPuantaj->fieldIndex(QStringLiteral("PLAKA")),
                     QStringLiteral("06 YZ 4"));
    });
    // 5 and 6 April 2024 are a Friday and a Saturday.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PLAKA, BIRIM, GRUP_ID, SIRA_NO, G_5, G_6, G_7, G_30, "
                                    "G_31, TOPLAM FROM PUANTAJ_12")),
              QStringList{QStringLiteral("06 YZ 4|Gün|-1|1|1|2|2|1|-|30")});
}

// Ending on the period's last day: the replacement starts next period.
TEST_F(VehicleSheet, SwapOnTheLastDayLeavesTheReplacementToTheNextPeriod)
{
    usePayment(QDate(2024, 4, 1), QDate(2024, 4, 30));
    const int item = vehicleItem(QStringLiteral("Gün"), 1);
    const int a = vehicle(item, QStringLiteral("06 A 1"), 1, 1, 30);
    pool({QStringLiteral("06 A 1"), QStringLiteral("06 N 9")});
    // Only the plate is chosen; the dates stay as offered, 30 April and 1 May.
    SetAracDegisimiRunner([](TFrmAracDegisimi &dialog) {
        dialog.lcGirenPlaka->setKey(QStringLiteral("06 N 9"));
        dialog.AcAracTamam->trigger();
        return dialog.result();
    });
    ScriptedDialogs dialogs;
    int listed = 0;
    // The count is taken while the sheet is open: the new row is stored but not listed, because
    // its service begins after the period.
    openAs(item, [&listed](TfrmPuantajCetveliP12 &sheet) {
        focusDay(sheet, 0, 30);
        sheet.AcAracDegisimi->trigger();
        listed = sheet.QPuantaj->recordCount();
    });
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(row(a, QStringLiteral("GOREV_BITIS_TARIHI::date, TOPLAM")),
              QStringLiteral("2024-04-30|30"));
    // The row is looked up by its plate since the sheet created it and the test has no id for it.
    const int n =
        scalar(QStringLiteral("SELECT ID FROM PUANTAJ_12 WHERE PLAKA = '06 N 9'")).toInt();
    EXPECT_EQ(row(n, QStringLiteral("GOREV_BASLAMA_TARIHI::date, ONCEKI_ARAC_PUANTAJ_ID, BIRIM, "
                                    "GRUP_ID")),
              QStringLiteral("2024-05-01|%1|Gün|-1").arg(a));
    // No day of April may be counted for it, whether its cells are null or 0.
    EXPECT_EQ(daySum(n, 1, 30), QStringLiteral("0"));
}

// Covers how a 31-day month is evened to 30 across a chain, first with the two vehicles following
// each other directly, then with a gap between them.
TEST_F(VehicleSheet, ChainTotalsFillAThirtyDayMonthAndTransferOneMonth)
{
    usePayment(QDate(2024, 5, 1), QDate(2024, 5, 31));
    const int item = vehicleItem(QStringLiteral("Ay"), 1);
    // The child item receives the days missing from its parent.
    const int missing = addItem(QStringLiteral("A1/1"), 0, item);
    const int a = vehicle(item, QStringLiteral("06 A 1"), 1, 1, 10);
    const int b = vehicle(item, QStringLiteral("06 B 2"), 2, 11, 31);
    sql(QStringLiteral("UPDATE PUANTAJ_12 SET GOREV_BITIS_TARIHI = '2024-05-10' WHERE ID = :a"),
        {{QStringLiteral(":a"), a}});
    // Sets the start date and the link together, as a chain needs both. It is called again later
    // to move the start and open the gap.
    const auto startB = [&](const char *date) {
        sql(QStringLiteral("UPDATE PUANTAJ_12 SET GOREV_BASLAMA_TARIHI = :d, "
                           "ONCEKI_ARAC_PUANTAJ_ID = :a WHERE ID = :b"),
            {{QStringLiteral(":d"), QLatin1String(date)},
             {QStringLiteral(":a"), a},
             {QStringLiteral(":b"), b}});
    };
    startB("2024-05-11");
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(12, item, 2));
    // A's 10 days count as 9 and B's 21 stay 21, so the chain fills exactly 30 days. That is 30 /
    // 30 = 1 month to transfer and 0 days missing; the line for the missing days is still written,
    // with a zero.
    EXPECT_EQ(row(a, QStringLiteral("TOPLAM")), QStringLiteral("9"));
    EXPECT_EQ(row(b, QStringLiteral("TOPLAM")), QStringLiteral("21"));
    EXPECT_EQ(quantityRow(payment, item, QStringLiteral("MIKTAR")), QStringLiteral("1"));
    EXPECT_EQ(lines(missing),
              QStringList{QStringLiteral("A1-Hizmet Kaleminden Gelen Eksik Gün Miktarı|0|0")});

    // Two days between them: B keeps its own days. 1 May is a public holiday
    // the silent run marks, but not on B's days before its start.
    sql(QStringLiteral("UPDATE PUANTAJ_12 SET G_11 = 0, G_12 = 0 WHERE ID = :b"),
        {{QStringLiteral(":b"), b}});
    startB("2024-05-13");
    ASSERT_TRUE(ShowPuantajCetveli(12, item, 2));
    // Days 13 to 31 are 19, and the evening of the 31-day month takes one off. With the gap B no
    // longer completes A's month.
    EXPECT_EQ(row(b, QStringLiteral("TOPLAM")), QStringLiteral("18"));
}

// The rows carry no swap dates, so each vehicle owes a full month although their days overlap.
TEST_F(VehicleSheet, TwoVehiclesShortOfTheMonthGiveTheMissingDays)
{
    usePayment(QDate(2024, 4, 1), QDate(2024, 4, 30));
    const int item = vehicleItem(QStringLiteral("Gün"), 1);
    const int missing = addItem(QStringLiteral("A1/1"), 0, item);
    // Each serves 28 days, 1 to 28 and 3 to 30. The item gets 56, and 2 x 30 - 56 = 4 go to the
    // child item.
    vehicle(item, QStringLiteral("06 A 1"), 1, 1, 28);
    vehicle(item, QStringLiteral("06 B 2"), 2, 3, 30);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(12, item, 2));
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|56|0")});
    EXPECT_EQ(lines(missing),
              QStringList{QStringLiteral("A1-Hizmet Kaleminden Gelen Eksik Gün Miktarı|4|0")});
}

// B is both a replacement and replaced, so its cancel has to clear its own dates and link, A's end
// date and C's start date and link.
TEST_F(VehicleSheet, CancelInTheMiddleOfAChainClearsItBothWays)
{
    usePayment(QDate(2024, 4, 1), QDate(2024, 4, 30));
    const int item = vehicleItem(QStringLiteral("Gün"), 1);
    const int a = vehicle(item, QStringLiteral("06 A 1"), 1, 1, 10);
    const int b = vehicle(item, QStringLiteral("06 B 2"), 2, 11, 20);
    const int c = vehicle(item, QStringLiteral("06 C 3"), 3, 21, 30);
    sql(QStringLiteral("UPDATE PUANTAJ_12 SET GOREV_BITIS_TARIHI = '2024-04-10' WHERE ID = :a"),
        {{QStringLiteral(":a"), a}});
    sql(QStringLiteral(
            "UPDATE PUANTAJ_12 SET GOREV_BASLAMA_TARIHI = '2024-04-11', "
            "GOREV_BITIS_TARIHI = '2024-04-20', ONCEKI_ARAC_PUANTAJ_ID = :a WHERE ID = :b"),
        {{QStringLiteral(":a"), a}, {QStringLiteral(":b"), b}});
    sql(QStringLiteral("UPDATE PUANTAJ_12 SET GOREV_BASLAMA_TARIHI = '2024-04-21', "
                       "ONCEKI_ARAC_PUANTAJ_ID = :b WHERE ID = :c"),
        {{QStringLiteral(":b"), b}, {QStringLiteral(":c"), c}});
    // Counts rows with any trace of a swap: 3 while the chain stands, 0 when it is fully gone.
    const QString links =
        QStringLiteral("SELECT count(*) FROM PUANTAJ_12 WHERE GOREV_BITIS_TARIHI IS NOT NULL OR "
                       "GOREV_BASLAMA_TARIHI IS NOT NULL OR ONCEKI_ARAC_PUANTAJ_ID IS NOT NULL");
    ScriptedDialogs dialogs;
    // The answers are used up in order: the first attempt is refused and the second one agreed to.
    dialogs.answer(mrNo).answer(mrYes);
    bool keptOnNo = false, cancelled = false;
    openAs(item, [&](TfrmPuantajCetveliP12 &sheet) {
        sheet.QPuantaj->moveTo(1);
        // On "no" the method returns false and all three rows must still be linked.
        keptOnNo = !sheet.AracDegisimiIptalEt() && scalar(links).toInt() == 3;
        sheet.QPuantaj->moveTo(1);
        sheet.AcAracDegisimiIptal->trigger();
        // B's menu is back to that of a plain row without reopening the sheet.
        cancelled = sheet.AcAracDegisimi->isVisible() && !sheet.AcAracDegisimiIptal->isVisible();
    });
    EXPECT_TRUE(keptOnNo);
    EXPECT_TRUE(cancelled);
    // Just the first two messages are compared, because closing the sheet can add its own.
    EXPECT_EQ(dialogs.texts().mid(0, 2), QStringList(2, CancelSwapQuestion()));
    EXPECT_EQ(scalar(links).toInt(), 0);
    // Cancelling removes the links but gives no days back: each vehicle keeps its 10.
    EXPECT_EQ(daySum(a, 1, 30) + u'|' + daySum(b, 1, 30) + u'|' + daySum(c, 1, 30),
              QStringLiteral("10|10|10"));
}

// Uses the fixture's own payment and the one before it, so the old row is inserted directly
// instead of through vehicle(), which needs usePayment.
TEST_F(VehicleSheet, CopyFromThePreviousPaymentTakesThePlatesWithFreshDays)
{
    const int item = vehicleItem(QStringLiteral("Gün"), 1);
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                       "VALUES (:h, :p, 1)"),
        {{QStringLiteral(":h"), previous}, {QStringLiteral(":p"), item}});
    // The values that must not be copied are made easy to recognise: no service on the 1st, a
    // total of 17 and an end date.
    sql(QStringLiteral("INSERT INTO PUANTAJ_12 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, PLAKA, "
                       "BIRIM, G_1, TOPLAM, GOREV_BITIS_TARIHI) VALUES (:h, :p, -1, 4, '06 E 5', "
                       "'Gün', 0, 17, '2025-02-10')"),
        {{QStringLiteral(":h"), previous}, {QStringLiteral(":p"), item}});
    ScriptedDialogs dialogs;
    openAs(item, [](TfrmPuantajCetveliP12 &sheet) { sheet.AcHakedisKopyala->trigger(); });
    // March 2025: the 1st is a Saturday, the 3rd a Monday, the 31st a Monday.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO, PLAKA, BIRIM, G_1, G_2, G_3, G_31, TOPLAM, "
                                    "GOREV_BITIS_TARIHI FROM PUANTAJ_12 WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), payment}}),
              QStringList{QStringLiteral("4|06 E 5|Gün|2|2|1|1|31|-")});

    // The first payment has nothing to copy from.
    usePayment(QDate(2024, 4, 1), QDate(2024, 4, 30));
    const int first = vehicleItem(QStringLiteral("Gün"), 1, QStringLiteral("A2"));
    // The messages of the first part are still in the list, so the new one is found from this
    // position on.
    const qsizetype before = dialogs.texts().size();
    openAs(first, [](TfrmPuantajCetveliP12 &sheet) { sheet.AcHakedisKopyala->trigger(); });
    EXPECT_EQ(dialogs.texts().value(before),
              QStringLiteral("Bu ilk Hakediştir, Önceki Hakediş bulunmamaktadır."));
}

// "Ara", "Gerçek Gün Hesabı", "Satır Boşalt" and "Satır Doldur" on the rows
// a user selects; the rows of a swap keep their days.
TEST_F(VehicleSheet, RowActionsWorkOnTheSelectedRowsAndSpareTheSwappedOnes)
{
    usePayment(QDate(2024, 5, 1), QDate(2024, 5, 31));
    const int item = vehicleItem(QStringLiteral("Ay"), 1);
    const int plain = vehicle(item, QStringLiteral("06 ŞİR 1"), 1, 1, 31);
    const int swapped = vehicle(item, QStringLiteral("06 B 2"), 2, 1, 10);
    sql(QStringLiteral("UPDATE PUANTAJ_12 SET GOREV_BITIS_TARIHI = '2024-05-10' WHERE ID = :id"),
        {{QStringLiteral(":id"), swapped}});
    ScriptedDialogs dialogs;
    QStringList steps;
    // Each step is read from the table while the sheet is open, which shows that an action saves
    // its row at once and not when the sheet closes.
    openAs(item, [&](TfrmPuantajCetveliP12 &sheet) {
        // Lower-case "şir" has to find "ŞİR" by Turkish case rules.
        TypeText(sheet.edArama, QStringLiteral("şir"));
        QTest::keyClick(sheet.edArama, Qt::Key_Return);
        steps << sheet.QPuantaj->value(QStringLiteral("PLAKA")).toString();
        // With real days on, the 31 days of May count as 31 instead of 30.
        sheet.AcGercekGunHesabi->trigger(); // checked: real days
        steps << row(plain, QStringLiteral("GERCEK_GUN_HESABI, TOPLAM"));
        // Both rows are selected on purpose, so only the swap date can protect the second one.
        sheet.grid->view()->selectAll();
        sheet.AcSatirBosalt->trigger();
        steps << row(plain, QStringLiteral("G_1, TOPLAM")) << daySum(swapped, 1, 31);
        // Filling gives the 1st a 1 and Saturday the 4th a 2. The total is 31 again, as emptying
        // the row did not switch real days off, and the swapped row still has its 10 days.
        sheet.AcSatirDoldur->trigger();
        steps << row(plain, QStringLiteral("G_1, G_4, TOPLAM")) << daySum(swapped, 1, 31);
    });
    EXPECT_EQ(steps, (QStringList{QStringLiteral("06 ŞİR 1"), QStringLiteral("1|31"),
                                  QStringLiteral("-|0"), QStringLiteral("10"),
                                  QStringLiteral("1|2|31"), QStringLiteral("10")}));
}

// The second layout prints numbers on working days and marks on holidays,
// under its own report.
TEST_F(VehicleSheet, PrintHandsTheDaysAsShownAndTheLayout)
{
    usePayment(QDate(2024, 4, 1), QDate(2024, 4, 30));
    const int item = vehicleItem(QStringLiteral("Gün"), 1);
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PUANTAJSECIM = 2 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    const int id = vehicle(item, QStringLiteral("06 A 1"), 1, 1, 30);
    // One cell for each way of printing: a fraction, a zero and a marked holiday, next to the
    // untouched 1 on the 3rd.
    sql(QStringLiteral("UPDATE PUANTAJ_12 SET G_1 = 2.5, G_2 = 0, G_6 = 2 WHERE ID = :id"),
        {{QStringLiteral(":id"), id}});
    QStringList printed;
    // The engine hook reads the sheet at the moment of printing, from the memory table that holds
    // the texts and not from the stored days.
    SetReportEngine({[&](const QString &, bool) {
                         auto *sheet = qobject_cast<TfrmPuantajCetveliP12 *>(
                             gReportValues.ReportTimesheetForm.data());
                         ASSERT_NE(sheet, nullptr);
                         printed << QString::number(gReportValues.Item.PuantajSecim);
                         for (const char *day : {"G_1", "G_2", "G_3", "G_6"})
                             printed << sheet->MPuantaj->value(0, QLatin1String(day)).toString();
                     },
                     [] { return false; }});
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(12, item, 1));
    // The hook refers to the local list above, so it is removed as soon as the print is done.
    SetReportEngine({});
    // 6 April 2024 is a Saturday.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("2"), QStringLiteral("2,5"), QString(),
                                    QStringLiteral("1"), QStringLiteral("T")}));
}

// Deleting the replacement first cancels its swap when the user agrees;
// the row goes either way.
TEST_F(VehicleSheet, DeletingASwappedRowCancelsItsChainFirst)
{
    usePayment(QDate(2024, 4, 1), QDate(2024, 4, 30));
    const int item = vehicleItem(QStringLiteral("Gün"), 1);
    const int a = vehicle(item, QStringLiteral("06 A 1"), 1, 1, 10);
    const int b = vehicle(item, QStringLiteral("06 B 2"), 2, 11, 30);
    sql(QStringLiteral("UPDATE PUANTAJ_12 SET GOREV_BITIS_TARIHI = '2024-04-10' WHERE ID = :a"),
        {{QStringLiteral(":a"), a}});
    sql(QStringLiteral("UPDATE PUANTAJ_12 SET GOREV_BASLAMA_TARIHI = '2024-04-11', "
                       "ONCEKI_ARAC_PUANTAJ_ID = :a WHERE ID = :b"),
        {{QStringLiteral(":a"), a}, {QStringLiteral(":b"), b}});
    ScriptedDialogs dialogs;
    // The first answer confirms the deletion, the second one the cancelling of the swap.
    dialogs.answer(mrYes).answer(mrYes);
    QString shownAfter;
    openAs(item, [&](TfrmPuantajCetveliP12 &sheet) {
        // Row 1 is the replacement; the day itself plays no part here.
        focusDay(sheet, 1, 5);
        sheet.AcSil->trigger();
        // Lets events still waiting after the deletion run, so that the row count and the menu are
        // read in their final state.
        QCoreApplication::processEvents();
        shownAfter = QString::number(sheet.QPuantaj->recordCount()) + u'|' +
                     QString::number(sheet.AcAracDegisimiIptal->isVisible());
    });
    EXPECT_EQ(dialogs.texts().value(1), CancelSwapQuestion());
    EXPECT_EQ(shownAfter, QStringLiteral("1|0"));
    // A lost its end date and is a plain vehicle again, but its 10 days are not extended to the
    // days B had served.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PLAKA, GOREV_BITIS_TARIHI, TOPLAM FROM PUANTAJ_12")),
              QStringList{QStringLiteral("06 A 1|-|10")});
}

// Days written into several selected cells at once are recomputed.
TEST_F(VehicleSheet, DaysWrittenIntoSelectedCellsAreCounted)
{
    usePayment(QDate(2024, 4, 1), QDate(2024, 4, 30));
    const int item = vehicleItem(QStringLiteral("Gün"), 1);
    const int a = vehicle(item, QStringLiteral("06 A 1"), 1, 1, 30);
    const int b = vehicle(item, QStringLiteral("06 B 2"), 2, 1, 30);
    ScriptedDialogs dialogs;
    openAs(item, [](TfrmPuantajCetveliP12 &sheet) {
        QTableView *view = sheet.grid->view();
        // Builds the index of a day in the first row; the second vehicle stays outside the
        // selection.
        const auto cell = [&](int day) {
            return view->model()->index(
                0, sheet.QPuantaj->fieldIndex(QStringLiteral("G_%1").arg(day)));
        };
        // The range covers days 3 to 5, three cells, with the 4th included between its corners.
        view->selectionModel()->select(QItemSelection(cell(3), cell(5)),
                                       QItemSelectionModel::ClearAndSelect);
        sheet.writeSelectedDayCells(QStringLiteral("0"));
    });
    // The total falls from 30 to 27, so all three cells were written and counted, while the other
    // row keeps its 30.
    EXPECT_EQ(row(a, QStringLiteral("G_3, G_5, TOPLAM")), QStringLiteral("0|0|27"));
    EXPECT_EQ(row(b, QStringLiteral("TOPLAM")), QStringLiteral("30"));
}
