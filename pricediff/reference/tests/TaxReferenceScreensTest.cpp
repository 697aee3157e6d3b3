/*
 * Checks the tax reference screens against a real test database: the excise, communication tax and
 * withholding lists, and the dialog that adds or deletes excise amounts. The fixture puts two
 * fuels into a known state, and helpers insert amounts, type into the dialog and read back what a
 * grid shows. Tests build the forms after the rows are in place, since a list reads its data when
 * it is constructed. Dialog tests trigger the actions directly, then compare the recorded messages
 * and the rows left in the table.
 */
#include "AmountEdit.h"
#include "DateEdit.h"
#include "Dialogs.h"
#include "LookupEdit.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "Permissions.h"
#include "ReferenceScreenTest.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "TFrmYeniOtvTutar.h"
#include "TfrmOIVTutarlari.h"
#include "TfrmOTVTutarlari.h"
#include "TfrmTevkifatOranlari.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Adds two known fuels and the typing and reading helpers to the common screen fixture. The fuel
// ids are looked up by name for each test, so no test relies on a fixed id.
class TaxReferenceScreens : public ReferenceScreenTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the statements below already need its database. Both
        // excise tables are then emptied, so counts and row order depend on a test's own rows.
        ReferenceScreenTest::SetUp();
        sql(QStringLiteral("DELETE FROM OTVFIYAT_YENI"));
        sql(QStringLiteral("DELETE FROM OTVFIYAT"));
        motorin_ = FuelId("Motorin");
        otogaz_ = FuelId("Otogaz");
        // Motorin gets a tariff number that the tests can expect back, both in the pivot and in a
        // newly stored amount.
        sql(QStringLiteral("UPDATE AKARYAKIT_TIPI SET GTIPNO = '2710.19.43' WHERE "
                           "AKARYAKIT_ID = :m"),
            {{QStringLiteral(":m"), motorin_}});
        // The older excise table names the fuels a new amount may be given for.
        sql(QStringLiteral("INSERT INTO OTVFIYAT (AKARYAKITID, TARIH, VERGITUTARI) "
                           "VALUES (:m, '2020-01-01', 1), (:o, '2020-01-01', 1)"),
            {{QStringLiteral(":m"), motorin_}, {QStringLiteral(":o"), otogaz_}});
    }

    static int FuelId(const char *name)
    {
        return scalar(QStringLiteral("SELECT AKARYAKIT_ID FROM AKARYAKIT_TIPI WHERE TANIMI = :t"),
                      {{QStringLiteral(":t"), QString::fromUtf8(name)}})
            .toInt();
    }
    // Date and amount are bound as text and converted by the database, so a test may add a time
    // such as "2024-07-01 10:30". The unit is fixed at 'Litre'.
    void AddAmount(int fuel, const char *date, const char *amount)
    {
        sql(QStringLiteral("INSERT INTO OTVFIYAT_YENI (AKARYAKITID, TARIH, BIRIM, VERGITUTARI) "
                           "VALUES (:f, :d, 'Litre', :a)"),
            {{QStringLiteral(":f"), fuel},
             {QStringLiteral(":d"), QLatin1String(date)},
             {QStringLiteral(":a"), QLatin1String(amount)}});
    }
    // Walks the model's columns and skips those the view hides, so the result is what a user sees,
    // in model order.
    static QStringList ShownTitles(const QTableView *grid)
    {
        QStringList titles;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            if (!grid->isColumnHidden(column))
                titles << grid->model()->headerData(column, Qt::Horizontal).toString();
        return titles;
    }
    // Finds the column by its field name, not its position, and reads the display role, so the
    // result is the formatted text ("1,6000") and not the stored number. The communication tax
    // form is passed here too.
    static QString Cell(const TfrmOTVTutarlari &form, int row, const QString &column)
    {
        return form.TblPivot->index(row, form.TblPivot->columnIndex(column)).data().toString();
    }
    // The dialog on screen and active, so that typing reaches its editors.
    static void Enter(TFrmYeniOtvTutar &form, const QString &fuel, const QString &date,
                      const QString &amount)
    {
        form.show();
        // A failed ASSERT in a helper leaves only the helper; the calling test runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // The cases with an empty fuel name count on this leaving no fuel chosen.
        form.LcAkaryakit->setCurrentIndex(form.LcAkaryakit->findText(fuel));
        form.EdTarih->setFocus();
        // Old content is cleared here, and selected for overwriting in the amount editor, so that
        // the typed text replaces it and is not added to it.
        form.EdTarih->clear();
        TypeText(form.EdTarih, date);
        form.EdTutar->setFocus();
        form.EdTutar->selectAll();
        TypeText(form.EdTutar, amount);
        // Triggering an action from code moves no focus, so the amount editor is left here, as it
        // would be by a user who goes on to the next control.
        form.ChkYasalOtv->setFocus();
    }

    int motorin_ = 0;
    int otogaz_ = 0;
};

