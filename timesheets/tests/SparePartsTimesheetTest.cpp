/*
 * Drives the spare-parts sheet through its own windows and then checks what reached the database.
 * The fixture fills the tables and the session globals, a test installs a function that stands in
 * for the sheet's modal loop, and ShowPuantajCetveli runs that function while the sheet is open.
 * Its last argument picks the mode: 0 shows the sheet, 1 prints it, 2 transfers silently. Message
 * boxes go to ScriptedDialogs, which records the texts and gives the queued answers, so it has to
 * exist before the sheet opens. Closing an unlocked sheet that has rows transfers the totals to
 * the green book.
 */
#include "BandedGrid.h"
#include "DataModuleTest.h"
#include "GridTyping.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "PuantajOpener.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"
#include "TFrmAracHavuzu.h"
#include "TFrmDosyaPozListe.h"
#include "TfrmPuantajCetveliP23.h"
#include "TimesheetDispatcher.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

// Lets googletest print a mismatch as readable text. It sits in the global namespace because
// googletest finds it by argument-dependent lookup through QString; inside the unnamed namespace
// below it would not be found that way.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// A lump-sum goods file buying spare parts, its March payment with quantity
// rows of the oil filter (contract 40) and the brake pads, a wiper without
// one, a rental item of another kind, two vehicles in the pool, and a
// February payment of the same file.
class SparePartsTimesheet : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM ARAC_HAVUZU"));
        // ShowPuantajCetveli receives only a kind, an item and a mode, so the file, the payment
        // and the lock reach the sheet through globals. They are set afresh here because a value
        // left by an earlier test would change the result.
        gUserID = 1;
        gArsivde = false;
        gHakedisKilitli = false;
        gSozlesmeTipi = 1;
        gDosyaDecimalOnBas = 2;
        gDosyaDecimalPursantaj = 2;
        gFazlaMesaiVar = false;
        gYemekBedeliVar = false;
        gYolBedeliVar = false;
        file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                     "TEMIN_TURU, ARSIV) VALUES (1, 1, '2025/7', 'Yedek Parça', 1, "
                                     "0) RETURNING DOSYA_ID"))
                   .toInt();
        // The February payment holds rows that work on the March sheet must not touch.
        other = addPayment("1", "2025-02-01", "2025-02-28");
        payment = addPayment("2", "2025-03-01", "2025-03-31");
        filter = addItem("YP-1", "Yağ Filtresi", 25, 40, true);
        brake = addItem("YP-2", "Fren Balatası", 25, 0, true);
        // Neither this item nor the next may be offered in the parts list: the wiper has no
        // quantity row in this payment, and the rental item has one but is of kind 3, not 25.
        addItem("YP-3", "Silecek", 25, 10, false);
        addItem("AR-1", "Kiralık Kamyonet", 3, 10, true);
        // Each plate takes the next free SIRA_NO, 1 and then 2, starting from 0 when the pool is
        // empty. The second plate has an apostrophe to test how the sheet handles one in its
        // columns and queries.
        for (const char *plate : {"06 AB 123", "34 O'K 99"})
            sql(QStringLiteral("INSERT INTO ARAC_HAVUZU (SIRA_NO, PLAKA) VALUES "
                               "((SELECT coalesce(max(SIRA_NO), 0) + 1 FROM ARAC_HAVUZU), :p)"),
                {{QStringLiteral(":p"), QString::fromUtf8(plate)}});
        // These ids exist only after the inserts above, so they cannot be set with the other
        // globals.
        gDosyaID = file;
        gHakedisID = payment;
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP23"), ShowPuantajCetveliP23);
        // The sheet asks for vehicles through this hook. Here it leads to the real pool window, so
        // the pick is tested from end to end.
        SetVehiclePoolPicker(
            [](int mode, VehiclePoolCaller &caller) { ShowAracHavuzu(mode, &caller); });
    }
    // The hooks and the lock flag are global and outlive the test. A function left in the modal
    // hook would refer to local variables of a finished test, so the normal exec() is put back.
    void TearDown() override
    {
        SetPuantajModalShow([](TifrmPuantajCetveli &sheet) { sheet.exec(); });
        SetVehiclePoolPicker({});
        gHakedisKilitli = false;
        DatabaseTest::TearDown();
    }

    // KILITLI stays 0 for both payments; the lock is tested through the global flag instead.
    int addPayment(const char *no, const char *from, const char *to)
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                     "BIT_TARIHI, KILITLI) VALUES (:f, :n, :b, :e, 0) "
                                     "RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":n"), QString::fromLatin1(no)},
                       {QStringLiteral(":b"), QString::fromLatin1(from)},
                       {QStringLiteral(":e"), QString::fromLatin1(to)}})
            .toInt();
    }

    // The kind is stored as PUANTAJ_CETVEL_ID and decides which sheet an item belongs to. A
    // quantity row, when asked for, is made for the March payment only.
    int addItem(const char *code, const char *name, int kind, int contract, bool quantityRow)
    {
        const int id = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                             "PUANTAJ_CETVEL_ID, MIKTAR) VALUES (:f, :c, :t, "
                                             "'Adet', :k, :m) RETURNING DOSYA_POZ_ID"),
                              {{QStringLiteral(":f"), file},
                               {QStringLiteral(":c"), QString::fromUtf8(code)},
                               {QStringLiteral(":t"), QString::fromUtf8(name)},
                               {QStringLiteral(":k"), kind},
                               {QStringLiteral(":m"), contract}})
                           .toInt();
        if (quantityRow)
            sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                               "VALUES (:h, :p, 1)"),
                {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), id}});
        return id;
    }

    // A material row with its vehicles, "plate=quantity" ("plate=" for none).
    int addRow(int item, int sNo, const QStringList &vehicles = {}, int hakedisId = 0)
    {
        // A hakedisId of 0 stands for the March payment. TOPLAM is not filled in, whatever the
        // vehicles add up to, so a test that needs a stored total sets it with its own UPDATE.
        const int row =
            scalar(QStringLiteral("INSERT INTO PUANTAJ_23 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, S_NO) "
                                  "VALUES (:h, :p, -1, :s) RETURNING ID"),
                   {{QStringLiteral(":h"), hakedisId ? hakedisId : payment},
                    {QStringLiteral(":p"), item},
                    {QStringLiteral(":s"), sNo}})
                .toInt();
        for (const QString &vehicle : vehicles) {
            // "06 AB 123=3" splits into the plate and "3". "34 O'K 99=" leaves an empty text,
            // which is bound as null so that the vehicle row exists without a quantity.
            const QString quantity = vehicle.section(u'=', 1, 1);
            sql(QStringLiteral("INSERT INTO PUANTAJ_23_ARAC (PUANTAJ_ID, ARAC_ID, PLAKA, MIKTAR) "
                               "VALUES (:r, 0, :p, :m::numeric)"),
                {{QStringLiteral(":r"), row},
                 {QStringLiteral(":p"), vehicle.section(u'=', 0, 0)},
                 {QStringLiteral(":m"), quantity.isEmpty() ? QVariant() : QVariant(quantity)}});
        }
        return row;
    }

    // The grid's visible column titles, in screen order.
    static QStringList shownTitles(TifrmPuantajCetveli &sheet)
    {
        QStringList titles;
        const QHeaderView *header = sheet.grid->view()->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            // The order on screen can differ from the order in the model, so each position is
            // translated to its model column before the caption and the hidden state are looked
            // up.
            const int column = header->logicalIndex(visual);
            if (!sheet.grid->isColumnHidden(column))
                titles << sheet.columnCaption(column);
        }
        return titles;
    }

    // Each row as "material|cells of the vehicles|total", as shown.
    static QStringList shownRows(TfrmPuantajCetveliP23 &sheet)
    {
        QStringList rows;
        const QAbstractItemModel *model = sheet.grid->view()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // The material comes from the dataset, while the vehicle cells and the total come from
            // the grid's model as formatted text, such as "3,00". The number of parts follows the
            // number of plates: with none, a row is just "Fren Balatası|".
            QStringList cells{sheet.QPuantaj->valueAt(row, 6).toString()};
            for (const QString &plate : sheet.plates())
                cells << model->index(row, sheet.vehicleColumn(plate)).data().toString();
            cells << model->index(row, 7).data().toString();
            rows << cells.join(u'|');
        }
        return rows;
    }

    // Moves the current cell without typing. The sheet's actions depend on it: the Delete key
    // removes its row, and AcAracSil looks at its column.
    static void focusCell(TfrmPuantajCetveliP23 &sheet, int row, int column)
    {
        sheet.grid->view()->setCurrentIndex(sheet.grid->view()->model()->index(row, column));
    }

    QStringList vehicleRows()
    {
        // The first column tells whether the row belongs to the March payment. The sort key is
        // false for March, and false sorts before true, so March rows come first and February rows
        // last.
        return rowsOf(QStringLiteral("SELECT p.HAKEDIS_ID = :h, p.S_NO, a.PLAKA, a.MIKTAR FROM "
                                     "PUANTAJ_23_ARAC a JOIN PUANTAJ_23 p ON p.ID = a.PUANTAJ_ID "
                                     "ORDER BY p.HAKEDIS_ID <> :h, p.S_NO, a.PLAKA"),
                      {{QStringLiteral(":h"), payment}});
    }

    // The item's green-book lines "text|quantity|percentage", then its quantity.
    QStringList green(int item)
    {
        const QVariantMap key{{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}};
        QStringList lines = rowsOf(
            QStringLiteral("SELECT d.ACIKLAMA, d.MIKTAR, d.YUZDE FROM HAKEDIS_METRAJ_DETAY d "
                           "JOIN HAKEDIS_METRAJ m ON m.METRAJ_ID = d.METRAJ_ID WHERE "
                           "m.HAKEDIS_ID = :h AND m.DOSYA_POZ_ID = :p ORDER BY d.SIRA_NO"),
            key);
        // The quantity kept on the quantity row follows its lines, so one comparison shows whether
        // the sum kept up with them.
        lines << scalar(QStringLiteral("SELECT MIKTAR FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h "
                                       "AND DOSYA_POZ_ID = :p"),
                        key)
                     .toString();
        return lines;
    }

    // Empties a cell as a clerk does: F2, the text deleted, Enter.
    static void clearCell(QTableView *grid, int row, int column)
    {
        // The editor opens from a key press, which needs the window active and the grid focused.
        QApplication::setActiveWindow(grid->window());
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *editor = grid->indexWidget(grid->model()->index(row, column));
        // A failed ASSERT leaves only this helper; the calling test carries on and reports its own
        // mismatches.
        ASSERT_NE(editor, nullptr);
        // The cell's editor may be a line edit itself or a widget that contains one.
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line)
            line = editor->findChild<QLineEdit *>();
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClick(line, Qt::Key_Return);
        // Gives work queued by the commit, such as storing the value or refreshing the total, a
        // chance to run before the caller reads the grid.
        for (int round = 0; round < 4; ++round)
            QCoreApplication::processEvents();
    }

    static void tick(QTableView *grid, int row, int column)
    {
        // Space toggles the check box of the current cell, so the cell has to be made current
        // first.
        grid->setCurrentIndex(grid->model()->index(row, column));
        QTest::keyClick(grid, Qt::Key_Space);
    }

    int file = 0, other = 0, payment = 0, filter = 0, brake = 0;
};

