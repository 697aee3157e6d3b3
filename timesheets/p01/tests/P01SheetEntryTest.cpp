/*
 * Drives the timesheet the way a user would, with mouse clicks, key strokes and menu actions, and
 * checks what ends up in PUANTAJ_1. Each test first inserts its rows by SQL, then works the sheet
 * inside the function given to openWith and closes it there with AcKapat. What the sheet shows is
 * checked while it is open; the stored cells are mostly read back after it has closed. Messages
 * are compared through a ScriptedDialogs declared ahead of openWith. The helpers in the fixture
 * class share one pattern: click sets the current cell and selection, and typeOverSelection then
 * types into that cell.
 */
#include "P01SheetFixture.h"

#include "DateEdit.h"
#include "FrmUyari.h"
#include "MemTable.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QWidgetAction>

namespace {

// The sheet as a user works it: cells picked with the mouse, typed over.
class P01SheetEntry : public P01Sheet
{
protected:
    // The grid shows its columns in two views, a fixed band and a scrolling part. A click has to
    // go to the view that holds the column, so this picks it by column number.
    static QTableView *viewOf(TfrmPuantajCetveliP01 &sheet, int column)
    {
        return sheet.grid->isFixed(column) ? sheet.grid->fixedView() : sheet.grid->view();
    }

    // Uses the dataset's field index as the column of the view's model, so it relies on both
    // numbering their columns alike. The row is a position in the view, not an ID.
    static void click(TfrmPuantajCetveliP01 &sheet, int row, const QString &field,
                      Qt::KeyboardModifiers modifiers = {})
    {
        const int column = sheet.QPuantaj->fieldIndex(field);
        QTableView *view = viewOf(sheet, column);
        const QModelIndex index = view->model()->index(row, column);
        // A cell scrolled out of sight has its rectangle outside the viewport, and the click would
        // miss it.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                          view->visualRect(index).center());
    }

    // Cells from one corner to the other, as a press and a shift-press.
    static void selectBlock(TfrmPuantajCetveliP01 &sheet, int fromRow, const QString &fromField,
                            int toRow, const QString &toField)
    {
        // The plain press must come first: it sets the anchor from which the shift-press stretches
        // the selection. The second corner ends up as the current cell.
        click(sheet, fromRow, fromField);
        click(sheet, toRow, toField, Qt::ShiftModifier);
    }

    // F2 on the current cell keeps the selection; the text goes in key by key.
    static void typeOverSelection(TfrmPuantajCetveliP01 &sheet, const QString &text)
    {
        // Types into the scrolling view without asking viewOf, so it suits only columns outside
        // the fixed band.
        QTableView *view = sheet.grid->view();
        // Keyboard focus takes effect only in the active window, so the window is activated before
        // the view is focused.
        QApplication::setActiveWindow(view->window());
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F2);
        // After selectBlock this is the block's second corner. The text is typed there alone;
        // spreading it over the rest of the selection is left to the sheet.
        const QModelIndex current = view->currentIndex();
        TypeIntoCell(view, current.row(), current.column(), text);
    }

    // Finds a row by its ID, for tests that do not count on the sheet showing rows in the order
    // they were inserted. Gives -1 when no row has the ID, which is no valid row for click.
    static int rowOf(TfrmPuantajCetveliP01 &sheet, int id)
    {
        const int ids = sheet.QPuantaj->fieldIndex(QStringLiteral("ID"));
        for (int row = 0; row < sheet.QPuantaj->recordCount(); ++row)
            if (sheet.QPuantaj->valueAt(row, ids).toInt() == id)
                return row;
        return -1;
    }

    // The test picks the ID itself, so that it can hand the same number to addRow and link the
    // sheet's row to this person.
    void addPerson(int id, const QString &tc, const QString &name)
    {
        sql(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (ID, TCKIMLIKNO, ADISOYADI) "
                           "VALUES (:id, :tc, :n)"),
            {{QStringLiteral(":id"), id}, {QStringLiteral(":tc"), tc}, {QStringLiteral(":n"), name}});
    }
};

