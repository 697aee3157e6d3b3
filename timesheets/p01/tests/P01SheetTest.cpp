/*
 * Opens the P01 attendance sheet on prepared rows for June 2024, works it through its actions,
 * cells and menus, and checks both the screen and the stored row. Opening computes the rows, so
 * figures are set up in the database first and read after openWith has started. Several tests
 * change the table behind an open sheet to prove that an action recomputes instead of reusing what
 * it had read. Scripted dialogs, a replaced report engine and global settings stand in for the
 * user, the printer and the file's options; they must be in place before the action that needs
 * them.
 */
#include "P01SheetFixture.h"

namespace {

// Five rows exist before the sheet opens and raise no warning; the sixth, added here, goes over
// the item's number of workers.
TEST_F(P01Sheet, NewRowTakesTheCalendarAndTheTypedRowIsComputedAndCounted)
{
    for (int n = 1; n <= 5; ++n)
        addRow(QStringLiteral("Kişi %1").arg(n), {{1, QStringLiteral("x")}});
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("Puantaj Cetveli - P01 - Genel Personel - Günlük Çalışma"));
        EXPECT_FALSE(sheet.LblisciUyari->isVisibleTo(&sheet));
        sheet.AcEkle->trigger();
        const QStringList firstWeek{cell(sheet, 1), cell(sheet, 2), cell(sheet, 3)};
        // 1 June 2024 is a Saturday, 2 June a Sunday and 3 June a Monday, which gives half day,
        // holiday and workday.
        EXPECT_EQ(firstWeek, (QStringList{"YM", "T", "x"}));
        EXPECT_EQ(cell(sheet, 15), QStringLiteral("YM")); // the feast's eve, a Saturday
        EXPECT_EQ(cell(sheet, 16), QStringLiteral("T"));  // the feast on a Sunday
        EXPECT_EQ(cell(sheet, 17), QStringLiteral("RT")); // the feast on a Monday
        EXPECT_EQ(cell(sheet, 30), QStringLiteral("T"));
        // June has no 31st, so that cell stays empty.
        EXPECT_EQ(cell(sheet, 31), QString());
        // The name's editor offers the payroll's persons: not before the
        // register is there.
        QTableView *names = sheet.grid->fixedView();
        const QModelIndex nameCell = names->model()->index(
            sheet.QPuantaj->currentRow(), sheet.QPuantaj->fieldIndex(QStringLiteral("AD_SOYAD")));
        // The cell has to be in editing for indexWidget to return its editor; the name column
        // lives in the grid's fixed view, not in the scrolling one.
        names->setCurrentIndex(nameCell);
        names->edit(nameCell);
        auto *editor = qobject_cast<QLineEdit *>(names->indexWidget(nameCell));
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->actions().size(), 1);
        EXPECT_EQ(editor->actions().first()->toolTip(),
                  QStringLiteral("Bordro Kişi Listesinden Seç"));
        EXPECT_FALSE(editor->actions().first()->isEnabled());
        // Typing the name completes the new row: from here on it is computed, counted as the sixth
        // person and triggers the warning.
        type(sheet, QStringLiteral("AD_SOYAD"), QStringLiteral("Yeni Kişi"));
        EXPECT_TRUE(sheet.LblisciUyari->isVisibleTo(&sheet));
        EXPECT_EQ(sheet.LblisciUyari->text(), QStringLiteral("Pozun İşçi sayısını aştınız."));
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("AD_SOYAD")).toString(),
                  QStringLiteral("Yeni Kişi"));
        // All thirty days of June count, Sundays and feast days included.
        EXPECT_EQ(sheet.QPuantaj->asDecimal(QStringLiteral("TOPLAM")), Decimal(30));
        EXPECT_EQ(sheet.edKisi->text(), QStringLiteral("6"));

        // A typed day is written and the row computed again.
        sheet.QPuantaj->first();
        type(sheet, QStringLiteral("G_1"), QStringLiteral("G"));
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("G_1")).toString(), QStringLiteral("G"));
        // One "G" makes one missing day. The footer also shows 1, so days left empty in the other
        // rows don't count as missing.
        EXPECT_EQ(sheet.QPuantaj->asDecimal(QStringLiteral("EKSIK_GUN")), Decimal(1));
        EXPECT_EQ(sheet.EdGun->text(), QStringLiteral("1"));
        // Reading the rows again keeps the sheet's columns.
        EXPECT_TRUE(sheet.grid->isColumnHidden(sheet.QPuantaj->fieldIndex(QStringLiteral("G_31"))));
        EXPECT_TRUE(sheet.grid->isColumnHidden(sheet.QPuantaj->fieldIndex(QStringLiteral("ID"))));
        EXPECT_FALSE(sheet.grid->isColumnHidden(sheet.QPuantaj->fieldIndex(QStringLiteral("TOPLAM"))));

        // Queued before the delete, which asks for confirmation. With five rows left the warning
        // has to disappear again.
        dialogs.answer(mrYes);
        sheet.AcSil->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(sheet.LblisciUyari->isVisibleTo(&sheet));
        EXPECT_EQ(sheet.edKisi->text(), QStringLiteral("5"));
        sheet.AcKapat->trigger();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_1")).toInt(), 5);
}

