/*
 * Drives the June sheet window as a user would, by clicking names, triggering actions and typing
 * into a dialog, and then compares the stored rows. The fixture stores four persons with a full
 * month and a file that pays both aids, and openWith hands the open window to a lambda that closes
 * it again. The tests cover the choice of a method for the selected rows, the lock of one item's
 * sheet, the records written on closing, and the dialog for extra pay.
 */
#include "P01SheetFixture.h"

#include "MemTable.h"
#include "TfrmPuantajEkUcretZammiVer.h"

#include <QCheckBox>
#include <QWidgetAction>

namespace {

// The June sheet of four persons working every day, in a file paying the
// bonus and the extra payment in June and December, 1000 each.
class P01SheetAids : public P01Sheet
{
protected:
    void SetUp() override
    {
        P01Sheet::SetUp();
        sql(QStringLiteral("INSERT INTO SOSYAL_YARDIMLAR (DOSYA_ID, S_FLG_IKRAMIYE, S_FLG_TEDIYE) "
                           "VALUES (:f, 1, 1)"),
            {{QStringLiteral(":f"), file}});
        // One line per kind of aid, with the amounts in month columns. The June sheet reads M6, so
        // both aids come to 1000 for a full month.
        sql(QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, YIL, M6, M12) "
                           "VALUES (:f, 21, 2024, 1000, 1000), (:f, 26, 2024, 1000, 1000)"),
            {{QStringLiteral(":f"), file}});
        QMap<int, QString> everyDay;
        for (int day = 1; day <= 30; ++day)
            everyDay.insert(day, QStringLiteral("x"));
        for (int n = 0; n < 4; ++n) {
            const int person = 9101 + n;
            // The person numbers are fixed, so the record may exist already; the insert then
            // leaves it as it is.
            sql(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (ID, ADISOYADI) VALUES (:k, :n) "
                               "ON CONFLICT (ID) DO NOTHING"),
                {{QStringLiteral(":k"), person}, {QStringLiteral(":n"), QStringLiteral("Kişi %1").arg(n)}});
            // Stored in the order of creation. The tests rely on ids[n] being the row that the
            // sheet shows at position n.
            ids << addRow(QStringLiteral("Kişi %1").arg(n), everyDay, person);
        }
    }

    // A press on a name selects the row, with shift the rows up to it.
    static void clickName(TfrmPuantajCetveliP01 &sheet, int row, Qt::KeyboardModifiers modifiers = {})
    {
        // The names stand in the fixed part of the grid, which has a view of its own. The click
        // must go to that view's viewport, whose coordinates visualRect() uses.
        QTableView *view = sheet.grid->fixedView();
        const QModelIndex index =
            view->model()->index(row, sheet.QPuantaj->fieldIndex(QStringLiteral("AD_SOYAD")));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(index).center());
    }

    // Asks the model for the flags of the first row, so the answer includes what the lock forbids
    // at that moment.
    static bool editable(TfrmPuantajCetveliP01 &sheet, const QString &field)
    {
        return bool(sheet.grid->view()->model()->index(0, sheet.QPuantaj->fieldIndex(field)).flags() &
                    Qt::ItemIsEditable);
    }

    // One text per person in the order of ids, read from the table and not from the open window.
    QStringList storedAll(const QString &fields)
    {
        QStringList out;
        for (int id : ids)
            out << stored(id, fields);
        return out;
    }

    QList<int> ids;
};