// Builds one SQL expression for a run of days: days(3, 5) gives G_3 || '|' || G_4 || '|' || G_5.
// In SQL a null operand makes the whole result null, so it fits only runs in which every day is
// filled.
QString days(int from, int to)
{
    QStringList fields;
    for (int day = from; day <= to; ++day)
        fields << QStringLiteral("G_%1").arg(day);
    return fields.join(QStringLiteral(" || '|' || "));
}

TEST_F(P01SheetEntry, CodeTypedOverABlockGoesIntoEveryCellAndWarnsOfTheHolidayOnce)
{
    QList<int> ids;
    // Six rows for a block of five: the last one shows that nothing spills over. Only day 10 is
    // filled, so the typing meets both a filled cell and empty ones.
    for (int n = 0; n < 6; ++n)
        ids << addRow(QStringLiteral("Kişi %1").arg(n + 1), {{10, QStringLiteral("x")}});
    // Puts both marks on day 12 of all six rows, so that their removal in the typed rows can be
    // told from their never having been there.
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET AYEMEK_12 = 1, AYOL_12 = 1"));
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        // Days 10 to 19 of the first five rows; the feast from the 16th on.
        selectBlock(sheet, 0, QStringLiteral("G_10"), 4, QStringLiteral("G_19"));
        // Five rows by ten days.
        EXPECT_EQ(sheet.grid->view()->selectionModel()->selectedIndexes().size(), 50);
        typeOverSelection(sheet, QStringLiteral("YI"));
        // Days 16 to 19 in five rows make 20 holiday cells, yet the message may come only once for
        // the whole entry.
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("Tatil Günüdür. Yıllık İzin Girişi Yapıyorsunuz..!")});
        sheet.AcKapat->trigger();
    });
    const QString tenLeaves = QStringList(10, QStringLiteral("YI")).join(u'|');
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(stored(ids[n], days(10, 19)), tenLeaves) << n;
        // YILLIK_IZIN is 10 for the ten days typed, so the leave days falling on the feast are
        // counted too.
        EXPECT_EQ(stored(ids[n], QStringLiteral("AYEMEK_12, AYOL_12, YILLIK_IZIN")), "0|0|10") << n;
    }
    // The sixth row keeps its code and its mark, and its day 11 stays empty.
    EXPECT_EQ(stored(ids[5], QStringLiteral("G_10, AYEMEK_12, G_11 IS NULL")), "x|1|true");
}

TEST_F(P01SheetEntry, HoursRefusedOverABlockResetOnlyTheTypedCell)
{
    const int id = addRow(QStringLiteral("Kişi"), {{4, QStringLiteral("YI")}, {5, QStringLiteral("G")}});
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        // G_5 is the second corner and so the cell that receives the text; G_4 is merely selected
        // along with it.
        selectBlock(sheet, 0, QStringLiteral("G_4"), 0, QStringLiteral("G_5"));
        typeOverSelection(sheet, QStringLiteral("x+"));
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Mesai saat bilgisini girmediniz..!")});
        sheet.AcKapat->trigger();
    });
    // "x+" announces hours but gives none. The typed cell falls back to the part before the plus,
    // not to its former "G", and G_4 keeps its "YI" because a refused entry is not spread.
    EXPECT_EQ(stored(id, QStringLiteral("G_4, G_5")), "YI|x");
}