TEST_F(P01Sheet, NewRowOfAPersonBackFromAnotherTaskStartsTheDayAfterIt)
{
    // The same payment gets a second item, where person 950 finished on 5 June. The new row on the
    // first item must therefore begin on 6 June.
    const int other = addItem(QStringLiteral("Gün"));
    sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, "
                       "AD_SOYAD, GOREVBITIS) VALUES (:h, :p, 950, 'Ayşe Kaya', '2024-06-05')"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), other}});
    int id = 0;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.AcEkle->trigger();
        // The person is set on the row first, then the defaults are applied for the same ID, and
        // typing the name last gets the row stored, so that its ID can be read.
        sheet.QPuantaj->setValue(QStringLiteral("BORDRO_KISI_ID"), 950);
        sheet.applyNewRowDefaults(950);
        type(sheet, QStringLiteral("AD_SOYAD"), QStringLiteral("Ayşe Kaya"));
        id = sheet.QPuantaj->value(QStringLiteral("ID")).toInt();
        sheet.AcKapat->trigger();
    });
    // Days up to the other task's end are marked "."; 6 and 7 June, a Thursday and a Friday, get
    // the ordinary "x".
    EXPECT_EQ(stored(id, QStringLiteral("GOREVBASLAMA::date, G_1, G_5, G_6, G_7")),
              QStringLiteral("2024-06-06|.|.|x|x"));
}

TEST_F(P01Sheet, NoDefaultsOnOfficialHolidayWorkNorOnALockedPayment)
{
    sql(QStringLiteral("UPDATE DOSYA_POZ SET RESMITATILCALISMA = 1 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.AcEkle->trigger();
        // 3 June is a Monday and would otherwise be prefilled with "x"; with the item's
        // holiday-work switch on it stays empty.
        EXPECT_EQ(cell(sheet, 3), QString());
        // Cancelled so that this unfinished row isn't stored; the second half expects to find
        // exactly one row.
        sheet.QPuantaj->cancel();
        sheet.AcKapat->trigger();
    });

    addRow(QStringLiteral("Ayşe"), {{3, QStringLiteral("x")}});
    // Locked before the sheet opens. Adding must then leave the row count at 1, start no edit and
    // show a message.
    gHakedisKilitli = true;
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.AcEkle->trigger();
        EXPECT_EQ(sheet.QPuantaj->recordCount(), 1);
        EXPECT_FALSE(sheet.QPuantaj->isEditing());
        sheet.AcKapat->trigger();
    });
    EXPECT_FALSE(dialogs.texts().isEmpty());
}

