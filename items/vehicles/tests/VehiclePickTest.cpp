/*
 * Tests picking vehicles from the pool into a P03 timesheet, from the sheet's action through the
 * pool window to the stored rows. The fixture builds a file, a payment, an item and three
 * vehicles, then connects sheet and pool through the same global hooks the program uses. Each test
 * replaces the modal show hook to act on the sheet in place of a user, and a ModalDriver step
 * operates the pool when it opens. The hooks and session flags are global, so the order of setup,
 * test and teardown matters.
 */
#include "DataModuleTest.h"
#include "ModalDriver.h"
#include "PuantajOpener.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmAracHavuzu.h"
#include "TfrmPuantajCetveliP03.h"
#include "TimesheetDispatcher.h"
#include "VehiclePoolCaller.h"

#include <QAction>
#include <QTableView>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A vehicle rental file with a P03 item in its payment, and the pool wired
// to the sheets as the program wires it.
class VehiclePick : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Starts from an empty pool, so the row numbers used by the tests refer to the three
        // plates inserted below.
        for (const char *table : {"DOSYA", "ARAC_HAVUZU"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        gUserID = 1;
        gArsivde = false;
        // An unlocked payment is the starting point; the second test sets this flag itself.
        gHakedisKilitli = false;
        gFazlaMesaiVar = false;
        const int file =
            scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                  "TEMIN_TURU, ARSIV) VALUES (1, 1, '2025/3', 'Araç', 3, 0) "
                                  "RETURNING DOSYA_ID"))
                .toInt();
        const int payment =
            scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                  "BIT_TARIHI, KILITLI) VALUES (:f, '1', '2025-03-01', "
                                  "'2025-03-31', 0) RETURNING HAKEDIS_ID"),
                   {{QStringLiteral(":f"), file}})
                .toInt();
        // The item carries PUANTAJ_CETVEL_ID 3, the same number the tests pass to
        // ShowPuantajCetveli.
        item = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                     "PUANTAJ_CETVEL_ID, MIKTAR) VALUES (:f, 'A1', "
                                     "'Kiralık Kamyonet', 'Km', 3, 200) RETURNING DOSYA_POZ_ID"),
                      {{QStringLiteral(":f"), file}})
                   .toInt();
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
        // The session points at the new file and payment before a sheet is opened.
        gDosyaID = file;
        gHakedisID = payment;
        // SIRA_NO becomes the count so far plus one, giving 1, 2 and 3. The pool sorts by it, so
        // grid rows 0, 1 and 2 hold the plates in this order.
        for (const char *plate : {"06 A 1", "06 A 2", "06 A 3"})
            sql(QStringLiteral("INSERT INTO ARAC_HAVUZU (SIRA_NO, PLAKA) VALUES "
                               "((SELECT count(*) + 1 FROM ARAC_HAVUZU), :p)"),
                {{QStringLiteral(":p"), QString::fromLatin1(plate)}});
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP03"), ShowPuantajCetveliP03);
        SetVehiclePoolPicker(
            [](int mode, VehiclePoolCaller &caller) { ShowAracHavuzu(mode, &caller); });
    }
    void TearDown() override
    {
        // Puts back a plain exec and clears the picker, because the tests install lambdas that
        // capture their local variables by reference and must not be called after the test ends.
        SetPuantajModalShow([](TifrmPuantajCetveli &sheet) { sheet.exec(); });
        SetVehiclePoolPicker({});
        DatabaseTest::TearDown();
    }

    // Ticks as a user would, by pressing Space on the SEC cell, so the view and the model's
    // setData are exercised too. The key toggles: a second call on the same row would clear the
    // tick.
    static void tick(TFrmAracHavuzu &pool, int row)
    {
        pool.GridArac->setCurrentIndex(pool.GridArac->model()->index(
            row, pool.qAracHavuzu->fieldIndex(QStringLiteral("SEC"))));
        QTest::keyClick(pool.GridArac, Qt::Key_Space);
    }

    // Id of the timesheet item, kept because the tests open the sheet with it and expect it in the
    // stored rows.
    int item = 0;
};