// The sheet as a clerk fills it: parts from the pick list, vehicles from the
// pool, quantities typed into the vehicle cells; closing transfers.
TEST_F(SparePartsTimesheet, PartsAndVehiclesArePickedAndTypedQuantitiesTotalled)
{
    // The steps are queued before any window opens and are used in order, each for the window of
    // the given name.
    ModalDriver driver;
    QList<QStringList> listed;
    // Takes a snapshot of the part codes on offer. Three are taken: on first opening, after one
    // part is transferred, and on the second opening.
    const auto codes = [&](TFrmDosyaPozListe &list) {
        QStringList shown;
        for (int row = 0; row < list.MDosyaPoz->rowCount(); ++row)
            shown << list.MDosyaPoz->row(row).asString(QStringLiteral("KODU"));
        listed << shown;
    };
    driver.then(QStringLiteral("FrmDosyaPozListe"), [&](QWidget &window) {
        auto &list = static_cast<TFrmDosyaPozListe &>(window);
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Sözleşme Pozları ve Pursantajları"));
        EXPECT_EQ(list.AcAktar->text(), QStringLiteral("Seçili Poz/Pozları Aktar"));
        codes(list);
        // Row 0 is YP-2, the brake pads. Setting the current index does not emit clicked, so the
        // signal is sent by hand for the list to mark the row.
        list.grDosyaPoz->setCurrentIndex(list.MDosyaPoz->index(0, 0));
        emit list.grDosyaPoz->clicked(list.MDosyaPoz->index(0, 0));
        list.AcAktar->trigger();
        codes(list);
        list.AcKapat->trigger();
    });
    // This is the second opening, from the button in the part cell. Only YP-1 is offered, because
    // the brake pads are already on the sheet.
    driver.then(QStringLiteral("FrmDosyaPozListe"), [&](QWidget &window) {
        auto &list = static_cast<TFrmDosyaPozListe &>(window);
        codes(list);
        list.AcSec->trigger();
        list.AcAktar->trigger(); // nothing left: the list closes
    });
    driver.then(QStringLiteral("FrmAracHavuzu"), [](QWidget &window) {
        auto &pool = static_cast<TFrmAracHavuzu &>(window);
        EXPECT_EQ(pool.mode(), 2);
        // The column is looked up by field name, so the step does not depend on the order of the
        // pool's columns.
        tick(pool.GridArac, 0, pool.qAracHavuzu->fieldIndex(QStringLiteral("SEC")));
        tick(pool.GridArac, 1, pool.qAracHavuzu->fieldIndex(QStringLiteral("SEC")));
        pool.AcSeciliAraclariAktar->trigger();
    });
    QStringList empty, picked, typed, cleared;
    // The function replaces exec(), so it has to show the sheet itself; typing and focus need a
    // visible window.
    SetPuantajModalShow([&](TifrmPuantajCetveli &base) {
        auto &sheet = static_cast<TfrmPuantajCetveliP23 &>(base);
        sheet.show();
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Puantaj Cetveli - P23 - Yedek Parça Alımı"));
        empty = shownTitles(sheet);
        EXPECT_EQ(sheet.grid->footerText(5), QStringLiteral("0 Kayıt"));
        // The sheet has no material row yet, so adding a vehicle is refused. This gives the first
        // of the two messages checked at the end, and no pool window opens.
        sheet.AcAracEkle->trigger();

        sheet.AcEkle->trigger();
        // The part cell's button opens the list of the parts still missing.
        QApplication::setActiveWindow(&sheet);
        focusCell(sheet, 0, 6);
        sheet.grid->view()->setFocus();
        // The button is a child of the cell's editor, so editing must start before the button can
        // be found and clicked.
        QTest::keyClick(sheet.grid->view(), Qt::Key_F2);
        QWidget *editor = sheet.grid->view()->indexWidget(sheet.grid->view()->model()->index(0, 6));
        ASSERT_NE(editor, nullptr);
        QTest::mouseClick(editor->findChild<QToolButton *>(QStringLiteral("BtnMalzemeSec")),
                          Qt::LeftButton);
        // The second row may arrive only after queued events have run. The loop stops as soon as
        // it is there, and after four rounds at the latest, so a failure does not hang the test.
        for (int round = 0; round < 4 && sheet.QPuantaj->recordCount() < 2; ++round)
            QCoreApplication::processEvents();
        picked = shownRows(sheet);
        EXPECT_EQ(sheet.grid->footerText(5), QStringLiteral("2 Kayıt"));

        focusCell(sheet, 1, 6); // the vehicles go to the brake pads' row
        // Row 1 is the oil filter, as picked shows, so the two vehicle rows made here belong to
        // S_NO 2 and have no quantity. The brake pads in row 0 get theirs when quantities are
        // typed below.
        sheet.AcAracEkle->trigger();
        EXPECT_EQ(shownTitles(sheet),
                  (QStringList{QStringLiteral("Sıra No"), QStringLiteral("Malzeme"),
                               QStringLiteral("06 AB 123"), QStringLiteral("34 O'K 99"),
                               QStringLiteral("Toplam")}));
        const int first = sheet.vehicleColumn(QStringLiteral("06 AB 123"));
        const int second = sheet.vehicleColumn(QStringLiteral("34 O'K 99"));
        // Each typed quantity is stored and the row's total follows: 3 and 2 give 5,00. The oil
        // filter's row stays empty and has no total.
        TypeIntoCell(sheet.grid->view(), 0, first, QStringLiteral("3"));
        TypeIntoCell(sheet.grid->view(), 0, second, QStringLiteral("2"));
        typed = shownRows(sheet);
        // Emptying the cell lowers the total to 3,00 but keeps the vehicle row, stored without a
        // quantity.
        clearCell(sheet.grid->view(), 0, second);
        cleared = shownRows(sheet);
        // Closing runs the transfer, which explains the second message expected below.
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(25, filter, 0));
    // A window that never opened leaves its step pending, and the message names it.
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_EQ(empty, (QStringList{QStringLiteral("Sıra No"), QStringLiteral("Malzeme"),
                                  QStringLiteral("Toplam")}));
    // The first snapshot has both parts, the second lacks the one just transferred, and the third
    // shows that the list is built again without it.
    EXPECT_EQ(listed, (QList<QStringList>{{QStringLiteral("YP-2"), QStringLiteral("YP-1")},
                                          {QStringLiteral("YP-1")},
                                          {QStringLiteral("YP-1")}}));
    EXPECT_EQ(picked, (QStringList{QStringLiteral("Fren Balatası|"),
                                   QStringLiteral("Yağ Filtresi|")}));
    EXPECT_EQ(typed, (QStringList{QStringLiteral("Fren Balatası|3,00|2,00|5,00"),
                                  QStringLiteral("Yağ Filtresi|||")}));
    EXPECT_EQ(cleared, (QStringList{QStringLiteral("Fren Balatası|3,00||3,00"),
                                    QStringLiteral("Yağ Filtresi|||")}));
    // The vehicles were added on the filter's row and typed on the pads'.
    EXPECT_EQ(vehicleRows(), (QStringList{QStringLiteral("true|1|06 AB 123|3"),
                                          QStringLiteral("true|1|34 O'K 99|-"),
                                          QStringLiteral("true|2|06 AB 123|-"),
                                          QStringLiteral("true|2|34 O'K 99|-")}));
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Herhangi Bir Malzeme Girişi Olmadan Araç Ekleyemezsiniz!"),
                           QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.")}));
    EXPECT_EQ(green(brake), (QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|3|0"),
                                         QStringLiteral("3")}));
    // A part on the sheet without any quantity is still transferred, as a line of 0.
    EXPECT_EQ(green(filter), (QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|0|0"),
                                          QStringLiteral("0")}));
}