TEST_F(P01Sheet, SilentRunRemarksTheHolidaysUnlessThePaymentIsLocked)
{
    // The days are chosen so that most are wrong for the calendar: "x" on a Saturday and a Sunday,
    // "T" on a Monday and a Saturday. The leave on the 4th and the work on the feast Monday must
    // survive.
    const QMap<int, QString> before{{1, QStringLiteral("x")}, {2, QStringLiteral("x")},
                                    {3, QStringLiteral("T")}, {4, QStringLiteral("YI")},
                                    {8, QStringLiteral("T")}, {17, QStringLiteral("x")}};
    const int row = addRow(QStringLiteral("Ayşe"), before);
    const QString days = QStringLiteral("G_1, G_2, G_3, G_4, G_8, G_17, TOPLAM");
    // An impossible total serves as a marker: it stays 99 if the row isn't computed and changes if
    // it is.
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET TOPLAM = 99 WHERE ID = :id"),
        {{QStringLiteral(":id"), row}});

    gHakedisKilitli = true;
    // Mode 2 runs without showing the sheet. On a locked payment neither the days nor the total
    // may change.
    ShowPuantajCetveliP01(item, 2);
    EXPECT_EQ(stored(row, days), QStringLiteral("x|x|T|YI|T|x|99"));

    // The green book's silent run reaches the sheet by its kind.
    gHakedisKilitli = false;
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP01"),
                          [](int dosyaPozId, int mode) { ShowPuantajCetveliP01(dosyaPozId, mode); });
    ASSERT_TRUE(ShowPuantajCetveli(1, item, 2));
    // Saturday half day, Sunday holiday, Monday, leave, Saturday, feast Monday.
    EXPECT_EQ(stored(row, days).section(u'|', 0, 5), QStringLiteral("YM|T|x|YI|YM|x"));
    // The total sits last in the field list, after the six days compared above, so it is checked
    // apart: any value but the marker proves the computation.
    EXPECT_NE(stored(row, QStringLiteral("TOPLAM")), QStringLiteral("99"));
}

TEST_F(P01Sheet, WarningsShowTheirStateIconAndHint)
{
    sql(QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, YIL, M1) "
                       "VALUES (:f, 25, 2024, 4)"),
        {{QStringLiteral(":f"), file}});
    // Against the 4 set for the file in 2024, person 961 has 3 + 2 = 5 days and is over; May
    // counts together with June. Person 962 has exactly 4 and is within, because the 9 days of
    // 2023 are left out.
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_TIS_IZINLERI (BORDRO_KISI_ID, YIL, AY, RAPOR) "
                       "VALUES (961, 2024, 5, 3), (961, 2024, 6, 2), (962, 2024, 6, 4), "
                       "(962, 2023, 6, 9)"));
    const int over = addRow(QStringLiteral("Fazla İzinli"), {}, 961);
    const int within = addRow(QStringLiteral("İzinli"), {}, 962);
    const int replaced = addRow(QStringLiteral("Asıl Kişi"));
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET TCKIMLIKNO = '12345678901' WHERE ID = :id"),
        {{QStringLiteral(":id"), replaced}});
    // The substitute uses person 961, who is over the allowance. Its row must still show state 99,
    // so being a substitute outranks the leave warning.
    const int substitute = addRow(QStringLiteral("Joker"), {}, 961);
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET ASIL = :a WHERE ID = :id"),
        {{QStringLiteral(":a"), replaced}, {QStringLiteral(":id"), substitute}});
    const int real = addRow(QStringLiteral("Elle Gerçek"));
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET GERCEK_GUN_HESABI = 1, ELLE_GIRIS_FLG = 1 "
                       "WHERE ID = :id"),
        {{QStringLiteral(":id"), real}});

    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        // Locating also makes the row current. The index built below relies on that: it takes the
        // row of the last call, the substitute's.
        auto stateOf = [&](int id) {
            EXPECT_TRUE(sheet.QPuantaj->locate(QStringLiteral("ID"), id));
            return sheet.QPuantaj->value(QStringLiteral("calcUyari")).toInt();
        };
        EXPECT_EQ(stateOf(over), 5);
        EXPECT_EQ(stateOf(within), 2);
        EXPECT_EQ(stateOf(substitute), 99);
        const QModelIndex hint = sheet.grid->view()->model()->index(
            sheet.QPuantaj->currentRow(), sheet.QPuantaj->fieldIndex(QStringLiteral("calcUyari")));
        // The hint names the replaced person by the identity number and name of the row that ASIL
        // points to.
        EXPECT_EQ(hint.data(Qt::ToolTipRole).toString(),
                  QStringLiteral("Joker Personel (12345678901 - Asıl Kişi)"));
        // A substitute's row is tinted; a row counting real days is bold.
        EXPECT_TRUE(hint.data(Qt::BackgroundRole).isValid());
        EXPECT_FALSE(hint.data(Qt::FontRole).value<QFont>().bold());
        EXPECT_TRUE(sheet.QPuantaj->locate(QStringLiteral("ID"), real));
        const QModelIndex realRow = hint.sibling(sheet.QPuantaj->currentRow(), hint.column());
        EXPECT_TRUE(realRow.data(Qt::FontRole).value<QFont>().bold());
        EXPECT_FALSE(realRow.data(Qt::BackgroundRole).isValid());
        // This row also has the hand-entry flag set, and the hint explains that and how to undo
        // it.
        EXPECT_EQ(realRow.data(Qt::ToolTipRole).toString(),
                  QStringLiteral("Direkt miktar girişi yapılmıştır..!\r\nGirilen mesailere göre "
                                 "programın hesap yapması için sağ click ile açılan menüden, elle "
                                 "girişi iptal edebilirsiniz."));
        sheet.AcKapat->trigger();
    });
}

