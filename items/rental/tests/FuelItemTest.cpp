/*
 * Tests the fuel item form against the database: which fuel kinds it offers, what it demands
 * before saving, and how it treats a kind the file already holds. Each test prices some fuels,
 * creates and opens a file, then drives the form as a user would and compares the recorded dialog
 * texts and the stored row. The order counts, because the fuel list is filled while the form is
 * being prepared, so prices must be in place by then.
 */
#include "RentalTestSupport.h"
#include "TFrmDosyaPozKaydiP10.h"

#include <gmock/gmock.h>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

const QString kRepeatQuestion =
    QStringLiteral("Girilen Akaryakıt Tipi zaten mevcuttur,\nTekrarlı kayıt olarak açılsın mı ?");

class FuelItem : public RentalTest
{
protected:
    // A goods file working from March 2031 to the end of 2032.
    static int fuelFile(const QString &number)
    {
        return fileWith(number, QStringLiteral("TEMIN_TURU = 2, ISE_BASLAMA_TARIHI = '2031-03-01', "
                                               "IS_BITIS_TARIHI = '2032-12-31'"));
    }

    // Sets one day column, such as G_5, in month 1 of the year. A second call for the same fuel
    // and year updates that row and leaves its other days as they are. The column name goes into
    // the SQL text because a name cannot be bound as a parameter.
    static void price(int fuel, int year, const QString &day, const QString &value)
    {
        sql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, %1) VALUES (:a, :y, 1, %2) "
                           "ON CONFLICT (AKARYAKIT_ID, YIL, AY) DO UPDATE SET %1 = EXCLUDED.%1")
                .arg(day, value),
            {{QStringLiteral(":a"), fuel}, {QStringLiteral(":y"), year}});
    }

    static QList<int> offered(QComboBox *box)
    {
        QList<int> ids;
        for (int row = 0; row < box->count(); ++row)
            ids.append(box->itemData(row).toInt());
        return ids;
    }
};

TEST_F(FuelItem, OnlyFuelKindsPricedInTheYearsOfTheWorkAreOffered)
{
    price(19, 2030, QStringLiteral("G_5"), QStringLiteral("40"));   // before the start year
    price(20, 2032, QStringLiteral("G_31"), QStringLiteral("45"));  // in the end year
    price(21, 2031, QStringLiteral("G_1"), QStringLiteral("0"));    // a price of 0 only
    price(22, 2033, QStringLiteral("G_2"), QStringLiteral("12"));   // after the end year
    const int file = fuelFile(QStringLiteral("F-1"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP10>(true);
    const QList<int> ids = offered(form->EDAKARYAKIT_ID);
    EXPECT_THAT(ids, Contains(20));
    for (int missing : {19, 21, 22})
        EXPECT_THAT(ids, Not(Contains(missing))) << missing;
    EXPECT_TRUE(form->gbKdv->isVisibleTo(form.get()));
    EXPECT_EQ(form->EDKDV->value(), Decimal(20));

    typeBasics(*form, QStringLiteral("F1"));
    // Emptied after the preset has filled in 20, so that the later save has a null to turn into 0.
    form->qDosyaPoz->setValue(QStringLiteral("KDV"), QVariant());
    form->AcKaydet->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Akaryakıt Tipini Seçiniz!")));
    EXPECT_EQ(QApplication::focusWidget(), form->EDAKARYAKIT_ID);
    choose(form->EDAKARYAKIT_ID, form->EDAKARYAKIT_ID->findData(20));
    form->AcKaydet->trigger();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // Reads as fuel kind 20, VAT 0 and form kind 10.
    EXPECT_EQ(stored(file, QStringLiteral("F1"), QStringLiteral("AKARYAKIT_ID, KDV, PUANTAJ_CETVEL_ID")),
              QStringLiteral("20|0|10"))
        << "an emptied VAT is stored as 0";
}

// Asked once while the items list is open; the database refuses the repeat
// of a new item.
TEST_F(FuelItem, ARepeatedFuelKindIsAskedAboutAndTheDatabaseHasTheLastWord)
{
    // January 2031 lies before the start of the work in March, yet it is enough for the kind to be
    // offered: the years count, not the months.
    price(20, 2031, QStringLiteral("G_7"), QStringLiteral("44"));
    const int file = fuelFile(QStringLiteral("F-2"));
    const int first = newItem(file, QStringLiteral("F1"), 10, QStringLiteral("AKARYAKIT_ID"), QStringLiteral("20"));
    openFile(file);
    // The form skips the repeat question while no items list is open, so the test needs one.
    listOpenOn(first);

    auto form = preparedForm<TFrmDosyaPozKaydiP10>(true);
    typeBasics(*form, QStringLiteral("F2"));
    choose(form->EDAKARYAKIT_ID, form->EDAKARYAKIT_ID->findData(20));
    dialogs.answer(mrNo);
    form->AcKaydet->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(kRepeatQuestion));
    EXPECT_EQ(QApplication::focusWidget(), form->EDAKARYAKIT_ID);

    dialogs.answer(mrYes);
    form->AcKaydet->trigger();
    // The texts add up over both saves: the question answered No, the question answered Yes, then
    // the database's error.
    ASSERT_EQ(dialogs.texts().size(), 3);
    EXPECT_EQ(dialogs.texts()[1], kRepeatQuestion);
    EXPECT_TRUE(dialogs.texts()[2].startsWith(QStringLiteral("Poz Kaydı Yapılamadı..!\rHata Mesajı: ")));
    EXPECT_TRUE(dialogs.texts()[2].contains(QStringLiteral("Tekrarlanan Akaryakıt Tipi")));
    // No row F2 is found, so the refused insert has left nothing behind.
    EXPECT_EQ(stored(file, QStringLiteral("F2"), QStringLiteral("KODU")), QString());

    // The item's own fuel kind is no repeat of itself.
    auto edit = preparedForm<TFrmDosyaPozKaydiP10>(false, first);
    typeInto(edit->EDBIRIMI, QStringLiteral("Lt"));
    typeInto(edit->EDMIKTAR, QStringLiteral("1"));
    typeInto(edit->EDBIRIM_FIYATI, QStringLiteral("1"));
    edit->AcKaydet->trigger();
    EXPECT_EQ(edit->result(), int(QDialog::Accepted));
    // Still 3, as after the refusal: saving the first item has brought up neither a question nor
    // an error, though the list is open and fuel 20 is in use, by this very item.
    EXPECT_EQ(dialogs.texts().size(), 3);
}

} // namespace