// Three rows picked by their names take the method; the sheet is read and
// computed again, so their bonus follows at once. One focused row alone.
TEST_F(P01SheetAids, MethodActionsSetTheSelectedRowsAndRecomputeTheSheet)
{
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        // Opening the sheet has already computed the rows, so both aids stand at 1000 before any
        // method is chosen.
        EXPECT_EQ(storedAll(QStringLiteral("IKRAMIYE, TEDIYE")), QStringList(4, QStringLiteral("1000|1000")));
        clickName(sheet, 0);
        clickName(sheet, 2, Qt::ShiftModifier);
        // Action n stores method n + 1, so index 3 gives 4. The bonus of the three rows becomes 0,
        // while the fourth keeps method 2 and its 1000.
        sheet.ikramiyeActions[3]->trigger();
        // The sheet read again keeps the focused row, not the selection.
        EXPECT_EQ(sheet.grid->selectedRows(), QList<int>{2});
        // The selection was lost when the sheet was read again, so the three rows must be picked
        // once more; otherwise the next action would reach only the focused row.
        clickName(sheet, 0);
        clickName(sheet, 2, Qt::ShiftModifier);
        sheet.tediyeActions[0]->trigger();
        // The check marks follow the focused row, which now has bonus method 4. Index 1, the
        // method the rows started with, must have lost its mark.
        EXPECT_TRUE(sheet.ikramiyeActions[3]->isChecked());
        EXPECT_FALSE(sheet.ikramiyeActions[1]->isChecked());
        EXPECT_TRUE(sheet.tediyeActions[0]->isChecked());
        EXPECT_EQ(storedAll(QStringLiteral("IKRAMIYE_YONTEM, IKRAMIYE, TEDIYE_YONTEM")),
                  (QStringList{"4|0|1", "4|0|1", "4|0|1", "2|1000|2"}));
        // The open data set must show the new value too, not only the table.
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("IKRAMIYE")).toInt(), 0);

        clickName(sheet, 3);
        // A single focused row is enough: only the fourth person changes to method 3.
        sheet.tediyeActions[2]->trigger();
        EXPECT_EQ(storedAll(QStringLiteral("TEDIYE_YONTEM")), (QStringList{"1", "1", "1", "3"}));
        sheet.AcKapat->trigger();
    });
}

// "Cetvel Kilitli" freezes this item's sheet of the payment for everyone;
// the bonus methods still change rows. Unlocked, the actions come back as
// they were.
TEST_F(P01SheetAids, LockFreezesTheSheetOfOneItemForEveryUser)
{
    // A second item of the same payment, opened later to show that the lock belongs to one item
    // and not to the whole payment.
    const int other = addItem(QStringLiteral("Gün"));
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        EXPECT_FALSE(sheet.cbKilit->isChecked());
        EXPECT_TRUE(editable(sheet, QStringLiteral("G_3")));
        QTest::mouseClick(sheet.cbKilit, Qt::LeftButton);
        EXPECT_FALSE(editable(sheet, QStringLiteral("G_3")));
        // The list needs one element type. miSutunMesaiTur is of a class derived from QAction, so
        // it is cast to let the type be deduced.
        for (QAction *action : {sheet.AcEkle, sheet.AcSil, sheet.AcIseBaslama,
                                sheet.miSatirIslemleri->menuAction(), sheet.cbGercekGunHesabi,
                                static_cast<QAction *>(sheet.miSutunMesaiTur)})
            EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
        EXPECT_TRUE(sheet.AcYazdir->isEnabled());
        clickName(sheet, 1);
        // The method may still be changed under the lock. The sheet is read again afterwards, and
        // this must not release the lock.
        sheet.ikramiyeActions[0]->trigger();
        EXPECT_TRUE(sheet.cbKilit->isChecked());
        EXPECT_FALSE(editable(sheet, QStringLiteral("G_3")));
        sheet.AcKapat->trigger();
    });
    EXPECT_EQ(storedAll(QStringLiteral("IKRAMIYE_YONTEM")), (QStringList{"2", "1", "2", "2"}));

    openWith(
        [&](TfrmPuantajCetveliP01 &sheet) {
            EXPECT_FALSE(sheet.cbKilit->isChecked());
            EXPECT_TRUE(sheet.AcEkle->isEnabled());
            sheet.AcKapat->trigger();
        },
        other);

    // Another user opens the same item. The lock set by the first one must be found, and this user
    // can release it.
    gUserID = 2;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        EXPECT_TRUE(sheet.cbKilit->isChecked());
        EXPECT_FALSE(sheet.AcEkle->isEnabled());
        EXPECT_FALSE(editable(sheet, QStringLiteral("G_3")));
        QTest::mouseClick(sheet.cbKilit, Qt::LeftButton);
        EXPECT_TRUE(editable(sheet, QStringLiteral("G_3")));
        for (QAction *action : {sheet.AcEkle, sheet.AcIseBaslama, sheet.miSatirIslemleri->menuAction()})
            EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        // Waits for rules of its own: unlocking does not enable it.
        EXPECT_FALSE(sheet.AcExceldenAl->isEnabled());
        sheet.AcKapat->trigger();
    });
    // The lock is kept in the table of general settings under the item and the payment: USERID
    // holds the item here and not a user, which is why the lock applies to everyone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALBOOLEAN6 FROM ZVARGENEL WHERE DEGADI = 'P1KILITLI' "
                                    "AND USERID = :p AND PROJEID = :h"),
                     {{QStringLiteral(":p"), item}, {QStringLiteral(":h"), payment}})
                  .toInt(),
              0);
}