TEST_F(P01Sheet, FooterStoresTheRoundedMissingDays)
{
    // One decimal place for the file's figures; an empty sheet still shows a plain "0".
    gDosyaDecimalOnBas = 1;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        EXPECT_EQ(sheet.EdGun->text(), QStringLiteral("0"));
        sheet.AcKapat->trigger();
    });
    for (const char *days : {"1.25", "2"}) {
        const int id = addRow(QStringLiteral("Elle"));
        // The hand-entry flag protects the given EKSIK_GUN from being computed anew when the sheet
        // opens.
        sql(QStringLiteral("UPDATE PUANTAJ_1 SET ELLE_GIRIS_FLG = 1, EKSIK_GUN = :e WHERE ID = :id"),
            {{QStringLiteral(":e"), QString::fromLatin1(days)}, {QStringLiteral(":id"), id}});
    }
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        // 1.25 + 2 = 3.25, and the half is rounded up to 3.3 at one decimal. The total kept in
        // dayTotals is rounded like the text shown.
        EXPECT_EQ(sheet.EdGun->text(), QStringLiteral("3.3"));
        EXPECT_EQ(sheet.dayTotals.gun, *Decimal::parse(u"3.3"));
        EXPECT_EQ(sheet.dayTotals.kisi, 2);
        sheet.AcKapat->trigger();
    });
}

TEST_F(P01Sheet, NameHeaderOrdersInTheTurkishAlphabet)
{
    // By code points "Zeki" would come first and "İnce" before "ışık". The Turkish alphabet puts Ç
    // near the front and the dotless ı before the dotted İ.
    for (const char *name : {"Zeki", "İnce", "ışık", "Çelik"})
        addRow(QString::fromUtf8(name));
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        QHeaderView *header = sheet.grid->fixedView()->horizontalHeader();
        const int name = sheet.QPuantaj->fieldIndex(QStringLiteral("AD_SOYAD"));
        // The click lands ten pixels inside the name's section, found by its position in the fixed
        // view's own header.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(name) + 10, 5));
        QStringList names;
        // Reads by row position, without moving the current row.
        for (int row = 0; row < sheet.QPuantaj->recordCount(); ++row)
            names << sheet.QPuantaj
                         ->valueAt(row, sheet.QPuantaj->fieldIndex(QStringLiteral("AD_SOYAD")))
                         .toString();
        EXPECT_EQ(names, (QStringList{"Çelik", "ışık", "İnce", "Zeki"}));
        sheet.AcKapat->trigger();
    });
}