TEST_F(P01SheetEntry, RowsSwitchedToDirectEntryTakeATotalTypedOverThem)
{
    QList<int> ids;
    for (int n = 0; n < 4; ++n)
        ids << addRow(QStringLiteral("Kişi %1").arg(n + 1), {{3, QStringLiteral("x")}});
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        const int toplam = sheet.QPuantaj->fieldIndex(QStringLiteral("TOPLAM"));
        // Asks the view's model for the flags of one row's total, since the right to edit it
        // differs from row to row.
        auto editable = [&](int row) {
            return bool(sheet.grid->view()->model()->index(row, toplam).flags() &
                        Qt::ItemIsEditable);
        };
        EXPECT_FALSE(editable(0));
        // A press on a name selects rows, a press on a day cells.
        click(sheet, 0, QStringLiteral("AD_SOYAD"));
        EXPECT_EQ(sheet.grid->view()->selectionBehavior(), QAbstractItemView::SelectRows);
        click(sheet, 2, QStringLiteral("AD_SOYAD"), Qt::ShiftModifier);
        EXPECT_EQ(sheet.grid->selectedRows(), (QList<int>{0, 1, 2}));
        // Works on the selected rows, so the name clicks above have to come first.
        sheet.cbElleGiris->trigger();
        for (int row : {0, 1, 2})
            EXPECT_TRUE(editable(row)) << row;
        EXPECT_FALSE(editable(3));

        // Pressing a total turns the view back from selecting rows to selecting cells, which
        // leaves just the three totals picked for the typing.
        selectBlock(sheet, 0, QStringLiteral("TOPLAM"), 2, QStringLiteral("TOPLAM"));
        EXPECT_EQ(sheet.grid->view()->selectionBehavior(), QAbstractItemView::SelectItems);
        typeOverSelection(sheet, QStringLiteral("20"));
        EXPECT_EQ(dialogs.texts(), QStringList());
        sheet.AcKapat->trigger();
    });
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(stored(ids[n], QStringLiteral("ELLE_GIRIS_FLG, TOPLAM")), "1|20") << n;
    // The fourth row was never switched. Its flag may be null, hence the coalesce, and its total
    // remains 30.
    EXPECT_EQ(stored(ids[3], QStringLiteral("coalesce(ELLE_GIRIS_FLG, 0), TOPLAM")), "0|30");
}

TEST_F(P01SheetEntry, MesaiTurItemNamesTheDaysAndPutsTheCodeOverThem)
{
    const int first = addRow(QStringLiteral("Birinci"), {{4, QStringLiteral("x")}});
    const int second = addRow(QStringLiteral("İkinci"), {{4, QStringLiteral("x")}});
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        // With a name pressed no day is picked, so there is nothing for the item to change and it
        // stays hidden.
        click(sheet, 0, QStringLiteral("AD_SOYAD"));
        EXPECT_FALSE(sheet.miSutunMesaiTur->isVisible());
        click(sheet, 0, QStringLiteral("G_4"));
        EXPECT_TRUE(sheet.miSutunMesaiTur->isVisible());
        // The payment starts on 1 June, so column G_4 stands for 4 June and the label can name
        // that single date.
        EXPECT_EQ(sheet.lblSutunMesaiTur->text(),
                  QStringLiteral("04.06.2024 Tarihindeki Mesai Türünü değiştir"));
        // Extends the selection from day 4 of the first row to day 6 of the second: two rows by
        // three days. With several days picked the label no longer names a date.
        click(sheet, 1, QStringLiteral("G_6"), Qt::ShiftModifier);
        EXPECT_EQ(sheet.lblSutunMesaiTur->text(),
                  QStringLiteral("Seçilen Tarihler Arasındaki  Mesai Türünü değiştir"));
        // A failed ASSERT returns from this function only, so the stored checks after openWith
        // would still run.
        ASSERT_GE(sheet.cbSutunMesaiTur->findText(QStringLiteral("G")), 0);
        QLineEdit *typed = sheet.cbSutunMesaiTur->lineEdit();
        typed->setFocus();
        QTest::keyClicks(typed, QStringLiteral("G"));
        QTest::keyClick(typed, Qt::Key_Return);
        // Lets anything the Return key has queued run before the box is read.
        QApplication::processEvents();
        // The box empties itself after the code has been applied, ready for the next choice.
        EXPECT_EQ(sheet.cbSutunMesaiTur->currentText(), QString());
        sheet.AcKapat->trigger();
    });
    // Three days of "G" make EKSIK_GUN 3 in both rows, whether the cell held "x" before, as day 4
    // did, or was empty.
    for (int id : {first, second})
        EXPECT_EQ(stored(id, QStringLiteral("G_4, G_5, G_6, EKSIK_GUN")), "G|G|G|3") << id;
}