// Closing records each person's month for both aids.
TEST_F(P01SheetAids, ClosingRecordsTheMonthOfEveryPerson)
{
    // Changed in the table before the sheet opens, so that the opening computes it. It gives the
    // first person a different month from the others, so a record written for the wrong person
    // would show.
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET G_5 = 'R' WHERE ID = :id"), {{QStringLiteral(":id"), ids[0]}});
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.show();
        EXPECT_TRUE(sheet.close());
        sheet.hide();
    });
    // Both tables must repeat the sheet's figures: SGK takes the paid days of TOPLAM, FIILI the
    // actual days of TOPLAM_. The casts to int drop decimals that would make the joined texts
    // differ. The lines sort by person number, which is also the order of ids.
    for (const QString &table : {QStringLiteral("PERSONEL_TEDIYE"), QStringLiteral("PERSONEL_IKRAMIYE")})
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT concat_ws('|', BORDRO_KISI_ID, AY, EKSIK_GUN, SGK, FIILI) "
                                        "FROM %1 WHERE DOSYA_ID = :f ORDER BY 1")
                             .arg(table),
                         {{QStringLiteral(":f"), file}}),
                  storedAll(QStringLiteral("concat_ws('|', BORDRO_KISI_ID, 6, EKSIK_GUN::int, "
                                           "TOPLAM::int, TOPLAM_::int)")))
            << table.toStdString();
}