TEST_F(P01Sheet, ColumnsFollowTheItemTheFileAndThePayment)
{
    // Three sources decide on the columns: these flags of the file, the payment's TEDIYE below and
    // the item's unit. SILAH is switched on and shown, IKRAMIYE is switched off and hidden.
    sql(QStringLiteral("INSERT INTO SOSYAL_YARDIMLAR (DOSYA_ID, S_FLG_HAFTATATILI, S_FLG_SILAH, "
                       "S_FLG_IKRAMIYE) VALUES (:f, 1, 1, 0)"),
        {{QStringLiteral(":f"), file}});
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET TEDIYE = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        auto shown = [&](const char *field) {
            return !sheet.grid->isColumnHidden(sheet.QPuantaj->fieldIndex(QLatin1String(field)));
        };
        // Streaming the field's name tells which column failed, as all of them share one
        // assertion.
        for (const char *field : {"FAZLA", "HT_CALISMASI", "SILAH", "TEDIYE", "EKSIK_GUN",
                                  "YEMEK_GUN", "G_30", "AD_SOYAD", "calcUyari"})
            EXPECT_TRUE(shown(field)) << field;
        // GUN is hidden on this item but shown on the hourly one in the next test; G_31 is hidden
        // because June has thirty days.
        for (const char *field : {"FAZLA_M_TATIL", "IKRAMIYE", "DIREKSIYON", "FFKESINTI_GUN",
                                  "TATIL_CALISMASI", "GUN", "G_31", "ID", "AYEMEK_1"})
            EXPECT_FALSE(shown(field)) << field;
        EXPECT_TRUE(sheet.PnlEksik->isVisibleTo(&sheet));
        EXPECT_EQ(sheet.columnCaption(sheet.QPuantaj->fieldIndex(QStringLiteral("AD_SOYAD"))),
                  QStringLiteral("  Ad Soyad  "));
        sheet.AcKapat->trigger();
    });
}

TEST_F(P01Sheet, HourlyItemTakesTheCalendarsHolidaysAndHidesTheDayCodeTools)
{
    const int hourly = addItem(QStringLiteral("Saat"));
    // With no holidays chosen for the item itself, the header colours must come from the calendar.
    sql(QStringLiteral("DELETE FROM DOSYA_POZ_TATIL_SEC WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), hourly}});
    // The rows are added to the fixture's current item, so it is switched before addRow; openWith
    // receives the same item as its second argument.
    item = hourly;
    addRow(QStringLiteral("Saatlik"), {{3, QStringLiteral("7.5")}, {4, QStringLiteral("8")}});
    openWith(
        [&](TfrmPuantajCetveliP01 &sheet) {
            for (QAction *a : {sheet.AcSutunMesaiTur, sheet.AcSatirDoldur, sheet.AcIseBaslama,
                               sheet.AcIstenAyrilma, sheet.miGorevDegisim->menuAction(),
                               sheet.miAyniYemekYol->menuAction()})
                EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
            EXPECT_FALSE(sheet.pnlMesaiTur->isVisibleTo(&sheet));
            EXPECT_FALSE(sheet.PnlEksik->isVisibleTo(&sheet));
            const int gun = sheet.QPuantaj->fieldIndex(QStringLiteral("GUN"));
            EXPECT_FALSE(sheet.grid->isColumnHidden(gun));
            // 7.5 + 8 = 15.5 hours come to three days, more than the two days that were filled in.
            EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("GUN")).toInt(), 3); // 15.5 h
            EXPECT_TRUE(sheet.grid->isColumnHidden(
                sheet.QPuantaj->fieldIndex(QStringLiteral("EKSIK_GUN"))));
            const int feast = sheet.QPuantaj->fieldIndex(QStringLiteral("G_17"));
            const int workday = sheet.QPuantaj->fieldIndex(QStringLiteral("G_20"));
            // 17 June is the feast Monday and 20 June an ordinary Thursday; only the feast gets
            // the holiday colour.
            EXPECT_EQ(PuantajDayHeaderColour(sheet, feast), QColor(241, 133, 61));
            EXPECT_EQ(PuantajDayHeaderColour(sheet, workday), QColor(176, 203, 240));
            sheet.AcEkle->trigger();
            // On an hourly item a new row gets no day codes, so even a Monday stays empty until
            // hours are typed.
            EXPECT_EQ(cell(sheet, 3), QString());
            sheet.QPuantaj->cancel();
            sheet.AcKapat->trigger();
        },
        hourly);
}