TEST_F(TaxReferenceScreens, TheExcisePivotHasAColumnPerDateInAscendingOrder)
{
    // Five amounts over three dates and two fuels, inserted out of date order, so the ascending
    // columns expected below cannot come from insertion order.
    AddAmount(motorin_, "2024-07-01", "3.3456");
    AddAmount(otogaz_, "2024-01-01", "1.6");
    AddAmount(motorin_, "2025-01-01 00:00", "4.1234");
    AddAmount(motorin_, "2024-01-01", "2.8506");
    AddAmount(otogaz_, "2024-07-01", "1.8813");
    auto form = std::make_unique<TfrmOTVTutarlari>();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ÖTV Tutarları"));
    EXPECT_EQ(ShownTitles(form->GridPivot),
              (QStringList{QStringLiteral("G. T.İ.P NO"), QStringLiteral("Tanımı"),
                           QStringLiteral("Mal İsmi"), QStringLiteral("Birimi"),
                           QStringLiteral("01.01.2024"), QStringLiteral("01.07.2024"),
                           QStringLiteral("01.01.2025")}));
    // Five amounts give two rows, one per fuel; the dates spread over the columns.
    ASSERT_EQ(form->TblPivot->rowCount(), 2);
    EXPECT_EQ(Cell(*form, 0, QStringLiteral("TANIMI")), QStringLiteral("Motorin"));
    EXPECT_EQ(Cell(*form, 0, QStringLiteral("GTIP")), QStringLiteral("2710.19.43"));
    EXPECT_EQ(Cell(*form, 0, QStringLiteral("BIRIM")), QStringLiteral("Litre"));
    // A date column is named by its day, month and year without dots: 2025-01-01 becomes 01012025,
    // under the title 01.01.2025. Amounts show four decimals with a comma, so 1.6 reads "1,6000".
    EXPECT_EQ(Cell(*form, 0, QStringLiteral("01012025")), QStringLiteral("4,1234"));
    EXPECT_EQ(Cell(*form, 1, QStringLiteral("TANIMI")), QStringLiteral("Otogaz"));
    EXPECT_EQ(Cell(*form, 1, QStringLiteral("01012024")), QStringLiteral("1,6000"));
    // Only Motorin has an amount on this date; its column exists for Otogaz too, with an empty
    // cell.
    EXPECT_EQ(Cell(*form, 1, QStringLiteral("01012025")), QString()) << "no amount that day";
    const int dateColumn = form->TblPivot->columnIndex(QStringLiteral("01072024"));
    EXPECT_EQ(form->GridPivot->columnWidth(dateColumn), 80);
    EXPECT_EQ(form->GridPivot->horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
    // The form is not shown in this test, so isVisible() would be false for the label in any case;
    // isVisibleTo() tells whether it would appear with the form.
    EXPECT_FALSE(form->LblBos->isVisibleTo(form.get()));
    EXPECT_TRUE(form->acGuncelle->isVisible());

    // A new amount shows when the list is opened again, not in the open one.
    ScriptedDialogs dialogs;
    TFrmYeniOtvTutar entry;
    Enter(entry, QStringLiteral("Otogaz"), QStringLiteral("01.01.2026"), QStringLiteral("2,5"));
    entry.acKaydet->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Yeni Ötv Tutarı Eklendi !")));
    // Eight is the seven titles shown above plus one column the grid hides. A ninth would mean
    // that the open list had picked up the new date.
    EXPECT_EQ(form->TblPivot->columnCount(), 8);
    // The new form is built before the assignment destroys the old one, and it reads the table
    // afresh.
    form = std::make_unique<TfrmOTVTutarlari>();
    EXPECT_EQ(ShownTitles(form->GridPivot).last(), QStringLiteral("01.01.2026"));
    EXPECT_EQ(Cell(*form, 1, QStringLiteral("01012026")), QStringLiteral("2,5000"));
}

TEST_F(TaxReferenceScreens, CommunicationTaxRatesShowAsPercentages)
{
    // Rates are stored as fractions, so 0.075 has to show as "7,50%". The type id is taken from
    // the code 'c', and the other types get no rate for this date.
    sql(QStringLiteral("INSERT INTO OIV_ORAN (OIV_TIP_ID, TARIH, ORAN) SELECT OIV_TIP_ID, "
                       "'2024-05-01', 0.075 FROM OIV_TIP WHERE KOD = 'c'"));
    {
        // The block ends this form before the tables are emptied for the second half of the test.
        TfrmOIVTutarlari form;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Özel İletişim Vergisi Oranları - ÖİV"));
        // The 30.01.2021 column comes from rates already in the test database; the insert above
        // adds only 01.05.2024.
        EXPECT_EQ(ShownTitles(form.GridPivot),
                  (QStringList{QStringLiteral("Kod"), QStringLiteral("Açıklama"),
                               QStringLiteral("30.01.2021"), QStringLiteral("01.05.2024")}));
        ASSERT_EQ(form.TblPivot->rowCount(), 4);
        // This pivot keeps the field name GTIP for the tax code, although its title here is "Kod".
        EXPECT_EQ(Cell(form, 0, QStringLiteral("GTIP")), QStringLiteral("a"));
        EXPECT_EQ(Cell(form, 0, QStringLiteral("30012021")), QStringLiteral("10,00%"));
        EXPECT_EQ(Cell(form, 0, QStringLiteral("01052024")), QString());
        EXPECT_EQ(Cell(form, 2, QStringLiteral("01052024")), QStringLiteral("7,50%"));
        EXPECT_EQ(
            form.GridPivot->columnWidth(form.TblPivot->columnIndex(QStringLiteral("ACIKLAMA"))),
            520);
        EXPECT_FALSE(form.acGuncelle->isVisible());
        EXPECT_FALSE(form.LblBos->isVisibleTo(&form));
    }
    // The rates carry OIV_TIP_ID, so they go before the types they point to.
    sql(QStringLiteral("DELETE FROM OIV_ORAN"));
    sql(QStringLiteral("DELETE FROM OIV_TIP"));
    TfrmOIVTutarlari empty;
    EXPECT_EQ(empty.TblPivot->rowCount(), 0);
    EXPECT_TRUE(empty.LblBos->isVisibleTo(&empty));
    EXPECT_EQ(empty.LblBos->text(), QStringLiteral("ÖİV bilgileri bulunamadı"));
}

// Refusals are tested first, each with a new dialog, and the table must still be empty after them.
// A complete entry then has to arrive with the values taken from the fuel as well as those typed.
TEST_F(TaxReferenceScreens, ANewExciseAmountIsCheckedInOrderAndStoredWithTheFuelsTariffNumber)
{
    struct Case
    {
        const char *fuel;
        const char *date;
        const char *amount;
        const char *refusal;
    };
    // The first case leaves everything empty and still expects the fuel message alone, which fixes
    // the order of the checks: fuel, date, amount. An amount of "0" is refused with the same
    // message as an empty one.
    const Case cases[] = {
        {"", "", "", "Akaryakıt seçimi yapmalısınız !"},
        {"", "01.07.2025", "3,5", "Akaryakıt seçimi yapmalısınız !"},
        {"Motorin", "", "3,5", "Tarih girmelisiniz !"},
        {"Motorin", "01.07.2025", "", "Vergi Tutarı girmelisiniz !"},
        {"Motorin", "01.07.2025", "0", "Vergi Tutarı girmelisiniz !"},
    };
    for (const Case &c : cases) {
        // A new recorder per case, so that exactly one message is expected each time.
        ScriptedDialogs dialogs;
        TFrmYeniOtvTutar form;
        Enter(form, QString::fromUtf8(c.fuel), QString::fromUtf8(c.date),
              QString::fromUtf8(c.amount));
        form.acKaydet->trigger();
        // messages() gives title and text joined by "|", while texts() used elsewhere gives the
        // text alone.
        EXPECT_THAT(dialogs.messages(),
                    ElementsAre(QStringLiteral("Uyarı..!|") + QString::fromUtf8(c.refusal)))
            << c.fuel << "/" << c.date << "/" << c.amount;
        EXPECT_TRUE(form.isVisible()) << "the dialog stays for a correction";
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM OTVFIYAT_YENI")).toInt(), 0);

    ScriptedDialogs dialogs;
    TFrmYeniOtvTutar form;
    EXPECT_EQ(form.LcAkaryakit->count(), 2) << "only the fuels the older table names";
    Enter(form, QStringLiteral("Motorin"), QStringLiteral("01.07.2025"), QStringLiteral("3,4567"));
    form.ChkYasalOtv->setChecked(true);
    form.acKaydet->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Yeni Ötv Tutarı Eklendi !")));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Comparing the fuel id inside the query yields "true" whatever id the database gave it. The
    // typed "3,4567" has to be stored as 3.4567, the ticked box as 1, and GTIPNO as the number
    // SetUp gave Motorin.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT GTIPNO, AKARYAKITID = :m, ACIKLAMA, TARIH::text, "
                              "BIRIM, VERGITUTARI, YASALOTV FROM OTVFIYAT_YENI"),
               {{QStringLiteral(":m"), motorin_}}),
        QStringList{QStringLiteral("2710.19.43|true|Motorin|2025-07-01 00:00:00|Litre|3.4567|1")});
}