TEST_F(P01SheetEntry, LeaveBeyondWhatIsLeftListsThePerson)
{
    addPerson(921, QStringLiteral("11111111110"), QStringLiteral("Ayşe Kaya"));
    // Entitlement is 14 + 1 + 0 = 15 days and use is 10 + 2 = 12, which leaves 3. The block of
    // days 3 to 6 asks for 4, one too many.
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_YI (BORDRO_KISI_ID, DOSYA_ID, SATIR_NO, "
                       "IZIN_BAS_TARIH, YI_YASAL, YI_ONCEKI_DEVIR, YI_TIS, YI_KULLAN_PUANTAJ, "
                       "YI_KULLAN_EL) VALUES (921, :f, 1, '2024-01-01', 14, 1, 0, 10, 2)"),
        {{QStringLiteral(":f"), file}});
    const int id = addRow(QStringLiteral("Ayşe Kaya"), {}, 921);
    QStringList listed;
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        ModalDriver driver;
        // The step is set up before the typing, because the window opens modally while the text is
        // being entered and must be closed from there for the test to go on.
        driver.then(QStringLiteral("frmUyari"), [&](QWidget &window) {
            auto &list = static_cast<TfrmUyari &>(window);
            listed << list.LblCapt->text();
            // Reads the first record, the one person expected. The used days are 12, so the four
            // being typed are not yet among them.
            for (const char *field : {"TCKIMLIKNO", "ADISOYADI", "HAKEDILENYI", "KULLANILANYI", "KALANYI"})
                listed << list.mUyari->value(0, QLatin1String(field)).toString();
            list.acClose->trigger();
        });
        selectBlock(sheet, 0, QStringLiteral("G_3"), 0, QStringLiteral("G_6"));
        typeOverSelection(sheet, QStringLiteral("YI"));
        // Shows that the window really came up and was handled; without it an absent window would
        // show only as an empty list.
        EXPECT_TRUE(driver.done());
        EXPECT_EQ(listed, (QStringList{"Fazla YI Girişi Yapılan Personeller", "11111111110",
                                       "Ayşe Kaya", "15", "12", "3"}));

        // Three more days go further past the limit, but the person has been listed once and is
        // not to be listed again. The event rounds below give a queued window the chance to open
        // while the sheet still stands.
        listed.clear();
        selectBlock(sheet, 0, QStringLiteral("G_10"), 0, QStringLiteral("G_12"));
        typeOverSelection(sheet, QStringLiteral("YI"));
        for (int round = 0; round < 5; ++round)
            QApplication::processEvents();
        EXPECT_EQ(listed, QStringList());
        sheet.AcKapat->trigger();
    });
    // The list only informs: all seven days are stored although just three were left.
    EXPECT_EQ(stored(id, days(3, 6) + QStringLiteral(", ") + days(10, 12)),
              "YI|YI|YI|YI|YI|YI|YI");
}

TEST_F(P01SheetEntry, TypedHoursPastTheYearsLimitAreToldOnce)
{
    addPerson(940, QStringLiteral("22222222220"), QStringLiteral("Mehmet Er"));
    const int may = scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                          "BAS_TARIHI, BIT_TARIHI, KILITLI) VALUES (:f, '5', "
                                          "'2024-05-01', '2024-05-31', 0) RETURNING HAKEDIS_ID"),
                           {{QStringLiteral(":f"), file}})
                        .toInt();
    // The earlier payment of the same year brings 99 + 99 + 71 = 269 hours, one short of the
    // limit.
    sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, G_2, G_3, "
                       "G_4) VALUES (:h, :p, 940, 'x+99', 'x+99', 'x+71')"),
        {{QStringLiteral(":h"), may}, {QStringLiteral(":p"), item}});
    const int id = addRow(QStringLiteral("Mehmet Er"), {}, 940);
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        // type writes into the dataset's current row, so the cursor has to be placed first.
        sheet.QPuantaj->first();
        type(sheet, QStringLiteral("G_4"), QStringLiteral("x+1"));
        EXPECT_EQ(dialogs.texts(), QStringList()); // 270 hours
        // 269 + 1 reached the limit exactly and passed in silence. These two hours bring the sum
        // to 272, the figure the message names.
        type(sheet, QStringLiteral("G_5"), QStringLiteral("2"));
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("Personel Bu Hakediş Yılı İçerisinde Toplam:272 Saat "
                                             "Fazla Mesai Yapmıştır. 270 Saat Sınırını Aşmış "
                                             "Bulunuyorsunuz..!")});
        sheet.AcKapat->trigger();
    });
    // The entry past the limit is kept, and a bare number typed into an empty day of this monthly
    // item becomes "x+2".
    EXPECT_EQ(stored(id, QStringLiteral("G_4, G_5")), "x+1|x+2");
}