TEST_F(P01Sheet, ReloadReadsTheSheetOnScreenAgainAndPrintingShowsNothing)
{
    QMap<int, QString> june;
    for (int day = 1; day <= 30; ++day)
        june.insert(day, QStringLiteral("x"));
    const int row = addRow(QStringLiteral("Ayşe"), june);
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        EXPECT_EQ(sheet.QPuantaj->asDecimal(QStringLiteral("EKSIK_GUN")), Decimal(0));
        // Changed behind the open sheet, so only a real re-read can turn the missing days from 0
        // into 1.
        sql(QStringLiteral("UPDATE PUANTAJ_1 SET G_5 = 'G' WHERE ID = :id"),
            {{QStringLiteral(":id"), row}});
        ShowPuantajCetveliP01(item, 0, true);
        EXPECT_EQ(sheet.QPuantaj->asDecimal(QStringLiteral("EKSIK_GUN")), Decimal(1));
        // Counts the sheets among the top-level windows: the reload has to reuse the one on screen
        // and not open a second.
        int sheets = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            sheets += qobject_cast<TfrmPuantajCetveliP01 *>(w) != nullptr;
        EXPECT_EQ(sheets, 1);
        sheet.AcKapat->trigger();
    });

    QStringList printed;
    SetReportEngine({[&](const QString &formKey, bool) { printed << formKey; },
                     [] { return false; }});
    // Mode 1 prints only. This hook turns any attempt to show the sheet into a test failure.
    SetPuantajModalShow([](TifrmPuantajCetveli &) { ADD_FAILURE() << "the sheet was shown"; });
    ShowPuantajCetveliP01(item, 1);
    EXPECT_EQ(printed, QStringList{QStringLiteral("FrmPuantajCetveli")});
}

} // namespace

TEST_F(P01Sheet, SwitchesAndEmptyingWorkOnEverySelectedRowAndRecomputeIt)
{
    QList<int> ids;
    for (int i = 0; i < 5; ++i)
        ids << addRow(QStringLiteral("Kişi %1").arg(i + 1), {{30, QStringLiteral("--")}});
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        // Taken after opening, hence after the first computation. The five rows are alike, so one
        // row's value serves for all.
        const QString before = stored(ids[0], QStringLiteral("EKSIK_GUN"));
        // Changed behind the sheet: only a recomputation counts the missing day.
        sql(QStringLiteral("UPDATE PUANTAJ_1 SET G_3 = 'G' WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
        sheet.grid->view()->selectAll();
        ASSERT_TRUE(sheet.cbSabitGunHesabi->isEnabled());
        sheet.cbSabitGunHesabi->trigger();
        for (int id : ids) {
            EXPECT_EQ(stored(id, QStringLiteral("SABIT_GUN_HESABI")), "1") << id;
            EXPECT_NE(stored(id, QStringLiteral("EKSIK_GUN")), before) << id;
        }

        QTableView *view = sheet.grid->view();
        // ClearAndSelect drops the earlier selection of all rows, leaving only the first; without
        // it the emptying would reach all five.
        view->selectionModel()->select(view->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect |
                                           QItemSelectionModel::Rows);
        sheet.AcSatirBosalt->trigger();
        // The row's ID is read from the sheet, so the test doesn't depend on the order in which
        // the rows are displayed.
        const int first = sheet.QPuantaj->valueAt(0, sheet.QPuantaj->fieldIndex("ID")).toInt();
        // Emptying clears the days and also resets the switch set a moment ago.
        EXPECT_EQ(stored(first, QStringLiteral("G_1 IS NULL, G_3 IS NULL, SABIT_GUN_HESABI")),
                  "true|true|0");
        // Picks some row other than the emptied one; it must still have its "G".
        EXPECT_EQ(stored(ids[ids.indexOf(first) == 0 ? 1 : 0], QStringLiteral("G_3")), "G");
        sheet.AcKapat->trigger();
    });
}