TEST_F(VehiclePick, HavuzdanEkleMakesARowOfEachPickedPlate)
{
    QStringList shownPlates;
    ModalDriver driver;
    // Registered before the sheet is opened, since the pool runs modally and the triggering call
    // does not return until it closes.
    driver.then(QStringLiteral("FrmAracHavuzu"), [](QWidget &window) {
        auto &pool = static_cast<TFrmAracHavuzu &>(window);
        EXPECT_EQ(pool.mode(), 1);
        EXPECT_EQ(pool.GridArac->contextMenuPolicy(), Qt::NoContextMenu);
        for (QAction *hidden : {pool.AcYeni, pool.AcDuzelt, pool.AcSil})
            EXPECT_FALSE(hidden->isVisible()) << hidden->text().toStdString();
        // While picking, the data columns must be read-only, including GRUP_ADI, which the model
        // makes editable by a rule of its own.
        const QAbstractItemModel &model = *pool.GridArac->model();
        for (const char *field : {"PLAKA", "MODEL", "GRUP_ADI", "SIRA_NO"})
            EXPECT_FALSE(
                model.flags(model.index(0, pool.qAracHavuzu->fieldIndex(QLatin1String(field)))) &
                Qt::ItemIsEditable)
                << field;
        // Nothing picked: nothing goes and the pool stays.
        pool.AcSeciliAraclariAktar->trigger();
        EXPECT_TRUE(pool.isVisible());
        // Leaves out the middle row, so a transfer that took all rows or a continuous range would
        // be noticed.
        tick(pool, 0);
        tick(pool, 2);
        pool.AcSeciliAraclariAktar->trigger();
    });
    // Runs in place of the sheet's exec. The trigger returns after the pool has closed, so the
    // loop below sees the rows the transfer added.
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        auto &p03 = static_cast<TfrmPuantajCetveliP03 &>(sheet);
        ASSERT_TRUE(p03.AcHavuzdanEkle->isEnabled());
        p03.AcHavuzdanEkle->trigger();
        for (int row = 0; row < sheet.QPuantaj->recordCount(); ++row)
            shownPlates << sheet.QPuantaj
                               ->valueAt(row, sheet.QPuantaj->fieldIndex(QStringLiteral("PLAKA")))
                               .toString();
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(3, item, 0));
    // Proves that the pool step really ran; otherwise its expectations would have been skipped
    // unnoticed.
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_THAT(shownPlates, ElementsAre(QStringLiteral("06 A 1"), QStringLiteral("06 A 3")));
    // Checks the database as well as the sheet's dataset. The second row has SIRA_NO 2 although
    // "06 A 3" is third in the pool, so the sheet numbers its own rows.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT SIRA_NO, PLAKA, DOSYA_POZ_ID FROM PUANTAJ_3 "
                                      "ORDER BY SIRA_NO")),
                ElementsAre(QStringLiteral("1|06 A 1|%1").arg(item),
                            QStringLiteral("2|06 A 3|%1").arg(item)));
    EXPECT_TRUE(gAracSecimModu) << "the pick flag holds until the next opening";
}

// A locked payment's sheet takes no rows: the pool does not open.
TEST_F(VehiclePick, ALockedPaymentRefusesHavuzdanEkle)
{
    gHakedisKilitli = true;
    bool opened = false;
    // Replaces the real picker with one that only records the call, so an unwanted opening fails
    // the test without a modal window waiting for input.
    SetVehiclePoolPicker([&](int, VehiclePoolCaller &) { opened = true; });
    SetPuantajModalShow([](TifrmPuantajCetveli &sheet) {
        static_cast<TfrmPuantajCetveliP03 &>(sheet).AcHavuzdanEkle->trigger();
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(3, item, 0));
    gHakedisKilitli = false;
    EXPECT_FALSE(opened);
    // The refusal is told to the user exactly once, and the count below confirms that no row was
    // stored.
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_3")).toInt(), 0);
}

} // namespace