TEST_F(P01SheetEntry, TaskDatesMarkTheDaysAroundThemAndRefuseADateOutsideThePayment)
{
    // Fills the whole month, so that any day the dates change stands out from the "x" around it.
    QMap<int, QString> june;
    for (int day = 1; day <= 30; ++day)
        june.insert(day, QStringLiteral("x"));
    const int id = addRow(QStringLiteral("Görevli"), june);
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.QPuantaj->first();
        // Types the digits without separators, day, month, then year, and lets the editor's
        // handlers run before the next check.
        auto typeDate = [](DateEdit *editor, const QString &digits) {
            editor->setFocus();
            QTest::keyClicks(editor, digits);
            QApplication::processEvents();
        };
        // 1 July is one day past the payment's end.
        typeDate(sheet.edGorevBaslama, QStringLiteral("01072024"));
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("Görev Başlama Tarihi Hakediş Başlangıç ve Bitiş "
                                             "Tarihleri Arasında Olmalıdır..!")});
        // A refused date is wiped from the editor and leaves the row as it was, both its cells and
        // its start date.
        EXPECT_FALSE(sheet.edGorevBaslama->date().isValid());
        EXPECT_EQ(stored(id, QStringLiteral("G_1, GOREVBASLAMA IS NULL")), "x|true");

        typeDate(sheet.edGorevBaslama, QStringLiteral("03062024"));
        typeDate(sheet.edGorevBitis, QStringLiteral("28062024"));
        // An accepted date leaves the editor empty as well, so emptiness alone does not mean
        // refusal; the stored dates below settle it.
        EXPECT_FALSE(sheet.edGorevBitis->date().isValid());
        EXPECT_EQ(sheet.AcGorevBitis->text(), QStringLiteral("Görev Bitiş Tarihini Belirtiniz       "));
        sheet.AcKapat->trigger();
    });
    // The start on the 3rd turns days 1 and 2 into ".", the end on the 28th turns 29 and 30. The
    // two dates themselves stay worked days.
    EXPECT_EQ(stored(id, QStringLiteral("GOREVBASLAMA::date, GOREVBITIS::date, ") + days(1, 3) +
                             QStringLiteral(", ") + days(28, 30)),
              "2024-06-03|2024-06-28|.|.|x|x|.|.");
}

TEST_F(P01SheetEntry, FillingRowsGivesThemTheCalendarsDaysAgain)
{
    const int filled = addRow(QStringLiteral("Dolan"), {{1, QStringLiteral("G")}, {3, QStringLiteral("YI")}});
    const int kept = addRow(QStringLiteral("Kalan"), {{1, QStringLiteral("G")}});
    // Has no WHERE on purpose: both rows get the end date and the flag, and the row that is not
    // filled must keep its date.
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET GOREVBITIS = '2024-06-10', SABIT_GUN_HESABI = 1"));
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        click(sheet, rowOf(sheet, filled), QStringLiteral("AD_SOYAD"));
        sheet.AcSatirDoldur->trigger();
        sheet.AcKapat->trigger();
    });
    // 1 June is a Saturday and gets "YM", the 2nd a Sunday and gets "T", the 3rd and 4th are
    // working days with "x". The old "G" and "YI" go, and so do the end date, the flag and the
    // missing days.
    EXPECT_EQ(stored(filled, days(1, 4) + QStringLiteral(", GOREVBITIS IS NULL, SABIT_GUN_HESABI, EKSIK_GUN")),
              "YM|T|x|x|true|0|0");
    EXPECT_EQ(stored(kept, QStringLiteral("G_1, G_3 IS NULL, GOREVBITIS::date")), "G|true|2024-06-10");
}