TEST_F(P01Sheet, TypedDayCellsAreCheckedAndNormalisedBeforeTheyAreStored)
{
    const int id = addRow(QStringLiteral("Kişi"), {{4, QStringLiteral("x")}, {5, QStringLiteral("x")}});
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.QPuantaj->first();
        type(sheet, QStringLiteral("G_4"), QStringLiteral("3"));
        // A bare number typed over a worked day is taken as hours on top of it: "x" and 3 become
        // "x+3".
        EXPECT_EQ(stored(id, QStringLiteral("G_4")), "x+3");
        type(sheet, QStringLiteral("G_5"), QStringLiteral("QQ"));
        EXPECT_EQ(stored(id, QStringLiteral("G_5")), "x");
        type(sheet, QStringLiteral("G_5"), QStringLiteral("x+"));
        EXPECT_EQ(stored(id, QStringLiteral("G_5")), "x");
        // "--" occurs in stored rows but can't be typed as a day. Like the unknown code and the
        // "x+" without hours, it is refused and the old "x" stays.
        type(sheet, QStringLiteral("G_5"), QStringLiteral("--"));
        EXPECT_EQ(stored(id, QStringLiteral("G_5")), "x");
        // One message for each refused entry, in order of typing; the accepted "3" left none.
        EXPECT_EQ(dialogs.texts(), (QStringList{"Girilen Mesai Kodu Tanımlı Değildir..!",
                                                "Mesai saat bilgisini girmediniz..!",
                                                "Giriş Tanımlanamadı"}));
        sheet.AcKapat->trigger();
    });
}

TEST_F(P01Sheet, CancellingExitRestoresTheDaysAndCancellingEntryDropsTheEmployment)
{
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (ID, ADISOYADI) VALUES (931, 'Ayşe')"));
    QMap<int, QString> cells;
    // Worked until the 20th and "--" after the exit on that day; the leave put on the 5th shows
    // later which cancellation touches earlier days.
    for (int day = 1; day <= 30; ++day)
        cells.insert(day, day >= 21 ? QStringLiteral("--") : QStringLiteral("x"));
    cells[5] = QStringLiteral("YI");
    const int id = addRow(QStringLiteral("Ayşe"), cells, 931);
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET CIKTI = 1, ISEBASLAMABITISVAR = 1, "
                       "ISTEN_AYRILMA_TARIHI = '2024-06-20' WHERE ID = :id"),
        {{QStringLiteral(":id"), id}});
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, DOSYA_ID, "
                       "PUANTAJ_ID, ISEGIRISTARIHI, ISTENAYRILMATARIHI, ISTENAYRILMANEDENI) "
                       "VALUES (931, :f, :r, '2024-01-01', '2024-06-20', 'İstifa')"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":r"), id}});
    // The aggregates return one row even without a match, so a removed employment reads "0|-" and
    // one without a leaving reason "1|-".
    const QString employment = QStringLiteral(
        "SELECT count(*) || '|' || coalesce(max(ISTENAYRILMANEDENI), '-') FROM "
        "BORDRO_KISI_ISE_GIRIS_CIKIS WHERE PUANTAJ_ID = :r");
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.QPuantaj->first();
        ASSERT_TRUE(sheet.AcIseBaslamaBitisIptal2->isEnabled());
        sheet.AcIseBaslamaBitisIptal2->trigger();
        // Cancelling the exit refills only the days after it, by the calendar: 21 June is a
        // Friday, 30 June a Sunday. The leave on the 5th stays.
        EXPECT_EQ(stored(id, QStringLiteral("G_5, G_21, G_30, CIKTI, ISEBASLAMABITISVAR, "
                                            "ISTEN_AYRILMA_TARIHI IS NULL")),
                  "YI|x|T|0|0|true"); // no marker left: the calculation drops the mark
        // The employment record is kept; only its leaving reason is cleared.
        EXPECT_EQ(scalar(employment, {{QStringLiteral(":r"), id}}).toString(), "1|-");

        sheet.AcIseBaslamaBitisIptal->trigger();
        // Cancelling the entry rewrites the days before it as well, so the leave on the 5th
        // becomes "x", and the employment record is deleted.
        EXPECT_EQ(stored(id, QStringLiteral("G_5, G_21, G_30, ISEBASLAMABITISVAR")), "x|x|T|0");
        EXPECT_EQ(scalar(employment, {{QStringLiteral(":r"), id}}).toString(), "0|-");
        sheet.AcKapat->trigger();
    });
}