TEST_F(SparePartsTimesheet, AracSilAsksThenTakesThePlateFromEveryRowOfThePayment)
{
    addRow(filter, 1, {QStringLiteral("06 AB 123=3"), QStringLiteral("34 O'K 99=2")});
    addRow(brake, 2, {QStringLiteral("06 AB 123=1")});
    // The same plate under the February payment must survive the removal.
    addRow(filter, 1, {QStringLiteral("06 AB 123=9")}, other);
    // Only the oil filter's March row gets a stored total, 3 + 2 = 5. The payment condition is
    // needed because the February row has S_NO 1 as well.
    sql(QStringLiteral("UPDATE PUANTAJ_23 SET TOPLAM = 5 WHERE S_NO = 1 AND HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    QStringList afterNo, afterYes;
    ScriptedDialogs dialogs;
    SetPuantajModalShow([&](TifrmPuantajCetveli &base) {
        auto &sheet = static_cast<TfrmPuantajCetveliP23 &>(base);
        // Column 6 is the material, not a vehicle, so the first attempt only shows the hint to
        // select a vehicle cell and asks nothing.
        focusCell(sheet, 0, 6);
        sheet.AcAracSil->trigger();

        // The plate search finds the column by its whole plate.
        sheet.edArama->setText(QStringLiteral("06 AB"));
        // "06 AB" is just the beginning of a plate, so the search finds nothing and the selected
        // vehicle column stays 0.
        sheet.AcPlakaAra->trigger();
        EXPECT_EQ(sheet.SeciliAracSutunu, 0);
        sheet.edArama->setText(QStringLiteral("06 AB 123"));
        // Return in the search box starts the same search. The column it selects is the one the
        // removals below act on, with no cell clicked in between.
        QTest::keyClick(sheet.edArama, Qt::Key_Return);
        EXPECT_EQ(sheet.SeciliAracSutunu, sheet.vehicleColumn(QStringLiteral("06 AB 123")));

        // The answer has to be queued before the action is triggered, because the question is
        // asked and answered during that call.
        dialogs.answer(mrNo);
        sheet.AcAracSil->trigger();
        afterNo = shownRows(sheet);
        dialogs.answer(mrYes);
        sheet.AcAracSil->trigger();
        afterYes = shownRows(sheet);
        EXPECT_EQ(sheet.plates(), QStringList{QStringLiteral("34 O'K 99")});
        sheet.close();
    });
    ASSERT_TRUE(ShowPuantajCetveli(25, filter, 0));
    // After "Hayır" both plates and their quantities are still there. The brake pads show no total
    // because none was stored for that row.
    EXPECT_EQ(afterNo, (QStringList{QStringLiteral("Yağ Filtresi|3,00|2,00|5,00"),
                                    QStringLiteral("Fren Balatası|1,00||")}));
    // Removing the plate recalculates the totals: the oil filter keeps 2 of its 5, and the brake
    // pads, left without a vehicle, go from blank to 0,00.
    EXPECT_EQ(afterYes, (QStringList{QStringLiteral("Yağ Filtresi|2,00|2,00"),
                                     QStringLiteral("Fren Balatası||0,00")}));
    // The question, "Hayır", the question, "Evet", and the transfer on closing.
    ASSERT_EQ(dialogs.shown().size(), 4) << dialogs.texts().join(u'#').toStdString();
    // Entry 0 is the hint from the material column, and entry 1 is the first of the two identical
    // questions.
    EXPECT_EQ(dialogs.texts().first(),
              QStringLiteral("Lütfen Silmek İstediğiniz Araç Plakasına Ait Bir Hücre Seçiniz..!"));
    EXPECT_EQ(dialogs.shown().at(1).title, QStringLiteral("Kayıt Silme İşlemi"));
    EXPECT_EQ(dialogs.texts().at(1),
              QStringLiteral(" Seçili Araçlara Ait Tüm Miktar Girişleri Silinecektir\n"
                             "Bu silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?"));
    // The brake pads had only the removed plate, so no vehicle row of theirs is left. The last
    // entry is February's, unchanged.
    EXPECT_EQ(vehicleRows(), (QStringList{QStringLiteral("true|1|34 O'K 99|2"),
                                          QStringLiteral("false|1|06 AB 123|9")}));
}

TEST_F(SparePartsTimesheet, ClearingShowAllHidesRowsAndPlatesWithoutAPositiveQuantity)
{
    // One plate has a quantity of 3; the other has none on the first row and 0 on the second.
    // Neither an empty cell nor a zero is enough to keep a row or a column visible.
    addRow(filter, 1, {QStringLiteral("06 AB 123=3"), QStringLiteral("34 O'K 99=")});
    addRow(brake, 2, {QStringLiteral("34 O'K 99=0")});
    QStringList all, filled, none;
    SetPuantajModalShow([&](TifrmPuantajCetveli &base) {
        auto &sheet = static_cast<TfrmPuantajCetveliP23 &>(base);
        EXPECT_TRUE(sheet.cbTumu->isChecked());
        all = shownRows(sheet);
        // The box starts ticked, so this click clears it and narrows the view.
        sheet.cbTumu->click();
        filled = shownRows(sheet);
        sql(QStringLiteral("UPDATE PUANTAJ_23_ARAC SET MIKTAR = NULL"));
        // The first click shows everything again and the second narrows the view once more, so the
        // sheet reads the quantities that were just emptied behind its back.
        sheet.cbTumu->click();
        sheet.cbTumu->click();
        // The number of plates is added as the last entry, so the expected list of just "0" means
        // no rows and no vehicle columns.
        none = shownRows(sheet) << QString::number(sheet.plates().size());
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(25, filter, 0));
    EXPECT_EQ(all, (QStringList{QStringLiteral("Yağ Filtresi|3,00||"),
                                QStringLiteral("Fren Balatası||0,00|")}));
    // The row has one cell fewer than before, because the column of 34 O'K 99 is hidden together
    // with the brake pads' row.
    EXPECT_EQ(filled, QStringList{QStringLiteral("Yağ Filtresi|3,00|")});
    EXPECT_EQ(none, QStringList{QStringLiteral("0")});
}

// Deleting a part empties its transferred line and keeps the one typed in
// the green book; the sheet left empty loses its vehicle columns.
TEST_F(SparePartsTimesheet, DeletingARowEmptiesItsLineAndAnEmptySheetLosesItsVehicles)
{
    addRow(filter, 1, {QStringLiteral("06 AB 123=10")});
    addRow(brake, 2, {QStringLiteral("34 O'K 99=4")});
    // The stored total is what gets transferred, and addRow does not set it.
    sql(QStringLiteral("UPDATE PUANTAJ_23 SET TOPLAM = 10 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), filter}});
    // A line of TIP 0, as typed by hand in the green book, which neither the transfer nor the
    // delete may change.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, ACIKLAMA, MIKTAR, "
                       "YUZDE, KILITLI, TIP) SELECT METRAJ_ID, 1, 'Elle', 4, 0, 0, 0 "
                       "FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), filter}});
    // The previous payment's quantity is not carried over by this sheet.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, "
                       "TOPLAM_MIKTAR) VALUES (:h, :p, 1, 7)"),
        {{QStringLiteral(":h"), other}, {QStringLiteral(":p"), filter}});
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(25, filter, 2)); // silent: transferred, 25 % of 40
    EXPECT_EQ(green(filter), (QStringList{QStringLiteral("Elle|4|0"),
                                          QStringLiteral("Puantaj Cetvelinden Gelen Toplam|10|25"),
                                          QStringLiteral("14")}));
    // Running the transfer again must reuse the line: the list still has three entries, two lines
    // and the quantity of 14.
    ASSERT_TRUE(ShowPuantajCetveli(25, filter, 2));
    EXPECT_EQ(green(filter).size(), 3);
    // February's 7 would appear here if the sheet carried the previous quantity over.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ONCEKI_MIKTAR FROM HAKEDIS_METRAJ WHERE "
                                      "HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                       {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), filter}})
                    .isNull());

    QStringList left;
    SetPuantajModalShow([&](TifrmPuantajCetveli &base) {
        auto &sheet = static_cast<TfrmPuantajCetveliP23 &>(base);
        sheet.show();
        // Row 0 is deleted both times, because the second row moves up after the first delete.
        for (int row = 0; row < 2; ++row) {
            focusCell(sheet, 0, 5);
            // Deleting asks for confirmation while the key press is handled, so the answer has to
            // be waiting.
            dialogs.answer(mrYes);
            QTest::keyClick(sheet.grid->view(), Qt::Key_Delete);
            // After the first delete the column of 06 AB 123 is still there, now empty, although
            // its only quantity went with the row. The columns go only when the last row does.
            if (row == 0)
                left = shownRows(sheet);
        }
        left << shownTitles(sheet);
        sheet.close();
    });
    ASSERT_TRUE(ShowPuantajCetveli(25, filter, 0));
    EXPECT_EQ(left, (QStringList{QStringLiteral("Fren Balatası||4,00|"), QStringLiteral("Sıra No"),
                                 QStringLiteral("Malzeme"), QStringLiteral("Toplam")}));
    // The sheet was empty when it closed, so the line keeps its old percentage of 25 with no
    // quantity, and the sum falls from 14 to the 4 typed by hand.
    EXPECT_EQ(green(filter), (QStringList{QStringLiteral("Elle|4|0"),
                                          QStringLiteral("Puantaj Cetvelinden Gelen Toplam|-|25"),
                                          QStringLiteral("4")}));
    // Deleting a material row removes its vehicle rows as well.
    EXPECT_TRUE(vehicleRows().isEmpty());
}

TEST_F(SparePartsTimesheet, LockedPaymentShowsTheRowsAndChangesNothing)
{
    addRow(filter, 1, {QStringLiteral("06 AB 123=3")});
    // The flag is set before the sheet opens, and TearDown clears it so that it does not lock the
    // sheets of later tests.
    gHakedisKilitli = true;
    SetPuantajModalShow([](TifrmPuantajCetveli &base) {
        auto &sheet = static_cast<TfrmPuantajCetveliP23 &>(base);
        EXPECT_FALSE(sheet.AcAracEkle->isEnabled());
        EXPECT_FALSE(sheet.AcAracSil->isEnabled());
        const QAbstractItemModel *model = sheet.grid->view()->model();
        // Disabled actions alone would still let a clerk type into a cell, so the editable flag of
        // the vehicle cell is checked too.
        EXPECT_FALSE(model->flags(model->index(0, sheet.vehicleColumn(QStringLiteral("06 AB 123")))) &
                     Qt::ItemIsEditable);
        sheet.close();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(25, filter, 0));
    // Only the quantity row's own 0 is listed, with no line before it: closing a locked sheet
    // transfers nothing.
    EXPECT_EQ(green(filter), QStringList{QStringLiteral("0")});
}

// Printing writes the grid as it stands: no document template, a workbook.
TEST_F(SparePartsTimesheet, PrintWritesTheGridIntoAWorkbook)
{
    addRow(filter, 1, {QStringLiteral("06 AB 123=3")});
    // Stores the total that is printed in the last column, since addRow leaves it unset.
    sql(QStringLiteral("UPDATE PUANTAJ_23 SET TOPLAM = 3"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p23.xlsx"));
    // Print mode must finish without reaching the modal loop, so a call to this function fails the
    // test.
    SetPuantajModalShow([](TifrmPuantajCetveli &) { ADD_FAILURE() << "the sheet was shown"; });
    ScriptedDialogs dialogs;
    // Queues the file name for the save dialog. The folder is temporary and is deleted with the
    // test's local variables.
    dialogs.answerFile(path);
    ASSERT_TRUE(ShowPuantajCetveli(25, filter, 1));
    SpreadsheetReader book(path);
    const SpreadsheetSheet &sheet = book.sheet(0);
    // Under the band captions, the column titles and the row.
    QStringList bands, titles, values;
    // Rows and columns of the workbook count from 1: row 1 holds the bands, row 2 the titles, row
    // 3 the single material row.
    for (int column = 1; column <= sheet.usedRange().last.column; ++column) {
        bands << sheet.text(1, column);
        titles << sheet.text(2, column);
        values << sheet.text(3, column);
    }
    // Only the vehicle column lies under a band; the fixed columns and the total have no caption
    // above them.
    EXPECT_EQ(bands, (QStringList{QString(), QString(), QStringLiteral("Araçlar"), QString()}));
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Sıra No"), QStringLiteral("Malzeme"),
                                   QStringLiteral("06 AB 123"), QStringLiteral("Toplam")}));
    EXPECT_EQ(values, (QStringList{QStringLiteral("1"), QStringLiteral("Yağ Filtresi"),
                                   QStringLiteral("3"), QStringLiteral("3")}));
    // Printing leaves the green book alone: there is a total of 3 on the sheet, but no line was
    // transferred.
    EXPECT_EQ(green(filter), QStringList{QStringLiteral("0")});

    // With no rows left, the second print stops at the message. The single recorded file choice
    // shows that no file name was asked for again.
    sql(QStringLiteral("DELETE FROM PUANTAJ_23"));
    ASSERT_TRUE(ShowPuantajCetveli(25, filter, 1));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Yazdırılacak Bilgi Bulunamamıştır.")});
    EXPECT_EQ(dialogs.fileChoices().size(), 1);
}

} // namespace