TEST_F(P01SheetEntry, HourlyItemKeepsOneCellInItsRowAndSpreadsASelection)
{
    const int hourly = addItem(QStringLiteral("Saat"));
    // addRow inserts under this member, so it has to change before the rows are added.
    item = hourly;
    const int first = addRow(QStringLiteral("Saatlik 1"));
    const int second = addRow(QStringLiteral("Saatlik 2"));
    openWith(
        [&](TfrmPuantajCetveliP01 &sheet) {
            sheet.QPuantaj->first();
            type(sheet, QStringLiteral("G_3"), QStringLiteral("8"));
            // Read while the sheet is open: the single entry is already stored, and in its own row
            // only. The bare number stays "8" here, where the monthly item makes "x+" of it.
            EXPECT_EQ(stored(first, QStringLiteral("G_3")), "8");
            EXPECT_EQ(stored(second, QStringLiteral("G_3 IS NULL")), "true");
            // Two rows by two days, typed with a decimal comma that is stored as it stands.
            selectBlock(sheet, 0, QStringLiteral("G_4"), 1, QStringLiteral("G_5"));
            typeOverSelection(sheet, QStringLiteral("7,5"));
            sheet.AcKapat->trigger();
        },
        hourly);
    for (int id : {first, second})
        EXPECT_EQ(stored(id, QStringLiteral("G_4, G_5")), "7,5|7,5") << id;
}

TEST_F(P01SheetEntry, OverwritingAnExitMarkTakesEveryMarkAndTheDatesAlong)
{
    QMap<int, QString> cells;
    // Days 1 to 3 carry "-", days 25 to 30 "--", and the days between them "x". This agrees with
    // the dates set below, start on the 4th and leaving on the 24th.
    for (int day = 1; day <= 30; ++day)
        cells.insert(day, day <= 3 ? QStringLiteral("-") : day >= 25 ? QStringLiteral("--")
                                                                     : QStringLiteral("x"));
    const int id = addRow(QStringLiteral("Giren Çıkan"), cells);
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET ISEBASLAMABITISVAR = 1, CIKTI = 1, "
                       "ISE_BASLAMA_TARIHI = '2024-06-04', ISTEN_AYRILMA_TARIHI = '2024-06-24' "
                       "WHERE ID = :id"),
        {{QStringLiteral(":id"), id}});
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.QPuantaj->first();
        type(sheet, QStringLiteral("G_27"), QStringLiteral("x"));
        EXPECT_EQ(dialogs.texts(), QStringList());
        sheet.AcKapat->trigger();
    });
    // concat_ws skips nulls, so of the six cells only G_4 and the retyped G_27 are left to give
    // "x|x". Writing over one "--" has emptied the other marks, those of the start included, and
    // taken back CIKTI and both dates.
    EXPECT_EQ(stored(id, QStringLiteral("concat_ws('|', G_1, G_3, G_4, G_25, G_27, G_30), "
                                        "CIKTI, ISE_BASLAMA_TARIHI IS NULL, "
                                        "ISTEN_AYRILMA_TARIHI IS NULL")),
              "x|x|0|true|true");
}

TEST_F(P01SheetEntry, PopupMarksTheRowsMethodsAndOffersAidsForOnePerson)
{
    addPerson(950, QStringLiteral("33333333330"), QStringLiteral("Ali Veli"));
    const int person = addRow(QStringLiteral("Ali Veli"), {}, 950);
    addRow(QStringLiteral("Kişisiz"));
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET TEDIYE_YONTEM = 3, IKRAMIYE_YONTEM = NULL "
                       "WHERE ID = :id"),
        {{QStringLiteral(":id"), person}});
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        auto checked = [](const QList<QAction *> &actions) {
            QList<bool> marks;
            for (QAction *a : actions)
                marks << a->isChecked();
            return marks;
        };
        click(sheet, rowOf(sheet, person), QStringLiteral("AD_SOYAD"));
        // The signal stands in for opening the menu, which would wait for the user; the sheet
        // brings the items up to date on it.
        emit sheet.miTediye->aboutToShow();
        // Method 3 checks the third action, so the stored values count from 1. The null method
        // beside it checks none.
        EXPECT_EQ(checked(sheet.tediyeActions), (QList<bool>{false, false, true, false}));
        EXPECT_EQ(checked(sheet.ikramiyeActions), (QList<bool>{false, false, false, false}));
        EXPECT_TRUE(sheet.AcOlayaBagliSosyalYardimlar->isVisible());
        // With two rows in the sheet, 1 minus a row's position is the position of the other. The
        // shift-press leaves both selected, and the aids are offered for a single person only.
        click(sheet, 1 - rowOf(sheet, person), QStringLiteral("AD_SOYAD"), Qt::ShiftModifier);
        emit sheet.miSendikalYardimlar->aboutToShow();
        EXPECT_FALSE(sheet.AcOlayaBagliSosyalYardimlar->isVisible());
        click(sheet, 1 - rowOf(sheet, person), QStringLiteral("AD_SOYAD"));
        emit sheet.miSendikalYardimlar->aboutToShow();
        // One row is selected now, but it has no person linked to it, so the aids stay hidden.
        EXPECT_FALSE(sheet.AcOlayaBagliSosyalYardimlar->isVisible());
        // The marks have followed to the other row, for which the test set no method of its own.
        EXPECT_EQ(checked(sheet.tediyeActions), (QList<bool>{false, true, false, false}));
        sheet.AcKapat->trigger();
    });
}