TEST_F(TaxReferenceScreens, DeletingByDateRemovesEveryAmountOfThatDayOnly)
{
    // Two fuels have amounts on 1 July, one of them at 10:30, so deletion must go by the calendar
    // day and not by an exact time. The rows at 23:59 the day before and at midnight the day after
    // mark the limits.
    AddAmount(motorin_, "2024-07-01", "3");
    AddAmount(otogaz_, "2024-07-01 10:30", "2");
    AddAmount(motorin_, "2024-07-02", "4");
    AddAmount(motorin_, "2024-06-30 23:59", "5");
    ScriptedDialogs dialogs;
    {
        TFrmYeniOtvTutar form;
        Enter(form, QString(), QString(), QString());
        form.acSil->trigger();
        EXPECT_THAT(dialogs.texts(),
                    ElementsAre(QStringLiteral("Silme işlemi için Tarih girmelisiniz !")));
        EXPECT_TRUE(form.isVisible());
    }
    TFrmYeniOtvTutar form;
    // Fuel and amount stay empty because deleting asks for the date alone and covers both fuels.
    Enter(form, QString(), QStringLiteral("01.07.2024"), QString());
    form.acSil->trigger();
    // The recorder is shared with the first dialog, whose refusal is still in the list, so only
    // the last text is compared.
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Veriler Silindi !"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TARIH::text FROM OTVFIYAT_YENI ORDER BY TARIH")),
              (QStringList{QStringLiteral("2024-06-30 23:59:00"),
                           QStringLiteral("2024-07-02 00:00:00")}));
}