// The extra pay typed in its dialog as a user does: refused without a
// selection, without rows and for "Gün" with "Oran"; "Hayır" writes nothing;
// given to the selected persons; removed from all by the start date alone.
TEST_F(P01SheetAids, ExtraPayIsTypedGivenToTheSelectedAndRemovedFromAll)
{
    addRow(QStringLiteral("Kişisiz"));
    const QString periods = QStringLiteral(
        "SELECT concat_ws('|', BORDRO_KISI_ID, BAS_TARIH::date, BIT_TARIH::date, YONTEM, BIRIM, "
        "MIKTAR) FROM EKUCRETZAMMI WHERE BORDRO_KISI_ID BETWEEN 9101 AND 9104 ORDER BY 1");
    // The person numbers are fixed, so periods stored for them earlier would otherwise appear in
    // the result.
    sql(QStringLiteral("DELETE FROM EKUCRETZAMMI WHERE BORDRO_KISI_ID BETWEEN 9101 AND 9104"));
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        // With nothing selected the action only shows its message; the dialog does not open, and
        // no driver is waiting for it.
        sheet.grid->view()->clearSelection();
        sheet.ekUcretActions[0]->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Ek ücret zammı vermek için önce seçim yapınız")});

        clickName(sheet, 1);
        clickName(sheet, 2, Qt::ShiftModifier);
        ModalDriver driver;
        // The handler must be registered before the action is triggered, because the trigger does
        // not return until the modal dialog has closed.
        driver.then(QStringLiteral("frmPuantajEkUcretZammiVer"), [&](QWidget &window) {
            auto &form = static_cast<TfrmPuantajEkUcretZammiVer &>(window);
            EXPECT_EQ(form.LblCapt->text(), QStringLiteral("Puantajda Seçili Kişilere Ek Ücret Zammı Ver"));
            EXPECT_FALSE(form.lblUyari->isVisibleTo(&form));
            // Saving without a row is refused and leaves the dialog open, so a row can be added
            // right after.
            form.acKaydet->trigger();
            form.acEkle->trigger();
            MemTable &rows = *form.MEkUcret;
            EXPECT_EQ(rows.value(0, QStringLiteral("BIRIM")).toInt(), 1);
            EXPECT_EQ(rows.value(0, QStringLiteral("YONTEM")).toInt(), 1);
            auto type = [&](const char *column, const QString &text) {
                TypeIntoCell(form.grid, 0, rows.columnIndex(QLatin1String(column)), text);
            };
            // Dates and amount are typed in Turkish notation: "1.000,50" must be stored as
            // 1000.50.
            type("BAS_TARIH", QStringLiteral("01.06.2024"));
            type("BIT_TARIH", QStringLiteral("31.12.2024"));
            type("MIKTAR", QStringLiteral("1.000,50"));
            // "G" selects "Gün" and the "O" below selects "Oran", a pair that saving refuses. The
            // row stays in the dialog, so only the method has to be typed again.
            type("BIRIM", QStringLiteral("G"));
            type("YONTEM", QStringLiteral("O"));
            form.acKaydet->trigger();
            type("YONTEM", QStringLiteral("T"));
            // Answers are set before the action that asks. After "Hayır" the row is still there,
            // and the same save goes through once the answer is yes.
            dialogs.answer(mrNo);
            form.acKaydet->trigger();
            EXPECT_TRUE(rowsOf(periods).isEmpty());
            dialogs.answer(mrYes);
            form.acKaydet->trigger();
        });
        sheet.ekUcretActions[0]->trigger();
        EXPECT_TRUE(driver.done());

        driver.then(QStringLiteral("frmPuantajEkUcretZammiVer"), [&](QWidget &window) {
            auto &form = static_cast<TfrmPuantajEkUcretZammiVer &>(window);
            EXPECT_TRUE(form.lblUyari->isVisibleTo(&form));
            // Removing needs no amount, so that column is hidden and only the two dates are typed.
            EXPECT_TRUE(form.grid->isColumnHidden(form.MEkUcret->columnIndex(QStringLiteral("MIKTAR"))));
            form.acEkle->trigger();
            // The stored periods start on 1 June and this one on the 2nd. The start date does not
            // match, so both periods must remain although the end date is the same.
            TypeIntoCell(form.grid, 0, 0, QStringLiteral("02.06.2024"));
            TypeIntoCell(form.grid, 0, 1, QStringLiteral("31.12.2024"));
            dialogs.answer(mrYes);
            form.acKaydet->trigger();
        });
        sheet.ekUcretActions[3]->trigger();
        EXPECT_TRUE(driver.done());
        sheet.AcKapat->trigger();
    });
    // Only the second and third persons, who were selected, have a period. "T" is stored as method
    // 1 and "Gün" as unit 2.
    EXPECT_EQ(rowsOf(periods), (QStringList{"9102|2024-06-01|2024-12-31|1|2|1000.50",
                                            "9103|2024-06-01|2024-12-31|1|2|1000.50"}));
    // Text 0 was checked above. The next six are the two refusals, the question asked twice for
    // "Hayır" and "Evet", the success message and the question of the removal; text 7 closes the
    // removal.
    EXPECT_EQ(dialogs.texts().mid(1, 6),
              (QStringList{QStringLiteral("Kaydetme işlemi için Ek Ücret Zammı girmelisiniz !"),
                           QStringLiteral("Gün seçimlerinde Oran seçeneği kullanılamaz !"),
                           QStringLiteral("01.06.2024 - 31.12.2024Tarihler arasında seçili kişilere ek "
                                          "ücret zammı tanımlıyorsunuz.\rOnaylıyorsanız EVET i, "
                                          "onaylamıyorsanız HAYIR ı tıklayınız."),
                           QStringLiteral("01.06.2024 - 31.12.2024Tarihler arasında seçili kişilere ek "
                                          "ücret zammı tanımlıyorsunuz.\rOnaylıyorsanız EVET i, "
                                          "onaylamıyorsanız HAYIR ı tıklayınız."),
                           QStringLiteral("İşlemler başarı ile tamamlandı !"),
                           QStringLiteral("02.06.2024 - 31.12.2024Tarihler arasında puantajdaki tüm "
                                          "kişilerden ek ücret zammını siliyorsunuz.\rOnaylıyorsanız "
                                          "EVET i, onaylamıyorsanız HAYIR ı tıklayınız.")}));
    EXPECT_EQ(dialogs.texts().value(7), QStringLiteral("İşlemler başarı ile tamamlandı !"));
}

} // namespace