// Meals given in kind over days holding "x", "YI" and nothing: only the
// worked day is marked and counted; a retyped day loses both marks.
TEST_F(P01SheetEntry, MealInKindMarksOnlyWorkedDaysAndARetypedDayLosesItsMarks)
{
    sql(QStringLiteral("UPDATE DOSYA SET YEMBEDELVARMI = 1"));
    sql(QStringLiteral("UPDATE DOSYA_POZ SET YEMEK_GUN_SAYISI = 26"));
    addPerson(7101, QStringLiteral("10000000146"), QStringLiteral("Ayşe Kara"));
    // Day 3 is worked, day 4 is leave and day 5 stays empty: the three cases the action has to
    // tell apart.
    const int id = addRow(QStringLiteral("Ayşe Kara"),
                          {{3, QStringLiteral("x")}, {4, QStringLiteral("YI")}}, 7101);
    // A null mark would drop out of concat_ws and shorten the text, so four parts also show that
    // none is null.
    const QString flags = QStringLiteral(
        "concat_ws('|', AYEMEK_3, AYEMEK_4, AYEMEK_5, AYOL_3)");
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        // Looks actions up by object name, so renaming one in the sheet shows up when the test
        // runs and not when it compiles.
        auto action = [&](const char *name) {
            QAction *a = sheet.findChild<QAction *>(QLatin1String(name));
            EXPECT_NE(a, nullptr) << name;
            return a;
        };
        // Taken as a base, so the checks speak of the change in the count and not of the figure
        // the sheet starts from.
        const int before = stored(id, QStringLiteral("YEMEK_GUN::int")).toInt();
        selectBlock(sheet, 0, QStringLiteral("G_3"), 0, QStringLiteral("G_5"));
        action("Ac_AyniYemekVerilmesi")->trigger();
        EXPECT_EQ(stored(id, flags).toStdString(), std::string("1|0|0|0"));
        EXPECT_EQ(stored(id, QStringLiteral("YEMEK_GUN::int")).toInt(), before + 1);

        selectBlock(sheet, 0, QStringLiteral("G_3"), 0, QStringLiteral("G_5"));
        action("Ac_AyniYolVerilmesi")->trigger();
        EXPECT_EQ(stored(id, flags).toStdString(), std::string("1|0|0|1"));
        selectBlock(sheet, 0, QStringLiteral("G_3"), 0, QStringLiteral("G_5"));
        // Cancelling the meals takes back the meal mark and its day in the count, and leaves the
        // road mark alone.
        action("Ac_AyniYemekVerilmesiIptal")->trigger();
        EXPECT_EQ(stored(id, flags).toStdString(), std::string("0|0|0|1"));
        EXPECT_EQ(stored(id, QStringLiteral("YEMEK_GUN::int")).toInt(), before);

        // Sets the meal mark again, so that day 3 carries both marks when it is typed over.
        selectBlock(sheet, 0, QStringLiteral("G_3"), 0, QStringLiteral("G_3"));
        action("Ac_AyniYemekVerilmesi")->trigger();
        EXPECT_EQ(stored(id, flags).toStdString(), std::string("1|0|0|1"));
        click(sheet, 0, QStringLiteral("G_3"));
        typeOverSelection(sheet, QStringLiteral("x"));
        QCoreApplication::processEvents();
        EXPECT_EQ(stored(id, flags).toStdString(), std::string("0|0|0|0")) << "the same code retyped";
        sheet.AcKapat->trigger();
    });
}

} // namespace