TEST_F(P01Sheet, PopupOffersTheSwitchesByTheFocusedRow)
{
    const int setting = gEksikYYMaxGun;
    // The setting is global, so its old value is put back when the test ends.
    const auto restore = qScopeGuard([setting] { gEksikYYMaxGun = setting; });
    gEksikYYMaxGun = 5;
    QMap<int, QString> away;
    // The 3rd to the 9th gives seven missing days, more than the limit of 5 set above.
    for (int day = 3; day <= 9; ++day)
        away.insert(day, QStringLiteral("G"));
    addRow(QStringLiteral("Eksik"), away);
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.QPuantaj->first();
        ASSERT_EQ(sheet.QPuantaj->asDecimal(QStringLiteral("EKSIK_GUN")), Decimal(7));
        // The menu adjusts its entries when it is about to show; emitting the signal runs that
        // step without opening a popup that would wait for input.
        emit sheet.miSatirIslemleri->aboutToShow();
        EXPECT_TRUE(sheet.cbGercekGunHesabi->isVisible());
        EXPECT_FALSE(sheet.cbSabitGunHesabi->isVisible());
        EXPECT_FALSE(sheet.AcIseBaslamaBitisIptal->isVisible());
        EXPECT_FALSE(sheet.cbGercekGunHesabi->isChecked());
        sheet.AcKapat->trigger();
    });
}

// The print hands the codes met and the item to the report, posts a monthly
// row still open first, and says when there is nothing to print.
TEST_F(P01Sheet, PrintLeavesTheCodesMetAndSaysWhenTheSheetIsEmpty)
{
    const int id = addRow(QStringLiteral("Ayşe Kara"), {{3, QStringLiteral("G")}});
    QStringList printed;
    // Codes and item are captured inside the callback as "form|codes|item", because the print
    // removes the codes from the global values once the report has run.
    SetReportEngine({[&](const QString &formKey, bool) {
                         const QVariantMap &left = gReportValues.LeftValues;
                         printed << formKey + QLatin1Char('|') +
                                        left.value(QStringLiteral("MesaiTurKodlari"))
                                            .toStringList()
                                            .join(u',') +
                                        QLatin1Char('|') +
                                        left.value(QStringLiteral("PuantajDosyaPozID")).toString();
                     },
                     [] { return false; }});
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        // The edit is deliberately left open: the print has to store it first, which the name read
        // from the table below confirms.
        sheet.QPuantaj->edit();
        sheet.QPuantaj->setValue(QStringLiteral("AD_SOYAD"), QStringLiteral("Ayşe Kara Demir"));
        sheet.AcYazdir->trigger();
        ASSERT_EQ(printed.size(), 1);
        EXPECT_TRUE(printed[0].startsWith(QStringLiteral("FrmPuantajCetveli|")));
        EXPECT_TRUE(printed[0].split(u'|')[1].split(u',').contains(QStringLiteral("G")))
            << printed[0].toStdString();
        EXPECT_EQ(printed[0].split(u'|')[2], QString::number(item));
        EXPECT_EQ(stored(id, QStringLiteral("AD_SOYAD")), QStringLiteral("Ayşe Kara Demir"));
        // The codes must not linger in the global values, where a later report could pick them up.
        EXPECT_FALSE(gReportValues.LeftValues.contains(QStringLiteral("MesaiTurKodlari")));

        // The rows vanish behind the open sheet and nothing reloads it, yet the second print must
        // find nothing, call no report and show the message.
        sql(QStringLiteral("DELETE FROM PUANTAJ_1"));
        sheet.AcYazdir->trigger();
        EXPECT_EQ(printed.size(), 1);
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Yazdırılacak Bilgi Bulunamamıştır.")});
        sheet.AcKapat->trigger();
    });
}