TEST_F(TaxReferenceScreens, NothingIsWrittenWhenClosedOrWithoutPermission18)
{
    AddAmount(motorin_, "2024-07-01", "3");
    ScriptedDialogs dialogs;
    {
        TFrmYeniOtvTutar form;
        // The entry is complete and would be accepted by the save action, so the missing row is
        // due to closing alone.
        Enter(form, QStringLiteral("Motorin"), QStringLiteral("01.08.2024"), QStringLiteral("3,5"));
        form.acClose->trigger();
    }
    EXPECT_THAT(dialogs.texts(), IsEmpty());

    // The permission is taken away before the dialog is built. Its date matches the stored row, so
    // a deletion that got through would show in the final query.
    LogInWithout(18);
    TFrmYeniOtvTutar form;
    Enter(form, QStringLiteral("Motorin"), QStringLiteral("01.07.2024"), QStringLiteral("3,5"));
    form.acKaydet->trigger();
    form.acSil->trigger();
    // Saving and deleting are refused separately, which gives the same text twice.
    EXPECT_THAT(dialogs.texts(), ElementsAre(PermissionDeniedText(), PermissionDeniedText()));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TARIH::date::text, VERGITUTARI FROM OTVFIYAT_YENI")),
              QStringList{QStringLiteral("2024-07-01|3")});
}

TEST_F(TaxReferenceScreens, WithholdingRatesShowTheThreeDatedColumnsPerDefinition)
{
    TfrmTevkifatOranlari form;
    EXPECT_EQ(ShownTitles(form.GridTevkifat),
              (QStringList{QStringLiteral("Sıra No"), QStringLiteral("Tanım"),
                           QStringLiteral("01.03.2013"), QStringLiteral("01.07.2017"),
                           QStringLiteral("01.03.2021")}));
    // Comparing with the bare table count shows that joining the dated rates neither repeats nor
    // loses a definition.
    EXPECT_EQ(form.QTevkifat->recordCount(),
              scalar(QStringLiteral("SELECT count(*) FROM TEVKIFAT_MAL_HIZMET_TANIMLARI")).toInt());
    // locate() moves the data set to the definition, and its current row is then used as the grid
    // row.
    ASSERT_TRUE(form.QTevkifat->locate(
        QStringLiteral("TANIM"), QStringLiteral("Temizlik, Çevre ve Bahçe Bakım Hizmetleri")));
    const int row = form.QTevkifat->currentRow();
    QStringList shown;
    for (int column = 0; column < form.GridTevkifat->model()->columnCount(); ++column)
        if (!form.GridTevkifat->isColumnHidden(column))
            shown << form.GridTevkifat->model()->index(row, column).data().toString();
    // The first shown value, the sequence number, is left out because it depends on the position
    // in the list.
    EXPECT_EQ(
        shown.mid(1),
        (QStringList{QStringLiteral("Temizlik, Çevre ve Bahçe Bakım Hizmetleri"),
                     QStringLiteral("7/10"), QStringLiteral("7/10"), QStringLiteral("9/10")}));
    EXPECT_FALSE(form.QTevkifat->canModify());
}

} // namespace
